#pragma once

#include "support/demo_dashboard.h"

#include <memory>

namespace kivo::test {

// The governorates for admin@demo.kivo (demo_admin_regions.cpp): six governorates with their
// cities (Suez and Aswan switched off), their administrators from `users`, the governorate and
// city switches, added cities, assigned (a new account or one of `users`) and revoked
// administrators; and the governorate administrators with their governorates' figures (one
// blocked) and the block switch. Installed after the home content's routes, whose governorate
// list this one replaces. Every change stays for the run.
void installDemoAdminRegionRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                  std::shared_ptr<DemoAdminUserBook> users);

}  // namespace kivo::test
