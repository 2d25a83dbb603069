#pragma once

// The product workbook as the import reads it: the accepted files, the ZIP with its pictures,
// the header aliases, the row and cell rules, the option-group cell and the image references.
// Nothing here touches a screen or the service.

#include "features/customer/domain/product_option_group.h"
#include "features/dashboard/data/seller/product_image_upload.h"
#include "features/dashboard/data/common/product_import_workbook.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace kivo {

class ProductImageCodec;

namespace product_import {

// The columns in their canonical order (the export's header texts), each with its header aliases
// in the order they are tried. The template guide shows the same table.
const std::vector<std::pair<QString, QStringList>>& columnAliases();
QStringList aliasesOf(const QString& key);

// ---- The ZIP import ------------------------------------------------------------------------------

struct ArchiveImage {
  QString name;  // the entry's file name, case kept
  QByteArray bytes;
};

struct ImportArchive {
  QByteArray workbookBytes;
  QHash<QString, int> imagesByKey;  // lookup key -> index into images; the first entry keeps a key
  std::vector<ArchiveImage> images;
  // The image a cell reference names: none for blank, "http(s)://" and storage references.
  std::optional<ArchiveImage> resolveImage(const QString& reference) const;
};

// How many entries and bytes an import archive may hold.
inline constexpr int kImportArchiveMaxEntries = 5000;
inline constexpr qint64 kImportArchiveMaxBytes = 512LL * 1024 * 1024;

// None unless the file name ends in ".zip" (any case): then the bytes are the workbook. Throws
// StateError "ZIP import must contain one .xlsx or .xls file." when no entry is a workbook, and
// the archive reader's FormatError for a damaged archive.
std::optional<ImportArchive> readImportArchive(const QByteArray& bytes, const QString& fileName);
// An ".xlsx" or ".xls" entry outside "__MACOSX/", no Office lock file ("~$" names) and no
// path holding "/~" (a folder or a name below the top that starts with "~").
bool isExcelArchivePath(const QString& path);
bool isImportImageArchivePath(const QString& path);
// The full key (trimmed, "\" as "/", leading "/" removed, lower-cased), the base name, and the
// path below a top-level "images/" folder; repeats and empty keys dropped.
QStringList archiveLookupKeys(const QString& pathOrReference);
QString archiveBaseName(const QString& path);
// An archive picture as an in-memory file; its MIME type follows the name's extension.
PickedProductImage archiveImageFile(const ArchiveImage& image);

// ---- Reading the rows ----------------------------------------------------------------------------

struct ExcelRow {
  int rowNumber = 0;
  QString name;
  QString description;
  QString category;
  QString section;
  QString sku;
  QString stock;
  double price = 0;  // NaN when the cell is not numeric
  QStringList images;
  QString optionGroupsText;
  bool hasOptionGroupsColumn = false;
  // The columns (keys of columnAliases(), in its order) whose cell is longer than any product's
  // (kMaxImportTextCellChars, kMaxImportPicturesCellChars for pictures): their texts stay empty
  // and the row is refused.
  QStringList tooLongColumns;
  QStringList errors;  // "name", "price", "optionGroups", "tooLong", in that order
};

struct ExcelImportPayload {
  std::vector<ExcelRow> rows;
  QStringList missingRequiredColumns;
};

// The workbook's sheets read with readProductImportWorkbook (its typed reader, then its plain
// one); throws when neither reads the bytes.
ExcelImportPayload parseExcel(const QByteArray& workbookBytes);
// The same over sheets already read.
ExcelImportPayload parseExcelSheets(const std::vector<WorkbookSheet>& sheets);
QString normalizeExcelHeader(const QString& text);
// The price as the workbook reads it: every "," a thousands separator; none when it is no number.
std::optional<double> readWorkbookPrice(const QString& text);
QStringList parseImages(const QString& cell);

struct ParsedOptionGroups {
  std::vector<ProductOptionGroup> groups;
  QStringList errors;
};
struct ParsedOptionValue {
  QString label;
  double priceDelta = 0;
};
ParsedOptionGroups parseOptionGroups(const QString& cell);
std::optional<ParsedOptionGroups> parseOptionGroupsFromJson(const QString& text);
std::optional<ParsedOptionValue> parseOptionValueToken(const QString& token);
QString excelOptionId(const QString& label, const QString& fallback);

// ---- Image references ----------------------------------------------------------------------------

// A "data:image/(png|jpg|jpeg|webp);base64,..." reference as an in-memory picture.
std::optional<PickedProductImage> dataUrlImportImage(const QString& reference);
// A picture on the seller's disk. Only a path with a picture extension whose bytes decode
// resolves; a relative path resolves only inside `folder`, compared by canonical path, so ".."
// and symbolic links never lead out; storage and web references never resolve locally.
std::optional<PickedProductImage> resolveLocalImportImage(const QString& reference, const std::optional<QString>& folder,
                                                          const ProductImageCodec& codec);

}  // namespace product_import
}  // namespace kivo
