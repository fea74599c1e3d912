#pragma once
// The main window's client area: the toolbar sits at its top, and below it
// the reading view paints into a backing image through a device context at
// any moment. The widget shows that image and hands its input to the shell.
#include <QImage>
#include <QWidget>
#include <memory>

namespace platform {
class DeviceContext;
class QtDeviceContext;
}

class ReaderSurface : public QWidget {
 public:
  explicit ReaderSurface(QWidget* parent);
  ~ReaderSurface() override;

  platform::DeviceContext* deviceContext() const;
  const QImage& backingImage() const { return image_; }

  // Sizes the backing image for the current size (white, at the screen's pixel ratio).
  void resizeBackingImage();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  QImage image_;
  std::unique_ptr<platform::QtDeviceContext> dc_;
};
