/*
 * Turns delivery data and failures into the texts and colours shown to the worker, in Arabic or
 * English. Errors flow from formatError through replyMessage, which digs the text out of a reply
 * body, to localizeDeliveryError, which translates the sentences it knows. Cash limit detection
 * works separately, by searching a message for keywords. The remaining functions are independent
 * formatters that give missing or unknown input a defined result, such as a dash, an empty string
 * or a default label. Apart from the keyword list, which is built once, nothing is kept between
 * calls.
 */
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/utils/date_forms.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/widgets/widget_theme.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace kivo::delivery {

namespace {

// The first usable text of the reply body, in the order the service gives it.
std::optional<QString> replyMessage(const Json& body) {
  if (!body.is_object()) return std::nullopt;
  // A non-blank "message" wins; a null or blank one falls through to "errors".
  if (const Json* message = json::find(body, "message"); message && !message->is_null()) {
    const QString text = json::toText(*message).trimmed();
    if (!text.isEmpty()) return text;
  }
  const Json* errors = json::find(body, "errors");
  if (!errors || !errors->is_object()) return std::nullopt;
  // Takes the first usable text among the fields, looking only at the first entry of an array.
  // With an empty list for "phone" and ["Required"] for "name", the result is "Required".
  for (const auto& member : errors->items()) {
    const Json& value = member.value();
    QString text;
    if (value.is_array()) {
      if (value.empty() || value.front().is_null()) continue;
      text = json::toText(value.front()).trimmed();
    } else if (!value.is_null()) {
      text = json::toText(value).trimmed();
    }
    if (!text.isEmpty()) return text;
  }
  return std::nullopt;
}

// The UTF-8 bytes of `text` read as Latin-1 characters: how Arabic looks after a wrong decoding.
QString misdecoded(const QString& text) { return QString::fromLatin1(text.toUtf8()); }

// Holds sixteen lower-case fragments: four English, four Arabic, and the Arabic ones misdecoded
// once and twice, so that a garbled reply is still recognised. Lower-casing comes after the
// misdecoding because the garbled letters have case too: U+00D8 becomes U+00F8. Without it they
// could not match the lower-cased message.
const QStringList& cashLimitKeywords() {
  static const QStringList keywords = [] {
    QStringList list = {QStringLiteral("cash limit exceeded"), QStringLiteral("pending cash confirmation limit exceeded"),
                        QStringLiteral("store confirmation"), QStringLiteral("accepting more cash orders")};
    const QStringList arabic = {QStringLiteral("حد الكاش"), QStringLiteral("تخط"), QStringLiteral("تورد"),
                                QStringLiteral("توريد")};
    list += arabic;
    for (const QString& keyword : arabic) list.append(misdecoded(keyword).toLower());
    for (const QString& keyword : arabic) list.append(misdecoded(misdecoded(keyword)).toLower());
    return list;
  }();
  return keywords;
}

}  // namespace

bool deliveryArabic(const QWidget* context) { return prefersArabic(context); }

// Rethrows the stored failure to sort it by type. For an HTTP failure the reply's own text comes
// first, then the exception's message, then a general network text. Only the reply's text goes
// through localizeDeliveryError. A null pointer or an unknown type ends at the "Unexpected error"
// text.
QString formatError(std::exception_ptr failure, bool arabic) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const HttpClientException& error) {
    if (const HttpResponse* response = error.response()) {
      if (const std::optional<QString> message = replyMessage(response->data)) {
        return localizeDeliveryError(*message, arabic);
      }
    }
    if (!error.message().isEmpty()) return error.message();
    return deliveryLang(arabic, "Network error", "خطأ في الشبكة");
  } catch (const StateError& error) {
    return error.message();
  } catch (...) {
  }
  return deliveryLang(arabic, "Unexpected error", "خطأ غير متوقع");
}

