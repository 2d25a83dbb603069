#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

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

}  // namespace kivo::delivery_json
