#include "platform/draw/device_context_qt.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QRawFont>

#include <string>

#include "tests/support/qt_application.h"
#include "tests/support/qt_images.h"

namespace {
using namespace platform;

FontRequest Face(const char16_t* face, int height, int weight = 400) {
  FontRequest r;
  std::u16string_view f(face);
  std::copy(f.begin(), f.end(), r.face);
  r.height = height;
  r.weight = weight;
  return r;
}

class QtDeviceContextTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApplication(); }

  // Draws each string at its x in one context over a white image, in a font.
  QImage Draw(const FontRequest& request, std::initializer_list<std::pair<std::u16string, int>> pieces) {
    QImage image = WhiteImage(160, 40);
    {
      QtDeviceContext dc(&image);
      FontHandle font = dc.CreateFontIndirect(request);
      FontHandle old = dc.SelectObject(font);
      dc.SetBkMode(TRANSPARENT);
      for (const auto& [text, x] : pieces)
        dc.DrawText(text.data(), int(text.size()), {x, 0, 160, 40}, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      dc.SelectObject(old);
      dc.DeleteObject(font);
    }
    return image;
  }

  int Advance(const FontRequest& request, const std::u16string& text) {
    QImage image = WhiteImage(1, 1);
    QtDeviceContext dc(&image);
    FontHandle font = dc.CreateFontIndirect(request);
    FontHandle old = dc.SelectObject(font);
    const int cx = dc.GetTextExtentPoint32(text.data(), int(text.size())).cx;
    dc.SelectObject(old);
    dc.DeleteObject(font);
    return cx;
  }
};

// Hebrew letters are drawn left to right in the order given, where
// measuring puts each of them, whatever the face.
TEST_F(QtDeviceContextTest, HebrewInCodeUnitOrderAtMeasuredPlaces) {
  for (const char16_t* face : {u"DejaVu Sans", u"David CLM", u"DejaVu Sans Mono"}) {
    SCOPED_TRACE(std::string(QString::fromUtf16(face).toStdString()));
    const FontRequest request = Face(face, -20);
    const int alef = Advance(request, u"\u05D0");
    const int bet = Advance(request, u"\u05D1");
    ASSERT_GT(alef, 0);
    EXPECT_EQ(Advance(request, u"\u05D0\u05D1("), alef + bet + Advance(request, u"("));
    const QImage together = Draw(request, {{u"\u05D0\u05D1(", 10}});
    const QImage apart = Draw(request, {{u"\u05D0", 10}, {u"\u05D1", 10 + alef}, {u"(", 10 + alef + bet}});
    const QImage turned = Draw(request, {{u"(", 10}, {u"\u05D1", 10 + Advance(request, u"(")},
                                         {u"\u05D0", 10 + Advance(request, u"(") + bet}});
    EXPECT_EQ(together, apart);
    EXPECT_NE(together, turned);
  }
}

TEST_F(QtDeviceContextTest, LatinOnlyFaceStillShowsHebrew) {
  ASSERT_FALSE(QRawFont::fromFont(QFont("DejaVu Sans Mono")).supportsCharacter(QChar(0x05D0)));
  const FontRequest request = Face(u"DejaVu Sans Mono", -20);
  const QImage alef = Draw(request, {{u"\u05D0", 10}});
  const QImage bet = Draw(request, {{u"\u05D1", 10}});
  EXPECT_GT(InkColumns(alef), 5);
  EXPECT_NE(alef, bet);  // real glyphs, not one box for every missing letter
}

