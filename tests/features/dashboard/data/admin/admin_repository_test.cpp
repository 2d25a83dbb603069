#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "support/fake_service.h"
#include "support/test_http_client.h"
#include "support/run_task.h"

#include <QNetworkCookieJar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kivo {
namespace {

using test::FakeResponse;
using test::FakeService;
using test::runTask;
using Query = QList<QPair<QString, QString>>;

using AdminRepositoryTest = test::RepositoryTest<AdminRepository>;

TEST_F(AdminRepositoryTest, SendsPagingAndOnlyNonBlankFilters) {
  m_service.on("GET", "/api/admin/orders", FakeResponse::json(200, Json{{"orders", Json::array()}}));
  struct Case {
    QString search, statusGroup;
    Query expected;
  };
  const Case cases[] = {
      {"", "", {{"page", "1"}, {"per_page", "100"}}},
      {"   ", "  ", {{"page", "1"}, {"per_page", "100"}}},
      {" KV-12 & co+ ", "", {{"page", "1"}, {"per_page", "100"}, {"search", "KV-12 & co+"}}},
      {"", " active ", {{"page", "1"}, {"per_page", "100"}, {"status_group", "active"}}},
  };
  for (const Case& c : cases) {
    m_service.clearRequests();
    runTask(m_repository->fetchOrders(1, 100, c.search, c.statusGroup));
    const auto requests = m_service.requestsTo("GET", "/api/admin/orders");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query, c.expected) << c.search.toStdString();
  }
}

TEST_F(AdminRepositoryTest, ReadsARealisticPage) {
  const Json body = Json::parse(R"({
    "orders": [
      {"id": "#ORD-00123", "fulfillment_type": "delivery", "order_source": "app", "seller": "Fresh Bakery",
       "customer": "Mona Adel", "total": "1,250.50 EGP", "items": "3", "status": "Preparing", "status_code": "preparing",
       "payment_status": "paid", "createdAt": "2026-03-01 12:05", "prep_minutes": "15", "driver": "N/A",
       "driver_id": "7", "reward_discount_amount": 5, "delivery_fee_discount": 10, "governorate": " Cairo ",
       "multiOrderGroupKey": "G-9", "customer_note": "Ring twice", "deliveryNote": "Fragile"},
      "not an order"
    ],
    "pagination": {"current_page": 2, "last_page": 4, "per_page": 30, "total": "97"}
  })");
  m_service.on("GET", "/api/admin/orders", FakeResponse::json(200, body));

  const auto page = runTask(m_repository->fetchOrders(2, 30));

  EXPECT_EQ(page.pagination, (ApiPagination{2, 4, 30, 97}));
  ASSERT_EQ(page.data.size(), 2u);
  const AdminOrderRow& row = page.data[0];
  EXPECT_EQ(row.id, "#ORD-00123");
  EXPECT_EQ(row.numericId(), 123);
  EXPECT_EQ(row.sourceLabel, "app");
  EXPECT_EQ(row.total, "1,250.50 EGP");
  EXPECT_EQ(row.numericTotal(), 1250.5);
  EXPECT_EQ(row.itemsCount, 3);
  EXPECT_EQ(row.status, "Preparing");
  EXPECT_EQ(row.statusCode, "preparing");
  EXPECT_EQ(row.paymentStatus, "paid");
  EXPECT_EQ(row.createdAt, "2026-03-01 12:05");
  EXPECT_EQ(row.prepMinutes, 15);
  EXPECT_TRUE(row.hasDriver);
  EXPECT_EQ(row.totalDiscount, 15.0);
  EXPECT_EQ(row.deliveryFeeDiscount, 10.0);
  EXPECT_EQ(row.discountLabel, QString("خصم 15 ج.م (نقاط + خصم عالتوصيل)"));
  EXPECT_TRUE(row.hasDiscount());
  EXPECT_EQ(row.governorate, QString("Cairo"));
  EXPECT_EQ(row.multiOrderGroupKey, QString("G-9"));
  EXPECT_EQ(row.notes, QString("Ring twice"));
  EXPECT_EQ(row.deliveryNote, QString("Fragile"));
  EXPECT_FALSE(row.isDeletedOrAccountDeleted());
  EXPECT_EQ(page.data[1], AdminOrderRow::fromJson(Json::object()));
}

