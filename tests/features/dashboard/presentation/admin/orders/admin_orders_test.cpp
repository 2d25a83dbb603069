// The administrators' orders board, its rows and cards, the order page and the order actions,
// over the fake service on the manual clock.

#include "features/dashboard/presentation/screens/admin/orders/admin_order_actions.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_board_items.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_info_screen.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_order_rules.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_orders_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/settings/preferences.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/admin/orders/admin_order_page_window.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/painted_text.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using admin::AdminOrderOffer;
using test::FakeResponse;

// Searches every widget of the application, because the dialogs are found by object name and not
// through the test window. Hidden dialogs are skipped, so one that was closed but not yet deleted
// does not count as open. A null result serves both to wait for a dialog and to check that none
// was opened.
QDialog* openOrderDialog(const QString& name) {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() && dialog->objectName() == name) return dialog;
  }
  return nullptr;
}

// Presses a button found by its object name anywhere inside the open dialog. The dialog must
// already be visible, so callers wait for openOrderDialog first. A failed ASSERT here ends this
// helper and not the calling test, which runs on and then fails at its own next check.
void pressInDialog(const char* dialog, const char* button) {
  QDialog* shown = openOrderDialog(QString::fromLatin1(dialog));
  ASSERT_NE(shown, nullptr) << dialog;
  auto* target = shown->findChild<QPushButton*>(QString::fromLatin1(button));
  ASSERT_NE(target, nullptr) << button;
  target->click();
}

// An administrator holding exactly the given permissions; the role alone is set the same way for
// everyone built here.
AppUser adminWith(QStringList permissions) {
  AppUser user;
  user.roles = {QStringLiteral("admin")};
  user.permissions = std::move(permissions);
  return user;
}

// A row whose status text and status code are the same string. A "deleted" status given here does
// not set isOrderDeleted, so the two signs of deletion can be tested apart.
AdminOrderRow orderRow(const char* status, const char* payment = "pending", const char* fulfillment = "delivery",
                       bool driver = false) {
  AdminOrderRow row;
  row.id = QStringLiteral("#1024");
  row.statusCode = QString::fromLatin1(status);
  row.status = row.statusCode;
  row.paymentStatus = QString::fromLatin1(payment);
  row.fulfillmentType = QString::fromLatin1(fulfillment);
  row.hasDriver = driver;
  return row;
}

// "view confirm cancel refund- delete": each offer, "-" when it takes no presses.
QString describeOffers(const QList<admin::AdminOrderOfferItem>& offers) {
  // Turns a list of offers into one string, so that order, presence and enabled state are compared
  // at once. The word is the part of the busy key before the colon: a key such as "refund:11"
  // gives "refund". The order id passed is 0 because that part is cut off.
  QStringList words;
  for (const auto& offer : offers) {
    QString word = admin::orderBusyKey(offer.offer, 0).section(QLatin1Char(':'), 0, 0);
    if (!offer.enabled) word += QLatin1Char('-');
    words << word;
  }
  return words.join(QLatin1Char(' '));
}

TEST(AdminOrderRows, OffersFollowTheStatusTheRightsAndTheFulfilment) {
  // The confirm right covers marking as delivered too: with only confirm and cancel granted, the
  // pending row below offers both confirm and deliver.
  const admin::AdminOrderPermissions all{.confirm = true, .cancel = true, .refund = true, .remove = true, .assign = true};
  const admin::AdminOrderPermissions deliverAndCancel{.confirm = true, .cancel = true};
  struct Case {
    const char* name;
    AdminOrderRow row;
    admin::AdminOrderPermissions can;
    const char* table;
    const char* primary;
    const char* menu;
  };
  // The table column keeps cancel, refund and delete in every case and marks them with "-" when
  // they cannot be used, while the card menu leaves such offers out. The menu also omits view and
  // whatever already stands as the card's primary button: a confirmed order has "Mark delivered"
  // as primary, so deliver is missing from its menu, whereas a pending one has "Confirm" and keeps
  // deliver there.
  const Case cases[] = {
      {"pending confirms, delivers from the menu", orderRow("pending"), deliverAndCancel, "view confirm cancel refund- delete-",
       "Confirm", "deliver cancel"},
      {"confirmed with a driver is reassigned, not reset", orderRow("confirmed", "pending", "delivery", true), all,
       "view deliver assign_delivery cancel refund- delete", "Mark delivered", "assign_delivery cancel delete"},
      {"assigned offers both", orderRow("assigned_to_delivery", "pending", "delivery", true), all,
       "view deliver assign_delivery reset_delivery cancel refund- delete", "Mark delivered",
       "assign_delivery reset_delivery cancel delete"},
      {"picked up only resets", orderRow("picked_up", "pending", "delivery", true), all,
       "view deliver reset_delivery cancel refund- delete", "Mark delivered", "reset_delivery cancel delete"},
      {"pickup never assigns or resets", orderRow("assigned_to_delivery", "pending", "Pickup"), all,
       "view deliver cancel refund- delete", "Mark delivered", "cancel delete"},
      {"cancelled and paid refunds", orderRow("cancelled", "paid"), all, "view cancel- refund delete", "", "refund delete"},
      {"cancelled and unpaid does not", orderRow("cancelled", "pending"), all, "view cancel- refund- delete", "", "delete"},
      {"deleted still passes the cancel test", orderRow("deleted"), deliverAndCancel, "view deliver cancel refund- delete-",
       "Mark delivered", "cancel"},
      {"no rights, nothing to start", orderRow("pending"), {}, "view cancel- refund- delete-", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describeOffers(admin::orderTableOffers(c.row, c.can, false)), QString::fromLatin1(c.table));
    const auto primary = admin::orderCardPrimaryOffer(c.row, c.can, false);
    // A card may have no primary offer; it then compares as an empty text instead of reading
    // through an empty optional.
    EXPECT_EQ(primary ? primary->text : QString(), QString::fromLatin1(c.primary));
    EXPECT_EQ(describeOffers(admin::orderCardMenuOffers(c.row, c.can, false)), QString::fromLatin1(c.menu));
  }
  // Index 2 is assign_delivery in "view deliver assign_delivery cancel refund- delete". The row
  // already has a driver, which turns the button's text into "Reassign".
  EXPECT_EQ(admin::orderTableOffers(orderRow("confirmed", "pending", "delivery", true), all, false)[2].text, "Reassign");

  QWidget page;
  // Here the deletion flag is set as well as the status, and the badge must then show the deletion
  // wording.
  AdminOrderRow deleted = orderRow("deleted");
  deleted.isOrderDeleted = true;
  // The downcast is unchecked, so it holds only as long as orderStatusBadge builds an AdminBadge.
  // The badge is a child of the page and is deleted with it.
  auto* badge = static_cast<admin::AdminBadge*>(admin::orderStatusBadge(deleted, &page));
  EXPECT_EQ(badge->text(), "Deleted Order");
  // Blanks around the status and its capital letter do not matter when the lane is chosen, and a
  // deleted order is counted with the cancelled ones.
  EXPECT_EQ(admin::laneForStatus(QStringLiteral(" Deleted ")), admin::AdminOrderLane::cancelled);
  EXPECT_EQ(admin::prepMinutesLabel(0, false), "N/A");
}

