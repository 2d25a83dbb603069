/*
 * Takes the orders screen through an active ride: arrival, start, completion with the cash
 * collected, and cancellation. The fake dashboard answer decides which ride the screen shows, so a
 * test changes the ride's state by serving a new answer and then letting a poll, a step or a
 * refresh read it. Time is a fake clock, which drives the waiting counter, the polling and the
 * delayed answers. Tests that open several screens reset m_window before the next one. The checks
 * cover visible buttons, dialog contents, snack texts and the recorded requests.
 */
#include "core/theme/kivo_role.h"
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/captain/captain_test_support.h"
#include "features/dashboard/presentation/screens/captain/captain_orders_screen.h"
#include "features/dashboard/presentation/screens/captain/captain_ride_dialogs.h"
#include "features/rides/presentation/widgets/ride_route_map_widget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using View = CaptainOrdersScreen::View;

// The paths contain ride id 7, so a served ride needs that id for its requests to reach these
// answers. Arrival and cancellation go to the captain path, start and completion to the customer
// one.
const QString kArrived = QStringLiteral("/api/captain/rides/7/arrived");
const QString kStart = QStringLiteral("/api/customer/rides/7/captain-start");
const QString kComplete = QStringLiteral("/api/customer/rides/7/captain-complete");
const QString kCancel = QStringLiteral("/api/captain/rides/7/cancel");

// Keeps the screen under test and the helpers for serving a ride, opening the screen and reading
// the amount that was sent.
class CaptainActiveRide : public test::CaptainScreenTest {
protected:
  // Sets the answer for later dashboard requests. A screen that is already open keeps its state
  // until it next loads or polls.
  void serveRide(Json ride) {
    m_service.on("GET", test::kCaptainDashboard, FakeResponse::json(200, test::dashboardWithRide(std::move(ride))));
  }
  // Needs the dashboard answer to be registered first, because showing the screen starts the load
  // it waits for. The width matters only to the layout test.
  void open(int width = 1280) {
    m_screen = new CaptainOrdersScreen(deps());
    showScreen(m_screen, width);
    QTRY_VERIFY(!m_screen->loading());
  }
  // Counted back from the fake clock, so the age of the arrival is exact when the screen reads it
  // and does not depend on how long the test takes.
  QString arrivedAgo(int seconds) const { return m_clock.now().addSecs(-seconds).toUTC().toString(Qt::ISODateWithMs); }
  // Opens the completion dialog from the step button.
  CaptainCompletionDialog* completion() {
    shown<QPushButton>("captainStepComplete")->click();
    // The result is null if the dialog does not open or is of another type, so callers check it
    // before use.
    return qobject_cast<CaptainCompletionDialog*>(openDialog("captainCompletionDialog"));
  }
  // Reads the latest completion request. No request gives nullopt, while a request without the
  // amount gives a JSON null, so the two can be told apart.
  std::optional<Json> sentAmount() const {
    const auto sent = m_service.requestsTo("POST", kComplete);
    if (sent.isEmpty()) return std::nullopt;
    return sent.last().json()->value("collected_amount", Json());
  }
  CaptainOrdersScreen* m_screen = nullptr;
};

