#pragma once

#include "core/notifications/dashboard_notifier_core.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QSystemTrayIcon;

namespace kivo {

class AlertPlayback;
class QtAlertSoundPlayer;

// The notifier's announcements on a Linux desktop: freedesktop notifications (urgency 2 for the
// alarm scenario; a click opens the announced page in the application), a tray balloon where no
// notification service answers, the order alert window, and the ringer and sounds played in this
// process.
class DesktopNotifierEffects final : public QObject, public DashboardNotifierEffects {
  Q_OBJECT
public:
  explicit DesktopNotifierEffects(QObject* parent = nullptr);
  ~DesktopNotifierEffects() override;

  bool showToast(const NotifierToast& toast) override;
  void showBalloon(const QString& title, const QString& body) override;
  void showOrderAlert(const QString& title, const QString& body, const QString& route) override;
  void startRinger(const QString& soundPath, std::chrono::seconds duration) override;
  bool playOnce(const QString& soundPath) override;
  void playFallbackBeeps() override;
  bool applicationAnnouncesNotifications() override;

  void stopRinger();
  // Opens "kivo://" + the route without its leading "/" in the program beside the notifier.
  static void openRoute(const QString& route);

private Q_SLOTS:
  void onActionInvoked(uint id, const QString& action);

private:
  QString generatedSound(const char* name, const QByteArray& wav);

  std::unique_ptr<QtAlertSoundPlayer> m_player;
  std::shared_ptr<AlertPlayback> m_ringer;
  int m_ringerGeneration = 0;
  QHash<uint, QString> m_routes;  // notification id -> route
  bool m_subscribed = false;
  QSystemTrayIcon* m_tray = nullptr;
};

}  // namespace kivo
