/*
 * Turns the bytes of an xlsx archive into sheets of cell values. The archive is unpacked, repaired
 * in two known spots and packed again if an edit was needed; its parts are then indexed by name
 * and read in the order relationships, workbook, shared strings and styles, worksheets. Two
 * readings share that path: a typed one that yields numbers, booleans and dates, and a plain one
 * that keeps the raw text and runs when the first throws. The part index points into the unpacked
 * entries and the reader refers to the index, so the entries must outlive both.
 */
#include "features/dashboard/data/common/product_import_workbook.h"

#include "core/errors/format_error.h"
#include "core/utils/json_read.h"
#include "features/dashboard/data/common/bounded_zip_reader.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <cmath>
#include <exception>
#include <functional>

namespace kivo {

namespace {

// No product sheet comes near these; a crafted archive that inflates beyond them is refused
// before it can exhaust memory.
constexpr qint64 maxWorkbookEntryBytes = 64LL * 1024 * 1024;
// Four entries at the per-entry limit add up to this total.
constexpr qint64 maxWorkbookTotalBytes = 256LL * 1024 * 1024;
// The typed reader pads every row to the sheet's width; a sheet whose extent would need more
// cells than this is left to the plain reader.
constexpr qint64 maxTypedWorkbookCells = 4'000'000;
// The rows of a sheet, and the serial number of the last day a sheet can show (9999-12-31).
constexpr qint64 kWorkbookRowLimit = 1'048'576;
// The range check compares with this value plus one, so 2958465.75, a time on the last day, still
// becomes a date.
constexpr double kLastWorkbookDateSerial = 2'958'465.0;

// The repair compares entry names with this exactly, while WorkbookReader derives the name from
// wherever the workbook part lies.
const QString workbookRelsEntry = QStringLiteral("xl/_rels/workbook.xml.rels");
// Stands for any failure of both readers; unpacking and repair fail with messages of their own.
const QString couldNotReadWorkbook = QStringLiteral("Could not read the Excel workbook.");

// An archive member with its unpacked bytes; writeZipEntries stores the members in the order of
// the vector.
struct WorkbookEntry {
  QString name;
  QByteArray content;
};

// ---- Zip archive ----------------------------------------------------------------------------------

std::vector<WorkbookEntry> readZipEntries(const QByteArray& bytes) {
  // Both unpackings of a workbook, before and after the repair, come through here and so share
  // these limits.
  BoundedZipLimits limits;
  limits.maxEntryBytes = maxWorkbookEntryBytes;
  limits.maxTotalBytes = maxWorkbookTotalBytes;
  std::vector<WorkbookEntry> entries;
  // The contents are moved rather than copied, since a single entry may be many megabytes.
  for (BoundedZipEntry& entry : readBoundedZip(bytes, limits)) entries.push_back({entry.path, std::move(entry.content)});
  return entries;
}

// Packs the entries into a new archive in memory. An error on opening, writing or the final close
// throws, so the caller gets no half-written archive.
QByteArray writeZipEntries(const std::vector<WorkbookEntry>& entries) {
  QByteArray out;
  QBuffer buffer(&out);
  QuaZip zip(&buffer);
  // Entry names are stored as UTF-8, which keeps names outside ASCII intact.
  zip.setUtf8Enabled(true);
  if (!zip.open(QuaZip::mdCreate)) {
    throw FormatError(QStringLiteral("The repaired workbook could not be written (zip error %1).").arg(zip.getZipError()));
  }
  for (const WorkbookEntry& entry : entries) {
    QuaZipFile file(&zip);
    // A short write counts as a failure too: the number of bytes written must equal the content's
    // size.
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.name)) || file.write(entry.content) != entry.content.size()) {
      throw FormatError(QStringLiteral("The repaired workbook could not be written (zip error %1).").arg(file.getZipError()));
    }
    file.close();
  }
  // Closing writes the archive's central directory, without which the entries cannot be found, so
  // the error is checked once more before `out` is returned.
  zip.close();
  if (zip.getZipError() != ZIP_OK) {
    throw FormatError(QStringLiteral("The repaired workbook could not be written (zip error %1).").arg(zip.getZipError()));
  }
  return out;
}

// ---- XML ------------------------------------------------------------------------------------------

// The entry's text, refusing malformed UTF-8.
QString utf8EntryText(const WorkbookEntry& entry) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder.decode(entry.content);
  // The decoder substitutes bad bytes instead of stopping, so the flag alone tells of them;
  // assigning to a QString has already run the decoding at this point.
  if (decoder.hasError()) throw FormatError(QStringLiteral("The workbook entry %1 is not valid UTF-8.").arg(entry.name));
  return text;
}

[[noreturn]] void throwXmlError(const QString& entryName, const QXmlStreamReader& reader) {
  throw FormatError(QStringLiteral("The workbook entry %1 is not well-formed XML: %2 (line %3, column %4).")
                        .arg(entryName, reader.errorString())
                        .arg(reader.lineNumber())
                        .arg(reader.columnNumber()));
}

