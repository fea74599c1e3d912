/*
 * Moves the search pattern between the settings and the dialog's edit field. On opening,
 * InitSearchDialog converts the stored bytes to display text; on Enter, ConfirmSearch stores the
 * field's text and starts the search. ShowSearchDialog reaches the screen only through the
 * installed box.
 */
#include "search/search_dialog.h"

#include <cstring>
#include <utility>

#include "content/letter_code.h"
#include "platform/base/heap.h"
#include "shell/settings_record.h"
#include "search/find_next.h"
#include "search/hebrew_keys.h"
#include "search/search_pattern.h"
#include "view/reading_view.h"

SearchDialogState SearchDialogData;

namespace {

platform::FontRequest FieldFont() {
  const FontChoice& choice = Settings.mainView ? Settings.mainView->font : Settings.fontChoice;
  platform::FontRequest font;
  std::memcpy(font.face, choice.face, sizeof font.face);
  font.face[31] = 0;
  font.height = choice.size;
  return font;
}

}  // namespace

const PageColours& SearchColours() {
  // Static because a reference is returned; with a main view the reference lasts only as long as
  // that view.
  static const PageColours day{};
  return Settings.mainView ? Settings.mainView->colours : day;
}

void InitSearchDialog(EditField* edit) {
  SearchDialogData = SearchDialogState{edit, FieldFont(), SearchColours()};
  const std::uint8_t* pattern = Settings.searchPattern;
  // Bounded by the array's size, so a pattern lacking its 0 is not read past the end.
  const auto n = static_cast<std::int32_t>(strnlen(reinterpret_cast<const char*>(pattern), sizeof Settings.searchPattern));
  char16_t* shown = ConvertLetterCode(pattern, n, nullptr, {Settings.fontChoice.letterBase, false});
  SendEditMessage(edit, EM_LIMITTEXT, SearchEditLimit);
  SetEditText(edit, shown ? std::u16string_view(shown) : std::u16string_view());
  platform::FreeBytes(shown);
  SubclassSearchEdit(edit);
}

int ConfirmSearch(platform::WindowHandle dialog, EditField* edit) {
  // Zero-filled with one spare unit, so even 33 copied units stay terminated.
  char16_t text[SearchEditLimit + 1] = {};
  edit->text.copy(text, SearchEditLimit);
  SetSearchPattern(text);
  // Tested before the search, since FindNext also gives 0 for an empty pattern, which would keep
  // the dialog open.
  if (Settings.searchPattern[0] == 0) return 1;
  if (FindNext(dialog) != 0) return 1;
  SendEditMessage(edit, EM_SETSEL, 0, -1);
  return 0;
}

namespace {

SearchDialogBox& Box() {
  static SearchDialogBox box;
  return box;
}

}  // namespace

SearchDialogBox SetSearchDialogBox(SearchDialogBox box) { return std::exchange(Box(), std::move(box)); }

void ShowSearchDialog(platform::WindowHandle window) {
  if (Box()) Box()(window);
}
