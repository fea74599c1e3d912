/*
 * Moves the font size along SizeTable and applies the result to the settings and the main view.
 * The zoom commands and ActualSize all end in ShowFontSize, which does nothing for an unchanged
 * size.
 */
#include "dialogs/zoom.h"

#include <algorithm>

#include "dialogs/font_dialog.h"
#include "shell/main_view.h"
#include "shell/settings_record.h"
#include "view/reading_view.h"

std::int32_t SteppedFontSize(std::int32_t size, int steps) {
  const std::int32_t from = size == 0 ? DefaultSizePoints : size;
  // Where from stands in the list: at a listed size, or between two.
  const auto above = std::upper_bound(SizeTable.begin(), SizeTable.end(), from);
  const auto atOrAbove = std::lower_bound(SizeTable.begin(), SizeTable.end(), from);
  std::ptrdiff_t index;
  if (steps > 0) {
    // Growing from beyond the last entry keeps the size: 80 stays 80 instead of dropping to 72.
    if (above == SizeTable.end()) return size == 0 ? SizeTable.back() : std::max(size, SizeTable.back());
    // above is itself the first step up, hence the minus 1: from 12 or 13 it is index 3, so one
    // step gives 14.
    index = (above - SizeTable.begin()) + steps - 1;
  } else if (steps < 0) {
    if (atOrAbove == SizeTable.begin()) return size == 0 ? SizeTable.front() : std::min(size, SizeTable.front());
    // From 13 atOrAbove is index 3 and one step down gives 12; from 12 it is index 2 and gives 11.
    index = (atOrAbove - SizeTable.begin()) + steps;
  } else {
    return size;
  }
  index = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(SizeTable.size()) - 1);
  return SizeTable[static_cast<std::size_t>(index)];
}

void ShowFontSize(platform::WindowHandle window, std::int32_t size) {
  if (size == Settings.fontChoice.size) return;
  // Stored before the view is checked, so the new size is kept even without a main view.
  Settings.fontChoice.size = size;
  if (!Settings.mainView) return;
  SetViewFontKeepingTop(Settings.mainView, Settings.fontChoice);
  UpdateScrollBar(window);
}

void ZoomBy(platform::WindowHandle window, int steps) {
  ShowFontSize(window, SteppedFontSize(Settings.fontChoice.size, steps));
}

void ZoomIn(platform::WindowHandle window) { ZoomBy(window, 1); }
void ZoomOut(platform::WindowHandle window) { ZoomBy(window, -1); }

void ActualSize(platform::WindowHandle window) {
  ShowFontSize(window, Settings.chosenFontSize != 0 ? Settings.chosenFontSize : Settings.fontChoice.size);
}
