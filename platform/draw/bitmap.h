#pragma once
// A small picture in memory (toolbar images, outline glyphs, the About
// picture), drawn onto a device context at any size.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/gdi_types.h"

namespace platform {

// What a device context made of a picture's pixels to draw them quickly.
struct BitmapDrawCache;

struct BitmapImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  // A monochrome picture is drawn as on a classic colour device: black
  // pixels take the text colour, white ones the background colour.
  bool monochrome = false;
  std::vector<ColorRef> pixels;   // width * height, row by row from the top
  // The same picture drawn at twice the size (2 width * 2 height) for
  // high-DPI screens, or empty.
  std::vector<ColorRef> twice;
  ColorRef At(std::int32_t x, std::int32_t y) const { return pixels[std::size_t(y) * width + x]; }
  // Filled by the first draw and kept for the next ones; released with the
  // picture. It checks the pixels it was made from, so changing them is safe.
  mutable std::shared_ptr<BitmapDrawCache> drawCache;
};

}  // namespace platform