// Reads the next token; a DTD is refused, so no entity of the file's own is ever expanded.
QXmlStreamReader::TokenType nextXmlToken(QXmlStreamReader& reader, const QString& entryName) {
  const QXmlStreamReader::TokenType token = reader.readNext();
  if (token == QXmlStreamReader::DTD) {
    throw FormatError(QStringLiteral("The workbook entry %1 holds a document type declaration.").arg(entryName));
  }
  // A failed read comes back as an ordinary token value that the callers' switches and comparisons
  // would pass over, hence the check after each token.
  if (reader.hasError()) throwXmlError(entryName, reader);
  return token;
}

// How a rewrite changes one element: whether to drop its "t" attribute and all its children,
// and attributes to replace.
struct ElementEdit {
  bool emptyIt = false;
  // Keyed by the qualified name, prefix included. An attribute the element does not have is not
  // added.
  QHash<QString, QString> replacedAttributes;
};

// Copies the document token by token (whitespace-only text included), applying `edits` keyed by
// the element's position among all start elements.
QByteArray rewriteXml(const QString& entryName, const QString& text, const QHash<qint64, ElementEdit>& edits) {
  QByteArray out;
  QXmlStreamWriter writer(&out);
  // Automatic indentation would add whitespace that the source does not hold.
  writer.setAutoFormatting(false);
  QXmlStreamReader reader(text);
  static const QRegularExpression standalone(QStringLiteral(R"(^\s*<\?xml[^>]*standalone\s*=)"));
  // isStandaloneDocument() is false both for standalone="no" and for a declaration that leaves it
  // out. Looking at the raw text tells them apart, so the rewrite does not add an attribute the
  // source never had.
  const bool declaresStandalone = standalone.match(text.left(200)).hasMatch();
  // Starts at -1 so that the root element gets 0. The functions that build the edits must count in
  // the same way, or an edit lands on another element.
  qint64 elementIndex = -1;
  while (!reader.atEnd()) {
    switch (nextXmlToken(reader, entryName)) {
      case QXmlStreamReader::StartDocument:
        if (declaresStandalone) {
          writer.writeStartDocument(reader.documentVersion().toString(), reader.isStandaloneDocument());
        } else {
          writer.writeStartDocument(reader.documentVersion().toString());
        }
        break;
      case QXmlStreamReader::EndDocument:
        writer.writeEndDocument();
        break;
      case QXmlStreamReader::StartElement: {
        ++elementIndex;
        const auto edit = edits.constFind(elementIndex);
        writer.writeStartElement(reader.qualifiedName().toString());
        // The reader keeps namespace declarations apart from attributes(). Copying them as plain
        // attributes retains the source's own prefixes, so names such as r:id still resolve.
        for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations()) {
          const QString prefix = declaration.prefix().toString();
          writer.writeAttribute(prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix,
                                declaration.namespaceUri().toString());
        }
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
          const QString name = attribute.qualifiedName().toString();
          if (edit != edits.constEnd()) {
            // Without its type the emptied cell reads as one that has no value, not as an inline
            // string that lacks its text.
            if (edit->emptyIt && name == QLatin1String("t")) continue;
            if (const auto replaced = edit->replacedAttributes.constFind(name); replaced != edit->replacedAttributes.constEnd()) {
              writer.writeAttribute(name, *replaced);
              continue;
            }
          }
          writer.writeAttribute(name, attribute.value().toString());
        }
        if (edit != edits.constEnd() && edit->emptyIt) {
          // Skip the children, counting the elements among them so later edits stay in place.
          for (int depth = 1; depth > 0;) {
            const QXmlStreamReader::TokenType token = nextXmlToken(reader, entryName);
            if (token == QXmlStreamReader::StartElement) {
              ++depth;
              ++elementIndex;
            } else if (token == QXmlStreamReader::EndElement) {
              --depth;
            } else if (token == QXmlStreamReader::EndDocument) {
              throwXmlError(entryName, reader);
            }
          }
          // The loop above has consumed this element's own end tag, so the EndElement case will
          // not see it and the closing is written here.
          writer.writeEndElement();
        }
        break;
      }
      case QXmlStreamReader::EndElement:
        writer.writeEndElement();
        break;
      case QXmlStreamReader::Characters:
        if (reader.isCDATA()) {
          writer.writeCDATA(reader.text().toString());
        } else {
          writer.writeCharacters(reader.text().toString());
        }
        break;
      case QXmlStreamReader::Comment:
        writer.writeComment(reader.text().toString());
        break;
      case QXmlStreamReader::ProcessingInstruction:
        writer.writeProcessingInstruction(reader.processingInstructionTarget().toString(),
                                          reader.processingInstructionData().toString());
        break;
      case QXmlStreamReader::EntityReference:
        writer.writeEntityReference(reader.name().toString());
        break;
      default:
        break;
    }
  }
  return out;
}

