/*
 * Drives SellerPortalRepository coroutines against a fake HTTP service and checks both sides: the
 * requests that leave and the values or exceptions that come back. A test registers answers by
 * method and path, runs a call, then reads the request log; a later answer for the same route
 * replaces the earlier one. runTask hands back the value, while runToOutcome and startTask keep
 * the outcome, so that errors and unfinished calls can be examined. The two time-out tests build
 * their own service and client, because they need a clock moved by hand.
 */
#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "core/network/api_exceptions.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

// Ids run upwards from firstId, so ordersPage(100, 2000, 3) holds 2000 to 2099. Without lastPage
// the paging block is left out altogether. current_page stays 1 whichever page is asked for, so a
// caller has to go by its own page count.
Json ordersPage(int count, int firstId, std::optional<int> lastPage) {
  Json orders = Json::array();
  for (int i = 0; i < count; ++i) orders.push_back({{"id", firstId + i}});
  Json body = {{"orders", orders}};
  if (lastPage) body["pagination"] = {{"current_page", 1}, {"last_page", *lastPage}};
  return body;
}

class SellerPortalOperationsTest : public test::RepositoryTest<SellerPortalRepository> {};

TEST_F(SellerPortalOperationsTest, TheArchiveStopsAtTheLastPageAnEmptyPageOrPageTwenty) {
  struct Case {
    const char* rule;
    std::function<FakeResponse(int page)> answer;
    int expectedRequests;
    std::size_t expectedOrders;
  };
  // Each answer gets the page number and builds the ids from it. In the third case page 1 has 100
  // orders and page 2 none, so two requests give 100 orders although last_page says 5. In the
  // fourth, last_page is 50 but the fetch ends at page 20: 20 times 100 is 2000 orders.
  const Case cases[] = {
      {"at the last page", [](int page) { return FakeResponse::json(200, ordersPage(100, page * 1000, 3)); }, 3, 300},
      {"after one page without a paging block",
       [](int page) { return FakeResponse::json(200, ordersPage(100, page * 1000, std::nullopt)); }, 1, 100},
      {"at an empty page",
       [](int page) { return FakeResponse::json(200, ordersPage(page == 1 ? 100 : 0, page * 1000, 5)); }, 2, 100},
      {"after page 20", [](int page) { return FakeResponse::json(200, ordersPage(100, page * 1000, 50)); }, 20, 2000},
  };
  for (const Case& c : cases) {
    m_service.clearRequests();
    // The handler holds c by reference, which works because runTask ends the fetch within the same
    // turn of the loop. A request without a page parameter counts as page 0, whose ids do not
    // start at 1000.
    m_service.on("GET", "/api/seller/orders",
                 [&c](const test::RecordedRequest& r) { return c.answer(r.queryValue("page").value_or("0").toInt()); });
    const std::vector<SellerOrder> orders = runTask(m_repository->fetchOrdersArchive("delivered", "shop"));
    const auto requests = m_service.requestsTo("GET", "/api/seller/orders");
    // An assertion, not an expectation: requests.last() below must not run on an empty list.
    ASSERT_EQ(requests.size(), c.expectedRequests) << c.rule;
    EXPECT_EQ(orders.size(), c.expectedOrders) << c.rule;
    EXPECT_EQ(orders.front().id, "1000") << c.rule;
    // Lists of pairs compare in order, so the sequence of the parameters is checked too. delivered
    // stays false even when the scope is "delivered".
    EXPECT_EQ(requests.last().query, (QList<QPair<QString, QString>>{{"page", QString::number(c.expectedRequests)},
                                                                      {"per_page", "100"},
                                                                      {"delivered", "false"},
                                                                      {"scope", "delivered"},
                                                                      {"source", "shop"}}))
        << c.rule;
  }
}

