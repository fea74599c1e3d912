/*
 * Lays out small lessons in views of known size and compares the lines, units and scroll limits
 * with numbers worked out by hand. In the layout tests MakeView sets the size and font, MakeLesson
 * builds the bytes, and LayOutText fills the line table that the test then reads. Offsets count
 * from the lesson's first byte, where a run is a style byte, a measure byte, its text and a zero.
 * The last two tests leave the table aside and check MeasureFit against the device's own
 * measuring.
 */
#include "view/line_layout.h"

#include <algorithm>

#include "content/article_run.h"
#include "tests/view/view_fixture.h"

namespace {

// offset, count, x, width of a laid-out line.
struct Placed {
  // x includes the view's own x. With a hanging word, offset is the lowest stored byte of the
  // line, while count and width cover just the text beside that word.
  int offset, count, x, width;
  friend bool operator==(const Placed&, const Placed&) = default;
  friend void PrintTo(const Placed& p, std::ostream* os) {
    *os << "{" << p.offset << "," << p.count << "," << p.x << "," << p.width << "}";
  }
};

// Stops at the ending entry's zero style and not at lineCount, so WrapTest can check the count
// separately.
std::vector<Placed> PlacedLines(const ReadingView* view) {
  std::vector<Placed> out;
  for (const LineEntry* l = view->lines; l->style != 0; ++l) out.push_back({l->offset, l->count, l->x, l->width});
  return out;
}

struct WrapCase {
  const char* name;
  // For text, the low six bits of measure are the indent in pixels. The top two ask for a hanging
  // word and set its space in halves of the widest letter, 10 pixels: 0x40 gives 10, 0x80 gives
  // 15.
  std::uint8_t style, measure;
  std::string text;
  int width;
  int viewX;
  std::vector<Placed> lines;  // text starts at offset 2
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapTest : public ViewTest, public ::testing::WithParamInterface<WrapCase> {};

// A plain 10-point font: every byte 5 pixels wide.
TEST_P(WrapTest, BreaksIndentsAndAligns) {
  const WrapCase& c = GetParam();
  MakeView(c.width, 100, 10, c.viewX);
  ASSERT_EQ(LayOutText(view, MakeLesson({{c.style, c.measure, c.text}}), PreviousText::Release), ViewOk);
  EXPECT_EQ(PlacedLines(view), c.lines);
  EXPECT_EQ(view->lineCount, c.lines.size());
}

// A break backs up from the last byte that fits: 30 pixels hold "aaaa b", so the line ends before
// the space at offset 6 and the next starts at 7. Right alignment subtracts indent and line width,
// 42 - 12 - 20 = 10; centring halves what the indent leaves, (100 - 4 - 10) / 2 + 4 = 47. A byte
// wider than the view still gets a line, or the layout could not advance. In "fe dc ba" the stored
// "ba" hangs and "dc" at offset 5 stands beside it.
INSTANTIATE_TEST_SUITE_P(
    Wrapping, WrapTest,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", 0x01, 0, "ab cd", 100, 0, {{2, 5, 0, 25}}},
        WrapCase{"BreakAtSpaceDropsIt", 0x01, 0, "aaaa bbbb", 30, 0, {{2, 4, 0, 20}, {7, 4, 0, 20}}},
        WrapCase{"BreakAfterHyphenKeepsIt", 0x01, 0, "aa-bbbb", 25, 0, {{2, 3, 0, 15}, {5, 4, 0, 20}}},
        WrapCase{"LongWordCutAtLastByteThatFits", 0x01, 0, "abcdefghi", 20, 0,
                 {{2, 4, 0, 20}, {6, 4, 0, 20}, {10, 1, 0, 5}}},
        WrapCase{"HyphenAtFirstPositionIsNoBreak", 0x01, 0, "-abcdef", 20, 0, {{2, 4, 0, 20}, {6, 3, 0, 15}}},
        WrapCase{"SpaceAtFirstPositionIsNoBreak", 0x01, 0, "ab cdefgh", 10, 0,
                 {{2, 2, 0, 10}, {5, 2, 0, 10}, {7, 2, 0, 10}, {9, 2, 0, 10}}},
        WrapCase{"SpacesAtLineStartSkipped", 0x01, 0, "   aaaa   bbbb", 20, 0, {{5, 4, 0, 20}, {12, 4, 0, 20}}},
        WrapCase{"NotOneByteFitsTakesOne", 0x01, 0, "abc", 3, 0, {{2, 1, 0, 5}, {3, 1, 0, 5}, {4, 1, 0, 5}}},
        WrapCase{"RightIndent12", 0x21, 12, "aaaa bbbb", 42, 0, {{2, 4, 10, 20}, {7, 4, 10, 20}}},
        WrapCase{"RightInAViewAtX", 0x21, 0, "ab", 100, 7, {{2, 2, 97, 10}}},
        WrapCase{"LeftIndent", 0x01, 7, "ab", 100, 3, {{2, 2, 10, 10}}},
        WrapCase{"CentreWithIndent", 0x41, 4, "ab", 100, 0, {{2, 2, 47, 10}}},
        WrapCase{"CentreOddHalfDropped", 0x41, 0, "a", 10, 0, {{2, 1, 2, 5}}},
        WrapCase{"LeftAlignmentField60", 0x61, 3, "ab", 100, 0, {{2, 2, 3, 10}}},
        WrapCase{"IndentOfViewWidthBecomesZero", 0x21, 50, "ab", 50, 0, {{2, 2, 40, 10}}},
        WrapCase{"HangingWordBesideRest", 0x01, 0x40, "ab cd ef", 30, 0, {{2, 2, 10, 10}, {8, 2, 10, 10}}},
        WrapCase{"HangingWordAlone", 0x01, 0x80, "abcd", 100, 0, {{2, 0, 15, 0}}},
        WrapCase{"HangingReversedMapsToStoredBytes", 0x11, 0x40, "fe dc ba", 30, 0,
                 {{5, 2, 10, 10}, {2, 2, 10, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewTest, HangingLineRecordsItsSpaceOnlyOnTheFirstLine) {
  MakeView(30, 100);
  // The hanging space takes 20 of the 30 pixels, so "cd" fills the first line and "ef" goes below
  // it at the same x.
  ASSERT_EQ(LayOutText(view, MakeLesson({{0x01, 0xC0, "ab cd ef"}}), PreviousText::Release), ViewOk);
  // (3 + 1) * widest 10 / 2
  EXPECT_EQ(view->lines[0].hang, 20);
  EXPECT_EQ(view->lines[1].hang, 0);
  EXPECT_EQ(view->lines[1].x, 20);
}

TEST_F(ViewTest, RunStartingWithSpaceContinuesTheIndentBefore) {
  MakeView(200, 100);
  ASSERT_EQ(LayOutText(view,
                       MakeLesson({{0x01, 0x45, "ab cd"}, {0x01, 0x48, " ef"}, {0x01, 0x48, "gh"}}), PreviousText::Release),
            ViewOk);
  ASSERT_EQ(view->lineCount, 3);
  EXPECT_EQ(view->lines[0].x, 15);  // indent 5 + hanging space 10
  EXPECT_EQ(view->lines[1].x, 18);  // 15 moved on by 8 - 5, no hanging word
  // The second and third runs both reach x 18, by different sums; hang is what tells a continued
  // indent from a run's own.
  EXPECT_EQ(view->lines[1].hang, 0);
  EXPECT_EQ(view->lines[2].x, 18);  // starts without a space: its own indent 8 and hang 10
  EXPECT_EQ(view->lines[2].hang, 10);
}

// For a rule, measure is a length: 100 is taken as pixels, 185 as half the view's width and 210 as
// all of it. A result wider than the view is cut to it.
struct RuleCase {
  const char* name;
  std::uint8_t style, measure;
  int width;
  int lines, x, length;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }
class RuleTest : public ViewTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTest, LengthAndPlaceOfARule) {
  const RuleCase& c = GetParam();
  MakeView(c.width, 100, 10, 4);
  ASSERT_EQ(LayOutText(view, MakeLesson({{0x0C, 0, "a"}, {c.style, c.measure, ""}}), PreviousText::Release), ViewOk);
  ASSERT_EQ(view->lineCount, 1 + c.lines);
  // A rule of length zero makes no line, so lines[1] would be the ending entry.
  if (c.lines == 0) return;
  const LineEntry& rule = view->lines[1];
  EXPECT_EQ(rule.width, c.length);
  EXPECT_EQ(rule.x, c.x);
  EXPECT_EQ(rule.count, 0);
  // The "a" run takes bytes 0 to 3 and the rule's style and measure 4 and 5; offset points to
  // where its text would start.
  EXPECT_EQ(rule.offset, 6);
  EXPECT_EQ(rule.height, 12);  // the large font in use before it
}

// The view stands at x 4: right gives 4 + 150 - 100 = 54, and centre 4 + (151 - 100) / 2 = 29 with
// the odd half dropped.
INSTANTIATE_TEST_SUITE_P(Measures, RuleTest,
                         ::testing::Values(RuleCase{"Zero", 0x07, 0, 150, 0, 0, 0},
                                           RuleCase{"Pixels100", 0x07, 100, 150, 1, 4, 100},
                                           RuleCase{"Pixels100Narrow", 0x07, 100, 80, 1, 4, 80},
                                           RuleCase{"HalfWidth185", 0x07, 185, 150, 1, 4, 75},
                                           RuleCase{"FullWidth210", 0x07, 210, 150, 1, 4, 150},
                                           RuleCase{"CutToWidth255", 0x07, 255, 150, 1, 4, 150},
                                           RuleCase{"Right", 0x27, 100, 150, 1, 54, 100},
                                           RuleCase{"Centre", 0x47, 100, 151, 1, 29, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewTest, FirstRunMayBeARuleWithoutText) {
  MakeView(100, 100);
  // An empty first run is refused for text but accepted for a rule. The units are one for the
  // rule, one for its gap and one for "ab".
  ASSERT_EQ(LayOutText(view, MakeLesson({{0x87, 50, ""}, {0x01, 0, "ab"}}), PreviousText::Release), ViewOk);
  EXPECT_EQ(view->lineCount, 2);
  EXPECT_EQ(view->unitCount, 3);  // the rule keeps its gap
  EXPECT_EQ(view->lines[0].height, 10);
}

TEST_F(ViewTest, GapKeptOnlyOnTheLineThatFinishesARunAndDroppedAtTheEnd) {
  MakeView(20, 100);
  // The first run wraps, so its gap bit is cleared on "aaaa" and kept on "bbbb". The units are 1 +
  // 2 + 1 = 4, as the last line loses its gap.
  ASSERT_EQ(LayOutText(view, MakeLesson({{0x81, 0, "aaaa bbbb"}, {0x81, 0, "cc"}}), PreviousText::Release), ViewOk);
  ASSERT_EQ(view->lineCount, 3);
  EXPECT_EQ(view->lines[0].style, 0x01);
  EXPECT_EQ(view->lines[1].style, 0x81);
  EXPECT_EQ(view->lines[2].style, 0x01);
  EXPECT_EQ(view->unitCount, 4);
}

TEST_F(ViewTest, TrailingSpacesThatDoNotFitStillEndTheRunWithItsGap) {
  MakeView(20, 100);
  // "aaaa" fills the width exactly and the spaces left over make no line of their own. The gap
  // must therefore go to the "aaaa" line, giving 2 + 1 units.
  ASSERT_EQ(LayOutText(view, MakeLesson({{0x81, 0, "aaaa    "}, {0x01, 0, "b"}}), PreviousText::Release), ViewOk);
  ASSERT_EQ(view->lineCount, 2);
  EXPECT_EQ(view->lines[0].style, 0x81);
  EXPECT_EQ(view->unitCount, 3);
}

// For every line of a reversed run, the stored bytes from offset on are
// exactly those the line shows, the first line holds the run's last bytes,
// and between consecutive lines lie only the spaces the breaks dropped.
TEST_F(ViewTest, EveryLineOfAReversedRunMapsBackToItsStoredBytes) {
  // Words of one to seven letters, with a hyphen before every fifth space, bring breaks of both
  // kinds. The final space is removed so that the run's last byte belongs to a line.
  std::string stored;
  for (int i = 0; stored.size() < 400; ++i) stored += std::string(1 + i % 7, char('a' + i % 27)) + (i % 5 ? " " : "- ");
  stored.pop_back();
  // From less than one byte wide, which forces one byte a line, to wide enough for the whole run
  // on one line.
  for (int width : {1, 7, 23, 60, 137, 400, 5000}) {
    SCOPED_TRACE(width);
    MakeView(width, 100);
    std::uint8_t* lesson = MakeLesson({{0x91, 0, stored}});
    ASSERT_EQ(LayOutText(view, lesson, PreviousText::Release), ViewOk);
    const int runEnd = 2 + int(stored.size());
    // Lines of a reversed run go down through the stored bytes, so the walk starts at the run's
    // end and expects each line to end at or below the start of the one before.
    int expectedEnd = runEnd;
    for (const LineEntry* l = view->lines; l->style; ++l) {
      ASSERT_GT(l->count, 0);
      const int end = l->offset + l->count;
      ASSERT_LE(end, expectedEnd);
      for (int i = end; i < expectedEnd; ++i) EXPECT_EQ(lesson[i], ' ') << i;
      EXPECT_NE(lesson[l->offset], ' ');
      // The measured width is that of exactly these bytes.
      EXPECT_EQ(l->width, l->count * 5);
      expectedEnd = l->offset;
    }
    // Reaching offset 2, the run's first byte, shows that no byte was lost at the far end.
    EXPECT_EQ(expectedEnd, 2);
    // The next pass makes another view, so this one is destroyed here and its pointer cleared.
    DestroyReadingView(view, ViewRecord::Release);
    view = nullptr;
  }
}

struct MaxTopCase {
  const char* name;
  bool gaps;
  int height;
  int units, maxTopLine;
};
void PrintTo(const MaxTopCase& c, std::ostream* os) { *os << c.name; }
class MaxTopLineTest : public ViewTest, public ::testing::WithParamInterface<MaxTopCase> {};

// Ten one-line runs in a font 20 high.
TEST_P(MaxTopLineTest, LastLineAtTheBottom) {
  const MaxTopCase& c = GetParam();
  MakeView(1000, c.height, 20);
  const std::uint8_t style = c.gaps ? 0x81 : 0x01;
  ASSERT_EQ(LayOutText(view,
                       MakeLesson({{style, 0, "a"}, {style, 0, "b"}, {style, 0, "c"}, {style, 0, "d"},
                                   {style, 0, "e"}, {style, 0, "f"}, {style, 0, "g"}, {style, 0, "h"},
                                   {style, 0, "i"}, {style, 0, "j"}}),
                       PreviousText::Release),
            ViewOk);
  EXPECT_EQ(view->unitCount, c.units);
  EXPECT_EQ(view->maxTopLine, c.maxTopLine);
}

// A line takes one unit and a gap another: ten lines with nine gaps make 19. At height 60 the last
// line uses 20 and the line above it 40 with its gap, so three units show and 19 - 3 = 16. At 50
// just the gap fits above the last line, giving 17. When not even one line fits, the limit equals
// the unit count.
INSTANTIATE_TEST_SUITE_P(Examples, MaxTopLineTest,
                         ::testing::Values(MaxTopCase{"NoGaps60", false, 60, 10, 7},
                                           MaxTopCase{"Gaps60", true, 60, 19, 16},
                                           MaxTopCase{"Gaps50TopIsAGap", true, 50, 19, 17},
                                           MaxTopCase{"TallerThanEverything", false, 1000, 10, 0},
                                           MaxTopCase{"LowerThanOneLine", false, 5, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewTest, ComputeMaxTopLineWithoutLines) {
  EXPECT_EQ(ComputeMaxTopLine(nullptr), -1);
  MakeView(100, 100);
  // The -1 is an answer to the caller; the view's own maxTopLine stays 0.
  EXPECT_EQ(ComputeMaxTopLine(view), -1);
  EXPECT_EQ(view->maxTopLine, 0);
}

struct ScrollToCase {
  const char* name;
  int offset;
  int result;
  int topLine;
};
void PrintTo(const ScrollToCase& c, std::ostream* os) { *os << c.name; }
class ScrollToOffsetTest : public ViewTest, public ::testing::WithParamInterface<ScrollToCase> {};

// Lines: "aa"(2..3, gap) "bb"(7..8, gap) "cc"(12..13, gap) "dd"(17..18); view
// 20 high with lines of 10: maxTopLine 5.
TEST_P(ScrollToOffsetTest, TopLineOfTheLineHoldingTheOffset) {
  MakeView(100, 20);
  ASSERT_EQ(LayOutText(view, MakeLesson({{0x81, 0, "aa"}, {0x81, 0, "bb"}, {0x81, 0, "cc"}, {0x81, 0, "dd"}}),
                       PreviousText::Release),
            ViewOk);
  ASSERT_EQ(view->maxTopLine, 5);
  // Starting from 1, which no successful case ends on, shows that an offset not found leaves the
  // view where it was.
  view->topLine = 1;
  EXPECT_EQ(ScrollToOffset(view, static_cast<std::uint16_t>(GetParam().offset)), GetParam().result);
  EXPECT_EQ(view->topLine, GetParam().topLine);
}

// The end of a line counts as part of it: 9 is the zero after "bb" and is found, while 5 is the
// next run's style byte and is not. "dd" starts at unit 6, after three lines with gaps, and is
// held to 5.
INSTANTIATE_TEST_SUITE_P(Offsets, ScrollToOffsetTest,
                         ::testing::Values(ScrollToCase{"FirstByte", 2, 1, 0},
                                           ScrollToCase{"JustPastALine", 9, 1, 2},
                                           ScrollToCase{"ThirdLine", 12, 1, 4},
                                           ScrollToCase{"LastLineClampedToMax", 18, 1, 5},
                                           ScrollToCase{"BeforeAnyLine", 0, 0, 1},
                                           ScrollToCase{"BetweenRuns", 5, 0, 1},
                                           ScrollToCase{"PastEverything", 400, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// MeasureFit stops early but answers as if it had measured all it was
// offered: compared with converting everything and asking the device once;
// the extents it can hand out are those of each fitting prefix.
TEST_F(ViewTest, MeasureFitAgreesWithMeasuringEverything) {
  // Letters 1 to 7 pixels wide make the extent depend on which bytes were measured, not just on
  // how many.
  dc.advanceRule = [](const platform::FontRequest&, char16_t u) { return 1 + u % 7; };
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 3000; ++i) bytes.push_back(std::uint8_t(i % 5 == 0 ? ' ' : 40 + (i * 37) % 84));
  constexpr DisplayConversion StoredOrder{1488, false};
  for (int count : {0, 1, 17, 300, 3000})
    for (int width : {-3, 0, 1, 9, 250, 1000, 4000, 20000}) {
      SCOPED_TRACE(testing::Message() << count << " bytes in " << width);
      const char16_t* s = ConvertLetterCode(bytes.data(), count, &SharedConversionBuffer, StoredOrder);
      int fit = 0;
      dc.GetTextExtentExPoint(s, count, width, &fit, nullptr);
      const int extent = dc.GetTextExtentPoint32(s, fit).cx;
      // Both values go in and come back: the width offered becomes the extent used, the byte count
      // becomes the number that fit.
      std::int32_t w = width, n = count;
      MeasureFit(&dc, 1488, bytes.data(), &w, &n);
      EXPECT_EQ(n, fit);
      EXPECT_EQ(w, extent);

      // One element more than count, so that the mark just past the fit exists even when
      // everything fits.
      std::vector<std::int32_t> extents(std::size_t(count) + 1, -1);
      std::int32_t we = width, ne = count;
      MeasureFitExtents(&dc, 1488, bytes.data(), &we, &ne, extents.data());
      EXPECT_EQ(ne, fit);
      EXPECT_EQ(we, extent);
      // Converted again because the measuring in between may have reused the shared buffer.
      s = ConvertLetterCode(bytes.data(), count, &SharedConversionBuffer, StoredOrder);
      for (int i = 0; i < ne; ++i) ASSERT_EQ(extents[std::size_t(i)], dc.GetTextExtentPoint32(s, i + 1).cx) << i;
      EXPECT_EQ(extents[std::size_t(ne)], -1) << "nothing written past the fit";
    }
}

// "Measure all of it" is asked with the widest widths there are, in a font of
// one-pixel letters, where the pieces measured grow fastest.
TEST_F(ViewTest, MeasureFitTakesAnyWidthInTheSmallestFont) {
  platform::FontRequest tiny{};
  tiny.height = 2;
  const platform::FontHandle font = dc.CreateFontIndirect(tiny);
  const platform::FontHandle previous = dc.SelectObject(font);
  const std::vector<std::uint8_t> bytes(40, 'a');
  // The second width is the largest a 32-bit signed value can hold, so a sum or product built on
  // it could overflow. Forty one-pixel letters must still measure 40.
  for (std::int32_t width : {0x3FFFFFFF, 0x7FFFFFFF}) {
    std::int32_t w = width, n = std::int32_t(bytes.size());
    MeasureFit(&dc, 1488, bytes.data(), &w, &n);
    EXPECT_EQ(n, 40);
    EXPECT_EQ(w, 40);
  }
  // The old font is selected back first, since a font should not be deleted while a device context
  // has it selected.
  dc.SelectObject(previous);
  dc.DeleteObject(font);
}

}  // namespace
