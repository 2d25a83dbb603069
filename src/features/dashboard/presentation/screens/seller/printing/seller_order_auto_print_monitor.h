#pragma once

#include "features/dashboard/domain/seller/seller_order.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

class QWidget;

namespace kivo {

class KivoHttpClient;
class LocalNotificationService;
class Preferences;
class TimeSource;

inline const QString kSellerAutoPrintEnabledKey = QStringLiteral("kivo.seller.auto_print.enabled");
inline const QString kSellerAutoPrintedIdsKey = QStringLiteral("kivo.seller.auto_print.printed_ids");
inline const QString kSellerAutoPrintSoundKey = QStringLiteral("kivo.seller.auto_print.sound_enabled");
inline const QString kSellerLastPrintedOrderKey = QStringLiteral("kivo.seller.last_printed_order_id");
inline const QString kSellerLastPrintedAtKey = QStringLiteral("kivo.seller.last_printed_at");

// Whether a new order is printed automatically: any status but cancelled or delivered.
bool shouldAutoPrintSellerOrder(const SellerOrder& order);

// The stored record of automatically printed orders, shared by the board, the monitor and the
// order detail. Ids are compared trimmed; a blank id is never printed.
QStringList storedSellerAutoPrintedIds(Preferences& preferences);
bool isSellerOrderAutoPrinted(Preferences& preferences, const QString& orderId);
// Appends the id to the stored list (its latest 250) when missing, and stores it with the time as
// the last printed order.
void recordSellerAutoPrintedOrder(Preferences& preferences, const QString& orderId, const QDateTime& now);
// Writes the stored list merged with `printedIds` (the stored ids, then the new ones, in order),
// keeping the latest 200: ids another printer recorded meanwhile are never dropped.
void persistSellerAutoPrintedIds(Preferences& preferences, const QStringList& printedIds);

// The same over the application's preferences.
QCoro::Task<bool> wasSellerOrderAutoPrinted(QString orderId);
QCoro::Task<void> recordSellerAutoPrintedOrder(QString orderId);

// The queue of new orders that one automatic printer (the board, or the monitor) works through:
// the first page it is fed only seeds what it has seen; later pages queue the printable orders it
// has not seen and that are not recorded as printed; a pass prints them one at a time in queue
// order, and a failed print waits 45 s.
class SellerAutoPrintQueue {
public:
  static constexpr int kRetrySeconds = 45;

  struct Steps {
    std::function<QCoro::Task<void>(SellerOrder)> print;  // the receipt (and what goes with it)
    std::function<QCoro::Task<void>(QString)> announce;   // after the print is recorded
  };

  // Seeds (the first time, returning false) or queues; true when a pass should follow.
  bool feed(const std::vector<SellerOrder>& printable, Preferences& preferences);
  // One print pass over the queue against the page's printable orders.
  QCoro::Task<void> flush(std::vector<SellerOrder> printable, Steps steps, Preferences& preferences, TimeSource& clock);
  // Forgets the session; the printed ids stay.
  void resetSession();
  // Fills the printed ids from the stored list when it holds none.
  void restorePrintedIds(Preferences& preferences, bool replace = false);

  const QStringList& queue() const { return m_queue; }
  const QStringList& printedIds() const { return m_printed; }
  bool seeded() const { return m_seeded; }
  bool flushing() const { return m_flushing; }

private:
  QSet<QString> m_seen;
  QStringList m_queue;
  QSet<QString> m_inFlight;
  QStringList m_printed;
  QHash<QString, QDateTime> m_retryAt;
  bool m_seeded = false;
  bool m_flushing = false;
};

// What the monitor works with; each left empty takes the application's own.
struct SellerAutoPrintMonitorDeps {
  std::function<KivoHttpClient*()> http;                 // the seller printing API source when empty
  std::function<QCoro::Task<void>(QWidget*, SellerOrder)> printReceipt;  // printSellerOrderReceipt
  std::function<QCoro::Task<void>()> playNewOrderAlert;  // the new-order alarm
  LocalNotificationService* notifications = nullptr;
  Preferences* preferences = nullptr;
  TimeSource* time = nullptr;
};

// The automatic printing of new online seller orders while the board is not shown, one for the
// whole application. The dashboard shell gives it a pass every 20 s while a seller dashboard is
// open off the order pages, and starts its session afresh when it leaves the seller's dashboard.
// It prints only while "kivo.seller.auto_print.enabled" is stored as true.
class SellerOrderAutoPrintMonitor {
public:
  static SellerOrderAutoPrintMonitor& instance();

  // One pass over the newest orders, for the dashboard `context` lies in. Failures stay inside.
  QCoro::Task<void> tick(QWidget* context);
  // Forgets what the session saw, so the next pass is a first pass again.
  void resetSession();

  // Another environment (tests): the monitor starts over, its printed ids included.
  void setDeps(SellerAutoPrintMonitorDeps deps) {
    m_deps = std::move(deps);
    m_queue = SellerAutoPrintQueue();
    m_busy = false;
  }
  const SellerAutoPrintQueue& queue() const { return m_queue; }
  bool busy() const { return m_busy; }

private:
  SellerOrderAutoPrintMonitor() = default;
  Preferences& preferences() const;
  TimeSource& time() const;

  SellerAutoPrintMonitorDeps m_deps;
  SellerAutoPrintQueue m_queue;
  bool m_busy = false;
};

// Sound (unless "kivo.seller.auto_print.sound_enabled" is stored false), the desktop toast and a
// 3 s snack bar for one automatically printed order.
struct SellerAutoPrintAnnouncement {
  std::function<QCoro::Task<void>()> playNewOrderAlert;  // the new-order alarm when empty
  LocalNotificationService* notifications = nullptr;     // the platform's when null
  TimeSource* time = nullptr;
};
QCoro::Task<void> notifySellerAutoPrintedOrder(QWidget* context, QString orderId, SellerAutoPrintAnnouncement with,
                                               Preferences& preferences);
// The toast alone: "New order ready to print", with the order's route as its payload and an id
// that stays the same for one order.
QCoro::Task<void> showSellerDesktopOrderNotification(QString orderId, bool arabic, LocalNotificationService* notifications);

}  // namespace kivo
