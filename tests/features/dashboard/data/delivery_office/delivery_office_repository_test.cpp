/*
 * Checks the delivery office repository against a fake HTTP service: which method, path, query and
 * body a call sends, and what it makes of the JSON that comes back. A typical test registers an
 * answer with m_service.on, drives the repository's task to its end with runTask, then inspects
 * the recorded request or the returned value. The routes have to be registered before the call
 * that needs them, and the recorded request is read before another call takes its place as the
 * latest. Bodies are mostly compared as exact text, so key order, number formatting and the choice
 * between null and a missing key are all part of what is pinned. One test skips the service and
 * feeds JSON straight to the row reader.
 */
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "support/fake_service.h"
#include "support/test_http_client.h"
#include "support/run_task.h"

#include <QNetworkCookieJar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kivo {
namespace {

using test::FakeResponse;
using test::FakeService;
using test::runTask;
using Query = QList<QPair<QString, QString>>;

using DeliveryOfficeRepositoryTest = test::RepositoryTest<DeliveryOfficeRepository>;

// Both filters are trimmed first, and one that ends up blank is left out of the query instead of
// being sent empty. " active " with a blank source therefore gives just status_group=active.
TEST_F(DeliveryOfficeRepositoryTest, SendsOnlyTheFiltersThatAreNotBlank) {
  m_service.on("GET", "/api/delivery-office/orders", FakeResponse::json(200, Json{{"orders", Json::array()}}));
  struct Case {
    QString statusGroup, source;
    // An ordered list of pairs, so the comparison also fixes the sequence: status_group comes
    // before source.
    Query expected;
  };
  const Case cases[] = {
      {"", "", {}},
      {"  ", " ", {}},
      {" active ", "", {{"status_group", "active"}}},
      {"completed", " delivery_request ", {{"status_group", "completed"}, {"source", "delivery_request"}}},
  };
  for (const Case& c : cases) {
    // Requests pile up in the service over the whole test, so they are dropped here to let the
    // size check below count this case alone.
    m_service.clearRequests();
    runTask(m_repository->fetchOrders(c.statusGroup, c.source));
    const auto requests = m_service.requestsTo("GET", "/api/delivery-office/orders");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query, c.expected) << c.statusGroup.toStdString() << "|" << c.source.toStdString();
    // An empty parameter list could still leave a bare question mark at the end of the address.
    // The parsed query would not show that, so the raw target is checked as well.
    if (c.expected.isEmpty()) {
      EXPECT_FALSE(requests[0].target.contains('?')) << requests[0].target.toStdString();
    }
  }
}

TEST_F(DeliveryOfficeRepositoryTest, ReadsARealisticList) {
  // The values are mixed on purpose: ids as numbers, the total as text, a padded and capitalised
  // order source, fractional minutes, and a bare 1 where a row object belongs. There is no
  // fulfillment_type or delivered_at, so those two exercise the defaults.
  const Json body = Json::parse(R"({
    "orders": [
      {"order_id": 7781, "display_id": "KV-7781", "status": "assigned", "order_source": " Store ", "seller_id": 31,
       "driver": "Omar", "supervisor": "Salma", "assigned_at": "2026-03-01 12:10", "accepted_at": "2026-03-01 12:12",
       "customer": "Mona", "delivery_address": "12 Nile St", "seller": "Fresh Bakery", "total_amount": "125.50",
       "delivery_fee": 20, "prep_minutes": 30.9, "prep_started_at": "2026-03-01 12:00", "placed_at": "2026-03-01 11:58",
       "status_updated_at": "2026-03-01 12:12", "notes": "Call first", "driver_paid_store": true},
      1
    ],
    "members": []
  })");
  m_service.on("GET", "/api/delivery-office/orders", FakeResponse::json(200, body));

  const std::vector<DeliveryOfficeOrderRow> rows = runTask(m_repository->fetchOrders());

  // Stops the test when the count is wrong, because the lines below index rows[0] and rows[1].
  ASSERT_EQ(rows.size(), 2u);
  const DeliveryOfficeOrderRow& row = rows[0];
  EXPECT_EQ(row.orderId, "7781");
  EXPECT_EQ(row.displayId, "KV-7781");
  EXPECT_EQ(row.status, "assigned");
  EXPECT_EQ(row.fulfillmentType, "delivery");
  // The source arrives as " Store ", so the match has to ignore both the surrounding blanks and
  // the capital letter.
  EXPECT_TRUE(row.isStoreDeliveryRequest());
  EXPECT_FALSE(row.isPickup());
  EXPECT_EQ(row.sellerId, "31");
  EXPECT_EQ(row.driver, "Omar");
  EXPECT_EQ(row.supervisor, "Salma");
  EXPECT_EQ(row.customerAddress, "12 Nile St");
  // Sent as the text "125.50". The value 125.5 has an exact binary form, so plain equality on a
  // double works here.
  EXPECT_EQ(row.totalAmount, 125.5);
  EXPECT_EQ(row.deliveryFee, 20.0);
  EXPECT_EQ(row.prepMinutes, 30);  // office integers truncate
  EXPECT_EQ(row.placedAt, "2026-03-01 11:58");
  EXPECT_EQ(row.deliveredAt, "");
  EXPECT_EQ(row.notes, "Call first");
  EXPECT_TRUE(row.driverPaidStore);
  EXPECT_EQ(rows[1], DeliveryOfficeOrderRow::fromJson(Json::object()));  // a non-object element is kept, with defaults
}

