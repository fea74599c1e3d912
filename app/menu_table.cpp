/*
 * Joins constant tables of command numbers with the command rows to make the drop-down menus and
 * accelerators; the toolbar buttons are a plain table. Build does the joining, Made runs it once
 * and keeps the result, and the two accessors hand out spans into that one object, so the spans
 * stay valid while the program runs. Menu order is set by the place tables, accelerator order by
 * the rows.
 */
#include "app/menu_table.h"

#include <cassert>
#include <vector>

#include "app/command_table.h"
#include "platform/ui/virtual_keys.h"
#include "resources/resource_ids.h"

namespace {

// A command's place in a drop-down menu; command 0 is a separator. A text
// names the command otherwise in that menu.
struct MenuPlace {
  std::uint16_t command;
  const char16_t* text = nullptr;
};
constexpr MenuPlace Separator{0};

constexpr MenuPlace FilePlaces[] = {
    {CmdAbout}, {CmdCheckForUpdates}, {CmdChooseArticle}, Separator, {CmdFont}, {CmdReverse},
    Separator,  {CmdCopy},            {CmdAppend},        {CmdPrint}, {CmdExit},
};

// The Go menu names the chooser by what it shows.
constexpr MenuPlace GoPlaces[] = {
    {CmdChooseArticle, u"&Index"}, {CmdBookmark}, {CmdPreviousArticle}, {CmdNextArticle},
    Separator,                     {CmdSearch},   {CmdSearchAgain},
};

// Zoom first, then the width of the text column, then full screen.
constexpr MenuPlace ViewPlaces[] = {
    {CmdPageDay}, {CmdPageSepia}, {CmdPageNight}, {CmdPageDesktop}, Separator,
    {CmdZoomIn}, {CmdZoomOut}, {CmdActualSize}, Separator, {CmdComfortableWidth}, Separator, {CmdFullScreen},
};

struct MenuPlaces {
  const char16_t* title;
  std::span<const MenuPlace> places;
};
constexpr MenuPlaces Menus[] = {
    {u"&File", FilePlaces},
    {u"&Go", GoPlaces},
    {u"&View", ViewPlaces},
};

constexpr ToolbarButton Buttons[] = {
    {0, CmdPreviousArticle}, {1, CmdChooseArticle}, {2, CmdNextArticle},
    {3, CmdFont},            {4, CmdSearch},        {5, CmdSearchAgain},
};

// Linear search in which the first row with the number wins; null when no row has it, which
// MenuLabelOf passes on as no text.
const Command* RowOf(std::uint16_t command) {
  for (const Command& row : MainCommands()) {
    if (row.id == command) return &row;
  }
  return nullptr;
}

// The spans in menus point into the lists in items, so the two must stay together. A move keeps
// the lists' buffers where they are, but the menus of a copy would still view the lists of the
// original.
struct Built {
  std::vector<std::vector<MenuItem>> items;  // one list per drop-down
  std::vector<DropDownMenu> menus;
  std::vector<Accelerator> accelerators;
};

Built Build() {
  Built built;
  for (const MenuPlaces& menu : Menus) {
    std::vector<MenuItem>& items = built.items.emplace_back();
    for (const MenuPlace& place : menu.places) {
      if (place.command == 0) {
        items.push_back({nullptr, {}, 0, false});
        continue;
      }
      const Command* row = RowOf(place.command);
      assert(row && row->menuText && "a menu place names a command with a menu text");
      // The place's own text wins: CmdChooseArticle shows "&Index" in the Go menu and its row's
      // text in the File menu.
      items.push_back({place.text ? place.text : row->menuText, ShortcutText(row->shortcut), row->id, row->checkMark});
    }
  }
  // The drop-downs view the lists once they are all made.
  for (std::size_t m = 0; m < std::size(Menus); ++m) built.menus.push_back({Menus[m].title, built.items[m]});
  for (const Command& row : MainCommands()) {
    if (row.shortcut.virtualKey == 0) continue;
    // A row with shortcutSends set shows the key in its menu item, but pressing the key sends that
    // other command.
    built.accelerators.push_back(
        {row.shortcut.virtualKey, row.shortcut.modifiers, row.shortcutSends ? row.shortcutSends : row.id});
  }
  // Second keys follow after the first keys of all rows, and they send the row's own id whatever
  // shortcutSends says.
  for (const Command& row : MainCommands()) {
    if (row.alsoBound.virtualKey == 0) continue;
    built.accelerators.push_back({row.alsoBound.virtualKey, row.alsoBound.modifiers, row.id});
  }
  return built;
}

const Built& Made() {
  static const Built built = Build();
  return built;
}

std::u16string KeyName(int key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::u16string(1, static_cast<char16_t>(key));
  if (key == platform::VK_PLUS) return u"+";
  if (key == platform::VK_MINUS) return u"-";
  if (key == platform::VK_EQUAL) return u"=";
  const int function = key - platform::VK_F1 + 1;
  if (function >= 1 && function <= 24) {
    std::u16string name = u"F";
    // The tens digit is written only from F10 on: function 12 gives "F", then 12 / 10 = 1, then 12
    // % 10 = 2, so "F12".
    if (function >= 10) name += static_cast<char16_t>(u'0' + function / 10);
    name += static_cast<char16_t>(u'0' + function % 10);
    return name;
  }
  return {};
}

}  // namespace

std::span<const DropDownMenu> MainMenu() { return Made().menus; }
std::span<const Accelerator> MainAccelerators() { return Made().accelerators; }
std::span<const ToolbarButton> MainToolbarButtons() { return Buttons; }

std::u16string ShortcutText(Shortcut shortcut) {
  const std::u16string key = KeyName(shortcut.virtualKey);
  // A key without a name drops the modifiers too, so a bare "Ctrl+" is not shown.
  if (key.empty()) return {};
  std::u16string text;
  if (shortcut.modifiers & platform::ModControl) text += u"Ctrl+";
  if (shortcut.modifiers & platform::ModAlt) text += u"Alt+";
  if (shortcut.modifiers & platform::ModShift) text += u"Shift+";
  return text + key;
}

const char16_t* MenuLabelOf(std::uint16_t command) {
  const Command* row = RowOf(command);
  return row ? row->menuText : nullptr;
}
