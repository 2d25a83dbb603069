/*
 * Turns the JSON and settings records of the delivery admin pages into display text, and typed
 * text back into values. The readers of service JSON accept missing or wrongly typed members,
 * giving "-", 0, an empty list or no value instead of failing. Office and pricing forms go both
 * ways: a record is formatted into field texts, and the edited texts are parsed again with a
 * fallback for what cannot be read. Percent prices are stored as fractions but shown and typed as
 * percentages, so both directions must scale by the same 100. The functions keep no state between
 * calls; the only statics are two constant tables.
 */
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"

#include "core/utils/date_forms.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/domain/admin/stores/admin_store_figures.h"

#include <algorithm>
#include <cmath>

namespace kivo::admin {

namespace {

// A value of the fleet map shown as it comes; "-" when it is missing or null.
QString deliveryRulesShown(const Json& entry, std::string_view key) {
  const Json* value = json::find(entry, key);
  if (!value || value->is_null()) return QStringLiteral("-");
  return json::toText(*value);
}

// A count of the fleet map: the integer part of a number, else 0.
std::int64_t deliveryRulesCount(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  // A number sent as text, such as "5", also counts as 0, since only a JSON number passes.
  if (!value || !value->is_number()) return 0;
  return json::toIntTruncating(*value);
}

// Pads one leading zero, so 7 gives "07" and 12 stays "12". The value must not be negative, as the
// sign would land after the zero; luckyHourCountdownText returns before calling this for a
// negative time.
QString deliveryRulesTwoDigits(std::int64_t value) {
  return value < 10 ? QLatin1Char('0') + QString::number(value) : QString::number(value);
}

}  // namespace

// ---- Delivery partners -------------------------------------------------------------------------

const std::array<DeliveryStatusChip, 7>& deliveryStatusChips() {
  // Built on the first call and kept for the life of the program, so callers may hold the returned
  // reference.
  static const std::array<DeliveryStatusChip, 7> chips = {{
      {"all", "الكل"},
      {"online", "متصل 🟢"},
      {"on_delivery", "في توصيل 🚚"},
      {"break", "استراحة ☕"},
      {"offline", "غير متصل ⚪"},
      {"blocked", "محظور 🚫"},
      {"cash_over_limit", "تجاوز حد الكاش ⚠️"},
  }};
  return chips;
}

// The leading blank lets callers append the mark directly to an amount. U+FE0F after the sign asks
// for its emoji form instead of the plain text glyph.
QString deliveryWarningMark() { return QStringLiteral(" \u26A0\uFE0F"); }

QString deliveryCashCustodyText(double cashOnHand, bool overLimit) {
  QString text = formatFixedDecimals(cashOnHand, 0) + QStringLiteral(" ج.م");
  if (overLimit) text += deliveryWarningMark();
  return text;
}

// Matches the word anywhere in the status and in any letter case, so a longer status that contains
// "blocked" counts too.
bool deliveryStatusBlocked(const QString& status) { return status.toLower().contains(QLatin1String("blocked")); }

// ---- Fleet map ---------------------------------------------------------------------------------

FleetSummary fleetSummaryOf(const Json& fleetMap) {
  FleetSummary summary;
  const Json* block = json::find(fleetMap, "summary");
  // Without a summary object the default-made summary is returned, so a broken reply still yields
  // a line to show.
  if (!block || !block->is_object()) return summary;
  summary.online = deliveryRulesCount(*block, "online_drivers");
  summary.onDelivery = deliveryRulesCount(*block, "on_delivery_drivers");
  summary.onBreak = deliveryRulesCount(*block, "break_drivers");
  summary.cashOverLimit = deliveryRulesCount(*block, "cash_over_limit_drivers");
  return summary;
}

QString fleetSummaryLine(const FleetSummary& summary) {
  return QStringLiteral("غرفة التوجيه والأسطول المباشر — متصل: ") + QString::number(summary.online) +
         QStringLiteral(" | بالمشوار: ") + QString::number(summary.onDelivery) + QStringLiteral(" | استراحة: ") +
         QString::number(summary.onBreak) + QStringLiteral(" | فوق حد الكاش: ") + QString::number(summary.cashOverLimit);
}

// Returns copies, so the result stays valid after the fleet map is replaced. A missing key or a
// value that is not a list gives an empty vector.
std::vector<Json> fleetObjects(const Json& fleetMap, const char* key) {
  std::vector<Json> objects;
  const Json* list = json::find(fleetMap, key);
  if (!list || !list->is_array()) return objects;
  for (const Json& entry : *list) {
    // Entries that are not objects are dropped, so later lookups by key can rely on an object;
    // positions in the result may therefore differ from those in the source list.
    if (entry.is_object()) objects.push_back(entry);
  }
  return objects;
}

// An id sent as text gives no value. Callers that only display it fall back to 0, while
// luckyHourStatusOf keeps the absence.
std::optional<std::int64_t> fleetEntryId(const Json& entry) {
  const Json* id = json::find(entry, "id");
  if (!id || !id->is_number()) return std::nullopt;
  return json::toIntTruncating(*id);
}

// An order with id 12 that has waited 7 minutes reads "#12 • store (city) • 7د"; a missing id
// shows as "#0" and other missing parts as "-".
QString fleetOrderChipText(const Json& order) {
  return QStringLiteral("#") + QString::number(fleetEntryId(order).value_or(0)) + QStringLiteral(" • ") +
         deliveryRulesShown(order, "store_name") + QStringLiteral(" (") + deliveryRulesShown(order, "city") +
         QStringLiteral(") • ") + deliveryRulesShown(order, "waiting_minutes") + QStringLiteral("د");
}

// Has the same pieces in the same order as fleetOrderChipText, so a change of wording belongs in
// both. Here the id passes through latinRun and the store name and city through dataRun, because
// they are mixed into right-to-left text.
QString fleetOrderChipShown(const Json& order) {
  return latinRun(QStringLiteral("#") + QString::number(fleetEntryId(order).value_or(0))) + QStringLiteral(" • ") +
         dataRun(deliveryRulesShown(order, "store_name")) + QStringLiteral(" (") + dataRun(deliveryRulesShown(order, "city")) +
         QStringLiteral(") • ") + deliveryRulesShown(order, "waiting_minutes") + QStringLiteral("د");
}

QString fleetDriverEntryText(const Json& driver) {
  return deliveryRulesShown(driver, "name") + QStringLiteral(" (") + deliveryRulesShown(driver, "availability_status") +
         QStringLiteral(") - طلبات: ") + QString::number(deliveryRulesCount(driver, "active_orders_count"));
}

QString fleetWaitingLine(std::size_t count) {
  return QStringLiteral("طلبات جاهزة بانتظار التعيين (") + QString::number(count) + QStringLiteral("):");
}

// ---- Partner detail ----------------------------------------------------------------------------

QString deliveryDigitText(const QString& id) {
  QString digits;
  for (const QChar c : id) {
    // Compares with '0' to '9' instead of using QChar::isDigit, which would also accept digits of
    // other scripts. Leading zeros survive: "D-0042" gives "0042".
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  }
  return digits;
}

QString deliveryEgp(double amount) { return QStringLiteral("EGP ") + formatFixedDecimals(amount, 0); }

// Only the first amount carries the currency: 300 of 2000 over the limit gives "EGP 300 / 2000"
// followed by the warning mark. The flag is taken as given and not worked out from the two
// amounts.
QString deliveryCashChipText(double cashOnHand, double maxCashLimit, bool overLimit) {
  QString text = deliveryEgp(cashOnHand) + QStringLiteral(" / ") + formatFixedDecimals(maxCashLimit, 0);
  if (overLimit) text += deliveryWarningMark();
  return text;
}

// An empty or blank query matches every order, so clearing the search box brings the whole list
// back.
bool deliveryOrderMatches(const AdminDeliveryOrderSummary& order, const QString& query) {
  const QString q = query.trimmed().toLower();
  if (q.isEmpty()) return true;
  // The fields are searched one by one, so a query that spans two of them finds nothing. The total
  // is searched as text without decimals, the way formatFixedDecimals writes it.
  for (const QString& field : {order.id, order.customer, order.status, order.date, formatFixedDecimals(order.total, 0)}) {
    if (field.toLower().contains(q)) return true;
  }
  return false;
}

// The number decides whether there is a chip: a provider alone gives none. With a number but no
// provider, the final trim removes the blank that would otherwise lead the text.
std::optional<QString> payoutWalletChipText(const std::optional<QString>& provider, const std::optional<QString>& number) {
  if (!number || number->trimmed().isEmpty()) return std::nullopt;
  return (provider.value_or(QString()) + QLatin1Char(' ') + *number).trimmed();
}

std::optional<QString> deliveryWalletChipText(const AdminDeliveryDetailsDelivery& delivery) {
  return payoutWalletChipText(delivery.payoutWalletProvider, delivery.payoutWalletNumber);
}

QString applicationPayoutMethodText(const QString& method) {
  if (method == QLatin1String("bank")) return QStringLiteral("حساب بنكي");
  if (method == QLatin1String("wallet")) return QStringLiteral("محفظة إلكترونية");
  if (method == QLatin1String("insta")) return QStringLiteral("إنستاباي");
  // A method not known here is shown as it came. The comparisons are case-sensitive, so "Bank"
  // also ends up here.
  return method;
}

bool usablePosition(std::optional<double> latitude, std::optional<double> longitude) {
  if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude)) return false;
  // Exactly 0, 0 is taken as a position that was never set. A point with only one zero coordinate,
  // on the equator or the prime meridian, stays usable.
  return !(*latitude == 0.0 && *longitude == 0.0);
}

