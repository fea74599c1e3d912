/*
 * Turns a compiled-in XPM picture into a heap-allocated bitmap of 0x00BBGGRR pixels.
 * LoadBitmapImage finds the text by id and has ReadPixels decode it twice: first the plain
 * drawing, which sets the size, then the optional double-size one, which must match that size.
 * Both passes share one monochrome flag. The caller owns the result and gives it back through
 * DeleteBitmapImage.
 */
#include "resources/bitmap_images.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "resources/images.h"

namespace resources {
namespace {

// "#RRGGBB" as 0x00BBGGRR; "None" and anything unread as white.
platform::ColorRef ParseColour(const char* text) {
  unsigned r = 0, g = 0, b = 0;
  // All three pairs must be read, so a name such as "None" falls through to white. "#0000FF" gives
  // r 0, g 0, b 255 and so 0x00FF0000.
  if (std::sscanf(text, "#%2x%2x%2x", &r, &g, &b) == 3) {
    return platform::RGB(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b));
  }
  return platform::RGB(255, 255, 255);
}

// The pixels of an XPM image of the given size, row by row; false when it
// cannot be read or has another size (width 0 takes any).
bool ReadPixels(const char* const* xpm, int& width, int& height, std::vector<platform::ColorRef>& pixels,
                bool& monochrome) {
  int w = 0, h = 0, colours = 0, perPixel = 0;
  if (std::sscanf(xpm[0], "%d %d %d %d", &w, &h, &colours, &perPixel) != 4 || w <= 0 || h <= 0 ||
      colours <= 0 || perPixel <= 0 || (width != 0 && (w != width || h != height))) {
    return false;
  }
  width = w;
  height = h;
  std::map<std::string, platform::ColorRef> palette;
  for (int i = 1; i <= colours; ++i) {
    const char* line = xpm[i];
    // The search starts behind the pixel's key, since the key is a fixed number of characters and
    // may itself hold spaces or a "c".
    const char* colour = std::strstr(line + perPixel, " c ");
    palette[std::string(line, std::size_t(perPixel))] = colour ? ParseColour(colour + 3) : 0xFFFFFF;
  }
  pixels.reserve(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y) {
    // The rows follow the header and the colour lines: with 2 colours, row 0 is xpm[3].
    const char* row = xpm[1 + colours + y];
    for (int x = 0; x < w; ++x) {
      const auto found = palette.find(std::string(row + std::size_t(x) * perPixel, std::size_t(perPixel)));
      const platform::ColorRef colour = found == palette.end() ? 0xFFFFFF : found->second;
      // The flag is only ever cleared here, so the caller must start it as true.
      if (colour != 0 && colour != 0xFFFFFF) monochrome = false;
      pixels.push_back(colour);
    }
  }
  return true;
}

}  // namespace

platform::BitmapImage* LoadBitmapImage(std::uint16_t id) {
  const char* const* xpm = FindImage(id);
  if (!xpm) return nullptr;
  auto* bitmap = new platform::BitmapImage{0, 0, true, {}, {}, {}};
  if (!ReadPixels(xpm, bitmap->width, bitmap->height, bitmap->pixels, bitmap->monochrome)) {
    delete bitmap;
    return nullptr;
  }
  if (const char* const* twice = FindImage2x(id)) {
    // A non-zero width makes ReadPixels insist on this exact size: a 29 x 21 picture needs a 58 x
    // 42 drawing. If it fails, the plain bitmap is still returned, with twice empty.
    int width = 2 * bitmap->width, height = 2 * bitmap->height;
    if (!ReadPixels(twice, width, height, bitmap->twice, bitmap->monochrome)) bitmap->twice.clear();
  }
  return bitmap;
}

void DeleteBitmapImage(platform::BitmapImage* bitmap) { delete bitmap; }

}  // namespace resources
