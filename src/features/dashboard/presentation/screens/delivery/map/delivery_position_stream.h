#pragma once

#include "core/platform/geolocation.h"

#include <qcoro/qcorotask.h>

namespace kivo::delivery {

// Whether a delivery map may follow the device: the location service is on and the permission
// given, asking once when it is refused. The platform's failures are thrown.
QCoro::Task<bool> deliveryLocationAvailable(Geolocation& geolocation);

}  // namespace kivo::delivery
