// AdminRepository's frame and the order lists; the operations on one order and the revenue and
// home content live beside it (admin_order_operations.cpp, admin_home_operations.cpp). Each
// request's task is a named local before it is awaited, so no argument object lives inside the
// awaited expression (g++ 12 may destroy such an object twice).

#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

QString cleanOrderId(const QString& id) {
  QString digits;
  for (const QChar c : id) {
    // Digits are joined across whatever stands between them, so "12-34" becomes "1234". Only ASCII
    // digits count: an id written in Arabic-Indic digits is treated as digitless.
    if (c >= u'0' && c <= u'9') digits.append(c);
  }
  // A blank id therefore comes back empty.
  return digits.isEmpty() ? id.trimmed() : digits;
}

QCoro::Task<PagedResponse<std::vector<AdminOrderRow>>> AdminRepository::fetchOrders(int page, int perPage, QString search,
                                                                                     QString statusGroup) {
  RequestOptions options;
  // Both numbers go out as given, with no range check here.
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
  seller_portal::addTrimmed(options.query, QStringLiteral("search"), search);
  seller_portal::addTrimmed(options.query, QStringLiteral("status_group"), statusGroup);
  const QString path = QStringLiteral("/admin/orders");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<AdminOrderRow>(response.data, "orders");
}

// Sends neither a page nor a status group, so the search text is all that narrows the counts.
QCoro::Task<AdminOrderLaneCounts> AdminRepository::fetchOrderLaneCounts(QString search) {
  RequestOptions options;
  seller_portal::addTrimmed(options.query, QStringLiteral("search"), search);
  const QString path = QStringLiteral("/admin/orders/lane-counts");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  // Unwraps two levels, {"counts": {...}}. Each level passes through asMap, so a "counts" that is
  // not an object is read as an empty one.
  co_return AdminOrderLaneCounts::fromJson(admin_json::asMap(admin_json::at(admin_json::asMap(response.data), "counts")));
}

QCoro::Task<PagedResponse<std::vector<AdminRatedOrderRow>>> AdminRepository::fetchRatedOrders(int page,
                                                                                              std::optional<int> rating,
                                                                                              QString search) {
  RequestOptions options;
  // The page size is fixed at 20, so page 3 starts at the 41st match.
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), 20);
  seller_portal::addTrimmed(options.query, QStringLiteral("search"), search);
  // Presence is tested before the value is read. An absent rating, 0 and negatives all leave the
  // list unfiltered, while 4 sends rating=4. There is no upper limit here: 9 would be sent too.
  if (rating && *rating > 0) options.query.add(QStringLiteral("rating"), *rating);
  const QString path = QStringLiteral("/admin/ratings");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<AdminRatedOrderRow>(response.data, "orders");
}

}  // namespace kivo
