/*
 * Turns the reply about the ride service into one RideServiceStatus and decides from it whether a
 * place is served. RideServiceStatus::fromJson reads the top level, passes the pricing object to
 * RidePricing and the surge object to RideSurgeInfo, and looks into pricing again for settings
 * that the top level lacks. isAreaEnabled needs no JSON: it works on the parsed lists, first the
 * governorates and then the cities, and both tests must pass.
 */
#include "features/rides/domain/ride_service_status.h"

#include "core/utils/json_read.h"
#include "features/rides/domain/ride_json_read.h"

#include <QRegularExpression>

namespace kivo {

namespace {

// Brings two spellings of a governorate to one comparable form. The outer blanks go first because
// the pattern is anchored at the start: " محافظة القاهرة" becomes "القاهرة". The word alone stays
// as it is, since the pattern wants a blank behind it.
QString normalisedGovernorate(const QString& name) {
  static const QRegularExpression prefix(QStringLiteral("^محافظة\\s+"));
  QString text = name.trimmed().toLower();
  text.remove(prefix);
  return text.trimmed();
}

// Every text contains the empty one, so a blank argument would match any place; isAreaEnabled
// drops blanks before it asks.
bool eitherContains(const QString& a, const QString& b) { return a.contains(b) || b.contains(a); }

// The "ar" or "en" text of a title or message object, the default when absent.
QString statusTextOf(const Json& status, std::string_view object, std::string_view language, const QString& fallback) {
  // Each language falls back by itself: a title object with only "ar" still gets the English
  // default.
  return ride_strict::textOr(ride_strict::objectOrEmpty(status, object), language, fallback);
}

// The top-level value of `key`, else the pricing object's.
const Json& statusOrPricing(const Json& status, const Json& pricing, std::string_view key) {
  // Returns the object to read from, not the value, so the caller can apply its own reader and
  // default. When neither object has the key, pricing comes back and that reader ends at its
  // default.
  return json::find(status, key) ? status : pricing;
}

}  // namespace

RidePricing RidePricing::fromJson(const Json& json) {
  using namespace ride_strict;
  // Starts from the initial values in the struct, and most reads pass the field itself as the
  // default, so a tariff default is kept in one place, the header.
  RidePricing p;
  p.baseFareInside = real(json, "base_fare_inside", p.baseFareInside);
  p.kmRateInside = real(json, "km_rate_inside", p.kmRateInside);
  p.baseFareOutside = real(json, "base_fare_outside", p.baseFareOutside);
  p.kmRateOutside = real(json, "km_rate_outside", p.kmRateOutside);
  p.baseFareFreight = real(json, "base_fare_freight", p.baseFareFreight);
  p.kmRateFreight = real(json, "km_rate_freight", p.kmRateFreight);
  p.scooterBaseFare = real(json, "scooter_base_fare", p.scooterBaseFare);
  p.scooterKmRate = real(json, "scooter_km_rate", p.scooterKmRate);
  p.scooterMinFare = real(json, "scooter_min_fare", p.scooterMinFare);
  const Json* tiered = json::find(json, "tiered_distance_enabled");
  // Read by hand, so a wrong type switches the tiers off instead of throwing: true, 1 and 1.0 turn
  // them on, while 0, 2 and "1" do not.
  p.tieredDistanceEnabled = tiered && ((tiered->is_boolean() && tiered->get<bool>()) ||
                                       (tiered->is_number() && tiered->get<double>() == 1.0));
  p.longDistanceThresholdKm = real(json, "long_distance_threshold_km", p.longDistanceThresholdKm);
  p.kmRateAboveThreshold = real(json, "km_rate_above_threshold", p.kmRateAboveThreshold);
  p.scooterKmRateAboveThreshold = real(json, "scooter_km_rate_above_threshold", p.scooterKmRateAboveThreshold);
  p.scooterDiscountPercent = real(json, "scooter_discount_percent", p.scooterDiscountPercent);
  p.minFare = real(json, "min_fare", p.minFare);
  return p;
}

RideSurgeInfo RideSurgeInfo::fromJson(const Json& json) {
  using namespace ride_strict;
  RideSurgeInfo s;
  s.active = trueOnly(json, "active");
  // A surge object without a multiplier counts as 1, whereas the flat pricing keys read in
  // RideServiceStatus::fromJson assume 1.25.
  s.multiplier = real(json, "multiplier", 1);
  s.percent = whole(json, "percent", 0);
  s.label = text(json, "label");
  s.amount = real(json, "amount", 0);
  s.startTime = text(json, "start_time");
  s.endTime = text(json, "end_time");
  return s;
}

RideServiceStatus RideServiceStatus::fromJson(const Json& json) {
  using namespace ride_strict;
  RideServiceStatus status;
  status.isEnabled = trueOnly(json, "is_enabled");
  status.disabledTitleAr = statusTextOf(json, "disabled_title", "ar", defaultDisabledTitleAr());
  status.disabledTitleEn = statusTextOf(json, "disabled_title", "en", defaultDisabledTitleEn());
  status.disabledMessageAr = statusTextOf(json, "disabled_message", "ar", defaultDisabledMessageAr());
  status.disabledMessageEn = statusTextOf(json, "disabled_message", "en", defaultDisabledMessageEn());
  status.captainSignupOpen = notFalse(json, "allow_captain_registration");
  status.captainTermsAr = statusTextOf(json, "captain_terms", "ar", defaultCaptainTermsAr());
  const Json& pricing = objectOrEmpty(json, "pricing");
  status.pricing = RidePricing::fromJson(pricing);
  status.servedCities = textList(json, "enabled_cities");
  status.servedGovernorates = textList(json, "enabled_governorates");
  // A top-level value wins over the one in pricing: true above and false in pricing leaves the
  // wallet allowed, and false in pricing counts only when the top level has no such key. The late
  // cancellation fee below follows the same order.
  status.walletPaymentAllowed = notFalse(statusOrPricing(json, pricing, "enable_wallet_payment"), "enable_wallet_payment");
  status.lateCancelFee = real(statusOrPricing(json, pricing, "late_cancel_fee"), "late_cancel_fee", 15);
  status.userWalletBalance = real(json, "user_wallet_balance", 0);
  // A surge object is taken even when its "active" is false, and the pricing keys are then not
  // looked at. Whoever uses surge has to test active as well as its presence.
  const Json* surge = json::find(json, "surge");
  if (surge && surge->is_object()) {
    status.surge = RideSurgeInfo::fromJson(*surge);
  } else if (trueOnly(pricing, "surge_active")) {
    // amount has no flat key and keeps its 0.
    RideSurgeInfo flat;
    flat.active = true;
    flat.multiplier = real(pricing, "surge_multiplier", 1.25);
    flat.percent = whole(pricing, "surge_percent", 25);
    flat.label = text(pricing, "surge_label");
    flat.startTime = text(pricing, "surge_start_time");
    flat.endTime = text(pricing, "surge_end_time");
    status.surge = flat;
  }
  return status;
}

QString RideServiceStatus::defaultDisabledTitleAr() { return QStringLiteral("خدمة المشاوير والتوصيل"); }

QString RideServiceStatus::defaultDisabledTitleEn() { return QStringLiteral("Ride Hailing Service"); }

QString RideServiceStatus::defaultDisabledMessageAr() {
  return QStringLiteral("خدمة المشاوير غير متوفرة في الوقت الحالي - جاري تجهيز أسطول الكباتن، انتظرونا قريباً!");
}

QString RideServiceStatus::defaultDisabledMessageEn() {
  return QStringLiteral("Ride service is currently unavailable. Coming soon!");
}

QString RideServiceStatus::defaultCaptainTermsAr() {
  // The numbers belong to the texts, so an added or removed line means renumbering the others by
  // hand.
  return QStringList{
      QStringLiteral("1. الالتزام بجميع القوانين وقواعد المرور والقيادة الآمنة."),
      QStringLiteral("2. الحفاظ على سرية وخصوصية بيانات العملاء والتعامل بأعلى درجات الاحترام واللباقة."),
      QStringLiteral("3. التأكد من نظافة وصلاحية المركبة وسريان رخصة القيادة ورخصة التسيير."),
      QStringLiteral("4. الالتزام بالتعريفة والأجرة المحسوبة في التطبيق دون المطالبة بأي مبالغ إضافية."),
      QStringLiteral("5. سداد نسبة عمولة المنصة المحددة وفق الفواتير الصادرة بشكل منتظم."),
      QStringLiteral("6. يحق للإدارة تعليق أو إيقاف الحساب في حال ثبوت مخالفة المعايير أو تكرار الشكاوى."),
  }
      .join(QLatin1Char('\n'));
}

bool RideServiceStatus::isAreaEnabled(const std::optional<QString>& city, const std::optional<QString>& governorate,
                                      const std::optional<QString>& region) const {
  if (!isEnabled) return false;
  // An absent or blank governorate skips this test only; the city test below still decides.
  if (!servedGovernorates.isEmpty() && governorate && !governorate->trimmed().isEmpty()) {
    const QString wanted = normalisedGovernorate(*governorate);
    bool passed = false;
    for (const QString& entry : servedGovernorates) {
      const QString served = normalisedGovernorate(entry);
      // Blank entries are passed over because they would match everything. If the list holds
      // nothing but blanks, passed stays false and a named governorate is refused.
      if (served.isEmpty() || wanted.isEmpty()) continue;
      // Containment in either direction lets a longer and a shorter form of a name meet: "greater
      // cairo" matches a served "cairo", and the other way round.
      if (eitherContains(wanted, served)) {
        passed = true;
        break;
      }
    }
    if (!passed) return false;
  }
  // An empty list sets no limit, so with no cities listed the governorate test alone has decided.
  if (servedCities.isEmpty()) return true;
  const QString cityText = city.value_or(QString()).trimmed().toLower();
  const QString regionText = region.value_or(QString()).trimmed().toLower();
  for (const QString& entry : servedCities) {
    const QString served = entry.trimmed().toLower();
    if (served.isEmpty()) continue;
    // One match by city or region is enough. With "Nasr City" served, the region "nasr city,
    // cairo" passes even when the city is blank.
    if (!cityText.isEmpty() && eitherContains(cityText, served)) return true;
    if (!regionText.isEmpty() && eitherContains(regionText, served)) return true;
  }
  // Once the list has entries, a place with neither a city nor a region ends here and is refused.
  return false;
}

}  // namespace kivo
