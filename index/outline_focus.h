#pragma once
// The keyboard's mark in the outline: one visible line, moved by the arrow
// and paging keys, kept in view by scrolling, and acted on by Enter, Space
// and the left and right arrows. Left opens a heading and Right closes it,
// the mirror of a left-to-right tree, as this outline stands at the right.
#include <cstdint>

#include "index/index_view.h"

enum class IndexFocusMove { Up, Down, PageUp, PageDown, First, Last };
enum class IndexFocusAction {
  Choose,  // Enter: a lesson link answers its lesson; any other line opens or closes as a click on it does
  Toggle,  // Space: a heading opens or closes
  Open,    // Left: a closed heading opens
  Close,   // Right: an open heading closes
};

// The marked line, or none.
IndexLine* IndexFocusedLine(IndexView* view);

// Marks the lesson's first visible line (in the bookmarks when it is there,
// as they come first), else the first visible line, and scrolls it into view.
void FocusLessonInIndex(IndexView* view, std::uint16_t lesson);

// Moves the mark by one line, by a page (the lines painted last, at least
// one), or to the first or the last visible line, and scrolls it into view.
// True when the mark or topLine changed: the caller repaints.
bool MoveIndexFocus(IndexView* view, IndexFocusMove move);

// Sets topLine so the marked line is painted whole; true when it changed.
bool ScrollIndexToFocus(IndexView* view);

// What the key does to the marked line: a lesson number (> 0) to choose, 0
// for nothing, or -(number) when a section was opened or closed (already
// repainted).
std::int32_t ActOnIndexFocus(IndexView* view, IndexFocusAction action);

// A mark whose line was hidden (its section closed) moves up to the nearest
// shown line, an ancestor; else down to the first shown one.
void KeepIndexFocusShown(IndexView* view);

// Where the mark is, in terms that outlast a relayout of the same list: its
// line's id and the offset of its last title byte.
struct IndexFocusAnchor {
  bool set;
  std::uint16_t id;
  std::uint16_t textByte;
};
IndexFocusAnchor IndexFocusAnchorOf(const IndexView* view);
// Marks the line that now holds the anchor's byte, kept shown.
void RestoreIndexFocus(IndexView* view, const IndexFocusAnchor& anchor);
