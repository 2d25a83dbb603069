/*
 * Turns the service's JSON answers about invoices, payouts, rides, ratings and the captain's
 * profile into plain numbers, display texts and request bodies. The list readers copy the entries
 * out of an answer, and the readers of a single entry then take one of those copies. A missing or
 * wrongly typed field mostly ends in a default, while a broken entry in the ride history raises an
 * error. The functions share no changing state, so they can be called in any order. Both date
 * readers go through one ISO parser and differ only in whether the stated offset is taken off.
 */
#include "features/dashboard/presentation/screens/captain/captain_account_rules.h"

#include "core/network/api_exceptions.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "features/auth/domain/app_user.h"
#include "features/dashboard/presentation/screens/captain/captain_values.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kivo::captain {

namespace {

const QString kDash = QStringLiteral("—");

// Both texts come in as UTF-8 bytes, so fromUtf8 is what keeps the Arabic letters intact.
QString pickArabic(bool arabic, const char* english, const char* arabicText) {
  return QString::fromUtf8(arabic ? arabicText : english);
}

// A null document, an absent key and a value that is not an object all come back as null, so
// callers need a single test. Nothing is copied: the result is the pointer json::find gave.
const Json* objectUnder(const Json* document, std::string_view key) {
  if (!document) return nullptr;
  const Json* value = json::find(*document, key);
  return value && value->is_object() ? value : nullptr;
}

// A null object counts the same as a missing number, which lets the finance figures read answers
// that are not there.
double numberOr(const Json* object, std::string_view key, double otherwise) {
  if (!object) return otherwise;
  return jsonNumber(*object, key).value_or(otherwise);
}

// A date-time of ISO-8601: the date, then optionally the time (after "T" or a blank) with seconds
// and a fraction, then optionally "Z" or an offset.
struct ParsedDateTime {
  QDateTime stated;  // the clock time the text states, held as UTC
  // Empty when the text names no zone, 0 for "Z", positive east of UTC: "+02:00" gives 7200.
  std::optional<int> offsetSeconds;
};

// Matches the whole text against one anchored pattern, then builds the date, the time and the
// offset from its captures. "2024-03-07T09:05:30.5+02:00" gives 09:05:30 with 7200 seconds; the
// fraction is accepted but dropped. Text left over at either end makes it unreadable.
std::optional<ParsedDateTime> parseIsoDateTime(const QString& text) {
  // Captures 1 to 3 are the date, 4 to 7 the time and its fraction, 8 the "Z", and 9 to 11 the
  // sign, hours and minutes of an offset. Each later part of the time is optional, so
  // "2024-03-07T09" reads as 09:00, and the colons may be left out. The object is static so that
  // the pattern is set up once.
  static const QRegularExpression pattern(QStringLiteral(
      "^([+-]?\\d{4,6})-(\\d{2})-(\\d{2})(?:[Tt ](\\d{2})(?::?(\\d{2})(?::?(\\d{2})(?:[.,](\\d+))?)?)?)?"
      "\\s*(?:([Zz])|([+-])(\\d{2})(?::?(\\d{2}))?)?$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
  const int hour = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
  const int minute = match.captured(5).isEmpty() ? 0 : match.captured(5).toInt();
  const int second = match.captured(6).isEmpty() ? 0 : match.captured(6).toInt();
  const QTime time(hour, minute, second);
  // The pattern checks only the number of digits, so "2024-02-30" or an hour of 24 gets this far
  // and is refused here.
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  // Held as UTC, the stated clock time is not bent by the daylight saving rules of the local zone,
  // and a later addSecs is plain arithmetic.
  ParsedDateTime parsed{QDateTime(date, time, Qt::UTC), std::nullopt};
  if (!match.captured(8).isEmpty()) {
    parsed.offsetSeconds = 0;
  } else if (!match.captured(9).isEmpty()) {
    const int hours = match.captured(10).toInt();
    const int minutes = match.captured(11).isEmpty() ? 0 : match.captured(11).toInt();
    // Minutes past 59 make the whole text unreadable instead of rolling over into hours.
    if (minutes > 59) return std::nullopt;
    const int sign = match.captured(9) == QLatin1String("-") ? -1 : 1;
    // The sign covers hours and minutes together: "-03:30" gives -(3 * 3600 + 30 * 60) = -12600.
    parsed.offsetSeconds = sign * (hours * 3600 + minutes * 60);
  }
  return parsed;
}

// Seconds are cut off, not rounded: 09:05:59 shows as 09:05.
QString minuteText(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

}  // namespace

// The order of the keys is their priority. A key without a usable number is passed over, so a
// later one can still answer: with "commission_due" null and "amount" 40 the result is 40.
std::optional<double> firstNumber(const Json& object, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    if (std::optional<double> value = jsonNumber(object, key)) return value;
  }
  return std::nullopt;
}

std::optional<QString> firstText(const Json& object, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    if (std::optional<QString> value = jsonText(object, key)) return value;
  }
  return std::nullopt;
}

// ---- Finance ------------------------------------------------------------------------------------

FinanceFigures financeFigures(const Json* invoices, const Json* payouts, const Json* dashboard) {
  const Json* summary = objectUnder(invoices, "summary");
  FinanceFigures figures;
  // Looks in the invoices summary first and in the dashboard second. The two documents use
  // different names for the same figure, hence two keys; an empty second key means the dashboard
  // has no counterpart and the figure ends at 0.
  const auto summaryOr = [&](std::string_view key, std::string_view dashboardKey) -> double {
    if (summary) {
      if (std::optional<double> value = jsonNumber(*summary, key)) return *value;
    }
    return dashboardKey.empty() ? 0.0 : numberOr(dashboard, dashboardKey, 0.0);
  };
  figures.totalFares = summaryOr("total_fares", {});
  figures.commissionDue = summaryOr("total_commission_due", "total_commission_due");
  // The dashboard's counterpart of the summary's "net_earnings" is called "total_earnings".
  figures.netEarnings = summaryOr("net_earnings", "total_earnings");
  // The credit stated by the payouts answer wins. The dashboard's wallet balance steps in both
  // when that answer is null and when it lacks the number.
  figures.withdrawable = payouts ? jsonNumber(*payouts, "credit_available").value_or(numberOr(dashboard, "wallet_balance", 0.0))
                                 : numberOr(dashboard, "wallet_balance", 0.0);
  figures.pendingPayouts = numberOr(payouts, "pending_payouts_sum", 0.0);
  return figures;
}

QList<Json> invoiceList(const Json* invoices) {
  QList<Json> list;
  const Json* found = invoices ? json::find(*invoices, "invoices") : nullptr;
  if (!found || !found->is_array()) return list;
  for (const Json& invoice : *found) {
    // Dropping other elements here lets the readers of a single invoice take for granted that they
    // hold an object. The entries are copies and outlive the answer.
    if (invoice.is_object()) list.append(invoice);
  }
  return list;
}

QList<Json> payoutList(const Json* payouts) {
  QList<Json> list;
  const Json* found = payouts ? json::find(*payouts, "payouts") : nullptr;
  // An object is unwrapped once to its "data". If it has none, `found` becomes null and the next
  // test returns the empty list.
  if (found && found->is_object()) found = json::find(*found, "data");
  if (!found || !found->is_array()) return list;
  for (const Json& payout : *found) {
    if (payout.is_object()) list.append(payout);
  }
  return list;
}

double invoiceCommission(const Json& invoice) {
  return firstNumber(invoice, {"total_commission_due", "commission_due", "amount"}).value_or(0.0);
}

QString invoiceTrips(const Json& invoice, const QString& otherwise) {
  return firstText(invoice, {"total_trips", "trips_count"}).value_or(otherwise);
}

double invoiceFares(const Json& invoice) { return firstNumber(invoice, {"total_fares_collected", "total_fares"}).value_or(0.0); }

QString invoiceCode(const Json& invoice) {
  if (std::optional<QString> code = firstText(invoice, {"invoice_code", "invoice_number"})) return *code;
  // With no code, number or id the result is a bare "#".
  return QLatin1Char('#') + jsonText(invoice, "id").value_or(QString());
}

std::optional<QString> invoiceStatus(const Json& invoice) { return jsonText(invoice, "status"); }

// Takes the id as a number, cut to an integer, or as a decimal string; any other type gives none.
// The entry payCommissionTarget makes up has no id and so gives none as well.
std::optional<std::int64_t> invoiceId(const Json& invoice) {
  const Json* id = json::find(invoice, "id");
  if (!id) return std::nullopt;
  if (id->is_number()) return json::toIntTruncating(*id);
  if (id->is_string()) return json::parseDecimalInteger(QString::fromStdString(id->get<std::string>()));
  return std::nullopt;
}

bool invoicePayable(const Json& invoice) {
  const std::optional<QString> status = invoiceStatus(invoice);
  // An entry without a status counts as payable, which the one made up by payCommissionTarget
  // relies on.
  return !status || (*status != QLatin1String("paid") && *status != QLatin1String("pending_review"));
}

// The comparison is exact, so "Paid" does not pass the filter "paid". An invoice without a status
// passes only "all".
bool invoicePassesFilter(const Json& invoice, const QString& filter) {
  if (filter == QLatin1String("all")) return true;
  const std::optional<QString> status = invoiceStatus(invoice);
  return status && *status == filter;
}

int invoiceCount(const QList<Json>& invoices, const QString& filter) {
  // Counting with the same test as the filter keeps the count equal to the number of invoices that
  // filter lets through.
  return int(std::count_if(invoices.begin(), invoices.end(), [&](const Json& invoice) { return invoicePassesFilter(invoice, filter); }));
}

Json payCommissionTarget(const QList<Json>& invoices, double commissionDue) {
  for (const Json& invoice : invoices) {
    const std::optional<QString> status = invoiceStatus(invoice);
    if (status && *status == QLatin1String("pending")) return invoice;
  }
  // "amount" is the last key invoiceCommission tries, so this entry reads like a real invoice: a
  // commission of 75.5 gives {"amount": 75.5}, and invoiceCommission returns 75.5.
  return Json{{"amount", commissionDue}};
}

QString collectionChannel(const Json* invoices, std::string_view key, const QString& fallback) {
  if (const Json* settings = objectUnder(invoices, "collection_settings")) {
    if (std::optional<QString> value = jsonText(*settings, key)) return *value;
  }
  // A fallback of blanks counts as not configured and gives the dash. Only the fallback is trimmed
  // here; the service's text is returned as it was read.
  return fallback.trimmed().isEmpty() ? kDash : fallback.trimmed();
}

// ---- Payouts ------------------------------------------------------------------------------------

QString payoutStatus(const Json& payout) { return jsonText(payout, "status").value_or(QStringLiteral("pending")); }

QString payoutMethod(const Json& payout) { return jsonText(payout, "payout_method").value_or(QStringLiteral("instapay")); }

// Two method keys share the wallet label. A key not listed here is shown as it came, so an
// unfamiliar method still has a text.
QString payoutMethodLabel(const QString& method, bool arabic) {
  if (method == QLatin1String("instapay")) return pickArabic(arabic, "InstaPay", "إنستاباي");
  if (method == QLatin1String("vodafone_cash") || method == QLatin1String("wallet")) {
    return pickArabic(arabic, "Mobile Wallet", "محفظة إلكترونية كاش");
  }
  if (method == QLatin1String("bank_transfer")) return pickArabic(arabic, "Bank Transfer", "تحويل بنكي");
  if (method == QLatin1String("cash")) return pickArabic(arabic, "Cash", "نقداً من المقر");
  return method;
}

// Branches on the same keys as payoutMethodLabel, so a new method belongs in both. An unlisted one
// gets the general "payment" icon, which is not the "payments" icon of cash.
QString payoutMethodIcon(const QString& method) {
  if (method == QLatin1String("instapay")) return QStringLiteral("bolt");
  if (method == QLatin1String("vodafone_cash") || method == QLatin1String("wallet")) return QStringLiteral("phone_android");
  if (method == QLatin1String("bank_transfer")) return QStringLiteral("account_balance");
  if (method == QLatin1String("cash")) return QStringLiteral("payments");
  return QStringLiteral("payment");
}

// Cuts the text without reading it as a date, so no zone is applied: "2024-03-07T23:30:00Z" gives
// "2024-03-07". A text without a "T" comes back whole.
QString payoutDate(const Json& payout) {
  const QString created = jsonText(payout, "created_at").value_or(QString());
  const qsizetype cut = created.indexOf(QLatin1Char('T'));
  return cut < 0 ? created : created.left(cut);
}

bool payoutPassesFilter(const Json& payout, const QString& filter) {
  // Any filter other than these three lets every payout through, not just "all". This differs from
  // invoicePassesFilter, where an unknown filter is compared with the status.
  if (filter != QLatin1String("pending") && filter != QLatin1String("paid") && filter != QLatin1String("rejected")) return true;
  // Goes through payoutStatus, so a payout without a status is counted under "pending".
  return payoutStatus(payout) == filter;
}

int payoutCount(const QList<Json>& payouts, const QString& filter) {
  return int(std::count_if(payouts.begin(), payouts.end(), [&](const Json& payout) { return payoutPassesFilter(payout, filter); }));
}

QString fullBalanceText(double balance) {
  // Infinity and NaN have no digits to cut, so they are shown as zero.
  if (!std::isfinite(balance)) return formatFixedDecimals(0, 1);
  // The shortest text that reads back as the balance, cut after two decimals: the balance as
  // the service wrote it, never rounded up past what the captain holds.
  char buffer[400];
  // Fixed notation keeps an exponent out of the text. 400 characters hold any finite double: the
  // largest has 309 digits before the point, and the tiniest stay below 350 characters.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, balance, std::chars_format::fixed);
  // Should the text not fit, trunc keeps to the same rule of cutting instead of rounding.
  if (written.ec != std::errc()) return formatFixedDecimals(std::trunc(balance * 100) / 100, 2);
  // to_chars writes no closing zero byte, so the length has to come from the end pointer.
  QString text = QString::fromLatin1(buffer, int(written.ptr - buffer));
  qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point < 0) return text + QStringLiteral(".0");
  // Keeps the point and two digits: "120.469" has its point at 3 and is cut to 6 characters,
  // "120.46". The minimum leaves a shorter text such as "120.5" alone.
  text.truncate(std::min<qsizetype>(text.size(), point + 3));
  // A tiny negative balance would keep its sign after the cut: -0.001 becomes "-0.00", and is
  // shown as "0.00".
  if (text == QLatin1String("-0.0") || text == QLatin1String("-0.00")) text.remove(0, 1);
  return text;
}

