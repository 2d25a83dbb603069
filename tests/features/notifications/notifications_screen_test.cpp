/*
 * Drives the notifications screen as a user would, with clicks, keys and lifecycle changes,
 * against a fake service, a hand-moved clock and a navigator that records where it was sent. A
 * test scripts the replies, calls open() and then waits with the QTRY macros, which keep the event
 * loop running until the replies have been handled. The held page and the visible cards are then
 * compared with what the service sent. The step queue and the lifecycle object are shared by the
 * whole process, so the fixture empties the queue before and after a test. The pure page functions
 * are tested separately, without a screen.
 */
#include "features/notifications/presentation/notifications_screen.h"

#include "core/widgets/kivo_spinner.h"

#include "core/navigation/navigation_throttle.h"
#include "core/network/kivo_http_client.h"
#include "core/platform/app_lifecycle.h"
#include "features/notifications/domain/notification_list_pages.h"
#include "features/notifications/notification_test_users.h"
#include "features/notifications/presentation/notification_card.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace kivo {
namespace {

using test::FakeResponse;
namespace users = test::notification_users;

// The row id and the order number are separate on purpose: rows n1 and n2 that both carry order 7
// are two notifications about one thing, which is what the duplicate rules work on. A null read_at
// makes the row unread.
Json orderRow(int id, int order, bool read = false) {
  return Json{{"id", "n" + std::to_string(id)},
              {"title", "Order update"},
              {"message", "Order update"},
              {"url", "/seller/orders"},
              {"read_at", read ? Json("2026-01-01T00:00:00Z") : Json(nullptr)},
              {"created_at", "2026-12-15T07:00:00Z"},
              {"data", {{"meta", {{"type", "order"}, {"entity", "order"}, {"entity_id", order}, {"status", "pending"}}}}}};
}

// The total is fixed at 60 whatever the number of rows, so tests that look at the total count from
// 60.
Json pageOf(Json rows, int current, int last) {
  return Json{{"data", std::move(rows)}, {"meta", {{"current_page", current}, {"last_page", last}, {"per_page", 20}, {"total", 60}}}};
}

class NotificationsScreenTest : public ::testing::Test {
protected:
  // This is the location the screen is opened at; the opening test expects it in the step queue,
  // and the back test expects the seller home derived from it.
  NotificationsScreenTest() : navigator(QStringLiteral("/seller/notifications")) {
    EXPECT_TRUE(service.start());
    service.on("GET", "/sanctum/csrf-cookie", FakeResponse(204).withCookie("XSRF-TOKEN", "t"));
    http = test::makeTestHttpClient(service);
    AppStepQueue::instance().clear();
  }
  ~NotificationsScreenTest() override { AppStepQueue::instance().clear(); }

  // Calling this again replaces the holder and so deletes the earlier screen, which makes pointers
  // to its cards invalid. The locale and the navigator are put on the holder before the screen is
  // created, so they are already in place when its constructor runs.
  NotificationsScreen& open(QLocale locale = QLocale(QLocale::English)) {
    holder = std::make_unique<QWidget>();
    holder->setLocale(locale);
    ScreenNavigator::attach(holder.get(), &navigator);
    NotificationsScreenDeps deps;
    deps.http = http.get();
    deps.currentUser = [] { return users::seller(); };
    // The reference is taken by value, so the coroutine keeps its own copy. The answer is whatever
    // lookupAnswer holds at the time of the call, and an empty one means nothing was found.
    deps.lookupOrderId = [this](QString reference) -> QCoro::Task<QString> {
      lookedUp << reference;
      co_return lookupAnswer;
    };
    deps.time = &clock;
    screen = new NotificationsScreen(std::move(deps), holder.get());
    holder->resize(600, 800);
    holder->show();
    return *screen;
  }
  // Lists the requested page numbers in the order of arrival; a request without a page parameter
  // would show up as 0.
  QList<int> pagesAsked() const {
    QList<int> pages;
    for (const auto& request : service.requestsTo("GET", "/api/notifications")) {
      pages << request.queryValue("page").value_or("0").toInt();
    }
    return pages;
  }
  QStringList rowNames() const {
    QStringList names;
    for (NotificationCard* card : screen->cards()) names << card->objectName();
    return names;
  }

