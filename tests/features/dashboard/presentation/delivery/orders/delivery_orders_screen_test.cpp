/*
 * Drives the orders list screen through its loads, its paging, the accept flow and a theme switch,
 * against a fake service and a clock moved by hand. The fixture registers good replies for the
 * orders, the finance summary and the cash figures. A test replaces the ones it cares about,
 * either before open() or between two loads. Periodic reloads come only when the clock is
 * advanced, but replies and rebuilt cards arrive through the real event loop, so results are
 * waited for.
 */
#include "features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h"

#include "core/widgets/kivo_sync_hint_banner.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_actions.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/scripted_geolocation.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"
#include "support/theme_switch_probe.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Ids count from 1, so with eleven orders the last card is "D-11". All orders share the same two
// points and differ only in their ids.
Json ordersBody(int count, const char* status = "pending") {
  Json orders = Json::array();
  for (int i = 1; i <= count; ++i) {
    orders.push_back(Json{{"id", i},
                          {"display_id", "D-" + std::to_string(i)},
                          {"status", status},
                          {"pickup_lat", 30.0444},
                          {"pickup_lng", 31.2357},
                          {"dropoff_lat", 30.0626},
                          {"dropoff_lng", 31.1914}});
  }
  return Json{{"profile", {{"is_active", true}}}, {"orders", orders}};
}

// The default balance of 150 is well above the minimum of 0, so a wallet counts as low only where
// a test makes it so.
Json financeBody(double balance = 150) {
  return Json{{"summary", {{"balance", balance}, {"min_allowed_balance", 0}}}, {"transactions", Json::array()}};
}

class DeliveryOrdersScreenTest : public ::testing::Test {
protected:
  DeliveryOrdersScreenTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    geolocation.serviceEnabled = false;
    // Eleven orders at five a page give pages of five, five and one.
    service.on("GET", "/api/delivery/orders", FakeResponse::json(200, ordersBody(11)));
    service.on("GET", "/api/delivery/finance", FakeResponse::json(200, financeBody()));
    service.on("GET", "/api/delivery/cash/remittances", FakeResponse::json(200, Json{{"cash_on_hand", 0}}));
  }

  void open() {
    DeliveryScreenDeps deps;
    deps.http = http.get();
    deps.time = &clock;
    deps.geolocation = &geolocation;
    deps.push = [this](const QString& path) { pushed << path; };
    screen = std::make_unique<DeliveryOrdersScreen>(std::move(deps));
    screen->resize(1000, 900);
    screen->show();
    QTRY_VERIFY(screen->payload().has_value());
    // The payload is set before the cards are rebuilt, and that rebuild waits in the event queue,
    // which the manual clock does not move.
    QTest::qWait(20);  // the queued rebuild
  }

  // Loads of both views are counted together, since they share a path and differ only in the
  // query.
  int ordersRequests() const { return int(service.requestsTo("GET", "/api/delivery/orders").size()); }
  QStringList cardIds() const {
    QStringList ids;
    for (QLabel* label : screen->findChildren<QLabel*>("deliveryCardId")) {
      // The search also returns labels inside hidden parents. isVisibleTo() leaves those out
      // without needing the window itself to be on screen.
      if (label->isVisibleTo(screen.get())) ids << label->text();
    }
    return ids;
  }

  // The screen is declared after the clock, the service, the client and the geolocation it uses,
  // so it is destroyed before them.
  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::ScriptedGeolocation geolocation;
  std::unique_ptr<DeliveryOrdersScreen> screen;
  QStringList pushed;
};

TEST(DeliveryOrdersPaging, FiveOrdersAPage) {
  // Pages are rounded up and never fall below one: 0 orders still give 1 page, 5 fit on one, 6
  // need a second and 11 a third.
  const QList<QPair<qsizetype, int>> cases = {{0, 1}, {1, 1}, {5, 1}, {6, 2}, {11, 3}};
  for (const auto& [count, pages] : cases) EXPECT_EQ(DeliveryOrdersScreen::totalPages(count), pages) << count;
}

TEST_F(DeliveryOrdersScreenTest, AReloadWithFewerOrdersMovesAPageBeyondTheEndBackToTheFirst) {
  open();
  QTRY_COMPARE(cardIds().size(), 5);
  screen->goToPage(3, 3);
  QTRY_COMPARE(cardIds(), QStringList{"D-11"});  // the page is rebuilt on a later turn
  service.on("GET", "/api/delivery/orders", FakeResponse::json(200, ordersBody(4)));
  // The count is taken before the clock moves, so the wait below cannot end on the load that
  // open() made.
  const int before = ordersRequests();
  clock.advance(DeliveryOrdersScreen::kReloadEvery);  // the silent reload
  QTRY_VERIFY(ordersRequests() > before && !screen->isLoadInFlight() && screen->payload()->orders.size() == 4);
  // Four orders fill a single page, so page 3 no longer exists.
  EXPECT_EQ(screen->page(), 1);
  QTRY_COMPARE(cardIds().size(), 4);
}

