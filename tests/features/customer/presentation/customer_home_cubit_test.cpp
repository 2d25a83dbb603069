/*
 * Checks the customer home view model against a scripted catalog service, with real HTTP requests,
 * real settings and faked geolocation. The plain tests feed product lists to static helpers and
 * compare the order or grouping that comes back. The fixture tests build a cubit, start loads or
 * filter changes, and then look at the published state, the saved settings and the requests that
 * reached the service. Delayed replies create the races: a slow old answer has to lose to a newer
 * one. The last good home content is shared by the whole process, so the fixture clears it around
 * each test.
 */
#include "features/customer/presentation/viewmodels/customer_home_cubit.h"

#include "core/settings/kivo_settings_controller.h"
#include "core/settings/preferences.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/scripted_geolocation.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

#include <set>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::runTask;

CatalogProduct homeProduct(std::int64_t id, std::int64_t storeId, bool storeOpen, QString name = {}) {
  CatalogProduct product;
  product.id = id;
  product.name = name.isEmpty() ? QStringLiteral("P%1").arg(id) : name;
  product.store.id = storeId;
  product.store.isOpen = storeOpen;
  return product;
}

QList<std::int64_t> idsOf(const std::vector<CatalogProduct>& products) {
  QList<std::int64_t> ids;
  for (const auto& p : products) ids.append(p.id);
  return ids;
}

// The store id is the last digit of the product id, so 11 and 21 share store 1. The tens digit
// tells which scripted reply a product came from, which the tests below use to spot stale data.
Json productsReply(std::initializer_list<int> ids, int currentPage = 1, int lastPage = 1) {
  Json data = Json::array();
  for (int id : ids) data.push_back({{"id", id}, {"name", "P" + std::to_string(id)}, {"store", {{"id", id % 10}}}});
  return {{"data", data}, {"meta", {{"current_page", currentPage}, {"last_page", lastPage}}}};
}

// The cubit made in a test body is destroyed before the fixture members it borrows: the settings,
// the geolocation and this object, which its callbacks capture.
class CustomerHomeCubitTest : public ::testing::Test {
protected:
  CustomerHomeCubitTest() {
    // Content left by an earlier test would otherwise show up as the starting state here, because
    // it outlives any single cubit.
    CustomerHomeCubit::resetLastGoodHomeContentForTests();
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_settings = runTask(KivoSettingsController::create(Preferences::instance(), QLocale("en")));
    // With the location service off, init() has to find a city without a position; the detection
    // test switches it on again.
    m_geolocation.serviceEnabled = false;
    m_service.on("GET", "/api/catalog/stores", FakeResponse::json(200, Json{{"data", Json::array()}}));
  }
  ~CustomerHomeCubitTest() override { CustomerHomeCubit::resetLastGoodHomeContentForTests(); }

  std::unique_ptr<CustomerHomeCubit> makeCubit() {
    CustomerHomeServices services;
    services.geolocation = &m_geolocation;
    // This lambda is a coroutine, so it reads `this` through the closure object, and the closure
    // must live until the coroutine has finished.
    services.reverseLookup = [this](double, double, QString language) -> QCoro::Task<std::optional<ResolvedAddress>> {
      m_lookupLanguages.append(language);
      co_return m_address;
    };
    auto cubit = std::make_unique<CustomerHomeCubit>(CatalogRepository(*m_http), *m_settings, services);
    // Stores a copy of the state at each change, so a test can also inspect states that were
    // visible only for a moment. The lambda takes the raw pointer because the unique_ptr goes to
    // the caller.
    QObject::connect(cubit.get(), &CustomerHomeCubit::changed, [this, c = cubit.get()] { m_published.push_back(c->state()); });
    return cubit;
  }

  // The requests to `path` that have arrived so far.
  int count(const QString& path) const { return m_service.requestsTo("GET", path).size(); }

  // Members are destroyed in reverse order: the settings and the HTTP client go before the
  // service, and the temporary home goes last.
  test::TempHome m_home;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<KivoSettingsController> m_settings;
  test::ScriptedGeolocation m_geolocation;
  // Answer of the faked reverse lookup; while empty, the lookup finds no address.
  std::optional<ResolvedAddress> m_address;
  QStringList m_lookupLanguages;
  std::vector<CustomerHomeState> m_published;
};

