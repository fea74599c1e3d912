#pragma once
// The pictures drawn for this program, kept as XPM text images and compiled
// in, looked up by their resource id (resources/resource_ids.h).
#include <cstdint>

#include "resources/resource_ids.h"

namespace resources {

inline constexpr int ToolbarImageSize = 16;
inline constexpr int ToolbarImageCount = 6;

// The XPM lines of image id, or none when no image has that id.
const char* const* FindImage(std::uint16_t id);

}  // namespace resources
