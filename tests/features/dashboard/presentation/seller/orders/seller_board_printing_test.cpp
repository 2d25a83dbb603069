/*
 * Checks automatic receipt printing for seller orders, done by the open orders board and by a
 * monitor that works without it. Both use one preferences store for the ids of printed orders, so
 * what one has printed the other leaves alone. The fixture records receipts in a list and moves
 * time by hand: a test sets the order page with answer(), then calls poll() for the board or
 * tickMonitor() for the monitor. The first page either side sees is only a starting point; orders
 * that turn up later are printed. The last test sends real jobs to a private CUPS scheduler.
 */
#include "core/network/kivo_http_client.h"
#include "core/platform/app_lifecycle.h"
#include "core/settings/preferences.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_board_auto_print.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_order_auto_print_monitor.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_orders_screen.h"
#include "features/dashboard/presentation/seller/printing/receipt_test_orders.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/private_cups_scheduler.h"
#include "support/qtry.h"
#include "support/recording_notifications.h"
#include "support/run_task.h"
#include "support/system_daemons.h"
#include "support/task_outcome.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo {
namespace {

using test::FakeResponse;

Json printedBoardOrder(int id, const char* status = "pending") {
  return Json{{"id", id}, {"display_id", "ORD-" + std::to_string(id)}, {"status", status}, {"total", 100},
              {"created_at", "2026-12-15T07:55:00Z"}};
}

Json printedBoardPage(std::vector<Json> orders) {
  // Counted before orders is moved from; afterwards its size could not be relied on.
  const auto total = static_cast<std::int64_t>(orders.size());
  return Json{{"orders", std::move(orders)},
              {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 25}, {"total", total}}}};
}

// The board's automatic printing and the monitor over one preferences store, with receipts
// recorded instead of printed.
class SellerBoardPrinting : public ::testing::Test {
protected:
  SellerBoardPrinting() : m_prefs(m_dir.filePath("prefs.ini")) {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_service.on("GET", "/api/seller/delivery-drivers", FakeResponse::json(200, Json{{"drivers", Json::array()}}));
    m_service.on("GET", "/api/seller-profiles/me", FakeResponse::json(200, Json{{"store_name", "Omar Bakery"}}));
    SellerAutoPrintMonitorDeps monitorDeps;
    KivoHttpClient* http = m_http.get();
    monitorDeps.http = [http] { return http; };
    // The lambda is no coroutine itself; it returns print()'s task, which keeps its own copy of
    // the order. The first word shows in m_printed which side printed.
    monitorDeps.printReceipt = [this](QWidget*, SellerOrder order) -> QCoro::Task<void> { return print("monitor", order); };
    monitorDeps.playNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
    monitorDeps.notifications = &m_notifications;
    monitorDeps.preferences = &m_prefs;
    monitorDeps.time = &m_clock;
    // The monitor is one instance for the whole process, so its session is cleared first; orders
    // seen in an earlier test could otherwise count as known.
    monitor().resetSession();
    monitor().setDeps(std::move(monitorDeps));
  }
  // The deps point to members of this fixture, so the shared monitor must let go of them before
  // the members are destroyed. The lifecycle state is shared as well and goes back to resumed for
  // the next test.
  ~SellerBoardPrinting() override {
    monitor().resetSession();
    monitor().setDeps({});
    AppLifecycle::instance().setState(AppLifecycle::State::resumed);
  }

  static SellerOrderAutoPrintMonitor& monitor() { return SellerOrderAutoPrintMonitor::instance(); }

  // Stands in for the printer. An id in m_failing makes the task throw before anything is
  // recorded, so m_printed lists successful receipts only, in order, as in "board 4".
  QCoro::Task<void> print(const char* who, SellerOrder order) {
    if (m_failing.contains(order.id)) throw std::runtime_error("printer jammed");
    m_printed << QString::fromLatin1(who) + QLatin1Char(' ') + order.id;
    co_return;
  }

  void answer(std::vector<Json> orders) { m_service.on("GET", "/api/seller/orders", FakeResponse::json(200, printedBoardPage(std::move(orders)))); }

  // Can be called twice in one test, hence the reset of m_loads. Set the answers beforehand: it
  // returns only after the first load is over and automatic printing is enabled.
  void openBoard() {
    SellerOrdersScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    deps.preferences = &m_prefs;
    deps.currentPath = [] { return SellerOrdersScreen::kRoutePath; };
    deps.playNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
    deps.printReceipt = [this](QWidget*, SellerOrder order) -> QCoro::Task<void> { return print("board", order); };
    deps.notifications = &m_notifications;
    m_loads = 0;
    m_board = std::make_unique<SellerOrdersScreen>(std::move(deps));
    QObject::connect(m_board.get(), &SellerOrdersScreen::loadFinished, [this] { ++m_loads; });
    m_board->resize(1200, 900);
    m_board->show();
    QTRY_COMPARE(m_loads, 1);
    // The first page a restored board feeds only seeds.
    QTRY_VERIFY(m_board->autoPrint().enabled());
  }

