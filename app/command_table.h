#pragma once
// The work behind every command of the menu, the toolbar and the
// accelerators, with its menu text and shortcut: one row per command,
// gathered from the subsystems into the shell's table.
#include <span>

#include "shell/commands.h"

// The rows, in no particular order (the menus place them, menu_table.h).
std::span<const Command> MainCommands();

// Installs the rows with SetCommandTable, and the seams through which the
// shell reaches the bookmarks. Idempotent; run before the settings are
// loaded.
void InstallCommandHandlers();
