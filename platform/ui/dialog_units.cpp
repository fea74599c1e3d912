/*
 * Scales dialog rectangles to pixels, with products held in 64 bits so they cannot overflow.
 */
#include "platform/ui/dialog_units.h"

#include <cstdint>

namespace platform {
namespace {
int MulDivRound(int value, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{value} * numerator;
  // Half the divisor pushes the product away from zero before the truncating division: 7 * 6 / 4
  // becomes 44 / 4 = 11, and -7 gives -11.
  const std::int64_t half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}
}  // namespace

DialogRect MapDialogRect(DialogRect units, DialogBaseUnits base) {
  return {MulDivRound(units.x, base.cx, 4), MulDivRound(units.y, base.cy, 8),
          MulDivRound(units.cx, base.cx, 4), MulDivRound(units.cy, base.cy, 8)};
}

}  // namespace platform
