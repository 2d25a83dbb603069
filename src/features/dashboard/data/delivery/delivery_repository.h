#pragma once

#include "core/network/request_options.h"
#include "core/utils/json.h"
#include "features/customer/domain/picked_file.h"
#include "features/dashboard/data/common/seller_finance_repository.h"
#include "features/dashboard/domain/delivery/delivery_cash_remittances_payload.h"
#include "features/dashboard/domain/delivery/delivery_dashboard_payload.h"
#include "features/dashboard/domain/delivery/delivery_feedbacks_payload.h"
#include "features/dashboard/domain/delivery/delivery_finance_payload.h"
#include "features/dashboard/domain/delivery/delivery_map_payload.h"
#include "features/dashboard/domain/delivery/delivery_order_detail_payload.h"
#include "features/dashboard/domain/delivery/delivery_orders_payload.h"
#include "features/dashboard/domain/common/seller_finance_payload.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace kivo {

class KivoHttpClient;

namespace delivery {
// The start of a card top-up of the worker's wallet; read as the store wallet's is, from the
// reply's "stripe" object.
using WalletTopupInitPayload = seller_finance::WalletTopupInitPayload;
}  // namespace delivery

// The delivery worker's endpoints under /delivery. Holds only the HTTP client and keeps no state,
// so callers build one whenever they need it. Transport and HTTP failures reach the caller as the
// client's exceptions, except where an operation names its fallback. Ids go into paths as one
// encoded segment each.
class DeliveryRepository {
public:
  explicit DeliveryRepository(KivoHttpClient& http) : m_http(&http) {}

  QCoro::Task<DeliveryDashboardPayload> fetchDashboard();
  // GET /delivery/orders, with "mode" (trimmed) only when a mode is given and not blank
  // ("completed" for finished orders). A body that is not an object gives a payload of defaults.
  QCoro::Task<DeliveryOrdersPayload> fetchOrders(std::optional<QString> mode = std::nullopt);
  QCoro::Task<DeliveryOrderDetailPayload> fetchOrder(QString orderId);
  // The worker's tracking of the order; on any failure of it, the customer's tracking of the same
  // order, whose failure reaches the caller. The body as an object (empty when it is not one).
  QCoro::Task<Json> fetchOrderTracking(QString orderId);

  // The order actions. When the service fails with a status of 500 or more the order is read back,
  // and the action counts as done when the order already reached the state it aimed at; otherwise
  // (and when the read-back fails) the action's own error is raised. A transport failure or a
  // status below 500 is raised as it came, without a read-back.
  //
  // POST .../accept with {"delivery_fee"} when a fee is given, else {}. Done on read-back when the
  // status is set and is none of pending, cancelled, canceled and awaiting_payment.
  QCoro::Task<void> acceptOrder(QString orderId, std::optional<double> deliveryFee = std::nullopt);
  // POST .../pickup without a body. Done on read-back when delivered or on the way to the customer.
  QCoro::Task<void> pickupOrder(QString orderId);
  // POST .../deliver with the action body (the note trimmed, left out when blank; with a photo a
  // multipart form ending in "proof_image"). A photo that cannot be read fails with
  // PickedFileError before anything is sent.
  QCoro::Task<void> deliverOrder(QString orderId, std::optional<QString> note = std::nullopt,
                                 std::optional<PickedFile> photo = std::nullopt);
  // POST .../cancel with "cancellation_code" and "cancel_reason" (both trimmed, always sent) and
  // the photo as in deliverOrder.
  QCoro::Task<void> cancelOrder(QString orderId, QString reason, QString cancellationCode,
                                std::optional<PickedFile> photo = std::nullopt);

  QCoro::Task<DeliveryMapPayload> fetchMap();
  QCoro::Task<DeliveryFinancePayload> fetchFinance();
  QCoro::Task<DeliveryFeedbacksPayload> fetchFeedbacks();
  // POST /delivery/reviews/{id}/reply with {"reply"} unchanged.
  QCoro::Task<void> replyToReview(QString reviewId, QString reply);
  QCoro::Task<DeliveryCashRemittancesPayload> fetchCashRemittances();
  // POST /delivery/cash/remit with {"order_id"} (a number when it is decimal integer text, else
  // the id unchanged), or {} for a blank id.
  QCoro::Task<void> remitCash(QString orderId);
  // POST /delivery/wallet/topup-request with {amount, method, reference, note} (the texts
  // trimmed, left out when blank): JSON, or with a receipt a multipart form ending in "receipt".
  QCoro::Task<void> requestWalletTopup(double amount, QString method, std::optional<QString> note = std::nullopt,
                                       std::optional<TopupReceiptFile> receipt = std::nullopt,
                                       std::optional<QString> reference = std::nullopt);
  // The same request with the method "card"; answers the payment provider's start of the top-up.
  QCoro::Task<delivery::WalletTopupInitPayload> startCardTopup(double amount, std::optional<QString> note = std::nullopt,
                                                               std::optional<TopupReceiptFile> receipt = std::nullopt,
                                                               std::optional<QString> reference = std::nullopt);
  // POST /delivery/wallet/topup-confirm with {"payment_intent_id"}.
  QCoro::Task<void> confirmCardTopup(QString paymentIntentId);

private:
  // Sends one order action and applies the read-back rule above; `reached` judges the order as
  // read back.
  QCoro::Task<void> runOrderAction(QString orderId, const char* action, RequestBody body,
                                   std::function<bool(const DeliveryOrderDetail&)> reached);

  KivoHttpClient* m_http;
};

}  // namespace kivo
