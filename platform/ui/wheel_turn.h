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

}  // namespace platform
