#include "features/dashboard/domain/admin/delivery/admin_pricing_settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

// Every settings key, in the order of the fields.
const QStringList kPricingKeys = {"delivery_base_fee",
                                  "delivery_base_km",
                                  "delivery_extra_per_km",
                                  "delivery_long_distance_start_km",
                                  "delivery_long_distance_per_km",
                                  "delivery_discount_order2",
                                  "delivery_discount_order3",
                                  "delivery_discount_order4plus",
                                  "seller_fee_percent",
                                  "delivery_platform_fee_flat",
                                  "customer_fee_under_200",
                                  "customer_fee_200_to_500",
                                  "customer_fee_500_to_1500",
                                  "customer_fee_above_1500_percent",
                                  "delivery_cash_on_hand_limit",
                                  "seller_delivery_pending_cash_confirmation_limit",
                                  "reward_points_per_egp",
                                  "reward_order_earn_points_per_egp",
                                  "reward_referrer_points",
                                  "reward_referred_points",
                                  "reward_free_delivery_points"};

QStringList pricingKeysExcept(std::initializer_list<const char*> read) {
  QStringList keys = kPricingKeys;
  for (const char* key : read) keys.removeOne(QLatin1String(key));
  return keys;
}

TEST(AdminPricingSettingsReading, FallbacksAreTakenAndListed) {
  struct Case {
    const char* name;
    const char* body;
    std::function<bool(const AdminPricingSettings&)> holds;
    QStringList fallbackKeys;
  };
  const Case cases[] = {
      {"one key in the pricing object", R"({"pricing": {"delivery_base_fee": "30"}, "updated_at": "  2026-03-01 10:00 "})",
       [](const auto& s) {
         return s.deliveryBaseFee == 30.0 && s.deliveryBaseKm == 3.0 && s.deliveryCashOnHandLimit == 2000.0 &&
                s.sellerDeliveryPendingCashConfirmationLimit == 6000.0 && s.rewardPointsPerEgp == 100 &&
                s.rewardFreeDeliveryPoints == 1000 && s.updatedAt == QString("2026-03-01 10:00");
       },
       pricingKeysExcept({"delivery_base_fee"})},
      {"keys at the top without a pricing object", R"({"delivery_base_fee": 28, "pricing": [1]})",
       [](const auto& s) { return s.deliveryBaseFee == 28.0; }, pricingKeysExcept({"delivery_base_fee"})},
      {"a real point count is truncated", R"({"reward_points_per_egp": 150.9, "reward_referrer_points": -2.9})",
       [](const auto& s) { return s.rewardPointsPerEgp == 150 && s.rewardReferrerPoints == -2; },
       pricingKeysExcept({"reward_points_per_egp", "reward_referrer_points"})},
      {"a real text is no point count", R"({"reward_points_per_egp": "150.9", "reward_referred_points": " 12 "})",
       [](const auto& s) { return s.rewardPointsPerEgp == 100 && s.rewardReferredPoints == 12; },
       pricingKeysExcept({"reward_referred_points"})},
      {"null and unreadable reals", R"({"reward_referrer_points": null, "delivery_discount_order2": "abc",
                                        "delivery_discount_order3": 0, "seller_fee_percent": "NaN",
                                        "delivery_base_km": "Infinity", "delivery_extra_per_km": true})",
       [](const auto& s) {
         return s.rewardReferrerPoints == 500 && s.deliveryDiscountOrder2 == 0.15 && s.deliveryDiscountOrder3 == 0.0 &&
                s.sellerFeePercent == 0.01 && s.deliveryBaseKm == 3.0 && s.deliveryExtraPerKm == 4.0;
       },
       pricingKeysExcept({"delivery_discount_order3"})},
      {"the time from the source when the body has none", R"({"pricing": {"updated_at": 5, "customer_fee_under_200": "2.5"}})",
       [](const auto& s) { return s.updatedAt == QString("5") && s.customerFeeUnder200 == 2.5; },
       pricingKeysExcept({"customer_fee_under_200"})},
      {"a blank time is none", R"({"updated_at": "  ", "pricing": {"updated_at": "x"}})",
       [](const auto& s) { return !s.updatedAt; }, kPricingKeys},
  };
  for (const Case& c : cases) {
    const AdminPricingSettings settings = AdminPricingSettings::fromJson(Json::parse(c.body));
    EXPECT_TRUE(c.holds(settings)) << c.name;
    EXPECT_EQ(settings.fallbackKeys, c.fallbackKeys) << c.name;
  }
  const AdminPricingSettings none = AdminPricingSettings::fromJson(Json("x"));
  EXPECT_EQ(none.fallbackKeys, kPricingKeys);
  EXPECT_EQ(none.deliveryBaseFee, 25.0);
  EXPECT_TRUE(none.storeDeliveryPricing.empty());
}

