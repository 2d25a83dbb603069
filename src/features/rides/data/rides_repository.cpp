#include "features/rides/data/rides_repository.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/json_read.h"

namespace kivo {

QCoro::Task<RideServiceStatus> RidesRepository::fetchServiceStatus(std::optional<QString> city,
                                                                   std::optional<QString> governorate) {
  RequestOptions options;
  // Only empty values are left out: a blank is sent as it is.
  if (governorate && !governorate->isEmpty()) options.query.add(QStringLiteral("governorate"), *governorate);
  if (city && !city->isEmpty()) options.query.add(QStringLiteral("city"), *city);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/rides/status"), std::move(options));
  if (!response.data.is_object()) throw json::JsonReadError("the rides status is not an object");
  co_return RideServiceStatus::fromJson(response.data);
}

QCoro::Task<Json> RidesRepository::fetchCaptainProfile() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/rides/captain-profile"));
  co_return response.data.is_object() ? response.data : Json::object();
}

}  // namespace kivo