TEST_F(CaptainActiveRide, ThePanelOffersWhatTheStatusAllows) {
  // One row per status: the single step button expected, then whether cancelling, the way to the
  // pickup and the waiting panel are offered. The capitalised "Accepted" matches no step, yet the
  // ride can still be cancelled.
  const struct {
    const char* status;
    const char* step;
    bool cancel;
    bool pickupNavigation;
    bool waiting;
  } cases[] = {
      {"accepted", "captainStepArrive", true, true, false},
      {"arriving", "captainStepArrive", true, true, false},
      {"arrived", "captainStepStart", true, true, true},
      {"in_progress", "captainStepComplete", false, false, false},
      {"Accepted", nullptr, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    serveRide(test::activeRide(c.status));
    open();
    ASSERT_EQ(m_screen->view(), View::activeRide);
    for (const char* step : {"captainStepArrive", "captainStepStart", "captainStepComplete"}) {
      // The null test comes first, so the row without a step expects all three buttons to be
      // absent.
      EXPECT_EQ(shown(QString::fromLatin1(step)) != nullptr, c.step && QByteArray(step) == c.step) << step;
    }
    EXPECT_EQ(shown("captainCancelRide") != nullptr, c.cancel);
    EXPECT_EQ(shown("captainNavigatePickup") != nullptr, c.pickupNavigation);
    // The way to the dropoff is offered in each of these states, unlike the way to the pickup,
    // which ends once the ride is in progress.
    EXPECT_NE(shown("captainNavigateDropoff"), nullptr);
    EXPECT_EQ(shown("captainWaitingPanel") != nullptr, c.waiting);
    // Closes this screen before the next round serves another status and opens a new one.
    m_window.reset();
  }
}

TEST_F(CaptainActiveRide, TheCustomerTheAmountAndTheWayToThePoints) {
  Json ride = test::activeRide("accepted", Json{{"cash_due", 52.5}});
  serveRide(ride);
  open();
  EXPECT_EQ(label("captainRideAmount"), "52.50 EGP");
  EXPECT_EQ(label("captainRideStatus"), "Accepted");
  EXPECT_EQ(label("captainRideCustomer"), "Mona Adel");
  shown<QToolButton>("captainCallCustomer")->click();
  QTRY_COMPARE(m_launches, QStringList{"launch default tel:+20 100 555 0101"});
  // Forgets the call, so that the count below covers the navigation alone.
  m_launches.clear();
  shown<QToolButton>("captainNavigateDropoff")->click();
  // One press leaves three launch records, and the web address is the last of them. The comma
  // between the coordinates is encoded as %2C.
  QTRY_COMPARE(m_launches.size(), qsizetype(3));
  EXPECT_EQ(m_launches.last(),
            "launch external https://www.google.com/maps/dir/?api=1&destination=30.0626%2C31.2197&travelmode=driving");
  m_window.reset();

  // Without a phone, customer or addresses: no call, the built-in names, no navigation without numbers.
  Json bare{{"id", 7}, {"status", "accepted"}, {"pickup_address", ""}, {"dropoff_lat", "30.06"}, {"dropoff_lng", 31.2}};
  serveRide(bare);
  open();
  EXPECT_EQ(shown("captainCallCustomer"), nullptr);
  EXPECT_EQ(shown("captainRidePhone"), nullptr);
  EXPECT_EQ(label("captainRideCustomer"), "Customer");
  EXPECT_EQ(label("captainRidePickup"), "Pickup");
  EXPECT_EQ(label("captainRideDropoff"), "Dropoff");
  EXPECT_EQ(shown("captainNavigatePickup"), nullptr);
  // The dropoff latitude is the text "30.06" and not a number. One usable coordinate is not
  // enough, so the button is missing.
  EXPECT_EQ(shown("captainNavigateDropoff"), nullptr);
  EXPECT_EQ(label("captainRideAmount"), "0 EGP");
}

TEST_F(CaptainActiveRide, TheMapIsBesideThePanelOnAWideWindowAndAboveItOnANarrowOne) {
  serveRide(test::activeRide("accepted"));
  open(1280);
  auto* map = m_window->findChild<RideRouteMapWidget*>("captainRideMap");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->findChild<QWidget*>("mapArea")->height(), 380);
  QWidget* panel = shown("captainRidePanel");
  // x() alone is relative to each widget's own parent. Mapping both to the window makes the
  // positions comparable.
  EXPECT_LT(map->mapTo(m_window.get(), QPoint()).x(), panel->mapTo(m_window.get(), QPoint()).x());
  // A poll keeps the same map for the same ride.
  const QPointer<RideRouteMapWidget> before(map);
  // Four seconds bring the next poll, the second dashboard request.
  m_clock.advance(4s);
  QTRY_COMPARE(requests("GET", test::kCaptainDashboard), 2);
  // The request is counted before its answer has been handled, so a short wait lets the screen
  // apply it.
  QTest::qWait(30);
  // A QPointer turns null when its widget is deleted, so a rebuilt map fails this check.
  EXPECT_EQ(m_window->findChild<RideRouteMapWidget*>("captainRideMap"), before.data());
  m_window.reset();

  serveRide(test::activeRide("accepted"));
  open(700);
  map = m_window->findChild<RideRouteMapWidget*>("captainRideMap");
  ASSERT_NE(map, nullptr);
  panel = shown("captainRidePanel");
  // Retried because the layout may need some passes of the event loop to settle at the new width.
  QTRY_VERIFY(map->mapTo(m_window.get(), QPoint()).y() < panel->mapTo(m_window.get(), QPoint()).y());
  EXPECT_EQ(map->findChild<QWidget*>("mapArea")->height(), 260);
  m_window.reset();

  // Right to left, the map still comes first: at the right.
  serveRide(test::activeRide("accepted"));
  // Built by hand instead of through open(), because the locale and the direction have to be set
  // before the screen is shown.
  m_screen = new CaptainOrdersScreen(deps());
  m_screen->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  m_screen->setLayoutDirection(Qt::RightToLeft);
  showScreen(m_screen, 1280);
  QTRY_VERIFY(!m_screen->loading());
  map = m_window->findChild<RideRouteMapWidget*>("captainRideMap");
  panel = shown("captainRidePanel");
  ASSERT_TRUE(map && panel);
  QTRY_VERIFY(map->mapTo(m_window.get(), QPoint()).x() > panel->mapTo(m_window.get(), QPoint()).x());
}

