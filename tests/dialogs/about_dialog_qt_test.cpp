/*
 * Runs the About dialog through RunAboutDialog and checks its texts, picture, link font, link
 * colours and ways of ending. That call returns only once the dialog has ended, so each test first
 * gives dialogs_ a function that receives the open dialog, acts on it and ends it. Addresses
 * passed to openUrl are collected in opened_ by the fixture. The link font sits in the shared
 * AboutDialogData and is expected there only while the dialog is open.
 */
#include "dialogs/about_dialog_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/colour_contrast.h"
#include "platform/ui/modal_dialog_qt.h"
#include "platform/system/url_opener.h"
#include "tests/support/qt_application.h"
#include "platform/system/services.h"
#include "tests/support/scoped_hook.h"

namespace {

// One way of ending the dialog, with the number RunAboutDialog must return for it.
struct AboutEndCase {
  const char* name;
  std::function<void(QDialog&)> end;
  int result;
};
void PrintTo(const AboutEndCase& c, std::ostream* os) { *os << c.name; }

class AboutDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApplication(); }
  // Controls are found by object name, which is the decimal form of the control's id.
  static QWidget* Link(QDialog& d) { return d.findChild<QWidget*>(QString::number(LinkButtonId)); }
  std::vector<std::u16string> opened_;
  // Records the address instead of opening it, and copies it because a string_view does not own
  // its characters.
  ScopedHook<platform::UrlOpener> opener_{&platform::system::Services::openUrl, [this](platform::WindowHandle, std::u16string_view url) {
                                            opened_.emplace_back(url);
                                          }};
  ScopedHook<platform::ModalDialogObserver> dialogs_{platform::SetModalDialogObserver, {}};
};

// Alpha is dropped, so colours compared by contrast count as opaque.
platform::ColorRef ToColorRef(const QColor& c) { return platform::RGB(c.red(), c.green(), c.blue()); }

class AboutDialogEndTest : public AboutDialogTest,
                           public ::testing::WithParamInterface<AboutEndCase> {};

// The second opening shows that the font is made afresh after the first run has released it.
TEST_P(AboutDialogEndTest, EachOpeningMakesItsLinkFontAndReleasesItAtTheEnd) {
  for (int opening = 0; opening < 2; ++opening) {
    dialogs_.Replace([](QDialog& d) {
      ASSERT_TRUE(AboutDialogData.linkFont);
      EXPECT_TRUE(AboutDialogData.linkFont->underline());
      EXPECT_EQ(AboutDialogData.linkFont->weight(), QFont::ExtraBold);
      QWidget* link = Link(d);
      EXPECT_EQ(link->font(), *AboutDialogData.linkFont);
      EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
      GetParam().end(d);
    });
    // The OwnerGoes case deletes this widget while the dialog is open. The QPointer then turns
    // null, so the delete at the end of the loop does nothing instead of freeing it twice.
    QPointer<QWidget> owner = new QWidget;
    EXPECT_EQ(RunAboutDialog(owner.data()), GetParam().result);
    EXPECT_FALSE(AboutDialogData.linkFont);
    delete owner;
  }
}

