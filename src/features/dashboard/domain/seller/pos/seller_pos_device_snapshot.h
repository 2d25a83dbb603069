#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/seller/pos/seller_pos_expense_entry.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The lean view of the point-of-sale snapshot that other seller screens read. Its readers take
// only the camelCase keys of the file (no aliases, no rebuilt summaries) and never fail on a
// value of the wrong kind.

struct SellerPosStoredProduct {
  QString id;
  QString name;
  QString primaryCategory;
  QString section;
  QStringList categories;

  static SellerPosStoredProduct fromJson(const Json& json);
  bool operator==(const SellerPosStoredProduct&) const = default;
};

struct SellerPosStoredOrderItem {
  QString name;
  std::int64_t qty = 0;
  double unitPrice = 0.0;
  QString selectedSummary;

  static SellerPosStoredOrderItem fromJson(const Json& json);
  bool operator==(const SellerPosStoredOrderItem&) const = default;
};

struct SellerPosStoredOrder {
  QString id;
  QString createdAtIso;
  QString customerName;
  QString paymentMethod = QStringLiteral("cash");
  QString orderType;   // "" when not stored
  QString cashStatus;  // as stored, not normalised
  double total = 0.0;
  std::optional<std::int64_t> queueNumber;
  std::vector<SellerPosStoredOrderItem> items;

  static SellerPosStoredOrder fromJson(const Json& json);

  bool isCashOrder() const;
  bool isDeliveryOrder() const;
  // The money of a cash order is in the till: a cash counter order, or a cash delivery order whose
  // cash the driver has handed over ("paid").
  bool isCashInsideStore() const;
  bool operator==(const SellerPosStoredOrder&) const = default;
};

struct SellerPosStoredHistoryEntry {
  QString id;
  QString createdAtIso;
  QString type;
  QString title;
  QString details;
  std::optional<double> amount;
  std::int64_t itemCount = 0;
  QString orderId;

  static SellerPosStoredHistoryEntry fromJson(const Json& json);
  bool operator==(const SellerPosStoredHistoryEntry&) const = default;
};

struct SellerPosDeviceSnapshot {
  std::vector<SellerPosStoredProduct> products;
  std::vector<SellerPosStoredOrder> orders;       // the active orders
  std::vector<SellerPosStoredOrder> salesOrders;  // every recorded sale
  std::vector<SellerPosExpenseEntry> expenses;
  std::vector<SellerPosStoredHistoryEntry> history;
  std::optional<QDateTime> lastSyncedAt;

  // Any value that is not an object reads as the empty snapshot.
  static SellerPosDeviceSnapshot fromMap(const Json& map);
  bool operator==(const SellerPosDeviceSnapshot&) const = default;
};

}  // namespace kivo