  // The holder is declared after the service, client, clock and navigator, so it is destroyed
  // before them and the screen never outlives what it points to.
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::ManualTimeSource clock;
  test::RecordingNavigator navigator;
  std::unique_ptr<QWidget> holder;
  // Owned by the holder through the Qt parent link, and null until open() has run.
  NotificationsScreen* screen = nullptr;
  QStringList lookedUp;
  QString lookupAnswer;
};

TEST(NotificationListPages, KeepOneRowPerThing) {
  // The pairs are row id and order number, so {2, 7} is row n2 about order 7.
  const auto page = [](std::vector<std::pair<int, int>> rows, int current, int last, int total) {
    NotificationsPage p;
    for (auto [id, order] : rows) p.data.append(AppNotification::fromJson(orderRow(id, order)));
    p.currentPage = current;
    p.lastPage = last;
    p.perPage = 20;
    p.total = total;
    return p;
  };
  const auto ids = [](const NotificationsPage& p) {
    QStringList out;
    for (const auto& n : p.data) out << n.id;
    return out;
  };
  // The service's first row of a thing is kept.
  EXPECT_EQ(ids(normalizeNotificationsPage(page({{1, 7}, {2, 7}, {3, 8}}, 1, 1, 0))), (QStringList{"n1", "n3"}));
  // A total of 0 cannot be right with two rows present, so it is raised to 2.
  EXPECT_EQ(normalizeNotificationsPage(page({{1, 7}, {3, 8}}, 1, 1, 0)).total, 2);

  // Merge: the later incoming duplicate takes the earlier place; held rows not returned stay below.
  const NotificationsPage merged =
      mergeNotificationsPages(page({{10, 1}, {11, 2}, {12, 3}}, 2, 2, 3), page({{20, 2}, {21, 4}, {22, 2}}, 1, 5, 9));
  // Order 2 comes in twice, as n20 and n22: n22 wins but sits in the first place, where n20 was.
  // The held n11 is dropped because its order came back, while n10 and n12, about orders 1 and 3,
  // follow below.
  EXPECT_EQ(ids(merged), (QStringList{"n22", "n21", "n10", "n12"}));
  // Paging is taken from the incoming page: page 1 of 5 with a total of 9 replaces page 2 of 2
  // with 3.
  EXPECT_EQ(merged.currentPage, 1);
  EXPECT_EQ(merged.lastPage, 5);
  EXPECT_EQ(merged.total, 9);

  // Append: held rows win over the further page's.
  const NotificationsPage appended =
      appendNotificationsPage(page({{10, 1}, {11, 2}}, 1, 3, 40), page({{20, 2}, {21, 4}}, 2, 2, 4));
  // Row n20 is dropped because order 2 is already held as n11, so only n21 is added.
  EXPECT_EQ(ids(appended), (QStringList{"n10", "n11", "n21"}));
  // The page number moves on to 2, but the held last page 3 and total 40 stay, although the
  // further page reports 2 and 4.
  EXPECT_EQ(appended.currentPage, 2);
  EXPECT_EQ(appended.lastPage, 3);
  EXPECT_EQ(appended.total, 40);
}

TEST_F(NotificationsScreenTest, ASilentRefreshKeepsFurtherPagesBelowAndLoadMoreAsksPageTwoAgain) {
  // The reply handler reads this flag at each request, so flipping it later changes what page 1
  // returns.
  bool newRow = false;
  service.on("GET", "/api/notifications", [&newRow](const test::RecordedRequest& request) {
    const int page = request.queryValue("page").value_or("1").toInt();
    Json rows = Json::array();
    if (page == 1 && newRow) rows.push_back(orderRow(99, 99));
    for (int i = 0; i < 20; ++i) {
      // Rows are numbered through across pages: page 1 gives 1 to 20 and page 2 gives 21 to 40.
      const int n = (page - 1) * 20 + i + 1;
      rows.push_back(orderRow(n, n));
    }
    return FakeResponse::json(200, pageOf(rows, page, 3));
  });
  NotificationsScreen& list = open();
  QTRY_COMPARE(list.cards().size(), 20);
  auto* more = list.findChild<QPushButton*>("loadMore");
  ASSERT_TRUE(more->isVisible());

  auto* ring = more->findChild<KivoButtonSpinner*>();
  ASSERT_NE(ring, nullptr);
  QTest::mouseClick(more, Qt::LeftButton);
  // While the page is on its way the button waits with a turning ring in place of its icon.
  EXPECT_FALSE(more->isEnabled());
  EXPECT_TRUE(ring->isRunning());
  QTRY_COMPARE(list.cards().size(), 40);
  EXPECT_EQ(list.pageCounter(), 2);
  EXPECT_TRUE(more->isEnabled());
  EXPECT_FALSE(ring->isRunning());

  newRow = true;
  // Moving the clock on by three seconds makes the silent refresh due, with no real waiting. Its
  // 21 rows, n99 and n1 to n20, go on top and the held n21 to n40 stay below, which gives 41.
  clock.advance(3s);
  QTRY_COMPARE(list.cards().size(), 41);
  QStringList expected{"notif_n99"};
  for (int n = 1; n <= 40; ++n) expected << QStringLiteral("notif_n%1").arg(n);
  EXPECT_EQ(rowNames(), expected);
  // The refresh sets the counter back to 1, so the next click asks for page 2 again. A row pushed
  // over the page border by the new one would otherwise be skipped.
  EXPECT_EQ(list.pageCounter(), 1);
  EXPECT_EQ(list.heldPage()->currentPage, 1);

  QTest::mouseClick(more, Qt::LeftButton);
  // The fourth request only shows that the question was sent; the rows can be compared once the
  // button is enabled again, when the reply has been handled.
  QTRY_COMPARE(pagesAsked().size(), 4);
  QTRY_VERIFY(more->isEnabled());
  EXPECT_EQ(pagesAsked(), (QList<int>{1, 2, 1, 2}));
  // Page 2 brings n21 to n40 a second time, and the append drops them because they are already
  // held.
  EXPECT_EQ(rowNames(), expected);
  EXPECT_TRUE(more->isVisible());  // page 2 of 3
}

TEST_F(NotificationsScreenTest, InArabicALatinTitleAndMessageReadFromTheRight) {
  service.on("GET", "/api/notifications", [](const test::RecordedRequest&) {
    Json row{{"id", "n1"}, {"title", "New arrivals"}, {"message", "Fresh mangoes (3 kg) are in"},
             {"type", "seller_store"}, {"created_at", "2026-12-15T07:00:00Z"},
             {"data", {{"meta", {{"type", "seller_store"}, {"entity", "store"}, {"store_id", 12}}}}}};
    return FakeResponse::json(200, pageOf(Json::array({row}), 1, 1));
  });
  // Opening the screen a second time replaces the English one, so the card must be looked up anew
  // in each round.
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic);
    NotificationsScreen& list = open(QLocale(arabic ? QLocale::Arabic : QLocale::English));
    QTRY_COMPARE(list.cards().size(), 1);
    NotificationCard* card = list.cards().first();
    for (const char* name : {"notificationTitle", "notificationMessage"}) {
      const QString text = card->findChild<QLabel*>(name)->text();
      // Qt judges direction by the first strong character, so a right-to-left mark, U+200F, in
      // front is enough to turn a Latin text around. Taking the mark out must leave a text that
      // reads from the left again.
      EXPECT_EQ(text.isRightToLeft(), arabic) << name;
      EXPECT_FALSE(QString(text).remove(QChar(0x200F)).isRightToLeft()) << name;  // the words stay Latin
    }
  }
}

