/*
 * Reads products, stores, promotions, review pages and store activities from JSON and checks how
 * tolerant each key is. Some keys are lenient and fall back to a default or convert text to a
 * number, while others throw JsonReadError, which formatAppError then turns into a user text.
 * Products are also read inside promotions, so their strictness reaches the outer reader. Each
 * test builds its own input, and misread supplies the wrongly decoded names.
 */
#include "features/customer/domain/catalog_product.h"
#include "features/customer/domain/catalog_promotion.h"
#include "features/customer/domain/catalog_reviews_page.h"
#include "features/customer/domain/catalog_store_activity.h"

#include "core/errors/format_app_error.h"
#include "core/utils/json_read.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Encodes the text as UTF-8 and takes each byte as one Latin-1 character, which gives the garbled
// form that the reader has to repair.
QString misread(const QString& text) { return QString::fromLatin1(text.toUtf8()); }

TEST(CatalogProductReading, AnEmptyObjectReadsTheDefaults) {
  const CatalogProduct product = CatalogProduct::fromJson(Json::object());
  EXPECT_EQ(product.id, 0);
  EXPECT_EQ(product.name, "Product");
  EXPECT_EQ(product.description, "");
  EXPECT_EQ(product.category, "General");
  EXPECT_EQ(product.weightUnit, "kg");
  EXPECT_EQ(product.price, 0.0);
  // A missing picture is an empty optional, whereas missing texts get a default word or an empty
  // string.
  EXPECT_FALSE(product.image);
  EXPECT_TRUE(product.offers.empty());
  EXPECT_FALSE(product.hasOptions());
  EXPECT_TRUE(product.isActive);
  EXPECT_TRUE(product.isAvailableForOrder);
  EXPECT_FALSE(product.isWeight);
  EXPECT_FALSE(product.freeDelivery);
  EXPECT_EQ(product.store.id, 0);
  EXPECT_EQ(product.store.name, "Store");
}

TEST(CatalogProductReading, RepairsNamesReadsOptionSkusAsTextAndKeepsItsOwnSkuStrict) {
  const QString arabic = QStringLiteral("فطيرة جبنة");
  Json json = Json::parse(R"({"id": 2.7, "price": " 12.50 ", "sku": " P-1 ",
      "option_groups": [
        {"name": "Size", "values": [{"label": "Small", "sku": 1001}, {"label": "Large", "sku": " L "}]},
        {"name": " ", "values": [{"label": "x"}]},
        {"name": "Empty", "values": [{"label": " "}]},
        "not a group",
        {"name": "Extras", "values": [{"label": "Olives"}]}]})");
  // The garbled name is built at run time and wrapped in blanks, so one value tests both repair
  // and trimming.
  json["name"] = (" " + misread(arabic) + " ").toStdString();
  json["description"] = " pâte ";
  const CatalogProduct product = CatalogProduct::fromJson(json);
  EXPECT_EQ(product.id, 2);
  EXPECT_EQ(product.name, arabic);
  // An accented text that was decoded correctly must pass the repair unchanged.
  EXPECT_EQ(product.description, QStringLiteral("pâte"));
  EXPECT_EQ(product.price, 12.5);
  EXPECT_EQ(product.sku, QString("P-1"));
  // Two of five entries survive: the others have a blank name, no value with a label, or are not
  // an object.
  ASSERT_EQ(product.optionGroups.size(), 2u);
  EXPECT_EQ(product.optionGroups[0].values[0].sku, QString("1001"));
  EXPECT_EQ(product.optionGroups[1].name, "Extras");
  EXPECT_EQ(product.optionGroups[1].id, "group_5");  // counted by its place in the incoming list

  // The same number that is accepted as an option's sku makes the product fail when it is the
  // product's own.
  Json numericSku = json;
  numericSku["sku"] = 1001;
  EXPECT_THROW(CatalogProduct::fromJson(numericSku), json::JsonReadError);
}

