#include "core/network/kivo_http_client.h"

#include "core/errors/format_error.h"

#include "core/network/api_exceptions.h"
#include "core/network/reply_abort.h"
#include "core/network/frontend_origin.h"
#include "core/utils/time_source.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>

#include <memory>

namespace kivo {

namespace {

bool isSafeMethod(const QByteArray& method) {
  const QByteArray m = method.toUpper();
  return m == "GET" || m == "HEAD" || m == "OPTIONS";
}

bool isAbsoluteAddress(const QString& path) {
  return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strict percent-decoding: a malformed escape or bytes that are not UTF-8 give none.
std::optional<QString> percentDecode(const QByteArray& raw) {
  QByteArray bytes;
  bytes.reserve(raw.size());
  for (qsizetype i = 0; i < raw.size(); ++i) {
    if (raw[i] != '%') {
      bytes += raw[i];
      continue;
    }
    if (i + 2 >= raw.size()) return std::nullopt;
    const int hi = hexValue(raw[i + 1]);
    const int lo = hexValue(raw[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes += char(hi * 16 + lo);
    i += 2;
  }
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

// Names and file names inside a Content-Disposition value, escaped as browsers do.
QByteArray dispositionValue(const QString& value) {
  QByteArray out = value.toUtf8();
  out.replace('"', "%22");
  out.replace('\r', "%0D");
  out.replace('\n', "%0A");
  return out;
}

QHttpMultiPart* buildMultipart(const MultipartForm& form) {
  auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  for (const auto& part : form.parts()) {
    QHttpPart p;
    QByteArray disposition = "form-data; name=\"" + dispositionValue(part.name) + '"';
    if (part.isFile()) {
      disposition += "; filename=\"" + dispositionValue(part.fileName) + '"';
      p.setRawHeader("Content-Type", part.contentType);
    }
    p.setRawHeader("Content-Disposition", disposition);
    p.setBody(part.data);
    multi->append(p);
  }
  return multi;
}

HttpErrorKind kindForTransportError(QNetworkReply::NetworkError error, bool certificateRejected) {
  switch (error) {
    case QNetworkReply::TimeoutError: return HttpErrorKind::receiveTimeout;
    case QNetworkReply::OperationCanceledError: return HttpErrorKind::cancelled;
    case QNetworkReply::SslHandshakeFailedError:
      return certificateRejected ? HttpErrorKind::badCertificate : HttpErrorKind::connectionError;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError: return HttpErrorKind::connectionError;
    default: return HttpErrorKind::unknown;
  }
}

// A transport-level failure code (as opposed to one Qt derives from the HTTP status).
bool isTransportError(QNetworkReply::NetworkError error) {
  return error != QNetworkReply::NoError && int(error) < int(QNetworkReply::ContentAccessDenied);
}

// Watches one reply: the connect, send and receive time-outs and the cancel token.
struct TransferWatch {
  explicit TransferWatch(QNetworkReply* reply) : abort(reply) {}
  ReplyAbort abort;
  bool certificateRejected = false;
  bool receiving = false;
  bool tooLarge = false;  // the reply grew past its cap and was given up
  std::unique_ptr<KivoTimer> connectTimer;
  std::unique_ptr<KivoTimer> sendTimer;
  std::unique_ptr<KivoTimer> receiveTimer;
  // Receiver of every connection to the reply's signals: they end with this watch, so a reply
  // that still signals after the request gave up (an abort, a destroyed caller) reaches nothing.
  QObject connections;
};

}  // namespace

QString extractErrorMessage(const Json& data) {
  if (data.is_object()) {
    const auto it = data.find("message");
    if (it == data.end() || it->is_null()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump(-1, ' ', false, Json::error_handler_t::replace));
  }
  if (data.is_string()) return QString::fromStdString(data.get<std::string>());
  return {};
}

KivoHttpClient::KivoHttpClient(HttpClientSettings settings, QNetworkCookieJar* cookieJar, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_network(new QNetworkAccessManager(this)) {
  if (!m_settings.timeSource) m_settings.timeSource = &TimeSource::system();
  QString backend = m_settings.backendBaseUri.toString(QUrl::FullyEncoded);
  while (backend.endsWith(QLatin1Char('/'))) backend.chop(1);
  m_csrfCookieUrl = QUrl(backend + QStringLiteral("/sanctum/csrf-cookie"));
  m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  if (cookieJar) m_network->setCookieJar(cookieJar);
}

KivoHttpClient::~KivoHttpClient() {
  // A request still out ends now as cancelled: its reply goes with the network manager, and the
  // coroutine awaiting it would otherwise wait for ever, holding everything its callers hold.
  m_closing = true;
  abortRunningReplies(m_network);
}

QNetworkCookieJar* KivoHttpClient::cookieJar() const { return m_network->cookieJar(); }

QUrl KivoHttpClient::urlFor(const QString& path, const QueryParams& query) const {
  QString full;
  if (isAbsoluteAddress(path)) {
    full = path;
  } else {
    // Appended, never resolved: resolving "/auth/login" against "…/api" would drop "/api".
    full = m_settings.apiBaseUrl.toString(QUrl::FullyEncoded);
    while (full.endsWith(QLatin1Char('/'))) full.chop(1);
    if (!path.startsWith(QLatin1Char('/'))) full += QLatin1Char('/');
    full += path;
  }
  QUrl url = QUrl::fromEncoded(full.toUtf8(), QUrl::TolerantMode);
  if (!query.isEmpty()) {
    const QString existing = url.query(QUrl::FullyEncoded);
    const QString added = QString::fromLatin1(query.encoded());
    url.setQuery(existing.isEmpty() ? added : existing + QLatin1Char('&') + added, QUrl::StrictMode);
  }
  return url;
}

std::optional<QString> KivoHttpClient::readXsrfToken(const QUrl& address) const {
  const auto* jar = cookieJar();
  if (!jar) return std::nullopt;
  for (const QNetworkCookie& cookie : jar->cookiesForUrl(address)) {
    if (cookie.name() != "XSRF-TOKEN") continue;
    if (cookie.value().isEmpty()) return std::nullopt;
    if (auto decoded = percentDecode(cookie.value())) return decoded;
    return QString::fromUtf8(cookie.value());
  }
  return std::nullopt;
}

QCoro::Task<HttpResponse> KivoHttpClient::request(QByteArray method, QString path, RequestOptions options) {
  return dispatch(Call{std::move(method), std::move(path), std::move(options)});
}

QCoro::Task<HttpResponse> KivoHttpClient::get(QString path, RequestOptions options) {
  return request("GET", std::move(path), std::move(options));
}

QCoro::Task<HttpResponse> KivoHttpClient::post(QString path, RequestBody body, RequestOptions options) {
  options.body = std::move(body);
  return request("POST", std::move(path), std::move(options));
}

QCoro::Task<HttpResponse> KivoHttpClient::put(QString path, RequestBody body, RequestOptions options) {
  options.body = std::move(body);
  return request("PUT", std::move(path), std::move(options));
}

QCoro::Task<HttpResponse> KivoHttpClient::patch(QString path, RequestBody body, RequestOptions options) {
  options.body = std::move(body);
  return request("PATCH", std::move(path), std::move(options));
}

QCoro::Task<HttpResponse> KivoHttpClient::del(QString path, RequestBody body, RequestOptions options) {
  options.body = std::move(body);
  return request("DELETE", std::move(path), std::move(options));
}

QCoro::Task<HttpResponse> KivoHttpClient::dispatch(Call call) {
  QPointer<KivoHttpClient> self(this);
  std::exception_ptr first;
  // Tasks are awaited as named values: temporaries inside co_await expressions are fragile.
  try {
    auto sent = sendDecorated(call);
    HttpResponse response = co_await sent;
    co_return response;
  } catch (...) {
    first = std::current_exception();
  }
  if (!self) std::rethrow_exception(first);

  const HttpClientException* error = nullptr;
  try {
    std::rethrow_exception(first);
  } catch (const HttpClientException& e) {
    error = &e;
  } catch (...) {
  }
  if (!error) std::rethrow_exception(first);

  const QByteArray method = call.method.toUpper();
  const RequestFlags& flags = call.options.flags;

  // A stale or missing CSRF cookie: fetch a fresh one and send the request once more.
  bool csrfRepeat = false;
  if (!isSafeMethod(method) && !flags.skipCsrf && !flags.csrfRetried) {
    const int status = error->statusCode();
    const QString message =
        error->response() ? extractErrorMessage(error->response()->data).toLower() : QString();
    csrfRepeat = status == 419 || message.contains(QLatin1String("csrf token mismatch")) ||
                 message.contains(QLatin1String("page expired"));
  }
  if (csrfRepeat) {
    bool waitedFetchFailed = false;
    try {
      auto fetch = m_csrfLock.run([this] { return fetchCsrfCookie(); });
      co_await fetch;
    } catch (...) {
      waitedFetchFailed = true;
    }
    if (!self) std::rethrow_exception(first);
    if (!waitedFetchFailed) {
      Call copy = call;
      copy.options.headers.remove("X-XSRF-TOKEN");
      copy.options.flags.csrfRetried = true;
      copy.options.flags.skipCsrf = false;
      std::optional<HttpResponse> repeated;
      try {
        auto repeat = dispatch(std::move(copy));
        repeated = co_await repeat;
      } catch (...) {
      }
      if (repeated) co_return std::move(*repeated);
      if (!self) std::rethrow_exception(first);
    }
  }

  // A read that timed out is sent once more with a longer receive time-out; writes never are.
  const bool timedOut =
      error->kind() == HttpErrorKind::connectionTimeout || error->kind() == HttpErrorKind::receiveTimeout;
  if (timedOut && isSafeMethod(method) && !flags.timeoutRetried) {
    Call copy = call;
    copy.options.flags.timeoutRetried = true;
    copy.options.receiveTimeout = m_settings.timeouts.receiveOnRepeat;
    std::optional<HttpResponse> repeated;
    try {
      auto repeat = dispatch(std::move(copy));
      repeated = co_await repeat;
    } catch (...) {
    }
    if (repeated) co_return std::move(*repeated);
  }
  std::rethrow_exception(first);
}

QCoro::Task<HttpResponse> KivoHttpClient::sendDecorated(Call call) {
  QPointer<KivoHttpClient> self(this);
  const QUrl url = urlFor(call.path, call.options.query);

  HttpHeaders headers{{"accept", "application/json"}, {"X-Requested-With", "XMLHttpRequest"}};
  for (const auto& [name, value] : call.options.headers.entries()) headers.remove(name);
  for (const auto& [name, value] : call.options.headers.entries()) headers.add(name, value);

  const QString language = m_settings.languageCode ? m_settings.languageCode() : QString();
  headers.set("accept-language", (language.isEmpty() ? QStringLiteral("en") : language).toUtf8());

  if (m_settings.accessToken && !headers.contains("authorization")) {
    const std::optional<QString> token = m_settings.accessToken();
    if (token && !token->isEmpty()) headers.set("authorization", "Bearer " + token->toUtf8());
  }

  if (const auto origin = guessFrontendOrigin(m_settings.backendBaseUri)) {
    headers.setIfAbsent("Origin", origin->toUtf8());
    headers.setIfAbsent("referer", (*origin + QLatin1Char('/')).toUtf8());
  }

  if (!isSafeMethod(call.method) && !call.options.flags.skipCsrf) {
    std::optional<QString> token = readXsrfToken(url);
    if (!token) {
      // A failed or shared fetch does not stop the request: without the header the service
      // answers 419, which leads to the one CSRF repeat.
      try {
        auto fetch = m_csrfLock.run([this, url] { return fetchCsrfCookieIfMissing(url); });
        co_await fetch;
      } catch (...) {
      }
      if (!self) throw NetworkException(HttpErrorKind::cancelled, call.method, url);
      token = readXsrfToken(url);
    }
    if (token) headers.set("X-XSRF-TOKEN", token->toUtf8());
  }

  auto sent = transport(call.method, url, std::move(headers), std::move(call.options));
  HttpResponse response = co_await sent;
  co_return response;
}

QCoro::Task<void> KivoHttpClient::fetchCsrfCookie() {
  RequestOptions options;
  options.flags.skipCsrf = true;
  options.flags.withCredentials = true;
  auto fetch = dispatch(Call{"GET", m_csrfCookieUrl.toString(QUrl::FullyEncoded), std::move(options)});
  co_await fetch;
}

QCoro::Task<void> KivoHttpClient::fetchCsrfCookieIfMissing(QUrl address) {
  if (readXsrfToken(address)) co_return;
  auto fetch = fetchCsrfCookie();
  co_await fetch;
}

QCoro::Task<HttpResponse> KivoHttpClient::transport(QByteArray method, QUrl url, HttpHeaders headers,
                                                    RequestOptions options) {
  QPointer<KivoHttpClient> self(this);
  if (m_closing || (options.cancelToken && options.cancelToken->isCancelled())) {
    throw NetworkException(HttpErrorKind::cancelled, method, url);
  }

  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(5);

  QByteArray payload;
  QHttpMultiPart* multipart = nullptr;
  bool hasBody = false;
  if (const Json* json = std::get_if<Json>(&options.body); json && !json->is_null()) {
    payload = QByteArray::fromStdString(json->dump(-1, ' ', false, Json::error_handler_t::replace));
    headers.setIfAbsent("content-type", "application/json");
    hasBody = true;
  } else if (const RawBody* raw = std::get_if<RawBody>(&options.body)) {
    payload = raw->data;
    if (!raw->contentType.isEmpty()) headers.set("content-type", raw->contentType);
    hasBody = true;
  } else if (const MultipartForm* form = std::get_if<MultipartForm>(&options.body)) {
    multipart = buildMultipart(*form);
    headers.remove("content-type");  // the multipart body brings its own, with the boundary
    hasBody = true;
  }
  for (const auto& [name, value] : headers.entries()) {
    const QByteArray existing = request.rawHeader(name);
    request.setRawHeader(name, existing.isEmpty() ? value : existing + ", " + value);
  }

  QNetworkReply* reply = multipart ? m_network->sendCustomRequest(request, method, multipart)
                                   : m_network->sendCustomRequest(request, method, payload);
  if (multipart) multipart->setParent(reply);
  // The reply goes when the request ends, unless the client went first and took its replies with it
  // (a request aborted by the client's end resumes after it).
  struct ReplyRelease {
    QPointer<QNetworkReply> reply;
    ~ReplyRelease() {
      if (reply) reply->deleteLater();
    }
  } owned{reply};

  const HttpTimeouts& timeouts = m_settings.timeouts;
  const auto receiveTimeout = options.receiveTimeout.value_or(timeouts.receive);
  const auto sendTimeout = options.sendTimeout.value_or(timeouts.send);

  auto watch = std::make_shared<TransferWatch>(reply);
  TransferWatch* w = watch.get();
  auto abortAs = [w](HttpErrorKind kind) { w->abort.abortAs(kind); };
  TimeSource& time = *m_settings.timeSource;
  w->connectTimer = time.createTimer(false, [abortAs] { abortAs(HttpErrorKind::connectionTimeout); });
  w->sendTimer = time.createTimer(false, [abortAs] { abortAs(HttpErrorKind::sendTimeout); });
  w->receiveTimer = time.createTimer(false, [abortAs] { abortAs(HttpErrorKind::receiveTimeout); });
  // Qt tells when a body is being written and when it was sent, but not when a bodiless request
  // went out. So a request with a body waits the connect time-out until its first bytes are
  // written, the send time-out while it writes, then the receive time-out; a bodiless one waits
  // for data from the start, with the connect time-out bounding a new TLS handshake.
  auto dataArrived = [w, receiveTimeout] {
    w->receiving = true;
    w->connectTimer->stop();
    w->sendTimer->stop();
    w->receiveTimer->start(receiveTimeout);
  };
  if (hasBody) {
    w->connectTimer->start(timeouts.connect);
  } else {
    w->receiveTimer->start(receiveTimeout);
    const bool tls = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (tls) {
      const auto connectTimeout = timeouts.connect;
      connect(reply, &QNetworkReply::socketStartedConnecting, &w->connections, [w, connectTimeout] {
        if (!w->receiving) w->connectTimer->start(connectTimeout);
      });
    }
  }
  connect(reply, &QNetworkReply::encrypted, &w->connections, [w, hasBody, sendTimeout] {
    w->connectTimer->stop();
    if (hasBody && !w->receiving) w->sendTimer->start(sendTimeout);
  });
  connect(reply, &QNetworkReply::uploadProgress, &w->connections, [w, hasBody, sendTimeout](qint64 sent, qint64) {
    if (w->receiving || !hasBody || sent <= 0) return;
    w->connectTimer->stop();
    w->sendTimer->start(sendTimeout);
  });
  // A reply past its cap is given up as it comes, never read whole.
  const qint64 cap = options.maxReplyBytes.value_or(kReplySizeCap);
  const auto capReached = [w, abortAs, cap](qint64 size) {
    if (size <= cap || w->tooLarge) return false;
    w->tooLarge = true;
    abortAs(HttpErrorKind::cancelled);
    return true;
  };
  connect(reply, &QNetworkReply::requestSent, &w->connections, dataArrived);
  connect(reply, &QNetworkReply::metaDataChanged, &w->connections, [dataArrived, capReached, reply] {
    dataArrived();
    bool announced = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    if (announced) capReached(length);
  });
  connect(reply, &QNetworkReply::readyRead, &w->connections, dataArrived);
  connect(reply, &QNetworkReply::downloadProgress, &w->connections,
          [dataArrived, capReached, progress = options.onReceiveProgress](qint64 received, qint64 total) {
            dataArrived();
            if (capReached(received)) return;
            if (progress) progress(received, total);
          });
#if QT_CONFIG(ssl)
  connect(reply, &QNetworkReply::sslErrors, &w->connections, [w](const QList<QSslError>& errors) {
    if (!errors.isEmpty()) w->certificateRejected = true;
  });
#endif
  if (options.cancelToken) {
    connect(options.cancelToken->signal(), &CancelSignal::cancelled, &w->connections,
            [abortAs] { abortAs(HttpErrorKind::cancelled); });
  }

  co_await reply;
  w->connectTimer->stop();
  w->sendTimer->stop();
  w->receiveTimer->stop();
  if (!self || self->m_closing) throw NetworkException(HttpErrorKind::cancelled, method, url);

  const QNetworkReply::NetworkError error = reply->error();
  if (w->tooLarge) {
    throw ReplyTooLargeError(QStringLiteral("The service's reply is larger than %1 bytes.").arg(cap));
  }
  if (error == QNetworkReply::OperationCanceledError) {
    // We are inside abort(): let the network layer finish closing before a repeat is sent.
    auto settle = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await settle;
    if (!self) throw NetworkException(HttpErrorKind::cancelled, method, url);
    throw NetworkException(w->abort.reason().value_or(HttpErrorKind::cancelled), method, url);
  }
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid() || isTransportError(error)) {
    throw NetworkException(kindForTransportError(error, w->certificateRejected), method, url);
  }

  HttpResponse response;
  response.statusCode = status.toInt();
  for (const auto& [name, value] : reply->rawHeaderPairs()) response.headers.add(name, value);
  response.body = reply->readAll();
  const QByteArray contentType = reply->rawHeader("content-type");
  response.url = reply->url();
  if (response.statusCode < 200 || response.statusCode > 299) {
    response.data = readResponseData(response.body, contentType);
    throw ApiException(method, url, std::move(response));
  }
  // A success meant as JSON that does not parse (cut short, a proxy's page under a JSON label) is a
  // failure of the request: read as text, every lenient reader would show it as zeros and empty lists.
  // Its nesting is bounded before it is parsed: a tree deeper than any real reply would end the
  // stack of whoever copies it.
  std::optional<Json> data = readJsonReplyData(response.body, contentType);
  if (!data) throw FormatError(QStringLiteral("The service's reply is not valid JSON."));
  response.data = std::move(*data);
  co_return response;
}

}  // namespace kivo
