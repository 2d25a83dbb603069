/*
 * Checks the seller's prep queue at two levels. The grouping and age functions are called directly
 * on hand-built orders. The screen then runs against a fake orders service and a device snapshot
 * file in a temporary home, and merges what it reads from both. The fixture's service answers from
 * fields that a test may change between reads. A device file has to be written before the load
 * that should see it, which is started by open(), the 15-second timer or the retry button.
 */
#include "features/dashboard/presentation/screens/seller/orders/seller_prep_queue_screen.h"

#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "features/dashboard/presentation/seller/seller_desk_test_support.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kivo {
namespace {

using test::FakeResponse;

SellerOrder queuedOnline(const char* id, const char* created, const char* name, std::int64_t qty) {
  SellerOrder order;
  order.id = QString::fromUtf8(id);
  order.customerName = QStringLiteral("Mona");
  order.createdAtIso = QString::fromUtf8(created);
  SellerOrderItem item;
  item.name = QString::fromUtf8(name);
  item.qty = qty;
  item.notes = QStringLiteral("no onions");
  order.items.push_back(item);
  return order;
}

// The optional queue number decides the code a line shows: 12 gives K12, while an empty one falls
// back to the order id.
SellerPosStoredOrder queuedCounter(const char* id, std::optional<std::int64_t> queue, const char* name, std::int64_t qty) {
  SellerPosStoredOrder order;
  order.id = QString::fromUtf8(id);
  order.queueNumber = queue;
  order.createdAtIso = QStringLiteral("2026-12-15T09:58:01.000");
  order.items.push_back(SellerPosStoredOrderItem{QString::fromUtf8(name), qty, 10.0, QStringLiteral("Large")});
  return order;
}

// "Falafel " from online (2) and "Falafel" from the counter (4) meet in one group of 6 because
// names are trimmed before they are compared. Tea also reaches 6 with 3 and 3, so the tie is
// settled by name. The blank name becomes "-" and comes last with a total of 1.
TEST(PrepQueue, GroupsBothSourcesByTrimmedNameLargestFirst) {
  const std::vector<seller::PrepQueueGroup> groups = seller::buildPrepQueue(
      {queuedOnline("7", "2026-12-15T07:55:00Z", "Falafel ", 2), queuedOnline("8", "", "Tea", 3)},
      {queuedCounter("POS-1", 12, "Falafel", 4), queuedCounter("POS-2", std::nullopt, "  ", 1), queuedCounter("POS-3", 5, "Tea", 3)},
      false);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].key, "Falafel");
  EXPECT_EQ(groups[0].total, 6);
  ASSERT_EQ(groups[0].lines.size(), 2u);
  EXPECT_EQ(groups[0].lines[0].code, "K7");
  EXPECT_EQ(groups[0].lines[0].source, "online");
  EXPECT_EQ(groups[0].lines[1].code, "K12");
  EXPECT_EQ(groups[0].lines[1].options, "Large");
  EXPECT_EQ(groups[1].key, "Tea");  // 6 as well: by name after "Falafel"
  EXPECT_EQ(groups[2].key, "-");
  EXPECT_EQ(groups[2].lines[0].code, "KPOS-2");  // no queue number: the id
}

TEST(PrepQueue, AgesInWholeMinutes) {
  // The present moment is ten o'clock local time. The text without a zone is read as local, so
  // 09:58:01 is 119 seconds back and rounds down to one minute. The text ending in Z is UTC, and
  // 07:53 is seven minutes back just where local time runs two hours ahead of UTC.
  const QDateTime now(QDate(2026, 12, 15), QTime(10, 0), Qt::LocalTime);
  EXPECT_EQ(seller::prepQueueAge("2026-12-15T09:58:01", now, false), "1m");  // 119 seconds
  EXPECT_EQ(seller::prepQueueAge("2026-12-15T07:53:00Z", now, true), QString::fromUtf8("7 د"));
  EXPECT_EQ(seller::prepQueueAge("soon", now, false), "N/A");
  EXPECT_EQ(seller::prepQueueAge("", now, true), QString::fromUtf8("غير متاح"));
}

class SellerPrepQueueTest : public test::CatalogueScreenTest {
protected:
  SellerPrepQueueTest() {
    // The answer is built when a request arrives, so a test that changes m_online affects the next
    // read without registering the route again. The pagination names page 1 as the last, so one
    // request completes a load.
    m_service.on("GET", "/api/seller/orders", [this](const test::RecordedRequest&) {
      return FakeResponse::json(m_status, Json{{"orders", m_online}, {"pagination", {{"current_page", 1}, {"last_page", 1}}}});
    });
  }