// Relationship targets under "/xl/" made relative to the workbook.
QHash<qint64, ElementEdit> relationshipEdits(const QString& entryName, const QString& text) {
  QHash<qint64, ElementEdit> edits;
  QXmlStreamReader reader(text);
  qint64 elementIndex = -1;
  while (!reader.atEnd()) {
    if (nextXmlToken(reader, entryName) != QXmlStreamReader::StartElement) continue;
    // Counted before the name is tested, because rewriteXml numbers start elements whatever their
    // name.
    ++elementIndex;
    if (reader.qualifiedName() != QLatin1String("Relationship")) continue;
    QString target;
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
      if (attribute.qualifiedName() == QLatin1String("Target")) target = attribute.value().toString();
    }
    // "/xl/worksheets/sheet1.xml" becomes "worksheets/sheet1.xml", which names the same entry from
    // the xl folder; "/docProps/app.xml" stays as it is.
    if (target.startsWith(QLatin1String("/xl/"))) edits[elementIndex].replacedAttributes[QStringLiteral("Target")] = target.mid(4);
  }
  return edits;
}

// Inline-string cells without any "t" element become empty cells.
QHash<qint64, ElementEdit> emptyInlineStringEdits(const QString& entryName, const QString& text) {
  QHash<qint64, ElementEdit> edits;
  QXmlStreamReader reader(text);
  qint64 elementIndex = -1;
  // An inline-string cell whose end tag is still to come. Its depth tells its own end tag from
  // those of its children.
  struct OpenCell {
    qint64 index;
    int depth;
    bool hasText;
  };
  std::vector<OpenCell> open;
  int depth = 0;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = nextXmlToken(reader, entryName);
    if (token == QXmlStreamReader::StartElement) {
      ++elementIndex;
      ++depth;
      const QStringView name = reader.qualifiedName();
      // A "t" at any level below the cell counts, an empty one or one inside a rich-text run
      // included.
      if (name == QLatin1String("t")) {
        for (OpenCell& cell : open) cell.hasText = true;
      }
      if (name == QLatin1String("c")) {
        bool inlineString = false;
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
          if (attribute.qualifiedName() == QLatin1String("t") && attribute.value() == QLatin1String("inlineStr")) inlineString = true;
        }
        if (inlineString) open.push_back({elementIndex, depth, false});
      }
    } else if (token == QXmlStreamReader::EndElement) {
      // Compared before the depth is lowered, since the cell recorded the depth that its own start
      // tag had raised.
      if (!open.empty() && open.back().depth == depth) {
        // <c t="inlineStr"><is/></c> arrives here without text and is marked; <c
        // t="inlineStr"><is><t/></is></c> is left alone.
        if (!open.back().hasText) edits[open.back().index].emptyIt = true;
        open.pop_back();
      }
      --depth;
    }
  }
  return edits;
}

// ---- The readers ----------------------------------------------------------------------------------

enum class WorkbookReadMode { typed, plain };

// Thrown by the readers; any failure of theirs, this one included, leads on to the next reader.
struct WorkbookReadFailure : std::exception {};

// An index of the archive by entry name. It holds pointers into the caller's vector, which must
// neither be destroyed nor changed while the index is in use.
class WorkbookParts {
public:
  explicit WorkbookParts(const std::vector<WorkbookEntry>& entries) {
    // When two entries share a name, the later one replaces the earlier.
    for (const WorkbookEntry& entry : entries) m_entries.insert(entry.name, &entry.content);
  }

  // Null suits parts a workbook may do without; require() turns the same absence into a reading
  // failure.
  const QByteArray* find(const QString& name) const { return m_entries.value(name, nullptr); }
  const QByteArray& require(const QString& name) const {
    const QByteArray* content = find(name);
    if (!content) throw WorkbookReadFailure();
    return *content;
  }

private:
  QHash<QString, const QByteArray*> m_entries;
};

// Walks the start elements and texts of one part, by local names, refusing DTDs.
void walkXml(const QByteArray& content, const std::function<void(QXmlStreamReader&)>& onStart,
             const std::function<void(QXmlStreamReader&)>& onText = {}, const std::function<void(QXmlStreamReader&)>& onEnd = {}) {
  // Given bytes, the reader works out the encoding from the byte order mark or the XML
  // declaration, whereas the repair insists on UTF-8.
  QXmlStreamReader reader(content);
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    // The throw can come after callbacks have handled earlier elements, so whatever they collected
    // is partial and must be dropped with the reading.
    if (token == QXmlStreamReader::DTD || reader.hasError()) throw WorkbookReadFailure();
    if (token == QXmlStreamReader::StartElement && onStart) onStart(reader);
    if (token == QXmlStreamReader::Characters && onText) onText(reader);
    if (token == QXmlStreamReader::EndElement && onEnd) onEnd(reader);
  }
}

// Matches the local name, so "id" finds r:id under whatever prefix the file chose. A missing
// attribute and an empty one look the same to the caller.
QString attributeOf(const QXmlStreamReader& reader, QLatin1String localName) {
  for (const QXmlStreamAttribute& attribute : reader.attributes()) {
    if (attribute.name() == localName) return attribute.value().toString();
  }
  return {};
}

