/*
 * Holds the home page's decisions as plain functions: where a banner link leads, what a search
 * matches, how an offer is worded, which icon and activity key a section gets, and how many
 * columns the grid has. The functions keep no state between calls, and what they return depends on
 * their arguments. Search text is built per item and tested against the query's tokens. For
 * offers, promotionLabel and isAllMenuOffer are the base on which the badge, title and subtitle
 * are composed, so a change to either shows in several texts.
 */
#include "features/customer/presentation/home/home_rules.h"

#include "features/customer/presentation/customer_shared/offer_rules.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace kivo::home {

namespace {

// The prefixes carry no leading slash, as callers pass one in `lead` when needed. The closing
// slash matters: "products/5" does not match "product/".
const QStringList kInAppPrefixes{QStringLiteral("customer/"), QStringLiteral("product/"), QStringLiteral("promotion/")};

bool startsWithAnyInApp(const QString& text, const QString& lead) {
  for (const QString& prefix : kInAppPrefixes) {
    if (text.startsWith(lead + prefix)) return true;
  }
  return false;
}

// Looks for substrings, not whole words, so a stem in a word list also finds its longer forms. The
// text must already be lower case, as the listed words are.
bool containsAny(const QString& text, std::initializer_list<const char*> words) {
  for (const char* word : words) {
    if (text.contains(QString::fromUtf8(word))) return true;
  }
  return false;
}

bool isDigitsOnly(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^\\d+$"));
  return digits.match(text).hasMatch();
}

// A name counts as a title if it has at least three characters and is not just a number: "2024"
// and "ab" fail, "50% week" passes.
bool nameIsOwnTitle(const CatalogPromotion& promotion) {
  const QString name = promotion.name.trimmed();
  return name.size() > 2 && !isDigitsOnly(name);
}

// An empty result means that there are no products or that the first has a blank name; callers
// treat both alike.
QString firstProductName(const CatalogPromotion& promotion) {
  return promotion.products.empty() ? QString() : promotion.products.front().name.trimmed();
}

}  // namespace

// ---- Banner links ----

std::optional<QString> normalizeBannerInternalPath(const QString& link) {
  const QString trimmed = link.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // A link that starts with a slash is taken as a path already and returned with its query
  // untouched, without the prefix test.
  if (trimmed.startsWith(QLatin1Char('/'))) return trimmed;
  const QUrl url(trimmed, QUrl::StrictMode);
  if (url.isValid() && !url.scheme().isEmpty()) {
    const QString path = url.path().trimmed();
    // For a full link the path alone decides, and scheme, host and fragment are left out of the
    // result.
    if (!startsWithAnyInApp(path, QStringLiteral("/"))) return std::nullopt;
    QUrlQuery query(url);
    // openApp is dropped and other parameters stay: path /product/5 with query openApp=1&ref=a
    // becomes /product/5?ref=a, and with openApp alone just /product/5.
    query.removeAllQueryItems(QStringLiteral("openApp"));
    const QString rest = query.toString(QUrl::FullyEncoded);
    return rest.isEmpty() ? path : path + QLatin1Char('?') + rest;
  }
  // "product/5" has no scheme, so it gets past the branch above and becomes "/product/5" here.
  if (startsWithAnyInApp(trimmed, QString())) return QLatin1Char('/') + trimmed;
  return std::nullopt;
}

bool isSchemelessInAppLink(const QString& link) { return startsWithAnyInApp(link.trimmed(), QString()); }

// Expects the bare scheme without its colon, in upper or lower case; an empty scheme gives false.
bool isLaunchableBannerScheme(const QString& scheme) {
  const QString s = scheme.toLower();
  return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("mailto") ||
         s == QLatin1String("tel");
}

// ---- Search ----

QStringList tokenizeQuery(const std::optional<QString>& text) {
  const QString cleaned = text.value_or(QString()).trimmed().toLower();
  if (cleaned.isEmpty()) return {};
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return cleaned.split(blanks, Qt::SkipEmptyParts);
}

