// Copy and Append on a real X display: another program (xclip) reads what
// the reader put on the clipboard and puts text there for Append.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "book/book_resources.h"
#include "content/content_blob.h"
#include "output/clipboard_export.h"
#include "platform/resource_table.h"
#include "tests/support/qt_application.h"
#include "tests/output/output_fixture.h"

namespace {

// A private X server for this test process, started before the
// application connects to it.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~PrivateDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// Runs a program to its end while this process keeps answering the
// clipboard requests it makes; its standard output.
QByteArray RunServing(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
  QProcess process;
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  process.start(program, arguments);
  if (!input.isNull()) {
    process.write(input);
    process.closeWriteChannel();
  }
  if (process.state() != QProcess::NotRunning) loop.exec();
  return process.readAllStandardOutput();
}

QString ReadWithXclip() {
  return QString::fromUtf8(RunServing("xclip", {"-o", "-selection", "clipboard", "-t", "UTF8_STRING"}));
}

// xclip takes the clipboard only after it has gone to the background.
bool WaitForClipboard(std::u16string_view text) {
  for (int i = 0; i < 100; ++i) {
    QCoreApplication::processEvents();
    if (platform::ReadClipboard() == std::u16string(text)) return true;
    QThread::msleep(50);
  }
  return false;
}

// The book source's runs in reading order, as the export writes them.
QString SourceParagraphs(const QString& fileName) {
  QFile file(QStringLiteral(QM_BOOK_DIR "/") + fileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QRegularExpression directive(u"^@run\\s+style=(\\S+)(?:\\s+measure=(\\S+))?"_qs);
  QString all, paragraph;
  int style = -1, measure = 0;
  auto finish = [&] {
    if (style < 0) return;
    all += paragraph + QString(measure & 0x3F, ' ') + "\r\n" + ((style & 0x80) ? "\r\n" : "");
  };
  for (const QString& raw : QString::fromUtf8(file.readAll()).split('\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QRegularExpressionMatch m = directive.match(line);
    if (m.hasMatch()) {
      finish();
      style = m.captured(1).toInt(nullptr, 0);
      measure = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt(nullptr, 0);
      paragraph.clear();
    } else {
      paragraph += (paragraph.isEmpty() ? "" : " ") + line;
    }
  }
  finish();
  return all;
}

class ClipboardX11Test : public OutputTest {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xclip").isEmpty()) {
      GTEST_SKIP() << "Xvfb or xclip is not installed";
    }
    if (display_.Name().empty()) GTEST_SKIP() << "no X server could be started";
    setenv("DISPLAY", display_.Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    TestApplication();
    OutputTest::SetUp();
    platform::InstallQtClipboard();
  }
  void TearDown() override {
    if (IsSkipped()) return;
    platform::FreeBytes(view.text);
    OutputTest::TearDown();
  }

  ReadingView view{};

 private:
  PrivateDisplay display_;
};

TEST_F(ClipboardX11Test, AnotherProgramPastesTheCopyAndAppendFollowsItsText) {
  SetDisplay(224, false);
  view.text = MakeLesson({{0x91, 12, "ab"}, {0x07, 3, ""}});
  ExportLesson(&view, 0);
  EXPECT_EQ(ReadWithXclip(), QString::fromUtf16(u"\u00E0\u00E1            \r\n\r\n---\r\n"));

  RunServing("xclip", {"-i", "-selection", "clipboard"}, "xyz");
  ASSERT_TRUE(WaitForClipboard(u"xyz"));
  ExportLesson(&view, 1);
  EXPECT_EQ(ReadWithXclip(), QString::fromUtf16(u"xyz\u00E0\u00E1            \r\n\r\n---\r\n"));
}

TEST_F(ClipboardX11Test, StoredLessonPastesAsTheBookSourceInReadingOrder) {
  ScopedHook book(platform::SetResourceTable, BookResources());
  SetDisplay(1488, false);
  for (int lesson = 1; lesson <= 5; ++lesson) {
    SCOPED_TRACE(lesson);
    std::int32_t status = 0;
    platform::FreeBytes(view.text);
    view.text = LoadContent(lesson, &status);
    ASSERT_NE(view.text, nullptr);
    ExportLesson(&view, 0);
    const QString expected = SourceParagraphs(QString("lesson%1.txt").arg(lesson));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ReadWithXclip(), expected);
  }
}

}  // namespace