// One rule per entry: a small JSON row and a predicate that must hold for the row read from it.
// Fields not named in the JSON keep their defaults, which the first entry spells out. Two
// contrasts are easy to miss. A missing fulfillment_type becomes "delivery" but an empty one stays
// empty, and the text "3.9" gives 0 prep minutes although the number 30.9 truncates to 30 in the
// list test above.
TEST(DeliveryOfficeOrderRowReading, FieldRules) {
  struct Case {
    const char* name;
    Json row;
    // A predicate instead of an expected value, since each entry looks at different fields. The
    // generic lambdas below convert to this one signature.
    std::function<bool(const DeliveryOfficeOrderRow&)> holds;
  };
  const Case cases[] = {
      {"defaults", Json::object(),
       [](const auto& r) {
         return r.fulfillmentType == "delivery" && r.orderId.isEmpty() && r.totalAmount == 0.0 && !r.prepMinutes &&
                !r.driverPaidStore && !r.isPickup() && !r.isStoreDeliveryRequest();
       }},
      {"empty fulfilment stays empty", Json{{"fulfillment_type", ""}}, [](const auto& r) { return r.fulfillmentType.isEmpty() && !r.isPickup(); }},
      {"pickup with blanks", Json{{"fulfillment_type", " Pickup "}}, [](const auto& r) { return r.isPickup(); }},
      {"app order", Json{{"order_source", "app"}}, [](const auto& r) { return !r.isStoreDeliveryRequest(); }},
      {"store asked for it", Json{{"order_source", "seller_delivery_request"}}, [](const auto& r) { return r.isStoreDeliveryRequest(); }},
      {"unreadable amount", Json{{"total_amount", "abc"}}, [](const auto& r) { return r.totalAmount == 0.0; }},
      {"prep minutes as a real text", Json{{"prep_minutes", "3.9"}}, [](const auto& r) { return r.prepMinutes == 0; }},
      {"prep minutes null", Json{{"prep_minutes", nullptr}}, [](const auto& r) { return !r.prepMinutes; }},
      {"paid flag: first key present wins", Json{{"driver_paid_store", false}, {"driverPaidStore", true}},
       [](const auto& r) { return !r.driverPaidStore; }},
      {"paid flag: camel case when snake is missing", Json{{"driverPaidStore", true}}, [](const auto& r) { return r.driverPaidStore; }},
      {"paid flag: only the literal true", Json{{"driver_paid_store", "true"}}, [](const auto& r) { return !r.driverPaidStore; }},
      {"customer address before delivery address", Json{{"customer_address", "A"}, {"delivery_address", "B"}},
       [](const auto& r) { return r.customerAddress == "A"; }},
      {"texts from booleans", Json{{"status", true}}, [](const auto& r) { return r.status == "true"; }},
  };
  // The predicate yields just true or false, so the entry's name is what identifies a failed rule
  // in the output.
  for (const Case& c : cases) EXPECT_TRUE(c.holds(DeliveryOfficeOrderRow::fromJson(c.row))) << c.name;
}

