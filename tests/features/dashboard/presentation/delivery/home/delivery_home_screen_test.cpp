// The delivery worker's home against the fake service on the manual clock: the load and its
// fallbacks, the poll, the availability switch and breaks, and the accept flow with its notices.

#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "features/dashboard/presentation/screens/delivery/home/delivery_home_screen.h"

#include "core/utils/detached_task.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/queued_snack_bar.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/streaming_geolocation.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Builds one offer as the dashboard sends it. Entries of extra replace top-level keys whole, so a
// test passing its own "pickup" would lose the default label inside it.
Json homeOffer(const char* id, double amount, Json extra = Json::object()) {
  Json offer{{"id", id},         {"display_id", std::string("D-") + id}, {"pickup", {{"label", "Fresh Bakery"}}},
             {"dropoff", "Home"}, {"amount", amount},                     {"delivery_fee", 30},
             {"pickup_lat", 30.0385}, {"pickup_lng", 31.2107},            {"dropoff_lat", 30.0359},
             {"dropoff_lng", 31.2305}, {"match_type", "same_store"}};
  for (const auto& [key, value] : extra.items()) offer[key] = value;
  return offer;
}

// The given profile entries are laid over an active, online worker. The two default offers use
// their amount as id, which lets the cash limit test name an order by what it adds to the cash on
// hand.
Json homeDashboard(Json profile = Json::object(), Json offers = Json::array({homeOffer("150", 150), homeOffer("100", 100)})) {
  Json base{{"is_active", true}, {"rating_avg", 4.8}, {"availability_status", "online"}};
  for (const auto& [key, value] : profile.items()) base[key] = value;
  return Json{{"profile", base},
              {"cards", {{"total_operations_this_month", 12}, {"amounts_due", 40}, {"amounts_available", 20}}},
              {"cash_alert", {{"is_over_limit", false}}},
              {"available_orders", {{"items", std::move(offers)}}},
              {"chart", {{"labels", Json::array({"Jan", "Feb"})}, {"monthly_operations", Json::array({3, 5})}}}};
}

Json homeFinance(double balance, double minimum = 0) {
  return Json{{"summary", {{"balance", balance}, {"min_allowed_balance", minimum}}}, {"transactions", Json::array()}};
}

// A worker bound to a delivery office as an active driver. The page treats such a user
// differently: no wallet warning, no cash alert, and settlements in place of cash remittances.
AppUser homeOfficeDriver() {
  AppUser user;
  user.id = QStringLiteral("77");
  user.roles = {QStringLiteral("delivery")};
  user.deliveryOfficeContext = DeliveryOfficeContext{QStringLiteral("driver"), QStringLiteral("active"), 10.0};
  return user;
}

// One manual clock drives both the page's timers and the delayed answers of the service. Nothing
// timed moves until a test advances it, while network answers and queued events still need real
// time, hence the polling macros beside it.
class DeliveryHomeScreenTest : public ::testing::Test {
protected:
  DeliveryHomeScreenTest() {
    EXPECT_TRUE(service.start());
    // With the manual clock in place, an answer with a delay is sent once a test has advanced the
    // clock that far.
    service.setTimeSource(&clock);
    http = test::makeTestHttpClient(service);
    geolocation.serviceEnabled = false;
    service.on("GET", "/api/delivery/dashboard", FakeResponse::json(200, homeDashboard()));
    service.on("GET", "/api/delivery/finance", FakeResponse::json(200, homeFinance(150)));
    // 1900 of 2000 leaves room for exactly 100 more: the 150 order passes the limit and the 100
    // order just reaches it.
    service.on("GET", "/api/delivery/cash/remittances",
               FakeResponse::json(200, Json{{"cash_on_hand", 1900}, {"cash_on_hand_limit", 2000}}));
    service.on("POST", "/api/delivery/availability", FakeResponse::json(200, Json{{"message", "OK"}}));
    service.on("GET", "/api/delivery/map", FakeResponse::json(200, Json{{"orders", Json::array()}}));
  }
  ~DeliveryHomeScreenTest() override {
    // The page goes first, while the client, the clock and the location source it points to still
    // exist; then the service lets go of the clock.
    screen.reset();
    service.setTimeSource(nullptr);
  }

