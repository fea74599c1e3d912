/*
 * Converts between line units, table entries and text offsets for a view. The two lookups walk the
 * table from its start until style 0, adding each line's units, so a line with a gap advances the
 * count by two.
 */
#include <algorithm>

#include "content/article_run.h"
#include "view/line_layout.h"
#include "view/line_table.h"

std::int32_t GrowLineTable(ReadingView* view, std::uint32_t index) {
  return GrowLines(view->lines, view->lineCapacity, index);
}

std::int32_t ComputeMaxTopLine(ReadingView* view) {
  if (!view || !view->lines || view->unitCount == 0 || view->lineCount == 0) return -1;
  const std::int32_t shown = UnitsShownAtEnd(view->lines, view->lineCount, view->height,
                                             [](const LineEntry& line) { return LineUnits(line.style); });
  // With 40 units in all and 12 shown at the end, maxTopLine is 28.
  view->maxTopLine = static_cast<std::uint16_t>(view->unitCount - shown);
  return view->maxTopLine;
}

std::int32_t ScrollToOffset(ReadingView* view, std::uint16_t offset) {
  if (!view || !view->lines) return 0;
  std::uint32_t n = 0;
  for (const LineEntry* line = view->lines; line->style != 0; ++line) {
    // Both ends count: an offset shared by two lines picks the earlier one.
    if (line->offset <= offset && offset <= line->offset + line->count) {
      view->topLine = static_cast<std::uint16_t>(std::min<std::uint32_t>(n, view->maxTopLine));
      return 1;
    }
    n += LineUnits(line->style);
  }
  return 0;
}

std::optional<std::uint16_t> FirstVisibleOffset(const ReadingView* view) {
  if (!view || !view->lines) return std::nullopt;
  std::uint32_t n = 0;
  for (const LineEntry* line = view->lines; line->style != 0; ++line) {
    n += LineUnits(line->style);
    if (n > view->topLine) return line->offset;
  }
  return std::nullopt;
}
