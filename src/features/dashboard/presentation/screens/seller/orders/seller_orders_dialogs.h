#pragma once

#include "features/dashboard/domain/seller/seller_delivery_ops_payload.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QWidget;

namespace kivo::seller {

// The board's preparation chooser before a confirmation: chips of 15, 30, 45 and 60 minutes,
// 15 chosen at first; none when cancelled or dismissed.
QCoro::Task<std::optional<int>> promptBoardPreparationMinutes(QWidget* context);

// The store driver to give an order to: one drop-down of `candidates` (busy ones marked), the
// first chosen at first; its id, or none when cancelled or dismissed.
QCoro::Task<std::optional<QString>> chooseStoreDriverDialog(QWidget* context, std::vector<SellerInternalDriver> candidates);

// The administration's message on an order, "رسالة من الإدارة" with "قرأت الرسالة" in every
// language; a click outside does not close it. Completes when it is closed.
QCoro::Task<void> showStoreAlertDialog(QWidget* context, QString message);

// A deposit receipt picture fitted into 520 x 693 (3:4), zoomable from 1x to 4x, with "Close".
QCoro::Task<void> showDepositReceiptPreview(QWidget* context, QString imageUrl, QString title);

}  // namespace kivo::seller
