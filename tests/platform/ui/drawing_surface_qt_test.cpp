// The drawing surface: its input as the program's messages, its scroll bar,
// its client rectangle through the window operations, and its backing image
// across a change of pixel ratio.
#include "platform/ui/drawing_surface_qt.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/device_context.h"
#include "platform/draw/paint_objects.h"
#include "platform/ui/scroll_requests.h"
#include "platform/ui/virtual_keys.h"
#include "platform/ui/window_ops.h"
#include "tests/support/qt_application.h"
#include "tests/support/pointer_qt.h"
#include "tests/support/qt_windows.h"
#include "tests/support/scoped_hook.h"
#include "tests/support/scroll_thumb.h"

namespace {

// A window whose client area is a surface; it records each message it gets
// and each key the surface passes on.
class Host : public QWidget {
 public:
  // The fixed 300 by 200 size is what the cases reckon their widths and positions from. Handlers
  // go in last, once the surface has its place and the window is tied to it.
  explicit Host(platform::SurfaceOptions options) {
    resize(300, 200);
    surface = new platform::DrawingSurface(this, options);
    surface->setGeometry(rect());
    // Ties the surface to the window, so window operations given the host, such as GetClientRect
    // and GetDC, reach the surface's client area.
    platform::SetClientSurface(this, surface);
    platform::SurfaceHandlers on;
    on.size = [this](int w, int h) { log.push_back("size " + std::to_string(w) + "x" + std::to_string(h)); };
    on.paint = [this] { log.push_back("paint"); };
    on.keyDown = [this](int key) {
      log.push_back("key " + std::to_string(key));
      // The result says whether the key was taken. Enter alone is refused, which lets a case watch
      // it travel on to the window.
      return key != platform::VK_RETURN;
    };
    on.verticalScroll = [this](int code, std::int16_t thumb) {
      log.push_back("scroll " + std::to_string(code) + " " + std::to_string(thumb));
    };
    on.mouseWheel = [this](const platform::WheelTurn& turn) {
      log.push_back("wheel " + std::to_string(turn.angle) + " " + std::to_string(turn.pixels) + " " +
                    std::to_string(turn.linesPerNotch));
    };
    on.leftButtonDown = [this](std::uint16_t x, std::uint16_t y) {
      log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    };
    on.leftClick = [this](std::uint16_t x, std::uint16_t y) {
      log.push_back("click " + std::to_string(x) + "," + std::to_string(y));
    };
    surface->SetHandlers(std::move(on));
  }
  QWidget* client() const { return surface->Client(); }

  // The host is the surface's Qt parent and deletes it, so this pointer is not an owner.
  platform::DrawingSurface* surface;
  std::vector<std::string> log;
  // Holds Qt key codes, unlike the log, which holds the virtual key codes the handler was given.
  std::vector<int> passedOn;

 protected:
  // No layout manages the surface, so it has to be fitted to the window by hand at each resize.
  void resizeEvent(QResizeEvent*) override { surface->setGeometry(rect()); }
  // Qt offers a key event that a child ignored to its parent, so what arrives here is what the
  // surface did not take.
  void keyPressEvent(QKeyEvent* event) override { passedOn.push_back(event->key()); }
};

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TwoScreenTestApplication();
  }

  // Shows the host and forgets what showing it sent.
  static void Show(Host& host) {
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.client()->setFocus();
    // Cleared last, because the messages sent while showing would otherwise stand in front of
    // those a case expects.
    host.log.clear();
  }

 private:
  ScopedHook<platform::ui::Services> windows_{QtWindowsOverServicesInForce()};
};

struct InputCase {
  const char* name;
  platform::ScrollBarSide side;
  std::function<void(Host&)> act;
  // Compared with the entire log, so an extra message fails a case just as a missing one does. An
  // empty list means nothing may arrive.
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument lookup and names the case in its output. Without it the struct
// would be printed as raw bytes.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class SurfaceInput : public SurfaceTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(SurfaceInput, ArrivesAsTheProgramsMessages) {
  Host host({GetParam().side});
  Show(host);
  GetParam().act(host);
  EXPECT_EQ(host.log, GetParam().expected);
}

