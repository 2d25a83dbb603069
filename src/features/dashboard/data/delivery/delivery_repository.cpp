#include "features/dashboard/data/delivery/delivery_repository.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "features/customer/data/picked_file_part.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/data/common/wallet_topup_body.h"
#include "features/dashboard/domain/common/delivery_json_read.h"

#include <exception>
#include <utility>

namespace kivo {

namespace {

const char* const deliveryTopupRequestPath = "/delivery/wallet/topup-request";

QString deliveryOrderPath(const QString& orderId) {
  return QStringLiteral("/delivery/orders/") + seller_portal::idSegment(orderId);
}

// The body of a deliver or cancel action: the note (trimmed, when not blank) and `extra`, as JSON;
// with a photo, a multipart form of the same fields followed by the file part "proof_image".
RequestBody deliveryActionData(const std::optional<PickedFile>& photo, const QString& noteValue,
                               const Json& extra = Json::object()) {
  const QString note = noteValue.trimmed();
  if (photo) {
    MultipartForm form;
    if (!note.isEmpty()) form.addField(QStringLiteral("delivery_note"), note);
    for (const auto& [key, value] : extra.items()) form.addField(QString::fromStdString(key), json::toText(value));
    addPickedFile(form, QStringLiteral("proof_image"), *photo, QStringLiteral("proof_image.jpg"), "image/jpeg");
    return form;
  }
  Json body = Json::object();
  if (!note.isEmpty()) body["delivery_note"] = note.toStdString();
  for (const auto& [key, value] : extra.items()) body[key] = value;
  return body;
}

QString foldedActionText(const std::optional<QString>& text) { return text.value_or(QString()).toLower(); }

}  // namespace

QCoro::Task<DeliveryDashboardPayload> DeliveryRepository::fetchDashboard() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery/dashboard"));
  co_return DeliveryDashboardPayload::fromJson(response.data);
}

QCoro::Task<DeliveryOrdersPayload> DeliveryRepository::fetchOrders(std::optional<QString> mode) {
  RequestOptions options;
  if (const QString trimmed = mode.value_or(QString()).trimmed(); !trimmed.isEmpty()) {
    options.query.add(QStringLiteral("mode"), trimmed);
  }
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery/orders"), std::move(options));
  co_return DeliveryOrdersPayload::fromJson(response.data);
}

QCoro::Task<DeliveryOrderDetailPayload> DeliveryRepository::fetchOrder(QString orderId) {
  const HttpResponse response = co_await m_http->get(deliveryOrderPath(orderId));
  co_return DeliveryOrderDetailPayload::fromJson(response.data);
}

QCoro::Task<Json> DeliveryRepository::fetchOrderTracking(QString orderId) {
  bool workerFailed = false;
  Json tracking;
  try {
    const HttpResponse response = co_await m_http->get(deliveryOrderPath(orderId) + QStringLiteral("/tracking"));
    tracking = delivery_json::dMap(response.data);
  } catch (const std::exception&) {
    // Orders the worker can no longer track are still tracked through the customer endpoint.
    workerFailed = true;
  }
  if (workerFailed) {
    const HttpResponse response =
        co_await m_http->get(QStringLiteral("/customer/orders/") + seller_portal::idSegment(orderId) + QStringLiteral("/tracking"));
    tracking = delivery_json::dMap(response.data);
  }
  co_return tracking;
}

QCoro::Task<void> DeliveryRepository::runOrderAction(QString orderId, const char* action, RequestBody body,
                                                     std::function<bool(const DeliveryOrderDetail&)> reached) {
  std::exception_ptr failure;
  try {
    co_await m_http->post(deliveryOrderPath(orderId) + QLatin1Char('/') + QLatin1String(action), std::move(body));
    co_return;
  } catch (const HttpClientException& error) {
    // A transport failure (no answer, status 0) or a refusal below 500 says the action did not
    // happen; only a server fault leaves it open whether it did.
    if (error.statusCode() < 500) throw;
    failure = std::current_exception();
  }
  bool done = false;
  try {
    const DeliveryOrderDetailPayload readBack = co_await fetchOrder(orderId);
    done = reached(readBack.order);
  } catch (const std::exception&) {
    done = false;  // the read-back's own failure is not what the worker needs to see
  }
  if (!done) std::rethrow_exception(failure);
}

