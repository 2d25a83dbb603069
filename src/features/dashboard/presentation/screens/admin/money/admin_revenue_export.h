#pragma once

#include "features/dashboard/data/common/xlsx_text_writer.h"
#include "features/dashboard/domain/admin/money/admin_revenue_details.h"
#include "features/dashboard/domain/common/csv_text.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kivo::admin {

// The periods of the revenue report, in the order its chips stand.
enum class AdminRevenuePeriod { today, week, month, all };
inline constexpr AdminRevenuePeriod kAdminRevenuePeriods[] = {AdminRevenuePeriod::today, AdminRevenuePeriod::week,
                                                               AdminRevenuePeriod::month, AdminRevenuePeriod::all};

// What the service is asked for: "today", "7d", "month", "all".
QString revenuePeriodQuery(AdminRevenuePeriod period);
// "Today" / "اليوم", "7 days" / "7 أيام", "This month" / "هذا الشهر", "All" / "الكل".
QString revenuePeriodLabel(AdminRevenuePeriod period, bool arabic);
// The word of an export file's name: "today", "7days", "month", "all".
QString revenuePeriodFileWord(AdminRevenuePeriod period);
// "admin_revenue_" + the period's word + "_" + `epochMs` + `extension` (".csv" or ".xlsx").
QString revenueExportFileName(AdminRevenuePeriod period, std::int64_t epochMs, const QString& extension);

// The monthly change with one decimal and "%": -3 -> "-3.0%", 12.34 -> "12.3%".
QString formatRevenueChange(double percent);
// The combined total, or the total platform revenue when it is 0 or less.
double revenueCombinedTotal(const AdminRevenueSummary& summary);

// One section of an export: the sheet it fills in the workbook and its rows, the header first.
// Our own figures (money, counts, the change) are number cells; the service's ids, names, labels
// and statuses are text cells, which a CSV guards against running as formulas.
struct RevenueExportSection {
  QString sheet;
  std::vector<CsvRow> rows;
};

// The six sections in file order: "Summary", "Monthly", "Daily", "Top Sellers", "Top Drivers",
// "Recent Orders", their headers in the language asked for.
std::vector<RevenueExportSection> revenueExportSections(const AdminRevenueDetails& details, AdminRevenuePeriod period,
                                                        bool arabic);

// The CSV file's text: the sections with an empty line between each two.
QString revenueCsvText(const std::vector<RevenueExportSection>& sections);
// The workbook's sheets: an empty "Sheet1" first, then one sheet per section, every value as it
// stands (no formula guard: a workbook cell is a text cell).
std::vector<XlsxTextSheet> revenueWorkbookSheets(const std::vector<RevenueExportSection>& sections);

}  // namespace kivo::admin
