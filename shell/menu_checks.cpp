#include "shell/menu_checks.h"

#include "resources/resource_ids.h"
#include "platform/flags.h"
#include "platform/settings_record.h"

int SetMenuCheck(platform::MenuHandle menu, int set, std::uint16_t command, std::uint32_t value) {
  const bool checked = set ? value != 0 : !platform::IsMenuItemChecked(menu, command);
  platform::CheckMenuItem(menu, command, checked);
  return checked ? 1 : 0;
}

void UpdateReverseCheck(platform::WindowHandle window, int set) {
  const int state = SetMenuCheck(platform::GetMenu(window), set, CmdReverse, Settings.flags & FlagReverse);
  if (state) {
    Settings.flags |= FlagReverse;
  } else {
    Settings.flags &= ~FlagReverse;
  }
}