TEST(CatalogProductReading, StrictKeysFailAndGiveAUserText) {
  const char* failing[] = {
      R"({"name": 5})",          R"({"free_delivery": 1})",     R"({"is_active": "true"})",
      R"({"store": []})",        R"({"store": {"is_open": 1}})", R"({"image": 5})",
      R"({"category": ["x"]})",  R"({"tag": true})",
  };
  for (const char* text : failing) {
    // Caught by hand instead of with EXPECT_THROW, because formatAppError needs
    // std::current_exception(), which holds the error just while the handler runs.
    try {
      CatalogProduct::fromJson(Json::parse(text));
      ADD_FAILURE() << text << " must fail";
    } catch (const json::JsonReadError&) {
      const QString message = formatAppError(ErrorTextContext{}, std::current_exception());
      EXPECT_EQ(message, "The data format is invalid.") << text;
      EXPECT_EQ(formatAppError(ErrorTextContext{true, true}, std::current_exception()), QStringLiteral("صيغة البيانات غير صحيحة."));
    }
  }
  // Price is a lenient key: a boolean gives 0.0 and no error. A null flag likewise counts as
  // absent, not as a wrong type.
  EXPECT_EQ(CatalogProduct::fromJson(Json::parse(R"({"price": true})")).price, 0.0);
  EXPECT_FALSE(CatalogProduct::fromJson(Json::parse(R"({"free_delivery": null})")).freeDelivery);
}

TEST(CatalogProductReading, ImagesAndMainImage) {
  const CatalogProduct product = CatalogProduct::fromJson(Json::parse(R"({
      "image": "", "image_url": "/other.png",
      "images": [" /a.png ", {"url": "/b.png"}, {"path": "/c.png"}, null, ""]})"));
  // List entries may be plain texts or objects with a url or a path; null and empty ones are
  // skipped.
  EXPECT_EQ(product.images, QStringList({"/a.png", "/b.png", "/c.png"}));
  // With "image" empty, the first of the list becomes the main image, ahead of "/other.png" in
  // image_url.
  EXPECT_EQ(product.image, QString("/a.png"));
  EXPECT_EQ(CatalogProduct::fromJson(Json::parse(R"({"image_url": " /x.png "})")).image, QString("/x.png"));
  // An entry with a blank url is dropped; the path under its "image" key does not stand in for it.
  EXPECT_EQ(CatalogProduct::fromJson(Json::parse(R"({"images": [{"url": " ", "image": "/d.png"}]})")).images, QStringList());
}

TEST(CatalogProductReading, WeightFlagsAndAliases) {
  EXPECT_TRUE(CatalogProduct::fromJson(Json::parse(R"({"is_weight": "true", "isWeight": true})")).isWeight);
  // The number 1 does not count as true for this flag.
  EXPECT_FALSE(CatalogProduct::fromJson(Json::parse(R"({"is_weight": 1})")).isWeight);
  const CatalogProduct product =
      CatalogProduct::fromJson(Json::parse(R"({"weightUnit": "g", "min_weight": "0.25", "maxWeight": 2, "weight_step": "x"})"));
  EXPECT_EQ(product.weightUnit, "g");
  EXPECT_EQ(product.minWeight, 0.25);
  EXPECT_EQ(product.maxWeight, 2.0);
  // A step that is no number stays unset instead of becoming 0.
  EXPECT_EQ(product.weightStep, std::nullopt);
}

