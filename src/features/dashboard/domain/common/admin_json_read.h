#pragma once

#include "core/utils/json.h"
#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

// The lenient readers shared by the administration and customer-service records, one named
// function per rule. They never fail on a value of the wrong kind, except the strict readers,
// which throw json::JsonReadError so that the whole reply is refused.
//
// Common ground:
// - A key whose value is JSON null counts as missing; `keys` are tried in the order given.
// - The *text form* of a value (textForm) is what every text reader below renders: a text as it
//   is, an integer in decimal digits, a real in its shortest round-trip form with ".0" when whole
//   and an exponent only below 1e-6 and from 1e21 ("1e-7", "1e+21"), "true"/"false", null as "",
//   a list or object in compact bracketed form (reals inside it written the same way).
// - Numbers: the rounding readers of seller_json, brought in here under the names the models use.
//   Records whose rule differs (truncating integers, strict numbers) name a reader of their own.
namespace kivo::admin_json {

// ---- Shapes ------------------------------------------------------------------------------------

// The object itself, or an empty object for any other value.
using seller_json::asMap;
// The list itself, or an empty list for any other value.
const Json& asList(const Json& value);
// The object itself, or nullptr for any other value.
const Json* nullableMap(const Json& value);

// The value of the first of `keys` that is present and not null, or nullptr.
const Json* firstPresent(const Json& object, std::initializer_list<std::string_view> keys);
// The value under `key`, or null when `object` is not an object or lacks the key; for the
// readers of one value ("asInt(at(row, "items"))").
using seller_json::at;
// The value of the first of `keys` that is present and not null, or null.
inline const Json& firstValue(const Json& object, std::initializer_list<std::string_view> keys) {
  return seller_json::firstPresent(object, keys);
}

// The records of a list value, each element read by T::fromJson from asMap of it, so a
// non-object element gives a record of defaults; a missing or non-list value gives none.
template <typename T>
std::vector<T> mappedRecords(const Json* list) {
  std::vector<T> records;
  if (!list || !list->is_array()) return records;
  records.reserve(list->size());
  for (const Json& element : *list) records.push_back(T::fromJson(asMap(element)));
  return records;
}

// The records of a list value, only its object elements read by T::fromJson (others skipped);
// a missing or non-list value gives none.
template <typename T>
std::vector<T> objectRecords(const Json* list) {
  std::vector<T> records;
  if (!list || !list->is_array()) return records;
  for (const Json& element : *list) {
    if (element.is_object()) records.push_back(T::fromJson(element));
  }
  return records;
}

// ---- Numbers -----------------------------------------------------------------------------------

// An integer as it is; a real rounded, halves away from zero (7.5 -> 8, -7.5 -> -8); a text (or
// the text form of another kind) read as integer text: blanks around, an optional sign, decimal
// digits or "0x" and hexadecimal digits, within 64 bits ("7.0" -> 0, "0x10" -> 16); else 0.
using seller_json::asInt;
// A number as a real; a text (or the text form of another kind) read as decimal text, "NaN" and
// "Infinity" included ("3,25" -> 0); else 0.
using seller_json::asDouble;
// As asInt, but null and what does not read give none.
inline std::optional<std::int64_t> asNullableInt(const Json& value) { return seller_json::nullableInt(value); }
// As asDouble, but null and what does not read give none.
inline std::optional<double> asNullableDouble(const Json& value) { return seller_json::nullableDouble(value); }

// ---- Texts -------------------------------------------------------------------------------------

// A real in its text form: the shortest decimal that reads back to `value`; ".0" when whole
// (150.0 -> "150.0"); exponent form below 1e-6 and from 1e21, written "1e-7", "1.5e+21";
// "NaN", "Infinity", "-Infinity" for values that are not finite.
QString realText(double value);
// The text form of any value, as described above.
QString textForm(const Json& value);

// Plain text: the text form of the value under `key`, "" when it is missing; not trimmed.
QString plainText(const Json& object, std::string_view key);
// Optional text: none when the key is missing, else its text form; not trimmed.
std::optional<QString> optionalText(const Json& object, std::string_view key);
// Optional text form: none when every key is missing, else the text form of the first present.
std::optional<QString> optionalTextForm(const Json& object, std::initializer_list<std::string_view> keys);
// The text form of the first present of `keys`; `fallback` when none is present. Not trimmed.
QString textOr(const Json& object, std::initializer_list<std::string_view> keys, const QString& fallback = {});

// Strict optional text: the first key that is present must hold a text, which is returned as it
// is (not trimmed); none when every key is missing. A present value of any other kind throws
// json::JsonReadError, also when the caller does not keep the text.
std::optional<QString> strictOptionalText(const Json& object, std::initializer_list<std::string_view> keys);

// The text form of a value (null as ""), trimmed; none when that is empty. "null" stays.
std::optional<QString> asNullableString(const Json& value);

// The first of `keys` whose text form, trimmed, is neither empty nor "null" in any case, given
// trimmed; "" when none qualifies. A list or object counts by its text form ({"a": {}} -> "{}").
QString pickString(const Json& object, std::initializer_list<std::string_view> keys);
// As pickString, but a key holding a list or object is skipped.
QString pickScalarString(const Json& object, std::initializer_list<std::string_view> keys);
// pickString as an optional: none when nothing qualifies.
std::optional<QString> optionalPickedText(const Json& object, std::initializer_list<std::string_view> keys);

// The texts trimmed (none as ""), those that are empty or "null" in any case dropped, the rest
// joined with ", "; "" when nothing is left.
QString joinNonEmpty(std::initializer_list<std::optional<QString>> texts);

// ---- Flags -------------------------------------------------------------------------------------

// True only for the JSON boolean true under `key`; "true", 1 and a missing key are false.
inline bool exactTrue(const Json& object, std::string_view key) { return json::readBoolExactTrue(object, key); }
// exactTrue of any of `keys`.
bool anyExactTrue(const Json& object, std::initializer_list<std::string_view> keys);

// ---- Ids and discounts -------------------------------------------------------------------------

// Every run of ASCII digits of `text` joined and read as a decimal integer; 0 when there is no
// digit or the digits do not fit 64 bits ("A12-34" gives 1234).
std::int64_t parseNumericId(const QString& text);

// The reason shown with a discount that the service did not explain: "نقاط" for a reward
// discount, then "كوبون توصيل" or "خصم عالتوصيل" for a delivery-fee discount, joined with " + ";
// nullopt when neither discount is above 0.
std::optional<QString> builtDiscountReason(double rewardDiscount, double deliveryFeeDiscount, bool isDeliveryCoupon);

// "خصم <amount> ج.م", followed by " (<reason>)" when there is a reason. The amount has two
// decimals when it has a fraction (a tie rounds away from zero) and none otherwise.
QString builtDiscountLabel(double totalDiscount, const std::optional<QString>& reason);

// The discount of an order row or an order in full.
struct OrderDiscount {
  double rewardDiscount = 0.0;       // "reward_discount_amount", else "rewardDiscountAmount"
  double deliveryFeeDiscount = 0.0;  // "delivery_fee_discount", else "deliveryFeeDiscount"
  bool isDeliveryCoupon = false;     // "is_delivery_coupon" or "isDeliveryCoupon" exactly true
  // "total_discount", else "discount_amount"; the reward and delivery-fee discounts together
  // when that is not above 0.
  double totalDiscount = 0.0;
  // pickString of "discount_reason", "discountReason", else builtDiscountReason.
  std::optional<QString> reason;
  // pickString of "discount_label", "discountLabel", else builtDiscountLabel when the total is
  // above 0; none otherwise.
  std::optional<QString> label;
};
OrderDiscount readOrderDiscount(const Json& order);

}  // namespace kivo::admin_json
