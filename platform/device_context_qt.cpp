/*
 * Carries out the classic drawing calls with a QPainter. Fonts are QtFont objects that cache
 * glyphs, whole-pixel advances and ink boxes as units are first used; measuring and DrawText read
 * the same cache, so measured widths match what is painted. An owned painter begins at the first
 * drawing call and ends in Flush, while a borrowed one is left to its owner. Measuring needs no
 * active painter, only a selected font.
 */
#include "platform/device_context_qt.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace platform {
namespace {

QColor ToQColor(ColorRef c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Wants all letters from alef to tav, final forms included; one gap rejects the family.
bool HasHebrewLetters(const QString& family) {
  QRawFont raw = QRawFont::fromFont(QFont(family));
  if (!raw.isValid()) return false;
  for (char16_t u = 0x05D0; u <= 0x05EA; ++u)
    if (!raw.supportsCharacter(QChar(u))) return false;
  return true;
}

// One unit of a font: its glyph, the face that has it and its advance.
struct GlyphSlot {
  // Index 0 is the font's missing-glyph shape, hence the mark for "not found" below.
  quint32 index = 0;
  std::int16_t advance = 0;
  // An index into QtFont::faces; its byte width is why Resolve limits that list.
  std::uint8_t face = 0;
  bool resolved = false;   // fallback looked up (or not needed)
  bool drawn = false;      // has something to draw
  // Where its ink reaches, from its origin on the baseline (y down).
  std::int16_t inkLeft = 0, inkRight = 0, inkTop = 0, inkBottom = 0;

  // Rounds outwards so the box never cuts off ink: -0.3 to 7.2 becomes -1 to 8.
  void SetInk(const QRectF& box) {
    inkLeft = std::int16_t(std::floor(box.left()));
    inkRight = std::int16_t(std::ceil(box.right()));
    inkTop = std::int16_t(std::floor(box.top()));
    inkBottom = std::int16_t(std::ceil(box.bottom()));
  }
};
using GlyphPage = std::array<GlyphSlot, 256>;

// Control units and surrogates draw nothing and take no room.
bool Invisible(char16_t u) { return u < 0x20 || (u >= 0x7F && u < 0xA0) || (u >= 0xD800 && u < 0xE000); }

struct QtFont : FontObject {
  QFont font;
  std::vector<QRawFont> faces;  // [0] the face asked for, then fallbacks
  TextMetrics metrics;
  std::array<std::unique_ptr<GlyphPage>, 256> pages;

  // The high byte picks the page and the low byte the slot: 0x05D0 is slot 0xD0 of page 5. A page
  // is filled whole on first use, from the first face only.
  GlyphPage& Page(char16_t u) {
    auto& page = pages[u >> 8];
    if (!page) {
      page = std::make_unique<GlyphPage>();
      QChar chars[256];
      for (int i = 0; i < 256; ++i) chars[i] = QChar(char16_t((u & 0xFF00) | i));
      QVector<quint32> indexes(256, 0);
      int count = 256;
      faces[0].glyphIndexesForChars(chars, 256, indexes.data(), &count);
      const QVector<QPointF> advances = faces[0].advancesForGlyphIndexes(indexes);
      for (int i = 0; i < 256; ++i) {
        GlyphSlot& slot = (*page)[i];
        const char16_t unit = chars[i].unicode();
        if (Invisible(unit)) {
          // Advance 0 and drawn false are already right for these, so no fallback search is
          // needed.
          slot.resolved = true;
          continue;
        }
        slot.index = indexes.value(i);
        slot.advance = std::int16_t(std::lround(advances.value(i).x()));
        slot.drawn = true;
        // Units the first face lacks stay open until Glyph is asked for them, which saves a text
        // layout for units nobody uses.
        slot.resolved = slot.index != 0;
        slot.SetInk(faces[0].boundingRect(slot.index));
      }
    }
    return *page;
  }

  // The reference stays valid while other pages are built, since each page is its own allocation.
  const GlyphSlot& Glyph(char16_t u) {
    GlyphSlot& slot = Page(u)[u & 0xFF];
    if (!slot.resolved) Resolve(u, slot);
    return slot;
  }

  // Asks Qt's own font matching which installed face shows u.
  void Resolve(char16_t u, GlyphSlot& slot) {
    // Set before the attempt, so a unit that no face has is searched once and then keeps the first
    // face's missing glyph.
    slot.resolved = true;
    QTextLayout layout(QString(QChar(u)), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty() || runs.front().glyphIndexes().isEmpty()) return;
    QRawFont raw = runs.front().rawFont();
    const quint32 index = runs.front().glyphIndexes().front();
    if (!raw.isValid() || index == 0) return;
    // The matched face must have the same pixel size as the first one, or its glyphs and advances
    // would not fit the line.
    raw.setPixelSize(faces[0].pixelSize());
    // Reusing a known face keeps the list short and lets DrawText put neighbouring units into one
    // run.
    auto it = std::find(faces.begin(), faces.end(), raw);
    if (it == faces.end()) {
      if (faces.size() >= 255) return;
      faces.push_back(raw);
      it = faces.end() - 1;
    }
    slot.face = std::uint8_t(it - faces.begin());
    slot.index = index;
    slot.advance = std::int16_t(std::lround(raw.advancesForGlyphIndexes(QVector<quint32>{index}).value(0).x()));
    slot.SetInk(raw.boundingRect(index));
  }
};

// An unchecked cast: handles must come from CreateFontIndirect.
QtFont* AsQt(FontHandle f) { return static_cast<QtFont*>(f); }

}  // namespace

QString DefaultHebrewFamily() {
  // Chosen once, at the first call: the system font if it has the letters, else the first Hebrew
  // family that does, else the system font after all.
  static const QString family = [] {
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (HasHebrewLetters(system)) return system;
    for (const QString& f : QFontDatabase::families(QFontDatabase::Hebrew))
      if (HasHebrewLetters(f)) return f;
    return system;
  }();
  return family;
}

QtDeviceContext::QtDeviceContext(QPaintDevice* device, int logPixelsY)
    : device_(device), painter_(&ownPainter_), ownsPainter_(true), logPixelsY_(logPixelsY) {
  // Made in the body because CreateFontIndirect asks device_ and logPixelsY_ for the resolution.
  SetDefaultFont(CreateFontIndirect(FontRequest{}));
}

// The caller's painter must already be active when drawing starts, as it is never begun or ended
// here.
QtDeviceContext::QtDeviceContext(QPainter* painter, int logPixelsY)
    : device_(painter->device()), painter_(painter), ownsPainter_(false), logPixelsY_(logPixelsY) {
  SetDefaultFont(CreateFontIndirect(FontRequest{}));
}

QtDeviceContext::~QtDeviceContext() {
  Flush();
  // Only the default font is deleted here; other fonts go through DeleteObject.
  delete AsQt(DefaultFont());
}

void QtDeviceContext::Flush() {
  if (ownsPainter_ && ownPainter_.isActive()) ownPainter_.end();
}

void QtDeviceContext::SetDevice(QPaintDevice* device) {
  // Ends the owned painter on the old device; the next drawing call begins it on the new one.
  Flush();
  device_ = device;
}

// Without a device the owned painter comes back inactive, so the drawing calls test isActive
// before using it.
QPainter* QtDeviceContext::Painter() {
  if (ownsPainter_ && !ownPainter_.isActive() && device_) ownPainter_.begin(device_);
  return painter_;
}

FontHandle QtDeviceContext::CreateFontIndirect(const FontRequest& request) {
  // At most 31 units are read, so a face name without a terminator is cut there.
  const QString face = QString::fromUtf16(request.face, std::find(request.face, request.face + 31, u'\0') - request.face);
  QFont font(face.isEmpty() ? DefaultHebrewFamily() : face);
  const int dpi = GetDeviceCaps(LOGPIXELSY);
  int pixels;
  if (request.height < 0) {
    pixels = -request.height;
  } else if (request.height > 0) {
    // A cell height: scale by the face's own ascent + descent per em.
    QFont probe(font);
    probe.setPixelSize(100);
    const QRawFont raw = QRawFont::fromFont(probe);
    const double cell = raw.isValid() ? raw.ascent() + raw.descent() : 100.0;
    // If ascent and descent make 125 at 100 pixels, a cell height of 20 gives 20 * 100 / 125 = 16
    // pixels.
    pixels = std::max(1, int(std::lround(request.height * 100.0 / cell)));
  } else {
    const QFont app = QGuiApplication::font();
    // An application font set in points has no pixel size: 10 points at 96 dpi give 13 pixels.
    pixels = app.pixelSize() > 0 ? app.pixelSize() : int(std::lround(app.pointSizeF() * dpi / 72.0));
  }
  font.setPixelSize(std::max(1, pixels));
  // Weight 0 stands for normal, and the rest is held to the range Qt accepts.
  font.setWeight(QFont::Weight(std::clamp(request.weight == 0 ? 400 : request.weight, 1, 1000)));
  // Text widths here are plain sums of single advances, which kerning between pairs would
  // contradict.
  font.setKerning(false);

  QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid()) return nullptr;
  auto* f = new QtFont;
  f->request = request;
  f->font = font;
  f->faces.push_back(raw);
  TextMetrics& m = f->metrics;
  m.tmAscent = int(std::lround(raw.ascent()));
  m.tmDescent = int(std::lround(raw.descent()));
  if (request.height > 0) {
    // Exactly the cell height asked for, split as the face splits it.
    const double total = raw.ascent() + raw.descent();
    m.tmAscent = total > 0 ? int(std::lround(request.height * raw.ascent() / total)) : request.height;
    // The descent is the remainder, so rounding cannot change the sum. For height 20 with 14.6 and
    // 5.1, the ascent is 15 and the descent 5.
    m.tmDescent = request.height - m.tmAscent;
  }
  m.tmHeight = m.tmAscent + m.tmDescent;
  m.tmAveCharWidth = int(std::lround(raw.averageCharWidth()));
  m.tmMaxCharWidth = int(std::lround(raw.maxCharWidth()));
  return f;
}