  // Answers and the user that differ from the defaults have to be set before this call, because
  // the first load runs inside it.
  void open(int width = 1100) {
    DeliveryScreenDeps deps;
    deps.http = http.get();
    deps.time = &clock;
    deps.geolocation = &geolocation;
    deps.push = [this](const QString& path) { pushed << path; };
    screen = std::make_unique<DeliveryHomeScreen>(std::move(deps), [this] { return user; });
    screen->resize(width, 1600);
    screen->show();
    // The dashboard and the finance figures arrive by separate requests, and the wallet state
    // needs the second, so both are awaited.
    QTRY_VERIFY(screen->shownDashboard().has_value() && screen->financeSummary().has_value());
    settle();
  }
  // The queued build has run and the page shows the state it was built from.
  void settle() { QTest::qWait(1); QCoreApplication::processEvents(); }

  // Returns the first widget of that name visible within the page, or null. Several parts of the
  // page may carry the same name, and hidden ones are skipped.
  template <typename T>
  T* shown(const QString& name) const {
    for (T* widget : screen->findChildren<T*>(name)) {
      if (widget->isVisibleTo(screen.get())) return widget;
    }
    return nullptr;
  }
  // A page made again shows its new controls a moment later: none until then.
  std::optional<bool> checkedOf(const QString& name) const {
    QCheckBox* box = shown<QCheckBox>(name);
    // An empty optional equals neither true nor false, so a polled comparison with false keeps
    // waiting while the control is missing instead of passing early.
    return box ? std::optional<bool>(box->isChecked()) : std::nullopt;
  }
  std::optional<bool> enabledOf(const QString& name) const {
    QWidget* widget = shown<QWidget>(name);
    return widget ? std::optional<bool>(widget->isEnabled()) : std::nullopt;
  }
  // The offers' buttons share one object name, so the order is recognised by the orderId property.
  QPushButton* acceptButton(const QString& id) const {
    for (QPushButton* button : screen->findChildren<QPushButton*>("deliveryHomeAccept")) {
      if (button->isVisibleTo(screen.get()) && button->property("orderId").toString() == id) return button;
    }
    return nullptr;
  }
  // Gives an empty text when no notice is shown, so it can be polled without a null check. Notices
  // still in the queue are not included.
  QString currentNotice() const {
    KivoSnackBar* bar = KivoSnackBar::current(screen.get());
    return bar ? bar->message() : QString();
  }
  void confirmShown() {
    QPushButton* ok = nullptr;
    QTRY_VERIFY((ok = findTop<QPushButton>("kivoConfirmOk")) != nullptr);
    ok->click();
  }
  // Dialogs are windows of their own, so the visible top-level windows are searched. The child
  // must be really visible too, which leaves out dialogs that are already closed.
  template <typename T>
  static T* findTop(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      for (T* child : top->findChildren<T*>(name)) {
        if (child->isVisible()) return child;
      }
    }
    return nullptr;
  }
  // Counts the requests since the fixture was built, those of open() included, so tests that look
  // for a new one note the count beforehand.
  int requests(const char* method, const char* path) const { return int(service.requestsTo(method, path).size()); }

  // Declared before the service and the page, which both hold its address, so it is destroyed
  // after them.
  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::StreamingGeolocation geolocation;
  // The page asks for the user through a callback that reads this member, so a test changes the
  // role by assigning it before the page opens.
  std::optional<AppUser> user = AppUser();
  std::unique_ptr<DeliveryHomeScreen> screen;
  QStringList pushed;
};

