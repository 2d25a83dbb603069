/*
 * Checks the rules behind the product page without building any widget: option choices and their
 * prices, weight choices, the add button's case and text, offer countdowns, the gallery and the
 * grid. Small builders make groups, values and offers, and the tests compare results with fixed
 * numbers and texts in English and Arabic. An option selection has to be tied to a product with
 * ensureFor before it is changed or priced, and most of the option tests follow that order. The
 * remaining rules are plain functions of their arguments.
 */
#include "features/customer/presentation/product/product_detail_rules.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The label is the id in upper case, so a text that shows the label can be told from one that
// shows the id. In an absolute group the delta holds the full price of the value.
ProductOptionValue optionValue(const char* id, double delta = 0, bool isDefault = false) {
  ProductOptionValue value;
  value.id = QString::fromLatin1(id);
  value.label = QString::fromLatin1(id).toUpper();
  value.priceDelta = delta;
  value.isDefault = isDefault;
  return value;
}

// Leaves required and the minimum at their defaults. A test that needs a mandatory group sets
// required afterwards.
ProductOptionGroup optionGroup(const char* id, const char* type, std::vector<ProductOptionValue> values,
                               std::int64_t maxSelect = 1, const char* pricing = "delta") {
  ProductOptionGroup group;
  group.id = QString::fromLatin1(id);
  group.name = QString::fromLatin1(id);
  group.selectionType = QString::fromLatin1(type);
  group.pricingMode = QString::fromLatin1(pricing);
  group.maxSelect = maxSelect;
  group.values = std::move(values);
  return group;
}

// Sets no start or end time, so the active flag alone decides whether the offer counts in these
// tests.
CatalogOffer percentOffer(double value, bool active = true) {
  CatalogOffer offer;
  offer.discountType = QStringLiteral("percentage");
  offer.discountValue = value;
  offer.isActive = active;
  return offer;
}

TEST(ProductOptionPricing, PricesFollowTheChoiceTheOffersAndTheStruckPrice) {
  // 90 of 120 with a +10 add-on chosen twice.
  CatalogProduct addOns;
  addOns.id = 1;
  addOns.price = 90;
  addOns.originalPrice = 120;
  addOns.optionGroups = {optionGroup("extras", "multiple", {optionValue("cheese", 10)}, 3)};
  ProductOptionSelection selection;
  selection.ensureFor(addOns);
  // Two units add 2 x 10 to both prices: 90 becomes 110 and the struck 120 becomes 140.
  selection.setCount(addOns.optionGroups[0], addOns.optionGroups[0].values[0], 2);
  EXPECT_EQ(selection.displayPrice(addOns), 110);
  EXPECT_EQ(selection.displayOriginalPrice(addOns), 140);
  EXPECT_EQ(selection.summary(addOns), "extras: CHEESE x2");

  // An absolute 150 with +10 and an active 10 % offer; without the offer 160 alone.
  CatalogProduct sized;
  sized.id = 2;
  sized.price = 99;
  sized.offers = {percentOffer(10)};
  sized.optionGroups = {optionGroup("size", "single", {optionValue("m", 140), optionValue("l", 150)}, 1, "absolute"),
                        optionGroup("other", "single", {optionValue("x", 999, true)}, 1, "absolute"),
                        optionGroup("extra", "multiple", {optionValue("e", 10)}, 2)};
  ProductOptionSelection absolute;
  // Takes over the defaults. The value worth 999 is the one default here, so the price starts from
  // it and the product's own 99 is not used.
  absolute.ensureFor(sized);
  EXPECT_EQ(absolute.displayPrice(sized), 999 * 0.9);  // only the second absolute group is chosen
  // Choosing 150 in the first absolute group outranks the 999 still chosen in the second. With the
  // add-on that makes 150 + 10 = 160, and the 10 % offer takes it to 144, with 160 as the struck
  // price.
  absolute.setCount(sized.optionGroups[0], sized.optionGroups[0].values[1], 1);
  absolute.setCount(sized.optionGroups[2], sized.optionGroups[2].values[0], 1);
  EXPECT_DOUBLE_EQ(absolute.displayPrice(sized), 144);  // the first absolute group in order sets the price
  EXPECT_EQ(absolute.displayOriginalPrice(sized), 160);
  sized.offers = {percentOffer(10, false)};
  EXPECT_EQ(absolute.displayPrice(sized), 160);
  EXPECT_FALSE(absolute.displayOriginalPrice(sized).has_value());

  // Without an absolute group no offer is applied and no struck price shows above the price.
  CatalogProduct plain;
  plain.id = 3;
  plain.price = 50;
  plain.originalPrice = 50;
  // A 20 % offer would give 40 if it were applied, but the price stays 50. The original price
  // equals the price, so there is nothing to strike.
  plain.offers = {percentOffer(20)};
  ProductOptionSelection none;
  none.ensureFor(plain);
  EXPECT_EQ(none.displayPrice(plain), 50);
  EXPECT_FALSE(none.displayOriginalPrice(plain).has_value());
}