TEST(AdminPricingSettingsReading, StoreOverridesCopiesAndTheSaveBody) {
  const AdminPricingSettings settings = AdminPricingSettings::fromJson(Json::parse(R"({
    "pricing": {"delivery_base_fee": 30, "reward_points_per_egp": 120},
    "store_delivery_pricing": [5, {"seller_id": "9", "id": 4, "name": "Bakery", "free_delivery_today": true,
                                   "free_delivery_min_order_amount": null, "delivery_discount_percent": "abc"},
                               {"seller_id": 7.8, "free_delivery_today": "true", "free_delivery_min_order_amount": "150"}],
    "updated_at": "2026-03-01"
  })"));
  ASSERT_EQ(settings.storeDeliveryPricing.size(), 3u);
  EXPECT_EQ(settings.storeDeliveryPricing[0], AdminStoreDeliveryPricing{});
  EXPECT_EQ(settings.storeDeliveryPricing[1], (AdminStoreDeliveryPricing{9, "4", "Bakery", true, std::nullopt, 0.0}));
  EXPECT_EQ(settings.storeDeliveryPricing[2], (AdminStoreDeliveryPricing{7, "", "", false, 150.0, std::nullopt}));

  const AdminPricingSettings rewards = settings.copyWith(200, 2.5, std::nullopt, 50);
  EXPECT_EQ(rewards.rewardPointsPerEgp, 200);
  EXPECT_EQ(rewards.rewardOrderEarnPointsPerEgp, 2.5);
  EXPECT_EQ(rewards.rewardReferrerPoints, 500);
  EXPECT_EQ(rewards.rewardReferredPoints, 50);
  EXPECT_EQ(rewards.deliveryBaseFee, 30.0);
  EXPECT_EQ(rewards.updatedAt, settings.updatedAt);
  EXPECT_EQ(rewards.fallbackKeys, settings.fallbackKeys);
  EXPECT_EQ(rewards.storeDeliveryPricing, settings.storeDeliveryPricing);
  EXPECT_TRUE(settings.copyWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                std::vector<AdminStoreDeliveryPricing>{})
                  .storeDeliveryPricing.empty());

  EXPECT_EQ(QByteArray::fromStdString(rewards.toJson().dump()),
            R"({"delivery_base_fee":30.0,"delivery_base_km":3.0,"delivery_extra_per_km":4.0,)"
            R"("delivery_long_distance_start_km":6.0,"delivery_long_distance_per_km":6.0,"delivery_discount_order2":0.15,)"
            R"("delivery_discount_order3":0.25,"delivery_discount_order4plus":0.5,"seller_fee_percent":0.01,)"
            R"("delivery_platform_fee_flat":0.5,"customer_fee_under_200":2.0,"customer_fee_200_to_500":5.0,)"
            R"("customer_fee_500_to_1500":10.0,"customer_fee_above_1500_percent":0.01,"delivery_cash_on_hand_limit":2000.0,)"
            R"("seller_delivery_pending_cash_confirmation_limit":6000.0,"reward_points_per_egp":200,)"
            R"("reward_order_earn_points_per_egp":2.5,"reward_referrer_points":500,"reward_referred_points":50,)"
            R"("reward_free_delivery_points":1000})");
}

}  // namespace
}  // namespace kivo
