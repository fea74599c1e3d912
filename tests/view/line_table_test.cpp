// The line table both views grow: room for one ending entry more than the
// capacity, growth by a step that keeps the lines, and a table that cannot
// grow still ended; and the units its last lines show at the bottom.
#include "view/line_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/scoped_hook.h"
#include "view/line_entry.h"

namespace {

// Fills the table's lines with marks that tell them apart.
void Mark(LineEntry* lines, std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; ++i) lines[i] = LineEntry{std::uint16_t(i), 1, 2, 3, 4, 5, 0x01};
}

TEST(LineTableTest, AMadeTableIsEndedAndReplacesTheOldOne) {
  LineEntry* lines = nullptr;
  std::uint16_t capacity = 0;
  ASSERT_TRUE(MakeLineTable(lines, capacity, 3));
  EXPECT_EQ(capacity, 3);
  EXPECT_EQ(lines[0].style, 0);
  Mark(lines, 4);  // the ending entry's room is there too
  LineEntry* first = lines;
  {
    ScopedHook none(platform::SetAllocFailureHook, [](std::size_t) { return true; });
    EXPECT_FALSE(MakeLineTable(lines, capacity, LineTableStep));
  }
  EXPECT_EQ(lines, first);
  EXPECT_EQ(capacity, 3);
  EXPECT_EQ(lines[3].offset, 3);
  ASSERT_TRUE(MakeLineTable(lines, capacity, LineTableStep));
  EXPECT_EQ(capacity, LineTableStep);
  EXPECT_EQ(lines[0].style, 0);
  platform::FreeBytes(lines);
}

struct GrowCase {
  const char* name;
  std::uint16_t from;
  bool memory;
  std::int32_t result;
  std::uint16_t to;
};
void PrintTo(const GrowCase& c, std::ostream* os) { *os << c.name; }
class LineTableGrowTest : public ::testing::TestWithParam<GrowCase> {};

TEST_P(LineTableGrowTest, KeepsTheLinesOrEndsTheTableWhereItStopped) {
  const GrowCase& c = GetParam();
  LineEntry* lines = nullptr;
  std::uint16_t capacity = 0;
  ASSERT_TRUE(MakeLineTable(lines, capacity, c.from));
  Mark(lines, c.from + 1u);
  const LineEntry* before = lines;
  std::int32_t result = 0;
  {
    ScopedHook memory(platform::SetAllocFailureHook, [&c](std::size_t) { return !c.memory; });
    result = GrowLines(lines, capacity, c.from);
  }
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(capacity, c.to);
  for (std::uint32_t i = 0; i < c.from; ++i) ASSERT_EQ(lines[i].offset, i) << "line " << i;
  if (result == 0) {
    lines[capacity] = LineEntry{};  // the grown table has room for its ending entry
  } else {
    EXPECT_EQ(lines, before);
    EXPECT_EQ(lines[c.from].style, 0);
  }
  platform::FreeBytes(lines);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, LineTableGrowTest,
    ::testing::Values(GrowCase{"GrowsByAStep", 128, true, 0, 256},
                      GrowCase{"StopsAtTheLargestLineNumber", 0xFFFF - 100, true, 0, 0xFFFF},
                      GrowCase{"TheLargestTableCannotGrow", 0xFFFF, true, -2, 0xFFFF},
                      GrowCase{"WithoutMemoryStaysAsItWas", 128, false, -2, 128}),
    [](const auto& info) { return std::string(info.param.name); });

// A line of some height taking some units (a gap line 2, a hidden outline
// line 0).
struct Row {
  std::uint16_t height;
  std::int32_t units;
};
struct EndCase {
  const char* name;
  std::vector<Row> rows;
  std::int32_t height;
  std::int32_t shown;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
class UnitsShownAtEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(UnitsShownAtEndTest, CountsFromTheLastLineUpWhileItsHeightIsLeft) {
  const EndCase& c = GetParam();
  EXPECT_EQ(UnitsShownAtEnd(c.rows.data(), static_cast<std::int32_t>(c.rows.size()), c.height,
                            [](const Row& row) { return row.units; }),
            c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, UnitsShownAtEndTest,
    ::testing::Values(EndCase{"OneUnitEach", {{20, 1}, {20, 1}, {20, 1}, {20, 1}}, 60, 3},
                      EndCase{"AllFit", {{20, 1}, {20, 1}}, 60, 2},
                      // The line above the last takes 40 pixels with its gap, of 30 left.
                      EndCase{"OnlyTheGapOfTheTopLine", {{20, 2}, {20, 2}, {20, 1}}, 50, 2},
                      EndCase{"HiddenLinesTakeNothing", {{20, 1}, {20, 0}, {20, 0}, {20, 1}}, 40, 2},
                      EndCase{"ATallHiddenLineEndsTheWalk", {{10, 1}, {50, 0}, {10, 1}}, 40, 1},
                      EndCase{"NoLines", {}, 40, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
