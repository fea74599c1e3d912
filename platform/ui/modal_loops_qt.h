#pragma once
// Ending the run while a dialog or message box is up (a SIGTERM, a logout).
// The window that owns a dialog must not go while the dialog's runner is
// still inside its modal loop: the runner holds the dialog (often on its
// stack) and goes on using it, and the code that started the runner (a menu,
// a shortcut) goes on using its own objects. So every modal loop is ended
// first, as a Cancel would end it, each runner unwinds and destroys its own
// dialog, and only then, back in the outermost event loop, the run ends.
#include <functional>

namespace platform {

// Ends every modal loop that is running, and every one a runner starts
// while they unwind (a warning after a cancelled dialog, the dialog again
// after the warning), the topmost first; then calls then once, from the
// application's outermost event loop (at once when no modal loop runs).
// A dialog ends through its own reject (its Cancel); a message box answers
// No where it asks, else what Esc gives, so that ending the run answers no
// question in the affirmative. While one request waits, another is dropped.
void EndModalLoopsThen(std::function<void()> then);

// Whether a request waits: the modal loops are being ended and its then has
// not run yet. A runner whose loop ended so leaves what only matters to a
// run that goes on (a window about to go need not be repainted).
bool EndingModalLoops();

}  // namespace platform
