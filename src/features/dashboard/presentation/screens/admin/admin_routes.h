#pragma once

#include "core/navigation/route.h"
#include "features/dashboard/domain/admin/people/admin_governorate_records.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// The pages of the administration dashboard, under "/admin", in matching order (36 entries).
// Built once on first use and shared for the life of the application. The table only maps a
// location to a page and its arguments; the router's redirects and the pages check the rights.
// Each screen's builder is attached by the application's route list (app_routes.cpp); until
// then the placeholder page names it and the arguments below.
const RouteTable& adminRoutes();

// What the pages take from their location, for their builders.

// The administrator's own profile: its role caption, "Administrator" or "مسؤول" by the language
// in force when the page is built.
QString adminProfileRoleCaption(bool arabic);

// The rides page as the table opens it: the tab of its path (0 live rides for "/admin/rides" and
// "/monitor", 1 "/captains", 2 "/invoices", 3 "/pricing" and "/settings"), not embedded, with no
// fixed tab and no captain status filter.
struct AdminRidesRouteArguments {
  int initialTab = 0;
  bool embedded = false;
  std::optional<int> fixedTab;
  std::optional<QString> initialCaptainStatus;
  bool operator==(const AdminRidesRouteArguments&) const = default;
};
AdminRidesRouteArguments adminRidesRouteArguments(const RouteState& state);

// The oversight page of one governorate administrator: the id segment as a whole number (0 when
// it is none), and the list's row only when the navigation handed one over as its extra value.
struct GovernorateAdminOversightArguments {
  std::int64_t adminId = 0;
  std::optional<GovernorateAdminSummaryItem> summary;
};
GovernorateAdminOversightArguments governorateAdminOversightArguments(const RouteState& state);

}  // namespace kivo
