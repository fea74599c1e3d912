#pragma once
// A one-line edit field as the classic edit control behaves, without any
// widget: its text in stored order, the selection, one level of undo, a
// length limit and the clipboard. Messages go through the field's window
// procedure, so the Hebrew typing rules can stand in front of the default
// behaviour (SubclassSearchEdit). The Qt widget paints it and feeds it
// keys and clicks.
#include <cstdint>
#include <string>

// Messages, with their classic values.
inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr unsigned WM_CHAR = 0x0102;
inline constexpr unsigned EM_GETSEL = 0x00B0;
inline constexpr unsigned EM_SETSEL = 0x00B1;
inline constexpr unsigned EM_LINELENGTH = 0x00C1;
inline constexpr unsigned EM_REPLACESEL = 0x00C2;
inline constexpr unsigned EM_LIMITTEXT = 0x00C5;
inline constexpr unsigned EM_UNDO = 0x00C7;
inline constexpr unsigned WM_CUT = 0x0300;
inline constexpr unsigned WM_COPY = 0x0301;
inline constexpr unsigned WM_PASTE = 0x0302;

// The control characters WM_CHAR brings for the editing keys.
inline constexpr char16_t EditCharSelectAll = 0x01;  // Ctrl+A
inline constexpr char16_t EditCharCopy = 0x03;       // Ctrl+C
inline constexpr char16_t EditCharBackspace = 0x08;
inline constexpr char16_t EditCharPaste = 0x16;      // Ctrl+V
inline constexpr char16_t EditCharCut = 0x18;        // Ctrl+X
inline constexpr char16_t EditCharUndo = 0x1A;       // Ctrl+Z
// A control character: what typing never inserts.
constexpr bool IsControlCharacter(char16_t c) { return c < 0x20; }

struct EditField;
using EditProc = std::intptr_t (*)(EditField* edit, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

struct EditField {
  std::u16string text;
  std::int32_t anchor = 0;      // where the selection started
  std::int32_t caret = 0;       // where it ends; the caret stands here
  std::int32_t limit = 30000;   // units the user may type
  std::u16string undoText;      // what the last undoable change replaced
  std::int32_t undoAnchor = 0, undoCaret = 0;
  bool canUndo = false;
  EditProc proc = nullptr;      // none: the default behaviour
  EditProc previous = nullptr;  // what a replacing procedure passes messages on to
};

// The selection as its start and end (start <= end).
struct EditSelection {
  std::int32_t start, end;
};
EditSelection GetEditSelection(const EditField& edit);

// Sends a message through the field's procedure.
std::intptr_t SendEditMessage(EditField* edit, unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
// The behaviour of a plain edit: caret keys (Shift extends), Delete and
// Backspace, typed characters, Ctrl+A/C/V/X/Z, and the EM_ messages.
std::intptr_t DefaultEditProc(EditField* edit, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
// Sends the message to the procedure a replacing one stands in front of.
std::intptr_t CallPreviousEditProc(EditField* edit, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

// The field's new text, the whole of it selected; no undo.
void SetEditText(EditField* edit, std::u16string_view text);

// EM_GETSEL's answer: start in the low word, end in the high word.
constexpr std::intptr_t PackSelection(std::int32_t start, std::int32_t end) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(end) << 16) | static_cast<std::uint16_t>(start));
}

// Cut, copy and paste go through the system clipboard (platform/system/clipboard.h)
// in the order other programs keep text in, the order the lesson export
// gives (ClipboardConversion): the field shows stored order, so in the
// Unicode letter base it turns what it hands over and what it takes.
