/*
 * Checks the words, colours, times and rules that the delivery office screens share, mostly by
 * calling plain functions with tables of cases. officeRow() builds an order with fixed times and
 * officeReply() a failed request, so no service is needed. The cases cover status texts, who may
 * assign or confirm an order, money and dates, error texts, delivery fees and paging. The last
 * argument of many functions chooses Arabic when true and English when false. The expected clock
 * times depend on the tests running in the Cairo time zone.
 */
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared.h"

#include "core/network/api_exceptions.h"
#include "core/network/http_response.h"
#include "features/dashboard/presentation/screens/delivery_office/delivery_office_shared_views.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo::office {
namespace {

// Each time is different, so the expected text proves which field was read. At UTC+2 they show as
// 12:00 for the status update, 14:05 assigned, 14:20 accepted, 13:00 preparation, 15:00 delivered
// and 11:30 cancelled.
DeliveryOfficeOrderRow officeRow(const QString& status, const QString& fulfillment = QStringLiteral("delivery")) {
  DeliveryOfficeOrderRow row;
  row.status = status;
  row.fulfillmentType = fulfillment;
  row.statusUpdatedAt = QStringLiteral("2025-03-09T10:00:00Z");
  row.assignedAt = QStringLiteral("2025-03-09T12:05:00Z");
  row.acceptedAt = QStringLiteral("2025-03-09T12:20:00Z");
  row.prepStartedAt = QStringLiteral("2025-03-09T11:00:00Z");
  row.deliveredAt = QStringLiteral("2025-03-09T13:00:00Z");
  row.cancelledAt = QStringLiteral("2025-03-09T09:30:00Z");
  return row;
}

// Builds the exception a failed request would raise, without a network. The body is kept as raw
// bytes and also parsed as JSON, so the texts under test are looked up in real parsed data.
ApiException officeReply(int status, QByteArray body) {
  HttpResponse response;
  response.statusCode = status;
  response.body = body;
  response.data = readResponseData(body, "application/json");
  return ApiException("POST", QUrl(QStringLiteral("http://127.0.0.1/api/delivery-office/orders/1/assign")), response);
}

TEST(OfficeStatusVocabulary, EachStatusHasItsLabelColourAndTime) {
  struct Case {
    QString status;
    QString label;
    KivoColor colour;
    QString time;
  };
  // The colour for pending and for a status that the table does not know.
  const KivoColor grey = KivoColor::fixed(kOfficeSlate);
  // Status names are compared without regard to case or outer blanks. "Picked up" takes its time
  // from acceptedAt, and "Confirmed" from the general status update. prep_started and canceled
  // share a colour with preparing and cancelled but have no label of their own, so the raw text is
  // shown. canceled also shares the time line, while prep_started falls back to "Updated".
  const QList<Case> cases = {
      {" Out_For_Delivery ", "Out for delivery", KivoColor::secondary(), "Assigned: 2025-03-09 14:05"},
      {"assigned_to_delivery", "Waiting delivery", KivoColor::secondary(), "Assigned: 2025-03-09 14:05"},
      {"picked_up", "Picked up", KivoColor::secondary(), "Picked up: 2025-03-09 14:20"},
      {"Pending", "Pending", grey, "Updated: 2025-03-09 12:00"},
      {"confirmed", "Confirmed", KivoColor::fixed(kOfficeBlue), "Confirmed: 2025-03-09 12:00"},
      {"preparing", "Preparing", KivoColor::fixed(kOfficeAmber), "Prep started: 2025-03-09 13:00"},
      {"prep_started", "prep_started", KivoColor::fixed(kOfficeAmber), "Updated: 2025-03-09 12:00"},
      {"completed", "Delivered", KivoColor::fixed(kOfficeGreen), "Delivered: 2025-03-09 15:00"},
      {"cancelled", "Cancelled", KivoColor::fixed(kOfficeRed), "Cancelled: 2025-03-09 11:30"},
      {"canceled", "canceled", KivoColor::fixed(kOfficeRed), "Cancelled: 2025-03-09 11:30"},
      // Folding leaves underscores alone: a blank is not an underscore.
      {"out for  delivery", "out for  delivery", grey, "Updated: 2025-03-09 12:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(officeOrderStatusLabel(c.status, false), c.label) << c.status.toStdString();
    EXPECT_EQ(officeOrderStatusColor(c.status), c.colour) << c.status.toStdString();
    EXPECT_EQ(officeOrderStatusTimeLabel(officeRow(c.status), false), c.time) << c.status.toStdString();
  }
  // Outer blanks go, an inner run of blanks and tabs becomes one space, and letters turn lower
  // case.
  EXPECT_EQ(normalizeOfficeCompare(QStringLiteral("  Out_For \t Delivery ")), QStringLiteral("out_for delivery"));
  EXPECT_EQ(officeOrderStatusLabel(QStringLiteral("out_for_delivery"), true), QStringLiteral("في الطريق للتسليم"));
  EXPECT_EQ(officeOrderStatusTimeLabel(officeRow(QStringLiteral("out_for_delivery")), true),
            QStringLiteral("تم التسكين: 2025/03/09 - 14:05"));
  // A blank time gives no line at all, not a "Delivered:" with nothing behind it.
  DeliveryOfficeOrderRow undelivered = officeRow(QStringLiteral("delivered"));
  undelivered.deliveredAt = QStringLiteral("  ");
  EXPECT_EQ(officeOrderStatusTimeLabel(undelivered, false), QString());
  EXPECT_EQ(officeSettlementStatusLabel(QStringLiteral(" Submitted_To_Manager"), false), QStringLiteral("Waiting manager"));
  // An unknown settlement status comes back unchanged, in Arabic as well.
  EXPECT_EQ(officeSettlementStatusLabel(QStringLiteral("on_hold"), true), QStringLiteral("on_hold"));
}

TEST(OfficeDispatchRule, OnlyAConfirmedDeliveryThatIsStillOpenCanBeAssigned) {
  struct Case {
    QString status;
    QString fulfillment;
    bool assignable;
  };
  // Pickup rules out assignment even for a confirmed order, whatever its case or blanks, while an
  // empty fulfillment type counts as delivery. A status has to be a known open one: on_hold is
  // unknown and refused, just like pending, which must be confirmed first.
  const QList<Case> cases = {
      {"confirmed", "pickup", false},     {"confirmed", " PICKUP ", false}, {"picked_up", "delivery", true},
      {"prep_started", "delivery", true}, {" Accepted ", "", true},         {"pending", "delivery", false},
      {"awaiting_payment", "delivery", false}, {"delivered", "delivery", false}, {"completed", "delivery", false},
      {"canceled", "delivery", false},    {"on_hold", "delivery", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(canAssignOfficeOrder(officeRow(c.status, c.fulfillment)), c.assignable)
        << c.status.toStdString() << " / " << c.fulfillment.toStdString();
  }
  // The details page has an overload of its own, and it must follow the same rule as the rows.
  DeliveryOfficeOrderDetails details;
  details.status = QStringLiteral("out_for_delivery");
  EXPECT_TRUE(canAssignOfficeOrder(details));
  // Confirming comes before assigning: pending can be confirmed but not assigned, and confirmed
  // the other way round.
  EXPECT_TRUE(isOfficeConfirmableStatus(QStringLiteral(" Pending ")));
  EXPECT_FALSE(isOfficeConfirmableStatus(QStringLiteral("confirmed")));
}

TEST(OfficeRoles, DispatchIsForManagersSupervisorsAndCustomerServiceAndConfirmingForManagers) {
  // Builds a signed-in user with an active office membership, so the role is all that varies.
  const auto user = [](const char* role) {
    AppUser person;
    person.deliveryOfficeContext = DeliveryOfficeContext{QString::fromLatin1(role), QStringLiteral("active"), std::nullopt};
    return std::optional<AppUser>(person);
  };
  EXPECT_TRUE(officeUserMayAssign(user("manager")) && officeUserMayConfirm(user("manager")));
  EXPECT_TRUE(officeUserMayAssign(user("supervisor")) && !officeUserMayConfirm(user("supervisor")));
  EXPECT_TRUE(officeUserMayAssign(user("customer_service")) && !officeUserMayConfirm(user("customer_service")));
  // There are three ways to be refused: a role without the right, a user without an office
  // membership, and no user at all.
  EXPECT_FALSE(officeUserMayAssign(user("driver")));
  EXPECT_FALSE(officeUserMayAssign(AppUser{}));
  EXPECT_FALSE(officeUserMayAssign(std::nullopt));
}

TEST(OfficeMoneyAndDates, MoneyHasTwoDecimalsAndDatesReadInLocalTime) {
  EXPECT_EQ(officeMoney(12.5), QStringLiteral("12.50 EGP"));
  EXPECT_EQ(officeMoney(-3), QStringLiteral("-3.00 EGP"));
  // 0.125 is exact in binary, so this is a true tie at the third decimal, and it goes up to .13.
  // Thousands are not separated.
  EXPECT_EQ(officeMoney(1234567.125), QStringLiteral("1234567.13 EGP"));
  // The tests run in Cairo (UTC+2 in March).
  EXPECT_EQ(formatOfficeIsoDate(QStringLiteral("2025-03-09T12:05:00Z"), false), QStringLiteral("2025-03-09 14:05"));
  EXPECT_EQ(formatOfficeIsoDate(QStringLiteral("2025-03-09T12:05:00Z"), true), QStringLiteral("2025/03/09 - 14:05"));
  EXPECT_EQ(formatOfficeIsoDate(QStringLiteral("2025-03-09T12:05:00.000000Z"), false), QStringLiteral("2025-03-09 14:05"));
  // The offset is applied before the change to local time: 12:05 at +05:00 is 07:05 UTC, which is
  // 09:05 in Cairo.
  EXPECT_EQ(formatOfficeIsoDate(QStringLiteral("2025-03-09T12:05:00+05:00"), false), QStringLiteral("2025-03-09 09:05"));
  // A time without a zone is taken as local already, so it stays 12:05.
  EXPECT_EQ(formatOfficeIsoDate(QStringLiteral("2025-03-09T12:05:00"), false), QStringLiteral("2025-03-09 12:05"));
  EXPECT_EQ(formatOfficeIsoDate(QString(), false), QString());
  // Text that is not a date is returned untouched, with its blanks.
  EXPECT_EQ(formatOfficeIsoDate(QStringLiteral(" yesterday "), false), QStringLiteral(" yesterday "));
  // An unknown preparation time and one of zero minutes read the same.
  EXPECT_EQ(officePrepLabel(std::nullopt, false), QStringLiteral("-"));
  EXPECT_EQ(officePrepLabel(0, false), QStringLiteral("-"));
  EXPECT_EQ(officePrepLabel(15, true), QStringLiteral("15 دقيقة"));
  EXPECT_EQ(officeFulfillmentLabel(QStringLiteral(" Pickup "), false), QStringLiteral("Store pickup"));
  EXPECT_EQ(officeFulfillmentLabel(QString(), false), QStringLiteral("Delivery"));
}

TEST(OfficeFailureTexts, TheReplysOwnTextsInItsOwnOrderElseServerError) {
  struct Case {
    int status;
    QByteArray body;
    QString text;
  };
  // The first usable text in "errors" wins, then "message", then "error", each trimmed. That is
  // why "Pick a driver." beats "Invalid". A message that merely says "Server Error", in any case,
  // is passed over for "Database offline". An "errors" that is a list and a body that is just a
  // string hold nothing usable and give the general text. The status code does not matter.
  const QList<Case> cases = {
      // "errors" walked in the reply's order (not sorted): the empty list is passed over.
      {422, R"({"message":"Invalid","errors":{"zeta":[],"alpha":["  Pick a driver.  "],"beta":["Later"]}})", "Pick a driver."},
      {403, R"({"message":"  Not your office.  ","error":"x"})", "Not your office."},
      {500, R"({"message":"SERVER ERROR","error":"Database offline"})", "Database offline"},
      {200, R"({"message":"Server Error"})", "Server error."},
      {500, R"("<html>oops</html>")", "Server error."},
      {422, R"({"errors":["not an object"],"message":""})", "Server error."},
  };
  for (const Case& c : cases) EXPECT_EQ(officeDioMessage(officeReply(c.status, c.body), false), c.text) << c.body.toStdString();
  // A failed connection has no reply to quote, so the general server text is used.
  const NetworkException refused(HttpErrorKind::connectionError, "GET", QUrl(QStringLiteral("http://127.0.0.1/api")));
  EXPECT_EQ(officeDioMessage(refused, true), QStringLiteral("حدث خطأ في الخادم أثناء تنفيذ العملية."));
  // For a failed request the reply's own text gets through; other exceptions, and a null pointer,
  // give the "unexpected error" text.
  EXPECT_EQ(officeErrorText(std::make_exception_ptr(officeReply(422, R"({"message":"No"})")), false), QStringLiteral("No"));
  // The repository's refusal of an id that names no single order has no text for users.
  EXPECT_EQ(officeErrorText(std::make_exception_ptr(std::invalid_argument("..")), false), QStringLiteral("An unexpected error occurred."));
  EXPECT_EQ(officeErrorText(nullptr, true), QStringLiteral("حصل خطأ غير متوقع."));
}

TEST(OfficeDeliveryFee, PrefillWarningAndReading) {
  // Whole fees are filled in without decimals and others with two. Zero and negative fees leave
  // the field empty, so the user does not have to delete a meaningless 0.
  EXPECT_EQ(officeFeePrefill(20), QStringLiteral("20"));
  EXPECT_EQ(officeFeePrefill(12.5), QStringLiteral("12.50"));
  EXPECT_EQ(officeFeePrefill(0), QString());
  EXPECT_EQ(officeFeePrefill(-4), QString());
  // The warning is for fees above 0 and below 15. Exactly 15 is fine, and zero, negative or
  // unreadable input gives no warning here.
  const QList<QPair<QString, bool>> warnings = {{"14.99", true}, {"15", false}, {"0", false}, {"abc", false}, {" 3 ", true}, {"-5", false}};
  for (const auto& [text, low] : warnings) EXPECT_EQ(isLowOfficeFee(text), low) << text.toStdString();
  // A decimal comma is refused, so "12,5" is not taken for 12 or 125. A blank field means no fee
  // was entered, which differs from a fee of 0.
  EXPECT_EQ(readOfficeFee(QStringLiteral("12,5")), std::nullopt);
  EXPECT_EQ(readOfficeFee(QStringLiteral("  ")), std::nullopt);
  EXPECT_EQ(readOfficeFee(QStringLiteral(" 17.5 ")), std::optional<double>(17.5));
}

TEST(OfficePager, CountsTwentyAPageAndMirrorsItsArrows) {
  // The count is rounded up and is at least 1, so an empty list still has a page: 41 entries fill
  // two pages and start a third.
  EXPECT_EQ(officePageCount(0), 1);
  EXPECT_EQ(officePageCount(20), 1);
  EXPECT_EQ(officePageCount(41), 3);
  // With nothing to show the range is 0-0, where the plain sum would start at 1.
  EXPECT_EQ(officePagerRangeText(1, 0, false), QStringLiteral("Showing 0-0 of 0"));
  EXPECT_EQ(officePagerRangeText(2, 45, true), QStringLiteral("عرض 21-40 من أصل 45"));

  QList<int> asked;
  // Page 3 starts at 2 * 20 + 1 = 41 and would end at 60, but stops at the total of 45. As it is
  // the last page, Next is disabled.
  OfficePaginationBar last(3, 3, 45, false, [&asked](int page) { asked << page; });
  EXPECT_EQ(last.rangeText(), QStringLiteral("Showing 41-45 of 45"));
  EXPECT_EQ(last.pageText(), QStringLiteral("Page 3 of 3"));
  EXPECT_TRUE(last.previousButton()->isEnabled());
  EXPECT_FALSE(last.nextButton()->isEnabled());
  // The click reports the wanted page, 3 - 1 = 2, through the callback.
  last.previousButton()->click();
  EXPECT_EQ(asked, QList<int>{2});
  // Twenty entries fit on one page, so there is nothing to turn and the bar stays empty.
  EXPECT_TRUE(OfficePaginationBar(1, 1, 20, false, {}).isEmptyBar());
  OfficePaginationBar arabic(2, 3, 45, true, {});
  EXPECT_EQ(arabic.pageText(), QStringLiteral("صفحة 2 من 3"));
  EXPECT_EQ(arabic.previousButton()->text(), QStringLiteral("السابق"));
  // Previous points to the right and Next to the left when the pages read right to left.
  EXPECT_EQ(last.previousArrow(), QStringLiteral("chevron_left"));
  EXPECT_EQ(last.nextArrow(), QStringLiteral("chevron_right"));
  EXPECT_EQ(arabic.previousArrow(), QStringLiteral("chevron_right"));
  EXPECT_EQ(arabic.nextArrow(), QStringLiteral("chevron_left"));
}

}  // namespace
}  // namespace kivo::office
