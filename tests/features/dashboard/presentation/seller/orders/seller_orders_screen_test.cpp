/*
 * Runs the seller's order board against a fake HTTP service and a clock that moves only when a
 * test advances it. A test registers answers, opens the board and waits for its first load; after
 * that it polls, clicks or changes the route, and checks widgets, recorded requests and stored
 * preferences. The loadFinished signal feeds a counter that the waiting helpers compare with, and
 * it rises for failed loads as well. Board timers follow the manual clock, but HTTP answers and
 * deferred widget work need the real event loop, hence the short real waits.
 */
#include "core/network/kivo_http_client.h"
#include "core/platform/app_lifecycle.h"
#include "core/settings/preferences.h"
#include "core/theme/kivo_style.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/glass_card.h"
#include "core/widgets/kivo_dialog.h"
#include "core/widgets/kivo_maintenance_card.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/kivo_sync_hint_banner.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_orders_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/screens/seller/seller_shared_layout.h"
#include "support/dialog_backdrop_probe.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/test_http_client.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace kivo {
namespace {

using test::FakeResponse;
using test::RecordedRequest;

// The orders share one creation time, 07:55 UTC. The manual clock starts at 08:00 UTC, as the tick
// tests show, so a new board reads a wait of five minutes.
Json boardOrder(int id, const char* status, const char* fulfillment = "delivery") {
  return Json{{"id", id},
              {"display_id", "ORD-" + std::to_string(id)},
              {"status", status},
              {"fulfillment_type", fulfillment},
              {"customerName", "Customer " + std::to_string(id)},
              {"address", "Street " + std::to_string(id)},
              {"total", 100 + id},
              {"created_at", "2026-12-15T07:55:00Z"}};
}

Json boardPage(Json orders, int current = 1, int last = 1, int perPage = 10) {
  // Counted before the orders are moved into the page, since a moved-from list no longer tells its
  // size.
  const auto total = static_cast<std::int64_t>(orders.size());
  return Json{{"orders", std::move(orders)},
              {"pagination", {{"current_page", current}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}};
}

class SellerOrderBoard : public ::testing::Test {
protected:
  // The default answer is a store without drivers; a test that needs some registers its own before
  // open(). A start failure is recorded with EXPECT_TRUE because ASSERT_* cannot be used in a
  // constructor.
  SellerOrderBoard() : m_prefs(m_dir.filePath("prefs.ini")) {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_service.on("GET", "/api/seller/delivery-drivers", FakeResponse::json(200, Json{{"drivers", Json::array()}}));
    // The board's automatic printing has tests of its own.
    m_prefs.setBool(QStringLiteral("kivo.seller.auto_print.enabled"), false);
  }
  // The lifecycle is one object for the whole process. Setting it back here keeps a test that
  // stops while paused from leaving the next board without polling.
  ~SellerOrderBoard() override { AppLifecycle::instance().setState(AppLifecycle::State::resumed); }

  void answerOrders(const Json& page) { m_service.on("GET", "/api/seller/orders", FakeResponse::json(200, page)); }

  // Opens the board on its route and waits for its first load.
  void open() {
    SellerOrdersScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    deps.preferences = &m_prefs;
    deps.currentPath = [this] { return m_path; };
    deps.playNewOrderAlert = [this]() -> QCoro::Task<void> {
      ++m_alerts;
      co_return;
    };
    m_screen = std::make_unique<SellerOrdersScreen>(std::move(deps));
    QObject::connect(m_screen.get(), &SellerOrdersScreen::loadFinished, [this] { ++m_loads; });
    m_screen->resize(1200, 900);
    m_screen->show();
    waitForLoads(1);
  }

  // The count is the total since m_loads was last 0, not a number of further loads.
  void waitForLoads(int count) { QTRY_COMPARE(m_loads, count); }

  // Needs a board that is polling, and just one of them: two live boards share the clock and the
  // counter, so one interval would bring two loads. The count is taken before the clock moves, so
  // a load that ends early is not missed.
  void poll() {
    const int before = m_loads;
    m_clock.advance(SellerOrdersScreen::kPollInterval);
    waitForLoads(before + 1);
  }

  template <typename T = QWidget>
  T* shown(const QString& name) const {
    for (T* widget : m_screen->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }

  // The lane's button must be on screen, as the pointer is used unchecked. It is looked up again
  // after the click in case the switch built new buttons.
  void showLane(const QString& key) {
    shown<QPushButton>(QStringLiteral("sellerLane_") + key)->click();
    QTRY_VERIFY(shown<QPushButton>(QStringLiteral("sellerLane_") + key)->isChecked());
  }

  QList<RecordedRequest> orderRequests() const { return m_service.requestsTo("GET", "/api/seller/orders"); }

  // Comes before m_prefs because members are initialised in this order and the preferences file
  // lies in this directory.
  QTemporaryDir m_dir;
  Preferences m_prefs;
  test::FakeService m_service;
  test::ManualTimeSource m_clock;
  std::unique_ptr<KivoHttpClient> m_http;
  // Declared after the client, clock and preferences so that it is destroyed before them; it holds
  // plain pointers to all three.
  std::unique_ptr<SellerOrdersScreen> m_screen;
  QString m_path = SellerOrdersScreen::kRoutePath;
  int m_loads = 0;
  int m_alerts = 0;
};

TEST_F(SellerOrderBoard, AFailedPollKeepsTheCardsUnderTheBannerUntilTheNextSuccess) {
  const Json page = boardPage(Json::array({boardOrder(1, "pending")}));
  // One answer for each load: the opening succeeds, the first poll fails, the second poll succeeds
  // again.
  m_service.onSequence("GET", "/api/seller/orders",
                       {FakeResponse::json(200, page), FakeResponse::json(500, Json{{"message", "Server Error"}}),
                        FakeResponse::json(200, page)});
  open();
  ASSERT_NE(shown("sellerOrderCard_1"), nullptr);
  EXPECT_EQ(shown<KivoSyncHintBanner>("sellerOrdersBanner"), nullptr);

  poll();
  EXPECT_NE(shown("sellerOrderCard_1"), nullptr);
  EXPECT_NE(shown<KivoSyncHintBanner>("sellerOrdersBanner"), nullptr);
  EXPECT_FALSE(m_screen->errorText().isEmpty());
  EXPECT_TRUE(m_screen->isPolling());

  poll();
  EXPECT_EQ(shown<KivoSyncHintBanner>("sellerOrdersBanner"), nullptr);
  EXPECT_NE(shown("sellerOrderCard_1"), nullptr);
}

TEST_F(SellerOrderBoard, AFailedFirstLoadShowsTheMaintenanceCardAndPollingGoesOn) {
  m_service.on("GET", "/api/seller/orders", FakeResponse::json(503, Json{{"message", "Down"}}));
  // open() returns although the load failed, because loadFinished is also raised for a 503.
  open();
  EXPECT_NE(shown<KivoMaintenanceCard>("sellerOrdersMaintenance"), nullptr);
  EXPECT_TRUE(m_screen->isPolling());
  answerOrders(boardPage(Json::array({boardOrder(1, "pending")})));
  poll();
  EXPECT_EQ(shown<KivoMaintenanceCard>("sellerOrdersMaintenance"), nullptr);
  EXPECT_NE(shown("sellerOrderCard_1"), nullptr);
}

// A poll that brings the page back as it was keeps every card (no card is built again) and the
// board looks as it did; a poll that changes an order builds the body anew with the change.
TEST_F(SellerOrderBoard, APollThatChangesNothingBuildsNoCardAgain) {
  answerOrders(boardPage({boardOrder(501, "pending"), boardOrder(502, "pending")}));
  open();
  // Connected after the opening, so the first build of the body is not counted.
  int rebuilds = 0;
  QObject::connect(m_screen.get(), &SellerOrdersScreen::rebuilt, [&rebuilds] { ++rebuilds; });
  // QPointer turns null when the widget is destroyed, so it can tell a kept card from a new one
  // under the same name.
  QPointer<QWidget> card = shown(QStringLiteral("sellerOrderCard_501"));
  ASSERT_NE(card, nullptr);
  poll();
  poll();
  EXPECT_EQ(rebuilds, 0);
  EXPECT_EQ(shown(QStringLiteral("sellerOrderCard_501")), card.data());
  // What the kept cards show is what a board opened now shows, waiting clocks included.
  {
    // Moving the board out leaves m_screen empty, so open() builds a second one without destroying
    // the first. The counter goes back to 0 because open() waits for a count of 1. Both boards
    // read the same clock, so their waiting times must agree when the images are compared.
    std::unique_ptr<SellerOrdersScreen> kept = std::move(m_screen);
    m_loads = 0;
    open();  // once laid out, it looks as the kept one does
    QTRY_VERIFY(m_screen->grab().toImage() == kept->grab().toImage());
    // Puts the first board back in m_screen. The second one dies with this block, so that the poll
    // below is again answered by a single board.
    std::swap(kept, m_screen);
  }

  Json changed = boardOrder(502, "pending");
  changed["customerName"] = "Changed name";
  answerOrders(boardPage({boardOrder(501, "pending"), changed}));
  poll();
  EXPECT_EQ(rebuilds, 1);
  // Order 501 did not change, yet its card goes too, since the whole body is rebuilt. The old card
  // may be deleted only once the event loop runs, hence the wait.
  QTRY_VERIFY(card.isNull());
  const QList<QLabel*> labels = shown(QStringLiteral("sellerOrderCard_502"))->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text().contains("Changed name"); }));
}

