/*
 * Checks the pricing calls of AdminRepository: the global settings, the per-store delivery
 * override and a store's delivery zones. One test runs a table of calls against a catch-all reply
 * and compares the exact requests; the other registers a reply for each call and checks the values
 * read from it, the fallbacks and the errors. Settings made by fromJson or returned by a fetch are
 * passed on to the save, so reading and writing are covered together.
 */
#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/api_exceptions.h"
#include "features/dashboard/data/admin/admin_request_cases.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo {
namespace {

using test::AdminRequestCase;
using test::FakeResponse;
using test::runTask;

using AdminPricingOperationsTest = test::RepositoryTest<AdminRepository>;

TEST_F(AdminPricingOperationsTest, RequestsSendTheirBodies) {
  m_service.on("*", "/api/admin/*", FakeResponse::json(200, Json::object()));
  // Gives two of the keys and leaves the other 19 to their fallbacks. The text "30" is read as
  // 30.0, and 150.9 loses its fraction and is sent as 150, not 151.
  const AdminPricingSettings settings =
      AdminPricingSettings::fromJson(Json::parse(R"({"pricing": {"delivery_base_fee": "30", "reward_points_per_egp": 150.9}})"));
  // Amounts are written as decimals, so 15 appears as 15.0, and the byte comparison would notice a
  // change of format. The store override always sends both amounts, as null when unset, while a
  // new zone without a time omits eta. Zone names and times are trimmed, type and active are
  // filled in by the repository, and ids are escaped in the path: "S 9" becomes S%209.
  const AdminRequestCase cases[] = {
      {"settings", [](AdminRepository& r) { runTask(r.fetchPricingSettings()); }, "GET", "/api/admin/pricing-settings", ""},
      {"a save sends the 21 flat keys", [&](AdminRepository& r) { runTask(r.updatePricingSettings(settings)); }, "PUT",
       "/api/admin/pricing-settings",
       R"({"delivery_base_fee":30.0,"delivery_base_km":3.0,"delivery_extra_per_km":4.0,)"
       R"("delivery_long_distance_start_km":6.0,"delivery_long_distance_per_km":6.0,"delivery_discount_order2":0.15,)"
       R"("delivery_discount_order3":0.25,"delivery_discount_order4plus":0.5,"seller_fee_percent":0.01,)"
       R"("delivery_platform_fee_flat":0.5,"customer_fee_under_200":2.0,"customer_fee_200_to_500":5.0,)"
       R"("customer_fee_500_to_1500":10.0,"customer_fee_above_1500_percent":0.01,"delivery_cash_on_hand_limit":2000.0,)"
       R"("seller_delivery_pending_cash_confirmation_limit":6000.0,"reward_points_per_egp":150,)"
       R"("reward_order_earn_points_per_egp":1.0,"reward_referrer_points":500,"reward_referred_points":100,)"
       R"("reward_free_delivery_points":1000})"},
      {"a store override without amounts", [](AdminRepository& r) { runTask(r.updateStoreDeliveryPricing(9, true, std::nullopt, std::nullopt)); },
       "PUT", "/api/admin/stores/9/delivery-pricing",
       R"({"free_delivery_today":true,"free_delivery_min_order_amount":null,"delivery_discount_percent":null})"},
      {"a store override with amounts", [](AdminRepository& r) { runTask(r.updateStoreDeliveryPricing(9, false, 150, 10)); },
       "PUT", "/api/admin/stores/9/delivery-pricing",
       R"({"free_delivery_today":false,"free_delivery_min_order_amount":150.0,"delivery_discount_percent":10.0})"},
      {"zones", [](AdminRepository& r) { runTask(r.fetchStoreDeliveryZones("S 9")); }, "GET", "/api/admin/stores/S%209/delivery-zones",
       ""},
      {"a new zone without a time", [](AdminRepository& r) { runTask(r.addStoreDeliveryZone("9", " North ", 15, 50)); }, "POST",
       "/api/admin/stores/9/delivery-zones", R"({"name":"North","fee":15.0,"type":"area","min":50.0,"active":true})"},
      {"a new zone with a time", [](AdminRepository& r) { runTask(r.addStoreDeliveryZone("9", "South", 20.5, 0, QString(" 30 min "))); },
       "POST", "/api/admin/stores/9/delivery-zones",
       R"({"name":"South","fee":20.5,"type":"area","min":0.0,"eta":"30 min","active":true})"},
      {"a zone switched off", [](AdminRepository& r) { runTask(r.updateStoreDeliveryZone("9", "z1", {.active = false})); }, "PUT",
       "/api/admin/stores/9/delivery-zones/z1", R"({"active":false})"},
      {"a zone edited",
       [](AdminRepository& r) {
         // An edit sends only the members that are set. Here active is left out of the body, just
         // as switching a zone off sends nothing but active, so neither call overwrites what the
         // other controls.
         runTask(r.updateStoreDeliveryZone("9", "z1", {.name = QString(" East "), .fee = 12, .min = 40, .eta = QString(" 1 h ")}));
       },
       "PUT", "/api/admin/stores/9/delivery-zones/z1", R"({"name":"East","fee":12.0,"min":40.0,"eta":"1 h"})"},
      {"a zone deleted", [](AdminRepository& r) { runTask(r.deleteStoreDeliveryZone("9", "z/1")); }, "DELETE",
       "/api/admin/stores/9/delivery-zones/z%2F1", ""},
  };
  test::expectAdminRequests(m_service, *m_repository, cases);
  // Without a zone id the path would end at the store's whole zone collection, so the call throws
  // before that.
  EXPECT_THROW(runTask(m_repository->deleteStoreDeliveryZone("9", "")), std::invalid_argument);
}

TEST_F(AdminPricingOperationsTest, RepliesAreReadAndFailuresReachTheCaller) {
  m_service.on("GET", "/api/admin/pricing-settings",
               FakeResponse::json(200, Json::parse(R"({"pricing": {"delivery_base_fee": 28}, "updated_at": " 2026-03-01 "})")));
  const AdminPricingSettings settings = runTask(m_repository->fetchPricingSettings());
  EXPECT_EQ(settings.deliveryBaseFee, 28.0);
  // The time of the last change sits beside "pricing", not inside it, and is trimmed.
  EXPECT_EQ(settings.updatedAt, QString("2026-03-01"));
  // The list names the keys that the reply did not supply: 21 in all, less delivery_base_fee,
  // leaves 20.
  EXPECT_EQ(settings.fallbackKeys.size(), 20);

  // A save answered with no object reads every fallback and lists every key.
  m_service.on("PUT", "/api/admin/pricing-settings", FakeResponse::json(200, Json::array()));
  // The result is built from the reply, not from the settings that were sent: those held a base
  // fee of 28, yet the fallback 25 comes back.
  const AdminPricingSettings saved = runTask(m_repository->updatePricingSettings(settings));
  EXPECT_EQ(saved.deliveryBaseFee, 25.0);
  EXPECT_EQ(saved.fallbackKeys.size(), 21);

  m_service.on("PUT", "/api/admin/stores/9/delivery-pricing", FakeResponse::json(200, Json::parse(R"({
    "store_delivery_pricing": {"seller_id": 9, "free_delivery_today": true, "free_delivery_min_order_amount": "abc"}})")));
  // The two amounts end up different: the unreadable text "abc" becomes 0.0, while the absent
  // discount stays unset.
  EXPECT_EQ(runTask(m_repository->updateStoreDeliveryPricing(9, true, std::nullopt, std::nullopt)),
            (AdminStoreDeliveryPricing{9, "", "", true, 0.0, std::nullopt}));
  // A value under store_delivery_pricing that is no object reads as a default result and does not
  // throw.
  m_service.on("PUT", "/api/admin/stores/9/delivery-pricing", FakeResponse::json(200, Json{{"store_delivery_pricing", 5}}));
  EXPECT_EQ(runTask(m_repository->updateStoreDeliveryPricing(9, true, std::nullopt, std::nullopt)), AdminStoreDeliveryPricing{});

  m_service.on("GET", "/api/admin/stores/9/delivery-zones", FakeResponse::json(200, Json::parse(R"({
    "zones": [{"id": "z1", "name": "North", "fee": 15, "min": 50, "active": true, "type": "area"}]})")));
  const SellerDeliverySettingsPayload zones = runTask(m_repository->fetchStoreDeliveryZones("9"));
  ASSERT_EQ(zones.zones.size(), 1u);
  EXPECT_EQ(zones.zones[0].name, "North");
  EXPECT_EQ(zones.zones[0].fee, 15.0);

  m_service.on("POST", "/api/admin/stores/9/delivery-zones",
               FakeResponse::json(200, Json::parse(R"({"zone": {"id": "z2", "name": "North", "active": true}})")));
  // The new zone is taken from the "zone" object of the reply, so the id z2 assigned by the
  // service reaches the caller.
  const SellerDeliveryZone added = runTask(m_repository->addStoreDeliveryZone("9", "North", 15, 50));
  EXPECT_EQ(added.id, "z2");
  EXPECT_TRUE(added.active);
  // The text "x" is no zone object, so the result is what an empty object would read as. The
  // expected value goes through fromJson too, which keeps the check valid whatever the zone's
  // fallbacks are.
  m_service.on("PUT", "/api/admin/stores/9/delivery-zones/z2", FakeResponse::json(200, Json{{"zone", "x"}}));
  EXPECT_EQ(runTask(m_repository->updateStoreDeliveryZone("9", "z2", {.active = false})), SellerDeliveryZone::fromJson(Json::object()));

  // The zone id is valid this time, so the request is sent and the error comes from the 404, as an
  // ApiException and not the std::invalid_argument of an empty id.
  m_service.on("DELETE", "/api/admin/stores/9/delivery-zones/z2", FakeResponse::json(404, Json{{"message", "No zone"}}));
  EXPECT_THROW(runTask(m_repository->deleteStoreDeliveryZone("9", "z2")), ApiException);
}

}  // namespace
}  // namespace kivo