// Each token must occur somewhere in the text, in whatever order and also inside a word, so "cof"
// finds "Coffee". Tokens must be lower case already, as tokenizeQuery makes them; an empty list
// matches.
bool matchesTokens(const QString& text, const QStringList& tokens) {
  const QString lowered = text.toLower();
  for (const QString& token : tokens) {
    if (!lowered.contains(token)) return false;
  }
  return true;
}

// Fields are joined by blanks, and tokens hold no blanks, so a token cannot match across the end
// of one field and the start of the next.
QString promotionSearchText(const CatalogPromotion& promotion) {
  QStringList names;
  for (const CatalogProduct& product : promotion.products) names << product.name;
  return QStringList{promotion.name, promotion.type, promotion.value, promotion.bundleBenefit, promotion.store.name,
                     names.join(QLatin1Char(' '))}
      .join(QLatin1Char(' '));
}

// Optional fields that are missing add an empty string, which matches nothing. A query may spread
// over fields, with one word from the name and another from the store.
QString productSearchText(const CatalogProduct& product) {
  return QStringList{product.name,
                     product.description,
                     product.category,
                     product.tag.value_or(QString()),
                     product.sku.value_or(QString()),
                     product.delivery.value_or(QString()),
                     product.store.name,
                     product.store.activity,
                     product.store.tags.join(QLatin1Char(' '))}
      .join(QLatin1Char(' '));
}

std::vector<CatalogPromotion> filterPromotions(const std::vector<CatalogPromotion>& promotions,
                                               const std::optional<QString>& text) {
  const QStringList tokens = tokenizeQuery(text);
  // No tokens means the whole list is returned; otherwise the matches keep their original order.
  if (tokens.isEmpty()) return promotions;
  std::vector<CatalogPromotion> kept;
  for (const CatalogPromotion& promotion : promotions) {
    if (matchesTokens(promotionSearchText(promotion), tokens)) kept.push_back(promotion);
  }
  return kept;
}

std::vector<CatalogProduct> filterProducts(const std::vector<CatalogProduct>& products,
                                           const std::optional<QString>& text) {
  const QStringList tokens = tokenizeQuery(text);
  if (tokens.isEmpty()) return products;
  std::vector<CatalogProduct> kept;
  for (const CatalogProduct& product : products) {
    if (matchesTokens(productSearchText(product), tokens)) kept.push_back(product);
  }
  return kept;
}

// ---- Offer card ----

QString promotionLabel(const CatalogPromotion& promotion, bool arabic) {
  if (promotion.isBundle()) {
    const QString benefit = promotion.bundleBenefit.trimmed();
    if (!benefit.isEmpty()) return benefit;
    return arabic ? QStringLiteral("عرض مجمع") : QStringLiteral("Bundle offer");
  }
  // A missing, zero or negative discount falls through to the written value.
  if (promotion.discountValue && *promotion.discountValue > 0) {
    const bool amount = promotion.discountKind.trimmed().toLower() == QLatin1String("amount");
    // "amount", in whatever case, is formatted as a fixed sum; other kinds, a blank one included,
    // count as a percentage.
    return formatOfferLabel(arabic, amount ? QStringLiteral("fixed_amount") : QStringLiteral("percentage"),
                            *promotion.discountValue);
  }
  const QString value = promotion.value.trimmed();
  if (!value.isEmpty()) return value;
  return arabic ? QStringLiteral("العروض") : QStringLiteral("Offers");
}

// Judges by the target type first, then by words in the target and the name, and last by the
// number of products.
bool isAllMenuOffer(const CatalogPromotion& promotion) {
  const QString targetType = promotion.targetType.trimmed().toLower();
  const QString target = promotion.target.trimmed().toLower();
  const QString name = promotion.name.trimmed().toLower();
  if (targetType == QLatin1String("all") || targetType == QLatin1String("store") ||
      targetType == QLatin1String("menu") || targetType == QLatin1String("entire_menu")) {
    return true;
  }
  if (containsAny(target, {"all", "الكل", "كامل", "منيو", "menu"})) return true;
  if (containsAny(name, {"منيو", "menu", "الكل", "جميع"})) return true;
  // Three or more products count as the full menu, except in a bundle, where several products are
  // what make up the offer.
  return !promotion.isBundle() && promotion.products.size() >= 3;
}

