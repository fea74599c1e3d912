#pragma once
// The device context over Qt: a backing image (the screen, at the screen's
// pixel ratio) or a printer or PDF writer, any QPaintDevice.
//
// Glyphs are placed one by one from a per-font table of integer advances,
// in exactly the order of the units given (no bidirectional reordering, no
// mirroring, no kerning), so measuring and drawing agree to the pixel.
// Units missing from a face come from the installed face Qt falls back to.
// Fonts of the same face, weight and size share the face and all that is
// learnt of its glyphs (advances, coverage, pixels per pair of colours).
// On a 32-bit image at a whole number of device pixels per pixel, glyphs
// and fills go straight into the pixels (the same pixels Qt's painter
// would make; above ratio 1, glyphs the painter fills as outlines, large
// ones, may be a few shades off at single edge pixels, and those whose ink
// shares a column with a neighbour's go through it together); pictures
// at ratios above 1 go through the painter.
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QVector>

#include <functional>
#include <optional>

#include "platform/draw/device_context.h"
#include "platform/draw/paper_rows.h"

class QFont;
class QPaintDevice;
class QRawFont;

namespace platform {

struct DrawTarget;

class QtDeviceContext : public DeviceContext {
 public:
  // Draws on device through a painter of its own, begun at the first
  // drawing call and ended by Flush (call it before the device is shown,
  // saved or resized) or destruction. logPixelsY 0: the device's own.
  explicit QtDeviceContext(QPaintDevice* device, int logPixelsY = 0);
  // Draws through a painter the caller keeps active for the context's whole
  // life (a printer's painter across pages).
  explicit QtDeviceContext(QPainter* painter, int logPixelsY = 0);
  ~QtDeviceContext() override;

  void Flush();
  // Draws on another device from now on (ends the own painter first).
  void SetDevice(QPaintDevice* device);
  QPaintDevice* Device() const { return device_; }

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
  // Over an image drawn through the context's own painter; a move needs a
  // whole number of device pixels per pixel.
  std::uint64_t DrawingMark() override;
  bool ScrollArea(const Rect& area, std::int32_t dy) override;
  // Over an image at a whole number of device pixels per pixel: the image
  // aside is of its size, format and ratio, drawn into the same ways.
  bool BeginAside() override;
  void EndAside() override;
  bool CopyAside(const Rect& area) override;
  void DropAside() override;
  bool HoldsAside() const override { return !aside_.isNull(); }

  // The painter, begun when it is the context's own.
  QPainter* Painter();

  // Moves the image's rows for ScrollArea (in device pixels) in place of
  // moving them here, or declines (false), and then ScrollArea moves
  // nothing and fails; it may make the image anew, as a window over other
  // rows.
  using RowMover = std::function<bool(const QRect& area, int dy)>;
  void SetRowMover(RowMover mover) { rowMover_ = std::move(mover); }

  // What changed on the device since the last call, for its window to
  // show: an area whose pixels moved by dy rows when that came first (the
  // area holds the rows before and after the move), then where anything
  // was drawn; everything when neither tells.
  struct Changes {
    QRect scrolled;
    int dy = 0;
    QRegion drawn;
    bool everything = false;
    bool Any() const { return everything || dy != 0 || !drawn.isEmpty(); }
  };
  Changes TakeChanges();

 private:
  DrawTarget Drawing();
  // Fills in a font from its request; false when no face can be had.
  bool Load(FontObject* font);
  // The selected font, made now if it is the context's own, untouched one.
  FontObject* Current();
  void Fill(const DrawTarget& target, const QRect& area, ColorRef colour);
  // Something was drawn over area (a change of the device for its window).
  void Drew(const QRect& area);
  // After drawing straight into image: what it holds is ours to know.
  void Settle(QImage* image);
  // Units s[0..n) from pen position x on the baseline, kept inside clip
  // when given.
  void DrawThroughPainter(QPainter* p, FontObject* font, const char16_t* s, int n, std::int32_t x,
                          std::int32_t baseline, const Rect* clip);

  QPaintDevice* device_;
  QPainter ownPainter_;
  QPainter* painter_;
  bool ownsPainter_;
  int logPixelsY_;
  PaperRows paper_;           // of the image drawn straight into
  qint64 paperKey_ = 0;       // the image's state when last drawn into
  Changes changes_;
  RowMover rowMover_;
  std::uint64_t drawCount_ = 1;  // drawing calls, and changes of the image seen
  qint64 markKey_ = 0;           // the image's state when the mark was last asked
  // While drawing aside: the device's own state, given back at its end.
  struct DeviceState {
    QPaintDevice* device;
    PaperRows paper;
    qint64 paperKey;
    Changes changes;
    std::uint64_t drawCount;
    qint64 markKey;
  };
  QImage aside_;
  QRect asideDrawn_;  // where anything was drawn aside (in pixels)
  std::optional<DeviceState> kept_;
  QVector<quint32> glyphs_;    // scratch for DrawText
  QVector<QPointF> positions_;
};

// The face of font (family, pixel size and weight set): loaded from the
// font database once per family and weight, other sizes made from that.
QRawFont LoadedFace(const QFont& font);
// How many faces have been loaded from the font database so far.
int FacesLoaded();

}  // namespace platform
