/*
 * Tests the seller delivery desk from its plain rules up to the screen. The rule tests call free
 * functions with tables of values, the summary receipt is built as a PDF and probed for its text
 * and page size, and the screen tests run the widget against a scripted service and a clock moved
 * by hand. A screen test fills m_page if it needs other data, calls open(), then acts and waits
 * with settle(), whose number counts the list loads since the start of the test. Registering a
 * route again in the middle of a test changes what the next request gets. The steps in a test
 * therefore build on one another and can't be reordered freely.
 */
#include "features/dashboard/presentation/screens/seller/printing/delivery_summary_receipt.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_requests_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include "features/dashboard/presentation/seller/seller_desk_test_support.h"
#include "features/dashboard/presentation/seller/printer_setup/printer_setup_test_support.h"
#include "features/dashboard/presentation/seller/printing/receipt_test_orders.h"
#include "support/pdf_probe.h"
#include "support/run_task.h"
#include "support/scripted_date_time_picker.h"

#include <QCheckBox>
#include <QToolButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace kivo {
namespace {

using seller::DeliveryRequestTab;
using test::FakeResponse;
using test::RecordedRequest;
using seller::SellerPaginationBar;

// Sets just the id and status and leaves the other fields at their defaults, so a test adds the
// one field it is about and sees its effect alone.
SellerOrder deskRequest(const char* id, const char* status = "pending") {
  SellerOrder order;
  order.id = QString::fromLatin1(id);
  order.status = QString::fromLatin1(status);
  return order;
}

TEST(SellerDeliveryRequestRules, TabsTitlesDriversAndCancelling) {
  EXPECT_EQ(seller::deliveryRequestScope(DeliveryRequestTab::active), "current");
  EXPECT_EQ(seller::deliveryRequestScope(DeliveryRequestTab::delivered), "delivered");
  EXPECT_EQ(seller::deliveryRequestScope(DeliveryRequestTab::cancelled), "cancelled");

  // One request gains fields step by step, and each check depends on what was set before it.
  SellerOrder request = deskRequest("42");
  EXPECT_EQ(seller::deliveryRequestTitle(request, false), "Order #42");
  EXPECT_EQ(seller::deliveryRequestTitle(request, true), "طلب رقم 42");
  // The display id replaces the whole "Order #42" title rather than just the number in it, and the
  // spaces around it are trimmed.
  request.displayId = QStringLiteral(" SO-42 ");
  EXPECT_EQ(seller::deliveryRequestTitle(request, false), "SO-42");

  EXPECT_FALSE(seller::deliveryRequestHasDriver(request));
  // A name made of spaces doesn't count as a driver. The delivery user id below is enough on its
  // own, while the name is still blank.
  request.driverName = QStringLiteral("  ");
  EXPECT_FALSE(seller::deliveryRequestHasDriver(request));
  request.deliveryUserId = QStringLiteral("7");
  EXPECT_TRUE(seller::deliveryRequestHasDriver(request));

  struct Case {
    const char* status;
    DeliveryRequestTab tab;
    bool cancellable;
  };
  // Cancelling needs both the right status and the active tab: "pending" passes on active and
  // fails on the other two. A request stops being cancellable once the driver has picked it up.
  const Case cases[] = {
      {"pending", DeliveryRequestTab::active, true},         {"assigned_to_delivery", DeliveryRequestTab::active, true},
      {"picked_up", DeliveryRequestTab::active, false},      {"Out for delivery", DeliveryRequestTab::active, false},
      {"delivered", DeliveryRequestTab::active, false},      {"cancelled", DeliveryRequestTab::active, false},
      {"pending", DeliveryRequestTab::delivered, false},     {"pending", DeliveryRequestTab::cancelled, false},
  };
  // The status is streamed so that a failing row can be told from the others.
  for (const Case& c : cases) {
    EXPECT_EQ(seller::deliveryRequestCancellable(deskRequest("1", c.status), c.tab), c.cancellable) << c.status;
  }
}

TEST(SellerDeliveryRequestRules, NumbersOfTheFields) {
  // Spaces around a number are accepted, and zero is a value of its own, distinct from the empty
  // result of unreadable text.
  EXPECT_EQ(seller::readDeliveryNumber(" 12.5 "), 12.5);
  EXPECT_EQ(seller::readDeliveryNumber("0"), 0.0);
  // Qt's own conversion to double accepts "nan" and "inf", so they need to be refused explicitly.
  // fromUtf8 matters for the Arabic digits, which Latin-1 would turn into other characters.
  for (const char* bad : {"", "  ", "25 EGP", "٢٥", "abc", "nan", "inf"}) {
    EXPECT_FALSE(seller::readDeliveryNumber(QString::fromUtf8(bad)).has_value()) << bad;
  }
  // A whole fee is written without decimals and a broken one with two, so 12.5 becomes "12.50".
  EXPECT_EQ(seller::deliveryFeeFieldText(25), "25");
  EXPECT_EQ(seller::deliveryFeeFieldText(12.5), "12.50");
  EXPECT_EQ(seller::deliveryFeeFieldText(0), "0");
}

// ---- The summary receipt ---------------------------------------------------------------------

SellerOrder summaryOrder(double subtotal, double total, double fee, bool paid = false) {
  // The total is passed in rather than computed from subtotal and fee, so that a test can make the
  // three disagree.
  SellerOrder order;
  order.id = QStringLiteral("1");
  order.subtotal = subtotal;
  order.total = total;
  order.deliveryFee = fee;
  order.driverPaidStore = paid;
  return order;
}

TEST(SellerDeliverySummaryRules, MoneyValuesLabelsAndPeriod) {
  struct Money {
    double amount;
    bool arabic;
    const char* text;
  };
  // Amounts are grouped by thousands, rounded to two decimals and stripped of trailing zeros.
  // 0.125 is exact in binary, so it is a true tie, and it must round up to 0.13. The Arabic text
  // changes the currency word but keeps the Western digits.
  const Money money[] = {{1234.5, false, "1,234.5 EGP"}, {20, false, "20 EGP"}, {1234.5, true, "1,234.5 جنيه"},
                         {20, true, "20 جنيه"},           {0.125, false, "0.13 EGP"}, {1000000, false, "1,000,000 EGP"}};
  for (const Money& m : money) EXPECT_EQ(deliverySummaryMoney(m.amount, m.arabic), QString::fromUtf8(m.text));

  struct Value {
    SellerOrder order;
    double value;
  };
  // A positive subtotal is taken as it is: 85 stays 85 though total less fee would be 80. With a
  // subtotal of 0 the value is total less fee, 100 - 20 = 80, and it stops at zero: 100 - 120
  // gives 0. A negative fee counts as none, so 10 with a fee of -5 gives 10 and not 15.
  const Value values[] = {{summaryOrder(0, 100, 20), 80}, {summaryOrder(0, 100, 120), 0}, {summaryOrder(85, 100, 20), 85},
                          {summaryOrder(0, -50, 20), 0},  {summaryOrder(0, 10, -5), 10}};
  for (const Value& v : values) EXPECT_DOUBLE_EQ(deliverySummaryOrderValue(v.order), v.value);

  // The label goes by precedence: store order number, then display id, then id. The same order
  // gains the stronger field each time, so a later check also shows that the weaker one is passed
  // over. The display id is printed without "#".
  SellerOrder labelled = summaryOrder(0, 0, 0);
  labelled.id = QStringLiteral("42");
  EXPECT_EQ(deliverySummaryOrderLabel(labelled), "#42");
  labelled.displayId = QStringLiteral("SO-5");
  EXPECT_EQ(deliverySummaryOrderLabel(labelled), "SO-5");
  labelled.storeOrderNumber = QStringLiteral(" 17 ");
  EXPECT_EQ(deliverySummaryOrderLabel(labelled), "#17");

  // The arrow stays even when both sides are missing, and an empty side leaves no stray space next
  // to it.
  EXPECT_EQ(deliverySummaryPeriodText({}), "->");
  DeliverySummaryPeriod onlyTo;
  onlyTo.toDate = QStringLiteral("2024-05-02");
  EXPECT_EQ(deliverySummaryPeriodText(onlyTo), "-> 2024-05-02");
  // The fields are filled by position: from date, from time, to date, to time.
  DeliverySummaryPeriod full{QStringLiteral("2024-05-01"), QStringLiteral("09:05"), QStringLiteral("2024-05-02"), QStringLiteral("18:00")};
  EXPECT_EQ(deliverySummaryPeriodText(full), "2024-05-01 09:05 -> 2024-05-02 18:00");

  // Order values are 40, 30 - 5 = 25 and 15, which make 80; the fees 10 + 5 + 5 make 20. Paid and
  // pending amounts add up order totals, fee included: 50 for the paid order and 30 + 20 = 50 for
  // the other two. Together they equal the 100 to collect.
  const DeliverySummaryTotals totals =
      deliverySummaryTotals({summaryOrder(40, 50, 10, true), summaryOrder(0, 30, 5), summaryOrder(15, 20, 5)});
  EXPECT_EQ(totals.orders, 3);
  EXPECT_EQ(totals.paidCount, 1);
  EXPECT_DOUBLE_EQ(totals.paidAmount, 50);
  EXPECT_EQ(totals.pendingCount, 2);
  EXPECT_DOUBLE_EQ(totals.pendingAmount, 50);
  EXPECT_DOUBLE_EQ(totals.ordersValue, 80);
  EXPECT_DOUBLE_EQ(totals.deliveryFees, 20);
  EXPECT_DOUBLE_EQ(totals.toCollect, 100);
}

TEST(SellerDeliverySummaryRules, PageSizeFromThePrinter) {
  struct Case {
    double widthPt;
    double heightPt;
    double widthMm;
    double heightMm;
  };
  // Width and height are in points and fall back separately: a zero, negative, NaN or infinite
  // width becomes 72 mm, an unusable height 297 mm. The third row keeps its height of 100 mm
  // although its width is infinite. Usable widths are held between 48 and 80 mm, so 210 becomes
  // 80, 40 becomes 48 and 58 passes unchanged.
  const Case cases[] = {
      {0, 0, 72, 297},
      {-5, std::nan(""), 72, 297},
      {std::numeric_limits<double>::infinity(), 100 * pdf::kPointsPerMm, 72, 100},
      {210 * pdf::kPointsPerMm, 297 * pdf::kPointsPerMm, 80, 297},
      {40 * pdf::kPointsPerMm, 0, 48, 297},
      {58 * pdf::kPointsPerMm, 200 * pdf::kPointsPerMm, 58, 200},
  };
  for (const Case& c : cases) {
    const DeliverySummaryPageMm page = deliverySummaryPage(c.widthPt, c.heightPt);
    EXPECT_NEAR(page.width, c.widthMm, 1e-9) << c.widthPt;
    EXPECT_NEAR(page.height, c.heightMm, 1e-9) << c.heightPt;
  }
  // No page size at all gives the same default width as a zero one, and an A4 printer is narrowed
  // to the 80 mm limit.
  EXPECT_NEAR(deliverySummaryPage(std::optional<QPageSize>()).width, 72, 1e-9);
  EXPECT_NEAR(deliverySummaryPage(QPageSize(QPageSize::A4)).width, 80, 1e-6);
}

class SellerDeliverySummaryPdf : public ::testing::Test {
protected:
  // Runs before the test body, so the font is chosen before the first PDF is built.
  void SetUp() override { test::useBundledReceiptFont(); }
};

// The PDF is built by a coroutine, which runTask drives to its end. The probe then reads the
// finished bytes, so the checks see what a reader of the file would get.
TEST_F(SellerDeliverySummaryPdf, ReadsBackInBothLanguagesAndFlowsOnto72mmPages) {
  SellerOrder order = summaryOrder(1234.5, 1254.5, 20, true);
  order.storeOrderNumber = QStringLiteral("17");
  order.createdAt = QStringLiteral("2024-05-01 09:30");
  order.address = QStringLiteral("Area 5, building 12");
  order.driverName = QStringLiteral("Mostafa");
  // With no end date the Period row must stop at the arrow, as "2024-05-01 09:05 ->".
  const DeliverySummaryPeriod period{QStringLiteral("2024-05-01"), QStringLiteral("09:05"), std::nullopt, std::nullopt};

  const test::PdfProbe english = test::probePdf(test::runTask(buildDeliveryRequestsSummaryPdf({false, nullptr}, {order}, period)));
  ASSERT_EQ(english.pages, 1);
  // A point is about 0.35 mm, so rounding a side to whole points moves it by less than 0.18 mm,
  // which 0.2 allows.
  EXPECT_NEAR(english.widthMm(), 72, 0.2);
  EXPECT_NEAR(english.heightMm(), 297, 0.2);
  EXPECT_EQ(english.title, "Delivery Requests Summary");
  EXPECT_EQ(english.creator, "Brevant Kivo seller dashboard");
  EXPECT_EQ(english.author, "Brevant Kivo");
  // The single order is marked as paid, so the grand summary must count 1 paid and 0 pending.
  // 1,234.5 is its subtotal and 1,254.5 its total with the fee of 20.
  for (const char* part : {"Brevant Kivo", "Delivery Requests Summary Receipt", "Period:", "2024-05-01 09:05 ->", "#17", "Mostafa",
                           "1,234.5 EGP", "1,254.5 EGP", "PAID TO STORE", "Grand Summary:", "Paid to store (1):",
                           "Pending from drivers (0):"}) {
    EXPECT_TRUE(english.text.contains(QString::fromUtf8(part))) << part << "\n" << english.text.toStdString();
  }

  const test::PdfProbe arabic = test::probePdf(test::runTask(buildDeliveryRequestsSummaryPdf({true, nullptr}, {order}, {})));
  ASSERT_EQ(arabic.pages, 1);
  EXPECT_EQ(arabic.title, "إيصال مجمع لطلبات التوصيل");
  // pdftotext gives the Arabic letters in their presentation forms and the runs in visual order.
  const QString arabicText = arabic.text.normalized(QString::NormalizationForm_KC);
  EXPECT_TRUE(arabicText.contains(QStringLiteral("1,234.5"))) << arabic.text.toStdString();
  EXPECT_TRUE(arabicText.contains(QStringLiteral("جنيه"))) << arabic.text.toStdString();
  EXPECT_TRUE(arabicText.contains(QStringLiteral("2024-05-01 09:30"))) << arabic.text.toStdString();
  EXPECT_FALSE(arabicText.contains(QStringLiteral("الفترة")));  // no period: no Period row

  // Many requests continue on further pages of the printer's size.
  std::vector<SellerOrder> many(60, order);
  // 58 mm lies within the allowed widths, so the page must come out exactly as the printer gives
  // it. The page count is checked with a lower bound, which leaves room for changes in the layout
  // of a request.
  const test::PdfProbe flowing =
      test::probePdf(test::runTask(buildDeliveryRequestsSummaryPdf({false, nullptr}, many, {}, QPageSize(QSizeF(58, 120), QPageSize::Millimeter))));
  EXPECT_GT(flowing.pages, 2);
  EXPECT_NEAR(flowing.widthMm(), 58, 0.2);
  EXPECT_NEAR(flowing.heightMm(), 120, 0.2);
}

// ---- The screen ------------------------------------------------------------------------------

Json deskRequestJson(int id, const char* status, double subtotal = 100, double fee = 20, bool paid = false) {
  // The total is derived here, 120 with the defaults. A test that needs another total overwrites
  // "total" afterwards.
  return Json{{"id", id},          {"status", status},        {"subtotal", subtotal}, {"delivery_fee", fee},
              {"total", subtotal + fee}, {"driver_paid_store", paid}, {"address", "Area 5"}, {"created_at", "2024-05-01 10:00"}};
}

Json deskPage(Json orders, int current = 1, int last = 1) {
  // Counted before the array is moved into the result, where it would no longer be there to count.
  // It is the number of requests on this page, even when the last page is higher than 1.
  const auto total = static_cast<int>(orders.size());
  return Json{{"orders", std::move(orders)}, {"pagination", {{"current_page", current}, {"last_page", last}, {"per_page", 30}, {"total", total}}}};
}

Json deskZones() {
  // The ids are strings on purpose: "7" reads as a number and "z8" doesn't. The third zone is
  // inactive, so the choice on the screen must leave it out.
  return Json{{"zones", Json::array({Json{{"id", "7"}, {"name", "Area 5"}, {"fee", 25}, {"active", true}, {"type", "area"}},
                                     Json{{"id", "z8"}, {"name", "Uni"}, {"fee", 12.5}, {"active", true}, {"type", "area"}},
                                     Json{{"id", "9"}, {"name", "Off"}, {"fee", 5}, {"active", false}}})},
              {"cities", Json::array({"Sadat City"})}};
}

class SellerDeliveryRequests : public test::CatalogueScreenTest {
protected:
  void open(Json zones = deskZones()) {
    // The answer reads m_page when the request arrives and not when the route is registered, so a
    // changed m_page shows up at the next load.
    m_service.on("GET", "/api/seller/delivery-requests", [this](const RecordedRequest&) { return FakeResponse::json(200, m_page); });
    m_service.on("GET", "/api/seller/delivery-settings", FakeResponse::json(200, std::move(zones)));
    SellerDeliveryRequestsScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    // Records the order id and finishes without suspending, so the screen's follow-up message is
    // all that is left to wait for.
    deps.printReceipt = [this](QWidget*, SellerOrder order) -> QCoro::Task<void> {
      m_printed << order.id;
      co_return;
    };
    deps.openPhone = [this](QString address) -> QCoro::Task<void> {
      m_phoned << address;
      co_return;
    };
    m_screen = new SellerDeliveryRequestsScreen(std::move(deps));
    showScreen(m_screen);
    settle(1);
    // The zones load separately from the list. Waiting for both keeps a late zone answer from
    // changing the form after a test has begun to fill it.
    QTRY_VERIFY(!m_screen->zonesLoading() && m_service.requestsTo("GET", "/api/seller/delivery-settings").size() == 1);
  }
  QList<RecordedRequest> listLoads() const { return m_service.requestsTo("GET", "/api/seller/delivery-requests"); }
  // The count is the total since the test began, not since the last call, and must match exactly,
  // so an unexpected extra load fails too. The phase is needed as well because a request is
  // recorded while the screen is still loading.
  void settle(qsizetype loads) {
    QTRY_VERIFY(listLoads().size() == loads && m_screen->phase() == SellerDeliveryRequestsScreen::Phase::loaded);
  }
  // Finds a field by object name, hidden or not, and gives null if there is none. The callers use
  // the result without a check.
  QLineEdit* field(const char* name) const { return m_window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
  void send() {
    // Counting from the number of posts so far lets a test send several times. Waiting for
    // submitting() to end means the answer, good or bad, has been handled when this returns. The
    // form must be valid, since a refused one posts nothing and the wait would run out.
    const qsizetype before = m_service.requestsTo("POST", "/api/seller/delivery-requests").size();
    shown<QPushButton>("sellerDeliverySend")->click();
    QTRY_VERIFY(m_service.requestsTo("POST", "/api/seller/delivery-requests").size() == before + 1 && !m_screen->submitting());
  }
  // Needs an earlier send, since last() may not be called on an empty list. A body that isn't JSON
  // comes back as null.
  Json lastSent() const { return m_service.requestsTo("POST", "/api/seller/delivery-requests").last().json().value_or(Json()); }

  // The default is one pending request on a single page. A test that needs other cards assigns
  // this before open().
  Json m_page = deskPage(Json::array({deskRequestJson(1, "pending")}));
  SellerDeliveryRequestsScreen* m_screen = nullptr;
  QStringList m_printed;
  QStringList m_phoned;
};

TEST_F(SellerDeliveryRequests, TheDeliveredFilterGoesOnlyWithTheDeliveredTabAndTheTimerOnlyReloadsActive) {
  test::ScriptedDateTimePicker picker;
  open();
  EXPECT_EQ(listLoads().last().queryValue("scope"), "current");
  EXPECT_EQ(listLoads().last().queryValue("per_page"), "30");

  m_clock.advance(std::chrono::seconds(10));  // Active: the timer reloads, showing the spinner
  // Checked straight after the clock moves, before the answer can be handled, as the phase returns
  // to loaded afterwards.
  EXPECT_EQ(m_screen->phase(), SellerDeliveryRequestsScreen::Phase::loading);
  settle(2);

  m_screen->selectTab(DeliveryRequestTab::delivered);
  settle(3);
  // The scripted answers are queued first, because the key press below opens the picker. The date
  // is opened with Return and the time with Space, which covers both keys.
  picker.dates = {QDate(2024, 5, 1)};
  picker.times = {QTime(9, 5)};
  shown("sellerDeliveryPicker_fromDate")->setFocus();
  QTest::keyClick(shown("sellerDeliveryPicker_fromDate"), Qt::Key_Return);
  settle(4);
  shown<QWidget>("sellerDeliveryPicker_fromTime")->setFocus();
  QTest::keyClick(shown("sellerDeliveryPicker_fromTime"), Qt::Key_Space);
  settle(5);
  // With no time chosen yet, the time picker starts at midnight.
  EXPECT_EQ(picker.timeInitials.value(0), QTime(0, 0));
  RecordedRequest delivered = listLoads().last();
  EXPECT_EQ(delivered.queryValue("scope"), "delivered");
  EXPECT_EQ(delivered.queryValue("from_date"), "2024-05-01");
  EXPECT_EQ(delivered.queryValue("from_time"), "09:05");
  // A side that isn't set is left out of the query rather than sent empty.
  EXPECT_FALSE(delivered.queryValue("to_date").has_value());

  // Three times the interval that reloaded the active tab, and the count must still be 5.
  m_clock.advance(std::chrono::seconds(30));  // Delivered: the timer does nothing
  EXPECT_EQ(listLoads().size(), 5);

  m_screen->selectTab(DeliveryRequestTab::active);
  settle(6);
  // The filter is left out of the request but stays in the screen: going back to the delivered tab
  // sends the same date and time again.
  EXPECT_FALSE(listLoads().last().queryValue("from_date").has_value());
  EXPECT_FALSE(listLoads().last().queryValue("from_time").has_value());
  m_screen->selectTab(DeliveryRequestTab::delivered);
  settle(7);
  EXPECT_EQ(listLoads().last().queryValue("from_date"), "2024-05-01");
  EXPECT_EQ(listLoads().last().queryValue("from_time"), "09:05");

  // A from date after the to date moves the to date to it; Yesterday drops both times.
  picker.dates = {QDate(2024, 5, 3), QDate(2024, 5, 9)};
  test::runTask(m_screen->pickToDate());
  EXPECT_EQ(picker.dateRanges.last().first, QDate(2024, 5, 1));
  test::runTask(m_screen->pickFromDate());
  EXPECT_EQ(m_screen->filter().toDate, QDate(2024, 5, 9));
  EXPECT_EQ(m_screen->filter().fromDate, QDate(2024, 5, 9));
  // The day before 1 March 2026 is 28 February, so the preset has to step back over the end of a
  // month in a year that isn't a leap year.
  m_clock.setNow(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
  m_screen->setPresetYesterday();
  EXPECT_EQ(m_screen->filter(), (seller::DeliveryRequestFilter{QDate(2026, 2, 28), QDate(2026, 2, 28), std::nullopt, std::nullopt}));
  EXPECT_EQ(m_screen->page(), 1);
}

TEST_F(SellerDeliveryRequests, PagesGoBackToOneOnATabOrFilterChange) {
  // The service answers page 3 of 5, so there is a page on either side and both buttons must be
  // enabled.
  m_page = deskPage(Json::array({deskRequestJson(1, "pending")}), 3, 5);
  open();
  auto* bar = shown<SellerPaginationBar>("sellerDeliveryPages");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->previousButton()->isEnabled());
  EXPECT_TRUE(bar->nextButton()->isEnabled());
  m_screen->goToPage(4);
  settle(2);
  EXPECT_EQ(listLoads().last().queryValue("page"), "4");
  m_screen->selectTab(DeliveryRequestTab::delivered);
  settle(3);
  EXPECT_EQ(listLoads().last().queryValue("page"), "1");
  m_screen->goToPage(3);
  settle(4);
  // A preset is a filter change, so it goes back from page 3 to page 1 just as the tab change did.
  m_screen->setPresetToday();
  settle(5);
  EXPECT_EQ(listLoads().last().queryValue("page"), "1");
  EXPECT_EQ(listLoads().last().queryValue("from_date"), listLoads().last().queryValue("to_date"));
}

TEST_F(SellerDeliveryRequests, CardsShowAmountsDriverPaymentAndCancel) {
  // With a subtotal of 0 the card works out the order amount: 120 - 20 = 100. The next request has
  // a total of 10 and a fee of 20, which would be -10 and is shown as 0. That one has a driver id
  // but no name or phone, so it gets the general driver name and no phone widget.
  Json picked = deskRequestJson(2, "picked_up", 0, 20);
  picked["total"] = 120;
  picked["driver_phone"] = "0101";
  picked["driver_paid_store"] = true;
  Json onlyId = deskRequestJson(3, "pending", 0, 20);
  onlyId["total"] = 10;
  onlyId["delivery_user_id"] = 55;
  m_page = deskPage(Json::array({deskRequestJson(1, "pending"), picked, onlyId}));
  open();
  QWidget* first = shown("sellerDeliveryRequest_1");
  QWidget* second = shown("sellerDeliveryRequest_2");
  QWidget* third = shown("sellerDeliveryRequest_3");
  ASSERT_TRUE(first && second && third);
  EXPECT_NE(first->findChild<QWidget*>("sellerDeliveryRequestWaiting"), nullptr);
  EXPECT_NE(first->findChild<QPushButton*>("sellerDeliveryRequestCancel"), nullptr);
  EXPECT_EQ(second->findChild<QPushButton*>("sellerDeliveryRequestCancel"), nullptr);
  EXPECT_EQ(second->findChild<QLabel*>("sellerDeliveryRequestOrderAmount")->text(), "Order: EGP 100");
  EXPECT_EQ(third->findChild<QLabel*>("sellerDeliveryRequestOrderAmount")->text(), "Order: EGP 0");
  EXPECT_EQ(third->findChild<QLabel*>("sellerDeliveryRequestDriverName")->text(), "Delivery Driver");
  EXPECT_EQ(third->findChild<QWidget*>("sellerDeliveryRequestDriverPhone"), nullptr);

  second->findChild<QPushButton*>("sellerDeliveryRequestCall")->click();
  EXPECT_EQ(m_phoned, QStringList{"tel:0101"});

  // The paid request's row sends false; the message follows the flag the service answers.
  m_service.on("POST", "/api/seller/delivery-requests/2/driver-paid", FakeResponse::json(200, Json{{"order", picked}}));
  // The row is worked from the keyboard: it takes the focus and Return acts as a click.
  auto* row = second->findChild<QWidget*>("sellerDeliveryRequestPayment");
  row->setFocus();
  QTest::keyClick(row, Qt::Key_Return);
  QTRY_VERIFY(m_service.requestsTo("POST", "/api/seller/delivery-requests/2/driver-paid").size() == 1);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/delivery-requests/2/driver-paid").front().json(),
            Json({{"driver_paid_store", false}}));
  // The request sent false, but the answer carries driver_paid_store true, so the message says
  // confirmed.
  QTRY_COMPARE(snack(), QStringLiteral("Driver payment confirmed."));
  settle(2);

