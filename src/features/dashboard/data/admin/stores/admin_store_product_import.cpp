/*
 * Reads a products workbook, alone or out of a ZIP, into JSON payloads, one for each accepted row.
 * The archive reader yields the workbook's bytes and a table of pictures, which the parser takes
 * as arguments. The parser locates columns by header aliases, drops rows that fail on length, name
 * or price, and fills the other fields with fallbacks. Pieces of a pictures cell are looked up in
 * the archive first and then in the chosen folder. Storing and looking up archive pictures share
 * one key format, so both sides must change together.
 */
#include "features/dashboard/data/admin/stores/admin_store_product_import.h"

#include "core/errors/state_error.h"
#include "core/utils/json_read.h"
#include "features/dashboard/data/common/bounded_zip_reader.h"
#include "features/dashboard/data/common/folder_file_reference.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <cmath>
#include <memory>

namespace kivo {

namespace {

// Judges by the ending alone; the disk path decodes the bytes as well, the archive path does not.
bool adminImportIsPictureName(const QString& name) {
  const QString lower = name.toLower();
  for (const char* ending : {".jpg", ".jpeg", ".png", ".webp"}) {
    if (lower.endsWith(QLatin1String(ending))) return true;
  }
  return false;
}

QString adminImportFileName(const QString& path) {
  // lastIndexOf gives -1 when a separator is absent, so a bare name is cut at 0 and comes back
  // whole; "a/b\c.png" gives "c.png".
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

bool adminImportStartsInline(const QString& piece) {
  return piece.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         piece.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
         piece.startsWith(QLatin1String("data:image/"), Qt::CaseInsensitive);
}

// The columns with their header aliases, in the order they are tried.
struct AdminImportColumn {
  const char* field;
  std::vector<const char*> aliases;
};

// The parser indexes the result by position, so this order must stay that of the enum in
// parseAdminProductsSheets. Alias order matters too: a sheet with both "product" and "name"
// headers takes its names from "name".
const std::vector<AdminImportColumn>& adminImportColumns() {
  static const std::vector<AdminImportColumn> columns = {
      {"name", {"name", "product", "product name", "اسم المنتج", "المنتج"}},
      {"price", {"price", "السعر"}},
      {"description", {"description", "desc", "الوصف"}},
      {"category", {"category", "categories", "القسم", "التصنيف"}},
      {"section", {"section", "kitchen", "القسم الداخلي", "المطبخ"}},
      {"stock", {"stock", "quantity", "qty", "المخزون", "الكمية"}},
      {"sku", {"sku", "barcode", "باركود"}},
      {"images", {"images", "image", "image url", "الصور", "صورة"}},
      {"optionGroups", {"option_groups", "option groups", "options", "الإضافات", "الاختيارات"}},
      {"availableToday", {"available_today", "availabletoday", "available", "active", "متاح اليوم", "متاح"}},
  };
  return columns;
}

// The column of each field in `header` (-1 for none), in the order of adminImportColumns().
std::vector<qsizetype> adminImportColumnsOf(const WorkbookRow& header) {
  QStringList texts;
  for (const WorkbookCell& cell : header) texts << normalizeAdminExcelHeader(product_workbook::cellText(cell));
  std::vector<qsizetype> found;
  for (const AdminImportColumn& column : adminImportColumns()) {
    qsizetype at = -1;
    for (const char* alias : column.aliases) {
      // The alias goes through the same normalisation as the header, so "option_groups" is
      // compared as "option groups". When a header occurs twice, the leftmost column is used.
      at = texts.indexOf(normalizeAdminExcelHeader(QString::fromUtf8(alias)));
      if (at >= 0) break;
    }
    found.push_back(at);
  }
  return found;
}

// A row may be shorter than its header, and a field may have no column (-1); both read as an empty
// cell, so callers need no separate check.
QString adminImportCell(const WorkbookRow& row, qsizetype column) {
  if (column < 0 || column >= qsizetype(row.size())) return {};
  return product_workbook::cellText(row[std::size_t(column)]).trimmed();
}

std::optional<QString> adminImportDiskPicture(const QString& piece, const QString& folder) {
  if (!adminImportIsPictureName(piece)) return std::nullopt;
  const std::optional<QString> path = fileInsideFolder(piece, folder);
  if (!path) return std::nullopt;
  const QFileInfo info(*path);
  if (!info.isFile() || info.size() > kAdminImportPictureLimit) return std::nullopt;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // One byte past the limit is requested so that a file that grew after the size check is still
  // noticed: encodeAdminImportImageBytes then sees 2,097,153 bytes and returns none.
  const QByteArray bytes = file.read(kAdminImportPictureLimit + 1);
  // Only a real picture goes up: a file that merely carries a picture's name stays behind.
  if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) return std::nullopt;
  return encodeAdminImportImageBytes(QDir(folder).filePath(piece), bytes);
}

}  // namespace

std::optional<AdminProductsImportArchive> readAdminProductsImportArchive(const QByteArray& bytes, const QString& fileName) {
  if (!fileName.toLower().endsWith(QLatin1String(".zip"))) return std::nullopt;
  BoundedZipLimits limits;
  limits.maxEntryBytes = kAdminImportWorkbookLimit;
  limits.maxTotalBytes = kAdminImportArchiveLimit;
  // std::function copies its callable, so the flag lives behind a shared pointer that every copy
  // of the lambda sees. It relies on readBoundedZip asking once per file entry, in archive order.
  auto workbookSeen = std::make_shared<bool>(false);
  // Pictures are read up to their limit, the first workbook whole, and nothing else at all.
  limits.entryCap = [workbookSeen](const QString& path) -> std::optional<qint64> {
    if (path.toLower().endsWith(QLatin1String(".xlsx"))) {
      if (*workbookSeen) return 0;
      *workbookSeen = true;
      // No cap here means the workbook falls under maxEntryBytes, where exceeding the limit throws
      // instead of skipping the entry.
      return std::nullopt;
    }
    if (adminImportIsPictureName(path)) return kAdminImportPictureLimit;
    return 0;
  };
  std::vector<BoundedZipEntry> entries = readBoundedZip(bytes, limits);
  AdminProductsImportArchive archive;
  bool haveWorkbook = false;
  for (BoundedZipEntry& entry : entries) {
    if (!entry.isFile) continue;
    if (entry.path.toLower().endsWith(QLatin1String(".xlsx"))) {
      // Later workbooks arrive with no content because of their cap of 0, so assigning them would
      // wipe the first one.
      if (!haveWorkbook) archive.workbook = std::move(entry.content);
      haveWorkbook = true;
      continue;
    }
    if (!adminImportIsPictureName(entry.path)) continue;
    // A skipped picture is still recorded, with no bytes, so that resolveAdminImportImage can tell
    // "in the archive but too large" from "not in the archive".
    const std::optional<QByteArray> picture = entry.skipped ? std::nullopt : std::optional<QByteArray>(entry.content);
    archive.pictures.insert(normalizeAdminArchivePath(entry.path), picture);
    // The second key lets a cell name a picture without its folder. With "a/x.png" and then
    // "b/x.png", the key "x.png" holds the second, while the full paths still reach both.
    archive.pictures.insert(adminImportFileName(entry.path).toLower(), picture);
  }
  if (!haveWorkbook) throw StateError(QStringLiteral("ZIP import must contain one .xlsx file."));
  return archive;
}

QString normalizeAdminExcelHeader(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[\\s_-]+"));
  return text.trimmed().toLower().replace(separators, QStringLiteral(" "));
}

QString normalizeAdminArchivePath(const QString& path) {
  QString key = path;
  key.replace(QLatin1Char('\\'), QLatin1Char('/'));
  qsizetype lead = 0;
  while (lead < key.size() && key[lead] == QLatin1Char('/')) ++lead;
  return key.mid(lead).toLower();
}

QStringList splitAdminImportImages(const QString& cell) {
  // A data URI contains ";" and "," itself, so splitting would break it. A cell that starts with
  // one therefore counts as a single picture.
  if (cell.startsWith(QLatin1String("data:image/"), Qt::CaseInsensitive)) return {cell};
  static const QRegularExpression separators(QStringLiteral("[\\r\\n,;|]+"));
  QStringList pieces;
  for (const QString& piece : cell.split(separators)) {
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) pieces << trimmed;
  }
  return pieces;
}

