#include "platform/ui/drawing_surface_qt.h"

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSignalBlocker>
#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>

#include "platform/draw/device_context_qt.h"
#include "platform/draw/pixel_rows.h"
#include "platform/ui/scroll_bar_steps_qt.h"
#include "platform/ui/scroll_requests.h"
#include "platform/ui/virtual_keys_qt.h"

namespace platform {

// The client area itself: shows the image and hands its input to the surface.
class SurfaceCanvas final : public QWidget {
 public:
  explicit SurfaceCanvas(DrawingSurface* surface) : QWidget(surface), surface_(surface) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // a move before a press tells it from the one that activates the window
  }

 protected:
  void paintEvent(QPaintEvent* event) override { surface_->PaintClient(this, event->region()); }
  void resizeEvent(QResizeEvent*) override { surface_->ClientResized(); }
  void keyPressEvent(QKeyEvent* event) override { surface_->KeyPressed(event); }
  void wheelEvent(QWheelEvent* event) override { surface_->Wheel(*event); }
  void mousePressEvent(QMouseEvent* event) override { Press(event, false); }
  // The toolkit's double click stands for the second press.
  void mouseDoubleClickEvent(QMouseEvent* event) override { Press(event, true); }
  // A press that moves beyond the desktop's drag distance is a drag, no
  // click; from there on every move is told, wherever the pointer goes.
  void mouseMoveEvent(QMouseEvent* event) override {
    if (isActiveWindow()) movedSinceActivation_ = true;
    const QPoint p = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton) || !buttonDown_) return;
    if (!dragging_ && !MovedTooFar(p)) return;
    clickPending_ = false;
    lastWasClick_ = false;
    dragging_ = true;
    if (surface_->on_.leftDrag) {
      surface_->on_.leftDrag(p.x(), p.y());
      surface_->ShowDrawn();
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    buttonDown_ = false;
    lastWasClick_ = !dragging_ && !MovedTooFar(p);
    if (dragging_) {
      dragging_ = false;
      if (surface_->on_.leftDragEnd) {
        surface_->on_.leftDragEnd(p.x(), p.y());
        surface_->ShowDrawn();
      }
    }
    if (!clickPending_) return;
    clickPending_ = false;
    if (MovedTooFar(p) || !surface_->on_.leftClick) return;
    surface_->on_.leftClick(static_cast<std::uint16_t>(pressAt_.x()), static_cast<std::uint16_t>(pressAt_.y()));
    surface_->ShowDrawn();
  }
  // Tab is a key like any other here, not a move between widgets.
  bool focusNextPrevChild(bool) override { return false; }
  bool event(QEvent* event) override {
    // The window's activation reaches its children as WindowActivate.
    if (event->type() == QEvent::WindowActivate) {
      activated_.start();
      movedSinceActivation_ = false;
    }
    if (event->type() == QEvent::NativeGesture) {
      const auto* gesture = static_cast<QNativeGestureEvent*>(event);
      if (gesture->gestureType() == Qt::ZoomNativeGesture && surface_->Pinch(gesture->value())) return true;
    }
    // Another screen may have another pixel ratio.
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    ) {
      surface_->PixelRatioMayHaveChanged();
    }
    return QWidget::event(event);
  }

 private:
  // How soon after the window became active a press is taken as the one
  // that made it active: the window manager hands it on at once.
  static constexpr int ActivatingPressMs = 500;

  bool MovedTooFar(QPoint p) const { return (p - pressAt_).manhattanLength() > QApplication::startDragDistance(); }

  void Press(QMouseEvent* event, bool doubleClick) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    // The press that brings the window to the front is no click. A window
    // manager may make the window active just before it hands the press on:
    // a press soon after the activation, with no move of the pointer over
    // the client since, is that press.
    const bool activating =
        !isActiveWindow() || (!movedSinceActivation_ && activated_.isValid() && activated_.elapsed() < ActivatingPressMs);
    // A press soon after a click, where it was, counts on: a double, then a triple click.
    const bool again = lastWasClick_ && (p - pressAt_).manhattanLength() <= QApplication::startDragDistance() &&
                       event->timestamp() - pressTime_ <= std::uint64_t(QApplication::doubleClickInterval());
    clicks_ = again ? std::min(clicks_ + 1, 3) : 1;
    if (doubleClick && lastWasClick_) clicks_ = std::max(clicks_, 2);
    pressAt_ = p;
    pressTime_ = event->timestamp();
    buttonDown_ = true;
    dragging_ = false;
    clickPending_ = !activating;
    if (surface_->on_.leftPress) {
      surface_->on_.leftPress(static_cast<std::uint16_t>(p.x()), static_cast<std::uint16_t>(p.y()), clicks_,
                              (event->modifiers() & Qt::ShiftModifier) != 0);
    }
    if (surface_->on_.leftButtonDown)
      surface_->on_.leftButtonDown(static_cast<std::uint16_t>(p.x()), static_cast<std::uint16_t>(p.y()));
    surface_->ShowDrawn();
  }

  DrawingSurface* surface_;
  QElapsedTimer activated_;    // since the window last became active
  bool movedSinceActivation_ = false;
  QPoint pressAt_;
  std::uint64_t pressTime_ = 0;  // the event time of the last press
  int clicks_ = 1;               // presses counted at the same place: 1, 2 or 3
  bool clickPending_ = false;    // the left button is down and may still make a click
  bool buttonDown_ = false;
  bool dragging_ = false;        // the press has moved beyond the drag distance
  bool lastWasClick_ = false;    // the last press was let go where it went down
};

