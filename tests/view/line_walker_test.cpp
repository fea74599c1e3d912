// The line walker as a print loop uses it: line by line, page by page from
// where the last page stopped, with the view's own fonts.
#include "view/line_walker.h"

#include "content/article_run.h"
#include "view/font_variant.h"
#include "view/paint_view.h"
#include "tests/view/view_fixture.h"

namespace {
using platform::DrawCall;

// What a page shows: each drawn piece with its place, font and colour.
std::vector<std::tuple<std::u16string, int, int, int, int, unsigned>> Shown(const std::vector<DrawCall>& calls) {
  std::vector<std::tuple<std::u16string, int, int, int, int, unsigned>> out;
  for (const DrawCall& c : calls) {
    out.emplace_back(c.text, c.rect.left, c.rect.top, c.rect.right, c.font.height, c.textColour);
  }
  return out;
}

class LineWalkerTest : public ViewTest {};

// Hanging words of both directions, a rule, a gap and a style change, in a
// view two pages high: the walker's pages are PaintView's pages.
TEST_F(LineWalkerTest, APageLoopDrawsWhatPaintingFromNextLineDraws) {
  MakeView(60, 45, 10, 3, 7);
  ASSERT_EQ(LayOutText(view, MakeLesson({{0x81, 0x40, "ab cd ef gh"}, {0x07, 210, ""}, {0x91, 0x40, "fe dc ba hg"},
                                         {0xD2, 0, "ij kl"}}), PreviousText::Release), ViewOk);
  int hanging = 0, reversedHanging = 0;
  for (const LineEntry& line : Lines()) {
    if (line.hang != 0) ++((line.style & RunReversed) ? reversedHanging : hanging);
  }
  ASSERT_EQ(hanging, 1);
  ASSERT_EQ(reversedHanging, 1);

  std::vector<std::vector<DrawCall>> painted;
  for (view->startLine = view->lines; view->startLine->style != 0; view->startLine = view->nextLine) {
    dc.calls.clear();
    ASSERT_EQ(PaintView(view, PaintBackground::Keep), ViewOk);
    ASSERT_GT(view->linesPainted, 0);
    painted.push_back(dc.calls);
  }
  ASSERT_GE(painted.size(), 2u);

  std::vector<std::vector<DrawCall>> walked;
  const platform::ColorRef colour = dc.GetTextColor();
  for (LineEntry* start = view->lines; start->style != 0;) {
    dc.calls.clear();
    LineWalk walk = BeginLineWalk(view, {start, static_cast<std::uint16_t>(view->y), view->height}, FontColoured);
    for (; LineFits(walk); StepLine(walk)) {
      if (!IsRuleStyle(walk.line->style)) SelectLineFont(walk);
      DrawLine(&dc, ViewConversion(*view), view->text, *walk.line, walk.y);
    }
    EndLineWalk(walk);
    dc.SetTextColor(colour);
    walked.push_back(dc.calls);
    start = walk.line;
  }
  ASSERT_EQ(walked.size(), painted.size());
  for (std::size_t page = 0; page < walked.size(); ++page) EXPECT_EQ(Shown(walked[page]), Shown(painted[page]));
}

}  // namespace
