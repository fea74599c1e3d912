#include "app/dialog_boxes_qt.h"
#include "app/about_dialog_qt.h"
#include "shell/dialog_boxes.h"
#include "app/font_dialog_qt.h"
#include "platform/font_catalogue.h"
#include "platform/url_opener.h"
#include "search/search_dialog.h"
#include "search/search_dialog_qt.h"

void InstallQtDialogBoxes() {
  platform::InstallQtFontCatalogue();
  platform::InstallQtUrlOpener();
  SetFontDialogBox(RunFontDialog);
  SetAboutDialogBox(RunAboutDialog);
  SetSearchDialogBox(RunSearchDialog);
}
