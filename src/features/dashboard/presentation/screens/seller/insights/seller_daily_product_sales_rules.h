#pragma once

#include "features/dashboard/domain/seller/pos/seller_pos_device_snapshot.h"
#include "features/dashboard/domain/seller/seller_order.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// What the daily product sales report computes: the period, the rows per product from the online
// orders and this device's recorded sales, the expenses and the cash that should be in the till.
namespace kivo::seller {

enum class SellerSalesRangePreset { today, week, month, custom };

struct SellerSalesRange {
  QDateTime start;  // local time
  QDateTime end;
  bool operator==(const SellerSalesRange&) const = default;
};

// The period at `now` (local time): today from 00:00, the last 7 x 24 hours, the month from its
// first day at 00:00, or the custom range (without one, the last 12 hours); each up to now.
SellerSalesRange sellerSalesRange(SellerSalesRangePreset preset, const std::optional<SellerSalesRange>& custom,
                                  const QDateTime& now);
// Whether an ISO-8601 time lies in the period, both ends included: a time with "Z" or an offset is
// taken in local time, one without is local already. A missing or unreadable time never does.
bool isWithinSalesRange(const QString& iso, const SellerSalesRange& range);

// One product's sales, keyed by its trimmed name ("-" for a blank one).
struct DailyProductSalesRow {
  QString name;
  std::int64_t onlineQuantity = 0;
  std::int64_t posQuantity = 0;
  double onlineAmount = 0.0;
  double posAmount = 0.0;

  std::int64_t totalQuantity() const { return onlineQuantity + posQuantity; }
  double totalAmount() const { return onlineAmount + posAmount; }
  bool operator==(const DailyProductSalesRow&) const = default;
};

struct DailyProductSalesReport {
  std::vector<DailyProductSalesRow> rows;  // most sold first, then by name in code units
  std::vector<SellerPosExpenseEntry> expenses;  // of the period, newest first
  double cashInsideStore = 0.0;  // the period's device sales whose cash is in the till

  double totalExpenses() const;
  std::int64_t totalQuantity() const;
  double totalSales() const;
  double cashierSales() const;
  double onlineTotal() const;
  // The cash inside the store less the expenses, never below 0.
  double cashOnHand() const;
};

// The report of a period: the orders of page 1, then the archive's (the archive's copy of an id
// replaces the earlier one in place; blank ids are dropped), without cancelled ones (a non-blank
// cancellation time) and those created outside the period; then the device's recorded sales of
// the period. Statuses are not looked at.
DailyProductSalesReport buildDailyProductSalesReport(const std::vector<SellerOrder>& firstPage,
                                                     const std::vector<SellerOrder>& archive,
                                                     const SellerPosDeviceSnapshot& device, const SellerSalesRange& range);

// "Range: 2026-01-10 00:00 to 2026-01-10 14:05" / "الفترة: ... إلى ..." (the moments isolated left to right).
QString formatSalesRangeLabel(const SellerSalesRange& range, bool arabic);
// "-" for a quantity below 1 or an amount not above 0, else "3 - EGP 45".
QString salesMetricValue(std::int64_t quantity, double amount, bool arabic);
// The same rule with "3 / 45.00".
QString pdfSalesCell(std::int64_t quantity, double amount);
// The history texts of a recorded expense ("Expense Rent was recorded for 250.00.").
QString expenseHistoryTitle(bool arabic);
QString expenseHistoryDetails(const QString& title, double amount, bool arabic);

// The report's A4 document: the title, the period, the totals and the table of rows.
QByteArray buildProductSalesPdf(const DailyProductSalesReport& report, const SellerSalesRange& range, bool arabic);

}  // namespace kivo::seller
