#include "features/dashboard/data/seller/pos/local_hub_http.h"

#include "core/network/api_exceptions.h"
#include "core/network/outside_http_client.h"
#include "core/network/reply_abort.h"
#include "core/utils/time_source.h"
#include "features/dashboard/domain/seller/pos/local_hub_admission.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace kivo {

QByteArray localHubFormQuery(const std::vector<std::pair<QString, QString>>& items) {
  QByteArray query;
  for (const auto& [key, value] : items) {
    if (!query.isEmpty()) query += '&';
    query += QUrl::toPercentEncoding(key).replace("%20", "+");
    query += '=';
    query += QUrl::toPercentEncoding(value).replace("%20", "+");
  }
  return query;
}

QCoro::Task<LocalHubHttpReply> sendLocalHubRequest(QByteArray method, QUrl url, QByteArray body, QString hubKey,
                                                   TimeSource& clock, LocalHubHttpTimeouts timeouts) {
  // A manager of its own: a fresh connection, closed with it.
  std::unique_ptr<QNetworkAccessManager> network(createOutsideNetworkManager());
  network->setProxy(QNetworkProxy::NoProxy);
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setRawHeader("Connection", "close");
  if (!normalizeLocalHubKey(hubKey).isEmpty()) request.setRawHeader(kLocalHubKeyHeader, hubKey.toUtf8());
  if (method == "POST") request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=utf-8");
  QNetworkReply* reply = method == "POST" ? network->post(request, body) : network->get(request);

  ReplyAbort abort(reply);
  QObject watch;  // ends the connections below with this exchange
  std::unique_ptr<KivoTimer> connectTimer =
      clock.createTimer(false, [&abort] { abort.abortAs(HttpErrorKind::connectionTimeout); });
  std::unique_ptr<KivoTimer> headTimer =
      clock.createTimer(false, [&abort] { abort.abortAs(HttpErrorKind::receiveTimeout); });
  connectTimer->start(timeouts.connect);
  bool sending = false;
  auto connected = [&] {
    if (sending) return;
    sending = true;
    connectTimer->stop();
    headTimer->start(timeouts.head);
  };
  QObject::connect(reply, &QNetworkReply::uploadProgress, &watch, [connected](qint64 sent, qint64) {
    if (sent > 0) connected();
  });
  QObject::connect(reply, &QNetworkReply::requestSent, &watch, connected);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &watch, [&] {
    connectTimer->stop();
    headTimer->stop();
  });

  co_await reply;
  connectTimer->stop();
  headTimer->stop();
  const QNetworkReply::NetworkError error = reply->error();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (error == QNetworkReply::OperationCanceledError) {
    throw NetworkException(abort.reason().value_or(HttpErrorKind::cancelled), method, url);
  }
  if (!status.isValid()) {
    throw NetworkException(error == QNetworkReply::TimeoutError ? HttpErrorKind::receiveTimeout
                                                                : HttpErrorKind::connectionError,
                           method, url);
  }
  co_return LocalHubHttpReply{status.toInt(), reply->readAll()};
}

}  // namespace kivo
