#pragma once

#include "core/network/map_place_coordinate.h"
#include "core/network/map_place_result.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

// The last 8 places the customer chose, most recent first, kept in the preferences. Never
// reports a failure: an unreadable list is empty and a failed write is ignored.
class RecentRidePlacesStore {
public:
  static constexpr const char* kPreferenceKey = "kivo.rides.recent_places.v1";
  static constexpr int kCapacity = 8;

  // In stored order, or nearest first (each with its distance) from `reference`.
  static QCoro::Task<QList<MapPlaceResult>> load(std::optional<MapPlaceCoordinate> reference = std::nullopt);
  // Puts the place first, replacing any stored copy of the same place; invalid places are ignored.
  static QCoro::Task<> savePlace(MapPlaceResult place);

  // Two places are one when they lie at most 80 m apart or have the same normalised full address.
  static bool isSamePlace(const MapPlaceResult& stored, const MapPlaceResult& given);

  static QList<MapPlaceResult> loadNow(std::optional<MapPlaceCoordinate> reference = std::nullopt);
};

}  // namespace kivo
