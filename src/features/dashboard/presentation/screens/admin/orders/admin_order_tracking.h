#pragma once

// The courier of an open order followed live on the administration's order page: the rules that
// read positions, routes and distances, and the tracker that polls the service every 4 s, glides
// the courier between fixes, keeps the trail and loads the road route and the courier's leg from
// the routing service through a client of its own.
//
//   AdminOrderTracking tracking(orderId, http, time, hooks, page);
//   tracking.ensureTrackingStarted(order);  // after every build of the page

#include "core/utils/json.h"
#include "core/widgets/map/map_lat_lng.h"
#include "features/dashboard/domain/admin/orders/admin_order_details.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kivo {

class KivoHttpClient;
class KivoTimer;
class OutsideHttpClient;
class TimeSource;

namespace admin {

// ---- Rules -------------------------------------------------------------------------------------

// A coordinate read from JSON: a number as it is, anything else parsed from its text; none when
// it is absent, unparsable, not finite or outside [-90, 90] (latitude) or [-180, 180].
std::optional<double> asRouteCoordinate(const Json& value, bool latitude);
// "lat" and "lng" of an object through that rule; none unless both are valid.
std::optional<MapLatLng> routePositionOf(const Json& point);
// The valid positions of the objects of a list, in order.
QList<MapLatLng> routePositionsOf(const Json& points);

// The store and the customer where the order places them.
std::optional<MapLatLng> orderStorePosition(const AdminOrderDetailsOrder& order);
std::optional<MapLatLng> orderCustomerPosition(const AdminOrderDetailsOrder& order);

// A status the courier is no longer followed in: it holds "delivered", "completed" or "cancel" in
// any letter case, or "مكتمل" or "ملغي".
bool orderTrackingFinal(const QString& status);

// "30.044400,31.235700->30.038400,31.210900": store then customer, six decimals; none unless all
// four coordinates are present.
std::optional<QString> orderRouteKey(const AdminOrderDetailsOrder& order);

// A road from the routing service: its points and, when the reply gave one, its length.
struct AdminRoadRoute {
  QList<MapLatLng> points;
  std::optional<double> distanceKm;
  bool operator==(const AdminRoadRoute&) const = default;
};
// The first route of a reply: its GeoJSON line must hold more than one entry, of which at least
// two valid [lng, lat] pairs; a "distance" (metres) that is present must be a number. None
// otherwise.
std::optional<AdminRoadRoute> readAdminRoadRoute(const Json& reply);

// The distance on the WGS-84 ellipsoid in whole metres; none where it cannot be worked out.
std::optional<double> orderMetres(const MapLatLng& a, const MapLatLng& b);
// Two different places that ended up on one point: all four coordinates, store and customer at
// most 25 m apart, and two location labels that are both present and differ.
bool looksLikeCollapsedApproximation(const AdminOrderDetailsOrder& order);
// The straight store-to-customer distance in whole kilometres, none without both positions or for
// a collapsed approximation.
std::optional<double> straightOrderDistanceKm(const AdminOrderDetailsOrder& order);
// "12.3 km" from 10 on, "3.46 km" below; " كم" in Arabic.
QString distanceLabel(double km, bool arabic);

// Where the courier is heading by its phase: the customer for "to_customer", the store for
// "to_store" or no phase, nothing for any other phase.
std::optional<MapLatLng> courierLegTarget(const QString& phase, const AdminOrderDetailsOrder& order);

// ---- The tracker -------------------------------------------------------------------------------

// The tracking state of one order page. Polls, the glide and the route loads run on the page's
// clock; every reply is checked against the tracker still living. Failures are silent: what is
// shown stays until a later poll, build or leg check does better.
class AdminOrderTracking : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kPollInterval{4000};
  static constexpr std::chrono::milliseconds kGlideDuration{3200};
  static constexpr std::chrono::milliseconds kGlideFrame{16};
  // The least time between two requests for the courier's leg, whatever became of the last one.
  static constexpr std::chrono::milliseconds kLegSpacing{6000};
  static constexpr double kLegStartMoveMetres = 75;
  static constexpr double kLegTargetMoveMetres = 25;
  static constexpr double kLegDropMetres = 50;
  static constexpr double kTrailStepDegrees = 0.00005;

  struct Hooks {
    std::function<QString()> shownStatus;                // the status of the record the page shows
    std::function<void(AdminOrderDetails)> showRecord;  // a record the silent refresh fetched
  };

