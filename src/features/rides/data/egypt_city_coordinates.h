#pragma once

#include "core/network/map_place_coordinate.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace kivo {

// Centres of Egyptian cities, areas and governorates, by name in Arabic or English.
class EgyptCityCoordinates {
public:
  using Entry = QPair<QString, MapPlaceCoordinate>;  // normalised name, centre

  // The city is tried first, then the governorate: an exact name, else the first name in table
  // order that contains the value or is contained in it. A leading "محافظة", "مركز" or "قسم" is
  // dropped first. None when neither gives a centre.
  static std::optional<MapPlaceCoordinate> lookup(const QString& city, const QString& governorate);

  // Every name with its centre, in table order (the order decides substring matches).
  static const QList<Entry>& entries();

private:
  static std::optional<MapPlaceCoordinate> lookupOne(const QString& value);
};

}  // namespace kivo
