// One copy per user, with real processes: a later start brings the running
// copy forward (or has it open its chooser) and ends with code 0; one that
// gets no answer ends within about a second, saying why.
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "index/choose_section_qt.h"
#include "platform/ui/modal_dialog_qt.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "platform/system/forward_request.h"
#include "platform/system/single_instance.h"
#include "tests/app/reader_fixture.h"
#include "tests/app/reader_process.h"
#include "tests/support/case_name.h"

namespace {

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

  // Forward requests written to the running copy's socket, all before its
  // loop reads any; each waits for its answer without blocking the loop.
  static void ForgeRequests(int count) {
    std::vector<int> sockets;
    for (int i = 0; i < count; ++i) {
      const int fd = ConnectToRunningCopy();
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::send(fd, "forward\n", 8, MSG_NOSIGNAL), 8);
      sockets.push_back(fd);
    }
    for (int fd : sockets) {
      char answer[8] = {};
      EXPECT_TRUE(QTest::qWaitFor([&] { return ::recv(fd, answer, sizeof answer, MSG_DONTWAIT) > 0; }, 2000));
      ::close(fd);
    }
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

// Requests that arrive together, or while the chooser is up, open no second
// chooser over the first: they bring the one that is open to the front.
TEST_F(SingleInstance, RequestsAtOnceOpenOneChooser) {
  InstallQtChooseSection();
  MainWindowQt* window = OpenRunningCopy();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  int shown = 0;
  int mostOpen = 0;
  bool activeAfterLaterRequest = false;
  ScopedHook dialogs(platform::SetModalDialogObserver, [&](QDialog& dialog) {
    ++shown;
    if (shown == 1) {
      // A later request while the chooser is up, with the main window in front.
      window->activateWindow();
      [[maybe_unused]] const bool back = QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 1000);
      ForgeRequests(1);
      activeAfterLaterRequest = QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 2000);
    }
    QTest::qWait(300);  // time for the other requests to be acted on
    const QWidgetList all = QApplication::topLevelWidgets();
    const int open = static_cast<int>(std::count_if(all.begin(), all.end(), [](const QWidget* w) {
      return w->objectName() == QLatin1String("ChooseSection") && w->isVisible();
    }));
    mostOpen = std::max(mostOpen, open);
    dialog.reject();
  });

  ForgeRequests(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown > 0; }));
  QTest::qWait(500);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(mostOpen, 1);
  EXPECT_TRUE(activeAfterLaterRequest);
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

// The token the desktop gave a later start reaches the running copy, which
// needs it to take the focus where the compositor asks for one; a start
// without one, and a plain request as earlier copies send it, still come
// through, without a token.
TEST_F(SingleInstance, LaterStartHandsOverItsActivationToken) {
  std::vector<std::string> tokens;
  ASSERT_EQ(platform::ClaimSingleInstance(CommandName, [&](const std::string& token) { tokens.push_back(token); }),
            platform::InstanceClaim::Running);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("launcher-7f3a_1:2"));
  auto given = StartReader(environment);
  ASSERT_TRUE(Finished(*given));
  EXPECT_EQ(given->exitCode(), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return tokens.size() == 1; }));

  environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
  auto without = StartReader(environment);
  ASSERT_TRUE(Finished(*without));
  EXPECT_EQ(without->exitCode(), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return tokens.size() == 2; }));
  ForgeRequests(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return tokens.size() == 3; }));
  EXPECT_EQ(tokens, (std::vector<std::string>{"launcher-7f3a_1:2", "", ""}));
}

