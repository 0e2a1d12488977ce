#include "OstrelTolv/Shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSet>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <cstdlib>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace ostrel {
namespace {

constexpr int readTimeoutMilliseconds = 2000;
// Symbolic links followed, as many as the system follows to open a file.
constexpr int maxLinkHops = 40;

SingleInstance::PeerUser& peerUserForTesting()
{
  static SingleInstance::PeerUser peerUser;
  return peerUser;
}

std::optional<unsigned> peerUser(const QLocalSocket& socket)
{
  const qintptr descriptor = socket.socketDescriptor();
  if (peerUserForTesting())
    return peerUserForTesting()(descriptor);
  if (descriptor < 0)
    return std::nullopt;
#if defined(Q_OS_LINUX)
  ucred credentials{};
  socklen_t length = sizeof(credentials);
  if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
    return std::nullopt;
  return static_cast<unsigned>(credentials.uid);
#elif defined(Q_OS_UNIX)
  uid_t user = 0;
  gid_t group = 0;
  if (getpeereid(static_cast<int>(descriptor), &user, &group) != 0)
    return std::nullopt;
  return static_cast<unsigned>(user);
#else
  return std::nullopt;
#endif
}

// Whether the process at the other end of `socket` runs as this user; not when the system cannot say.
bool peerIsThisUser(const QLocalSocket& socket)
{
#ifdef Q_OS_UNIX
  const std::optional<unsigned> user = peerUser(socket);
  return user && *user == static_cast<unsigned>(::geteuid());
#else
  return false;
#endif
}

// A real folder (not a link) of this user's that no one else may enter, list or write.
bool isPrivateFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
  struct stat status {};
  return ::lstat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
#else
  Q_UNUSED(folder);
  return false;
#endif
}

bool isUnderProc(const QString& cleanPath)
{
  return cleanPath == QLatin1String("/proc") || cleanPath.startsWith(QLatin1String("/proc/"));
}

// Where a path leads, following the symbolic links met on the way to what it names.
enum class Destination { elsewhere, proc, linkLoop, tooManyLinks };

// Whether `path`, or a symbolic link met on the way to what it names, lies under /proc (/dev/stdin and
// /dev/fd lead there); a chain of links that comes back to a link met before is a loop, and one longer than
// the system follows leads nowhere either.
Destination destination(QString path)
{
  QSet<QString> links;
  for (int hops = 0;; ++hops) {
    path = QDir::cleanPath(path);
    if (isUnderProc(path))
      return Destination::proc;
    const QFileInfo info(path);
    // Every link in the folders above resolved; a folder that is not there leads nowhere.
    const QString folder = QFileInfo(info.path()).canonicalFilePath();
    if (folder.isEmpty())
      return Destination::elsewhere;
    path = QDir::cleanPath(folder + QLatin1Char('/') + info.fileName());
    if (isUnderProc(path))
      return Destination::proc;
    const QFileInfo last(path);
    if (!last.isSymLink())
      return Destination::elsewhere;
    if (links.contains(path))
      return Destination::linkLoop;
    if (hops == maxLinkHops)
      return Destination::tooManyLinks;
    links.insert(path);
    path = last.symLinkTarget();
    if (path.isEmpty())
      return Destination::elsewhere;
  }
}

// `fileName` made absolute against the working folder, its bytes as they are.
QByteArray absoluteName(const QByteArray& fileName)
{
  if (QDir::isAbsolutePath(QFile::decodeName(fileName)))
    return fileName;
  QByteArray folder;
#ifdef Q_OS_UNIX
  // The working folder's own bytes: taken through text, a folder whose name is not UTF-8 would be another.
  if (char* working = ::getcwd(nullptr, 0)) {
    folder = working;
    std::free(working);
  }
#endif
  if (folder.isEmpty())
    folder = QFile::encodeName(QDir::currentPath());
  if (!folder.endsWith('/'))
    folder.append('/');
  return folder + fileName;
}

// The path after its length.
QByteArray framed(const QByteArray& path)
{
  QByteArray message(SingleInstance::lengthBytes, '\0');
  qToBigEndian(static_cast<quint32>(path.size()), message.data());
  return message + path;
}

void answer(QLocalSocket* socket, bool taken)
{
  socket->write(taken ? "OK\n" : "NO\n");
  socket->flush();
  socket->disconnectFromServer();
}

} // namespace

std::optional<QString> SingleInstance::socketFolder(const QString& runtimeFolder,
                                                    const QString& temporaryFolder)
{
  if (QDir::isAbsolutePath(runtimeFolder) && isPrivateFolder(runtimeFolder))
    return QDir::cleanPath(runtimeFolder);
  if (!QDir::isAbsolutePath(temporaryFolder))
    return std::nullopt;
#ifdef Q_OS_UNIX
  // The temporary folder is shared: the socket goes into a folder made for this user alone. One that is
  // there already, made earlier or by someone else, is used only when it is such a folder.
  const QString own =
      QDir(temporaryFolder).filePath(QStringLiteral("ostreltolv-") + QString::number(::geteuid()));
  ::mkdir(QFile::encodeName(own).constData(), 0700);
  if (isPrivateFolder(own))
    return QDir::cleanPath(own);
#endif
  return std::nullopt;
}

std::optional<QString> SingleInstance::serverName(const QString& applicationSupport)
{
  const std::optional<QString> folder =
      socketFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
  if (!folder)
    return std::nullopt;
  const QByteArray digest =
      QCryptographicHash::hash(QDir::cleanPath(applicationSupport).toUtf8(), QCryptographicHash::Sha256);
  return QDir(*folder).filePath(QStringLiteral("ostreltolv-") + QString::fromLatin1(digest.toHex().left(16)));
}

