#pragma once
// A drawing surface: the client area of a window or a dialog that paints
// through a device context at any moment, not only inside a paint event.
// Its device context draws straight into the window's own image of what it
// shows (the toolkit's backing store) where the platform keeps one at the
// client's pixel ratio, and a scroll is the toolkit's own move of it;
// elsewhere the surface keeps a backing image of its client area at the
// screen's pixel ratio and shows that. It has an optional vertical scroll
// bar on either side. Its input arrives at its owner as the
// program's messages: virtual keys, scroll-bar requests (SB_LINEUP ..) with
// the thumb position, the wheel's turns, zoom steps (the wheel with Ctrl, a
// pinch), left presses and clicks at client x, y.
//
// How to use it (the main window and a template dialog's surface client
// area both work this way):
//
//   auto* surface = new platform::DrawingSurface(parent, {platform::ScrollBarSide::Right});
//   platform::SetClientSurface(window, surface);  // GetDC(window), GetClientRect(window),
//                                                 // SetScrollRange(window, ..) now reach it
//   platform::SurfaceHandlers on;
//   on.size = [](int width, int height) { /* lay out, draw all on GetDC(window) */ };
//   on.paint = [] { /* draw all: the image is new (another pixel ratio) or was invalidated */ };
//   on.keyDown = [](int virtualKey) { return /* taken? A key not taken goes on to the window */; };
//   on.verticalScroll = [](int code, std::int16_t thumb) { /* ScrollView, then SetScrollRange */ };
//   on.mouseWheel = [](const platform::WheelTurn& turn) { .. WheelLines(rest, turn, lineHeight) .. };
//   on.leftButtonDown = [](std::uint16_t x, std::uint16_t y) { .. };  // at the press
//   on.leftClick = [](std::uint16_t x, std::uint16_t y) { .. };       // at the release of a click
//   on.leftDrag = [](int x, int y) { .. };                            // the button held, moved
//   surface->SetHandlers(std::move(on));
//
// Draw whenever the state changes; what was drawn is shown after each
// handler returns and on ReleaseDC (ShowDrawn), and only that: rows the
// device context moved (ScrollArea) move on the window too. Child windows such as a
// toolbar go on Client(), in client coordinates. The scroll bar never moves
// by itself: it shows the position last given to SetScrollRange, and a
// request only asks the owner to scroll.
#include <QColor>
#include <QImage>
#include <QWidget>

#include "platform/draw/device_context_qt.h"
#include "platform/ui/wheel_turn.h"
#include "platform/ui/window_pixels_qt.h"
#include <cstdint>
#include <functional>
#include <memory>

class QScrollBar;
class QWheelEvent;

namespace platform {

class DeviceContext;
class SurfaceCanvas;

enum class ScrollBarSide { None, Left, Right };

struct SurfaceOptions {
  ScrollBarSide scrollBar = ScrollBarSide::None;
  // Shown only while its range is not empty, as a dialog's own scroll bar.
  bool hideEmptyScrollBar = false;
};

// The owner's answers to the surface's messages; any of them may be left out.
struct SurfaceHandlers {
  std::function<void(int width, int height)> size;  // new client size; the image is white again
  std::function<void()> paint;                      // draw everything
  std::function<bool(int virtualKey)> keyDown;      // true when the key was taken
  std::function<void(int code, std::int16_t thumbPosition)> verticalScroll;
  std::function<void(const WheelTurn& turn)> mouseWheel;
  // Zoom steps (positive: larger) from the wheel with Ctrl held or a pinch;
  // without it those turn the wheel as any other.
  std::function<void(int steps)> zoom;
  std::function<void(std::uint16_t x, std::uint16_t y)> leftButtonDown;
  // The same press with how many presses at that place it ends (1, or 2
  // and 3 for a double and a triple click) and whether Shift is held; told
  // before leftButtonDown.
  std::function<void(std::uint16_t x, std::uint16_t y, int clicks, bool shift)> leftPress;
  // The pointer moved with the left button down, once beyond the desktop's
  // drag distance from the press and then at every move, outside the
  // client too (x, y may be negative); and the button let go after that.
  std::function<void(int x, int y)> leftDrag;
  std::function<void(int x, int y)> leftDragEnd;
  // A left click, at its release, at where it went down: neither the press
  // that brought the window to the front nor one that moved beyond the
  // desktop's drag distance before its release.
  std::function<void(std::uint16_t x, std::uint16_t y)> leftClick;
  std::function<void()> shown;                      // the image was put on screen
};

class DrawingSurface : public QWidget {
  Q_OBJECT
 public:
  explicit DrawingSurface(QWidget* parent, SurfaceOptions options = {});
  ~DrawingSurface() override;