// Separates two outcomes a caller must not confuse: a successful answer of the wrong shape reads
// as an empty list, while an HTTP failure is thrown.
TEST_F(DeliveryOfficeRepositoryTest, WrongShapesGiveNoRowsAndFailuresReachTheCaller) {
  // Three wrong shapes: an array at the root, an object under "orders" where a list belongs, and a
  // plain string as the whole body.
  for (const Json& body : {Json::array({1}), Json{{"orders", {{"order_id", 1}}}}, Json("ok")}) {
    m_service.on("GET", "/api/delivery-office/orders", FakeResponse::json(200, body));
    EXPECT_TRUE(runTask(m_repository->fetchOrders()).empty()) << body.dump();
  }
  // Registering the same method and path again replaces the previous answer, so the next fetch
  // sees the 502.
  m_service.on("GET", "/api/delivery-office/orders", FakeResponse::json(502, Json{{"message", "Bad Gateway"}}));
  try {
    runTask(m_repository->fetchOrders(QStringLiteral("active")));
    // Reached when nothing was thrown. Without it, a swallowed error would let the test pass,
    // because the check in the catch block would not run.
    FAIL() << "a 502 must fail";
  } catch (const ApiException& error) {
    EXPECT_EQ(error.statusCode(), 502);
  }
}


// ---- Members, orders, settlements, stores and tickets ----------------------------------------------

class DeliveryOfficeOperationsTest : public DeliveryOfficeRepositoryTest {
protected:
  // Gives the calls under the office prefix a harmless default answer, so a test about request
  // bodies needs no route of its own. Tests that care about the reply register a more exact route
  // afterwards, and that one is used instead. The wildcard spans several path segments, for
  // example members/7/topup-wallet.
  DeliveryOfficeOperationsTest() {
    m_service.on("*", "/api/delivery-office/*", FakeResponse::json(200, {{"ok", true}}));
  }
  // Returns a copy of the newest request, so a kept result does not change with later calls. At
  // least one request must have been sent, since last() on an empty list is invalid.
  test::RecordedRequest last() const { return m_service.requests().last(); }
  QByteArray lastBody() const { return last().body; }
};

// Blank input is handled in two ways. A blank shift time is left out of the body, whereas a blank
// commission, order cap or note is sent as null. Numeric text is trimmed and sent as a number, so
// " 3 " becomes 3, but text that does not parse goes out as a string: "12,5" with a decimal comma
// and "three" both arrive as typed.
TEST_F(DeliveryOfficeOperationsTest, AMemberEditAlwaysSendsItsNumbersAndNotesButNoBlankShift) {
  struct Case {
    QString shiftStart, shiftEnd, commission, cap, notes;
    QByteArray body;
  };
  const Case cases[] = {
      {"", "  ", "12,5", " 3 ", "  ",
       R"({"role":"driver","status":"active","commission_rate":"12,5","max_active_orders":3,"notes":null})"},
      {" 08:00 ", "16:00", "12.5", "", " Night shift ",
       R"({"role":"driver","status":"active","shift_start":"08:00","shift_end":"16:00","commission_rate":12.5,"max_active_orders":null,"notes":"Night shift"})"},
      {"", "", "  ", "three", "",
       R"({"role":"driver","status":"active","commission_rate":null,"max_active_orders":"three","notes":null})"},
  };
  for (const Case& c : cases) {
    runTask(m_repository->updateMember("m-1", "driver", "active", c.shiftStart, c.shiftEnd, c.commission, c.cap, c.notes));
    EXPECT_EQ(last().method, "PUT");
    EXPECT_EQ(last().path, "/api/delivery-office/members/m-1");
    EXPECT_EQ(lastBody(), c.body) << c.commission.toStdString();
  }
}

