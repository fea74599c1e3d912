#pragma once
// Choose Font: the face and size of the reading font and the letter base at
// which the letter code is shown. The logic works on FontDialogControls,
// the state of the dialog's controls; the window shows that state and
// reports the user's actions as commands to FontDialog.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "view/font_choice.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/list_box.h"
#include "resources/resource_ids.h"

inline constexpr std::uint8_t HebrewCharset = 177;
inline constexpr std::uint8_t AnsiCharset = 0;

// The sizes offered, in points, in list order.
inline constexpr std::array<int, 14> SizeTable{10, 11, 12, 14, 16, 18, 20,
                                               22, 24, 26, 28, 32, 52, 72};

// One enumerated face.
struct FaceRecord {
  char16_t face[32];        // zero-terminated
  std::uint8_t charset;     // HebrewCharset or AnsiCharset
  std::uint8_t blockStart;  // 1 on the first record of each block of 25
  FaceRecord* next;
};
inline constexpr int FaceBlockRecords = 25;

// The faces in enumeration order, in zeroed blocks of FaceBlockRecords.
struct FaceList {
  FaceRecord* first;
  FaceRecord* last;
  int freeInBlock;          // records still unused in the last block
};

// Face and height of a font to make: the height is a cell height in
// pixels (0: the default size), the face empty for the default face.
struct WorkingFont {
  std::int32_t height;
  char16_t face[32];
};

// The dialog's controls as the logic reads and sets them.
struct FontDialogControls {
  platform::ListBox faceList{true, {}, platform::LB_ERR};  // FaceListId, sorted
  platform::ListBox sizeList;          // SizeListId, in insertion order
  std::u16string sampleText;           // SampleFieldId
  std::optional<WorkingFont> sampleFont;  // the font set into the sample; none: the dialog's
  bool checked224 = false;             // Base224ButtonId
  bool checked1488 = false;            // Base1488ButtonId
  int focus = 0;                       // control with the keyboard focus
  int endResult = 0;                   // 0 while open, else the value it ended with
};

// The dialog's state, one record for the program, cleared at each opening.
struct FontDialogState {
  FontChoice* choice;
  FaceList faces;
  WorkingFont working;
  std::optional<WorkingFont> sampleFont;  // last font made for the sample
};
extern FontDialogState FontDialogData;

// The dialog procedure: WM_INITDIALOG (choice: the FontChoice to edit),
// WM_COMMAND (command: MakeCommand(id, notification)) and WM_DESTROY.
// Answers TRUE (1) or FALSE (0).
int FontDialog(FontDialogControls& dialog, unsigned message, std::uint32_t command,
               FontChoice* choice);
void InitFontDialog(FontDialogControls& dialog, FontChoice* choice);
// Appends one face; 1 to go on, 0 when no block could be allocated.
int EnumFaceProc(const char16_t* face, bool hebrew);
// The 27 units base + 26 down to base into the sample field.
void SetSampleText(FontDialogControls& dialog, std::int32_t base);
// What asks for a new sample: a letter-base button, OK (which commits the
// working font and base to the FontChoice) or a list.
enum class SampleRefresh { FromButton, Commit, FromList };
void RefreshFontSample(FontDialogControls& dialog, SampleRefresh reason);
void ReleaseFaceList();

// Checks of the letter-base buttons by id; Base97ButtonId and other ids: unchecked,
// and setting them does nothing.
bool IsDlgButtonChecked(const FontDialogControls& dialog, int id);
void CheckDlgButton(FontDialogControls& dialog, int id, bool checked);

// A list's selected text as a number, digit by digit; a leading '-' makes
// it negative. Empty or unparsable text gives 0.
std::int32_t ParseSizeText(std::u16string_view text);
