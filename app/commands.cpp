/*
 * Looks up a command number in a fixed table and runs the handler found there. DispatchCommand,
 * IsCommandEnabled and ShowHelp share that lookup, so a row with a null handler counts as known
 * but disabled. One replaceable observer hears of known commands before their work starts.
 */
#include "app/commands.h"

#include <utility>

#include "app/command_ids.h"
#include "app/dialog_boxes.h"
#include "app/menu_checks.h"
#include "app/navigation.h"
#include "app/open_url.h"
#include "app/settings_record.h"
#include "platform/window_ops.h"
#include "view/paint_view.h"
#include "view/reading_view.h"

namespace {

struct CommandEntry {
  std::uint16_t command;
  CommandHandler handler;  // none: the item is shown, disabled, until its work exists
};

void RunNextLesson(platform::WindowHandle window) { NextLesson(window); }
void RunPreviousLesson(platform::WindowHandle window) { PreviousLesson(window); }

void ToggleReverse(platform::WindowHandle window) {
  UpdateReverseCheck(window, CheckToggle);
  PaintView(Settings.mainView, true);
}

// Exit, and Ctrl+Q, which the menu shows beside Exit.
void EndProgram(platform::WindowHandle window) { platform::DestroyWindow(window); }

constexpr CommandEntry Commands[] = {
    {CmdChooseArticle, nullptr},   // the Choose Section dialog
    {CmdChooseUnused, nullptr},    // the same dialog
    {CmdNextArticle, RunNextLesson},
    {CmdPreviousArticle, RunPreviousLesson},
    {CmdSearch, nullptr},          // the search dialog
    {CmdSearchAgain, nullptr},     // FindNext
    {CmdReverse, ToggleReverse},
    {CmdBookmark, nullptr},        // ToggleBookmark
    {CmdCheckForUpdates, CheckForUpdates},
    {CmdAbout, ShowAbout},
    {CmdExit, EndProgram},
    {CmdAcceleratorQuit, EndProgram},
    {CmdFont, ChooseFont},
    {CmdCopy, nullptr},            // copy to the clipboard
    {CmdPrint, nullptr},           // printing
    {CmdAppend, nullptr},          // append to the clipboard
};

// Scans from the top, so the first row with a number wins; null means that the number has no row.
const CommandEntry* FindCommand(std::uint16_t command) {
  for (const CommandEntry& entry : Commands) {
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

// A local static is built on first use, so the observer can be set even while other globals are
// still being initialised.
CommandObserver& Observer() {
  static CommandObserver observer;
  return observer;
}

}  // namespace

bool DispatchCommand(platform::WindowHandle window, std::uint32_t commandWord) {
  // The command is the low 16 bits; the rest is dropped, so 0x00010005 gives 5.
  const auto command = static_cast<std::uint16_t>(commandWord & 0xFFFF);
  const CommandEntry* entry = FindCommand(command);
  if (!entry) return false;
  // Runs ahead of the handler, and also for rows that have none.
  if (Observer()) Observer()(command);
  if (entry->handler) entry->handler(window);
  // True means that the number is known, even if no handler ran.
  return true;
}

bool IsCommandEnabled(std::uint16_t command) {
  const CommandEntry* entry = FindCommand(command);
  return entry && entry->handler;
}

void ShowHelp(platform::WindowHandle window) {
  // Relies on the CmdAbout row in Commands: the pointer is not tested for null.
  if (const CommandEntry* about = FindCommand(CmdAbout); about->handler) about->handler(window);
}

CommandObserver SetCommandObserver(CommandObserver observer) {
  // Returns the previous observer, so that a caller can put it back.
  return std::exchange(Observer(), std::move(observer));
}
