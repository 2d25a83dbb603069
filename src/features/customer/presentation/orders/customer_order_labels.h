#pragma once

#include "core/theme/kivo_color.h"

#include "features/customer/domain/customer_order_details.h"

#include <QColor>
#include <QString>

#include <optional>

namespace kivo {

struct KivoTheme;

// The texts and colours the orders list, the order page and the tracking page share.

// "delivered" and "cancelled" as they are; a card order not yet "paid" is "awaiting_payment";
// any other order its status, trimmed and lower-cased.
QString customerOrderDisplayStatus(const CustomerOrderSummary& order);
// The user text of a status, compared lower-cased; a pickup order reads "Ready for pickup" and
// "Picked up" where a delivery order waits for or rides with its courier, and a delivery order
// with the store's own driver (name or phone known) reads "Out for delivery" once assigned.
// A status outside the vocabulary is shown as given.
QString customerOrderStatusLabel(const QString& status, bool arabic,
                                 const QString& fulfillmentType = QStringLiteral("delivery"),
                                 const QString& deliveryManagementMode = QStringLiteral("platform"),
                                 const std::optional<QString>& driverName = std::nullopt,
                                 const std::optional<QString>& driverPhone = std::nullopt);
// customerOrderStatusLabel of the order's display status with its fulfilment and driver.
QString customerOrderStatusLabel(const CustomerOrderSummary& order, bool arabic);
// The store's own driver delivers: mode "seller_managed" and a driver name or phone.
bool customerOrderHasStoreDriver(const CustomerOrderSummary& order);
bool customerOrderIsPickup(const CustomerOrderSummary& order);
// The store's activity, trimmed and lower-cased, is one of the food kinds.
bool isFoodStoreActivity(const QString& activity);
// Green for "delivered", red for "cancelled", orange for "awaiting_payment", else the primary.
KivoColor customerOrderStatusColor(const QString& displayStatus);
// The discount badge: the label the service sent, else "خصم (<reason>)", else "خصم" (the same
// Arabic in both languages).
QString customerOrderDiscountBadge(const CustomerOrderSummary& order);
// The expected time of the list and the tracking page: "40 min" for a food store whatever the
// order carries, else its ETA text trimmed; none when empty.
std::optional<QString> customerOrderFoodOrEtaText(const CustomerOrderSummary& order, bool arabic);
// The expected time of the order page: a readable ready time, then the food store's preparation
// minutes (40 without them), then the ETA text.
std::optional<QString> customerOrderPageEtaText(const CustomerOrderDetails& order, bool arabic);
// "Size: Large • Extras: Cheese, Olives": each option group with a chosen value (the weight
// group included); empty without any.
QString customerOrderOptionsLabel(const CustomerOrderItem& item);

}  // namespace kivo