// ---- Delivery office editor --------------------------------------------------------------------

OfficeEditorFields newOfficeEditorFields() {
  // The four amounts equal the fallbacks in officeInputFromFields (0, 2, 50 and 0), so a new form
  // shows what an unreadable field would be saved as. Keep the two in step.
  OfficeEditorFields fields;
  fields.commission = QStringLiteral("0.00");
  fields.storeRequestCut = QStringLiteral("2.00");
  fields.appOrderShare = QStringLiteral("50.00");
  fields.lateDeduction = QStringLiteral("0.00");
  fields.active = true;
  return fields;
}

namespace {

// A template because the list row and the details record are separate types with the same member
// names; renaming a member in one of them stops its overload below from compiling.
template <typename Office>
OfficeEditorFields deliveryRulesOfficeFields(const Office& office) {
  OfficeEditorFields fields;
  fields.name = office.name;
  fields.code = office.code;
  fields.commission = formatFixedDecimals(office.defaultCommissionRate, 2);
  fields.storeRequestCut = formatFixedDecimals(office.adminStoreRequestCutPercent, 2);
  fields.appOrderShare = formatFixedDecimals(office.adminAppOrderSharePercent, 2);
  fields.lateDeduction = formatFixedDecimals(office.lateDeductionPerMinute, 2);
  // No limit is shown as an empty field rather than 0, which would read as a real limit.
  fields.maxActiveOrders = office.defaultMaxActiveOrders ? QString::number(*office.defaultMaxActiveOrders) : QString();
  fields.active = office.isActive;
  return fields;
}

}  // namespace