// Drawing straight into an image gives exactly the pixels the painter
// gives: opaque and see-through, in colours, cut by the rectangle or not,
// in a face that has the Hebrew letters and in one that falls back, over
// a cleared page and over ink wiped out again, at one, two and three
// device pixels per pixel.
void DrawSample(DeviceContext& dc) {
  dc.FillRect({0, 0, 300, 90}, GetStockObject(WHITE_BRUSH));
  const std::u16string text = u"\u05E9\u05DC\u05D5\u05DD, Quiet (\u05D0\u05D1) gy";
  const struct {
    const char16_t* face;
    int height;
    ColorRef ink, paper;
    int mode;
    Rect rect;
    unsigned format;
  } pieces[] = {
      {u"DejaVu Sans", -14, RGB(0, 0, 0), RGB(255, 255, 255), TRANSPARENT, {2, 0, 300, 24}, DT_LEFT},
      {u"David CLM", -19, RGB(0, 0, 255), RGB(255, 255, 0), OPAQUE, {5, 22, 200, 50}, DT_CENTER | DT_VCENTER},
      {u"DejaVu Sans Mono", -16, RGB(200, 30, 90), RGB(10, 120, 40), OPAQUE, {40, 52, 120, 62}, DT_RIGHT},
      {u"DejaVu Sans", -22, RGB(90, 90, 90), RGB(0, 0, 0), TRANSPARENT, {-6, 70, 150, 79}, DT_NOCLIP},
  };
  for (const auto& piece : pieces) {
    FontHandle font = dc.CreateFontIndirect(Face(piece.face, piece.height));
    FontHandle old = dc.SelectObject(font);
    dc.SetTextColor(piece.ink);
    dc.SetBkColor(piece.paper);
    dc.SetBkMode(piece.mode);
    dc.DrawText(text.data(), int(text.size()), piece.rect, piece.format | DT_SINGLELINE);
    dc.SelectObject(old);
    dc.DeleteObject(font);
  }
  dc.FillRect({250, 5, 290, 9}, GetStockObject(BLACK_BRUSH));
  dc.Rectangle(250, 20, 290, 40);
  dc.FillRect({0, 0, 300, 90}, GetStockObject(WHITE_BRUSH));
  dc.SetBkMode(OPAQUE);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkColor(RGB(255, 255, 255));
  dc.DrawText(text.data(), int(text.size()), {2, 0, 300, 24}, DT_LEFT | DT_SINGLELINE);
  dc.FillRect({40, 0, 100, 24}, GetStockObject(WHITE_BRUSH));
  dc.DrawText(u"\u05D2", 1, {60, 0, 100, 24}, DT_LEFT | DT_SINGLELINE);
}

class StraightIntoTheImageTest : public QtDeviceContextTest, public ::testing::WithParamInterface<int> {};

