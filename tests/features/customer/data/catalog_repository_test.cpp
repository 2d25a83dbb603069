/*
 * Checks the queries the catalog repository sends, the reply shapes it accepts and how it fails.
 * The tests register a reply on a fake service, run a fetch to its end, then compare the parsed
 * result and often the query of the last request; registering a path again replaces its earlier
 * reply. Some odd shapes are tolerated and others raise an error, and the two sides are set next
 * to each other. HTTP errors reach the caller, except in promotion details, which fall back to the
 * list and then to no value.
 */
#include "features/customer/data/catalog_repository.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/utils/json_read.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;
using Query = QList<QPair<QString, QString>>;

using CatalogRepositoryTest = test::RepositoryTest<CatalogRepository>;

// The query is a list of pairs and not a map, so the order of the parameters is part of each
// comparison.
Query queryOf(const test::RecordedRequest& request) { return request.query; }

TEST_F(CatalogRepositoryTest, ProductsPageWithItsQueryAndPaging) {
  // The string among the products is dropped, which leaves two. The total of 31 comes from the
  // meta block and not from the entries, and a page number written as 2.0 is accepted.
  m_service.on("GET", "/api/catalog/products", FakeResponse::json(200, Json::parse(R"({
      "data": [{"id": 1, "name": "Bread"}, "x", {"id": 2}], "meta": {"current_page": 2.0, "last_page": 4, "total": 31}})")));
  CatalogFilter filter;
  filter.city = "Cairo";
  const auto page = runTask(m_repository->fetchProducts(filter, 2, 10, {.refreshSeed = " s1 "}));
  EXPECT_EQ(page.data.size(), 2u);
  EXPECT_EQ(page.currentPage, 2);
  EXPECT_EQ(page.lastPage, 4);
  EXPECT_EQ(page.total, 31);
  EXPECT_EQ(queryOf(m_service.requests().last()),
            (Query{{"page", "2"}, {"per_page", "10"}, {"sort", "latest"}, {"city", "Cairo"}, {"refresh_seed", "s1"}}));

  // Without a meta block the requested page 3 serves as both current and last page, and the total
  // is the number of entries received. The blank seed is not sent at all.
  m_service.on("GET", "/api/catalog/products", FakeResponse::json(200, Json::parse(R"({"data": [{"id": 1}, {"id": 2}]})")));
  const auto noMeta = runTask(m_repository->fetchProducts({}, 3, 10, {.refreshSeed = "  "}));
  EXPECT_EQ(noMeta.currentPage, 3);
  EXPECT_EQ(noMeta.lastPage, 3);
  EXPECT_EQ(noMeta.total, 2);
  EXPECT_FALSE(m_service.requests().last().queryValue("refresh_seed"));

  // A bare list is not searched for products; it gives a default page, even though page 5 was
  // asked for.
  m_service.on("GET", "/api/catalog/products", FakeResponse::json(200, Json::array({1, 2})));
  EXPECT_EQ(runTask(m_repository->fetchProducts({}, 5, 10)), Paginated<CatalogProduct>{});

  // Paging numbers must be real numbers: 2.0 passed above, but the string "2" raises an error.
  m_service.on("GET", "/api/catalog/products", FakeResponse::json(200, Json::parse(R"({"data": [], "meta": {"current_page": "2"}})")));
  EXPECT_THROW(runTask(m_repository->fetchProducts({}, 1, 10)), json::JsonReadError);
  // The flag must be a boolean here; a 1 is refused and not read as true.
  m_service.on("GET", "/api/catalog/products", FakeResponse::json(200, Json::parse(R"({"data": [{"free_delivery": 1}]})")));
  EXPECT_THROW(runTask(m_repository->fetchProducts({}, 1, 10)), json::JsonReadError);
}

TEST_F(CatalogRepositoryTest, OffersClampTheLimitAndSendThePositionOnlyForNearest) {
  m_service.on("GET", "/api/catalog/offers", FakeResponse::json(200, Json::parse(R"({"data": [{"id": 9}]})")));
  // A limit of 0 is raised to 1 and a blank sort becomes "latest". The position is complete but is
  // left out because the sort is not "nearest".
  runTask(m_repository->fetchOffers(" Cairo ", 0, QString(" "), {.lat = 30.0, .lng = 31.0}));
  EXPECT_EQ(queryOf(m_service.requests().last()), (Query{{"limit", "1"}, {"city", "Cairo"}, {"sort", "latest"}}));
  // The limit of 500 is cut to 200. The sort is "nearest", but a latitude without a longitude is
  // no position, so neither is sent.
  runTask(m_repository->fetchOffers("", 500, std::nullopt, {.governorate = "Giza", .lat = 30.0, .sort = "nearest"}));
  EXPECT_EQ(queryOf(m_service.requests().last()), (Query{{"limit", "200"}, {"governorate", "Giza"}, {"sort", "nearest"}}));
  const auto offers = runTask(m_repository->fetchOffers("", 10, std::nullopt, {.lat = 30.0, .lng = 31.2, .sort = "nearest"}));
  EXPECT_EQ(queryOf(m_service.requests().last()),
            (Query{{"limit", "10"}, {"sort", "nearest"}, {"lat", "30.0"}, {"lng", "31.2"}}));
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].id, 9);
}