  m_service.on("POST", "/api/seller/delivery-requests/1/cancel", FakeResponse::json(200, Json{{"order", deskRequestJson(1, "cancelled")}}));
  // The card is looked up again because the list was reloaded after the payment, and the pointer
  // taken earlier may belong to a card that has been replaced. The click just asks for
  // confirmation; the reload follows once the answer is yes.
  shown("sellerDeliveryRequest_1")->findChild<QPushButton*>("sellerDeliveryRequestCancel")->click();
  EXPECT_EQ(confirmMessage(), "Cancel request | Do you want to cancel this request?");
  answerConfirm(true);
  settle(3);
  EXPECT_EQ(snack(), "Request cancelled.");

  shown("sellerDeliveryRequest_3")->findChild<QToolButton*>("sellerDeliveryRequestPrint")->click();
  QTRY_COMPARE(snack(), QStringLiteral("Receipt sent to printer."));
  // The stub's record shows that the order of the clicked card was the one passed on.
  EXPECT_EQ(m_printed, QStringList{"3"});
}

TEST_F(SellerDeliveryRequests, ZonesFillAndLockTheFeeAndComeBackByIdAfterAReload) {
  open();
  auto* choice = shown<QComboBox>("sellerDeliveryZoneChoice");
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->count(), 3);  // two active zones and the manual entry
  // Manual entry comes after the zones and is the choice at the start.
  EXPECT_EQ(choice->currentIndex(), 2);
  EXPECT_EQ(shown("sellerDeliveryDestinationBox"), nullptr);  // nothing picked: no destination field

