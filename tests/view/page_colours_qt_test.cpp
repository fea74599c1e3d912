// Each page colour scheme as it reaches the pixels: the page, every style's
// text and the search hit read against what lies behind them, measured from
// a painted image.
#include <gtest/gtest.h>

#include <QImage>

#include "content/article_run.h"
#include "platform/draw/colour_contrast.h"
#include "platform/draw/device_context_qt.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_images.h"
#include "tests/view/page_schemes.h"
#include "tests/view/view_fixture.h"
#include "view/line_layout.h"
#include "view/paint_view.h"

namespace {

struct StyleCase {
  const char* name;
  std::uint8_t style;
  double minimum;  // against the page
};


class SchemePixels : public ConversionBufferTest, public ::testing::WithParamInterface<SchemeCase> {
 protected:
  void SetUp() override {
    TestApplication();
    ConversionBufferTest::SetUp();
  }

  // One run painted in the scheme over a white image, with the highlight
  // over its bytes when asked.
  QImage Paint(const RunSource& run, bool highlighted) {
    QImage image = WhiteImage(320, 80);
    platform::QtDeviceContext dc(&image, 96);
    const platform::Rect r{10, 5, 310, 75};
    ReadingView* view = CreateReadingView(&dc, &r, Choice(u"DejaVu Sans", 14), 100);
    view->colours = SchemeColours(GetParam().scheme);
    EXPECT_EQ(LayOutText(view, MakeLesson({run}), PreviousText::Release), ViewOk);
    if (highlighted) {
      view->highlightStart = 2;
      view->highlightEnd = static_cast<std::uint16_t>(2 + run.text.size());
    }
    EXPECT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
    DestroyReadingView(view, ViewRecord::Release);
    dc.Flush();
    return image;
  }
};

const QRect Inside{10, 5, 300, 70};

TEST_P(SchemePixels, EachStyleReadsOnThePage) {
  const StyleCase styles[] = {
      {"body", RunPlain, 7.0},
      {"heading", RunLarge | RunBold, platform::ReadableContrast},
      {"small", RunSmall, platform::ReadableContrast},
      {"rule", RunRule, platform::ReadableContrast},
  };
  const platform::ColorRef page = SchemeColours(GetParam().scheme).page;
  for (const StyleCase& s : styles) {
    SCOPED_TRACE(s.name);
    const QImage image = Paint({s.style, static_cast<std::uint8_t>(s.style == RunRule ? 200 : 0), "abg dhw"}, false);
    EXPECT_EQ(ColourAt(image, 11, 6), page);
    const platform::ColorRef ink = InkOn(image, Inside, page);
    EXPECT_GE(platform::ContrastRatio(ink, page), s.minimum);
  }
}

TEST_P(SchemePixels, TheSearchHitReadsOnItsBackground) {
  const QImage image = Paint({RunPlain, 0, "abg dhw"}, true);
  const platform::ColorRef page = SchemeColours(GetParam().scheme).page;
  const platform::ColorRef back = CommonestBesides(image, Inside, page);
  EXPECT_NE(back, page);
  EXPECT_GE(platform::ContrastRatio(InkOn(image, Inside, back), back), platform::ReadableContrast);
}

INSTANTIATE_TEST_SUITE_P(Table, SchemePixels, EveryScheme(), SchemeName);

// As the desktop: Night on a dark desktop, Day otherwise; a stored number
// out of range is read as the desktop's.
TEST(PageScheme, DesktopFollowsTheDesktopAndStoredNumbersAreChecked) {
  EXPECT_EQ(ShownScheme(PageScheme::Desktop, true), PageScheme::Night);
  EXPECT_EQ(ShownScheme(PageScheme::Desktop, false), PageScheme::Day);
  EXPECT_EQ(ShownScheme(PageScheme::Sepia, true), PageScheme::Sepia);
  EXPECT_EQ(UsablePageScheme(2), PageScheme::Sepia);
  EXPECT_EQ(UsablePageScheme(4), PageScheme::Desktop);
  EXPECT_EQ(UsablePageScheme(-1), PageScheme::Desktop);
}

}  // namespace
