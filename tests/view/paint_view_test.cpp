/*
 * Checks what painting and scrolling a reading view send to the device, using a fixed-metrics
 * device that records its drawing calls. A typical case lays out a few short runs, sets view
 * fields such as topLine or the highlight range directly, paints or scrolls, and then compares the
 * recorded calls and the view's counters with positions worked out by hand. The log is emptied
 * after layout, so what a test finds in it comes from its own steps. The parameterised suites
 * share the same fixture and vary only the highlight range, the scroll request or the state of the
 * page before a scroll.
 */
#include "view/paint_view.h"

#include "content/article_run.h"
#include "tests/view/view_fixture.h"

namespace {
using platform::DrawCall;
using platform::DrawKind;

// The display text of letter-code bytes (base 1488, Reverse off).
std::u16string Shown(const std::string& bytes) {
  const char16_t* s = ConvertLetterCode(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                        static_cast<std::int32_t>(bytes.size()), nullptr, {1488, false});
  std::u16string out(s);
  // The string above has already copied the characters, so the converted block can be freed here
  // without leaving the result pointing into it.
  platform::FreeBytes(const_cast<char16_t*>(s));
  return out;
}

class PaintTest : public ViewTest {
 protected:
  // Puts the view's top left corner at (3, 40), which is where the x and y values expected below
  // start: the first line is at y 40, and a second line of the plain font at 50.
  void Lay(std::int32_t width, std::int32_t height, std::initializer_list<RunSource> runs) {
    MakeView(width, height, 10, 3, 40);
    // A failed ASSERT leaves only this helper, not the test that called it, and it compiles only
    // in a function returning void.
    ASSERT_EQ(LayOutText(view, MakeLesson(runs), PreviousText::Release), ViewOk);
    dc.calls.clear();
  }
  // The copies keep the order of drawing, so an index into the result says which call came first,
  // and they stay valid after the log is cleared.
  std::vector<DrawCall> Calls(DrawKind kind) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : dc.calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  // The highlight's calls: the text drawn blue on yellow.
  std::vector<DrawCall> Highlighted() const {
    std::vector<DrawCall> out;
    // Both colours have to match, because some styles draw their ordinary text in blue too.
    for (const DrawCall& c : Calls(DrawKind::Text))
      if (c.textColour == ColourBlue && c.bkColour == ColourYellow) out.push_back(c);
    return out;
  }
};

TEST_F(PaintTest, TopLineOnAGapPaintsTheNextLineOneLineDown) {
  Lay(100, 100, {{0x81, 0, "aa"}, {0x81, 0, "bb"}, {0x01, 0, "cc"}});
  // Units count gaps as well as lines: aa is unit 0, its gap 1, bb 2, the next gap 3 and cc 4.
  // Starting on unit 1 leaves one empty line of 10 above bb, hence y 50, and the gap after bb puts
  // cc at 70.
  view->topLine = 1;
  EXPECT_EQ(PaintView(view, PaintBackground::Keep), ViewOk);
  const auto texts = Calls(DrawKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, Shown("bb"));
  EXPECT_EQ(texts[0].y, 50);
  EXPECT_EQ(texts[1].y, 70);
  // The three are bb, its gap and cc; the gap that pushes bb down is not among them.
  EXPECT_EQ(view->linesPainted, 3);
}

TEST_F(PaintTest, TopLinePastTheUnitsIsSetBackToMaxTopLine) {
  // Four lines of 10 in a height of 20 show two at a time, so the last full page starts at 4 - 2 =
  // 2.
  Lay(100, 20, {{0x01, 0, "aa"}, {0x01, 0, "bb"}, {0x01, 0, "cc"}, {0x01, 0, "dd"}});
  view->topLine = 9;
  EXPECT_EQ(PaintView(view, PaintBackground::Keep), ViewOk);
  EXPECT_EQ(view->topLine, 2);
  EXPECT_EQ(dc.Texts(), (std::vector<std::u16string>{Shown("cc"), Shown("dd")}));
}

// A line taller than what is left stops the paint there; a printing view
// goes on from nextLine, and from the terminating entry paints nothing.
TEST_F(PaintTest, NextLineContinuesWhereAPageStopped) {
  // Two lines take 20 of the 25 pixels, and the 5 left are too few for cc.
  Lay(100, 25, {{0x01, 0, "aa"}, {0x01, 0, "bb"}, {0x01, 0, "cc"}});
  EXPECT_EQ(PaintView(view, PaintBackground::Keep), ViewOk);
  EXPECT_EQ(view->linesPainted, 2);
  ASSERT_EQ(view->nextLine, view->lines + 2);
  dc.calls.clear();
  // Continuing from an entry starts a fresh page: cc is drawn at the view's top, y 40, not below
  // the lines already painted.
  view->startLine = view->nextLine;
  EXPECT_EQ(PaintView(view, PaintBackground::Keep), ViewOk);
  EXPECT_EQ(dc.Texts(), std::vector<std::u16string>{Shown("cc")});
  EXPECT_EQ(Calls(DrawKind::Text)[0].y, 40);
  EXPECT_EQ(view->nextLine, view->lines + 3);
  EXPECT_EQ(view->nextLine->style, 0);
  dc.calls.clear();
  view->startLine = view->nextLine;
  EXPECT_EQ(PaintView(view, PaintBackground::Keep), ViewOk);
  EXPECT_TRUE(dc.calls.empty());
  EXPECT_EQ(view->linesPainted, 0);
}

TEST_F(PaintTest, AGapIsCountedEvenPastTheBottom) {
  // The line aa and its gap need 20 pixels where there are 15. The gap still counts, giving 2
  // units, while nextLine moves on by one entry only, since a line and its gap share an entry.
  Lay(100, 15, {{0x81, 0, "aa"}, {0x01, 0, "bb"}});
  EXPECT_EQ(PaintView(view, PaintBackground::Keep), ViewOk);
  EXPECT_EQ(view->linesPainted, 2);
  EXPECT_EQ(view->nextLine, view->lines + 1);
}

TEST_F(PaintTest, StylesInTheirColoursAndEverythingPutBack) {
  Lay(200, 200, {{0xDC, 0, "aa"}, {0xD2, 0, "bb"}, {0x07, 100, ""}, {0xB1, 0, "cc"}});
  // A colour that none of the styles below uses, so the check after the paint shows that it was
  // really put back.
  dc.SetTextColor(0x112233);
  platform::FontHandle font = dc.CurrentFont();
  platform::PaintHandle brush = dc.CurrentBrush();
  EXPECT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
  const auto texts = Calls(DrawKind::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].textColour, ColourBlue);
  EXPECT_EQ(texts[0].font.height, -12);
  EXPECT_EQ(texts[0].font.weight, 700);
  EXPECT_EQ(texts[1].textColour, ColourNavy);
  EXPECT_EQ(texts[1].font.height, -7);
  EXPECT_EQ(texts[2].textColour, ColourBlack);
  EXPECT_EQ(texts[2].bkMode, platform::OPAQUE);
  EXPECT_EQ(dc.GetTextColor(), 0x112233u);
  EXPECT_EQ(dc.CurrentFont(), font);
  EXPECT_EQ(dc.CurrentBrush(), brush);
  // Cleared first, white.
  ASSERT_EQ(dc.calls[0].kind, DrawKind::Fill);
  EXPECT_EQ(dc.calls[0].rect, (platform::Rect{3, 40, 203, 240}));
  EXPECT_EQ(dc.calls[0].brushColour, 0xFFFFFFu);
  // The rule: a black line one pixel high in the middle of its line,
  // whose height is that of the small font laid out before it.
  const auto rules = Calls(DrawKind::Rectangle);
  ASSERT_EQ(rules.size(), 1u);
  // The first two runs carry the gap bit, so each takes twice its font height: 40 + 24 + 14 = 78.
  // The rule's line is 7 high and 7 / 2 = 3, so the rule fills the row from 81 to 82.
  const int top = 40 + 2 * 12 + 2 * 7;
  EXPECT_EQ(rules[0].rect, (platform::Rect{3, top + 3, 103, top + 4}));
  EXPECT_EQ(rules[0].brushColour, 0u);
  EXPECT_FALSE(rules[0].hollowBrush);
  EXPECT_EQ(rules[0].penColour, 0u);
}

