#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One store's delivery pricing override. Numbers are read as the pricing settings read them:
// an integer truncated from a JSON number or parsed from integer text, a real from a number or
// decimal text; what does not read gives 0.
struct AdminStoreDeliveryPricing {
  std::int64_t sellerId = 0;  // the store's seller id
  QString id;
  QString name;  // the store name
  bool freeDeliveryToday = false;
  std::optional<double> freeDeliveryMinOrderAmount;  // none when missing or null
  std::optional<double> deliveryDiscountPercent;     // none when missing or null

  static AdminStoreDeliveryPricing fromJson(const Json& json);
  bool operator==(const AdminStoreDeliveryPricing&) const = default;
};

// The platform's delivery prices, fees, cash limits and reward points, read and saved as a whole.
// A key that is missing, null or unreadable takes the fixed fallback of its field; because every
// save sends all 21 keys, such a fallback would overwrite the live value, so the names of the
// keys that fell back are kept in `fallbackKeys` for the screens to show before saving.
struct AdminPricingSettings {
  double deliveryBaseFee = 25;                   // EGP for the base distance
  double deliveryBaseKm = 3;                     // km the base fee covers
  double deliveryExtraPerKm = 4;                 // EGP per km beyond the base
  double deliveryLongDistanceStartKm = 6;        // km where the long-distance rate starts
  double deliveryLongDistancePerKm = 6;          // EGP per km at long distance
  double deliveryDiscountOrder2 = 0.15;          // discount fraction of the second order
  double deliveryDiscountOrder3 = 0.25;          // third order
  double deliveryDiscountOrder4Plus = 0.5;       // fourth and later orders
  double sellerFeePercent = 0.01;                // fraction charged to the seller
  double deliveryPlatformFeeFlat = 0.5;          // EGP, platform fee per delivery
  double customerFeeUnder200 = 2;                // EGP, flat customer fee under 200
  double customerFee200To500 = 5;                // EGP, from 200 to 500
  double customerFee500To1500 = 10;              // EGP, from 500 to 1500
  double customerFeeAbove1500Percent = 0.01;     // fraction of the order value above 1500
  double deliveryCashOnHandLimit = 2000;         // EGP a delivery worker may carry
  double sellerDeliveryPendingCashConfirmationLimit = 6000;  // EGP awaiting the store's confirmation
  std::int64_t rewardPointsPerEgp = 100;
  double rewardOrderEarnPointsPerEgp = 1;
  std::int64_t rewardReferrerPoints = 500;      // for the inviting customer
  std::int64_t rewardReferredPoints = 100;      // for the invited customer
  std::int64_t rewardFreeDeliveryPoints = 1000;  // points that buy a free delivery
  std::vector<AdminStoreDeliveryPricing> storeDeliveryPricing;
  std::optional<QString> updatedAt;
  // The keys of the reply that were missing, null or unreadable, in the order of the fields.
  QStringList fallbackKeys;

  // The settings keys from the body's "pricing" object, else from the body itself; the store
  // overrides and "updated_at" from the body (the time, else the source's "updated_at").
  static AdminPricingSettings fromJson(const Json& json);

  // A copy with the given values; everything else, `updatedAt` and `fallbackKeys` too, kept.
  AdminPricingSettings copyWith(std::optional<std::int64_t> rewardPointsPerEgp = std::nullopt,
                                std::optional<double> rewardOrderEarnPointsPerEgp = std::nullopt,
                                std::optional<std::int64_t> rewardReferrerPoints = std::nullopt,
                                std::optional<std::int64_t> rewardReferredPoints = std::nullopt,
                                std::optional<std::int64_t> rewardFreeDeliveryPoints = std::nullopt,
                                std::optional<std::vector<AdminStoreDeliveryPricing>> storeDeliveryPricing = std::nullopt) const;

  // The flat body of a save: the 21 keys in their order, reals as reals and the four point
  // counts as integers; neither the store overrides nor the time.
  Json toJson() const;

  bool operator==(const AdminPricingSettings&) const = default;
};

// The changes to one store delivery zone; only the given ones are sent. The delivery-area sheet
// either edits a zone (name, fee, minimum and an estimated time) or switches it on or off.
struct AdminDeliveryZoneChanges {
  std::optional<QString> name;  // sent trimmed
  std::optional<double> fee;
  std::optional<double> min;
  std::optional<QString> eta;  // sent trimmed
  std::optional<bool> active;
};

}  // namespace kivo
