#include "platform/draw/device_context_qt.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QRawFont>
#include <QTextLayout>

#include "platform/draw/font_catalogue_qt.h"
#include "platform/draw/glyph_mask_qt.h"
#include "platform/draw/pixel_rows.h"

#include <algorithm>
#include <climits>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace platform {
namespace {

QColor ToQColor(ColorRef c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// One unit of a font: its glyph, the face that has it and its advance.
struct GlyphSlot {
  quint32 index = 0;
  std::int16_t advance = 0;
  std::uint8_t face = 0;
  bool resolved = false;   // fallback looked up (or not needed)
  bool drawn = false;      // has something to draw
  bool measured = false;   // advance known
  bool inked = false;      // ink box known
  // Where its ink reaches, from its origin on the baseline (y down); only
  // asked for when drawing through the painter.
  std::int16_t inkLeft = 0, inkRight = 0, inkTop = 0, inkBottom = 0;
  // Its coverage mask in the font's list for each pixel ratio, once made.
  std::array<std::int32_t, MostDirectRatio> mask{-1, -1, -1, -1};

  void SetInk(const QRectF& box) {
    inkLeft = std::int16_t(std::floor(box.left()));
    inkRight = std::int16_t(std::ceil(box.right()));
    inkTop = std::int16_t(std::floor(box.top()));
    inkBottom = std::int16_t(std::ceil(box.bottom()));
    inked = true;
  }
};
using GlyphPage = std::array<GlyphSlot, 256>;

// Control units and surrogates draw nothing and take no room.
bool Invisible(char16_t u) { return u < 0x20 || (u >= 0x7F && u < 0xA0) || (u >= 0xD800 && u < 0xE000); }

// A face at one pixel size with what is learnt of its glyphs: shared by
// every font made for that face, weight and size, whatever their colours.
// Their coverage and pixels are kept apart for each number of device
// pixels per pixel they are drawn at.
struct SizedFace {
  QFont font;
  std::vector<QRawFont> faces;     // [0] the face asked for, then fallbacks
  std::array<std::unique_ptr<GlyphPage>, 256> pages;
  // The glyphs' tiles (by mask) for each pair of colours drawn in, with the
  // blend the painter was found to use for each face in these colours.
  struct Tiles {
    QRgb ink, paper;
    std::vector<std::vector<QRgb>> byMask;
    std::vector<GlyphBlend> rules;
    std::unique_ptr<BlendTable> plain, linear;

    const BlendTable& Table(GlyphBlend blend) {
      std::unique_ptr<BlendTable>& table = blend == GlyphBlend::Linear ? linear : plain;
      if (!table) table = std::make_unique<BlendTable>(MakeBlendTable(ink, paper, blend));
      return *table;
    }
  };
  struct MaskOf {
    std::uint8_t face;
    quint32 index;
  };
  // The glyphs at one pixel ratio.
  struct Art {
    int ratio = 1;
    bool outlines = false;           // the painter fills the glyphs' outlines, a run as one path
    std::vector<GlyphBlend> blends;  // how the painter blends each face's glyphs
    std::vector<GlyphMask> masks;
    std::vector<MaskOf> maskGlyphs;  // whose mask each is
    std::vector<Tiles> tiles;
  };
  std::array<Art, MostDirectRatio> arts;

  // What is known at ratio: above one device pixel per pixel every glyph
  // is taken from the painter's drawing of it alone (it rasterises the
  // outlines scaled, which no blend rule over the face's own coverage
  // maps gives). Glyphs the painter fills as outlines (large ones, see
  // DrawnAsOutlines) are copied from its drawing of each alone all the
  // same, but for neighbours whose ink shares a column: a run's outlines
  // are one path, whose edge pixels are no blend of each glyph's.
  Art& At(int ratio) {
    Art& art = arts[std::size_t(ratio - 1)];
    art.ratio = ratio;
    art.outlines = ratio > 1 && DrawnAsOutlines(faces[0].pixelSize(), ratio);
    if (art.blends.size() < faces.size())
      art.blends.resize(faces.size(), ratio == 1 ? GlyphBlend::Unknown : GlyphBlend::Painter);
    return art;
  }

  void AddFace(const QRawFont& raw) { faces.push_back(raw); }

  GlyphPage& Page(char16_t u) {
    auto& page = pages[u >> 8];
    if (!page) {
      page = std::make_unique<GlyphPage>();
      // Glyph numbers for the whole page at once; advances as units are met.
      QChar chars[256];
      for (int i = 0; i < 256; ++i) chars[i] = QChar(char16_t((u & 0xFF00) | i));
      std::array<quint32, 256> indexes{};
      int count = 256;
      faces[0].glyphIndexesForChars(chars, 256, indexes.data(), &count);
      for (int i = 0; i < 256; ++i) {
        GlyphSlot& slot = (*page)[i];
        if (Invisible(chars[i].unicode())) {
          slot.resolved = slot.measured = true;
          continue;
        }
        slot.index = indexes[std::size_t(i)];
        slot.drawn = true;
        slot.resolved = slot.index != 0;
      }
    }
    return *page;
  }

  GlyphSlot& Glyph(char16_t u) {
    GlyphSlot& slot = Page(u)[u & 0xFF];
    if (!slot.resolved) Resolve(u, slot);
    if (!slot.measured) Measure(slot);
    return slot;
  }

  const GlyphSlot& Inked(char16_t u) {
    GlyphSlot& slot = Glyph(u);
    if (!slot.inked) slot.SetInk(faces[slot.face].boundingRect(slot.index));
    return slot;
  }

  // The glyph's coverage at the art's ratio, once; the first glyph of a
  // face with partial coverage tells how the painter blends that face.
  const GlyphMask& Mask(Art& art, GlyphSlot& slot) {
    std::int32_t& made = slot.mask[std::size_t(art.ratio - 1)];
    if (made < 0) {
      const QRawFont& face = faces[slot.face];
      GlyphBlend& blend = art.blends[slot.face];
      GlyphMask mask = RenderGlyphMask(face, slot.index, blend, art.ratio);
      if (blend == GlyphBlend::Unknown && HasPartialCoverage(mask)) {
        blend = FindGlyphBlend(face, slot.index, mask, qRgb(0, 0, 0), qRgb(255, 255, 255));
        if (blend == GlyphBlend::Painter) {
          mask = RenderGlyphMask(face, slot.index, blend, art.ratio);
          RedoMasks(art, slot.face);
        }
      }
      art.masks.push_back(std::move(mask));
      art.maskGlyphs.push_back({slot.face, slot.index});
      made = std::int32_t(art.masks.size() - 1);
    }
    return art.masks[std::size_t(made)];
  }

  // The face's masks made so far, as the painter draws them, and no tiles.
  void RedoMasks(Art& art, std::uint8_t face) {
    for (std::size_t i = 0; i < art.masks.size(); ++i)
      if (art.maskGlyphs[i].face == face)
        art.masks[i] = RenderGlyphMask(faces[face], art.maskGlyphs[i].index, GlyphBlend::Painter, art.ratio);
    for (Tiles& t : art.tiles) t.byMask.clear();
  }

  static Tiles& TilesIn(Art& art, QRgb ink, QRgb paper) {
    for (Tiles& t : art.tiles)
      if (t.ink == ink && t.paper == paper) return t;
    return art.tiles.emplace_back(Tiles{ink, paper, {}, {}, nullptr, nullptr});
  }

  // The rule for the glyph's pixels in these colours: the painter itself,
  // or a blend the painter was seen to follow for its face in them.
  GlyphBlend RuleFor(const Art& art, Tiles& set, const GlyphSlot& slot, const GlyphMask& mask) {
    const GlyphBlend face = art.blends[slot.face];
    if (face == GlyphBlend::Painter) return face;
    // Pixels covered whole or not at all are the same under either rule.
    if (!HasPartialCoverage(mask)) return GlyphBlend::Plain;
    if (set.rules.size() <= slot.face) set.rules.resize(faces.size(), GlyphBlend::Unknown);
    GlyphBlend& pair = set.rules[slot.face];
    if (pair == GlyphBlend::Unknown) pair = FindGlyphBlend(faces[slot.face], slot.index, mask, set.ink, set.paper);
    if (pair != GlyphBlend::Unknown) return pair;
    return face == GlyphBlend::Unknown ? GlyphBlend::Plain : face;
  }

  // The glyph's pixels in the set's colours; its mask is made.
  const std::vector<QRgb>& Tile(const Art& art, Tiles& set, const GlyphSlot& slot) {
    const auto made = std::size_t(slot.mask[std::size_t(art.ratio - 1)]);
    if (set.byMask.size() <= made) set.byMask.resize(art.masks.size());
    std::vector<QRgb>& tile = set.byMask[made];
    const GlyphMask& mask = art.masks[made];
    if (tile.size() != mask.coverage.size()) {
      const GlyphBlend rule = RuleFor(art, set, slot, mask);
      tile = rule == GlyphBlend::Painter
                 ? RenderGlyphTile(faces[slot.face], slot.index, mask, set.ink, set.paper, art.ratio)
                 : BlendGlyphTile(mask, set.Table(rule));
    }
    return tile;
  }

  void Measure(GlyphSlot& slot) {
    QPointF advance;
    faces[slot.face].advancesForGlyphIndexes(&slot.index, &advance, 1, QRawFont::SeparateAdvances);
    slot.advance = std::int16_t(std::lround(advance.x()));
    slot.measured = true;
  }

  // Asks Qt's own font matching which installed face shows u.
  void Resolve(char16_t u, GlyphSlot& slot) {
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
    raw.setPixelSize(faces[0].pixelSize());
    auto it = std::find(faces.begin(), faces.end(), raw);
    if (it == faces.end()) {
      if (faces.size() >= 255) return;
      AddFace(raw);
      it = faces.end() - 1;
    }
    slot.face = std::uint8_t(it - faces.begin());
    slot.index = index;
  }
};

// The faces loaded: one SizedFace per family, weight and pixel size while
// some font uses it, and one face per family and weight, loaded from the
// font database once, that new sizes are made from.
class LoadedFaces {
 public:
  // The face of font (family, pixel size and weight set); a size not
  // loaded before is made from the family's loaded face.
  QRawFont Raw(const QFont& font) {
    const auto key = std::make_pair(font.family(), font.weight());
    auto it = families_.find(key);
    if (it != families_.end()) {
      QRawFont raw = it->second;
      if (raw.pixelSize() != font.pixelSize()) raw.setPixelSize(font.pixelSize());
      return raw;
    }
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) return raw;
    ++loads_;
    families_.emplace(key, raw);
    return raw;
  }

  std::shared_ptr<SizedFace> Sized(const QFont& font) {
    std::weak_ptr<SizedFace>& slot = sized_[{font.family(), font.weight(), font.pixelSize()}];
    if (std::shared_ptr<SizedFace> known = slot.lock()) return known;
    const QRawFont raw = Raw(font);
    if (!raw.isValid()) return nullptr;
    auto made = std::make_shared<SizedFace>();
    made->font = font;
    made->AddFace(raw);
    slot = made;
    return made;
  }

  int Loads() const { return loads_; }

 private:
  std::map<std::pair<QString, int>, QRawFont> families_;
  std::map<std::tuple<QString, int, int>, std::weak_ptr<SizedFace>> sized_;
  int loads_ = 0;
};

// Kept for the whole run (faces must not outlive the application's fonts
// at exit, so it is never destroyed).
LoadedFaces& Loaded() {
  static LoadedFaces* faces = new LoadedFaces;
  return *faces;
}

// A font made by a context: its request, its metrics and its shared face.
struct QtFont : FontObject {
  std::shared_ptr<SizedFace> sized;  // none until made
  bool unavailable = false;          // making it failed
  TextMetrics metrics;
};

QtFont* AsQt(FontHandle f) { return static_cast<QtFont*>(f); }

QRgb ToRgb(ColorRef c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The device pixels of an area at ratio device pixels per pixel.
QRect InDevicePixels(const QRect& area, int ratio) {
  return ratio == 1 ? area : QRect(area.topLeft() * ratio, area.size() * ratio);
}

// How many of the units from the first (drawn, its pen at device x at) the
// painter fills together: up to the last whose ink shares a column with
// the ink before it; 1 when the next glyph's ink stands apart.
int TouchingGlyphs(SizedFace& glyphs, SizedFace::Art& art, const char16_t* s, int n, std::int32_t at) {
  const GlyphMask& first = glyphs.Mask(art, glyphs.Glyph(s[0]));
  std::int32_t right = at + first.left + first.width;
  int count = 1;
  for (int j = 1; j < n; ++j) {
    at += art.ratio * glyphs.Glyph(s[j - 1]).advance;
    GlyphSlot& g = glyphs.Glyph(s[j]);
    if (!g.drawn) continue;
    const GlyphMask& mask = glyphs.Mask(art, g);
    if (mask.width == 0) continue;
    if (at + mask.left >= right) break;
    right = std::max(right, at + mask.left + mask.width);
    count = j + 1;
  }
  return count;
}


}  // namespace

// Where drawing goes: straight into an image, or through a painter.
struct DrawTarget {
  QImage* image;
  QPainter* painter;
  int ratio = 1;  // the image's device pixels per pixel