TEST_F(SellerPortalOperationsTest, AFailingArchivePageFailsTheWholeArchive) {
  m_service.onSequence("GET", "/api/seller/orders",
                       {FakeResponse::json(200, ordersPage(100, 1, 3)), FakeResponse::json(500, {{"message", "down"}})});
  auto outcome = test::runToOutcome(m_repository->fetchOrdersArchive("all"));
  ASSERT_TRUE(outcome->done);
  const auto* error = outcome->errorAs<ApiException>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->statusCode(), 500);
  // The 100 orders already read from page 1 are dropped, so the caller does not get a shortened
  // archive that looks complete.
  EXPECT_FALSE(outcome->value.has_value());
}

TEST_F(SellerPortalOperationsTest, TrackingFallsBackToTheCustomerEndpointAndOnlyItsFailureReachesTheCaller) {
  const Json customerTracking = {{"status", "on_the_way"}, {"driver", {{"lat", 30.05}}}};
  // Answers are registered under the decoded path, while target below keeps the encoded form. The
  // slash in the id has to travel as %2F, or it would split the id into two path segments.
  m_service.on("GET", "/api/seller/orders/A/7/tracking", FakeResponse::json(500, {{"message", "boom"}}));
  m_service.on("GET", "/api/customer/orders/A/7/tracking", FakeResponse::json(200, customerTracking));
  EXPECT_EQ(runTask(m_repository->fetchOrderTracking("A/7")), customerTracking);
  ASSERT_EQ(m_service.requests().size(), 2);
  EXPECT_EQ(m_service.requests()[1].target, "/api/customer/orders/A%2F7/tracking");

  // Now both endpoints fail, the seller's with 500 and the customer's with 404. The status and URL
  // of the error show whose failure comes out.
  m_service.on("GET", "/api/customer/orders/A/7/tracking", FakeResponse::json(404, {{"message", "Not Found"}}));
  auto outcome = test::runToOutcome(m_repository->fetchOrderTracking("A/7"));
  const auto* error = outcome->errorAs<ApiException>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->statusCode(), 404);
  // QUrl::path decodes by default and would show %2F as a plain slash, so the encoded form is
  // asked for.
  EXPECT_EQ(error->url().path(QUrl::FullyEncoded), "/api/customer/orders/A%2F7/tracking");

  const Json sellerTracking = {{"status", "delivered"}};
  m_service.clearRequests();
  m_service.on("GET", "/api/seller/orders/A/7/tracking", FakeResponse::json(200, sellerTracking));
  EXPECT_EQ(runTask(m_repository->fetchOrderTracking("A/7")), sellerTracking);
  EXPECT_EQ(m_service.requests().size(), 1);
}

// Uses a manual clock, so that waits of 45 s and 60 s take no real time. A time-out brings no HTTP
// reply, yet it has to lead to the customer endpoint just as the 500 does.
TEST(SellerPortalTracking, ATimedOutSellerRequestFallsBackToo) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  test::ManualTimeSource clock;
  auto http = test::makeTestHttpClient(service, &clock);
  SellerPortalRepository repository(*http);
  FakeResponse never;
  never.neverAnswer = true;
  service.on("GET", "/api/seller/orders/9/tracking", never);
  service.on("GET", "/api/customer/orders/9/tracking", FakeResponse::json(200, {{"status", "preparing"}}));

  auto outcome = test::startTask(repository.fetchOrderTracking("9"));
  // The request has to be under way before the clock moves; time that passes earlier would not
  // count towards its wait.
  ASSERT_TRUE(service.waitForRequests(1));
  clock.advance(45s + 1ms);  // the client's read time-out; it asks once more
  // The count is cumulative: the first request and its repeat, both to the seller endpoint.
  ASSERT_TRUE(service.waitForRequests(2));
  clock.advance(60s + 1ms);  // the repeat's longer wait
  ASSERT_TRUE(outcome->wait());
  ASSERT_TRUE(outcome->value.has_value());
  EXPECT_EQ(*outcome->value, (Json{{"status", "preparing"}}));
  EXPECT_EQ(service.requestsTo("GET", "/api/customer/orders/9/tracking").size(), 1);
}

