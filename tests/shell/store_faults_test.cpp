// What no fault may do to the store's file: a writer killed at any moment,
// a folder that cannot be written and a full disk leave a whole file with
// the old or the new values, and the writes fail with their reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "shell/settings_load_save.h"
#include "shell/settings_record.h"
#include "shell/settings_store.h"
#include "platform/store/user_store.h"
#include "platform/store/user_store_file.h"
#include "tests/support/case_name.h"
#include "tests/platform/store/scratch_config_home.h"

namespace {

// Fills the record with values that all say "generation g".
void SetGeneration(std::uint32_t g) {
  ResetSettingsRecord();
  const std::string digits = std::to_string(g);
  const std::u16string face = u"Face " + std::u16string(digits.begin(), digits.end());
  std::copy(face.begin(), face.end(), Settings.fontChoice.face);
  for (std::size_t i = 0; i < digits.size(); ++i) Settings.searchPattern[i] = static_cast<std::uint8_t>('a' + digits[i] - '0');
  // Within what a load takes as stored (a size and a letter base the window can show).
  Settings.fontChoice.size = static_cast<std::int32_t>(MinFontSize + g % (MaxFontSize - MinFontSize + 1));
  Settings.fontChoice.letterBase = std::array{97, 224, 1488}[g % 3];
  Settings.flags = g;
  Settings.currentLesson = static_cast<std::uint16_t>(1 + g % 5);  // a lesson of the book
}

// The generation the stored values say, or -1 when they disagree.
std::int64_t StoredGeneration() {
  ResetSettingsRecord();
  LoadSettings();
  const std::uint32_t g = Settings.flags;
  SettingsRecord loaded = Settings;
  SetGeneration(g);
  const bool same = std::memcmp(loaded.fontChoice.face, Settings.fontChoice.face, sizeof loaded.fontChoice.face) == 0 &&
                    std::memcmp(loaded.searchPattern, Settings.searchPattern, sizeof loaded.searchPattern) == 0 &&
                    loaded.fontChoice.size == Settings.fontChoice.size &&
                    loaded.fontChoice.letterBase == Settings.fontChoice.letterBase &&
                    loaded.currentLesson == Settings.currentLesson;
  return same ? std::int64_t{g} : -1;
}

TEST(KilledWriter, NeverLeavesAPartialOrMixedFile) {
  ScratchConfigHome scratch;
  std::mt19937 random(20240611);
  std::uint32_t generation = 0;  // what the file says; 0 while there is none
  // The longest a child writes before it is killed; doubled while no child
  // has saved even once (a slow or loaded machine), so that kills land on
  // saves and not only before the first.
  int longestUs = 12000;
  for (int round = 0; round < 60; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (std::uint32_t g = generation + 1;; ++g) {
        SetGeneration(g);
        SaveSettings();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, longestUs)(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const std::string text = ScratchConfigHome::StoreFileText();
    if (text.empty() && generation == 0) {  // killed before its first save
      longestUs = std::min(2 * longestUs, 1000000);
      continue;
    }
    ASSERT_EQ(platform::ParseStoreText(text).unreadableLines, 0u) << text;
    const std::int64_t stored = StoredGeneration();
    ASSERT_GE(stored, std::int64_t{generation}) << "round " << round << ":\n" << text;
    generation = static_cast<std::uint32_t>(stored);
  }
  EXPECT_GT(generation, 0u);
}

// Runs the writes in a child made unable to write (its own way per case),
// so that no limit or lost privilege reaches the test itself.
struct UnwritableCase {
  const char* name;
  bool oldFile;
  void (*prepareParent)();
  void (*restrictChild)();
  int reason;  // the errno value the failed writes tell
};

void AllowOthersToRead() {
  const std::string folder = ScratchConfigHome::StoreFolder();
  for (const std::string& path : {std::filesystem::path(folder).parent_path().string(), folder}) chmod(path.c_str(), 0755);
  for (const char* suffix : {"", ".lock"}) chmod((ScratchConfigHome::StoreFile() + suffix).c_str(), 0644);
}

void PlaceFileWhereTheFolderGoes() { std::ofstream(ScratchConfigHome::StoreFolder()) << "not a folder"; }

// As root, permissions do not stop writes: drop to the unprivileged user.
void LoseWriteAccess() {
  if (geteuid() == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
  } else {
    chmod(ScratchConfigHome::StoreFolder().c_str(), 0555);
  }
}

void FillTheDisk() {
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{64, 64};
  setrlimit(RLIMIT_FSIZE, &limit);
}

class UnwritableStore : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableStore, WritesFailWithTheirReasonAndTheOldFileStands) {
  ScratchConfigHome scratch;
  const UnwritableCase& c = GetParam();
  if (c.oldFile) {
    SetGeneration(3);
    SaveSettings();
  }
  if (c.prepareParent != nullptr) c.prepareParent();
  const std::string before = ScratchConfigHome::StoreFileText();

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    c.restrictChild();
    SetGeneration(4);
    if (SaveSettings() || platform::UserStoreWriteError() != c.reason) _exit(1);
    const bool wrote = WriteNumber("Lesson", 9) || WriteBytes("Bookmarks", "\0\0", 2);
    _exit(wrote ? 1 : platform::UserStoreWriteError() == c.reason ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  chmod(ScratchConfigHome::StoreFolder().c_str(), 0700);
  EXPECT_EQ(ScratchConfigHome::StoreFileText(), before);
  EXPECT_FALSE(std::filesystem::exists(ScratchConfigHome::StoreFile() + ".new"));
  if (c.oldFile) {
    EXPECT_EQ(StoredGeneration(), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableStore,
                         ::testing::Values(UnwritableCase{"ReadOnlyFolder", true, AllowOthersToRead, LoseWriteAccess, EACCES},
                                           UnwritableCase{"FullDisk", true, nullptr, FillTheDisk, EFBIG},
                                           UnwritableCase{"FolderIsAFile", false, PlaceFileWhereTheFolderGoes, [] {}, ENOTDIR}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
