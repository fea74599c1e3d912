#include "app/dialog_boxes_qt.h"
#include "dialogs/about_dialog_qt.h"
#include "dialogs/dialog_boxes.h"
#include "dialogs/font_dialog_qt.h"
#include "index/choose_section_qt.h"
#include "platform/system/clipboard.h"
#include "platform/draw/font_catalogue.h"
#include "platform/print/printer.h"
#include "platform/system/url_opener.h"
#include "search/search_dialog.h"
#include "search/search_dialog_qt.h"

void InstallQtDialogBoxes() {
  platform::InstallQtFontCatalogue();
  platform::InstallQtUrlOpener();
  platform::InstallQtClipboard();
  platform::InstallQtPrinter();
  SetFontDialogBox(RunFontDialog);
  SetAboutDialogBox(RunAboutDialog);
  InstallQtChooseSection();
  RegisterSearchControls();
  SetSearchDialogBox(RunSearchDialog);
}
