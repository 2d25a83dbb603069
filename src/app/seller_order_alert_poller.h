#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace kivo {

class KivoTimer;
class TimeSource;

// Rings the new-order alarm when a seller's open orders gain an order. The first poll after a
// start only records the orders already waiting; every 15 s a poll compares the current open
// orders with the known ones, and the known ones are replaced by the current ones.
class SellerOrderAlertPoller : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kInterval{15000};

  // `fetchOpenCandidates` gives the ids and statuses of the seller's current orders (page 1, 25 per
  // page, scope "current", source "all"); `playAlert` rings the alarm.
  struct OrderStatus {
    QString id;
    QString status;
  };
  SellerOrderAlertPoller(std::function<QCoro::Task<QList<OrderStatus>>()> fetchOrders,
                         std::function<QCoro::Task<void>()> playAlert, TimeSource* timeSource = nullptr,
                         QObject* parent = nullptr);
  ~SellerOrderAlertPoller() override;

  // Runs the poller when `shouldRun` (a signed-in seller-portal user), else stops it and forgets
  // its baseline. Starting polls at once (awaited).
  QCoro::Task<void> sync(bool shouldRun);
  void stop(bool resetBaseline);
  QCoro::Task<void> poll();

  bool isRunning() const { return m_timer != nullptr; }
  bool hasBaseline() const { return m_baseline; }
  const QSet<QString>& knownIds() const { return m_knownIds; }

  // Open unless the trimmed, lower-cased status is a final one; an empty status is open.
  static bool isAlertStatus(const QString& status);

private:
  std::function<QCoro::Task<QList<OrderStatus>>()> m_fetchOrders;
  std::function<QCoro::Task<void>()> m_playAlert;
  TimeSource* m_timeSource;
  std::unique_ptr<KivoTimer> m_timer;
  bool m_shouldRun = false;
  bool m_polling = false;
  bool m_baseline = false;
  QSet<QString> m_knownIds;
};

}  // namespace kivo
