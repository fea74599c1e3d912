/*
 * Routes the font and About dialogs through two replaceable callables, so callers here depend on
 * no dialog implementation. Until a setter installs one, running that dialog just answers
 * IDCANCEL. Font choices are edited in place in Settings, then applied to the main view.
 */
#include "dialogs/dialog_boxes.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/draw/font_catalogue.h"
#include "platform/ui/message_box.h"
#include "shell/main_view.h"
#include "view/reading_view.h"

namespace {
FontDialogBox& FontBox() {
  // Built on the first call, so a setter run during another file's static initialization still
  // finds it constructed.
  static FontDialogBox box;
  return box;
}
AboutDialogBox& AboutBox() {
  static AboutDialogBox box;
  return box;
}
}  // namespace

// Hands back the box it replaces, so a caller can reinstall it later.
FontDialogBox SetFontDialogBox(FontDialogBox box) { return std::exchange(FontBox(), std::move(box)); }
AboutDialogBox SetAboutDialogBox(AboutDialogBox box) {
  return std::exchange(AboutBox(), std::move(box));
}

int RunFontDialogBox(platform::WindowHandle owner, FontChoice* choice) {
  return FontBox() ? FontBox()(owner, choice) : platform::IDCANCEL;
}

int RunAboutDialogBox(platform::WindowHandle owner) {
  return AboutBox() ? AboutBox()(owner) : platform::IDCANCEL;
}

void ChooseFont(platform::WindowHandle window) {
  if (RunFontDialogBox(window, &Settings.fontChoice) == platform::IDOK) {
    Settings.chosenFontSize = Settings.fontChoice.size;
    SetViewFont(Settings.mainView, &Settings.fontChoice);
    UpdateScrollBar(window);  // the lesson's lines at the new size
  }
}

void ChooseFirstFont(platform::WindowHandle window) {
  // Offered: the face the view shows without a choice, at a size that reads
  // well, so that OK alone (or Cancel) gives a comfortable page.
  FontChoice& choice = Settings.fontChoice;
  if (choice.face[0] == 0) {
    const std::u16string face = platform::DefaultFaceName();
    // Takes at most 31 units: a 40-unit name loses its last 9.
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), 31), choice.face);
  }
  if (choice.size == 0) choice.size = FirstRunFontSize;
  // The answer is ignored, so the defaults filled in above take effect even with no box installed.
  RunFontDialogBox(window, &choice);
  Settings.chosenFontSize = choice.size;
  SetViewFont(Settings.mainView, &Settings.fontChoice);
}

void ShowAbout(platform::WindowHandle window) { RunAboutDialogBox(window); }
