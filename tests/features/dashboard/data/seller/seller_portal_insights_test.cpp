/*
 * Checks the seller portal calls in both directions. The first test lets every endpoint answer
 * with an empty object and compares the exact request line and body each call sends. The second
 * scripts replies with missing, null or oddly typed fields and checks the values read from them.
 * Both use the fixture's repository and fake service, and a reply must be registered before the
 * call that needs it.
 */
#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

class SellerPortalInsightsTest : public test::RepositoryTest<SellerPortalRepository> {
protected:
  // Joins method, target and body with spaces, leaving the body out when empty, so one comparison
  // covers the whole request. At least one request must have been made, because last() needs a
  // non-empty list.
  QByteArray lastRequest() const {
    const test::RecordedRequest request = m_service.requests().last();
    return request.method + " " + request.target + (request.body.isEmpty() ? "" : " " + request.body);
  }
};

TEST_F(SellerPortalInsightsTest, QueriesGoInOrderWithBlankFiltersLeftOut) {
  m_service.on("*", "/api/*", FakeResponse::json(200, Json::object()));
  runTask(m_repository->fetchRatings(3));
  EXPECT_EQ(lastRequest(), "GET /api/seller/ratings?page=3&per_page=6");
  // Blank filters are left out of the query altogether, and the others are trimmed, as " ful "
  // shows in the next call.
  runTask(m_repository->fetchActivityLog(2, "  ", "order.status", ""));
  EXPECT_EQ(lastRequest(), "GET /api/seller/activity-log?page=2&per_page=8&action=order.status");
  runTask(m_repository->fetchActivityLog(1, " ful ", " ", " Mona "));
  EXPECT_EQ(lastRequest(), "GET /api/seller/activity-log?page=1&per_page=8&search=ful&actor=Mona");
  // The slash in the id is percent-encoded so that it stays within one path segment. Texts the
  // seller wrote are sent with their spaces, unlike the filters above.
  runTask(m_repository->replyToSellerReview("r/9", " Thanks! "));
  EXPECT_EQ(lastRequest(), R"(POST /api/seller/reviews/r%2F9/reply {"reply":" Thanks! "})");
  runTask(m_repository->createSavedReply(" Hi ", "Body "));
  EXPECT_EQ(lastRequest(), R"(POST /api/seller/saved-replies {"title":" Hi ","body":"Body ","usage_context":"ratings"})");
  runTask(m_repository->updateSavedReply("4", "T", "B"));
  EXPECT_EQ(lastRequest(), R"(PUT /api/seller/saved-replies/4 {"title":"T","body":"B","usage_context":"ratings"})");
  runTask(m_repository->deleteSavedReply("4"));
  EXPECT_EQ(lastRequest(), "DELETE /api/seller/saved-replies/4");
  runTask(m_repository->fetchCustomerInsightDetails("c 1"));
  EXPECT_EQ(lastRequest(), "GET /api/seller/customer-insights/c%201");
}

TEST_F(SellerPortalInsightsTest, RepliesReadLeniently) {
  m_service.on("GET", "/api/seller/ratings", FakeResponse::json(200, Json::parse(R"({"avg": "4.5", "total": 2.5,
    "distribution": [{"label": "5", "percent": "60"}], "reviews": [{"id": 1}], "pagination": {"last_page": 2}})")));
  const SellerRatingsPayload ratings = runTask(m_repository->fetchRatings(1));
  EXPECT_EQ(ratings.avg, 4.5);
  // A fractional total is rounded, so 2.5 becomes 3.
  EXPECT_EQ(ratings.total, 3);
  EXPECT_EQ(ratings.distribution, (std::vector<SellerRatingBucket>{{"5", 60}}));
  ASSERT_EQ(ratings.reviews.size(), 1u);
  EXPECT_EQ(ratings.pagination.lastPage, 2);

  m_service.on("GET", "/api/seller/activity-log", FakeResponse::json(200, Json::parse(R"({"logs": [{"actionKey": "a", "action_key": "b"}]})")));
  const SellerActivityLogPayload log = runTask(m_repository->fetchActivityLog(1));
  // When both spellings of a key are present, the camelCase one wins.
  EXPECT_EQ(log.logs.at(0).actionKey, "a");
  EXPECT_TRUE(log.filters.actions.empty() && log.filters.actors.isEmpty());

  m_service.on("GET", "/api/seller/customer-insights/7", FakeResponse::json(200, Json::parse(R"({
    "customer": {"id": 7, "repeat_customer": 1, "orders_count": null, "avg_prep_minutes": null, "seller_rating_avg": "4.2"},
    "orders": [{"display_id": null, "displayId": "#12", "seller_rating": "", "delivery_rating": 4.6, "order_rating": "4",
                "prep_minutes": "x"}, {}]})")));
  const SellerCustomerInsightDetails details = runTask(m_repository->fetchCustomerInsightDetails("7"));
  // Just a JSON true makes a repeat customer; the number 1 here and the text "true" below both
  // read as false.
  EXPECT_FALSE(details.customer.repeatCustomer);
  // A null count becomes 0, but a null average stays absent, so "no measurement" remains distinct
  // from an average of zero.
  EXPECT_EQ(details.customer.ordersCount, 0);
  EXPECT_EQ(details.customer.avgPrepMinutes, std::nullopt);
  EXPECT_EQ(details.customer.sellerRatingAvg, 4.2);
  ASSERT_EQ(details.orders.size(), 2u);
  // A null display_id falls through to displayId instead of ending the lookup with an empty text.
  EXPECT_EQ(details.orders[0].displayId, "#12");
  // Empty or unreadable numbers become absent values, while readable ones are rounded to whole
  // numbers: 4.6 gives 5 and "4" gives 4.
  EXPECT_EQ(details.orders[0].sellerRating, std::nullopt);
  EXPECT_EQ(details.orders[0].deliveryRating, 5);
  EXPECT_EQ(details.orders[0].orderRating, 4);
  EXPECT_EQ(details.orders[0].prepMinutes, std::nullopt);
  EXPECT_EQ(details.orders[1].displayId, "");
  EXPECT_TRUE(SellerCustomerInsightDetailsCustomer::fromJson(Json{{"repeat_customer", true}}).repeatCustomer);
  EXPECT_FALSE(SellerCustomerInsightDetailsCustomer::fromJson(Json{{"repeat_customer", "true"}}).repeatCustomer);

  m_service.on("GET", "/api/seller/customer-insights", FakeResponse::json(200, Json::parse(R"({"customers": [
    {"customer_id": 3, "customer": "Mona", "orders_count": "4", "total_spend": "120.5", "avg_basket": 30}, "x"]})")));
  // The stray "x" in the list turns into a default item, so the result has as many entries as the
  // reply.
  EXPECT_EQ(runTask(m_repository->fetchCustomerInsights()),
            (std::vector<SellerCustomerInsightItem>{{"3", "Mona", 4, 120.5, 30.0}, {}}));
  m_service.on("GET", "/api/seller/saved-replies", FakeResponse::json(200, Json::parse(R"({"items": [{"id": 1, "title": "T", "body": "B"}]})")));
  EXPECT_EQ(runTask(m_repository->fetchSavedReplies()), (std::vector<SellerSavedReplyItem>{{"1", "T", "B"}}));
  // A reply of the wrong shape gives a default item here, not an exception.
  m_service.on("POST", "/api/seller/saved-replies", FakeResponse::json(200, Json::array()));
  EXPECT_EQ(runTask(m_repository->createSavedReply("T", "B")), SellerSavedReplyItem{});
}

}  // namespace
}  // namespace kivo
