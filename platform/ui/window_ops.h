#pragma once
// The window-manager operations the logic needs from its windows, for any
// window handle (the main window, a dialog, a drawing surface): rectangles,
// moving and showing, placement, the vertical scroll bar, repainting, menu
// check marks, the window's device context and the end of the run. Each
// call goes to the ui services in force (platform/ui/services.h).
#include <cstdint>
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
// Where the window system keeps a window's place to itself (Wayland), only
// the extents of the rectangle are known.
struct WindowPlacement {
  int showCmd;
  Rect normalPosition;
  bool positionKnown = true;
  // Shown full screen: showCmd and normalPosition are the state under it.
  bool fullScreen = false;
};

using MenuHandle = void*;

// One screen of the display: its whole area and its work area (less panels).
struct ScreenInfo {
  Rect geometry;
  Rect workArea;
  bool primary;
};

Rect GetClientRect(WindowHandle window);
Rect GetRect(WindowHandle window);
void MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint);
void ShowWindow(WindowHandle window, int showCmd);
WindowPlacement GetWindowPlacement(WindowHandle window);
void SetFullScreen(WindowHandle window, bool on);
int GetSystemMetrics(int index);
// Range 0 .. maximum, the thumb at position; page is how much of it one view
// shows (the thumb's share of the bar), 0 when not known.
void SetScrollRange(WindowHandle window, int maximum, int position, int page = 0);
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