TEST_F(PaintTest, WithoutClearNothingIsFilledAndMissingPartsFail) {
  Lay(100, 100, {{0x01, 0, "aa"}});
  EXPECT_EQ(PaintView(view, PaintBackground::Keep), ViewOk);
  EXPECT_TRUE(Calls(DrawKind::Fill).empty());
  EXPECT_EQ(PaintView(nullptr, PaintBackground::Clear), ViewMissing);
  EXPECT_EQ(PaintHighlight(nullptr), ViewMissing);
  // The view itself still exists after this call but has no text, which painting and highlighting
  // report with the same status as a null view.
  ASSERT_EQ(LayOutText(view, nullptr, PreviousText::Release), ViewNoText);
  EXPECT_EQ(PaintView(view, PaintBackground::Clear), ViewMissing);
  EXPECT_EQ(PaintHighlight(view), ViewMissing);
}

TEST_F(PaintTest, HangingWordsSitInTheirSpace) {
  // Hanging space (1 + 1) * 10 / 2 = 10; left view edge at 3.
  Lay(100, 100, {{0x01, 0x40, "ab cd"}, {0x11, 0x40, "fe dc ba"}});
  EXPECT_EQ(PaintView(view, PaintBackground::Keep), ViewOk);
  const auto t = Calls(DrawKind::Text);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].text, Shown("ab"));
  EXPECT_EQ(t[0].x, 3);
  EXPECT_EQ(t[1].text, Shown("cd"));
  EXPECT_EQ(t[1].x, 13);
  // Reversed: the word ends at the outer edge of the hanging space.
  EXPECT_EQ(t[2].text, Shown("ba"));
  // The body fe dc is 25 wide from x 13, so the outer edge of the hanging space is 13 + 25 + 10 =
  // 48; taking off the 10 of ba gives 38.
  EXPECT_EQ(t[2].x, 13 + 25 + 10 - 10);
  EXPECT_EQ(t[3].text, Shown("fe dc"));
  EXPECT_EQ(t[3].x, 13);
}

