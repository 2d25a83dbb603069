// The catalogue operations of SellerPortalRepository: products, categories, sections, merges,
// batch saves, duplicates and stock history.

#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/common/seller_portal_requests.h"

#include <chrono>

namespace kivo {

using namespace seller_portal;
using namespace std::chrono_literals;

namespace {

// Fixed here, as callers of fetchStockHistory choose the page but not its size.
constexpr int stockHistoryPageSize = 12;

// Reading, saving and deleting a single product share this address; the id goes through idSegment
// before it joins the path.
QString productPath(const QString& id) { return QStringLiteral("/seller/products/") + idSegment(id); }

// Saving a product with its pictures and options, merging and batch saves can take long.
RequestOptions longCatalogueRequest() {
  RequestOptions options;
  options.sendTimeout = 180s;
  options.receiveTimeout = 180s;
  return options;
}

// Ids pass through bodyId one by one, so lists have the same form as the single target id in a
// merge. Order and duplicates are kept.
Json idArray(const QStringList& ids) {
  Json array = Json::array();
  for (const QString& id : ids) array.push_back(seller_json::bodyId(id));
  return array;
}

// Tells productBody how to treat a blank description, the one point where the two kinds of save
// differ.
enum class ProductSave { create, update };

// The product body in the order the service documents. The form has no deposit inputs, so every
// save sends no deposit, whatever the stored product had.
Json productBody(const SellerProductInput& product, ProductSave save) {
  Json body = Json::object();
  body["name"] = utf8(product.name);
  const QString description = product.description.trimmed();
  // An update must say that a description was emptied, so it sends null; a new product has nothing
  // to clear, and the key is left out.
  if (save == ProductSave::update) {
    body["description"] = description.isEmpty() ? Json() : Json(utf8(description));  // null clears it
  } else if (!description.isEmpty()) {
    body["description"] = utf8(description);
  }
  body["price"] = product.price;
  body["stock"] = product.stock;
  body["alertThreshold"] = product.alertThreshold;
  body["availableToday"] = product.availableToday;
  body["sku"] = utf8(product.sku);
  body["categories"] = textArray(product.categories);
  // A blank section is left out of a full save, so the request says nothing about it.
  // updateProductFields differs: there a blank section is sent as an empty text.
  if (const QString section = product.section.trimmed(); !section.isEmpty()) {
    body["section"] = utf8(section);
    // The same text goes out under both keys; change them together, here and in
    // updateProductFields.
    body["kitchen"] = utf8(section);
  }
  body["requiresDeposit"] = false;
  body["depositAmount"] = 0.0;
  body["images"] = textArray(product.images);
  body["isWeight"] = product.isWeight;
  body["weightUnit"] = utf8(product.weightUnit);
  // Unset weight limits are left out, not sent as null or 0. A limit that is set to 0 is still
  // sent, because the test is for presence and not for value.
  if (product.minWeight) body["minWeight"] = *product.minWeight;
  if (product.maxWeight) body["maxWeight"] = *product.maxWeight;
  if (product.weightStep) body["weightStep"] = *product.weightStep;
  // The array is sent even when the product has no option groups, so the body states the full set
  // of groups on each save.
  Json groups = Json::array();
  for (const ProductOptionGroup& group : product.optionGroups) groups.push_back(group.toJson());
  body["optionGroups"] = std::move(groups);
  return body;
}

// Unwraps the "product" object that the single-product calls and the merge read from their
// replies. Both levels go through asMap before the item is built.
SellerProductItem productOf(const Json& data) {
  return SellerProductItem::fromJson(seller_json::asMap(seller_json::at(seller_json::asMap(data), "product")));
}

}  // namespace

// The texts are taken by value, since a reference could dangle once the coroutine waits for the
// reply.
QCoro::Task<PagedResponse<std::vector<SellerProductItem>>> SellerPortalRepository::fetchProducts(int page, int perPage,
                                                                                                QString search,
                                                                                                QString availability,
                                                                                                QString category) {
  RequestOptions options;
  // The page and its size are sent as given, with no range check here.
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
  addTrimmed(options.query, QStringLiteral("search"), search);
  addTrimmed(options.query, QStringLiteral("availability"), availability);
  addTrimmed(options.query, QStringLiteral("category"), category);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/products"), std::move(options));
  co_return pageOf<SellerProductItem>(response.data, "products");
}

QCoro::Task<SellerProductItem> SellerPortalRepository::fetchProduct(QString id) {
  const HttpResponse response = co_await m_http->get(productPath(id));
  co_return productOf(response.data);
}

QCoro::Task<SellerProductItem> SellerPortalRepository::createProduct(SellerProductInput product) {
  // Uses the long timeouts, as the body carries the pictures and option groups along with the
  // plain fields.
  const HttpResponse response = co_await m_http->post(QStringLiteral("/seller/products"),
                                                      productBody(product, ProductSave::create), longCatalogueRequest());
  co_return productOf(response.data);
}

// Sends the full product body, so product must hold the complete wanted state and not just the
// edits. For single fields there is updateProductFields.
QCoro::Task<SellerProductItem> SellerPortalRepository::updateProduct(QString id, SellerProductInput product) {
  const HttpResponse response =
      co_await m_http->put(productPath(id), productBody(product, ProductSave::update), longCatalogueRequest());
  co_return productOf(response.data);
}

// Writes to the same address as updateProduct, but the body holds just the fields that are set.
// With stock set to 5 and nothing else, the body is {"stock": 5}.
QCoro::Task<SellerProductItem> SellerPortalRepository::updateProductFields(QString id, SellerProductFieldChanges changes) {
  Json body = Json::object();
  if (changes.stock) body["stock"] = *changes.stock;
  if (changes.availableToday) body["availableToday"] = *changes.availableToday;
  // Presence decides, not content: a section that is set but blank goes out as an empty text under
  // both keys, while an unset one is not mentioned.
  if (changes.section) {
    const std::string section = utf8(changes.section->trimmed());
    body["section"] = section;
    body["kitchen"] = section;
  }
  const HttpResponse response = co_await m_http->put(productPath(id), std::move(body));
  co_return productOf(response.data);
}

// Sends this single field, so other edits made to the product meanwhile are not overwritten with
// older values from the caller.
QCoro::Task<SellerProductItem> SellerPortalRepository::setProductAvailability(QString id, bool availableToday) {
  Json body = Json::object();
  body["availableToday"] = availableToday;
  const HttpResponse response = co_await m_http->put(productPath(id), std::move(body));
  co_return productOf(response.data);
}

// The reply's content is not read; a failed request surfaces as whatever error the client raises.
QCoro::Task<void> SellerPortalRepository::deleteProduct(QString id) { co_await m_http->del(productPath(id)); }

QCoro::Task<QStringList> SellerPortalRepository::fetchProductCategories() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/product-categories"));
  co_return seller_json::textList(seller_json::at(seller_json::asMap(response.data), "categories"));
}

