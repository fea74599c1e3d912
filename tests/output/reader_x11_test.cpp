// Copy, Append and Print in the running reader on an X display of its own,
// driven from outside as a person would: keys by xdotool, the clipboard read
// and filled by xclip, the printed PDF read back by pdftotext. Every step
// waits for what it expects (a window, the clipboard's text, a file) up to a
// bounded time; nothing waits a fixed time.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "output/print_bands.h"
#include "platform/base/heap.h"
#include "resources/product_names.h"
#include "shell/settings_store.h"
#include "tests/output/x11_tools.h"

namespace {

constexpr int StepMs = 30000;  // the longest any one step may take

struct Output {
  int code = -1;
  QByteArray text;
};

// Waits for the condition, trying again every 50 ms up to StepMs.
bool WaitFor(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    if (condition()) return true;
    if (clock.elapsed() > StepMs) return false;
    QThread::msleep(50);
  }
}

class ReaderX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgramsInstalled({"Xvfb", "xdotool", "xclip", "pdftotext"})) {
      GTEST_SKIP() << "Xvfb, xdotool, xclip or pdftotext is not installed";
    }
    if (display_.Name().empty()) GTEST_SKIP() << "no X server could be started";
    ASSERT_TRUE(home_.isValid() && runtime_.isValid());
    QFile::setPermissions(runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("DISPLAY", QString::fromStdString(display_.Name()));
    env_.insert("QT_QPA_PLATFORM", "xcb");
    env_.insert("HOME", home_.path());
    env_.insert("XDG_RUNTIME_DIR", runtime_.path());
    // A font chosen before, so that the first-run font dialog stays away.
    ASSERT_TRUE(WriteText("FontName", u"DejaVu Sans"));
  }
  void TearDown() override {
    if (reader_ && reader_->state() != QProcess::NotRunning) {
      reader_->kill();
      reader_->waitForFinished(StepMs);
    }
  }

  Output Run(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.setProcessEnvironment(env_);
    process.start(program, arguments);
    if (!input.isNull()) {
      process.write(input);
      process.closeWriteChannel();
    }
    if (!process.waitForFinished(StepMs)) {
      process.kill();
      process.waitForFinished();
      return {};
    }
    return {process.exitCode(), process.readAllStandardOutput()};
  }

  // The visible windows with exactly this title.
  QStringList Windows(const QString& title) {
    const Output found = Run("xdotool", {"search", "--onlyvisible", "--name",
                                         "^" + QRegularExpression::escape(title) + "$"});
    return found.code == 0 ? QString::fromUtf8(found.text).split('\n', Qt::SkipEmptyParts) : QStringList();
  }
  // The visible window with exactly this title, or an empty id.
  QString Window(const QString& title) { return Windows(title).value(0).trimmed(); }
  QString WaitForWindow(const QString& title) {
    QString id;
    WaitFor([&] { return !(id = Window(title)).isEmpty(); });
    return id;
  }
  bool WaitForNoWindow(const QString& title) {
    return WaitFor([&] { return Window(title).isEmpty(); });
  }

  // Gives the window the keyboard, then presses the keys.
  bool Keys(const QString& window, const QStringList& keys) {
    if (window.isEmpty() || Run("xdotool", {"windowfocus", "--sync", window}).code != 0) return false;
    return Run("xdotool", QStringList{"key", "--clearmodifiers"} + keys).code == 0;
  }

  QString Clipboard() {
    const Output pasted = Run("xclip", {"-o", "-selection", "clipboard", "-t", "UTF8_STRING"});
    return pasted.code == 0 ? QString::fromUtf8(pasted.text) : QString();
  }
  // Another program takes the clipboard with this text.
  bool PutOnClipboard(const QString& text) {
    Run("xclip", {"-i", "-selection", "clipboard"}, text.toUtf8());
    return WaitFor([&] { return Clipboard() == text; });
  }

  QString StartReader() {
    reader_ = std::make_unique<QProcess>();
    reader_->setProcessEnvironment(env_);
    reader_->setProcessChannelMode(QProcess::ForwardedChannels);
    reader_->start(QStringLiteral(QM_READER_PATH), {});
    if (!reader_->waitForStarted(StepMs)) return {};
    return WaitForWindow(MainTitle);
  }

  const QString MainTitle = QString::fromUtf8(ProductName.data(), static_cast<qsizetype>(ProductName.size()));
  QTemporaryDir home_, runtime_;
  QProcessEnvironment env_;
  std::unique_ptr<QProcess> reader_;

 private:
  PrivateDisplay display_;
};

