#pragma once
// Where a drawing surface's pixels live. On a platform whose window keeps
// its own image of everything shown (the toolkit's backing store) and keeps
// what is drawn into it between paints, the surface draws straight into
// that image: one copy of the page, the toolkit's, which the toolkit's own
// scroll moves. Elsewhere it keeps an image of its own.
#include <QImage>
#include <QPaintDevice>
#include <memory>

class QWidget;
class QPaintEngine;

namespace platform {

// The widget's rectangle of its window's backing store as an image that
// shares the store's pixels, at the widget's pixel ratio. Null when the
// store is not one to draw into straight: another platform, not a 32-bit
// image, a ratio not a whole number, a store of other pixels per pixel
// than the widget's, or the widget not at a whole device pixel in it. A
// store made before the window's last resize is made anew first; the
// window is then painted whole, as after the toolkit's own resize.
QImage WindowPixelsOf(QWidget& widget);

// Whether the platform's windows keep an image that can be drawn into.
bool PlatformKeepsWindowImage();
// Whether the window of widget has that image now (it is shown), so that a
// null image from WindowPixelsOf means pixels of another density.
bool KeepsWindowImage(const QWidget& widget);

// A device of the widget's size, ratio and resolution that keeps nothing
// drawn on it: what a surface draws on while its window has no image yet
// (before it is shown); the window's first paint has it all painted again.
class NoPixels final : public QPaintDevice {
 public:
  NoPixels();
  ~NoPixels() override;
  void SetSize(const QSize& size, qreal ratio);

  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSize size_{1, 1};
  qreal ratio_ = 1.0;
  std::unique_ptr<QPaintEngine> engine_;
};

}  // namespace platform
