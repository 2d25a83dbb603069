// Who may work the administration, and the administration's dashboard: the figures of the home
// and the reporting block of the reports page, which count what the administration's lists hold
// within the administrator's reach (the platform for admin@demo.kivo, a governorate for its
// administrator). Later administration pages add their own files.

#include "support/demo_dashboard.h"

#include "core/utils/json_read.h"
#include "support/demo_admin_regions.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace kivo::test {

// Decides who may work the administration and how far their reach goes, then counts the
// dashboard's figures within that reach. A request passes through demoAdminAccess, which yields
// either a refusal to send back or an access; demoAdminDashboard hands that access to the list
// functions held in the state's DemoAdminLists and counts the rows they return. Orders are sorted
// into groups by demoAdminOrderFigures, while the wallet figures come from a fixed table. A list
// function that is not set counts as an empty list.
bool DemoAdminAccess::reaches(const QString& place) const { return everyGovernorate() || demoGovernorateOf(place) == governorateId; }

// With the whole platform in reach the place is not even read, so a record without one still
// counts there.
bool DemoAdminAccess::reaches(const Json& record, const char* placeKey) const {
  return everyGovernorate() || reaches(json::readTrimmedText(record, placeKey));
}

// The checks run in order: signed in, not blocked, then the role. Callers must look at the refusal
// before anything else, because a refused access leaves governorateId untouched, just as a super
// admin's does.
DemoAdminAccess demoAdminAccess(const DemoState& state, const RecordedRequest& request, bool superOnly) {
  DemoAdminAccess access;
  access.account = state.signedInAccount(request);
  if (!access.account) {
    access.refusal = demoUnauthenticated();
    return access;
  }
  const Json& user = access.account->user;
  const auto unauthorized = [] { return FakeResponse::json(403, Json{{"message", "This action is unauthorized."}}); };
  // Comes before the roles, so a blocked super admin is refused too. Only a JSON true blocks; null
  // or 1 does not. The find guards the index, which must not be used on a const object for a
  // missing key.
  if (json::find(user, "is_blocked") && user["is_blocked"] == Json(true)) {
    access.refusal = FakeResponse::json(403, Json{{"message", "This account is blocked."}});
    return access;
  }
  // An account without roles gets an empty list and so ends as unauthorized.
  const Json roles = user.value("roles", Json::array());
  const auto holds = [&roles](const char* role) { return std::find(roles.begin(), roles.end(), Json(role)) != roles.end(); };
  // Returns with no governorate set, even if the account has one, so this role is never narrowed.
  if (holds("super_admin")) return access;
  const std::int64_t governorate = json::readIntLenient(user, "governorate_id");
  // An id of 0 or less is refused because 0 stands for the platform in the wallet table. With
  // superOnly a valid governorate administrator is turned away as well.
  if (!holds("governorate_admin") || governorate <= 0 || superOnly) {
    access.refusal = unauthorized();
    return access;
  }
  access.governorateId = governorate;
  return access;
}

// Whichever caller comes first creates the lists, and later ones share the same object through the
// state.
DemoAdminLists& demoAdminLists(DemoState& state) {
  if (!state.adminLists) state.adminLists = std::make_shared<DemoAdminLists>();
  return *state.adminLists;
}

// A reach with no request behind it: neither an account nor a refusal is set, so use it for
// filtering and not to learn who is asking.
DemoAdminAccess demoGovernorateReach(std::int64_t governorateId) {
  DemoAdminAccess access;
  access.governorateId = governorateId;
  return access;
}

