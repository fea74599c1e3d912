// Printing to a PDF file through Qt's page setup and file dialogs, driven
// by the modal dialog hook, read back with pdftotext.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "output/print_bands.h"
#include "output/print_job.h"
#include "output/print_lesson.h"
#include "platform/modal_dialog_qt.h"
#include "shell/settings_store.h"
#include "tests/support/qt_application.h"
#include "tests/support/scoped_hook.h"
#include "tests/output/output_fixture.h"

namespace {

// The page texts of a PDF file, by pdftotext. It lays out a page with
// Hebrew on it right to left, wrapping runs in direction marks and moving a
// closing bracket to the front, so the marks and brackets are dropped.
QStringList PdfPages(const QString& path) {
  QProcess text;
  text.start("pdftotext", {"-layout", path, "-"});
  if (!text.waitForFinished(30000)) return {};
  QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QChar('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  for (QString& page : pages) page.remove(QRegularExpression(u"[\u202A-\u202E()]"_qs));
  return pages;
}

struct MarginsShown {
  double left, top, right, bottom;
};

class PdfPrintTest : public OutputTest {
 protected:
  void SetUp() override {
    TestApplication();
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    OutputTest::SetUp();
    platform::InstallQtPrinter();
    dialogs_.Replace([this](QDialog& dialog) { Answer(dialog); });
    // Two hundred short runs: several pages at any font size the system has.
    view.text = MakeLesson(std::vector<RunSource>(200, RunSource{0x91, 0, "abc"}));
    view.font = Choice(u"", 12);
  }
  void TearDown() override {
    platform::FreeBytes(view.text);
    if (lastDevMode) lastDevMode = platform::GlobalFree(lastDevMode);
    OutputTest::TearDown();
  }

  void Answer(QDialog& dialog) {
    if (auto* setup = qobject_cast<QPageSetupDialog*>(&dialog)) {
      auto* units = setup->findChild<QComboBox*>("unitCombo");
      auto spin = [&](const char* name) { return setup->findChild<QDoubleSpinBox*>(name); };
      if (units && spin("leftMargin") && spin("topMargin") && spin("rightMargin") && spin("bottomMargin")) {
        units->setCurrentIndex(units->findData(QVariant::fromValue(QPageLayout::Inch)));
        shown.push_back({spin("leftMargin")->value(), spin("topMargin")->value(), spin("rightMargin")->value(),
                         spin("bottomMargin")->value()});
        if (newMargins) {
          spin("leftMargin")->setValue(newMargins->left);
          spin("topMargin")->setValue(newMargins->top);
          spin("rightMargin")->setValue(newMargins->right);
          spin("bottomMargin")->setValue(newMargins->bottom);
        }
      }
      cancelSetup ? setup->reject() : setup->accept();
    } else if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
      offeredFile = files->selectedFiles().value(0);
      files->selectFile(pdf);
      static_cast<QDialog*>(files)->accept();  // QFileDialog checks the name first
    } else {
      dialog.reject();
    }
  }

  ReadingView view{};
  QTemporaryDir folder;
  QString pdf = folder.filePath("lesson.pdf");
  bool cancelSetup = false;
  std::optional<MarginsShown> newMargins;
  std::vector<MarginsShown> shown;
  QString offeredFile;

 private:
  ScopedHook<platform::PageSetupHook> pageSetup_{platform::SetPageSetupHook, nullptr};
  ScopedHook<platform::PrinterFactory> printers_{platform::SetPrinterFactory, nullptr};
  ScopedHook<platform::ModalDialogHook> dialogs_{platform::SetModalDialogHook, nullptr};
};

TEST_F(PdfPrintTest, EveryPageHasTheFooterAndItsNumber) {
  newMargins = MarginsShown{0.5, 0.75, 1.25, 1.5};
  PrintLesson(&view);

  ASSERT_EQ(shown.size(), 1u) << "the page setup's margin fields were not found";
  EXPECT_DOUBLE_EQ(shown[0].left, 1.0);
  EXPECT_DOUBLE_EQ(shown[0].bottom, 1.0);
  const QStringList pages = PdfPages(pdf);
  ASSERT_GE(pages.size(), 2);
  const QString footer = QString::fromStdU16String(std::u16string(FooterText)).remove('(').remove(')');
  for (int i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_TRUE(pages[i].contains(footer)) << pages[i].toStdString();
    EXPECT_TRUE(pages[i].contains(QString("Page %1").arg(i + 1)));
    EXPECT_FALSE(pages[i].contains(QString("Page %1").arg(i + 2)));
  }
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintLeft", -1), 500);
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintTop", -1), 750);
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintRight", -1), 1250);
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintBottom", -1), 1500);

  // The next print opens with those margins and the file last printed to.
  newMargins.reset();
  QFile::remove(pdf);
  PrintLesson(&view);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_DOUBLE_EQ(shown[1].left, 0.5);
  EXPECT_DOUBLE_EQ(shown[1].top, 0.75);
  EXPECT_DOUBLE_EQ(shown[1].right, 1.25);
  EXPECT_DOUBLE_EQ(shown[1].bottom, 1.5);
  EXPECT_EQ(offeredFile, pdf);
  EXPECT_EQ(PdfPages(pdf).size(), pages.size());
  EXPECT_TRUE(messages.requests.empty());
}

TEST_F(PdfPrintTest, CancelPrintsNothingAndKeepsTheStoredMargins) {
  WriteNumber("PrintLeft", 400);
  cancelSetup = true;
  newMargins = MarginsShown{2, 2, 2, 2};
  PrintLesson(&view);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintLeft", -1), 400);
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintTop", -1), -1);
  EXPECT_EQ(ReadBytes("DevMode"), nullptr);
  EXPECT_TRUE(messages.requests.empty());
}

}  // namespace
