// A selection as clipboard text: the runs it reaches, each cut to its part,
// in the export's rule (reading order in the Unicode base, as shown in the
// others, brackets as read), line ends between the runs; Copy and Append
// take it instead of the lesson when there is one.
#include <gtest/gtest.h>

#include "output/clipboard_export.h"
#include "tests/output/output_fixture.h"

namespace {

// "ab(c d" stored for display with a gap at 2..7, a rule of 30 at 11, "AB cd"
// stored in reading order at 14..18.
std::uint8_t* Lesson() { return MakeLesson({{0x91, 0, "ab(c d"}, {0x07, 30, ""}, {0x01, 0, "AB cd"}}); }

struct PartCase {
  const char* name;
  std::uint16_t anchor, active;
  std::int32_t base;
  bool reverse;
  std::u16string expected;
};

class SelectionExport : public OutputTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(SelectionExport, WritesTheSelectedPartInTheExportsRule) {
  const PartCase& c = GetParam();
  SetDisplay(c.base, c.reverse);
  ReadingView view{};
  view.text = Lesson();
  view.selection = {c.anchor, c.active, true};
  EXPECT_EQ(SelectionText(&view), c.expected);
  platform::FreeBytes(view.text);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, SelectionExport,
    ::testing::Values(
        PartCase{"ReadBackwardsInAReversedRun", 5, 3, 1488, false, u"\u05D2)\u05D1"},
        PartCase{"TheSameDraggedTheOtherWay", 3, 5, 1488, true, u"\u05D2)\u05D1"},
        PartCase{"AcrossTheGapAndTheRule", 7, 15, 1488, false,
                 u"\u05D3 \u05D2)\u05D1\u05D0\n\n" + std::u16string(30, u'-') + u"\nAB"},
        PartCase{"OnTheRuleAlone", 11, 11, 1488, false, std::u16string(30, u'-')},
        PartCase{"TrailingSpaceDropped", 14, 16, 1488, false, u"AB"},
        PartCase{"Base224AsShown", 3, 5, 224, false, u"\u00E1(\u00E2"},
        PartCase{"Base224ReversedAsShown", 3, 5, 224, true, u"\u00E2)\u00E1"},
        PartCase{"Base224ReadingOrderRunReversedAsShown", 14, 15, 224, true, u"BA"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputTest, CopyAndAppendTakeTheSelectionWhenThereIsOne) {
  ReadingView view{};
  view.text = Lesson();
  clipboard.text = u"x";
  view.selection = {14, 15, true};
  ExportLesson(&view, 1);
  EXPECT_EQ(clipboard.text, u"xAB");
  ExportLesson(&view, 0);
  EXPECT_EQ(clipboard.text, u"AB");
  EXPECT_TRUE(SelectionText(&view) == u"AB");
  view.selection = {};
  ExportLesson(&view, 0);
  EXPECT_EQ(clipboard.text->substr(0, 2), u"\u05D3 ");  // the whole lesson again
  EXPECT_TRUE(SelectionText(&view).empty());
  platform::FreeBytes(view.text);
}

}  // namespace