void QtDeviceContext::DeleteObject(FontHandle font) { delete AsQt(font); }

TextMetrics QtDeviceContext::GetTextMetrics() { return CurrentFont() ? AsQt(CurrentFont())->metrics : TextMetrics{}; }

int QtDeviceContext::GetDeviceCaps(int index) {
  if (!device_) return 0;
  const double ratio = device_->devicePixelRatioF();
  switch (index) {
    case HORZRES: return int(std::lround(device_->width() / ratio));
    case VERTRES: return int(std::lround(device_->height() / ratio));
    // A nonzero logPixelsY_ overrides the device on both axes.
    case LOGPIXELSX: return logPixelsY_ ? logPixelsY_ : device_->logicalDpiX();
    case LOGPIXELSY: return logPixelsY_ ? logPixelsY_ : device_->logicalDpiY();
    default: return 0;
  }
}

// Counts the leading units that fit, yet measures the whole text. With advances 6, 6, 6 and a
// limit of 13, fit is 2 and the width 18.
bool QtDeviceContext::GetTextExtentExPoint(const char16_t* s, int n, int maxExtent, int* fit, Size* size) {
  QtFont* font = AsQt(CurrentFont());
  if (!font) return false;
  std::int32_t total = 0;
  int i = 0;
  for (; i < n; ++i) {
    const std::int32_t next = total + font->Glyph(s[i]).advance;
    if (next > maxExtent) break;
    total = next;
  }
  if (fit) *fit = i;
  if (size) {
    // Goes on from the first unit that did not fit, so nothing is counted twice.
    for (; i < n; ++i) total += font->Glyph(s[i]).advance;
    *size = {total, font->metrics.tmHeight};
  }
  return true;
}

