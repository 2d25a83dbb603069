#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/selected_product_option_group.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// A chosen option group as the point of sale stores it: "groupId", "groupName", "selectionType",
// "pricingMode", "priceDeltaTotal", "values" of {"id", "label", "priceDelta"}. The values'
// quantities are not written, so a group read back has quantity 1 on every value.
Json selectedGroupToJson(const SelectedProductOptionGroup& group);
// selectedGroupToJson of each group, in a JSON array.
Json selectedGroupsToJson(const std::vector<SelectedProductOptionGroup>& groups);

// One line of a point-of-sale order.
struct LocalPosOrderItem {
  QString productId;
  QString name;  // the product's name at the time of sale
  QString sku;
  double unitPrice = 0.0;
  std::int64_t qty = 0;
  std::vector<SelectedProductOptionGroup> selectedOptions;
  QString selectedSummary;  // one-line text of the chosen options

  // Reads the camelCase key first, then its aliases; the first one present and not null wins, so
  // an empty "selectedOptions" beats a filled "options". An empty summary is built from the
  // options. Never fails.
  static LocalPosOrderItem fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const LocalPosOrderItem&) const = default;
};

// The fields of an order that the desks and the hub change after the sale; each one given
// replaces the field (an empty text included), each one left out keeps it.
struct LocalPosOrderChanges {
  std::optional<QString> assignedDriverId;
  std::optional<QString> assignedDriverName;
  std::optional<QString> assignedDriverPhone;
  std::optional<QString> assignedAtIso;
  std::optional<QString> deliveryStatus;
  std::optional<QString> cashStatus;
  std::optional<QString> cashConfirmedAtIso;
  std::optional<QString> cashConfirmedByLabel;
};

// One order recorded at the point of sale, active or completed. Ids are "POS-" and the creation
// time in epoch milliseconds.
struct LocalPosOrder {
  QString id;
  QString createdAtIso;  // local ISO-8601 time
  QString customerPhone;
  QString customerName;
  QString paymentMethod = QStringLiteral("cash");  // "cash" or "card"
  QString orderType = QStringLiteral("pickup");    // "pickup" (counter sale) or "phone" (delivery)
  QString deliveryAddress;
  double deliveryFee = 0.0;
  QString discountType;  // "amount" or "percent"
  double discountValue = 0.0;
  double discountAmount = 0.0;  // in EGP
  QString discountLabel;
  double total = 0.0;
  std::optional<std::int64_t> queueNumber;  // the daily queue number
  bool isEditedRevision = false;
  QString assignedDriverId;
  QString assignedDriverName;
  QString assignedDriverPhone;
  QString assignedAtIso;
  QString deliveryStatus;  // as stored; see normalizedDeliveryStatus()
  QString cashStatus;      // as stored; see normalizedCashStatus()
  QString cashConfirmedAtIso;
  QString cashConfirmedByLabel;
  std::vector<LocalPosOrderItem> items;

  // Never fails; the stored statuses stay as read (possibly empty).
  static LocalPosOrder fromJson(const Json& json);
  // Writes the effective statuses, so an order read with empty ones carries explicit ones after.
  Json toJson() const;
  LocalPosOrder copyWith(const LocalPosOrderChanges& changes) const;

  bool isCashOrder() const;
  bool isDeliveryOrder() const;
  bool requiresCashConfirmation() const { return isDeliveryOrder() && isCashOrder(); }
  bool hasAssignedDriver() const;  // by the driver's name; the id is not consulted
  // "pickup", "preparing", "assigned", "out_for_delivery" or "delivered" (the stored text trimmed
  // and lower-cased; derived when it is empty).
  QString normalizedDeliveryStatus() const;
  // "not_required", "pending" or "paid" (the stored text trimmed and lower-cased; derived when it
  // is empty).
  QString normalizedCashStatus() const;
  bool isDeliveryDelivered() const { return normalizedDeliveryStatus() == QLatin1String("delivered"); }
  bool isOutForDelivery() const { return normalizedDeliveryStatus() == QLatin1String("out_for_delivery"); }
  // Sum of unit price x quantity over the lines; no discount, no delivery fee.
  double itemsSubtotal() const;
  // The items subtotal less the discount amount, and 0 when that is not above 0.
  double netItemsSubtotal() const;
  // Sum of the line quantities.
  std::int64_t itemCount() const;

  bool operator==(const LocalPosOrder&) const = default;
};

}  // namespace kivo
