/*
 * Runs the font and About dialogs through replaceable callables and passes the chosen font on to
 * the main view. With no callable installed, a dialog counts as cancelled.
 */
#include "shell/dialog_boxes.h"

#include <utility>

#include "platform/message_box.h"
#include "view/reading_view.h"

namespace {
FontDialogBox& FontBox() {
  static FontDialogBox box;
  return box;
}
AboutDialogBox& AboutBox() {
  static AboutDialogBox box;
  return box;
}
}  // namespace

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
  // The dialog gets the settings' own record, so the view is given whatever that record holds
  // after OK.
  if (RunFontDialogBox(window, &Settings.fontChoice) == platform::IDOK) {
    SetViewFont(Settings.mainView, &Settings.fontChoice);
  }
}

void ChooseFirstFont(platform::WindowHandle window) {
  // The result is ignored: even after a cancel the view must take the font the settings hold.
  RunFontDialogBox(window, &Settings.fontChoice);
  SetViewFont(Settings.mainView, &Settings.fontChoice);
}

void ShowAbout(platform::WindowHandle window) { RunAboutDialogBox(window); }
