#pragma once
// The command table of the main window: each command the menu, the toolbar
// and the accelerators send is one row, with its work, its menu text, its
// shortcut and whether its menu item carries a check mark. The app gathers
// the rows from the subsystems and installs them here; the menus and the
// accelerator table are made from the same rows, so a shortcut is spelled
// once.
#include <cstdint>
#include <functional>
#include <span>

#include "platform/base/window_handle.h"

using CommandHandler = void (*)(platform::WindowHandle window);

// A key with accelerator modifier bits (platform/ui/virtual_keys.h); key 0: none.
struct Shortcut {
  int virtualKey = 0;
  unsigned modifiers = 0;
};

struct Command {
  std::uint16_t id;
  CommandHandler handler;              // every row has its work
  const char16_t* menuText = nullptr;  // with '&' before the mnemonic; none: in no menu
  Shortcut shortcut{};                 // shown after the menu text, and bound as an accelerator
  Shortcut alsoBound{};                // a second accelerator, not shown
  bool checkMark = false;
  std::uint16_t shortcutSends = 0;     // the command the shortcut's accelerator sends, when not id
};

// Installs the table, which must outlive its use; returns the previous one.
std::span<const Command> SetCommandTable(std::span<const Command> commands);

// The installed row of the command, or none.
const Command* FindCommand(std::uint16_t command);

// Runs the command in the low 16 bits of the word. True when the command is
// one of the table's; false for any other number, which the caller passes
// on to the default handling.
bool DispatchCommand(platform::WindowHandle window, std::uint32_t commandWord);

// F1: the help request shows what the About command shows.
void ShowHelp(platform::WindowHandle window);

// Test seam: told of every command dispatched, before it runs. Returns the previous observer.
using CommandObserver = std::function<void(std::uint16_t command)>;
CommandObserver SetCommandObserver(CommandObserver observer);
