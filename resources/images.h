#pragma once
// The pictures drawn for this program, kept as XPM text images and compiled
// in, looked up by their resource id.
#include <cstdint>

namespace resources {

inline constexpr std::uint16_t IconMain = 101;        // the program's icon, 32 x 32
inline constexpr std::uint16_t AboutPicture = 113;    // beside the About box's title, 29 x 21, two colours
inline constexpr std::uint16_t ToolbarBitmap = 114;   // six 16 x 16 toolbar images side by side

// Outline glyphs, 9 x 9, black on white.
inline constexpr std::uint16_t GlyphHeadingClosed = 201;
inline constexpr std::uint16_t GlyphHeadingOpen = 202;
inline constexpr std::uint16_t GlyphLesson = 203;

inline constexpr int ToolbarImageSize = 16;
inline constexpr int ToolbarImageCount = 6;

// The XPM lines of image id, or none when no image has that id.
const char* const* FindImage(std::uint16_t id);

}  // namespace resources
