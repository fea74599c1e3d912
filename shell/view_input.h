#pragma once
// Keys, scroll-bar requests, the wheel and left clicks in the main window.
#include <cstdint>

#include "platform/window_handle.h"

struct ReadingView;

// Scroll-bar request codes.
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_ENDSCROLL = 8;

inline constexpr int WHEEL_DELTA = 120;

// A key went down (modifiers are not looked at): 0 for a key of the table, 1 for any other.
int HandleKeyDown(platform::WindowHandle window, int virtualKey);

// A scroll-bar request with the thumb position (signed 16-bit); returns 1.
int HandleVerticalScroll(platform::WindowHandle window, int code, std::int16_t thumbPosition);

// The wheel turned by delta (signed 16-bit, 120 a notch); returns 0.
int HandleMouseWheel(platform::WindowHandle window, std::int16_t delta);

// The left button went down at x, y of the client area; returns 0.
int HandleLeftButtonDown(platform::WindowHandle window, std::uint16_t x, std::uint16_t y);

// Whether x, y lies in the view, with the gutter as tolerance on every side but the bottom.
bool HitTestView(const ReadingView* view, int x, int y);

// Pages back or forward by where the click fell; true when it paged.
bool ClickToPage(platform::WindowHandle window, ReadingView* view, int x, int y);
