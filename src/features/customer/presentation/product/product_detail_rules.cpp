/*
 * Turns a product and the customer's choices into what the product page shows: option counts,
 * prices, weight limits, the button's case, countdown texts and the picture list. The free
 * functions keep nothing between calls; the state is in ProductOptionSelection, which holds the
 * chosen value ids per group and the weight. ensureFor has to run first for a product, because
 * validity, summary, prices and payload read whatever entries it and setCount left behind.
 * productActionCase picks one case, and productActionText and productActionEnabled then translate
 * that case for the button.
 */
#include "features/customer/presentation/product/product_detail_rules.h"

#include "core/utils/fixed_decimals.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/customer/presentation/customer_shared/weight_step.h"

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

// Any selection type other than "multiple" is treated as single throughout, so an unknown type
// falls back to one choice.
bool isMultipleGroup(const ProductOptionGroup& group) { return group.selectionType == QLatin1String("multiple"); }

// The pointer leads into the group's own list and is valid only as long as the group is; an
// unknown id gives null.
const ProductOptionValue* valueById(const ProductOptionGroup& group, const QString& id) {
  for (const ProductOptionValue& value : group.values) {
    if (value.id == id) return &value;
  }
  return nullptr;
}

}  // namespace

std::int64_t optionGroupEffectiveMaximum(const ProductOptionGroup& group) {
  if (!isMultipleGroup(group)) return 1;
  // A maxSelect below 1 sets no limit of its own: a group of five values with maxSelect 0 takes up
  // to five units, counted over all its values.
  return group.maxSelect < 1 ? std::int64_t(group.values.size()) : group.maxSelect;
}

std::int64_t optionGroupEffectiveMinimum(const ProductOptionGroup& group) {
  // A required group with minSelect 0 needs one unit, while one with minSelect 2 keeps 2.
  return group.required ? std::max<std::int64_t>(group.minSelect, 1) : group.minSelect;
}

QString optionValuePriceText(const ProductOptionGroup& group, const ProductOptionValue& value, bool arabic) {
  if (value.priceDelta == 0) return {};
  // In an absolute group priceDelta is the full price and not a change, so it carries no sign.
  if (group.usesAbsolutePricing()) return formatEgp(value.priceDelta, arabic);
  // The sign is written by hand and the amount made positive, so that a delta of -5 does not end
  // up with two minus signs.
  return (value.priceDelta > 0 ? QStringLiteral("+") : QStringLiteral("-")) + formatEgp(std::abs(value.priceDelta), arabic);
}

// ---- Selection -------------------------------------------------------------------------------

void ProductOptionSelection::ensureFor(const CatalogProduct& product) {
  // This stands before the product id test and fills only an empty weight, so a weight the
  // customer has set outlives later calls.
  if (product.isWeight && !m_weight) m_weight = product.minWeight.value_or(1.0);
  // The page calls this on each full redraw; without the early return every redraw would put the
  // defaults back over the customer's choices.
  if (m_productId == product.id) return;
  QList<QPair<QString, QStringList>> entries;
  for (const ProductOptionGroup& group : product.optionGroups) {
    QStringList defaults;
    for (const ProductOptionValue& value : group.values) {
      if (value.isDefault) defaults.append(value.id);
    }
    // A group without defaults gets no entry at all. listOf then returns null, its counts read 0,
    // and setCount adds the entry at the first choice.
    if (defaults.isEmpty()) continue;
    if (isMultipleGroup(group)) {
      // Defaults beyond maxSelect are dropped from the end: four defaults with maxSelect 2 keep
      // the first two. The clamp needs an upper bound not below 0, which the list size gives.
      defaults = defaults.mid(0, int(std::clamp<std::int64_t>(group.maxSelect, 0, defaults.size())));
    } else {
      // Several values may be marked as default in a single group; the first in the group's order
      // wins.
      defaults = defaults.mid(0, 1);
    }
    entries.append({group.id, defaults});
  }
  // The finished list replaces the old one as a whole, so no choice made for an earlier product id
  // remains.
  m_entries = std::move(entries);
  m_productId = product.id;
}

// Null means the group has no entry yet, an empty list that its choice was cleared; the callers
// read both as zero units.
const QStringList* ProductOptionSelection::listOf(const QString& groupId) const {
  for (const auto& [id, list] : m_entries) {
    if (id == groupId) return &list;
  }
  return nullptr;
}

bool ProductOptionSelection::isSelected(const QString& groupId, const QString& valueId) const {
  const QStringList* list = listOf(groupId);
  return list && list->contains(valueId);
}

int ProductOptionSelection::count(const QString& groupId, const QString& valueId) const {
  const QStringList* list = listOf(groupId);
  return list ? int(list->count(valueId)) : 0;
}