TEST(AdminOrderRows, CardsGroupByKeyWhereTheKeyFirstStandsAndTotalWithTwoDecimals) {
  std::vector<AdminOrderRow> page;
  for (int i = 0; i < 30; ++i) {
    AdminOrderRow row = orderRow("pending");
    row.id = QString::number(100 + i);
    // Keys a, b and c on four orders each, spread over the page; 18 orders without one.
    if (i % 5 == 1 || i % 5 == 3) {
      // Numbers the keyed orders 0 to 11 in page order: i = 1 gives 0, i = 3 gives 1, i = 6 gives
      // 2, and the last, i = 28, gives 5 * 2 + 1 = 11. The number modulo 3 picks the key, so a, b
      // and c take turns and no two orders of one key are neighbours.
      const int keyed = (i / 5) * 2 + (i % 5 == 3 ? 1 : 0);  // 0..11
      if (keyed < 12) row.multiOrderGroupKey = QString(QChar(u'a' + keyed % 3));
    }
    page.push_back(row);
  }
  // 12 of the 30 orders carry a key and fall into 3 groups of 4; the other 18 each make a group of
  // their own, which gives 21.
  const std::vector<admin::AdminOrderCardGroup> groups = admin::groupOrderCards(page);
  ASSERT_EQ(groups.size(), 21u);
  int plain = 0;
  QStringList firsts;
  for (const auto& group : groups) {
    if (group.orders.size() == 1) ++plain;
    if (group.orders.size() == 4) firsts << group.orders.front().id;
  }
  EXPECT_EQ(plain, 18);
  // Order 101 is the first with key a, 103 the first with b and 106 the first with c. A group's
  // place is that of its first order, and later orders of the same key join it there.
  EXPECT_EQ(firsts, (QStringList{"101", "103", "106"}));
  // Group 0 is the keyless order 100, so the group of key a comes second.
  EXPECT_EQ(groups[1].orders.front().id, "101");

  admin::AdminOrderCardGroup pair;
  // The totals are texts, one with a currency and one without: 120.50 + 95 must come out as 215.50
  // with both decimals.
  pair.orders = {orderRow("pending"), orderRow("pending")};
  pair.orders[0].total = QStringLiteral("EGP 120.50");
  pair.orders[1].total = QStringLiteral("95");
  EXPECT_EQ(pair.formattedTotal(), "EGP 215.50");
  // The arguments are the available width and the number of orders in the group. At 1100 the
  // orders stand side by side, two or three of them, while three orders at 600 are stacked in one
  // column.
  EXPECT_EQ(admin::groupCardColumns(700, 2), 2);
  EXPECT_EQ(admin::groupCardColumns(1100, 2), 2);
  EXPECT_EQ(admin::groupCardColumns(1100, 3), 3);
  EXPECT_EQ(admin::groupCardColumns(600, 3), 1);
}

TEST(AdminOrderRows, TheSmallOrdersTableShowsItsRowsOrNoResultsAndReportsTheTappedRow) {
  QWidget page;
  // Without rows the card builds no table at all, so table() is null and a label takes its place.
  // Code that uses table() has to allow for that.
  admin::OrdersTableCard empty(QStringLiteral("Recent orders"), {QStringLiteral("Order ID")}, {}, {}, &page);
  EXPECT_EQ(empty.table(), nullptr);
  EXPECT_EQ(empty.findChild<QLabel*>(QStringLiteral("adminOrdersTableEmpty"))->text(), "No results.");

  int tapped = -1;
  admin::OrdersTableCard card(QStringLiteral("Recent orders"), {QStringLiteral("Order ID"), QStringLiteral("Total")},
                              {{QStringLiteral("1"), QStringLiteral("EGP 5.00")}, {QStringLiteral("2"), QStringLiteral("EGP 7.00")}},
                              [&tapped](int row) { tapped = row; }, &page);
  ASSERT_NE(card.table(), nullptr);
  EXPECT_EQ(card.table()->rowCount(), 2);
  EXPECT_EQ(card.table()->item(1, 1)->text(), "EGP 7.00");
  // The height is checked as a range, since the exact value may vary with the font and style in
  // use.
  EXPECT_GE(card.table()->rowHeight(0), 56);
  EXPECT_LE(card.table()->rowHeight(0), 84);
  // Emits the table's signal directly instead of clicking with the mouse, so the check does not
  // depend on where the row is laid out. The callback must receive the row index, here 1 for the
  // second row.
  emit card.table()->cellClicked(1, 0);
  EXPECT_EQ(tapped, 1);
}

