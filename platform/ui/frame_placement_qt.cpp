#include "platform/ui/frame_placement_qt.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

// How long after the window first shows in its normal state a late word of
// the frame from the window manager still moves it.
constexpr int SettlingMs = 1000;
// How long a change of frame is let run before the frame is looked at.
constexpr int RecheckMs = 100;
// How long a change of state the program asked for is waited for: a window
// manager that never grants it must not keep the placement off for good.
constexpr int ChangeTellingMs = 3000;

Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

ShowState ShowStateOf(Qt::WindowStates state) {
  if (state & Qt::WindowMinimized) return ShowState::Minimised;
  if (state & Qt::WindowFullScreen) return ShowState::FullScreen;
  if (state & Qt::WindowMaximized) return ShowState::Maximised;
  return ShowState::Normal;
}

FrameMargins MarginsOf(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  if (!handle) return {};
  const QMargins m = handle->frameMargins();
  return {m.left(), m.top(), m.right(), m.bottom()};
}

}  // namespace

FramePlacer::FramePlacer(QWidget* window) : QObject(window), window_(window) {
  setObjectName(QStringLiteral("FramePlacer"));
  window_->installEventFilter(this);
  settling_.setSingleShot(true);
  settling_.setInterval(SettlingMs);
  connect(&settling_, &QTimer::timeout, this, [this] { EndFrameSettling(placement_); });
  recheck_.setSingleShot(true);
  recheck_.setInterval(RecheckMs);
  connect(&recheck_, &QTimer::timeout, this, [this] { Apply(); });
  changing_.setSingleShot(true);
  changing_.setInterval(ChangeTellingMs);
  connect(&changing_, &QTimer::timeout, this, [this] { placement_.changingTo.reset(); });
}

FramePlacer* FramePlacer::Of(const QWidget* window) {
  return window ? window->findChild<FramePlacer*>(QStringLiteral("FramePlacer"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void FramePlacer::PlaceFrame(const QRect& frame) {
  // Before the window exists on the screen's side, a move places its frame
  // (the window manager is asked to keep the corner of the frame there);
  // afterwards it is turned into the inside's place with the frame now known.
  window_->move(frame.topLeft());
  window_->winId();  // some platforms tell the frame as soon as the window exists
  const QRect inside = ToQRect(StartFramePlacement(placement_, ToRect(frame), MarginsOf(window_)));
  window_->resize(inside.size());
  Settle();
}

QRect FramePlacer::Frame() const {
  if (placement_.asked && IsNormal()) return ToQRect(*placement_.asked);
  // The frame as the window manager tells it now (the widget's own copy may
  // still be the one before a change of state).
  return ToQRect(FrameAround(ToRect(window_->geometry()), MarginsOf(window_)));
}

QRect FramePlacer::NormalFrame() const {
  const QRect inside = window_->normalGeometry().isValid() ? window_->normalGeometry() : window_->geometry();
  return ToQRect(platform::NormalFrame(placement_, ToRect(inside), MarginsOf(window_), IsNormal()));
}

void FramePlacer::ChangeState(Qt::WindowStates state) {
  // The widget takes the new state at once; the window manager's word on it
  // comes later, perhaps after a state on the way.
  if (ShowStateOf(state) != ShowStateOf(window_->windowState())) {
    ChangeShowState(placement_, ShowStateOf(state));
    changing_.start();
  }
  window_->setWindowState(state);
}

bool FramePlacer::IsNormal() const {
  return !(window_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// Once the window is on the screen the frame is known: the inside is made
// what the outer rectangle asked for leaves. A later word of the frame is
// looked at a moment later, once the change it belongs to is through (a
// maximise under way shows the maximised frame before the state says so).
void FramePlacer::Settle() {
  if (placement_.asked) {
    Apply();
  } else if (placement_.settling) {
    recheck_.start();
  }
}

void FramePlacer::Apply() {
  const QWindow* handle = window_->windowHandle();
  if (!handle || !handle->isExposed()) return;
  const bool wasAsked = placement_.asked.has_value();
  const std::optional<Rect> inside = SettleFramePlacement(placement_, MarginsOf(window_), IsNormal());
  if (!inside) return;
  if (wasAsked) settling_.start();
  if (window_->geometry() != ToQRect(*inside)) window_->setGeometry(ToQRect(*inside));
}

bool FramePlacer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::WinIdChange:
      if (watched == window_ && !watchingWindow_ && window_->windowHandle()) {
        window_->windowHandle()->installEventFilter(this);
        watchingWindow_ = true;
      }
      break;
    case QEvent::WindowStateChange:
      // The window system's word on the state reaches the window as it is
      // told, before the widget takes it (which then tells its own change);
      // the widget's copy also changes at once when the program asks.
      if (const auto* handle = qobject_cast<const QWindow*>(watched)) {
        if (event->spontaneous()) ShowStateTold(placement_, ShowStateOf(handle->windowStates()));
      } else {
        Settle();
      }
      break;
    case QEvent::Expose:
    case QEvent::Move:
    case QEvent::Resize:
      Settle();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform
