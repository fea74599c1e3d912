#pragma once
// The Search dialog's logic, without widgets: what its opening puts in the
// edit field, what Enter does with the field's text. The Qt dialog
// (search_dialog_qt.h) hosts the field and the keyboard picture.
#include <cstdint>
#include <functional>

#include "platform/base/gdi_types.h"
#include "platform/base/window_handle.h"
#include "resources/resource_ids.h"
#include "search/edit_field.h"
#include "view/page_colours.h"

inline constexpr int SearchEditLimit = 33;

// The open dialog's state, cleared at every opening.
struct SearchDialogState {
  EditField* edit;             // the pattern's field
  platform::FontRequest font;  // the main view's face; its size in points as the height
  PageColours colours;         // the main view's: the field takes fieldText on fieldBack
};
extern SearchDialogState SearchDialogData;

// The colours the dialog's field and keyboard picture take: the main view's.
const PageColours& SearchColours();

// Opening: the stored pattern shown in the field (converted with the Reverse
// setting suspended, so confirming it unchanged stores it unchanged), the
// limit of 33 units, the Hebrew keyboard procedure, the whole text selected.
void InitSearchDialog(EditField* edit);

// Enter: the field's text becomes the pattern; a pattern is then searched
// for, with the dialog as the owner of messages. 1 when the dialog closes
// (found, or the pattern is empty); 0 when it stays open with its text
// selected (not found).
int ConfirmSearch(platform::WindowHandle dialog, EditField* edit);

// The dialog on screen, reached through a seam so that the command stays
// free of widgets: the reader installs RunSearchDialog (search_dialog_qt.h).
// Returns the previous one.
using SearchDialogBox = std::function<int(platform::WindowHandle owner)>;
SearchDialogBox SetSearchDialogBox(SearchDialogBox box);

// CmdSearch (Alt+F3, Ctrl+W, the fifth toolbar button): the installed
// dialog over the window; nothing when none is installed.
void ShowSearchDialog(platform::WindowHandle window);
