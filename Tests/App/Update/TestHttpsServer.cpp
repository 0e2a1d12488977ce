#include "TestHttpsServer.h"

#include <memory>
#include <stdexcept>

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTimer>

namespace updatetest {

QString tlsPath(const QString& file)
{
  return QStringLiteral(UPDATE_TEST_TLS_DIR "/") + file;
}

TestHttpsServer::TestHttpsServer(const QString& name)
{
  QFile keyFile(tlsPath(name + QStringLiteral("-server-key.pem")));
  if (!keyFile.open(QIODevice::ReadOnly))
    throw std::runtime_error("test TLS key missing");
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificateChain(QSslCertificate::fromPath(tlsPath(name + QStringLiteral("-server.pem"))));
  tls.setPrivateKey(QSslKey(&keyFile, QSsl::Ec));
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  server_.setSslConfiguration(tls);
  server_.setHandshakeTimeout(2000);
  if (!server_.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0))
    throw std::runtime_error("cannot listen on 127.0.0.1");
  connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection())
      serve(socket);
  });
}

QString TestHttpsServer::url(const QString& path) const
{
  return QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(path);
}

void TestHttpsServer::serve(QTcpSocket* socket)
{
  auto request = std::make_shared<QByteArray>();
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
    request->append(socket->readAll());
    if (!request->contains("\r\n\r\n") || request->startsWith("done"))
      return;
    const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
    request->prepend("done");
    ++requests_;
    const QString path = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
    const Route route = routes_.value(path, Route{404, "not found", {}, Route::whole});
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " X\r\n";
    head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : route.headers)
      head += name + ": " + value + "\r\n";
    head += "\r\n";
    socket->write(head);
    switch (route.mode) {
    case Route::whole:
      socket->write(route.body);
      socket->disconnectFromHost();
      break;
    case Route::truncated:
      socket->write(route.body.left(route.body.size() / 2));
      socket->flush();
      socket->disconnectFromHost();
      break;
    case Route::drip: {
      auto* timer = new QTimer(socket);
      auto sent = std::make_shared<qsizetype>(0);
      connect(timer, &QTimer::timeout, socket, [socket, body = route.body, sent] {
        if (*sent < body.size())
          socket->write(body.mid((*sent)++, 1));
      });
      timer->start(20);
      break;
    }
    }
  });
}

} // namespace updatetest
