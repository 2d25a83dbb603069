/*
 * Checks how product JSON is read, what the product calls of AdminRepository send, and how its
 * bulk and upload calls behave with empty input, failures and slow answers. The two reading tests
 * call fromJson directly and need no service. The fixture tests register a reply, run the call and
 * compare requests and results. The last test builds its own service, clock and client, because it
 * has to move time by hand to reach a timeout.
 */
#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/api_exceptions.h"
#include "features/dashboard/data/admin/admin_request_cases.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::AdminRequestCase;
using test::FakeResponse;
using test::runTask;

using AdminProductOperationsTest = test::RepositoryTest<AdminRepository>;

TEST(AdminProductDetailsReading, ImagesOptionGroupsAndOptionalTexts) {
  // Each row brings its own predicate because the rows look at different fields. std::function
  // gives the unrelated lambda types one common type, so they fit in one array.
  struct Case {
    const char* name;
    const char* product;
    std::function<bool(const AdminProductDetailsProduct&)> holds;
  };
  // The main image and the image list fill each other: an empty image_url takes images[0], here
  // a.png, and a main image without a list becomes a list of one. The camel-case imageUrl is not
  // consulted, so " m.png " loses to x.png, and the text "null" counts as no image. Sku and
  // section stay unset when missing; a numeric sku becomes the text "123", and the section keeps
  // its blanks.
  const Case cases[] = {
      {"an empty main image falls back to the first image", R"({"image_url": "", "images": ["a.png", "b.png"]})",
       [](const auto& p) { return p.imageUrl == QString("a.png") && p.images == QStringList{"a.png", "b.png"}; }},
      {"an image object serves both", R"({"image": {"url": "c.png"}})",
       [](const auto& p) { return p.imageUrl == QString("c.png") && p.images == QStringList{"c.png"}; }},
      {"the main image keeps its own key", R"({"imageUrl": " m.png ", "images": null, "image_url": "x.png"})",
       [](const auto& p) { return p.imageUrl == QString("x.png") && p.images == QStringList{"x.png"}; }},
      {"no image at all", R"({"image": "null"})", [](const auto& p) { return !p.imageUrl && p.images.isEmpty(); }},
      {"groups keep their place in the whole list", R"({"option_groups": [5, {"name": "Size"}]})",
       [](const auto& p) {
         // The generated id counts from 1 in the list as sent, before elements that are no objects
         // are dropped. The 5 takes place 1, so Size becomes group_2 although it is the only group
         // left.
         return p.optionGroups.size() == 1 && p.optionGroups[0].id == "group_2" && p.optionGroups[0].name == "Size";
       }},
      {"groups that are no list", R"({"option_groups": {"name": "Size"}})", [](const auto& p) { return p.optionGroups.empty(); }},
      {"sku missing", "{}", [](const auto& p) { return !p.sku && !p.section; }},
      {"sku as a number", R"({"sku": 123, "section": " Bakery "})",
       [](const auto& p) { return p.sku == QString("123") && p.section == QString(" Bakery "); }},
      {"flags are exact and numbers lenient",
       R"({"id": "5", "is_active": "true", "requires_deposit": true, "deposit_amount": "20", "stock_quantity": 2.5,
           "store": {"id": "3", "name": "Bakery"}})",
       [](const auto& p) {
         // Only a real boolean switches a flag on, so is_active "true" reads as false. Numbers are
         // lenient: "5", "20" and "3" are parsed from text, and a stock of 2.5 is rounded to 3.
         return p.id == 5 && !p.isActive && p.requiresDeposit && p.depositAmount == 20.0 && p.stockQuantity == 3 &&
                p.store == AdminProductDetailsStore{3, "Bakery"};
       }},
  };
  for (const Case& c : cases) {
    const Json product = Json::parse(c.product);
    EXPECT_TRUE(c.holds(AdminProductDetailsProduct::fromJson(product))) << c.name;
    // Runs each row a second time through the wrapper, which must take the value under "product"
    // and read it by the same rules.
    EXPECT_EQ(AdminProductDetails::fromJson(Json{{"product", product}}).product, AdminProductDetailsProduct::fromJson(product));
  }
  EXPECT_EQ(AdminProductDetails::fromJson(Json::array()), AdminProductDetails{});
}

