#pragma once
// Every modal dialog of the program runs through RunModalDialog, so a test
// can act on a dialog once it is on screen (press its buttons, read its
// controls) and end it, without a person at the keyboard.
#include <QDialog>
#include <functional>

namespace platform {

// Shows the dialog modally and answers the value it ended with.
int RunModalDialog(QDialog& dialog);

// While set, the hook is called with each modal dialog right after it is
// shown, inside its modal loop. Returns the previous hook.
using ModalDialogHook = std::function<void(QDialog& dialog)>;
ModalDialogHook SetModalDialogHook(ModalDialogHook hook);

}  // namespace platform
