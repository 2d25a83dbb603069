/*
 * Turns loosely typed JSON values of office records into integers, reals, texts and flags, giving
 * a default where a value is missing or unreadable. The keyed readers look a key up and pass what
 * they find to a converter. The integer ones meet in asInt, which leaves integers and integer text
 * to seller_json and treats only reals its own way.
 */
#include "features/dashboard/domain/common/delivery_office_json_read.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

#include <cmath>

namespace kivo::office_json {

const Json& asMap(const Json& value) { return seller_json::asMap(value); }

std::int64_t asInt(const Json& value) {
  if (value.is_number_integer()) return seller_json::asInt(value);
  if (value.is_number_float()) {
    const double truncated = std::trunc(value.get<double>());
    // The test runs on the truncated value because casting a double outside the 64-bit range is
    // undefined; 2^63 is refused while -2^63 still fits.
    if (!std::isfinite(truncated) || truncated >= 9223372036854775808.0 || truncated < -9223372036854775808.0) return 0;
    return static_cast<std::int64_t>(truncated);
  }
  if (value.is_null()) return 0;
  // Text must be a whole number here: "2.7" gives 0, though the real 2.7 gives 2.
  return seller_json::parseIntegerText(json::toText(value)).value_or(0);
}

QString text(const Json& object, std::initializer_list<std::string_view> keys, const QString& fallback) {
  if (const Json* value = json::findAny(object, keys)) return json::toText(*value);
  return fallback;
}

std::optional<std::int64_t> optionalInt(const Json& object, std::string_view key) {
  if (const Json* value = json::find(object, key)) return asInt(*value);
  return std::nullopt;
}

double number(const Json& object, std::string_view key) {
  if (const Json* value = json::find(object, key)) return seller_json::asDouble(*value);
  return 0.0;
}

bool flag(const Json& object, std::initializer_list<std::string_view> keys) {
  const Json* value = json::findAny(object, keys);
  return value && json::isExactTrue(*value);
}

std::int64_t integer(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  return value ? asInt(*value) : 0;
}

std::optional<double> optionalNumber(const Json& object, std::string_view key) {
  if (json::find(object, key)) return number(object, key);
  return std::nullopt;
}

}  // namespace kivo::office_json