// Products are dealt in rounds, one per store, with open stores ahead of closed ones. In the last
// case the first round takes 1, 3 and 4 (store 30 is closed, so it comes last) and the second
// takes 2 and 5. When just one store has products left they follow each other, like 2 and 3 in the
// first case. Lists of one or two stay as they are, even with a closed store in front.
TEST(CustomerHomeProducts, SpreadByStoreLetsOpenStoresLeadAndNeverPutsOneStoreTwiceInARow) {
  struct Case {
    const char* name;
    std::vector<CatalogProduct> in;
    QList<std::int64_t> out;
  };
  const std::vector<Case> cases{
      {"only A open", {homeProduct(1, 10, true), homeProduct(2, 10, true), homeProduct(3, 10, true), homeProduct(4, 20, false)},
       {1, 4, 2, 3}},
      {"only B open", {homeProduct(1, 10, false), homeProduct(2, 10, false), homeProduct(3, 10, false), homeProduct(4, 20, true)},
       {4, 1, 2, 3}},
      {"fewer than three keep the order", {homeProduct(1, 10, false), homeProduct(2, 20, true)}, {1, 2}},
      {"three stores in rounds",
       {homeProduct(1, 10, true), homeProduct(2, 10, true), homeProduct(3, 20, true), homeProduct(4, 30, false),
        homeProduct(5, 20, true)},
       {1, 3, 4, 2, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(idsOf(CustomerHomeCubit::spreadProductsByStore(c.in)), c.out) << c.name;
  }
}

// The second entry with id 1 replaces the data of the first but not its position, so the result is
// 1 ("new"), then 2.
TEST(CustomerHomeProducts, DedupeKeepsTheFirstPlaceAndTheLastData) {
  const auto out = CustomerHomeCubit::dedupeProductsById(
      {homeProduct(1, 10, true, "old"), homeProduct(2, 10, true), homeProduct(1, 10, true, "new")});
  ASSERT_EQ(idsOf(out), (QList<std::int64_t>{1, 2}));
  EXPECT_EQ(out[0].name, "new");
}

// An offer without an id gets one built from store, kind, value and dates:
// "7-percent-10.0--2026-01-01", where the double hyphen surrounds the missing first date. Milk and
// Bread build the same id and so share one promotion, named after the first product. The inactive
// offer yields nothing, and " x1 " is trimmed and used as the id.
TEST(CustomerHomeProducts, LegacyPromotionsGroupActiveOffersAndWriteWholeValuesWithADecimal) {
  CatalogProduct a = homeProduct(1, 7, true, "Milk");
  a.offers = {CatalogOffer{"", "percent", 10.0, true, std::nullopt, QStringLiteral("2026-01-01")},
              CatalogOffer{"off", "percent", 5.0, false, {}, {}}};
  CatalogProduct b = homeProduct(2, 7, true, "Bread");
  b.offers = {CatalogOffer{"", "percent", 10.0, true, std::nullopt, QStringLiteral("2026-01-01")}};
  CatalogProduct c = homeProduct(3, 8, true, "Cheese");
  c.offers = {CatalogOffer{" x1 ", "fixed_amount", 2.5, true, {}, {}}};
  const auto promotions = CustomerHomeCubit::legacyPromotionsFromOfferProducts({a, b, c});
  ASSERT_EQ(promotions.size(), 2u);
  EXPECT_EQ(promotions[0].id, "7-percent-10.0--2026-01-01");
  EXPECT_EQ(promotions[0].name, "Milk");
  EXPECT_EQ(promotions[0].value, "percent 10.0");
  EXPECT_EQ(promotions[0].discountKind, "Percent");
  EXPECT_EQ(idsOf(promotions[0].products), (QList<std::int64_t>{1, 2}));
  EXPECT_EQ(promotions[1].id, "x1");
  EXPECT_EQ(promotions[1].discountKind, "Amount");
  EXPECT_EQ(promotions[1].value, "fixed_amount 2.5");
}

TEST_F(CustomerHomeCubitTest, IdenticalLoadsShareOneRequestAndAForcedRefreshSupersedesThem) {
  m_service.onSequence("GET", "/api/catalog/products",
                       {FakeResponse::json(200, productsReply({11, 12})).withDelay(400ms),
                        FakeResponse::json(200, productsReply({21, 22, 23}))});
  auto cubit = makeCubit();
  auto first = cubit->loadProducts();
  auto shared = cubit->loadProducts();
  // The first request must have arrived before the forced one starts, so that it is the one that
  // takes the slow reply of the sequence.
  QTRY_COMPARE(count("/api/catalog/products"), 1);
  runTask(cubit->loadProducts(true));
  // Superseded tasks still have to finish; awaiting them here would time out or hang if they were
  // left suspended.
  runTask(std::move(first));
  runTask(std::move(shared));
  QTest::qWait(500);  // the first answer arrives (or would) meanwhile

  const auto requests = m_service.requestsTo("GET", "/api/catalog/products");
  ASSERT_EQ(requests.size(), 2);
  EXPECT_FALSE(requests[0].queryValue("refresh_seed"));
  ASSERT_TRUE(requests[1].queryValue("refresh_seed"));
  EXPECT_FALSE(requests[1].queryValue("refresh_seed")->isEmpty());
  EXPECT_EQ(cubit->state().productsStatus, LoadStatus::success);
  EXPECT_EQ(idsOf(cubit->state().products).size(), 3);
  // Integer division gives 1 for ids 11 and 12 of the slow reply and 2 for 21 to 23, so a stale
  // product is caught in any published state, not just the final one.
  for (const CustomerHomeState& state : m_published) {
    for (std::int64_t id : idsOf(state.products)) EXPECT_NE(id / 10, 1) << "the older load published";
  }
}

// Page 2 brings 31 and a repeated 11, so the merged list has three products, not four. The four
// requests at the end are page 1, page 2, page 3 and the forced page 1; the extra loadMore() sends
// none.
TEST_F(CustomerHomeCubitTest, LoadMoreAddsOnePageAndDropsItsAnswerAfterANewFirstPage) {
  m_service.on("GET", "/api/catalog/products", [](const test::RecordedRequest& r) {
    const int page = r.queryValue("page").value_or("1").toInt();
    if (page > 1) return FakeResponse::json(200, productsReply({31, 11}, page, 3)).withDelay(300ms);
    return FakeResponse::json(200, productsReply({11, 12}, 1, 3));
  });
  auto cubit = makeCubit();
  runTask(cubit->loadProducts());
  runTask(cubit->loadMore());
  EXPECT_EQ(idsOf(cubit->state().products).size(), 3);
  EXPECT_EQ(cubit->state().currentPage, 2);

  auto more = cubit->loadMore();
  // The flag is already set when loadMore() first suspends, which is what lets the next call see
  // that a page is under way.
  EXPECT_TRUE(cubit->state().loadingMore);
  runTask(cubit->loadMore());  // ignored while a page is on its way
  runTask(cubit->loadProducts(true));
  runTask(std::move(more));
  EXPECT_EQ(idsOf(cubit->state().products), (QList<std::int64_t>{11, 12}));
  EXPECT_FALSE(cubit->state().loadingMore);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/products").size(), 4);
}

TEST_F(CustomerHomeCubitTest, HomeContentFallsBackToTheLastGoodAnswerThenToTheDefaults) {
  // An empty object counts as no content and gives the defaults; the 500 keeps the content of the
  // second reply and still ends in success.
  m_service.onSequence("GET", "/api/catalog/home-content",
                       {FakeResponse::json(200, Json::object()),
                        FakeResponse::json(200, Json::parse(R"({"banners": [{"id": "b", "image_url": "/x.png"}],
                                                               "sections": [{"id": "s", "name": "Food"}]})")),
                        FakeResponse(500)});
  auto cubit = makeCubit();
  runTask(cubit->loadHomeContent());
  EXPECT_EQ(cubit->state().homeContent, CustomerHomeCubit::defaultHomeContent());
  ASSERT_EQ(cubit->state().homeContent.sections.size(), 8u);
  runTask(cubit->loadHomeContent());
  runTask(cubit->loadHomeContent());
  EXPECT_EQ(cubit->state().homeContentStatus, LoadStatus::success);
  ASSERT_EQ(cubit->state().homeContent.banners.size(), 1u);
  EXPECT_EQ(cubit->state().homeContent.banners[0].id, "b");
  EXPECT_EQ(makeCubit()->state().homeContent.sections[0].name, "Food");  // process-wide
}

TEST_F(CustomerHomeCubitTest, OnlyTheNewestCoverageAnswerDecidesTheFlag) {
  struct Case {
    bool lateServed;
    bool quickServed;
  };
  // Both directions are tried, so neither "served wins" nor "not served wins" could pass by luck:
  // the slow answer always contradicts the quick one.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    m_service.on("GET", "/api/catalog/check-location", [c](const test::RecordedRequest& r) {
      if (r.queryValue("city") == QString("Late City")) {
        return FakeResponse::json(200, Json{{"is_served", c.lateServed}}).withDelay(400ms);
      }
      return FakeResponse::json(200, Json{{"is_served", c.quickServed}});
    });
    // Registered after the exact check-location path, which still has to win over this pattern for
    // the test to work.
    m_service.on("GET", "/api/catalog/*", FakeResponse::json(200, Json::object()));
    auto cubit = makeCubit();
    cubit->applyFilter(cubit->state().filter.copyWith({.city = std::optional<QString>("Late City")}));
    cubit->applyFilter(cubit->state().filter.copyWith({.city = std::optional<QString>("Quick City")}));
    QTRY_COMPARE(m_service.requestsTo("GET", "/api/catalog/check-location").size(), 2);
    // Longer than the 400 ms delay, so the late answer has come in before the flag is read.
    QTest::qWait(700);
    EXPECT_EQ(cubit->state().outsideServiceArea, !c.quickServed);
    EXPECT_EQ(cubit->state().filter.city, "Quick City");
    // The next round waits for exactly two checks again, so the old ones must not be counted.
    m_service.clearRequests();
  }
}

