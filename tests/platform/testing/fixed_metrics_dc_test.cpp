/*
 * Checks a device context that measures text by fixed advances and records what is drawn, so
 * layout can be tested with exact numbers. The extent cases select a font, then compare how many
 * leading units fit a width with the size of the whole text. Another test follows one font through
 * creation, selection, drawing and deletion, and reads the recorded call back. The last two check
 * the arithmetic of placing text in a rectangle and of scaling with rounding.
 */
#include "platform/testing/fixed_metrics_dc.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace platform;

struct ExtentCase {
  const char* name;
  std::u16string text;
  int maxExtent;
  // Counts the leading units whose summed advances stay within maxExtent, whereas extent covers
  // the whole text however little of it fits.
  int fit;
  int extent;
};

class FixedExtentTest : public ::testing::TestWithParam<ExtentCase> {};

// Font of character height 10: every unit advances 5, the 'W' 9.
TEST_P(FixedExtentTest, FitsLeadingUnitsAndMeasuresAll) {
  const ExtentCase& c = GetParam();
  FixedMetricsDC dc;
  dc.advanceRule = [](const FontRequest& r, char16_t u) { return u == u'W' ? 9 : DefaultFixedMetrics(r).advance; };
  FontRequest request;
  // As in Windows, a negative height asks for the character height, without the internal leading.
  request.height = -10;
  FontHandle font = dc.CreateFontIndirect(request);
  FontHandle old = dc.SelectObject(font);
  // No case expects -1, so a call that leaves fit unwritten fails.
  int fit = -1;
  Size size;
  ASSERT_TRUE(dc.GetTextExtentExPoint(c.text.data(), int(c.text.size()), c.maxExtent, &fit, &size));
  EXPECT_EQ(fit, c.fit);
  EXPECT_EQ(size.cx, c.extent);
  EXPECT_EQ(size.cy, 10);
  EXPECT_EQ(dc.GetTextExtentPoint32(c.text.data(), int(c.text.size())).cx, c.extent);
  // The old font goes back in first, since GDI does not allow a font to be deleted while it is
  // selected.
  dc.SelectObject(old);
  dc.DeleteObject(font);
}

// In WideUnit the advances are 5, 9 and 5: the first two make exactly 14 and still fit, while the
// whole measures 19. A negative width fits nothing but is measured all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedExtentTest,
    ::testing::Values(ExtentCase{"AllFit", u"abc", 15, 3, 15}, ExtentCase{"OneShort", u"abc", 14, 2, 15},
                      ExtentCase{"WideUnit", u"aWa", 14, 2, 19}, ExtentCase{"NothingFits", u"W", 8, 0, 9},
                      ExtentCase{"NegativeWidth", u"a", -1, 0, 5}, ExtentCase{"Empty", u"", 10, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixedMetricsDC, SelectGivesBackThePreviousAndRecordsDrawing) {
  FixedMetricsDC dc;
  FontRequest bold;
  bold.height = -20;
  bold.weight = 700;
  FontHandle font = dc.CreateFontIndirect(bold);
  FontHandle original = dc.SelectObject(font);
  ASSERT_NE(original, nullptr);
  // Selecting a null handle is refused: it returns null and the font selected before stays
  // current.
  EXPECT_EQ(dc.SelectObject(FontHandle{}), nullptr);
  EXPECT_EQ(dc.CurrentFont(), font);
  EXPECT_EQ(dc.GetTextMetrics().tmHeight, 20);
  EXPECT_EQ(dc.GetTextMetrics().tmMaxCharWidth, 22);
  dc.SetTextColor(0xFF0000);
  dc.SetBkColor(0x00FFFF);
  dc.DrawText(u"ab", 2, {10, 0, 32, 40}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  ASSERT_EQ(dc.calls.size(), 1u);
  const DrawCall& call = dc.calls[0];
  EXPECT_EQ(call.text, u"ab");
  EXPECT_EQ(call.x, 10);  // (22 - 22) / 2 from the left edge
  EXPECT_EQ(call.y, 10);  // (40 - 20) / 2
  EXPECT_EQ(call.font, bold);
  EXPECT_EQ(call.textColour, 0xFF0000u);
  EXPECT_EQ(call.bkColour, 0x00FFFFu);
  EXPECT_EQ(call.bkMode, OPAQUE);
  EXPECT_EQ(dc.SelectObject(original), font);
  dc.DeleteObject(font);
  EXPECT_EQ(dc.liveFonts, 0);
}

struct PlaceCase {
  const char* name;
  unsigned format;
  int x, y;
};
class PlaceTextTest : public ::testing::TestWithParam<PlaceCase> {};
TEST_P(PlaceTextTest, PlacesByFormat) {
  // The rectangle is 100 by 40 and the text 30 by 11. Centred, x is 10 + 70 / 2 = 45 and y is 20 +
  // 29 / 2 = 34, the half dropped. Right-aligned, x is 110 - 30 = 80.
  const TextOrigin o = PlaceText({10, 20, 110, 60}, GetParam().format, 30, 11);
  EXPECT_EQ(o.x, GetParam().x);
  EXPECT_EQ(o.y, GetParam().y);
}
INSTANTIATE_TEST_SUITE_P(Formats, PlaceTextTest,
                         ::testing::Values(PlaceCase{"LeftTop", DT_LEFT, 10, 20},
                                           PlaceCase{"CentreBoth", DT_CENTER | DT_VCENTER, 45, 34},
                                           PlaceCase{"RightCentred", DT_RIGHT | DT_VCENTER, 80, 34}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MulDiv, RoundsHalfAwayFromZero) {
  // 960 / 72 is 13.33 and goes down to 13. The halves below, -1.5 and 1.5, become -2 and 2, and a
  // zero divisor gives -1 instead of a division fault.
  EXPECT_EQ(MulDiv(10, 96, 72), 13);
  EXPECT_EQ(MulDiv(12, 96, 72), 16);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

}  // namespace
