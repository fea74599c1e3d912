#pragma once
// What a window's vertical scroll bar and the wheel ask of it, with their
// classic values: the request codes (the thumb position comes with
// SB_THUMBPOSITION and SB_THUMBTRACK) and the wheel's notch.
namespace platform {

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

}  // namespace platform
