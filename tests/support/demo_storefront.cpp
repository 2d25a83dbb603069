// The demo storefront: four stores in two cities (one of them with 120 products, one with its
// orders paused), their products, offers and promotions, the
// home content and the places served, and the demo customer's cart, favourites and rooms in
// memory. Served by the demo routes of demo_data.h.

#include "support/demo_data.h"
#include "support/demo_pictures.h"
#include "support/fake_service.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace kivo::test {

namespace {

// City names are compared with the city parameter letter for letter, so stores, governorates and
// locations all take them from these constants.
const char kCairo[] = "القاهرة";
const char kGiza[] = "الجيزة";
const char kOctober[] = "6 أكتوبر";  // served by no store yet

Json option(const char* id, const char* label, double delta, bool isDefault = false) {
  return Json{{"id", id}, {"label", label}, {"priceDelta", delta}, {"isDefault", isDefault}};
}

// Exactly one size is to be chosen: small costs nothing extra, medium 10 and large 20, so the 120
// pizza costs 130 in medium.
Json sizeGroup() {
  return Json{{"id", "size"}, {"name", "الحجم"}, {"displayStyle", "chips"}, {"selectionType", "single"},
              {"pricingMode", "delta"}, {"required", true}, {"minSelect", 1}, {"maxSelect", 1},
              {"values", Json::array({option("small", "صغير", 0.0, true), option("medium", "وسط", 10.0),
                                      option("large", "كبير", 20.0)})}};
}

Json extrasGroup() {
  return Json{{"id", "extras"}, {"name", "إضافات"}, {"displayStyle", "expandable_list"},
              {"selectionType", "multiple"}, {"pricingMode", "delta"}, {"required", false}, {"minSelect", 0},
              {"maxSelect", 3},
              {"values", Json::array({option("cheese", "جبنة إضافية", 5.0), option("olives", "زيتون", 3.0),
                                      option("sauce", "صوص حار", 2.0)})}};
}

// The active flag is stored beside the period and not worked out from it, so the two have to be
// kept in step by hand. The texts are copied into the JSON, so temporaries may be passed for start
// and end.
Json offer(const char* id, const char* type, double value, bool active, const char* start, const char* end) {
  return Json{{"id", id}, {"discount_type", type}, {"discount_value", value}, {"is_active", active},
              {"start_at", start}, {"end_at", end}};
}

// An offer time this many seconds from the moment the demo service first answers.
std::string demoTimeFromStart(qint64 seconds) {
  // Fixed on the first call and shared by all later ones, so offers and the pause keep their
  // distance to each other. The first call comes while the routes are installed, because seeding
  // the cart builds the products. A call with 3600 gives the time one hour after that.
  static const QDateTime start = QDateTime::currentDateTimeUtc();
  return start.addSecs(seconds).toString(Qt::ISODate).toStdString();
}

// Builds one store afresh on each call. products_count has to match what demoProducts lists for
// the store, inactive products included: 7 for 301, 3 each for 302 and 303, and 120 for 305.
Json storeJson(int id) {
  switch (id) {
    case 301:
      return Json{{"id", 301}, {"name", "سوق كيفو"}, {"rating", 4.6}, {"rating_count", 128}, {"sales", 940},
                  {"activity", "supermarket"}, {"tags", Json::array({"توصيل سريع", "عروض"})},
                  {"logo", "/storage/demo/stores/301-logo.svg"}, {"cover_image", "/storage/demo/stores/301-cover.svg"},
                  {"products_count", 7}, {"is_open", true}, {"is_active", true}, {"is_available_for_order", true},
                  {"pickup_available", true}, {"is_orders_paused", false},
                  {"working_hours_label", "9:00 ص - 11:00 م"}, {"city", kCairo}, {"region", "مدينة نصر"},
                  {"distance_km", 1.4}};
    case 302:
      return Json{{"id", 302}, {"name", "مخبز الندى"}, {"rating", 4.2}, {"rating_count", 56}, {"sales", 310},
                  {"activity", "bakery"}, {"tags", Json::array({"مخبوزات طازجة"})},
                  {"logo", "/storage/demo/stores/302-logo.svg"}, {"products_count", 3}, {"is_open", false},
                  {"is_active", true}, {"is_available_for_order", true}, {"pickup_available", true},
                  {"is_orders_paused", false}, {"working_hours_label", "7:00 ص - 2:00 م"}, {"city", kCairo},
                  {"region", "المعادي"}, {"distance_km", 3.8}};
    case 305:
      return Json{{"id", 305}, {"name", "سوق زاد"}, {"rating", 4.4}, {"rating_count", 87}, {"sales", 1200},
                  {"activity", "supermarket"}, {"tags", Json::array({"كل يوم"})},
                  {"logo", "/storage/demo/stores/305-logo.svg"}, {"cover_image", "/storage/demo/stores/305-cover.svg"},
                  {"products_count", 120}, {"is_open", true}, {"is_active", true}, {"is_available_for_order", true},
                  {"pickup_available", true}, {"is_orders_paused", false}, {"working_hours_label", "8:00 ص - 12:00 ص"},
                  {"city", kCairo}, {"region", "مدينة نصر"}, {"distance_km", 2.3}};
    // Store 303 doubles as the default, so an unknown id, 304 for instance, yields the pharmacy
    // and not an error. A new store needs its own case above. This one is open yet has its orders
    // paused, with the pause ending one hour after the fixed start.
    default:
      return Json{{"id", 303}, {"name", "صيدلية الشفاء"}, {"rating", 4.8}, {"rating_count", 22}, {"sales", 75},
                  {"activity", "pharmacy"}, {"tags", Json::array()}, {"logo", "/storage/demo/stores/303-logo.svg"},
                  {"products_count", 3}, {"is_open", true}, {"is_active", true}, {"is_available_for_order", true},
                  {"pickup_available", false}, {"is_orders_paused", true},
                  {"orders_pause_message", "نستقبل الطلبات مرة أخرى بعد الجرد."},
                  {"orders_pause_image", "/storage/demo/stores/303-paused.svg"},
                  {"orders_pause_until", demoTimeFromStart(3600)}, {"working_hours_label", "24 ساعة"},
                  {"city", kGiza}, {"region", "الدقي"}, {"distance_km", 7.2}};
  }
}

// The burger's groups: a two-unit sauce choice and a bun priced in full.
Json saucesGroup() {
  return Json{{"id", "sauces"}, {"name", "صوصات"}, {"displayStyle", "chips"}, {"selectionType", "multiple"},
              {"pricingMode", "delta"}, {"required", false}, {"minSelect", 0}, {"maxSelect", 2},
              {"values", Json::array({option("garlic", "ثومية", 4.0), option("bbq", "باربكيو", 6.0)})}};
}

Json bunGroup() {
  return Json{{"id", "bun"}, {"name", "نوع العيش"}, {"displayStyle", "chips"}, {"selectionType", "single"},
              {"pricingMode", "absolute"}, {"required", false}, {"minSelect", 0}, {"maxSelect", 1},
              {"values", Json::array({option("classic", "كلاسيك", 150.0), option("brioche", "بريوش", 170.0)})}};
}

// A product with the id of its store. The store's own JSON is written into json at the very end of
// demoProducts.
struct DemoProduct {
  Json json;
  int storeId;
};

// Builds the whole catalogue. Each product is pushed with plain defaults and then adjusted through
// products.back(), so an adjustment has to follow its own push directly. Some ids are relied on
// elsewhere: the seeded cart and the promotions look up products by number without checking for
// null.
std::vector<DemoProduct> demoProducts() {
  // Defaults for a product: 40 in stock, active, orderable, no offers and no options. The rating
  // of 4.5 from 2 reviews agrees with what reviewsOf answers.
  auto product = [](int id, int storeId, const char* name, const char* category, double price) {
    Json json{{"id", id}, {"name", name}, {"description", std::string(name) + " من متجرنا"},
              {"image", "/storage/demo/products/" + std::to_string(id) + ".svg"},
              {"images", Json::array({"/storage/demo/products/" + std::to_string(id) + ".svg"})},
              {"price", price}, {"rating", 4.5}, {"reviews", 2}, {"category", category},
              {"stock_quantity", 40}, {"free_delivery", false}, {"arrives_this_week", true}, {"is_active", true},
              {"is_available_for_order", true}, {"offers", Json::array()}, {"optionGroups", Json::array()}};
    return DemoProduct{std::move(json), storeId};
  };
  std::vector<DemoProduct> products;
  products.push_back(product(1001, 301, "بيتزا مارجريتا", "وجبات", 120));
  products.back().json["optionGroups"] = Json::array({sizeGroup(), extrasGroup()});
  products.back().json["offers"] = Json::array(
      {offer("o1", "percentage", 15, true, "2026-01-01T00:00:00Z", "2027-01-01T00:00:00Z"),
       offer("o2", "fixed", 30, false, "2025-01-01T00:00:00Z", "2025-02-01T00:00:00Z")});
  products.push_back(product(1002, 301, "طماطم بلدي", "خضروات", 18));
  // Sold by weight: the price of 18 is for one kilogram, since lineFor multiplies it by the
  // weight. Steps of 0.25 between 0.5 and 5 allow 1.5 kg, for example, which costs 27.
  products.back().json.update(Json{{"is_weight", true}, {"weight_unit", "kg"}, {"min_weight", 0.5},
                                   {"max_weight", 5.0}, {"weight_step", 0.25}});
  products.push_back(product(1003, 301, "لبن كامل الدسم", "ألبان", 38));
  products.back().json["offers"] = Json::array({offer("o3", "fixed", 5, true, "2026-06-01T00:00:00Z", "2027-06-01T00:00:00Z")});
  products.push_back(product(1004, 301, "أرز مصري", "بقالة", 42));
  products.push_back(product(1005, 301, "زيت عباد الشمس", "بقالة", 95));
  products.back().json["free_delivery"] = true;
  products.push_back(product(1006, 301, "شاي أسود", "بقالة", 60));
  products.back().json["is_active"] = false;  // only the store's own page lists it
  products.push_back(product(1007, 301, "برجر كيفو", "وجبات", 140));
  products.back().json["original_price"] = 160;
  products.back().json["sku"] = "KV-1007";
  products.back().json["delivery"] = "خلال 45 دقيقة";
  products.back().json["optionGroups"] = Json::array({sizeGroup(), saucesGroup(), extrasGroup(), bunGroup()});
  // Times relative to the start keep the first offer running at launch on whatever day that is: it
  // began an hour before and ends 2.5 hours after. The second starts a day later and lasts two
  // days. The c_str() pointers stay valid until the end of the statement, and the JSON has copied
  // the texts by then.
  products.back().json["offers"] = Json::array(
      {offer("o5", "percentage", 10, true, demoTimeFromStart(-3600).c_str(), demoTimeFromStart(9000).c_str()),
       offer("o6", "fixed", 20, false, demoTimeFromStart(86400).c_str(), demoTimeFromStart(3 * 86400).c_str())});
  {
    Json pictures = Json::array();
    for (const char* id : {"1001", "1002", "1003", "1004", "1005", "2001", "2002", "2003"}) {
      pictures.push_back(std::string("/storage/demo/products/") + id + ".svg");
    }
    products.back().json["image"] = pictures.front();
    products.back().json["images"] = pictures;  // eight: the page shows the first six
  }
  products.push_back(product(2001, 302, "عيش فينو", "مخبوزات", 15));
  products.push_back(product(2002, 302, "كرواسون بالزبدة", "مخبوزات", 25));
  products.back().json["optionGroups"] = Json::array({extrasGroup()});
  products.push_back(product(2003, 302, "تورتة شوكولاتة", "حلويات", 350));
  products.back().json["offers"] = Json::array({offer("o4", "percentage", 10, true, "2026-01-01T00:00:00Z", "2026-12-31T23:59:59Z")});
  products.push_back(product(3001, 303, "بنادول إكسترا", "أدوية", 45));
  products.push_back(product(3002, 303, "فيتامين سي", "مكملات", 110));
  products.push_back(product(3003, 303, "كريم مرطب", "عناية", 150));
  products.back().json["requires_deposit"] = true;
  products.back().json["deposit_amount"] = 50;
  // The big store: 120 products over four categories, pictured with the other stores' pictures.
  const char* const zadNames[] = {"مكرونة", "سكر", "عدس", "فول", "جبنة", "زبادي", "عصير", "مياه", "صابون", "مناديل"};
  const char* const zadCategories[] = {"بقالة", "ألبان", "مشروبات", "منظفات"};
  const int pictureIds[] = {1001, 1002, 1003, 1004, 1005, 1006, 2001, 2002, 2003, 3001, 3002, 3003};
  // Names repeat every 10 products, categories every 4 and pictures every 12, while the number in
  // the name keeps each product distinct. Product 13 gets the id 5013, the third name, the first
  // category and the price 10 + 91 % 90 = 11. Prices run from 10 to 99.
  for (int i = 1; i <= 120; ++i) {
    const std::string name = std::string(zadNames[(i - 1) % 10]) + " " + std::to_string(i);
    products.push_back(product(5000 + i, 305, name.c_str(), zadCategories[(i - 1) % 4], 10 + (i * 7) % 90));
    const std::string picture = "/storage/demo/products/" + std::to_string(pictureIds[(i - 1) % 12]) + ".svg";
    products.back().json["image"] = picture;
    products.back().json["images"] = Json::array({picture});
    // Every ninth product shows an old price 15 above the current one: number 9 costs 10 + 63 = 73
    // and was 88.
    if (i % 9 == 0) products.back().json["original_price"] = 10 + (i * 7) % 90 + 15;
  }
  // Done after all pushes, so each product carries a copy of its store. Filters and cart lines
  // read the store from here instead of calling storeJson again.
  for (DemoProduct& entry : products) entry.json["store"] = storeJson(entry.storeId);
  return products;
}

// Built on first use and never changed afterwards, which is what keeps the pointers from
// productById valid for the life of the program. Cart lines and favourites store product ids and
// look the product up when they are shown.
const std::vector<DemoProduct>& products() {
  static const std::vector<DemoProduct> all = demoProducts();
  return all;
}

// Walks the list and returns null for an unknown id, including the -1 that idAfter and missing
// body fields yield.
const DemoProduct* productById(qint64 id) {
  for (const DemoProduct& product : products()) {
    if (product.json.at("id").get<qint64>() == id) return &product;
  }
  return nullptr;
}

// Built anew on each call. The products are taken from the catalogue without a null check, so each
// id named here has to exist in demoProducts. The breakfast bundle holds milk at 38 and rice at
// 42, 80 together, for a bundle price of 70.
Json promotions() {
  Json bundleProducts = Json::array({productById(1003)->json, productById(1004)->json});
  return Json::array(
      {Json{{"id", 501}, {"name", "باقة الفطار"}, {"image_url", "/storage/demo/promotions/501.svg"}, {"type", "bundle"},
            {"value", "99"}, {"target", "products"}, {"target_type", "products"}, {"discount_kind", "fixed_price"},
            {"discount_value", 70}, {"bundle_benefit", "لبن + أرز بسعر 70 جنيه"},
            {"starts_at", "2026-01-01T00:00:00Z"}, {"ends_at", "2027-01-01T00:00:00Z"}, {"store", storeJson(301)},
            {"products", std::move(bundleProducts)}},
       Json{{"id", 502}, {"name", "خصم على كل المنيو"}, {"image_url", "/storage/demo/promotions/502.svg"},
            {"type", "percentage"}, {"value", "10"}, {"target", "all"}, {"target_type", "all_products"},
            {"discount_kind", "percent"}, {"discount_value", 10}, {"bundle_benefit", ""},
            {"starts_at", "2026-01-01T00:00:00Z"}, {"ends_at", "2026-12-31T23:59:59Z"}, {"store", storeJson(302)},
            {"products", Json::array()}},
       Json{{"id", 503}, {"name", "تورتة الشوكولاتة"}, {"type", "discount"}, {"value", "10%"}, {"target", "products"},
            {"target_type", "products"}, {"discount_kind", "percent"}, {"discount_value", 10}, {"bundle_benefit", ""},
            {"starts_at", "2026-01-01T00:00:00Z"}, {"ends_at", "2026-12-31T23:59:59Z"}, {"store", storeJson(302)},
            {"products", Json::array({productById(2003)->json})}},
       // The big store's two offers: a few products, and its whole menu.
       Json{{"id", 504}, {"name", "عروض زاد الأسبوعية"}, {"type", "discount"}, {"value", "15%"}, {"target", "products"},
            {"target_type", "products"}, {"discount_kind", "percentage"}, {"discount_value", 15}, {"bundle_benefit", ""},
            {"starts_at", "2026-01-01T00:00:00Z"}, {"ends_at", "2027-01-01T00:00:00Z"}, {"store", storeJson(305)},
            {"products", Json::array({productById(5001)->json, productById(5002)->json})}},
       Json{{"id", 505}, {"name", "5"}, {"type", "discount"}, {"value", "20"}, {"target", "all"}, {"target_type", "all"},
            {"discount_kind", "amount"}, {"discount_value", 20}, {"bundle_benefit", ""},
            {"starts_at", "2026-01-01T00:00:00Z"}, {"ends_at", "2027-01-01T00:00:00Z"}, {"store", storeJson(305)},
            {"products", Json::array()}},
       // The paused pharmacy's three: a bundle, a discount and one without products.
       Json{{"id", 506}, {"name", "باقة الشتاء"}, {"type", "bundle"}, {"value", ""}, {"target", "products"},
            {"target_type", "products"}, {"discount_kind", ""}, {"bundle_benefit", "فيتامين سي + كريم مرطب بخصم 20%"},
            {"starts_at", "2026-01-01T00:00:00Z"}, {"ends_at", "2027-01-01T00:00:00Z"}, {"store", storeJson(303)},
            {"products", Json::array({productById(3002)->json, productById(3003)->json})}},
       Json{{"id", 507}, {"name", "خصم البنادول"}, {"type", "discount"}, {"value", "12.5%"}, {"target", "products"},
            {"target_type", "products"}, {"discount_kind", "percentage"}, {"discount_value", 12.5}, {"bundle_benefit", ""},
            {"starts_at", "2026-01-01T00:00:00Z"}, {"ends_at", "2027-01-01T00:00:00Z"}, {"store", storeJson(303)},
            {"products", Json::array({productById(3001)->json})}},
       Json{{"id", 508}, {"name", "12"}, {"type", "discount"}, {"value", "توصيل مجاني"}, {"target", "products"},
            {"target_type", "products"}, {"discount_kind", ""}, {"bundle_benefit", ""},
            {"starts_at", "2026-01-01T00:00:00Z"}, {"ends_at", "2027-01-01T00:00:00Z"}, {"store", storeJson(303)},
            {"products", Json::array()}}});
}

// Latitude, longitude and radius describe the circle that check-location tests. 6th of October is
// listed as an active city, although that route skips it as not served.
Json governorates() {
  auto city = [](int id, const char* ar, const char* en, double lat, double lng, double radius) {
    return Json{{"id", id}, {"name_ar", ar}, {"name_en", en}, {"is_active", true}, {"lat", lat}, {"lng", lng},
                {"radius_km", radius}};
  };
  return Json::array(
      {Json{{"id", 1}, {"name_ar", "محافظة القاهرة"}, {"name_en", "Cairo"}, {"code", "CAI"}, {"is_active", true},
            {"cities", Json::array({city(11, kCairo, "Cairo", 30.0444, 31.2357, 25)})}, {"admins", Json::array()}},
       Json{{"id", 2}, {"name_ar", "محافظة الجيزة"}, {"name_en", "Giza"}, {"code", "GIZ"}, {"is_active", true},
            {"cities", Json::array({city(21, kGiza, "Giza", 30.0131, 31.2089, 15),
                                    city(22, kOctober, "6th of October", 29.9285, 30.9188, 12)})},
            {"admins", Json::array()}}});
}

double distanceKm(double lat1, double lng1, double lat2, double lng2) {
  constexpr double radians = std::numbers::pi / 180.0;
  const double dLat = (lat2 - lat1) * radians;
  const double dLng = (lng2 - lng1) * radians;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1 * radians) * std::cos(lat2 * radians) * std::sin(dLng / 2) * std::sin(dLng / 2);
  return 6371.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

// An absent parameter and a blank one both give empty text, which the filters read as not set.
QString query(const RecordedRequest& request, const char* key) {
  return request.queryValue(QString::fromLatin1(key)).value_or(QString()).trimmed();
}

// Falls back on absent or unreadable numbers only; zero and negative values come through, and page
// raises them to 1.
int queryInt(const RecordedRequest& request, const char* key, int fallback) {
  bool ok = false;
  const int value = query(request, key).toInt(&ok);
  return ok ? value : fallback;
}

// The number after `prefix` in the path ("/api/catalog/products/1001" -> 1001), -1 when none.
qint64 idAfter(const QString& path, const QString& prefix) {
  // The id ends at the next slash, so /api/products/1001/reviews gives 1001 as well. Text that is
  // no number gives -1, which no product or promotion has.
  if (!path.startsWith(prefix)) return -1;
  bool ok = false;
  const qint64 id = path.mid(prefix.size()).section(QLatin1Char('/'), 0, 0).toLongLong(&ok);
  return ok ? id : -1;
}

// Cuts one page out of a full list and describes the paging under a key the caller picks. 120
// items at 50 a page give (120 + 49) / 50 = 3 pages; page 3 holds the items 100 to 119. An empty
// list still has one page, and a page past the end gives an empty slice with its own number as
// current_page.
Json page(const Json& items, const RecordedRequest& request, const char* listKey, const char* pagingKey) {
  const int perPage = std::max(1, queryInt(request, "per_page", 20));
  const int current = std::max(1, queryInt(request, "page", 1));
  const int total = static_cast<int>(items.size());
  const int last = std::max(1, (total + perPage - 1) / perPage);
  Json slice = Json::array();
  for (int i = (current - 1) * perPage; i < std::min(total, current * perPage); ++i) slice.push_back(items[i]);
  return Json{{listKey, std::move(slice)},
              {pagingKey, {{"current_page", current}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}};
}

// Shared filter of the product, offer, store and category routes; the parameters that are set have
// to match together. A seller_id that is no number reads as 0 and matches no store.
bool storeMatches(const Json& store, const RecordedRequest& request) {
  const QString city = query(request, "city");
  if (!city.isEmpty() && QString::fromStdString(store.at("city").get<std::string>()) != city) return false;
  const QString activity = query(request, "store_activity");
  if (!activity.isEmpty() && QString::fromStdString(store.at("activity").get<std::string>()) != activity) return false;
  const QString seller = query(request, "seller_id");
  if (!seller.isEmpty() && store.at("id").get<qint64>() != seller.toLongLong()) return false;
  return true;
}

// Filters the catalogue first and pages what is left, so the totals count the matches and not the
// catalogue. The name search ignores letter case and finds text anywhere in the name.
Json productSearch(const RecordedRequest& request) {
  const QString q = query(request, "q");
  const QStringList categories = query(request, "categories").split(QLatin1Char(','), Qt::SkipEmptyParts);
  // The two flags expect different spellings, 1 here and true for free_delivery; other values
  // count as off.
  const bool includeInactive = query(request, "include_inactive") == QLatin1String("1");
  const bool freeDelivery = query(request, "free_delivery") == QLatin1String("true");
  Json items = Json::array();
  for (const DemoProduct& product : products()) {
    const Json& json = product.json;
    if (!storeMatches(json.at("store"), request)) continue;
    if (!includeInactive && !json.at("is_active").get<bool>()) continue;
    if (freeDelivery && !json.at("free_delivery").get<bool>()) continue;
    const QString name = QString::fromStdString(json.at("name").get<std::string>());
    if (!q.isEmpty() && !name.contains(q, Qt::CaseInsensitive)) continue;
    const QString category = QString::fromStdString(json.at("category").get<std::string>());
    if (!categories.isEmpty() && !categories.contains(category.trimmed())) continue;
    items.push_back(json);
  }
  return page(items, request, "data", "meta");
}

// The same two reviews for each product, with ids built from its own so that they stay distinct:
// product 1001 gets 10011 and 10012. The average is (5 + 4) / 2 = 4.5.
Json reviewsOf(qint64 productId) {
  return Json{{"avg", 4.5}, {"total", 2},
              {"reviews", Json::array({Json{{"id", productId * 10 + 1}, {"rating", 5}, {"comment", "ممتاز"}, {"user", "منى"}},
                                       Json{{"id", productId * 10 + 2}, {"rating", 4}, {"comment", "جيد جداً"}, {"user", "كريم"}}})},
              {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 6}, {"total", 2}}}};
}

