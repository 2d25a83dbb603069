/*
 * Exercises the product import from raw bytes to parsed rows, option groups and pictures. Tables
 * are turned into workbook bytes, some of which are wrapped in a ZIP, and the import functions are
 * then called on them directly. An archive yields workbook bytes plus a picture lookup, a workbook
 * yields numbered rows with their error keys, and single cells go through the option and image
 * parsers. The cases share no state: the one that needs real files builds its own temporary
 * folder. Expected refusals show up as exceptions, empty optionals or error lists, depending on
 * the function.
 */
#include "features/dashboard/data/seller/product_workbook_import.h"

#include "core/errors/format_error.h"
#include "core/errors/state_error.h"
#include "features/dashboard/data/common/bounded_zip_reader.h"
#include "features/dashboard/data/seller/product_image_codec.h"
#include "features/dashboard/data/seller/product_workbook_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace kivo {
namespace {

using namespace product_import;
using test::pictureBytes;
using test::workbookOf;
using test::zipArchive;

// Parent folders are created first because QFile::open does not create them. A short write also
// counts as failure, so a caller asserting the result knows that the whole content is on disk.
bool writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(ProductWorkbookReading, ArchivesAreToldByTheirNameAndFindTheirPicturesByAnyKey) {
  const QByteArray workbook = workbookOf({{{"name", "price"}, {"Burger", "65"}}});
  // Entry order matters here. The junk under __MACOSX has a workbook's extension and comes first,
  // so it must be passed over, while later.xlsx comes after products.xlsx and must not replace it.
  const QByteArray zip = zipArchive({{"__MACOSX/products.xlsx", "junk"},
                                     {"images/", {}},
                                     {"images/Burger.JPG", pictureBytes()},
                                     {"other/burger.jpg", pictureBytes("PNG")},
                                     {"products.xlsx", workbook},
                                     {"later.xlsx", "ignored"}});
  std::optional<ImportArchive> archive = readImportArchive(zip, "products.ZIP");
  ASSERT_TRUE(archive.has_value());
  EXPECT_EQ(archive->workbookBytes, workbook);
  // The same bytes under an .xlsx name are not treated as an import archive. An .xlsx file is
  // itself a ZIP, so the file name has to decide, and its case does not matter.
  EXPECT_FALSE(readImportArchive(zip, "products.xlsx").has_value());

  struct Reference {
    QString text;
    bool found;
  };
  // Matching ignores letter case, a leading slash and the kind of separator. A path must otherwise
  // match in full: "storage/images/Burger.JPG" is not found merely because it ends in an archived
  // path, and neither is a web address.
  for (const Reference& test : {Reference{"burger.jpg", true}, Reference{"/images/Burger.jpg", true}, Reference{"images\\Burger.JPG", true},
                                Reference{"Burger.jpg", true}, Reference{"https://x.test/images/Burger.JPG", false},
                                Reference{"storage/images/Burger.JPG", false}, Reference{"missing.jpg", false}}) {
    const std::optional<ArchiveImage> image = archive->resolveImage(test.text);
    EXPECT_EQ(image.has_value(), test.found) << test.text.toStdString();
    // The bare name belongs to the first entry in archive order.
    if (image) {
      EXPECT_EQ(image->name, "Burger.JPG") << test.text.toStdString();
    }
  }
  EXPECT_EQ(archiveImageFile(*archive->resolveImage("burger.jpg")).name, "Burger.JPG");

  // A readable archive without a workbook raises StateError with a message for the user, while
  // bytes that are no ZIP raise FormatError below. Callers can tell the two apart by type.
  const QByteArray onlyPictures = zipArchive({{"a.jpg", pictureBytes()}, {"~$lock/x.png", pictureBytes("PNG")}});
  try {
    readImportArchive(onlyPictures, "pictures.zip");
    ADD_FAILURE() << "an archive without a workbook was read";
  } catch (const StateError& error) {
    EXPECT_EQ(error.message(), "ZIP import must contain one .xlsx or .xls file.");
  }
  EXPECT_THROW(readImportArchive("not a zip", "broken.zip"), FormatError);
}

TEST(ProductWorkbookReading, OfficeLockFilesAreNeverTheWorkbookAtAnyDepth) {
  const QByteArray workbook = workbookOf({{{"name", "price"}, {"Burger", "65"}}});
  struct Case {
    const char* lock;
    const char* book;
  };
  // Each lock entry is written ahead of the real workbook, so a reader that took the first entry
  // with a matching extension would return "owner lock". The marker is looked for on the last path
  // segment, after a slash or a backslash, and for .xls as well as .xlsx.
  for (const Case& c : {Case{"~$products.xlsx", "products.xlsx"}, Case{"~$Products.XLSX", "menu/products.xlsx"},
                        Case{"menu/~$products.xlsx", "menu/products.xlsx"}, Case{"a\\b\\~$old.xls", "a/b/products.xls"}}) {
    EXPECT_FALSE(isExcelArchivePath(QString::fromLatin1(c.lock))) << c.lock;
    EXPECT_TRUE(isExcelArchivePath(QString::fromLatin1(c.book))) << c.book;
    const std::optional<ImportArchive> archive =
        readImportArchive(zipArchive({{c.lock, "owner lock"}, {c.book, workbook}}), "products.zip");
    ASSERT_TRUE(archive.has_value()) << c.lock;
    EXPECT_EQ(archive->workbookBytes, workbook) << c.lock;
  }
  // Only the lock marker counts: a workbook whose name merely starts with "$" or holds "~" is one.
  EXPECT_TRUE(isExcelArchivePath("$products.xlsx"));
  EXPECT_TRUE(isExcelArchivePath("products~2.xlsx"));
}

TEST(ProductWorkbookReading, TheBoundedReaderRefusesWhatPassesItsLimits) {
  // The contents add up to 4000 + 1 + 1 = 4002 bytes in three entries. A total limit of 4001 is
  // therefore passed by a single byte, although no entry is over that limit by itself.
  const QByteArray zip = zipArchive({{"a.txt", QByteArray(4000, 'a')}, {"b.txt", "b"}, {"c.txt", "c"}});
  EXPECT_EQ(readBoundedZip(zip, {}).size(), 3u);
  // Returns the refusal's message, or an empty string when nothing was thrown, so that a missing
  // refusal fails the contains checks below.
  const auto refusal = [&zip](BoundedZipLimits limits) {
    try {
      readBoundedZip(zip, limits);
    } catch (const FormatError& error) {
      return error.message();
    }
    return QString();
  };
  EXPECT_TRUE(refusal({.maxEntries = 2}).contains("too many entries"));
  EXPECT_TRUE(refusal({.maxEntryBytes = 1000}).contains("too large"));
  EXPECT_TRUE(refusal({.maxTotalBytes = 4001}).contains("too large"));
}

TEST(ProductWorkbookReading, SheetsHeadersCellsAndRowNumbers) {
  // The empty row and the row holding just notes yield no product. The "image url" column sits
  // beside "Image2" to show which of the two supplies the pictures.
  const QByteArray workbook = workbookOf({
      {{"Name", "Price (EGP)", "القسم", "Options", "image url", "Image2"},
       {"Milk", "1,250", "Dairy", "", "ignored.jpg", "a.jpg, b.jpg|c.jpg"},
       {},
       {"Bread", "12,5", "", "", "", ""},
       {"Cheese", "abc", "", "Size: Small=0,Large=15", "", ""}},
      {{"product", "unit-price", "notes"}, {"Tea", "65.5", "x"}, {"Jam", "", ""}, {"", "", "only notes"}, {"Soap", "7", ""}},
      {{"notes"}, {"text"}},
  });
  const ExcelImportPayload payload = parseExcel(workbook);
  ASSERT_EQ(payload.rows.size(), 6u);
  QList<int> numbers;
  for (const ExcelRow& row : payload.rows) numbers << row.rowNumber;
  // Numbers run on across sheets and count kept rows from 2, not positions in a sheet. Bread is
  // the fourth row of its table but gets 3, since the empty row before it is skipped, and Tea, the
  // first product of the second sheet, gets 5.
  EXPECT_EQ(numbers, QList<int>({2, 3, 4, 5, 6, 7}));
  const ExcelRow& milk = payload.rows[0];
  EXPECT_EQ(milk.price, 1250);
  EXPECT_EQ(milk.category, "Dairy");
  EXPECT_EQ(milk.section, "Dairy");
  // The pictures come from "Image2", split at commas and bars alike. The "image url" value does
  // not appear among them.
  EXPECT_EQ(milk.images, QStringList({"a.jpg", "b.jpg", "c.jpg"}));
  // The flag follows the sheet's header and not the cell: Milk's options cell is empty, yet the
  // flag is set. Tea's sheet has no such column, so its flag is false.
  EXPECT_TRUE(milk.hasOptionGroupsColumn);
  EXPECT_TRUE(milk.errors.isEmpty());
  // "," is a thousands separator in a workbook price: the review shows 125.
  EXPECT_EQ(payload.rows[1].price, 125);
  EXPECT_EQ(payload.rows[2].errors, QStringList({"price"}));
  // An unreadable price becomes NaN, which compares unequal even to itself, hence isnan. An empty
  // price becomes 0 instead, but both put "price" in the row's errors, so the number alone does
  // not tell whether a price is valid.
  EXPECT_TRUE(std::isnan(payload.rows[2].price));
  EXPECT_EQ(payload.rows[3].price, 65.5);
  EXPECT_FALSE(payload.rows[3].hasOptionGroupsColumn);
  EXPECT_EQ(payload.rows[4].errors, QStringList({"price"}));  // an empty price
  EXPECT_EQ(payload.rows[4].price, 0);
  // The third sheet's rows are all skipped, but it misses both columns.
  EXPECT_EQ(payload.missingRequiredColumns, QStringList({"name", "price"}));
  // Case, spaces and a bracketed suffix are dropped before headers are compared, which is how
  // "Price (EGP)" above is recognised as the price column.
  EXPECT_EQ(normalizeExcelHeader(" Unit Price "), "unitprice");
  EXPECT_EQ(normalizeExcelHeader("سعر (جنيه)"), "سعر");
  EXPECT_THROW(parseExcel("no workbook"), std::exception);
}

TEST(ProductWorkbookReading, TheOptionCellReadsJsonFirstThenTheGrammar) {
  // The three number lists hold one entry per expected group, in the order of names, so empty
  // lists mean that no group was read.
  struct Case {
    QString cell;
    QStringList names;
    QList<int> valueCounts;
    QList<qint64> minimums;
    QList<qint64> maximums;
    int errors;
  };
  // Limits are fitted to the values: min=5 with two values becomes 2, and a multiple group without
  // a maximum gets its value count. Absolute pricing brings the maximum down to 1 even when
  // multiple is asked for. Errors add up per line, so the three broken lines of
  // "Size:\n:Small\nSize" give 3. An empty JSON list is no error, but a list holding a bare number
  // is.
  const std::vector<Case> cases = {
      {"Extras[multiple, min=5]: A | B", {"Extras"}, {2}, {2}, {2}, 0},
      {"Extras[multiple]: Cheese=10 | Sauce=5 ;; Size[single,required]: Regular=0 | Large=15", {"Extras", "Size"}, {2, 2}, {0, 1}, {2, 1}, 0},
      {"Size: Small=0,Large=15", {"Size"}, {1}, {0}, {1}, 0},
      {"Size: Small=0 | Large=15", {"Size"}, {2}, {0}, {1}, 0},
      {"Extras[multiple]: Cheese, Sauce", {"Extras"}, {2}, {0}, {2}, 0},
      {"Size[absolute, multiple]: S=50 | M=60", {"Size"}, {2}, {0}, {1}, 0},
      {"Size:\n:Small\nSize", {}, {}, {}, {}, 3},
      {"[]", {}, {}, {}, {}, 0},
      {"5", {}, {}, {}, {}, 1},
      {R"([{"name":"Size","values":[{"label":"S"}]}])", {"Size"}, {1}, {0}, {1}, 0},
      {R"([{"name":"","values":[{"label":"S"}]}])", {}, {}, {}, {}, 1},
      {R"([1])", {}, {}, {}, {}, 1},
      {"Size: *", {}, {}, {}, {}, 2},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.cell.toStdString());
    const ParsedOptionGroups parsed = parseOptionGroups(test.cell);
    EXPECT_EQ(int(parsed.errors.size()), test.errors) << parsed.errors.join(" / ").toStdString();
    QStringList names;
    QList<int> counts;
    QList<qint64> minimums;
    QList<qint64> maximums;
    for (const ProductOptionGroup& group : parsed.groups) {
      names << group.name;
      counts << int(group.values.size());
      minimums << group.minSelect;
      maximums << group.maxSelect;
    }
    EXPECT_EQ(names, test.names);
    EXPECT_EQ(counts, test.valueCounts);
    EXPECT_EQ(minimums, test.minimums);
    EXPECT_EQ(maximums, test.maximums);
  }
  // A comma does not separate values that carry prices. The whole text stays one value, and its
  // price is what follows the last "=", which leaves "Small=0,Large" as the label and 15 as the
  // price.
  const ParsedOptionGroups commas = parseOptionGroups("Size: Small=0,Large=15");
  EXPECT_EQ(commas.groups[0].values[0].label, "Small=0,Large");
  EXPECT_EQ(commas.groups[0].values[0].priceDelta, 15);
  const ParsedOptionGroups absolute = parseOptionGroups("Size[absolute, multiple]: S=50 | M=60");
  EXPECT_EQ(absolute.groups[0].selectionType, "single");
  EXPECT_EQ(absolute.groups[0].pricingMode, "absolute");
  // The Arabic names supply nothing usable for an id, so ids are built from 1-based positions:
  // value_1_2 is the second value of the first group. The trailing "*" marks the default value,
  // even with a space after it.
  const ParsedOptionGroups arabic = parseOptionGroups("حجم: صغير=0 | كبير=15* ");
  EXPECT_EQ(arabic.groups[0].id, "group_1");
  EXPECT_EQ(arabic.groups[0].values[0].id, "value_1_1");
  EXPECT_EQ(arabic.groups[0].values[1].id, "value_1_2");
  EXPECT_TRUE(arabic.groups[0].values[1].isDefault);
  // In an option price the comma is a decimal sign, so "+2,5" gives 2.5. A workbook's price column
  // reads it differently: "12,5" gives 125 there.
  EXPECT_EQ(parseOptionGroups("Extras: Cheese (+2,5)").groups[0].values[0].priceDelta, 2.5);
  EXPECT_EQ(excelOptionId(" __Extra  Cheese!! ", "x"), "extra_cheese");
}

