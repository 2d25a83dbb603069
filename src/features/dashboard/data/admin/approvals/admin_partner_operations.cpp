// The operations of AdminRepository on sellers, delivery workers and their applications.

#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/iso_date_time.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

// The suffix is appended as it stands, so it must bring its own leading slash: id 42 with
// "/approve" gives "/admin/sellers/42/approve". Only numeric ids come through here; operations
// that hold the id as text build their path with idSegment instead.
QString adminSellerPath(std::int64_t sellerId, const char* suffix = "") {
  return QStringLiteral("/admin/sellers/") + QString::number(sellerId) + QLatin1String(suffix);
}

// The delivery worker's counterpart of adminSellerPath, with the same rule for the suffix: id 7
// with "/block" gives "/admin/delivery/7/block".
QString adminDeliveryPath(std::int64_t deliveryId, const char* suffix = "") {
  return QStringLiteral("/admin/delivery/") + QString::number(deliveryId) + QLatin1String(suffix);
}

// {"permanent"}, then "until" and the trimmed "reason", each left out when there is none.
Json partnerBlockBody(bool permanent, const std::optional<QString>& reason, const std::optional<QDateTime>& until) {
  Json body = Json::object();
  // Written unconditionally and independently of `until`: a permanent block that also comes with a
  // date sends both keys, since neither suppresses the other here.
  body["permanent"] = permanent;
  if (until) body["until"] = isoDateTime(*until).toStdString();
  seller_portal::putTrimmed(body, "reason", reason);
  return body;
}

// Gives the paged lists of this file the same two parameters, so page 2 with 20 rows asks for
// page=2 and per_page=20. Filters are added afterwards by the caller.
QueryParams partnerPageQuery(int page, int perPage) {
  QueryParams query;
  query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
  return query;
}

}  // namespace

// The search text is taken by value because a coroutine keeps copies of its parameters in its own
// frame; a reference could outlive the caller's string once the task suspends.
QCoro::Task<PagedResponse<std::vector<AdminSellerRow>>> AdminRepository::fetchSellers(int page, int perPage, QString search,
                                                                                       bool unassignedDeliveryOffice) {
  RequestOptions options;
  options.query = partnerPageQuery(page, perPage);
  seller_portal::addTrimmed(options.query, QStringLiteral("search"), search);
  // Sent only when the filter is on. False leaves the parameter out, which means no filtering,
  // rather than asking for sellers that do have an office.
  if (unassignedDeliveryOffice) options.query.add(QStringLiteral("unassigned_delivery_office"), true);
  const QString path = QStringLiteral("/admin/sellers");
  // The options are moved into the request, so nothing may read or extend the query after this
  // line.
  auto reply = m_http->get(path, std::move(options));
  // Nothing is caught here, so an exception thrown by the await leaves the coroutine and reaches
  // whoever awaits this task; the parsing below then never runs.
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<AdminSellerRow>(response.data, "sellers");
}

// The id is text here, so it passes through idSegment before it joins the path, unlike the numeric
// ids given to adminSellerPath.
QCoro::Task<AdminSellerDetails> AdminRepository::fetchSellerDetails(QString sellerId) {
  const QString path = QStringLiteral("/admin/sellers/") + seller_portal::idSegment(sellerId);
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return AdminSellerDetails::fromJson(response.data);
}

QCoro::Task<PagedResponse<std::vector<AdminDeliveryRow>>> AdminRepository::fetchDelivery(int page, int perPage,
                                                                                          QString search,
                                                                                          std::optional<QString> status) {
  RequestOptions options;
  options.query = partnerPageQuery(page, perPage);
  seller_portal::addTrimmed(options.query, QStringLiteral("search"), search);
  // No status, an empty one and "all" each mean no filter, so none of them is sent. The comparison
  // is exact and nothing is trimmed: "All" would go out as a real status value.
  if (status && !status->isEmpty() && *status != QLatin1String("all")) options.query.add(QStringLiteral("status"), *status);
  const QString path = QStringLiteral("/admin/delivery");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<AdminDeliveryRow>(response.data, "delivery");
}

QCoro::Task<AdminDeliveryDetails> AdminRepository::fetchDeliveryDetails(QString deliveryId) {
  const QString path = QStringLiteral("/admin/delivery/") + seller_portal::idSegment(deliveryId);
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return AdminDeliveryDetails::fromJson(response.data);
}

