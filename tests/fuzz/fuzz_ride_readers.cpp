// The ride readers over arbitrary JSON: the administration's ride console (rides, captains,
// invoices, payouts, promo codes, the service settings), the customer's ride records (receipt,
// points, support tickets, status and estimate) and the captain's (finance, invoices, payouts,
// history, feedbacks, profile, ride requests, failed steps). Each reader runs on every nested value,
// and again with an odd value put at every key of the top-level object. A reader may refuse a
// document only with JsonReadError; the ones that never fail are called bare.

#include "fuzz_support.h"

#include "core/config/runtime_payments.h"
#include "core/network/api_exceptions.h"
#include "core/network/http_response.h"
#include "core/utils/json_read.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_ride_money_rules.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_rules.h"
#include "features/dashboard/presentation/screens/captain/captain_account_rules.h"
#include "features/dashboard/presentation/screens/captain/captain_trip_rules.h"
#include "features/rides/domain/admin_ride_item.h"
#include "features/rides/domain/ride_captain_item.h"
#include "features/rides/domain/ride_estimate.h"
#include "features/rides/domain/ride_models.h"
#include "features/rides/domain/ride_receipt.h"
#include "features/rides/domain/ride_record.h"
#include "features/rides/domain/ride_service_status.h"
#include "features/rides/domain/ride_support_tickets.h"

#include <QDateTime>
#include <QTimeZone>

#include <limits>

using namespace kivo;
using kivo::fuzz::refusedOnlyAsMalformed;
using kivo::fuzz::require;

