#pragma once
// The work behind every command of the menu, the toolbar and the
// accelerators, gathered from the subsystems into the shell's table.

// Installs each subsystem's handler with SetCommandHandler, and the seams
// through which the shell reaches the bookmarks. Idempotent; run before the
// settings are loaded.
void InstallCommandHandlers();
