#include "platform/ui/modal_loops_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <utility>

namespace platform {
namespace {

// How often the waiting request looks again for a modal loop to end.
constexpr int SweepIntervalMs = 10;

std::function<void()> Pending;
QPointer<QTimer> Sweeper;  // goes with the application object

void EndMessageBox(QMessageBox& box) {
  if (QAbstractButton* no = box.button(QMessageBox::No)) {
    no->click();
  } else if (QAbstractButton* escape = box.escapeButton()) {
    escape->click();
  } else {
    box.reject();
  }
}

void EndDialog(QDialog& dialog) {
  dialog.reject();  // a dialog of ours hands this to its own logic, as Esc
  if (dialog.isVisible()) dialog.done(QDialog::Rejected);
}

// One loop at a time, the innermost: its runner may act on the answer
// before the loop under it may end.
void EndTopmost() {
  if (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
    return;
  }
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    EndMessageBox(*box);
  } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    EndDialog(*dialog);
  } else {
    modal->close();
  }
}

// The application's own loop is level 1; every modal loop adds one. Level 0
// is before the loop runs or after it has ended.
bool InOutermostLoop() { return QThread::currentThread()->loopLevel() <= 1; }

void Sweep() {
  if (!InOutermostLoop()) {
    EndTopmost();
    return;
  }
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  Sweeper->stop();
  const std::function<void()> then = std::exchange(Pending, nullptr);
  if (then) then();
}

}  // namespace

void EndModalLoopsThen(std::function<void()> then) {
  if (Pending) return;
  Pending = then ? std::move(then) : [] {};
  if (!Sweeper) {
    Sweeper = new QTimer(QCoreApplication::instance());
    Sweeper->setInterval(SweepIntervalMs);
    QObject::connect(Sweeper, &QTimer::timeout, Sweeper, Sweep);
  }
  Sweeper->start();
  Sweep();
}

bool EndingModalLoops() { return static_cast<bool>(Pending); }

}  // namespace platform