TEST_F(DeliveryOfficeOperationsTest, MemberActionsSendTheirBodies) {
  runTask(m_repository->topupMemberWallet("7", "deduct", 25, " Late cash "));
  EXPECT_EQ(last().path, "/api/delivery-office/members/7/topup-wallet");
  // A single note argument is trimmed and sent under both "notes" and "reason". When it is blank,
  // as in the next call, both keys disappear. The amount is written as a real number, 25 becoming
  // 25.0.
  EXPECT_EQ(lastBody(), R"({"amount":25.0,"action":"deduct","notes":"Late cash","reason":"Late cash"})");
  runTask(m_repository->topupMemberWallet("7", "topup", 10, "   "));
  EXPECT_EQ(lastBody(), R"({"amount":10.0,"action":"topup"})");
  runTask(m_repository->toggleMemberOrderIntake("7", false));
  EXPECT_EQ(lastBody(), R"({"paused":false})");
  runTask(m_repository->approveMember("7"));
  EXPECT_EQ(last().path, "/api/delivery-office/members/7/approve");
  // Approval sends no body at all, which differs from the empty object that unassignOrder sends
  // when it has no reason.
  EXPECT_TRUE(lastBody().isEmpty());
  runTask(m_repository->rejectMember("7"));
  EXPECT_EQ(last().path, "/api/delivery-office/members/7/reject");
  runTask(m_repository->removeMember("7"));
  EXPECT_EQ(last().method, "DELETE");

  // This exact route overrides the default answer for member 8 and shows that a failed action is
  // thrown to the caller.
  m_service.on("POST", "/api/delivery-office/members/8/approve", FakeResponse::json(500, {{"message", "down"}}));
  EXPECT_THROW(runTask(m_repository->approveMember("8")), ApiException);

  m_service.on("GET", "/api/delivery-office/members",
               FakeResponse::json(200, {{"members", Json::array({{{"id", 3}, {"user_id", 42}, {"role", "driver"}}, "x"})}}));
  const auto members = runTask(m_repository->fetchMembers());
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].userId, "42");
  // The stray "x" in the list is kept as a member with default values, so positions in the result
  // still match positions in the answer.
  EXPECT_EQ(members[1], DeliveryOfficeMember::fromJson(Json::object()));
  // Here "members" is an object instead of a list, and that reads as no members.
  m_service.on("GET", "/api/delivery-office/members", FakeResponse::json(200, {{"members", {{"id", 3}}}}));
  EXPECT_TRUE(runTask(m_repository->fetchMembers()).empty());
}

TEST_F(DeliveryOfficeOperationsTest, AssignmentNamesThePersonAndIdsStayOnePathSegment) {
  runTask(m_repository->assignOrder("9/unassign", "42"));
  // The slash inside the id is escaped as %2F. Left as it is, it would split the id into two path
  // segments and address a different resource. The raw target is compared because it shows the
  // escaping.
  EXPECT_EQ(last().target, "/api/delivery-office/orders/9%2Funassign/assign");
  EXPECT_EQ(lastBody(), R"({"delivery_id":42})");
  runTask(m_repository->assignOrder("15", "0x2A", 20.5, "  "));
  // Just plain decimal ids turn into JSON numbers. "0x2A" stays text and is not read as
  // hexadecimal 42, while " 7 " in the next call is trimmed and sent as 7.
  EXPECT_EQ(lastBody(), R"({"delivery_id":"0x2A","delivery_fee":20.5})");
  runTask(m_repository->assignOrder("15", " 7 ", std::nullopt, " Fragile "));
  EXPECT_EQ(lastBody(), R"({"delivery_id":7,"notes":"Fragile"})");
  runTask(m_repository->unassignOrder("15"));
  EXPECT_EQ(lastBody(), "{}");
  runTask(m_repository->unassignOrder("15", " Driver sick "));
  EXPECT_EQ(lastBody(), R"({"reason":"Driver sick"})");
  runTask(m_repository->confirmOrder("15", 45));
  EXPECT_EQ(lastBody(), R"({"prep_minutes":45})");
  runTask(m_repository->toggleDriverPaidStore("15", true));
  EXPECT_EQ(last().path, "/api/delivery-office/orders/15/driver-paid");
  EXPECT_EQ(lastBody(), R"({"driver_paid_store":true})");
  // Percent-encoding leaves dots alone, so an id of ".." could still climb one path level. The
  // repository rejects it with invalid_argument, and the unchanged request count proves that
  // nothing was sent.
  const int sent = m_service.requestCount();
  EXPECT_THROW(runTask(m_repository->confirmOrder("..", 15)), std::invalid_argument);
  EXPECT_EQ(m_service.requestCount(), sent);

  m_service.on("GET", "/api/delivery-office/orders/15",
               FakeResponse::json(200, {{"order", {{"id", 15}, {"fulfillment_type", "pickup"}}}, {"drivers", Json::array({{{"user_id", 42}, {"name", "Omar"}}})}}));
  const auto details = runTask(m_repository->fetchOrderDetails("15"));
  EXPECT_EQ(details.order.id, "15");
  EXPECT_TRUE(details.order.isPickup());
  EXPECT_EQ(details.drivers.at(0), (DeliveryOfficeDriverOption{"42", "Omar"}));
}

