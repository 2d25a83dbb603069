/*
 * Reads loosely typed JSON into texts, flags, ids and order discounts for the administration's
 * records. Most text readers find a value by key and pass it through textForm, which gives any
 * JSON kind one fixed spelling; realText does the same for reals, alone or nested. The readers
 * differ in what they do when a value is missing, blank or of the wrong kind, and that is the
 * basis for choosing one. readOrderDiscount sits on top, preferring the service's own discount
 * texts and building them from the amounts otherwise.
 */
#include "features/dashboard/domain/common/admin_json_read.h"

#include "core/utils/json_read.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace kivo::admin_json {

namespace {

// `value` with exactly two decimals, rounding the shortest decimal form that reads back to
// `value`, so 0.125 gives "0.13" where printf's binary rounding would give "0.12".
QString twoDecimals(double value) {
  // Large enough for any finite double in shortest fixed form: the largest has 309 digits, and the
  // smallest need a little over 320 characters.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  if (result.ec != std::errc()) return QString::number(value, 'f', 2);
  std::string digits(buffer, result.ptr);
  std::string whole = digits;
  std::string fraction;
  if (const auto point = digits.find('.'); point != std::string::npos) {
    whole = digits.substr(0, point);
    fraction = digits.substr(point + 1);
  }
  // Must be decided before the resize below cuts off the third decimal. For 0.125 the fraction is
  // "125", whose third digit 5 rounds up, and the kept digits go from "012" to "013".
  const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
  fraction.resize(2, '0');
  std::string kept = whole + fraction;  // the value in hundredths
  // Adds one hundredth by hand, turning trailing nines to zeros and raising the digit before them.
  // For 9.999 the kept digits "999" become "000", and with no digit left to raise a 1 goes in
  // front: "1000", hence "10.00".
  if (roundUp) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  std::string text = kept.substr(0, kept.size() - 2) + "." + kept.substr(kept.size() - 2);
  // The digits come from the absolute value, so the sign returns last, and not on a result that
  // rounded to zero: -0.001 gives "0.00".
  if (std::signbit(value) && text != "0.00") text.insert(text.begin(), '-');
  return QString::fromStdString(text);
}

// Meant for values without a fraction, which the caller checks; any decimals would be printed as
// they are.
QString wholeNumber(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return QString::number(value, 'f', 0);
  return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

// Static, so that asList can return a reference that outlives the call.
const Json& emptyList() {
  static const Json empty = Json::array();
  return empty;
}

std::string stringLiteral(const std::string& text) {
  // Invalid UTF-8 gets replacement characters; the library's default handler would throw.
  // Non-ASCII letters such as Arabic stay unescaped.
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Lists and objects in compact JSON, with reals in the same form as a lone real.
void appendBracketed(const Json& value, std::string& out) {
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : value.items()) {
      if (!first) out += ',';
      first = false;
      out += stringLiteral(key);
      out += ':';
      appendBracketed(member, out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    bool first = true;
    for (const Json& element : value) {
      if (!first) out += ',';
      first = false;
      appendBracketed(element, out);
    }
    out += ']';
  } else if (value.is_string()) {
    out += stringLiteral(value.get_ref<const std::string&>());
  } else if (value.is_number_float()) {
    // The library's own dump would write NaN and the infinities as null and follow other layout
    // rules, so nested reals use realText.
    out += realText(value.get<double>()).toStdString();
  } else {
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

}  // namespace

// Returns the argument itself when it is a list, so the reference lasts only as long as the value
// passed in.
const Json& asList(const Json& value) { return value.is_array() ? value : emptyList(); }

const Json* nullableMap(const Json& value) { return value.is_object() ? &value : nullptr; }

const Json* firstPresent(const Json& object, std::initializer_list<std::string_view> keys) {
  return json::findAny(object, keys);
}

QString realText(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  // Zero is handled apart because its sign does not show in a comparison; -0.0 keeps its minus.
  if (value == 0) return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
  // The shortest digits that read back, from the scientific form ("-1.2345e+02"), laid out anew:
  // fixed notation of the shortest digits pads with zeros where to_chars' fixed form would write
  // the binary value's exact digits.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string scientific(buffer, result.ptr);
  const std::size_t e = scientific.find('e');
  std::string mantissa = scientific.substr(0, e);
  int exponent = 0;
  // std::from_chars accepts a leading minus but not a plus, so a plus is skipped and a minus is
  // left for it to read.
  std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), scientific.data() + scientific.size(), exponent);
  const bool negative = mantissa.front() == '-';
  // Exponents from -6 to 20 are written out, others stay scientific: 1e20 gives
  // "100000000000000000000.0" and 1e21 gives "1e+21". The exponent is rebuilt from its number,
  // which drops zero padding: "1e-07" becomes "1e-7". The mantissa still carries its own sign
  // here.
  if (exponent < -6 || exponent >= 21) {
    return QString::fromStdString(mantissa + 'e' + (exponent < 0 ? '-' : '+') + std::to_string(std::abs(exponent)));
  }
  std::string digits;
  for (const char c : mantissa) {
    if (c >= '0' && c <= '9') digits += c;
  }
  std::string text = negative ? "-" : "";
  if (exponent >= 0) {
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    // For 100 the digits are "1" and the exponent 2, so two zeros fill the three whole places:
    // "100.0". For 123.45 the digits "12345" are split after the third.
    if (digits.size() <= wholeDigits) {
      text += digits + std::string(wholeDigits - digits.size(), '0') + ".0";
    } else {
      text += digits.substr(0, wholeDigits) + '.' + digits.substr(wholeDigits);
    }
  } else {
    // For 0.0025 the digits are "25" and the exponent -3, so two zeros follow the point.
    text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return QString::fromStdString(text);
}

// A string comes back bare at this level, but is quoted and escaped inside a list or object. Null
// gives an empty text.
QString textForm(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      return {};
    case Json::value_t::string:
      return QString::fromStdString(value.get_ref<const std::string&>());
    case Json::value_t::boolean:
      return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_float:
      return realText(value.get<double>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      // Dumping integers directly keeps every digit, including unsigned values above the signed
      // 64-bit range.
      return QString::fromStdString(value.dump());
    default: {
      std::string out;
      appendBracketed(value, out);
      return QString::fromStdString(out);
    }
  }
}

QString plainText(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  return value ? textForm(*value) : QString();
}

std::optional<QString> optionalText(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  if (!value) return std::nullopt;
  return textForm(*value);
}

std::optional<QString> optionalTextForm(const Json& object, std::initializer_list<std::string_view> keys) {
  const Json* value = firstPresent(object, keys);
  if (!value) return std::nullopt;
  return textForm(*value);
}

QString textOr(const Json& object, std::initializer_list<std::string_view> keys, const QString& fallback) {
  // A value that is present but empty still wins over the fallback.
  if (const Json* value = firstPresent(object, keys)) return textForm(*value);
  return fallback;
}

// The first key found settles the result: a value of another kind throws there, even if a later
// key holds a proper text.
std::optional<QString> strictOptionalText(const Json& object, std::initializer_list<std::string_view> keys) {
  for (const auto key : keys) {
    const Json* value = json::find(object, key);
    if (!value) continue;
    if (!value->is_string()) throw json::JsonReadError("\"" + std::string(key) + "\" is not a text");
    return QString::fromStdString(value->get_ref<const std::string&>());
  }
  return std::nullopt;
}

std::optional<QString> asNullableString(const Json& value) {
  QString text = textForm(value).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

// Unlike textOr, an unusable text does not end the search; the next key gets its turn.
QString pickString(const Json& object, std::initializer_list<std::string_view> keys) {
  for (const auto key : keys) {
    const QString text = plainText(object, key).trimmed();
    if (seller_json::isUsableText(text)) return text;
  }
  return {};
}

QString pickScalarString(const Json& object, std::initializer_list<std::string_view> keys) {
  for (const auto key : keys) {
    const Json* value = json::find(object, key);
    // Lists and objects are passed over, since textForm would turn them into JSON text that could
    // count as usable.
    if (!value || value->is_object() || value->is_array()) continue;
    const QString text = textForm(*value).trimmed();
    if (seller_json::isUsableText(text)) return text;
  }
  return {};
}

std::optional<QString> optionalPickedText(const Json& object, std::initializer_list<std::string_view> keys) {
  QString text = pickString(object, keys);
  if (text.isEmpty()) return std::nullopt;
  return text;
}

QString joinNonEmpty(std::initializer_list<std::optional<QString>> texts) {
  QStringList kept;
  for (const auto& text : texts) {
    const QString trimmed = text.value_or(QString()).trimmed();
    if (seller_json::isUsableText(trimmed)) kept.append(trimmed);
  }
  return kept.join(QStringLiteral(", "));
}

// A false under one key does not stop the search, so a true under any of them decides.
bool anyExactTrue(const Json& object, std::initializer_list<std::string_view> keys) {
  for (const auto key : keys) {
    if (exactTrue(object, key)) return true;
  }
  return false;
}

// All digits are joined and signs ignored: "A12-34" gives 1234 and "-5" gives 5. Digits that do
// not read as an integer give 0, the same as no digits.
std::int64_t parseNumericId(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c >= u'0' && c <= u'9') digits.append(c);
  }
  if (digits.isEmpty()) return 0;
  return json::parseDecimalInteger(digits).value_or(0);
}

// The coupon flag only chooses the wording of the delivery part; without a delivery discount above
// 0 it has no effect. Points and a delivery coupon together give "نقاط + كوبون توصيل".
std::optional<QString> builtDiscountReason(double rewardDiscount, double deliveryFeeDiscount, bool isDeliveryCoupon) {
  QStringList parts;
  if (rewardDiscount > 0) parts << QStringLiteral("نقاط");
  if (deliveryFeeDiscount > 0) parts << (isDeliveryCoupon ? QStringLiteral("كوبون توصيل") : QStringLiteral("خصم عالتوصيل"));
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" + "));
}

