/*
 * Pins the storefront's text, price and selection rules by calling free functions and static
 * helpers with hand-made catalogue values, so no request is sent. The money tests fix the wording
 * and rounding that the offer and product card tests expect again in their labels, such as "EGP 15
 * OFF" for a fixed 15. rulesOffer and rulesPromotion set a few fields and leave the rest at their
 * defaults. Several tables put rows on both sides of a threshold, so swapping a strict comparison
 * for an inclusive one fails a test. The later tests cover banner links, search, promotion texts,
 * section icons, grid columns and store order.
 */
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/customer_shared/product_card.h"
#include "features/customer/presentation/customer_shared/weight_step.h"
#include "features/customer/presentation/home/home_rules.h"
#include "features/customer/presentation/stores/customer_stores_screen.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Offers are active unless a test says otherwise, so a third argument of false marks the rows
// where being inactive is the point.
CatalogOffer rulesOffer(const char* type, double value, bool active = true) {
  CatalogOffer offer;
  offer.discountType = QString::fromLatin1(type);
  offer.discountValue = value;
  offer.isActive = active;
  return offer;
}

// Both languages use the same digits, comma grouping and decimal point; only the place and the
// name of the currency change. The row 12.5 with no decimals must give 13, so a half goes up:
// rounding half to even would give 12.
TEST(MoneyRules, FormatEgpGroupsAndPlacesTheCurrencyByLanguage) {
  struct Case {
    double amount;
    int digits;
    const char* english;
    const char* arabic;
  } cases[] = {
      {1234567.5, 2, "EGP 1,234,567.50", "1,234,567.50 جنيه"},
      {1250, 0, "EGP 1,250", "1,250 جنيه"},
      {12.5, 0, "EGP 13", "13 جنيه"},
      {12.5, 2, "EGP 12.50", "12.50 جنيه"},
  };
  for (const Case& c : cases) {
    // The digits argument is passed in both calls, so each row checks one rounding in two
    // languages.
    EXPECT_EQ(formatEgp(c.amount, false, c.digits), QString::fromUtf8(c.english));
    EXPECT_EQ(formatEgp(c.amount, true, c.digits), QString::fromUtf8(c.arabic));
  }
}

// 7.5 becomes 8 under either common way of rounding halves, so it is 12.5 becoming 13 that rules
// out rounding half to even. The type is compared exactly: "amount" and "Percentage" both fall
// through to the fixed wording, where 15 is money and not a percentage.
TEST(MoneyRules, OfferLabelsAndDeliveryFees) {
  EXPECT_EQ(formatOfferLabel(false, "percentage", 7.5), "8% OFF");
  EXPECT_EQ(formatOfferLabel(true, "percentage", 7.5), QStringLiteral("8% خصم"));
  EXPECT_EQ(formatOfferLabel(false, "percentage", 12.5), "13% OFF");
  EXPECT_EQ(formatOfferLabel(false, "fixed", 15), "EGP 15 OFF");
  EXPECT_EQ(formatOfferLabel(true, "fixed", 15), QStringLiteral("15 جنيه خصم"));
  EXPECT_EQ(formatOfferLabel(false, "amount", 15), "EGP 15 OFF");
  EXPECT_EQ(formatOfferLabel(false, "Percentage", 15), "EGP 15 OFF");  // only "percentage" is one

  // The second argument allows the free wording. With it set, 0.004 still counts as free, while
  // 0.005 is a fee and prints as 0.01 with two decimals. With it off, even a fee of 0 is written
  // as an amount.
  EXPECT_EQ(formatDeliveryFee(false, true, 0), "Free delivery");
  EXPECT_EQ(formatDeliveryFee(true, true, 0.004), QStringLiteral("توصيل مجاني"));
  EXPECT_EQ(formatDeliveryFee(false, true, 0.005, 2), "EGP 0.01");
  EXPECT_EQ(formatDeliveryFee(false, false, 0), "EGP 0");
}