TEST(ProductOptionPricing, UnitsStayWithinTheLimitsAndMoveToTheEndOfTheirGroup) {
  CatalogProduct product;
  product.id = 4;
  product.optionGroups = {optionGroup("extras", "multiple", {optionValue("a"), optionValue("b"), optionValue("c")}, 2),
                          optionGroup("any", "multiple", {optionValue("x"), optionValue("y")}, 0)};
  // Refers into the product's own vector, so the groups must not be added to or replaced while
  // this is in use.
  const ProductOptionGroup& extras = product.optionGroups[0];
  ProductOptionSelection selection;
  selection.ensureFor(product);
  // The presses ask for 1, 2 and 3 units, and the third is held at the group's maximum of 2.
  for (int press = 1; press <= 3; ++press) selection.setCount(extras, extras.values[0], selection.count("extras", "a") + 1);
  EXPECT_EQ(selection.count("extras", "a"), 2);  // three pluses leave 2
  // Going down to one unit of a frees one place in the group. The request for five units of b then
  // gets just that one.
  selection.setCount(extras, extras.values[0], 1);
  selection.setCount(extras, extras.values[1], 5);
  EXPECT_EQ(selection.count("extras", "b"), 1);  // the plus stops at the maximum
  selection.setCount(extras, extras.values[0], 1);  // a changed value moves to the end
  EXPECT_EQ(selection.entries()[0].second, (QStringList{"b", "a"}));
  selection.setCount(extras, extras.values[2], 1);  // a full group refuses a new value
  EXPECT_EQ(selection.count("extras", "c"), 0);
  EXPECT_EQ(optionGroupEffectiveMaximum(product.optionGroups[1]), 2);  // maxSelect below 1: the value count

  // The group without a choice is left out of the payload, and the ids keep the order in which
  // they were last changed.
  ASSERT_EQ(selection.payload().size(), 1u);
  EXPECT_EQ(selection.payload()[0], (CartSelectionInput{"extras", {"b", "a"}}));
}

