/*
 * Changes which lines of the outline are shown, and carries that choice across a relayout.
 * IndexVisible in the style byte marks a shown line, and visibleCount must rise once for each bit
 * newly set. Both ShowLessonInIndex and ApplyVisibleSet finish with ComputeIndexMaxTopLine, since
 * more shown lines change how far the view can scroll.
 */
#include "content/index_record.h"
#include "index/index_view.h"
#include "platform/base/heap.h"

namespace {

bool HasLines(const IndexView* view) { return view && view->content && view->lines; }

void Reveal(IndexView* view, IndexLine& line) {
  if (line.style & IndexVisible) return;
  line.style |= IndexVisible;
  ++view->visibleCount;
  if (line.id & IdHeading) line.style &= static_cast<std::uint8_t>(~IndexExpanded);
}

// Walks the visible lines, calling found(line) for each that starts a run of
// shown lines with one id; gives the number of runs.
template <typename Found>
std::uint32_t ForEachShownRun(const IndexView* view, Found found) {
  const IndexLine* last = nullptr;  // the last shown line; none at first, so any id starts a run
  std::uint32_t runs = 0;
  for (const IndexLine* line = view->lines; line < IndexEndLine(view); ++line) {
    if (!(line->style & IndexVisible)) continue;
    // Hidden lines do not touch last, so they never end a run. Shown ids 5, 5, 7, 5 make three
    // runs.
    const bool sameRun = last && last->id == line->id;
    last = line;
    if (sameRun) continue;
    found(*line);
    ++runs;
  }
  return runs;
}

}  // namespace

void RevealRecordLines(IndexView* view, IndexLine* line, int direction) {
  const std::uint16_t id = line->id;
  for (std::ptrdiff_t i = line - view->lines; i >= 0 && i < view->lineCount; i += direction) {
    IndexLine& at = view->lines[i];
    if (at.id != id) break;
    Reveal(view, at);
  }
}

void ShowLessonInIndex(IndexView* view, std::uint16_t lesson) {
  if (!HasLines(view) || lesson == 0) return;
  IndexLine* const end = IndexEndLine(view);
  IndexLine* found = view->lines;
  while (found < end && ((found->id & IdHeading) || (found->id & IdNumberMask) != lesson)) ++found;
  if (found == end || (found->style & IndexVisible)) return;

  RevealRecordLines(view, found, +1);
  IndexLine* after = found;
  while (after < end && after->id == found->id) ++after;
  if (after < end) RevealRecordLines(view, after, +1);

  std::int32_t level = IndexLineIndent(view, *found);
  // Walks up from the lesson and reveals a line only when it is set in less than the level reached
  // so far. From indent 40, lines above at 40, 20, 40 and 0 reveal those at 20 and 0. The
  // direction is -1 because a record is met at its last line first.
  for (IndexLine* line = found; line != view->lines;) {
    --line;
    const std::int32_t indent = IndexLineIndent(view, *line);
    if (indent < level) {
      level = indent;
      RevealRecordLines(view, line, -1);
    }
  }
  ComputeIndexMaxTopLine(view);
}

VisibleSet CollectVisibleSet(IndexView* view) {
  if (!HasLines(view)) return nullptr;
  const std::uint32_t runs = ForEachShownRun(view, [](const IndexLine&) {});
  if (runs == 0) return nullptr;
  // The first pass only counts, so the block has room for each run and the end pair.
  auto* set = static_cast<VisibleSet>(platform::AllocBytes((runs + 1) * sizeof(VisibleSetEntry)));
  if (!set) return nullptr;
  VisibleSetEntry* entry = set;
  ForEachShownRun(view, [&entry](const IndexLine& line) {
    *entry++ = {line.id, static_cast<std::uint16_t>(line.style & IndexExpanded)};
  });
  *entry = {0, VisibleSetEnd};
  return set;
}

std::int32_t ApplyVisibleSet(IndexView* view, VisibleSet set) {
  if (!HasLines(view) || !set) return -1;
  IndexLine* const end = IndexEndLine(view);
  IndexLine* pos = view->lines;
  // The pairs stand in table order, so pos only moves forward. It rests on the last line of a run,
  // and the next pair, having another id, moves it on.
  for (const VisibleSetEntry* pair = set; pair->expanded != VisibleSetEnd; ++pair) {
    while (pos < end && pos->id != pair->id) ++pos;
    for (IndexLine* line = pos; line < end && line->id == pair->id; ++line) {
      const auto wanted = static_cast<std::uint8_t>(IndexVisible | pair->expanded);
      if ((line->style & wanted) == wanted) {
        pos = line;
        continue;
      }
      // A line already shown may still gain IndexExpanded here, but must not be counted twice.
      if (!(line->style & IndexVisible)) ++view->visibleCount;
      line->style |= wanted;
      pos = line;
    }
  }
  ComputeIndexMaxTopLine(view);
  return 0;
}