// English callers get the trimmed message back, and so do Arabic callers when no sentence matches.
// The first three sentences must match in full apart from case, including the final full stop; the
// two cash limits may be part of a longer text.
QString localizeDeliveryError(const QString& message, bool arabic) {
  const QString trimmed = message.trimmed();
  if (!arabic) return trimmed;
  const QString key = trimmed.toLower();
  if (key == QLatin1String("you can only accept more active orders from the same store or for the same customer.")) {
    return QStringLiteral("لا يمكن قبول الطلب لأن لديك طلبات نشطة من متجر آخر أو لعميل آخر.");
  }
  if (key == QLatin1String("order is already assigned or not ready for delivery.")) {
    return QStringLiteral("الطلب لم يعد متاحًا أو ليس جاهزًا للتوصيل.");
  }
  if (key == QLatin1String("you must be online to accept orders.")) {
    return QStringLiteral("يجب أن تكون متاحًا أونلاين حتى تتمكن من قبول الطلبات.");
  }
  // The order of the two cash checks doesn't matter: "pending cash confirmation limit exceeded"
  // does not contain "cash limit exceeded".
  if (key.contains(QLatin1String("cash limit exceeded"))) {
    return QStringLiteral("تجاوزت حد النقدية المسموح. قم بالتوريد أولًا قبل قبول طلبات كاش جديدة.");
  }
  if (key.contains(QLatin1String("pending cash confirmation limit exceeded"))) {
    return QStringLiteral("تجاوزت حد النقدية المعلقة في انتظار تأكيد المتجر. انتظر التأكيد أو قم بالتوريد أولًا.");
  }
  return trimmed;
}

// A blank id is replaced by the word for an order, so " #12 " gives "Accept #12?" and an empty id
// gives "Accept Order?".
QString acceptQuestion(const QString& displayId, bool arabic) {
  const QString id = displayId.trimmed();
  const QString name = id.isEmpty() ? deliveryLang(arabic, "Order", "الطلب") : id;
  return arabic ? QStringLiteral("قبول ") + latinRun(name) + QStringLiteral("؟") : QStringLiteral("Accept ") + name + QStringLiteral("?");
}

// Matches more widely than localizeDeliveryError: a message that merely mentions "store
// confirmation" counts here but gets no translation there. An empty message gives false.
bool isCashLimitExceededMessage(const QString& message) {
  const QString text = message.trimmed().toLower();
  for (const QString& keyword : cashLimitKeywords()) {
    if (text.contains(keyword)) return true;
  }
  return false;
}

QString cashLimitExceededUiMessage(bool arabic) {
  return deliveryLang(arabic,
              "You reached the limit for cash pending store confirmation. Wait for store confirmation or remit before "
              "accepting more orders.",
              "النقدية معك تخطّت الحد. لازم تورّد قبل ما تكمل قبول طلبات كاش.");
}

QString walletBelowLimitUiMessage(double balance, double minimum, bool arabic) {
  // A minimum of exactly 0 is replaced by a floor of -5. With balance -8 and minimum 0 the
  // shortfall is 3; with balance -3 it would be negative and is held at 0.
  const double floor = minimum == 0 ? -5.0 : minimum;
  const double shortfall = std::max(0.0, floor - balance);
  if (arabic) {
    return QStringLiteral("الرصيد أقل من الحد الأدنى بمقدار ") + formatEgp(shortfall) +
           QStringLiteral(". لازم تشحن الأول قبل ما تكمل استقبال الطلبات.");
  }
  return QStringLiteral("Your balance is below the minimum by ") + formatEgp(shortfall) +
         QStringLiteral(". Top up first before receiving more orders.");
}


QString formatDeliveryFeeForDriver(bool feeKnown, double fee, bool arabic) {
  // Has to come before the amount test, or an unknown fee passed as 0 would read as "Free".
  if (!feeKnown) return deliveryLang(arabic, "Not specified", "غير محدد");
  if (fee <= 0) return deliveryLang(arabic, "Free", "مجاني");
  return formatEgp(fee);
}