  // The zone's fee is written into the field, 12.5 as "12.50", and the field is locked so that the
  // amount sent can't drift from the zone.
  m_screen->selectZone(m_screen->zones()[1]);
  EXPECT_EQ(field("sellerDeliveryFee")->text(), "12.50");
  EXPECT_TRUE(field("sellerDeliveryFee")->isReadOnly());
  m_screen->selectZone(m_screen->zones()[0]);
  EXPECT_EQ(field("sellerDeliveryFee")->text(), "25");
  EXPECT_EQ(choice->currentIndex(), 0);
  field("sellerDeliveryAmount")->setText("150");
  field("sellerDeliveryStoreNumber")->setText(" 105 ");
  // 150 for the order plus the zone's fee of 25 makes 175.
  EXPECT_EQ(shown<QLabel>("sellerDeliverySummaryTotal")->text(),
            "=  Total to collect: EGP 175");
  m_service.on("POST", "/api/seller/delivery-requests", FakeResponse::json(201, Json{{"order", deskRequestJson(9, "pending")}}));
  send();
  // The zone id arrived as the string "7" and is sent as a number. The store number was typed with
  // spaces and goes out trimmed.
  EXPECT_EQ(lastSent()["delivery_zone_id"], Json(7));
  EXPECT_EQ(lastSent()["delivery_fee"], Json(25.0));
  EXPECT_EQ(lastSent()["destination_area"], Json("Area 5"));
  EXPECT_EQ(lastSent()["store_order_number"], Json("105"));
  // A successful send reloads the list, drops the chosen zone and empties the form.
  settle(2);
  EXPECT_FALSE(m_screen->chosenZone().has_value());
  EXPECT_TRUE(field("sellerDeliveryAmount")->text().isEmpty());

