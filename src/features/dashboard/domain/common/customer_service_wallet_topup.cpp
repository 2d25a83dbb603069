/*
 * Reads a wallet top-up request from JSON, field by field, with lenient readers that give a
 * default instead of failing.
 */
#include "features/dashboard/domain/common/customer_service_wallet_topup.h"

#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

CustomerServiceWalletTopup CustomerServiceWalletTopup::fromJson(const Json& json) {
  const Json& t = admin_json::asMap(json);
  CustomerServiceWalletTopup r;
  r.id = admin_json::plainText(t, "id");
  // A missing amount arrives here as null and becomes 0, the same as an amount sent as 0.
  r.amount = admin_json::asDouble(admin_json::at(t, "amount"));
  r.status = admin_json::plainText(t, "status");
  r.provider = admin_json::plainText(t, "provider");
  r.providerReference = admin_json::plainText(t, "provider_reference");
  r.receiptUrl = admin_json::optionalText(t, "receipt_url");
  r.receiptProxyUrl = admin_json::optionalText(t, "receipt_proxy_url");
  return r;
}

}  // namespace kivo
