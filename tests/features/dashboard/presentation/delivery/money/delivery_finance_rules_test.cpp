/*
 * Feeds literal values to the free functions behind the delivery money screens and compares the
 * numbers, optionals and texts they return. Three small builders, summaryOf, movement and store,
 * set a handful of fields and leave the others at their defaults, so a case states little beyond
 * what it is about. The tests share no state and can run in any order. Many expected values sit
 * just beside a threshold, so a changed limit or rounding shows there first.
 */
#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_rules.h"
#include "features/dashboard/presentation/screens/delivery/delivery_shared.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace delivery;

// A lone comma is the decimal mark, so "1,000" is 1.0, but beside a dot it groups, so "1,000.50"
// is 1000.5. The Arabic ٬ groups and ٫ is decimal. Two commas without a dot, two dots, a letter, a
// minus sign, zero and empty text all give no amount.
TEST(DeliveryTopupAmount, ReadsLocalDigitsAndSeparatorsByTheCommaRule) {
  struct Case {
    const char* typed;
    std::optional<double> amount;
  };
  const Case cases[] = {
      {"1,000", 1.0},          {"1,000.50", 1000.5},    {"١٢٬٥٠٠", 12500.0},      {"۲۰۰", 200.0},
      {"١٢٥٫٥٠", 125.5},       {"1,5", 1.5},            {"12 500", 12500.0},      {" 75.25 ", 75.25},
      {"1,234,567", std::nullopt}, {"1.2.3", std::nullopt}, {"0.00", std::nullopt}, {"0", std::nullopt},
      {"", std::nullopt},      {"-5", std::nullopt},    {"12a", std::nullopt},    {"١٬٢٣٤٫٥", 1234.5},
  };
  for (const Case& c : cases) EXPECT_EQ(parseTopupAmount(QString::fromUtf8(c.typed)), c.amount) << c.typed;
}

// A cash limit left at 0 does not mean "unlimited" to cashOverLimit, which then applies 2000.
DeliveryFinanceSummary summaryOf(double balance, double minimum, double cash = 0, double limit = 0) {
  DeliveryFinanceSummary summary;
  summary.balance = balance;
  summary.minAllowedBalance = minimum;
  summary.cashOnHand = cash;
  summary.cashOnHandLimit = limit;
  return summary;
}

// The banner appears for any balance under the minimum and shows the gap: 5 against 10 gives 5.00,
// and a gap of 0.0005 still gives a banner reading 0.00. The card is more tolerant. Against -50 it
// ignores 0.0005 but reacts to 0.002, and against a minimum of 0 it accepts -3 and reacts at -6.
TEST(DeliveryFinanceWarnings, TheBannerAndTheWalletCardTestTheBalanceEachTheirOwnWay) {
  struct Case {
    double balance;
    double minimum;
    const char* banner;  // the amount the banner shows, or nullptr for no banner
    bool cardBelow;
  };
  const Case cases[] = {
      {-3, 0, "EGP 3.00", false},  {-6, 0, "EGP 6.00", true},       {0, 0, nullptr, false},
      {-0.01, 0, "EGP 0.01", false}, {-50.0005, -50, "EGP 0.00", false}, {-50.002, -50, "EGP 0.00", true},
      {5, 10, "EGP 5.00", false},  {-50, -50, nullptr, false},
  };
  for (const Case& c : cases) {
    const DeliveryFinanceSummary summary = summaryOf(c.balance, c.minimum);
    const std::optional<double> over = walletOverLimitAmount(summary);
    // Both "no banner" forms, the empty optional and the nullptr, become an empty QString, so one
    // comparison covers presence and amount.
    EXPECT_EQ(over ? formatEgp(*over) : QString(), c.banner ? QString::fromLatin1(c.banner) : QString()) << c.balance << "/" << c.minimum;
    EXPECT_EQ(walletCardBelowLimit(summary), c.cardBelow) << c.balance << "/" << c.minimum;
  }
}