TEST_F(DeliveryHomeScreenTest, AWalletBelowTheMinimumShowsTheWorkerOfflineAndTheSwitchSendsNothing) {
  // With a minimum of 0 the limit lies at -5, as the wallet texts show, so -5.002 is just below
  // it. The profile still says active and online; the wallet overrides that on the page.
  service.on("GET", "/api/delivery/finance", FakeResponse::json(200, homeFinance(-5.002, 0)));
  open();
  EXPECT_TRUE(screen->walletBelowMinimum());
  EXPECT_FALSE(shown<QCheckBox>("deliveryHomeActiveSwitch")->isChecked());
  EXPECT_FALSE(shown<QCheckBox>("deliveryHomeOperationsSwitch")->isChecked());
  EXPECT_EQ(shown<QLabel>("deliveryHomeAvailabilityText")->text(), "You are currently offline");
  ASSERT_NE(shown<QWidget>("deliveryHomeWallet"), nullptr);
  EXPECT_EQ(shown<QLabel>("deliveryHomeWalletText")->text(), delivery::walletBelowLimitUiMessage(-5.002, 0, false));
  EXPECT_FALSE(shown<QPushButton>("deliveryHomeAccept")->isEnabled());

  // The click flips the box by itself, so the page has to answer with the notice and also set the
  // box back to off.
  shown<QCheckBox>("deliveryHomeActiveSwitch")->click();
  QTRY_COMPARE(currentNotice(), delivery::walletBelowLimitUiMessage(-5.002, 0, false));
  QTRY_VERIFY(checkedOf("deliveryHomeActiveSwitch") == false);
  EXPECT_EQ(requests("POST", "/api/delivery/availability"), 0);

  shown<QPushButton>("deliveryHomeWalletButton")->click();
  EXPECT_EQ(pushed, QStringList{"/delivery/finance"});
}

TEST_F(DeliveryHomeScreenTest, AnAcceptThatPassesTheCashLimitWarnsAfterTheAcceptedNotice) {
  service.on("POST", "/api/delivery/orders/150/accept", FakeResponse::json(200, Json::object()));
  service.on("POST", "/api/delivery/orders/100/accept", FakeResponse::json(200, Json::object()));
  open();
  // 1900 on hand plus 150 makes 2050, above the limit of 2000, so a warning has to follow the
  // accepted notice.
  acceptButton("150")->click();
  confirmShown();
  QTRY_COMPARE(currentNotice(), "Order accepted.");
  // The queue holds what waits behind the notice on show, so the warning is listed here before it
  // can be seen.
  QTRY_COMPARE(queuedSnackBarMessages(screen.get()),
               QStringList{"This order will push you over the cash limit. After completing it, remit before accepting more "
                           "cash orders."});
  EXPECT_EQ(screen->focusedOrderId(), std::optional<QString>("150"));
  // The fee of this order is known, so the request carries none.
  EXPECT_FALSE(service.requestsTo("POST", "/api/delivery/orders/150/accept").front().json()->contains("delivery_fee"));
  clock.advance(4s);  // the accepted notice leaves; the warning stays until it is used
  QTRY_VERIFY(KivoSnackBar::current(screen.get()) && KivoSnackBar::current(screen.get())->actionButton());
  KivoSnackBar* warning = KivoSnackBar::current(screen.get());
  EXPECT_EQ(warning->actionButton()->text(), "Cash remittances");
  // The same bar is still there half a minute later: a notice with an action of this kind does not
  // leave by time.
  clock.advance(30s);
  EXPECT_EQ(KivoSnackBar::current(screen.get()), warning);
  warning->actionButton()->click();
  EXPECT_EQ(pushed, QStringList{"/delivery/cash-remittances"});

  // 1900 + 100 is the limit itself, which is not above it.
  QTRY_VERIFY(!screen->acceptingOrderId() && acceptButton("100") && acceptButton("100")->isEnabled());
  // The service still answers 1900 on hand, so the order accepted before does not count towards
  // this check.
  acceptButton("100")->click();
  confirmShown();
  QTRY_COMPARE(currentNotice(), "Order accepted.");
  EXPECT_TRUE(queuedSnackBarMessages(screen.get()).isEmpty());
}

