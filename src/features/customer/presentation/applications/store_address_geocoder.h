#pragma once

#include "core/network/cancel_token.h"
#include "features/customer/presentation/applications/application_rules.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace kivo {

class TimeSource;

// Where and how long the store form asks the public geocoder for the address of a point.
struct StoreGeocoderOptions {
  QString baseUrl;  // the Nominatim address the application is set with when empty
  std::chrono::milliseconds limit{15'000};
  TimeSource* time = nullptr;  // the system clock when null
  std::optional<CancelToken> cancelToken;
};

// One GET "/reverse" (format jsonv2, lat, lon) with only "Accept: application/json" and
// "User-Agent: kivo_app", over a client of its own (no cookies, none of the service's headers).
// The whole request ends within the limit; never throws: any failure ends in none.
QCoro::Task<std::optional<StoreAddressFill>> reverseGeocodeStoreAddress(double latitude, double longitude,
                                                                        StoreGeocoderOptions options);

}  // namespace kivo
