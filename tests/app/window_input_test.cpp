// The reader's window driven by keys, the wheel, clicks, the scroll bar, the
// toolbar and the menu, as a user would.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <set>
#include <string_view>

#include "app/command_table.h"
#include "app/menu_table.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "shell/flags.h"
#include "shell/main_view.h"
#include "view/paint_view.h"
#include "content/content_blob.h"
#include "platform/base/heap.h"
#include "tests/content/lesson_blob.h"
#include "tests/app/reader_fixture.h"
#include "tests/support/scroll_thumb.h"
#include "tests/support/pointer_qt.h"

namespace {

// The text the view shows is lesson n's.
bool ShowsLesson(const ReadingView* view, int n) {
  std::uint8_t* expected = LoadContent(n, nullptr);
  const bool same = expected && view->text && std::string_view(reinterpret_cast<char*>(view->text)) ==
                                                  std::string_view(reinterpret_cast<char*>(expected));
  platform::FreeBytes(expected);
  return same;
}

// Where the view is scrolled to, after the view was moved to topLine.
void ScrollTo(ReadingView* view, int topLine) {
  view->topLine = static_cast<std::uint16_t>(topLine);
  PaintView(view, PaintBackground::Clear);
  UpdateScrollBar(Settings.mainWindow);
}

struct NavigationCase {
  const char* name;
  int lesson;
  int key;                        // a key, or 0 for a button or an accelerator
  Qt::KeyboardModifiers modifiers;
  std::uint16_t button;           // a toolbar command when key is 0
  int expected;
};

class Navigation : public ReaderTest, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(Navigation, MovesWithWrapAroundAndStartsAtTheTop) {
  const NavigationCase& c = GetParam();
  WriteNumber("Lesson", static_cast<std::uint32_t>(c.lesson));
  WriteNumber("LastPosition", 7);
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(view()->topLine, 7);
  if (c.key) {
    QTest::keyClick(focus(), static_cast<Qt::Key>(c.key), c.modifiers);
  } else {
    QAction* action = nullptr;
    for (QAction* a : window()->toolbar()->actions()) {
      if (a->toolTip() == (c.button == CmdNextArticle ? "Next Article" : "Previous Article")) action = a;
    }
    ASSERT_NE(action, nullptr);
    QTest::mouseClick(window()->toolbar()->widgetForAction(action), Qt::LeftButton);
  }
  EXPECT_EQ(Settings.currentLesson, c.expected);
  EXPECT_TRUE(ShowsLesson(view(), c.expected));
  EXPECT_EQ(view()->topLine, 0);
  EXPECT_EQ(window()->scrollBar()->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, Navigation,
    ::testing::Values(NavigationCase{"RightOnFive", 5, Qt::Key_Right, Qt::NoModifier, 0, 1},
                      NavigationCase{"LeftOnOne", 1, Qt::Key_Left, Qt::NoModifier, 0, 5},
                      NavigationCase{"CtrlRightIsRight", 2, Qt::Key_Right, Qt::ControlModifier, 0, 3},
                      NavigationCase{"CtrlNOnFive", 5, Qt::Key_N, Qt::ControlModifier, 0, 1},
                      NavigationCase{"NextButtonOnFive", 5, 0, Qt::NoModifier, CmdNextArticle, 1},
                      NavigationCase{"PreviousButtonOnOne", 1, 0, Qt::NoModifier, CmdPreviousArticle, 5}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
  const char* name;
  std::uint32_t flags;
  int key;
  int from;
  // The expected top line from the view's state before the key.
  int (*expected)(const ReadingView& before);
};

class Keys : public ReaderTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, ScrollByTheirRule) {
  const KeyCase& c = GetParam();
  WriteNumber("Flags", c.flags);
  ASSERT_NE(Open(), nullptr);
  ASSERT_GT(view()->maxTopLine, 25);
  ScrollTo(view(), c.from);
  const ReadingView before = *view();
  QTest::keyClick(focus(), static_cast<Qt::Key>(c.key));
  EXPECT_EQ(view()->topLine, c.expected(before));
  EXPECT_EQ(window()->scrollBar()->value(), view()->topLine);
}

constexpr std::uint32_t KeyStepHalf = (DefaultFlags & ~FlagKeyPageStepMask) | (2u << FlagKeyPageStepShift);
constexpr std::uint32_t KeyStepThree = (DefaultFlags & ~FlagKeyPageStepMask) | (3u << FlagKeyPageStepShift);

INSTANTIATE_TEST_SUITE_P(
    Table, Keys,
    ::testing::Values(
        KeyCase{"PageDownStepOne", DefaultFlags, Qt::Key_PageDown, 10,
                [](const ReadingView& v) { return 10 + v.linesPainted - 1; }},
        KeyCase{"PageDownStepTwo", KeyStepHalf, Qt::Key_PageDown, 10,
                [](const ReadingView& v) { return 10 + v.linesPainted / 2; }},
        KeyCase{"PageDownStepThreeIsOne", KeyStepThree, Qt::Key_PageDown, 10,
                [](const ReadingView& v) { return 10 + v.linesPainted - 1; }},
        KeyCase{"PageUpClampsAtTop", DefaultFlags, Qt::Key_PageUp, 3, [](const ReadingView&) { return 0; }},
        KeyCase{"HomeAtTopStays", DefaultFlags, Qt::Key_Home, 0, [](const ReadingView&) { return 0; }},
        KeyCase{"HomeGoesToTop", DefaultFlags, Qt::Key_Home, 25, [](const ReadingView&) { return 0; }},
        KeyCase{"EndGoesToLastPage", DefaultFlags, Qt::Key_End, 0,
                [](const ReadingView& v) { return static_cast<int>(v.maxTopLine); }},
        KeyCase{"DownOneLine", DefaultFlags, Qt::Key_Down, 4, [](const ReadingView&) { return 5; }},
        KeyCase{"UpOneLine", DefaultFlags, Qt::Key_Up, 4, [](const ReadingView&) { return 3; }},
        KeyCase{"UpAtTopStays", DefaultFlags, Qt::Key_Up, 0, [](const ReadingView&) { return 0; }},
        KeyCase{"OtherKeyNothing", DefaultFlags, Qt::Key_Space, 4, [](const ReadingView&) { return 4; }}),
    [](const auto& info) { return std::string(info.param.name); });

// End goes to the last full page from wherever the view is: after a scroll,
// just before that page, on it, and from the page Page Down leaves with the
// lesson's remaining lines at its top (which Page Down itself keeps).
TEST_F(ReaderTest, EndGoesToTheLastFullPageFromAnywhere) {
  ASSERT_NE(Open(), nullptr);
  const int last = view()->maxTopLine;
  ASSERT_GT(last, 25);
  ScrollTo(view(), last - 1);
  const int pastLast = last - 1 + view()->linesPainted - 1;
  QTest::keyClick(focus(), Qt::Key_PageDown);
  ASSERT_GT(pastLast, last);
  ASSERT_LE(pastLast, view()->unitCount);
  EXPECT_EQ(view()->topLine, pastLast);
  for (int from : {1, 18, last - 1, last, pastLast}) {
    SCOPED_TRACE(from);
    ScrollTo(view(), from);
    QTest::keyClick(focus(), Qt::Key_End);
    EXPECT_EQ(view()->topLine, last);
    EXPECT_EQ(window()->scrollBar()->value(), last);
  }
}

// A stored line past the last full page of the lesson as laid out in the
// window opens on that page; a line on or before it opens where it was,
// also when the window had another size while the view was made.
TEST_F(ReaderTest, StoredLinePastTheLastPageOpensOnIt) {
  ASSERT_NE(Open(), nullptr);
  const int last = view()->maxTopLine;
  const int units = view()->unitCount;
  CloseWindow();
  struct Case {
    int stored;
    int expected;
  };
  for (const Case c : {Case{last - 1, last - 1}, Case{last, last}, Case{last + 1, last}, Case{units, last},
                       Case{0xFFFF, last}}) {
    SCOPED_TRACE(c.stored);
    StartRun();
    WriteNumber("LastPosition", static_cast<std::uint32_t>(c.stored));
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(view()->maxTopLine, last);
    EXPECT_EQ(view()->topLine, c.expected);
    EXPECT_EQ(window()->scrollBar()->value(), c.expected);
    CloseWindow();
    EXPECT_EQ(ReadNumber(SettingsKey, "LastPosition", 0), static_cast<std::uint32_t>(c.expected));
  }
}

// A lesson that fits the view: End behaves as Page Down and stays at the top.
TEST_F(ReaderTest, EndWithEverythingShownStaysAtTheTop) {
  const std::vector<std::uint8_t> blob = MakeContentBlob(ShortLesson());
  const platform::ResourceBlock table[] = {{ContentResourceId(1), blob.data(), blob.size()}};
  ScopedHook shortLesson(platform::SetResourceTable, table);
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(view()->text, nullptr);
  ASSERT_EQ(view()->maxTopLine, 0);
  QTest::keyClick(focus(), Qt::Key_End);
  EXPECT_EQ(view()->topLine, 0);
  QTest::keyClick(focus(), Qt::Key_PageDown);
  EXPECT_EQ(view()->topLine, 0);
  CloseWindow();
}

// A turn of the wheel over target: an angle, or pixels alone (angle 0).
void TurnWheel(QWidget* target, int angle, int pixels = 0) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(0, pixels), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
}

// The desktop's lines for a notch, for a scope.
class WheelLinesSetting {
 public:
  explicit WheelLinesSetting(int lines) : before_(QApplication::wheelScrollLines()) {
    QApplication::setWheelScrollLines(lines);
  }
  ~WheelLinesSetting() { QApplication::setWheelScrollLines(before_); }

