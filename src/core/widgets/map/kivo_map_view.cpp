/*
 * Paints map tiles, lines and markers for a camera of centre, zoom and rotation, and turns mouse,
 * wheel, touch and native gestures into camera changes. These all end in setCamera, which checks
 * the values, places the markers, repaints and emits cameraChanged. Painting also drives the
 * loading: paintEvent starts the tiles it lacks, startTile stores each answer, and the fade timer
 * repaints until the new tiles are opaque. Markers are child widgets, but while one is turned with
 * the map it is hidden, painted as a picture and given its mouse events by forwarding.
 */
#include "core/widgets/map/kivo_map_view.h"

#include "core/network/map_tile_loader.h"
#include "core/utils/time_source.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>
#include <QWheelEvent>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kivo {

namespace {

constexpr double kTapSlop = 4;          // pixels a press may travel and still be a tap
constexpr double kWheelZoomPerNotch = 0.5;
constexpr int kFadeTickMs = 16;

// The y axis of the screen points down, so this angle grows clockwise, as the map's rotation does.
double angleOf(const QPointF& v) { return std::atan2(v.y(), v.x()) * 180.0 / std::numbers::pi; }

double normalizedDegrees(double degrees) {
  // fmod keeps the sign, so -30 stays -30 here and becomes 330 below.
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  return d;
}

}  // namespace

KivoMapView::KivoMapView(QWidget* parent, TimeSource* time)
    : QWidget(parent), m_time(time ? time : &TimeSource::system()) {
  // Qt delivers touch events only to widgets with this attribute.
  setAttribute(Qt::WA_AcceptTouchEvents);
  setMouseTracking(false);
  setFocusPolicy(Qt::ClickFocus);
  m_fadeTimer = m_time->createTimer(true, [this] { tick(); });
}

KivoMapView::~KivoMapView() {
  // Our own loader ends its loads as it goes: while every member is still here, and with a new
  // generation so that their callbacks change nothing.
  ++m_generation;
  m_ownLoader.reset();
}

// ---- Layers --------------------------------------------------------------------------------------

void KivoMapView::setTileLayer(std::optional<KivoMapTileLayer> layer) {
  m_layer = std::move(layer);
  // A load still running for the old layer carries the old number, and startTile's callback drops
  // its answer instead of storing it among the new tiles.
  ++m_generation;
  m_tiles.clear();
  m_requested.clear();
  update();
}

void KivoMapView::setTileLoader(MapTileLoader* loader) {
  m_loader = loader;
  ++m_generation;
  // The next paint finds no tiles and asks the new loader for them. After a null loader, startTile
  // falls back on the map's own.
  m_tiles.clear();
  update();
}

void KivoMapView::setBackgroundColor(const QColor& color) {
  m_background = color;
  update();
}

void KivoMapView::setPolylines(QList<MapPolyline> lines) {
  m_polylines = std::move(lines);
  update();
}

// ---- Markers -------------------------------------------------------------------------------------

int KivoMapView::addMarker(QWidget* widget, MapLatLng point, QSizeF size, Qt::Alignment alignment,
                           bool rotatesWithMap) {
  // Ids only count up, so the id of a removed marker does not come to mean a later one.
  const int id = m_nextMarkerId++;
  // The map becomes the parent and so the owner. setParent also hides the widget; layoutMarkers
  // shows it again unless it is to be painted.
  if (widget) widget->setParent(this);
  m_markers.insert(id, Marker{widget, point, size, alignment, rotatesWithMap});
  // Painting follows this order and the hit test runs it backwards, so the marker added last lies
  // on top for both.
  m_markerOrder.append(id);
  layoutMarkers();
  update();
  return id;
}

void KivoMapView::setMarkerPoint(int id, MapLatLng point) {
  auto it = m_markers.find(id);
  if (it == m_markers.end()) return;
  it->point = point;
  layoutMarkers();
  update();
}

