/*
 * Builds import files in memory from plain texts and pictures. workbookOf writes the XML parts of
 * a spreadsheet as strings, collects them as named entries and passes them to zipArchive, which
 * can equally pack entries chosen by a test, such as the output of pictureBytes. The functions
 * share no state, so they can be called in any order.
 */
#pragma once

// Small product workbooks and ZIP imports for the tests, packed entry by entry with QuaZip (not
// with the export's writer): every cell an inline text.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <utility>
#include <vector>

namespace kivo::test {

using ZipEntries = std::vector<std::pair<QString, QByteArray>>;

// Returns an empty array when the archive or an entry cannot be opened; nothing is thrown, so a
// caller sees the failure only as empty input.
inline QByteArray zipArchive(const ZipEntries& entries) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QuaZip zip(&buffer);
  // Set before entries are added, so that names outside ASCII are stored as UTF-8.
  zip.setUtf8Enabled(true);
  if (!zip.open(QuaZip::mdCreate)) return {};
  for (const auto& [name, content] : entries) {
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name))) return {};
    file.write(content);
    // An archive takes one entry at a time, so each is closed before the next is opened.
    file.close();
  }
  // Closing writes the central directory; before that the bytes are not a readable archive.
  zip.close();
  return bytes;
}

// The HTML escapes for <, >, & and the double quote are valid in XML too.
inline QByteArray xmlEscaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

// The column letters of a zero-based column (A..Z, AA..).
inline QByteArray columnName(int column) {
  QByteArray name;
  // The letters have no zero digit, hence the "- 1" in both places. Column 25 starts at 26 and
  // gives Z. Column 26 starts at 27, gives A, leaves 1 and gives a second A: AA.
  for (int value = column + 1; value > 0; value = (value - 1) / 26) name.prepend(char('A' + (value - 1) % 26));
  return name;
}

// A workbook with one sheet per entry of `sheets`, each a list of rows of texts.
inline QByteArray workbookOf(const std::vector<std::vector<QStringList>>& sheets) {
  const QByteArray declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
  const QByteArray mainNs = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
  const QByteArray relNs = R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
  QByteArray sheetList;
  QByteArray relations;
  ZipEntries entries = {
      {"[Content_Types].xml", declaration + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
      {"_rels/.rels",
       declaration + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                     R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
                     "</Relationships>"},
  };
  for (std::size_t at = 0; at < sheets.size(); ++at) {
    // This one-based number links the sheet's name, id, relationship and file name, so all four
    // have to use the same value.
    const QByteArray number = QByteArray::number(qulonglong(at + 1));
    sheetList += R"(<sheet name="Sheet)" + number + R"(" sheetId=")" + number + R"(" r:id="rId)" + number + R"("/>)";
    relations += R"(<Relationship Id="rId)" + number +
                 R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet)" +
                 number + R"(.xml"/>)";
    QByteArray rows;
    for (std::size_t row = 0; row < sheets[at].size(); ++row) {
      const QByteArray rowNumber = QByteArray::number(qulonglong(row + 1));
      rows += R"(<row r=")" + rowNumber + R"(">)";
      const QStringList& cells = sheets[at][row];
      for (int column = 0; column < cells.size(); ++column) {
        // An empty text writes no cell, but the column still counts: "a", "", "c" gives A1 and C1.
        if (cells[column].isEmpty()) continue;
        // The preserve attribute keeps leading and trailing spaces, which trimming tests need to
        // arrive intact.
        rows += R"(<c r=")" + columnName(column) + rowNumber + R"(" t="inlineStr"><is><t xml:space="preserve">)" +
                xmlEscaped(cells[column]) + "</t></is></c>";
      }
      rows += "</row>";
    }
    entries.emplace_back("xl/worksheets/sheet" + QString::number(at + 1) + ".xml",
                         declaration + "<worksheet " + mainNs + " " + relNs + "><sheetData>" + rows + "</sheetData></worksheet>");
  }
  // Written after the loop because the sheet list and the relations are complete only then.
  entries.emplace_back("xl/workbook.xml", declaration + "<workbook " + mainNs + " " + relNs + "><sheets>" + sheetList + "</sheets></workbook>");
  entries.emplace_back("xl/_rels/workbook.xml.rels",
                       declaration + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
                           relations + "</Relationships>");
  return zipArchive(entries);
}

// A small picture of `format` ("JPG", "PNG").
inline QByteArray pictureBytes(const char* format = "JPG", QColor colour = Qt::red) {
  QImage image(12, 8, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The format has to be named, as a buffer has no file suffix to derive it from.
  image.save(&buffer, format);
  return bytes;
}

}  // namespace kivo::test