TEST_F(SellerOrderBoard, TheServicePagingSetsThePageAndSizeBack) {
  // The first three numbers are what the service sends, the last two what the board must hold
  // afterwards.
  struct Case {
    int current, last, perPage;
    int page, size;
  };
  answerOrders(boardPage(Json::array({boardOrder(1, "pending")})));
  open();
  // The cases run in order and build on one another. Page 7 of 5 is brought down to 5, with size
  // 25. A last page of 0 gives page 1, and a size of 0 is ignored, so the 25 of the case before
  // stays. Page 0 is raised to 1, and size 7 is taken as sent.
  for (const Case& c : {Case{7, 5, 25, 5, 25}, Case{3, 0, 0, 1, 25}, Case{0, 4, 7, 1, 7}}) {
    answerOrders(boardPage(Json::array({boardOrder(1, "pending")}), c.current, c.last, c.perPage));
    poll();
    EXPECT_EQ(m_screen->page(), c.page) << c.current << "/" << c.last;
    EXPECT_EQ(m_screen->perPage(), c.size) << c.perPage;
  }
  // A size outside the usual ones joins the chooser.
  auto* sizes = shown<QComboBox>("sellerOrdersPerPage");
  ASSERT_NE(sizes, nullptr);
  EXPECT_EQ(sizes->currentText(), "7");
  // The corrected values are not only shown: the next request has to carry them.
  poll();
  EXPECT_EQ(orderRequests().last().queryValue("page"), "1");
  EXPECT_EQ(orderRequests().last().queryValue("per_page"), "7");
}

