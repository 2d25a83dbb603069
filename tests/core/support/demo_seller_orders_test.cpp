/*
 * Tests the seller's order board in two parts. The first calls demoSellerOrdersAt with an elapsed
 * time and a start, so hours of incoming orders are checked without waiting. The second serves the
 * board's routes from a DemoState, takes a token straight from that state and drives the routes
 * through SellerPortalRepository. The routes and the test share the state, which is why a token
 * issued here is accepted there.
 */
#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "support/demo_data.h"
#include "support/run_task.h"

#include <QNetworkCookieJar>

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

TEST(DemoSellerOrders, APendingOrderArrivesEveryTwoMinutes) {
  const QDateTime start = QDateTime::fromString(QStringLiteral("2026-12-15T08:00:00Z"), Qt::ISODate);
  EXPECT_EQ(demoSellerOrdersAt(0, start).size(), 1u);
  // One second short of the second order; the first is there from second 0.
  EXPECT_EQ(demoSellerOrdersAt(119, start).size(), 1u);
  // Orders placed at 0, 120 and 240 seconds make three, newest first, so the third leads with the
  // time 08:04.
  const Json later = demoSellerOrdersAt(240, start);
  ASSERT_EQ(later.size(), 3u);
  EXPECT_EQ(later.at(0)["id"], demoSellerGeneratedOrderId(3));
  EXPECT_EQ(later.at(0)["status"], "pending");
  EXPECT_EQ(later.at(0)["created_at"], "2026-12-15T08:04:00Z");
  // Older orders leave the active ones; the list stays short.
  const Json hours = demoSellerOrdersAt(2 * 3600, start);
  // Two hours bring 7200 / 120 + 1 = 61 orders, of which the newest 25 are listed.
  EXPECT_EQ(hours.size(), 25u);
  // Row 9 is 18 minutes old and row 10 is 20, so the step from pending to delivered lies between
  // them.
  EXPECT_EQ(hours.at(9)["status"], "pending");
  EXPECT_EQ(hours.at(10)["status"], "delivered");
}

}  // namespace
}  // namespace kivo::test

namespace kivo::test {
namespace {

TEST(DemoSellerBoard, EveryLaneHasOrdersAndStatusChangesStay) {
  FakeService service;
  ASSERT_TRUE(service.start());
  auto state = std::make_shared<DemoState>();
  installDemoSellerBoardRoutes(service, state);
  const DemoAccount* seller = state->accountFor(QString::fromLatin1(kDemoSellerEmail), QString::fromLatin1(kDemoPassword));
  ASSERT_NE(seller, nullptr);
  const QString token = QString::fromLatin1(state->issueToken(*seller));
  HttpClientSettings settings;
  settings.apiBaseUrl = QUrl(service.apiBaseUrl());
  settings.backendBaseUri = QUrl(service.baseUrl());
  settings.languageCode = [] { return QStringLiteral("en"); };
  settings.accessToken = [token] { return std::optional<QString>(token); };
  KivoHttpClient http(settings, new QNetworkCookieJar);
  SellerPortalRepository repository(http);

  const auto page = runTask(repository.fetchOrders(1, 50));
  QStringList statuses;
  for (const SellerOrder& order : page.data) statuses << order.status;
  for (const char* status : {"pending", "confirmed", "preparing", "out_for_delivery", "assigned_to_delivery", "awaiting_payment"}) {
    EXPECT_TRUE(statuses.contains(QString::fromLatin1(status))) << status;
  }
  const auto drivers = runTask(repository.fetchDeliveryDrivers());
  ASSERT_EQ(drivers.size(), 3u);
  // The three drivers cover the cases in turn: active and busy, active and free, inactive.
  EXPECT_TRUE(drivers[0].isActive && drivers[0].hasActiveOrder);
  EXPECT_TRUE(drivers[1].isActive && drivers[1].available);
  EXPECT_FALSE(drivers[2].isActive);

  SellerStatusChangeOptions options;
  options.prepMinutes = 30;
  const SellerOrder confirmed = runTask(repository.updateOrderStatus(QStringLiteral("7101"), QStringLiteral("confirmed"), options));
  EXPECT_EQ(confirmed.status, "confirmed");
  // Read again from the service, so the minutes were stored and not only echoed in the answer to
  // the change.
  EXPECT_EQ(runTask(repository.fetchOrder(QStringLiteral("7101"))).prepMinutes, 30);
  runTask(repository.assignDeliveryDriver(QStringLiteral("7104"), QStringLiteral("61")));
  EXPECT_EQ(runTask(repository.fetchOrder(QStringLiteral("7104"))).driverName, "Sayed Ali");
}

}  // namespace
}  // namespace kivo::test
