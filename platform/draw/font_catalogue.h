#pragma once
// The installed font faces as the font dialog lists them: each face's name
// and whether it carries the Hebrew letters; and the face the view uses when
// none is chosen. Both come from the draw services in force
// (platform/draw/services.h).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

inline constexpr std::size_t MaxFaceNameUnits = 31;

struct FontFace {
  std::u16string name;  // at most MaxFaceNameUnits UTF-16 units
  bool hebrew = false;  // carries all 27 letters U+05D0 .. U+05EA
};

// One entry per installed face, names cut to MaxFaceNameUnits.
std::vector<FontFace> ListFontFaces();

// The face the reading view shows when none is chosen (the default face
// that covers Hebrew), cut to MaxFaceNameUnits.
std::u16string DefaultFaceName();

// What lists the faces (draw::Services::listFontFaces) and what names the
// default face (draw::Services::defaultFaceName).
using FontCatalogue = std::function<std::vector<FontFace>()>;
using DefaultFaceSource = std::function<std::u16string()>;

}  // namespace platform
