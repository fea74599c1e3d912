#pragma once
// How well one colour reads on another, as the contrast ratio of their
// relative luminances (1 to 21), and a text colour brought to a ratio it
// lacks.
#include "platform/base/gdi_types.h"

namespace platform {

// Text this far from its background reads for most people (normal size).
inline constexpr double ReadableContrast = 4.5;

double ContrastRatio(ColorRef a, ColorRef b);

// text itself when it has at least minimum against background; else text
// moved the least towards black or white (whichever stands further from the
// background) that reaches minimum. Up to 4.58 is always reachable.
ColorRef ReadableOn(ColorRef text, ColorRef background, double minimum = ReadableContrast);

}  // namespace platform
