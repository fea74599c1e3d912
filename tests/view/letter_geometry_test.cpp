// Letter boxes and the letter at a point on the fixed-metrics device. On
// every stored lesson, in every letter base and with Reverse on and off,
// each box must hold, on the device, the unit the painter drew for that
// byte of the lesson; a point inside a box names that byte again.
#include "view/letter_geometry.h"

#include <tuple>

#include "book/book_resources.h"
#include "content/article_run.h"
#include "content/content_blob.h"
#include "platform/base/resource_table.h"
#include "tests/view/view_fixture.h"
#include "view/paint_view.h"

namespace {

// Units of different widths, so a box in the wrong place cannot pass;
// a bracket as wide as its mirror image, as in a real face.
std::int32_t UnitAdvance(const platform::FontRequest& font, char16_t unit) {
  const bool bracket = unit == u'(' || unit == u')' || unit == u'[' || unit == u']' || unit == u'{' || unit == u'}';
  const std::int32_t bold = font.weight >= 700 ? 1 : 0;
  return (bracket ? 4 : 3 + unit % 5) + bold;
}

// The unit a painted text call shows over the column x of its rows, and
// its left and right edges; none when the call does not cover x.
struct DrawnUnit {
  char16_t unit;
  std::int32_t left, right;
};
std::optional<DrawnUnit> UnitAt(const platform::DrawCall& call, std::int32_t x) {
  std::int32_t left = call.x;
  for (const char16_t unit : call.text) {
    const std::int32_t right = left + UnitAdvance(call.font, unit);
    if (x >= left && x < right) return DrawnUnit{unit, left, right};
    left = right;
  }
  return std::nullopt;
}

class LetterGeometryBook : public ViewTest, public ::testing::WithParamInterface<std::tuple<int, int, bool>> {
 protected:
  ScopedHook<std::span<const platform::ResourceBlock>> resources_{platform::SetResourceTable, BookResources()};
};

TEST_P(LetterGeometryBook, EachBoxHoldsTheUnitPaintedForItsByte) {
  const auto [lesson, base, reverse] = GetParam();
  dc.advanceRule = UnitAdvance;
  MakeView(420, 600, 12, 7, 5);
  view->font.letterBase = base;
  view->reverse = reverse;
  std::int32_t status = 0;
  ASSERT_EQ(LayOutText(view, LoadContent(lesson, &status), PreviousText::Release), ViewOk);
  const DisplayConversion conversion = ViewConversion(*view);
  for (std::uint16_t top : {std::uint16_t(0), std::uint16_t(view->maxTopLine / 2), view->maxTopLine}) {
    SCOPED_TRACE("top line " + std::to_string(top));
    view->topLine = top;
    dc.calls.clear();
    ASSERT_EQ(PaintView(view, PaintBackground::Keep), ViewOk);
    std::size_t drawnUnits = 0;
    for (const platform::DrawCall& call : dc.calls)
      if (call.kind == platform::DrawKind::Text) drawnUnits += call.text.size();
    const std::vector<ShownLine> lines = LinesInView(view);
    ASSERT_FALSE(lines.empty());
    std::size_t boxes = 0;
    for (const ShownLine& line : lines) {
      std::int32_t previousRight = INT_MIN;
      for (const LetterBox& letter : line.letters) {
        ++boxes;
        SCOPED_TRACE("offset " + std::to_string(letter.offset));
        EXPECT_EQ(letter.box.top, line.top);
        EXPECT_EQ(letter.box.bottom, line.top + line.line->height);
        EXPECT_GE(letter.box.left, previousRight);  // left to right, never overlapping
        previousRight = letter.box.right;
        // The painted call over the box's first column and rows.
        std::optional<DrawnUnit> drawn;
        for (const platform::DrawCall& call : dc.calls) {
          if (call.kind != platform::DrawKind::Text || call.rect.top != line.top) continue;
          if ((drawn = UnitAt(call, letter.box.left))) break;
        }
        ASSERT_TRUE(drawn.has_value());
        const char16_t* expected = ConvertLetterCode(view->text + letter.offset, 1, &SharedConversionBuffer, conversion);
        EXPECT_EQ(drawn->unit, expected[0]);
        EXPECT_EQ(drawn->left, letter.box.left);
        EXPECT_EQ(drawn->right, letter.box.right);
        const auto hit = LetterAtPoint(view, (letter.box.left + letter.box.right) / 2, letter.box.top + 1);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->offset, letter.offset);
        EXPECT_TRUE(hit->inside);
        EXPECT_EQ(LetterBoxAt(view, letter.offset), letter.box);
      }
    }
    // Every unit painted has its box.
    EXPECT_EQ(boxes, drawnUnits);
  }
}

INSTANTIATE_TEST_SUITE_P(Lessons, LetterGeometryBook,
                         ::testing::Combine(::testing::Range(1, 6), ::testing::Values(1488, 224, 97),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return "Lesson" + std::to_string(std::get<0>(info.param)) + "Base" +
                                  std::to_string(std::get<1>(info.param)) +
                                  (std::get<2>(info.param) ? "Reversed" : "");
                         });

// Points off the letters: 10-high lines, 5-pixel units, in a view at x 0.
struct PointCase {
  const char* name;
  std::vector<RunSource> runs;
  bool reverse;
  std::int32_t x, y;
  std::uint16_t offset;  // the letter answered
  bool inside;
};

class LetterAtPointCases : public ViewTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(LetterAtPointCases, AnswersTheNearestLetterOnTheLine) {
  const PointCase& c = GetParam();
  MakeView(100, 100);
  view->reverse = c.reverse;
  ASSERT_EQ(LayOutText(view, MakeLesson(c.runs), PreviousText::Release), ViewOk);
  const auto hit = LetterAtPoint(view, c.x, c.y);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->offset, c.offset);
  EXPECT_EQ(hit->inside, c.inside);
}

// The first run's text starts at offset 2 ("abc" at 2..4); a second run
// after it at 2 + length + 1 + 2.
INSTANTIATE_TEST_SUITE_P(
    Points, LetterAtPointCases,
    ::testing::Values(
        PointCase{"OnTheSecondLetter", {{0x01, 0, "abc"}}, false, 7, 3, 3, true},
        PointCase{"ReverseMirrorsTheLetters", {{0x01, 0, "abc"}}, true, 2, 3, 4, true},
        PointCase{"RightOfTheLineTheLastDrawn", {{0x01, 0, "abc"}}, false, 90, 3, 4, false},
        PointCase{"LeftOfARightAlignedLineItsFirst", {{0x21, 0, "abc"}}, false, 3, 3, 2, false},
        PointCase{"InTheGapTheLineAbove", {{0x81, 0, "abc"}, {0x01, 0, "de"}}, false, 1, 14, 2, false},
        PointCase{"BelowTheLastLineItsLetters", {{0x01, 0, "abc"}, {0x01, 0, "de"}}, false, 6, 90, 9, false},
        PointCase{"OnARuleTheRule", {{0x01, 0, "abc"}, {0x07, 50, ""}, {0x01, 0, "de"}}, false, 20, 13, 8, false},
        PointCase{"AHangingWordStandsLeftOfItsLine", {{0x01, 0x40, "ab cd"}}, false, 2, 3, 2, true},
        PointCase{"AReversedRunsHangingWordStandsRight", {{0x11, 0x40, "cd ab"}}, false, 27, 3, 6, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LetterAtPointCases, NoLinesNoLetter) {
  MakeView(100, 100);
  EXPECT_FALSE(LetterAtPoint(view, 5, 5).has_value());
  EXPECT_TRUE(LinesInView(view).empty());
}

}  // namespace
