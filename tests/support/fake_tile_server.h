#pragma once

#include "core/network/kivo_map_tile_layer.h"
#include "core/network/map_tile_id.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

namespace kivo::test {

class FakeService;

// A real tile server on 127.0.0.1 in the tile layer's URL scheme: "/{s}/{z}/{x}/{y}.png" for the
// primary address and "/{z}/{x}/{y}.png" for the fallback. Each tile is generated: a pale
// colour of its own with a grid and its z/x/y written on it, so a picture shows which tile is where.
class FakeTileServer : public QObject {
  Q_OBJECT
public:
  explicit FakeTileServer(QObject* parent = nullptr);
  ~FakeTileServer() override;

  bool start();
  void stop();
  QString baseUrl() const;

  // The addresses to put into the tile layer (or setMapTileServer()).
  MapTileServerSettings settings() const;
  // The tile layer of `dark` pointed at this server.
  KivoMapTileLayer layer(bool dark = false) const;

  // Tiles answered with 503 on both addresses (a map must carry on without them).
  void failTile(const MapTileId& tile);

  int requestCount() const;
  QList<MapTileId> servedTiles() const;

  static QImage tileImage(const MapTileId& tile, int size = 256);

private:
  std::unique_ptr<FakeService> m_service;
  QSet<MapTileId> m_failing;
  QList<MapTileId> m_served;
};

// Points every map of the process at `server` for the life of this object.
class ScopedMapTileServer {
public:
  explicit ScopedMapTileServer(const FakeTileServer& server);
  ~ScopedMapTileServer();
  ScopedMapTileServer(const ScopedMapTileServer&) = delete;
  ScopedMapTileServer& operator=(const ScopedMapTileServer&) = delete;

private:
  MapTileServerSettings m_previous;
};

}  // namespace kivo::test
