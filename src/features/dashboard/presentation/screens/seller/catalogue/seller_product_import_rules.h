#pragma once

// The rows of the import review as the seller edits them, the rows the review returns, and the
// product entry that each imported row sends.

#include "core/utils/json.h"
#include "features/dashboard/data/seller/product_image_upload.h"
#include "features/dashboard/data/seller/product_workbook_import.h"
#include "features/dashboard/domain/common/seller_product_item.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kivo::seller {

// One row in the review, with the texts its fields start from.
struct EditableExcelRow {
  int rowNumber = 0;
  QString name;
  QString description;
  QString price;
  QString category;
  QString section;
  QString stock;
  QString sku;
  QString images;
  QString optionGroups;
  bool hasOptionGroupsColumn = false;
  std::vector<PickedProductImage> pickedImages;
  bool lookingUpSku = false;
  // The references as read and their joined text: while the seller leaves the images text as it
  // came, the read references go on whole (a data URL holds commas).
  QStringList readImages;
  QString readImagesText;
  // The columns whose cell was longer than any product's: the row stays refused, whatever is typed.
  QStringList tooLongColumns;

  static EditableExcelRow fromRow(const product_import::ExcelRow& row);
};

// One reviewed row.
struct SellerExcelEditedRow {
  int rowNumber = 0;
  QString name;
  QString description;
  QString category;
  QString section;
  QString sku;
  double price = 0;
  std::int64_t stock = 0;
  QString stockText;
  bool availableToday = true;
  QStringList images;
  std::vector<ProductOptionGroup> optionGroups;
  bool includeOptionGroups = false;
  std::vector<PickedProductImage> pickedImages;
  QStringList tooLongColumns;
  QStringList errors;  // "name", "price", "optionGroups", "tooLong", in that order
  bool valid() const { return errors.isEmpty(); }
};
SellerExcelEditedRow toEditedRow(const EditableExcelRow& row);

// The price field's first text: "" for a row with the price error, whole prices without
// decimals, others in their shortest form.
QString importEditPriceText(double price, bool priceError);
// "Missing/invalid: Name, Price" and, on a line of its own, "Too long for a product: Description"
// for the columns of a refused cell; the review's other texts.
QString importErrorLabels(const QStringList& errors, bool arabic, const QStringList& tooLongColumns = {});
QString importMissingColumnsText(const QStringList& missing, bool arabic);
QString importSummaryText(int rows, int valid, bool arabic);

// The product a row stands for: by its SKU key when that is known, else by its name key.
std::optional<SellerProductItem> matchImportRow(const SellerExcelEditedRow& row, const std::vector<SellerProductItem>& products);
// The entry sent for a row: keys follow the match; the category cell is split as bulk edit splits
// it, so a product's several categories come back as they were exported.
Json importEntry(const SellerExcelEditedRow& row, const std::optional<SellerProductItem>& match, const QStringList& finalImages);

}  // namespace kivo::seller
