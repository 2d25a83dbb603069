/*
 * Builds an XLSX workbook in memory and holds the helpers around saving one: number texts, the
 * file extension and the whole-file write. encodeXlsxTextWorkbook first renders each XML part into
 * a list of names and bytes, then zips that list. The worksheets have to be rendered before the
 * shared-string part, because rendering them fills the text table. A sheet's position plus one
 * appears in its part name, relationship id and content type entry, so these places must change
 * together. Failures are thrown as StateError.
 */
#include "features/dashboard/data/common/xlsx_text_writer.h"

#include "core/errors/state_error.h"
#include "core/utils/json.h"

#include <QBuffer>
#include <QStringList>

#include <cmath>
#include <functional>
#include <QHash>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace kivo {

namespace {

// A spreadsheet cell holds at most this many characters.
constexpr qsizetype kXlsxCellLimit = 32767;

// Turns a zero-based column into its letters. The letters count in base 26 without a zero digit,
// which is why 1 is taken off at each step. Column 0 gives "A" and 25 gives "Z"; column 26 starts
// with value 27, where 26 % 26 adds "A" and 26 / 26 leaves 1, which puts another "A" in front:
// "AA".
QByteArray xlsxColumnName(qsizetype column) {
  QByteArray name;
  for (qsizetype value = column + 1; value > 0; value = (value - 1) / 26) name.prepend(char('A' + (value - 1) % 26));
  return name;
}

// Runs `body` between the start and the end of one XML document. It runs before this function
// returns, so the lambdas passed in may capture the caller's locals by reference.
QByteArray xlsxDocument(const std::function<void(QXmlStreamWriter&)>& body) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.writeStartDocument(QStringLiteral("1.0"), true);
  body(xml);
  xml.writeEndDocument();
  return bytes;
}

}  // namespace

