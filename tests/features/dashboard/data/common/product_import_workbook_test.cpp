// The product workbook reader on small XLSX archives built here entry by entry, so each test shows
// the XML that matters.

#include "features/dashboard/data/common/product_import_workbook.h"

#include "core/errors/format_error.h"

#include <QBuffer>
#include <QDate>
#include <QTime>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <gtest/gtest.h>

#include <map>

namespace kivo {
namespace {

using product_workbook::cellText;
using product_workbook::normalizeWorkbook;

using Entries = std::vector<std::pair<QString, QByteArray>>;

// Builds the archive in memory and keeps the order of the given entries. The bytes returned are
// complete just because the archive is closed before the return.
QByteArray zipOf(const Entries& entries) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QuaZip zip(&buffer);
  EXPECT_TRUE(zip.open(QuaZip::mdCreate));
  for (const auto& [name, content] : entries) {
    QuaZipFile file(&zip);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
    file.write(content);
    // QuaZip writes one entry at a time, so this entry must be closed before the next turn of the
    // loop opens another.
    file.close();
  }
  // Closing writes the zip's central directory into the buffer. Returned before this, the bytes
  // would be an archive that no reader can list.
  zip.close();
  return bytes;
}

// Gives the entries back in archive order as name and content, the same shape zipOf takes, so a
// test can compare what went in with what came out.
Entries unzip(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  QuaZip zip(&buffer);
  EXPECT_TRUE(zip.open(QuaZip::mdUnzip));
  Entries entries;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    QuaZipFile file(&zip);
    file.open(QIODevice::ReadOnly);
    entries.emplace_back(zip.getCurrentFileName(), file.readAll());
  }
  return entries;
}

const QByteArray declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const QByteArray mainNs = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
const QByteArray relNs = R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

QByteArray worksheet(const QByteArray& rows) {
  return declaration + "<worksheet " + mainNs + " " + relNs + "><sheetData>" + rows + "</sheetData></worksheet>";
}

// The ids matter: rId1 is the one that workbook.xml names for its sheet. Just the sheet target
// varies, so a test can write it as absolute while the styles and shared strings targets stay
// relative.
QByteArray workbookRels(const QByteArray& sheetTarget) {
  return declaration +
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target=")" +
         sheetTarget +
         R"("/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
         R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
         "</Relationships>";
}

