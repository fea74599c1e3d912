// Printing to a PDF file through Qt's page setup and file dialogs, driven
// by the modal dialog hook, read back with pdftotext.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>

#include "output/print_bands.h"
#include "output/print_job.h"
#include "output/print_lesson.h"
#include "platform/ui/modal_dialog_qt.h"
#include "platform/print/printer_file.h"
#include "platform/print/printer_qt.h"
#include "platform/print/services_qt.h"
#include "shell/settings_store.h"
#include "tests/support/qt_application.h"
#include "tests/support/scoped_hook.h"
#include "tests/output/output_fixture.h"
#include "tests/output/x11_tools.h"

namespace {

struct MarginsShown {
  double left, top, right, bottom;
};

class PdfPrintTest : public OutputTest {
 protected:
  void SetUp() override {
    TestApplication();
    if (!ProgramsInstalled({"pdftotext"})) GTEST_SKIP() << "pdftotext is not installed";
    OutputTest::SetUp();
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
    // A dialog that keeps coming back is cancelled, so a fault ends the test.
    if (++answered > 8) {
      ADD_FAILURE() << "a dialog was shown again and again";
      dialog.reject();
      return;
    }
    if (auto* setup = qobject_cast<QPageSetupDialog*>(&dialog)) {
      auto* units = setup->findChild<QComboBox*>("unitCombo");
      auto spin = [&](const char* name) { return setup->findChild<QDoubleSpinBox*>(name); };
      if (units && spin("leftMargin") && spin("topMargin") && spin("rightMargin") && spin("bottomMargin")) {
        unitsShown.push_back(units->currentData().value<QPageLayout::Unit>());
        if (untouched) {
          shown.push_back({spin("leftMargin")->value(), spin("topMargin")->value(), spin("rightMargin")->value(),
                           spin("bottomMargin")->value()});
          setup->accept();
          return;
        }
        // Inches, chosen as a user chooses them (the page setup follows the
        // combo's activation, not its index).
        const int inches = units->findData(QVariant::fromValue(QPageLayout::Inch));
        if (units->currentIndex() != inches) {
          units->setCurrentIndex(inches);
          emit units->activated(inches);
        }
        shown.push_back({spin("leftMargin")->value(), spin("topMargin")->value(), spin("rightMargin")->value(),
                         spin("bottomMargin")->value()});
        if (!marginsToEnter.empty()) {
          const MarginsShown m = marginsToEnter.front();
          marginsToEnter.pop_front();
          spin("leftMargin")->setValue(m.left);
          spin("topMargin")->setValue(m.top);
          spin("rightMargin")->setValue(m.right);
          spin("bottomMargin")->setValue(m.bottom);
        }
      }
      cancelSetup ? setup->reject() : setup->accept();
    } else if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
      offeredFile = files->selectedFiles().value(0);
      ++fileDialogs;
      QString chosen = pdf;
      if (!filesToChoose.empty()) {
        chosen = filesToChoose.front();
        filesToChoose.pop_front();
      }
      if (chosen.isEmpty()) {
        files->reject();
        return;
      }
      // Typed into the name field, as a user does: selectFile() mangles a
      // path whose folder does not exist.
      if (auto* name = files->findChild<QLineEdit*>("fileNameEdit")) {
        name->setText(chosen);
      } else {
        files->selectFile(chosen);
      }
      // The question whether to replace a file is the toolkit's own; the
      // tests that print over a file take yes for its answer.
      files->setOption(QFileDialog::DontConfirmOverwrite);
      static_cast<QDialog*>(files)->accept();  // QFileDialog checks the name first
    } else {
      dialog.reject();
    }
  }

  ReadingView view{};
  QTemporaryDir folder;
  QString pdf = folder.filePath("lesson.pdf");
  bool cancelSetup = false;
  std::deque<MarginsShown> marginsToEnter;  // one per page setup shown, then none changed
  std::vector<MarginsShown> shown;
  std::vector<QPageLayout::Unit> unitsShown;  // the unit each page setup opened in
  bool untouched = false;                     // OK in the unit shown, changing nothing
  std::deque<QString> filesToChoose;        // one per file dialog shown (empty: cancel), then pdf
  QString offeredFile;
  int fileDialogs = 0;
  int answered = 0;

