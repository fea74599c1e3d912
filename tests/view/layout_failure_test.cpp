/*
 * Makes LayOutText fail for want of a view, a text, a usable text or memory, and checks what the
 * failure leaves in the view. Where a good layout comes first, its leftovers can be told from
 * fresh values. The old text fares differently by case: unusable new text leaves it in place,
 * while running out of memory during line making comes after its release. A new text that fails is
 * not taken by the view, so the test that allocated it frees it.
 */
#include "tests/view/view_fixture.h"

namespace {

class LayoutFailureTest : public ViewTest {
 protected:
  // A laid-out view with a highlight, as a search leaves it.
  void LaidOut() {
    // At 5 pixels a byte, 20 pixels hold four bytes: "aaaa bbbb" makes two lines and "cc" the
    // third.
    MakeView(20, 100);
    old = MakeLesson({{0x81, 0, "aaaa bbbb"}, {0x01, 0, "cc"}});
    ASSERT_EQ(LayOutText(view, old, PreviousText::Release), ViewOk);
    view->highlightStart = 2;
    view->highlightEnd = 4;
    view->topLine = 2;
    ASSERT_EQ(view->lineCount, 3);
  }
  // Call LaidOut first: the zeros prove a reset only after its nonzero values, and topLine must
  // still be its 2 because a failed layout does not scroll the view.
  void ExpectCleared() {
    EXPECT_EQ(view->highlightStart, 0);
    EXPECT_EQ(view->highlightEnd, 0);
    EXPECT_EQ(view->unitCount, 0);
    EXPECT_EQ(view->maxTopLine, 0);
    EXPECT_EQ(view->topLine, 2);
  }
  std::uint8_t* old = nullptr;
};

TEST_F(LayoutFailureTest, NoViewTouchesNothing) {
  std::uint8_t* text = MakeLesson({{0x01, 0, "a"}});
  EXPECT_EQ(LayOutText(nullptr, text, PreviousText::Release), ViewMissing);
  platform::FreeBytes(text);
}

TEST_F(LayoutFailureTest, NoTextKeepsTheLinesAndReleasesOnlyWhenAsked) {
  LaidOut();
  EXPECT_EQ(LayOutText(view, nullptr, PreviousText::Keep), ViewNoText);
  ExpectCleared();
  EXPECT_EQ(view->text, old);
  EXPECT_EQ(view->lineCount, 3);
  EXPECT_EQ(view->lines[2].count, 2);
  // Release acts even without a new text to replace the old one, but the line table stays as it
  // was.
  EXPECT_EQ(LayOutText(view, nullptr, PreviousText::Release), ViewNoText);
  EXPECT_EQ(view->text, nullptr);
  EXPECT_EQ(view->lineCount, 3);
}

struct BadTextCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};
void PrintTo(const BadTextCase& c, std::ostream* os) { *os << c.name; }
class BadTextTest : public LayoutFailureTest, public ::testing::WithParamInterface<BadTextCase> {};

TEST_P(BadTextTest, OldTextStaysEvenWithRelease) {
  LaidOut();
  auto* bad = static_cast<std::uint8_t*>(platform::AllocBytes(GetParam().bytes.size()));
  std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), bad);
  EXPECT_EQ(LayOutText(view, bad, PreviousText::Release), ViewBadText);
  ExpectCleared();
  EXPECT_EQ(view->text, old);
  EXPECT_EQ(view->lineCount, 3);
  platform::FreeBytes(bad);
}

// A run is style, measure, text and a zero, and a zero style ends the lesson. The second case has
// an empty text run first; the good run "a" after it does not save the lesson.
INSTANTIATE_TEST_SUITE_P(Lessons, BadTextTest,
                         ::testing::Values(BadTextCase{"FirstStyleZero", {0, 0, 0, 0}},
                                           BadTextCase{"FirstTextRunEmpty", {0x01, 0, 0, 0x01, 0, 'a', 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutFailureTest, NoFirstTableTakesNothing) {
  view = CreateReadingView(&dc, nullptr, Choice(u"Face", 10), 0);
  std::uint8_t* text = MakeLesson({{0x01, 0, "a"}});
  {
    // Capacity 0 leaves the first table to the layout: 128 lines and one ending entry. That
    // allocation comes before any font is made.
    ScopedHook noTable(platform::SetAllocFailureHook, [](std::size_t n) { return n == 129 * sizeof(LineEntry); });
    EXPECT_EQ(LayOutText(view, text, PreviousText::Release), ViewNoMemory);
  }
  EXPECT_EQ(view->text, nullptr);
  EXPECT_EQ(view->lines, nullptr);
  EXPECT_TRUE(dc.fontsCreated.empty());
  platform::FreeBytes(text);
}

struct MemoryCase {
  const char* name;
  int capacity;                   // of the view's first table
  std::vector<RunSource> runs;
  std::size_t failingSize;        // the allocation that fails
  int linesKept;
};
void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }
class OutOfMemoryTest : public LayoutFailureTest, public ::testing::WithParamInterface<MemoryCase> {};

// The lines made so far stay, ended by a zero entry; the view does not take
// the new text and has released its old one; the font is selected back.
TEST_P(OutOfMemoryTest, LinesSoFarSurvive) {
  const MemoryCase& c = GetParam();
  const platform::Rect r{0, 0, 20, 100};
  view = CreateReadingView(&dc, &r, Choice(u"Face", 10), c.capacity);
  std::uint8_t* first = MakeLesson({{0x01, 0, "a"}});
  ASSERT_EQ(LayOutText(view, first, PreviousText::Release), ViewOk);
  std::uint8_t* text = nullptr;
  switch (c.runs.size()) {
    case 1: text = MakeLesson({c.runs[0]}); break;
    case 2: text = MakeLesson({c.runs[0], c.runs[1]}); break;
  }
  platform::FontHandle font = dc.CurrentFont();
  {
    ScopedHook failing(platform::SetAllocFailureHook, [&](std::size_t n) { return n == c.failingSize; });
    EXPECT_EQ(LayOutText(view, text, PreviousText::Release), ViewNoMemory);
  }
  EXPECT_EQ(view->text, nullptr);
  EXPECT_EQ(dc.CurrentFont(), font);
  ASSERT_NE(view->lines, nullptr);
  // Counting up to the zero style proves that the table was ended, which lineCount alone would not
  // show.
  int kept = 0;
  while (view->lines[kept].style != 0) ++kept;
  EXPECT_EQ(kept, c.linesKept);
  EXPECT_EQ(view->lineCount, c.linesKept);
  platform::FreeBytes(text);
}

// Growing from 2 lines by 128 asks for 130 entries and an ending one, hence 131. In the other case
// the 13 bytes are the copy of the reversed run, needed after the first run has made its two
// lines.
INSTANTIATE_TEST_SUITE_P(
    Allocations, OutOfMemoryTest,
    ::testing::Values(
        MemoryCase{"GrowingTheTable", 2, {{0x01, 0, "aaaa bbbb cccc dddd"}}, 131 * sizeof(LineEntry), 2},
        MemoryCase{"ReversedCopy", 100, {{0x01, 0, "aaaa bbbb"}, {0x11, 0, "xxxxxxxxxxxxx"}}, 13, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
