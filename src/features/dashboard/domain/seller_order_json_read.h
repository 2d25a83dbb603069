#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>

// The lenient readers of the seller portal records. They never fail on a value of the wrong kind
// and fall back to fixed defaults, so a record reads whatever shape the service sends.
namespace kivo::seller_json {

// Integer text: surrounding blanks ignored, an optional sign, then decimal digits or "0x"/"0X"
// and hexadecimal digits, fitting a signed 64-bit integer. nullopt for anything else.
std::optional<std::int64_t> parseIntegerText(const QString& text);

// Decimal text: surrounding blanks ignored, an optional sign, then "NaN", "Infinity" or a
// mantissa ("12", "12.", "12.5", ".5") with an optional exponent. nullopt for anything else.
std::optional<double> parseDecimalText(const QString& text);

// The object itself, or an empty object for any other value.
const Json& asMap(const Json& value);

// Rounding integer reader: an integer as it is, a real rounded (halves away from zero; 0 when
// not finite or beyond 64 bits), a text as integer text, any other value as the integer text of
// its text form; 0 when nothing parses.
std::int64_t asInt(const Json& value);

// A real as it is, an integer converted, a text as decimal text, any other value as the
// decimal text of its text form; 0 when nothing parses.
double asDouble(const Json& value);

// As asDouble, but null, a blank text and anything unreadable give nullopt.
std::optional<double> nullableDouble(const Json& value);

}  // namespace kivo::seller_json
