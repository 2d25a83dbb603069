/*
 * Converts JSON values of uncertain kind into integers, reals, dates, texts and lists for the
 * seller records. Lookups such as at, deep and firstPresent return references, either into the
 * caller's document or to a static null, and the converters take those references and fall back to
 * a default or to nullopt. Numbers sent as text pass through parseIntegerText and
 * parseDecimalText, which check the whole text. Only strictTrimmedText is meant to fail on a wrong
 * kind.
 */
#include "features/dashboard/domain/common/seller_order_json_read.h"

#include "core/utils/json_read.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kivo::seller_json {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The range is tested after rounding and before the cast, since casting a double that does not fit
// is undefined. 2.5 gives 3 and -2.5 gives -3.
std::optional<std::int64_t> roundedToInt(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::round(value);  // halves away from zero
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

// One static object serves every call, so asMap can return a reference that stays valid after it
// returns.
const Json& emptyObject() {
  static const Json empty = Json::object();
  return empty;
}

}  // namespace

std::optional<std::int64_t> parseIntegerText(const QString& text) {
  const std::string s = text.trimmed().toStdString();
  if (s.empty()) return std::nullopt;
  std::size_t pos = 0;
  bool negative = false;
  // Either sign moves pos forward, but only "-" sets negative. A sign with nothing after it is
  // refused by the length test below.
  if (s[pos] == '+' || s[pos] == '-') negative = s[pos++] == '-';
  int base = 10;
  // The prefix counts after the sign too, so "-0x1F" gives -31; a bare "0x" leaves no digits and
  // is refused.
  if (pos + 1 < s.size() && s[pos] == '0' && (s[pos + 1] == 'x' || s[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  if (pos >= s.size()) return std::nullopt;
  for (std::size_t i = pos; i < s.size(); ++i) {
    if (base == 10 ? !isDigit(s[i]) : !isHexDigit(s[i])) return std::nullopt;
  }
  // Parse the magnitude unsigned so that the most negative value still fits.
  unsigned long long magnitude = 0;
  const auto [end, error] = std::from_chars(s.data() + pos, s.data() + s.size(), magnitude, base);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  constexpr auto maxPositive = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
  if (negative) {
    // The negative side reaches one further than the positive: "-9223372036854775808" is accepted,
    // the same digits without the sign are not. That value is returned directly because its
    // magnitude has no positive 64-bit counterpart to negate.
    if (magnitude > maxPositive + 1) return std::nullopt;
    if (magnitude == maxPositive + 1) return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > maxPositive) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

std::optional<double> parseDecimalText(const QString& text) {
  const std::string s = text.trimmed().toStdString();
  if (s.empty()) return std::nullopt;
  std::size_t pos = 0;
  bool negative = false;
  if (s[pos] == '+' || s[pos] == '-') negative = s[pos++] == '-';
  const std::string rest = s.substr(pos);
  // These words are matched with exact case. A NaN or infinity is a successful parse, so asDouble
  // passes it on and does not turn it into 0.
  if (rest == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (rest == "Infinity") {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  // Validate the grammar by hand: from_chars alone accepts forms ("inf", "1e") it should not.
  std::size_t i = pos;
  std::size_t intDigits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
  std::size_t fracDigits = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
  }
  // One digit on either side of the point is enough: "12." and ".5" pass, "." alone does not.
  if (intDigits == 0 && fracDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
    // An exponent mark needs digits, so "1e" and "1e+" are refused as a whole and not read as 1.
    if (expDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  // from_chars takes no leading "+" and wants a digit before a trailing point; feed it a clean form.
  std::string number = s.substr(pos);
  if (number.front() == '.') number.insert(number.begin(), '0');
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // A value too large or too small still counts as read: "1e999" gives infinity and "1e-999" gives
  // 0. The character after the "e" can be indexed because the check above required a digit there.
  if (error == std::errc::result_out_of_range) {
    // Beyond the range of a double: the sign of the overflow or underflow decides.
    const bool tiny = number.find_first_of("eE") != std::string::npos &&
                      number[number.find_first_of("eE") + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (error != std::errc() || end != number.data() + number.size()) {
    return std::nullopt;
  }
  // The sign was cut off before the conversion and is put back here, so "-1e999" becomes negative
  // infinity.
  return negative ? -value : value;
}

const Json& asMap(const Json& value) { return value.is_object() ? value : emptyObject(); }

std::int64_t asInt(const Json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      // An unsigned value above the signed maximum gives 0; a plain cast would turn it into a
      // negative number.
      return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? 0
                                                                                     : static_cast<std::int64_t>(u);
    }
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) return roundedToInt(value.get<double>()).value_or(0);
  if (value.is_null()) return 0;
  return parseIntegerText(json::toText(value)).value_or(0);
}

double asDouble(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_null()) return 0.0;
  return parseDecimalText(json::toText(value)).value_or(0.0);
}

std::optional<double> nullableDouble(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_null()) return std::nullopt;
  const QString text = json::toText(value);
  if (text.trimmed().isEmpty()) return std::nullopt;
  return parseDecimalText(text);
}

std::optional<std::int64_t> nullableInt(const Json& value) {
  if (value.is_number_integer()) return asInt(value);
  // A real that cannot fit gives 0 here, not nullopt: the number 1e300 reads as 0 while the text
  // "1e300" reads as none.
  if (value.is_number_float()) return roundedToInt(value.get<double>()).value_or(0);
  if (value.is_null()) return std::nullopt;
  const QString text = json::toText(value).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return parseIntegerText(text);
}

std::optional<QDateTime> parseDateTime(const Json& value) {
  if (value.is_null()) return std::nullopt;
  const QString text = json::toText(value).trimmed();
  if (text.isEmpty()) return std::nullopt;
  // Extended ("2024-05-01T10:30:00.250+03:00") and basic ("20240501T103000Z") forms.
  static const QRegularExpression pattern(QStringLiteral(
      R"(^(\d{4})-?(\d{2})-?(\d{2}))"
      R"((?:[Tt ](\d{2})(?::?(\d{2})(?::?(\d{2})(?:[.,](\d+))?)?)?)"
      R"(([Zz]|[+-]\d{2}(?::?\d{2})?)?)?$)"));
  // Groups 1 to 3 hold the date, 4 to 7 the hour, minute, second and fraction, and 8 the zone. The
  // zone is nested in the time part, so a date followed directly by "Z" does not match.
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  // The date's separators must agree: "2024-0501" is neither form.
  if ((text.at(4) == u'-') != (text.size() > 7 && text.at(7) == u'-')) return std::nullopt;
  const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
  if (!date.isValid()) return std::nullopt;
  QTime time(0, 0);
  if (match.hasCaptured(4)) {
    // The fraction is cut or padded to milliseconds: "5" becomes 500 and "123456" becomes 123,
    // without rounding.
    const QString fraction = match.captured(7).left(3).leftJustified(3, u'0');
    // Minutes and seconds that were not sent are empty captures and read as 0, so "T10" means
    // 10:00:00.
    time = QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                 match.hasCaptured(7) ? fraction.toInt() : 0);
    if (!time.isValid()) return std::nullopt;
  }
  // A date alone also takes this branch, with the midnight set above, and so becomes local time.
  if (!match.hasCaptured(8)) {
    QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid()) return std::nullopt;
    return local;
  }
  const QString zone = match.captured(8);
  int offsetSeconds = 0;
  if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) != 0) {
    // Dropping the sign and the colon makes "+03", "+0300" and "+03:00" read alike.
    const QString digits = zone.mid(1).remove(u':');
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
    if (hours > 23 || minutes > 59) return std::nullopt;
    // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800 seconds; "+03:00" gives 10800, so 10:30
    // becomes 07:30 UTC.
    offsetSeconds = (hours * 3600 + minutes * 60) * (zone.startsWith(u'-') ? -1 : 1);
  }
  return QDateTime(date, time, QTimeZone(offsetSeconds)).toUTC();
}

const Json& deep(const Json& root, std::initializer_list<std::string_view> path) {
  // A static null gives failed lookups something lasting to refer to. A successful lookup points
  // into root, so the result must not outlive that document.
  static const Json null;
  const Json* current = &root;
  for (const std::string_view key : path) {
    if (!current->is_object()) return null;
    const auto it = current->find(std::string(key));
    if (it == current->end()) return null;
    current = &*it;
  }
  return *current;
}

bool flagUnlessFalse(const Json& value) { return !(value.is_boolean() && !value.get<bool>()); }

// Going through asDouble lets decimal text count: "7.6" gives 8 here but 0 in asInt.
std::int64_t wholeNumber(const Json& value) { return roundedToInt(asDouble(value)).value_or(0); }

std::optional<QString> strictTrimmedText(const Json& object, std::string_view key) {
  std::optional<QString> text = json::readStrictString(object, key);
  if (text) return text->trimmed();
  return std::nullopt;
}

QString textOr(const Json& object, std::string_view key, const QString& fallback) {
  const Json* value = json::find(object, key);
  return value ? json::toText(*value) : fallback;
}

const Json& firstPresent(const Json& object, std::initializer_list<std::string_view> keys) {
  static const Json null;
  const Json* value = json::findAny(object, keys);
  return value ? *value : null;
}

const Json& at(const Json& object, std::string_view key) { return deep(object, {key}); }

QStringList textList(const Json& value) {
  QStringList texts;
  if (!value.is_array()) return texts;
  texts.reserve(static_cast<qsizetype>(value.size()));
  for (const Json& element : value) texts.append(json::toText(element));
  return texts;
}

Json bodyId(const QString& id) {
  if (const auto number = json::parseDecimalInteger(id)) return *number;
  return id.toStdString();
}

bool isUsableText(const QString& trimmed) {
  return !trimmed.isEmpty() && trimmed.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0;
}

QString firstUsableText(const Json& object, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    const Json* value = json::find(object, key);
    const QString trimmed = value ? json::toText(*value).trimmed() : QString();
    // An unusable value does not end the search, unlike in firstPresent: with a blank first key
    // and "Ali" under the second, the result is "Ali".
    if (isUsableText(trimmed)) return trimmed;
  }
  return {};
}

}  // namespace kivo::seller_json
