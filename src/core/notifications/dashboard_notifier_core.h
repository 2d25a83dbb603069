#pragma once

#include "core/notifications/dashboard_notifier_files.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kivo {

class KivoTimer;
class OutsideHttpClient;
class TimeSource;

// One toast of the notifier. `route` is the in-app route a click opens.
struct NotifierToast {
  QString title;
  QString body;
  QString route;
  QString scenario;  // "alarm" for seller announcements, "default" for administrators
  QString appUserModelId;
  QString iconPath;

  bool operator==(const NotifierToast&) const = default;
};

// What the notifier does outside the service: toasts, the order alert window and sounds. The
// program has the desktop's; tests record.
class DashboardNotifierEffects {
public:
  virtual ~DashboardNotifierEffects() = default;
  // False when no toast could be shown; the balloon is used then.
  virtual bool showToast(const NotifierToast& toast) = 0;
  virtual void showBalloon(const QString& title, const QString& body) = 0;
  // Throws std::exception when the window cannot be opened.
  virtual void showOrderAlert(const QString& title, const QString& body, const QString& route) = 0;
  // Ends the ringing ringer and rings `soundPath` (its own beeps when there is none) for
  // `duration`. Throws std::exception when it cannot ring.
  virtual void startRinger(const QString& soundPath, std::chrono::seconds duration) = 0;
  // Plays the file once; false when nothing played (blank path, missing file, failure).
  virtual bool playOnce(const QString& soundPath) = 0;
  virtual void playFallbackBeeps() = 0;
  // True while the application itself announces the user's notifications (signed in and
  // running); the notifier then leaves notifications to it and announces only new orders.
  virtual bool applicationAnnouncesNotifications() = 0;
};

struct DashboardNotifierCoreOptions {
  QString configPath;
  DashboardNotifierEffects* effects = nullptr;  // required
  TimeSource* timeSource = nullptr;             // the system clock when null
  // The bearer token in the configuration's "authToken"; none when it cannot be unprotected.
  // ProtectedStore::instance() when empty.
  std::function<std::optional<QString>(const QString& protectedToken)> unprotectToken;
};

// The notifier's poll: every cycle reads the configuration, the newest notifications and the
// active orders, announces what is new since the last cycle and remembers what it has seen.
class DashboardNotifierCore : public QObject {
  Q_OBJECT
public:
  explicit DashboardNotifierCore(DashboardNotifierCoreOptions options, QObject* parent = nullptr);
  ~DashboardNotifierCore() override;

  // One cycle; yields the pause before the next one.
  QCoro::Task<std::chrono::seconds> runCycle();
  // Cycles until destroyed, pausing after each (measured from its end).
  void start();

  static const QString& adminNewOrderTitle();
  static const QString& sellerNewOrderTitle();

private:
  void scheduleNext(std::chrono::seconds pause);
  void log(const QString& message) const;
  QCoro::Task<std::optional<Json>> fetch(OutsideHttpClient& client, QString apiBase, QString pathAndQuery);
  void announceNotification(const DashboardNotifierConfig& config, const QString& mode, const Json& item);
  void announceOrder(const DashboardNotifierConfig& config, const QString& mode, const QString& id, bool alertSounded);
  void sound(const DashboardNotifierConfig& config, const QString& mode, bool orderRinger);
  void showToastOrBalloon(const DashboardNotifierConfig& config, const QString& mode, const QString& title,
                          const QString& body, const QString& route);

  DashboardNotifierCoreOptions m_options;
  TimeSource* m_time;
  QString m_logPath;
  std::unique_ptr<KivoTimer> m_timer;
};

namespace dashboard_notifier {

// A service answer as the notifier reads it: trimmed, without a leading byte-order mark (or its
// Latin-1 rendering), from the first "{" or "[" on. None for a blank text; none, with the error
// told to `onParseError`, for text that is no JSON.
std::optional<Json> convertApiResponse(const QByteArray& body, const std::function<void(const QString&)>& onParseError = {});

// SHA-256 of the token's UTF-8 bytes, 64 lower-case hexadecimal digits; "" for a blank token.
QString tokenFingerprint(const QString& token);

// The first item of the list whose "read_at" is blank; none when there is none.
std::optional<Json> latestUnreadNotification(const Json& list);

// A notification's "data" entry of that name when not blank, else its own field, else "".
QString notificationDataValue(const Json& item, std::string_view name);

// Whether a notification is about an order that still needs attention.
bool isOrderNotification(const Json& item);

// The ids of the active orders of an order list answer ("orders", else "data", else "items"),
// each as "#" + id, in list order.
QStringList activeOrderIds(const Json& answer);

// The rule of new orders, which the Windows notifier script follows too (Select-NewOrderIds): of
// the `listed` ids (newest first), those not `known` and newer than what was seen, in list order;
// none while `seeding`. Newer is a higher number than the highest seen, or for ids that are no
// numbers (or with no number seen) a place ahead of the first seen id of the list, so an older
// order that moves up into the page is not new. Every unseen id joins `known`.
QStringList newOrderIds(QStringList& known, const QStringList& listed, bool seeding);

}  // namespace dashboard_notifier

}  // namespace kivo
