/*
 * Carries a workbook row through its review: from the parsed row to editable text, back to checked
 * values, and on to the JSON entry that is imported. EditableExcelRow::fromRow fills the fields,
 * toEditedRow reads them again and collects error keys, and importErrorLabels turns those keys
 * into words. matchImportRow then looks for an existing product, and importEntry uses that match
 * to decide which blank cells are written and which are left out. The functions keep no state
 * between calls, so a row has to be converted again after each edit.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_import_rules.h"

#include "features/dashboard/data/common/product_import_workbook.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_bulk_edit_drafts.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace kivo::seller {

using namespace product_import;

EditableExcelRow EditableExcelRow::fromRow(const ExcelRow& row) {
  EditableExcelRow editable;
  editable.rowNumber = row.rowNumber;
  // A name or price that failed to parse is shown as an empty field, so toEditedRow reports it
  // again until something is typed.
  editable.name = row.errors.contains(QStringLiteral("name")) ? QString() : row.name;
  editable.description = row.description;
  editable.price = importEditPriceText(row.price, row.errors.contains(QStringLiteral("price")));
  editable.category = row.category;
  editable.section = row.section;
  editable.stock = row.stock;
  editable.sku = row.sku;
  editable.images = row.images.join(QStringLiteral(", "));
  editable.optionGroups = row.optionGroupsText;
  editable.hasOptionGroupsColumn = row.hasOptionGroupsColumn;
  // The parsed list is kept next to its joined text so that toEditedRow can tell whether the field
  // was edited.
  editable.readImages = row.images;
  editable.readImagesText = editable.images;
  editable.tooLongColumns = row.tooLongColumns;
  return editable;
}

QString importEditPriceText(double price, bool priceError) {
  if (priceError || !std::isfinite(price)) return {};
  // Whole prices lose their decimals, 12.0 becoming "12". Below 9e15 a double holds whole numbers
  // exactly and the cast fits qint64; larger and fractional values go through the JSON number
  // text, so 12.5 gives "12.5".
  if (price == std::trunc(price) && std::fabs(price) < 9e15) return QString::number(static_cast<qint64>(price));
  return QString::fromStdString(Json(price).dump());
}

SellerExcelEditedRow toEditedRow(const EditableExcelRow& row) {
  SellerExcelEditedRow edited;
  edited.rowNumber = row.rowNumber;
  edited.name = row.name.trimmed();
  edited.description = row.description.trimmed();
  edited.category = row.category.trimmed();
  edited.section = row.section.trimmed();
  edited.sku = row.sku.trimmed();
  const QString priceText = row.price.trimmed();
  const std::optional<double> price = readWorkbookPrice(priceText);
  // The 0.0 only fills the field when the text is no price; the "price" error added below is what
  // tells it from a real zero.
  edited.price = price.value_or(0.0);
  edited.stockText = row.stock.trimmed();
  // At most 18 digits are accepted, since the largest qint64 has 19, so the conversion cannot
  // overflow.
  static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?\\d{1,18}$"));
  edited.stock = wholeNumber.match(edited.stockText).hasMatch() ? edited.stockText.toLongLong() : 0;
  edited.availableToday = true;
  // Untouched text returns the list as it was read, so an entry that itself contains a comma is
  // not split by a trip through the joined text.
  edited.images = row.images == row.readImagesText ? row.readImages : parseImages(row.images);
  const ParsedOptionGroups options = parseOptionGroups(row.optionGroups);
  edited.optionGroups = options.groups;
  // A workbook with the options column sends its groups even when the cell is blank; without the
  // column they are sent only if some text was typed.
  edited.includeOptionGroups = row.hasOptionGroupsColumn || !row.optionGroups.trimmed().isEmpty();
  edited.pickedImages = row.pickedImages;
  edited.tooLongColumns = row.tooLongColumns;
  if (edited.name.isEmpty()) edited.errors << QStringLiteral("name");
  if (!price) edited.errors << QStringLiteral("price");
  if (!options.errors.isEmpty()) edited.errors << QStringLiteral("optionGroups");
  // Lengths are not measured here: the error follows the list of columns the row brings along.
  if (!edited.tooLongColumns.isEmpty()) edited.errors << QStringLiteral("tooLong");
  return edited;
}

namespace {

// A column of the workbook as the review names it.
QString importColumnLabel(const QString& key, bool arabic) {
  static const std::pair<const char*, std::pair<const char*, const char*>> labels[] = {
      {"name", {"Name", "الاسم"}},          {"description", {"Description", "الوصف"}}, {"price", {"Price", "السعر"}},
      {"category", {"Category", "التصنيف"}}, {"section", {"Section", "القسم"}},          {"stock", {"Stock", "المخزون"}},
      {"sku", {"SKU", "رمز الصنف"}},        {"images", {"Images", "الصور"}},            {"option_groups", {"Options", "خيارات"}},
  };
  for (const auto& [column, texts] : labels) {
    if (key == QLatin1String(column)) return QString::fromUtf8(arabic ? texts.second : texts.first);
  }
  // An unknown key is shown as it is, so a column without a label still appears in the message.
  return key;
}

}  // namespace

QString importErrorLabels(const QStringList& errors, bool arabic, const QStringList& tooLongColumns) {
  QStringList labels;
  for (const QString& error : errors) {
    if (error == QLatin1String("name")) labels << importColumnLabel(QStringLiteral("name"), arabic);
    if (error == QLatin1String("price")) labels << importColumnLabel(QStringLiteral("price"), arabic);
    if (error == QLatin1String("optionGroups")) labels << importColumnLabel(QStringLiteral("option_groups"), arabic);
  }
  QStringList lines;
  // The first line is dropped only when no label was found and some column is too long. Errors
  // "price" and "tooLong" with the column "sku" give "Missing/invalid: Price" and, below it, "Too
  // long for a product: SKU".
  if (!labels.isEmpty() || tooLongColumns.isEmpty()) {
    lines << (arabic ? QStringLiteral("حقول ناقصة/غير صحيحة: ") : QStringLiteral("Missing/invalid: ")) + labels.join(QStringLiteral(", "));
  }
  if (!tooLongColumns.isEmpty()) {
    QStringList columns;
    for (const QString& key : tooLongColumns) columns << importColumnLabel(key, arabic);
    lines << (arabic ? QStringLiteral("أطول من المسموح للمنتج: ") : QStringLiteral("Too long for a product: ")) + columns.join(QStringLiteral(", "));
  }
  return lines.join(QLatin1Char('\n'));
}

QString importMissingColumnsText(const QStringList& missing, bool arabic) {
  QStringList labels;
  // Only name and price have a wording here; other keys add nothing to the list.
  for (const QString& key : missing) {
    if (key == QLatin1String("name")) labels << (arabic ? QStringLiteral("الاسم") : QStringLiteral("Name"));
    if (key == QLatin1String("price")) labels << (arabic ? QStringLiteral("السعر") : QStringLiteral("Price"));
  }
  const QString list = labels.join(QStringLiteral(", "));
  return arabic ? QStringLiteral("عناوين أعمدة ناقصة في الملف: ") + list + QStringLiteral(" (تقدر تكملهم هنا قبل الاستيراد).")
                : QStringLiteral("Missing required columns: ") + list + QStringLiteral(" (you can fill them here before importing).");
}

QString importSummaryText(int rows, int valid, bool arabic) {
  // Expects `valid` to be at most `rows`: 5 rows with 3 valid ones show 2 invalid.
  const int invalid = rows - valid;
  return arabic ? QStringLiteral("%1 صفوف • %2 صالحة • %3 غير صالحة").arg(rows).arg(valid).arg(invalid)
                : QStringLiteral("%1 rows • %2 valid • %3 invalid").arg(rows).arg(valid).arg(invalid);
}

std::optional<SellerProductItem> matchImportRow(const SellerExcelEditedRow& row, const std::vector<SellerProductItem>& products) {
  QHash<QString, std::size_t> bySku;
  QHash<QString, std::size_t> byName;
  for (std::size_t at = 0; at < products.size(); ++at) {
    const QString sku = product_workbook::lookupKey(products[at].sku);
    const QString name = product_workbook::lookupKey(products[at].name);
    // The first product with a key keeps it, so duplicates resolve by the order of `products`.
    // Empty keys are not stored, otherwise a row without a SKU would match a product without one.
    if (!sku.isEmpty() && !bySku.contains(sku)) bySku.insert(sku, at);
    if (!name.isEmpty() && !byName.contains(name)) byName.insert(name, at);
  }
  const QString skuKey = product_workbook::lookupKey(row.sku);
  // The SKU outranks the name: if it belongs to one product and the name to another, the SKU's
  // product is returned. A SKU that is not found still falls through to the name.
  if (!skuKey.isEmpty() && bySku.contains(skuKey)) return products[bySku.value(skuKey)];
  const QString nameKey = product_workbook::lookupKey(row.name);
  if (!nameKey.isEmpty() && byName.contains(nameKey)) return products[byName.value(nameKey)];
  return std::nullopt;
}

// A blank cell gets an empty value for a new product but no key at all for a matched one. Name and
// price are written in both cases and row.errors is not looked at, so the caller has to sort out
// rows with errors first.
Json importEntry(const SellerExcelEditedRow& row, const std::optional<SellerProductItem>& match, const QStringList& finalImages) {
  const bool matched = match.has_value();
  const auto text = [](const QString& value) { return value.toStdString(); };
  Json entry = Json::object();
  entry["name"] = text(row.name);
  entry["price"] = row.price;
  // The matched product's availability is carried over; the row's own flag is not read here.
  entry["availableToday"] = matched ? match->availableToday : true;
  if (!row.description.isEmpty()) {
    entry["description"] = text(row.description);
  } else if (!matched) {
    entry["description"] = "";
  }
  if (!row.category.isEmpty()) {
    Json categories = Json::array();
    for (const QString& category : splitBulkCategories(row.category)) categories.push_back(text(category));
    entry["categories"] = std::move(categories);
  } else if (!matched) {
    entry["categories"] = Json::array();
  }
  if (!row.section.isEmpty()) {
    entry["section"] = text(row.section);
  } else if (!matched) {
    entry["section"] = "";
  }
  // A blank stock cell on a new product sends the 0 that toEditedRow set; on a matched one no
  // stock is sent.
  if (!row.stockText.isEmpty() || !matched) entry["stock"] = row.stock;
  if (!row.sku.isEmpty()) {
    entry["sku"] = text(row.sku);
  } else if (!matched) {
    entry["sku"] = "";
  }
  // `finalImages` replaces the product's pictures as a whole and is not merged with them. When it
  // is empty a matched product's own list is repeated, and a new product gets no "images" key;
  // row.images is not consulted.
  const QStringList images = !finalImages.isEmpty() ? finalImages : (matched ? match->images : QStringList());
  if (!images.isEmpty()) {
    Json list = Json::array();
    for (const QString& image : images) list.push_back(text(image));
    entry["images"] = std::move(list);
  }
  // With the flag set and no groups an empty array is sent, which differs from leaving the key
  // out.
  if (row.includeOptionGroups) {
    Json groups = Json::array();
    for (const ProductOptionGroup& group : row.optionGroups) groups.push_back(group.toJson());
    entry["optionGroups"] = std::move(groups);
  }
  return entry;
}

}  // namespace kivo::seller
