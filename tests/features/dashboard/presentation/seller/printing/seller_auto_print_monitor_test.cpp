/*
 * Drives the automatic order printing by hand: a test sets the order page the fake service
 * returns, moves a manual clock and calls tick. Printing, sound and notifications are replaced by
 * recorders, while the preferences are real and stored in a temporary folder. The first enabled
 * tick of a session only notes which orders exist, so tests seed with one tick before adding the
 * orders they expect to print.
 */
#include "features/dashboard/presentation/screens/seller/printing/seller_order_auto_print_monitor.h"

#include "core/settings/preferences.h"
#include "core/utils/stable_notification_id.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_notifications.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

Json monitorOrder(int id, const char* status = "pending") {
  return Json{{"id", id}, {"display_id", "ORD-" + std::to_string(id)}, {"status", status}, {"total", 50}};
}

// Reports a single page, so everything the monitor should see has to be in the given list.
Json monitorPage(std::vector<Json> orders) {
  return Json{{"orders", orders},
              {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 25}, {"total", orders.size()}}}};
}

// Connects the shared monitor to this test's own members, and disconnects it again afterwards.
class SellerAutoPrintMonitorTest : public ::testing::Test {
protected:
  SellerAutoPrintMonitorTest() : m_prefs(m_dir.filePath("prefs.ini")) {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    SellerAutoPrintMonitorDeps deps;
    KivoHttpClient* http = m_http.get();
    deps.http = [http] { return http; };
    deps.printReceipt = [this](QWidget*, SellerOrder order) -> QCoro::Task<void> { return print(std::move(order)); };
    deps.playNewOrderAlert = [this]() -> QCoro::Task<void> {
      ++m_sounds;
      co_return;
    };
    deps.notifications = &m_notifications;
    deps.preferences = &m_prefs;
    deps.time = &m_clock;
    // The monitor is one instance for the whole process, so what an earlier test left behind is
    // cleared before the new dependencies go in.
    monitor().resetSession();
    monitor().setDeps(std::move(deps));
  }
  ~SellerAutoPrintMonitorTest() override {
    monitor().resetSession();
    // The dependencies point at members of this fixture. They are removed here, before those
    // members are destroyed, because the monitor lives on.
    monitor().setDeps({});
  }

  static SellerOrderAutoPrintMonitor& monitor() { return SellerOrderAutoPrintMonitor::instance(); }

  QCoro::Task<void> print(SellerOrder order) {
    // Thrown inside the coroutine, so it reaches the monitor when it awaits the task. The id is
    // not added to m_printed.
    if (m_failing.contains(order.id)) throw std::runtime_error("printer jammed");
    m_printed << order.id;
    co_return;
  }

  void answer(std::vector<Json> orders) { m_service.on("GET", "/api/seller/orders", FakeResponse::json(200, monitorPage(std::move(orders)))); }
  void tick() { runTask(monitor().tick(&m_screen)); }
  QStringList stored() const { return m_prefs.getStringList(kSellerAutoPrintedIdsKey).value_or(QStringList()); }

  // Declared before m_prefs, whose file path is built from it during construction.
  QTemporaryDir m_dir;
  Preferences m_prefs;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::ManualTimeSource m_clock;
  test::RecordingNotifications m_notifications;
  QWidget m_screen;
  QStringList m_printed;
  QSet<QString> m_failing;
  int m_sounds = 0;
};

TEST_F(SellerAutoPrintMonitorTest, PrintsOnlyWhenSwitchedOnAndOnlyOrdersNewSinceTheFirstPass) {
  answer({monitorOrder(1)});
  tick();
  EXPECT_EQ(m_service.requestCount(), 0);  // absent means off: nothing is fetched
  m_prefs.setBool(kSellerAutoPrintEnabledKey, false);
  tick();
  EXPECT_EQ(m_service.requestCount(), 0);

  m_prefs.setBool(kSellerAutoPrintEnabledKey, true);
  tick();  // seeds
  // Asserted because front() on the next line needs an element.
  ASSERT_EQ(m_service.requestsTo("GET", "/api/seller/orders").size(), 1);
  const test::RecordedRequest request = m_service.requestsTo("GET", "/api/seller/orders").front();
  EXPECT_EQ(request.queryValue("per_page"), std::optional<QString>("25"));
  EXPECT_EQ(request.queryValue("page"), std::optional<QString>("1"));
  EXPECT_TRUE(m_printed.isEmpty());

  // Only 4 should print: 3 is cancelled, 2 is delivered and 1 was there at the seeding tick. The
  // second tick shows that 4 is not printed twice.
  answer({monitorOrder(4), monitorOrder(3, "cancelled"), monitorOrder(2, "delivered"), monitorOrder(1)});
  tick();
  tick();
  EXPECT_EQ(m_printed, QStringList{"4"});
  EXPECT_EQ(stored(), QStringList{"4"});
  EXPECT_EQ(m_prefs.getString(kSellerLastPrintedOrderKey), std::optional<QString>("4"));
  EXPECT_TRUE(m_prefs.getString(kSellerLastPrintedAtKey).has_value());
  EXPECT_EQ(m_sounds, 1);
  ASSERT_EQ(m_notifications.shown.size(), 1);
  EXPECT_EQ(m_notifications.shown.front().id, stableNotificationId("4"));
  EXPECT_EQ(m_notifications.shown.front().title, QStringLiteral("New order ready to print"));
  EXPECT_EQ(m_notifications.shown.front().body, QStringLiteral("Order 4 was printed automatically."));
  EXPECT_EQ(m_notifications.shown.front().payload, QStringLiteral("/seller/orders/4"));

  // A new session seeds again: an order already there when it starts is not printed.
  monitor().resetSession();
  // Order 5 has never been printed, yet it stays unprinted because it is present at the first tick
  // of the new session.
  answer({monitorOrder(5), monitorOrder(4)});
  tick();
  EXPECT_EQ(m_printed, QStringList{"4"});
}