TEST_F(NotificationsScreenTest, OpeningMarksReadRemembersTheListAndFindsOrdersByTheirReference) {
  // The order number 0 is only a filler; the next line replaces the whole meta with one whose
  // entity_id is a text reference.
  Json byReference = orderRow(2, 0);
  byReference["data"]["meta"] = Json{{"type", "order"}, {"entity", "order"}, {"entity_id", "ORD-2024-77"}};
  service.on("GET", "/api/notifications", FakeResponse::json(200, pageOf(Json::array({orderRow(1, 31), byReference, orderRow(3, 32, true)}), 1, 1)));
  // The service confirms without a time of reading.
  service.on("POST", "/api/notifications/n1/read", FakeResponse::json(200, Json{{"data", {{"id", "n1"}}}}));
  service.on("POST", "/api/notifications/n2/read", FakeResponse::json(200, Json{{"data", {{"id", "n2"}}}}));
  NotificationsScreen& list = open();
  QTRY_COMPARE(list.cards().size(), 3);
  EXPECT_TRUE(list.findChild<QToolButton*>("markAllRead")->isVisibleTo(&list));

  auto* first = list.findChild<NotificationCard*>("notif_n1");
  // The card is opened from the keyboard here and by mouse further down, so both ways are covered.
  first->setFocus();
  QTest::keyClick(first, Qt::Key_Return);
  // The row's URL is only the list, /seller/orders; the entity_id 31 from its meta completes the
  // route.
  QTRY_COMPARE(navigator.pushed, QStringList{"/seller/orders/31"});
  // The list's own location is queued before leaving, so that going back can return to it.
  EXPECT_EQ(AppStepQueue::instance().steps(), QStringList{"/seller/notifications"});
  QTRY_VERIFY(list.heldPage()->data[0].isRead());
  // The confirmation carried no read_at, so the screen has to supply a time itself; without one
  // the row would count as unread again.
  EXPECT_FALSE(list.heldPage()->data[0].readAt->isEmpty());

  // An already read row sends nothing and opens at once.
  QTest::mouseClick(list.findChild<NotificationCard*>("notif_n3"), Qt::LeftButton);
  QTRY_COMPARE(navigator.pushed.size(), 2);
  EXPECT_EQ(navigator.pushed[1], "/seller/orders/32");
  EXPECT_TRUE(service.requestsTo("POST", "/api/notifications/n3/read").isEmpty());

  // "ORD-2024-77" would open order 77: the order that carries the reference opens instead, and
  // the resolved route stays when the look-up finds nothing.
  lookupAnswer = QStringLiteral("5");
  test::runTask(list.openNotification(list.heldPage()->data[1]));
  // Just one look-up is recorded, so the rows with the plain numbers 31 and 32 were opened without
  // asking.
  EXPECT_EQ(lookedUp, QStringList{"ORD-2024-77"});
  EXPECT_EQ(navigator.pushed.last(), "/seller/orders/5");
  lookupAnswer.clear();
  test::runTask(list.openNotification(list.heldPage()->data[1]));
  EXPECT_EQ(navigator.pushed.last(), "/seller/orders/77");
}