TEST(AdminOrderPage, FactsAndPredicatesReadTheOrderAsTheAdministratorSeesIt) {
  AdminOrderDetailsOrder order;
  order.total = 125.5;
  order.customerTotal = 125.5;
  order.platformFeeCustomer = 3;
  order.platformFeeSeller = 4;
  order.platformFeeDelivery = 6;
  order.driverId = 0;
  order.driver = QStringLiteral("Omar");
  order.status = QStringLiteral("assigned_to_delivery");
  QHash<QString, QString> facts;
  for (const auto& fact : admin::orderFacts(order, false)) facts.insert(fact.key, fact.value);
  // The expected 10.00 is the seller fee of 4 plus the delivery fee of 6; the customer fee of 3
  // does not enter it.
  EXPECT_EQ(facts.value("platform_revenue"), "EGP 10.00");
  EXPECT_EQ(facts.value("total"), "EGP 125.50");
  // The customer total equals the order total here, and the fact list then leaves it out.
  EXPECT_FALSE(facts.contains("customer_total"));
  // A driver id of 0 reads as no driver.
  EXPECT_EQ(facts.value("status"), admin::orderStatusLabel(false, order.status, order.fulfillmentType, false));

  struct Case {
    const char* status;
    const char* method;
    const char* payment;
    bool deliver, refund, markPaid, edit;
  };
  // The rows show where the comparisons are exact: "canceled" with one l still counts as
  // deliverable while "cancelled" does not, and " insta" with a leading blank is not taken as
  // insta for marking as paid. A refund needs both cancelled and paid. Items can be edited in the
  // pending rows, but not once the order is preparing or cancelled.
  const Case cases[] = {
      {"canceled", "cash", "pending", true, false, false, false},
      {"cancelled", "cash", "pending", false, false, false, false},
      {"cancelled", "card", "paid", false, true, false, false},
      {"pending", " insta", "pending", true, false, false, true},
      {"pending", "insta", "pending", true, false, true, true},
      {"preparing", "card", "paid", true, false, false, false},
  };
  AdminOrderLineItemWithImage line;
  line.id = QStringLiteral("L-0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    AdminOrderDetailsOrder o;
    o.status = QString::fromLatin1(c.status);
    o.paymentMethod = QString::fromLatin1(c.method);
    o.paymentStatus = QString::fromLatin1(c.payment);
    o.lineItems = {line};
    EXPECT_EQ(admin::canDeliverOrder(o), c.deliver);
    EXPECT_EQ(admin::canRefundOrder(o), c.refund);
    EXPECT_EQ(admin::canMarkInstaPaid(o), c.markPaid);
    EXPECT_EQ(admin::canEditOrderItems(o), c.edit);
  }

  line.price = 12.5;
  line.qty = 2;
  // Three groups cover the cases of the summary: one value, a value that is only a blank, and two
  // values. The blank one drops its whole group, values of one group are joined with a comma, and
  // groups with a bar.
  line.selectedOptions = {SelectedProductOptionGroup{.groupName = QStringLiteral("Size"), .values = {{.label = QStringLiteral("Large")}}},
                          SelectedProductOptionGroup{.groupName = QStringLiteral("Blank"), .values = {{.label = QStringLiteral(" ")}}},
                          SelectedProductOptionGroup{.groupName = QStringLiteral("Extras"),
                                                     .values = {{.label = QStringLiteral("Cheese")}, {.label = QStringLiteral("Olives")}}}};
  EXPECT_EQ(admin::orderLineOptionSummary(line), "Size: Large | Extras: Cheese, Olives");
  // The caption shows the price of one piece, 12.50, and not the 25.00 of the whole line.
  EXPECT_EQ(admin::orderLineCaption(line, false), "L-0 • Qty 2 • EGP 12.50");
  EXPECT_EQ(admin::orderLineCaption(line, true), "L-0 • الكمية 2 • 12.50 جنيه");
  EXPECT_EQ(admin::orderLineProductId(line), 0);
  line.id = QStringLiteral("15");
  EXPECT_EQ(admin::orderLineProductId(line), 15);
}

TEST(AdminOrderActions, SuccessTextsAreEachScreensOwn) {
  using admin::AdminOrderActionKind;
  const auto& board = admin::boardOrderActionTexts();
  const auto& detail = admin::detailOrderActionTexts();
  // The last argument is the number of drivers reached: 0 selects the text saying that nobody is
  // available, and 3 is written into the sentence. The board and the order page word the same
  // action differently, so their text sets must not be merged.
  EXPECT_EQ(admin::orderActionSuccessText(board, AdminOrderActionKind::resetDelivery, false, true, 0),
            "Delivery unassigned, but no drivers are available right now.");
  EXPECT_EQ(admin::orderActionSuccessText(board, AdminOrderActionKind::resetDelivery, false, true, 3),
            "Delivery unassigned. Re-dispatched to 3 nearby drivers.");
  EXPECT_EQ(admin::orderActionSuccessText(detail, AdminOrderActionKind::resetDelivery, false, false, 3),
            "Order re-dispatched to 3 nearby drivers.");
  EXPECT_EQ(admin::orderActionSuccessText(detail, AdminOrderActionKind::deliver, false), "Order delivered.");
  EXPECT_EQ(admin::orderActionSuccessText(board, AdminOrderActionKind::assignDelivery, true), "تم تسكين الطلب على المندوب بنجاح.");
  EXPECT_EQ(board.deliverQuestion.fill(false, "#7"), "Are you sure you want to mark order #7 as delivered?");
  EXPECT_EQ(detail.deliverQuestion.fill(true, "#7"), "تأكيد إن الطلب #7 اتسلم؟");
}

// ---- The board over the fake service -----------------------------------------------------------

Json boardRow(int id, const char* status, const char* payment = "pending") {
  // A row as the service sends it. The id is a JSON number here, while the screens use it as text,
  // which is why the tests look rows up by "11" and not by 11.
  return Json{{"id", id}, {"status", status}, {"status_code", status}, {"payment_status", payment}, {"total", "EGP 50.00"},
              {"seller", "Nile Bakery"}, {"customer", "Mona"}, {"items", 1}, {"createdAt", "2026-12-17 10:00"}};
}

