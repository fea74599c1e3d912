#pragma once
// What the Qt drawing tests share: one application object and images
// compared pixel by pixel.
#include <QGuiApplication>
#include <QImage>

#include <memory>

inline void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app =
      QGuiApplication::instance() ? nullptr : std::make_unique<QGuiApplication>(argc, argv);
}

inline QImage WhiteImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Columns that hold any pixel other than white.
inline int InkColumns(const QImage& image) {
  int n = 0;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) {
        ++n;
        break;
      }
  return n;
}
