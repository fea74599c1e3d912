#pragma once
// The check marks of the menu: Reverse (CmdReverse), Comfortable Width
// (CmdComfortableWidth) and Bookmark (CmdBookmark).
#include <cstdint>

#include "platform/base/window_handle.h"
#include "platform/ui/window_ops.h"

enum class CheckMode {
  Toggle,  // the new state is the opposite of the item's
  Set,     // the item is checked exactly when value is not 0
};

// Sets or toggles the item's check mark; returns the new state, 1 or 0.
int SetMenuCheck(platform::MenuHandle menu, CheckMode mode, std::uint16_t command, std::uint32_t value);

// The Reverse mark from Flags bit 11 (Set) or flipped (Toggle); Flags bit 11
// and the main view's Reverse then follow the mark.
void UpdateReverseCheck(platform::WindowHandle window, CheckMode mode);

// The Comfortable Width mark (CmdComfortableWidth) from the setting (Set) or
// flipped (Toggle); the setting and the main view's column then follow it
// (laid out again and painted when it changed, the first line kept).
void UpdateComfortableWidthCheck(platform::WindowHandle window, CheckMode mode);

// The Bookmark mark from whether the current lesson is bookmarked. The
// bookmarks live above the shell, which asks them through the query they
// install (none: never bookmarked). Returns the previous query.
using BookmarkQuery = int (*)();
BookmarkQuery SetBookmarkQuery(BookmarkQuery query);
void UpdateBookmarkCheck(platform::WindowHandle window, CheckMode mode);