// Optional settlement fields are left out when blank or unset, and ids go out as numbers when they
// are numeric, otherwise as text. The last two arguments of submitSettlement are the receiver's
// rivals for attention: the order of keys in the body differs from the order of the arguments, so
// match them by key when editing.
TEST_F(DeliveryOfficeOperationsTest, SettlementBodiesAndQueries) {
  runTask(m_repository->submitSettlement("2026-03-01", std::nullopt, "  ", "", " 17 "));
  EXPECT_EQ(lastBody(), R"({"settlement_date":"2026-03-01","delivery_id":17})");
  runTask(m_repository->submitSettlement("2026-03-01", 150.0, " short ", " ok ", "", " u-5 "));
  EXPECT_EQ(lastBody(), R"({"settlement_date":"2026-03-01","receiver_user_id":"u-5","actual_amount":150.0,"difference_reason":"short","notes":"ok"})");
  runTask(m_repository->submitSettlement("2026-03-01", std::nullopt, "", ""));
  EXPECT_EQ(lastBody(), R"({"settlement_date":"2026-03-01"})");
  runTask(m_repository->declareSettlement("17", "2026-03-01", 0, "", ""));
  EXPECT_EQ(last().path, "/api/delivery-office/settlements/declare");
  // Zero is a real amount and is sent as 0.0. Leaving actual_amount out is reserved for an unset
  // optional, as in the submitSettlement calls above.
  EXPECT_EQ(lastBody(), R"({"settlement_date":"2026-03-01","delivery_id":17,"actual_amount":0.0})");
  runTask(m_repository->confirmSettlementsBulk({"5", "6", "S-7"}));
  // Each id is converted on its own, so one list can hold both numbers and text. An empty
  // selection still sends the key with an empty list.
  EXPECT_EQ(lastBody(), R"({"settlement_ids":[5,6,"S-7"]})");
  runTask(m_repository->confirmSettlementsBulk({}));
  EXPECT_EQ(lastBody(), R"({"settlement_ids":[]})");
  runTask(m_repository->applySettlementDeduction("5", 12.5, "   "));
  EXPECT_EQ(last().path, "/api/delivery-office/settlements/5/deduct");
  EXPECT_EQ(lastBody(), R"({"amount":12.5})");
  // Pairs each method with the last segment of its path. The braced list needs one common element
  // type, so the three methods must share a signature; the path literals of different lengths fit
  // because std::pair deduces them as const char*.
  for (const auto& [call, path] : {std::pair{&DeliveryOfficeRepository::supervisorConfirmSettlement, "supervisor-confirm"},
                                   std::pair{&DeliveryOfficeRepository::submitSettlementToManager, "submit-to-manager"},
                                   std::pair{&DeliveryOfficeRepository::confirmSettlement, "confirm"}}) {
    runTask((m_repository.get()->*call)("5"));
    EXPECT_EQ(last().path, QStringLiteral("/api/delivery-office/settlements/5/") + path);
    EXPECT_TRUE(lastBody().isEmpty()) << path;
  }

  // The exact word "all" means no filter and drops the parameter, separately for period and
  // source. The comparison is case-sensitive, so "All" is sent to the server as an ordinary value.
  const std::tuple<QString, QString, Query> reviews[] = {
      {"all", "all", {}},
      {"all", "app", {{"source", "app"}}},
      {"All", "all", {{"period", "All"}}},
      {"today", "seller_delivery_request", {{"period", "today"}, {"source", "seller_delivery_request"}}},
  };
  for (const auto& [period, source, query] : reviews) {
    runTask(m_repository->fetchDeductionsReview(period, source));
    EXPECT_EQ(last().query, query) << period.toStdString() << "|" << source.toStdString();
  }
  runTask(m_repository->fetchStoreRemittancePreview(" 12 "));
  EXPECT_EQ(last().query, (Query{{"seller_id", "12"}}));
  runTask(m_repository->fetchStoreRemittancePreview("S-12"));
  EXPECT_EQ(last().query, (Query{{"seller_id", "S-12"}}));
  runTask(m_repository->confirmStoreRemittance("12", 300, " cash "));
  // The seller id is a number in this JSON body, although the preview calls above carry it as text
  // in the query.
  EXPECT_EQ(lastBody(), R"({"seller_id":12,"actual_amount":300.0,"notes":"cash"})");

  m_service.on("GET", "/api/delivery-office/settlements",
               FakeResponse::json(200, {{"settlements", Json::array({{{"id", 5}, {"status", "submitted"}}})}}));
  const auto settlements = runTask(m_repository->fetchSettlements());
  ASSERT_EQ(settlements.size(), 1u);
  EXPECT_TRUE(settlements[0].isSubmitted());
}

