/*
 * Drives the admin product import and export with Google Test, from raw workbook and zip bytes
 * through to the JSON payloads sent for a store. Sheets are parsed into payloads, picture cells
 * are resolved against archive pictures or a folder, and zip entries are read under size caps. Two
 * tests run the other way as well: products go out as a sheet, are encoded to a workbook and must
 * parse back to the same values, once by hand and once with a fake service's demo store. Each test
 * builds its own input, so they share small helpers but no state.
 */
#include "features/dashboard/data/admin/stores/admin_store_product_export.h"
#include "features/dashboard/data/admin/stores/admin_store_product_import.h"

#include "core/errors/format_error.h"
#include "core/errors/state_error.h"
#include "features/dashboard/data/common/bounded_zip_reader.h"
#include "features/dashboard/data/common/xlsx_text_writer.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/data/seller/product_workbook_fixture.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zlib.h>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::pictureBytes;
using test::workbookOf;
using test::zipArchive;

// Gives false when the file can't be opened or is written short, so callers can assert on it. The
// QFile closes as the function returns, which puts the bytes on disk before the import reads them.
bool writeAdminImportFile(const QString& path, const QByteArray& bytes) {
  // Opening a file for writing does not create missing folders, so a path such as pics/y.jpg needs
  // its parent made first.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Builds the form in which a resolved picture is expected in a payload: "WEBP" as image/webp gives
// data:image/webp;base64,V0VCUA==.
QString dataUriOf(const char* type, const QByteArray& bytes) {
  return QStringLiteral("data:") + QLatin1String(type) + ";base64," + QString::fromLatin1(bytes.toBase64());
}

// A deflated entry whose header claims `claimed` inflated bytes while `content` inflates.
QByteArray zipWithClaimedSize(const QString& name, const QByteArray& content, quint64 claimed) {
  // The buffer is sized for the worst case plus some slack, so the single deflate call below can
  // finish the stream without running out of room.
  QByteArray deflated(int(compressBound(uLong(content.size()))) + 64, '\0');
  z_stream stream{};
  // Negative window bits make zlib write a raw deflate stream without its own header and checksum,
  // which is the form a zip entry holds.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.constData()));
  stream.avail_in = uInt(content.size());
  stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
  stream.avail_out = uInt(deflated.size());
  deflate(&stream, Z_FINISH);
  // Cuts the buffer to what deflate wrote; the zero bytes behind it would otherwise be stored as
  // part of the compressed entry.
  deflated.resize(int(stream.total_out));
  deflateEnd(&stream);
  // A zip entry's checksum covers the uncompressed content, so it is taken from content and not
  // from deflated.
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size()));

  QByteArray bytes;
  QBuffer buffer(&bytes);
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdCreate)) return {};
  QuaZipFile file(&zip);
  QuaZipNewInfo info(name);
  // This is where the header departs from the content. The last argument of the open call selects
  // raw mode, in which QuaZip takes the size and checksum from the caller and stores the
  // compressed bytes as given.
  info.uncompressedSize = ulong(claimed);
  if (!file.open(QIODevice::WriteOnly, info, nullptr, quint32(crc), Z_DEFLATED, Z_DEFAULT_COMPRESSION, true)) return {};
  file.write(deflated);
  file.close();
  // Closing writes the zip's central directory, so bytes is a readable archive only from here on.
  zip.close();
  return bytes;
}