void KivoMapView::setMarkerSize(int id, QSizeF size) {
  auto it = m_markers.find(id);
  if (it == m_markers.end()) return;
  it->size = size;
  layoutMarkers();
  update();
}

void KivoMapView::removeMarker(int id) {
  const auto it = m_markers.find(id);
  if (it == m_markers.end()) return;
  // Deleted later because the marker may be removed from a handler of its own widget, which is
  // then still running.
  if (it->widget) it->widget->deleteLater();
  m_markers.erase(it);
  m_markerOrder.removeAll(id);
  update();
}

void KivoMapView::clearMarkers() {
  for (const Marker& m : std::as_const(m_markers)) {
    if (m.widget) m.widget->deleteLater();
  }
  m_markers.clear();
  m_markerOrder.clear();
  update();
}

QWidget* KivoMapView::markerWidget(int id) const {
  const auto it = m_markers.find(id);
  return it == m_markers.end() ? nullptr : it->widget.data();
}

QRectF KivoMapView::markerRect(int id) const {
  const auto it = m_markers.find(id);
  if (it == m_markers.end()) return {};
  const QPointF p = latLngToScreen(it->point);
  const Qt::Alignment a = it->alignment;
  // The alignment names the side of the marker that touches its point: with AlignBottom a marker
  // 40 high at y = 100 covers 60 to 100. Without a side it is centred.
  const double fx = (a & Qt::AlignLeft) ? 0 : (a & Qt::AlignRight) ? 1 : 0.5;
  const double fy = (a & Qt::AlignTop) ? 0 : (a & Qt::AlignBottom) ? 1 : 0.5;
  return QRectF(p.x() - fx * it->size.width(), p.y() - fy * it->size.height(), it->size.width(),
                it->size.height());
}

bool KivoMapView::paintsMarker(const Marker& marker) const {
  // A turned marker cannot be a plain child widget, so the map paints a picture of it.
  return marker.rotatesWithMap && std::fmod(std::abs(m_rotation), 360.0) > 1e-9;
}

QTransform KivoMapView::markerTransform(const Marker& marker) const {
  // The marker turns about the map position it stands on.
  const QPointF anchor = latLngToScreen(marker.point);
  // The call written last acts first on a point: the anchor moves to the origin, the turn follows,
  // then the way back.
  QTransform t;
  t.translate(anchor.x(), anchor.y());
  t.rotate(m_rotation);
  t.translate(-anchor.x(), -anchor.y());
  return t;
}

void KivoMapView::layoutMarkers() {
  for (auto it = m_markers.begin(); it != m_markers.end(); ++it) {
    QWidget* w = it->widget;
    if (!w) continue;
    const QRectF rect = markerRect(it.key());
    // Moves the corner to the nearest pixel, since toAlignedRect rounds it down: an x of 10.6
    // gives 10 and is shifted to 11. The resize below undoes the growth of the aligned rectangle,
    // so a marker does not change size by a pixel while the map pans.
    w->setGeometry(rect.toAlignedRect().translated(
        QPoint(int(std::lround(rect.x())) - rect.toAlignedRect().x(), int(std::lround(rect.y())) - rect.toAlignedRect().y())));
    w->resize(QSizeF(it->size).toSize());
    // Hidden while the map paints its picture, or the upright widget would show as well.
    w->setVisible(!paintsMarker(*it));
  }
}

// ---- Camera --------------------------------------------------------------------------------------

void KivoMapView::setZoomBounds(double minZoom, double maxZoom) {
  // Bounds given the wrong way round are swapped, because std::clamp needs the lower one first.
  m_minZoom = std::min(minZoom, maxZoom);
  m_maxZoom = std::max(minZoom, maxZoom);
  // Passes the current zoom through the new bounds; nothing is emitted when it already fits.
  setCamera(m_center, m_zoom, m_rotation, false);
}

MapCamera KivoMapView::camera() const { return MapCamera{m_center, m_zoom, m_rotation, QSizeF(size())}; }

