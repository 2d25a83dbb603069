#pragma once

#include "core/navigation/route.h"

namespace kivo {

// The pages of the seller dashboard, under "/seller", in matching order.
// Built once on first use and shared for the life of the application.
const RouteTable& sellerRoutes();

}  // namespace kivo