TEST_F(CaptainActiveRide, TheWaitingTimeCountsFromTheArrivalAndIsSetAgainAtEveryPoll) {
  // 75 seconds ago reads as 1:15, so the count starts from the arrival and not from the moment the
  // screen opened.
  serveRide(test::activeRide("arrived", Json{{"arrived_at", arrivedAgo(75).toStdString()}}));
  open();
  EXPECT_EQ(label("captainWaitingTime"), "Waiting Time: 1:15");
  EXPECT_TRUE(m_screen->waitingTickerRunning());
  // The label is checked with no wait after the clock moves, so the tick has to run within
  // advance().
  m_clock.advance(1s);
  EXPECT_EQ(label("captainWaitingTime"), "Waiting Time: 1:16");
  m_clock.advance(2s);
  EXPECT_EQ(label("captainWaitingTime"), "Waiting Time: 1:18");
  // The poll reads the arrival again: set back from it rather than counted on.
  serveRide(test::activeRide("arrived", Json{{"arrived_at", arrivedAgo(10 * 60).toStdString()}}));
  // The fourth second brings the poll. The new arrival was 600 seconds old one second ago, so
  // 10:01 is expected, where counting on would give 1:19.
  m_clock.advance(1s);
  QTRY_COMPARE(label("captainWaitingTime"), QString("Waiting Time: 10:01"));
  // An arrival time that does not read keeps the count; leaving the arrived state stops it.
  serveRide(test::activeRide("arrived", Json{{"arrived_at", "soon"}}));
  m_clock.advance(4s);
  // Four more seconds are added to 10:01, since the unreadable time neither resets nor stops the
  // count.
  QTRY_COMPARE(label("captainWaitingTime"), QString("Waiting Time: 10:05"));
  serveRide(test::activeRide("in_progress"));
  m_clock.advance(4s);
  QTRY_VERIFY(!m_screen->waitingTickerRunning());
  // Leaving the arrived state also clears the seconds, so no old count is carried along.
  EXPECT_EQ(m_screen->waitingSeconds(), 0);
  m_window.reset();

  // An arrival 30 seconds ahead of the clock must not give a negative time. It starts at 0:00 and
  // counts up from there, giving 0:01 after a second instead of waiting for the stated time.
  serveRide(test::activeRide("arrived", Json{{"arrived_at", m_clock.now().addSecs(30).toUTC().toString(Qt::ISODate).toStdString()}}));
  open();
  EXPECT_EQ(label("captainWaitingTime"), "Waiting Time: 0:00");
  m_clock.advance(1s);
  EXPECT_EQ(label("captainWaitingTime"), "Waiting Time: 0:01");
  m_window.reset();

  // Without an arrival time there is nothing to count from. The panel shows 0:00 and the ticker
  // does not run.
  serveRide(test::activeRide("arrived"));
  open();
  EXPECT_EQ(label("captainWaitingTime"), "Waiting Time: 0:00");
  m_clock.advance(3s);
  EXPECT_EQ(label("captainWaitingTime"), "Waiting Time: 0:00");
  EXPECT_FALSE(m_screen->waitingTickerRunning());
}

