#pragma once
// Hebrew typing on a Latin keyboard and on the dialog's keyboard picture.
// Letters go in right to left: after each, the caret stands before it, so
// the field holds them in the order the lesson bodies are stored.
#include <array>
#include <cstdint>

#include "platform/base/gdi_types.h"
#include "search/edit_field.h"

// A key of the standard Israeli layout and the Windows-1255 code it types:
// 224..250 are the letters 0..26, anything else is that character.
struct HebrewKey {
  char16_t key;
  std::uint8_t code;
};
extern const std::array<HebrewKey, 31> HebrewKeyTable;

// The letter of each keyboard cell 1..27 as a letter-code byte; cell 0 is
// the space bar. The alphabet in order, an ordinary form before its final.
inline constexpr char KeyboardCellTable[] = "abcdefghijlkmonqprsutwvxyz{";

// The keyboard picture: 3 rows of 9 cells of 17 x 25 pixels, then the space
// bar band under columns 2 to 6.
inline constexpr int KeyboardWidth = 154;
inline constexpr int KeyboardHeight = 95;
inline constexpr int KeyCellWidth = 17;
inline constexpr int KeyCellHeight = 25;

// Replaces the selection with c, leaving the caret just before it (undoable).
void InsertRightToLeft(EditField* edit, char16_t c);

// A typed character: digits and control characters are left to the field
// (1); anything else goes in right to left (0), a key of the table as its
// Hebrew character, upper-case letters as their lower case, a Hebrew letter
// (U+05D0..U+05EA) as that letter in the chosen letter base.
int InsertTypedLetter(EditField* edit, char16_t c);

// The cell under x, y of the picture (0 the space bar), or -1 for none.
int KeyboardCellAt(std::int32_t x, std::int32_t y);

// A click at x, y of the dialog, whose keyboard picture lies at picture:
// the cell's letter is inserted and 0 returned, or 1 when no cell was hit.
int KeyboardHitTest(EditField* edit, const platform::Rect& picture, std::int32_t x, std::int32_t y);

// Inserts the space (cell 0) or the letter of cell 1..27; nothing for any
// other number or without a field.
void InsertKeyboardCell(EditField* edit, int cell);

// The field's procedure on the Hebrew keyboard: Home and End swapped,
// Delete erasing the unit left of the caret and Backspace the one right of
// it, typed letters right to left; with Scroll Lock on or held, everything
// goes to the plain field.
std::intptr_t HebrewEditProc(EditField* edit, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

// Puts HebrewEditProc in front of the field's procedure (once).
void SubclassSearchEdit(EditField* edit);