TEST_F(DeliveryHomeScreenTest, ASecondAcceptWhileTheFirstFlowRunsDoesNothingAndThePollWaits) {
  // The delay has to be longer than one poll interval, so the poll comes due while the accept is
  // out, and no longer than that interval plus the 3 s advanced below.
  service.on("POST", "/api/delivery/orders/150/accept", FakeResponse::json(200, Json::object()).withDelay(6s));
  open();
  const int dashboards = requests("GET", "/api/delivery/dashboard");
  acceptButton("150")->click();
  QTRY_VERIFY(findTop<QPushButton>("kivoConfirmOk") != nullptr);
  // A click from code reaches the button even behind a dialog. No request has been sent yet, so
  // the guard must cover the confirmation step as well as the sending.
  acceptButton("100")->click();  // behind the confirmation of the first
  confirmShown();
  QTRY_VERIFY(screen->acceptingOrderId() == std::optional<QString>("150"));
  QTRY_VERIFY(shown<QWidget>("deliveryHomeAcceptSpinner") != nullptr);
  // The clock may move only once the request has reached the service; otherwise the delay would
  // start later and the advances would not cover it.
  QTRY_COMPARE(requests("POST", "/api/delivery/orders/150/accept"), 1);  // its answer takes 6 s from here
  clock.advance(DeliveryHomeScreen::kPollEvery);  // the poll pauses while the accept is out
  // A short real wait gives an unwanted poll time to reach the service before the count is
  // compared.
  QTest::qWait(5);
  EXPECT_EQ(requests("GET", "/api/delivery/dashboard"), dashboards);
  // Together with the poll interval already advanced, this passes the 6 s and releases the answer.
  clock.advance(3s);
  QTRY_VERIFY(!screen->acceptingOrderId());
  EXPECT_EQ(requests("POST", "/api/delivery/orders/100/accept"), 0);
  EXPECT_EQ(requests("POST", "/api/delivery/orders/150/accept"), 1);
  QTRY_VERIFY(requests("GET", "/api/delivery/dashboard") > dashboards);  // the refresh after the accept
}

TEST_F(DeliveryHomeScreenTest, AnOfficeDriverAsksNoCashFiguresAndIsSentToTheSettlements) {
  user = homeOfficeDriver();
  // The answers hold what would raise the warnings for another worker: cash over the limit by 120
  // and, below, a balance of -80. The office driver must see neither and stay active.
  service.on("GET", "/api/delivery/dashboard",
             FakeResponse::json(200, [] {
               Json body = homeDashboard();
               body["cash_alert"] = Json{{"is_over_limit", true}, {"excess_amount", 120}};
               return body;
             }()));
  service.on("GET", "/api/delivery/finance", FakeResponse::json(200, homeFinance(-80)));
  // The refusal text is recognised as a cash limit, so the page shows its own wording of it and
  // adds the button to the settlements.
  service.on("POST", "/api/delivery/orders/150/accept",
             FakeResponse::json(422, Json{{"message", "Cash limit exceeded. Remit cash first."}}));
  open();
  EXPECT_TRUE(screen->isActive());
  EXPECT_EQ(shown<QWidget>("deliveryHomeWallet"), nullptr);
  EXPECT_EQ(shown<QWidget>("deliveryHomeCashAlert"), nullptr);
  acceptButton("150")->click();
  confirmShown();
  QTRY_COMPARE(currentNotice(), delivery::cashLimitExceededUiMessage(false));
  EXPECT_EQ(KivoSnackBar::current(screen.get())->actionButton()->text(), "Settlements");
  KivoSnackBar::current(screen.get())->actionButton()->click();
  EXPECT_EQ(pushed, QStringList{"/delivery-office/settlements"});
  // Checked at the end, so it covers the accept flow as well as the first load.
  EXPECT_EQ(requests("GET", "/api/delivery/cash/remittances"), 0);
}