// Missing or blank input gives a dash, and text that does not parse is returned trimmed rather
// than hidden. A parsed moment is converted to the machine's local time, its seconds are dropped,
// and the parts are zero-padded, as in "2024-03-05 07:04".
QString formatDateTimeCompact(const std::optional<QString>& value) {
  const QString trimmed = value ? value->trimmed() : QString();
  if (trimmed.isEmpty()) return QStringLiteral("—");
  const std::optional<QDateTime> moment = parseIsoDateTime(trimmed);
  if (!moment) return trimmed;
  const QDateTime local = moment->toLocalTime();
  const QDate date = local.date();
  const QTime time = local.time();
  return QString::number(date.year()) + QLatin1Char('-') + QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')) +
         QLatin1Char('-') + QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) + QLatin1Char(' ') +
         QStringLiteral("%1").arg(time.hour(), 2, 10, QLatin1Char('0')) + QLatin1Char(':') +
         QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString formatCompactDistance(std::optional<double> km, const QString& arabicLabel, const QString& englishLabel,
                              bool arabic) {
  const QString label = arabic ? arabicLabel : englishLabel;
  // Covers NaN and infinity as well as a missing value, so the label is still shown with a dash.
  if (!km || !std::isfinite(*km)) return label + QStringLiteral(" -");
  // Below one kilometre the value is shown in whole metres: 0.35 gives "350 m", while 2.5 gives
  // "2.5 km". Exactly 1 already counts as kilometres.
  if (*km < 1) {
    return label + QLatin1Char(' ') + formatFixedDecimals(*km * 1000, 0) + (arabic ? QStringLiteral(" م") : QStringLiteral(" m"));
  }
  return label + QLatin1Char(' ') + formatFixedDecimals(*km, 1) + (arabic ? QStringLiteral(" كم") : QStringLiteral(" km"));
}

QString formatTripDistance(std::optional<double> km, bool arabic) {
  return formatCompactDistance(km, QStringLiteral("المسافة:"), QStringLiteral("Distance:"), arabic);
}

QString formatDistanceToStore(std::optional<double> km, bool arabic) {
  return formatCompactDistance(km, QStringLiteral("المسافة للمحل:"), QStringLiteral("To store:"), arabic);
}

QString formatDistanceAfterStore(std::optional<double> km, bool arabic) {
  return formatCompactDistance(km, QStringLiteral("المسافة للعميل:"), QStringLiteral("After store:"), arabic);
}

// Any status other than "online" or "break", including an empty one, reads as offline.
// availabilityStatusColor tests the same two keys, so a new status has to be added to both.
QString availabilityStatusLabel(const QString& status, bool arabic) {
  const QString key = status.trimmed().toLower();
  if (key == QLatin1String("online")) return deliveryLang(arabic, "Online", "متاح");
  if (key == QLatin1String("break")) return deliveryLang(arabic, "On break", "استراحة");
  return deliveryLang(arabic, "Offline", "غير متاح");
}

KivoColor availabilityStatusColor(const QString& status) {
  const QString key = status.trimmed().toLower();
  if (key == QLatin1String("online")) return KivoColor::fixed(QColor::fromRgba(0xFF4CAF50));
  if (key == QLatin1String("break")) return KivoColor::fixed(QColor::fromRgba(0xFFFF9800));
  return KivoColor::error();
}

// A missing or unknown match type gives an empty string, which callers can take as no label to
// show.
QString deliveryMatchLabel(const std::optional<QString>& matchType, bool arabic) {
  const QString key = matchType ? matchType->trimmed().toLower() : QString();
  if (key == QLatin1String("same_customer")) return deliveryLang(arabic, "Same customer", "نفس العميل");
  if (key == QLatin1String("same_store")) return deliveryLang(arabic, "Same store", "نفس المتجر");
  if (key == QLatin1String("both")) return deliveryLang(arabic, "Same store and customer", "نفس المتجر والعميل");
  return QString();
}

QString shortAddress(const std::optional<QString>& address) {
  if (!address) return QString();
  const QString trimmed = address->trimmed();
  // Trimming before the split removes leading blank lines, so the first line with text is the one
  // returned.
  return trimmed.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Keeps the digits 0 to 9 and a plus sign only when it leads the trimmed text. Text without digits
// gives an empty string, even if it starts with a plus; callPhoneNumber relies on that to skip the
// call.
QString dialablePhoneNumber(const QString& phone) {
  const QString trimmed = phone.trimmed();
  QString digits;
  for (const QChar c : trimmed) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  }
  if (digits.isEmpty()) return QString();
  return trimmed.startsWith(QLatin1Char('+')) ? QLatin1Char('+') + digits : digits;
}

}  // namespace kivo::delivery
