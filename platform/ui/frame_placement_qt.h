#pragma once
// Places a top-level widget by its outer rectangle, frame included, and
// keeps to that rectangle once the window manager has told the frame's size
// (see platform/ui/frame_placement.h).
#include <QObject>
#include <QRect>
#include <QTimer>

#include "platform/ui/frame_placement.h"

class QWidget;

namespace platform {

class FramePlacer : public QObject {
  Q_OBJECT
 public:
  explicit FramePlacer(QWidget* window);

  // The placer of a window, or none.
  static FramePlacer* Of(const QWidget* window);

  // Moves and sizes the window so that its outer rectangle is frame.
  void PlaceFrame(const QRect& frame);
  // The outer rectangle now: the one asked for while the frame is not known.
  QRect Frame() const;
  // The restored (normal) rectangle with its frame, in screen coordinates.
  QRect NormalFrame() const;
  // Asks for the window to be shown in this state; the states it passes on
  // the way there place nothing.
  void ChangeState(Qt::WindowStates state);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsNormal() const;
  void Settle();
  void Apply();

  QWidget* window_;
  FramePlacement placement_;
  QTimer settling_;
  QTimer recheck_;
  QTimer changing_;  // how long a change asked for may take to be told back
  bool watchingWindow_ = false;
};

}  // namespace platform
