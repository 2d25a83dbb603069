#pragma once

namespace kivo {

// A point on the map in degrees.
struct MapPlaceCoordinate {
  double latitude = 0.0;
  double longitude = 0.0;

  bool operator==(const MapPlaceCoordinate&) const = default;
};

// Cairo: where every place lookup lands when nothing better is known.
inline constexpr MapPlaceCoordinate kDefaultPlaceCenter{30.0444, 31.2357};

}  // namespace kivo
