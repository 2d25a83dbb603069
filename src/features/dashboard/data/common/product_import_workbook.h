#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>
#include <vector>

namespace kivo {

// One cell of an imported sheet: none when empty; otherwise a QString, a double, a bool, or a
// QDate, QTime or QDateTime for cells whose number format is a date or time. Callers use the
// text form.
using WorkbookCell = std::optional<QVariant>;
using WorkbookRow = std::vector<WorkbookCell>;
using WorkbookSheet = std::vector<WorkbookRow>;

// The sheets of an XLSX workbook (in the workbook's order) as rows of cells from the first row
// and column. The bytes are repaired first (absolute relationship targets made relative, empty
// inline-string cells made empty); the repair's own failures (not a zip archive, an entry that
// does not inflate or inflates beyond any product sheet, XML that is not well formed or holds a
// DTD) throw FormatError with the zip reader's or XML parser's message. Then the typed reader
// runs, every row padded to the sheet's width; when it fails, the plain reader (texts as
// stored, rows as listed); when that fails too (as both do on a shared-text index that names no
// text), FormatError "Could not read the Excel workbook.".
std::vector<WorkbookSheet> readProductImportWorkbook(const QByteArray& bytes);

// The longest cell an import takes as a product's text. A spreadsheet program keeps at most
// 32,767 characters in a cell, and the export writes no more; no product's name, description,
// price, category, SKU or options comes near twice that.
inline constexpr qsizetype kMaxImportTextCellChars = 65'536;
// A pictures cell may carry its pictures as data addresses: a 2 MiB picture's is about 2.8
// million characters, which this leaves room for; no list of picture addresses comes near it.
inline constexpr qsizetype kMaxImportPicturesCellChars = 4 * 1024 * 1024;

namespace product_workbook {

// The repair alone; returns the very same bytes when nothing needed repair.
QByteArray normalizeWorkbook(const QByteArray& bytes);

// A product's SKU or name as an import row is matched to it: trimmed, lower-cased, every run of
// whitespace one space.
QString lookupKey(const QString& text);

// The cell's text form as callers read it ("" for none; numbers in their shortest form, dates
// as yyyy-MM-dd, times as HH:mm:ss).
QString cellText(const WorkbookCell& cell);

}  // namespace product_workbook

}  // namespace kivo
