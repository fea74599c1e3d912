/*
 * Keeps one span per row that grows to cover what was drawn, so a gap between two drawings counts
 * as touched.
 */
#include "platform/draw/paper_rows.h"

#include <algorithm>

namespace platform {

void PaperRows::Reset(std::int32_t height, std::uint32_t colour) {
  rows_.assign(std::size_t(std::max(height, 0)), Span{0, 0});
  colour_ = colour;
}

bool PaperRows::Clean(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const {
  if (top < 0 || bottom > std::int32_t(rows_.size()) || top >= bottom) return false;
  for (std::int32_t y = top; y < bottom; ++y) {
    const Span& s = rows_[std::size_t(y)];
    // Half-open overlap: with 5..9 touched (9 excluded), a query starting at 9 is still clean.
    if (s.left < s.right && left < s.right && s.left < right) return false;
  }
  return true;
}

void PaperRows::Touch(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, std::int32_t(rows_.size()));
  for (std::int32_t y = top; y < bottom; ++y) {
    Span& s = rows_[std::size_t(y)];
    // An empty span must be replaced, not widened: its 0, 0 would pull left to 0.
    if (s.left >= s.right) {
      s = {left, right};
    } else {
      s.left = std::min(s.left, left);
      s.right = std::max(s.right, right);
    }
  }
}

}  // namespace platform
