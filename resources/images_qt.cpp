#include "resources/images_qt.h"

#include "resources/images.h"

namespace resources {

QPixmap ImagePixmap(std::uint16_t id) {
  const char* const* xpm = FindImage(id);
  return xpm ? QPixmap(xpm) : QPixmap();
}

QIcon ImageIcon(std::uint16_t id) { return QIcon(ImagePixmap(id)); }

QPixmap StripImage(std::uint16_t id, int index, int size) {
  QPixmap strip = ImagePixmap(id);
  if (strip.isNull()) return strip;
  return strip.copy(index * size, 0, size, size);
}

}  // namespace resources
