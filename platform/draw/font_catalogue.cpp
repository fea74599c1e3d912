/*
 * Asks the draw services afresh on each call and cuts over-long names they return.
 */
#include "platform/draw/font_catalogue.h"

#include "platform/draw/services.h"

namespace platform {

std::vector<FontFace> ListFontFaces() {
  std::vector<FontFace> faces = Service(&draw::Services::listFontFaces, "listFontFaces")();
  for (FontFace& face : faces) {
    // Names that become equal once cut stay separate entries.
    if (face.name.size() > MaxFaceNameUnits) face.name.resize(MaxFaceNameUnits);
  }
  return faces;
}

std::u16string DefaultFaceName() {
  std::u16string face = Service(&draw::Services::defaultFaceName, "defaultFaceName")();
  // The same cut as in the list, so a long default name can still match its entry.
  if (face.size() > MaxFaceNameUnits) face.resize(MaxFaceNameUnits);
  return face;
}

}  // namespace platform
