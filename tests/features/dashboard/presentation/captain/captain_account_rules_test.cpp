/*
 * Checks the plain functions that turn the captain's finance, payout, history, feedback and
 * profile JSON into figures, labels and request bodies. No screen or server is involved: each test
 * builds JSON by hand, passes it to a rule and compares the result. Most of the cases pin down
 * fallbacks, such as which key wins, what a value of the wrong type does and what stands in for
 * missing data. Tables of cases put the expected result beside the input, and failure output names
 * the case. The tests share no state, so they can run in any order.
 */
#include "core/network/api_exceptions.h"
#include "features/auth/domain/app_user.h"
#include "features/dashboard/presentation/screens/captain/captain_account_rules.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

using namespace captain;

TEST(CaptainFinanceRules, FiguresTakeTheFirstPresentNumber) {
  // Each source is looked at in turn for a figure, and a value counts only if it is a JSON number.
  // The expected list runs fares, commission, earnings, balance, pending sum.
  struct Case {
    const char* rule;
    Json invoices;
    Json payouts;
    Json dashboard;
    FinanceFigures expected;
  };
  // These values differ from those in the summary case, so a result shows which source it came
  // from: commission 120 is from the summary, 40 from here.
  const Json dashboard{{"total_commission_due", 40}, {"total_earnings", 900}, {"wallet_balance", 75.5}};
  // The third case has commission "12" and credit "9" as strings. Neither is read as a number, so
  // the dashboard's 40 and 75.5 are expected. Fares stay 0 because this dashboard holds no such
  // figure.
  const Case cases[] = {
      {"the summary first", Json{{"summary", {{"total_fares", 1200}, {"total_commission_due", 120}, {"net_earnings", 1080}}}},
       Json{{"credit_available", 60}, {"pending_payouts_sum", 20}}, dashboard, {1200, 120, 1080, 60, 20}},
      {"without a summary the dashboard", Json::object(), Json::object(), dashboard, {0, 40, 900, 75.5, 0}},
      {"a summary value that is no number falls back", Json{{"summary", {{"total_commission_due", "12"}}}}, Json{{"credit_available", "9"}},
       dashboard, {0, 40, 900, 75.5, 0}},
      {"nothing anywhere is 0", Json::object(), Json::object(), Json::object(), {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(financeFigures(&c.invoices, &c.payouts, &c.dashboard), c.expected) << c.rule;
}

TEST(CaptainFinanceRules, InvoiceAmountCodeAndPayability) {
  struct Case {
    Json invoice;
    double commission;
    QString code;
    bool payable;
  };
  // The amount prefers total_commission_due, then commission_due, then amount: 55 wins over 10 in
  // the second row. The code prefers invoice_code, then invoice_number, then "#" and the id.
  // Payability compares the status exactly, so "paid" is refused while "Paid", "rejected" and a
  // missing status stay payable.
  const Case cases[] = {
      {Json{{"id", 7}, {"total_commission_due", 80}}, 80, "#7", true},
      {Json{{"id", 7}, {"commission_due", 55}, {"amount", 10}, {"invoice_number", "N-1"}}, 55, "N-1", true},
      {Json{{"amount", 12.5}, {"invoice_code", "INV-1"}, {"invoice_number", "N-1"}, {"status", "rejected"}}, 12.5, "INV-1", true},
      {Json{{"id", 3}, {"status", "paid"}}, 0, "#3", false},
      {Json{{"id", 3}, {"status", "pending_review"}}, 0, "#3", false},
      {Json{{"id", 3}, {"status", "Paid"}}, 0, "#3", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(invoiceCommission(c.invoice), c.commission) << c.invoice.dump();
    EXPECT_EQ(invoiceCode(c.invoice), c.code) << c.invoice.dump();
    EXPECT_EQ(invoicePayable(c.invoice), c.payable) << c.invoice.dump();
  }
}

TEST(CaptainFinanceRules, InvoiceFiltersCompareTheRawStatus) {
  // Six invoices, of which only id 1 is exactly "pending". Id 2 has no status and id 6 is
  // capitalised, so both count under "all" and under none of the other filters tried here.
  const QList<Json> invoices{Json{{"id", 1}, {"status", "pending"}}, Json{{"id", 2}}, Json{{"id", 3}, {"status", "rejected"}},
                             Json{{"id", 4}, {"status", "paid"}}, Json{{"id", 5}, {"status", "pending_review"}},
                             Json{{"id", 6}, {"status", "Pending"}}};
  EXPECT_EQ(invoiceCount(invoices, QStringLiteral("all")), 6);
  EXPECT_EQ(invoiceCount(invoices, QStringLiteral("pending")), 1);
  EXPECT_EQ(invoiceCount(invoices, QStringLiteral("paid")), 1);
  EXPECT_EQ(invoiceCount(invoices, QStringLiteral("pending_review")), 1);
  // "Pay Commission" takes the first exactly "pending", else only the amount.
  EXPECT_EQ(payCommissionTarget(invoices, 99), invoices.at(0));
  const QList<Json> none{Json{{"id", 2}}, Json{{"id", 3}, {"status", "rejected"}}};
  // With no pending invoice the target carries the amount alone, without an id. The extra
  // parentheses keep the preprocessor from splitting the braced JSON at its commas, which braces
  // alone do not prevent.
  EXPECT_EQ(payCommissionTarget(none, 99), (Json{{"amount", 99}}));
}

TEST(CaptainFinanceRules, PayoutListsAndCollectionChannels) {
  // The list may sit under "data" inside an object. The bare 3 is dropped instead of failing the
  // list, so two of the three elements remain.
  const Json asObject{{"payouts", {{"data", Json::array({Json{{"amount", 5}}, 3, Json{{"amount", 6}}})}}}};
  EXPECT_EQ(payoutList(&asObject).size(), 2);
  const Json other{{"payouts", "none"}};
  EXPECT_TRUE(payoutList(&other).isEmpty());
  const Json invoices{{"collection_settings", {{"instapay_account", "kivo@instapay"}}}};
  // A configured account wins over the fallback. When the key is missing, the fallback is trimmed
  // and used, and a dash appears if that is empty too.
  EXPECT_EQ(collectionChannel(&invoices, "instapay_account", QStringLiteral("fallback")), QStringLiteral("kivo@instapay"));
  EXPECT_EQ(collectionChannel(&invoices, "wallet_number", QStringLiteral(" 0100 ")), QStringLiteral("0100"));
  EXPECT_EQ(collectionChannel(&invoices, "wallet_number", QString()), QStringLiteral("—"));
}

TEST(CaptainPayoutRules, RecordReadings) {
  // The empty object counts as pending, which makes two of them. The "on_hold" record belongs to
  // no filter tried here except "all".
  const QList<Json> payouts{Json{{"status", "pending"}}, Json::object(), Json{{"status", "paid"}}, Json{{"status", "on_hold"}}};
  EXPECT_EQ(payoutCount(payouts, QStringLiteral("pending")), 2);
  EXPECT_EQ(payoutCount(payouts, QStringLiteral("paid")), 1);
  EXPECT_EQ(payoutCount(payouts, QStringLiteral("rejected")), 0);
  EXPECT_EQ(payoutCount(payouts, QStringLiteral("all")), 4);
  EXPECT_EQ(payoutDate(Json{{"created_at", "2024-05-01T10:20:00Z"}}), QStringLiteral("2024-05-01"));
  // Text that does not read as a date is passed through unchanged instead of being blanked.
  EXPECT_EQ(payoutDate(Json{{"created_at", "yesterday"}}), QStringLiteral("yesterday"));
  EXPECT_EQ(payoutMethodLabel(QStringLiteral("wallet"), false), QStringLiteral("Mobile Wallet"));
  // A method without a label of its own keeps its raw name, even when Arabic is asked for.
  EXPECT_EQ(payoutMethodLabel(QStringLiteral("western_union"), true), QStringLiteral("western_union"));
  EXPECT_EQ(payoutMethod(Json::object()), QStringLiteral("instapay"));
}

TEST(CaptainPayoutRules, FullBalanceIsCutNeverRoundedUp) {
  struct Case {
    double balance;
    const char* text;
  };
  // Digits past the second decimal are cut: 120.469 gives 120.46 and 99.999 gives 99.99, where
  // rounding would give 100.00 and exceed the balance. Values such as 0.07 have no exact binary
  // form, yet must not lose a cent. A whole balance keeps one decimal.
  const Case cases[] = {{120, "120.0"}, {120.46, "120.46"}, {120.469, "120.46"}, {120.5, "120.5"}, {0.07, "0.07"}, {99.999, "99.99"}};
  for (const Case& c : cases) {
    const QString text = fullBalanceText(c.balance);
    EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.balance;
    // What the chip writes always passes the exceed check.
    EXPECT_FALSE(checkPayoutRequest(text, c.balance, QStringLiteral("0100"), false).message) << c.balance;
  }
}

TEST(CaptainPayoutRules, ChecksComeInOrderOneMessageAtATime) {
  struct Case {
    const char* amount;
    double balance;
    const char* destination;
    bool arabic;
    std::optional<QString> message;
  };
  // Several rows break more than one rule, which fixes the order: valid amount, then a balance to
  // draw on, then the limit, then the destination. "0" with balance 0 reports the amount, not the
  // empty wallet. The Arabic row shows both figures at one decimal, so 120.56 against 120.46 reads
  // 120.6 against 120.5. Exactly 120 of 120 is accepted.
  const Case cases[] = {
      {"abc", 120, "", false, QStringLiteral("Please enter a valid amount greater than 0")},
      {"0", 0, "", false, QStringLiteral("Please enter a valid amount greater than 0")},
      {"-5", 120, "x", false, QStringLiteral("Please enter a valid amount greater than 0")},
      {"10", 0, "", false, QStringLiteral("No withdrawable balance available in your wallet.")},
      {"120.5", 120, "", false, QStringLiteral("Amount exceeds available withdrawable balance")},
      {"120.56", 120.46, "", true, QStringLiteral("المبلغ المطلوب (120.6 ج.م) أكبر من الرصيد المتاح للسحب (120.5 ج.م)")},
      {" 120 ", 120, "  ", false, QStringLiteral("Please enter destination account details")},
      {"120", 120, "0100", false, std::nullopt},
  };
  for (const Case& c : cases) {
    // An empty optional means the request may be sent. Amount and destination go in as typed, so
    // trimming is left to the check.
    EXPECT_EQ(checkPayoutRequest(QString::fromLatin1(c.amount), c.balance, QString::fromLatin1(c.destination), c.arabic).message, c.message)
        << c.amount;
  }
}

TEST(CaptainPayoutRules, RefusalMessages) {
  // Builds the failure by hand, so nothing is sent to the URL. The raw body and the decoded data
  // are set separately and have to agree in each call.
  const auto refused = [](int status, QByteArray body, Json data) {
    HttpResponse response;
    response.statusCode = status;
    response.body = std::move(body);
    response.data = std::move(data);
    return std::make_exception_ptr(ApiException("POST", QUrl(QStringLiteral("http://127.0.0.1/api/captain/rides/payouts")), response));
  };
  // A message in the answer comes first, and a plain text body is trimmed and used. Only when
  // neither gives any text does the status pick a built-in sentence, in the language the flag
  // selects.
  EXPECT_EQ(payoutFailureMessage(refused(422, "{\"message\":\"Too much\"}", Json{{"message", "Too much"}}), false), QStringLiteral("Too much"));
  EXPECT_EQ(payoutFailureMessage(refused(500, " Busy ", Json(" Busy ")), false), QStringLiteral("Busy"));
  EXPECT_EQ(payoutFailureMessage(refused(422, "", Json()), false), QStringLiteral("Requested amount is not available in your wallet."));
  EXPECT_EQ(payoutFailureMessage(refused(422, "{}", Json::object()), true), QStringLiteral("المبلغ المطلوب غير متاح للسحب في محفظتك حالياً."));
  EXPECT_EQ(payoutFailureMessage(refused(403, "", Json()), false), QStringLiteral("Unauthorized."));
  EXPECT_EQ(payoutFailureMessage(refused(401, "", Json()), true), QStringLiteral("انتهت الجلسة أو غير مصرح لك."));
  // An exception that is not an ApiException has no status to go by, so its own what() text is
  // shown.
  EXPECT_EQ(payoutFailureMessage(std::make_exception_ptr(std::runtime_error("offline")), false), QStringLiteral("offline"));
}

TEST(CaptainHistoryRules, RideReadings) {
  // A "data" list wins over "rides", hence one ride and not two. In the next check "data" is a
  // string, so "rides" is read instead.
  EXPECT_EQ(historyRides(Json{{"data", Json::array({Json{{"id", 1}}})}, {"rides", Json::array({Json{{"id", 2}}, Json{{"id", 3}}})}}).size(), 1);
  EXPECT_EQ(historyRides(Json{{"data", "x"}, {"rides", Json::array({Json{{"id", 2}}})}}).size(), 1);
  EXPECT_TRUE(historyRides(Json::object()).isEmpty());
  // Unlike payoutList, which skips such elements, one that is not an object makes the whole read
  // throw. The history screen relies on this to report a failed load.
  EXPECT_THROW(historyRides(Json{{"data", Json::array({Json{{"id", 1}}, 2})}}), std::exception);

  // The status is lower-cased before the comparison but not trimmed, so the leading space in the
  // next check makes it fail.
  EXPECT_TRUE(historyRidePassesTab(Json{{"status", "Completed"}}, QStringLiteral("completed")));
  EXPECT_FALSE(historyRidePassesTab(Json{{"status", " completed"}}, QStringLiteral("completed")));
  EXPECT_FALSE(historyRidePassesTab(Json::object(), QStringLiteral("cancelled")));
  // Without captain_earnings the profit is 85 percent of the fare: 200 gives 170. A stated figure
  // replaces that calculation, as the 150 below does.
  EXPECT_EQ(historyProfit(Json{{"final_fare", 200}}), 170);
  EXPECT_EQ(historyProfit(Json{{"final_fare", 200}, {"captain_earnings", 150}}), 150);
  EXPECT_EQ(historyFare(Json{{"final_fare", nullptr}, {"estimated_fare", 55.5}}), 55.5);
  EXPECT_EQ(historyPassenger(Json::object(), true), QStringLiteral("الراكب"));
  EXPECT_EQ(historyRideCode(Json{{"id", 9}}), QStringLiteral("#9"));

  struct Distance {
    Json ride;
    const char* text;
  };
  // An integer in the JSON prints as "12" and a floating one as "12.0", so the number's JSON type
  // shows in the text. Zero and a missing distance both give empty text.
  const Distance distances[] = {{Json{{"distance_km", 12}}, "12"}, {Json{{"distance_km", 12.0}}, "12.0"}, {Json{{"distance_km", 12.5}}, "12.5"},
                                {Json{{"distance_km", 0}}, ""},    {Json::object(), ""}};
  for (const Distance& d : distances) EXPECT_EQ(historyDistanceText(d.ride), QString::fromLatin1(d.text)) << d.ride.dump();
}

TEST(CaptainHistoryRules, DateOfTheFirstPresentKeyOnly) {
  struct Case {
    Json ride;
    const char* text;
  };
  // A stated offset is converted to UTC: 11:05 at +02:00 becomes 09:05, and 01:30 at -03:30
  // becomes 05:00. Null counts as absent and lets the next key in, but "soon" is present, so
  // created_at is not tried after it. An impossible day such as 30 February gives empty text.
  const Case cases[] = {
      {Json{{"completed_at", "2024-03-07T09:05:00Z"}}, "2024-03-07 09:05"},
      {Json{{"completed_at", "2024-03-07T11:05:00+02:00"}}, "2024-03-07 09:05"},
      {Json{{"completed_at", "2024-03-07T01:30:00-03:30"}}, "2024-03-07 05:00"},
      {Json{{"completed_at", "2024-03-07 09:05:33"}}, "2024-03-07 09:05"},
      {Json{{"completed_at", nullptr}, {"cancelled_at", "2024-03-08T10:00:00.123Z"}}, "2024-03-08 10:00"},
      {Json{{"completed_at", "soon"}, {"created_at", "2024-03-07T09:05:00Z"}}, ""},
      {Json{{"created_at", "2024-02-30T09:05:00Z"}}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(historyDateText(c.ride), QString::fromLatin1(c.text)) << c.ride.dump();
  // The reviews keep the stated clock time, offset or not.
  EXPECT_EQ(statedDateTimeText(QStringLiteral("2024-03-07T11:05:00+02:00")), QStringLiteral("2024-03-07 11:05"));
  EXPECT_EQ(reviewTime(Json{{"created_at", "2024-03-05T07:04:00"}}), QStringLiteral("2024-03-05 07:04"));
}

TEST(CaptainFeedbackRules, SummaryDefaultsAndBars) {
  // Without a summary the total is the number of reviews, 3 here, while the average and the
  // positive share take their best values.
  const Json noSummary{{"ratings", Json::array({Json::object(), Json::object(), Json::object()})}};
  const FeedbackSummary defaults = feedbackSummary(noSummary);
  EXPECT_EQ(defaults.average, 5.0);
  EXPECT_EQ(defaults.total, 3);
  EXPECT_EQ(defaults.positive, 100);
  // Fractions are cut, not rounded: 10.9 becomes 10, 81.7 becomes 81 and 2.9 becomes 2. The total
  // comes from the summary even though only one review is listed.
  const Json given{{"summary", {{"average", 4.26}, {"total", 10.9}, {"positive_percentage", 81.7}, {"stars_breakdown", {{"5", 7}, {"1", 2.9}}}}},
                   {"ratings", {{"data", Json::array({Json::object()})}}}};
  const FeedbackSummary figures = feedbackSummary(given);
  EXPECT_EQ(figures.total, 10);
  EXPECT_EQ(figures.positive, 81);
  // The array runs from one star at index 0 to five stars at index 4, and stars missing from the
  // breakdown count 0.
  EXPECT_EQ(figures.counts, (std::array<std::int64_t, 5>{2, 0, 0, 0, 7}));
  EXPECT_EQ(feedbackReviews(given).size(), 1);
  EXPECT_TRUE(feedbackReviews(Json{{"ratings", "x"}}).isEmpty());

  // A total of 0 gives 0 instead of a division by zero. Shares outside the range from 0 to 1 are
  // clamped, as 12 of 10 and -2 of 10 show.
  EXPECT_EQ(feedbackBarFraction(3, 0), 0.0);
  EXPECT_EQ(feedbackBarFraction(12, 10), 1.0);
  EXPECT_EQ(feedbackBarFraction(-2, 10), 0.0);
  EXPECT_EQ(feedbackBarFraction(5, 10), 0.5);
  EXPECT_EQ(feedbackStarLabel(4), QString::fromUtf8("4 \xE2\xAD\x90\xEF\xB8\x8F"));
  EXPECT_EQ(reviewRating(Json::object()), 5.0);
  // A customer object without a name does not stop the search, and its phone is not used as a
  // name.
  EXPECT_EQ(reviewPassenger(Json{{"customer", {{"phone", "1"}}}, {"passenger_name", "Ali"}}, false), QStringLiteral("Ali"));
  EXPECT_EQ(reviewPassenger(Json::object(), false), QStringLiteral("Brevant Passenger"));
}

TEST(CaptainProfileRules, RowsAndVehicleBody) {
  const Json captain{{"user", {{"full_name", "From Service"}, {"phone", "0100"}}}, {"rating_avg", 4.75}, {"vehicle_year", 2019}};
  AppUser user;
  user.fullName = QString();
  const ProfileRows signedIn = profileRows(captain, user);
  // The signed-in user's name wins even when it is empty, so "From Service" is not used. The
  // phone, not set on the user, still comes from the captain record.
  EXPECT_EQ(signedIn.name, QString());
  EXPECT_EQ(signedIn.phone, QStringLiteral("0100"));
  EXPECT_EQ(signedIn.rating, QStringLiteral("4.75"));
  EXPECT_EQ(signedIn.ratingCount, QStringLiteral("0"));
  EXPECT_EQ(signedIn.year, QStringLiteral("2019"));
  EXPECT_EQ(profileRows(captain, std::nullopt).name, QStringLiteral("From Service"));
  // A null profile must still fill each row, with a dash, a default type or a default rating.
  const ProfileRows empty = profileRows(profileCaptain(nullptr), std::nullopt);
  EXPECT_EQ(empty.name, QStringLiteral("—"));
  EXPECT_EQ(empty.vehicleType, QStringLiteral("private_car"));
  EXPECT_EQ(empty.rating, QStringLiteral("5.0"));
  EXPECT_EQ(empty.plate, QStringLiteral("—"));

  // The unknown type goes back exactly as stored, spaces included, while the typed name is
  // trimmed. The numeric year becomes text and is sent under three keys. An unset colour and a
  // null plate are sent as empty strings, not left out.
  VehicleFields fields = vehicleFieldsOf(Json{{"vehicle_type", " hover_car "}, {"vehicle_year", 2019}});
  fields.name = QStringLiteral("  Kia Rio ");
  fields.plate = QString();
  EXPECT_EQ(vehicleSaveBody(fields), (Json{{"vehicle_type", " hover_car "},
                                          {"vehicle_name", "Kia Rio"},
                                          {"vehicle_model", "2019"},
                                          {"vehicle_model_year", "2019"},
                                          {"vehicle_year", "2019"},
                                          {"vehicle_color", ""},
                                          {"plate_number", ""}}));
}

}  // namespace
}  // namespace kivo::test