TEST(AdminStoreProductImport, HeadersSheetsAndRowsReadLeniently) {
  // The spellings are varied on purpose of the check: Desc, QTY, Image_URL and Option-Groups must
  // land in description, stock, images and optionGroups.
  const QStringList header = {"Product Name", "Price", "Desc", "Categories", "Kitchen", "QTY", "Barcode", "Image_URL", "Option-Groups"};
  const QByteArray workbook = workbookOf({
      {{"note"}},                                             // a sheet without name and price columns is passed over
      {header,
       {"Koshari", "45,5", "Large", "Meals", "Hot", "7", "K-1", "https://x.test/k.png", R"([{"name":"Size"}])"},
       {"", "10"},                                            // no name
       {"Free", "-1"},                                        // a negative price
       {"Tea", "abc"},                                        // no price
       {"Water", "5", "", "", "", "2.5", "", "", "not json"}},  // a fractional stock and unreadable groups
      {{"اسم المنتج", "السعر", "الإضافات"}, {"فول", "12", "[]"}},
  });
  const std::vector<Json> payloads = parseAdminProductsExcel(workbook, std::nullopt, {});
  // Koshari and Water survive from the second sheet and one row from the third; a row without a
  // name, or with a negative or unreadable price, yields no payload.
  ASSERT_EQ(payloads.size(), 3u);
  // Comparing dumped text pins the key order and the number forms too: "45,5" with a decimal comma
  // becomes 45.5, and stock "7" becomes the integer 7.
  EXPECT_EQ(payloads[0].dump(),
            R"({"name":"Koshari","price":45.5,"availableToday":true,"description":"Large","categories":["Meals"],"section":"Hot",)"
            R"("stock":7,"sku":"K-1","images":["https://x.test/k.png"],"optionGroups":[{"name":"Size"}]})");
  // A price is sent as a floating number, hence 5.0. Stock "2.5" falls to 0 instead of being
  // rounded, and the empty picture cell and unreadable groups drop their keys, while the empty
  // text fields stay in.
  EXPECT_EQ(payloads[1].dump(),
            R"({"name":"Water","price":5.0,"availableToday":true,"description":"","categories":[],"section":"","stock":0,"sku":""})");
  EXPECT_EQ(payloads[2].value("name", ""), "فول");
  // A cell holding [] keeps the optionGroups key with an empty array, unlike the unreadable cell
  // above, which drops it.
  EXPECT_EQ(payloads[2].at("optionGroups"), Json::array());

  // Headers are compared after trimming, lowering the case and turning a run of underscores,
  // hyphens and blanks into one space.
  EXPECT_EQ(normalizeAdminExcelHeader("  Option__- Groups "), "option groups");
  // Archive paths get forward slashes, no leading slash and lower case, so a cell typed in another
  // style still finds its entry.
  EXPECT_EQ(normalizeAdminArchivePath("\\\\Images\\A.PNG"), "images/a.png");
  EXPECT_THROW(parseAdminProductsExcel("not a workbook", std::nullopt, {}), FormatError);
}

TEST(AdminStoreProductImport, PictureCellsSplitAndResolve) {
  // Semicolons, commas, bars and line breaks all separate pieces; blanks around a piece are
  // trimmed and empty pieces vanish.
  EXPECT_EQ(splitAdminImportImages(" a.png ;b.jpg|\n\nc.webp,, "), (QStringList{"a.png", "b.jpg", "c.webp"}));
  // A data URI holds a semicolon and a comma of its own, so a cell that starts with one stays in
  // one piece.
  EXPECT_EQ(splitAdminImportImages("data:image/png;base64,AA,BB"), (QStringList{"data:image/png;base64,AA,BB"}));

  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // The import folder sits one level below the temporary root, which leaves room for a file
  // outside it that is still removed with the root.
  const QString folder = root.filePath("import");
  const QByteArray png = pictureBytes("PNG");
  ASSERT_TRUE(writeAdminImportFile(folder + "/x.png", png));
  ASSERT_TRUE(writeAdminImportFile(folder + "/pics/y.jpg", pictureBytes()));
  // This file and the next two each fail on a different point: picture name without picture bytes,
  // a name that is no picture, and a real picture made too large.
  ASSERT_TRUE(writeAdminImportFile(folder + "/fake.png", "not a picture"));
  ASSERT_TRUE(writeAdminImportFile(folder + "/notes.txt", "secret"));
  // The padding alone fills the limit, so the file exceeds it by the size of png.
  ASSERT_TRUE(writeAdminImportFile(folder + "/big.png", png + QByteArray(int(kAdminImportPictureLimit), '\0')));
  ASSERT_TRUE(writeAdminImportFile(root.filePath("outside.png"), png));
  // The link's own path is inside the folder but its target is not, so a check on the path text
  // alone would let it through.
  ASSERT_TRUE(QFile::link(root.filePath("outside.png"), folder + "/linked.png"));
  // A file of the working folder never stands in for a missing one.
  ASSERT_TRUE(writeAdminImportFile(QDir::current().filePath("kivo_admin_import_cwd.png"), png));

  AdminImportPictures pictures;
  // The picture is held under its full path and its bare name, both in lower case. The bare name
  // is what lets elsewhere/z.webp below find it.
  pictures.insert("archived/z.webp", QByteArray("WEBP"));
  pictures.insert("z.webp", QByteArray("WEBP"));
  // An entry without bytes marks a picture that was in the archive but left out, which differs
  // from a name the archive doesn't hold.
  pictures.insert("huge.jpg", std::nullopt);

  struct Case {
    QString piece;
    std::optional<QString> sent;
  };
  const QString x = dataUriOf("image/png", png);
  // There are three outcomes. Web addresses and data URIs pass unchanged, a picture that is found
  // becomes a data URI, and a name that can't be resolved comes back as typed. No value at all is
  // expected only for huge.jpg, the known but left-out picture.
  for (const Case& test : {
           Case{"https://x.test/a.jpg", "https://x.test/a.jpg"},
           Case{"data:image/gif;base64,R0", "data:image/gif;base64,R0"},
           Case{"x.png", x},
           Case{"pics\\y.jpg", dataUriOf("image/jpeg", pictureBytes())},
           Case{"Archived/Z.WEBP", dataUriOf("image/webp", "WEBP")},
           Case{"elsewhere/z.webp", dataUriOf("image/webp", "WEBP")},
           Case{"huge.jpg", std::nullopt},
           Case{"../outside.png", "../outside.png"},
           Case{"linked.png", "linked.png"},
           Case{root.filePath("outside.png"), root.filePath("outside.png")},
           Case{"fake.png", "fake.png"},
           Case{"notes.txt", "notes.txt"},
           Case{"big.png", "big.png"},
           Case{"kivo_admin_import_cwd.png", "kivo_admin_import_cwd.png"},
       }) {
    EXPECT_EQ(resolveAdminImportImage(test.piece, folder, pictures), test.sent) << test.piece.toStdString();
  }
  // This file lies in the working folder, outside the temporary root, so it has to be removed by
  // hand.
  QFile::remove(QDir::current().filePath("kivo_admin_import_cwd.png"));
  // Without a folder nothing is read from disk.
  EXPECT_EQ(resolveAdminImportImage("x.png", std::nullopt, {}), "x.png");

  // The limit is inclusive: content of exactly that size is encoded, and one byte more gives no
  // value.
  EXPECT_TRUE(encodeAdminImportImageBytes("a.jpg", QByteArray(int(kAdminImportPictureLimit), 'a')).has_value());
  EXPECT_FALSE(encodeAdminImportImageBytes("a.jpg", QByteArray(int(kAdminImportPictureLimit) + 1, 'a')).has_value());

  // One row: repeated pieces go once, a left-out picture goes not at all.
  const std::vector<WorkbookSheet> sheets = {
      {{WorkbookCell{QString("name")}, WorkbookCell{QString("price")}, WorkbookCell{QString("images")}},
       {WorkbookCell{QString("Burger")}, WorkbookCell{QString("60")}, WorkbookCell{QString("x.png|huge.jpg|x.png")}},
       {WorkbookCell{QString("Fries")}, WorkbookCell{QString("20")}, WorkbookCell{QString("huge.jpg")}}}};
  const std::vector<Json> payloads = parseAdminProductsSheets(sheets, folder, pictures);
  ASSERT_EQ(payloads.size(), 2u);
  // The cell x.png|huge.jpg|x.png shrinks to a single picture.
  EXPECT_EQ(payloads[0].at("images"), Json::array({x.toStdString()}));
  // With its one picture left out, the row loses the images key altogether and does not send an
  // empty array.
  EXPECT_FALSE(payloads[1].contains("images"));
}

TEST(AdminStoreProductImport, ArchivesHoldOneWorkbookAndBoundedPictures) {
  // The cell says images/b.png while the archive below holds images/B.png, so the last check of
  // the parsed payload also covers matching without regard to case.
  const QByteArray workbook = workbookOf({{{"name", "price", "images"}, {"Burger", "60", "images/b.png"}}});
  const QByteArray small = pictureBytes("PNG");
  const QByteArray large(3 * 1024 * 1024, 'p');
  const QByteArray zip = zipArchive({{"images/", {}},
                                     {"images/B.png", small},
                                     {"images/large.jpg", large},
                                     {"products.xlsx", workbook},
                                     {"second.XLSX", QByteArray(1024, 'x')},
                                     {"readme.txt", "ignored"}});
  // The file name decides whether the bytes are treated as an import archive: the same zip under
  // an .xlsx name gives no value, while Products.ZIP is accepted in spite of its capitals.
  EXPECT_FALSE(readAdminProductsImportArchive(zip, "products.xlsx").has_value());
  const std::optional<AdminProductsImportArchive> archive = readAdminProductsImportArchive(zip, "Products.ZIP");
  ASSERT_TRUE(archive.has_value());
  // A second workbook entry is no error; products.xlsx, which comes first, is kept over
  // second.XLSX.
  EXPECT_EQ(archive->workbook, workbook);
  EXPECT_EQ(archive->pictures.value("images/b.png"), small);
  EXPECT_EQ(archive->pictures.value("b.png"), small);
  // Looking up a missing key would also give no value, so contains must be checked first to show
  // that the large picture was recorded as left out.
  ASSERT_TRUE(archive->pictures.contains("large.jpg"));
  EXPECT_FALSE(archive->pictures.value("large.jpg").has_value());
  EXPECT_FALSE(archive->pictures.contains("readme.txt"));
  const std::vector<Json> payloads = parseAdminProductsExcel(archive->workbook, std::nullopt, archive->pictures);
  ASSERT_EQ(payloads.size(), 1u);
  EXPECT_EQ(payloads[0].at("images"), Json::array({dataUriOf("image/png", small).toStdString()}));

  // The message is checked as well as the type, which EXPECT_THROW can't do.
  try {
    readAdminProductsImportArchive(zipArchive({{"a.png", small}}), "pictures.zip");
    ADD_FAILURE() << "an archive without a workbook was read";
  } catch (const StateError& error) {
    EXPECT_EQ(error.message(), "ZIP import must contain one .xlsx file.");
  }
  // Bytes that are no zip raise FormatError, whereas a readable zip without a workbook raises
  // StateError.
  EXPECT_THROW(readAdminProductsImportArchive("not a zip", "broken.zip"), FormatError);
}

TEST(AdminStoreProductImport, AnEntryCapHoldsEvenWhenTheHeaderLies) {
  // A header that understates its entry gets no more past the cap: reading stops at the claimed
  // size, and the entry then fails its check as damaged.
  const QByteArray lying = zipWithClaimedSize("big.png", QByteArray(300 * 1024, 'z'), 100);
  // An empty result means the helper failed. The FormatError checks below could then pass without
  // testing a false header at all.
  ASSERT_FALSE(lying.isEmpty());
  BoundedZipLimits limits;
  // The claimed 100 bytes fit under this cap, so the header alone doesn't rule the entry out,
  // although 300 KiB would inflate.
  limits.entryCap = [](const QString&) -> std::optional<qint64> { return 1000; };
  EXPECT_THROW(readBoundedZip(lying, limits), FormatError);
  EXPECT_THROW(readAdminProductsImportArchive(lying, "lying.zip"), FormatError);
  // One that overstates it is left out by its header, unread.
  const QByteArray overstated = zipWithClaimedSize("big.png", QByteArray(10, 'z'), 5000);
  const std::vector<BoundedZipEntry> left = readBoundedZip(overstated, limits);
  // A skipped entry stays in the list with its flag set and no content, so callers can tell it
  // from one that isn't in the archive.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0].skipped);
  EXPECT_TRUE(left[0].content.isEmpty());
  // A cap of 0 leaves out anything with content; an honest entry within its cap reads whole.
  const QByteArray honest = zipArchive({{"a.txt", "abc"}, {"empty.txt", {}}, {"b.txt", "b"}});
  // The cap is asked per path: a.txt gets exactly its 3 bytes, while the other two get 0, which
  // empty.txt meets and b.txt, with one byte, exceeds.
  limits.entryCap = [](const QString& path) -> std::optional<qint64> {
    return path == "a.txt" ? std::optional<qint64>(3) : std::optional<qint64>(0);
  };
  const std::vector<BoundedZipEntry> entries = readBoundedZip(honest, limits);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_FALSE(entries[0].skipped);
  EXPECT_EQ(entries[0].content, "abc");
  EXPECT_FALSE(entries[1].skipped);
  EXPECT_TRUE(entries[2].skipped);
  // Inflated past the cap with an honest header: left out after the cap, not read whole.
  const QByteArray large = zipArchive({{"large.jpg", QByteArray(600 * 1024, 'j')}});
  limits.entryCap = [](const QString&) -> std::optional<qint64> { return 1000; };
  EXPECT_TRUE(readBoundedZip(large, limits).front().skipped);
}

TEST(AdminStoreProductImport, ExportReadsBackAndNamesItsFile) {
  AdminStoreProductSummary product;
  product.name = "Molokhia";
  product.description = "Green";
  product.price = 12.75;
  product.category = "Meals";
  product.section = "Hot";
  product.stock = 4;
  product.sku = "M-1";
  // Several addresses share one cell, joined by a bar, which is one of the separators the import
  // splits on.
  product.images = {"https://x.test/m.png", "https://x.test/n.png"};
  product.optionGroups = Json::parse(R"([{"name":"Size","options":[{"name":"L","price":5}]}])");
  AdminStoreProductSummary plain;
  plain.name = "Bread";
  plain.price = 2;
  const XlsxTextSheet sheet = adminStoreProductsSheet({product, plain});
  EXPECT_EQ(sheet.name, "Sheet1");
  // One header row and one row per product.
  ASSERT_EQ(sheet.rows.size(), 3u);
  EXPECT_EQ(sheet.rows[0], (QStringList{"name", "description", "price", "category", "section", "stock", "sku", "images", "option_groups",
                                        "available_today"}));
  EXPECT_EQ(sheet.rows[1], (QStringList{"Molokhia", "Green", "12.75", "Meals", "Hot", "4", "M-1", "https://x.test/m.png|https://x.test/n.png",
                                        R"([{"name":"Size","options":[{"name":"L","price":5}]}])", "false"}));
  // A whole price is written without decimals, and in the next line missing option groups give an
  // empty cell.
  EXPECT_EQ(sheet.rows[2][2], "2");
  EXPECT_EQ(sheet.rows[2][8], "");

  const std::vector<Json> back = parseAdminProductsExcel(encodeXlsxTextWorkbook({sheet}), std::nullopt, {});
  ASSERT_EQ(back.size(), 2u);
  // 12.75 has an exact binary form, so comparing it for equality after the trip through text is
  // sound.
  EXPECT_EQ(back[0].at("price"), 12.75);
  EXPECT_EQ(back[0].at("images"), Json::array({"https://x.test/m.png", "https://x.test/n.png"}));
  EXPECT_EQ(back[0].at("optionGroups"), product.optionGroups);
  EXPECT_EQ(back[1].at("stock"), 0);

  struct Name {
    QString store;
    QString expected;
  };
  // Characters such as : and * each become an underscore, outer blanks are trimmed while inner
  // ones stay, and a blank store name falls back to store_ plus the id. The time is passed in,
  // which keeps the expected names fixed.
  for (const Name& test : {Name{"A:B*C", "A_B_C_products_1700000000000.xlsx"}, Name{"  Cairo Grill ", "Cairo Grill_products_1700000000000.xlsx"},
                           Name{"  ", "store_ST-101_products_1700000000000.xlsx"}}) {
    EXPECT_EQ(adminStoreExportFileName(test.store, "ST-101", 1'700'000'000'000), test.expected) << test.store.toStdString();
  }
}

TEST(AdminStoreProductImport, TheDemoStoresExportReadsBackAndSavesOverItsProducts) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  test::installDemoData(service);
  const std::unique_ptr<KivoHttpClient> client = test::makeDemoSignedInClient(service, test::kDemoAdminEmail);
  // The repository is built on a reference to the client, so it is declared after it and destroyed
  // before it.
  AdminRepository repository(*client);
  const std::vector<AdminStoreProductSummary> products = test::runTask(repository.fetchStoreProducts(QStringLiteral("ST-101")));
  // The demo store's product count; the updated count at the end of this test relies on the same
  // number.
  ASSERT_EQ(products.size(), 45u);
  const std::vector<Json> back = parseAdminProductsExcel(encodeXlsxTextWorkbook({adminStoreProductsSheet(products)}), std::nullopt, {});
  // The loop pairs products by position, so a dropped row has to stop the test here before the
  // indexes drift or run out.
  ASSERT_EQ(back.size(), products.size());
  // Guards the demo data itself: if no product had this price, the comparison in the loop would
  // prove nothing about decimals.
  bool sawQuarters = false;
  for (std::size_t i = 0; i < products.size(); ++i) {
    const AdminStoreProductSummary& product = products[i];
    SCOPED_TRACE(product.name.toStdString());
    EXPECT_EQ(back[i].at("name"), product.name.toStdString());
    EXPECT_EQ(back[i].at("description"), product.description.toStdString());
    EXPECT_EQ(back[i].at("price"), product.price);
    EXPECT_EQ(back[i].at("categories"), Json::array({product.category.toStdString()}));
    EXPECT_EQ(back[i].at("section"), product.section.toStdString());
    EXPECT_EQ(back[i].at("stock"), product.stock);
    EXPECT_EQ(back[i].at("sku"), product.sku.toStdString());
    // A product without groups exports an empty cell and its payload has no key, so a missing key
    // is read as an empty array.
    EXPECT_EQ(back[i].value("optionGroups", Json::array()), product.optionGroups);
    sawQuarters = sawQuarters || product.price == 12.75;
  }
  EXPECT_TRUE(sawQuarters) << "a price with two decimals makes the trip";
  // Sent back, the same products update the ones they came from.
  const Json reply = test::runTask(repository.createStoreProductsBulk(back, QStringLiteral("ST-101")));
  EXPECT_EQ(adminImportCount(reply, "created"), 0);
  EXPECT_EQ(adminImportCount(reply, "updated"), 45);
}