TEST_F(SellerOrderBoard, ThreePendingAtOpeningPlayNothingAndAFourthPlaysOnce) {
  Json three = Json::array({boardOrder(1, "pending"), boardOrder(2, "waiting"), boardOrder(3, "Pending")});
  answerOrders(boardPage(three));
  open();
  // The orders found at opening are the starting point, so a poll that brings the same three must
  // count none of them as new.
  poll();
  EXPECT_EQ(m_alerts, 0);
  Json four = three;
  four.push_back(boardOrder(4, "pending"));
  answerOrders(boardPage(four));
  poll();
  EXPECT_EQ(m_alerts, 1);
  poll();
  EXPECT_EQ(m_alerts, 1);
  // Stored off, the next new order stays silent.
  m_prefs.setBool(SellerOrdersScreen::kSoundEnabledKey, false);
  four.push_back(boardOrder(5, "pending"));
  answerOrders(boardPage(four));
  poll();
  EXPECT_EQ(m_alerts, 1);
}

TEST_F(SellerOrderBoard, LeavingTheRouteOrTheForegroundStopsThePoll) {
  answerOrders(boardPage(Json::array({boardOrder(1, "pending")})));
  open();
  ASSERT_TRUE(m_screen->isPolling());
  m_path = QStringLiteral("/seller/orders/1");
  m_screen->handleRouteChanged();
  EXPECT_FALSE(m_screen->isPolling());
  m_clock.advance(std::chrono::seconds(60));
  // Real time for a stray request to reach the service; the one request counted below is that of
  // the opening.
  QTest::qWait(50);
  EXPECT_EQ(orderRequests().size(), 1);

  m_path = SellerOrdersScreen::kRoutePath;
  m_screen->handleRouteChanged();
  // The clock has not moved since the route came back, so this load is started by the return
  // itself and not by the poll timer. The same holds for the resume further down.
  waitForLoads(2);
  EXPECT_TRUE(m_screen->isPolling());
  EXPECT_EQ(shown("sellerOrdersSpinner"), nullptr);

  AppLifecycle::instance().setState(AppLifecycle::State::paused);
  EXPECT_FALSE(m_screen->isPolling());
  AppLifecycle::instance().setState(AppLifecycle::State::resumed);
  waitForLoads(3);
  EXPECT_TRUE(m_screen->isPolling());
}