// The summary is read by looser rules than the details above: list images are not cleaned, and
// option groups stay raw JSON.
TEST(AdminStoreProductReading, ImagesAreKeptAsSentAndOptionGroupsRaw) {
  struct Case {
    const char* name;
    const char* product;
    QStringList images;
    std::int64_t stock;
  };
  // Images come from the first key that is present and not null. [null, " y.png"] is a list, so it
  // is used, z.png is never reached, and the null element turns into the text "null". A single
  // text is trimmed and gives no image when blank. Stock works the same way: 3 wins over 9, while
  // a null stock lets stock_quantity "9" through.
  const Case cases[] = {
      {"one image text trimmed", R"({"image_url": " x.png "})", {"x.png"}, 0},
      {"list elements neither trimmed nor filtered", R"({"images": [null, " y.png"], "image_url": "z.png"})", {"null", " y.png"}, 0},
      {"null list falls to the next key", R"({"images": null, "image": " i.png "})", {"i.png"}, 0},
      {"a blank text gives none", R"({"images": "  "})", {}, 0},
      {"stock before stock quantity", R"({"stock": 3, "stock_quantity": 9})", {}, 3},
      {"stock quantity when stock is null", R"({"stock": null, "stock_quantity": "9"})", {}, 9},
  };
  for (const Case& c : cases) {
    const AdminStoreProductSummary product = AdminStoreProductSummary::fromJson(Json::parse(c.product));
    EXPECT_EQ(product.images, c.images) << c.name;
    EXPECT_EQ(product.stock, c.stock) << c.name;
  }
  // The trailing 7 must survive: the summary hands the list on untouched, where the details reader
  // would drop an element that is no object.
  const Json groups = Json::parse(R"([{"name": "Size", "values": [{"label": "L"}]}, 7])");
  EXPECT_EQ(AdminStoreProductSummary::fromJson(Json{{"optionGroups", groups}}).optionGroups, groups);
  // A key that is present with the wrong type ends the search. "x" under option_groups gives an
  // empty array, even though optionGroups holds a usable list.
  EXPECT_EQ(AdminStoreProductSummary::fromJson(Json{{"option_groups", "x"}, {"optionGroups", groups}}).optionGroups, Json::array());

  const AdminStoreProductSummary product = AdminStoreProductSummary::fromJson(Json::parse(R"({"id": 4, "is_active": true})"));
  // copyWith replaces only the active flag and the status; the id is carried over, and the number
  // 4 has become the text "4" on reading.
  const AdminStoreProductSummary switched = product.copyWith(false, "Inactive");
  EXPECT_FALSE(switched.isActive);
  EXPECT_EQ(switched.status, "Inactive");
  EXPECT_EQ(switched.id, "4");
}

TEST_F(AdminProductOperationsTest, StoreProductsAskForTheStoreDigitsAndReadTheFirstPresentList) {
  struct Case {
    const char* reply;
    std::vector<QString> ids;
  };
  // The list is looked up under keys of the reply object, and null counts as missing, so
  // "products": null moves on to data. An empty object counts as present: the search stops there
  // and data is not read. A bare array at the top gives no products. The element 5 stays in the
  // list as a product with an empty id.
  const Case cases[] = {
      {R"({"items": [{"id": 1}]})", {"1"}},
      {R"({"products": null, "data": [{"id": "p"}, 5]})", {"p", ""}},
      {R"({"products": {}, "data": [{"id": 2}]})", {}},
      {R"([{"id": 3}])", {}},
  };
  for (const Case& c : cases) {
    // Clearing here makes requests()[0] below the request of this row.
    m_service.clearRequests();
    m_service.on("GET", "/api/admin/stores/17/products", FakeResponse::json(200, Json::parse(c.reply)));
    const auto products = runTask(m_repository->fetchStoreProducts("S-17"));
    std::vector<QString> ids;
    for (const auto& product : products) ids.push_back(product.id);
    EXPECT_EQ(ids, c.ids) << c.reply;
    ASSERT_EQ(m_service.requests().size(), 1);
    EXPECT_EQ(m_service.requests()[0].target, "/api/admin/stores/17/products");
  }
  // An id without digits is used whole, where "S-17" above was reduced to 17. The reply has no
  // list under any key, which reads as no products.
  m_service.on("GET", "/api/admin/stores/shop/products", FakeResponse::json(200, Json::object()));
  EXPECT_TRUE(runTask(m_repository->fetchStoreProducts("shop")).empty());
}

