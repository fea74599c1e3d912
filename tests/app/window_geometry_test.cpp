// The main window's frame: the scroll bar from Flags, the view's rectangle
// inside the gutter below the toolbar, and where a stored placement lands.
#include <QScrollBar>
#include <QToolBar>
#include <vector>

#include "shell/flags.h"
#include "shell/main_view.h"
#include "shell/navigation.h"
#include "shell/view_input.h"
#include "shell/window_placement.h"
#include "tests/app/reader_fixture.h"

namespace {

struct ScrollBarSideCase {
  const char* name;
  std::uint32_t flags;
  int side;  // -1 left of the view, +1 right, 0 none
};

class ScrollBarSide : public ReaderTest, public ::testing::WithParamInterface<ScrollBarSideCase> {};

TEST_P(ScrollBarSide, FollowsFlags) {
  WriteNumber("Flags", GetParam().flags);
  ASSERT_NE(Open(), nullptr);
  QScrollBar* bar = window()->scrollBar();
  if (GetParam().side == 0) {
    EXPECT_EQ(bar, nullptr);
    return;
  }
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->x() < surface()->x(), GetParam().side < 0);
  EXPECT_EQ(bar->maximum(), view()->maxTopLine);
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollBarSide,
                         ::testing::Values(ScrollBarSideCase{"Default", DefaultFlags, +1},
                                           ScrollBarSideCase{"Left", 0x80, -1},
                                           ScrollBarSideCase{"LeftWithRightBit", 0xC0, -1},
                                           ScrollBarSideCase{"None", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReaderTest, WithoutScrollBarPagingStillWorks) {
  WriteNumber("Flags", 0);
  ASSERT_NE(Open(), nullptr);
  QTest::keyClick(focus(), Qt::Key_PageDown);
  EXPECT_GT(view()->topLine, 0);
}

TEST(MainViewRect, GutterAndToolbar) {
  struct Case {
    platform::Rect client;
    int toolbar, gutter;
    platform::Rect expected;
  } cases[] = {
      {{0, 0, 600, 400}, 0, 10, {10, 10, 580, 380}},      // 570 wide at x = 10
      {{0, 0, 600, 400}, 27, 10, {10, 36, 580, 380}},     // starts toolbar - 1 lower
      {{0, 0, 20, 400}, 27, 10, {0, 36, 20, 380}},        // not wider than 2g: no side gutter
      {{0, 0, 600, 46}, 27, 10, {10, 26, 580, 46}},       // not taller than 2g below the toolbar
  };
  for (const Case& c : cases) EXPECT_EQ(MainViewRect(c.client, c.toolbar, c.gutter), c.expected);
}

// The example of a 600-wide client area: created 570 wide at x = 10, the
// first resize makes it 580 (the resize takes 2g, the creation 3g).
TEST_F(ReaderTest, GutterGeometryOfTheRealWindow) {
  WriteNumber("Flags", 0);  // no scroll bar: the client area is the window's width
  ASSERT_NE(Open(), nullptr);
  window()->resize(600, 400);
  ASSERT_TRUE(QTest::qWaitFor([&] { return surface()->width() == 600; }));
  const int toolbar = window()->toolbar()->height();
  EXPECT_EQ(view()->x, 10);
  EXPECT_EQ(view()->y, toolbar - 1 + 10);
  EXPECT_EQ(view()->width, 580);
  EXPECT_EQ(view()->height, surface()->height() - 20 - toolbar);
  EXPECT_EQ(Settings.mainWindowExtent.width, window()->frameGeometry().width() - 30);
  EXPECT_EQ(Settings.mainWindowExtent.height, window()->frameGeometry().height() - 30);
  EXPECT_EQ(window()->toolbar()->width(), 600);
}

// A window manager tells the frame after the window shows, without a new
// client size: the window's move records the extent again, so the chooser
// opened next is placed from the frame as it is.
TEST_F(ReaderTest, TheExtentFollowsTheFrameWithoutAResize) {
  ASSERT_NE(Open(), nullptr);
  Settings.mainWindowExtent = {1, 1};  // as recorded before the frame was known
  const QPoint to = window()->pos() + QPoint(7, 5);
  window()->move(to);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window()->pos() == to; }));
  EXPECT_EQ(Settings.mainWindowExtent.width, window()->frameGeometry().width() - 30);
  EXPECT_EQ(Settings.mainWindowExtent.height, window()->frameGeometry().height() - 30);
}

// A size message for the size the view has keeps its layout (the page
// painted on it stays known); another size lays the lesson out again.
TEST_F(ReaderTest, SameSizeKeepsTheLayout) {
  ASSERT_NE(Open(), nullptr);
  RedrawMain(window());
  ASSERT_NE(view()->painted.mark, 0u);
  const int width = surface()->width(), height = surface()->height();
  const std::int32_t viewWidth = view()->width, viewHeight = view()->height;
  ResizeMainView(window(), width, height);
  EXPECT_EQ(view()->width, viewWidth);
  EXPECT_EQ(view()->height, viewHeight);
  EXPECT_NE(view()->painted.mark, 0u);
  ResizeMainView(window(), width - 40, height);
  EXPECT_EQ(view()->width, viewWidth - 40);
  EXPECT_EQ(view()->painted.mark, 0u);
}

