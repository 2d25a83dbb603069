#pragma once

// The road line between two points from the OSRM-compatible routing service of the deployment
// (RoadRouteService::defaultSettings' address), as the delivery maps ask for it: each map owns one
// client of its own, without the service API's token, cookies or headers, with time-outs of 5 s
// to connect and 8 s to send and receive; destroying the client ends its requests (on the next turn
// of the event loop, each failing as cancelled).

#include "core/utils/json.h"
#include "core/utils/time_source.h"
#include "core/widgets/map/map_lat_lng.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace kivo {

class OutsideHttpClient;

namespace delivery {

// "<base>/route/v1/driving/<from lng>,<from lat>;<to lng>,<to lat>?overview=full&geometries=geojson",
// each number in its shortest form ("31.0").
QUrl roadRouteUrl(const QString& baseUrl, const MapLatLng& from, const MapLatLng& to);

// The line of a reply: the first route's geometry, [lng, lat] pairs in travel order. Pairs that
// are no list, are short or hold a null are skipped; any other entry that is no number spoils the
// whole reply. None for fewer than two points or any other shape.
std::optional<QList<MapLatLng>> readRoadRoute(const Json& reply);

class DeliveryRoadRouteClient {
public:
  explicit DeliveryRoadRouteClient(TimeSource* time = nullptr);
  ~DeliveryRoadRouteClient();
  DeliveryRoadRouteClient(const DeliveryRoadRouteClient&) = delete;
  DeliveryRoadRouteClient& operator=(const DeliveryRoadRouteClient&) = delete;

  // The road from `from` to `to`, or none: every failure (transport, time-out, status, shape)
  // gives none, and so does a client destroyed while it waits. Never throws.
  QCoro::Task<std::optional<QList<MapLatLng>>> fetchOsrmRoute(MapLatLng from, MapLatLng to);

  int requestsStarted() const { return m_requests; }

private:
  std::unique_ptr<OutsideHttpClient> m_client;
  int m_requests = 0;
};

}  // namespace delivery
}  // namespace kivo
