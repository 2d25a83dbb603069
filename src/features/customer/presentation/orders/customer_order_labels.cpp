/*
 * Turns order fields into the texts and colours shown to the customer, in Arabic or English. An
 * order's raw status first becomes a display status, which folds in the payment state, and that
 * display status then selects the label and the colour. The expected-time functions try their
 * sources in a fixed order and return nullopt when none gives a text. Apart from one constant
 * list, the functions keep no state, so they can be called in any order.
 */
#include "features/customer/presentation/orders/customer_order_labels.h"

#include "core/l10n/order_status_labels.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/bidi_text.h"
#include "core/utils/date_forms.h"

#include <QStringList>

namespace kivo {

namespace {

// An absent value becomes an empty string, so a missing payment status compares as not "paid" and
// a missing payment method as not "card".
QString normalisedText(const std::optional<QString>& text) { return text.value_or(QString()).trimmed().toLower(); }

bool notBlank(const std::optional<QString>& text) { return !text.value_or(QString()).trimmed().isEmpty(); }

QString minutesText(std::int64_t minutes, bool arabic) {
  return QString::number(minutes) + (arabic ? QStringLiteral(" دقيقة") : QStringLiteral(" min"));
}

// The service's estimate as it is shown: a Latin one ("30-45 min") keeps its own order inside an
// Arabic line, where the bidirectional rules would show "min 30-45".
QString etaShown(const QString& eta, bool arabic) {
  if (!arabic) return eta;
  // One character in the range U+0600 to U+06FF is enough to return the text unchanged; a text
  // without any gets the left-to-right isolation.
  for (const QChar c : eta) {
    if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return eta;
  }
  return isolateLeftToRight(eta);
}

}  // namespace

QString customerOrderDisplayStatus(const CustomerOrderSummary& order) {
  const QString status = order.status.trimmed().toLower();
  // The final statuses are decided before payment is looked at; otherwise a cancelled card order
  // that was not paid would read "awaiting_payment".
  if (status == QLatin1String("delivered") || status == QLatin1String("cancelled")) return status;
  if (normalisedText(order.paymentMethod) == QLatin1String("card") &&
      normalisedText(order.paymentStatus) != QLatin1String("paid")) {
    return QStringLiteral("awaiting_payment");
  }
  return status;
}

QString customerOrderStatusLabel(const QString& status, bool arabic, const QString& fulfillmentType,
                                 const QString& deliveryManagementMode, const std::optional<QString>& driverName,
                                 const std::optional<QString>& driverPhone) {
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  // Lower-cased but not trimmed here; the overload taking an order passes a status that
  // customerOrderDisplayStatus has already trimmed.
  const QString key = status.toLower();
  const bool pickup = fulfillmentType.trimmed().toLower() == QLatin1String("pickup");
  const bool storeDriver = !pickup && deliveryManagementMode.trimmed().toLower() == QLatin1String("seller_managed") &&
                           (notBlank(driverName) || notBlank(driverPhone));
  const bool onTheWay = key == QLatin1String("assigned_to_delivery") || key == QLatin1String("picked_up") ||
                        key == QLatin1String("out_for_delivery");
  if (storeDriver && onTheWay) return pick("Out for delivery", "خرج للتوصيل");
  // Must precede the next test: onTheWay also covers "assigned_to_delivery", so in the other order
  // a pickup order still waiting at the store would read "Picked up".
  if (pickup && key == QLatin1String("assigned_to_delivery")) return pick("Ready for pickup", "جاهز للاستلام");
  if (pickup && onTheWay) return pick("Picked up", "تم الاستلام");
  return orderStatusText(status, arabic);
}

QString customerOrderStatusLabel(const CustomerOrderSummary& order, bool arabic) {
  return customerOrderStatusLabel(customerOrderDisplayStatus(order), arabic, order.fulfillmentType,
                                  order.deliveryManagementMode, order.driverName, order.driverPhone);
}

bool customerOrderHasStoreDriver(const CustomerOrderSummary& order) {
  return order.deliveryManagementMode.trimmed().toLower() == QLatin1String("seller_managed") &&
         (notBlank(order.driverName) || notBlank(order.driverPhone));
}

bool customerOrderIsPickup(const CustomerOrderSummary& order) {
  return order.fulfillmentType.trimmed().toLower() == QLatin1String("pickup");
}

bool isFoodStoreActivity(const QString& activity) {
  static const QStringList food{"restaurant", "food",  "cafe",  "coffee", "bakery", "sweets",   "desserts",
                                "juice",      "seafood", "meat", "grills", "pizza", "fast_food"};
  return food.contains(activity.trimmed().toLower());
}

// Compares exactly, so pass the result of customerOrderDisplayStatus: a raw "Delivered" would get
// the primary colour instead of green.
KivoColor customerOrderStatusColor(const QString& displayStatus) {
  if (displayStatus == QLatin1String("delivered")) return KivoColor::fixed(QColor(0x16, 0xA3, 0x4A));
  if (displayStatus == QLatin1String("cancelled")) return KivoColor::fixed(QColor(0xDC, 0x26, 0x26));
  if (displayStatus == QLatin1String("awaiting_payment")) return KivoColor::fixed(QColor(0xF9, 0x73, 0x16));
  return KivoColor::primary();
}

QString customerOrderDiscountBadge(const CustomerOrderSummary& order) {
  if (notBlank(order.discountLabel)) return *order.discountLabel;
  if (notBlank(order.discountReason)) return QStringLiteral("خصم (") + *order.discountReason + QStringLiteral(")");
  return QStringLiteral("خصم");
}

std::optional<QString> customerOrderFoodOrEtaText(const CustomerOrderSummary& order, bool arabic) {
  if (isFoodStoreActivity(order.storeActivity)) return minutesText(40, arabic);
  const QString eta = order.eta.value_or(QString()).trimmed();
  if (eta.isEmpty()) return std::nullopt;
  return etaShown(eta, arabic);
}

std::optional<QString> customerOrderPageEtaText(const CustomerOrderDetails& order, bool arabic) {
  if (const QString ready = order.prepReadyAt.value_or(QString()).trimmed(); !ready.isEmpty()) {
    // A ready time that does not parse is not shown; control falls through to the preparation
    // minutes or the ETA text.
    if (parseIsoDateTime(ready)) return momentText(ready, arabic, DateForm::abbreviated);
  }
  if (isFoodStoreActivity(order.storeActivity)) {
    // Zero or negative minutes count as missing: 25 gives "25 min", while 0 gives "40 min".
    return minutesText(order.prepMinutes && *order.prepMinutes >= 1 ? *order.prepMinutes : 40, arabic);
  }
  const QString eta = order.eta.value_or(QString()).trimmed();
  if (eta.isEmpty()) return std::nullopt;
  return etaShown(eta, arabic);
}

QString customerOrderOptionsLabel(const CustomerOrderItem& item) {
  QStringList groups;
  for (const SelectedProductOptionGroup& group : item.selectedOptions) {
    QStringList labels;
    for (const SelectedProductOptionValue& value : group.values) labels.append(value.label);
    // A group without chosen values is skipped, which avoids a bare "Size: " and a stray separator
    // in the joined text.
    if (labels.isEmpty()) continue;
    groups.append(group.groupName + QStringLiteral(": ") + labels.join(QStringLiteral(", ")));
  }
  return groups.join(QStringLiteral(" • "));
}

}  // namespace kivo
