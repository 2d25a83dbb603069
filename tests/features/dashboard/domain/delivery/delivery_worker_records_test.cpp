/*
 * Checks how JSON for the delivery worker's dashboard becomes order, feedback, finance, wallet,
 * map and cash remittance records. Samples go through the static fromJson readers, and the fields
 * that come out are compared with the values a rule calls for. The rules differ between records,
 * chiefly in which spelling of a key wins and in whether a missing value becomes a default or
 * none. The labelled cases share no state, so one can be added or moved freely.
 */
#include "features/dashboard/domain/delivery/delivery_cash_remittances_payload.h"
#include "features/dashboard/domain/delivery/delivery_dashboard_payload.h"
#include "features/dashboard/domain/delivery/delivery_feedbacks_payload.h"
#include "features/dashboard/domain/delivery/delivery_finance_payload.h"
#include "features/dashboard/domain/delivery/delivery_map_payload.h"
#include "features/dashboard/domain/delivery/delivery_order_detail_payload.h"
#include "features/dashboard/domain/delivery/delivery_order_row.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

// Both spellings are sent with different numbers, so the result shows which key was read: the row
// takes deliveryFee, 20, and the detail takes delivery_fee, 25. One shared key order would break
// one of them.
TEST(DeliveryWorkerRecords, TheDetailPrefersOtherFeeKeysThanTheRowAndNeverGoesBelowZero) {
  const Json both = {{"deliveryFee", 20}, {"delivery_fee", 25}};
  EXPECT_EQ(DeliveryOrderRow::fromJson(both).deliveryFee, 20.0);
  EXPECT_EQ(DeliveryOrderDetail::fromJson(both).deliveryFee, 25.0);
  // Without a fee the row holds none while the detail holds 0, so only the row's own field can
  // tell a missing fee from a free delivery.
  EXPECT_EQ(DeliveryOrderRow::fromJson(Json::object()).deliveryFee, std::nullopt);
  EXPECT_EQ(DeliveryOrderDetail::fromJson(Json::object()).deliveryFee, 0.0);

  struct Case {
    const char* rule;
    Json order;
    double orderAmount;
  };
  // Unless the order amount itself is sent, it is worked out as amount less both fees plus the
  // reward discount. The first case gives 100 - 30 - 80 = -10, raised to 0; the points case gives
  // 410 - 35 - 5 + 15 = 385. Where order_amount is 90, the 70 from 100 - 30 is ignored.
  const Case cases[] = {
      {"never below zero", {{"amount", 100}, {"delivery_fee", 30}, {"service_fee", 80}}, 0.0},
      {"amount less both fees", {{"amount", "150"}, {"deliveryFee", 20}, {"serviceFee", "5.5"}}, 124.5},
      // The amount to collect is what the customer pays after the points the platform makes good.
      {"amount less both fees with the points back", {{"amount", 410}, {"delivery_fee", 35}, {"service_fee", 5}, {"reward_discount_amount", 15}}, 385.0},
      {"sent amount wins", {{"amount", 100}, {"delivery_fee", 30}, {"order_amount", 90}}, 90.0},
      {"camel case first", {{"orderAmount", 40}, {"order_amount", 90}}, 40.0},
      {"null falls back", {{"orderAmount", nullptr}, {"amount", 10}}, 10.0},
  };
  for (const Case& c : cases) EXPECT_EQ(DeliveryOrderDetail::fromJson(c.order).orderAmount, c.orderAmount) << c.rule;
}

