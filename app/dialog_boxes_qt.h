#pragma once
// The on-screen dialogs behind the subsystems' dialog seams.

// Installs the Qt font, About, Search and Choose Section dialogs.
void InstallQtDialogBoxes();
