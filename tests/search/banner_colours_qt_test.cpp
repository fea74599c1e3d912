// The search banner in each page colour scheme, measured from the pixels:
// its heading reads on the banner's own background.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/draw/colour_contrast.h"
#include "platform/draw/device_context_qt.h"
#include "search/search_banner.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_images.h"
#include "tests/view/page_schemes.h"
#include "tests/view/view_fixture.h"
#include "view/line_layout.h"
#include "view/paint_view.h"

namespace {

class BannerPixels : public ConversionBufferTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(BannerPixels, TheHeadingReadsOnTheBanner) {
  TestApplication();
  QImage image = WhiteImage(400, 200);
  {
    platform::QtDeviceContext dc(&image, 96);
    const platform::Rect r{0, 0, 400, 200};
    ReadingView* view = CreateReadingView(&dc, &r, Choice(u"DejaVu Sans", 14), 100);
    view->colours = SchemeColours(GetParam().scheme);
    ASSERT_EQ(LayOutText(view, MakeLesson({{0xDC, 0, "abgd hwz"}, {0xB1, 0, "text"}}), PreviousText::Release), ViewOk);
    ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
    ShowSearchBanner(view);
    DestroyReadingView(view, ViewRecord::Release);
    dc.Flush();
  }
  // The banner's inside: where its background colour stands.
  const platform::ColorRef back = ColourAt(image, 200, 192);  // just inside the frame, below the letters
  EXPECT_NE(back, SchemeColours(GetParam().scheme).page);
  QRect inside;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (ColourAt(image, x, y) == back) inside |= QRect(x, y, 1, 1);
  ASSERT_FALSE(inside.isEmpty());
  double best = 1;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      best = std::max(best, platform::ContrastRatio(ColourAt(image, x, y), back));
  EXPECT_GE(best, platform::ReadableContrast);
}

// Day is the banner as it always was (red on yellow), kept pixel for pixel.
INSTANTIATE_TEST_SUITE_P(Table, BannerPixels,
                         ::testing::Values(SchemeCase{"Sepia", PageScheme::Sepia}, SchemeCase{"Night", PageScheme::Night}),
                         SchemeName);

}  // namespace
