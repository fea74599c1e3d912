#include "resources/bitmap_images.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "resources/images.h"

namespace resources {
namespace {

// "#RRGGBB" as 0x00BBGGRR; "None" and anything unread as white.
platform::ColorRef ParseColour(const char* spec) {
  unsigned r = 0, g = 0, b = 0;
  if (std::sscanf(spec, "#%2x%2x%2x", &r, &g, &b) == 3) {
    return platform::RGB(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b));
  }
  return platform::RGB(255, 255, 255);
}

}  // namespace

platform::BitmapImage* LoadBitmapImage(std::uint16_t id) {
  const char* const* xpm = FindImage(id);
  if (!xpm) return nullptr;
  int width = 0, height = 0, colours = 0, perPixel = 0;
  if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 || width <= 0 ||
      height <= 0 || colours <= 0 || perPixel <= 0) {
    return nullptr;
  }
  std::map<std::string, platform::ColorRef> palette;
  for (int i = 1; i <= colours; ++i) {
    const char* line = xpm[i];
    const char* spec = std::strstr(line + perPixel, " c ");
    palette[std::string(line, std::size_t(perPixel))] = spec ? ParseColour(spec + 3) : 0xFFFFFF;
  }
  auto* bitmap = new platform::BitmapImage{width, height, true, {}, {}};
  bitmap->pixels.reserve(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    const char* row = xpm[1 + colours + y];
    for (int x = 0; x < width; ++x) {
      const auto found = palette.find(std::string(row + std::size_t(x) * perPixel, std::size_t(perPixel)));
      const platform::ColorRef colour = found == palette.end() ? 0xFFFFFF : found->second;
      if (colour != 0 && colour != 0xFFFFFF) bitmap->monochrome = false;
      bitmap->pixels.push_back(colour);
    }
  }
  return bitmap;
}

void DeleteBitmapImage(platform::BitmapImage* bitmap) { delete bitmap; }

}  // namespace resources
