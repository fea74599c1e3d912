#pragma once
// The state of a few keys as the program sees them: whether a key is held
// down and whether a toggle key is on. Scroll Lock is kept by the program
// itself (X11's keymaps do not toggle an indicator for it): each press
// flips it, and holding it down counts as on. The Qt side feeds the state
// from the key events (key_state_qt.h); tests set it directly.
#include <cstdint>

namespace platform {

// Bit 15 (0x8000 as a signed value) while the key is down, bit 0 while a
// toggle key is on; 0 when neither.
std::int16_t GetKeyState(int virtualKey);

// A key went down or up. A press of a toggle key (Scroll Lock) flips it.
void NoteKeyDown(int virtualKey);
void NoteKeyUp(int virtualKey);
// Sets a toggle key's state outright (the start-up indicator, tests).
void SetKeyToggled(int virtualKey, bool on);
// Forgets every key held and every toggle.
void ResetKeyState();

}  // namespace platform
