#include "shell/commands.h"

#include <utility>

#include "resources/resource_ids.h"

namespace {

struct CommandEntry {
  std::uint16_t command;
  CommandHandler handler;  // none: the item is shown, disabled, until a subsystem installs its work
};

// Every command the menu, the toolbar and the accelerators send. The
// handlers come from the subsystems (SetCommandHandler), so the shell knows
// the numbers but not the work behind them.
CommandEntry Commands[] = {
    {CmdChooseArticle, nullptr},
    {CmdChooseUnused, nullptr},
    {CmdNextArticle, nullptr},
    {CmdPreviousArticle, nullptr},
    {CmdSearch, nullptr},
    {CmdSearchAgain, nullptr},
    {CmdReverse, nullptr},
    {CmdBookmark, nullptr},
    {CmdCheckForUpdates, nullptr},
    {CmdAbout, nullptr},
    {CmdExit, nullptr},
    {CmdAcceleratorQuit, nullptr},
    {CmdFont, nullptr},
    {CmdCopy, nullptr},
    {CmdPrint, nullptr},
    {CmdAppend, nullptr},
};

CommandEntry* FindCommand(std::uint16_t command) {
  for (CommandEntry& entry : Commands) {
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

CommandObserver& Observer() {
  static CommandObserver observer;
  return observer;
}

}  // namespace

bool SetCommandHandler(std::uint16_t command, CommandHandler handler) {
  CommandEntry* entry = FindCommand(command);
  if (!entry) return false;
  entry->handler = handler;
  return true;
}

bool DispatchCommand(platform::WindowHandle window, std::uint32_t commandWord) {
  const auto command = static_cast<std::uint16_t>(commandWord & 0xFFFF);
  const CommandEntry* entry = FindCommand(command);
  if (!entry) return false;
  if (Observer()) Observer()(command);
  if (entry->handler) entry->handler(window);
  return true;
}

bool IsCommandEnabled(std::uint16_t command) {
  const CommandEntry* entry = FindCommand(command);
  return entry && entry->handler;
}

void ShowHelp(platform::WindowHandle window) {
  if (const CommandEntry* about = FindCommand(CmdAbout); about->handler) about->handler(window);
}

CommandObserver SetCommandObserver(CommandObserver observer) {
  return std::exchange(Observer(), std::move(observer));
}
