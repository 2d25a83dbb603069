#pragma once

#include "core/utils/json.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kivo {

// Where the catalogue has stores: the cities and the regions of each city.
struct CatalogLocations {
  QStringList cities;
  // City to regions, in the reply's order; a later key that trims to the same city replaces
  // the earlier list in its place.
  QList<QPair<QString, QStringList>> regionsByCity;

  // The regions of `city`, none when it is not listed.
  QStringList regionsOf(const QString& city) const;

  static CatalogLocations fromJson(const Json& json);
  bool operator==(const CatalogLocations&) const = default;
};

}  // namespace kivo
