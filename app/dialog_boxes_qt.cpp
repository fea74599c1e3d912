/*
 * Connects the Qt dialogs to the subsystems' hooks; RunReader calls it after the QApplication
 * exists and before the main window is made.
 */
#include "app/dialog_boxes_qt.h"
#include "dialogs/about_dialog_qt.h"
#include "dialogs/dialog_boxes.h"
#include "dialogs/font_dialog_qt.h"
#include "index/choose_section_qt.h"
#include "search/search_dialog.h"
#include "search/search_dialog_qt.h"

void InstallQtDialogBoxes() {
  SetFontDialogBox(RunFontDialog);
  SetAboutDialogBox(RunAboutDialog);
  InstallQtChooseSection();
  RegisterSearchControls();
  SetSearchDialogBox(RunSearchDialog);
}
