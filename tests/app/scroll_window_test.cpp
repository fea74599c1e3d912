// Keys that scroll the reader's window by moving its pixels: what the view
// holds afterwards is what a full repaint gives, the window shows exactly
// that, and only the region that changed was painted, with the scroll bar
// on either side and at one and two device pixels per pixel: two on a
// screen of that ratio (where the offscreen platform's store keeps one
// pixel per pixel, so the surface keeps an image of its own) and two by the
// toolkit's own scaling (where the surface draws into the window's store).
#include <QPaintEvent>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QToolBar>
#include <QScrollBar>

#include <string>
#include <tuple>

#include "shell/flags.h"
#include "shell/main_view.h"
#include "tests/app/reader_fixture.h"
#include "tests/support/pointer_qt.h"

namespace {

// Counts the client area's painted pixels.
class PaintedArea : public QObject {
 public:
  long long pixels = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) pixels += qint64(r.width()) * r.height();
    return false;
  }
};

struct KeyCase {
  const char* name;
  Qt::Key key;
  bool small;  // only a band of the page is painted
};

const KeyCase Keys[] = {
    {"Down", Qt::Key_Down, true},
    {"Up", Qt::Key_Up, true},
    {"PageDown", Qt::Key_PageDown, false},
    {"PageUp", Qt::Key_PageUp, false},
};

// Where the window's pixel ratio comes from.
enum class Ratio {
  One,
  TwoOnScreen,  // the right one of two screens, at two device pixels per pixel
  TwoScaled,    // one screen at one, shown at two by the toolkit's scaling
};

int DevicePixels(Ratio ratio) { return ratio == Ratio::One ? 1 : 2; }

std::string RatioName(Ratio ratio) {
  switch (ratio) {
    case Ratio::One: return "Ratio1";
    case Ratio::TwoOnScreen: return "Ratio2";
    case Ratio::TwoScaled: return "Ratio2Scaled";
  }
  return {};
}

const Ratio Ratios[] = {Ratio::One, Ratio::TwoOnScreen, Ratio::TwoScaled};

using ScrollCase = std::tuple<KeyCase, bool, Ratio>;  // key, scroll bar on the left, pixel ratio

// The reader on the screens the ratio asks for: two, the right one at two
// device pixels per pixel, or one shown at two by the toolkit's scaling
// (which is read when the application is made: a case runs in a process of
// its own).
class RatioReaderTest : public ReaderTest {
 protected:
  void OpenAt(Ratio ratio, int width, int height) {
    if (ratio == Ratio::TwoScaled) {
      ScaledTestApplication(2);
    } else {
      TwoScreenTestApplication();
    }
    ReaderTest::SetUp();
    WriteNumber("Left", ratio == Ratio::TwoOnScreen ? 840 : 40);
    WriteNumber("Top", 40);
    WriteNumber("Width", static_cast<std::uint32_t>(width));
    WriteNumber("Height", static_cast<std::uint32_t>(height));
  }
  void SetUp() override {}
};

// Whether the surface draws straight into its window's store.
bool DrawsIntoTheStore(platform::DrawingSurface* surface) {
  QPaintDevice* store = surface->window()->backingStore()->paintDevice();
  if (!store || store->devType() != QInternal::Image) return false;
  const auto* pixels = static_cast<const QImage*>(store);
  const uchar* bits = surface->BackingImage().constBits();
  return bits >= pixels->constBits() && bits < pixels->constBits() + pixels->sizeInBytes();
}

class ScrollWindowTest : public RatioReaderTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollWindowTest, ShowsTheFullRepaintHavingPaintedOnlyWhatChanged) {
  const auto& [key, left, screen] = GetParam();
  OpenAt(screen, 460, 400);
  WriteNumber("Flags", (DefaultFlags & ~(FlagScrollBar | FlagScrollBarLeft)) | (left ? FlagScrollBarLeft : FlagScrollBar));
  WriteNumber("Lesson", 2);
  ASSERT_NE(Open(QSize()), nullptr);
  const int ratio = DevicePixels(screen);
  if (window()->devicePixelRatioF() != ratio) GTEST_SKIP() << "the application was made before the scale was set";
  platform::DrawingSurface* surface = window()->surface();
  ASSERT_EQ(surface->BackingImage().devicePixelRatio(), ratio);
  ASSERT_EQ(left, surface->ScrollBar()->x() < surface->Client()->x());
  if (screen != Ratio::TwoOnScreen) {
    EXPECT_TRUE(DrawsIntoTheStore(surface));
  }

