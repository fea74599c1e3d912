#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/system/single_instance.h"

// Plain local sockets with a notifier in the event loop: all this needs,
// without the start-up cost of a network library.
namespace platform {
namespace {

constexpr int AnswerTimeoutMs = 3000;
constexpr int LockTimeoutMs = 10000;
constexpr char ForwardRequest[] = "forward\n";
constexpr char ForwardAnswer[] = "ok\n";

int ListeningSocket = -1;
QSocketNotifier* ListeningNotifier = nullptr;
std::string ListeningPath;

// The program's name with the user's id: the socket's, and the folder's in
// the temporary folder.
std::string InstanceName() { return "quenmoor-" + std::to_string(::getuid()); }

// A folder that only this user can reach: a real folder (not a link), owned
// by the user, with no access for anyone else.
bool IsPrivateFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & 077) == 0;
}

// The user's runtime folder; without one, a folder of the user's own in the
// temporary folder, made if missing. None when neither is private (another
// user made the folder first): then the channel is not used at all.
std::string SocketFolder() {
  const std::string runtime = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
  if (!runtime.empty() && IsPrivateFolder(runtime)) return runtime;
  const std::string own = QDir::tempPath().toStdString() + "/" + InstanceName();
  ::mkdir(own.c_str(), 0700);
  return IsPrivateFolder(own) ? own : std::string();
}

std::string SocketPathOf() {
  const std::string folder = SocketFolder();
  if (folder.empty()) return {};
  return folder + "/" + InstanceName() + ".socket";
}

// Whether the other end of a connected local socket runs as this user.
bool PeerIsThisUser(int fd) {
  ucred peer {};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer && peer.uid == ::getuid();
}

bool AddressOf(const std::string& path, sockaddr_un* address) {
  if (path.size() >= sizeof address->sun_path) return false;
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Asks a running copy forward; false when nobody listens at the socket, or
// the one who does is not this user (not a copy of ours).
bool AskRunningCopy(const std::string& path) {
  sockaddr_un address;
  if (!AddressOf(path, &address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || !PeerIsThisUser(fd)) {
    ::close(fd);
    return false;
  }
  [[maybe_unused]] ssize_t written = ::send(fd, ForwardRequest, sizeof ForwardRequest - 1, MSG_NOSIGNAL);
  // The answer only tells that the request arrived; a copy too busy to
  // answer in time is still the running one.
  pollfd wait{fd, POLLIN, 0};
  if (::poll(&wait, 1, AnswerTimeoutMs) > 0) {
    char answer[8];
    [[maybe_unused]] ssize_t n = ::recv(fd, answer, sizeof answer, 0);
  }
  ::close(fd);
  return true;
}

// One connection of a later start: its request line, then the answer.
void ServeClient(int fd, const std::function<void()>& onForwardRequest) {
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
  auto line = std::make_shared<std::string>();
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, fd, line, onForwardRequest] {
    char buffer[64];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n > 0) line->append(buffer, static_cast<std::size_t>(n));
    const bool complete = line->find('\n') != std::string::npos;
    if (n > 0 && !complete && line->size() < sizeof buffer) return;
    if (complete) {
      [[maybe_unused]] ssize_t written = ::send(fd, ForwardAnswer, sizeof ForwardAnswer - 1, MSG_NOSIGNAL);
    }
    notifier->setEnabled(false);
    ::close(fd);
    notifier->deleteLater();
    if (*line == ForwardRequest && onForwardRequest) QTimer::singleShot(0, onForwardRequest);
  });
}

void Listen(const std::string& path, std::function<void()> onForwardRequest) {
  sockaddr_un address;
  if (!AddressOf(path, &address)) return;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return;
  ::unlink(path.c_str());  // a socket file nobody listens on
  const mode_t previous = ::umask(0077);  // only this user may connect
  const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::umask(previous);
  if (bound != 0 || ::listen(fd, 32) != 0) {
    ::close(fd);
    return;  // run without the channel rather than not at all
  }
  ListeningSocket = fd;
  ListeningPath = path;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
  ListeningNotifier = notifier;
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd, onForwardRequest] {
    for (int client; (client = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      if (PeerIsThisUser(client)) {
        ServeClient(client, onForwardRequest);
      } else {
        ::close(client);  // only a later start of this user may ask anything
      }
    }
  });
}

}  // namespace

InstanceClaim ClaimSingleInstance(std::function<void()> onForwardRequest) {
  const std::string path = SocketPathOf();
  if (path.empty()) return InstanceClaim::Running;  // no private place: run without the channel
  // Starts that race each other decide one at a time; the lock of a killed
  // process ends with it.
  const int lock = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  for (int waited = 0; lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) != 0 && waited < LockTimeoutMs; waited += 5)
    ::usleep(5000);
  const bool forwarded = AskRunningCopy(path);
  if (!forwarded) Listen(path, std::move(onForwardRequest));
  if (lock >= 0) ::close(lock);
  return forwarded ? InstanceClaim::Forwarded : InstanceClaim::Running;
}

void ReleaseSingleInstance() {
  if (ListeningSocket < 0) return;
  delete ListeningNotifier;
  ListeningNotifier = nullptr;
  ::close(ListeningSocket);
  ::unlink(ListeningPath.c_str());
  ListeningSocket = -1;
}

std::string SingleInstanceSocketPath() { return SocketPathOf(); }

}  // namespace platform