  // A reload with the chosen zone's new fee chooses it again; without it, manual entry keeps the texts.
  m_screen->selectZone(m_screen->zones()[0]);
  // The route gets a copy of this value, so it has to be registered again after each edit. The
  // first edit raises the fee of the chosen zone and the second removes that zone.
  Json changed = deskZones();
  changed["zones"][0]["fee"] = 30;
  m_service.on("GET", "/api/seller/delivery-settings", FakeResponse::json(200, changed));
  test::runTask(m_screen->loadZones());
  EXPECT_EQ(field("sellerDeliveryFee")->text(), "30");
  changed["zones"].erase(0);
  m_service.on("GET", "/api/seller/delivery-settings", FakeResponse::json(200, changed));
  test::runTask(m_screen->loadZones());
  EXPECT_FALSE(m_screen->chosenZone().has_value());
  EXPECT_TRUE(m_screen->manualEntry());
  // The 30 and "Area 5" left by the vanished zone stay as typed text, and the fee can be edited
  // again.
  EXPECT_EQ(field("sellerDeliveryFee")->text(), "30");
  EXPECT_EQ(field("sellerDeliveryDestination")->text(), "Area 5");
  EXPECT_FALSE(field("sellerDeliveryFee")->isReadOnly());
  EXPECT_NE(shown("sellerDeliveryDestinationBox"), nullptr);
}

