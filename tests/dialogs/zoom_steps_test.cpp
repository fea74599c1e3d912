// Quick zoom's steps along the font dialog's size list.
#include "dialogs/zoom.h"

#include <gtest/gtest.h>

namespace {

// A positive step count goes to larger sizes, a negative one to smaller. Size 0 stands for the
// default size.
struct StepCase {
  const char* name;
  int size;
  int steps;
  int expected;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class ZoomSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(ZoomSteps, WalkTheSizeListAndStopAtItsEnds) {
  const StepCase& c = GetParam();
  EXPECT_EQ(SteppedFontSize(c.size, c.steps), c.expected);
}

// Size 13 lies between the listed 12 and 14, so one step up gives 14 and not 16. Size 6 is below
// the list: stepping up enters it at 10, but stepping down leaves 6 alone instead of raising it to
// 10. Size 0 moves as 12 would, to 14 or 11, and 40 steps from 24 end at 72.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoomSteps,
    ::testing::Values(StepCase{"UpFromListed", 14, 1, 16}, StepCase{"DownFromListed", 14, -1, 12},
                      StepCase{"UpOverTheGap", 32, 1, 52}, StepCase{"DownOverTheGap", 72, -1, 52},
                      StepCase{"TwoUp", 10, 2, 12}, StepCase{"ThreeDown", 28, -3, 22},
                      StepCase{"UpAtTheTopStays", 72, 1, 72}, StepCase{"DownAtTheBottomStays", 10, -1, 10},
                      StepCase{"ManyUpStopAtTheTop", 24, 40, 72}, StepCase{"ManyDownStopAtTheBottom", 24, -40, 10},
                      StepCase{"UnlistedUpToTheNextListed", 13, 1, 14},
                      StepCase{"UnlistedDownToTheListedBelow", 13, -1, 12},
                      StepCase{"BelowTheListUpIsItsFirst", 6, 1, 10},
                      StepCase{"BelowTheListDownStays", 6, -1, 6},
                      StepCase{"DefaultSizeUp", 0, 1, 14}, StepCase{"DefaultSizeDown", 0, -1, 11},
                      StepCase{"NoStepKeepsTheSize", 13, 0, 13}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
