#pragma once
// The Search dialog on screen: its template with the Hebrew field and the
// keyboard picture; Enter searches, a miss keeps it open.
#include "platform/base/window_handle.h"

// Registers the dialog's own controls, the Hebrew field and the clickable
// keyboard picture, under the class names the template gives them. Once,
// before the first dialog is made (the reader does it at start-up).
void RegisterSearchControls();

// Runs the dialog modally over owner: 1 after a search that found its match
// or an empty pattern, 2 when cancelled.
int RunSearchDialog(platform::WindowHandle owner);