namespace {

constexpr char ClientSurfaceProperty[] = "qmClientSurface";

// The vertical scroll bar. A new position repaints only where its look
// changes: the thumb's old and new place (the arrows too when the position
// reaches or leaves an end); anything else repaints it whole. When the
// style draws the thumb's rows alike away from its ends (looked at once for
// each size and state of the bar), a thumb of the same length repaints only
// its ends' old and new places: a short band each, which the toolkit also
// fills without handing the rows to its worker threads. Where renderings of
// the bar show that they give it, such a step is copied from them instead
// of drawn by the style (ScrollBarSteps).
class SurfaceScrollBar final : public QScrollBar {
 public:
  explicit SurfaceScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

 protected:
  void sliderChange(SliderChange change) override {
    const QRect thumb = ThumbRect();
    const bool atEnd = value() == minimum() || value() == maximum();
    if (change == SliderValueChange && atEnd == atEnd_ && !thumb_.isNull()) {
      if (thumb != thumb_) {
        update(Changed(thumb_, thumb));
        if (Shown())
          steps_.Prepare(*this, PaintOption(), [this](std::optional<int> at) { return Rendered(false, at); });
      }
    } else {
      QScrollBar::sliderChange(change);
    }
    thumb_ = thumb;
    atEnd_ = atEnd;
  }
  void paintEvent(QPaintEvent* event) override {
    // A step's few rows, drawn from renderings of the bar where they give it.
    if (!looking_ && event->rect() != rect() && steps_.Paint(*this, PaintOption(), event->region())) return;
    if (looking_ && lookAt_) {
      QStyleOptionSlider option = PaintOption();
      option.sliderPosition = option.sliderValue = *lookAt_;
      QPainter painter(this);
      style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
      return;
    }
    QScrollBar::paintEvent(event);
    if (event->rect() == rect() && !looking_) {
      thumb_ = ThumbRect();
      atEnd_ = value() == minimum() || value() == maximum();
    }
  }

 private:
  // Rows at each end of the thumb that may look unlike its middle.
  static constexpr int EndRows = 3;

  QRect ThumbRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  }

