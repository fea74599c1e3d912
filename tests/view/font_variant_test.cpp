/*
 * Exercises the fonts a reading view makes for its text styles, and the resizing, font change and
 * creation of the view. Requests go through SelectStyleFont, which selects a font into the
 * fixture's drawing context and returns the one selected before; the tests keep that handle and
 * select it again when they are done. The view holds its fonts in a linked list of variants, while
 * the context records fonts created, fonts still live and drawing calls. Most checks compare that
 * list with those records.
 */
#include "view/font_variant.h"

#include "tests/view/view_fixture.h"
#include "view/paint_view.h"
#include "content/article_run.h"

namespace {

// A size of 0 stands for a font choice without a size. Plain text then gets height 0, while the
// other styles get fixed heights.
struct VariantCase {
  const char* name;
  std::int32_t size;
  std::uint32_t request;
  std::int32_t height;      // of the font made
  std::int32_t weight;
  platform::ColorRef colour;  // set when the request has FontColoured
};

class VariantFontTest : public ViewTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(VariantFontTest, SizeWeightAndColourOfTheStyle) {
  const VariantCase& c = GetParam();
  MakeView(100, 100, c.size);
  // A colour that no row expects, so a request without FontColoured can be seen to leave the text
  // colour alone.
  dc.SetTextColor(0x123456);
  platform::FontHandle before = dc.CurrentFont();
  // The return value is the font that was selected before, not the new one.
  EXPECT_EQ(SelectStyleFont(view, c.request), before);
  ASSERT_EQ(dc.fontsCreated.size(), 1u);
  EXPECT_EQ(dc.fontsCreated[0].height, c.height);
  EXPECT_EQ(dc.fontsCreated[0].weight, c.weight);
  // Wrapped in a string so that the characters are compared and not the addresses.
  EXPECT_EQ(std::u16string(dc.fontsCreated[0].face), u"Face");
  EXPECT_EQ(dc.GetTextColor(), (c.request & FontColoured) ? c.colour : 0x123456u);
  dc.SelectObject(before);
}

// Where flags meet, size and colour are decided apart: RunSmall with RunLarge takes the large
// height, -12, but the small style's navy. FontSmallPrint is -8 both at size 10 and without a
// size, so it does not follow the view's size.
INSTANTIATE_TEST_SUITE_P(
    Sizes, VariantFontTest,
    ::testing::Values(VariantCase{"Plain10", 10, RunPlain | FontColoured, -10, 400, ColourBlack},
                      VariantCase{"Large10Cut", 10, RunLarge, -12, 400, 0},
                      VariantCase{"Small10Cut", 10, RunSmall | FontColoured, -7, 400, ColourNavy},
                      VariantCase{"SmallPrint10", 10, FontSmallPrint, -8, 400, 0},
                      VariantCase{"PlainDefault", 0, RunPlain, 0, 400, 0},
                      VariantCase{"LargeDefault", 0, RunLarge, -20, 400, 0},
                      VariantCase{"SmallDefault", 0, RunSmall, -14, 400, 0},
                      VariantCase{"SmallPrintDefault", 0, FontSmallPrint, -8, 400, 0},
                      VariantCase{"SmallAndLargeIsLargeButNavy", 10, RunSmall | RunLarge | FontColoured, -12, 400,
                                  ColourNavy},
                      VariantCase{"LargeBoldBlueWhenColoured", 10, RunLarge | RunBold | FontColoured, -12, 700,
                                  ColourBlue},
                      VariantCase{"LargeBoldUncolouredLeavesColour", 10, RunLarge | RunBold, -12, 700, 0},
                      VariantCase{"BoldPlainBlack", 10, RunPlain | RunBold | FontColoured, -10, 700, ColourBlack}),
    [](const auto& info) { return std::string(info.param.name); });

// The second request either finds the variant of the first, giving one font, or adds its own,
// giving two.
struct KeyCase {
  const char* name;
  std::uint32_t first, second;
  std::size_t fonts;  // made for the two requests
};
class VariantKeyTest : public ViewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(VariantKeyTest, RequestsShareAVariantOnlyWhenTheirKeysMatch) {
  MakeView(100, 100);
  platform::FontHandle before = SelectStyleFont(view, GetParam().first);
  // The result is dropped on purpose: it is the font of the first request, and only the handle in
  // before leads back to the original selection.
  SelectStyleFont(view, GetParam().second);
  EXPECT_EQ(dc.fontsCreated.size(), GetParam().fonts);
  std::size_t variants = 0;
  for (FontVariant* v = view->variants; v; v = v->next) ++variants;
  EXPECT_EQ(variants, GetParam().fonts);
  // Two variants may hold equal fonts: the key differs, but the font description does not.
  if (GetParam().fonts == 2) EXPECT_EQ(dc.fontsCreated[0], dc.fontsCreated[1]);
  dc.SelectObject(before);
}

// Colour, alignment and gap are not part of the key, so a shared variant has to have its colour
// set at selection. RunReversed is part of it, although it does not alter the font.
INSTANTIATE_TEST_SUITE_P(
    Keys, VariantKeyTest,
    ::testing::Values(KeyCase{"ColourOnly", 0x01, 0x01 | FontColoured, 1},
                      KeyCase{"AlignmentAndGap", 0x01, 0x01 | RunAlignCentre | RunGap, 1},
                      KeyCase{"SmallPrintTwice", FontSmallPrint, FontSmallPrint, 1},
                      KeyCase{"ReversedIsOwnKeySameFont", 0x01, 0x01 | RunReversed, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed creation still leaves a variant in the list, with a null font. Code that walks the list
// must therefore expect null fonts.
TEST_F(ViewTest, FontThatCannotBeMadeLeavesTheSelection) {
  MakeView(100, 100);
  dc.failFontCreation = true;
  platform::FontHandle before = dc.CurrentFont();
  EXPECT_EQ(SelectStyleFont(view, RunLarge), nullptr);
  EXPECT_EQ(dc.CurrentFont(), before);
  ASSERT_NE(view->variants, nullptr);
  EXPECT_EQ(view->variants->font, nullptr);
  EXPECT_EQ(SelectStyleFont(nullptr, RunPlain), nullptr);
}

TEST_F(ViewTest, ResizeToNothingChangesNothing) {
  MakeView(200, 100);
  ASSERT_EQ(LayOutText(view, MakeLesson({{0xB1, 0, "aaa bbb ccc"}}), PreviousText::Release), ViewOk);
  const std::vector<LineEntry> lines = Lines();
  // A width of 0 and a negative height are both refused before anything is stored, so size and
  // lines stay as they were.
  EXPECT_EQ(ResizeReadingView(view, 0, 50), ViewBadSize);
  EXPECT_EQ(ResizeReadingView(view, 50, -1), ViewBadSize);
  EXPECT_EQ(view->width, 200);
  EXPECT_EQ(view->height, 100);
  EXPECT_EQ(Lines().size(), lines.size());
  EXPECT_EQ(ResizeReadingView(nullptr, 10, 10), ViewMissing);
  // The same text is laid out again for the new width: at 30 the three words take three lines.
  EXPECT_EQ(ResizeReadingView(view, 30, 100), ViewOk);
  EXPECT_EQ(view->lineCount, 3);
}

TEST_F(ViewTest, SetViewFontRemakesEveryVariantAndPaints) {
  MakeView(200, 100);
  // Without text the layout fails: 1, and nothing is painted.
  const FontChoice larger = Choice(u"Other", 20);
  platform::FontHandle before = SelectStyleFont(view, RunPlain);
  SelectStyleFont(view, FontSmallPrint);
  // Selects the original font again, so that neither variant's font is in use when SetViewFont
  // replaces them.
  dc.SelectObject(before);
  EXPECT_EQ(SetViewFont(view, &larger), 1);
  EXPECT_TRUE(dc.calls.empty());
  // Two fonts from the requests above and two remade ones. The old pair is deleted, which leaves
  // two live, and this happens even though the call reports 1.
  ASSERT_EQ(dc.fontsCreated.size(), 4u);
  EXPECT_EQ(std::u16string(dc.fontsCreated[2].face), u"Other");
  EXPECT_EQ(dc.liveFonts, 2);

  ASSERT_EQ(LayOutText(view, MakeLesson({{0x01, 0, "ab"}}), PreviousText::Release), ViewOk);
  // Forgets earlier calls, so that calls[0] below is the first one made by SetViewFont.
  dc.calls.clear();
  EXPECT_EQ(SetViewFont(view, &larger), ViewOk);
  ASSERT_FALSE(dc.calls.empty());
  EXPECT_EQ(dc.calls[0].kind, platform::DrawKind::Fill);  // painted with the background cleared
  EXPECT_EQ(dc.calls.back().font.height, -20);
  // A null choice is accepted and leaves no font live, whereas a null view is an error.
  EXPECT_EQ(SetViewFont(view, nullptr), ViewOk);
  EXPECT_EQ(dc.liveFonts, 0);
  EXPECT_EQ(SetViewFont(nullptr, &larger), ViewMissing);
}

TEST_F(ViewTest, CreationWithoutMemoryOrContext) {
  EXPECT_EQ(CreateReadingView(nullptr, nullptr, Choice(u"", 0), 100), nullptr);
  {
    // The hook refuses each allocation and lasts only to the end of the block.
    ScopedHook noMemory(platform::SetAllocFailureHook, [](std::size_t) { return true; });
    EXPECT_EQ(CreateReadingView(&dc, nullptr, Choice(u"", 0), 100), nullptr);
  }
  int calls = 0;
  {
    // The first allocation, for the view itself, succeeds and only the second fails. The view is
    // still returned, with a null table and capacity 0, so callers cannot take a non-null view as
    // proof of a line table.
    ScopedHook noTable(platform::SetAllocFailureHook, [&](std::size_t) { return ++calls == 2; });  // the line table
    view = CreateReadingView(&dc, nullptr, Choice(u"", 0), 100);
  }
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->lines, nullptr);
  EXPECT_EQ(view->lineCapacity, 0);
  EXPECT_EQ(view->width, 0);
}

}  // namespace
