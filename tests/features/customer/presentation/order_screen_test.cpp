/*
 * Drives the order screen against a fake HTTP service and a hand-moved clock, so loads, retries
 * and errors happen when a test asks for them. The fixture starts the service, builds the client
 * from it and registers a three-page order list; a test may register another reply for the same
 * path before it opens the screen or later. Replies arrive through the event loop, so checks that
 * depend on one wait with a QTRY macro, while search and chip results are read straight after the
 * input.
 */
#include "features/customer/presentation/orders/order_screen.h"

#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_maintenance_card.h"
#include "core/widgets/kivo_sync_hint_banner.h"
#include "features/customer/data/customer_page_refresh.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Page `page` of three, ten orders each: ids 501 to 530, the last of page 1 (510) a card order
// not yet paid, the third of every page from a store whose name holds "12".
Json ordersPage(int page) {
  Json rows = Json::array();
  for (int i = 1; i <= 10; ++i) {
    // Ids run on across pages: page 2, row 3 gives 500 + 10 * 1 + 3 = 513. The id 512 and the
    // store name "Shop 12 PLUS" are what the search for 12 relies on.
    const int id = 500 + 10 * (page - 1) + i;
    Json row{{"id", id}, {"status", "pending"}, {"seller", i == 3 ? "Shop 12 PLUS" : "Kivo Market"},
             {"customer_total", 50}, {"items", Json::array({Json{{"name", "Rice"}, {"qty", 1}}})}};
    // Its status stays "pending" like the rest; the two payment fields alone move order 510 from
    // the "pending" chip to "awaiting_payment".
    if (page == 1 && i == 10) {
      row["payment_method"] = "card";
      row["payment_status"] = "unpaid";
    }
    rows.push_back(row);
  }
  // The paging fields decide whether "Load more" is offered: it is there while current_page is
  // below 3 and gone once page 3 has been added.
  return Json{{"data", rows}, {"meta", {{"current_page", page}, {"last_page", 3}, {"total", 30}}}};
}

// Holds the service, client, clock and window that an order screen needs, built anew for each test
// so that request counts start at zero.
class OrderScreenTest : public ::testing::Test {
protected:
  // The service has to run before the client is made from it. A failed start is reported with
  // EXPECT because the fatal ASSERT macros return from the function, which a constructor does not
  // allow.
  OrderScreenTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    ScreenNavigator::attach(&m_window, &m_navigator);
    m_window.resize(900, 800);
    m_window.show();
    // The reply follows the "page" query value, and a request without one gets page 1, so a single
    // handler serves the first load, "Load more" and a refresh.
    m_service.on("GET", "/api/customer/orders", [](const test::RecordedRequest& request) {
      return FakeResponse::json(200, ordersPage(request.queryValue("page").value_or("1").toInt()));
    });
  }

  // The screen is a child of m_window, which deletes it, so callers keep a plain pointer. It
  // borrows the client and the clock. It needs its own show() because a child added to a window
  // that is already visible stays hidden.
  OrderScreen* open() {
    CustomerOrderScreensDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    auto* screen = new OrderScreen(deps, &m_window);
    screen->setGeometry(0, 0, 900, 800);
    screen->show();
    return screen;
  }
  // Counts list requests for any page since the test began; compare it with an earlier count to
  // prove that nothing was sent.
  int listRequests() const { return m_service.requestsTo("GET", "/api/customer/orders").size(); }
  static std::vector<std::int64_t> ids(const std::vector<CustomerOrderSummary>& orders) {
    std::vector<std::int64_t> out;
    for (const CustomerOrderSummary& order : orders) out.push_back(order.id);
    return out;
  }

  // Keep this order. Members are destroyed from last to first, so the window and the screens in it
  // go before the navigator, clock, client and service they use.
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::ManualTimeSource m_clock;
  test::RecordingNavigator m_navigator;
  QWidget m_window;
};