// A limit of 0 or below is replaced by 2000, and cash must be strictly above the limit: exactly
// 2000 gives nothing. For an office driver even 99999 against 500 gives nothing.
TEST(DeliveryFinanceWarnings, TheCashCardIsAboveTheLimitInForceAndNeverForAnOfficeDriver) {
  const std::optional<CashOverLimit> over = cashOverLimit(summaryOf(0, 0, 2000.01, 0), false);
  ASSERT_TRUE(over.has_value());
  // The excess is compared as text because 2000.01 - 2000 is not exactly 0.01 in a double. The
  // 600.5, 500 and 100.5 further down are exact, so they can be compared directly.
  EXPECT_EQ(formatEgp(over->excess), "EGP 0.01");
  EXPECT_EQ(over->limit, 2000);
  EXPECT_EQ(cashOverLimit(summaryOf(0, 0, 2000, 0), false), std::nullopt);
  EXPECT_EQ(cashOverLimit(summaryOf(0, 0, 2000, -1), false), std::nullopt);
  EXPECT_EQ(cashOverLimit(summaryOf(0, 0, 600.5, 500), false), (CashOverLimit{600.5, 500, 100.5}));
  EXPECT_EQ(cashOverLimit(summaryOf(0, 0, 99999, 500), true), std::nullopt);
  EXPECT_EQ(cashManagementPath(true), "/delivery-office/settlements");
  EXPECT_EQ(cashManagementPath(false), "/delivery/cash-remittances");
  EXPECT_EQ(cashManagementLabel(true, true), "المستخلصات");
}

// The default date must not contain "12-14", since the filter test searches for that text and
// expects one row.
DeliveryWalletTransaction movement(const char* id, const char* type, double amount, const char* status,
                                   std::optional<QString> description = std::nullopt, const char* date = "2026-12-15 10:00") {
  DeliveryWalletTransaction t;
  t.id = QString::fromLatin1(id);
  t.type = QString::fromLatin1(type);
  t.amount = amount;
  t.status = QString::fromLatin1(status);
  t.description = std::move(description);
  t.date = QString::fromLatin1(date);
  return t;
}

// A debit is negated before its sign is written, so 30 reads as minus and -30 as plus. The side
// comes from the type alone, ignoring case, and a type other than credit, such as "refund", is not
// a credit. A status without a label is shown as received.
TEST(DeliveryFinanceTransactions, ADebitShowsItsNegatedAmountAndTheTypeDecidesTheSide) {
  EXPECT_EQ(transactionAmountText(movement("1", "debit", 30, "completed")), "-EGP 30.00");
  EXPECT_EQ(transactionAmountText(movement("1", "debit", -30, "completed")), "+EGP 30.00");
  EXPECT_EQ(transactionAmountText(movement("1", "credit", 0, "completed")), "+EGP 0.00");
  EXPECT_TRUE(isCreditTransaction(movement("1", "CREDIT", 5, "completed")));
  EXPECT_FALSE(isCreditTransaction(movement("1", "refund", 5, "completed")));
  EXPECT_EQ(financeStatusLabel(QStringLiteral(" Completed "), false), "Completed");
  EXPECT_EQ(financeStatusLabel(QStringLiteral("pending"), true), "قيد الانتظار");
  EXPECT_EQ(financeStatusLabel(QStringLiteral("reversed"), false), "reversed");
}

// Types and statuses are compared trimmed and without case, so " Credit " matches "credit". No
// single field holds "debit failed late"; row 73 is found only because the search covers type,
// status and description together.
TEST(DeliveryFinanceTransactions, FiltersMatchTypeStatusAndTextAcrossTheRowAndPagesCountFromOne) {
  const std::vector<DeliveryWalletTransaction> all = {
      movement("71", " Credit ", 10, "completed", QStringLiteral("Weekly BONUS")),
      movement("72", "debit", 4, "Pending", std::nullopt, "2026-12-14 09:00"),
      movement("73", "debit", 25, "failed", QStringLiteral("Late fine")),
  };
  const auto ids = [](const std::vector<DeliveryWalletTransaction>& list) {
    QStringList out;
    for (const DeliveryWalletTransaction& t : list) out << t.id;
    return out;
  };
  EXPECT_EQ(ids(filterTransactions(all, QString(), QStringLiteral("all"), QStringLiteral("all"))), (QStringList{"71", "72", "73"}));
  EXPECT_EQ(ids(filterTransactions(all, QString(), QStringLiteral("credit"), QStringLiteral("all"))), QStringList{"71"});
  EXPECT_EQ(ids(filterTransactions(all, QString(), QStringLiteral("debit"), QStringLiteral("pending"))), QStringList{"72"});
  EXPECT_EQ(ids(filterTransactions(all, QStringLiteral(" bonus "), QStringLiteral("all"), QStringLiteral("all"))), QStringList{"71"});
  EXPECT_EQ(ids(filterTransactions(all, QStringLiteral("12-14"), QStringLiteral("all"), QStringLiteral("all"))), QStringList{"72"});
  EXPECT_EQ(ids(filterTransactions(all, QStringLiteral("debit failed late"), QStringLiteral("all"), QStringLiteral("all"))),
            QStringList{"73"});
  // An empty list still has one page, and 6 rows at 5 a page need two. 2^40 rows would need about
  // 2.2e11 pages, more than an int holds, so the count stops at 999999.
  const QList<QPair<qsizetype, int>> pages = {{0, 1}, {5, 1}, {6, 2}, {20, 4}, {qsizetype(1) << 40, 999999}};
  for (const auto& [count, expected] : pages) EXPECT_EQ(financeTotalPages(count, 5), expected) << count;
}

