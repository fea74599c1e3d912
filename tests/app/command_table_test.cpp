// The command table as the app fills it: the export commands are enabled
// and copy and append put the main view's lesson on the clipboard.
#include <gtest/gtest.h>

#include "app/command_table.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "tests/output/output_fixture.h"

namespace {

constexpr std::uint8_t PlainGap = 0x91;   // plain, display order, an empty line after

TEST_F(OutputTest, CopyAndAppendCommandsExportTheMainView) {
  InstallCommandHandlers();
  for (const std::uint16_t command : {CmdCopy, CmdAppend, CmdPrint}) EXPECT_TRUE(IsCommandEnabled(command));
  SetDisplay(224, false);
  ReadingView view{};
  view.text = MakeLesson({{PlainGap, 0, "ab"}});
  Settings.mainView = &view;
  clipboard.text = u"old";
  DispatchCommand(nullptr, CmdCopy);
  EXPECT_EQ(clipboard.text, u"\u00E0\u00E1\r\n\r\n");
  DispatchCommand(nullptr, CmdAppend);
  EXPECT_EQ(clipboard.text, u"\u00E0\u00E1\r\n\r\n\u00E0\u00E1\r\n\r\n");
  platform::FreeBytes(view.text);
}

}  // namespace
