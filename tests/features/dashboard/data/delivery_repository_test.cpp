/*
 * Checks the order list fetched from /api/delivery/orders, from the mode filter in the request to
 * the payload built from the answer. That payload joins the account's state, such as the wallet
 * block and its reason, with the order rows, and pickup orders are left out of the rows. Fetches
 * run against the fixture's fake service, while the finer reading rules call
 * DeliveryOrdersPayload::fromJson directly. Many values can arrive under several keys, so much of
 * what is checked is which key wins.
 */
#include "features/dashboard/data/delivery_repository.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "support/fake_service.h"
#include "support/test_http_client.h"
#include "support/run_task.h"

#include <QNetworkCookieJar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kivo {
namespace {

using test::FakeResponse;
using test::FakeService;
using test::runTask;
using Query = QList<QPair<QString, QString>>;

using DeliveryRepositoryTest = test::RepositoryTest<DeliveryRepository>;

TEST_F(DeliveryRepositoryTest, SendsTheModeOnlyWhenGivenAndNotBlank) {
  m_service.on("GET", "/api/delivery/orders", FakeResponse::json(200, Json{{"orders", Json::array()}}));
  // A missing mode and a blank one must give the same request, without a mode parameter. "
  // completed " is trimmed before it is sent.
  const std::pair<std::optional<QString>, Query> cases[] = {
      {std::nullopt, {}},
      {QString("   "), {}},
      {QString(" completed "), {{"mode", "completed"}}},
  };
  for (const auto& [mode, expected] : cases) {
    // Forgets the previous case's request, so that the count of one below holds on every pass.
    m_service.clearRequests();
    runTask(m_repository->fetchOrders(mode));
    const auto requests = m_service.requestsTo("GET", "/api/delivery/orders");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query, expected) << mode.value_or("<none>").toStdString();
  }
}

TEST_F(DeliveryRepositoryTest, ReadsARealisticListAndLeavesPickupOrdersOut) {
  // The first order carries rival keys with different values, so the expectations show which one
  // is read: order_id 5501 over id 9, and deliveryFee 20 over delivery_fee 25. Numbers also arrive
  // as texts: "1,250.50 EGP" must lose its comma and currency to give 1250.5, and the hidden count
  // is written with the Arabic-Indic digit three.
  const Json body = Json::parse(R"({
    "profile": {"is_active": true, "can_accept_orders": false, "wallet_block_reason": "Cash limit reached"},
    "hidden_orders_count": "٣",
    "orders": [
      {"order_id": 5501, "id": 9, "display_id": "D-5501", "status": "assigned", "phase": "to_store",
       "pickup": {"name": "Fresh Bakery", "lat": "30.0444", "lng": 31.2357}, "dropoff": "12 Nile St",
       "amount": "1,250.50 EGP", "deliveryFee": 20, "delivery_fee": 25, "delivery_fee_known": true,
       "store_name": "Fresh Bakery", "delivery_address": "12 Nile St", "distance_km": "3.4",
       "prep_ready_at": "2026-03-01T12:30:00Z", "order_source": " Seller_Delivery_Request ",
       "fulfillment_type": "delivery", "customer_note": "Ring twice", "delivery_notes": "Fragile",
       "reward_discount_amount": 5},
      {"id": 5502, "fulfillment_type": " Pickup "},
      {"id": 5503, "fulfillmentType": "pickup"},
      7
    ]
  })");
  m_service.on("GET", "/api/delivery/orders", FakeResponse::json(200, body));

  const DeliveryOrdersPayload payload = runTask(m_repository->fetchOrders());

  EXPECT_TRUE(payload.isActive);
  // The answer has no wallet_blocked flag. The block follows from can_accept_orders being false in
  // the profile.
  EXPECT_TRUE(payload.walletBlocked);
  EXPECT_FALSE(payload.canAcceptOrders);
  EXPECT_EQ(payload.walletBlockReason, QString("Cash limit reached"));
  EXPECT_EQ(payload.hiddenOrdersCount, 3);
  ASSERT_EQ(payload.orders.size(), 2u);  // both pickup rows dropped; the number becomes a row of defaults
  const DeliveryOrderRow& row = payload.orders[0];
  EXPECT_EQ(row.id, "5501");
  EXPECT_EQ(row.displayId, "D-5501");
  // The pickup is an object here, so its name serves as the label and its lat and lng as the
  // coordinates, whether written as text or as number.
  EXPECT_EQ(row.pickupLabel, "Fresh Bakery");
  EXPECT_EQ(row.dropoffLabel, "12 Nile St");
  EXPECT_EQ(row.amount, 1250.5);
  EXPECT_EQ(row.deliveryFee, 20.0);
  EXPECT_TRUE(row.deliveryFeeKnown);
  EXPECT_EQ(row.pickupName, QString("Fresh Bakery"));
  EXPECT_EQ(row.dropoffAddress, QString("12 Nile St"));
  EXPECT_EQ(row.pickupLat, 30.0444);
  EXPECT_EQ(row.pickupLng, 31.2357);
  EXPECT_EQ(row.dropoffLat, std::nullopt);  // "dropoff" is a text, so it has no coordinates
  EXPECT_EQ(row.distanceKm, 3.4);
  EXPECT_EQ(row.prepReadyAt, QString("2026-03-01T12:30:00Z"));
  EXPECT_EQ(row.phase, QString("to_store"));
  // Blanks around the source and its capital letters must not matter.
  EXPECT_TRUE(row.isSellerDeliveryRequest());
  EXPECT_FALSE(row.isPickup());
  // The two notes stay apart: customer_note fills notes, and delivery_notes fills deliveryNote.
  EXPECT_EQ(row.notes, QString("Ring twice"));
  EXPECT_EQ(row.deliveryNote, QString("Fragile"));
  EXPECT_EQ(row.rewardDiscountAmount, 5.0);
  EXPECT_EQ(payload.orders[1], DeliveryOrderRow::fromJson(Json::object()));
}