// What goes over the channel: a token only when it cannot break the line,
// and a line read back as the request it is.
TEST(ForwardRequestLine, CarriesOnlyATokenThatKeepsTheLineWhole) {
  const std::string longest(platform::MostActivationTokenBytes, 't');
  struct Case {
    const char* name;
    std::string token, line;
  } cases[] = {
      {"none", "", "forward\n"},
      {"a token", "abc_12:x-Y", "forward abc_12:x-Y\n"},
      {"the longest", longest, "forward " + longest + "\n"},
      {"too long", longest + "t", "forward\n"},
      {"a blank inside", "ab cd", "forward\n"},
      {"a newline inside", "ab\nforward", "forward\n"},
      {"not ASCII", "t\xc3\xa9", "forward\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ForwardRequestLine(c.token), c.line) << c.name;
    EXPECT_LE(c.line.size(), platform::MostForwardRequestBytes) << c.name;
  }
}

TEST(ParseForwardRequest, ReadsTheRequestAndItsToken) {
  struct Case {
    const char* line;
    std::optional<std::string> token;
  } cases[] = {
      {"forward\n", ""},
      {"forward tok-1\n", "tok-1"},
      {"forward \n", ""},
      {"forward two words\n", ""},
      {"forward", std::nullopt},
      {"forward tok", std::nullopt},
      {"forwards\n", std::nullopt},
      {"forward\r\n", std::nullopt},
      {"status\n", std::nullopt},
      {"forward\nforward\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ParseForwardRequest(c.line), c.token) << ::testing::PrintToString(std::string(c.line));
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
  ASSERT_EQ(::stat(platform::SingleInstanceSocketPath(CommandName).c_str(), &socketFile), 0);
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

// A copy still starting (its loop has not turned yet, here for two seconds)
// holds a later start at the door instead of letting it time out: once the
// loop turns, the later start is answered and ends with 0.
TEST_F(SingleInstance, LaterStartWaitsForACopyStillStarting) {
  ASSERT_EQ(platform::ClaimSingleInstance(CommandName, [](const std::string&) {}), platform::InstanceClaim::Running);
  auto later = StartReader();
  EXPECT_FALSE(later->waitForFinished(2000)) << "ended with " << later->exitCode() << " while the copy was starting";
  ASSERT_TRUE(Finished(*later));
  EXPECT_EQ(later->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(later->exitCode(), 0);
}

TEST_F(SingleInstance, SocketOfAKilledRunDoesNotStopTheNextStart) {
  auto killed = StartReader();
  ASSERT_TRUE(RunningCopyAnswers());
  ::kill(static_cast<pid_t>(killed->processId()), SIGKILL);
  ASSERT_TRUE(killed->waitForFinished(ReaderWaitMs));
  ASSERT_TRUE(QFile::exists(QString::fromStdString(platform::SingleInstanceSocketPath(CommandName))));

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

// ---- connections that never speak ----

// Descriptors for the reader to open: as many as it has now, plus spare.
void LimitDescriptors(pid_t pid, int spare) {
  const int open = OpenDescriptors(pid);
  ASSERT_GT(open, 0);
  rlimit current{};
  ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, nullptr, &current), 0) << std::strerror(errno);
  const rlim_t limit = std::min(static_cast<rlim_t>(open + spare), current.rlim_max);
  const rlimit descriptors{limit, limit};
  ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, &descriptors, nullptr), 0) << std::strerror(errno);
}

// Connections to the running copy that send nothing; a full queue refuses
// the rest.
std::vector<int> IdleConnections(int count) {
  std::vector<int> idle;
  for (int i = 0; i < count; ++i) {
    if (const int fd = ConnectToRunningCopy(true); fd >= 0) idle.push_back(fd);
  }
  return idle;
}

void CloseAll(const std::vector<int>& fds) {
  for (int fd : fds) ::close(fd);
}

// Whether the other end has closed the connection.
bool ClosedByPeer(int fd) {
  char byte;
  return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// The sanitizers' runtime checks memory through a pipe of its own, so a
// sanitized reader is left two descriptors beyond what it holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr int RuntimeSpare = 2;
#else
constexpr int RuntimeSpare = 0;
#endif

// Connections that never send their line, many more than the reader has
// descriptors for: it closes them, does not spin, still answers a later
// start, and at SIGTERM saves its settings with no descriptor left over.
TEST_F(SingleInstance, IdleConnectionsAtTheDescriptorLimit) {
  auto run = StartReader();
  ASSERT_TRUE(RunningCopyAnswers());
  const pid_t pid = static_cast<pid_t>(run->processId());
  LimitDescriptors(pid, 4);
  const std::vector<int> idle = IdleConnections(60);
  ASSERT_FALSE(idle.empty());
  auto later = StartReader();

  QTest::qWait(200);
  const long before = CpuTicks(pid);
  QTest::qWait(1000);
  const long used = CpuTicks(pid) - before;
  ASSERT_GE(before, 0);
  EXPECT_LT(used, ::sysconf(_SC_CLK_TCK) / 4) << "the reader used " << used << " ticks of processor time in a second";

  EXPECT_TRUE(Finished(*later, 5000)) << "a later start waits";
  EXPECT_EQ(later->exitCode(), 0) << later->readAllStandardError().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return std::all_of(idle.begin(), idle.end(), ClosedByPeer); }, 5000))
      << "idle connections are kept";
  CloseAll(idle);
  if (later->state() != QProcess::NotRunning) later->kill();

  LimitDescriptors(pid, RuntimeSpare);
  Terminate(*run);
  EXPECT_EQ(ReadNumber(SettingsKey, "Lesson", 0), 1) << "nothing saved";
}