QString offerBadgeText(const CatalogPromotion& promotion, bool arabic) {
  const QString label = promotionLabel(promotion, arabic);
  if (!isAllMenuOffer(promotion)) return label;
  return label + (arabic ? QStringLiteral(" ع كامل المنيو") : QStringLiteral(" Full Menu"));
}

// Adds the full-menu wording without doubling the discount word that the label may already end
// with.
QString allMenuTitle(const QString& label, bool arabic) {
  const QString word = arabic ? QStringLiteral("خصم") : QStringLiteral("OFF");
  // The blank before the word keeps a longer word with the same ending, such as "KICKOFF", from
  // counting.
  const bool endsWithWord = label.endsWith(QLatin1Char(' ') + word) || label == word;
  if (arabic) {
    // Arabic puts the discount word first, so it is cut from the end of the label before being
    // written in front.
    const QString core = endsWithWord ? label.chopped(word.size()).trimmed() : label;
    return QStringLiteral("خصم ") + core + QStringLiteral(" على كامل المنيو");
  }
  // "20% OFF" and "20%" both give "20% OFF Full Menu".
  return endsWithWord ? label + QStringLiteral(" Full Menu") : label + QStringLiteral(" OFF Full Menu");
}

// The order is a ranking: a usable name wins even for a full-menu offer, then the full-menu title,
// the first product, the bundle's benefit and a general phrase. The result is not empty in any
// branch.
QString cleanPromotionTitle(const CatalogPromotion& promotion, bool arabic) {
  if (nameIsOwnTitle(promotion)) return promotion.name.trimmed();
  if (isAllMenuOffer(promotion)) return allMenuTitle(promotionLabel(promotion, arabic), arabic);
  // Offers of three or more products reach this point only as bundles, since isAllMenuOffer has
  // taken the others.
  const QString product = firstProductName(promotion);
  if (!product.isEmpty()) return product;
  if (promotion.isBundle() && !promotion.bundleBenefit.trimmed().isEmpty()) return promotion.bundleBenefit.trimmed();
  return arabic ? QStringLiteral("عرض خاص وحصري") : QStringLiteral("Exclusive Deal");
}

QString cleanPromotionSubtitle(const CatalogPromotion& promotion, bool arabic) {
  const int n = int(promotion.products.size());
  if (isAllMenuOffer(promotion)) {
    // With no product or just one listed, the text speaks of the store as a whole rather than
    // giving a count.
    if (n < 2) {
      return arabic ? QStringLiteral("خصم ساري على كل طلبات المتجر لفترة محدودة")
                    : QStringLiteral("Store-wide discount for a limited time");
    }
    return arabic ? QStringLiteral("يشمل جميع أصناف وقائمة ") + promotion.store.name + QStringLiteral(" (") +
                        QString::number(n) + QStringLiteral(" صنف)")
                  : QStringLiteral("Includes all ") + QString::number(n) + QStringLiteral(" items from ") +
                        promotion.store.name;
  }
  if (promotion.isBundle() && !promotion.bundleBenefit.trimmed().isEmpty()) return promotion.bundleBenefit.trimmed();
  // The product is named here only when the title is the promotion's own name; otherwise the title
  // may already be that product.
  if (nameIsOwnTitle(promotion) && !firstProductName(promotion).isEmpty()) return firstProductName(promotion);
  if (n < 2) return arabic ? QStringLiteral("متوفر الآن بأفضل سعر") : QStringLiteral("Available now at best price");
  // Reached with at least two products: a plain offer of two gives "2 products included".
  return QString::number(n) + (arabic ? QStringLiteral(" منتجات مشمولة بالتخفيض") : QStringLiteral(" products included"));
}

