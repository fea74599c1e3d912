#include "shell/view_input.h"

#include <cstdlib>

#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "shell/flags.h"
#include "shell/main_view.h"
#include "shell/navigation.h"
#include "shell/settings_record.h"
#include "shell/view_selection.h"
#include "platform/ui/virtual_keys.h"
#include "view/paint_view.h"
#include "view/reading_view.h"

namespace {

// Scrolls the main view by n line units (clamped; repainted only when the
// top line moves) and brings the scroll bar up to date. A scroll that is
// no page turn leaves the page drawn ahead behind.
void ScrollMain(platform::WindowHandle window, int n, PageTurn turn = {}) {
  if (turn.by == PageTurnBy::Nothing) DropNextPageAhead();
  Settings.pageTurn = turn;
  ScrollView(Settings.mainView, n, Repaint::IfChanged, AtEnd::Stop);
  UpdateScrollBar(window);
}

int KeyPageStep(const ReadingView& view) {
  return PageStep(KeyPageStepField(Settings.flags), view.linesPainted);
}

int ClickPageStep(const ReadingView& view) {
  return PageStep(ClickPageStepField(Settings.flags), view.linesPainted);
}

// The line units a page turn scrolls by from the page in view.
int TurnAmount(const ReadingView& view, PageTurn turn) {
  int step = 0;
  switch (turn.by) {
    case PageTurnBy::Nothing: return 0;
    case PageTurnBy::Key: step = KeyPageStep(view); break;
    case PageTurnBy::ScrollBar: step = view.linesPainted - 1; break;
    case PageTurnBy::Click: step = std::abs(ClickPageStep(view)); break;
  }
  return turn.forward ? step : -step;
}

// Scrolls the main view by a page turn.
void TurnPage(platform::WindowHandle window, PageTurn turn) {
  ScrollMain(window, TurnAmount(*Settings.mainView, turn), turn);
}

int KeyScrollAmount(const ReadingView& view, int virtualKey) {
  switch (virtualKey) {
    // To the last full page, from wherever the view is.
    case platform::VK_END: return static_cast<int>(view.maxTopLine) - view.topLine;
    case platform::VK_HOME: return view.topLine != 0 ? -static_cast<int>(view.topLine) : -KeyPageStep(view);
    case platform::VK_UP: return -1;
    case platform::VK_DOWN: return 1;
    default: return 0;
  }
}

}  // namespace

int HandleKeyDown(platform::WindowHandle window, int virtualKey) {
  switch (virtualKey) {
    case platform::VK_RETURN:
      // Enter repeats the search while there is a pattern: Search Again's work.
      if (Settings.searchPattern[0] != 0) DispatchCommand(window, CmdSearchAgain);
      return 0;
    case platform::VK_LEFT:
      PreviousLesson(window);
      return 0;
    case platform::VK_RIGHT:
      NextLesson(window);
      return 0;
    case platform::VK_PRIOR:
    case platform::VK_NEXT:
      if (Settings.mainView) TurnPage(window, {PageTurnBy::Key, virtualKey == platform::VK_NEXT});
      return 0;
    case platform::VK_END:
    case platform::VK_HOME:
    case platform::VK_UP:
    case platform::VK_DOWN:
      if (Settings.mainView) ScrollMain(window, KeyScrollAmount(*Settings.mainView, virtualKey));
      return 0;
    default:
      return 1;
  }
}

void ScrollMainTo(platform::WindowHandle window, int topLine) {
  if (Settings.mainView) ScrollMain(window, topLine - Settings.mainView->topLine);
}

int HandleVerticalScroll(platform::WindowHandle window, int code, std::int16_t thumbPosition) {
  const ReadingView* view = Settings.mainView;
  if (!view) return 1;
  int amount = 0;
  switch (code) {
    case SB_LINEUP: amount = -1; break;
    case SB_LINEDOWN: amount = 1; break;
    case SB_PAGEUP:
    case SB_PAGEDOWN: {
      const PageTurn turn{PageTurnBy::ScrollBar, code == SB_PAGEDOWN};
      if (TurnAmount(*view, turn) != 0) TurnPage(window, turn);
      return 1;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: amount = thumbPosition - view->topLine; break;
    case SB_TOP: amount = -view->topLine; break;
    case SB_BOTTOM: amount = 1; break;  // one line down, not to the end
    default: break;
  }
  if (amount != 0) ScrollMain(window, amount);
  return 1;
}

int HandleMouseWheel(platform::WindowHandle window, const platform::WheelTurn& turn) {
  const ReadingView* view = Settings.mainView;
  if (!view) return 0;
  // A line unit's height: the view's height over the units its last full page shows.
  const int page = view->unitCount - view->maxTopLine;
  // A view 600 pixels high with 100 units and a last top line of 80 shows 20 units, so one is 30
  // pixels. When page is not positive the whole height stands in, which avoids dividing by 0.
  const int lines = platform::WheelLines(Settings.wheelRest, turn, page > 0 ? view->height / page : view->height);
  if (lines != 0) ScrollMain(window, lines);
  return 0;
}

int HandleLeftButtonDown(platform::WindowHandle window, std::uint16_t x, std::uint16_t y) {
  ReadingView* view = Settings.mainView;
  // A click whose press selected turns no page; any other clears the selection.
  if (!view || !TakeClick(window)) return 0;
  const std::uint16_t from = view->topLine;
  ClickToPage(window, view, x, y);
  Settings.pointer.pagedFrom = from;
  Settings.pointer.paged = view->topLine != from;
  return 0;
}

// The edges count as inside: a view at x 10, 300 wide, with a gutter of 10 accepts x from 0 to
// 320.
bool HitTestView(const ReadingView* view, int x, int y) {
  const int g = Settings.surroundingGutter;
  return view->x - g <= x && x <= view->x + view->width + g && view->y - g <= y &&
         y <= view->y + view->height;
}

bool ClickToPage(platform::WindowHandle window, ReadingView* view, int x, int y) {
  if (!HitTestView(view, x, y) || !(Settings.flags & FlagClickToPage)) return false;
  int middle = view->x + view->width / 2;
  int coordinate = x;
  if (Settings.flags & FlagClickAxisVertical) {
    middle = view->y + view->height / 2;
    coordinate = y;
  }
  TurnPage(window, {PageTurnBy::Click, coordinate >= middle});
  return true;
}

bool PageAheadWanted() {
  const ReadingView* view = Settings.mainView;
  if (!view || Settings.pageTurn.by == PageTurnBy::Nothing) return false;
  const PageAhead& ahead = view->ahead;
  return !ahead.ready || ahead.from != view->topLine || ahead.page.mark != view->dc->DrawingMark();
}

bool DrawNextPageAhead(platform::WindowHandle window) {
  ReadingView* view = Settings.mainView;
  if (!view || Settings.pageTurn.by == PageTurnBy::Nothing) return false;
  platform::DeviceContext* dc = platform::GetDC(window);
  const bool drawn = DrawPageAhead(view, TurnAmount(*view, Settings.pageTurn));
  platform::ReleaseDC(window, dc);
  return drawn;
}

void DropNextPageAhead() {
  Settings.pageTurn = {};
  DropPageAhead(Settings.mainView);
}
