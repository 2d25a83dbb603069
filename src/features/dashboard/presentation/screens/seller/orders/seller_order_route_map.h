#pragma once

#include "core/utils/json.h"
#include "core/widgets/map/map_lat_lng.h"
#include "features/dashboard/domain/seller/seller_order.h"

#include "core/widgets/kivo_dialog.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace kivo {

class CancelToken;
class KivoMapView;
class OutsideHttpClient;
class TimeSource;

namespace seller {

// What a routing reply gives the map: the road in travel order and its length, when the reply
// holds at least two usable points.
struct OrderRouteReading {
  QList<MapLatLng> points;
  std::optional<double> distanceKm;
  bool operator==(const OrderRouteReading&) const = default;
};
// None when the reply is no usable route; throws FormatError when a coordinate or the distance
// is present but not a number.
std::optional<OrderRouteReading> readOrderRoute(const Json& reply);

// The map of an order's road from the store to the customer, with its length once the routing
// service answers; a straight line until then (or when it never does).
class SellerOrderRouteMapDialog : public KivoDialog {
  Q_OBJECT
public:
  static constexpr double kZoom = 11.5;

  SellerOrderRouteMapDialog(SellerOrder order, TimeSource* time = nullptr, QWidget* parent = nullptr);
  ~SellerOrderRouteMapDialog() override;

  bool isLoadingRoute() const { return m_loadingRoute; }
  const QList<MapLatLng>& routePoints() const { return m_routePoints; }
  std::optional<double> distanceKm() const { return m_distanceKm; }
  KivoMapView* mapView() const { return m_map; }
  QString distanceText() const;

signals:
  void routeSettled();

protected:
  void done(int result) override;

private:
  QCoro::Task<void> loadRoute();
  void runRouteLoad();
  void redrawRoute();

  SellerOrder m_order;
  std::unique_ptr<OutsideHttpClient> m_routeClient;
  std::unique_ptr<CancelToken> m_cancel;
  QList<MapLatLng> m_routePoints;
  std::optional<double> m_distanceKm;
  bool m_loadingRoute = false;
  KivoMapView* m_map = nullptr;
  QWidget* m_loadingLayer = nullptr;
  QLabel* m_distanceChip = nullptr;
};

// Opens the route map when the order carries both positions, else the map search for its
// address. Completes when the dialog or the search is done.
QCoro::Task<void> showOrderRouteMapDialog(QWidget* context, SellerOrder order,
                                          std::function<QCoro::Task<bool>(QString)> launch = {});

}  // namespace seller
}  // namespace kivo
