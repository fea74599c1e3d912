#pragma once
// The font and About dialogs as the commands and start-up open them,
// reached through one seam so that the commands stay free of widgets: the
// reader installs the on-screen dialogs (font_dialog_qt.h, about_dialog_qt.h)
// at start, tests of the commands install stand-ins.
#include <cstdint>
#include <functional>

#include "shell/settings_record.h"
#include "platform/base/window_handle.h"

using FontDialogBox = std::function<int(platform::WindowHandle owner, FontChoice* choice)>;
using AboutDialogBox = std::function<int(platform::WindowHandle owner)>;

// Each returns the previous one.
FontDialogBox SetFontDialogBox(FontDialogBox box);
AboutDialogBox SetAboutDialogBox(AboutDialogBox box);

// Run the installed dialog modally; 2 (Cancel) when none is installed.
int RunFontDialogBox(platform::WindowHandle owner, FontChoice* choice);
int RunAboutDialogBox(platform::WindowHandle owner);

// CmdFont: the font dialog on the application's FontChoice; only OK
// applies it to the main view, and its size is then the chosen one
// (ActualSize's).
void ChooseFont(platform::WindowHandle window);
// First start with no face stored: the font dialog, offering the face the
// view would use and FirstRunFontSize (when no size is stored), then the
// FontChoice applies whatever the dialog answered.
inline constexpr std::int32_t FirstRunFontSize = 14;
void ChooseFirstFont(platform::WindowHandle window);
// CmdAbout and F1.
void ShowAbout(platform::WindowHandle window);
