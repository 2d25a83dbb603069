/*
 * Turns a product workbook, alone or in a ZIP with its pictures, into rows that carry their own
 * errors. readImportArchive takes the workbook bytes out of the ZIP and indexes the pictures;
 * parseExcel reads the sheets, and parseExcelSheets finds columns through columnAliases() and
 * hands the cells to the price, picture and option-group parsers. A bad cell becomes a key in its
 * row's errors, so the other rows still load, while an archive without a workbook throws. Indexing
 * and lookup both build keys with archiveLookupKeys, so a change there affects both.
 */
#include "features/dashboard/data/seller/product_workbook_import.h"

#include "core/errors/state_error.h"
#include "core/utils/json.h"
#include "features/dashboard/data/common/bounded_zip_reader.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace kivo::product_import {

namespace {

const QString kNoWorkbookInArchive = QStringLiteral("ZIP import must contain one .xlsx or .xls file.");
// Entries must be lower-case, since hasPictureEnding lower-cases the path before comparing.
const QStringList kPictureEndings = {".jpg", ".jpeg", ".png", ".webp", ".gif", ".bmp", ".heic", ".heif"};

// The prefix must stand at the very start, so resolveImage trims the reference before asking.
bool isWebOrStorageReference(const QString& reference) {
  return reference.startsWith(QLatin1String("http://")) || reference.startsWith(QLatin1String("https://")) ||
         reference.startsWith(QLatin1String("/storage/")) || reference.startsWith(QLatin1String("storage/"));
}

bool hasPictureEnding(const QString& path) {
  const QString lower = path.toLower();
  for (const QString& ending : kPictureEndings) {
    if (lower.endsWith(ending)) return true;
  }
  return false;
}

// The name stands in for the MIME type, as the upload side derives the type from the extension; a
// type other than PNG or WebP gets the JPEG name.
QString mediaNameFor(const QString& mime) {
  if (mime == QLatin1String("image/png")) return QStringLiteral("image.png");
  if (mime == QLatin1String("image/webp")) return QStringLiteral("image.webp");
  return QStringLiteral("image.jpg");
}

}  // namespace

// Order matters twice: the outer order is the export's column order, and within a key the first
// alias found in the sheet wins. Aliases go through normalizeExcelHeader before lookup, so
// spelling variants that differ by spaces or marks meet in one key. Keys are resolved separately,
// so a header listed under two of them, such as "القسم", can fill both category and section.
const std::vector<std::pair<QString, QStringList>>& columnAliases() {
  static const std::vector<std::pair<QString, QStringList>> table = {
      {"name", {"name", "product", "title", "اسم", "الاسم", "اسم المنتج", "المنتج", "عنوان", "عنوان المنتج"}},
      {"description",
       {"description", "desc", "details", "product description", "description_text", "description text", "الوصف", "وصف", "تفاصيل",
        "وصف المنتج"}},
      {"price",
       {"price", "unit_price", "unit price", "السعر", "سعر", "سعر الوحدة", "سعر الوحده", "سعر_الوحدة", "سعر_الوحده", "سعر (جنيه)",
        "السعر (جنيه)", "price (egp)"}},
      {"category", {"category", "categories", "التصنيف", "تصنيف", "الفئة", "فئة", "القسم", "قسم", "الأقسام", "اقسام"}},
      {"section", {"section", "kitchen", "sectionname", "section_name", "مطبخ", "المطبخ", "قسم", "القسم"}},
      {"stock", {"stock", "quantity", "qty", "المخزون", "مخزون", "الكمية", "كمية", "عدد"}},
      {"sku", {"sku", "barcode", "bar code", "باركود", "باركود المنتج", "كود", "كود المنتج"}},
      {"images",
       {"images", "image", "image1", "image2", "image3", "image_url", "image url", "photo", "photos", "صورة", "صور", "صوره", "الصور",
        "الصورة", "رابط صورة", "رابط الصور"}},
      {"option_groups", {"option_groups", "optiongroups", "options", "addons", "additions", "extras", "modifiers", "variants"}},
  };
  return table;
}

QStringList aliasesOf(const QString& key) {
  for (const auto& [name, aliases] : columnAliases()) {
    if (name == key) return aliases;
  }
  return {};
}