TEST_F(DeliveryHomeScreenTest, AStoreRequestWithoutAFeeAsksForTheFeeAndSendsIt) {
  // The offer keeps its fee of 30 but marks it as not known, which together with its source makes
  // the page ask instead of just confirming.
  service.on("GET", "/api/delivery/dashboard",
             FakeResponse::json(200, homeDashboard(Json::object(),
                                                   Json::array({homeOffer("7", 90, {{"order_source", "seller_delivery_request"},
                                                                                    {"delivery_fee_known", false}})}))));
  service.on("POST", "/api/delivery/orders/7/accept", FakeResponse::json(200, Json::object()));
  open();
  acceptButton("7")->click();
  QLineEdit* fee = nullptr;
  QTRY_VERIFY((fee = findTop<QLineEdit>("deliveryAcceptFeeField")) != nullptr);
  EXPECT_EQ(fee->text(), "30");  // the order's own fee to start from
  fee->setText(QStringLiteral("35"));
  findTop<QPushButton>("deliveryAcceptFeeConfirm")->click();
  QTRY_COMPARE(requests("POST", "/api/delivery/orders/7/accept"), 1);
  // Compared with a number, so a fee sent as the text "35" would fail.
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery/orders/7/accept").front().json()->at("delivery_fee"), 35);
}

TEST_F(DeliveryHomeScreenTest, ThePollStartsFourSecondsAfterTheFirstFrameAndOnlyTheNewestLoadIsKept) {
  open();
  const int first = requests("GET", "/api/delivery/dashboard");
  EXPECT_EQ(first, 1);
  // 3.9 s is just short of the first poll; the 100 ms further down complete the four seconds.
  clock.advance(3900ms);
  QTest::qWait(5);
  EXPECT_EQ(requests("GET", "/api/delivery/dashboard"), 1);
  // The poll's answer is slow; a pull to refresh after it answers at once with other figures.
  service.onSequence("GET", "/api/delivery/dashboard",
                     {FakeResponse::json(200, homeDashboard({{"rating_avg", 1.0}})).withDelay(3s),
                      FakeResponse::json(200, homeDashboard({{"rating_avg", 4.2}}))});
  clock.advance(100ms);
  // The poll's request must have arrived before the refresh starts, because the sequence hands out
  // its answers in the order of arrival: the slow 1.0 to the poll, the 4.2 to the refresh.
  QTRY_COMPARE(requests("GET", "/api/delivery/dashboard"), 2);
  QTRY_VERIFY(screen->isPollInFlight());
  runDetached(screen->refresh(false));
  QTRY_COMPARE(screen->shownDashboard()->profile.ratingAvg, 4.2);
  // This releases the poll's answer with 1.0 after the newer 4.2 is already on the page. Waiting
  // for the poll to end makes sure the old figures had their chance to overwrite it.
  clock.advance(3s);  // the older poll answers last
  QTRY_VERIFY(!screen->isPollInFlight());
  EXPECT_EQ(screen->shownDashboard()->profile.ratingAvg, 4.2);
  // A failed later load keeps what is shown, without a word.
  service.on("GET", "/api/delivery/dashboard", FakeResponse::json(500, Json{{"message", "down"}}));
  const int before = requests("GET", "/api/delivery/dashboard");
  clock.advance(DeliveryHomeScreen::kPollEvery);
  // Both parts are needed: the higher count shows that the poll was sent, the flag that its
  // failure has been dealt with before the page is checked.
  QTRY_VERIFY(requests("GET", "/api/delivery/dashboard") > before && !screen->isPollInFlight());
  EXPECT_EQ(screen->shownDashboard()->profile.ratingAvg, 4.2);
  EXPECT_EQ(KivoSnackBar::current(screen.get()), nullptr);
}

TEST_F(DeliveryHomeScreenTest, AFirstLoadThatFailsShowsRetryWhichLoadsAgain) {
  // Just the dashboard fails; finance keeps its good answer, which is not enough to show the page.
  service.on("GET", "/api/delivery/dashboard", FakeResponse::json(503, Json::object()));
  DeliveryScreenDeps deps;
  deps.http = http.get();
  deps.time = &clock;
  deps.geolocation = &geolocation;
  // The page is built here rather than with open(), which waits for a dashboard that this test
  // never gets at first.
  screen = std::make_unique<DeliveryHomeScreen>(std::move(deps), [this] { return user; });
  screen->show();
  QTRY_VERIFY(shown<QWidget>("deliveryHomeFailed") != nullptr);
  // The good answer has to be in place before the click, since the retry sends its request from
  // there.
  service.on("GET", "/api/delivery/dashboard", FakeResponse::json(200, homeDashboard()));
  shown<QPushButton>("deliveryHomeRetry")->click();
  QTRY_VERIFY(screen->shownDashboard().has_value());
  QTRY_VERIFY(shown<QWidget>("deliveryHomeGreeting") != nullptr);
}