// A turn of the wheel (angle) or, with angle 0, a touchpad's pixels alone;
// the desktop's lines for a notch are 4 meanwhile.
void Wheel(QWidget* target, int angle, int pixels = 0) {
  // The setting belongs to the whole application, so it is saved here and put back at the end, or
  // it would leak into later tests.
  const int lines = QApplication::wheelScrollLines();
  QApplication::setWheelScrollLines(4);
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  // Qt gives angles in eighths of a degree, 120 to a usual notch. Both deltas go into y, which
  // makes it a vertical turn.
  QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(0, pixels), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // sendEvent delivers before it returns, so the handler has read the 4 lines by the time the old
  // setting is back.
  QApplication::sendEvent(target, &wheel);
  QApplication::setWheelScrollLines(lines);
}

using platform::ScrollBarSide;

// Keys arrive as Windows virtual key codes: Page Down is VK_NEXT, 34, and a letter is the code of
// its capital, 81 for Q. Wheel entries list angle, pixels and lines per notch, so -240 is two
// notches towards the user. An angle of 15 is passed on as it is, not held back until a notch is
// full.
INSTANTIATE_TEST_SUITE_P(
    Table, SurfaceInput,
    ::testing::Values(
        InputCase{"PageDownIsVkNext", ScrollBarSide::Right,
                  [](Host& h) { QTest::keyClick(h.client(), Qt::Key_PageDown); }, {"key 34"}},
        InputCase{"LetterIsItsCapital", ScrollBarSide::None,
                  [](Host& h) { QTest::keyClick(h.client(), Qt::Key_Q); }, {"key 81"}},
        InputCase{"KeyWithoutNameIsNotSent", ScrollBarSide::None,
                  [](Host& h) { QTest::keyClick(h.client(), Qt::Key_Insert); }, {}},
        InputCase{"ClickInClientCoordinates", ScrollBarSide::Left,
                  [](Host& h) { QTest::mouseClick(h.client(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40)); },
                  {"down 30,40"}},
        InputCase{"RightButtonIsNoClick", ScrollBarSide::None,
                  [](Host& h) { QTest::mouseClick(h.client(), Qt::RightButton, Qt::NoModifier, QPoint(30, 40)); },
                  {}},
        InputCase{"WheelOverTheClient", ScrollBarSide::Right, [](Host& h) { Wheel(h.client(), -240); },
                  {"wheel -240 0 4"}},
        InputCase{"WheelOverTheBarTurnsTheSame", ScrollBarSide::Right,
                  [](Host& h) { Wheel(h.surface->ScrollBar(), 120); }, {"wheel 120 0 4"}},
        InputCase{"PartOfANotch", ScrollBarSide::None, [](Host& h) { Wheel(h.client(), 15); }, {"wheel 15 0 4"}},
        InputCase{"AngleAndPixelsGoTogether", ScrollBarSide::None, [](Host& h) { Wheel(h.client(), -24, -9); },
                  {"wheel -24 -9 4"}},
        InputCase{"PixelsAlone", ScrollBarSide::None, [](Host& h) { Wheel(h.client(), 0, -7); }, {"wheel 0 -7 4"}},
        InputCase{"NoTurnIsNoMessage", ScrollBarSide::None, [](Host& h) { Wheel(h.client(), 0, 0); }, {}},
        InputCase{"BarLineDown", ScrollBarSide::Right,
                  [](Host& h) {
                    // Maximum 20, position 4. Setting them logs nothing. The line step then sends
                    // code 1, SB_LINEDOWN, with the position it asks for, 4 + 1 = 5.
                    h.surface->SetScrollRange(20, 4);
                    h.surface->ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                  },
                  {"scroll 1 5"}},
        InputCase{"BarPageUp", ScrollBarSide::Left,
                  [](Host& h) {
                    // Code 2 is SB_PAGEUP. No page size is given in this call, and the position
                    // sent with the request is still 4.
                    h.surface->SetScrollRange(20, 4);
                    h.surface->ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
                  },
                  {"scroll 2 4"}},
        InputCase{"BarToTheEnd", ScrollBarSide::Right,
                  [](Host& h) {
                    // Code 7 is SB_BOTTOM, sent with the maximum, 20, as its position.
                    h.surface->SetScrollRange(20, 4);
                    h.surface->ScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
                  },
                  {"scroll 7 20"}},
        InputCase{"ThumbMoved", ScrollBarSide::Right,
                  [](Host& h) {
                    // Moving the slider directly stands for dragging the thumb: code 5,
                    // SB_THUMBTRACK, with the new position.
                    h.surface->SetScrollRange(20, 4);
                    h.surface->ScrollBar()->setSliderPosition(12);
                  },
                  {"scroll 5 12"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClickCase {
  const char* name;
  std::function<void(QWidget* client)> act;  // on a window made active just now
  std::vector<std::string> expected;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// Shares the fixture with the input cases but has a suite of its own, because these cases need the
// window to be active before they act.
class SurfaceClicks : public SurfaceTest, public ::testing::WithParamInterface<ClickCase> {};

// A click is a press and its release in place, on an active window, that
// is not the press that made it active: the press right after the window
// became active with no move over it since.
TEST_P(SurfaceClicks, AreThePressesReleasedInPlaceThatDidNotActivateTheWindow) {
  Host host({});
  Show(host);
  host.activateWindow();
  // Whether a press counts depends on how recently the window became active, so the activation
  // must have happened before the case acts.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  GetParam().act(host.client());
  EXPECT_EQ(host.log, GetParam().expected);
}

// The press is reported as "down" in every case, and "click" follows only when the release
// completes one. A missing click therefore never means a missing press.
INSTANTIATE_TEST_SUITE_P(
    Table, SurfaceClicks,
    ::testing::Values(
        ClickCase{"TheActivatingPressIsNoClick",
                  [](QWidget* c) { QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40)); },
                  {"down 30,40"}},
        ClickCase{"AfterAMoveAPressIsAClick",
                  [](QWidget* c) {
                    // The pointer moves over the client after the activation, so the press that
                    // follows is not taken for the one that activated the window.
                    BringPointer(c, QPoint(30, 40));
                    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
                  },
                  {"down 30,40", "click 30,40"}},
        ClickCase{"SomeTimeAfterTheActivationAPressIsAClick",
                  [](QWidget* c) {
                    // No move comes here; the time that passes is enough by itself for the press
                    // to count.
                    QTest::qWait(700);
                    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
                  },
                  {"down 30,40", "click 30,40"}},
        ClickCase{"MovedWithinTheDragDistanceIsAClickWhereItWentDown",
                  [](QWidget* c) {
                    BringPointer(c, QPoint(30, 40));
                    QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
                    // The distance is read from Qt instead of written as a number, since it is a
                    // setting. A move of exactly this length still counts as in place, and the
                    // click is reported at 30,40, where the button went down, not where it was
                    // released.
                    const int drag = QApplication::startDragDistance();
                    QTest::mouseMove(c, QPoint(30 + drag, 40));
                    QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, QPoint(30 + drag, 40));
                  },
                  {"down 30,40", "click 30,40"}},
        ClickCase{"ADragBeyondTheDistanceIsNoClickEvenWhenItComesBack",
                  [](QWidget* c) {
                    BringPointer(c, QPoint(30, 40));
                    QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
                    // From 40 to 41 plus the distance is one pixel too far. Having once gone
                    // beyond the limit spoils the click, even though the release is back on the
                    // starting point.
                    QTest::mouseMove(c, QPoint(30, 41 + QApplication::startDragDistance()));
                    QTest::mouseMove(c, QPoint(30, 40));
                    QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
                  },
                  {"down 30,40"}},
        ClickCase{"AReleaseFarAwayIsNoClick",
                  [](QWidget* c) {
                    BringPointer(c, QPoint(30, 40));
                    QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
                    // No move is sent between press and release, so the 60 pixels can be noticed
                    // only from the release's own position.
                    QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, QPoint(90, 40));
                  },
                  {"down 30,40"}},
        ClickCase{"APressOnAWindowNotActiveIsNoClick",
                  [](QWidget* c) {
                    BringPointer(c, QPoint(30, 40));
                    QWidget other;
                    // The pointer has already moved over the client, so only the other window's
                    // taking the activation can keep this press from being a click.
                    other.show();
                    other.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
                    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
                  },
                  {"down 30,40"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurfaceTest, AKeyNotTakenGoesOnToTheWindow) {
  Host host({});
  Show(host);
  QTest::keyClick(host.client(), Qt::Key_Return);  // the handler does not take Enter
  QTest::keyClick(host.client(), Qt::Key_Insert);  // nor a key without a name
  QTest::keyClick(host.client(), Qt::Key_Down);
  // Enter was offered to the handler as 13 and refused, so it is in both lists. Insert has no
  // virtual key here and skipped the handler. Down was taken as 40 and went no further.
  EXPECT_EQ(host.passedOn, (std::vector<int>{Qt::Key_Return, Qt::Key_Insert}));
  EXPECT_EQ(host.log, (std::vector<std::string>{"key 13", "key 40"}));
}

TEST_F(SurfaceTest, TheBarShowsWhereTheOwnerPutItNotWhereTheRequestWould) {
  Host host({ScrollBarSide::Right});
  Show(host);
  QScrollBar* bar = host.surface->ScrollBar();
  host.surface->SetScrollRange(20, 4);
  // The host's handler only logs the request. The bar must therefore fall back to 4 and not stay
  // where Qt's own slider would have gone.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);  // the owner did not scroll
  EXPECT_EQ(bar->value(), 4);
  platform::SurfaceHandlers on;
  // The owner scrolls to a place other than the one asked for: the line step from 4 requests 5,
  // and 5 + 3 puts the bar at 8. A bar that simply followed the request would show 5.
  on.verticalScroll = [&host](int, std::int16_t thumb) { platform::SetScrollRange(&host, 20, thumb + 3); };
  host.surface->SetHandlers(std::move(on));
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar->value(), 8);
  EXPECT_EQ(platform::GetScrollPosition(&host), 8);
}

TEST_F(SurfaceTest, ClientRectangleIsTheAreaBesideTheBar) {
  for (ScrollBarSide side : {ScrollBarSide::Left, ScrollBarSide::Right}) {
    Host host({side});
    Show(host);
    QScrollBar* bar = host.surface->ScrollBar();
    EXPECT_EQ(bar->x() < host.client()->x(), side == ScrollBarSide::Left);
    const platform::Rect client = platform::GetClientRect(&host);
    // Client coordinates begin at the client's own corner, so left is 0 even when the bar stands
    // on the left; only the width shrinks.
    EXPECT_EQ(client, (platform::Rect{0, 0, 300 - bar->width(), 200}));
    // The host and the surface itself must give the same rectangle, whichever of them a caller
    // passes.
    EXPECT_EQ(platform::GetClientRect(host.surface), client);
    const QImage& image = host.surface->BackingImage();
    EXPECT_EQ(image.size(), QSize(client.right, client.bottom));
  }
}

// A dialog's own bar: hidden while the range is empty; showing it makes the
// client narrower, and the owner hears of the new size.
TEST_F(SurfaceTest, AnEmptyRangeHidesADialogsBar) {
  Host host({ScrollBarSide::Right, true});
  Show(host);
  EXPECT_FALSE(host.surface->ScrollBar()->isVisible());
  EXPECT_EQ(platform::GetClientRect(&host).right, 300);
  platform::SetScrollRange(&host, 6, 0);
  // The new width may arrive only through the event loop, so the test waits for it before reading
  // sizes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.client()->width() < 300; }));
  EXPECT_TRUE(host.surface->ScrollBar()->isVisible());
  const int narrower = platform::GetClientRect(&host).right;
  EXPECT_EQ(narrower, 300 - host.surface->ScrollBar()->width());
  // Exactly one size message is expected for the change, which is why the log is checked before
  // the range is emptied again.
  EXPECT_EQ(host.log, (std::vector<std::string>{"size " + std::to_string(narrower) + "x200"}));
  platform::SetScrollRange(&host, 0, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.client()->width() == 300; }));
}

TEST_F(SurfaceTest, WhatIsDrawnIsShownAndAnInvalidatedSurfaceIsPaintedByItsOwner) {
  Host host({});
  Show(host);
  platform::DeviceContext* dc = platform::GetDC(&host);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc, host.surface->GetDC());
  platform::PaintHandle red = platform::CreateSolidBrush(platform::RGB(255, 0, 0));
  // The rectangle is given as left, top, right, bottom, so the pixel at 15,15 lies in the middle
  // of the red square.
  dc->FillRect({10, 10, 20, 20}, red);
  platform::ReleaseDC(&host, dc);
  EXPECT_EQ(host.surface->BackingImage().pixel(15, 15), qRgb(255, 0, 0));
  // The line above looks at the image alone; grabbing renders the client, which shows that the
  // drawing also gets from the image to the widget.
  EXPECT_EQ(host.client()->grab().toImage().pixel(15, 15), qRgb(255, 0, 0));

  platform::InvalidateRect(&host, true);
  // repaint works at once, without waiting for the event loop. The host's paint handler draws
  // nothing, so the red square is gone afterwards, and the log shows that the drawing and the grab
  // asked the owner for no paint.
  host.client()->repaint();
  EXPECT_EQ(host.log, std::vector<std::string>{"paint"});
  EXPECT_EQ(host.surface->BackingImage().pixel(15, 15), qRgb(255, 255, 255));  // erased first
  platform::DeleteObject(red);
}