void KivoMapView::setCamera(MapLatLng center, double zoom, double rotation, bool byGesture) {
  // A value that is not finite is replaced by the current one, each on its own, so a bad zoom does
  // not block a good centre.
  if (!std::isfinite(center.latitude) || !std::isfinite(center.longitude)) center = m_center;
  if (!std::isfinite(zoom)) zoom = m_zoom;
  if (!std::isfinite(rotation)) rotation = m_rotation;
  center = normalizedLatLng(center);
  zoom = std::clamp(zoom, m_minZoom, m_maxZoom);
  rotation = normalizedDegrees(rotation);
  // An unchanged camera is not announced, so a listener that sets the same camera again does not
  // start a loop.
  if (center == m_center && zoom == m_zoom && rotation == m_rotation) return;
  m_center = center;
  m_zoom = zoom;
  m_rotation = rotation;
  // Fields and markers are up to date before the signal, so listeners read the new camera.
  layoutMarkers();
  update();
  emit cameraChanged(byGesture);
}

bool KivoMapView::move(MapLatLng center, double zoom) {
  const MapCamera before = camera();
  setCamera(center, zoom, m_rotation, false);
  // Compares the cameras and not the arguments: asking for more zoom at the upper bound changes
  // nothing and returns false.
  return !(camera() == before);
}

bool KivoMapView::rotate(double degrees) {
  const double before = m_rotation;
  setCamera(m_center, m_zoom, degrees, false);
  return m_rotation != before;
}

bool KivoMapView::fitCamera(const QList<MapLatLng>& points, const QMarginsF& padding, double minZoom,
                            double maxZoom) {
  if (points.isEmpty()) return false;
  // The tighter limit counts on each side: a map range of 3..18 and a request of 0..16 give 3..16.
  const MapCamera target = camera().fitted(points, padding, std::max(minZoom, m_minZoom), std::min(maxZoom, m_maxZoom));
  return move(target.center, target.zoom);
}

MapLatLng KivoMapView::screenToLatLng(const QPointF& point) const { return camera().screenToLatLng(point); }

QPointF KivoMapView::latLngToScreen(const MapLatLng& point) const { return camera().latLngToScreen(point); }

void KivoMapView::zoomAround(const QPointF& focal, double newZoom, bool byGesture) {
  const MapLatLng anchor = screenToLatLng(focal);
  MapCamera next = camera();
  // Clamped here although setCamera clamps too: the centre below must be worked out for the zoom
  // that will really apply, or the map would slide sideways at the limits.
  next.zoom = std::clamp(newZoom, m_minZoom, m_maxZoom);
  next = next.withPositionAt(anchor, focal);
  setCamera(next.center, next.zoom, m_rotation, byGesture);
}

void KivoMapView::panBy(const QPointF& screenDelta, bool byGesture) {
  const QPointF middle(width() / 2.0, height() / 2.0);
  // Dragging 30 pixels to the right brings what lay 30 left of the middle into the middle. Going
  // through screenToLatLng makes this hold on a turned map too.
  setCamera(screenToLatLng(middle - screenDelta), m_zoom, m_rotation, byGesture);
}

// ---- Tiles ---------------------------------------------------------------------------------------

int KivoMapView::tileZoom() const { return m_layer ? m_layer->tileZoomFor(m_zoom) : 0; }

std::optional<KivoMapView::TileStatus> KivoMapView::tileStatus(const MapTileId& tile) const {
  const auto it = m_tiles.find(tile);
  if (it == m_tiles.end()) return std::nullopt;
  return it->status;
}

int KivoMapView::loadingTileCount() const {
  return int(std::count_if(m_tiles.begin(), m_tiles.end(), [](const Tile& t) { return t.status == TileStatus::loading; }));
}