// A relationship target as an entry name: absolute targets from the archive root, others from
// the folder of the part that names them.
QString resolvePartName(const QString& folder, const QString& target) {
  if (target.startsWith(u'/')) return QDir::cleanPath(target.mid(1));
  // cleanPath folds the dot segments: from "xl", "../custom/a.xml" becomes "custom/a.xml", the
  // form in which archive entries are named.
  return QDir::cleanPath(folder.isEmpty() ? target : folder + u'/' + target);
}

// The type is a URI whose last segment tells the role of the part. The target is kept as written
// until resolvePartName gets the folder it is relative to.
struct Relationship {
  QString type;
  QString target;
};

// Maps relationship ids to their type and target. A missing part gives an empty map instead of a
// failure, which lets the reader fall back to the usual workbook name; a repeated id keeps its
// last entry.
QHash<QString, Relationship> relationshipsOf(const WorkbookParts& parts, const QString& relsName) {
  QHash<QString, Relationship> relationships;
  const QByteArray* content = parts.find(relsName);
  if (!content) return relationships;
  walkXml(*content, [&](QXmlStreamReader& reader) {
    if (reader.name() != QLatin1String("Relationship")) return;
    relationships.insert(attributeOf(reader, QLatin1String("Id")),
                         {attributeOf(reader, QLatin1String("Type")), attributeOf(reader, QLatin1String("Target"))});
  });
  return relationships;
}

// What a cell's style makes of its number; serialToValue picks a date, a time or both by it.
enum class NumberKind { number, date, time, dateTime };

// Whether a number format shows a date, a time or both: built-in ids by their table, custom
// codes by their date and time letters outside quotes, escapes and brackets.
NumberKind numberKindOf(int formatId, const QString& formatCode) {
  // The id is judged before the code, so a custom code stored under one of these ids has no say.
  if ((formatId >= 14 && formatId <= 17) || (formatId >= 27 && formatId <= 31) || (formatId >= 34 && formatId <= 36) ||
      (formatId >= 50 && formatId <= 58)) {
    return NumberKind::date;
  }
  if ((formatId >= 18 && formatId <= 21) || (formatId >= 32 && formatId <= 33) || (formatId >= 45 && formatId <= 47)) {
    return NumberKind::time;
  }
  if (formatId == 22) return NumberKind::dateTime;
  // An id outside the table without a code of its own, such as 0, shows a plain number.
  if (formatCode.isEmpty()) return NumberKind::number;
  // Strips literal text and display hints: the "d" of [Red]0.00 would otherwise make it a date.
  // The lookahead spares elapsed-time brackets, so [h]:mm keeps its "h" and counts as a time.
  static const QRegularExpression hidden(QStringLiteral(R"("[^"]*"|\\.|\[(?![hms]+\])[^\]]*\])"));
  const QString letters = QString(formatCode).remove(hidden).toLower();
  const bool hasDate = letters.contains(u'y') || letters.contains(u'd');
  const bool hasTime = letters.contains(u'h') || letters.contains(u's');
  const bool hasMonthOrMinute = letters.contains(u'm');
  if (hasDate && hasTime) return NumberKind::dateTime;
  // An "m" means minutes beside hours or seconds and months otherwise: "mm:ss" is a time, "mmm" a
  // date.
  if (hasDate || (hasMonthOrMinute && !hasTime)) return NumberKind::date;
  if (hasTime) return NumberKind::time;
  return NumberKind::number;
}

// Splits a serial into whole days and milliseconds. In the 1900 system 45292.5 is 45292 days after
// 1899-12-30, which is 2024-01-01, plus 43,200,000 ms, which is 12:00. The caller has already kept
// out negative serials and those past the last day.
QVariant serialToValue(double serial, NumberKind kind, bool date1904) {
  const double whole = std::floor(serial);
  qint64 millis = std::llround((serial - whole) * 86'400'000.0);
  qint64 days = static_cast<qint64>(whole);
  // Rounding can fill the day: a fraction of 0.999999999999 gives 86,400,000 ms. QTime would wrap
  // that to midnight, so the day it stands for is carried over.
  if (millis >= 86'400'000) {
    millis -= 86'400'000;
    ++days;
  }
  QDate date;
  if (date1904) {
    // This system counts from 0, so serial 1 is 1904-01-02, and it needs no correction for a day
    // in 1900.
    date = QDate(1904, 1, 1).addDays(days);
  } else {
    // Serial 60 is the 29 February 1900 that never was; serials before it start a day later.
    date = days < 61 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
  }
  const QTime time = QTime(0, 0).addMSecs(static_cast<int>(millis));
  switch (kind) {
    case NumberKind::date:
      // A date format hides the time but the serial still holds it, so 45292.5 comes back with its
      // 12:00 instead of being cut to the day.
      if (millis == 0) return date;
      return QDateTime(date, time);
    case NumberKind::time:
      // A serial under one day is a bare time of day. From 1 on a QTime could not hold it: 1.5, or
      // 36 hours, becomes a date with 12:00.
      if (days == 0) return time;
      return QDateTime(date, time);
    default:
      return QDateTime(date, time);
  }
}

