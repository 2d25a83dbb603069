/*
 * Exercises the deductions review screen against a fake HTTP service and a clock moved by hand,
 * and checks the driver, filter and title rules directly on parsed orders. A screen test registers
 * an answer with service.on(), calls open(), then polls with the QTRY macros, because loads finish
 * on later event loop turns. Registering another answer mid-test changes what later requests get,
 * while a request already held keeps its own. The screen and the service share one clock, so
 * advancing it fires refresh ticks and releases delayed answers. The service's request log is the
 * measure of how often the screen loaded.
 */
#include "features/dashboard/presentation/screens/delivery_office/money/delivery_office_deductions_review_screen.h"

#include "core/widgets/dashboard_empty_state.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace kivo::office {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// The amounts agree with each other: 5 deducted is 3 for the office plus 2 for the admin share.
// With display_id empty, a number typed in the search can be found in the id or the store name, as
// the rules test does.
Json deductionOrder(const char* id, const char* driver, double fee, const char* store = "Fresh Bakery", double markup = 0) {
  return Json{{"id", id},         {"display_id", ""},  {"is_seller_request", false}, {"store_name", store},
              {"destination_area", "Dokki"}, {"driver_name", driver}, {"delivery_fee", fee},  {"total_deducted", 5},
              {"office_net", 3},  {"admin_share", 2},  {"store_markup", markup}};
}

// The summary is fixed and doesn't follow the orders: 15, 9 and 6 are three rows of 5, 3 and 2. A
// test that passes one order or none still gets a count of 3 here, which tells a heading counted
// from the rows apart from one read from the summary.
Json deductionsPayload(const Json& orders, int todayCount = 3) {
  return Json{{"summary", {{"today", {{"total_deducted", 15}, {"office_net", 9}, {"admin_share", 6}, {"orders_count", todayCount}}}}},
              {"orders", orders}};
}

TEST(OfficeDeductionsRules, DriversOfThePeriodAndTheFilter) {
  // The rows cover a padded name, a long dash (the UTF-8 bytes E2 80 94) and an empty name
  // standing for no driver, and "ali" beside "Ali".
  std::vector<DeliveryOfficeDeductionOrder> orders;
  for (const Json& row : Json::array({deductionOrder("1", " Ali ", 20), deductionOrder("2", "Ali", 14.99), deductionOrder("3", "\xE2\x80\x94", 15),
                                      deductionOrder("4", "", 30, "Store 12"), deductionOrder("5", "Zed", 18), deductionOrder("612", "ali", 18)})) {
    orders.push_back(DeliveryOfficeDeductionOrder::fromJson(row));
  }
  // " Ali " and "Ali" merge once trimmed, the dash and the empty name are left out, and "ali"
  // stays a separate entry because the list compares case.
  EXPECT_EQ(officePeriodDrivers(orders), QStringList({QStringLiteral("Ali"), QStringLiteral("Zed"), QStringLiteral("ali")}));
  const auto ids = [&](const std::optional<QString>& driver, const char* search) {
    QStringList found;
    for (const auto& order : officeFilteredDeductionOrders(orders, driver, QString::fromUtf8(search))) found << order.id;
    return found.join(QLatin1Char(','));
  };
  // The trimmed "12" is found in the store name "Store 12" of order 4 and inside the id 612.
  EXPECT_EQ(ids(std::nullopt, " 12 "), QStringLiteral("4,612"));
  // Unlike the list of names, the driver filter ignores case, so choosing "Ali" also brings in
  // order 612 of "ali".
  EXPECT_EQ(ids(QStringLiteral("Ali"), ""), QStringLiteral("1,2,612"));
  EXPECT_EQ(ids(QStringLiteral("Ali"), "fresh"), QStringLiteral("1,2,612"));
  // Both spellings count as one driver, so the title names Ali although no driver is chosen and
  // the search text is about the store.
  const std::vector<DeliveryOfficeDeductionOrder> twoSpellings(orders.begin(), orders.begin() + 2);
  EXPECT_EQ(officeAggregateTitle(twoSpellings, std::nullopt, QStringLiteral("bak"), false), QStringLiteral("Driver Record: Ali"));
  // Takes orders 3 and 4, neither of which has a real driver name, so the title falls back to the
  // trimmed search text.
  const std::vector<DeliveryOfficeDeductionOrder> noDriver(orders.begin() + 2, orders.begin() + 4);
  EXPECT_EQ(officeAggregateTitle(noDriver, std::nullopt, QStringLiteral(" store "), false), QStringLiteral("Search Summary: store"));
}

