/*
 * Checks how the outline of titles is painted, scrolled and hit-tested, on a drawing device that
 * records its calls instead of showing them. Most cases lay out a short record list with LayOut,
 * which leaves a ready view, then call one function and read the view's counters or the recorded
 * calls in dc. The expected pixels follow from fixed metrics: 5 per character, 10 per line and 13
 * per indent level, measured inwards from the right edge. Hit testing also changes the view, since
 * a hit on a heading opens or closes its section.
 */
#include "tests/index/index_fixture.h"
#include "platform/draw/colour_contrast.h"
#include "view/view_status.h"

namespace {

// The visible bit decides whether a record gets a line: one styled 0x01 alone is laid out hidden.
constexpr std::uint8_t Shown = IndexVisible | 0x01;

// Reads the shared table at each call, so a slot that a test has cleared comes back as null.
const platform::BitmapImage* Glyph(int which) {
  return OutlineBitmaps[which];
}

TEST_F(IndexTest, LessonGlyphIsTheFoldedPage) {
  const char* rows[] = {".XXXXX...", ".X...XX..", ".X.X.XXX.", ".X.....X.", ".X.XXX.X.",
                        ".X.....X.", ".X.XXX.X.", ".X.....X.", ".XXXXXXX."};
  const platform::BitmapImage* page = Glyph(GlyphPage);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->width, 9);
  ASSERT_EQ(page->height, 9);
  EXPECT_TRUE(page->monochrome);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) EXPECT_EQ(page->At(x, y), rows[y][x] == 'X' ? 0u : 0xFFFFFFu) << x << "," << y;
  }
  // The heading glyphs differ only in the plus's upright.
  EXPECT_EQ(Glyph(GlyphClosed)->At(4, 2), 0u);
  // An open heading keeps only the bar, a minus; the closed one has the upright too, a plus.
  EXPECT_EQ(Glyph(GlyphOpen)->At(4, 2), 0xFFFFFFu);
  EXPECT_EQ(Glyph(GlyphOpen)->At(2, 4), 0u);
}

TEST_F(IndexTest, PaintDrawsEachShownLineWithItsGlyphInTheIndent) {
  // The second record lacks IndexVisible, so four records give three painted lines, and the lines
  // below close up with no gap.
  LayOut(300, 200, {{0x8001, Shown | IndexExpanded, 1, "head"}, {0x4002, 0x01, 2, "hid"}, {0x4003, Shown, 2, "abc"},
                    {0x8004, Shown, 1, "shut"}});
  ASSERT_EQ(PaintIndex(view), 0);
  EXPECT_EQ(view->linesPainted, 3);
  std::vector<const platform::BitmapImage*> glyphs;
  std::vector<std::int32_t> glyphLeft, textX, textY;
  for (const platform::DrawCall& c : dc.calls) {
    if (c.kind == platform::DrawKind::Bitmap) {
      glyphs.push_back(c.bitmap);
      glyphLeft.push_back(c.rect.left);
      EXPECT_EQ(c.rect.Width(), 9);
      EXPECT_EQ(c.rect.top % 10, 0) << "a line of 10 centres the glyph at its top";
    } else if (c.kind == platform::DrawKind::Text) {
      textX.push_back(c.rect.left);
      textY.push_back(c.rect.top);
    }
  }
  EXPECT_EQ(glyphs, (std::vector<const platform::BitmapImage*>{Glyph(GlyphOpen), Glyph(GlyphPage), Glyph(GlyphClosed)}));
  // A glyph starts 4 pixels right of where its title ends: at indent 1 the title ends at 300 - 13
  // = 287 and the glyph covers 291 to 300.
  EXPECT_EQ(glyphLeft, (std::vector<std::int32_t>{300 - 13 + 4, 300 - 26 + 4, 300 - 13 + 4}));
  // Titles are right-aligned to their indent: "head" is 20 wide, so 287 - 20 = 267; "abc" at
  // indent 2 is 15 wide, so 274 - 15 = 259.
  EXPECT_EQ(textX, (std::vector<std::int32_t>{267, 259, 267}));
  EXPECT_EQ(textY, (std::vector<std::int32_t>{0, 10, 20}));
  // The background has to be filled first, or it would cover the lines.
  EXPECT_EQ(dc.calls.front().kind, platform::DrawKind::Fill);
}

