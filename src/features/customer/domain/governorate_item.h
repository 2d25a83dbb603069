#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// A city of a governorate with the circle the service covers around its centre.
struct CityItem {
  std::int64_t id = 0;
  QString nameAr;
  QString nameEn;
  bool isActive = false;
  std::optional<double> lat;
  std::optional<double> lng;
  double radiusKm = 15.0;

  // "id", "radius_km", "lat"/"center_latitude" and "lng"/"center_longitude" must be JSON
  // numbers: a text throws json::JsonReadError.
  static CityItem fromJson(const Json& json);
  bool operator==(const CityItem&) const = default;
};

// An administrator as listed with a governorate.
struct GovernorateAdminSummary {
  std::int64_t id = 0;
  QString name;
  QString email;
  std::optional<QString> phone;

  static GovernorateAdminSummary fromJson(const Json& json);
  bool operator==(const GovernorateAdminSummary&) const = default;
};

// A governorate with its cities and administrators (the dashboards read it too).
struct GovernorateItem {
  std::int64_t id = 0;
  QString nameAr;
  QString nameEn;
  QString code;
  bool isActive = false;
  std::vector<CityItem> cities;
  std::int64_t activeCitiesCount = 0;  // the service's figure, else the active cities read
  std::vector<GovernorateAdminSummary> admins;
  std::int64_t adminsCount = 0;  // the service's figure, else the administrators read

  // "id", "active_cities_count" and "admins_count" must be JSON numbers.
  static GovernorateItem fromJson(const Json& json);
  bool operator==(const GovernorateItem&) const = default;
};

}  // namespace kivo
