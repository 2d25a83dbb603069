#pragma once

// Raw sockets against the hub server, for what no HTTP client sends: idle connections, heads that
// never end, requests from another loopback address (Linux routes all of 127.0.0.0/8 to the
// loopback device, and the hub admits the whole block as this device).

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

namespace kivo::test {

// The raw head of the hub's reply to `request`, sent from `source`; empty when none came.
inline QByteArray rawHubExchange(int port, const QByteArray& request, int waitMs = 10000,
                                 const QHostAddress& source = QHostAddress(QHostAddress::LocalHost)) {
  QTcpSocket socket;
  if (!socket.bind(source)) return {};
  socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
  if (!socket.waitForConnected(waitMs)) return {};
  socket.write(request);
  QByteArray received;
  (void)kivo::test::waitFor(
      [&] {
        received += socket.readAll();
        return received.contains("\r\n\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
      },
      waitMs);
  return received;
}

inline QByteArray hubSnapshotFetch() {
  return "GET /snapshot?seller_id=42 HTTP/1.1\r\nHost: hub\r\nConnection: close\r\n\r\n";
}

// Whether a snapshot fetch from `source` is answered 200 within `withinMs`, tried again while the
// hub turns it away (as a till does on its next tick).
inline bool hubFetchSucceedsWithin(int port, const QHostAddress& source, int withinMs) {
  QElapsedTimer clock;
  clock.start();
  while (true) {
    const int left = withinMs - static_cast<int>(clock.elapsed());
    if (left <= 0) return false;
    if (rawHubExchange(port, hubSnapshotFetch(), left, source).startsWith("HTTP/1.1 200")) return true;
  }
}

// `count` connections from `source` that send nothing.
inline std::vector<std::unique_ptr<QTcpSocket>> idleHubConnections(int port, const QHostAddress& source, int count) {
  std::vector<std::unique_ptr<QTcpSocket>> sockets;
  for (int i = 0; i < count; ++i) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->bind(source);
    socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    sockets.push_back(std::move(socket));
  }
  for (const auto& socket : sockets) (void)socket->waitForConnected(5000);
  return sockets;
}

}  // namespace kivo::test
