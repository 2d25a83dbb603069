#include "features/dashboard/domain/admin/delivery/admin_pricing_settings.h"

#include "features/dashboard/domain/common/admin_json_read.h"

#include <cmath>

namespace kivo {

namespace {

// The pricing integer reader: a JSON number truncated toward zero, any other value read from its
// text form as integer text; none for null and for what does not read. A real beyond 64 bits
// does not read either.
std::optional<std::int64_t> pricingInt(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_number_integer()) return admin_json::asInt(value);
  if (value.is_number_float()) {
    const double truncated = std::trunc(value.get<double>());
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (!std::isfinite(truncated) || truncated >= limit || truncated < -limit) return std::nullopt;
    return static_cast<std::int64_t>(truncated);
  }
  return seller_json::parseIntegerText(admin_json::textForm(value));
}

// The pricing real reader: a JSON number as it is, any other value read from its text form as
// decimal text; none for null and for what does not read. "NaN" and "Infinity" do not read: a
// price that is no finite number would go back to the service as null on the next save.
std::optional<double> pricingReal(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_number()) return value.get<double>();
  const std::optional<double> parsed = seller_json::parseDecimalText(admin_json::textForm(value));
  if (!parsed || !std::isfinite(*parsed)) return std::nullopt;
  return parsed;
}

// Reads the settings keys of `source` into `settings`, noting every key that fell back.
class PricingKeys {
public:
  PricingKeys(const Json& source, AdminPricingSettings& settings) : m_source(source), m_settings(settings) {}

  void real(const char* key, double& field) {
    if (const std::optional<double> value = pricingReal(admin_json::at(m_source, key))) {
      field = *value;
    } else {
      m_settings.fallbackKeys.append(QLatin1String(key));
    }
  }

  void integer(const char* key, std::int64_t& field) {
    if (const std::optional<std::int64_t> value = pricingInt(admin_json::at(m_source, key))) {
      field = *value;
    } else {
      m_settings.fallbackKeys.append(QLatin1String(key));
    }
  }

private:
  const Json& m_source;
  AdminPricingSettings& m_settings;
};

// Every settings key with its field, in the order of the fields and of the save body.
template <typename Visitor, typename Settings>
void eachPricingKey(Visitor& visit, Settings& s) {
  visit.real("delivery_base_fee", s.deliveryBaseFee);
  visit.real("delivery_base_km", s.deliveryBaseKm);
  visit.real("delivery_extra_per_km", s.deliveryExtraPerKm);
  visit.real("delivery_long_distance_start_km", s.deliveryLongDistanceStartKm);
  visit.real("delivery_long_distance_per_km", s.deliveryLongDistancePerKm);
  visit.real("delivery_discount_order2", s.deliveryDiscountOrder2);
  visit.real("delivery_discount_order3", s.deliveryDiscountOrder3);
  visit.real("delivery_discount_order4plus", s.deliveryDiscountOrder4Plus);
  visit.real("seller_fee_percent", s.sellerFeePercent);
  visit.real("delivery_platform_fee_flat", s.deliveryPlatformFeeFlat);
  visit.real("customer_fee_under_200", s.customerFeeUnder200);
  visit.real("customer_fee_200_to_500", s.customerFee200To500);
  visit.real("customer_fee_500_to_1500", s.customerFee500To1500);
  visit.real("customer_fee_above_1500_percent", s.customerFeeAbove1500Percent);
  visit.real("delivery_cash_on_hand_limit", s.deliveryCashOnHandLimit);
  visit.real("seller_delivery_pending_cash_confirmation_limit", s.sellerDeliveryPendingCashConfirmationLimit);
  visit.integer("reward_points_per_egp", s.rewardPointsPerEgp);
  visit.real("reward_order_earn_points_per_egp", s.rewardOrderEarnPointsPerEgp);
  visit.integer("reward_referrer_points", s.rewardReferrerPoints);
  visit.integer("reward_referred_points", s.rewardReferredPoints);
  visit.integer("reward_free_delivery_points", s.rewardFreeDeliveryPoints);
}

// Writes every settings key into a body, reals as reals and integers as integers.
class PricingBody {
public:
  explicit PricingBody(Json& body) : m_body(body) {}
  void real(const char* key, double value) { m_body[key] = value; }
  void integer(const char* key, std::int64_t value) { m_body[key] = value; }

private:
  Json& m_body;
};

}  // namespace

AdminStoreDeliveryPricing AdminStoreDeliveryPricing::fromJson(const Json& json) {
  using namespace admin_json;
  AdminStoreDeliveryPricing p;
  p.sellerId = pricingInt(at(json, "seller_id")).value_or(0);
  p.id = plainText(json, "id");
  p.name = plainText(json, "name");
  p.freeDeliveryToday = exactTrue(json, "free_delivery_today");
  for (const auto& [key, field] : {std::pair{"free_delivery_min_order_amount", &p.freeDeliveryMinOrderAmount},
                                   std::pair{"delivery_discount_percent", &p.deliveryDiscountPercent}}) {
    if (const Json* value = json::find(json, key)) *field = pricingReal(*value).value_or(0.0);
  }
  return p;
}

AdminPricingSettings AdminPricingSettings::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& body = asMap(json);
  const Json* pricing = nullableMap(at(body, "pricing"));
  const Json& source = pricing ? *pricing : body;
  AdminPricingSettings s;
  PricingKeys keys(source, s);
  eachPricingKey(keys, s);
  s.storeDeliveryPricing = mappedRecords<AdminStoreDeliveryPricing>(json::find(body, "store_delivery_pricing"));
  const Json* updatedAt = json::find(body, "updated_at");
  if (!updatedAt) updatedAt = json::find(source, "updated_at");
  if (updatedAt) s.updatedAt = asNullableString(*updatedAt);
  return s;
}

AdminPricingSettings AdminPricingSettings::copyWith(std::optional<std::int64_t> rewardPointsPerEgp,
                                                    std::optional<double> rewardOrderEarnPointsPerEgp,
                                                    std::optional<std::int64_t> rewardReferrerPoints,
                                                    std::optional<std::int64_t> rewardReferredPoints,
                                                    std::optional<std::int64_t> rewardFreeDeliveryPoints,
                                                    std::optional<std::vector<AdminStoreDeliveryPricing>> storeDeliveryPricing) const {
  AdminPricingSettings copy = *this;
  if (rewardPointsPerEgp) copy.rewardPointsPerEgp = *rewardPointsPerEgp;
  if (rewardOrderEarnPointsPerEgp) copy.rewardOrderEarnPointsPerEgp = *rewardOrderEarnPointsPerEgp;
  if (rewardReferrerPoints) copy.rewardReferrerPoints = *rewardReferrerPoints;
  if (rewardReferredPoints) copy.rewardReferredPoints = *rewardReferredPoints;
  if (rewardFreeDeliveryPoints) copy.rewardFreeDeliveryPoints = *rewardFreeDeliveryPoints;
  if (storeDeliveryPricing) copy.storeDeliveryPricing = std::move(*storeDeliveryPricing);
  return copy;
}

Json AdminPricingSettings::toJson() const {
  Json body = Json::object();
  PricingBody writer(body);
  eachPricingKey(writer, *this);
  return body;
}

}  // namespace kivo
