/*
 * Turns the cart into a stored sale and a printed receipt. checkout() validates the cart, builds
 * the order and saves it on one of two paths: as a command to the local host, which answers with
 * id, time and number, or as an update of the local store followed by a push to the hub. Both then
 * clear the form, sync the monthly summary, print and return the focus. A wait can outlast the
 * checkout or the cart, so they are tested before they are used again. A sale whose send failed
 * keeps its id for the next try.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_checkout.h"

#include "core/network/api_exceptions.h"
#include "core/utils/bilingual_text.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_pos_order_printer.h"

#include <utility>

namespace kivo {

namespace {

// Timeouts and connection errors only; other kinds keep their own message in
// formatPosCheckoutError.
bool posCheckoutTransportFailure(HttpErrorKind kind) {
  return kind == HttpErrorKind::connectionTimeout || kind == HttpErrorKind::sendTimeout ||
         kind == HttpErrorKind::receiveTimeout || kind == HttpErrorKind::connectionError;
}

}  // namespace

// Rethrows the error to learn its type, then takes the first non-empty text: the response body,
// the connection message for a transport failure, the exception's message, its what(). A receive
// timeout without a body text thus gives "Could not reach the server" even when it has a message
// of its own. A null pointer throws nothing and ends at "Unexpected error.", as does an exception
// not derived from std::exception.
QString formatPosCheckoutError(std::exception_ptr error, bool arabic) {
  QString text;
  try {
    if (error) std::rethrow_exception(error);
  } catch (const HttpClientException& failure) {
    if (const HttpResponse* response = failure.response()) text = posErrorBodyText(response->data);
    if (text.isEmpty() && posCheckoutTransportFailure(failure.kind())) {
      return bilingualText(arabic, "Could not reach the server. Check internet or API host.",
                             "تعذر الاتصال بالخادم. تأكد من الإنترنت أو عنوان API.");
    }
    if (text.isEmpty()) text = failure.message().trimmed();
    if (text.isEmpty()) text = QString::fromUtf8(failure.what()).trimmed();
  } catch (const std::exception& failure) {
    text = QString::fromUtf8(failure.what()).trimmed();
  } catch (...) {
  }
  if (!text.isEmpty()) return text;
  return bilingualText(arabic, "Unexpected error.", "خطأ غير متوقع.");
}

LocalPosHistoryEntry posSaleHistoryEntry(const LocalPosOrder& order, const TimeSource& clock, bool arabic) {
  LocalPosHistoryEntry entry;
  entry.id = QStringLiteral("sale-") + QString::number(clock.nowMicros());
  entry.createdAtIso = pos_json::isoText(clock.now().toLocalTime());
  entry.type = QStringLiteral("sale");
  entry.title = bilingualText(arabic, "Local POS sale", "عملية بيع محلية");
  entry.details = bilingualText(arabic, "Order was stored on device only and not uploaded to the server.",
                                  "تم حفظ الأوردر على الجهاز فقط بدون رفعه للسيرفر.");
  entry.amount = order.total;
  entry.itemCount = order.itemCount();
  entry.orderId = order.id;
  entry.customerName = order.customerName;
  entry.customerPhone = order.customerPhone;
  return entry;
}

// Works only on its arguments and writes nothing, which lets the store run it as a transform on
// the snapshot it holds at that moment.
SellerPosSnapshot applyCounterSaleToSnapshot(const SellerPosSnapshot& latest, const LocalPosOrder& order,
                                             const LocalPosHistoryEntry& entry, const TimeSource& clock) {
  // The order goes first and a stored one with its id is left out, so an edit replaces its earlier
  // revision: orders A, B, C with a new B become B, A, C.
  std::vector<LocalPosOrder> orders{order};
  for (const LocalPosOrder& other : latest.orders) {
    if (other.id != order.id) orders.push_back(other);
  }
  std::vector<LocalPosOrder> sales{order};
  for (const LocalPosOrder& other : latest.salesOrders) {
    if (other.id != order.id) sales.push_back(other);
  }
  SellerPosSnapshotChanges changes;
  changes.products = takeLocalOrderFromStock(latest.products, order);
  changes.salesOrders = std::move(sales);
  changes.customerRecords = mergeSnapshotCustomerRecords(latest.customerRecords, order);
  changes.monthlySummaries = addLocalOrderToSummary(latest.monthlySummaries, order, clock);
  changes.history = prependLocalPosHistory({entry}, latest.history);
  return copySellerPosSnapshot(latest, std::move(orders), std::move(changes));
}

namespace {

// The printer and every value travel in the coroutine's own frame.
QCoro::Task<void> printOnPosPrinter(std::shared_ptr<SellerPosOrderPrinter> printer,
                                    std::vector<PosLocalProduct> products, std::function<bool()> arabic,
                                    LocalPosOrder order, bool asOrderEdit) {
  printer->setProducts(std::move(products));
  if (arabic) printer->setArabic(arabic());
  co_await printer->printOrder(std::move(order), asOrderEdit);
}

}  // namespace

std::function<QCoro::Task<void>(LocalPosOrder, bool)> posPrintThrough(std::shared_ptr<SellerPosOrderPrinter> printer,
                                                                        std::function<SellerPosSnapshot()> snapshot,
                                                                        std::function<bool()> arabic) {
  return [printer = std::move(printer), snapshot = std::move(snapshot), arabic = std::move(arabic)](LocalPosOrder order,
                                                                                                   bool asOrderEdit) {
    // The lambda is no coroutine itself: it reads the snapshot now and passes copies on, so a
    // running print needs nothing of the closure, and the shared pointer keeps the printer alive.
    std::vector<PosLocalProduct> products = snapshot ? snapshot().products : std::vector<PosLocalProduct>{};
    return printOnPosPrinter(printer, std::move(products), arabic, std::move(order), asOrderEdit);
  };
}

SellerPosCheckout::SellerPosCheckout(SellerPosCart& cart, SellerPosCheckoutHooks hooks, QObject* parent)
    : QObject(parent), m_cart(&cart), m_hooks(std::move(hooks)) {
  connect(&cart, &SellerPosCart::changed, this, [this] {
    // The remembered id belongs to the sale still in the cart. Once the cart is empty or holds a
    // reopened order, reusing it would give a different sale the old id.
    if (m_unconfirmed && (!m_cart || m_cart->isEmpty() || m_cart->isEditingOrder())) m_unconfirmed.reset();
    emit changed();
  });
}

SellerPosCheckout::~SellerPosCheckout() = default;

bool SellerPosCheckout::arabic() const { return m_hooks.isArabic && m_hooks.isArabic(); }

bool SellerPosCheckout::shown() const { return !m_hooks.isShown || m_hooks.isShown(); }

void SellerPosCheckout::snack(const QString& text) const {
  if (m_hooks.showSnack && shown()) m_hooks.showSnack(text);
}

TimeSource& SellerPosCheckout::clock() const { return m_hooks.clock ? *m_hooks.clock : TimeSource::system(); }

void SellerPosCheckout::setCheckingOut(bool running) {
  if (m_checkingOut == running) return;
  m_checkingOut = running;
  emit changed();
}

bool SellerPosCheckout::canCheckout() const {
  return m_cart && !m_cart->isEmpty() && !m_checkingOut && m_cart->canOperate();
}

LocalPosOrder SellerPosCheckout::buildOrder(const QDateTime& now, std::optional<std::int64_t> queueNumber) const {
  const SellerPosCart& cart = *m_cart;
  LocalPosOrder order;
  // An edit keeps its id but takes the current time; a sale whose send failed repeats both id and
  // time, so the next try names the same order; a new sale takes its id from the clock,
  // 1700000000000 ms giving POS-1700000000000.
  const QString editingId = cart.editingOrderId().value_or(QString()).trimmed();
  if (!editingId.isEmpty()) {
    order.id = editingId;
    order.createdAtIso = pos_json::isoText(now.toLocalTime());
  } else if (m_unconfirmed) {
    order.id = m_unconfirmed->id;
    order.createdAtIso = m_unconfirmed->createdAtIso;
  } else {
    order.id = QStringLiteral("POS-") + QString::number(now.toMSecsSinceEpoch());
    order.createdAtIso = pos_json::isoText(now.toLocalTime());
  }
  order.customerPhone = cart.customerPhone().trimmed();
  order.customerName = cart.customerName().trimmed();
  order.paymentMethod = cart.paymentMethod();
  order.orderType = cart.orderType();
  order.deliveryAddress = cart.deliveryAddress().trimmed();
  order.deliveryFee = cart.isPhoneOrder() ? cart.deliveryFee() : 0.0;
  order.discountType = cart.discountType();
  order.discountValue = cart.discountValue();
  order.discountAmount = cart.discountAmount();
  order.discountLabel = cart.discountLabel();
  order.total = cart.cartTotal();
  order.queueNumber = queueNumber;
  order.isEditedRevision = cart.isEditingOrder();
  order.deliveryStatus = cart.isPhoneOrder() ? QStringLiteral("preparing") : QStringLiteral("pickup");
  // Only a phone order paid in cash is pending, as its money is still to be collected; phone with
  // card and every pickup order need no follow-up.
  order.cashStatus = cart.isPhoneOrder() && cart.paymentMethod() == QLatin1String("cash") ? QStringLiteral("pending")
                                                                                          : QStringLiteral("not_required");
  for (const LocalPosCartItem& line : cart.lines()) {
    order.items.push_back(LocalPosOrderItem{line.productId, line.name, line.sku, line.unitPrice, line.qty,
                                            line.selectedOptions, line.selectionSummary});
  }
  return order;
}

QCoro::Task<void> SellerPosCheckout::checkout() {
  QPointer<SellerPosCheckout> self(this);
  LocalHubClient* hub = m_hooks.hub;
  SellerPosLocalStore* store = hub ? hub->store() : nullptr;
  // Nothing is said in these cases. The running flag is set below before the first wait, so a
  // second click during a checkout ends here.
  if (!store || !m_cart || m_checkingOut || m_cart->isEmpty()) co_return;
  SellerPosCart& cart = *m_cart;
  const PosStrings t(arabic());
  if (!cart.canOperate()) {
    snack(cart.posBlockedMessage());
    co_return;
  }
  const QString phone = cart.customerPhone().trimmed();
  const QString name = cart.customerName().trimmed();
  const QString address = cart.deliveryAddress().trimmed();
  const double fee = cart.isPhoneOrder() ? cart.deliveryFee() : 0.0;
  if (phone.isEmpty() && name.isEmpty()) {
    snack(t.customerNameOrPhoneRequired());
    co_return;
  }
  if (cart.isPhoneOrder() && phone.isEmpty()) {
    snack(t.deliveryPhoneRequired());
    co_return;
  }
  if (cart.isPhoneOrder() && address.isEmpty()) {
    snack(t.deliveryAddressRequired());
    co_return;
  }
  // Written as not above 0 so that NaN is refused too; the entry's first value "0" is refused as
  // well.
  if (cart.isPhoneOrder() && !(fee > 0)) {
    snack(t.deliveryFeeRequired());
    co_return;
  }
  // A cart reopened from a draft holds the lines as another device sent them.
  if (localPosOrderFault(buildOrder(clock().now(), std::nullopt))) {
    snack(t.orderDoesNotAddUp());
    co_return;
  }

  setCheckingOut(true);
  // These are read once, before the first wait: the path cannot switch midway, and resetOrderForm
  // later clears the marks that editing is read from.
  const bool throughHost = hub->writesThroughLocalHost();
  const QDateTime now = clock().now();
  const bool editing = cart.isEditingOrder();
  const QString action = editing ? QStringLiteral("update_order") : QStringLiteral("save_order");
  std::optional<LocalPosOrder> stored;
  std::exception_ptr failure;
  // Marks an error of the send to the host itself, which has a formatter of its own.
  bool hubFailure = false;
  try {
    std::optional<std::int64_t> queueNumber = cart.editingQueueNumber();
    // An edit keeps its number, and the host gives its own; only a sale stored here without a
    // number draws the next one.
    if (!queueNumber && !throughHost) queueNumber = co_await store->nextQueueNumber();
    if (!self || !m_cart) co_return;
    const LocalPosOrder order = buildOrder(now, queueNumber);
    if (throughHost) {
      Json payload = Json::object();
      payload["order"] = order.toJson();
      Json reply;
      try {
        reply = co_await hub->sendLocalHubCommand(QStringLiteral("create_or_update_order"), std::move(payload));
      } catch (...) {
        hubFailure = true;
        // A failed send does not tell whether the host stored the order, so id and time are kept
        // for the retry. An edit needs none of this, as its id is already fixed.
        if (self && !editing) m_unconfirmed = UnconfirmedSale{order.id, order.createdAtIso};
        throw;
      }
      if (!self || !m_cart) co_return;
      // A reply settles the sale, so the next one gets a fresh id.
      m_unconfirmed.reset();
      if (!shown()) {
        setCheckingOut(false);
        co_return;
      }
      const Json storedJson = reply.is_object() && reply.contains("order") && reply["order"].is_object()
                                  ? reply["order"]
                                  : Json::object();
      // The host confirmed the sale as sent: the receipt prints it so, with the number, time and id
      // the host gave it.
      const LocalPosOrder answered = LocalPosOrder::fromJson(storedJson);
      stored = order;
      stored->id = answered.id;
      stored->createdAtIso = answered.createdAtIso;
      stored->queueNumber = answered.queueNumber;
      cart.resetOrderForm();
      co_await hub->recordLocalDeviceAction(action, QStringLiteral("order=") + stored->id);
    } else {
      const LocalPosHistoryEntry entry = posSaleHistoryEntry(order, clock(), arabic());
      TimeSource& time = clock();
      // A named transform: gcc 12 destroys a temporary of a co_await expression twice.
      SellerPosLocalStore::Transform transform = [&order, &entry, &time](const SellerPosSnapshot& latest) {
        return applyCounterSaleToSnapshot(latest, order, entry, time);
      };
      const SellerPosSnapshot written = co_await store->update(std::move(transform));
      if (!self || !m_cart) co_return;
      hub->noteOwnActiveOrders(written);
      co_await hub->pushSnapshotToLocalHub();
      if (!self || !m_cart) co_return;
      co_await hub->recordLocalDeviceAction(action, QStringLiteral("order=") + order.id);
      if (!self || !m_cart) co_return;
      if (!shown()) {
        setCheckingOut(false);
        co_return;
      }
      cart.resetOrderForm();
      stored = order;
    }
    if (!self) co_return;
    if (m_hooks.syncMonthlyBillingSummary) {
      // The sale is stored at this point, so an error of the summary sync is dropped rather than
      // reported as a failed checkout.
      try {
        co_await m_hooks.syncMonthlyBillingSummary();
      } catch (...) {
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    const QString reason = hubFailure ? LocalHubClient::formatLocalHubError(failure, arabic())
                                      : formatPosCheckoutError(failure, arabic());
    snack(t.checkoutFailed(reason));
    setCheckingOut(false);
    co_return;
  }
  // Printing comes after the save and cannot undo it: its failure is kept apart and reported as
  // saved but not printed. The running flag stays set meanwhile, so no second checkout starts
  // before the print ends.
  if (stored && m_hooks.printOrder) {
    std::exception_ptr printFailure;
    try {
      co_await m_hooks.printOrder(*stored, editing);
    } catch (...) {
      printFailure = std::current_exception();
    }
    if (!self) co_return;
    if (printFailure) {
      const QString reason = formatPosCheckoutError(printFailure, arabic());
      snack(editing ? t.orderUpdatedPrintFailed(reason) : t.saleSavedPrintFailed(reason));
    } else {
      snack(editing ? t.orderUpdateSavedAndPrinted() : t.saleSavedAndPrinted());
    }
  }
  if (m_hooks.focusSkuEntry && shown()) m_hooks.focusSkuEntry();
  setCheckingOut(false);
}

}  // namespace kivo