// ---- Sections ----

SectionIcon sectionIconFor(const QString& title) {
  const QString t = title.trimmed().toLower();
  struct Row {
    std::initializer_list<const char*> words;
    const char* icon;
    QColor fg;
    QColor bg;
  };
  const Row rows[] = {
      {{"مطاعم", "مطعم", "اكل", "أكل", "food"}, "restaurant", QColor(0xE6, 0x4A, 0x19), QColor(0xFF, 0xE0, 0xB2)},
      {{"بقال", "ماركت", "grocery"}, "shopping_basket", QColor(0x2E, 0x7D, 0x32), QColor(0xC8, 0xE6, 0xC9)},
      {{"صيدل", "دواء", "ادوي", "أدوي"}, "medical_services", QColor(0xC6, 0x28, 0x28), QColor(0xFF, 0xCD, 0xD2)},
      {{"عطر", "عطور"}, "auto_awesome", QColor(0x6A, 0x1B, 0x9A), QColor(0xE1, 0xBE, 0xE7)},
      {{"حلويات", "حلواني"}, "cake", QColor(0xAD, 0x14, 0x57), QColor(0xF8, 0xBB, 0xD0)},
      {{"خضار", "فواكه"}, "eco", QColor(0x2E, 0x7D, 0x32), QColor(0xC8, 0xE6, 0xC9)},
      {{"منظف", "تجميل"}, "cleaning_services", QColor(0x00, 0x69, 0x5C), QColor(0xB2, 0xEB, 0xF2)},
      {{"مشروبات", "عصير", "كافيه"}, "local_cafe", QColor(0x5D, 0x40, 0x37), QColor(0xD7, 0xCC, 0xC8)},
  };
  for (const Row& row : rows) {
    if (containsAny(t, row.words)) return SectionIcon{QString::fromLatin1(row.icon), row.fg, row.bg};
  }
  // The default-built colours are invalid ones, so QColor::isValid tells a caller that no row
  // matched.
  return SectionIcon{QStringLiteral("category"), QColor(), QColor()};
}

// Groups differ from the icon table: sweets and drinks have icons of their own but share the
// "food" key here. As there, the first matching row wins; an unknown title gives nullopt.
std::optional<QString> resolveActivityKey(const QString& title) {
  const QString t = title.trimmed().toLower();
  struct Row {
    std::initializer_list<const char*> words;
    const char* key;
  };
  const Row rows[] = {
      {{"مطاعم", "مطعم", "اكل", "أكل", "حلويات", "مشروبات", "food", "restaurant"}, "food"},
      {{"بقال", "ماركت", "خضار", "فواكه", "grocery", "market"}, "grocery"},
      {{"صيدل", "دواء", "ادوي", "أدوي", "pharmacy", "medicine"}, "pharmacy"},
      {{"عطر", "عطور", "perfume"}, "perfumes"},
      {{"تجميل", "منظف", "مكياج", "cosmetic"}, "cosmetics"},
      {{"اكسسوار", "إكسسوار", "accessor"}, "accessories"},
      {{"هدايا", "هدية", "gift"}, "gifts"},
  };
  for (const Row& row : rows) {
    if (containsAny(t, row.words)) return QString::fromLatin1(row.key);
  }
  return std::nullopt;
}

// The second number is width over height, so a smaller one makes a taller card: 180 wide is 265
// high at 0.68 and 243 at 0.74. Limits are inclusive and tested from the widest down, so 650 gives
// 3 columns and 649 gives 2. The grid skeleton repeats the 900 and 650 limits on its parent's
// width, so change them together.
GridColumns productGridColumnsFor(int windowWidth) {
  if (windowWidth >= 900) return {4, 0.74};
  if (windowWidth >= 650) return {3, 0.70};
  if (windowWidth >= 280) return {2, 0.68};
  return {1, 0.67};
}

}  // namespace kivo::home
