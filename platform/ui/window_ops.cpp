#include "platform/ui/window_ops.h"

#include <utility>

namespace platform {
namespace {
WindowOps& Ops() {
  static WindowOps ops;
  return ops;
}
}  // namespace

WindowOps SetWindowOps(WindowOps ops) { return std::exchange(Ops(), std::move(ops)); }

Rect GetClientRect(WindowHandle window) {
  return Ops().getClientRect ? Ops().getClientRect(window) : Rect{};
}

Rect GetRect(WindowHandle window) {
  return Ops().getRect ? Ops().getRect(window) : Rect{};
}

void MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) {
  if (Ops().moveWindow) Ops().moveWindow(window, x, y, width, height, repaint);
}

void ShowWindow(WindowHandle window, int showCmd) {
  if (Ops().showWindow) Ops().showWindow(window, showCmd);
}

WindowPlacement GetWindowPlacement(WindowHandle window) {
  return Ops().getWindowPlacement ? Ops().getWindowPlacement(window) : WindowPlacement{SW_SHOWNORMAL, {}};
}

int GetSystemMetrics(int index) { return Ops().getSystemMetrics ? Ops().getSystemMetrics(index) : 0; }

void SetScrollRange(WindowHandle window, int maximum, int position) {
  if (Ops().setScrollRange) Ops().setScrollRange(window, maximum, position);
}

int GetScrollPosition(WindowHandle window) {
  return Ops().getScrollPosition ? Ops().getScrollPosition(window) : 0;
}

void InvalidateRect(WindowHandle window, bool erase) {
  if (Ops().invalidate) Ops().invalidate(window, erase);
}

MenuHandle GetMenu(WindowHandle window) { return Ops().getMenu ? Ops().getMenu(window) : nullptr; }

bool IsMenuItemChecked(MenuHandle menu, std::uint16_t command) {
  return Ops().isMenuItemChecked && Ops().isMenuItemChecked(menu, command);
}

void CheckMenuItem(MenuHandle menu, std::uint16_t command, bool checked) {
  if (Ops().checkMenuItem) Ops().checkMenuItem(menu, command, checked);
}

DeviceContext* GetDC(WindowHandle window) { return Ops().getDC ? Ops().getDC(window) : nullptr; }

void ReleaseDC(WindowHandle window, DeviceContext* dc) {
  if (Ops().releaseDC) Ops().releaseDC(window, dc);
}

void DestroyWindow(WindowHandle window) {
  if (Ops().destroyWindow) Ops().destroyWindow(window);
}

void PostQuitMessage(int exitCode) {
  if (Ops().postQuitMessage) Ops().postQuitMessage(exitCode);
}

std::vector<ScreenInfo> GetScreens() { return Ops().getScreens ? Ops().getScreens() : std::vector<ScreenInfo>{}; }

}  // namespace platform
