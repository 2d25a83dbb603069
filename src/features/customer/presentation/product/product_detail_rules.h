#pragma once

#include "features/customer/domain/catalog_product.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The pure rules of the product page: the option choice and its prices, the weight texts, the
// action bar's case, the offer countdowns and the picture gallery.
namespace kivo {

// The most units a group takes: "single" 1; "multiple" its maxSelect, or the number of its values
// when that is below 1.
std::int64_t optionGroupEffectiveMaximum(const ProductOptionGroup& group);
// minSelect, raised to 1 for a required group.
std::int64_t optionGroupEffectiveMinimum(const ProductOptionGroup& group);
// None for a change of 0; an absolute group's full price, else "+EGP 10" / "-EGP 5".
QString optionValuePriceText(const ProductOptionGroup& group, const ProductOptionValue& value, bool arabic);

// The customer's option choice and piece weight on the product page. The map keeps insertion
// order, and a value chosen n times occurs n times in its group's list.
class ProductOptionSelection {
public:
  // Sets the weight of a weight product once ("min_weight", else 1); rebuilds the map from the
  // defaults only for a product id other than the one it was built for.
  void ensureFor(const CatalogProduct& product);

  bool isSelected(const QString& groupId, const QString& valueId) const;
  int count(const QString& groupId, const QString& valueId) const;
  int groupTotal(const QString& groupId) const;
  // "single": the value alone above 0, else nothing; "multiple": the value's units set within the
  // maximum, the value moving to the end of its group.
  void setCount(const ProductOptionGroup& group, const ProductOptionValue& value, int wanted);

  bool isValid(const CatalogProduct& product) const;
  // "Size: Large • Extras: Cheese x2"; empty when nothing is chosen.
  QString summary(const CatalogProduct& product) const;
  double optionsDelta(const CatalogProduct& product) const;
  std::optional<double> absolutePrice(const CatalogProduct& product) const;
  double displayPrice(const CatalogProduct& product) const;
  std::optional<double> displayOriginalPrice(const CatalogProduct& product) const;
  // One entry per group with a non-empty list, in the map's order.
  std::vector<CartSelectionInput> payload() const;

  std::optional<double> weight() const { return m_weight; }
  void setWeight(double weight) { m_weight = weight; }
  // The weight field, else "min_weight", else 1.
  double presentWeight(const CatalogProduct& product) const;
  const QList<QPair<QString, QStringList>>& entries() const { return m_entries; }
  std::optional<std::int64_t> productId() const { return m_productId; }

private:
  const QStringList* listOf(const QString& groupId) const;

  QList<QPair<QString, QStringList>> m_entries;
  std::optional<std::int64_t> m_productId;
  std::optional<double> m_weight;
};

// The weight card's limits: "min_weight" or 0.5, "max_weight" or 50, "weight_step" or 0.25.
struct ProductWeightLimits {
  double minimum = 0.5;
  double maximum = 50;
  double step = 0.25;
  static ProductWeightLimits of(const CatalogProduct& product);
};
// The quick weights 1 .. 4 in halves within the limits (both included).
std::vector<double> productWeightQuickChoices(const ProductWeightLimits& limits);
// The page's add confirmation for a weight: English "2.0 kg", Arabic " بوزن (2 كجم)".
QString productAddedWithWeightText(const QString& name, double weight, bool arabic);

// The main button of the product page's action bar: the first case that applies.
enum class ProductActionCase {
  inactive,
  ordersPaused,
  storeClosed,
  outOfStock,
  adding,
  addWeighed,
  add,
  addAnotherWeighed,
  inCart,
};
struct ProductActionInput {
  bool adding = false;
  bool outOfStock = false;
  bool storeClosed = false;
  bool ordersPaused = false;
  bool productInactive = false;
  std::int64_t cartQuantity = 0;
  bool soldByWeight = false;
  std::optional<double> weightTotal;
};
ProductActionCase productActionCase(const ProductActionInput& input);
QString productActionText(ProductActionCase which, const ProductActionInput& input, bool arabic);
bool productActionEnabled(ProductActionCase which);
// The cart quantity pill: the number, "99+" from 100.
QString productCartPillText(std::int64_t quantity);

// An offer time as stored: trimmed ISO-8601; without an offset it is local time. None when empty
// or unreadable.
std::optional<QDateTime> parseOfferTime(const std::optional<QString>& text);
// "2d 5h", "2h 30m", "less than a minute" / "2 يوم 5 ساعة", "أقل من دقيقة": at most two parts.
QString formatOfferDuration(qint64 seconds, bool arabic);
// The countdown line of an offer at `now`, or none.
std::optional<QString> offerCountdownText(const CatalogOffer& offer, const QDateTime& now, bool arabic);

// The product's pictures: the main image then the gallery, trimmed, blanks and repeats (compared
// as stored) left out, at most 6.
QStringList buildProductGallery(const CatalogProduct& product);
// The discount mark of the hero price row, Arabic in both languages: "خصم 20%"; none when the
// price before discount is absent or not above the price.
std::optional<QString> productDiscountMark(double price, std::optional<double> originalPrice);
// One decimal always: 4 -> "4.0".
QString oneDecimalRating(double rating);
// The related products grid: 4 columns from 900, 3 from 650, else 2; and the tile aspect ratio.
int relatedGridColumns(int width);
double relatedGridAspect(int width);

}  // namespace kivo
