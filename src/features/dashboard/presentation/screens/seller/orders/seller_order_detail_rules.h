#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/seller/seller_delivery_ops_payload.h"
#include "features/dashboard/domain/seller/seller_order.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kivo::seller {

// The order detail's own rules: which status moves, buttons and prompts it offers for an order,
// and where it finds the driver of an order.

// The order's status code, "pending" when the status is blank.
QString detailStatusCode(const SellerOrder& order);
// The statuses the detail's status control offers, the current one first. Delivery orders end
// their flow at "assigned_to_delivery"; pickup orders go on to "delivered".
QStringList detailStatusOptionsFor(const QString& status, const QString& fulfillmentType, const SellerOrder& order);
bool canPrintSellerOrder(const QString& code);
// Not for card payments, nor once the order has left for delivery, arrived or been cancelled.
bool canEditSellerOrderItems(const SellerOrder& order);
// A delivered cash order settled outside the platform whose cash is not confirmed yet.
bool canConfirmSellerOrderCash(const SellerOrder& order);
bool showsDetailStatusControl(const SellerOrder& order);
// A delivery order that may move on to "assigned_to_delivery": a store or a service driver.
bool showsDetailDriverButtons(const SellerOrder& order);
// "Preparing - visible to drivers" for a confirmed delivery order the drivers see, else the
// display status text.
QString detailStatusText(const SellerOrder& order, const QString& code, bool arabic);
// A move to "delivered" that the service answered with a store-managed cash order settled
// outside the platform and not yet confirmed.
bool shouldAutoConfirmDetailCash(const SellerOrder& updated, const QString& code);
// The sum of quantity x unit price over the lines.
double sellerOrderLinesSubtotal(const std::vector<SellerOrderItem>& items);

// Layout: the info grid's columns for its width; whether summary and customer stand side by side.
int orderInfoGridColumns(int width);
bool detailCardsSideBySide(int screenWidth, int areaWidth);

// ---- Driver information ----------------------------------------------------------------------

struct OrderDriverInfo {
  QString name;
  QString phone;
  bool operator==(const OrderDriverInfo&) const = default;
};

// The first usable phone of a contact map ("phone", "mobile", ... then the inner "user" map).
QString readContactPhone(const Json& map);
// The first usable name of a contact map ("name", "full_name", ...).
QString readContactName(const Json& map);
// The inner "tracking" map when there is one, else the map itself.
Json normalizeTrackingMap(const Json& tracking);
// The driver named by a tracking answer, none when it names nobody.
std::optional<OrderDriverInfo> driverInfoFromTracking(const Json& tracking);

// What the delivery operations tell about the driver of an order.
struct DriverInfoFromOps {
  bool askTracking = false;  // nothing decided: the tracking answer may still name the driver
  std::optional<OrderDriverInfo> info;
};
DriverInfoFromOps driverInfoFromDeliveryOps(const SellerDeliveryOpsPayload& ops, const QString& orderId,
                                            const SellerOrder& order);

// The customer card's driver: the order's own name and phone first, then the loaded information.
struct DetailDriverRow {
  bool shown = false;
  QString name;
  QString phone;
};
DetailDriverRow detailDriverRow(const SellerOrder& order, const std::optional<OrderDriverInfo>& info);

}  // namespace kivo::seller