  // Opening with WriteOnly truncates, so a second call replaces the earlier text. The file closes
  // when the function returns, and the bytes are then there for the next load.
  void writeDevice(const QByteArray& text) {
    const QString path = sellerPosSnapshotPath("42");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  void open() {
    SellerPrepQueueScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    AppUser owner = test::deskOwner();
    // The padding is deliberate: the snapshot file is stored under "42", so the screen finds it
    // only if it trims the owner's id.
    owner.id = QStringLiteral(" 42 ");
    deps.currentUser = [owner] { return std::optional<AppUser>(owner); };
    m_screen = new SellerPrepQueueScreen(std::move(deps));
    showScreen(m_screen);
    // Both end states are accepted, so a failing load does not run into the timeout here; the test
    // itself checks which one was reached.
    QTRY_VERIFY(m_screen->phase() == SellerPrepQueueScreen::Phase::loaded || m_screen->phase() == SellerPrepQueueScreen::Phase::failed);
  }

  test::TempHome m_home;
  Json m_online = Json::array({Json{{"id", 7},
                                    {"customerName", "Mona"},
                                    {"created_at_iso", "2026-12-15T07:52:00Z"},
                                    {"items", Json::array({Json{{"name", "Falafel"}, {"qty", 2}}})}}});
  int m_status = 200;
  SellerPrepQueueScreen* m_screen = nullptr;
};

TEST_F(SellerPrepQueueTest, ShowsTheOpenOrdersOfBothSourcesAndOpensThem) {
  // The open orders count, not the recorded sales.
  writeDevice(R"({"orders": [{"id": "POS-1", "queueNumber": 3, "createdAtIso": "2026-12-15T09:55:00.000",
                              "items": [{"name": "Falafel", "qty": 1, "selectedSummary": "Spicy"}]}],
                  "salesOrders": [{"id": "POS-0", "items": [{"name": "Tea", "qty": 9}]}]})");
  open();
  const QList<test::RecordedRequest> reads = m_service.requestsTo("GET", "/api/seller/orders");
  ASSERT_EQ(reads.size(), 1);
  EXPECT_EQ(reads[0].queryValue("scope"), "current");
  EXPECT_EQ(reads[0].queryValue("per_page"), "100");
  // One group proves that the nine teas under salesOrders were left out. Its heading adds two
  // falafel from online to one from the counter.
  ASSERT_EQ(m_screen->groups().size(), 1u);
  EXPECT_EQ(shown<QLabel>("sellerPrepQueueHeading")->text(), QString::fromUtf8("Falafel × 3"));
  const QList<QLabel*> titles = m_window->findChildren<QLabel*>("sellerPrepQueueLineTitle");
  ASSERT_EQ(titles.size(), 2);
  EXPECT_EQ(titles[1]->text(), QString::fromUtf8("POS • \u2066K3\u2069 • -"));  // the code isolated left to right
  EXPECT_EQ(m_window->findChildren<QLabel*>("sellerPrepQueueLineDetail")[1]->text(), QString::fromUtf8("Qty: 1 • Spicy"));
  EXPECT_EQ(m_window->findChildren<QLabel*>("sellerPrepQueueLineAge")[0]->text(), "8m");

  const QList<QWidget*> lines = m_window->findChildren<QWidget*>("sellerPrepQueueLine");
  // The online line leads to the route of its own order, while the counter line leads to the
  // shared history route, which carries no id.
  QTest::mouseClick(lines[0], Qt::LeftButton);
  QTest::mouseClick(lines[1], Qt::LeftButton);
  QTRY_COMPARE(m_navigator.pushed, (QStringList{"/seller/orders/7", "/seller/pos/history"}));

  // Every 15 seconds the queue is read again; the ages follow the clock.
  m_clock.advance(std::chrono::seconds(15 * 4));
  QTRY_COMPARE(int(m_service.requestsTo("GET", "/api/seller/orders").size()), 5);
  // The request count rises before the answer has been shown, so the label is read only once the
  // screen is loaded again.
  QTRY_VERIFY(m_screen->phase() == SellerPrepQueueScreen::Phase::loaded);
  EXPECT_EQ(m_window->findChildren<QLabel*>("sellerPrepQueueLineAge")[0]->text(), "9m");
}

TEST_F(SellerPrepQueueTest, NothingToPrepareAndFailures) {
  m_online = Json::array();
  // No device file has been written at this point, so a missing file counts as no counter orders
  // and not as a failure.
  open();
  EXPECT_EQ(shown<QLabel>("sellerSectionEmptyTitle")->text(), "Prep summary");
  EXPECT_EQ(shown<QLabel>("sellerSectionEmptyMessage")->text(), "No active operational orders right now.");

  // A device file that is not JSON fails the whole load, online lines included.
  m_online = Json::array({Json{{"id", 7}, {"items", Json::array({Json{{"name", "Tea"}, {"qty", 1}}})}}});
  writeDevice("{oops");
  m_clock.advance(std::chrono::seconds(15));
  QTRY_VERIFY(m_screen->phase() == SellerPrepQueueScreen::Phase::failed);
  EXPECT_NE(shown("sellerPrepQueueFailed"), nullptr);
  EXPECT_TRUE(m_screen->groups().empty());
  // An empty file, unlike a broken one, counts as having no orders, so the retry succeeds and the
  // one group left is the online tea.
  writeDevice("");
  shown<QPushButton>("sellerPrepQueueRetry")->click();
  QTRY_VERIFY(m_screen->phase() == SellerPrepQueueScreen::Phase::loaded);
  EXPECT_EQ(m_screen->groups().size(), 1u);
}

}  // namespace
}  // namespace kivo
