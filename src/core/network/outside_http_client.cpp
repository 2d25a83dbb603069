/*
 * Sends GET requests to outside services and turns each outcome into a response or a typed
 * exception. get() builds the address and headers, starts the reply, and lets two timers and an
 * optional cancel token abort it while the coroutine waits. The abort records its reason, which is
 * read back afterwards to tell a time-out from a cancellation. The destructor raises a closing
 * flag and aborts what is still running, so waiting callers end as cancelled.
 */
#include "core/network/outside_http_client.h"

#include "core/network/api_exceptions.h"
#include "core/network/reply_abort.h"
#include "core/utils/time_source.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include <charconv>
#include <cmath>
#include <memory>

namespace kivo {

namespace {

HttpErrorKind kindForError(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::TimeoutError: return HttpErrorKind::receiveTimeout;
    case QNetworkReply::OperationCanceledError: return HttpErrorKind::cancelled;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError: return HttpErrorKind::connectionError;
    // Also covers a reply without an HTTP status that reports no error, and a redirect chain over
    // the limit.
    default: return HttpErrorKind::unknown;
  }
}

// Qt numbers network and proxy errors below ContentAccessDenied and HTTP-level ones from there on,
// so a 404 is not a transport error and is judged by its status.
bool isOutsideTransportError(QNetworkReply::NetworkError error) {
  return error != QNetworkReply::NoError && int(error) < int(QNetworkReply::ContentAccessDenied);
}

struct Watch {
  explicit Watch(QNetworkReply* reply) : abort(reply) {}
  ReplyAbort abort;
  std::unique_ptr<KivoTimer> connectTimer;
  std::unique_ptr<KivoTimer> receiveTimer;
  // Receiver of every connection to the reply's signals: they end with this watch, so a reply
  // that still signals after the request gave up (an abort, a destroyed caller) reaches nothing.
  QObject connections;
};

}  // namespace

QList<QNetworkCookie> NullCookieJar::cookiesForUrl(const QUrl&) const { return {}; }

bool NullCookieJar::setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) { return false; }

QNetworkAccessManager* createOutsideNetworkManager(QObject* parent) {
  auto* manager = new QNetworkAccessManager(parent);
  manager->setCookieJar(new NullCookieJar(manager));
  // Follows redirects from http to https but not from https down to http.
  manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  return manager;
}

