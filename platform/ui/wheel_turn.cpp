#include "platform/ui/wheel_turn.h"

#include <algorithm>

#include "platform/ui/scroll_requests.h"

namespace platform {

namespace {

// Adds amount to rest (dropping a rest of the other sign) and takes the
// whole units out: a whole unit is unit of it.
int TakeWholeUnits(int& rest, int amount, int unit) {
  if ((rest < 0) != (amount < 0)) rest = 0;
  const long long total = static_cast<long long>(rest) + amount;
  const long long whole = total / unit;  // toward zero: the rest keeps the sign
  rest = static_cast<int>(total - whole * unit);
  return static_cast<int>(whole);
}

}  // namespace

int WheelLines(WheelRemainder& rest, const WheelTurn& turn, int lineHeight) {
  if (turn.angle != 0) {
    rest.pixels = 0;
    const long long scaled = static_cast<long long>(turn.angle) * std::max(1, turn.linesPerNotch);
    const int amount = static_cast<int>(std::clamp<long long>(scaled, -(1 << 30), 1 << 30));
    return -TakeWholeUnits(rest.angle, amount, WHEEL_DELTA);
  }
  if (turn.pixels == 0) return 0;
  rest.angle = 0;
  return -TakeWholeUnits(rest.pixels, turn.pixels, std::max(1, lineHeight));
}

int WheelZoomSteps(ZoomRemainder& rest, const WheelTurn& turn) {
  rest.pinch = 0;
  if (turn.angle != 0) {
    rest.pixels = 0;
    return TakeWholeUnits(rest.angle, turn.angle, WHEEL_DELTA);
  }
  if (turn.pixels == 0) return 0;
  rest.angle = 0;
  return TakeWholeUnits(rest.pixels, turn.pixels, ZoomPixelsPerStep);
}

int PinchZoomSteps(ZoomRemainder& rest, double scaleChange) {
  rest.angle = rest.pixels = 0;
  const double thousandths = std::clamp(scaleChange * 1000.0, -1e6, 1e6);
  const int amount = static_cast<int>(thousandths < 0 ? thousandths - 0.5 : thousandths + 0.5);
  if (amount == 0) return 0;
  return TakeWholeUnits(rest.pinch, amount, ZoomPinchPerStep);
}

}  // namespace platform
