#pragma once
// The chooser on screen: ChooseSectionTemplateId, whose client area is a
// drawing surface with the window's own vertical scroll bar; every message
// is forwarded to the chooser's handlers (index/choose_section.h).
#include "platform/base/window_handle.h"

// Runs the dialog modally over owner (through platform::RunModalDialog);
// the code it ended with.
int RunQtChooseSection(platform::WindowHandle owner);

// Installs it as the chooser's dialog.
void InstallQtChooseSection();
