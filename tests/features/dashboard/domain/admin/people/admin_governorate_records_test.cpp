/*
 * Checks the records behind the governorate administrators' list and oversight page. Summary items
 * and profiles are read from the same JSON to keep their shared rules equal, and the oversight
 * record is read as a whole with its statistics, lists and activity log. Statistics objects are
 * strict and throw JsonReadError for another kind, while lists are lenient and drop what they
 * cannot use. Two further paths build records without a reply: a list row made from a governorate,
 * and the record of an administrator who was not found. Both set fromFallback so they can be told
 * apart from data that was read.
 */
#include "features/dashboard/domain/admin/people/admin_governorate_records.h"

#include "core/utils/json_read.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Stands in for a governorate name that is missing or null. The text is part of what the readers
// return, so a change to it there must be matched here.
const QString unknownGovernorate = QStringLiteral("غير محدد");

// The blocked flag needs the JSON value true; 1 and "true" leave the administrator unblocked.
TEST(GovernorateAdminReading, BlockedOnlyForTrueAndTheGovernorateNameDefaults) {
  struct Case {
    const char* name;
    const char* admin;
    bool blocked;
    QString governorateName;
  };
  // An empty name is kept and does not turn into the placeholder. Qt treats a null and an empty
  // QString as equal, so QString() matches either.
  const Case cases[] = {
      {"nothing sent", "{}", false, unknownGovernorate},
      {"blocked", R"({"is_blocked": true, "governorate_name": "الجيزة"})", true, QStringLiteral("الجيزة")},
      {"a one is not blocked", R"({"is_blocked": 1})", false, unknownGovernorate},
      {"a text is not blocked", R"({"is_blocked": "true"})", false, unknownGovernorate},
      {"a null governorate name", R"({"governorate_name": null})", false, unknownGovernorate},
      {"an empty governorate name stays empty", R"({"governorate_name": ""})", false, QString()},
  };
  for (const Case& c : cases) {
    const Json json = Json::parse(c.admin);
    const GovernorateAdminSummaryItem item = GovernorateAdminSummaryItem::fromJson(json);
    EXPECT_EQ(item.isBlocked, c.blocked) << c.name;
    EXPECT_EQ(item.governorateName, c.governorateName) << c.name;
    EXPECT_FALSE(item.fromFallback) << c.name;
    // The same JSON is read again as a profile, so the list and the profile cannot drift apart on
    // these two fields.
    const GovernorateAdminProfile profile = GovernorateAdminProfile::fromJson(json);
    EXPECT_EQ(profile.isBlocked, c.blocked) << c.name;
    EXPECT_EQ(profile.governorateName, c.governorateName) << c.name;
  }

  // Counts are rounded, so 7.5 orders give 8, while money keeps its fraction. A count that cannot
  // be read gives 0 and does not throw.
  const GovernorateAdminSummaryItem figures = GovernorateAdminSummaryItem::fromJson(Json::parse(R"({
    "id": "12", "phone": 100, "total_orders": 7.5, "total_collected_revenue": "1200.5", "captains_count": "x",
    "wallet_topups_amount": 30})"));
  EXPECT_EQ(figures.id, 12);
  EXPECT_EQ(figures.phone, QStringLiteral("100"));
  EXPECT_EQ(figures.totalOrders, 8);
  EXPECT_EQ(figures.totalCollectedRevenue, 1200.5);
  EXPECT_EQ(figures.captainsCount, 0);
  EXPECT_EQ(figures.walletTopupsAmount, 30.0);
}

// The row takes its person from the administrator and its place from the governorate. Comparing
// whole records also shows that the remaining fields keep their defaults.
TEST(GovernorateAdminReading, AFallbackRowCarriesTheGovernorateAndNoFigures) {
  GovernorateItem giza;
  giza.nameAr = QStringLiteral("الجيزة");
  giza.code = QStringLiteral("GZ");
  const GovernorateAdminSummary admin{9, QStringLiteral("Omar"), QStringLiteral("omar@kivo.test"), QStringLiteral("0100")};
  // Starts from a default item and sets just the fields the fallback may fill, so a figure set by
  // fromGovernorate would break the comparison.
  GovernorateAdminSummaryItem expected;
  expected.id = 9;
  expected.name = admin.name;
  expected.email = admin.email;
  expected.phone = admin.phone;
  expected.governorateName = giza.nameAr;
  expected.governorateCode = QStringLiteral("GZ");
  expected.fromFallback = true;
  EXPECT_EQ(GovernorateAdminSummaryItem::fromGovernorate(giza, admin), expected);
}

// Nine keys are tried with four wrong kinds each, which makes 36 refusals. Even an empty list is
// refused where an object belongs.
TEST(GovernorateOversightReading, SubObjectsOfAnotherKindFailTheRead) {
  for (const char* key : {"admin", "financials", "orders_stats", "stores_stats", "topups_stats", "rides_stats",
                          "captains_stats", "ride_invoices_stats", "delivery_drivers_stats"}) {
    for (const Json& odd : {Json::array(), Json("x"), Json(3), Json(true)}) {
      EXPECT_THROW(GovernorateAdminOversightData::fromJson(Json{{key, odd}}), json::JsonReadError) << key << " " << odd.dump();
    }
    // Null counts as not sent, so it is accepted under the same nine keys.
    EXPECT_NO_THROW(GovernorateAdminOversightData::fromJson(Json{{key, nullptr}})) << key;
  }
  // The lists are lenient: another kind gives none.
  for (const char* key : {"recent_orders", "stores_list", "recent_topups", "activity_logs", "delivery_offices",
                          "recent_rides", "captains_list", "delivery_drivers_list"}) {
    EXPECT_EQ(GovernorateAdminOversightData::fromJson(Json{{key, "x"}}), GovernorateAdminOversightData{}) << key;
  }
}

