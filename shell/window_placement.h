#pragma once
// The main window's place, size and show state, kept in the per-user store
// as "Top", "Left", "Width", "Height" and "showCmd".
#include <optional>
#include <span>

#include "platform/base/window_handle.h"
#include "platform/ui/window_ops.h"

// Written when the main window is destroyed; "Top" and "Left" only where
// the window system tells where the window is. A window in full screen is
// stored with its place and show state under it.
void SaveWindowPlacement(platform::WindowHandle window);

// Read when the main window has been created; then the window is shown
// with the stored show command (else the given one). Without a stored size
// the window takes the default rectangle below.
void RestoreWindowPlacement(platform::WindowHandle window, int showCmd);

// The smallest outer size a stored placement is shown at: room for the menu,
// the toolbar and a few lines.
inline constexpr int MinWindowWidth = 200;
inline constexpr int MinWindowHeight = 150;

// A stored placement (corner and outer size) as a rectangle the window can
// take: each extent at least the smallest above and at most the largest work
// area of the screens, the corner within the range of screen coordinates.
// Read when the window is placed; what is stored stays as it was.
platform::Rect UsableWindowRect(int left, int top, int width, int height,
                                std::span<const platform::ScreenInfo> screens);

// Where the window opens when nothing is stored: three quarters of the
// primary screen's work area each way, centred in it. None without screens
// (the window keeps the size it was made with).
std::optional<platform::Rect> DefaultWindowRect(std::span<const platform::ScreenInfo> screens);

// A stored window rectangle that lies wholly outside every screen (one since
// removed) is moved into the primary screen's work area, centred, keeping
// its size where it fits; any other rectangle is returned as it is.
platform::Rect FitOntoScreens(platform::Rect rect, std::span<const platform::ScreenInfo> screens);
