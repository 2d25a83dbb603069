/*
 * Shows an order's store and customer on a map in a dialog, joined by a line and, when known, the
 * length of the road route. showOrderRouteMapDialog opens the dialog only when both positions are
 * present and otherwise passes the address to openSellerMaps. The constructor draws a straight
 * line first and queues loadRoute, which requests the route, has readOrderRoute read the reply and
 * calls redrawRoute to show it. A failed or unusable reply leaves the straight line in place.
 * Closing the dialog cancels the token that a running load checks before it stores anything.
 */
#include "features/dashboard/presentation/screens/seller/orders/seller_order_route_map.h"

#include "core/theme/kivo_role.h"

#include "core/errors/format_error.h"
#include "core/network/cancel_token.h"
#include "core/network/kivo_map_tile_layer.h"
#include "core/network/outside_http_client.h"
#include "core/network/road_route_service.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/map/kivo_map_view.h"
#include "core/widgets/map/map_polyline.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo::seller {

namespace {

// Tests that the four coordinates are present, not their values, so a latitude of 0 still counts.
// The code below dereferences them only after this check.
bool hasBothPositions(const SellerOrder& order) {
  return order.sellerLat && order.sellerLng && order.customerLat && order.customerLng;
}

// A present coordinate must be a number; an absent one (missing or null) is no coordinate.
std::optional<double> routeNumber(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_number()) throw FormatError(QStringLiteral("a route coordinate is not a number"));
  return value.get<double>();
}

QString routeMapText(const QWidget* context, const char* english, const char* arabic) {
  return prefersArabic(context) ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
}

}  // namespace

// Reads the first route of the reply. A missing or misshapen part gives no reading, while a
// coordinate or distance of the wrong type throws FormatError; loadRoute treats both as having no
// route.
std::optional<OrderRouteReading> readOrderRoute(const Json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const auto routes = reply.find("routes");
  if (routes == reply.end() || !routes->is_array() || routes->empty() || !routes->front().is_object()) return std::nullopt;
  const Json& route = routes->front();
  const auto geometry = route.find("geometry");
  if (geometry == route.end() || !geometry->is_object()) return std::nullopt;
  const auto coordinates = geometry->find("coordinates");
  if (coordinates == geometry->end() || !coordinates->is_array() || coordinates->size() < 2) return std::nullopt;
  OrderRouteReading reading;
  for (const Json& pair : *coordinates) {
    // A pair that is too short, or has a null in it, is skipped without giving up the rest of the
    // line.
    if (!pair.is_array() || pair.size() < 2) continue;
    const std::optional<double> longitude = routeNumber(pair[0]);
    const std::optional<double> latitude = routeNumber(pair[1]);
    if (!longitude || !latitude) continue;
    // The reply puts longitude first and MapLatLng takes latitude first, so the pair [31.2, 30.0]
    // becomes latitude 30.0, longitude 31.2.
    reading.points << MapLatLng{*latitude, *longitude};
  }
  // Counted again because pairs may have been skipped: three pairs of which two hold nulls leave
  // one point, which makes no line.
  if (reading.points.size() < 2) return std::nullopt;
  // The distance is optional; without it the route is still drawn and only the distance chip stays
  // hidden.
  if (const auto distance = route.find("distance"); distance != route.end() && !distance->is_null()) {
    if (!distance->is_number()) throw FormatError(QStringLiteral("the route distance is not a number"));
    // Turns metres into kilometres: 3400 becomes 3.4.
    reading.distanceKm = distance->get<double>() / 1000;
  }
  return reading;
}

