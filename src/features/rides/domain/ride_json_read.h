#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string_view>

// The two reading rules of the ride service's replies. A key holding JSON null counts as absent
// in both.
//
// Strict (the customer models): a number key holding anything but a JSON number, a numeric text
// included, throws json::JsonReadError and fails the whole reader.
namespace kivo::ride_strict {

// A JSON number as a real; `fallback` when absent.
double real(const Json& object, std::string_view key, double fallback);
// A JSON number cut toward zero (7.9 -> 7); `fallback` when absent.
std::int64_t whole(const Json& object, std::string_view key, std::int64_t fallback);
// Any value's text form (5 -> "5", true -> "true"); none when absent. An empty text is a value.
std::optional<QString> text(const Json& object, std::string_view key);
QString textOr(const Json& object, std::string_view key, const QString& fallback);
// On only for JSON true.
bool trueOnly(const Json& object, std::string_view key);
// Off only for JSON false: absent and every other value are on.
bool notFalse(const Json& object, std::string_view key);
// The object under `key`, an empty object when absent; any other kind throws.
const Json& objectOrEmpty(const Json& object, std::string_view key);
// The text forms of an array's elements, empty when absent; any other kind throws.
QStringList textList(const Json& object, std::string_view key);

}  // namespace kivo::ride_strict

// Lenient (the administration's ride and captain rows): nothing throws.
namespace kivo::ride_lenient {

// A JSON number cut toward zero; any other value's text parsed as a whole number ("12" -> 12,
// "12.5" and "abc" -> 0); 0 when absent.
std::int64_t whole(const Json& object, std::string_view key);
// None when absent, else as whole().
std::optional<std::int64_t> optionalWhole(const Json& object, std::string_view key);
// A JSON number as it is; any other value's text parsed as a real, 0 when that fails or absent.
double real(const Json& object, std::string_view key);
// None when absent, else as real().
std::optional<double> optionalReal(const Json& object, std::string_view key);
// The text form of any value; none when absent.
std::optional<QString> text(const Json& object, std::string_view key);
// On for JSON true, the number 1, the text "1" or the text "true"; everything else ("yes", "on",
// 2) is off.
bool flexibleSwitch(const Json& object, std::string_view key);
// The object under `key`, an empty object when it holds anything else.
const Json& nested(const Json& object, std::string_view key);
// The text form parsed as an ISO-8601 date and time, as parsed (a "Z" or an offset gives UTC,
// none gives local time); none when absent or unparsable.
std::optional<QDateTime> dateTime(const Json& object, std::string_view key);

}  // namespace kivo::ride_lenient