TEST_P(StraightIntoTheImageTest, MatchesThePainter) {
  const int ratio = GetParam();
  QImage direct = WhiteImage(300, 90, ratio);
  {
    QtDeviceContext dc(&direct);
    DrawSample(dc);
  }
  QImage painted = WhiteImage(300, 90, ratio);
  {
    QPainter painter(&painted);
    QtDeviceContext dc(&painter);
    DrawSample(dc);
  }
  EXPECT_GT(InkColumns(direct), 30 * ratio);
  for (int y = 0; y < direct.height(); ++y)
    for (int x = 0; x < direct.width(); ++x)
      ASSERT_EQ(direct.pixel(x, y), painted.pixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Ratios, StraightIntoTheImageTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Ratio" + std::to_string(info.param); });

struct HeightCase {
  const char* name;
  int height;
};
class QtFontHeightTest : public QtDeviceContextTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(QtFontHeightTest, MetricsFollowTheRequest) {
  QImage image = WhiteImage(1, 1);
  QtDeviceContext dc(&image);
  FontHandle font = dc.CreateFontIndirect(Face(u"", GetParam().height, 700));
  ASSERT_NE(font, nullptr);
  FontHandle old = dc.SelectObject(font);
  const TextMetrics tm = dc.GetTextMetrics();
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  if (GetParam().height > 0) EXPECT_EQ(tm.tmHeight, GetParam().height);
  if (GetParam().height < 0) EXPECT_GE(tm.tmHeight, -GetParam().height);
  EXPECT_GT(tm.tmMaxCharWidth, 0);
  dc.SelectObject(old);
  dc.DeleteObject(font);
}

INSTANTIATE_TEST_SUITE_P(Heights, QtFontHeightTest,
                         ::testing::Values(HeightCase{"CharacterHeight", -16}, HeightCase{"CellHeight", 30},
                                           HeightCase{"Default", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtDeviceContextTest, RectangleIsOnePixelRowAndFillsExactly) {
  QImage image = WhiteImage(50, 20);
  {
    QtDeviceContext dc(&image);
    PaintHandle old = dc.SelectObject(GetStockObject(BLACK_BRUSH));
    dc.Rectangle(5, 10, 25, 11);
    dc.SelectObject(old);
    dc.FillRect({30, 2, 33, 4}, GetStockObject(BLACK_BRUSH));
  }
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 50; ++x) {
      const bool black = (y == 10 && x >= 5 && x < 25) || (x >= 30 && x < 33 && y >= 2 && y < 4);
      EXPECT_EQ(image.pixel(x, y), black ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x << "," << y;
    }
}

// A 9 x 9 monochrome picture with a frame, a dot and a corner cut: no two
// rows alike, so a shifted or flipped copy shows.
BitmapImage Sample() {
  BitmapImage b;
  b.width = b.height = 9;
  b.monochrome = true;
  b.pixels.assign(81, RGB(255, 255, 255));
  for (int i = 0; i < 9; ++i) b.pixels[i] = b.pixels[72 + i] = b.pixels[i * 9] = b.pixels[i * 9 + 8] = 0;
  b.pixels[3 * 9 + 2] = 0;
  b.pixels[8] = RGB(255, 255, 255);
  return b;
}

// What the picture must leave: black pixels in ink, white ones in paper,
// each a scale x scale block from (x, y) on; the rest of the page as it was.
QImage Expected(QImage page, const BitmapImage& b, int x, int y, int scale, QRgb ink, QRgb paper) {
  for (int py = 0; py < b.height * scale; ++py)
    for (int px = 0; px < b.width * scale; ++px)
      if (page.rect().contains(x + px, y + py))
        page.setPixel(x + px, y + py, b.At(px / scale, py / scale) == 0 ? ink : paper);
  return page;
}

void ExpectSame(const QImage& got, const QImage& want, const char* what) {
  ASSERT_EQ(got.size(), want.size());
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x)
      ASSERT_EQ(got.pixel(x, y), want.pixel(x, y)) << what << " at " << x << "," << y;
}

// A picture is drawn from what its first draw made of it: the pixels stay
// those of the picture in the colours of each draw, also at the image's
// edge, stretched, through a painter of the caller's and after the
// picture's own pixels change.
TEST_F(QtDeviceContextTest, PicturesDrawnAgainKeepTheirPixels) {
  BitmapImage glyph = Sample();
  const QRgb blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), yellow = qRgb(255, 255, 0);
  QImage page = WhiteImage(40, 30);
  QImage want = page;
  {
    QtDeviceContext dc(&page);
    for (int round = 0; round < 2; ++round) {  // the second round draws from what the first made
      dc.SetTextColor(RGB(0, 0, 0));
      dc.SetBkColor(RGB(255, 255, 255));
      dc.DrawBitmap(glyph, {2, 3, 11, 12});
      dc.SetTextColor(RGB(0, 0, 255));
      dc.SetBkColor(RGB(255, 255, 0));
      dc.DrawBitmap(glyph, {14, 3, 23, 12});
      dc.DrawBitmap(glyph, {35, 25, 44, 34});  // cut by the right and bottom edges
    }
    dc.DrawBitmap(glyph, {2, 12, 20, 30});  // twice its size
  }
  want = Expected(want, glyph, 2, 3, 1, black, white);
  want = Expected(want, glyph, 14, 3, 1, blue, yellow);
  want = Expected(want, glyph, 35, 25, 1, blue, yellow);
  want = Expected(want, glyph, 2, 12, 2, blue, yellow);
  ExpectSame(page, want, "own image");

  QImage painted = WhiteImage(40, 30);
  {
    QPainter painter(&painted);
    QtDeviceContext dc(&painter);
    dc.SetTextColor(RGB(0, 0, 255));
    dc.SetBkColor(RGB(255, 255, 0));
    dc.DrawBitmap(glyph, {14, 3, 23, 12});
  }
  ExpectSame(painted, Expected(WhiteImage(40, 30), glyph, 14, 3, 1, blue, yellow), "caller's painter");

  glyph.pixels[40] = 0;  // the centre turns black
  QImage changed = WhiteImage(40, 30);
  {
    QtDeviceContext dc(&changed);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(RGB(255, 255, 255));
    dc.DrawBitmap(glyph, {2, 3, 11, 12});
  }
  ExpectSame(changed, Expected(WhiteImage(40, 30), glyph, 2, 3, 1, black, white), "changed picture");
}

// A bitmap with a twice-size drawing shows that drawing, pixel for pixel, on
// an image at pixel ratio 2, and its plain one at ratio 1; a monochrome
// bitmap takes the text and background colours either way.
TEST_F(QtDeviceContextTest, BitmapShowsItsTwiceSizeDrawingAtRatioTwo) {
  constexpr ColorRef K = 0x000000, W = 0xFFFFFF;
  BitmapImage bitmap{2, 1, true, {K, W}, {}, {}};
  bitmap.twice = {K, W, W, W,
                  W, K, W, K};  // not the plain one doubled
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    QImage image = WhiteImage(int(8 * ratio), int(4 * ratio));
    image.setDevicePixelRatio(ratio);
    {
      QtDeviceContext dc(&image);
      dc.SetTextColor(RGB(0, 0, 255));
      EXPECT_TRUE(dc.DrawBitmap(bitmap, {2, 1, 4, 2}));
    }
    const std::vector<ColorRef>& shown = ratio == 2.0 ? bitmap.twice : bitmap.pixels;
    const int n = int(ratio);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < 2 * n; ++x) {
        const QRgb want = shown[std::size_t(y) * 2 * n + x] == K ? qRgb(0, 0, 255) : qRgb(255, 255, 255);
        EXPECT_EQ(image.pixel(2 * n + x, n + y), want) << x << "," << y;
      }
  }
}