// At one device pixel per pixel the surface draws straight into the window's
// own image (one copy of the page): what is drawn is there at once, before
// the toolkit paints.
TEST_F(SurfaceTest, AtOnePixelPerPixelItDrawsIntoTheWindowsOwnImage) {
  Host host({ScrollBarSide::Right});
  host.setScreen(ScreenAtRatio(1));
  Show(host);
  QCoreApplication::sendPostedEvents();
  platform::DeviceContext* dc = platform::GetDC(&host);
  platform::PaintHandle red = platform::CreateSolidBrush(platform::RGB(255, 0, 0));
  dc->FillRect({10, 10, 20, 20}, red);
  platform::DeleteObject(red);
  QPaintDevice* store = host.backingStore()->paintDevice();
  ASSERT_EQ(store->devType(), QInternal::Image);
  const QImage& window = *static_cast<QImage*>(store);
  const QPoint at = host.client()->mapTo(&host, QPoint(15, 15));
  EXPECT_EQ(window.pixel(at) & 0xFFFFFFu, 0xFF0000u);
  const QImage& client = host.surface->BackingImage();
  EXPECT_GE(client.constBits(), window.constBits());
  EXPECT_LT(client.constBits(), window.constBits() + window.sizeInBytes());
  platform::ReleaseDC(&host, dc);
}