TEST_F(DeliveryOrdersScreenTest, AFailedReloadKeepsTheCardsUnderTheNoticeAndTheNextSuccessRemovesIt) {
  open();
  // The failure is set up only after a good first load. That is what keeps the cards: with nothing
  // loaded before, the screen shows the maintenance card, as the next test checks.
  service.on("GET", "/api/delivery/orders", FakeResponse::json(500, Json{{"message", "Server busy"}}));
  clock.advance(DeliveryOrdersScreen::kReloadEvery);
  QTRY_COMPARE(screen->errorText(), QStringLiteral("Server busy"));
  QTRY_VERIFY(screen->findChild<KivoSyncHintBanner*>("deliveryOrdersSyncHint") != nullptr);
  QTRY_COMPARE(cardIds().size(), 5);
  // No reload can slip in between these two lines, because the timer runs on the manual clock.
  service.on("GET", "/api/delivery/orders", FakeResponse::json(200, ordersBody(11)));
  clock.advance(DeliveryOrdersScreen::kReloadEvery);
  QTRY_VERIFY(screen->errorText().isEmpty());
  QTRY_VERIFY(screen->findChild<KivoSyncHintBanner*>("deliveryOrdersSyncHint") == nullptr);
  QTRY_COMPARE(cardIds().size(), 5);
}

TEST_F(DeliveryOrdersScreenTest, AFirstLoadThatFailsShowsTheMaintenanceCard) {
  service.on("GET", "/api/delivery/orders", FakeResponse::json(503, Json::object()));
  // The screen is built by hand because open() waits for a payload, and a failed first load brings
  // none.
  DeliveryScreenDeps deps;
  deps.http = http.get();
  deps.time = &clock;
  deps.geolocation = &geolocation;
  screen = std::make_unique<DeliveryOrdersScreen>(std::move(deps));
  screen->show();
  QTRY_VERIFY(!screen->errorText().isEmpty());
  QTRY_VERIFY(screen->findChild<QWidget*>("deliveryOrdersMaintenance") != nullptr);
}

TEST_F(DeliveryOrdersScreenTest, ASecondAcceptTapWhileTheCashFiguresLoadSendsOneAccept) {
  service.on("GET", "/api/delivery/cash/remittances", FakeResponse::json(200, Json{{"cash_on_hand", 0}}).withDelay(3s));
  // The service now measures the three-second delay on the manual clock. The cash reply is held
  // back until the test advances it, which leaves time for the second tap.
  service.setTimeSource(&clock);
  service.on("POST", "/api/delivery/orders/1/accept", FakeResponse::json(200, Json::object()));
  open();
  QPushButton* accept = nullptr;
  QTRY_VERIFY((accept = screen->findChild<QPushButton*>("deliveryCardAccept")) != nullptr);
  accept->click();
  QTRY_VERIFY(screen->actions()->isInFlow("1"));
  QTest::qWait(20);
  // The first tap can cause the cards to be rebuilt, so the button is looked up again rather than
  // clicked through the old pointer.
  accept = screen->findChild<QPushButton*>("deliveryCardAccept");
  accept->click();  // while the cash figures load
  // Each try moves the clock on by a second, so the delayed reply falls due after three and the
  // question can open.
  ASSERT_TRUE(kivo::test::waitFor([&] {
    clock.advance(1s);
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->objectName() == QLatin1String("kivoConfirmDialog")) return true;
    }
    return false;
  }));
  // The wait above stops at the first dialog it meets, so a second one would show up only in this
  // full count.
  int dialogs = 0;
  QPushButton* ok = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->objectName() == QLatin1String("kivoConfirmDialog")) {
      ++dialogs;
      ok = top->findChild<QPushButton*>("kivoConfirmOk");
    }
  }
  EXPECT_EQ(dialogs, 1);
  ASSERT_NE(ok, nullptr);
  ok->click();
  QTRY_COMPARE(service.requestsTo("POST", "/api/delivery/orders/1/accept").size(), 1);
  QTRY_VERIFY(!screen->actions()->isInFlow("1"));
  // The totals are read after the flow has ended, so a repeated request from the second tap would
  // be included.
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery/cash/remittances").size(), 1);
  EXPECT_EQ(service.requestsTo("POST", "/api/delivery/orders/1/accept").size(), 1);
  service.setTimeSource(nullptr);
}