// Defaults are cut to what a group may hold. The single group has two default values and keeps the
// first, s; the second group has three with a maximum of 2 and keeps a and b.
TEST(ProductOptionPricing, DefaultsValidityAndRebuildsForAnotherProductOnly) {
  ProductOptionGroup size = optionGroup("size", "single", {optionValue("s", 0, true), optionValue("m", 0, true)});
  size.required = true;
  ProductOptionGroup two = optionGroup("two", "multiple", {optionValue("a", 0, true), optionValue("b", 0, true), optionValue("c", 0, true)}, 2);
  ProductOptionGroup needsOne = optionGroup("needs", "multiple", {optionValue("n")}, 2);
  needsOne.required = true;
  CatalogProduct product;
  product.id = 5;
  product.optionGroups = {size, two};
  ProductOptionSelection selection;
  selection.ensureFor(product);
  EXPECT_EQ(selection.entries(), (QList<QPair<QString, QStringList>>{{"size", {"s"}}, {"two", {"a", "b"}}}));
  EXPECT_TRUE(selection.isValid(product));
  // Tapping the required single group's chosen default clears it: the choice is incomplete.
  selection.setCount(size, size.values[0], 0);
  EXPECT_FALSE(selection.isValid(product));
  selection.ensureFor(product);  // the same product keeps the customer's choice
  EXPECT_FALSE(selection.isValid(product));
  // The copy has the same groups under a new id, so it is the id that makes ensureFor start again.
  // The cleared default s comes back, and the choice stays invalid until the added required group
  // has a unit.
  CatalogProduct other = product;
  other.id = 6;
  other.optionGroups.push_back(needsOne);  // required "multiple" with minSelect 0 needs one unit
  selection.ensureFor(other);
  EXPECT_TRUE(selection.isSelected("size", "s"));
  EXPECT_FALSE(selection.isValid(other));
  selection.setCount(needsOne, needsOne.values[0], 1);
  EXPECT_TRUE(selection.isValid(other));
}

// A delta shows its sign in front of the currency and gives an empty text at zero. An absolute
// value is a full price, so it carries no plus.
TEST(ProductOptionPricing, ValuePriceTexts) {
  const ProductOptionGroup delta = optionGroup("d", "single", {});
  const ProductOptionGroup absolute = optionGroup("a", "single", {}, 1, "absolute");
  EXPECT_EQ(optionValuePriceText(delta, optionValue("x", 10), false), "+EGP 10");
  EXPECT_EQ(optionValuePriceText(delta, optionValue("x", -5), false), "-EGP 5");
  EXPECT_EQ(optionValuePriceText(delta, optionValue("x", 0), false), "");
  EXPECT_EQ(optionValuePriceText(absolute, optionValue("x", 150), false), "EGP 150");
}

TEST(ProductWeightRules, QuickChoicesAndConfirmations) {
  // The range removes the choices below 3 from the seven offered without limits. The maximum of 10
  // is not added as a choice of its own.
  ProductWeightLimits limits;
  limits.minimum = 3;
  limits.maximum = 10;
  EXPECT_EQ(productWeightQuickChoices(limits), (std::vector<double>{3, 3.5, 4}));
  EXPECT_EQ(productWeightQuickChoices(ProductWeightLimits{}).size(), 7u);
  // English always writes one decimal, so 2 reads 2.0. Arabic drops a zero decimal but keeps 2.5.
  EXPECT_EQ(productAddedWithWeightText("Fish", 2, false), "Added \"Fish\" (2.0 kg) to cart");
  EXPECT_EQ(productAddedWithWeightText("Fish", 2, true), "تمت إضافة \"Fish\" بوزن (2 كجم) للسلة");
  EXPECT_EQ(productAddedWithWeightText("Fish", 2.5, true), "تمت إضافة \"Fish\" بوزن (2.5 كجم) للسلة");
  CatalogProduct weighed;
  weighed.isWeight = true;
  weighed.minWeight = 1.5;
  ProductOptionSelection selection;
  // The weight starts at the product's minimum of 1.5. Calling this again for the same product
  // must not put the customer's 3 back to that value.
  selection.ensureFor(weighed);
  EXPECT_EQ(selection.weight(), 1.5);
  selection.setWeight(3);
  selection.ensureFor(weighed);
  EXPECT_EQ(selection.weight(), 3);  // set once, then kept
}

