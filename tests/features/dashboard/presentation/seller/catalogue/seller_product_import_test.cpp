/*
 * Checks the way between catalogue products and an Excel workbook, in both directions. A read row
 * becomes editable text, is validated again after edits, is matched to a known product and ends as
 * a JSON import entry. The early tests build rows by hand to pin single rules; the last one takes
 * a product through sheet, workbook bytes, parser and edited row, so the writer and the reader
 * have to agree on separators and number text.
 */
#include "core/errors/state_error.h"
#include "features/dashboard/data/common/bounded_zip_reader.h"
#include "features/dashboard/data/common/xlsx_text_writer.h"
#include "features/dashboard/data/seller/product_workbook_export.h"
#include "features/dashboard/data/seller/product_workbook_import.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_import_rules.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace seller;
using namespace product_import;

// Goes through the editable form, so the text is parsed and validated just as an edited row would
// be. The default price keeps a row valid when a test cares only about its name and SKU.
SellerExcelEditedRow editedRow(const QString& name, const QString& sku, const QString& price = "10") {
  EditableExcelRow row;
  row.name = name;
  row.sku = sku;
  row.price = price;
  return toEditedRow(row);
}

TEST(SellerProductImport, ARowRefusedForALongCellSaysWhichInBothLanguages) {
  ExcelRow read;
  read.name = "";
  read.price = 5;
  read.tooLongColumns = {"name", "images"};
  read.errors = {"name", "tooLong"};
  EditableExcelRow row = EditableExcelRow::fromRow(read);
  row.name = "Bread";  // typing a name mends the missing name, not the refused cell
  const SellerExcelEditedRow edited = toEditedRow(row);
  // The name error is worked out afresh from the edited text, but "tooLong" is carried over from
  // the row as it was read, so the row stays invalid.
  EXPECT_EQ(edited.errors, QStringList{"tooLong"});
  EXPECT_FALSE(edited.valid());
  EXPECT_EQ(importErrorLabels(edited.errors, false, edited.tooLongColumns), "Too long for a product: Name, Images");
  // "tooLong" is not listed among the missing fields. It becomes a line of its own, whose column
  // names come from the last argument.
  EXPECT_EQ(importErrorLabels({"name", "price", "tooLong"}, true, {"description"}),
            "حقول ناقصة/غير صحيحة: الاسم, السعر\nأطول من المسموح للمنتج: الوصف");
  EXPECT_EQ(importErrorLabels({"price"}, false), "Missing/invalid: Price");
}

TEST(SellerProductImport, TheEntrysKeysFollowTheMatch) {
  // The doubled space in the name and the false availability both matter below: the first for
  // matching by name, the second because a matched entry takes its availability from the product.
  SellerProductItem milk{.id = "7", .name = "Fresh  Milk", .images = {"/storage/milk.jpg"}};
  milk.sku = "SKU-1";
  milk.availableToday = false;
  const std::vector<SellerProductItem> products = {milk};

  // By SKU (letter case and blanks aside), with nothing but name and price in the row.
  SellerExcelEditedRow bySku = editedRow("Milk 1L", " sku-1 ");
  EXPECT_EQ(matchImportRow(bySku, products)->id, "7");
  // Name, price and the trimmed SKU come from the row, while availability and images come from the
  // matched product. Description, stock and the other columns the row lacks are left out rather
  // than sent empty. Comparing the dumped text pins the order of the keys too.
  EXPECT_EQ(importEntry(bySku, matchImportRow(bySku, products), {}).dump(),
            R"({"name":"Milk 1L","price":10.0,"availableToday":false,"sku":"sku-1","images":["/storage/milk.jpg"]})");
  // A SKU that matches nothing falls back to the name.
  SellerExcelEditedRow byName = editedRow(" fresh milk ", "NEW-9");
  EXPECT_EQ(matchImportRow(byName, products)->id, "7");
  // No match: every key, with the fallbacks.
  EditableExcelRow fresh;
  fresh.name = "Tea";
  // The comma groups thousands here, so the entry's price is 1250.0.
  fresh.price = "1,250";
  fresh.category = "Drinks | Hot";
  // With this flag set and no group text, the entry still carries an empty "optionGroups" array.
  fresh.hasOptionGroupsColumn = true;
  const SellerExcelEditedRow tea = toEditedRow(fresh);
  EXPECT_FALSE(matchImportRow(tea, products).has_value());
  // The category text splits at "|" and is trimmed, giving Drinks and Hot. The images are those
  // passed as the third argument, not read from the row.
  EXPECT_EQ(importEntry(tea, std::nullopt, {"a.jpg"}).dump(),
            R"({"name":"Tea","price":1250.0,"availableToday":true,"description":"","categories":["Drinks","Hot"],"section":"",)"
            R"("stock":0,"sku":"","images":["a.jpg"],"optionGroups":[]})");
  // The review's rows: errors in order, and the image text read back whole while unchanged.
  EditableExcelRow broken;
  broken.price = "abc";
  broken.optionGroups = "Size";
  EXPECT_EQ(toEditedRow(broken).errors, QStringList({"name", "price", "optionGroups"}));
  ExcelRow read;
  read.name = "Cake";
  // The data address holds commas of its own, so splitting the joined text again would break it
  // apart. Untouched text therefore gives back the original list, and only changed text is split.
  read.images = {"https://x.test/a.jpg", "data:image/png;base64,AA,BB"};
  EditableExcelRow kept = EditableExcelRow::fromRow(read);
  EXPECT_EQ(toEditedRow(kept).images, read.images);
  kept.images = "b.jpg, c.jpg";
  EXPECT_EQ(toEditedRow(kept).images, QStringList({"b.jpg", "c.jpg"}));
  // Whole prices show no decimals, and with the flag set a zero price becomes empty text instead
  // of "0".
  EXPECT_EQ(importEditPriceText(65, false), "65");
  EXPECT_EQ(importEditPriceText(65.5, false), "65.5");
  EXPECT_EQ(importEditPriceText(0, true), "");
  EXPECT_EQ(importSummaryText(3, 2, false), "3 rows • 2 valid • 1 invalid");
  EXPECT_EQ(importErrorLabels({"name", "optionGroups"}, false), "Missing/invalid: Name, Options");
}