TEST_F(CatalogRepositoryTest, OfferTextRepliesAreParsedAfterAByteOrderMark) {
  // The body is sent as text and starts with the three bytes of a UTF-8 byte order mark, which a
  // JSON parser may refuse. The mark and the spaces around the document must not stop it from
  // being read.
  m_service.on("GET", "/api/catalog/offers",
               FakeResponse::text(200, QByteArray("\xEF\xBB\xBF  {\"data\": [{\"id\": 3}]} ")));
  ASSERT_EQ(runTask(m_repository->fetchOffers("", 5)).size(), 1u);
  // A text reply of nothing but spaces counts as an empty list.
  m_service.on("GET", "/api/catalog/offers", FakeResponse::text(200, "   "));
  EXPECT_TRUE(runTask(m_repository->fetchOffers("", 5)).empty());
  // Text that is neither blank nor JSON raises the parser's own error, so a busy page is not
  // mistaken for an empty list. Promotions behave the same way.
  m_service.on("GET", "/api/catalog/offers", FakeResponse::text(200, "<html>busy</html>"));
  EXPECT_THROW(runTask(m_repository->fetchOffers("", 5)), Json::parse_error);
  m_service.on("GET", "/api/catalog/promotions", FakeResponse::text(200, "not json"));
  EXPECT_THROW(runTask(m_repository->fetchPromotions("", 5)), Json::parse_error);
}

TEST_F(CatalogRepositoryTest, ProductReadsItsDataOrTheBodyAndRefusesOtherShapes) {
  // The product may sit under "data" or be the body itself; both shapes are tried on the same
  // path.
  m_service.on("GET", "/api/catalog/products/12", FakeResponse::json(200, Json::parse(R"({"data": {"id": 12, "name": "Inner"}})")));
  EXPECT_EQ(runTask(m_repository->fetchProduct(12)).name, "Inner");
  // The parameter is sent although the call did not ask for it.
  EXPECT_EQ(m_service.requests().last().queryValue("include_inactive"), QString("1"));
  m_service.on("GET", "/api/catalog/products/12", FakeResponse::json(200, Json::parse(R"({"id": 12, "name": "Outer"})")));
  EXPECT_EQ(runTask(m_repository->fetchProduct(12)).name, "Outer");
  // An empty list has no product to read, so it must fail and not give a product full of defaults.
  m_service.on("GET", "/api/catalog/products/12", FakeResponse::json(200, Json::array()));
  try {
    runTask(m_repository->fetchProduct(12));
    FAIL() << "a list must fail";
  } catch (const StateError& error) {
    EXPECT_EQ(error.message(), "Unexpected response");
  }
}

TEST_F(CatalogRepositoryTest, PromotionDetailsFallBackToTheListAndNeverFail) {
  // A blank id gives no value and sends no request.
  EXPECT_EQ(runTask(m_repository->fetchPromotionDetails("  ")), std::nullopt);
  EXPECT_EQ(m_service.requestCount(), 0);

  // The failed details request leads to the promotions list, where the entry is found by id. The
  // list holds the id as the string "7", which must still match, and the space around the
  // requested id is trimmed.
  m_service.on("GET", "/api/catalog/promotions/7", FakeResponse::json(500, Json{{"message", "Server Error"}}));
  m_service.on("GET", "/api/catalog/promotions",
               FakeResponse::json(200, Json::parse(R"({"data": [{"id": 6, "name": "Other"}, {"id": "7", "name": "Box"}]})")));
  const auto found = runTask(m_repository->fetchPromotionDetails(" 7 "));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name, "Box");
  EXPECT_EQ(queryOf(m_service.requests().last()), (Query{{"limit", "50"}}));

  // The list registered above still calls this promotion "Box", so "Details" shows that the
  // details reply is preferred when it succeeds.
  m_service.on("GET", "/api/catalog/promotions/7", FakeResponse::json(200, Json::parse(R"({"data": {"id": 7, "name": "Details"}})")));
  EXPECT_EQ(runTask(m_repository->fetchPromotionDetails("7"))->name, "Details");

  // Here both the details and the list fail, and the caller gets no value instead of an exception.
  m_service.on("GET", "/api/catalog/promotions/8", FakeResponse::json(404, Json::object()));
  m_service.on("GET", "/api/catalog/promotions", FakeResponse::json(500, Json::object()));
  EXPECT_EQ(runTask(m_repository->fetchPromotionDetails("8")), std::nullopt);
}