// The toolkit asking for a part of the window's image that the surface did
// not draw since (a child moved off it, say) has the owner paint it whole.
TEST_F(SurfaceTest, APaintOfPixelsNotDrawnSinceIsTheOwnersWholePaint) {
  Host host({});
  host.setScreen(ScreenAtRatio(1));
  Show(host);
  QCoreApplication::sendPostedEvents();
  host.log.clear();
  host.client()->repaint(QRect(0, 0, 5, 5));
  EXPECT_EQ(host.log, std::vector<std::string>{"paint"});
}

// Moved to a screen of another pixel ratio, the surface makes its image again
// at that ratio and its owner paints it whole.
TEST_F(SurfaceTest, ANewPixelRatioMakesTheImageAgainAndRepaints) {
  QScreen* single = ScreenAtRatio(1);
  QScreen* dual = ScreenAtRatio(2);
  ASSERT_TRUE(single && dual);
  Host host({ScrollBarSide::Right});
  // The screen is chosen before the window is shown, so the first image is made at ratio 1 and the
  // later move is a real change.
  host.setScreen(single);
  platform::SurfaceHandlers on;
  int paints = 0;
  on.paint = [&] {
    ++paints;
    platform::PaintHandle blue = platform::CreateSolidBrush(platform::RGB(0, 0, 255));
    platform::GetDC(&host)->FillRect({0, 0, 40, 30}, blue);
    platform::DeleteObject(blue);
  };
  host.surface->SetHandlers(on);
  Show(host);
  // Copied before the move and used as the measure for every image afterwards; it is in logical
  // pixels, so it has to hold at both ratios.
  const QSize client = host.client()->size();
  ASSERT_EQ(host.surface->BackingImage().size(), client);

  host.windowHandle()->setScreen(dual);
  ASSERT_TRUE(QTest::qWaitFor([&] { return paints > 0; }));
  const QImage& image = host.surface->BackingImage();
  EXPECT_EQ(image.devicePixelRatio(), 2.0);
  EXPECT_EQ(image.size(), client * 2);
  // The owner filled 40 by 30 logical pixels, which is 80 by 60 in the image. 79,59 is the last
  // blue pixel, and 81,61 lies just outside and stays white.
  EXPECT_EQ(image.pixel(79, 59), qRgb(0, 0, 255));   // the owner's drawing, at two pixels per pixel
  EXPECT_EQ(image.pixel(81, 61), qRgb(255, 255, 255));

  host.windowHandle()->setScreen(single);
  ASSERT_TRUE(QTest::qWaitFor([&] { return paints > 1; }));
  EXPECT_EQ(host.surface->BackingImage().size(), client);
}

}  // namespace

