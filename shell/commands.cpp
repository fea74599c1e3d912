/*
 * Finds a command's row in the installed table and calls its handler with the window. Until
 * SetCommandTable has run the table is empty, so lookups give null and DispatchCommand returns
 * false.
 */
#include "shell/commands.h"

#include <utility>

#include "resources/resource_ids.h"

namespace {

std::span<const Command>& Table() {
  static std::span<const Command> table;
  return table;
}

CommandObserver& Observer() {
  static CommandObserver observer;
  return observer;
}

}  // namespace

std::span<const Command> SetCommandTable(std::span<const Command> commands) {
  return std::exchange(Table(), commands);
}

const Command* FindCommand(std::uint16_t command) {
  for (const Command& row : Table()) {
    if (row.id == command) return &row;
  }
  return nullptr;
}

bool DispatchCommand(platform::WindowHandle window, std::uint32_t commandWord) {
  // The high half is dropped: 0x00010074 runs command 116, just as 0x74 does.
  const auto command = static_cast<std::uint16_t>(commandWord & 0xFFFF);
  const Command* row = FindCommand(command);
  if (!row) return false;
  // Calling an empty std::function would throw.
  if (Observer()) Observer()(command);
  row->handler(window);
  return true;
}

void ShowHelp(platform::WindowHandle window) {
  if (const Command* about = FindCommand(CmdAbout)) about->handler(window);
}

CommandObserver SetCommandObserver(CommandObserver observer) {
  return std::exchange(Observer(), std::move(observer));
}