  explicit operator bool() const { return image || (painter && painter->isActive()); }
};

QRawFont LoadedFace(const QFont& font) { return Loaded().Raw(font); }

int FacesLoaded() { return Loaded().Loads(); }

QtDeviceContext::QtDeviceContext(QPaintDevice* device, int logPixelsY)
    : device_(device), painter_(&ownPainter_), ownsPainter_(true), logPixelsY_(logPixelsY) {
  SetDefaultFont(new QtFont);
}

QtDeviceContext::QtDeviceContext(QPainter* painter, int logPixelsY)
    : device_(painter->device()), painter_(painter), ownsPainter_(false), logPixelsY_(logPixelsY) {
  SetDefaultFont(new QtFont);
}

QtDeviceContext::~QtDeviceContext() {
  Flush();
  delete AsQt(DefaultFont());
}

void QtDeviceContext::Flush() {
  if (ownsPainter_ && ownPainter_.isActive()) ownPainter_.end();
}

void QtDeviceContext::SetDevice(QPaintDevice* device) {
  EndAside();
  Flush();
  device_ = device;
  ++drawCount_;
  changes_.everything = true;
}

void QtDeviceContext::Drew(const QRect& area) {
  ++drawCount_;
  if (area.isEmpty()) return;
  // Most drawing lands inside a fill made just before it.
  QRegion& drawn = changes_.drawn;
  if (drawn.rectCount() == 1 && drawn.boundingRect().contains(area)) return;
  drawn += area;
}

QtDeviceContext::Changes QtDeviceContext::TakeChanges() { return std::exchange(changes_, Changes{}); }

std::uint64_t QtDeviceContext::DrawingMark() {
  if (!device_ || device_->devType() != QInternal::Image) return 0;
  // The image's key changes with every change made to it by anyone but a
  // painter already begun: ours are counted.
  const qint64 key = static_cast<QImage*>(device_)->cacheKey();
  if (key != markKey_) {
    markKey_ = key;
    ++drawCount_;
  }
  return drawCount_;
}

bool QtDeviceContext::ScrollArea(const Rect& area, std::int32_t dy) {
  if (kept_ || !ownsPainter_ || !device_ || device_->devType() != QInternal::Image) return false;
  QImage& image = *static_cast<QImage*>(device_);
  const qreal ratio = image.devicePixelRatio();
  const int k = int(ratio);
  if (image.depth() != 32 || k < 1 || k != ratio) return false;
  if (dy == 0 || area.right <= area.left || area.bottom <= area.top) return true;
  Flush();
  const QRect rows(QPoint(area.left * k, area.top * k), QPoint(area.right * k - 1, area.bottom * k - 1));
  if (rowMover_) {
    if (!rowMover_(rows, dy * k)) return false;
  } else {
    MoveRows({reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(), image.height()},
             rows.left(), rows.top(), rows.right() + 1, rows.bottom() + 1, dy * k);
  }
  paper_.Forget();
  Settle(&image);
  ++drawCount_;
  if (changes_.dy != 0 || !changes_.drawn.isEmpty()) {
    changes_.everything = true;  // a move after drawing: shown whole
  } else {
    changes_.scrolled = QRect(QPoint(area.left, std::min(area.top, area.top + dy)),
                              QPoint(area.right - 1, std::max(area.bottom, area.bottom + dy) - 1));
    changes_.dy = dy;
  }
  return true;
}

namespace {

// An image a picture can be drawn aside for and copied onto: 32 bits at a
// whole number of device pixels per pixel.
bool TakesAside(const QImage& image) {
  const qreal ratio = image.devicePixelRatio();
  return image.depth() == 32 && ratio >= 1 && int(ratio) == ratio;
}

bool SameKind(const QImage& a, const QImage& b) {
  return a.size() == b.size() && a.format() == b.format() && a.devicePixelRatio() == b.devicePixelRatio();
}

}  // namespace

bool QtDeviceContext::BeginAside() {
  if (kept_ || !ownsPainter_ || !device_ || device_->devType() != QInternal::Image) return false;
  const QImage& image = *static_cast<QImage*>(device_);
  if (!TakesAside(image)) return false;
  Flush();
  if (!SameKind(aside_, image) || aside_.dotsPerMeterY() != image.dotsPerMeterY()) {
    aside_ = QImage(image.size(), image.format());
    if (aside_.isNull()) return false;
    aside_.setDevicePixelRatio(image.devicePixelRatio());
    aside_.setDotsPerMeterX(image.dotsPerMeterX());
    aside_.setDotsPerMeterY(image.dotsPerMeterY());
  }
  // Row by row: the device may be a window of a larger image.
  const std::size_t bytes = std::size_t(image.width()) * sizeof(QRgb);
  for (int y = 0; y < image.height(); ++y) std::memcpy(aside_.scanLine(y), image.constScanLine(y), bytes);
  kept_ = DeviceState{device_, std::exchange(paper_, PaperRows()), paperKey_, std::exchange(changes_, Changes{}),
                      drawCount_, markKey_};
  device_ = &aside_;
  return true;
}

void QtDeviceContext::EndAside() {
  if (!kept_) return;
  Flush();
  // Elsewhere the image aside holds the device's pixels: nothing to copy there.
  asideDrawn_ = changes_.everything ? aside_.rect() : changes_.drawn.boundingRect();
  device_ = kept_->device;
  paper_ = std::move(kept_->paper);
  paperKey_ = kept_->paperKey;
  changes_ = std::move(kept_->changes);
  drawCount_ = kept_->drawCount;
  markKey_ = kept_->markKey;
  kept_.reset();
}

bool QtDeviceContext::CopyAside(const Rect& area) {
  if (kept_ || aside_.isNull() || !ownsPainter_ || !device_ || device_->devType() != QInternal::Image) return false;
  QImage& image = *static_cast<QImage*>(device_);
  if (!SameKind(aside_, image)) return false;
  const QRect logical = QRect(area.left, area.top, area.Width(), area.Height()) & asideDrawn_;
  if (logical.isEmpty()) return true;
  Flush();
  const QRect r = InDevicePixels(logical, int(image.devicePixelRatio())) & image.rect();
  const std::size_t bytes = std::size_t(r.width()) * sizeof(QRgb);
  for (int y = r.top(); y <= r.bottom(); ++y)
    std::memcpy(reinterpret_cast<QRgb*>(image.scanLine(y)) + r.left(),
                reinterpret_cast<const QRgb*>(aside_.constScanLine(y)) + r.left(), bytes);
  Drew(logical);
  if (paper_.Known() && !r.isEmpty()) paper_.Touch(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
  Settle(&image);
  return true;
}

void QtDeviceContext::DropAside() {
  if (!kept_) aside_ = QImage();
}

// Straight into the image when it is one that takes it and the painter, if
// begun, is as it started (someone's clip, transform or blending keeps the
// drawing in the painter).
DrawTarget QtDeviceContext::Drawing() {
  if (ownsPainter_ && device_ && device_->devType() == QInternal::Image) {
    auto* image = static_cast<QImage*>(device_);
    const bool plain = !ownPainter_.isActive() ||
                       (!ownPainter_.hasClipping() && ownPainter_.worldTransform().type() == QTransform::TxNone &&
                        ownPainter_.opacity() == 1.0 &&
                        ownPainter_.compositionMode() == QPainter::CompositionMode_SourceOver);
    if (plain && WritableDirectly(*image)) {
      // Drawn into by someone else since (or a painter that may be): unknown.
      if (ownPainter_.isActive() || image->cacheKey() != paperKey_) paper_.Forget();
      return {image, nullptr, int(image->devicePixelRatio())};
    }
  }
  return {nullptr, Painter()};
}

void QtDeviceContext::Settle(QImage* image) {
  if (image) paperKey_ = image->cacheKey();
}

void QtDeviceContext::Fill(const DrawTarget& target, const QRect& area, ColorRef colour) {
  Drew(area);
  if (!target.image) {
    target.painter->fillRect(area, ToQColor(colour));
    return;
  }
  QImage& image = *target.image;
  const QRect r = InDevicePixels(area, target.ratio) & image.rect();
  if (r.isEmpty()) return;
  const QRgb pixel = 0xFF000000u | ToRgb(colour);
  if (r == image.rect()) {
    FillPixels(image, r, pixel);
    paper_.Reset(image.height(), pixel);
    return;
  }
  // Pixels still holding the colour since the last clear need no writing.
  if (paper_.Known() && paper_.Colour() == pixel && paper_.Clean(r.left(), r.top(), r.right() + 1, r.bottom() + 1))
    return;
  FillPixels(image, r, pixel);
  if (paper_.Known()) paper_.Touch(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

QPainter* QtDeviceContext::Painter() {
  if (ownsPainter_ && !ownPainter_.isActive() && device_) ownPainter_.begin(device_);
  return painter_;
}

FontHandle QtDeviceContext::CreateFontIndirect(const FontRequest& request) {
  auto* f = new QtFont;
  f->request = request;
  if (Load(f)) return f;
  delete f;
  return nullptr;
}

// The context's own font is made only when first used: the reader's views
// select fonts of their own, and the default face takes a search.
FontObject* QtDeviceContext::Current() {
  QtFont* f = AsQt(CurrentFont());
  if (f && !f->sized && !f->unavailable) f->unavailable = !Load(f);
  return f && f->sized ? f : nullptr;
}

bool QtDeviceContext::Load(FontObject* made) {
  QtFont* f = AsQt(made);
  const FontRequest& request = f->request;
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
    const QRawFont raw = Loaded().Raw(probe);
    const double cell = raw.isValid() ? raw.ascent() + raw.descent() : 100.0;
    pixels = std::max(1, int(std::lround(request.height * 100.0 / cell)));
  } else {
    const QFont app = QGuiApplication::font();
    pixels = app.pixelSize() > 0 ? app.pixelSize() : int(std::lround(app.pointSizeF() * dpi / 72.0));
  }
  font.setPixelSize(std::max(1, pixels));
  font.setWeight(QFont::Weight(std::clamp(request.weight == 0 ? 400 : request.weight, 1, 1000)));
  font.setKerning(false);

  f->sized = Loaded().Sized(font);
  if (!f->sized) return false;
  const QRawFont& raw = f->sized->faces[0];
  TextMetrics& m = f->metrics;
  m.tmAscent = int(std::lround(raw.ascent()));
  m.tmDescent = int(std::lround(raw.descent()));
  if (request.height > 0) {
    // Exactly the cell height asked for, split as the face splits it.
    const double total = raw.ascent() + raw.descent();
    m.tmAscent = total > 0 ? int(std::lround(request.height * raw.ascent() / total)) : request.height;
    m.tmDescent = request.height - m.tmAscent;
  }
  m.tmHeight = m.tmAscent + m.tmDescent;
  m.tmAveCharWidth = int(std::lround(raw.averageCharWidth()));
  m.tmMaxCharWidth = int(std::lround(raw.maxCharWidth()));
  return true;
}

void QtDeviceContext::DeleteObject(FontHandle font) { delete AsQt(font); }

TextMetrics QtDeviceContext::GetTextMetrics() { return Current() ? AsQt(Current())->metrics : TextMetrics{}; }

int QtDeviceContext::GetDeviceCaps(int index) {
  if (!device_) return 0;
  const double ratio = device_->devicePixelRatioF();
  switch (index) {
    case HORZRES: return int(std::lround(device_->width() / ratio));
    case VERTRES: return int(std::lround(device_->height() / ratio));
    case LOGPIXELSX: return logPixelsY_ ? logPixelsY_ : device_->logicalDpiX();
    case LOGPIXELSY: return logPixelsY_ ? logPixelsY_ : device_->logicalDpiY();
    default: return 0;
  }
}

bool QtDeviceContext::GetTextExtentExPoint(const char16_t* s, int n, int maxExtent, int* fit, Size* size) {
  QtFont* font = AsQt(Current());
  if (!font) return false;
  SizedFace& glyphs = *font->sized;
  std::int32_t total = 0;
  int i = 0;
  for (; i < n; ++i) {
    const std::int32_t next = total + glyphs.Glyph(s[i]).advance;
    if (next > maxExtent) break;
    total = next;
  }
  if (fit) *fit = i;
  if (size) {
    for (; i < n; ++i) total += glyphs.Glyph(s[i]).advance;
    *size = {total, font->metrics.tmHeight};
  }
  return true;
}

int QtDeviceContext::FitExtents(const char16_t* s, int n, int maxExtent, std::int32_t* extents) {
  QtFont* font = AsQt(Current());
  if (!font) return 0;
  SizedFace& glyphs = *font->sized;
  std::int32_t total = 0;
  int i = 0;
  for (; i < n; ++i) {
    total += glyphs.Glyph(s[i]).advance;
    if (total > maxExtent) break;
    extents[i] = total;
  }
  return i;
}

Size QtDeviceContext::GetTextExtentPoint32(const char16_t* s, int n) {
  QtFont* font = AsQt(Current());
  if (!font) return {};
  SizedFace& glyphs = *font->sized;
  std::int32_t total = 0;
  for (int i = 0; i < n; ++i) total += glyphs.Glyph(s[i]).advance;
  return {total, font->metrics.tmHeight};
}

int QtDeviceContext::DrawText(const char16_t* s, int n, const Rect& rect, unsigned format) {
  const DrawTarget target = Drawing();
  QtFont* font = AsQt(Current());
  if (!target || !font) return 0;
  if (n < 0) n = UnitCount(s);
  const Size size = GetTextExtentPoint32(s, n);
  const TextOrigin o = PlaceText(rect, format, size.cx, size.cy);

  // The text's own box, filled first in opaque mode; both the box and the
  // glyphs are kept inside the rectangle unless DT_NOCLIP.
  const bool clip = !(format & DT_NOCLIP);
  const QRect bounds(rect.left, rect.top, rect.Width(), rect.Height());
  Drew(bounds);
  if (!clip) changes_.everything = true;
  if (GetBkMode() == OPAQUE && size.cx > 0) {
    const QRect box(o.x, o.y, size.cx, size.cy);
    Fill(target, clip ? box & bounds : box, GetBkColor());
  }
  const std::int32_t baseline = o.y + font->metrics.tmAscent;
  std::int32_t x = o.x;
  int i = 0;
  // Straight into the image, at any size.
  if (target.image && GetBkMode() == OPAQUE) {
    SizedFace::Art& art = font->sized->At(target.ratio);
    // In the image's device pixels from here: k of them per pixel.
    const int k = target.ratio;
    const QRect limit = clip ? InDevicePixels(bounds, k) & target.image->rect() : target.image->rect();
    const QRgb ink = ToRgb(GetTextColor()), paper = ToRgb(GetBkColor());
    SizedFace& glyphs = *font->sized;
    SizedFace::Tiles& tiles = SizedFace::TilesIn(art, ink, paper);
    const PixelRows pixels = PixelsOf(*target.image);
    // Where the glyphs reach: when none of it was drawn over since the last
    // clear to the paper colour, only the glyphs' own overlaps need a look.
    std::int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (int j = 0, at = x * k; j < n; ++j) {
      GlyphSlot& g = glyphs.Glyph(s[j]);
      if (g.drawn) {
        const GlyphMask& mask = glyphs.Mask(art, g);
        if (mask.width > 0) {
          left = std::min(left, at + mask.left);
          right = std::max(right, at + mask.left + mask.width);
          top = std::min(top, baseline * k + mask.top);
          bottom = std::max(bottom, baseline * k + mask.top + mask.height);
        }
      }
      at += k * g.advance;
    }
    const QRect reach = left < right ? QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & limit : QRect();
    const bool known = paper_.Known() && !reach.isEmpty();
    const bool clean = known && paper_.Colour() == (0xFF000000u | paper) &&
                       paper_.Clean(reach.left(), reach.top(), reach.right() + 1, reach.bottom() + 1);
    std::int32_t inkRight = INT32_MIN;
    bool painted = false;  // some of it through the painter: the paper is unknown
    for (; i < n; ++i) {
      GlyphSlot& g = glyphs.Glyph(s[i]);
      if (g.drawn) {
        const GlyphMask& mask = glyphs.Mask(art, g);
        const int touching = art.outlines ? TouchingGlyphs(glyphs, art, s + i, n - i, x * k) : 1;
        if (touching > 1) {
          // Filled together by the painter, as in one run.
          const bool begun = ownPainter_.isActive();
          QPainter* p = Painter();
          if (!p || !p->isActive()) break;
          DrawThroughPainter(p, font, s + i, touching, x, baseline, clip ? &rect : nullptr);
          if (!begun) Flush();
          painted = true;
          for (int j = 0; j < touching; ++j) {
            GlyphSlot& t = glyphs.Glyph(s[i + j]);
            if (t.drawn) {
              const GlyphMask& m = glyphs.Mask(art, t);
              inkRight = std::max(inkRight, x * k + m.left + m.width);
            }
            x += t.advance;
          }
          i += touching - 1;
          continue;
        }
        const bool apart = clean && !painted && x * k + mask.left >= inkRight;
        if (!CopyGlyph(pixels, mask, glyphs.Tile(art, tiles, g), x * k, baseline * k, limit, ink, paper, apart))
          break;
        inkRight = std::max(inkRight, x * k + mask.left + mask.width);
      }
      x += g.advance;
    }
    if (painted)
      paper_.Forget();
    else if (known)
      paper_.Touch(reach.left(), reach.top(), reach.right() + 1, reach.bottom() + 1);
    Settle(target.image);
    if (i == n) return size.cy;
  }
  // The rest through the painter, clipped where ink would leave the
  // rectangle; a painter begun only for this is ended again.
  const bool begun = ownPainter_.isActive();
  QPainter* p = target.image ? Painter() : target.painter;
  if (!p || !p->isActive()) return size.cy;
  DrawThroughPainter(p, font, s + i, n - i, x, baseline, clip ? &rect : nullptr);
  if (target.image) {
    paper_.Forget();
    if (!begun) Flush();
    Settle(target.image);
  }
  return size.cy;
}

void QtDeviceContext::DrawThroughPainter(QPainter* p, FontObject* f, const char16_t* s, int n, std::int32_t x,
                                         std::int32_t baseline, const Rect* clip) {
  SizedFace& font = *AsQt(f)->sized;
  p->setPen(ToQColor(GetTextColor()));

  // Whether any ink would leave the rectangle (only then is the painter
  // clipped, which is slow).
  bool outside = false;
  std::int32_t at = x;
  for (int i = 0; clip && i < n; ++i) {
    const GlyphSlot& g = font.Inked(s[i]);
    if (g.drawn && (at + g.inkLeft < clip->left || at + g.inkRight > clip->right ||
                    baseline + g.inkTop < clip->top || baseline + g.inkBottom > clip->bottom))
      outside = true;
    at += g.advance;
  }
  if (outside) {
    p->save();
    p->setClipRect(QRect(clip->left, clip->top, clip->Width(), clip->Height()), Qt::IntersectClip);
  }

  // One glyph run per stretch of units that one face shows.
  int i = 0;
  while (i < n) {
    const std::uint8_t face = font.Glyph(s[i]).face;
    glyphs_.clear();
    positions_.clear();
    for (; i < n; ++i) {
      const GlyphSlot& g = font.Glyph(s[i]);
      if (g.face != face) break;
      if (g.drawn) {
        glyphs_.append(g.index);
        positions_.append(QPointF(x, 0));
      }
      x += g.advance;
    }
    if (!glyphs_.isEmpty()) {
      QGlyphRun run;
      run.setRawFont(font.faces[face]);
      run.setGlyphIndexes(glyphs_);
      run.setPositions(positions_);
      p->drawGlyphRun(QPointF(0, baseline), run);
    }
  }
  if (outside) p->restore();
}

int QtDeviceContext::FillRect(const Rect& rect, PaintHandle brush) {
  const DrawTarget target = Drawing();
  if (!brush || !target) return 0;
  if (!brush->hollow) Fill(target, QRect(rect.left, rect.top, rect.Width(), rect.Height()), brush->colour);
  Settle(target.image);
  return 1;
}

bool QtDeviceContext::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  const DrawTarget target = Drawing();
  if (!target || right <= left || bottom <= top) return false;
  const PaintObject* pen = CurrentPen();
  const PaintObject* brush = CurrentBrush();
  const int w = right - left, h = bottom - top;
  if (pen->hollow) {
    // Without a pen the inside reaches one pixel less far right and down.
    if (!brush->hollow && w > 1 && h > 1) Fill(target, QRect(left, top, w - 1, h - 1), brush->colour);
    Settle(target.image);
    return true;
  }
  if (!brush->hollow && w > 2 && h > 2) Fill(target, QRect(left + 1, top + 1, w - 2, h - 2), brush->colour);
  Fill(target, QRect(left, top, w, 1), pen->colour);
  Fill(target, QRect(left, bottom - 1, w, 1), pen->colour);
  Fill(target, QRect(left, top, 1, h), pen->colour);
  Fill(target, QRect(right - 1, top, 1, h), pen->colour);
  Settle(target.image);
  return true;
}

// A picture's pixels as an image, made at its first draw and again only
// when its pixels change; a monochrome one once per pair of colours, each
// at its own size or from the twice-size drawing.
struct BitmapDrawCache {
  std::int32_t width = 0, height = 0;
  std::vector<ColorRef> source, twice;  // the pixels the images were made from
  struct Made {
    ColorRef ink, paper;
    int scale;
    QImage image;
  };
  std::vector<Made> made;
};

namespace {

constexpr std::size_t MaxMadeImages = 8;

QImage DrawableImage(const BitmapImage& bitmap, int scale, ColorRef ink, ColorRef paper) {
  std::shared_ptr<BitmapDrawCache>& cache = bitmap.drawCache;
  if (!cache || cache->width != bitmap.width || cache->height != bitmap.height || cache->source != bitmap.pixels ||
      cache->twice != bitmap.twice) {
    cache = std::make_shared<BitmapDrawCache>();
    cache->width = bitmap.width;
    cache->height = bitmap.height;
    cache->source = bitmap.pixels;
    cache->twice = bitmap.twice;
  }
  if (!bitmap.monochrome) ink = paper = 0;  // the colours do not matter
  for (const BitmapDrawCache::Made& m : cache->made)
    if (m.ink == ink && m.paper == paper && m.scale == scale) return m.image;
  const std::vector<ColorRef>& pixels = scale == 2 ? bitmap.twice : bitmap.pixels;
  const int width = scale * bitmap.width;
  QImage image(width, scale * bitmap.height, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      ColorRef c = pixels[std::size_t(y) * width + x] & 0xFFFFFF;
      if (bitmap.monochrome) c = c == 0 ? ink : paper;
      row[x] = 0xFF000000u | ToRgb(c);
    }
  }
  if (cache->made.size() >= MaxMadeImages) cache->made.clear();
  cache->made.push_back({ink, paper, scale, image});
  return image;
}

}  // namespace

bool QtDeviceContext::DrawBitmap(const BitmapImage& bitmap, const Rect& rect) {
  const std::size_t count = std::size_t(std::max(0, bitmap.width)) * std::size_t(std::max(0, bitmap.height));
  if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.pixels.size() < count) return false;
  const DrawTarget target = Drawing();
  if (!target) return false;
  const QRect area(rect.left, rect.top, rect.Width(), rect.Height());
  if (target.image && target.ratio == 1 && area.size() == QSize(bitmap.width, bitmap.height)) {
    // At its own size on a plain image: its pixels straight in, as the painter would copy them.
    const QImage image = DrawableImage(bitmap, 1, GetTextColor(), GetBkColor());
    const QRect written = CopyPixels(*target.image, image, area.left(), area.top());
    Drew(written);
    if (paper_.Known() && !written.isEmpty())
      paper_.Touch(written.left(), written.top(), written.right() + 1, written.bottom() + 1);
    Settle(target.image);
    return true;
  }
  // Stretched, or on another device: through the painter. On a high-DPI
  // device the twice-size drawing, scaled down between ratios 1 and 2.
  const bool begun = ownPainter_.isActive();
  QPainter* p = target.image ? Painter() : target.painter;
  if (!p || !p->isActive()) return false;
  const qreal ratio = p->device()->devicePixelRatioF();
  const bool sharp = ratio > 1.0 && bitmap.twice.size() == 4 * count;
  const QImage image = DrawableImage(bitmap, sharp ? 2 : 1, GetTextColor(), GetBkColor());
  Drew(area);
  const bool smooth = p->testRenderHint(QPainter::SmoothPixmapTransform);
  p->setRenderHint(QPainter::SmoothPixmapTransform, sharp && ratio < 2.0);
  p->drawImage(area, image);
  p->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  if (target.image) {
    paper_.Forget();
    if (!begun) Flush();
    Settle(target.image);
  }
  return true;
}

}  // namespace platform
