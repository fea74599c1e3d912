// Moving a block of pixel rows: every row of the block lands dy rows away,
// rows the block leaves and pixels beside it keep theirs, whatever the
// direction, the overlap and the image's edges; and the same move made by
// sliding a window over a taller store gives the same image.
#include "platform/draw/pixel_rows.h"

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

TEST_P(MoveRowsTest, SlidWindowIsTheSameMove) {
  const MoveCase& c = GetParam();
  constexpr int width = 8, height = 10, storeHeight = 30, offset = 10;
  std::vector<std::uint32_t> store(std::size_t(c.stride) * storeHeight);
  for (std::size_t i = 0; i < store.size(); ++i) store[i] = std::uint32_t(i * 2654435761u);
  // The move made in place on a copy of the window.
  std::vector<std::uint32_t> expected(store.begin() + offset * c.stride, store.begin() + (offset + height) * c.stride);
  MoveRows(PixelBuffer{expected.data(), c.stride, width, height}, c.left, c.top, c.right, c.bottom, c.dy);

  const std::int32_t moved = platform::MoveWindowRows(PixelBuffer{store.data(), c.stride, width, storeHeight}, offset,
                                                      height, c.left, c.top, c.right, c.bottom, c.dy);
  ASSERT_GE(moved, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(store[std::size_t((moved + y) * c.stride + x)], expected[std::size_t(y * c.stride + x)]) << x << "," << y;
}

// A window that would slide out of its store is left where it is.
TEST(MoveWindowRowsTest, NoRoomLeavesTheStoreAlone) {
  std::vector<std::uint32_t> store(8 * 12, 7);
  const std::vector<std::uint32_t> before = store;
  EXPECT_EQ(platform::MoveWindowRows(PixelBuffer{store.data(), 8, 8, 12}, 1, 10, 0, 2, 8, 9, 2), -1);
  EXPECT_EQ(platform::MoveWindowRows(PixelBuffer{store.data(), 8, 8, 12}, 1, 10, 0, 2, 8, 9, -3), -1);
  EXPECT_EQ(store, before);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveRowsTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