TEST_F(SellerDeliveryRequests, ValidationAndTheManualFeeWithoutZones) {
  // With no zones there is nothing to choose, so the destination field is there from the start.
  open(Json{{"zones", Json::array()}});
  EXPECT_NE(shown("sellerDeliveryDestinationBox"), nullptr);
  // Clicked directly, because send() waits for a post that a refused form doesn't make.
  shown<QPushButton>("sellerDeliverySend")->click();
  QTRY_VERIFY(shown<QLabel>("sellerDeliveryAmountError") != nullptr);
  EXPECT_EQ(shown<QLabel>("sellerDeliveryAmountError")->text(), "Enter a valid amount");
  EXPECT_EQ(shown<QLabel>("sellerDeliveryDestinationError")->text(), "Enter destination");
  // An amount of 0 is valid and a fee of -1 isn't, so the fee is now the one thing that stops the
  // send.
  field("sellerDeliveryAmount")->setText("0");
  field("sellerDeliveryDestination")->setText("Menouf");
  field("sellerDeliveryFee")->setText("-1");
  shown<QPushButton>("sellerDeliverySend")->click();
  QTRY_VERIFY(shown<QLabel>("sellerDeliveryFeeError") != nullptr);
  EXPECT_EQ(shown<QLabel>("sellerDeliveryFeeError")->text(), "Enter valid delivery fee or 0");
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/seller/delivery-requests").isEmpty());
  // An empty fee is accepted and sent as 0, unlike an empty amount.
  field("sellerDeliveryFee")->clear();
  EXPECT_EQ(shown<QLabel>("sellerDeliverySummaryDelivery"), nullptr);  // nothing to sum up yet
  m_service.on("POST", "/api/seller/delivery-requests", FakeResponse::json(201, Json{{"order", deskRequestJson(9, "pending")}}));
  send();
  EXPECT_EQ(lastSent()["order_amount"], Json(0.0));
  EXPECT_EQ(lastSent()["delivery_fee"], Json(0.0));
  // Values that weren't given are left out of the body rather than sent as null.
  EXPECT_FALSE(lastSent().contains("delivery_zone_id"));
  EXPECT_FALSE(lastSent().contains("store_order_number"));
}

