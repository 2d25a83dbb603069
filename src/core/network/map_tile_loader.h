#pragma once

#include "core/network/kivo_map_tile_layer.h"
#include "core/network/map_tile_id.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace kivo {

class OutsideHttpClient;
class TimeSource;

struct MapTileLoaderSettings {
  // Empty: "map_tiles" in the per-user cache folder (QStandardPaths::CacheLocation).
  QString cacheDir;
  // A cached tile younger than this is used without asking the server.
  std::chrono::hours cacheLifetime{24 * 7};
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds receiveTimeout{15'000};
  TimeSource* timeSource = nullptr;  // the system clock when null
};

// Fetches raster tiles over the tile layer's own HTTP client, with a disk cache of the raw
// bytes. A tile the primary (sub-domain) address refuses is asked once from the fallback address;
// when both fail, a stale cached copy is still better than a blank square.
class MapTileLoader : public QObject {
  Q_OBJECT
public:
  explicit MapTileLoader(MapTileLoaderSettings settings = {}, QObject* parent = nullptr);
  ~MapTileLoader() override;

  // The decoded tile, not yet recoloured; none when it could not be had. Never throws.
  QCoro::Task<std::optional<QImage>> load(KivoMapTileLayer layer, MapTileId tile);

  // The file a tile's bytes are kept in.
  QString cacheFileFor(const QString& url) const;
  QString cacheDir() const { return m_cacheDir; }
  QByteArray userAgent() const;

private:
  QCoro::Task<std::optional<QByteArray>> fetch(QString url, QString packageName);

  MapTileLoaderSettings m_settings;
  QString m_cacheDir;
  std::unique_ptr<OutsideHttpClient> m_client;
};

}  // namespace kivo