TEST_F(IndexTest, AdjacentRecordsOfOneIdShareAGlyph) {
  LayOut(300, 200, {{0x4001, Shown, 1, "ab"}, {0x4001, Shown, 1, "cd"}, {0x4002, Shown, 1, "ef"}});
  PaintIndex(view);
  EXPECT_EQ(Bitmaps(), 2);
}

TEST_F(IndexTest, OnlyWholeLinesArePaintedAndAMissingGlyphLeavesTheText) {
  // A height of 25 holds two whole lines; the third would run from 20 to 30 and is left out.
  LayOut(300, 25, {{0x4001, Shown, 1, "ab"}, {0x4002, Shown, 1, "cd"}, {0x4003, Shown, 1, "ef"}});
  resources::DeleteBitmapImage(OutlineBitmaps[GlyphPage]);
  // The null slot is what tells the painter that the glyph is missing; the titles must still be
  // drawn.
  OutlineBitmaps[GlyphPage] = nullptr;
  PaintIndex(view);
  EXPECT_EQ(view->linesPainted, 2);
  EXPECT_EQ(dc.Texts().size(), 2u);
  EXPECT_EQ(Bitmaps(), 0);
}

TEST_F(IndexTest, ScrollingStopsAtBothEndsAndAStillScrollPaintsNothing) {
  LayOut(300, 35, {{0x4001, Shown, 1, "a"}, {0x4002, Shown, 1, "b"}, {0x4003, Shown, 1, "c"},
                   {0x4004, Shown, 1, "d"}, {0x4005, Shown, 1, "e"}});
  // Five lines less the three whole ones that fit in 35 pixels.
  ASSERT_EQ(view->maxTopLine, 2);
  // ScrollIndex answers 1 when the top line could not move and 0 when it did, even if the move was
  // cut short at an end.
  EXPECT_EQ(ScrollIndex(view, -1), 1);
  EXPECT_TRUE(dc.calls.empty());
  EXPECT_EQ(ScrollIndex(view, 100), 0);
  EXPECT_EQ(view->topLine, 2);
  EXPECT_EQ(ScrollIndex(view, 1), 1);
  EXPECT_EQ(ScrollIndex(view, -100), 0);
  EXPECT_EQ(view->topLine, 0);
  EXPECT_EQ(ScrollIndex(nullptr, 1), ViewMissing);
}

TEST_F(IndexTest, ATopLineBeyondTheShownLinesBecomesTheLastTopLine) {
  LayOut(300, 35, {{0x4001, Shown, 1, "a"}, {0x4002, Shown, 1, "b"}, {0x4003, Shown, 1, "c"},
                   {0x4004, Shown, 1, "d"}, {0x4005, Shown, 1, "e"}});
  view->topLine = 4;  // within the shown lines: left, with room below
  PaintIndex(view);
  EXPECT_EQ(view->topLine, 4);
  EXPECT_EQ(view->linesPainted, 1);
  view->topLine = 6;
  PaintIndex(view);
  EXPECT_EQ(view->topLine, 2);
}

// --- Hit testing ----------------------------------------------------------------
// A heading (text 267..287, glyph to 300) over a lesson link (text 259..274,
// glyph to 287), lines of 10 from y = 0, in a view 300 x 100.
struct HitCase {
  const char* name;
  std::int32_t x, y;
  // A lesson link answers its number, a heading its number negated (0x8007 gives -7), a miss
  // beside a line or outside the view 0, and a point below the last line NoLine.
  std::int32_t result;
};

class IndexHitTest : public IndexTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(IndexHitTest, ClickMeansWhatLiesUnderIt) {
  LayOut(300, 100, {{0x8007, Shown | IndexExpanded, 1, "head"}, {0x4002, Shown, 2, "abc"}});
  EXPECT_EQ(HitTestIndex(view, GetParam().x, GetParam().y), GetParam().result);
}

