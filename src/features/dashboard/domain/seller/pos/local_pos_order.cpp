#include "features/dashboard/domain/seller/pos/local_pos_order.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_option_texts.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

namespace {

bool isTrimmedLower(const QString& text, QLatin1String word) { return text.trimmed().toLower() == word; }

QString textOfFirstPresent(const Json& json, std::initializer_list<std::string_view> keys) {
  const Json& value = seller_json::firstPresent(json, keys);
  return value.is_null() ? QString() : json::toText(value);
}

}  // namespace

Json selectedGroupToJson(const SelectedProductOptionGroup& group) {
  Json values = Json::array();
  for (const SelectedProductOptionValue& value : group.values) {
    values.push_back(Json{{"id", value.id.toStdString()},
                          {"label", value.label.toStdString()},
                          {"priceDelta", value.priceDelta}});
  }
  Json json = Json::object();
  json["groupId"] = group.groupId.toStdString();
  json["groupName"] = group.groupName.toStdString();
  json["selectionType"] = group.selectionType.toStdString();
  json["pricingMode"] = group.pricingMode.toStdString();
  json["priceDeltaTotal"] = group.priceDeltaTotal;
  json["values"] = std::move(values);
  return json;
}

Json selectedGroupsToJson(const std::vector<SelectedProductOptionGroup>& groups) {
  Json array = Json::array();
  for (const SelectedProductOptionGroup& group : groups) array.push_back(selectedGroupToJson(group));
  return array;
}

LocalPosOrderItem LocalPosOrderItem::fromJson(const Json& json) {
  const Json& product = seller_json::asMap(seller_json::at(json, "product"));
  LocalPosOrderItem line;
  if (const Json& options = seller_json::firstPresent(json, {"selectedOptions", "selected_options", "options"});
      options.is_array()) {
    for (const Json& group : options) {
      if (group.is_object()) line.selectedOptions.push_back(SelectedProductOptionGroup::fromJson(group));
    }
  }
  line.qty = pos_json::asInt(seller_json::firstPresent(json, {"qty", "quantity"}));
  line.unitPrice = pos_json::asDouble(seller_json::firstPresent(json, {"unitPrice", "unit_price", "price"}));
  line.selectedSummary = textOfFirstPresent(json, {"selectedSummary", "selected_summary", "selectionSummary",
                                                   "selection_summary", "optionsSummary", "options_summary"})
                             .trimmed();
  line.productId = textOfFirstPresent(json, {"productId", "product_id"});
  line.name = json::has(json, "name") ? pos_json::text(json, "name") : pos_json::text(product, "name");
  line.sku = pos_json::text(json, "sku");
  if (line.selectedSummary.isEmpty()) line.selectedSummary = selectedOptionsDisplaySummary(line.selectedOptions);
  return line;
}

Json LocalPosOrderItem::toJson() const {
  Json json = Json::object();
  json["productId"] = productId.toStdString();
  json["name"] = name.toStdString();
  json["sku"] = sku.toStdString();
  json["unitPrice"] = unitPrice;
  json["qty"] = qty;
  json["selectedOptions"] = selectedGroupsToJson(selectedOptions);
  json["selectedSummary"] = selectedSummary.toStdString();
  return json;
}

LocalPosOrder LocalPosOrder::fromJson(const Json& json) {
  using namespace pos_json;
  LocalPosOrder order;
  order.id = text(json, "id");
  order.createdAtIso = text(json, "createdAtIso");
  order.customerPhone = text(json, "customerPhone");
  order.customerName = text(json, "customerName");
  order.paymentMethod = text(json, "paymentMethod", QStringLiteral("cash"));
  order.orderType = text(json, "orderType", QStringLiteral("pickup"));
  order.deliveryAddress = text(json, "deliveryAddress");
  order.deliveryFee = decimal(json, "deliveryFee");
  order.discountType = text(json, "discountType");
  order.discountValue = decimal(json, "discountValue");
  order.discountAmount = decimal(json, "discountAmount");
  order.discountLabel = text(json, "discountLabel");
  order.total = decimal(json, "total");
  order.queueNumber = optionalInteger(json, "queueNumber");
  order.isEditedRevision = json::readBoolExactTrue(json, "isEditedRevision");
  order.assignedDriverId = text(json, "assignedDriverId");
  order.assignedDriverName = text(json, "assignedDriverName");
  order.assignedDriverPhone = text(json, "assignedDriverPhone");
  order.assignedAtIso = text(json, "assignedAtIso");
  order.deliveryStatus = text(json, "deliveryStatus");
  order.cashStatus = text(json, "cashStatus");
  order.cashConfirmedAtIso = text(json, "cashConfirmedAtIso");
  order.cashConfirmedByLabel = text(json, "cashConfirmedByLabel");
  order.items = objectList<LocalPosOrderItem>(json, "items");
  return order;
}