// ---- The ZIP import ------------------------------------------------------------------------------

bool isExcelArchivePath(const QString& path) {
  QString lower = path;
  // Backslashes change first, because the folder tests below look for "/": "Docs\~$Menu.xlsx"
  // becomes "docs/~$menu.xlsx" and is refused.
  lower.replace(QLatin1Char('\\'), QLatin1Char('/'));
  lower = lower.toLower();
  // Office's owner lock files ("~$name.xlsx") are no workbooks, in the top folder as in any other.
  return !lower.startsWith(QLatin1String("__macosx/")) && !lower.contains(QLatin1String("/~")) &&
         !archiveBaseName(lower).startsWith(QLatin1String("~$")) &&
         (lower.endsWith(QLatin1String(".xlsx")) || lower.endsWith(QLatin1String(".xls")));
}

bool isImportImageArchivePath(const QString& path) {
  QString normalized = path;
  normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return hasPictureEnding(normalized);
}

// A path without a slash comes back whole, and one that ends in a slash gives an empty name.
QString archiveBaseName(const QString& path) {
  QString normalized = path;
  normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const qsizetype slash = normalized.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? normalized : normalized.mid(slash + 1);
}

// Used for archive entries and cell references alike, so both sides agree on case and slashes.
// "Images\Hot\Tea.JPG" gives "images/hot/tea.jpg", "tea.jpg" and "hot/tea.jpg", in that order; the
// full path comes first so that an exact match beats a shared base name.
QStringList archiveLookupKeys(const QString& pathOrReference) {
  QString full = pathOrReference.trimmed();
  full.replace(QLatin1Char('\\'), QLatin1Char('/'));
  while (full.startsWith(QLatin1Char('/'))) full.remove(0, 1);
  full = full.toLower();
  QStringList keys;
  const auto add = [&keys](const QString& key) {
    if (!key.isEmpty() && !keys.contains(key)) keys << key;
  };
  add(full);
  add(archiveBaseName(full).toLower());
  if (full.startsWith(QLatin1String("images/"))) add(full.mid(7));
  return keys;
}

// Takes the first key that hits. A cell with "hot/tea.jpg" finds the entry "images/hot/tea.jpg" by
// its key below "images/", and a cell naming a different folder can still match through the base
// name alone.
std::optional<ArchiveImage> ImportArchive::resolveImage(const QString& reference) const {
  const QString trimmed = reference.trimmed();
  if (trimmed.isEmpty() || isWebOrStorageReference(trimmed)) return std::nullopt;
  for (const QString& key : archiveLookupKeys(trimmed)) {
    const auto found = imagesByKey.constFind(key);
    // The stored index stays right only while images is neither reordered nor shortened after
    // indexing.
    if (found != imagesByKey.constEnd()) return images[std::size_t(*found)];
  }
  return std::nullopt;
}

std::optional<ImportArchive> readImportArchive(const QByteArray& bytes, const QString& fileName) {
  // The name decides, not the content: without the ".zip" ending the bytes are not looked at here,
  // and the caller treats them as the workbook itself.
  if (!fileName.toLower().endsWith(QLatin1String(".zip"))) return std::nullopt;
  BoundedZipLimits limits;
  limits.maxEntries = kImportArchiveMaxEntries;
  limits.maxTotalBytes = kImportArchiveMaxBytes;
  std::vector<BoundedZipEntry> entries = readBoundedZip(bytes, limits);
  ImportArchive archive;
  bool haveWorkbook = false;
  for (BoundedZipEntry& entry : entries) {
    if (!entry.isFile) continue;
    // The first workbook in entry order is used. A later one fails this test, then the picture
    // test below, and is passed over.
    if (!haveWorkbook && isExcelArchivePath(entry.path)) {
      archive.workbookBytes = entry.content;
      haveWorkbook = true;
      continue;
    }
    if (!isImportImageArchivePath(entry.path)) continue;
    // Read before push_back, so it equals the position the new picture gets.
    const int index = int(archive.images.size());
    // The content is moved out of the entry; the loop below needs nothing but entry.path after
    // this.
    archive.images.push_back(ArchiveImage{archiveBaseName(entry.path), std::move(entry.content)});
    for (const QString& key : archiveLookupKeys(entry.path)) {
      // QHash::insert would replace an existing value. With "a/tea.jpg" and then "b/tea.jpg", the
      // key "tea.jpg" stays with the first, while both full paths remain reachable.
      if (!archive.imagesByKey.contains(key)) archive.imagesByKey.insert(key, index);
    }
  }
  if (!haveWorkbook) throw StateError(kNoWorkbookInArchive);
  return archive;
}

