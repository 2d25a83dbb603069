#pragma once

#include <QHashFunctions>

namespace kivo {

// One tile of the XYZ scheme: zoom, column and row.
struct MapTileId {
  int z = 0;
  int x = 0;
  int y = 0;
  bool operator==(const MapTileId&) const = default;
};

inline size_t qHash(const MapTileId& id, size_t seed = 0) { return qHashMulti(seed, id.z, id.x, id.y); }

}  // namespace kivo
