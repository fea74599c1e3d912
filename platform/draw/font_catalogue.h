#pragma once
// The installed font faces as the font dialog lists them: each face's name
// and whether it carries the Hebrew letters; and the face the view uses when
// none is chosen. The reader installs the Qt
// catalogue at start; tests install a fixed list so no test depends on the
// fonts of the machine.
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

// One entry per installed face, names cut to MaxFaceNameUnits. Empty while
// no catalogue is installed.
std::vector<FontFace> ListFontFaces();

// Replaces the catalogue; returns the previous one.
using FontCatalogue = std::function<std::vector<FontFace>()>;
FontCatalogue SetFontCatalogue(FontCatalogue catalogue);

// The face the reading view shows when none is chosen (the default face
// that covers Hebrew); empty while no source is installed.
std::u16string DefaultFaceName();

// Replaces the source of the default face; returns the previous one.
using DefaultFaceSource = std::function<std::u16string()>;
DefaultFaceSource SetDefaultFaceSource(DefaultFaceSource source);

// Installs the catalogue and the default face over the toolkit's font
// database (Qt half).
void InstallQtFontCatalogue();

}  // namespace platform
