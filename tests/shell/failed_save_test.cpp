// An exit save that cannot be written: the store says why and keeps the old
// file whole; the shutdown tells it in a message box while the window is
// up (and saves again on Retry), or in one line on stderr at a logout or a
// signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/message_box.h"
#include "shell/settings_record.h"
#include "platform/store/user_store.h"
#include "shell/settings_load_save.h"
#include "shell/settings_store.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_hook.h"
#include "tests/platform/store/scratch_config_home.h"

namespace {

// How many of the next writes fail, as on a full disk.
int FailingWrites = 0;
int FullDisk() {
  if (FailingWrites <= 0) return 0;
  --FailingWrites;
  return ENOSPC;
}

bool EndedFromOutside = false;

class FailedSave : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsRecord();
    FailingWrites = 0;
    Settings.currentLesson = 2;
    ASSERT_TRUE(SaveSettings());
    before_ = ScratchConfigHome::StoreFileText();
    Settings.currentLesson = 4;  // the run's lesson
    EndedFromOutside = false;
  }
  void TearDown() override { ResetSettingsRecord(); }

  // The save as the shutdown runs it; true when it worked.
  bool ExitSave() {
    ::testing::internal::CaptureStderr();
    const bool saved = SaveReportingFailure([] { return SaveSettings(); }, [] { return EndedFromOutside; });
    stderr_ = ::testing::internal::GetCapturedStderr();
    return saved;
  }
  bool OldFileStands() const {
    return ScratchConfigHome::StoreFileText() == before_ &&
           !std::filesystem::exists(ScratchConfigHome::StoreFile() + ".new");
  }

  ScratchConfigHome scratch_;
  ScopedHook<platform::StoreWriteFaultHook> fault_{platform::SetStoreWriteFaultHook, FullDisk};
  MessageRecorder messages_;
  std::string before_;
  std::string stderr_;
  int window_ = 0;  // stands for the main window
};

TEST_F(FailedSave, TheStoreTellsWhyAndKeepsTheOldFile) {
  FailingWrites = 1;
  EXPECT_FALSE(SaveSettings());
  EXPECT_EQ(platform::UserStoreWriteError(), ENOSPC);
  EXPECT_TRUE(OldFileStands());
  EXPECT_TRUE(SaveSettings());
  EXPECT_EQ(platform::UserStoreWriteError(), 0);
  EXPECT_EQ(ReadNumber(SettingsKey, "Lesson", 0), 4);
}

struct AskCase {
  const char* name;
  int failures;                // writes that fail before one works
  std::vector<int> answers;    // to the boxes, in turn
  bool saved;
};

class FailedSaveWithTheWindowUp : public FailedSave, public ::testing::WithParamInterface<AskCase> {};

TEST_P(FailedSaveWithTheWindowUp, AsksWithTheReasonAndSavesAgainOnRetry) {
  const AskCase& c = GetParam();
  Settings.mainWindow = &window_;
  FailingWrites = c.failures;
  std::size_t asked = 0;
  messages_.answer = [&](const platform::MessageBoxRequest&) { return c.answers.at(asked++); };

  EXPECT_EQ(ExitSave(), c.saved);
  ASSERT_EQ(messages_.requests.size(), c.answers.size());
  for (const platform::MessageBoxRequest& box : messages_.requests) {
    EXPECT_EQ(box.owner, &window_);
    EXPECT_EQ(box.caption, u"Error");
    EXPECT_EQ(box.flags, platform::MB_RETRYCANCEL | platform::MB_ICONERROR);
    EXPECT_NE(box.text.find(u"No space left on device"), std::u16string::npos);
  }
  EXPECT_EQ(stderr_, "");
  if (c.saved) {
    EXPECT_EQ(ReadNumber(SettingsKey, "Lesson", 0), 4);
  } else {
    EXPECT_TRUE(OldFileStands());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FailedSaveWithTheWindowUp,
    ::testing::Values(AskCase{"RetryWorks", 1, {platform::IDRETRY}, true},
                      AskCase{"RetryFailsAgainThenWorks", 2, {platform::IDRETRY, platform::IDRETRY}, true},
                      AskCase{"CancelLeaves", 1, {platform::IDCANCEL}, false},
                      AskCase{"RetryFailsAgainThenCancel", 5, {platform::IDRETRY, platform::IDCANCEL}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One line on stderr, with the file and the reason, and no box.
void ExpectOneLine(const std::string& text) {
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find(ScratchConfigHome::StoreFile()), std::string::npos) << text;
  EXPECT_NE(text.find(std::strerror(ENOSPC)), std::string::npos) << text;
}

TEST_F(FailedSave, AtASignalOrWithoutAWindowWritesOneLine) {
  for (const bool window : {true, false}) {
    SCOPED_TRACE(window ? "signal with the window up" : "no window");
    Settings.mainWindow = window ? &window_ : nullptr;
    EndedFromOutside = window;
    FailingWrites = 1;
    EXPECT_FALSE(ExitSave());
    EXPECT_TRUE(messages_.requests.empty());
    ExpectOneLine(stderr_);
    EXPECT_TRUE(OldFileStands());
  }
}

// A signal while the question is up closes it (its loop answers Cancel):
// the run leaves, and says so on stderr.
TEST_F(FailedSave, ASignalWhileAskingLeavesWithOneLine) {
  Settings.mainWindow = &window_;
  FailingWrites = 1;
  messages_.answer = [](const platform::MessageBoxRequest&) {
    EndedFromOutside = true;
    return platform::IDCANCEL;
  };
  EXPECT_FALSE(ExitSave());
  EXPECT_EQ(messages_.requests.size(), 1u);
  ExpectOneLine(stderr_);
  EXPECT_TRUE(OldFileStands());
}

}  // namespace
