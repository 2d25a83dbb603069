#include "core/notifications/windows_dashboard_background_notifier.h"

#include "core/app_update/time_source_sleep.h"
#include "core/audio/seller_order_alert_sound.h"
#include "core/notifications/windows_notification_identity.h"
#include "core/platform/app_paths.h"
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "core/utils/time_source.h"

#include <QDir>
#include <QFileInfo>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace kivo {

namespace {

constexpr std::chrono::milliseconds kRestartPause{300};
const QString kSoundEnabledKey = QStringLiteral("kivo.seller.auto_print.sound_enabled");

bool fileExists(const std::optional<QString>& path) {
  return path && !path->trimmed().isEmpty() && QFileInfo::exists(*path);
}

QString protectToken(const std::optional<QString>& token) {
  if (!token || token->trimmed().isEmpty()) return {};
  try {
    return QString::fromLatin1(ProtectedStore::instance().protect(token->trimmed().toUtf8()).toBase64());
  } catch (const std::exception&) {
    // Without protection nothing is written; the notifier idles until the next sync.
    return {};
  }
}

}  // namespace

WindowsDashboardBackgroundNotifier::WindowsDashboardBackgroundNotifier(WindowsDashboardBackgroundNotifierOptions options)
    : m_options(std::move(options)), m_queue(std::make_unique<DashboardNotifierSyncQueue>()) {
  if (!m_options.platform) m_options.platform = DashboardNotifierPlatform::createForThisPlatform();
  if (!m_options.bundledNotificationSound) {
    m_options.bundledNotificationSound = [] { return SellerOrderAlertSound::ensureBundledKivoNotificationSoundFile(); };
  }
  if (!m_options.bundledNewOrderSound) {
    m_options.bundledNewOrderSound = [] { return SellerOrderAlertSound::ensureBundledKivoNewOrderSoundFile(); };
  }
}

WindowsDashboardBackgroundNotifier::~WindowsDashboardBackgroundNotifier() = default;

DashboardNotifierPaths WindowsDashboardBackgroundNotifier::paths() const {
  const QString support = m_options.supportFolder.isEmpty() ? AppPaths::applicationSupportDir() : m_options.supportFolder;
  return DashboardNotifierPaths::inSupportFolder(support);
}

QCoro::Task<void> WindowsDashboardBackgroundNotifier::step(const char* name) {
  if (m_options.beforeStep) {
    QCoro::Task<void> held = m_options.beforeStep(QString::fromLatin1(name));
    co_await std::move(held);
  }
}

QCoro::Task<void> WindowsDashboardBackgroundNotifier::sync(bool isAdminPortalUser, QString apiBaseUrl, bool isSellerPortalUser) {
  DashboardNotifierSyncQueue* queue = m_queue.get();
  const quint64 ticket = ++queue->issued;
  while (queue->running) {
    co_await qCoro(queue, &DashboardNotifierSyncQueue::finished);
    // A newer call waits too: it says all this one would have said.
    if (ticket != queue->issued) co_return;
  }
  queue->running = true;
  struct Release {
    DashboardNotifierSyncQueue* queue;
    ~Release() {
      queue->running = false;
      emit queue->finished();
    }
  } release{queue};
  QCoro::Task<void> run = runSync(isAdminPortalUser, std::move(apiBaseUrl), isSellerPortalUser);
  co_await std::move(run);
}

DashboardNotifierConfig WindowsDashboardBackgroundNotifier::configurationFor(bool isAdmin, const QString& apiBaseUrl,
                                                                             bool isSeller, const QString& protectedToken,
                                                                             const DashboardNotifierPaths& paths) const {
  DashboardNotifierConfig config;
  config.enabled = !protectedToken.isEmpty() && (isAdmin || isSeller);
  config.orderAlertEnabled = isAdmin || isSeller;
  config.mode = isSeller ? QStringLiteral("seller") : isAdmin ? QStringLiteral("admin") : QString();
  config.apiBaseUrl = apiBaseUrl.trimmed();
  config.authToken = protectedToken;
  config.appUserModelId = QStringLiteral("com.kivo.app");
  config.appName = QStringLiteral("Brevant Kivo");
  config.appProcessName = QStringLiteral("kivo_app");
  config.appIconPath = m_options.appIconPath.isEmpty() ? WindowsNotificationIdentity::appIconPath() : m_options.appIconPath;
  config.centerOrderAlertEnabled = true;
  config.pollIntervalSeconds = 15;
  config.orderRingerDurationSeconds = 45;
  config.statePath = paths.state;
  return config;
}

QCoro::Task<void> WindowsDashboardBackgroundNotifier::runSync(bool isAdmin, QString apiBaseUrl, bool isSeller) {
  DashboardNotifierPlatform& platform = *m_options.platform;
  // 1. Preferences and folders.
  co_await step("preferences");
  Preferences& preferences = m_options.preferences ? *m_options.preferences : Preferences::instance();
  const DashboardNotifierPaths paths = this->paths();
  if (!QDir().mkpath(paths.folder)) throw std::runtime_error("cannot create " + paths.folder.toStdString());

  // 2. and 3. The sounds: the seller's own when its file exists, else the built-in ones.
  co_await step("sounds");
  const bool soundEnabled = preferences.getBool(kSoundEnabledKey).value_or(true);
  const QString custom = preferences.getString(SellerOrderAlertSound::kCustomSoundPathKey).value_or(QString()).trimmed();
  const bool customExists = fileExists(custom);
  const std::optional<QString> notificationSound = m_options.bundledNotificationSound();
  const std::optional<QString> newOrderSound = m_options.bundledNewOrderSound();

  // 4. The configuration, the token protected for the current user.
  co_await step("configuration");
  const std::optional<QString> token = m_options.token ? m_options.token() : std::nullopt;
  DashboardNotifierConfig config = configurationFor(isAdmin, apiBaseUrl, isSeller, protectToken(token), paths);
  config.soundEnabled = soundEnabled;
  config.soundPath = customExists ? custom : fileExists(notificationSound) ? *notificationSound : QString();
  const std::optional<QString> orderSound =
      customExists ? std::optional(custom) : config.mode == QLatin1String("admin") ? notificationSound : newOrderSound;
  config.orderSoundPath = fileExists(orderSound) ? *orderSound : QString();

  // 5. The helpers' files, then the configuration.
  co_await step("write");
  co_await platform.writeHelpers(paths);
  dashboard_notifier::writeUtf8BomFile(paths.config, QString::fromStdString(config.toJson().dump()));

  // 6. and 7. The logon starters, whether or not the notifier is enabled; the retired notifier.
  co_await step("starters");
  co_await platform.ensureStarters(paths);
  co_await platform.stopRetired(paths);

  // 8. and 9. Restart or stop.
  co_await step("helpers");
  co_await platform.stopHelpers(paths);
  platform.setApplicationAnnounces(config.enabled);
  if (config.enabled) {
    TimeSourceSleep restartPause(m_options.timeSource ? *m_options.timeSource : TimeSource::system(), kRestartPause);
    co_await restartPause;
    co_await platform.startWatchdog(paths);
  } else {
    co_await platform.removeStarters(paths);
  }
}

}  // namespace kivo
