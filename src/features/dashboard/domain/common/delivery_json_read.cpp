/*
 * Reads numbers, texts, flags and containers leniently from delivery records. The number readers
 * take JSON numbers directly and pass other values through sanitizeNumberString before parsing,
 * with 0 for what does not read. The keyed readers look a value up first and then apply those same
 * conversions, so a figure reads alike whichever way it is reached.
 */
#include "features/dashboard/domain/common/delivery_json_read.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

#include <cmath>

namespace kivo::delivery_json {

namespace {

std::int64_t roundedOrZero(double value) {
  // NaN and infinities must leave here, and out-of-range values below, because casting a real that
  // does not fit to an integer is undefined behaviour.
  if (!std::isfinite(value)) return 0;
  const double rounded = std::round(value);  // halves away from zero
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0) return 0;
  return static_cast<std::int64_t>(rounded);
}

}  // namespace

QString sanitizeNumberString(const Json& value) {
  if (value.is_null()) return {};
  const QString text = json::toText(value).trimmed();
  QString kept;
  kept.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x0660 && u <= 0x0669) {
      // The offset within the block gives the digit: U+0663 is 3 past U+0660, so it becomes "3".
      // The next branch does the same for the second run of Arabic digits.
      kept.append(QChar(static_cast<char16_t>(u'0' + (u - 0x0660))));
    } else if (u >= 0x06F0 && u <= 0x06F9) {
      kept.append(QChar(static_cast<char16_t>(u'0' + (u - 0x06F0))));
    } else if (u == 0x066B) {
      // The Arabic decimal separator is a point: dropping it would read "١٢٫٥" as 125.
      kept.append(QLatin1Char('.'));
    } else if ((u >= u'0' && u <= u'9') || u == u'.' || u == u'+' || u == u'-') {
      kept.append(c);
    }
  }
  // The sign is judged after filtering, so "EGP -1,234.50" has become "-1234.50" and keeps its
  // minus. Signs further in are dropped by the loop below.
  QString sign;
  if (kept.startsWith(u'-')) {
    sign = QStringLiteral("-");
  } else if (kept.startsWith(u'+')) {
    sign = QStringLiteral("+");
  }
  QString digits;
  digits.reserve(kept.size());
  bool seenPoint = false;
  for (const QChar c : kept) {
    if (c == u'+' || c == u'-') continue;
    if (c == u'.') {
      // Later points vanish but their digits stay: "1.2.3" becomes "1.23".
      if (seenPoint) continue;
      seenPoint = true;
    }
    digits.append(c);
  }
  return (sign + digits).trimmed();
}

std::int64_t dInt(const Json& value) {
  // Integers skip the real-number path, since a double cannot hold every integer beyond 2^53
  // exactly.
  if (value.is_number_integer()) return seller_json::asInt(value);
  if (value.is_number_float()) return roundedOrZero(value.get<double>());
  const QString cleaned = sanitizeNumberString(value);
  if (cleaned.isEmpty()) return 0;
  // Integer text is tried first for the same exactness; "12.5" fails here, then reads as a decimal
  // and rounds to 13.
  if (const auto integer = seller_json::parseIntegerText(cleaned)) return *integer;
  if (const auto real = seller_json::parseDecimalText(cleaned)) return roundedOrZero(*real);
  return 0;
}

double dDouble(const Json& value) {
  if (value.is_number()) return value.get<double>();
  const QString cleaned = sanitizeNumberString(value);
  if (cleaned.isEmpty()) return 0.0;
  return seller_json::parseDecimalText(cleaned).value_or(0.0);
}

const Json& dMap(const Json& value) { return seller_json::asMap(value); }

const Json& dList(const Json& value) {
  // Static because a reference to it is returned and must outlive the call.
  static const Json empty = Json::array();
  return value.is_array() ? value : empty;
}

const Json* firstPresent(const Json& object, std::initializer_list<std::string_view> keys) {
  return json::findAny(object, keys);
}

std::optional<QString> optionalText(const Json& object, std::initializer_list<std::string_view> keys) {
  if (const Json* value = firstPresent(object, keys)) return json::toText(*value);
  return std::nullopt;
}

std::optional<double> optionalDouble(const Json& object, std::initializer_list<std::string_view> keys) {
  if (const Json* value = firstPresent(object, keys)) return dDouble(*value);
  return std::nullopt;
}

QString text(const Json& object, std::initializer_list<std::string_view> keys, const QString& fallback) {
  // The fallback replaces only a missing or null value; an empty text that was sent is kept.
  return optionalText(object, keys).value_or(fallback);
}

double real(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  return value ? dDouble(*value) : 0.0;
}

std::int64_t integer(const Json& object, std::string_view key) {
  const Json* value = json::find(object, key);
  return value ? dInt(*value) : 0;
}

bool flag(const Json& object, std::string_view key) { return json::readBoolExactTrue(object, key); }

bool deliveryFeeKnownIn(const Json& object) {
  const Json* unspecified = json::find(object, "delivery_fee_unspecified");
  const Json* known = json::find(object, "delivery_fee_known");
  // Only the boolean false counts, so the text "false" leaves the fee known.
  const bool knownIsFalse = known && known->is_boolean() && !known->get<bool>();
  return !((unspecified && json::isExactTrue(*unspecified)) || knownIsFalse);
}

bool isSellerDeliveryRequestSource(const std::optional<QString>& orderSource) {
  // A missing source becomes an empty text, which never matches.
  return orderSource.value_or(QString()).trimmed().toLower() == u"seller_delivery_request";
}

}  // namespace kivo::delivery_json
