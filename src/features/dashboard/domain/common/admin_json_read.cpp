#include "features/dashboard/domain/common/admin_json_read.h"

#include "core/utils/json_read.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace kivo::admin_json {

namespace {

// `value` with exactly two decimals, rounding the shortest decimal form that reads back to
// `value`, so 0.125 gives "0.13" where printf's binary rounding would give "0.12".
QString twoDecimals(double value) {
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
  const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
  fraction.resize(2, '0');
  std::string kept = whole + fraction;  // the value in hundredths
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
  if (std::signbit(value) && text != "0.00") text.insert(text.begin(), '-');
  return QString::fromStdString(text);
}

QString wholeNumber(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return QString::number(value, 'f', 0);
  return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

}  // namespace

const Json* firstPresent(const Json& object, std::initializer_list<std::string_view> keys) {
  return json::findAny(object, keys);
}

QString textOr(const Json& object, std::initializer_list<std::string_view> keys, const QString& fallback) {
  if (const Json* value = firstPresent(object, keys)) return json::toText(*value);
  return fallback;
}

QString pickString(const Json& object, std::initializer_list<std::string_view> keys) {
  for (const auto key : keys) {
    const QString text = json::readText(object, key).trimmed();
    if (!text.isEmpty() && text.compare(u"null", Qt::CaseInsensitive) != 0) return text;
  }
  return {};
}

std::optional<QString> optionalPickedText(const Json& object, std::initializer_list<std::string_view> keys) {
  QString text = pickString(object, keys);
  if (text.isEmpty()) return std::nullopt;
  return text;
}

std::int64_t parseNumericId(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c >= u'0' && c <= u'9') digits.append(c);
  }
  if (digits.isEmpty()) return 0;
  return json::parseDecimalInteger(digits).value_or(0);
}

std::optional<QString> builtDiscountReason(double rewardDiscount, double deliveryFeeDiscount, bool isDeliveryCoupon) {
  QStringList parts;
  if (rewardDiscount > 0) parts << QStringLiteral("نقاط");
  if (deliveryFeeDiscount > 0) parts << (isDeliveryCoupon ? QStringLiteral("كوبون توصيل") : QStringLiteral("خصم عالتوصيل"));
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" + "));
}

QString builtDiscountLabel(double totalDiscount, const std::optional<QString>& reason) {
  const QString amount = totalDiscount == std::trunc(totalDiscount) ? wholeNumber(totalDiscount) : twoDecimals(totalDiscount);
  QString label = QStringLiteral("خصم ") + amount + QStringLiteral(" ج.م");
  if (reason && !reason->isEmpty()) label += QStringLiteral(" (") + *reason + QStringLiteral(")");
  return label;
}

}  // namespace kivo::admin_json
