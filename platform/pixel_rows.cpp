#include "platform/pixel_rows.h"

#include <algorithm>
#include <cstring>

namespace platform {

void MoveRows(const PixelBuffer& image, std::int32_t left, std::int32_t top, std::int32_t right,
              std::int32_t bottom, std::int32_t dy) {
  left = std::max(left, 0);
  right = std::min(right, image.width);
  // Only rows that are in the image both before and after the move.
  top = std::max({top, 0, -dy});
  bottom = std::min({bottom, image.height, image.height - dy});
  if (dy == 0 || left >= right || top >= bottom) return;
  const std::size_t bytes = std::size_t(right - left) * sizeof(std::uint32_t);
  const auto row = [&](std::int32_t y) { return image.bits + y * image.stride + left; };
  if (left == 0 && right == image.width && image.stride == image.width) {
    // Whole rows one after another: one move of the block.
    std::memmove(row(top + dy), row(top), bytes * std::size_t(bottom - top));
    return;
  }
  // Row by row, in the order that never reads a row already written.
  if (dy < 0) {
    for (std::int32_t y = top; y < bottom; ++y) std::memcpy(row(y + dy), row(y), bytes);
  } else {
    for (std::int32_t y = bottom - 1; y >= top; --y) std::memcpy(row(y + dy), row(y), bytes);
  }
}

}  // namespace platform
