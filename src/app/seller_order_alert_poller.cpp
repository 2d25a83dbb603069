/*
 * Compares successive sets of open order ids and rings when the newer set holds an id the older
 * one lacked. Starting creates a repeating timer and polls at once; both go through the same
 * coroutine, which returns immediately while its busy flag is set.
 */
#include "app/seller_order_alert_poller.h"

#include "core/utils/time_source.h"

#include <QPointer>

namespace kivo {

SellerOrderAlertPoller::SellerOrderAlertPoller(std::function<QCoro::Task<QList<OrderStatus>>()> fetchOrders,
                                               std::function<QCoro::Task<void>()> playAlert, TimeSource* timeSource,
                                               QObject* parent)
    : QObject(parent), m_fetchOrders(std::move(fetchOrders)), m_playAlert(std::move(playAlert)), m_timeSource(timeSource) {}

SellerOrderAlertPoller::~SellerOrderAlertPoller() = default;

bool SellerOrderAlertPoller::isAlertStatus(const QString& status) {
  static const QSet<QString> finalStatuses = {"delivered", "completed", "cancelled", "canceled",
                                              "rejected",  "refunded",  "failed"};
  return !finalStatuses.contains(status.trimmed().toLower());
}

QCoro::Task<void> SellerOrderAlertPoller::sync(bool shouldRun) {
  m_shouldRun = shouldRun;
  if (!shouldRun) {
    stop(true);
    co_return;
  }
  // Syncing again while running keeps the timer and its rhythm, and only adds an immediate poll.
  if (!m_timer) {
    TimeSource& clock = m_timeSource ? *m_timeSource : TimeSource::system();
    m_timer = clock.createTimer(true, [this] { poll(); });
    m_timer->start(kInterval);
  }
  co_await poll();
}

void SellerOrderAlertPoller::stop(bool resetBaseline) {
  m_timer.reset();
  m_polling = false;
  if (resetBaseline) {
    m_baseline = false;
    m_knownIds.clear();
  }
}

QCoro::Task<void> SellerOrderAlertPoller::poll() {
  if (!m_shouldRun || !m_timer || m_polling) co_return;
  m_polling = true;
  // The poller may be destroyed while this coroutine is suspended, so the guard is checked after
  // an await before members are touched.
  QPointer<SellerOrderAlertPoller> self(this);
  try {
    const QList<OrderStatus> orders = co_await m_fetchOrders();
    if (!self) co_return;
    if (!m_timer) {  // stopped while the poll ran: nothing of it counts
      // The busy flag needs no reset here, as stop() cleared it together with the timer.
      co_return;
    }
    QSet<QString> current;
    for (const OrderStatus& order : orders) {
      const QString id = order.id.trimmed();
      if (!id.isEmpty() && isAlertStatus(order.status)) current.insert(id);
    }
    if (!m_baseline) {
      // Orders already waiting when the poller starts never ring.
      m_knownIds = current;
      m_baseline = true;
    } else {
      // With 1 and 2 known and 2 and 3 current, 3 is new and rings. Several new orders in one poll
      // ring once, and 1 is forgotten, so its return would ring again.
      bool anyNew = false;
      for (const QString& id : current) anyNew = anyNew || !m_knownIds.contains(id);
      m_knownIds = current;
      if (anyNew) co_await m_playAlert();
    }
  } catch (...) {
    // The next tick tries again; the baseline and the known ids stay as they were.
  }
  if (self) m_polling = false;
}

}  // namespace kivo