// The cases sit on both sides of each edge. Right and bottom edges are inclusive: x = 287 still
// hits the link's glyph, and y = 10 still belongs to the first line, the second starting at 11.
INSTANTIATE_TEST_SUITE_P(
    Points, IndexHitTest,
    ::testing::Values(HitCase{"LinkTextLeftEdge", 259, 15, 2}, HitCase{"LeftOfTheLinkText", 258, 15, 0},
                      HitCase{"LinkGlyphRightEdge", 287, 15, 2}, HitCase{"RightOfTheLinkGlyph", 288, 15, 0},
                      HitCase{"HeadingText", 270, 5, -7}, HitCase{"RightOfTheHeadingGlyph", 300, 5, -7},
                      HitCase{"LeftOfTheHeadingText", 266, 5, 0}, HitCase{"FirstLineBottomEdge", 270, 10, -7},
                      HitCase{"SecondLineTopRow", 260, 11, 2}, HitCase{"BelowTheLastLine", 270, 25, NoLine},
                      HitCase{"RightOfTheView", 301, 5, 0}, HitCase{"AboveTheView", 270, -1, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(IndexTest, APlainLineTogglesLikeAHeading) {
  LayOut(300, 100, {{0x0003, Shown | IndexExpanded, 1, "plain"}, {0x4002, Shown, 2, "abc"}});
  EXPECT_EQ(HitTestIndex(view, 280, 5), -3);
  // The hit closed the section, so the deeper link beneath it is hidden and one line remains.
  EXPECT_EQ(view->visibleCount, 1);
}

TEST_F(IndexTest, WithoutListOrViewNothingIsHitOrPainted) {
  MakeView(300, 100);
  EXPECT_EQ(HitTestIndex(view, 5, 5), 0);
  // A view that has no list yet answers the same as no view at all.
  EXPECT_EQ(PaintIndex(view), ViewMissing);
  EXPECT_EQ(HitTestIndex(nullptr, 5, 5), 0);
}

}  // namespace

namespace {

// In each page colour scheme the chooser is filled in its background and
// every title, headings included, is drawn in a colour that reads on it,
// its box filled in that background too (white boxes on a dark chooser
// would show as bars); so is each glyph, black taking the ink and white the
// background.
TEST_F(IndexTest, TitlesReadOnTheChoosersBackgroundInEveryScheme) {
  for (PageScheme scheme : {PageScheme::Day, PageScheme::Sepia, PageScheme::Night}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    DestroyIndexView(view);
    dc.calls.clear();
    MakeView(300, 200);
    const PageColours& colours = SchemeColours(scheme);
    view->colours = colours;
    ASSERT_EQ(LayoutIndex(view, MakeRecordList({{0x8001, Shown | IndexLarge | IndexBold | IndexExpanded, 1, "head"},
                                                {0x4003, Shown, 2, "abc"}})),
              0);
    // Layout may have used the device, so its calls are dropped to make the fill the first one
    // recorded.
    dc.calls.clear();
    ASSERT_EQ(PaintIndex(view), 0);
    ASSERT_EQ(dc.calls.front().kind, platform::DrawKind::Fill);
    EXPECT_EQ(dc.calls.front().brushColour, colours.chooserBack);
    int titles = 0, glyphs = 0;
    for (const platform::DrawCall& c : dc.calls) {
      if (c.kind == platform::DrawKind::Bitmap) {
        ++glyphs;
        ASSERT_TRUE(c.bitmap->monochrome);
        EXPECT_GE(platform::ContrastRatio(c.textColour, colours.chooserBack), platform::ReadableContrast);
        EXPECT_EQ(c.bkColour, colours.chooserBack);
      }
      if (c.kind != platform::DrawKind::Text) continue;
      ++titles;
      EXPECT_GE(platform::ContrastRatio(c.textColour, colours.chooserBack), platform::ReadableContrast);
      // In transparent mode no box is drawn behind the text, so the background colour matters only
      // otherwise.
      if (c.bkMode != platform::TRANSPARENT) EXPECT_EQ(c.bkColour, colours.chooserBack);
    }
    // The counts keep the loop from passing when nothing was drawn.
    EXPECT_EQ(titles, 2);
    EXPECT_EQ(glyphs, 2);
  }
}

}  // namespace