// ---- The demo customer's cart, favourites and rooms ----------------------------------------

struct CartLine {
  QString id;
  qint64 productId = 0;
  qint64 qty = 1;
  std::optional<double> weight;
  Json selectedOptions = Json::array();  // chosen groups in the line's own format
  // Price of one unit with options and, for goods sold by weight, the weight already counted in;
  // only the quantity is left to multiply.
  double unitPrice = 0.0;
  // Empty in a customer's own cart. In a room it says whose line this is, and totals, merging and
  // ownership all go by this name.
  QString memberName;
};

// A shared cart. The host is recognised by e-mail address, guests by display name alone, and lines
// are assigned to either by memberName. The status is open, locked or cancelled, and the items
// action works only while it is open.
struct Room {
  QString code;
  QString title;
  QString status = QStringLiteral("open");
  QString hostEmail;
  QString hostName = QStringLiteral("Mona Adel");
  std::vector<QString> guests;  // display names of the members besides the host
  std::vector<CartLine> lines;
};

// Everything that changes while the storefront runs. The route handlers own it together, and
// nextId serves lines, favourites and room codes alike, so they never share a number.
struct StorefrontState {
  std::shared_ptr<DemoState> accounts;
  QHash<QString, std::vector<CartLine>> carts;                   // account e-mail -> lines
  QHash<QString, std::vector<std::pair<QString, qint64>>> favorites;  // account e-mail -> (favourite id, product)
  std::map<QString, Room> rooms;                                  // code -> room
  int nextId = 1;