// A store that isn't available for order is closed even when it is open. One that is available but
// not open is closed too, unless its product count is known to be 0. An absent count isn't taken
// as 0: the first two rows differ only in that and have opposite answers.
TEST(MoneyRules, StoreClosedAndComingSoon) {
  struct Case {
    std::optional<std::int64_t> products;
    bool open;
    bool available;
    bool closed;
  } cases[] = {{0, false, true, false}, {std::nullopt, false, true, true}, {5, true, false, true},
               {5, true, true, false}, {std::nullopt, true, true, false}};
  for (const Case& c : cases) {
    CatalogStore store;
    store.productsCount = c.products;
    store.isOpen = c.open;
    store.isAvailableForOrder = c.available;
    EXPECT_EQ(isCatalogStoreClosed(store), c.closed);
  }
}

// What counts is the money saved at the given price, so the winner changes with it. Ten percent
// saves 10 at a price of 100 and loses to the fixed 15, but saves 20 at 200 and wins.
TEST(OfferRules, BestOfferSavesMostKeepsTheFirstOfEqualsAndIgnoresInactiveOnes) {
  const std::vector<CatalogOffer> offers{rulesOffer("percentage", 10), rulesOffer("fixed", 15)};
  EXPECT_EQ(bestActiveOfferForPrice(offers, 100)->discountType, "fixed");
  EXPECT_EQ(bestActiveOfferForPrice(offers, 200)->discountType, "percentage");
  EXPECT_EQ(bestActiveOfferForPrice(offers, 150)->discountType, "percentage");  // 15 each: the first
  // The same tie at 150 with the order swapped, which shows that position decides and not the type
  // of offer.
  EXPECT_EQ(bestActiveOfferForPrice({rulesOffer("fixed", 15), rulesOffer("percentage", 10)}, 150)->discountType, "fixed");
  EXPECT_FALSE(bestActiveOfferForPrice({rulesOffer("fixed", 90, false)}, 100));
  // The inactive 90 would save more, so this fails if offers are compared before the inactive ones
  // are dropped.
  EXPECT_EQ(bestActiveOfferForPrice({rulesOffer("fixed", 90, false), rulesOffer("fixed", 5)}, 100)->discountValue, 5);
  EXPECT_FALSE(bestActiveOfferForPrice(offers, 0));
  // An active offer that saves nothing gives no best offer, so no label such as "EGP 0 OFF" can
  // come from it.
  EXPECT_FALSE(bestActiveOfferForPrice({rulesOffer("fixed", 0)}, 100));
  EXPECT_FALSE(bestActiveOfferForPrice(offers, -50));  // a negative price has no best offer
  // The saving is capped at the price: 150 percent of 100 would be 150, but only 100 can be saved.
  EXPECT_DOUBLE_EQ(offerSavingAt(rulesOffer("percentage", 150), 100), 100);
  EXPECT_EQ(bestActiveOfferLabel(false, offers, 100), std::optional<QString>("EGP 15 OFF"));
  EXPECT_EQ(bestActiveOfferLabel(false, {}, 100), std::nullopt);
}

// Applying goes from the list price to the reduced one, and inferring goes back. Neither rounds:
// 99.99 less ten percent stays 89.991 here, and rounding to two decimals is left to the text
// functions.
TEST(OfferRules, ApplyAndInferNeverRoundAndInferRefusesNinetyFivePercent) {
  EXPECT_DOUBLE_EQ(applyOfferToPrice(rulesOffer("percentage", 10), 99.99), 99.99 - 9.999);
  // A fixed offer larger than the price stops at 0 and doesn't go negative.
  EXPECT_EQ(applyOfferToPrice(rulesOffer("fixed", 120), 100), 0);
  EXPECT_EQ(applyOfferToPrice(rulesOffer("fixed", 10), 0), 0);
  EXPECT_EQ(applyOfferToPrice(rulesOffer("fixed", 0), 80), 80);

  // The reverse sums are 85 + 15 = 100 for a fixed offer and 80 / (1 - 0.20) = 100 for a
  // percentage.
  EXPECT_DOUBLE_EQ(*inferOriginalPriceFromOffer(rulesOffer("fixed", 15), 85), 100);
  EXPECT_DOUBLE_EQ(*inferOriginalPriceFromOffer(rulesOffer("percentage", 20), 80), 100);
  // The divisor shrinks as the percentage grows: at 94.9 it is 0.051, which turns a price of 10
  // into about 196.08. From 95 on no original is given, and neither is one for an offer of 0 or a
  // price of 0.
  EXPECT_NEAR(*inferOriginalPriceFromOffer(rulesOffer("percentage", 94.9), 10), 10 / (1 - 0.949), 1e-9);
  EXPECT_FALSE(inferOriginalPriceFromOffer(rulesOffer("percentage", 95), 80));
  EXPECT_FALSE(inferOriginalPriceFromOffer(rulesOffer("percentage", 0), 80));
  EXPECT_FALSE(inferOriginalPriceFromOffer(rulesOffer("fixed", 5), 0));
}

