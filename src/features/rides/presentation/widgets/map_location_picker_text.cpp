/*
 * Turns coordinates, resolved places and typed building text into the lines a map picker shows and
 * the address it returns. The functions keep no state apart from fixed patterns, so they can be
 * called in any order. Coordinates pass through fixedDecimals into the pair, and from there into
 * the unresolved line that isolateCoordinates later looks for. Its pattern therefore depends on
 * the same prefix, four decimals and comma: change one side and the other must follow.
 */
#include "features/rides/presentation/widgets/map_location_picker_text.h"

#include "core/widgets/widget_theme.h"

#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <string>

namespace kivo::map_picker {

namespace {
// Joins the parts in both languages, so an English label also reads "Bldg 271، ...".
const QString kComma = QStringLiteral("، ");

// Rounds the shortest decimal form of `value` to `decimals` places, halves away from zero, so
// 0.00125 gives "0.0013" where printf would give "0.0012".
QString fixedDecimals(double value, int decimals) {
  // NaN and infinity give a bare "0", which has no decimals and so is not matched by
  // isolateCoordinates.
  if (!std::isfinite(value)) return QStringLiteral("0");
  char buffer[64];
  const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::fixed);
  std::string digits(buffer, shortest.ptr);
  const auto dot = digits.find('.');
  std::string whole = dot == std::string::npos ? digits : digits.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
  // The first dropped digit settles the rounding. For 0.00125 at 4 places the fraction is "00125",
  // its digit at index 4 is '5', and "00012" goes up to "00013".
  const bool roundUp = fraction.size() > std::size_t(decimals) && fraction[std::size_t(decimals)] >= '5';
  fraction.resize(std::size_t(decimals), '0');
  std::string number = whole + fraction;
  if (roundUp) {
    // Carries through trailing nines. 9.99996 gives "99999", which turns into "00000" with i at
    // -1, so a '1' goes in front and the result reads "10.0000".
    int i = int(number.size()) - 1;
    while (i >= 0 && number[std::size_t(i)] == '9') number[std::size_t(i--)] = '0';
    if (i < 0) {
      number.insert(number.begin(), '1');
    } else {
      ++number[std::size_t(i)];
    }
  }
  std::string out = number.substr(0, number.size() - std::size_t(decimals));
  if (decimals > 0) out += '.' + number.substr(number.size() - std::size_t(decimals));
  // Tested after rounding, so -0.00001 comes out as "0.0000" and not as "-0.0000".
  const bool zero = number.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !zero) out.insert(out.begin(), '-');
  return QString::fromStdString(out);
}

}  // namespace

QString coordinateText(double degrees) { return fixedDecimals(degrees, 4); }

QString coordinatesText(double latitude, double longitude) {
  return coordinateText(latitude) + QStringLiteral(", ") + coordinateText(longitude);
}

QString unresolvedAddressText(double latitude, double longitude) {
  return QStringLiteral("موقع (") + coordinatesText(latitude, longitude) + QLatin1Char(')');
}

QString isolateCoordinates(const QString& line) {
  static const QRegularExpression coordinates(QStringLiteral("موقع \\((-?[0-9]+\\.[0-9]{4}, -?[0-9]+\\.[0-9]{4})\\)"));
  QString shown = line;
  const QRegularExpressionMatch match = coordinates.match(shown);
  // Replaces the pair inside the brackets only; a line without such a pair comes back unchanged.
  if (match.hasMatch()) shown.replace(match.capturedStart(1), match.capturedLength(1), latinRun(match.captured(1)));
  return shown;
}

QString composeResolvedAddress(const ResolvedAddress& address) {
  QStringList parts;
  if (!address.line1.isEmpty()) {
    parts.append(address.line1);
  } else if (!address.neighbourhood.isEmpty()) {
    parts.append(address.neighbourhood);
  } else if (!address.street.isEmpty()) {
    parts.append(address.street);
  }
  // A city already named in line1 is left out. The governorate is also compared with the city, so
  // a place where both have the same name lists it once.
  if (!address.city.isEmpty() && !address.line1.contains(address.city)) parts.append(address.city);
  if (!address.governorate.isEmpty() && address.governorate != address.city &&
      !address.line1.contains(address.governorate)) {
    parts.append(address.governorate);
  }
  if (!parts.isEmpty()) return parts.join(kComma);
  if (!address.displayName.isEmpty()) return address.displayName;
  return QStringLiteral("موقع محدد");
}

QString buildingLabel(const QString& fieldText, bool arabic) {
  static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
  const QString text = fieldText.trimmed();
  // Text such as "12A", or digits of another script, is returned as typed, without the prefix.
  if (digitsOnly.match(text).hasMatch()) return (arabic ? QStringLiteral("عمارة ") : QStringLiteral("Bldg ")) + text;
  return text;
}

QString addressLine(const QString& label, const QString& addressText, bool arabic) {
  if (!label.isEmpty()) return addressText.isEmpty() ? label : label + kComma + addressText;
  if (!addressText.isEmpty()) return addressText;
  return arabic ? QStringLiteral("اضغط على الخريطة أو ابحث بالأعلى") : QStringLiteral("Tap map or search above");
}

QString confirmButtonText(const QString& label, bool arabic) {
  if (label.isEmpty()) return arabic ? QStringLiteral("تأكيد هذا الموقع") : QStringLiteral("Confirm Location");
  return (arabic ? QStringLiteral("تأكيد (") : QStringLiteral("Confirm (")) + label + QLatin1Char(')');
}

QString confirmedAddress(const QString& label, const QString& addressText, double latitude, double longitude) {
  // The fallback is the plain pair, without the latinRun wrapping used for display.
  const QString address = addressText.isEmpty() ? coordinatesText(latitude, longitude) : addressText;
  return label.isEmpty() ? address : label + kComma + address;
}

std::optional<QString> buildingPrefill(const std::optional<QString>& initialAddress, const QString& initialQuery) {
  static const QRegularExpression building(
      QStringLiteral("(عمارة\\s*[0-9]+|عماره\\s*[0-9]+|بيت\\s*[0-9]+|منزل\\s*[0-9]+|فيلا\\s*[0-9]+|مجاورة\\s*[0-9]+|"
                     "قطعة\\s*[0-9]+|محاورة\\s*[0-9]+)"),
      QRegularExpression::CaseInsensitiveOption);
  // An initial address that is set wins even when it is empty; the query is then not searched.
  const QString source = initialAddress ? *initialAddress : initialQuery;
  const QRegularExpressionMatch match = building.match(source);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(0);
}

}  // namespace kivo::map_picker
