#pragma once
// Selecting in the main view with the left button: a drag selects from the
// letter under the press to the letter under the pointer, a double click a
// word, a triple click its paragraph, Shift with a press moves the
// selection's active end; a plain click clears it (and still pages), as
// does Esc. A drag past the top or bottom edge scrolls, a line each tick.
#include <cstdint>

#include "platform/base/window_handle.h"

// The left button went down at x, y (client pixels), the clicks'th press at
// that place, with or without Shift. True when it made a selection (a word,
// a paragraph, an extended one).
bool SelectionPress(platform::WindowHandle window, int x, int y, int clicks, bool shift);

// The button held moved the pointer to x, y (beyond the drag distance).
// True while the pointer stands above or below the view, where a drag
// scrolls (DragScrollTick).
bool SelectionDrag(platform::WindowHandle window, int x, int y);

// The button let go after a drag; true when a selection is shown.
bool SelectionDragEnd(platform::WindowHandle window, int x, int y);

// While a drag holds the pointer above or below the view: one line toward
// it, the selection following. True while it should go on.
bool DragScrollTick(platform::WindowHandle window);

// A click at its release, before it pages: false when its press selected
// (Shift, a double or triple click) and it must not page; otherwise the
// selection is cleared and true.
bool TakeClick(platform::WindowHandle window);

// Clears the main view's selection; false when there was none (Esc then
// does what it did before).
bool ClearMainSelection(platform::WindowHandle window);
