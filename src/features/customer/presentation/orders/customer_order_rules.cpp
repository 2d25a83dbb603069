/*
 * Decides what the order page may offer and what it sends: whether polling can stop, whether a
 * fetched order differs from the shown one, which actions apply, which reviews go out and what a
 * support ticket says. The functions work on the order and inputs they are given and keep no
 * state; the current time is passed in as well. Statuses are judged on the order's own status, not
 * on the display status of the labels file, which replaces it for unpaid card orders.
 */
#include "features/customer/presentation/orders/customer_order_rules.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/api_exceptions.h"
#include "core/utils/date_forms.h"
#include "core/utils/json_read.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/orders/customer_order_labels.h"

#include <QSet>
#include <QStringList>

namespace kivo {

namespace {

QString lowerTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed().toLower(); }

}  // namespace

void leaveOrderPage(const QWidget* page) { leavePage(page, QStringLiteral("/customer/order"), true); }

bool isFinalOrderStatus(const QString& status) {
  const QString key = status.trimmed().toLower();
  return key == QLatin1String("delivered") || key == QLatin1String("cancelled");
}

// Compares the watched fields as they are, without trimming or lower-casing. A difference in any
// other field, such as the lines or the total, does not count by itself, so a newly displayed
// field that can change during polling has to be added here to be noticed.
bool orderSnapshotChanged(const CustomerOrderDetails& shown, const CustomerOrderDetails& fetched) {
  return shown.status != fetched.status || shown.updatedAt != fetched.updatedAt ||
         shown.cancelledAt != fetched.cancelledAt || shown.paymentStatus != fetched.paymentStatus ||
         shown.deliveryAssignedAt != fetched.deliveryAssignedAt ||
         shown.deliveryPickedUpAt != fetched.deliveryPickedUpAt ||
         shown.deliveryDeliveredAt != fetched.deliveryDeliveredAt || shown.prepReadyAt != fetched.prepReadyAt ||
         shown.canCustomerConfirmPickup != fetched.canCustomerConfirmPickup ||
         shown.sellerEditedAt != fetched.sellerEditedAt;
}

// Uses the raw status: an unpaid card order already in "preparing" is displayed as
// "awaiting_payment" but cannot be cancelled.
bool canCancelOrder(const CustomerOrderDetails& order) {
  const QString status = order.status.trimmed().toLower();
  return status == QLatin1String("pending") || status == QLatin1String("awaiting_payment");
}

// Applies after delivery, when the display status is plain "delivered" and no longer reveals the
// open payment. An absent payment status counts as unpaid.
bool canPayRemaining(const CustomerOrderDetails& order) {
  return order.status.trimmed().toLower() == QLatin1String("delivered") &&
         lowerTrimmed(order.paymentMethod) == QLatin1String("card") &&
         lowerTrimmed(order.paymentStatus) != QLatin1String("paid");
}

bool canConfirmPickup(const CustomerOrderDetails& order, const QDateTime& now) {
  // The order's own flag is enough by itself; the status and time tests below run when it is
  // false.
  if (order.canCustomerConfirmPickup) return true;
  if (order.fulfillmentType.trimmed().toLower() != QLatin1String("pickup") ||
      order.status.trimmed().toLower() != QLatin1String("assigned_to_delivery")) {
    return false;
  }
  const QString ready = order.prepReadyAt.value_or(QString()).trimmed();
  // Without a ready time there is nothing to wait for, so confirming is allowed; a ready time that
  // is present but unreadable refuses it below.
  if (ready.isEmpty()) return true;
  const std::optional<QDateTime> readyAt = parseIsoDateTime(ready);
  if (!readyAt) return false;
  // Both sides are milliseconds since the epoch, so differing time zones do not matter:
  // 14:00+02:00 equals 12:00Z. The exact ready moment already counts as ready.
  return now.toMSecsSinceEpoch() >= readyAt->toMSecsSinceEpoch();
}

bool orderTrackingAvailable(const CustomerOrderDetails& order) {
  if (order.fulfillmentType == QLatin1String("pickup")) return false;
  // For a store-managed delivery, an id that is absent or below 1 means there is no delivery to
  // track.
  if (order.deliveryManagementMode.trimmed().toLower() == QLatin1String("seller_managed") &&
      (!order.deliveryId || *order.deliveryId < 1)) {
    return false;
  }
  return true;
}

QString orderAddressLabel(const CustomerOrderDetails& order, bool arabic) {
  if (order.fulfillmentType == QLatin1String("pickup")) {
    return arabic ? QStringLiteral("استلام من المحل") : QStringLiteral("Store pickup");
  }
  // The dash replaces an absent address; one that is present but empty is returned empty.
  return order.deliveryAddress.value_or(QStringLiteral("—"));
}

// Rethrows the stored exception to find out its type. Yields a text for an HTTP client failure
// whose response body is a JSON object with a "message"; a null pointer, another exception type or
// another body gives nullopt.
std::optional<QString> serverMessageOf(std::exception_ptr error) {
  try {
    // The null test is required: rethrowing an empty exception_ptr is undefined behaviour.
    if (error) std::rethrow_exception(error);
  } catch (const HttpClientException& failure) {
    const HttpResponse* response = failure.response();
    if (!response || !response->data.is_object()) return std::nullopt;
    const Json* message = json::find(response->data, "message");
    if (!message) return std::nullopt;
    return json::toText(*message);
  } catch (...) {
  }
  return std::nullopt;
}