// The page size is fixed at 5, so page 3 asks for page=3 and per_page=5. A caller that computes
// row offsets must use the same size.
QCoro::Task<PagedResponse<std::vector<AdminPendingSellerRow>>> AdminRepository::fetchPendingSellers(int page) {
  RequestOptions options;
  options.query = partnerPageQuery(page, 5);
  const QString path = QStringLiteral("/admin/pending/sellers");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<AdminPendingSellerRow>(response.data, "sellers");
}

QCoro::Task<PagedResponse<std::vector<AdminPendingDeliveryRow>>> AdminRepository::fetchPendingDelivery(int page) {
  RequestOptions options;
  options.query = partnerPageQuery(page, 5);
  const QString path = QStringLiteral("/admin/pending/delivery");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<AdminPendingDeliveryRow>(response.data, "delivery");
}

// Hands the reply on as raw JSON after asMap, without a typed model, so the reader of the map
// depends directly on the service's key names.
QCoro::Task<Json> AdminRepository::fetchDeliveryFleetMap() {
  const QString path = QStringLiteral("/admin/delivery/fleet-map");
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return admin_json::asMap(response.data);
}

// The decision lies wholly in the path and no body is sent. The reply's content is dropped, but it
// is still awaited so that the task finishes only after the request has, and a failure reaches the
// caller.
QCoro::Task<void> AdminRepository::approveSeller(std::int64_t sellerId) {
  const QString path = adminSellerPath(sellerId, "/approve");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::rejectSeller(std::int64_t sellerId) {
  const QString path = adminSellerPath(sellerId, "/reject");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

// Shares partnerBlockBody with blockDelivery, so a change to the body's keys affects both
// endpoints.
QCoro::Task<void> AdminRepository::blockSeller(std::int64_t sellerId, bool permanent, std::optional<QString> reason,
                                               std::optional<QDateTime> until) {
  const QString path = adminSellerPath(sellerId, "/block");
  Json body = partnerBlockBody(permanent, reason, until);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::unblockSeller(std::int64_t sellerId) {
  const QString path = adminSellerPath(sellerId, "/unblock");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

// Uses the bare seller path; the DELETE verb alone distinguishes it from other calls on that
// resource.
QCoro::Task<void> AdminRepository::deleteSeller(std::int64_t sellerId) {
  const QString path = adminSellerPath(sellerId);
  auto reply = m_http->del(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::updateSeller(QString sellerId, QString name, QString email, std::optional<QString> phone,
                                                std::optional<QString> storeName) {
  const QString path = QStringLiteral("/admin/sellers/") + seller_portal::idSegment(sellerId);
  Json body = Json::object();
  body["name"] = name.toStdString();
  body["email"] = email.toStdString();
  // A missing phone or store name goes out as an explicit null instead of being left out, so both
  // keys are present in each update. An empty but given string is sent as an empty string, not as
  // null.
  body["phone"] = phone ? Json(phone->toStdString()) : Json(nullptr);
  body["store_name"] = storeName ? Json(storeName->toStdString()) : Json(nullptr);
  auto reply = m_http->put(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::approveDelivery(std::int64_t deliveryId) {
  const QString path = adminDeliveryPath(deliveryId, "/approve");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::rejectDelivery(std::int64_t deliveryId) {
  const QString path = adminDeliveryPath(deliveryId, "/reject");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

// The reason and the date are optional and left out of the body when absent, unlike the nulls that
// updateSeller sends.
QCoro::Task<void> AdminRepository::blockDelivery(std::int64_t deliveryId, bool permanent, std::optional<QString> reason,
                                                 std::optional<QDateTime> until) {
  const QString path = adminDeliveryPath(deliveryId, "/block");
  Json body = partnerBlockBody(permanent, reason, until);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::unblockDelivery(std::int64_t deliveryId) {
  const QString path = adminDeliveryPath(deliveryId, "/unblock");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

// Same pattern as deleteSeller: the reply is awaited for its outcome and its content is ignored.
QCoro::Task<void> AdminRepository::deleteDelivery(std::int64_t deliveryId) {
  const QString path = adminDeliveryPath(deliveryId);
  auto reply = m_http->del(path);
  co_await std::move(reply);
}

}  // namespace kivo
