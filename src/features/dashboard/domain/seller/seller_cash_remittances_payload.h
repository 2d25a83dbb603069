#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo {

// One order whose cash a driver holds for the store.
struct SellerCashRemittanceOrder {
  QString orderId;
  QString displayId;
  double amount = 0.0;
  std::optional<QString> status;
  std::optional<QString> confirmedAt;
  std::optional<QString> sellerAcknowledgedAt;

  static SellerCashRemittanceOrder fromJson(const Json& json);
  bool operator==(const SellerCashRemittanceOrder&) const = default;
};

// A driver and the orders whose cash they owe the store; `deliveryId` confirms them all at once.
struct SellerCashRemittanceDriver {
  QString deliveryId;
  QString driverName;
  QString phone;
  std::vector<SellerCashRemittanceOrder> orders;

  static SellerCashRemittanceDriver fromJson(const Json& json);
  bool operator==(const SellerCashRemittanceDriver&) const = default;
};

// The cash that drivers hold for the store.
struct SellerCashRemittancesPayload {
  QString cashSettlementMode = QStringLiteral("platform");
  std::vector<SellerCashRemittanceDriver> remittances;

  static SellerCashRemittancesPayload fromJson(const Json& json);
  bool operator==(const SellerCashRemittancesPayload&) const = default;
};

// The answer of a cash confirmation; the service's reply carries nothing the client keeps.
struct SellerCashRemittanceConfirmResponse {
  bool operator==(const SellerCashRemittanceConfirmResponse&) const = default;
};

}  // namespace kivo
