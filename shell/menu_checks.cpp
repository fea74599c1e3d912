/*
 * Keeps menu check marks and the state behind them in step. The reverse and width updates take the
 * state SetMenuCheck returns, store it in Settings and carry it to the main view; the bookmark
 * update only moves the mark. A toggle starts from the mark, not from the setting, so the two must
 * already agree when it arrives.
 */
#include "shell/menu_checks.h"

#include "resources/resource_ids.h"
#include "shell/flags.h"
#include "shell/settings_record.h"
#include "shell/display_settings.h"
#include "shell/main_view.h"
#include "view/reading_view.h"

int SetMenuCheck(platform::MenuHandle menu, CheckMode mode, std::uint16_t command, std::uint32_t value) {
  const bool checked = mode == CheckMode::Set ? value != 0 : !platform::IsMenuItemChecked(menu, command);
  platform::CheckMenuItem(menu, command, checked);
  return checked ? 1 : 0;
}

namespace {
BookmarkQuery Query = nullptr;
}  // namespace

BookmarkQuery SetBookmarkQuery(BookmarkQuery query) {
  const BookmarkQuery previous = Query;
  Query = query;
  return previous;
}

void UpdateBookmarkCheck(platform::WindowHandle window, CheckMode mode) {
  SetMenuCheck(platform::GetMenu(window), mode, CmdBookmark, Query ? Query() : 0);
}

void UpdateReverseCheck(platform::WindowHandle window, CheckMode mode) {
  // The masked bit goes in unshifted, since Set counts a value other than 0 as checked.
  const int state = SetMenuCheck(platform::GetMenu(window), mode, CmdReverse, Settings.flags & FlagReverse);
  if (state) {
    Settings.flags |= FlagReverse;
  } else {
    Settings.flags &= ~FlagReverse;
  }
  TakeReverseSetting(Settings.mainView);
}

void UpdateComfortableWidthCheck(platform::WindowHandle window, CheckMode mode) {
  const bool on = SetMenuCheck(platform::GetMenu(window), mode, CmdComfortableWidth, Settings.comfortableWidth) != 0;
  Settings.comfortableWidth = on;
  ReadingView* view = Settings.mainView;
  // The setting is stored even without a view; a view already in this state skips the new layout.
  if (!view || view->comfortableWidth == on) return;
  SetComfortableWidth(view, on);
  UpdateScrollBar(window);
}
