/*
 * Turns the JSON of the worker's dashboard into value structs, one section at a time. The payload
 * reader takes the body through dMap, then reads the named sections with dj::record, while the
 * offered orders go through dj::records. Most section readers fill their struct by position, so
 * their expressions must stay in the member order of the header. An offered order is first parsed
 * as an order-list row and then copied over.
 */
#include "features/dashboard/domain/delivery/delivery_dashboard_payload.h"

#include "features/dashboard/domain/common/delivery_json_read.h"
#include "features/dashboard/domain/delivery/delivery_order_row.h"

namespace kivo {

namespace dj = delivery_json;

// The "offline" fallback is written both here and as the member's initial value; change the two
// together, or a parsed profile without a status will differ from a default one.
DeliveryDashboardProfile DeliveryDashboardProfile::fromJson(const Json& json) {
  const Json& p = dj::dMap(json);
  return {dj::flag(p, "is_active"), dj::real(p, "rating_avg"), dj::text(p, {"availability_status"}, QStringLiteral("offline")),
          dj::optionalText(p, {"break_until"})};
}

DeliveryDashboardCards DeliveryDashboardCards::fromJson(const Json& json) {
  const Json& c = dj::dMap(json);
  return {dj::integer(c, "total_operations_this_month"), dj::real(c, "amounts_due"), dj::real(c, "amounts_available")};
}

DeliveryCashAlert DeliveryCashAlert::fromJson(const Json& json) {
  const Json& a = dj::dMap(json);
  return {dj::flag(a, "is_over_limit"), dj::real(a, "excess_amount")};
}

DeliveryShiftSummary DeliveryShiftSummary::fromJson(const Json& json) {
  const Json& s = dj::dMap(json);
  return {dj::integer(s, "completed_orders"), dj::integer(s, "cancelled_orders"), dj::real(s, "distance_km"), dj::real(s, "cash_collected"),
          dj::real(s, "earnings")};
}

// The rates are taken as sent and not worked out from the counts: with 10 accepted and 8
// completed, completionRate is still whatever "completion_rate" holds.
DeliveryPerformance DeliveryPerformance::fromJson(const Json& json) {
  const Json& p = dj::dMap(json);
  return {dj::integer(p, "accepted_count"),  dj::integer(p, "completed_count"),   dj::integer(p, "cancelled_count"),
          dj::real(p, "acceptance_rate"),    dj::real(p, "completion_rate"),      dj::real(p, "cancellation_rate"),
          dj::real(p, "avg_pickup_minutes"), dj::real(p, "avg_delivery_minutes")};
}

// Uses the same test as the list row and the order detail, so the three agree on one source text.
bool DeliveryAvailableOrder::isSellerDeliveryRequest() const { return dj::isSellerDeliveryRequestSource(orderSource); }

DeliveryAvailableOrder DeliveryAvailableOrder::fromJson(const Json& json) {
  const Json& order = dj::dMap(json);
  // Every shared field follows the order list's rules; only the id keys differ.
  const DeliveryOrderRow row = DeliveryOrderRow::fromJson(order);
  // Filled by position: neighbours such as pickupLat and pickupLng share a type, so swapping them
  // would compile and put the point elsewhere. The id is read anew because the row tries
  // "order_id" and "orderId" before "id": with "order_id" 7 and "id" 9, the row has 7 and this
  // order has 9.
  return {dj::text(order, {"id"}), row.displayId,     row.pickupLabel,   row.dropoffLabel, row.amount,     row.matchType,
          row.deliveryFee,     row.deliveryFeeKnown, row.pickupName, row.pickupAddress, row.dropoffAddress, row.pickupLat,
          row.pickupLng,       row.dropoffLat,    row.dropoffLng,    row.distanceKm,    row.orderSource};
}

DeliveryAvailableOrdersSection DeliveryAvailableOrdersSection::fromJson(const Json& json) {
  return {dj::records<DeliveryAvailableOrder>(dj::dMap(json), "items")};
}

DeliveryDashboardChart DeliveryDashboardChart::fromJson(const Json& json) {
  const Json& chart = dj::dMap(json);
  DeliveryDashboardChart c;
  if (const Json* labels = json::find(chart, "labels")) {
    // A null label still takes its place in the list. Skipping it would shift the later labels
    // against their counts: in Jan, null, Mar the third count must still meet Mar.
    for (const Json& label : dj::dList(*labels)) c.labels.append(label.is_null() ? QStringLiteral("null") : json::toText(label));
  }
  if (const Json* counts = json::find(chart, "monthly_operations")) {
    for (const Json& count : dj::dList(*counts)) c.monthlyOperations.push_back(dj::dInt(count));
  }
  return c;
}

// Serves the finance summary, which reads it under "earnings_breakdown"; the dashboard payload has
// no such member.
DeliveryEarningsBreakdown DeliveryEarningsBreakdown::fromJson(const Json& json) {
  const Json& e = dj::dMap(json);
  return {dj::real(e, "delivery_fees"), dj::real(e, "bonus"), dj::real(e, "deductions"), dj::real(e, "fines"), dj::real(e, "remitted_cash")};
}

DeliveryDashboardPayload DeliveryDashboardPayload::fromJson(const Json& json) {
  const Json& body = dj::dMap(json);
  DeliveryDashboardPayload d;
  d.profile = dj::record<DeliveryDashboardProfile>(body, "profile");
  d.hasActiveOrder = dj::flag(body, "has_active_order");
  d.cards = dj::record<DeliveryDashboardCards>(body, "cards");
  d.cashAlert = dj::record<DeliveryCashAlert>(body, "cash_alert");
  d.shiftSummary = dj::record<DeliveryShiftSummary>(body, "shift_summary");
  d.performance = dj::record<DeliveryPerformance>(body, "performance");
  d.availableOrders = dj::record<DeliveryAvailableOrdersSection>(body, "available_orders");
  // The pointer is tested before is_object because a missing key gives null. A chart sent as null
  // or as a list leaves both chart lists empty.
  if (const Json* chart = json::find(body, "chart"); chart && chart->is_object()) d.chart = DeliveryDashboardChart::fromJson(*chart);
  return d;
}

}  // namespace kivo