// Unlike the optional settlement fields, unset store and office settings are sent as explicit
// nulls, so their keys stay in the body.
TEST_F(DeliveryOfficeOperationsTest, StoreBodiesAlwaysCarryTheirFixedKeys) {
  runTask(m_repository->updateStoreCommission("12", std::nullopt, false, std::nullopt));
  EXPECT_EQ(last().path, "/api/delivery-office/stores/12/commission");
  EXPECT_EQ(lastBody(), R"({"seller_commission_percent":null,"collect_commission_from_delivery":false,"product_markup_percent":null})");
  runTask(m_repository->updateOfficeSettings(std::nullopt, std::nullopt));
  EXPECT_EQ(lastBody(), R"({"default_max_active_orders":null,"default_commission_rate":null})");
  runTask(m_repository->updateOfficeSettings(12.5, 4));
  // The arguments are commission first and order limit second, the reverse of the key order in the
  // body. Swapping 12.5 and 4 would be easy to miss without this check.
  EXPECT_EQ(lastBody(), R"({"default_max_active_orders":4,"default_commission_rate":12.5})");

  runTask(m_repository->addStoreDeliveryZone("12", "Downtown", "مدينة السادات", "30 min", 15));
  // The caller supplies name, city, eta and fee; the type "area", the empty areas list and the
  // minimum of 0.0 are filled in by the repository.
  EXPECT_EQ(lastBody(), QByteArray(R"({"type":"area","name":"Downtown","city":"مدينة السادات","areas":[],"fee":15.0,"min":0.0,"eta":"30 min"})"));
  // A zone edit is partial: fields that were not set are absent from the body, so switching a zone
  // off sends nothing but "active":false.
  DeliveryOfficeZoneChanges switchOff;
  switchOff.active = false;
  runTask(m_repository->updateStoreDeliveryZone("12", "z/1", switchOff));
  EXPECT_EQ(last().method, "PUT");
  EXPECT_EQ(last().target, "/api/delivery-office/stores/12/delivery-zones/z%2F1");
  EXPECT_EQ(lastBody(), R"({"active":false})");
  DeliveryOfficeZoneChanges edit;
  edit.name = "North";
  edit.fee = 20.0;
  edit.eta = "45 min";
  runTask(m_repository->updateStoreDeliveryZone("12", "3", edit));
  EXPECT_EQ(lastBody(), R"({"name":"North","fee":20.0,"eta":"45 min"})");
  runTask(m_repository->deleteStoreDeliveryZone("12", "3"));
  EXPECT_EQ(last().method, "DELETE");

  runTask(m_repository->updateStoreProduct("12", "p1", true));
  EXPECT_EQ(last().path, "/api/delivery-office/stores/12/products/p1");
  EXPECT_EQ(lastBody(), R"({"availableToday":true})");
  DeliveryOfficeProductChanges changes;
  changes.name = "Bread";
  changes.price = 5.0;
  changes.images = QStringList{"a.png"};
  runTask(m_repository->updateStoreProduct("12", "p1", false, changes));
  // The availability flag is sent with every product update here, with or without further changes,
  // while the other keys appear when they are set.
  EXPECT_EQ(lastBody(), R"({"name":"Bread","price":5.0,"availableToday":false,"images":["a.png"]})");

  DeliveryOfficeProductInput product;
  product.name = "Milk";
  product.price = 30;
  product.stock = 4;
  product.availableToday = true;
  product.sku = "M1";
  product.section = "dairy";
  product.categories = {"Dairy"};
  runTask(m_repository->createStoreProduct("12", product));
  // Creation sends empty texts and lists explicitly, such as the description and images. The alert
  // threshold is the exception: it was not set, so it has no key until the second call below gives
  // it a value.
  EXPECT_EQ(lastBody(),
            R"({"name":"Milk","price":30.0,"description":"","stock":4,"availableToday":true,"sku":"M1","section":"dairy","categories":["Dairy"],"images":[],"optionGroups":[]})");
  product.alertThreshold = 2;
  product.optionGroups = {ProductOptionGroup::fromJson({{"id", "g1"}, {"name", "Size"}}, 0)};
  runTask(m_repository->createStoreProduct("12", product));
  const Json sent = *last().json();
  EXPECT_EQ(sent["alertThreshold"], 2);
  EXPECT_EQ(sent["optionGroups"], Json::array({product.optionGroups[0].toJson()}));

  m_service.on("GET", "/api/delivery-office/stores/12/products",
               FakeResponse::json(200, {{"products", Json::array({{{"id", 1}, {"name", "Milk"}}})}, {"pagination", {{"last_page", 3}}}}));
  const auto page = runTask(m_repository->fetchStoreProducts("12", 2));
  // The caller chooses just the store and the page; the page size of 100 and the availability
  // filter "all" are added by the repository.
  EXPECT_EQ(last().query, (Query{{"page", "2"}, {"per_page", "100"}, {"availability", "all"}}));
  ASSERT_EQ(page.data.size(), 1u);
  EXPECT_EQ(page.data[0].name, "Milk");
  EXPECT_EQ(page.pagination.lastPage, 3);

  m_service.on("GET", "/api/delivery-office/stores/12/delivery-zones",
               FakeResponse::json(200, {{"zones", Json::array({{{"id", 3}, {"name", "North"}}})}}));
  EXPECT_EQ(runTask(m_repository->fetchStoreDeliveryZones("12")),
            SellerDeliverySettingsPayload::fromJson({{"zones", Json::array({{{"id", 3}, {"name", "North"}}})}}));
}