  QString newId(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(nextId++); }
};

// The chosen groups of an add body, priced by the product's option groups.
CartLine lineFor(const Json& product, const Json& body) {
  // The id stays empty and the quantity at 1; addLine fills the id in. The product's price plus
  // its chosen values make the unit price: the pizza at 120 in medium (10) with cheese (5) comes
  // to 135.
  CartLine line;
  line.productId = product.at("id").get<qint64>();
  double price = product.at("price").get<double>();
  if (body.contains("weight") && body.at("weight").is_number()) line.weight = body.at("weight").get<double>();
  const Json chosen = body.value("selectedOptions", Json::array());
  // The outer loop runs over the product's groups and the inner one over its values, so the result
  // follows the catalogue's order whatever order the body uses. Equal choices sent in a different
  // order therefore compare equal in addLine. Groups and values the product does not have are
  // ignored.
  for (const Json& group : product.at("optionGroups")) {
    for (const Json& selection : chosen) {
      if (!selection.is_object() || selection.value("groupId", "") != group.at("id").get<std::string>()) continue;
      Json values = Json::array();
      double total = 0.0;
      for (const Json& value : group.at("values")) {
        const Json ids = selection.value("valueIds", Json::array());
        if (std::find(ids.begin(), ids.end(), value.at("id")) == ids.end()) continue;
        values.push_back(Json{{"id", value.at("id")}, {"label", value.at("label")},
                              {"price_delta", value.at("priceDelta")}, {"quantity", 1}});
        total += value.at("priceDelta").get<double>();
      }
      price += total;
      line.selectedOptions.push_back(Json{{"group_id", group.at("id")}, {"group_name", group.at("name")},
                                          {"selection_type", group.at("selectionType")},
                                          {"pricing_mode", group.at("pricingMode")}, {"price_delta_total", total},
                                          {"values", std::move(values)}});
    }
  }
  // A line sold by weight costs its weight's worth: the cart multiplies a line's price by its
  // quantity alone.
  line.unitPrice = line.weight ? price * *line.weight : price;
  return line;
}

