#pragma once

#include "core/network/map_place_result.h"

#include <QList>

#include <optional>

namespace kivo {

// The customer's saved places: four named shortcuts and the favourites, newest first.
struct SavedRidePlacesData {
  std::optional<MapPlaceResult> home;
  std::optional<MapPlaceResult> work;
  std::optional<MapPlaceResult> club;
  std::optional<MapPlaceResult> university;
  QList<MapPlaceResult> favorites;

  bool operator==(const SavedRidePlacesData&) const = default;
};

}  // namespace kivo
