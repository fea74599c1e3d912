#pragma once
// The chooser on screen: dialog template 118 with a drawing area for the
// outline and its own vertical scroll bar; every event is forwarded to the
// chooser's handlers (index/choose_section.h).
#include "platform/window_handle.h"

// Runs the dialog modally over owner (through platform::RunModalDialog);
// the code it ended with.
int RunQtChooseSection(platform::WindowHandle owner);

// Installs it as the chooser's dialog.
void InstallQtChooseSection();