// Each check returns as soon as it fails, so the order decides which message is seen: an
// unreadable amount is reported even when the wallet is empty. A request may go only if `message`
// is still empty at the end.
PayoutCheck checkPayoutRequest(const QString& amountText, double withdrawable, const QString& destination, bool arabic) {
  PayoutCheck check;
  const std::optional<double> amount = json::parseDecimalNumber(amountText.trimmed());
  if (!amount || *amount <= 0) {
    check.message = pickArabic(arabic, "Please enter a valid amount greater than 0", "يرجى إدخال مبلغ صحيح أكبر من الصفر");
    return check;
  }
  // Set before the remaining checks, so a request refused by one of them still carries the amount;
  // it stays 0 when the amount itself was refused.
  check.amount = *amount;
  if (withdrawable <= 0) {
    check.message = pickArabic(arabic, "No withdrawable balance available in your wallet.",
                               "لا يوجد رصيد دائن متاح للسحب حالياً في محفظتك (0.0 ج.م). رحلات الكاش تم تحصيلها نقداً من الركاب مباشرة، "
                               "والسحب يتاح عند وجود رصيد من الرحلات المدفوعة بالمحفظة أو الخصومات.");
    return check;
  }
  // Asking for exactly the balance is allowed. This is also why fullBalanceText cuts: for 120.469
  // it gives "120.46", which passes here, while a rounded 120.47 would be refused.
  if (*amount > withdrawable) {
    check.message = arabic ? QStringLiteral("المبلغ المطلوب (") + formatFixedDecimals(*amount, 1) +
                                 QStringLiteral(" ج.م) أكبر من الرصيد المتاح للسحب (") + formatFixedDecimals(withdrawable, 1) +
                                 QStringLiteral(" ج.م)")
                           : QStringLiteral("Amount exceeds available withdrawable balance");
    return check;
  }
  if (destination.trimmed().isEmpty()) {
    check.message = pickArabic(arabic, "Please enter destination account details", "يرجى إدخال بيانات ورقم حساب الاستلام");
  }
  return check;
}

