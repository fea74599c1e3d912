#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/system/forward_request.h"
#include "platform/system/single_instance.h"

// Plain local sockets with a notifier in the event loop: all this needs,
// without the start-up cost of a network library.
namespace platform {
namespace {

// A later start's whole wait for the running copy: connecting (its queue of
// connections may be full) and the answer.
constexpr auto AnswerWait = std::chrono::milliseconds(1000);
using Clock = std::chrono::steady_clock;
constexpr int LockTimeoutMs = 10000;
// A connection that has not sent its line by then is closed: a later start
// sends it as soon as it is connected.
constexpr int RequestLineMs = 500;
// Connections held at once; a new one pushes out the oldest.
constexpr std::size_t MostConnections = 8;
// After an accept that fails for want of resources, the socket is left
// alone this long rather than tried again at once.
constexpr int AcceptPauseMs = 100;
constexpr char ForwardAnswer[] = "ok\n";

int ListeningSocket = -1;
QSocketNotifier* ListeningNotifier = nullptr;
std::string ListeningPath;
ForwardRequestHandler OnForwardRequest;
bool ForwardPending = false;
// The newest activation token of the requests waiting to be acted on.
std::string PendingToken;
// A descriptor held in reserve: at the process's descriptor limit it is
// given up for one connection, so a later start is still answered; and it is
// among those freed at the end, before the settings are written.
int SpareDescriptor = -1;

// The claim's lock, held by the copy that runs until its window is up, or
// this long after the claim when it never shows.
int StartLock = -1;
constexpr int StartLockMs = 3000;
void ReleaseStartLock() {
  if (StartLock >= 0) ::close(StartLock);
  StartLock = -1;
}

// The program's name with the user's id: the socket's, and the folder's in
// the temporary folder.
std::string InstanceName(std::string_view program) { return std::string(program) + "-" + std::to_string(::getuid()); }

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
std::string SocketFolder(std::string_view program) {
  const std::string runtime = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
  if (!runtime.empty() && IsPrivateFolder(runtime)) return runtime;
  const std::string own = QDir::tempPath().toStdString() + "/" + InstanceName(program);
  ::mkdir(own.c_str(), 0700);
  return IsPrivateFolder(own) ? own : std::string();
}

std::string SocketPathOf(std::string_view program) {
  const std::string folder = SocketFolder(program);
  if (folder.empty()) return {};
  return folder + "/" + InstanceName(program) + ".socket";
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

enum class Ask { NobodyListens, Answered, NoAnswer };

// Asks a running copy forward within AnswerWait. Nobody listens when the
// socket is refused or missing, or the one who listens is not this user
// (not a copy of ours).
Ask AskRunningCopy(const std::string& path, const std::string& request) {
  const auto deadline = Clock::now() + AnswerWait;
  sockaddr_un address;
  if (!AddressOf(path, &address)) return Ask::NobodyListens;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Ask::NobodyListens;
  // A local connect waits while the listener's queue is full; this bounds it.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(AnswerWait);
  const timeval limit{static_cast<time_t>(seconds.count()),
                      static_cast<suseconds_t>(std::chrono::microseconds(AnswerWait - seconds).count())};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EAGAIN || error == EINPROGRESS || error == EINTR || error == ETIMEDOUT ? Ask::NoAnswer
                                                                                            : Ask::NobodyListens;
  }
  if (!PeerIsThisUser(fd)) {
    ::close(fd);
    return Ask::NobodyListens;
  }
  [[maybe_unused]] ssize_t written = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd wait{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[8];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
    if (answer.find('\n') != std::string::npos) break;
  }
  ::close(fd);
  return answer == ForwardAnswer ? Ask::Answered : Ask::NoAnswer;
}

void TakeSpare() {
  if (SpareDescriptor < 0) SpareDescriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// Requests that arrive together are acted on once, from the event loop,
// with the newest token among them.
void RequestForward(std::string token) {
  if (!OnForwardRequest) return;
  if (!token.empty()) PendingToken = std::move(token);
  if (ForwardPending) return;
  ForwardPending = true;
  QTimer::singleShot(0, QCoreApplication::instance(), [] {
    ForwardPending = false;
    const std::string taken = std::exchange(PendingToken, std::string());
    if (OnForwardRequest) OnForwardRequest(taken);
  });
}

// One connection of a later start: its request line, then the answer.
class Peer : public QObject {
 public:
  explicit Peer(int fd) : QObject(QCoreApplication::instance()), fd_(fd), notifier_(fd, QSocketNotifier::Read, this) {
    connect(&notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { Drop(this); });
    deadline_.start(RequestLineMs);
  }

  // Closes the connection now; the object goes once the loop is back.
  static void Drop(Peer* peer);

 private:
  void Read() {
    char buffer[MostForwardRequestBytes];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer - line_.size(), MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n > 0) line_.append(buffer, static_cast<std::size_t>(n));
    const bool complete = line_.find('\n') != std::string::npos;
    if (n > 0 && !complete && line_.size() < sizeof buffer) return;
    if (complete) {
      [[maybe_unused]] ssize_t written = ::send(fd_, ForwardAnswer, sizeof ForwardAnswer - 1, MSG_NOSIGNAL);
    }
    std::optional<std::string> token = ParseForwardRequest(line_);
    Drop(this);
    if (token) RequestForward(std::move(*token));
  }

  int fd_;
  QSocketNotifier notifier_;
  QTimer deadline_;
  std::string line_;
};

// Oldest first.
std::vector<Peer*> Peers;

void Peer::Drop(Peer* peer) {
  const auto held = std::find(Peers.begin(), Peers.end(), peer);
  if (held == Peers.end()) return;
  Peers.erase(held);
  peer->notifier_.setEnabled(false);
  peer->deadline_.stop();
  ::close(peer->fd_);
  peer->deleteLater();
  TakeSpare();  // the descriptor just freed, if the spare was given up
}

void DropAllPeers() {
  while (!Peers.empty()) Peer::Drop(Peers.front());
}

void Take(int client) {
  if (!PeerIsThisUser(client)) {
    ::close(client);  // only a later start of this user may ask anything
    return;
  }
  if (Peers.size() >= MostConnections) Peer::Drop(Peers.front());
  Peers.push_back(new Peer(client));
}

// Takes every waiting connection. Out of descriptors, the oldest connection
// held gives way, then the spare; with neither the socket rests a moment, so
// a failing accept never runs in a tight loop.
void AcceptWaiting() {
  for (;;) {
    const int client = ::accept4(ListeningSocket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client >= 0) {
      Take(client);
      continue;
    }
    if (errno == EINTR || errno == ECONNABORTED) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return;
    const bool outOfDescriptors = errno == EMFILE || errno == ENFILE;
    if (outOfDescriptors && !Peers.empty()) {
      Peer::Drop(Peers.front());
      continue;
    }
    if (outOfDescriptors && SpareDescriptor >= 0) {
      ::close(SpareDescriptor);
      SpareDescriptor = -1;
      continue;
    }
    ListeningNotifier->setEnabled(false);
    QTimer::singleShot(AcceptPauseMs, ListeningNotifier, [] { ListeningNotifier->setEnabled(true); });
    return;
  }
}

void Listen(const std::string& path, ForwardRequestHandler onForwardRequest) {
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
  OnForwardRequest = std::move(onForwardRequest);
  TakeSpare();
  ListeningNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(ListeningNotifier, &QSocketNotifier::activated, ListeningNotifier, AcceptWaiting);
}

}  // namespace

InstanceClaim ClaimSingleInstance(std::string_view program, ForwardRequestHandler onForwardRequest) {
  const std::string path = SocketPathOf(program);
  if (path.empty()) return InstanceClaim::Running;  // no private place: run without the channel
  // Starts that race each other decide one at a time; the lock of a killed
  // process ends with it.
  const int lock = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  for (int waited = 0; lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) != 0 && waited < LockTimeoutMs; waited += 5)
    ::usleep(5000);
  // The token the desktop gave this start lets the running copy take the focus.
  const Ask asked = AskRunningCopy(path, ForwardRequestLine(qEnvironmentVariable("XDG_ACTIVATION_TOKEN").toStdString()));
  if (asked == Ask::NobodyListens) {
    Listen(path, std::move(onForwardRequest));
    // The copy that runs answers from its event loop, busy with its start
    // until its window is up: until then (AnswerLaterStarts, or a while at
    // most), later starts wait at the lock rather than time out on a copy
    // that is only slow to start.
    if (lock >= 0 && ListeningSocket >= 0 && QCoreApplication::instance()) {
      StartLock = lock;
      QTimer::singleShot(StartLockMs, QCoreApplication::instance(), ReleaseStartLock);
      return InstanceClaim::Running;
    }
  }
  if (lock >= 0) ::close(lock);
  switch (asked) {
    case Ask::NobodyListens: return InstanceClaim::Running;
    case Ask::Answered: return InstanceClaim::Forwarded;
    case Ask::NoAnswer: break;
  }
  return InstanceClaim::Unanswered;
}

void AnswerLaterStarts() { ReleaseStartLock(); }

void ReleaseSingleInstance() {
  ReleaseStartLock();
  if (ListeningSocket < 0) return;
  DropAllPeers();
  delete ListeningNotifier;
  ListeningNotifier = nullptr;
  ::close(ListeningSocket);
  ::unlink(ListeningPath.c_str());
  ListeningSocket = -1;
  if (SpareDescriptor >= 0) ::close(SpareDescriptor);
  SpareDescriptor = -1;
  OnForwardRequest = nullptr;
  PendingToken.clear();
}

std::string SingleInstanceSocketPath(std::string_view program) { return SocketPathOf(program); }

}  // namespace platform
