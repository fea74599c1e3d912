// The command table without any window: which numbers it takes and that
// only the low 16 bits of the command word count.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "shell/settings_record.h"
#include "tests/support/scoped_hook.h"

namespace {

int Runs = 0;
void CountRun(platform::WindowHandle) { ++Runs; }

constexpr Command Rows[] = {{CmdNextArticle, CountRun}, {CmdExit, CountRun}, {CmdAcceleratorQuit, CountRun}};

TEST(DispatchCommand, TakesTheLowWordOfListedCommandsOnly) {
  struct Case {
    std::uint32_t word;
    bool handled;
  } cases[] = {
      {CmdNextArticle, true},
      {0x00010000u | CmdNextArticle, true},  // menu, accelerator and toolbar words differ above
      {0xFFFF0000u | CmdExit, true},
      {CmdAcceleratorQuit, true},
      {2, false},
      {40010, false},
      {0x00010000u, false},                  // command 0
  };
  ResetSettingsRecord();
  ScopedHook<std::span<const Command>> table(SetCommandTable, Rows);
  std::vector<std::uint16_t> seen;
  ScopedHook observer(SetCommandObserver, [&](std::uint16_t command) { seen.push_back(command); });
  for (const Case& c : cases) {
    seen.clear();
    Runs = 0;
    EXPECT_EQ(DispatchCommand(nullptr, c.word), c.handled) << std::hex << c.word;
    EXPECT_EQ(seen.size(), c.handled ? 1u : 0u);
    EXPECT_EQ(Runs, c.handled ? 1 : 0);
    if (!seen.empty()) EXPECT_EQ(seen[0], c.word & 0xFFFF);
  }
}

}  // namespace