TEST_F(AdminProductOperationsTest, ProductRequests) {
  m_service.on("*", "/api/admin/*", FakeResponse::json(200, Json::object()));
  // Values are given by position: name, description, category, sku, section, price, stock, active,
  // deposit required, deposit amount, groups. Several neighbours share a type, so a change in the
  // order of the fields would still compile and send values under the wrong keys.
  AdminProductUpdateInput update{" Bread ", "", "Bakery", "SKU-1", "Morning", 12.5, 3, true, false, 0.0,
                                 {Json::parse(R"({"id": "g1", "name": "Size"})")}};
  // List filters and the rating comment are trimmed, and blank filters are dropped; the update
  // sends its texts as typed, with the empty description included. Bulk creation puts "S-17" into
  // the path unchanged, unlike the product list of a store, which uses only the digits. Bulk
  // delete with no ids still posts an empty list, while the bulk switches send nothing in that
  // case.
  const AdminRequestCase cases[] = {
      {"list", [](AdminRepository& r) { runTask(r.fetchProducts(2, " milk ", " active ")); }, "GET",
       "/api/admin/products?page=2&per_page=30&search=milk&status=active", ""},
      {"list without filters", [](AdminRepository& r) { runTask(r.fetchProducts(1, "  ", "")); }, "GET",
       "/api/admin/products?page=1&per_page=30", ""},
      {"details", [](AdminRepository& r) { runTask(r.fetchProductDetails("55")); }, "GET", "/api/admin/products/55", ""},
      {"update sends all eleven keys", [&](AdminRepository& r) { runTask(r.updateProduct("55", update)); }, "PUT",
       "/api/admin/products/55",
       R"({"name":" Bread ","description":"","category":"Bakery","sku":"SKU-1","section":"Morning","price":12.5,)"
       R"("stock_quantity":3,"is_active":true,"requires_deposit":false,"deposit_amount":0.0,"option_groups":[{"id":"g1","name":"Size"}]})"},
      {"activate", [](AdminRepository& r) { runTask(r.activateProduct(5)); }, "POST", "/api/admin/products/5/activate", ""},
      {"deactivate", [](AdminRepository& r) { runTask(r.deactivateProduct(5)); }, "POST", "/api/admin/products/5/deactivate", ""},
      {"delete", [](AdminRepository& r) { runTask(r.deleteProduct(5)); }, "DELETE", "/api/admin/products/5", ""},
      {"bulk activate", [](AdminRepository& r) { runTask(r.bulkActivateProducts({1, 2})); }, "POST",
       "/api/admin/products/bulk-activate", R"({"ids":[1,2]})"},
      {"bulk deactivate", [](AdminRepository& r) { runTask(r.bulkDeactivateProducts({3})); }, "POST",
       "/api/admin/products/bulk-deactivate", R"({"ids":[3]})"},
      {"bulk delete of none still posts", [](AdminRepository& r) { runTask(r.bulkDeleteProducts({})); }, "POST",
       "/api/admin/products/bulk-delete", R"({"ids":[]})"},
      {"ratings", [](AdminRepository& r) { runTask(r.addProductRatings(5, 3, 4.0, "  ok ")); }, "POST",
       "/api/admin/products/5/ratings", R"({"count":3,"average_rating":4.0,"comment":"ok"})"},
      {"bulk creation puts the store id as given", [](AdminRepository& r) { runTask(r.createStoreProductsBulk({Json{{"name", "A"}}}, "S-17")); },
       "POST", "/api/admin/stores/S-17/products/bulk", R"({"products":[{"name":"A"}]})"},
  };
  test::expectAdminRequests(m_service, *m_repository, cases);

  // This route now answers the list in place of the wildcard above. Numbers sent as text are
  // parsed: "9", "15.25" and "4" become 9, 15.25 and 4.
  m_service.on("GET", "/api/admin/products", FakeResponse::json(200, Json::parse(R"({
    "products": [{"id": "9", "name": "Milk", "seller": "Dairy", "price": "15.25", "stock_quantity": "4", "created_at": "x"}],
    "pagination": {"current_page": 1, "last_page": 1, "per_page": 30, "total": 1}})")));
  const auto page = runTask(m_repository->fetchProducts(1));
  ASSERT_EQ(page.data.size(), 1u);
  // The two empty texts belong to fields that the reply does not carry.
  EXPECT_EQ(page.data[0], (AdminProductRow{9, "Milk", "Dairy", "", 15.25, 4, "", "x"}));
  EXPECT_EQ(page.pagination, (ApiPagination{1, 1, 30, 1}));

  m_service.on("PUT", "/api/admin/products/55", FakeResponse::json(200, Json::parse(R"({"product": {"id": 55, "name": "Bread"}})")));
  EXPECT_EQ(runTask(m_repository->updateProduct("55", update)).product.name, "Bread");
}

TEST_F(AdminProductOperationsTest, AFailedBulkSwitchGoesOneByOneAndFailsWithTheFailureOnceAllHaveEnded) {
  m_service.on("POST", "/api/admin/products/*", FakeResponse::json(200, Json::object()));

  // With no ids there is neither a bulk request nor a single one. This is checked first, while the
  // service has recorded nothing.
  runTask(m_repository->bulkActivateProducts({}));
  runTask(m_repository->bulkDeactivateProducts({}));
  EXPECT_TRUE(m_service.requests().isEmpty());

  // The refused bulk request is followed by one activate request per id. Both succeed, so the
  // caller sees success and nothing of the 404.
  m_service.on("POST", "/api/admin/products/bulk-activate", FakeResponse::json(404, Json{{"message", "Not Found"}}));
  runTask(m_repository->bulkActivateProducts({1, 2}));
  EXPECT_EQ(m_service.requestsTo("POST", "/api/admin/products/1/activate").size(), 1);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/admin/products/2/activate").size(), 1);

  m_service.clearRequests();
  // A 500 leads to the single requests just as the 404 did. Now product 2 is refused as well, so
  // two different errors exist, and the test pins down which one the caller gets.
  m_service.on("POST", "/api/admin/products/bulk-deactivate", FakeResponse(500));
  m_service.on("POST", "/api/admin/products/2/deactivate", FakeResponse::json(422, Json{{"message", "Locked"}}));
  // runToOutcome keeps the exception for inspection instead of throwing it. The expected 422 comes
  // from the single request, not from the bulk request's 500.
  auto outcome = test::runToOutcome(m_repository->bulkDeactivateProducts({1, 2, 3}));
  const auto* error = outcome->errorAs<ApiException>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->statusCode(), 422);
  // Product 3 is still asked for although product 2 failed: an error does not stop the remaining
  // ids, and is reported afterwards.
  for (const char* path : {"/api/admin/products/1/deactivate", "/api/admin/products/2/deactivate", "/api/admin/products/3/deactivate"}) {
    EXPECT_EQ(m_service.requestsTo("POST", path).size(), 1) << path;
  }

  // Bulk delete has no such second way. Its error goes straight to the caller, and no product is
  // deleted by a request of its own.
  m_service.on("POST", "/api/admin/products/bulk-delete", FakeResponse::json(500, Json::object()));
  EXPECT_THROW(runTask(m_repository->bulkDeleteProducts({1, 2})), ApiException);
  EXPECT_TRUE(m_service.requestsTo("DELETE", "/api/admin/products/1").isEmpty());
}

