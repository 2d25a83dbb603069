/*
 * Checks how customers, their orders and users are read from JSON for the administrator's people
 * pages. The tests concentrate on choosing between several possible keys, on telling a missing
 * value from an unreadable one, and on the image URL, which throws JsonReadError when it is not a
 * text. Customer details contain the customer reader, so a refusal there must also surface from
 * the outer record. Lists of orders keep a place for elements that cannot be read.
 */
#include "features/dashboard/domain/admin/people/admin_people_records.h"

#include "core/utils/json_read.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

// The keys are tried in the order rewardPoints, points_balance, points, and null counts as absent.
TEST(AdminCustomerReading, RewardPointsComeFromTheFirstPresentKey) {
  struct Case {
    const char* name;
    const char* customer;
    std::int64_t points;
  };
  // Presence ends the search, not usefulness: with rewardPoints "many" the result is 0 although a
  // balance of 40 follows. Falling through on 0 would show points to a customer who has none.
  const Case cases[] = {
      {"none of the keys", "{}", 0},
      {"a null reward figure falls through to the balance", R"({"rewardPoints": null, "points_balance": 40, "points": 9})", 40},
      {"a reward figure of 0 ends the search", R"({"rewardPoints": 0, "points_balance": 40, "points": 9})", 0},
      {"an unreadable reward figure still ends the search", R"({"rewardPoints": "many", "points_balance": 40})", 0},
      {"the last key alone", R"({"points": "12"})", 12},
      {"a real rounded", R"({"points_balance": 2.5})", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdminCustomerDetailsCustomer::fromJson(Json::parse(c.customer)).rewardPoints, c.points) << c.name;
  }
}

// A missing or null image is absent, but an empty text is a present, empty value. Blanks are kept
// as sent.
TEST(AdminCustomerReading, AnImageUrlThatIsNoTextFailsTheRead) {
  struct Case {
    const char* name;
    const char* customer;
    bool fails;
    std::optional<QString> imageUrl;
  };
  const Case cases[] = {
      {"missing", "{}", false, std::nullopt},
      {"null", R"({"image_url": null})", false, std::nullopt},
      {"a text, untrimmed", R"({"image_url": " a.png "})", false, QStringLiteral(" a.png ")},
      {"an empty text", R"({"image_url": ""})", false, QString()},
      {"a number", R"({"image_url": 5})", true, std::nullopt},
      {"an object", R"({"image_url": {"url": "a.png"}})", true, std::nullopt},
      {"a boolean", R"({"image_url": false})", true, std::nullopt},
  };
  for (const Case& c : cases) {
    const Json json = Json::parse(c.customer);
    // The wrong kind is tried in the list row, in the customer and inside the full details, so no
    // layer may swallow the exception. These rows stop here because reading the value below would
    // throw again.
    if (c.fails) {
      EXPECT_THROW(AdminCustomerRow::fromJson(json), json::JsonReadError) << c.name;
      EXPECT_THROW(AdminCustomerDetailsCustomer::fromJson(json), json::JsonReadError) << c.name;
      EXPECT_THROW(AdminCustomerDetails::fromJson(Json{{"customer", json}}), json::JsonReadError) << c.name;
      continue;
    }
    EXPECT_EQ(AdminCustomerRow::fromJson(json).imageUrl, c.imageUrl) << c.name;
    EXPECT_EQ(AdminCustomerDetailsCustomer::fromJson(json).imageUrl, c.imageUrl) << c.name;
  }
}

