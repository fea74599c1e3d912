#pragma once
// The Qt side of the font catalogue: the family an empty face name stands
// for, shared by the device context, the font dialog's sample and the draw
// services.
#include <QString>

namespace platform {

// The desktop's own preferred Hebrew text face: the first face in
// fontconfig's order for the Hebrew language at regular weight that carries
// all 27 letters and that the face list shows. Never a generic alias such
// as "Sans Serif". Without such an answer, the first listed face with the
// letters; without any, the system's general face.
QString DefaultHebrewFamily();

}  // namespace platform
