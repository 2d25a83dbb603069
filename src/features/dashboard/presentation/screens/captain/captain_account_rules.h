#pragma once

// The readings behind the captain's account pages: the finance figures, settlement invoices and
// payout requests, the past rides, the ratings archive and the profile rows. Each reads the
// service's documents leniently and never fails, except where a rule says so.
//
//   captain::invoiceCommission(invoice)           // total_commission_due, commission_due, amount
//   captain::fullBalanceText(120.46)              // "120.46"; 120 -> "120.0"
//   captain::historyDateText(ride)                // "2024-03-07 09:05", or "" when unreadable

#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace kivo {

struct AppUser;

namespace captain {

// The first of `keys` whose value is a JSON number.
std::optional<double> firstNumber(const Json& object, std::initializer_list<std::string_view> keys);
// The text form of the first of `keys` that is present and not null.
std::optional<QString> firstText(const Json& object, std::initializer_list<std::string_view> keys);

// ---- Finance ------------------------------------------------------------------------------------

// The four figures and the pending sum of the finance page, each the first present number, else 0.
struct FinanceFigures {
  double totalFares = 0;
  double commissionDue = 0;
  double netEarnings = 0;
  double withdrawable = 0;
  double pendingPayouts = 0;
  bool operator==(const FinanceFigures&) const = default;
};
FinanceFigures financeFigures(const Json* invoices, const Json* payouts, const Json* dashboard);

// The invoices of the invoices answer, in order; the payout requests of the payouts answer ("payouts"
// as a list or as an object with a "data" list; elements that are not objects are dropped).
QList<Json> invoiceList(const Json* invoices);
QList<Json> payoutList(const Json* payouts);

// One settlement invoice. The amount due is "total_commission_due", then "commission_due", then
// "amount", else 0, wherever it is shown (card, details and payment sheet).
double invoiceCommission(const Json& invoice);
// "total_trips", else "trips_count", as received; else `otherwise`.
QString invoiceTrips(const Json& invoice, const QString& otherwise);
double invoiceFares(const Json& invoice);
// "invoice_code", else "invoice_number", else "#" + "id".
QString invoiceCode(const Json& invoice);
// The raw status; none when absent.
std::optional<QString> invoiceStatus(const Json& invoice);
std::optional<std::int64_t> invoiceId(const Json& invoice);
// Paid and under-review invoices cannot be paid again; any other (also none) can.
bool invoicePayable(const Json& invoice);
// The invoice filters compare the raw status: "all" takes every invoice.
bool invoicePassesFilter(const Json& invoice, const QString& filter);
int invoiceCount(const QList<Json>& invoices, const QString& filter);
// What "Pay Commission" pays: the first invoice exactly "pending", else an entry holding only
// "amount" = the commission due.
Json payCommissionTarget(const QList<Json>& invoices, double commissionDue);

// The collection channels the payment sheet shows: the service's, else the configured fallback,
// else "—".
QString collectionChannel(const Json* invoices, std::string_view key, const QString& fallback);

// ---- Payouts ------------------------------------------------------------------------------------

// "status" as text; "pending" when absent.
QString payoutStatus(const Json& payout);
// "payout_method" as text; "instapay" when absent.
QString payoutMethod(const Json& payout);
QString payoutMethodLabel(const QString& method, bool arabic);
QString payoutMethodIcon(const QString& method);
// The text of "created_at" before its first "T".
QString payoutDate(const Json& payout);
// Counts over the whole list for "pending", "paid" and "rejected"; "all" is the list's size.
int payoutCount(const QList<Json>& payouts, const QString& filter);
bool payoutPassesFilter(const Json& payout, const QString& filter);

// The whole balance as the full-balance chip writes it: cut (never rounded up) to two decimals,
// with at least one decimal (120 -> "120.0", 120.46 -> "120.46", 120.469 -> "120.46").
QString fullBalanceText(double balance);

// The checks of a payout request, in order; the first failing one's message, none when it may go.
struct PayoutCheck {
  std::optional<QString> message;
  double amount = 0;
};
PayoutCheck checkPayoutRequest(const QString& amountText, double withdrawable, const QString& destination, bool arabic);

// The message of a refused payout request: the reply's JSON "message", else its non-blank text
// body, else 422, else 401 or 403, else the failure's own text.
QString payoutFailureMessage(std::exception_ptr failure, bool arabic);

// ---- History ------------------------------------------------------------------------------------

// The rides of the history answer: "data" when a list, else "rides" when a list, else none; an
// element that is not an object fails with a type error.
QList<Json> historyRides(const Json& reply);
// The tabs compare the status lower-cased and untrimmed; "all" takes every ride.
bool historyRidePassesTab(const Json& ride, const QString& tab);
double historyFare(const Json& ride);
// "captain_earnings", else the fare x 0.85.
double historyProfit(const Json& ride);
// The first present of "completed_at", "cancelled_at" and "created_at" only: "yyyy-MM-dd HH:mm"
// in UTC when the text carries "Z" or an offset, as written without; "" when it does not read.
QString historyDateText(const Json& ride);
// "distance_km" as received: an integer as an integer, a real with at least one decimal; "" for 0,
// absent or no number.
QString historyDistanceText(const Json& ride);
QString historyPassenger(const Json& ride, bool arabic);
QString historyRideCode(const Json& ride);

// An ISO-8601 date-time as "yyyy-MM-dd HH:mm", at the clock time the text itself states (no
// conversion); none when it does not read.
std::optional<QString> statedDateTimeText(const QString& text);
// The same, in UTC when the text carries "Z" or an offset.
std::optional<QString> utcDateTimeText(const QString& text);

// ---- Feedbacks ----------------------------------------------------------------------------------

struct FeedbackSummary {
  double average = 5.0;
  std::int64_t total = 0;
  std::int64_t positive = 100;
  std::array<std::int64_t, 5> counts{};  // stars 1 to 5
  bool operator==(const FeedbackSummary&) const = default;
};
// The review entries: "ratings" as a list or as an object with a "data" list; others give none.
QList<Json> feedbackReviews(const Json& answer);
FeedbackSummary feedbackSummary(const Json& answer);
// The share of one star's bar: count / total clamped to 0..1; 0 when the total is below 1.
double feedbackBarFraction(std::int64_t count, std::int64_t total);
// "4 ⭐️" (the digit, a space, the star and U+FE0F).
QString feedbackStarLabel(int star);
QString reviewPassenger(const Json& review, bool arabic);
double reviewRating(const Json& review);
QString reviewTime(const Json& review);

// ---- Profile ------------------------------------------------------------------------------------

// The rows of the profile page, each "—" when absent.
struct ProfileRows {
  QString name;
  QString phone;
  QString rating;
  QString ratingCount;
  QString vehicleType;
  QString vehicleName;
  QString plate;
  QString colour;
  QString year;
};
// The captain object of the profile answer (an empty object when absent or not an object).
Json profileCaptain(const Json* profile);
ProfileRows profileRows(const Json& captain, const std::optional<AppUser>& user);
// The five vehicle types of the dialog with their own labels.
struct VehicleChoice {
  const char* key;
  const char* english;
  const char* arabic;
};
const std::array<VehicleChoice, 5>& vehicleChoices();
// The body of a vehicle save: the type as selected, every text trimmed, the year under three keys.
struct VehicleFields {
  QString type;
  QString name;
  QString plate;
  QString colour;
  QString year;
};
VehicleFields vehicleFieldsOf(const Json& captain);
Json vehicleSaveBody(const VehicleFields& fields);

}  // namespace captain
}  // namespace kivo