void KivoMapView::startTile(const MapTileId& id) {
  if (!m_loader) {
    if (!m_ownLoader) {
      MapTileLoaderSettings settings;
      settings.timeSource = m_time;
      m_ownLoader = std::make_unique<MapTileLoader>(settings);
    }
    // The map's own loader is created at the first tile that needs it and kept for later ones.
    m_loader = m_ownLoader.get();
  }
  // Entered before the load begins, so the next paint finds the tile and does not ask for it
  // again.
  m_tiles.insert(id, Tile{});
  m_requested.append(id);
  const int generation = m_generation;
  // The callback works on this copy, so the colours match the layer the tile was asked for. A
  // layer must be set here; paintEvent starts tiles only when there is one.
  const KivoMapTileLayer layer = *m_layer;
  QCoro::connect(m_loader->load(layer, id), this, [this, id, generation, layer](std::optional<QImage> image) {
    if (generation != m_generation) return;
    auto it = m_tiles.find(id);
    if (it == m_tiles.end()) return;
    if (!image || image->isNull()) {
      // Kept as failed: not asked again while it stays within the keep buffer.
      it->status = TileStatus::failed;
      return;
    }
    it->image = layer.colorMatrix.apply(*image);
    it->status = TileStatus::ready;
    // The fade counts from the arrival of the tile, not from the request.
    it->readyAtMs = m_time->nowMs();
    if (!m_fadeTimer->isActive()) m_fadeTimer->start(std::chrono::milliseconds(kFadeTickMs));
    update();
    emit tileLoaded(id);
  });
}

void KivoMapView::tick() {
  // Comes before the checks, so the tick that stops the timer still asks for a repaint, which
  // shows the last tiles at full opacity.
  update();
  if (!m_layer) {
    m_fadeTimer->stop();
    return;
  }
  const qint64 now = m_time->nowMs();
  const qint64 fade = m_layer->fadeInDuration.count();
  const bool fading = std::any_of(m_tiles.begin(), m_tiles.end(), [&](const Tile& t) {
    return t.status == TileStatus::ready && now - t.readyAtMs < fade;
  });
  if (!fading) m_fadeTimer->stop();
}

// Drops the tiles that lie further outside the given range than the keep buffer, or belong to
// another zoom. erase returns the next entry, so the loop advances by itself only when a tile
// stays.
void KivoMapView::pruneTiles(int tz, int minX, int maxX, int minY, int maxY) {
  const int keep = m_layer ? m_layer->keepBuffer : 2;
  const int n = 1 << tz;
  for (auto it = m_tiles.begin(); it != m_tiles.end();) {
    const MapTileId& id = it.key();
    bool inRange = id.z == tz && id.y >= minY - keep && id.y <= maxY + keep;
    if (inRange) {
      // Columns wrap around the world, so compare against every copy in view.
      bool column = false;
      for (int x = minX - keep; x <= maxX + keep && !column; ++x) column = ((x % n) + n) % n == id.x;
      inRange = column;
    }
    // A loading tile of another zoom is left to finish; its answer is then dropped here later.
    if (!inRange && it->status != TileStatus::loading) {
      it = m_tiles.erase(it);
    } else {
      ++it;
    }
  }
}

void KivoMapView::requestVisibleTiles() {}

// ---- Painting ------------------------------------------------------------------------------------

void KivoMapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_background);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const MapCamera cam = camera();

  if (m_layer && width() > 0 && height() > 0) {
    const int tz = m_layer->tileZoomFor(m_zoom);
    // The world is n tiles wide and n high, 8 by 8 at tile zoom 3.
    const int n = 1 << tz;
    // Stretches the tiles to the zoom between two levels: zoom 12.5 drawn with tiles of 12 gives
    // about 1.41.
    const double scale = std::exp2(m_zoom - tz);
    const double tileSize = m_layer->tileSize;
    const QPointF centreWorld = MapCamera::project(m_center, tz);
    // Screen = translate(middle) * rotate * scale * (world_tz - centre).
    QTransform toScreen;
    toScreen.translate(width() / 2.0, height() / 2.0);
    toScreen.rotate(m_rotation);
    toScreen.scale(scale, scale);
    toScreen.translate(-centreWorld.x(), -centreWorld.y());
    // The upright box around the view taken back into world pixels. On a turned map it is larger
    // than the view, so that the corners are covered too.
    const QRectF worldView = toScreen.inverted().mapRect(QRectF(rect()));
    const int minX = int(std::floor(worldView.left() / tileSize));
    const int maxX = int(std::floor(worldView.right() / tileSize));
    // Rows end at the top and bottom of the world. Columns are not limited, because the world
    // repeats sideways.
    const int minY = std::max(0, int(std::floor(worldView.top() / tileSize)));
    const int maxY = std::min(n - 1, int(std::floor(worldView.bottom() / tileSize)));
    const int pan = m_layer->panBuffer;

    // Asks for panBuffer more tiles on each side than are drawn, so a short pan finds them already
    // on their way.
    for (int y = minY - pan; y <= maxY + pan; ++y) {
      if (y < 0 || y >= n) continue;
      for (int x = minX - pan; x <= maxX + pan; ++x) {
        if (x - minX > n + 2 * pan) break;  // the whole world is already covered
        // Wraps a column into 0..n-1; the added n is needed because % keeps the sign. With n = 4,
        // column -1 becomes 3.
        const MapTileId id{tz, ((x % n) + n) % n, y};
        if (!m_tiles.contains(id)) startTile(id);
      }
    }
    pruneTiles(tz, minX - pan, maxX + pan, minY - pan, maxY + pan);

    painter.save();
    painter.setTransform(toScreen);
    const qint64 now = m_time->nowMs();
    const double fade = double(m_layer->fadeInDuration.count());
    for (int y = minY; y <= maxY; ++y) {
      for (int x = minX; x <= maxX; ++x) {
        const MapTileId id{tz, ((x % n) + n) % n, y};
        const auto it = m_tiles.constFind(id);
        if (it == m_tiles.constEnd() || it->status != TileStatus::ready) continue;
        // 75 ms into a fade of 300 gives 0.25. A duration of 0 shows the tile at once and avoids
        // the division.
        const double opacity = fade <= 0 ? 1.0 : std::clamp((now - it->readyAtMs) / fade, 0.0, 1.0);
        if (opacity <= 0) continue;
        painter.setOpacity(opacity);
        // Placed by the unwrapped x, so one image serves each copy of the world in view.
        painter.drawImage(QRectF(x * tileSize, y * tileSize, tileSize, tileSize), it->image);
      }
    }
    painter.restore();
  }

  painter.setRenderHint(QPainter::Antialiasing);
  // The points are projected one by one and drawn in screen coordinates, so the width of a line
  // stays the same at every zoom.
  for (const MapPolyline& line : std::as_const(m_polylines)) {
    if (line.points.size() < 2) continue;
    QPainterPath path;
    path.moveTo(cam.latLngToScreen(line.points.first()));
    for (qsizetype i = 1; i < line.points.size(); ++i) path.lineTo(cam.latLngToScreen(line.points.at(i)));
    QPen pen(line.color, line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.strokePath(path, pen);
  }

  for (const int id : std::as_const(m_markerOrder)) {
    const Marker& m = m_markers[id];
    if (!m.widget || !paintsMarker(m)) continue;
    const QRectF box = markerRect(id);
    // The picture is taken upright; the transform below turns it into place.
    const QPixmap picture = m.widget->grab();
    painter.save();
    painter.setTransform(markerTransform(m));
    painter.drawPixmap(box, picture, QRectF(picture.rect()));
    painter.restore();
  }
}

void KivoMapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Marker positions are relative to the middle of the view, so a new size moves them although the
  // camera's centre and zoom stay.
  layoutMarkers();
}

// ---- Gestures ------------------------------------------------------------------------------------

