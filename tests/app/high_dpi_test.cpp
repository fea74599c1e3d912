// On a screen at twice the pixel ratio the toolbar shows its twice-size
// drawings, not its plain ones blown up.
#include <QToolBar>
#include <QToolButton>

#include "app/menu_table.h"
#include "resources/images.h"
#include "tests/app/reader_fixture.h"

namespace {

class TwiceRatioScreen : public ReaderTest {
 protected:
  void SetUp() override {
    // Before the application object exists: the scale factor is read once.
    qputenv("QT_SCALE_FACTOR", "2");
    ReaderTest::SetUp();
  }
};

// Whether art (its opaque pixels) appears anywhere inside area of shot.
bool Shows(const QImage& shot, const QRect& area, const QImage& art) {
  for (int top = area.top(); top + art.height() <= area.bottom() + 1; ++top) {
    for (int left = area.left(); left + art.width() <= area.right() + 1; ++left) {
      bool same = true;
      for (int y = 0; same && y < art.height(); ++y) {
        for (int x = 0; same && x < art.width(); ++x) {
          const QRgb want = art.pixel(x, y);
          if (qAlpha(want) == 255 && (shot.pixel(left + x, top + y) & 0xFFFFFF) != (want & 0xFFFFFF)) same = false;
        }
      }
      if (same) return true;
    }
  }
  return false;
}

TEST_F(TwiceRatioScreen, ToolbarShowsTheTwiceSizeDrawings) {
  MainWindowQt* window = Open();
  ASSERT_NE(window, nullptr);
  if (window->devicePixelRatioF() != 2.0) GTEST_SKIP() << "the application was made before the scale was set";
  QToolBar* toolbar = window->toolbar();
  const QImage shot = toolbar->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(shot.size(), toolbar->size() * 2);

  const QImage plain = QImage(resources::FindImage(ToolbarBitmapId)).convertToFormat(QImage::Format_ARGB32);
  const QImage twice = QImage(resources::FindImage2x(ToolbarBitmapId)).convertToFormat(QImage::Format_ARGB32);
  const int size = resources::ToolbarImageSize;
  int checked = 0;
  const QList<QAction*> actions = toolbar->actions();
  for (qsizetype i = 0; i < actions.size(); ++i) {
    if (!actions[i]->isEnabled()) continue;  // a disabled button shows its image greyed
    const int image = MainToolbarButtons()[static_cast<std::size_t>(i)].image;
    SCOPED_TRACE(image);
    const QWidget* button = toolbar->widgetForAction(actions[i]);
    ASSERT_NE(button, nullptr);
    const QRect area(button->geometry().topLeft() * 2, button->size() * 2);
    EXPECT_TRUE(Shows(shot, area, twice.copy(2 * size * image, 0, 2 * size, 2 * size)));
    const QImage doubled = plain.copy(size * image, 0, size, size).scaled(2 * size, 2 * size);
    EXPECT_FALSE(Shows(shot, area, doubled));
    ++checked;
  }
  EXPECT_GE(checked, 2);  // at least the previous and next lesson buttons
}

}  // namespace
