// The operations of AdminRepository on the platform's products and on the products of one store.

#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/admin/admin_catalog_requests.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/common/admin_json_read.h"

#include <chrono>
#include <exception>
#include <memory>

namespace kivo {

namespace {

using namespace std::chrono_literals;

// Creating many products at once takes the service long.
constexpr auto bulkProductCreationTimeout = 180s;

QString adminProductPath(std::int64_t productId, const char* suffix = "") {
  return QStringLiteral("/admin/products/") + QString::number(productId) + QLatin1String(suffix);
}

Json productIdsBody(const std::vector<std::int64_t>& ids) {
  Json body = Json::object();
  body["ids"] = Json::array();
  for (const std::int64_t id : ids) body["ids"].push_back(id);
  return body;
}

// The first failure to arrive among the one-by-one switches of a failed bulk switch.
struct ProductSwitchOutcome {
  std::exception_ptr firstFailure;
};

QCoro::Task<void> switchOneProduct(AdminRepository* repository, std::int64_t productId, bool activate,
                                   std::shared_ptr<ProductSwitchOutcome> outcome) {
  try {
    auto call = activate ? repository->activateProduct(productId) : repository->deactivateProduct(productId);
    co_await std::move(call);
  } catch (...) {
    if (!outcome->firstFailure) outcome->firstFailure = std::current_exception();
  }
}

QCoro::Task<void> bulkSwitchProducts(KivoHttpClient* http, AdminRepository* repository, std::vector<std::int64_t> ids,
                                     bool activate) {
  if (ids.empty()) co_return;
  const QString path = activate ? QStringLiteral("/admin/products/bulk-activate")
                                : QStringLiteral("/admin/products/bulk-deactivate");
  bool bulkFailed = false;
  try {
    Json body = productIdsBody(ids);
    auto reply = http->post(path, std::move(body));
    co_await std::move(reply);
  } catch (...) {
    bulkFailed = true;  // any failure: the ids go one by one instead
  }
  if (!bulkFailed) co_return;
  auto outcome = std::make_shared<ProductSwitchOutcome>();
  std::vector<QCoro::Task<void>> running;
  running.reserve(ids.size());
  for (const std::int64_t id : ids) running.push_back(switchOneProduct(repository, id, activate, outcome));
  for (QCoro::Task<void>& task : running) co_await task;
  if (outcome->firstFailure) std::rethrow_exception(outcome->firstFailure);
}

}  // namespace

QCoro::Task<PagedResponse<std::vector<AdminProductRow>>> AdminRepository::fetchProducts(int page, QString search,
                                                                                         QString status) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), 30);
  seller_portal::addTrimmed(options.query, QStringLiteral("search"), search);
  seller_portal::addTrimmed(options.query, QStringLiteral("status"), status);
  const QString path = QStringLiteral("/admin/products");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<AdminProductRow>(response.data, "products");
}

QCoro::Task<AdminProductDetails> AdminRepository::fetchProductDetails(QString productId) {
  const QString path = QStringLiteral("/admin/products/") + seller_portal::idSegment(productId);
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return AdminProductDetails::fromJson(response.data);
}

QCoro::Task<AdminProductDetails> AdminRepository::updateProduct(QString productId, AdminProductUpdateInput product) {
  const QString path = QStringLiteral("/admin/products/") + seller_portal::idSegment(productId);
  Json body = Json::object();
  body["name"] = product.name.toStdString();
  body["description"] = product.description.toStdString();
  body["category"] = product.category.toStdString();
  body["sku"] = product.sku.toStdString();
  body["section"] = product.section.toStdString();
  body["price"] = product.price;
  body["stock_quantity"] = product.stock;
  body["is_active"] = product.active;
  body["requires_deposit"] = product.requiresDeposit;
  body["deposit_amount"] = product.depositAmount;
  body["option_groups"] = Json::array();
  for (Json& group : product.optionGroups) body["option_groups"].push_back(std::move(group));
  auto reply = m_http->put(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return AdminProductDetails::fromJson(response.data);
}

QCoro::Task<void> AdminRepository::activateProduct(std::int64_t productId) {
  const QString path = adminProductPath(productId, "/activate");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::deactivateProduct(std::int64_t productId) {
  const QString path = adminProductPath(productId, "/deactivate");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::deleteProduct(std::int64_t productId) {
  const QString path = adminProductPath(productId);
  auto reply = m_http->del(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::bulkActivateProducts(std::vector<std::int64_t> productIds) {
  auto call = bulkSwitchProducts(m_http, this, std::move(productIds), true);
  co_await std::move(call);
}

QCoro::Task<void> AdminRepository::bulkDeactivateProducts(std::vector<std::int64_t> productIds) {
  auto call = bulkSwitchProducts(m_http, this, std::move(productIds), false);
  co_await std::move(call);
}

QCoro::Task<void> AdminRepository::bulkDeleteProducts(std::vector<std::int64_t> productIds) {
  const QString path = QStringLiteral("/admin/products/bulk-delete");
  Json body = productIdsBody(productIds);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::addProductRatings(std::int64_t productId, std::int64_t count, double averageRating,
                                                     QString comment) {
  const QString path = adminProductPath(productId, "/ratings");
  Json body = adminRatingsBody(count, averageRating, comment);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<std::vector<AdminStoreProductSummary>> AdminRepository::fetchStoreProducts(QString storeId) {
  const QString path = adminStorePath(storeDigits(storeId), "/products");
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  const Json* list = admin_json::firstPresent(admin_json::asMap(response.data), {"products", "items", "data"});
  co_return admin_json::mappedRecords<AdminStoreProductSummary>(list);
}

QCoro::Task<Json> AdminRepository::createStoreProductsBulk(std::vector<Json> products, QString storeId) {
  if (products.empty()) co_return Json{{"count", 0}};
  const QString path = adminStorePath(storeId, "/products/bulk");
  Json body = Json::object();
  body["products"] = Json::array();
  for (Json& product : products) body["products"].push_back(std::move(product));
  RequestOptions options;
  options.sendTimeout = bulkProductCreationTimeout;
  options.receiveTimeout = bulkProductCreationTimeout;
  auto reply = m_http->post(path, std::move(body), std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return admin_json::asMap(response.data);
}

QCoro::Task<QStringList> AdminRepository::uploadStoreProductImages(std::vector<AdminProductImageFile> files,
                                                                   QString storeId) {
  if (files.empty()) co_return QStringList();
  const QString path = adminStorePath(storeId, "/products/images");
  MultipartForm form;
  for (const AdminProductImageFile& file : files) {
    form.addFileWithoutType(QStringLiteral("images[]"), file.fileName, file.bytes);
  }
  auto reply = m_http->post(path, std::move(form));
  const HttpResponse response = co_await std::move(reply);
  QStringList references;
  for (const Json& image : admin_json::asList(admin_json::at(admin_json::asMap(response.data), "images"))) {
    const QString reference = admin_json::textOr(admin_json::asMap(image), {"path", "url"}).trimmed();
    if (!reference.isEmpty()) references.append(reference);
  }
  co_return references;
}

}  // namespace kivo
