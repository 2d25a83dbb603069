#pragma once

#include "features/dashboard/domain/delivery/delivery_cash_remittances_payload.h"
#include "features/dashboard/domain/delivery/delivery_order_row.h"
#include "features/dashboard/presentation/screens/delivery/delivery_finance_parts.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h"
#include "features/dashboard/presentation/widgets/dashboard_page_host.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

// The cash a delivery worker collected and owes to stores: the cash held against the limit and,
// store by store, the orders whose cash is due (with "Remit") or already remitted and confirmed.
// The orders list gives each card its order total and delivery fee. Nothing polls.
class DeliveryCashRemittancesScreen : public QWidget {
  Q_OBJECT
public:
  enum class Phase { running, failed, loaded };

  explicit DeliveryCashRemittancesScreen(DeliveryScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryCashRemittancesScreen() override;

  // A new remittances request (the page shows its progress) and a forced orders index; completes
  // with the remittances.
  QCoro::Task<void> refresh();
  void setView(bool history);
  void setStoreFilter(const QString& key);
  QCoro::Task<void> loadOrdersIndexIfNeeded(bool force = false);
  QCoro::Task<void> remitOrder(DeliveryCashRemittanceOrder order, std::optional<double> orderTotal,
                               std::optional<double> deliveryFee, QString storeName);

  Phase phase() const { return m_phase; }
  const std::optional<DeliveryCashRemittancesPayload>& payload() const { return m_payload; }
  bool historyView() const { return m_history; }
  const QString& storeFilter() const { return m_storeFilter; }
  const QHash<QString, DeliveryOrderRow>& ordersIndex() const { return m_index; }
  bool indexLoading() const { return m_indexLoading; }
  const QString& sendingOrderId() const { return m_sending; }

signals:
  void rebuilt();
  void indexLoaded();

protected:
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<void> fetchRemittances();
  TimeSource& time() const;
  void buildFrame();
  void scheduleRebuild();
  void rebuild();
  QWidget* buildContent(QWidget* parent, bool animate);
  QWidget* orderCard(const DeliveryCashRemittanceOrder& order, const DeliveryCashRemittanceStore& store, QWidget* parent);

  DeliveryScreenDeps m_deps;
  DashboardPageHost m_host;
  Phase m_phase = Phase::running;
  std::optional<DeliveryCashRemittancesPayload> m_payload;
  int m_generation = 0;
  QHash<QString, DeliveryOrderRow> m_index;
  bool m_indexLoading = false;
  QString m_sending;
  bool m_history = false;
  QString m_storeFilter = QStringLiteral("all");
  delivery::DeliveryRebuildQueue m_rebuildQueue{this, [this] { rebuild(); }};
  QString m_contentKey;
};

}  // namespace kivo
