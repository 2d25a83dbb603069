#pragma once

#include "support/demo_dashboard.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kivo::test {

// The demo's governorates with their cities, as the governorates page first lists them; every
// record the administration places somewhere (a store's city, a customer's, an order's) names one
// of these, so that a governorate administrator's pages hold what lies in their governorate.
struct DemoGovernorateCity {
  std::int64_t id;
  const char* nameAr;
  const char* nameEn;
  bool active;
  double lat;
  double lng;
  double radiusKm;
};
struct DemoGovernorate {
  std::int64_t id;
  const char* nameAr;
  const char* nameEn;
  const char* code;
  bool active;
  std::vector<DemoGovernorateCity> cities;
};
const std::vector<DemoGovernorate>& demoGovernorates();
// The governorate that `place` (a governorate's or a city's name in either language, any case)
// lies in; 0 for a place that is none of these.
std::int64_t demoGovernorateOf(const QString& place);

// The governorates for admin@demo.kivo (demo_admin_regions.cpp): six governorates with their
// cities (Suez and Aswan switched off), their administrators from `users` (gov.cairo@demo.kivo
// for Cairo, gov.giza@demo.kivo for Giza, Tarek Zaki for Alexandria, Hossam Nabil for Menoufia),
// the governorate and city switches, added cities, assigned (a new account or one of `users`) and
// revoked administrators; and the governorate administrators with their governorates' figures (Giza's
// blocked), each one's oversight record and the block switch. Every change stays for the run. A
// governorate administrator reads their own governorate, its administrators and their oversight;
// the changes are the super administrator's.
void installDemoAdminRegionRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                  std::shared_ptr<DemoAdminUserBook> users);

// The oversight record of the demo's governorate administrator `adminId` without its "admin" part
// (demo_admin_oversight.cpp): Cairo's (3101) with every tab filled, Giza's (3102) small,
// Alexandria's (4404) and Menoufia's (4402), without what the administration's lists hold (see
// demoOversightFromLists); null for any other.
Json demoGovernorateAdminOversight(std::int64_t adminId);
// Puts into `record` the orders and stores that the administration's lists of `state` hold in
// governorate `governorateId` (those its administrator's own pages list), with their figures, and
// has every figure of the record's other tabs count the rows the tab holds.
void demoOversightFromLists(Json& record, DemoState& state, std::int64_t governorateId);
// The figures that the governorate administrators' list gives for the record `record`.
Json demoGovernorateAdminFigures(const Json& record);

}  // namespace kivo::test