class OfficeDeductionsReviewTest : public ::testing::Test {
protected:
  OfficeDeductionsReviewTest() {
    EXPECT_TRUE(service.start());
    service.setTimeSource(&clock);
    http = test::makeTestHttpClient(service);
  }
  // The screen goes first, while the client and clock it was given by raw pointer still exist.
  // Deleting a child also removes it from its parent, so host won't delete it again.
  ~OfficeDeductionsReviewTest() override { delete screen; }

  // Register the answers before calling this, since showing the screen leads to its first load. A
  // second call replaces the earlier screen.
  void open() {
    OfficeScreenDeps deps;
    deps.http = http.get();
    deps.time = &clock;
    delete screen;
    screen = new DeliveryOfficeDeductionsReviewScreen(std::move(deps), &host);
    host.resize(1100, 1600);
    screen->resize(1100, 1600);
    host.show();
    screen->show();
  }
  // Visibility is judged relative to the screen, so a part hidden by its own parent is skipped. A
  // null result means no visible widget has that name and type, which the tests use to assert
  // absence.
  template <typename T = QWidget>
  T* shown(const char* name) const {
    for (T* widget : screen->findChildren<T*>(QLatin1String(name))) {
      if (widget->isVisibleTo(screen)) return widget;
    }
    return nullptr;
  }
  // Counts requests as they reach the service, including those whose answer is still held back.
  int loads() const { return int(service.requestsTo("GET", "/api/delivery-office/deductions-review").size()); }

  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  QWidget host;
  DeliveryOfficeDeductionsReviewScreen* screen = nullptr;
};

TEST_F(OfficeDeductionsReviewTest, ALoadStartedBeforeANewerOneIsDroppedAndTicksWaitForVisibleLoads) {
  service.on("GET", "/api/delivery-office/deductions-review", FakeResponse::json(200, deductionsPayload(Json::array({deductionOrder("1", "Ali", 20)}))));
  open();
  QTRY_VERIFY(screen->payload().has_value());
  EXPECT_EQ(loads(), 1);

  // A period's answer held until after the source changed is dropped; the source's answer shows.
  service.on("GET", "/api/delivery-office/deductions-review",
             FakeResponse::json(200, deductionsPayload(Json::array({deductionOrder("old", "Ali", 20)}))).withDelay(60s));
  screen->setPeriod(QStringLiteral("today"));
  QTRY_COMPARE(loads(), 2);
  EXPECT_TRUE(screen->isRefreshing());
  EXPECT_NE(shown("officeDeductionsRefreshing"), nullptr);
  // A tick while a visible load runs loads nothing.
  clock.advance(DeliveryOfficeDeductionsReviewScreen::kRefreshEvery);
  // Gives a wrongly started load time to reach the service; without the wait the unchanged count
  // would prove nothing.
  QTest::qWait(20);
  EXPECT_EQ(loads(), 2);
  service.on("GET", "/api/delivery-office/deductions-review", FakeResponse::json(200, deductionsPayload(Json::array({deductionOrder("new", "Ali", 20)}))));
  screen->setSource(QStringLiteral("app"));
  QTRY_VERIFY(screen->payload() && screen->payload()->orders.front().id == QStringLiteral("new"));
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery-office/deductions-review").back().queryValue(QStringLiteral("source")), QStringLiteral("app"));
  // Changing the source must keep the period chosen before, so the newest request carries both.
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery-office/deductions-review").back().queryValue(QStringLiteral("period")), QStringLiteral("today"));
  clock.advance(60s);  // the held answer arrives now (and the ticks load the newest again)
  QTest::qWait(100);
  EXPECT_EQ(screen->payload()->orders.front().id, QStringLiteral("new"));
  EXPECT_FALSE(screen->isRefreshing());

  // The same chip again does nothing; silent ticks load without the progress bar.
  QTRY_VERIFY(loads() >= 4);
  // The four loads are the first one, the period, the source and at least one tick out of the 60
  // seconds advanced above.
  EXPECT_FALSE(screen->isRefreshing());
  EXPECT_EQ(shown("officeDeductionsRefreshing"), nullptr);
  screen->setSource(QStringLiteral("app"));
  EXPECT_FALSE(screen->isRefreshing());

  // A failed reload keeps what is shown, without a message.
  service.on("GET", "/api/delivery-office/deductions-review", FakeResponse::json(500, Json{{"message", "Down."}}));
  // Lets loads still under way finish before they are counted, so the rise awaited below comes
  // from the next tick.
  QTest::qWait(50);
  const int before = loads();
  clock.advance(DeliveryOfficeDeductionsReviewScreen::kRefreshEvery);
  QTRY_VERIFY(loads() > before);
  QTest::qWait(30);
  EXPECT_EQ(screen->payload()->orders.front().id, QStringLiteral("new"));
  EXPECT_EQ(shown("officeDeductionsFailed"), nullptr);
}

