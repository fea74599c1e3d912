// The search field on the Hebrew keyboard, without widgets: typing right to
// left, the Home/End/Delete/Backspace rules, Scroll Lock, the keyboard
// picture, and what Enter does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <optional>
#include <string>
#include <vector>

#include "book/book_resources.h"
#include "content/content_blob.h"
#include "content/letter_code.h"
#include "platform/system/clipboard.h"
#include "shell/flags.h"
#include "platform/base/heap.h"
#include "platform/ui/key_state.h"
#include "platform/base/resource_table.h"
#include "shell/settings_record.h"
#include "platform/ui/virtual_keys.h"
#include "search/hebrew_keys.h"
#include "search/latin_keys.h"
#include "search/search_dialog.h"
#include "search/search_pattern.h"
#include "tests/search/book_view_fixture.h"
#include "platform/system/services.h"
#include "tests/support/scoped_hook.h"

namespace {

class HebrewEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsRecord();
    platform::ResetKeyState();
    Settings.fontChoice.letterBase = 1488;
    SendEditMessage(&edit, EM_LIMITTEXT, SearchEditLimit);
    SubclassSearchEdit(&edit);
  }
  void TearDown() override { platform::ResetKeyState(); }

  void Type(std::u16string_view keys) {
    for (char16_t c : keys) SendEditMessage(&edit, WM_CHAR, c);
  }
  void Key(int vk) { SendEditMessage(&edit, WM_KEYDOWN, static_cast<std::uintptr_t>(vk)); }
  void Caret(int at) { SendEditMessage(&edit, EM_SETSEL, static_cast<std::uintptr_t>(at), at); }
  int CaretAt() const { return edit.caret; }

  EditField edit;
};

TEST_F(HebrewEditTest, LettersGoInRightToLeft) {
  Type(u"thk");
  EXPECT_EQ(edit.text, u"\u05DC\u05D9\u05D0");
  EXPECT_EQ(CaretAt(), 0);
  EXPECT_EQ(edit.anchor, 0);
  SetSearchPattern(edit.text.c_str());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Settings.searchPattern)), "\x6D\x6A\x61");
}

TEST_F(HebrewEditTest, ShiftDoesNotChangeTheLetter) {
  Type(u"T");
  EXPECT_EQ(edit.text, u"\u05D0");
}

TEST_F(HebrewEditTest, KeysOutsideTheLettersFollowTheTable) {
  Type(u"q;w'/ ?*");
  // Typed right to left: the last key stands first.
  EXPECT_EQ(edit.text, u"*? .,'\u05E3/");
}

TEST_F(HebrewEditTest, DigitsGoInLeftToRight) {
  Type(u"12");
  EXPECT_EQ(edit.text, u"12");
  EXPECT_EQ(CaretAt(), 2);
}

TEST_F(HebrewEditTest, HomeAndEndAreSwapped) {
  Type(u"abc");
  Key(platform::VK_HOME);
  EXPECT_EQ(CaretAt(), 3);
  Key(platform::VK_END);
  EXPECT_EQ(CaretAt(), 0);
}

TEST_F(HebrewEditTest, DeleteErasesLeftAndBackspaceRightOfTheCaret) {
  Type(u"abc");  // stored: c b a (in Hebrew), caret 0
  Caret(1);
  Key(platform::VK_DELETE);
  EXPECT_EQ(edit.text, u"\u05E0\u05E9");
  EXPECT_EQ(CaretAt(), 0);
  SendEditMessage(&edit, WM_CHAR, 8);
  EXPECT_EQ(edit.text, u"\u05E9");
  EXPECT_EQ(CaretAt(), 0);
}

TEST_F(HebrewEditTest, DeleteAtTheStartAndBackspaceAtTheEndDoNothing) {
  Type(u"ab");
  Caret(0);
  Key(platform::VK_DELETE);
  EXPECT_EQ(edit.text.size(), 2u);
  Caret(2);
  SendEditMessage(&edit, WM_CHAR, 8);
  EXPECT_EQ(edit.text.size(), 2u);
  EXPECT_EQ(CaretAt(), 2);
}