  // What the bar's paint hands the style when no part of it is active.
  QStyleOptionSlider PaintOption() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    return option;
  }

  // Whether the bar is on the screen: drawn apart before, it would be laid
  // out early.
  bool Shown() const {
    return isVisible() && !testAttribute(Qt::WA_PendingResizeEvent) && window()->windowHandle() &&
           window()->windowHandle()->isExposed();
  }

  // The bar's own paint of itself on transparent, over its window's
  // background or nothing; or the style's paint of it with the thumb at
  // position.
  QImage Rendered(bool background, std::optional<int> position = std::nullopt) {
    const qreal ratio = devicePixelRatioF();
    QImage look(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    look.setDevicePixelRatio(ratio);
    look.fill(Qt::transparent);
    looking_ = true;  // a paint of its own, not of the window
    lookAt_ = position;
    render(&look, QPoint(), QRegion(),
           background ? RenderFlags(DrawWindowBackground | DrawChildren) : RenderFlags(DrawChildren));
    looking_ = false;
    lookAt_.reset();
    return look;
  }

  // Where the look changes when the thumb moves from before to after: the
  // two places, each with the row above and below it (two above one device
  // pixel per pixel), where the style draws the thumb's edge; only their
  // ends when the thumb's middle rows are alike.
  QRegion Changed(QRect before, QRect after) {
    // Above one device pixel per pixel the edge's line, one pixel wide on
    // the row's border, reaches half into the row beyond.
    const int edge = devicePixelRatioF() > 1 ? 2 : 1;
    const QRegion places = QRegion(before.adjusted(0, -edge, 0, edge)) + QRegion(after.adjusted(0, -edge, 0, edge));
    if (before.size() != after.size() || before.left() != after.left() || !MiddleRowsAlike(after)) return places;
    const int top = std::min(before.top(), after.top()), bottom = std::max(before.bottom(), after.bottom());
    const int far = std::max(before.top(), after.top()), near = std::min(before.bottom(), after.bottom());
    if (far + EndRows >= near - EndRows) return places;
    const QRect upper(before.left(), top - edge, before.width(), far + EndRows - top + edge);
    const QRect lower(before.left(), near - EndRows, before.width(), bottom + edge - (near - EndRows) + 1);
    return QRegion(upper) + QRegion(lower);
  }

  // Whether the bar, drawn as it is now with the thumb at thumb, has the
  // same pixels in every row of the thumb but its end rows. Looked at once
  // for each length of the thumb and state of the bar.
  bool MiddleRowsAlike(const QRect& thumb) {
    if (!Shown()) return false;
    const qreal ratio = devicePixelRatioF();
    const auto key = std::make_tuple(size(), thumb.height(), ratio, style(), palette().cacheKey(), isEnabled(),
                                     underMouse(), isSliderDown());
    if (looked_ && key == lookedAt_) return alike_;
    const QImage look = Rendered(true);
    const int k = int(ratio);  // whole device pixels per pixel only
    const int first = (thumb.top() + EndRows) * k, last = (thumb.bottom() + 1 - EndRows) * k - 1;
    bool alike = k == ratio && first <= last && first >= 0 && last < look.height() && thumb.left() >= 0 &&
                 (thumb.right() + 1) * k <= look.width();
    const std::size_t bytes = std::size_t(thumb.width() * k) * 4;
    for (int y = first + 1; alike && y <= last; ++y)
      alike = std::memcmp(look.constScanLine(y) + thumb.left() * k * 4, look.constScanLine(first) + thumb.left() * k * 4,
                          bytes) == 0;
    looked_ = true;
    lookedAt_ = key;
    alike_ = alike;
    return alike;
  }

  QRect thumb_;  // where the thumb was last asked to be shown
  bool atEnd_ = false;
  bool looking_ = false;
  std::optional<int> lookAt_;  // the thumb's position a paint of its own draws, when not the bar's
  bool looked_ = false;  // whether the middle rows were looked at, for lookedAt_
  std::tuple<QSize, int, qreal, const QStyle*, qint64, bool, bool, bool> lookedAt_;
  bool alike_ = false;
  ScrollBarSteps steps_;
};

