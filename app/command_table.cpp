#include "app/command_table.h"

#include "app/open_url.h"
#include "index/index_commands.h"
#include "output/clipboard_export.h"
#include "output/print_lesson.h"
#include "shell/settings_record.h"
#include "platform/ui/window_ops.h"
#include "resources/resource_ids.h"
#include "search/find_next.h"
#include "search/search_dialog.h"
#include "shell/commands.h"
#include "shell/dialog_boxes.h"
#include "shell/menu_checks.h"
#include "shell/navigation.h"
#include "view/paint_view.h"

namespace {

void ToggleReverse(platform::WindowHandle window) {
  UpdateReverseCheck(window, CheckMode::Toggle);
  PaintView(Settings.mainView, PaintBackground::Clear);
}

// Exit, and Ctrl+Q, which the menu shows beside Exit.
void EndProgram(platform::WindowHandle window) { platform::DestroyWindow(window); }

struct Installation {
  std::uint16_t command;
  CommandHandler handler;
};

constexpr Installation Handlers[] = {
    {CmdNextArticle, NextLesson},
    {CmdPreviousArticle, PreviousLesson},
    {CmdReverse, ToggleReverse},
    {CmdCheckForUpdates, CheckForUpdates},
    {CmdAbout, ShowAbout},
    {CmdExit, EndProgram},
    {CmdAcceleratorQuit, EndProgram},
    {CmdFont, ChooseFont},
    {CmdChooseArticle, ChooseArticle},
    {CmdChooseUnused, ChooseArticle},
    {CmdBookmark, BookmarkCurrentLesson},
    {CmdSearch, ShowSearchDialog},
    {CmdSearchAgain, SearchAgain},
    {CmdCopy, CopyLesson},
    {CmdAppend, AppendLesson},
    {CmdPrint, PrintMainLesson},
};

}  // namespace

void InstallCommandHandlers() {
  for (const Installation& entry : Handlers) SetCommandHandler(entry.command, entry.handler);
  InstallBookmarkHooks();
}