Size QtDeviceContext::GetTextExtentPoint32(const char16_t* s, int n) {
  QtFont* font = AsQt(CurrentFont());
  if (!font) return {};
  std::int32_t total = 0;
  for (int i = 0; i < n; ++i) total += font->Glyph(s[i]).advance;
  return {total, font->metrics.tmHeight};
}

int QtDeviceContext::DrawText(const char16_t* s, int n, const Rect& rect, unsigned format) {
  QPainter* p = Painter();
  QtFont* font = AsQt(CurrentFont());
  if (!p || !p->isActive() || !font) return 0;
  // A negative count means the text ends at its terminator.
  if (n < 0) n = UnitCount(s);
  const Size size = GetTextExtentPoint32(s, n);
  const TextOrigin o = PlaceText(rect, format, size.cx, size.cy);

  // The text's own box, filled first in opaque mode; both the box and the
  // glyphs are kept inside the rectangle unless DT_NOCLIP.
  const bool clip = !(format & DT_NOCLIP);
  const QRect bounds(rect.left, rect.top, rect.Width(), rect.Height());
  if (GetBkMode() == OPAQUE && size.cx > 0) {
    const QRect box(o.x, o.y, size.cx, size.cy);
    p->fillRect(clip ? box & bounds : box, ToQColor(GetBkColor()));
  }
  p->setPen(ToQColor(GetTextColor()));

  // Positions of the glyphs, and whether any ink would leave the rectangle
  // (only then is the painter clipped, which is slow).
  const std::int32_t baseline = o.y + font->metrics.tmAscent;
  bool outside = false;
  std::int32_t x = o.x;
  for (int i = 0; i < n; ++i) {
    const GlyphSlot& g = font->Glyph(s[i]);
    // Tests ink, not advances, because a glyph may reach past its own advance: at x 96 with
    // inkRight 5 it crosses a right edge of 100.
    if (g.drawn && (x + g.inkLeft < rect.left || x + g.inkRight > rect.right ||
                    baseline + g.inkTop < rect.top || baseline + g.inkBottom > rect.bottom))
      outside = true;
    x += g.advance;
  }
  const bool clipped = clip && outside;
  if (clipped) {
    p->save();
    // Intersecting only narrows a clip already set, and the restore below brings that one back.
    p->setClipRect(bounds, Qt::IntersectClip);
  }

  // One glyph run per stretch of units that one face shows.
  x = o.x;
  int i = 0;
  while (i < n) {
    const std::uint8_t face = font->Glyph(s[i]).face;
    glyphs_.clear();
    positions_.clear();
    for (; i < n; ++i) {
      const GlyphSlot& g = font->Glyph(s[i]);
      // Leaves i on the unit that opens the next run; x carries on, so the runs join without a
      // gap.
      if (g.face != face) break;
      if (g.drawn) {
        glyphs_.append(g.index);
        positions_.append(QPointF(x, 0));
      }
      x += g.advance;
    }
    if (!glyphs_.isEmpty()) {
      QGlyphRun run;
      run.setRawFont(font->faces[face]);
      run.setGlyphIndexes(glyphs_);
      run.setPositions(positions_);
      p->drawGlyphRun(QPointF(0, baseline), run);
    }
  }
  if (clipped) p->restore();
  return size.cy;
}

