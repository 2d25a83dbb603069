#pragma once

#include "features/dashboard/domain/seller/seller_order.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_order_auto_print_monitor.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

namespace kivo {

class KivoHttpClient;
class LocalNotificationService;
class Preferences;
class TimeSource;

struct SellerBoardPrintingDeps {
  KivoHttpClient* http = nullptr;
  Preferences* preferences = nullptr;  // the shared store when null
  TimeSource* time = nullptr;          // the system clock when null
  std::function<QString()> sellerId;   // the signed-in seller's id; "seller" when empty
  std::function<QCoro::Task<void>(QWidget*, SellerOrder)> printReceipt;  // printSellerOrderReceipt when empty
  std::function<QCoro::Task<void>()> playNewOrderAlert;                   // the new-order alarm when empty
  LocalNotificationService* notifications = nullptr;                      // the platform's when null
};

// The order board's own printing: new orders printed automatically while the board is shown
// (sharing the stored record with the monitor), the confirmation on print that the store's
// profile asks for, the receipt and section tickets of an order confirmed on the board, and
// the cards' "Print sections". A child of the board; its work stops with it.
class SellerBoardAutoPrint : public QObject {
  Q_OBJECT
public:
  SellerBoardAutoPrint(QWidget* board, SellerBoardPrintingDeps deps);

  // After the board's first frame: the switch and the printed ids, then the profile's
  // confirm-on-print setting (false on any failure).
  QCoro::Task<void> restore();
  // After a successful board load: seeds the first time, queues new printable orders later, and
  // prints the queue. Failures stay inside.
  QCoro::Task<void> syncFeed(std::vector<SellerOrder> orders);
  // An order the seller confirmed on the board: its receipt on the cashier printer unless it was
  // printed automatically, then its section tickets. Failures stay inside.
  QCoro::Task<void> printConfirmedOrder(SellerOrder order);
  // The card's "Print sections": the snack text of the outcome.
  QCoro::Task<QString> printSectionsOnly(SellerOrder order);

  bool enabled() const { return m_enabled; }
  bool autoAcceptOnPrint() const { return m_autoAccept; }
  const SellerAutoPrintQueue& queue() const { return *m_queue; }

private:
  QCoro::Task<void> printAndMaybeAccept(SellerOrder order);
  QCoro::Task<void> maybeAutoAcceptPrintedOrder(SellerOrder order);
  QCoro::Task<void> printSectionTicketsForConfirmedOrder(SellerOrder order);
  Preferences& preferences() const;
  TimeSource& time() const;
  QString sellerId() const;
  bool arabic() const;

  QPointer<QWidget> m_board;
  SellerBoardPrintingDeps m_deps;
  std::shared_ptr<SellerAutoPrintQueue> m_queue = std::make_shared<SellerAutoPrintQueue>();
  bool m_enabled = false;
  bool m_syncing = false;
  bool m_autoAccept = false;
};

}  // namespace kivo