TEST(CatalogStoreReading, LenientCountsFlagsAndDates) {
  const CatalogStore store = CatalogStore::fromJson(Json::parse(R"({
      "reviews": "7", "pickup_available": "no", "distance_km": "far", "product_count": "12",
      "orders_pause_until": "2026-03-01T10:00:00+02:00", "tags": [" hot ", null, "", 5], "activity": " bakery "})"));
  EXPECT_EQ(store.ratingCount, 7);
  EXPECT_FALSE(store.pickupAvailable);
  // Unreadable text gives a distance of 0.0, while a missing key leaves it unset, as the empty
  // object below shows.
  EXPECT_EQ(store.distanceKm, 0.0);
  EXPECT_EQ(store.productsCount, 12);
  ASSERT_TRUE(store.ordersPauseUntil);
  // 10:00 at an offset of +02:00 is 08:00 UTC; comparing in UTC keeps the test independent of the
  // machine's time zone.
  EXPECT_EQ(store.ordersPauseUntil->toUTC(), QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC));
  // The number 5 is kept as text, while null and the empty tag are dropped.
  EXPECT_EQ(store.tags, QStringList({"hot", "5"}));
  EXPECT_EQ(store.activity, "bakery");
  // The words for yes and no are matched in any letter case.
  EXPECT_TRUE(CatalogStore::fromJson(Json::parse(R"({"pickup_available": "ON"})")).pickupAvailable);
  EXPECT_FALSE(CatalogStore::fromJson(Json::parse(R"({"pickup_available": 0})")).pickupAvailable);
  EXPECT_FALSE(CatalogStore::fromJson(Json::parse(R"({"orders_pause_until": "tomorrow"})")).ordersPauseUntil);
  EXPECT_FALSE(CatalogStore::fromJson(Json::object()).distanceKm);
  EXPECT_EQ(CatalogStore::fromJson(Json::object()).activity, "other");
}

TEST(CatalogPromotionReading, BundleAndEmbeddedProducts) {
  const CatalogPromotion promotion = CatalogPromotion::fromJson(Json::parse(
      R"({"id": 4, "name": " Family box ", "type": " Bundle ", "imageUrl": " /p.png ", "discountValue": "15",
          "products": [{"id": 1}, "x", {"id": 2}]})"));
  // The type is compared after trimming and without regard to case, so " Bundle " counts.
  EXPECT_TRUE(promotion.isBundle());
  EXPECT_EQ(promotion.id, "4");
  // The name keeps its blanks, unlike the image address below.
  EXPECT_EQ(promotion.name, " Family box ");
  EXPECT_EQ(promotion.imageUrl, QString("/p.png"));
  EXPECT_EQ(promotion.discountValue, 15.0);
  EXPECT_EQ(promotion.products.size(), 2u);
  // An entry that is no object is skipped, but a product with a wrongly typed name fails the whole
  // promotion.
  EXPECT_THROW(CatalogPromotion::fromJson(Json::parse(R"({"products": [{"name": 3}]})")), json::JsonReadError);
}

TEST(CatalogReviewsPageReading, PagesAreClamped) {
  const CatalogReviewsPage page = CatalogReviewsPage::fromJson(
      Json::parse(R"({"avg": "4.5", "total": 3, "reviews": [{}, 1, {}], "pagination": {"current_page": 0, "last_page": 5000000}})"));
  EXPECT_EQ(page.avg, 4.5);
  EXPECT_EQ(page.reviews.size(), 2u);
  // Page numbers are held between 1 and 1000000: 0 is raised to 1 and 5000000 is cut to the upper
  // limit.
  EXPECT_EQ(page.currentPage, 1);
  EXPECT_EQ(page.lastPage, 1000000);
  EXPECT_EQ(CatalogReviewsPage::fromJson(Json::object()).lastPage, 1);
}

TEST(CatalogStoreActivityLabels, ArabicOnlyForTheArabicCode) {
  const CatalogStoreActivity activity = CatalogStoreActivity::fromJson(Json::parse(R"({"key": " food ", "label_en": "Food", "label_ar": "طعام"})"));
  EXPECT_EQ(activity.key, "food");
  // The language code matches in any letter case; a code other than Arabic, such as "fr", gets the
  // English label.
  EXPECT_EQ(activity.labelForLanguageCode("AR"), QStringLiteral("طعام"));
  EXPECT_EQ(activity.labelForLanguageCode("fr"), "Food");
}

}  // namespace
}  // namespace kivo
