// Quick zoom in the reader's window: the keys, the wheel with Ctrl and a
// pinch step the size along the font dialog's list, the first line stays in
// view, and the sizes are stored.
#include <QAction>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>
#include <optional>

#include "dialogs/dialog_boxes.h"
#include "resources/resource_ids.h"
#include "tests/app/reader_fixture.h"
#include "view/line_layout.h"

namespace {

// Opens the window on lesson 2, with a face the desktop has, at size (0:
// none stored), the chosen size stored when not 0.
class ZoomTest : public ReaderTest {
 protected:
  MainWindowQt* OpenAt(int size, int chosen = 0, int line = 0) {
    WriteText("FontName", u"DejaVu Sans");
    if (size) WriteNumber("FontSize", static_cast<std::uint32_t>(size));
    if (chosen) WriteNumber("ChosenFontSize", static_cast<std::uint32_t>(chosen));
    WriteNumber("Lesson", 2);
    WriteNumber("LastPosition", static_cast<std::uint32_t>(line));
    return Open(QSize(640, 480));
  }
  // The size shown, which the settings hold, the view is set in and the
  // next start reads.
  void ExpectSize(int size) {
    EXPECT_EQ(Settings.fontChoice.size, size);
    EXPECT_EQ(view()->font.size, size);
  }
  // Closing comes first, so the value read is the one left behind for the next start. Call it last
  // in a test, after the checks that need the window or the view. The -1 can't be mistaken for a
  // size the tests expect.
  int StoredAfterClose(const char* name) {
    CloseWindow();
    return ReadNumber(SettingsKey, name, -1);
  }
};

// The pixel delta stays empty, so the angle alone carries the turn; 120 is one notch, and positive
// is away from the user. sendEvent handles the event before it returns and doesn't take ownership,
// so an event on the stack will do and the caller can check the result at once.
void TurnWheelWithCtrl(QWidget* target, int angle) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
}

// For this gesture the value is a change in scale, not a factor: 0.05 spreads by five percent, and
// a negative value pinches together.
void Pinch(QWidget* target, double scale) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QNativeGestureEvent gesture(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                              target->mapToGlobal(at), scale, QPointF());
  QApplication::sendEvent(target, &gesture);
}

struct InputCase {
  const char* name;
  int size, chosen;  // stored before the start (0: none)
  // The widget is a parameter because the table is built before any test has opened a window.
  std::function<void(QWidget* client)> act;
  int expected;
};
// GoogleTest finds this by argument type and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

void Keys(QWidget* client, Qt::Key key, Qt::KeyboardModifiers modifiers, int times = 1) {
  for (int i = 0; i < times; ++i) QTest::keyClick(client, key, modifiers);
}

class ZoomInput : public ZoomTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(ZoomInput, StepsTheSizeAndStoresIt) {
  const InputCase& c = GetParam();
  ASSERT_NE(OpenAt(c.size, c.chosen), nullptr);
  c.act(focus());
  ExpectSize(c.expected);
  // A new size breaks the text into lines anew, so the scroll range has to follow the view.
  EXPECT_EQ(window()->scrollBar()->maximum(), view()->maxTopLine);
  EXPECT_EQ(StoredAfterClose("FontSize"), c.expected);
}

// At namespace scope, so the lambdas in the table can use them without a capture.
const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers CtrlKeypad = Qt::ControlModifier | Qt::KeypadModifier;