TEST_F(HebrewEditTest, DeleteAndBackspaceEraseASelection) {
  Type(u"abcd");
  SendEditMessage(&edit, EM_SETSEL, 1, 3);
  Key(platform::VK_DELETE);
  EXPECT_EQ(edit.text.size(), 2u);
  SendEditMessage(&edit, EM_SETSEL, 0, -1);
  SendEditMessage(&edit, WM_CHAR, 8);
  EXPECT_TRUE(edit.text.empty());
}

TEST_F(HebrewEditTest, ScrollLockTypesLatinAndErasesAsUsual) {
  platform::NoteKeyDown(platform::VK_SCROLL);
  platform::NoteKeyUp(platform::VK_SCROLL);
  Type(u"tx");
  EXPECT_EQ(edit.text, u"tx");
  SendEditMessage(&edit, WM_CHAR, 8);
  EXPECT_EQ(edit.text, u"t");
  Key(platform::VK_HOME);
  EXPECT_EQ(CaretAt(), 0);
  platform::NoteKeyDown(platform::VK_SCROLL);  // the second press turns it off
  platform::NoteKeyUp(platform::VK_SCROLL);
  Type(u"t");
  EXPECT_EQ(edit.text, u"\u05D0t");
}

TEST_F(HebrewEditTest, ScrollLockHeldCountsAsOn) {
  platform::SetKeyToggled(platform::VK_SCROLL, true);
  platform::NoteKeyDown(platform::VK_SCROLL);  // turns it off, but it is held
  Type(u"t");
  EXPECT_EQ(edit.text, u"t");
}

TEST_F(HebrewEditTest, TheLimitIs33) {
  Type(std::u16string(40, u't'));
  EXPECT_EQ(edit.text.size(), 33u);
}

TEST_F(HebrewEditTest, ReplacementsUndo) {
  Type(u"th");
  SendEditMessage(&edit, WM_CHAR, 0x1A);  // Ctrl+Z
  EXPECT_EQ(edit.text, u"\u05D0");
  EXPECT_EQ(CaretAt(), 0);
}

// The clipboard holds text as the lesson export gives it: reading order
// with brackets mirrored back in the Unicode base, the field's own order in
// the bases at Latin places unless Reverse turns the display around.
struct ClipboardCase {
  const char* name;
  std::int32_t base;
  bool reverse;
  const char16_t* keys;   // typed into an empty field
  const char16_t* shown;  // what the field then holds
  const char16_t* board;  // what a cut of all of it puts on the clipboard
};

class ClipboardTest : public HebrewEditTest, public ::testing::WithParamInterface<ClipboardCase> {
 protected:
  std::optional<std::u16string> board;
  ScopedHook<platform::ClipboardAccess> clipboard_{&platform::system::Services::clipboard,
                                                   {[this] { return board; }, [this](std::u16string_view s) {
                                                      board = std::u16string(s);
                                                      return true;
                                                    }}};
};