// A one-sheet workbook: "Products", with a date style (1), a time style (2) and two shared texts.
Entries workbookEntries(const QByteArray& sheetRows, const QByteArray& sheetTarget = "worksheets/sheet1.xml") {
  // Tests change entries by position, so the order here is part of the contract: 2 is the
  // workbook, 3 its relationships, 6 the worksheet. The second shared text is split into the runs
  // "Ko" and "shary" plus a phonetic "x"; it must read as "Koshary", with the runs joined and the
  // phonetic part left out.
  return {
      {"[Content_Types].xml", declaration + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
      {"_rels/.rels",
       declaration + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                     R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
                     "</Relationships>"},
      {"xl/workbook.xml", declaration + "<workbook " + mainNs + " " + relNs +
                              R"(><sheets><sheet name="Products" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels", workbookRels(sheetTarget)},
      {"xl/styles.xml", declaration + "<styleSheet " + mainNs +
                            R"(><numFmts count="1"><numFmt numFmtId="164" formatCode="hh:mm"/></numFmts>)"
                            R"(<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/></cellXfs></styleSheet>)"},
      {"xl/sharedStrings.xml", declaration + "<sst " + mainNs +
                                   R"(><si><t>Name</t></si><si><r><t>Ko</t></r><r><t>shary</t></r><rPh><t>x</t></rPh></si></sst>)"},
      {"xl/worksheets/sheet1.xml", worksheet(sheetRows)},
      {"xl/worksheets/_rels/sheet1.xml.rels", declaration + R"(<Relationships Target="/xl/kept.xml"/>)"},
  };
}

// A missing name is recorded as a failure and gives empty bytes, so the calling test goes on and
// its own checks on the content still report.
QByteArray entry(const Entries& entries, const QString& name) {
  for (const auto& [entryName, content] : entries) {
    if (entryName == name) return content;
  }
  ADD_FAILURE() << "no entry " << name.toStdString();
  return {};
}

std::vector<std::vector<QString>> texts(const WorkbookSheet& sheet) {
  std::vector<std::vector<QString>> rows;
  for (const WorkbookRow& row : sheet) {
    rows.emplace_back();
    for (const WorkbookCell& cell : row) rows.back().push_back(cell ? cellText(cell) : QStringLiteral("<none>"));
  }
  return rows;
}

// Covers both repairs in one archive: the absolute sheet target, and inline string cells without
// any text element (B1 with an empty <is/>, D1 with no child at all). C1 holds a single space and
// B2 a rich text run, and both must survive untouched.
TEST(ProductImportWorkbook, AbsoluteTargetsAndEmptyInlineStringsAreRepairedWhileBlanksStay) {
  const QByteArray rows =
      R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is/></c>)"
      R"(<c r="C1" t="inlineStr"><is><t xml:space="preserve"> </t></is></c><c r="D1" t="inlineStr"/></row>)"
      R"(<row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2" t="inlineStr"><is><r><t>Hot</t></r></is></c></row>)";
  const QByteArray original = zipOf(workbookEntries(rows, "/xl/worksheets/sheet1.xml"));
  const Entries repaired = unzip(normalizeWorkbook(original));
  // The same eight entries that went in: a repair rewrites contents but neither drops nor adds an
  // entry.
  ASSERT_EQ(repaired.size(), 8u);
  // The target becomes relative to the folder of the workbook, so "/xl/worksheets/sheet1.xml"
  // loses its "/xl/" prefix. The styles target was relative already and stays as it was.
  EXPECT_TRUE(entry(repaired, "xl/_rels/workbook.xml.rels").contains(R"(Target="worksheets/sheet1.xml")"));
  EXPECT_TRUE(entry(repaired, "xl/_rels/workbook.xml.rels").contains(R"(Target="styles.xml")"));
  const QByteArray sheet = entry(repaired, "xl/worksheets/sheet1.xml");
  EXPECT_TRUE(sheet.startsWith(declaration)) << sheet.toStdString();
  // The cell stays in place with its reference but loses its type along with the empty content, so
  // it reads as a cell without a value and the columns after it do not shift.
  EXPECT_TRUE(sheet.contains(R"(<c r="B1"/>)")) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains(R"(<c r="D1"/>)")) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains(R"(<t xml:space="preserve"> </t>)")) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains(R"(<c r="B2" t="inlineStr"><is><r><t>Hot</t></r></is></c>)")) << sheet.toStdString();
  // Target rewriting is limited to the workbook's relationships. The worksheet's own relationships
  // also hold an absolute "/xl/" target, and they must come through byte for byte.
  EXPECT_EQ(entry(repaired, "xl/worksheets/_rels/sheet1.xml.rels"), declaration + R"(<Relationships Target="/xl/kept.xml"/>)");

  const std::vector<WorkbookSheet> sheets = readProductImportWorkbook(original);
  ASSERT_EQ(sheets.size(), 1u);
  // Row 2 has cells in A and B alone but the sheet is four columns wide, so the row is filled up
  // with two cells without a value.
  EXPECT_EQ(texts(sheets[0]), (std::vector<std::vector<QString>>{{"Name", "<none>", " ", "<none>"},
                                                                 {"Koshary", "Hot", "<none>", "<none>"}}));
}

TEST(ProductImportWorkbook, AWorkbookNeedingNoRepairIsPassedOnAsTheVeryBytes) {
  const QByteArray original = zipOf(workbookEntries(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>A</t></is></c></row>)"));
  const QByteArray result = normalizeWorkbook(original);
  EXPECT_EQ(result, original);
  // QByteArray shares its data between copies, so equal pointers prove that the input itself was
  // handed back. An archive rebuilt with equal bytes would pass the check above but not this one.
  EXPECT_EQ(result.constData(), original.constData());
}

// The cell has an empty inline string, which would be repaired if it were written <c>. As <x:c> it
// does not match, although the namespace is the same, so the input must come back as the same
// buffer.
TEST(ProductImportWorkbook, NamesAreMatchedAsWrittenSoAPrefixedCellIsNoCell) {
  const QByteArray prefixed = declaration + R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                                            R"(<x:sheetData><x:row r="1"><x:c r="A1" t="inlineStr"><x:is/></x:c></x:row></x:sheetData></x:worksheet>)";
  Entries entries = workbookEntries("");
  // Position 6 is the worksheet in the list that workbookEntries gives.
  entries[6].second = prefixed;
  const QByteArray original = zipOf(entries);
  EXPECT_EQ(normalizeWorkbook(original).constData(), original.constData());
}

// Row 2 is absent from the XML and C1 is absent from row 1, yet both must show up: the reader
// places cells by their references and fills the gaps. The width is four because D is the last
// column used.
TEST(ProductImportWorkbook, TheTypedReaderPadsRowsToTheSheetWidthAndReadsDatesFromTheStyles) {
  const QByteArray rows =
      R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>12.5</v></c><c r="D1" t="b"><v>1</v></c></row>)"
      R"(<row r="3"><c r="A3" s="1"><v>45292</v></c><c r="B3" s="2"><v>0.5</v></c><c r="C3" t="str"><f>A1</f><v>Name</v></c>)"
      R"(<c r="D3"><v>7</v></c></row>)";
  const std::vector<WorkbookSheet> sheets = readProductImportWorkbook(zipOf(workbookEntries(rows)));
  ASSERT_EQ(sheets.size(), 1u);
  const WorkbookSheet& sheet = sheets[0];
  ASSERT_EQ(sheet.size(), 3u);
  for (const WorkbookRow& row : sheet) EXPECT_EQ(row.size(), 4u);
  EXPECT_EQ(sheet[0][1], QVariant(12.5));
  EXPECT_EQ(sheet[0][2], std::nullopt);
  EXPECT_EQ(sheet[0][3], QVariant(true));
  for (const WorkbookCell& cell : sheet[1]) EXPECT_EQ(cell, std::nullopt);  // the empty row between
  // Style 1 points to number format 14, a date, so the serial 45292 becomes a day: day 45292 of
  // the 1900 calendar is 2024-01-01.
  EXPECT_EQ(sheet[2][0], QVariant(QDate(2024, 1, 1)));
  // Style 2 uses the custom format hh:mm. The serial counts in days, so 0.5 is half a day, or
  // 12:00.
  EXPECT_EQ(sheet[2][1], QVariant(QTime(12, 0)));
  // A formula cell gives its stored result "Name", not the formula text "A1".
  EXPECT_EQ(sheet[2][2], QVariant(QStringLiteral("Name")));
  // A whole number prints without a decimal part, and the date below prints in ISO form.
  EXPECT_EQ(cellText(sheet[2][3]), "7");
  EXPECT_EQ(cellText(sheet[2][0]), "2024-01-01");
}

