/*
 * Tests the font dialog's logic without a window, by sending messages to FontDialog with a plain
 * FontDialogControls in place of widgets. Each test opens with WM_INITDIALOG and a FontChoice, may
 * change selections and report them through WM_COMMAND, and ends with OK or Cancel. What the user
 * would see is read from the controls, and the outcome from the choice. The face records hang on
 * the shared FontDialogData, so the fixture resets it before a test and releases the list after
 * it.
 */
#include "dialogs/font_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "font_choice_maker.h"
#include "platform/draw/font_catalogue.h"
#include "platform/base/heap.h"
#include "platform/ui/message_box.h"
#include "platform/draw/services.h"
#include "tests/support/scoped_hook.h"

namespace {

using platform::FontFace;

// Faces of an imagined machine, in the catalogue's (unsorted) order.
std::vector<FontFace> FakeFaces() {
  // The names mix upper and lower case to test sorting, and Basalt is also the beginning of Basalt
  // Mono to test matching by prefix. The flag marks the Hebrew faces.
  return {{u"Cedar Serif", false}, {u"alef sans", true}, {u"Basalt", false},
          {u"Basalt Mono", false}, {u"Hadar", true}};
}

// Gives 27 characters from base + 26 down to base, so 224 yields 250 to 224. The controls hold the
// bare letters, without direction marks around them.
std::u16string SampleFrom(int base) {
  std::u16string s;
  for (int u = base + 26; u >= base; --u) s += static_cast<char16_t>(u);
  return s;
}

// What the user does once the dialog is open.
struct Action {
  enum Kind { Face, Size, Click, Ok, Cancel } kind;
  std::u16string text;  // Face, Size: the entry; Click: unused
  int id = 0;           // Click: the button
};

struct FontDialogCase {
  const char* name;
  FontChoice stored;
  std::vector<Action> actions;                   // the last one ends the dialog
  // Without a value the size list is not compared, for cases that are about something else.
  std::optional<std::vector<std::u16string>> sizes;  // size list after opening
  std::u16string sizeSelected;                   // empty: no selection
  bool checked224;                               // before the dialog ends
  bool checked1488;
  // Like the two checks above, this is compared after the edits but before the closing action.
  int sampleBase;                                // the sample field's letters
  int result;
  FontChoice chosen;
};

void PrintTo(const FontDialogCase& c, std::ostream* os) { *os << c.name; }

class FontDialogFixture : public ::testing::Test {
 protected:
  // The data is shared by all tests in the program, so each one starts from an empty state.
  void SetUp() override { FontDialogData = {}; }
  // Runs after a failed assertion too, so a test that stops early does not leave its face records
  // behind.
  void TearDown() override { ReleaseFaceList(); }
  ScopedHook<platform::FontCatalogue> catalogue_{&platform::draw::Services::listFontFaces, FakeFaces};
};

class FontDialogTest : public FontDialogFixture, public ::testing::WithParamInterface<FontDialogCase> {};

// Plays one user action in the order a real control follows: its state changes first, then it
// reports with WM_COMMAND. FontDialog reads the new state while handling the report, so the
// reverse order would show it the old one.
void Apply(FontDialogControls& dialog, const Action& action) {
  switch (action.kind) {
    case Action::Face:
    case Action::Size: {
      platform::ListBox& list = action.kind == Action::Face ? dialog.faceList : dialog.sizeList;
      const int id = action.kind == Action::Face ? FaceListId : SizeListId;
      const auto it = std::find(list.items.begin(), list.items.end(), action.text);
      // A misspelt entry in a case stops here, before the end position could be used as a
      // selection.
      ASSERT_NE(it, list.items.end());
      list.selection = static_cast<int>(it - list.items.begin());
      FontDialog(dialog, platform::WM_COMMAND, platform::MakeCommand(id, platform::LBN_SELCHANGE),
                 nullptr);
      break;
    }
    case Action::Click:  // an auto radio button checks itself, then reports
      dialog.checked224 = action.id == Base224ButtonId;
      dialog.checked1488 = action.id == Base1488ButtonId;
      FontDialog(dialog, platform::WM_COMMAND, platform::MakeCommand(action.id, 0), nullptr);
      break;
    case Action::Ok:
    case Action::Cancel:
      FontDialog(dialog, platform::WM_COMMAND,
                 action.kind == Action::Ok ? platform::IDOK : platform::IDCANCEL, nullptr);
      break;
  }
}

TEST_P(FontDialogTest, OpensEditsAndEnds) {
  const FontDialogCase& c = GetParam();
  FontChoice choice = c.stored;
  FontDialogControls dialog;
  // Only this message carries the choice. Later ones pass nullptr, so the dialog has to keep the
  // pointer, and choice must live until the dialog has ended.
  FontDialog(dialog, platform::WM_INITDIALOG, 0, &choice);
  if (c.sizes) {
    EXPECT_EQ(dialog.sizeList.items, *c.sizes);
  }
  // No selection reads as an empty text, which is how the cases for sizes 0 and 100 expect it.
  EXPECT_EQ(platform::ListBoxGetText(dialog.sizeList, dialog.sizeList.selection), c.sizeSelected);

  // Leaves out the last action, which ends the dialog, so the controls can be checked while it is
  // still open. Writing i + 1 < size() avoids the unsigned wrap that size() - 1 would have on an
  // empty list.
  for (std::size_t i = 0; i + 1 < c.actions.size(); ++i) Apply(dialog, c.actions[i]);
  EXPECT_EQ(dialog.checked224, c.checked224);
  EXPECT_EQ(dialog.checked1488, c.checked1488);
  EXPECT_EQ(dialog.sampleText, SampleFrom(c.sampleBase));
  Apply(dialog, c.actions.back());
  // Arrives after the dialog has already ended, so the procedure must cope with a destroy message
  // once its list is released.
  FontDialog(dialog, platform::WM_DESTROY, 0, nullptr);

  EXPECT_EQ(dialog.endResult, c.result);
  EXPECT_EQ(std::u16string(choice.face), std::u16string(c.chosen.face));
  EXPECT_EQ(choice.size, c.chosen.size);
  EXPECT_EQ(choice.letterBase, c.chosen.letterBase);
  EXPECT_EQ(FontDialogData.faces.first, nullptr);  // released at OK and at Cancel
}

// The 14 sizes the list offers by itself, in the order shown.
const std::vector<std::u16string> kPlainSizes{u"10", u"11", u"12", u"14", u"16", u"18", u"20",
                                              u"22", u"24", u"26", u"28", u"32", u"52", u"72"};
// Puts one more size in front of index at, which must lie between 0 and 14: 13 at index 3 gives
// 10, 11, 12, 13, 14 and so on.
std::vector<std::u16string> SizesWith(std::u16string extra, int at) {
  std::vector<std::u16string> v = kPlainSizes;
  v.insert(v.begin() + at, extra);
  return v;
}

const Action kOk{Action::Ok, u""};
const Action kCancel{Action::Cancel, u""};

// A stored size of 13 is added in its place, and 7 or -5 goes to the front, but 0 and 100 are not
// added. With nothing selected OK leaves the stored size, so 100 survives. The base 5D0 in the
// names is 1488 in hexadecimal. Base 97 belongs to neither button, so both stay unchecked and it
// is kept. In CancelLeavesTheChoice the pick of Hadar has already moved the controls to 1488, yet
// the choice keeps 224; its expected size selection is still 12 because that is read before the
// edits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontDialogTest,
    ::testing::Values(
        FontDialogCase{"Size13InsertedAndSelected", MakeChoice(u"Basalt", 13, 224), {kOk},
                       SizesWith(u"13", 3), u"13", true, false, 224, 1,
                       MakeChoice(u"Basalt", 13, 224)},
        FontDialogCase{"Size7ListedFirst", MakeChoice(u"Basalt", 7, 224), {kOk},
                       SizesWith(u"7", 0), u"7", true, false, 224, 1,
                       MakeChoice(u"Basalt", 7, 224)},
        FontDialogCase{"Size12NotListedTwice", MakeChoice(u"Basalt", 12, 224), {kOk}, kPlainSizes,
                       u"12", true, false, 224, 1, MakeChoice(u"Basalt", 12, 224)},
        FontDialogCase{"Size100NotListedNothingSelected", MakeChoice(u"Basalt", 100, 224), {kOk},
                       kPlainSizes, u"", true, false, 224, 1, MakeChoice(u"Basalt", 100, 224)},
        FontDialogCase{"Size0NothingSelectedPickedSizeWins",
                       MakeChoice(u"Basalt", 0, 224),
                       {{Action::Size, u"18"}, kOk},
                       kPlainSizes, u"", true, false, 224, 1, MakeChoice(u"Basalt", 18, 224)},
        FontDialogCase{"NegativeSizeSurvivesOk", MakeChoice(u"Basalt", -5, 224), {kOk},
                       SizesWith(u"-5", 0), u"-5", true, false, 224, 1,
                       MakeChoice(u"Basalt", -5, 224)},
        FontDialogCase{"HebrewFaceWhile224SwitchesTo5D0",
                       MakeChoice(u"Basalt", 12, 224),
                       {{Action::Face, u"Hadar"}, kOk},
                       std::nullopt, u"12", false, true, 1488, 1, MakeChoice(u"Hadar", 12, 1488)},
        FontDialogCase{"HebrewFaceWhile5D0ChangesNothing",
                       MakeChoice(u"Basalt", 12, 1488),
                       {{Action::Face, u"alef sans"}, kOk},
                       std::nullopt, u"12", false, true, 1488, 1,
                       MakeChoice(u"alef sans", 12, 1488)},
        FontDialogCase{"Clicking224RefillsSample",
                       MakeChoice(u"Basalt", 12, 1488),
                       {{Action::Click, u"", Base224ButtonId}, kOk},
                       std::nullopt, u"12", true, false, 224, 1, MakeChoice(u"Basalt", 12, 224)},
        FontDialogCase{"OkUntouchedKeepsEverything", MakeChoice(u"Cedar Serif", 16, 224), {kOk},
                       std::nullopt, u"16", true, false, 224, 1,
                       MakeChoice(u"Cedar Serif", 16, 224)},
        FontDialogCase{"OkUntouchedOnHebrewFaceTakes1488", MakeChoice(u"Hadar", 16, 224), {kOk},
                       std::nullopt, u"16", false, true, 1488, 1, MakeChoice(u"Hadar", 16, 1488)},
        FontDialogCase{"Base97ShowsNoCheckAndSurvivesOk", MakeChoice(u"Basalt", 12, 97), {kOk},
                       std::nullopt, u"12", false, false, 97, 1, MakeChoice(u"Basalt", 12, 97)},
        FontDialogCase{"Base0Becomes1488EvenWhenCancelled", MakeChoice(u"Basalt", 12, 0),
                       {kCancel}, std::nullopt, u"12", false, true, 1488, 2,
                       MakeChoice(u"Basalt", 12, 1488)},
        FontDialogCase{"CancelLeavesTheChoice",
                       MakeChoice(u"Basalt", 12, 224),
                       {{Action::Face, u"Hadar"}, {Action::Size, u"52"}, kCancel},
                       std::nullopt, u"12", false, true, 1488, 2, MakeChoice(u"Basalt", 12, 224)},
        FontDialogCase{"FaceNotListedKeepsOldFace", MakeChoice(u"Quartz", 12, 224), {kOk},
                       std::nullopt, u"12", true, false, 224, 1, MakeChoice(u"Quartz", 12, 224)},
        FontDialogCase{"FaceMatchedByPrefixIgnoringCase", MakeChoice(u"BASALT M", 12, 224),
                       {kOk}, std::nullopt, u"12", true, false, 224, 1,
                       MakeChoice(u"Basalt Mono", 12, 224)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontDialogTest, ListsFacesSortedAndShowsTheWorkingFont) {
  // The stored name is only a beginning in lower case, so the font below also shows that it was
  // matched to Cedar Serif.
  FontChoice choice = MakeChoice(u"cedar", 20, 224);
  FontDialogControls dialog;
  FontDialog(dialog, platform::WM_INITDIALOG, 0, &choice);
  // Sorting ignores case: by character codes alef sans would come last, as lower-case letters
  // follow the capitals.
  EXPECT_EQ(dialog.faceList.items, (std::vector<std::u16string>{
                                       u"alef sans", u"Basalt", u"Basalt Mono", u"Cedar Serif",
                                       u"Hadar"}));
  EXPECT_EQ(dialog.focus, FaceListId);
  // The focus report made the sample font from the current face and size.
  ASSERT_TRUE(dialog.sampleFont.has_value());
  EXPECT_EQ(std::u16string(dialog.sampleFont->face), u"Cedar Serif");
  // The height is the chosen size as it stands, with no conversion to pixels at this level.
  EXPECT_EQ(dialog.sampleFont->height, 20);
  FontDialog(dialog, platform::WM_COMMAND, platform::IDCANCEL, nullptr);
}

// Face records are allocated in blocks of 25, so 60 faces need three blocks. With the third
// refused, the dialog must still open and list the 50 faces that fit in the first two.
TEST_F(FontDialogTest, FaceBlocksHold25AndAFailedBlockEndsTheList) {
  std::vector<FontFace> many;
  for (int i = 0; i < 60; ++i) {
    // The two letters make each name unique: 0 gives Face Aa, 26 gives Face Ab and 59 gives Face
    // Hc.
    many.push_back({u"Face " + std::u16string(1, u'A' + i % 26) + std::u16string(1, u'a' + i / 26),
                    false});
  }
  catalogue_.Replace([&] { return many; });
  int blocks = 0;
  FontChoice choice = MakeChoice(u"", 0, 1488);
  FontDialogControls dialog;
  {
    // Counts only requests of exactly one block's size, since && skips the increment for others.
    // The first two pass, and the third and later ones are refused. The braces limit the hook to
    // the opening.
    ScopedHook thirdBlockFails(platform::SetAllocFailureHook, [&](std::size_t n) {
      return n == sizeof(FaceRecord) * FaceBlockRecords && ++blocks > 2;
    });
    FontDialog(dialog, platform::WM_INITDIALOG, 0, &choice);
  }

  EXPECT_EQ(dialog.faceList.items.size(), 50u);
  int starts = 0;
  int index = 0;
  for (const FaceRecord* r = FontDialogData.faces.first; r; r = r->next, ++index) {
    starts += r->blockStart;
    // Only the first record of a block carries the mark, here those at 0 and 25, which makes the
    // two starts expected below.
    EXPECT_EQ(r->blockStart, index % 25 == 0 ? 1 : 0);
  }
  EXPECT_EQ(starts, 2);
  // No WM_DESTROY is sent here, so the check that follows shows that OK by itself releases the
  // list.
  FontDialog(dialog, platform::WM_COMMAND, platform::IDOK, nullptr);
  EXPECT_EQ(FontDialogData.faces.first, nullptr);
  // No default face (the stand-in's): nothing was selected, not the first entry.
  EXPECT_EQ(std::u16string(choice.face), u"");
}

// Without a choice the dialog opens on the face the view shows, the default
// one, wherever it stands in the list; OK alone keeps it.
struct DefaultFaceCase {
  const char* name;
  std::u16string defaultFace;
  std::u16string selected;  // empty: nothing
};
void PrintTo(const DefaultFaceCase& c, std::ostream* os) { *os << c.name; }

class FontDialogDefaultFaceTest : public FontDialogFixture,
                                  public ::testing::WithParamInterface<DefaultFaceCase> {};

TEST_P(FontDialogDefaultFaceTest, EmptyFaceOpensOnTheDefaultFace) {
  const DefaultFaceCase& c = GetParam();
  // Supplies the default face for this test only. The lambda refers to c, which the test parameter
  // keeps alive throughout.
  ScopedHook defaultFace(&platform::draw::Services::defaultFaceName,
                         platform::DefaultFaceSource([&] { return c.defaultFace; }));
  FontChoice choice = MakeChoice(u"", 12, 1488);
  FontDialogControls dialog;
  FontDialog(dialog, platform::WM_INITDIALOG, 0, &choice);
  EXPECT_EQ(platform::ListBoxGetText(dialog.faceList, dialog.faceList.selection), c.selected);
  FontDialog(dialog, platform::WM_COMMAND, platform::IDOK, nullptr);
  // OK copies the selected face into the choice, which was opened with an empty one. With nothing
  // selected it stays empty, so one expected value serves both checks.
  EXPECT_EQ(std::u16string(choice.face), c.selected);
}

// Hadar stands last in the sorted list, so selecting it cannot be the result of falling back to
// the first row. Basalt must select itself and not Basalt Mono, which begins with the same
// letters.
INSTANTIATE_TEST_SUITE_P(
    Defaults, FontDialogDefaultFaceTest,
    ::testing::Values(DefaultFaceCase{"LastInTheList", u"Hadar", u"Hadar"},
                      DefaultFaceCase{"APrefixOfAnotherSelectsItself", u"Basalt", u"Basalt"},
                      DefaultFaceCase{"NoneKnown", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