TEST_F(DeliveryHomeScreenTest, TheSwitchHoldsItsChoiceUntilTheRefreshAfterTheChangeHasEnded) {
  open();
  const int dashboards = requests("GET", "/api/delivery/dashboard");
  // Set after the page has opened, so that the first load is not held up. The 2 s keep the refresh
  // running long enough to look at the state in between.
  service.on("GET", "/api/delivery/dashboard", FakeResponse::json(200, homeDashboard()).withDelay(2s));
  // The operations card's switch is clicked, but the other one is checked below: both show the
  // same state.
  shown<QCheckBox>("deliveryHomeOperationsSwitch")->click();  // off
  QTRY_COMPARE(requests("POST", "/api/delivery/availability"), 1);
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery/availability").front().json()->at("availability_status"), "offline");
  QTRY_COMPARE(currentNotice(), "You are inactive.");
  EXPECT_TRUE(screen->isAvailabilityBusy());
  EXPECT_FALSE(screen->isActive());  // the choice, while the refresh runs
  QTRY_VERIFY(checkedOf("deliveryHomeActiveSwitch") == false);
  EXPECT_EQ(enabledOf("deliveryHomeActiveSwitch"), false);
  // The refresh has to be at the service before the clock moves, or its 2 s would start too late.
  QTRY_COMPARE(requests("GET", "/api/delivery/dashboard"), dashboards + 1);  // the refresh after the change
  clock.advance(2s);
  // The service still says active: once the refresh has ended, the page shows what it says.
  QTRY_VERIFY(!screen->isAvailabilityBusy());
  // The choice is dropped, not kept as a lasting setting, so the worker is active again because
  // the service says so.
  EXPECT_FALSE(screen->activeOverride());
  EXPECT_TRUE(screen->isActive());
  QTRY_VERIFY(checkedOf("deliveryHomeActiveSwitch") == true);
}

TEST_F(DeliveryHomeScreenTest, BreakMinutesAreWholeNumbersFromOneToTwoHundredForty) {
  open();
  // Text that is no whole number, such as "abc" or "12.5", falls back to 15. Numbers are brought
  // into range, so 0 and -3 become 1 and 500 becomes 240, and a leading plus is accepted.
  const QList<QPair<const char*, int>> cases = {{"abc", 15}, {"0", 1}, {"-3", 1}, {"500", 240}, {"+20", 20}, {"12.5", 15}};
  int sent = 0;
  for (const auto& [typed, minutes] : cases) {
    // A change keeps the page busy until its refresh has ended, and the break button cannot be
    // used before that.
    QTRY_VERIFY(!screen->isAvailabilityBusy() && enabledOf("deliveryHomeBreak") == true);
    shown<QPushButton>("deliveryHomeBreak")->click();
    QLineEdit* field = nullptr;
    QTRY_VERIFY((field = findTop<QLineEdit>("deliveryBreakMinutes")) != nullptr);
    // The field starts at 15 each time, not at the minutes sent last.
    EXPECT_EQ(field->text(), "15");
    field->setText(QString::fromLatin1(typed));
    findTop<QPushButton>("deliveryBreakConfirm")->click();
    ++sent;
    QTRY_COMPARE(requests("POST", "/api/delivery/availability"), sent);
    const Json body = *service.requestsTo("POST", "/api/delivery/availability").back().json();
    EXPECT_EQ(body.at("availability_status"), "break") << typed;
    EXPECT_EQ(body.at("break_minutes"), minutes) << typed;
    const QString notice = QStringLiteral("Break started for %1 minutes").arg(minutes);
    // Notices of earlier rounds may still be on show, so the new one counts whether it is visible
    // or waiting in the queue.
    QTRY_VERIFY(currentNotice() == notice || queuedSnackBarMessages(screen.get()).contains(notice));
    clock.advance(3s);  // notices wait for the one shown
  }
  QTRY_VERIFY(!screen->isAvailabilityBusy() && enabledOf("deliveryHomeBreak") == true);
  shown<QPushButton>("deliveryHomeBreak")->click();
  QTRY_VERIFY(findTop<QPushButton>("deliveryBreakCancel") != nullptr);
  findTop<QPushButton>("deliveryBreakCancel")->click();
  QTest::qWait(5);
  // The cancelled dialog adds no request, so the count stays at the number of confirmed breaks.
  EXPECT_EQ(requests("POST", "/api/delivery/availability"), sent);
}

