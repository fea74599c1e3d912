// The lines a run of wheel turns scrolls: whole notches, parts of one kept
// until they add up, pixels by the line height, and a turn back or a change
// between angle and pixels dropping what was kept.
#include "platform/ui/wheel_turn.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using platform::WheelTurn;

struct WheelRunCase {
  const char* name;
  std::vector<WheelTurn> turns;
  int lineHeight;
  std::vector<int> lines;  // after each turn
};

void PrintTo(const WheelRunCase& c, std::ostream* os) { *os << c.name; }

class WheelRun : public ::testing::TestWithParam<WheelRunCase> {};

TEST_P(WheelRun, ScrollsWhatHasAddedUp) {
  platform::WheelRemainder rest{};
  std::vector<int> lines;
  for (const WheelTurn& turn : GetParam().turns) lines.push_back(platform::WheelLines(rest, turn, GetParam().lineHeight));
  EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WheelRun,
    ::testing::Values(
        WheelRunCase{"NotchesTowardAndAway", {{-120, 0, 3}, {240, 0, 3}}, 10, {3, -6}},
        WheelRunCase{"PartsOfANotchAddUp", {{-40, 0, 1}, {-40, 0, 1}, {-40, 0, 1}, {-40, 0, 1}}, 10, {0, 0, 1, 0}},
        WheelRunCase{"ThirdOfANotchIsALineAtThree", {{-40, 0, 3}, {-20, 0, 3}, {-20, 0, 3}}, 10, {1, 0, 1}},
        WheelRunCase{"ATurnBackDropsTheRest", {{-100, 0, 1}, {100, 0, 1}, {20, 0, 1}}, 10, {0, 0, -1}},
        WheelRunCase{"NoLinesANotchIsOne", {{-120, 0, 0}}, 10, {1}},
        WheelRunCase{"PixelsByTheLineHeight", {{0, -25, 3}, {0, -5, 3}, {0, 31, 3}}, 10, {2, 1, -3}},
        WheelRunCase{"AngleDropsThePixelsKept", {{0, -9, 3}, {-40, 0, 3}, {0, -9, 3}}, 10, {0, 1, 0}},
        WheelRunCase{"AFlatLineIsOnePixel", {{0, -3, 3}}, 0, {3}},
        WheelRunCase{"NoTurn", {{0, 0, 3}}, 10, {0}},
        WheelRunCase{"HugeTurnsDoNotOverflow", {{-2000000000, 0, 100}, {2000000000, 0, 100}}, 10,
                     {(1 << 30) / 120, -((1 << 30) / 120)}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
