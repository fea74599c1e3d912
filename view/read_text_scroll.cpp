#include "view/read_text_scroll.h"

#include <algorithm>

#include "content/article_run.h"
#include "view/line_entry.h"

namespace {

// The top line as painting takes it: one past the line units is the last page's.
std::int32_t ShownTop(const ReadingView& view) {
  return view.topLine > view.unitCount ? view.maxTopLine : view.topLine;
}

std::int32_t AtMostTheLastPage(const ReadingView& view, std::int32_t top) {
  return std::clamp<std::int32_t>(top, 0, view.maxTopLine);
}

// The text line holding offset, clamped into the text; read has lines.
std::size_t LineHolding(const LessonAsRead& read, std::int32_t offset) {
  const auto after = std::upper_bound(read.lineStarts.begin(), read.lineStarts.end(), std::max(offset, 0));
  return static_cast<std::size_t>(after - read.lineStarts.begin()) - 1;
}

// The line that begins at line unit `unit` (or the end of the table).
const LineEntry* LineAtUnit(const ReadingView& view, std::int32_t unit) {
  const LineEntry* line = view.lines;
  for (std::int32_t u = 0; u < unit && line->style != 0; ++line) u += LineUnits(line->style);
  return line;
}

// The line unit where the last line in view whole from top begins (top on
// a gap shows the gap, then the line after it), as painting lays the page;
// -1 when none is.
std::int32_t LastInView(const ReadingView& view, std::int32_t top) {
  std::int32_t u = 0, remaining = view.height, last = -1;
  const LineEntry* line = view.lines;
  for (; u < top && line->style != 0; ++line) {
    u += LineUnits(line->style);
    if (u > top) remaining -= line->height;  // top is this line's gap
  }
  for (; line->style != 0 && remaining >= line->height; u += LineUnits(line->style), ++line) {
    last = u;
    remaining -= LineUnits(line->style) * line->height;
  }
  return last;
}

// The smallest top line, at the start of a line, from which the line that
// begins at line unit `unit` is in view whole: the lines above it are taken
// in as long as they fit, each with its gap, the line itself without.
std::int32_t TopShowingAtTheBottom(const ReadingView& view, std::int32_t unit) {
  const LineEntry* line = LineAtUnit(view, unit);
  std::int32_t top = unit, used = line->height;
  while (line != view.lines) {
    --line;
    const std::int32_t units = LineUnits(line->style);
    used += units * line->height;
    if (used > view.height) break;
    top -= units;
  }
  return top;
}

}  // namespace

std::int32_t TopLineForCaret(const ReadingView& view, const LessonAsRead& read, std::int32_t offset) {
  if (read.lineStarts.empty()) return view.topLine;
  return AtMostTheLastPage(view, read.lineUnits[LineHolding(read, offset)]);
}

std::int32_t TopLineShowing(const ReadingView& view, const LessonAsRead& read, std::int32_t start, std::int32_t end) {
  if (read.lineStarts.empty() || !view.lines) return view.topLine;
  const auto length = static_cast<std::int32_t>(read.text.size());
  start = std::clamp(start, 0, std::max(length - 1, 0));
  end = std::clamp(end, start + 1, std::max(length, start + 1));
  const std::int32_t first = read.lineUnits[LineHolding(read, start)];
  const std::int32_t last = read.lineUnits[LineHolding(read, end - 1)];
  const std::int32_t top = ShownTop(view);
  // A first line that begins above the top (or whose gap is the top) is not in view.
  if (top > first) return AtMostTheLastPage(view, first);
  if (LastInView(view, top) >= last) return view.topLine;
  return AtMostTheLastPage(view, std::min(TopShowingAtTheBottom(view, last), first));
}