// "12 EGP" stands in a cell without a type, where a number is expected, so the typed read fails
// and the plain one returns the text as it is. The row lengths tell the readers apart: the rows
// have 1, 0 and 2 cells here, while the typed reader would have filled all of them to 2.
TEST(ProductImportWorkbook, ATypedFailureFallsBackToThePlainReader) {
  const QByteArray rows = R"(<row r="1"><c r="A1"><v>12 EGP</v></c></row><row r="2"/><row r="3"><c r="B3" t="s"><v>1</v></c></row>)";
  const std::vector<WorkbookSheet> sheets = readProductImportWorkbook(zipOf(workbookEntries(rows)));
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(texts(sheets[0]), (std::vector<std::vector<QString>>{{"12 EGP"}, {}, {"<none>", "Koshary"}}));
}

TEST(ProductImportWorkbook, FailuresOfTheRepairComeFirstThenTheWorkbookMessage) {
  struct Case {
    const char* rule;
    QByteArray bytes;
    QString message;  // empty: any message but the workbook's
  };
  Entries noWorkbook = workbookEntries("");
  // Removes xl/workbook.xml, leaving relationships and a worksheet that no workbook names.
  noWorkbook.erase(noWorkbook.begin() + 2);
  Entries doctype = workbookEntries("");
  doctype[6].second = R"(<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaaaa">]><worksheet>&a;</worksheet>)";
  Entries badUtf8 = workbookEntries("");
  // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is a plain "(" and cannot continue it.
  badUtf8[6].second = worksheet("<row><c t=\"inlineStr\"><is><t>\xC3\x28</t></is></c></row>");
  Entries unclosed = workbookEntries("");
  unclosed[3].second = "<Relationships><Relationship Target=\"/xl/a.xml\">";
  // The first five inputs must fail with a text of their own, before a reader is tried. The last
  // one gets past the repair and fails in both readers, which is where the general workbook
  // message comes from.
  const Case cases[] = {
      {"an old binary workbook is no zip archive", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'), {}},
      {"text is no zip archive", "Name,Price\nTea,5\n", {}},
      {"a document type declaration is refused", zipOf(doctype), {}},
      {"malformed UTF-8 in a worksheet", zipOf(badUtf8), {}},
      {"relationships that are not well formed", zipOf(unclosed), {}},
      {"a zip without a workbook reads with neither reader", zipOf(noWorkbook), "Could not read the Excel workbook."},
  };
  for (const Case& c : cases) {
    try {
      readProductImportWorkbook(c.bytes);
      // A recorded failure does not leave the function, so the remaining cases still run.
      ADD_FAILURE() << c.rule << ": no failure";
    } catch (const FormatError& error) {
      if (c.message.isEmpty()) {
        EXPECT_NE(error.message(), "Could not read the Excel workbook.") << c.rule;
        EXPECT_FALSE(error.message().isEmpty()) << c.rule;
      } else {
        EXPECT_EQ(error.message(), c.message) << c.rule;
      }
    }
  }
}