int QtDeviceContext::FillRect(const Rect& rect, PaintHandle brush) {
  QPainter* p = Painter();
  if (!brush || !p || !p->isActive()) return 0;
  // A hollow brush paints nothing but still counts as success.
  if (!brush->hollow) p->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(brush->colour));
  return 1;
}

bool QtDeviceContext::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  QPainter* p = Painter();
  if (!p || !p->isActive() || right <= left || bottom <= top) return false;
  const PaintObject* pen = CurrentPen();
  const PaintObject* brush = CurrentBrush();
  const int w = right - left, h = bottom - top;
  if (pen->hollow) {
    // Without a pen the inside reaches one pixel less far right and down.
    if (!brush->hollow && w > 1 && h > 1) p->fillRect(QRect(left, top, w - 1, h - 1), ToQColor(brush->colour));
    return true;
  }
  // The border takes one pixel on each side, so a box 10 wide has 8 columns inside and one 2 wide
  // has none.
  if (!brush->hollow && w > 2 && h > 2) p->fillRect(QRect(left + 1, top + 1, w - 2, h - 2), ToQColor(brush->colour));
  const QColor c = ToQColor(pen->colour);
  p->fillRect(QRect(left, top, w, 1), c);
  // The right and bottom edges are exclusive, so the last row painted is bottom - 1.
  p->fillRect(QRect(left, bottom - 1, w, 1), c);
  p->fillRect(QRect(left, top, 1, h), c);
  p->fillRect(QRect(right - 1, top, 1, h), c);
  return true;
}

bool QtDeviceContext::DrawBitmap(const BitmapImage& bitmap, const Rect& rect) {
  QPainter* p = Painter();
  if (!p || !p->isActive() || bitmap.width <= 0 || bitmap.height <= 0) return false;
  QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      ColorRef c = bitmap.At(x, y) & 0xFFFFFF;
      // Monochrome images take the context's colours: 0 becomes the text colour, any other value
      // the background colour.
      if (bitmap.monochrome) c = c == 0 ? GetTextColor() : GetBkColor();
      image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
  }
  const bool smooth = p->testRenderHint(QPainter::SmoothPixmapTransform);
  // Scaled pixels stay hard-edged. The old hint is put back afterwards because the painter may be
  // the caller's.
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  p->drawImage(QRect(rect.left, rect.top, rect.Width(), rect.Height()), image);
  p->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  return true;
}

}  // namespace platform
