// Comfortable Width in the reader's window, from the menu to the next start.
#include <QAction>
#include <algorithm>
#include <utility>

#include "resources/resource_ids.h"
#include "tests/app/reader_fixture.h"

namespace {

// Comfortable Width from the menu: checked, the lines in a centred column
// of about forty letters, stored; off again, the whole view.
TEST_F(ReaderTest, ComfortableWidthNarrowsAndCentresTheColumn) {
  ASSERT_NE(Open(QSize(1200, 600)), nullptr);
  QAction* item = window()->menuAction(CmdComfortableWidth);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->isChecked());
  const auto span = [&] {
    int left = view()->x + view()->width, right = view()->x;
    for (const LineEntry* l = view()->lines; l->style != 0; ++l) {
      left = std::min<int>(left, l->x);
      right = std::max<int>(right, l->x + l->width);
    }
    return std::pair{left, right};
  };
  const auto wide = span();
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(view()->comfortableWidth);
  const auto narrow = span();
  EXPECT_LT(narrow.second - narrow.first, (wide.second - wide.first) * 3 / 4);
  // Centred: as much room on each side, within a letter.
  const int leftRoom = narrow.first - view()->x, rightRoom = view()->x + view()->width - narrow.second;
  EXPECT_GT(leftRoom, 0);
  EXPECT_NEAR(leftRoom, rightRoom, view()->dc->GetTextMetrics().tmMaxCharWidth * 2);
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(span(), wide);
  item->trigger();
  CloseWindow();
  EXPECT_EQ(ReadNumber(SettingsKey, "ComfortableWidth", -1), 1);

  // The next start opens with it on.
  StartRun();
  ASSERT_NE(Open(QSize(1200, 600)), nullptr);
  EXPECT_TRUE(window()->menuAction(CmdComfortableWidth)->isChecked());
  EXPECT_EQ(span(), narrow);
}

}  // namespace
