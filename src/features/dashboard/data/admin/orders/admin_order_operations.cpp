// The operations of AdminRepository on one order: its details, tracking and actions.

#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

QString adminOrderPath(const QString& orderId, const char* suffix = "") {
  return QStringLiteral("/admin/orders/") + seller_portal::idSegment(cleanOrderId(orderId)) + QLatin1String(suffix);
}

// {"reason": trimmed} for a reason with text, {} for a blank one.
Json adminReasonBody(const QString& reason) {
  Json body = Json::object();
  seller_portal::putTrimmed(body, "reason", reason);
  return body;
}

}  // namespace

QCoro::Task<AdminOrderDetails> AdminRepository::fetchOrderDetails(QString orderId) {
  const QString path = adminOrderPath(orderId);
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return AdminOrderDetails::fromJson(response.data);
}

QCoro::Task<Json> AdminRepository::fetchOrderTracking(QString orderId) {
  const QString path = adminOrderPath(orderId, "/tracking");
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return admin_json::asMap(response.data);
}

QCoro::Task<AdminOrderDetails> AdminRepository::updateOrderItems(QString orderId, Json items, QString reason) {
  const QString path = adminOrderPath(orderId, "/items");
  Json body = Json::object();
  body["reason"] = reason.toStdString();
  body["items"] = std::move(items);
  auto reply = m_http->put(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return AdminOrderDetails::fromJson(response.data);
}

QCoro::Task<void> AdminRepository::confirmOrder(QString orderId, int prepMinutes) {
  const QString path = adminOrderPath(orderId, "/confirm");
  Json body = Json::object();
  body["prep_minutes"] = prepMinutes;
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::deliverOrder(QString orderId) {
  const QString path = adminOrderPath(orderId, "/deliver");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::cancelOrder(QString orderId, QString reason) {
  const QString path = adminOrderPath(orderId, "/cancel");
  Json body = adminReasonBody(reason);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::refundOrder(QString orderId, QString reason) {
  const QString path = adminOrderPath(orderId, "/refund");
  Json body = adminReasonBody(reason);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<std::int64_t> AdminRepository::resetOrderDelivery(QString orderId, QString reason) {
  const QString path = adminOrderPath(orderId, "/reset-delivery");
  Json body = adminReasonBody(reason);
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return admin_json::asInt(admin_json::at(admin_json::asMap(response.data), "candidates_count"));
}

QCoro::Task<void> AdminRepository::assignOrderDelivery(QString deliveryUserId, QString orderId) {
  const QString path = adminOrderPath(orderId, "/assign-delivery");
  Json body = Json::object();
  body["delivery_user_id"] = seller_json::bodyId(deliveryUserId);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::markOrderInstaPaid(QString orderId, std::optional<QString> reference) {
  const QString path = adminOrderPath(orderId, "/insta/mark-paid");
  Json body = Json::object();
  seller_portal::putTrimmed(body, "reference", reference);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::deleteOrder(std::int64_t orderId) {
  const QString path = QStringLiteral("/admin/orders/") + pathSegment(static_cast<qint64>(orderId));
  auto reply = m_http->del(path);
  co_await std::move(reply);
}

}  // namespace kivo