// A negative total means that the page holds all there is, so the rows are counted. A larger total
// can be given to stand for orders beyond this page; last_page remains 1 even then.
Json boardPage(Json rows, int total = -1) {
  // Counted before the rows are moved into the answer below, because a moved-from array no longer
  // has a dependable size.
  const int count = total < 0 ? int(rows.size()) : total;
  return Json{{"orders", std::move(rows)}, {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 30}, {"total", count}}}};
}

Json laneCounts(int active, int completed, int cancelled) {
  return Json{{"counts", {{"active", active}, {"completed", completed}, {"cancelled", cancelled}}}};
}

// Runs the real board against a local service, with both on one manual clock. Polls, search delays
// and late answers therefore happen when a test advances the clock, while the network traffic
// itself still takes real time and has to be waited for.
class AdminOrdersBoard : public ::testing::Test {
protected:
  AdminOrdersBoard() : m_navigator(QStringLiteral("/admin/order")) {
    // EXPECT and not ASSERT, because the fatal form returns from the function and cannot be used
    // in a constructor.
    EXPECT_TRUE(m_service.start());
    // Puts delayed answers on the same clock as the screen's timers: an answer with a delay of 5 s
    // is released by advancing m_clock by 5 s.
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    m_preferences = std::make_unique<Preferences>(m_folder.filePath(QStringLiteral("prefs.ini")));
    // Default answers, so that a test need only register what it is about. Registering the same
    // path again replaces the answer for the requests that follow.
    m_service.on("GET", QStringLiteral("/api/admin/orders"), FakeResponse::json(200, boardPage(Json::array())));
    m_service.on("GET", QStringLiteral("/api/admin/orders/lane-counts"), FakeResponse::json(200, laneCounts(3, 2, 1)));
  }
  // Closes the window first and then runs the events still queued, while the client, the service
  // and the clock that they may refer to still exist.
  ~AdminOrdersBoard() override {
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // Opens the board in a new window, destroying the previous one; a board pointer from an earlier
  // call is then dangling. The window owns the board that is returned.
  AdminOrdersScreen* open(int width = 1280) {
    AdminScreenDeps deps;
    deps.http = m_http.get();
    // Reads m_user at each call, so a test can change the user or clear it while the board is
    // open.
    deps.currentUser = [this] { return m_user; };
    deps.time = &m_clock;
    m_window = std::make_unique<QWidget>();
    // The navigator is attached before the board is built, so that it can be found through the
    // parent window from the board's constructor on.
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* board = new AdminOrdersScreen(deps, m_preferences.get(), m_window.get());
    layout->addWidget(board);
    m_window->resize(width, 900);
    m_window->show();
    return board;
  }
  // Counts the requests that reached the service, answered or not. Tests use it both to see a poll
  // happen and to see that none did.
  int countRequests() const { return int(m_service.requestsTo("GET", QStringLiteral("/api/admin/orders/lane-counts")).size()); }
  QStringList chipCounts(AdminOrdersScreen* board) const {
    QStringList counts;
    for (auto* chip : board->laneChips()) counts << chip->countText();
    return counts;
  }
  // Finds the button of one offer for one order through its object name and its orderId property.
  // Null means that the row does not offer the action. Tests look the button up afresh for each
  // use, since the table may rebuild its rows after an answer.
  QPushButton* rowButton(const char* offer, const QString& id) const {
    for (auto* button : m_window->findChildren<QPushButton*>(QStringLiteral("adminOrderButton_") + QString::fromLatin1(offer))) {
      if (button->property("orderId").toString() == id) return button;
    }
    return nullptr;
  }

  // The order of the members matters, as they are destroyed from the last to the first: the window
  // goes before the navigator, the preferences and the client it uses, the client before the
  // service, and the service before the clock whose address it was given.
  QTemporaryDir m_folder;
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<Preferences> m_preferences;
  // Holds the permission for each of the offers, so that in the board tests the order's own state
  // decides what can be pressed.
  std::optional<AppUser> m_user = adminWith({"orders.deliver", "orders.cancel", "orders.refund", "orders.delete", "delivery.reassign"});
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
};

TEST_F(AdminOrdersBoard, CountsArePolledEvery30SecondsOnlyWhileTheBoardIsTheCurrentPage) {
  auto* board = open();
  QTRY_COMPARE(chipCounts(board), (QStringList{"3", "2", "1"}));
  EXPECT_EQ(countRequests(), 1);
  m_service.on("GET", QStringLiteral("/api/admin/orders/lane-counts"), FakeResponse::json(200, laneCounts(4, 2, 1)));
  m_clock.advance(30s);
  QTRY_COMPARE(chipCounts(board), (QStringList{"4", "2", "1"}));
  EXPECT_EQ(countRequests(), 2);

  // The poll asks the navigator which page is current, so changing this value is enough to put the
  // board in the background. The next 60 s would cover two polls.
  m_navigator.current = QStringLiteral("/admin/order/1024");  // an order page pushed over the board
  m_clock.advance(60s);
  // A request that must not happen cannot be waited for, so this leaves real time in which a wrong
  // one could arrive before the count is checked.
  QTest::qWait(50);
  EXPECT_EQ(countRequests(), 2);
  m_navigator.current = QStringLiteral("/admin/order");
  // The timer has gone on running in the background: after the return the next 30 s bring one
  // request, and the skipped polls are not made up for.
  m_clock.advance(30s);
  QTRY_COMPARE(countRequests(), 3);

  // A failed count request after a search shows "..." on every chip.
  m_service.on("GET", QStringLiteral("/api/admin/orders/lane-counts"), FakeResponse::json(500, Json{{"message", "Server Error"}}));
  QTest::keyClicks(board->searchField(), "mo");
  // The search is applied once typing has paused for 250 ms, and the counts are then requested for
  // the new text.
  m_clock.advance(250ms);
  QTRY_COMPARE(chipCounts(board), (QStringList{"...", "...", "..."}));
  EXPECT_EQ(board->appliedSearch(), "mo");
}

TEST_F(AdminOrdersBoard, ALateCountAnswerForAnEarlierSearchNeverShows) {
  auto* board = open();
  QTRY_COMPARE(chipCounts(board), (QStringList{"3", "2", "1"}));
  // Answers by the search text of the request, so the two searches can be told apart by their
  // counts: 7 for "ab" at once, and 9 for anything else after 5 s.
  m_service.on("GET", QStringLiteral("/api/admin/orders/lane-counts"), [](const test::RecordedRequest& request) {
    if (request.queryValue(QStringLiteral("search")).value_or(QString()) == u"ab") return FakeResponse::json(200, laneCounts(7, 7, 7));
    return FakeResponse::json(200, laneCounts(9, 9, 9)).withDelay(5s);
  });
  m_clock.advance(30s);  // the poll for the empty search, answered late
  // Makes sure that the poll has left before the typing starts. Otherwise the new search could
  // overtake it and there would be no late answer to test.
  QTRY_COMPARE(countRequests(), 2);
  QTest::keyClicks(board->searchField(), "ab");
  m_clock.advance(250ms);
  QTRY_COMPARE(chipCounts(board), (QStringList{"7", "7", "7"}));
  // Releases the delayed 9, 9, 9. It belongs to a search that is no longer applied, so the chips
  // must stay at 7.
  m_clock.advance(5s);
  QTest::qWait(100);
  EXPECT_EQ(chipCounts(board), (QStringList{"7", "7", "7"}));

  // Typing within 250 ms asks once; blanks around the applied text ask nothing.
  const int before = countRequests();
  QTest::keyClicks(board->searchField(), "c");
  m_clock.advance(100ms);
  QTest::keyClick(board->searchField(), Qt::Key_Backspace);
  // The field now holds "ab" followed by two blanks. Trimmed, that equals the applied search, so
  // the end of the delay starts no request.
  QTest::keyClicks(board->searchField(), "  ");
  m_clock.advance(250ms);
  QTest::qWait(50);
  EXPECT_EQ(countRequests(), before);
  EXPECT_EQ(board->appliedSearch(), "ab");
}

TEST_F(AdminOrdersBoard, TheViewFollowsTheWidthOnlyUntilThePreferencesAreRead) {
  struct Case {
    const char* stored;
    int width;
    admin::AdminCollectionViewMode mode;
  };
  const Case cases[] = {{"", 1000, admin::AdminCollectionViewMode::table},
                        {"", 800, admin::AdminCollectionViewMode::cards},
                        {"cards", 1000, admin::AdminCollectionViewMode::cards},
                        {" TABLE ", 800, admin::AdminCollectionViewMode::table}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " at " + std::to_string(c.width));
    // Stored before the board is opened, because the board reads its view from the preferences
    // when it starts. The " TABLE " case shows that blanks and capitals in the stored text are
    // ignored.
    m_preferences->setString(QStringLiteral("admin.orders.view_mode"), QString::fromLatin1(c.stored));
    auto* board = open(c.width);
    QTRY_VERIFY(board->list());
    EXPECT_EQ(board->viewMode(), c.mode);
    // Moves the window to the other of the two widths after the view is settled. From here on the
    // width must no longer change it.
    m_window->resize(c.width == 800 ? 1000 : 800, 900);
    QCoreApplication::processEvents();
    EXPECT_EQ(board->viewMode(), c.mode);
  }
}