QCoro::Task<void> DeliveryRepository::acceptOrder(QString orderId, std::optional<double> deliveryFee) {
  Json body = Json::object();
  if (deliveryFee) body["delivery_fee"] = *deliveryFee;
  co_await runOrderAction(orderId, "accept", std::move(body), [](const DeliveryOrderDetail& order) {
    const QString status = foldedActionText(order.status);
    // An order cancelled or still unpaid was not taken, whatever the server said.
    return !status.isEmpty() && status != u"pending" && status != u"cancelled" && status != u"canceled" &&
           status != u"awaiting_payment";
  });
}

QCoro::Task<void> DeliveryRepository::pickupOrder(QString orderId) {
  co_await runOrderAction(orderId, "pickup", RequestBody{}, [](const DeliveryOrderDetail& order) {
    return foldedActionText(order.status) == u"delivered" || foldedActionText(order.phase) == u"to_customer";
  });
}

QCoro::Task<void> DeliveryRepository::deliverOrder(QString orderId, std::optional<QString> note, std::optional<PickedFile> photo) {
  RequestBody body = deliveryActionData(photo, note.value_or(QString()));
  co_await runOrderAction(orderId, "deliver", std::move(body),
                          [](const DeliveryOrderDetail& order) { return foldedActionText(order.status) == u"delivered"; });
}

QCoro::Task<void> DeliveryRepository::cancelOrder(QString orderId, QString reason, QString cancellationCode,
                                                  std::optional<PickedFile> photo) {
  Json extra = Json::object();
  extra["cancellation_code"] = cancellationCode.trimmed().toStdString();
  extra["cancel_reason"] = reason.trimmed().toStdString();
  RequestBody body = deliveryActionData(photo, QString(), extra);
  co_await runOrderAction(orderId, "cancel", std::move(body),
                          [](const DeliveryOrderDetail& order) { return foldedActionText(order.status) == u"cancelled"; });
}

QCoro::Task<DeliveryMapPayload> DeliveryRepository::fetchMap() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery/map"));
  co_return DeliveryMapPayload::fromJson(response.data);
}

QCoro::Task<DeliveryFinancePayload> DeliveryRepository::fetchFinance() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery/finance"));
  co_return DeliveryFinancePayload::fromJson(response.data);
}

QCoro::Task<DeliveryFeedbacksPayload> DeliveryRepository::fetchFeedbacks() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery/feedbacks"));
  co_return DeliveryFeedbacksPayload::fromJson(response.data);
}

QCoro::Task<void> DeliveryRepository::replyToReview(QString reviewId, QString reply) {
  Json body = Json::object();
  body["reply"] = reply.toStdString();
  co_await m_http->post(QStringLiteral("/delivery/reviews/") + seller_portal::idSegment(reviewId) + QStringLiteral("/reply"),
                        std::move(body));
}

QCoro::Task<DeliveryCashRemittancesPayload> DeliveryRepository::fetchCashRemittances() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery/cash/remittances"));
  co_return DeliveryCashRemittancesPayload::fromJson(response.data);
}

QCoro::Task<void> DeliveryRepository::remitCash(QString orderId) {
  Json body = Json::object();
  if (!orderId.trimmed().isEmpty()) body["order_id"] = seller_json::bodyId(orderId);
  co_await m_http->post(QStringLiteral("/delivery/cash/remit"), std::move(body));
}

QCoro::Task<void> DeliveryRepository::requestWalletTopup(double amount, QString method, std::optional<QString> note,
                                                         std::optional<TopupReceiptFile> receipt,
                                                         std::optional<QString> reference) {
  co_await m_http->post(QLatin1String(deliveryTopupRequestPath), walletTopupBody(amount, method, receipt, reference, note));
}

QCoro::Task<delivery::WalletTopupInitPayload> DeliveryRepository::startCardTopup(double amount, std::optional<QString> note,
                                                                                 std::optional<TopupReceiptFile> receipt,
                                                                                 std::optional<QString> reference) {
  const HttpResponse response = co_await m_http->post(QLatin1String(deliveryTopupRequestPath),
                                                      walletTopupBody(amount, QStringLiteral("card"), receipt, reference, note));
  co_return delivery::WalletTopupInitPayload::fromJson(delivery_json::dMap(response.data));
}

QCoro::Task<void> DeliveryRepository::confirmCardTopup(QString paymentIntentId) {
  Json body = Json::object();
  body["payment_intent_id"] = paymentIntentId.toStdString();
  co_await m_http->post(QStringLiteral("/delivery/wallet/topup-confirm"), std::move(body));
}

}  // namespace kivo
