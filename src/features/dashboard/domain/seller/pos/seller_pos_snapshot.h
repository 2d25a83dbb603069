#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/seller/pos/local_pos_customer_record.h"
#include "features/dashboard/domain/seller/pos/local_pos_history_entry.h"
#include "features/dashboard/domain/seller/pos/local_pos_monthly_summary.h"
#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/domain/seller/pos/pos_local_product.h"
#include "features/dashboard/domain/seller/pos/seller_pos_expense_entry.h"
#include "features/dashboard/domain/seller/pos/seller_pos_invoice_summary.h"
#include "features/dashboard/domain/seller/pos/seller_pos_settings.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>
#include <vector>

namespace kivo {

// All point-of-sale data of one store on this device. Its map is the snapshot file, the hub's
// snapshot message and the content of a backup.
struct SellerPosSnapshot {
  std::vector<PosLocalProduct> products;
  std::vector<LocalPosOrder> orders;       // active orders, newest first
  std::vector<LocalPosOrder> salesOrders;  // every recorded sale, newest first
  std::vector<LocalPosExpenseEntry> expenses;
  std::vector<LocalPosCustomerRecord> customerRecords;
  std::optional<QDateTime> lastSyncedAt;         // last product reload from the service
  std::optional<QDateTime> lastBillingSyncedAt;  // last monthly sales report to the service
  std::optional<SellerPosSettings> posSettings;
  std::vector<SellerPosInvoiceSummary> posInvoices;
  LocalPosMonthlySummaries monthlySummaries;
  std::vector<LocalPosHistoryEntry> history;  // newest first, at most 400

  // Reads the snapshot map; lists keep only their object elements. A record holding a wrong kind
  // in one of its strict texts throws json::JsonReadError, failing the whole snapshot.
  static SellerPosSnapshot fromMap(const Json& map);

  bool operator==(const SellerPosSnapshot&) const = default;
};

// The snapshot map, with its eleven keys in the file's order: "products", "orders",
// "salesOrders", "expenses", "customerRecords", "lastSyncedAt", "lastBillingSyncedAt",
// "posSettings", "posInvoices", "monthlySummaries", "history".
Json sellerPosSnapshotToMap(const SellerPosSnapshot& snapshot);

// The stored form of the policy, in the service's keys; the printer configuration is left out.
Json posSettingsToJson(const SellerPosSettings& settings);

// Compact JSON text of a value. A number that is not finite cannot be written: it throws a
// FormatError before anything is produced.
QByteArray encodeLocalPosJson(const Json& value);

}  // namespace kivo
