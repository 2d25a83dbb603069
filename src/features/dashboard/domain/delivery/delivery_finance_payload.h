/*
 * Value types for the worker's wallet: a payload joins one summary with a list of transactions,
 * and the summary embeds the earnings breakdown, which is why the dashboard header is included.
 */
#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/delivery/delivery_dashboard_payload.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo {

struct DeliveryFinanceSummary {
  double balance = 0.0;
  // Read from its own key, as creditRemaining is; neither is derived here from balance and
  // minAllowedBalance.
  double available = 0.0;
  double minAllowedBalance = 0.0;
  double creditRemaining = 0.0;
  double cashOnHand = 0.0;
  double cashOnHandLimit = 0.0;
  double sellerPendingCashConfirmationLimit = 0.0;
  DeliveryEarningsBreakdown earningsBreakdown;

  static DeliveryFinanceSummary fromJson(const Json& json);
  bool operator==(const DeliveryFinanceSummary&) const = default;
};

struct DeliveryWalletTransaction {
  QString id;
  QString date;
  QString type;
  double amount = 0.0;
  // Taken from the transaction's own "balance" key, not accumulated from the amounts, so
  // reordering the list does not change it.
  double balance = 0.0;
  QString status;
  std::optional<QString> description;

  static DeliveryWalletTransaction fromJson(const Json& json);
  bool operator==(const DeliveryWalletTransaction&) const = default;
};

// The worker's wallet: the summary and the movements.
struct DeliveryFinancePayload {
  DeliveryFinanceSummary summary;
  std::vector<DeliveryWalletTransaction> transactions;

  static DeliveryFinancePayload fromJson(const Json& json);
  bool operator==(const DeliveryFinancePayload&) const = default;
};

}  // namespace kivo