// The percent is cut, not rounded: 9.999 of 10 is 99. The bar turns red at exactly 100 percent,
// while the amount turns red only above the limit, so 10 of 10 has a red bar and a plain amount.
// Here a limit of 0 gives ratio 0 and is not replaced by 2000.
TEST(DeliveryCashGauge, RatioPercentBarAndAmountFollowTheirOwnThresholds) {
  struct Case {
    double cash;
    double limit;
    int percent;
    CashGaugeTone bar;
    bool amountRed;
  };
  const Case cases[] = {
      {7.5, 10, 75, CashGaugeTone::green, false}, {8, 10, 80, CashGaugeTone::amber, false},
      {10, 10, 100, CashGaugeTone::red, false},  {10.01, 10, 100, CashGaugeTone::red, true},
      {5000, 0, 0, CashGaugeTone::green, false}, {9.999, 10, 99, CashGaugeTone::amber, false},
  };
  for (const Case& c : cases) {
    const double ratio = cashUsageRatio(c.cash, c.limit);
    EXPECT_EQ(cashUsagePercent(ratio), c.percent) << c.cash << "/" << c.limit;
    EXPECT_EQ(cashGaugeTone(ratio), c.bar) << c.cash << "/" << c.limit;
    EXPECT_EQ(cashAmountOverLimit(c.cash, c.limit), c.amountRed) << c.cash << "/" << c.limit;
  }
}

DeliveryCashRemittanceStore store(const char* seller, const char* name, std::vector<const char*> statuses) {
  DeliveryCashRemittanceStore s;
  s.sellerId = QString::fromLatin1(seller);
  s.storeName = QString::fromLatin1(name);
  int id = 1;
  for (const char* status : statuses) {
    DeliveryCashRemittanceOrder order;
    order.orderId = QString::number(id++);
    order.status = QString::fromLatin1(status);
    s.orders.push_back(order);
  }
  return s;
}

// The key is the trimmed seller id, or the trimmed store name when the id is empty. Each view
// keeps just its own orders and drops a store left with none, so store 501 is in both views with
// one order each and Grocer only in the history.
TEST(DeliveryCashStores, ViewsKeepTheirOrdersAndARememberedStoreReturnsWithIt) {
  const std::vector<DeliveryCashRemittanceStore> stores = {store(" 501 ", "Bakery", {"due", "REMITTED"}),
                                                           store("", " Grocer ", {"confirmed"})};
  EXPECT_EQ(remittanceStoreKey(stores[0]), "501");
  EXPECT_EQ(remittanceStoreKey(stores[1]), "Grocer");
  const std::vector<DeliveryCashRemittanceStore> due = remittanceStoresOfView(stores, false);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].orders.size(), 1u);
  const std::vector<DeliveryCashRemittanceStore> history = remittanceStoresOfView(stores, true);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].orders.front().status, "REMITTED");
  // Grocer has nothing due: its filter gives way to "all" there, and holds again in the history.
  EXPECT_EQ(effectiveStoreFilter(QStringLiteral("Grocer"), due), "all");
  EXPECT_EQ(effectiveStoreFilter(QStringLiteral("Grocer"), history), "Grocer");
  DeliveryCashRemittanceOrder unnamed;
  unnamed.orderId = QStringLiteral("77");
  EXPECT_EQ(remittanceOrderHeading(unnamed), "ORD-77");
  // An unknown remittance status falls back to "Due", unlike financeStatusLabel, which passes an
  // unknown status through.
  EXPECT_EQ(remittanceStatusLabel(QStringLiteral("on_hold"), false), "Due");
}

// The text keeps a rate outside 0 to 100, while the fraction is clamped to 0..1: 120 reads
// "120.0%" but fills the bar exactly.
TEST(DeliveryPerformanceFigures, RatesShowAsReceivedWhileTheirBarsStayWithinTheTrack) {
  EXPECT_EQ(performanceRateText(120), "120.0%");
  EXPECT_EQ(performanceRateFraction(120), 1.0);
  EXPECT_EQ(performanceRateText(-5), "-5.0%");
  EXPECT_EQ(performanceRateFraction(-5), 0.0);
  EXPECT_EQ(performanceRateText(87.45), "87.5%");
  EXPECT_EQ(performanceMinutesText(12.5, false), "12.5 min");
  EXPECT_EQ(performanceMinutesText(0, true), "0.0 دقيقة");
}

}  // namespace
}  // namespace kivo
