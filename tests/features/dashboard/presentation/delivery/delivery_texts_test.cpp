/*
 * Checks the texts the delivery screens show and the values they derive from service data:
 * failures, cash limit notices, money, dates, distances, labels, addresses and phone numbers. The
 * tests mostly walk a table of inputs and expected results through one function, with a flag
 * choosing Arabic or English where the text depends on it. They share no state, but the date table
 * depends on the time zone of the run.
 */
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kivo::delivery {
namespace {

// Packs a 422 answer into an exception pointer without throwing it. The body is kept both as raw
// text and as parsed JSON, so it has to be valid JSON.
std::exception_ptr refusal(const char* body) {
  HttpResponse response;
  response.statusCode = 422;
  response.body = body;
  response.data = Json::parse(body);
  return std::make_exception_ptr(ApiException("POST", QUrl("http://127.0.0.1/api/delivery/orders/5/accept"), response));
}

TEST(DeliveryFailureText, PrefersTheServiceMessageThenTheFirstFieldErrorThenFixedTexts) {
  struct Case {
    std::exception_ptr failure;
    bool arabic;
    QString expected;
  };
  // A message that is blank after trimming counts as absent, so " " falls through to the field
  // errors. There an empty list, a null and a blank text are passed over, which makes "d" the
  // first usable entry, and the number 42 becomes text. Known refusals are matched without regard
  // to case or outer spaces, and the cash limit one also with an amount behind it. A StateError
  // shows its own message, while "boom" gives way to the fixed text.
  const QList<Case> cases = {
      {refusal(R"({"message":"  ORDER is already assigned or not ready for delivery.  "})"), true,
       QStringLiteral("الطلب لم يعد متاحًا أو ليس جاهزًا للتوصيل.")},
      {refusal(R"({"message":"  ORDER is already assigned or not ready for delivery.  "})"), false,
       QStringLiteral("ORDER is already assigned or not ready for delivery.")},
      {refusal(R"({"message":" ","errors":{"fee":["  Fee is required. "]}})"), true, QStringLiteral("Fee is required.")},
      {refusal(R"({"message":" ","errors":{"fee":["  Fee is required. "]}})"), false, QStringLiteral("Fee is required.")},
      {refusal(R"({"errors":{"a":[],"b":null,"c":" ","d":["Second wins"]}})"), false, QStringLiteral("Second wins")},
      {refusal(R"({"errors":{"code":42}})"), false, QStringLiteral("42")},
      {refusal(R"({"message":"Cash limit exceeded by 150 EGP"})"), true,
       QStringLiteral("تجاوزت حد النقدية المسموح. قم بالتوريد أولًا قبل قبول طلبات كاش جديدة.")},
      {std::make_exception_ptr(StateError(QStringLiteral("Unexpected reply"))), true, QStringLiteral("Unexpected reply")},
      {std::make_exception_ptr(std::runtime_error("boom")), false, QStringLiteral("Unexpected error")},
      {std::make_exception_ptr(std::runtime_error("boom")), true, QStringLiteral("خطأ غير متوقع")},
  };
  // The row index is printed on failure, since several rows share the same expected text.
  for (qsizetype i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(formatError(cases[i].failure, cases[i].arabic), cases[i].expected) << i;
  }
  // A body with nothing usable shows the client's own message, never the body.
  const std::exception_ptr bare = refusal(R"(["not", "an", "object"])");
  // A JSON array offers neither a message nor field errors. The word "object" stands in the body
  // alone, so finding it would mean the raw body had leaked into the text.
  const QString text = formatError(bare, false);
  EXPECT_FALSE(text.isEmpty());
  EXPECT_FALSE(text.contains(QLatin1String("object")));
}

TEST(DeliveryFailureText, TranslatesOnlyTheKnownRefusalsAndOnlyInArabic) {
  const QString other = QStringLiteral("  Some Other Refusal ");
  // An unknown refusal stays in its own words even in Arabic, but it is still trimmed.
  EXPECT_EQ(localizeDeliveryError(other, true), QStringLiteral("Some Other Refusal"));
  EXPECT_EQ(localizeDeliveryError(QStringLiteral("You must be online to accept orders."), false),
            QStringLiteral("You must be online to accept orders."));
  EXPECT_EQ(localizeDeliveryError(QStringLiteral("You must be online to accept orders."), true),
            QStringLiteral("يجب أن تكون متاحًا أونلاين حتى تتمكن من قبول الطلبات."));
  // The pending limit has a translation of its own, different from the plain cash limit text
  // expected above.
  EXPECT_EQ(localizeDeliveryError(QStringLiteral("Pending cash confirmation limit exceeded"), true),
            QStringLiteral("تجاوزت حد النقدية المعلقة في انتظار تأكيد المتجر. انتظر التأكيد أو قم بالتوريد أولًا."));
}

TEST(DeliveryCashLimitRecognition, KnowsTheRefusalsTheTranslationsOurNoticeAndMisdecodedArabic) {
  // Reads UTF-8 bytes as Latin-1, so an Arabic letter of two bytes turns into two unrelated
  // characters. Applied twice, it garbles the text once more.
  const auto misdecode = [](const QString& text) { return QString::fromLatin1(text.toUtf8()); };
  // The notices and the translation are taken from the functions that produce them, so rewording
  // one without teaching the recogniser fails here. An empty message is no cash limit.
  const QList<QPair<QString, bool>> cases = {
      {QStringLiteral("CASH LIMIT EXCEEDED: 2500"), true},
      {QStringLiteral("Waiting for store confirmation"), true},
      {QStringLiteral("Stop accepting more cash orders"), true},
      {cashLimitExceededUiMessage(false), true},
      {cashLimitExceededUiMessage(true), true},
      {localizeDeliveryError(QStringLiteral("cash limit exceeded"), true), true},
      {misdecode(QStringLiteral("لازم توريد")), true},
      {misdecode(misdecode(QStringLiteral("حد الكاش"))).toUpper(), true},
      {QStringLiteral("Order is already assigned"), false},
      {QString(), false},
  };
  for (const auto& [message, expected] : cases) EXPECT_EQ(isCashLimitExceededMessage(message), expected) << message.toStdString();
}

TEST(DeliveryMoneyTexts, UseTwoDecimalsWithoutGroupingInBothLanguages) {
  // 0.125 has an exact binary form, so it is a true tie and shows that halves round up to 0.13
  // here.
  const QList<QPair<double, QString>> amounts = {
      {25, "EGP 25.00"}, {0.125, "EGP 0.13"}, {-12.5, "EGP -12.50"}, {2500, "EGP 2500.00"}};
  for (const auto& [amount, expected] : amounts) EXPECT_EQ(formatEgp(amount), expected) << amount;
  // With a minimum of 0 the shortfall is counted from -5: from -20 up to -5 is 15.00, not 20.00.
  EXPECT_EQ(walletBelowLimitUiMessage(-20, 0, false),
            QStringLiteral("Your balance is below the minimum by EGP 15.00. Top up first before receiving more orders."));
  // A balance above the limit gives a shortfall of zero, not a negative amount.
  EXPECT_EQ(walletBelowLimitUiMessage(10, 0, false),
            QStringLiteral("Your balance is below the minimum by EGP 0.00. Top up first before receiving more orders."));
  // A minimum of -50 is used as it stands: from -60 up to -50 is 10.00.
  EXPECT_EQ(walletBelowLimitUiMessage(-60, -50, true),
            QStringLiteral("الرصيد أقل من الحد الأدنى بمقدار EGP 10.00. لازم تشحن الأول قبل ما تكمل استقبال الطلبات."));
  // The first argument tells whether the fee is known; when it is false the 30 is ignored. A known
  // fee of zero or less reads as free.
  EXPECT_EQ(formatDeliveryFeeForDriver(false, 30, false), "Not specified");
  EXPECT_EQ(formatDeliveryFeeForDriver(true, 0, true), QStringLiteral("مجاني"));
  EXPECT_EQ(formatDeliveryFeeForDriver(true, -1, false), "Free");
  EXPECT_EQ(formatDeliveryFeeForDriver(true, 27.5, true), "EGP 27.50");
}

// A time with an offset is moved to local time, so 07:04 UTC becomes 09:04. One without an offset
// is taken as local already and keeps its 18:30, and a bare date gets midnight. Other text comes
// back trimmed, while blank and missing values become a dash.
TEST(DeliveryDateTexts, ShowLocalTimeAndKeepWhatIsNoDate) {
  // The tests run in Cairo, two hours ahead of UTC in March 2024.
  const QList<QPair<std::optional<QString>, QString>> cases = {
      {QStringLiteral("2024-03-05T07:04:00Z"), "2024-03-05 09:04"},
      {QStringLiteral(" 2024-03-05T07:04:00.000+00:00 "), "2024-03-05 09:04"},
      {QStringLiteral("2024-03-05T18:30:00"), "2024-03-05 18:30"},
      {QStringLiteral("2024-03-05"), "2024-03-05 00:00"},
      {QStringLiteral(" tomorrow "), "tomorrow"},
      {QStringLiteral("   "), QStringLiteral("—")},
      {std::nullopt, QStringLiteral("—")},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(formatDateTimeCompact(value), expected) << value.value_or("none").toStdString();
}

TEST(DeliveryDistanceTexts, MetresBelowOneKilometreElseOneDecimal) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::optional<double> km;
    bool arabic;
    QString expected;
  };
  // 0.8504 km is 850.4 m and is shown as 850 m, while exactly 1.0 already counts as kilometres. A
  // missing distance, NaN and infinity share the dash, so no "nan" or "inf" reaches the page.
  const QList<Case> cases = {
      {0.8504, false, "Distance: 850 m"},
      {0.8504, true, QStringLiteral("المسافة: 850 م")},
      {1.0, false, "Distance: 1.0 km"},
      {12.34, true, QStringLiteral("المسافة: 12.3 كم")},
      {std::nullopt, false, "Distance: -"},
      {std::nullopt, true, QStringLiteral("المسافة: -")},
      {nan, false, "Distance: -"},
      {inf, false, "Distance: -"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatTripDistance(c.km, c.arabic), c.expected);
  EXPECT_EQ(formatDistanceToStore(2.0, false), "To store: 2.0 km");
  // The same rule holds behind the other prefixes: 0.2 km becomes 200 m.
  EXPECT_EQ(formatDistanceAfterStore(0.2, true), QStringLiteral("المسافة للعميل: 200 م"));
}

TEST(DeliveryLabels, AvailabilityAndMatchFollowTheirTablesTrimmedAndLowerCased) {
  EXPECT_EQ(availabilityStatusLabel(" ONLINE ", false), "Online");
  EXPECT_EQ(availabilityStatusLabel("break", true), QStringLiteral("استراحة"));
  // A status outside the table reads as offline, so an unexpected value does not present the
  // worker as available.
  EXPECT_EQ(availabilityStatusLabel("busy", false), "Offline");
  // A missing or unknown match type gives an empty label rather than the raw value.
  const QList<QPair<std::optional<QString>, QString>> matches = {
      {QStringLiteral(" Same_Store "), "Same store"},
      {QStringLiteral("same_customer"), "Same customer"},
      {QStringLiteral("BOTH"), "Same store and customer"},
      {QStringLiteral("other"), ""},
      {std::nullopt, ""},
  };
  for (const auto& [type, expected] : matches) EXPECT_EQ(deliveryMatchLabel(type, false), expected);
  EXPECT_EQ(deliveryMatchLabel(QStringLiteral("both"), true), QStringLiteral("نفس المتجر والعميل"));
}

TEST(DeliveryAddressAndPhone, ShortAddressIsTheFirstLineAndDiallingKeepsAsciiDigitsAndALeadingPlus) {
  // The first line holding text counts: the blank one before it is skipped.
  EXPECT_EQ(shortAddress(QStringLiteral("  \n 12 Nile St \n Floor 3 ")), "12 Nile St");
  EXPECT_EQ(shortAddress(std::nullopt), "");
  EXPECT_EQ(shortAddress(QStringLiteral("   ")), "");
  // Arabic-Indic digits are dropped, not converted, so just the ASCII "12" remains of the third
  // number. A plus without digits gives an empty result, the same as no number.
  const QList<QPair<QString, QString>> phones = {
      {" +20 (100) 123-4567 ", "+201001234567"},
      {"0100 123 4567", "01001234567"},
      {QStringLiteral("٠١٠٠ 12"), "12"},
      {" - - ", ""},
      {"+", ""},
      {"", ""},
  };
  for (const auto& [phone, expected] : phones) EXPECT_EQ(dialablePhoneNumber(phone), expected) << phone.toStdString();
}

}  // namespace
}  // namespace kivo::delivery