// Saving a product with its pictures and options can take the service long; these requests wait
// 180 s, not the client's usual 45 s.
TEST(SellerPortalCatalogue, ProductSavesMergesAndBatchSavesWaitOneHundredEightySeconds) {
  struct Case {
    const char* operation;
    QByteArray method;
    QString path;
    std::function<QCoro::Task<void>(SellerPortalRepository&)> call;
  };
  // The arguments are empty or minimal since no reply is ever read; what counts is the route and
  // the wait. discard gives the four calls the same Task<void> type, whatever they return.
  const Case cases[] = {
      {"create", "POST", "/api/seller/products",
       [](SellerPortalRepository& r) { return test::discard(r.createProduct({})); }},
      {"update", "PUT", "/api/seller/products/5",
       [](SellerPortalRepository& r) { return test::discard(r.updateProduct("5", {})); }},
      {"merge", "POST", "/api/seller/products/merge",
       [](SellerPortalRepository& r) { return test::discard(r.mergeProducts(QStringList{"6"}, "5")); }},
      {"batch save", "PATCH", "/api/seller/products/batch-save",
       [](SellerPortalRepository& r) { return test::discard(r.batchSaveProducts(Json::array())); }},
  };
  for (const Case& c : cases) {
    // Each case gets its own service and clock, so its log starts empty and its time starts
    // afresh.
    test::FakeService service;
    ASSERT_TRUE(service.start());
    service.on("GET", "/sanctum/csrf-cookie", FakeResponse(204).withCookie("XSRF-TOKEN", "t"));
    FakeResponse never;
    never.neverAnswer = true;
    service.on(c.method, c.path, never);
    test::ManualTimeSource clock;
    auto http = test::makeTestHttpClient(service, &clock);
    SellerPortalRepository repository(*http);

    auto outcome = test::startTask(c.call(repository));
    // Looks for the product route itself and not at the total count, since a cookie request may be
    // in the log as well.
    ASSERT_TRUE(kivo::test::waitFor([&] { return !service.requestsTo(c.method, c.path).isEmpty(); }, 5000)) << c.operation;
    QTest::qWait(50);  // let the client see its request sent
    // 179 s is still inside the limit, and the 2 s added below make 181 s, just past it. A call
    // with the usual 45 s would already have run out here.
    clock.advance(179s);
    // Lets the event loop run so that a time-out that is due can be delivered; without it the next
    // check could pass too early.
    QTest::qWait(20);
    EXPECT_FALSE(outcome->done) << c.operation;
    clock.advance(2s);
    ASSERT_TRUE(outcome->wait()) << c.operation;
    bool timedOut = false;
    // Rethrowing lets the stored exception be matched by type. A call that ends without an error,
    // or with another kind of network error, leaves timedOut false.
    try {
      if (outcome->error) std::rethrow_exception(outcome->error);
    } catch (const NetworkException& error) {
      timedOut = error.kind() == HttpErrorKind::receiveTimeout;
    }
    EXPECT_TRUE(timedOut) << c.operation;
    // A save is not repeated after a time-out, unlike the tracking request above: the service may
    // have carried out the first one, and a repeat could create a second product.
    EXPECT_EQ(service.requestsTo(c.method, c.path).size(), 1) << c.operation;
  }
}

