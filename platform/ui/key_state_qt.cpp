/*
 * Follows Scroll Lock through the application's key events and hands its presses and releases to
 * the key state. The tracker is an event filter on the application object, so it works whichever
 * window has the focus.
 */
#include "platform/ui/key_state_qt.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/ui/key_state.h"
#include "platform/ui/virtual_keys.h"

namespace platform {
namespace {

class KeyStateTracker : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A key event from the system reaches its window once, before the
    // widgets it is then handed to.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWindowType()) {
      Note(*static_cast<QKeyEvent*>(event));
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static void Note(const QKeyEvent& key) {
    // Holding the key makes the system repeat the press, and each repeat would flip the toggle
    // again.
    if (key.key() != Qt::Key_ScrollLock || key.isAutoRepeat()) return;
    if (key.type() == QEvent::KeyPress) NoteKeyDown(VK_SCROLL);
    else NoteKeyUp(VK_SCROLL);
  }
};

}  // namespace

void InstallKeyStateTracker() {
  static KeyStateTracker* tracker = nullptr;
  // Without an application the pointer stays null, so a later call can still install the tracker.
  if (tracker || !QCoreApplication::instance()) return;
  tracker = new KeyStateTracker(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(tracker);
  SetKeyToggled(VK_SCROLL, ScrollLockIndicatorOn());
}

}  // namespace platform
