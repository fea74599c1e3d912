// Comfortable Width: the text column at most ComfortableLetters of the plain
// font's average letters, centred in the view.
#include <algorithm>
#include <string>

#include "content/article_run.h"
#include "tests/view/view_fixture.h"

namespace {

struct ColumnCase {
  const char* name;
  int width;   // the view's, at x = 10
  int size;    // points; the fixed-metrics advance is half of it
  bool on;
  int columnX, columnWidth;
};
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class Column : public ViewTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(Column, HoldsEveryLineCentredInTheView) {
  const ColumnCase& c = GetParam();
  MakeView(c.width, 2000, c.size, 10);
  view->comfortableWidth = c.on;
  const int advance = c.size / 2;
  // A long paragraph, then a centred and a right-aligned word, then a rule
  // across the whole column.
  ASSERT_EQ(LayOutText(view,
                       MakeLesson({{RunPlain, 0, Words(120)},
                                   {RunPlain | RunAlignCentre, 0, "ab"},
                                   {RunPlain | RunAlignRight, 0, "ab"},
                                   {RunRule, 210, "-"}}),
                       PreviousText::Release),
            ViewOk);
  const std::vector<LineEntry> lines = Lines();
  ASSERT_GE(lines.size(), 4u);
  const auto body = std::vector<LineEntry>(lines.begin(), lines.end() - 3);
  int widest = 0;
  for (const LineEntry& line : body) {
    EXPECT_EQ(line.x, c.columnX);
    EXPECT_LE(line.x + line.width, c.columnX + c.columnWidth);
    widest = std::max<int>(widest, line.width);
  }
  // The lines fill the column: a word more would not have fitted.
  EXPECT_GT(widest, c.columnWidth - 5 * advance);
  const LineEntry& centred = lines[lines.size() - 3];
  EXPECT_EQ(centred.x, c.columnX + (c.columnWidth - 2 * advance) / 2);
  const LineEntry& right = lines[lines.size() - 2];
  EXPECT_EQ(right.x, c.columnX + c.columnWidth - 2 * advance);
  const LineEntry& rule = lines.back();
  EXPECT_EQ(rule.x, c.columnX);
  EXPECT_EQ(rule.width, c.columnWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Column,
    ::testing::Values(ColumnCase{"OffTakesTheWholeView", 600, 10, false, 10, 600},
                      ColumnCase{"OnFortyLettersCentred", 600, 10, true, 210, 200},
                      ColumnCase{"OnLargerLettersWiderColumn", 600, 20, true, 110, 400},
                      ColumnCase{"OnANarrowViewIsTheView", 150, 10, true, 10, 150},
                      ColumnCase{"OnAnOddRestCentresDown", 601, 10, true, 210, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// Turning it on lays out again and keeps the first line in view.
TEST_F(ViewTest, TurningComfortableWidthOnKeepsTheFirstLine) {
  MakeView(600, 100, 10);
  ASSERT_EQ(LayOutText(view, MakeLesson({{RunPlain, 0, Words(400)}}), PreviousText::Release), ViewOk);
  view->topLine = 5;
  const std::uint16_t first = view->lines[5].offset;
  ASSERT_EQ(SetComfortableWidth(view, true), ViewOk);
  const LineEntry& top = view->lines[view->topLine];
  EXPECT_LE(top.offset, first);
  EXPECT_LE(first, top.offset + top.count);
  EXPECT_GT(view->topLine, 5);  // three lines to one before: further down
  EXPECT_EQ(view->lines[0].x, 200);
}

}  // namespace
