#pragma once
// The check marks of the menu: Reverse (command 122) and Bookmark (123).
#include <cstdint>

#include "platform/window_handle.h"
#include "platform/window_ops.h"

inline constexpr int CheckToggle = 0;  // the new state is the opposite of the item's
inline constexpr int CheckSet = 1;     // the item is checked exactly when value is not 0

// Sets or toggles the item's check mark; returns the new state, 1 or 0.
int SetMenuCheck(platform::MenuHandle menu, int set, std::uint16_t command, std::uint32_t value);

// The Reverse mark from Flags bit 11 (set) or flipped (toggle); Flags bit 11
// then follows the mark.
void UpdateReverseCheck(platform::WindowHandle window, int set);

// The Bookmark mark from whether the current lesson is bookmarked. The
// bookmarks live above the shell, which asks them through the query they
// install (none: never bookmarked). Returns the previous query.
using BookmarkQuery = int (*)();
BookmarkQuery SetBookmarkQuery(BookmarkQuery query);
void UpdateBookmarkCheck(platform::WindowHandle window, int set);
