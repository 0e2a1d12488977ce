#include "OstrelTolv/Shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace ostrel {
namespace {

constexpr int readTimeoutMilliseconds = 2000;

// Whether the process at the other end of `socket` runs as this user. Where the system cannot say, the
// socket's own permissions (owner only) and the private runtime folder are what keep others out.
bool peerIsThisUser([[maybe_unused]] const QLocalSocket& socket)
{
#ifdef Q_OS_LINUX
  ucred credentials{};
  socklen_t length = sizeof(credentials);
  const auto descriptor = static_cast<int>(socket.socketDescriptor());
  if (descriptor < 0 || getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
    return false;
  return credentials.uid == geteuid();
#else
  return true;
#endif
}

void answer(QLocalSocket* socket, bool taken)
{
  socket->write(taken ? "OK\n" : "NO\n");
  socket->flush();
  socket->disconnectFromServer();
}

} // namespace

QString SingleInstance::serverName(const QString& applicationSupport)
{
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty())
    folder = QDir::tempPath();
  const QByteArray digest =
      QCryptographicHash::hash(QDir::cleanPath(applicationSupport).toUtf8(), QCryptographicHash::Sha256);
  return QDir(folder).filePath(QStringLiteral("ostreltolv-") + QString::fromLatin1(digest.toHex().left(16)));
}

std::optional<bool> SingleInstance::handOff(const QString& serverName, const std::optional<QString>& path,
                                            int timeoutMilliseconds)
{
  QLocalSocket socket;
  socket.connectToServer(serverName);
  if (!socket.waitForConnected(timeoutMilliseconds))
    return std::nullopt;
  QByteArray message;
  if (path)
    message = QFileInfo(*path).absoluteFilePath().toUtf8();
  message.append('\n');
  socket.write(message);
  if (!socket.waitForBytesWritten(timeoutMilliseconds))
    return std::nullopt;
  QByteArray reply;
  while (!reply.contains('\n') && socket.waitForReadyRead(timeoutMilliseconds))
    reply.append(socket.readAll());
  if (!reply.contains('\n'))
    return std::nullopt;
  return reply.startsWith("OK\n");
}

std::optional<QString> SingleInstance::acceptedPath(const QByteArray& message)
{
  if (message.isEmpty() || message.size() > maximumMessageBytes)
    return std::nullopt;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString path = decoder(message);
  if (decoder.hasError())
    return std::nullopt;
  for (const QChar c : path)
    if (c.category() == QChar::Other_Control)
      return std::nullopt;
  if (!QDir::isAbsolutePath(path))
    return std::nullopt;
  const QFileInfo info(path);
  if (!info.isFile())
    return std::nullopt;
  return QDir::cleanPath(info.absoluteFilePath());
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::listen()
{
  if (server_ && server_->isListening())
    return true;
  if (!server_) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
  }
  // Listening replaces whatever file has the name, so an instance that still answers there is asked first;
  // a file no one answers on was left by an instance that ended without closing it.
  QLocalSocket probe;
  probe.connectToServer(serverName_);
  if (probe.waitForConnected(200))
    return false;
  QLocalServer::removeServer(serverName_);
  return server_->listen(serverName_);
}

bool SingleInstance::isListening() const
{
  return server_ && server_->isListening();
}

void SingleInstance::accept()
{
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsThisUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
    // A sender that never finishes its line is dropped.
    QTimer::singleShot(readTimeoutMilliseconds, socket, [socket] { socket->abort(); });
    if (socket->bytesAvailable() > 0)
      read(socket);
  }
}

void SingleInstance::read(QLocalSocket* socket)
{
  QByteArray buffer = socket->property("received").toByteArray();
  buffer.append(socket->readAll());
  const qsizetype end = buffer.indexOf('\n');
  if (end < 0) {
    if (buffer.size() > maximumMessageBytes)
      answer(socket, false);
    else
      socket->setProperty("received", buffer);
    return;
  }
  const QByteArray message = buffer.left(end);
  std::optional<QString> path;
  if (!message.isEmpty()) {
    path = acceptedPath(message);
    if (!path) {
      answer(socket, false);
      return;
    }
  }
  answer(socket, true);
  // Handled on the next turn of the event loop, outside this socket's signal.
  QMetaObject::invokeMethod(
      this, [this, path] { emit received(path); }, Qt::QueuedConnection);
}

} // namespace ostrel