TEST_F(SellerPortalOperationsTest, TheOpenCountRoundsRealsAndReadsOnlyIntegerTexts) {
  // A real is rounded, with 2.5 going up to 3. A text has its blanks trimmed and must then be an
  // integer, so " 4 " gives 4 but "4.0" gives 0. Booleans, null, a missing key and a body that is
  // no object count as 0 and raise no error.
  const std::pair<Json, std::int64_t> cases[] = {
      {{{"count", 7}}, 7},     {{{"count", 2.5}}, 3},    {{{"count", " 4 "}}, 4}, {{{"count", "4.0"}}, 0},
      {{{"count", true}}, 0},  {{{"count", nullptr}}, 0}, {Json::object(), 0},     {Json::array({3}), 0},
  };
  for (const auto& [body, expected] : cases) {
    m_service.on("GET", "/api/seller/delivery-requests/open-count", FakeResponse::json(200, body));
    EXPECT_EQ(runTask(m_repository->fetchDeliveryRequestsOpenCount()), expected) << body.dump();
  }
}

// The network layer resolves dot segments, encoded or not, and an empty segment names the
// collection; such an id must never turn a change of one order or product into another request.
TEST_F(SellerPortalOperationsTest, IdsThatCannotNameOneResourceAreRefusedBeforeAnyRequest) {
  // A request that slips out would get a 200 and show up in the log, not end as a connection
  // failure.
  m_service.on("*", "/api/*", FakeResponse::json(200, Json::object()));
  for (const QString& id : {QString(".."), QString("."), QString()}) {
    // The lambdas hold id by reference and are called within the same turn of the outer loop.
    // fetchOrderTracking belongs here because its fallback must not carry a refused id to the
    // customer endpoint either.
    const std::function<QCoro::Task<void>()> calls[] = {
        [&]() { return test::discard(m_repository->updateOrderStatus(id, "cancelled")); },
        [&]() { return test::discard(m_repository->deleteProduct(id)); },
        [&]() { return test::discard(m_repository->deleteDeliveryZone(id)); },
        [&]() { return test::discard(m_repository->fetchOrderTracking(id)); },
    };
    for (const auto& call : calls) {
      auto outcome = test::runToOutcome(call());
      // The refusal has to arrive through the task: an exception thrown while call() itself is
      // evaluated would not land in outcome.
      ASSERT_TRUE(outcome->done && outcome->error) << id.toStdString();
      EXPECT_THROW(std::rethrow_exception(outcome->error), std::invalid_argument) << id.toStdString();
    }
  }
  EXPECT_EQ(m_service.requestCount(), 0);
  runTask(m_repository->fetchOrder("..x"));  // dots inside an id are ordinary characters
  EXPECT_EQ(m_service.requests().value(0).target, "/api/seller/orders/..x");
}

TEST_F(SellerPortalOperationsTest, ACashConfirmationWithoutEitherIdFailsBeforeAnyRequest) {
  // Blank counts as missing, be it empty, spaces or a tab, so none of these four pairs names a
  // delivery or an order.
  const std::pair<std::optional<QString>, std::optional<QString>> cases[] = {
      {std::nullopt, std::nullopt}, {QString("  "), std::nullopt}, {std::nullopt, QString(" ")}, {QString(""), QString("\t")}};
  for (const auto& [deliveryId, orderId] : cases) {
    auto outcome = test::runToOutcome(m_repository->confirmCashRemittance(deliveryId, orderId));
    const auto* error = outcome->errorAs<std::invalid_argument>();
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->what(), "deliveryId or orderId is required.");
  }
  EXPECT_EQ(m_service.requestCount(), 0);
}

