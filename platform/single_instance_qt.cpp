#include <QByteArray>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QTimer>
#include <memory>
#include <unistd.h>

#include "platform/single_instance.h"

namespace platform {
namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int AnswerTimeoutMs = 3000;
constexpr int LockTimeoutMs = 10000;
const QByteArray ForwardRequest = "forward\n";
const QByteArray ForwardAnswer = "ok\n";

std::unique_ptr<QLocalServer>& Server() {
  static std::unique_ptr<QLocalServer> server;
  return server;
}

QString SocketPath() {
  QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (dir.isEmpty() || !QDir(dir).exists()) dir = QDir::tempPath();
  return QDir(dir).filePath(QStringLiteral("quenmoor-%1.socket").arg(::getuid()));
}

// Asks a running copy forward; false when nobody answers at the socket.
bool AskRunningCopy(const QString& path) {
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(ConnectTimeoutMs)) return false;
  socket.write(ForwardRequest);
  socket.waitForBytesWritten(ConnectTimeoutMs);
  // The answer only tells that the request arrived; a copy too busy to
  // answer in time is still the running one.
  socket.waitForReadyRead(AnswerTimeoutMs);
  socket.disconnectFromServer();
  return true;
}

void Listen(const QString& path, std::function<void()> onForwardRequest) {
  auto server = std::make_unique<QLocalServer>();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(path);  // a socket file nobody listens on
  if (!server->listen(path)) return;  // run without the channel rather than not at all
  QLocalServer* raw = server.get();
  QObject::connect(raw, &QLocalServer::newConnection, raw, [raw, onForwardRequest] {
    while (QLocalSocket* client = raw->nextPendingConnection()) {
      QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      QObject::connect(client, &QLocalSocket::readyRead, client, [client, onForwardRequest] {
        if (!client->canReadLine()) return;
        const QByteArray line = client->readLine();
        client->write(ForwardAnswer);
        client->flush();
        client->disconnectFromServer();
        if (line == ForwardRequest && onForwardRequest) QTimer::singleShot(0, onForwardRequest);
      });
    }
  });
  Server() = std::move(server);
}

}  // namespace

InstanceClaim ClaimSingleInstance(std::function<void()> onForwardRequest) {
  const QString path = SocketPath();
  // Starts that race each other decide one at a time; a lock left by a
  // killed process is taken over (its process no longer exists).
  QLockFile lock(path + QStringLiteral(".lock"));
  lock.setStaleLockTime(0);
  const bool locked = lock.tryLock(LockTimeoutMs);
  if (AskRunningCopy(path)) return InstanceClaim::Forwarded;
  Listen(path, std::move(onForwardRequest));
  if (locked) lock.unlock();
  return InstanceClaim::Running;
}

void ReleaseSingleInstance() {
  if (Server()) Server()->close();
  Server().reset();
}

std::string SingleInstanceSocketPath() { return SocketPath().toStdString(); }

}  // namespace platform
