/*
 * Runs dialogs modally and, while an observer is set, hands it each one from inside the dialog's
 * own loop.
 */
#include "platform/ui/modal_dialog_qt.h"

#include <QPointer>
#include <QTimer>
#include <utility>

namespace platform {
namespace {
ModalDialogObserver& Observer() {
  static ModalDialogObserver observer;
  return observer;
}
}  // namespace

int RunModalDialog(QDialog& dialog) {
  if (Observer()) {
    QPointer<QDialog> guard(&dialog);
    ModalDialogObserver observer = Observer();
    // exec blocks, so the call is queued beforehand and runs once the loop turns; the guard covers
    // a dialog gone by then.
    QTimer::singleShot(0, &dialog, [guard, observer] {
      if (guard && guard->isVisible()) observer(*guard);
    });
  }
  return dialog.exec();
}

ModalDialogObserver SetModalDialogObserver(ModalDialogObserver observer) {
  return std::exchange(Observer(), std::move(observer));
}

}  // namespace platform