// Tells HTTP client failures from other exceptions by the same rethrow as serverMessageOf; a null
// pointer gives false.
bool isRequestError(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const HttpClientException&) {
    return true;
  } catch (...) {
  }
  return false;
}

bool hasAnyReviewSelection(const CustomerOrderDetails& order, const OrderReviewInputs& inputs) {
  if (inputs.orderRating >= 1 || inputs.sellerRating >= 1) return true;
  // A courier rating counts when the order has a delivery id of at least 1, the same condition
  // under which orderReviewSubmissions sends it.
  if (order.deliveryId.value_or(0) >= 1 && inputs.deliveryRating >= 1) return true;
  for (int rating : inputs.productRatings) {
    if (rating > 0) return true;
  }
  return false;
}

// Builds the list in a fixed order: order, seller, delivery, then products in line order. A
// comment without a rating is dropped, because each entry depends on its rating being above 0. The
// id is 0 for the entries that are not about a product.
std::vector<OrderReviewSubmission> orderReviewSubmissions(const CustomerOrderDetails& order,
                                                          const OrderReviewInputs& inputs) {
  using Kind = OrderReviewSubmission::Kind;
  std::vector<OrderReviewSubmission> submissions;
  if (inputs.orderRating > 0) submissions.push_back({Kind::order, 0, inputs.orderRating, inputs.orderComment.trimmed()});
  if (inputs.sellerRating > 0) {
    submissions.push_back({Kind::seller, 0, inputs.sellerRating, inputs.sellerComment.trimmed()});
  }
  if (order.deliveryId.value_or(0) > 0 && inputs.deliveryRating > 0) {
    submissions.push_back({Kind::delivery, 0, inputs.deliveryRating, inputs.deliveryComment.trimmed()});
  }
  QSet<std::int64_t> sent;
  for (const CustomerOrderItem& line : order.items) {
    const int rating = inputs.productRatings.value(line.productId, 0);
    if (rating < 1 || sent.contains(line.productId)) continue;
    sent.insert(line.productId);
    submissions.push_back({Kind::product, line.productId, rating, inputs.productComments.value(line.productId).trimmed()});
  }
  return submissions;
}

// Composes the ticket as plain text in the chosen language, one fact per line, with a dash for
// most absent values; the expected time is left out entirely when there is none.
QString orderTicketMessage(const CustomerOrderDetails& order, bool arabic) {
  const auto label = [arabic](const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  const QString dash = QStringLiteral("—");
  QStringList lines;
  lines << label("Order", "الطلب") + QStringLiteral(": #") + QString::number(order.id);
  // Takes the raw status, so an unpaid card order shows its actual progress here; the payment
  // state has its own line below.
  lines << label("Status", "الحالة") + QStringLiteral(": ") +
               customerOrderStatusLabel(order.status, arabic, order.fulfillmentType, order.deliveryManagementMode,
                                        order.driverName, order.driverPhone);
  lines << label("Placed", "تم الطلب") + QStringLiteral(": ") + order.placedAt.value_or(dash);
  if (const std::optional<QString> eta = customerOrderPageEtaText(order, arabic)) {
    lines << label("ETA", "الوقت المتوقع") + QStringLiteral(": ") + *eta;
  }
  lines << label("Seller", "البائع") + QStringLiteral(": ") + order.seller.value_or(dash);
  lines << label("Delivery", "التوصيل") + QStringLiteral(": ") + order.driverName.value_or(dash);
  lines << label("Address", "العنوان") + QStringLiteral(": ") + orderAddressLabel(order, arabic);
  lines << label("Payment", "الدفع") + QStringLiteral(": ") + order.paymentMethod.value_or(dash) + QStringLiteral(" (") +
               order.paymentStatus.value_or(dash) + QStringLiteral(")");
  lines << label("Subtotal", "الإجمالي الفرعي") + QStringLiteral(": ") + formatEgp(order.subtotal, arabic, 2);
  lines << label("Delivery fee", "رسوم التوصيل") + QStringLiteral(": ") +
               formatDeliveryFee(arabic, order.fulfillmentType == QLatin1String("delivery"), order.deliveryFee, 2);
  lines << label("Total", "الإجمالي") + QStringLiteral(": ") + formatEgp(order.total, arabic, 2);
  // The empty entry becomes a blank line between the summary and the items once the lines are
  // joined.
  lines << QString();
  lines << label("Items", "العناصر") + QStringLiteral(":");
  for (const CustomerOrderItem& item : order.items) {
    // Gives lines such as "- Tea x2 @ <price> [Size: Large]"; the price is the plain value without
    // currency, and the brackets appear when an option was chosen.
    QString line = QStringLiteral("- ") + item.name + QStringLiteral(" x") + QString::number(item.qty) +
                   QStringLiteral(" @ ") + json::toText(Json(item.price));
    if (const QString options = customerOrderOptionsLabel(item); !options.isEmpty()) {
      line += QStringLiteral(" [") + options + QStringLiteral("]");
    }
    lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace kivo