// "B12" as the column 1 and row 11; none when the reference is missing or malformed.
std::optional<std::pair<qint64, qint64>> cellPosition(const QString& reference) {
  qint64 column = 0;
  qsizetype i = 0;
  for (; i < reference.size() && reference.at(i).isLetter(); ++i) {
    const char16_t letter = reference.at(i).toUpper().unicode();
    // isLetter() also accepts letters outside A to Z, which have no place in a column name.
    if (letter < u'A' || letter > u'Z') return std::nullopt;
    // Base 26 with digits from 1 to 26 and no zero: "AB" is 1 * 26 + 2 = 28, returned as the
    // zero-based 27.
    column = column * 26 + (letter - u'A' + 1);
    // Tested at each letter, so a long run of letters ends here before the product can overflow.
    // 16384 is the column XFD.
    if (column > 16384) return std::nullopt;
  }
  // Digits without letters, or letters without digits, name no cell.
  if (i == 0 || i == reference.size()) return std::nullopt;
  bool ok = false;
  const qint64 row = reference.mid(i).toLongLong(&ok);
  if (!ok || row < 1 || row > kWorkbookRowLimit) return std::nullopt;
  return std::pair{column - 1, row - 1};
}

// A cell as the XML writes it, before type, style or shared strings are applied. A child element
// that is absent is none, while an empty one is an empty string; the conversions rely on that
// difference.
struct RawCell {
  qint64 column = 0;
  QString type;
  int style = 0;
  std::optional<QString> value;
  std::optional<QString> inlineText;
  std::optional<QString> formula;
};

// The index is zero-based. The cells keep the order of the file, which may skip or repeat columns.
struct RawRow {
  qint64 index = 0;
  std::vector<RawCell> cells;
};

// Gathers the rows in a single walk. `cell` points at the cell being read and `text` at the string
// that takes the character data; while `text` is null, whitespace between elements is dropped.
std::vector<RawRow> rawRowsOf(const QByteArray& content) {
  std::vector<RawRow> rows;
  RawCell* cell = nullptr;
  QString* text = nullptr;  // the text being collected (a value, a formula, an inline run)
  bool inPhonetic = false;
  walkXml(
      content,
      [&](QXmlStreamReader& reader) {
        const QStringView name = reader.name();
        if (name == QLatin1String("row")) {
          cell = nullptr;
          text = nullptr;
          const QString numberText = attributeOf(reader, QLatin1String("r"));
          bool ok = false;
          const qint64 number = numberText.toLongLong(&ok);
          // A row beyond the sheet's last one is malformed, as a cell reference beyond it is.
          if (ok && number > kWorkbookRowLimit) throw WorkbookReadFailure();
          // A row with no usable number follows the one before it: after row 5, index 4, it gets
          // index 5.
          const qint64 index = ok && number >= 1 ? number - 1 : (rows.empty() ? 0 : rows.back().index + 1);
          // Catches a row that passes the end by counting on from the last one, which the check of
          // the written number cannot see.
          if (index >= kWorkbookRowLimit) throw WorkbookReadFailure();
          rows.push_back({index, {}});
        } else if (name == QLatin1String("c") && !rows.empty()) {
          RawRow& row = rows.back();
          RawCell next;
          const QString reference = attributeOf(reader, QLatin1String("r"));
          if (const auto position = cellPosition(reference)) {
            // The column alone is taken from the reference; the row comes from the enclosing
            // element.
            next.column = position->first;
          } else if (!reference.isEmpty()) {
            throw WorkbookReadFailure();
          } else {
            // A cell without a reference stands right of its neighbour: after "C4", column 2, it
            // gets column 3.
            next.column = row.cells.empty() ? 0 : row.cells.back().column + 1;
          }
          next.type = attributeOf(reader, QLatin1String("t"));
          // A missing or unreadable style gives 0, the first cell format.
          next.style = attributeOf(reader, QLatin1String("s")).toInt();
          row.cells.push_back(std::move(next));
          // Taken after push_back, which may move the cells and leave earlier pointers into them
          // dangling.
          cell = &row.cells.back();
        } else if (cell && name == QLatin1String("v")) {
          // Set at the start tag, so that <v/> is an empty value and not a missing one.
          cell->value = QString();
          text = &*cell->value;
        } else if (cell && name == QLatin1String("f")) {
          cell->formula = QString();
          text = &*cell->formula;
        } else if (cell && name == QLatin1String("is")) {
          // `text` is left alone here: the "t" elements inside do the collecting, which keeps the
          // whitespace between runs out of the cell.
          cell->inlineText = QString();
        } else if (cell && name == QLatin1String("rPh")) {
          // Phonetic guides have "t" elements of their own, which are reading aids and not part of
          // the cell's text.
          inPhonetic = true;
        } else if (cell && cell->inlineText && !inPhonetic && name == QLatin1String("t")) {
          // Runs add to the same string, so "Ap" and "ple" in two runs read as "Apple".
          text = &*cell->inlineText;
        }
      },
      [&](QXmlStreamReader& reader) {
        if (text) text->append(reader.text());
      },
      [&](QXmlStreamReader& reader) {
        const QStringView name = reader.name();
        if (name == QLatin1String("c")) cell = nullptr;
        if (name == QLatin1String("rPh")) inPhonetic = false;
        if (name == QLatin1String("v") || name == QLatin1String("f") || name == QLatin1String("t")) text = nullptr;
      });
  return rows;
}

