#pragma once

#include "features/dashboard/domain/delivery_office/delivery_office_order_details_payload.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace kivo {

class KivoColor;

namespace office {

// The timeline of an office order: its title with the status chip, then a tile for each step
// that has a time (placed, confirmed, driver assigned, preparation started and ready, delivered,
// cancelled), three a row from 860 wide, two from 560, else one; "No timestamps yet." for none.
QWidget* officeOrderTimeline(const DeliveryOfficeOrderDetails& order, bool arabic, QWidget* parent);
// One step: the icon in `colour`, the label small and bold over the time, on a rounded surface of
// the colour.
QWidget* officeTimelineTile(const KivoColor& colour, const QString& icon, const QString& label, const QString& timeText,
                            bool arabic, QWidget* parent);

// The items' sum of unit price times quantity, and the order's own total where it differs from
// that sum by more than 0.01 EGP (none otherwise).
struct OfficeItemsTotals {
  double itemsTotal = 0.0;
  std::optional<double> orderTotal;
};
OfficeItemsTotals officeItemsTotals(const DeliveryOfficeOrderDetails& order);

// The customer's position on the public web map: the maps host's search with "lat,lng", each the
// shortest decimal that reads back, a whole number keeping ".0".
QUrl officeCustomerMapUrl(double latitude, double longitude);

// One order of the office at "/delivery-office/orders/{id}": its facts, the customer's map, the
// notes, the timeline, the items with their totals and the delivery review, and the office's
// actions on it: confirm with a preparation time (the manager), change the driver and take the
// driver off (manager, supervisor and customer service). It keeps the last order it showed while
// a reload runs or after one failed.
class DeliveryOfficeOrderInfoScreen : public QWidget {
  Q_OBJECT
public:
  enum class LoadState { running, succeeded, failed };

  DeliveryOfficeOrderInfoScreen(QString orderId, OfficeScreenDeps deps, QWidget* parent = nullptr);
  ~DeliveryOfficeOrderInfoScreen() override;

  // A new load made the shown one; the newest answer is shown, and this one's failure reaches
  // the caller.
  QCoro::Task<void> reload();

  QCoro::Task<void> confirmOrder();
  QCoro::Task<void> reassign();
  QCoro::Task<void> unassignDriver();
  QCoro::Task<void> openCustomerMap();

  const QString& orderId() const { return m_orderId; }
  LoadState shownLoadState() const { return m_shownState; }
  const std::optional<DeliveryOfficeOrderDetailsPayload>& lastPayload() const { return m_last; }
  bool isConfirming() const { return m_confirming; }
  bool canConfirmOrder(const DeliveryOfficeOrderDetails& order) const;
  bool canReassignOrder(const DeliveryOfficeOrderDetails& order) const;

signals:
  void rebuilt();

protected:
  void changeEvent(QEvent* event) override;

private:
  TimeSource& time() const;
  std::optional<AppUser> currentUser() const;
  QCoro::Task<void> completeAction(QCoro::Task<void> request, QString successText, bool* busy);
  void snack(const QString& text);
  void rebuildFrame();
  void scheduleRebuild();
  void rebuild();
  QWidget* buildOrderCard(const DeliveryOfficeOrderDetailsPayload& payload, QWidget* parent);
  QWidget* buildItemsCard(const DeliveryOfficeOrderDetails& order, QWidget* parent);
  QWidget* buildReviewCard(const DeliveryOfficeOrderDetails& order, QWidget* parent);

  QString m_orderId;
  OfficeScreenDeps m_deps;
  quint64 m_generation = 0;
  LoadState m_shownState = LoadState::running;
  bool m_refused = false;  // the last failed load was the service's refusal
  std::optional<DeliveryOfficeOrderDetailsPayload> m_last;
  bool m_confirming = false;
  bool m_dispatching = false;  // a driver change or unassignment runs
  bool m_rebuildQueued = false;
  QPointer<QWidget> m_pageFrame;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_column = nullptr;
};

}  // namespace office
}  // namespace kivo