// Orders keep their positions, so the text in second place becomes a default order and the list
// still has four entries.
TEST(AdminCustomerReading, DetailsReadTheCustomerAndEveryOrderInOrder) {
  const AdminCustomerDetails details = AdminCustomerDetails::fromJson(Json::parse(R"({
    "customer": {"id": 42, "name": "Mona", "totalOrders": "3", "totalSpent": 150.0, "freeDeliveryOrdersRemaining": 2},
    "orders": [
      {"id": "O-1", "total": 99.5, "items": "4", "store_name": null, "seller": "Falafel", "store": "ignored"},
      "not an order",
      {"id": "O-2", "store": "Corner"},
      {"id": "O-3", "store_name": "", "seller": "unused"}
    ]})"));
  // Ids and amounts are texts in this record: 42 becomes "42", and 150.0 keeps its decimal as
  // "150.0". The order count goes the other way, from "3" to 3.
  EXPECT_EQ(details.customer.id, "42");
  EXPECT_EQ(details.customer.name, "Mona");
  EXPECT_EQ(details.customer.totalOrders, 3);
  EXPECT_EQ(details.customer.totalSpent, "150.0");
  EXPECT_EQ(details.customer.freeDeliveryOrdersRemaining, 2);
  ASSERT_EQ(details.orders.size(), 4u);
  EXPECT_EQ(details.orders[0].total, "99.5");
  EXPECT_EQ(details.orders[0].items, 4);
  // The name is searched in store_name, seller, store. Null moves on to the seller before "store"
  // is looked at, while the empty store_name of the last order ends the search.
  EXPECT_EQ(details.orders[0].storeName, "Falafel");
  EXPECT_EQ(details.orders[1], AdminCustomerOrderSummary{});
  EXPECT_EQ(details.orders[2].storeName, "Corner");
  EXPECT_EQ(details.orders[3].storeName, "");

  // Replies of another kind, and parts of another kind inside an object, give the default record
  // without throwing. The image URL is thus stricter than the structure around it.
  for (const char* reply : {"[]", R"({"customer": "Mona", "orders": {"id": 1}})", "null"}) {
    const AdminCustomerDetails empty = AdminCustomerDetails::fromJson(Json::parse(reply));
    EXPECT_EQ(empty, AdminCustomerDetails{}) << reply;
  }
}

// The assigned governorate gives a name only when it is an object with name_ar; a plain text or an
// object with just name_en leaves it absent.
TEST(AdminUserReading, RolesGovernorateAndTheAssignedGovernorate) {
  struct Case {
    const char* name;
    const char* user;
    std::function<bool(const AdminUserRow&)> holds;
  };
  // Null leaves the governorate id absent, but "x" gives a present 0. An empty optional does not
  // equal 0, so the comparison in that row also proves that a value is set. Roles turn numbers
  // into texts and keep their blanks.
  const Case cases[] = {
      {"roles as a text give none", R"({"roles": "admin"})", [](const auto& u) { return u.roles.isEmpty(); }},
      {"roles of a number and a text", R"({"roles": [1, "seller"]})",
       [](const auto& u) { return u.roles == QStringList{"1", "seller"}; }},
      {"roles keep their blanks", R"({"roles": [" admin "]})", [](const auto& u) { return u.roles == QStringList{" admin "}; }},
      {"an assigned governorate object", R"({"assigned_governorate": {"name_ar": "القاهرة"}})",
       [](const auto& u) { return u.assignedGovernorateNameAr == QStringLiteral("القاهرة"); }},
      {"an assigned governorate object without a name", R"({"assigned_governorate": {"name_en": "Cairo"}})",
       [](const auto& u) { return !u.assignedGovernorateNameAr; }},
      {"an assigned governorate as a text", R"({"assigned_governorate": "القاهرة"})",
       [](const auto& u) { return !u.assignedGovernorateNameAr; }},
      {"a null governorate id", R"({"governorate_id": null})", [](const auto& u) { return !u.governorateId; }},
      {"an unreadable governorate id reads 0", R"({"governorate_id": "x"})", [](const auto& u) { return u.governorateId == 0; }},
      {"a governorate id as text", R"({"governorate_id": "7", "governorate": "Giza"})",
       [](const auto& u) { return u.governorateId == 7 && u.governorate == QStringLiteral("Giza"); }},
      {"the id rounded, the phone as text", R"({"id": 4.6, "phone": 100, "created_at": "2025-01-01"})",
       [](const auto& u) { return u.id == 5 && u.phone == QStringLiteral("100") && u.createdAt == "2025-01-01"; }},
      {"no phone", R"({"phone": null})", [](const auto& u) { return !u.phone; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(AdminUserRow::fromJson(Json::parse(c.user)))) << c.name;
}

}  // namespace
}  // namespace kivo
