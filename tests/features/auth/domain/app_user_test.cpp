/*
 * Checks how AppUser::fromJson turns account JSON into typed fields, and which role, status and
 * permission answers follow from them. Small JSON literals go in, mostly through the user()
 * helper, and the tests compare the resulting fields or put questions to the user object. The
 * reading tests come first: trimming, defaults, fallbacks and the kinds of value that make reading
 * throw. The later ones cover rules that combine several keys, such as a role with a governorate
 * or a profile with an office context. The tests share no state, so their order does not matter.
 */
#include "features/auth/domain/app_user.h"

#include "core/utils/json_read.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

AppUser user(const char* json) { return AppUser::fromJson(Json::parse(json)); }

TEST(AppUserReading, IdentityFlagsAndNamesFollowTheirRules) {
  // The text rules differ by key. The id 17 becomes text, names and email keep their blanks, while
  // roles are trimmed, lowercased and dropped when empty, so ["Seller ", "", 5] reads as seller
  // and 5. A verification date is enough to count as verified, but an explicit phone_verified of
  // false wins over the date next to it.
  const AppUser u = user(R"({"id": 17, "full_name": " Mona ", "email": " m@x.test", "email_verified_at": " 2024-01-01 ",
      "phone_verified": false, "phone_verified_at": "2024-01-01", "roles": ["Seller ", "", 5],
      "permissions": [" Orders.View "], "governorate_id": "7", "governorate": " Giza "})");
  EXPECT_EQ(u.id, "17");
  EXPECT_EQ(u.fullName, " Mona ");
  EXPECT_EQ(u.email, " m@x.test");
  EXPECT_TRUE(u.emailVerified);
  EXPECT_FALSE(u.phoneVerified);
  EXPECT_EQ(u.roles, (QStringList{"seller", "5"}));
  EXPECT_EQ(u.permissions, (QStringList{"orders.view"}));
  EXPECT_EQ(u.governorateId, 7);
  EXPECT_EQ(u.governorateName, QStringLiteral("Giza"));
  EXPECT_FALSE(u.isBlocked);

  // An absent key has to give a default instead of throwing, and an absent object stays nullopt,
  // so callers can tell "no seller context" from an empty one.
  const AppUser bare = user("{}");
  EXPECT_EQ(bare.id, "");
  EXPECT_FALSE(bare.emailVerified);
  EXPECT_EQ(bare.sellerStatus, "none");
  EXPECT_EQ(bare.deliveryStatus, "none");
  EXPECT_EQ(bare.captainStatus, "none");
  EXPECT_FALSE(bare.sellerContext.has_value());
}

TEST(AppUserReading, WrongKindsForListObjectAndBooleanKeysFail) {
  // Lists, objects and booleans are strict about kind: 1 is no boolean and {} is no list. The rule
  // reaches into nested objects, as delivery_profile.is_active shows, and the last entry fails
  // because the document itself is a list.
  for (const char* json : {R"({"roles": "seller"})", R"({"is_blocked": 1})", R"({"permissions": {}})",
                           R"({"email_verified": "yes"})", R"({"seller_profile": []})",
                           R"({"delivery_profile": {"is_active": "true"}})", R"({"seller_context": true})",
                           R"({"seller_context": {"permissions": ["can_pos"]}})", R"([])"}) {
    // The loop variable json does not hide the namespace here, since a name followed by :: is
    // looked up only among namespaces, types and templates.
    EXPECT_THROW(user(json), json::JsonReadError) << json;
  }
  // Nulls count as absent, and keys read "exactly true" never fail.
  EXPECT_NO_THROW(user(R"({"roles": null, "is_blocked": null, "seller_context": null, "is_captain": "yes",
      "is_governorate_admin": 1, "captain_profile": {"is_approved": "true"}})"));
}

