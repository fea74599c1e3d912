// The search field on a screen of pixel ratio 2: it draws into an image of
// twice its size through the program's device context, so the letters are
// as sharp as the screen can show them, not a doubled picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "platform/settings_record.h"
#include "search/hebrew_keys.h"
#include "search/search_field_qt.h"

namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "search_hidpi_qt_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    return new QApplication(argc, argv);
  }();
  return *app;
}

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

TEST(SearchFieldHiDpi, DrawsAtTheScreensPixelRatio) {
  Application();
  ResetSettingsRecord();
  Settings.fontChoice.letterBase = 1488;
  SearchFieldQt field(nullptr);
  field.resize(200, 40);
  platform::FontRequest font;
  font.height = 24;
  field.SetFont(font);
  for (char16_t c : std::u16string_view(u"thk")) InsertTypedLetter(&field.Field(), c);
  field.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
  ASSERT_EQ(field.devicePixelRatioF(), 2.0);
  field.repaint();

  const QImage& image = field.DrawnImage();
  EXPECT_EQ(image.devicePixelRatio(), 2.0);
  EXPECT_EQ(image.size(), field.size() * 2);
  // The letters' ink, right of the field's middle (the text is right-aligned).
  const QImage letters = image.copy(QRect(QPoint(field.BoundaryX(0) * 2, 0), QPoint(field.BoundaryX(3) * 2, 79)));
  EXPECT_TRUE(HasDetailFinerThanTwoPixels(letters));
}

}  // namespace
