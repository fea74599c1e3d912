// Copy and Append on a real X display: another program (xclip) reads what
// the reader put on the clipboard and puts text there for Append.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <string>

#include "book/book_resources.h"
#include "content/content_blob.h"
#include "output/clipboard_export.h"
#include "platform/base/resource_table.h"
#include "platform/system/services_qt.h"
#include "tests/support/qt_application.h"
#include "tests/support/scoped_hook.h"
#include "tests/output/output_fixture.h"
#include "tests/output/x11_tools.h"

namespace {

// Runs a program to its end while this process keeps answering the
// clipboard requests it makes; its standard output.
QByteArray RunServing(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
  // Waits in an event loop, not with waitForFinished: xclip asks this process for the clipboard's
  // contents, and a blocked process could not answer. After ten seconds the loop quits anyway, and
  // the output is what had arrived by then.
  QProcess process;
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  process.start(program, arguments);
  // A null input means no input at all; an empty one that is not null still closes the channel, as
  // xclip -i reads to the end of its input.
  if (!input.isNull()) {
    process.write(input);
    process.closeWriteChannel();
  }
  // A program that failed to start sends no finished signal, so the loop would sit out its ten
  // seconds.
  if (process.state() != QProcess::NotRunning) loop.exec();
  return process.readAllStandardOutput();
}

QString ReadWithXclip() {
  return QString::fromUtf8(RunServing("xclip", {"-o", "-selection", "clipboard", "-t", "UTF8_STRING"}));
}

// xclip takes the clipboard only after it has gone to the background.
bool WaitForClipboard(std::u16string_view text) {
  // A hundred tries 50 ms apart give xclip about five seconds.
  for (int i = 0; i < 100; ++i) {
    QCoreApplication::processEvents();
    if (platform::ReadClipboard() == std::u16string(text)) return true;
    QThread::msleep(50);
  }
  return false;
}

class ClipboardX11Test : public OutputTest {
 protected:
  void SetUp() override {
    if (!ProgramsInstalled({"Xvfb", "xclip"})) GTEST_SKIP() << "Xvfb or xclip is not installed";
    if (display_.Name().empty()) GTEST_SKIP() << "no X server could be started";
    // Qt reads both variables when the application is created, so they are set before
    // TestApplication.
    setenv("DISPLAY", display_.Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    TestApplication();
    OutputTest::SetUp();
  }
  void TearDown() override {
    // TearDown runs even after a skip, when OutputTest::SetUp was not reached.
    if (IsSkipped()) return;
    platform::FreeBytes(view.text);
    OutputTest::TearDown();
  }

  ReadingView view{};

 private:
  PrivateDisplay display_;
  // Built after the base class, so Qt's clipboard replaces the fake one OutputTest installs.
  ScopedHook<platform::ClipboardAccess> qtClipboard_{&platform::system::Services::clipboard,
                                                     platform::system::QtServices().clipboard};
};

TEST_F(ClipboardX11Test, AnotherProgramPastesTheCopyAndAppendFollowsItsText) {
  SetDisplay(224, false);
  view.text = MakeLesson({{0x91, 12, "ab"}, {0x07, 3, ""}});
  ExportLesson(&view, 0);
  EXPECT_EQ(ReadWithXclip(), QString::fromUtf16(u"\u00E0\u00E1\n\n---\n"));

  RunServing("xclip", {"-i", "-selection", "clipboard"}, "xyz");
  ASSERT_TRUE(WaitForClipboard(u"xyz"));
  ExportLesson(&view, 1);
  EXPECT_EQ(ReadWithXclip(), QString::fromUtf16(u"xyz\u00E0\u00E1\n\n---\n"));
}

TEST_F(ClipboardX11Test, StoredLessonPastesAsTheBookSourceInReadingOrder) {
  ScopedHook book(platform::SetResourceTable, BookResources());
  SetDisplay(1488, false);
  for (int lesson = 1; lesson <= 5; ++lesson) {
    SCOPED_TRACE(lesson);
    std::int32_t status = 0;
    // Frees the lesson of the pass before; the first pass finds null, and TearDown frees the last
    // lesson.
    platform::FreeBytes(view.text);
    view.text = LoadContent(lesson, &status);
    ASSERT_NE(view.text, nullptr);
    ExportLesson(&view, 0);
    const QString expected = SourceParagraphs(QString("lesson%1.txt").arg(lesson));
    // An empty source would match an empty paste.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ReadWithXclip(), expected);
  }
}

}  // namespace
