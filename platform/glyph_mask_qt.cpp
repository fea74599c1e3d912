/*
 * Has the painter draw a glyph on a scratch image and keeps the result for copying.
 * RenderGlyphMask draws it black on white to find the ink's box and coverage, RenderGlyphTile
 * draws it in the real colours and cuts out that same box, and CopyGlyph puts the tile into an
 * image, using the coverage where other ink is in the way. Mask and tile must therefore belong to
 * one glyph and face.
 */
#include "platform/glyph_mask_qt.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// The glyph drawn in ink over paper, with room around its outline's box
// for hinting and smoothing; origin is its pen position in the image.
QImage DrawAlone(const QRawFont& face, quint32 index, QRgb ink, QRgb paper, QPoint* origin) {
  const QRectF box = face.boundingRect(index);
  const int pad = int(face.pixelSize() / 2) + 2;
  *origin = QPoint(pad - int(std::floor(box.left())), pad - int(std::floor(box.top())));
  // The extra pixel makes up for a box that starts off the pixel grid: from 0.6 to 2.5 it is 1.9
  // wide, which rounds up to 2, yet it touches three columns.
  QImage scratch(int(std::ceil(box.width())) + 2 * pad + 1, int(std::ceil(box.height())) + 2 * pad + 1,
                 QImage::Format_RGB32);
  scratch.fill(QColor(paper));
  QPainter p(&scratch);
  p.setPen(QColor(ink));
  QGlyphRun run;
  run.setRawFont(face);
  run.setGlyphIndexes({index});
  run.setPositions({QPointF(0, 0)});
  p.drawGlyphRun(QPointF(*origin), run);
  return scratch;
}

}  // namespace

GlyphMask RenderGlyphMask(const QRawFont& face, quint32 index) {
  QPoint origin;
  // Black on white makes each channel 255 minus the coverage, so one channel is enough to read it
  // back.
  const QImage scratch = DrawAlone(face, index, qRgb(0, 0, 0), qRgb(255, 255, 255), &origin);
  const int width = scratch.width(), height = scratch.height();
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
  if (right < 0) return mask;
  // From scratch coordinates to pen coordinates: ink from column 12 with the pen at 11 gives left
  // = 1.
  mask.left = left - origin.x();
  mask.top = top - origin.y();
  mask.width = right - left + 1;
  mask.height = bottom - top + 1;
  mask.coverage.resize(std::size_t(mask.width) * std::size_t(mask.height));
  std::uint8_t* out = mask.coverage.data();
  for (int y = top; y <= bottom; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = left; x <= right; ++x) *out++ = std::uint8_t(255 - qBlue(row[x]));
  }
  return mask;
}

std::vector<QRgb> RenderGlyphTile(const QRawFont& face, quint32 index, const GlyphMask& mask, QRgb ink,
                                  QRgb paper) {
  QPoint origin;
  // The scratch size and pen position depend on face and glyph, not on colour, so the mask's box
  // lies where the black drawing had it.
  const QImage scratch = DrawAlone(face, index, ink, paper, &origin);
  std::vector<QRgb> tile(mask.coverage.size());
  QRgb* out = tile.data();
  for (int y = 0; y < mask.height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(origin.y() + mask.top + y));
    out = std::copy_n(row + origin.x() + mask.left, mask.width, out);
  }
  return tile;
}

bool WritableDirectly(const QImage& image) {
  return (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied) &&
         image.devicePixelRatio() == 1.0;
}

namespace {

// n pixels of one colour from row on; four at a time where the machine can.
// Long stretches (a whole page) bypass the cache: they would only push out
// what is drawn next.
void FillRow(QRgb* row, qsizetype n, QRgb pixel) {
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(int(pixel));
  // From 262144 pixels on, which is 1 MiB at four bytes each, the fill streams; 1024 x 256 pixels
  // are just enough.
  if (n >= (1 << 18)) {
    // Streaming needs an address on a 16-byte boundary, so up to three single pixels go first.
    for (; n > 0 && (reinterpret_cast<std::uintptr_t>(row) & 15) != 0; --n) *row++ = pixel;
    for (; n >= 4; n -= 4, row += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(row), four);
    // Streamed stores are weakly ordered; the fence puts them ahead of any store that follows.
    _mm_sfence();
  }
  for (; n >= 4; n -= 4, row += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row), four);
#endif
  std::fill_n(row, n, pixel);
}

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
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  if (r.width() == image.width() && stride == qsizetype(image.width()) * 4) {
    FillRow(reinterpret_cast<QRgb*>(bits + r.top() * stride), qsizetype(r.width()) * r.height(), pixel);
    return;
  }
  for (int y = r.top(); y <= r.bottom(); ++y) FillRow(reinterpret_cast<QRgb*>(bits + y * stride) + r.left(), r.width(), pixel);
}

QRect CopyPixels(QImage& image, const QImage& picture, int x, int y) {
  // r is in image coordinates; subtracting x and y gives the picture's. With x = -3, r starts at
  // column 0 and the copy reads from picture column 3.
  const QRect r = QRect(QPoint(x, y), picture.size()) & image.rect();
  if (r.isEmpty()) return r;
  const qsizetype bytes = qsizetype(r.width()) * qsizetype(sizeof(QRgb));
  for (int row = r.top(); row <= r.bottom(); ++row) {
    const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(row - y)) + (r.left() - x);
    std::memcpy(reinterpret_cast<QRgb*>(image.scanLine(row)) + r.left(), from, std::size_t(bytes));
  }
  return r;
}

// The pointer holds only while the image keeps this pixel block; replacing the image, or detaching
// it from a later copy, calls for new PixelRows.
PixelRows PixelsOf(QImage& image) {
  return {reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / qsizetype(sizeof(QRgb))};
}

bool CopyGlyph(const PixelRows& image, const GlyphMask& mask, const std::vector<QRgb>& tile, int x, int baseline,
               const QRect& clip, QRgb ink, QRgb paper, bool knownClean) {
  const int atLeft = x + mask.left, atTop = baseline + mask.top;
  // QRect's right() and bottom() are the last pixel inside, hence the + 1 for ranges that end one
  // past.
  const int left = std::max(atLeft, clip.left()), right = std::min(atLeft + mask.width, clip.right() + 1);
  const int top = std::max(atTop, clip.top()), bottom = std::min(atTop + mask.height, clip.bottom() + 1);
  if (left >= right || top >= bottom) return true;
  const int n = right - left;
  const QRgb background = 0xFF000000u | paper;
  const QRgb whole = 0xFF000000u | ink;
  // Index of row y's first visible pixel in both tile and coverage: with a width of 8, two rows
  // and two columns clipped off give 2 * 8 + 2 = 18.
  const auto offset = [&](int y) {
    return std::size_t(y - atTop) * std::size_t(mask.width) + std::size_t(left - atLeft);
  };
  bool clean = knownClean;
  // clean turns true only once the last row has passed; the first row with other pixels leaves it
  // false.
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
    for (int i = 0; i < n; ++i)
      if (to[i] != background && !(cover[i] == 0 && from[i] == background) &&
          !(cover[i] == 255 && from[i] == whole))
        return false;
  }
  for (int y = top; y < bottom; ++y) {
    // Writing starts only after every row has passed the check above.
    const QRgb* from = tile.data() + offset(y);
    QRgb* to = image.Row(y) + left;
    for (int i = 0; i < n; ++i)
      if (to[i] == background || from[i] != background) to[i] = from[i];
  }
  return true;
}

}  // namespace platform