TEST_F(SellerOrderBoard, LoadsAskedForDuringALoadJoinIt) {
  answerOrders(boardPage(Json::array({boardOrder(1, "pending")})));
  open();
  // The delay of 150 ms keeps the first load under way while the second is asked for.
  m_service.on("GET", "/api/seller/orders",
               FakeResponse::json(200, boardPage(Json::array({boardOrder(1, "pending")}))).withDelay(std::chrono::milliseconds(150)));
  bool first = false;
  bool second = false;
  // The coroutine reaches the fixture through the lambda object, not through a copy in its own
  // frame, so the lambda is kept in a named variable that outlives both runs.
  auto run = [this](bool* done) -> QCoro::Task<void> {
    co_await m_screen->load(false);
    *done = true;
  };
  auto a = run(&first);
  auto b = run(&second);
  QTRY_VERIFY(first && second);
  // One request is from the opening and one is shared by the two calls; without joining there
  // would be three.
  EXPECT_EQ(orderRequests().size(), 2);
}

TEST_F(SellerOrderBoard, LanesFilterThePageInHand) {
  answerOrders(boardPage(Json::array({boardOrder(1, "pending"), boardOrder(2, "awaiting_payment"), boardOrder(3, "preparing"),
                                      boardOrder(4, "delivered"), boardOrder(5, "out_for_delivery")}),
                         3, 4));
  open();
  auto* total = shown<seller::SellerMetricPill>("sellerLanesTotal");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->text(), "Total: 1/4");  // the order awaiting payment counts, in no lane
  EXPECT_NE(shown("sellerOrderCard_1"), nullptr);
  EXPECT_EQ(shown("sellerOrderCard_2"), nullptr);

  // Taken before the lane changes, to show that a lane only filters the orders already loaded and
  // sends nothing.
  const int requests = orderRequests().size();
  EXPECT_EQ(shown("sellerOrderGrid")->property("columns").toInt(), 2);  // 1200 wide
  shown<QPushButton>("sellerLane_confirmed")->click();
  QTRY_VERIFY(shown("sellerOrderCard_3") != nullptr);
  EXPECT_EQ(shown("sellerOrderGrid")->property("columns").toInt(), 2);
  EXPECT_EQ(shown("sellerOrderCard_1"), nullptr);
  EXPECT_EQ(orderRequests().size(), requests);
  poll();
  // The service had put the board on page 3 of 4. Changing the lane takes it back to page 1, which
  // shows only in the next request because the change itself sends none.
  EXPECT_EQ(orderRequests().last().queryValue("page"), "1");

  shown<QPushButton>("sellerLane_delivery")->click();
  QTRY_VERIFY(shown("sellerOrderCard_5") != nullptr);
  EXPECT_NE(shown("sellerOrderMaps"), nullptr);
}

