// The command table as the app fills it: the numbers it takes, and copy
// and append put the main view's lesson on the clipboard.
#include <gtest/gtest.h>

#include <set>

#include "app/command_table.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "tests/output/output_fixture.h"

namespace {

// Every number the menu, the toolbar and the accelerators send, the
// chooser's second number and Ctrl+Q's included, and none besides; each
// with its work.
TEST(MainCommands, TakeExactlyTheListedNumbers) {
  const std::set<std::uint16_t> listed = {
      CmdChooseArticle, CmdChooseArticleAlias, CmdNextArticle, CmdPreviousArticle, CmdSearch, CmdSearchAgain,
      CmdReverse,       CmdBookmark,           CmdCheckForUpdates, CmdAbout,       CmdExit,   CmdAcceleratorQuit,
      CmdFont,          CmdCopy,               CmdPrint,           CmdAppend,
      CmdZoomIn,        CmdZoomInAlias,        CmdZoomOut,         CmdActualSize,  CmdComfortableWidth,
      CmdFullScreen,    CmdPageDay,            CmdPageSepia,       CmdPageNight,   CmdPageDesktop};
  std::set<std::uint16_t> rows;
  for (const Command& row : MainCommands()) {
    EXPECT_TRUE(rows.insert(row.id).second) << "twice: " << row.id;
    EXPECT_NE(row.handler, nullptr) << row.id;
  }
  EXPECT_EQ(rows, listed);

  InstallCommandHandlers();
  for (const std::uint32_t unlisted : {0u, 2u, 108u, 40010u}) EXPECT_FALSE(DispatchCommand(nullptr, unlisted)) << unlisted;
}

constexpr std::uint8_t PlainGap = 0x91;   // plain, display order, an empty line after

TEST_F(OutputTest, CopyAndAppendCommandsExportTheMainView) {
  InstallCommandHandlers();
  for (const std::uint16_t command : {CmdCopy, CmdAppend, CmdPrint}) EXPECT_NE(FindCommand(command), nullptr);
  SetDisplay(224, false);
  ReadingView view{};
  view.text = MakeLesson({{PlainGap, 0, "ab"}});
  Settings.mainView = &view;
  clipboard.text = u"old";
  DispatchCommand(nullptr, CmdCopy);
  EXPECT_EQ(clipboard.text, u"\u00E0\u00E1\n\n");
  DispatchCommand(nullptr, CmdAppend);
  EXPECT_EQ(clipboard.text, u"\u00E0\u00E1\n\n\u00E0\u00E1\n\n");
  platform::FreeBytes(view.text);
}

}  // namespace