TEST_F(CaptainActiveRide, ArrivalAndStartMoveTheRideOnOrShowTheCleanedFailure) {
  serveRide(test::activeRide("accepted"));
  // The delay holds the answer back, so the spinner and the cancel button can be checked while the
  // request is out.
  m_service.on("POST", kArrived, FakeResponse::json(200, Json{{"message", "ok"}}).withDelay(1s));
  open();
  shown<QPushButton>("captainStepArrive")->click();
  QTRY_VERIFY(shown("captainStepSpinner") != nullptr);
  QTRY_COMPARE(requests("POST", kArrived), 1);
  EXPECT_NE(shown("captainCancelRide"), nullptr);  // cancelling stays possible
  EXPECT_TRUE(shown("captainCancelRide")->isEnabled());
  // Served before the clock releases the answer, so the reload that follows the arrival already
  // finds the new state.
  serveRide(test::activeRide("arrived", Json{{"arrived_at", arrivedAgo(2).toStdString()}}));
  m_clock.advance(1s);
  QTRY_VERIFY(shown("captainStepStart") != nullptr);
  EXPECT_EQ(snack(), "تم إشعار العميل بوصولك للموقع 📍");
  EXPECT_EQ(requests("POST", kArrived), 1);

  // A JSON message is used as it is, plain text is trimmed, and an empty object falls back to a
  // general text. The prefix stays the same.
  const struct {
    FakeResponse answer;
    const char* text;
  } failures[] = {
      {FakeResponse::json(422, Json{{"message", "Busy"}}), "تعذر بدء المشوار: Busy"},
      {FakeResponse::text(500, " late "), "تعذر بدء المشوار: late"},
      {FakeResponse::json(500, Json::object()), "تعذر بدء المشوار: حدث خطأ"},
  };
  for (const auto& f : failures) {
    m_service.on("POST", kStart, f.answer);
    shown<QPushButton>("captainStepStart")->click();
    QTRY_COMPARE(snack(), QString::fromUtf8(f.text));
    // The next round presses the same button, so the step must have ended first.
    QTRY_VERIFY(!m_screen->busy());
    // A refused start leaves the ride where it was and the step on offer.
    EXPECT_NE(shown("captainStepStart"), nullptr);
  }
  m_service.on("POST", kStart, FakeResponse::json(200, Json::object()));
  serveRide(test::activeRide("in_progress"));
  shown<QPushButton>("captainStepStart")->click();
  QTRY_VERIFY(shown("captainStepComplete") != nullptr);
  EXPECT_EQ(snack(), "بدأ المشوار! نتمنى لكم رحلة آمنة ومريحة 🚀");
}

