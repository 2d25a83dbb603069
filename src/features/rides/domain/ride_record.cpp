/*
 * Looks up one key of a ride at a time and turns what stands there into an optional, so a value of
 * the wrong type ends like an absent key. The numeric and date readers test the JSON type before
 * they convert, and status rests on textOr, which rests on text. object hands on the pointer that
 * json::find gave, so it is good only as long as the ride it was read from.
 */
#include "features/rides/domain/ride_record.h"

#include "core/utils/date_forms.h"
#include "core/utils/json_read.h"

#include <cmath>

namespace kivo::ride_record {

std::optional<double> number(const Json& ride, std::string_view key) {
  const Json* value = json::find(ride, key);
  if (!value || !value->is_number()) return std::nullopt;
  const double result = value->get<double>();
  if (!std::isfinite(result)) return std::nullopt;
  return result;
}

std::optional<std::int64_t> integer(const Json& ride, std::string_view key) {
  const Json* value = json::find(ride, key);
  if (!value || !value->is_number()) return std::nullopt;
  if (value->is_number_integer()) return value->get<std::int64_t>();
  const double real = value->get<double>();
  // The bound lies just below 2^53, so the cast cannot overflow: 12.7 gives 12, -12.7 gives -12
  // and 1e16 gives none.
  if (!std::isfinite(real) || std::fabs(real) > 9.0e15) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(real));
}

bool isTrue(const Json& ride, std::string_view key) {
  const Json* value = json::find(ride, key);
  return value && value->is_boolean() && value->get<bool>();
}

std::optional<QString> text(const Json& ride, std::string_view key) {
  const Json* value = json::find(ride, key);
  if (!value || value->is_null() || value->is_object() || value->is_array()) return std::nullopt;
  if (value->is_string()) return QString::fromStdString(value->get<std::string>());
  // Strings have returned above, because dump would put quotes round them; here 12 becomes "12"
  // and true becomes "true".
  return QString::fromStdString(value->dump());
}

QString textOr(const Json& ride, std::string_view key, const QString& fallback) {
  // Only an absent or unsuitable value brings the fallback; an empty string in the ride comes back
  // empty.
  return text(ride, key).value_or(fallback);
}

std::optional<QDateTime> dateTime(const Json& ride, std::string_view key) {
  const Json* value = json::find(ride, key);
  if (!value || !value->is_string()) return std::nullopt;
  return parseIsoDateTime(QString::fromStdString(value->get<std::string>()));
}

const Json* object(const Json& ride, std::string_view key) {
  const Json* value = json::find(ride, key);
  return value && value->is_object() ? value : nullptr;
}

QString status(const Json& ride) { return textOr(ride, "status"); }

}  // namespace kivo::ride_record
