/*
 * Runs the font, about and update commands through the app's own command table, with hooks
 * standing in for the dialogs and the opener of web addresses. In the font cases the hook
 * overwrites the choice and gives the case's answer, and the view's font and line count then show
 * whether the choice was applied. The commands get a null window and find the view through
 * Settings.mainView, so the fixture fills the table and the settings before anything is
 * dispatched.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/command_table.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "dialogs/dialog_boxes.h"
#include "platform/system/url_opener.h"
#include "tests/view/view_fixture.h"
#include "view/line_layout.h"
#include "platform/system/services.h"
#include "tests/support/scoped_hook.h"

namespace {

// The answer alone does not decide: 2 is Cancel, which the menu command obeys and the first run
// overrides.
struct FontCommandCase {
  const char* name;
  int answer;      // what the dialog ends with
  bool firstRun;   // the start-up path instead of the menu command
  bool applied;    // the view takes the new face and size
};
// Found by GoogleTest through argument-dependent lookup; without it a failure would print the case
// as raw bytes.
void PrintTo(const FontCommandCase& c, std::ostream* os) { *os << c.name; }

class FontCommandTest : public ViewTest, public ::testing::WithParamInterface<FontCommandCase> {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    InstallCommandHandlers();
    MakeView(200, 60, 10);
    Settings.fontChoice = Choice(u"Face", 10);
    Settings.mainView = view;
    // 200 characters, enough to wrap, so that a bigger font shows as a larger maxTopLine.
    std::string words;
    for (int i = 0; i < 40; ++i) words += "abcd ";
    ASSERT_EQ(LayOutText(view, MakeLesson({{0x01, 0xC0, words}}), PreviousText::Release), ViewOk);
  }
  ScopedHook<FontDialogBox> fontBox_{SetFontDialogBox, {}};
};

TEST_P(FontCommandTest, AppliesTheChoiceOnlyWhenItShould) {
  const FontCommandCase& c = GetParam();
  // The dialog edits the choice in place, whatever it answers.
  fontBox_.Replace([&](platform::WindowHandle, FontChoice* choice) {
    *choice = Choice(u"Other", 20);
    return c.answer;
  });
  // Taken before the command, as the layout made with the old font is what both outcomes are
  // measured against.
  const std::uint16_t maxTopLine = view->maxTopLine;
  if (c.firstRun) {
    ChooseFirstFont(nullptr);
  } else {
    EXPECT_TRUE(DispatchCommand(nullptr, CmdFont));
  }

  // The size that applied is the chosen one, which Ctrl+0 returns to.
  EXPECT_EQ(Settings.chosenFontSize, c.applied ? 20 : 0);
  if (c.applied) {
    EXPECT_EQ(std::u16string(view->font.face), u"Other");
    EXPECT_EQ(view->font.size, 20);
    EXPECT_GT(view->maxTopLine, maxTopLine);  // bigger letters, more lines
  } else {
    EXPECT_EQ(std::u16string(view->font.face), u"Face");
    EXPECT_EQ(view->font.size, 10);
    EXPECT_EQ(view->maxTopLine, maxTopLine);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontCommandTest,
    ::testing::Values(FontCommandCase{"OkFromTheMenuLaysTheLessonOutAgain", 1, false, true},
                      FontCommandCase{"CancelFromTheMenuChangesNothing", 2, false, false},
                      FontCommandCase{"FirstRunAppliesEvenAfterCancel", 2, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DialogCommands, AreEnabledAndReachTheirDialogsAndTheUpdateRequest) {
  InstallCommandHandlers();
  for (std::uint16_t command : {CmdFont, CmdAbout, CmdCheckForUpdates}) {
    EXPECT_NE(FindCommand(command), nullptr) << command;
  }
  int abouts = 0;
  std::vector<std::u16string> opened;
  {
    // The comma counts the call, then answers 2.
    ScopedHook aboutBox(SetAboutDialogBox, [&](platform::WindowHandle) { return ++abouts, 2; });
    ScopedHook opener(&platform::system::Services::openUrl,
                      [&](platform::WindowHandle, std::u16string_view url) { opened.emplace_back(url); });
    DispatchCommand(nullptr, CmdAbout);
    ShowHelp(nullptr);  // F1
    DispatchCommand(nullptr, CmdCheckForUpdates);
  }
  // One from the menu command and one from F1, which share the box.
  EXPECT_EQ(abouts, 2);
  // Stops here unless there is exactly one address, since the next line indexes it.
  ASSERT_EQ(opened.size(), 1u);
  // rfind from position 0 matches only at the start, so this tests the beginning of the address
  // and leaves the rest open.
  EXPECT_EQ(opened[0].rfind(u"https://dravenholt.example/cgi-bin/upgrade?p=windows/", 0), 0u);
}

}  // namespace
