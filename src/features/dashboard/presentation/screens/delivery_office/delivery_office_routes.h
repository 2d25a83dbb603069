#pragma once

#include "core/navigation/route.h"

namespace kivo {

// The pages of the delivery-office dashboard, under "/delivery-office", in matching order.
// Built once on first use and shared for the life of the application.
const RouteTable& deliveryOfficeRoutes();

}  // namespace kivo
