#pragma once
// Every modal dialog of the program runs through RunModalDialog, so a test
// can act on a dialog once it is on screen (press its buttons, read its
// controls) and end it, without a person at the keyboard.
#include <QDialog>
#include <functional>

namespace platform {

// Shows the dialog modally and answers the value it ended with.
int RunModalDialog(QDialog& dialog);

// An optional observer, for tests: while set, it is called with each modal
// dialog right after it is shown, inside its modal loop. Nothing needs one,
// so none is no fault. Returns the previous observer.
using ModalDialogObserver = std::function<void(QDialog& dialog)>;
ModalDialogObserver SetModalDialogObserver(ModalDialogObserver observer);

}  // namespace platform