TEST(SellerProductImport, AnExportedProductImportsBackWithItsCategoriesPicturesAndGroups) {
  ProductOptionGroup size;
  size.id = "size";
  size.name = "Size";
  size.selectionType = "single";
  size.minSelect = 1;
  size.maxSelect = 1;
  size.required = true;
  // The two values differ in price and default flag, so the equality check after the round trip
  // would notice if either were lost.
  size.values = {ProductOptionValue{.id = "s", .label = "Small", .priceDelta = 0},
                 ProductOptionValue{.id = "l", .label = "Large", .priceDelta = 12.5, .isDefault = true}};
  SellerProductItem product{.id = "3", .name = "Yoghurt", .description = "Plain", .categories = {"Dairy", "Snacks"}, .price = 65.5};
  product.stock = 10;
  product.sku = "Y-1";
  product.images = {"/storage/a.jpg", "/storage/b.jpg"};
  product.optionGroups = {size};
  SellerProductItem whole{.id = "4", .name = "Bread", .price = 65};

  const XlsxTextSheet sheet = product_export::productsSheet({product, whole});
  EXPECT_EQ(sheet.name, "Sheet1");
  EXPECT_EQ(sheet.rows[0], QStringList({"name", "description", "price", "category", "section", "stock", "sku", "images", "option_groups"}));
  // Categories are joined with a comma and images with a bar; the parser has to split each column
  // by its own separator for the entry below to come out right.
  EXPECT_EQ(sheet.rows[1][3], "Dairy, Snacks");
  EXPECT_EQ(sheet.rows[1][7], "/storage/a.jpg|/storage/b.jpg");
  EXPECT_EQ(sheet.rows[2][2], "65");
  EXPECT_EQ(xlsxNumberText(0.1), "0.1");
  EXPECT_EQ(product_export::optionGroupsText({}), "");

  const QByteArray bytes = encodeXlsxTextWorkbook({sheet});
  ASSERT_FALSE(bytes.isEmpty());
  // Every cell is a text cell: no sheet cell of the file holds a bare number.
  for (const BoundedZipEntry& entry : readBoundedZip(bytes, {})) {
    if (!entry.path.startsWith("xl/worksheets/")) continue;
    // C2 is the first product's price: third column, first row under the header. In the sheet's
    // XML t="s" marks a cell that points to a shared string, and a plain number would have its
    // value without that mark.
    EXPECT_FALSE(entry.content.contains("<c r=\"C2\"><v>")) << entry.path.toStdString();
    EXPECT_TRUE(entry.content.contains("t=\"s\"")) << entry.path.toStdString();
  }
  const ExcelImportPayload payload = parseExcel(bytes);
  ASSERT_EQ(payload.rows.size(), 2u);
  EXPECT_TRUE(payload.missingRequiredColumns.isEmpty());
  const SellerExcelEditedRow row = toEditedRow(EditableExcelRow::fromRow(payload.rows[0]));
  ASSERT_TRUE(row.valid());
  // The price and stock went through the file as text, so the checks below also show that they
  // come back as numbers.
  const Json entry = importEntry(row, product, row.images);
  EXPECT_EQ(entry["categories"], Json::array({"Dairy", "Snacks"}));
  EXPECT_EQ(entry["images"], Json::array({"/storage/a.jpg", "/storage/b.jpg"}));
  EXPECT_EQ(entry["price"], 65.5);
  EXPECT_EQ(entry["stock"], 10);
  ASSERT_EQ(row.optionGroups.size(), 1u);
  EXPECT_EQ(row.optionGroups[0], size);
  EXPECT_EQ(entry["optionGroups"], Json::array({size.toJson()}));

  QTemporaryDir folder;
  const QString path = folder.filePath(withXlsxExtension("products"));
  EXPECT_TRUE(path.endsWith("products.xlsx"));
  // An extension already there is recognised in any letter case and is not added twice.
  EXPECT_EQ(withXlsxExtension("a.XLSX"), "a.XLSX");
  EXPECT_EQ(product_export::suggestedFileName(1700000000123), "seller_products_1700000000123.xlsx");
  writeFileAtomically(path, bytes);
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), bytes);
  // The target's folder has to exist already: it is not created, and the failure arrives as a
  // StateError.
  EXPECT_THROW(writeFileAtomically(folder.filePath("missing/folder/x.xlsx"), bytes), StateError);
}

}  // namespace
}  // namespace kivo
