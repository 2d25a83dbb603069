#pragma once

// A store's products as the administrators import them: an XLSX workbook, or a ZIP archive that
// holds one workbook and its pictures, read into the payloads of the store's bulk creation.
// Nothing here touches a screen or the service.

#include "core/utils/json.h"
#include "features/dashboard/data/common/product_import_workbook.h"
#include "features/dashboard/domain/admin/stores/admin_product_records.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The largest picture that goes inside a payload (exactly 2 MiB is accepted).
inline constexpr qint64 kAdminImportPictureLimit = 2'097'152;
// An import archive's workbook and the whole archive are read up to the workbook reader's limits.
inline constexpr qint64 kAdminImportWorkbookLimit = 64LL * 1024 * 1024;
inline constexpr qint64 kAdminImportArchiveLimit = 256LL * 1024 * 1024;
// How many payloads go into one bulk request.
inline constexpr int kAdminImportBatchSize = 50;

// The pictures of an archive by lookup key (normalised path and lower-cased file name); none for
// a picture above the limit, which was left out unread.
using AdminImportPictures = QHash<QString, std::optional<QByteArray>>;

struct AdminProductsImportArchive {
  QByteArray workbook;
  AdminImportPictures pictures;
};

// An archive when `fileName` ends in ".zip" (any case), else none. Folder entries are skipped;
// the first ".xlsx" entry is the workbook, later ones are ignored unread; ".jpg", ".jpeg", ".png"
// and ".webp" entries are pictures (a later one replaces an earlier one under the same key);
// everything else is ignored unread. Throws FormatError for a damaged archive or one past the
// limits, StateError "ZIP import must contain one .xlsx file." without a workbook.
std::optional<AdminProductsImportArchive> readAdminProductsImportArchive(const QByteArray& bytes, const QString& fileName);

// A header as the columns are found: trimmed, lower-cased, every run of blanks, "_" and "-" one
// blank ("Option-Groups" -> "option groups").
QString normalizeAdminExcelHeader(const QString& text);
// An archive path as a lookup key: "\" as "/", leading "/" removed, lower-cased.
QString normalizeAdminArchivePath(const QString& path);
// A pictures cell: one data URI as it stands, else the trimmed pieces between runs of line
// breaks, ",", ";" and "|".
QStringList splitAdminImportImages(const QString& cell);
// "data:<type>;base64,<RFC 4648 text>" of `bytes`, the type by the extension of `name` ("png",
// "webp", else JPEG); none above the limit.
std::optional<QString> encodeAdminImportImageBytes(const QString& name, const QByteArray& bytes);

// What one piece of a pictures cell sends, or none when it is left out: web addresses and data
// URIs as they stand; an archive picture (by path, else by file name) as a data URI, none when
// above the limit; a picture beside the chosen file, read only when the piece is relative,
// resolves inside `folder`, ends in a picture extension, is within the limit and decodes as an
// image; any other piece as its text.
std::optional<QString> resolveAdminImportImage(const QString& piece, const std::optional<QString>& folder,
                                               const AdminImportPictures& pictures);

// An availability cell: "true", "yes", "1" or "نعم" (any case) is available, "false", "no", "0"
// or "لا" is not; anything else, an empty cell among them, says nothing.
std::optional<bool> adminImportAvailability(const QString& cell);

// The payloads of every usable row of every sheet that has a name and a price column, sheets in
// workbook order and rows in sheet order. Keys: "name", "price", "availableToday", "description",
// "categories", "section", "stock", "sku", then "images" and "optionGroups" when present.
// "availableToday" is the row's availability cell when it says one; otherwise that of the store's
// product the row stands for (in `storeProducts`, by its SKU when the row's is known there, else by
// its name), so an import changes no product's availability it does not give; true for a new
// product. A row with a cell of its columns longer than any product's (kMaxImportTextCellChars,
// for pictures kMaxImportPicturesCellChars) is left out, and its number in its sheet (the header
// is row 1) joins `tooLongRows` when given.
std::vector<Json> parseAdminProductsSheets(const std::vector<WorkbookSheet>& sheets, const std::optional<QString>& folder,
                                           const AdminImportPictures& pictures,
                                           const std::vector<AdminStoreProductSummary>& storeProducts = {},
                                           std::vector<int>* tooLongRows = nullptr);
// The same over a workbook's bytes (readProductImportWorkbook's FormatError when unreadable).
std::vector<Json> parseAdminProductsExcel(const QByteArray& workbook, const std::optional<QString>& folder,
                                          const AdminImportPictures& pictures,
                                          const std::vector<AdminStoreProductSummary>& storeProducts = {},
                                          std::vector<int>* tooLongRows = nullptr);

// A count of the bulk reply ("created", "updated"): a number or numeric text, truncated; else 0.
std::int64_t adminImportCount(const Json& reply, const char* key);

}  // namespace kivo
