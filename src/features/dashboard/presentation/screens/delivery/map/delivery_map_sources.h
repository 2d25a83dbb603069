#pragma once

// Where the live map's orders come from: the map feed, completed by the worker's order list (the
// overview) and by a lookup of the focused order; the richer of two rows for one order, the
// primary order, order-list rows turned into map rows, and the recorded path of an order's
// tracking. No address geocoder exists on the desktop, so a point without coordinates keeps its
// label alone.

#include "core/utils/json.h"
#include "core/widgets/map/map_lat_lng.h"
#include "features/dashboard/domain/delivery/delivery_map_payload.h"
#include "features/dashboard/domain/delivery/delivery_order_detail_payload.h"
#include "features/dashboard/domain/delivery/delivery_order_row.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

namespace delivery {

// Both the latitude and the longitude are present and finite.
bool hasPointCoords(const DeliveryMapPoint& point);
// Store to customer in kilometres; none unless both points have coordinates.
std::optional<double> rowDistanceKm(const DeliveryMapOrderRow& row);
// 2 for store coordinates, 1 for a store label, 1 for a customer label, 2 for customer coordinates.
int coordsScore(const DeliveryMapOrderRow& row);
// Of `present` and `other` for one order: when both have a distance and exactly one is beyond
// 1500 km, the other; else the higher score, `present` on a tie.
const DeliveryMapOrderRow& preferRicherOrder(const DeliveryMapOrderRow& present, const DeliveryMapOrderRow& other);

// The feed's rows by id (a later row of an id replacing the earlier), merged with the order-list
// rows and the focus row by preferRicherOrder, sorted by id as text ("10" before "9").
std::vector<DeliveryMapOrderRow> mergeEffectiveOrders(const std::vector<DeliveryMapOrderRow>& feed,
                                                      const std::vector<DeliveryMapOrderRow>& listRows,
                                                      const std::optional<DeliveryMapOrderRow>& focusRow);
// The order whose id is exactly the trimmed focused id, else the first; none for no orders.
std::optional<DeliveryMapOrderRow> primaryOrder(const std::vector<DeliveryMapOrderRow>& orders,
                                                const std::optional<QString>& focusedId);

// The first candidate that is not blank, trimmed; "" when none.
QString firstNonEmpty(const QStringList& candidates);
// A point with the first usable label and the coordinates when both are present and finite.
DeliveryMapPoint resolveOrderPoint(const QStringList& candidates, std::optional<double> lat, std::optional<double> lng);
// A map row of an order-list row: "to_customer" when its phase says so in any case or blanks,
// else "to_store"; the store labelled by its name, address or label, the customer by address or label.
DeliveryMapOrderRow mapOrderFromOrderRow(const DeliveryOrderRow& row);
// An order detail as a list row, without coordinates: id, display id, the store's name (as name
// and label), its address, the customer's address (as address and label), status and phase.
DeliveryOrderRow orderRowFromDetail(const DeliveryOrderDetail& detail);
// The order by its detail, else in the current list, else among the completed ones; none when
// all three fail or find nothing. Never throws.
QCoro::Task<std::optional<DeliveryOrderRow>> findOrderById(KivoHttpClient& http, QString orderId);

// The tracking reply's "data" object, else its "tracking" object, else the reply itself.
const Json& normalizeTracking(const Json& reply);
// A coordinate of a path entry: "lat" else "latitude", "lng" else "longitude", each a number or
// a text holding one.
std::optional<MapLatLng> latLngFromDynamicMap(const Json& entry);
// The first present of "path", "route" and "polyline_points" as coordinates; none for fewer than two.
std::optional<QList<MapLatLng>> pathPointsFromTracking(const Json& tracking);

}  // namespace delivery
}  // namespace kivo