OfficeEditorFields officeEditorFields(const AdminDeliveryOfficeRow& office) { return deliveryRulesOfficeFields(office); }
OfficeEditorFields officeEditorFields(const AdminDeliveryOfficeDetailsOffice& office) { return deliveryRulesOfficeFields(office); }

// Refuses a comma outright, since "1,500" could mean one and a half or fifteen hundred. The caller
// then uses its own fallback. The store override readers differ: they turn the comma into a point.
std::optional<double> pointDecimal(const QString& text) {
  if (text.contains(QLatin1Char(','))) return std::nullopt;
  return json::parseDecimalNumber(text);
}

AdminDeliveryOfficeInput officeInputFromFields(const OfficeEditorFields& fields) {
  AdminDeliveryOfficeInput input;
  input.name = fields.name.trimmed();
  input.code = fields.code.trimmed();
  // An unreadable rate is replaced by the fixed default, not by the office's earlier value: "12,5"
  // here is sent as 0.0, and the same text as the app order share as 50.0.
  input.defaultCommissionRate = pointDecimal(fields.commission.trimmed()).value_or(0.0);
  input.adminStoreRequestCutPercent = pointDecimal(fields.storeRequestCut.trimmed()).value_or(2.0);
  input.adminAppOrderSharePercent = pointDecimal(fields.appOrderShare.trimmed()).value_or(50.0);
  input.lateDeductionPerMinute = pointDecimal(fields.lateDeduction.trimmed()).value_or(0.0);
  input.defaultMaxActiveOrders = readWholeText(fields.maxActiveOrders.trimmed());
  input.isActive = fields.active;
  return input;
}

