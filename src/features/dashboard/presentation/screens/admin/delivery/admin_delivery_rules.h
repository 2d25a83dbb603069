#pragma once

// What the administration's delivery pages decide without drawing: the partners' cash custody and
// status chips, the fleet panel's reading of the fleet map, the partner detail's money texts, the
// office editor's fields and body, the delivery pricing fields and the store overrides, and the
// Lucky Hour status and countdown.

#include "core/utils/json.h"
#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"
#include "features/dashboard/domain/admin/delivery/admin_delivery_office_records.h"
#include "features/dashboard/domain/admin/delivery/admin_pricing_settings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace kivo::admin {

// ---- Delivery partners -------------------------------------------------------------------------

// One status chip of the partners list: the key it filters by and its label (Arabic in every
// language).
struct DeliveryStatusChip {
  const char* key;
  const char* label;
};
const std::array<DeliveryStatusChip, 7>& deliveryStatusChips();

// The cash on hand with no decimals and " ج.م", then " ⚠️" over the limit, in every language:
// 349.6 over the limit -> "350 ج.م ⚠️".
QString deliveryCashCustodyText(double cashOnHand, bool overLimit);
// A row counts as blocked when its status, lower-cased, holds "blocked".
bool deliveryStatusBlocked(const QString& status);

// " ⚠️": a blank, the warning sign and the emoji selector.
QString deliveryWarningMark();

// ---- Fleet map ---------------------------------------------------------------------------------

// The four counts of the fleet map's "summary" (0 for a missing count or a summary that is no
// object).
struct FleetSummary {
  std::int64_t online = 0;
  std::int64_t onDelivery = 0;
  std::int64_t onBreak = 0;
  std::int64_t cashOverLimit = 0;
  bool operator==(const FleetSummary&) const = default;
};
FleetSummary fleetSummaryOf(const Json& fleetMap);
// "غرفة التوجيه والأسطول المباشر — متصل: 4 | بالمشوار: 2 | استراحة: 1 | فوق حد الكاش: 0".
QString fleetSummaryLine(const FleetSummary& summary);
// The objects of the map's list `key` ("unassigned_orders", "drivers") in order; none when it is
// no list.
std::vector<Json> fleetObjects(const Json& fleetMap, const char* key);
// An order's or driver's "id" as a whole number (the integer part of a number); none when it is
// missing or no number.
std::optional<std::int64_t> fleetEntryId(const Json& entry);
// "#" id " • " store " (" city ") • " minutes "د"; a missing value shows "-".
QString fleetOrderChipText(const Json& order);
// The same as a chip draws it: the number a Latin run, the store and the city each in its own
// direction, so that, made a paragraph of its page (inReadingDirection), it reads in that order
// from the start of a page of either direction.
QString fleetOrderChipShown(const Json& order);
// name " (" availability ") - طلبات: " active orders (0 when missing); a missing text shows "-".
QString fleetDriverEntryText(const Json& driver);
// "طلبات جاهزة بانتظار التعيين (" count "):".
QString fleetWaitingLine(std::size_t count);
inline constexpr std::size_t kFleetOrderChips = 8;

// ---- Partner detail ----------------------------------------------------------------------------

// Every run of ASCII digits of `id` joined, leading zeros kept ("DLV-0042" -> "0042", "A4-2" ->
// "42"); "" when it has none.
QString deliveryDigitText(const QString& id);
// "EGP " and the amount with no decimals, in every language: 1234.5 -> "EGP 1235".
QString deliveryEgp(double amount);
// "EGP " cash " / " limit, both with no decimals, then " ⚠️" over the limit.
QString deliveryCashChipText(double cashOnHand, double maxCashLimit, bool overLimit);
// Whether an order of the partner matches the applied search: its id, customer, status, date or
// total with no decimals holds the trimmed, lower-cased query (an empty query matches all).
bool deliveryOrderMatches(const AdminDeliveryOrderSummary& order, const QString& query);
// The payout wallet chip: the provider, a blank and the number, trimmed; none without a number.
std::optional<QString> payoutWalletChipText(const std::optional<QString>& provider, const std::optional<QString>& number);
std::optional<QString> deliveryWalletChipText(const AdminDeliveryDetailsDelivery& delivery);
// The applicant's payout method as the review shows it: "bank", "wallet", "insta" in Arabic,
// anything else as it comes.
QString applicationPayoutMethodText(const QString& method);
// A position is usable when both coordinates are given, finite and not both 0.
bool usablePosition(std::optional<double> latitude, std::optional<double> longitude);

// ---- Delivery office editor --------------------------------------------------------------------