QString shortestDecimal(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

QUrl joinOutsideUrl(const QString& base, const QString& path) {
  QString full = base.trimmed();
  while (full.endsWith(QLatin1Char('/'))) full.chop(1);
  if (!path.isEmpty() && !path.startsWith(QLatin1Char('/'))) full += QLatin1Char('/');
  full += path;
  return QUrl(full);
}

OutsideHttpClient::OutsideHttpClient(OutsideClientSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_network(createOutsideNetworkManager(this)) {
  if (!m_settings.timeSource) m_settings.timeSource = &TimeSource::system();
}

OutsideHttpClient::~OutsideHttpClient() {
  // A request still out ends now as cancelled: its reply goes with the network manager, and the
  // coroutine awaiting it would otherwise wait for ever, holding everything its callers hold.
  m_closing = true;
  // The flag must be set first, because a get() resumed by these aborts checks it before reading
  // its reply.
  abortRunningReplies(m_network);
}

QCoro::Task<HttpResponse> OutsideHttpClient::get(QUrl url, OutsideRequestOptions options) {
  QPointer<OutsideHttpClient> self(this);
  const QByteArray method = "GET";
  if (!options.query.isEmpty()) {
    const QString existing = url.query(QUrl::FullyEncoded);
    const QString added = QString::fromLatin1(options.query.encoded());
    // Parameters already in the address are kept: "a=1" with "q=x" gives "a=1&q=x". Both halves
    // are percent-encoded by now, hence the strict mode.
    url.setQuery(existing.isEmpty() ? added : existing + QLatin1Char('&') + added, QUrl::StrictMode);
  }
  // The task starts running at the call, but this and later exceptions reach the caller when it
  // awaits the task.
  if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
    throw NetworkException(HttpErrorKind::connectionError, method, url);
  }
  if (m_closing || (options.cancelToken && options.cancelToken->isCancelled())) {
    throw NetworkException(HttpErrorKind::cancelled, method, url);
  }

  HttpHeaders headers = m_settings.defaultHeaders;
  // All defaults are removed before anything is added, so a name given twice in the options keeps
  // both values.
  for (const auto& [name, value] : options.headers.entries()) headers.remove(name);
  for (const auto& [name, value] : options.headers.entries()) headers.add(name, value);
  if (!m_settings.userAgent.isEmpty()) headers.setIfAbsent("User-Agent", m_settings.userAgent);

  QNetworkRequest request(url);
  request.setMaximumRedirectsAllowed(5);
  for (const auto& [name, value] : headers.entries()) {
    // setRawHeader() replaces an earlier value, so repeated names are joined into one
    // comma-separated header.
    const QByteArray existing = request.rawHeader(name);
    request.setRawHeader(name, existing.isEmpty() ? value : existing + ", " + value);
  }

  QNetworkReply* reply = m_network->get(request);
  // The coroutine can resume inside one of the reply's own signals, where deleting it directly
  // would be unsafe.
  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(reply, [](QNetworkReply* r) { r->deleteLater(); });

  const auto connectTimeout = options.connectTimeout.value_or(m_settings.connectTimeout);
  const auto receiveTimeout = options.receiveTimeout.value_or(m_settings.receiveTimeout);

  // Declared after the reply's owner and so destroyed before it, which cuts the signal connections
  // first.
  auto watch = std::make_shared<Watch>(reply);
  Watch* w = watch.get();
  auto abortAs = [w](HttpErrorKind kind) { w->abort.abortAs(kind); };
  TimeSource& time = *m_settings.timeSource;
  w->connectTimer = time.createTimer(false, [abortAs] { abortAs(HttpErrorKind::connectionTimeout); });
  w->receiveTimer = time.createTimer(false, [abortAs] { abortAs(HttpErrorKind::receiveTimeout); });
  w->connectTimer->start(connectTimeout);

  // The first sign of progress ends the connect limit, and each later one restarts the receive
  // limit. With 10 seconds allowed, a transfer that delivers data every 9 seconds is not timed
  // out.
  auto progressed = [w, receiveTimeout] {
    w->connectTimer->stop();
    w->receiveTimer->start(receiveTimeout);
  };
  connect(reply, &QNetworkReply::requestSent, &w->connections, progressed);
  connect(reply, &QNetworkReply::metaDataChanged, &w->connections, progressed);
  connect(reply, &QNetworkReply::readyRead, &w->connections, progressed);
  if (options.cancelToken) {
    connect(options.cancelToken->signal(), &CancelSignal::cancelled, &w->connections,
            [abortAs] { abortAs(HttpErrorKind::cancelled); });
  }

  co_await reply;
  w->connectTimer->stop();
  w->receiveTimer->stop();
  // Must come before any use of the reply, which belongs to the network manager and may have gone
  // with the client.
  if (!self || self->m_closing) throw NetworkException(HttpErrorKind::cancelled, method, url);

  const QNetworkReply::NetworkError error = reply->error();
  // Qt reports every abort with this one error, so the recorded reason decides the kind.
  if (error == QNetworkReply::OperationCanceledError) {
    throw NetworkException(w->abort.reason().value_or(HttpErrorKind::cancelled), method, url);
  }
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // A connection lost halfway through the body can still have status 200, and the error test keeps
  // the truncated body from being returned.
  if (!status.isValid() || isOutsideTransportError(error)) throw NetworkException(kindForError(error), method, url);

  HttpResponse response;
  response.statusCode = status.toInt();
  for (const auto& [name, value] : reply->rawHeaderPairs()) response.headers.add(name, value);
  response.body = reply->readAll();
  if (options.decodeBody) response.data = readResponseData(response.body, reply->rawHeader("content-type"));
  response.url = reply->url();
  // Checked last so that the exception carries the headers and body of the refusal.
  if (response.statusCode < 200 || response.statusCode > 299) throw ApiException(method, url, std::move(response));
  co_return response;
}

}  // namespace kivo