TEST(ProductImportWorkbook, ASharedTextIndexOutsideTheTableMakesTheWorkbookDamaged) {
  // The table holds two texts (0 and 1); an index that names none is no cell text of any reader.
  for (const char* index : {"999999999", "2", "-1", "x", ""}) {
    // The bad index sits in row 2, behind a valid row 1. The plain reader must refuse it as well:
    // a fallback that returned the raw "2" would pass an index off as product data.
    const QByteArray rows = QByteArray(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="2"><c r="A2" t="s"><v>)") + index +
                            "</v></c></row>";
    try {
      const std::vector<WorkbookSheet> sheets = readProductImportWorkbook(zipOf(workbookEntries(rows)));
      // Checks the shape first, so the failure text does not index into a sheet or row that is not
      // there.
      const bool twoRows = sheets.size() == 1 && sheets[0].size() == 2 && !sheets[0][1].empty();
      ADD_FAILURE() << "index \"" << index << "\" was read, as \"" << (twoRows ? cellText(sheets[0][1][0]).toStdString() : "?") << "\"";
    } catch (const FormatError& error) {
      EXPECT_EQ(error.message(), "Could not read the Excel workbook.") << index;
    }
  }
  // The last text of the table is still a text.
  const QByteArray last = R"(<row r="1"><c r="A1" t="s"><v>1</v></c></row>)";
  EXPECT_EQ(texts(readProductImportWorkbook(zipOf(workbookEntries(last))).at(0)), (std::vector<std::vector<QString>>{{"Koshary"}}));
}

TEST(ProductImportWorkbook, RowsBeyondTheSheetAreMalformedAndSerialsBeyondTheCalendarStayNumbers) {
  // A sheet ends at row 1048576. The first input uses the largest signed 64-bit number, from which
  // counting on would overflow; the second is one row too far; in the third a row without a number
  // follows the last one and so would be 1048577.
  for (const QByteArray& rows : {
           QByteArray(R"(<row r="9223372036854775807"><c><v>1</v></c><c><v>2</v></c></row>)"),
           QByteArray(R"(<row r="1048577"><c><v>1</v></c></row>)"),
           QByteArray(R"(<row r="1048576"><c><v>1</v></c></row><row><c><v>2</v></c></row>)"),
       }) {
    try {
      readProductImportWorkbook(zipOf(workbookEntries(rows)));
      ADD_FAILURE() << rows.toStdString() << ": no failure";
    } catch (const FormatError& error) {
      EXPECT_EQ(error.message(), "Could not read the Excel workbook.") << rows.toStdString();
    }
  }

  // Four serials in date or time styles. Only 2958465 falls inside the calendar, and the others
  // must stay the numbers they are, even 2958466.5, which is just past the last day.
  const QByteArray dates = R"(<row r="1"><c r="A1" s="1"><v>1e300</v></c><c r="B1" s="1"><v>2958465</v></c>)"
                           R"(<c r="C1" s="1"><v>2958466.5</v></c><c r="D1" s="2"><v>1e308</v></c></row>)";
  const std::vector<WorkbookSheet> sheets = readProductImportWorkbook(zipOf(workbookEntries(dates)));
  ASSERT_EQ(sheets.size(), 1u);
  ASSERT_EQ(sheets[0].size(), 1u);
  EXPECT_EQ(sheets[0][0][0], QVariant(1e300));
  EXPECT_EQ(sheets[0][0][1], QVariant(QDate(9999, 12, 31)));  // the calendar's last day
  EXPECT_EQ(sheets[0][0][2], QVariant(2958466.5));
  // Close to the largest double: turning these days into smaller units would overflow to infinity,
  // so the value must be kept as a number.
  EXPECT_EQ(sheets[0][0][3], QVariant(1e308));
}

TEST(ProductImportWorkbook, AnEntryInflatingFarBeyondAnyProductSheetIsRefused) {
  Entries entries = workbookEntries("");
  // One byte more than 64 MiB, in an entry that no relationship of the workbook names. It must
  // count all the same.
  entries.emplace_back("xl/media/huge.bin", QByteArray(64 * 1024 * 1024 + 1, '\0'));
  const QByteArray bomb = zipOf(entries);
  // Zeros compress to very little. This makes sure that the refusal below comes from the inflated
  // size and not from the size of the archive.
  ASSERT_LT(bomb.size(), 1024 * 1024);
  try {
    readProductImportWorkbook(bomb);
    ADD_FAILURE() << "the archive was inflated";
  } catch (const FormatError& error) {
    EXPECT_TRUE(error.message().contains("too large")) << error.message().toStdString();
  }
}

}  // namespace
}  // namespace kivo
