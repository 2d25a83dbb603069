#include "features/customer/data/customer_orders_repository.h"
#include "features/customer/data/customer_support_repository.h"
#include "core/network/kivo_http_client.h"
#include "features/customer/presentation/orders/order_tracking_reading.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QNetworkCookieJar>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

// The demo customer's orders, as the order screens read them, signed in with a bearer token.
class DemoCustomerOrdersTest : public ::testing::Test {
protected:
  DemoCustomerOrdersTest() {
    test::installDemoData(m_service);
    EXPECT_TRUE(m_service.start());
    m_http = test::makeDemoCustomerClient(m_service);
  }

  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
};

TEST_F(DemoCustomerOrdersTest, ADozenOrdersPagedWithDetailsActionsReviewsAndTracking) {
  CustomerOrdersRepository orders(*m_http);
  const auto first = runTask(orders.fetchOrders(1, 10));
  ASSERT_EQ(first.data.size(), 10u);
  EXPECT_EQ(first.lastPage, 2);
  EXPECT_EQ(first.total, 12);
  EXPECT_EQ(runTask(orders.fetchOrders(2, 10)).data.size(), 2u);
  QSet<QString> statuses;
  for (const auto& order : first.data) statuses.insert(order.status);
  for (const char* status : {"pending", "preparing", "out_for_delivery", "assigned_to_delivery", "delivered", "cancelled"}) {
    EXPECT_TRUE(statuses.contains(status)) << status;
  }

  // Cancelling changes the stored order; a second cancel is refused with the service's message.
  const std::int64_t pending = first.data.front().id;
  runTask(orders.cancel(pending));
  EXPECT_EQ(runTask(orders.fetchOrderDetails(pending)).status, "cancelled");
  EXPECT_THROW(runTask(orders.cancel(pending)), HttpClientException);

  // A review is kept and read back.
  runTask(orders.submitProductReview(2107, 1001, 4, QStringLiteral("hot")));
  const auto reviews = runTask(orders.fetchOrderReviews(2107));
  ASSERT_EQ(reviews.products.size(), 1u);
  EXPECT_EQ(reviews.products[0].rating, 4);

  // The courier of the order on its way moves with every poll.
  const auto courier = [&] {
    return trackingPointPosition(trackingCourierMovePoint(normalizeTrackingRecord(runTask(orders.fetchTracking(2109)))));
  };
  const auto before = courier();
  const auto after = courier();
  ASSERT_TRUE(before && after);
  EXPECT_NE(*before, *after);

  CustomerSupportRepository support(*m_http);
  NewSupportTicket ticket;
  ticket.subject = QStringLiteral("Order #2109");
  ticket.description = QStringLiteral("Late");
  ticket.orderId = 2109;
  EXPECT_GT(runTask(support.createTicket(ticket)).id, 0);
}

}  // namespace
}  // namespace kivo
