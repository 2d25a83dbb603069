/*
 * Pins down, case by case, what the captain screens show and decide for given input: texts,
 * colours, star and grid layout, ride figures, waiting time, failure texts and the hand-over to a
 * map application. Most tests run a local table through one function and print the input, so a
 * failing row can be told from its neighbours. Widget tests find children by object name, which
 * makes those names part of the contract. The failure tests send a real request to the fake
 * service, and the navigation test runs its coroutine to the end before it compares the recorded
 * URL calls.
 */
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_icon.h"
#include "features/dashboard/presentation/captain/captain_test_support.h"
#include "features/dashboard/presentation/screens/captain/captain_home_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_trip_rules.h"
#include "features/dashboard/presentation/screens/captain/captain_widgets.h"
#include "support/run_task.h"

#include <QDir>
#include <QKeyEvent>

#include <stdexcept>

namespace kivo {
namespace {

using namespace captain;
using test::FakeResponse;

TEST(CaptainMoney, WholeAmountsHaveNoDecimalsAndOthersTwoRounded) {
  const struct {
    double amount;
    bool arabic;
    const char* text;
  } cases[] = {
      {120, false, "120 EGP"},    {12.5, false, "12.50 EGP"}, {7.25, true, "7.25 ج.م"},   {0, false, "0 EGP"},
      {-3, false, "-3 EGP"},      {99.999, false, "100.00 EGP"}, {45.0, false, "45 EGP"}, {0.125, false, "0.13 EGP"},
      {1234567, true, "1234567 ج.م"},
  };
  for (const auto& c : cases) EXPECT_EQ(money(c.amount, c.arabic), QString::fromUtf8(c.text)) << c.amount;
}

// Trimming and lower-casing serve the lookup alone. " COMPLETED " finds its entry, while " On_Hold
// " finds none and comes back with its spaces and capitals, in the grey that a missing status also
// gets.
TEST(CaptainVocabulary, StatusesAreFoldedBeforeTheTableAndOthersShownAsReceived) {
  const struct {
    std::optional<QString> status;
    const char* english;
    const char* arabic;
    QRgb colour;
  } cases[] = {
      {QStringLiteral(" COMPLETED "), "Completed", "مكتمل بنجاح", 0x4CAF50},
      {QStringLiteral("ARRIVED"), "Arrived", "وصل الكابتن", 0x673AB7},
      {QStringLiteral("requested"), "Requested", "طلب جديد", 0xFFC107},
      {QStringLiteral("Arriving"), "Arriving", "الكابتن في الطريق", 0x2196F3},
      {QStringLiteral("in_progress"), "In Progress", "المشوار جاري", 0x009688},
      {QStringLiteral("cancelled"), "Cancelled", "ملغي", 0xF44336},
      {QStringLiteral("on_hold"), "on_hold", "on_hold", 0x9E9E9E},
      {QStringLiteral(" On_Hold "), " On_Hold ", " On_Hold ", 0x9E9E9E},
      {std::nullopt, "Unknown", "غير محدد", 0x9E9E9E},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(rideStatusLabel(c.status, false), QString::fromUtf8(c.english));
    EXPECT_EQ(rideStatusLabel(c.status, true), QString::fromUtf8(c.arabic));
    // The table's colours carry no alpha. QColor built from a QRgb ignores the alpha byte and is
    // opaque, so 0x4CAF50 compares as a solid colour.
    EXPECT_EQ(rideStatusColor(c.status), KivoColor::fixed(QColor(c.colour)));
  }
}

// The empty check comes on the text as received, not on the trimmed one: "" gives "Vehicle", but
// three spaces are shown as three spaces. Types with no entry share the car icon and the gold
// colour with the sedan, so only the label tells them apart.
TEST(CaptainVocabulary, VehicleTypesFallBackToTheTextAsReceivedAndOnlyEmptyIsVehicle) {
  const struct {
    const char* type;
    const char* english;
    const char* arabic;
    const char* icon;
    QRgb colour;
  } cases[] = {
      {"Luxury", "Comfort", "مميز (كومفورت)", "directions_car", 0xD4AF37},
      {"private_car", "Sedan Car", "ملاكي (سيدان)", "directions_car", 0xD4AF37},
      {" SCOOTER", "Scooter", "سكوتر", "two_wheeler", 0x009688},
      {"van", "Van", "فان", "airport_shuttle", 0x3F51B5},
      {"freight_truck", "Freight Truck", "شحن ونقل", "local_shipping", 0x673AB7},
      {"tuk_tuk", "tuk_tuk", "tuk_tuk", "directions_car", 0xD4AF37},
      {"   ", "   ", "   ", "directions_car", 0xD4AF37},
      {"", "Vehicle", "مركبة", "directions_car", 0xD4AF37},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The literals hold UTF-8 bytes, and the Arabic ones would be garbled by a Latin-1 conversion.
    const QString type = QString::fromUtf8(c.type);
    EXPECT_EQ(vehicleLabel(type, false), QString::fromUtf8(c.english));
    EXPECT_EQ(vehicleLabel(type, true), QString::fromUtf8(c.arabic));
    EXPECT_EQ(vehicleIcon(type), QString::fromUtf8(c.icon));
    EXPECT_EQ(vehicleColor(type), KivoColor::fixed(QColor(c.colour)));
  }
}

// A fraction of one half or more adds a half star and a smaller one adds nothing; no fraction here
// is rounded up to a full star. So 3.7 gives three full, one half and one empty, and 3.4 gives
// three full and two empty.
TEST(CaptainStars, FullHalfAndEmptyByTheRating) {
  using S = StarKind;
  const struct {
    double rating;
    std::array<StarKind, 5> stars;
  } cases[] = {
      {3.7, {S::full, S::full, S::full, S::half, S::empty}}, {3.4, {S::full, S::full, S::full, S::empty, S::empty}},
      {0, {S::empty, S::empty, S::empty, S::empty, S::empty}}, {5, {S::full, S::full, S::full, S::full, S::full}},
      {4.5, {S::full, S::full, S::full, S::full, S::half}},   {0.5, {S::half, S::empty, S::empty, S::empty, S::empty}},
  };
  for (const auto& c : cases) EXPECT_EQ(starKinds(c.rating), c.stars) << c.rating;
  QWidget host;
  // The widget must agree with starKinds for the same 3.7. The host owns the bar and is on the
  // stack, so nothing has to be deleted here.
  QWidget* bar = buildStarRatingBar(3.7, 18, &host);
  EXPECT_EQ(bar->findChildren<QWidget*>("starFull").size(), 3);
  EXPECT_EQ(bar->findChildren<QWidget*>("starHalf").size(), 1);
  EXPECT_EQ(bar->findChildren<QWidget*>("starEmpty").size(), 1);
  // A fixed policy keeps a layout from stretching the bar and pulling its stars apart.
  EXPECT_EQ(bar->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

// 720 itself already counts as wide, hence the pair 719 and 720.
TEST(CaptainLayout, NarrowBelowSevenHundredTwentyAndTheGridsByWidth) {
  for (const auto& [width, narrow] : {std::pair{719, true}, std::pair{720, false}, std::pair{1280, false}}) {
    QWidget window;
    window.resize(width, 600);
    // The child is never resized and the window has no layout, so the child's own small default
    // width would make every row narrow. The false rows pass only if the width of the window
    // around it is measured.
    auto* inner = new QWidget(&window);
    EXPECT_EQ(isNarrow(inner), narrow) << width;
  }
  // Each limit belongs to the smaller grid. Figures go from one column to two above 550 and to
  // four above 900; pages go from two to three above 800. At 801 the two differ: two columns of
  // figures but three of pages.
  const struct {
    int width;
    int figures;
    int pages;
  } cases[] = {{900, 2, 3}, {901, 4, 3}, {800, 2, 2}, {801, 2, 3}, {551, 2, 2}, {550, 1, 2}, {320, 1, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(figureColumnsFor(c.width), c.figures) << c.width;
    EXPECT_EQ(pageColumnsFor(c.width), c.pages) << c.width;
  }
}

// The optional arguments decide the card's build: without a subtitle or an action the matching
// child widget is not created at all, so the test looks for null and not for a hidden widget.
TEST(CaptainWidgets, AFigureCardTakesTapsAndShowsItsArrowOnlyWithAnAction) {
  QWidget host;
  int taps = 0;
  CaptainTapCard* tappable = buildMiniKpiCard(&host, "Customer Rating", "4.5 ⭐️", "star", KivoColor::fixed(Qt::yellow),
                                              QStringLiteral("12 reviews"), [&taps] { ++taps; });
  CaptainTapCard* still = buildMiniKpiCard(&host, "Today's Earnings", "120 EGP", "payments", KivoColor::fixed(Qt::green));
  EXPECT_TRUE(tappable->isTappable());
  EXPECT_NE(tappable->findChild<QWidget*>("captainKpiArrow"), nullptr);
  EXPECT_NE(tappable->findChild<QWidget*>("captainKpiSubtitle"), nullptr);
  // Strong focus lets the card be reached by Tab as well as by a click, which the Return and Space
  // keys below depend on. A card without an action stays out of the Tab order.
  EXPECT_EQ(tappable->focusPolicy(), Qt::StrongFocus);
  EXPECT_FALSE(still->isTappable());
  EXPECT_EQ(still->findChild<QWidget*>("captainKpiArrow"), nullptr);
  EXPECT_EQ(still->findChild<QWidget*>("captainKpiSubtitle"), nullptr);
  EXPECT_EQ(still->focusPolicy(), Qt::NoFocus);
  host.resize(400, 200);
  host.show();
  // QTest clicks the middle of a widget, so both cards get a definite size inside the shown host
  // first.
  tappable->resize(300, 80);
  still->resize(300, 80);
  QTest::mouseClick(tappable, Qt::LeftButton);
  QTest::keyClick(tappable, Qt::Key_Return);
  QTest::keyClick(tappable, Qt::Key_Space);
  QTest::mouseClick(still, Qt::LeftButton);
  // One click and two key presses on the first card make three. The click on the other card finds
  // no action to run and must pass without effect.
  EXPECT_EQ(taps, 3);
}

// Title and message fall back separately when they are nullopt, in the language of the flag; texts
// that are given win over the defaults.
TEST(CaptainWidgets, ThePausedBannerFallsBackToItsTextsAndRefreshes) {
  QWidget host;
  int refreshes = 0;
  QWidget* english = buildServiceDisabledBanner(&host, false, std::nullopt, [&refreshes] { ++refreshes; }, std::nullopt);
  EXPECT_EQ(english->findChild<QLabel*>("captainServiceBannerTitle")->text(), "Ride Service Temporarily Paused");
  EXPECT_EQ(english->findChild<QLabel*>("captainServiceBannerMessage")->text(),
            "Ride service has been paused temporarily by administration for maintenance or updates.");
  auto* refresh = english->findChild<QToolButton*>("captainServiceBannerRefresh");
  EXPECT_EQ(refresh->toolTip(), "Refresh");
  refresh->click();
  EXPECT_EQ(refreshes, 1);
  // Here the refresh callback is empty, yet the button is still built, since its tooltip is read
  // below.
  QWidget* arabic = buildServiceDisabledBanner(&host, true, QStringLiteral("صيانة حتى الخامسة"), {}, QStringLiteral("توقف"));
  EXPECT_EQ(arabic->findChild<QLabel*>("captainServiceBannerTitle")->text(), "توقف");
  EXPECT_EQ(arabic->findChild<QLabel*>("captainServiceBannerMessage")->text(), "صيانة حتى الخامسة");
  EXPECT_EQ(arabic->findChild<QToolButton*>("captainServiceBannerRefresh")->toolTip(), "فحص الحالة");
  EXPECT_EQ(serviceBannerDefaultTitle(true), "خدمة المشاوير متوقفة مؤقتاً ⚠️");
}

// Loading the font is asserted, because without it each name in the list would fail and hide the
// real cause. With the variable unset the assets are looked for below the working directory.
TEST(CaptainIcons, EveryIconTheCaptainPagesDrawIsInTheFont) {
  const QString assets = QDir(QString::fromLocal8Bit(qgetenv("KIVO_TEST_BIN_DIR"))).filePath("data/kivo_assets");
  ASSERT_TRUE(loadIconFont(assets));
  // The list is kept by hand: a captain page that draws a new icon is covered only once its name
  // is added here.
  const char* names[] = {"directions_car", "two_wheeler", "airport_shuttle", "local_shipping", "local_taxi", "hourglass_top",
                         "cancel", "pause_circle", "cloud_off", "payments", "star", "star_half", "star_border", "receipt_long",
                         "task_alt", "reviews", "history", "account_balance_wallet", "person_pin_circle", "support_agent",
                         "route", "block", "warning_amber", "admin_panel_settings", "assignment", "radar",
                         "power_settings_new", "wifi_off", "wifi", "call", "navigation", "my_location", "location_on",
                         "timer", "check_circle", "check", "close", "home", "refresh", "flag", "where_to_vote", "play_arrow",
                         "person", "chevron_left", "chevron_right"};
  for (const char* name : names) EXPECT_TRUE(iconGlyphAvailable(QString::fromLatin1(name))) << name;
}

// ---- The home's readers ---------------------------------------------------------------------------

TEST(CaptainHomeReaders, TheFaceFollowsTheCaptainFlagAndTheExactStatus) {
  using F = HomeFace;
  // The flag is judged before the status and must be the JSON value true; the text "true" and the
  // number 1 both mean not registered. The status is compared without folding, unlike the labels
  // above, so "Pending" and " approved" end up as suspended, as do a missing and a null status.
  const struct {
    Json dashboard;
    HomeFace face;
  } cases[] = {
      {Json{{"is_captain", true}, {"status", "approved"}}, F::dashboard},
      {Json{{"status", "approved"}}, F::notRegistered},
      {Json{{"is_captain", "true"}, {"status", "approved"}}, F::notRegistered},
      {Json{{"is_captain", 1}, {"status", "approved"}}, F::notRegistered},
      {Json{{"is_captain", true}, {"status", "not_registered"}}, F::notRegistered},
      {Json{{"is_captain", true}, {"status", "pending"}}, F::pending},
      {Json{{"is_captain", true}, {"status", "Pending"}}, F::suspended},
      {Json{{"is_captain", true}, {"status", " approved"}}, F::suspended},
      {Json{{"is_captain", true}, {"status", "rejected"}}, F::rejected},
      {Json{{"is_captain", true}, {"status", "suspended"}}, F::suspended},
      {Json{{"is_captain", true}}, F::suspended},
      {Json{{"is_captain", true}, {"status", nullptr}}, F::suspended},
  };
  // Streams the document as JSON, as that is the only thing that tells the rows apart.
  for (const auto& c : cases) EXPECT_EQ(homeFaceFor(c.dashboard), c.face) << c.dashboard.dump();
}

TEST(CaptainHomeReaders, TheRatingIsANumberOrFiveAndTheCountIsCut) {
  // Only JSON numbers count. The text "4.5" gives the default average 5.0 and the text "12" gives
  // a count of 0, while 12.7 is cut to 12 and not rounded to 13. The average is shown with one
  // decimal even when it is whole.
  const struct {
    Json captain;
    const char* average;
    std::int64_t count;
  } cases[] = {
      {Json{{"rating_avg", 4.5}, {"rating_count", 12.7}}, "4.5", 12},
      {Json{{"rating_avg", "4.5"}, {"rating_count", "12"}}, "5.0", 0},
      {Json{{"rating_avg", 5}, {"rating_count", 3}}, "5.0", 3},
      {Json{{"rating_avg", 4}}, "4.0", 0},
      {Json::object(), "5.0", 0},
      {Json("not a record"), "5.0", 0},
  };
  for (const auto& c : cases) {
    // The last row puts a plain text where the captain record belongs; the readers must return
    // their defaults and not throw.
    const Json dashboard{{"captain", c.captain}};
    EXPECT_EQ(homeRatingText(homeRatingAverage(dashboard)), QString::fromLatin1(c.average)) << c.captain.dump();
    EXPECT_EQ(homeRatingCount(dashboard), c.count) << c.captain.dump();
  }
  // The captain key may be missing as a whole, which is a different path from an empty record.
  EXPECT_EQ(homeRatingText(homeRatingAverage(Json::object())), "5.0");
}

// ---- The trip centre's rules -----------------------------------------------------------------------

TEST(CaptainTripRules, TheRequestCardReadsItsNumbersAsGiven) {
  // The estimated fare goes before the final one: with 40 and 55 the card shows 40, and 55 is used
  // only when no estimate came. An id of 12.9 is cut to 12 and a text id reads as 0. The distance
  // keeps the form it was sent in, 5 as "5" and 5.0 as "5.0", whereas 0 or a text gives no
  // distance.
  const struct {
    Json ride;
    std::int64_t id;
    double fare;
    std::optional<QString> distance;
    const char* vehicle;
  } cases[] = {
      {Json{{"id", 12}, {"estimated_fare", 40}, {"final_fare", 55}, {"distance_km", 5}}, 12, 40, QStringLiteral("5"), "private_car"},
      {Json{{"id", 12.9}, {"final_fare", 55}, {"distance_km", 3.75}, {"vehicle_type", "van"}}, 12, 55, QStringLiteral("3.75"), "van"},
      {Json{{"id", "12"}, {"distance_km", 5.0}}, 0, 0, QStringLiteral("5.0"), "private_car"},
      {Json{{"distance_km", 0}}, 0, 0, std::nullopt, "private_car"},
      {Json{{"distance_km", "4"}}, 0, 0, std::nullopt, "private_car"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ride.dump());
    const RideRequestCard card = readRideRequest(c.ride);
    EXPECT_EQ(card.id, c.id);
    EXPECT_EQ(card.fare, c.fare);
    EXPECT_EQ(card.distance, c.distance);
    EXPECT_EQ(card.vehicleType, QString::fromLatin1(c.vehicle));
  }
  // The comparison is by value and without cutting: 12.0 matches 12 but 12.5 does not, although
  // readRideRequest would cut such an id to 12.
  EXPECT_TRUE(hasRideId(Json{{"id", 12.0}}, 12));
  EXPECT_FALSE(hasRideId(Json{{"id", 12.5}}, 12));
  EXPECT_FALSE(hasRideId(Json{{"id", "12"}}, 12));
}

TEST(CaptainTripRules, ThePanelFollowsTheExactStatus) {
  using P = RidePanel;
  // The status must match exactly. "Accepted" and "completed" give no step but keep the same three
  // flags as "accepted"; "arrived" alone sets the middle flag, and "in_progress" clears all three.
  const struct {
    const char* status;
    RidePanel panel;
  } cases[] = {
      {"accepted", P{RideStep::arrive, true, false, true}},  {"arriving", P{RideStep::arrive, true, false, true}},
      {"arrived", P{RideStep::start, true, true, true}},     {"in_progress", P{RideStep::complete, false, false, false}},
      {"Accepted", P{RideStep::none, true, false, true}},    {"completed", P{RideStep::none, true, false, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(ridePanelFor(QString::fromLatin1(c.status)), c.panel) << c.status;
  // A ride without a status reads as accepted, which ridePanelFor turns into the arrive step and
  // not into none.
  EXPECT_EQ(activeRideStatus(Json::object()), "accepted");
}

TEST(CaptainTripRules, WaitingTimeInMinutesAndTwoDigitSeconds) {
  // Minutes do not roll over into hours: 3725 seconds are 62 times 60 plus 5, shown as "62:05". A
  // negative count is shown as zero.
  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {{5, "0:05"}, {75, "1:15"}, {3725, "62:05"}, {0, "0:00"}, {60, "1:00"}, {-4, "0:00"}};
  for (const auto& c : cases) EXPECT_EQ(waitingText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
  // A fixed moment in UTC stands for now, so the results depend neither on the machine's clock nor
  // on its time zone.
  const QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-15T10:00:00Z"), Qt::ISODate);
  // Part seconds are cut: from 09:58:44.600 to 10:00:00 are 75.4 seconds, read as 75. The row with
  // +02:00 is the same moment as 09:58:45Z. An arrival in the future counts as 0, while a value
  // that is no date gives nullopt, so "just arrived" and "unknown" stay apart.
  const struct {
    Json arrivedAt;
    std::optional<std::int64_t> seconds;
  } arrivals[] = {
      {"2026-12-15T09:58:45Z", 75},      {"2026-12-15T09:58:44.600Z", 75}, {"2026-12-15T10:00:30Z", 0},
      {"2026-12-15T11:58:45+02:00", 75}, {"yesterday", std::nullopt},      {42, std::nullopt},
  };
  for (const auto& a : arrivals) {
    EXPECT_EQ(waitingSecondsSince(Json{{"arrived_at", a.arrivedAt}}, now), a.seconds) << a.arrivedAt.dump();
  }
}

TEST(CaptainCompletion, TheFiguresFallBackInTheirOrder) {
  // The total is the final fare if there is one, else base plus waiting fee; the due is the
  // service's own figure if given, else total less discount, and never below 0. In the second row
  // 40 plus 5 is 45, and less 50 that would be -5, so the due is 0. In the first row the base has
  // no estimate and takes the final fare, 60.
  const struct {
    const char* rule;
    Json ride;
    CompletionFigures figures;
  } cases[] = {
      {"cash due absent: the final fare less the discount", Json{{"final_fare", 60}, {"reward_discount_amount", 10}},
       CompletionFigures{60, 0, 60, 10, 50, false}},
      {"no final fare: base and waiting fee, never below 0",
       Json{{"estimated_fare", 40}, {"waiting_fee", 5}, {"reward_discount_amount", 50}}, CompletionFigures{40, 5, 45, 50, 0, false}},
      {"the service's cash due as given", Json{{"estimated_fare", 40}, {"final_fare", 48}, {"cash_due", 37.5}},
       CompletionFigures{40, 0, 48, 0, 37.5, false}},
      {"a negative due is nothing to collect", Json{{"estimated_fare", 40}, {"cash_due", -5}}, CompletionFigures{40, 0, 40, 0, 0, false}},
      {"a wallet ride in any case", Json{{"estimated_fare", 30}, {"payment_method", "WALLET"}}, CompletionFigures{30, 0, 30, 0, 30, true}},
      {"nothing at all", Json::object(), CompletionFigures{}},
  };
  for (const auto& c : cases) EXPECT_EQ(completionFiguresFor(c.ride), c.figures) << c.rule;
  // A wallet ride still carries its due of 30, so the due alone does not say whether the captain
  // takes cash; the wallet flag has to be looked at too.
  EXPECT_FALSE(collectsCash(CompletionFigures{30, 0, 30, 0, 30, true}));
  EXPECT_FALSE(collectsCash(CompletionFigures{}));
  EXPECT_TRUE(collectsCash(CompletionFigures{45, 0, 45, 0, 45, false}));
}

TEST(CaptainCompletion, QuickAmountsAreAboveTheDueAndTheFieldTextHasDecimalsOnlyForAFraction) {
  // An amount equal to the due is left out, as 20 is for a due of 20. From a due of 200 on no
  // suggestion remains, and the caller gets an empty list.
  EXPECT_EQ(quickAmountsAbove(37.5), (QList<int>{50, 100, 200}));
  EXPECT_EQ(quickAmountsAbove(10), (QList<int>{20, 50, 100, 200}));
  EXPECT_EQ(quickAmountsAbove(20), (QList<int>{50, 100, 200}));
  EXPECT_TRUE(quickAmountsAbove(200).isEmpty());
  EXPECT_TRUE(quickAmountsAbove(250).isEmpty());
  EXPECT_EQ(amountFieldText(37.5), "37.50");
  EXPECT_EQ(amountFieldText(45.0), "45");
  EXPECT_EQ(amountFieldText(12.345), "12.35");
}

TEST(CaptainCompletion, OnlyPlainNonNegativeDecimalTextIsAnAmountReceived) {
  // The due is 45, a value no row types, so a result of 45 proves the fallback. "0" is a real
  // answer and stays 0, unlike an empty field. Exponents, signs, hexadecimal, a decimal comma and
  // Arabic digits all fall back, though some number parsers would take them.
  const struct {
    const char* typed;
    double received;
  } cases[] = {
      {"30", 30},     {" 100 ", 100}, {"37.50", 37.5}, {"0", 0},      {"12.", 12},   {".5", 0.5},
      {"-50", 45},    {"NaN", 45},    {"nan", 45},     {"Infinity", 45}, {"inf", 45}, {"", 45},
      {"   ", 45},    {"abc", 45},    {"1e3", 45},     {"12,5", 45},  {"+20", 45},   {"٥٠", 45},
      {"0x10", 45},   {"1.2.3", 45},
  };
  for (const auto& c : cases) EXPECT_EQ(receivedAmount(QString::fromUtf8(c.typed), 45), c.received) << c.typed;
  // A number too long to be finite counts as the due too.
  EXPECT_EQ(receivedAmount(QString(400, QLatin1Char('9')), 45), 45);
}

TEST(CaptainCompletion, TheSuccessTextIsTheServicesMessageElseTheChangeElseTheFixedOne) {
  // The service's message wins even when there is change. The change is named only when it is a
  // number above 0: 0 and the text "5" both lead to the fixed text. The flag switches the currency
  // sign alone, as the sentence is Arabic for both values.
  EXPECT_EQ(completionSuccessText(Json{{"message", "Ride closed"}, {"change_amount", 12.5}}, false), "Ride closed");
  EXPECT_EQ(completionSuccessText(Json{{"change_amount", 12.5}}, false), "تم إنهاء المشوار بنجاح وإيداع 12.50 EGP في محفظة العميل 💳");
  EXPECT_EQ(completionSuccessText(Json{{"change_amount", 12.5}}, true), "تم إنهاء المشوار بنجاح وإيداع 12.50 ج.م في محفظة العميل 💳");
  EXPECT_EQ(completionSuccessText(Json{{"change_amount", 0}}, false), "تم إنهاء المشوار وتسجيل الأرباح بنجاح! 🏁⭐️");
  EXPECT_EQ(completionSuccessText(Json{{"change_amount", "5"}}, false), "تم إنهاء المشوار وتسجيل الأرباح بنجاح! 🏁⭐️");
  EXPECT_EQ(completionSuccessText(Json::object(), true), "تم إنهاء المشوار وتسجيل الأرباح بنجاح! 🏁⭐️");
}

// A real request's failure, from the fake service's answer.
std::exception_ptr failureOf(test::FakeService& service, FakeResponse answer) {
  // Each call registers the same route again, so the answer given last has to be the one served;
  // the table below relies on that.
  service.on("POST", "/api/captain/rides/5/arrived", std::move(answer));
  auto http = test::makeTestHttpClient(service);
  // The repository is built on the client by reference, so the client is declared first and
  // outlives it. The request is finished when runTask returns, before either goes out of scope.
  RidesRepository repository(*http);
  try {
    test::runTask(repository.captainMarkArrival(5));
  } catch (...) {
    // The pointer keeps the exception alive after the catch block has ended, so callers can
    // examine it later.
    return std::current_exception();
  }
  // A null result means that the request succeeded; the table test asserts against this before it
  // reads a text.
  return nullptr;
}

TEST(CaptainFailureTexts, CleanErrorTakesTheServicesMessageItsTextOrAFixedText) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  // A message is used whatever its JSON type, so 42 becomes "42", but null counts as none. A text
  // body is trimmed, and a blank one falls back. Other fields of an object, such as "error", are
  // not shown to the captain.
  const struct {
    const char* rule;
    FakeResponse answer;
    const char* text;
  } cases[] = {
      {"a message", FakeResponse::json(422, Json{{"message", "Busy"}}), "Busy"},
      {"a number as message", FakeResponse::json(422, Json{{"message", 42}}), "42"},
      {"a text body", FakeResponse::text(500, " late "), "late"},
      {"a blank text body", FakeResponse::text(500, "   "), "حدث خطأ"},
      {"an object without a message", FakeResponse::json(500, Json{{"error", "x"}}), "حدث خطأ"},
      {"a null message", FakeResponse::json(500, Json{{"message", nullptr}}), "حدث خطأ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const std::exception_ptr failure = failureOf(service, c.answer);
    ASSERT_TRUE(failure);
    EXPECT_EQ(cleanError(failure), QString::fromUtf8(c.text));
  }
  FakeResponse dropped;
  dropped.closeWithoutAnswer = true;
  // A connection closed without an answer has neither status nor body, so just the fixed text
  // remains.
  EXPECT_EQ(cleanError(failureOf(service, dropped)), "حدث خطأ");
  // The prefix marks a text meant for display: it is cut off and the rest shown. The same words
  // without it are replaced by the fixed text.
  EXPECT_EQ(cleanError(std::make_exception_ptr(std::runtime_error("Exception: the ride is gone"))), "the ride is gone");
  EXPECT_EQ(cleanError(std::make_exception_ptr(std::runtime_error("the ride is gone"))), "حدث خطأ");
  // The uncleaned text names the failure, never the request's address.
  const QString raw = failureText(failureOf(service, FakeResponse::json(500, Json{{"message", "down"}})));
  // The raw text is made from the status code; the service's message "down" does not appear in it.
  EXPECT_EQ(raw, "Bad response exception: status code 500");
  EXPECT_FALSE(raw.contains("127.0.0.1"));
}

// ---- External navigation ---------------------------------------------------------------------------

class CaptainNavigation : public test::CaptainScreenTest {};

TEST_F(CaptainNavigation, TheAppLinkWhenItOpensElseTheWebLinkElseTheMessage) {
  // The two links write the same point differently: the app link has a bare comma, the web link
  // has it percent-encoded as %2C. The recorded calls are compared as whole strings, so this
  // matters.
  const QString app = QStringLiteral("google.navigation:q=30.0444,31.2357&mode=d");
  const QString web = QStringLiteral("https://www.google.com/maps/dir/?api=1&destination=30.0444%2C31.2357&travelmode=driving");
  auto* page = new QWidget;
  // The page needs its window first, because the snack bar is looked up under that window. The
  // window also takes ownership of the page.
  showScreen(page);

  // No application takes the app link (as on Linux): the web link in the browser.
  test::runTask(openExternalNavigation(page, 30.0444, 31.2357, deps()));
  EXPECT_EQ(m_launches, (QStringList{"canLaunch " + app, "canLaunch " + web, "launch external " + web}));
  EXPECT_EQ(snack(), QString());

  // The recorded calls pile up over the test, so they are cleared before each new run.
  m_launches.clear();
  m_appLinkOpens = true;
  test::runTask(openExternalNavigation(page, 30.0444, 31.2357, deps()));
  EXPECT_EQ(m_launches, (QStringList{"canLaunch " + app, "launch default " + app}));

  // Asking fails: the web link; the web link cannot open either: the message for 4 s.
  CaptainScreenDeps broken = deps();
  // Replaces one function and keeps the other dependencies. The throw happens inside a coroutine,
  // so it reaches the caller when the task is awaited and not at the call itself.
  broken.canLaunchUrl = [this](QString url) -> QCoro::Task<bool> {
    m_launches << QStringLiteral("canLaunch ") + url;
    if (url.startsWith(QLatin1String("google."))) throw std::runtime_error("no plugin");
    co_return false;
  };
  m_launches.clear();
  test::runTask(openExternalNavigation(page, 30.0444, 31.2357, broken));
  // There is no launch entry: a link that cannot be opened must not be launched either.
  EXPECT_EQ(m_launches, (QStringList{"canLaunch " + app, "canLaunch " + web}));
  EXPECT_EQ(snack(), "تعذر فتح تطبيق الخرائط");
  // Checks both sides of the 4 seconds without waiting: 3900 ms leave the message up, and 200 more
  // make 4100.
  m_clock.advance(std::chrono::milliseconds(3900));
  EXPECT_EQ(snack(), "تعذر فتح تطبيق الخرائط");
  m_clock.advance(std::chrono::milliseconds(200));
  // Polls instead of comparing once, as the bar may need some turns of the event loop to go after
  // the clock has moved.
  QTRY_COMPARE(snack(), QString());
}

}  // namespace
}  // namespace kivo
