/*
 * Runs the font dialog's logic on plain control data, turning messages into a sample and, on OK,
 * into the caller's FontChoice. Initialisation collects the faces, fills both lists and sets the
 * focus; that focus change comes back through FontDialog as a command, which builds the first
 * sample. Selections gather in the working font of FontDialogData, a single global state, so only
 * one opening can be under way at a time. The face list lives from initialisation until OK or
 * Cancel.
 */
#include "dialogs/font_dialog.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "platform/draw/font_catalogue.h"
#include "platform/base/heap.h"
#include "platform/ui/message_box.h"

using namespace platform;

FontDialogState FontDialogData;

namespace {

constexpr std::int32_t UnicodeBase = 1488;

std::u16string_view FaceText(const char16_t* face) { return std::u16string_view(face); }

// Cuts a long name to 31 units, so there is always room for the terminator.
void CopyFace(char16_t (&to)[32], std::u16string_view from) {
  const std::size_t n = std::min<std::size_t>(from.size(), 31);
  std::copy_n(from.begin(), n, to);
  to[n] = 0;
}

std::u16string FormatNumber(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// SetFocus: the list boxes tell the dialog when they gain or lose it.
void SetDialogFocus(FontDialogControls& dialog, int id) {
  // The new focus is stored before any notification goes out, so the handler already sees it.
  // Moving from one list to the other sends two commands, and each of them refreshes the sample.
  const int previous = std::exchange(dialog.focus, id);
  if (previous == id) return;
  if (previous == FaceListId || previous == SizeListId) {
    FontDialog(dialog, WM_COMMAND, MakeCommand(previous, LBN_KILLFOCUS), nullptr);
  }
  if (id == FaceListId || id == SizeListId) {
    FontDialog(dialog, WM_COMMAND, MakeCommand(id, LBN_SETFOCUS), nullptr);
  }
}

void FillSizeList(ListBox& list, std::int32_t size) {
  ListBoxResetContent(list);
  const bool listed = std::find(SizeTable.begin(), SizeTable.end(), size) != SizeTable.end();
  // True from the start when there is nothing to insert: no size is stored, or the table already
  // has it and it would be listed twice.
  bool inserted = size == 0 || listed;
  for (int value : SizeTable) {
    // An unlisted size goes before the first larger entry, which relies on the table being in
    // ascending order: between neighbours 12 and 14, a size of 13 lands in the middle.
    if (!inserted && value > size) {
      ListBoxAddString(list, FormatNumber(size));
      inserted = true;
    }
    ListBoxAddString(list, FormatNumber(value));
  }
  if (size != 0) ListBoxSelectString(list, LB_ERR, FormatNumber(size));
}

// Only records the result; nothing is closed or released here.
void EndDialog(FontDialogControls& dialog, int result) { dialog.endResult = result; }

}  // namespace

bool IsDlgButtonChecked(const FontDialogControls& dialog, int id) {
  if (id == Base224ButtonId) return dialog.checked224;
  if (id == Base1488ButtonId) return dialog.checked1488;
  return false;
}

void CheckDlgButton(FontDialogControls& dialog, int id, bool checked) {
  if (id == Base224ButtonId) dialog.checked224 = checked;
  if (id == Base1488ButtonId) dialog.checked1488 = checked;
}

// Reads an optional minus and decimal digits: "-12" gives -12. Any other character makes the whole
// text 0, as does an empty text, and callers take 0 to mean no size.
std::int32_t ParseSizeText(std::u16string_view text) {
  const bool negative = !text.empty() && text.front() == u'-';
  if (negative) text.remove_prefix(1);
  std::int64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return 0;
    // Clamped at each digit, so even a very long number cannot overflow the 64-bit value, and the
    // result fits 32 bits.
    value = std::min<std::int64_t>(value * 10 + (c - u'0'), INT32_MAX);
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

// Appends one face to the list, taking records from blocks of FaceBlockRecords. Answers 1 to go on
// and 0 when no block could be had, which ends the enumeration.
int EnumFaceProc(const char16_t* face, bool hebrew) {
  FaceList& list = FontDialogData.faces;
  FaceRecord* record;
  if (list.freeInBlock == 0) {
    void* block = AllocZeroed(sizeof(FaceRecord) * FaceBlockRecords);
    if (!block) return 0;
    record = static_cast<FaceRecord*>(block);
    for (int i = 0; i < FaceBlockRecords; ++i) new (&record[i]) FaceRecord{};
    // Marks the record whose address is also the block's address. ReleaseFaceList finds the blocks
    // by this mark, since the other records cannot be freed singly.
    record->blockStart = 1;
    list.freeInBlock = FaceBlockRecords;
  } else {
    record = list.last + 1;  // a block is filled front to back
  }
  --list.freeInBlock;
  CopyFace(record->face, FaceText(face));
  record->charset = hebrew ? HebrewCharset : AnsiCharset;
  if (list.last) list.last->next = record; else list.first = record;
  list.last = record;
  return 1;
}

void ReleaseFaceList() {
  FaceList& list = FontDialogData.faces;
  // A block is freed only once the walk has left it.
  FaceRecord* block = nullptr;
  for (FaceRecord* record = list.first; record; record = record->next) {
    if (record->blockStart) {
      // With blocks A and B, A is freed on reaching B's first record, and B after the loop.
      FreeBytes(block);
      block = record;
    }
  }
  FreeBytes(block);
  // Clears last and freeInBlock too, so the next face starts a new block instead of continuing in
  // a freed one.
  list = FaceList{};
}

void SetSampleText(FontDialogControls& dialog, std::int32_t base) {
  std::u16string text(27, u'\0');
  // The 27 letters run from last to first: base 1488 gives 1514 down to 1488.
  for (int i = 0; i < 27; ++i) text[i] = static_cast<char16_t>(base + 26 - i);
  dialog.sampleText = text;
}

// Takes the current selections into the working font, then either commits them to the caller's
// choice or rebuilds the sample. A list without a selection leaves the earlier working value
// standing.
void RefreshFontSample(FontDialogControls& dialog, SampleRefresh reason) {
  FontDialogState& state = FontDialogData;
  if (int i = ListBoxGetCurSel(dialog.faceList); i >= 0) {
    CopyFace(state.working.face, ListBoxGetText(dialog.faceList, i));
  }
  if (int i = ListBoxGetCurSel(dialog.sizeList); i >= 0) {
    state.working.height = ParseSizeText(ListBoxGetText(dialog.sizeList, i));
  }
  state.sampleFont.reset();

  // Only a list change may switch the letter base. A button press skips this, so the base the user
  // has just picked is not overridden.
  if (reason == SampleRefresh::FromList && state.working.face[0] != 0) {
    for (const FaceRecord* r = state.faces.first; r; r = r->next) {
      if (FaceText(r->face) != FaceText(state.working.face)) continue;
      if (r->charset == HebrewCharset && !IsDlgButtonChecked(dialog, Base1488ButtonId)) {
        CheckDlgButton(dialog, Base224ButtonId, false);
        CheckDlgButton(dialog, Base97ButtonId, false);
        CheckDlgButton(dialog, Base1488ButtonId, true);
        SetSampleText(dialog, UnicodeBase);
      }
      // The first record with the face's name decides, even if a later one has the same name.
      break;
    }
  }

  if (reason == SampleRefresh::Commit) {
    FontChoice& choice = *state.choice;
    // A height of 0 means no usable size, so the caller's previous size stays.
    if (state.working.height != 0) choice.size = state.working.height;
    if (IsDlgButtonChecked(dialog, Base224ButtonId)) {
      choice.letterBase = 224;
    } else if (IsDlgButtonChecked(dialog, Base97ButtonId)) {
      choice.letterBase = 97;
    } else if (IsDlgButtonChecked(dialog, Base1488ButtonId)) {
      choice.letterBase = UnicodeBase;
    }
    if (state.working.face[0] != 0) CopyFace(choice.face, FaceText(state.working.face));
    // A commit stops before a new sample is made, so the state's sample font stays empty after OK.
    return;
  }

  state.sampleFont = state.working;
  dialog.sampleFont = state.sampleFont;
}

void InitFontDialog(FontDialogControls& dialog, FontChoice* choice) {
  FontDialogState& state = FontDialogData;
  ReleaseFaceList();  // normally empty already: OK and Cancel release it
  state.working = WorkingFont{};
  state.choice = choice;
  // Written straight into the caller's record, so the default base remains there after Cancel as
  // well.
  if (choice->letterBase == 0) choice->letterBase = UnicodeBase;

  SetSampleText(dialog, choice->letterBase);
  switch (choice->letterBase) {
    case 224: CheckDlgButton(dialog, Base224ButtonId, true); break;
    case UnicodeBase: CheckDlgButton(dialog, Base1488ButtonId, true); break;
    case 97: CheckDlgButton(dialog, Base97ButtonId, true); break;
    default: break;
  }

  for (const FontFace& face : ListFontFaces()) {
    // When memory runs out, the dialog carries on with the faces collected so far.
    if (!EnumFaceProc(face.name.c_str(), face.hebrew)) break;
  }

  ListBoxResetContent(dialog.faceList);
  for (const FaceRecord* r = state.faces.first; r; r = r->next) {
    ListBoxAddString(dialog.faceList, FaceText(r->face));
  }
  // Without a choice the view shows the default face: that is the one to
  // select, never whatever an empty prefix would match first.
  const std::u16string face = choice->face[0] != 0 ? std::u16string(FaceText(choice->face)) : DefaultFaceName();
  if (!face.empty()) ListBoxSelectString(dialog.faceList, LB_ERR, face);

  FillSizeList(dialog.sizeList, choice->size);
  // Must come last: the focus notification runs RefreshFontSample, which reads the selections, the
  // face list and the checked base set up above.
  SetDialogFocus(dialog, FaceListId);
}

int FontDialog(FontDialogControls& dialog, unsigned message, std::uint32_t command,
               FontChoice* choice) {
  switch (message) {
    case WM_INITDIALOG:
      InitFontDialog(dialog, choice);
      return 0;
    case WM_DESTROY:
      FontDialogData.sampleFont.reset();
      dialog.sampleFont.reset();
      return 1;
    case WM_COMMAND:
      break;
    default:
      return 0;
  }
  switch (CommandId(command)) {
    case IDOK:
      RefreshFontSample(dialog, SampleRefresh::Commit);
      ReleaseFaceList();
      EndDialog(dialog, IDOK);
      return 1;
    case IDCANCEL:
      ReleaseFaceList();
      EndDialog(dialog, IDCANCEL);
      return 1;
    case FaceListId:
    case SizeListId:
      // The notification code is not looked at, so gaining focus, losing it and changing the
      // selection all refresh alike.
      RefreshFontSample(dialog, SampleRefresh::FromList);
      return 0;
    case Base224ButtonId:
    case Base1488ButtonId:
      SetSampleText(dialog, CommandId(command) == Base224ButtonId ? 224 : UnicodeBase);
      RefreshFontSample(dialog, SampleRefresh::FromButton);
      return 0;
    default:
      return 0;
  }
}