// The percentage comes from the two prices: (100 - 90) / 100 is 10%. Both ends count as inside, so
// 5% and 95% keep the percentage, while 3% and 99% switch to the money saved. The 40 and 50 row
// tells the two apart, as it saves 10 but is 20% off.
TEST(OfferRules, DerivedLabelUsesTheFixedAmountOutsideFiveToNinetyFivePercent) {
  struct Case {
    double price;
    double original;
    const char* label;
  } cases[] = {{90, 100, "10% OFF"}, {40, 50, "20% OFF"},   {97, 100, "EGP 3 OFF"}, {1, 100, "EGP 99 OFF"},
               {95, 100, "5% OFF"},  {5, 100, "95% OFF"}};
  for (const Case& c : cases) EXPECT_EQ(derivedDiscountLabel(false, c.price, c.original), QString::fromLatin1(c.label)) << c.price;
  EXPECT_EQ(derivedDiscountLabel(true, 40, 50), QStringLiteral("20% خصم"));
}

// The product's price is the one after the discount. With no original price given, the crossed-out
// one is worked back from the offer: 90 / (1 - 0.10) = 100.
TEST(ProductTileRules, PricingShowsTheListOrImpliedPriceAndTheRightLabel) {
  CatalogProduct product;
  product.price = 90;
  product.offers = {rulesOffer("percentage", 10)};
  ProductCardPricing pricing = ProductCardPricing::of(product, false);
  EXPECT_DOUBLE_EQ(*pricing.shownOriginalPrice, 100);
  EXPECT_EQ(pricing.discountLabel, std::optional<QString>("10% OFF"));

  // Without offers the label is derived from the two prices. 3 off 100 is under five percent, so
  // it is given as money.
  product.offers.clear();
  product.price = 97;
  product.originalPrice = 100;
  pricing = ProductCardPricing::of(product, false);
  EXPECT_EQ(pricing.discountLabel, std::optional<QString>("EGP 3 OFF"));

  product.originalPrice = 90;  // not above the price: nothing crossed out, nothing derived
  pricing = ProductCardPricing::of(product, false);
  EXPECT_FALSE(pricing.shownOriginalPrice);
  EXPECT_FALSE(pricing.discountLabel);
  // The label skips the offer worth 0 and the inactive 50, then uses the 7, although the original
  // price still isn't above the current one.
  product.offers = {rulesOffer("fixed", 0), rulesOffer("fixed", 50, false), rulesOffer("fixed", 7)};
  EXPECT_EQ(ProductCardPricing::of(product, false).discountLabel, std::optional<QString>("EGP 7 OFF"));
}

// The states are tried in a fixed order: unavailable, paused, closed, then active. The third flag
// matters only when the second is set, which is why the last call gives active although its third
// flag is true.
TEST(ProductTileRules, CartButtonStatesAndQuantityText) {
  using S = ProductCartButtonState;
  EXPECT_EQ(productCartButtonState(true, true, true), S::unavailable);  // the product test comes first
  EXPECT_EQ(productCartButtonState(false, true, true), S::paused);
  EXPECT_EQ(productCartButtonState(false, true, false), S::closed);
  EXPECT_EQ(productCartButtonState(false, false, true), S::active);
  // The quantity text is empty at 0, and 99 is the last number written out; from 100 on it stays
  // "99+".
  for (const auto& [quantity, text] : std::vector<std::pair<int, const char*>>{{0, ""}, {7, "7"}, {99, "99"}, {100, "99+"}, {250, "99+"}}) {
    EXPECT_EQ(ProductCartButton::quantityText(quantity), QString::fromLatin1(text));
  }
}

