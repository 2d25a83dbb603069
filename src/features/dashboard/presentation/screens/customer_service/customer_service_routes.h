#pragma once

#include "core/navigation/route.h"

namespace kivo {

// The pages of the customer-service dashboard, under "/customer-service", in matching order.
// Built once on first use and shared for the life of the application.
const RouteTable& customerServiceRoutes();

}  // namespace kivo
