/*
 * Keeps the keyboard's mark on one line of the outline. The mark is stored as an index into the
 * whole table, hidden lines included, while moves and scrolling count in ordinals among the shown
 * lines, so the code converts between the two. Moves and actions first call KeepIndexFocusShown,
 * because a closed section may have hidden the marked line. A relayout can renumber the lines, so
 * the anchor must be taken before it and restored after it.
 */
#include "index/outline_focus.h"

#include <algorithm>

#include "content/index_record.h"
#include "index/index_paint.h"

namespace {

bool Shown(const IndexLine& line) { return (line.style & IndexVisible) != 0; }

bool HasFocus(const IndexView* view) {
  return view && view->lines && view->focusLine >= 0 && view->focusLine < view->lineCount;
}

// Visible lines above the line at index.
std::int32_t VisibleOrdinal(const IndexView* view, std::int32_t index) {
  std::int32_t k = 0;
  for (std::int32_t i = 0; i < index; ++i) k += Shown(view->lines[i]);
  return k;
}

// The index of the visible line with ordinal k, or NoFocus.
std::int32_t VisibleLineAt(const IndexView* view, std::int32_t k) {
  for (std::int32_t i = 0; i < view->lineCount; ++i) {
    if (Shown(view->lines[i]) && k-- == 0) return i;
  }
  return NoFocus;
}

// Whether the marked line is among those PaintIndex paints whole.
bool FocusPainted(IndexView* view) {
  const IndexLine* focus = view->lines + view->focusLine;
  std::int32_t free = view->height;
  for (const IndexLine* line = FindIndexStartLine(view); line < IndexEndLine(view) && line->height <= free; ++line) {
    if (!Shown(*line)) continue;
    if (line == focus) return true;
    free -= line->height;
  }
  return false;
}

// Answers 0 for a line that is no heading or already stands as wanted, so a repeated Open never
// closes the section.
std::int32_t ToggleHeading(IndexView* view, IndexLine* line, bool wanted) {
  if (!(line->id & IdHeading) || ((line->style & IndexExpanded) != 0) == wanted) return 0;
  return ToggleIndexLine(view, line);
}

}  // namespace

IndexLine* IndexFocusedLine(IndexView* view) { return HasFocus(view) ? view->lines + view->focusLine : nullptr; }

void FocusLessonInIndex(IndexView* view, std::uint16_t lesson) {
  if (!view || !view->lines) return;
  view->focusLine = NoFocus;
  // Lesson 0 ends the loop at once, and the mark falls to the first shown line.
  for (std::int32_t i = 0; i < view->lineCount && lesson != 0; ++i) {
    const IndexLine& line = view->lines[i];
    if (Shown(line) && !(line.id & IdHeading) && (line.id & IdNumberMask) == lesson) {
      view->focusLine = i;
      break;
    }
  }
  if (view->focusLine == NoFocus) view->focusLine = VisibleLineAt(view, 0);
  if (HasFocus(view)) ScrollIndexToFocus(view);
}

bool MoveIndexFocus(IndexView* view, IndexFocusMove move) {
  if (!view || !view->lines || view->visibleCount == 0) return false;
  // Taken before the mark is repaired, so that a repair alone also counts as a change to repaint.
  const std::int32_t before = view->focusLine;
  KeepIndexFocusShown(view);
  if (!HasFocus(view)) {
    // No mark yet: it starts on the first line in view.
    view->focusLine = VisibleLineAt(view, std::min<std::int32_t>(view->topLine, view->visibleCount - 1));
    return ScrollIndexToFocus(view) || view->focusLine != before;
  }
  const std::int32_t last = view->visibleCount - 1;
  // At least 1, so that the paging keys still move the mark when no line has been painted.
  const std::int32_t page = std::max<std::int32_t>(view->linesPainted, 1);
  std::int32_t k = VisibleOrdinal(view, view->focusLine);
  switch (move) {
    case IndexFocusMove::Up: k -= 1; break;
    case IndexFocusMove::Down: k += 1; break;
    case IndexFocusMove::PageUp: k -= page; break;
    case IndexFocusMove::PageDown: k += page; break;
    case IndexFocusMove::First: k = 0; break;
    case IndexFocusMove::Last: k = last; break;
  }
  // With 10 shown lines and a page of 4, PageDown from ordinal 8 gives 12, which is held to 9.
  view->focusLine = VisibleLineAt(view, std::clamp(k, 0, last));
  const bool scrolled = ScrollIndexToFocus(view);
  return scrolled || view->focusLine != before;
}