// A one-tap add has no dialog to ask in, so each option group must settle its own choice from its
// defaults, its required flag and its minimum.
TEST(ProductTileRules, DefaultSelectionsForAOneTapAdd) {
  auto value = [](const char* id, bool isDefault) {
    ProductOptionValue v;
    v.id = QString::fromLatin1(id);
    v.isDefault = isDefault;
    return v;
  };
  auto group = [](const char* id, const char* type, bool required, int minSelect, std::vector<ProductOptionValue> values) {
    ProductOptionGroup g;
    g.id = QString::fromLatin1(id);
    g.selectionType = QString::fromLatin1(type);
    g.required = required;
    g.minSelect = minSelect;
    // The maximum is 1 for the "multiple" groups as well, yet "multi" is expected to return both
    // of its defaults, so this field doesn't trim them.
    g.maxSelect = 1;
    g.values = std::move(values);
    return g;
  };
  CatalogProduct product;
  product.optionGroups = {
      group("single", "single", false, 0, {value("a", false), value("b", true), value("c", true)}),
      group("multi", "multiple", false, 0, {value("x", true), value("y", true)}),
      group("required", "single", true, 0, {value("r1", false), value("r2", false)}),
      group("min3", "multiple", false, 3, {value("m1", false), value("m2", false)}),
      group("optional", "single", false, 0, {value("o1", false)}),
  };
  // "single" takes the first default, b, and ignores c, while "multi" takes both. "required" and
  // "min3" have no default and fall back to their first value; a minimum of 3 still adds just one.
  // "optional" has neither a default nor a need for a value, so it is left out. The order is that
  // of the groups.
  const std::vector<CartSelectionInput> expected{{"single", {"b"}}, {"multi", {"x", "y"}}, {"required", {"r1"}}, {"min3", {"m1"}}};
  EXPECT_EQ(ProductCard::defaultSelections(product), expected);
  EXPECT_TRUE(ProductCard::defaultSelections(CatalogProduct{}).empty());
}

// Presets leave out the first argument, 0.5, and include the second, 2. Amounts are written with
// two decimals unless whole, and only the kg unit is translated here; "piece" passes through in
// Arabic.
TEST(ProductTileRules, WeightPresetsTextsAndTheTwoDecimalStepRule) {
  EXPECT_EQ(ProductCard::weightPresets(0.5, 2), (std::vector<double>{1, 1.5, 2}));
  EXPECT_TRUE(ProductCard::weightPresets(0.25, 0.75).empty());
  EXPECT_EQ(weightAmountText(0.5), "0.50");
  EXPECT_EQ(weightAmountText(1.25), "1.25");
  EXPECT_EQ(weightAmountText(2), "2");
  EXPECT_EQ(weightUnitLabel("kg", true), QStringLiteral("كجم"));
  EXPECT_EQ(weightUnitLabel("kg", false), "kg");
  EXPECT_EQ(weightUnitLabel("piece", true), "piece");
  // The English message writes a whole weight as 1.0, unlike weightAmountText and unlike the
  // Arabic message, which both drop the decimals.
  EXPECT_EQ(ProductCard::addedWithWeightText("Rice", 1, false), "Added \"Rice\" (1.0 kg) to cart");
  EXPECT_EQ(ProductCard::addedWithWeightText("Rice", 0.75, false), "Added \"Rice\" (0.75 kg) to cart");
  EXPECT_EQ(ProductCard::addedWithWeightText("Rice", 1, true), QStringLiteral("تمت إضافة \"Rice\" وزن (1 كجم) للسلة"));

  // 0.3 - 0.1 is 0.19999... in binary; the press sends 0.20, which the minimum 0.2 allows.
  EXPECT_TRUE(canStepWeight(0.3, 0.1, 0.2, 5, -1));
  EXPECT_DOUBLE_EQ(steppedWeight(0.3, 0.1, -1), 0.2);
  // At the minimum of 0.2 a step down would give 0.1, so it is refused. The last check is the same
  // at the top, where 2 + 0.25 passes the maximum of 2.
  EXPECT_FALSE(canStepWeight(0.2, 0.1, 0.2, 5, -1));
  EXPECT_TRUE(canStepWeight(0.6, 0.1, 0, 0.7, +1));  // 0.6 + 0.1 is 0.7000000000000001
  EXPECT_FALSE(canStepWeight(2, 0.25, 0.5, 2, +1));
}

