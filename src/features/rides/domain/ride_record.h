#pragma once

// The readers of a customer's ride as the service sends it (a JSON object kept whole): numbers
// only as JSON numbers (a numeric text counts as missing), booleans only as JSON true, texts as
// the value's text form, statuses compared exactly. Nothing here throws.
//
//   ride_record::integer(ride, "id")          // 12 for 12 or 12.7; none for "12"
//   ride_record::status(ride)                 // "" when missing

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace kivo::ride_record {

// A JSON number; none for every other value.
std::optional<double> number(const Json& ride, std::string_view key);
// The integer part of a JSON number; none for every other value.
std::optional<std::int64_t> integer(const Json& ride, std::string_view key);
// True only for JSON true.
bool isTrue(const Json& ride, std::string_view key);
// A text as it is, a number or boolean in its JSON form; none for absent, null, objects and arrays.
std::optional<QString> text(const Json& ride, std::string_view key);
QString textOr(const Json& ride, std::string_view key, const QString& fallback = QString());
// An ISO-8601 date-time text; none when missing or unparsable.
std::optional<QDateTime> dateTime(const Json& ride, std::string_view key);
// The object under `key`; none for anything else.
const Json* object(const Json& ride, std::string_view key);
// The ride's "status" text, "" when missing.
QString status(const Json& ride);

}  // namespace kivo::ride_record
