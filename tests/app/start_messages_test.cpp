// The start's own messages: the platform check, and a message up when the
// run is ended from outside.
#include <QAction>
#include <QScrollBar>

#include "resources/resource_ids.h"
#include "app/platform_check.h"
#include "platform/base/heap.h"
#include "platform/system/platform_version.h"
#include "tests/app/reader_fixture.h"
#include "tests/app/reader_process.h"

namespace {

TEST_F(ReaderTest, OlderPlatformFamilyIsRefused) {
  for (int id : {platform::VER_PLATFORM_WIN32s, platform::VER_PLATFORM_WIN32_WINDOWS}) {
    messages.clear();
    ScopedHook older(platform::SetPlatformIdHook, [id] { return id; });
    EXPECT_FALSE(CheckPlatform());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              u"This Application does NOT run on:\n\n\tWINDOWS 95\n\tWINDOWS 98\n\tWINDOWS ME\n");
    EXPECT_EQ(messages[0].caption, u"www.dravenholt.example");
    EXPECT_EQ(messages[0].flags, platform::MB_ICONERROR);
    EXPECT_EQ(messages[0].owner, nullptr);
  }
  messages.clear();
  EXPECT_TRUE(CheckPlatform());
  EXPECT_TRUE(messages.empty());
}

// A stored lesson outside 1..5 opens lesson 1 in a real start too, and the
// ordinary end (SIGTERM, a logout) stores lesson 1 and keeps the placement.
TEST_F(ReaderTest, StoredLessonBeyondTheBookIsStoredMendedAtTheEnd) {
  WriteNumber("Lesson", 9);
  WriteText("FontName", u"DejaVu Sans");
  for (const char* name : {"Left", "Top"}) WriteNumber(name, 40);
  WriteNumber("Width", 500);
  WriteNumber("Height", 400);
  auto run = StartReader();
  ASSERT_TRUE(RunningCopyAnswers("anyone there?\n"));
  Terminate(*run);
  EXPECT_EQ(ReadNumber(SettingsKey, "Flags", 0), static_cast<std::int32_t>(0xD1140040));  // the shutdown ran
  EXPECT_EQ(ReadNumber(SettingsKey, "Lesson", 0), 1);
  EXPECT_EQ(ReadNumber(SettingsKey, "Left", 0), 40);
  EXPECT_EQ(ReadNumber(SettingsKey, "Width", 0), 500);
  EXPECT_EQ(ReadNumber(SettingsKey, "Height", 0), 400);
}

// The start-up benchmark's report of the first paint: the run goes on after
// it and ends through its ordinary shutdown.
TEST_F(ReaderTest, FirstPaintReportKeepsTheRunAndItsShutdown) {
  WriteText("FontName", u"DejaVu Sans");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QM_REPORT_FIRST_PAINT"), QStringLiteral("1"));
  auto run = StartReader(environment);
  QByteArray out;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        out += run->readAllStandardOutput();
        return out.contains('\n') || run->state() == QProcess::NotRunning;
      },
      ReaderWaitMs));
  EXPECT_TRUE(out.startsWith("first-paint ")) << out.toStdString();
  EXPECT_FALSE(Finished(*run, 300)) << "the reader ended at its first paint";
  Terminate(*run);
  EXPECT_EQ(ReadNumber(SettingsKey, "Flags", 0), static_cast<std::int32_t>(0xD1140040));  // the shutdown ran
}

}  // namespace

// Memory running out mid-run: the message, then the shutdown (settings
// saved, the view released); the window stays until the loop ends, and
// nothing it does reaches what the shutdown released.
TEST_F(ReaderTest, OutOfMemoryShutsDownAndTheWindowStaysHarmless) {
  ScopedHook shutdown(SetShutdownRoutine, Shutdown);
  ASSERT_NE(Open(), nullptr);
  QTest::keyClick(focus(), Qt::Key_Right);
  {
    ScopedHook noMemory(platform::SetAllocFailureHook, [](std::size_t) { return true; });
    EXPECT_EQ(AllocOrAbort(64), nullptr);
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, u"There is not enough memory, aborting");
  EXPECT_EQ(messages[0].caption, u"Error");
  EXPECT_EQ(messages[0].flags, platform::MB_ICONERROR);
  EXPECT_EQ(messages[0].owner, static_cast<platform::WindowHandle>(window()));  // opens over it, not anywhere
  EXPECT_TRUE(ShutdownHasRun());
  EXPECT_EQ(Settings.mainView, nullptr);
  EXPECT_EQ(ReadNumber(SettingsKey, "Lesson", 0), 2);

  for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return}) {
    QTest::keyClick(focus(), key);
  }
  QTest::mouseClick(surface(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 100));
  window()->scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  window()->menuAction(CmdReverse)->trigger();
  window()->resize(500, 400);
  QTest::qWait(20);
  EXPECT_EQ(Settings.mainView, nullptr);
  EXPECT_EQ(Settings.currentLesson, 2);
}