TEST_F(OrderScreenTest, LoadMoreAddsPagesAndIsHeldWhileASearchOrChipNarrows) {
  OrderScreen* screen = open();
  QTRY_COMPARE(screen->listState(), OrderScreen::ListState::shown);
  ASSERT_NE(screen->loadMoreButton(), nullptr);
  // The button is asked for again before each click, since loading redraws the list and an earlier
  // pointer may no longer be valid.
  QTest::mouseClick(screen->loadMoreButton(), Qt::LeftButton);
  QTRY_COMPARE(screen->shownOrders().size(), 20u);
  QTest::mouseClick(screen->loadMoreButton(), Qt::LeftButton);
  QTRY_COMPARE(screen->shownOrders().size(), 30u);
  // Pages are appended in order: index 10 is the first row of page 2 (511) and index 29 the last
  // row of page 3 (530).
  EXPECT_EQ(screen->shownOrders()[10].id, 511);
  EXPECT_EQ(screen->shownOrders()[29].id, 530);
  EXPECT_EQ(screen->loadMoreButton(), nullptr);  // the last page is here

  // A search of 12 finds order 512 and every store whose name holds it, on all three pages.
  screen->searchField()->setText("  12 ");
  // The blanks around 12 are ignored. Order 512 matches by id, while 503, 513 and 523 match by
  // store name; the result keeps the order of the list.
  EXPECT_EQ(ids(screen->narrowedOrders()), (std::vector<std::int64_t>{503, 512, 513, 523}));
  // Letter case does not matter, and 512 drops out because its store is "Kivo Market".
  screen->searchField()->setText("shop 12 plus");
  EXPECT_EQ(ids(screen->narrowedOrders()), (std::vector<std::int64_t>{503, 513, 523}));
  // Text made of blanks counts as no search, so the thirty orders are back.
  screen->searchField()->setText("   ");
  EXPECT_EQ(screen->narrowedOrders().size(), 30u);

  // A fresh first page drops the added ones; then narrowing holds "Load more" back.
  CustomerPageRefresh::bumpOrders();
  QTRY_COMPARE(screen->shownOrders().size(), 10u);
  ASSERT_NE(screen->loadMoreButton(), nullptr);
  EXPECT_TRUE(screen->loadMoreButton()->isEnabled());
  // Nine of the ten loaded orders match "Kivo", yet the button is held: what counts is that a
  // search is set, not how many rows it hides.
  screen->searchField()->setText("Kivo");
  ASSERT_NE(screen->loadMoreButton(), nullptr);
  EXPECT_FALSE(screen->loadMoreButton()->isEnabled());
  // The search is emptied first, so that from here the chip alone does the narrowing.
  screen->searchField()->clear();
  QTest::mouseClick(screen->chip("awaiting_payment"), Qt::LeftButton);
  EXPECT_EQ(ids(screen->narrowedOrders()), (std::vector<std::int64_t>{510}));
  ASSERT_NE(screen->loadMoreButton(), nullptr);
  EXPECT_FALSE(screen->loadMoreButton()->isEnabled());
  const int before = listRequests();
  QPushButton* held = screen->loadMoreButton();
  // click() on a disabled button does nothing. Both checks are needed: the same button pointer
  // shows that no load began, and the unchanged count that no request reached the service.
  held->click();
  EXPECT_EQ(screen->loadMoreButton(), held);  // a load would have redrawn the list at once
  EXPECT_EQ(listRequests(), before);
  QTest::mouseClick(screen->chip("pending"), Qt::LeftButton);
  EXPECT_EQ(screen->narrowedOrders().size(), 9u);  // the unpaid card order is not "pending"
  // No order in the sample is delivered, so this chip leaves nothing and the text for an empty
  // match takes the place of the cards.
  QTest::mouseClick(screen->chip("delivered"), Qt::LeftButton);
  ASSERT_TRUE(screen->findChild<QLabel*>("ordersNoMatchText"));
  EXPECT_EQ(screen->findChild<QLabel*>("ordersNoMatchText")->text(), "No orders match your search.");
}

// Follows one screen from a failed first load through a failed retry and a good one to a failed
// reload. The first failure has no orders to keep and gives the card; the last has ten and gives
// the banner.
TEST_F(OrderScreenTest, MaintenanceCardRetriesEveryTwelveSecondsThenTheBannerKeepsOrders) {
  m_service.on("GET", "/api/customer/orders", FakeResponse::json(503, Json{{"message", "down"}}));
  OrderScreen* screen = open();
  QTRY_COMPARE(screen->listState(), OrderScreen::ListState::unavailable);
  // Looks the card up on each call, so no pointer is held across a redraw that may replace it.
  const auto card = [screen] { return screen->findChild<KivoMaintenanceCard*>("ordersMaintenance"); };
  QTRY_VERIFY(card() && card()->isVisible());  // its own ticks retry only while it is shown
  EXPECT_EQ(listRequests(), 1);
  // One second short of the interval; with the last second added below, the twelfth is pinned as
  // the one that retries.
  m_clock.advance(11s);
  // A retry starts within the tick that runs it: none has.
  EXPECT_EQ(screen->listState(), OrderScreen::ListState::unavailable);
  EXPECT_FALSE(card()->isBusy());
  m_clock.advance(1s);
  QTRY_COMPARE(listRequests(), 2);
  QTRY_COMPARE(screen->listState(), OrderScreen::ListState::unavailable);
  // Waiting until the card is no longer busy makes sure the first retry has ended before the clock
  // moves on to the second.
  QTRY_VERIFY(card() && card()->isVisible() && !card()->isBusy());

  m_service.on("GET", "/api/customer/orders", [](const test::RecordedRequest&) {
    return FakeResponse::json(200, ordersPage(1));
  });
  m_clock.advance(12s);
  QTRY_COMPARE(screen->listState(), OrderScreen::ListState::shown);
  EXPECT_EQ(screen->findChild<KivoSyncHintBanner*>("ordersSyncBanner"), nullptr);

  // A failed reload keeps the orders and shows the banner until a reload succeeds.
  m_service.on("GET", "/api/customer/orders", FakeResponse::json(500, Json::object()));
  screen->refresh();
  QTRY_VERIFY(screen->latestLoadFailed());
  EXPECT_EQ(screen->shownOrders().size(), 10u);
  QTRY_VERIFY(screen->findChild<KivoSyncHintBanner*>("ordersSyncBanner") != nullptr);
}

