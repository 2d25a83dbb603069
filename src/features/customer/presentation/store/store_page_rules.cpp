/*
 * Turns catalogue records into what the store page and the promotion page show: titles, labels,
 * prices, picture lists, filtered or merged products and column counts. The functions work from
 * their arguments alone and keep nothing between calls, so they can be called in any order. The
 * text functions take the language as the flag `arabic` and try their sources in a fixed order,
 * each falling back to a set phrase when the data is blank. The detail label is the shared piece:
 * the detail title and the hero pill both build on it for offers that cover the whole menu.
 */
#include "features/customer/presentation/store/store_page_rules.h"

#include "core/utils/date_forms.h"
#include "core/utils/fixed_decimals.h"
#include "features/customer/presentation/home/home_rules.h"

#include <QHash>

#include <cmath>

namespace kivo::store {

namespace {

// Trims before it compares, so " a.png" and "a.png" count as one picture. A missing or blank path
// adds nothing; letter case still makes a difference.
void addStorePicture(QStringList& pictures, const std::optional<QString>& path) {
  const QString trimmed = path.value_or(QString()).trimmed();
  if (!trimmed.isEmpty() && !pictures.contains(trimmed)) pictures << trimmed;
}

QString firstPromotionProductName(const CatalogPromotion& promotion) {
  return promotion.products.empty() ? QString() : promotion.products.front().name.trimmed();
}

// Whole amounts without decimals, others with one.
QString promotionAmountText(double value) {
  // 50 gives "50" and 12.5 gives "12.5". An amount such as 12.25 still gets a single decimal.
  return formatFixedDecimals(value, value == std::floor(value) ? 0 : 1);
}

}  // namespace

QString storeProductSearchText(const CatalogProduct& product) {
  // The blank between the fields matters: search words hold no blanks, so a word can't match
  // across the end of one field and the start of the next.
  return QStringList{product.name,          product.description,    product.category,
                     product.tag.value_or(QString()), product.store.name, product.store.activity,
                     product.store.tags.join(QLatin1Char(' '))}
      .join(QLatin1Char(' '));
}

std::vector<CatalogProduct> filterStoreProducts(const std::vector<CatalogProduct>& products,
                                                const std::optional<QString>& query) {
  const QStringList tokens = home::tokenizeQuery(query);
  // A missing or blank query leaves no words, and the list is returned before a search text is
  // built for each product.
  if (tokens.isEmpty()) return products;
  std::vector<CatalogProduct> kept;
  for (const CatalogProduct& product : products) {
    if (home::matchesTokens(storeProductSearchText(product), tokens)) kept.push_back(product);
  }
  return kept;
}

QStringList buildStoreGallery(const std::vector<CatalogProduct>& products) {
  QStringList gallery;
  for (const CatalogProduct& product : products) {
    // No size test follows this line. With 5 pictures held, a new main picture makes 6 and the
    // first new one of `images` makes 7 before the loop stops.
    addStorePicture(gallery, product.image);
    for (const QString& path : product.images) {
      addStorePicture(gallery, path);
      if (gallery.size() >= 6) return gallery;
    }
    if (gallery.size() >= 6) return gallery;
  }
  return gallery;
}

QStringList storeHeroPictures(const std::optional<CatalogStore>& store, const std::vector<CatalogProduct>& products) {
  QStringList pictures;
  if (store) {
    addStorePicture(pictures, store->logo);
    addStorePicture(pictures, store->coverImage);
  }
  // Goes through the duplicate test again, because a product may use the logo or cover as its
  // picture. The gallery has counted such a picture towards its own limit, so the total is then
  // smaller than 2 plus the gallery.
  for (const QString& path : buildStoreGallery(products)) addStorePicture(pictures, path);
  return pictures;
}

std::vector<CatalogProduct> mergeProductPages(const std::vector<CatalogProduct>& shown,
                                              const std::vector<CatalogProduct>& page) {
  std::vector<CatalogProduct> merged;
  // Maps a product id to its index in `merged`. The indexes stay right because `merged` only grows
  // at its end. Shown ids 1, 2, 3 and a page with 3, 4 give 1, 2, 3, 4, where 3 is the page's
  // object in its old place.
  QHash<std::int64_t, std::size_t> positions;
  for (const auto* list : {&shown, &page}) {
    for (const CatalogProduct& product : *list) {
      const auto found = positions.constFind(product.id);
      if (found != positions.cend()) {
        merged[*found] = product;
      } else {
        positions.insert(product.id, merged.size());
        merged.push_back(product);
      }
    }
  }
  return merged;
}

QString storePromotionSubtitle(const CatalogPromotion& promotion, bool arabic) {
  if (!home::isAllMenuOffer(promotion)) return home::cleanPromotionSubtitle(promotion, arabic);
  const int n = int(promotion.products.size());
  // The count is named from two products on; with none or one listed, the general sentence is
  // used.
  if (n < 2) {
    return arabic ? QStringLiteral("خصم ساري على كل طلبات المتجر لفترة محدودة")
                  : QStringLiteral("Valid across the entire store menu");
  }
  return arabic ? QStringLiteral("يشمل جميع أصناف وقائمة الطعام (") + QString::number(n) + QStringLiteral(" صنف)")
                : QStringLiteral("Applies to all menu items (") + QString::number(n) + QStringLiteral(" items)");
}

std::optional<QString> resumeTimeText(const std::optional<QDateTime>& until, const QDateTime& now, bool arabic) {
  // A time equal to `now` has passed already and gives no text.
  if (!until || !until->isValid() || !(*until > now)) return std::nullopt;
  return timeOfDay(*until, arabic);
}

StoreGridColumns storeGridColumnsFor(int windowWidth) {
  if (windowWidth >= 900) return {4, 0.74};
  if (windowWidth >= 650) return {3, 0.70};
  return {2, 0.68};
}

// A bundle returns early, so its discount value is never looked at. For the others a discount
// above zero comes first, then the value text; zero or a negative discount counts as none.
QString promotionDetailLabel(const CatalogPromotion& promotion, bool arabic) {
  if (promotion.isBundle()) {
    const QString benefit = promotion.bundleBenefit.trimmed();
    if (!benefit.isEmpty()) return benefit;
    return arabic ? QStringLiteral("عرض مجمع") : QStringLiteral("Bundle offer");
  }
  if (promotion.discountValue && *promotion.discountValue > 0) {
    const QString amount = promotionAmountText(*promotion.discountValue);
    // The kind is compared trimmed and lower-cased, so " Amount " with 50 gives "50 EGP off". Each
    // other kind, a blank one included, is read as a percentage: 12.5 gives "12.5% off".
    if (promotion.discountKind.trimmed().toLower() == QLatin1String("amount")) {
      return amount + (arabic ? QStringLiteral(" جنيه خصم") : QStringLiteral(" EGP off"));
    }
    return amount + QStringLiteral("% ") + (arabic ? QStringLiteral("خصم") : QStringLiteral("off"));
  }
  const QString value = promotion.value.trimmed();
  if (!value.isEmpty()) return value;
  return arabic ? QStringLiteral("العروض") : QStringLiteral("Offers");
}

QString promotionTypeLabel(const CatalogPromotion& promotion, bool arabic) {
  if (promotion.isBundle()) return arabic ? QStringLiteral("عرض مجمع") : QStringLiteral("Bundle");
  const QString type = promotion.type.trimmed();
  if (!type.isEmpty()) return type;
  return arabic ? QStringLiteral("عرض") : QStringLiteral("Offer");
}

bool promotionNameIsTitle(const QString& name) {
  const QString trimmed = name.trimmed();
  // "50" is too short and "2024" is all digits, so neither is a title. "50%" passes at its last
  // character, and digits of other scripts count as letters here.
  if (trimmed.size() <= 2) return false;
  for (const QChar c : trimmed) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return true;
  }
  return false;
}