TEST_F(DeliveryOfficeOperationsTest, ImageUploadsSendEveryFileAndKeepOnlyNonBlankUrls) {
  // One usable entry and three to be dropped: a blank url, an object without a url, and a plain
  // string. Unlike rows and members, bad entries are not kept as defaults here.
  m_service.on("POST", "/api/delivery-office/stores/12/products/images",
               FakeResponse::json(200, {{"images", Json::array({{{"url", "a.png"}}, {{"url", " "}}, Json::object(), "x"})}}));
  QTemporaryDir dir;
  const QString path = dir.filePath("shelf.jpg");
  {
    // The inner block closes the file before the upload starts, which makes sure the bytes are
    // written out when the repository reads them.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("JPEG");
  }
  // Covers both sources of content: the first file is read from its path, the second comes from
  // bytes in memory with an empty path. The second name is blank, so the part is sent as
  // "product-image".
  const QStringList urls = runTask(m_repository->uploadStoreProductImages(
      "12", {PickedFile{"shelf.jpg", path, std::nullopt}, PickedFile{"  ", "", QByteArray("RAW")}}));
  EXPECT_EQ(urls, QStringList{"a.png"});
  const auto parts = last().parts;
  ASSERT_EQ(parts.size(), 2);
  EXPECT_EQ(parts[0].name, "images[]");
  EXPECT_EQ(parts[0].filename, "shelf.jpg");
  EXPECT_EQ(parts[0].body, "JPEG");
  EXPECT_EQ(parts[1].filename, "product-image");
  EXPECT_EQ(parts[1].body, "RAW");
}

