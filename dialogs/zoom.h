#pragma once
// Quick zoom: the page's size stepped along the font dialog's size list,
// and back to the size last chosen in that dialog. The size reached is the
// font choice's (what the dialog then shows and the settings store); the
// first line in view stays in view.
#include <cstdint>

#include "platform/base/window_handle.h"

// The size steps listed sizes from size (steps > 0 larger, < 0 smaller),
// stopping at the list's ends. A size between listed ones counts its
// neighbours as its first step; 0, the default size, counts as
// DefaultSizePoints.
inline constexpr std::int32_t DefaultSizePoints = 12;
std::int32_t SteppedFontSize(std::int32_t size, int steps);

// The font choice at size, the main view laid out and painted again with its
// first line kept, the scroll bar brought up to date. Nothing when the size
// is the current one.
void ShowFontSize(platform::WindowHandle window, std::int32_t size);

// CmdZoomIn, CmdZoomOut: one step; ZoomBy: steps steps (a wheel or a pinch).
void ZoomBy(platform::WindowHandle window, int steps);
void ZoomIn(platform::WindowHandle window);
void ZoomOut(platform::WindowHandle window);
// CmdActualSize: the size last chosen in the font dialog.
void ActualSize(platform::WindowHandle window);
