#include <algorithm>
#include <cstring>

#include "platform/base/heap.h"
#include "view/line_layout.h"
#include "content/article_run.h"

std::int32_t GrowLineTable(ReadingView* view, std::uint32_t index) {
  // The table is indexed by 16-bit line numbers; past that it cannot grow.
  const std::uint32_t capacity = std::min<std::uint32_t>(view->lineCapacity + 128u, 0xFFFFu);
  void* block = capacity > view->lineCapacity
                    ? platform::AllocBytes((capacity + 1) * sizeof(LineEntry))
                    : nullptr;
  if (!block) {
    view->lines[index] = LineEntry{};
    return -2;
  }
  std::memcpy(block, view->lines, view->lineCapacity * sizeof(LineEntry));
  platform::FreeBytes(view->lines);
  view->lines = static_cast<LineEntry*>(block);
  view->lineCapacity = static_cast<std::uint16_t>(capacity);
  return 0;
}

std::int32_t ComputeMaxTopLine(ReadingView* view) {
  if (!view || !view->lines || view->unitCount == 0 || view->lineCount == 0) return -1;
  std::int32_t r = static_cast<std::int16_t>(view->height);
  std::int32_t n = 0;
  for (std::int32_t i = view->lineCount - 1; i >= 0; --i) {
    const LineEntry& line = view->lines[i];
    if (r < line.height) break;
    r -= LineUnits(line.style) * line.height;
    n += LineUnits(line.style);
  }
  if (r < 0) --n;
  view->maxTopLine = static_cast<std::uint16_t>(view->unitCount - n);
  return view->maxTopLine;
}

std::int32_t ScrollToOffset(ReadingView* view, std::uint16_t offset) {
  if (!view || !view->lines) return 0;
  std::uint32_t n = 0;
  for (const LineEntry* line = view->lines; line->style != 0; ++line) {
    if (line->offset <= offset && offset <= line->offset + line->count) {
      view->topLine = static_cast<std::uint16_t>(std::min<std::uint32_t>(n, view->maxTopLine));
      return 1;
    }
    n += LineUnits(line->style);
  }
  return 0;
}