TEST(AdminStoreProductImport, ARowWithACellLongerThanAnyProductsIsLeftOut) {
  const QString tenMegabytes(10 * 1024 * 1024, QLatin1Char('x'));
  const QString fullCell(32'767, QLatin1Char('n'));  // as much as a spreadsheet program keeps in a cell
  // An empty string becomes a cell without a value, not a cell holding empty text.
  const auto text = [](const QString& value) { return value.isEmpty() ? WorkbookCell() : WorkbookCell(QVariant(value)); };
  const auto row = [&](const QStringList& values) {
    WorkbookRow cells;
    for (const QString& value : values) cells.push_back(text(value));
    return cells;
  };
  // The import reads no column named notes, which is why the oversized text there doesn't cost its
  // row.
  const WorkbookSheet sheet = {row({"name", "price", "description", "images", "notes"}),
                               row({tenMegabytes, "5", "", "", ""}),
                               row({"Tea", "5", tenMegabytes, "", ""}),
                               row({"Jam", "6", "", tenMegabytes, ""}),
                               row({fullCell, "7", fullCell, "", tenMegabytes}),  // an unread column counts for nothing
                               row({"Milk", "8", "", "", ""})};
  std::vector<int> tooLongRows;
  const std::vector<Json> payloads = parseAdminProductsSheets({sheet}, std::nullopt, {}, {}, &tooLongRows);
  // Rows are numbered as a spreadsheet shows them, with the header as row 1, so the three
  // oversized rows are 2, 3 and 4.
  EXPECT_EQ(tooLongRows, (std::vector<int>{2, 3, 4}));
  // Each payload as its name's first letter and length.
  QStringList names;
  for (const Json& payload : payloads) {
    const QString name = QString::fromStdString(payload.at("name").get<std::string>());
    names << name.left(1) + QString::number(name.size());
  }
  // The row with 32,767 characters in both name and description is kept in full, so a cell filled
  // to that length is still accepted.
  EXPECT_EQ(names, (QStringList{"n32767", "M4"}));
}

// What a row sends as its availability: the workbook's when its cell says one, else that of the
// store's product it stands for (by SKU when the store knows it, else by name), else true.
TEST(AdminStoreProductImport, AvailabilityIsTheWorkbooksWhenItSaysOneElseTheProductsOwn) {
  const auto product = [](const char* name, const char* sku, bool active) {
    AdminStoreProductSummary p;
    p.name = QString::fromUtf8(name);
    p.sku = QString::fromUtf8(sku);
    p.price = 5;
    p.isActive = active;
    return p;
  };
  // Two products share the SKU T-1 with opposite availability, which shows that the first one is
  // taken. Local honey and Brown bread are inactive, so a false can't come from the default of
  // true.
  const std::vector<AdminStoreProductSummary> store = {product("Local honey", "NF-1003", false), product("Brown bread", "", false),
                                                       product("Tea", "T-1", true), product("Tea copy", "T-1", false)};
  struct Row {
    const char* name;
    const char* sku;
    const char* available;
    bool sent;
  };
  const Row rows[] = {
      {"Local honey", "NF-1003", "", false},          // says nothing: the product's own
      {"Renamed honey", " nf-1003 ", "", false},      // its SKU, as a key, finds it under another name
      {" brown   BREAD ", "", "", false},             // no SKU: by name
      {"Brown bread", "X-404", "", false},            // a SKU the store does not know: by name
      {"Tea", "T-1", "maybe", true},                  // a cell that says nothing; the first with the SKU
      {"Fresh dates", "", "", true},                  // a new product
      {"Local honey", "NF-1003", "TRUE", true},       // the workbook's own word wins
      {"Tea", "T-1", "no", false},
      {"Tea", "T-1", "0", false},
      {"Local honey", "NF-1003", "yes", true},
      {"Local honey", "NF-1003", "نعم", true},
      {"Tea", "T-1", "لا", false},
  };
  const auto text = [](const char* value) { return *value ? WorkbookCell(QVariant(QString::fromUtf8(value))) : WorkbookCell(); };
  // The header is spelled with a space and capitals here, while the export writes available_today;
  // once normalized, both read the same.
  WorkbookSheet sheet = {{text("name"), text("price"), text("sku"), text("Available Today")}};
  for (const Row& row : rows) sheet.push_back({text(row.name), text("5"), text(row.sku), text(row.available)});
  const std::vector<Json> sent = parseAdminProductsSheets({sheet}, std::nullopt, {}, store);
  // Each row must give a payload, since the loop matches them to the expectations by index.
  ASSERT_EQ(sent.size(), std::size(rows));
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].at("availableToday"), rows[i].sent) << rows[i].name << " / " << rows[i].sku << " / " << rows[i].available;
  }
  // A workbook without the column, and a cell in bool form, read the same way.
  const WorkbookSheet plain = {{text("name"), text("price")}, {text("Local honey"), text("5")}, {text("Tea"), text("5")}};
  const std::vector<Json> plainSent = parseAdminProductsSheets({plain}, std::nullopt, {}, store);
  ASSERT_EQ(plainSent.size(), 2u);
  EXPECT_EQ(plainSent[0].at("availableToday"), false);
  EXPECT_EQ(plainSent[1].at("availableToday"), true);
  // The header active is accepted as well. The store lists Tea as active, so the false expected
  // here can come only from the cell.
  const WorkbookSheet typed = {{text("name"), text("price"), text("active")}, {text("Tea"), text("5"), WorkbookCell(QVariant(false))}};
  EXPECT_EQ(parseAdminProductsSheets({typed}, std::nullopt, {}, store).at(0).at("availableToday"), false);
}

TEST(AdminStoreProductImport, CountsOfTheBulkReplyAreLenient) {
  const Json reply = Json::parse(R"({"created":"7","updated":2.9,"other":null,"bad":"many","neg":-1.5})");
  // A number held as text still counts.
  EXPECT_EQ(adminImportCount(reply, "created"), 7);
  EXPECT_EQ(adminImportCount(reply, "updated"), 2);
  EXPECT_EQ(adminImportCount(reply, "other"), 0);
  EXPECT_EQ(adminImportCount(reply, "bad"), 0);
  // Fractions are cut toward zero, not rounded down: 2.9 gives 2 and -1.5 gives -1.
  EXPECT_EQ(adminImportCount(reply, "neg"), -1);
  EXPECT_EQ(adminImportCount(reply, "missing"), 0);
  // A reply that isn't an object counts as 0 and raises no error.
  EXPECT_EQ(adminImportCount(Json::array(), "created"), 0);
}

}  // namespace
}  // namespace kivo