TEST(DeliveryWorkerRecords, FieldRulesOfTheOtherRecords) {
  struct Case {
    const char* rule;
    std::function<bool()> holds;
  };
  // The JSON is read when the loop below calls the lambda, so an exception from a reader ends the
  // test there and the later cases don't run. The first case shows that the 0 fee of an empty
  // object still counts as known.
  const Case cases[] = {
      {"fee known when neither key is sent", [] { return DeliveryOrderDetail::fromJson(Json::object()).deliveryFeeKnown; }},
      {"fee known when not unspecified", [] { return DeliveryOrderDetail::fromJson({{"delivery_fee_unspecified", false}}).deliveryFeeKnown; }},
      {"fee unknown when unspecified", [] { return !DeliveryOrderDetail::fromJson({{"delivery_fee_unspecified", true}}).deliveryFeeKnown; }},
      {"fee unknown when known is false", [] { return !DeliveryOrderDetail::fromJson({{"delivery_fee_known", false}}).deliveryFeeKnown; }},
      {"detail has no nested coordinates", [] { return !DeliveryOrderDetail::fromJson({{"pickup", {{"lat", 1}}}}).pickupLat; }},
      {"detail store request", [] { return DeliveryOrderDetail::fromJson({{"orderSource", " SELLER_delivery_request "}}).isSellerDeliveryRequest(); }},
      {"detail reward discount defaults to 0", [] { return DeliveryOrderDetail::fromJson(Json::object()).rewardDiscountAmount == 0.0; }},
      {"detail points from camel case", [] { return DeliveryOrderDetail::fromJson({{"rewardPointsRedeemed", "12"}}).rewardPointsRedeemed == 12; }},
      {"numeric id as text", [] { return DeliveryOrderDetail::fromJson({{"id", 42}}).id == "42"; }},
      {"items that are not maps are kept as defaults",
       [] {
         // The three entries that aren't objects stay as default items, so Bread is still at index
         // 3, and its text quantity "2" reads as 2.
         const auto items = DeliveryOrderDetail::fromJson({{"items", Json::array({1, "x", nullptr, {{"name", "Bread"}, {"qty", "2"}}})}}).items;
         return items.size() == 4 && items[0] == DeliveryOrderDetailItem{} && items[3] == DeliveryOrderDetailItem{"Bread", 2};
       }},
      {"timeline time stays text", [] {
         const auto t = DeliveryOrderDetail::fromJson({{"timeline", Json::array({{{"label", "Picked"}, {"at", "10:00"}}, {{"label", "x"}}})}}).timeline;
         return t.size() == 2 && t[0].at == QString("10:00") && !t[1].at;
       }},
      {"payload reads the order key", [] { return DeliveryOrderDetailPayload::fromJson({{"order", {{"status", "accepted"}}}}).order.status == "accepted"; }},
      {"rating from Arabic-Indic text", [] { return DeliveryFeedbackRow::fromJson({{"rating", "٤"}}).rating == 4; }},
      {"reply none when absent", [] { return !DeliveryFeedbackRow::fromJson({{"reply", nullptr}}).reply; }},
      {"availability defaults to offline", [] { return DeliveryDashboardProfile::fromJson(Json::object()).availabilityStatus == "offline"; }},
      {"chart as a list is empty", [] {
         const auto d = DeliveryDashboardPayload::fromJson({{"chart", Json::array({{{"labels", {"Jan"}}}})}});
         return d.chart.labels.isEmpty() && d.chart.monthlyOperations.empty();
       }},
      {"chart labels keep null as text", [] {
         // These counts accept digit grouping and are rounded: "1,200" gives 1200, 2.5 gives 3 and
         // the unreadable "x" gives 0. A bad entry keeps its place in the series.
         const auto c = DeliveryDashboardPayload::fromJson({{"chart", {{"labels", Json::array({"Jan", nullptr, 3})}, {"monthly_operations", Json::array({"1,200", 2.5, "x"})}}}}).chart;
         return c.labels == QStringList{"Jan", "null", "3"} && c.monthlyOperations == std::vector<std::int64_t>{1200, 3, 0};
       }},
      {"available order id only from id", [] {
         // This record sides with the row and takes the fee of 20. An order_id doesn't stand in
         // for id, which stays empty, and the latitude comes from the nested pickup object that
         // the detail ignores.
         const auto o = DeliveryAvailableOrder::fromJson({{"order_id", 9}, {"deliveryFee", 20}, {"delivery_fee", 25}, {"pickup", {{"label", "Gate"}, {"lat", 30}}}});
         return o.id.isEmpty() && o.deliveryFee == 20.0 && o.pickupLabel == "Gate" && o.pickupLat == 30.0;
       }},
      {"cash alert flag only for literal true", [] { return !DeliveryCashAlert::fromJson({{"is_over_limit", "true"}}).isOverLimit; }},
      {"finance breakdown nested", [] {
         return DeliveryFinancePayload::fromJson({{"summary", {{"earnings_breakdown", {{"remitted_cash", "1,000"}}}}}}).summary.earningsBreakdown.remittedCash == 1000.0;
       }},
      {"wallet description none when absent", [] { return !DeliveryWalletTransaction::fromJson(Json::object()).description; }},
      {"map phase empty when absent", [] { return DeliveryMapOrderRow::fromJson(Json::object()).phase.isEmpty(); }},
      {"map point label", [] { return DeliveryMapOrderRow::fromJson({{"dropoff", {{"label", "Home"}, {"lng", "31.2"}}}}).dropoff == DeliveryMapPoint{std::nullopt, 31.2, "Home"}; }},
      {"remittance stores and orders", [] {
         // Conversion reaches the innermost level: the text "50" becomes an amount, and the number
         // 5 becomes the text "5".
         const auto p = DeliveryCashRemittancesPayload::fromJson({{"stores", Json::array({{{"totals", {{"due", "50"}}}, {"orders", Json::array({{{"order_id", 5}, {"remitted_at", "t"}}})}}})}});
         return p.stores[0].totals.due == 50.0 && p.stores[0].orders[0].orderId == "5" && p.stores[0].orders[0].remittedAt == QString("t") &&
                !p.stores[0].orders[0].confirmedAt;
       }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds()) << c.rule;
}

}  // namespace
}  // namespace kivo