// The path stays empty on purpose: a PickedProductImage with a path is read from disk, one without
// uses its bytes.
PickedProductImage archiveImageFile(const ArchiveImage& image) {
  return PickedProductImage{QString(), image.name, image.bytes};
}

// ---- Reading the rows ----------------------------------------------------------------------------

QString normalizeExcelHeader(const QString& text) {
  QString value = text.trimmed().toLower();
  if (value.isEmpty()) return value;
  static const QRegularExpression whitespace(QStringLiteral("\\s+"));
  // Spaces and marks go before the currency words, so "Price (EGP)" becomes "price(egp)",
  // "priceegp" and at last "price". A header made up of nothing but such parts ends empty, and
  // parseExcelSheets ignores it.
  value.remove(whitespace);
  for (const QChar mark : QStringLiteral("_-.()[]{}")) value.remove(mark);
  value.remove(QStringLiteral("egp"));
  value.remove(QStringLiteral("جنيه"));
  value.remove(QStringLiteral("جم"));
  return value;
}

// Commas are dropped, never read as a decimal mark: "1,250.50" gives 1250.5 and "12,5" gives 125.
// A sign is accepted, so "-5" is a number here.
std::optional<double> readWorkbookPrice(const QString& text) {
  QString value = text.trimmed();
  value.remove(QLatin1Char(','));
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
  if (!number.match(value).hasMatch()) return std::nullopt;
  bool ok = false;
  const double parsed = value.toDouble(&ok);
  // The pattern puts no bound on the exponent, so "1e999" passes it and is turned away here.
  if (!ok || !std::isfinite(parsed)) return std::nullopt;
  return parsed;
}

QStringList parseImages(const QString& cell) {
  const QString trimmed = cell.trimmed();
  if (trimmed.isEmpty()) return {};
  // A data URL has a comma before its payload, so splitting would cut it in two. A cell that
  // starts with one is therefore taken as a single picture.
  if (trimmed.startsWith(QLatin1String("data:image/"), Qt::CaseInsensitive)) return {trimmed};
  // A run of separators counts as one, and trimming clears the rest: "a.jpg, b.jpg|c.jpg" gives
  // three references. Repeats are kept; parseExcelSheets drops them.
  static const QRegularExpression separators(QStringLiteral("[,\\n|]+"));
  QStringList out;
  for (const QString& part : trimmed.split(separators)) {
    const QString piece = part.trimmed();
    if (!piece.isEmpty()) out << piece;
  }
  return out;
}

// "Extra Cheese!" becomes "extra_cheese_" and then "extra_cheese". A label without a-z or 0-9,
// such as an Arabic one, shrinks to nothing and takes the fallback. Removing one underscore at
// each end is enough, because runs have been collapsed by then.
QString excelOptionId(const QString& label, const QString& fallback) {
  QString id = label.trimmed().toLower();
  static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
  static const QRegularExpression underscores(QStringLiteral("_+"));
  id.replace(others, QStringLiteral("_"));
  id.replace(underscores, QStringLiteral("_"));
  if (id.startsWith(QLatin1Char('_'))) id.remove(0, 1);
  if (id.endsWith(QLatin1Char('_'))) id.chop(1);
  return id.isEmpty() ? fallback : id;
}

