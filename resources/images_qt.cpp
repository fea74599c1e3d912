/*
 * Turns the compiled-in XPM text into pixmaps and icons. Plain and Twice load the two drawings,
 * and a missing one comes back as a null pixmap that the callers test for. The device pixel ratio
 * set on each result keeps its logical size that of the plain drawing, whichever drawing was used.
 */
#include "resources/images_qt.h"

#include <QGuiApplication>
#include <QImage>
#include <cmath>

#include "resources/images.h"

namespace resources {
namespace {

QPixmap Plain(std::uint16_t id) {
  const char* const* xpm = FindImage(id);
  return xpm ? QPixmap(xpm) : QPixmap();
}

// Marked as ratio 2, a drawing of 32 pixels counts as 16 logical ones.
QPixmap Twice(std::uint16_t id) {
  const char* const* xpm = FindImage2x(id);
  QPixmap pixmap = xpm ? QPixmap(xpm) : QPixmap();
  pixmap.setDevicePixelRatio(2.0);
  return pixmap;
}

}  // namespace

QPixmap ImagePixmap(std::uint16_t id, qreal ratio) {
  QPixmap plain = Plain(id);
  if (plain.isNull() || ratio <= 1.0) return plain;
  QPixmap twice = Twice(id);
  if (twice.isNull()) return plain;
  if (ratio >= 2.0) return twice;
  // Between the two drawings the larger one is scaled down, which keeps more
  // of its detail than scaling the plain one up.
  const QSize size(static_cast<int>(std::lround(plain.width() * ratio)),
                   static_cast<int>(std::lround(plain.height() * ratio)));
  // A plain width of 16 at ratio 1.5 gives 24 pixels, scaled down from 32; marked 1.5 below, it is
  // again 16 logical pixels wide.
  QPixmap scaled = twice.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(ratio);
  return scaled;
}

QPixmap ImagePixmapFor(std::uint16_t id, const QPaintDevice* device) {
  return ImagePixmap(id, device ? device->devicePixelRatioF() : qGuiApp->devicePixelRatio());
}

QPixmap Inked(const QPixmap& picture, const QColor& ink, const QColor& paper) {
  if (picture.isNull()) return picture;
  // In this format each pixel is one QRgb, as the row pointer below needs.
  QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
  // Whiteness 0 gives exactly from and 255 exactly to; adding 127 rounds to the nearest. From 0 to
  // 200 at 128 gives 25727 / 255 = 100.
  const auto mix = [](int from, int to, int whiteness) { return (from * (255 - whiteness) + to * whiteness + 127) / 255; };
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int w = qGray(row[x]);
      row[x] = qRgb(mix(ink.red(), paper.red(), w), mix(ink.green(), paper.green(), w), mix(ink.blue(), paper.blue(), w));
    }
  }
  QPixmap inked = QPixmap::fromImage(image);
  inked.setDevicePixelRatio(picture.devicePixelRatio());
  return inked;
}

QIcon ImageIcon(std::uint16_t id) {
  QIcon icon(Plain(id));
  if (QPixmap twice = Twice(id); !twice.isNull()) icon.addPixmap(twice);
  return icon;
}

QIcon StripIcon(std::uint16_t id, int index, int size) {
  QIcon icon;
  const QPixmap plain = Plain(id);
  // Without the plain strip the icon stays empty, even if a larger one exists.
  if (plain.isNull()) return icon;
  icon.addPixmap(plain.copy(index * size, 0, size, size));
  const QPixmap twice = Twice(id);
  if (!twice.isNull()) {
    // copy counts device pixels, so every measure doubles: index 2 at size 16 starts at x = 64
    // here, against 32 in the plain strip.
    QPixmap image = twice.copy(2 * index * size, 0, 2 * size, 2 * size);
    image.setDevicePixelRatio(2.0);
    icon.addPixmap(image);
  }
  return icon;
}

}  // namespace resources