// A running copy that cannot answer (here: stopped), with its queue of
// connections full or not: a later start waits about a second, then ends
// without a window of its own, saying why.
class UnansweredStart : public SingleInstance, public ::testing::WithParamInterface<int> {};

TEST_P(UnansweredStart, EndsWithAReason) {
  auto run = StartReader();
  ASSERT_TRUE(RunningCopyAnswers());
  const pid_t pid = static_cast<pid_t>(run->processId());
  ASSERT_EQ(::kill(pid, SIGSTOP), 0);
  const std::vector<int> waiting = IdleConnections(GetParam());

  auto later = StartReader();
  const bool ended = Finished(*later, 5000);
  ::kill(pid, SIGCONT);
  CloseAll(waiting);
  EXPECT_TRUE(ended) << "the later start waits for the running copy";
  if (ended) {
    EXPECT_NE(later->exitCode(), 0);
    EXPECT_FALSE(later->readAllStandardError().trimmed().isEmpty());
  }
  if (!ended) Terminate(*later);
  Terminate(*run);
}

INSTANTIATE_TEST_SUITE_P(Queue, UnansweredStart, ::testing::Values(0, 60), [](const auto& info) {
  return info.param == 0 ? std::string("Open") : std::string("Full");
});

// ---- another local user ----

constexpr uid_t OtherUser = 65534;  // nobody

std::string Uid() { return std::to_string(::getuid()); }

// A listening socket of another user, in a child dropped to that user's id;
// it takes connections and never answers. With makeFolder, the child first
// makes the folder the socket goes in, open to all.
class ForeignListener {
 public:
  ForeignListener(const std::string& path, const std::string& makeFolder = {}) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      if (::setgid(OtherUser) != 0 || ::setuid(OtherUser) != 0) ::_exit(3);
      if (!makeFolder.empty() && (::mkdir(makeFolder.c_str(), 0777) != 0 || ::chmod(makeFolder.c_str(), 0777) != 0)) ::_exit(4);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
      if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) ::_exit(5);
      [[maybe_unused]] ssize_t n = ::write(ready[1], "x", 1);
      for (;;) ::accept(fd, nullptr, nullptr);
    }
    ::close(ready[1]);
    char byte;
    listening_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~ForeignListener() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  bool listening() const { return listening_; }

 private:
  pid_t pid_ = -1;
  bool listening_ = false;
};

// Where another user puts a listener first.
enum class Squat {
  OldPlaceInTheSharedFolder,  // quenmoor-<uid>.socket in the temporary folder
  FolderOfTheirOwn,           // the folder quenmoor-<uid> in the temporary folder, made by them
  InsideOurRuntimeFolder,     // a listener of theirs in our private folder (put there while it was open)
};

struct SquatCase {
  const char* name;
  Squat squat;
};

class AnotherUser : public SingleInstance, public ::testing::WithParamInterface<SquatCase> {
 protected:
  void SetUp() override {
    SingleInstance::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a listener as another user";
    ASSERT_TRUE(shared_.isValid());
    ::chmod(shared_.path().toLocal8Bit().constData(), 01777);  // like /tmp
    qputenv("TMPDIR", shared_.path().toUtf8());
  }
  std::string Shared(const std::string& name) const { return shared_.filePath(QString::fromStdString(name)).toStdString(); }

