// The search field on screens of pixel ratios 1 and 2: it draws into an
// image of its size at the screen's ratio through the program's device
// context, so on the finer screen the letters are as sharp as it can show
// them, not a doubled picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QTest>

#include "shell/settings_record.h"
#include "search/hebrew_keys.h"
#include "search/search_field_qt.h"
#include "tests/support/qt_application.h"

namespace {

// Whether some 2 x 2 block of device pixels, at even coordinates, holds
// more than one colour: a picture drawn at half the resolution and doubled
// never does.
bool HasDetailFinerThanTwoPixels(const QImage& image) {
  for (int y = 0; y + 1 < image.height(); y += 2) {
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb p = image.pixel(x, y);
      if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p) return true;
    }
  }
  return false;
}

TEST(SearchFieldPixelRatio, DrawsAtTheRatioOfTheScreenItIsOn) {
  TwoScreenTestApplication();
  QScreen* single = ScreenAtRatio(1);
  QScreen* dual = ScreenAtRatio(2);
  ASSERT_TRUE(single && dual);
  ResetSettingsRecord();
  Settings.fontChoice.letterBase = 1488;
  SearchFieldQt field(nullptr);
  field.setScreen(single);
  field.resize(200, 40);
  platform::FontRequest font;
  font.height = 24;
  field.SetFont(font);
  for (char16_t c : std::u16string_view(u"thk")) InsertTypedLetter(&field.Field(), c);
  field.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
  field.repaint();
  EXPECT_EQ(field.DrawnImage().size(), field.size());
  const int left = field.BoundaryX(0), right = field.BoundaryX(3);

  field.setScreen(dual);
  ASSERT_TRUE(QTest::qWaitFor([&] { return field.DrawnImage().devicePixelRatio() == 2.0; }))
      << "a new screen's ratio repaints the field";
  const QImage& image = field.DrawnImage();
  EXPECT_EQ(image.size(), field.size() * 2);
  EXPECT_EQ(field.BoundaryX(0), left) << "the letters stand where they stood, in the field's pixels";
  EXPECT_EQ(field.BoundaryX(3), right);
  const QImage letters = image.copy(QRect(QPoint(left * 2, 0), QPoint(right * 2 - 1, image.height() - 1)));
  EXPECT_TRUE(HasDetailFinerThanTwoPixels(letters));
}

}  // namespace
