#pragma once
// A device context with fixed, known metrics that draws nothing but records
// every drawing call (what text, where, in which font and colours), so
// tests can run the real layout and paint code and say what was painted.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/device_context.h"

namespace platform {

struct FixedFontMetrics {
  std::int32_t height;        // tmHeight
  std::int32_t ascent;
  std::int32_t advance;       // of every unit unless the advance rule says otherwise
  std::int32_t maxCharWidth;
};

// The default rule: a pixel height of -height (negative request), height
// (positive) or 16 (0); ascent 3/4 of it; an advance of half the height
// (at least 1), one more when bold; the widest character twice the advance.
FixedFontMetrics DefaultFixedMetrics(const FontRequest& request);

enum class DrawKind : std::uint8_t { Text, Fill, Rectangle, Bitmap, Scroll, CopyAside };

struct DrawCall {
  DrawKind kind = DrawKind::Text;
  Rect rect;                  // the rectangle as given
  // Text: the units drawn, where their box starts, its width, the format,
  // the font and the colours and mode in effect.
  // Scroll: the area moved and, in y, by how many rows. CopyAside: the area.
  std::u16string text;
  std::int32_t x = 0, y = 0, extent = 0;
  unsigned format = 0;
  FontRequest font;
  ColorRef textColour = 0, bkColour = 0;
  int bkMode = 0;
  // Fill and Rectangle: the brush (colour, or hollow) and the pen.
  ColorRef brushColour = 0;
  bool hollowBrush = false;
  ColorRef penColour = 0;
  bool hollowPen = false;
  const BitmapImage* bitmap = nullptr;
};

class FixedMetricsDC : public DeviceContext {
 public:
  explicit FixedMetricsDC(int logPixelsY = 96, int width = 800, int height = 600);
  ~FixedMetricsDC() override;

  // The rules; tests may replace them before making fonts.
  std::function<FixedFontMetrics(const FontRequest&)> metricsRule = DefaultFixedMetrics;
  // Advance of one unit in a font; none means the font's advance for all.
  std::function<std::int32_t(const FontRequest&, char16_t)> advanceRule;
  // While set, CreateFontIndirect fails.
  bool failFontCreation = false;
  // While set, the context moves pixels (records each move), keeps a
  // drawing mark and draws aside; otherwise it does none of these, as a
  // printer.
  bool movesPixels = false;

  FontHandle CreateFontIndirect(const FontRequest& request) override;
  void DeleteObject(FontHandle font) override;
  TextMetrics GetTextMetrics() override;
  int GetDeviceCaps(int index) override;
  bool GetTextExtentExPoint(const char16_t* s, int n, int maxExtent, int* fit, Size* size) override;
  Size GetTextExtentPoint32(const char16_t* s, int n) override;
  int FitExtents(const char16_t* s, int n, int maxExtent, std::int32_t* extents) override;
  int DrawText(const char16_t* s, int n, const Rect& rect, unsigned format) override;
  int FillRect(const Rect& rect, PaintHandle brush) override;
  bool Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  bool DrawBitmap(const BitmapImage& bitmap, const Rect& rect) override;
  std::uint64_t DrawingMark() override;
  bool ScrollArea(const Rect& area, std::int32_t dy) override;
  bool BeginAside() override;
  void EndAside() override;
  bool CopyAside(const Rect& area) override;
  void DropAside() override;
  bool HoldsAside() const override { return holdsAside_; }

  std::int32_t Advance(char16_t unit);   // in the selected font

  // What was drawn, in order, and the fonts made (in order) and still alive.
  std::vector<DrawCall> calls;
  // What was drawn aside since the last BeginAside.
  std::vector<DrawCall> asideCalls;
  std::vector<FontRequest> fontsCreated;
  int liveFonts = 0;
  // The texts of the Text calls, in order.
  std::vector<std::u16string> Texts() const;

 private:
  const FixedFontMetrics& Metrics();
  void Record(DrawCall call);
  int logPixelsY_, width_, height_;
  std::uint64_t drawn_ = 0;
  bool aside_ = false;       // drawing aside now
  bool holdsAside_ = false;  // something drawn aside is kept
};

}  // namespace platform
