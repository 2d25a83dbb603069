#include "features/dashboard/domain/delivery/delivery_cash_remittances_payload.h"

#include "features/dashboard/domain/common/delivery_json_read.h"

namespace kivo {

namespace dj = delivery_json;

DeliveryCashRemittanceTotals DeliveryCashRemittanceTotals::fromJson(const Json& json) {
  const Json& t = dj::dMap(json);
  return {dj::real(t, "due"), dj::real(t, "remitted"), dj::real(t, "confirmed")};
}

DeliveryCashRemittanceOrder DeliveryCashRemittanceOrder::fromJson(const Json& json) {
  const Json& o = dj::dMap(json);
  return {dj::text(o, {"order_id"}), dj::text(o, {"display_id"}),        dj::real(o, "amount"),
          dj::text(o, {"status"}),   dj::optionalText(o, {"remitted_at"}), dj::optionalText(o, {"confirmed_at"})};
}

DeliveryCashRemittanceStore DeliveryCashRemittanceStore::fromJson(const Json& json) {
  const Json& s = dj::dMap(json);
  return {dj::text(s, {"seller_id"}), dj::text(s, {"store_name"}), dj::record<DeliveryCashRemittanceTotals>(s, "totals"),
          dj::records<DeliveryCashRemittanceOrder>(s, "orders")};
}

DeliveryCashRemittancesPayload DeliveryCashRemittancesPayload::fromJson(const Json& json) {
  const Json& body = dj::dMap(json);
  return {dj::real(body, "cash_on_hand"), dj::real(body, "cash_on_hand_limit"), dj::real(body, "seller_pending_cash_confirmation_limit"),
          dj::records<DeliveryCashRemittanceStore>(body, "stores")};
}

}  // namespace kivo
