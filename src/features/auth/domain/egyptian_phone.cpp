/*
 * Reduces typed phone text to digits and "+", then tries four prefixes in turn and rebuilds the
 * canonical number from the ten national digits.
 */
#include "features/auth/domain/egyptian_phone.h"

namespace kivo {
namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool isOperatorPrefix(QStringView twoDigits) {
  return twoDigits == u"10" || twoDigits == u"11" || twoDigits == u"12" || twoDigits == u"15";
}

// "<operator><eight digits>", the ten digits that follow "+20"; the text holds only digits and "+".
bool isNationalTenDigits(QStringView digits) {
  // The size is tested first because first(2) needs at least two characters.
  if (digits.size() != 10 || !isOperatorPrefix(digits.first(2))) return false;
  // A "+" in the middle survives the filtering, so each character is still checked.
  for (QChar c : digits) {
    if (!isAsciiDigit(c)) return false;
  }
  return true;
}

}  // namespace

std::optional<QString> normalizeEgyptianPhone(const QString& input) {
  QString kept;
  const QString trimmed = input.trimmed();
  kept.reserve(trimmed.size());
  for (QChar c : trimmed) {
    if (isAsciiDigit(c) || c == QLatin1Char('+')) kept.append(c);
  }
  const QStringView text(kept);
  const auto canonical = [](QStringView tenDigits) { return QStringLiteral("+20") + tenDigits.toString(); };

  if (text.startsWith(u"+20") && isNationalTenDigits(text.sliced(3))) return kept;
  if (text.startsWith(u"20") && isNationalTenDigits(text.sliced(2))) return canonical(text.sliced(2));
  // "0101 234 5678" is kept as "01012345678"; without the leading 0 it is ten digits starting with
  // 10, giving "+201012345678".
  if (text.startsWith(u"0") && isNationalTenDigits(text.sliced(1))) return canonical(text.sliced(1));
  if (isNationalTenDigits(text)) return canonical(text);
  return std::nullopt;
}

bool isEgyptianPhone(const QString& input) { return normalizeEgyptianPhone(input).has_value(); }

}  // namespace kivo
