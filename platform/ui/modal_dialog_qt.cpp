#include "platform/ui/modal_dialog_qt.h"

#include <QPointer>
#include <QTimer>
#include <utility>

namespace platform {
namespace {
ModalDialogHook& Hook() {
  static ModalDialogHook hook;
  return hook;
}
}  // namespace

int RunModalDialog(QDialog& dialog) {
  if (Hook()) {
    QPointer<QDialog> guard(&dialog);
    ModalDialogHook hook = Hook();
    QTimer::singleShot(0, &dialog, [guard, hook] {
      if (guard && guard->isVisible()) hook(*guard);
    });
  }
  return dialog.exec();
}

ModalDialogHook SetModalDialogHook(ModalDialogHook hook) {
  return std::exchange(Hook(), std::move(hook));
}

}  // namespace platform
