#pragma once

#include "core/network/road_route_service.h"
#include "core/utils/json.h"
#include "core/widgets/map/map_lat_lng.h"

#include <QFrame>
#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace kivo {

class KivoMapView;
class KivoTimer;
class RideRouteCaptainAvatar;
class TimeSource;

// The map card of one ride: the road route for the ride's status (straight segments when the
// routing service fails), pickup, stops, drop-off and the recorded track, the captain's vehicle
// gliding between reports, camera buttons and Google Maps navigation toward the current target.
// The parent hands it every fresh ride record; the card decides itself when to ask for a route.
class RideRouteMapWidget : public QFrame {
  Q_OBJECT
public:
  static constexpr int kExpandedHeight = 440;
  static constexpr int kGlideMs = 1400;
  static constexpr double kInitialZoom = 14.2;

  // `time` drives the glide, the delayed fit and the routing time-outs (the system clock when
  // null); `routing` says where the routing service is.
  RideRouteMapWidget(Json ride, bool isCaptainView, int height, QWidget* parent = nullptr,
                     TimeSource* time = nullptr, RoadRouteSettings routing = RoadRouteService::defaultSettings());
  ~RideRouteMapWidget() override;

  // A fresh record of the same ride, as the ride screens pass it on every poll.
  void setRide(Json ride);
  const Json& ride() const { return m_ride; }

  // What the card shows now.
  const QList<MapLatLng>& routePoints() const { return m_routePoints; }
  QList<MapLatLng> displayedRoutePoints() const;
  bool isRouting() const { return m_routing; }
  bool isExpanded() const { return m_expanded; }
  bool isFollowing() const { return m_following; }
  std::optional<double> routeDistanceKm() const { return m_distanceKm; }
  std::optional<int> routeDurationMinutes() const { return m_durationMinutes; }
  std::optional<MapLatLng> currentCaptainPosition() const;
  double currentCaptainHeading() const;
  KivoMapView* mapView() const { return m_map; }

signals:
  // A routing answer (or failure) came back; `applied` is false when a newer load had replaced it.
  void routeAnswerArrived(bool applied);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  static QCoro::Task<> requestRoute(QPointer<RideRouteMapWidget> self, RoadRouteService* service,
                                    QList<MapLatLng> points, quint64 generation);
  void loadRoute();
  void applyRouteAnswer(quint64 generation, const std::optional<RoadRoute>& route, const QList<MapLatLng>& straight);
  void scheduleFitMapBounds();
  void fitMapBounds();
  void applyCaptainReport(const Json& ride);
  void startGlide();
  void glideTick();
  double glideProgress() const;

  void toggleFollow();
  void toggleExpanded();
  void openNavigation();

  void refresh();
  void refreshTexts();
  void refreshMarkers();
  void dropMarker(int id);
  void refreshLines();
  void refreshCaptain();
  void layoutOverlays();
  void styleRoundButton(QToolButton* button, const QColor& foreground, const QColor& background);

  Json m_ride;
  bool m_captainView;
  int m_height;
  TimeSource* m_time;
  std::unique_ptr<RoadRouteService> m_routeService;

  QList<MapLatLng> m_routePoints;
  bool m_routing = false;
  bool m_expanded = false;
  bool m_following = true;
  bool m_mapDrawn = false;
  bool m_closing = false;
  std::optional<double> m_distanceKm;
  std::optional<int> m_durationMinutes;
  // Every route load takes the next number; only the newest load's answer is applied.
  quint64 m_routeGeneration = 0;

  std::optional<MapLatLng> m_fromPosition;
  std::optional<MapLatLng> m_toPosition;
  double m_fromHeading = 0;
  double m_toHeading = 0;
  std::optional<qint64> m_glideStartMs;  // none: no glide has run (t is 1)
  std::unique_ptr<KivoTimer> m_glideTimer;

  QLabel* m_badge = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_subtitle = nullptr;
  QLabel* m_chip = nullptr;
  QWidget* m_mapArea = nullptr;
  KivoMapView* m_map = nullptr;
  QToolButton* m_followButton = nullptr;
  QToolButton* m_fitRouteButton = nullptr;
  QToolButton* m_recenterButton = nullptr;
  QToolButton* m_expandButton = nullptr;
  QFrame* m_routingPill = nullptr;
  QLabel* m_routingText = nullptr;
  QPushButton* m_navigateButton = nullptr;
  // What the pickup, stop and drop-off markers show; they are rebuilt only when it changes.
  struct MarkerKey {
    std::optional<MapLatLng> pickup;
    QList<MapLatLng> stops;
    std::optional<MapLatLng> dropoff;
    bool arabic = false;
    bool operator==(const MarkerKey&) const = default;
  };
  std::optional<MarkerKey> m_markerKey;
  QList<int> m_placeMarkers;
  int m_captainMarker = 0;
  QPointer<RideRouteCaptainAvatar> m_captainAvatar;
};

}  // namespace kivo
