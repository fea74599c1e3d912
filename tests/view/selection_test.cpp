// Selecting on the stored lessons over the fixed-metrics device: drags from
// one letter to another (within a line, across lines, across a paragraph's
// gap, from right to left and back) in every letter base, Reverse on and
// off. The letters painted in the selection colours must be exactly those
// between the two ends in reading order, which is read here from the lines
// themselves: each line's bytes, ascending, or descending in a run stored
// for display.
#include <algorithm>
#include <set>
#include <tuple>

#include "book/book_resources.h"
#include "content/article_run.h"
#include "content/content_blob.h"
#include "platform/base/resource_table.h"
#include "tests/view/view_fixture.h"
#include "view/letter_geometry.h"
#include "view/paint_view.h"
#include "view/text_selection.h"

namespace {

// The bytes of the lines in view in reading order.
std::vector<std::uint16_t> ReadingSequence(const std::vector<ShownLine>& lines) {
  std::vector<std::uint16_t> sequence;
  for (const ShownLine& line : lines) {
    std::vector<std::uint16_t> bytes;
    for (const LetterBox& letter : line.letters) bytes.push_back(letter.offset);
    std::sort(bytes.begin(), bytes.end());
    if (line.line->style & RunReversed) std::reverse(bytes.begin(), bytes.end());
    sequence.insert(sequence.end(), bytes.begin(), bytes.end());
  }
  return sequence;
}

// A point of the page: the line in view (from the top; negative from the
// bottom) and where across its letters (0 the leftmost, 1 the rightmost).
struct Spot {
  int line;
  double across;
};

struct DragCase {
  const char* name;
  int lesson;
  Spot press;
  std::vector<Spot> moves;  // the pointer's way; the last is where it is let go
};

class SelectionDrags : public ViewTest, public ::testing::WithParamInterface<std::tuple<DragCase, int, bool>> {
 protected:
  ScopedHook<std::span<const platform::ResourceBlock>> resources_{platform::SetResourceTable, BookResources()};

