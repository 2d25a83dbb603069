#pragma once

#include "features/customer/domain/catalog_home_content.h"
#include "features/customer/domain/catalog_product.h"
#include "features/customer/domain/catalog_promotion.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The rules of the customer home page that need no widget: banner links, the on-device search,
// the offer card's texts, the section icons and activity keys and the grid's columns.
namespace kivo::home {

// ---- Banner links ----
// The in-app route of a banner link, or none: a link starting with "/" as it is; an address with a
// scheme whose path starts with "/customer/", "/product/" or "/promotion/" gives that path with
// its query without "openApp" (fragment dropped); a scheme-less link starting with "customer/",
// "product/" or "promotion/" gives its "/" form. Prefix tests are case-sensitive.
std::optional<QString> normalizeBannerInternalPath(const QString& link);
// A link that must never leave the application even when it has no route.
bool isSchemelessInAppLink(const QString& link);
// The schemes a banner may open outside: web pages, mail and telephone.
bool isLaunchableBannerScheme(const QString& scheme);

// ---- On-device search ----
QStringList tokenizeQuery(const std::optional<QString>& text);
bool matchesTokens(const QString& text, const QStringList& tokens);
QString promotionSearchText(const CatalogPromotion& promotion);
QString productSearchText(const CatalogProduct& product);
std::vector<CatalogPromotion> filterPromotions(const std::vector<CatalogPromotion>& promotions,
                                               const std::optional<QString>& text);
std::vector<CatalogProduct> filterProducts(const std::vector<CatalogProduct>& products,
                                           const std::optional<QString>& text);

// ---- Offer card ----
QString promotionLabel(const CatalogPromotion& promotion, bool arabic);
bool isAllMenuOffer(const CatalogPromotion& promotion);
// The badge of an all-menu offer: label + " Full Menu" / label + " ع كامل المنيو".
QString offerBadgeText(const CatalogPromotion& promotion, bool arabic);
QString cleanPromotionTitle(const CatalogPromotion& promotion, bool arabic);
QString cleanPromotionSubtitle(const CatalogPromotion& promotion, bool arabic);
// The title of an all-menu offer built around its label: a label that already ends in "OFF" /
// "خصم" reads label + " Full Menu" / "خصم " + the label without that word + " على كامل المنيو";
// any other label + " OFF Full Menu" / "خصم " + label + " على كامل المنيو".
QString allMenuTitle(const QString& label, bool arabic);

// ---- Sections ----
struct SectionIcon {
  QString icon;
  QColor foreground;
  QColor background;  // invalid: a light tint of the theme's primary colour
};
SectionIcon sectionIconFor(const QString& title);
std::optional<QString> resolveActivityKey(const QString& title);

// ---- Product grid ----
struct GridColumns {
  int columns;
  double aspectRatio;  // width : height of a card
  bool operator==(const GridColumns&) const = default;
};
// 4 from a window width of 900, 3 from 650, 2 from 280, else 1.
GridColumns productGridColumnsFor(int windowWidth);

}  // namespace kivo::home
