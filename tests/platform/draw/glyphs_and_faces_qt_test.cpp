// Glyphs blended from their coverage maps give exactly the painter's
// pixels, for every face kind the reader meets, at many sizes, in every
// pair of colours it draws in and at one, two and three device pixels per
// pixel; faces are loaded once, and a size made from
// a loaded face is the face the font database gives for that size.
#include <gtest/gtest.h>

#include <QPainter>
#include <QRawFont>

#include <string>
#include <tuple>

#include "platform/draw/device_context_qt.h"
#include "platform/draw/glyph_mask_qt.h"
#include "tests/support/qt_application.h"
#include "tests/support/painters_pixels.h"
#include "tests/support/qt_images.h"

namespace {
using namespace platform;

struct FaceCase {
  const char* name;
  const char16_t* face;
};

// A Hebrew serif and a Hebrew sans each with plain outlines and with
// outlines whose stems the rasteriser darkens (blended in linear light),
// and a face without Hebrew, whose letters come from a fallback.
const FaceCase Faces[] = {
    {"HebrewSerif", u"Frank Ruehl CLM"}, {"HebrewSerifDarkened", u"David CLM"},
    {"HebrewSans", u"DejaVu Sans"},      {"HebrewSansDarkened", u"Nachlieli CLM"},
    {"LatinOnly", u"DejaVu Sans Mono"},
};

struct ColourPair {
  ColorRef ink, paper;
};
// The styles' black, navy and blue on white, the highlight's blue on
// yellow, and colours where every channel differs.
const ColourPair Pairs[] = {
    {RGB(0, 0, 0), RGB(255, 255, 255)},   {RGB(0, 0, 128), RGB(255, 255, 255)},
    {RGB(0, 0, 255), RGB(255, 255, 255)}, {RGB(0, 0, 255), RGB(255, 255, 0)},
    {RGB(200, 30, 90), RGB(10, 120, 40)},
};

using GlyphCase = std::tuple<FaceCase, int, int>;  // face, pixel height, weight

FontRequest Request(const GlyphCase& c) {
  FontRequest r;
  const std::u16string_view face(std::get<0>(c).face);
  std::copy(face.begin(), face.end(), r.face);
  r.height = -std::get<1>(c);
  r.weight = std::get<2>(c);
  return r;
}

// The sample once in every pair of colours, one line each, opaque.
void DrawPairs(DeviceContext& dc, const FontRequest& request) {
  const std::u16string text = u"\u05E9\u05DC\u05D5\u05DD \u05D0\u05D1\u05D2\u05D3\u05DA\u05E7, Quiet (gy) 0123";
  FontHandle font = dc.CreateFontIndirect(request);
  ASSERT_NE(font, nullptr);
  FontHandle old = dc.SelectObject(font);
  const int line = dc.GetTextMetrics().tmHeight + 2;
  int y = 0;
  for (const ColourPair& pair : Pairs) {
    dc.SetTextColor(pair.ink);
    dc.SetBkColor(pair.paper);
    dc.DrawText(text.data(), int(text.size()), {2, y, 600, y + line}, DT_LEFT | DT_SINGLELINE);
    y += line;
  }
  dc.SelectObject(old);
  dc.DeleteObject(font);
}

class GlyphBlendTest : public ::testing::TestWithParam<GlyphCase> {
 protected:
  void SetUp() override { TestApplication(); }
};

using GlyphAtRatio = std::tuple<FaceCase, int, int, int>;  // face, pixel height, weight, pixel ratio

class GlyphPixelsTest : public ::testing::TestWithParam<GlyphAtRatio> {
 protected:
  void SetUp() override { TestApplication(); }
};

// The image with the first line's first glyph (its first run of inked
// columns) moved one device pixel right.
QImage FirstGlyphMoved(const QImage& image, int line) {
  const QImage band = image.copy(0, 0, image.width(), line);
  const auto inked = [&](int x) { return InkColumns(band.copy(x, 0, 1, line)) > 0; };
  int from = 0;
  while (from < band.width() && !inked(from)) ++from;
  int to = from;
  while (to < band.width() && inked(to)) ++to;
  QImage moved = image;
  for (int y = 0; y < line; ++y) {
    for (int x = to; x > from; --x) moved.setPixel(x, y, image.pixel(x - 1, y));
    moved.setPixel(from, y, qRgb(255, 255, 255));
  }
  return moved;
}

TEST_P(GlyphPixelsTest, StraightIntoTheImageMatchesThePainter) {
  const auto& [face, pixels, weight, ratio] = GetParam();
  const FontRequest request = Request({face, pixels, weight});
  QImage direct = WhiteImage(600, 5 * (pixels * 2 + 2), ratio);
  QImage painted = direct;
  {
    QtDeviceContext dc(&direct);
    DrawPairs(dc, request);
  }
  {
    QPainter painter(&painted);
    QtDeviceContext dc(&painter);
    DrawPairs(dc, request);
  }
  // Glyphs in the first line's black on white, not only the others' paper.
  EXPECT_GT(InkColumns(direct.copy(0, 0, direct.width(), pixels * ratio)), 60 * ratio);
  const bool large = DrawnAsOutlines(pixels, ratio);
  EXPECT_TRUE(ThePaintersPixels(direct, painted, large));
  // Nearly is still near enough to tell a glyph out of place.
  if (large) {
    EXPECT_FALSE(ThePaintersPixels(FirstGlyphMoved(direct, pixels * ratio), painted, true));
  }
}

std::string GlyphAtRatioName(const ::testing::TestParamInfo<GlyphAtRatio>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param)) + "px" +
         (std::get<2>(info.param) == 700 ? "_Bold" : "") + "_Ratio" + std::to_string(std::get<3>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Faces, GlyphPixelsTest,
                         ::testing::Combine(::testing::ValuesIn(Faces), ::testing::Values(9, 13, 21, 37),
                                            ::testing::Values(400, 700), ::testing::Values(1, 2, 3)),
                         GlyphAtRatioName);
