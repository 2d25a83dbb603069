#pragma once

#include "core/utils/json.h"
#include "core/utils/json_read.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

// The lenient readers of the delivery worker's records. Numbers sent as text are cleaned first
// ("1,234.50 EGP" reads 1234.5, Arabic-Indic digits count), so a figure the service formatted
// for people still reads as its value.
namespace kivo::delivery_json {

// The value's text form, trimmed, with Arabic-Indic digits made ASCII, the Arabic decimal
// separator (U+066B) made a point, commas and Arabic thousands separators dropped and every
// character but digits, "." and signs removed; one leading sign kept and only the first point.
QString sanitizeNumberString(const Json& value);

// An integer as it is, a real rounded (halves away from zero), anything else cleaned and read as
// integer text, else as decimal text rounded; 0 when nothing reads.
std::int64_t dInt(const Json& value);

// A real as it is, an integer converted, anything else cleaned and read as decimal text; 0 when
// nothing reads.
double dDouble(const Json& value);

// The object itself, or an empty object for any other value.
const Json& dMap(const Json& value);

// The list itself, or an empty list for any other value.
const Json& dList(const Json& value);

// The first of `keys` whose value is present and not null, or nullptr.
const Json* firstPresent(const Json& object, std::initializer_list<std::string_view> keys);

// The text form of the first present key, or nullopt.
std::optional<QString> optionalText(const Json& object, std::initializer_list<std::string_view> keys);

// dDouble of the first present key, or nullopt when none is present.
std::optional<double> optionalDouble(const Json& object, std::initializer_list<std::string_view> keys);

// The text form of the first present key; `fallback` when none is present.
QString text(const Json& object, std::initializer_list<std::string_view> keys, const QString& fallback = {});

// dDouble / dInt of the key's value; 0 when it is absent.
double real(const Json& object, std::string_view key);
std::int64_t integer(const Json& object, std::string_view key);

// True only for the JSON literal true under the key.
bool flag(const Json& object, std::string_view key);

// The fee-known rule of the worker's orders: false when "delivery_fee_unspecified" is true or
// "delivery_fee_known" is false; true otherwise, also when neither is sent.
bool deliveryFeeKnownIn(const Json& object);

// An order source naming a delivery a store asked for ("seller_delivery_request", any case,
// blanks around).
bool isSellerDeliveryRequestSource(const std::optional<QString>& orderSource);

// The record of dMap of the key's value (defaults when it is absent or not an object).
template <typename T>
T record(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  return T::fromJson(value ? dMap(*value) : dMap(Json()));
}

// The records of dList of the key's value, each element through dMap, so an element that is not
// an object becomes a record of defaults rather than being skipped.
template <typename T>
std::vector<T> records(const Json& object, std::string_view key) {
  std::vector<T> out;
  const Json* value = json::find(object, key);
  if (!value) return out;
  const Json& list = dList(*value);
  out.reserve(list.size());
  for (const Json& element : list) out.push_back(T::fromJson(dMap(element)));
  return out;
}

}  // namespace kivo::delivery_json