TEST_F(DeliveryOrdersScreenTest, AViewSwitchWaitsForTheRunningLoadThenLoadsTheCompletedOrders) {
  open();
  // The new reply is in place before the click. Its two orders, against eleven before, show which
  // load the payload came from.
  service.on("GET", "/api/delivery/orders", FakeResponse::json(200, ordersBody(2, "delivered")));
  screen->findChild<QPushButton*>("deliveryOrdersViewSwitch")->click();
  // The view changes with the click itself, before the reply arrives.
  EXPECT_EQ(screen->view(), DeliveryOrdersScreen::View::completed);
  QTRY_VERIFY(!screen->isLoadInFlight() && screen->payload()->orders.size() == 2);
  const auto requests = service.requestsTo("GET", "/api/delivery/orders");
  // The path is the same for both views, so only the query of the last request shows that the
  // completed orders were asked for.
  EXPECT_EQ(requests.last().queryValue("mode"), std::optional<QString>("completed"));
  QTRY_COMPARE(screen->findChild<QLabel*>("deliveryOrdersTitle")->text(), QStringLiteral("Completed Orders"));
  // A finished order offers only its details.
  QTRY_VERIFY(screen->findChild<QPushButton*>("deliveryCardDetails") != nullptr);
  EXPECT_EQ(screen->findChild<QPushButton*>("deliveryCardAccept"), nullptr);
}

TEST_F(DeliveryOrdersScreenTest, ABlockedWalletWithNoOrdersNamesTheHiddenOnes) {
  service.on("GET", "/api/delivery/orders",
             FakeResponse::json(200, Json{{"wallet_blocked", true}, {"hidden_orders_count", 3}, {"orders", Json::array()}}));
  open();
  QTRY_VERIFY(screen->findChild<QWidget*>("deliveryOrdersEmpty") != nullptr);
  bool found = false;
  for (QLabel* label : screen->findChildren<QLabel*>()) {
    // The neighbouring literals join into one text, and the 3 in it is the hidden_orders_count
    // from the reply.
    found = found || label->text() ==
                         "There are 3 available orders, but they are hidden because your wallet balance has run out. Top "
                         "up your wallet to view and accept orders.";
  }
  EXPECT_TRUE(found);
  // The finance reply still gives a balance of 150, so this line follows from wallet_blocked and
  // not from the figures.
  EXPECT_EQ(screen->findChild<QLabel*>("deliveryDriverStatusText")->text(), "Low balance for orders");
}

// A live theme switch reaches the shown list at once: the balance chip and status line of a low
// wallet, the count, the match chip, the card's status and its note box show the new theme and
// every text on them reads in both themes.
TEST_F(DeliveryOrdersScreenTest, ThemeSwitchesRestyleTheShownListAtOnce) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const KivoTheme light = KivoTheme::light(english);
  const KivoTheme dark = KivoTheme::dark(english);
  applyApplicationTheme(light);
  // A single order means that each lookup by name can only find parts of that card. The match type
  // and the note add the chip and the box checked below.
  Json body = ordersBody(1);
  body["orders"][0]["match_type"] = "same_store";
  body["orders"][0]["notes"] = "Ring twice";
  service.on("GET", "/api/delivery/orders", FakeResponse::json(200, body));
  service.on("GET", "/api/delivery/finance",
             FakeResponse::json(200, Json{{"summary", {{"balance", -40}, {"min_allowed_balance", -20}}},
                                          {"transactions", Json::array()}}));
  open();
  QTRY_VERIFY(screen->findChild<QWidget*>("deliveryCardOrderNote") != nullptr);
  // The entrance runs on the manual clock and would otherwise stay unfinished while the colours
  // are compared.
  clock.advance(1s);  // the cards' entrance
  QApplication::processEvents();
  const auto part = [this](const char* name) { return screen->findChild<QWidget*>(QString::fromLatin1(name)); };
  using Kind = test::ThemedPart::Kind;
  const std::vector<test::ThemedPart> parts{
      {"balance chip", part("deliveryBalanceChip")},
      {"low balance line", part("deliveryDriverStatusText")},
      {"orders count", part("deliveryOrdersCount")},
      {"match chip", part("deliveryMatchChipText")},
      {"card status", part("deliveryCardStatus")},
      {"note mark", part("deliveryCardNoteChip")},
      {"order note", part("deliveryCardOrderNoteText")},
      {"order note box", part("deliveryCardOrderNote"), Kind::fill},
  };
  test::expectPartsFollowThemeSwitches(screen.get(), parts, {light, dark, light});
}

}  // namespace
}  // namespace kivo