// The editor's seven texts and its switch.
struct OfficeEditorFields {
  QString name;
  QString code;
  QString commission;
  QString storeRequestCut;
  QString appOrderShare;
  QString lateDeduction;
  QString maxActiveOrders;
  bool active = true;
  bool operator==(const OfficeEditorFields&) const = default;
};
// A new office: empty name, code and maximum, "0.00", "2.00", "50.00", "0.00", active.
OfficeEditorFields newOfficeEditorFields();
// An office to edit: name and code as they are, the four rates with two decimals, the maximum as
// a whole number or empty, the active flag.
OfficeEditorFields officeEditorFields(const AdminDeliveryOfficeRow& office);
OfficeEditorFields officeEditorFields(const AdminDeliveryOfficeDetailsOffice& office);
// The body of the save: the name trimmed, the code trimmed (null when blank, by the repository),
// each rate the number its trimmed text reads as with a point (else 0, 2, 50, 0) and the maximum
// a whole number (else none).
AdminDeliveryOfficeInput officeInputFromFields(const OfficeEditorFields& fields);
// A decimal number written with a point ("12.5", "-3", "2e3"); none for a comma, letters, NaN or
// an infinity.
std::optional<double> pointDecimal(const QString& text);

// ---- Delivery pricing --------------------------------------------------------------------------

// How a pricing field shows and reads its value.
enum class PricingFieldForm {
  plain,          // the value with two decimals
  percentOne,     // the fraction x 100 with one decimal
  percentTwo,     // the fraction x 100 with two decimals
};
// One of the sixteen fields, in screen order.
struct PricingFieldSpec {
  const char* key;  // the JSON key, also the field's name
  const char* english;
  const char* arabic;
  const char* suffix;
  const char* hint;
  PricingFieldForm form;
  int card;  // 0 delivery fee, 1 discounts, 2 platform fees, 3 customer fee, 4 cash policy
};
const std::array<PricingFieldSpec, 16>& pricingFieldSpecs();
// The field's value in `settings`, in the unit the field shows (percentages x 100).
double pricingFieldShownValue(const AdminPricingSettings& settings, const PricingFieldSpec& spec);
// The field's text: the shown value with the form's decimals.
QString pricingFieldText(const AdminPricingSettings& settings, const PricingFieldSpec& spec);
// A field's reading: the number of its trimmed text written with a point, else `fallback`; 0 when
// negative.
double readPricingField(const QString& text, double fallback);
// A percentage as a fraction: divided by 100 and held to 0..1.
double pctToFraction(double percent);
// The settings to save: `shown` with the sixteen fields read from `texts` (in spec order, the
// fallback of each the value `shown` holds in the field's unit); rewards, stores and time kept.
AdminPricingSettings pricingSettingsFromTexts(const AdminPricingSettings& shown, const QStringList& texts);

// ---- Store delivery overrides ------------------------------------------------------------------

// An override amount or discount percentage as its field shows it: two decimals when it is not
// whole, none when it is (300, 12.50, 20; 0.07 x 100 -> "7.00"); empty for none.
QString storeOverrideFieldText(std::optional<double> value);
// The discount field's text of a stored fraction (x 100).
QString storeOverrideDiscountText(std::optional<double> fraction);
// The amount field's reading: empty text is none, "," counts as "."; a text that still reads as
// no number is refused (nullopt inside); a negative number 0.
struct StoreOverrideAmount {
  bool valid = true;
  std::optional<double> amount;
};
StoreOverrideAmount readStoreOverrideAmount(const QString& text);
// The discount field's reading: empty is none; otherwise the number (0 when it reads as none)
// divided by 100 and held to 0..1.
std::optional<double> readStoreOverrideDiscount(const QString& text);
// `settings` with every override of `saved`'s seller id replaced by `saved`.
AdminPricingSettings withStoreOverride(const AdminPricingSettings& settings, const AdminStoreDeliveryPricing& saved);

// ---- Lucky Hour --------------------------------------------------------------------------------

// The status of GET /admin/lucky-hour as the card reads it.
struct LuckyHourStatus {
  bool running = false;                 // data.is_active exactly true
  std::optional<Json> active;           // data.active when it is an object
  std::optional<std::int64_t> activeId;  // its id, when a number
  std::optional<QString> endsAt;         // its "ends_at", when present (text form)
  std::int64_t ordersCount = 0;
  std::vector<Json> upcoming;            // the objects of data.upcoming
};
// The card's view of `data` (none: nothing loaded, the inactive layout).
LuckyHourStatus luckyHourStatusOf(const std::optional<Json>& data);
// The end as a local moment; none when it cannot be read.
std::optional<QDateTime> luckyHourEnd(const QString& endsAt);
// The remaining time as the countdown shows it: "59:07", "01:05:09", "26:00:00", "00:00"; the
// ended text for a negative remainder.
QString luckyHourCountdownText(std::chrono::milliseconds remaining);
QString luckyHourEndedText();  // "00:00 (انتهت)"
// What an upcoming entry shows of its "starts_at": the part after its last blank, the whole text
// without one, nothing without a value.
QString luckyHourStartShown(const Json& entry);
// The wait before the next status load when the service keeps reporting a running hour whose end
// has passed: none for the first ending (at once), then 10 s, 20 s, 40 s and 60 s from then on.
std::chrono::milliseconds luckyHourEndedReloadDelay(int repeatedEndings);

}  // namespace kivo::admin
