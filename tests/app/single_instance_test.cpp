// One copy per user, with real processes: a later start brings the running
// copy forward (or has it open its chooser) and ends with code 0.
#include <QLocalSocket>
#include <QProcess>
#include <csignal>
#include <sys/stat.h>
#include <memory>

#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "platform/single_instance.h"
#include "tests/app/reader_fixture.h"

namespace {

constexpr int WaitMs = 20000;

std::unique_ptr<QProcess> StartReader() {
  auto process = std::make_unique<QProcess>();
  process->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  process->setProgram(QStringLiteral(QM_READER_PATH));
  process->start();
  EXPECT_TRUE(process->waitForStarted(WaitMs));
  return process;
}

// Waits for the end of a start while this process's own loop runs.
bool Finished(QProcess& process) {
  return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, WaitMs);
}

// True once a running copy answers a request to come forward: it listens and
// its event loop runs.
bool RunningCopyAnswers() {
  return QTest::qWaitFor(
      [] {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(platform::SingleInstanceSocketPath()));
        if (!socket.waitForConnected(200)) return false;
        socket.write("forward\n");
        return socket.waitForReadyRead(2000) && socket.readAll() == "ok\n";
      },
      WaitMs);
}

void Terminate(QProcess& process) {
  ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
  ASSERT_TRUE(process.waitForFinished(WaitMs));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
}

class SingleInstance : public ReaderTest {
 protected:
  void TearDown() override {
    ReaderTest::TearDown();
    platform::ReleaseSingleInstance();
  }

  MainWindowQt* OpenRunningCopy() {
    auto* window = static_cast<MainWindowQt*>(InitInstance(platform::SW_SHOWNORMAL));
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    Adopt(window);
    return window;
  }

  void Adopt(MainWindowQt* window) { adopted_ = window; }
  void CloseAdopted() {
    if (adopted_) adopted_->close();
  }

 private:
  QPointer<MainWindowQt> adopted_;
};

TEST_F(SingleInstance, LaterStartBringsBackgroundCopyForward) {
  MainWindowQt* window = OpenRunningCopy();
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
  std::vector<std::uint16_t> dispatched;
  ScopedHook observer(SetCommandObserver, [&](std::uint16_t command) { dispatched.push_back(command); });

  auto second = StartReader();
  ASSERT_TRUE(Finished(*second));
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
  EXPECT_TRUE(dispatched.empty());
  CloseAdopted();
}

TEST_F(SingleInstance, LaterStartWithCopyActiveAsksForTheChooser) {
  MainWindowQt* window = OpenRunningCopy();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  std::vector<std::uint16_t> dispatched;
  ScopedHook observer(SetCommandObserver, [&](std::uint16_t command) { dispatched.push_back(command); });

  auto second = StartReader();
  ASSERT_TRUE(Finished(*second));
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dispatched.empty(); }));
  EXPECT_EQ(dispatched, std::vector<std::uint16_t>{CmdChooseArticle});
  CloseAdopted();
}

TEST_F(SingleInstance, LaterStartUnderADialogDoesNothing) {
  MainWindowQt* window = OpenRunningCopy();
  QWidget dialog(window, Qt::Dialog);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
  std::vector<std::uint16_t> dispatched;
  ScopedHook observer(SetCommandObserver, [&](std::uint16_t command) { dispatched.push_back(command); });

  auto second = StartReader();
  ASSERT_TRUE(Finished(*second));
  EXPECT_EQ(second->exitCode(), 0);
  QTest::qWait(200);
  EXPECT_EQ(QApplication::activeWindow(), &dialog);
  EXPECT_TRUE(dispatched.empty());
  dialog.close();
  CloseAdopted();
}

TEST_F(SingleInstance, TwentyStartsAtOnceLeaveOneCopy) {
  std::vector<std::unique_ptr<QProcess>> starts;
  for (int i = 0; i < 20; ++i) starts.push_back(StartReader());
  const auto running = [&] {
    return std::count_if(starts.begin(), starts.end(),
                         [](const auto& p) { return p->state() != QProcess::NotRunning; });
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return running() == 1; }, 60000)) << running() << " still running";
  ASSERT_TRUE(RunningCopyAnswers());
  struct stat socketFile {};
  ASSERT_EQ(::stat(platform::SingleInstanceSocketPath().c_str(), &socketFile), 0);
  EXPECT_EQ(socketFile.st_mode & 077, 0u);  // nobody but this user may connect
  for (const auto& p : starts) {
    if (p->state() != QProcess::NotRunning) {
      Terminate(*p);
    } else {
      EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(p->exitCode(), 0);
    }
  }
}

TEST_F(SingleInstance, SocketOfAKilledRunDoesNotStopTheNextStart) {
  auto killed = StartReader();
  ASSERT_TRUE(RunningCopyAnswers());
  ::kill(static_cast<pid_t>(killed->processId()), SIGKILL);
  ASSERT_TRUE(killed->waitForFinished(WaitMs));
  ASSERT_TRUE(QFile::exists(QString::fromStdString(platform::SingleInstanceSocketPath())));

  auto next = StartReader();
  ASSERT_TRUE(RunningCopyAnswers());
  EXPECT_EQ(next->state(), QProcess::Running);
  auto later = StartReader();
  ASSERT_TRUE(Finished(*later));
  EXPECT_EQ(later->exitCode(), 0);
  EXPECT_EQ(next->state(), QProcess::Running);
  Terminate(*next);
}

TEST_F(SingleInstance, TerminationSavesLikeAClose) {
  auto run = StartReader();
  ASSERT_TRUE(RunningCopyAnswers());
  Terminate(*run);
  EXPECT_EQ(ReadNumber(SettingsKey, "Lesson", 0), 1);
  EXPECT_EQ(ReadNumber(SettingsKey, "showCmd", 0), platform::SW_SHOWNORMAL);
  EXPECT_GT(ReadNumber(SettingsKey, "Width", 0), 0);
  EXPECT_EQ(ReadNumber(SettingsKey, "Flags", 0), static_cast<std::int32_t>(0xD1140040));
}

}  // namespace