TEST_F(CaptainActiveRide, AReceivedAmountThatIsNotPlainDecimalTextCountsAsTheCashDue) {
  // The cash due of 45 differs from the one valid entry, 60, so the sent amount shows which of the
  // two was used.
  serveRide(test::activeRide("in_progress", Json{{"cash_due", 45}}));
  m_service.on("POST", kComplete, FakeResponse::json(200, Json{{"change_amount", 0}}));
  open();
  const struct {
    const char* typed;
    double sent;
  } cases[] = {{"-50", 45}, {"NaN", 45}, {"", 45}, {"Infinity", 45}, {"abc", 45}, {"60", 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CaptainCompletionDialog* dialog = completion();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->amountField()->text(), "45");
    // Selecting, deleting and typing go through key events instead of setText(), so the field's
    // handling of keyboard input takes part as well.
    QTest::keyClick(dialog->amountField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(dialog->amountField(), Qt::Key_Backspace);
    QTest::keyClicks(dialog->amountField(), QString::fromUtf8(c.typed));
    dialog->findChild<QPushButton*>("captainConfirmComplete")->click();
    // The pointer difference gives the index of the round. Waiting for that many requests keeps
    // sentAmount() from returning the amount of the round before.
    QTRY_VERIFY(sentAmount().has_value() && m_service.requestsTo("POST", kComplete).size() == qsizetype(&c - cases + 1));
    EXPECT_EQ(*sentAmount(), Json(c.sent));
    // JSON comparison treats 45 and 45.0 as equal, so the check above would also accept an
    // integer. This one requires a floating number.
    EXPECT_TRUE(sentAmount()->is_number_float());
    // The served ride stays in progress, so the button is there for the next round once the step
    // has ended.
    QTRY_VERIFY(!m_screen->busy());
  }
}

TEST_F(CaptainActiveRide, AShortAmountIsWarnedInArabicWithTheShortfallAndStillSent) {
  serveRide(test::activeRide("in_progress", Json{{"cash_due", 45}}));
  m_service.on("POST", kComplete, FakeResponse::json(200, Json{{"change_amount", 0}}));
  m_screen = new CaptainOrdersScreen(deps());
  // The warning's language follows the screen's locale, which has to be set before the screen is
  // shown. That is why open() is not used.
  m_screen->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  showScreen(m_screen);
  QTRY_VERIFY(!m_screen->loading());
  CaptainCompletionDialog* dialog = completion();
  ASSERT_NE(dialog, nullptr);
  // The field starts at the amount due, which is neither short nor too much.
  EXPECT_EQ(dialog->noticeKind(), "exact");
  dialog->amountField()->setText(QStringLiteral("30"));
  EXPECT_EQ(dialog->noticeKind(), "short");
  // 45 due less 30 entered leaves 15.
  EXPECT_EQ(dialog->noticeText(), "المبلغ المدخل أقل من الأجرة المطلوبة بمقدار 15 ج.م");
  dialog->findChild<QPushButton*>("captainConfirmComplete")->click();
  QTRY_VERIFY(sentAmount().has_value());
  // The warning does not block or correct the entry: 30 is sent, not the 45 due.
  EXPECT_EQ(*sentAmount(), Json(30.0));
  QTRY_COMPARE(snack(), QString("تم إنهاء المشوار وتسجيل الأرباح بنجاح! 🏁⭐️"));
}

TEST_F(CaptainActiveRide, QuickAmountsAboveTheDueAndTheChangeTheyLeave) {
  // A due amount with a fraction shows the rounding of the texts: 37.50 with two decimals, but the
  // chips 50, 100 and 200 with none.
  serveRide(test::activeRide("in_progress", Json{{"cash_due", 37.5}}));
  m_service.on("POST", kComplete, FakeResponse::json(200, Json{{"change_amount", 62.5}}));
  open();
  CaptainCompletionDialog* dialog = completion();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->amountField()->text(), "37.50");
  QStringList chips;
  for (QPushButton* chip : dialog->chips()) chips << chip->text();
  // The exact amount comes first, followed by the quick amounts above 37.50.
  EXPECT_EQ(chips, (QStringList{"Exact (37.50 EGP)", "50 EGP", "100 EGP", "200 EGP"}));
  EXPECT_TRUE(isSelected(dialog->chips().front()));
  dialog->findChild<QPushButton*>("captainChip_100")->click();
  EXPECT_EQ(dialog->amountField()->text(), "100");
  EXPECT_TRUE(isSelected(dialog->findChild<QPushButton*>("captainChip_100")));
  // Only the chip that matches the amount stays selected, so choosing 100 releases the exact one.
  EXPECT_FALSE(isSelected(dialog->chips().front()));
  EXPECT_EQ(dialog->noticeKind(), "change");
  // 100 less the 37.50 due leaves 62.50 as change.
  EXPECT_EQ(dialog->noticeText(), "Customer change: +62.50 EGP\nWill be deposited directly into customer's wallet.");
  // Clearing the field is the exact amount again.
  dialog->amountField()->clear();
  EXPECT_EQ(dialog->noticeKind(), "exact");
  EXPECT_EQ(dialog->noticeText(), "Exact amount collected");
  dialog->findChild<QPushButton*>("captainChip_100")->click();
  dialog->findChild<QPushButton*>("captainConfirmComplete")->click();
  QTRY_VERIFY(sentAmount().has_value());
  // The amount of the chip is sent whole. The change is not taken off before sending.
  EXPECT_EQ(*sentAmount(), Json(100.0));
  // With change in the answer the text names the sum put into the wallet. Tests whose answer has a
  // change of 0 get the plain success text.
  QTRY_COMPARE(snack(), QString("تم إنهاء المشوار بنجاح وإيداع 62.50 EGP في محفظة العميل 💳"));
  // The full load after it brings the radar back.
  m_service.on("GET", test::kCaptainDashboard, FakeResponse::json(200, test::approvedDashboard(true)));
  m_service.on("GET", test::kCaptainAvailable, FakeResponse::json(200, Json{{"rides", Json::array()}}));
  // The ride is gone from the dashboard now, so the refresh has to leave the active ride view.
  shown<QToolButton>("captainOrdersRefresh")->click();
  QTRY_COMPARE(m_screen->view(), View::radar);
}

