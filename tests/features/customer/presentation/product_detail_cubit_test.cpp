/*
 * Drives the product page's cubit against a local fake HTTP service and checks the states it
 * publishes. A load fetches the product first, then the related list and the reviews, and further
 * related pages are fetched on request. The fixture wires service, client, repository and cubit
 * together and keeps a copy of the state at each change signal, so a test can check the order of
 * states as well as the last one. A test registers its replies before it starts the call that
 * needs them.
 */
#include "features/customer/presentation/viewmodels/product_detail_cubit.h"

#include "support/qtry.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using test::runTask;

// Builds one page of the product list. The current and last page numbers tell the cubit whether
// more can be asked for, while the total stays 40 whatever ids are given.
Json productPage(std::initializer_list<int> ids, int current, int last) {
  Json data = Json::array();
  for (int id : ids) data.push_back({{"id", id}, {"name", "P" + std::to_string(id)}});
  return {{"data", data}, {"meta", {{"current_page", current}, {"last_page", last}, {"total", 40}}}};
}

class ProductDetailCubitTest : public ::testing::Test {
protected:
  ProductDetailCubitTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    m_cubit = std::make_unique<ProductDetailCubit>(CatalogRepository(*m_http));
    // The state is copied at the moment of the signal, so later changes in the cubit do not alter
    // what was recorded.
    QObject::connect(m_cubit.get(), &ProductDetailCubit::changed, [this] { m_published.push_back(m_cubit->state()); });
    // These two replies serve product 7 of store 3. The related list has no default here, so each
    // test registers its own.
    m_service.on("GET", "/api/catalog/products/7",
                 FakeResponse::json(200, Json::parse(R"({"id": 7, "name": "Tea", "store": {"id": 3}})")));
    m_service.on("GET", "/api/products/7/reviews",
                 FakeResponse::json(200, Json::parse(R"({"avg": 4.5, "total": 9, "reviews": [{}, {}]})")));
  }

  // Members are destroyed in reverse order: the cubit goes before the client its repository was
  // built on, and the client before the service.
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<ProductDetailCubit> m_cubit;
  std::vector<ProductDetailState> m_published;
};

TEST_F(ProductDetailCubitTest, LoadPublishesResetThenProductThenRelatedAndReviewsTogether) {
  m_service.on("GET", "/api/catalog/products", FakeResponse::json(200, productPage({7, 8, 9}, 1, 3)));
  runTask(m_cubit->load(7));
  ASSERT_EQ(m_published.size(), 3u);
  EXPECT_EQ(m_published[0].status, LoadStatus::loading);
  EXPECT_FALSE(m_published[0].product.has_value());
  EXPECT_EQ(m_published[1].status, LoadStatus::success);
  EXPECT_EQ(m_published[1].relatedStatus, LoadStatus::loading);
  EXPECT_EQ(m_published[1].reviewsStatus, LoadStatus::loading);
  const ProductDetailState& done = m_published[2];
  ASSERT_EQ(done.related.size(), 2u);  // the product itself is left out
  EXPECT_EQ(done.related[0].id, 8);
  EXPECT_TRUE(done.hasMoreRelated);
  EXPECT_EQ(done.reviewsAvg, 4.5);
  EXPECT_EQ(done.reviewsTotal, 9);
  EXPECT_EQ(done.reviews.size(), 2u);
  const auto sent = m_service.requestsTo("GET", "/api/catalog/products");
  // One request proves the list was not fetched before the product was known: the seller id 3
  // comes from the store in the product's reply.
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].queryValue("seller_id"), "3");
  EXPECT_EQ(sent[0].queryValue("per_page"), "12");
  EXPECT_EQ(sent[0].queryValue("sort"), "latest");

  // A reload keeps the shown product while it resets everything else.
  m_published.clear();
  runTask(m_cubit->load(7));
  ASSERT_FALSE(m_published.empty());
  EXPECT_EQ(m_published[0].status, LoadStatus::loading);
  ASSERT_TRUE(m_published[0].product.has_value());
  EXPECT_TRUE(m_published[0].related.empty());
}

TEST_F(ProductDetailCubitTest, FailuresAreRecordedWhereTheyBelong) {
  // The related list failing marks the reviews too, and the product stays.
  m_service.on("GET", "/api/catalog/products", FakeResponse::json(500, Json::object()));
  runTask(m_cubit->load(7));
  EXPECT_EQ(m_cubit->state().status, LoadStatus::success);
  EXPECT_EQ(m_cubit->state().relatedStatus, LoadStatus::failure);
  // The reviews route still answers 200 here, so this failure comes from the related list alone.
  EXPECT_EQ(m_cubit->state().reviewsStatus, LoadStatus::failure);
  EXPECT_TRUE(m_cubit->state().product.has_value());

  // The product failing after one was shown keeps the old one beside the error.
  m_service.on("GET", "/api/catalog/products/7", FakeResponse::json(404, Json::object()));
  runTask(m_cubit->load(7));
  EXPECT_EQ(m_cubit->state().status, LoadStatus::failure);
  EXPECT_TRUE(m_cubit->state().error != nullptr);
  EXPECT_TRUE(m_cubit->state().product.has_value());
  EXPECT_EQ(m_cubit->state().relatedStatus, LoadStatus::failure);
  // copyWith drops the error unless it is given again.
  EXPECT_TRUE(m_cubit->state().copyWith({}).error == nullptr);
}

