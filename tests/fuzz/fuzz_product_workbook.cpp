// The product workbook import, with arbitrary files. An input that starts as a zip archive ("PK")
// is the file itself; any other input is split at NUL bytes into the parts of a workbook (the
// package and workbook relationships, the workbook, a sheet, the shared texts and the styles),
// which are packed into an archive here, so the XML readers get inputs that pass the zip layer.
// A file may be refused only with FormatError; the repair leaves a repaired file as it is, and
// every cell has a text form. The administrators' import reads the same bytes as its archive and
// its sheets.

#include "fuzz_support.h"

#include "core/errors/format_error.h"
#include "core/errors/state_error.h"
#include "features/dashboard/data/admin/stores/admin_store_product_import.h"
#include "features/dashboard/data/common/product_import_workbook.h"
#include "features/dashboard/data/seller/product_workbook_import.h"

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

  // The same bytes as a ZIP import: a workbook entry, or the fixed refusal.
  try {
    if (const std::optional<product_import::ImportArchive> archive = product_import::readImportArchive(file, QStringLiteral("import.zip"))) {
      for (const product_import::ArchiveImage& image : archive->images) (void)archive->resolveImage(image.name);
    }
  } catch (const FormatError&) {
  } catch (const StateError& error) {
    require(error.message() == QStringLiteral("ZIP import must contain one .xlsx or .xls file."), "only the missing workbook is refused so");
  }

  // The administrators' ZIP import: the workbook and its pictures, each picture within its limit.
  AdminImportPictures pictures;
  try {
    if (std::optional<AdminProductsImportArchive> archive = readAdminProductsImportArchive(file, QStringLiteral("import.zip"))) {
      for (const std::optional<QByteArray>& picture : std::as_const(archive->pictures)) {
        require(!picture || picture->size() <= kAdminImportPictureLimit, "no picture above the limit is kept");
      }
      pictures = std::move(archive->pictures);
    }
  } catch (const FormatError&) {
  } catch (const StateError& error) {
    require(error.message() == QStringLiteral("ZIP import must contain one .xlsx file."), "only the missing workbook is refused so");
  }

  std::vector<WorkbookSheet> sheets;
  try {
    sheets = readProductImportWorkbook(file);
  } catch (const FormatError&) {
    return 0;
  }
  // The same sheets as the administrators' import reads them: every payload has a name and a price of at least 0.
  for (const Json& product : parseAdminProductsSheets(sheets, std::nullopt, pictures)) {
    require(!product.value("name", std::string()).empty(), "a payload has a name");
    require(product.at("price").is_number() && product.at("price").get<double>() >= 0, "a payload has a price of at least 0");
  }
  // The rows as the import reads them: every cell through the header, price, image and option rules.
  const product_import::ExcelImportPayload payload = product_import::parseExcelSheets(sheets);
  int previous = 1;
  for (const product_import::ExcelRow& row : payload.rows) {
    require(row.rowNumber == previous + 1, "kept rows are numbered one after another");
    previous = row.rowNumber;
    require(row.errors.contains(QStringLiteral("name")) == row.name.isEmpty(), "a row without a name has the name error");
    require(row.name.size() <= kMaxImportTextCellChars && row.description.size() <= kMaxImportTextCellChars,
            "no text longer than a product's reaches a row");
    require(row.errors.contains(QStringLiteral("tooLong")) == !row.tooLongColumns.isEmpty(), "a refused cell refuses its row");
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