namespace {

// A NaN fails both comparisons, so a share worked out as 0/0 counts as a broken property, just
// like one below 0 or above 1.
bool withinZeroAndOne(double fraction) { return fraction >= 0 && fraction <= 1; }

// Most results here are dropped because the reading itself is the test: a crash or an exception
// other than JsonReadError ends the run. Each group has its own refusedOnlyAsMalformed, so a
// refusal skips the rest of that group and the next one still runs.
void readAsConsoleRecords(const Json& value, bool arabic) {
  // The ride item and the calls down to the first wrapped group stand outside
  // refusedOnlyAsMalformed, so even a JsonReadError from them is a finding. A reader that may
  // refuse its document belongs inside a group.
  const AdminRideItem ride = AdminRideItem::fromJson(value);
  admin::rideFare(ride);
  admin::rideCashDue(ride);
  admin::rideIsOpen(ride);
  admin::rideStatusLook(ride.status, arabic);
  admin::rideScopeLook(ride.scope, arabic);
  admin::rideRewardLines(ride, arabic);
  admin::rideCancellationLine(ride, arabic);
  refusedOnlyAsMalformed([&] {
    const RideCaptainItem captain = RideCaptainItem::fromJson(value);
    admin::captainPassesFilter(captain, QStringLiteral("blocked_customers"));
    admin::captainDisplayName(captain, arabic);
    admin::captainUnpaidNotice(captain, arabic);
    admin::captainDocumentChips(captain);
    admin::captainDocumentTiles(captain, arabic);
    admin::assignCaptainEntryText(captain);
    if (captain.createdAt) admin::captainAppliedAtText(*captain.createdAt);
  });
  refusedOnlyAsMalformed([&] {
    const admin::RideInvoiceRow row = admin::readRideInvoiceRow(value, arabic);
    admin::rideInvoiceCaptainLine(row);
    admin::rideInvoiceWeekText(row, arabic);
    admin::rideInvoicePeriodText(row, arabic);
    admin::rideInvoiceActions(row.status);
  });
  refusedOnlyAsMalformed([&] {
    // One value serves as both documents, so a single input drives both arguments of the reader.
    const admin::RideInvoiceDetails details = admin::readRideInvoiceDetails(value, value, arabic);
    admin::rideInvoiceHasTransfer(details);
    admin::rideInvoiceSettledText(details, arabic);
    if (details.paymentMethod) admin::rideInvoiceMethodText(*details.paymentMethod);
    if (details.submittedAt) admin::rideInvoiceDateTime(*details.submittedAt, arabic);
  });
  refusedOnlyAsMalformed([&] {
    for (const char* filter : {"all", "pending_review", "pending", "paid", "rejected"}) {
      admin::rideInvoiceChipLabel(QString::fromLatin1(filter), value, arabic);
    }
    admin::rideInvoiceFigures(value);
    admin::pendingReviewCount(value);
  });
  refusedOnlyAsMalformed([&] {
    const admin::RidePayoutRow payout = admin::readRidePayout(value);
    admin::ridePayoutPending(payout);
    admin::ridePayoutMethodLabel(payout.method, arabic, true);
    admin::ridePayoutPendingPill(QList<Json>{value, value}, arabic);
  });
  refusedOnlyAsMalformed([&] {
    admin::ridePromoCodeActive(value);
    admin::ridePromoSubtitle(value, arabic);
  });
  refusedOnlyAsMalformed([&] {
    // The figure passed as the total is the five-star count, not a sum, so the other counts may
    // exceed it. With 2 five-star and 7 one-star ratings the fill is asked for 7 of 2, which must
    // still come out no higher than 1, and a five-star count of 0 must not give NaN.
    const std::int64_t total = admin::ratingBreakdownCount(value, 5);
    for (int stars = 1; stars <= 5; ++stars) {
      require(withinZeroAndOne(admin::ratingBarFill(admin::ratingBreakdownCount(value, stars), total)),
              "a rating bar stands within 0 and 1");
    }
    admin::fleetCounterText(value, "online");
  });
  refusedOnlyAsMalformed([&] {
    admin::readRideTariff(value);
    admin::rideGovernorateLabel(value);
    admin::rideGovernorateId(value);
  });
  refusedOnlyAsMalformed([&] { admin::readAdminRideSettings(value, RuntimeCaptainCollection{}); });
}

void readAsCustomerRecords(const Json& value, bool arabic) {
  // The keyed readers need real member names. On an array, items() would hand out the indexes "0",
  // "1" and so on as keys, so values other than objects skip this part.
  if (value.is_object()) {
    for (const auto& [key, nested] : value.items()) {
      ride_record::number(value, key);
      ride_record::integer(value, key);
      ride_record::isTrue(value, key);
      ride_record::text(value, key);
      ride_record::dateTime(value, key);
      ride_record::object(value, key);
      formatRideDateParts(nested, arabic);
    }
  }
  // From here on the value may be of any kind, null and arrays included, and the calls down to
  // rideLostItemFacts are bare: none of them may throw, whatever the document holds.
  ride_record::status(value);
  rideReceipt(value, arabic);
  rideRewardPoints(value).total();
  rideComplaintSubject(value, arabic);
  rideComplaintSummary(value);
  rideExpectedFare(value);
  rideHasCaptain(value);
  // The complaint is fixed, with both flags set and an amount filled in, so the ride document is
  // the only part of the ticket that varies between inputs.
  RideComplaintInput complaint;
  complaint.subject = QStringLiteral("s");
  complaint.details = QStringLiteral("d");
  complaint.fareDispute = true;
  complaint.blockCaptain = true;
  complaint.actualPaid = QStringLiteral("12.5");
  rideComplaintTicket(value, complaint);
  rideLostItemFacts(value);
  // Each of these four has a wrapper of its own, since in a shared one the first refusal would
  // keep the later readers from running.
  refusedOnlyAsMalformed([&] { RideServiceStatus::fromJson(value); });
  refusedOnlyAsMalformed([&] { RideEstimate::fromJson(value); });
  refusedOnlyAsMalformed([&] { RidePromoPreview::fromJson(value); });
  refusedOnlyAsMalformed([&] { UserRewardsInfo::fromJson(value); });
}

// Here too a refusal ends only its own group. The readers that take a pointer get the address of
// the caller's value, which outlives every call made here.
void readAsCaptainRecords(const Json& value, bool arabic) {
  refusedOnlyAsMalformed([&] {
    captain::financeFigures(&value, &value, &value);
    const QList<Json> invoices = captain::invoiceList(&value);
    for (const Json& invoice : invoices) {
      captain::invoiceCommission(invoice);
      captain::invoiceTrips(invoice, QStringLiteral("—"));
      captain::invoiceFares(invoice);
      captain::invoiceCode(invoice);
      captain::invoiceStatus(invoice);
      captain::invoiceId(invoice);
      captain::invoicePayable(invoice);
    }
    captain::invoiceCount(invoices, QStringLiteral("pending"));
    // The list may be empty or hold invoices of any status, and choosing one to pay must cope with
    // both.
    captain::payCommissionTarget(invoices, 10);
    captain::collectionChannel(&value, "instapay_account", QStringLiteral("x"));
  });
  refusedOnlyAsMalformed([&] {
    for (const Json& payout : captain::payoutList(&value)) {
      captain::payoutStatus(payout);
      captain::payoutMethodLabel(captain::payoutMethod(payout), arabic);
      captain::payoutDate(payout);
    }
  });
  refusedOnlyAsMalformed([&] {
    for (const Json& ride : captain::historyRides(value)) {
      captain::historyRidePassesTab(ride, QStringLiteral("completed"));
      captain::historyFare(ride);
      captain::historyProfit(ride);
      captain::historyDateText(ride);
      captain::historyDistanceText(ride);
      captain::historyPassenger(ride, arabic);
      captain::historyRideCode(ride);
    }
  });
  refusedOnlyAsMalformed([&] {
    const captain::FeedbackSummary summary = captain::feedbackSummary(value);
    for (const std::int64_t count : summary.counts) {
      // A summary without reviews is the edge case: a plain division of 0 by 0 gives NaN, which
      // the check turns down, so the fraction has to be a real number even when the total is 0.
      require(withinZeroAndOne(captain::feedbackBarFraction(count, summary.total)), "a feedback bar stands within 0 and 1");
    }
    for (const Json& review : captain::feedbackReviews(value)) {
      captain::reviewPassenger(review, arabic);
      captain::reviewRating(review);
      captain::reviewTime(review);
    }
  });
  refusedOnlyAsMalformed([&] {
    const Json profile = captain::profileCaptain(&value);
    // The sample users include nobody at all, so the rows must also be built without a signed-in
    // user.
    for (const std::optional<AppUser>& user : kivo::fuzz::sampleUsers()) captain::profileRows(profile, user);
    captain::vehicleFieldsOf(profile);
  });
  refusedOnlyAsMalformed([&] {
    captain::readRideRequest(value);
    captain::ridePanelFor(captain::activeRideStatus(value));
    // A fixed clock makes an input give the same result in every run. The odd value
    // "2025-03-09T14:05:00+02:00" is 12:05 UTC, 7200 seconds before this moment, while a start
    // later than it must not give a negative wait.
    const QDateTime now(QDate(2025, 3, 9), QTime(14, 5), QTimeZone::utc());
    if (const std::optional<std::int64_t> waited = captain::waitingSecondsSince(value, now)) {
      require(*waited >= 0, "the waiting time is never below 0");
    }
    const captain::CompletionFigures figures = captain::completionFiguresFor(value);
    // The quick amounts are asked for only when the figures say that cash is collected.
    if (captain::collectsCash(figures)) captain::quickAmountsAbove(figures.cashDue);
    captain::completionSuccessText(value, arabic);
  });
}

// The language of the texts, English or Arabic by the input, so that a run takes both.
bool g_arabic = false;

// The walk calls its reader with the value alone, so the language comes from g_arabic, which must
// be set before the walk starts.
void readAsEveryRideRecord(const Json& value) {
  readAsConsoleRecords(value, g_arabic);
  readAsCustomerRecords(value, g_arabic);
  readAsCaptainRecords(value, g_arabic);
}

// A failed request of the captain pages, answered with the input as its body: the texts they
// show of it.
void readAsFailedAnswer(const QByteArray& body, int status) {
  // The response is built by hand and nothing is sent; the address below only fills the
  // exception's URL.
  HttpResponse response;
  response.statusCode = status;
  response.body = body;
  // Status 422 declares JSON and the others plain text, so the same bytes are read under both
  // content types.
  response.data = readResponseData(body, status == 422 ? QByteArrayLiteral("application/json") : QByteArray("text/plain"));
  // The exception is wrapped without being thrown, and the two calls below are bare, so anything
  // they throw is a finding.
  const std::exception_ptr failure =
      std::make_exception_ptr(ApiException(QByteArrayLiteral("POST"), QUrl(QStringLiteral("http://127.0.0.1/x")), response));
  captain::payoutFailureMessage(failure, status == 401);
  captain::cleanError(failure);
}

// Values of every kind and the edges of each: what a service might put under any key.
const std::vector<Json>& oddValues() {
  // The walk picks an entry by key hash plus input size, modulo the length of this list, so adding
  // or moving entries changes which value a stored input puts under a key. Among the edges,
  // 9.2233720368547758e18 is 2^63, one more than the largest signed 64-bit integer, and "1e400" is
  // a text whose number is beyond the double range.
  static const std::vector<Json> values = {
      Json(), Json(true), Json(false), Json(0), Json(1), Json(-1), Json(1.5), Json(-0.5), Json(1e308), Json(-1e308),
      Json(std::numeric_limits<std::int64_t>::min()), Json(std::numeric_limits<std::int64_t>::max()),
      Json(std::numeric_limits<std::uint64_t>::max()), Json(9.2233720368547758e18), Json(""), Json("  "),
      Json(" 12 "), Json("x"), Json("true"), Json("١٢"), Json("1e400"), Json("2026-13-45T25:61:00Z"),
      Json("2025-03-09T14:05:00+02:00"), Json::array(), Json::array({1, "2", nullptr}), Json::object(),
      Json::object({{"id", 1}, {"name", "n"}}), Json::array({Json::object({{"id", "a"}})})};
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An odd size takes Arabic and an even one English, so one more byte switches the language. The
  // size also salts the choice of odd values below.
  g_arabic = size % 2 == 1;
  const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // This comes before the parsing, so bodies that are not JSON reach the failure texts too.
  for (const int status : {401, 422, 500}) readAsFailedAnswer(body, status);
  const Json document = kivo::fuzz::jsonOf(data, size);
  // A discarded value stands for no document and must not reach the readers. An object with three
  // keys is read with its nested values first, then three more times, each time with one key
  // changed.
  if (!document.is_discarded()) kivo::fuzz::readNestedAndWithOddValues(document, oddValues(), size, readAsEveryRideRecord);
  return 0;
}
