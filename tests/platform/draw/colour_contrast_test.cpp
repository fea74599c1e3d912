// Contrast between colours, and a text colour made readable on its background.
#include <gtest/gtest.h>

#include "platform/draw/colour_contrast.h"

namespace {

using platform::ColorRef;
using platform::RGB;

// The expected values follow the WCAG formula, (lighter + 0.05) / (darker + 0.05) on relative
// luminance: white on black is 1.05 / 0.05 = 21, and blue, with luminance 0.0722, gives 1.05 /
// 0.1222 = 8.59 against white. Equal colours give 1, the lowest ratio.
TEST(ColourContrast, RatiosOfKnownPairs) {
  EXPECT_NEAR(platform::ContrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0, 1e-9);
  EXPECT_NEAR(platform::ContrastRatio(RGB(255, 255, 255), RGB(0, 0, 0)), 21.0, 1e-9);  // either order
  EXPECT_NEAR(platform::ContrastRatio(RGB(0, 0, 255), RGB(255, 255, 255)), 8.59, 0.01);
  EXPECT_NEAR(platform::ContrastRatio(RGB(118, 118, 118), RGB(255, 255, 255)), 4.54, 0.01);
  EXPECT_NEAR(platform::ContrastRatio(RGB(40, 90, 160), RGB(40, 90, 160)), 1.0, 1e-9);
}

struct ReadableCase {
  const char* name;
  ColorRef text;
  ColorRef background;
  bool kept;  // already readable: unchanged
};
// GoogleTest finds this by argument lookup and shows the case's name in failures instead of its
// raw bytes.
void PrintTo(const ReadableCase& c, std::ostream* os) { *os << c.name; }

class ReadableOnTest : public ::testing::TestWithParam<ReadableCase> {};

// Each result must reach ReadableContrast; a kept colour must also come back exactly, so a
// needless adjustment fails too.
TEST_P(ReadableOnTest, ReachesTheRatioMovingAsLittleAsItMust) {
  const ReadableCase& c = GetParam();
  const ColorRef made = platform::ReadableOn(c.text, c.background);
  EXPECT_GE(platform::ContrastRatio(made, c.background), platform::ReadableContrast);
  if (c.kept) {
    EXPECT_EQ(made, c.text);
  } else {
    EXPECT_NE(made, c.text);
    EXPECT_NE(made, RGB(0, 0, 0));  // moved towards black or white, not all the way
    EXPECT_NE(made, RGB(255, 255, 255));
  }
}

// The pairs cover an unchanged colour, a dark background, a light one and a middle grey. The last
// leaves little room either way: against grey 119, white reaches about 4.48 and black about 4.69.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ReadableOnTest,
    ::testing::Values(ReadableCase{"BlueOnLightGrey", RGB(0, 0, 255), RGB(239, 239, 239), true},
                      ReadableCase{"BlueOnDarkGreyLightens", RGB(0, 0, 255), RGB(53, 53, 53), false},
                      ReadableCase{"PaleBlueOnWhiteDarkens", RGB(120, 170, 255), RGB(255, 255, 255), false},
                      ReadableCase{"GreyOnMiddleGrey", RGB(128, 128, 128), RGB(119, 119, 119), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
