#pragma once
// The main menu, the accelerator table and the toolbar's buttons, made from
// the command rows (command_table.h) as data the Qt window builds its
// widgets from: a menu item's text and shortcut, its check mark and the
// accelerators all come from its command's row.
#include <cstdint>
#include <span>
#include <string>

#include "shell/commands.h"

// One item of a drop-down menu; a separator has no label and command 0.
struct MenuItem {
  const char16_t* label;    // with '&' before the mnemonic
  std::u16string shortcut;  // shown right-aligned after the label; empty when none
  std::uint16_t command;
  bool checkMark;
};

struct DropDownMenu {
  const char16_t* title;
  std::span<const MenuItem> items;
};

struct Accelerator {
  int virtualKey;      // platform/ui/virtual_keys.h, letters as 'A' .. 'Z'
  unsigned modifiers;  // platform::ModControl, ModAlt
  std::uint16_t command;
};

struct ToolbarButton {
  int image;  // index in ToolbarBitmapId
  std::uint16_t command;
};

std::span<const DropDownMenu> MainMenu();         // the menu bar
std::span<const Accelerator> MainAccelerators();  // accelerator table 3: each row's shortcut, then its second key
std::span<const ToolbarButton> MainToolbarButtons();

// A shortcut as the menu shows it: "Ctrl+", "Alt+", "Shift+", then the key
// ("D", "F3"); empty for none or a key the menu has no name for.
std::u16string ShortcutText(Shortcut shortcut);

// The menu text of the command's row (the toolbar's tooltips), or none.
const char16_t* MenuLabelOf(std::uint16_t command);
