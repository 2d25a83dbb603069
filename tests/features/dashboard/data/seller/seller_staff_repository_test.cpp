#include "features/dashboard/data/seller/seller_staff_repository.h"

#include "core/utils/json_read.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

#include <set>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

constexpr const char* staffGrantKeys =
    R"("can_pos":%1,"can_orders":false,"can_products":false,"can_inventory":false,"can_promotions":false,)"
    R"("can_finance":false,"can_customer_insights":false,"can_delivery_ops":false,"can_delivery_settings":false,)"
    R"("can_schedules":false,"can_open_close":false,"can_cash_remittances":false,"can_ratings":false,)"
    R"("can_saved_replies":false,"can_activity_log":false,"can_staff_activity":false,"can_exports":%2)";

QByteArray grants(bool pos, bool exports) {
  return QString::fromLatin1(staffGrantKeys).arg(pos ? "true" : "false", exports ? "true" : "false").toUtf8();
}

class SellerStaffRepositoryTest : public test::RepositoryTest<SellerStaffRepository> {
protected:
  QByteArray lastBody() const { return m_service.requests().last().body; }
};

TEST_F(SellerStaffRepositoryTest, ANewMembersPasswordGoesExactlyAsTypedThenTheSeventeenGrantsInOrder) {
  m_service.on("POST", "/api/seller/staff", FakeResponse::json(200, Json::parse(R"({"staff": {"id": 5}})")));
  const SellerStaffPermissions pos = SellerStaffPermissions{}.copyWith({.canPos = true});
  EXPECT_EQ(runTask(m_repository->saveStaff(" Mona ", "m@x.eg", "   ", " pass word ", pos)).id, "5");
  EXPECT_EQ(lastBody(), R"({"full_name":" Mona ","email":"m@x.eg","phone":null,"password":" pass word ",)" +
                            grants(true, false) + "}");
  runTask(m_repository->saveStaff("Ali", "", " 0100 ", "  ", SellerStaffPermissions{}.copyWith({.canExports = true})));
  EXPECT_EQ(lastBody(), R"({"full_name":"Ali","email":"","phone":"0100","password":null,)" + grants(false, true) + "}");
}

TEST_F(SellerStaffRepositoryTest, PermissionChangesSendAllSeventeenKeysToTheEncodedMember) {
  m_service.on("*", "/api/seller/staff/*", FakeResponse::json(200, Json::parse(R"({"staff": {"id": "a/1"}})")));
  runTask(m_repository->updatePermissions("a/1", SellerStaffPermissions{}));
  EXPECT_EQ(m_service.requests().last().method + " " + m_service.requests().last().target, "PATCH /api/seller/staff/a%2F1");
  EXPECT_EQ(lastBody(), "{" + grants(false, false) + "}");
  runTask(m_repository->suspendStaff("7"));
  EXPECT_EQ(m_service.requests().last().target, "/api/seller/staff/7/suspend");
  runTask(m_repository->reactivateStaff("7"));
  EXPECT_EQ(m_service.requests().last().target, "/api/seller/staff/7/reactivate");
  runTask(m_repository->removeStaff("7"));
  EXPECT_EQ(m_service.requests().last().method, "DELETE");
}