int ProductOptionSelection::groupTotal(const QString& groupId) const {
  const QStringList* list = listOf(groupId);
  return list ? int(list->size()) : 0;
}

void ProductOptionSelection::setCount(const ProductOptionGroup& group, const ProductOptionValue& value, int wanted) {
  const QStringList* existing = listOf(group.id);
  // Works on a copy, which is written back below, so the stored list stays whole until the new one
  // is ready.
  QStringList list = existing ? *existing : QStringList();
  if (!isMultipleGroup(group)) {
    list = wanted > 0 ? QStringList{value.id} : QStringList();
  } else {
    std::int64_t units = std::max(wanted, 0);
    // The value's own units go first so that they do not count against the room left. With a
    // maximum of 3 and the list A, B, asking for 5 of A leaves B, finds room for 2 and gives B, A,
    // A.
    list.removeAll(value.id);
    // The inner maximum of 0 covers a group whose other values already fill or exceed the limit;
    // the value then ends with no units.
    units = std::min<std::int64_t>(units, std::max<std::int64_t>(optionGroupEffectiveMaximum(group) - list.size(), 0));
    for (std::int64_t i = 0; i < units; ++i) list.append(value.id);
  }
  for (auto& entry : m_entries) {
    if (entry.first == group.id) {
      // The entry stays in its place even when its list is now empty, which keeps the order of
      // groups; payload leaves such entries out.
      entry.second = std::move(list);
      return;
    }
  }
  m_entries.append({group.id, std::move(list)});
}

bool ProductOptionSelection::isValid(const CatalogProduct& product) const {
  for (const ProductOptionGroup& group : product.optionGroups) {
    const int total = groupTotal(group.id);
    // The total counts units and not distinct values, so one value chosen twice satisfies a
    // minimum of 2.
    if (total < optionGroupEffectiveMinimum(group) || total > optionGroupEffectiveMaximum(group)) return false;
  }
  return true;
}

QString ProductOptionSelection::summary(const CatalogProduct& product) const {
  QStringList parts;
  // Walks the product's groups and values rather than the stored entries, so the text keeps the
  // product's order however the customer tapped.
  for (const ProductOptionGroup& group : product.optionGroups) {
    QStringList labels;
    for (const ProductOptionValue& value : group.values) {
      const int units = count(group.id, value.id);
      if (units < 1) continue;
      labels.append(units >= 2 ? value.label + QStringLiteral(" x") + QString::number(units) : value.label);
    }
    if (!labels.isEmpty()) parts.append(group.name + QStringLiteral(": ") + labels.join(QStringLiteral(", ")));
  }
  return parts.join(QStringLiteral(" • "));
}

double ProductOptionSelection::optionsDelta(const CatalogProduct& product) const {
  double sum = 0;
  for (const ProductOptionGroup& group : product.optionGroups) {
    // Absolute groups are left to absolutePrice; adding them here would count their full price
    // twice.
    if (group.usesAbsolutePricing()) continue;
    const QStringList* list = listOf(group.id);
    if (!list) continue;
    // The list repeats an id for each unit, so a value of +10 chosen twice adds 20. An id the
    // group no longer has adds nothing.
    for (const QString& id : *list) {
      if (const ProductOptionValue* value = valueById(group, id)) sum += value->priceDelta;
    }
  }
  return sum;
}

std::optional<double> ProductOptionSelection::absolutePrice(const CatalogProduct& product) const {
  for (const ProductOptionGroup& group : product.optionGroups) {
    if (!group.usesAbsolutePricing()) continue;
    for (const ProductOptionValue& value : group.values) {
      // The first chosen value, in the product's order of groups and values, decides; later
      // absolute groups are not looked at.
      if (isSelected(group.id, value.id)) return value.priceDelta;
    }
  }
  return std::nullopt;
}

double ProductOptionSelection::displayPrice(const CatalogProduct& product) const {
  const double delta = optionsDelta(product);
  const std::optional<double> absolute = absolutePrice(product);
  // Without an absolute choice the product's own price is the base and no offer is worked out
  // here.
  if (!absolute) return product.price + delta;
  const double total = *absolute + delta;
  // The offer is chosen and applied on the whole sum: an absolute price of 120 with options of +10
  // is judged at 130, not at 120.
  const std::optional<CatalogOffer> offer = bestActiveOfferForPrice(product.offers, total);
  return offer ? applyOfferToPrice(*offer, total) : total;
}

std::optional<double> ProductOptionSelection::displayOriginalPrice(const CatalogProduct& product) const {
  const double delta = optionsDelta(product);
  const std::optional<double> absolute = absolutePrice(product);
  if (!absolute) {
    // The delta is added to both the price and the price before discount, so the gap between them
    // stays the same: 80 and 100 with +10 show as 90 and 110.
    if (product.originalPrice && product.price < *product.originalPrice) return *product.originalPrice + delta;
    return std::nullopt;
  }
  const double total = *absolute + delta;
  // Mirrors displayPrice: the sum before the offer is the struck price exactly when an offer was
  // applied to it. The two methods must use the same sum.
  if (bestActiveOfferForPrice(product.offers, total)) return total;
  return std::nullopt;
}