TEST_F(SellerOrderBoard, ConfirmingAsksForThePreparationTimeAndSendsIt) {
  answerOrders(boardPage(Json::array({boardOrder(1, "pending")})));
  m_service.on("PUT", "/api/seller/orders/1/status",
               FakeResponse::json(200, Json{{"order", boardOrder(1, "confirmed")}}));
  open();
  auto* advance = shown<QPushButton>("sellerOrderAdvance");
  ASSERT_NE(advance, nullptr);
  EXPECT_EQ(advance->text(), "→ Confirmed");

  advance->click();
  QDialog* chooser = nullptr;
  QTRY_VERIFY((chooser = m_screen->findChild<QDialog*>("sellerPrepChooser")) != nullptr);
  chooser->findChild<QPushButton*>("sellerPrepChooserCancel")->click();
  // Leaves time for a request or a message that a cancelled dialog must not cause.
  QTest::qWait(50);
  EXPECT_TRUE(m_service.requestsTo("PUT", "/api/seller/orders/1/status").isEmpty());
  EXPECT_EQ(KivoSnackBar::current(m_screen.get()), nullptr);

  // The button may be disabled or rebuilt around the dialog, so it is looked up anew and must be
  // enabled before the second click.
  QTRY_VERIFY(shown<QPushButton>("sellerOrderAdvance") && shown<QPushButton>("sellerOrderAdvance")->isEnabled());
  shown<QPushButton>("sellerOrderAdvance")->click();
  // The cancelled dialog can still be a child of the board, so finding one by name is not enough:
  // it must also be visible.
  QTRY_VERIFY((chooser = m_screen->findChild<QDialog*>("sellerPrepChooser")) != nullptr && chooser->isVisible());
  chooser->findChild<QPushButton*>("sellerPrepChip45")->click();
  chooser->findChild<QPushButton*>("sellerPrepChooserConfirm")->click();
  QTRY_COMPARE(m_service.requestsTo("PUT", "/api/seller/orders/1/status").size(), 1);
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/orders/1/status").at(0).json(),
            (Json{{"status", "confirmed"}, {"prep_minutes", 45}}));
  QTRY_VERIFY(KivoSnackBar::current(m_screen.get()) && KivoSnackBar::current(m_screen.get())->message() == "Status updated.");
  // The clock was never advanced here, so this second load comes from the status change and not
  // from a poll.
  waitForLoads(2);
}

// The board behind the "Preparation time" dialog is the board as its layout places it: its cards in
// their two columns and their lines apart, as they stand once the dialog closes; and the board
// itself keeps that layout while the dialog is open.
TEST_F(SellerOrderBoard, ThePreparationTimeDialogShowsTheBoardBehindItAsLaidOut) {
  applyApplicationTheme(KivoTheme::light(QLocale(QLocale::English)));
  // One line has an option and the other a note, so the cards have several rows whose places can
  // differ if the layout behind the dialog is not the real one.
  Json lines = Json::array({Json{{"id", 1}, {"name", "Chicken shawarma"}, {"qty", 2}, {"price", 95},
                                 {"options", Json::array({Json{{"name", "Size"}, {"values", Json::array({"Large"})}}})}},
                            Json{{"id", 2}, {"name", "Fresh orange juice"}, {"qty", 1}, {"price", 45}, {"note", "No sugar"}}});
  Json orders = Json::array();
  for (int id : {5001, 7101, 7102}) {
    Json order = boardOrder(id, "pending");
    order["items"] = lines;
    orders.push_back(order);
  }
  answerOrders(boardPage(orders));
  open();
  auto* grid = shown("sellerOrderGrid");
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->property("columns").toInt(), 2);
  QPushButton* advance = nullptr;
  for (QPushButton* button : shown("sellerOrderCard_7101")->findChildren<QPushButton*>("sellerOrderAdvance")) advance = button;
  ASSERT_NE(advance, nullptr);
  advance->click();
  KivoDialog* chooser = nullptr;
  QTRY_VERIFY((chooser = m_screen->findChild<KivoDialog*>("sellerPrepChooser")) != nullptr && chooser->isVisible());
  // Lets layout work caused by opening the dialog run first; a board that changes its columns late
  // would otherwise pass.
  QTest::qWait(30);
  EXPECT_EQ(shown("sellerOrderGrid")->property("columns").toInt(), 2);
  EXPECT_LT(test::dialogBackdropMismatch(chooser, m_screen.get()), 0.002);
  chooser->reject();
}