TEST_F(SellerStaffRepositoryTest, MembersReadTheirGrantsAndDatesLeniently) {
  m_service.on("GET", "/api/seller/staff", FakeResponse::json(200, Json::parse(R"({"staff": [
    {"id": 3, "full_name": " Mona ", "is_active": true, "permissions": {"can_pos": "true", "can_orders": 1, "can_exports": true},
     "last_login_at": "", "last_activity_at": "soon", "created_at": "2024-05-01T10:30:00+03:00"},
    {"id": 4, "permissions": null}, 9]})")));
  const std::vector<SellerStaffMember> staff = runTask(m_repository->fetchStaff());
  ASSERT_EQ(staff.size(), 3u);
  EXPECT_EQ(staff[0].fullName, " Mona ");
  EXPECT_TRUE(staff[0].isActive);
  EXPECT_EQ(staff[0].permissions, SellerStaffPermissions{}.copyWith({.canExports = true}));
  EXPECT_EQ(staff[0].lastLoginAt, std::nullopt);
  EXPECT_EQ(staff[0].lastActivityAt, std::nullopt);
  EXPECT_EQ(staff[0].createdAt, QDateTime(QDate(2024, 5, 1), QTime(7, 30), Qt::UTC));
  EXPECT_EQ(staff[1].permissions, SellerStaffPermissions{});
  EXPECT_EQ(staff[2], SellerStaffMember{});

  m_service.on("GET", "/api/seller/staff", FakeResponse::json(200, Json::parse(R"({"staff": {"id": 1}})")));
  EXPECT_TRUE(runTask(m_repository->fetchStaff()).empty());
  for (const char* permissions : {R"("yes")", "[]", "1"}) {
    m_service.on("GET", "/api/seller/staff",
                 FakeResponse::json(200, Json::parse(std::string(R"({"staff": [{"id": 1}, {"id": 2, "permissions": )") +
                                                     permissions + "}]}")));
    EXPECT_THROW(runTask(m_repository->fetchStaff()), json::JsonReadError) << permissions;
  }
}

TEST(SellerStaffPermissionsTest, EqualityAndHashCoverEveryFlag) {
  const SellerStaffPermissions none;
  EXPECT_EQ(none, SellerStaffPermissions::fromJson(Json::object()));
  EXPECT_EQ(none.hash(), SellerStaffPermissions{}.hash());
  const Json all = SellerStaffPermissions::fromJson(Json::parse("{" + grants(true, true).toStdString() + "}")).toJson();
  std::set<std::size_t> hashes{none.hash()};
  for (const auto& [key, value] : all.items()) {
    Json one = none.toJson();
    one[key] = true;
    const SellerStaffPermissions changed = SellerStaffPermissions::fromJson(one);
    EXPECT_NE(changed, none) << key;
    EXPECT_EQ(changed.toJson(), one) << key;
    hashes.insert(changed.hash());
  }
  EXPECT_EQ(hashes.size(), 18u);
  const SellerStaffPermissions flipped = none.copyWith({.canRatings = true, .canStaffActivity = true});
  EXPECT_TRUE(flipped.canRatings && flipped.canStaffActivity && !flipped.canPos);
  EXPECT_EQ(flipped.copyWith({.canRatings = false}), none.copyWith({.canStaffActivity = true}));
}

class SellerStaffActivityTest : public test::RepositoryTest<SellerPortalRepository> {};

TEST_F(SellerStaffActivityTest, TheActivityLogAsksPageTwelveThenActorAndActionWhenNotBlank) {
  m_service.on("GET", "/api/seller/staff-activity", FakeResponse::json(200, Json::parse(R"({
    "items": [{"time": "10:00", "action": "Sold", "actor": "Mona", "detail": "#4", "action_key": "pos.sale"}, 3],
    "pagination": {"current_page": 3, "last_page": 4},
    "filters": {"actions": [{"key": "pos.sale", "label": "Sale"}], "actors": ["Mona", null]}})")));
  const SellerStaffActivityPayload page = runTask(m_repository->fetchStaffActivity(3, " ", ""));
  EXPECT_EQ(m_service.requests().last().target, "/api/seller/staff-activity?page=3&per_page=12");
  ASSERT_EQ(page.items.size(), 2u);
  EXPECT_EQ(page.items[0], (SellerStaffActivityItem{"10:00", "Sold", "Mona", "#4", "pos.sale"}));
  EXPECT_EQ(page.items[1], SellerStaffActivityItem{});
  EXPECT_EQ(page.pagination.lastPage, 4);
  EXPECT_EQ(page.filters.actors, (QStringList{"Mona", "null"}));
  EXPECT_EQ(page.filters.actions, (std::vector<SellerActivityFilterAction>{{"pos.sale", "Sale"}}));
  runTask(m_repository->fetchStaffActivity(1, " Mona ", " pos.sale "));
  EXPECT_EQ(m_service.requests().last().target, "/api/seller/staff-activity?page=1&per_page=12&actor=Mona&action=pos.sale");
}

}  // namespace
}  // namespace kivo