TEST_F(ReaderTest, ViewIsCreatedThreeGuttersNarrower) {
  WriteNumber("Flags", 0);
  InstallQtWindows();
  LoadSettings();
  SetCurrentLesson(0);
  auto* window = new MainWindowQt();  // created, not yet shown or resized
  EXPECT_EQ(view()->x, 10);
  EXPECT_EQ(view()->width, window->surface()->Client()->width() - 30);
  window->close();
  delete window;
}

TEST(HitTestView, GutterOnEverySideButTheBottom) {
  ResetSettingsRecord();
  Settings.surroundingGutter = 10;
  ReadingView view{};
  view.x = 50;
  view.y = 40;
  view.width = 200;
  view.height = 100;
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {
      {40, 90, true},  {39, 90, false},   // left edge of the gutter
      {260, 90, true}, {261, 90, false},  // right
      {100, 30, true}, {100, 29, false},  // top
      {100, 140, true}, {100, 141, false},  // the bottom edge, no gutter
  };
  for (const Case& c : cases) EXPECT_EQ(HitTestView(&view, c.x, c.y), c.inside) << c.x << "," << c.y;
}

// Damaged stored extents: the window is still one a person can use, and what
// the window can show is taken as stored.
TEST(UsableWindowRect, ExtentsWithinWhatTheScreensShow) {
  const platform::ScreenInfo screens[] = {
      {{0, 0, 1280, 1024}, {0, 30, 1280, 1024}, true},
      {{1280, 0, 3200, 1200}, {1280, 0, 3200, 1200}, false},
  };
  struct Case {
    const char* name;
    int left, top, width, height;
    platform::Rect expected;
  } cases[] = {
      {"as stored", 100, 60, 600, 420, {100, 60, 700, 480}},
      {"collapsed height", 100, 60, 600, 3, {100, 60, 700, 60 + MinWindowHeight}},
      {"negative height", 100, 60, 600, -420, {100, 60, 700, 60 + MinWindowHeight}},
      {"no width", 100, 60, 0, 420, {100, 60, 100 + MinWindowWidth, 480}},
      {"wider than any screen", 0, 0, 100000, 420, {0, 0, 1920, 420}},
      {"taller than any screen", 0, 0, 600, 5000, {0, 0, 600, 1200}},
      {"corner beyond any coordinate", 2147483000, -2147483000, 600, 420, {32767, -32767, 33367, -32347}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UsableWindowRect(c.left, c.top, c.width, c.height, screens), c.expected) << c.name;
  }
  EXPECT_EQ(UsableWindowRect(0, 0, 100000, 3, {}), (platform::Rect{0, 0, 32767, MinWindowHeight}));
}

TEST_F(ReaderTest, DamagedStoredHeightStillGivesAReadableWindow) {
  WriteNumber("Left", 20);
  WriteNumber("Top", 20);
  WriteNumber("Width", 500);
  WriteNumber("Height", 2);
  ASSERT_NE(Open(QSize()), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window()->frameGeometry().height() == MinWindowHeight; }));
  EXPECT_GT(view()->linesPainted, 0);
  CloseWindow();
  EXPECT_EQ(ReadNumber(SettingsKey, "Height", 0), MinWindowHeight);  // the window's own height from now on
}

TEST(FitOntoScreens, MovesOnlyWhatNoScreenShows) {
  const platform::ScreenInfo screens[] = {
      {{0, 0, 1280, 1024}, {0, 30, 1280, 1024}, true},
      {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1024}, false},
  };
  struct Case {
    const char* name;
    platform::Rect stored, expected;
  } cases[] = {
      {"on the primary", {100, 100, 700, 500}, {100, 100, 700, 500}},
      {"on the second", {1500, 100, 2100, 500}, {1500, 100, 2100, 500}},
      {"partly off", {-300, -20, 300, 400}, {-300, -20, 300, 400}},
      {"screen removed", {3000, 100, 3600, 500}, {340, 327, 940, 727}},
      {"far above", {100, -5000, 700, -4600}, {340, 327, 940, 727}},
      {"larger than the work area", {5000, 0, 7000, 2000}, {0, 30, 1280, 1024}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitOntoScreens(c.stored, screens), c.expected) << c.name;
}

}  // namespace

// Nothing stored: three quarters of the primary screen's work area, centred
// in it, wherever the primary screen stands among the others.
TEST(DefaultWindowRect, ThreeQuartersOfThePrimaryWorkAreaCentred) {
  struct Case {
    const char* name;
    std::vector<platform::ScreenInfo> screens;
    platform::Rect expected;
  } cases[] = {
      {"one screen, no panel", {{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}}, {160, 128, 1120, 896}},
      {"panel at the top", {{{0, 0, 1280, 1024}, {0, 32, 1280, 1024}, true}}, {160, 156, 1120, 900}},
      {"primary second",
       {{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, false}, {{1280, 0, 3200, 1080}, {1280, 0, 3200, 1040}, true}},
       {1520, 130, 2960, 910}},
      {"none marked primary", {{{-800, 0, 0, 600}, {-800, 0, 0, 600}, false}}, {-700, 75, -100, 525}},
      {"smaller than the smallest window", {{{0, 0, 200, 100}, {0, 0, 200, 100}, true}}, {0, -25, 200, 125}},
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultWindowRect(c.screens), c.expected) << c.name;
  EXPECT_EQ(DefaultWindowRect({}), std::nullopt);
}