TEST_F(CaptainActiveRide, AWalletRideOrANothingDueSendsTheDueWithoutAsking) {
  // The second row comes to 40 + 5 - 50 = -5, and a negative due counts as 0. Either row leaves no
  // cash to collect, the first because the wallet pays.
  const struct {
    Json extra;
    double sent;
    bool base;
  } cases[] = {
      {Json{{"payment_method", "wallet"}, {"cash_due", 40}}, 40, true},
      {Json{{"estimated_fare", 40}, {"waiting_fee", 5}, {"reward_discount_amount", 50}}, 0, true},
  };
  for (const auto& c : cases) {
    serveRide(test::activeRide("in_progress", c.extra));
    m_service.on("POST", kComplete, FakeResponse::json(200, Json{{"message", "Done"}}));
    // Drops the requests of the previous round. Otherwise sentAmount() would find an old amount
    // and the wait would end too early.
    m_service.clearRequests();
    open();
    CaptainCompletionDialog* dialog = completion();
    ASSERT_NE(dialog, nullptr);
    // With nothing to collect there is no field to type in and no quick amounts, only the summary
    // to confirm.
    EXPECT_EQ(dialog->amountField(), nullptr);
    EXPECT_TRUE(dialog->chips().isEmpty());
    EXPECT_NE(dialog->findChild<QLabel*>("captainSummaryCash"), nullptr);
    dialog->findChild<QPushButton*>("captainConfirmComplete")->click();
    QTRY_VERIFY(sentAmount().has_value());
    EXPECT_EQ(*sentAmount(), Json(c.sent));
    // The service's own message is shown when the answer carries one.
    QTRY_COMPARE(snack(), QString("Done"));
    m_window.reset();
  }
}

TEST_F(CaptainActiveRide, ClosingTheDialogSendsNothingAndARefusalKeepsTheRide) {
  // The waiting fee and the discount are given so that their summary rows appear.
  serveRide(test::activeRide("in_progress", Json{{"cash_due", 45}, {"waiting_fee", 5}, {"reward_discount_amount", 3}}));
  m_service.on("POST", kComplete, FakeResponse::json(422, Json{{"message", "The collected amount is too low."}}));
  open();
  CaptainCompletionDialog* dialog = completion();
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(dialog->findChild<QLabel*>("captainSummaryWaiting"), nullptr);
  EXPECT_NE(dialog->findChild<QLabel*>("captainSummaryDiscount"), nullptr);
  QTest::keyClick(dialog, Qt::Key_Escape);
  // That nothing was sent cannot be waited for as a condition, so the test gives a stray request
  // 50 milliseconds to show up.
  QTest::qWait(50);
  EXPECT_EQ(requests("POST", kComplete), 0);
  dialog = completion();
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QPushButton*>("captainCompletionCancel")->click();
  QTest::qWait(50);
  EXPECT_EQ(requests("POST", kComplete), 0);
  dialog = completion();
  ASSERT_NE(dialog, nullptr);
  // The field is left untouched, so the prefilled amount is what gets confirmed.
  dialog->findChild<QPushButton*>("captainConfirmComplete")->click();
  QTRY_COMPARE(snack(), QString("تعذر إنهاء المشوار: The collected amount is too low."));
  // A refusal does not end the ride: the view and the completion button stay, and the captain can
  // try again.
  EXPECT_EQ(m_screen->view(), View::activeRide);
  EXPECT_NE(shown("captainStepComplete"), nullptr);
}