  // A poll whose feed pass has run: its page is seeded or printed.
  void poll() {
    const int before = m_loads;
    m_clock.advance(SellerOrdersScreen::kPollInterval);
    QTRY_COMPARE(m_loads, before + 1);
    // Printing can go on after loadFinished, so the queue has to finish too; a check of m_printed
    // before that could miss a receipt.
    QTRY_VERIFY(!m_board->autoPrint().queue().flushing());
    QCoreApplication::processEvents();
  }

  void tickMonitor() { test::runTask(monitor().tick(&m_host)); }
  QStringList stored() const { return m_prefs.getStringList(kSellerAutoPrintedIdsKey).value_or(QStringList()); }

  // m_dir comes before m_prefs because the preferences file lies in it. m_board comes after the
  // client, clock and preferences it points to, so it is destroyed before them.
  QTemporaryDir m_dir;
  Preferences m_prefs;
  test::FakeService m_service;
  test::ManualTimeSource m_clock;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNotifications m_notifications;
  QWidget m_host;  // the dashboard the monitor ticks for
  std::unique_ptr<SellerOrdersScreen> m_board;
  QStringList m_printed;
  QSet<QString> m_failing;
  int m_loads = 0;
};

TEST_F(SellerBoardPrinting, BoardAndMonitorShareOneRecordOfPrintedOrders) {
  m_prefs.setBool(kSellerAutoPrintEnabledKey, true);
  answer({printedBoardOrder(1)});
  tickMonitor();  // the monitor's session starts on order 1

  openBoard();
  poll();  // seeds
  answer({printedBoardOrder(2), printedBoardOrder(1)});
  poll();
  QTRY_COMPARE(m_printed, QStringList{"board 2"});
  m_board.reset();  // the seller leaves the board; the monitor never ticked meanwhile

  // The monitor's session knows only order 1, so order 2 looks new to it. What holds it back is
  // the shared record, where the board stored id 2.
  tickMonitor();
  tickMonitor();
  EXPECT_EQ(m_printed, QStringList{"board 2"});
  answer({printedBoardOrder(3), printedBoardOrder(2), printedBoardOrder(1)});
  tickMonitor();
  EXPECT_EQ(m_printed, (QStringList{"board 2", "monitor 3"}));
  EXPECT_EQ(stored(), (QStringList{"2", "3"}));

  // Back on the board: what the monitor printed is not printed again.
  answer({printedBoardOrder(2), printedBoardOrder(1)});
  // Order 3 is missing from the page the board starts on, so it turns up as new in the next poll
  // together with order 4. The stored id 3 is what keeps it from a second receipt. The second poll
  // repeats the same page to show that order 4 is not printed twice either.
  openBoard();
  answer({printedBoardOrder(4), printedBoardOrder(3), printedBoardOrder(2), printedBoardOrder(1)});
  poll();
  poll();
  EXPECT_EQ(m_printed, (QStringList{"board 2", "monitor 3", "board 4"}));
  EXPECT_EQ(stored(), (QStringList{"2", "3", "4"}));
}

TEST_F(SellerBoardPrinting, NewOrdersPrintInPageOrderAndAFailureWaitsForALaterPoll) {
  // Absent means on for the board.
  answer({printedBoardOrder(1), printedBoardOrder(2, "delivered")});
  openBoard();
  poll();
  EXPECT_TRUE(m_printed.isEmpty());
  // Order 5 fails first, yet 4 and 3 behind it still print; 6 is new but cancelled and is skipped.
  m_failing.insert("5");
  answer({printedBoardOrder(5), printedBoardOrder(4), printedBoardOrder(3), printedBoardOrder(6, "cancelled"),
          printedBoardOrder(1)});
  poll();
  EXPECT_EQ(m_printed, (QStringList{"board 4", "board 3"}));
  EXPECT_EQ(m_notifications.shown.size(), 2);

  // Even with the cause gone, order 5 is not retried 15 s and 30 s after the failure; the third
  // poll, at 45 s, prints it.
  m_failing.clear();
  poll();  // 15 s later: still blocked
  poll();
  EXPECT_EQ(m_printed, (QStringList{"board 4", "board 3"}));
  poll();  // 45 s after the failure
  EXPECT_EQ(m_printed, (QStringList{"board 4", "board 3", "board 5"}));
  // Id 5 is stored only once its receipt has succeeded, hence last. Order 1 was merely seeded and
  // is not stored at all.
  EXPECT_EQ(stored(), (QStringList{"4", "3", "5"}));
}

TEST_F(SellerBoardPrinting, TheStoreCanConfirmPendingOrdersWhenTheyPrint) {
  m_service.on("GET", "/api/seller-profiles/me",
               FakeResponse::json(200, Json{{"order_settings", {{"auto_accept_orders_on_print", true}}}}));
  m_service.on("PUT", "/api/seller/orders/8/status", FakeResponse::json(200, Json{{"order", printedBoardOrder(8, "confirmed")}}));
  answer({});
  openBoard();
  // The setting comes with the profile answer and has to be in place before an order arrives;
  // otherwise order 8 could print without being confirmed.
  QTRY_VERIFY(m_board->autoPrint().autoAcceptOnPrint());
  poll();
  answer({printedBoardOrder(8), printedBoardOrder(9, "confirmed")});
  poll();
  EXPECT_EQ(m_printed, (QStringList{"board 8", "board 9"}));
  // Only order 8 was pending, so only it gets a status request; order 9 is already confirmed and
  // is just printed.
  QTRY_COMPARE(m_service.requestsTo("PUT", "/api/seller/orders/8/status").size(), 1);
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/orders/8/status").front().json(), (Json{{"status", "confirmed"}}));
  EXPECT_TRUE(m_service.requestsTo("PUT", "/api/seller/orders/9/status").isEmpty());
}