// The catch-all reply keeps the other loads quiet while the locations reply supplies the city.
// Saving that city changes the filter, which is why products are requested a second time.
TEST_F(CustomerHomeCubitTest, WarmUpWithoutDetectionTakesTheFirstListedCityAndSavesIt) {
  m_service.on("GET", "/api/catalog/*", FakeResponse::json(200, Json::object()));
  m_service.on("GET", "/api/catalog/locations", FakeResponse::json(200, Json{{"cities", {"مدينة السادات", "Menouf"}}}));
  auto cubit = makeCubit();
  runTask(cubit->init());
  QTRY_COMPARE(m_settings->city(), std::optional<QString>("مدينة السادات"));
  EXPECT_EQ(cubit->state().filter.city, "مدينة السادات");
  EXPECT_EQ(cubit->state().filter.sort, CatalogSort::latest);
  QTRY_COMPARE(count("/api/catalog/products"), 2);  // the first load, then the reload for the city
  EXPECT_EQ(m_geolocation.positionRequests, 0);
}

TEST_F(CustomerHomeCubitTest, WarmUpThatChangesNothingLoadsOnlyOnce) {
  runTask(m_settings->setCustomerLocation(QString("Sadat City"), QString(" "), std::nullopt, std::nullopt,
                                          QString("Menoufia")));
  m_service.on("GET", "/api/catalog/*", FakeResponse::json(200, Json::object()));
  auto cubit = makeCubit();
  EXPECT_EQ(cubit->state().filter.region, "Menoufia");  // a blank region takes the governorate
  runTask(cubit->init());
  QTRY_COMPARE(cubit->state().storeActivitiesStatus, LoadStatus::success);
  // Leaves time for an unwanted second load to reach the service before the requests are counted.
  QTest::qWait(200);
  EXPECT_EQ(count("/api/catalog/products"), 1);
  EXPECT_EQ(count("/api/catalog/promotions"), 1);
}

