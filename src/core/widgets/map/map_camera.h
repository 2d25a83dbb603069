#pragma once

#include "core/widgets/map/map_lat_lng.h"

#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <limits>

namespace kivo {

// What a map shows: centre, zoom, rotation (degrees, the map turned clockwise on screen) in a
// viewport of a given size. Web Mercator, 256-pixel tiles.
struct MapCamera {
  MapLatLng center = kDefaultMapCenter;
  double zoom = 14;
  double rotation = 0;
  QSizeF viewport;

  static constexpr double kTileSize = 256;
  static constexpr double kMaxLatitude = 85.05112878;

  // World pixel of a position at a zoom, and back.
  static QPointF project(const MapLatLng& point, double zoom);
  static MapLatLng unproject(const QPointF& world, double zoom);

  // Screen (viewport) point of a position, and the position under a screen point.
  QPointF latLngToScreen(const MapLatLng& point) const;
  MapLatLng screenToLatLng(const QPointF& screen) const;

  // Screen = worldToScreen.map(world pixel at this zoom).
  QTransform worldToScreen() const;

  // The same camera moved so that `anchor` (a position) sits under `screen`.
  MapCamera withPositionAt(const MapLatLng& anchor, const QPointF& screen) const;

  // The camera (same rotation and viewport) that shows every point inside the padding.
  // Fewer than one point leaves the camera as it is.
  MapCamera fitted(const QList<MapLatLng>& points, const QMarginsF& padding, double minZoom = 0,
                   double maxZoom = std::numeric_limits<double>::infinity()) const;

  bool operator==(const MapCamera&) const = default;
};

// Latitude within the Mercator limits, longitude wrapped into [-180, 180).
MapLatLng normalizedLatLng(const MapLatLng& point);

}  // namespace kivo
