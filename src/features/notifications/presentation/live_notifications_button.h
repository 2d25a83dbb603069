#pragma once

#include "features/auth/domain/app_user.h"

#include <QString>
#include <QToolButton>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace kivo {

class AuthController;
class KivoHttpClient;
class KivoTimer;
class LocalNotificationService;
class TimeSource;

// What the bell reaches beyond itself; empty members take the application's own.
struct LiveNotificationsButtonDeps {
  KivoHttpClient* http = nullptr;
  AuthController* auth = nullptr;                        // its user and its changes
  std::function<std::optional<AppUser>()> currentUser;  // in place of the auth controller (tests)
  LocalNotificationService* notifications = nullptr;     // LocalNotificationService::instance() when null
  std::function<void()> playSystemAlert;                 // the platform's alert sound when empty
  TimeSource* time = nullptr;                            // TimeSource::system() when null
  QString arabicTooltip;  // the tooltip under an Arabic locale; the given tooltip when empty
};

// The bell of the app bars. While someone is signed in it reads the unread count every poll
// interval, at once when it starts, on sign-in and on every change of the application's
// lifecycle, and shows it as a pill. When the count grows it sounds the alert and shows the
// newest unread notification on the desktop; a click on that notification comes back through
// the root view's tap handling (the bell never installs a handler of its own). A click on the
// bell opens the notifications list of the area shown.
class LiveNotificationsButton : public QToolButton {
  Q_OBJECT
public:
  LiveNotificationsButton(QString tooltip, std::chrono::milliseconds pollInterval,
                          LiveNotificationsButtonDeps deps = {}, QWidget* parent = nullptr);
  ~LiveNotificationsButton() override;

  int unreadCount() const { return m_count; }
  bool hasBaseline() const { return m_baseline; }
  bool isPolling() const;
  // The pill's text; none while it is hidden.
  std::optional<QString> pillText() const;

  QCoro::Task<void> tick();
  // Looks at who is signed in (the auth controller's changes call it): a sign-out stops polling
  // and clears the pill and the baseline, a sign-in starts afresh.
  void refreshSignedInUser();

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  std::optional<AppUser> user() const;
  void start();
  void stop();
  void openList();
  void refreshPill();
  void applyLook();
  QCoro::Task<void> showLatestLocalNotification();

  QString m_tooltip;
  std::chrono::milliseconds m_interval;
  LiveNotificationsButtonDeps m_deps;
  TimeSource* m_time;
  std::unique_ptr<KivoTimer> m_timer;
  int m_count = 0;
  bool m_baseline = false;
  std::optional<QString> m_userId;
  QLabel* m_pill = nullptr;
};

}  // namespace kivo
