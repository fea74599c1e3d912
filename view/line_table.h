#pragma once
// The line tables of the reading view and of the outline view. A table has
// room for its capacity of lines and one entry more, for the all-zero entry
// that ends it; a full table grows by LineTableStep lines, as far as 16-bit
// line numbers reach. Line is a plain record whose all-zero value ends a
// table and whose height is its pixel height.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/base/heap.h"

// Lines a table grows by, and the room of the first table a layout makes.
inline constexpr std::uint16_t LineTableStep = 128;

// An empty table with room for room lines in place of lines, which is
// released. False without memory: lines and capacity then stay as they were.
template <typename Line>
bool MakeLineTable(Line*& lines, std::uint16_t& capacity, std::uint16_t room) {
  void* block = platform::AllocBytes((std::size_t(room) + 1) * sizeof(Line));
  if (!block) return false;
  platform::FreeBytes(lines);
  lines = static_cast<Line*>(block);
  lines[0] = Line{};
  capacity = room;
  return true;
}

// Room for LineTableStep more lines, the lines held kept: 0, or -2 when the
// table cannot grow (no memory, or the largest table already), and then the
// entry at index ends it.
template <typename Line>
std::int32_t GrowLines(Line*& lines, std::uint16_t& capacity, std::uint32_t index) {
  const std::uint32_t grown = std::min<std::uint32_t>(capacity + std::uint32_t(LineTableStep), 0xFFFFu);
  void* block = grown > capacity ? platform::AllocBytes((std::size_t(grown) + 1) * sizeof(Line)) : nullptr;
  if (!block) {
    lines[index] = Line{};
    return -2;
  }
  std::memcpy(block, lines, capacity * sizeof(Line));
  platform::FreeBytes(lines);
  lines = static_cast<Line*>(block);
  capacity = static_cast<std::uint16_t>(grown);
  return 0;
}

// The line units the last of count lines show when they stand at the bottom
// of a view height pixels high (a signed 16-bit value), units(line) giving
// the units of a line, each of its height: from the last line up, as long as
// the line's height is left. Of a line whose units reach past the top only
// the lower one, its gap, is shown. Both views' largest topLine is their
// unit count less these.
template <typename Line, typename Units>
std::int32_t UnitsShownAtEnd(const Line* lines, std::int32_t count, std::int32_t height, Units units) {
  std::int32_t left = static_cast<std::int16_t>(height);
  std::int32_t shown = 0;
  for (std::int32_t i = count - 1; i >= 0; --i) {
    const Line& line = lines[i];
    if (left < line.height) break;
    left -= units(line) * line.height;
    shown += units(line);
  }
  if (left < 0) --shown;
  return shown;
}