int ScrollRequestOf(int sliderAction) {
  switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    default: return SB_ENDSCROLL;
  }
}

}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent, SurfaceOptions options) : QWidget(parent), options_(options) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  canvas_ = new SurfaceCanvas(this);
  if (options_.scrollBar != ScrollBarSide::None) {
    scrollBar_ = new SurfaceScrollBar(this);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setRange(0, 0);
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(0);  // until the owner tells what is in view
    scrollBar_->setVisible(!options_.hideEmptyScrollBar);
    connect(scrollBar_, &QScrollBar::actionTriggered, this, [this](int action) { ScrollBarAction(action); });
    connect(scrollBar_, &QScrollBar::sliderReleased, this, [this] { ScrollBarReleased(); });
    scrollBar_->installEventFilter(this);  // its wheel turns scroll by the window's rule
  }
  if (scrollBar_ && options_.scrollBar == ScrollBarSide::Left) layout->addWidget(scrollBar_);
  layout->addWidget(canvas_, 1);
  if (scrollBar_ && options_.scrollBar == ScrollBarSide::Right) layout->addWidget(scrollBar_);
  setFocusProxy(canvas_);
  dc_ = std::make_unique<QtDeviceContext>(&image_);
  dc_->SetRowMover([this](const QRect& area, int dy) {
    return onWindow_ ? MoveWindowPixels(area, dy) : MoveImageRows(area, dy);
  });
}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::SetHandlers(SurfaceHandlers handlers) { on_ = std::move(handlers); }

QWidget* DrawingSurface::Client() const { return canvas_; }

DeviceContext* DrawingSurface::GetDC() {
  // The window's image made anew (a store the toolkit made again) is
  // painted whole at the next paint, whatever the owner draws now.
  if (EnsureBackingImage() && onWindow_) Invalidate(false);
  return dc_.get();
}

void DrawingSurface::ShowDrawn() { Show(dc_->TakeChanges()); }

// Only what changed is sent to the window: rows the context moved are
// moved on the window too (the toolkit then asks for what the move
// uncovered), and what was drawn is painted again. A move while the
// window still waits for an earlier update could move pixels it has not
// shown yet: then the whole area is painted again.
void DrawingSurface::Show(const QtDeviceContext::Changes& changes) {
  if (!changes.Any()) return;
  if (dc_->Device() == &nowhere_) {
    Invalidate(false);  // drawn before the window had an image: painted again on it
    return;
  }
  if (onWindow_) {
    // Drawn straight into the window's image (a move was made there by the
    // toolkit already): the toolkit is asked to paint those places, which
    // shows them and the children over them.
    const QRegion drawn = changes.everything ? QRegion(canvas_->rect()) : changes.drawn;
    if (drawn.isEmpty()) return;
    unshown_ += drawn;
    canvas_->update(drawn);
    updatePending_ = true;
    return;
  }
  if (changes.everything || (changes.dy != 0 && updatePending_)) {
    canvas_->update();
  } else {
    if (changes.dy != 0) canvas_->scroll(0, changes.dy, changes.scrolled);
    if (!changes.drawn.isEmpty()) canvas_->update(changes.drawn);
  }
  updatePending_ = true;
}

