#pragma once
// The main window's place, size and show state, kept in the per-user store
// as "Top", "Left", "Width", "Height" and "showCmd".
#include <span>

#include "platform/window_handle.h"
#include "platform/window_ops.h"

// Written when the main window is destroyed.
void SaveWindowPlacement(platform::WindowHandle window);

// Read when the main window has been created; then the window is shown
// with the stored show command (else the given one).
void RestoreWindowPlacement(platform::WindowHandle window, int showCmd);

// A stored window rectangle that lies wholly outside every screen (one since
// removed) is moved into the primary screen's work area, centred, keeping
// its size where it fits; any other rectangle is returned as it is.
platform::Rect FitOntoScreens(platform::Rect rect, std::span<const platform::ScreenInfo> screens);
