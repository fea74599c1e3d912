/*
 * Turns single glyphs into blocks of finished pixels and writes those, fills and pictures into
 * 32-bit images. A glyph first becomes a mask of coverage bytes; the mask becomes a tile of opaque
 * pixels for one ink and paper, through a blend table or from the painter's own drawing; CopyGlyph
 * then places the tile. FindGlyphBlend chooses between the ways by comparing the painter's drawing
 * with what each blend rule predicts. Mask, tile and drawing share one geometry, so they must come
 * from the same face, glyph and ratio.
 */
#include "platform/draw/glyph_mask_qt.h"

#include <QGlyphRun>
#include <QPainter>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// The glyph drawn in ink over paper at ratio device pixels per pixel (at a
// whole-pixel place, as the device context places every glyph), with room
// around its outline's box for hinting and smoothing; origin is its pen
// position in the image's device pixels.
QImage DrawAlone(const QRawFont& face, quint32 index, QRgb ink, QRgb paper, int ratio, QPoint* origin) {
  const QRectF box = face.boundingRect(index);
  // Half the pixel size plus two on every side: 10 pixels for a 16 pixel face.
  const int pad = int(face.pixelSize() / 2) + 2;
  // Rounding down keeps the pen on a whole pixel: with a pad of 10 and a box starting at -1.3, the
  // pen stands at 12 and the outline starts at 10.7.
  const QPoint pen(pad - int(std::floor(box.left())), pad - int(std::floor(box.top())));
  QImage scratch(ratio * (int(std::ceil(box.width())) + 2 * pad + 1),
                 ratio * (int(std::ceil(box.height())) + 2 * pad + 1), QImage::Format_RGB32);
  // The size above is in device pixels, while the painter works in pixels once the ratio is set;
  // so the ratio comes before the painter, and the origin is scaled back afterwards.
  scratch.setDevicePixelRatio(ratio);
  scratch.fill(QColor(paper));
  QPainter p(&scratch);
  p.setPen(QColor(ink));
  QGlyphRun run;
  run.setRawFont(face);
  run.setGlyphIndexes({index});
  run.setPositions({QPointF(0, 0)});
  p.drawGlyphRun(QPointF(pen), run);
  *origin = pen * ratio;
  return scratch;
}

// The glyph's ink as the painter leaves it black on white.
GlyphMask MaskFromPainter(const QRawFont& face, quint32 index, int ratio) {
  QPoint origin;
  const QImage scratch = DrawAlone(face, index, qRgb(0, 0, 0), qRgb(255, 255, 255), ratio, &origin);
  const int width = scratch.width(), height = scratch.height();
  // The bounds start inside out, so the first inked pixel sets all four, and a right still at -1
  // means no ink was found.
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  GlyphMask mask;
  // A glyph without ink, such as a space, gives a mask of width 0 with no coverage bytes.
  if (right < 0) return mask;
  mask.left = left - origin.x();
  mask.top = top - origin.y();
  mask.width = right - left + 1;
  mask.height = bottom - top + 1;
  mask.coverage.resize(std::size_t(mask.width) * std::size_t(mask.height));
  std::uint8_t* out = mask.coverage.data();
  for (int y = top; y <= bottom; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    // White paper reads 255 and gives 0, black ink reads 0 and gives 255; a blue of 64 gives 191.
    for (int x = left; x <= right; ++x) *out++ = std::uint8_t(255 - qBlue(row[x]));
  }
  return mask;
}

