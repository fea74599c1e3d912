#pragma once
// The About box: the book's name, a picture, the version and a link that
// opens the maker's home page. It has no buttons of its own: Esc and the
// close box end it (commands 2), Enter too (command 1).
#include <QFont>
#include <memory>

#include "platform/base/window_handle.h"
#include "resources/resource_ids.h"

// Lives across openings: the link's bold underlined font of the opening
// under way, none while the dialog is closed.
struct AboutDialogState {
  std::unique_ptr<QFont> linkFont;
};
extern AboutDialogState AboutDialogData;

// Runs the dialog modally, owned by owner; answers the command that ended it.
int RunAboutDialog(platform::WindowHandle owner);