TEST_F(SellerDeliveryRequests, ARetryOfAFailedSendKeepsItsKeyUntilAValueChanges) {
  open(Json{{"zones", Json::array()}});
  // The answers are used one per send: the first try and its unchanged retry both fail, then the
  // changed request and the repeated one succeed.
  m_service.onSequence("POST", "/api/seller/delivery-requests",
                       {FakeResponse::json(503, Json{{"message", "Service unavailable"}}),
                        FakeResponse::json(503, Json{{"message", "Service unavailable"}}),
                        FakeResponse::json(201, Json{{"order", deskRequestJson(9, "pending")}}),
                        FakeResponse::json(201, Json{{"order", deskRequestJson(10, "pending")}})});
  field("sellerDeliveryAmount")->setText("100");
  field("sellerDeliveryDestination")->setText("Menouf");
  send();
  const Json first = lastSent()["idempotency_key"];
  EXPECT_TRUE(QString::fromStdString(first.get<std::string>()).startsWith("seller-delivery-"));
  EXPECT_EQ(field("sellerDeliveryAmount")->text(), "100");  // a failure keeps what was typed
  // Moves the time on, so a key made afresh from the clock would differ and the equality below
  // would fail.
  m_clock.advance(std::chrono::milliseconds(5));
  send();  // unchanged: the same key, so a send that did arrive is not made twice
  EXPECT_EQ(lastSent()["idempotency_key"], first);
  field("sellerDeliveryAmount")->setText("120");
  send();  // a changed amount is another request
  const Json changed = lastSent()["idempotency_key"];
  EXPECT_NE(changed, first);
  settle(2);  // the success reloads the list
  // The success emptied the form, so the values are typed again, and only after the reload has
  // been waited for.
  field("sellerDeliveryAmount")->setText("120");
  field("sellerDeliveryDestination")->setText("Menouf");
  send();  // the same values after a success: a new request with a new key
  EXPECT_NE(lastSent()["idempotency_key"], changed);
  EXPECT_NE(lastSent()["idempotency_key"], first);
}