// Above 64 device pixels (from 37 at ratio 2) the painter no longer draws
// from its glyph cache but fills each run's outlines: nearly its pixels.
INSTANTIATE_TEST_SUITE_P(LargeFaces, GlyphPixelsTest,
                         ::testing::Combine(::testing::ValuesIn(Faces), ::testing::Values(70),
                                            ::testing::Values(400, 700), ::testing::Values(2, 3)),
                         GlyphAtRatioName);

// Every face kind is blended by rule, none left to the slow painter.
TEST_P(GlyphBlendTest, FaceIsBlendedByRule) {
  QFont font(QString::fromUtf16(std::get<0>(GetParam()).face));
  font.setPixelSize(std::get<1>(GetParam()));
  font.setWeight(QFont::Weight(std::get<2>(GetParam())));
  const QRawFont face = QRawFont::fromFont(font);
  const quint32 glyph = face.glyphIndexesForString(QStringLiteral("g")).front();
  const GlyphMask mask = RenderGlyphMask(face, glyph, GlyphBlend::Unknown);
  ASSERT_TRUE(HasPartialCoverage(mask));
  const GlyphBlend blend = FindGlyphBlend(face, glyph, mask, qRgb(0, 0, 0), qRgb(255, 255, 255));
  EXPECT_TRUE(blend == GlyphBlend::Plain || blend == GlyphBlend::Linear) << int(blend);
}

INSTANTIATE_TEST_SUITE_P(Faces, GlyphBlendTest,
                         ::testing::Combine(::testing::ValuesIn(Faces), ::testing::Values(9, 13, 21, 37),
                                            ::testing::Values(400, 700)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(std::get<1>(info.param)) + "px" +
                                  (std::get<2>(info.param) == 700 ? "_Bold" : "");
                         });

using FaceCase2 = std::tuple<FaceCase, int>;  // face, weight

class LoadedFaceTest : public ::testing::TestWithParam<FaceCase2> {
 protected:
  void SetUp() override { TestApplication(); }

  QFont Font(int pixels) const {
    QFont font(QString::fromUtf16(std::get<0>(GetParam()).face));
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(std::get<1>(GetParam())));
    font.setKerning(false);
    return font;
  }
};

// A size made from a loaded face has the metrics, advances, outline boxes
// and coverage of every glyph that the face loaded for that size has.
TEST_P(LoadedFaceTest, NewSizeIsTheFaceOfThatSize) {
  LoadedFace(Font(20));
  const QString sample = QString::fromUtf16(u"\u05D0\u05D1\u05D2\u05D3\u05DA\u05E7\u05E9\u05EA Quiet (gy) 0123,.");
  for (int pixels : {9, 13, 21, 37}) {
    SCOPED_TRACE(pixels);
    const QRawFont made = LoadedFace(Font(pixels));
    const QRawFont loaded = QRawFont::fromFont(Font(pixels));
    ASSERT_TRUE(made.isValid());
    EXPECT_EQ(made.pixelSize(), loaded.pixelSize());
    EXPECT_EQ(made.ascent(), loaded.ascent());
    EXPECT_EQ(made.descent(), loaded.descent());
    EXPECT_EQ(made.averageCharWidth(), loaded.averageCharWidth());
    EXPECT_EQ(made.maxCharWidth(), loaded.maxCharWidth());
    const QList<quint32> glyphs = loaded.glyphIndexesForString(sample);
    ASSERT_EQ(made.glyphIndexesForString(sample), glyphs);
    EXPECT_EQ(made.advancesForGlyphIndexes(glyphs), loaded.advancesForGlyphIndexes(glyphs));
    for (quint32 glyph : glyphs) {
      EXPECT_EQ(made.boundingRect(glyph), loaded.boundingRect(glyph)) << glyph;
      EXPECT_EQ(made.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing),
                loaded.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing))
          << glyph;
    }
  }
}

// Fonts that differ only in what the reader's styles add (colour, place,
// order) and in size load their face once between them.
TEST_P(LoadedFaceTest, VariantsAndSizesLoadTheFaceOnce) {
  QImage image = WhiteImage(400, 60);
  QtDeviceContext dc(&image, 96);
  const int before = FacesLoaded();
  const std::u16string text = u"\u05E9\u05DC\u05D5\u05DD Quiet";
  for (int pixels : {16, 16, 16, 22, 30}) {
    FontRequest r;
    const std::u16string_view face(std::get<0>(GetParam()).face);
    std::copy(face.begin(), face.end(), r.face);
    r.height = -pixels;
    r.weight = std::get<1>(GetParam());
    FontHandle font = dc.CreateFontIndirect(r);
    ASSERT_NE(font, nullptr);
    FontHandle old = dc.SelectObject(font);
    dc.DrawText(text.data(), int(text.size()), {0, 0, 400, 60}, DT_LEFT | DT_SINGLELINE);
    dc.SelectObject(old);
    dc.DeleteObject(font);
  }
  EXPECT_LE(FacesLoaded() - before, 1);
}

INSTANTIATE_TEST_SUITE_P(Faces, LoadedFaceTest,
                         ::testing::Combine(::testing::ValuesIn(Faces), ::testing::Values(400, 700)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == 700 ? "_Bold" : "");
                         });

}  // namespace