TEST_F(ReaderX11Test, CopyAppendAndPrintAsAPersonUsesThem) {
  const QString main = StartReader();
  ASSERT_FALSE(main.isEmpty()) << "the reader's window did not appear";
  const QString lesson = SourceParagraphs("lesson1.txt");
  ASSERT_FALSE(lesson.isEmpty());

  // Ctrl+C: another program pastes the lesson's paragraphs in reading order.
  ASSERT_TRUE(Keys(main, {"ctrl+c"}));
  ASSERT_TRUE(WaitFor([&] { return Clipboard() == lesson; })) << Clipboard().left(200).toStdString();
  EXPECT_EQ(Clipboard(), lesson) << "a second paste gets the same text";

  // Ctrl+E: the lesson goes after the text another program put there.
  ASSERT_TRUE(PutOnClipboard("xyz"));
  ASSERT_TRUE(Keys(main, {"ctrl+e"}));
  ASSERT_TRUE(WaitFor([&] { return Clipboard() == "xyz" + lesson; })) << Clipboard().left(200).toStdString();

  // Ctrl+P: the page setup, then the file dialog offering a PDF file in the
  // home folder; Enter takes both.
  ASSERT_TRUE(Keys(main, {"ctrl+p"}));
  ASSERT_TRUE(Keys(WaitForWindow("Page Setup"), {"Return"}));
  ASSERT_TRUE(Keys(WaitForWindow("Print to File"), {"Return"}));
  const QString pdf = QDir(home_.path()).filePath(MainTitle + ".pdf");
  QStringList pages;
  ASSERT_TRUE(WaitFor([&] { return !(pages = PdfPages(pdf)).isEmpty(); })) << "no PDF file printed";
  ASSERT_TRUE(WaitForNoWindow("Print to File"));
  const QString footer = QString::fromStdU16String(std::u16string(FooterText)).remove('(').remove(')');
  for (int i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_TRUE(pages[i].contains(footer)) << pages[i].toStdString();
    EXPECT_TRUE(pages[i].contains(QString("Page %1").arg(i + 1)));
    EXPECT_TRUE(pages[i].contains(u"\u05D1\u05E1\"\u05D3"_qs)) << "the mark at the top";
  }
  // The heading as the book has it: the page reads right to left.
  EXPECT_TRUE(pages.value(0).contains(lesson.section('\n', 0, 0))) << pages.value(0).toStdString();
  // Inside margins of one inch (72 points), most lines flush with the right
  // one: the body is right-aligned.
  const QList<PdfPageLines> laidOut = PdfLines(pdf);
  ASSERT_EQ(laidOut.size(), pages.size());
  for (const PdfPageLines& page : laidOut) {
    const double right = page.size.width() - 72, bottom = page.size.height() - 72;
    int flush = 0;
    for (const QRectF& line : page.lines) {
      EXPECT_GE(line.left(), 72 - 0.5);
      EXPECT_LE(line.right(), right + 0.5);
      EXPECT_GE(line.top(), 72 - 0.5);
      EXPECT_LE(line.bottom(), bottom + 0.5);
      if (line.right() > right - 1) ++flush;
    }
    EXPECT_GT(2 * flush, page.lines.size()) << flush << " of " << page.lines.size() << " lines end at the right";
  }
  const QDateTime printed = QFileInfo(pdf).lastModified();

  // Ctrl+P and Esc: nothing is printed.
  ASSERT_TRUE(Keys(main, {"ctrl+p"}));
  ASSERT_TRUE(Keys(WaitForWindow("Page Setup"), {"Escape"}));
  ASSERT_TRUE(WaitForNoWindow("Page Setup"));
  // A copy made after it shows the print has returned.
  ASSERT_TRUE(PutOnClipboard("xyz"));
  ASSERT_TRUE(Keys(main, {"ctrl+c"}));
  ASSERT_TRUE(WaitFor([&] { return Clipboard() == lesson; }));
  EXPECT_TRUE(Window("Print to File").isEmpty());
  EXPECT_EQ(QFileInfo(pdf).lastModified(), printed);

  // Ctrl+Q: the margins and printer settings of the print are kept.
  ASSERT_TRUE(Keys(main, {"ctrl+q"}));
  ASSERT_TRUE(reader_->waitForFinished(StepMs));
  EXPECT_EQ(reader_->exitCode(), 0);
  for (const char* side : {"PrintLeft", "PrintTop", "PrintRight", "PrintBottom"}) {
    EXPECT_EQ(ReadNumber(SettingsKey, side, -1), 1000) << side;
  }
  std::uint8_t* devMode = ReadBytes("DevMode");
  EXPECT_NE(devMode, nullptr);
  platform::FreeBytes(devMode);
}

