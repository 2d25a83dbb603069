#pragma once

#include <QDebug>

namespace kivo {

// A map position in degrees (WGS 84).
struct MapLatLng {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const MapLatLng&) const = default;
};

// The default centre of every map: Cairo.
inline constexpr MapLatLng kDefaultMapCenter{30.0444, 31.2357};

inline QDebug operator<<(QDebug debug, const MapLatLng& p) {
  QDebugStateSaver saver(debug);
  debug.nospace() << "MapLatLng(" << p.latitude << ", " << p.longitude << ')';
  return debug;
}

}  // namespace kivo