  // `orderId` is the page's route id: every poll and refresh goes by it.
  AdminOrderTracking(QString orderId, KivoHttpClient* http, TimeSource& time, QString routingBaseUrl, Hooks hooks,
                     QObject* parent = nullptr);
  ~AdminOrderTracking() override;

  // Seeds what is still empty from the order and starts or stops the 4 s poll by its status.
  void ensureTrackingStarted(const AdminOrderDetailsOrder& order);
  // Loads the store-to-customer road once per route key (while none runs).
  void ensureRouteLoaded(const AdminOrderDetailsOrder& order);
  // One poll of the courier's position; nothing while one runs. Never fails.
  QCoro::Task<void> pollDriverLocation();
  // Asks for the courier's road to `target` when the held one no longer fits.
  void ensureActiveLegLoaded(const MapLatLng& courier, const MapLatLng& target);

  // The road distance when this order's route is loaded, else the straight one.
  std::optional<double> distanceKm(const AdminOrderDetailsOrder& order) const;
  // The planned road of this order when it is the loaded one (two points or more), else empty.
  QList<MapLatLng> routeFor(const AdminOrderDetailsOrder& order) const;

  // The courier as drawn now: part-way through the glide, else the last fix.
  std::optional<MapLatLng> currentDriverPos() const;
  std::optional<double> currentDriverHeading() const;
  std::optional<MapLatLng> lastDriverPos() const { return m_lastDriver; }
  std::optional<double> storedHeading() const { return m_heading; }
  std::optional<QString> phase() const { return m_phase; }
  std::optional<QString> updatedAt() const { return m_updatedAt; }
  std::optional<QString> driverName() const { return m_driverName; }
  const QList<MapLatLng>& trail() const { return m_trail; }
  const std::optional<QList<MapLatLng>>& legPoints() const { return m_legPoints; }
  bool isPolling() const { return m_timer != nullptr; }
  bool pollRunning() const { return m_pollRunning; }
  int pollCount() const { return m_pollCount; }
  bool gliding() const;
  bool autoFollow() const { return m_autoFollow; }
  void setAutoFollow(bool on);

signals:
  // The tracking state changed (a fix, its texts, the trail, a route or a leg).
  void changed();
  // One frame of the glide: the drawn courier moved.
  void glideFrame();
  // Auto-follow: the camera goes to the new fix at its current zoom.
  void followCourier(kivo::MapLatLng position);

private:
  struct RoadFetch {
    std::optional<AdminRoadRoute> route;  // none for a failure or an unusable reply
    bool failed = false;                  // the request itself failed
  };
  QCoro::Task<void> silentRefreshOrder();
  QCoro::Task<void> loadRouteForOrder(MapLatLng store, MapLatLng customer, QString key);
  QCoro::Task<void> loadActiveLeg(MapLatLng from, MapLatLng to);
  QCoro::Task<RoadFetch> fetchRoad(MapLatLng from, MapLatLng to);
  void glideTick();
  void startTimer();

  QString m_orderId;
  KivoHttpClient* m_http;
  TimeSource& m_time;
  QString m_routingBase;
  Hooks m_hooks;
  OutsideHttpClient* m_routing = nullptr;

  std::optional<QList<MapLatLng>> m_routePoints;
  std::optional<double> m_routeDistanceKm;
  QString m_routeKey;  // of the route held
  bool m_routeLoading = false;

  std::unique_ptr<KivoTimer> m_timer;
  int m_pollCount = 0;
  bool m_silentRefreshing = false;
  bool m_autoFollow = false;
  std::optional<MapLatLng> m_lastDriver;
  std::optional<double> m_heading;
  std::optional<QString> m_phase;
  std::optional<QString> m_updatedAt;
  std::optional<QString> m_driverName;
  bool m_pollRunning = false;
  QList<MapLatLng> m_trail;

  std::optional<QList<MapLatLng>> m_legPoints;
  std::optional<MapLatLng> m_legStart;
  std::optional<MapLatLng> m_legTarget;
  std::optional<qint64> m_legRequestedAtMs;
  bool m_legLoading = false;

  std::unique_ptr<KivoTimer> m_glide;
  qint64 m_glideStartMs = 0;
  bool m_glideRunning = false;
  std::optional<MapLatLng> m_glideFrom;
  std::optional<MapLatLng> m_glideTo;
  double m_glideHeadingFrom = 0;
  double m_glideHeadingTo = 0;
};

}  // namespace admin
}  // namespace kivo