TEST_F(OfficeDeductionsReviewTest, AFirstFailureShowsItsTextAndTheTimerRetries) {
  service.on("GET", "/api/delivery-office/deductions-review", FakeResponse::json(500, Json{{"message", "Ledger offline."}}));
  open();
  QTRY_VERIFY(shown<DashboardEmptyState>("officeDeductionsFailed") != nullptr);
  EXPECT_EQ(shown<DashboardEmptyState>("officeDeductionsFailed")->title(), QStringLiteral("Could not load deductions review"));
  EXPECT_EQ(shown<DashboardEmptyState>("officeDeductionsFailed")->message(), QStringLiteral("Ledger offline."));
  service.on("GET", "/api/delivery-office/deductions-review", FakeResponse::json(200, deductionsPayload(Json::array())));
  // No button is pressed here: the refresh tick alone has to replace the failure with the list.
  clock.advance(DeliveryOfficeDeductionsReviewScreen::kRefreshEvery);
  QTRY_VERIFY(screen->payload().has_value());
  QTRY_VERIFY(shown<QLabel>("officeDeductionsHeading") != nullptr);
  // The heading counts the rows, 0, and not the 3 that the summary still reports.
  EXPECT_EQ(shown<QLabel>("officeDeductionsHeading")->text(), QStringLiteral("Recorded orders (0)"));
  EXPECT_EQ(shown("officeDeductionsDrivers"), nullptr);
  EXPECT_NE(shown("officeDeductionsNoOrders"), nullptr);
}

