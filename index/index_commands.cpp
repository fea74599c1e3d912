/*
 * Carries out the chooser and bookmark commands by passing the reader's settings to the chooser
 * and its answer to the navigation, and hands the shell its bookmark functions.
 */
#include "index/index_commands.h"

#include "index/bookmarks.h"
#include "index/choose_section.h"
#include "shell/display_settings.h"
#include "shell/settings_record.h"
#include "shell/menu_checks.h"
#include "shell/navigation.h"
#include "shell/settings_load_save.h"
#include "view/reading_view.h"

void ChooseArticle(platform::WindowHandle window) {
  const std::uint16_t current = Settings.currentLesson;
  const std::uint16_t chosen = RunChooseSection(Settings.instance, window, current, Settings.fontChoice,
                                                 SettingsDisplayConversion().reverse,
                                                 Settings.mainView ? Settings.mainView->colours : PageColours{});
  // 0 means cancelled, and a dialog closed without a new choice returns the current lesson;
  // neither reloads the page.
  if (chosen != 0 && chosen != current) LoadLesson(window, chosen);
}

void BookmarkCurrentLesson(platform::WindowHandle window) {
  ToggleBookmark();
  UpdateBookmarkCheck(window, CheckMode::Set);
}

void InstallBookmarkHooks() {
  SetBookmarkLoader(LoadBookmarks);
  SetBookmarkQuery(IsBookmarked);
}
