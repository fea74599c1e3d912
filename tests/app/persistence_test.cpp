// What a run leaves for the next: the lesson, the top line and the window's
// placement, maximised or not; and what an exit save that cannot be written
// tells.
#include <QDir>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/store/user_store.h"
#include "shell/navigation.h"
#include "tests/app/reader_fixture.h"
#include "tests/app/reader_process.h"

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

TEST_F(ReaderTest, NoStoredSizeOpensAtThreeQuartersOfTheScreenCentred) {
  ASSERT_NE(Open(QSize()), nullptr);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize size(area.width() * 3 / 4, area.height() * 3 / 4);
  const QRect expected(area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2),
                       size);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window()->frameGeometry() == expected; }));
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

std::string StoreFileText() {
  std::ifstream in(platform::UserStorePath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct FailedExitCase {
  const char* name;
  int answer;  // to the message box
  bool saved;
};

class FailedExitSave : public ReaderTest, public ::testing::WithParamInterface<FailedExitCase> {};

// Closing the window while the disk is full: a box with the reason over the
// window, which is still up; Retry (once there is room) saves the run,
// Cancel leaves the old file as it was.
TEST_P(FailedExitSave, AsksOverTheWindowAndRetriesOrLeaves) {
  ASSERT_NE(Open(), nullptr);
  QTest::keyClick(focus(), Qt::Key_Right);
  const std::string before = StoreFileText();
  int failures = 1;
  ScopedHook<platform::StoreWriteFaultHook> fullDisk(platform::SetStoreWriteFaultHook,
                                                     [&] { return failures-- > 0 ? ENOSPC : 0; });
  const QWidget* shown = window();
  bool windowUp = false;
  MessageRecorder boxes;
  boxes.answer = [&, answer = GetParam().answer](const platform::MessageBoxRequest&) {
    windowUp = shown->isVisible();
    return answer;
  };
  CloseWindow();
  ASSERT_EQ(boxes.requests.size(), 1u);
  EXPECT_TRUE(windowUp);
  EXPECT_EQ(boxes.requests[0].owner, shown);
  EXPECT_EQ(boxes.requests[0].flags, platform::MB_RETRYCANCEL | platform::MB_ICONERROR);
  EXPECT_NE(boxes.requests[0].text.find(u"No space left on device"), std::u16string::npos);
  if (GetParam().saved) {
    EXPECT_EQ(ReadNumber(SettingsKey, "Lesson", 0), 2);
  } else {
    EXPECT_EQ(StoreFileText(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedExitSave,
                         ::testing::Values(FailedExitCase{"Retry", platform::IDRETRY, true},
                                           FailedExitCase{"Cancel", platform::IDCANCEL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A real run ended by SIGTERM while its settings cannot be written (here a
// folder stands where the new file goes): one line on stderr with the
// reason, an ordinary end, and the old file as it was.
TEST_F(ReaderTest, SignalWithAnUnwritableStoreTellsOneLine) {
  WriteText("FontName", u"DejaVu Sans");
  WriteNumber("Lesson", 3);
  const std::string before = StoreFileText();
  std::filesystem::create_directory(platform::UserStorePath() + ".new");
  auto run = StartReader();
  ASSERT_TRUE(RunningCopyAnswers("anyone there?\n"));
  Terminate(*run);
  const QStringList lines = QString::fromLocal8Bit(run->readAllStandardError()).split('\n');
  EXPECT_EQ(lines.filter(QStringLiteral("could not be saved")).size(), 1) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.filter(QString::fromLocal8Bit(std::strerror(EISDIR))).size(), 1) << lines.join('\n').toStdString();
  EXPECT_EQ(StoreFileText(), before);
}

}  // namespace
