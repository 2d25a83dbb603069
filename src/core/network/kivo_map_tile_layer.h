#pragma once

#include "core/network/map_tile_id.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <chrono>

class QWidget;

namespace kivo {

// A 4 by 5 colour matrix on the 0-255 scale: rows are output R, G, B, A; columns the weights
// of input R, G, B, A and an offset.
struct MapColorMatrix {
  std::array<float, 20> values{};

  static MapColorMatrix dark();
  static MapColorMatrix light();

  // Applied to straight (unpremultiplied) channels, each result clamped to 0-255.
  QImage apply(const QImage& image) const;

  bool operator==(const MapColorMatrix&) const = default;
};

// Where tiles come from: a deployment setting, overridden by tests.
struct MapTileServerSettings {
  QString primaryTemplate = QStringLiteral("https://{s}.tile.openstreetmap.org/{z}/{x}/{y}.png");
  QString fallbackTemplate = QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
};

// The one raster tile layer under every map: OpenStreetMap tiles recoloured for the theme.
struct KivoMapTileLayer {
  QString urlTemplate;
  QString fallbackUrlTemplate;
  QStringList subdomains{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  int tileSize = 256;
  double minZoom = 0;
  double maxZoom = 20;
  int minNativeZoom = 0;
  int maxNativeZoom = 19;  // deeper zooms show these tiles enlarged
  double zoomOffset = 0;
  int keepBuffer = 2;
  int panBuffer = 1;
  std::chrono::milliseconds fadeInDuration{100};
  bool evictErrorTiles = false;
  bool retinaMode = false;
  bool tileUpdateOnTap = false;
  QString userAgentPackageName = QStringLiteral("com.brevantkivo.app");
  MapColorMatrix colorMatrix = MapColorMatrix::light();
  bool dark = false;

  // The zoom of the tiles drawn at a camera zoom: rounded, within the server's range.
  int tileZoomFor(double cameraZoom) const;
  // The address of a tile; {s} is the sub-domain at (x + y) modulo 3.
  QString tileUrl(const MapTileId& tile, bool fallback = false) const;

  bool operator==(const KivoMapTileLayer&) const = default;
};

// The tile server in force; tests and deployments replace it.
const MapTileServerSettings& mapTileServer();
void setMapTileServer(MapTileServerSettings settings);

// True when the context's theme is dark (its window colour is dark).
bool isDarkMapContext(const QWidget* context);

// The tile layer for a map shown in `context`: the dark matrix when the context's theme is dark,
// else (also without a context) the light one.
KivoMapTileLayer kivoMapTileLayer(const QWidget* context = nullptr);
KivoMapTileLayer kivoMapTileLayer(bool dark);

}  // namespace kivo