// Permission goes from denied to granted after one request. The lookup then finds no address, so
// the city falls back to Cairo while the measured latitude 30.5 is kept, checked for coverage and
// saved.
TEST_F(CustomerHomeCubitTest, DetectionAsksForACoarseFixAndFallsBackToCairoWithThePoint) {
  m_service.on("GET", "/api/catalog/*", FakeResponse::json(200, Json::object()));
  m_service.on("GET", "/api/catalog/check-location", FakeResponse::json(200, Json{{"is_served", false}}));
  m_geolocation.serviceEnabled = true;
  m_geolocation.check = LocationPermission::denied;
  m_geolocation.request = LocationPermission::whileInUse;
  m_geolocation.position = GeoPosition{30.5, 31.1, {}, 0, {}};
  auto cubit = makeCubit();
  runTask(cubit->init());
  QTRY_COMPARE(cubit->state().filter.city, std::optional<QString>("القاهرة"));
  EXPECT_EQ(m_geolocation.permissionRequests, 1);
  EXPECT_EQ(m_geolocation.lastAccuracy, LocationAccuracy::low);
  EXPECT_EQ(m_geolocation.lastTimeLimit, 8000ms);
  // The lookup asks for Arabic although the settings were created with an English locale.
  EXPECT_EQ(m_lookupLanguages, QStringList{"ar"});
  EXPECT_EQ(cubit->state().filter.lat, 30.5);
  EXPECT_TRUE(cubit->state().outsideServiceArea);
  const auto check = m_service.requestsTo("GET", "/api/catalog/check-location").first();
  EXPECT_EQ(check.queryValue("city"), QString("القاهرة"));
  QTRY_COMPARE(m_settings->lat(), std::optional<double>(30.5));
}

