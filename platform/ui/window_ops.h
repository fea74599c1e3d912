#pragma once
// The window-manager operations the logic needs from its windows, for any
// window handle (the main window, a dialog, a drawing surface): rectangles,
// moving and showing, placement, the vertical scroll bar, repainting, menu
// check marks, the window's device context and the end of the run. The Qt
// side installs its implementation (platform/ui/window_ops_qt.h); without one
// every operation does nothing and reports empty values.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/gdi_types.h"
#include "platform/base/window_handle.h"

namespace platform {

class DeviceContext;

// Show commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;

// System metrics: the width of a vertical scroll bar, and the sizing frame a
// maximised window hides beyond the work area.
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;

// A window's show state and its restored (normal) rectangle, the latter in
// workspace coordinates: relative to the work area of the window's screen.
struct WindowPlacement {
  int showCmd;
  Rect normalPosition;
};

using MenuHandle = void*;

// One screen of the display: its whole area and its work area (less panels).
struct ScreenInfo {
  Rect geometry;
  Rect workArea;
  bool primary;
};

struct WindowOps {
  std::function<Rect(WindowHandle)> getClientRect;   // origin 0, 0; without the scroll bar
  std::function<Rect(WindowHandle)> getRect;   // with the frame, screen coordinates
  // A top-level window by its outer rectangle, a child in its parent's coordinates.
  std::function<void(WindowHandle, int x, int y, int width, int height, bool repaint)> moveWindow;
  std::function<void(WindowHandle, int showCmd)> showWindow;
  std::function<WindowPlacement(WindowHandle)> getWindowPlacement;
  std::function<int(int index)> getSystemMetrics;
  std::function<void(WindowHandle, int maximum, int position)> setScrollRange;  // minimum 0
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
};

// Installs the implementation; returns the previous one.
WindowOps SetWindowOps(WindowOps ops);

Rect GetClientRect(WindowHandle window);
Rect GetRect(WindowHandle window);
void MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint);
void ShowWindow(WindowHandle window, int showCmd);
WindowPlacement GetWindowPlacement(WindowHandle window);
int GetSystemMetrics(int index);
void SetScrollRange(WindowHandle window, int maximum, int position);
int GetScrollPosition(WindowHandle window);
// The whole client area is painted again, by its owner, at the next paint.
void InvalidateRect(WindowHandle window, bool erase);
MenuHandle GetMenu(WindowHandle window);
bool IsMenuItemChecked(MenuHandle menu, std::uint16_t command);
void CheckMenuItem(MenuHandle menu, std::uint16_t command, bool checked);
DeviceContext* GetDC(WindowHandle window);
void ReleaseDC(WindowHandle window, DeviceContext* dc);
void DestroyWindow(WindowHandle window);
// Ends the running event loop (and the loops it runs in) with exitCode, or
// the main loop as soon as it starts.
void PostQuitMessage(int exitCode);
std::vector<ScreenInfo> GetScreens();

}  // namespace platform
