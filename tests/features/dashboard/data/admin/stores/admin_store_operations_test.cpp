/*
 * Checks the store calls of AdminRepository: the filtered store list, the reading of a store's
 * details, the many settings requests, and the upload of the pause image. The fixture tests
 * register a reply on the fake service, run the call and compare the recorded request with the
 * result. The reading rules for single fields are tested on fromJson alone, without a service.
 * Much of the detail lies in how a value that is missing, null, empty or of the wrong type is
 * treated, because that differs from field to field.
 */
#include "features/dashboard/data/admin/admin_repository.h"

#include "features/dashboard/data/admin/admin_request_cases.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace kivo {
namespace {

using test::AdminRequestCase;
using test::FakeResponse;
using test::runTask;

using AdminStoreOperationsTest = test::RepositoryTest<AdminRepository>;

TEST_F(AdminStoreOperationsTest, TheStoreListSendsOnlyNonBlankFiltersAndKeepsTheFirstRowOfEachId) {
  // Five elements chosen to collide: 7 and "7" become the same text id, the nameless text and the
  // store without an id both end up with an empty one, and "07" stays apart because ids are
  // compared as text.
  m_service.on("GET", "/api/admin/stores", FakeResponse::json(200, Json::parse(R"({
    "stores": [{"id": 7, "name": "Fresh Bakery", "products": "12", "orders": 30.5, "is_active": true},
               {"id": "7", "name": "Copy"},
               {"name": "No id"}, "not a store", {"id": "07", "owner": "Mona", "is_active": "true"}],
    "pagination": {"current_page": 1, "last_page": 3, "per_page": 10, "total": 25}
  })")));
  // The query is a list of pairs, not a map, so the comparison also fixes the order of the
  // parameters.
  struct Case {
    QString search, status;
    QList<QPair<QString, QString>> query;
  };
  // Search and status are trimmed, and a blank one is left out together with its key. The page
  // size of 10 goes along with every request.
  const Case cases[] = {
      {" x ", "  ", {{"page", "1"}, {"per_page", "10"}, {"search", "x"}}},
      {"", "", {{"page", "1"}, {"per_page", "10"}}},
      {"  ", " inactive ", {{"page", "1"}, {"per_page", "10"}, {"status", "inactive"}}},
  };
  for (const Case& c : cases) {
    m_service.clearRequests();
    const auto page = runTask(m_repository->fetchStores(1, c.search, c.status));
    const auto requests = m_service.requestsTo("GET", "/api/admin/stores");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query, c.query) << c.search.toStdString();

    EXPECT_EQ(page.pagination, (ApiPagination{1, 3, 10, 25}));
    ASSERT_EQ(page.data.size(), 3u);  // 7 and "7" are one id, and so are the two empty ids
    // The first row of an id wins whole: "Copy" does not replace the name. The text "12" is
    // parsed, 30.5 orders are rounded to 31, and fields that the reply lacks are empty.
    EXPECT_EQ(page.data[0], (AdminStoreRow{"7", "Fresh Bakery", "", 12, 31, "", true}));
    EXPECT_EQ(page.data[1].name, "No id");
    EXPECT_EQ(page.data[2].id, "07");
    // numericId drops the leading zero, so this row and the first one share the number 7 while
    // their ids differ. Rows must be told apart by id, not by number.
    EXPECT_EQ(page.data[2].numericId(), 7);
    // The text "true" does not count as active; the flag needs the JSON boolean.
    EXPECT_FALSE(page.data[2].isActive);
  }
}

// Two spellings of a key can be present at once, and the fields differ in when the second one is
// used, so the rows often send both.
TEST(AdminStoreDetailsReading, FlagsTimesNumbersAndCoordinatesFollowTheirOwnRules) {
  struct Case {
    const char* name;
    const char* store;
    std::function<bool(const AdminStoreDetailsStore&)> holds;
  };
  // Fields fall back differently. A markup that cannot be read ("abc") moves on to the snake-case
  // key and gives 12, but a pause end that is no date ("soon") stops there and stays unset; only
  // null moves on. An unreadable latitude becomes 0.0, while a missing one stays unset. The POS,
  // pickup and can-operate flags are off only for the boolean false, so "false", 0 and null leave
  // them on.
  const Case cases[] = {
      {"default on flags without their keys", "{}",
       [](const auto& s) {
         // A store without any keys may do everything and is billed by wallet. The optional fields
         // stay unset, which callers can tell from a 0 that was sent.
         return s.pickupEnabled && s.posEnabled && s.billingCanOperate && s.posCanOperate && s.billingMode == "wallet" &&
                !s.lat && !s.lng && !s.catalogSortIndex && !s.ordersPauseImage && !s.ordersPauseUntil &&
                !s.productMarkupPercent && !s.sellerCommissionPercent;
       }},
      {"only the boolean false switches off",
       R"({"posEnabled": "false", "pickupEnabled": 0, "billingCanOperate": null, "posCanOperate": false})",
       [](const auto& s) { return s.posEnabled && s.pickupEnabled && s.billingCanOperate && !s.posCanOperate; }},
      {"billing mode null", R"({"billingMode": null})", [](const auto& s) { return s.billingMode == "wallet"; }},
      {"billing mode as sent", R"({"billingMode": "invoice"})", [](const auto& s) { return s.billingMode == "invoice"; }},
      {"markup from the second key when the first does not read",
       R"({"productMarkupPercent": "abc", "product_markup_percent": 12})",
       [](const auto& s) { return s.productMarkupPercent == 12.0; }},
      {"markup from the first key", R"({"productMarkupPercent": 5, "product_markup_percent": 12})",
       [](const auto& s) { return s.productMarkupPercent == 5.0; }},
      {"an unreadable latitude is 0", R"({"lat": "x", "lng": "31.25"})",
       [](const auto& s) { return s.lat == 0.0 && s.lng == 31.25; }},
      {"pause until in UTC", R"({"ordersPauseUntil": "2026-03-01T10:00:00Z"})",
       [](const auto& s) {
         // QDateTime compares points in time, so this checks the moment, not the zone the value
         // carries. A text with a Z is UTC; the row below without a suffix is read as local time.
         return s.ordersPauseUntil == QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
       }},
      {"pause until that is no date", R"({"ordersPauseUntil": "soon", "orders_pause_until": "2026-03-01T10:00:00Z"})",
       [](const auto& s) { return !s.ordersPauseUntil; }},
      {"pause until from the snake key", R"({"ordersPauseUntil": null, "orders_pause_until": "2026-03-01T12:30:00"})",
       [](const auto& s) { return s.ordersPauseUntil == QDateTime(QDate(2026, 3, 1), QTime(12, 30), Qt::LocalTime); }},
      {"pause image trimmed, empty kept", R"({"orders_pause_image": "  "})",
       [](const auto& s) { return s.ordersPauseImage == QString(""); }},
      {"pause texts and flags in either spelling",
       R"({"orders_paused": true, "isOrdersPaused": true, "orders_pause_message": "Back soon", "ordersPauseImage": " p.png "})",
       [](const auto& s) {
         // ordersPaused and isOrdersPaused are two separate fields, each read from its own key.
         // The image is trimmed; in the row above, blanks alone leave an empty text that is set,
         // not an unset one.
         return s.ordersPaused && s.isOrdersPaused && s.ordersPauseMessage == "Back soon" &&
                s.ordersPauseImage == QString("p.png");
       }},
      {"catalogue position", R"({"catalogSortIndex": "4"})", [](const auto& s) { return s.catalogSortIndex == 4; }},
      {"total sales from the snake key", R"({"totalSales": null, "total_sales": "99.5"})",
       [](const auto& s) { return s.totalSales == 99.5; }},
      {"commission from delivery in either spelling", R"({"collect_commission_from_delivery": true})",
       [](const auto& s) { return s.collectCommissionFromDelivery; }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.holds(AdminStoreDetailsStore::fromJson(Json::parse(c.store)))) << c.name;
  }
}

TEST_F(AdminStoreOperationsTest, TheStoreDetailReadsEveryPartAndNonObjectsGiveDefaults) {
  // The route is registered with a plain blank, while the request that was sent carries %20. The
  // lists mix good elements with a 5 and a null to show what becomes of elements that are no
  // objects.
  m_service.on("GET", "/api/admin/stores/S 1", FakeResponse::json(200, Json::parse(R"({
    "store": {"id": 12, "name": "Fresh Bakery", "products": 4, "orders": "9", "wallet": "-20.5", "rating": 4.5},
    "products": [{"id": 3, "name": "Bread", "stock_quantity": 9}, 5],
    "orders": [{"id": "ORD-1", "customer": "Mona", "total": "120", "status": "delivered", "date": "2026-03-01"}],
    "pos_invoices": [{"id": 1, "month": "2026-02", "gross_sales": 1000, "invoice_amount": 25.5, "status": "paid"}],
    "monthly_invoices": [{"id": 2, "orders_count": "14", "invoice_amount": 50, "due_at": "2026-03-10"}, null]
  })")));
  const AdminStoreDetails details = runTask(m_repository->fetchStoreDetails("S 1"));
  // target holds the path as it went over the wire, so the encoding of the id can be checked here.
  EXPECT_EQ(m_service.requests().back().target, "/api/admin/stores/S%201");
  EXPECT_EQ(details.store.id, "12");
  EXPECT_EQ(details.store.products, 4);
  EXPECT_EQ(details.store.orders, 9);
  EXPECT_EQ(details.store.wallet, -20.5);
  // Elements that are no objects are not dropped: the 5 becomes a product with the values of an
  // empty object, and the null among the monthly invoices becomes a default invoice. List lengths
  // thus match the reply.
  ASSERT_EQ(details.products.size(), 2u);
  EXPECT_EQ(details.products[0].stock, 9);
  EXPECT_EQ(details.products[1], AdminStoreProductSummary::fromJson(Json::object()));
  ASSERT_EQ(details.orders.size(), 1u);
  EXPECT_EQ(details.orders[0], (AdminStoreOrderSummary{"ORD-1", "Mona", 120.0, "delivered", "2026-03-01"}));
  ASSERT_EQ(details.posInvoices.size(), 1u);
  EXPECT_EQ(details.posInvoices[0], (AdminStorePosInvoice{"1", "2026-02", 1000.0, 25.5, "paid"}));
  ASSERT_EQ(details.monthlyInvoices.size(), 2u);
  // The reply gives no month, gross sales or status for this invoice, so those stay empty or 0,
  // while the count "14" is parsed from text.
  EXPECT_EQ(details.monthlyInvoices[0], (AdminStoreMonthlyInvoice{"2", "", 0.0, 14, 50.0, "", "2026-03-10"}));
  EXPECT_EQ(details.monthlyInvoices[1], AdminStoreMonthlyInvoice{});

  // copyWith swaps the whole product list instead of merging by id: two products go in and the one
  // passed here remains. The other lists are carried over.
  const AdminStoreDetails switched = details.copyWith({details.products[0].copyWith(false, "Inactive")});
  ASSERT_EQ(switched.products.size(), 1u);
  EXPECT_EQ(switched.products[0].status, "Inactive");
  EXPECT_EQ(switched.orders, details.orders);

  // A reply that is an array reads exactly like an empty object, so the caller gets a store with
  // default values and no exception.
  m_service.on("GET", "/api/admin/stores/S 1", FakeResponse::json(200, Json::array({1})));
  EXPECT_EQ(runTask(m_repository->fetchStoreDetails("S 1")), AdminStoreDetails::fromJson(Json::object()));
}

TEST_F(AdminStoreOperationsTest, StoreActionsAndSettingsSendTheirRequests) {
  m_service.on("*", "/api/admin/*", FakeResponse::json(200, Json::object()));
  // Used as it stands and converted with toUTC(). The expected 16:00Z for 18:00 local means that
  // the test needs a local zone two hours ahead of UTC on that day.
  const QDateTime localUntil(QDate(2025, 1, 31), QTime(18, 0), Qt::LocalTime);
  // Missing values are treated in two ways. POS commission, seller commission and catalogue
  // position are sent as null, which clears them; the markup, the pause image, the pause end and
  // the address texts are left out. An empty address text is left out too, but an empty pause
  // image is sent as "". Only the location call reduces the id to its digits ("ST-0042" gives
  // 0042), while the invoice call keeps "ST-12" and encodes the slash in "INV/3". A local pause
  // end has no suffix, a UTC one ends in Z.
  const AdminRequestCase cases[] = {
      {"activate", [](AdminRepository& r) { runTask(r.activateStore("12")); }, "POST", "/api/admin/stores/12/activate", ""},
      {"deactivate", [](AdminRepository& r) { runTask(r.deactivateStore("12")); }, "POST", "/api/admin/stores/12/deactivate", ""},
      {"delete by user id", [](AdminRepository& r) { runTask(r.deleteStoreByUserId(88)); }, "DELETE", "/api/admin/stores/88", ""},
      {"pos invoice paid", [](AdminRepository& r) { runTask(r.markStorePosInvoicePaid("ST-12", "INV/3")); }, "POST",
       "/api/admin/stores/ST-12/pos-invoices/INV%2F3/mark-paid", ""},
      {"monthly invoice paid", [](AdminRepository& r) { runTask(r.markStoreMonthlyInvoicePaid("12", "7")); }, "POST",
       "/api/admin/stores/12/monthly-invoices/7/mark-paid", ""},
      {"location of a display id",
       [](AdminRepository& r) { runTask(r.updateStoreLocation("ST-0042", 30.05, 31.25, QString(" 5 Nile St "), QString("Cairo"))); },
       "PUT", "/api/admin/stores/0042/location", R"({"lat":30.05,"lng":31.25,"line1":" 5 Nile St ","city":"Cairo"})"},
      {"location of letters only, empty texts left out",
       [](AdminRepository& r) { runTask(r.updateStoreLocation("abc", 30.0, 31.0, QString(""), std::nullopt)); }, "PUT",
       "/api/admin/stores/abc/location", R"({"lat":30.0,"lng":31.0})"},
      {"working hours", [](AdminRepository& r) { runTask(r.updateStoreWorkingHours("12", " 9-5 ")); }, "PUT",
       "/api/admin/stores/12/working-hours", R"({"custom_working_hours":" 9-5 "})"},
      {"pause with an empty image", [](AdminRepository& r) { runTask(r.updateStorePauseOrders("12", true, "Back soon", QString(""))); },
       "PUT", "/api/admin/stores/12/pause-orders",
       R"({"orders_paused":true,"orders_pause_message":"Back soon","orders_pause_image":""})"},
      {"pause without image or end", [](AdminRepository& r) { runTask(r.updateStorePauseOrders("12", false, "")); }, "PUT",
       "/api/admin/stores/12/pause-orders", R"({"orders_paused":false,"orders_pause_message":""})"},
      {"pause until a local time",
       [&](AdminRepository& r) { runTask(r.updateStorePauseOrders("12", true, "x", QString("p.png"), localUntil)); }, "PUT",
       "/api/admin/stores/12/pause-orders",
       R"({"orders_paused":true,"orders_pause_message":"x","orders_pause_image":"p.png","orders_pause_until":"2025-01-31T18:00:00.000"})"},
      {"pause until a UTC time",
       [&](AdminRepository& r) { runTask(r.updateStorePauseOrders("12", true, "x", std::nullopt, localUntil.toUTC())); }, "PUT",
       "/api/admin/stores/12/pause-orders",
       R"({"orders_paused":true,"orders_pause_message":"x","orders_pause_until":"2025-01-31T16:00:00.000Z"})"},
      {"order alert", [](AdminRepository& r) { runTask(r.updateStoreOrderAlert("12", " Call first ")); }, "PUT",
       "/api/admin/stores/12/order-alert", R"({"order_alert_message":" Call first "})"},
      {"pickup", [](AdminRepository& r) { runTask(r.updateStorePickupSettings("12", false)); }, "PUT",
       "/api/admin/stores/12/pickup-settings", R"({"pickup_enabled":false})"},
      {"pos settings without commission",
       [](AdminRepository& r) { runTask(r.updateStorePosSettings("12", true, std::nullopt, true, 3)); }, "PUT",
       "/api/admin/stores/12/pos-settings",
       R"({"pos_enabled":true,"pos_commission_percent":null,"pos_requires_paid_invoice":true,"pos_payment_grace_days":3})"},
      {"pos settings with commission", [](AdminRepository& r) { runTask(r.updateStorePosSettings("12", false, 2.5, false, 0)); },
       "PUT", "/api/admin/stores/12/pos-settings",
       R"({"pos_enabled":false,"pos_commission_percent":2.5,"pos_requires_paid_invoice":false,"pos_payment_grace_days":0})"},
      {"billing", [](AdminRepository& r) { runTask(r.updateStoreBillingSettings("12", "invoice", true, 7)); }, "PUT",
       "/api/admin/stores/12/billing-settings",
       R"({"billing_mode":"invoice","billing_requires_paid_invoice":true,"billing_payment_grace_days":7})"},
      {"catalogue position cleared", [](AdminRepository& r) { runTask(r.updateStoreCatalogSort("12", std::nullopt)); }, "PUT",
       "/api/admin/stores/12/catalog-sort", R"({"catalog_sort_index":null})"},
      {"catalogue position", [](AdminRepository& r) { runTask(r.updateStoreCatalogSort("12", 3)); }, "PUT",
       "/api/admin/stores/12/catalog-sort", R"({"catalog_sort_index":3})"},
      {"commission without values",
       [](AdminRepository& r) { runTask(r.updateStoreCommission("12", std::nullopt, true, std::nullopt)); }, "PUT",
       "/api/admin/stores/12/commission", R"({"seller_commission_percent":null,"collect_commission_from_delivery":true})"},
      {"commission with a markup", [](AdminRepository& r) { runTask(r.updateStoreCommission("12", 10.0, false, 5.5)); }, "PUT",
       "/api/admin/stores/12/commission",
       R"({"seller_commission_percent":10.0,"collect_commission_from_delivery":false,"product_markup_percent":5.5})"},
      {"ratings with a blank comment", [](AdminRepository& r) { runTask(r.addStoreRatings("12", 5, 4.5, "   ")); }, "POST",
       "/api/admin/stores/12/ratings", R"({"count":5,"average_rating":4.5})"},
      {"ratings with a comment", [](AdminRepository& r) { runTask(r.addStoreRatings("12", 1, 5.0, " ok ")); }, "POST",
       "/api/admin/stores/12/ratings", R"({"count":1,"average_rating":5.0,"comment":"ok"})"},
  };
  test::expectAdminRequests(m_service, *m_repository, cases);
  // The empty id alone causes these failures. The coordinates 0 and 0 in the second call are
  // ordinary numbers.
  EXPECT_THROW(runTask(m_repository->activateStore("")), std::invalid_argument);
  EXPECT_THROW(runTask(m_repository->updateStoreLocation("", 0, 0)), std::invalid_argument);
}

TEST_F(AdminStoreOperationsTest, TheLocationReplyIsTheRefreshedDetailAndThePauseImageGoesUpAlone) {
  // The result is read from the reply, not from the arguments: 31.2 is sent as the longitude, but
  // the reply says null, so it stays unset. The empty product object still counts as one product.
  m_service.on("PUT", "/api/admin/stores/0042/location",
               FakeResponse::json(200, Json::parse(R"({"store": {"id": "42", "lat": 30.1, "lng": null}, "products": [{}]})")));
  const AdminStoreDetails located = runTask(m_repository->updateStoreLocation("ST-0042", 30.1, 31.2));
  EXPECT_EQ(located.store.lat, 30.1);
  EXPECT_FALSE(located.store.lng);
  EXPECT_EQ(located.products.size(), 1u);

  // Eight bytes, 3 + 5, with the length given explicitly. They are not valid UTF-8, so they arrive
  // unchanged only if the upload treats the body as raw bytes.
  const QByteArray image("\xff\xd8\xff-jpeg", 8);
  struct Case {
    Json reply;
    QString expected;
  };
  // The URL comes before the path here, the reverse of the product images, where the path wins. A
  // null URL falls through to the path, and both are trimmed. A reply with neither, or one that is
  // only a text, gives an empty string and no exception, so callers have to check for it.
  const Case cases[] = {
      {Json{{"url", " https://cdn/p.jpg "}, {"path", "stores/p.jpg"}}, "https://cdn/p.jpg"},
      {Json{{"url", nullptr}, {"path", " stores/p.jpg "}}, "stores/p.jpg"},
      {Json::object(), ""},
      {Json("ok"), ""},
  };
  for (const Case& c : cases) {
    // The route gets a new reply for each row, and the old requests are dropped so that the count
    // of one below refers to this upload.
    m_service.clearRequests();
    m_service.on("POST", "/api/admin/stores/12/pause-orders/image", FakeResponse::json(200, c.reply));
    EXPECT_EQ(runTask(m_repository->uploadStorePauseOrdersImage(image, "banner.jpg", "12")), c.expected) << c.reply.dump();
    const auto requests = m_service.requestsTo("POST", "/api/admin/stores/12/pause-orders/image");
    ASSERT_EQ(requests.size(), 1);
    // The file is the only part: no further form fields go along, and the store is named by the
    // path alone. The part is called "image" without brackets, as it takes a single file.
    ASSERT_EQ(requests[0].parts.size(), 1);
    EXPECT_EQ(requests[0].parts[0].name, "image");
    EXPECT_EQ(requests[0].parts[0].filename, "banner.jpg");
    EXPECT_EQ(requests[0].parts[0].body, image);
    EXPECT_TRUE(requests[0].parts[0].contentType.isEmpty());
  }
}

}  // namespace
}  // namespace kivo