// Page 1 shows 8 and 9. Page 2 brings 9 and 7, both dropped, so the list stays at two while the
// page number still moves to 2. Without that step the next call would ask for page 2 again and
// never reach 10 on page 3.
TEST_F(ProductDetailCubitTest, MorePagesDropWhatIsShownAndStillAdvance) {
  m_service.onSequence("GET", "/api/catalog/products",
                       {FakeResponse::json(200, productPage({8, 9}, 1, 3)), FakeResponse::json(200, productPage({9, 7}, 2, 3)),
                        FakeResponse::json(200, productPage({10}, 3, 3))});
  runTask(m_cubit->load(7));
  runTask(m_cubit->loadMoreRelated());
  EXPECT_EQ(m_cubit->state().related.size(), 2u);  // 9 was shown, 7 is the product
  EXPECT_EQ(m_cubit->state().relatedPage, 2);
  EXPECT_TRUE(m_cubit->state().hasMoreRelated);
  runTask(m_cubit->loadMoreRelated());
  EXPECT_EQ(m_cubit->state().related.size(), 3u);
  EXPECT_EQ(m_cubit->state().relatedPage, 3);
  EXPECT_FALSE(m_cubit->state().hasMoreRelated);
  runTask(m_cubit->loadMoreRelated());  // the last page was reached: nothing is asked
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/products").size(), 3);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/products")[1].queryValue("page"), "2");
}

TEST_F(ProductDetailCubitTest, LoadMoreRunsOnlyAfterASuccessAndOneAtATime) {
  runTask(m_cubit->loadMoreRelated());  // no product yet
  EXPECT_EQ(m_service.requestCount(), 0);
  m_service.onSequence("GET", "/api/catalog/products",
                       {FakeResponse::json(200, productPage({8}, 1, 5)),
                        FakeResponse::json(200, productPage({9}, 2, 5)).withDelay(150ms),
                        FakeResponse::json(500, Json::object())});
  runTask(m_cubit->load(7));
  // The task runs up to its request before it is awaited, so the busy flag is already set on the
  // next line. The 150 ms delay keeps this page in flight while the second call is made.
  auto first = m_cubit->loadMoreRelated();
  EXPECT_TRUE(m_cubit->state().isLoadingMoreRelated);
  runTask(m_cubit->loadMoreRelated());  // ignored while one runs
  runTask(std::move(first));
  EXPECT_EQ(m_service.requestsTo("GET", "/api/catalog/products").size(), 2);
  // A failed further page only clears the busy flag.
  runTask(m_cubit->loadMoreRelated());
  EXPECT_FALSE(m_cubit->state().isLoadingMoreRelated);
  // The page number stays at 2 after the failure, so the failed third page is not counted as
  // shown.
  EXPECT_EQ(m_cubit->state().relatedPage, 2);
  EXPECT_EQ(m_cubit->state().related.size(), 2u);
}

TEST_F(ProductDetailCubitTest, ANewerLoadOrCloseSilencesTheOlderOne) {
  m_service.on("GET", "/api/catalog/products", FakeResponse::json(200, productPage({8}, 1, 1)));
  m_service.on("GET", "/api/catalog/products/5",
               FakeResponse::json(200, Json::parse(R"({"id": 5, "name": "Slow", "store": {"id": 3}})")).withDelay(200ms));
  // Product 5 answers after 200 ms, so its reply arrives when the load of 7 has already taken
  // over. Both tasks are run to their end, and no recorded state may hold product 5.
  auto older = m_cubit->load(5);
  runTask(m_cubit->load(7));
  runTask(std::move(older));
  ASSERT_TRUE(m_cubit->state().product.has_value());
  EXPECT_EQ(m_cubit->state().product->id, 7);
  for (const ProductDetailState& state : m_published) {
    if (state.product) {
      EXPECT_EQ(state.product->id, 7);
    }
  }

  m_service.onSequence("GET", "/api/catalog/products",
                       {FakeResponse::json(200, productPage({8}, 1, 3)), FakeResponse::json(200, productPage({9}, 2, 3)).withDelay(150ms)});
  runTask(m_cubit->load(7));
  auto more = m_cubit->loadMoreRelated();
  // Counted after the further page has started, so the busy state it publishes is included. From
  // here neither the late reply nor a new load after the close may publish anything.
  const size_t before = m_published.size();
  runTask(m_cubit->close());
  runTask(std::move(more));
  EXPECT_EQ(m_published.size(), before);
  runTask(m_cubit->load(7));
  EXPECT_EQ(m_published.size(), before);
}

}  // namespace
}  // namespace kivo