QByteArray encodeXlsxTextWorkbook(const std::vector<XlsxTextSheet>& sheets) {
  const QString mainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
  const QString relNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
  const QString packageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
  // Every text once in the shared table, cells refer to it by index.
  QStringList shared;
  // Maps each text to its position in `shared`. Both cover the whole workbook, not one sheet, and
  // must grow together, or cells would point at the wrong text.
  QHash<QString, int> index;
  // Part names with their contents, in the order they are later written to the archive.
  std::vector<std::pair<QString, QByteArray>> entries;
  for (std::size_t at = 0; at < sheets.size(); ++at) {
    const XlsxTextSheet& sheet = sheets[at];
    entries.emplace_back(QStringLiteral("xl/worksheets/sheet%1.xml").arg(at + 1), xlsxDocument([&](QXmlStreamWriter& xml) {
      xml.writeStartElement(QStringLiteral("worksheet"));
      xml.writeDefaultNamespace(mainNs);
      xml.writeStartElement(QStringLiteral("sheetData"));
      for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        xml.writeStartElement(QStringLiteral("row"));
        xml.writeAttribute(QStringLiteral("r"), QString::number(row + 1));
        const QStringList& cells = sheet.rows[row];
        for (qsizetype column = 0; column < cells.size(); ++column) {
          const QString& text = cells[column];
          // An empty cell gets no element at all, so a row may have gaps; the "r" reference
          // written for the other cells keeps them in their columns.
          if (text.isEmpty()) continue;
          // size() counts UTF-16 units, so a character outside the basic plane, such as most
          // emoji, counts as two. The throw comes before any zipping starts.
          if (text.size() > kXlsxCellLimit) throw StateError(QStringLiteral("A text is too long for one spreadsheet cell."));
          int position = index.value(text, -1);
          if (position < 0) {
            // The size before the append is the new text's index. For the cells "a", "b", "a" the
            // first two get 0 and 1, and the third finds 0 again without adding anything.
            position = int(shared.size());
            index.insert(text, position);
            shared << text;
          }
          xml.writeStartElement(QStringLiteral("c"));
          xml.writeAttribute(QStringLiteral("r"), QString::fromLatin1(xlsxColumnName(column)) + QString::number(row + 1));
          // Type "s" makes a reader take the value as an index into the shared strings; without it
          // the index would show up as a number.
          xml.writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
          xml.writeTextElement(QStringLiteral("v"), QString::number(position));
          xml.writeEndElement();
        }
        xml.writeEndElement();
      }
      xml.writeEndElement();
      xml.writeEndElement();
    }));
  }
  entries.emplace_back(QStringLiteral("xl/sharedStrings.xml"), xlsxDocument([&](QXmlStreamWriter& xml) {
    xml.writeStartElement(QStringLiteral("sst"));
    xml.writeDefaultNamespace(mainNs);
    xml.writeAttribute(QStringLiteral("uniqueCount"), QString::number(shared.size()));
    for (const QString& text : shared) {
      xml.writeStartElement(QStringLiteral("si"));
      xml.writeStartElement(QStringLiteral("t"));
      // Keeps spaces at the start and end of a text, which a reader may otherwise drop.
      xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
      xml.writeCharacters(text);
      xml.writeEndElement();
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }));
  entries.emplace_back(QStringLiteral("xl/workbook.xml"), xlsxDocument([&](QXmlStreamWriter& xml) {
    xml.writeStartElement(QStringLiteral("workbook"));
    xml.writeDefaultNamespace(mainNs);
    // Declares the "r" prefix that the sheets' id attributes below are written with.
    xml.writeNamespace(relNs, QStringLiteral("r"));
    xml.writeStartElement(QStringLiteral("sheets"));
    for (std::size_t at = 0; at < sheets.size(); ++at) {
      xml.writeStartElement(QStringLiteral("sheet"));
      // A sheet without a name is called by its position, so an unnamed third sheet becomes
      // "Sheet3".
      xml.writeAttribute(QStringLiteral("name"), sheets[at].name.isEmpty() ? QStringLiteral("Sheet%1").arg(at + 1) : sheets[at].name);
      xml.writeAttribute(QStringLiteral("sheetId"), QString::number(at + 1));
      // Has to match the Id given to the same sheet in workbook.xml.rels, since this is how a
      // reader finds the sheet's part.
      xml.writeAttribute(relNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(at + 1));
      xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
  }));
  entries.emplace_back(QStringLiteral("xl/_rels/workbook.xml.rels"), xlsxDocument([&](QXmlStreamWriter& xml) {
    xml.writeStartElement(QStringLiteral("Relationships"));
    xml.writeDefaultNamespace(packageRelNs);
    // Runs one round past the last sheet, and that extra round links the shared strings. With two
    // sheets, rId1 and rId2 are the worksheets and rId3 is the string table.
    for (std::size_t at = 0; at <= sheets.size(); ++at) {
      const bool strings = at == sheets.size();
      xml.writeStartElement(QStringLiteral("Relationship"));
      xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(at + 1));
      xml.writeAttribute(QStringLiteral("Type"), relNs + (strings ? QStringLiteral("/sharedStrings") : QStringLiteral("/worksheet")));
      xml.writeAttribute(QStringLiteral("Target"), strings ? QStringLiteral("sharedStrings.xml") : QStringLiteral("worksheets/sheet%1.xml").arg(at + 1));
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }));
  // The package's entry point: a reader starts at this relationship to find the workbook part.
  entries.emplace_back(QStringLiteral("_rels/.rels"), xlsxDocument([&](QXmlStreamWriter& xml) {
    xml.writeStartElement(QStringLiteral("Relationships"));
    xml.writeDefaultNamespace(packageRelNs);
    xml.writeStartElement(QStringLiteral("Relationship"));
    xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId1"));
    xml.writeAttribute(QStringLiteral("Type"), relNs + QStringLiteral("/officeDocument"));
    xml.writeAttribute(QStringLiteral("Target"), QStringLiteral("xl/workbook.xml"));
    xml.writeEndElement();
    xml.writeEndElement();
  }));
  // Rendered last but put at the front of the list, so it becomes the first entry of the archive.
  entries.emplace(entries.begin(), QStringLiteral("[Content_Types].xml"), xlsxDocument([&](QXmlStreamWriter& xml) {
    xml.writeStartElement(QStringLiteral("Types"));
    xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    // Gives the content type for every part with this extension that has no entry of its own.
    const auto fallback = [&xml](const char* extension, const char* type) {
      xml.writeStartElement(QStringLiteral("Default"));
      xml.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(extension));
      xml.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
      xml.writeEndElement();
    };
    // Gives the type of one named part and takes precedence over the extension's. Part names begin
    // with a slash, while the archive's entry names do not.
    const auto part = [&xml](const QString& name, const char* type) {
      xml.writeStartElement(QStringLiteral("Override"));
      xml.writeAttribute(QStringLiteral("PartName"), name);
      xml.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
      xml.writeEndElement();
    };
    fallback("rels", "application/vnd.openxmlformats-package.relationships+xml");
    fallback("xml", "application/xml");
    part(QStringLiteral("/xl/workbook.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    for (std::size_t at = 0; at < sheets.size(); ++at) {
      part(QStringLiteral("/xl/worksheets/sheet%1.xml").arg(at + 1), "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
    }
    part(QStringLiteral("/xl/sharedStrings.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
    xml.writeEndElement();
  }));

  QByteArray out;
  QBuffer buffer(&out);
  QuaZip zip(&buffer);
  zip.setUtf8Enabled(true);
  if (!zip.open(QuaZip::mdCreate)) throw StateError(QStringLiteral("The workbook could not be written."));
  for (const auto& [name, content] : entries) {
    QuaZipFile file(&zip);
    // A short write counts as a failure just like an entry that does not open, so a cut-off part
    // never reaches the caller.
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(content) != content.size()) {
      throw StateError(QStringLiteral("The workbook could not be written."));
    }
    file.close();
  }
  zip.close();
  // Checked only after close(), because closing writes the archive's central directory and can
  // itself fail; `out` is not a complete archive before that.
  if (zip.getZipError() != ZIP_OK) throw StateError(QStringLiteral("The workbook could not be written."));
  return out;
}

// The 9e15 bound stays below 2^53 (about 9.007e15), where every whole number is exact in a double,
// and far inside the range of qint64, so the cast neither rounds nor overflows. Negative whole
// numbers take the same path, -3.0 giving "-3".
QString xlsxNumberText(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9e15) {
    return QString::number(static_cast<qint64>(value));
  }
  return QString::fromStdString(Json(value).dump());
}

// Only a copy is lower-cased for the test, so the path keeps its own case: "Report.XLSX" comes
// back unchanged, while "report.xls" becomes "report.xls.xlsx".
QString withXlsxExtension(const QString& path) {
  return path.toLower().endsWith(QLatin1String(".xlsx")) ? path : path + QStringLiteral(".xlsx");
}

// QSaveFile writes to a temporary file and puts it in place of the target on commit().
void writeFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    throw StateError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
  }
  // After a short write commit() is not reached, and the temporary file is dropped when `file` is
  // destroyed, so the throw leaves an existing file at `path` as it was.
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    throw StateError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
  }
}

}  // namespace kivo
