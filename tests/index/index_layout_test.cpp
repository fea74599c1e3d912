/*
 * Lays record lists out in a view and checks the lines, fonts and colours that come of it, then
 * drives the outline: sections opening and closing, lessons being revealed, and that state being
 * carried over a new layout. HitTestIndex both answers and acts: a hit on a lesson returns its
 * number, a hit on a heading returns the negated number and toggles the section. The outline lives
 * in the style bits of the view's lines, so laying out again resets it unless it is collected
 * before and applied after.
 */
#include <algorithm>

#include "content/content_blob.h"
#include "tests/index/index_fixture.h"
#include "view/view_status.h"

namespace {

constexpr std::uint8_t Shown = IndexVisible | 0x01;   // a visible line in the plain font
constexpr std::uint8_t Hidden = 0x01;

TEST_F(IndexTest, StoredTableOfContentsFitsAWideView) {
  // A heading at the first level over the five lessons at the second.
  MakeView(600, 400);
  ASSERT_EQ(LayoutIndex(view, LoadContent(ContentIndexNumber, nullptr)), ViewOk);
  ASSERT_EQ(view->lineCount, 6);
  EXPECT_EQ(view->visibleCount, 6);
  EXPECT_EQ(view->maxTopLine, 0);
  EXPECT_TRUE(view->lines[0].id & IdHeading);
  // Lines are aligned at the right, and each level of indent takes 13 pixels off that edge: 587 at
  // level one, 574 at level two.
  EXPECT_EQ(view->lines[0].x + view->lines[0].width, 600 - 13);
  for (int i = 1; i < 6; ++i) {
    const IndexLine& line = view->lines[i];
    EXPECT_EQ(line.id, 0x4000 + i);
    EXPECT_EQ(line.x + line.width, 600 - 26) << i;
    EXPECT_EQ(line.height, 10);
  }
  // The table keeps one entry past its last line, with style 0, as an end mark.
  EXPECT_EQ(view->lines[6].style, 0);
}

// One record laid out at a width: its lines top to bottom and where each ends.
struct WrapCase {
  const char* name;
  std::int32_t width;
  std::uint8_t indent;
  std::string title;
  std::vector<std::string> lines;
  std::int32_t rightEdge;   // x + width of every line
};

class IndexWrapTest : public IndexTest, public ::testing::WithParamInterface<WrapCase> {};

// The last part of the title goes on the top line. The leading record is taken out of the
// comparison, so index 0 is skipped below as well.
TEST_P(IndexWrapTest, LinesTakeTheTitleFromItsEnd) {
  const WrapCase& c = GetParam();
  // A first record that is laid out normally, so the case's title may be anything.
  LayOut(c.width, 400, {{0x4001, Shown, 0, "a"}, {0x4002, Shown, c.indent, c.title}});
  std::vector<std::string> texts = Texts();
  texts.erase(texts.begin());
  EXPECT_EQ(texts, c.lines);
  for (std::size_t i = 1; i < view->lineCount; ++i) {
    EXPECT_EQ(view->lines[i].x + view->lines[i].width, c.rightEdge) << i;
    EXPECT_EQ(view->lines[i].width, 5 * view->lines[i].length) << i;
  }
}

// Width 53 less 13 for the indent leaves 40 pixels. The last eight bytes of abc def ghi are a
// space and def ghi; the cut falls at the space, which is dropped, and abc is left for the next
// line. Ten levels would take 130 of 100 pixels, so that indent is ignored. With 3 pixels left a
// byte of 5 would start at -2; starting at 0 it ends at 5.
INSTANTIATE_TEST_SUITE_P(
    Titles, IndexWrapTest,
    ::testing::Values(
        // 40 pixels beside the indent: eight bytes; the cut goes back to a space.
        WrapCase{"BrokenAtASpace", 53, 1, "abc def ghi", {"def ghi", "abc"}, 40},
        WrapCase{"SpacelessCutWhereItStopsFitting", 53, 1, "abcdefghij", {"cdefghij", "ab"}, 40},
        WrapCase{"TrailingSpacesStartNoLine", 53, 1, "ab   ", {"ab"}, 40},
        WrapCase{"LeadingSpacesStayOnTheLastLine", 53, 1, "  ab", {"  ab"}, 40},
        WrapCase{"SpacesOnlyMakeNoLine", 53, 1, "    ", {}, 0},
        WrapCase{"IndentReachingTheWidthIsDropped", 100, 10, "abc", {"abc"}, 100},
        // Each byte is wider than the room left: it would start left of the view, so starts at 0.
        WrapCase{"NotOneByteFitsTakesOneByte", 16, 1, "abc", {"c", "b", "a"}, 5}),
    [](const auto& info) { return info.param.name; });

TEST_F(IndexTest, AListTheViewCannotShowIsRejected) {
  MakeView(200, 100);
  EXPECT_EQ(LayoutIndex(view, nullptr), ViewNoText);
  // An end record alone has nothing to lay out, and in the next case a first record without a
  // title spoils the list even though the second has one.
  EXPECT_EQ(LayoutIndex(view, MakeRecordList({})), ViewBadText);
  EXPECT_EQ(LayoutIndex(view, MakeRecordList({{0x4001, Shown, 1, ""}, {0x4002, Shown, 1, "ab"}})), ViewBadText);
  EXPECT_EQ(view->content, nullptr);
  EXPECT_EQ(LayoutIndex(nullptr, nullptr), ViewMissing);
}

struct FontCase {
  const char* name;
  std::uint8_t style;
  std::int32_t size;
  std::int32_t height;
  std::int32_t weight;
  platform::ColorRef colour;
};

class IndexFontTest : public IndexTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(IndexFontTest, StyleSelectsSizeWeightAndColour) {
  const FontCase& c = GetParam();
  MakeView(300, 200, 0, 0, c.size);
  ASSERT_EQ(LayoutIndex(view, MakeRecordList({{0x4001, c.style, 1, "ab"}})), ViewOk);
  EXPECT_EQ(view->lines[0].height, c.height);
  PaintIndex(view);
  const auto text = std::find_if(dc.calls.begin(), dc.calls.end(),
                                 [](const platform::DrawCall& d) { return d.kind == platform::DrawKind::Text; });
  ASSERT_NE(text, dc.calls.end());
  EXPECT_EQ(text->font.height, c.height);
  EXPECT_EQ(text->font.weight, c.weight);
  EXPECT_EQ(text->textColour, c.colour);
  EXPECT_EQ(dc.GetTextColor(), 0u) << "the colour found is put back";
}

// Bit 0x08 gives weight 700, 0x04 adds 2 to the size and 0x02 takes 2 away, so size 8 becomes 10
// or 6. With both size bits, as in 0x86, 0x04 decides. Size 0 does not enter that sum but gives
// heights of 20 and 14. Blue is 0xFF0000 because a ColorRef holds blue in the highest of its three
// colour bytes, and it takes bold and large together.
INSTANTIATE_TEST_SUITE_P(
    Styles, IndexFontTest,
    ::testing::Values(FontCase{"BoldLargeIsBlue", 0x8C, 8, 10, 700, 0xFF0000},
                      FontCase{"BoldIsBlack", 0x88, 8, 8, 700, 0},
                      FontCase{"LargeWinsOverSmall", 0x86, 8, 10, 400, 0},
                      FontCase{"Small", 0x82, 8, 6, 400, 0},
                      FontCase{"LargeOfTheDefaultSize", 0x84, 0, 20, 400, 0},
                      FontCase{"SmallOfTheDefaultSize", 0x82, 0, 14, 400, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(IndexTest, RecordsOfOneKeyShareAFontAndDestroyReleasesThemAll) {
  const int liveBefore = dc.liveFonts;
  LayOut(300, 200, {{0x4001, 0x81, 1, "ab"}, {0x4002, 0x01, 1, "cd"}, {0x4003, 0x88, 1, "ef"}, {0x4004, 0x81, 1, "gh"}});
  // Styles 0x81 and 0x01 differ in the visible bit alone, which has no part in the font; 0x88
  // needs the second one.
  EXPECT_EQ(dc.fontsCreated.size(), 2u);
  DestroyIndexView(view);
  view = nullptr;
  EXPECT_EQ(dc.liveFonts, liveBefore);
}

TEST_F(IndexTest, RunningOutOfMemoryKeepsTheLinesMadeSoFar) {
  MakeView(53, 400);
  std::uint8_t* list = MakeRecordList({{0x4001, Shown, 1, "ab"}, {0x4002, Shown, 1, "cd"}, {0x4003, Shown, 1, "ef"}});
  const std::uint8_t warm[] = "abcdefgh";
  // Without this the first conversion would allocate as well and use up one of the three allowed
  // calls.
  ConvertLetterCode(warm, 8, &SharedConversionBuffer, {1488, false});  // the shared buffer has its storage already
  int allowed = 3;  // the variant, then the reversed copies of two titles
  {
    // Calls find 3, 2 and 1 and succeed; the fourth finds 0 and fails, which happens in the third
    // record.
    ScopedHook failing(platform::SetAllocFailureHook, [&allowed](std::size_t) { return allowed-- <= 0; });
    EXPECT_EQ(LayoutIndex(view, list), ViewNoMemory);
  }
  EXPECT_EQ(view->lineCount, 2);
  EXPECT_EQ(view->lines[2].style, 0);
  // The view keeps the list despite the error, because the two finished lines still refer to its
  // text.
  EXPECT_EQ(view->content, list);
}

TEST_F(IndexTest, TheTableGrowsPastItsFirstCapacity) {
  MakeView(200, 100);
  std::uint8_t* list = nullptr;
  {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 300; ++i) bytes.insert(bytes.end(), {0x01, 0x40, Shown, 1, 'a', 'b', 0});
    bytes.insert(bytes.end(), 5, 0);
    list = static_cast<std::uint8_t*>(platform::AllocBytes(bytes.size()));
    std::memcpy(list, bytes.data(), bytes.size());
  }
  ASSERT_EQ(LayoutIndex(view, list), ViewOk);
  EXPECT_EQ(view->lineCount, 300);
  EXPECT_GE(view->lineCapacity, 300);
  EXPECT_EQ(view->maxTopLine, 300 - 10);
}

// --- Outline state ------------------------------------------------------------

TEST_F(IndexTest, ShowingALessonUnderAClosedHeadingRevealsItAndTheRecordAfter) {
  LayOut(300, 200, {{0x8001, Shown, 1, "head"}, {0x4002, Hidden, 2, "two"}, {0x4003, Hidden, 2, "three"},
                    {0x4004, Hidden, 2, "four"}});
  ShowLessonInIndex(view, 2);
  EXPECT_EQ(ShownFlags(), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(view->visibleCount, 3);
  EXPECT_FALSE(view->lines[0].style & IndexExpanded) << "the heading keeps its plus glyph";
}

TEST_F(IndexTest, ShowingALessonUnderAHiddenHeadingRevealsTheHeadingClosed) {
  LayOut(300, 20, {{0x8001, Shown | IndexExpanded, 1, "top"}, {0x8002, Hidden | IndexExpanded, 2, "sub"},
                   {0x4003, Hidden, 3, "three"}, {0x4004, Shown, 1, "four"}});
  ShowLessonInIndex(view, 3);
  EXPECT_EQ(ShownFlags(), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(view->lines[1].style & IndexExpanded);
  EXPECT_TRUE(view->lines[0].style & IndexExpanded) << "a visible ancestor is left as it is";
  EXPECT_EQ(view->maxTopLine, 2);
}

TEST_F(IndexTest, ShowingALessonIgnoresHeadingsOfTheSameNumberAndShownLessons) {
  LayOut(300, 200, {{0x8002, Shown, 1, "head"}, {0x4002, Shown, 2, "two"}, {0x4003, Hidden, 2, "x"}});
  // Heading 0x8002 carries the number 2 too but is no lesson. Lesson 2 is already visible, so
  // nothing is revealed, not even the record after it.
  ShowLessonInIndex(view, 2);
  EXPECT_EQ(ShownFlags(), (std::vector<bool>{true, true, false}));
}

TEST_F(IndexTest, ClosingAHeadingHidesItsChildrenAndOpeningShowsThem) {
  LayOut(300, 200, {{0x8009, Shown | IndexExpanded, 1, "head"}, {0x4001, Shown, 2, "one"},
                    {0x4002, Shown, 2, "two"}, {0x4003, Shown, 1, "three"}});
  // Height 5 falls in the first row, whose id 0x8009 is heading number 9. Closing hides the deeper
  // records up to the next one at the heading's own level, so three stays.
  EXPECT_EQ(HitTestIndex(view, 299, 5), -9);
  EXPECT_EQ(ShownFlags(), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(view->visibleCount, 2);
  EXPECT_EQ(HitTestIndex(view, 299, 5), -9);
  EXPECT_EQ(ShownFlags(), (std::vector<bool>{true, true, true, true}));
  EXPECT_TRUE(view->lines[0].style & IndexExpanded);
}

TEST_F(IndexTest, AHeadingOnTwoLinesLeavesItsSecondLineHiddenOnReopening) {
  // 40 pixels beside the indent: the title takes two lines.
  LayOut(53, 200, {{0x8001, Shown | IndexExpanded, 1, "abc def ghi"}, {0x4002, Shown, 2, "a"}});
  ASSERT_EQ(view->lineCount, 3);
  // The lines are def ghi, abc and the lesson. Closing hides the last two; opening brings back
  // just the lesson.
  EXPECT_EQ(HitTestIndex(view, 52, 5), -1);
  EXPECT_EQ(ShownFlags(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(HitTestIndex(view, 52, 5), -1);
  EXPECT_EQ(ShownFlags(), (std::vector<bool>{true, false, true}));
}

TEST_F(IndexTest, CollectedStateComesBackAfterARelayout) {
  LayOut(300, 200, {{0x8877, Shown | IndexExpanded, 1, "jiyu"}, {0x4004, Shown, 2, "four"},
                    {0x8001, Shown, 1, "head"}, {0x4002, Hidden, 2, "two"}, {0x4003, Hidden, 2, "three"}});
  ShowLessonInIndex(view, 2);
  HitTestIndex(view, 299, 5);  // the user closes the first section
  ASSERT_EQ(ShownFlags(), (std::vector<bool>{true, false, true, true, true}));

  // Must be taken before the resize, which lays the stored records out anew and drops the changes
  // made here. The set belongs to the caller and is freed after it is applied.
  VisibleSet set = CollectVisibleSet(view);
  ASSERT_NE(set, nullptr);
  ResizeIndexView(view, 53, 200);
  EXPECT_EQ(ApplyVisibleSet(view, set), 0);
  platform::FreeBytes(set);
  // The first section is stored open, so it opens again; the revealed lesson stays.
  std::vector<std::string> shown;
  for (const IndexLine& line : Lines()) {
    if (line.style & IndexVisible) shown.push_back(TextOf(line));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"jiyu", "four", "head", "two", "three"}));
  EXPECT_EQ(view->visibleCount, 5);
  EXPECT_EQ(ApplyVisibleSet(view, nullptr), -1);
}

// Records whose bytes match an end mark once the outline changes them: a
// line of style 0x80 reads 0 once hidden, and a plain line may carry id 0.
TEST_F(IndexTest, ALineOfStyle0x80HiddenByItsSectionIsStillALine) {
  LayOut(300, 200, {{0x8001, Shown | IndexExpanded, 1, "head"}, {0x4002, IndexVisible, 2, "two"},
                    {0x4003, Shown, 1, "three"}});
  HitTestIndex(view, 299, 5);  // closes the section
  ASSERT_EQ(ShownFlags(), (std::vector<bool>{true, false, true}));
  dc.calls.clear();
  PaintIndex(view);
  EXPECT_EQ(dc.Texts().size(), 2u) << "the line after the hidden one is painted";
  EXPECT_EQ(HitTestIndex(view, 299, 15), 3) << "and hit";
  HitTestIndex(view, 299, 5);  // opens it again
  EXPECT_EQ(ShownFlags(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(view->visibleCount, 3);
}

TEST_F(IndexTest, AShownPlainLineOfIdZeroKeepsWhatFollowsItAcrossARelayout) {
  LayOut(300, 200, {{0x8001, Shown | IndexExpanded, 1, "head"}, {0x4002, Shown, 2, "two"}, {0x0000, Shown, 1, "zero"},
                    {0x8003, Shown, 1, "shut"}, {0x4004, Hidden, 2, "four"}});
  // Height 35 falls in the fourth row, heading 0x8003. Had the line with id 0 ended the set, this
  // open section after it would be lost in the new layout.
  HitTestIndex(view, 299, 35);  // the user opens the last section
  ASSERT_EQ(ShownFlags(), (std::vector<bool>(5, true)));
  VisibleSet set = CollectVisibleSet(view);
  ASSERT_NE(set, nullptr);
  ResizeIndexView(view, 290, 200);
  ApplyVisibleSet(view, set);
  platform::FreeBytes(set);
  EXPECT_EQ(ShownFlags(), (std::vector<bool>(5, true)));
  EXPECT_EQ(view->lines[3].style & IndexExpanded, IndexExpanded);
}

TEST_F(IndexTest, NothingShownCollectsNoSet) {
  LayOut(300, 200, {{0x4001, Hidden, 1, "a"}});
  EXPECT_EQ(CollectVisibleSet(view), nullptr);
  EXPECT_EQ(CollectVisibleSet(nullptr), nullptr);
}

}  // namespace
