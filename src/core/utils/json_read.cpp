/*
 * Looks members up in parsed JSON and converts them to text, booleans, integers, reals and lists.
 * The readers that take a key go through find, which folds a missing key, a null and a non-object
 * into nullptr, and then apply one conversion rule to the value. Strict readers throw on a wrong
 * kind, while lenient ones fall back to a default or to none. Numbers written as text are parsed
 * in two shared functions, one for integers and one for reals. The pointers handed out point into
 * the caller's document, which must outlive them.
 */
#include "core/utils/json_read.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kivo::json {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

std::string keyName(std::string_view key) { return std::string(key); }

[[noreturn]] void throwWrongKind(std::string_view key, const char* expected) {
  throw JsonReadError("\"" + keyName(key) + "\" is not " + expected);
}

// Trims ASCII and Unicode blanks the way QString::trimmed does, on the UTF-8 text of a value.
std::string trimmedUtf8(const QString& text) { return text.trimmed().toStdString(); }

}  // namespace

const Json* find(const Json& object, std::string_view key) {
  // This check has to come first: get_ref throws a type error when the value is not an object.
  if (!object.is_object()) return nullptr;
  // The members in order, as the object's own find goes, without making a string of the key:
  // the readers look up every alias of every field of thousands of records.
  for (const auto& [name, value] : object.get_ref<const Json::object_t&>()) {
    if (name == key) return value.is_null() ? nullptr : &value;
  }
  return nullptr;
}

// The order of `keys` sets the precedence, not the order in the object. An alias holding null is
// passed over, so {"imageUrl": null, "image_url": "a"} gives "a".
const Json* findAny(const Json& object, std::initializer_list<std::string_view> keys) {
  for (const auto key : keys) {
    if (const Json* value = find(object, key)) return value;
  }
  return nullptr;
}

bool has(const Json& object, std::string_view key) { return find(object, key) != nullptr; }

QString toText(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      return {};
    case Json::value_t::string:
      return qs(value.get_ref<const std::string&>());
    case Json::value_t::boolean:
      return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    default:
      // Numbers, arrays and objects: nlohmann writes reals round-trip with ".0" when integral.
      return qs(value.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
}

QString readText(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  return value ? toText(*value) : QString();
}

QString readTrimmedText(const Json& object, std::string_view key) { return readText(object, key).trimmed(); }

std::optional<QString> readOptionalTrimmedText(const Json& object, std::string_view key) {
  QString text = readTrimmedText(object, key);
  // Only blank text is dropped here: the number 0 and the literal false have the text forms "0"
  // and "false" and are kept.
  if (text.isEmpty()) return std::nullopt;
  return text;
}

QString readString(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (!value || !value->is_string()) return {};
  return qs(value->get_ref<const std::string&>());
}

QString readTrimmedString(const Json& object, std::string_view key) { return readString(object, key).trimmed(); }

QString readLenientString(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  // Arrays and objects are turned away before toText, which would return their JSON as if it were
  // a text.
  if (!value || value->is_array() || value->is_object()) return {};
  return toText(*value).trimmed();
}

std::optional<QString> readStrictString(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) throwWrongKind(key, "a string");
  return qs(value->get_ref<const std::string&>());
}

std::optional<QString> readStrictTrimmedString(const Json& object, std::string_view key) {
  std::optional<QString> text = readStrictString(object, key);
  if (!text) return std::nullopt;
  QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

std::optional<bool> readStrictBool(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) throwWrongKind(key, "a boolean");
  return value->get<bool>();
}

const Json* readStrictObject(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (value && !value->is_object()) throwWrongKind(key, "an object");
  return value;
}

const Json* readStrictArray(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (value && !value->is_array()) throwWrongKind(key, "a list");
  return value;
}

std::optional<double> readStrictNumber(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) throwWrongKind(key, "a number");
  return value->get<double>();
}

std::optional<std::int64_t> readStrictTruncatedInt(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) throwWrongKind(key, "a number");
  // A number too large for 64 bits gives 0, not none, so none here means that the key is absent or
  // null.
  return toIntTruncating(*value);
}

bool isExactTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }

bool readBoolExactTrue(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  return value && isExactTrue(*value);
}

bool toBoolLenient(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Judged without rounding: 0.5 is true, and -0.0 is false because it compares equal to 0.0.
  if (value.is_number()) return value.get<double>() != 0.0;
  if (value.is_string()) {
    // Text is matched as a word, not by its numeric value: " YES " is true, while "2" is false
    // although the number 2 is true.
    const QString text = toText(value).trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes");
  }
  return false;
}

bool readBoolLenient(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  return value && toBoolLenient(*value);
}

bool toBoolLenientOrOn(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0.0;
  // Needs no check of the kind: null becomes "" and the JSON of an array or object starts with a
  // bracket, so neither can equal one of the words.
  const QString text = toText(value).trimmed().toLower();
  return text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes") ||
         text == QLatin1String("on");
}

