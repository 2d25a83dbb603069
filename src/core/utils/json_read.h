#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>

// Readers for JSON that comes from the service or from files the user may edit. Each function
// is one named rule; callers pick the rule their data needs instead of one reader that guesses.
//
// Common ground of every reader that takes (object, key):
// - `object` may be any JSON value; a non-object has no keys.
// - A key whose value is JSON null counts as absent.
namespace kivo::json {

// Raised by the strict readers when a value has the wrong JSON kind; the caller treats the whole
// document as malformed.
class JsonReadError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// ---- Looking values up -------------------------------------------------------------------------

// The value under `key`, or nullptr when `object` is not an object, the key is absent or null.
const Json* find(const Json& object, std::string_view key);
// The first of several aliases (for example "imageUrl" and "image_url") that is present.
const Json* findAny(const Json& object, std::initializer_list<std::string_view> keys);
// True when the key is present with a non-null value.
bool has(const Json& object, std::string_view key);

// ---- Text forms ---------------------------------------------------------------------------------

// The text form of any value: a string as it is; an integer in decimal; a real in its shortest
// round-trip form, keeping ".0" when integral (7.0 -> "7.0"); true/false as "true"/"false";
// null as ""; arrays and objects as compact JSON.
QString toText(const Json& value);

// Text form of the value under `key`, not trimmed; "" when absent.
QString readText(const Json& object, std::string_view key);
// Text form of the value under `key`, trimmed; "" when absent.
QString readTrimmedText(const Json& object, std::string_view key);
// Text form trimmed; nullopt when absent or empty after trimming.
std::optional<QString> readOptionalTrimmedText(const Json& object, std::string_view key);

// Only a JSON string counts: the string as it is, "" for absent or any other kind.
QString readString(const Json& object, std::string_view key);
// Only a JSON string counts, trimmed; "" for absent or any other kind.
QString readTrimmedString(const Json& object, std::string_view key);
// Service convention for texts: a string trimmed, a number or boolean in its text form, ""
// for absent, arrays and objects.
QString readLenientString(const Json& object, std::string_view key);

// ---- Strict kinds: absent is fine, the wrong kind throws JsonReadError --------------------------

// A string (as it is) or nullopt when absent; any other kind throws.
std::optional<QString> readStrictString(const Json& object, std::string_view key);
// A string trimmed, nullopt when absent or empty after trimming; any other kind throws.
std::optional<QString> readStrictTrimmedString(const Json& object, std::string_view key);
// true/false or nullopt when absent; any other kind (1, "true") throws.
std::optional<bool> readStrictBool(const Json& object, std::string_view key);
// The object under `key` or nullptr when absent; any other kind throws.
const Json* readStrictObject(const Json& object, std::string_view key);
// The array under `key` or nullptr when absent; any other kind throws.
const Json* readStrictArray(const Json& object, std::string_view key);
// A number (integer or real) or nullopt when absent; any other kind ("12") throws.
std::optional<double> readStrictNumber(const Json& object, std::string_view key);
// A number truncated toward zero (5.9 -> 5) or nullopt when absent; any other kind throws.
std::optional<std::int64_t> readStrictTruncatedInt(const Json& object, std::string_view key);

// ---- Booleans ----------------------------------------------------------------------------------

// True only for the JSON literal true; anything else (absent, "true", 1) is false.
bool readBoolExactTrue(const Json& object, std::string_view key);
bool isExactTrue(const Json& value);
// Service convention for flags: true, a non-zero number, or a string "true"/"1"/"yes"
// (trimmed, any case) is true; anything else is false.
bool readBoolLenient(const Json& object, std::string_view key);
bool toBoolLenient(const Json& value);
// The switch rule of store and cart flags: as toBoolLenient, and the text "on" is true as well;
// any other kind is judged by its text form.
bool toBoolLenientOrOn(const Json& value);

// ---- Integers ----------------------------------------------------------------------------------

// Parses a decimal integer (optional sign, surrounding blanks allowed); nullopt when the text is
// not one or does not fit 64 bits. "3.0" and "0x10" are not integers.
std::optional<std::int64_t> parseDecimalInteger(const QString& text);

// The shared lenient integer rule: an integer is taken as it is; a real is rounded to the
// nearest integer, halves away from zero (0 when it does not fit 64 bits); any other value is
// turned into text and parsed as a decimal integer ("3.0" gives 0); what does not parse, and an
// absent key, gives 0.
std::int64_t readIntLenient(const Json& object, std::string_view key);
std::int64_t toIntLenient(const Json& value);
// The lenient integer rule with none for what does not parse (a null value is none as well).
std::optional<std::int64_t> toOptionalIntLenient(const Json& value);

// The truncating integer rule of the catalogue: an integer as it is; a real truncated toward
// zero (2.7 -> 2, 0 when it does not fit 64 bits); a string trimmed and parsed as a decimal
// integer ("12.0" -> 0); anything else (booleans, lists) 0.
std::int64_t toIntTruncating(const Json& value);
// The same with none for null and for a string that does not parse, or any other kind.
std::optional<std::int64_t> toOptionalIntTruncating(const Json& value);

// A counted number: the integer written in the value's text form, so 12 and "12" count while
// 12.0 and "12.5" do not (none).
std::optional<std::int64_t> toCountedInt(const Json& value);

// The integer written in the text form of the value: 7 and "7" give 7; 7.0, "7.0", "x" and
// absent give nullopt.
std::optional<std::int64_t> readOptionalIntFromText(const Json& object, std::string_view key);

// ---- Reals -------------------------------------------------------------------------------------

// Parses a decimal number in the C locale ("12", "-1.5", "2e3", surrounding blanks allowed);
// nullopt for anything else, including NaN and infinities.
std::optional<double> parseDecimalNumber(const QString& text);

// The number written in the text form of the value: 12, 12.5 and "12.5" give a number;
// "x", true and absent give nullopt.
std::optional<double> readOptionalDoubleFromText(const Json& object, std::string_view key);
// Service convention for reals: a number as it is, a numeric string parsed, anything else 0.
double readDoubleLenient(const Json& object, std::string_view key);
double toDoubleLenient(const Json& value);
// A number as it is, a numeric string parsed; none for null, other strings and other kinds.
std::optional<double> toOptionalDoubleLenient(const Json& value);

// ---- Lists -------------------------------------------------------------------------------------

// Text forms of the elements of an array, trimmed, empty ones dropped; a non-array gives none.
QStringList toTrimmedTextList(const Json& array);
// toTrimmedTextList of the value under `key`; absent or not an array gives an empty list.
QStringList readStringList(const Json& object, std::string_view key);

}  // namespace kivo::json
