#pragma once
// The contents and selection of a single-selection list box, kept apart
// from the widget so a dialog's logic runs and is tested without one. A
// sorted list box keeps its items in order without regard to case, and
// selecting by text picks the first item that begins with it, without
// regard to case, as the classic list box does.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int LB_ERR = -1;

struct ListBox {
  bool sorted = false;
  std::vector<std::u16string> items;
  int selection = LB_ERR;  // index of the selected item, or LB_ERR
};

// Case-insensitive order of two texts: <0, 0 or >0. Case is folded for
// ASCII and Latin-1 letters; other units compare by value.
int CompareNoCase(std::u16string_view a, std::u16string_view b);

void ListBoxResetContent(ListBox& list);  // no items, no selection
// Appends, or inserts after the items not greater than text when sorted.
// Returns the new item's index.
int ListBoxAddString(ListBox& list, std::u16string_view text);
// Selects the first item after `start` (LB_ERR: from the top), wrapping
// round, that begins with prefix; returns its index, or LB_ERR leaving the
// selection as it was.
int ListBoxSelectString(ListBox& list, int start, std::u16string_view prefix);
int ListBoxGetCurSel(const ListBox& list);
// The item's text, empty for an index out of range.
std::u16string ListBoxGetText(const ListBox& list, int index);

}  // namespace platform
