#pragma once

#include "features/customer/domain/customer_cart_payload.h"
#include "features/customer/domain/product_option_group.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// Group-order rooms under /customer/group-orders. Fetching and joining take the code trimmed
// and upper-cased and, when the customer path answers 401, ask once more on the guest path
// /group-orders/...; every other operation uses the code as given. A blank room code or line id
// fails with a StateError before anything is sent.
class GroupOrderRepository {
public:
  explicit GroupOrderRepository(KivoHttpClient& http) : m_http(&http) {}

  // POST /customer/group-orders, {"title": trimmed} when not blank, else {}.
  QCoro::Task<CustomerCartPayload> createGroupOrder(QString title = {});
  QCoro::Task<CustomerCartPayload> fetchGroupOrder(QString code);
  // {"display_name": trimmed} when a name is given and not blank, else {}.
  QCoro::Task<CustomerCartPayload> joinGroupOrder(QString code, std::optional<QString> displayName = std::nullopt);
  QCoro::Task<CustomerCartPayload> addItem(QString code, std::int64_t productId,
                                           std::vector<CartSelectionInput> selectedOptions = {},
                                           std::optional<double> weight = std::nullopt);
  QCoro::Task<CustomerCartPayload> updateItem(QString code, QString itemId, int quantity);
  // DELETE with an empty JSON object as body.
  QCoro::Task<CustomerCartPayload> deleteItem(QString code, QString itemId);
  // The host locks or unlocks the room; no body.
  QCoro::Task<CustomerCartPayload> toggleLock(QString code);
  // {"guest_member_id": id} when given, else {}; the reply object (empty when not an object).
  QCoro::Task<Json> leaveGroupOrder(QString code, std::optional<std::int64_t> guestMemberId = std::nullopt);
  // The host cancels the room; no body.
  QCoro::Task<void> cancelGroupOrder(QString code);

private:
  // The request on the customer path, then once on the guest path after a 401.
  QCoro::Task<CustomerCartPayload> withGuestFallback(QByteArray method, QString pathAfterPrefix, Json body);

  KivoHttpClient* m_http;
};

}  // namespace kivo
