#pragma once

#include "core/widgets/map/map_lat_lng.h"
#include "features/dashboard/domain/delivery/delivery_map_payload.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace kivo {

class KivoMapView;
class KivoTimer;
class PositionSubscription;

namespace delivery {

class DeliveryRoadRouteClient;

// The small map under the order the worker has just taken: the worker, the order's store and
// customer, the road from the worker to the current target and the road from the store to the
// customer (straight lines while there is no road). It reads the map feed at once and every 15 s,
// follows the device position (10 m steps) and frames everything unless the map was moved by hand
// in the last 20 s. No texts, buttons or error display.
class InlineDeliveryRouteMap : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::seconds kRefreshEvery{15};
  static constexpr std::chrono::seconds kGestureHold{20};
  static constexpr double kDistanceFilterMeters = 10;

  InlineDeliveryRouteMap(QString orderId, DeliveryScreenDeps deps, QWidget* parent = nullptr);
  ~InlineDeliveryRouteMap() override;

  // The order shown follows at the next draw, refresh or route build.
  void setOrderId(const QString& orderId);
  const QString& orderId() const { return m_orderId; }

  QCoro::Task<void> refresh(bool silent = false);

  // The order whose id is the trimmed order id, else the feed's first; none without orders.
  std::optional<DeliveryMapOrderRow> shownOrder() const;
  const std::optional<DeliveryMapPayload>& payload() const { return m_payload; }
  const std::optional<MapLatLng>& workerPosition() const { return m_position; }
  const std::optional<QList<MapLatLng>>& driverRoute() const { return m_driverRoute; }
  const std::optional<QList<MapLatLng>>& legRoute() const { return m_legRoute; }
  bool isLoading() const { return m_loading; }
  bool isMapReady() const { return m_mapReady; }
  bool isCameraPositioned() const { return m_cameraPositioned; }
  KivoMapView* mapView() const { return m_map; }
  // The height for a window `windowHeight` high: 300 from 760 on, else 240.
  static int heightFor(int windowHeight);

signals:
  void refreshed();
  void routesBuilt();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QCoro::Task<void> start();
  QCoro::Task<void> ensureLocationStream();
  QCoro::Task<void> ensureRoutes();
  void fitMapIfNeeded();
  bool shouldAutoFit() const;
  void handleMapReady();
  void redraw();
  void updateHeight();
  TimeSource& time() const;

  QString m_orderId;
  DeliveryScreenDeps m_deps;
  std::unique_ptr<DeliveryRoadRouteClient> m_routes;
  std::unique_ptr<KivoTimer> m_refreshTimer;
  std::unique_ptr<PositionSubscription> m_positionStream;
  std::optional<DeliveryMapPayload> m_payload;
  std::optional<MapLatLng> m_position;
  std::optional<QList<MapLatLng>> m_driverRoute;
  std::optional<QList<MapLatLng>> m_legRoute;
  bool m_loading = false;
  int m_refreshGeneration = 0;
  std::optional<qint64> m_lastGestureMs;
  bool m_cameraPositioned = false;
  bool m_mapReady = false;
  bool m_fitPending = false;
  bool m_routesRunning = false;
  bool m_started = false;
  KivoMapView* m_map = nullptr;
  QWidget* m_spinnerBadge = nullptr;
};

}  // namespace delivery
}  // namespace kivo