// One reading of a workbook in one mode. read() fills the date system, shared strings and cell
// kinds before it converts a sheet, because the cell conversions depend on them. These members
// accumulate, so an instance is good for one read().
class WorkbookReader {
public:
  WorkbookReader(const WorkbookParts& parts, WorkbookReadMode mode) : m_parts(parts), m_mode(mode) {}

  std::vector<WorkbookSheet> read() {
    // Stands when the root relationships are missing or name no office document.
    QString workbookName = QStringLiteral("xl/workbook.xml");
    for (const Relationship& relationship : relationshipsOf(m_parts, QStringLiteral("_rels/.rels"))) {
      // Compared by its ending, since the transitional and strict forms of the format use
      // different URI prefixes.
      if (relationship.type.endsWith(QLatin1String("/officeDocument"))) workbookName = resolvePartName({}, relationship.target);
    }
    const QString folder = workbookName.section(u'/', 0, -2);
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a workbook at the archive root gives
    // "_rels/workbook.xml.rels".
    const QString relsName = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") +
                             workbookName.section(u'/', -1) + QStringLiteral(".rels");
    const QHash<QString, Relationship> relationships = relationshipsOf(m_parts, relsName);

    QStringList sheetParts;
    walkXml(m_parts.require(workbookName), [&](QXmlStreamReader& reader) {
      if (reader.name() == QLatin1String("workbookPr")) {
        const QString flag = attributeOf(reader, QLatin1String("date1904"));
        m_date1904 = flag == QLatin1String("1") || flag == QLatin1String("true");
      }
      if (reader.name() != QLatin1String("sheet")) return;
      const auto relationship = relationships.constFind(attributeOf(reader, QLatin1String("id")));
      // A listed sheet that cannot be located fails the reading; leaving it out would shift the
      // position of the sheets after it.
      if (relationship == relationships.constEnd()) throw WorkbookReadFailure();
      sheetParts.append(resolvePartName(folder, relationship->target));
    });
    // The hash has no fixed order, which does not matter here: strings and styles do not depend on
    // each other, and both are in place before the first row is converted.
    for (const Relationship& relationship : relationships) {
      if (relationship.type.endsWith(QLatin1String("/sharedStrings"))) {
        readSharedStrings(m_parts.require(resolvePartName(folder, relationship.target)));
      }
      // The plain reader never opens the styles, so a damaged style part does not stop it.
      if (relationship.type.endsWith(QLatin1String("/styles")) && m_mode == WorkbookReadMode::typed) {
        readStyles(m_parts.require(resolvePartName(folder, relationship.target)));
      }
    }
    std::vector<WorkbookSheet> sheets;
    for (const QString& part : sheetParts) {
      const std::vector<RawRow> rows = rawRowsOf(m_parts.require(part));
      sheets.push_back(m_mode == WorkbookReadMode::typed ? typedSheet(rows) : plainSheet(rows));
    }
    return sheets;
  }

private:
  void readSharedStrings(const QByteArray& content) {
    QString* current = nullptr;
    bool inText = false;
    bool inPhonetic = false;
    walkXml(
        content,
        [&](QXmlStreamReader& reader) {
          if (reader.name() == QLatin1String("si")) {
            // An item without text still takes its place: cells name strings by position, and a
            // gap would shift the ones that follow.
            m_sharedStrings.append(QString());
            // Fetched anew for each item, as appending may move the list's strings.
            current = &m_sharedStrings.last();
          } else if (reader.name() == QLatin1String("rPh")) {
            inPhonetic = true;
          } else if (reader.name() == QLatin1String("t")) {
            inText = !inPhonetic;
          }
        },
        [&](QXmlStreamReader& reader) {
          if (current && inText) current->append(reader.text());
        },
        [&](QXmlStreamReader& reader) {
          if (reader.name() == QLatin1String("t")) inText = false;
          if (reader.name() == QLatin1String("rPh")) inPhonetic = false;
          if (reader.name() == QLatin1String("si")) current = nullptr;
        });
  }