// The glyph's coverage map as the rasteriser gives it, placed from the
// whole pixels around its outline's box and cut to where it has ink. False
// when the map is not one byte a pixel.
bool MaskFromCoverageMap(const QRawFont& face, quint32 index, GlyphMask* mask) {
  const QImage map = face.alphaMapForGlyph(index, QRawFont::PixelAntialiasing);
  *mask = GlyphMask{};
  // No map counts as a glyph without ink, not as a failure, so the painter is not asked.
  if (map.isNull()) return true;
  if (map.format() != QImage::Format_Alpha8 && map.format() != QImage::Format_Grayscale8 &&
      map.format() != QImage::Format_Indexed8)
    return false;
  int left = map.width(), right = -1, top = map.height(), bottom = -1;
  for (int y = 0; y < map.height(); ++y) {
    const uchar* row = map.constScanLine(y);
    for (int x = 0; x < map.width(); ++x) {
      if (row[x] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return true;
  const QRectF box = face.boundingRect(index);
  // The map's first column is taken to lie at the box's left rounded down: a box starting at 0.6
  // whose first inked column is 1 gives a left of 1.
  mask->left = int(std::floor(box.left())) + left;
  mask->top = int(std::floor(box.top())) + top;
  mask->width = right - left + 1;
  mask->height = bottom - top + 1;
  mask->coverage.resize(std::size_t(mask->width) * std::size_t(mask->height));
  std::uint8_t* out = mask->coverage.data();
  for (int y = top; y <= bottom; ++y) out = std::copy_n(map.constScanLine(y) + left, mask->width, out);
  return true;
}

// Linear light as Qt's raster engine keeps it for text: 16-bit values
// through tables of 4080 steps for the platform's text gamma (1.7 here).
constexpr double TextGamma = 1.7;
// Sixteen steps per colour value, so a byte shifted left by 4 is an index, and 255 lands on the
// last entry, 4080.
constexpr int LightSteps = 255 * 16;

struct LightTables {
  std::array<std::uint16_t, LightSteps + 1> toLinear, fromLinear;
};

// Both tables are built at the first call and kept for the rest of the run.
const LightTables& Light() {
  static const LightTables tables = [] {
    LightTables t;
    for (int i = 0; i <= LightSteps; ++i) {
      const double v = i / double(LightSteps);
      t.toLinear[std::size_t(i)] = std::uint16_t(std::lround(std::pow(v, TextGamma) * (255 * 256)));
      t.fromLinear[std::size_t(i)] = std::uint16_t(std::lround(std::pow(v, 1 / TextGamma) * (255 * 256)));
    }
    return t;
  }();
  return tables;
}

// Table values end at 65280; adding the high byte stretches them to the full 16 bits, as 65280 +
// 255 = 65535.
std::uint32_t ToLinear(std::uint32_t v) {
  const std::uint32_t t = Light().toLinear[v << 4];
  return t + (t >> 8);
}

// Undoes the stretch before indexing: 65535 becomes 65280, and shifted right by 4 that is 4080,
// the last entry. Without it the index would be 4095, past the end.
std::uint32_t FromLinear(std::uint32_t v) {
  v -= v >> 8;
  return (std::uint32_t(Light().fromLinear[v >> 4]) + 0x80) >> 8;
}

// One channel, coverage c of ink over paper, 0 < c < 255.
std::uint32_t BlendLinear(std::uint32_t ink, std::uint32_t paper, std::uint32_t c) {
  // Black over white at coverage 128 mixes to 32639, which comes back as 169, where the plain rule
  // gives 127.
  const std::uint32_t mixed = (ToLinear(ink) * c + 127) / 255 + (ToLinear(paper) * (255 - c) + 127) / 255;
  return FromLinear(std::min<std::uint32_t>(mixed, 0xFFFF));
}

// Divides x * a by 255 with rounding, using shifts alone: 255 * 255 gives 65025 + 254 + 128, whose
// high byte is 255.
std::uint32_t ByteMultiply(std::uint32_t x, std::uint32_t a) {
  const std::uint32_t t = x * a;
  return (t + (t >> 8) + 0x80) >> 8;
}

// Each part is rounded by itself before adding. The sum cannot pass 255, since 255 multiplied by c
// gives exactly c.
std::uint32_t BlendPlain(std::uint32_t ink, std::uint32_t paper, std::uint32_t c) {
  return ByteMultiply(ink, c) + ByteMultiply(paper, 255 - c);
}

// Whether the painter's drawing of the glyph (scratch, pen position at
// origin) is the table's pixels in the mask's box and paper elsewhere.
bool DrawnAsTable(const QImage& scratch, QPoint origin, const GlyphMask& mask, const BlendTable& table, QRgb paper) {
  const int left = origin.x() + mask.left, top = origin.y() + mask.top;
  // A box reaching outside the drawing cannot match, and is refused before its offsets are used;
  // an empty mask has no box to check.
  if (mask.width > 0 && (left < 0 || top < 0 || left + mask.width > scratch.width() ||
                         top + mask.height > scratch.height()))
    return false;
  const QRgb background = 0xFF000000u | paper;
  for (int y = 0; y < scratch.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    const bool inRows = y >= top && y < top + mask.height;
    for (int x = 0; x < scratch.width(); ++x) {
      const bool inside = inRows && x >= left && x < left + mask.width;
      const QRgb expected =
          inside ? table[mask.coverage[std::size_t(y - top) * std::size_t(mask.width) + std::size_t(x - left)]]
                 : background;
      // The alpha byte is forced on, so only the colours are compared; a single differing pixel,
      // inside the box or out, rules the table out.
      if ((row[x] | 0xFF000000u) != expected) return false;
    }
  }
  return true;
}

}  // namespace

// A face still Unknown tries the coverage map too. When the map is in another format, the
// painter's drawing takes its place.
GlyphMask RenderGlyphMask(const QRawFont& face, quint32 index, GlyphBlend blend, int ratio) {
  GlyphMask mask;
  if (ratio == 1 && blend != GlyphBlend::Painter && MaskFromCoverageMap(face, index, &mask)) return mask;
  return MaskFromPainter(face, index, ratio);
}

// Coverages 0 and 255 give paper and ink under either rule, so only a value between them can tell
// the rules apart.
bool HasPartialCoverage(const GlyphMask& mask) {
  return std::any_of(mask.coverage.begin(), mask.coverage.end(), [](std::uint8_t c) { return c != 0 && c != 255; });
}

// The two ends are set directly, as BlendLinear is meant for the values between. Any blend other
// than Linear gets the plain rule.
BlendTable MakeBlendTable(QRgb ink, QRgb paper, GlyphBlend blend) {
  BlendTable table;
  const auto channel = blend == GlyphBlend::Linear ? BlendLinear : BlendPlain;
  table[0] = 0xFF000000u | paper;
  table[255] = 0xFF000000u | ink;
  for (std::uint32_t c = 1; c < 255; ++c)
    table[c] = qRgb(int(channel(std::uint32_t(qRed(ink)), std::uint32_t(qRed(paper)), c)),
                    int(channel(std::uint32_t(qGreen(ink)), std::uint32_t(qGreen(paper)), c)),
                    int(channel(std::uint32_t(qBlue(ink)), std::uint32_t(qBlue(paper)), c)));
  return table;
}

std::vector<QRgb> BlendGlyphTile(const GlyphMask& mask, const BlendTable& table) {
  std::vector<QRgb> tile(mask.coverage.size());
  std::transform(mask.coverage.begin(), mask.coverage.end(), tile.begin(), [&](std::uint8_t c) { return table[c]; });
  return tile;
}

// The drawing's size and origin do not depend on the colours, so a mask made for the same face,
// glyph and ratio fits here unchecked. An empty mask gives an empty tile.
std::vector<QRgb> RenderGlyphTile(const QRawFont& face, quint32 index, const GlyphMask& mask, QRgb ink, QRgb paper,
                                  int ratio) {
  QPoint origin;
  const QImage scratch = DrawAlone(face, index, ink, paper, ratio, &origin);
  std::vector<QRgb> tile(mask.coverage.size());
  QRgb* out = tile.data();
  for (int y = 0; y < mask.height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(origin.y() + mask.top + y));
    out = std::copy_n(row + origin.x() + mask.left, mask.width, out);
  }
  return tile;
}

// Works at ratio 1 only, so the mask must be made at ratio 1 as well.
GlyphBlend FindGlyphBlend(const QRawFont& face, quint32 index, const GlyphMask& mask, QRgb ink, QRgb paper) {
  QPoint origin;
  const QImage scratch = DrawAlone(face, index, ink, paper, 1, &origin);
  const bool plain = DrawnAsTable(scratch, origin, mask, MakeBlendTable(ink, paper, GlyphBlend::Plain), paper);
  const bool linear = DrawnAsTable(scratch, origin, mask, MakeBlendTable(ink, paper, GlyphBlend::Linear), paper);
  if (plain && linear) return GlyphBlend::Unknown;
  if (plain) return GlyphBlend::Plain;
  return linear ? GlyphBlend::Linear : GlyphBlend::Painter;
}

// Both formats hold an opaque colour as 0xFF000000 | rgb, so the same stores serve either. A ratio
// of 2 passes; 1.25 and 5 do not.
bool WritableDirectly(const QImage& image) {
  const qreal ratio = image.devicePixelRatio();
  return (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied) &&
         ratio >= 1 && ratio <= MostDirectRatio && ratio == std::floor(ratio);
}

// The limit is read once per run, and unset, unreadable or 0 means 64. A size of 32 at ratio 2 is
// exactly 64 and stays in the cache; 40 at ratio 2 is 80 and goes by outlines.
bool DrawnAsOutlines(qreal pixelSize, int ratio) {
  static const int most = [] {
    const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
    return set != 0 ? set : 64;
  }();
  return pixelSize * ratio > most;
}

namespace {

// n pixels of one colour from row on, with ordinary stores: a colour of
// four equal bytes (white, the page's clear) by memset, which measures
// fastest here; others four at a time where the machine can.
void FillRow(QRgb* row, qsizetype n, QRgb pixel) {
  const std::uint8_t byte = std::uint8_t(pixel);
  if (pixel == 0x01010101u * byte) {
    std::memset(row, byte, std::size_t(n) * sizeof(QRgb));
    return;
  }
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(int(pixel));
  // Unaligned stores, as a row may begin at any pixel; the last one to three pixels are left to
  // fill_n below.
  for (; n >= 4; n -= 4, row += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row), four);
#endif
  std::fill_n(row, n, pixel);
}

// Compares four pixels at a time where it can, then the rest singly: 7 pixels are one group and
// three more. No pixels at all count as a match.
bool AllOf(const QRgb* row, int n, QRgb pixel) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(int(pixel));
  for (; i + 4 <= n; i += 4) {
    const __m128i same = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)), four);
    if (_mm_movemask_epi8(same) != 0xFFFF) return false;
  }