// A line comes from lineFor with a product of the catalogue, so the lookup needs no null check.
// Name, image and store are read from the catalogue here, while the price is the one kept in the
// line.
Json lineJson(const CartLine& line, const QString& viewerName) {
  const Json& product = productById(line.productId)->json;
  const Json& store = product.at("store");
  Json json{{"id", line.id.toStdString()}, {"product_id", line.productId}, {"seller_id", store.at("id")},
            {"seller_name", store.at("name")}, {"name", product.at("name")}, {"price", line.unitPrice},
            {"qty", line.qty}, {"seller_pickup_available", store.at("pickup_available")}, {"image", product.at("image")},
            {"selected_options", line.selectedOptions}};
  if (product.contains("original_price")) json["original_price"] = product.at("original_price");
  if (line.weight) json.update(Json{{"weight", *line.weight}, {"weight_unit", product.value("weight_unit", "kg")}, {"is_weight", true}});
  // In an ordinary cart no line has a member, so neither key appears there.
  if (!line.memberName.isEmpty()) {
    json["member_name"] = line.memberName.toStdString();
    json["is_my_item"] = line.memberName == viewerName;
  }
  return json;
}

// Serves ordinary carts and rooms alike: without a room, group_order is null. The customer's
// seeded cart adds up to 135 + 27 + 140 + 15 = 317.
Json cartJson(const std::vector<CartLine>& lines, const QString& viewerName, const Json& room = nullptr) {
  Json items = Json::array();
  double subtotal = 0.0;
  for (const CartLine& line : lines) {
    items.push_back(lineJson(line, viewerName));
    subtotal += line.unitPrice * line.qty;
  }
  std::vector<qint64> productIds;
  for (const CartLine& line : lines) productIds.push_back(line.productId);
  Json cart{{"items", std::move(items)}, {"subtotal", subtotal}};
  // Merged after items and subtotal, so a key of the same name in the extras would replace them;
  // group_order is set last and always stands.
  cart.update(demoCartExtras(productIds, subtotal));
  cart["group_order"] = room;
  return cart;
}

