/*
 * Asks the server for the office's orders and reads the answer into rows, leaving blank filters
 * out of the query.
 */
#include "features/dashboard/data/delivery_office_repository.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/json_read.h"
#include "features/dashboard/domain/delivery_office_json_read.h"

namespace kivo {

QCoro::Task<std::vector<DeliveryOfficeOrderRow>> DeliveryOfficeRepository::fetchOrders(QString statusGroup, QString source) {
  RequestOptions options;
  if (const QString trimmed = statusGroup.trimmed(); !trimmed.isEmpty()) options.query.add(QStringLiteral("status_group"), trimmed);
  if (const QString trimmed = source.trimmed(); !trimmed.isEmpty()) options.query.add(QStringLiteral("source"), trimmed);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/delivery-office/orders"), std::move(options));
  std::vector<DeliveryOfficeOrderRow> rows;
  const Json& body = office_json::asMap(response.data);
  // A missing "orders" key gives a null pointer and a value that is not a list fails is_array();
  // both leave `rows` empty instead of throwing.
  if (const Json* orders = json::find(body, "orders"); orders && orders->is_array()) {
    rows.reserve(orders->size());
    for (const Json& order : *orders) rows.push_back(DeliveryOfficeOrderRow::fromJson(order));
  }
  co_return rows;
}

}  // namespace kivo
