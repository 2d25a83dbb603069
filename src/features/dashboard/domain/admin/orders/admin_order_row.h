#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// One order on the administration's orders board.
struct AdminOrderRow {
  QString id;
  QString fulfillmentType = QStringLiteral("delivery");
  QString sourceLabel;
  QString seller;
  QString customer;
  QString total;  // the service's formatted total; numericTotal() reads the number
  std::int64_t itemsCount = 0;
  QString status;
  QString statusCode;
  QString paymentStatus = QStringLiteral("pending");
  QString createdAt;
  std::optional<std::int64_t> prepMinutes;
  bool hasDriver = false;
  double totalDiscount = 0.0;
  std::optional<QString> discountLabel;
  double deliveryFeeDiscount = 0.0;
  bool isDeliveryCoupon = false;
  std::optional<QString> governorate;
  std::optional<QString> multiOrderGroupKey;
  std::optional<QString> notes;
  std::optional<QString> deliveryNote;
  bool isOrderDeleted = false;
  bool isAccountDeleted = false;

  // The digits of the id joined and read as a number; 0 when none or too many.
  std::int64_t numericId() const;
  bool hasDiscount() const;
  bool isDeletedOrAccountDeleted() const;
  // The total text with everything but digits and points dropped, read as a number; 0 when that
  // fails.
  double numericTotal() const;

  // Never fails: a non-object reads as an empty object and every field falls back to its default.
  static AdminOrderRow fromJson(const Json& json);
  bool operator==(const AdminOrderRow&) const = default;
};

}  // namespace kivo