std::optional<QString> encodeAdminImportImageBytes(const QString& name, const QByteArray& bytes) {
  // The limit applies to the raw bytes; base64 makes the text about a third longer, so 2,097,152
  // bytes become 2,796,204 characters after the prefix.
  if (bytes.size() > kAdminImportPictureLimit) return std::nullopt;
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
  const char* type = extension == QLatin1String("png") ? "image/png" : extension == QLatin1String("webp") ? "image/webp" : "image/jpeg";
  return QStringLiteral("data:") + QLatin1String(type) + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64());
}

std::optional<QString> resolveAdminImportImage(const QString& piece, const std::optional<QString>& folder,
                                               const AdminImportPictures& pictures) {
  if (piece.isEmpty()) return std::nullopt;
  if (adminImportStartsInline(piece)) return piece;
  // The full path is tried before the bare name, so "a/x.png" finds its own entry even when
  // another folder's "x.png" holds the name key.
  for (const QString& key : {normalizeAdminArchivePath(piece), adminImportFileName(piece).toLower()}) {
    const auto found = pictures.constFind(key);
    if (found == pictures.constEnd()) continue;
    // A picture known to be too large ends the search here: neither the folder nor the plain text
    // is tried.
    if (!*found) return std::nullopt;
    return encodeAdminImportImageBytes(piece, **found);
  }
  // Unlike an oversized archive picture, a disk picture that is refused falls through, and the
  // piece is sent as its text.
  if (folder) {
    if (std::optional<QString> inlined = adminImportDiskPicture(piece, *folder)) return inlined;
  }
  return piece;
}

