// The menus and the accelerator table as the reader has always had them,
// made from the command rows: every item's text, shortcut and check mark,
// every accelerator's key, modifiers and command.
#include "app/menu_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/command_table.h"
#include "platform/ui/virtual_keys.h"
#include "resources/resource_ids.h"

namespace {

using platform::ModAlt;
using platform::ModControl;
using platform::VK_F3;
using platform::VK_F11;

// One row of a menu as the test expects it. The label decides how a row is checked: with none,
// only the missing label and command 0 are compared; otherwise all four fields are.
struct ExpectedItem {
  const char16_t* label;  // none: a separator
  std::u16string shortcut;
  std::uint16_t command;
  bool checkMark = false;
};

constexpr ExpectedItem Separator{nullptr, u"", 0};

struct ExpectedMenu {
  std::u16string title;
  std::vector<ExpectedItem> items;
};

// Menus and items are matched by index, so their order here is part of what is tested.
// CmdChooseArticle stands in two menus under different labels, both showing Ctrl+D.
const std::vector<ExpectedMenu> Menus = {
    {u"&File",
     {{u"&About", u"", CmdAbout},
      {u"Check For &Updates", u"", CmdCheckForUpdates},
      {u"&Choose Article", u"Ctrl+D", CmdChooseArticle},
      Separator,
      {u"F&ont", u"Ctrl+F", CmdFont},
      {u"Re&verse", u"", CmdReverse, true},
      Separator,
      {u"&Copy", u"Ctrl+C", CmdCopy},
      {u"&Append to ClipBoard", u"Ctrl+E", CmdAppend},
      {u"&Print", u"Ctrl+P", CmdPrint},
      {u"E&xit", u"Ctrl+Q", CmdExit}}},
    {u"&Go",
     {{u"&Index", u"Ctrl+D", CmdChooseArticle},
      {u"&Bookmark", u"", CmdBookmark, true},
      {u"&Previous Article", u"", CmdPreviousArticle},
      {u"&Next Article", u"", CmdNextArticle},
      Separator,
      {u"&Search", u"Alt+F3", CmdSearch},
      {u"Search A&gain", u"F3", CmdSearchAgain}}},
    {u"&View",
     {{u"&Day", u"", CmdPageDay, true},
      {u"&Sepia", u"", CmdPageSepia, true},
      {u"&Night", u"", CmdPageNight, true},
      {u"As the Des&ktop", u"", CmdPageDesktop, true},
      Separator,
      {u"Zoom &In", u"Ctrl++", CmdZoomIn},
      {u"Zoom &Out", u"Ctrl+-", CmdZoomOut},
      {u"&Actual Size", u"Ctrl+0", CmdActualSize},
      Separator,
      {u"&Comfortable Width", u"", CmdComfortableWidth, true},
      Separator,
      {u"&Full Screen", u"F11", CmdFullScreen, true}}},
};

TEST(MenuTable, MenusAreMadeFromTheRowsAsBefore) {
  const auto menus = MainMenu();
  // The sizes are asserted, not just expected, because the loops index both tables with the same
  // number; a shorter table would be read past its end.
  ASSERT_EQ(menus.size(), Menus.size());
  for (std::size_t m = 0; m < Menus.size(); ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(std::u16string(menus[m].title), Menus[m].title);
    ASSERT_EQ(menus[m].items.size(), Menus[m].items.size());
    for (std::size_t i = 0; i < Menus[m].items.size(); ++i) {
      SCOPED_TRACE(i);
      const MenuItem& item = menus[m].items[i];
      const ExpectedItem& expected = Menus[m].items[i];
      // A separator is done here: going on would build a string from its null label.
      if (!expected.label) {
        EXPECT_EQ(item.label, nullptr);
        EXPECT_EQ(item.command, 0);
        continue;
      }
      ASSERT_NE(item.label, nullptr);
      // Wrapping the label in a string compares the characters; two bare pointers would compare
      // addresses.
      EXPECT_EQ(std::u16string(item.label), expected.label);
      EXPECT_EQ(item.shortcut, expected.shortcut);
      EXPECT_EQ(item.command, expected.command);
      EXPECT_EQ(item.checkMark, expected.checkMark);
    }
  }
}

// The order of the accelerators carries nothing: no key is bound twice.
TEST(MenuTable, AcceleratorsAreMadeFromTheRowsAsBefore) {
  using Key = std::tuple<int, unsigned, std::uint16_t>;
  // There are more keys here than the menus show: Ctrl+N, Ctrl+W and Ctrl+A work without being
  // named beside an item. Ctrl+Q sends CmdAcceleratorQuit, while the Exit item that shows it
  // carries CmdExit.
  std::vector<Key> expected = {
      {'F', ModControl, CmdFont},     {VK_F3, ModAlt, CmdSearch},      {VK_F3, 0, CmdSearchAgain},
      {'P', ModControl, CmdPrint},    {'C', ModControl, CmdCopy},      {'E', ModControl, CmdAppend},
      {'D', ModControl, CmdChooseArticle}, {'Q', ModControl, CmdAcceleratorQuit},
      {'N', ModControl, CmdNextArticle},   {'W', ModControl, CmdSearch}, {'A', ModControl, CmdSearchAgain},
      {platform::VK_PLUS, ModControl, CmdZoomIn},   {platform::VK_EQUAL, ModControl, CmdZoomInAlias},
      {platform::VK_MINUS, ModControl, CmdZoomOut}, {'0', ModControl, CmdActualSize},
      {VK_F11, 0, CmdFullScreen},
  };
  std::vector<Key> made;
  for (const Accelerator& a : MainAccelerators()) made.emplace_back(a.virtualKey, a.modifiers, a.command);
  // Tuples sort by key, then modifiers, then command, so plain F3 comes before Alt+F3 in both
  // lists. Sorted vectors still keep duplicates, so a row made twice fails the comparison, which a
  // set would hide.
  std::ranges::sort(expected);
  std::ranges::sort(made);
  EXPECT_EQ(made, expected);
}

}  // namespace
