#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kivo {

// Whether the ride service is on and where it serves (the reply of the rides status).
struct RideServiceStatus {
  bool isEnabled = false;        // only for JSON true
  QStringList servedCities;      // "enabled_cities", each entry's text form
  QStringList servedGovernorates;  // "enabled_governorates"

  // "enabled_cities" and "enabled_governorates" must be arrays when present (json::JsonReadError
  // otherwise).
  static RideServiceStatus fromJson(const Json& json);

  // The service is on and serves the place: a governorate matches a served one (a leading
  // "محافظة" ignored; either may contain the other), and the city or the region matches a served
  // city the same way. An empty list passes; a blank governorate passes the governorate test.
  bool isAreaEnabled(const std::optional<QString>& city, const std::optional<QString>& governorate,
                     const std::optional<QString>& region = std::nullopt) const;

  bool operator==(const RideServiceStatus&) const = default;
};

}  // namespace kivo
