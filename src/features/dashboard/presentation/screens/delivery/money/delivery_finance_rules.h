#pragma once

// The rules behind the delivery worker's money pages, free of widgets: the top-up amount, the
// transaction filters and pages, the wallet and cash warnings, signed amounts and status labels
// of the finance page; the stores, views and gauge of the cash remittances page; the figures of
// the performance page.
//
//   delivery::parseTopupAmount(QStringLiteral("١٢٬٥٠٠"))   // 12500
//   delivery::cashGaugeTone(0.8)                           // CashGaugeTone::amber

#include "features/dashboard/domain/delivery/delivery_cash_remittances_payload.h"
#include "features/dashboard/domain/delivery/delivery_finance_payload.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo::delivery {

// ---- Finance page ----------------------------------------------------------------------------

// The typed top-up amount, read over code points: Arabic-Indic and Persian digits as ASCII,
// blanks, "٬" and "،" dropped, "٫" a decimal point; commas are thousands separators beside a
// point or when none is typed, else (commas without a point) decimal commas. A finite amount
// above 0, not rounded; none otherwise.
std::optional<double> parseTopupAmount(const QString& text);

// The transactions matching the search text (in id, date, type, status and description) and the
// type and status filters ("all" matches everything), in the payload's order.
std::vector<DeliveryWalletTransaction> filterTransactions(const std::vector<DeliveryWalletTransaction>& transactions,
                                                          const QString& query, const QString& type,
                                                          const QString& status);
// Pages for `count` matching transactions: 1 for none, else ceil(count / pageSize), at most 999999.
int financeTotalPages(qsizetype count, int pageSize);

// The banner's test: the balance strictly below the minimum allowed balance; the amount shown is
// how far below (never below 0). None when the balance is not below it.
std::optional<double> walletOverLimitAmount(const DeliveryFinanceSummary& summary);
// The wallet card's test: below 0 and below the floor (the minimum, -5 for a minimum of exactly 0)
// by more than 0.001.
bool walletCardBelowLimit(const DeliveryFinanceSummary& summary);

// The cash-limit card: cash on hand strictly above the limit in force (2000 when the given one is
// 0 or less), never for an office driver.
struct CashOverLimit {
  double cashOnHand = 0;
  double limit = 0;
  double excess = 0;
  bool operator==(const CashOverLimit&) const = default;
};
std::optional<CashOverLimit> cashOverLimit(const DeliveryFinanceSummary& summary, bool officeDriver);

// Where an office driver's cash goes ("Settlements", the office's settlements page) and everybody
// else's ("Cash remittances").
QString cashManagementLabel(bool officeDriver, bool arabic);
QString cashManagementPath(bool officeDriver);

// A credit is a transaction whose type, lower-cased, is "credit"; every other one is a debit.
bool isCreditTransaction(const DeliveryWalletTransaction& transaction);
// "+" and the money text for 0 and above, "-" and the money text of the absolute value below 0.
QString formatEgpSigned(double amount);
// The amount a row shows: the credit's amount, the debit's amount negated, signed.
QString transactionAmountText(const DeliveryWalletTransaction& transaction);
// "Pending", "Completed", "Failed" for those statuses (trimmed, any case); any other as received.
QString financeStatusLabel(const QString& status, bool arabic);

// ---- Cash remittances page -------------------------------------------------------------------

// A store's key: its trimmed seller id, else its trimmed name.
QString remittanceStoreKey(const DeliveryCashRemittanceStore& store);
// Every store with only its due orders (or, for the history, its remitted and confirmed ones),
// keeping its totals; stores left without orders are dropped.
std::vector<DeliveryCashRemittanceStore> remittanceStoresOfView(const std::vector<DeliveryCashRemittanceStore>& stores,
                                                                bool history);
// The stored filter when it is "all" or the key of a store of the view, else "all".
QString effectiveStoreFilter(const QString& stored, const std::vector<DeliveryCashRemittanceStore>& stores);
// Cash on hand over the limit, within 0 and 1, when the limit is above 0; else 0.
double cashUsageRatio(double cashOnHand, double limit);
// The integer part of 100 times the ratio.
int cashUsagePercent(double ratio);
enum class CashGaugeTone { green, amber, red };
// Red at 1, amber from 0.8, else green.
CashGaugeTone cashGaugeTone(double ratio);
// The cash amount turns red only above a limit above 0.
bool cashAmountOverLimit(double cashOnHand, double limit);
// "Confirmed", "Remitted", and "Due" for any other status.
QString remittanceStatusLabel(const QString& status, bool arabic);
// The display id, or "ORD-" and the order id when it is empty.
QString remittanceOrderHeading(const DeliveryCashRemittanceOrder& order);
// The order's status, trimmed and lower-cased, is "due".
bool isDueRemittance(const DeliveryCashRemittanceOrder& order);

// ---- Performance page ------------------------------------------------------------------------

// The rate with one decimal and "%", unclamped ("120.0%"); the bar's filled part is clamped.
QString performanceRateText(double rate);
double performanceRateFraction(double rate);
// The minutes with one decimal and "min" / "دقيقة".
QString performanceMinutesText(double minutes, bool arabic);

}  // namespace kivo::delivery