TEST_F(SellerDeliveryRequests, TheSummaryPrintsEveryPageOfThePeriod) {
  // This fixture doesn't set the receipt font itself, and the summary PDF is built further down.
  test::useBundledReceiptFont();
  test::ScriptedDirectPrinting printing;
  printing.printers = {{QStringLiteral("Front"), QStringLiteral("Front"), true}};
  open();
  m_screen->selectTab(DeliveryRequestTab::delivered);
  settle(2);
  // Reads for the summary carry all=1, and the ordinary list gets an empty page. Page 1 names 2 as
  // the last page, so the summary has to ask once more to get request 13.
  m_service.on("GET", "/api/seller/delivery-requests", [](const RecordedRequest& request) {
    if (request.queryValue("all") != QStringLiteral("1")) return FakeResponse::json(200, deskPage(Json::array()));
    if (request.queryValue("page") == QStringLiteral("1")) {
      return FakeResponse::json(200, deskPage(Json::array({deskRequestJson(11, "delivered", 70), deskRequestJson(12, "delivered", 80)}), 1, 2));
    }
    return FakeResponse::json(200, deskPage(Json::array({deskRequestJson(13, "delivered", 1234.5, 0)}), 2, 2));
  });
  shown<QPushButton>("sellerDeliveryPrintSummary")->click();
  QTRY_VERIFY(!m_screen->printingSummary() && printing.jobs.size() == 1);
  // The last two reads belong to the summary: the first asks for 500 a page and the second for
  // page 2.
  const QList<RecordedRequest> reads = m_service.requestsTo("GET", "/api/seller/delivery-requests");
  EXPECT_EQ(reads.at(reads.size() - 2).queryValue("per_page"), "500");
  EXPECT_EQ(reads.last().queryValue("page"), "2");
  EXPECT_TRUE(printing.jobs.front().name.startsWith("kivo-delivery-summary-"));
  EXPECT_TRUE(printing.jobs.front().name.endsWith(".pdf"));
  const test::PdfProbe probe = test::probePdf(printing.jobs.front().pdf);
  // 1,234.5 belongs to request 13 on the second page, so finding it shows that both pages reached
  // the PDF. None of the three is marked as paid, which gives 3 pending.
  EXPECT_TRUE(probe.text.contains("1,234.5 EGP")) << probe.text.toStdString();
  EXPECT_TRUE(probe.text.contains("Pending from drivers (3):")) << probe.text.toStdString();
  EXPECT_EQ(snack(), "Summary receipt sent to printer (3 orders).");

  // Nothing matches: its own message and nothing printed.
  m_service.on("GET", "/api/seller/delivery-requests", FakeResponse::json(200, deskPage(Json::array())));
  shown<QPushButton>("sellerDeliveryPrintSummary")->click();
  QTRY_COMPARE(snack(), QStringLiteral("No orders found matching the filter to print."));
  EXPECT_EQ(printing.jobs.size(), 1);
}

}  // namespace
}  // namespace kivo