 private:
  ScopedHook<platform::print::Services> qtPrinting_{platform::print::QtServices()};
  ScopedHook<platform::ModalDialogObserver> dialogs_{platform::SetModalDialogObserver, nullptr};
};

TEST_F(PdfPrintTest, EveryPageHasTheFooterAndItsNumber) {
  marginsToEnter.push_back({0.5, 0.75, 1.25, 1.5});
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
  marginsToEnter.push_back({2, 2, 2, 2});
  PrintLesson(&view);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintLeft", -1), 400);
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintTop", -1), -1);
  EXPECT_EQ(ReadBytes("DevMode"), nullptr);
  EXPECT_TRUE(messages.requests.empty());
}

// The page setup speaks the locale's unit; OK with nothing changed keeps
// the stored margins (thousandths of an inch) to the unit.
struct LocaleUnitCase {
  const char* name;
  const char* locale;
  QPageLayout::Unit unit;
  MarginsShown margins;  // 1000, 1234, 750 and 2000 thousandths as shown
};
void PrintTo(const LocaleUnitCase& c, std::ostream* os) { *os << c.name; }

class PageSetupLocaleTest : public PdfPrintTest, public ::testing::WithParamInterface<LocaleUnitCase> {
 protected:
  void TearDown() override {
    QLocale::setDefault(before_);
    PdfPrintTest::TearDown();
  }

 private:
  QLocale before_;
};

