/*
 * Assembles the HTTP client and its cookie jar from the configuration, and ends the session they
 * carry. create() turns the run's configuration into plain options, createWith() checks the
 * support folder and derives the cookie folder from it, and the constructor wires the parts. The
 * jar and clearPersistedSession() use that same folder path, so sign-out removes what belongs to
 * this instance.
 */
#include "core/network/kivo_api_client.h"

#include "core/config/app_instance.h"
#include "core/config/runtime_config.h"
#include "core/errors/state_error.h"
#include "core/network/persistent_cookie_jar.h"
#include "core/platform/app_paths.h"
#include "core/settings/kivo_settings_controller.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace kivo {

QString KivoApiClient::cookieDirName() { return QStringLiteral("cookies") + AppInstance::suffix(); }

QCoro::Task<std::unique_ptr<KivoApiClient>> KivoApiClient::create(const RuntimeConfig& config,
                                                                  KivoSettingsController& settings, QLocale locale,
                                                                  AccessTokenAccess accessToken) {
  KivoApiClientOptions options;
  options.apiBaseUrl = config.apiBaseUri();
  options.backendBaseUri = config.backendBaseUri();
  QPointer<KivoSettingsController> guard(&settings);
  // Evaluated whenever the language is asked for, so a changed setting takes effect; once the
  // controller is destroyed, the guard is null and "en" is used.
  options.languageCode = [guard, locale] { return guard ? guard->languageCode(locale) : QStringLiteral("en"); };
  options.accessToken = std::move(accessToken);
  options.supportFolder = AppPaths::applicationSupportDir();
  co_return createWith(std::move(options));
}

std::unique_ptr<KivoApiClient> KivoApiClient::createWith(KivoApiClientOptions options) {
  const QString support = options.supportFolder;
  // A relative path is refused too, since it would depend on the working directory.
  if (support.isEmpty() || !QFileInfo(support).isAbsolute()) {
    throw StateError(QStringLiteral("The application-support folder could not be found."));
  }
  QString folder = QDir(support).filePath(cookieDirName());
  // The constructor is private, which std::make_unique cannot reach.
  return std::unique_ptr<KivoApiClient>(new KivoApiClient(std::move(options), std::move(folder)));
}

KivoApiClient::KivoApiClient(KivoApiClientOptions options, QString cookieFolderPath)
    : m_accessToken(std::move(options.accessToken)), m_cookieFolderPath(std::move(cookieFolderPath)) {
  HttpClientSettings settings;
  settings.apiBaseUrl = options.apiBaseUrl;
  settings.backendBaseUri = options.backendBaseUri;
  settings.languageCode = std::move(options.languageCode);
  // Read from the member, because options.accessToken was already moved from in the initializer
  // list.
  settings.accessToken = m_accessToken.token;
  settings.timeouts = options.timeouts;
  settings.timeSource = options.timeSource;
  m_cookieJar = new PersistentCookieJar(m_cookieFolderPath);
  m_httpClient = new KivoHttpClient(std::move(settings), m_cookieJar, this);  // owns the jar
}

KivoApiClient::~KivoApiClient() = default;

QCoro::Task<void> KivoApiClient::clearPersistedSession() {
  // The client may be destroyed while the token is being cleared; the guard is checked before any
  // member is used again.
  QPointer<KivoApiClient> self(this);
  if (m_accessToken.clear) {
    auto clearing = m_accessToken.clear();
    // A failure here leaves the method before the cookies are touched.
    co_await clearing;
  }
  if (!self) co_return;
  try {
    m_cookieJar->deleteAll();
  } catch (...) {
    // Signing out must not fail over cookies.
  }
  // Runs even when deleteAll() threw, so the folder is still removed.
  QDir folder(m_cookieFolderPath);
  if (folder.exists()) folder.removeRecursively();
}

}  // namespace kivo
