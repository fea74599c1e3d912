// What a run leaves for the next: the lesson, the top line and the window's
// placement, maximised or not.
#include "shell/navigation.h"
#include "tests/app/reader_fixture.h"

namespace {

struct PlacementCase {
  const char* name;
  bool maximised;
};

class Persistence : public ReaderTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Persistence, NextStartShowsWhatWasLeft) {
  ASSERT_NE(Open(), nullptr);
  window()->setGeometry(60, 70, 520, 380);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window()->geometry() == QRect(60, 70, 520, 380); }));
  QTest::keyClick(focus(), Qt::Key_Right);
  QTest::keyClick(focus(), Qt::Key_PageDown);
  QTest::keyClick(focus(), Qt::Key_Down);
  const int topLine = view()->topLine;
  ASSERT_GT(topLine, 1);
  const QRect normal = window()->frameGeometry();
  const QRect normalInside = window()->geometry();
  if (GetParam().maximised) {
    window()->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window()->isMaximized() && window()->frameGeometry() != normal; }));
  }
  CloseWindow();

  EXPECT_EQ(ReadNumber(SettingsKey, "Lesson", 0), 2);
  EXPECT_EQ(ReadNumber(SettingsKey, "LastPosition", 0), topLine);
  EXPECT_EQ(ReadNumber(SettingsKey, "showCmd", 0), GetParam().maximised ? 3 : 1);
  EXPECT_EQ(ReadNumber(SettingsKey, "Left", 0), normal.x());  // maximised: its corner, frame, normal corner
  EXPECT_EQ(ReadNumber(SettingsKey, "Top", 0), normal.y());
  EXPECT_EQ(ReadNumber(SettingsKey, "Width", 0), normal.width());
  EXPECT_EQ(ReadNumber(SettingsKey, "Height", 0), normal.height());

  StartRun();
  ASSERT_NE(Open(QSize()), nullptr);
  EXPECT_EQ(Settings.currentLesson, 2);
  EXPECT_EQ(view()->topLine, topLine);
  EXPECT_EQ(window()->isMaximized(), GetParam().maximised);
  if (GetParam().maximised) {
    EXPECT_EQ(window()->normalGeometry(), normalInside);  // where it goes back to
  } else {
    EXPECT_TRUE(QTest::qWaitFor([&] { return window()->frameGeometry() == normal; }));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Persistence,
                         ::testing::Values(PlacementCase{"Normal", false}, PlacementCase{"Maximised", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReaderTest, NoStoredSizeKeepsTheDefaultPlace) {
  ASSERT_NE(Open(QSize()), nullptr);
  EXPECT_EQ(window()->size(), QSize(640, 480));
  EXPECT_FALSE(window()->isMaximized());
}

TEST_F(ReaderTest, PlacementOnARemovedScreenComesBack) {
  WriteNumber("Left", 5000);
  WriteNumber("Top", 4000);
  WriteNumber("Width", 400);
  WriteNumber("Height", 300);
  ASSERT_NE(Open(QSize()), nullptr);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.intersects(window()->frameGeometry()));
  EXPECT_EQ(window()->frameGeometry().size(), QSize(400, 300));
}

}  // namespace
