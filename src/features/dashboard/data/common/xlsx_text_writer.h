#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace kivo {

// One sheet of an export: its name and its rows, every cell a text.
struct XlsxTextSheet {
  QString name;
  std::vector<QStringList> rows;
};

// The workbook of `sheets`, in their order, every cell written as a text (string) cell; empty
// texts leave their cells empty; the texts go into the shared-string table. Written with QuaZip in
// memory: libxlsxwriter's bundled zip functions share their names with QuaZip's, and in one process
// the two collide. Throws StateError when the workbook cannot be written (a text above the cell
// limit of 32767 characters among others).
QByteArray encodeXlsxTextWorkbook(const std::vector<XlsxTextSheet>& sheets);

// A number as a workbook text cell: a whole finite number as its digits ("25" for 25.0), any other
// in its shortest round-trip form ("12.5").
QString xlsxNumberText(double value);

// The chosen path with ".xlsx" appended unless it already ends so (any case).
QString withXlsxExtension(const QString& path);

// Writes `bytes` to `path` as a whole, replacing a file there only once everything is written.
// Throws StateError when the file cannot be written.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace kivo
