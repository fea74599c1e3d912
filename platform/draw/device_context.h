#pragma once
// The drawing surface every view measures and draws on: the one seam
// between the reader's logic and the toolkit. The screen and printer
// implementation sits over Qt; a second one with fixed, known metrics
// records what is drawn, so tests run the same layout and paint code.
//
// Text is measured and drawn in exactly the order of the code units given,
// with no reordering or mirroring, and widths are additive: the width of a
// string is the sum of its characters' advances, and each glyph is drawn
// where measuring says it stands.
#include <cstdint>

#include "platform/draw/bitmap.h"
#include "platform/base/gdi_types.h"
#include "platform/draw/paint_objects.h"

namespace platform {

// A font made by one device context; only that context uses it. Opaque to
// callers, who keep the handle and give it back to SelectObject and
// DeleteObject.
struct FontObject {
  FontRequest request;
  virtual ~FontObject() = default;
};
using FontHandle = FontObject*;

class DeviceContext {
 public:
  virtual ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // Fonts. Creation gives none when the font cannot be made. Selecting
  // gives back the font selected before; selecting none changes nothing and
  // gives none. A new context starts with its own default font selected
  // (face "", height 0, weight 400). A font must not be deleted while
  // selected.
  virtual FontHandle CreateFontIndirect(const FontRequest& request) = 0;
  virtual void DeleteObject(FontHandle font) = 0;
  FontHandle SelectObject(FontHandle font);
  FontHandle CurrentFont() const { return font_; }

  // Metrics of the selected font.
  virtual TextMetrics GetTextMetrics() = 0;
  virtual int GetDeviceCaps(int index) = 0;

  // How many leading units of s[0..n) fit in maxExtent (fit) and the extent
  // of all n units (size). Either output may be none.
  virtual bool GetTextExtentExPoint(const char16_t* s, int n, int maxExtent, int* fit, Size* size) = 0;
  virtual Size GetTextExtentPoint32(const char16_t* s, int n) = 0;
  // How many leading units of s[0..n) fit in maxExtent, in one pass, with
  // the extent of each fitting prefix: extents[i] for the first i + 1 units
  // (room for n). What the system call gives as partial extents.
  virtual int FitExtents(const char16_t* s, int n, int maxExtent, std::int32_t* extents) = 0;

  // One line of text in a rectangle, placed by the format (DT_LEFT,
  // DT_CENTER or DT_RIGHT; DT_VCENTER or top; DT_SINGLELINE is implied),
  // clipped to the rectangle unless DT_NOCLIP. In OPAQUE mode the text's own
  // box is filled with the background colour first. Returns the text height,
  // 0 when nothing was drawn. n < 0 means up to the terminating 0.
  virtual int DrawText(const char16_t* s, int n, const Rect& rect, unsigned format) = 0;

  // Fills left..right-1 x top..bottom-1 with the brush.
  virtual int FillRect(const Rect& rect, PaintHandle brush) = 0;
  // Outline with the selected pen (one pixel inside the rectangle's edges)
  // and inside filled with the selected brush.
  virtual bool Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) = 0;
  // The picture stretched to the rectangle (nearest pixel).
  virtual bool DrawBitmap(const BitmapImage& bitmap, const Rect& rect) = 0;

  // A number that changes whenever anything is drawn on the device, through
  // this context or otherwise; 0 when the device cannot tell.
  virtual std::uint64_t DrawingMark() { return 0; }
  // Moves the pixels of left..right-1 x top..bottom-1 by dy rows, down
  // when positive, within the device; what the move uncovers keeps its
  // pixels. False, moving nothing, when the device cannot move them exactly.
  virtual bool ScrollArea(const Rect& area, std::int32_t dy);

  // A picture drawn aside, to be shown later at a stroke: BeginAside copies
  // the device's pixels into an image the context keeps, of the device's own
  // size and kind, and until EndAside everything drawn goes there in place of
  // the device, whose pixels and drawing mark stay as they were. CopyAside
  // then puts its pixels of left..right-1 x top..bottom-1 at the same place
  // on the device: while nothing was drawn on the device since BeginAside,
  // exactly the pixels that drawing there would have made. BeginAside is
  // false (and nothing goes aside) when the device cannot keep such an
  // image; CopyAside is false, copying nothing, when there is none or it no
  // longer fits the device (another size, kind or pixel ratio). DropAside
  // frees it.
  virtual bool BeginAside();
  virtual void EndAside();
  virtual bool CopyAside(const Rect& area);
  virtual void DropAside();
  // Whether an image drawn aside is kept (its memory held).
  virtual bool HoldsAside() const { return false; }

  // Brushes and pens: selecting gives back the one of the same kind
  // selected before. Starts with the white brush and the black pen.
  PaintHandle SelectObject(PaintHandle object);
  PaintHandle CurrentBrush() const { return brush_; }
  PaintHandle CurrentPen() const { return pen_; }

  // Colours and background mode; each setter gives back the previous value.
  // Start: black text on an opaque white background.
  ColorRef SetTextColor(ColorRef colour);
  ColorRef GetTextColor() const { return textColour_; }
  ColorRef SetBkColor(ColorRef colour);
  ColorRef GetBkColor() const { return bkColour_; }
  int SetBkMode(int mode);
  int GetBkMode() const { return bkMode_; }

 protected:
  DeviceContext();
  // The font a new context starts with; the subclass makes it in its
  // constructor and deletes it in its destructor.
  void SetDefaultFont(FontHandle font) { font_ = defaultFont_ = font; }
  FontHandle DefaultFont() const { return defaultFont_; }

 private:
  FontHandle font_ = nullptr;
  FontHandle defaultFont_ = nullptr;
  PaintHandle brush_;
  PaintHandle pen_;
  ColorRef textColour_ = 0;
  ColorRef bkColour_ = 0xFFFFFF;
  int bkMode_ = OPAQUE;
};

// Wide-string length up to the terminating 0.
int UnitCount(const char16_t* s);

// Where DrawText puts a line of the given extent and height in rect: the
// left and top of the text's box. Shared by every implementation so they
// agree to the pixel.
struct TextOrigin {
  std::int32_t x, y;
};
TextOrigin PlaceText(const Rect& rect, unsigned format, std::int32_t extent, std::int32_t height);

}  // namespace platform