std::optional<std::int64_t> parseDecimalInteger(const QString& text) {
  const std::string digits = trimmedUtf8(text);
  if (digits.empty()) return std::nullopt;
  const char* begin = digits.data();
  const char* end = begin + digits.size();
  // from_chars takes "-" but not "+"; an explicit plus sign is still a decimal integer.
  if (*begin == '+') {
    ++begin;
    // Without the second test "+-5" would pass, since from_chars would read the "-5" left after
    // the plus.
    if (begin == end || *begin == '-') return std::nullopt;
  }
  std::int64_t result = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, result, 10);
  // `ec` reports text without leading digits and values beyond 64 bits; `ptr` short of the end
  // reports trailing text, as in "3.0", where parsing stops at the point.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return result;
}

std::int64_t toIntLenient(const Json& value) {
  if (value.is_number_integer()) {
    // nlohmann's parser stores integers without a minus sign as unsigned, so ordinary positive
    // numbers come this way. One above 2^63 - 1 gives 0 instead of wrapping to a negative value.
    if (value.is_number_unsigned()) {
      const auto unsignedValue = value.get<std::uint64_t>();
      if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return 0;
      return static_cast<std::int64_t>(unsignedValue);
    }
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    const double rounded = std::round(value.get<double>());  // halves away from zero
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // The bounds differ on purpose: -2^63 is the smallest 64-bit integer and fits, 2^63 does not.
    // The test must precede the cast, because converting a double that is out of range is
    // undefined behaviour.
    if (!std::isfinite(rounded) || rounded >= limit || rounded < -limit) return 0;
    return static_cast<std::int64_t>(rounded);
  }
  // A string "12" gives 12; true, null and lists reach the parser as text that is no integer and
  // give 0.
  return parseDecimalInteger(toText(value)).value_or(0);
}

std::optional<std::int64_t> toOptionalIntLenient(const Json& value) {
  if (value.is_null()) return std::nullopt;
  // A number that does not fit 64 bits comes back as 0 from toIntLenient, not as none.
  if (value.is_number()) return toIntLenient(value);
  return parseDecimalInteger(toText(value));
}

namespace {

// A real truncated toward zero; none when it does not fit 64 bits.
std::optional<std::int64_t> truncatedReal(double real) {
  const double truncated = std::trunc(real);
  constexpr double limit = 9223372036854775808.0;
  if (!std::isfinite(truncated) || truncated >= limit || truncated < -limit) return std::nullopt;
  return static_cast<std::int64_t>(truncated);
}

}  // namespace

std::optional<std::int64_t> toOptionalIntTruncating(const Json& value) {
  // For an integer toIntLenient only adds its range check; its rounding concerns reals, which are
  // handled on the next line.
  if (value.is_number_integer()) return toIntLenient(value);
  // A real beyond 64 bits is turned into 0 here, as an oversized integer is above, so that none is
  // left for values that are not numbers or numeric text.
  if (value.is_number_float()) return truncatedReal(value.get<double>()).value_or(0);
  if (value.is_string()) return parseDecimalInteger(toText(value));
  return std::nullopt;
}

std::int64_t toIntTruncating(const Json& value) { return toOptionalIntTruncating(value).value_or(0); }

// The text form is what tells 12 from 12.0: the real is written "12.0", and the parser refuses it
// because of the point.
std::optional<std::int64_t> toCountedInt(const Json& value) { return parseDecimalInteger(toText(value)); }

std::int64_t readIntLenient(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  return value ? toIntLenient(*value) : 0;
}

std::optional<std::int64_t> readOptionalIntFromText(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (!value) return std::nullopt;
  return parseDecimalInteger(toText(*value));
}

std::optional<double> parseDecimalNumber(const QString& text) {
  const std::string digits = trimmedUtf8(text);
  if (digits.empty()) return std::nullopt;
  const char* begin = digits.data();
  const char* end = begin + digits.size();
  if (*begin == '+') {
    ++begin;
    if (begin == end || *begin == '-') return std::nullopt;
  }
  double result = 0.0;
  const auto [ptr, ec] = std::from_chars(begin, end, result, std::chars_format::general);
  // from_chars also accepts "inf" and "nan", which the finite check turns into none. "1e999"
  // already fails through `ec`, and "12 kg" through the text left over after the number.
  if (ec != std::errc() || ptr != end || !std::isfinite(result)) return std::nullopt;
  return result;
}

std::optional<double> readOptionalDoubleFromText(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (!value) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  // Numbers have returned above, so this refuses booleans, arrays and objects.
  if (!value->is_string()) return std::nullopt;
  return parseDecimalNumber(toText(*value));
}

double toDoubleLenient(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return parseDecimalNumber(toText(value)).value_or(0.0);
  return 0.0;
}

std::optional<double> toOptionalDoubleLenient(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return parseDecimalNumber(toText(value));
  return std::nullopt;
}

double readDoubleLenient(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  return value ? toDoubleLenient(*value) : 0.0;
}

QStringList toTrimmedTextList(const Json& array) {
  QStringList result;
  if (!array.is_array()) return result;
  for (const Json& element : array) {
    // Elements need not be strings: [" a ", 7, null, ""] gives "a" and "7", as null has an empty
    // text form. Order and duplicates are kept, but positions may no longer match those in the
    // array.
    QString text = toText(element).trimmed();
    if (!text.isEmpty()) result.append(std::move(text));
  }
  return result;
}

QStringList readStringList(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  return value ? toTrimmedTextList(*value) : QStringList();
}

}  // namespace kivo::json