TEST_P(PageSetupLocaleTest, ShowsMarginsInTheLocalesUnitAndKeepsThemAsStored) {
  const LocaleUnitCase& c = GetParam();
  QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
  WriteNumber("PrintLeft", 1000);
  WriteNumber("PrintTop", 1234);
  WriteNumber("PrintRight", 750);
  WriteNumber("PrintBottom", 2000);
  untouched = true;
  PrintLesson(&view);

  ASSERT_EQ(unitsShown.size(), 1u) << "the page setup's margin fields were not found";
  EXPECT_EQ(unitsShown[0], c.unit);
  EXPECT_NEAR(shown[0].left, c.margins.left, 0.01);
  EXPECT_NEAR(shown[0].top, c.margins.top, 0.01);
  EXPECT_NEAR(shown[0].right, c.margins.right, 0.01);
  EXPECT_NEAR(shown[0].bottom, c.margins.bottom, 0.01);
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintLeft", -1), 1000);
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintTop", -1), 1234);
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintRight", -1), 750);
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintBottom", -1), 2000);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, PageSetupLocaleTest,
    ::testing::Values(
        LocaleUnitCase{"HebrewInMillimetres", "he_IL", QPageLayout::Millimeter, {25.4, 31.34, 19.05, 50.8}},
        LocaleUnitCase{"AmericanInInches", "en_US", QPageLayout::Inch, {1.0, 1.23, 0.75, 2.0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The page setup takes margins that overlap; the user is told and sets
// them again, and only margins that leave room are used and stored.
TEST_F(PdfPrintTest, MarginsThatLeaveNoRoomOpenThePageSetupAgain) {
  marginsToEnter = {{5, 1, 5, 1}, {1, 7, 1, 7}, {0.5, 1, 0.5, 1}};
  PrintLesson(&view);

  EXPECT_EQ(shown.size(), 3u);
  ASSERT_EQ(messages.requests.size(), 2u);
  for (const platform::MessageBoxRequest& request : messages.requests) {
    EXPECT_EQ(request.text, QString(platform::MarginsOffPaperText).toStdU16String());
    EXPECT_EQ(request.caption, QString(platform::PageSetupCaption).toStdU16String());
  }
  EXPECT_GE(PdfPages(pdf).size(), 2);
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintLeft", -1), 500);
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintTop", -1), 1000);
}

// The file dialog takes a name in a folder that does not exist; the user is
// told and asked again, and the lesson goes to the file chosen then.
TEST_F(PdfPrintTest, AFileThatCannotBeWrittenIsAskedForAgain) {
  const QString missing = folder.filePath("missing/lesson.pdf");
  filesToChoose = {missing};
  PrintLesson(&view);

  EXPECT_EQ(fileDialogs, 2);
  ASSERT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(messages.requests[0].caption, QString(platform::PrintToFileCaption).toStdU16String());
  EXPECT_NE(QString::fromStdU16String(messages.requests[0].text).indexOf(missing), -1);
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_GE(PdfPages(pdf).size(), 2);
}

// A folder whose disk is full: a file may be made there, but no more than
// a few bytes go into any file in it.
class FullDiskPrintTest : public PdfPrintTest {
 protected:
  void SetUp() override {
    PdfPrintTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(QDir(folder.path()).mkdir("full"));
  }

  // The names in the full folder.
  QStringList Left() const { return QDir(full).entryList(QDir::Files | QDir::Hidden | QDir::System); }

  const QString full = folder.filePath("full");
  const QString fullPdf = folder.filePath("full/lesson.pdf");
};

// Files opened in the full folder take 1000 bytes, then no more.
platform::FileWriteSteps DiskFullIn(const QString& folder) {
  return {[folder](int fd, const void* data, std::size_t n) -> ssize_t {
            const QString file = QFile::symLinkTarget(QString("/proc/self/fd/%1").arg(fd));
            const off_t at = ::lseek(fd, 0, SEEK_CUR);
            if (!file.startsWith(folder + "/") || at < 0) return ::write(fd, data, n);
            if (at >= 1000) {
              errno = ENOSPC;
              return -1;
            }
            return ::write(fd, data, std::min<std::size_t>(n, static_cast<std::size_t>(1000 - at)));
          },
          {}};
}

// A PDF that cannot be written whole is refused as a file that cannot be
// written at all: the user is told and asked again, the old file stays and
// no part of the new one is left.
TEST_F(FullDiskPrintTest, AFileThatCannotBeWrittenWholeIsAskedForAgain) {
  ScopedHook<platform::FileWriteSteps> disk(platform::SetFileWriteSteps, DiskFullIn(full));
  QFile old(fullPdf);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
  old.close();
  filesToChoose = {fullPdf, pdf};
  PrintLesson(&view);

  EXPECT_EQ(fileDialogs, 2);
  ASSERT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(messages.requests[0].caption, QString(platform::PrintToFileCaption).toStdU16String());
  EXPECT_EQ(QString::fromStdU16String(messages.requests[0].text),
            QString(platform::CannotWriteFileText).arg(fullPdf));
  EXPECT_EQ(offeredFile, fullPdf) << "the file dialog opens again at the file refused";
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "old");
  EXPECT_EQ(Left(), QStringList{"lesson.pdf"});
  EXPECT_GE(PdfPages(pdf).size(), 2);
}

TEST_F(FullDiskPrintTest, GivingUpAfterTheRefusalLeavesNoFile) {
  ScopedHook<platform::FileWriteSteps> disk(platform::SetFileWriteSteps, DiskFullIn(full));
  filesToChoose = {fullPdf, QString()};
  PrintLesson(&view);

  EXPECT_EQ(fileDialogs, 2);
  EXPECT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(Left(), QStringList{});
  EXPECT_FALSE(QFile::exists(pdf));
}

// The same on a real file system that runs out of room: a tmpfs of one page (4 KiB)
// (mounting needs the superuser; the test is skipped without).
TEST_F(FullDiskPrintTest, ATinyFileSystemGetsNoTruncatedFile) {
  if (::mount("tmpfs", QFile::encodeName(full).constData(), "tmpfs", 0, "size=4k") != 0) {
    GTEST_SKIP() << "no tmpfs could be mounted: " << std::strerror(errno);
  }
  struct Unmount {
    QByteArray at;
    ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
  } unmount{QFile::encodeName(full)};
  filesToChoose = {fullPdf, pdf};
  PrintLesson(&view);

  ASSERT_GT(QFileInfo(pdf).size(), 4096) << "the document fits on the small file system";
  EXPECT_EQ(fileDialogs, 2);
  ASSERT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(QString::fromStdU16String(messages.requests[0].text),
            QString(platform::CannotWriteFileText).arg(fullPdf));
  EXPECT_EQ(Left(), QStringList{});
  EXPECT_GE(PdfPages(pdf).size(), 2);
}

}  // namespace
