/*
 * Turns amounts, offers and store flags into the texts and numbers that customer screens show.
 * Choosing an offer follows one path: each active offer's saving is computed at the given price,
 * the largest wins, and its type and value become the label. The overloads that take a widget look
 * up its language and pass on to the ones that take a flag, so both give the same text. Prices
 * stay unrounded until a formatter turns them into text, and no state is kept between calls.
 */
#include "features/customer/presentation/customer_shared/offer_rules.h"

#include "core/utils/fixed_decimals.h"
#include "core/widgets/widget_theme.h"

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

// The match is exact and case-sensitive; a type that differs in any way is handled as a fixed
// amount.
bool isPercentageOffer(const QString& discountType) { return discountType == QLatin1String("percentage"); }

}  // namespace

QString formatEgp(double amount, bool arabic, int fractionDigits) {
  const QString number = formatFixedDecimals(amount, std::max(0, fractionDigits), true);
  return arabic ? number + QStringLiteral(" جنيه") : QStringLiteral("EGP ") + number;
}

QString formatEgpPlain(double amount, bool arabic) {
  return formatFixedDecimals(amount, 2) + (arabic ? QStringLiteral(" جنيه") : QStringLiteral(" EGP"));
}

QString formatEgp(const QWidget* context, double amount, int fractionDigits) {
  return formatEgp(amount, prefersArabic(context), fractionDigits);
}

QString formatOfferLabel(bool arabic, const QString& discountType, double discountValue) {
  const QString word = arabic ? QStringLiteral("خصم") : QStringLiteral("OFF");
  if (isPercentageOffer(discountType)) return formatFixedDecimals(discountValue, 0) + QStringLiteral("% ") + word;
  return formatEgp(discountValue, arabic, 0) + QLatin1Char(' ') + word;
}

QString formatOfferLabel(const QWidget* context, const QString& discountType, double discountValue) {
  return formatOfferLabel(prefersArabic(context), discountType, discountValue);
}

QString formatDeliveryFee(bool arabic, bool isDelivery, double fee, int fractionDigits) {
  // An absolute fee below half a hundredth would show as 0.00 with two decimals: 0.004 is free,
  // 0.005 is printed as money.
  if (isDelivery && std::fabs(fee) < 0.005) return arabic ? QStringLiteral("توصيل مجاني") : QStringLiteral("Free delivery");
  return formatEgp(fee, arabic, fractionDigits);
}

bool isCatalogStoreComingSoon(const CatalogStore& store) { return store.productsCount && *store.productsCount == 0; }

bool isCatalogStoreClosed(const CatalogStore& store) {
  if (isCatalogStoreComingSoon(store)) return false;
  if (!store.isOpen) return true;
  return !store.isAvailableForOrder;
}

double offerSavingAt(const CatalogOffer& offer, double price) {
  if (offer.discountValue <= 0) return 0;
  const double raw = isPercentageOffer(offer.discountType) ? offer.discountValue * price / 100 : offer.discountValue;
  // std::clamp is undefined when its upper bound is below its lower one, so a negative price has
  // to leave first.
  if (price < 0) return 0;  // the allowed range 0..price is empty
  return std::clamp(raw, 0.0, price);
}

std::optional<CatalogOffer> bestActiveOfferForPrice(const std::vector<CatalogOffer>& offers, double price) {
  if (price < 0) return std::nullopt;
  const CatalogOffer* best = nullptr;
  double bestSaving = 0;
  for (const CatalogOffer& offer : offers) {
    if (!offer.isActive) continue;
    const double saving = offerSavingAt(offer, price);
    // The strict comparison keeps the earlier offer on a tie: at 100, a 20 percent offer and a
    // fixed 20 both save 20.
    if (!best || saving > bestSaving) {
      best = &offer;
      bestSaving = saving;
    }
  }
  if (!best || !(bestSaving > 0)) return std::nullopt;
  return *best;
}

std::optional<QString> bestActiveOfferLabel(bool arabic, const std::vector<CatalogOffer>& offers, double price) {
  const std::optional<CatalogOffer> best = bestActiveOfferForPrice(offers, price);
  if (!best) return std::nullopt;
  return formatOfferLabel(arabic, best->discountType, best->discountValue);
}

double applyOfferToPrice(const CatalogOffer& offer, double price) {
  if (price <= 0) return 0;
  if (offer.discountValue <= 0) return price;
  const double cut = isPercentageOffer(offer.discountType) ? offer.discountValue * price / 100 : offer.discountValue;
  return std::clamp(price - cut, 0.0, price);
}

std::optional<double> inferOriginalPriceFromOffer(const CatalogOffer& offer, double price) {
  if (price <= 0 || offer.discountValue <= 0) return std::nullopt;
  double original = 0;
  if (isPercentageOffer(offer.discountType)) {
    if (offer.discountValue >= 95) return std::nullopt;
    // Undoes the percentage: 80 after 20 percent off gives 80 / 0.8 = 100. The limit above keeps
    // the divisor over 0.05.
    original = price / (1 - offer.discountValue / 100);
  } else {
    original = price + offer.discountValue;
  }
  if (!(original > price)) return std::nullopt;
  return original;
}

QString derivedDiscountLabel(bool arabic, double price, double originalPrice) {
  const double exact = (1 - price / originalPrice) * 100;
  // An original price of 0 gives an infinity or NaN, which must become 0 before the cast to int.
  // For 98 out of 100 the result is 2, too small for a percentage, so the label names the saved 2
  // instead.
  const int percent = std::clamp(int(std::round(std::isfinite(exact) ? exact : 0)), 1, 99);  // round: halves away from zero
  if (percent < 5 || percent > 95) {
    const double saved = std::clamp(originalPrice - price, 0.0, std::max(0.0, originalPrice));
    return formatOfferLabel(arabic, QStringLiteral("fixed"), saved);
  }
  return formatOfferLabel(arabic, QStringLiteral("percentage"), percent);
}

}  // namespace kivo
