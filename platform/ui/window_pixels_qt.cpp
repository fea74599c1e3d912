/*
 * Gives a painter either an image laid over part of a window's backing store or a device that
 * swallows the drawing. WindowPixelsOf starts with the platform and visibility test of
 * KeepsWindowImage, then checks the store's type, format, scale and bounds, and gives a null image
 * at the first that fails. The image it returns borrows the store's memory, so it must be fetched
 * anew after the store is resized or destroyed. NoPixels needs no store: SetSize feeds the
 * measurements that metric reports.
 */
#include "platform/ui/window_pixels_qt.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QWidget>
#include <cmath>

namespace platform {
namespace {

// Draws nothing.
class NoPaintEngine final : public QPaintEngine {
 public:
  // Claiming every feature keeps QPainter from emulating missing ones.
  NoPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawEllipse(const QRectF&) override {}
  Type type() const override { return QPaintEngine::User; }
};

}  // namespace

// The platforms whose backing store is one image that holds what was drawn
// into it until the window is resized: the store is drawn into between the
// toolkit's paints and moved by its scroll.
bool PlatformKeepsWindowImage() {
  // Worked out once and kept for the process, so the first call must come after the application
  // object exists.
  static const bool keeps = [] {
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("xcb");
  }();
  return keeps;
}

bool KeepsWindowImage(const QWidget& widget) {
  const QWidget* top = widget.window();
  return PlatformKeepsWindowImage() && top->isVisible() && top->backingStore();
}

QImage WindowPixelsOf(QWidget& widget) {
  if (!KeepsWindowImage(widget)) return {};
  QWidget* top = widget.window();
  QBackingStore* store = top->backingStore();
  // The toolkit makes its store for a new size at its next paint; made now,
  // the window is painted whole then, as it would have been.
  if (store->size() != top->size() && !top->size().isEmpty()) {
    store->resize(top->size());
    top->update();
  }
  QPaintDevice* device = store->paintDevice();
  // The cast below is valid only for a device that really is a QImage.
  if (!device || device->devType() != QInternal::Image) return {};
  QImage& pixels = *static_cast<QImage*>(device);
  // Both formats take four bytes a pixel, which the address sum below relies on.
  if (pixels.format() != QImage::Format_RGB32 && pixels.format() != QImage::Format_ARGB32_Premultiplied) return {};
  const qreal ratio = widget.devicePixelRatioF();
  const int k = int(ratio);
  // Ratio 1.5 gives k = 1, which differs, so the result is null. At ratio 2 a store of 800 x 600
  // must hold 1600 x 1200 pixels.
  if (k < 1 || k != ratio || pixels.size() != store->size() * k) return {};
  const QPoint at = widget.mapTo(top, QPoint()) * k;
  const QSize size = widget.size().expandedTo(QSize(1, 1)) * k;
  // A QImage over borrowed memory does not check its bounds against the store, so the whole
  // rectangle must lie inside.
  if (at.x() < 0 || at.y() < 0 || at.x() + size.width() > pixels.width() || at.y() + size.height() > pixels.height())
    return {};
  const qsizetype stride = pixels.bytesPerLine();
  // The store's own stride makes each row skip the pixels beside the widget. With a stride of
  // 6400, a widget at device pixel (20, 40) starts 40 * 6400 + 20 * 4 = 256080 bytes in.
  QImage window(pixels.bits() + at.y() * stride + at.x() * 4, size.width(), size.height(), stride, pixels.format());
  window.setDevicePixelRatio(ratio);
  return window;
}

NoPixels::NoPixels() : engine_(std::make_unique<NoPaintEngine>()) {}

// Defined here because deleting the engine needs the complete QPaintEngine, which the header only
// declares.
NoPixels::~NoPixels() = default;

void NoPixels::SetSize(const QSize& size, qreal ratio) {
  size_ = size.expandedTo(QSize(1, 1));
  ratio_ = ratio;
}

QPaintEngine* NoPixels::paintEngine() const { return engine_.get(); }

int NoPixels::metric(PaintDeviceMetric metric) const {
  // The resolution an image of the same size tells.
  static const QImage like(1, 1, QImage::Format_RGB32);
  switch (metric) {
    // size_ is logical while Qt expects device pixels here: 100 at ratio 1.5 reports 150.
    case PdmWidth: return int(std::lround(size_.width() * ratio_));
    case PdmHeight: return int(std::lround(size_.height() * ratio_));
    case PdmWidthMM: return int(std::lround(size_.width() * ratio_ * 25.4 / like.physicalDpiX()));
    case PdmHeightMM: return int(std::lround(size_.height() * ratio_ * 25.4 / like.physicalDpiY()));
    case PdmNumColors: return 0;
    case PdmDepth: return 32;
    case PdmDpiX: return like.logicalDpiX();
    case PdmDpiY: return like.logicalDpiY();
    case PdmPhysicalDpiX: return like.physicalDpiX();
    case PdmPhysicalDpiY: return like.physicalDpiY();
    case PdmDevicePixelRatio: return int(ratio_);
    // Qt's fixed-point form carries the fraction that the whole-number ratio above cuts off.
    case PdmDevicePixelRatioScaled: return int(std::lround(ratio_ * devicePixelRatioFScale()));
  }
  return 0;
}

}  // namespace platform
