/*
 * Reads single values from ride replies under two rules. The strict functions let the json readers
 * throw on a wrong kind and use their fallback only for absence, while the lenient ones turn what
 * they cannot read into zero, false, none or an empty object. Presence is decided by a null
 * pointer from the lookup, before any conversion.
 */
#include "features/rides/domain/ride_json_read.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo::ride_strict {

double real(const Json& object, std::string_view key, double fallback) {
  // The fallback covers absence only; a wrong kind has already thrown by then.
  return json::readStrictNumber(object, key).value_or(fallback);
}

std::int64_t whole(const Json& object, std::string_view key, std::int64_t fallback) {
  return json::readStrictTruncatedInt(object, key).value_or(fallback);
}

std::optional<QString> text(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  if (!value) return std::nullopt;
  return json::toText(*value);
}

QString textOr(const Json& object, std::string_view key, const QString& fallback) {
  return text(object, key).value_or(fallback);
}

bool trueOnly(const Json& object, std::string_view key) { return json::readBoolExactTrue(object, key); }

bool notFalse(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  // The boolean test must precede get<bool>(), which throws on other kinds. The number 0 and the
  // text "false" both count as on.
  return !(value && value->is_boolean() && !value->get<bool>());
}

const Json& objectOrEmpty(const Json& object, std::string_view key) {
  // Static, so the returned reference outlives the call. In the other case it points into the
  // caller's object, which must stay alive while the result is used.
  static const Json empty = Json::object();
  const Json* value = json::readStrictObject(object, key);
  return value ? *value : empty;
}

QStringList textList(const Json& object, std::string_view key) {
  const Json* value = json::readStrictArray(object, key);
  QStringList texts;
  if (!value) return texts;
  // One text per element, so order and length match the array.
  for (const Json& entry : *value) texts.append(json::toText(entry));
  return texts;
}

}  // namespace kivo::ride_strict

namespace kivo::ride_lenient {

std::int64_t whole(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  return value ? json::toIntTruncating(*value) : 0;
}

std::optional<std::int64_t> optionalWhole(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  if (!value) return std::nullopt;
  return json::toIntTruncating(*value);
}

double real(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  if (!value) return 0.0;
  // Numbers skip the text round trip; a boolean's text doesn't parse as a number and gives 0.
  if (value->is_number()) return value->get<double>();
  return json::parseDecimalNumber(json::toText(*value)).value_or(0.0);
}

std::optional<double> optionalReal(const Json& object, std::string_view key) {
  // real() cannot tell absence from zero, hence the separate lookup. A present but unparsable
  // "abc" gives 0, not none.
  if (!json::find(object, key)) return std::nullopt;
  return real(object, key);
}

std::optional<QString> text(const Json& object, std::string_view key) { return ride_strict::text(object, key); }

bool flexibleSwitch(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  // Compared as a real, so 1 and 1.0 are both on.
  if (value->is_number()) return value->get<double>() == 1.0;
  if (value->is_string()) {
    const std::string& text = value->get_ref<const std::string&>();
    // An exact match: "True" or " 1" is off.
    return text == "1" || text == "true";
  }
  return false;
}

const Json& nested(const Json& object, std::string_view key) {
  // Static for the same lifetime reason as in objectOrEmpty, and the same rule holds for the
  // caller's object.
  static const Json empty = Json::object();
  const Json* value = json::find(object, key);
  return value && value->is_object() ? *value : empty;
}

std::optional<QDateTime> dateTime(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  if (!value) return std::nullopt;
  return seller_json::parseDateTime(*value);
}

}  // namespace kivo::ride_lenient
