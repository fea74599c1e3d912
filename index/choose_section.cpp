/*
 * Runs the lesson chooser as one modal session over a single shared record. RunChooseSection fills
 * the record and calls the installed box, whose window forwards its messages to the handlers here.
 * Initialisation gets the device context and builds the outline view, and destruction gives both
 * back. In between, input goes to the outline code, whose signed answer decides the next step: a
 * positive one is the chosen lesson and sets endCode, a negative one only brings the scroll bar up
 * to date. The lesson travels back in the record's result, not in the box's return value.
 */
#include "index/choose_section.h"

#include <utility>

#include "content/content_blob.h"
#include "index/bookmarks_section.h"
#include "index/index_paint.h"
#include "index/outline_focus.h"
#include "platform/base/heap.h"
#include "platform/ui/message_box.h"
#include "platform/draw/paint_objects.h"
#include "platform/ui/virtual_keys.h"
#include "platform/ui/window_ops.h"
#include "resources/resource_ids.h"
#include "shell/view_input.h"
#include "view/draw_piece.h"

ChooseSectionRecord ChooseSectionState;

namespace {

// A function-local static is built on first use, so a box can be installed even while other
// statics are still being initialised.
ChooseSectionBox& Box() {
  static ChooseSectionBox box;
  return box;
}

// The whole client area, the margin beside the outline and below its last
// line included, in the chooser's background.
void FillClient(platform::DeviceContext* dc) {
  // The rectangle is fetched afresh because the stored clientRect dates from initialisation and
  // leaves out a strip at the right.
  if (dc) FillInColour(dc, platform::GetClientRect(ChooseSectionState.dialog), ChooseSectionState.colours.chooserBack);
}

void Scroll(std::int32_t delta) {
  ScrollIndex(ChooseSectionState.view, delta);
  UpdateIndexScrollBar();
}

bool MoveFocus(IndexFocusMove move) {
  if (MoveIndexFocus(ChooseSectionState.view, move)) PaintIndex(ChooseSectionState.view);
  UpdateIndexScrollBar();
  // True even when the mark could not move, so the key still counts as taken.
  return true;
}

bool ActOnFocus(IndexFocusAction action) {
  ChooseSectionRecord& s = ChooseSectionState;
  // With nothing marked, Enter is refused and falls to the dialog's OK, which ends with result as
  // it stands.
  if (action == IndexFocusAction::Choose && !IndexFocusedLine(s.view)) return false;
  const std::int32_t r = ActOnIndexFocus(s.view, action);
  if (r > 0) {
    s.result = static_cast<std::uint16_t>(r);
    s.endCode = platform::IDOK;
  } else if (r < 0) {
    UpdateIndexScrollBar();
  }
  return true;
}

}  // namespace

ChooseSectionBox SetChooseSectionBox(ChooseSectionBox box) { return std::exchange(Box(), std::move(box)); }

std::uint16_t RunChooseSection(void* /*instance*/, platform::WindowHandle owner, std::uint16_t current,
                               const FontChoice& choice, bool reverse, const PageColours& colours) {
  ChooseSectionState = ChooseSectionRecord{};
  // Preset to the current lesson, so OK without a choice, or no installed box, returns current;
  // only Cancel makes it 0.
  ChooseSectionState.result = current;
  ChooseSectionState.owner = owner;
  // Only the address is kept, so the caller's choice must outlive the box's run.
  ChooseSectionState.fontChoice = &choice;
  ChooseSectionState.reverse = reverse;
  ChooseSectionState.focusColour = DefaultFocusColour;
  ChooseSectionState.colours = colours;
  if (Box()) Box()(owner);
  return ChooseSectionState.result;
}

void OpenIndexView() {
  ChooseSectionRecord& s = ChooseSectionState;
  std::uint8_t* list = PrependBookmarks(LoadContent(ContentIndexNumber, nullptr));
  s.view = CreateIndexView(s.dc, &s.clientRect, *s.fontChoice, ChooseSectionCapacity);
  if (!s.view) {
    // Without a view nothing takes the list over, so it is released here.
    platform::FreeBytes(list);
    return;
  }
  s.view->reverse = s.reverse;
  s.view->focusColour = s.focusColour;
  s.view->colours = s.colours;
  LayoutIndex(s.view, list);
  ShowLessonInIndex(s.view, s.result);
  FocusLessonInIndex(s.view, s.result);
  UpdateIndexScrollBar();
}

void UpdateIndexScrollBar() {
  const IndexView* view = ChooseSectionState.view;
  // The page: the lines the last full page shows.
  if (view) {
    // With visibleCount 40 and maxTopLine 30 the page is 10 lines.
    platform::SetScrollRange(ChooseSectionState.dialog, view->maxTopLine, view->topLine,
                             view->visibleCount - view->maxTopLine);
  }
}