SellerOrderRouteMapDialog::SellerOrderRouteMapDialog(SellerOrder order, TimeSource* time, QWidget* parent)
    : KivoDialog(parent), m_order(std::move(order)), m_cancel(std::make_unique<CancelToken>()) {
  setObjectName(QStringLiteral("sellerRouteMap"));
  setCardWidth(840, 840);
  setCardHeight(700, 760);
  OutsideClientSettings settings;
  // The limits are short because the route is an extra: a service that does not answer should not
  // keep the loading layer over the map for long.
  settings.connectTimeout = std::chrono::seconds(5);
  settings.receiveTimeout = std::chrono::seconds(8);
  settings.sendTimeout = std::chrono::seconds(8);
  settings.timeSource = time;
  m_routeClient = std::make_unique<OutsideHttpClient>(settings);

  const QString title = routeMapText(parent, "Map & route", "الخريطة والمسار");
  setWindowTitle(title);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(12);

  auto* header = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  auto* heading = new QLabel(title, this);
  QFont headingFont = heading->font();
  headingFont.setBold(true);
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
  heading->setFont(headingFont);
  titles->addWidget(heading);
  titles->addWidget(new QLabel(routeMapText(parent, "Route from store to customer", "المسار من المحل إلى العميل"), this));
  header->addLayout(titles, 1);
  m_distanceChip = new QLabel(this);
  m_distanceChip->setObjectName(QStringLiteral("sellerRouteDistance"));
  setLook(m_distanceChip, KivoLook{.role = KivoRole::tintedBox, .tint = KivoColor::primary(), .ink = KivoColor::onPrimaryFill(),
                                   .shape = {.radius = 12, .padding = QMargins(12, 6, 12, 6), .weight = 800}});
  // Stays hidden until redrawRoute has a distance to show.
  m_distanceChip->hide();
  header->addWidget(m_distanceChip, 0, Qt::AlignTop);
  column->addLayout(header);

  // The map with its loading layer stacked in the same cell.
  auto* stack = new QWidget(this);
  auto* cell = new QGridLayout(stack);
  cell->setContentsMargins(0, 0, 0, 0);
  m_map = new KivoMapView(stack, time);
  m_map->setObjectName(QStringLiteral("sellerRouteMapView"));
  m_map->setTileLayer(kivoMapTileLayer(false));
  m_map->setRotationEnabled(false);
  m_map->setMinimumHeight(360);
  cell->addWidget(m_map, 0, 0);
  m_loadingLayer = new QWidget(stack);
  m_loadingLayer->setObjectName(QStringLiteral("sellerRouteLoading"));
  // Black at an alpha of 30 out of 255 only dims the map, so the markers and the straight line can
  // be seen while the route loads.
  setRole(m_loadingLayer, KivoRole::page, KivoColor::fixed(QColor(0, 0, 0, 30)));
  auto* spinnerBox = new QVBoxLayout(m_loadingLayer);
  spinnerBox->addWidget(new KivoSpinner(32, 3, KivoColor::primary(), m_loadingLayer), 0, Qt::AlignCenter);
  m_loadingLayer->hide();
  // Shares the map's grid cell and is created after it, which puts it on top of the map.
  cell->addWidget(m_loadingLayer, 0, 0);
  column->addWidget(stack, 1);

  const QString storeLabel = m_order.sellerLocationLabel.value_or(QString()).trimmed();
  const QString customerLabel = m_order.customerLocationLabel.value_or(QString()).trimmed();
  const QString storeText = storeLabel.isEmpty() ? routeMapText(parent, "Store", "المحل") : storeLabel;
  // Without both positions the map gets no markers, and redrawRoute and loadRoute return early as
  // well.
  if (hasBothPositions(m_order)) {
    const MapLatLng store{*m_order.sellerLat, *m_order.sellerLng};
    const MapLatLng customer{*m_order.customerLat, *m_order.customerLng};
    // Centres on the midpoint of the two positions: latitudes 30.0 and 30.2 give 30.1. The zoom is
    // fixed, not fitted to the distance between them.
    m_map->move(MapLatLng{(store.latitude + customer.latitude) / 2, (store.longitude + customer.longitude) / 2}, kZoom);
    auto* storeMarker = new KivoIconLabel(QStringLiteral("store"), 34, QColor(0x00, 0x96, 0x88));
    storeMarker->setObjectName(QStringLiteral("sellerRouteStoreMarker"));
    storeMarker->setToolTip(storeText);
    m_map->addMarker(storeMarker, store, QSizeF(44, 44), Qt::AlignCenter, false);
    auto* customerMarker = new KivoIconLabel(QStringLiteral("location_on"), 34, QColor(0xE5, 0x39, 0x35));
    customerMarker->setObjectName(QStringLiteral("sellerRouteCustomerMarker"));
    customerMarker->setToolTip(customerLabel.isEmpty() ? m_order.customerName : customerLabel);
    m_map->addMarker(customerMarker, customer, QSizeF(44, 44), Qt::AlignCenter, false);
  }
  // Draws the straight line before any request is made. It needs the map, the loading layer and
  // the chip, so it cannot move above their creation.
  redrawRoute();

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("sellerRoutePanel"));
  setRole(panel, KivoRole::outlinedBox, KivoColor::divider().at(0.7), KivoShape{.radius = 12});
  auto* lines = new QVBoxLayout(panel);
  // Captures the locals by reference, so it may only be called within this constructor.
  const auto addLine = [&](const QString& icon, const QString& text, const QString& name) {
    auto* row = new QHBoxLayout;
    row->addWidget(new KivoIconLabel(icon, 18, QColor(), panel));
    auto* label = new QLabel(text, panel);
    label->setObjectName(name);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    lines->addLayout(row);
  };
  // Takes the first text that is not empty: the location label, then the address, then the
  // customer's name.
  QString customerLine = customerLabel;
  if (customerLine.isEmpty()) customerLine = m_order.address.trimmed();
  if (customerLine.isEmpty()) customerLine = m_order.customerName;
  addLine(QStringLiteral("store"), storeText, QStringLiteral("sellerRouteStoreLine"));
  addLine(QStringLiteral("location_on"), customerLine, QStringLiteral("sellerRouteCustomerLine"));
  column->addWidget(panel);

  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  auto* close = new QPushButton(routeMapText(parent, "Close", "إغلاق"), this);
  close->setObjectName(QStringLiteral("sellerRouteClose"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  closeRow->addWidget(close);
  column->addLayout(closeRow);

  // Starts the load from the event loop, once construction is finished, which also gives the
  // creator time to connect to routeSettled. The timer is dropped if the dialog is destroyed
  // first.
  QTimer::singleShot(0, this, [this] { runRouteLoad(); });
}

// Covers a dialog that is destroyed without passing through done, so its request is cancelled in
// that case too.
SellerOrderRouteMapDialog::~SellerOrderRouteMapDialog() { m_cancel->cancel(); }

void SellerOrderRouteMapDialog::runRouteLoad() {
  // The task guards itself; nothing waits for it.
  runDetached(loadRoute());
}

// accept and reject both end up in done, so cancelling here covers the Close button as well as a
// dismissed dialog.
void SellerOrderRouteMapDialog::done(int result) {
  // The route client closes with the dialog, ending its request and its connection.
  m_cancel->cancel();
  // A request may still be suspended inside the client, so it is deleted from the event loop
  // rather than on the spot. Releasing it leaves m_routeClient null, which loadRoute checks, and
  // makes a second call to done skip this step.
  if (m_routeClient) m_routeClient.release()->deleteLater();
  KivoDialog::done(result);
}

// Gives one decimal and the unit in the dialog's language, such as "3.4 km", or an empty text
// while no distance is known.
QString SellerOrderRouteMapDialog::distanceText() const {
  if (!m_distanceKm) return {};
  return formatFixedDecimals(*m_distanceKm, 1) + routeMapText(this, " km", " كم");
}

// Brings the line, the loading layer and the chip in step with the members. Call it after changing
// m_routePoints, m_distanceKm or m_loadingRoute.
void SellerOrderRouteMapDialog::redrawRoute() {
  if (!hasBothPositions(m_order)) return;
  MapPolyline line;
  line.color = themeFor(this).scheme.primary;
  line.width = 5;
  // Fewer than two route points, as before the load ends or after it fails, fall back to the
  // straight line from store to customer.
  line.points = m_routePoints.size() >= 2
                    ? m_routePoints
                    : QList<MapLatLng>{{*m_order.sellerLat, *m_order.sellerLng}, {*m_order.customerLat, *m_order.customerLng}};
  m_map->setPolylines({line});
  m_loadingLayer->setVisible(m_loadingRoute);
  m_distanceChip->setVisible(m_distanceKm.has_value());
  m_distanceChip->setText(distanceText());
}

// Shows the loading layer, requests the road route and stores what could be read. Any failure ends
// in the catch block, so the steps that clear the loading state run in each case where the dialog
// still exists.
QCoro::Task<void> SellerOrderRouteMapDialog::loadRoute() {
  if (!hasBothPositions(m_order)) co_return;
  QPointer<SellerOrderRouteMapDialog> guard(this);
  m_loadingRoute = true;
  redrawRoute();
  const QList<MapLatLng> points{{*m_order.sellerLat, *m_order.sellerLng}, {*m_order.customerLat, *m_order.customerLng}};
  const QUrl url = RoadRouteService::routeUrl(RoadRouteService::defaultSettings().baseUrl, points);
  OutsideRequestOptions options;
  options.cancelToken = *m_cancel;
  try {
    // The dialog may have been closed before the queued load started, and done has then given the
    // client away. Throwing takes the same path as a failed request.
    if (!m_routeClient) throw std::runtime_error("the dialog is closed");
    const HttpResponse response = co_await m_routeClient->get(url, options);
    // The guard comes first because m_cancel belongs to the dialog and is gone with it. A dialog
    // that was closed but not yet destroyed is caught by the token.
    if (guard && !m_cancel->isCancelled()) {
      if (const std::optional<OrderRouteReading> reading = readOrderRoute(response.data)) {
        m_routePoints = reading->points;
        m_distanceKm = reading->distanceKm;
      }
    }
  } catch (...) {
    // The straight line stays; nothing is reported.
  }
  // Checked again because a failed request arrives here without passing the check above, and the
  // dialog may have been destroyed while it ran.
  if (!guard) co_return;
  m_loadingRoute = false;
  redrawRoute();
  // Sent after success and failure alike, once the final line is drawn; it is not sent when a
  // position is missing or the dialog is gone.
  emit routeSettled();
}

QCoro::Task<void> showOrderRouteMapDialog(QWidget* context, SellerOrder order, std::function<QCoro::Task<bool>(QString)> launch) {
  // With a coordinate missing there is no route to draw, so the address is opened through the
  // launcher instead. This comes before the context check, so it also runs with a null context.
  if (!hasBothPositions(order)) {
    co_await openSellerMaps(context, order.address, std::move(launch));
    co_return;
  }
  if (!context) co_return;
  QPointer<SellerOrderRouteMapDialog> dialog = new SellerOrderRouteMapDialog(std::move(order), nullptr, context);
  co_await openKivoDialog(dialog);
}

}  // namespace kivo::seller
