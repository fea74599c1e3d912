#pragma once
// The draw area's replaceable services: the installed font faces and the
// face the view uses when none is chosen. The reader installs Qt's
// (platform/draw/services_qt.h, through InstallQtPlatform); the stand-in
// knows no faces and an empty default face, and tests install fixed lists
// so that no test depends on the fonts of the machine.
#include "platform/base/services.h"
#include "platform/draw/font_catalogue.h"

namespace platform {
namespace draw {

struct Services {
  static constexpr char Area[] = "draw";

  FontCatalogue listFontFaces;
  DefaultFaceSource defaultFaceName;
};

}  // namespace draw

template <>
draw::Services StandInServices<draw::Services>();

}  // namespace platform