std::vector<CartSelectionInput> ProductOptionSelection::payload() const {
  std::vector<CartSelectionInput> inputs;
  for (const auto& [groupId, list] : m_entries) {
    if (!list.isEmpty()) inputs.push_back(CartSelectionInput{groupId, list});
  }
  return inputs;
}

double ProductOptionSelection::presentWeight(const CatalogProduct& product) const {
  return m_weight.value_or(product.minWeight.value_or(1.0));
}

// ---- Weight ----------------------------------------------------------------------------------

ProductWeightLimits ProductWeightLimits::of(const CatalogProduct& product) {
  ProductWeightLimits limits;
  // The fallback here is 0.5 while presentWeight falls back to 1, so a product without a minimum
  // starts above its lower limit.
  limits.minimum = product.minWeight.value_or(0.5);
  limits.maximum = product.maxWeight.value_or(50);
  limits.step = product.weightStep.value_or(0.25);
  return limits;
}

std::vector<double> productWeightQuickChoices(const ProductWeightLimits& limits) {
  std::vector<double> choices;
  for (double weight : {1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0}) {
    // Halves are exact in binary, so the comparisons need no tolerance. Limits of 1.5 and 3 give
    // 1.5, 2, 2.5 and 3.
    if (weight >= limits.minimum && weight <= limits.maximum) choices.push_back(weight);
  }
  return choices;
}

QString productAddedWithWeightText(const QString& name, double weight, bool arabic) {
  const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
  if (arabic) {
    return QStringLiteral("تمت إضافة ") + quoted + QStringLiteral(" بوزن (") + shortestWeightText(weight, false) +
           QStringLiteral(" كجم) للسلة");
  }
  return QStringLiteral("Added ") + quoted + QStringLiteral(" (") + shortestWeightText(weight, true) +
         QStringLiteral(" kg) to cart");
}

// ---- Action bar ------------------------------------------------------------------------------

ProductActionCase productActionCase(const ProductActionInput& input) {
  // The order of these tests is the priority: an inactive product in a closed store reads as
  // unavailable, and a closed store hides the stock state.
  if (input.productInactive) return ProductActionCase::inactive;
  // The pause matters only while the store takes no orders; ordersPaused alone does not block the
  // button.
  if (input.storeClosed && input.ordersPaused) return ProductActionCase::ordersPaused;
  if (input.storeClosed) return ProductActionCase::storeClosed;
  if (input.outOfStock) return ProductActionCase::outOfStock;
  if (input.adding) return ProductActionCase::adding;
  if (input.cartQuantity < 1) {
    // Without a total there is no amount to put in brackets, so a weighed product then gets the
    // plain add case.
    return input.soldByWeight && input.weightTotal ? ProductActionCase::addWeighed : ProductActionCase::add;
  }
  return input.soldByWeight ? ProductActionCase::addAnotherWeighed : ProductActionCase::inCart;
}

