/*
 * Loads map tiles through a disk cache, the layer's primary address and its fallback address, in
 * that order. load() returns a fresh cached tile at once, and otherwise keeps the expired one in
 * hand while fetch() asks the servers. fetch() turns every failure into an empty result, which is
 * what moves load() on to the next source. Only bytes that decode as an image come back from it,
 * so nothing else is written to the cache.
 */
#include "core/network/map_tile_loader.h"

#include "core/network/outside_http_client.h"
#include "core/utils/time_source.h"
#include "kivo_version.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

namespace kivo {

namespace {

QByteArray userAgentFor(const QString& packageName) {
  return "BrevantKivo/" KIVO_VERSION " (" + packageName.toUtf8() + ")";
}

QImage decode(const QByteArray& bytes) {
  QImage image;
  if (bytes.isEmpty() || !image.loadFromData(bytes)) return {};
  return image;
}

}  // namespace

MapTileLoader::MapTileLoader(MapTileLoaderSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)) {
  m_cacheDir = m_settings.cacheDir;
  // If Qt names no cache folder the path stays empty, cacheFileFor() then returns an empty name,
  // and load() skips both reading and writing the disk.
  if (m_cacheDir.isEmpty()) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    m_cacheDir = base.isEmpty() ? QString() : base + QStringLiteral("/map_tiles");
  }
  OutsideClientSettings client;
  client.userAgent = userAgentFor(QStringLiteral("com.brevantkivo.app"));
  client.defaultHeaders = HttpHeaders{{"Accept", "image/png,image/*;q=0.9"}};
  client.connectTimeout = m_settings.connectTimeout;
  client.receiveTimeout = m_settings.receiveTimeout;
  client.sendTimeout = m_settings.connectTimeout;
  client.timeSource = m_settings.timeSource;
  m_client = std::make_unique<OutsideHttpClient>(std::move(client));
}

MapTileLoader::~MapTileLoader() = default;

QByteArray MapTileLoader::userAgent() const { return m_client->settings().userAgent; }

QString MapTileLoader::cacheFileFor(const QString& url) const {
  if (m_cacheDir.isEmpty()) return {};
  // The whole address is hashed, so tiles of different servers or zooms never collide.
  const QByteArray hash = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
  // The first two hex digits name a sub-folder, which spreads the tiles over at most 256 folders:
  // a hash starting "3f" goes to "3f/3f....tile".
  return m_cacheDir + QLatin1Char('/') + QString::fromLatin1(hash.left(2)) + QLatin1Char('/') +
         QString::fromLatin1(hash) + QStringLiteral(".tile");
}

QCoro::Task<std::optional<QByteArray>> MapTileLoader::fetch(QString url, QString packageName) {
  try {
    OutsideRequestOptions options;
    options.decodeBody = false;
    // Overrides the client-wide agent from the constructor, so each request names the package of
    // its own layer.
    options.headers.set("User-Agent", userAgentFor(packageName));
    auto request = m_client->get(QUrl(url), options);
    const HttpResponse response = co_await request;
    // A successful status with a body that is no image, such as an HTML notice, counts as a
    // failure too and leads to the fallback address.
    if (decode(response.body).isNull()) co_return std::nullopt;
    co_return response.body;
  } catch (...) {
    co_return std::nullopt;
  }
}

QCoro::Task<std::optional<QImage>> MapTileLoader::load(KivoMapTileLayer layer, MapTileId tile) {
  // The clamp keeps the shift defined for a bad zoom, which the next test then refuses. Zoom 2
  // gives 4 tiles a side, so x and y run from 0 to 3.
  const int count = 1 << std::clamp(tile.z, 0, 30);
  if (tile.z < 0 || tile.z > 30 || tile.x < 0 || tile.y < 0 || tile.x >= count || tile.y >= count) {
    co_return std::nullopt;
  }
  QPointer<MapTileLoader> self(this);
  const QString url = layer.tileUrl(tile);
  const QString cacheFile = cacheFileFor(url);
  const TimeSource& time = m_settings.timeSource ? *m_settings.timeSource : TimeSource::system();

  QImage stale;
  if (!cacheFile.isEmpty()) {
    const QFileInfo info(cacheFile);
    if (info.exists()) {
      QFile file(cacheFile);
      QImage cached = file.open(QIODevice::ReadOnly) ? decode(file.readAll()) : QImage();
      const qint64 ageMs = time.nowMs() - info.lastModified().toMSecsSinceEpoch();
      if (!cached.isNull() && ageMs < std::chrono::milliseconds(m_settings.cacheLifetime).count()) {
        co_return cached;
      }
      if (cached.isNull()) QFile::remove(cacheFile);  // a broken file is fetched anew
      // Null when the file was broken, otherwise the expired image, returned only if both
      // addresses fail.
      stale = cached;
    }
  }

  auto primary = fetch(url, layer.userAgentPackageName);
  std::optional<QByteArray> bytes = co_await primary;
  // The loader may be destroyed during the wait, and the fallback fetch below needs its client.
  if (!self) co_return std::nullopt;
  if (!bytes && !layer.fallbackUrlTemplate.isEmpty()) {
    auto fallback = fetch(layer.tileUrl(tile, true), layer.userAgentPackageName);
    bytes = co_await fallback;
    if (!self) co_return std::nullopt;
  }
  if (!bytes) {
    if (!stale.isNull()) co_return stale;
    co_return std::nullopt;
  }
  // Fallback bytes are stored under the primary address's name as well, so the next load finds
  // them. QSaveFile replaces the old file only on commit, and the new modification time restarts
  // the tile's lifetime.
  if (!cacheFile.isEmpty() && QDir().mkpath(QFileInfo(cacheFile).absolutePath())) {
    QSaveFile file(cacheFile);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(*bytes);
      file.commit();
    }
  }
  co_return decode(*bytes);
}

}  // namespace kivo
