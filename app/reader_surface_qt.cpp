/*
 * Shows a backing image that the shell paints into through a device context, and passes keys,
 * wheel and left clicks to the shell's handlers. Input handlers paint nothing themselves: they
 * call update, and paintEvent later copies the image to the screen. The device context holds the
 * address of image_, so the two are always replaced together in resizeBackingImage.
 */
#include "app/reader_surface_qt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/reader_accessible_qt.h"
#include "shell/main_view.h"
#include "platform/settings_record.h"
#include "shell/view_input.h"
#include "platform/device_context_qt.h"
#include "platform/startup_report.h"
#include "platform/virtual_keys_qt.h"

ReaderSurface::ReaderSurface(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // The image covers the whole widget, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  dc_ = std::make_unique<platform::QtDeviceContext>(&image_);
}

ReaderSurface::~ReaderSurface() = default;

platform::DeviceContext* ReaderSurface::deviceContext() const { return dc_.get(); }

void ReaderSurface::resizeBackingImage() {
  const qreal ratio = devicePixelRatioF();
  // At least 1 x 1, so that the image is never a null one. The pixel size is scaled: 600 x 800 at
  // ratio 1.5 makes 900 x 1200 pixels.
  const QSize size = this->size().expandedTo(QSize(1, 1));
  if (image_.size() == size * ratio && image_.devicePixelRatio() == ratio) return;
  dc_->Flush();
  image_ = QImage(size * ratio, QImage::Format_RGB32);
  image_.setDevicePixelRatio(ratio);
  image_.fill(Qt::white);  // the window's background brush
  dc_->SetDevice(&image_);
}

void ReaderSurface::paintEvent(QPaintEvent* event) {
  dc_->Flush();
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image_);
  NotifyReaderTextShown(this);
  if (Settings.mainView && platform::FirstPaintReportWanted()) {
    painter.end();
    platform::ReportFirstPaintAndExit();
  }
}

void ReaderSurface::resizeEvent(QResizeEvent*) {
  // The new image must be in place before the view is resized and painted, as both the painting
  // and the later copy use it.
  resizeBackingImage();
  ResizeMainView(Settings.mainWindow, width(), height());
  // The whole area is painted again, as after any change of size.
  PaintMain(dc_.get(), PaintBackground::Keep);
  update();
}

void ReaderSurface::keyPressEvent(QKeyEvent* event) {
  const int key = platform::VirtualKeyFromQt(event->key());
  // A nonzero result means the shell did not take the key; like a key without a virtual code, it
  // goes on to the base class.
  if (key == 0 || HandleKeyDown(Settings.mainWindow, key) != 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  update();
}

void ReaderSurface::wheelEvent(QWheelEvent* event) {
  HandleMouseWheel(Settings.mainWindow, static_cast<std::int16_t>(event->angleDelta().y()));
  update();
}

void ReaderSurface::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  HandleLeftButtonDown(Settings.mainWindow, static_cast<std::uint16_t>(p.x()), static_cast<std::uint16_t>(p.y()));
  update();
}

// Tab is a key like any other here, not a move between widgets.
bool ReaderSurface::focusNextPrevChild(bool) { return false; }