QString productActionText(ProductActionCase which, const ProductActionInput& input, bool arabic) {
  auto pick = [arabic](const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  const QString amount = input.weightTotal ? formatEgp(*input.weightTotal, arabic) : QString();
  switch (which) {
    case ProductActionCase::inactive: return pick("Currently unavailable", "غير متاح حالياً");
    case ProductActionCase::ordersPaused: return pick("Orders paused", "الطلبات متوقفة مؤقتاً");
    case ProductActionCase::storeClosed: return pick("Store is closed", "المتجر مغلق الآن");
    case ProductActionCase::outOfStock: return pick("Out of stock", "نفد من المخزون");
    case ProductActionCase::addWeighed: return pick("Add to Cart (", "إضافة للسلة (") + amount + QLatin1Char(')');
    case ProductActionCase::addAnotherWeighed:
      if (!input.weightTotal) return pick("Add another", "إضافة قطعة أخرى");
      return pick("Add another (", "إضافة قطعة أخرى (") + amount + QLatin1Char(')');
    // The text stays the same while adding and once in the cart; the page shows the difference by
    // icon, look and count pill.
    case ProductActionCase::adding:
    case ProductActionCase::add:
    case ProductActionCase::inCart: return pick("Add to cart", "إضافة للسلة");
  }
  return {};
}

bool productActionEnabled(ProductActionCase which) {
  switch (which) {
    case ProductActionCase::addWeighed:
    case ProductActionCase::add:
    case ProductActionCase::addAnotherWeighed:
    case ProductActionCase::inCart: return true;
    // The unavailable cases and the running add all land here, so a new case is disabled until it
    // is listed above.
    default: return false;
  }
}

QString productCartPillText(std::int64_t quantity) {
  return quantity >= 100 ? QStringLiteral("99+") : QString::number(quantity);
}

// ---- Offer countdowns ------------------------------------------------------------------------

std::optional<QDateTime> parseOfferTime(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // Puts the ISO separator in place of a blank, so "2030-05-01 10:00:00" is read like
  // "2030-05-01T10:00:00". The size test comes first because at() needs a valid index.
  if (trimmed.size() > 10 && trimmed.at(10) == QLatin1Char(' ')) trimmed[10] = QLatin1Char('T');
  QDateTime time = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
  if (!time.isValid()) time = QDateTime::fromString(trimmed, Qt::ISODate);
  if (!time.isValid()) return std::nullopt;
  return time;
}

QString formatOfferDuration(qint64 seconds, bool arabic) {
  // Negative spans also end here. From 60 seconds on at least one part below is non-zero, so the
  // joined text is never empty.
  if (seconds < 60) return arabic ? QStringLiteral("أقل من دقيقة") : QStringLiteral("less than a minute");
  const qint64 minutes = seconds / 60;
  const qint64 hours = minutes / 60;
  const qint64 days = hours / 24;
  const qint64 h = hours - 24 * days;
  const qint64 m = minutes - 60 * hours;
  QStringList parts;
  auto part = [&](qint64 value, const char* english, const char* arabicUnit) {
    parts.append(QString::number(value) + (arabic ? QString::fromUtf8(arabicUnit) : QString::fromLatin1(english)));
  };
  if (days > 0) part(days, "d", " يوم");
  if (h > 0) part(h, "h", " ساعة");
  // Minutes appear only while there is room for a second part: 9000 seconds give "2h 30m", 86700
  // give "1d 5m", and a day with hours drops them.
  if (m > 0 && parts.size() < 2) part(m, "m", " دقيقة");
  return parts.join(QLatin1Char(' '));
}

std::optional<QString> offerCountdownText(const CatalogOffer& offer, const QDateTime& now, bool arabic) {
  const std::optional<QDateTime> start = parseOfferTime(offer.startAt);
  const std::optional<QDateTime> end = parseOfferTime(offer.endAt);
  const QString startsIn = arabic ? QStringLiteral("يبدأ بعد ") : QStringLiteral("Starts in ");
  if (!end) {
    if (start && *start > now) return startsIn + formatOfferDuration(now.secsTo(*start), arabic);
    return std::nullopt;
  }
  // The end is tested before the start, so an offer whose end has passed reads as ended whatever
  // its start says. An end equal to now still counts as running.
  if (*end < now) return arabic ? QStringLiteral("انتهى العرض") : QStringLiteral("Offer ended");
  if (start && *start > now) return startsIn + formatOfferDuration(now.secsTo(*start), arabic);
  return (arabic ? QStringLiteral("متبقي ") : QStringLiteral("Ends in ")) + formatOfferDuration(now.secsTo(*end), arabic);
}

// ---- Gallery and hero ------------------------------------------------------------------------

QStringList buildProductGallery(const CatalogProduct& product) {
  QStringList candidates;
  if (product.image && !product.image->trimmed().isEmpty()) candidates.append(product.image->trimmed());
  candidates.append(product.images);
  QStringList gallery;
  for (const QString& entry : candidates) {
    const QString trimmed = entry.trimmed();
    if (trimmed.isEmpty() || gallery.contains(trimmed)) continue;
    gallery.append(trimmed);
    // The cap is tested after filtering, so blanks and repeats do not use up any of the six
    // places.
    if (gallery.size() == 6) break;
  }
  return gallery;
}

std::optional<QString> productDiscountMark(double price, std::optional<double> originalPrice) {
  // The negated comparison also refuses a price that is not a number, and the last test keeps the
  // division below away from zero.
  if (!originalPrice || !(*originalPrice > price) || *originalPrice <= 0) return std::nullopt;
  // The percentage is of the price before discount, rounded to a whole number: 100 down to 80
  // gives 20, 90 down to 60 gives 33.
  const long long percent = std::llround((*originalPrice - price) / *originalPrice * 100.0);
  return QStringLiteral("خصم ") + QString::number(percent) + QLatin1Char('%');
}

QString oneDecimalRating(double rating) { return formatFixedDecimals(rating, 1); }

int relatedGridColumns(int width) { return width >= 900 ? 4 : width >= 650 ? 3 : 2; }

// The widths 650 and 900 are the same steps as in relatedGridColumns; change them together, or a
// column count gets the ratio meant for another.
double relatedGridAspect(int width) { return width >= 900 ? 0.74 : width >= 650 ? 0.7 : 0.68; }

}  // namespace kivo
