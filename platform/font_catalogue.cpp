/*
 * Holds one installed catalogue function and lists faces through it, cutting each name to
 * MaxFaceNameUnits; with none installed the list is empty.
 */
#include "platform/font_catalogue.h"

#include <utility>

namespace platform {
namespace {
FontCatalogue& Catalogue() {
  static FontCatalogue catalogue;
  return catalogue;
}
}  // namespace

std::vector<FontFace> ListFontFaces() {
  if (!Catalogue()) return {};
  std::vector<FontFace> faces = Catalogue()();
  for (FontFace& face : faces) {
    if (face.name.size() > MaxFaceNameUnits) face.name.resize(MaxFaceNameUnits);
  }
  return faces;
}

FontCatalogue SetFontCatalogue(FontCatalogue catalogue) {
  // Returning the old one lets a caller put it back later.
  return std::exchange(Catalogue(), std::move(catalogue));
}

}  // namespace platform
