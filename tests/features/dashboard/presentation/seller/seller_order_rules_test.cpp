/*
 * Pins the rules and wording the seller's order pages depend on by calling plain functions with
 * hand-made orders, errors and times, with no screen and no network. A raw status is first read as
 * one code, and the tests then follow that code into labels, badge colours, the next step and the
 * board's wording. Further tests cover item and money texts, error texts, page buttons, reading of
 * order times, the key of a store alert, and the choice of drivers and cash confirmation. Times
 * are checked against a fixed "now", so results do not depend on the day of the run.
 */
#include "core/errors/format_app_error.h"
#include "core/errors/format_error.h"
#include "core/errors/platform_exception.h"
#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/theme/kivo_theme.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kivo::seller {
namespace {

// The id is fixed and delivery is the default. Other fields keep their defaults, so each test sets
// just the ones its rule looks at.
SellerOrder orderWith(const char* status, const char* fulfillment = "delivery") {
  SellerOrder order;
  order.id = QStringLiteral("42");
  order.status = QString::fromUtf8(status);
  order.fulfillmentType = QString::fromLatin1(fulfillment);
  return order;
}

TEST(SellerOrderStatusVocabulary, EverySpellingReadsAsOneCode) {
  // Surrounding spaces, letter case and a closing full stop do not matter for known statuses, and
  // labels with spaces give the same code as their underscored forms.
  const QList<QPair<QString, QString>> cases = {
      {"  Cancelled. ", "cancelled"},     {"canceled", "cancelled"},
      {"Ready For Pickup", "assigned_to_delivery"}, {"ASSIGNED to delivery", "assigned_to_delivery"},
      {"waiting", "pending"},             {"Awaiting Payment", "awaiting_payment"},
      {"out for delivery", "out_for_delivery"}, {"Picked Up", "picked_up"},
      {"Refund_Requested", "refund_requested"},  // an unknown code passes lower-cased
      {" On Hold ", "On Hold"},           // an unknown label keeps its case
      {"   ", ""},
  };
  for (const auto& [input, code] : cases) EXPECT_EQ(sellerOrderStatusCode(input), code) << input.toStdString();
}

TEST(SellerOrderStatusVocabulary, LabelsPickupWordingAndBadges) {
  EXPECT_EQ(sellerOrderStatusText(" ", false), "N/A");
  EXPECT_EQ(sellerOrderStatusText("", true), "غير متاح");
  EXPECT_EQ(sellerOrderStatusText("On Hold", false), "On Hold");
  EXPECT_EQ(sellerOrderStatusText("ready for pickup", true), "انتظار عامل التوصيل");
  // Only pickup orders say who picked the order up. The fulfilment type is compared without regard
  // to case or outer spaces.
  EXPECT_EQ(sellerOrderDisplayStatusText("picked_up", false, " PICKUP "), "Picked up by customer");
  EXPECT_EQ(sellerOrderDisplayStatusText("picked_up", false, "delivery"), "Picked up");
  EXPECT_EQ(sellerOrderDisplayStatusText("assigned_to_delivery", true, "pickup"), "جاهز للاستلام");
  const KivoTheme theme = KivoTheme::light(QLocale(QLocale::English));
  EXPECT_EQ(sellerOrderStatusBadgeColors("Cancelled.").background.resolve(theme), theme.scheme.error);
  EXPECT_EQ(sellerOrderStatusBadgeColors("out for delivery").background.resolve(theme), theme.scheme.primary);
  // An empty status takes the pending colours, although its label is N/A and its code stays empty.
  EXPECT_EQ(sellerOrderStatusBadgeColors(""), sellerOrderStatusBadgeColors("pending"));
  EXPECT_NE(sellerOrderStatusBadgeColors("").background.resolve(theme), theme.scheme.secondary);
}

TEST(SellerOrderNextStatus, PickupWalksToDeliveredAndDeliveryStopsAtTheHandOver) {
  struct Case {
    const char* status;
    const char* fulfillment;
    const char* next;
  };
  // A status the seller cannot move on returns itself. Pickup goes on to delivered, while a
  // delivery order stays at assigned_to_delivery.
  const Case cases[] = {
      {"pending", "pickup", "confirmed"},
      {"confirmed", "pickup", "preparing"},
      {"preparing", "pickup", "assigned_to_delivery"},
      {"assigned_to_delivery", "pickup", "delivered"},
      {"delivered", "pickup", "delivered"},
      {"pending", "delivery", "confirmed"},
      {"preparing", "delivery", "assigned_to_delivery"},
      {"assigned_to_delivery", "delivery", "assigned_to_delivery"},
      {"out_for_delivery", "delivery", "out_for_delivery"},
      {"picked_up", "delivery", "picked_up"},
      {"awaiting_payment", "delivery", "awaiting_payment"},
  };
  for (const Case& c : cases) {
    const SellerOrder order = orderWith(c.status, c.fulfillment);
    EXPECT_EQ(nextSellerStatusCode(order), c.next) << c.status << " " << c.fulfillment;
    // The expected answer comes from the same row: advancing is allowed exactly when the next code
    // differs from the present one. Preparing to assigned_to_delivery is true, delivered to
    // delivered is false.
    EXPECT_EQ(canAdvanceSellerOrder(order), QString::fromLatin1(c.next) != QString::fromLatin1(c.status)) << c.status;
  }
}

TEST(SellerOrderNextStatus, AConfirmedOrderInAPendingPreparationWindowOffersNoAdvance) {
  SellerOrder order = orderWith("confirmed");
  // Thirty minutes of preparation with a ready time and no notification hold the order back.
  // Filling prepReadyNotifiedAt is what lets it go on to preparing.
  order.prepMinutes = 30;
  order.prepReadyAt = QStringLiteral("2026-12-15T10:30:00Z");
  EXPECT_FALSE(canAdvanceSellerOrder(order));
  order.prepReadyNotifiedAt = QStringLiteral("2026-12-15T10:30:05Z");
  EXPECT_EQ(nextSellerStatusCode(order), "preparing");
  order.prepReadyNotifiedAt = QStringLiteral("  ");
  // With 0 minutes the order may advance although the ready time is still set and the notification
  // time is blank.
  order.prepMinutes = 0;  // the manual flow has no window
  EXPECT_TRUE(canAdvanceSellerOrder(order));
}

TEST(SellerOrderBoardWording, StoreDriverStatesReadAsTheBoardSaysThem) {
  SellerOrder notified = orderWith("confirmed");
  notified.prepDriverNotifiedAt = QStringLiteral("2026-12-15T10:00:00Z");
  SellerOrder ready = orderWith("assigned_to_delivery");
  // The mode is matched without regard to case or outer spaces, so this reads the same as
  // seller_managed.
  ready.deliveryManagementMode = QStringLiteral(" Seller_Managed ");
  SellerOrder assigned = ready;
  // Same status and mode as the order above; the driver's phone alone turns "Ready for" into
  // "Assigned to".
  assigned.driverPhone = QStringLiteral("0100");
  SellerOrder out = orderWith("picked_up");
  out.deliveryManagementMode = QStringLiteral("seller_managed");
  SellerOrder pickupNotified = notified;
  // A pickup order ignores the driver notification and keeps the plain "Confirmed", since no
  // driver comes for it.
  pickupNotified.fulfillmentType = QStringLiteral("pickup");
  const QList<QPair<SellerOrder, QString>> cases = {
      {notified, "Preparing - visible to drivers"},
      {ready, "Ready for store driver"},
      {assigned, "Assigned to store driver"},
      {out, "Out with store driver"},
      {pickupNotified, "Confirmed"},
      {orderWith("assigned_to_delivery"), "Waiting delivery"},
  };
  for (const auto& [order, text] : cases) EXPECT_EQ(boardDisplayStatusText(order, false), text);
  EXPECT_EQ(boardDisplayStatusText(out, true), "في الطريق مع سائق المحل");
}

TEST(SellerOrderLines, OptionSummariesSkipBlankValuesAndGroups) {
  SellerOrderItem item;
  SelectedProductOptionGroup size;
  size.groupName = QStringLiteral(" Size ");
  size.values = {{QStringLiteral("1"), QStringLiteral("Large")}};
  SelectedProductOptionGroup extras;
  extras.groupName = QStringLiteral("Extras");
  // The blank value between Cheese and Olives is dropped without leaving an empty place in the
  // list. The Sauce group below has only a blank value, so its name disappears as well.
  extras.values = {{QStringLiteral("2"), QStringLiteral("Cheese")}, {QStringLiteral("3"), QStringLiteral("  ")},
                   {QStringLiteral("4"), QStringLiteral("Olives")}};
  SelectedProductOptionGroup blank;
  blank.groupName = QStringLiteral("Sauce");
  blank.values = {{QStringLiteral("5"), QStringLiteral(" ")}};
  item.selectedOptions = {size, extras, blank};
  item.notes = QStringLiteral("  no onions ");
  // Values are joined with the Arabic comma in both languages; only the label of the note follows
  // the language.
  EXPECT_EQ(sellerItemSelectionSummary(item, false), "Size: Large • Extras: Cheese، Olives • Note: no onions");
  EXPECT_EQ(sellerItemSelectionSummary(item, true), "Size: Large • Extras: Cheese، Olives • ملاحظة: no onions");
  EXPECT_EQ(sellerItemSelectionSummaryForGroups(item.selectedOptions), "Size: Large • Extras: Cheese، Olives");
  // The card has its own form: a bar between groups, a Latin comma between values, and no note.
  EXPECT_EQ(sellerOrderCardItemSummary(item), "Size: Large | Extras: Cheese, Olives");
  EXPECT_EQ(sellerItemSelectionSummary(SellerOrderItem{}, false), "");
}

TEST(SellerMoneyText, LatinDigitsGroupedInBothLanguages) {
  EXPECT_EQ(formatSellerEgp(1250, false), "EGP 1,250");
  // Whole amounts show no decimals and others show two, so 1250 gives 1,250 and 12.5 gives 12.50.
  // The optional third argument forces the number of decimals, as in 0.00 below.
  EXPECT_EQ(formatSellerEgp(12.5, false), "EGP 12.50");
  EXPECT_EQ(formatSellerEgp(1250, true), "1,250 جنيه");
  EXPECT_EQ(formatSellerEgp(0, false), "EGP 0");
  EXPECT_EQ(formatSellerEgp(0, false, 2), "EGP 0.00");
  // 0.125 is exact in binary, so this is a true half and shows that halves round up.
  EXPECT_EQ(formatSellerEgp(0.125, false), "EGP 0.13");
  EXPECT_EQ(formatSignedDelta(2.5, false), "+ EGP 2.50");
  // The sign stands before the currency with a space, and the amount follows without its own
  // minus. Zero gets no sign.
  EXPECT_EQ(formatSignedDelta(-3, false), "- EGP 3");
  EXPECT_EQ(formatSignedDelta(0, true), "0 جنيه");
}

// Wraps an ApiException the way a failed request would deliver it. The status is always 422, so
// only the body decides the text.
std::exception_ptr serviceFailure(const Json& body) {
  HttpResponse response;
  response.statusCode = 422;
  response.data = body;
  return std::make_exception_ptr(ApiException("PUT", QUrl("http://127.0.0.1/api/seller/orders/1/status"), response));
}

TEST(SellerErrorText, KnownServerMessagesFailureKindsAndFallbacks) {
  const Json errorsList = {{"errors", {{"name", Json::array({"Product name is required."})}}}};
  EXPECT_EQ(formatSellerError(serviceFailure(errorsList), false), "Product name is required.");
  EXPECT_EQ(formatSellerError(serviceFailure(errorsList), true), "اسم المنتج مطلوب.");
  EXPECT_EQ(formatSellerError(serviceFailure({{"errors", {{"a", Json::array({" "})}, {"b", "Taken."}}}}), false), "[ ]");
  EXPECT_EQ(formatSellerError(serviceFailure({{"message", "DRIVER IS BLOCKED."}}), false), "This driver is blocked.");
  // Here the server sends a code in the error field instead of a sentence, and the code is
  // translated too.
  EXPECT_EQ(formatSellerError(serviceFailure({{"error", "PRODUCT_IN_ORDERS"}}), false),
            "You can’t delete a product that is used in an order.");
  // Known texts may also be recognised inside a longer sentence; the rest of the message is then
  // dropped.
  EXPECT_EQ(formatSellerError(serviceFailure({{"message", "Sorry, the store is locked until tomorrow"}}), false),
            "This store account is currently suspended. Please contact administration.");
  // A message the table does not know, and the driver text without its full stop, go to the
  // application's own error text.
  for (const char* message : {"Something odd happened here", "driver is blocked"}) {
    // Compared with the result of formatAppError instead of a fixed text, so the application's
    // wording can change without breaking this test.
    const std::exception_ptr failure = serviceFailure({{"message", message}});
    EXPECT_EQ(formatSellerError(failure, false), formatAppError(ErrorTextContext{}, failure)) << message;
  }
  // With no message the code itself is shown, and when the code is empty too, the general text for
  // an unexpected error.
  EXPECT_EQ(formatSellerError(std::make_exception_ptr(PlatformException("E42")), false), "E42");
  EXPECT_EQ(formatSellerError(std::make_exception_ptr(PlatformException("")), true), "خطأ غير متوقع");
  // The blank message is passed over, and the third argument supplies the text to translate.
  EXPECT_EQ(formatSellerError(std::make_exception_ptr(PlatformException("E", QStringLiteral(" "), QStringLiteral("driver is not active."))), false),
            "This driver is not active.");
  // The StateError's message is a code, and it leads to the same text as the locked store above.
  EXPECT_EQ(formatSellerError(std::make_exception_ptr(StateError("seller_account_inactive")), false),
            "This store account is currently suspended. Please contact administration.");
  EXPECT_EQ(formatSellerError(std::make_exception_ptr(FormatError("bad")), true), "صيغة الملف غير صحيحة.");
}

TEST(SellerPageBar, PagesShownWithGapsBetweenThem) {
  const auto shown = [](int current, int count) {
    QStringList texts;
    // A 0 in the list marks a gap, never a page. In the middle the current page has one neighbour
    // on each side, near either end four pages stand together, and five pages need no gap.
    for (const int page : sellerPageButtons(current, count)) texts << (page == 0 ? QStringLiteral("...") : QString::number(page));
    return texts.join(QLatin1Char(' '));
  };
  EXPECT_EQ(shown(10, 20), "1 ... 9 10 11 ... 20");
  EXPECT_EQ(shown(2, 20), "1 2 3 4 ... 20");
  EXPECT_EQ(shown(8, 8), "1 ... 5 6 7 8");
  EXPECT_EQ(shown(1, 8), "1 2 3 4 ... 8");
  EXPECT_EQ(shown(3, 5), "1 2 3 4 5");
  EXPECT_EQ(shown(19, 20), "1 ... 17 18 19 20");
}

class SellerOrderTimes : public ::testing::Test {
protected:
  // Pinned: 2026-12-15 10:00 in Cairo.
  const QDateTime now{QDate(2026, 12, 15), QTime(10, 0), QTimeZone("Africa/Cairo")};
  // Seconds from the parsed time to now, so a past time is positive. An unreadable text gives
  // nullopt, which keeps it apart from a real 0.
  std::optional<qint64> secondsBefore(const QString& text) const {
    const std::optional<QDateTime> parsed = parseOrderCreatedAt(text, now);
    if (!parsed) return std::nullopt;
    return parsed->secsTo(now);
  }
};

TEST_F(SellerOrderTimes, RelativeTextsCountBackFromNow) {
  // "an" and "a" count as one and a month as 30 days, so 2 months are 60 days. A count of zero, an
  // unknown unit or a missing "ago" gives no time, while "now" gives 0.
  const QList<QPair<QString, std::optional<qint64>>> cases = {
      {"5 minutes ago", 300},        {"an hour ago", 3600},       {"منذ 3 أيام", 3 * 86400},
      {"منذ 5 دقائق", 300},          {"A Week Ago", 7 * 86400},   {"2 months ago", 60 * 86400},
      {"now", 0},                    {"Just now", 0},             {"0 minutes ago", std::nullopt},
      {"منذ 2 فترة", std::nullopt},  {"5 minutes", std::nullopt},
  };
  for (const auto& [text, seconds] : cases) EXPECT_EQ(secondsBefore(text), seconds) << text.toStdString();
}

TEST_F(SellerOrderTimes, EpochDigitsIsoAndDisplayPatterns) {
  // The number of digits picks the reading: eight are a date, ten are seconds, thirteen are
  // milliseconds. Cairo is two hours ahead of UTC in winter, so 08:30 with Z becomes 10:30, while
  // a text without a zone is taken as Cairo time. With dashes the day comes first (02-01 is 2
  // January); with slashes and AM/PM the month does (1/2 is also 2 January).
  const QList<QPair<QString, QString>> cases = {
      {"1734256800", "2024-12-15T12:00:00"},     // epoch seconds, shown in Cairo time
      {"1734256800000", "2024-12-15T12:00:00"},  // epoch milliseconds
      {"2024-01-02 10:30", "2024-01-02T10:30:00"},
      {"2024-01-02T08:30:00Z", "2024-01-02T10:30:00"},
      {"20240102", "2024-01-02T00:00:00"},       // eight digits are a basic ISO date
      {"2024/01/02 10:30", "2024-01-02T10:30:00"},
      {"02-01-2024 10:30:15", "2024-01-02T10:30:15"},
      {"1/2/2024, 3:04 PM", "2024-01-02T15:04:00"},
      {"2024-01-02T10:30:00.123456", "2024-01-02T10:30:00"},
  };
  for (const auto& [text, local] : cases) {
    const std::optional<QDateTime> parsed = parseOrderCreatedAt(text, now);
    ASSERT_TRUE(parsed.has_value()) << text.toStdString();
    // Compared as Cairo wall-clock time, so the zone the parsed value carries does not matter.
    EXPECT_EQ(parsed->toTimeZone(QTimeZone("Africa/Cairo")).toString("yyyy-MM-ddTHH:mm:ss"), local) << text.toStdString();
  }
  // Five digits fit no pattern, twenty nines overflow 64 bits, and the last number fits 64 bits
  // but is still refused as a time.
  for (const char* nothing : {"", "   ", "yesterday-ish", "12345", "99999999999999999999", "9000000000000000000"}) {
    EXPECT_FALSE(parseOrderCreatedAt(QString::fromLatin1(nothing), now).has_value()) << nothing;
  }
}

TEST_F(SellerOrderTimes, TheIsoTextWinsOverTheDisplayText) {
  SellerOrder order;
  order.createdAt = QStringLiteral("5 minutes ago");
  // An ISO field that cannot be read does not hide a good display text: the result falls back to 5
  // minutes, or 300 seconds.
  order.createdAtIso = QStringLiteral("not a time");
  EXPECT_EQ(parseBestOrderCreatedAt(order, now)->secsTo(now), 300);
  // Now that it can be read, the ISO field wins: 09:00 at +02:00 is one hour before the pinned
  // 10:00, so 3600 and not 300.
  order.createdAtIso = QStringLiteral("2026-12-15T09:00:00+02:00");
  EXPECT_EQ(parseBestOrderCreatedAt(order, now)->secsTo(now), 3600);
}

TEST(SellerWaitingTime, HoursMinutesSecondsWithNoNegativeWait) {
  using namespace std::chrono;
  // Hours do not roll over into days and may take three digits. A negative wait, such as from a
  // clock running behind, shows as zero.
  EXPECT_EQ(waitingDurationText(hours(26) + minutes(3) + seconds(4)), "26:03:04");
  EXPECT_EQ(waitingDurationText(milliseconds(-5000)), "00:00:00");
  EXPECT_EQ(waitingDurationText(hours(123)), "123:00:00");
}

TEST(SellerStoreAlert, AcknowledgementKeyHashesUtf16CodeUnits) {
  // The key joins the id, the hash and the length of the message. For "abc" the hash multiplies by
  // 31 at each step: 97 * 961 + 98 * 31 + 99 = 96354, with length 3.
  EXPECT_EQ(orderAlertAckKey("42", "abc"), "seller_order_alert_ack.42.96354.3");
  // Long texts keep only 31 bits; the length counts code units ("😀" is two).
  EXPECT_EQ(storeAlertHash(QString(200, QLatin1Char('z'))) & ~0x7fffffffLL, 0);
  EXPECT_TRUE(orderAlertAckKey("1", QStringLiteral("😀")).endsWith(".2"));
  // The same id with another text gives another key, so acknowledging one message does not cover
  // the next.
  EXPECT_NE(orderAlertAckKey("1", "رسالة"), orderAlertAckKey("1", "رسالة جديدة"));
}

TEST(SellerDispatchRules, DriverRefreshAndCashConfirmation) {
  const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
  // The second flag comes first: while it is false there is no refresh, even when drivers were
  // never loaded.
  EXPECT_FALSE(shouldRefreshDrivers(false, false, false, std::nullopt, now));
  EXPECT_TRUE(shouldRefreshDrivers(false, true, true, now, now));           // non-silent always
  EXPECT_TRUE(shouldRefreshDrivers(true, true, false, now, now));           // empty list
  // In a silent refresh a filled list is kept for two minutes. At 119 seconds it is still fresh,
  // at exactly 120 it is loaded again.
  EXPECT_FALSE(shouldRefreshDrivers(true, true, true, now.addSecs(-119), now));
  EXPECT_TRUE(shouldRefreshDrivers(true, true, true, now.addSecs(-120), now));

  // Meets all the conditions for confirming cash: managed by the seller, paid in cash and settled
  // by the seller. The cases below change one thing at a time, and each change but the last stops
  // the confirmation.
  SellerOrder after = orderWith("delivered");
  after.deliveryManagementMode = QStringLiteral("seller_managed");
  after.paymentMethod = QStringLiteral(" Cash ");
  after.cashSettlementMode = QStringLiteral("seller");
  const SellerOrder before = orderWith("assigned_to_delivery");
  EXPECT_TRUE(shouldAutoConfirmSellerManagedCash(before, after, "delivered"));
  EXPECT_FALSE(shouldAutoConfirmSellerManagedCash(before, after, "picked_up"));
  SellerOrder platformCash = after;
  platformCash.cashSettlementMode.reset();
  EXPECT_FALSE(shouldAutoConfirmSellerManagedCash(before, platformCash, "delivered"));
  SellerOrder confirmed = after;
  confirmed.cashConfirmedAt = QStringLiteral("2026-12-15T10:00:00Z");
  EXPECT_FALSE(shouldAutoConfirmSellerManagedCash(before, confirmed, "delivered"));
  SellerOrder withWorker = after;
  withWorker.deliveryUserId = QStringLiteral("9");
  SellerOrder beforeWithWorker = before;
  beforeWithWorker.deliveryUserId = QStringLiteral("9");
  // A delivery worker already on the order before the change blocks the confirmation. One who
  // appears only on the updated order does not, as the next line shows.
  EXPECT_FALSE(shouldAutoConfirmSellerManagedCash(beforeWithWorker, withWorker, "delivered"));
  EXPECT_TRUE(shouldAutoConfirmSellerManagedCash(before, withWorker, "delivered"));
}

TEST(SellerDispatchRules, StoreDriverOrServiceDriverForAReadyDeliveryOrder) {
  const SellerOrder ready = orderWith("preparing");
  SellerInternalDriver active{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("0100"), true, false, true};
  SellerInternalDriver inactive{QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("0101"), false, true, false};
  // One active driver is enough, wherever it stands in the list. The two choices exclude each
  // other: the service's driver is asked for only when no store driver is active.
  EXPECT_TRUE(shouldChooseStoreDriver(ready, {inactive, active}));
  EXPECT_FALSE(shouldRequestPlatformDriver(ready, {inactive, active}));
  EXPECT_TRUE(shouldRequestPlatformDriver(ready, {inactive}));
  EXPECT_FALSE(shouldChooseStoreDriver(orderWith("preparing", "pickup"), {active}));
  // A confirmed order is too early for a driver, so even an empty driver list leads to no request.
  EXPECT_FALSE(shouldRequestPlatformDriver(orderWith("confirmed"), {}));
}

}  // namespace
}  // namespace kivo::seller