TEST_F(AdminProductOperationsTest, NoProductsAndNoFilesMakeNoRequest) {
  // With nothing to send, both calls answer locally: a count of 0 for the creation and an empty
  // list for the images.
  EXPECT_EQ(runTask(m_repository->createStoreProductsBulk({}, "S-17")), (Json{{"count", 0}}));
  EXPECT_EQ(runTask(m_repository->uploadStoreProductImages({}, "S-17")), QStringList());
  EXPECT_TRUE(m_service.requests().isEmpty());

  m_service.on("POST", "/api/admin/stores/S-17/products/bulk", FakeResponse::json(200, Json{{"created", 2}, {"updated", 1}}));
  // The check for nothing to do looks at the number of products, not their content, so one empty
  // object is enough to send the request. The reply object is handed back whole; the array reply
  // below becomes an empty object.
  EXPECT_EQ(runTask(m_repository->createStoreProductsBulk({Json::object()}, "S-17")), (Json{{"created", 2}, {"updated", 1}}));
  m_service.on("POST", "/api/admin/stores/S-17/products/bulk", FakeResponse::json(200, Json::array()));
  EXPECT_EQ(runTask(m_repository->createStoreProductsBulk({Json::object()}, "S-17")), Json::object());
}

TEST_F(AdminProductOperationsTest, ProductImagesGoAsOneImagesPartEachAndThePathWinsOverTheUrl) {
  // Five entries, of which two survive. The first gives its trimmed path, the second has only a
  // URL. The bare text and the empty object are dropped, and so is the last one: its path is
  // present but empty, and the URL is not used in its place.
  m_service.on("POST", "/api/admin/stores/S-17/products/images", FakeResponse::json(200, Json::parse(R"({
    "images": [{"path": " stores/a.png ", "url": "https://cdn/a.png"}, {"url": "https://cdn/b.png"}, "c.png", {},
               {"path": "", "url": "https://cdn/d.png"}]})")));
  // The explicit lengths count every byte: 1 + 9 here, 2 + 7 below. Bytes such as 0x89 and 0xff
  // are not valid UTF-8 on their own, so a body that passed through text on its way would no
  // longer match.
  const QByteArray first("\x89PNG-first", 10);
  const QByteArray second("\xff\xd8-second", 9);
  const QStringList images =
      runTask(m_repository->uploadStoreProductImages({{first, "a.png"}, {second, "b b.jpg"}}, "S-17"));
  // Results are not matched to the files: entries without a usable address leave no gap, so an
  // index in this list need not be the index of an uploaded file.
  EXPECT_EQ(images, (QStringList{"stores/a.png", "https://cdn/b.png"}));
  const auto requests = m_service.requestsTo("POST", "/api/admin/stores/S-17/products/images");
  ASSERT_EQ(requests.size(), 1);
  ASSERT_EQ(requests[0].parts.size(), 2);
  const QByteArray bodies[] = {first, second};
  const QByteArray names[] = {"a.png", "b b.jpg"};
  // Both files share the part name images[] and are told apart by their order. The blank in "b
  // b.jpg" survives, and no part carries a content type.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(requests[0].parts[i].name, "images[]");
    EXPECT_EQ(requests[0].parts[i].filename, names[i]);
    EXPECT_EQ(requests[0].parts[i].body, bodies[i]);
    EXPECT_TRUE(requests[0].parts[i].contentType.isEmpty());
  }
  m_service.on("POST", "/api/admin/stores/S-17/products/images", FakeResponse::json(200, Json{{"images", "a.png"}}));
  EXPECT_TRUE(runTask(m_repository->uploadStoreProductImages({{first, "a.png"}}, "S-17")).isEmpty());
}