// An exception_ptr can only be looked into by rethrowing it, so the throw and the catch stay
// inside this function. A reply that matches none of the cases, or a failure without a reply,
// leaves the handler and ends at failureText.
QString payoutFailureMessage(std::exception_ptr failure, bool arabic) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const HttpClientException& error) {
    if (const HttpResponse* reply = error.response()) {
      const Json& data = reply->data;
      if (data.is_object()) {
        // The service's own words come before the status code, so a 422 with a "message" shows
        // that message and not the fixed text below.
        if (const Json* message = json::find(data, "message")) return json::toText(*message);
      }
      if (data.is_string()) {
        const QString body = QString::fromStdString(data.get<std::string>()).trimmed();
        if (!body.isEmpty()) return body;
      }
      if (reply->statusCode == 422) {
        return pickArabic(arabic, "Requested amount is not available in your wallet.", "المبلغ المطلوب غير متاح للسحب في محفظتك حالياً.");
      }
      if (reply->statusCode == 401 || reply->statusCode == 403) {
        return pickArabic(arabic, "Unauthorized.", "انتهت الجلسة أو غير مصرح لك.");
      }
    }
  } catch (...) {
  }
  return failureText(failure);
}

// ---- History ------------------------------------------------------------------------------------

QList<Json> historyRides(const Json& reply) {
  const Json* list = json::find(reply, "data");
  // A "data" that is present but not a list does not end the search; "rides" is tried as well.
  if (!list || !list->is_array()) list = json::find(reply, "rides");
  QList<Json> rides;
  if (!list || !list->is_array()) return rides;
  for (const Json& ride : *list) {
    // Stricter than the invoice, payout and review lists, which drop such an element: one bad
    // entry here gives up the whole list, and the caller has to handle the exception.
    if (!ride.is_object()) throw json::JsonReadError("a ride of the history is not an object");
    rides.append(ride);
  }
  return rides;
}

