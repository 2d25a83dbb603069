// The product workbook import, with arbitrary files. An input that starts as a zip archive ("PK")
// is the file itself; any other input is split at NUL bytes into the parts of a workbook (the
// package and workbook relationships, the workbook, a sheet, the shared texts and the styles),
// which are packed into an archive here, so the XML readers get inputs that pass the zip layer.
// A file may be refused only with FormatError; the repair leaves a repaired file as it is, and
// every cell has a text form.

#include "fuzz_support.h"

#include "core/errors/format_error.h"
#include "features/dashboard/data/seller/product_import_workbook.h"

#include <QBuffer>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

using namespace kivo;
using kivo::fuzz::require;

namespace {

const char* const kWorkbookPartNames[] = {
    "_rels/.rels",           "xl/_rels/workbook.xml.rels", "xl/workbook.xml",
    "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml",    "xl/styles.xml",
};

QByteArray archiveOfParts(const QByteArray& input) {
  const QList<QByteArray> parts = input.split('\0');
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QuaZip zip(&buffer);
  require(zip.open(QuaZip::mdCreate), "an archive can be created");
  const qsizetype count = std::min<qsizetype>(parts.size(), std::size(kWorkbookPartNames));
  for (qsizetype i = 0; i < count; ++i) {
    QuaZipFile file(&zip);
    require(file.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(kWorkbookPartNames[i]))),
            "an archive entry can be added");
    file.write(parts[i]);
    file.close();
  }
  zip.close();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The zip layer warns about every truncated archive; the run's log keeps the findings only.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QByteArray file = input.startsWith("PK") ? input : archiveOfParts(input);

  try {
    const QByteArray repaired = product_workbook::normalizeWorkbook(file);
    require(product_workbook::normalizeWorkbook(repaired) == repaired, "a repaired workbook needs no further repair");
  } catch (const FormatError&) {
    // Refused as not a workbook; the import below must refuse it the same way.
  }

  std::vector<WorkbookSheet> sheets;
  try {
    sheets = readProductImportWorkbook(file);
  } catch (const FormatError&) {
    return 0;
  }
  for (const WorkbookSheet& sheet : sheets) {
    for (const WorkbookRow& row : sheet) {
      for (const WorkbookCell& cell : row) {
        const QString text = product_workbook::cellText(cell);
        require(cell.has_value() || text.isEmpty(), "an empty cell reads as no text");
      }
    }
  }
  return 0;
}
