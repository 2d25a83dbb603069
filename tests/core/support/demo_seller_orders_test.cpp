#include "support/demo_data.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

TEST(DemoSellerOrders, APendingOrderArrivesEveryTwoMinutes) {
  const QDateTime start = QDateTime::fromString(QStringLiteral("2026-12-15T08:00:00Z"), Qt::ISODate);
  EXPECT_EQ(demoSellerOrdersAt(0, start).size(), 1u);
  EXPECT_EQ(demoSellerOrdersAt(119, start).size(), 1u);
  const Json later = demoSellerOrdersAt(240, start);
  ASSERT_EQ(later.size(), 3u);
  EXPECT_EQ(later.at(0)["id"], 5003);
  EXPECT_EQ(later.at(0)["status"], "pending");
  EXPECT_EQ(later.at(0)["created_at"], "2026-12-15T08:04:00Z");
  // Older orders leave the active ones; the list stays short.
  const Json hours = demoSellerOrdersAt(2 * 3600, start);
  EXPECT_EQ(hours.size(), 25u);
  EXPECT_EQ(hours.at(9)["status"], "pending");
  EXPECT_EQ(hours.at(10)["status"], "delivered");
}

}  // namespace
}  // namespace kivo::test