QCoro::Task<void> SellerPortalRepository::addProductCategory(QString label) {
  Json body = Json::object();
  // The label is sent exactly as given, without the trimming that section names get.
  body["label"] = utf8(label);
  co_await m_http->post(QStringLiteral("/seller/product-categories"), std::move(body));
}

QCoro::Task<std::vector<SellerProductItem>> SellerPortalRepository::moveProductsToSection(QStringList productIds,
                                                                                          QString section) {
  Json body = Json::object();
  body["product_ids"] = idArray(productIds);
  // A blank section is sent as an empty text and not left out, unlike in a full product save.
  body["section"] = utf8(section.trimmed());
  const HttpResponse response = co_await m_http->patch(QStringLiteral("/seller/products/move-section"), std::move(body));
  // The result is built from the products in the reply, not from the ids that were passed in.
  co_return listOf<SellerProductItem>(response.data, "products");
}

QCoro::Task<SellerProductItem> SellerPortalRepository::mergeProducts(QStringList sourceProductIds, QString targetProductId) {
  Json body = Json::object();
  // The target is the product to merge into and the sources are the ones merged; the roles are
  // told apart by key alone, so swapping the arguments would reverse the merge.
  body["targetProductId"] = seller_json::bodyId(targetProductId);
  body["sourceProductIds"] = idArray(sourceProductIds);
  // Always asks for the stock to be merged as well; callers have no switch for it.
  body["mergeStock"] = true;
  const HttpResponse response =
      co_await m_http->post(QStringLiteral("/seller/products/merge"), std::move(body), longCatalogueRequest());
  co_return productOf(response.data);
}

// The caller supplies the finished JSON, which goes out as it is. Unlike createProductsBulk, this
// sends a request for an empty list too.
QCoro::Task<std::vector<SellerProductItem>> SellerPortalRepository::batchSaveProducts(Json products) {
  Json body = Json::object();
  body["products"] = std::move(products);
  const HttpResponse response =
      co_await m_http->patch(QStringLiteral("/seller/products/batch-save"), std::move(body), longCatalogueRequest());
  co_return listOf<SellerProductItem>(response.data, "products");
}

QCoro::Task<std::vector<SellerDuplicateProductGroup>> SellerPortalRepository::fetchDuplicateProducts() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/products/duplicates"));
  // The reply lists groups of duplicates, not single products, so each entry becomes one group.
  co_return listOf<SellerDuplicateProductGroup>(response.data, "groups");
}

QCoro::Task<PagedResponse<std::vector<SellerStockHistoryItem>>> SellerPortalRepository::fetchStockHistory(int page,
                                                                                                         QString search) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), stockHistoryPageSize);
  addTrimmed(options.query, QStringLiteral("search"), search);
  // The action filter is fixed to "all"; the search text is the one filter a caller can set.
  options.query.add(QStringLiteral("action"), "all");
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/stock-history"), std::move(options));
  co_return pageOf<SellerStockHistoryItem>(response.data, "items");
}

}  // namespace kivo