std::optional<bool> adminImportAvailability(const QString& cell) {
  const QString text = cell.trimmed().toLower();
  if (text == QLatin1String("true") || text == QLatin1String("yes") || text == QLatin1String("1") || text == QString::fromUtf8("نعم")) return true;
  if (text == QLatin1String("false") || text == QLatin1String("no") || text == QLatin1String("0") || text == QString::fromUtf8("لا")) return false;
  return std::nullopt;
}

std::vector<Json> parseAdminProductsSheets(const std::vector<WorkbookSheet>& sheets, const std::optional<QString>& folder,
                                           const AdminImportPictures& pictures,
                                           const std::vector<AdminStoreProductSummary>& storeProducts,
                                           std::vector<int>* tooLongRows) {
  // These values index `columns`, so they follow adminImportColumns(). The length check also loops
  // from `name` to `availableToday`, which must stay first and last.
  enum { name, price, description, category, section, stock, sku, images, optionGroups, availableToday };
  // The store's own availability by SKU and by name; of two products with one key, the first.
  QHash<QString, bool> availableBySku;
  QHash<QString, bool> availableByName;
  for (const AdminStoreProductSummary& product : storeProducts) {
    const QString skuKey = product_workbook::lookupKey(product.sku);
    const QString nameKey = product_workbook::lookupKey(product.name);
    // Empty keys are kept out, otherwise a row without a SKU could take the availability of some
    // product without one.
    if (!skuKey.isEmpty() && !availableBySku.contains(skuKey)) availableBySku.insert(skuKey, product.isActive);
    if (!nameKey.isEmpty() && !availableByName.contains(nameKey)) availableByName.insert(nameKey, product.isActive);
  }
  // A known SKU decides even when the row's name belongs to another product; the name is consulted
  // only when the SKU is not found.
  const auto ownAvailability = [&](const QString& rowSku, const QString& rowName) {
    const auto bySku = availableBySku.constFind(product_workbook::lookupKey(rowSku));
    if (bySku != availableBySku.constEnd()) return *bySku;
    return availableByName.value(product_workbook::lookupKey(rowName), true);
  };
  std::vector<Json> payloads;
  for (const WorkbookSheet& sheet : sheets) {
    if (sheet.size() < 2) continue;
    const std::vector<qsizetype> columns = adminImportColumnsOf(sheet.front());
    // Without both columns no row could pass the checks below, so the whole sheet is passed over
    // and the other sheets still count.
    if (columns[name] < 0 || columns[price] < 0) continue;
    for (std::size_t r = 1; r < sheet.size(); ++r) {
      const WorkbookRow& row = sheet[r];
      const auto cell = [&](int field) { return adminImportCell(row, columns[std::size_t(field)]); };
      // A cell longer than any product's is no product's: the row is left out, and said so.
      bool tooLong = false;
      for (int field = name; field <= availableToday; ++field) {
        const qsizetype limit = field == images ? kMaxImportPicturesCellChars : kMaxImportTextCellChars;
        tooLong = tooLong || cell(field).size() > limit;
      }
      if (tooLong) {
        // `r` counts from 0 with the header at 0, so the first product row, r = 1, is reported as
        // 2. Numbers from several sheets share this list without saying which sheet they mean.
        if (tooLongRows) tooLongRows->push_back(int(r) + 1);
        continue;
      }
      const QString productName = cell(name);
      if (productName.isEmpty()) continue;
      // A comma is taken as the decimal sign: "12,5" is parsed as "12.5".
      const std::optional<double> amount = json::parseDecimalNumber(cell(price).replace(QLatin1Char(','), QLatin1Char('.')));
      // A price of 0 is accepted; a negative or unreadable one drops the row without an entry in
      // `tooLongRows`.
      if (!amount || *amount < 0) continue;
      Json payload = Json::object();
      payload["name"] = productName.toStdString();
      payload["price"] = *amount;
      payload["availableToday"] = adminImportAvailability(cell(availableToday)).value_or(ownAvailability(cell(sku), productName));
      payload["description"] = cell(description).toStdString();
      const QString categoryText = cell(category);
      payload["categories"] = categoryText.isEmpty() ? Json::array() : Json::array({categoryText.toStdString()});
      payload["section"] = cell(section).toStdString();
      const QString stockText = cell(stock);
      static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
      // The pattern admits only digits with an optional sign, so "3.0" or "5 pcs" counts as no
      // number and the stock becomes 0; the row is kept.
      const std::optional<std::int64_t> count = whole.match(stockText).hasMatch() ? json::parseDecimalInteger(stockText) : std::nullopt;
      payload["stock"] = count.value_or(0);
      payload["sku"] = cell(sku).toStdString();
      QStringList resolved;
      for (const QString& piece : splitAdminImportImages(cell(images))) {
        const std::optional<QString> value = resolveAdminImportImage(piece, folder, pictures);
        // Duplicates are found on the resolved value, not on the piece: "pics/a.png|a.png" sends
        // one picture when both lead to the same archive entry.
        if (value && !value->isEmpty() && !resolved.contains(*value)) resolved << *value;
      }
      if (!resolved.isEmpty()) {
        Json list = Json::array();
        for (const QString& value : resolved) list.push_back(value.toStdString());
        payload["images"] = std::move(list);
      }
      const QString groupsText = cell(optionGroups);
      if (!groupsText.isEmpty()) {
        Json groups = json::parseBoundedOrDiscarded(groupsText.toStdString());
        // Text that does not parse to an array leaves the key out, and the product is still
        // imported without its groups.
        if (groups.is_array()) payload["optionGroups"] = std::move(groups);
      }
      payloads.push_back(std::move(payload));
    }
  }
  return payloads;
}

std::vector<Json> parseAdminProductsExcel(const QByteArray& workbook, const std::optional<QString>& folder,
                                          const AdminImportPictures& pictures,
                                          const std::vector<AdminStoreProductSummary>& storeProducts,
                                          std::vector<int>* tooLongRows) {
  return parseAdminProductsSheets(readProductImportWorkbook(workbook), folder, pictures, storeProducts, tooLongRows);
}

std::int64_t adminImportCount(const Json& reply, const char* key) {
  const Json* value = json::find(reply, key);
  if (!value) return 0;
  const double number = json::toDoubleLenient(*value);
  // Converting a double outside the 64-bit range is undefined in C++. That range ends near
  // 9.22e18, so the bound of 9e18 stays inside it, and the finite check covers NaN and infinity.
  if (!std::isfinite(number) || std::fabs(number) >= 9e18) return 0;
  // Truncation goes towards zero: 3.9 gives 3 and -3.9 gives -3.
  return static_cast<std::int64_t>(std::trunc(number));
}

}  // namespace kivo
