#pragma once

#include <optional>

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace ostrel {

// One running application per user: a second launch hands the file it was given to the running instance
// over a local socket in the user's runtime folder, and exits. The message is the file's absolute path in
// UTF-8 and a line feed (an empty line only asks the window to come forward); the instance answers "OK" or
// "NO" on a line of its own.
class SingleInstance : public QObject {
  Q_OBJECT

public:
  // The socket's full path: the user's runtime folder, and a name drawn from the application-support folder
  // so each of a user's settings folders has its own instance.
  static QString serverName(const QString& applicationSupport);
  // Hands `path` (made absolute; none only brings the window forward) to the instance listening at
  // `serverName`. Nothing when no instance answers within `timeoutMilliseconds`; otherwise whether the
  // instance took the path.
  static std::optional<bool> handOff(const QString& serverName, const std::optional<QString>& path,
                                     int timeoutMilliseconds = 2000);
  // The path a message names when it is one to open: an absolute path of a regular file, without control
  // characters, at most `maximumMessageBytes` long. Nothing otherwise.
  static std::optional<QString> acceptedPath(const QByteArray& message);
  static constexpr qsizetype maximumMessageBytes = 4096;

  explicit SingleInstance(QString serverName, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Starts listening, replacing a socket file no instance answers on any more. False when it cannot.
  bool listen();
  bool isListening() const;

signals:
  // A second launch asked the window to come forward; `path`, when set, is the file it was given.
  void received(const std::optional<QString>& path);

private:
  void accept();
  void read(QLocalSocket* socket);

  QString serverName_;
  QLocalServer* server_ = nullptr;
};

} // namespace ostrel