  // The text line the spot names and the centre of its letter there.
  static platform::Rect BoxAt(const std::vector<ShownLine>& lines, Spot spot) {
    std::vector<const ShownLine*> text;
    for (const ShownLine& line : lines)
      if (!line.letters.empty()) text.push_back(&line);
    const ShownLine& line = *text[spot.line >= 0 ? spot.line : text.size() + spot.line];
    const auto i = static_cast<std::size_t>(spot.across * double(line.letters.size() - 1) + 0.5);
    return line.letters[i].box;
  }
};

TEST_P(SelectionDrags, PaintExactlyTheLettersBetweenInReadingOrder) {
  const auto& [c, base, reverse] = GetParam();
  MakeView(400, 500, 12, 7, 5);
  view->font.letterBase = base;
  view->reverse = reverse;
  std::int32_t status = 0;
  ASSERT_EQ(LayOutText(view, LoadContent(c.lesson, &status), PreviousText::Release), ViewOk);
  view->topLine = 3;
  ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
  const std::vector<ShownLine> lines = LinesInView(view);
  const auto centre = [](const platform::Rect& r) { return std::pair((r.left + r.right) / 2, (r.top + r.bottom) / 2); };

  const auto [px, py] = centre(BoxAt(lines, c.press));
  const auto anchor = LetterAtPoint(lines, px, py);
  ASSERT_TRUE(anchor.has_value());
  std::uint16_t active = anchor->offset;
  for (const Spot& move : c.moves) {
    const auto [x, y] = centre(BoxAt(lines, move));
    active = LetterAtPoint(lines, x, y)->offset;
    ASSERT_GE(ChangeSelection(view, {anchor->offset, active, true}), 0);
  }

  // What the whole page paints now, in the selection colours.
  dc.calls.clear();
  ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
  std::set<std::uint16_t> painted;
  for (const ShownLine& line : lines)
    for (const LetterBox& letter : line.letters)
      for (const platform::DrawCall& call : dc.calls) {
        if (call.kind != platform::DrawKind::Text || call.bkColour != view->colours.selectionBack ||
            call.textColour != view->colours.selectionText || call.rect.top != line.top)
          continue;
        if (letter.box.left >= call.x && letter.box.right <= call.x + call.extent) painted.insert(letter.offset);
      }

  const std::vector<std::uint16_t> sequence = ReadingSequence(lines);
  auto a = std::find(sequence.begin(), sequence.end(), anchor->offset);
  auto b = std::find(sequence.begin(), sequence.end(), active);
  ASSERT_NE(a, sequence.end());
  ASSERT_NE(b, sequence.end());
  if (b < a) std::swap(a, b);
  const std::set<std::uint16_t> expected(a, b + 1);
  EXPECT_EQ(painted, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SelectionDrags,
    ::testing::Combine(
        ::testing::Values(DragCase{"WithinALine", 2, {4, 0.2}, {{4, 0.5}, {4, 0.7}}},
                          DragCase{"RightToLeftWithinALine", 2, {4, 0.8}, {{4, 0.3}}},
                          DragCase{"AcrossLines", 3, {2, 0.5}, {{3, 0.5}, {5, 0.3}}},
                          DragCase{"AcrossParagraphGaps", 4, {1, 0.9}, {{8, 0.5}, {-2, 0.1}}},
                          DragCase{"DownThenBackAbove", 5, {6, 0.5}, {{9, 0.5}, {2, 0.2}}},
                          DragCase{"TheWholePageBottomToTop", 1, {-1, 1.0}, {{0, 0.0}}}),
        ::testing::Values(1488, 224, 97), ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "Base" + std::to_string(std::get<1>(info.param)) +
             (std::get<2>(info.param) ? "Reversed" : "");
    });

// Only the lines whose selected letters change are painted again, and a
// line painted again is its band cleared, then its letters.
TEST_F(SelectionDrags, ExtendingByALetterPaintsOnlyThatLine) {
  MakeView(400, 500, 12);
  std::int32_t status = 0;
  ASSERT_EQ(LayOutText(view, LoadContent(3, &status), PreviousText::Release), ViewOk);
  ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
  const std::vector<ShownLine> lines = LinesInView(view);
  const ShownLine* line = nullptr;
  for (const ShownLine& l : lines)
    if (l.letters.size() > 10 && !line && &l != &lines.front()) line = &l;
  ASSERT_NE(line, nullptr);
  const std::uint16_t first = line->letters[2].offset;
  ASSERT_EQ(ChangeSelection(view, {first, line->letters[5].offset, true}), 1);
  dc.calls.clear();
  ASSERT_EQ(ChangeSelection(view, {first, line->letters[6].offset, true}), 1);
  ASSERT_FALSE(dc.calls.empty());
  for (const platform::DrawCall& call : dc.calls) EXPECT_EQ(call.rect.top, line->top);
  EXPECT_EQ(dc.calls.front().kind, platform::DrawKind::Fill);
  dc.calls.clear();
  EXPECT_EQ(ChangeSelection(view, {first, line->letters[6].offset, true}), 0);
  EXPECT_TRUE(dc.calls.empty());
  // Cleared: the line again, nothing else.
  EXPECT_EQ(ChangeSelection(view, {}), 1);
}

// A selection survives scrolling and a new layout of the same text (a new
// size), and a new lesson drops it.
TEST_F(SelectionDrags, SurvivesScrollAndResizeAndGoesWithTheLesson) {
  MakeView(400, 300, 12);
  std::int32_t status = 0;
  ASSERT_EQ(LayOutText(view, LoadContent(2, &status), PreviousText::Release), ViewOk);
  const ViewSelection kept{view->lines[3].offset, view->lines[4].offset, true};
  view->selection = kept;
  ScrollView(view, 2, Repaint::Always, AtEnd::Stop);
  ASSERT_EQ(ResizeReadingView(view, 350, 300), ViewOk);
  EXPECT_TRUE(view->selection.shown);
  EXPECT_EQ(view->selection.anchor, kept.anchor);
  EXPECT_EQ(view->selection.active, kept.active);
  ASSERT_EQ(LayOutText(view, LoadContent(3, &status), PreviousText::Release), ViewOk);
  EXPECT_FALSE(view->selection.shown);
}

// Words and paragraphs, on a lesson of two runs: "ab cd" stored in reading
// order at 2..6, "fe dc" stored for display at 10..14.
struct WordCase {
  const char* name;
  bool paragraph;
  std::uint16_t at;
  std::uint16_t anchor, active;
};

class WordsAndParagraphs : public ConversionBufferTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WordsAndParagraphs, SpanTheirRunInReadingOrder) {
  const WordCase& c = GetParam();
  std::uint8_t* text = MakeLesson({{0x01, 0, "ab cd"}, {0x11, 0, "fe dc"}});
  const ViewSelection s = c.paragraph ? RunSelection(text, c.at) : WordSelection(text, c.at);
  EXPECT_TRUE(s.shown);
  EXPECT_EQ(s.anchor, c.anchor);
  EXPECT_EQ(s.active, c.active);
  platform::FreeBytes(text);
}

INSTANTIATE_TEST_SUITE_P(Table, WordsAndParagraphs,
                         ::testing::Values(WordCase{"WordStoredInReadingOrder", false, 5, 5, 6},
                                           WordCase{"WordStoredForDisplayStartsAtItsRight", false, 10, 11, 10},
                                           WordCase{"ASpaceIsItsOwnWord", false, 4, 4, 4},
                                           WordCase{"Paragraph", true, 3, 2, 6},
                                           WordCase{"ParagraphStoredForDisplay", true, 13, 14, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
