/*
 * Carries a signal out of its handler and into the event loop through a socket pair. NoteSignal
 * writes one byte to the second end; a notifier on the first end reads it and calls onTerminate.
 */
#include "platform/system/termination_signals_qt.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

int SignalPipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
extern "C" void NoteSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(SignalPipe[1], &byte, 1);
}

}  // namespace

void WatchTerminationSignals(std::function<void()> onTerminate) {
  // An open first end marks the watch as installed, so a later call changes nothing and its
  // callback is dropped.
  if (SignalPipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalPipe) != 0) return;
  ::fcntl(SignalPipe[1], F_SETFL, O_NONBLOCK);
  auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onTerminate] {
    char byte;
    if (::read(SignalPipe[0], &byte, 1) == 1 && onTerminate) onTerminate();
  });
  // The handlers go in last, once the pair and its reader exist.
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &action, nullptr);
}

}  // namespace platform
