/*
 * Builds the ui services that work without a window system: actions do nothing, queries report
 * empty values and message boxes go to stderr.
 */
#include "platform/ui/services.h"

namespace platform {

template <>
ui::Services StandInServices<ui::Services>() {
  ui::Services s;
  s.getClientRect = [](WindowHandle) { return Rect{}; };
  s.getRect = [](WindowHandle) { return Rect{}; };
  s.moveWindow = [](WindowHandle, int, int, int, int, bool) {};
  s.showWindow = [](WindowHandle, int) {};
  s.getWindowPlacement = [](WindowHandle) { return WindowPlacement{SW_SHOWNORMAL, {}}; };
  s.setFullScreen = [](WindowHandle, bool) {};
  s.getSystemMetrics = [](int) { return 0; };
  s.setScrollRange = [](WindowHandle, int, int, int) {};
  s.getScrollPosition = [](WindowHandle) { return 0; };
  s.invalidate = [](WindowHandle, bool) {};
  s.getMenu = [](WindowHandle) -> MenuHandle { return nullptr; };
  s.isMenuItemChecked = [](MenuHandle, std::uint16_t) { return false; };
  s.checkMenuItem = [](MenuHandle, std::uint16_t, bool) {};
  // There is no context to draw on, so code that draws through getDC has to cope with null.
  s.getDC = [](WindowHandle) -> DeviceContext* { return nullptr; };
  s.releaseDC = [](WindowHandle, DeviceContext*) {};
  s.destroyWindow = [](WindowHandle) {};
  s.postQuitMessage = [](int) {};
  s.getScreens = [] { return std::vector<ScreenInfo>{}; };
  s.messageBox = AnswerOnStderr;
  return s;
}

}  // namespace platform
