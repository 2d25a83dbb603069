#pragma once

#include "support/demo_dashboard.h"

#include <cstdint>
#include <memory>

namespace kivo::test {

// The governorates for admin@demo.kivo (demo_admin_regions.cpp): six governorates with their
// cities (Suez and Aswan switched off), their administrators from `users` (gov.cairo@demo.kivo
// for Cairo, gov.giza@demo.kivo for Giza, Tarek Zaki for Alexandria, Hossam Nabil for Menoufia),
// the governorate and city switches, added cities, assigned (a new account or one of `users`) and
// revoked administrators; and the governorate administrators with their governorates' figures (Giza's
// blocked), each one's oversight record and the block switch. Every change stays for the run.
void installDemoAdminRegionRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                  std::shared_ptr<DemoAdminUserBook> users);

// The oversight record of the demo's governorate administrator `adminId` without its "admin" part
// (demo_admin_oversight.cpp): Cairo's (3101) with every tab filled, Giza's (3102) small,
// Alexandria's (4404) and Menoufia's (4402); null for any other.
Json demoGovernorateAdminOversight(std::int64_t adminId);
// The figures that the governorate administrators' list gives for the record `record`.
Json demoGovernorateAdminFigures(const Json& record);

}  // namespace kivo::test
