#pragma once

#include "core/platform/geolocation.h"
#include "core/widgets/map/map_lat_lng.h"
#include "features/dashboard/domain/delivery/delivery_map_payload.h"
#include "features/dashboard/presentation/screens/delivery/map/delivery_map_geometry.h"
#include "features/dashboard/presentation/screens/delivery/delivery_navigation.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_orders_screen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace kivo {

class GlassCard;
class KivoIconLabel;
class KivoMapView;
class KivoTimer;
class PositionSubscription;

namespace delivery {
class DeliveryRoadRouteClient;
}

// The delivery worker's live map: every current order (the overview) or one order (focused by the
// "order" of "/delivery/map?order=<id>"), the worker's position, the stores and customers, the
// road lines and the stops in visiting order, with the next stop and the hand-over to navigation
// applications. It reads the map feed at once and every 15 s (and on return to the application),
// follows the device (3 m steps), frames the tour or follows the worker unless the map was moved
// by hand in the last 4 s, and keeps the display on while the application is in front.
class DeliveryMapScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::seconds kRefreshEvery{15};
  static constexpr std::chrono::seconds kGestureHold{4};
  static constexpr std::chrono::seconds kFirstFixLimit{4};
  static constexpr double kDistanceFilterMeters = 3;
  static constexpr std::chrono::seconds kRouteReuseFor{15};
  static constexpr double kRouteReuseWithinMeters = 50;
  static constexpr double kFitPadding = 42;
  static constexpr double kFallbackZoom = 15;
  static constexpr double kFollowZoom = 16.8;
  static constexpr double kInitialZoom = 14.2;

  DeliveryMapScreen(std::optional<QString> focusedOrderId, DeliveryScreenDeps deps,
                    delivery::DeliveryLinkOpener opener = delivery::DeliveryLinkOpener(), QWidget* parent = nullptr);
  ~DeliveryMapScreen() override;

  // The same screen for another order (or the overview): the focus lookups, the tracking path and
  // the camera's marks are forgotten, then a silent refresh.
  void setFocusedOrderId(const std::optional<QString>& orderId);
  const std::optional<QString>& focusedOrderId() const { return m_focusedOrderId; }
  bool isFocusedView() const;

  QCoro::Task<void> refresh(bool silent = false);

  // What the screen draws from.
  std::vector<DeliveryMapOrderRow> effectiveOrders() const;
  std::optional<DeliveryMapOrderRow> primaryOrder() const;
  std::vector<delivery::OptimizedStop> tour() const;
  const std::optional<DeliveryMapPayload>& payload() const { return m_payload; }
  const std::optional<MapLatLng>& workerPosition() const { return m_position; }
  const std::optional<double>& heading() const { return m_heading; }
  const QString& errorText() const { return m_error; }
  bool isLoading() const { return m_loading; }
  bool isLocationUnavailable() const { return m_locationUnavailable; }
  bool isCameraPositioned() const { return m_cameraPositioned; }
  const std::optional<QString>& fitSignature() const { return m_fitSignature; }
  // The map's turn counter-clockwise, in degrees (0 north up; the heading when following).
  double mapRotation() const { return m_mapRotation; }
  const std::optional<QList<MapLatLng>>& driverRoute() const { return m_driverRoute; }
  const std::optional<QList<MapLatLng>>& legRoute() const { return m_legRoute; }
  const std::optional<QList<MapLatLng>>& overviewRoute() const { return m_overviewRoute; }
  const std::optional<QList<MapLatLng>>& trackingPath() const { return m_trackingPath; }
  const std::optional<DeliveryMapOrderRow>& focusFallbackRow() const { return m_focusFallbackRow; }
  KivoMapView* mapView() const { return m_map; }
  // The road-route requests made so far.
  int roadRouteRequests() const;
  // The directions link through every stop of `tour` from the worker's position.
  QString fullRouteLink(const std::vector<delivery::OptimizedStop>& tour) const;

