#pragma once
// Which pixels of an image still hold the colour it was last cleared to:
// per row, the span drawn over since then. Lets a fill skip pixels that
// already hold its colour, and a glyph skip looking at pixels it knows.
#include <cstdint>
#include <vector>

namespace platform {

class PaperRows {
 public:
  // The whole image of height rows now holds colour.
  void Reset(std::int32_t height, std::uint32_t colour);
  // Nothing known any more.
  void Forget() { rows_.clear(); }
  bool Known() const { return !rows_.empty(); }
  std::uint32_t Colour() const { return colour_; }

  // Whether every pixel of left..right-1 x top..bottom-1 (inside the
  // image) still holds the colour.
  bool Clean(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const;
  // Those pixels may have changed.
  void Touch(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

 private:
  struct Span {
    std::int32_t left, right;  // left >= right: nothing drawn
  };
  std::vector<Span> rows_;
  std::uint32_t colour_ = 0;
};

}  // namespace platform
