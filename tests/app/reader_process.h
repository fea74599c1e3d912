#pragma once
// The reader as a process of its own, for the cases that need a real start:
// started with this process's environment (the case's own folders), watched
// through its single-instance socket, ended with a signal.
#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <memory>

#include "platform/system/single_instance.h"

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
        socket.connectToServer(QString::fromStdString(platform::SingleInstanceSocketPath()));
        if (!socket.waitForConnected(200)) return false;
        socket.write(line);
        return socket.waitForReadyRead(2000) && socket.readAll() == "ok\n";
      },
      ReaderWaitMs);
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