TEST_F(OfficeDeductionsReviewTest, DriverChipsSearchAndTheAggregatedCard) {
  service.on("GET", "/api/delivery-office/deductions-review",
             FakeResponse::json(200, deductionsPayload(Json::array({deductionOrder("1", " Ali ", 14.99, "Fresh Bakery", 2), deductionOrder("2", "Ali", 15),
                                                                    deductionOrder("3", "Omar", 20)}))));
  open();
  QTRY_VERIFY(shown("officeDeductionOrder") != nullptr);
  EXPECT_EQ(shown("officeDeductionsAggregate"), nullptr);
  EXPECT_EQ(screen->findChildren<QWidget*>("officeDeductionOrderLowFee").size(), 1);  // 14.99 only, not 15
  QList<QPushButton*> chips = screen->findChildren<QPushButton*>("officeDeductionsDriverChip");
  // Three orders give two chips because " Ali " and "Ali" are the same driver after trimming.
  ASSERT_EQ(chips.size(), 2);
  EXPECT_EQ(chips[0]->text(), QStringLiteral("Ali"));
  chips[0]->click();
  QTRY_VERIFY(shown<QLabel>("officeDeductionsAggregateTitle") != nullptr);
  // Choosing a chip also writes the name into the search field, which is why later edits of that
  // text can undo the choice.
  EXPECT_EQ(screen->searchField()->text(), QStringLiteral("Ali"));
  EXPECT_EQ(shown<QLabel>("officeDeductionsAggregateTitle")->text(), QStringLiteral("Driver Record: Ali"));
  EXPECT_EQ(shown<QLabel>("officeDeductionsHeading")->text(), QStringLiteral("Recorded orders (2)"));
  EXPECT_NE(shown("officeDeductionsMarkupNote"), nullptr);
  // Removes the invisible marks U+2066 and U+2069 that isolate text direction around amounts, so
  // the plain figures can be compared.
  const auto plain = [](QString text) { return text.remove(QChar(0x2066)).remove(QChar(0x2069)); };
  // Fees of 14.99 and 15 make 29.99; less two deductions of 5 that leaves 19.99. The store markup
  // of 2 does not enter the sum.
  EXPECT_EQ(plain(shown<QLabel>("officeAggregateDriverNetAmount")->text()), QStringLiteral("19.99 EGP"));

  // Typing a text that no longer holds the name drops the selection; emptying keeps a selection.
  screen->searchField()->setText(QStringLiteral("Al"));
  EXPECT_FALSE(screen->selectedDriver().has_value());
  // Still two orders, now found by the text "Al" in the driver name and no longer by the
  // selection.
  EXPECT_EQ(screen->filteredOrders().size(), 2u);
  screen->selectDriver(QStringLiteral("Omar"));
  screen->searchField()->clear();
  EXPECT_EQ(screen->selectedDriver(), std::optional<QString>(QStringLiteral("Omar")));
  EXPECT_EQ(screen->filteredOrders().size(), 1u);
  screen->clearDriverFilter();
  EXPECT_FALSE(screen->selectedDriver().has_value());
  EXPECT_EQ(screen->filteredOrders().size(), 3u);
}


TEST_F(OfficeDeductionsReviewTest, TheFilterCardFollowsALanguageSwitchAndKeepsTheSearch) {
  service.on("GET", "/api/delivery-office/deductions-review",
             FakeResponse::json(200, deductionsPayload(Json::array({deductionOrder("1", "Omar", 20)}))));
  open();
  QTRY_VERIFY(shown("officeDeductionOrder") != nullptr);
  screen->searchField()->setText(QStringLiteral("Om"));
  // Looks the button up afresh each time, so the checks hold even if the chips are rebuilt on a
  // language switch.
  const auto chip = [this](const char* name) { return screen->findChild<QPushButton*>(QLatin1String(name)); };
  ASSERT_NE(chip("officeDeductionsSource_seller_delivery_request"), nullptr);
  EXPECT_EQ(chip("officeDeductionsSource_seller_delivery_request")->text(), QStringLiteral("Store requests"));

  // Qt passes a widget's locale on to children that have none of their own, so setting it on the
  // host reaches the screen.
  host.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  QTRY_COMPARE(chip("officeDeductionsSource_seller_delivery_request")->text(), QStringLiteral("طلبات المحلات"));
  EXPECT_EQ(chip("officeDeductionsPeriod_today")->text(), QStringLiteral("النهاردة"));
  EXPECT_EQ(screen->searchField()->placeholderText(), QStringLiteral("بحث برقم الطلب، اسم المحل، السائق، أو المنطقة..."));
  EXPECT_EQ(screen->searchField()->text(), QStringLiteral("Om"));

  host.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  QTRY_COMPARE(chip("officeDeductionsPeriod_today")->text(), QStringLiteral("Today"));
}
}  // namespace
}  // namespace kivo::office
