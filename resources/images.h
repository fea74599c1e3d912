#pragma once
// The pictures drawn for this program, kept as XPM text images and compiled
// in, looked up by their resource id. Most also have a drawing at twice the
// size (resources/art/*.svg made into *_2x.xpm) for high-DPI screens.
#include <cstdint>

namespace resources {

inline constexpr std::uint16_t IconMain = 101;        // the program's icon, 32 x 32
inline constexpr std::uint16_t AboutPicture = 113;    // beside the About box's title, 29 x 21, two colours
inline constexpr std::uint16_t ToolbarBitmap = 114;   // six 16 x 16 toolbar images side by side

inline constexpr int ToolbarImageSize = 16;
inline constexpr int ToolbarImageCount = 6;

// The XPM lines of image id, or none when no image has that id.
const char* const* FindImage(std::uint16_t id);

// The XPM lines of image id drawn at twice the size, for high-DPI screens,
// or none when the image has no such drawing.
const char* const* FindImage2x(std::uint16_t id);

}  // namespace resources
