#pragma once

#include "features/dashboard/domain/seller/pos/local_pos_history_entry.h"
#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kivo {

class LocalHubClient;
class SellerPosCart;
class SellerPosOrderPrinter;
class TimeSource;

// One failure of the checkout or of its printing as the cashier reads it, in the service's own
// words (no suspension sentence): an HTTP error's body "message" or first usable "errors" value,
// then "Could not reach the server. Check internet or API host." for a time-out or a connection
// failure, then its own message; any other failure by its text; else "Unexpected error.".
QString formatPosCheckoutError(std::exception_ptr error, bool arabic);

// The history entry of a counter sale stored on this device.
LocalPosHistoryEntry posSaleHistoryEntry(const LocalPosOrder& order, const TimeSource& clock, bool arabic);

// A counter sale stored on this device, applied to the latest snapshot: its lines taken from the
// stock (kept within 0..999999), its net items subtotal added to its month with one more sale,
// the order first in the active orders and the sales (any order of the same id replaced), its
// customer remembered and `entry` first in the history (at most 400).
SellerPosSnapshot applyCounterSaleToSnapshot(const SellerPosSnapshot& latest, const LocalPosOrder& order,
                                             const LocalPosHistoryEntry& entry, const TimeSource& clock);

// What the checkout needs of the screen it serves.
struct SellerPosCheckoutHooks {
  LocalHubClient* hub = nullptr;  // the seller's shared hub client, loaded
  TimeSource* clock = nullptr;    // null: the system clock
  std::function<bool()> isArabic;
  // A 3-second snack, shown only while the screen is shown.
  std::function<void(const QString&)> showSnack;
  // False once the screen is closed: the checkout then stops after its current wait.
  std::function<bool()> isShown;
  std::function<void()> focusSkuEntry;
  // Prints the cashier receipt and the section tickets of a stored order (`asOrderEdit` for an
  // edited one); failures pass through. Without it nothing is printed and no outcome is shown.
  std::function<QCoro::Task<void>(LocalPosOrder, bool asOrderEdit)> printOrder;
  // Reports the month's local sales to the service (fails silently).
  std::function<QCoro::Task<void>()> syncMonthlyBillingSummary;
};

// The print hook over the screen's printer: it sees the latest snapshot's products and, when
// `arabic` is given, the screen's language at each job, and keeps the printer alive until its job
// ends.
std::function<QCoro::Task<void>(LocalPosOrder, bool)> posPrintThrough(std::shared_ptr<SellerPosOrderPrinter> printer,
                                                                        std::function<SellerPosSnapshot()> snapshot,
                                                                        std::function<bool()> arabic = {});

// Saves the order being built as a local order: the checks in order (policy, customer, delivery
// phone, address and fee), the queue number (the host numbers a hub client's order), the order
// record, then either the hub command "create_or_update_order" (hub client) or one read-change-
// write of the latest snapshot and a push; the device action, the billing report and the print.
// A failed print never undoes the sale. One checkout at a time.
class SellerPosCheckout : public QObject {
  Q_OBJECT
public:
  SellerPosCheckout(SellerPosCart& cart, SellerPosCheckoutHooks hooks, QObject* parent = nullptr);
  ~SellerPosCheckout() override;

  bool isCheckingOut() const { return m_checkingOut; }
  // The save control: a cart that is not empty, no checkout running, a policy that allows it.
  bool canCheckout() const;
  QCoro::Task<void> checkout();

  // The order record the cart would be saved as now, with `now` and `queueNumber`.
  LocalPosOrder buildOrder(const QDateTime& now, std::optional<std::int64_t> queueNumber) const;

signals:
  void changed();

private:
  bool arabic() const;
  bool shown() const;
  void snack(const QString& text) const;
  void setCheckingOut(bool running);
  TimeSource& clock() const;

  QPointer<SellerPosCart> m_cart;
  SellerPosCheckoutHooks m_hooks;
  bool m_checkingOut = false;
  // A sale sent to the host whose answer did not confirm it: the host may hold it all the same, so
  // the cart's next checkout sends it again under the same id and creation time, and the host
  // keeps one sale. Forgotten once it is confirmed or the cart is emptied.
  struct UnconfirmedSale {
    QString id;
    QString createdAtIso;
  };
  std::optional<UnconfirmedSale> m_unconfirmed;
};

}  // namespace kivo