TEST(AppUserReading, GovernorateIdAndNameFallbacks) {
  // A fraction form such as 7.0 gives no id even though its value is whole. The integer 12 is
  // read, and so is the text "7" in the first test. An unreadable id is not an error, unlike a
  // wrong kind of list or boolean.
  EXPECT_EQ(user(R"({"governorate_id": 7.0})").governorateId, std::nullopt);
  EXPECT_EQ(user(R"({"governorate_id": "x"})").governorateId, std::nullopt);
  EXPECT_EQ(user(R"({"governorate_id": 12})").governorateId, 12);

  // A governorate made of blanks counts as missing, so the name falls back to the trimmed
  // assigned_governorate.name_ar. Without that fallback the optional stays empty, and
  // effectiveGovernorateName() gives empty text instead.
  const AppUser assigned = user(R"({"governorate": "  ", "assigned_governorate": {"name_ar": " القاهرة "}})");
  EXPECT_EQ(assigned.governorateName, QStringLiteral("القاهرة"));
  const AppUser none = user(R"({"governorate": "  "})");
  EXPECT_EQ(none.governorateName, std::nullopt);
  EXPECT_EQ(none.effectiveGovernorateName(), "");
}

TEST(AppUserRoles, SellerPortalOwnerAndSections) {
  // The seller role without a seller_context makes an owner, so can_finance is open with no
  // permission map to grant it.
  const AppUser seller = user(R"({"roles": ["Seller "]})");
  EXPECT_TRUE(seller.isSellerPortalUser());
  EXPECT_TRUE(seller.isSellerOwner());
  EXPECT_TRUE(seller.canAccessSellerSection("can_finance"));
  EXPECT_TRUE(seller.isSellerApplicationPending());  // a seller whose profile is not active
  EXPECT_EQ(seller.sellerStatus, "pending");

  // Both spellings are accepted as the staff role and must lead to the same answers.
  for (const char* role : {"seller_staff", "seller_stuff"}) {
    const AppUser staff = AppUser::fromJson(Json{{"roles", {role}},
                                                 {"seller_context",
                                                  {{"is_owner", false},
                                                   {"permissions", {{"can_pos", true}, {"can_orders", "1"}, {"can_products", 1}}}}}});
    EXPECT_TRUE(staff.isSellerPortalUser()) << role;
    EXPECT_FALSE(staff.isSellerOwner()) << role;
    // A section opens for staff when the map holds a JSON true under exactly that key. The text
    // "1", the number 1 and a key in another case grant nothing.
    EXPECT_TRUE(staff.canAccessSellerSection("can_pos")) << role;
    EXPECT_FALSE(staff.canAccessSellerSection("can_orders")) << role;
    EXPECT_FALSE(staff.canAccessSellerSection("can_products")) << role;
    EXPECT_FALSE(staff.canAccessSellerSection("CAN_POS")) << role;
  }
  // The role alone opens no section, because the grants come from the context. In the other
  // direction, is_owner in the context lifts a staff member to owner.
  EXPECT_FALSE(user(R"({"roles": ["seller_staff"]})").canAccessSellerSection("can_pos"));
  EXPECT_TRUE(user(R"({"roles": ["seller_staff"], "seller_context": {"is_owner": true}})").isSellerOwner());
}

