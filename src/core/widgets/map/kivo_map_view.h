#pragma once

#include "core/network/kivo_map_tile_layer.h"
#include "core/network/map_tile_id.h"
#include "core/widgets/map/map_camera.h"
#include "core/widgets/map/map_lat_lng.h"
#include "core/widgets/map/map_polyline.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace kivo {

class KivoTimer;
class MapTileLoader;
class TimeSource;

// The application's map: raster tiles of a KivoMapTileLayer, polylines and widget markers, with
// drag to pan, wheel, double-click and pinch to zoom, Ctrl+drag and two-finger twist to rotate.
// Markers turn with the map unless they ask to stay upright.
class KivoMapView : public QWidget {
  Q_OBJECT
public:
  // `time` drives the tiles' fade-in (the system clock when null).
  explicit KivoMapView(QWidget* parent = nullptr, TimeSource* time = nullptr);
  ~KivoMapView() override;

  // ---- Layers ----------------------------------------------------------------------------------
  // Replaces the tile layer; every tile is loaded again and fades in again.
  void setTileLayer(std::optional<KivoMapTileLayer> layer);
  const std::optional<KivoMapTileLayer>& tileLayer() const { return m_layer; }
  // A loader shared with other maps (not owned); by default the view makes its own.
  void setTileLoader(MapTileLoader* loader);
  void setBackgroundColor(const QColor& color);
  QColor backgroundColor() const { return m_background; }
  void setPolylines(QList<MapPolyline> lines);
  const QList<MapPolyline>& polylines() const { return m_polylines; }

  // ---- Markers ---------------------------------------------------------------------------------
  // Takes ownership of `widget` and shows it in a `size` box placed so that the point sits at
  // `alignment` within the box (Qt::AlignCenter: centred; AlignBottom|AlignHCenter: a pin).
  int addMarker(QWidget* widget, MapLatLng point, QSizeF size, Qt::Alignment alignment = Qt::AlignCenter,
                bool rotatesWithMap = true);
  void setMarkerPoint(int id, MapLatLng point);
  void setMarkerSize(int id, QSizeF size);
  void removeMarker(int id);
  void clearMarkers();
  QWidget* markerWidget(int id) const;
  // The marker's box on screen before any turn (its centre is where it is drawn).
  QRectF markerRect(int id) const;

  // ---- Camera ----------------------------------------------------------------------------------
  // Zoom stays within these bounds (the tile layer's 0 to 20 by default).
  void setZoomBounds(double minZoom, double maxZoom);
  double minZoom() const { return m_minZoom; }
  double maxZoom() const { return m_maxZoom; }
  void setRotationEnabled(bool enabled) { m_rotationEnabled = enabled; }
  void setInteractive(bool interactive) { m_interactive = interactive; }

  // Each returns whether the camera changed.
  bool move(MapLatLng center, double zoom);
  bool rotate(double degrees);
  // Fits every point inside `padding`; one point centres it at the largest zoom allowed.
  bool fitCamera(const QList<MapLatLng>& points, const QMarginsF& padding, double minZoom = 0,
                 double maxZoom = std::numeric_limits<double>::infinity());

  MapCamera camera() const;
  MapLatLng center() const { return m_center; }
  double zoom() const { return m_zoom; }
  double rotation() const { return m_rotation; }

  // Points are relative to the map area (this widget).
  MapLatLng screenToLatLng(const QPointF& point) const;
  QPointF latLngToScreen(const MapLatLng& point) const;

  // Called with the tapped position (as is tapped()).
  void setTapCallback(std::function<void(MapLatLng)> callback) { m_onTap = std::move(callback); }

  // ---- Tiles (what is drawn) -------------------------------------------------------------------
  enum class TileStatus { loading, ready, failed };
  std::optional<TileStatus> tileStatus(const MapTileId& tile) const;
  int tileZoom() const;
  QList<MapTileId> requestedTiles() const { return m_requested; }
  int loadingTileCount() const;

signals:
  void tapped(kivo::MapLatLng point);
  // Every change of centre, zoom or rotation; `byGesture` when the user caused it.
  void cameraChanged(bool byGesture);
  void tileLoaded(kivo::MapTileId tile);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

private:
  struct Marker {
    QPointer<QWidget> widget;
    MapLatLng point;
    QSizeF size;
    Qt::Alignment alignment;
    bool rotatesWithMap = true;
  };
  struct Tile {
    TileStatus status = TileStatus::loading;
    QImage image;  // recoloured
    qint64 readyAtMs = 0;
  };
  struct Press {
    QPointF start;
    QPointF last;
    double startRotation = 0;
    bool moved = false;
    bool rotating = false;
    QPointer<QWidget> forwardTo;  // a painted (turned) marker that took the press
  };

  void setCamera(MapLatLng center, double zoom, double rotation, bool byGesture);
  void zoomAround(const QPointF& focal, double newZoom, bool byGesture);
  void panBy(const QPointF& screenDelta, bool byGesture);
  void layoutMarkers();
  bool paintsMarker(const Marker& marker) const;
  QTransform markerTransform(const Marker& marker) const;  // marker-local to screen
  void requestVisibleTiles();
  void startTile(const MapTileId& id);
  void pruneTiles(int tz, int minX, int maxX, int minY, int maxY);
  void tick();
  bool forwardToPaintedMarker(QMouseEvent* event);
  void handleTap(const QPointF& point);

  TimeSource* m_time;
  std::optional<KivoMapTileLayer> m_layer;
  MapTileLoader* m_loader = nullptr;
  std::unique_ptr<MapTileLoader> m_ownLoader;
  int m_generation = 0;
  QHash<MapTileId, Tile> m_tiles;
  QList<MapTileId> m_requested;
  std::unique_ptr<KivoTimer> m_fadeTimer;
  QColor m_background = QColor(0xE0, 0xE0, 0xE0);
  QList<MapPolyline> m_polylines;
  QHash<int, Marker> m_markers;
  QList<int> m_markerOrder;
  int m_nextMarkerId = 1;

  MapLatLng m_center = kDefaultMapCenter;
  double m_zoom = 14;
  double m_rotation = 0;
  double m_minZoom = 0;
  double m_maxZoom = 20;
  bool m_rotationEnabled = true;
  bool m_interactive = true;
  std::optional<Press> m_press;
  // Two-finger gesture: the last distance, angle and centroid of the touch points.
  std::optional<std::tuple<double, double, QPointF>> m_pinch;
  std::function<void(MapLatLng)> m_onTap;
  bool m_forwarding = false;
};

}  // namespace kivo