// Escape and the close box both give 2 and Enter gives 1. Losing the owner gives 0, so it can be
// told from a cancel.
INSTANTIATE_TEST_SUITE_P(
    Ends, AboutDialogEndTest,
    ::testing::Values(
        AboutEndCase{"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2},
        AboutEndCase{"CloseBox", [](QDialog& d) { d.close(); }, 2},
        AboutEndCase{"Enter", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, 1},
        AboutEndCase{"OwnerGoes", [](QDialog& d) { delete d.parentWidget(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutDialogTest, ShowsItsLinesAndTheLinkOpensTheHomePageWithoutClosing) {
  dialogs_.Replace([this](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Quenmoor (Hebrew)");
    QStringList texts;
    const QLabel* picture = nullptr;
    for (const QLabel* label : d.findChildren<QLabel*>()) {
      // A label with a pixmap is the picture and the rest are text lines. With no such label
      // picture stays null, and the assertion below stops before it is dereferenced.
      if (label->pixmap().isNull()) texts << label->text(); else picture = label;
    }
    EXPECT_TRUE(texts.contains("Quenmoor (Hebrew)"));
    EXPECT_TRUE(texts.contains("Version 1.83g"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().size(), QSize(29, 21));
    EXPECT_EQ(picture->size(), QSize(29, 21));

    QWidget* link = Link(d);
    const QFontMetrics metrics(link->font());
    // The expected size is worked out from the link's own font, so it holds for whatever font the
    // machine supplies.
    EXPECT_EQ(link->size(), QSize(metrics.horizontalAdvance("https://dravenholt.example/") + 4,
                                  metrics.height() + 4));
    QTest::mouseClick(link, Qt::LeftButton);
    // Comparing the whole vector also catches a click that opens the address twice.
    EXPECT_EQ(opened_, std::vector<std::u16string>{u"https://dravenholt.example/"});
    EXPECT_TRUE(d.isVisible());
    // The click left the dialog open, so Escape has to end it, which gives the 2 expected below.
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_EQ(RunAboutDialog(nullptr), 2);
}

// The link's most distinct pixel and the colour around it, measured on the
// dialog as drawn.
struct LinkPixels {
  QColor background;
  QColor text;
};
// The corner pixel is taken as background and the pixel with the highest contrast to it as the
// text. Antialiased edges mix both colours and so score lower than the full text colour.
LinkPixels MeasureLink(QDialog& d, QWidget* link) {
  const QImage image = d.grab(link->geometry()).toImage();
  const platform::ColorRef background = ToColorRef(image.pixelColor(0, 0));
  LinkPixels measured{image.pixelColor(0, 0), image.pixelColor(0, 0)};
  // A pixel must beat a ratio of 1 to count, so if nothing stands out the text colour stays equal
  // to the background.
  double best = 1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double ratio = platform::ContrastRatio(ToColorRef(image.pixelColor(x, y)), background);
      if (ratio > best) {
        best = ratio;
        measured.text = image.pixelColor(x, y);
      }
    }
  }
  return measured;
}

// A desktop's palette, and the link colour it should show.
struct LinkPaletteCase {
  const char* name;
  QColor window;
  QColor windowText;
  QColor link;
  bool linkReadable;  // the palette's own link colour already reads on its window
};
void PrintTo(const LinkPaletteCase& c, std::ostream* os) { *os << c.name; }

class AboutLinkPaletteTest : public AboutDialogTest, public ::testing::WithParamInterface<LinkPaletteCase> {};

TEST_P(AboutLinkPaletteTest, LinkTakesThePalettesLinkColourReadably) {
  const LinkPaletteCase& c = GetParam();
  const QPalette before = QApplication::palette();
  QPalette palette = before;
  palette.setColor(QPalette::Window, c.window);
  palette.setColor(QPalette::WindowText, c.windowText);
  palette.setColor(QPalette::Button, c.window);
  palette.setColor(QPalette::ButtonText, c.windowText);
  palette.setColor(QPalette::Link, c.link);
  QApplication::setPalette(palette);
  LinkPixels measured;
  dialogs_.Replace([&](QDialog& d) {
    // A focus mark would otherwise be drawn in the measured area and could be mistaken for the
    // text.
    Link(d)->clearFocus();
    measured = MeasureLink(d, Link(d));
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  RunAboutDialog(nullptr);
  // The palette belongs to the whole application, so it is put back as soon as the dialog has
  // ended, or later tests would draw with these colours.
  QApplication::setPalette(before);

  // Confirms that the corner pixel was window background, since the contrast below is measured
  // against it.
  EXPECT_EQ(measured.background, c.window);
  const double ratio = platform::ContrastRatio(ToColorRef(measured.text), ToColorRef(measured.background));
  EXPECT_GE(ratio, platform::ReadableContrast) << measured.text.name().toStdString();
  // Where the palette's link colour reads badly, only the contrast is demanded: blue (0, 0, 255)
  // on (53, 53, 53) need not appear unchanged.
  if (c.linkReadable) {
    EXPECT_EQ(measured.text, c.link) << measured.text.name().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, AboutLinkPaletteTest,
    ::testing::Values(
        LinkPaletteCase{"LightWithGreenLinks", QColor(239, 239, 239), QColor(0, 0, 0), QColor(0, 110, 0), true},
        LinkPaletteCase{"DarkWithPaleLinks", QColor(53, 53, 53), QColor(255, 255, 255), QColor(140, 190, 255), true},
        LinkPaletteCase{"DarkKeepingTheBlueLink", QColor(53, 53, 53), QColor(255, 255, 255), QColor(0, 0, 255), false},
        LinkPaletteCase{"DarkWithMidBlueLinks", QColor(40, 40, 40), QColor(230, 230, 230), QColor(42, 130, 218), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Tab to the link shows the focus on it.
TEST_F(AboutDialogTest, LinkShowsTheFocusTabGivesIt) {
  QImage unfocused, focused;
  bool hasFocus = false;
  dialogs_.Replace([&](QDialog& d) {
    d.activateWindow();
    // A widget has the focus only in the active window, so without this wait hasFocus() could be
    // false although Tab worked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QWidget* link = Link(d);
    link->clearFocus();
    unfocused = d.grab(link->geometry()).toImage();
    QTest::keyClick(&d, Qt::Key_Tab);
    hasFocus = link->hasFocus();
    focused = d.grab(link->geometry()).toImage();
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  RunAboutDialog(nullptr);
  EXPECT_TRUE(hasFocus);
  // Both images cover the same rectangle, so a difference means the link is drawn otherwise once
  // it has the focus.
  EXPECT_NE(focused, unfocused);
}

}  // namespace
