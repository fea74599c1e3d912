#pragma once
// The compiled-in pictures as Qt pixmaps and icons, sharp on high-DPI
// screens: at a pixel ratio above 1 the twice-size drawing is used, scaled
// down to the ratio when it lies between 1 and 2.
#include <QIcon>
#include <QPaintDevice>
#include <QPixmap>
#include <cstdint>

namespace resources {

// Image id for a screen of the given pixel ratio: its logical size is always
// that of the plain drawing. A null pixmap when there is no such image.
QPixmap ImagePixmap(std::uint16_t id, qreal ratio = 1.0);

// Image id for showing on device (a window; its screen's pixel ratio), or on
// the primary screen when there is no device yet.
QPixmap ImagePixmapFor(std::uint16_t id, const QPaintDevice* device);

// A black and white picture (grey where it was scaled) inked anew: black
// becomes ink, white paper and the greys lie between them.
QPixmap Inked(const QPixmap& picture, const QColor& ink, const QColor& paper);

// Image id as an icon (the program icon, IconMainId), with both drawings.
QIcon ImageIcon(std::uint16_t id);

// Image index (0-based) of a strip of square images such as ToolbarBitmapId,
// as an icon with both drawings.
QIcon StripIcon(std::uint16_t id, int index, int size);

}  // namespace resources
