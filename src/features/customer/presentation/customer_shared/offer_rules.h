#pragma once

#include "features/customer/domain/catalog_product.h"
#include "features/customer/domain/catalog_store.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

// The money, offer and store-closed rules of every customer screen. Pure: they depend only on
// their arguments and the language (Arabic when the active locale's language is "ar"); the
// QWidget overloads read the language from the widget.
namespace kivo {

// "EGP 1,234,567.50" / "1,234,567.50 جنيه": grouped, exactly `fractionDigits` digits, an exact
// tie rounded away from zero.
QString formatEgp(double amount, bool arabic, int fractionDigits = 0);
QString formatEgp(const QWidget* context, double amount, int fractionDigits = 0);
// The counter's form: "1250.50 EGP" / "1250.50 جنيه": exactly two decimals, no grouping, the
// currency word after the amount in both languages; a negative amount keeps its sign.
QString formatEgpPlain(double amount, bool arabic);

// "20% OFF" / "20% خصم" for "percentage" (no decimals), "EGP 15 OFF" / "15 جنيه خصم" for any
// other type.
QString formatOfferLabel(bool arabic, const QString& discountType, double discountValue);
QString formatOfferLabel(const QWidget* context, const QString& discountType, double discountValue);

// "Free delivery" / "توصيل مجاني" for a delivery order whose fee is below 0.005 in absolute
// value; otherwise the fee as money.
QString formatDeliveryFee(bool arabic, bool isDelivery, double fee, int fractionDigits = 0);

// A store with a known product count of 0 is coming soon, never closed; otherwise it is closed
// when it is not open, or open but not available for order.
bool isCatalogStoreClosed(const CatalogStore& store);
// The product count is known and 0.
bool isCatalogStoreComingSoon(const CatalogStore& store);

// What one offer saves at `price`: 0 for a value of 0 or less, else the percentage of the price
// or the fixed amount, held to 0..price.
double offerSavingAt(const CatalogOffer& offer, double price);

// The active offer that saves the most at `price`; among equal savings the first. None when no
// offer is active, when the largest saving is 0, and for a negative price.
std::optional<CatalogOffer> bestActiveOfferForPrice(const std::vector<CatalogOffer>& offers, double price);
std::optional<QString> bestActiveOfferLabel(bool arabic, const std::vector<CatalogOffer>& offers, double price);

// The price after the offer, held to 0..price; 0 for a price of 0 or less, the price for a
// discount value of 0 or less. Never rounded.
double applyOfferToPrice(const CatalogOffer& offer, double price);
// The price before an offer that was already applied, when it is above `price`; none for a
// price or value of 0 or less and for 95 % or more. Never rounded.
std::optional<double> inferOriginalPriceFromOffer(const CatalogOffer& offer, double price);

// The label of a price below its original when no offer gives one: the whole percentage (halves
// away from zero, held to 1..99), or below 5 and above 95 the saved amount as a fixed label.
QString derivedDiscountLabel(bool arabic, double price, double originalPrice);

}  // namespace kivo
