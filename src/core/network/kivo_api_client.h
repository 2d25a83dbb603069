#pragma once

#include "core/network/kivo_http_client.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kivo {

class KivoSettingsController;
class PersistentCookieJar;
struct RuntimeConfig;

// Reading and clearing the stored bearer token. The composition root passes the access token
// store here (AuthTokenStore::token / AuthTokenStore::clear).
struct AccessTokenAccess {
  std::function<std::optional<QString>()> token;
  std::function<QCoro::Task<void>()> clear;
};

// Everything the client is built from, as plain values.
struct KivoApiClientOptions {
  QUrl apiBaseUrl;
  QUrl backendBaseUri;
  std::function<QString()> languageCode;  // "ar" or "en"
  AccessTokenAccess accessToken;
  QString supportFolder;  // the per-user application-support folder; cookies go below it
  HttpTimeouts timeouts;
  TimeSource* timeSource = nullptr;
};

// The one client through which the application talks to the service API: the configured HTTP
// client that every repository receives, and the persistent cookie jar of this instance.
class KivoApiClient : public QObject {
  Q_OBJECT
public:
  // `locale` is the platform locale at start-up, kept for the whole run. Fails (StateError) only
  // when the application-support folder cannot be found.
  static QCoro::Task<std::unique_ptr<KivoApiClient>> create(const RuntimeConfig& config,
                                                            KivoSettingsController& settings, QLocale locale,
                                                            AccessTokenAccess accessToken);
  // The same from plain values (tests, tools).
  static std::unique_ptr<KivoApiClient> createWith(KivoApiClientOptions options);

  ~KivoApiClient() override;

  KivoHttpClient& httpClient() const { return *m_httpClient; }
  PersistentCookieJar& cookieJar() const { return *m_cookieJar; }

  // Sign-out: clears the stored token (its failure is passed on), then forgets every cookie and
  // removes this instance's cookie folder, ignoring cookie failures.
  QCoro::Task<void> clearPersistedSession();

  // "cookies" followed by the instance suffix ("cookies", "cookies_2", ...).
  static QString cookieDirName();
  QString cookieFolderPath() const { return m_cookieFolderPath; }

private:
  KivoApiClient(KivoApiClientOptions options, QString cookieFolderPath);

  AccessTokenAccess m_accessToken;
  QString m_cookieFolderPath;
  KivoHttpClient* m_httpClient = nullptr;
  PersistentCookieJar* m_cookieJar = nullptr;
};

// The first element of a sequence, or none when it is empty.
template <typename Sequence>
auto firstOrNull(const Sequence& items) -> std::optional<std::decay_t<decltype(*std::begin(items))>> {
  if (std::begin(items) == std::end(items)) return std::nullopt;
  return *std::begin(items);
}

}  // namespace kivo
