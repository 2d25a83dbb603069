/*
 * Builds the description of the raster tile layer a map draws and recolours images for the theme.
 * kivoMapTileLayer() copies the address templates out of one process-wide settings object and
 * picks a colour matrix; tileZoomFor() and tileUrl() then turn a camera zoom and a tile into the
 * address to load, and MapColorMatrix::apply() repaints an image. Since the templates are copied,
 * setMapTileServer() affects layers built after it, not ones already made.
 */
#include "core/network/kivo_map_tile_layer.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

MapTileServerSettings& serverSettings() {
  static MapTileServerSettings settings;
  return settings;
}

int clampChannel(float value) { return std::clamp(int(std::lround(value)), 0, 255); }

}  // namespace

MapColorMatrix MapColorMatrix::dark() {
  // The negative weights turn light into dark: white gives red -0.85 * 255 + 230 = 13.25, stored
  // as 13, while black gives the offset 230. The last row passes alpha through unchanged.
  return {{-0.85f, 0, 0, 0, 230,  //
           0, -0.85f, 0, 0, 225,  //
           0, 0, -0.8f, 0, 215,   //
           0, 0, 0, 1, 0}};
}

MapColorMatrix MapColorMatrix::light() {
  return {{0.94f, 0.05f, 0.02f, 0, 12,  //
           0.03f, 0.92f, 0.03f, 0, 8,   //
           0.01f, 0.03f, 0.82f, 0, -8,  //
           0, 0, 0, 1, 0}};
}

QImage MapColorMatrix::apply(const QImage& image) const {
  if (image.isNull()) return {};
  // Straight alpha: the matrix is defined on colour values, not on values already scaled by alpha.
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  const auto& m = values;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = line[x];
      const float r = qRed(p), g = qGreen(p), b = qBlue(p), a = qAlpha(p);
      line[x] = qRgba(clampChannel(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]),
                      clampChannel(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]),
                      clampChannel(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]),
                      clampChannel(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]));
    }
  }
  return out;
}

int KivoMapTileLayer::tileZoomFor(double cameraZoom) const {
  const double z = std::round(cameraZoom);
  return int(std::clamp(z, double(minNativeZoom), double(maxNativeZoom)));
}

QString KivoMapTileLayer::tileUrl(const MapTileId& tile, bool fallback) const {
  QString url = fallback ? fallbackUrlTemplate : urlTemplate;
  // Adding 3 before the second modulo keeps a negative x + y in range: -1 gives 2. The last modulo
  // guards a list shorter than three names; an empty list leaves {s} blank.
  const QString sub = subdomains.isEmpty() ? QString() : subdomains.at(((tile.x + tile.y) % 3 + 3) % 3 % subdomains.size());
  url.replace(QLatin1String("{s}"), sub);
  url.replace(QLatin1String("{z}"), QString::number(std::lround(tile.z + zoomOffset)));
  url.replace(QLatin1String("{x}"), QString::number(tile.x));
  url.replace(QLatin1String("{y}"), QString::number(tile.y));
  return url;
}

const MapTileServerSettings& mapTileServer() { return serverSettings(); }

void setMapTileServer(MapTileServerSettings settings) { serverSettings() = std::move(settings); }

bool isDarkMapContext(const QWidget* context) {
  return context && context->palette().color(QPalette::Window).lightness() < 128;
}

KivoMapTileLayer kivoMapTileLayer(const QWidget* context) { return kivoMapTileLayer(isDarkMapContext(context)); }

KivoMapTileLayer kivoMapTileLayer(bool dark) {
  KivoMapTileLayer layer;
  layer.urlTemplate = mapTileServer().primaryTemplate;
  layer.fallbackUrlTemplate = mapTileServer().fallbackTemplate;
  layer.dark = dark;
  layer.colorMatrix = dark ? MapColorMatrix::dark() : MapColorMatrix::light();
  return layer;
}

}  // namespace kivo