  void readStyles(const QByteArray& content) {
    // Looked up during the same walk, which works because the format places the custom number
    // formats ahead of the cell formats.
    QHash<int, QString> customFormats;
    // "xf" elements also stand under the named styles' list; a cell's style number counts just
    // those within "cellXfs".
    bool inCellFormats = false;
    walkXml(
        content,
        [&](QXmlStreamReader& reader) {
          const QStringView name = reader.name();
          if (name == QLatin1String("numFmt")) {
            customFormats.insert(attributeOf(reader, QLatin1String("numFmtId")).toInt(),
                                 attributeOf(reader, QLatin1String("formatCode")));
          } else if (name == QLatin1String("cellXfs")) {
            inCellFormats = true;
          } else if (inCellFormats && name == QLatin1String("xf")) {
            const int formatId = attributeOf(reader, QLatin1String("numFmtId")).toInt();
            m_cellKinds.push_back(numberKindOf(formatId, customFormats.value(formatId)));
          }
        },
        {},
        [&](QXmlStreamReader& reader) {
          if (reader.name() == QLatin1String("cellXfs")) inCellFormats = false;
        });
  }

  // A cell's text from the shared table. An index that names no text of the table is a damaged
  // workbook for both readers: its digits are no product's name.
  QString sharedString(const QString& index) const {
    bool ok = false;
    const qsizetype position = index.trimmed().toLongLong(&ok);
    // "0" names the first text; a negative index, one equal to the table's size and one that is
    // not a number all fail.
    if (!ok || position < 0 || position >= m_sharedStrings.size()) throw WorkbookReadFailure();
    return m_sharedStrings.at(position);
  }

  // Converts by the cell's declared type and, for numbers, by its style. What it cannot interpret
  // throws, which gives up the typed reading of the whole workbook and not of this cell alone.
  WorkbookCell typedValue(const RawCell& cell) const {
    if (cell.type == QLatin1String("inlineStr")) return cell.inlineText ? WorkbookCell(*cell.inlineText) : std::nullopt;
    // A formula saved without a result appears as its own text, such as "=A1+B1"; with neither
    // formula nor value the cell is empty.
    if (!cell.value) return cell.formula ? WorkbookCell(QStringLiteral("=") + *cell.formula) : std::nullopt;
    const QString& value = *cell.value;
    if (cell.type == QLatin1String("s")) return sharedString(value);
    // Formula results that are text, and error codes such as #N/A, stay text.
    if (cell.type == QLatin1String("str") || cell.type == QLatin1String("e")) return value;
    if (cell.type == QLatin1String("b")) {
      if (value.trimmed() == QLatin1String("1")) return true;
      if (value.trimmed() == QLatin1String("0")) return false;
      throw WorkbookReadFailure();
    }
    if (cell.type == QLatin1String("d")) {
      const QDateTime moment = QDateTime::fromString(value.trimmed(), Qt::ISODateWithMs);
      if (!moment.isValid()) throw WorkbookReadFailure();
      return moment;
    }
    // A cell without a type is a number, the same as "n".
    if (!cell.type.isEmpty() && cell.type != QLatin1String("n")) throw WorkbookReadFailure();
    if (value.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> number = json::parseDecimalNumber(value);
    if (!number) throw WorkbookReadFailure();
    // Style 0 passes even when no cell formats were read, as in a workbook without a style part,
    // and then means a plain number. A higher index must name a format.
    if (cell.style < 0 || (cell.style > 0 && cell.style >= static_cast<int>(m_cellKinds.size()))) throw WorkbookReadFailure();
    const NumberKind kind = cell.style < static_cast<int>(m_cellKinds.size()) ? m_cellKinds[static_cast<std::size_t>(cell.style)]
                                                                              : NumberKind::number;
    // A number outside the calendar's serials stays a number, as spreadsheets leave it undisplayed.
    if (kind == NumberKind::number || *number < 0 || !(*number < kLastWorkbookDateSerial + 1)) return *number;
    return serialToValue(*number, kind, m_date1904);
  }

  // Looks at the type just to resolve shared strings and never at the style, so a date stays its
  // serial digits, "45292", and a boolean stays "1". A bad shared string index still throws.
  WorkbookCell plainValue(const RawCell& cell) const {
    if (cell.inlineText) return *cell.inlineText;
    if (!cell.value) return cell.formula ? WorkbookCell(QStringLiteral("=") + *cell.formula) : std::nullopt;
    if (cell.type == QLatin1String("s")) return sharedString(*cell.value);
    return *cell.value;
  }

  WorkbookSheet typedSheet(const std::vector<RawRow>& rows) const {
    qint64 rowCount = 0;
    qint64 width = 0;
    // The extent comes from the cells, so trailing row elements without cells add no rows.
    for (const RawRow& row : rows) {
      for (const RawCell& cell : row.cells) {
        rowCount = std::max(rowCount, row.index + 1);
        width = std::max(width, cell.column + 1);
      }
    }
    // A single far cell is enough to exceed the limit: XFD1000 alone asks for 1000 * 16384 =
    // 16,384,000 cells. The test must come before the allocation below.
    if (rowCount * width > maxTypedWorkbookCells) throw WorkbookReadFailure();
    // Rows and cells the file leaves out remain as empty cells, so a position in the vectors
    // equals the position in the sheet. A cell given twice keeps its last value.
    WorkbookSheet sheet(static_cast<std::size_t>(rowCount), WorkbookRow(static_cast<std::size_t>(width)));
    for (const RawRow& row : rows) {
      for (const RawCell& cell : row.cells) {
        sheet[static_cast<std::size_t>(row.index)][static_cast<std::size_t>(cell.column)] = typedValue(cell);
      }
    }
    return sheet;
  }

  // Appends rows in file order without using their index: rows 1 and 5 of a sheet that holds no
  // others land at positions 0 and 1. Each row is as wide as its rightmost cell, so widths may
  // differ.
  WorkbookSheet plainSheet(const std::vector<RawRow>& rows) const {
    WorkbookSheet sheet;
    for (const RawRow& row : rows) {
      WorkbookRow values;
      for (const RawCell& cell : row.cells) {
        // Grown, never shrunk, so cells already stored survive when a later one names a lower
        // column.
        if (cell.column >= static_cast<qint64>(values.size())) values.resize(static_cast<std::size_t>(cell.column + 1));
        values[static_cast<std::size_t>(cell.column)] = plainValue(cell);
      }
      sheet.push_back(std::move(values));
    }
    return sheet;
  }

  const WorkbookParts& m_parts;
  WorkbookReadMode m_mode;
  QStringList m_sharedStrings;
  // Indexed by a cell's style number; stays empty in plain mode.
  std::vector<NumberKind> m_cellKinds;
  bool m_date1904 = false;
};

}  // namespace

