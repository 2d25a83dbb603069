#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace kivo {

// One place, whatever found it: a geocoder, the offline catalogue, a stored shortcut or the map.
struct MapPlaceResult {
  QString title;
  QString subtitle;     // short address line under the title; may be empty
  QString fullAddress;  // complete address line
  double latitude = 0.0;
  double longitude = 0.0;
  std::optional<QString> category;
  std::optional<double> distanceMeters;  // set only when a list is sorted from a reference point
  double score = 0.0;                    // relevance, higher is better
  QString source;

  // Reads a stored place. A "latitude" or "longitude" that is present but not a number throws
  // json::JsonReadError; stored places always read back with score 100 and no distance.
  static MapPlaceResult fromJson(const Json& json);
  // Local JSON: title, subtitle, fullAddress, latitude, longitude, category (when set), source.
  Json toJson() const;

  MapPlaceResult copyWith(std::optional<QString> newTitle = std::nullopt,
                          std::optional<double> newDistanceMeters = std::nullopt,
                          std::optional<QString> newSource = std::nullopt) const;

  // A place worth keeping on the device: a non-blank full address and no coordinate exactly 0.
  bool isValidStoredPlace() const;

  bool operator==(const MapPlaceResult&) const = default;
};

}  // namespace kivo
