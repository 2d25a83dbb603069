// Who may work the administration, and the administration's dashboard: the platform figures of
// the home and the reporting block of the reports page for admin@demo.kivo, a governorate's for
// its administrator. Later administration pages add their own files.

#include "support/demo_dashboard.h"

#include "core/utils/json_read.h"
#include "support/demo_admin_regions.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <algorithm>

namespace kivo::test {

bool DemoAdminAccess::reaches(const QString& place) const { return everyGovernorate() || demoGovernorateOf(place) == governorateId; }

bool DemoAdminAccess::reaches(const Json& record, const char* placeKey) const {
  return everyGovernorate() || reaches(json::readTrimmedText(record, placeKey));
}

DemoAdminAccess demoAdminAccess(const DemoState& state, const RecordedRequest& request, bool superOnly) {
  DemoAdminAccess access;
  access.account = state.signedInAccount(request);
  if (!access.account) {
    access.refusal = demoUnauthenticated();
    return access;
  }
  const Json& user = access.account->user;
  const auto unauthorized = [] { return FakeResponse::json(403, Json{{"message", "This action is unauthorized."}}); };
  if (json::find(user, "is_blocked") && user["is_blocked"] == Json(true)) {
    access.refusal = FakeResponse::json(403, Json{{"message", "This account is blocked."}});
    return access;
  }
  const Json roles = user.value("roles", Json::array());
  const auto holds = [&roles](const char* role) { return std::find(roles.begin(), roles.end(), Json(role)) != roles.end(); };
  if (holds("super_admin")) return access;
  const std::int64_t governorate = json::readIntLenient(user, "governorate_id");
  if (!holds("governorate_admin") || governorate <= 0 || superOnly) {
    access.refusal = unauthorized();
    return access;
  }
  access.governorateId = governorate;
  return access;
}

Json demoAdminDashboard() {
  return Json{
      {"orders", {{"total", 12486}, {"today", 142}, {"pending", 37}, {"completed", 11804}, {"revenue", 1845320.5}}},
      {"wallet",
       {{"totalBalance", 386420.75}, {"available", 351200.0}, {"pending", 35220.75}, {"transactions", 9631}, {"transactionsChange", 8.5}}},
      {"products", {{"total", 4210}, {"active", 3895}, {"inactive", 315}, {"lowStock", 64}, {"totalChange", -2.5}}},
      {"users", {{"total", 18342}, {"active", 15120}, {"admins", 6}, {"sellers", 212}, {"customers", 17890}, {"delivery", 234}}},
      {"reporting",
       {{"orders", {{"pending", 37}, {"preparing", 22}, {"assignedToDelivery", 15}, {"completed", 11804}, {"cancelled", 608}}},
        {"payments", {{"pending", 41}, {"paid", 11698}, {"failed", 27}, {"refunded", 96}}},
        {"risks", {{"unassignedDeliveryOrders", 9}, {"lowStockProducts", 64}, {"inactiveStores", 18}}}}},
      {"rides",
       {{"total", 2310},
        {"completed", 2104},
        {"active", 7},
        {"cancelled", 199},
        {"fares", 128450.0},
        {"commission", 12845.0},
        {"captainsTotal", 96},
        {"captainsPending", 5},
        {"captainsOnline", 31}}},
      {"deliveryOffices", {{"totalSettlements", 148}, {"settlementsNet", 52340.0}}},
  };
}

void installDemoAdminRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  service.on("GET", QStringLiteral("/api/admin/dashboard"), [state](const RecordedRequest& request) {
    const DemoAdminAccess access = demoAdminAccess(*state, request);
    if (access.refusal) return *access.refusal;
    if (access.everyGovernorate()) return FakeResponse::json(200, demoAdminDashboard());
    return FakeResponse::json(200, demoGovernorateDashboard(json::readIntLenient(access.account->user, "id"), access.governorateId));
  });
}

}  // namespace kivo::test
