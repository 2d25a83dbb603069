#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kivo {

class DeviceTokensRepository;
class KivoTimer;
class Preferences;
class PushTokenProvider;
class TimeSource;

// The package's version and build number as the platform reports them.
struct PackageVersionInfo {
  QString version;
  QString buildNumber;
};

struct PushNotificationsOptions {
  std::shared_ptr<PushTokenProvider> tokenProvider;  // the host's messaging plugin when null
  // The package version lookup; may throw. The built-in version record when empty.
  std::function<PackageVersionInfo()> packageVersion;
  Preferences* preferences = nullptr;  // the shared store when null
  QLocale systemLocale = QLocale::system();
  TimeSource* timeSource = nullptr;  // the system clock when null
};

// Keeps this installation's push token registered with the service. A token request that finds
// no token (or fails) is retried at most 8 times: 5 s apart for the first three, then 20 s apart;
// the count starts again only after a registration was sent.
class PushNotifications : public QObject {
  Q_OBJECT
public:
  static constexpr int kMaxRetryAttempts = 8;

  PushNotifications(DeviceTokensRepository& repository, PushNotificationsOptions options = {},
                    QObject* parent = nullptr);
  ~PushNotifications() override;

  QCoro::Task<void> initialize();
  // One registration attempt (after initialize only); never fails.
  QCoro::Task<void> syncToken();
  // Completes at once: the service forgets tokens on its own, and a pending retry keeps running.
  QCoro::Task<void> clearToken();
  // Cancels a pending retry.
  QCoro::Task<void> dispose();

  // "en" or "ar": the stored locale choice ("kivo.locale": 1 English, 2 Arabic), else the
  // system language ("en…" gives "en", any other "ar").
  QCoro::Task<QString> preferredLanguageCode();

  bool isInitialized() const { return m_initialized; }
  int retryAttempts() const { return m_retryAttempts; }
  bool hasPendingRetry() const;

private:
  QCoro::Task<void> registerTokenIfLoggedIn();
  QCoro::Task<std::optional<QString>> messagingTokenWhenReady();
  QCoro::Task<void> registerToken(QString token);
  void scheduleTokenRetry();
  void cancelRetry();
  std::optional<QString> applicationVersion() const;

  DeviceTokensRepository* m_repository;
  PushNotificationsOptions m_options;
  TimeSource* m_time;
  std::unique_ptr<KivoTimer> m_retryTimer;
  int m_retryAttempts = 0;
  bool m_initialized = false;
};

}  // namespace kivo
