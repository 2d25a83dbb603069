#pragma once

#include "core/network/map_place_coordinate.h"
#include "core/network/map_place_result.h"

#include <QList>
#include <QString>

#include <optional>

namespace kivo {

// The offline knowledge of places that the place search asks before any geocoder: the districts
// and landmarks of a city and the table of city centres. The rides area provides it; core only
// knows this face of it.
class MapPlaceLocalCatalog {
public:
  virtual ~MapPlaceLocalCatalog() = default;

  // Districts and landmarks of the city matching `query`, nearest first from `reference`.
  virtual QList<MapPlaceResult> search(const QString& city, const QString& governorate, const QString& query,
                                       MapPlaceCoordinate reference) const = 0;
  // The centre of a city, area or governorate named in Arabic or English, or none.
  virtual std::optional<MapPlaceCoordinate> lookupCenter(const QString& city, const QString& governorate) const = 0;
};

}  // namespace kivo
