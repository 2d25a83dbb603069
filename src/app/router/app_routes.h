#pragma once

#include "app/router/app_router.h"

#include <memory>

namespace kivo {

class AuthStateSource;

// The application's route table in matching order: the open and sign-in pages, the public pages,
// the customer shell with its five branches and every role dashboard inside its DashboardShell.
RouteTable appRouteTable();

// The application's router over `auth` (which must outlive it): it starts at "/" and re-runs the
// redirect whenever `auth` changes.
std::unique_ptr<AppRouter> createAppRouter(AuthStateSource& auth);

}  // namespace kivo