std::optional<SingleInstance::HandOff> SingleInstance::handOff(const QString& serverName,
                                                               const std::optional<QByteArray>& fileName,
                                                               int timeoutMilliseconds,
                                                               const QString& refusal)
{
  QLocalSocket socket;
  socket.connectToServer(serverName);
  if (!socket.waitForConnected(timeoutMilliseconds)) {
    // Still connecting: an instance listens there whose queue of connections it has not taken is full.
    if (socket.state() == QLocalSocket::ConnectingState) {
      socket.abort();
      return HandOff{false, {}, false, false};
    }
    // No socket, or a file no one listens on any more: no instance.
    return std::nullopt;
  }
  // A listener of anyone else is no instance of ours: it learns nothing, and this launch opens its window.
  if (!peerIsThisUser(socket)) {
    socket.abort();
    return std::nullopt;
  }
  if (!refusal.isEmpty()) {
    socket.abort();
    return HandOff{false, refusal, true, false};
  }
  QByteArray path;
  if (fileName) {
    path = absoluteName(*fileName);
    // The instance would refuse it: this launch says why, and sends nothing.
    QString pathRefusal;
    if (!acceptedPath(path, &pathRefusal)) {
      socket.abort();
      return HandOff{false, pathRefusal, true, false};
    }
  }
  // From here on the message may have gone out: whatever happens, it is not sent again and this launch
  // opens no window of its own, which would put a second editor on the file the instance may still open.
  const HandOff noAnswer{false, {}, false, true};
  socket.write(framed(path));
  if (!socket.waitForBytesWritten(timeoutMilliseconds))
    return noAnswer;
  QByteArray reply;
  while (!reply.contains('\n') && socket.waitForReadyRead(timeoutMilliseconds))
    reply.append(socket.readAll());
  if (!reply.contains('\n'))
    return noAnswer;
  return HandOff{reply.startsWith("OK\n"), {}, true, true};
}

QString SingleInstance::printableName(const QByteArray& fileName)
{
  QString shown;
  for (const char32_t c : QString::fromUtf8(fileName).toUcs4()) {
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Other_Control || category == QChar::Other_Format ||
        category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
      shown += QStringLiteral("\\u{%1}").arg(QString::number(static_cast<uint>(c), 16).toUpper());
    else
      shown += QString::fromUcs4(&c, 1);
  }
  return shown;
}

std::optional<QString> SingleInstance::acceptedPath(const QByteArray& message, QString* refusal)
{
  const auto refuse = [refusal](const QString& reason) -> std::optional<QString> {
    if (refusal)
      *refusal = reason;
    return std::nullopt;
  };
  if (message.isEmpty())
    return refuse(QStringLiteral("its path is empty"));
  if (message.size() > maximumMessageBytes)
    return refuse(QStringLiteral("its path is longer than %1 bytes").arg(maximumMessageBytes));
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString path = decoder(message);
  if (decoder.hasError())
    return refuse(QStringLiteral("its path is not UTF-8 text"));
  for (const char32_t c : path.toUcs4()) {
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Other_Control || category == QChar::Other_Format ||
        category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
      return refuse(QStringLiteral("its path holds a line break, a tab or another control or format "
                                   "character, or a line or paragraph separator"));
  }
  if (!QDir::isAbsolutePath(path))
    return refuse(QStringLiteral("its path is not absolute"));
  const QString clean = QDir::cleanPath(path);
  switch (destination(clean)) {
  case Destination::proc:
    return refuse(QStringLiteral("its path leads into /proc"));
  case Destination::linkLoop:
    return refuse(QStringLiteral("its path leads into a loop of symbolic links"));
  case Destination::tooManyLinks:
    return refuse(QStringLiteral("its path leads through more than %1 symbolic links").arg(maxLinkHops));
  case Destination::elsewhere:
    break;
  }
  return clean;
}

void SingleInstance::setPeerUserForTesting(PeerUser peerUser)
{
  peerUserForTesting() = std::move(peerUser);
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
    // A sender that never finishes its message is dropped.
    QTimer::singleShot(readTimeoutMilliseconds, socket, [socket] { socket->abort(); });
    if (socket->bytesAvailable() > 0)
      read(socket);
  }
}

void SingleInstance::read(QLocalSocket* socket)
{
  QByteArray buffer = socket->property("received").toByteArray();
  buffer.append(socket->readAll());
  socket->setProperty("received", buffer);
  if (buffer.size() < lengthBytes)
    return;
  const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(buffer.constData()));
  // One answer per connection: what comes after it is not read.
  const auto finish = [this, socket](bool taken) {
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    answer(socket, taken);
  };
  // A length no path has, or bytes past the message: not a message of this application's.
  if (length > maximumMessageBytes || buffer.size() > lengthBytes + length) {
    finish(false);
    return;
  }
  if (buffer.size() < lengthBytes + length)
    return;
  const QByteArray message = buffer.mid(lengthBytes);
  std::optional<QString> path;
  if (!message.isEmpty()) {
    QString refusal;
    path = acceptedPath(message, &refusal);
    if (!path) {
      finish(false);
      QMetaObject::invokeMethod(
          this, [this, name = printableName(message), refusal] { emit refused(name, refusal); },
          Qt::QueuedConnection);
      return;
    }
  }
  finish(true);
  // Handled on the next turn of the event loop, outside this socket's signal.
  QMetaObject::invokeMethod(
      this, [this, path] { emit received(path); }, Qt::QueuedConnection);
}

} // namespace ostrel
