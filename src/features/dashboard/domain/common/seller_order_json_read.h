#pragma once

#include "core/utils/json.h"
#include "core/utils/json_read.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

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

// As asInt, but null, a blank text and an unreadable value give nullopt (so true gives nullopt).
std::optional<std::int64_t> nullableInt(const Json& value);

// An ISO 8601 date or date-time, also with a blank for the "T" ("2024-05-01 10:30"): a UTC moment
// when the text ends in "Z" or carries an offset, local time otherwise; a date alone is local
// midnight. Numbers and other kinds are read from their text form; nullopt for anything else.
std::optional<QDateTime> parseDateTime(const Json& value);

// The value at `path` below `root`: each key looked up in turn; null as soon as a step is not an
// object or misses the key. An empty path gives `root` itself.
const Json& deep(const Json& root, std::initializer_list<std::string_view> path);

// The permissive flag of the profile and finance records: false only for the JSON boolean false;
// absent and anything else give true.
bool flagUnlessFalse(const Json& value);

// A whole number: the value read as asDouble does, rounded (halves away from zero); 0 when that
// is not finite or beyond 64 bits.
std::int64_t wholeNumber(const Json& value);

// A strictly typed text of the profile records: the text trimmed (an empty text stays), none
// when absent; any other kind throws json::JsonReadError and fails the whole read.
std::optional<QString> strictTrimmedText(const Json& object, std::string_view key);

// The text form of the value under `key`, not trimmed; `fallback` when it is absent or null.
QString textOr(const Json& object, std::string_view key, const QString& fallback);

// The value of the first of `keys` that is present (not missing, not null), or null.
const Json& firstPresent(const Json& object, std::initializer_list<std::string_view> keys);

// A usable text: already trimmed, not empty and not the word "null" in any letter case.
bool isUsableText(const QString& trimmed);

// The first value of `keys` whose text form, trimmed, is usable, given trimmed; "" when none is.
QString firstUsableText(const Json& object, std::initializer_list<std::string_view> keys);

// The value under `key`, or null when `object` is not an object or lacks the key.
const Json& at(const Json& object, std::string_view key);

// An id as the seller endpoints take it in a body: a JSON integer when the whole text, blanks
// aside, is an optional sign and decimal digits fitting 64 bits, else the text as it stands.
// Hexadecimal never counts, so a code "0x1F" stays a text and never becomes 31.
Json bodyId(const QString& id);

// The text form of every element of a list, not trimmed and none dropped; an empty list for any
// other value.
QStringList textList(const Json& value);

// The records under `key` when it holds a list (none otherwise), each element read by
// T::fromJson from asMap of it, so an element that is not an object gives a record of defaults.
template <typename T>
std::vector<T> recordList(const Json& object, std::string_view key) {
  std::vector<T> records;
  const Json* list = json::find(object, key);
  if (!list || !list->is_array()) return records;
  records.reserve(list->size());
  for (const Json& element : *list) records.push_back(T::fromJson(asMap(element)));
  return records;
}

}  // namespace kivo::seller_json
