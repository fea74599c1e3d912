#pragma once
// Moving a block of pixel rows within an image: how a page scrolled by a
// few lines keeps the pixels of the lines it still shows.
#include <cstddef>
#include <cstdint>

namespace platform {

// A 32-bit image's pixels: row y starts at bits + y * stride.
struct PixelBuffer {
  std::uint32_t* bits;
  std::ptrdiff_t stride;  // pixels from one row to the next
  std::int32_t width, height;
};

// Moves the pixels of columns left..right-1 of rows top..bottom-1 by dy
// rows (down when positive), cut to the image; a row the block leaves
// keeps its pixels, and pixels outside the columns do not change.
void MoveRows(const PixelBuffer& image, std::int32_t left, std::int32_t top, std::int32_t right,
              std::int32_t bottom, std::int32_t dy);

// The same move for an image that is a window of height rows into a
// taller store (image row r is store row offset + r): the window slides by
// -dy rows, so the moved block needs no copying, and only what must stay in
// place (the rows and columns outside the block) is copied. Gives the new
// offset, or -1, doing nothing, when the window would leave the store.
std::int32_t MoveWindowRows(const PixelBuffer& store, std::int32_t offset, std::int32_t height, std::int32_t left,
                            std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t dy);

}  // namespace platform
