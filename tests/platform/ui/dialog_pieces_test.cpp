// The list box and the dialog units, without widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/dialog_units.h"
#include "platform/ui/list_box.h"

namespace {

using platform::ListBox;

TEST(ListBox, SortedInsertIgnoresCaseAndSelectsByPrefix) {
  ListBox list{true, {}, platform::LB_ERR};
  for (auto* s : {u"beta", u"Alpha", u"gamma", u"ALPHA two", u"Beta"}) platform::ListBoxAddString(list, s);
  // Items equal but for case keep the order they were added in: "beta" came before "Beta".
  EXPECT_EQ(list.items, (std::vector<std::u16string>{u"Alpha", u"ALPHA two", u"beta", u"Beta",
                                                     u"gamma"}));
  // LB_ERR as the start searches from the first item. The result is the index found, which also
  // becomes the selection.
  EXPECT_EQ(platform::ListBoxSelectString(list, platform::LB_ERR, u"BE"), 2);
  EXPECT_EQ(platform::ListBoxSelectString(list, 2, u"be"), 3);   // searches on after start
  EXPECT_EQ(platform::ListBoxSelectString(list, 3, u"alpha"), 0);  // and wraps round
  EXPECT_EQ(platform::ListBoxSelectString(list, platform::LB_ERR, u"delta"), platform::LB_ERR);
  EXPECT_EQ(platform::ListBoxGetCurSel(list), 0);  // a failed search keeps the selection
  // An index past the end yields empty text, not an error.
  EXPECT_EQ(platform::ListBoxGetText(list, 9), u"");
}

TEST(ListBox, UnsortedKeepsInsertionOrderAndEmptyPrefixMatchesFirst) {
  ListBox list;
  for (auto* s : {u"12", u"10", u"11"}) platform::ListBoxAddString(list, s);
  EXPECT_EQ(list.items, (std::vector<std::u16string>{u"12", u"10", u"11"}));
  // Every string starts with the empty prefix, so the first item is taken. After the reset there
  // is no item to match, and the same call gives LB_ERR.
  EXPECT_EQ(platform::ListBoxSelectString(list, platform::LB_ERR, u""), 0);
  platform::ListBoxResetContent(list);
  EXPECT_EQ(platform::ListBoxGetCurSel(list), platform::LB_ERR);
  EXPECT_EQ(platform::ListBoxSelectString(list, platform::LB_ERR, u""), platform::LB_ERR);
}

TEST(MapDialogRect, ScalesAndRoundsLikeTheDialogManager) {
  // A font with average width 6 and height 13: 4 x-units are 6 pixels, 8 y-units 13.
  const platform::DialogRect r = platform::MapDialogRect({7, 7, 107, 94}, {6, 13});
  EXPECT_EQ(r.x, 11);   // 10.5 rounds up
  EXPECT_EQ(r.y, 11);   // 11.375
  EXPECT_EQ(r.cx, 161); // 160.5
  EXPECT_EQ(r.cy, 153); // 152.75
  // -7 * 6 / 4 is -10.5, and the half goes away from zero for negative values too.
  EXPECT_EQ(platform::MapDialogRect({-7, 0, 0, 0}, {6, 13}).x, -11);
}

}  // namespace
