#pragma once
// The keys of a keyboard's main block by their position, as the Israeli
// layout is defined on them: what each types on a US keyboard, whatever
// layout the desktop has chosen. A position is its X keycode (the kernel's
// key code plus 8), as X11 and Wayland number keys.
#include <cstdint>

// The character the key at keycode types on a US keyboard, with Shift or
// without; 0 for a key outside the main block (keypad, function keys, or a
// keycode of 0 when none is known).
char16_t LatinKeyAt(std::uint32_t keycode, bool shift);
