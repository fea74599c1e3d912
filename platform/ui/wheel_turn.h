#pragma once
// A turn of the mouse wheel or a swipe on a touchpad, and the lines it
// scrolls. A wheel tells its turn in eighths of a degree (120 a notch); a
// high-resolution wheel or a touchpad sends parts of a notch, which are kept
// until they add up to a line. A device that tells only pixels scrolls a
// line for each line height of them.
namespace platform {

struct WheelTurn {
  int angle;          // eighths of a degree, positive away from the user; 0: pixels only
  int pixels;         // positive away from the user; read when angle is 0
  int linesPerNotch;  // the desktop's lines for one notch
};

// What a window has been turned and not scrolled yet.
struct WheelRemainder {
  int angle;   // in 120ths of a line
  int pixels;
};

// The lines the turn scrolls, positive toward the end (a turn toward the
// user); the part of a line left is kept in rest for the next turn, and
// dropped when the turn goes the other way. lineHeight is a line's pixels
// (1 at least is taken).
int WheelLines(WheelRemainder& rest, const WheelTurn& turn, int lineHeight);

// What a window has been zoomed by the wheel with Ctrl held or by a pinch
// and not stepped yet.
struct ZoomRemainder {
  int angle;   // eighths of a degree
  int pixels;
  int pinch;   // thousandths of the scale
};
// The pixels of a turn, and the thousandths of a pinch's scale, that make
// one zoom step.
inline constexpr int ZoomPixelsPerStep = 120;
inline constexpr int ZoomPinchPerStep = 200;

// The zoom steps of a turn, positive (larger) away from the user: one a
// notch, or ZoomPixelsPerStep pixels. The rest is kept as WheelLines keeps it.
int WheelZoomSteps(ZoomRemainder& rest, const WheelTurn& turn);
// The zoom steps of a pinch's change of scale (0.1: spread by a tenth),
// positive when spread: one for each ZoomPinchPerStep thousandths.
int PinchZoomSteps(ZoomRemainder& rest, double scaleChange);

}  // namespace platform
