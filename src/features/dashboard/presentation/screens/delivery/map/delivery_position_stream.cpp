/*
 * Decides whether the device position may be used: a disabled service ends the check before
 * permission is read, and only a plain denial leads to a request, not deniedForever.
 */
#include "features/dashboard/presentation/screens/delivery/map/delivery_position_stream.h"

namespace kivo::delivery {

QCoro::Task<bool> deliveryLocationAvailable(Geolocation& geolocation) {
  const bool enabled = co_await geolocation.isLocationServiceEnabled();
  if (!enabled) co_return false;
  LocationPermission permission = co_await geolocation.checkPermission();
  if (permission == LocationPermission::denied) permission = co_await geolocation.requestPermission();
  co_return permission != LocationPermission::denied && permission != LocationPermission::deniedForever;
}

}  // namespace kivo::delivery