bool KivoMapView::forwardToPaintedMarker(QMouseEvent* event) {
  // An event the marker left unaccepted comes back up to the map: it has been handled already.
  if (m_forwarding) {
    // Forwarding it once more would send it to the same marker again, without end.
    event->ignore();
    return true;
  }
  QWidget* target = nullptr;
  QPointF local;
  if (event->type() == QEvent::MouseButtonPress) {
    for (auto it = m_markerOrder.crbegin(); it != m_markerOrder.crend(); ++it) {
      const Marker& m = m_markers[*it];
      if (!m.widget || !paintsMarker(m)) continue;
      const QRectF box = markerRect(*it);
      // Turns the pointer back by the marker's rotation, so it can be compared with the upright
      // box.
      const QPointF p = markerTransform(m).inverted().map(event->position());
      if (box.contains(p)) {
        target = m.widget;
        local = p - box.topLeft();
        break;
      }
    }
    if (!target) return false;
    // Remembers the marker, so the moves and the release reach it even when the pointer has left
    // it.
    m_press = Press{event->position(), event->position(), m_rotation, false, false, target};
  } else {
    if (!m_press || !m_press->forwardTo) return false;
    target = m_press->forwardTo;
    for (auto it = m_markers.cbegin(); it != m_markers.cend(); ++it) {
      if (it->widget == target) local = markerTransform(*it).inverted().map(event->position()) - markerRect(it.key()).topLeft();
    }
  }
  // The innermost child gets the event, such as a button within the marker.
  QWidget* receiver = target->childAt(local.toPoint());
  if (!receiver) receiver = target;
  const QPointF receiverLocal = receiver->mapFrom(target, local.toPoint());
  // A new event is needed because the position has to be in the receiver's own coordinates.
  QMouseEvent forwarded(event->type(), receiverLocal, event->globalPosition(), event->button(), event->buttons(),
                        event->modifiers());
  m_forwarding = true;
  QApplication::sendEvent(receiver, &forwarded);
  m_forwarding = false;
  if (event->type() == QEvent::MouseButtonRelease) m_press.reset();
  update();
  return true;
}

void KivoMapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  if (forwardToPaintedMarker(event)) return;
  // Control at the moment of the press decides whether the whole drag turns or pans; pressing or
  // releasing the key later changes nothing.
  m_press = Press{event->position(), event->position(), m_rotation, false,
                  m_rotationEnabled && (event->modifiers() & Qt::ControlModifier), nullptr};
  event->accept();
}

void KivoMapView::mouseMoveEvent(QMouseEvent* event) {
  if (!m_press) return QWidget::mouseMoveEvent(event);
  if (m_press->forwardTo) {
    forwardToPaintedMarker(event);
    return;
  }
  const QPointF pos = event->position();
  // Up to 4 pixels nothing moves. `last` still holds the start then, so the first pan makes up for
  // the distance held back.
  if (!m_press->moved && QLineF(m_press->start, pos).length() <= kTapSlop) return;
  // Set before the interactive check, so a drag over a fixed map is not taken for a tap, and it
  // stays set if the pointer returns to the start.
  m_press->moved = true;
  if (!m_interactive) return;
  if (m_press->rotating) {
    // Turning the pointer around the middle of the map turns the map by the same angle.
    const QPointF middle(width() / 2.0, height() / 2.0);
    const double turned = angleOf(pos - middle) - angleOf(m_press->start - middle);
    // Counted from the rotation at the press, so no rounding builds up: a start at 45 and a turn
    // of 30 give 75, however many moves lie between.
    setCamera(m_center, m_zoom, m_press->startRotation + turned, true);
  } else {
    panBy(pos - m_press->last, true);
  }
  m_press->last = pos;
}

void KivoMapView::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_press || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  if (m_press->forwardTo) {
    forwardToPaintedMarker(event);
    return;
  }
  const bool tap = !m_press->moved;
  // The press is over before the tap is told, so a handler that changes the map finds none in
  // progress.
  m_press.reset();
  if (tap) handleTap(event->position());
}

void KivoMapView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_interactive) return QWidget::mouseDoubleClickEvent(event);
  // Qt sends the second press as a double click, so no press is recorded and its release is not a
  // second tap. The first click has already been told as one.
  zoomAround(event->position(), m_zoom + 1, true);
}