#endif
  for (; i < n; ++i)
    if (row[i] != pixel) return false;
  return true;
}

}  // namespace

void FillPixels(QImage& image, const QRect& area, QRgb rgb) {
  const QRect r = area & image.rect();
  if (r.isEmpty()) return;
  const QRgb pixel = 0xFF000000u | rgb;
  // Asking for writable bits gives the image its own copy if its data is shared, so the pointer is
  // taken before any row is computed.
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  // Rows that are filled whole and have no padding between them form one run, so a single call
  // covers them all.
  if (r.width() == image.width() && stride == qsizetype(image.width()) * 4) {
    FillRow(reinterpret_cast<QRgb*>(bits + r.top() * stride), qsizetype(r.width()) * r.height(), pixel);
    return;
  }
  for (int y = r.top(); y <= r.bottom(); ++y) FillRow(reinterpret_cast<QRgb*>(bits + y * stride) + r.left(), r.width(), pixel);
}

// A corner left of or above the image skips the picture's first columns or rows: at x = -3 copying
// starts from picture column 3. Both images must hold 32-bit pixels, as rows are copied byte for
// byte.
QRect CopyPixels(QImage& image, const QImage& picture, int x, int y) {
  const QRect r = QRect(QPoint(x, y), picture.size()) & image.rect();
  if (r.isEmpty()) return r;
  const qsizetype bytes = qsizetype(r.width()) * qsizetype(sizeof(QRgb));
  for (int row = r.top(); row <= r.bottom(); ++row) {
    const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(row - y)) + (r.left() - x);
    std::memcpy(reinterpret_cast<QRgb*>(image.scanLine(row)) + r.left(), from, std::size_t(bytes));
  }
  return r;
}