Json LocalPosOrder::toJson() const {
  Json json = Json::object();
  json["id"] = id.toStdString();
  json["createdAtIso"] = createdAtIso.toStdString();
  json["customerPhone"] = customerPhone.toStdString();
  json["customerName"] = customerName.toStdString();
  json["paymentMethod"] = paymentMethod.toStdString();
  json["orderType"] = orderType.toStdString();
  json["deliveryAddress"] = deliveryAddress.toStdString();
  json["deliveryFee"] = deliveryFee;
  json["discountType"] = discountType.toStdString();
  json["discountValue"] = discountValue;
  json["discountAmount"] = discountAmount;
  json["discountLabel"] = discountLabel.toStdString();
  json["total"] = total;
  json["queueNumber"] = queueNumber ? Json(*queueNumber) : Json();
  json["isEditedRevision"] = isEditedRevision;
  json["assignedDriverId"] = assignedDriverId.toStdString();
  json["assignedDriverName"] = assignedDriverName.toStdString();
  json["assignedDriverPhone"] = assignedDriverPhone.toStdString();
  json["assignedAtIso"] = assignedAtIso.toStdString();
  json["deliveryStatus"] = normalizedDeliveryStatus().toStdString();
  json["cashStatus"] = normalizedCashStatus().toStdString();
  json["cashConfirmedAtIso"] = cashConfirmedAtIso.toStdString();
  json["cashConfirmedByLabel"] = cashConfirmedByLabel.toStdString();
  json["items"] = pos_json::arrayOf(items);
  return json;
}

LocalPosOrder LocalPosOrder::copyWith(const LocalPosOrderChanges& changes) const {
  LocalPosOrder copy = *this;
  if (changes.assignedDriverId) copy.assignedDriverId = *changes.assignedDriverId;
  if (changes.assignedDriverName) copy.assignedDriverName = *changes.assignedDriverName;
  if (changes.assignedDriverPhone) copy.assignedDriverPhone = *changes.assignedDriverPhone;
  if (changes.assignedAtIso) copy.assignedAtIso = *changes.assignedAtIso;
  if (changes.deliveryStatus) copy.deliveryStatus = *changes.deliveryStatus;
  if (changes.cashStatus) copy.cashStatus = *changes.cashStatus;
  if (changes.cashConfirmedAtIso) copy.cashConfirmedAtIso = *changes.cashConfirmedAtIso;
  if (changes.cashConfirmedByLabel) copy.cashConfirmedByLabel = *changes.cashConfirmedByLabel;
  return copy;
}

bool LocalPosOrder::isCashOrder() const { return isTrimmedLower(paymentMethod, QLatin1String("cash")); }

bool LocalPosOrder::isDeliveryOrder() const { return isTrimmedLower(orderType, QLatin1String("phone")); }

bool LocalPosOrder::hasAssignedDriver() const { return !assignedDriverName.trimmed().isEmpty(); }

QString LocalPosOrder::normalizedDeliveryStatus() const {
  const QString stored = deliveryStatus.trimmed().toLower();
  if (!stored.isEmpty()) return stored;
  if (!isDeliveryOrder()) return QStringLiteral("pickup");
  return hasAssignedDriver() ? QStringLiteral("assigned") : QStringLiteral("preparing");
}

QString LocalPosOrder::normalizedCashStatus() const {
  const QString stored = cashStatus.trimmed().toLower();
  if (!stored.isEmpty()) return stored;
  return requiresCashConfirmation() ? QStringLiteral("pending") : QStringLiteral("not_required");
}

double LocalPosOrder::itemsSubtotal() const {
  double sum = 0.0;
  for (const LocalPosOrderItem& line : items) sum += line.unitPrice * static_cast<double>(line.qty);
  return sum;
}

double LocalPosOrder::netItemsSubtotal() const {
  const double net = itemsSubtotal() - discountAmount;
  return net > 0.0 ? net : 0.0;
}

std::int64_t LocalPosOrder::itemCount() const {
  std::int64_t count = 0;
  for (const LocalPosOrderItem& line : items) count += line.qty;
  return count;
}

}  // namespace kivo
