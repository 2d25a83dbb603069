#pragma once

#include "core/utils/egp_amount.h"

// The texts every delivery worker page shares: failures (with the Arabic forms of the delivery
// service's known refusals), the cash-limit and wallet notices, money, fees, dates, distances,
// availability, the order-match labels, the short address and the number to dial. Free functions
// of their arguments and the language; none of them fails.
//
//   delivery::formatEgp(-12.5)                         // "EGP -12.50", in both languages
//   delivery::formatTripDistance(0.8504, false)        // "Distance: 850 m"
//   delivery::formatError(std::current_exception(), arabic)

#include "core/theme/kivo_color.h"

#include <QString>

#include <exception>
#include <optional>

class QWidget;

namespace kivo::delivery {

// The delivery pages speak Arabic when the widget's locale is Arabic.
bool deliveryArabic(const QWidget* context);
// The text of the language: `arabicText` in Arabic, `english` otherwise (both UTF-8).
inline QString deliveryLang(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

// The question that confirms taking an order: "Accept D-9101?" / "قبول D-9101؟" ("Order" / "الطلب"
// for an order without an id). The service's id keeps its own order beside the Arabic question
// mark ("#9101", not "9101#").
QString acceptQuestion(const QString& displayId, bool arabic);

// The user text of a failure: the service's "message" (localised), else the first field error of
// "errors" (localised), else the client's own message or "Network error"; a state error's
// message; "Unexpected error" for anything else.
QString formatError(std::exception_ptr failure, bool arabic);
// The service's message trimmed; in Arabic the known refusals translated.
QString localizeDeliveryError(const QString& message, bool arabic);
// True when the text tells of the cash limit: the service's refusals, their translations and our
// own notice in either language, also when the Arabic reached us mis-decoded.
bool isCashLimitExceededMessage(const QString& message);
QString cashLimitExceededUiMessage(bool arabic);
// How far the balance is below the minimum (a minimum of exactly 0 counts as -5).
QString walletBelowLimitUiMessage(double balance, double minimum, bool arabic);

// "EGP " and the amount with two decimals, without grouping, in both languages.
inline QString formatEgp(double amount) { return formatEgpAmount(amount); }
QString formatDeliveryFeeForDriver(bool feeKnown, double fee, bool arabic);
// "yyyy-MM-dd HH:mm" in local time; "—" for nothing; a text that is no date shown as it is.
QString formatDateTimeCompact(const std::optional<QString>& value);
// The label, then metres below 1 km ("850 m") or kilometres with one decimal ("1.0 km"); the
// label and " -" when there is no distance.
QString formatCompactDistance(std::optional<double> km, const QString& arabicLabel, const QString& englishLabel,
                              bool arabic);
QString formatTripDistance(std::optional<double> km, bool arabic);
QString formatDistanceToStore(std::optional<double> km, bool arabic);
QString formatDistanceAfterStore(std::optional<double> km, bool arabic);

QString availabilityStatusLabel(const QString& status, bool arabic);
KivoColor availabilityStatusColor(const QString& status);
// "Same customer", "Same store", "Same store and customer" or "".
QString deliveryMatchLabel(const std::optional<QString>& matchType, bool arabic);

// The first line of the trimmed address, trimmed; "" for none.
QString shortAddress(const std::optional<QString>& address);
// The ASCII digits of the phone, with a leading "+" kept; "" when there is none.
QString dialablePhoneNumber(const QString& phone);

}  // namespace kivo::delivery
