#pragma once

#include "features/rides/data/district_landmark.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kivo {

// One residential district of a city with its landmarks.
struct CityDistrict {
  QString id;  // stable key, such as "sadat_zone_1"
  QString name;
  QString shortName;
  QString city;
  QString governorate;
  double latitude = 0.0;
  double longitude = 0.0;
  QList<DistrictLandmark> landmarks;
  QStringList aliases;
  int buildingCount = 0;
  int firstBuildingNumber = 1;
  bool hasNumberedBuildings = false;

  // name، city، governorate
  QString fullAddress() const;

  bool operator==(const CityDistrict&) const = default;
};

}  // namespace kivo