TEST_F(AdminOrdersBoard, AStoredSplitShowsTheStoresBelow1100AndTheSplitFrom1100) {
  m_preferences->setString(QStringLiteral("admin.orders.section_view_mode"), QStringLiteral("split"));
  auto* board = open(1000);
  QTRY_VERIFY(board->frame());
  // section() is the choice as stored and shownSection() is what fits the width. At 1000 they
  // differ, and the switcher then offers two tabs, without the split.
  EXPECT_EQ(board->section(), admin::AdminOrdersSection::split);
  EXPECT_EQ(board->shownSection(), admin::AdminOrdersSection::stores);
  auto* switcher = board->frame()->findChild<admin::AdminTopSectionSwitcher*>();
  ASSERT_NE(switcher, nullptr);
  EXPECT_EQ(switcher->tabButtons().size(), 2);
  EXPECT_TRUE(board->frame()->hasPullToRefresh());

  m_window->resize(1100, 900);
  QTRY_COMPARE(board->shownSection(), admin::AdminOrdersSection::split);
  // The frame and its switcher are looked up again, since the pointers from the narrow layout may
  // not have survived the change of section.
  QTRY_VERIFY(board->frame() && board->frame()->findChild<admin::AdminTopSectionSwitcher*>());
  EXPECT_EQ(board->frame()->findChild<admin::AdminTopSectionSwitcher*>()->tabButtons().size(), 3);
  EXPECT_FALSE(board->frame()->hasPullToRefresh());
  ASSERT_NE(board->ridesScreen(), nullptr);
  EXPECT_EQ(board->ridesScreen()->shownTab(), 0);
  EXPECT_TRUE(board->ridesScreen()->arguments().embedded);
  // Falling back to the stores at 1000 must not overwrite the stored choice, or widening the
  // window could not bring the split back.
  EXPECT_EQ(m_preferences->getString(QStringLiteral("admin.orders.section_view_mode")), "split");
}