bool historyRidePassesTab(const Json& ride, const QString& tab) {
  if (tab == QLatin1String("all")) return true;
  const std::optional<QString> status = jsonText(ride, "status");
  // Only the status is lower-cased, so `tab` must already be in lower case. "COMPLETED" passes the
  // tab "completed", and a ride without a status passes only "all".
  return status && status->toLower() == tab;
}

double historyFare(const Json& ride) {
  const Json* fare = json::findAny(ride, {"final_fare", "estimated_fare"});
  // The value findAny picked is final: if it is not a JSON number the fare is 0, with no second
  // try at the other key.
  return fare && fare->is_number() ? fare->get<double>() : 0.0;
}

double historyProfit(const Json& ride) {
  const Json* earnings = json::find(ride, "captain_earnings");
  // Earnings that are present but not a number give 0 and do not fall back to the share of the
  // fare. Without the key, a fare of 100 gives 85.
  if (earnings) return earnings->is_number() ? earnings->get<double>() : 0.0;
  return historyFare(ride) * 0.85;
}

std::optional<QString> statedDateTimeText(const QString& text) {
  const std::optional<ParsedDateTime> parsed = parseIsoDateTime(text);
  if (!parsed) return std::nullopt;
  return minuteText(parsed->stated);
}

std::optional<QString> utcDateTimeText(const QString& text) {
  const std::optional<ParsedDateTime> parsed = parseIsoDateTime(text);
  if (!parsed) return std::nullopt;
  // A stated time is UTC plus the offset, so the offset is taken away: "2024-03-07T01:30+02:00"
  // becomes "2024-03-06 23:30", on the day before. A text without a zone is left as written.
  return minuteText(parsed->stated.addSecs(-parsed->offsetSeconds.value_or(0)));
}

