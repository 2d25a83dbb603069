#pragma once

#include "core/network/map_place_coordinate.h"
#include "core/network/map_place_result.h"
#include "features/rides/data/city_district.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kivo {

class MapPlaceLocalCatalog;

// The offline districts and landmarks: a hand-made table for Sadat City, four generic districts
// around the centre of any other city, their search, and house numbers placed inside a district.
class EgyptZonesCatalog {
public:
  // Landmarks and districts whose names or aliases contain the query (a matched district brings
  // its featured landmarks), nearest first from `reference` when given, else in catalogue order.
  static QList<MapPlaceResult> search(const QString& city, const QString& governorate, const QString& query,
                                      std::optional<MapPlaceCoordinate> reference = std::nullopt);

  // Sadat City's districts for Sadat City or no city at all; else four generic districts around
  // the city's centre (Cairo when the city is unknown), built afresh on every call.
  static QList<CityDistrict> getDistrictsForCity(const QString& city, const QString& governorate);

  static bool isSadatCity(const QString& city, const QString& governorate);

  // A typed building number placed on the district's 10 by 10 grid of buildings.
  static MapPlaceResult buildHouseNumberResult(const CityDistrict& district, const QString& details,
                                               const QString& houseNumber);

  // The 25 districts of Sadat City with their 97 landmarks.
  static const QList<CityDistrict>& sadatDistricts();

  // Landmark category to place category: commercial, medical, education, entertainment,
  // government or point_of_interest.
  static QString mapCategory(const QString& landmarkCategory);

  // This catalogue as the place search sees it (the composition root hands it to the search).
  static std::shared_ptr<const MapPlaceLocalCatalog> placeCatalog();
};

}  // namespace kivo