  void SetHandlers(SurfaceHandlers handlers);

  // The area drawn on: its size is the client rectangle, its coordinates
  // are the client coordinates, and child windows go on it.
  QWidget* Client() const;
  QScrollBar* ScrollBar() const { return scrollBar_; }

  // The device context over the backing image, made for the client's
  // current size first when it is not.
  DeviceContext* GetDC();
  // Puts what was drawn on screen.
  void ShowDrawn();
  // The client's pixels: its rectangle of the window's image, or its own
  // (null before the window is first shown, when drawing goes nowhere and
  // the first paint has the owner paint it whole).
  const QImage& BackingImage() const { return image_; }
  // Makes the backing image (white) for the client's size and pixel ratio
  // when it is not already; true when it made a new one.
  bool EnsureBackingImage();

  // The owner is asked to paint at the next paint (erase: on white).
  void Invalidate(bool erase);

  // Scroll range 0 .. maximum and the thumb's position (kept without a bar
  // too); page is the part of the range in view, which sizes the thumb.
  void SetScrollRange(int maximum, int position, int page = 0);
  int ScrollPosition() const { return position_; }

 private:
  friend class SurfaceCanvas;

  void ClientResized();
  bool MoveImageRows(const QRect& area, int dy);
  bool MoveWindowPixels(const QRect& area, int dy);
  void WillDraw(const QRegion& region);
  void RestartWindowAt(int to);
  QImage WindowOfStore() const;
  void Show(const QtDeviceContext::Changes& changes);
  void PaintClient(QWidget* client, const QRegion& region);
  void PixelRatioMayHaveChanged();
  void KeyPressed(QKeyEvent* event);
  void ScrollBarAction(int action);
  void ScrollBarReleased();
  void Wheel(const QWheelEvent& event);
  bool Pinch(double scaleChange);
  bool eventFilter(QObject* watched, QEvent* event) override;

  SurfaceOptions options_;
  SurfaceHandlers on_;
  SurfaceCanvas* canvas_ = nullptr;
  QScrollBar* scrollBar_ = nullptr;
  QImage image_;         // its own, or the client's rectangle of the window's image (onWindow_)
  bool onWindow_ = false;
  NoPixels nowhere_;     // drawn on while the window has no image yet
  QRegion unshown_;      // drawn into the window's image and not yet painted there by the toolkit
  QImage store_;         // rows the image is a window of, once a scroll has moved it
  int storeOffset_ = 0;  // the image's first row in the store
  std::unique_ptr<QtDeviceContext> dc_;
  int position_ = 0;
  ZoomRemainder zoomRest_{};
  bool paintPending_ = false;
  bool erasePending_ = false;
  bool inScrollRequest_ = false;
  bool updatePending_ = false;  // the window has been asked to paint and has not yet
};

// The backing image of widget, as a surface keeps its own: when image is not
// of the widget's size (one pixel at least each way) at its pixel ratio,
// flushes dc, makes the image anew filled with background and points dc at
// it. True when it made a new one.
bool EnsureBackingImageFor(const QWidget& widget, QImage& image, QtDeviceContext& dc, const QColor& background);

// The surface that is a window's client area: one set for it, a surface
// itself or its client widget; none otherwise.
DrawingSurface* ClientSurfaceOf(const QWidget* window);
void SetClientSurface(QWidget* window, DrawingSurface* surface);

}  // namespace platform
