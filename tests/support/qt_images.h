#pragma once
// Images for the drawing tests: a white page, how much of it has ink, and
// the colours read back from painted pixels.
#include <QImage>
#include <QRect>
#include <map>

#include "platform/base/gdi_types.h"
#include "platform/draw/colour_contrast.h"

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

inline platform::ColorRef ColourAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return static_cast<platform::ColorRef>(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
}

// The colour in the box that stands furthest from background: the ink of
// text drawn there at its full strength.
inline platform::ColorRef InkOn(const QImage& image, const QRect& box, platform::ColorRef background) {
  platform::ColorRef ink = background;
  double best = 1;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const platform::ColorRef c = ColourAt(image, x, y);
      const double ratio = platform::ContrastRatio(c, background);
      if (ratio > best) best = ratio, ink = c;
    }
  return ink;
}

// The commonest colour in the box other than skip.
inline platform::ColorRef CommonestBesides(const QImage& image, const QRect& box, platform::ColorRef skip) {
  std::map<platform::ColorRef, int> counts;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) ++counts[ColourAt(image, x, y)];
  counts.erase(skip);
  platform::ColorRef most = skip;
  int n = 0;
  for (const auto& [c, k] : counts)
    if (k > n) most = c, n = k;
  return most;
}
