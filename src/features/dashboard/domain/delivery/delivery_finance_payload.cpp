/*
 * Reads the worker's wallet reply: the payload reader splits the body into "summary" and
 * "transactions", and the summary reader in turn hands the nested earnings to the breakdown type
 * it shares with the dashboard header.
 */
#include "features/dashboard/domain/delivery/delivery_finance_payload.h"

#include "features/dashboard/domain/common/delivery_json_read.h"

namespace kivo {

namespace dj = delivery_json;

DeliveryFinanceSummary DeliveryFinanceSummary::fromJson(const Json& json) {
  const Json& s = dj::dMap(json);
  // Seven doubles in a row are matched to members by position alone, so exchanging two lines, such
  // as balance and available, would compile and silently swap the amounts.
  return {dj::real(s, "balance"),
          dj::real(s, "available"),
          dj::real(s, "min_allowed_balance"),
          dj::real(s, "credit_remaining"),
          dj::real(s, "cash_on_hand"),
          dj::real(s, "cash_on_hand_limit"),
          dj::real(s, "seller_pending_cash_confirmation_limit"),
          dj::record<DeliveryEarningsBreakdown>(s, "earnings_breakdown")};
}

DeliveryWalletTransaction DeliveryWalletTransaction::fromJson(const Json& json) {
  const Json& t = dj::dMap(json);
  // The description alone stays optional; the other texts are plain strings, so for them a missing
  // key cannot be told from an empty text.
  return {dj::text(t, {"id"}),      dj::text(t, {"date"}),      dj::text(t, {"type"}),          dj::real(t, "amount"),
          dj::real(t, "balance"),   dj::text(t, {"status"}),    dj::optionalText(t, {"description"})};
}

DeliveryFinancePayload DeliveryFinancePayload::fromJson(const Json& json) {
  const Json& body = dj::dMap(json);
  return {dj::record<DeliveryFinanceSummary>(body, "summary"), dj::records<DeliveryWalletTransaction>(body, "transactions")};
}

}  // namespace kivo
