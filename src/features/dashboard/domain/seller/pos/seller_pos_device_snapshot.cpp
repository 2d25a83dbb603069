/*
 * Builds the lean records from a decoded snapshot map. SellerPosDeviceSnapshot::fromMap takes the
 * map list by list and has the objects in it turned into records by the fromJson of their type.
 * The order predicates work later on the texts kept as stored, which is why they fold case and
 * outer blanks themselves.
 */
#include "features/dashboard/domain/seller/pos/seller_pos_device_snapshot.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

namespace {

// `word` must be lower case, since only the stored side is folded: " Cash " matches "cash", while
// an empty text matches none of the words used here.
bool storedWordIs(const QString& text, QLatin1String word) { return text.trimmed().toLower() == word; }

}  // namespace

SellerPosStoredProduct SellerPosStoredProduct::fromJson(const Json& json) {
  using namespace pos_json;
  // Designated initializers must stay in the order in which the struct declares its fields.
  return SellerPosStoredProduct{
      .id = text(json, "id"),
      .name = text(json, "name"),
      .primaryCategory = text(json, "primaryCategory"),
      .section = text(json, "section"),
      .categories = json::readStringList(json, "categories"),
  };
}

SellerPosStoredOrderItem SellerPosStoredOrderItem::fromJson(const Json& json) {
  using namespace pos_json;
  return SellerPosStoredOrderItem{
      .name = text(json, "name"),
      .qty = integer(json, "qty"),
      .unitPrice = decimal(json, "unitPrice"),
      .selectedSummary = text(json, "selectedSummary"),
  };
}

SellerPosStoredOrder SellerPosStoredOrder::fromJson(const Json& json) {
  using namespace pos_json;
  // An order without a payment method counts as cash, while one without an order type keeps "" and
  // so is no delivery.
  return SellerPosStoredOrder{
      .id = text(json, "id"),
      .createdAtIso = text(json, "createdAtIso"),
      .customerName = text(json, "customerName"),
      .paymentMethod = text(json, "paymentMethod", QStringLiteral("cash")),
      .orderType = text(json, "orderType"),
      .cashStatus = text(json, "cashStatus"),
      .total = decimal(json, "total"),
      .queueNumber = optionalInteger(json, "queueNumber"),
      .items = objectList<SellerPosStoredOrderItem>(json, "items"),
  };
}

bool SellerPosStoredOrder::isCashOrder() const { return storedWordIs(paymentMethod, QLatin1String("cash")); }

bool SellerPosStoredOrder::isDeliveryOrder() const { return storedWordIs(orderType, QLatin1String("phone")); }

bool SellerPosStoredOrder::isCashInsideStore() const {
  // A card order stops here, even with "paid" as its cash status. A cash order of type "" then
  // gives true at once; one of type "phone" gives true for " Paid " and false for "pending".
  if (!isCashOrder()) return false;
  if (!isDeliveryOrder()) return true;
  return storedWordIs(cashStatus, QLatin1String("paid"));
}

SellerPosStoredHistoryEntry SellerPosStoredHistoryEntry::fromJson(const Json& json) {
  using namespace pos_json;
  SellerPosStoredHistoryEntry entry{
      .id = text(json, "id"),
      .createdAtIso = text(json, "createdAtIso"),
      .type = text(json, "type"),
      .title = text(json, "title"),
      .details = text(json, "details"),
      .amount = std::nullopt,
      .itemCount = integer(json, "itemCount"),
      .orderId = text(json, "orderId"),
  };
  // Set apart from the initializer so that an entry without the key has no amount, which differs
  // from an amount of 0.
  if (const Json* amount = json::find(json, "amount")) entry.amount = asDouble(*amount);
  return entry;
}

SellerPosDeviceSnapshot SellerPosDeviceSnapshot::fromMap(const Json& map) {
  using namespace pos_json;
  if (!map.is_object()) return {};
  return SellerPosDeviceSnapshot{
      .products = objectList<SellerPosStoredProduct>(map, "products"),
      .orders = objectList<SellerPosStoredOrder>(map, "orders"),
      .salesOrders = objectList<SellerPosStoredOrder>(map, "salesOrders"),
      .expenses = objectList<SellerPosExpenseEntry>(map, "expenses"),
      .history = objectList<SellerPosStoredHistoryEntry>(map, "history"),
      .lastSyncedAt = parseDateTimeValue(seller_json::at(map, "lastSyncedAt")),
  };
}

}  // namespace kivo