void KivoMapView::wheelEvent(QWheelEvent* event) {
  if (!m_interactive) return QWidget::wheelEvent(event);
  // An ordinary wheel notch is 120 units. Finer devices send less: 60 is half a notch and zooms by
  // 0.25.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) zoomAround(event->position(), m_zoom + notches * kWheelZoomPerNotch, true);
  event->accept();
}

void KivoMapView::handleTap(const QPointF& point) {
  // Worked out before the callback, which may move the camera.
  const MapLatLng position = screenToLatLng(point);
  if (m_onTap) m_onTap(position);
  emit tapped(position);
}

bool KivoMapView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::NativeGesture: {
      auto* gesture = static_cast<QNativeGestureEvent*>(event);
      if (!m_interactive) break;
      if (gesture->gestureType() == Qt::ZoomNativeGesture) {
        // The value is the relative change of scale: 1.0 doubles it and adds one zoom level. The
        // lower limit keeps the logarithm finite.
        zoomAround(gesture->position(), m_zoom + std::log2(std::max(0.01, 1.0 + gesture->value())), true);
        return true;
      }
      if (gesture->gestureType() == Qt::RotateNativeGesture && m_rotationEnabled) {
        setCamera(m_center, m_zoom, m_rotation + gesture->value(), true);
        return true;
      }
      break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
      auto* touch = static_cast<QTouchEvent*>(event);
      const auto& points = touch->points();
      if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel) {
        // A cancelled touch, a moved finger or a second finger rules out a tap.
        const bool tap = m_press && !m_press->moved && !m_pinch && event->type() == QEvent::TouchEnd;
        const QPointF at = m_press ? m_press->last : QPointF();
        m_press.reset();
        m_pinch.reset();
        if (tap) handleTap(at);
        return true;
      }
      if (points.size() >= 2 && m_interactive) {
        const QPointF a = points.at(0).position();
        const QPointF b = points.at(1).position();
        // At least one pixel, so the ratio of two distances never divides by zero or gives log2 a
        // zero.
        const double distance = std::max(1.0, QLineF(a, b).length());
        const double angle = angleOf(b - a);
        const QPointF centroid = (a + b) / 2;
        // The first event with two fingers only records them; later ones apply the change since
        // the one before. Spreading from 100 to 200 pixels adds one zoom level.
        if (m_pinch) {
          const auto [lastDistance, lastAngle, lastCentroid] = *m_pinch;
          panBy(centroid - lastCentroid, true);
          zoomAround(centroid, m_zoom + std::log2(distance / lastDistance), true);
          if (m_rotationEnabled) {
            // Rotate about the fingers' centre: keep the position under it in place.
            const MapLatLng anchor = screenToLatLng(centroid);
            MapCamera next = camera();
            next.rotation = normalizedDegrees(m_rotation + (angle - lastAngle));
            next = next.withPositionAt(anchor, centroid);
            setCamera(next.center, m_zoom, next.rotation, true);
          }
        }
        m_pinch = std::make_tuple(distance, angle, centroid);
        // Keeps the end of the pinch from counting as a tap when one finger came down first.
        if (m_press) m_press->moved = true;
        return true;
      }
      if (points.size() == 1) {
        const QPointF pos = points.at(0).position();
        if (!m_press) {
          m_press = Press{pos, pos, m_rotation, false, false, nullptr};
          return true;
        }
        if (!m_press->moved && QLineF(m_press->start, pos).length() <= kTapSlop) return true;
        m_press->moved = true;
        // The pinch stays recorded until the touch ends, so a finger left over from it does not
        // pan. `last` was not kept up during the pinch and the map would jump.
        if (!m_pinch && m_interactive) panBy(pos - m_press->last, true);
        m_press->last = pos;
        return true;
      }
      return true;
    }
    default: break;
  }
  return QWidget::event(event);
}

}  // namespace kivo
