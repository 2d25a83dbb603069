/*
 * Builds the staff users that can sign in to the demo service, finds their accounts again by id,
 * and supplies their starting notifications. Each user begins as a common JSON object, gains the
 * blocks its role needs, and is then registered in the shared `DemoState`. The two lookups scan
 * that state's accounts, so they find nobody until registration has run. Notifications do not
 * touch the state: they are chosen by the e-mail constants the accounts are registered under.
 */
#include "support/demo_dashboard.h"

#include "support/demo_data.h"
#include "support/fake_service.h"

namespace kivo::test {

// Fills in only what the staff users share. "captain_status" starts as "none" and there is no
// phone, delivery profile or office context, so callers add those afterwards.
Json demoStaffUser(int id, const char* name, const char* email, Json roles) {
  return Json{{"id", id},
              {"full_name", name},
              {"email", email},
              {"email_verified", true},
              {"phone_verified", true},
              {"email_verified_at", "2026-03-01T09:00:00.000000Z"},
              {"phone_verified_at", "2026-03-01T09:01:00.000000Z"},
              {"roles", std::move(roles)},
              {"permissions", Json::array()},
              {"is_blocked", false},
              {"governorate_id", 1},
              {"governorate", "Cairo"},
              {"captain_status", "none"}};
}

// Each user is completed before `addAccount`, because the account is built from a copy and later
// edits to the local object would not reach it. User ids must stay distinct, since
// `demoAccountOfUser` stops at the first match.
void addDemoStaffAccounts(DemoState& state) {
  const QString password = QString::fromLatin1(kDemoPassword);
  Json admin = demoStaffUser(3001, "Salma Nabil", kDemoAdminEmail, Json::array({"super_admin"}));
  state.addAccount({QString::fromLatin1(kDemoAdminEmail), password, admin});

  Json delivery = demoStaffUser(3002, "Omar Fathy", kDemoDeliveryEmail, Json::array({"delivery"}));
  delivery["phone"] = "01005556677";
  // This id is the partner number, separate from user id 3002: `demoDeliveryPartnerAccount` finds
  // this account by 41, `demoAccountOfUser` by 3002.
  delivery["delivery_profile"] = {{"id", 41}, {"application_status", "approved"}, {"is_active", true}};
  state.addAccount({QString::fromLatin1(kDemoDeliveryEmail), password, delivery});

  Json office = demoStaffUser(3003, "Hany Said", kDemoOfficeEmail, Json::array({"delivery_office_manager"}));
  office["phone"] = "01001112233";
  office["delivery_office_context"] = {{"office_id", 7}, {"office_name", "Cairo Express"}, {"role", "manager"}, {"status", "active"}};
  state.addAccount({QString::fromLatin1(kDemoOfficeEmail), password, office});

  Json captain = demoStaffUser(3004, "Youssef Ali", kDemoCaptainEmail, Json::array({"captain"}));
  captain["captain_status"] = "approved";
  state.addAccount({QString::fromLatin1(kDemoCaptainEmail), password, captain});

  Json support = demoStaffUser(3005, "Nour Adel", kDemoSupportEmail, Json::array({"customer_service"}));
  state.addAccount({QString::fromLatin1(kDemoSupportEmail), password, support});

  Json driver = demoStaffUser(3006, "Karim Mostafa", kDemoDriverEmail, Json::array({"delivery"}));
  driver["phone"] = "01223334455";
  driver["delivery_profile"] = {{"id", 42}, {"application_status", "approved"}, {"is_active", true}};
  // The driver carries both a delivery profile and an office membership; the office id matches the
  // manager's, which puts both in office 7.
  driver["delivery_office_context"] = {
      {"office_id", 7}, {"office_name", "Cairo Express"}, {"role", "driver"}, {"status", "active"}, {"commission_rate", 10}};
  state.addAccount({QString::fromLatin1(kDemoDriverEmail), password, driver});
}

const DemoAccount* demoAccountOfUser(const DemoState& state, std::int64_t userId) {
  for (const DemoAccount& account : state.accounts()) {
    // The `std::int64_t` default makes the comparison 64-bit, and a user without an "id" reads as
    // -1, which matches no real id.
    if (account.user.value("id", std::int64_t(-1)) == userId) return &account;
  }
  return nullptr;
}

const DemoAccount* demoDeliveryPartnerAccount(const DemoState& state, std::int64_t partnerId) {
  for (const DemoAccount& account : state.accounts()) {
    const Json* profile = json::find(account.user, "delivery_profile");
    // The object check comes before `value`, which throws on other JSON types. Accounts without a
    // profile are passed over: 42 gives the office driver, while 3006, a user id, gives null.
    if (profile && profile->is_object() && profile->value("id", std::int64_t(-1)) == partnerId) return &account;
  }
  return nullptr;
}

Json demoStaffNotificationSeeds(const QString& email) {
  // Starting from an explicit array makes an unmatched e-mail yield `[]` rather than JSON null.
  Json seeds = Json::array();
  const auto add = [&seeds](const char* id, const char* title, const char* message, const char* url, int minutes, bool read) {
    // Age is stored as minutes before now, not as a timestamp, so the seeds do not depend on the
    // date of the run.
    seeds.push_back(Json{{"id", id}, {"title", title}, {"message", message}, {"url", url}, {"minutes_ago", minutes}, {"read", read}});
  };
  // The comparison is exact and case-sensitive, so a differently cased address gets no seeds.
  if (email == QLatin1String(kDemoAdminEmail)) {
    add("a1", "New seller application", "Nile Bakery asked to join", "/admin/pending", 5, false);
    add("a2", "Order escalated", "Order ORD-8102 waits for payment", "/admin/order", 40, false);
    add("a3", "Weekly report", "The weekly report is ready", "/admin/reports", 600, true);
  } else if (email == QLatin1String(kDemoDeliveryEmail)) {
    add("d1", "New order nearby", "An order is ready for pickup at Kivo Demo Market", "/delivery/orders", 2, false);
    add("d2", "Payout sent", "Your weekly payout was sent", "/delivery/finance", 300, true);
  } else if (email == QLatin1String(kDemoOfficeEmail)) {
    add("o1", "New ticket", "A customer reported a late delivery", "/delivery-office/tickets", 8, false);
    add("o2", "New ticket", "A store asked about a settlement", "/delivery-office/tickets", 50, false);
    add("o3", "Member joined", "A new driver joined the office", "/delivery-office/members", 90, false);
  } else if (email == QLatin1String(kDemoDriverEmail)) {
    add("k1", "Settlement today", "Declare today's cash to Cairo Express", "/delivery/finance", 20, false);
    add("k2", "New order nearby", "An order is ready for pickup at Fresh Bakery", "/delivery/orders", 4, false);
  } else if (email == QLatin1String(kDemoCaptainEmail)) {
    add("r1", "Ride request", "A ride is waiting near you", "/captain/orders", 1, false);
  } else if (email == QLatin1String(kDemoSupportEmail)) {
    add("s1", "Ticket assigned", "Ticket T-58 was assigned to you", "/customer-service/tickets", 12, false);
    add("s2", "Ticket reopened", "Ticket T-51 was reopened", "/customer-service/tickets", 95, false);
  }
  return seeds;
}

}  // namespace kivo::test
