#pragma once
// The page colours chosen in the View menu (Day, Sepia, Night, as the
// desktop), their check marks and the main view painted in them.
#include "platform/base/window_handle.h"
#include "view/page_colours.h"

// The command of each scheme's menu item.
std::uint16_t PageSchemeCommand(PageScheme scheme);

// The scheme chosen: stored, one check mark on its item and none on the
// others, the main view painted in the colours it shows.
void ChoosePageScheme(platform::WindowHandle window, PageScheme scheme);

// Whether the desktop prefers dark now; with the scheme as the desktop the
// main view follows it (repainted only when its colours change).
void TakeDesktopDarkness(platform::WindowHandle window, bool dark);

// The desktop's colours for selected text, which Day selects in.
void TakeDesktopSelectionColours(platform::WindowHandle window, platform::ColorRef text, platform::ColorRef back);