TEST(DeliveryOrdersReading, AccountStateAndRowRules) {
  struct Case {
    const char* name;
    Json body;
    // Takes the whole payload, so one table can hold both account rules and row rules.
    std::function<bool(const DeliveryOrdersPayload&)> holds;
  };
  // Wraps one row as the only element of the orders list, which lets the row cases read
  // p.orders[0].
  const auto firstRow = [](const Json& row) { return Json{{"orders", Json::array({row})}}; };
  // Flags are read strictly: wallet_blocked as the text "true" does not block, nor does
  // can_accept_orders given as 0. A fee with no keys at all is absent yet still counts as known,
  // until delivery_fee_unspecified is true or delivery_fee_known is false. A null key is passed
  // over, so a null orderId with id 42 gives "42". In the last case the braces build an object,
  // not a list, hence no orders.
  const Case cases[] = {
      {"wallet blocked flag", Json{{"wallet_blocked", true}}, [](const auto& p) { return p.walletBlocked && !p.canAcceptOrders; }},
      {"wallet blocked only for the literal true", Json{{"wallet_blocked", "true"}, {"profile", {{"can_accept_orders", 0}}}},
       [](const auto& p) { return !p.walletBlocked && p.canAcceptOrders; }},
      {"no profile answer", Json::object(), [](const auto& p) { return !p.walletBlocked && !p.isActive && !p.walletBlockReason; }},
      {"reason from the answer first", Json{{"wallet_block_reason", "A"}, {"profile", {{"wallet_block_reason", "B"}}}},
       [](const auto& p) { return p.walletBlockReason == QString("A"); }},
      {"pickup as a text has no coordinates", firstRow({{"pickup", "Main St"}, {"lat", 30}}),
       [](const auto& p) { return p.orders[0].pickupLabel == "Main St" && !p.orders[0].pickupLat; }},
      {"pickup map with a name and lat", firstRow({{"pickup", {{"name", "Shop"}, {"lat", 29.9}}}}),
       [](const auto& p) { return p.orders[0].pickupLabel == "Shop" && p.orders[0].pickupLat == 29.9 && !p.orders[0].pickupLng; }},
      {"pickup label before name", firstRow({{"pickup", {{"label", "Gate 2"}, {"name", "Shop"}}}}),
       [](const auto& p) { return p.orders[0].pickupLabel == "Gate 2"; }},
      {"flat coordinate before the nested one", firstRow({{"pickup_lat", "30.5"}, {"pickup", {{"lat", 1}}}}),
       [](const auto& p) { return p.orders[0].pickupLat == 30.5; }},
      {"no fee keys", firstRow({{"id", 1}}), [](const auto& p) { return !p.orders[0].deliveryFee && p.orders[0].deliveryFeeKnown; }},
      {"fee unspecified", firstRow({{"delivery_fee_unspecified", true}}), [](const auto& p) { return !p.orders[0].deliveryFeeKnown; }},
      {"fee known false", firstRow({{"delivery_fee_known", false}}), [](const auto& p) { return !p.orders[0].deliveryFeeKnown; }},
      {"fee not unspecified", firstRow({{"delivery_fee_unspecified", false}}), [](const auto& p) { return p.orders[0].deliveryFeeKnown; }},
      {"id falls back to camel and plain keys", firstRow({{"orderId", nullptr}, {"id", 42}}),
       [](const auto& p) { return p.orders[0].id == "42"; }},
      {"order id before id", firstRow({{"orderId", "A-1"}, {"id", 42}}), [](const auto& p) { return p.orders[0].id == "A-1"; }},
      {"orders not a list", Json{{"orders", {{"id", 1}}}}, [](const auto& p) { return p.orders.empty(); }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(DeliveryOrdersPayload::fromJson(c.body))) << c.name;
  // A body that is itself a list is not an error. It reads as a payload with every field at its
  // default.
  EXPECT_EQ(DeliveryOrdersPayload::fromJson(Json::array({1})), DeliveryOrdersPayload{});
}

TEST_F(DeliveryRepositoryTest, FailuresReachTheCaller) {
  // The error answer has a readable JSON body, so it is the status that must turn it into an
  // exception rather than an empty payload.
  m_service.on("GET", "/api/delivery/orders", FakeResponse::json(403, Json{{"message", "Not a delivery account"}}));
  try {
    runTask(m_repository->fetchOrders());
    // Reached only when the fetch did not throw. An empty list here would hide the refusal from
    // the caller.
    FAIL() << "a 403 must fail";
  } catch (const ApiException& error) {
    EXPECT_EQ(error.statusCode(), 403);
  }
}

}  // namespace
}  // namespace kivo
