#pragma once
// The pictures drawn for this program, kept as XPM text images and compiled
// in, looked up by their resource id (resources/resource_ids.h). Most also
// have a drawing at twice the size (resources/art/*.svg made into *_2x.xpm)
// for high-DPI screens.
#include <cstdint>

#include "resources/resource_ids.h"

namespace resources {

inline constexpr int ToolbarImageSize = 16;
inline constexpr int ToolbarImageCount = 6;

// The XPM lines of image id, or none when no image has that id.
const char* const* FindImage(std::uint16_t id);

// The XPM lines of image id drawn at twice the size, for high-DPI screens,
// or none when the image has no such drawing.
const char* const* FindImage2x(std::uint16_t id);

}  // namespace resources
