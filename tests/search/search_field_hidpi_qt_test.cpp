// The search field on screens of pixel ratios 1 and 2: it draws into an
// image of its size at the screen's ratio through the program's device
// context, so on the finer screen the letters are as sharp as it can show
// them, not a doubled picture.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <vector>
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

// The device-pixel columns of image that hold anything but background.
std::vector<bool> InkColumns(const QImage& image, QRgb background) {
  std::vector<bool> ink(static_cast<std::size_t>(image.width()), false);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) ink[static_cast<std::size_t>(x)] = true;
  return ink;
}

// At either end of the text the caret stands beside the letters, not on
// the first or the last of them, on either screen; inside the text it
// stands at the boundary between two letters.
TEST(SearchFieldCaret, StandsBetweenTheLettersOnEachRatio) {
  TwoScreenTestApplication();
  ResetSettingsRecord();
  Settings.fontChoice.letterBase = 1488;
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    SearchFieldQt field(nullptr);
    field.setScreen(ScreenAtRatio(ratio));
    field.setGeometry(QRect(ScreenAtRatio(ratio)->geometry().topLeft() + QPoint(20, 20), QSize(240, 40)));
    platform::FontRequest font;
    font.height = 14;
    field.SetFont(font);
    for (char16_t c : std::u16string_view(u"tcdvuz")) InsertTypedLetter(&field.Field(), c);
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    field.setFocus();
    const QRgb base = field.palette().color(QPalette::Base).rgb();
    SendEditMessage(&field.Field(), EM_SETSEL, 0, -1);  // no caret while a selection is shown
    field.clearFocus();
    field.repaint();
    ASSERT_EQ(field.DrawnImage().devicePixelRatio(), ratio);
    const QImage plain = field.DrawnImage().copy();
    const std::vector<bool> letters = InkColumns(plain, base);
    field.setFocus();
    const int n = static_cast<int>(field.Field().text.size());
    for (int at = 0; at <= n; ++at) {
      SCOPED_TRACE(at);
      SendEditMessage(&field.Field(), EM_SETSEL, static_cast<std::uintptr_t>(at), at);
      field.repaint();
      const QImage& shown = field.DrawnImage();
      const int boundary = static_cast<int>(field.BoundaryX(at) * ratio);
      int columns = 0;
      for (int x = 0; x < shown.width(); ++x) {
        bool caret = false;
        for (int y = 0; y < shown.height() && !caret; ++y) caret = shown.pixel(x, y) != plain.pixel(x, y);
        if (!caret) continue;
        ++columns;
        EXPECT_LE(std::abs(x - boundary), static_cast<int>(ratio)) << "at the boundary, column " << x;
        if (at == 0 || at == n) EXPECT_FALSE(letters[static_cast<std::size_t>(x)]) << "on a letter, column " << x;
      }
      EXPECT_GT(columns, 0) << "a caret is shown";
    }
  }
}

}  // namespace
