/*
 * Reads the cash held by drivers as three nested levels: the payload holds drivers, and each
 * driver holds orders. No totals are worked out here; amounts stay on the single orders.
 */
#include "features/dashboard/domain/seller/seller_cash_remittances_payload.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/delivery_json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerCashRemittanceOrder SellerCashRemittanceOrder::fromJson(const Json& json) {
  // Status and the two timestamps stay optional, so a step without a value can be told from one
  // that has a text.
  return SellerCashRemittanceOrder{
      .orderId = json::readText(json, "order_id"),
      .displayId = json::readText(json, "display_id"),
      .amount = delivery_json::dDouble(seller_json::at(json, "amount")),
      .status = delivery_json::optionalText(json, {"status"}),
      .confirmedAt = delivery_json::optionalText(json, {"confirmed_at"}),
      .sellerAcknowledgedAt = delivery_json::optionalText(json, {"seller_acknowledged_at"}),
  };
}

SellerCashRemittanceDriver SellerCashRemittanceDriver::fromJson(const Json& json) {
  // The phone accepts two keys, with "driver_phone" listed first. When neither yields a text it
  // becomes an empty string, since the field is not optional.
  return SellerCashRemittanceDriver{
      .deliveryId = json::readText(json, "delivery_id"),
      .driverName = json::readText(json, "driver_name"),
      .phone = delivery_json::optionalText(json, {"driver_phone", "phone"}).value_or(QString()),
      .orders = seller_json::recordList<SellerCashRemittanceOrder>(json, "orders"),
  };
}

SellerCashRemittancesPayload SellerCashRemittancesPayload::fromJson(const Json& json) {
  // The "platform" fallback repeats the header's default for this field; change both together.
  return SellerCashRemittancesPayload{
      .cashSettlementMode = delivery_json::optionalText(json, {"cash_settlement_mode"}).value_or("platform"),
      .remittances = seller_json::recordList<SellerCashRemittanceDriver>(json, "remittances"),
  };
}

}  // namespace kivo
