#pragma once

#include "core/widgets/map/map_lat_lng.h"
#include "features/dashboard/domain/admin/orders/admin_order_details.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace kivo {

class KivoDeliveryMotorcycleMarker;
class KivoMapView;

namespace admin {

class AdminOrderTracking;

// The "Location & distance" card of the order page: the store, the customer and the courier on a
// map with the planned road, the trail and the courier's leg, the follow and centre buttons, the
// courier's card and the two places. The map keeps its camera and tiles for the page's life; the
// texts follow each tracking change and the marker each frame of its glide.
class AdminOrderMapSection : public QWidget {
  Q_OBJECT
public:
  static constexpr int kMapHeight = 280;
  static constexpr double kCourierZoom = 15;

  AdminOrderMapSection(AdminOrderTracking* tracking, const AdminOrderDetailsOrder& order, QWidget* parent = nullptr);

  // A newer record of the order.
  void setOrder(const AdminOrderDetailsOrder& order);
  // The tracking state changed: texts, buttons and the map.
  void refresh();
  // One frame of the glide: the courier, the lines and its coordinates.
  void refreshFrame();
  // Moves the camera to `point` (at the current zoom when none is given).
  void moveCamera(const MapLatLng& point, std::optional<double> zoom = std::nullopt);

  KivoMapView* mapView() const { return m_map; }
  KivoDeliveryMotorcycleMarker* courierMarker() const;
  // The courier as the section draws it: the glide's, the last fix, else the order's.
  std::optional<MapLatLng> shownCourier() const;

protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  QString courierName() const;
  QString courierPhase() const;
  void rebuildTexts();
  void buildHeader();
  void buildDetails();
  void updateMap();
  void updateCoordinates();

  QPointer<AdminOrderTracking> m_tracking;
  AdminOrderDetailsOrder m_order;
  QVBoxLayout* m_column = nullptr;
  QWidget* m_header = nullptr;
  QWidget* m_mapBox = nullptr;
  KivoMapView* m_map = nullptr;
  QWidget* m_details = nullptr;
  QPointer<QLabel> m_coordinates;
  int m_storeMarker = 0;
  int m_customerMarker = 0;
  int m_courierMarker = 0;
};

}  // namespace admin
}  // namespace kivo
