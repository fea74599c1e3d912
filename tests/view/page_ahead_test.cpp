// A page drawn ahead on the context's image aside: the page turn it was
// drawn for copies what it would draw from there (the rows that came into
// view when the page moves, the whole page when it cannot), and any change
// of what the page would show between the two makes the turn draw again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/view/view_fixture.h"
#include "view/page_colours.h"
#include "view/paint_view.h"

namespace {

using platform::DrawCall;
using platform::DrawKind;

class PageAheadTest : public ViewTest {
 protected:
  // Twelve lines of one letter each, three to a page (a page turn of two).
  void SetUp() override {
    dc.movesPixels = true;
    MakeView(100, 30, 10, 3, 40);
    std::vector<RunSource> runs;
    for (const char* letter : {"a", "b", "g", "d", "h", "w", "z", "x", "t", "y", "k", "l"}) runs.push_back({1, 0, letter});
    ASSERT_EQ(LayOutText(view, MakeLesson(runs), PreviousText::Release), ViewOk);
  }

  std::vector<DrawCall> Calls(DrawKind kind) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : dc.calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }

  // The page from top painted whole, then the next one drawn ahead.
  void PaintAndDrawAhead(int top, int step) {
    view->topLine = static_cast<std::uint16_t>(top);
    ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
    dc.calls.clear();
    ASSERT_TRUE(DrawPageAhead(view, step));
    EXPECT_TRUE(dc.calls.empty()) << "nothing drawn on the device";
    EXPECT_GE(dc.asideCalls.size(), 4u) << "the page cleared and its three lines";
  }

};

struct TurnCase {
  const char* name;
  int top, step;
  bool highlight, selection;
  bool moves;  // the kept line is moved, the rest copied; else the whole page is copied
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
class PageAheadTurnTest : public PageAheadTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PageAheadTurnTest, TheTurnCopiesWhatItWouldDraw) {
  const TurnCase& c = GetParam();
  if (c.highlight) view->highlightEnd = 1;
  if (c.selection) view->selection = {6, 14, true};  // lines b to d, on both pages
  PaintAndDrawAhead(c.top, c.step);
  EXPECT_TRUE(dc.HoldsAside());
  ASSERT_EQ(ScrollView(view, c.step, Repaint::IfChanged, AtEnd::Stop), ViewOk);
  EXPECT_EQ(view->topLine, c.top + c.step);
  EXPECT_TRUE(Calls(DrawKind::Text).empty()) << "no line drawn";
  EXPECT_TRUE(Calls(DrawKind::Fill).empty());
  const std::vector<DrawCall> copies = Calls(DrawKind::CopyAside);
  ASSERT_EQ(copies.size(), 1u);
  if (c.moves) {
    ASSERT_EQ(Calls(DrawKind::Scroll).size(), 1u);
    // The rows below (turning forward) or above (back) the kept line.
    const platform::Rect band = c.step > 0 ? platform::Rect{3, 50, 103, 70} : platform::Rect{3, 40, 103, 60};
    EXPECT_EQ(copies[0].rect, band);
  } else {
    EXPECT_TRUE(Calls(DrawKind::Scroll).empty());
    EXPECT_EQ(copies[0].rect.top, 40);
    EXPECT_EQ(copies[0].rect.bottom, 70);
    EXPECT_LE(copies[0].rect.left, 3);
  }
  // What a paint of the same page sets.
  const std::int32_t lines = view->linesPainted;
  const LineEntry* next = view->nextLine;
  ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
  EXPECT_EQ(view->linesPainted, lines);
  EXPECT_EQ(view->nextLine, next);
}

INSTANTIATE_TEST_SUITE_P(Turns, PageAheadTurnTest,
                         ::testing::Values(TurnCase{"Forward", 0, 2, false, false, true},
                                           TurnCase{"Back", 6, -2, false, false, true},
                                           TurnCase{"WithASelection", 0, 2, false, true, true},
                                           TurnCase{"WithAHighlight", 0, 2, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A change between the drawing ahead and the turn: the turn draws its lines.
struct ChangeCase {
  const char* name;
  std::function<void(ReadingView*, platform::FixedMetricsDC&)> change;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
class PageAheadChangeTest : public PageAheadTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PageAheadChangeTest, TheTurnDrawsAgain) {
  PaintAndDrawAhead(0, 2);
  GetParam().change(view, dc);
  dc.calls.clear();
  ScrollView(view, 2, Repaint::IfChanged, AtEnd::Stop);
  EXPECT_TRUE(Calls(DrawKind::CopyAside).empty());
  EXPECT_FALSE(Calls(DrawKind::Text).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PageAheadChangeTest,
    ::testing::Values(
        ChangeCase{"DrawnOnTheDevice",
                   [](ReadingView*, platform::FixedMetricsDC& dc) {
                     dc.FillRect({0, 0, 2, 2}, platform::GetStockObject(platform::BLACK_BRUSH));
                   }},
        // Letters only on the next page: the page in view is not painted again.
        ChangeCase{"SelectionOnTheNextPage",
                   [](ReadingView* v, platform::FixedMetricsDC&) { EXPECT_EQ(ChangeSelection(v, {14, 18, true}), 0); }},
        ChangeCase{"Reverse", [](ReadingView* v, platform::FixedMetricsDC&) { v->reverse = !v->reverse; }},
        ChangeCase{"LetterBase", [](ReadingView* v, platform::FixedMetricsDC&) { v->font.letterBase = 224; }},
        ChangeCase{"Highlight", [](ReadingView* v, platform::FixedMetricsDC&) { v->highlightEnd = 12; }},
        ChangeCase{"Colours",
                   [](ReadingView* v, platform::FixedMetricsDC&) {
                     SetPageColours(v, SchemeColours(PageScheme::Night));
                   }},
        ChangeCase{"Font",
                   [](ReadingView* v, platform::FixedMetricsDC&) {
                     const FontChoice larger = Choice(u"Face", 12);
                     SetViewFont(v, &larger);
                   }},
        ChangeCase{"Size",
                   [](ReadingView* v, platform::FixedMetricsDC&) {
                     ResizeReadingView(v, 90, 30);
                   }},
        ChangeCase{"Dropped", [](ReadingView* v, platform::FixedMetricsDC&) { DropPageAhead(v); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageAheadTest, AnotherStepThanTheOneDrawnAheadDraws) {
  PaintAndDrawAhead(0, 2);
  dc.calls.clear();
  ASSERT_EQ(ScrollView(view, 1, Repaint::IfChanged, AtEnd::Stop), ViewOk);
  EXPECT_TRUE(Calls(DrawKind::CopyAside).empty());
  EXPECT_EQ(Calls(DrawKind::Text).size(), 1u);
}

TEST_F(PageAheadTest, NothingIsDrawnAheadWhereTheTurnWouldNotMoveOrTheDeviceCannot) {
  view->topLine = view->maxTopLine;
  ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
  EXPECT_FALSE(DrawPageAhead(view, 2));
  EXPECT_FALSE(dc.HoldsAside());
  dc.movesPixels = false;  // a printer
  EXPECT_FALSE(DrawPageAhead(view, -2));
  EXPECT_FALSE(dc.HoldsAside());
}

TEST_F(PageAheadTest, DroppingFreesTheImageAside) {
  PaintAndDrawAhead(0, 2);
  ASSERT_TRUE(dc.HoldsAside());
  DropPageAhead(view);
  EXPECT_FALSE(dc.HoldsAside());
  EXPECT_FALSE(view->ahead.ready);
}

}  // namespace