// What the bar repaints when the owner moves it a line, as the reading view
// does on each Down, or a page, as on Page Down and Page Up: no more than
// the thumb's old and new places, and (the style drawing the thumb's middle
// rows alike) not the middle a line step's places share, while the position
// stays away from both ends, leaving the pixels a whole repaint draws;
// reaching an end repaints it whole. The step's paint does not wait for the
// toolkit's worker threads (which it wakes for a fill of many rows).
class PaintRegions : public QObject {
 public:
  // Watches from the moment it is made. As a QObject it is taken off the widget's filter list when
  // destroyed.
  explicit PaintRegions(QWidget* widget) { widget->installEventFilter(this); }
  // One entry for each paint event, in order. The test empties the list before each move, so that
  // it holds only what the move caused.
  std::vector<QRegion> regions;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
    // False lets the event go on to the bar. Otherwise the bar would never draw, and the
    // comparison of the pixels below would be worthless.
    return false;
  }
};

// How many times the toolkit's worker threads of this process were run.
long long PooledThreadRuns() {
  long long runs = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name.rfind("Thread (pooled)", 0) != 0) continue;
    long long ran = 0, waited = 0, slices = 0;
    if (std::ifstream(task.path() / "schedstat") >> ran >> waited >> slices) runs += slices;
  }
  return runs;
}