QString historyDateText(const Json& ride) {
  const std::optional<QString> chosen = firstText(ride, {"completed_at", "cancelled_at", "created_at"});
  if (!chosen) return QString();
  // The key is chosen before its text is read, so an unreadable "completed_at" gives an empty text
  // even when "created_at" would read.
  return utcDateTimeText(*chosen).value_or(QString());
}

QString historyDistanceText(const Json& ride) {
  const Json* distance = json::find(ride, "distance_km");
  // Written as "not above 0" so that NaN and negative distances are left blank along with 0.
  if (!distance || !distance->is_number() || !(distance->get<double>() > 0)) return QString();
  return json::toText(*distance);
}

// The name inside the customer object wins over the flat "passenger_name"; the general word in the
// chosen language comes last.
QString historyPassenger(const Json& ride, bool arabic) {
  if (const Json* customer = json::find(ride, "customer"); customer && customer->is_object()) {
    if (std::optional<QString> name = jsonText(*customer, "full_name")) return *name;
  }
  return jsonText(ride, "passenger_name").value_or(pickArabic(arabic, "Passenger", "الراكب"));
}

QString historyRideCode(const Json& ride) {
  if (std::optional<QString> code = jsonText(ride, "ride_code")) return *code;
  return QLatin1Char('#') + jsonText(ride, "id").value_or(QString());
}