namespace {

bool demoAdminStatusIn(const Json& order, std::initializer_list<const char*> codes) {
  const std::string status = order.value("status", std::string());
  return std::any_of(codes.begin(), codes.end(), [&status](const char* code) { return status == code; });
}

// Calling an empty std::function throws, hence the test; an unset list then counts as zero rows.
Json demoAdminListed(const std::function<Json(const DemoAdminAccess&)>& list, const DemoAdminAccess& access) {
  return list ? list(access) : Json::array();
}

// The wallets of the platform (governorate 0) and of each governorate, which no list of the
// administration holds.
struct DemoAdminWallets {
  std::int64_t governorate;
  double balance;
  // Part of the balance, not on top of it: for the platform, 386420.75 less 35220.75 leaves 351200
  // available.
  double pending;
  std::int64_t transactions;
  double change;
};
// A governorate with no row here, such as 4, shows zeros on the dashboard.
constexpr DemoAdminWallets kDemoAdminWallets[] = {
    {0, 386420.75, 35220.75, 9631, 8.5}, {1, 48210.5, 6420.25, 2284, 0}, {2, 6130, 720, 310, 0},
    {3, 21400, 2650, 1204, 0},           {5, 12980.75, 1130, 744, 0},
};

}  // namespace

// One pass puts each order in exactly one of six status groups' counters or their fallback, and in
// one of four payment groups, so either set adds up to the total.
DemoAdminOrderFigures demoAdminOrderFigures(const Json& orders, const QDate& today) {
  DemoAdminOrderFigures figures;
  const std::string day = today.toString(Qt::ISODate).toStdString();
  for (const Json& order : orders) {
    ++figures.total;
    // Compares the first ten characters of createdAt as text, so the day is the one written there.
    // An order without a date is never today's.
    figures.today += order.value("createdAt", std::string()).substr(0, 10) == day;
    // Worked out ahead of the groups because the unassigned count below needs it too.
    const bool ready = demoAdminStatusIn(order, {"confirmed", "accepted", "preparing", "prep_started"});
    if (demoAdminStatusIn(order, {"pending", "awaiting_payment"})) {
      ++figures.pending;
    } else if (ready) {
      ++figures.preparing;
    } else if (demoAdminStatusIn(order, {"delivered", "completed"})) {
      ++figures.completed;
      const double total = order.value("total", 0.0);
      // Money is counted for finished orders alone; the cash figure is a part of this sum, not an
      // addition to it.
      figures.collected += total;
      if (order.value("payment_method", std::string()) == "cash") figures.collectedInCash += total;
      figures.commission += order.value("platform_fee_seller", 0.0);
      figures.deliveryFees += order.value("deliveryFee", 0.0);
    } else if (demoAdminStatusIn(order, {"cancelled", "deleted"})) {
      ++figures.cancelled;
    } else {
      // The fallback: a status named in none of the groups above, or a missing one, counts as on
      // the way. A new status needs its place above if it means something else.
      ++figures.onTheWay;
    }
    // The conditional picks the counter itself and raises it. A missing or unfamiliar payment
    // status goes to the pending payments.
    const std::string payment = order.value("payment_status", std::string());
    (payment == "paid" ? figures.paid : payment == "failed" ? figures.failed : payment == "refunded" ? figures.refunded : figures.paymentsPending) += 1;
    // Counts delivery orders in preparation that have no driver_id key; the presence of the key is
    // what marks a driver.
    figures.unassigned += ready && !order.contains("driver_id") && order.value("fulfillment_type", std::string()) == "delivery";
  }
  // Rounds once after the loop, which removes the binary residue of adding many amounts.
  const auto cents = [](double& money) { money = std::round(money * 100) / 100; };
  cents(figures.collected);
  cents(figures.collectedInCash);
  cents(figures.commission);
  cents(figures.deliveryFees);
  return figures;
}

