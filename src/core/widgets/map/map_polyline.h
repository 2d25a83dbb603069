#pragma once

#include "core/widgets/map/map_lat_lng.h"

#include <QColor>
#include <QList>

namespace kivo {

// A line over the map, drawn with round caps and joins; a halo is a wider line drawn first.
struct MapPolyline {
  QList<MapLatLng> points;
  QColor color = QColor(0x1E, 0x88, 0xE5);
  double width = 4;  // logical pixels, whatever the zoom
  bool operator==(const MapPolyline&) const = default;
};

}  // namespace kivo