// ---- Feedbacks ----------------------------------------------------------------------------------

QList<Json> feedbackReviews(const Json& answer) {
  const Json* ratings = json::find(answer, "ratings");
  // The paged form wraps the list in an object, which is opened here; without "data" the pointer
  // turns null and the test below returns no reviews.
  if (ratings && ratings->is_object()) ratings = json::find(*ratings, "data");
  QList<Json> reviews;
  if (!ratings || !ratings->is_array()) return reviews;
  for (const Json& review : *ratings) {
    if (review.is_object()) reviews.append(review);
  }
  return reviews;
}

FeedbackSummary feedbackSummary(const Json& answer) {
  // Stands in for a missing summary so that the reads below need no null checks. It is static
  // because `summary` may refer to it for the rest of the function.
  static const Json empty = Json::object();
  const Json* found = json::find(answer, "summary");
  const Json& summary = found && found->is_object() ? *found : empty;
  FeedbackSummary figures;
  figures.average = jsonNumber(summary, "average").value_or(5.0);
  const Json* total = json::find(summary, "total");
  // Without a stated total, the reviews contained in this same answer are counted instead.
  figures.total = total && total->is_number() ? json::toIntTruncating(*total) : feedbackReviews(answer).size();
  const Json* positive = json::find(summary, "positive_percentage");
  figures.positive = positive && positive->is_number() ? json::toIntTruncating(*positive) : 100;
  if (const Json* breakdown = json::find(summary, "stars_breakdown"); breakdown && breakdown->is_object()) {
    for (int star = 1; star <= 5; ++star) {
      // The breakdown is keyed by the digit as text, "1" to "5", while the array starts at 0: the
      // count under "4" goes to index 3.
      const Json* count = json::find(*breakdown, std::to_string(star));
      figures.counts[std::size_t(star - 1)] = count && count->is_number() ? json::toIntTruncating(*count) : 0;
    }
  }
  return figures;
}

double feedbackBarFraction(std::int64_t count, std::int64_t total) {
  if (total < 1) return 0.0;
  // The clamp matters when the service's figures disagree: 12 of 10 fills the bar at 1.0 and not
  // beyond, while 3 of 12 gives 0.25. The test above keeps a zero total out of the division.
  return std::clamp(double(count) / double(total), 0.0, 1.0);
}

QString feedbackStarLabel(int star) { return QString::number(star) + QStringLiteral(" ⭐️"); }

QString reviewPassenger(const Json& review, bool arabic) {
  if (const Json* customer = json::find(review, "customer"); customer && customer->is_object()) {
    if (std::optional<QString> name = jsonText(*customer, "full_name")) return *name;
  }
  return jsonText(review, "passenger_name").value_or(pickArabic(arabic, "Brevant Passenger", "راكب بريفانت"));
}

