#pragma once

#include "features/dashboard/domain/delivery/delivery_order_detail_payload.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace kivo {

// The buttons the order page offers for an order's state, in order. Status and phase are
// compared lower-cased, not trimmed; release mode follows the phase "to_store" alone.
enum class DeliveryDetailAction { accept, pickup, deliver, release, cancel };
QList<DeliveryDetailAction> deliveryDetailActions(const QString& status, const std::optional<QString>& phase);

// One order in full for the delivery worker: header, progress, the store and the customer, the
// items and the money, the timeline, the proof, and the actions its state allows. It loads once
// when opened, on refresh, on "Retry" and after its actions; it never polls.
class DeliveryOrderDetailScreen : public QWidget {
  Q_OBJECT
public:
  DeliveryOrderDetailScreen(QString orderId, DeliveryScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOrderDetailScreen() override;

  QCoro::Task<void> refresh();
  QCoro::Task<void> accept();
  QCoro::Task<void> pickup();
  QCoro::Task<void> deliver();
  QCoro::Task<void> cancel(bool releaseMode);

  bool isBusy() const { return m_busy; }
  const std::optional<QString>& keptDisplayId() const { return m_displayId; }
  QString title() const;
  const std::optional<DeliveryOrderDetail>& order() const { return m_order; }
  bool isLoading() const { return m_loading; }
  bool hasFailed() const { return m_failed; }

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> loadOrder();
  void open(const QString& path);
  void setBusy(bool busy);
  void rebuildFrame();
  void scheduleRebuild();
  void rebuild();
  QWidget* buildOrder(const DeliveryOrderDetail& order);
  QWidget* buildActions(const DeliveryOrderDetail& order, bool narrow);
  TimeSource& time() const;

  QString m_orderId;
  DeliveryScreenDeps m_deps;
  std::optional<DeliveryOrderDetail> m_order;
  std::optional<QString> m_displayId;
  bool m_loading = false;
  bool m_failed = false;
  bool m_busy = false;
  bool m_inFlow = false;  // from the first press until the action has ended
  bool m_rebuildQueued = false;
  int m_loadGeneration = 0;
  QWidget* m_page = nullptr;
  QWidget* m_frame = nullptr;
  QVBoxLayout* m_column = nullptr;
};

}  // namespace kivo