TEST_F(DeliveryOfficeOperationsTest, TicketQueriesAndBodies) {
  const Json ticket = {{"ticket", {{"id", 4}, {"status", "open"}, {"messages", Json::array({{{"message", "hi"}}})}}}};
  // Answers single-ticket reads as well as the reply, note and status calls. The list address has
  // no trailing segment and gets its own route below.
  m_service.on("*", "/api/delivery-office/tickets/*", FakeResponse::json(200, ticket));
  m_service.on("GET", "/api/delivery-office/tickets",
               FakeResponse::json(200, {{"tickets", Json::array({{{"id", 4}}})}, {"pagination", {{"total", 7}}}}));
  const auto page = runTask(m_repository->fetchTickets(1, 1, "open", "   "));
  EXPECT_EQ(last().query, (Query{{"page", "1"}, {"per_page", "1"}, {"status", "open"}}));
  EXPECT_EQ(page.pagination.total, 7);
  EXPECT_EQ(page.data.at(0).id, "4");
  runTask(m_repository->fetchTickets(2, 20, " ", " late "));
  EXPECT_EQ(last().query, (Query{{"page", "2"}, {"per_page", "20"}, {"q", "late"}}));
  runTask(m_repository->fetchTickets(2, 20, " resolved ", "x"));
  // The search text comes before the status in the query, whatever the argument order, and both
  // are trimmed.
  EXPECT_EQ(last().query, (Query{{"page", "2"}, {"per_page", "20"}, {"q", "x"}, {"status", "resolved"}}));

  EXPECT_EQ(runTask(m_repository->fetchTicket("4")).messages.at(0).message, "hi");
  const auto replied = runTask(m_repository->replyToTicket("4", " Thanks ", "  "));
  EXPECT_EQ(last().path, "/api/delivery-office/tickets/4/reply");
  // A reply goes out exactly as typed, blanks included, and its blank status is sent as an empty
  // string. An internal note, checked next, is trimmed instead and leaves a blank status out.
  EXPECT_EQ(lastBody(), R"({"message":" Thanks ","status":""})");
  EXPECT_EQ(replied.status, "open");
  runTask(m_repository->addInternalNote("4", " Called the driver ", "   "));
  EXPECT_EQ(lastBody(), R"({"message":"Called the driver"})");
  runTask(m_repository->addInternalNote("4", "x", " resolved "));
  EXPECT_EQ(lastBody(), R"({"message":"x","status":"resolved"})");
  runTask(m_repository->updateTicketStatus("4", " closed "));
  EXPECT_EQ(last().path, "/api/delivery-office/tickets/4/status");
  EXPECT_EQ(lastBody(), R"({"status":"closed"})");

  m_service.on("GET", "/api/delivery-office/tickets/5", FakeResponse::json(200, {{"other", 1}}));
  // An answer without a "ticket" key yields a default ticket, not an error.
  EXPECT_EQ(runTask(m_repository->fetchTicket("5")), CustomerServiceTicket{});
  m_service.on("GET", "/api/delivery-office/tickets", FakeResponse::json(200, {{"tickets", Json::array({{{"slaFirstResponseBreached", 1}}})}}));
  // Ticket reading is stricter than order rows: the number 1 in this flag makes the whole fetch
  // throw, where an unreadable order amount simply becomes 0.
  EXPECT_THROW(runTask(m_repository->fetchTickets(1, 20, "")), json::JsonReadError);
}

TEST_F(DeliveryOfficeOperationsTest, WholeBodyAndListReads) {
  m_service.on("GET", "/api/delivery-office/me", FakeResponse::json(200, {{"office", {{"name", "Nile"}, {"default_max_active_orders", 3}}}}));
  EXPECT_EQ(runTask(m_repository->fetchMe()).office.defaultMaxActiveOrders, 3);
  m_service.on("GET", "/api/delivery-office/dashboard", FakeResponse::json(200, Json::array({1})));
  // The dashboard is read from the whole body, so an array at the root gives a default payload.
  EXPECT_EQ(runTask(m_repository->fetchDashboard()), DeliveryOfficeDashboardPayload{});
  m_service.on("GET", "/api/delivery-office/members/3",
               FakeResponse::json(200, {{"member", {{"id", 3}}}, {"active_orders", Json::array({{{"order_id", 1}}})}}));
  const auto details = runTask(m_repository->fetchMemberDetails("3"));
  EXPECT_EQ(details.member.id, "3");
  EXPECT_EQ(details.activeOrders.size(), 1u);
  // The answer has no settlement preview, and the result reports it as absent instead of inventing
  // an empty one.
  EXPECT_FALSE(details.currentSettlementPreview);
  m_service.on("GET", "/api/delivery-office/stores", FakeResponse::json(200, {{"stores", Json::array({{{"seller_id", 12}}})}}));
  EXPECT_EQ(runTask(m_repository->fetchStores()).at(0).sellerId, "12");
  m_service.on("GET", "/api/delivery-office/reviews", FakeResponse::json(200, {{"reviews", "none"}}));
  EXPECT_TRUE(runTask(m_repository->fetchReviews()).empty());
  m_service.on("GET", "/api/delivery-office/audit-logs", FakeResponse::json(200, {{"audit_logs", Json::array({{{"action", "assign"}}})}}));
  EXPECT_EQ(runTask(m_repository->fetchAuditLogs()).at(0).action, "assign");
}

}  // namespace
}  // namespace kivo
