/*
 * Web Mercator arithmetic for the map camera. Positions become world pixels at a zoom, and one
 * transform built from centre, rotation and viewport carries those to the screen; the way back
 * inverts both steps. Anchoring and fitting build on the same projection and return a changed
 * copy, leaving the camera they are called on untouched.
 */
#include "core/widgets/map/map_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kivo {

namespace {

double worldSize(double zoom) { return MapCamera::kTileSize * std::exp2(zoom); }

}  // namespace

MapLatLng normalizedLatLng(const MapLatLng& point) {
  // fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: 190 gives
  // 10 and ends as -170, while -190 gives -10, then 350, and ends as 170.
  double lng = std::fmod(point.longitude + 180.0, 360.0);
  if (lng < 0) lng += 360.0;
  return {std::clamp(point.latitude, -MapCamera::kMaxLatitude, MapCamera::kMaxLatitude), lng - 180.0};
}

QPointF MapCamera::project(const MapLatLng& point, double zoom) {
  const double size = worldSize(zoom);
  // Without the clamp the logarithm below would run to infinity towards the poles.
  const double lat = std::clamp(point.latitude, -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180.0;
  const double x = (point.longitude + 180.0) / 360.0 * size;
  const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / std::numbers::pi) / 2.0 * size;
  return {x, y};
}

MapLatLng MapCamera::unproject(const QPointF& world, double zoom) {
  const double size = worldSize(zoom);
  const double lng = world.x() / size * 360.0 - 180.0;
  const double n = std::numbers::pi * (1.0 - 2.0 * world.y() / size);
  const double lat = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
  return {lat, lng};
}

QTransform MapCamera::worldToScreen() const {
  const QPointF c = project(center, zoom);
  QTransform t;
  // Qt applies the last call first: the centre moves to the origin, the map turns about it, then
  // it lands mid-viewport.
  t.translate(viewport.width() / 2.0, viewport.height() / 2.0);
  t.rotate(rotation);
  t.translate(-c.x(), -c.y());
  return t;
}

QPointF MapCamera::latLngToScreen(const MapLatLng& point) const {
  // The nearest copy of the world, so a point across the date line is not drawn a world away.
  const double size = worldSize(zoom);
  QPointF w = project(point, zoom);
  // With the centre at longitude 179 and zoom 0, a point at -179 lies about 254.6 pixels to the
  // left; adding 256 puts it 1.4 to the right.
  const double cx = project(center, zoom).x();
  while (w.x() - cx > size / 2) w.rx() -= size;
  while (cx - w.x() > size / 2) w.rx() += size;
  return worldToScreen().map(w);
}

MapLatLng MapCamera::screenToLatLng(const QPointF& screen) const {
  return normalizedLatLng(unproject(worldToScreen().inverted().map(screen), zoom));
}

MapCamera MapCamera::withPositionAt(const MapLatLng& anchor, const QPointF& screen) const {
  MapCamera out = *this;
  const QPointF now = latLngToScreen(anchor);
  // Moving the centre by the screen offset (unrotated into world pixels) moves the anchor with it.
  QTransform unrotate;
  unrotate.rotate(-rotation);
  const QPointF shift = unrotate.map(now - screen);
  out.center = normalizedLatLng(unproject(project(center, zoom) + shift, zoom));
  return out;
}

MapCamera MapCamera::fitted(const QList<MapLatLng>& points, const QMarginsF& padding, double minZoom,
                            double maxZoom) const {
  if (points.isEmpty()) return *this;
  QTransform rotate;
  rotate.rotate(rotation);
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const MapLatLng& p : points) {
    // Turning the points before measuring gives the box as it lies on the rotated screen, in zoom
    // 0 pixels.
    const QPointF r = rotate.map(project(p, 0));
    minX = std::min(minX, r.x());
    maxX = std::max(maxX, r.x());
    minY = std::min(minY, r.y());
    maxY = std::max(maxY, r.y());
  }
  const double availW = std::max(1.0, viewport.width() - padding.left() - padding.right());
  const double availH = std::max(1.0, viewport.height() - padding.top() - padding.bottom());
  const double w = maxX - minX;
  const double h = maxY - minY;
  double zoom = maxZoom;
  if (w > 0 || h > 0) {
    const double scale = std::min(w > 0 ? availW / w : INFINITY, h > 0 ? availH / h : INFINITY);
    // Each zoom level doubles the scale: a box 64 wide in 512 available pixels gives scale 8, so
    // zoom 3.
    zoom = std::log2(scale);
  }
  zoom = std::clamp(zoom, minZoom, std::max(minZoom, maxZoom));
  // A single point with no upper limit leaves the zoom infinite, which the scale below cannot use.
  if (!std::isfinite(zoom)) zoom = std::isfinite(minZoom) ? minZoom : 0;

  // The box centre sits in the middle of the padded area, not of the whole viewport.
  const double scale = std::exp2(zoom);
  const QPointF boxCentre((minX + maxX) / 2, (minY + maxY) / 2);
  const QPointF screenShift((padding.right() - padding.left()) / 2, (padding.bottom() - padding.top()) / 2);
  // Padding is in screen pixels, hence the division. Left padding of 100 alone moves the centre 50
  // pixels left, so the box appears 50 further right.
  const QPointF centreRotated = boxCentre + screenShift / scale;
  const QPointF centreWorld0 = rotate.inverted().map(centreRotated);

  MapCamera out = *this;
  out.zoom = zoom;
  out.center = normalizedLatLng(unproject(centreWorld0, 0));
  return out;
}

}  // namespace kivo