TEST_F(AdminOrdersBoard, ARunningRefundOrDeleteOfAnOrderIgnoresASecondPressWhileAnotherOrdersGoesOut) {
  m_service.on("GET", QStringLiteral("/api/admin/orders"),
               FakeResponse::json(200, boardPage(Json::array({boardRow(11, "cancelled", "paid"), boardRow(12, "cancelled", "paid")}))));
  // The delay of 60 s keeps the actions running while the test presses again. The clock stands
  // still until the end, so none of them can finish early.
  m_service.on("POST", QStringLiteral("/api/admin/orders/*"), FakeResponse::json(200, Json::object()).withDelay(60s));
  m_service.on("DELETE", QStringLiteral("/api/admin/orders/*"), FakeResponse::json(200, Json::object()).withDelay(60s));
  auto* board = open();
  QTRY_VERIFY(rowButton("refund", "11") && rowButton("refund", "12"));
  const auto requests = [this](const char* method, const char* path) {
    return int(m_service.requestsTo(method, QString::fromLatin1(path)).size());
  };

  rowButton("refund", "11")->click();
  QTRY_VERIFY(openOrderDialog("adminReasonDialog"));
  pressInDialog("adminReasonDialog", "adminReasonConfirm");
  QTRY_COMPARE(requests("POST", "/api/admin/orders/11/refund"), 1);
  EXPECT_FALSE(rowButton("refund", "11")->isEnabled());
  EXPECT_TRUE(board->isBusy("refund:11"));
  // The button is disabled by now, so the action is started directly. This tests the guard in the
  // board itself: no second reason dialog may appear while "refund:11" is busy.
  board->startOffer(AdminOrderOffer::refund, AdminOrderRow::fromJson(boardRow(11, "cancelled", "paid")), {});
  QTest::qWait(50);
  EXPECT_EQ(openOrderDialog("adminReasonDialog"), nullptr);

  // The guard is per order: a running refund of 11 does not hold back the refund of 12.
  rowButton("refund", "12")->click();
  QTRY_VERIFY(openOrderDialog("adminReasonDialog"));
  pressInDialog("adminReasonDialog", "adminReasonConfirm");
  QTRY_COMPARE(requests("POST", "/api/admin/orders/12/refund"), 1);
  EXPECT_EQ(requests("POST", "/api/admin/orders/11/refund"), 1);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/admin/orders/12/refund").front().json(), Json::object());  // no reason typed

  // The guard is also per action. Order 11 is still being refunded, yet it can be deleted, because
  // "refund:11" and "delete:11" are separate keys.
  rowButton("delete", "11")->click();
  QTRY_VERIFY(openOrderDialog("kivoConfirmDialog"));
  pressInDialog("kivoConfirmDialog", "kivoConfirmOk");
  QTRY_COMPARE(requests("DELETE", "/api/admin/orders/11"), 1);
  board->startOffer(AdminOrderOffer::remove, AdminOrderRow::fromJson(boardRow(11, "cancelled", "paid")), {});
  QTest::qWait(50);
  EXPECT_EQ(openOrderDialog("kivoConfirmDialog"), nullptr);

  // Releases the answers of both refunds and the delete together, after which the busy keys must
  // be gone.
  m_clock.advance(60s);
  QTRY_VERIFY(!board->isBusy("refund:11"));
  QTRY_VERIFY(!board->isBusy("delete:11"));
}

TEST_F(AdminOrdersBoard, ConfirmSendsTheChosenMinutesAndReloadsTheCounts) {
  m_service.on("GET", QStringLiteral("/api/admin/orders"), FakeResponse::json(200, boardPage(Json::array({boardRow(1024, "pending")}))));
  m_service.on("POST", QStringLiteral("/api/admin/orders/1024/confirm"), FakeResponse::json(200, Json::object()));
  open();
  QTRY_VERIFY(rowButton("confirm", "1024"));
  EXPECT_EQ(rowButton("deliver", "1024"), nullptr);
  // The clock is not advanced in this test, so a further count request comes from the confirmation
  // and not from the 30 s poll.
  const int counts = countRequests();
  rowButton("confirm", "1024")->click();
  QTRY_VERIFY(openOrderDialog("adminPrepDialog"));
  pressInDialog("adminPrepDialog", "adminPrepConfirm");
  QTRY_COMPARE(m_service.requestsTo("POST", QStringLiteral("/api/admin/orders/1024/confirm")).size(), 1);
  // No time was picked in the dialog, so the 15 minutes are what it starts with.
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/admin/orders/1024/confirm")).front().json(), (Json{{"prep_minutes", 15}}));
  QTRY_VERIFY(KivoSnackBar::current(m_window.get()) && KivoSnackBar::current(m_window.get())->message() == "Order confirmed.");
  QTRY_COMPARE(countRequests(), counts + 1);
}

TEST_F(AdminOrdersBoard, AssignWithNoOnlineDriverSaysSoAndSendsNothing) {
  m_service.on("GET", QStringLiteral("/api/admin/orders"),
               FakeResponse::json(200, boardPage(Json::array({boardRow(30, "confirmed")}))));
  // The one driver there is offline. That must end the action with a message, before a dialog is
  // shown and before anything is sent.
  m_service.on("GET", QStringLiteral("/api/admin/delivery"),
               FakeResponse::json(200, Json{{"delivery", Json::array({Json{{"id", 5}, {"full_name", "Omar"}, {"status", "offline"}}})}}));
  open();
  QTRY_VERIFY(rowButton("assign_delivery", "30"));
  rowButton("assign_delivery", "30")->click();
  QTRY_VERIFY(KivoSnackBar::current(m_window.get()) &&
              KivoSnackBar::current(m_window.get())->message() == "No online driver is available for assignment right now.");
  EXPECT_EQ(openOrderDialog("adminDriverDialog"), nullptr);
  EXPECT_TRUE(m_service.requestsTo("POST", QStringLiteral("/api/admin/orders/30/assign-delivery")).isEmpty());

  // The second press must see this new answer, so the drivers are requested again for each press.
  // The status " ONLINE " counts as online despite its blanks and capitals.
  m_service.on("GET", QStringLiteral("/api/admin/delivery"),
               FakeResponse::json(200, Json{{"delivery", Json::array({Json{{"id", 5}, {"full_name", "Omar"}, {"phone", "0100"}, {"status", " ONLINE "}}})}}));
  m_service.on("POST", QStringLiteral("/api/admin/orders/30/assign-delivery"), FakeResponse::json(200, Json::object()));
  rowButton("assign_delivery", "30")->click();
  QTRY_VERIFY(openOrderDialog("adminDriverDialog"));
  pressInDialog("adminDriverDialog", "adminDriverConfirm");
  QTRY_COMPARE(m_service.requestsTo("POST", QStringLiteral("/api/admin/orders/30/assign-delivery")).size(), 1);
  // The dialog was confirmed without choosing, so its only driver was already selected.
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/admin/orders/30/assign-delivery")).front().json(),
            (Json{{"delivery_user_id", 5}}));
}