// Walks a table of inputs through the chosen case, its text and whether the button can be pressed.
TEST(ProductActionBarRules, TheFirstMatchingCaseWins) {
  struct Case {
    ProductActionInput input;
    ProductActionCase expected;
    const char* english;
    bool enabled;
  };
  // adding, out of stock, store closed, orders paused, inactive, in the cart, by weight, total
  auto in = [](bool adding, bool outOfStock, bool storeClosed, bool paused, bool inactive, std::int64_t quantity = 0,
               bool weighed = false, std::optional<double> total = std::nullopt) {
    ProductActionInput input;
    input.adding = adding;
    input.outOfStock = outOfStock;
    input.storeClosed = storeClosed;
    input.ordersPaused = paused;
    input.productInactive = inactive;
    input.cartQuantity = quantity;
    input.soldByWeight = weighed;
    input.weightTotal = total;
    return input;
  };
  // The first rows set several flags at once to fix the priority: inactive, paused, closed, out of
  // stock, adding. A pause counts only together with a closed store, as the fourth row shows:
  // paused but not closed gives out of stock. A weighed product without a total falls back to the
  // plain add text, but once in the cart it keeps its own case and just loses the amount.
  const Case cases[] = {
      {in(true, true, true, false, true), ProductActionCase::inactive, "Currently unavailable", false},
      {in(false, true, true, true, false), ProductActionCase::ordersPaused, "Orders paused", false},
      {in(false, true, true, false, false), ProductActionCase::storeClosed, "Store is closed", false},
      {in(true, true, false, true, false), ProductActionCase::outOfStock, "Out of stock", false},
      {in(true, false, false, false, false), ProductActionCase::adding, "Add to cart", false},
      {in(false, false, false, false, false, 0, true, 125), ProductActionCase::addWeighed, "Add to Cart (EGP 125)", true},
      {in(false, false, false, false, false, 0, true), ProductActionCase::add, "Add to cart", true},
      {in(false, false, false, false, false, 2, true, 80), ProductActionCase::addAnotherWeighed, "Add another (EGP 80)", true},
      {in(false, false, false, false, false, 2, true), ProductActionCase::addAnotherWeighed, "Add another", true},
      {in(false, false, false, false, false, 1), ProductActionCase::inCart, "Add to cart", true},
  };

  for (const Case& c : cases) {
    const ProductActionCase which = productActionCase(c.input);
    EXPECT_EQ(which, c.expected) << c.english;
    EXPECT_EQ(productActionText(which, c.input, false), QString::fromUtf8(c.english));
    EXPECT_EQ(productActionEnabled(which), c.enabled) << c.english;
  }
  EXPECT_EQ(productActionText(ProductActionCase::addAnotherWeighed, in(false, false, false, false, false, 1, true, 80), true),
            "إضافة قطعة أخرى (80 جنيه)");
  // The pill shows counts up to 99 as they are and anything larger as 99+.
  EXPECT_EQ(productCartPillText(120), "99+");
  EXPECT_EQ(productCartPillText(99), "99");
}

