// The start's own message: the platform check.
#include <QAction>
#include <QScrollBar>

#include "resources/resource_ids.h"
#include "app/platform_check.h"
#include "platform/heap.h"
#include "platform/platform_version.h"
#include "tests/app/reader_fixture.h"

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