TEST_F(SellerOrderBoard, AReadyDeliveryOrderGoesToAStoreDriverStatusFirst) {
  answerOrders(boardPage(Json::array({boardOrder(1, "preparing")})));
  m_service.on("GET", "/api/seller/delivery-drivers",
               FakeResponse::json(200, Json{{"drivers", Json::array({Json{{"id", 61}, {"name", "Sayed"}, {"phone", "0100"},
                                                                          {"is_active", true}, {"has_active_order", true}},
                                                                     Json{{"id", 62}, {"name", "Mahmoud"}, {"phone", "0101"},
                                                                          {"is_active", false}}})}}));
  m_service.on("PUT", "/api/seller/orders/1/status",
               FakeResponse::json(200, Json{{"order", boardOrder(1, "assigned_to_delivery")}}));
  // The assignment is made to fail, so one run shows both the order of the two calls and how the
  // service's "driver is blocked." becomes the message "This driver is blocked."
  m_service.on("POST", "/api/seller/orders/1/assign-delivery-driver", FakeResponse::json(500, Json{{"message", "driver is blocked."}}));
  open();
  showLane("confirmed");
  ASSERT_NE(shown<QPushButton>("sellerOrderRequestDriver"), nullptr);
  auto* advance = shown<QPushButton>("sellerOrderAdvance");
  EXPECT_EQ(advance->text(), "Assign to store driver");
  advance->click();
  QDialog* dialog = nullptr;
  QTRY_VERIFY((dialog = m_screen->findChild<QDialog*>("sellerDriverChooser")) != nullptr);
  auto* choice = dialog->findChild<QComboBox*>("sellerDriverChoice");
  ASSERT_EQ(choice->count(), 1);  // the inactive driver is no candidate
  EXPECT_EQ(choice->itemText(0), "Sayed - 0100 (Busy)");
  dialog->findChild<QPushButton*>("sellerDriverChooserConfirm")->click();
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/seller/orders/1/assign-delivery-driver").size(), 1);
  QStringList calls;
  for (const RecordedRequest& request : m_service.requests()) {
    // The slash after the id keeps the loads of the order list out, so only the calls made for
    // order 1 remain, in the order they were recorded.
    if (request.path.startsWith("/api/seller/orders/1/")) calls << QString::fromLatin1(request.method) + ' ' + request.path;
  }
  EXPECT_EQ(calls, (QStringList{"PUT /api/seller/orders/1/status", "POST /api/seller/orders/1/assign-delivery-driver"}));
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/orders/1/status").at(0).json(),
            (Json{{"status", "assigned_to_delivery"}, {"delivery_management_mode", "seller_managed"}}));
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/orders/1/assign-delivery-driver").at(0).json(),
            (Json{{"seller_delivery_driver_id", 61}}));
  QTRY_VERIFY(KivoSnackBar::current(m_screen.get()) &&
              KivoSnackBar::current(m_screen.get())->message() == "This driver is blocked.");
}

TEST_F(SellerOrderBoard, WithoutActiveDriversTheBoardRequestsAServiceDriver) {
  answerOrders(boardPage(Json::array({boardOrder(1, "preparing")})));
  m_service.on("PUT", "/api/seller/orders/1/status",
               FakeResponse::json(200, Json{{"order", boardOrder(1, "assigned_to_delivery")}}));
  m_service.on("POST", "/api/seller/orders/1/request-nearby-drivers", FakeResponse::json(200, Json{{"message", "ok"}}));
  open();
  showLane("confirmed");
  // With no driver of the store's own, the main button itself makes the request, so the separate
  // one shown in the test before has no place here.
  EXPECT_EQ(shown<QPushButton>("sellerOrderRequestDriver"), nullptr);
  ASSERT_NE(shown<QPushButton>("sellerOrderAdvance"), nullptr);
  auto* advance = shown<QPushButton>("sellerOrderAdvance");
  EXPECT_EQ(advance->text(), "Request delivery driver");
  advance->click();
  // Waiting for this call is enough for both: the status change is sent first, so its record is
  // already there to be read.
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/seller/orders/1/request-nearby-drivers").size(), 1);
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/orders/1/status").at(0).json(),
            (Json{{"status", "assigned_to_delivery"}, {"delivery_management_mode", "platform"}}));
  QTRY_VERIFY(KivoSnackBar::current(m_screen.get()) &&
              KivoSnackBar::current(m_screen.get())->message() == "A delivery driver was requested for this order.");
}

TEST_F(SellerOrderBoard, AStoreAlertMessageShowsOnceAndIsRemembered) {
  Json first = boardOrder(1, "pending");
  first["store_order_alert_message"] = "abc";
  Json second = boardOrder(2, "confirmed");
  second["store_order_alert_message"] = "abc";
  answerOrders(boardPage(Json::array({first, second})));
  open();
  QDialog* alert = nullptr;
  QTRY_VERIFY((alert = m_screen->findChild<QDialog*>("sellerStoreAlert")) != nullptr && alert->isVisible());
  EXPECT_EQ(alert->findChild<QLabel*>("sellerStoreAlertMessage")->text(), "abc");
  alert->findChild<QPushButton*>("sellerStoreAlertRead")->click();
  // The stored key holds the order id, 1 here and 2 below, while the rest is equal for equal text.
  // That is why reading "abc" on order 1 does not silence it on order 2.
  QTRY_VERIFY(m_prefs.getBool("seller_order_alert_ack.1.96354.3").value_or(false));
  // The same text on the second order is its own message, shown by the next load.
  poll();
  QTRY_VERIFY((alert = m_screen->findChild<QDialog*>("sellerStoreAlert")) != nullptr && alert->isVisible());
  alert->findChild<QPushButton*>("sellerStoreAlertRead")->click();
  QTRY_VERIFY(m_prefs.getBool("seller_order_alert_ack.2.96354.3").value_or(false));
  poll();
  QTest::qWait(50);
  // Dialogs already read may remain as hidden children, so the check is for visible ones and not
  // for an empty list.
  const auto dialogs = m_screen->findChildren<QDialog*>("sellerStoreAlert");
  EXPECT_TRUE(std::none_of(dialogs.begin(), dialogs.end(), [](QDialog* d) { return d->isVisible(); }));
}