// For web links the host is ignored, the path must start with a known prefix, openApp is taken out
// of the query and the fragment is dropped; other parameters stay. A link that already starts with
// a slash is kept after trimming, even "/Anything". A bare path needs a known prefix and gains the
// slash.
TEST(HomeLinks, BannerLinksBecomeRoutesByTheirPrefixes) {
  struct Case {
    const char* link;
    std::optional<const char*> route;
  } cases[] = {
      {"https://shop.example/customer/store/3?openApp=1&tab=2#top", "/customer/store/3?tab=2"},
      {"https://any.host/customer/store/3?openApp=1", "/customer/store/3"},
      {"  /promotion/9?x=1  ", "/promotion/9?x=1"},
      {"/Anything", "/Anything"},
      {"kivo://app/product/12", "/product/12"},
      {"product/12", "/product/12"},
      {"customer/store/5?a=1", "/customer/store/5?a=1"},
      {"https://shop.example/Customer/store/3", std::nullopt},  // prefixes are case-sensitive
      {"https://shop.example/about", std::nullopt},
      {"Product/12", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto route = home::normalizeBannerInternalPath(QString::fromLatin1(c.link));
    // An expected nullopt can't be dereferenced, hence the two branches. The link is printed on
    // failure because the rows share these lines.
    if (c.route) { EXPECT_EQ(route, std::optional<QString>(QString::fromLatin1(*c.route))) << c.link; }
    else { EXPECT_EQ(route, std::nullopt) << c.link; }
  }
  // Schemes are compared without regard to case, unlike the path prefixes above.
  EXPECT_TRUE(home::isLaunchableBannerScheme("HTTPS"));
  EXPECT_TRUE(home::isLaunchableBannerScheme("mailto"));
  EXPECT_TRUE(home::isLaunchableBannerScheme("tel"));
  EXPECT_FALSE(home::isLaunchableBannerScheme("file"));
  EXPECT_FALSE(home::isLaunchableBannerScheme("javascript"));
}

// A query is lower-cased and split on runs of spaces; a product matches when every token is found
// somewhere in its fields.
TEST(HomeSearch, TokensMatchAnywhereInAnyOrder) {
  EXPECT_EQ(home::tokenizeQuery(QStringLiteral("  Fresh   MILK ")), (QStringList{"fresh", "milk"}));
  EXPECT_TRUE(home::tokenizeQuery(QStringLiteral("   ")).isEmpty());
  EXPECT_TRUE(home::tokenizeQuery(std::nullopt).isEmpty());
  CatalogProduct milk;
  milk.name = QStringLiteral("Milk fresh");
  milk.store.name = QStringLiteral("Kivo Market");
  CatalogProduct bread;
  bread.name = QStringLiteral("Fresh bread");
  bread.sku = QStringLiteral("SKU-77");
  const auto found = home::filterProducts({milk, bread}, QStringLiteral("fresh milk"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, milk.name);
  // "sku-77" is found only in the bread and "market" only in the milk's store name. No single
  // product has both, so nothing matches.
  EXPECT_EQ(home::filterProducts({milk, bread}, QStringLiteral("sku-77 MARKET")).size(), 0u);
  // Tokens match inside words: "ket" is part of "Market", and its coming before "kivo" doesn't
  // matter.
  EXPECT_EQ(home::filterProducts({milk, bread}, QStringLiteral("ket  kivo")).size(), 1u);
  // A blank query has no tokens and therefore filters nothing out.
  EXPECT_EQ(home::filterProducts({milk, bread}, QStringLiteral("  ")).size(), 2u);
  CatalogPromotion promotion;
  promotion.name = QStringLiteral("Breakfast");
  promotion.products = {bread};
  // The promotion's own name doesn't contain "bread"; it is found through the product it holds.
  EXPECT_EQ(home::filterPromotions({promotion}, QStringLiteral("bread")).size(), 1u);
}

// The product count is a parameter because the texts depend on it: three products are treated as a
// whole menu below, and two are not. Items are numbered from 1, so the first is "Item 1".
CatalogPromotion rulesPromotion(const char* name, const char* type, int products) {
  CatalogPromotion promotion;
  promotion.name = QString::fromUtf8(name);
  promotion.type = QString::fromLatin1(type);
  promotion.store.name = QStringLiteral("Nada");
  for (int i = 0; i < products; ++i) {
    CatalogProduct product;
    product.name = QStringLiteral("Item %1").arg(i + 1);
    promotion.products.push_back(product);
  }
  return promotion;
}

// Each text has a chain of fallbacks, and the test changes one field at a time to move along it. A
// name such as "12", "ab" or "W" isn't used as a title.
TEST(HomeOffers, LabelsTitlesAndSubtitles) {
  CatalogPromotion bundle = rulesPromotion("12", "bundle", 1);
  EXPECT_EQ(home::promotionLabel(bundle, false), "Bundle offer");
  // The benefit text replaces the general bundle label once set, with its outer spaces removed.
  bundle.bundleBenefit = QStringLiteral(" 2 for 1 ");
  EXPECT_EQ(home::promotionLabel(bundle, false), "2 for 1");
  EXPECT_FALSE(home::isAllMenuOffer(bundle));
  EXPECT_EQ(home::cleanPromotionTitle(bundle, false), "Item 1");  // "12" is digits only
  EXPECT_EQ(home::cleanPromotionSubtitle(bundle, false), "2 for 1");

  CatalogPromotion amount = rulesPromotion("ab", "discount", 0);
  // The kind is trimmed and compared without regard to case, so 20 is read as money and not as a
  // percentage.
  amount.discountKind = QStringLiteral(" Amount ");
  amount.discountValue = 20;
  EXPECT_EQ(home::promotionLabel(amount, false), "EGP 20 OFF");
  // With an unusable name and no products to borrow one from, the title ends at a fixed phrase.
  EXPECT_EQ(home::cleanPromotionTitle(amount, false), "Exclusive Deal");
  EXPECT_EQ(home::cleanPromotionTitle(amount, true), QStringLiteral("عرض خاص وحصري"));
  amount.discountValue.reset();
  EXPECT_EQ(home::promotionLabel(amount, true), QStringLiteral("العروض"));

  CatalogPromotion three = rulesPromotion("Weekend", "discount", 3);  // three products: all-menu
  // No discountKind is set here, and the 15 is read as a percentage.
  three.discountValue = 15;
  EXPECT_TRUE(home::isAllMenuOffer(three));
  EXPECT_EQ(home::offerBadgeText(three, false), "15% OFF Full Menu");
  EXPECT_EQ(home::offerBadgeText(three, true), QStringLiteral("15% خصم ع كامل المنيو"));
  EXPECT_EQ(home::cleanPromotionSubtitle(three, false), "Includes all 3 items from Nada");
  EXPECT_EQ(home::cleanPromotionSubtitle(three, true), QStringLiteral("يشمل جميع أصناف وقائمة Nada (3 صنف)"));
  three.name = QStringLiteral("W");
  EXPECT_EQ(home::cleanPromotionTitle(three, false), "15% OFF Full Menu");
  EXPECT_EQ(home::cleanPromotionTitle(three, true), QStringLiteral("خصم 15% على كامل المنيو"));
  EXPECT_EQ(home::allMenuTitle(QStringLiteral("Hot deal"), false), "Hot deal OFF Full Menu");
  EXPECT_EQ(home::allMenuTitle(QStringLiteral("عرض"), true), QStringLiteral("خصم عرض على كامل المنيو"));

  CatalogPromotion menu = rulesPromotion("Sale", "discount", 1);
  // The target type alone makes this an all-menu offer, although it has one product. Its subtitle
  // then speaks of the store and not of an item count.
  menu.targetType = QStringLiteral(" ENTIRE_MENU ");
  EXPECT_TRUE(home::isAllMenuOffer(menu));
  EXPECT_EQ(home::cleanPromotionSubtitle(menu, false), "Store-wide discount for a limited time");
  CatalogPromotion two = rulesPromotion("Two things", "discount", 2);
  EXPECT_EQ(home::cleanPromotionSubtitle(two, false), "Item 1");
  // Once the name is unusable as a title, the subtitle changes from the first item's name to a
  // count.
  two.name = QStringLiteral("7");
  EXPECT_EQ(home::cleanPromotionSubtitle(two, false), "2 products included");
}

// Icon and key are looked up separately, so one can be found without the other: " Gift Shop " has
// the key "gifts" but the general "category" icon, and "Books" has that icon and no key. The title
// naming both a restaurant and a pharmacy takes the restaurant for both, since the first match
// wins.
TEST(HomeSections, IconsAndActivityKeysFollowTheFirstMatchingRow) {
  struct Case {
    const char* title;
    const char* icon;
    std::optional<const char*> key;
  } cases[] = {
      {"مطاعم", "restaurant", "food"},          {"البقالة", "shopping_basket", "grocery"},
      {"منظفات", "cleaning_services", "cosmetics"}, {"حلويات", "cake", "food"},
      {"عطور", "auto_awesome", "perfumes"},     {"أدوية", "medical_services", "pharmacy"},
      {"خضراوات وفواكه", "eco", "grocery"},     {"مشروبات", "local_cafe", "food"},
      {"مطعم و صيدلية", "restaurant", "food"},  {" Gift Shop ", "category", "gifts"},
      {"Books", "category", std::nullopt},
  };
  for (const Case& c : cases) {
    const QString title = QString::fromUtf8(c.title);
    EXPECT_EQ(home::sectionIconFor(title).icon, QString::fromLatin1(c.icon)) << c.title;
    if (c.key) { EXPECT_EQ(home::resolveActivityKey(title), std::optional<QString>(QString::fromLatin1(*c.key))) << c.title; }
    else { EXPECT_EQ(home::resolveActivityKey(title), std::nullopt) << c.title; }
  }
}

TEST(HomeGrid, ColumnsFollowTheWindowWidth) {
  // Each pair of widths straddles a change: the count goes up at exactly 280, 650 and 900.
  for (const auto& [width, columns] : std::vector<std::pair<int, int>>{{279, 1}, {280, 2}, {649, 2}, {650, 3}, {899, 3}, {900, 4}}) {
    EXPECT_EQ(home::productGridColumnsFor(width).columns, columns) << width;
  }
}

TEST(StoreListRules, ClientOrderAndActivityLabels) {
  auto store = [](int id, const char* name, double rating, int count, std::optional<double> km) {
    CatalogStore s;
    s.id = id;
    s.name = QString::fromLatin1(name);
    s.rating = rating;
    s.ratingCount = count;
    s.distanceKm = km;
    return s;
  };
  // By rating, gamma leads with 4.5 although it has a single vote. The other three share a 4, so
  // delta's 20 votes put it next, and Alpha comes before beta although it is listed later. By
  // distance the order is 1, 3 and 9 km, with the store of unknown distance last.
  const std::vector<CatalogStore> stores{store(1, "beta", 4, 10, std::nullopt), store(2, "Alpha", 4, 10, 3.0),
                                         store(3, "gamma", 4.5, 1, 9.0), store(4, "delta", 4, 20, 1.0)};
  auto ids = [](const std::vector<CatalogStore>& list) {
    std::vector<std::int64_t> out;
    for (const CatalogStore& s : list) out.push_back(s.id);
    return out;
  };
  EXPECT_EQ(ids(CustomerStoresScreen::ordered(stores, CatalogSort::rating)), (std::vector<std::int64_t>{3, 4, 2, 1}));
  EXPECT_EQ(ids(CustomerStoresScreen::ordered(stores, CatalogSort::nearest)), (std::vector<std::int64_t>{4, 2, 3, 1}));

  const std::vector<CatalogStoreActivity> activities{{"bakery", "Bakery", QStringLiteral("مخبز")}};
  EXPECT_EQ(CustomerStoresScreen::activityLabelFor(activities, "bakery", "ar"), QStringLiteral("مخبز"));
  EXPECT_EQ(CustomerStoresScreen::activityLabelFor(activities, "Bakery", "en"), "Bakery");  // raw key: exact lookup
  // The icon lookup trims and ignores case, unlike the label lookup above, and an unknown key gets
  // a general icon.
  EXPECT_EQ(CustomerStoresScreen::activityIconFor(" Bakery "), "bakery_dining");
  EXPECT_EQ(CustomerStoresScreen::activityIconFor("food"), "local_pizza");
  EXPECT_EQ(CustomerStoresScreen::activityIconFor("unknown"), "storefront");
}

}  // namespace
}  // namespace kivo