// Has three outcomes: none when the text is no JSON array, which sends parseOptionGroups on to the
// text grammar; errors without groups when an element is unusable; otherwise the groups. "[]" is
// valid and gives neither groups nor errors.
std::optional<ParsedOptionGroups> parseOptionGroupsFromJson(const QString& text) {
  const Json decoded = json::parseBoundedOrDiscarded(text.toStdString());
  if (decoded.is_discarded() || !decoded.is_array()) return std::nullopt;
  ParsedOptionGroups parsed;
  try {
    for (std::size_t at = 0; at < decoded.size(); ++at) {
      const Json& element = decoded[at];
      if (!element.is_object()) return ParsedOptionGroups{{}, {QStringLiteral("Options JSON must be a list of groups.")}};
      ProductOptionGroup group = ProductOptionGroup::fromJson(element, int(at));
      if (group.name.trimmed().isEmpty() || group.values.empty()) {
        // One bad element refuses the whole list, including groups already parsed before it.
        return ParsedOptionGroups{{}, {QStringLiteral("Each options JSON group must include a name and values.")}};
      }
      parsed.groups.push_back(std::move(group));
    }
  } catch (const std::exception&) {
    // An element that throws while being read counts as "not our JSON", so the cell falls back to
    // the text grammar instead of ending the import.
    return std::nullopt;
  }
  return parsed;
}

// "Large (+10)" gives "Large" and 10, "Large=10,5" gives "Large" and 10.5, and plain "Large" costs
// 0. Unlike in the price column, a comma here is a decimal mark. Both patterns need the price at
// the end of the token, so text after it makes the whole token a label.
std::optional<ParsedOptionValue> parseOptionValueToken(const QString& token) {
  const QString trimmed = token.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  static const QRegularExpression bracketed(QStringLiteral("^(.*?)\\s*\\(\\s*([+-]?\\d+(?:[.,]\\d+)?)\\s*\\)$"));
  static const QRegularExpression assigned(QStringLiteral("^(.*?)[=:]\\s*([+-]?\\d+(?:[.,]\\d+)?)$"));
  for (const QRegularExpression* form : {&bracketed, &assigned}) {
    const QRegularExpressionMatch match = form->match(trimmed);
    if (!match.hasMatch()) continue;
    QString price = match.captured(2);
    price.replace(QLatin1Char(','), QLatin1Char('.'));
    return ParsedOptionValue{match.captured(1).trimmed(), price.toDouble()};
  }
  return ParsedOptionValue{trimmed, 0};
}

namespace {

// The values text split as the grammar says: at "|" when there is one, else at each "," with no
// digit on either side.
QStringList splitOptionValues(const QString& values) {
  // A single "|" switches the whole text to that separator, and commas then belong to the labels.
  if (values.contains(QLatin1Char('|'))) return values.split(QLatin1Char('|'));
  QStringList parts;
  QString current;
  for (qsizetype at = 0; at < values.size(); ++at) {
    const QChar ch = values[at];
    if (ch == QLatin1Char(',')) {
      const bool digitBefore = at > 0 && values[at - 1].isDigit();
      const bool digitAfter = at + 1 < values.size() && values[at + 1].isDigit();
      // A digit on one side is enough to keep the comma, so the price in "L=10,5" stays whole
      // while "Red, Blue" splits.
      if (!digitBefore && !digitAfter) {
        parts << current;
        current.clear();
        continue;
      }
    }
    current += ch;
  }
  // The last piece is added even when blank; parseOptionGroups skips blank tokens.
  parts << current;
  return parts;
}

}  // namespace