// The card's actions are the shared responsive row: below a 600 wide window a grid of two equal
// cells a row, at least 46 high; from 600 a row of buttons at their own widths.
TEST_F(SellerOrderBoard, TheCardActionsBecomeAGridOfEqualCellsBelow600) {
  answerOrders(boardPage(Json::array({boardOrder(1, "pending")})));
  open();
  for (const int width : {599, 600}) {
    SCOPED_TRACE(width);
    m_screen->resize(width, 900);
    QCoreApplication::processEvents();
    // A minimum width could keep the window from becoming this narrow, and the checks would then
    // look at the wrong side of the limit.
    ASSERT_EQ(m_screen->width(), width);
    auto* view = shown<QPushButton>("sellerOrderView");
    auto* print = shown<QPushButton>("sellerOrderPrintSections");
    auto* advance = shown<QPushButton>("sellerOrderAdvance");
    ASSERT_TRUE(view && print && advance);
    auto* wrap = qobject_cast<seller::SellerResponsiveActionWrap*>(view->parentWidget());
    ASSERT_NE(wrap, nullptr);
    EXPECT_EQ(wrap->wrapLayout()->inGrid(), width < 600);
    if (width < 600) {
      // Three buttons fill two rows: view and print share the first, and advance stands in the
      // second at the width of one cell, not of the whole row.
      QTRY_COMPARE(view->width(), print->width());
      EXPECT_EQ(advance->width(), view->width());
      EXPECT_GE(view->height(), 46);
      EXPECT_EQ(view->y(), print->y());
      EXPECT_GT(advance->y(), view->y());
    } else {
      QTRY_COMPARE(view->width(), view->sizeHint().width());
      EXPECT_EQ(view->y(), print->y());
      EXPECT_NE(view->width(), print->width());
    }
  }
}

TEST_F(SellerOrderBoard, WaitingPillsTickOnTheClock) {
  answerOrders(boardPage(Json::array({boardOrder(1, "pending")})));  // created 09:55 Cairo time
  open();
  auto* pill = shown<seller::SellerMetricPill>("sellerWaitingPill");
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->text(), "Waiting: 00:05:00");
  // The tick runs inside advance(), so the text can be read at once without the event loop.
  m_clock.advance(std::chrono::seconds(3));
  EXPECT_EQ(pill->text(), "Waiting: 00:05:03");

  // Each second changes the digits only: the pill keeps its width, so the pills after it and the
  // card (with its shadow) are neither moved nor laid out again. In the program's font, whose
  // digits differ in width.
  const QLocale english(QStringLiteral("en"));
  applyTheme(m_screen.get(), KivoTheme::light(english), english);
  m_clock.advance(std::chrono::seconds(1));  // the first tick in the new font sizes the pill for it
  QCoreApplication::processEvents();
  auto* card = pill->parentWidget();
  const QSize pillSize = pill->size();
  const QRect cardPlace = card->geometry();
  QStringList texts;
  // The pill reads 00:05:04 before the loop and 00:05:16 after it, so the last place passes
  // through all ten digits and the place before it changes from 0 to 1. A width that depended on
  // the digits would show.
  for (int second = 0; second < 12; ++second) {
    m_clock.advance(std::chrono::seconds(1));
    QCoreApplication::processEvents();
    texts << pill->text();
    EXPECT_EQ(pill->size(), pillSize) << pill->text().toStdString();
    EXPECT_EQ(card->geometry(), cardPlace) << pill->text().toStdString();
  }
  // removeDuplicates() returns how many entries it took out, so 0 means twelve different texts.
  EXPECT_EQ(texts.removeDuplicates(), 0);  // it did tick
}

