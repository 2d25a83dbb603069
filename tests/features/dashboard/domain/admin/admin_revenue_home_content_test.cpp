#include "features/dashboard/domain/admin/approvals/admin_home_content.h"
#include "features/dashboard/domain/admin/money/admin_revenue_details.h"

#include "core/utils/json_read.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(AdminRevenueReading, KeyPairsListsAndTheDeliveredTime) {
  const AdminRevenueDetails d = AdminRevenueDetails::fromJson(Json::parse(R"({
    "summary": {"totalRevenue": null, "total_revenue": "1200.5", "completed_orders": 2.5, "combinedTotalRevenue": 9},
    "monthly": [{"label": "Jan", "total_revenue": 10, "orders": "3"}, "x"],
    "daily": "not a list",
    "topSellers": {"name": "object"}, "top_sellers": [{"name": "ignored"}],
    "topDrivers": null, "top_drivers": [{"name": "Ali", "orders": 4, "revenue": "15"}],
    "recent_orders": [{"id": "ORD-77", "platform_revenue": 3, "created_at": "d", "deliveredAt": 5}]
  })"));
  EXPECT_EQ(d.summary.totalRevenue, 1200.5);
  EXPECT_EQ(d.summary.completedOrders, 3);
  EXPECT_EQ(d.summary.combinedTotalRevenue, 9.0);
  ASSERT_EQ(d.monthly.size(), 2u);
  EXPECT_EQ(d.monthly[0], (AdminRevenuePoint{"Jan", 10.0, 3}));
  EXPECT_EQ(d.monthly[1], AdminRevenuePoint{});
  EXPECT_TRUE(d.daily.empty());
  EXPECT_TRUE(d.topSellers.empty());
  ASSERT_EQ(d.topDrivers.size(), 1u);
  EXPECT_EQ(d.topDrivers[0], (AdminRevenueActorRow{"Ali", 4, 15.0}));
  ASSERT_EQ(d.recentOrders.size(), 1u);
  EXPECT_EQ(d.recentOrders[0].numericId(), 77);
  EXPECT_EQ(d.recentOrders[0].platformRevenue, 3.0);
  EXPECT_EQ(d.recentOrders[0].createdAt, "d");
  EXPECT_EQ(d.recentOrders[0].deliveredAt, QString("5"));

  EXPECT_EQ(AdminRevenueOrderRow::fromJson(Json{{"delivered_at", "t"}}).deliveredAt, QString("t"));
  EXPECT_EQ(AdminRevenueOrderRow::fromJson(Json::object()).deliveredAt, std::nullopt);
  EXPECT_EQ(AdminRevenueOrderRow::fromJson(Json{{"id", "none"}}).numericId(), 0);
  EXPECT_THROW(AdminRevenueOrderRow::fromJson(Json{{"delivered_at", 5}}), json::JsonReadError);
  EXPECT_THROW(AdminRevenueDetails::fromJson(Json{{"recentOrders", {{{"delivered_at", 5}}}}}), json::JsonReadError);
  EXPECT_EQ(AdminRevenueDetails::fromJson(Json::array()), AdminRevenueDetails{});
}

TEST(AdminHomeContentReading, TruncatedNumbersTrimmedTextsAndObjectElementsOnly) {
  const AdminHomeContent content = AdminHomeContent::fromJson(Json::parse(R"({
    "banners": [{"id": 4, "title": " Sale ", "city": " Cairo ", "image_url": " b.png ", "link_url": " /s/1 ",
                 "sort_order": 2.9, "is_active": 1}, "skipped", {"sort_order": "2.9", "is_active": true, "governorate": " "}],
    "sections": [{"id": "s1", "name": " Top ", "store_ids": [3, "7", 0, -2, 4.9, "x"], "sort_order": -3.9,
                  "stores": [{"id": 3, "name": "Bakery"}, "skipped"], "is_active": true}, 5],
    "available_stores": [{"id": 3, "name": " Bakery ", "activity": " food ", "logo": " l.png "}]
  })"));
  ASSERT_EQ(content.banners.size(), 2u);
  const AdminHomeBanner& banner = content.banners[0];
  EXPECT_EQ(banner.id, "4");
  EXPECT_EQ(banner.title, "Sale");
  EXPECT_EQ(banner.city, QString("Cairo"));
  EXPECT_EQ(banner.governorate, std::nullopt);
  EXPECT_EQ(banner.imageUrl, "b.png");
  EXPECT_EQ(banner.linkUrl, "/s/1");
  EXPECT_EQ(banner.sortOrder, 2);
  EXPECT_FALSE(banner.isActive);
  EXPECT_EQ(content.banners[1].sortOrder, 0);
  EXPECT_TRUE(content.banners[1].isActive);
  EXPECT_EQ(content.banners[1].governorate, QString(""));

  ASSERT_EQ(content.sections.size(), 1u);
  const AdminHomeSection& section = content.sections[0];
  EXPECT_EQ(section.name, "Top");
  EXPECT_EQ(section.storeIds, (std::vector<std::int64_t>{3, 7, 4}));
  EXPECT_EQ(section.sortOrder, -3);
  ASSERT_EQ(section.stores.size(), 1u);
  EXPECT_EQ(section.stores[0].id, 3);
  EXPECT_EQ(section.stores[0].name, "Bakery");

  ASSERT_EQ(content.availableStores.size(), 1u);
  EXPECT_EQ(content.availableStores[0], (AdminStoreOption{"3", "Bakery", "food", QString("l.png")}));
}

TEST(AdminHomeContentReading, AStrictTextOrAStoreOfAnotherKindRefusesTheWholeContent) {
  const char* refused[] = {
      R"({"banners": [{"city": 5}]})",
      R"({"banners": [{"governorate": {}}]})",
      R"({"available_stores": [{"logo": 1}]})",
      R"({"sections": [{"stores": [{"name": 5}]}]})",
      R"({"sections": [{"stores": [{"is_open": "yes"}]}]})",
  };
  for (const char* content : refused) EXPECT_THROW(AdminHomeContent::fromJson(Json::parse(content)), json::JsonReadError) << content;
  EXPECT_EQ(AdminHomeContent::fromJson(Json("x")), AdminHomeContent{});
}

}  // namespace
}  // namespace kivo