TEST_F(AdminOrdersBoard, CardsShowGroupFramesAndThePagerCountsOrders) {
  Json rows = Json::array();
  for (int i = 0; i < 6; ++i) {
    Json row = boardRow(200 + i, "pending");
    // Orders 201 to 203 share a key and form one group. With 200, 204 and 205 on their own, the
    // six orders make four entries.
    if (i >= 1 && i <= 3) row["multi_order_group_key"] = "g1";
    row["total"] = i == 1 ? "EGP 120.50" : i == 2 ? "95" : "EGP 10.00";
    rows.push_back(row);
  }
  m_service.on("GET", QStringLiteral("/api/admin/orders"), FakeResponse::json(200, boardPage(rows, 45)));
  auto* board = open(800);
  QTRY_VERIFY(m_window->findChild<QWidget*>(QStringLiteral("adminOrderGroupCard")));
  EXPECT_EQ(board->viewMode(), admin::AdminCollectionViewMode::cards);
  EXPECT_EQ(m_window->findChildren<QWidget*>(QStringLiteral("adminOrderGroupCard")).size(), 1);
  EXPECT_EQ(m_window->findChildren<QWidget*>(QStringLiteral("adminOrderCard")).size(), 6);
  // The frame adds up its three orders: 120.50 + 95 + 10.00 = 225.50.
  EXPECT_EQ(m_window->findChild<QLabel*>(QStringLiteral("adminOrderGroupTotal"))->text(), "EGP 225.50");
  // The downcast is valid only in the cards view, where the list holds groups; the table view has
  // a list of another type.
  auto* cards = static_cast<admin::PagedCardsSection<admin::AdminOrderCardGroup>*>(board->list());
  ASSERT_TRUE(cards->lastData());
  // The list holds 4 groups, but the pager keeps the service's total of 45 orders. The two numbers
  // count different things and must not be derived from each other.
  EXPECT_EQ(cards->lastData()->data.size(), 4u);
  EXPECT_EQ(cards->lastData()->pagination.total, 45);

  // Tapping the current lane does nothing; another lane starts a new list at page 1.
  const QWidget* list = board->list();
  const int pages = int(m_service.requestsTo("GET", QStringLiteral("/api/admin/orders")).size());
  board->laneChips()[0]->click();
  QTest::qWait(50);
  EXPECT_EQ(board->list(), list);
  EXPECT_EQ(int(m_service.requestsTo("GET", QStringLiteral("/api/admin/orders")).size()), pages);
  board->laneChips()[2]->click();
  QTRY_COMPARE(int(m_service.requestsTo("GET", QStringLiteral("/api/admin/orders")).size()), pages + 1);
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/orders")).back().queryValue("status_group"), "cancelled");
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/orders")).back().queryValue("page"), "1");
}

// ---- The order page ----------------------------------------------------------------------------

Json detailOrder() {
  // The id is a display text whose digits, 102, form the number used in the request paths. The
  // tests open the page both as "#A-102" and as "102".
  return Json{{"id", "#A-102"},
              {"status", "pending"},
              {"seller", "Nile Bakery"},
              {"customer", "Mona"},
              {"total", 120},
              {"createdAt", "2026-12-17 10:00"},
              {"confirmed_at", "2026-12-17 10:05"},
              {"seller_lat", 30.04},
              {"seller_lng", 31.23},
              {"lineItems", Json::array({Json{{"id", 15}, {"name", "Shawarma"}, {"qty", 2}, {"price", 40}}})}};
}

// Takes over the service, clock and navigator of the board tests and opens the order page in the
// window instead of the board.
class AdminOrderPageTest : public AdminOrdersBoard {
protected:
  AdminOrderInfoScreen* openPage(const QString& id, int width = 1280) {
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.currentUser = [this] { return m_user; };
    deps.time = &m_clock;
    return test::showAdminOrderPage(m_window, &m_navigator, id, deps, width);
  }
  // The placeholder cards of sections that have not been opened yet. Hidden ones are left out,
  // because findChildren returns them as well.
  QList<QWidget*> showCards() const {
    QList<QWidget*> found;
    for (QWidget* card : m_window->findChildren<QWidget*>(QStringLiteral("adminOrderDeferred"))) {
      if (card->isVisible()) found << card;
    }
    return found;
  }
};

TEST_F(AdminOrderPageTest, AFailedReloadKeepsTheRecordUnderTheBannerUntilAGoodOne) {
  // The answers are given in turn: the first load, a refresh that fails, and a refresh that
  // succeeds.
  m_service.onSequence("GET", QStringLiteral("/api/admin/orders/102"),
                       {FakeResponse::json(200, Json{{"order", detailOrder()}}), FakeResponse::json(500, Json{{"message", "x"}}),
                        FakeResponse::json(200, Json{{"order", detailOrder()}})});
  auto* page = openPage(QStringLiteral("#A-102"));
  QTRY_COMPARE(page->load(), AdminOrderInfoScreen::Load::ready);
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/orders/102")).size(), 1);
  test::startTask(page->refresh());
  // The state is failed although a record is still held. The banner marks that record as possibly
  // outdated and the header remains on screen, unlike a first load that fails.
  QTRY_COMPARE(page->load(), AdminOrderInfoScreen::Load::failed);
  EXPECT_TRUE(page->showsSyncBanner());
  QTRY_VERIFY(m_window->findChild<QWidget*>(QStringLiteral("adminOrderSyncBanner")));
  EXPECT_TRUE(m_window->findChild<QWidget*>(QStringLiteral("adminOrderHeader")));
  test::startTask(page->refresh());
  QTRY_COMPARE(page->load(), AdminOrderInfoScreen::Load::ready);
  EXPECT_FALSE(page->showsSyncBanner());
}

