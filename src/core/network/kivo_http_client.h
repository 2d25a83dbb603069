#pragma once

#include "core/network/csrf_lock.h"
#include "core/network/http_response.h"
#include "core/network/request_options.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkCookieJar;

namespace kivo {

class TimeSource;

// The client's waits. The receive time-out is the longest wait for data, not a cap on the whole
// transfer, so a long download keeps going while bytes arrive.
struct HttpTimeouts {
  std::chrono::milliseconds connect{20'000};
  std::chrono::milliseconds send{45'000};
  std::chrono::milliseconds receive{45'000};
  std::chrono::milliseconds receiveOnRepeat{60'000};  // the one repeat of a read after a time-out
};

struct HttpClientSettings {
  QUrl apiBaseUrl;      // request paths are appended to it ("…/api" + "/auth/login")
  QUrl backendBaseUri;  // the API base without "/api": CSRF cookie address and front-end origin
  std::function<QString()> languageCode;                // "ar" or "en", asked for every request
  std::function<std::optional<QString>()> accessToken;  // the stored bearer token, if any
  HttpTimeouts timeouts;
  TimeSource* timeSource = nullptr;  // the system clock when null
};

// The configured HTTP client every repository talks to the service through. It adds the common
// headers, the bearer token, the front-end origin headers and the CSRF header, keeps cookies in
// its jar, and repeats a request once after a stale CSRF cookie or a timed-out read.
// Failures are HttpClientException subclasses (api_exceptions.h), thrown through co_await.
class KivoHttpClient : public QObject {
  Q_OBJECT
public:
  // The most any reply may bring, unless a request says otherwise: room for the largest list the
  // service sends whole, without pages (a store's products with their options and pictures, an
  // office's detail), several times over, and small enough to parse on the UI thread. A reply past
  // it fails with ReplyTooLargeError; a successful reply meant as JSON that does not parse, or
  // nests deeper than outside JSON may, fails with FormatError.
  static constexpr qint64 kReplySizeCap = 32ll * 1024 * 1024;

  // Takes ownership of `cookieJar`.
  KivoHttpClient(HttpClientSettings settings, QNetworkCookieJar* cookieJar, QObject* parent = nullptr);
  ~KivoHttpClient() override;

  // `path` is relative to the API base (dynamic values made segments with pathSegment()); an
  // absolute "http(s)://" address is used as it stands. (The options default to RequestOptions(),
  // not {}: g++ 12 destroys a braced default twice when the call is awaited.)
  QCoro::Task<HttpResponse> request(QByteArray method, QString path, RequestOptions options = RequestOptions());

  QCoro::Task<HttpResponse> get(QString path, RequestOptions options = RequestOptions());
  // A null Json body sends no body.
  QCoro::Task<HttpResponse> post(QString path, RequestBody body = {}, RequestOptions options = RequestOptions());
  QCoro::Task<HttpResponse> put(QString path, RequestBody body = {}, RequestOptions options = RequestOptions());
  QCoro::Task<HttpResponse> patch(QString path, RequestBody body = {}, RequestOptions options = RequestOptions());
  QCoro::Task<HttpResponse> del(QString path, RequestBody body = {}, RequestOptions options = RequestOptions());

  // The full address of a request path with its query.
  QUrl urlFor(const QString& path, const QueryParams& query = {}) const;
  // backendBaseUri + "/sanctum/csrf-cookie".
  QUrl csrfCookieUrl() const { return m_csrfCookieUrl; }

  QNetworkCookieJar* cookieJar() const;
  const HttpClientSettings& settings() const { return m_settings; }

  // The CSRF token the jar would send to `address`, URL-decoded (raw when it does not decode).
  std::optional<QString> readXsrfToken(const QUrl& address) const;

private:
  struct Call {
    QByteArray method;
    QString path;
    RequestOptions options;
  };

  QCoro::Task<HttpResponse> dispatch(Call call);
  QCoro::Task<HttpResponse> sendDecorated(Call call);
  QCoro::Task<HttpResponse> transport(QByteArray method, QUrl url, HttpHeaders headers, RequestOptions options);
  QCoro::Task<void> fetchCsrfCookie();
  QCoro::Task<void> fetchCsrfCookieIfMissing(QUrl address);

  HttpClientSettings m_settings;
  QUrl m_csrfCookieUrl;
  QNetworkAccessManager* m_network = nullptr;
  bool m_closing = false;  // set while the destructor ends what is still out
  CsrfLock m_csrfLock;
};

// The text of a reply's error message: a JSON object's non-null "message", a text reply itself,
// else "".
QString extractErrorMessage(const Json& data);

}  // namespace kivo
