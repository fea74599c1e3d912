// A page painted straight into the window's image is, pixel for pixel, the
// page Qt's painter paints from the same calls: every style, a rule, the
// search hit and the page's clear, in each page colour scheme, in a face
// with the Hebrew letters and in one whose stems the rasteriser darkens,
// at one, two and three device pixels per pixel; and nearly so at 28
// points at two, whose glyphs the painter fills as outlines.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <tuple>

#include "content/article_run.h"
#include "platform/draw/device_context_qt.h"
#include "platform/draw/glyph_mask_qt.h"
#include "tests/support/painters_pixels.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_images.h"
#include "tests/view/view_fixture.h"
#include "view/page_colours.h"
#include "view/paint_view.h"

namespace {

struct SchemeCase {
  const char* name;
  PageScheme scheme;
};
const SchemeCase Schemes[] = {{"Day", PageScheme::Day}, {"Sepia", PageScheme::Sepia}, {"Night", PageScheme::Night}};

struct FaceCase {
  const char* name;
  const char16_t* face;
};
const FaceCase Faces[] = {{"HebrewSans", u"DejaVu Sans"}, {"HebrewSerifDarkened", u"David CLM"}};

using PageCase = std::tuple<SchemeCase, FaceCase, int, int>;  // scheme, face, pixel ratio, points

class PaintPixelsTest : public ConversionBufferTest, public ::testing::WithParamInterface<PageCase> {
 protected:
  void SetUp() override {
    TestApplication();
    ConversionBufferTest::SetUp();
  }

  // The lesson painted whole on dc, the hit over the second run's start.
  void PaintOn(platform::QtDeviceContext& dc) {
    const auto& [scheme, face, ratio, points] = GetParam();
    const std::string body = "abg dhw zxt ykl mns upc qrs tabg dhw zxt ykl mns upc qrs t abg dhw";
    const platform::Rect r{6, 4, 314, 236};
    ReadingView* view = CreateReadingView(&dc, &r, Choice(face.face, points), 100);
    view->colours = SchemeColours(scheme.scheme);
    ASSERT_EQ(LayOutText(view, MakeLesson({
                                   {RunLarge | RunBold, 0, "abg dhw zx"},
                                   {RunPlain, 0x40, body},
                                   {RunRule, 100, ""},
                                   {RunSmall, 12, body},
                                   {RunLarge, 0, "zxt ykl"},
                                   {RunPlain | RunReversed, 0x80, body},
                               }),
                         PreviousText::Release),
              ViewOk);
    view->highlightStart = 20;
    view->highlightEnd = 31;
    EXPECT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
    DestroyReadingView(view, ViewRecord::Release);
  }
};

TEST_P(PaintPixelsTest, StraightIntoTheImageIsThePaintersPage) {
  const auto& [scheme, face, ratio, points] = GetParam();
  QImage direct = WhiteImage(320, 240, ratio);
  QImage painted = direct;
  {
    platform::QtDeviceContext dc(&direct, 96);
    PaintOn(dc);
  }
  {
    QPainter painter(&painted);
    platform::QtDeviceContext dc(&painter, 96);
    PaintOn(dc);
  }
  EXPECT_GT(InkColumns(direct), 200 * ratio);
  EXPECT_TRUE(ThePaintersPixels(direct, painted, platform::DrawnAsOutlines(points * 96 / 72, ratio)));
}

std::string PageName(const ::testing::TestParamInfo<PageCase>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name + "_Ratio" +
         std::to_string(std::get<2>(info.param)) + "_" + std::to_string(std::get<3>(info.param)) + "pt";
}

INSTANTIATE_TEST_SUITE_P(Pages, PaintPixelsTest,
                         ::testing::Combine(::testing::ValuesIn(Schemes), ::testing::ValuesIn(Faces),
                                            ::testing::Values(1, 2, 3), ::testing::Values(11)),
                         PageName);
INSTANTIATE_TEST_SUITE_P(LargePages, PaintPixelsTest,
                         ::testing::Combine(::testing::ValuesIn(Schemes), ::testing::ValuesIn(Faces),
                                            ::testing::Values(2), ::testing::Values(28)),
                         PageName);

}  // namespace