// A drag over the page selects, and the selection is at once the primary
// selection another program pastes (a middle click elsewhere); a double
// click makes it one word; Ctrl+C puts the same text on the clipboard.
TEST_F(ReaderX11Test, ASelectionIsThePrimarySelectionAndCopyTakesIt) {
  const QString main = StartReader();
  ASSERT_FALSE(main.isEmpty()) << "the reader's window did not appear";
  const QStringList paragraphs = SourceParagraphs("lesson1.txt").split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(paragraphs.isEmpty());
  const auto primary = [&] {
    const Output pasted = Run("xclip", {"-o", "-selection", "primary", "-t", "UTF8_STRING"});
    return pasted.code == 0 ? QString::fromUtf8(pasted.text) : QString();
  };
  // Each line of the text is a piece of one of the lesson's paragraphs.
  const auto fromTheLesson = [&](const QString& text) {
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
      bool found = false;
      for (const QString& paragraph : paragraphs) found = found || paragraph.contains(line);
      if (!found) return false;
    }
    return !text.isEmpty();
  };
  const auto pointer = [&](int x, int y) { return Run("xdotool", {"mousemove", "--window", main, QString::number(x), QString::number(y)}).code == 0; };
  ASSERT_TRUE(Run("xdotool", {"windowfocus", "--sync", main}).code == 0);

  ASSERT_TRUE(pointer(420, 150));
  ASSERT_TRUE(Run("xdotool", {"mousedown", "1"}).code == 0);
  ASSERT_TRUE(pointer(300, 200));
  ASSERT_TRUE(pointer(200, 260));
  ASSERT_TRUE(Run("xdotool", {"mouseup", "1"}).code == 0);
  QString dragged;
  ASSERT_TRUE(WaitFor([&] { return !(dragged = primary()).isEmpty(); })) << "nothing in the primary selection";
  EXPECT_TRUE(fromTheLesson(dragged)) << dragged.toStdString();
  EXPECT_GT(dragged.size(), 20);

  ASSERT_TRUE(pointer(300, 230));
  ASSERT_TRUE(Run("xdotool", {"click", "--repeat", "2", "--delay", "80", "1"}).code == 0);
  QString word;
  ASSERT_TRUE(WaitFor([&] { return (word = primary()) != dragged && !word.isEmpty(); }));
  EXPECT_FALSE(word.contains(' ')) << word.toStdString();
  EXPECT_TRUE(fromTheLesson(word)) << word.toStdString();

  ASSERT_TRUE(Keys(main, {"ctrl+c"}));
  ASSERT_TRUE(WaitFor([&] { return Clipboard() == word; })) << Clipboard().left(200).toStdString();
}

// Watches a folder for the first write to a file in it whose name passes.
class FirstWrite {
 public:
  FirstWrite(const QString& folder, std::function<bool(const QString& name)> passes)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), passes_(std::move(passes)) {
    if (fd_ >= 0) ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_MODIFY);
  }
  ~FirstWrite() {
    if (fd_ >= 0) ::close(fd_);
  }
  FirstWrite(const FirstWrite&) = delete;
  FirstWrite& operator=(const FirstWrite&) = delete;

  // Waits up to ms for the write; false when none came.
  bool Wait(int ms) {
    QElapsedTimer clock;
    clock.start();
    alignas(inotify_event) char buffer[4096];
    while (fd_ >= 0 && clock.elapsed() < ms) {
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, 50) <= 0) continue;
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && passes_(QFile::decodeName(event->name))) return true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return false;
  }

 private:
  int fd_;
  std::function<bool(const QString&)> passes_;
};

// Killed at the first byte its print writes, the reader leaves the file
// printed over as it was (or, if the print got to its end, the whole new
// one), never an empty or partial file; the next print leaves no part of
// the killed one behind.
TEST_F(ReaderX11Test, APrintKilledWhileWritingLeavesTheOldFile) {
  const QString pdf = QDir(home_.path()).filePath(MainTitle + ".pdf");
  QFile old(pdf);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
  old.close();
  const QString fileName = QFileInfo(pdf).fileName();
  auto ours = [&](const QString& name) { return name == fileName || name.startsWith("." + fileName + "."); };
  auto print = [&](const QString& main) {
    if (!Keys(main, {"ctrl+p"}) || !Keys(WaitForWindow("Page Setup"), {"Return"})) return false;
    const QString files = WaitForWindow("Print to File");
    if (!Keys(files, {"Return"})) return false;
    // The file is there: the file dialog asks whether to replace it.
    QString question;
    WaitFor([&] {
      for (const QString& id : Windows("Print to File")) {
        if (id.trimmed() != files) question = id.trimmed();
      }
      return !question.isEmpty();
    });
    return Keys(question, {"y"});
  };

  FirstWrite written(home_.path(), ours);
  ASSERT_TRUE(print(StartReader())) << "the print did not start";
  ASSERT_TRUE(written.Wait(StepMs)) << "the print wrote nothing";
  ::kill(static_cast<pid_t>(reader_->processId()), SIGKILL);
  ASSERT_TRUE(reader_->waitForFinished(StepMs));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  const QByteArray left = old.readAll();
  old.close();
  if (left != "old") {
    EXPECT_FALSE(PdfPages(pdf).isEmpty()) << "a partial file of " << left.size() << " bytes";
  }

  const QString main = StartReader();
  ASSERT_FALSE(main.isEmpty()) << "the reader's window did not appear";
  ASSERT_TRUE(print(main));
  ASSERT_TRUE(WaitFor([&] { return !PdfPages(pdf).isEmpty(); })) << "no PDF file printed";
  ASSERT_TRUE(WaitForNoWindow("Print to File"));
  QStringList kept = QDir(home_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  kept.removeIf([&](const QString& name) { return !ours(name); });
  EXPECT_EQ(kept, QStringList{fileName});
}

}  // namespace