// Stray elements are removed, not replaced: the three recent orders hold a 7 and leave two, and
// the null among the stores leaves one. Positions in the result may therefore differ from those in
// the reply.
TEST(GovernorateOversightReading, ReadsEveryPartKeepingOnlyObjectElements) {
  const GovernorateAdminOversightData data = GovernorateAdminOversightData::fromJson(Json::parse(R"({
    "admin": {"id": 5, "name": "Omar", "created_at": "2025-01-01"},
    "financials": {"total_revenue": "1000", "avg_order_value": 50.5},
    "orders_stats": {"total_orders": 10, "success_rate": "90.5"},
    "recent_orders": [{"id": 1, "total_amount": "99.5"}, 7, {"id": 2, "status": "delivered", "payment_method": "wallet"}],
    "stores_stats": {"open_stores": 3},
    "stores_list": [{"store_name": "Corner", "is_active": true, "total_sales": "12"}, null],
    "topups_stats": {"total_topup_amount": 500, "pending_topups_count": "2"},
    "recent_topups": [{"id": 4, "amount": 20}],
    "activity_logs": [{"action": "login", "details": [1, 2]}, {"action": "edit"}],
    "users_added_count": "6",
    "delivery_offices": [{"name": "Fast", "code": "F1", "created_by_admin": true, "stores_count": 2}],
    "rides_stats": {"total": 3},
    "recent_rides": [{"id": 1}, "ride"],
    "captains_list": [],
    "delivery_drivers_list": [{"id": 8}]})"));
  EXPECT_EQ(data.admin.id, 5);
  EXPECT_EQ(data.admin.governorateName, unknownGovernorate);
  EXPECT_EQ(data.financials.totalRevenue, 1000.0);
  EXPECT_EQ(data.financials.avgOrderValue, 50.5);
  EXPECT_EQ(data.ordersStats.successRate, 90.5);
  ASSERT_EQ(data.recentOrders.size(), 2u);
  // An order without a status or payment method reads as pending and paid in cash; the second
  // order shows that a sent method is kept.
  EXPECT_EQ(data.recentOrders[0].status, "pending");
  EXPECT_EQ(data.recentOrders[0].paymentMethod, "cash");
  EXPECT_EQ(data.recentOrders[0].totalAmount, 99.5);
  EXPECT_EQ(data.recentOrders[1].paymentMethod, "wallet");
  EXPECT_EQ(data.storesStats.openStores, 3);
  ASSERT_EQ(data.storesList.size(), 1u);
  EXPECT_TRUE(data.storesList[0].isActive);
  EXPECT_EQ(data.storesList[0].totalSales, 12.0);
  EXPECT_EQ(data.topupsStats.pendingTopupsCount, 2);
  ASSERT_EQ(data.recentTopups.size(), 1u);
  EXPECT_EQ(data.recentTopups[0].status, "pending");
  ASSERT_EQ(data.activityLogs.size(), 2u);
  // Details of an activity keep whatever JSON was sent, a list included, and are null when
  // missing. The audit log rows of the money pages reduce such values to an empty object instead.
  EXPECT_EQ(data.activityLogs[0].details, Json::array({1, 2}));
  EXPECT_TRUE(data.activityLogs[1].details.is_null());
  EXPECT_EQ(data.usersAddedCount, 6);
  ASSERT_EQ(data.deliveryOffices.size(), 1u);
  EXPECT_EQ(data.deliveryOffices[0].code, QStringLiteral("F1"));
  EXPECT_TRUE(data.deliveryOffices[0].createdByAdmin);
  // Ride and captain statistics stay raw JSON, and a missing one reads as an empty object, not as
  // null.
  EXPECT_EQ(data.ridesStats, Json::parse(R"({"total": 3})"));
  EXPECT_EQ(data.captainsStats, Json::object());
  EXPECT_EQ(data.recentRides, std::vector<Json>{Json::parse(R"({"id": 1})")});
  EXPECT_TRUE(data.captainsList.empty());
  EXPECT_EQ(data.deliveryDriversList.size(), 1u);
  EXPECT_FALSE(data.fromFallback);
}

// The record keeps the id that was asked for, so the page can still name it. Its governorate name
// is empty, not the placeholder that a read profile gets.
TEST(GovernorateOversightReading, TheRecordOfAnUnknownAdministrator) {
  const GovernorateAdminOversightData data = GovernorateAdminOversightData::notFound(31);
  EXPECT_TRUE(data.fromFallback);
  EXPECT_EQ(data.admin.id, 31);
  EXPECT_EQ(data.admin.governorateName, "");
  EXPECT_FALSE(data.admin.isBlocked);
  EXPECT_FALSE(data.admin.phone);
  // Resets the two parts in which a record for an unknown administrator differs, then compares the
  // rest with an empty reply. This covers the statistics and lists without naming them one by one.
  GovernorateAdminOversightData rest = data;
  rest.admin = GovernorateAdminProfile{};
  rest.fromFallback = false;
  EXPECT_EQ(rest, GovernorateAdminOversightData::fromJson(Json::object()));
}

}  // namespace
}  // namespace kivo
