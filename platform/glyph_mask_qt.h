#pragma once
// Glyphs and fills written straight into a 32-bit image, for the screen's
// backing image. Each glyph is drawn once per pair of text and background
// colours by Qt's own painter and kept as a tile; drawing it again over
// its background colour copies the tile's pixels, which are exactly what
// the painter would make, without the painter's per-glyph overhead.
#include <QImage>
#include <QRawFont>
#include <QRect>

#include <cstdint>
#include <vector>

namespace platform {

// Where a glyph leaves ink: left and top place its first column and row
// from the pen position on the baseline (y down); coverage is 0 where it
// leaves none and 255 where it covers the pixel whole.
struct GlyphMask {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, row by row
};

// The glyph's ink as Qt's painter draws it at a whole-pixel position.
GlyphMask RenderGlyphMask(const QRawFont& face, quint32 index);

// The glyph's pixels over paper in ink, in the mask's box.
std::vector<QRgb> RenderGlyphTile(const QRawFont& face, quint32 index, const GlyphMask& mask, QRgb ink,
                                  QRgb paper);

// Whether drawing may go straight into image: a 32-bit format at one
// device pixel per pixel.
bool WritableDirectly(const QImage& image);

// Fills area (clipped to the image) with the opaque colour rgb.
void FillPixels(QImage& image, const QRect& area, QRgb rgb);

// Copies the opaque 32-bit picture with its top-left corner at (x, y),
// clipped to the image; gives the area written.
QRect CopyPixels(QImage& image, const QImage& picture, int x, int y);

// An image's pixels, taken once for many glyphs.
struct PixelRows {
  QRgb* bits;
  qsizetype stride;  // pixels from one row to the next
  QRgb* Row(int y) const { return bits + y * stride; }
};
PixelRows PixelsOf(QImage& image);

// Copies the glyph's tile with its pen position at (x, baseline), touching
// only pixels inside clip (already inside the image). Gives false, drawing
// nothing, when a pixel the glyph does not cover whole in ink is not
// paper: there the painter must blend. Known clean: the pixels are paper
// for sure, no need to look.
bool CopyGlyph(const PixelRows& image, const GlyphMask& mask, const std::vector<QRgb>& tile, int x, int baseline,
               const QRect& clip, QRgb ink, QRgb paper, bool knownClean);

}  // namespace platform
