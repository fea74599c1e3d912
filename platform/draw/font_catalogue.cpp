#include "platform/draw/font_catalogue.h"

#include <utility>

namespace platform {
namespace {
FontCatalogue& Catalogue() {
  static FontCatalogue catalogue;
  return catalogue;
}
DefaultFaceSource& DefaultSource() {
  static DefaultFaceSource source;
  return source;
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
  return std::exchange(Catalogue(), std::move(catalogue));
}

std::u16string DefaultFaceName() {
  std::u16string face = DefaultSource() ? DefaultSource()() : std::u16string();
  if (face.size() > MaxFaceNameUnits) face.resize(MaxFaceNameUnits);
  return face;
}

DefaultFaceSource SetDefaultFaceSource(DefaultFaceSource source) {
  return std::exchange(DefaultSource(), std::move(source));
}

}  // namespace platform
