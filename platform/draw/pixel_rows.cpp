#include "platform/draw/pixel_rows.h"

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

std::int32_t MoveWindowRows(const PixelBuffer& store, std::int32_t offset, std::int32_t height, std::int32_t left,
                            std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t dy) {
  left = std::max(left, 0);
  right = std::min(right, store.width);
  top = std::max({top, 0, -dy});
  bottom = std::min({bottom, height, height - dy});
  if (dy == 0 || left >= right || top >= bottom) return offset;
  const std::int32_t moved = offset - dy;
  if (moved < 0 || moved + height > store.height) return -1;
  const auto row = [&](std::int32_t y) { return store.bits + y * store.stride; };
  const std::size_t pixel = sizeof(std::uint32_t);
  // Image row r of the slid window keeps what row r held; rows of the
  // block keep it only beside the block. In the order that reads every
  // row before it is written.
  const auto keep = [&](std::int32_t r) {
    std::uint32_t* to = row(moved + r);
    const std::uint32_t* from = row(offset + r);
    if (r >= top + dy && r < bottom + dy) {
      std::memcpy(to, from, std::size_t(left) * pixel);
      std::memcpy(to + right, from + right, std::size_t(store.width - right) * pixel);
    } else {
      std::memcpy(to, from, std::size_t(store.width) * pixel);
    }
  };
  if (dy < 0) {
    for (std::int32_t r = height - 1; r >= 0; --r) keep(r);
  } else {
    for (std::int32_t r = 0; r < height; ++r) keep(r);
  }
  return moved;
}

}  // namespace platform
