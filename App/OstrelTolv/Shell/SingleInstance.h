#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace ostrel {

// One running application per user: a second launch hands the file it was given to the running instance
// over a local socket in a folder of the user's own, and exits. The message is the file's absolute path as
// the system spells it, after its length in bytes as four bytes, most significant first (a length of zero
// only asks the window to come forward); the instance answers "OK" or "NO" on a line of its own, and acts
// only on a message that is whole and followed by nothing, however it is split across reads. A launch sends
// its message at most once, and never opens a window of its own once it has found an instance, whether or
// not that instance answers. Each end talks only to a process of the same user.
class SingleInstance : public QObject {
  Q_OBJECT

public:
  // The folder the socket lives in: `runtimeFolder` (the user's runtime folder) when it is a folder of this
  // user's alone, else "ostreltolv-<uid>" in `temporaryFolder`, made for this user alone. Either is used only
  // when it is a real folder (not a link), owned by this user, that no one else may enter. Nothing when
  // neither is: the application then runs without a hand-off.
  static std::optional<QString> socketFolder(const QString& runtimeFolder, const QString& temporaryFolder);
  // The socket's full path in the folder above (from XDG_RUNTIME_DIR and the temporary folder), with a name
  // drawn from the application-support folder so each of a user's settings folders has its own instance.
  // Nothing when there is no private folder.
  static std::optional<QString> serverName(const QString& applicationSupport);
  // What became of a file handed to a running instance.
  struct HandOff {
    bool taken = false;
    // Why the file was not sent, when the running instance would not take its path (acceptedPath) or the
    // launch refused its own request.
    QString refusal;
    // Whether the instance answered; when it did not, whether the message went out all the same (then the
    // instance may still act on it once it runs again).
    bool answered = true;
    bool sent = false;
  };
  // Hands `fileName` (a file's name as the system spells it, made absolute against the working folder; none
  // only brings the window forward) to the instance listening at `serverName`. Nothing when there is no
  // instance: no socket, one no one listens on (left by an instance that ended), or a listener of another
  // user (which is sent nothing). Otherwise whether the instance took the file; an instance that accepts the
  // connection, or leaves it waiting, and gives no answer within `timeoutMilliseconds` is one that did not
  // answer. A path the instance would refuse is not sent: it is refused here, with the reason, and so is the
  // request when `refusal` says why the launch refuses it.
  static std::optional<HandOff> handOff(const QString& serverName, const std::optional<QByteArray>& fileName,
                                        int timeoutMilliseconds = 2000, const QString& refusal = QString());
  // `fileName` as an alert or a terminal shows it on one line: bytes that are not UTF-8 as replacement
  // characters, and control and format characters and line and paragraph separators as "\u{…}".
  static QString printableName(const QByteArray& fileName);
  // The path a message names when it is one to open: an absolute path in UTF-8, without control or format
  // characters (a bidirectional override can fake the name an alert shows) or line and paragraph
  // separators (they break the alert's text into lines the name doesn't have), that neither is under /proc
  // nor leads there through a link (such a path names something of the process that opens it) nor into a
  // loop of links or through more of them than the system follows, at most `maximumMessageBytes` long.
  // Nothing otherwise, and `refusal` (when given) says why in words. A missing file or a folder is taken:
  // opening it says why it cannot be opened, as it does for a first launch.
  static std::optional<QString> acceptedPath(const QByteArray& message, QString* refusal = nullptr);
  static constexpr qsizetype maximumMessageBytes = 4096;
  // The bytes of a message's length, which comes before its path.
  static constexpr qsizetype lengthBytes = 4;

  // The user id of the process at the other end of a connected local socket; nothing where the system
  // cannot say. Tests replace it to stand in for another user's process; an empty function restores it.
  using PeerUser = std::function<std::optional<unsigned>(qintptr socketDescriptor)>;
  static void setPeerUserForTesting(PeerUser peerUser);

  explicit SingleInstance(QString serverName, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Starts listening, replacing a socket file no instance answers on any more. False when it cannot.
  bool listen();
  bool isListening() const;

signals:
  // A second launch asked the window to come forward; `path`, when set, is the file it was given.
  void received(const std::optional<QString>& path);
  // A second launch handed over a file whose path the instance would not take (`name` as printableName
  // shows it); `reason` says why in words.
  void refused(const QString& name, const QString& reason);

private:
  void accept();
  void read(QLocalSocket* socket);

  QString serverName_;
  QLocalServer* server_ = nullptr;
};

} // namespace ostrel
