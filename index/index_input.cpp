/*
 * Works out which outline line a click falls on and opens or closes sections. HitTestIndex walks
 * the lines as PaintIndex does, so both must skip and stop alike; ToggleIndexLine changes the
 * visible flags and the count, then repaints.
 */
#include "content/index_record.h"
#include "index/index_paint.h"
#include "index/outline_focus.h"

namespace {

// A lesson link's text and glyph: from its left edge to the glyph's right.
constexpr std::int32_t GlyphReach = 13;

}  // namespace

std::int32_t HitTestIndex(IndexView* view, std::int32_t px, std::int32_t py) {
  if (!view || !view->content || !view->lines) return 0;
  if (px < view->originX || px > view->originX + view->width || py < view->originY ||
      py > view->originY + view->height) {
    return 0;
  }
  IndexLine* line = FindIndexStartLine(view);
  const IndexLine* end = IndexEndLine(view);
  std::int32_t y = view->originY;
  std::int32_t free = view->height;
  for (;; ++line) {
    // The height test comes before the hidden-line test, as in PaintIndex, so a line that was not
    // painted cannot be hit.
    if (line >= end || line->height > free) return NoLine;
    if (!(line->style & IndexVisible)) continue;
    y += line->height;
    free -= line->height;
    if (py <= y) break;
  }
  const std::int32_t right = line->x + line->width + GlyphReach;
  if (line->x <= px && px <= right) {
    if (line->id & IdLessonLink) return line->id & IdNumberMask;
    return ToggleIndexLine(view, line);
  }
  // The indent to the right of a heading's glyph counts as the heading too; the space left of a
  // title does nothing.
  if ((line->id & IdHeading) && px > right) return ToggleIndexLine(view, line);
  return 0;
}

std::int32_t ToggleIndexLine(IndexView* view, IndexLine* line) {
  const bool wasOpen = line->style & IndexExpanded;
  line->style ^= IndexExpanded;
  const std::uint16_t countBefore = view->visibleCount;
  const std::uint16_t number = line->id & IdNumberMask;

  // Reading line[1] is allowed even for the last line, since the layout ends the table with a
  // zeroed entry.
  std::int32_t ref = IndexLineIndent(view, line[1]);
  for (IndexLine* m = line + 1; m < IndexEndLine(view); ++m) {
    const std::int32_t indent = IndexLineIndent(view, *m);
    if (indent < ref) break;
    if ((m->id & IdNumberMask) == number && indent == ref) ref = IndexLineIndent(view, m[1]);
    if (wasOpen) {
      if (m->style & IndexVisible) {
        m->style &= static_cast<std::uint8_t>(~IndexVisible);
        --view->visibleCount;
      }
    } else if (indent == ref && !(m->style & IndexVisible)) {
      // Opening shows direct children only, while closing hides every depth: under a heading at
      // indent 10, lines at 20 appear and those at 30 stay hidden.
      m->style |= IndexVisible;
      ++view->visibleCount;
    }
  }
  if (view->visibleCount != countBefore) ComputeIndexMaxTopLine(view);
  KeepIndexFocusShown(view);
  PaintIndex(view);
  return -static_cast<std::int32_t>(number);
}
