/*
 * Runs group-order rooms through HTTP coroutines that check their ids, build a JSON body where one
 * is needed and mostly decode the reply into a CustomerCartPayload. Fetching and joining go
 * through withGuestFallback, which may send the request twice; the other operations send one
 * request.
 */
#include "features/customer/data/group_order_repository.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "core/network/path_segment.h"
#include "features/customer/data/cart_repository.h"

namespace kivo {

namespace {

const char kRoomCode[] = "group order code";
const char kLineId[] = "group order item id";

// Does no check of its own, so callers run requireId on the code first.
QString roomPath(const QString& code) { return QStringLiteral("/customer/group-orders/") + pathSegment(code); }

}  // namespace

// The path starts with a slash and is the complete guest path: for AB12 a fetch asks
// /customer/group-orders/AB12 and, after a 401, /group-orders/AB12. The parameters are taken by
// value because the second request still needs them after the first suspension.
QCoro::Task<CustomerCartPayload> GroupOrderRepository::withGuestFallback(QByteArray method, QString pathAfterPrefix,
                                                                         Json body) {
  RequestOptions options;
  // A null Json, as fetchGroupOrder passes, means no body. An empty object is not null, so joining
  // without a name still sends {}.
  if (!body.is_null()) options.body = body;
  try {
    const HttpResponse response = co_await m_http->request(method, QStringLiteral("/customer") + pathAfterPrefix, options);
    co_return CustomerCartPayload::fromJson(response.data);
  } catch (const ApiException& error) {
    // Any other status goes to the caller without a second request. C++ forbids co_await inside a
    // handler, so a 401 just falls out of the block and the retry runs below it.
    if (error.statusCode() != 401) throw;
  }
  // Guests who opened a shared room link are not signed in; the guest path serves them.
  const HttpResponse response = co_await m_http->request(method, pathAfterPrefix, options);
  co_return CustomerCartPayload::fromJson(response.data);
}

QCoro::Task<CustomerCartPayload> GroupOrderRepository::createGroupOrder(QString title) {
  Json body = Json::object();
  if (const QString trimmed = title.trimmed(); !trimmed.isEmpty()) body["title"] = trimmed.toStdString();
  const HttpResponse response = co_await m_http->post(QStringLiteral("/customer/group-orders"), body);
  co_return CustomerCartPayload::fromJson(response.data);
}

QCoro::Task<CustomerCartPayload> GroupOrderRepository::fetchGroupOrder(QString code) {
  // Normalised before the check, so a code of spaces alone is already empty when requireId sees
  // it; " ab12 " becomes "AB12".
  const QString normalized = code.trimmed().toUpper();
  requireId(normalized, kRoomCode);
  co_return co_await withGuestFallback("GET", QStringLiteral("/group-orders/") + pathSegment(normalized), Json());
}

QCoro::Task<CustomerCartPayload> GroupOrderRepository::joinGroupOrder(QString code, std::optional<QString> displayName) {
  const QString normalized = code.trimmed().toUpper();
  requireId(normalized, kRoomCode);
  Json body = Json::object();
  if (displayName && !displayName->trimmed().isEmpty()) body["display_name"] = displayName->trimmed().toStdString();
  co_return co_await withGuestFallback(
      "POST", QStringLiteral("/group-orders/") + pathSegment(normalized) + QStringLiteral("/join"), body);
}

QCoro::Task<CustomerCartPayload> GroupOrderRepository::addItem(QString code, std::int64_t productId,
                                                               std::vector<CartSelectionInput> selectedOptions,
                                                               std::optional<double> weight) {
  requireId(code, kRoomCode);
  const HttpResponse response =
      co_await m_http->post(roomPath(code) + QStringLiteral("/items"), cartAddBody(productId, selectedOptions, weight));
  co_return CustomerCartPayload::fromJson(response.data);
}

// The quantity is sent as given; no range is applied here, not even for zero.
QCoro::Task<CustomerCartPayload> GroupOrderRepository::updateItem(QString code, QString itemId, int quantity) {
  requireId(code, kRoomCode);
  requireId(itemId, kLineId);
  Json body = Json::object();
  body["quantity"] = quantity;
  const HttpResponse response =
      co_await m_http->put(roomPath(code) + QStringLiteral("/items/") + pathSegment(itemId), body);
  co_return CustomerCartPayload::fromJson(response.data);
}

QCoro::Task<CustomerCartPayload> GroupOrderRepository::deleteItem(QString code, QString itemId) {
  requireId(code, kRoomCode);
  requireId(itemId, kLineId);
  const HttpResponse response =
      co_await m_http->del(roomPath(code) + QStringLiteral("/items/") + pathSegment(itemId), Json::object());
  co_return CustomerCartPayload::fromJson(response.data);
}

// The request names no wanted state, so the choice between locking and unlocking is left to the
// service.
QCoro::Task<CustomerCartPayload> GroupOrderRepository::toggleLock(QString code) {
  requireId(code, kRoomCode);
  const HttpResponse response = co_await m_http->post(roomPath(code) + QStringLiteral("/lock"));
  co_return CustomerCartPayload::fromJson(response.data);
}

QCoro::Task<Json> GroupOrderRepository::leaveGroupOrder(QString code, std::optional<std::int64_t> guestMemberId) {
  requireId(code, kRoomCode);
  Json body = Json::object();
  // Presence is tested, not the value, so an id of 0 would be sent too.
  if (guestMemberId) body["guest_member_id"] = *guestMemberId;
  const HttpResponse response = co_await m_http->post(roomPath(code) + QStringLiteral("/leave"), body);
  // A list, text or null reply becomes {}, so callers can look up keys without checking the type
  // first.
  co_return response.data.is_object() ? response.data : Json::object();
}

QCoro::Task<void> GroupOrderRepository::cancelGroupOrder(QString code) {
  requireId(code, kRoomCode);
  // The reply is discarded; the caller's sign of success is that the task ends without an
  // exception.
  co_await m_http->del(roomPath(code));
}

}  // namespace kivo
