#pragma once

// A till's host of the test's own on loopback, for answers no real hub gives: it reads each
// request whole and answers it with what the test set for its path ("/snapshot" or "/command"),
// whole at once, without a length (ending at the close), or one byte at a time.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

namespace kivo::test {

class ScriptedPosHost {
public:
  enum class Delivery { sized, toClose, trickled };
  struct Answer {
    QByteArray body;
    int status = 200;
    Delivery delivery = Delivery::sized;
  };
  // What to answer a request, from its method and body.
  using Script = std::function<Answer(const QByteArray& method, const QByteArray& body)>;

  explicit ScriptedPosHost(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost), quint16 port = 0) {
    if (!m_server.listen(address, port)) return;
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection()) take(socket);
    });
  }

  bool isListening() const { return m_server.isListening(); }
  quint16 port() const { return m_server.serverPort(); }
  void answer(const QString& path, Answer answer) {
    m_scripts[path] = [answer](const QByteArray&, const QByteArray&) { return answer; };
  }
  void script(const QString& path, Script script) { m_scripts[path] = std::move(script); }
  int requestsTo(const QString& path) const { return m_requests.value(path); }
  QByteArray lastBodyTo(const QString& path) const { return m_bodies.value(path); }
  // The bytes of trickled bodies sent so far.
  qint64 trickled() const { return *m_trickled; }

private:
  void take(QTcpSocket* socket) {
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
      *received += socket->readAll();
      const qsizetype headEnd = received->indexOf("\r\n\r\n");
      if (headEnd < 0 || socket->property("answered").toBool()) return;
      const QByteArray head = received->left(headEnd);
      qsizetype length = 0;
      for (const QByteArray& line : head.split('\n')) {
        if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
      }
      if (received->size() < headEnd + 4 + length) return;
      socket->setProperty("answered", true);
      const QByteArray method = head.left(head.indexOf(' '));
      const qsizetype pathStart = head.indexOf(' ') + 1;
      const QByteArray target = head.mid(pathStart, head.indexOf(' ', pathStart) - pathStart);
      const QString path = QString::fromLatin1(target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')));
      const QByteArray body = received->mid(headEnd + 4, length);
      m_requests[path] += 1;
      m_bodies[path] = body;
      const auto found = m_scripts.find(path);
      const Answer answer = found == m_scripts.end() ? Answer{{}, 404} : (*found)(method, body);
      send(socket, answer);
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

  void send(QTcpSocket* socket, const Answer& answer) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\nContent-Type: application/json\r\n";
    if (answer.delivery != Delivery::toClose) head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (answer.delivery != Delivery::trickled) {
      socket->write(answer.body);
      socket->disconnectFromHost();
      return;
    }
    // One byte every 20 ms: the reply keeps coming, and is never whole while the test runs.
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, body = answer.body, sent, total = m_trickled] {
      if (*sent >= body.size()) return;
      socket->write(body.mid((*sent)++, 1));
      ++*total;
    });
    timer->start(20);
  }

  QTcpServer m_server;
  QHash<QString, Script> m_scripts;
  QHash<QString, int> m_requests;
  QHash<QString, QByteArray> m_bodies;
  std::shared_ptr<qint64> m_trickled = std::make_shared<qint64>(0);
};

}  // namespace kivo::test