// ---- Delivery pricing --------------------------------------------------------------------------

const std::array<PricingFieldSpec, 16>& pricingFieldSpecs() {
  using F = PricingFieldForm;
  // The row order is a contract: pricingSettingsFromTexts matches text i to row i, so moving a row
  // means moving its text too. The key must also be known to deliveryRulesPricingSlot, and the
  // form decides whether the value is scaled by 100. The last number, 0 to 4, groups the rows.
  static const std::array<PricingFieldSpec, 16> specs = {{
      {"delivery_base_fee", "Base fee", "الرسوم الأساسية", "EGP", "25.00", F::plain, 0},
      {"delivery_base_km", "Base distance", "المسافة الأساسية", "km", "3.0", F::plain, 0},
      {"delivery_extra_per_km", "Extra per km", "الزيادة لكل كم", "EGP", "4.00", F::plain, 0},
      {"delivery_long_distance_start_km", "Long-distance tier starts at", "بدء الشريحة البعيدة", "km", "6.00", F::plain, 0},
      {"delivery_long_distance_per_km", "Per km after that", "سعر الكيلومتر بعد ذلك", "EGP", "6.00", F::plain, 0},
      {"delivery_discount_order2", "2nd order discount", "خصم الطلب الثاني", "%", "15", F::percentOne, 1},
      {"delivery_discount_order3", "3rd order discount", "خصم الطلب الثالث", "%", "25", F::percentOne, 1},
      {"delivery_discount_order4plus", "4th+ order discount", "خصم الطلب الرابع فأكثر", "%", "50", F::percentOne, 1},
      {"seller_fee_percent", "Seller fee", "عمولة المحل", "%", "1.0", F::percentTwo, 2},
      {"delivery_platform_fee_flat", "Delivery platform fee", "عمولة المنصة على التوصيل", "EGP", "0.50", F::plain, 2},
      {"customer_fee_under_200", "Under 200", "أقل من 200", "EGP", "2", F::plain, 3},
      {"customer_fee_200_to_500", "200 to 500", "من 200 إلى 500", "EGP", "5", F::plain, 3},
      {"customer_fee_500_to_1500", "500 to 1500", "من 500 إلى 1500", "EGP", "10", F::plain, 3},
      {"customer_fee_above_1500_percent", "Above 1500", "أكبر من 1500", "%", "1.00", F::percentTwo, 3},
      {"delivery_cash_on_hand_limit", "Cash on hand limit", "حد الكاش مع المندوب", "EGP", "2000", F::plain, 4},
      {"seller_delivery_pending_cash_confirmation_limit", "Delivery pending store confirmation limit",
       "حد إيقاف المندوب لحين تأكيد المحل", "EGP", "6000", F::plain, 4},
  }};
  return specs;
}

namespace {

// The place of a field's value in the record, by its key.
template <typename Settings>
auto deliveryRulesPricingSlot(Settings& settings, std::string_view key) -> decltype(&settings.deliveryBaseFee) {
  // Returns a pointer so that one mapping serves both reading and writing; with a const record the
  // pointer is const as well. The return type follows deliveryBaseFee, so the sixteen members must
  // share its type.
  if (key == "delivery_base_fee") return &settings.deliveryBaseFee;
  if (key == "delivery_base_km") return &settings.deliveryBaseKm;
  if (key == "delivery_extra_per_km") return &settings.deliveryExtraPerKm;
  if (key == "delivery_long_distance_start_km") return &settings.deliveryLongDistanceStartKm;
  if (key == "delivery_long_distance_per_km") return &settings.deliveryLongDistancePerKm;
  if (key == "delivery_discount_order2") return &settings.deliveryDiscountOrder2;
  if (key == "delivery_discount_order3") return &settings.deliveryDiscountOrder3;
  if (key == "delivery_discount_order4plus") return &settings.deliveryDiscountOrder4Plus;
  if (key == "seller_fee_percent") return &settings.sellerFeePercent;
  if (key == "delivery_platform_fee_flat") return &settings.deliveryPlatformFeeFlat;
  if (key == "customer_fee_under_200") return &settings.customerFeeUnder200;
  if (key == "customer_fee_200_to_500") return &settings.customerFee200To500;
  if (key == "customer_fee_500_to_1500") return &settings.customerFee500To1500;
  if (key == "customer_fee_above_1500_percent") return &settings.customerFeeAbove1500Percent;
  if (key == "delivery_cash_on_hand_limit") return &settings.deliveryCashOnHandLimit;
  // Any key not matched above lands here. A new table row without its own line would show this
  // limit and overwrite it on saving.
  return &settings.sellerDeliveryPendingCashConfirmationLimit;
}

}  // namespace