// The expected sizes are neighbours in a list, not fixed differences: 14 goes up to 16, but down
// to 12 and then 11, which is where the wheel's -240, two notches, ends. At either end further
// steps do nothing: three from 52 stop at 72, three from 11 at 10.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoomInput,
    ::testing::Values(
        InputCase{"CtrlPlus", 14, 0, [](QWidget* w) { Keys(w, Qt::Key_Plus, Ctrl); }, 16},
        InputCase{"CtrlEquals", 14, 0, [](QWidget* w) { Keys(w, Qt::Key_Equal, Ctrl); }, 16},
        InputCase{"KeypadPlus", 14, 0, [](QWidget* w) { Keys(w, Qt::Key_Plus, CtrlKeypad); }, 16},
        InputCase{"CtrlMinus", 14, 0, [](QWidget* w) { Keys(w, Qt::Key_Minus, Ctrl); }, 12},
        InputCase{"KeypadMinus", 14, 0, [](QWidget* w) { Keys(w, Qt::Key_Minus, CtrlKeypad); }, 12},
        InputCase{"UpStopsAtTheLargest", 52, 0, [](QWidget* w) { Keys(w, Qt::Key_Plus, Ctrl, 3); }, 72},
        InputCase{"DownStopsAtTheSmallest", 11, 0, [](QWidget* w) { Keys(w, Qt::Key_Minus, Ctrl, 3); }, 10},
        InputCase{"UpAndDownComesBack", 20, 0,
                  [](QWidget* w) {
                    Keys(w, Qt::Key_Plus, Ctrl, 2);
                    Keys(w, Qt::Key_Minus, Ctrl, 2);
                  },
                  20},
        InputCase{"CtrlZeroGoesToTheChosenSize", 14, 22,
                  [](QWidget* w) {
                    // Moving away first shows that Ctrl+0 goes to 22, neither staying at the
                    // stepped size nor returning to the 14 of the start.
                    Keys(w, Qt::Key_Plus, Ctrl, 2);
                    Keys(w, Qt::Key_0, Ctrl);
                  },
                  22},
        InputCase{"CtrlZeroWithoutAChosenSizeIsTheStoredOne", 14, 0,
                  [](QWidget* w) {
                    // Down to 11 and back to 14: the steps themselves must not become the size
                    // Ctrl+0 returns to.
                    Keys(w, Qt::Key_Minus, Ctrl, 2);
                    Keys(w, Qt::Key_0, Ctrl);
                  },
                  14},
        InputCase{"WheelAwayIsLarger", 14, 0, [](QWidget* w) { TurnWheelWithCtrl(w, 120); }, 16},
        InputCase{"WheelTowardIsSmaller", 14, 0, [](QWidget* w) { TurnWheelWithCtrl(w, -240); }, 11},
        InputCase{"HalfNotchesAddUp", 14, 0,
                  [](QWidget* w) {
                    // Neither 60 is a whole notch, so the remainder must be kept between events
                    // for the two to make one step.
                    TurnWheelWithCtrl(w, 60);
                    TurnWheelWithCtrl(w, 60);
                  },
                  16},
        InputCase{"PinchSpreadIsLarger", 14, 0,
                  [](QWidget* w) {
                    // Four changes of 0.05 sum to 0.2 and give one step; the single -0.45 in the
                    // next case gives two, from 14 to 11.
                    for (int i = 0; i < 4; ++i) Pinch(w, 0.05);
                  },
                  16},
        InputCase{"PinchTogetherIsSmaller", 14, 0, [](QWidget* w) { Pinch(w, -0.45); }, 11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoomTest, TheWheelWithoutCtrlStillScrolls) {
  ASSERT_NE(OpenAt(14), nullptr);
  const QPointF at(surface()->width() / 2.0, surface()->height() / 2.0);
  QWheelEvent wheel(at, surface()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(surface(), &wheel);
  ExpectSize(14);
  EXPECT_GT(view()->topLine, 0);
}

// OK in the font dialog makes its size the one Ctrl+0 returns to, and stores
// it; the scroll bar's range is the lesson's at that size.
TEST_F(ZoomTest, TheFontDialogsSizeIsTheChosenOne) {
  // The hook answers in place of the dialog, so it has to be set before the menu command is
  // triggered.
  ScopedHook<FontDialogBox> box(SetFontDialogBox, [](platform::WindowHandle, FontChoice* choice) {
    choice->size = 26;
    return platform::IDOK;
  });
  // The stored 12 differs from the dialog's 26, so the later checks can tell that the old chosen
  // size was replaced.
  ASSERT_NE(OpenAt(14, 12), nullptr);
  const int before = window()->scrollBar()->maximum();
  window()->menuAction(CmdFont)->trigger();
  ExpectSize(26);
  // Larger letters make more lines and fit fewer of them in the window, so the last possible top
  // line moves down.
  EXPECT_GT(view()->maxTopLine, before);
  EXPECT_EQ(window()->scrollBar()->maximum(), view()->maxTopLine);
  // 26 goes through 24 and 22 to 20, which moves the size off the chosen one before the menu
  // command restores it.
  Keys(focus(), Qt::Key_Minus, Ctrl, 3);
  ExpectSize(20);
  window()->menuAction(CmdActualSize)->trigger();
  ExpectSize(26);
  EXPECT_EQ(StoredAfterClose("ChosenFontSize"), 26);
}

struct KeepCase {
  const char* name;
  int size;
  Qt::Key key;
  int line;  // the top line before
};
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class ZoomKeepsTheTop : public ZoomTest, public ::testing::WithParamInterface<KeepCase> {};

// The letter first in view is on the line at the top after the step.
TEST_P(ZoomKeepsTheTop, TheFirstLineStaysInView) {
  const KeepCase& c = GetParam();
  ASSERT_NE(OpenAt(c.size, 0, c.line), nullptr);
  // Without this a start position that wasn't taken over would leave the test checking some other
  // line.
  ASSERT_EQ(view()->topLine, c.line);
  const std::optional<std::uint16_t> first = FirstVisibleOffset(view());
  ASSERT_TRUE(first);
  QTest::keyClick(focus(), c.key, Ctrl);
  // If the size hadn't changed, the checks below would pass without testing anything.
  ASSERT_NE(view()->font.size, c.size);
  const std::optional<std::uint16_t> now = FirstVisibleOffset(view());
  ASSERT_TRUE(now);
  // The line table ends at an entry with style 0. The search looks for the line that starts at the
  // first visible offset, and the assertion after it rules out having stopped at the end.
  const LineEntry* top = view()->lines;
  while (top->style != 0 && top->offset != *now) ++top;
  ASSERT_NE(top->style, 0);
  EXPECT_LE(top->offset, *first);
  // The end is inclusive: a line at offset 100 with count 40 accepts 100 to 140.
  EXPECT_LE(*first, top->offset + top->count);
  EXPECT_EQ(window()->scrollBar()->value(), view()->topLine);
}

// Start lines shrink as the size grows, from 30 at size 10 to 4 at 72, as each must be reachable
// as a top line at its size. The smallest size steps up and the largest down, so every case has a
// neighbour to go to.
INSTANTIATE_TEST_SUITE_P(Table, ZoomKeepsTheTop,
                         ::testing::Values(KeepCase{"In10", 10, Qt::Key_Plus, 30},
                                           KeepCase{"In14", 14, Qt::Key_Plus, 20},
                                           KeepCase{"In20", 20, Qt::Key_Plus, 12},
                                           KeepCase{"In32", 32, Qt::Key_Plus, 6},
                                           KeepCase{"Out12", 12, Qt::Key_Minus, 25},
                                           KeepCase{"Out18", 18, Qt::Key_Minus, 15},
                                           KeepCase{"Out28", 28, Qt::Key_Minus, 9},
                                           KeepCase{"Out72", 72, Qt::Key_Minus, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
