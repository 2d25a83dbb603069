/*
 * Works out which stored history entries are shown and how they are summed and labelled. A preset
 * is first resolved to a range in local time, then the list is filtered by that range and by the
 * search text, and the sales among what is left are picked out and added up. The current moment is
 * passed in as an argument, so a result depends only on its inputs. Both ends of a range belong to
 * it, which is why its end is the last millisecond of a day.
 */
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_history_screen.h"

#include <QTime>

#include <algorithm>

namespace kivo {

namespace {

QString historyDayText(const QDateTime& moment) {
  const QDate date = moment.toLocalTime().date();
  return QStringLiteral("%1-%2-%3")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace

QDateTime localHistoryStartOfDay(const QDateTime& moment) { return moment.toLocalTime().date().startOfDay(); }

// Gives 23:59:59.999 and not the next midnight, because the range check accepts a moment equal to
// the end.
QDateTime localHistoryEndOfDay(const QDateTime& moment) {
  return QDateTime(moment.toLocalTime().date(), QTime(23, 59, 59, 999));
}

// A custom preset with no range chosen yet falls through to the same result as today.
LocalHistoryRange resolveLocalHistoryRange(LocalHistoryRangePreset preset,
                                           const std::optional<LocalHistoryRange>& custom, const QDateTime& now) {
  const QDateTime local = now.toLocalTime();
  const QDateTime endOfToday = localHistoryEndOfDay(local);
  switch (preset) {
    case LocalHistoryRangePreset::week:
      // Today counts as one of the seven days: at noon on the 10th, six days back is the 4th, so
      // the range runs from the 4th at 00:00 to the end of the 10th.
      return {localHistoryStartOfDay(local.addSecs(-6 * 24 * 3600)), endOfToday};
    case LocalHistoryRangePreset::month:
      return {QDate(local.date().year(), local.date().month(), 1).startOfDay(), endOfToday};
    case LocalHistoryRangePreset::custom:
      if (custom) return *custom;
      break;
    case LocalHistoryRangePreset::today:
      break;
  }
  return {localHistoryStartOfDay(local), endOfToday};
}

QString localHistoryRangeLabel(const LocalHistoryRange& range) {
  return historyDayText(range.start) + QStringLiteral(" → ") + historyDayText(range.end);
}

QDate localHistoryFirstPickableDay() { return QDate(2024, 1, 1); }

QDate localHistoryLastPickableDay(const QDateTime& now) { return now.toLocalTime().date().addDays(365); }

// An entry whose stored time cannot be parsed matches no range, so it drops out of the list.
bool historyEntryMatchesRange(const LocalPosHistoryEntry& entry, const LocalHistoryRange& range) {
  const std::optional<QDateTime> at = pos_json::parseIso(entry.createdAtIso);
  return at && *at >= range.start && *at <= range.end;
}

// The fields are joined by spaces and searched as one lower-case text, so a query may also match
// across the end of one field and the start of the next. A blank query matches everything.
bool historyEntryMatchesQuery(const LocalPosHistoryEntry& entry, const QString& query) {
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) return true;
  const QStringList parts{entry.title, entry.details, entry.orderId.value_or(QString()),
                          entry.customerName.value_or(QString()), entry.customerPhone.value_or(QString())};
  return parts.join(QLatin1Char(' ')).toLower().contains(needle);
}

std::vector<LocalPosHistoryEntry> filterLocalHistory(const std::vector<LocalPosHistoryEntry>& history,
                                                     const LocalHistoryRange& range, const QString& query) {
  std::vector<LocalPosHistoryEntry> shown;
  for (const LocalPosHistoryEntry& entry : history) {
    if (historyEntryMatchesRange(entry, range) && historyEntryMatchesQuery(entry, query)) shown.push_back(entry);
  }
  return shown;
}

QString historyLabel(const QString& type, bool arabic) {
  struct Label {
    const char* type;
    const char* english;
    const char* arabic;
  };
  static constexpr Label labels[] = {
      {"sale", "Sale", "بيع"},           {"sync", "Sync", "مزامنة"},        {"expense", "Expense", "مصروف"},
      {"completed", "Completed", "مكتمل"}, {"edited", "Edited", "تعديل"}, {"cancelled", "Cancelled", "إلغاء"},
      {"refunded", "Refunded", "مرتجع"},
  };
  // A type missing from the table is shown by its stored key.
  for (const Label& label : labels) {
    if (type == QLatin1String(label.type)) return QString::fromUtf8(arabic ? label.arabic : label.english);
  }
  return type;
}

QColor historyTypeColor(const QString& type) {
  if (type == QLatin1String("sale")) return QColor(0x00, 0x46, 0x43);
  if (type == QLatin1String("completed")) return QColor(0x2E, 0x7D, 0x32);
  if (type == QLatin1String("edited")) return QColor(0xD4, 0xA1, 0x3A);
  if (type == QLatin1String("cancelled")) return QColor(0xF4, 0x43, 0x36);  // red
  if (type == QLatin1String("refunded")) return QColor(0xFF, 0x98, 0x00);   // orange
  return QColor(0x1E, 0x88, 0xE5);
}

std::vector<LocalPosHistoryEntry> historySales(const std::vector<LocalPosHistoryEntry>& shown) {
  std::vector<LocalPosHistoryEntry> sales;
  std::copy_if(shown.begin(), shown.end(), std::back_inserter(sales),
               [](const LocalPosHistoryEntry& entry) { return entry.type == QLatin1String("sale"); });
  return sales;
}

// Other types are skipped here too, so a mixed list gives the same figures as one filtered
// beforehand. A sale without an amount still counts as an order and adds its items, but adds 0 to
// the total.
LocalHistoryFigures localHistoryFigures(const std::vector<LocalPosHistoryEntry>& sales) {
  LocalHistoryFigures figures;
  for (const LocalPosHistoryEntry& entry : sales) {
    if (entry.type != QLatin1String("sale")) continue;
    ++figures.salesCount;
    figures.itemCount += entry.itemCount;
    figures.total += entry.amount.value_or(0.0);
  }
  return figures;
}

}  // namespace kivo