signals:
  void refreshed();
  void routesBuilt();
  void redrawn();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Start, loading and the device.
  QCoro::Task<void> start();
  QCoro::Task<void> ensureLocationStream();
  void applyPosition(const GeoPosition& position);
  void setScreenAwake(bool on);
  // The order sources.
  QCoro::Task<void> ensureFocusOrderFallback(std::vector<DeliveryMapOrderRow> payloadOrders);
  QCoro::Task<void> ensureMenuOrdersFallback();
  QCoro::Task<void> ensureFocusedTrackingPath(std::optional<DeliveryMapOrderRow> primary);
  // The road lines.
  QCoro::Task<void> ensureRoutes();
  QCoro::Task<void> ensureMenuRoutes();
  QCoro::Task<void> ensureFocusedRoutes();
  QCoro::Task<void> ensureOverviewRoutes(std::vector<DeliveryMapOrderRow> rows);
  std::optional<QString> meKey() const;
  // The camera.
  void fitMapIfNeeded();
  void fitAfterNextFrame();
  bool shouldAutoFit(bool force = false) const;
  void followDriverIfNeeded(bool force);
  void handleMapReady();
  void rotateMapTo(double degrees);
  // Navigation.
  QCoro::Task<void> openAllStopsInGoogleMaps(std::vector<delivery::OptimizedStop> tour);
  QCoro::Task<void> openExternalNavigationFallback();
  void goBack();
  // Drawing.
  void buildOverlays();
  void scheduleRedraw();
  void redraw();
  void redrawMap(const std::vector<DeliveryMapOrderRow>& orders, const std::vector<delivery::OptimizedStop>& stops);
  void redrawTopBar(const std::vector<DeliveryMapOrderRow>& orders, const std::vector<delivery::OptimizedStop>& stops);
  void redrawPanel(const std::vector<DeliveryMapOrderRow>& orders, const std::vector<delivery::OptimizedStop>& stops);
  void layoutOverlays();
  void retranslate();
  QString text(const char* english, const char* arabic) const;
  TimeSource& time() const;

  std::optional<QString> m_focusedOrderId;
  DeliveryScreenDeps m_deps;
  delivery::DeliveryLinkOpener m_opener;
  std::unique_ptr<delivery::DeliveryRoadRouteClient> m_routes;

  // The screen.
  std::unique_ptr<KivoTimer> m_refreshTimer;
  std::unique_ptr<PositionSubscription> m_positionStream;
  bool m_locationUnavailable = false;
  QString m_error;
  bool m_loading = false;
  int m_refreshGeneration = 0;
  std::optional<DeliveryMapPayload> m_payload;
  std::optional<MapLatLng> m_position;
  std::optional<double> m_heading;
  std::optional<MapLatLng> m_followPoint;
  bool m_mapReady = false;
  bool m_fitPending = false;
  bool m_cameraPositioned = false;
  std::optional<QString> m_fitSignature;
  std::optional<qint64> m_lastGestureMs;
  double m_mapRotation = 0;
  bool m_panelExpanded = true;
  bool m_started = false;
  bool m_redrawQueued = false;

  // The order sources.
  std::vector<DeliveryMapOrderRow> m_listRows;
  bool m_listLoadRunning = false;
  std::optional<DeliveryMapOrderRow> m_focusFallbackRow;
  bool m_focusFallbackRunning = false;
  std::optional<QList<MapLatLng>> m_trackingPath;
  std::optional<QString> m_trackingOrderId;

  // The road lines.
  std::optional<QList<MapLatLng>> m_driverRoute;
  std::optional<QList<MapLatLng>> m_legRoute;
  std::optional<QString> m_legKey;
  std::optional<qint64> m_driverRequestMs;
  std::optional<MapLatLng> m_driverRequestPosition;
  std::optional<QString> m_driverTargetKey;
  std::optional<QList<MapLatLng>> m_overviewRoute;
  std::optional<QString> m_overviewKey;
  std::optional<qint64> m_overviewMs;
  bool m_focusedBuildRunning = false;
  bool m_overviewBuildRunning = false;

  // What is shown.
  KivoMapView* m_map = nullptr;
  GlassCard* m_topBar = nullptr;
  QToolButton* m_back = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_subtitle = nullptr;
  QToolButton* m_external = nullptr;
  QToolButton* m_refresh = nullptr;
  QWidget* m_refreshSpinner = nullptr;
  GlassCard* m_notice = nullptr;
  KivoIconLabel* m_noticeIcon = nullptr;
  QLabel* m_noticeText = nullptr;
  QPushButton* m_noticeExternal = nullptr;
  QWidget* m_floating = nullptr;
  QToolButton* m_recenter = nullptr;
  QToolButton* m_zoomIn = nullptr;
  QToolButton* m_zoomOut = nullptr;
  GlassCard* m_panel = nullptr;
  QWidget* m_panelContent = nullptr;
  QString m_panelKey;
};

}  // namespace kivo
