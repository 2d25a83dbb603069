#pragma once

#include "features/customer/domain/catalog_product.h"
#include "features/customer/domain/catalog_promotion.h"
#include "features/customer/domain/catalog_store.h"
#include "features/customer/presentation/home/home_rules.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The rules of the store page and the promotion page that need no widget.
namespace kivo::store {

// ---- Store page ----
// Name, description, category, tag, store name, store activity and store tags, blank-joined.
QString storeProductSearchText(const CatalogProduct& product);
// Every word of the query (trimmed, lower-cased, split at blanks) inside the product's joined
// text; no query keeps the list as it is. No other normalisation.
std::vector<CatalogProduct> filterStoreProducts(const std::vector<CatalogProduct>& products,
                                                const std::optional<QString>& query);
// The distinct trimmed product pictures in order, main picture first; it stops once it holds 6
// or more, tested after each listed picture and after each product (so it may end with 7).
QStringList buildStoreGallery(const std::vector<CatalogProduct>& products);
// The hero pictures: the logo, the cover, then the gallery, each once.
QStringList storeHeroPictures(const std::optional<CatalogStore>& store, const std::vector<CatalogProduct>& products);
// The shown products followed by a further page: one entry per id, at its first position,
// holding the last object seen for it.
std::vector<CatalogProduct> mergeProductPages(const std::vector<CatalogProduct>& shown,
                                              const std::vector<CatalogProduct>& page);
// The store page's offer subtitle: the home card's rules, but an all-menu offer names no store.
QString storePromotionSubtitle(const CatalogPromotion& promotion, bool arabic);
// The resume chip's time, "h:mm a" on the local clock (ص / م in Arabic), or none when the time
// is missing or not later than `now`. A time with an offset is an instant; one without is local.
std::optional<QString> resumeTimeText(const std::optional<QDateTime>& until, const QDateTime& now, bool arabic);

using StoreGridColumns = home::GridColumns;
// By the window's width: 4 from 900, 3 from 650, else 2.
StoreGridColumns storeGridColumnsFor(int windowWidth);

// ---- Promotion page ----
// "12.5% off" / "12.5% خصم", "50 EGP off" / "50 جنيه خصم", the bundle's benefit, the value text
// or "Offers".
QString promotionDetailLabel(const CatalogPromotion& promotion, bool arabic);
QString promotionTypeLabel(const CatalogPromotion& promotion, bool arabic);
QString cleanPromotionDetailTitle(const CatalogPromotion& promotion, bool arabic);
// The hero pill: the label, with " Full Menu" / " ع كامل المنيو" for an all-menu offer.
QString promotionHeroPill(const CatalogPromotion& promotion, bool arabic);
// The promotion's trimmed picture, else its first product's, else empty (not yet resolved).
QString promotionHeroImage(const CatalogPromotion& promotion);
// "45.50 EGP" / "45.50 جنيه": two decimals only when the amount has a fraction.
QString promotionPriceText(double amount, bool arabic);
// By the grid's own width: 4 from 1100, 3 from 780, else 2.
StoreGridColumns promotionGridColumnsFor(int gridWidth);
// The name counts as a title: longer than 2 characters and not only the digits 0 to 9.
bool promotionNameIsTitle(const QString& name);

}  // namespace kivo::store