// The service refuses the order: the page says the administrator is not allowed and asks for the
// order no more by itself, where an outage would retry every 12 s.
TEST_F(AdminOrderPageTest, ARefusedOrderSaysItIsNotAllowedAndAsksNoMoreByItself) {
  const QString path = QStringLiteral("/api/admin/orders/102");
  m_service.on("GET", path, FakeResponse::json(403, Json{{"message", "This action is unauthorized."}}));
  auto* page = openPage(QStringLiteral("102"));
  QTRY_COMPARE(page->load(), AdminOrderInfoScreen::Load::failed);
  // What stands in the order's place once it is shown: the card of an outage or of a refusal.
  const auto inPlace = [page]() -> QWidget* {
    for (QWidget* part : page->findChildren<QWidget*>()) {
      const QString name = part->objectName();
      if (part->isVisible() && (name == QLatin1String("adminOrderMaintenance") || name == QLatin1String("kivoNotAllowed"))) return part;
    }
    return nullptr;
  };
  // Waiting for a size as well as for the widget makes sure that it has been laid out, as the text
  // below is read from what is painted.
  QTRY_VERIFY(inPlace() && !inPlace()->size().isEmpty());
  // Each shown line as drawn (the card's shadow draws it through a picture of the whole).
  QString seen;
  for (QLabel* line : inPlace()->findChildren<QLabel*>()) {
    // Line breaks inside a label become blanks, so a wrapped sentence can still be found as a
    // whole. The break added after each label keeps the words of two labels from joining into a
    // false match.
    if (line->isVisible()) seen += test::seenFromLeft(line).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n');
  }
  EXPECT_TRUE(seen.contains(QStringLiteral("You are not allowed to perform this action."))) << seen.toStdString();
  EXPECT_FALSE(seen.contains(QStringLiteral("Quick Updates in Progress"))) << seen.toStdString();
  // Goes through five retry periods one by one, with a real pause after each, so that a retry
  // would reach the service and be counted.
  for (int step = 0; step < 5; ++step) {
    m_clock.advance(12s);
    QTest::qWait(20);
  }
  EXPECT_EQ(m_service.requestsTo("GET", path).size(), 1);
}

TEST_F(AdminOrderPageTest, OnANarrowWindowBothSectionsWaitBehindShowAndWideningOpensNothing) {
  m_service.on("GET", QStringLiteral("/api/admin/orders/102"), FakeResponse::json(200, Json{{"order", detailOrder()}}));
  auto* page = openPage(QStringLiteral("102"), 700);
  QTRY_COMPARE(page->load(), AdminOrderInfoScreen::Load::ready);
  // The two cards stand for the timeline and the map, neither of which is built until it is asked
  // for.
  QTRY_COMPARE(showCards().size(), 2);
  m_window->resize(1200, 900);
  // Refreshes after widening, so the sections are also checked after a new answer has been shown
  // at the wide size.
  test::startTask(page->refresh());
  // Waits for the second request first, because load() may still read ready from the first load
  // and the next check would then pass too early.
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/admin/orders/102")).size(), 2);
  QTRY_COMPARE(page->load(), AdminOrderInfoScreen::Load::ready);
  EXPECT_EQ(showCards().size(), 2);
  EXPECT_FALSE(page->timelineOpened());
  EXPECT_FALSE(page->mapOpened());
  m_window->findChild<QPushButton*>(QStringLiteral("adminOrderTimelineShow"))->click();
  QTRY_VERIFY(m_window->findChild<QWidget*>(QStringLiteral("adminOrderTimelineCard")));
}

TEST_F(AdminOrderPageTest, DeleteGoesByTheDigitsOfTheRouteIdAndRefusesAnIdWithoutAny) {
  m_service.on("GET", QStringLiteral("/api/admin/orders/*"), FakeResponse::json(200, Json{{"order", detailOrder()}}));
  // The delay keeps the delete running long enough to see the disabled button and to try a second
  // delete.
  m_service.on("DELETE", QStringLiteral("/api/admin/orders/102"), FakeResponse::json(200, Json::object()).withDelay(5s));
  auto* page = openPage(QStringLiteral("#A-102"));
  QTRY_COMPARE(page->load(), AdminOrderInfoScreen::Load::ready);
  auto* remove = m_window->findChild<QToolButton*>(QStringLiteral("adminOrderDelete"));
  ASSERT_NE(remove, nullptr);
  remove->click();
  QTRY_VERIFY(openOrderDialog("kivoConfirmDialog"));
  EXPECT_EQ(openOrderDialog("kivoConfirmDialog")->findChild<QLabel*>(QStringLiteral("kivoConfirmMessage"))->text(),
            "Delete order #A-102? This cannot be undone.");
  pressInDialog("kivoConfirmDialog", "kivoConfirmOk");
  QTRY_COMPARE(m_service.requestsTo("DELETE", QStringLiteral("/api/admin/orders/102")).size(), 1);
  EXPECT_TRUE(page->isDeleting());
  EXPECT_FALSE(remove->isEnabled());
  // Calls the action directly, past the disabled button. While a delete is running it must neither
  // ask again nor send a second request.
  test::startTask(page->deleteOrder());
  QTest::qWait(50);
  EXPECT_EQ(openOrderDialog("kivoConfirmDialog"), nullptr);
  m_clock.advance(5s);
  // The page leaves once, and only after the service has answered.
  QTRY_COMPARE(m_navigator.pops, 1);
  EXPECT_EQ(m_service.requestsTo("DELETE", QStringLiteral("/api/admin/orders/102")).size(), 1);

  // The id has no digits, so the order is loaded by the text as it stands. The service answers
  // with the record "#A-102", yet the delete is still refused: the number comes from the id the
  // page was opened with and not from the loaded record.
  openPage(QStringLiteral("abc"));
  QTRY_VERIFY(m_window->findChild<QToolButton*>(QStringLiteral("adminOrderDelete")));
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/admin/orders/abc")).size(), 1);
  m_window->findChild<QToolButton*>(QStringLiteral("adminOrderDelete"))->click();
  QTRY_VERIFY(KivoSnackBar::current(m_window.get()) && KivoSnackBar::current(m_window.get())->message() == "Unexpected error");
  EXPECT_EQ(openOrderDialog("kivoConfirmDialog"), nullptr);
}

}  // namespace
}  // namespace kivo