struct StepRow {
  int ratio;                   // device pixels per pixel, by the toolkit's own scaling
  std::vector<int> positions;  // where the owner moves the bar, from 6 (a page: its rows but one)
};

void PrintTo(const StepRow& row, std::ostream* out) { *out << "ratio " << row.ratio << ", to " << row.positions.front(); }

// Read when the application is made: a row runs in a process of its own.
class LineStepTest : public ::testing::TestWithParam<StepRow> {
 protected:
  void SetUp() override {
    if (GetParam().ratio == 2) {
      ScaledTestApplication(2);
    } else {
      TwoScreenTestApplication();
    }
  }

 private:
  ScopedHook<platform::ui::Services> windows_{QtWindowsOverServicesInForce()};
};

TEST_P(LineStepTest, RepaintsOnlyTheThumbsOldAndNewPlaces) {
  const int ratio = GetParam().ratio;
  Host host({ScrollBarSide::Right});
  host.resize(300, 600);  // a thumb of more rows than the toolkit fills on its own thread
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  if (host.devicePixelRatioF() != ratio) GTEST_SKIP() << "the application was made before the scale was set";
  QScrollBar* bar = host.surface->ScrollBar();
  constexpr int maximum = 40, page = 10;
  host.surface->SetScrollRange(maximum, 5, page);
  QTest::qWait(50);
  host.surface->SetScrollRange(maximum, 6, page);  // the bar's look at this size is known from here on
  QTest::qWait(50);
  PaintRegions painted(bar);
  const long long runs = PooledThreadRuns();
  for (const int position : GetParam().positions) {
    const QRect before = ThumbRect(*bar);
    painted.regions.clear();
    host.surface->SetScrollRange(maximum, position, page);
    const QRect after = ThumbRect(*bar);
    ASSERT_NE(before, after) << "at " << position;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.regions.empty(); })) << "at " << position;
    QTest::qWait(20);
    QRegion all;
    for (const QRegion& region : painted.regions) all += region;
    // Each place with the row above and below it, where the style draws the
    // thumb's edge (above one device pixel per pixel, the line on the row's
    // border reaches half into the row beyond).
    const int edge = ratio == 1 ? 1 : 2;
    const QRegion places = QRegion(before.adjusted(0, -edge, 0, edge)) + QRegion(after.adjusted(0, -edge, 0, edge));
    EXPECT_TRUE((all - places).isEmpty()) << "at " << position;
    const QRect middle(after.left(), (after.top() + before.bottom()) / 2, after.width(), 1);
    if (before.intersects(after)) EXPECT_FALSE(all.intersects(middle)) << "at " << position;
  }
  EXPECT_EQ(PooledThreadRuns(), runs);
  // What the partial repaints left in the window's image is what a whole
  // repaint draws, in device pixels.
  const auto shown = [&] {
    const QPaintDevice* store = host.backingStore()->paintDevice();
    if (!store || store->devType() != QInternal::Image) return QImage();
    const QRect place(bar->mapTo(&host, QPoint(0, 0)) * ratio, bar->size() * ratio);
    return static_cast<const QImage*>(store)->copy(place).convertToFormat(QImage::Format_RGB32);
  };
  const QImage left = shown();
  bar->repaint();
  const QImage whole = shown();
  EXPECT_FALSE(whole.isNull());
  EXPECT_EQ(whole.size(), bar->size() * ratio);
  EXPECT_EQ(left, whole);
  painted.regions.clear();
  host.surface->SetScrollRange(maximum, maximum, page);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.regions.empty(); }));
  EXPECT_EQ(painted.regions.front(), QRegion(bar->rect()));
}

INSTANTIATE_TEST_SUITE_P(Steps, LineStepTest,
                         ::testing::Values(StepRow{1, {7, 8, 9, 10, 11, 12}}, StepRow{2, {7, 8, 9, 10, 11, 12}},
                                           StepRow{1, {15, 24, 15, 6}}, StepRow{2, {15, 24, 15, 6}}),
                         [](const auto& info) {
                           return (info.param.positions.front() == 7 ? "Line" : "Page") + std::string("Ratio") +
                                  std::to_string(info.param.ratio);
                         });
