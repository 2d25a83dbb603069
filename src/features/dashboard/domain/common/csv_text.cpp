/*
 * Builds CSV text in memory: csvText walks rows and cells, adding separators only between them,
 * and passes each cell to csvQuoted for escaping. No rows give an empty text.
 */
#include "features/dashboard/domain/common/csv_text.h"

namespace kivo {

namespace {

bool csvRunsAsFormula(const QString& text) {
  if (text.isEmpty()) return false;
  const QChar first = text.front();
  return first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') || first == QLatin1Char('@') ||
         first == QLatin1Char('\t') || first == QLatin1Char('\r');
}

QString csvQuoted(const CsvCell& cell) {
  QString value = cell.value;
  // The apostrophe goes in before the quotes are doubled and the outer pair is added, so the text
  // =A"1 ends as "'=A""1".
  if (!cell.number && csvRunsAsFormula(value)) value.prepend(QLatin1Char('\''));
  value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + value + QLatin1Char('"');
}

}  // namespace

QString csvText(const std::vector<CsvRow>& rows) {
  QString text;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) text += QLatin1Char('\n');
    const CsvRow& row = rows[r];
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += QLatin1Char(',');
      text += csvQuoted(row[c]);
    }
  }
  return text;
}

}  // namespace kivo
