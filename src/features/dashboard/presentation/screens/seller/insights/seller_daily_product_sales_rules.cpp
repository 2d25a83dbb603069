/*
 * Turns a seller's online orders and a device's recorded sales and expenses into one report per
 * period, then into label texts and a PDF. A preset is first resolved to a start and an end, which
 * the builder uses to filter orders, sales and expenses alike. Both sales channels feed one
 * accumulator keyed by product name, so a product sold online and at the counter ends up in a
 * single row. The report's totals are summed from those rows on each call, while the cash figure
 * comes from the device sales' own totals. The functions keep no state between calls, and the PDF
 * takes a finished report without filtering it again.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_daily_product_sales_rules.h"

#include "core/printing/receipt_document.h"
#include "core/utils/bidi_text.h"
#include "core/utils/fixed_decimals.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QLocale>

#include <algorithm>
#include <map>

namespace kivo::seller {

namespace {

// Names are compared with case kept, so " Tea " and "Tea" share a row while "tea" gets its own. An
// item with a blank name joins one literally named "-".
QString salesProductKey(const QString& name) {
  const QString trimmed = name.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

// The C locale keeps Latin digits whatever the application's language, and seconds are cut off, so
// 14:05:59 shows as 14:05.
QString salesMoment(const QDateTime& moment) {
  return QLocale::c().toString(moment.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The accumulators in the order their products were first met.
class SalesAccumulator {
public:
  // Finds or creates the product's row through the name-to-position index. The reference points
  // into a growing vector, so it holds only until the next call that adds a product; callers fetch
  // it anew for each item.
  DailyProductSalesRow& row(const QString& name) {
    const QString key = salesProductKey(name);
    const auto found = m_index.find(key);
    if (found != m_index.end()) return m_rows[found->second];
    m_index.emplace(key, m_rows.size());
    m_rows.push_back(DailyProductSalesRow{key});
    return m_rows.back();
  }
  // Hands over the rows and leaves the index pointing at positions that are gone, so this must be
  // the last call on the accumulator.
  std::vector<DailyProductSalesRow> take() { return std::move(m_rows); }

private:
  // Positions rather than pointers, because they stay right when the vector reallocates.
  std::map<QString, std::size_t> m_index;
  std::vector<DailyProductSalesRow> m_rows;
};

}  // namespace

SellerSalesRange sellerSalesRange(SellerSalesRangePreset preset, const std::optional<SellerSalesRange>& custom,
                                  const QDateTime& now) {
  const QDateTime local = now.toLocalTime();
  switch (preset) {
    case SellerSalesRangePreset::today: return {QDateTime(local.date(), QTime(0, 0), Qt::LocalTime), local};
    // Counts elapsed seconds, not calendar days: from 14:05 on the 10th it reaches back to 14:05
    // on the 3rd, or an hour beside that if the clocks changed in between.
    case SellerSalesRangePreset::week: return {local.addSecs(-7 * 24 * 3600), local};
    case SellerSalesRangePreset::month: {
      const QDate first(local.date().year(), local.date().month(), 1);
      return {QDateTime(first, QTime(0, 0), Qt::LocalTime), local};
    }
    case SellerSalesRangePreset::custom: break;
  }
  // Reached for the custom preset alone, since the other cases return. The custom range is used as
  // given, and without one a period from 02:05 to 14:05 results when it is 14:05.
  if (custom) return *custom;
  return {local.addSecs(-12 * 3600), local};
}

bool isWithinSalesRange(const QString& iso, const SellerSalesRange& range) {
  const std::optional<QDateTime> moment = pos_json::parseIso(iso);
  if (!moment || !moment->isValid()) return false;
  const QDateTime local = moment->toLocalTime();
  // Written as two negations so that both ends count: with an end of 14:05:00, a sale at exactly
  // 14:05:00 is in and one at 14:05:01 is out.
  return !(local < range.start) && !(local > range.end);
}

double DailyProductSalesReport::totalExpenses() const {
  double total = 0.0;
  for (const SellerPosExpenseEntry& expense : expenses) total += expense.amount;
  return total;
}

std::int64_t DailyProductSalesReport::totalQuantity() const {
  std::int64_t total = 0;
  for (const DailyProductSalesRow& row : rows) total += row.totalQuantity();
  return total;
}

// Adds the two channel sums, so the three sales figures shown side by side agree with each other.
double DailyProductSalesReport::totalSales() const { return cashierSales() + onlineTotal(); }

double DailyProductSalesReport::cashierSales() const {
  double total = 0.0;
  for (const DailyProductSalesRow& row : rows) total += row.posAmount;
  return total;
}

double DailyProductSalesReport::onlineTotal() const {
  double total = 0.0;
  for (const DailyProductSalesRow& row : rows) total += row.onlineAmount;
  return total;
}

// With 100 in cash sales and 130 in expenses the result is 0, not -30.
double DailyProductSalesReport::cashOnHand() const { return std::max(0.0, cashInsideStore - totalExpenses()); }

DailyProductSalesReport buildDailyProductSalesReport(const std::vector<SellerOrder>& firstPage,
                                                     const std::vector<SellerOrder>& archive,
                                                     const SellerPosDeviceSnapshot& device, const SellerSalesRange& range) {
  // One order per trimmed id, in the order first met; a later copy replaces it in place.
  std::vector<SellerOrder> merged;
  // Maps a trimmed order id to its place in the merged list, so that a later copy can overwrite
  // the earlier one without moving it.
  std::map<QString, std::size_t> positions;
  for (const std::vector<SellerOrder>* list : {&firstPage, &archive}) {
    for (const SellerOrder& order : *list) {
      const QString id = order.id.trimmed();
      if (id.isEmpty()) continue;
      const auto found = positions.find(id);
      if (found != positions.end()) {
        merged[found->second] = order;
      } else {
        positions.emplace(id, merged.size());
        merged.push_back(order);
      }
    }
  }
  SalesAccumulator accumulator;
  for (const SellerOrder& order : merged) {
    // Cancellation is checked after merging, so the surviving copy decides: an order that is open
    // on the first page but cancelled in the archive is left out entirely.
    if (!order.cancelledAtIso.value_or(QString()).trimmed().isEmpty()) continue;
    if (!isWithinSalesRange(order.createdAtIso, range)) continue;
    for (const SellerOrderItem& item : order.items) {
      DailyProductSalesRow& row = accumulator.row(item.name);
      row.onlineQuantity += item.qty;
      // The quantity is converted before multiplying, so the amount is computed in floating point:
      // 3 at 15.0 adds 45.0.
      row.onlineAmount += item.price * double(item.qty);
    }
  }
  DailyProductSalesReport report;
  // Device sales go through the same accumulator after the online orders, adding to the rows those
  // created and appending products sold at the counter alone.
  for (const SellerPosStoredOrder& sale : device.salesOrders) {
    if (!isWithinSalesRange(sale.createdAtIso, range)) continue;
    for (const SellerPosStoredOrderItem& item : sale.items) {
      DailyProductSalesRow& row = accumulator.row(item.name);
      row.posQuantity += item.qty;
      row.posAmount += item.unitPrice * double(item.qty);
    }
    // Takes the sale's own total instead of the sum of its items, so this figure can differ from
    // the cashier sales even when each sale was paid in cash.
    if (sale.isCashInsideStore()) report.cashInsideStore += sale.total;
  }
  report.rows = accumulator.take();
  // Names are unique among the rows, so the name settles every tie in quantity and the order does
  // not depend on which product was met first.
  std::stable_sort(report.rows.begin(), report.rows.end(), [](const DailyProductSalesRow& a, const DailyProductSalesRow& b) {
    if (a.totalQuantity() != b.totalQuantity()) return a.totalQuantity() > b.totalQuantity();
    return a.name < b.name;  // code units, so "Apple" before "apple"
  });
  for (const SellerPosExpenseEntry& expense : device.expenses) {
    if (isWithinSalesRange(expense.createdAtIso, range)) report.expenses.push_back(expense);
  }
  // Compares the timestamps as text, which matches time order as long as the entries share one ISO
  // format and offset. Equal timestamps keep the order of the device's list.
  std::stable_sort(report.expenses.begin(), report.expenses.end(),
                   [](const SellerPosExpenseEntry& a, const SellerPosExpenseEntry& b) { return a.createdAtIso > b.createdAtIso; });
  return report;
}

QString formatSalesRangeLabel(const SellerSalesRange& range, bool arabic) {
  // In Arabic each moment is isolated left to right, or its date would read backwards.
  return arabic ? QStringLiteral("الفترة: ") + isolateLeftToRight(salesMoment(range.start)) + QStringLiteral(" إلى ") +
                      isolateLeftToRight(salesMoment(range.end))
                : QStringLiteral("Range: ") + salesMoment(range.start) + QStringLiteral(" to ") + salesMoment(range.end);
}

QString salesMetricValue(std::int64_t quantity, double amount, bool arabic) {
  // Both parts must be positive, so 2 pieces with an amount of 0 give a dash. The negated
  // comparison also catches an amount that is not a number, which a plain "amount <= 0" would let
  // through.
  if (quantity < 1 || !(amount > 0)) return QStringLiteral("-");
  return QString::number(quantity) + QStringLiteral(" - ") + formatSellerEgp(amount, arabic);
}

QString pdfSalesCell(std::int64_t quantity, double amount) {
  if (quantity < 1 || !(amount > 0)) return QStringLiteral("-");
  return QString::number(quantity) + QStringLiteral(" / ") + formatFixedDecimals(amount, 2);
}

QString expenseHistoryTitle(bool arabic) {
  return arabic ? QStringLiteral("تم تسجيل مصروف محلي") : QStringLiteral("Local expense recorded");
}

// The title is inserted as received, so the caller trims it beforehand; the amount carries two
// decimals and no currency.
QString expenseHistoryDetails(const QString& title, double amount, bool arabic) {
  const QString value = formatFixedDecimals(amount, 2);
  return arabic ? QStringLiteral("تم تسجيل مصروف ") + title + QStringLiteral(" بقيمة ") + value + QStringLiteral(".")
                : QStringLiteral("Expense ") + title + QStringLiteral(" was recorded for ") + value + QStringLiteral(".");
}

QByteArray buildProductSalesPdf(const DailyProductSalesReport& report, const SellerSalesRange& range, bool arabic) {
  // AlignAbsolute stops Qt from mirroring left and right in a right-to-left layout. The side is
  // already chosen here by language, and a second flip would undo it.
  const Qt::Alignment edge = arabic ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute;
  const pdf::TextStyle heading{20.0, true, Qt::black, edge};
  const pdf::TextStyle body{11.0, false, Qt::black, edge};
  const pdf::TextStyle head{10.5, true, Qt::black, Qt::AlignHCenter};
  // "3 / 45.00" reads left to right on an Arabic page too.
  const pdf::TextStyle cell{10.5, false, Qt::black, Qt::AlignHCenter, pdf::Direction::LeftToRight};
  std::vector<pdf::Node> blocks;
  blocks.push_back(pdf::text(arabic ? QStringLiteral("ملخص مبيعات المنتجات") : QStringLiteral("Product sales summary"), heading));
  blocks.push_back(pdf::space(6));
  blocks.push_back(pdf::text(formatSalesRangeLabel(range, arabic), body));
  blocks.push_back(pdf::space(10));
  const QString quantity = QString::number(report.totalQuantity());
  blocks.push_back(pdf::text(arabic ? QStringLiteral("إجمالي الكميات: ") + quantity + QStringLiteral(" | إجمالي المبيعات: ") +
                                          formatSellerEgp(report.totalSales(), true)
                                    : QStringLiteral("Total qty: ") + quantity + QStringLiteral(" | Total sales: ") +
                                          formatSellerEgp(report.totalSales(), false),
                             body));
  blocks.push_back(pdf::space(4));
  blocks.push_back(pdf::text(arabic ? QStringLiteral("مبيعات اليوم من الكاشير: ") + formatSellerEgp(report.cashierSales(), true) +
                                          QStringLiteral(" | إجمالي اليوم من الأونلاين: ") + formatSellerEgp(report.onlineTotal(), true)
                                    : QStringLiteral("Today cashier sales: ") + formatSellerEgp(report.cashierSales(), false) +
                                          QStringLiteral(" | Today online total: ") + formatSellerEgp(report.onlineTotal(), false),
                             body));
  blocks.push_back(pdf::space(12));

  // The table's columns run left to right as given: in Arabic the product stands at the right.
  const auto tableRow = [arabic](std::vector<pdf::Node> cells, std::optional<QColor> fill) {
    // Cells are written once in the order product, POS, online, total and reversed for Arabic, so
    // headings and figures cannot drift apart.
    if (arabic) std::reverse(cells.begin(), cells.end());
    return pdf::TableRow{std::move(cells), fill};
  };
  const pdf::TextStyle name{10.5, false, Qt::black, edge};
  std::vector<pdf::TableRow> rows;
  rows.push_back(tableRow({pdf::text(arabic ? QStringLiteral("المنتج") : QStringLiteral("Product"), head),
                           pdf::text(QStringLiteral("POS"), head),
                           pdf::text(arabic ? QStringLiteral("أونلاين") : QStringLiteral("Online"), head),
                           pdf::text(arabic ? QStringLiteral("الإجمالي") : QStringLiteral("Total"), head)},
                          QColor(0xF1, 0xEB, 0xE4)));
  for (const DailyProductSalesRow& row : report.rows) {
    rows.push_back(tableRow({pdf::text(row.name, name), pdf::text(pdfSalesCell(row.posQuantity, row.posAmount), cell),
                             pdf::text(pdfSalesCell(row.onlineQuantity, row.onlineAmount), cell),
                             pdf::text(pdfSalesCell(row.totalQuantity(), row.totalAmount()), cell)},
                            std::nullopt));
  }
  std::vector<double> widths{3.0, 1.6, 1.6, 1.8};
  // The widths must be reversed together with the cells: in Arabic they become 1.8, 1.6, 1.6, 3.0,
  // which keeps the widest column under the product name.
  if (arabic) std::reverse(widths.begin(), widths.end());
  // Each row is a block of its own, so the table continues on the next page.
  for (pdf::TableRow& row : rows) {
    std::vector<pdf::TableRow> one;
    one.push_back(std::move(row));
    // Each one-row table gets the same widths, which is what keeps the columns aligned from one
    // block to the next. The rows are moved out, so the list is spent after this loop.
    blocks.push_back(pdf::table(widths, std::move(one), 0.6, QColor(0xD6, 0xC6, 0xB8)));
  }

  pdf::PageSpec page;
  page.widthMm = 210;
  page.heightMm = 297;
  // The margins leave an area of 170 by 257 mm for the blocks.
  page.marginLeftMm = page.marginTopMm = page.marginRightMm = page.marginBottomMm = 20;
  page.rightToLeft = arabic;
  page.info = pdf::DocumentInfo{QStringLiteral("seller-product-sales-report"), QStringLiteral("Brevant Kivo"),
                                QStringLiteral("Brevant Kivo")};
  return pdf::buildFlowingPdf(page, blocks);
}

}  // namespace kivo::seller
