// The per-user store on disk: where its file lives, what a key or value
// being missing looks like, batches, and writers in two processes at once.
#include "platform/store/user_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/case_name.h"
#include "tests/platform/store/scratch_config_home.h"

namespace {

constexpr std::string_view Key = "Software\\Dravenholt\\Quenmoor (Hebrew)";

// The store named as the reader names it, before any case runs.
[[maybe_unused]] const bool StoreNamed = (platform::SetUserStoreName("Dravenholt", "Quenmoor (Hebrew)"), true);

// Lays the number out low byte first whatever the host's byte order, so 0x01020304 goes in as 04
// 03 02 01. The result is the store's own: false means the write did not succeed.
bool PutNumber(std::string_view key, std::string_view name, std::uint32_t n) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                 static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
  return platform::WriteUserStoreValue(key, name, platform::REG_DWORD, bytes, 4);
}

// Answers nullopt for a missing value, and also for one of another type or not exactly four bytes
// long, so a case comparing with a number fails instead of reading past the data.
std::optional<std::uint32_t> GetNumber(std::string_view key, std::string_view name) {
  const auto v = platform::ReadUserStoreValue(key, name);
  if (!v || v->type != platform::REG_DWORD || v->data.size() != 4) return std::nullopt;
  // The first three bytes are promoted to int before they are shifted. The top byte is widened to
  // unsigned first, because 0x80 or more shifted left by 24 does not fit in an int.
  return v->data[0] | (v->data[1] << 8) | (v->data[2] << 16) | (std::uint32_t{v->data[3]} << 24);
}

struct LocationCase {
  const char* name;
  const char* xdg;   // nullptr: unset
  const char* home;
  std::string expected;
};

class StoreLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(StoreLocation, FollowsTheConfigurationFolder) {
  ScratchConfigHome scratch;
  const LocationCase& c = GetParam();
  // HOME is copied into a string because the setenv below may make getenv's pointer stale, and a
  // null pointer must not reach the string's constructor.
  const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  if (c.xdg != nullptr) {
    setenv("XDG_CONFIG_HOME", c.xdg, 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  setenv("HOME", c.home, 1);
  // EXPECT rather than ASSERT: a wrong path must not leave the case before HOME is put back.
  EXPECT_EQ(platform::UserStorePath(), c.expected);
  setenv("HOME", savedHome.c_str(), 1);
}

// The XDG rules accept only absolute paths in XDG_CONFIG_HOME, so "cfg" is treated like an unset
// variable and the path falls back to .config under HOME.
INSTANTIATE_TEST_SUITE_P(
    Environments, StoreLocation,
    ::testing::Values(LocationCase{"ConfigHome", "/cfg", "/home/u", "/cfg/Dravenholt/Quenmoor (Hebrew).reg"},
                      LocationCase{"NoConfigHome", nullptr, "/home/u", "/home/u/.config/Dravenholt/Quenmoor (Hebrew).reg"},
                      LocationCase{"RelativeConfigHomeIgnored", "cfg", "/home/u",
                                   "/home/u/.config/Dravenholt/Quenmoor (Hebrew).reg"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserStore, MissingKeyAndMissingValueAreToldApartFromPresentOnes) {
  ScratchConfigHome scratch;
  EXPECT_FALSE(platform::UserStoreKeyExists(Key));
  EXPECT_FALSE(platform::ReadUserStoreValue(Key, "Flags"));

  // Zero is the telling number here: a present 0 has to differ from no value at all, and the
  // optional compared with 0u below is unequal when it is empty.
  ASSERT_TRUE(PutNumber(Key, "Flags", 0));
  EXPECT_TRUE(std::filesystem::is_regular_file(scratch.Folder() + "/Dravenholt/Quenmoor (Hebrew).reg"));
  EXPECT_TRUE(platform::UserStoreKeyExists(Key));
  // Lookup ignores case, and a parent counts as existing once a key below it does, though no value
  // was written to the parent itself.
  EXPECT_TRUE(platform::UserStoreKeyExists("software\\dravenholt"));
  EXPECT_EQ(GetNumber(Key, "flags"), 0u);
  EXPECT_FALSE(platform::ReadUserStoreValue(Key, "Lesson"));
  EXPECT_THAT(ScratchConfigHome::StoreFileText(),
              ::testing::StartsWith("Windows Registry Editor Version 5.00\n\n"
                                    "[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n"
                                    "\"Flags\"=dword:00000000\n"));
}

TEST(UserStore, WritingADamagedFileKeepsWhatCouldBeRead) {
  ScratchConfigHome scratch;
  // The Lesson line is well formed. The Flags number has more than the eight hex digits of a
  // dword, and the last line is no entry at all. The g of "garbage" is not a hex digit, so it ends
  // the \x02 escape.
  ScratchConfigHome::PutStoreFile(
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n"
      "\"Lesson\"=dword:00000003\n\"Flags\"=dword:0000000000001\n\x01\x02garbage\n");
  // A write rewrites the file from what could be parsed. Lesson therefore survives, and the final
  // check finds no unreadable line because the damaged ones are not copied over.
  ASSERT_TRUE(PutNumber(Key, "FontSize", 12));
  EXPECT_EQ(GetNumber(Key, "Lesson"), 3u);
  EXPECT_EQ(GetNumber(Key, "FontSize"), 12u);
  EXPECT_EQ(platform::ParseStoreText(ScratchConfigHome::StoreFileText()).unreadableLines, 0u);
}

TEST(UserStoreBatch, WritesOnceAtTheEndAndReadsItsOwnWrites) {
  ScratchConfigHome scratch;
  ASSERT_TRUE(PutNumber(Key, "Lesson", 1));
  // The text is taken after a plain write, so the comparison inside the batch shows that neither
  // the two writes nor the inner end touched the file.
  const std::string before = ScratchConfigHome::StoreFileText();

  platform::BeginUserStoreBatch();
  EXPECT_TRUE(PutNumber(Key, "Lesson", 2));
  platform::BeginUserStoreBatch();  // nested: only the outer end writes
  EXPECT_TRUE(PutNumber(Key, "Flags", 7));
  EXPECT_TRUE(platform::EndUserStoreBatch());
  // The file still holds 1 at this point, so the 2 can come only from the batch's pending writes.
  EXPECT_EQ(GetNumber(Key, "Lesson"), 2u);
  EXPECT_EQ(ScratchConfigHome::StoreFileText(), before);
  EXPECT_TRUE(platform::EndUserStoreBatch());

  EXPECT_EQ(GetNumber(Key, "Lesson"), 2u);
  EXPECT_EQ(GetNumber(Key, "Flags"), 7u);
}

// Two processes each write their own values at the same time; the lock
// around read-modify-write keeps every value of both.
TEST(UserStore, WritersInTwoProcessesKeepEachOthersValues) {
  ScratchConfigHome scratch;
  constexpr int kValues = 40;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      bool ok = true;
      // The write stands left of &&, so one failure does not keep the later values from being
      // written, while ok still remembers it.
      for (int i = 0; i < kValues; ++i) ok = PutNumber(Key, "V" + std::to_string(c) + "_" + std::to_string(i), i) && ok;
      // _exit ends the child at once, without running the destructors and exit handlers it shares
      // with the parent or going on with the remaining tests.
      _exit(ok ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    // Both children are waited for before anything is read, so the checks below see the finished
    // file. A child killed by a signal fails WIFEXITED.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < kValues; ++i) {
      // The names run from V0_0 to V1_39, 80 values in all. An update lost between the processes
      // would show up here as nullopt.
      EXPECT_EQ(GetNumber(Key, "V" + std::to_string(c) + "_" + std::to_string(i)), static_cast<std::uint32_t>(i));
    }
  }
}

// Reads come from one parse of the file while it stays as it was; a change
// behind the reader's back is seen all the same, also one that keeps the
// file's size within the same moment (file times are coarse).
TEST(UserStore, ReadsSeeEveryChangeOfTheFile) {
  ScratchConfigHome scratch;
  // Each text differs from the others in one digit only, so the file's size can never give a
  // change away.
  const auto file = [](char digit) {
    return "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n"
           "\"Lesson\"=dword:0000000" + std::string(1, digit) + "\n";
  };
  ScratchConfigHome::PutStoreFile(file('1'));
  EXPECT_EQ(GetNumber(Key, "Lesson"), 1u);
  EXPECT_EQ(GetNumber(Key, "Lesson"), 1u);
  ScratchConfigHome::PutStoreFile(file('2'));
  EXPECT_EQ(GetNumber(Key, "Lesson"), 2u);
  ASSERT_TRUE(PutNumber(Key, "Flags", 7));
  ScratchConfigHome::PutStoreFile(file('3'));  // over the file just written
  EXPECT_EQ(GetNumber(Key, "Lesson"), 3u);
  // The replaced text has no Flags line, so a 7 here would mean that the store answered from its
  // own last write instead of the file.
  EXPECT_EQ(GetNumber(Key, "Flags"), std::nullopt);
  std::filesystem::remove(ScratchConfigHome::StoreFile());
  EXPECT_EQ(GetNumber(Key, "Lesson"), std::nullopt);
}

}  // namespace
