/*
 * Turns one loaded revenue report into export content and supplies the period words used for the
 * query, the chips and the file name. revenueExportSections() does the shaping once: it lays the
 * summary, trends, rankings and orders out as rows of text and number cells. revenueCsvText() and
 * revenueWorkbookSheets() then render those same sections as either format, so a column added
 * there reaches both. The functions hold no state and depend on their arguments alone.
 */
#include "features/dashboard/presentation/screens/admin/money/admin_revenue_export.h"

#include "core/utils/fixed_decimals.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

namespace kivo::admin {

namespace {

// The literals are UTF-8 bytes, so both languages go through fromUtf8(); a Latin-1 conversion
// would garble the Arabic.
QString revenueExportText(bool arabic, const char* english, const char* arabicText) {
  return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

// A number cell skips the CSV formula guard, so a negative amount keeps its leading minus as a
// plain figure.
CsvCell revenueMoneyCell(double amount) { return CsvCell::numeric(formatEgpCompact(amount)); }
CsvCell revenueCountCell(std::int64_t count) { return CsvCell::numeric(QString::number(count)); }

}  // namespace

// There is no default case, so a compiler can warn when a new period lacks its word; `all` leaves
// the switch for the shared return below.
QString revenuePeriodQuery(AdminRevenuePeriod period) {
  switch (period) {
    case AdminRevenuePeriod::today: return QStringLiteral("today");
    case AdminRevenuePeriod::week: return QStringLiteral("7d");
    case AdminRevenuePeriod::month: return QStringLiteral("month");
    case AdminRevenuePeriod::all: break;
  }
  return QStringLiteral("all");
}

QString revenuePeriodLabel(AdminRevenuePeriod period, bool arabic) {
  switch (period) {
    case AdminRevenuePeriod::today: return revenueExportText(arabic, "Today", "اليوم");
    case AdminRevenuePeriod::week: return revenueExportText(arabic, "7 days", "7 أيام");
    case AdminRevenuePeriod::month: return revenueExportText(arabic, "This month", "هذا الشهر");
    case AdminRevenuePeriod::all: break;
  }
  return revenueExportText(arabic, "All", "الكل");
}

// Only the week differs from the query word: "7d" is sent to the service, while a file reads
// "admin_revenue_7days_1700000000000.csv" for an epochMs of 1700000000000.
QString revenuePeriodFileWord(AdminRevenuePeriod period) {
  return period == AdminRevenuePeriod::week ? QStringLiteral("7days") : revenuePeriodQuery(period);
}

QString revenueExportFileName(AdminRevenuePeriod period, std::int64_t epochMs, const QString& extension) {
  return QStringLiteral("admin_revenue_") + revenuePeriodFileWord(period) + QLatin1Char('_') + QString::number(epochMs) + extension;
}

QString formatRevenueChange(double percent) { return formatFixedDecimals(percent, 1) + QLatin1Char('%'); }

// With a combined total of 0 and a platform total of 500 this gives 500; a combined total of 650
// is returned as it is.
double revenueCombinedTotal(const AdminRevenueSummary& summary) {
  return summary.combinedTotalRevenue > 0 ? summary.combinedTotalRevenue : summary.totalRevenue;
}

std::vector<RevenueExportSection> revenueExportSections(const AdminRevenueDetails& details, AdminRevenuePeriod period,
                                                        bool arabic) {
  const auto t = [arabic](const char* english, const char* arabicText) { return revenueExportText(arabic, english, arabicText); };
  const AdminRevenueSummary& summary = details.summary;
  std::vector<RevenueExportSection> sections;

  // Sheet names stay English in both languages; only the cells are translated.
  RevenueExportSection summaryRows{QStringLiteral("Summary"), {}};
  summaryRows.rows = {
      {t("Metric", "البند"), t("Value", "القيمة")},
      {t("Period", "الفترة"), revenuePeriodLabel(period, arabic)},
      {t("Total platform revenue", "إجمالي ربح المنصة"), revenueMoneyCell(summary.totalRevenue)},
      {t("This month", "هذا الشهر"), revenueMoneyCell(summary.currentMonthRevenue)},
      {t("Last month", "الشهر السابق"), revenueMoneyCell(summary.lastMonthRevenue)},
      {t("Seller commissions", "عمولات المحلات"), revenueMoneyCell(summary.sellerFeesRevenue)},
      {t("Delivery commissions", "عمولات الدليفري"), revenueMoneyCell(summary.deliveryFeesRevenue)},
      {t("Completed orders", "الطلبات المكتملة"), revenueCountCell(summary.completedOrders)},
      {t("Avg revenue per order", "متوسط الربح لكل طلب"), revenueMoneyCell(summary.avgRevenuePerOrder)},
      {t("Monthly change", "التغير الشهري"), CsvCell::numeric(formatRevenueChange(summary.revenueChange))},
  };
  sections.push_back(std::move(summaryRows));

  // Appends to `sections`, so the order of the calls is the order of the sheets. An empty list
  // still yields a section with its header row.
  const auto points = [&](const char* sheet, const std::vector<AdminRevenuePoint>& list) {
    RevenueExportSection section{QString::fromLatin1(sheet), {{t("Period", "الفترة"), t("Revenue", "الإيراد"), t("Orders", "الطلبات")}}};
    for (const AdminRevenuePoint& point : list) {
      section.rows.push_back({point.label, revenueMoneyCell(point.totalRevenue), revenueCountCell(point.orders)});
    }
    sections.push_back(std::move(section));
  };
  points("Monthly", details.monthly);
  points("Daily", details.daily);

  // Orders come before revenue here, the reverse of the trend sections above; header and row must
  // be changed together.
  const auto actors = [&](const char* sheet, const std::vector<AdminRevenueActorRow>& list) {
    RevenueExportSection section{QString::fromLatin1(sheet), {{t("Name", "الاسم"), t("Orders", "الطلبات"), t("Revenue", "الربح")}}};
    for (const AdminRevenueActorRow& actor : list) {
      section.rows.push_back({actor.name, revenueCountCell(actor.orders), revenueMoneyCell(actor.revenue)});
    }
    sections.push_back(std::move(section));
  };
  actors("Top Sellers", details.topSellers);
  actors("Top Drivers", details.topDrivers);

  RevenueExportSection orders{QStringLiteral("Recent Orders"),
                              {{t("Order ID", "رقم الطلب"), t("Seller", "المحل"), t("Customer", "العميل"), t("Status", "الحالة"),
                                t("Total", "الإجمالي"), t("Platform revenue", "ربح المنصة")}}};
  // Ids, names and statuses go in as plain strings and so become text cells; only the two amounts
  // are number cells.
  for (const AdminRevenueOrderRow& order : details.recentOrders) {
    orders.rows.push_back({order.id, order.seller, order.customer, order.status, revenueMoneyCell(order.total),
                           revenueMoneyCell(order.platformRevenue)});
  }
  sections.push_back(std::move(orders));
  return sections;
}

QString revenueCsvText(const std::vector<RevenueExportSection>& sections) {
  std::vector<CsvRow> rows;
  for (std::size_t at = 0; at < sections.size(); ++at) {
    // The check on `at` keeps a blank line from opening the file: six sections get five
    // separators.
    if (at > 0) rows.emplace_back();  // an empty line between sections
    rows.insert(rows.end(), sections[at].rows.begin(), sections[at].rows.end());
  }
  return csvText(rows);
}

// Yields one sheet more than there are sections, so six sections make seven sheets.
std::vector<XlsxTextSheet> revenueWorkbookSheets(const std::vector<RevenueExportSection>& sections) {
  // A blank workbook comes with its "Sheet1", which stays, empty, ahead of the sections.
  std::vector<XlsxTextSheet> sheets{{QStringLiteral("Sheet1"), {}}};
  for (const RevenueExportSection& section : sections) {
    XlsxTextSheet sheet{section.sheet, {}};
    for (const CsvRow& row : section.rows) {
      QStringList cells;
      // Only the value is copied: whether a cell was text or number is lost here, and amounts land
      // in the workbook as text.
      for (const CsvCell& cell : row) cells << cell.value;
      sheet.rows.push_back(std::move(cells));
    }
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

}  // namespace kivo::admin
