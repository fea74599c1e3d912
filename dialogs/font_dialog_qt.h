#pragma once
// Choose Font on screen: its template over the font dialog's logic.
#include "view/font_choice.h"
#include "platform/base/window_handle.h"

// Runs the dialog modally, owned by owner, editing choice in place (OK
// writes the choice, Cancel leaves it). Answers 1 (OK) or 2 (Cancel).
int RunFontDialog(platform::WindowHandle owner, FontChoice* choice);
