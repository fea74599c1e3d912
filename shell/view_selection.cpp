/*
 * Turns presses, drags and releases of the pointer into the selection of Settings.mainView. The
 * calls share the press record in Settings.pointer, which SelectionPress starts afresh, so it has
 * to run before the others. SelectionDrag and DragScrollTick both hand the new end to
 * FollowPointer, and TakeClick reads what the press and drag left in the record.
 */
#include "shell/view_selection.h"

#include <algorithm>
#include <optional>

#include "shell/main_view.h"
#include "shell/settings_record.h"
#include "shell/view_input.h"
#include "view/letter_geometry.h"
#include "view/paint_view.h"
#include "view/reading_view.h"
#include "view/text_selection.h"

namespace {

std::optional<std::uint16_t> LetterUnder(ReadingView* view, int x, int y) {
  const std::optional<LetterHit> hit = LetterAtPoint(view, x, y);
  if (!hit) return std::nullopt;
  return hit->offset;
}

// Where a drag holds the pointer: -1 above the view, 1 below, 0 over it.
int OutsideSide(const ReadingView& view, int y) {
  if (y < view.y) return -1;
  // The bottom edge is exclusive: with y 40 and height 300, row 339 is still inside and 340 is
  // below.
  if (y >= view.y + view.height) return 1;
  return 0;
}

// The selection's active end at the pointer where a drag has it (within
// the view's rows: above or below it, the first or last line in view).
void FollowPointer(ReadingView* view, ViewSelection next) {
  const PointerPress& p = Settings.pointer;
  const int y = std::clamp(p.lastY, view->y, view->y + view->height - 1);
  const std::optional<std::uint16_t> at = LetterUnder(view, p.lastX, y);
  // With no letter at the pointer the selection stays as it was.
  if (!at || !next.shown) return;
  next.active = *at;
  const ViewSelection& now = view->selection;
  // A move within the same letter changes nothing, so ChangeSelection is skipped.
  if (next.shown != now.shown || next.anchor != now.anchor || next.active != now.active) ChangeSelection(view, next);
}

}  // namespace

bool SelectionPress(platform::WindowHandle window, int x, int y, int clicks, bool shift) {
  ReadingView* view = Settings.mainView;
  PointerPress& p = Settings.pointer;
  // Both values belong to the press before this one and must be copied out before the record is
  // reset.
  const bool paged = p.paged;
  const std::uint16_t pagedFrom = p.pagedFrom;
  p = PointerPress{};
  p.x = p.lastX = x;
  p.y = p.lastY = y;
  p.clicks = clicks;
  if (!view || !view->text || !HitTestView(view, x, y)) return false;
  if (clicks > 1) {
    // The first click of a double click turned the page: it is put back,
    // and the word is taken where the reader pointed.
    if (paged && clicks == 2 && pagedFrom != view->topLine) {
      // The difference is computed as int, so it may be negative: from 12 to 40 gives -28. The
      // scroll has to precede LetterUnder, which looks up the letter in the view as it then
      // stands.
      ScrollView(view, pagedFrom - view->topLine, Repaint::IfChanged, AtEnd::Pass);
      UpdateScrollBar(window);
    }
    const std::optional<std::uint16_t> at = LetterUnder(view, x, y);
    if (!at) return false;
    p.selects = p.extends = true;
    ChangeSelection(view, clicks == 2 ? WordSelection(view->text, *at) : RunSelection(view->text, *at));
    return view->selection.shown;
  }
  if (shift) {
    // Set before the lookup, so a Shift press that finds no letter still keeps TakeClick from
    // clearing the selection.
    p.selects = p.extends = true;
    const std::optional<std::uint16_t> at = LetterUnder(view, x, y);
    if (!at) return false;
    ChangeSelection(view, ExtendedSelection(view->selection, *at));
    return true;
  }
  return false;
}

bool SelectionDrag(platform::WindowHandle, int x, int y) {
  ReadingView* view = Settings.mainView;
  PointerPress& p = Settings.pointer;
  if (!view || !view->text) return false;
  ViewSelection next = view->selection;
  // After a double, triple or Shift press that left a selection shown, the drag keeps that anchor
  // and moves only the active end.
  if (!p.dragging && !(p.extends && next.shown)) {
    // A fresh drag: the selection starts at the letter under the press.
    if (!HitTestView(view, p.x, p.y)) return false;
    const std::optional<std::uint16_t> anchor = LetterUnder(view, p.x, p.y);
    if (!anchor) return false;
    next = {*anchor, *anchor, true};
    p.extends = true;
  }
  p.dragging = true;
  p.selects = true;
  p.lastX = x;
  p.lastY = y;
  FollowPointer(view, next);
  return OutsideSide(*view, y) != 0;
}

bool SelectionDragEnd(platform::WindowHandle window, int x, int y) {
  if (Settings.pointer.dragging) SelectionDrag(window, x, y);
  // Cleared after the last SelectionDrag, which sets it again.
  Settings.pointer.dragging = false;
  return Settings.mainView && Settings.mainView->selection.shown;
}

bool DragScrollTick(platform::WindowHandle window) {
  ReadingView* view = Settings.mainView;
  const PointerPress& p = Settings.pointer;
  if (!view || !p.dragging) return false;
  const int side = OutsideSide(*view, p.lastY);
  if (side == 0) return false;
  DropNextPageAhead();
  ScrollView(view, side, Repaint::IfChanged, AtEnd::Stop);
  UpdateScrollBar(window);
  FollowPointer(view, view->selection);
  return true;
}

bool TakeClick(platform::WindowHandle window) {
  PointerPress& p = Settings.pointer;
  if (p.selects) return false;
  ClearMainSelection(window);
  return true;
}

bool ClearMainSelection(platform::WindowHandle) {
  ReadingView* view = Settings.mainView;
  if (!view || !view->selection.shown) return false;
  ChangeSelection(view, {});
  return true;
}
