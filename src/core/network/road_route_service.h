#pragma once

#include "core/utils/json.h"
#include "core/widgets/map/map_lat_lng.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kivo {

class OutsideHttpClient;
class TimeSource;

// Where the OSRM-compatible routing service lives and how long to wait for it. The address is a
// deployment setting; tests point it at a local fake.
struct RoadRouteSettings {
  QString baseUrl = QStringLiteral("https://router.project-osrm.org");
  std::chrono::milliseconds connectTimeout{8'000};
  std::chrono::milliseconds receiveTimeout{8'000};
  TimeSource* timeSource = nullptr;  // the system clock when null
};

// A road route: the geometry in travel order, its length and its duration.
struct RoadRoute {
  QList<MapLatLng> points;
  double distanceKm = 0;
  int durationMinutes = 0;  // rounded to whole minutes, halves away from zero

  bool operator==(const RoadRoute&) const = default;
};

// The reply was not a usable route (no routes, no geometry, a coordinate that is not a number).
class RoadRouteFormatError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The driving route through a list of points, from a routing service of its own: its own client
// with no cookies, token or service headers. Destroying the service aborts its requests in flight.
class RoadRouteService : public QObject {
  Q_OBJECT
public:
  // The settings new services start from; deployments and tests replace them.
  static const RoadRouteSettings& defaultSettings();
  static void setDefaultSettings(RoadRouteSettings settings);

  explicit RoadRouteService(RoadRouteSettings settings = defaultSettings(), QObject* parent = nullptr);
  ~RoadRouteService() override;

  const RoadRouteSettings& settings() const { return m_settings; }

  // The route through `points` (at least two). Throws the HTTP client's exceptions for transport
  // failures, time-outs and error statuses, RoadRouteFormatError for a reply without a route.
  QCoro::Task<RoadRoute> fetchRoute(QList<MapLatLng> points);

  // Aborts every request in flight at once (each fails as cancelled); later requests run as usual.
  void abortAll();

  // "/route/v1/driving/31.2357,30.0444;31.3,30.1": longitude "," latitude in the shortest
  // round-trip decimal form, joined by ";".
  static QString routePath(const QList<MapLatLng>& points);
  // The request address under `baseUrl`, with overview=full and geometries=geojson.
  static QUrl routeUrl(const QString& baseUrl, const QList<MapLatLng>& points);
  // The route of a reply body; throws RoadRouteFormatError when it holds none.
  static RoadRoute parseRoute(const Json& reply);

private:
  RoadRouteSettings m_settings;
  std::shared_ptr<OutsideHttpClient> m_client;
};

}  // namespace kivo
