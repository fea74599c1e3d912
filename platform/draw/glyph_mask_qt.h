#pragma once
// Glyphs and fills written straight into a 32-bit image, for the screen's
// backing image, at a whole number of device pixels per pixel. Each glyph
// is rasterised once per face, size and pixel ratio into its coverage map;
// its pixels in a pair of text and background colours are blended from
// that map by the rule Qt's painter follows for the face (or, above one
// device pixel per pixel, taken from the painter's own drawing of the
// glyph alone), so drawing it again over its background colour copies
// pixels that are exactly what the painter would make, without the
// painter's per-glyph overhead.
#include <QImage>
#include <QRawFont>
#include <QRect>

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

// Where a glyph leaves ink: left and top place its first column and row
// from the pen position on the baseline (y down), in device pixels;
// coverage is 0 where it leaves none and 255 where it covers the pixel
// whole.
struct GlyphMask {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, row by row
};

// How Qt's painter blends a face's glyphs over the background: plainly in
// the colours' own values, or in linear light (faces whose stems the
// rasteriser darkens); Painter when neither rule gives its pixels, so the
// painter itself draws each glyph. Unknown until a glyph with partial
// coverage has told.
enum class GlyphBlend : std::uint8_t { Unknown, Plain, Linear, Painter };

// The most device pixels per pixel drawn straight into an image.
constexpr int MostDirectRatio = 4;

// The glyph's ink at a whole-pixel position, ratio device pixels per pixel:
// from its coverage map, or as the painter draws it black on white when
// the face's blend is Painter (always above ratio 1).
GlyphMask RenderGlyphMask(const QRawFont& face, quint32 index, GlyphBlend blend, int ratio = 1);

// Whether some pixel of the mask is covered in part.
bool HasPartialCoverage(const GlyphMask& mask);

// The pixel for each coverage value of a glyph in ink over paper.
using BlendTable = std::array<QRgb, 256>;
BlendTable MakeBlendTable(QRgb ink, QRgb paper, GlyphBlend blend);

// The glyph's pixels in the mask's box, from its coverage.
std::vector<QRgb> BlendGlyphTile(const GlyphMask& mask, const BlendTable& table);

// The glyph's pixels over paper in ink, in the mask's box, drawn by the
// painter at ratio device pixels per pixel.
std::vector<QRgb> RenderGlyphTile(const QRawFont& face, quint32 index, const GlyphMask& mask, QRgb ink, QRgb paper,
                                  int ratio = 1);

// Which rule gives the pixels the painter draws for the glyph in ink over
// paper, placed as the mask says: Plain or Linear; Unknown when both do
// (no partial coverage), Painter when neither does.
GlyphBlend FindGlyphBlend(const QRawFont& face, quint32 index, const GlyphMask& mask, QRgb ink, QRgb paper);

// Whether drawing may go straight into image: a 32-bit format at a whole
// number of device pixels per pixel, at most MostDirectRatio.
bool WritableDirectly(const QImage& image);

// Whether Qt's raster painter draws a face's glyphs at pixelSize, ratio
// device pixels per pixel, by filling their outlines (above
// QT_MAX_CACHED_GLYPH_SIZE device pixels, 64 unless set) rather than from
// its glyph cache: then a glyph's pixels hang on where it stands to the
// last bit of its outline's points, and on its neighbours in the run.
bool DrawnAsOutlines(qreal pixelSize, int ratio);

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
