#pragma once

#include "core/navigation/route.h"

#include <QtGlobal>

namespace kivo {

// The five branches of the customer shell, in tab order: home, favourites, cart, orders,
// profile. Each branch keeps its own page stack. Built once and shared.
const QList<RouteBranch>& customerShellBranches();

// The order id of "/customer/order/:id" and its tracking page: the parameter read as a decimal
// integer, 0 when it is not one.
qint64 customerOrderIdFrom(const RouteState& state);

}  // namespace kivo
