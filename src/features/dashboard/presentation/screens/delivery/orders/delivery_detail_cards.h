#pragma once

// The cards of the delivery order page, built from the values the page passes: the header, the
// progress steps, the store to collect from, the customer to deliver to, the items and the money
// to collect. None of them calls the service or keeps state; the order status label also serves
// the order cards of the list.

#include "features/dashboard/domain/delivery/delivery_order_detail_payload.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kivo::delivery {

// The delivery's status vocabulary, looked up trimmed and lower-cased; another status is shown
// exactly as received.
QString orderStatusLabel(const QString& status, bool arabic);
// The lit step of the progress (0 new, 1 store, 2 delivery, 3 delivered); none for a cancelled
// order. Status and phase are compared lower-cased, not trimmed.
std::optional<int> orderProgressStep(const QString& status, const std::optional<QString>& phase);

QWidget* orderHeaderCard(QWidget* parent, const QString& displayId, const QString& statusLabel,
                         const std::optional<QString>& eta);
QWidget* orderProgressStepper(QWidget* parent, const QString& status, const std::optional<QString>& phase);
QWidget* storePickupCard(QWidget* parent, const QString& name, const QString& address, std::function<void()> onLiveMap,
                         std::function<void()> onNavigate);
QWidget* customerDropoffCard(QWidget* parent, const QString& name, const QString& phone, const QString& address,
                             const std::optional<QString>& note, std::function<void()> onLiveMap,
                             std::function<void()> onNavigate, std::function<void()> onCall);
QWidget* orderItemsCard(QWidget* parent, const std::vector<DeliveryOrderDetailItem>& items);
// The total is the order's amount as sent, never worked out from the rows.
QWidget* orderPaymentSummaryCard(QWidget* parent, double orderAmount, double serviceFee, double deliveryFee,
                                 bool deliveryFeeKnown, double total, double rewardDiscount);

}  // namespace kivo::delivery
