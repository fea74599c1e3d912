#pragma once
// Whether the desktop prefers dark colours: the freedesktop appearance
// setting where a settings portal answers on the session bus, else the
// application palette's window colour being dark.
#include "platform/base/gdi_types.h"

class QPalette;

namespace platform {

// What the portal says: 1 dark, 0 or 2 not dark; -1 when none answers.
int PortalColourScheme();

// A palette whose window colour is dark.
bool PaletteIsDark(const QPalette& palette);

// The portal's answer when it gives one, else the application palette's.
bool DesktopPrefersDark();

// The desktop's colours for selected text: the text and its background,
// from the application palette.
struct SelectionColours {
  ColorRef text;
  ColorRef back;
};
SelectionColours DesktopSelectionColours();

}  // namespace platform
