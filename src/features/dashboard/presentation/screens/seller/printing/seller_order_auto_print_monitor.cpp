/*
 * Prints new seller orders without a click and announces them. A monitor tick fetches a page of
 * orders, drops the cancelled and delivered ones and feeds the rest to a queue; when feed returns
 * true, flush prints what is due, records it and then announces it. Printed ids live both in the
 * queue and in Preferences, so a pass also honours orders that another printer recorded there. The
 * passes are coroutines that suspend while they wait, so m_busy and m_flushing mark one as under
 * way and turn a second one away.
 */
#include "features/dashboard/presentation/screens/seller/printing/seller_order_auto_print_monitor.h"

#include "core/audio/seller_order_alert_sound.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/windows_notification_identity.h"
#include "core/settings/preferences.h"
#include "core/utils/stable_notification_id.h"
#include "core/utils/time_source.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_receipt_printing.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QPointer>
#include <QWidget>

#include <chrono>

namespace kivo {

namespace {

constexpr qsizetype kRecordLimit = 250;
// Flush records and then persists, so it leaves at most 200 ids stored; a record call on its own
// lets the list grow to 250.
constexpr qsizetype kPersistLimit = 200;

// New ids are appended at the end, so the tail is the newest part: with 251 ids and a limit of
// 250, mid(1) drops just the oldest.
QStringList latest(QStringList ids, qsizetype limit) {
  if (ids.size() > limit) ids = ids.mid(ids.size() - limit);
  return ids;
}

QStringList printableIds(const std::vector<SellerOrder>& printable) {
  QStringList ids;
  for (const SellerOrder& order : printable) {
    const QString id = order.id.trimmed();
    if (!id.isEmpty()) ids << id;
  }
  return ids;
}

std::vector<SellerOrder> printableOrders(const std::vector<SellerOrder>& orders) {
  std::vector<SellerOrder> printable;
  for (const SellerOrder& order : orders) {
    if (shouldAutoPrintSellerOrder(order)) printable.push_back(order);
  }
  return printable;
}

}  // namespace

// Works by exclusion, so any status code other than these two, including one introduced later, is
// printed.
bool shouldAutoPrintSellerOrder(const SellerOrder& order) {
  const QString code = seller::sellerOrderStatusCode(order.status);
  return code != QLatin1String("cancelled") && code != QLatin1String("delivered");
}

QStringList storedSellerAutoPrintedIds(Preferences& preferences) {
  QStringList ids;
  for (const QString& entry : preferences.getStringList(kSellerAutoPrintedIdsKey).value_or(QStringList())) {
    const QString id = entry.trimmed();
    if (!id.isEmpty()) ids << id;
  }
  return ids;
}

// Checks the list first and then the separate last-printed key, so the last printed order still
// counts when the list does not hold it. The early return keeps a blank id from matching a missing
// last-printed value.
bool isSellerOrderAutoPrinted(Preferences& preferences, const QString& orderId) {
  const QString id = orderId.trimmed();
  if (id.isEmpty()) return false;
  if (storedSellerAutoPrintedIds(preferences).contains(id)) return true;
  return preferences.getString(kSellerLastPrintedOrderKey).value_or(QString()).trimmed() == id;
}

void recordSellerAutoPrintedOrder(Preferences& preferences, const QString& orderId, const QDateTime& now) {
  const QString id = orderId.trimmed();
  if (id.isEmpty()) return;
  QStringList ids = storedSellerAutoPrintedIds(preferences);
  // An id already listed keeps its place, so recording it again does not protect it from trimming;
  // the last-printed id and time are still rewritten below.
  if (!ids.contains(id)) {
    ids << id;
    preferences.setStringList(kSellerAutoPrintedIdsKey, latest(ids, kRecordLimit));
  }
  preferences.setString(kSellerLastPrintedOrderKey, id);
  preferences.setString(kSellerLastPrintedAtKey, now.toLocalTime().toString(Qt::ISODateWithMs));
}

// Reads the stored list afresh before merging: with A, B stored and B, C passed in, the result is
// A, B, C.
void persistSellerAutoPrintedIds(Preferences& preferences, const QStringList& printedIds) {
  QStringList merged = storedSellerAutoPrintedIds(preferences);
  for (const QString& entry : printedIds) {
    const QString id = entry.trimmed();
    if (!id.isEmpty() && !merged.contains(id)) merged << id;
  }
  preferences.setStringList(kSellerAutoPrintedIdsKey, latest(merged, kPersistLimit));
}

QCoro::Task<bool> wasSellerOrderAutoPrinted(QString orderId) {
  co_return isSellerOrderAutoPrinted(Preferences::instance(), orderId);
}

QCoro::Task<void> recordSellerAutoPrintedOrder(QString orderId) {
  recordSellerAutoPrintedOrder(Preferences::instance(), orderId, TimeSource::system().now());
  co_return;
}

// ---- The queue ------------------------------------------------------------------------------

bool SellerAutoPrintQueue::feed(const std::vector<SellerOrder>& printable, Preferences& preferences) {
  const QStringList ids = printableIds(printable);
  // The first page marks its orders as seen without queueing them, so orders that were there
  // before the session are not printed. An empty first page seeds as well, and what the next page
  // brings then counts as new.
  if (!m_seeded) {
    for (const QString& id : ids) m_seen.insert(id);
    m_seeded = true;
    return false;
  }
  for (const QString& id : ids) {
    // An order the other printer (board or monitor) recorded is known as printed here too.
    if (!m_seen.contains(id) && !m_printed.contains(id) && !m_queue.contains(id)) {
      if (isSellerOrderAutoPrinted(preferences, id)) {
        m_printed << id;
      } else {
        m_queue << id;
      }
    }
    m_seen.insert(id);
  }
  // True even when the page held nothing new, because ids left in the queue by a failed print
  // still need further passes.
  return true;
}

QCoro::Task<void> SellerAutoPrintQueue::flush(std::vector<SellerOrder> printable, Steps steps, Preferences& preferences,
                                              TimeSource& clock) {
  if (m_flushing) co_return;
  m_flushing = true;
  QHash<QString, SellerOrder> byId;
  for (const SellerOrder& order : printable) {
    const QString id = order.id.trimmed();
    if (!id.isEmpty()) byId.insert(id, order);
  }
  // The loop runs over a copy because its body removes ids from m_queue, and the queue may also
  // change while a print is awaited.
  const QStringList pending = m_queue;
  for (const QString& id : pending) {
    if (m_inFlight.contains(id) || m_printed.contains(id)) continue;
    // Skips only while the time is still before the retry moment; a pass exactly 45 s after the
    // failure tries again.
    if (const auto retry = m_retryAt.constFind(id); retry != m_retryAt.cend() && clock.now() < *retry) continue;
    const auto found = byId.constFind(id);
    // An order that is not on this page, or is no longer printable, stays queued unprinted and is
    // looked up again on the next pass.
    if (found == byId.cend()) continue;
    if (isSellerOrderAutoPrinted(preferences, id)) {
      // Printed by the other printer since it was queued.
      m_printed << id;
      m_queue.removeAll(id);
      m_retryAt.remove(id);
      continue;
    }
    m_inFlight.insert(id);
    try {
      co_await steps.print(*found);
      if (!m_printed.contains(id)) m_printed << id;
      m_queue.removeAll(id);
      m_retryAt.remove(id);
      // Recording comes before the announcement, so when announce throws, the id is already in
      // m_printed and out of the queue, and the receipt is not printed a second time.
      recordSellerAutoPrintedOrder(preferences, id, clock.now());
      persistSellerAutoPrintedIds(preferences, m_printed);
      if (steps.announce) co_await steps.announce(id);
    } catch (...) {
      // The wait counts from the failure, not from the start of the print. After a failed print
      // the id is still in m_queue, which is what lets a later pass pick it up.
      m_retryAt.insert(id, clock.now().addSecs(kRetrySeconds));
    }
    m_inFlight.remove(id);
  }
  m_flushing = false;
}

// With m_seeded cleared, the next feed only seeds: an order that was queued but unprinted and is
// still on that page is then marked as seen, not queued again.
void SellerAutoPrintQueue::resetSession() {
  m_seen.clear();
  m_queue.clear();
  m_inFlight.clear();
  m_retryAt.clear();
  m_seeded = false;
  m_flushing = false;
}

// Without replace this does nothing once ids are held, so tick can call it on each pass. Ids that
// others store later are found through isSellerOrderAutoPrinted instead.
void SellerAutoPrintQueue::restorePrintedIds(Preferences& preferences, bool replace) {
  if (!replace && !m_printed.isEmpty()) return;
  m_printed = storedSellerAutoPrintedIds(preferences);
}

// ---- Announcement ---------------------------------------------------------------------------

QCoro::Task<void> showSellerDesktopOrderNotification(QString orderId, bool arabic, LocalNotificationService* notifications) {
  try {
    LocalNotificationService& service = notifications ? *notifications : LocalNotificationService::instance();
    LocalToastDetails details;
    details.imageAsset = QStringLiteral("assets/images/brevantkivo_app_icon.png");
    details.imageFile = WindowsNotificationIdentity::appIconPath();
    details.imageAltText = QStringLiteral("Brevant Kivo");
    const QString title = arabic ? QStringLiteral("طلب جديد جاهز للطباعة") : QStringLiteral("New order ready to print");
    const QString body = arabic ? QStringLiteral("تمت طباعة الطلب ") + orderId + QStringLiteral(" تلقائياً.")
                                : QStringLiteral("Order ") + orderId + QStringLiteral(" was printed automatically.");
    co_await service.show(stableNotificationId(orderId), title, body, QStringLiteral("/seller/orders/") + orderId, details);
  } catch (...) {
    // A toast that cannot be shown is no failure of the print.
  }
}

QCoro::Task<void> notifySellerAutoPrintedOrder(QWidget* context, QString orderId, SellerAutoPrintAnnouncement with,
                                               Preferences& preferences) {
  // The widget can be destroyed while the sound or the toast is awaited, so it is tracked by a
  // QPointer and its language is read before the first co_await.
  const QPointer<QWidget> anchor(context);
  const bool arabic = context && prefersArabic(context);
  if (preferences.getBool(kSellerAutoPrintSoundKey).value_or(true)) {
    if (with.playNewOrderAlert) {
      co_await with.playNewOrderAlert();
    } else {
      co_await SellerOrderAlertSound::instance().playNewOrderAlert();
    }
  }
  co_await showSellerDesktopOrderNotification(orderId, arabic, with.notifications);
  if (!anchor) co_return;
  const QString text = arabic ? QStringLiteral("تمت طباعة الطلب الجديد ") + orderId + QStringLiteral(" تلقائيًا.")
                              : QStringLiteral("New order ") + orderId + QStringLiteral(" was printed automatically.");
  showPlainSnackBar(anchor.data(), text, std::chrono::seconds(3), with.time ? *with.time : TimeSource::system());
}

// ---- The monitor ----------------------------------------------------------------------------

SellerOrderAutoPrintMonitor& SellerOrderAutoPrintMonitor::instance() {
  static SellerOrderAutoPrintMonitor monitor;
  return monitor;
}

Preferences& SellerOrderAutoPrintMonitor::preferences() const {
  return m_deps.preferences ? *m_deps.preferences : Preferences::instance();
}

TimeSource& SellerOrderAutoPrintMonitor::time() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

QCoro::Task<void> SellerOrderAutoPrintMonitor::tick(QWidget* context) {
  if (m_busy) co_return;
  Preferences& prefs = preferences();
  if (!prefs.getBool(kSellerAutoPrintEnabledKey).value_or(false)) co_return;
  m_queue.restorePrintedIds(prefs);
  KivoHttpClient* http = m_deps.http ? m_deps.http() : sellerPrintingContextFor(context).api;
  if (!http) co_return;
  // Set only after the early returns above, so none of them can leave the monitor marked busy.
  m_busy = true;
  const QPointer<QWidget> anchor(context);
  try {
    SellerPortalRepository repository(*http);
    const PagedResponse<std::vector<SellerOrder>> page = co_await repository.fetchOrders(1, 25);
    const std::vector<SellerOrder> printable = printableOrders(page.data);
    if (m_queue.feed(printable, prefs)) {
      SellerAutoPrintQueue::Steps steps;
      // Both steps are plain lambdas that hand back the task of the function they call. They read
      // anchor when the step starts, so a dashboard closed during the fetch is passed on as null.
      steps.print = [this, anchor](SellerOrder order) -> QCoro::Task<void> {
        if (m_deps.printReceipt) return m_deps.printReceipt(anchor.data(), std::move(order));
        return printSellerOrderReceipt(anchor.data(), std::move(order));
      };
      steps.announce = [this, anchor, &prefs](QString id) -> QCoro::Task<void> {
        SellerAutoPrintAnnouncement with{m_deps.playNewOrderAlert, m_deps.notifications, m_deps.time};
        return notifySellerAutoPrintedOrder(anchor.data(), std::move(id), std::move(with), prefs);
      };
      co_await m_queue.flush(printable, std::move(steps), prefs, time());
    }
  } catch (...) {
    // A failed fetch ends the pass; the next tick tries again.
  }
  // Reached after success and after a caught exception alike; without the catch-all, one failed
  // fetch would leave m_busy set and block later ticks.
  m_busy = false;
}

void SellerOrderAutoPrintMonitor::resetSession() {
  m_queue.resetSession();
  m_busy = false;
}

}  // namespace kivo