namespace product_workbook {

// Makes workbook relationship targets relative and empties inline-string cells that lack text.
// Each part concerned is parsed once to find its edits and, if there are some, once more to apply
// them; the contents of other entries pass through untouched.
QByteArray normalizeWorkbook(const QByteArray& bytes) {
  std::vector<WorkbookEntry> entries = readZipEntries(bytes);
  bool changed = false;
  for (WorkbookEntry& entry : entries) {
    const bool isRelationships = entry.name == workbookRelsEntry;
    // The ending keeps out the sheets' own relationship parts, such as
    // xl/worksheets/_rels/sheet1.xml.rels.
    const bool isWorksheet =
        entry.name.startsWith(QLatin1String("xl/worksheets/")) && entry.name.endsWith(QLatin1String(".xml"));
    if (!isRelationships && !isWorksheet) continue;
    // Decoded and parsed even when nothing needs repair, so a malformed sheet fails here, with the
    // entry's name in the message, before a reader runs.
    const QString text = utf8EntryText(entry);
    const QHash<qint64, ElementEdit> edits =
        isRelationships ? relationshipEdits(entry.name, text) : emptyInlineStringEdits(entry.name, text);
    if (edits.isEmpty()) continue;
    entry.content = rewriteXml(entry.name, text, edits);
    changed = true;
  }
  // Without edits the caller gets the very bytes it passed in, with no repacking.
  return changed ? writeZipEntries(entries) : bytes;
}

// Texts that differ just in case or spacing share a key: "  Unit \n Price " becomes "unit price".
// Trimming first leaves no blank at the ends.
QString lookupKey(const QString& text) {
  static const QRegularExpression whitespace(QStringLiteral("\\s+"));
  return text.trimmed().toLower().replace(whitespace, QStringLiteral(" "));
}

QString cellText(const WorkbookCell& cell) {
  // An empty cell and an empty text both come out as an empty string.
  if (!cell) return {};
  switch (cell->typeId()) {
    case QMetaType::Double: {
      // Whole numbers as spreadsheets show them (12, not 12.0); others in their shortest form.
      const double number = cell->toDouble();
      // Below 1e15 a double holds whole numbers exactly, so the cast loses nothing; it also keeps
      // infinities and values too big for 64 bits away from the cast.
      if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15) {
        return QString::number(static_cast<qint64>(number));
      }
      return json::toText(Json(number));
    }
    case QMetaType::Bool:
      return cell->toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QDate:
      return cell->toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
      // serialToValue may have kept milliseconds; neither this form nor the one for date and time
      // shows them.
      return cell->toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
      return cell->toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
      return cell->toString();
  }
}

}  // namespace product_workbook

std::vector<WorkbookSheet> readProductImportWorkbook(const QByteArray& bytes) {
  // The repair's failures reach the caller as they are.
  const QByteArray repaired = product_workbook::normalizeWorkbook(bytes);
  // Unpacked again from the repaired bytes, so repaired and unchanged workbooks take the same
  // path. Declared before `parts`, which points into it.
  const std::vector<WorkbookEntry> entries = readZipEntries(repaired);
  const WorkbookParts parts(entries);
  for (const WorkbookReadMode mode : {WorkbookReadMode::typed, WorkbookReadMode::plain}) {
    try {
      // Each mode gets a fresh reader, so strings and styles gathered by a failed attempt do not
      // leak into the next.
      return WorkbookReader(parts, mode).read();
    } catch (const std::exception&) {
      // On to the next reader; only the last failure is reported, in the fixed words below.
    }
  }
  throw FormatError(couldNotReadWorkbook);
}

}  // namespace kivo