TEST(AdminOrderRowReading, DerivedFields) {
  struct Case {
    const char* name;
    Json row;
    std::function<bool(const AdminOrderRow&)> holds;
  };
  const Case cases[] = {
      {"defaults", Json::object(),
       [](const auto& r) {
         return r.fulfillmentType == "delivery" && r.paymentStatus == "pending" && !r.prepMinutes && !r.hasDriver &&
                !r.discountLabel && !r.hasDiscount() && r.numericTotal() == 0.0 && r.numericId() == 0;
       }},
      {"empty fulfilment stays empty", Json{{"fulfillment_type", ""}}, [](const auto& r) { return r.fulfillmentType.isEmpty(); }},
      {"deleted status code", Json{{"status_code", "deleted"}, {"status", "Deleted"}}, [](const auto& r) { return r.isOrderDeleted; }},
      {"capitalised deleted status code", Json{{"status_code", "Deleted"}},
       [](const auto& r) { return !r.isOrderDeleted && r.isDeletedOrAccountDeleted(); }},
      {"status when no status code", Json{{"status", "deleted"}}, [](const auto& r) { return r.isOrderDeleted && r.statusCode == "deleted"; }},
      {"deleted flags are literal", Json{{"is_deleted", "true"}, {"is_customer_deleted", true}},
       [](const auto& r) { return !r.isOrderDeleted && r.isAccountDeleted; }},
      {"driver id as text", Json{{"has_driver", false}, {"driver_id", "7"}}, [](const auto& r) { return r.hasDriver; }},
      {"driver n/a", Json{{"driver", "n/a"}}, [](const auto& r) { return !r.hasDriver; }},
      {"driver named", Json{{"driver", "Ali"}}, [](const auto& r) { return r.hasDriver; }},
      {"driver id 0 and null name", Json{{"delivery_id", 0}, {"driver_name", "null"}}, [](const auto& r) { return !r.hasDriver; }},
      {"reward discount only", Json{{"total_discount", 0}, {"reward_discount_amount", 3.5}},
       [](const auto& r) { return r.totalDiscount == 3.5 && r.discountLabel == QString("خصم 3.50 ج.م (نقاط)"); }},
      {"a tie rounds away from zero", Json{{"total_discount", 0.125}},
       [](const auto& r) { return r.discountLabel == QString("خصم 0.13 ج.م"); }},
      {"given label trimmed", Json{{"total_discount", 9}, {"discount_label", "  Summer  "}},
       [](const auto& r) { return r.discountLabel == QString("Summer"); }},
      {"given reason in the built label", Json{{"discount_amount", "12.5"}, {"discountReason", "Welcome"}},
       [](const auto& r) { return r.discountLabel == QString("خصم 12.50 ج.م (Welcome)"); }},
      {"delivery coupon", Json{{"delivery_fee_discount", 10}, {"isDeliveryCoupon", true}},
       [](const auto& r) { return r.isDeliveryCoupon && r.discountLabel == QString("خصم 10 ج.م (كوبون توصيل)"); }},
      {"label alone is a discount", Json{{"discountLabel", "VIP"}}, [](const auto& r) { return r.totalDiscount == 0.0 && r.hasDiscount(); }},
      {"prep minutes from the camel key", Json{{"prepMinutes", "abc"}, {"prep_minutes", 20}}, [](const auto& r) { return r.prepMinutes == 0; }},
      {"prep minutes null", Json{{"prepMinutes", nullptr}}, [](const auto& r) { return !r.prepMinutes; }},
      {"items rounded", Json{{"items", 2.5}}, [](const auto& r) { return r.itemsCount == 3; }},
      {"items hexadecimal text", Json{{"items", "0x10"}}, [](const auto& r) { return r.itemsCount == 16; }},
      {"total with a currency", Json{{"total", "EGP 1,200"}}, [](const auto& r) { return r.numericTotal() == 1200.0; }},
      {"total with two points", Json{{"total", "1.2.3"}}, [](const auto& r) { return r.numericTotal() == 0.0; }},
      {"numeric id of too many digits", Json{{"id", "12345678901234567890"}}, [](const auto& r) { return r.numericId() == 0; }},
      {"numeric id joins digit runs", Json{{"id", "A12-34"}}, [](const auto& r) { return r.numericId() == 1234; }},
      {"numeric id integer", Json{{"id", 55}}, [](const auto& r) { return r.id == "55" && r.numericId() == 55; }},
      {"source label skips null texts", Json{{"sourceLabel", " NULL "}, {"source_label", 5}},
       [](const auto& r) { return r.sourceLabel == "5"; }},
      {"created at only camel case", Json{{"created_at", "x"}}, [](const auto& r) { return r.createdAt.isEmpty(); }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(AdminOrderRow::fromJson(c.row))) << c.name;
}

TEST_F(AdminRepositoryTest, WrongShapesGiveAnEmptyPageAndFailuresReachTheCaller) {
  for (const Json& body : {Json::array({1}), Json("ok"), Json::object(), Json{{"orders", "x"}, {"pagination", Json::array()}}}) {
    m_service.on("GET", "/api/admin/orders", FakeResponse::json(200, body));
    const auto page = runTask(m_repository->fetchOrders(1, 30));
    EXPECT_TRUE(page.data.empty()) << body.dump();
    EXPECT_EQ(page.pagination, ApiPagination{}) << body.dump();
  }
  m_service.on("GET", "/api/admin/orders", FakeResponse::json(401, Json{{"message", "Unauthenticated."}}));
  try {
    runTask(m_repository->fetchOrders(1, 30));
    FAIL() << "a 401 must fail";
  } catch (const ApiException& error) {
    EXPECT_EQ(error.statusCode(), 401);
  }
}

}  // namespace
}  // namespace kivo