bool EnsureBackingImageFor(const QWidget& widget, QImage& image, QtDeviceContext& dc, const QColor& background) {
  const qreal ratio = widget.devicePixelRatioF();
  const QSize size = widget.size().expandedTo(QSize(1, 1));
  if (image.size() == size * ratio && image.devicePixelRatio() == ratio) return false;
  dc.Flush();
  image = QImage(size * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(background);
  dc.SetDevice(&image);
  return true;
}

bool DrawingSurface::EnsureBackingImage() {
  if (PlatformKeepsWindowImage()) {
    if (!KeepsWindowImage(*canvas_)) {
      // Not shown yet: what is drawn now is painted again at the first paint.
      const qreal ratio = canvas_->devicePixelRatioF();
      if (dc_->Device() == &nowhere_ && nowhere_.width() == int(std::lround(canvas_->width() * ratio)) &&
          nowhere_.height() == int(std::lround(canvas_->height() * ratio)) && nowhere_.devicePixelRatioF() == ratio)
        return false;
      dc_->Flush();
      image_ = store_ = QImage();
      onWindow_ = false;
      nowhere_.SetSize(canvas_->size(), ratio);
      dc_->SetDevice(&nowhere_);
      return true;
    }
    QImage window = WindowPixelsOf(*canvas_);
    if (!window.isNull()) {
      if (onWindow_ && window.constBits() == image_.constBits() && window.size() == image_.size() &&
          window.bytesPerLine() == image_.bytesPerLine() && window.devicePixelRatio() == image_.devicePixelRatio())
        return false;
      dc_->Flush();
      store_ = QImage();
      image_ = std::move(window);  // the only reference: drawing into it must not copy it
      onWindow_ = true;
      image_.fill(Qt::white);  // as a new image; the toolkit paints the children over it again
      dc_->SetDevice(&image_);
      unshown_ = QRegion(canvas_->rect());
      if (!canvas_->testAttribute(Qt::WA_WState_InPaintEvent)) {
        canvas_->update();
        updatePending_ = true;
      }
      return true;
    }
    // The window's image has other pixels per pixel: one of its own.
  }
  if (onWindow_ || dc_->Device() == &nowhere_) {
    dc_->Flush();
    image_ = QImage();
    onWindow_ = false;
    unshown_ = QRegion();
  }
  if (!EnsureBackingImageFor(*canvas_, image_, *dc_, Qt::white)) return false;  // the window's background brush
  store_ = QImage();
  return true;
}

// The toolkit moves its own image (and what it shows) for a scroll of the
// client; only what came into view is then drawn. What was drawn and not
// yet painted by the toolkit would not move on every platform: then the
// page is painted whole instead.
bool DrawingSurface::MoveWindowPixels(const QRect& area, int dy) {
  // A store made anew since (another ratio) holds nothing to move.
  if (EnsureBackingImage() || !onWindow_) return false;
  Show(dc_->TakeChanges());
  const int k = int(image_.devicePixelRatio());
  const QRect moved(area.x() / k, area.y() / k, area.width() / k, area.height() / k);
  const QRect both = (moved | moved.translated(0, dy / k)) & canvas_->rect();
  if (both.isEmpty()) return false;
  if (unshown_.intersects(both)) {
    WillDraw(both);  // the page is painted whole instead, over all of it
    return false;
  }
  canvas_->scroll(0, dy / k, both);
  WillDraw(QRegion(both) - QRegion(moved.translated(0, dy / k)));  // the rows that came into view
  return true;
}

// The window's image is told that the client draws over region next, as
// the toolkit tells it before its own paint: on an X server the image then
// waits until the server has read what a move still needed from those
// pixels, and the server's moved copy of them gives way to what is drawn.
void DrawingSurface::WillDraw(const QRegion& region) {
  QBackingStore* store = canvas_->window()->backingStore();
  if (!store || region.isEmpty()) return;
  store->beginPaint(region.translated(canvas_->mapTo(canvas_->window(), QPoint())));
  store->endPaint();
}

QImage DrawingSurface::WindowOfStore() const {
  QImage window(const_cast<uchar*>(store_.constBits()) + storeOffset_ * store_.bytesPerLine(), image_.width(),
                image_.height(), store_.bytesPerLine(), image_.format());
  window.setDevicePixelRatio(image_.devicePixelRatio());
  return window;
}

// Moves the window's rows to start at store row to, row by row: one long
// move of a whole page is done with stores that bypass the cache, and
// runs slower than the rows one at a time.
void DrawingSurface::RestartWindowAt(int to) {
  const int height = image_.height();
  const std::size_t bytes = std::size_t(store_.bytesPerLine());
  if (to < storeOffset_) {
    for (int y = 0; y < height; ++y) std::memmove(store_.scanLine(to + y), store_.constScanLine(storeOffset_ + y), bytes);
  } else if (to > storeOffset_) {
    for (int y = height - 1; y >= 0; --y) std::memmove(store_.scanLine(to + y), store_.constScanLine(storeOffset_ + y), bytes);
  }
  storeOffset_ = to;
}

// The image is a window over a store of twice its rows, made at the first
// move: a scroll then slides the window and copies only what stays in
// place. When the window reaches an end of the store its rows go back to
// the other end, the way the scrolling goes: one whole copy in a page's
// worth of scrolls. A small block is left for the device context to move
// in place.
bool DrawingSurface::MoveImageRows(const QRect& area, int dy) {
  const int height = image_.height();
  // Sliding copies every row outside the block: for a block of less than
  // half the rows, moving the block itself copies less.
  if (2 * area.height() < height) {
    MoveRows({reinterpret_cast<std::uint32_t*>(image_.bits()), image_.bytesPerLine() / 4, image_.width(), image_.height()},
             area.left(), area.top(), area.right() + 1, area.bottom() + 1, dy);
    return true;
  }
  const bool window = !store_.isNull() && image_.constBits() == store_.constBits() + storeOffset_ * store_.bytesPerLine();
  if (!window) {
    store_ = QImage(image_.width(), 2 * height, image_.format());
    if (store_.isNull()) return false;
    storeOffset_ = height / 2;
    for (int y = 0; y < height; ++y)
      std::memcpy(store_.scanLine(storeOffset_ + y), image_.constScanLine(y), std::size_t(image_.bytesPerLine()));
    image_ = WindowOfStore();
  }
  const PixelBuffer rows{reinterpret_cast<std::uint32_t*>(store_.bits()), store_.bytesPerLine() / 4, store_.width(),
                         store_.height()};
  int moved = MoveWindowRows(rows, storeOffset_, height, area.left(), area.top(), area.right() + 1, area.bottom() + 1, dy);
  if (moved < 0) {
    // Content moving up slides the window down the store: start it at the top.
    RestartWindowAt(dy < 0 ? 0 : store_.height() - height);
    moved = MoveWindowRows(rows, storeOffset_, height, area.left(), area.top(), area.right() + 1, area.bottom() + 1, dy);
  }
  if (moved >= 0) storeOffset_ = moved;
  image_ = WindowOfStore();
  return moved >= 0;
}

void DrawingSurface::Invalidate(bool erase) {
  paintPending_ = true;
  erasePending_ = erasePending_ || erase;
  canvas_->update();
  updatePending_ = true;
}

void DrawingSurface::ClientResized() {
  EnsureBackingImage();
  if (on_.size) on_.size(canvas_->width(), canvas_->height());
  dc_->TakeChanges();  // all of it is shown
  if (onWindow_) unshown_ = QRegion(canvas_->rect());
  if (dc_->Device() == &nowhere_) paintPending_ = true;
  canvas_->update();
  updatePending_ = true;
}

void DrawingSurface::PixelRatioMayHaveChanged() {
  if (image_.isNull() || image_.devicePixelRatio() == canvas_->devicePixelRatioF()) return;
  Invalidate(true);
}

void DrawingSurface::PaintClient(QWidget* client, const QRegion& region) {
  updatePending_ = false;
  // A new ratio shows up here at the latest: the image is made again at it.
  bool erased = false;
  if (EnsureBackingImage()) {
    paintPending_ = true;
    erasePending_ = false;  // the new image is white already
    erased = onWindow_;
  }
  QPainter painter(client);
  // Into the window's image, or another device (a grab of the client)?
  bool intoWindow = false;
  if (onWindow_) {
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image) {
      const auto* pixels = static_cast<const QImage*>(device);
      intoWindow = image_.constBits() >= pixels->constBits() &&
                   image_.constBits() < pixels->constBits() + pixels->sizeInBytes();
    }
  }
  if (intoWindow) {
    painter.end();
    // Places the toolkit asks for that were not drawn since it last painted
    // them may hold anything (a child moved off them): all is painted again.
    if (!(region - unshown_).isEmpty()) paintPending_ = erasePending_ = true;
    unshown_ -= region;
  }
  if (paintPending_) {
    if (erasePending_) {
      dc_->Flush();
      image_.fill(Qt::white);
      erased = true;
    }
    paintPending_ = erasePending_ = false;
    if (on_.paint) on_.paint();
  }
  dc_->Flush();
  if (!intoWindow && !image_.isNull()) {
    const qreal ratio = image_.devicePixelRatio();
    for (const QRect& r : region)
      painter.drawImage(r, image_, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
  }
  if (painter.isActive()) painter.end();
  // What was drawn meanwhile and lies outside this paint is shown next.
  const QtDeviceContext::Changes changes = dc_->TakeChanges();
  if (onWindow_) {
    QRegion rest = erased || changes.everything ? QRegion(client->rect()) : changes.drawn;
    if (intoWindow) rest -= region;
    if (!rest.isEmpty()) {
      unshown_ += rest;
      canvas_->update(rest);
      updatePending_ = true;
    }
  } else if (changes.Any()) {
    QRegion rest = changes.everything ? QRegion(client->rect()) : changes.drawn + changes.scrolled;
    rest -= region;
    if (!rest.isEmpty()) {
      canvas_->update(rest);
      updatePending_ = true;
    }
  }
  if (on_.shown) on_.shown();
}

void DrawingSurface::KeyPressed(QKeyEvent* event) {
  const int key = VirtualKeyFromQt(event->key());
  if (key == 0 || !on_.keyDown || !on_.keyDown(key)) {
    event->ignore();  // on to the window: a dialog's Enter and Esc
    return;
  }
  ShowDrawn();
}

void DrawingSurface::Wheel(const QWheelEvent& event) {
  // A device that tells its turn as an angle is read by the angle (a touchpad
  // on some desktops tells both); one that tells only pixels, by those.
  const WheelTurn turn{event.angleDelta().y(), event.pixelDelta().y(), QApplication::wheelScrollLines()};
  if (on_.zoom && (event.modifiers() & Qt::ControlModifier)) {
    if (const int steps = WheelZoomSteps(zoomRest_, turn)) on_.zoom(steps);
    ShowDrawn();
    return;
  }
  if (on_.mouseWheel && (turn.angle != 0 || turn.pixels != 0)) on_.mouseWheel(turn);
  ShowDrawn();
}

bool DrawingSurface::Pinch(double scaleChange) {
  if (!on_.zoom) return false;
  if (const int steps = PinchZoomSteps(zoomRest_, scaleChange)) on_.zoom(steps);
  ShowDrawn();
  return true;
}

bool DrawingSurface::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scrollBar_ && event->type() == QEvent::Wheel) {
    Wheel(*static_cast<QWheelEvent*>(event));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void DrawingSurface::ScrollBarAction(int action) {
  if (inScrollRequest_) return;
  inScrollRequest_ = true;
  if (on_.verticalScroll) {
    on_.verticalScroll(ScrollRequestOf(action), static_cast<std::int16_t>(scrollBar_->sliderPosition()));
  }
  // The bar shows where the owner put it, not where the action would have;
  // a dragged thumb follows the mouse until it is let go.
  if (!scrollBar_->isSliderDown()) scrollBar_->setSliderPosition(position_);
  inScrollRequest_ = false;
  ShowDrawn();
}

void DrawingSurface::ScrollBarReleased() {
  inScrollRequest_ = true;
  if (on_.verticalScroll) {
    on_.verticalScroll(SB_THUMBPOSITION, static_cast<std::int16_t>(scrollBar_->sliderPosition()));
    on_.verticalScroll(SB_ENDSCROLL, 0);
  }
  scrollBar_->setSliderPosition(position_);
  inScrollRequest_ = false;
  ShowDrawn();
}

void DrawingSurface::SetScrollRange(int maximum, int position, int page) {
  if (!scrollBar_) {
    position_ = std::clamp(position, 0, std::max(0, maximum));
    return;
  }
  const QSignalBlocker block(scrollBar_);
  scrollBar_->setRange(0, maximum);
  // The bar's own page requests are not used (the owner scrolls): the page
  // step only gives the thumb its share of the bar.
  scrollBar_->setPageStep(std::max(0, page));
  scrollBar_->setValue(position);
  position_ = scrollBar_->value();
  if (options_.hideEmptyScrollBar) scrollBar_->setVisible(maximum > 0);
}

DrawingSurface* ClientSurfaceOf(const QWidget* window) {
  if (!window) return nullptr;
  if (auto* surface = qobject_cast<DrawingSurface*>(const_cast<QWidget*>(window))) return surface;
  if (dynamic_cast<const SurfaceCanvas*>(window)) return static_cast<DrawingSurface*>(window->parentWidget());
  return qobject_cast<DrawingSurface*>(window->property(ClientSurfaceProperty).value<QObject*>());
}

void SetClientSurface(QWidget* window, DrawingSurface* surface) {
  window->setProperty(ClientSurfaceProperty, QVariant::fromValue(static_cast<QObject*>(surface)));
  if (!surface) return;
  QObject::connect(surface, &QObject::destroyed, window,
                   [window] { window->setProperty(ClientSurfaceProperty, QVariant()); });
}

}  // namespace platform
