/*
 * Declares the tracking page and what it needs from outside. Creating it sends nothing: the first
 * show starts a refresh and the poll. Replies are held in m_reply and m_order, the courier's
 * moving place in m_shownCourier and m_shownHeading, and the widgets are drawn from these. The
 * read-only accessors expose that state, and the two signals tell when a refresh or a road request
 * has ended.
 */
#pragma once

#include "core/network/road_route_service.h"
#include "core/utils/json.h"
#include "core/widgets/map/map_lat_lng.h"
#include "core/widgets/system_back.h"
#include "features/auth/domain/app_user.h"
#include "features/customer/domain/customer_order_details.h"
#include "features/customer/presentation/orders/order_screen.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;
class QToolButton;

namespace kivo {

class KivoDeliveryMotorcycleMarker;
class KivoMapView;
class KivoPullToRefresh;
class KivoTimer;
class OutsideHttpClient;

struct CustomerOrderTrackingDeps : CustomerOrderScreensDeps {
  std::function<std::optional<AppUser>()> currentUser;  // the viewer; none counts as a customer
  RoadRouteSettings routing = RoadRouteService::defaultSettings();
};

// The live tracking page of one order: where the store, the customer and the courier are, the
// courier's line to the customer by road, status, phase, expected time and whom to call. Polls
// every 15 s until the order (as first fetched) is finished, and glides the courier marker
// between reported positions over 2.8 s.
class CustomerOrderTrackingScreen : public QWidget, public SystemBackRule {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kPollInterval{15000};
  static constexpr std::chrono::milliseconds kMoveDuration{2800};
  // At 16 ms a frame, one glide of 2800 ms takes about 175 ticks.
  static constexpr std::chrono::milliseconds kFrame{16};

  CustomerOrderTrackingScreen(std::int64_t orderId, CustomerOrderTrackingDeps deps, QWidget* parent = nullptr);
  ~CustomerOrderTrackingScreen() override;

  std::int64_t orderId() const { return m_orderId; }
  // The timer's existence is the flag: false before the first show and again once the order is
  // final.
  bool isPolling() const { return m_pollTimer != nullptr; }
  bool isLoading() const { return m_loading; }
  QString errorText() const { return m_errorText; }
  const std::optional<Json>& trackingReply() const { return m_reply; }
  const std::optional<CustomerOrderDetails>& order() const { return m_order; }
  // The point on screen, which during a glide lies between two reported positions.
  std::optional<MapLatLng> displayedCourier() const { return m_shownCourier; }
  std::optional<double> displayedHeading() const { return m_shownHeading; }
  const std::optional<QList<MapLatLng>>& roadRoute() const { return m_roadRoute; }
  // Null until a drawing has at least one coordinate to show.
  KivoMapView* mapView() const { return m_map; }
  KivoDeliveryMotorcycleMarker* courierMarker() const;

  // Loud by default; the poll passes true, which leaves m_loading down.
  QCoro::Task<void> refresh(bool silent = false);
  void handleBack();
  bool handleSystemBack() override;

signals:
  void refreshFinished();
  void roadRouteSettled();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void animationTick();
  void ensureRoadRoute(const MapLatLng& courier, const MapLatLng& customer);
  QCoro::Task<void> loadRoadRoute(MapLatLng courier, MapLatLng customer, QString key);
  void rebuild();
  void updateMap(const Json& record, bool onTheWay, const std::optional<MapLatLng>& courier);
  QWidget* contactTile(const QString& role, const QString& name, const QString& phone, const QString& secondary);
  QString text(const char* english, const char* arabic) const;
  TimeSource& time() const;

  std::int64_t m_orderId;
  CustomerOrderTrackingDeps m_deps;
  bool m_started = false;
  std::unique_ptr<KivoTimer> m_pollTimer;
  bool m_loading = false;
  QString m_errorText;
  // The reply as it came; each reader normalizes it anew.
  std::optional<Json> m_reply;
  // Fetched until one request succeeds, then kept for the life of the page.
  std::optional<CustomerOrderDetails> m_order;
  std::optional<MapLatLng> m_shownCourier;
  std::optional<double> m_shownHeading;
  std::unique_ptr<KivoTimer> m_animation;
  qint64 m_animationStartMs = 0;
  // Ends of the current glide; they stay set after it, and the next one overwrites them.
  std::optional<MapLatLng> m_moveFrom;
  std::optional<MapLatLng> m_moveTo;
  std::optional<double> m_headingFrom;
  std::optional<double> m_headingTo;
  OutsideHttpClient* m_routeClient = nullptr;
  std::optional<QList<MapLatLng>> m_roadRoute;
  // The key last asked for, set before the reply is in.
  std::optional<QString> m_lastRouteKey;
  bool m_routeLoading = false;

  QToolButton* m_back = nullptr;
  QLabel* m_title = nullptr;
  KivoPullToRefresh* m_pull = nullptr;
  QWidget* m_body = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QWidget* m_mapBox = nullptr;
  KivoMapView* m_map = nullptr;
  QWidget* m_noCoordinates = nullptr;
  // Replaced at each redraw; the QPointer turns null when the old label is deleted.
  QPointer<QLabel> m_courierPointValue;
  // Marker ids given by the map, 0 for no marker.
  int m_storeMarker = 0;
  int m_customerMarker = 0;
  int m_courierMarker = 0;
};

}  // namespace kivo
