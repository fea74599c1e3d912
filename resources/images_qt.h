#pragma once
// The compiled-in pictures as Qt pixmaps and icons.
#include <QIcon>
#include <QPixmap>
#include <cstdint>

namespace resources {

// Image id as a pixmap; a null pixmap when there is no such image.
QPixmap ImagePixmap(std::uint16_t id);

// Image id as an icon (the program icon, IconMainId).
QIcon ImageIcon(std::uint16_t id);

// Image index (0-based) of a strip of square images such as ToolbarBitmapId.
QPixmap StripImage(std::uint16_t id, int index, int size);

}  // namespace resources