// Looks for the first usable text: a name that passes as a title, the whole-menu phrase, the first
// product's name, the bundle's benefit, then a fixed phrase. The whole-menu test stands before the
// product name, so that such an offer isn't titled after one dish.
QString cleanPromotionDetailTitle(const CatalogPromotion& promotion, bool arabic) {
  if (promotionNameIsTitle(promotion.name)) return promotion.name.trimmed();
  if (home::isAllMenuOffer(promotion)) {
    const QString label = promotionDetailLabel(promotion, arabic);
    return arabic ? QStringLiteral("خصم ") + label + QStringLiteral(" على كامل المنيو") : label + QStringLiteral(" OFF Full Menu");
  }
  const QString product = firstPromotionProductName(promotion);
  if (!product.isEmpty()) return product;
  if (promotion.isBundle() && !promotion.bundleBenefit.trimmed().isEmpty()) return promotion.bundleBenefit.trimmed();
  return arabic ? QStringLiteral("عرض خاص وحصري") : QStringLiteral("Exclusive Deal");
}

QString promotionHeroPill(const CatalogPromotion& promotion, bool arabic) {
  const QString label = promotionDetailLabel(promotion, arabic);
  if (!home::isAllMenuOffer(promotion)) return label;
  return label + (arabic ? QStringLiteral(" ع كامل المنيو") : QStringLiteral(" Full Menu"));
}

QString promotionHeroImage(const CatalogPromotion& promotion) {
  const QString own = promotion.imageUrl.value_or(QString()).trimmed();
  if (!own.isEmpty()) return own;
  if (promotion.products.empty()) return QString();
  // Just the first product is asked: if it has no picture the result is empty, even when a later
  // product has one.
  return promotion.products.front().image.value_or(QString()).trimmed();
}

QString promotionPriceText(double amount, bool arabic) {
  // 45 gives "45 EGP" and 45.5 gives "45.50 EGP".
  const QString number = formatFixedDecimals(amount, amount == std::floor(amount) ? 0 : 2);
  return number + (arabic ? QStringLiteral(" جنيه") : QStringLiteral(" EGP"));
}

StoreGridColumns promotionGridColumnsFor(int gridWidth) {
  if (gridWidth >= 1100) return {4, 0.74};
  if (gridWidth >= 780) return {3, 0.70};
  return {2, 0.68};
}

}  // namespace kivo::store
