/*
 * Stands in for a drawing surface: text is measured by adding up per-unit advances, and drawing
 * calls become DrawCall records instead of pixels. Fonts carry metrics fixed when they are made,
 * which the measuring methods read through the selected font. Every record goes through Record,
 * which files it under calls or, between BeginAside and EndAside, under asideCalls. Only the
 * former moves the drawing mark.
 */
#include "platform/testing/fixed_metrics_dc.h"

#include <algorithm>

namespace platform {
namespace {
struct FixedFont : FontObject {
  FixedFontMetrics metrics;
};
DrawCall MakeCall(DrawKind kind, const Rect& rect) {
  DrawCall call;
  call.kind = kind;
  call.rect = rect;
  return call;
}
}  // namespace

// A bold request of height -13 gives height 13, ascent 9, advance 6 + 1 = 7 and widest character
// 14; divisions round down.
FixedFontMetrics DefaultFixedMetrics(const FontRequest& request) {
  std::int32_t px = request.height < 0 ? -request.height : request.height > 0 ? request.height : 16;
  std::int32_t advance = std::max(1, px / 2) + (request.weight >= 700 ? 1 : 0);
  return {px, px * 3 / 4, advance, advance * 2};
}

FixedMetricsDC::FixedMetricsDC(int logPixelsY, int width, int height)
    : logPixelsY_(logPixelsY), width_(width), height_(height) {
  // The default font is made before a test can replace metricsRule, so it keeps the default
  // metrics. It is not counted in liveFonts, and the destructor frees it.
  auto* font = new FixedFont;
  font->metrics = DefaultFixedMetrics(font->request);
  SetDefaultFont(font);
}

FixedMetricsDC::~FixedMetricsDC() { delete static_cast<FixedFont*>(DefaultFont()); }

FontHandle FixedMetricsDC::CreateFontIndirect(const FontRequest& request) {
  // A refused request leaves fontsCreated and liveFonts untouched.
  if (failFontCreation) return nullptr;
  auto* font = new FixedFont;
  font->request = request;
  font->metrics = metricsRule(request);
  fontsCreated.push_back(request);
  ++liveFonts;
  return font;
}

void FixedMetricsDC::DeleteObject(FontHandle font) {
  if (!font) return;
  --liveFonts;
  delete static_cast<FixedFont*>(font);
}

// The cast is unchecked, so the selected font must be one made by this class.
const FixedFontMetrics& FixedMetricsDC::Metrics() { return static_cast<FixedFont*>(CurrentFont())->metrics; }

std::int32_t FixedMetricsDC::Advance(char16_t unit) {
  if (advanceRule) return advanceRule(CurrentFont()->request, unit);
  return Metrics().advance;
}

TextMetrics FixedMetricsDC::GetTextMetrics() {
  const FixedFontMetrics& m = Metrics();
  return {m.height, m.ascent, m.height - m.ascent, m.advance, m.maxCharWidth};
}

int FixedMetricsDC::GetDeviceCaps(int index) {
  switch (index) {
    case HORZRES: return width_;
    case VERTRES: return height_;
    case LOGPIXELSX:
    case LOGPIXELSY: return logPixelsY_;
    default: return 0;
  }
}

// Reports the width of the whole string but the count of only the leading units that fit. With
// advance 8, limit 20 and four units, the totals run 8, 16, 24, 32: fit is 2 and the width 32.
bool FixedMetricsDC::GetTextExtentExPoint(const char16_t* s, int n, int maxExtent, int* fit, Size* size) {
  std::int32_t total = 0;
  int fitted = 0;
  bool full = false;
  for (int i = 0; i < n; ++i) {
    total += Advance(s[i]);
    if (!full && total <= maxExtent) {
      fitted = i + 1;
    } else {
      // Once a unit overflows, later ones never count, even if an advance rule returns a negative
      // width.
      full = true;
    }
  }
  if (fit) *fit = fitted;
  if (size) *size = {total, Metrics().height};
  return true;
}

// Unlike GetTextExtentExPoint, stops at the first unit that overflows; entries of extents from the
// returned count on are left unwritten.
int FixedMetricsDC::FitExtents(const char16_t* s, int n, int maxExtent, std::int32_t* extents) {
  std::int32_t total = 0;
  int i = 0;
  for (; i < n; ++i) {
    total += Advance(s[i]);
    if (total > maxExtent) break;
    extents[i] = total;
  }
  return i;
}

Size FixedMetricsDC::GetTextExtentPoint32(const char16_t* s, int n) {
  Size size;
  // The limit of 0 affects only the fit count, which is not asked for here.
  GetTextExtentExPoint(s, n, 0, nullptr, &size);
  return size;
}

int FixedMetricsDC::DrawText(const char16_t* s, int n, const Rect& rect, unsigned format) {
  // A negative count means the text is terminated, so its length is measured.
  if (n < 0) n = UnitCount(s);
  const Size size = GetTextExtentPoint32(s, n);
  const TextOrigin o = PlaceText(rect, format, size.cx, size.cy);
  DrawCall call = MakeCall(DrawKind::Text, rect);
  call.text.assign(s, s + n);
  call.x = o.x;
  call.y = o.y;
  call.extent = size.cx;
  call.format = format;
  call.font = CurrentFont()->request;
  call.textColour = GetTextColor();
  call.bkColour = GetBkColor();
  call.bkMode = GetBkMode();
  Record(std::move(call));
  return size.cy;
}

void FixedMetricsDC::Record(DrawCall call) {
  if (aside_) {
    asideCalls.push_back(std::move(call));
    return;
  }
  calls.push_back(std::move(call));
  ++drawn_;
}

bool FixedMetricsDC::BeginAside() {
  if (!movesPixels || aside_) return false;
  asideCalls.clear();
  // The held flag outlasts EndAside, so the drawing can be copied repeatedly until DropAside.
  aside_ = holdsAside_ = true;
  return true;
}

void FixedMetricsDC::EndAside() { aside_ = false; }

bool FixedMetricsDC::CopyAside(const Rect& area) {
  if (aside_ || !holdsAside_) return false;
  Record(MakeCall(DrawKind::CopyAside, area));
  return true;
}

void FixedMetricsDC::DropAside() {
  if (!aside_) holdsAside_ = false;
}

// One is added so that a context that has drawn nothing yet still differs from 0, the answer when
// there is no mark.
std::uint64_t FixedMetricsDC::DrawingMark() { return movesPixels ? drawn_ + 1 : 0; }

bool FixedMetricsDC::ScrollArea(const Rect& area, std::int32_t dy) {
  if (!movesPixels || aside_) return false;
  DrawCall call = MakeCall(DrawKind::Scroll, area);
  call.y = dy;
  Record(std::move(call));
  return true;
}

int FixedMetricsDC::FillRect(const Rect& rect, PaintHandle brush) {
  if (!brush) return 0;
  DrawCall call = MakeCall(DrawKind::Fill, rect);
  call.brushColour = brush->colour;
  call.hollowBrush = brush->hollow;
  Record(std::move(call));
  return 1;
}

bool FixedMetricsDC::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  DrawCall call = MakeCall(DrawKind::Rectangle, {left, top, right, bottom});
  call.brushColour = CurrentBrush()->colour;
  call.hollowBrush = CurrentBrush()->hollow;
  call.penColour = CurrentPen()->colour;
  call.hollowPen = CurrentPen()->hollow;
  Record(std::move(call));
  return true;
}

bool FixedMetricsDC::DrawBitmap(const BitmapImage& bitmap, const Rect& rect) {
  DrawCall call = MakeCall(DrawKind::Bitmap, rect);
  // Only the address is kept, so the bitmap must outlive any use of it through the record.
  call.bitmap = &bitmap;
  call.textColour = GetTextColor();
  call.bkColour = GetBkColor();
  Record(std::move(call));
  return true;
}

std::vector<std::u16string> FixedMetricsDC::Texts() const {
  std::vector<std::u16string> texts;
  // Text drawn aside is left out, even after CopyAside, which records just the area.
  for (const DrawCall& c : calls)
    if (c.kind == DrawKind::Text) texts.push_back(c.text);
  return texts;
}

}  // namespace platform
