#pragma once
// Images for the drawing tests: a white page, and how much of it has ink.
#include <QImage>

inline QImage WhiteImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// A white page of width x height pixels at ratio device pixels per pixel.
inline QImage WhiteImage(int width, int height, int ratio) {
  QImage image = WhiteImage(width * ratio, height * ratio);
  image.setDevicePixelRatio(ratio);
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
