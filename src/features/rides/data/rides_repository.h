#pragma once

#include "core/utils/json.h"
#include "features/rides/domain/ride_service_status.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class KivoHttpClient;

// The ride service's endpoints over the shared API client. Stateless; failures reach the caller.
class RidesRepository {
public:
  explicit RidesRepository(KivoHttpClient& http) : m_http(&http) {}

  // GET /customer/rides/status with "governorate", then "city", each when not empty; a reply
  // that is not an object fails with json::JsonReadError.
  QCoro::Task<RideServiceStatus> fetchServiceStatus(std::optional<QString> city, std::optional<QString> governorate);

  // GET /customer/rides/captain-profile: the reply object, or an empty object when the reply is
  // not one.
  QCoro::Task<Json> fetchCaptainProfile();

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