 private:
  int before_;
};

struct WheelCase {
  const char* name;
  int linesPerNotch;
  std::vector<int> angles;  // one turn after the other
  int expected;             // from top line 20
};

void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }

class Wheel : public ReaderTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(Wheel, MovesTheDesktopsLinesANotchAndKeepsThePartsOfANotch) {
  const WheelCase& c = GetParam();
  const WheelLinesSetting lines(c.linesPerNotch);
  ASSERT_NE(Open(), nullptr);
  // Over the text and over the scroll bar alike.
  for (QWidget* target : {surface(), static_cast<QWidget*>(window()->scrollBar())}) {
    SCOPED_TRACE(target->metaObject()->className());
    Settings.wheelRest = {};
    ScrollTo(view(), 20);
    for (int angle : c.angles) TurnWheel(target, angle);
    EXPECT_EQ(view()->topLine, c.expected);
    EXPECT_EQ(window()->scrollBar()->value(), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Wheel,
    ::testing::Values(WheelCase{"TowardUser", 3, {-120}, 23}, WheelCase{"AwayFromUser", 3, {120}, 17},
                      WheelCase{"FiveLinesANotch", 5, {-120}, 25}, WheelCase{"OneLineANotch", 1, {-120, -120}, 22},
                      WheelCase{"HalfNotchIsALineAndAHalf", 3, {-60}, 21},
                      WheelCase{"TwoHalfNotchesAreANotch", 3, {-60, -60}, 23},
                      WheelCase{"EighthsOfANotchAddUp", 1, {-15, -15, -15, -15, -15, -15, -15, -15}, 21},
                      WheelCase{"TwoAndAHalfNotches", 3, {-300}, 27},
                      WheelCase{"ATurnBackDropsTheRest", 1, {-100, 100, 20}, 19}),
    [](const auto& info) { return std::string(info.param.name); });

// A touchpad that tells only pixels: a swipe of the view's height moves about
// the lines a page shows, and small swipes add up to as much as one long one.
TEST_F(ReaderTest, PixelsAloneScrollByTheLineHeight) {
  ASSERT_NE(Open(), nullptr);
  const int page = view()->unitCount - view()->maxTopLine;
  const int height = view()->height;
  ScrollTo(view(), 20);
  TurnWheel(surface(), 0, -height);
  const int long_swipe = view()->topLine - 20;
  EXPECT_GE(long_swipe, page - 1);
  EXPECT_LE(long_swipe, page + 2);
  ScrollTo(view(), 20);
  Settings.wheelRest = {};
  TurnWheel(surface(), 0, -3);
  EXPECT_EQ(view()->topLine, 20) << "three pixels are less than a line";
  for (int moved = 3; moved < height; moved += 3) TurnWheel(surface(), 0, -std::min(3, height - moved));
  EXPECT_EQ(view()->topLine - 20, long_swipe);
  TurnWheel(surface(), 0, height);
  EXPECT_EQ(view()->topLine, 20);
}

enum class Where { UpperHalf, LowerHalf, LeftHalf, RightHalf, GutterAbove, BelowView };

struct ClickCase {
  const char* name;
  std::uint32_t flags;
  Where where;
  int direction;  // -1 a page back, +1 a page forward, 0 nothing
};

class Clicks : public ReaderTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Clicks, PageByTheHalfClicked) {
  const ClickCase& c = GetParam();
  WriteNumber("Flags", c.flags);
  ASSERT_NE(Open(), nullptr);
  ScrollTo(view(), 20);
  const ReadingView& v = *view();
  const int g = Settings.surroundingGutter;
  const int cx = v.x + v.width / 2 + 1, cy = v.y + v.height / 2 + 1;
  QPoint point;
  switch (c.where) {
    case Where::UpperHalf: point = {cx, v.y + 2}; break;
    case Where::LowerHalf: point = {cx, v.y + v.height - 2}; break;
    case Where::LeftHalf: point = {v.x + 2, cy}; break;
    case Where::RightHalf: point = {v.x + v.width - 2, cy}; break;
    case Where::GutterAbove: point = {v.x + 2, v.y - g / 2}; break;
    case Where::BelowView: point = {cx, v.y + v.height + 1}; break;
  }
  BringPointer(surface(), point);  // the pointer comes to the page, then clicks
  ScrollTo(view(), 20);
  const int step = view()->linesPainted - 1;
  QTest::mouseClick(surface(), Qt::LeftButton, Qt::NoModifier, point);
  EXPECT_EQ(view()->topLine, 20 + c.direction * step);
}

// A drag over the page turns no page; the page turns at the release of a
// click, so that the press alone cannot tell a drag.
TEST_F(ReaderTest, ADragTurnsNoPage) {
  ASSERT_NE(Open(), nullptr);
  const QPoint lower(view()->x + view()->width / 2, view()->y + view()->height - 20);
  const QPoint dragged = lower - QPoint(0, QApplication::startDragDistance() + 1);
  BringPointer(surface(), lower);
  ScrollTo(view(), 20);
  const int step = view()->linesPainted - 1;
  QTest::mousePress(surface(), Qt::LeftButton, Qt::NoModifier, lower);
  QTest::mouseMove(surface(), dragged);
  QTest::mouseRelease(surface(), Qt::LeftButton, Qt::NoModifier, dragged);
  EXPECT_EQ(view()->topLine, 20);
  QTest::mousePress(surface(), Qt::LeftButton, Qt::NoModifier, lower);
  EXPECT_EQ(view()->topLine, 20);
  QTest::mouseRelease(surface(), Qt::LeftButton, Qt::NoModifier, lower);
  EXPECT_EQ(view()->topLine, 20 + step);
}

constexpr std::uint32_t HorizontalAxis = DefaultFlags & ~FlagClickAxisVertical;
constexpr std::uint32_t NoClickPaging = DefaultFlags & ~FlagClickToPage;

INSTANTIATE_TEST_SUITE_P(
    Table, Clicks,
    ::testing::Values(ClickCase{"UpperHalfBack", DefaultFlags, Where::UpperHalf, -1},
                      ClickCase{"LowerHalfForward", DefaultFlags, Where::LowerHalf, +1},
                      ClickCase{"GutterAboveBack", DefaultFlags, Where::GutterAbove, -1},
                      ClickCase{"BelowViewNothing", DefaultFlags, Where::BelowView, 0},
                      ClickCase{"LeftHalfBack", HorizontalAxis, Where::LeftHalf, -1},
                      ClickCase{"RightHalfForward", HorizontalAxis, Where::RightHalf, +1},
                      ClickCase{"GutterAboveLeftBack", HorizontalAxis, Where::GutterAbove, -1},
                      ClickCase{"BelowViewNothingAcross", HorizontalAxis, Where::BelowView, 0},
                      ClickCase{"PagingOff", NoClickPaging, Where::LowerHalf, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScrollBarCase {
  const char* name;
  QAbstractSlider::SliderAction action;
  int thumb;  // for a thumb move
  int (*expected)(const ReadingView& before);
};

class ScrollBarRequests : public ReaderTest, public ::testing::WithParamInterface<ScrollBarCase> {};

TEST_P(ScrollBarRequests, ScrollAndTheBarFollows) {
  const ScrollBarCase& c = GetParam();
  ASSERT_NE(Open(), nullptr);
  ScrollTo(view(), 10);
  const ReadingView before = *view();
  QScrollBar* bar = window()->scrollBar();
  ASSERT_EQ(bar->maximum(), view()->maxTopLine);
  if (c.action == QAbstractSlider::SliderMove) {
    bar->setSliderPosition(c.thumb);  // a drag of the thumb reports each position
  } else {
    bar->triggerAction(c.action);
  }
  EXPECT_EQ(view()->topLine, c.expected(before));
  EXPECT_EQ(bar->value(), view()->topLine);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScrollBarRequests,
    ::testing::Values(
        ScrollBarCase{"LineDown", QAbstractSlider::SliderSingleStepAdd, 0, [](const ReadingView&) { return 11; }},
        ScrollBarCase{"LineUp", QAbstractSlider::SliderSingleStepSub, 0, [](const ReadingView&) { return 9; }},
        ScrollBarCase{"PageDown", QAbstractSlider::SliderPageStepAdd, 0,
                      [](const ReadingView& v) { return 10 + v.linesPainted - 1; }},
        ScrollBarCase{"PageUpClamps", QAbstractSlider::SliderPageStepSub, 0, [](const ReadingView&) { return 0; }},
        ScrollBarCase{"Top", QAbstractSlider::SliderToMinimum, 0, [](const ReadingView&) { return 0; }},
        ScrollBarCase{"BottomIsOneLine", QAbstractSlider::SliderToMaximum, 0, [](const ReadingView&) { return 11; }},
        ScrollBarCase{"ThumbTrack", QAbstractSlider::SliderMove, 25, [](const ReadingView&) { return 25; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The thumb shows how much of the lesson is in view: the page's share of
// the bar, longer in a taller window; the range stays 0 .. maxTopLine.
TEST_F(ReaderTest, TheThumbShowsThePartOfTheLessonInView) {
  int shorter = 0;
  for (int height : {330, 700}) {
    SCOPED_TRACE(height);
    StartRun();
    ASSERT_NE(Open(QSize(420, height)), nullptr);
    QScrollBar* bar = window()->scrollBar();
    const int page = view()->unitCount - view()->maxTopLine;
    ASSERT_GT(view()->maxTopLine, page);
    EXPECT_EQ(bar->maximum(), view()->maxTopLine);
    ScrollTo(view(), 10);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_NEAR(ThumbLength(*bar), ThumbLengthFor(*bar, view()->maxTopLine, page), 2);
    EXPECT_GT(ThumbLength(*bar), shorter);
    shorter = ThumbLength(*bar);
    CloseWindow();
  }
}

TEST_F(ReaderTest, EnterWithoutPatternDoesNothing) {
  ASSERT_NE(Open(), nullptr);
  ScrollTo(view(), 3);
  std::vector<std::uint16_t> dispatched;
  {
    ScopedHook observer(SetCommandObserver, [&](std::uint16_t command) { dispatched.push_back(command); });
    QTest::keyClick(focus(), Qt::Key_Return);
  }
  EXPECT_TRUE(dispatched.empty());
  EXPECT_EQ(view()->topLine, 3);
  EXPECT_EQ(Settings.currentLesson, 1);
}

TEST_F(ReaderTest, AcceleratorsRestWhileAModalDialogIsInFront) {
  ASSERT_NE(Open(), nullptr);
  QDialog dialog(window());
  dialog.setModal(true);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::keyClick(&dialog, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Settings.currentLesson, 1);
  dialog.close();
  window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
  QTest::keyClick(focus(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Settings.currentLesson, 2);
}

TEST_F(ReaderTest, ReverseTwiceRestoresMarkAndFlag) {
  ASSERT_NE(Open(), nullptr);
  QAction* reverse = window()->menuAction(CmdReverse);
  ASSERT_NE(reverse, nullptr);
  ASSERT_FALSE(reverse->isChecked());
  const QImage plain = window()->surface()->BackingImage().copy();
  reverse->trigger();
  EXPECT_TRUE(reverse->isChecked());
  EXPECT_TRUE(Settings.flags & FlagReverse);
  EXPECT_NE(window()->surface()->BackingImage(), plain);  // painted again, turned around
  reverse->trigger();
  EXPECT_FALSE(reverse->isChecked());
  EXPECT_FALSE(Settings.flags & FlagReverse);
}

struct MenuKeysCase {
  const char* name;
  std::vector<Qt::Key> inMenu;  // pressed in the open menu after Alt+F
};

void PrintTo(const MenuKeysCase& c, std::ostream* os) { *os << c.name; }

class LeavingTheMenu : public ReaderTest, public ::testing::WithParamInterface<MenuKeysCase> {};

// Once the menu is closed with Esc, the keyboard is the reading view's again.
TEST_P(LeavingTheMenu, GivesThePageKeysBackToTheView) {
  ASSERT_NE(Open(), nullptr);
  for (int round = 0; round < 2; ++round) {  // and the menu opens again the same way
    QTest::keyClick(focus(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    for (Qt::Key key : GetParam().inMenu) QTest::keyClick(QApplication::activePopupWidget(), key);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    const int before = view()->topLine;
    // A window system gives the activation back to the window when its menu
    // closes; the offscreen one leaves it with the menu.
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QCoreApplication::processEvents();  // as between two key presses
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_GT(view()->topLine, before);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LeavingTheMenu,
                         ::testing::Values(MenuKeysCase{"Escape", {Qt::Key_Escape}},
                                           MenuKeysCase{"OverToTheNextMenuThenEscape", {Qt::Key_Right, Qt::Key_Escape}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReaderTest, StoredReverseIsCheckedAtStart) {
  WriteNumber("Flags", DefaultFlags | FlagReverse);
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(window()->menuAction(CmdReverse)->isChecked());
}

// The main view shows what the settings say from the start, and follows
// the Reverse command.
TEST_F(ReaderTest, MainViewTakesReverseFromTheSettings) {
  WriteNumber("Flags", DefaultFlags | FlagReverse);
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(Settings.mainView, nullptr);
  EXPECT_TRUE(Settings.mainView->reverse);
  window()->menuAction(CmdReverse)->trigger();
  EXPECT_FALSE(Settings.mainView->reverse);
  window()->menuAction(CmdReverse)->trigger();
  EXPECT_TRUE(Settings.mainView->reverse);
}

// A stored lesson beyond the book (damage, a hand edit) opens lesson 1 from
// its top, with no message, and the exit stores lesson 1.
TEST_F(ReaderTest, LessonOutsideTheBookOpensLessonOneAndIsStoredMended) {
  for (std::uint32_t stored : {6u, 7u, 0xFFFFu}) {
    SCOPED_TRACE(stored);
    StartRun();
    WriteNumber("Lesson", stored);
    WriteNumber("LastPosition", 12);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Settings.currentLesson, 1);
    EXPECT_TRUE(ShowsLesson(view(), 1));
    EXPECT_EQ(view()->topLine, 0);
    CloseWindow();
    EXPECT_EQ(ReadNumber(SettingsKey, "Lesson", 0), 1);
  }
}

// Each item of each drop-down of the window with its entry of the menu
// table, in the table's order; separators left out.
void ForEachMenuItem(const QMainWindow* window, const std::function<void(QAction*, const MenuItem&)>& visit) {
  const QList<QAction*> dropDowns = window->menuBar()->actions();
  ASSERT_EQ(dropDowns.size(), static_cast<qsizetype>(MainMenu().size()));
  for (std::size_t m = 0; m < MainMenu().size(); ++m) {
    const QList<QAction*> actions = dropDowns[static_cast<qsizetype>(m)]->menu()->actions();
    const auto& items = MainMenu()[m].items;
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].label) visit(actions[static_cast<qsizetype>(i)], items[i]);
    }
  }
}

// The commands whose work exists: each menu item and toolbar button of one
// of them is enabled (every command has its work).
const std::set<std::uint16_t> LiveCommands = {
    CmdNextArticle, CmdPreviousArticle, CmdReverse, CmdCheckForUpdates, CmdAbout, CmdExit,   CmdFont,
    CmdChooseArticle, CmdBookmark,      CmdSearch,  CmdSearchAgain,     CmdCopy,  CmdAppend, CmdPrint,
    CmdZoomIn,        CmdZoomOut,       CmdActualSize, CmdComfortableWidth, CmdFullScreen,
    CmdPageDay,       CmdPageSepia,     CmdPageNight,  CmdPageDesktop};

TEST_F(ReaderTest, OnlyTheLiveCommandsAreEnabled) {
  ASSERT_NE(Open(), nullptr);
  ForEachMenuItem(window(), [](QAction* action, const MenuItem& item) {
    EXPECT_EQ(action->isEnabled(), LiveCommands.contains(item.command)) << item.command;
  });
  // The shortcut text is shown after a tab, right-aligned by the menu.
  EXPECT_EQ(window()->menuAction(CmdExit)->text(), "E&xit\tCtrl+Q");
  EXPECT_EQ(window()->menuAction(CmdSearch)->text(), "&Search\tAlt+F3");
  EXPECT_TRUE(window()->menuAction(CmdExit)->shortcut().isEmpty());  // bound once, as an accelerator

  const QList<QAction*> buttons = window()->toolbar()->actions();
  const char* tips[] = {"Previous Article", "Choose Article", "Next Article", "Font", "Search", "Search Again"};
  const std::uint16_t commands[] = {CmdPreviousArticle, CmdChooseArticle, CmdNextArticle, CmdFont, CmdSearch,
                                    CmdSearchAgain};
  ASSERT_EQ(buttons.size(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(buttons[i]->toolTip(), tips[i]);
    EXPECT_EQ(buttons[i]->isEnabled(), LiveCommands.contains(commands[i])) << tips[i];
    EXPECT_EQ(buttons[i]->icon().pixmap(16, 16).size(), QSize(16, 16));
  }
}

// A shortcut is spelled once, in its command's row: the key a menu item
// shows after its label, pressed in the window, sends a command that does
// the item's work (Ctrl+Q sends a number of its own that ends the program
// like Exit).
TEST_F(ReaderTest, EachShortcutTheMenuShowsDoesTheItemsWork) {
  ASSERT_NE(Open(), nullptr);
  // The rows again with work that does nothing, so that no dialog opens and nothing ends.
  std::vector<Command> inert(MainCommands().begin(), MainCommands().end());
  for (Command& row : inert) row.handler = [](platform::WindowHandle) {};
  ScopedHook<std::span<const Command>> table(SetCommandTable, inert);
  std::vector<std::uint16_t> sent;
  ScopedHook observer(SetCommandObserver, [&](std::uint16_t command) { sent.push_back(command); });
  const auto workOf = [](std::uint16_t command) {
    const auto rows = MainCommands();
    const auto row = std::ranges::find(rows, command, &Command::id);
    return row == rows.end() ? nullptr : row->handler;
  };

  int shown = 0;
  ForEachMenuItem(window(), [&](QAction* action, const MenuItem& item) {
    const QString text = action->text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0) return;
    ++shown;
    SCOPED_TRACE(text.toStdString());
    const QKeySequence keys = QKeySequence::fromString(text.mid(tab + 1), QKeySequence::PortableText);
    ASSERT_EQ(keys.count(), 1);
    ASSERT_NE(keys[0].key(), Qt::Key_unknown);
    sent.clear();
    QTest::keyClick(focus(), keys[0].key(), keys[0].keyboardModifiers());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(workOf(sent[0]), workOf(item.command));
  });
  EXPECT_GT(shown, 0);
}

struct EndCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
};

class EndsTheRun : public ReaderTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndsTheRun, ClosesAndShutsDown) {
  ASSERT_NE(Open(), nullptr);
  QPointer<MainWindowQt> open = window();
  if (GetParam().key) {
    QTest::keyClick(focus(), static_cast<Qt::Key>(GetParam().key), GetParam().modifiers);
  } else {
    window()->menuAction(CmdExit)->trigger();
  }
  EXPECT_TRUE(ShutdownHasRun());
  EXPECT_EQ(Settings.mainView, nullptr);
  EXPECT_EQ(ReadNumber(SettingsKey, "showCmd", 0), platform::SW_SHOWNORMAL);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(open.isNull());
}

INSTANTIATE_TEST_SUITE_P(Table, EndsTheRun,
                         ::testing::Values(EndCase{"Exit", 0, Qt::NoModifier},
                                           EndCase{"CtrlQ", Qt::Key_Q, Qt::ControlModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// F11, the menu item and Esc, as a user moves in and out of full screen.
struct FullScreenStep {
  const char* what;
  Qt::Key key;  // Qt::Key_unknown: the View menu's item
  bool fullScreen;
};

}  // namespace

TEST_F(ReaderTest, FullScreenFollowsF11TheMenuAndEscWithItsCheckMarkAndBars) {
  ASSERT_NE(Open(), nullptr);
  QAction* item = window()->menuAction(CmdFullScreen);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isCheckable());
  const FullScreenStep steps[] = {
      {"Esc in a window changes nothing", Qt::Key_Escape, false},
      {"F11 enters", Qt::Key_F11, true},
      {"Esc leaves", Qt::Key_Escape, false},
      {"the menu item enters", Qt::Key_unknown, true},
      {"F11 leaves", Qt::Key_F11, false},
      {"the menu item enters again", Qt::Key_unknown, true},
      {"the menu item leaves", Qt::Key_unknown, false},
  };
  for (const FullScreenStep& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.key == Qt::Key_unknown) {
      item->trigger();
    } else {
      QTest::keyClick(focus(), step.key);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(window()->isFullScreen(), step.fullScreen);
    EXPECT_EQ(item->isChecked(), step.fullScreen);
    EXPECT_EQ(window()->menuBar()->isVisible(), !step.fullScreen);
    EXPECT_EQ(window()->toolbar()->isVisible(), !step.fullScreen);
    // Without the toolbar the page starts at the top of the client area.
    EXPECT_EQ(Settings.toolbar != nullptr, !step.fullScreen);
  }
}

// In full screen the bars come back as the pointer's move reaches the top
// edge, stay while it is over them and hide as it moves down the page, each
// as the move arrives.
TEST_F(ReaderTest, FullScreenBarsFollowThePointersMoves) {
  ASSERT_NE(Open(), nullptr);
  QTest::keyClick(focus(), Qt::Key_F11);
  QCoreApplication::processEvents();
  ASSERT_TRUE(window()->isFullScreen());
  struct Move {
    const char* what;
    int y;
    bool shown;
  };
  const Move moves[] = {
      {"down the page", 200, false}, {"the top edge", 0, true},          {"over the menu bar", 5, true},
      {"down the page again", 300, false}, {"near the top, not at it", 3, false}, {"the top edge again", 0, true},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.what);
    QTest::mouseMove(window()->windowHandle(), QPoint(window()->width() / 2, move.y));
    EXPECT_EQ(window()->menuBar()->isVisible(), move.shown);
    EXPECT_EQ(window()->toolbar()->isVisible(), move.shown);
  }
  QTest::keyClick(focus(), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_TRUE(window()->menuBar()->isVisible());
}

// Leaving while in full screen stores the window as it was before it.
TEST_F(ReaderTest, LeavingInFullScreenStoresTheNormalPlacement) {
  ASSERT_NE(Open(), nullptr);
  CloseWindow();
  const char* const keys[] = {"Top", "Left", "Width", "Height", "showCmd"};
  std::vector<int> normal;
  for (const char* key : keys) normal.push_back(ReadNumber(SettingsKey, key, -1));
  StartRun();
  ASSERT_NE(Open(QSize()), nullptr);
  QTest::keyClick(focus(), Qt::Key_F11);
  QCoreApplication::processEvents();
  ASSERT_TRUE(window()->isFullScreen());
  CloseWindow();
  for (std::size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(ReadNumber(SettingsKey, keys[i], -1), normal[i]) << keys[i];
}