TEST(ProductWorkbookReading, ImageCellsAndDataUrls) {
  EXPECT_EQ(parseImages(" a.jpg, b.jpg|c.jpg \n d.jpg "), QStringList({"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
  const QString dataUrl = "data:image/png;base64," + QString::fromLatin1(pictureBytes("PNG").toBase64());
  // A data address contains a comma of its own after "base64", so it must be recognised before the
  // cell is split at commas.
  EXPECT_EQ(parseImages(dataUrl), QStringList({dataUrl}));
  const std::optional<PickedProductImage> picture = dataUrlImportImage(dataUrl);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->bytes, pictureBytes("PNG"));
  EXPECT_EQ(picture->name, "image.png");
  // A GIF address, an empty payload and characters outside the base64 alphabet each give no
  // picture instead of an exception.
  EXPECT_FALSE(dataUrlImportImage("data:image/gif;base64,R0lG").has_value());
  EXPECT_FALSE(dataUrlImportImage("data:image/png;base64,").has_value());
  EXPECT_FALSE(dataUrlImportImage("data:image/png;base64,@@@").has_value());
}

// A sheet of text cells as the workbook reader hands it over.
WorkbookSheet textSheet(const std::vector<QStringList>& rows) {
  WorkbookSheet sheet;
  for (const QStringList& texts : rows) {
    WorkbookRow row;
    // Empty text becomes a default-constructed cell instead of one holding an empty string.
    for (const QString& text : texts) row.push_back(text.isEmpty() ? WorkbookCell() : WorkbookCell(QVariant(text)));
    sheet.push_back(std::move(row));
  }
  return sheet;
}

TEST(ProductWorkbookReading, ACellLongerThanAnyProductsRefusesItsRow) {
  const QString tenMegabytes(10 * 1024 * 1024, QLatin1Char('x'));
  const QString fullCell(32'767, QLatin1Char('n'));  // as much as a spreadsheet program keeps in a cell
  // A picture of 2 MiB written into its cell as a data address.
  const QString pictureCell = QStringLiteral("data:image/jpeg;base64,") + QString(2'796'204, QLatin1Char('A'));
  // The sheets go in directly, without being packed into workbook bytes first, so the lengths
  // reach the row parser exactly as built here.
  const ExcelImportPayload payload = parseExcelSheets({textSheet({
      {"name", "price", "description", "images"},
      {tenMegabytes, "5", "", ""},
      {"Tea", "5", tenMegabytes, ""},
      {fullCell, "6", fullCell, pictureCell},
      {"Jam", "7", "", tenMegabytes},
      {"Milk", "8", "", ""},
  })});
  ASSERT_EQ(payload.rows.size(), 5u);
  struct Expected {
    const char* row;
    QStringList errors;
    QStringList tooLongColumns;
  };
  // Entries stand in the order of the rows above and are matched by index. An oversized name adds
  // "name" to "tooLong" because the dropped text leaves the required name missing, while a
  // description may be absent. Refused rows stay in the result and keep their numbers.
  const Expected expected[] = {{"a name of 10 MB", {"name", "tooLong"}, {"name"}},
                               {"a description of 10 MB", {"tooLong"}, {"description"}},
                               {"cells as full as a spreadsheet's", {}, {}},
                               {"a pictures cell of 10 MB", {"tooLong"}, {"images"}},
                               {"an ordinary row", {}, {}}};
  for (std::size_t at = 0; at < payload.rows.size(); ++at) {
    const ExcelRow& row = payload.rows[at];
    EXPECT_EQ(row.errors, expected[at].errors) << expected[at].row;
    EXPECT_EQ(row.tooLongColumns, expected[at].tooLongColumns) << expected[at].row;
    EXPECT_EQ(row.rowNumber, int(at) + 2) << expected[at].row;
    // What is refused never reaches the row's texts.
    EXPECT_LE(row.name.size(), fullCell.size()) << expected[at].row;
    EXPECT_LE(row.description.size(), fullCell.size()) << expected[at].row;
  }
  EXPECT_EQ(payload.rows[2].name, fullCell);
  // The address passes whole as one picture. Its payload is 2,796,204 characters because base64
  // writes four characters for every three bytes: 2,097,152 bytes need 699,051 groups.
  EXPECT_EQ(payload.rows[2].images, QStringList{pictureCell});
  EXPECT_TRUE(payload.rows[3].images.isEmpty());
}

TEST(ProductWorkbookReading, ALocalReferenceResolvesOnlyToAPictureInsideTheWorkbooksFolder) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // The workbook's folder lies one level below the temporary root, so a.jpg in the root is a
  // genuine picture just outside it.
  const QString folder = root.filePath("import");
  ASSERT_TRUE(writeFile(folder + "/pics/a.jpg", pictureBytes()));
  ASSERT_TRUE(writeFile(folder + "/notes.txt", "secret notes"));
  ASSERT_TRUE(writeFile(folder + "/fake.jpg", "not a picture at all"));
  ASSERT_TRUE(writeFile(root.filePath("a.jpg"), pictureBytes()));
  // Both links have paths inside the folder but lead out of it, one to a file and one to a
  // directory. Comparing the written paths alone would let them through, so the real location has
  // to be checked.
  ASSERT_TRUE(QFile::link(root.filePath("a.jpg"), folder + "/outside.jpg"));
  ASSERT_TRUE(QFile::link(root.path(), folder + "/up"));
  const ProductImageCodec& codec = ProductImageCodec::standard();
  struct Case {
    QString reference;
    bool resolves;
  };
  // Relative references have to stay within the folder, whereas the absolute path of root's a.jpg
  // resolves although it lies outside. The content counts too: fake.jpg has a picture's extension
  // but is refused.
  for (const Case& test : {Case{"pics/a.jpg", true}, Case{"pics\\a.jpg", true}, Case{"../a.jpg", false}, Case{"pics/../../a.jpg", false},
                           Case{"outside.jpg", false}, Case{"up/a.jpg", false}, Case{"notes.txt", false}, Case{"fake.jpg", false},
                           Case{"/storage/pics/a.jpg", false}, Case{"\\storage\\pics\\a.jpg", false}, Case{"https://x.test/a.jpg", false},
                           Case{root.filePath("a.jpg"), true}, Case{folder + "/notes.txt", false}}) {
    const std::optional<PickedProductImage> resolved = resolveLocalImportImage(test.reference, folder, codec);
    EXPECT_EQ(resolved.has_value(), test.resolves) << test.reference.toStdString();
    if (resolved) {
      EXPECT_EQ(resolved->bytes, pictureBytes()) << test.reference.toStdString();
    }
  }
  // Without a folder only absolute paths resolve.
  EXPECT_FALSE(resolveLocalImportImage("pics/a.jpg", std::nullopt, codec).has_value());
}

}  // namespace
}  // namespace kivo
