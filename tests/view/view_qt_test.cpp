// The reading view on the Qt device context: what reaches the pixels.
#include <gtest/gtest.h>

#include <QImage>

#include "content/letter_code.h"
#include "platform/draw/device_context_qt.h"
#include "platform/base/heap.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_images.h"
#include "tests/view/view_fixture.h"
#include "view/line_layout.h"
#include "view/paint_view.h"

namespace {

class ViewPixelTest : public ConversionBufferTest {
 protected:
  void SetUp() override {
    TestApplication();
    ConversionBufferTest::SetUp();
  }

  // Lays the runs out in a view over a white image and paints it, with the
  // highlight range when given.
  QImage Paint(std::initializer_list<RunSource> runs, int start = 0, int end = 0, LineEntry* first = nullptr) {
    QImage image = WhiteImage(300, 60);
    platform::QtDeviceContext dc(&image, 96);
    const platform::Rect r{10, 5, 290, 55};
    ReadingView* view = CreateReadingView(&dc, &r, Choice(u"DejaVu Sans", 14), 100);
    EXPECT_EQ(LayOutText(view, MakeLesson(runs), PreviousText::Release), ViewOk);
    view->highlightStart = static_cast<std::uint16_t>(start);
    view->highlightEnd = static_cast<std::uint16_t>(end);
    EXPECT_EQ(PaintView(view, PaintBackground::Clear), ViewOk);
    if (first) *first = view->lines[0];
    DestroyReadingView(view, ViewRecord::Release);
    dc.Flush();
    return image;
  }
};

// The highlighted bytes are redrawn blue on yellow over exactly the
// pixels where they stand: outside their box nothing changes, inside it
// each pixel is background in one image exactly when it is in the other.
TEST_F(ViewPixelTest, HighlightCoversExactlyTheSameBytesPixels) {
  const std::initializer_list<RunSource> runs = {{0x01, 0, "abg dhw zxt"}};
  LineEntry line{};
  const QImage plain = Paint(runs, 0, 0, &line);
  const QImage marked = Paint(runs, 5, 10);

  // Where bytes 5..9 stand: after three bytes of the line, measured.
  QImage probe = WhiteImage(1, 1);
  platform::QtDeviceContext dc(&probe, 96);
  const platform::Rect r{0, 0, 10, 10};
  ReadingView* view = CreateReadingView(&dc, &r, Choice(u"DejaVu Sans", 14), 0);
  platform::FontHandle old = SelectStyleFont(view, 0x01);
  std::int32_t lead = 10000, n = 3;
  MeasureFit(&dc, 1488, reinterpret_cast<const std::uint8_t*>("abg"), &lead, &n);
  std::int32_t width = 10000, m = 5;
  MeasureFit(&dc, 1488, reinterpret_cast<const std::uint8_t*>(" dhw "), &width, &m);
  dc.SelectObject(old);
  DestroyReadingView(view, ViewRecord::Release);

  const int left = line.x + lead, right = left + width;
  const int top = 5, bottom = 5 + line.height;
  int inked = 0;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x) {
      const bool inside = x >= left && x < right && y >= top && y < bottom;
      if (!inside) {
        ASSERT_EQ(marked.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
        continue;
      }
      const bool plainBackground = plain.pixel(x, y) == qRgb(255, 255, 255);
      const bool markedBackground = marked.pixel(x, y) == qRgb(255, 255, 0);
      ASSERT_EQ(plainBackground, markedBackground) << x << "," << y;
      inked += !plainBackground;
    }
  EXPECT_GT(inked, 20);
}

// A rule of length 100 on its line: one black pixel row in the middle, from
// the line's x for 100 pixels, and nothing else in the line.
TEST_F(ViewPixelTest, RuleOfLength100IsOnePixelRow) {
  LineEntry text{};
  const QImage image = Paint({{0x01, 0, "a"}, {0x07, 100, ""}}, 0, 0, &text);
  const int top = 5 + text.height, row = top + text.height / 2;
  for (int y = top; y < top + text.height; ++y)
    for (int x = 0; x < image.width(); ++x) {
      const bool black = y == row && x >= 10 && x < 110;
      ASSERT_EQ(image.pixel(x, y), black ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x << "," << y;
    }
}

}  // namespace