Json demoAdminDashboard(DemoState& state, const DemoAdminAccess& access) {
  const DemoAdminLists& lists = demoAdminLists(state);
  // Today is the day in Cairo: at 22:30 UTC on 14 December it is already the 15th there.
  const DemoAdminOrderFigures orders =
      demoAdminOrderFigures(demoAdminListed(lists.orders, access), state.now().toTimeZone(QTimeZone("Africa/Cairo")).date());
  const Json products = demoAdminListed(lists.products, access);
  const Json stores = demoAdminListed(lists.stores, access);
  const Json partners = demoAdminListed(lists.deliveryPartners, access);
  const Json admins = demoAdminListed(lists.administrators, access);
  const auto count = [](const Json& rows, const auto& keep) { return std::int64_t(std::count_if(rows.begin(), rows.end(), keep)); };
  const std::int64_t activeProducts = count(products, [](const Json& row) { return row.value("status", std::string()) == "Active"; });
  // A stock of 5 is low and 6 is not; a row without a quantity reads as 0 and so counts as low.
  const std::int64_t lowStock = count(products, [](const Json& row) { return row.value("stock_quantity", 0) <= 5; });
  // Only an explicit false makes a store inactive; one without the field counts as active.
  const std::int64_t inactiveStores = count(stores, [](const Json& row) { return row.value("is_active", Json(true)) == Json(false); });
  const std::int64_t customers = std::int64_t(demoAdminListed(lists.customers, access).size());
  const std::int64_t users = customers + std::int64_t(stores.size() + partners.size() + admins.size());
  // Partners are blocked by their status and administrators by a flag, so the two are counted
  // apart and added.
  const std::int64_t blocked = count(partners, [](const Json& row) { return row.value("status", std::string()) == "blocked"; }) +
                               count(admins, [](const Json& row) { return row.value("is_blocked", false); });
  // Zeros stay in place when the table below has no row for this reach.
  DemoAdminWallets wallet{access.governorateId, 0, 0, 0, 0};
  for (const DemoAdminWallets& held : kDemoAdminWallets) {
    if (held.governorate == access.governorateId) wallet = held;
  }
  // Revenue comes from the lists' own function only for the whole platform and only when it is
  // set; otherwise it is the sum collected from the orders in reach. Active users leave out
  // inactive stores and blocked accounts: 19 users with one of each give 17.
  Json dashboard{
      {"orders",
       {{"total", orders.total}, {"today", orders.today}, {"pending", orders.pending}, {"completed", orders.completed},
        {"revenue", access.everyGovernorate() && lists.revenue ? lists.revenue() : orders.collected}}},
      {"wallet",
       {{"totalBalance", wallet.balance}, {"available", wallet.balance - wallet.pending}, {"pending", wallet.pending},
        {"transactions", wallet.transactions}, {"transactionsChange", wallet.change}}},
      {"products",
       {{"total", products.size()}, {"active", activeProducts}, {"inactive", std::int64_t(products.size()) - activeProducts},
        {"lowStock", lowStock}, {"totalChange", 0}}},
      {"users",
       {{"total", users}, {"active", users - inactiveStores - blocked}, {"admins", admins.size()}, {"sellers", stores.size()},
        {"customers", customers}, {"delivery", partners.size()}}},
      {"reporting",
       {{"orders", {{"pending", orders.pending}, {"preparing", orders.preparing}, {"assignedToDelivery", orders.onTheWay},
                    {"completed", orders.completed}, {"cancelled", orders.cancelled}}},
        {"payments", {{"pending", orders.paymentsPending}, {"paid", orders.paid}, {"failed", orders.failed}, {"refunded", orders.refunded}}},
        {"risks", {{"unassignedDeliveryOrders", orders.unassigned}, {"lowStockProducts", lowStock}, {"inactiveStores", inactiveStores}}}}}};
  // The key is added for a limited reach only, so its absence tells the client that the figures
  // cover the platform.
  if (!access.everyGovernorate()) {
    for (const DemoGovernorate& governorate : demoGovernorates()) {
      if (governorate.id == access.governorateId) dashboard["governorate"] = {{"id", governorate.id}, {"name", governorate.nameAr}};
    }
  }
  return dashboard;
}

void installDemoAdminRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  service.on("GET", QStringLiteral("/api/admin/dashboard"), [state](const RecordedRequest& request) {
    const DemoAdminAccess access = demoAdminAccess(*state, request);
    // Sends the refusal before any list is read, since the access of a refused request must not be
    // used as a reach.
    if (access.refusal) return *access.refusal;
    return FakeResponse::json(200, demoAdminDashboard(*state, access));
  });
}

}  // namespace kivo::test
