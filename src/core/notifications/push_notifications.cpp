/*
 * Fetches the device's push token and registers it together with the application version and a
 * language code. syncToken does nothing until initialize has run; after that it asks the provider
 * for a token and passes it to the repository. A missing token starts a limited series of timed
 * retries, with one timer pending at a time, and a token that arrives ends the series. Failures
 * stay inside, so callers see no exception from a sync.
 */
#include "core/notifications/push_notifications.h"

#include "core/notifications/device_tokens_repository.h"
#include "core/notifications/push_token_provider.h"
#include "core/settings/preferences.h"
#include "core/utils/time_source.h"

#include "kivo_version.h"

#include <QPointer>

#include <chrono>
#include <exception>

namespace kivo {

namespace {

constexpr std::chrono::milliseconds kShortRetryDelay{5'000};
constexpr std::chrono::milliseconds kLongRetryDelay{20'000};
constexpr int kShortRetries = 3;

PackageVersionInfo builtInVersion() {
  return {QStringLiteral(KIVO_VERSION), QStringLiteral(KIVO_BUILD_NUMBER)};
}

}  // namespace

// The repository is kept as a plain pointer and has to outlive this object. Options left empty get
// the platform's provider, the system clock and the built-in version.
PushNotifications::PushNotifications(DeviceTokensRepository& repository, PushNotificationsOptions options,
                                     QObject* parent)
    : QObject(parent),
      m_repository(&repository),
      m_options(std::move(options)),
      m_time(m_options.timeSource ? m_options.timeSource : &TimeSource::system()) {
  if (!m_options.tokenProvider) m_options.tokenProvider = std::make_shared<PlatformPushTokenProvider>();
  if (!m_options.packageVersion) m_options.packageVersion = builtInVersion;
}

PushNotifications::~PushNotifications() = default;

QCoro::Task<void> PushNotifications::initialize() {
  m_initialized = true;
  co_return;
}

QCoro::Task<void> PushNotifications::syncToken() {
  if (!m_initialized) co_return;
  try {
    co_await registerTokenIfLoggedIn();
  } catch (...) {
    // A sync never fails towards the caller; the retry schedule covers missing tokens.
  }
}

QCoro::Task<void> PushNotifications::clearToken() { co_return; }

QCoro::Task<void> PushNotifications::dispose() {
  cancelRetry();
  co_return;
}

bool PushNotifications::hasPendingRetry() const { return m_retryTimer && m_retryTimer->isActive(); }

void PushNotifications::cancelRetry() { m_retryTimer.reset(); }

QCoro::Task<void> PushNotifications::registerTokenIfLoggedIn() {
  QPointer<PushNotifications> self(this);
  std::optional<QString> token;
  bool failed = false;
  try {
    token = co_await messagingTokenWhenReady();
  } catch (...) {
    failed = true;
  }
  // The service may have been destroyed during the wait, so this check comes before any member is
  // used.
  if (!self) co_return;
  // A provider that throws, one without a token and one that returns just spaces all lead to the
  // same retry.
  if (failed || !token || token->trimmed().isEmpty()) {
    scheduleTokenRetry();
    co_return;
  }
  co_await registerToken(*token);
  if (!self) co_return;
  // Reached even when the repository rejected the token, since registerToken swallows that.
  // Resetting the count gives a later loss of the token the full number of retries again.
  cancelRetry();
  m_retryAttempts = 0;
}

QCoro::Task<std::optional<QString>> PushNotifications::messagingTokenWhenReady() {
  // Keep the provider alive across the wait even if this service goes away meanwhile.
  std::shared_ptr<PushTokenProvider> provider = m_options.tokenProvider;
  std::optional<QString> token = co_await provider->currentToken();
  co_return token;
}

// Joins the two parts with a plus sign: "1.4.0" and "27" give "1.4.0+27". Without a version there
// is no result, even if a build number exists.
std::optional<QString> PushNotifications::applicationVersion() const {
  try {
    const PackageVersionInfo info = m_options.packageVersion();
    const QString version = info.version.trimmed();
    const QString build = info.buildNumber.trimmed();
    if (version.isEmpty()) return std::nullopt;
    return build.isEmpty() ? version : version + QLatin1Char('+') + build;
  } catch (...) {
    return std::nullopt;
  }
}

QCoro::Task<void> PushNotifications::registerToken(QString token) {
  const QString trimmed = token.trimmed();
  if (trimmed.isEmpty()) co_return;
  QPointer<PushNotifications> self(this);
  const QString language = co_await preferredLanguageCode();
  if (!self) co_return;
  const std::optional<QString> version = applicationVersion();
  try {
    co_await m_repository->registerDeviceToken(version, language, trimmed);
  } catch (...) {
    // A rejected registration is not retried; the next sign-in or resume sends it again.
  }
}

// A stored choice of 1 means English and 2 Arabic. Anything else, including unreadable
// preferences, follows the system locale, where each language other than English falls back to
// Arabic: a German system gives "ar".
QCoro::Task<QString> PushNotifications::preferredLanguageCode() {
  std::optional<qint64> choice;
  try {
    Preferences& store = m_options.preferences ? *m_options.preferences : Preferences::instance();
    if (!store.loadFailed()) choice = store.getInt(QStringLiteral("kivo.locale")).value_or(0);
  } catch (...) {
    choice.reset();
  }
  if (choice == 1) co_return QStringLiteral("en");
  if (choice == 2) co_return QStringLiteral("ar");
  const QString system = QLocale::languageToCode(m_options.systemLocale.language()).toLower();
  co_return system.startsWith(QLatin1String("en")) ? QStringLiteral("en") : QStringLiteral("ar");
}

void PushNotifications::scheduleTokenRetry() {
  if (hasPendingRetry()) return;
  // Once the limit is reached, no timer starts until a token has arrived and set the count back to
  // zero.
  if (m_retryAttempts >= kMaxRetryAttempts) return;
  ++m_retryAttempts;
  // The count is already raised here, so attempts 1 to 3 wait 5 s each and the later ones 20 s.
  const auto delay = m_retryAttempts <= kShortRetries ? kShortRetryDelay : kLongRetryDelay;
  QPointer<PushNotifications> self(this);
  m_retryTimer = m_time->createTimer(false, [self] {
    if (!self) return;
    // Drop the fired timer later: this callback runs inside it.
    std::unique_ptr<KivoTimer> fired = std::move(self->m_retryTimer);
    // m_retryTimer is empty by now, so hasPendingRetry is false and another failure can schedule
    // the next attempt from within this call.
    self->registerTokenIfLoggedIn();
    // The queued call owns the fired timer and destroys it from the event loop, after this
    // callback has returned.
    QMetaObject::invokeMethod(
        self, [timer = std::shared_ptr<KivoTimer>(std::move(fired))] {}, Qt::QueuedConnection);
  });
  m_retryTimer->start(delay);
}

}  // namespace kivo
