/*
 * Runs a one-line edit field without a widget. A message enters through SendEditMessage, goes to
 * the field's own procedure or to DefaultEditProc, and there becomes a caret move, an edit,
 * clipboard work or an undo. The selection lies between anchor and caret, which may stand in
 * either order. Typing, deleting, cutting, pasting and EM_REPLACESEL all change the text through
 * Replace, which applies the length limit and can save the undo state. Positions count UTF-16
 * units in stored order.
 */
#include "search/edit_field.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "content/letter_code.h"
#include "platform/system/clipboard.h"
#include "platform/ui/key_state.h"
#include "platform/ui/virtual_keys.h"
#include "shell/display_settings.h"

namespace {

// The high bit tells that the key is down; the low bit, a toggle state, is masked out.
bool ShiftHeld() { return (platform::GetKeyState(platform::VK_SHIFT) & 0x8000) != 0; }

std::int32_t Length(const EditField& e) { return static_cast<std::int32_t>(e.text.size()); }

// Moves the caret; with extend the anchor stays, so the selection grows.
void MoveCaret(EditField* e, std::int32_t to, bool extend) {
  // Clamping here lets the arrow keys ask for caret - 1 or caret + 1 without checking the ends.
  e->caret = std::clamp(to, 0, Length(*e));
  if (!extend) e->anchor = e->caret;
}

void Replace(EditField* e, std::u16string_view with, bool undoable) {
  const EditSelection s = GetEditSelection(*e);
  // The selected units are about to go, so they count as room: with limit 10, 9 units of text and
  // 2 selected, 10 - (9 - 2) = 3 units fit. The room is 0 when the limit was lowered below what
  // the text already holds.
  const std::int32_t room = std::max(0, e->limit - (Length(*e) - (s.end - s.start)));
  with = with.substr(0, static_cast<std::size_t>(std::min<std::int32_t>(room, static_cast<std::int32_t>(with.size()))));
  // The state must be saved before the text changes, with the selection as it was then.
  if (undoable) {
    e->undoText = e->text;
    e->undoAnchor = e->anchor;
    e->undoCaret = e->caret;
    e->canUndo = true;
  }
  e->text.replace(static_cast<std::size_t>(s.start), static_cast<std::size_t>(s.end - s.start), with);
  e->anchor = e->caret = s.start + static_cast<std::int32_t>(with.size());
}

// Between the field's order and the clipboard's: the export's turn, which
// undoes itself. False when no storage could be had for it.
bool TurnForClipboard(std::u16string& text) {
  if (!ClipboardConversion(SettingsDisplayConversion()).reverse) return true;
  // Zero means success. The turn works in place, so callers pass their own copy and not the
  // field's text.
  return ReverseForDisplay(text.data(), static_cast<std::int32_t>(text.size())) == 0;
}

// True when the selection went to the clipboard.
bool Copy(const EditField& e) {
  const EditSelection s = GetEditSelection(e);
  if (s.start == s.end) return false;
  std::u16string part = e.text.substr(static_cast<std::size_t>(s.start), static_cast<std::size_t>(s.end - s.start));
  // The turn comes first, so when it fails the clipboard keeps what it had.
  return TurnForClipboard(part) && platform::WriteClipboard(part);
}

// A cut that could not copy keeps the text.
void Cut(EditField* e) {
  if (Copy(*e)) Replace(e, u"", true);
}

void Paste(EditField* e) {
  std::optional<std::u16string> held = platform::ReadClipboard();
  if (!held) return;
  // Done before Replace applies the limit, so dropped characters take up no room: "ab", a line
  // break and "cd" arrive as "abcd".
  std::erase_if(*held, IsControlCharacter);  // one line
  if (TurnForClipboard(*held)) Replace(e, *held, true);
}

void Undo(EditField* e) {
  if (!e->canUndo) return;
  // Swapping instead of copying keeps the state just left, so a second undo brings the change
  // back; canUndo stays true for that.
  std::swap(e->text, e->undoText);
  std::swap(e->anchor, e->undoAnchor);
  std::swap(e->caret, e->undoCaret);
}

// Delete (forward) or Backspace (back) with nothing selected: one unit.
void Erase(EditField* e, bool forward) {
  EditSelection s = GetEditSelection(*e);
  if (s.start == s.end) {
    // Leaving at either end of the text, before Replace, keeps the saved undo state from being
    // overwritten by a key that deletes nothing.
    if (forward ? s.end >= Length(*e) : s.start == 0) return;
    // The neighbouring unit is selected and then removed like any selection. In "abc" with the
    // caret at 1, Delete takes 1..2 (the b) and Backspace 0..1 (the a). Undo therefore brings the
    // unit back selected.
    if (forward) e->caret = s.end + 1, e->anchor = s.start;
    else e->anchor = s.end, e->caret = s.start - 1;
  }
  Replace(e, u"", true);
}

std::intptr_t KeyDown(EditField* e, int key) {
  const bool shift = ShiftHeld();
  switch (key) {
    case platform::VK_LEFT: {
      const EditSelection s = GetEditSelection(*e);
      // Without Shift an arrow first collapses a selection to its edge: with 2..5 selected, Left
      // goes to 2 and Right to 5, wherever the caret stood.
      MoveCaret(e, (!shift && s.start != s.end) ? s.start : e->caret - 1, shift);
      break;
    }
    case platform::VK_RIGHT: {
      const EditSelection s = GetEditSelection(*e);
      MoveCaret(e, (!shift && s.start != s.end) ? s.end : e->caret + 1, shift);
      break;
    }
    case platform::VK_HOME: MoveCaret(e, 0, shift); break;
    case platform::VK_END: MoveCaret(e, Length(*e), shift); break;
    case platform::VK_DELETE:
      if (shift) {  // Shift+Delete cuts
        Cut(e);
      } else {
        Erase(e, true);
      }
      break;
    // Backspace is not handled as a key press: it arrives as a WM_CHAR, and acting on both would
    // delete twice.
    default: break;
  }
  return 0;
}

std::intptr_t Char(EditField* e, char16_t c) {
  switch (c) {
    case EditCharSelectAll: e->anchor = 0, e->caret = Length(*e); return 0;
    case EditCharCopy: Copy(*e); return 0;
    case EditCharBackspace: Erase(e, false); return 0;
    case EditCharPaste: Paste(e); return 0;
    case EditCharCut: Cut(e); return 0;
    case EditCharUndo: Undo(e); return 0;
    default: break;
  }
  // Control characters without an editing meaning, such as Tab, Enter and Escape, end here and
  // leave the selection alone.
  if (IsControlCharacter(c)) return 0;
  Replace(e, std::u16string_view(&c, 1), true);
  return 0;
}

}  // namespace

