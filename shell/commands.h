#pragma once
// The command table of the main window: menu items, toolbar buttons and
// accelerators arrive here as command numbers.
#include <cstdint>
#include <functional>

#include "platform/base/window_handle.h"

using CommandHandler = void (*)(platform::WindowHandle window);

// Installs (or, with nullptr, removes) the work behind a listed command.
// False for a number the table does not list.
bool SetCommandHandler(std::uint16_t command, CommandHandler handler);

// Runs the command in the low 16 bits of the word. True when the command is
// one of the table's (even one whose work is not built yet); false for any
// other number, which the caller passes on to the default handling.
bool DispatchCommand(platform::WindowHandle window, std::uint32_t commandWord);

// Whether the command's menu items, buttons and accelerators are usable:
// listed with a handler installed.
bool IsCommandEnabled(std::uint16_t command);

// F1: the help request shows what the About command shows.
void ShowHelp(platform::WindowHandle window);

// Test seam: told of every command dispatched, before it runs. Returns the previous observer.
using CommandObserver = std::function<void(std::uint16_t command)>;
CommandObserver SetCommandObserver(CommandObserver observer);