TEST(ProductOfferCountdown, ReadsTheTimesAroundNow) {
  const QTimeZone cairo("Africa/Cairo");
  // Cairo is two hours ahead of UTC on this date, matching the +02:00 in the offers, so the
  // expected gaps do not depend on the machine's time zone.
  const QDateTime now(QDate(2026, 12, 15), QTime(10, 0), cairo);
  // A null argument leaves that time unset, which is different from a text that cannot be read as
  // a time.
  auto offerAt = [](const char* start, const char* end) {
    CatalogOffer offer;
    if (start) offer.startAt = QString::fromLatin1(start);
    if (end) offer.endAt = QString::fromLatin1(end);
    return offer;
  };
  const QString local = now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
  struct Case {
    CatalogOffer offer;
    const char* english;
    const char* arabic;
  };
  // At most the two largest parts that are not zero are shown: 2 days and 30 minutes skips the
  // hours, and 2 days, 5 hours and 30 minutes drops the minutes. An end in the past wins over a
  // start still to come, and a start still to come wins over a later end. An unreadable or missing
  // time gives no text.
  const Case cases[] = {
      {offerAt(nullptr, "2026-12-15T12:30:00+02:00"), "Ends in 2h 30m", "متبقي 2 ساعة 30 دقيقة"},
      {offerAt(nullptr, "2026-12-17T10:30:00+02:00"), "Ends in 2d 30m", "متبقي 2 يوم 30 دقيقة"},
      {offerAt(nullptr, "2026-12-17T15:30:00+02:00"), "Ends in 2d 5h", "متبقي 2 يوم 5 ساعة"},
      {offerAt(nullptr, "2026-12-15T10:00:40+02:00"), "Ends in less than a minute", "متبقي أقل من دقيقة"},
      {offerAt("2026-12-16T10:00:00+02:00", "2026-12-14T10:00:00+02:00"), "Offer ended", "انتهى العرض"},
      {offerAt("2026-12-16T10:00:00+02:00", nullptr), "Starts in 1d", "يبدأ بعد 1 يوم"},
      {offerAt("2026-12-16T10:00:00+02:00", "2026-12-20T10:00:00+02:00"), "Starts in 1d", "يبدأ بعد 1 يوم"},
      {offerAt(nullptr, " not a time "), "", ""},
      {offerAt(nullptr, nullptr), "", ""},
  };
  for (const Case& c : cases) {
    // A missing text is turned into an empty one, so the last two rows can expect an empty string.
    EXPECT_EQ(offerCountdownText(c.offer, now, false).value_or(QString()), QString::fromUtf8(c.english)) << c.english;
    EXPECT_EQ(offerCountdownText(c.offer, now, true).value_or(QString()), QString::fromUtf8(c.arabic)) << c.english;
  }
  // A time without an offset is local time.
  const QDateTime localNow = QDateTime(now.toLocalTime().date(), QTime(10, 0));
  // Both times use the same local date, 10:00 and 12:30, so the gap stays 2 h 30 min on a machine
  // in another zone.
  EXPECT_EQ(offerCountdownText(offerAt(nullptr, qPrintable(local + "T12:30:00")), localNow, false), "Ends in 2h 30m");
}

TEST(ProductHeroRules, GalleryMarksRatingsAndGrid) {
  // The main image comes first. The padded a.jpg equals it once trimmed and is dropped as a
  // duplicate, and the blank entry is skipped, which leaves two pictures.
  CatalogProduct product = CatalogProduct::fromJson(Json::parse(R"({"image": "a.jpg", "images": [" a.jpg ", "", "b.jpg"]})"));
  EXPECT_EQ(buildProductGallery(product), (QStringList{"a.jpg", "b.jpg"}));
  // With no main image the gallery comes from the list alone, and its eight entries are cut to
  // six.
  product.image.reset();
  product.images = {"1", "2", "3", "4", "5", "6", "7", "8"};
  EXPECT_EQ(buildProductGallery(product).size(), 6);
  product.images = {"/p.jpg", "p.jpg"};  // compared as stored, before resolution
  EXPECT_EQ(buildProductGallery(product).size(), 2);

  EXPECT_EQ(productDiscountMark(80, 100), "خصم 20%");
  // 87.5 of 100 is 12.5 % off, which rounds up to 13. No mark is given when the price is not below
  // the original or when there is no original.
  EXPECT_EQ(productDiscountMark(87.5, 100), "خصم 13%");  // halves away from zero
  EXPECT_EQ(productDiscountMark(0, 100), "خصم 100%");
  EXPECT_FALSE(productDiscountMark(100, 100).has_value());
  EXPECT_FALSE(productDiscountMark(100, std::nullopt).has_value());
  EXPECT_EQ(oneDecimalRating(4), "4.0");
  EXPECT_EQ(oneDecimalRating(0), "0.0");
  // The widths sit on both sides of the limits: three columns start at exactly 650 and four at
  // exactly 900.
  EXPECT_EQ(relatedGridColumns(649), 2);
  EXPECT_EQ(relatedGridColumns(650), 3);
  EXPECT_EQ(relatedGridColumns(899), 3);
  EXPECT_EQ(relatedGridColumns(900), 4);
}

}  // namespace
}  // namespace kivo