TEST_F(CaptainActiveRide, CancellingSendsTheChosenReasonAndShowsARawFailure) {
  serveRide(test::activeRide("accepted"));
  m_service.on("POST", kCancel, FakeResponse::json(200, Json::object()));
  open();
  shown<QPushButton>("captainCancelRide")->click();
  QDialog* dialog = openDialog("captainCancelDialog");
  ASSERT_NE(dialog, nullptr);
  auto* reasons = dialog->findChild<QComboBox*>("captainCancelReason");
  QStringList offered;
  for (int i = 0; i < reasons->count(); ++i) offered << reasons->itemText(i);
  // The box must offer the reasons in the order of cancelReasons(), because a choice is made by
  // its position.
  EXPECT_EQ(offered, captain::cancelReasons());
  EXPECT_EQ(reasons->currentIndex(), 0);
  dialog->findChild<QPushButton*>("captainCancelBack")->click();
  QTest::qWait(50);
  EXPECT_EQ(requests("POST", kCancel), 0);

  shown<QPushButton>("captainCancelRide")->click();
  dialog = openDialog("captainCancelDialog");
  ASSERT_NE(dialog, nullptr);
  // Picks an entry other than the preselected one, so the body check below proves that the choice
  // is what gets sent.
  dialog->findChild<QComboBox*>("captainCancelReason")->setCurrentIndex(4);
  serveRide(test::activeRide("accepted"));
  // The dashboard after the cancellation has no ride and an offline captain, which is the view
  // expected once the screen has read it again.
  m_service.on("GET", test::kCaptainDashboard, FakeResponse::json(200, test::approvedDashboard(false)));
  dialog->findChild<QPushButton*>("captainCancelConfirm")->click();
  QTRY_COMPARE(requests("POST", kCancel), 1);
  EXPECT_EQ(m_service.requestsTo("POST", kCancel).front().json(), Json({{"reason", "سبب آخر"}}));
  QTRY_COMPARE(m_screen->view(), View::offline);
  EXPECT_EQ(snack(), "تم إلغاء المشوار");
  m_window.reset();

  serveRide(test::activeRide("accepted"));
  m_service.on("POST", kCancel, FakeResponse::json(409, Json{{"message", "Too late to cancel"}}));
  open();
  shown<QPushButton>("captainCancelRide")->click();
  dialog = openDialog("captainCancelDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QPushButton*>("captainCancelConfirm")->click();
  // Unlike the failures of start and completion, this one shows the exception's text with the
  // status code and not the service's "Too late to cancel".
  QTRY_COMPARE(snack(), QString("تعذر الإلغاء: Bad response exception: status code 409"));
  // A failed cancellation leaves the captain on the ride.
  EXPECT_EQ(m_screen->view(), View::activeRide);
}

TEST_F(CaptainActiveRide, CancelWorksWhileAnotherStepRunsButIgnoresPressesWhileItsOwnRequestRuns) {
  serveRide(test::activeRide("accepted"));
  // The arrival takes five seconds and the cancellation two, so the later request ends first and
  // both are out at the same time in between.
  m_service.on("POST", kArrived, FakeResponse::json(200, Json::object()).withDelay(5s));
  m_service.on("POST", kCancel, FakeResponse::json(200, Json::object()).withDelay(2s));
  open();
  shown<QPushButton>("captainStepArrive")->click();
  // The arrival step is running from here on, and cancelling has to work all the same.
  QTRY_VERIFY(m_screen->busy());
  QTRY_COMPARE(requests("POST", kArrived), 1);
  shown<QPushButton>("captainCancelRide")->click();
  QDialog* dialog = openDialog("captainCancelDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QPushButton*>("captainCancelConfirm")->click();
  QTRY_COMPARE(requests("POST", kCancel), 1);
  // Its own request runs: another press opens nothing and sends nothing.
  shown<QPushButton>("captainCancelRide")->click();
  QTest::qWait(50);
  // The button can still be pressed but has no effect, so no second dialog opens over the running
  // request.
  EXPECT_EQ(visibleDialog("captainCancelDialog"), nullptr);
  // Two seconds release the cancellation alone.
  m_clock.advance(2s);
  QTRY_COMPARE(snack(), QString("تم إلغاء المشوار"));
  // The arrival is still out: the step stays busy until it ends too.
  EXPECT_TRUE(m_screen->busy());
  // Three more seconds make up the five of the arrival, and only then is the screen free again.
  m_clock.advance(3s);
  QTRY_VERIFY(!m_screen->busy());
  // One request of each kind in the end: the ignored press sent none, and neither step was
  // repeated.
  EXPECT_EQ(requests("POST", kCancel), 1);
  EXPECT_EQ(requests("POST", kArrived), 1);
}

}  // namespace
}  // namespace kivo
