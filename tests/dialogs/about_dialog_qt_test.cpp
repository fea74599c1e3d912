#include "dialogs/about_dialog_qt.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/modal_dialog_qt.h"
#include "platform/system/url_opener.h"
#include "tests/support/qt_application.h"
#include "platform/system/services.h"
#include "tests/support/scoped_hook.h"

namespace {

struct AboutEndCase {
  const char* name;
  std::function<void(QDialog&)> end;
  int result;
};
void PrintTo(const AboutEndCase& c, std::ostream* os) { *os << c.name; }

class AboutDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApplication(); }
  static QWidget* Link(QDialog& d) { return d.findChild<QWidget*>(QString::number(LinkButtonId)); }
  std::vector<std::u16string> opened_;
  ScopedHook<platform::UrlOpener> opener_{&platform::system::Services::openUrl, [this](platform::WindowHandle, std::u16string_view url) {
                                            opened_.emplace_back(url);
                                          }};
  ScopedHook<platform::ModalDialogObserver> dialogs_{platform::SetModalDialogObserver, {}};
};

class AboutDialogEndTest : public AboutDialogTest,
                           public ::testing::WithParamInterface<AboutEndCase> {};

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
    QPointer<QWidget> owner = new QWidget;
    EXPECT_EQ(RunAboutDialog(owner.data()), GetParam().result);
    EXPECT_FALSE(AboutDialogData.linkFont);
    delete owner;
  }
}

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
      if (label->pixmap().isNull()) texts << label->text(); else picture = label;
    }
    EXPECT_TRUE(texts.contains("Quenmoor (Hebrew)"));
    EXPECT_TRUE(texts.contains("Version 1.83g"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().size(), QSize(29, 21));
    EXPECT_EQ(picture->size(), QSize(29, 21));

    QWidget* link = Link(d);
    const QFontMetrics metrics(link->font());
    EXPECT_EQ(link->size(), QSize(metrics.horizontalAdvance("https://dravenholt.example/") + 4,
                                  metrics.height() + 4));
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(opened_, std::vector<std::u16string>{u"https://dravenholt.example/"});
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_EQ(RunAboutDialog(nullptr), 2);
}

}  // namespace
