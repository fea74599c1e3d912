/*
 * Turns keystrokes and clicks on the keyboard picture into edit messages that build up a
 * right-to-left pattern. HebrewEditProc stands in front of the field's earlier procedure, handles
 * some WM_CHAR and WM_KEYDOWN messages itself and passes the others on. Typed letters and picture
 * cells both end in InsertRightToLeft, and letters are numbered from the letterBase in
 * Settings.fontChoice. SubclassSearchEdit has to run on a field before typing in it takes this
 * path.
 */
#include "search/hebrew_keys.h"

#include <algorithm>

#include "platform/ui/key_state.h"
#include "shell/settings_record.h"
#include "platform/ui/virtual_keys.h"

const std::array<HebrewKey, 31> HebrewKeyTable{{
    {u'a', 249}, {u'b', 240}, {u'c', 225}, {u'd', 226}, {u'e', 247}, {u'f', 235}, {u'g', 242}, {u'h', 233},
    {u'i', 239}, {u'j', 231}, {u'k', 236}, {u'l', 234}, {u'm', 246}, {u'n', 238}, {u'o', 237}, {u'p', 244},
    {u'q', 47},  {u'r', 248}, {u's', 227}, {u't', 224}, {u'u', 229}, {u'v', 228}, {u'w', 39},  {u'x', 241},
    {u'y', 232}, {u'z', 230}, {u';', 243}, {u'.', 245}, {u',', 250}, {u'/', 46},  {u'\'', 44},
}};

namespace {

constexpr char16_t HebrewAlef = 0x05D0;

char16_t Letter(int number) { return static_cast<char16_t>(Settings.fontChoice.letterBase + number); }

std::intptr_t Selection(EditField* edit) { return SendEditMessage(edit, EM_GETSEL); }
// EM_GETSEL packs the start into the low 16 bits and the end into the next 16: a selection from 2
// to 5 arrives as 0x00050002.
std::int32_t Start(std::intptr_t packed) { return static_cast<std::int32_t>(packed & 0xFFFF); }
std::int32_t End(std::intptr_t packed) { return static_cast<std::int32_t>((packed >> 16) & 0xFFFF); }

void EraseSelection(EditField* edit) {
  SendEditMessage(edit, EM_REPLACESEL, 1, reinterpret_cast<std::intptr_t>(u""));
}

}  // namespace

void InsertRightToLeft(EditField* edit, char16_t c) {
  const char16_t one[2] = {c, 0};
  SendEditMessage(edit, EM_REPLACESEL, 1, reinterpret_cast<std::intptr_t>(one));
  const std::int32_t p = Start(Selection(edit));
  SendEditMessage(edit, EM_SETSEL, static_cast<std::uintptr_t>(p - 1), p - 1);
}

int InsertTypedLetter(EditField* edit, char16_t c) {
  // The 1 lets HebrewEditProc carry on, to its Backspace branch or to the earlier procedure.
  if ((c >= u'0' && c <= u'9') || IsControlCharacter(c)) return 1;
  const char16_t lower = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
  char16_t insert = c;
  // A Hebrew letter that comes as text (an input method, a Hebrew layout's
  // key without a known position) is that letter in the chosen letter base.
  if (c >= HebrewAlef && c < HebrewAlef + 27) insert = Letter(c - HebrewAlef);
  // A row of the table decides over what was chosen above. 'T' is looked up as 't', whose 224
  // gives Letter(0); 'q' has 47, outside 224..250, and goes in as '/'. A character without a row
  // keeps its value.
  for (const HebrewKey& k : HebrewKeyTable) {
    if (k.key != lower) continue;
    insert = (k.code >= 224 && k.code <= 250) ? Letter(k.code - 224) : k.code;
    break;
  }
  InsertRightToLeft(edit, insert);
  return 0;
}

int KeyboardCellAt(std::int32_t x, std::int32_t y) {
  if (x < 0 || y < 0 || y >= KeyboardHeight || x >= KeyboardWidth) return -1;
  const int row = y / KeyCellHeight;
  // The picture's last pixel column is the grid's right border line: it
  // belongs to the rightmost cell, not to a tenth column.
  const int column = std::min(x / KeyCellWidth, 8);
  // Cells count from the right: in the top row column 8 is cell 1 and column 0 is cell 9, and the
  // third row runs from 19 to 27.
  if (row < 3) return (row + 1) * 9 - column;
  return (column >= 2 && column <= 6) ? 0 : -1;
}

int KeyboardHitTest(EditField* edit, const platform::Rect& picture, std::int32_t x, std::int32_t y) {
  const int cell = KeyboardCellAt(x - picture.left, y - picture.top);
  if (cell < 0) return 1;
  InsertKeyboardCell(edit, cell);
  return 0;
}

void InsertKeyboardCell(EditField* edit, int cell) {
  if (!edit || cell < 0 || cell > 27) return;
  // 97 is 'a', so the table byte becomes a letter number: cell 11 holds 'l' and gives Letter(11),
  // cell 12 holds 'k' and gives Letter(10).
  InsertRightToLeft(edit, cell == 0 ? u' ' : Letter(KeyboardCellTable[cell - 1] - 97));
}

std::intptr_t HebrewEditProc(EditField* edit, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (platform::GetKeyState(platform::VK_SCROLL) != 0) return CallPreviousEditProc(edit, message, wParam, lParam);
  if (message == WM_KEYDOWN) {
    switch (wParam) {
      case platform::VK_HOME: return CallPreviousEditProc(edit, message, platform::VK_END, lParam);
      case platform::VK_END: return CallPreviousEditProc(edit, message, platform::VK_HOME, lParam);
      case platform::VK_DELETE: {
        // Bit 0 is only the toggle state, so it is masked off; with Shift down the key goes on to
        // the earlier procedure.
        if ((platform::GetKeyState(platform::VK_SHIFT) & ~1) != 0) break;
        const std::intptr_t s = Selection(edit);
        if (Start(s) == End(s)) {
          if (Start(s) == 0) return 0;
          SendEditMessage(edit, EM_SETSEL, static_cast<std::uintptr_t>(Start(s) - 1), End(s));
        }
        EraseSelection(edit);
        return 0;
      }
      default: break;
    }
  } else if (message == WM_CHAR) {
    const auto c = static_cast<char16_t>(wParam);
    if (InsertTypedLetter(edit, c) == 0) return 0;
    if (c == EditCharBackspace) {
      const std::intptr_t s = Selection(edit);
      if (Start(s) == End(s)) {
        // With the caret at the end there is nothing to its right to erase. Otherwise a caret at 2
        // selects 2 to 3, and the replacement below removes that unit.
        if (Start(s) >= SendEditMessage(edit, EM_LINELENGTH)) return 0;
        SendEditMessage(edit, EM_SETSEL, static_cast<std::uintptr_t>(Start(s)), End(s) + 1);
      }
      EraseSelection(edit);
      return 0;
    }
  }
  return CallPreviousEditProc(edit, message, wParam, lParam);
}

void SubclassSearchEdit(EditField* edit) {
  EditProc previous = edit->proc ? edit->proc : DefaultEditProc;
  edit->proc = HebrewEditProc;
  // On a second call the procedure found is HebrewEditProc itself; storing it as previous would
  // make the chain lead back here without end.
  if (previous != HebrewEditProc) edit->previous = previous;
}
