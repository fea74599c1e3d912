// The Flags word: page steps and the scroll bar's bits.
#include "shell/flags.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace {

// Feeds whole Flags words to the field readers and compares the key and click page steps they lead
// to, then the scroll bar and its side. Both suites are tables of named rows, each row a test of
// its own, and need neither a window nor the settings record.
struct PageStepCase {
  const char* name;
  std::uint32_t flags;
  std::int32_t linesPainted;
  std::int32_t keyStep;
  std::int32_t clickStep;
};

class PageStepTest : public ::testing::TestWithParam<PageStepCase> {};

TEST_P(PageStepTest, HalfForTwoAndFourElseOneLineLess) {
  const PageStepCase& c = GetParam();
  EXPECT_EQ(PageStep(KeyPageStepField(c.flags), c.linesPainted), c.keyStep);
  EXPECT_EQ(PageStep(ClickPageStepField(c.flags), c.linesPainted), c.clickStep);
}

// In 0x01200000 the hex digit 2 is the key's field and the 1 above it the click's, so 30 lines
// give 30 / 2 = 15 and 30 - 1 = 29. With nothing painted the one-less rule gives -1, not 0.
INSTANTIATE_TEST_SUITE_P(Fields, PageStepTest,
                         ::testing::Values(PageStepCase{"DefaultIsOneLess", DefaultFlags, 30, 29, 29},
                                           PageStepCase{"KeyTwoClickOne", 0x01200000, 30, 15, 29},
                                           PageStepCase{"KeyThreeLikeOne", 0x00300000, 30, 29, 29},
                                           PageStepCase{"BothFourHalfRoundingDown", 0x04400000, 31, 15, 15},
                                           PageStepCase{"ClickSevenOneLess", 0x07000000, 10, 9, 9},
                                           PageStepCase{"NothingPaintedHalf", 0x02200000, 0, 0, 0},
                                           PageStepCase{"NothingPaintedOneLess", 0, 0, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SwitchCase {
  const char* name;
  std::uint32_t flags;
  bool scrollBar;
  bool onLeft;
};

class SwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTest, ReadFromTheirBits) {
  const SwitchCase& c = GetParam();
  EXPECT_EQ(HasScrollBar(c.flags), c.scrollBar);
  EXPECT_EQ(ScrollBarOnLeft(c.flags), c.onLeft);
}

// 0x80 without 0x40 still means a scroll bar, so a check for the bar must accept either bit alone
// from that side.
INSTANTIATE_TEST_SUITE_P(Words, SwitchTest,
                         ::testing::Values(SwitchCase{"Default", DefaultFlags, true, false},
                                           SwitchCase{"LeftBarAlone", 0x00000080, true, true},
                                           SwitchCase{"BothBits", 0x000000C0, true, true},
                                           SwitchCase{"Nothing", 0x80000800, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