TEST_F(SellerBoardPrinting, PrintSectionsSaysWhenSectionPrintingIsOff) {
  m_service.on("GET", "/api/seller-profiles/me",
               FakeResponse::json(200, Json{{"pos", {{"printer_config", {{"sectionPrintingEnabled", false}}}}}}));
  answer({printedBoardOrder(1)});
  openBoard();
  QPushButton* button = m_board->findChild<QPushButton*>("sellerOrderPrintSections");
  ASSERT_NE(button, nullptr);
  button->click();
  QTRY_VERIFY(KivoSnackBar::current(m_board.get()) &&
              KivoSnackBar::current(m_board.get())->message() == "Section printing is disabled in printer settings.");
}

// An order confirmed on the board, printed on the queues of a private scheduler: the cashier
// receipt unless it was printed automatically, then, after the pause when a section shares the
// cashier printer, its section tickets.
TEST(SellerBoardConfirmPrinting, ReceiptOnlyWhenNotPrintedAutomaticallyThenTheSections) {
  KIVO_REQUIRE_SYSTEM_PROGRAM(test::PrivateCupsScheduler::available(), "cupsd");
  test::TempHome home;
  test::useBundledReceiptFont();
  test::PrivateCupsScheduler cups;
  ASSERT_TRUE(cups.start({{"Front", "Front desk", true}, {"Kitchen", "Kitchen printer", false}})) << cups.errorLog().toStdString();
  test::FakeService service;
  ASSERT_TRUE(service.start());
  const std::unique_ptr<KivoHttpClient> http = test::makeTestHttpClient(service);
  // The section's printer is written " front " and the cashier's "Front"; spaces and case are
  // ignored, so both mean the same queue and the pause applies. Kitchen gets no job.
  service.on("GET", "/api/seller-profiles/me",
             FakeResponse::json(200, Json{{"store_name", "Omar Bakery"},
                                          {"pos", {{"printer_config", {{"sectionPrintingEnabled", true},
                                                                       {"cashierPrinterUrl", "Front"},
                                                                       {"sectionPrinters", Json::array({{{"section", "Grill"}, {"printerUrl", " front "}}})}}}}}}));
  test::ManualTimeSource clock;
  QWidget board;
  SellerBoardPrintingDeps deps;
  deps.http = http.get();
  deps.time = &clock;
  deps.sellerId = [] { return QStringLiteral("42"); };
  auto* printing = new SellerBoardAutoPrint(&board, std::move(deps));

  SellerOrder order = SellerOrder::fromJson(printedBoardOrder(77, "confirmed"));
  SellerOrderItem line;
  line.name = QStringLiteral("Kofta");
  line.section = QStringLiteral("Grill");
  line.qty = 1;
  line.price = 90;
  order.items = {line};
  const auto titles = [&cups] {
    QStringList printed;
    for (const auto& job : cups.jobs()) printed << job.printer + " " + job.title;
    return printed;
  };

  // Started without waiting, because the task stops at a pause that only this test can end by
  // moving the clock. The 15 s timeouts are real time for the scheduler's work.
  const auto first = test::startTask(printing->printConfirmedOrder(order));
  QTRY_COMPARE_WITH_TIMEOUT(cups.jobs().size(), 1, 15000);
  QTRY_COMPARE(clock.pendingTimerCount(), 1);  // the section ticket waits for the pause
  clock.advance(std::chrono::milliseconds(900));
  QTRY_VERIFY_WITH_TIMEOUT(first->done, 15000);
  QTRY_COMPARE_WITH_TIMEOUT(cups.jobs().size(), 2, 15000);
  EXPECT_EQ(titles(), (QStringList{"Front kivo-order-cashier-77.pdf", "Front kivo-order-section-77-Grill.pdf"}));

  // With id 77 recorded as printed automatically, the second call sends just the section ticket:
  // two jobs become three. No receipt goes before it, so there is no pause and the task ends
  // without the clock moving.
  recordSellerAutoPrintedOrder(Preferences::instance(), QStringLiteral("77"), clock.now());
  const auto second = test::startTask(printing->printConfirmedOrder(order));
  QTRY_VERIFY_WITH_TIMEOUT(second->done, 15000);
  QTRY_COMPARE_WITH_TIMEOUT(cups.jobs().size(), 3, 15000);
  EXPECT_EQ(titles().last(), QStringLiteral("Front kivo-order-section-77-Grill.pdf"));
  EXPECT_EQ(clock.pendingTimerCount(), 0);
}

}  // namespace
}  // namespace kivo
