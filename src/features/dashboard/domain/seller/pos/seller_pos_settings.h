#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/seller/pos/seller_pos_invoice_summary.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// The store's point-of-sale policy, with its latest monthly commission invoice.
struct SellerPosSettings {
  bool enabled = true;
  std::optional<double> commissionPercent;
  double effectiveCommissionPercent = 0.0;
  bool requiresPaidInvoice = false;
  std::int64_t paymentGraceDays = 0;
  Json printerConfig = Json::object();  // the printing screens' configuration, kept as sent
  bool canOperate = true;
  std::optional<QString> blockedReason;
  std::optional<SellerPosInvoiceSummary> latestInvoice;

  // "blocked_reason" and the invoice's dates must be texts: any other kind throws
  // json::JsonReadError. The local store rebuilds its saved copy with this reader too.
  static SellerPosSettings fromJson(const Json& json);
  // A copy with `canOperate` replaced, and the blocked reason and latest invoice replaced only
  // when given.
  SellerPosSettings copyWith(bool canOperate, std::optional<QString> blockedReason = std::nullopt,
                             std::optional<SellerPosInvoiceSummary> latestInvoice = std::nullopt) const;
  bool operator==(const SellerPosSettings&) const = default;
};

}  // namespace kivo
