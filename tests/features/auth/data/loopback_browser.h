#pragma once

// The test's stand-in for the user's browser: real HTTP requests to the loopback sign-in server.

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

#include <memory>

namespace kivo::test {

struct BrowserVisit {
  bool answered = false;
  int status = 0;
  QByteArray contentType;
  QByteArray allowOrigin;
  QString body;
};

inline BrowserVisit visit(const QUrl& url, const QByteArray& method = "GET") {
  QNetworkAccessManager network;
  QNetworkRequest request(url);
  std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method));
  BrowserVisit out;
  if (!kivo::test::waitFor([&reply] { return reply->isFinished(); }, 5000)) return out;
  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  out.answered = out.status != 0;
  out.contentType = reply->rawHeader("Content-Type");
  out.allowOrigin = reply->rawHeader("Access-Control-Allow-Origin");
  out.body = QString::fromUtf8(reply->readAll());
  return out;
}

// True when something accepts connections on 127.0.0.1:port.
inline bool portOpen(quint16 port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  return socket.waitForConnected(2000);
}

}  // namespace kivo::test