// A reply cut short is no list of orders: the failure view with its retry, never "No results.".
TEST_F(OrderScreenTest, AReplyThatIsNotValidJsonShowsTheFailureNotAnEmptyList) {
  // A third of the text ends inside the outer object, so it cannot parse. Status and content type
  // stay those of a good reply, which leaves the body as the sole reason to fail.
  const QByteArray whole = QByteArray::fromStdString(ordersPage(1).dump());
  m_service.on("GET", "/api/customer/orders", FakeResponse::text(200, whole.left(whole.size() / 3), "application/json"));
  OrderScreen* screen = open();
  QTRY_COMPARE(screen->listState(), OrderScreen::ListState::unavailable);
  EXPECT_TRUE(screen->shownOrders().empty());
  const auto card = [screen] { return screen->findChild<KivoMaintenanceCard*>("ordersMaintenance"); };
  QTRY_VERIFY(card() && card()->isVisible());

  m_service.on("GET", "/api/customer/orders", [](const test::RecordedRequest&) {
    return FakeResponse::json(200, ordersPage(1));
  });
  m_clock.advance(12s);
  QTRY_COMPARE(screen->listState(), OrderScreen::ListState::shown);
  EXPECT_EQ(screen->shownOrders().size(), 10u);
}

TEST_F(OrderScreenTest, CardsShowTheOrderAndOpenItsPage) {
  // Order 7 has a blank seller, no eta and three of one item; order 8 has an eta, a single item
  // and no total. Page 1 of 1 means there is no "Load more".
  m_service.on("GET", "/api/customer/orders", FakeResponse::json(200, Json::parse(R"({"data": [
      {"id": 7, "status": "assigned_to_delivery", "fulfillment_type": "pickup", "seller": "  ", "store_activity": "Restaurant",
       "customer_total": 150, "placed_at": "2026-01-05T13:04:00Z", "discount_amount": 10,
       "items": [{"name": "Pizza", "qty": 3}]},
      {"id": 8, "status": "delivered", "seller": "Kivo Market", "eta": "tomorrow", "items": [{"name": "Rice", "qty": 1}]}],
      "meta": {"current_page": 1, "last_page": 1}})")));
  OrderScreen* screen = open();
  QTRY_COMPARE(screen->listState(), OrderScreen::ListState::shown);
  EXPECT_EQ(screen->loadMoreButton(), nullptr);
  QWidget* first = screen->cardFor(7);
  ASSERT_NE(first, nullptr);
  const auto label = [](QWidget* card, const char* name) {
    auto* found = card->findChild<QLabel*>(QString::fromLatin1(name));
    return found ? found->text() : QStringLiteral("<none>");
  };
  EXPECT_TRUE(label(first, "orderCardHeading").contains("Order 7"));
  EXPECT_EQ(label(first, "orderCardFulfillment"), "Store pickup");
  // The sample time is 13:04 UTC and the card shows it two hours later, as 3:04 PM.
  EXPECT_EQ(label(first, "orderCardPlacedAt"), QString::fromUtf8("1/5/2026 • 3:04 PM"));
  EXPECT_EQ(label(first, "orderCardEta"), "ETA: 40 min");
  // The count is the quantity, 3, not the number of lines, 1. A single item bought once, as in
  // order 8, is shown by its name.
  EXPECT_EQ(label(first, "orderCardItems"), QString::fromUtf8("3 Items • EGP 150.00"));
  EXPECT_EQ(label(first, "orderCardDiscount"), QString::fromUtf8("خصم"));
  // The same status is worded by how the order is handed over: with "pickup" an order assigned to
  // delivery reads as ready for pickup.
  EXPECT_EQ(label(first, "orderCardStatus"), "Ready for pickup");
  EXPECT_EQ(label(screen->cardFor(8), "orderCardItems"), "Rice");
  EXPECT_EQ(label(screen->cardFor(8), "orderCardEta"), "ETA: tomorrow");
  QTest::mouseClick(screen->cardFor(8), Qt::LeftButton, {}, QPoint(40, 20));
  // value(0) gives an empty string when nothing was pushed, so a click without effect fails the
  // check rather than reading past the end.
  EXPECT_EQ(m_navigator.pushed.value(0), "/customer/order/8");
}

}  // namespace
}  // namespace kivo
