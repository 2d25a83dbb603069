/*
 * Reads the store's policy from JSON, handing the invoice to its own reader, and makes altered
 * copies of it. Its keys are also those posSettingsToJson writes, so a change here must be made
 * there too.
 */
#include "features/dashboard/domain/seller/pos/seller_pos_settings.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerPosSettings SellerPosSettings::fromJson(const Json& json) {
  SellerPosSettings settings;
  settings.enabled = seller_json::flagUnlessFalse(seller_json::at(json, "enabled"));
  settings.commissionPercent = seller_json::nullableDouble(seller_json::at(json, "commission_percent"));
  settings.effectiveCommissionPercent = seller_json::asDouble(seller_json::at(json, "effective_commission_percent"));
  settings.requiresPaidInvoice = json::readBoolExactTrue(json, "requires_paid_invoice");
  settings.paymentGraceDays = seller_json::wholeNumber(seller_json::at(json, "payment_grace_days"));
  settings.printerConfig = seller_json::asMap(seller_json::at(json, "printer_config"));
  settings.canOperate = seller_json::flagUnlessFalse(seller_json::at(json, "can_operate"));
  settings.blockedReason = seller_json::strictTrimmedText(json, "blocked_reason");
  // Anything but an object leaves the invoice empty; an object must read fully, since an error in
  // its dates fails the policy as well.
  if (const Json& invoice = seller_json::at(json, "latest_invoice"); invoice.is_object()) {
    settings.latestInvoice = SellerPosInvoiceSummary::fromJson(invoice);
  }
  return settings;
}

SellerPosSettings SellerPosSettings::copyWith(bool canOperate, std::optional<QString> blockedReason,
                                              std::optional<SellerPosInvoiceSummary> latestInvoice) const {
  SellerPosSettings copy = *this;
  copy.canOperate = canOperate;
  // An empty argument keeps the old value, so copyWith(true) on a blocked policy still carries its
  // reason; this method cannot clear one.
  if (blockedReason) copy.blockedReason = std::move(blockedReason);
  if (latestInvoice) copy.latestInvoice = std::move(latestInvoice);
  return copy;
}

}  // namespace kivo