EditSelection GetEditSelection(const EditField& edit) {
  return {std::min(edit.anchor, edit.caret), std::max(edit.anchor, edit.caret)};
}

std::intptr_t SendEditMessage(EditField* edit, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  return (edit->proc ? edit->proc : DefaultEditProc)(edit, message, wParam, lParam);
}

std::intptr_t CallPreviousEditProc(EditField* edit, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  // With no previous procedure the answer is 0, without falling back on DefaultEditProc; whoever
  // installs a replacement has to fill in previous to keep the default behaviour.
  return edit->previous ? edit->previous(edit, message, wParam, lParam) : 0;
}

std::intptr_t DefaultEditProc(EditField* e, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case WM_KEYDOWN: return KeyDown(e, static_cast<int>(wParam));
    case WM_CHAR: return Char(e, static_cast<char16_t>(wParam));
    case EM_GETSEL: {
      const EditSelection s = GetEditSelection(*e);
      // A selection of 2..5 is answered as 0x00050002.
      return PackSelection(s.start, s.end);
    }
    case EM_SETSEL: {
      // -1 as the start keeps the caret and drops the selection; -1 as the
      // end (or any end past it) means the end of the text.
      const auto start = static_cast<std::int32_t>(static_cast<std::intptr_t>(wParam));
      const auto end = static_cast<std::int32_t>(lParam);
      if (start < 0) {
        e->anchor = e->caret;
        return 0;
      }
      // The ends are not sorted, so a start behind the end puts the caret in front of the anchor.
      // In a text of 5 units, 0 and -1 select everything, and 2 and 9 select 2..5.
      e->anchor = std::min(start, Length(*e));
      e->caret = (end < 0) ? Length(*e) : std::min(end, Length(*e));
      return 0;
    }
    case EM_LINELENGTH: return Length(*e);
    // lParam must be the address of zero-terminated UTF-16 text, not null; wParam says whether the
    // change can be undone.
    case EM_REPLACESEL: Replace(e, reinterpret_cast<const char16_t*>(lParam), wParam != 0); return 0;
    // Zero restores the default limit. Text already longer than the new limit is not cut; it just
    // cannot grow.
    case EM_LIMITTEXT: e->limit = wParam == 0 ? 30000 : static_cast<std::int32_t>(wParam); return 0;
    case EM_UNDO: Undo(e); return 1;
    case WM_CUT: Cut(e); return 0;
    case WM_COPY: Copy(*e); return 0;
    case WM_PASTE: Paste(e); return 0;
    default: return 0;
  }
}

void SetEditText(EditField* edit, std::u16string_view text) {
  // A negative limit counts as 0, since as an unsigned length it would let everything through. The
  // new string is built before the old one is replaced, so text may be a view into the field
  // itself.
  edit->text = std::u16string(text.substr(0, static_cast<std::size_t>(std::max(0, edit->limit))));
  edit->anchor = 0;
  edit->caret = static_cast<std::int32_t>(edit->text.size());
  edit->canUndo = false;
  edit->undoText.clear();
}