QString builtDiscountLabel(double totalDiscount, const std::optional<QString>& reason) {
  // Whole amounts are shown without decimals and others with two: 20 gives "20" and 12.5 gives
  // "12.50".
  const QString amount = totalDiscount == std::trunc(totalDiscount) ? wholeNumber(totalDiscount) : twoDecimals(totalDiscount);
  QString label = QStringLiteral("خصم ") + amount + QStringLiteral(" ج.م");
  if (reason && !reason->isEmpty()) label += QStringLiteral(" (") + *reason + QStringLiteral(")");
  return label;
}

// The steps build on each other: the total falls back to the two parts, the reason needs both
// parts and the coupon flag, and the label needs the total and the reason.
OrderDiscount readOrderDiscount(const Json& order) {
  const auto realOf = [&order](std::initializer_list<std::string_view> keys) {
    const Json* value = firstPresent(order, keys);
    return value ? asDouble(*value) : 0.0;
  };
  OrderDiscount d;
  d.rewardDiscount = realOf({"reward_discount_amount", "rewardDiscountAmount"});
  d.deliveryFeeDiscount = realOf({"delivery_fee_discount", "deliveryFeeDiscount"});
  d.isDeliveryCoupon = anyExactTrue(order, {"is_delivery_coupon", "isDeliveryCoupon"});
  d.totalDiscount = realOf({"total_discount", "discount_amount"});
  // Written as a negation so that NaN is replaced as well as 0 and negatives. With no total sent,
  // 10 and 5 give 15.
  if (!(d.totalDiscount > 0)) d.totalDiscount = d.rewardDiscount + d.deliveryFeeDiscount;
  d.reason = optionalPickedText(order, {"discount_reason", "discountReason"});
  if (!d.reason) d.reason = builtDiscountReason(d.rewardDiscount, d.deliveryFeeDiscount, d.isDeliveryCoupon);
  d.label = optionalPickedText(order, {"discount_label", "discountLabel"});
  // A label the service sent is kept whatever the total; one is built only for a total above 0.
  if (!d.label && d.totalDiscount > 0) d.label = builtDiscountLabel(d.totalDiscount, d.reason);
  return d;
}

}  // namespace kivo::admin_json
