#pragma once
// The whole search: from the reading position on, through the following
// lessons and back to the current one; a match is shown in the main view,
// scrolled to its line, highlighted and announced by the banner.
#include "platform/base/window_handle.h"

// 1 when a match was shown. 0 for an empty pattern (nothing shown) or when
// nothing matches anywhere ("Not Found!", owned by owner; nothing changes).
int FindNext(platform::WindowHandle owner);

// CmdSearchAgain (F3, Ctrl+A, and Enter in the main window).
void SearchAgain(platform::WindowHandle window);
