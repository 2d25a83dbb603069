#include "features/dashboard/presentation/screens/delivery/map/delivery_road_route.h"

#include "core/network/outside_http_client.h"
#include "core/network/query_params.h"
#include "core/network/road_route_service.h"

#include <chrono>

namespace kivo::delivery {

namespace {

// A present entry must be a number; a null one is no coordinate.
struct RoadRouteShapeError {};

std::optional<double> roadRouteNumber(const Json& entry) {
  if (entry.is_null()) return std::nullopt;
  if (!entry.is_number()) throw RoadRouteShapeError{};
  return entry.get<double>();
}

}  // namespace

QUrl roadRouteUrl(const QString& baseUrl, const MapLatLng& from, const MapLatLng& to) {
  const QString path = QStringLiteral("/route/v1/driving/") + formatReal(from.longitude) + QLatin1Char(',') +
                       formatReal(from.latitude) + QLatin1Char(';') + formatReal(to.longitude) + QLatin1Char(',') +
                       formatReal(to.latitude);
  QUrl url = joinOutsideUrl(baseUrl, path);
  url.setQuery(QStringLiteral("overview=full&geometries=geojson"));
  return url;
}

std::optional<QList<MapLatLng>> readRoadRoute(const Json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const auto routes = reply.find("routes");
  if (routes == reply.end() || !routes->is_array() || routes->empty() || !routes->front().is_object()) return std::nullopt;
  const auto geometry = routes->front().find("geometry");
  if (geometry == routes->front().end() || !geometry->is_object()) return std::nullopt;
  const auto coordinates = geometry->find("coordinates");
  if (coordinates == geometry->end() || !coordinates->is_array() || coordinates->size() < 2) return std::nullopt;
  QList<MapLatLng> points;
  try {
    for (const Json& pair : *coordinates) {
      if (!pair.is_array() || pair.size() < 2) continue;
      const std::optional<double> longitude = roadRouteNumber(pair[0]);
      const std::optional<double> latitude = roadRouteNumber(pair[1]);
      if (!longitude || !latitude) continue;
      points << MapLatLng{*latitude, *longitude};
    }
  } catch (const RoadRouteShapeError&) {
    return std::nullopt;
  }
  if (points.size() < 2) return std::nullopt;
  return points;
}

DeliveryRoadRouteClient::DeliveryRoadRouteClient(TimeSource* time) {
  OutsideClientSettings settings;
  settings.connectTimeout = std::chrono::seconds(5);
  settings.receiveTimeout = std::chrono::seconds(8);
  settings.sendTimeout = std::chrono::seconds(8);
  settings.timeSource = time;
  m_client = std::make_unique<OutsideHttpClient>(settings);
}

// The requests still out end on the next turn of the event loop, when their owner is gone for
// good: ending them at once would resume its waits inside its own destructor.
DeliveryRoadRouteClient::~DeliveryRoadRouteClient() {
  if (m_client) m_client.release()->deleteLater();
}

QCoro::Task<std::optional<QList<MapLatLng>>> DeliveryRoadRouteClient::fetchOsrmRoute(MapLatLng from, MapLatLng to) {
  ++m_requests;
  // Only locals after the wait: the owner may be gone by then, and its client's end fails the wait.
  OutsideHttpClient* client = m_client.get();
  const QUrl url = roadRouteUrl(RoadRouteService::defaultSettings().baseUrl, from, to);
  const OutsideRequestOptions options;
  std::optional<QList<MapLatLng>> route;
  try {
    const HttpResponse response = co_await client->get(url, options);
    route = readRoadRoute(response.data);
  } catch (...) {
    route.reset();
  }
  co_return route;
}

}  // namespace kivo::delivery