// Member 1 is the host, the guests follow; each member's total is the sum of their lines.
Json roomJson(const Room& room, const DemoAccount* viewer, const QString& viewerName = {}) {
  const bool viewerHosts = viewer && viewer->email == room.hostEmail;
  // Lines are matched to members by name. In the seeded room the host has the 135 pizza and Omar a
  // plain croissant at 25, so the room comes to 160.
  auto totalOf = [&room](const QString& name) {
    double total = 0.0;
    for (const CartLine& line : room.lines) {
      if (line.memberName == name) total += line.unitPrice * line.qty;
    }
    return total;
  };
  Json members = Json::array({Json{{"id", 1}, {"display_name", room.hostName.toStdString()}, {"is_host", true},
                                   {"is_me", viewerHosts}, {"total_amount", totalOf(room.hostName)}}});
  // 0 means the viewer is no member, and current_member_id is then left out.
  qint64 currentMember = viewerHosts ? 1 : 0;
  for (std::size_t i = 0; i < room.guests.size(); ++i) {
    const bool me = !viewerHosts && room.guests[i] == viewerName;
    // Guest positions start at 0 and the host has id 1, so the first guest gets id 2. Ids follow
    // the position and shift when an earlier guest leaves.
    if (me) currentMember = static_cast<qint64>(i) + 2;
    members.push_back(Json{{"id", static_cast<qint64>(i) + 2}, {"display_name", room.guests[i].toStdString()},
                           {"is_host", false}, {"is_me", me}, {"total_amount", totalOf(room.guests[i])}});
  }
  Json json{{"code", room.code.toStdString()}, {"share_url", "https://kivo.example/group-order/" + room.code.toStdString()},
            {"title", room.title.toStdString()}, {"status", room.status.toStdString()}, {"is_host", viewerHosts},
            {"host_name", room.hostName.toStdString()}, {"members", std::move(members)}};
  if (currentMember > 0) json["current_member_id"] = currentMember;
  return json;
}

FakeResponse notFound(const char* what) {
  return FakeResponse::json(404, Json{{"message", std::string(what) + " not found."}});
}

QString nameOf(const DemoAccount& account) {
  return QString::fromStdString(account.user.value("full_name", std::string()));
}

// Adds a line, or one more of an equal line.
void addLine(std::vector<CartLine>& lines, CartLine line, StorefrontState& state) {
  for (CartLine& existing : lines) {
    // Product, options, weight and member all have to agree, so a medium and a large pizza stay
    // two lines. The weight takes part because it is counted into the unit price. A merged line
    // keeps its id, and the new one uses up no number.
    if (existing.productId == line.productId && existing.selectedOptions == line.selectedOptions &&
        existing.weight == line.weight && existing.memberName == line.memberName) {
      ++existing.qty;
      return;
    }
  }
  line.id = state.newId("line-");
  lines.push_back(std::move(line));
}

// Has to stay out of demoProducts: the favourites list falls back on the details below only when
// the lookup finds nothing.
constexpr qint64 kDiscontinuedProductId = 1999;

// What the favourites list still knows of a product the catalogue no longer has.
Json discontinuedFavoriteProduct() {
  return Json{{"name", "عسل جبلي"}, {"price", 210.0}, {"original_price", 260.0}, {"image", nullptr}};
}