TEST_F(SellerAutoPrintMonitorTest, RecordedOrdersStayUnprintedAndAFailedPrintWaits45Seconds) {
  m_prefs.setBool(kSellerAutoPrintEnabledKey, true);
  m_prefs.setBool(kSellerAutoPrintSoundKey, false);
  // Seeds with an empty page, so 7 and 8 both count as new later.
  answer({});
  tick();
  m_prefs.setStringList(kSellerAutoPrintedIdsKey, {" 7 "});  // printed by the board meanwhile
  m_failing.insert("8");
  answer({monitorOrder(7), monitorOrder(8)});
  tick();
  EXPECT_TRUE(m_printed.isEmpty());
  // 7 is dropped because its id is already stored, even with blanks around it. 8 failed and stays
  // queued for another try.
  EXPECT_EQ(monitor().queue().queue(), QStringList{"8"});

  m_failing.clear();
  // One second short of the wait, so 8 is not tried again although its printer now works.
  m_clock.advance(std::chrono::seconds(44));
  tick();
  EXPECT_TRUE(m_printed.isEmpty());
  m_clock.advance(std::chrono::seconds(1));
  answer({monitorOrder(9)});  // 8 left page 1: it stays queued
  tick();
  EXPECT_EQ(m_printed, QStringList{"9"});
  answer({monitorOrder(8), monitorOrder(9)});
  tick();
  EXPECT_EQ(m_printed, (QStringList{"9", "8"}));
  // The stored 7 lost its blanks, and the others follow in the order they printed. The failed
  // attempt on 8 left no entry.
  EXPECT_EQ(stored(), (QStringList{"7", "9", "8"}));
  EXPECT_EQ(m_sounds, 0);  // switched off; the toast still shows
  EXPECT_EQ(m_notifications.shown.size(), 2);
}

// Recording one id keeps the latest 250, while merging a list keeps the latest 200.
TEST_F(SellerAutoPrintMonitorTest, TheStoredRecordKeepsItsLimitsAndEveryWritersIds) {
  QStringList earlier;
  for (int i = 0; i < 260; ++i) recordSellerAutoPrintedOrder(m_prefs, QString::number(i), m_clock.now());
  for (int i = 10; i < 260; ++i) earlier << QString::number(i);
  EXPECT_EQ(stored(), earlier);  // the latest 250
  recordSellerAutoPrintedOrder(m_prefs, "  ", m_clock.now());
  EXPECT_EQ(stored().size(), 250);

  // A writer merges its own ids into what is stored and keeps the latest 200.
  persistSellerAutoPrintedIds(m_prefs, {"259", "x1", "x2"});
  const QStringList merged = stored();
  ASSERT_EQ(merged.size(), 200);
  EXPECT_EQ(merged.mid(197), (QStringList{"259", "x1", "x2"}));
  // The store held 10 to 259, and x1 and x2 make 252 because 259 is not counted twice. Dropping
  // the oldest 52 leaves 62 in front.
  EXPECT_EQ(merged.front(), QStringLiteral("62"));

  // With the list empty, only the separately stored last printed id can match. It is still 259,
  // since neither the blank id nor the merge replaced it.
  m_prefs.setStringList(kSellerAutoPrintedIdsKey, {});
  EXPECT_TRUE(isSellerOrderAutoPrinted(m_prefs, " 259 "));  // the last printed id
  EXPECT_FALSE(isSellerOrderAutoPrinted(m_prefs, "x1"));
  EXPECT_FALSE(isSellerOrderAutoPrinted(m_prefs, "  "));
}

}  // namespace
}  // namespace kivo