// Drawing aside starts from the device's pixels and leaves the device and
// its drawing mark as they were; a copy puts exactly the pixels drawn aside
// in its area (at every device pixel of it) and nothing outside; a device of
// another size takes none, and a dropped picture is gone.
TEST_F(QtDeviceContextTest, APictureDrawnAsideIsCopiedWhereAsked) {
  for (const int ratio : {1, 2}) {
    SCOPED_TRACE(ratio);
    QImage image = WhiteImage(40, 30, ratio);
    QtDeviceContext dc(&image);
    dc.FillRect({0, 0, 40, 10}, GetStockObject(BLACK_BRUSH));
    const std::uint64_t mark = dc.DrawingMark();
    const QImage before = image.copy();
    ASSERT_TRUE(dc.BeginAside());
    dc.FillRect({5, 5, 35, 25}, GetStockObject(GRAY_BRUSH));
    dc.EndAside();
    EXPECT_EQ(dc.DrawingMark(), mark);
    EXPECT_TRUE(image == before);
    EXPECT_TRUE(dc.HoldsAside());

    ASSERT_TRUE(dc.CopyAside({0, 8, 40, 20}));
    QImage expected = before.copy();
    const ColorRef grey = GetStockObject(GRAY_BRUSH)->colour;
    QPainter(&expected).fillRect(QRect(5, 8, 30, 12), QColor(GetRValue(grey), GetGValue(grey), GetBValue(grey)));
    EXPECT_TRUE(image == expected);
    EXPECT_NE(dc.DrawingMark(), mark);

    QImage other = WhiteImage(41, 30, ratio);
    dc.SetDevice(&other);
    EXPECT_FALSE(dc.CopyAside({0, 0, 41, 30}));
    dc.DropAside();
    EXPECT_FALSE(dc.HoldsAside());
  }
}

}  // namespace