double pricingFieldShownValue(const AdminPricingSettings& settings, const PricingFieldSpec& spec) {
  const double stored = *deliveryRulesPricingSlot(settings, spec.key);
  // A stored fraction of 0.15 is shown as 15, while a plain value is passed on unchanged.
  return spec.form == PricingFieldForm::plain ? stored : stored * 100.0;
}

QString pricingFieldText(const AdminPricingSettings& settings, const PricingFieldSpec& spec) {
  // Both plain and percentTwo values get two decimals; a percentOne fraction of 0.15 becomes
  // "15.0".
  const int decimals = spec.form == PricingFieldForm::percentOne ? 1 : 2;
  return formatFixedDecimals(pricingFieldShownValue(settings, spec), decimals);
}

// The fallback must be in the unit the field shows, so 15 and not 0.15 for a percentage. A
// negative result is raised to 0.
double readPricingField(const QString& text, double fallback) {
  const double value = pointDecimal(text.trimmed()).value_or(fallback);
  return value < 0 ? 0.0 : value;
}

// The clamp keeps the stored fraction between 0 and 1: 15 gives 0.15 and 150 gives 1.0.
double pctToFraction(double percent) { return std::clamp(percent / 100.0, 0.0, 1.0); }

AdminPricingSettings pricingSettingsFromTexts(const AdminPricingSettings& shown, const QStringList& texts) {
  // Starting from a copy of the record keeps what has no field in the table, such as the store
  // overrides.
  AdminPricingSettings saved = shown;
  const auto& specs = pricingFieldSpecs();
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const PricingFieldSpec& spec = specs[i];
    // A list shorter than the table gives empty text for the remaining rows instead of reading
    // past its end.
    const QString text = qsizetype(i) < texts.size() ? texts[qsizetype(i)] : QString();
    // The fallback comes from the record shown, already scaled to percent where needed, so the
    // division by 100 below fits typed and fallback values alike.
    const double read = readPricingField(text, pricingFieldShownValue(shown, spec));
    *deliveryRulesPricingSlot(saved, spec.key) = spec.form == PricingFieldForm::plain ? read : pctToFraction(read);
  }
  return saved;
}

// ---- Store delivery overrides ------------------------------------------------------------------

QString storeOverrideFieldText(std::optional<double> value) {
  if (!value) return QString();
  // Whole exactly as the double stands: 0.07 x 100 is 7.000000000000001 and keeps its decimals.
  const bool whole = *value == std::round(*value);
  // A whole value drops its decimals, so 15 gives "15" and 12.5 gives "12.50".
  return formatFixedDecimals(*value, whole ? 0 : 2);
}

QString storeOverrideDiscountText(std::optional<double> fraction) {
  if (!fraction) return QString();
  // The fraction is scaled before the whole-number test, so 0.25 is judged as 25 and shown without
  // decimals.
  return storeOverrideFieldText(*fraction * 100.0);
}

// Keeps empty text apart from unreadable text: the first returns the default-made result, the
// second valid = false so that the caller can tell the user. "12,5" is read as 12.5, and a
// negative amount is raised to 0.
StoreOverrideAmount readStoreOverrideAmount(const QString& text) {
  const QString normalised = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
  if (normalised.isEmpty()) return {};
  const std::optional<double> number = json::parseDecimalNumber(normalised);
  if (!number) return {.valid = false, .amount = std::nullopt};
  return {.valid = true, .amount = std::max(0.0, *number)};
}

// Has no way to report an error: empty text means no discount value, while unreadable text counts
// as a discount of 0. "12,5" gives 0.125 and "150" is held at 1.0.
std::optional<double> readStoreOverrideDiscount(const QString& text) {
  const QString normalised = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
  if (normalised.isEmpty()) return std::nullopt;
  const double number = std::max(0.0, json::parseDecimalNumber(normalised).value_or(0.0));
  return std::clamp(number / 100.0, 0.0, 1.0);
}

