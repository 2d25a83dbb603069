#pragma once

#include "core/utils/json.h"
#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/delivery_json_read.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

// The lenient readers of the delivery office records. Unlike the seller records, office integers
// truncate reals (a count sent as 2.7 is 2).
namespace kivo::office_json {

// The object itself, or an empty object for any other value.
const Json& asMap(const Json& value);

// An integer as it is, a real truncated toward zero (0 when not finite or beyond 64 bits), any
// other value as the integer text of its text form; 0 when that does not read.
std::int64_t asInt(const Json& value);

// The text form of the first of `keys` that is present and not null; `fallback` when none is.
QString text(const Json& object, std::initializer_list<std::string_view> keys, const QString& fallback = {});

// None when the key is absent or null; otherwise asInt of it (an unreadable value gives 0).
std::optional<std::int64_t> optionalInt(const Json& object, std::string_view key);

// The real reader of the office records: a number as a real, a text as decimal text; 0 otherwise.
double number(const Json& object, std::string_view key);

// True only when the first present of `keys` is the JSON literal true.
bool flag(const Json& object, std::initializer_list<std::string_view> keys);

// asInt of the key's value; 0 when it is absent or null.
std::int64_t integer(const Json& object, std::string_view key);

// None when the key is absent or null; otherwise number() of it (an unreadable value gives 0).
std::optional<double> optionalNumber(const Json& object, std::string_view key);

// A nested record and a list of records, read as the worker's records are: an absent or
// non-object value gives defaults, a non-list gives none and an element that is not an object
// a record of defaults (the worker's dMap is this asMap).
using delivery_json::record;
using delivery_json::records;

}  // namespace kivo::office_json
