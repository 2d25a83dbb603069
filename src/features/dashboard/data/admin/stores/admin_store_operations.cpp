// The operations of AdminRepository on the platform's stores: the list, switches, the detail with
// its invoices, and every group of store settings.

#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/iso_date_time.h"
#include "features/dashboard/data/admin/admin_catalog_requests.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/common/admin_json_read.h"

#include <QSet>

namespace kivo {

namespace {

// The first row of each id, in the service's order; ids compare as their exact text, so all rows
// with an empty id count as one. The paging block is left as sent.
std::vector<AdminStoreRow> uniqueStoresById(std::vector<AdminStoreRow> rows) {
  QSet<QString> seen;
  std::vector<AdminStoreRow> unique;
  unique.reserve(rows.size());
  for (AdminStoreRow& row : rows) {
    if (seen.contains(row.id)) continue;
    seen.insert(row.id);
    unique.push_back(std::move(row));
  }
  return unique;
}

}  // namespace

QCoro::Task<PagedResponse<std::vector<AdminStoreRow>>> AdminRepository::fetchStores(int page, QString search,
                                                                                     QString status) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), 10);
  seller_portal::addTrimmed(options.query, QStringLiteral("search"), search);
  seller_portal::addTrimmed(options.query, QStringLiteral("status"), status);
  const QString path = QStringLiteral("/admin/stores");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  PagedResponse<std::vector<AdminStoreRow>> stores = seller_portal::pageOf<AdminStoreRow>(response.data, "stores");
  stores.data = uniqueStoresById(std::move(stores.data));
  co_return stores;
}

QCoro::Task<void> AdminRepository::activateStore(QString storeId) {
  const QString path = adminStorePath(storeId, "/activate");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::deactivateStore(QString storeId) {
  const QString path = adminStorePath(storeId, "/deactivate");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::deleteStoreByUserId(std::int64_t userId) {
  const QString path = QStringLiteral("/admin/stores/") + QString::number(userId);
  auto reply = m_http->del(path);
  co_await std::move(reply);
}

QCoro::Task<AdminStoreDetails> AdminRepository::fetchStoreDetails(QString storeId) {
  const QString path = adminStorePath(storeId);
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return AdminStoreDetails::fromJson(response.data);
}

QCoro::Task<void> AdminRepository::markStorePosInvoicePaid(QString storeId, QString invoiceId) {
  const QString path = adminStorePath(storeId, "/pos-invoices/") + seller_portal::idSegment(invoiceId) +
                       QStringLiteral("/mark-paid");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::markStoreMonthlyInvoicePaid(QString storeId, QString invoiceId) {
  const QString path = adminStorePath(storeId, "/monthly-invoices/") + seller_portal::idSegment(invoiceId) +
                       QStringLiteral("/mark-paid");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<AdminStoreDetails> AdminRepository::updateStoreLocation(QString storeId, double latitude, double longitude,
                                                                    std::optional<QString> line1,
                                                                    std::optional<QString> city) {
  const QString path = adminStorePath(storeDigits(storeId), "/location");
  Json body = Json::object();
  body["lat"] = latitude;
  body["lng"] = longitude;
  if (line1 && !line1->isEmpty()) body["line1"] = line1->toStdString();
  if (city && !city->isEmpty()) body["city"] = city->toStdString();
  auto reply = m_http->put(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return AdminStoreDetails::fromJson(response.data);
}

QCoro::Task<void> AdminRepository::updateStoreWorkingHours(QString storeId, QString workingHours) {
  const QString path = adminStorePath(storeId, "/working-hours");
  Json body = Json::object();
  body["custom_working_hours"] = workingHours.toStdString();
  auto reply = m_http->put(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::updateStorePauseOrders(QString storeId, bool paused, QString message,
                                                          std::optional<QString> image, std::optional<QDateTime> until) {
  const QString path = adminStorePath(storeId, "/pause-orders");
  Json body = Json::object();
  body["orders_paused"] = paused;
  body["orders_pause_message"] = message.toStdString();
  if (image) body["orders_pause_image"] = image->toStdString();
  if (until) body["orders_pause_until"] = isoDateTime(*until).toStdString();
  auto reply = m_http->put(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<QString> AdminRepository::uploadStorePauseOrdersImage(QByteArray image, QString fileName, QString storeId) {
  const QString path = adminStorePath(storeId, "/pause-orders/image");
  MultipartForm form;
  form.addFileWithoutType(QStringLiteral("image"), fileName, image);
  auto reply = m_http->post(path, std::move(form));
  const HttpResponse response = co_await std::move(reply);
  co_return admin_json::textOr(admin_json::asMap(response.data), {"url", "path"}).trimmed();
}

QCoro::Task<void> AdminRepository::updateStoreOrderAlert(QString storeId, QString message) {
  const QString path = adminStorePath(storeId, "/order-alert");
  Json body = Json::object();
  body["order_alert_message"] = message.toStdString();
  auto reply = m_http->put(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::updateStorePickupSettings(QString storeId, bool enabled) {
  const QString path = adminStorePath(storeId, "/pickup-settings");
  Json body = Json::object();
  body["pickup_enabled"] = enabled;
  auto reply = m_http->put(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::updateStorePosSettings(QString storeId, bool enabled,
                                                          std::optional<double> commissionPercent,
                                                          bool paidInvoiceRequired, std::int64_t graceDays) {
  const QString path = adminStorePath(storeId, "/pos-settings");
  Json body = Json::object();
  body["pos_enabled"] = enabled;
  body["pos_commission_percent"] = valueOrNull(commissionPercent);
  body["pos_requires_paid_invoice"] = paidInvoiceRequired;
  body["pos_payment_grace_days"] = graceDays;
  auto reply = m_http->put(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::updateStoreBillingSettings(QString storeId, QString billingMode,
                                                              bool paidInvoiceRequired, std::int64_t graceDays) {
  const QString path = adminStorePath(storeId, "/billing-settings");
  Json body = Json::object();
  body["billing_mode"] = billingMode.toStdString();
  body["billing_requires_paid_invoice"] = paidInvoiceRequired;
  body["billing_payment_grace_days"] = graceDays;
  auto reply = m_http->put(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::updateStoreCatalogSort(QString storeId, std::optional<std::int64_t> sortIndex) {
  const QString path = adminStorePath(storeId, "/catalog-sort");
  Json body = Json::object();
  body["catalog_sort_index"] = valueOrNull(sortIndex);
  auto reply = m_http->put(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::updateStoreCommission(QString storeId, std::optional<double> sellerCommissionPercent,
                                                         bool collectFromDelivery,
                                                         std::optional<double> productMarkupPercent) {
  const QString path = adminStorePath(storeId, "/commission");
  Json body = Json::object();
  body["seller_commission_percent"] = valueOrNull(sellerCommissionPercent);
  body["collect_commission_from_delivery"] = collectFromDelivery;
  if (productMarkupPercent) body["product_markup_percent"] = *productMarkupPercent;
  auto reply = m_http->put(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::addStoreRatings(QString storeId, std::int64_t count, double averageRating,
                                                   QString comment) {
  const QString path = adminStorePath(storeId, "/ratings");
  Json body = adminRatingsBody(count, averageRating, comment);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

}  // namespace kivo
