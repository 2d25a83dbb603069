/*
 * Plain value types for cash remittances that nest three deep: a payload holds stores, and a store
 * holds its totals and its orders. The static fromJson functions build the values from JSON, and
 * the defaulted comparisons let two parsed replies be compared whole.
 */
#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo {

struct DeliveryCashRemittanceTotals {
  double due = 0.0;
  double remitted = 0.0;
  double confirmed = 0.0;

  static DeliveryCashRemittanceTotals fromJson(const Json& json);
  // The doubles are compared exactly, so 10.0 and 10.01 differ, and a NaN would make a value
  // unequal even to itself.
  bool operator==(const DeliveryCashRemittanceTotals&) const = default;
};

// One cash order the worker owes a store for.
struct DeliveryCashRemittanceOrder {
  QString orderId;
  QString displayId;
  double amount = 0.0;
  QString status;
  // A missing time stays distinct from an empty one: nullopt and an empty QString compare unequal.
  std::optional<QString> remittedAt;
  std::optional<QString> confirmedAt;

  static DeliveryCashRemittanceOrder fromJson(const Json& json);
  bool operator==(const DeliveryCashRemittanceOrder&) const = default;
};

struct DeliveryCashRemittanceStore {
  QString sellerId;
  QString storeName;
  DeliveryCashRemittanceTotals totals;
  std::vector<DeliveryCashRemittanceOrder> orders;

  static DeliveryCashRemittanceStore fromJson(const Json& json);
  bool operator==(const DeliveryCashRemittanceStore&) const = default;
};

// The cash the worker collected and owes to stores, store by store.
struct DeliveryCashRemittancesPayload {
  double cashOnHand = 0.0;
  double cashOnHandLimit = 0.0;
  double sellerPendingCashConfirmationLimit = 0.0;
  std::vector<DeliveryCashRemittanceStore> stores;

  static DeliveryCashRemittancesPayload fromJson(const Json& json);
  bool operator==(const DeliveryCashRemittancesPayload&) const = default;
};

}  // namespace kivo