platform::Rect ChooseSectionPlacement(const platform::Rect& ownerRect, const WindowExtent& extent) {
  // For an owner at (100, 50) and an extent of 800 by 600, the result is left 200, top 125, right
  // 800, bottom 575.
  const std::int32_t left = ownerRect.left + extent.width / 8;
  const std::int32_t top = ownerRect.top + extent.height / 8;
  return {left, top, left + extent.width * 3 / 4, top + extent.height * 3 / 4};
}

void ChooseSectionInit(platform::WindowHandle dialog) {
  ChooseSectionRecord& s = ChooseSectionState;
  s.dialog = dialog;
  s.dc = platform::GetDC(dialog);
  s.clientRect = platform::GetClientRect(dialog);
  s.clientRect.right -= platform::GetSystemMetrics(platform::SM_CXVSCROLL);
  OpenIndexView();
  const platform::Rect place = ChooseSectionPlacement(platform::GetRect(s.owner), Settings.mainWindowExtent);
  platform::MoveWindow(dialog, place.left, place.top, place.Width(), place.Height(), false);
}

void ChooseSectionResize(std::int32_t width, std::int32_t height) {
  IndexView* view = ChooseSectionState.view;
  if (!view) return;
  // The open entries and the mark are captured before the resize and put back after it, since the
  // new layout would otherwise lose them.
  VisibleSet set = CollectVisibleSet(view);
  const IndexFocusAnchor focus = IndexFocusAnchorOf(view);
  ResizeIndexView(view, width - 5, height);
  ApplyVisibleSet(view, set);
  platform::FreeBytes(set);
  RestoreIndexFocus(view, focus);
  if (view->maxTopLine == 0) view->topLine = 0;
  FillClient(ChooseSectionState.dc);
  PaintIndex(view);
  UpdateIndexScrollBar();
}

void ChooseSectionPaint() { PaintIndex(ChooseSectionState.view); }

void ChooseSectionErase(platform::DeviceContext* dc) { FillClient(dc); }

bool ChooseSectionKeyDown(int virtualKey) {
  switch (virtualKey) {
    case platform::VK_UP: return MoveFocus(IndexFocusMove::Up);
    case platform::VK_DOWN: return MoveFocus(IndexFocusMove::Down);
    case platform::VK_PRIOR: return MoveFocus(IndexFocusMove::PageUp);
    case platform::VK_NEXT: return MoveFocus(IndexFocusMove::PageDown);
    case platform::VK_HOME: return MoveFocus(IndexFocusMove::First);
    case platform::VK_END: return MoveFocus(IndexFocusMove::Last);
    case platform::VK_RETURN: return ActOnFocus(IndexFocusAction::Choose);
    case platform::VK_SPACE: return ActOnFocus(IndexFocusAction::Toggle);
    case platform::VK_LEFT: return ActOnFocus(IndexFocusAction::Open);
    case platform::VK_RIGHT: return ActOnFocus(IndexFocusAction::Close);
    default: return false;
  }
}

void ChooseSectionScroll(int request, std::int16_t thumbPosition) {
  const IndexView* view = ChooseSectionState.view;
  if (!view) return;
  std::int32_t delta = 0;
  switch (request) {
    case SB_LINEUP: delta = -1; break;
    case SB_LINEDOWN: delta = +1; break;
    case SB_PAGEUP: delta = -view->linesPainted; break;
    case SB_PAGEDOWN: delta = view->linesPainted; break;
    case SB_THUMBPOSITION:
    // ScrollIndex takes a distance, so the absolute thumb position is made relative: thumb 30 with
    // topLine 12 gives +18.
    case SB_THUMBTRACK: delta = thumbPosition - view->topLine; break;
    case SB_TOP: delta = -view->topLine; break;
    case SB_BOTTOM: delta = +1; break;
    default: break;
  }
  if (delta != 0) Scroll(delta);
}

void ChooseSectionClick(std::uint16_t x, std::uint16_t y) {
  const std::int32_t r = HitTestIndex(ChooseSectionState.view, x, y);
  if (r > 0) {
    ChooseSectionState.result = static_cast<std::uint16_t>(r);
    ChooseSectionState.endCode = platform::IDOK;
  } else if (r < 0) {
    UpdateIndexScrollBar();
  }
}

void ChooseSectionCommand(int id) {
  if (id == platform::IDOK) {
    ChooseSectionState.endCode = platform::IDOK;
  } else if (id == platform::IDCANCEL) {
    ChooseSectionState.result = 0;
    ChooseSectionState.endCode = platform::IDCANCEL;
  }
}

// Clearing both pointers makes a late resize, scroll or erase do nothing; result stays for
// RunChooseSection to read.
void ChooseSectionDestroy() {
  ChooseSectionRecord& s = ChooseSectionState;
  platform::ReleaseDC(s.dialog, s.dc);
  s.dc = nullptr;
  DestroyIndexView(s.view);
  s.view = nullptr;
}
