/*
 * Fetches a driving route and turns the JSON reply into points, distance and duration. fetchRoute
 * builds the address from the points, requestRoute awaits the reply on the service's own client,
 * and parseRoute reads the first route or throws. The waiting coroutine holds the client but not
 * the service, so the service may go away first; its destructor aborts the requests still running.
 */
#include "core/network/road_route_service.h"

#include "core/network/outside_http_client.h"
#include "core/network/query_params.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringList>

#include <cmath>
#include <utility>

namespace kivo {

namespace {

// Replacing this shared instance affects services created from the defaults later; an existing
// service keeps its own copy in m_settings.
RoadRouteSettings& defaults() {
  static RoadRouteSettings instance;
  return instance;
}

// Present but not a number makes the whole reply unusable; null (or absent) skips the entry.
enum class Coordinate { number, skip, invalid };

Coordinate classify(const Json& value) {
  if (value.is_null()) return Coordinate::skip;
  return value.is_number() ? Coordinate::number : Coordinate::invalid;
}

// A missing, non-numeric or non-finite total becomes 0, so it does not cost a route whose geometry
// is good, and llround below is given a finite value.
double numberOrZero(const Json& object, const char* key) {
  if (!object.is_object()) return 0;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return 0;
  const double value = it->get<double>();
  return std::isfinite(value) ? value : 0;
}

// Parameters are taken by value because the coroutine can outlive the call: references to the
// caller's objects could dangle once it suspends.
QCoro::Task<RoadRoute> requestRoute(std::shared_ptr<OutsideHttpClient> client, QUrl url,
                                    OutsideRequestOptions options) {
  const HttpResponse response = co_await client->get(std::move(url), std::move(options));
  // Parsed whatever the content type says: some OSRM-compatible hosts label JSON as text.
  const Json reply = json::parseBoundedOrDiscarded(response.body.constBegin(), response.body.constEnd());
  co_return RoadRouteService::parseRoute(reply);
}

}  // namespace

const RoadRouteSettings& RoadRouteService::defaultSettings() { return defaults(); }

void RoadRouteService::setDefaultSettings(RoadRouteSettings settings) { defaults() = std::move(settings); }

RoadRouteService::RoadRouteService(RoadRouteSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)) {
  OutsideClientSettings client;
  client.defaultHeaders = HttpHeaders{{"Accept", "application/json"}};
  client.connectTimeout = m_settings.connectTimeout;
  client.receiveTimeout = m_settings.receiveTimeout;
  client.sendTimeout = m_settings.connectTimeout;
  client.timeSource = m_settings.timeSource;
  // Requests in flight hold the client until their reply is done with; it is deleted later, never
  // inside the reply's own signal.
  m_client = std::shared_ptr<OutsideHttpClient>(new OutsideHttpClient(std::move(client)),
                                                [](OutsideHttpClient* c) { c->deleteLater(); });
}

// Releasing m_client would not stop running requests, since each holds the client too.
RoadRouteService::~RoadRouteService() { abortAll(); }

void RoadRouteService::abortAll() {
  for (QNetworkReply* reply : m_client->network()->findChildren<QNetworkReply*>()) {
    if (reply->isFinished()) continue;
    // Aborted here and now; the progress signals an aborted reply may still send later must find
    // no listener, since the request they watched has ended by then.
    QObject::disconnect(reply, &QNetworkReply::requestSent, nullptr, nullptr);
    QObject::disconnect(reply, &QNetworkReply::metaDataChanged, nullptr, nullptr);
    QObject::disconnect(reply, &QNetworkReply::readyRead, nullptr, nullptr);
    // abort() emits finished, which is left connected above so that the waiting request ends.
    reply->abort();
  }
}

QCoro::Task<RoadRoute> RoadRouteService::fetchRoute(QList<MapLatLng> points) {
  return requestRoute(m_client, routeUrl(m_settings.baseUrl, points), OutsideRequestOptions{});
}

QString RoadRouteService::routePath(const QList<MapLatLng>& points) {
  QStringList parts;
  parts.reserve(points.size());
  for (const MapLatLng& p : points) parts << shortestDecimal(p.longitude) + QLatin1Char(',') + shortestDecimal(p.latitude);
  return QStringLiteral("/route/v1/driving/") + parts.join(QLatin1Char(';'));
}

QUrl RoadRouteService::routeUrl(const QString& baseUrl, const QList<MapLatLng>& points) {
  QUrl url = joinOutsideUrl(baseUrl, routePath(points));
  // Without geojson OSRM sends the geometry as an encoded string, which parseRoute rejects as no
  // geometry.
  const QueryParams query{{QStringLiteral("overview"), QStringLiteral("full")},
                          {QStringLiteral("geometries"), QStringLiteral("geojson")}};
  url.setQuery(QString::fromLatin1(query.encoded()), QUrl::StrictMode);
  return url;
}

RoadRoute RoadRouteService::parseRoute(const Json& reply) {
  if (!reply.is_object()) throw RoadRouteFormatError("the routing reply is not an object");
  const auto routes = reply.find("routes");
  if (routes == reply.end() || !routes->is_array() || routes->empty()) {
    throw RoadRouteFormatError("the routing reply holds no route");
  }
  const Json& first = routes->front();

  RoadRoute route;
  route.distanceKm = numberOrZero(first, "distance") / 1000.0;
  // Seconds to minutes: 90 gives 1.5 and so 2, 89 gives 1.
  route.durationMinutes = int(std::llround(numberOrZero(first, "duration") / 60.0));

  // Stays null when any level of geometry.coordinates is missing, which ends in the no-geometry
  // error below.
  const Json* coordinates = nullptr;
  if (first.is_object()) {
    const auto geometry = first.find("geometry");
    if (geometry != first.end() && geometry->is_object()) {
      const auto found = geometry->find("coordinates");
      if (found != geometry->end()) coordinates = &*found;
    }
  }
  if (coordinates && coordinates->is_array()) {
    for (const Json& entry : *coordinates) {
      if (!entry.is_array() || entry.size() < 2) continue;
      const Coordinate lng = classify(entry[0]);
      const Coordinate lat = classify(entry[1]);
      // Checked before the skip below, so [null, "x"] rejects the reply while [null, 30.1] only
      // drops its entry.
      if (lng == Coordinate::invalid || lat == Coordinate::invalid) {
        throw RoadRouteFormatError("a route coordinate is not a number");
      }
      if (lng == Coordinate::skip || lat == Coordinate::skip) continue;
      // The reply puts longitude first, MapLatLng latitude first: [31.2357, 30.0444] becomes
      // {30.0444, 31.2357}.
      route.points.append(MapLatLng{entry[1].get<double>(), entry[0].get<double>()});
    }
  }
  // Also reached when every entry was skipped.
  if (route.points.isEmpty()) throw RoadRouteFormatError("the route has no geometry");
  return route;
}

}  // namespace kivo