// Offsets count from the start of the lesson, so the style and measure bytes are 0 and 1 and the
// text begins at 2. The end is exclusive: 3 to 5 takes bytes 3 and 4, drawn one byte in at x 3 + 5
// = 8.
struct HighlightCase {
  const char* name;
  int start, end;
  std::vector<std::pair<std::string, int>> drawn;  // bytes and x, in order
};
// GoogleTest calls this to show the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const HighlightCase& c, std::ostream* os) { *os << c.name; }
class HighlightTest : public PaintTest, public ::testing::WithParamInterface<HighlightCase> {};

// Lines "aaaa" (offsets 2..5) and "bbbb" (7..10), at x 3, bytes 5 wide.
TEST_P(HighlightTest, RedrawsExactlyTheRangeOverTheSameBoxes) {
  Lay(20, 100, {{0x01, 0, "aaaa bbbb"}});
  view->highlightStart = static_cast<std::uint16_t>(GetParam().start);
  view->highlightEnd = static_cast<std::uint16_t>(GetParam().end);
  // A background unlike the highlight's yellow, so that the check at the end can tell whether it
  // was restored.
  dc.SetBkColor(0xEEEEEE);
  EXPECT_EQ(PaintView(view, PaintBackground::Keep), ViewOk);
  const auto h = Highlighted();
  ASSERT_EQ(h.size(), GetParam().drawn.size());
  for (std::size_t i = 0; i < h.size(); ++i) {
    EXPECT_EQ(h[i].text, Shown(GetParam().drawn[i].first));
    EXPECT_EQ(h[i].x, GetParam().drawn[i].second);
    EXPECT_EQ(h[i].extent, int(GetParam().drawn[i].first.size()) * 5);
  }
  EXPECT_EQ(dc.GetBkColor(), 0xEEEEEEu);
  EXPECT_EQ(dc.GetTextColor(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ranges, HighlightTest,
                         ::testing::Values(HighlightCase{"InsideOneLine", 3, 5, {{"aa", 8}}},
                                           HighlightCase{"AcrossTwoLines", 4, 9, {{"aa", 13}, {"bb", 3}}},
                                           HighlightCase{"LineEndingAtTheStartDrawsNothing", 6, 9, {{"bb", 3}}},
                                           HighlightCase{"WholeText", 2, 11, {{"aaaa", 3}, {"bbbb", 3}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintTest, HighlightOfAReversedHangingWordCoversAllOfIt) {
  Lay(100, 100, {{0x11, 0x40, "fe dc ba"}});
  // The range holds byte 3 alone, the e. The hanging ba, bytes 8 and 9, is nevertheless expected
  // whole and drawn first.
  view->highlightStart = 3;
  view->highlightEnd = 4;
  EXPECT_EQ(PaintView(view, PaintBackground::Keep), ViewOk);
  const auto h = Highlighted();
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0].text, Shown("ba"));
  EXPECT_EQ(h[1].text, Shown("e"));
  EXPECT_EQ(h[1].x, 13 + 5);
}

struct ScrollCase {
  const char* name;
  int from, delta;
  Repaint repaint;
  AtEnd atEnd;
  // In these cases result 0 goes with a repaint, 1 with a top line left where it was, and 3 with a
  // changed top line that was not painted.
  int result, topLine;
  bool painted;
};
void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }
class ScrollViewTest : public PaintTest, public ::testing::WithParamInterface<ScrollCase> {};

// Ten lines of 10 in a view 30 high: unitCount 10, maxTopLine 7.
TEST_P(ScrollViewTest, ClampsAndRepaintsAsAsked) {
  const ScrollCase& c = GetParam();
  Lay(100, 30, {{1, 0, "a"}, {1, 0, "b"}, {1, 0, "c"}, {1, 0, "d"}, {1, 0, "e"}, {1, 0, "f"}, {1, 0, "g"},
                {1, 0, "h"}, {1, 0, "i"}, {1, 0, "j"}});
  ASSERT_EQ(view->maxTopLine, 7);
  // Written directly, without any clamping, so a case can start beyond maxTopLine.
  view->topLine = static_cast<std::uint16_t>(c.from);
  EXPECT_EQ(ScrollView(view, c.delta, c.repaint, c.atEnd), c.result);
  EXPECT_EQ(view->topLine, c.topLine);
  EXPECT_EQ(!dc.calls.empty(), c.painted);
}

// With Stop, a forward scroll is refused only when it starts at or past maxTopLine: from 5 by 4
// reaches 9 although the maximum is 7. A target beyond the ten units, such as 5 + 20, falls back
// to 7.
INSTANTIATE_TEST_SUITE_P(
    Modes, ScrollViewTest,
    ::testing::Values(ScrollCase{"BackPastTopRepaintIfChanged", 0, -3, Repaint::IfChanged, AtEnd::Stop, 1, 0, false},
                      ScrollCase{"BackPastTopRepaintAlways", 0, -3, Repaint::Always, AtEnd::Stop, 0, 0, true},
                      ScrollCase{"ByZeroRepaintIfChanged", 3, 0, Repaint::IfChanged, AtEnd::Stop, 1, 3, false},
                      ScrollCase{"ByZeroRepaintAlways", 3, 0, Repaint::Always, AtEnd::Stop, 0, 3, true},
                      ScrollCase{"ChangedNeverRepaint", 0, 2, Repaint::Never, AtEnd::Stop, 3, 2, false},
                      ScrollCase{"ChangedRepaintIfChanged", 0, 2, Repaint::IfChanged, AtEnd::Stop, 0, 2, true},
                      ScrollCase{"ForwardAtMaxStopsWithoutPaint", 7, 1, Repaint::Always, AtEnd::Stop, 1, 7, false},
                      ScrollCase{"ForwardPastMaxStopsWithoutPaint", 8, 1, Repaint::Always, AtEnd::Stop, 1, 8, false},
                      ScrollCase{"FromBelowMaxMayPassIt", 5, 4, Repaint::Never, AtEnd::Stop, 3, 9, false},
                      ScrollCase{"PastTheUnitsGoesToMax", 5, 20, Repaint::Never, AtEnd::Pass, 3, 7, false},
                      ScrollCase{"NoStopBeyondMaxWithinUnits", 7, 2, Repaint::Never, AtEnd::Pass, 3, 9, false},
                      ScrollCase{"BackwardFromPastMax", 9, -1, Repaint::Never, AtEnd::Stop, 3, 8, false}),
    [](const auto& info) { return std::string(info.param.name); });

// On a device that moves pixels, a scroll by a line over the page a
// cleared paint left moves the two lines both pages show and draws only the
// one that came into view, below a cleared strip; a page drawn over since,
// or one with a highlight, is painted whole.
struct MoveCase {
  const char* name;
  // The first flag fills a small box on the device between the paint and the scroll; the second
  // sets a highlight before the paint.
  bool drawnOver, highlight;
  bool moves;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
class ScrollMoveTest : public PaintTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ScrollMoveTest, MovesWhatStaysAndDrawsWhatCame) {
  const MoveCase& c = GetParam();
  dc.movesPixels = true;
  Lay(100, 30, {{1, 0, "a"}, {1, 0, "b"}, {1, 0, "c"}, {1, 0, "d"}, {1, 0, "e"}, {1, 0, "f"}});
  // An end of 1 lies before the first text byte, so no letter is marked, yet the highlight alone
  // must prevent the move.
  if (c.highlight) view->highlightEnd = 1;
  ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
  if (c.drawnOver) dc.FillRect({0, 0, 5, 5}, platform::GetStockObject(platform::BLACK_BRUSH));
  // Drops the first paint and the extra fill, which would otherwise be counted among the scroll's
  // own calls.
  dc.calls.clear();
  EXPECT_EQ(ScrollView(view, 1, Repaint::IfChanged, AtEnd::Stop), ViewOk);
  // The count describes the page now showing, so it is 3 even when only one line was drawn.
  EXPECT_EQ(view->linesPainted, 3);
  const std::vector<DrawCall> moves = Calls(DrawKind::Scroll);
  if (!c.moves) {
    EXPECT_TRUE(moves.empty());
    EXPECT_GE(Calls(DrawKind::Text).size(), 3u);
    return;
  }
  ASSERT_EQ(moves.size(), 1u);
  // The rectangle is where the lines stood before the move; shifted by -10 they fill 40 to 60,
  // leaving 60 to 70 for d.
  EXPECT_EQ(moves[0].rect, (platform::Rect{3, 50, 103, 70}));  // lines b and c
  EXPECT_EQ(moves[0].y, -10);
  const std::vector<DrawCall> texts = Calls(DrawKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rect.top, 60);  // d, the last line of the page
  const std::vector<DrawCall> fills = Calls(DrawKind::Fill);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect, (platform::Rect{3, 60, 103, 70}));
}

// Each refused case differs from the intact page in one condition, so either condition is shown to
// be enough by itself.
INSTANTIATE_TEST_SUITE_P(Pages, ScrollMoveTest,
                         ::testing::Values(MoveCase{"IntactPage", false, false, true},
                                           MoveCase{"DrawnOverSince", true, false, false},
                                           MoveCase{"WithAHighlight", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintTest, ScrollWithoutView) { EXPECT_EQ(ScrollView(nullptr, 1, Repaint::IfChanged, AtEnd::Stop), ViewMissing); }

}  // namespace