TEST(AppUserRoles, ApplicationStatuses) {
  // Rows 3 and 5 are picked again by index below the loop, so a row inserted above them changes
  // what those checks read. A profile that exists without a status or an active flag reads as
  // rejected, whereas the delivery role without a profile reads as pending.
  const struct {
    const char* json;
    const char* seller;
    const char* delivery;
  } cases[] = {
      {R"({"roles": ["seller"], "seller_profile": {"is_active": true}})", "approved", "none"},
      {R"({"seller_profile": {"store_name": "x"}})", "rejected", "none"},
      {R"({"seller_profile": {"application_status": "Under Review"}})", "Under Review", "none"},
      {R"({"roles": ["delivery"]})", "none", "pending"},
      {R"({"roles": ["delivery"], "delivery_profile": {"is_active": true}})", "none", "approved"},
      {R"({"delivery_profile": {"application_status": "rejected"},
          "delivery_office_context": {"role": " Driver", "status": "Active "}})", "none", "approved"},
  };
  for (const auto& c : cases) {
    const AppUser u = user(c.json);
    EXPECT_EQ(u.sellerStatus, c.seller) << c.json;
    EXPECT_EQ(u.deliveryStatus, c.delivery) << c.json;
  }
  // The profile in this row says rejected, yet an office context with role " Driver" and status
  // "Active " overrides it once blanks and case are ignored.
  const AppUser officeDriver = user(cases[5].json);
  EXPECT_TRUE(officeDriver.isDeliveryActive);
  EXPECT_TRUE(officeDriver.isDeliveryApproved());
  EXPECT_TRUE(officeDriver.isDeliveryOfficeDriver());
  EXPECT_FALSE(officeDriver.isDeliveryApplicationPending());
  EXPECT_TRUE(user(cases[3].json).isDeliveryApplicationPending());
}

TEST(AppUserRoles, GovernorateAdministrators) {
  // A plain admin tied to a governorate is treated as its administrator. Adding super_admin
  // cancels that, although the governorate id is still there.
  const AppUser governorateAdmin = user(R"({"roles": ["admin"], "governorate_id": 7})");
  EXPECT_TRUE(governorateAdmin.isGovernorateAdmin);
  EXPECT_TRUE(governorateAdmin.isAdminPortalUser());
  EXPECT_FALSE(user(R"({"roles": ["admin", "super_admin"], "governorate_id": 7})").isGovernorateAdmin);

  // The role name needs a governorate, by id or by name, before it counts. The
  // is_governorate_admin flag works without one, but only as a JSON true, not as the text "true".
  const AppUser bareRole = user(R"({"roles": ["governorate_admin"]})");
  EXPECT_FALSE(bareRole.isGovernorateAdmin);
  EXPECT_FALSE(bareRole.isAdminPortalUser());
  EXPECT_TRUE(user(R"({"roles": ["governorate_admin"], "governorate": "Giza"})").isGovernorateAdmin);
  EXPECT_TRUE(user(R"({"is_governorate_admin": true})").isAdminPortalUser());
  EXPECT_FALSE(user(R"({"is_governorate_admin": "true"})").isGovernorateAdmin);
  EXPECT_TRUE(user(R"({"roles": ["staff_manager"]})").isAdminPortalUser());
}

TEST(AppUserRoles, CaptainStatusAndDerivedRole) {
  // An approved profile adds the captain role to a user who came without roles, so isCaptain()
  // holds although the JSON never lists it.
  const AppUser approved = user(R"({"captain_profile": {"is_approved": true}})");
  EXPECT_EQ(approved.captainStatus, "approved");
  EXPECT_EQ(approved.roles, (QStringList{"captain"}));
  EXPECT_TRUE(approved.isCaptain());

  // The same approval leaves an administrator's role list untouched.
  const AppUser admin = user(R"({"roles": ["admin"], "captain_profile": {"is_approved": true}})");
  EXPECT_EQ(admin.roles, (QStringList{"admin"}));
  EXPECT_FALSE(admin.isCaptain());

  const AppUser pending = user(R"({"captain_profile": {"vehicle": "car"}})");
  EXPECT_EQ(pending.captainStatus, "pending");
  EXPECT_TRUE(pending.isCaptainPending());
  EXPECT_FALSE(pending.isCaptain());

  // An explicit captain_status wins over the is_captain flag, and a flag of 1 is not true, so it
  // leaves the status at "none".
  EXPECT_EQ(user(R"({"captain_status": "suspended", "is_captain": true})").captainStatus, "suspended");
  EXPECT_EQ(user(R"({"captain_profile": {"status": "approved"}})").roles, (QStringList{"captain"}));
  EXPECT_EQ(user(R"({"is_captain": 1})").captainStatus, "none");
  // A governorate administrator is never turned into a captain.
  EXPECT_EQ(user(R"({"roles": ["governorate_admin"], "governorate_id": 3, "is_captain": true})").roles,
            (QStringList{"governorate_admin"}));
}