// Creating many products at once may take the service long: that one request waits 180 s.
TEST(AdminStoreProductsBulk, TheCreationRequestWaitsOneHundredEightySeconds) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  // Laravel Sanctum hands out its CSRF token through this cookie route, which is answered so that
  // the POST can go ahead.
  service.on("GET", "/sanctum/csrf-cookie", FakeResponse(204).withCookie("XSRF-TOKEN", "t"));
  // The POST is accepted but left open, so only the client's own timeout can end it.
  FakeResponse never;
  never.neverAnswer = true;
  service.on("POST", "/api/admin/stores/9/products/bulk", never);
  // The client gets a pointer to this clock, so the clock is declared before it and outlives it.
  // The repository in turn is built on the client and comes last.
  test::ManualTimeSource clock;
  auto http = test::makeTestHttpClient(service, &clock);
  AdminRepository repository(*http);

  // startTask returns at once with the call still running; runTask would wait for an end that
  // comes only after the clock is moved.
  auto outcome = test::startTask(repository.createStoreProductsBulk({Json{{"name", "A"}}}, "9"));
  // This wait runs on real time, up to 5 seconds, as the manual clock stands still. The time may
  // be advanced only once the service has received the request.
  ASSERT_TRUE(kivo::test::waitFor([&] { return !service.requestsTo("POST", "/api/admin/stores/9/products/bulk").isEmpty(); }, 5000));
  QTest::qWait(50);  // let the client see its request sent
  // 179 s is just below the limit. The short real wait after it lets the event loop deliver a
  // timeout that came too early, so that the check on done can notice it.
  clock.advance(179s);
  QTest::qWait(20);
  EXPECT_FALSE(outcome->done);
  // Brings the total to 181 s, past the limit of 180. Together the two steps fix the timeout
  // between 179 and 181 s.
  clock.advance(2s);
  ASSERT_TRUE(outcome->wait());
  const auto* error = outcome->errorAs<NetworkException>();
  ASSERT_NE(error, nullptr);
  // The kind shows that the wait for the answer ran out, not the connecting or the sending.
  EXPECT_EQ(error->kind(), HttpErrorKind::receiveTimeout);
}

}  // namespace
}  // namespace kivo
