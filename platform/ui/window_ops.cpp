/*
 * Forwards each window operation to the service of the same purpose, picked by member pointer,
 * with the arguments unchanged. No state is kept and no handle is checked here, so what a null
 * handle gives is decided by the services, such as those FillQtWindowOps installs. The string
 * beside a member pointer repeats the member's name, so rename both together.
 */
#include "platform/ui/window_ops.h"

#include "platform/ui/services.h"

namespace platform {
using S = ui::Services;

Rect GetClientRect(WindowHandle window) { return Service(&S::getClientRect, "getClientRect")(window); }

Rect GetRect(WindowHandle window) { return Service(&S::getRect, "getRect")(window); }

void MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) {
  Service(&S::moveWindow, "moveWindow")(window, x, y, width, height, repaint);
}

void ShowWindow(WindowHandle window, int showCmd) { Service(&S::showWindow, "showWindow")(window, showCmd); }

WindowPlacement GetWindowPlacement(WindowHandle window) {
  return Service(&S::getWindowPlacement, "getWindowPlacement")(window);
}

void SetFullScreen(WindowHandle window, bool on) { Service(&S::setFullScreen, "setFullScreen")(window, on); }

int GetSystemMetrics(int index) { return Service(&S::getSystemMetrics, "getSystemMetrics")(index); }

void SetScrollRange(WindowHandle window, int maximum, int position, int page) {
  Service(&S::setScrollRange, "setScrollRange")(window, maximum, position, page);
}

int GetScrollPosition(WindowHandle window) {
  return Service(&S::getScrollPosition, "getScrollPosition")(window);
}

void InvalidateRect(WindowHandle window, bool erase) { Service(&S::invalidate, "invalidate")(window, erase); }

MenuHandle GetMenu(WindowHandle window) { return Service(&S::getMenu, "getMenu")(window); }

bool IsMenuItemChecked(MenuHandle menu, std::uint16_t command) {
  return Service(&S::isMenuItemChecked, "isMenuItemChecked")(menu, command);
}

// The Qt services mark each item carrying command, submenus included, while IsMenuItemChecked
// reads just the first one found.
void CheckMenuItem(MenuHandle menu, std::uint16_t command, bool checked) {
  Service(&S::checkMenuItem, "checkMenuItem")(menu, command, checked);
}

DeviceContext* GetDC(WindowHandle window) { return Service(&S::getDC, "getDC")(window); }

// Under Qt this calls the surface's ShowDrawn and ignores dc; GetDC there gives null for a window
// without a client surface.
void ReleaseDC(WindowHandle window, DeviceContext* dc) { Service(&S::releaseDC, "releaseDC")(window, dc); }

void DestroyWindow(WindowHandle window) { Service(&S::destroyWindow, "destroyWindow")(window); }

// Under Qt the exit is queued, so the caller runs on after this returns.
void PostQuitMessage(int exitCode) { Service(&S::postQuitMessage, "postQuitMessage")(exitCode); }

std::vector<ScreenInfo> GetScreens() { return Service(&S::getScreens, "getScreens")(); }

}  // namespace platform
