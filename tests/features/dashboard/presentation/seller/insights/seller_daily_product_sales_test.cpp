/*
 * Checks a seller's daily product sales, first as plain rules and then through the live screen.
 * The rule tests turn a preset into a start and an end, filter timestamps by it, and merge online
 * orders with a till's own sales into rows, cash and expenses. The screen tests put a fake orders
 * service, a device file and a scripted picker behind the real screen, and wait on its phase
 * before reading its report. The screen takes its time from the device fixture's clock, so a
 * reload comes when a test advances that clock. A device file has to be written before the screen
 * opens.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_daily_product_sales_rules.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_daily_product_sales_screen.h"

#include "core/platform/date_time_picker.h"
#include "core/utils/detached_task.h"
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "features/dashboard/presentation/seller/seller_desk_test_support.h"
#include "features/dashboard/presentation/seller/pos/pos_hub_devices.h"
#include "support/scripted_date_time_picker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace kivo {
namespace {

using seller::DailyProductSalesReport;
using seller::SellerSalesRange;
using seller::SellerSalesRangePreset;
using test::FakeResponse;

// Builds the moment in the process's local zone, so the name holds only where that zone is Cairo.
// The offset cases below need it to be UTC+2 in January.
QDateTime cairo(int year, int month, int day, int hour, int minute, int second = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

// Every line gets the same price, so an online amount is quantity times that price: 2 Koshari at
// the default 10.0 give the 20.0 expected in the report. Status and cancellation time are left for
// the caller to set.
SellerOrder onlineOrder(const char* id, const char* createdAtIso, std::vector<std::pair<const char*, std::int64_t>> lines,
                        double price = 10.0) {
  SellerOrder order;
  order.id = QString::fromUtf8(id);
  order.createdAtIso = QString::fromUtf8(createdAtIso);
  for (const auto& [name, qty] : lines) {
    SellerOrderItem item;
    item.name = QString::fromUtf8(name);
    item.qty = qty;
    item.price = price;
    order.items.push_back(item);
  }
  return order;
}

// The total is derived from the single line, so the cash a till should hold can be worked out from
// the arguments: 3 at 20.0 make 60.0. Payment, order type and cash status together decide whether
// that total counts as cash in the store.
SellerPosStoredOrder deviceSale(const char* id, const char* createdAtIso, const char* name, std::int64_t qty, double unitPrice,
                                const char* payment = "cash", const char* type = "", const char* cash = "") {
  SellerPosStoredOrder sale;
  sale.id = QString::fromUtf8(id);
  sale.createdAtIso = QString::fromUtf8(createdAtIso);
  sale.paymentMethod = QString::fromUtf8(payment);
  sale.orderType = QString::fromUtf8(type);
  sale.cashStatus = QString::fromUtf8(cash);
  sale.total = unitPrice * double(qty);
  sale.items.push_back(SellerPosStoredOrderItem{QString::fromUtf8(name), qty, unitPrice, {}});
  return sale;
}

// Today and month open at local midnight, while week is a rolling 7 × 24 hours that keeps the time
// of day: from 10 January 14:05:30 back to 3 January 14:05:30. Custom without a pick falls back to
// the last 12 hours; with one, the pick comes back unchanged and now plays no part.
TEST(SellerSalesRange, ThePeriodOfEachPreset) {
  const QDateTime now = cairo(2027, 1, 10, 14, 5, 30);
  EXPECT_EQ(seller::sellerSalesRange(SellerSalesRangePreset::today, std::nullopt, now), (SellerSalesRange{cairo(2027, 1, 10, 0, 0), now}));
  EXPECT_EQ(seller::sellerSalesRange(SellerSalesRangePreset::week, std::nullopt, now).start, now.addSecs(-7 * 24 * 3600));
  EXPECT_EQ(seller::sellerSalesRange(SellerSalesRangePreset::month, std::nullopt, now).start, cairo(2027, 1, 1, 0, 0));
  EXPECT_EQ(seller::sellerSalesRange(SellerSalesRangePreset::custom, std::nullopt, now), (SellerSalesRange{now.addSecs(-12 * 3600), now}));
  const SellerSalesRange picked{cairo(2027, 1, 5, 9, 0), cairo(2027, 1, 5, 18, 0)};
  EXPECT_EQ(seller::sellerSalesRange(SellerSalesRangePreset::custom, picked, now), picked);
}

TEST(SellerSalesRange, BothEndsCountAndOffsetsAreTurnedToLocalTime) {
  const QDateTime now = cairo(2027, 1, 10, 14, 0);
  const SellerSalesRange today = seller::sellerSalesRange(SellerSalesRangePreset::today, std::nullopt, now);
  const SellerSalesRange week = seller::sellerSalesRange(SellerSalesRangePreset::week, std::nullopt, now);
  const SellerSalesRange custom{cairo(2027, 1, 10, 9, 0), cairo(2027, 1, 10, 18, 0)};
  struct Case {
    const char* iso;
    const SellerSalesRange* range;
    bool inside;
  };
  // Several cases sit in pairs on either side of a boundary, a second or a minute apart. An offset
  // is applied before comparing: 02:30 at +05:00 is 21:30 UTC, so 23:30 on the 9th in Cairo. Empty
  // and unparseable text simply counts as outside.
  const Case cases[] = {
      {"2027-01-09T22:30:00Z", &today, true},         // 00:30 in Cairo, two hours ahead in January
      {"2027-01-09T21:59:59Z", &today, false},
      {"2027-01-10T00:00:00.000", &today, true},      // no offset: local already
      {"2027-01-10T02:30:00+05:00", &today, false},   // 23:30 the day before
      {"2027-01-10T14:00:00", &today, true},          // the end counts
      {"2027-01-10T14:00:01", &today, false},
      {"2027-01-03T14:00:00", &week, true},           // exactly the start
      {"2027-01-03T13:59:00", &week, false},          // 7 days and a minute ago
      {"2027-01-10T18:00:00", &custom, true},
      {"2027-01-10T18:00:30", &custom, false},
      {"", &today, false},
      {"yesterday", &today, false},
  };
  for (const Case& c : cases) EXPECT_EQ(seller::isWithinSalesRange(QString::fromUtf8(c.iso), *c.range), c.inside) << c.iso;
}

// Ids are matched after trimming, so " 7 " on the page and "7" in the archive are one order. An
// order with an empty id is dropped, and whatever is dated the day before stays out. What remains
// is 5 Koshari for 80, 5 Tea for 30 and 5 portions at no price, hence 15 and 110.0.
TEST(DailyProductSalesReport, MergesTheArchiveCountsOnlineAndDeviceSalesAndTheTill) {
  const QDateTime now = cairo(2027, 1, 10, 14, 0);
  const SellerSalesRange range = seller::sellerSalesRange(SellerSalesRangePreset::today, std::nullopt, now);
  // The cancellation time leaves an order out, not its status. This one says delivered, yet its 5
  // Koshari are missing from the result, while order 10 says cancelled without a time and its Tea
  // is counted.
  SellerOrder cancelledLater = onlineOrder("9", "2027-01-10T09:00:00", {{"Koshari", 5}});
  cancelledLater.status = QStringLiteral("delivered");
  cancelledLater.cancelledAtIso = QStringLiteral("2027-01-10T10:00:00");
  SellerOrder cancelledWithoutTime = onlineOrder("10", "2027-01-10T09:00:00", {{"Tea", 1}});
  cancelledWithoutTime.status = QStringLiteral("cancelled");
  const std::vector<SellerOrder> firstPage{onlineOrder(" 7 ", "2027-01-10T09:00:00", {{"Koshari", 1}}), cancelledLater,
                                           onlineOrder("", "2027-01-10T09:00:00", {{"Ghost", 9}}),
                                           onlineOrder("11", "2027-01-09T09:00:00", {{"Koshari", 4}})};
  // The archive's copy of order 7 replaces the page's: 2 portions, not 1 and not 3.
  const std::vector<SellerOrder> archive{onlineOrder("7", "2027-01-10T09:00:00", {{"Koshari", 2}}), cancelledWithoutTime,
                                         onlineOrder("12", "2027-01-10T11:00:00", {{"apple", 2}, {"Apple", 2}, {"  ", 1}}, 0.0)};
  // The day's Tea sales count in the row whatever their payment: 2 by card, 1 unpaid and 1 paid
  // make 4. Payment matters for the cash alone: 60.0 from POS-1 plus 5.0 from POS-4 make 65.0,
  // since " PAID " is matched without regard to spaces or case.
  SellerPosDeviceSnapshot device;
  device.salesOrders = {deviceSale("POS-1", "2027-01-10T10:00:00", "Koshari", 3, 20.0),
                        deviceSale("POS-2", "2027-01-10T10:30:00", "Tea", 2, 5.0, "card"),
                        deviceSale("POS-3", "2027-01-10T11:00:00", "Tea", 1, 5.0, "cash", "phone", "pending"),
                        deviceSale("POS-4", "2027-01-10T11:30:00", "Tea", 1, 5.0, "cash", "phone", " PAID "),
                        deviceSale("POS-5", "2027-01-09T11:30:00", "Tea", 9, 5.0)};
  device.expenses = {test::posExpense("expense-1", 30.0), test::posExpense("expense-2", 50.0), test::posExpense("expense-3", 1.0)};
  device.expenses[0].createdAtIso = QStringLiteral("2027-01-10T09:00:00");
  device.expenses[1].createdAtIso = QStringLiteral("2027-01-10T12:00:00");
  device.expenses[2].createdAtIso = QStringLiteral("2027-01-09T12:00:00");

  const DailyProductSalesReport report = seller::buildDailyProductSalesReport(firstPage, archive, device, range);
  ASSERT_EQ(report.rows.size(), 5u);
  // A row holds the name, the online and device quantities, then the online and device amounts:
  // here 2 × 10.0 online and 3 × 20.0 on the device.
  EXPECT_EQ(report.rows[0], (seller::DailyProductSalesRow{"Koshari", 2, 3, 20.0, 60.0}));
  EXPECT_EQ(report.rows[1], (seller::DailyProductSalesRow{"Tea", 1, 4, 10.0, 20.0}));
  // Equal totals by name in code units; a blank name is "-".
  EXPECT_EQ(report.rows[2].name, "Apple");
  EXPECT_EQ(report.rows[3].name, "apple");
  // By name alone "-" (0x2D) would come ahead of "Apple" (0x41), so its last place is not due to
  // the name. It has 1 portion against 2 in each of the apple rows.
  EXPECT_EQ(report.rows[4].name, "-");
  EXPECT_EQ(report.totalQuantity(), 15);
  EXPECT_DOUBLE_EQ(report.totalSales(), 110.0);
  // POS-1 and the paid phone order are in the till; the card and the unpaid phone order are not.
  EXPECT_DOUBLE_EQ(report.cashInsideStore, 65.0);
  // The expense of 12:00 is listed ahead of the one of 09:00, so the later comes first.
  ASSERT_EQ(report.expenses.size(), 2u);
  EXPECT_EQ(report.expenses[0].id, "expense-2");
  // 30.0 + 50.0. Taken from the 65.0 in the till this would give -15.0, which the next value holds
  // at 0.
  EXPECT_DOUBLE_EQ(report.totalExpenses(), 80.0);
  EXPECT_DOUBLE_EQ(report.cashOnHand(), 0.0);  // expenses above the cash: never below 0
}

// A dash stands for a missing figure: on screen a zero quantity or a zero amount is enough, and in
// the PDF cell a zero amount is. A whole amount loses its decimals on screen (45) and keeps two in
// the PDF (45.00).
TEST(DailyProductSalesFormats, MetricsCellsAndTheRange) {
  EXPECT_EQ(seller::salesMetricValue(0, 45, false), "-");
  EXPECT_EQ(seller::salesMetricValue(3, 0, false), "-");
  EXPECT_EQ(seller::salesMetricValue(3, 45, false), "3 - EGP 45");
  EXPECT_EQ(seller::pdfSalesCell(3, 45), "3 / 45.00");
  EXPECT_EQ(seller::pdfSalesCell(2, 0), "-");
  // The end carries 30 seconds, which the label cuts off. The Arabic label wraps each timestamp in
  // U+2066 and U+2069, which isolate left-to-right text, so that the digits keep their order
  // inside a right-to-left sentence.
  const SellerSalesRange range{cairo(2027, 1, 10, 0, 0), cairo(2027, 1, 10, 14, 5, 30)};
  EXPECT_EQ(seller::formatSalesRangeLabel(range, false), "Range: 2027-01-10 00:00 to 2027-01-10 14:05");
  EXPECT_EQ(seller::formatSalesRangeLabel(range, true),
            QString::fromUtf8("الفترة: \u20662027-01-10 00:00\u2069 إلى \u20662027-01-10 14:05\u2069"));
  EXPECT_EQ(seller::expenseHistoryDetails("Gas", 12.5, false), "Expense Gas was recorded for 12.50.");
  EXPECT_EQ(seller::expenseHistoryDetails("Gas", 12.5, true), QString::fromUtf8("تم تسجيل مصروف Gas بقيمة 12.50."));
}

// The screen over the fake service, this device's point-of-sale file and, where a test starts
// them, a hub host and a client of it.
class SellerDailySalesTest : public test::CatalogueScreenTest {
protected:
  // The reply names page 1 as the last, so one request completes the archive read. 07:30 UTC is
  // 09:30 in Cairo, one minute past the end that the custom range test picks, and 2 at 45 give
  // 90.0 of online sales.
  SellerDailySalesTest() {
    m_service.on("GET", "/api/seller/orders", [](const test::RecordedRequest&) {
      return FakeResponse::json(200, Json{{"orders", Json::array({Json{{"id", 7},
                                                                       {"customerName", "Mona"},
                                                                       {"status", "delivered"},
                                                                       {"created_at_iso", "2026-12-15T07:30:00Z"},
                                                                       {"items", Json::array({Json{{"name", "Koshari"}, {"qty", 2}, {"price", 45}}})}}})},
                                          {"pagination", {{"current_page", 1}, {"last_page", 1}}}});
    });
  }

  // The user id is forced to 42 because the tests look up the device file and the stored snapshots
  // under that id. A null device opens the screen without a hub; otherwise the screen gets a
  // pointer to the device's client.
  void open(test::PosHubTestDevice* device, AppUser user = test::deskOwner()) {
    user.id = QStringLiteral("42");
    SellerDailyProductSalesScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_devices.clock;
    deps.currentUser = [user] { return std::optional<AppUser>(user); };
    deps.hub = device ? &device->client : nullptr;
    m_screen = new SellerDailyProductSalesScreen(std::move(deps));
    showScreen(m_screen);
  }

  // Looks only at the phase, so call it after the step that starts a reload. While the screen is
  // still loaded from before, it returns at once.
  void waitLoaded() { QTRY_COMPARE(m_screen->phase(), SellerDailyProductSalesScreen::Phase::loaded); }

  // The expenses dialog, filled in and saved.
  QDialog* saveExpense(const QString& title, const QString& amount) {
    // A dialog left open by a refused entry is reused, so a second call overtypes its fields
    // instead of opening another.
    QDialog* dialog = m_window->findChild<QDialog*>("sellerExpensesDialog");
    if (!dialog) {
      // On failure QTRY_VERIFY leaves the enclosing function with a bare return, which does not
      // compile in one that returns a pointer. The lambda takes that return instead, so it ends
      // the wait and not this method.
      [&] { QTRY_VERIFY(shown<QPushButton>("sellerSalesExpenses") != nullptr); }();
      shown<QPushButton>("sellerSalesExpenses")->click();
      [&] { QTRY_VERIFY((dialog = m_window->findChild<QDialog*>("sellerExpensesDialog")) && dialog->isVisible()); }();
    }
    if (!dialog) return nullptr;
    dialog->findChild<QLineEdit*>("sellerExpenseTitle")->setText(title);
    dialog->findChild<QLineEdit*>("sellerExpenseAmount")->setText(amount);
    // The padding lets a test see the trimming: the payee is stored as "Ahmed".
    dialog->findChild<QLineEdit*>("sellerExpensePayee")->setText(" Ahmed ");
    dialog->findChild<QPushButton*>("sellerExpenseSave")->click();
    return dialog;
  }

  // The folder is created first because QFile::open does not do it. The file is closed, and so
  // flushed, when it goes out of scope, which lets a screen opened next read the whole text. A
  // failed ASSERT ends this helper, not the test that called it.
  void writeDeviceFile(const QByteArray& text) {
    const QString path = sellerPosSnapshotPath("42");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  test::PosHubDevices m_devices;
  test::ScriptedDateTimePicker m_picker;
  // Null until open() runs, so waitLoaded() must not come before it.
  SellerDailyProductSalesScreen* m_screen = nullptr;
};

// The finance permission is not enough: staff who hold it get the unavailable notice. Advancing by
// a whole reload period and running the event loop for 50 ms shows that the timer reads no orders
// for them either.
TEST_F(SellerDailySalesTest, OnlyTheStoreOwnerSeesTheReport) {
  open(nullptr, test::deskStaff({{"can_finance", true}}));
  QTRY_VERIFY(shown("sellerDailySalesUnavailable") != nullptr);
  m_devices.clock.advance(std::chrono::seconds(30));
  QTest::qWait(50);
  EXPECT_TRUE(m_service.requestsTo("GET", "/api/seller/orders").isEmpty());
}

// The device sale and the online order name the same product, so they land in one row with 2 and 2
// portions. Cash on hand is 90.0 and not 180.0, because the online order does not enter the till.
TEST_F(SellerDailySalesTest, ReadsTheOrdersAndTheDeviceAndReloadsEveryThirtySeconds) {
  writeDeviceFile(R"({"salesOrders": [{"id": "POS-1", "createdAtIso": "2026-12-15T09:00:00.000", "paymentMethod": "cash",
                      "total": 90, "items": [{"name": "Koshari", "qty": 2, "unitPrice": 45}]}]})");
  open(nullptr);
  waitLoaded();
  const QList<test::RecordedRequest> reads = m_service.requestsTo("GET", "/api/seller/orders");
  ASSERT_EQ(reads.size(), 2);  // page 1 of 200 and the archive's single page
  EXPECT_EQ(reads[0].queryValue("scope"), "all");
  ASSERT_EQ(m_screen->report()->rows.size(), 1u);
  EXPECT_EQ(m_screen->report()->rows[0], (seller::DailyProductSalesRow{"Koshari", 2, 2, 90.0, 90.0}));
  EXPECT_DOUBLE_EQ(m_screen->report()->cashOnHand(), 90.0);
  EXPECT_TRUE(shown<QPushButton>("sellerSalesPdf")->isEnabled());

  // Each load makes two order requests, so one reload after the period takes the count from 2 to
  // 4.
  m_devices.clock.advance(std::chrono::seconds(30));
  waitLoaded();
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/orders").size(), 4);
}

// The online orders are readable here, yet no report is built from them alone, as its totals would
// leave out the device's sales without saying so.
TEST_F(SellerDailySalesTest, AnUnreadableDeviceFileFailsTheWholeLoad) {
  writeDeviceFile("{not json");
  open(nullptr);
  QTRY_COMPARE(m_screen->phase(), SellerDailyProductSalesScreen::Phase::failed);
  EXPECT_NE(shown("sellerDailySalesFailed"), nullptr);
  EXPECT_EQ(m_screen->report(), std::nullopt);
}

TEST_F(SellerDailySalesTest, ACustomRangeEndsAtTheMinutePicked) {
  open(nullptr);
  waitLoaded();
  // The two dates are joined with the two times in order: 14 December with 08:00, 15 December with
  // 09:29.
  m_picker.ranges = {DateRange{QDate(2026, 12, 14), QDate(2026, 12, 15)}};
  m_picker.times = {QTime(8, 0), QTime(9, 29)};
  shown<QPushButton>("sellerSalesCustom")->click();
  QTRY_COMPARE(m_screen->preset(), SellerSalesRangePreset::custom);
  waitLoaded();
  ASSERT_EQ(m_picker.rangeOptions.size(), 1);
  EXPECT_EQ(m_picker.rangeOptions[0].first, QDate(2024, 1, 1));
  EXPECT_EQ(m_picker.rangeOptions[0].last, QDate(2027, 1, 1));
  // Nothing has been picked yet, so the picker opens without a preselection. The second opening
  // below is given the first pick.
  EXPECT_EQ(m_picker.rangeOptions[0].initial, std::nullopt);
  EXPECT_EQ(m_screen->effectiveRange(), (SellerSalesRange{cairo(2026, 12, 14, 8, 0), cairo(2026, 12, 15, 9, 29)}));
  // The order of 09:30 falls after the end.
  EXPECT_TRUE(m_screen->report()->rows.empty());
  EXPECT_FALSE(shown<QPushButton>("sellerSalesPdf")->isEnabled());
  EXPECT_NE(shown("sellerSectionEmptyCard"), nullptr);

  // A dismissed picker changes nothing.
  const int loads = m_service.requestsTo("GET", "/api/seller/orders").size();
  shown<QPushButton>("sellerSalesCustom")->click();
  QTRY_COMPARE(m_picker.rangeOptions.size(), 2);
  EXPECT_EQ(m_picker.rangeOptions[1].initial, (DateRange{QDate(2026, 12, 14), QDate(2026, 12, 15)}));
  // A request that should not happen cannot be awaited, so the event loop runs for 20 ms before
  // the count is compared.
  QTest::qWait(20);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/orders").size(), loads);
  // Today runs up to the clock's current time, which is past 09:30, so the order comes back.
  shown<QPushButton>("sellerSalesToday")->click();
  QTRY_COMPARE(m_screen->preset(), SellerSalesRangePreset::today);
  waitLoaded();
  EXPECT_EQ(m_screen->report()->rows.size(), 1u);
}

// This device has a hub client but no host was started, so the expense goes around the hub. It
// lands in the local store under user 42 together with a history entry, and the hub log stays
// empty.
TEST_F(SellerDailySalesTest, AStandAloneDeviceRecordsTheExpenseInItsOwnStore) {
  auto till = m_devices.device("till");
  open(till.get());
  waitLoaded();
  // "1,250" could be a thousand or one and a quarter: nothing is stored, the dialog stays.
  QDialog* dialog = saveExpense("Gas cylinder", "1,250");
  ASSERT_NE(dialog, nullptr);
  QTest::qWait(20);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(test::runTask(SellerPosDeviceStore::readSnapshot("42")).expenses.empty());

  // A comma followed by a single digit cannot group thousands, so "12,5" is read as 12.5. The
  // dialog of the refused entry is still open and takes these values.
  saveExpense("Gas cylinder", "12,5");
  QTRY_VERIFY(m_window->findChild<QDialog*>("sellerExpensesDialog") == nullptr);
  const SellerPosDeviceSnapshot stored = test::runTask(SellerPosDeviceStore::readSnapshot("42"));
  ASSERT_EQ(stored.expenses.size(), 1u);
  EXPECT_EQ(stored.expenses[0].title, "Gas cylinder");
  EXPECT_DOUBLE_EQ(stored.expenses[0].amount, 12.5);
  EXPECT_EQ(stored.expenses[0].payee, "Ahmed");
  // The id is built from the clock's microseconds. The test does not advance the clock after
  // saving, so the expected id can be computed afterwards.
  EXPECT_EQ(stored.expenses[0].id, QString("expense-%1").arg(m_devices.clock.nowMicros()));
  ASSERT_EQ(stored.history.size(), 1u);
  EXPECT_EQ(stored.history[0].type, "expense");
  EXPECT_EQ(stored.history[0].details, "Expense Gas cylinder was recorded for 12.50.");
  // The page reloads and the expense counts against the till.
  waitLoaded();
  EXPECT_EQ(m_screen->report()->expenses.size(), 1u);
  EXPECT_TRUE(till->hubLog().empty());
}

// The host stores the expense and logs the action under the expense's id, and the client's file
// ends up equal to the host's. Comparing the whole lists matters: an entry held by the client
// alone would be gone once the next poll adopts the host's snapshot.
TEST_F(SellerDailySalesTest, AClientsExpenseIsStoredByTheHostAndSurvivesTheNextPoll) {
  m_devices.startHostAndClient();
  test::PosHubTestDevice& host = *m_devices.host;
  test::PosHubTestDevice& client = *m_devices.client;
  open(&client);
  waitLoaded();
  saveExpense("Ice", "40");
  QTRY_VERIFY(m_window->findChild<QDialog*>("sellerExpensesDialog") == nullptr);

  // The dialog closes after a successful save and stays on a failed one, so the host's file can be
  // read here without further waiting.
  const SellerPosSnapshot hostFile = host.file();
  ASSERT_EQ(hostFile.expenses.size(), 1u);
  EXPECT_EQ(hostFile.expenses[0].title, "Ice");
  EXPECT_EQ(hostFile.history.front().type, "expense");
  EXPECT_EQ(hostFile.history.front().title, "Local expense recorded");
  EXPECT_EQ(host.hubLog().front().action, "add_expense");
  EXPECT_EQ(host.hubLog().front().details, "expense=" + hostFile.expenses[0].id);
  EXPECT_EQ(client.file().expenses, hostFile.expenses);
  // The next poll adopts the host's snapshot, which holds the expense.
  test::runTask(client.client.syncWithLocalHub(true));
  EXPECT_EQ(client.file().expenses, hostFile.expenses);
  // Nothing went to this device's own file behind the hub's back.
  EXPECT_TRUE(test::runTask(SellerPosDeviceStore::readSnapshot("42")).expenses.empty());

  // With the host down: the LAN text, the dialog and its input stay, nothing is written.
  test::runTask(host.manager.stop());
  QDialog* dialog = saveExpense("Bread", "15");
  ASSERT_NE(dialog, nullptr);
  // The message is looked up on the dialog itself, where the input still is, and not on the window
  // beneath it.
  QTRY_VERIFY(KivoSnackBar::current(dialog) != nullptr);
  EXPECT_EQ(KivoSnackBar::current(dialog)->message(), "Could not reach the local host over the LAN.");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->findChild<QLineEdit*>("sellerExpenseTitle")->text(), "Bread");
  // The button is usable again after the failure, so the same input can be sent once more.
  EXPECT_TRUE(dialog->findChild<QPushButton*>("sellerExpenseSave")->isEnabled());
  // Both files still hold just the ice: the failed expense is not kept in the client's file for
  // later.
  EXPECT_EQ(host.file().expenses.size(), 1u);
  EXPECT_EQ(client.file().expenses.size(), 1u);
}

}  // namespace
}  // namespace kivo
