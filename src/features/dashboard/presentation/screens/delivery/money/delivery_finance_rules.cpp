/*
 * Turns wallet, cash and performance values into the numbers, texts and yes-or-no answers the
 * money pages show. The functions work from their arguments alone and keep no state, so they can
 * be called in any order. Status and filter comparisons go through one folding helper that trims
 * and lower-cases, so "Due " and "due" compare equal. Some functions build on others: the signed
 * amount on the credit test, the store filter on the store key.
 */
#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_rules.h"

#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "features/dashboard/presentation/screens/delivery/orders/delivery_order_actions.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"

#include <algorithm>
#include <cmath>

namespace kivo::delivery {

namespace {

QString foldedFilter(const QString& text) { return text.trimmed().toLower(); }

}  // namespace

std::optional<double> parseTopupAmount(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // Code points, so a character outside the basic plane stays one character.
  QString normal;
  normal.reserve(trimmed.size());
  for (const char32_t code : trimmed.toUcs4()) {
    if (code >= U'\u0660' && code <= U'\u0669') {
      // Each digit block runs upward from its own zero, so the distance from that zero is the
      // digit's value: U+0663 minus U+0660 is 3, which gives '3'.
      normal += QChar(u'0' + char16_t(code - U'\u0660'));
    } else if (code >= U'\u06F0' && code <= U'\u06F9') {
      normal += QChar(u'0' + char16_t(code - U'\u06F0'));
    } else if (code == U' ' || code == U'\u066C' || code == U'\u060C') {
      continue;
    } else if (code == U'\u066B') {
      normal += QLatin1Char('.');
    } else {
      // Anything else is kept rather than dropped, so a stray character reaches the number parser
      // instead of "1x2" quietly becoming 12.
      normal += QString::fromUcs4(&code, 1);
    }
  }
  // What a comma means depends on the whole text, so this waits until the loop has turned U+066B
  // into a point. "1,250.5" becomes 1250.5, "12,5" becomes 12.5, and "1,250" becomes 1.25.
  if (normal.contains(QLatin1Char('.')) || !normal.contains(QLatin1Char(','))) {
    normal.remove(QLatin1Char(','));
  } else {
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
  }
  const std::optional<double> amount = json::parseDecimalNumber(normal);
  // Zero, negative and non-finite values are refused here, so a caller holding an amount need not
  // test it again.
  if (!amount || !std::isfinite(*amount) || !(*amount > 0)) return std::nullopt;
  return amount;
}

std::vector<DeliveryWalletTransaction> filterTransactions(const std::vector<DeliveryWalletTransaction>& transactions,
                                                          const QString& query, const QString& type,
                                                          const QString& status) {
  // The filters are folded once, before the loop. An empty type or status is not "all": it matches
  // just the transactions whose own field is blank.
  const QString q = foldedFilter(query);
  const QString t = foldedFilter(type);
  const QString s = foldedFilter(status);
  std::vector<DeliveryWalletTransaction> matching;
  for (const DeliveryWalletTransaction& transaction : transactions) {
    if (t != QLatin1String("all") && t != foldedFilter(transaction.type)) continue;
    if (s != QLatin1String("all") && s != foldedFilter(transaction.status)) continue;
    if (!q.isEmpty()) {
      // The blank between fields keeps the end of one from running into the start of the next. A
      // query may still span neighbours: "credit completed" matches a type followed by its status.
      const QString haystack = QStringList{transaction.id, transaction.date, transaction.type, transaction.status,
                                           transaction.description.value_or(QString())}
                                   .join(QLatin1Char(' '))
                                   .toLower();
      if (!haystack.contains(q)) continue;
    }
    matching.push_back(transaction);
  }
  return matching;
}

int financeTotalPages(qsizetype count, int pageSize) {
  if (count <= 0 || pageSize <= 0) return 1;
  // Adding pageSize - 1 rounds the division up: with 5 a page, 11 rows give 15 / 5 = 3 and 10 rows
  // give 14 / 5 = 2. The clamp comes before the narrowing to int.
  return int(std::clamp<qsizetype>((count + pageSize - 1) / pageSize, 1, 999999));
}

std::optional<double> walletOverLimitAmount(const DeliveryFinanceSummary& summary) {
  // Negated so that a NaN on either side gives no warning. A balance of -150 against a minimum of
  // -100 passes on and yields 50.
  if (!(summary.balance < summary.minAllowedBalance)) return std::nullopt;
  return std::max(0.0, summary.minAllowedBalance - summary.balance);
}

bool walletCardBelowLimit(const DeliveryFinanceSummary& summary) { return walletBlocksAccept(summary); }

std::optional<CashOverLimit> cashOverLimit(const DeliveryFinanceSummary& summary, bool officeDriver) {
  if (officeDriver) return std::nullopt;
  // The comparison and the excess both use the limit in force, not the raw one: 2300 in hand with
  // a given limit of 0 is measured against 2000, an excess of 300.
  const double limit = effectiveCashLimit(summary.cashOnHandLimit);
  if (!(summary.cashOnHand > limit)) return std::nullopt;
  return CashOverLimit{summary.cashOnHand, limit, std::max(0.0, summary.cashOnHand - limit)};
}

QString cashManagementLabel(bool officeDriver, bool arabic) {
  return officeDriver ? deliveryLang(arabic, "Settlements", "المستخلصات") : deliveryLang(arabic, "Cash remittances", "توريد النقدية");
}

QString cashManagementPath(bool officeDriver) {
  return officeDriver ? QStringLiteral("/delivery-office/settlements") : QStringLiteral("/delivery/cash-remittances");
}

bool isCreditTransaction(const DeliveryWalletTransaction& transaction) {
  return transaction.type.toLower() == QLatin1String("credit");
}

QString formatEgpSigned(double amount) {
  return amount >= 0 ? QStringLiteral("+") + formatEgp(amount) : QStringLiteral("-") + formatEgp(std::fabs(amount));
}

QString transactionAmountText(const DeliveryWalletTransaction& transaction) {
  // The sign comes from the type: a debit of 40 is passed on as -40 and shows a minus before the
  // text of 40.
  return formatEgpSigned(isCreditTransaction(transaction) ? transaction.amount : -transaction.amount);
}

QString financeStatusLabel(const QString& status, bool arabic) {
  const QString key = foldedFilter(status);
  if (key == QLatin1String("pending")) return deliveryLang(arabic, "Pending", "قيد الانتظار");
  if (key == QLatin1String("completed")) return deliveryLang(arabic, "Completed", "مكتمل");
  if (key == QLatin1String("failed")) return deliveryLang(arabic, "Failed", "فشل");
  return status;
}

QString remittanceStoreKey(const DeliveryCashRemittanceStore& store) {
  const QString seller = store.sellerId.trimmed();
  return seller.isEmpty() ? store.storeName.trimmed() : seller;
}

std::vector<DeliveryCashRemittanceStore> remittanceStoresOfView(const std::vector<DeliveryCashRemittanceStore>& stores,
                                                                bool history) {
  std::vector<DeliveryCashRemittanceStore> shown;
  for (const DeliveryCashRemittanceStore& store : stores) {
    DeliveryCashRemittanceStore copy = store;
    // Emptying the copied orders leaves the store's other fields as they were, so its totals still
    // cover the whole store while the list narrows to one view.
    copy.orders.clear();
    for (const DeliveryCashRemittanceOrder& order : store.orders) {
      const QString status = foldedFilter(order.status);
      const bool listed = history ? status == QLatin1String("remitted") || status == QLatin1String("confirmed")
                                  : status == QLatin1String("due");
      if (listed) copy.orders.push_back(order);
    }
    if (!copy.orders.empty()) shown.push_back(std::move(copy));
  }
  return shown;
}

QString effectiveStoreFilter(const QString& stored, const std::vector<DeliveryCashRemittanceStore>& stores) {
  if (stored == QLatin1String("all")) return stored;
  for (const DeliveryCashRemittanceStore& store : stores) {
    if (remittanceStoreKey(store) == stored) return stored;
  }
  // A chosen store leaves the view when its last listed order does; falling back to "all" avoids
  // filtering by a store that is no longer offered.
  return QStringLiteral("all");
}

double cashUsageRatio(double cashOnHand, double limit) {
  if (!(limit > 0)) return 0.0;
  const double ratio = cashOnHand / limit;
  return std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0.0;
}

// Truncated, not rounded, so 0.999 shows 99 rather than a full 100.
int cashUsagePercent(double ratio) { return int(std::trunc(ratio * 100)); }

CashGaugeTone cashGaugeTone(double ratio) {
  if (ratio >= 1) return CashGaugeTone::red;
  if (ratio >= 0.8) return CashGaugeTone::amber;
  return CashGaugeTone::green;
}

// Strict, unlike the gauge: 2000 in hand of a 2000 limit turns the gauge red but not the amount.
bool cashAmountOverLimit(double cashOnHand, double limit) { return limit > 0 && cashOnHand > limit; }

QString remittanceStatusLabel(const QString& status, bool arabic) {
  const QString key = foldedFilter(status);
  if (key == QLatin1String("confirmed")) return deliveryLang(arabic, "Confirmed", "تم التأكيد");
  if (key == QLatin1String("remitted")) return deliveryLang(arabic, "Remitted", "تم التوريد");
  return deliveryLang(arabic, "Due", "مستحق");
}

QString remittanceOrderHeading(const DeliveryCashRemittanceOrder& order) {
  return order.displayId.isEmpty() ? QStringLiteral("ORD-") + order.orderId : order.displayId;
}

bool isDueRemittance(const DeliveryCashRemittanceOrder& order) { return foldedFilter(order.status) == QLatin1String("due"); }

QString performanceRateText(double rate) { return formatFixedDecimals(rate, 1) + QLatin1Char('%'); }

double performanceRateFraction(double rate) {
  // A rate of 120 gives 1.2 and fills the bar to 1.0, while the text beside it still says 120.0%.
  const double fraction = rate / 100.0;
  return std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
}

QString performanceMinutesText(double minutes, bool arabic) {
  return formatFixedDecimals(minutes, 1) + (arabic ? QStringLiteral(" دقيقة") : QStringLiteral(" min"));
}

}  // namespace kivo::delivery
