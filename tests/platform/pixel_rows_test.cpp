// Moving a block of pixel rows: every row of the block lands dy rows away,
// rows the block leaves and pixels beside it keep theirs, whatever the
// direction, the overlap and the image's edges.
#include "platform/pixel_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using platform::MoveRows;
using platform::PixelBuffer;

struct MoveCase {
  const char* name;
  int stride;  // pixels a row, at least the width of 8
  int left, top, right, bottom, dy;
};

const MoveCase Cases[] = {
    {"WholeRowsUpByOne", 8, 0, 1, 8, 10, -1},
    {"WholeRowsDownByThree", 8, 0, 0, 8, 7, 3},
    {"ColumnsUpPastTheirOwnHeight", 8, 2, 6, 5, 9, -5},
    {"ColumnsDownOverlapping", 8, 1, 2, 7, 9, 2},
    {"PaddedRowsUp", 11, 0, 3, 8, 10, -2},
    {"BlockCutAtTheTop", 8, 0, 0, 8, 6, -3},
    {"BlockCutAtTheBottom", 8, 3, 5, 8, 10, 4},
    {"ColumnsBeyondTheImage", 8, -2, 2, 12, 6, 1},
    {"NothingToMove", 8, 0, 2, 8, 6, 0},
};

class MoveRowsTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveRowsTest, RowsLandWhereTheMoveSays) {
  const MoveCase& c = GetParam();
  constexpr int width = 8, height = 10;
  std::vector<std::uint32_t> pixels(std::size_t(c.stride) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint32_t(i * 2654435761u);
  const std::vector<std::uint32_t> before = pixels;

  MoveRows(PixelBuffer{pixels.data(), c.stride, width, height}, c.left, c.top, c.right, c.bottom, c.dy);

  for (int y = 0; y < height; ++y)
    for (int x = 0; x < c.stride; ++x) {
      const int from = y - c.dy;
      const bool moved = x < width && x >= c.left && x < c.right && from >= c.top && from < c.bottom && from >= 0 &&
                         from < height;
      const std::uint32_t expected = before[std::size_t((moved ? from : y) * c.stride + x)];
      ASSERT_EQ(pixels[std::size_t(y * c.stride + x)], expected) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveRowsTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
