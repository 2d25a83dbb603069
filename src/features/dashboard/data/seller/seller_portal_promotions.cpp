// The option templates, suggested products and promotions of SellerPortalRepository.

#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/common/seller_portal_requests.h"

namespace kivo {

using namespace seller_portal;

namespace {

// Handles option templates, suggested products and promotions as JSON requests through m_http,
// with the bodies built and the replies unpacked by the helpers below. Creating and updating share
// a body builder, so a new field added there reaches both calls. Most operations are a single
// request; updating a promotion may need a second one, and importing suggestions may need none.
// Page sizes are fixed here, and callers choose only the page.
constexpr int suggestionsPageSize = 24;
constexpr int promotionsPageSize = 6;

QString optionTemplatePath(const QString& id) {
  return QStringLiteral("/seller/product-option-templates/") + idSegment(id);
}

QString promotionPath(const QString& id) { return QStringLiteral("/seller/promotions/") + idSegment(id); }

Json optionTemplateBody(const QString& name, const std::vector<ProductOptionGroup>& optionGroups) {
  Json body = Json::object();
  body["name"] = utf8(name);
  // Made as an array up front, so a template without groups sends an empty list and not null. The
  // groups keep the caller's order.
  Json groups = Json::array();
  for (const ProductOptionGroup& group : optionGroups) groups.push_back(group.toJson());
  body["optionGroups"] = std::move(groups);
  return body;
}

// Both template writes answer with the stored template under "template". When that is missing, the
// result is parsed from an empty object.
SellerProductOptionTemplate optionTemplateOf(const Json& data) {
  return SellerProductOptionTemplate::fromJson(seller_json::asMap(seller_json::at(seller_json::asMap(data), "template")));
}

// Leaves the key out only when the optional is unset. A set zero or false is still a given value
// and is sent.
template <typename T>
void putGiven(Json& body, const char* key, const std::optional<T>& value) {
  if (value) body[key] = *value;
}

// Texts need the utf8 conversion before they go into the JSON. Overload resolution prefers this
// plain function to the template for an optional QString, so the calls look the same for all
// types.
void putGiven(Json& body, const char* key, const std::optional<QString>& value) {
  if (value) body[key] = utf8(*value);
}

// Builds the complete promotion for both create and update, so an update has to start from a fully
// filled input and not just from the changed fields.
Json promotionBody(const SellerPromotionInput& promotion) {
  Json body = Json::object();
  body["name"] = utf8(promotion.name);
  body["type"] = utf8(promotion.type);
  body["imageUrl"] = utf8(promotion.imageUrl.trimmed());
  body["targetType"] = utf8(promotion.targetType);
  // Both selections are sent whatever targetType says; nothing here checks that the filled one
  // fits the target.
  body["selectedProducts"] = textArray(promotion.selectedProducts);
  body["selectedCategories"] = textArray(promotion.selectedCategories);
  // From here the optional deal fields appear only when set, so the body shows which kind of deal
  // was filled in. A discountValue of 0 is sent, an unset one is not.
  putGiven(body, "discountKind", promotion.discountKind);
  putGiven(body, "discountValue", promotion.discountValue);
  putGiven(body, "bundleTitle", promotion.bundleTitle);
  putGiven(body, "bundleBenefit", promotion.bundleBenefit);
  putTrimmed(body, "starts", promotion.starts);
  putTrimmed(body, "ends", promotion.ends);
  body["minOrder"] = promotion.minOrder;
  body["maxUses"] = promotion.maxUses;
  body["dealKind"] = utf8(promotion.dealKind);
  putGiven(body, "comboPrice", promotion.comboPrice);
  putGiven(body, "bundleQuantity", promotion.bundleQuantity);
  putGiven(body, "buyQty", promotion.buyQty);
  putGiven(body, "getQty", promotion.getQty);
  putGiven(body, "secondDiscountPercent", promotion.secondDiscountPercent);
  body["active"] = promotion.active;
  body["autoApply"] = promotion.active;  // an active promotion applies itself
  body["stackable"] = promotion.stackable;
  return body;
}

SellerPromotionItem promotionOf(const Json& data) {
  return SellerPromotionItem::fromJson(seller_json::asMap(seller_json::at(seller_json::asMap(data), "promotion")));
}

}  // namespace

QCoro::Task<std::vector<SellerProductOptionTemplate>> SellerPortalRepository::fetchProductOptionTemplates() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/product-option-templates"));
  co_return listOf<SellerProductOptionTemplate>(response.data, "templates");
}

QCoro::Task<SellerProductOptionTemplate> SellerPortalRepository::createProductOptionTemplate(
    QString name, std::vector<ProductOptionGroup> optionGroups) {
  const HttpResponse response = co_await m_http->post(QStringLiteral("/seller/product-option-templates"),
                                                      optionTemplateBody(name, optionGroups));
  co_return optionTemplateOf(response.data);
}

