/*
 * Computes the conversion from the settings at each call; a view holds a copy of Reverse, which
 * later flag changes leave as it was.
 */
#include "shell/display_settings.h"

#include "shell/flags.h"
#include "shell/settings_record.h"
#include "view/reading_view.h"

DisplayConversion SettingsDisplayConversion() {
  return {Settings.fontChoice.letterBase, (Settings.flags & FlagReverse) != 0};
}

void TakeReverseSetting(ReadingView* view) {
  if (view) view->reverse = SettingsDisplayConversion().reverse;
}
