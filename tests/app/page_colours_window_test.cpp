// The page colours in the reader's window: the View menu's four items,
// what the page is painted in, the stored choice and the desktop followed.
#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QToolBar>

#include "platform/ui/drawing_surface_qt.h"
#include "resources/resource_ids.h"
#include "tests/app/reader_fixture.h"
#include "view/page_colours.h"

namespace {

constexpr std::uint16_t Items[] = {CmdPageDay, CmdPageSepia, CmdPageNight, CmdPageDesktop};

class PageColoursTest : public ReaderTest {
 protected:
  // Which of the four items carry a check mark.
  std::vector<std::uint16_t> Checked() {
    std::vector<std::uint16_t> checked;
    for (std::uint16_t id : Items) {
      QAction* item = window()->menuAction(id);
      EXPECT_NE(item, nullptr);
      if (item && item->isChecked()) checked.push_back(id);
    }
    return checked;
  }
  // The toolbar strip's colour past its last button.
  platform::ColorRef ToolbarShown() {
    QApplication::processEvents();
    QToolBar* bar = window()->toolbar();
    const QImage shot = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb p = shot.pixel(shot.width() - 3, shot.height() / 2);
    return static_cast<platform::ColorRef>(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
  }
  // The page's colour as shown, in the view's corner, once painted.
  platform::ColorRef PageShown() {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    const QImage image = window()->surface()->BackingImage();
    const qreal ratio = image.devicePixelRatio();
    const QRgb p = image.pixel(int((view()->x + 1) * ratio), int((view()->y + view()->height - 2) * ratio));
    return static_cast<platform::ColorRef>(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
  }
};

// Chosen from the menu: one mark, the page in its colour, stored, and the
// next start opens with it.
TEST_F(PageColoursTest, AChoiceIsShownMarkedAndStored) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Checked(), std::vector<std::uint16_t>{CmdPageDesktop});
  EXPECT_EQ(PageShown(), SchemeColours(PageScheme::Day).page);
  window()->menuAction(CmdPageSepia)->trigger();
  EXPECT_EQ(Checked(), std::vector<std::uint16_t>{CmdPageSepia});
  EXPECT_EQ(PageShown(), SchemeColours(PageScheme::Sepia).page);
  window()->menuAction(CmdPageNight)->trigger();
  EXPECT_EQ(Checked(), std::vector<std::uint16_t>{CmdPageNight});
  EXPECT_EQ(PageShown(), SchemeColours(PageScheme::Night).page);
  EXPECT_EQ(view()->colours.body, SchemeColours(PageScheme::Night).body);
  EXPECT_EQ(ToolbarShown(), SchemeColours(PageScheme::Night).toolbar);
  CloseWindow();
  EXPECT_EQ(ReadNumber(SettingsKey, "PageColours", -1), 3);

  StartRun();
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Checked(), std::vector<std::uint16_t>{CmdPageNight});
  EXPECT_EQ(PageShown(), SchemeColours(PageScheme::Night).page);
  // A new size paints the page again over the window's cleared image.
  window()->resize(window()->width() + 40, window()->height() + 30);
  EXPECT_EQ(PageShown(), SchemeColours(PageScheme::Night).page) << "after a resize";
}

// As the desktop follows a dark palette set while the reader runs, and back.
TEST_F(PageColoursTest, AsTheDesktopFollowsTheDesktopsPalette) {
  ASSERT_NE(Open(), nullptr);
  const QPalette light = QApplication::palette();
  QPalette dark = light;
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  QApplication::setPalette(dark);
  EXPECT_EQ(PageShown(), SchemeColours(PageScheme::Night).page);
  QApplication::setPalette(light);
  EXPECT_EQ(PageShown(), SchemeColours(PageScheme::Day).page);

  // A fixed choice stays whatever the desktop does.
  window()->menuAction(CmdPageSepia)->trigger();
  QApplication::setPalette(dark);
  EXPECT_EQ(PageShown(), SchemeColours(PageScheme::Sepia).page);
  QApplication::setPalette(light);
}

}  // namespace