bool ScrollIndexToFocus(IndexView* view) {
  if (!HasFocus(view)) return false;
  const std::uint16_t before = view->topLine;
  const std::int32_t k = VisibleOrdinal(view, view->focusLine);
  // A mark above the page becomes its top line: ordinal 2 with topLine 5 sets topLine to 2.
  // Otherwise topLine rises one line at a time until the mark is painted whole, as line heights
  // may differ, and stops at maxTopLine or at the mark itself.
  if (k < view->topLine) {
    view->topLine = static_cast<std::uint16_t>(k);
  } else {
    while (!FocusPainted(view) && view->topLine < std::min<std::int32_t>(view->maxTopLine, k)) ++view->topLine;
  }
  return view->topLine != before;
}

std::int32_t ActOnIndexFocus(IndexView* view, IndexFocusAction action) {
  KeepIndexFocusShown(view);
  IndexLine* line = IndexFocusedLine(view);
  if (!line) return 0;
  switch (action) {
    case IndexFocusAction::Choose:
      if (line->id & IdLessonLink) return line->id & IdNumberMask;
      return ToggleIndexLine(view, line);
    case IndexFocusAction::Toggle: return (line->id & IdHeading) ? ToggleIndexLine(view, line) : 0;
    case IndexFocusAction::Open: return ToggleHeading(view, line, true);
    case IndexFocusAction::Close: return ToggleHeading(view, line, false);
  }
  return 0;
}

void KeepIndexFocusShown(IndexView* view) {
  if (!view || !view->lines || view->focusLine == NoFocus) return;
  if (HasFocus(view) && Shown(view->lines[view->focusLine])) return;
  // The old index may lie past the end of a shorter table. In an empty table this gives -1, the
  // loop is skipped and the mark ends as NoFocus.
  const std::int32_t from = std::min<std::int32_t>(view->focusLine, view->lineCount - 1);
  view->focusLine = NoFocus;
  for (std::int32_t i = from; i >= 0; --i) {
    if (Shown(view->lines[i])) {
      view->focusLine = i;
      return;
    }
  }
  view->focusLine = VisibleLineAt(view, 0);
}

IndexFocusAnchor IndexFocusAnchorOf(const IndexView* view) {
  if (!HasFocus(view)) return {};
  const IndexLine& line = view->lines[view->focusLine];
  // A line at offset 40 with 12 bytes gives byte 51. The max keeps the byte of an empty line from
  // falling before its offset.
  return {true, line.id, static_cast<std::uint16_t>(line.textOffset + std::max<std::uint16_t>(line.length, 1) - 1)};
}

void RestoreIndexFocus(IndexView* view, const IndexFocusAnchor& anchor) {
  if (!view || !view->lines) return;
  view->focusLine = NoFocus;
  if (!anchor.set) return;
  for (std::int32_t i = 0; i < view->lineCount; ++i) {
    const IndexLine& line = view->lines[i];
    // The ranges are half open, so a byte where one line ends and the next begins belongs to the
    // next. The id must match as well.
    if (line.id == anchor.id && line.textOffset <= anchor.textByte && anchor.textByte < line.textOffset + line.length) {
      view->focusLine = i;
      break;
    }
  }
  if (view->focusLine == NoFocus) view->focusLine = VisibleLineAt(view, 0);
  // The line found may be hidden after the relayout, so any shown state must be put back before
  // this call.
  KeepIndexFocusShown(view);
}
