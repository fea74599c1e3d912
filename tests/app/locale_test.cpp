// The reader does the same under a Hebrew locale as under the C one: the
// windows keep their left-to-right layout, the text read and the settings
// written do not change with the locale's numbers, collation or direction.
#include <QFile>
#include <QToolBar>
#include <QScrollBar>
#include <clocale>
#include <string>

#include "shell/settings_load_save.h"
#include "view/visible_text.h"
#include "tests/app/reader_fixture.h"

namespace {

constexpr char Hebrew[] = "he_IL.UTF-8";

class HebrewLocale : public ReaderTest {
 protected:
  void SetUp() override {
    // Before the application object exists: it takes the locale from the environment.
    qputenv("LC_ALL", Hebrew);
    ReaderTest::SetUp();
    if (std::string(std::setlocale(LC_ALL, nullptr)) != Hebrew) GTEST_SKIP() << "no " << Hebrew << " locale here";
  }
  void TearDown() override {
    ReaderTest::TearDown();
    qunsetenv("LC_ALL");
  }

  static QByteArray StoredSettings() {
    QFile file(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Dravenholt/Quenmoor (Hebrew).reg"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
};

TEST_F(HebrewLocale, WindowKeepsItsLeftToRightLayout) {
  MainWindowQt* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
  EXPECT_FALSE(window->isRightToLeft());
  // The toolbar runs from the previous-lesson button at the left; the scroll
  // bar stands right of the text.
  const QList<QAction*> actions = window->toolbar()->actions();
  ASSERT_GE(actions.size(), 2);
  EXPECT_LT(window->toolbar()->widgetForAction(actions[0])->x(), window->toolbar()->widgetForAction(actions[1])->x());
  ASSERT_NE(window->scrollBar(), nullptr);
  EXPECT_GT(window->scrollBar()->mapToGlobal(QPoint(0, 0)).x(), surface()->mapToGlobal(QPoint(0, 0)).x());
}

TEST_F(HebrewLocale, TextAndSettingsAreTheSameUnderTheCLocale) {
  Open();
  QTest::keyClick(focus(), Qt::Key_PageDown);
  const std::vector<std::u16string> hebrewLines = VisibleLines(view());
  SaveSettings();
  const QByteArray hebrewSettings = StoredSettings();

  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  EXPECT_EQ(VisibleLines(view()), hebrewLines);
  SaveSettings();
  EXPECT_EQ(StoredSettings(), hebrewSettings);
  LoadSettings();
  SaveSettings();
  EXPECT_EQ(StoredSettings(), hebrewSettings);
  std::setlocale(LC_ALL, Hebrew);
}

}  // namespace