TEST_F(CustomerHomeCubitTest, ApplyFilterKeepsOrDropsThePointByWhetherTheCityChanged) {
  m_service.on("GET", "/api/catalog/*", FakeResponse::json(200, Json::object()));
  auto cubit = makeCubit();
  cubit->applyFilter(cubit->state().filter.copyWith(
      {.city = std::optional<QString>("A"), .lat = std::optional<double>(1.0), .lng = std::optional<double>(2.0)}));
  // The city is unchanged, so the cleared point is put back from the current filter.
  cubit->applyFilter(cubit->state().filter.copyWith({.lat = std::optional<double>(), .lng = std::optional<double>()}));
  EXPECT_EQ(cubit->state().filter.lat, 1.0);
  cubit->applyFilter(cubit->state().filter.copyWith(
      {.city = std::optional<QString>(" "), .lat = std::optional<double>(), .lng = std::optional<double>()}));
  EXPECT_EQ(cubit->state().filter.city, "A");  // a blank city keeps the current one
  EXPECT_FALSE(cubit->state().filter.lat);     // but " " differs from "A": the missing point stays missing
  QTRY_COMPARE(m_settings->city(), std::optional<QString>("A"));
}

// The products reply takes 200 ms, so close() happens while it is under way. Neither that answer
// nor the calls made after close() may add a published state.
TEST_F(CustomerHomeCubitTest, SyncFromSettingsForcesAReloadAndNothingIsPublishedAfterClose) {
  m_service.on("GET", "/api/catalog/*", FakeResponse::json(200, Json::object()));
  m_service.on("GET", "/api/catalog/products", FakeResponse::json(200, productsReply({1, 2})).withDelay(200ms));
  auto cubit = makeCubit();
  cubit->syncLocationFromSettings();
  cubit->syncLocationFromSettings();  // the first request is cancelled before it leaves
  QTRY_COMPARE(count("/api/catalog/products"), 1);
  EXPECT_TRUE(m_service.requestsTo("GET", "/api/catalog/products").first().queryValue("refresh_seed"));
  runTask(cubit->close());
  const std::size_t published = m_published.size();
  cubit->setSearchQuery("milk");
  runTask(cubit->loadMore());
  QTest::qWait(400);
  EXPECT_EQ(m_published.size(), published);
  EXPECT_TRUE(cubit->state().products.empty());
}

// Names are trimmed, merged and sorted: " dairy " and "dairy" become one entry, after "Bakery".
TEST_F(CustomerHomeCubitTest, CategoriesWithoutACityComeFromTheProductsAlone) {
  m_service.on("GET", "/api/catalog/products", FakeResponse::json(200, Json::parse(R"({"data": [
      {"id": 1, "category": " dairy "}, {"id": 2, "category": "Bakery"}, {"id": 3, "category": "dairy"}]})")));
  auto cubit = makeCubit();
  runTask(cubit->loadProducts());
  EXPECT_EQ(runTask(cubit->getAvailableCategories()), (QStringList{"Bakery", "dairy"}));
  EXPECT_EQ(count("/api/catalog/categories"), 0);
}

}  // namespace
}  // namespace kivo
