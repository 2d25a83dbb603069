#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_desk_shared.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>

namespace kivo {

class LocalHubClient;
class PosDeliveryDriverList;
class TimeSource;
struct SavedPosOrderChange;

// What the desks work with: the seller's shared hub client (and through it the store), the
// seller's drivers list, the clock, and the receipt printing of the screen.
struct PosDeskDeps {
  LocalHubClient* hub = nullptr;
  PosDeliveryDriverList* drivers = nullptr;
  TimeSource* clock = nullptr;  // null: the system clock
  std::function<QCoro::Task<void>(LocalPosOrder)> printOrder;
  std::function<QCoro::Task<void>(LocalPosOrder)> printOrderSectionsOnly;
  // A reopened order goes to the cashier; the route is taken through this (the page's navigator
  // when none).
  std::function<void(const QString&)> goToRoute;
};

// The saved-order actions of the three desks. Every change goes through changeSavedPosOrder: a
// hub command on a client, else an update of the latest stored snapshot and a push. Outcomes are
// 3-second snacks in `view`; nothing more happens once `view` is gone. One action at a time: a
// press while another action runs is ignored.
class PosDeskActions : public QObject {
  Q_OBJECT
public:
  PosDeskActions(QWidget* view, PosDeskDeps deps);

  bool isRunning() const { return m_running; }
  const PosDeskDeps& deps() const { return m_deps; }
  TimeSource& clock() const;

  // The active desk.
  void completeSavedOrder(const LocalPosOrder& order);
  void completeAllSavedOrders(const std::vector<LocalPosOrder>& targets);
  void reopenSavedOrder(const LocalPosOrder& order);
  void cancelSavedOrder(const LocalPosOrder& order);
  void refundSavedOrder(const LocalPosOrder& order);
  void reprintOrder(const LocalPosOrder& order);
  void printOrderSections(const LocalPosOrder& order);
  // The delivery desk.
  void promptAssignDriver(const LocalPosOrder& order);
  void clearAssignedDeliveryDriver(const LocalPosOrder& order);
  void markDriverGroupOutForDelivery(const PosOrderGroup& group);
  void markDeliveryOrderDelivered(const LocalPosOrder& order);
  // The cash desk.
  void setOrderCashStatus(const LocalPosOrder& order);

  // The steps, awaitable (tests and the buttons above).
  QCoro::Task<void> runCompleteSavedOrder(LocalPosOrder order);
  QCoro::Task<void> runCompleteAllSavedOrders(std::vector<LocalPosOrder> targets);
  QCoro::Task<void> runReopenSavedOrder(LocalPosOrder order);
  QCoro::Task<void> runCancelOrRefund(LocalPosOrder order, bool refund);
  QCoro::Task<void> runPrint(LocalPosOrder order, bool sectionsOnly);
  QCoro::Task<void> runPromptAssignDriver(LocalPosOrder order);
  QCoro::Task<bool> assignDeliveryDriverToOrder(LocalPosOrder order, QString driverId, QString driverName,
                                                QString driverPhone);
  QCoro::Task<void> runClearAssignedDeliveryDriver(LocalPosOrder order);
  QCoro::Task<bool> setDeliveryOrderStatus(LocalPosOrder order);
  QCoro::Task<void> markOrderOutForDelivery(LocalPosOrder order);
  QCoro::Task<void> runMarkDriverGroupOutForDelivery(PosOrderGroup group);
  QCoro::Task<void> runMarkDeliveryOrderDelivered(LocalPosOrder order);
  QCoro::Task<bool> finalizeCompletedOrder(LocalPosOrder order, QString successText);
  QCoro::Task<void> runSetOrderCashStatus(LocalPosOrder order);

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  void snack(const QString& message) const;
  void showFailure(std::exception_ptr error) const;
  QCoro::Task<bool> confirm(QString confirmLabel, QString message, QString title);
  // Sends or applies the change; false (the failure shown) when it did not go through.
  QCoro::Task<bool> apply(SavedPosOrderChange change);
  QCoro::Task<void> record(QString action, QString details);
  // The dialog's Save: a typed driver is remembered first, then assigned; true when the dialog
  // may close.
  QCoro::Task<bool> saveDriverAssignment(LocalPosOrder order, QString driverId, QString name, QString phone);
  QString confirmedByLabel() const;
  void start(std::function<QCoro::Task<void>()> action);

  QPointer<QWidget> m_view;
  PosDeskDeps m_deps;
  bool m_running = false;
};

}  // namespace kivo