// Replaces the name and all groups through PUT, so a group left out of optionGroups is missing
// from what is sent.
QCoro::Task<SellerProductOptionTemplate> SellerPortalRepository::updateProductOptionTemplate(
    QString id, QString name, std::vector<ProductOptionGroup> optionGroups) {
  const HttpResponse response = co_await m_http->put(optionTemplatePath(id), optionTemplateBody(name, optionGroups));
  co_return optionTemplateOf(response.data);
}

QCoro::Task<void> SellerPortalRepository::deleteProductOptionTemplate(QString id) {
  co_await m_http->del(optionTemplatePath(id));
}

QCoro::Task<PagedResponse<std::vector<SellerSuggestedProduct>>> SellerPortalRepository::fetchSuggestedProducts(
    QString activity, int page, QString query) {
  RequestOptions options;
  // The activity is added even when it is empty after trimming, whereas the search text goes
  // through addTrimmed.
  options.query.add(QStringLiteral("activity"), activity.trimmed());
  addTrimmed(options.query, QStringLiteral("q"), query);
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), suggestionsPageSize);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/products/suggestions"), std::move(options));
  co_return pageOf<SellerSuggestedProduct>(response.data, "products");
}

// Takes the products as ready JSON and passes them on unchanged; their fields are not checked
// here. The result is the reply's object as it came, not a domain type.
QCoro::Task<Json> SellerPortalRepository::importSuggestedProducts(Json products) {
  // Anything but a filled array is answered locally with zero counts, so no request goes out and
  // the caller can still read "created" and "skipped".
  if (!products.is_array() || products.empty()) co_return Json{{"created", 0}, {"skipped", 0}};
  Json body = Json::object();
  body["products"] = std::move(products);
  const HttpResponse response =
      co_await m_http->post(QStringLiteral("/seller/products/import-suggestions"), std::move(body));
  co_return seller_json::asMap(response.data);
}

QCoro::Task<PagedResponse<std::vector<SellerPromotionItem>>> SellerPortalRepository::fetchPromotions(int page) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), promotionsPageSize);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/promotions"), std::move(options));
  co_return pageOf<SellerPromotionItem>(response.data, "promotions");
}

// Parses the whole reply object, unlike promotionOf, which unpacks the "promotion" key first.
QCoro::Task<SellerPromotionDetails> SellerPortalRepository::fetchPromotionDetails(QString id) {
  const HttpResponse response = co_await m_http->get(promotionPath(id));
  co_return SellerPromotionDetails::fromJson(seller_json::asMap(response.data));
}

QCoro::Task<SellerPromotionItem> SellerPortalRepository::createPromotion(SellerPromotionInput promotion) {
  const HttpResponse response = co_await m_http->post(QStringLiteral("/seller/promotions"), promotionBody(promotion));
  co_return promotionOf(response.data);
}

// Tries PUT first and falls back to PATCH with the same path and body. Other errors of the PUT,
// such as a 422, reach the caller without a second request.
QCoro::Task<SellerPromotionItem> SellerPortalRepository::updatePromotion(QString id, SellerPromotionInput promotion) {
  const QString path = promotionPath(id);
  // Kept const and passed by copy to the first request, because the fallback needs the same
  // content again; moving it into the PUT would leave nothing reliable for the PATCH.
  const Json body = promotionBody(promotion);
  try {
    const HttpResponse response = co_await m_http->put(path, body);
    co_return promotionOf(response.data);
  } catch (const ApiException& error) {
    // Services that only know PATCH for promotions answer the PUT with 404 or 405.
    if (error.statusCode() != 404 && error.statusCode() != 405) throw;
  }
  // Placed after the handler because co_await is not allowed inside a catch block. Control gets
  // here only when the PUT was answered with 404 or 405.
  const HttpResponse response = co_await m_http->patch(path, body);
  co_return promotionOf(response.data);
}

// Goes straight to PATCH with the active flag as its only field, so it needs no full
// SellerPromotionInput and has no PUT attempt before it.
QCoro::Task<SellerPromotionItem> SellerPortalRepository::updatePromotionActive(QString id, bool active) {
  Json body = Json::object();
  body["active"] = active;
  const HttpResponse response = co_await m_http->patch(promotionPath(id), std::move(body));
  co_return promotionOf(response.data);
}

QCoro::Task<void> SellerPortalRepository::deletePromotion(QString id) { co_await m_http->del(promotionPath(id)); }

// Uses the same "promotions" key as fetchPromotions, but reads a plain list of analytics items
// without paging.
QCoro::Task<std::vector<SellerPromotionAnalyticsItem>> SellerPortalRepository::fetchPromotionAnalytics() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/promotion-analytics"));
  co_return listOf<SellerPromotionAnalyticsItem>(response.data, "promotions");
}

}  // namespace kivo