double reviewRating(const Json& review) { return jsonNumber(review, "rating").value_or(5.0); }

// Shows the clock time as the text states it, unlike historyDateText, which converts to UTC:
// "2024-03-07T01:30:00+02:00" stays 01:30 here.
QString reviewTime(const Json& review) {
  const std::optional<QString> chosen = firstText(review, {"completed_at", "created_at"});
  if (!chosen) return QString();
  return statedDateTimeText(*chosen).value_or(QString());
}

// ---- Profile ------------------------------------------------------------------------------------

Json profileCaptain(const Json* profile) {
  const Json* captain = objectUnder(profile, "captain");
  return captain ? *captain : Json::object();
}

ProfileRows profileRows(const Json& captain, const std::optional<AppUser>& user) {
  const Json* account = json::find(captain, "user");
  // Cleared so that the reads below can take a non-null `account` to be an object.
  if (account && !account->is_object()) account = nullptr;
  ProfileRows rows;
  // A given user settles the name alone, even against a different one in the answer; the answer's
  // name is read only when there is no user.
  if (user) {
    rows.name = user->fullName;
  } else {
    rows.name = account ? jsonText(*account, "full_name").value_or(kDash) : kDash;
  }
  std::optional<QString> phone = account ? jsonText(*account, "phone") : std::nullopt;
  // The phone of the nested user comes before the captain's own.
  rows.phone = phone ? *phone : jsonText(captain, "phone").value_or(kDash);
  rows.rating = jsonText(captain, "rating_avg").value_or(QStringLiteral("5.0"));
  rows.ratingCount = jsonText(captain, "rating_count").value_or(QStringLiteral("0"));
  rows.vehicleType = jsonText(captain, "vehicle_type").value_or(QStringLiteral("private_car"));
  rows.vehicleName = jsonText(captain, "vehicle_name").value_or(kDash);
  rows.plate = jsonText(captain, "plate_number").value_or(kDash);
  rows.colour = jsonText(captain, "vehicle_color").value_or(kDash);
  // The year is looked for under the same three keys that vehicleSaveBody writes.
  rows.year = firstText(captain, {"vehicle_model_year", "vehicle_model", "vehicle_year"}).value_or(kDash);
  return rows;
}

const std::array<VehicleChoice, 5>& vehicleChoices() {
  // Built once and kept for the life of the program, so the returned reference stays valid.
  static const std::array<VehicleChoice, 5> choices{{
      {"private_car", "Sedan", "ملاكي (سيدان)"},
      {"luxury", "Comfort", "سيارة مميزة (كومفورت)"},
      {"scooter", "Scooter", "سكوتر"},
      {"van", "Van", "فان عائلي"},
      {"freight_truck", "Freight Truck", "نقل وشحن"},
  }};
  return choices;
}

// Reads the same keys as profileRows, but leaves a missing text empty instead of using the dash,
// which would otherwise be sent back by vehicleSaveBody as if it were a real value.
VehicleFields vehicleFieldsOf(const Json& captain) {
  return VehicleFields{
      .type = jsonText(captain, "vehicle_type").value_or(QStringLiteral("private_car")),
      .name = jsonText(captain, "vehicle_name").value_or(QString()),
      .plate = jsonText(captain, "plate_number").value_or(QString()),
      .colour = jsonText(captain, "vehicle_color").value_or(QString()),
      .year = firstText(captain, {"vehicle_model_year", "vehicle_model", "vehicle_year"}).value_or(QString()),
  };
}

Json vehicleSaveBody(const VehicleFields& fields) {
  // The year stays text and goes out under three keys, so whichever of them firstText meets first
  // on reading back holds the same value. Empty fields are sent as empty strings, not left out.
  const std::string year = fields.year.trimmed().toStdString();
  return Json{{"vehicle_type", fields.type.toStdString()},
              {"vehicle_name", fields.name.trimmed().toStdString()},
              {"vehicle_model", year},
              {"vehicle_model_year", year},
              {"vehicle_year", year},
              {"vehicle_color", fields.colour.trimmed().toStdString()},
              {"plate_number", fields.plate.trimmed().toStdString()}};
}

}  // namespace kivo::captain
