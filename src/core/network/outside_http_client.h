#pragma once

#include "core/network/cancel_token.h"
#include "core/network/http_headers.h"
#include "core/network/http_response.h"
#include "core/network/query_params.h"

#include <QByteArray>
#include <QList>
#include <QNetworkCookieJar>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace kivo {

class TimeSource;

// A cookie jar that keeps nothing: outside services must never see or set our cookies.
class NullCookieJar : public QNetworkCookieJar {
  Q_OBJECT
public:
  using QNetworkCookieJar::QNetworkCookieJar;
  QList<QNetworkCookie> cookiesForUrl(const QUrl& url) const override;
  bool setCookiesFromUrl(const QList<QNetworkCookie>& cookieList, const QUrl& url) override;
};

// A network manager for an outside service: its own connection pool and the null cookie jar.
QNetworkAccessManager* createOutsideNetworkManager(QObject* parent = nullptr);

// A real number in its shortest round-trip decimal form, C locale ("30.0444", "31", "-0.5").
QString shortestDecimal(double value);

// `base` (scheme, host, optional port and path prefix) with `path` appended, never resolved.
QUrl joinOutsideUrl(const QString& base, const QString& path);

struct OutsideClientSettings {
  QByteArray userAgent;
  HttpHeaders defaultHeaders;  // sent with every request (Accept, Accept-Language, ...)
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds receiveTimeout{10'000};  // longest wait for data, not a cap on the transfer
  std::chrono::milliseconds sendTimeout{10'000};
  TimeSource* timeSource = nullptr;  // the system clock when null
};

struct OutsideRequestOptions {
  QueryParams query;
  HttpHeaders headers;  // replace the defaults of the same name
  std::optional<std::chrono::milliseconds> connectTimeout;
  std::optional<std::chrono::milliseconds> receiveTimeout;
  std::optional<std::chrono::milliseconds> sendTimeout;
  std::optional<CancelToken> cancelToken;
  bool decodeBody = true;  // false keeps `data` null (images and other binary bodies)
};

// The HTTP client of one outside service (geocoders, tiles, routing): its own manager, no
// cookies, no token, no service API headers. Failures are the HttpClientException subclasses of
// api_exceptions.h: NetworkException for transport failures and time-outs, ApiException for a
// status outside 200-299.
class OutsideHttpClient : public QObject {
  Q_OBJECT
public:
  explicit OutsideHttpClient(OutsideClientSettings settings, QObject* parent = nullptr);
  ~OutsideHttpClient() override;

  QCoro::Task<HttpResponse> get(QUrl url, OutsideRequestOptions options = OutsideRequestOptions());

  const OutsideClientSettings& settings() const { return m_settings; }
  QNetworkAccessManager* network() const { return m_network; }

private:
  OutsideClientSettings m_settings;
  QNetworkAccessManager* m_network = nullptr;
  bool m_closing = false;  // set while the destructor ends what is still out
};

}  // namespace kivo
