/*
 * Keeps a list box's items and selection as plain data, with the selection held as an index that
 * adding an item must keep on the same text. Sorting and selecting by prefix both rest on
 * CompareNoCase, so they agree on which letters are equal.
 */
#include "platform/ui/list_box.h"

#include <algorithm>

namespace platform {
namespace {
char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  // À (0xC0) becomes à (0xE0); × (0xD7) is left out because adding 32 would turn it into ÷ (0xF7).
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // Latin-1 capitals, not ×
  return c;
}

bool BeginsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}
}  // namespace

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t x = FoldCase(a[i]);
    const char16_t y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text begins with the other the shorter sorts first, so "ab" comes before "ABC".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void ListBoxResetContent(ListBox& list) {
  list.items.clear();
  list.selection = LB_ERR;
}

int ListBoxAddString(ListBox& list, std::u16string_view text) {
  auto at = list.items.end();
  if (list.sorted) {
    // The upper bound puts a text after those equal to it: adding "B" to "a", "b", "c" gives index
    // 2.
    at = std::upper_bound(list.items.begin(), list.items.end(), text,
                          [](std::u16string_view t, const std::u16string& item) {
                            return CompareNoCase(t, item) < 0;
                          });
  }
  const int index = static_cast<int>(at - list.items.begin());
  list.items.insert(at, std::u16string(text));
  // An insertion at or before the selected item pushes it down one. LB_ERR is below every index,
  // so no selection stays no selection.
  if (list.selection >= index) ++list.selection;
  return index;
}

int ListBoxSelectString(ListBox& list, int start, std::u16string_view prefix) {
  const int count = static_cast<int>(list.items.size());
  if (count == 0) return LB_ERR;
  const int first = (start < 0 || start >= count) ? 0 : start + 1;
  for (int k = 0; k < count; ++k) {
    // With three items and start 2, first is 3 and the search visits 0, 1, 2, so the start item
    // itself is tried last.
    const int i = (first + k) % count;
    if (BeginsWithNoCase(list.items[i], prefix)) {
      list.selection = i;
      return i;
    }
  }
  return LB_ERR;
}

int ListBoxGetCurSel(const ListBox& list) { return list.selection; }

std::u16string ListBoxGetText(const ListBox& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.items.size())) return {};
  return list.items[index];
}

}  // namespace platform