// What a tick of a waiting pill sends: paint events to the pill's digits only (not to the pill,
// its card with its shadow, or the window), and no layout request anywhere.
class SellerTickWatcher final : public QObject {
public:
  // Returning false passes the event on, so watching does not change what is drawn or laid out.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted << watched;
    if (event->type() == QEvent::LayoutRequest) laidOut << watched;
    return false;
  }
  QList<QObject*> painted;
  QList<QObject*> laidOut;
};

TEST_F(SellerOrderBoard, AWaitingPillsTickRepaintsItsDigitsAlone) {
  answerOrders(boardPage(Json::array({boardOrder(1, "pending")})));
  open();
  const QLocale english(QStringLiteral("en"));
  applyTheme(m_screen.get(), KivoTheme::light(english), english);
  auto* pill = shown<seller::SellerMetricPill>("sellerWaitingPill");
  ASSERT_NE(pill, nullptr);
  QWidget* card = pill;
  while (card && !qobject_cast<GlassCard*>(card)) card = card->parentWidget();
  ASSERT_NE(card, nullptr);
  // The first tick in the theme's font may widen the pill once; the whole window is drawn after it.
  m_clock.advance(std::chrono::seconds(1));
  QTest::qWait(20);
  // Draws everything now, so that no paint left over from the theme change or the first tick is
  // counted below.
  m_screen->repaint();
  QTest::qWait(20);

  SellerTickWatcher watcher;
  // A filter on the application sees the events of all its widgets, so a paint or layout outside
  // the card is noticed as well.
  qApp->installEventFilter(&watcher);
  for (int second = 0; second < 3; ++second) {
    watcher.painted.clear();
    watcher.laidOut.clear();
    const QString before = pill->text();
    m_clock.advance(std::chrono::seconds(1));
    QTest::qWait(20);
    EXPECT_NE(pill->text(), before);
    EXPECT_FALSE(watcher.painted.isEmpty()) << "the new second was not drawn";
    for (QObject* painted : watcher.painted) {
      // A painted widget must be a direct child of the pill; the pill itself fails this, as its
      // parent is another widget.
      EXPECT_EQ(painted->parent(), pill) << "painted: " << painted->metaObject()->className() << " "
                                         << painted->objectName().toStdString();
    }
    EXPECT_FALSE(watcher.painted.contains(card));
    EXPECT_FALSE(watcher.painted.contains(m_screen.get()));
    // The message is evaluated only when the expectation fails, so first() is never called on an
    // empty list.
    EXPECT_TRUE(watcher.laidOut.isEmpty()) << "laid out: " << watcher.laidOut.first()->metaObject()->className();
  }
  qApp->removeEventFilter(&watcher);
}

// Opened 0.4 s into a second, the pills change when their shown second does (0.6 s later), all in
// the same tick, not a whole second after the cards were made.
TEST_F(SellerOrderBoard, WaitingPillsChangeTogetherWhenTheShownSecondChanges) {
  answerOrders(boardPage(Json::array({boardOrder(1, "pending"), boardOrder(2, "pending")})));
  // The wait is 5 min 0.4 s at opening. After 599 ms it is 5 min 0.999 s and still reads 00:05:00;
  // one more millisecond makes it 00:05:01. A timer counting whole seconds from the opening would
  // change only at 5 min 1.4 s.
  m_clock.advance(std::chrono::milliseconds(400));
  open();
  QList<seller::SellerMetricPill*> pills;
  // shown() stops at the first match, and here the pills of both cards are needed.
  for (auto* pill : m_screen->findChildren<seller::SellerMetricPill*>("sellerWaitingPill")) {
    if (pill->isVisible()) pills << pill;
  }
  ASSERT_EQ(pills.size(), 2);
  m_clock.advance(std::chrono::milliseconds(599));
  for (auto* pill : pills) EXPECT_EQ(pill->text(), "Waiting: 00:05:00");
  m_clock.advance(std::chrono::milliseconds(1));
  for (auto* pill : pills) EXPECT_EQ(pill->text(), "Waiting: 00:05:01");
  m_clock.advance(std::chrono::seconds(1));
  for (auto* pill : pills) EXPECT_EQ(pill->text(), "Waiting: 00:05:02");
}

}  // namespace
}  // namespace kivo
