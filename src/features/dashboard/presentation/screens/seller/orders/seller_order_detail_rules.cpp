/*
 * Works out, from an order's fields and the service's answers, what the seller's order detail may
 * offer and who drives the order. Nothing here keeps state beyond constant tables.
 * detailStatusCode() gives the code that most yes/no rules test, and detailStatusOptionsFor()
 * decides the possible moves, which the status control and the driver buttons then read. For the
 * driver, driverInfoFromDeliveryOps() comes first, driverInfoFromTracking() is for the case it
 * leaves undecided, and detailDriverRow() puts the order's own values before whatever was found.
 */
#include "features/dashboard/presentation/screens/seller/orders/seller_order_detail_rules.h"

#include "core/utils/json_read.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

namespace kivo::seller {

namespace {

QString detailLower(const QString& text) { return text.trimmed().toLower(); }
QString detailTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

bool detailPickup(const QString& fulfillmentType) { return detailLower(fulfillmentType) == QLatin1String("pickup"); }

// Returns a reference to one of two function statics, so callers may keep it. The pickup list is
// built from the delivery list, which therefore has to be declared first; a status added there
// appears in both flows.
const QStringList& detailOrderFlow(bool pickup) {
  static const QStringList delivery{QStringLiteral("pending"), QStringLiteral("confirmed"), QStringLiteral("preparing"),
                                    QStringLiteral("assigned_to_delivery")};
  static const QStringList withPickup = delivery + QStringList{QStringLiteral("delivered")};
  return pickup ? withPickup : delivery;
}

// The first of `keys` whose text form, trimmed, is neither empty nor "null".
QString firstContactValue(const Json& map, std::initializer_list<std::string_view> keys) {
  // The order of the keys is the priority: a blank or "null" value under an early key doesn't end
  // the search, the next key is tried.
  for (const std::string_view key : keys) {
    const Json* value = json::find(map, key);
    if (!value) continue;
    const QString text = json::toText(*value).trimmed();
    if (!text.isEmpty() && text.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0) return text;
  }
  return {};
}

// Gives an empty object for a missing or non-object value, so the caller can test empty() and read
// keys without a null check.
Json asTextKeyedMap(const Json* value) { return value && value->is_object() ? *value : Json::object(); }

}  // namespace

QString detailStatusCode(const SellerOrder& order) {
  const QString code = sellerOrderStatusCode(order.status);
  return code.trimmed().isEmpty() ? QStringLiteral("pending") : code;
}

// A delivery order in "preparing" gets {preparing, assigned_to_delivery, cancelled}. In
// "assigned_to_delivery" it has no next step and gets {assigned_to_delivery, cancelled}, while a
// pickup order there also gets "delivered" in between. Cancelled and delivered orders offer only
// themselves.
QStringList detailStatusOptionsFor(const QString& status, const QString& fulfillmentType, const SellerOrder& order) {
  const QStringList& flow = detailOrderFlow(detailPickup(fulfillmentType));
  const QString code = sellerOrderStatusCode(status);
  const QString cancelled = QStringLiteral("cancelled");
  if (code == cancelled) return {cancelled};
  if (code == QLatin1String("delivered")) return {code};
  // While a preparation time is running (minutes above 0, a ready time set, the ready notice not
  // yet sent), the step to "preparing" is held back and only cancelling is offered.
  if (code == QLatin1String("confirmed") && order.prepMinutes.value_or(0) > 0 && !detailTrimmed(order.prepReadyAt).isEmpty() &&
      detailTrimmed(order.prepReadyNotifiedAt).isEmpty()) {
    return {code, cancelled};
  }
  const qsizetype at = flow.indexOf(code);
  // A status outside the flow, such as "out_for_delivery", has no known next step. It is returned
  // alone, which also hides the status control.
  if (at < 0) return {code.trimmed().isEmpty() ? QStringLiteral("pending") : code};
  QStringList options{code};
  if (at + 1 < flow.size()) options << flow.at(at + 1);
  options << cancelled;
  return options;
}

bool canPrintSellerOrder(const QString& code) {
  static const QStringList printable{QStringLiteral("confirmed"),        QStringLiteral("preparing"),
                                     QStringLiteral("assigned_to_delivery"), QStringLiteral("picked_up"),
                                     QStringLiteral("out_for_delivery"),  QStringLiteral("delivered")};
  return printable.contains(code);
}

bool canEditSellerOrderItems(const SellerOrder& order) {
  if (detailLower(order.paymentMethod) == QLatin1String("card")) return false;
  static const QStringList closed{QStringLiteral("assigned_to_delivery"), QStringLiteral("picked_up"),
                                  QStringLiteral("out_for_delivery"), QStringLiteral("delivered"), QStringLiteral("cancelled")};
  return !closed.contains(detailStatusCode(order));
}

// An absent settlement mode counts as "platform" and so refuses. A store-managed delivery also
// needs an assigned driver before its cash can be confirmed.
bool canConfirmSellerOrderCash(const SellerOrder& order) {
  const QString settlement = order.cashSettlementMode ? detailLower(*order.cashSettlementMode) : QStringLiteral("platform");
  if (settlement == QLatin1String("platform")) return false;
  if (detailPickup(order.fulfillmentType)) return false;
  if (detailLower(order.deliveryManagementMode) == QLatin1String("seller_managed") && detailTrimmed(order.deliveryUserId).isEmpty()) {
    return false;
  }
  if (order.paymentMethod.toLower() != QLatin1String("cash")) return false;
  return detailStatusCode(order) == QLatin1String("delivered") && detailTrimmed(order.cashConfirmedAt).isEmpty();
}

// Two options are the least that allow a move, since the first is the current status.
bool showsDetailStatusControl(const SellerOrder& order) {
  const QString code = detailStatusCode(order);
  return code != QLatin1String("delivered") && detailStatusOptionsFor(code, order.fulfillmentType, order).size() >= 2;
}

// In the delivery flow only "preparing" has "assigned_to_delivery" as its next step. The last test
// is needed because an order already there lists that status as its own first option.
bool showsDetailDriverButtons(const SellerOrder& order) {
  const QString code = detailStatusCode(order);
  return order.fulfillmentType.toLower() == QLatin1String("delivery") &&
         detailStatusOptionsFor(code, order.fulfillmentType, order).contains(QLatin1String("assigned_to_delivery")) &&
         code != QLatin1String("assigned_to_delivery");
}

QString detailStatusText(const SellerOrder& order, const QString& code, bool arabic) {
  if (code == QLatin1String("confirmed") && !detailTrimmed(order.prepDriverNotifiedAt).isEmpty() &&
      detailTrimmed(order.prepReadyNotifiedAt).isEmpty() && detailLower(order.fulfillmentType) == QLatin1String("delivery")) {
    return arabic ? QStringLiteral("جار التحضير - ظاهر لعمال التوصيل") : QStringLiteral("Preparing - visible to drivers");
  }
  return sellerOrderDisplayStatusText(code, arabic, order.fulfillmentType);
}

bool shouldAutoConfirmDetailCash(const SellerOrder& updated, const QString& code) {
  return code == QLatin1String("delivered") && sellerManagedCashAwaitsConfirmation(updated);
}

// Two units at 15.5 and one at 10 give 41. The quantity is turned into a double before
// multiplying, and an empty list gives 0.
double sellerOrderLinesSubtotal(const std::vector<SellerOrderItem>& items) {
  double sum = 0.0;
  for (const SellerOrderItem& item : items) sum += static_cast<double>(item.qty) * item.price;
  return sum;
}

// The limits belong to the wider layout: 359 gives one column, 360 two, 859 still two, 860 three.
int orderInfoGridColumns(int width) { return width < 360 ? 1 : width < 860 ? 2 : 3; }

bool detailCardsSideBySide(int screenWidth, int areaWidth) { return screenWidth >= 1000 && areaWidth >= 1160; }

// ---- Driver information ----------------------------------------------------------------------

QString readContactPhone(const Json& map) {
  const QString phone = firstContactValue(map, {"phone", "phone_number", "phoneNumber", "mobile", "mobile_number", "mobileNumber",
                                                "whatsapp", "contact", "tel"});
  if (!phone.isEmpty()) return phone;
  // Only when this level has no usable phone does the search go down into "user", with the same
  // keys and the same rule for a further "user" inside it.
  const Json* user = json::find(map, "user");
  return user && user->is_object() ? readContactPhone(*user) : QString();
}

QString readContactName(const Json& map) {
  return firstContactValue(map, {"name", "full_name", "fullName", "label", "title", "username"});
}

Json normalizeTrackingMap(const Json& tracking) {
  const Json* inner = json::find(tracking, "tracking");
  if (inner && inner->is_object()) return *inner;
  return tracking.is_object() ? tracking : Json::object();
}

std::optional<OrderDriverInfo> driverInfoFromTracking(const Json& tracking) {
  const Json map = normalizeTrackingMap(tracking);
  Json driver = asTextKeyedMap(
      json::findAny(map, {"driver", "courier", "deliveryDriver", "delivery_driver", "deliveryPartner", "delivery_partner"}));
  // Without a driver object, the location object is tried, as it may carry the name or phone
  // itself.
  if (driver.empty()) driver = asTextKeyedMap(json::findAny(map, {"currentLocation", "current_location", "location"}));
  OrderDriverInfo info{readContactName(driver), readContactPhone(driver)};
  if (info.name.isEmpty() && info.phone.isEmpty()) return std::nullopt;
  return info;
}

namespace {

// Expects `id` already trimmed and not empty. The store's own drivers are searched before the
// nearby ones, so they win when an id is in both lists; `fallbackName` replaces a blank name.
std::optional<OrderDriverInfo> lookUpOpsDriver(const SellerDeliveryOpsPayload& ops, const QString& id, const QString& fallbackName) {
  const auto result = [&fallbackName](const QString& name, const QString& phone) {
    return OrderDriverInfo{name.trimmed().isEmpty() ? fallbackName : name, phone};
  };
  for (const SellerInternalDriver& driver : ops.internalDrivers) {
    if (driver.id.trimmed() == id) return result(driver.name, driver.phone);
  }
  for (const SellerNearbyDriver& driver : ops.nearbyDrivers) {
    if (driver.id.trimmed() == id) return result(driver.name, driver.phone);
  }
  return std::nullopt;
}

}  // namespace

DriverInfoFromOps driverInfoFromDeliveryOps(const SellerDeliveryOpsPayload& ops, const QString& orderId, const SellerOrder& order) {
  const QString wanted = orderId.trimmed();
  for (const SellerDeliveryOpsAssignment& assignment : ops.assignments) {
    // The first assignment of this order settles the answer: each path below returns with
    // askTracking false, even when it names nobody.
    if (assignment.orderId.trimmed() != wanted) continue;
    const QString deliveryId = detailTrimmed(assignment.deliveryId);
    if (!deliveryId.isEmpty()) {
      if (auto found = lookUpOpsDriver(ops, deliveryId, assignment.driver)) return {false, found};
    }
    if (assignment.driver.trimmed().isEmpty()) return {false, std::nullopt};
    return {false, OrderDriverInfo{assignment.driver, QString()}};
  }
  const QString driverId = detailTrimmed(order.deliveryUserId);
  // Here there is no assignment name to fall back on, so a driver found with neither name nor
  // phone counts as not found and tracking is asked instead.
  if (!driverId.isEmpty()) {
    if (auto found = lookUpOpsDriver(ops, driverId, QString());
        found && (!found->name.trimmed().isEmpty() || !found->phone.trimmed().isEmpty())) {
      return {false, found};
    }
  }
  return {true, std::nullopt};
}

// Name and phone are filled separately: an order with its own driver name but no phone keeps that
// name and takes the phone from `info`.
DetailDriverRow detailDriverRow(const SellerOrder& order, const std::optional<OrderDriverInfo>& info) {
  DetailDriverRow row;
  const QString ownName = detailTrimmed(order.driverName);
  const QString ownPhone = detailTrimmed(order.driverPhone);
  row.name = (ownName.isEmpty() && info ? info->name : ownName).trimmed();
  row.phone = (ownPhone.isEmpty() && info ? info->phone : ownPhone).trimmed();
  if (!row.name.isEmpty() || !row.phone.isEmpty()) {
    row.shown = true;
    return row;
  }
  static const QStringList onTheRoad{QStringLiteral("assigned_to_delivery"), QStringLiteral("out_for_delivery"),
                                     QStringLiteral("picked_up"), QStringLiteral("delivered")};
  // With neither name nor phone the row can still be shown empty, so that the card can say the
  // driver is unavailable. That holds for orders on the road or delivered, unless they are pickups
  // or store-managed.
  row.shown = order.fulfillmentType.toLower() != QLatin1String("pickup") &&
              detailLower(order.deliveryManagementMode) != QLatin1String("seller_managed") &&
              onTheRoad.contains(detailStatusCode(order));
  return row;
}

}  // namespace kivo::seller
