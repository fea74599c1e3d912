#pragma once
// The reader as a process of its own, for the cases that need a real start:
// started with this process's environment (the case's own folders), watched
// through its single-instance socket, ended with a signal.
#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/system/single_instance.h"
#include "resources/product_names.h"

inline constexpr int ReaderWaitMs = 20000;

inline std::unique_ptr<QProcess> StartReader(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  auto process = std::make_unique<QProcess>();
  process->setProcessEnvironment(environment);
  process->setProgram(QStringLiteral(QM_READER_PATH));
  process->start();
  EXPECT_TRUE(process->waitForStarted(ReaderWaitMs));
  return process;
}

// Waits for the end of a start while this process's own loop runs.
inline bool Finished(QProcess& process, int waitMs = ReaderWaitMs) {
  return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, waitMs);
}

// True once a running copy answers a line at its socket: it listens and an
// event loop of it runs (its main loop or that of a message box). "forward\n"
// asks it to come forward; any other line only gets the answer.
inline bool RunningCopyAnswers(const char* line = "forward\n") {
  return QTest::qWaitFor(
      [line] {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(platform::SingleInstanceSocketPath(CommandName)));
        if (!socket.waitForConnected(200)) return false;
        socket.write(line);
        return socket.waitForReadyRead(2000) && socket.readAll() == "ok\n";
      },
      ReaderWaitMs);
}

// A bare connection to the running copy's socket, or -1. A non-blocking one
// fails at once where a full queue of connections would make it wait.
inline int ConnectToRunningCopy(bool nonBlocking = false) {
  const std::string path = platform::SingleInstanceSocketPath(CommandName);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// The processor time a process has used so far (user and system), in clock
// ticks, from /proc/PID/stat; -1 when it cannot be read.
inline long CpuTicks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t end = stat.rfind(')');  // the name in brackets may hold spaces
  if (end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(end + 2));
  std::string field;
  long user = -1, system = -1;
  for (int i = 3; fields >> field && i <= 15; ++i) {  // field 3 is the state
    if (i == 14) user = std::stol(field);
    if (i == 15) system = std::stol(field);
  }
  return user < 0 || system < 0 ? -1 : user + system;
}

// How many descriptors a process has open.
inline int OpenDescriptors(pid_t pid) {
  DIR* folder = ::opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
  if (!folder) return -1;
  int count = 0;
  while (const dirent* entry = ::readdir(folder)) count += entry->d_name[0] != '.';
  ::closedir(folder);
  return count;
}

// SIGTERM, then an ordinary end with code 0.
inline void Terminate(QProcess& process) {
  const pid_t pid = static_cast<pid_t>(process.processId());
  ASSERT_GT(pid, 0) << "the reader has already ended";  // kill(0) would end this test's whole group
  ::kill(pid, SIGTERM);
  ASSERT_TRUE(process.waitForFinished(ReaderWaitMs));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
}