TEST_P(ClipboardTest, CutAndPasteTurnAsTheExportDoes) {
  const ClipboardCase& c = GetParam();
  Settings.fontChoice.letterBase = c.base;
  if (c.reverse) Settings.flags |= FlagReverse;
  Type(c.keys);
  ASSERT_EQ(edit.text, c.shown);
  SendEditMessage(&edit, EM_SETSEL, 0, -1);
  SendEditMessage(&edit, WM_CHAR, 0x18);  // Ctrl+X
  EXPECT_EQ(board, std::u16string(c.board));
  EXPECT_TRUE(edit.text.empty());
  SendEditMessage(&edit, WM_CHAR, 0x16);  // Ctrl+V
  EXPECT_EQ(edit.text, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Bases, ClipboardTest,
    ::testing::Values(
        // Shows "(" lamed yod alef: reading order is alef yod lamed ")".
        ClipboardCase{"Unicode", 1488, false, u"thk(", u"(\u05DC\u05D9\u05D0", u"\u05D0\u05D9\u05DC)"},
        ClipboardCase{"UnicodeReversed", 1488, true, u"thk(", u"(\u05DC\u05D9\u05D0", u"\u05D0\u05D9\u05DC)"},
        ClipboardCase{"Latin1", 224, false, u"thk(", u"(\u00EC\u00E9\u00E0", u"(\u00EC\u00E9\u00E0"},
        ClipboardCase{"Latin1Reversed", 224, true, u"thk(", u"(\u00EC\u00E9\u00E0", u"\u00E0\u00E9\u00EC)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HebrewEditTest, NothingIsCutWhenTheClipboardCannotBeOpened) {
  ScopedHook<platform::ClipboardAccess> closed(
      &platform::system::Services::clipboard,
      {[] { return std::optional<std::u16string>(); }, [](std::u16string_view) { return false; }});
  Type(u"thk");
  SendEditMessage(&edit, EM_SETSEL, 0, -1);
  SendEditMessage(&edit, WM_CUT);
  EXPECT_EQ(edit.text, u"\u05DC\u05D9\u05D0");
  SendEditMessage(&edit, WM_PASTE);
  EXPECT_EQ(edit.text, u"\u05DC\u05D9\u05D0");
}

struct CellCase {
  const char* name;
  int x, y;
  int letter;  // -1: a space, -2: nothing
};

class KeyboardTest : public HebrewEditTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(KeyboardTest, ClickTypesTheCellsLetter) {
  const platform::Rect picture{30, 40, 30 + KeyboardWidth, 40 + KeyboardHeight};
  const CellCase& c = GetParam();
  const int result = KeyboardHitTest(&edit, picture, picture.left + c.x, picture.top + c.y);
  if (c.letter == -2) {
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(edit.text.empty());
    return;
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(edit.text, std::u16string(1, c.letter == -1 ? u' ' : static_cast<char16_t>(1488 + c.letter)));
  EXPECT_EQ(CaretAt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, KeyboardTest,
    ::testing::Values(CellCase{"TopRight", 152, 0, 0}, CellCase{"RightBorderLine", 153, 0, 0}, CellCase{"TopLeft", 0, 24, 8},
                      CellCase{"SecondRowRight", 152, 25, 9}, CellCase{"SecondRowFinalKaf", 110, 30, 10},
                      CellCase{"BottomLeft", 0, 74, 26}, CellCase{"BottomRight", 153, 74, 18},
                      CellCase{"SpaceBarLeft", 34, 80, -1}, CellCase{"SpaceBarRight", 118, 94, -1},
                      CellCase{"BandLeftOfSpaceBar", 33, 80, -2}, CellCase{"BandRightOfSpaceBar", 119, 80, -2},
                      CellCase{"PastTheRight", 154, 10, -2}, CellCase{"PastTheBottom", 50, 95, -2},
                      CellCase{"AboveTheTop", 50, -1, -2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HebrewEditTest, CellNumbersOutsideTheKeyboardDoNothing) {
  // A field with text, a selection and something to undo: an insert of any
  // kind, even of nothing, would change one of them.
  Type(u"tc");
  SendEditMessage(&edit, EM_SETSEL, 1, 2);
  const EditField before = edit;
  for (const int cell : {28, 29, -1, -28, 1000}) {
    SCOPED_TRACE(cell);
    InsertKeyboardCell(&edit, cell);
    EXPECT_EQ(edit.text, before.text);
    EXPECT_EQ(edit.anchor, before.anchor);
    EXPECT_EQ(edit.caret, before.caret);
    EXPECT_EQ(edit.undoText, before.undoText);
    EXPECT_EQ(edit.canUndo, before.canUndo);
  }
  // The edges just inside do insert, so the field above was able to change.
  InsertKeyboardCell(&edit, 27);
  InsertKeyboardCell(&edit, 0);
  EXPECT_EQ(edit.text, u"\u05D1 \u05EA");
  InsertKeyboardCell(nullptr, 1);  // no field: nothing to type into, and no fault
}

// The keys by their position agree with the desktop's own definition of the
// Israeli layout: each key it gives a Hebrew letter, a slash, an apostrophe,
// a period or a comma types just that.
TEST_F(HebrewEditTest, KeyPositionsTypeTheIsraeliLayout) {
  std::ifstream symbols("/usr/share/X11/xkb/symbols/il"), codes("/usr/share/X11/xkb/keycodes/evdev");
  if (!symbols || !codes) GTEST_SKIP() << "the keyboard definitions (xkb-data) are not installed";
  std::map<std::string, std::uint32_t> keycodes;
  const std::regex code(R"(^\s*(<\w+>)\s*=\s*(\d+)\s*;)");
  std::smatch m;
  for (std::string line; std::getline(codes, line);)
    if (std::regex_search(line, m, code)) keycodes[m[1]] = static_cast<std::uint32_t>(std::stoul(m[2]));
  // Hebrew keysyms in letter order, 0..26.
  const std::vector<std::string> letters = {
      "aleph", "bet", "gimel", "dalet", "he", "waw", "zain", "chet", "tet", "yod", "finalkaph", "kaph", "lamed", "finalmem",
      "mem", "finalnun", "nun", "samech", "ayin", "finalpe", "pe", "finalzade", "zade", "qoph", "resh", "shin", "taw"};
  const std::map<std::string, char16_t> signs = {{"slash", u'/'}, {"apostrophe", u'\''}, {"period", u'.'}, {"comma", u','}};
  const std::regex key(R"(^\s*key\s+(<\w+>)\s*\{\s*\[\s*(\w+))");
  int checked = 0;
  bool basic = false;
  for (std::string line; std::getline(symbols, line);) {
    if (line.find("xkb_symbols \"basic\"") != std::string::npos) basic = true;
    if (basic && line.rfind("};", 0) == 0) break;
    if (!basic || !std::regex_search(line, m, key)) continue;
    const std::string symbol = m[2];
    std::optional<char16_t> expected;
    if (symbol.rfind("hebrew_", 0) == 0) {
      const auto at = std::find(letters.begin(), letters.end(), symbol.substr(7));
      ASSERT_NE(at, letters.end()) << symbol;
      expected = static_cast<char16_t>(1488 + (at - letters.begin()));
    } else if (signs.count(symbol)) {
      expected = signs.at(symbol);
    }
    if (!expected) continue;
    SCOPED_TRACE(m[1].str() + " " + symbol);
    ASSERT_TRUE(keycodes.count(m[1]));
    for (const bool shift : {false, true}) {
      const char16_t typed = LatinKeyAt(keycodes[m[1]], shift);
      // Shift keeps a letter key's letter; on the sign keys it types their
      // shifted signs, as a Latin keyboard does.
      if (shift && !(LatinKeyAt(keycodes[m[1]], false) >= u'a' && LatinKeyAt(keycodes[m[1]], false) <= u'z')) continue;
      ASSERT_NE(typed, 0);
      SetEditText(&edit, u"");
      Type(std::u16string(1, typed));
      EXPECT_EQ(edit.text, std::u16string(1, *expected)) << (shift ? "with Shift" : "");
    }
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(HebrewKeyTable.size())) << "every key of the table is in the layout";
}

// A Hebrew letter typed as text, as an input method or a Hebrew layout
// gives it, is that letter in every letter base.
TEST_F(HebrewEditTest, HebrewLetterAsTextIsThatLetterInEveryBase) {
  for (const std::int32_t base : {1488, 224, 97}) {
    SCOPED_TRACE(base);
    Settings.fontChoice.letterBase = base;
    SetEditText(&edit, u"");
    Type(u"\u05D0\u05EA");
    EXPECT_EQ(edit.text, (std::u16string{static_cast<char16_t>(base + 26), static_cast<char16_t>(base)}));
  }
}

// Opening and Enter, over the stored book.
class SearchDialogLogicTest : public BookViewTest {
 protected:
  EditField edit;
  int dialog = 0;
};

TEST_F(SearchDialogLogicTest, OpensWithThePatternSelectedInStoredOrder) {
  std::strcpy(reinterpret_cast<char*>(Settings.searchPattern), "mja");
  Settings.flags |= FlagReverse;
  InitSearchDialog(&edit);
  EXPECT_EQ(edit.text, u"\u05DC\u05D9\u05D0") << "shown as stored, Reverse or not";
  EXPECT_EQ(edit.anchor, 0);
  EXPECT_EQ(edit.caret, 3);
  EXPECT_EQ(edit.limit, 33);
  EXPECT_EQ(edit.proc, HebrewEditProc);
  EXPECT_EQ(SearchDialogData.font.height, 12);
  EXPECT_EQ(SearchDialogData.font.face, std::u16string_view(u"Face"));
  // Confirming it unchanged stores it unchanged.
  ConfirmSearch(&dialog, &edit);
  EXPECT_STREQ(reinterpret_cast<const char*>(Settings.searchPattern), "mja");
}

TEST_F(SearchDialogLogicTest, EnterWithAnEmptyFieldClosesWithoutSearching) {
  std::strcpy(reinterpret_cast<char*>(Settings.searchPattern), "a");
  InitSearchDialog(&edit);
  SetEditText(&edit, u"");
  EXPECT_EQ(ConfirmSearch(&dialog, &edit), 1);
  EXPECT_EQ(Settings.searchPattern[0], 0);
  EXPECT_EQ(view->highlightEnd, 0) << "nothing was searched";
  EXPECT_TRUE(messages.requests.empty());
}

TEST_F(SearchDialogLogicTest, PatternFoundNowhereStaysOpenWithTheTextSelected) {
  InitSearchDialog(&edit);
  SetEditText(&edit, u"#%#");
  SendEditMessage(&edit, EM_SETSEL, 1, 1);
  EXPECT_EQ(ConfirmSearch(&dialog, &edit), 0);
  ASSERT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(messages.requests[0].owner, &dialog);
  EXPECT_EQ(edit.anchor, 0);
  EXPECT_EQ(edit.caret, 3);
  EXPECT_STREQ(reinterpret_cast<const char*>(Settings.searchPattern), "#%#") << "stays stored";
}

// With the Scroll Lock light on, capitals typed into the field find a
// transliteration of the book, which is stored in reading order.
TEST_F(SearchDialogLogicTest, ScrollLockCapitalsFindATransliteration) {
  platform::ResetKeyState();
  platform::SetKeyToggled(platform::VK_SCROLL, true);
  InitSearchDialog(&edit);
  for (char16_t c : std::u16string_view(u"TELEFON")) SendEditMessage(&edit, WM_CHAR, c);
  const bool found = ConfirmSearch(&dialog, &edit) == 1;
  platform::ResetKeyState();
  ASSERT_TRUE(found);
  EXPECT_EQ(Settings.currentLesson, 1);
  const std::string match(reinterpret_cast<const char*>(view->text + view->highlightStart),
                          static_cast<std::size_t>(view->highlightEnd - view->highlightStart));
  EXPECT_EQ(match, "TELEFON");
}

TEST_F(SearchDialogLogicTest, PatternFoundCloses) {
  InitSearchDialog(&edit);
  SetEditText(&edit, u"\u05D0");
  EXPECT_EQ(ConfirmSearch(&dialog, &edit), 1);
  EXPECT_NE(view->highlightEnd, 0);
}

}  // namespace