// The replies mix types and leave keys out, which pins down how lenient the reading is: numbers
// given as texts are accepted, the flags count only as JSON true, and list entries that are no
// objects become default records and keep their place.
TEST_F(SellerPortalOperationsTest, RepliesAreReadIntoTheirRecords) {
  m_service.on("GET", "/api/seller/delivery-requests", FakeResponse::json(200, Json::parse(R"({
    "orders": [{"id": 31, "display_id": "D-31", "driver_paid_store": true}],
    "pagination": {"current_page": 1, "last_page": 2, "per_page": 30, "total": 45}})")));
  const auto requests = runTask(m_repository->fetchDeliveryRequests(1, 30, "active"));
  ASSERT_EQ(requests.data.size(), 1u);
  EXPECT_EQ(requests.data[0].displayId, "D-31");
  EXPECT_TRUE(requests.data[0].driverPaidStore);
  EXPECT_EQ(requests.pagination, (ApiPagination{1, 2, 30, 45}));

  m_service.on("POST", "/api/seller/delivery-drivers", FakeResponse::json(200, Json::parse(R"({
    "drivers": [{"id": 4, "name": "Karim", "phone": "0111", "is_active": 1, "available": true, "has_active_order": "true"},
                "x"]})")));
  const auto drivers = runTask(m_repository->addDeliveryDriver("Karim", "0111"));
  ASSERT_EQ(drivers.size(), 2u);
  // is_active is the number 1 and has_active_order the text "true", and both read as false;
  // available is JSON true.
  EXPECT_EQ(drivers[0], (SellerInternalDriver{"4", "Karim", "0111", false, true, false}));
  EXPECT_EQ(drivers[1], SellerInternalDriver{});

  m_service.on("GET", "/api/seller/delivery-settings", FakeResponse::json(200, Json::parse(R"({
    "zones": [{"id": 1, "name": "Maadi", "fee": "25", "min": 100, "eta": 30, "active": true, "type": "area",
               "city": "Cairo", "areas": ["Degla", 9]},
              {"id": "r1", "type": "radius", "radiusKm": "3.5", "areas": "Degla"},
              {"id": "z"}],
    "cities": ["Cairo", "Giza"],
    "cityAreas": {"Giza": ["Dokki", "Haram"], "Cairo": "x", "Alex": []}})")));
  const auto settings = runTask(m_repository->fetchDeliverySettings());
  ASSERT_EQ(settings.zones.size(), 3u);
  // Numbers become texts where the record keeps text (id 1, eta 30, area 9), and the text "25"
  // becomes the fee 25.0.
  EXPECT_EQ(settings.zones[0], (SellerDeliveryZone{"1", "Maadi", 25.0, 100.0, "30", true, "area", "Cairo",
                                                   std::nullopt, QStringList{"Degla", "9"}}));
  EXPECT_EQ(settings.zones[1].radiusKm, 3.5);
  // An areas value that is no list gives an empty list, while a missing one, as in zone z, gives
  // no value.
  EXPECT_EQ(settings.zones[1].areas, QStringList());
  EXPECT_EQ(settings.zones[2].radiusKm, std::nullopt);
  EXPECT_EQ(settings.zones[2].areas, std::nullopt);
  EXPECT_EQ(settings.cities, (QStringList{"Cairo", "Giza"}));
  // The cities have to keep the order of the reply: Giza, Cairo, Alex, which is not alphabetical.
  // Cairo's value is a text and not a list, yet the city stays, with no areas.
  const std::vector<std::pair<QString, QStringList>> areas = {
      {"Giza", {"Dokki", "Haram"}}, {"Cairo", {}}, {"Alex", {}}};
  EXPECT_EQ(settings.cityAreas, areas);

  m_service.on("GET", "/api/seller/delivery-ops", FakeResponse::json(200, Json::parse(R"({
    "assignments": [{"id": 5, "orderId": "K-5", "delivery_id": 12, "status": "picked_up"}, {"delivery_management_mode": "seller_managed"}],
    "internal_drivers": [{"id": 4}],
    "nearby_drivers": [{"id": 8, "capacity": 2.5, "distance_km": "1.2"}, {"id": 9}]})")));
  const auto ops = runTask(m_repository->fetchDeliveryOps());
  ASSERT_EQ(ops.assignments.size(), 2u);
  EXPECT_EQ(ops.assignments[0].deliveryId, QString("12"));
  EXPECT_EQ(ops.assignments[0].deliveryManagementMode, "platform");
  EXPECT_EQ(ops.assignments[1].deliveryId, std::nullopt);
  EXPECT_EQ(ops.assignments[1].deliveryManagementMode, "seller_managed");
  ASSERT_EQ(ops.nearbyDrivers.size(), 2u);
  // 2.5 is rounded up to 3, while the distance keeps its fraction and has no value when the key is
  // missing.
  EXPECT_EQ(ops.nearbyDrivers[0].capacity, 3);
  EXPECT_EQ(ops.nearbyDrivers[0].distanceKm, 1.2);
  EXPECT_EQ(ops.nearbyDrivers[1].distanceKm, std::nullopt);
  EXPECT_EQ(ops.internalDrivers.size(), 1u);

  m_service.on("GET", "/api/seller/cash-remittances", FakeResponse::json(200, Json::parse(R"({
    "remittances": [{"delivery_id": 7, "driver_name": "Sami", "phone": "0122",
                     "orders": [{"order_id": 90, "display_id": "K-90", "amount": "١٬٢٥٠٫٥٠ EGP", "status": "pending"}, 4]},
                    {"driver_phone": "0100", "phone": "0122"}]})")));
  const auto cash = runTask(m_repository->fetchCashRemittances());
  EXPECT_EQ(cash.cashSettlementMode, "platform");
  ASSERT_EQ(cash.remittances.size(), 2u);
  // driver_phone goes before phone: the first entry has just phone and uses 0122, the second has
  // both and uses 0100.
  EXPECT_EQ(cash.remittances[0].phone, "0122");
  EXPECT_EQ(cash.remittances[1].phone, "0100");
  ASSERT_EQ(cash.remittances[0].orders.size(), 2u);
  // The amount is a text in Arabic-Indic digits, with Arabic thousands and decimal separators and
  // a currency after it; it still reads as 1250.5.
  EXPECT_EQ(cash.remittances[0].orders[0].amount, 1250.5);
  EXPECT_EQ(cash.remittances[0].orders[0].status, QString("pending"));
  EXPECT_EQ(cash.remittances[0].orders[1], SellerCashRemittanceOrder{});
}

TEST_F(SellerPortalOperationsTest, StoreOperationRepliesAreReadIntoTheirRecords) {
  m_service.on("GET", "/api/seller/inventory-alerts", FakeResponse::json(200, Json::parse(R"({
    "items": [{"id": 3, "name": "Milk", "stock": "2", "min": 5.5, "availableToday": "true"}]})")));
  const auto alerts = runTask(m_repository->fetchInventoryAlerts(1, 1));
  EXPECT_EQ(alerts.pagination.total, 0);  // no paging block: the badge counts nothing
  ASSERT_EQ(alerts.data.size(), 1u);
  // stock "2" reads as 2, min 5.5 rounds to 6, and the text "true" is not taken as true.
  EXPECT_EQ(alerts.data[0], (SellerInventoryAlertItem{"3", "Milk", 2, 6, false}));

  m_service.on("GET", "/api/seller/driver-performance", FakeResponse::json(200, Json::parse(R"({
    "drivers": [{"driver_id": 4, "driver": "Karim", "assigned_orders": 10, "delivered_orders": 9.5,
                 "avg_acceptance_minutes": "abc"}]})")));
  const auto performance = runTask(m_repository->fetchDriverPerformance());
  ASSERT_EQ(performance.size(), 1u);
  EXPECT_EQ(performance[0].deliveredOrders, 10);
  // A value that is present but no number gives 0.0, while a missing key gives no value.
  EXPECT_EQ(performance[0].avgAcceptanceMinutes, 0.0);
  EXPECT_EQ(performance[0].avgArrivalMinutes, std::nullopt);

  m_service.on("GET", "/api/seller/schedules", FakeResponse::json(200, Json::parse(R"({
    "days": [{"day": "saturday", "open": "09:00", "close": "23:00", "closed": "true"}],
    "exceptions": [{"label": "Eid", "date": "2024-06-16"}]})")));
  const auto schedules = runTask(m_repository->fetchSchedules());
  ASSERT_EQ(schedules.days.size(), 1u);
  EXPECT_FALSE(schedules.days[0].closed);
  EXPECT_EQ(schedules.exceptions, (std::vector<SellerScheduleException>{{"Eid", "2024-06-16", ""}}));

  m_service.on("GET", "/api/seller/returns-refunds", FakeResponse::json(200, Json::parse(R"({
    "items": [{"id": 7, "customer": "Mona", "total": "99.5", "is_refunded": 1}],
    "pagination": {"last_page": 4}})")));
  const auto returns = runTask(m_repository->fetchReturnsRefunds(1, ""));
  ASSERT_EQ(returns.data.size(), 1u);
  EXPECT_EQ(returns.data[0].total, 99.5);
  EXPECT_FALSE(returns.data[0].isRefunded);
  EXPECT_EQ(returns.pagination.lastPage, 4);

  // First an object where the list of invoices belongs, then a body that is no object at all;
  // neither raises an error.
  for (const Json& invoices : {Json{{"invoices", {{"month", "2024-05"}}}}, Json::array()}) {
    m_service.on("GET", "/api/seller/pos/invoices", FakeResponse::json(200, invoices));
    EXPECT_TRUE(runTask(m_repository->fetchPosInvoices(12)).empty()) << invoices.dump();
  }
  m_service.on("POST", "/api/seller/schedules/exceptions",
               FakeResponse::json(201, {{"exception", {{"label", "Eid"}, {"date", "2024-06-16"}, {"note", "x"}}}}));
  EXPECT_EQ(runTask(m_repository->addScheduleException("2024-06-16", "Eid", "x")),
            (SellerScheduleException{"Eid", "2024-06-16", "x"}));
}

TEST_F(SellerPortalOperationsTest, RepliesOfTheWrongShapeGiveDefaultsAndFailuresReachTheCaller) {
  m_service.on("*", "/api/*", FakeResponse::json(200, Json("ok")));
  EXPECT_EQ(runTask(m_repository->fetchOrder("1")), SellerOrder::fromJson(Json::object()));
  // Tracking data is passed on as Json, so the text gives way to an empty object, in which callers
  // can still look up keys.
  EXPECT_EQ(runTask(m_repository->fetchOrderTracking("1")), Json::object());
  EXPECT_EQ(runTask(m_repository->fetchDeliveryOps()), SellerDeliveryOpsPayload{});
  EXPECT_EQ(runTask(m_repository->fetchSchedules()), SellerSchedulesPayload{});
  // The result comes from the reply alone: the id "1" passed in is not copied into it.
  EXPECT_EQ(runTask(m_repository->updateDeliveryZoneActive(true, "1")), SellerDeliveryZone{});

  m_service.on("*", "/api/*", FakeResponse::json(422, {{"message", "The given data was invalid."}}));
  // These calls change data, so a swallowed error would let the caller believe that the change was
  // saved.
  const std::function<QCoro::Task<void>()> calls[] = {
      [this]() { return test::discard(m_repository->updateOrderStatus("1", "confirmed")); },
      [this]() { return test::discard(m_repository->createDeliveryRequest({}, "", "k", "", 0, 0)); },
      [this]() { return test::discard(m_repository->deleteDeliveryZone("1")); },
      [this]() { return test::discard(m_repository->updateSchedules({})); },
  };
  for (const auto& call : calls) {
    auto outcome = test::runToOutcome(call());
    ASSERT_TRUE(outcome->done);
    bool failedWith422 = false;
    try {
      if (outcome->error) std::rethrow_exception(outcome->error);
    } catch (const ApiException& error) {
      failedWith422 = error.statusCode() == 422;
    }
    EXPECT_TRUE(failedWith422);
  }
}

}  // namespace
}  // namespace kivo