AdminPricingSettings withStoreOverride(const AdminPricingSettings& settings, const AdminStoreDeliveryPricing& saved) {
  std::vector<AdminStoreDeliveryPricing> stores = settings.storeDeliveryPricing;
  // Only a store already in the list is replaced, matched by sellerId; a saved store that is not
  // there is not added. The work is done on a copy, so the caller's record is unchanged.
  for (AdminStoreDeliveryPricing& store : stores) {
    if (store.sellerId == saved.sellerId) store = saved;
  }
  // The arguments go by position, and the store list is the sixth.
  return settings.copyWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::move(stores));
}

// ---- Lucky Hour --------------------------------------------------------------------------------

LuckyHourStatus luckyHourStatusOf(const std::optional<Json>& data) {
  LuckyHourStatus status;
  if (!data || !data->is_object()) return status;
  const Json* isActive = json::find(*data, "is_active");
  // The flag is read apart from the "active" object below, so running may be false while an active
  // entry is present, and the other way round. A missing flag counts as not running.
  status.running = isActive && json::isExactTrue(*isActive);
  if (const Json* active = json::find(*data, "active"); active && active->is_object()) {
    status.active = *active;
    status.activeId = fleetEntryId(*active);
    // A missing or null end leaves endsAt as it was made, so no countdown target is invented.
    if (const Json* ends = json::find(*active, "ends_at"); ends && !ends->is_null()) status.endsAt = json::toText(*ends);
    status.ordersCount = deliveryRulesCount(*active, "orders_count");
  }
  status.upcoming = fleetObjects(*data, "upcoming");
  return status;
}

// A day written as yyyy-MM-dd fills positions 0 to 9, which puts the separator at position 10; the
// size is tested first so that short text is not read out of range. Text that does not parse gives
// no value.
std::optional<QDateTime> luckyHourEnd(const QString& endsAt) {
  QString text = endsAt.trimmed();
  // The service may write a blank between the day and the time.
  if (text.size() > 10 && text[10] == QLatin1Char(' ')) text[10] = QLatin1Char('T');
  std::optional<QDateTime> moment = parseIsoDateTime(text);
  if (!moment) return std::nullopt;
  return moment->toLocalTime();
}

QString luckyHourEndedText() { return QStringLiteral("00:00 (انتهت)"); }

QString luckyHourCountdownText(std::chrono::milliseconds remaining) {
  // Tested in milliseconds, before the division: -500 / 1000 truncates to 0 and would show as a
  // plain "00:00" instead of the ended text. Exactly 0 still counts as running.
  if (remaining.count() < 0) return luckyHourEndedText();
  const std::int64_t seconds = remaining.count() / 1000;
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = (seconds % 3600) / 60;
  const std::int64_t rest = seconds % 60;
  // Hours appear only when there are any: 125000 ms gives "02:05" and 3725000 ms gives "01:02:05".
  // Hours are not turned into days, so a long wait may show more than 24.
  if (hours == 0) return deliveryRulesTwoDigits(minutes) + QLatin1Char(':') + deliveryRulesTwoDigits(rest);
  return deliveryRulesTwoDigits(hours) + QLatin1Char(':') + deliveryRulesTwoDigits(minutes) + QLatin1Char(':') + deliveryRulesTwoDigits(rest);
}

QString luckyHourStartShown(const Json& entry) {
  const Json* value = json::find(entry, "starts_at");
  if (!value || value->is_null()) return QString();
  const QString text = json::toText(*value);
  const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
  // Keeps what follows the last blank, so a day and "18:30" parted by a blank show as "18:30".
  // Text without a blank, such as one with a T between day and time, is shown whole.
  return blank < 0 ? text : text.mid(blank + 1);
}

// Spaces out reloads while the same ending keeps coming back: none for a count of 0 or less, then
// 10, 20 and 40 seconds, and 60 from the fourth on.
std::chrono::milliseconds luckyHourEndedReloadDelay(int repeatedEndings) {
  if (repeatedEndings <= 0) return std::chrono::milliseconds(0);
  // Limiting the doublings to 3 keeps the shift small however high the count grows; 10000 << 3 is
  // 80000, which the minimum below cuts to 60000.
  const int doublings = std::min(repeatedEndings - 1, 3);
  return std::chrono::milliseconds(std::min<std::int64_t>(10000LL << doublings, 60000));
}

}  // namespace kivo::admin