// A break changes the operations card's status pill and adds the pill of its end beside the
// buttons, in the program's look: the card stays as tall, its buttons where they were.
TEST_F(DeliveryHomeScreenTest, ABreakLeavesTheOperationsCardAsTallAndThePageBelowInPlace) {
  // Heights depend on the style, so the program's look is applied before the page is built and
  // measured.
  applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)));
  open();
  // Returns the measures as text, so a mismatch prints both sides. The buttons' position is taken
  // relative to the card, which leaves out any shift of the card itself.
  const auto places = [this] {
    QApplication::processEvents();
    QWidget* card = shown<QWidget>("deliveryHomeOperations");
    QWidget* actions = shown<QWidget>("deliveryHomeBreak");
    return card && actions ? QStringLiteral("card %1 high, buttons at %2").arg(card->height()).arg(actions->mapTo(card, QPoint()).y()).toStdString()
                           : std::string("not shown");
  };
  const std::string online = places();
  Json profile{{"availability_status", "break"}, {"is_active", true}, {"break_until", "2026-12-15T10:30:00+02:00"}};
  service.on("GET", "/api/delivery/dashboard", FakeResponse::json(200, homeDashboard(profile)));
  test::runTask(screen->refresh(false));
  settle();
  // Without this check the comparison could pass simply because the break was never shown.
  ASSERT_NE(shown<QWidget>("deliveryHomeBreakUntil"), nullptr);
  EXPECT_EQ(places(), online) << "on a break";
}

TEST_F(DeliveryHomeScreenTest, TheBreakButtonsFollowTheExactStatusWhileThePillIgnoresItsCase) {
  struct Case {
    const char* status;
    bool active;
    const char* until;
    bool breakEnabled;
    bool endEnabled;
    bool untilPill;
  };
  // The break button follows the active flag in these rows, even under "Break". The end button
  // needs the exact text "break". The pill with the end of the break depends on neither: it shows
  // when break_until holds a time, even online, and stays away for an empty text or null.
  const std::vector<Case> cases = {
      {"break", false, "2026-12-15T10:30:00+02:00", false, true, true},
      {"Break", true, "", true, false, false},
      {"online", true, "2026-12-15T10:30:00+02:00", true, false, true},
      {"offline", false, nullptr, false, false, false},
  };
  open();
  for (const Case& c : cases) {
    Json profile{{"availability_status", c.status}, {"is_active", c.active}};
    // A null pointer cannot be turned into a JSON text, so the row without a time sends a JSON
    // null instead.
    profile["break_until"] = c.until ? Json(c.until) : Json(nullptr);
    service.on("GET", "/api/delivery/dashboard", FakeResponse::json(200, homeDashboard(profile)));
    // One page goes through all the rows. The clock stands still meanwhile, so no poll comes
    // between a refresh and its checks.
    test::runTask(screen->refresh(false));
    settle();
    EXPECT_EQ(enabledOf("deliveryHomeBreak"), c.breakEnabled) << c.status;
    EXPECT_EQ(enabledOf("deliveryHomeEndBreak"), c.endEnabled) << c.status;
    EXPECT_EQ(shown<QWidget>("deliveryHomeBreakUntil") != nullptr, c.untilPill) << c.status;
  }
}

}  // namespace
}  // namespace kivo