  view()->topLine = static_cast<std::uint16_t>(view()->maxTopLine / 2);
  RedrawMain(window());
  UpdateScrollBar(window());
  QCoreApplication::sendPostedEvents();
  PaintedArea painted;
  surface->Client()->installEventFilter(&painted);
  const int before = view()->topLine;
  QTest::keyClick(focus(), key.key);
  QCoreApplication::sendPostedEvents();
  surface->Client()->removeEventFilter(&painted);
  ASSERT_NE(view()->topLine, before);

  const QImage shown = surface->BackingImage().copy();
  const qint64 area = qint64(surface->Client()->width()) * surface->Client()->height();
  EXPECT_GT(painted.pixels, 0);
  if (key.small) {
    EXPECT_LT(painted.pixels, area / 4);
  }

  // What the window holds at the client area's place, where no child
  // (the toolbar) covers it, in device pixels. Not read back on a screen of
  // ratio 2: the offscreen platform's store keeps one pixel per pixel there.
  if (screen != Ratio::TwoOnScreen) {
    const QPoint at = surface->Client()->mapTo(window(), QPoint(0, 0)) * ratio;
    QPaintDevice* store = window()->backingStore()->paintDevice();
    ASSERT_EQ(store->devType(), QInternal::Image);
    const QImage onWindow = static_cast<QImage*>(store)->convertToFormat(QImage::Format_RGB32);
    ASSERT_GE(onWindow.width(), at.x() + shown.width());
    ASSERT_GE(onWindow.height(), at.y() + shown.height());
    const int below = (window()->toolbar()->geometry().bottom() + 1) * ratio;
    for (int y = below; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        ASSERT_EQ(onWindow.pixel(at.x() + x, at.y() + y), shown.pixel(x, y)) << "window " << x << "," << y;
    // The scroll bar, repainted only where its thumb was and is, looks as
    // it does drawn whole.
    QScrollBar* bar = surface->ScrollBar();
    const QImage whole = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(whole.size(), bar->size() * ratio);
    const QPoint barAt = bar->mapTo(window(), QPoint(0, 0)) * ratio;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        ASSERT_EQ(onWindow.pixel(barAt.x() + x, barAt.y() + y), whole.pixel(x, y)) << "scroll bar " << x << "," << y;
  }

  RedrawMain(window());
  const QImage repainted = surface->BackingImage();
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      ASSERT_EQ(shown.pixel(x, y), repainted.pixel(x, y)) << "view " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Keys, ScrollWindowTest,
                         ::testing::Combine(::testing::ValuesIn(Keys), ::testing::Bool(), ::testing::ValuesIn(Ratios)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_BarLeft_" : "_BarRight_") +
                                  RatioName(std::get<2>(info.param));
                         });

// Line after line down a lesson and back up, far past the rows the
// window's pixels can slide through before they are moved back: after
// every key the view holds what a full repaint of that page gives.
class ScrollRunTest : public RatioReaderTest, public ::testing::WithParamInterface<Ratio> {};

TEST_P(ScrollRunTest, EveryLineOfALongRunShowsTheFullRepaint) {
  const Ratio screen = GetParam();
  OpenAt(screen, 460, 300);
  WriteNumber("Lesson", 2);
  ASSERT_NE(Open(QSize()), nullptr);
  const int ratio = DevicePixels(screen);
  if (window()->devicePixelRatioF() != ratio) GTEST_SKIP() << "the application was made before the scale was set";
  platform::DrawingSurface* surface = window()->surface();
  ASSERT_EQ(surface->BackingImage().devicePixelRatio(), ratio);
  const int page = view()->linesPainted;
  ASSERT_GT(view()->maxTopLine, 3 * page) << "the lesson is too short for the run";
  view()->topLine = 0;
  RedrawMain(window());
  QCoreApplication::sendPostedEvents();
  const auto press = [&](Qt::Key key, int times) {
    for (int i = 0; i < times; ++i) {
      const int before = view()->topLine;
      QTest::keyClick(focus(), key);
      QCoreApplication::sendPostedEvents();
      ASSERT_NE(view()->topLine, before);
      const QImage shown = surface->BackingImage().copy();
      RedrawMain(window());
      ASSERT_EQ(shown, surface->BackingImage()) << "after " << i + 1 << " presses, line " << view()->topLine;
    }
  };
  press(Qt::Key_Down, 3 * page);
  press(Qt::Key_Up, 3 * page);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScrollRunTest, ::testing::ValuesIn(Ratios),
                         [](const auto& info) { return RatioName(info.param); });

// Each way of turning a page by a screen: after a pause the window has the
// next page in that direction drawn ahead, the next such turn shows exactly
// what a full repaint gives, and a line scroll frees the page drawn ahead.
enum class Turn { PageDownKey, PageUpKey, ScrollBarPage, Click };
const char* TurnName(Turn turn) {
  switch (turn) {
    case Turn::PageDownKey: return "PageDownKey";
    case Turn::PageUpKey: return "PageUpKey";
    case Turn::ScrollBarPage: return "ScrollBarPage";
    case Turn::Click: return "Click";
  }
  return "";
}
using AheadCase = std::tuple<Turn, Ratio>;  // the turn, where the pixel ratio comes from
class PageAheadWindowTest : public RatioReaderTest, public ::testing::WithParamInterface<AheadCase> {
 protected:
  void TurnPage(Turn turn) {
    switch (turn) {
      case Turn::PageDownKey: QTest::keyClick(focus(), Qt::Key_PageDown); break;
      case Turn::PageUpKey: QTest::keyClick(focus(), Qt::Key_PageUp); break;
      case Turn::ScrollBarPage: window()->scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
      case Turn::Click: {
        const ReadingView& v = *view();
        QTest::mouseClick(window()->surface()->Client(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(v.x + v.width / 2, v.y + v.height - 2));
        break;
      }
    }
    QCoreApplication::sendPostedEvents();
  }
  // Lets the window be idle until the page ahead is drawn (two seconds at most).
  bool AwaitPageAhead() {
    QElapsedTimer waited;
    waited.start();
    while (!view()->ahead.ready && waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return view()->ahead.ready;
  }
};

TEST_P(PageAheadWindowTest, TheNextTurnShowsTheFullRepaint) {
  const auto& [turn, ratio] = GetParam();
  OpenAt(ratio, 460, 400);
  WriteNumber("Lesson", 2);
  ASSERT_NE(Open(QSize()), nullptr);
  platform::DrawingSurface* surface = window()->surface();
  ASSERT_EQ(surface->BackingImage().devicePixelRatio(), DevicePixels(ratio));
  view()->topLine = static_cast<std::uint16_t>(view()->maxTopLine / 2);
  RedrawMain(window());
  QCoreApplication::sendPostedEvents();
  if (turn == Turn::Click) BringPointer(surface->Client(), QPoint(view()->x + 5, view()->y + 5));

  const int first = view()->topLine;
  TurnPage(turn);
  const int second = view()->topLine, step = second - first;
  ASSERT_NE(step, 0);
  ASSERT_TRUE(AwaitPageAhead());
  EXPECT_EQ(view()->ahead.from, second);
  EXPECT_EQ(view()->ahead.page.topLine, second + step) << "the same turn again";
  EXPECT_TRUE(view()->dc->HoldsAside());

  TurnPage(turn);
  ASSERT_EQ(view()->topLine, second + step);
  EXPECT_FALSE(view()->ahead.ready) << "taken by the turn";
  const QImage shown = surface->BackingImage().copy();
  RedrawMain(window());
  EXPECT_EQ(shown, surface->BackingImage());

  ASSERT_TRUE(AwaitPageAhead());
  QTest::keyClick(focus(), Qt::Key_Down);
  EXPECT_FALSE(view()->dc->HoldsAside());
}

INSTANTIATE_TEST_SUITE_P(Turns, PageAheadWindowTest,
                         ::testing::Combine(::testing::Values(Turn::PageDownKey, Turn::PageUpKey, Turn::ScrollBarPage,
                                                              Turn::Click),
                                            ::testing::ValuesIn(Ratios)),
                         [](const auto& info) {
                           return std::string(TurnName(std::get<0>(info.param))) + "_" + RatioName(std::get<1>(info.param));
                         });

}  // namespace
