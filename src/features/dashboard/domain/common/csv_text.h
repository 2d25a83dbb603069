#pragma once

#include <QString>

#include <vector>

namespace kivo {

// One cell of an exported table. A text cell holds what came from elsewhere (a name, an id, a
// status, a time): one that begins with "=", "+", "-", "@", a tab or a carriage return would run
// as a formula in a spreadsheet, so it is written after a "'". A number cell holds a figure this
// program formatted itself ("-40.00") and is written as it stands.
struct CsvCell {
  QString value;
  bool number = false;

  CsvCell(QString text) : value(std::move(text)) {}  // NOLINT(google-explicit-constructor): rows read as lists of texts
  CsvCell(const char* text) : value(QString::fromUtf8(text)) {}  // NOLINT(google-explicit-constructor)
  static CsvCell numeric(QString formatted) {
    CsvCell cell(std::move(formatted));
    cell.number = true;
    return cell;
  }
  bool operator==(const CsvCell&) const = default;
};

using CsvRow = std::vector<CsvCell>;

// The text of a CSV file: every cell between double quotes with its quotes doubled (numbers and
// empty cells too), cells joined by ",", rows by a single line feed and none after the last. Line
// breaks inside a cell stay, inside its quotes.
QString csvText(const std::vector<CsvRow>& rows);

}  // namespace kivo