// The pointer is good only while the image keeps its present buffer; take the rows again after it
// is resized, replaced or shared.
PixelRows PixelsOf(QImage& image) {
  return {reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / qsizetype(sizeof(QRgb))};
}

// Checks everything before writing anything, so after false the painter can draw the glyph on an
// untouched image.
bool CopyGlyph(const PixelRows& image, const GlyphMask& mask, const std::vector<QRgb>& tile, int x, int baseline,
               const QRect& clip, QRgb ink, QRgb paper, bool knownClean) {
  const int atLeft = x + mask.left, atTop = baseline + mask.top;
  // QRect's right and bottom are the last pixels inside, so 1 is added to make these ends
  // exclusive.
  const int left = std::max(atLeft, clip.left()), right = std::min(atLeft + mask.width, clip.right() + 1);
  const int top = std::max(atTop, clip.top()), bottom = std::min(atTop + mask.height, clip.bottom() + 1);
  // A glyph clipped away entirely, or one without ink, is done already and needs no painter.
  if (left >= right || top >= bottom) return true;
  const int n = right - left;
  const QRgb background = 0xFF000000u | paper;
  const QRgb whole = 0xFF000000u | ink;
  // Index of the first visible pixel of image row y, in tile and coverage alike: with a mask 8
  // wide at column 10 and row 5, clipped to start at column 12, row 7 gives 2 * 8 + 2 = 18.
  const auto offset = [&](int y) {
    return std::size_t(y - atTop) * std::size_t(mask.width) + std::size_t(left - atLeft);
  };
  // Becomes true only once the last row has been found plain. A caller wrongly claiming it would
  // have a neighbour's ink overwritten by the tile's paper.
  bool clean = knownClean;
  for (int y = top; !clean && y < bottom; ++y) {
    if (!AllOf(image.Row(y) + left, n, background)) break;
    clean = y == bottom - 1;
  }
  if (clean) {
    // Over plain paper the tile is the painter's result, pixel for pixel.
    for (int y = top; y < bottom; ++y) {
      const QRgb* from = tile.data() + offset(y);
      QRgb* to = image.Row(y) + left;
      for (int i = 0; i < n; ++i) to[i] = from[i];
    }
    return true;
  }
  // Something is there already (a neighbour's ink): the tile still holds
  // where the glyph leaves nothing or covers whole, else the painter blends.
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* cover = mask.coverage.data() + offset(y);
    const QRgb* from = tile.data() + offset(y);
    const QRgb* to = image.Row(y) + left;
    // The tile is checked along with the coverage, so a pixel passes only if the tile too holds
    // plain paper or full ink there.
    for (int i = 0; i < n; ++i)
      if (to[i] != background && !(cover[i] == 0 && from[i] == background) &&
          !(cover[i] == 255 && from[i] == whole))
        return false;
  }
  for (int y = top; y < bottom; ++y) {
    const QRgb* from = tile.data() + offset(y);
    QRgb* to = image.Row(y) + left;
    // Where the tile holds paper, a neighbour's ink is left standing; elsewhere the tile's pixel
    // is written.
    for (int i = 0; i < n; ++i)
      if (to[i] == background || from[i] != background) to[i] = from[i];
  }
  return true;
}

}  // namespace platform