 private:
  QTemporaryDir shared_;
};

// The reader starts, and stays the running copy for its own user, whatever
// another user has put in its way.
TEST_P(AnotherUser, CannotStopTheReaderFromStarting) {
  std::unique_ptr<ForeignListener> listener;
  bool ownChannel = true;
  switch (GetParam().squat) {
    case Squat::OldPlaceInTheSharedFolder:
      qunsetenv("XDG_RUNTIME_DIR");
      listener = std::make_unique<ForeignListener>(Shared("quenmoor-" + Uid() + ".socket"));
      break;
    case Squat::FolderOfTheirOwn:
      qunsetenv("XDG_RUNTIME_DIR");
      listener = std::make_unique<ForeignListener>(Shared("quenmoor-" + Uid()) + "/quenmoor-" + Uid() + ".socket",
                                                   Shared("quenmoor-" + Uid()));
      ownChannel = false;  // that folder is refused: the reader runs without the channel
      break;
    case Squat::InsideOurRuntimeFolder: {
      const std::string runtime = Shared("run");
      ASSERT_EQ(::mkdir(runtime.c_str(), 0777), 0);
      ::chmod(runtime.c_str(), 0777);
      qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
      listener = std::make_unique<ForeignListener>(runtime + "/quenmoor-" + Uid() + ".socket");
      ::chmod(runtime.c_str(), 0700);
      break;
    }
  }
  ASSERT_TRUE(listener->listening());
  EXPECT_EQ(platform::SingleInstanceSocketPath(CommandName).empty(), !ownChannel);

  auto reader = StartReader();
  if (ownChannel) {
    ASSERT_TRUE(RunningCopyAnswers("are you there?\n"));
  } else {
    // A start that took the listener for a running copy ends within the
    // wait for its answer.
    EXPECT_FALSE(Finished(*reader, 5000));
  }
  EXPECT_EQ(reader->state(), QProcess::Running);
  Terminate(*reader);
}

INSTANTIATE_TEST_SUITE_P(Squats, AnotherUser,
                         ::testing::Values(SquatCase{"OldPlaceInTheSharedFolder", Squat::OldPlaceInTheSharedFolder},
                                           SquatCase{"FolderOfTheirOwn", Squat::FolderOfTheirOwn},
                                           SquatCase{"InsideOurRuntimeFolder", Squat::InsideOurRuntimeFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

// The running copy does nothing that another user asks, even when its socket
// can be reached.
TEST_F(SingleInstance, RequestOfAnotherUserIsIgnored) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  QTemporaryDir open;
  ASSERT_TRUE(open.isValid());
  const std::string runtime = open.filePath(QStringLiteral("run")).toStdString();
  ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
  MainWindowQt* window = OpenRunningCopy();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  const std::string path = platform::SingleInstanceSocketPath(CommandName);
  for (const std::string& p : {open.path().toStdString(), runtime}) ::chmod(p.c_str(), 0711);
  ::chmod(path.c_str(), 0666);
  std::vector<std::uint16_t> dispatched;
  SetCommandObserver([&](std::uint16_t command) { dispatched.push_back(command); });

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(OtherUser) != 0 || ::setuid(OtherUser) != 0) ::_exit(3);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(4);
    [[maybe_unused]] ssize_t n = ::send(fd, "forward\n", 8, MSG_NOSIGNAL);
    pollfd wait{fd, POLLIN, 0};
    char answer[8] = {};
    const bool answered = ::poll(&wait, 1, 2000) > 0 && ::recv(fd, answer, sizeof answer, 0) > 0;
    ::_exit(answered ? 1 : 0);
  }
  int status = -1;
  ASSERT_TRUE(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, ReaderWaitMs));
  QTest::qWait(200);  // a request taken would be acted on from the loop
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the request was answered";
  EXPECT_TRUE(dispatched.empty());
  SetCommandObserver(nullptr);
  CloseAdopted();
}

}  // namespace
