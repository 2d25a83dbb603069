/*
 * Turns stored numbers into the text the linked-store pages show, and typed text back into numbers
 * that may be sent. The functions keep no state and work on their arguments alone. A reader gives
 * no value for text it refuses, and the one for shares also tells a blank field from a wrong one.
 * Commas are replaced or refused before json::parseDecimalNumber runs, so the parser is never
 * given one.
 */
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_rules.h"

#include "core/network/api_exceptions.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json.h"
#include "core/utils/json_read.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace kivo::office {

QString formatStoreCommissionPercent(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return QStringLiteral("0");
  // The boundary belongs to the fractions: 1.0 becomes "100", while 1.5 is taken as a percentage
  // and stays "1.5".
  const double percent = *value <= 1.0 ? *value * 100.0 : *value;
  QString text = formatFixedDecimals(percent, 1);
  if (text.endsWith(QLatin1String(".0"))) text.chop(2);
  // A tiny negative such as -0.0004 is -0.04 percent and can round to "-0.0", which the line above
  // cuts to "-0".
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

StoreShareInput readStoreShare(const QString& text) {
  QString normal = text.trimmed();
  if (normal.isEmpty()) return StoreShareInput{true, std::nullopt};
  normal.replace(QLatin1Char(','), QLatin1Char('.'));
  const std::optional<double> percent = json::parseDecimalNumber(normal);
  if (!percent) return StoreShareInput{false, std::nullopt};
  // A number out of range is adjusted, not refused: "150" gives 1.5 and is held at 1, "-5" is held
  // at 0.
  return StoreShareInput{true, std::clamp(*percent / 100.0, 0.0, 1.0)};
}

QString storeDisplayName(const QString& storeName, const QString& sellerName) {
  const QString store = storeName.trimmed();
  return store.isEmpty() ? sellerName.trimmed() : store;
}

QString storeInitials(const QString& storeName, const QString& sellerName) {
  const QString name = storeDisplayName(storeName, sellerName);
  if (name.isEmpty()) return QStringLiteral("S");
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
  qsizetype end = 0;
  for (int taken = 0; taken < 2; ++taken) {
    const qsizetype next = graphemes.toNextBoundary();
    // The finder returns -1 past the last boundary, so a name of one character leaves the loop
    // with end still behind that character.
    if (next < 0) break;
    end = next;
  }
  return name.left(end).toUpper();
}

QString storeZoneFeeText(double fee) {
  // Infinity equals its own floor, so the finite test is needed to keep it out of the whole-number
  // branch.
  if (std::isfinite(fee) && fee == std::floor(fee)) return formatFixedDecimals(fee, 0);
  return formatFixedDecimals(fee, 2);
}

QString formatStoreEgp(double amount, bool arabic) {
  return storeZoneFeeText(amount) + (arabic ? QStringLiteral(" ج.م") : QStringLiteral(" EGP"));
}

std::optional<double> readStoreZoneFee(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.contains(QLatin1Char(','))) return std::nullopt;
  const std::optional<double> fee = json::parseDecimalNumber(trimmed);
  if (!fee || *fee < 0) return std::nullopt;
  return fee;
}

QString formatStorePricingError(std::exception_ptr error, bool arabic) {
  // Rethrowing a null exception_ptr is undefined, so no failure is answered with an empty text
  // first.
  if (!error) return QString();
  try {
    std::rethrow_exception(error);
  } catch (const HttpClientException& failure) {
    const HttpResponse* response = failure.response();
    if (response && response->data.is_object()) {
      const auto message = response->data.find("message");
      if (message != response->data.end() && !message->is_null()) {
        // A message that is not a string is shown as its JSON text, so a list appears with its
        // brackets and quotes.
        const QString text = message->is_string() ? QString::fromStdString(message->get<std::string>())
                                                  : QString::fromStdString(message->dump());
        // An empty message would give an empty snack bar.
        return text.trimmed().isEmpty() ? officeServerErrorText(arabic) : text;
      }
    }
    if (!failure.message().isEmpty()) return failure.message();
    return QString::fromUtf8(failure.what());
  } catch (const std::exception& failure) {
    return QString::fromUtf8(failure.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

std::optional<double> readStoreRemittanceAmount(const QString& text) {
  QString normal = text.trimmed();
  const qsizetype comma = normal.indexOf(QLatin1Char(','));
  // Only a single comma followed by exactly three digits is refused here: "0,125" is turned down
  // like "1,250", while "12,50" goes on and reads as 12.5.
  if (comma >= 0 && normal.count(QLatin1Char(',')) == 1 && normal.size() - comma - 1 == 3) {
    const QString tail = normal.mid(comma + 1);
    if (std::all_of(tail.begin(), tail.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
      return std::nullopt;  // "1,250" is a grouped thousand, not 1.25
    }
  }
  normal.replace(QLatin1Char(','), QLatin1Char('.'));
  const std::optional<double> amount = json::parseDecimalNumber(normal);
  if (!amount || *amount < 0) return std::nullopt;
  return amount;
}

}  // namespace kivo::office
