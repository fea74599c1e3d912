#pragma once
// The main menu, the accelerator table and the toolbar's buttons, as data the Qt
// window builds its widgets from.
#include <cstdint>
#include <span>

// One item of a drop-down menu; a separator has no label and command 0.
struct MenuItem {
  const char16_t* label;     // with '&' before the mnemonic
  const char16_t* shortcut;  // shown right-aligned after the label; none when not shown
  std::uint16_t command;
};

struct DropDownMenu {
  const char16_t* title;
  std::span<const MenuItem> items;
};

struct Accelerator {
  int virtualKey;      // platform/virtual_keys.h, letters as 'A' .. 'Z'
  unsigned modifiers;  // platform::ModControl, ModAlt
  std::uint16_t command;
};

struct ToolbarButton {
  int image;  // index in ToolbarBitmapId
  std::uint16_t command;
};

std::span<const DropDownMenu> MainMenu();        // the menu bar
std::span<const Accelerator> MainAccelerators();  // accelerator table 3
std::span<const ToolbarButton> MainToolbarButtons();

// The label of the first menu item with this command (the toolbar's tooltips), or none.
const char16_t* MenuLabelOf(std::uint16_t command);