// The order of calls fixes the ids of a fresh state: cart lines line-1 to line-4, room lines
// line-5 and line-6, favourites fav-7 to fav-10. Inserting a step shifts the ones after it.
void seedCustomer(StorefrontState& state) {
  const QString email = QString::fromLatin1(kDemoCustomerEmail);
  CartLine pizza = lineFor(productById(1001)->json,
                           Json{{"selectedOptions", Json::array({Json{{"groupId", "size"}, {"valueIds", {"medium"}}},
                                                                 Json{{"groupId", "extras"}, {"valueIds", {"cheese"}}}})}});
  CartLine tomatoes = lineFor(productById(1002)->json, Json{{"weight", 1.5}});
  // Passed as a copy because the pizza is used again for the room. addLine numbers only its own
  // copy, so the room's pizza gets an id of its own.
  addLine(state.carts[email], pizza, state);
  addLine(state.carts[email], std::move(tomatoes), state);
  addLine(state.carts[email], lineFor(productById(1007)->json, Json::object()), state);  // discounted
  addLine(state.carts[email], lineFor(productById(2001)->json, Json::object()), state);  // a second store
  // A room the demo customer hosts, with one guest who has added a line.
  Room room;
  room.code = QStringLiteral("KV-DEMO");
  room.title = QStringLiteral("طلب جماعي");
  room.hostEmail = email;
  room.hostName = QStringLiteral("Demo Customer");
  room.guests = {QStringLiteral("Omar")};
  CartLine omars = lineFor(productById(2002)->json, Json::object());
  omars.memberName = QStringLiteral("Omar");
  addLine(room.lines, std::move(omars), state);
  // The name has to be the room's hostName, since roomJson adds up the host's lines by it.
  pizza.memberName = room.hostName;
  addLine(room.lines, std::move(pizza), state);
  state.rooms[room.code] = std::move(room);
  // The last one's product has left the catalogue: its details answer 404.
  state.favorites[email] = {{state.newId("fav-"), 2003}, {state.newId("fav-"), 3002}, {state.newId("fav-"), 1007},
                            {state.newId("fav-"), kDiscontinuedProductId}};
}

}  // namespace

