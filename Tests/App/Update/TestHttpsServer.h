#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslServer>
#include <QString>

namespace updatetest {

// A loopback HTTPS server on 127.0.0.1 answering fixed routes, one request per connection.
class TestHttpsServer : public QObject {
  Q_OBJECT
public:
  struct Route {
    enum Mode { whole, truncated, drip };
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    Mode mode = whole;
  };

  // `name` picks the certificate pair in the test TLS folder ("test" or "other").
  explicit TestHttpsServer(const QString& name = QStringLiteral("test"));
  quint16 port() const { return server_.serverPort(); }
  QString url(const QString& path) const;
  void route(const QString& path, Route route) { routes_.insert(path, std::move(route)); }
  int requestCount() const { return requests_; }

private:
  void serve(QTcpSocket* socket);

  QSslServer server_;
  QHash<QString, Route> routes_;
  int requests_ = 0;
};

QString tlsPath(const QString& file);

} // namespace updatetest