TEST_F(CatalogRepositoryTest, StoresSendTheirOwnSubsetOfTheFilter) {
  // Stores come under "stores" and "pagination", where products use "data" and "meta".
  m_service.on("GET", "/api/catalog/stores", FakeResponse::json(200, Json::parse(R"({
      "stores": [{"id": 1}, {"id": 2}], "pagination": {"current_page": 1, "last_page": 2, "total": 40}})")));
  CatalogFilter filter;
  filter.governorate = "Giza";
  filter.categories = {"Bread"};
  filter.freeDelivery = true;
  filter.q = "cake";
  filter.sellerId = 4;
  filter.sort = CatalogSort::rating;
  filter.lat = 30.0;
  filter.lng = 31.0;
  const auto page = runTask(m_repository->fetchStores(filter, 20));
  // Governorate, categories and free delivery are set in the filter but are not sent. The position
  // goes along even though the sort is "rating", unlike for offers, and the page defaults to 1.
  EXPECT_EQ(queryOf(m_service.requests().last()),
            (Query{{"page", "1"}, {"per_page", "20"}, {"sort", "rating"}, {"q", "cake"}, {"seller_id", "4"},
                   {"lat", "30.0"}, {"lng", "31.0"}}));
  EXPECT_EQ(page.data.size(), 2u);
  EXPECT_EQ(page.lastPage, 2);
  EXPECT_EQ(page.total, 40);
}

TEST_F(CatalogRepositoryTest, HomeContentCoverageAndSectionStores) {
  m_service.on("GET", "/api/catalog/home-content", FakeResponse::json(200, Json::parse(R"({"banners": [{"image_url": "/b.png"}]})")));
  EXPECT_EQ(runTask(m_repository->fetchHomeContent(std::nullopt)).banners.size(), 1u);
  EXPECT_TRUE(m_service.requests().last().rawQuery.isEmpty());
  // The longitude is sent alone here, without the rule of a complete pair that offers follow.
  runTask(m_repository->fetchHomeContent(std::nullopt, {.city = "Cairo", .lng = 31.5}));
  EXPECT_EQ(queryOf(m_service.requests().last()), (Query{{"city", "Cairo"}, {"lng", "31.5"}}));

  // An empty list says nothing about coverage, so the answer must be "not served" with a fixed
  // Arabic message, and not an exception.
  m_service.on("GET", "/api/catalog/check-location", FakeResponse::json(200, Json::array()));
  const ServiceAvailability answer = runTask(m_repository->checkCoverage(QString("Cairo"), 30.0, std::nullopt));
  EXPECT_FALSE(answer.isServed);
  EXPECT_EQ(answer.message, QStringLiteral("تعذر التحقق من التغطية حالياً."));
  // The latitude has no longitude beside it and is left out.
  EXPECT_EQ(queryOf(m_service.requests().last()), (Query{{"city", "Cairo"}}));

  // Earlier calls in this test are already recorded, so the blank id is checked against this count
  // and not against zero.
  const int before = m_service.requestCount();
  EXPECT_TRUE(runTask(m_repository->fetchHomeSectionStores("  ")).empty());
  EXPECT_EQ(m_service.requestCount(), before);
  // The route is registered with a plain space, while the sent target has it as %20. The outer
  // spaces of the id are trimmed first.
  m_service.on("GET", "/api/catalog/home-sections/s 1/stores", FakeResponse::json(200, Json::parse(R"({"stores": [{"id": 3}]})")));
  EXPECT_EQ(runTask(m_repository->fetchHomeSectionStores(" s 1 ", {.region = "Maadi"})).size(), 1u);
  EXPECT_EQ(m_service.requests().last().target, "/api/catalog/home-sections/s%201/stores?region=Maadi");
}

TEST_F(CatalogRepositoryTest, ActivitiesAreUniqueAndSortedByLowerCasedKey) {
  // "Food" and "food" are one activity and the first entry wins, label included; the empty key is
  // dropped. Sorting by the lower-cased key puts "bakery" before "Food", whereas a case-sensitive
  // sort would put the capital F first.
  m_service.on("GET", "/api/catalog/store-activities", FakeResponse::json(200, Json::parse(R"({"activities": [
      {"key": "Food", "label_en": "Food"}, {"key": "food", "label_en": "food again"}, {"key": "bakery"}, {"key": ""}]})")));
  const auto activities = runTask(m_repository->fetchStoreActivities());
  ASSERT_EQ(activities.size(), 2u);
  EXPECT_EQ(activities[0].key, "bakery");
  EXPECT_EQ(activities[1].key, "Food");
  EXPECT_EQ(activities[1].labelEn, "Food");
}

TEST_F(CatalogRepositoryTest, CategoriesNeedACityOrASeller) {
  EXPECT_TRUE(runTask(m_repository->fetchCategories("  ")).empty());
  // A seller id of 0 counts as no seller, so this call sends nothing either.
  EXPECT_TRUE(runTask(m_repository->fetchCategories("", std::nullopt, {.sellerId = 0})).empty());
  EXPECT_EQ(m_service.requestCount(), 0);
  // Five entries come down to two: the number and the empty string are dropped, and " sweets "
  // equals "Sweets" once trimmed and compared without case. The result is sorted, so "Bread" moves
  // to the front.
  m_service.on("GET", "/api/catalog/categories",
               FakeResponse::json(200, Json::parse(R"({"categories": ["Sweets", 4, " sweets ", "Bread", ""]})")));
  EXPECT_EQ(runTask(m_repository->fetchCategories("", std::nullopt, {.sellerId = 9, .includeInactive = true})),
            QStringList({"Bread", "Sweets"}));
  EXPECT_EQ(queryOf(m_service.requests().last()), (Query{{"seller_id", "9"}, {"include_inactive", "1"}}));
}

TEST_F(CatalogRepositoryTest, GovernoratesLocationsAndReviews) {
  // The active and the full list have separate paths, and the different sizes show which one was
  // asked.
  m_service.on("GET", "/api/catalog/governorates", FakeResponse::json(200, Json::parse(R"({"governorates": [{"id": 1}]})")));
  m_service.on("GET", "/api/catalog/all-governorates", FakeResponse::json(200, Json::parse(R"({"governorates": [{"id": 1}, {"id": 2}]})")));
  EXPECT_EQ(runTask(m_repository->fetchActiveGovernorates()).size(), 1u);
  EXPECT_EQ(runTask(m_repository->fetchAllGovernorates()).size(), 2u);
  m_service.on("GET", "/api/catalog/locations", FakeResponse::json(200, Json::parse(R"({"cities": ["Cairo"]})")));
  EXPECT_EQ(runTask(m_repository->fetchLocations()).cities, QStringList({"Cairo"}));
  m_service.on("GET", "/api/products/5/reviews", FakeResponse::json(200, Json::parse(R"({"avg": 4, "reviews": [{}]})")));
  const auto reviews = runTask(m_repository->fetchProductReviews(std::nullopt, 5));
  EXPECT_EQ(reviews.avg, 4.0);
  // Reviews default to the first page with six entries.
  EXPECT_EQ(queryOf(m_service.requests().last()), (Query{{"page", "1"}, {"per_page", "6"}}));
}

TEST_F(CatalogRepositoryTest, FailuresAndCancellationsReachTheCaller) {
  m_service.on("GET", "/api/catalog/locations", FakeResponse::json(503, Json{{"message", "Down"}}));
  EXPECT_THROW(runTask(m_repository->fetchLocations()), ApiException);
  // The long delay keeps the request open, so that the cancellation meets a request in flight and
  // not a finished one.
  m_service.on("GET", "/api/catalog/home-content", FakeResponse::json(200, Json::object()).withDelay(std::chrono::seconds(5)));
  CancelToken token;
  const int before = m_service.requestCount();
  auto outcome = test::startTask(m_repository->fetchHomeContent(token));
  // Waiting until the service has seen the request makes sure that the cancellation does not come
  // before it was sent.
  ASSERT_TRUE(m_service.waitForRequests(before + 1));
  token.cancel();
  ASSERT_TRUE(outcome->wait());
  const auto* error = outcome->errorAs<NetworkException>();
  // ASSERT stops the test here, because the next line follows the pointer. A cancellation arrives
  // as a NetworkException of its own kind, so callers can tell it from other failures.
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->kind(), HttpErrorKind::cancelled);
}

}  // namespace
}  // namespace kivo