// Reads JSON first, then segments of the form "Name [flags]: values". "Size [multiple, max=2]:
// Small | Large=10*" gives the group "Size" with 0 to 2 choices, "Small" at 0 and "Large" at 10 as
// the default. A refused segment adds an error and the rest go on, so groups and errors can come
// back together.
ParsedOptionGroups parseOptionGroups(const QString& cell) {
  const QString text = cell.trimmed();
  if (text.isEmpty()) return {};
  if (std::optional<ParsedOptionGroups> json = parseOptionGroupsFromJson(text)) return *json;

  ParsedOptionGroups parsed;
  static const QRegularExpression segmentBreaks(QStringLiteral("(?:\\r?\\n)+|;;"));
  static const QRegularExpression flaggedHead(QStringLiteral("^(.*?)\\s*[\\[{](.*)[\\]}]\\s*$"),
                                              QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression minFlag(QStringLiteral("^min\\s*=\\s*(\\d+)$"));
  static const QRegularExpression maxFlag(QStringLiteral("^max\\s*=\\s*(\\d+)$"));
  static const QRegularExpression flagBreaks(QStringLiteral("[,|]"));
  QStringList segments;
  for (const QString& piece : text.split(segmentBreaks)) {
    if (const QString trimmed = piece.trimmed(); !trimmed.isEmpty()) segments << trimmed;
  }
  // Counts refused segments too, so a fallback id such as "group_2" tells the segment's place in
  // the cell.
  for (int number = 1; number <= segments.size(); ++number) {
    const QString& segment = segments[number - 1];
    const qsizetype colon = segment.indexOf(QLatin1Char(':'));
    // Covers a missing colon (-1), a colon with no name before it (0) and one with nothing after
    // it.
    if (colon <= 0 || colon == segment.size() - 1) {
      parsed.errors << QStringLiteral("Invalid option group: ") + segment;
      continue;
    }
    const QString head = segment.left(colon).trimmed();
    const QString valuesText = segment.mid(colon + 1).trimmed();
    if (valuesText.isEmpty()) {
      parsed.errors << QStringLiteral("Option group has no values: ") + head;
      continue;
    }
    QString name = head;
    QString flags;
    if (const QRegularExpressionMatch match = flaggedHead.match(head); match.hasMatch()) {
      name = match.captured(1).trimmed();
      flags = match.captured(2).trimmed();
    }
    if (name.isEmpty()) {
      parsed.errors << QStringLiteral("Option group name is required.");
      continue;
    }
    QString selection = QStringLiteral("single");
    QString pricing = QStringLiteral("delta");
    bool required = false;
    std::optional<qint64> minimum;
    std::optional<qint64> maximum;
    // Flags apply from left to right, so the later of two opposing ones wins; a word that fits no
    // branch has no effect.
    for (const QString& raw : flags.split(flagBreaks)) {
      const QString flag = raw.trimmed().toLower();
      if (flag.isEmpty()) continue;
      if (flag == QLatin1String("single") || flag == QLatin1String("multiple")) {
        selection = flag;
      } else if (flag == QLatin1String("required")) {
        required = true;
      } else if (flag == QLatin1String("optional")) {
        required = false;
      } else if (flag == QLatin1String("absolute") || flag == QLatin1String("delta")) {
        pricing = flag;
      } else if (const QRegularExpressionMatch low = minFlag.match(flag); low.hasMatch()) {
        // Twelve digits always fit a qint64, so toLongLong cannot overflow and return 0; the clamp
        // below then brings the number down to the count of values.
        minimum = low.captured(1).left(12).toLongLong();
      } else if (const QRegularExpressionMatch high = maxFlag.match(flag); high.hasMatch()) {
        maximum = high.captured(1).left(12).toLongLong();
      }
    }
    // Stands after the loop so that it overrides "multiple" wherever that flag was written.
    if (pricing == QLatin1String("absolute")) selection = QStringLiteral("single");

    std::vector<ProductOptionValue> values;
    const QStringList tokens = splitOptionValues(valuesText);
    for (int tokenNumber = 1; tokenNumber <= tokens.size(); ++tokenNumber) {
      QString token = tokens[tokenNumber - 1].trimmed();
      if (token.isEmpty()) continue;
      const QString original = token;
      bool isDefault = false;
      // The star has to go before parsing, because the price patterns are anchored at the end and
      // "10*" would match neither. A lone "*" leaves nothing, and the error then quotes the
      // original text.
      if (token.endsWith(QLatin1Char('*'))) {
        isDefault = true;
        token.chop(1);
        token = token.trimmed();
      }
      const std::optional<ParsedOptionValue> value = parseOptionValueToken(token);
      if (!value) {
        parsed.errors << QStringLiteral("Invalid option value: ") + original;
        continue;
      }
      ProductOptionValue option;
      // The fallback numbers the group and the token from 1, so the third token of the second
      // group becomes "value_2_3".
      option.id = excelOptionId(value->label, QStringLiteral("value_%1_%2").arg(number).arg(tokenNumber));
      option.label = value->label;
      option.priceDelta = value->priceDelta;
      option.isDefault = isDefault;
      values.push_back(std::move(option));
    }
    if (values.empty()) {
      parsed.errors << QStringLiteral("Option group has no valid values: ") + name;
      continue;
    }
    const qint64 count = qint64(values.size());
    qint64 low = 0;
    qint64 high = 1;
    if (selection == QLatin1String("single")) {
      low = required ? 1 : 0;
      high = 1;
    } else {
      // count is at least 1 here, since an empty group was refused above, and std::clamp needs its
      // lower bound not to exceed the upper. With three values, "required" alone gives 1 to 3, and
      // "min=2, max=9" gives 2 to 3.
      low = std::clamp<qint64>(minimum.value_or(required ? 1 : 0), 0, count);
      high = std::clamp<qint64>(maximum.value_or(count), 1, count);
    }
    // Contradicting flags such as "min=2, max=1" settle on the minimum, here 2 to 2.
    if (high < low) high = low;
    ProductOptionGroup group;
    group.id = excelOptionId(name, QStringLiteral("group_%1").arg(number));
    group.name = name;
    group.displayStyle = QStringLiteral("chips");
    group.selectionType = selection;
    group.pricingMode = pricing;
    group.required = required;
    group.minSelect = low;
    group.maxSelect = high;
    group.values = std::move(values);
    parsed.groups.push_back(std::move(group));
  }
  return parsed;
}

namespace {

// An unresolved column and a row shorter than the header both read as blank, so callers need no
// bounds check of their own.
QString workbookCellText(const WorkbookRow& row, std::optional<int> column) {
  if (!column || *column < 0 || *column >= int(row.size())) return {};
  return product_workbook::cellText(row[std::size_t(*column)]).trimmed();
}

}  // namespace

ExcelImportPayload parseExcelSheets(const std::vector<WorkbookSheet>& sheets) {
  ExcelImportPayload payload;
  // A running number: it starts below a header row, carries on from sheet to sheet and does not
  // count blank rows, so it can differ from the row shown in the workbook.
  int rowNumber = 2;
  for (const WorkbookSheet& sheet : sheets) {
    if (sheet.empty()) continue;
    QHash<QString, int> headers;
    const WorkbookRow& headerRow = sheet.front();
    for (int column = 0; column < int(headerRow.size()); ++column) {
      const QString normalized = normalizeExcelHeader(product_workbook::cellText(headerRow[std::size_t(column)]).trimmed());
      if (!normalized.isEmpty()) headers.insert(normalized, column);  // a later column wins
    }
    const auto col = [&headers](const QString& header) -> std::optional<int> {
      const auto found = headers.constFind(normalizeExcelHeader(header));
      if (found == headers.constEnd()) return std::nullopt;
      return *found;
    };
    // The order of the aliases decides, not that of the columns: with both "Title" and "Name" in a
    // sheet, "Name" is the product's name.
    const auto resolveCol = [&col](const QStringList& aliases) -> std::optional<int> {
      for (const QString& alias : aliases) {
        if (std::optional<int> found = col(alias)) return found;
      }
      return std::nullopt;
    };
    QHash<QString, std::optional<int>> columns;
    for (const auto& [key, aliases] : columnAliases()) columns.insert(key, resolveCol(aliases));
    std::vector<int> imageColumns;
    // The "images" aliases include "image1", so without this check a sheet with "image1" and
    // "image2" would list its first column twice.
    const auto addImageColumn = [&imageColumns](std::optional<int> column) {
      if (column && std::find(imageColumns.begin(), imageColumns.end(), *column) == imageColumns.end()) {
        imageColumns.push_back(*column);
      }
    };
    addImageColumn(columns.value(QStringLiteral("images")));
    for (const char* extra : {"image1", "image2", "image3"}) addImageColumn(col(QString::fromLatin1(extra)));
    // Missing columns are gathered over all sheets, one mention each; a single non-empty sheet
    // without the column is enough to list it.
    const auto addMissing = [&payload](const char* key) {
      if (!payload.missingRequiredColumns.contains(QString::fromLatin1(key))) payload.missingRequiredColumns << QString::fromLatin1(key);
    };
    if (!columns.value(QStringLiteral("name"))) addMissing("name");
    if (!columns.value(QStringLiteral("price"))) addMissing("price");
    const bool hasOptionColumn = columns.value(QStringLiteral("option_groups")).has_value();

    for (std::size_t at = 1; at < sheet.size(); ++at) {
      const WorkbookRow& cells = sheet[at];
      ExcelRow row;
      bool anyCell = false;
      // A cell longer than any product's refuses its row, and its text goes no further.
      const auto read = [&](const char* key) {
        QString text = workbookCellText(cells, columns.value(QString::fromLatin1(key)));
        // Set before the length check, so a row whose sole text is too long is still reported
        // instead of being skipped as blank.
        anyCell = anyCell || !text.isEmpty();
        if (text.size() <= kMaxImportTextCellChars) return text;
        row.tooLongColumns << QString::fromLatin1(key);
        return QString();
      };
      // The reads run in the order of columnAliases(), which is what keeps tooLongColumns in that
      // order.
      row.name = read("name");
      row.description = read("description");
      const QString priceText = read("price");
      row.category = read("category");
      row.section = read("section");
      row.stock = read("stock");
      row.sku = read("sku");
      QStringList imageCells;
      for (const int column : imageColumns) {
        const QString cell = workbookCellText(cells, column);
        anyCell = anyCell || !cell.isEmpty();
        if (cell.size() > kMaxImportPicturesCellChars) {
          if (!row.tooLongColumns.contains(QStringLiteral("images"))) row.tooLongColumns << QStringLiteral("images");
          continue;
        }
        imageCells << cell;
      }
      // One overlong picture cell leaves the row without pictures, even when its other picture
      // cells would fit.
      if (!row.tooLongColumns.contains(QStringLiteral("images"))) {
        for (const QString& cell : imageCells) {
          for (const QString& reference : parseImages(cell)) {
            if (!row.images.contains(reference)) row.images << reference;
          }
        }
      }
      row.optionGroupsText = read("option_groups");
      // Comes before the checks, so blank rows raise no errors and use up no row number.
      if (!anyCell) continue;
      const ParsedOptionGroups options = parseOptionGroups(row.optionGroupsText);
      const std::optional<double> price = readWorkbookPrice(priceText);
      if (row.name.isEmpty()) row.errors << QStringLiteral("name");
      // A blank price is an error as well, though the row's price then reads 0; "abc" gives the
      // same error with NaN.
      if (!price) row.errors << QStringLiteral("price");
      if (!options.errors.isEmpty()) row.errors << QStringLiteral("optionGroups");
      if (!row.tooLongColumns.isEmpty()) row.errors << QStringLiteral("tooLong");
      row.price = priceText.isEmpty() ? 0.0 : price.value_or(std::numeric_limits<double>::quiet_NaN());
      // Lets a reader of the row tell a sheet without the column from a cell left empty.
      row.hasOptionGroupsColumn = hasOptionColumn;
      row.rowNumber = rowNumber++;
      payload.rows.push_back(std::move(row));
    }
  }
  return payload;
}

ExcelImportPayload parseExcel(const QByteArray& workbookBytes) { return parseExcelSheets(readProductImportWorkbook(workbookBytes)); }

// ---- Image references ----------------------------------------------------------------------------

std::optional<PickedProductImage> dataUrlImportImage(const QString& reference) {
  static const QRegularExpression dataUrl(QStringLiteral("^data:image/(png|jpg|jpeg|webp);base64,([A-Za-z0-9+/=\\r\\n]*)$"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = dataUrl.match(reference.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  // The pattern admits ASCII characters alone here, so nothing is lost in toLatin1.
  QByteArray payload = match.captured(2).toLatin1();
  payload.replace('\r', QByteArray()).replace('\n', QByteArray());
  if (payload.isEmpty()) return std::nullopt;
  // By default Qt skips characters that are not Base64; with this flag malformed data yields no
  // picture instead of altered bytes.
  const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
  const QString kind = match.captured(1).toLower();
  const QString mime = kind == QLatin1String("png")    ? QStringLiteral("image/png")
                       : kind == QLatin1String("webp") ? QStringLiteral("image/webp")
                                                       : QStringLiteral("image/jpeg");
  return PickedProductImage{QString(), mediaNameFor(mime), decoded.decoded};
}

}  // namespace kivo::product_import