void installDemoStorefrontRoutes(FakeService& service, const std::shared_ptr<DemoState>& accounts) {
  // The handlers below capture this pointer, so carts, favourites and rooms live as long as the
  // routes. The catalogue routes need no state, as products never change.
  auto state = std::make_shared<StorefrontState>();
  state->accounts = accounts;
  seedCustomer(*state);
  std::weak_ptr<StorefrontState> weak = state;  // the account state outlives nothing it points back to
  // Lets the account state read this cart without knowing its lines, and the next hook lets it
  // empty the cart. An account without a cart gets an empty one, and once the storefront is gone
  // the answer is an empty object.
  accounts->customerCart = [weak](const DemoAccount& account) {
    const auto shared = weak.lock();
    return shared ? cartJson(shared->carts[account.email], nameOf(account)) : Json::object();
  };
  accounts->emptyCustomerCart = [weak](const DemoAccount& account) {
    if (const auto shared = weak.lock()) shared->carts[account.email].clear();
  };

  installDemoPictureRoutes(service);

  // ---- Catalogue ----
  service.on("GET", QStringLiteral("/api/catalog/products"),
             [](const RecordedRequest& request) { return FakeResponse::json(200, productSearch(request)); });
  service.on("GET", QStringLiteral("/api/catalog/products/*"), [](const RecordedRequest& request) {
    const DemoProduct* product = productById(idAfter(request.path, QStringLiteral("/api/catalog/products/")));
    if (!product) return notFound("Product");
    return FakeResponse::json(200, Json{{"data", product->json}});
  });
  service.on("GET", QStringLiteral("/api/catalog/offers"), [](const RecordedRequest& request) {
    Json items = Json::array();
    for (const DemoProduct& product : products()) {
      const Json& offers = product.json.at("offers");
      // Only the active flag counts, not the dates; without filters that leaves 1001, 1003, 1007
      // and 2003. The result is not paged.
      const bool active = std::any_of(offers.begin(), offers.end(), [](const Json& o) { return o.at("is_active").get<bool>(); });
      if (active && storeMatches(product.json.at("store"), request)) items.push_back(product.json);
    }
    return FakeResponse::json(200, Json{{"data", items}});
  });
  service.on("GET", QStringLiteral("/api/catalog/promotions"),
             [](const RecordedRequest&) { return FakeResponse::json(200, Json{{"data", promotions()}}); });
  service.on("GET", QStringLiteral("/api/catalog/promotions/*"), [](const RecordedRequest& request) {
    const qint64 id = idAfter(request.path, QStringLiteral("/api/catalog/promotions/"));
    for (const Json& promotion : promotions()) {
      if (promotion.at("id").get<qint64>() == id) return FakeResponse::json(200, Json{{"data", promotion}});
    }
    return notFound("Promotion");
  });
  service.on("GET", QStringLiteral("/api/catalog/stores"), [](const RecordedRequest& request) {
    Json stores = Json::array();
    const QString q = query(request, "q");
    // Listed by hand: a new store needs a case in storeJson and its id here. Adding 304 alone
    // would show the pharmacy twice.
    for (int id : {301, 302, 303, 305}) {
      const Json store = storeJson(id);
      if (!storeMatches(store, request)) continue;
      if (!q.isEmpty() && !QString::fromStdString(store.at("name").get<std::string>()).contains(q)) continue;
      stores.push_back(store);
    }
    return FakeResponse::json(200, page(stores, request, "stores", "pagination"));
  });
  // The sections differ in what they carry: food has a picture, a count and stores, health only
  // stores, sweets nothing beyond id and name. The food count of 3 has to match the stores beside
  // it and those of the home-sections route.
  service.on("GET", QStringLiteral("/api/catalog/home-content"), [](const RecordedRequest&) {
    return FakeResponse::json(200, Json{
        {"banners", Json::array({Json{{"id", 1}, {"title", "عروض الأسبوع"}, {"image_url", "/storage/demo/banners/week.svg"},
                                      {"link_url", "/customer/promotion/502"}},
                                 Json{{"id", 2}, {"title", "حمّل التطبيق"}, {"image_url", "/storage/demo/banners/app.svg"},
                                      {"link_url", "https://kivo.example/app"}}})},
        {"sections", Json::array({Json{{"id", "food"}, {"name", "أكل وبقالة"}, {"image_url", "/storage/demo/sections/food.svg"},
                                       {"stores_count", 3}, {"stores", Json::array({storeJson(301), storeJson(302), storeJson(305)})}},
                                  Json{{"id", "health"}, {"name", "صيدليات"},
                                       {"stores", Json::array({storeJson(303)})}},
                                  Json{{"id", "sweets"}, {"name", "حلويات"}}})}});
  });
  service.on("GET", QStringLiteral("/api/catalog/home-sections/*"), [](const RecordedRequest& request) {
    // Splitting at the slash makes the empty text before the first one part 0, so part 4 follows
    // home-sections. The same counting gives the ids in the cart and favourites routes.
    const QString id = request.path.section(QLatin1Char('/'), 4, 4);
    Json stores = Json::array();
    if (id == QLatin1String("food")) stores = Json::array({storeJson(301), storeJson(302), storeJson(305)});
    if (id == QLatin1String("health")) stores = Json::array({storeJson(303)});
    // An unknown section, and sweets too, answers 200 with an empty list rather than 404.
    return FakeResponse::json(200, Json{{"stores", stores}});
  });
  service.on("GET", QStringLiteral("/api/catalog/check-location"), [](const RecordedRequest& request) {
    const QString city = query(request, "city");
    bool okLat = false;
    bool okLng = false;
    const double lat = query(request, "lat").toDouble(&okLat);
    const double lng = query(request, "lng").toDouble(&okLng);
    for (const Json& governorate : governorates()) {
      for (const Json& entry : governorate.at("cities")) {
        const QString name = QString::fromStdString(entry.at("name_ar").get<std::string>());
        if (name == QString::fromUtf8(kOctober)) continue;  // no stores there yet
        const bool byName = !city.isEmpty() && city == name;
        // -1 stands for no usable position, when either coordinate is missing or unreadable; then
        // only the city's name can match.
        const double distance = okLat && okLng ? distanceKm(lat, lng, entry.at("lat").get<double>(), entry.at("lng").get<double>()) : -1;
        // A name or a position is enough, and the first city that fits wins. Cairo comes first
        // with a radius of 25 km, which covers the centre of Giza 4.3 km away, so a position there
        // answers Cairo. The centre of 6th of October is about 33 km from Cairo and 29 km from
        // Giza, outside both circles, and is not served.
        if (byName || (distance >= 0 && distance <= entry.at("radius_km").get<double>())) {
          Json answer{{"is_served", true}, {"governorate", governorate.at("name_ar")}, {"city", entry.at("name_ar")},
                      {"message", ""}};
          if (distance >= 0) answer["distance_km"] = distance;
          return FakeResponse::json(200, answer);
        }
      }
    }
    return FakeResponse::json(200, Json{{"is_served", false}, {"governorate", ""}, {"city", city.toStdString()},
                                        {"message", "الخدمة غير متاحة في منطقتك حالياً."}});
  });
  service.on("GET", QStringLiteral("/api/catalog/governorates"),
             [](const RecordedRequest&) { return FakeResponse::json(200, Json{{"governorates", governorates()}}); });
  service.on("GET", QStringLiteral("/api/catalog/all-governorates"),
             [](const RecordedRequest&) { return FakeResponse::json(200, Json{{"governorates", governorates()}}); });
  service.on("GET", QStringLiteral("/api/catalog/store-activities"), [](const RecordedRequest&) {
    return FakeResponse::json(200, Json{{"activities", Json::array({
        Json{{"key", "supermarket"}, {"label_en", "Supermarket"}, {"label_ar", "سوبر ماركت"}},
        Json{{"key", "bakery"}, {"label_en", "Bakery"}, {"label_ar", "مخبز"}},
        Json{{"key", "pharmacy"}, {"label_en", "Pharmacy"}, {"label_ar", "صيدلية"}}})}});
  });
  // Has to follow the city and region of each store in storeJson; 6th of October is left out as it
  // has no store.
  service.on("GET", QStringLiteral("/api/catalog/locations"), [](const RecordedRequest&) {
    return FakeResponse::json(200, Json{{"cities", Json::array({kCairo, kGiza})},
                                        {"regionsByCity", {{kCairo, Json::array({"مدينة نصر", "المعادي"})},
                                                           {kGiza, Json::array({"الدقي"})}}}});
  });
  service.on("GET", QStringLiteral("/api/catalog/categories"), [](const RecordedRequest& request) {
    const bool includeInactive = query(request, "include_inactive") == QLatin1String("1");
    Json names = Json::array();
    for (const DemoProduct& product : products()) {
      if (!storeMatches(product.json.at("store"), request)) continue;
      if (!includeInactive && !product.json.at("is_active").get<bool>()) continue;
      if (std::find(names.begin(), names.end(), product.json.at("category")) == names.end()) names.push_back(product.json.at("category"));
    }
    return FakeResponse::json(200, Json{{"categories", names}});
  });
  service.on("GET", QStringLiteral("/api/products/*"), [](const RecordedRequest& request) {
    const qint64 id = idAfter(request.path, QStringLiteral("/api/products/"));
    if (!productById(id) || !request.path.endsWith(QLatin1String("/reviews"))) return notFound("Product");
    return FakeResponse::json(200, reviewsOf(id));
  });

  // ---- The signed-in customer's cart ----
  service.on("*", QStringLiteral("/api/customer/cart"), [state](const RecordedRequest& request) {
    const DemoAccount* account = state->accounts->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    // The [] creates an empty cart on an account's first visit. The reference holds because
    // nothing in this handler adds another entry to the hash.
    std::vector<CartLine>& lines = state->carts[account->email];
    // GET and the remaining methods change nothing and go straight to the answer, so a client
    // receives the whole cart after an addition as well.
    if (request.method == "POST") {
      const Json body = request.json().value_or(Json::object());
      const DemoProduct* product = productById(body.value("product_id", qint64(-1)));
      if (!product) return notFound("Product");
      addLine(lines, lineFor(product->json, body), *state);
    }
    return FakeResponse::json(200, cartJson(lines, nameOf(*account)));
  });
  service.on("*", QStringLiteral("/api/customer/cart/*"), [state](const RecordedRequest& request) {
    const DemoAccount* account = state->accounts->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    std::vector<CartLine>& lines = state->carts[account->email];
    const QString id = request.path.section(QLatin1Char('/'), 4, 4);
    // Searched only in the caller's own cart, so another customer's line id is unknown here.
    auto line = std::find_if(lines.begin(), lines.end(), [&id](const CartLine& l) { return l.id == id; });
    if (line == lines.end()) return notFound("Cart item");
    if (request.method == "DELETE") {
      lines.erase(line);
    } else if (request.method == "PUT") {
      // The quantity replaces the old one and is not added to it; a body without it sets 1. Zero
      // or less removes the line. After an erase the iterator must not be used again, and the
      // answer reads only the list.
      const qint64 quantity = request.json().value_or(Json::object()).value("quantity", qint64(1));
      if (quantity <= 0) {
        lines.erase(line);
      } else {
        line->qty = quantity;
      }
    }
    return FakeResponse::json(200, cartJson(lines, nameOf(*account)));
  });

  // ---- Favourites ----
  service.on("*", QStringLiteral("/api/customer/favorites"), [state](const RecordedRequest& request) {
    const DemoAccount* account = state->accounts->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    auto& favorites = state->favorites[account->email];
    if (request.method == "POST") {
      const qint64 productId = request.json().value_or(Json::object()).value("product_id", qint64(-1));
      if (!productById(productId)) return notFound("Product");
      // Adding a known product again changes nothing and still answers 201.
      const bool known = std::any_of(favorites.begin(), favorites.end(), [productId](const auto& f) { return f.second == productId; });
      if (!known) favorites.emplace_back(state->newId("fav-"), productId);
      return FakeResponse::json(201, Json{{"message", "Added to favorites."}});
    }
    Json items = Json::array();
    for (const auto& [favoriteId, productId] : favorites) {
      const DemoProduct* known = productById(productId);
      const Json product = known ? known->json : discontinuedFavoriteProduct();
      items.push_back(Json{{"id", favoriteId.toStdString()}, {"product_id", productId}, {"name", product.at("name")},
                           {"price", product.at("price")}, {"original_price", product.value("original_price", Json())},
                           {"tag", ""}, {"image", product.at("image")}});
    }
    return FakeResponse::json(200, Json{{"items", items}});
  });
  service.on("DELETE", QStringLiteral("/api/customer/favorites/*"), [state](const RecordedRequest& request) {
    const DemoAccount* account = state->accounts->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    auto& favorites = state->favorites[account->email];
    // This is the favourite's id such as fav-7, not the product's number. The changed size shows
    // whether one was removed.
    const QString id = request.path.section(QLatin1Char('/'), 4, 4);
    const auto before = favorites.size();
    std::erase_if(favorites, [&id](const auto& f) { return f.first == id; });
    if (favorites.size() == before) return notFound("Favorite");
    return FakeResponse::json(200, Json{{"message", "Removed from favorites."}});
  });

  // ---- Group-order rooms ----
  service.on("POST", QStringLiteral("/api/customer/group-orders"), [state](const RecordedRequest& request) {
    const DemoAccount* account = state->accounts->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    Room room;
    // The shared counter keeps codes distinct: after seeding it stands at 11, so the first room,
    // if nothing else was added before, is KV1011.
    room.code = QStringLiteral("KV%1").arg(1000 + state->nextId++);
    room.title = QString::fromStdString(request.json().value_or(Json::object()).value("title", std::string("طلب جماعي")));
    room.hostEmail = account->email;
    room.hostName = nameOf(*account);
    const Json info = roomJson(room, account, nameOf(*account));
    state->rooms[room.code] = room;
    return FakeResponse::json(201, cartJson({}, nameOf(*account), info));
  });
  // One handler for two path shapes. /api/customer/group-orders/KV-DEMO/items/line-5 has the code
  // at part 4, the action at 5 and the line at 6; without customer in the path each sits one
  // lower.
  auto roomRoute = [state](bool guest) {
    return [state, guest](const RecordedRequest& request) {
      const DemoAccount* account = state->accounts->signedInAccount(request);
      // On the path without customer a missing account is allowed; the viewer then has no name and
      // is not the host.
      if (!guest && !account) return demoUnauthenticated();
      const QString code = request.path.section(QLatin1Char('/'), guest ? 3 : 4, guest ? 3 : 4);
      auto room = state->rooms.find(code);
      if (room == state->rooms.end()) return notFound("Group order");
      Room& shared = room->second;
      const QString viewerName = account ? nameOf(*account) : QString();
      const bool host = account && account->email == shared.hostEmail;
      const QString action = request.path.section(QLatin1Char('/'), guest ? 4 : 5, guest ? 4 : 5);
      const QString lineId = request.path.section(QLatin1Char('/'), guest ? 5 : 6, guest ? 5 : 6);
      const Json body = request.json().value_or(Json::object());
      if (request.method == "DELETE" && action.isEmpty()) {
        if (!host) return FakeResponse::json(403, Json{{"message", "Only the host can cancel this group order."}});
        // The room stays in the map with its new status, so its code can still be looked up, and
        // the items action refuses changes because the status is not open.
        shared.status = QStringLiteral("cancelled");
        return FakeResponse::json(200, Json{{"message", "Group order cancelled."}});
      }
      // The host, or a guest listed under the account's name, who joins again is not added twice;
      // the request just answers the room.
      const bool member = host || std::find(shared.guests.begin(), shared.guests.end(), viewerName) != shared.guests.end();
      if (action == QLatin1String("join") && !member) {
        const QString name = QString::fromStdString(body.value("display_name", viewerName.toStdString()));
        shared.guests.push_back(name.isEmpty() ? QStringLiteral("Guest") : name);
      } else if (action == QLatin1String("lock")) {
        if (!host) return FakeResponse::json(403, Json{{"message", "Only the host can lock this group order."}});
        // Works as a switch: the host locks an open room and opens a locked one with the same
        // call.
        shared.status = shared.status == QLatin1String("open") ? QStringLiteral("locked") : QStringLiteral("open");
      } else if (action == QLatin1String("leave")) {
        // The lines go with the guest, since a line whose name fits no member would count in the
        // subtotal but in no member's total.
        std::erase_if(shared.lines, [&viewerName](const CartLine& line) { return line.memberName == viewerName; });
        std::erase(shared.guests, viewerName);
        return FakeResponse::json(200, Json{{"message", "Left the group order."}});
      } else if (action == QLatin1String("items")) {
        if (shared.status != QLatin1String("open")) {
          return FakeResponse::json(422, Json{{"message", "This group order is locked."}});
        }
        if (request.method == "POST") {
          const DemoProduct* product = productById(body.value("product_id", qint64(-1)));
          if (!product) return notFound("Product");
          CartLine line = lineFor(product->json, body);
          // The host's lines carry the room's hostName, which may differ from the account's full
          // name; totals and merging compare these names.
          line.memberName = host ? shared.hostName : viewerName;
          addLine(shared.lines, std::move(line), *state);
        } else {
          auto line = std::find_if(shared.lines.begin(), shared.lines.end(), [&lineId](const CartLine& l) { return l.id == lineId; });
          if (line == shared.lines.end()) return notFound("Group order item");
          // Here a missing quantity counts as 0 and removes the line, where the cart route takes
          // 1.
          const qint64 quantity = body.value("quantity", qint64(0));
          if (request.method == "DELETE" || quantity <= 0) {
            shared.lines.erase(line);
          } else {
            line->qty = quantity;
          }
        }
      }
      // Has to be the name the lines were stored under, or is_my_item would be false for the
      // host's own lines.
      const QString shownName = host ? shared.hostName : viewerName;
      return FakeResponse::json(200, cartJson(shared.lines, shownName, roomJson(shared, account, viewerName)));
    };
  };
  service.on("*", QStringLiteral("/api/customer/group-orders/*"), roomRoute(false));
  service.on("GET", QStringLiteral("/api/group-orders/*"), roomRoute(true));
}

}  // namespace kivo::test