TEST(AppUserRoles, DeliveryOfficeStaff) {
  // The two answers come from different sources: staffContext needs an office context with a staff
  // role, while officeUser also accepts a role from the list. A driver's context satisfies
  // neither.
  const struct {
    const char* json;
    bool staffContext;
    bool officeUser;
  } cases[] = {
      {R"({"delivery_office_context": {"role": "Manager"}})", true, true},
      {R"({"delivery_office_context": {"role": "customer_service"}})", true, true},
      {R"({"delivery_office_context": {"role": "driver"}})", false, false},
      {R"({"roles": ["delivery_office_supervisor"]})", false, true},
      {R"({"roles": ["delivery_office_customer_service"]})", false, true},
      {R"({})", false, false},
  };
  for (const auto& c : cases) {
    const AppUser u = user(c.json);
    EXPECT_EQ(u.hasDeliveryOfficeStaffContext(), c.staffContext) << c.json;
    EXPECT_EQ(u.isDeliveryOfficeUser(), c.officeUser) << c.json;
  }
  EXPECT_TRUE(user(R"({"roles": ["delivery_office_manager"]})").isDeliveryOfficeManager());
  const auto context = user(R"({"delivery_office_context": {"role": " SUPERVISOR ", "commission_rate": "12.5"}})")
                           .deliveryOfficeContext;
  ASSERT_TRUE(context.has_value());
  EXPECT_TRUE(context->isSupervisor());
  EXPECT_EQ(context->commissionRate, 12.5);
  // A rate that is not a number leaves just that field empty; the context around it is still read.
  EXPECT_EQ(user(R"({"delivery_office_context": {"commission_rate": "n/a"}})").deliveryOfficeContext->commissionRate,
            std::nullopt);
}

TEST(AppUserPermissions, AdministrationRulesWithoutWildcards) {
  const AppUser superAdmin = user(R"({"roles": ["super_admin"]})");
  // The list grants users.view on purpose: the check below expects a governorate administrator to
  // be refused it all the same.
  const AppUser governorateAdmin = user(R"({"roles": ["admin"], "governorate_id": 7, "permissions": ["users.view"]})");
  const AppUser agent = user(R"({"roles": ["customer_service"], "permissions": ["orders.view", "orders.*"]})");

  EXPECT_TRUE(superAdmin.hasPermission("Users.View"));
  EXPECT_FALSE(governorateAdmin.hasPermission("Users.View"));
  EXPECT_FALSE(governorateAdmin.hasPermission(" roles.delete "));
  EXPECT_TRUE(governorateAdmin.hasPermission("orders.view"));
  // An unknown name passes for a governorate administrator, so a new permission is open to that
  // role unless it is among the refused ones.
  EXPECT_TRUE(governorateAdmin.hasPermission("anything.else"));
  EXPECT_TRUE(agent.hasPermission(" ORDERS.VIEW "));
  EXPECT_FALSE(agent.hasPermission("orders.cancel"));
  // The star has no special meaning: orders.* matches itself as text and does not cover
  // orders.cancel above.
  EXPECT_TRUE(agent.hasPermission("orders.*"));

  // An empty list holds nothing to match, so it is true for the super administrator and false even
  // for a governorate administrator, who passes most single names.
  EXPECT_TRUE(superAdmin.hasAnyPermission({}));
  EXPECT_FALSE(governorateAdmin.hasAnyPermission({}));
  EXPECT_TRUE(agent.hasAnyPermission({"finance.view", "orders.view"}));
  EXPECT_FALSE(agent.hasAnyPermission({"finance.view", "wallet.topup"}));
}

}  // namespace
}  // namespace kivo