TEST_F(NotificationsScreenTest, DeleteFromTheMenuMarkAllAndFailures) {
  service.on("GET", "/api/notifications", FakeResponse::json(200, pageOf(Json::array({orderRow(1, 31), orderRow(2, 32)}), 1, 1)));
  service.on("DELETE", "/api/notifications/n1", FakeResponse::json(500, Json{{"message", "Server busy"}}));
  service.on("DELETE", "/api/notifications/n2", FakeResponse::json(200, Json{{"message", "ok"}}));
  NotificationsScreen& list = open();
  QTRY_COMPARE(list.cards().size(), 2);

  // The menu offers what the row allows; its Delete stands in for the swipe.
  auto* card = list.findChild<NotificationCard*>("notif_n2");
  // Built without a parent, the menu has no other owner, so the unique_ptr must delete it.
  std::unique_ptr<QMenu> menu(card->buildOptionsMenu(nullptr));
  QStringList entries;
  for (QAction* action : menu->actions()) entries << action->objectName();
  // The markAsRead entry is there because row n2 is unread.
  EXPECT_EQ(entries, (QStringList{"viewDetails", "markAsRead", "delete"}));
  menu->findChild<QAction*>("delete")->trigger();
  QTRY_COMPARE(list.cards().size(), 1);
  // The fixed total of 60 goes down by one without a reload.
  EXPECT_EQ(list.heldPage()->total, 59);

  // A refused deletion keeps the row.
  EXPECT_FALSE(test::runTask(list.deleteNotification(list.heldPage()->data[0])));
  EXPECT_EQ(list.cards().size(), 1);

  // Mark all read: a full reload follows; a failure leaves the rows.
  service.on("POST", "/api/notifications/read-all", FakeResponse::json(200, Json{{"message", "ok"}}));
  // The new reply must be in place before the click, since the reload that follows asks this route
  // again.
  service.on("GET", "/api/notifications", FakeResponse::json(200, pageOf(Json::array({orderRow(1, 31, true)}), 1, 1)));
  QTest::mouseClick(list.findChild<QToolButton*>("markAllRead"), Qt::LeftButton);
  // The held page is tested first, so a moment without one during the reload counts as "not yet"
  // and is not dereferenced.
  QTRY_VERIFY(list.heldPage() && list.heldPage()->data.size() == 1 && list.heldPage()->data[0].isRead());
  // With no unread row left there is nothing to mark, so the button is hidden.
  EXPECT_FALSE(list.findChild<QToolButton*>("markAllRead")->isVisibleTo(&list));
}

