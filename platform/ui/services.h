#pragma once
// The ui area's replaceable services: the window manager's operations on
// any window handle and the message box. The reader installs Qt's
// (platform/ui/services_qt.h, through InstallQtPlatform); tests install the
// stand-in (every operation does nothing and reports empty values, a message
// box goes to stderr and answers its default button) or doubles of their own.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/gdi_types.h"
#include "platform/base/services.h"
#include "platform/base/window_handle.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_ops.h"

namespace platform {

class DeviceContext;

namespace ui {

struct Services {
  static constexpr char Area[] = "ui";

  std::function<Rect(WindowHandle)> getClientRect;   // origin 0, 0; without the scroll bar
  std::function<Rect(WindowHandle)> getRect;   // with the frame, screen coordinates
  // A top-level window by its outer rectangle, a child in its parent's coordinates.
  std::function<void(WindowHandle, int x, int y, int width, int height, bool repaint)> moveWindow;
  std::function<void(WindowHandle, int showCmd)> showWindow;
  std::function<WindowPlacement(WindowHandle)> getWindowPlacement;
  // Full screen on or off; the show state under it (normal or maximised) stays.
  std::function<void(WindowHandle, bool on)> setFullScreen;
  std::function<int(int index)> getSystemMetrics;
  std::function<void(WindowHandle, int maximum, int position, int page)> setScrollRange;  // minimum 0
  std::function<int(WindowHandle)> getScrollPosition;
  std::function<void(WindowHandle, bool erase)> invalidate;  // the window paints itself again
  std::function<MenuHandle(WindowHandle)> getMenu;
  std::function<bool(MenuHandle, std::uint16_t command)> isMenuItemChecked;
  std::function<void(MenuHandle, std::uint16_t command, bool checked)> checkMenuItem;
  std::function<DeviceContext*(WindowHandle)> getDC;
  std::function<void(WindowHandle, DeviceContext*)> releaseDC;  // shows what was drawn
  std::function<void(WindowHandle)> destroyWindow;
  std::function<void(int exitCode)> postQuitMessage;
  std::function<std::vector<ScreenInfo>()> getScreens;

  MessageBoxHook messageBox;
};

}  // namespace ui

template <>
ui::Services StandInServices<ui::Services>();

}  // namespace platform