TEST_F(NotificationsScreenTest, AFailedFirstLoadShowsRetryAndAResumeReloads) {
  service.on("GET", "/api/notifications", FakeResponse::json(500, Json{{"message", "down"}}));
  NotificationsScreen& list = open();
  QTRY_VERIFY(list.findChild<QWidget*>("notificationsError")->isVisibleTo(&list));

  service.on("GET", "/api/notifications", FakeResponse::json(200, pageOf(Json::array(), 1, 1)));
  QTest::mouseClick(list.findChild<QPushButton*>("retryNotifications"), Qt::LeftButton);
  // An empty list has a view of its own, distinct from the error view shown after the failed load.
  QTRY_VERIFY(list.findChild<QWidget*>("notificationsEmpty")->isVisibleTo(&list));

  // The earlier loads are counted first, so that only the request caused by resuming is measured.
  const int before = service.requestsTo("GET", "/api/notifications").size();
  AppLifecycle::instance().setState(AppLifecycle::State::paused);
  EXPECT_EQ(service.requestsTo("GET", "/api/notifications").size(), before);
  AppLifecycle::instance().setState(AppLifecycle::State::resumed);
  QTRY_COMPARE(service.requestsTo("GET", "/api/notifications").size(), before + 1);
}

TEST_F(NotificationsScreenTest, BackPopsElseTakesTheStepElseTheAreaHome) {
  service.on("GET", "/api/notifications", FakeResponse::json(200, pageOf(Json::array(), 1, 1)));
  NotificationsScreen& list = open();
  // Back has three choices in a fixed order: pop if the navigator can, otherwise go to the queued
  // step, otherwise go to the home of the current area.
  navigator.poppable = true;
  list.handleBack();
  EXPECT_EQ(navigator.pops, 1);
  navigator.poppable = false;
  AppStepQueue::instance().pushStep(QStringLiteral("/seller/orders?tab=new"));
  list.handleBack();
  EXPECT_EQ(navigator.gone, QStringList{"/seller/orders?tab=new"});
  // The step was used up by the call before, so this one falls through to the area home.
  list.handleBack();
  EXPECT_EQ(navigator.gone.last(), "/seller/home");

  // The delivery office goes to an orders page, not a home page, and paths without a home of their
  // own, such as /captain, end at the customer home.
  const std::pair<const char*, const char*> homes[] = {
      {"/admin/notifications", "/admin/home"},
      {"/delivery-office/notifications", "/delivery/orders"},
      {"/customer-service/notifications", "/customer-service/home"},
      {"/captain/notifications", "/customer/home"},
      {"/notifications", "/customer/home"},
  };
  for (const auto& [path, home] : homes) EXPECT_EQ(NotificationsScreen::fallbackHomeFor(path), home) << path;
}

}  // namespace
}  // namespace kivo
