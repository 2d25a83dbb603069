/*
 * These tests cover two ways of adding products: importing a workbook or ZIP from the products
 * screen, and picking from the suggested products. An import test writes a real file to a
 * temporary folder, hands its path to the scripted file dialog, starts importExcel() and, where a
 * review opens, works in it before checking the POST. The suggestion tests change the screen's
 * items directly and call importSelected(), or let two pages answer out of order. The calls are
 * started detached, so their results are polled for.
 */
#include "features/dashboard/data/seller/product_workbook_fixture.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_excel_import_dialog.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_suggested_products_screen.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "support/scripted_file_dialogs.h"
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace kivo {
namespace {

using test::catalogueProduct;
using test::cataloguePage;
using test::FakeResponse;
using test::RecordedRequest;

// The product list has no default reply here: each test scripts its own before open(), which waits
// for the first load.
class SellerProductsImportScreen : public test::CatalogueScreenTest {
protected:
  void open() {
    SellerProductsScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerProductsScreen(std::move(deps));
    QObject::connect(m_screen, &SellerProductsScreen::loadFinished, [this] { ++m_loads; });
    showScreen(m_screen, 1400, 900);
    QTRY_COMPARE(m_loads, 1);
  }
  // Writes the bytes into the temporary folder and returns the full path. The QFile closes as it
  // goes out of scope, so everything is flushed before the screen opens the file.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Removed with its files when the fixture is destroyed.
  QTemporaryDir m_folder;
  test::ScriptedFileDialogs m_dialogs;
  SellerProductsScreen* m_screen = nullptr;
  int m_loads = 0;
};

TEST_F(SellerProductsImportScreen, AZipIsReviewedMatchedAndSentWithItsPicturesAsDataUrls) {
  // The product that the sheet's first row should match: its SKU "M-1" differs from the sheet's
  // "m-1" only in case, and it has a picture the row lacks.
  Json existing = catalogueProduct(7, "Milk");
  existing["sku"] = "M-1";
  existing["images"] = Json::array({"/storage/milk.jpg"});
  m_service.on("GET", "/api/seller/products", FakeResponse::json(200, cataloguePage(Json::array({existing}))));
  // The updated count comes as 1.9 on purpose: it is cut to 1, not rounded to 2, so the message
  // adds up to 2 products.
  m_service.on("POST", "/api/seller/products/bulk", FakeResponse::json(200, Json{{"created", 1}, {"updated", 1.9}}));
  // Three rows for three cases: Milk matches a product already there, Tea is new and has each kind
  // of cell filled in, and the last has neither a name nor a price that can be read.
  const QByteArray workbook = test::workbookOf({{{"name", "price", "category", "sku", "images", "option_groups"},
                                                 {"Milk 1L", "40", "", "m-1", "", ""},
                                                 {"Tea", "1,250", "Drinks, Hot", "", "pics/Tea.JPG, https://x.test/t.png", "Size: S | L=5"},
                                                 {"", "abc", "", "", "", ""}}});
  // The upper-case endings of "products.ZIP" and "Tea.JPG" check that file types are told apart
  // without regard to case.
  const QString zip = writeFile("products.ZIP", test::zipArchive({{"products.xlsx", workbook}, {"pics/Tea.JPG", test::pictureBytes()}}));
  m_dialogs.nextOpen = QStringList{zip};
  open();
  runDetached(m_screen->importExcel());
  SellerExcelImportDialog* review = nullptr;
  // The pointer is assigned inside the condition, so each retry looks the dialog up again until it
  // exists and is visible.
  QTRY_VERIFY((review = m_window->findChild<SellerExcelImportDialog*>()) != nullptr && review->isVisible());
  EXPECT_EQ(m_dialogs.opened.front().extensions, QStringList({"xlsx", "xls", "zip"}));
  EXPECT_TRUE(m_screen->importing());
  EXPECT_EQ(review->findChild<QLabel*>("sellerExcelImportSummary")->text(), "3 rows • 2 valid • 1 invalid");
  // Mending the third row's name makes its price the only error left.
  QLineEdit* name = review->findChildren<QLineEdit*>("sellerExcelImportName")[2];
  QTest::keyClicks(name, "Jam");
  // The row stays invalid because "abc" is still no price, so the counts do not move, and the run
  // below leaves the row out.
  EXPECT_EQ(review->findChild<QLabel*>("sellerExcelImportSummary")->text(), "3 rows • 2 valid • 1 invalid");
  review->findChild<QPushButton*>("sellerExcelImportRun")->click();
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/seller/products/bulk").size(), 1);
  const Json entries = m_service.requestsTo("POST", "/api/seller/products/bulk")[0].json()->at("products");
  ASSERT_EQ(entries.size(), 2u);
  // The row names no picture, so the matched product's picture is sent along and is not lost. The
  // empty category cell gives no "categories" key at all, while the empty options cell gives an
  // empty list.
  EXPECT_EQ(entries[0].dump(), R"({"name":"Milk 1L","price":40.0,"availableToday":true,"sku":"m-1","images":["/storage/milk.jpg"],)"
                               R"("optionGroups":[]})");
  EXPECT_EQ(entries[1]["categories"], Json::array({"Drinks", "Hot"}));
  // The comma in "1,250" groups thousands here, so the price is 1250 and not 1.25.
  EXPECT_EQ(entries[1]["price"], 1250.0);
  ASSERT_EQ(entries[1]["images"].size(), 2u);
  // The web address comes first although the cell names the archive's picture first. The picture
  // from the ZIP follows, embedded as a data URL.
  EXPECT_EQ(entries[1]["images"][0], "https://x.test/t.png");
  EXPECT_TRUE(entries[1]["images"][1].get<std::string>().starts_with("data:image/jpeg;base64,"));
  EXPECT_EQ(entries[1]["optionGroups"].size(), 1u);
  QTRY_COMPARE(snack(), QString("Imported 2 products: created 1 and updated 1."));
  QTRY_VERIFY(!m_screen->importing());
}

TEST_F(SellerProductsImportScreen, AnArchiveOfPicturesOnlyAndAnEmptyWorkbookEndWithTheirMessages) {
  m_service.on("GET", "/api/seller/products", FakeResponse::json(200, cataloguePage(Json::array({catalogueProduct(1, "Milk")}))));
  open();
  // The archive opens well but holds no workbook, so the import ends before any review.
  m_dialogs.nextOpen = QStringList{writeFile("pictures.zip", test::zipArchive({{"a.jpg", test::pictureBytes()}}))};
  runDetached(m_screen->importExcel());
  QTRY_COMPARE(snack(), QString("ZIP import must contain one .xlsx or .xls file."));
  // Waits for the first import to end, so that the next one does not start on top of it.
  QTRY_VERIFY(!m_screen->importing());
  // A workbook with its heading row only: it can be read, but has no product rows.
  m_dialogs.nextOpen = QStringList{writeFile("empty.xlsx", test::workbookOf({{{"name", "price"}}}))};
  runDetached(m_screen->importExcel());
  QTRY_COMPARE(snack(), QString("No rows found in the file."));
  // With no file to hand back, the dialog acts as if cancelled, and the import must still end.
  m_dialogs.nextOpen.reset();
  runDetached(m_screen->importExcel());
  QTRY_VERIFY(!m_screen->importing());
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/seller/products/bulk").isEmpty());
}

TEST_F(SellerProductsImportScreen, ARowWithACellLongerThanAnyProductsIsRefusedInTheReview) {
  m_service.on("GET", "/api/seller/products", FakeResponse::json(200, cataloguePage(Json::array({catalogueProduct(1, "Milk")}))));
  m_service.on("POST", "/api/seller/products/bulk", FakeResponse::json(200, Json{{"created", 1}}));
  // A workbook no spreadsheet program writes (it keeps at most 32,767 characters in a cell), as
  // another program may: three cells of 100,000 characters.
  const QString tooLong(100'000, QLatin1Char('x'));
  // The long text stands once as a name and once as a description, so both columns' limits are
  // met; Jam is the one good row.
  m_dialogs.nextOpen = QStringList{writeFile("products.xlsx", test::workbookOf({{{"name", "price", "description"},
                                                                                 {tooLong, "5", ""},
                                                                                 {"Tea", "7", tooLong},
                                                                                 {"Jam", "8", ""}}}))};
  open();
  runDetached(m_screen->importExcel());
  SellerExcelImportDialog* review = nullptr;
  QTRY_VERIFY((review = m_window->findChild<SellerExcelImportDialog*>()) != nullptr && review->isVisible());
  EXPECT_EQ(review->findChild<QLabel*>("sellerExcelImportSummary")->text(), "3 rows • 1 valid • 2 invalid");
  // There is a label for each row, with or without errors; a good row's label is hidden. That lets
  // the index here match the row.
  const QList<QLabel*> errors = review->findChildren<QLabel*>("sellerExcelImportRowErrors");
  ASSERT_EQ(errors.size(), 3);
  // Two errors from one cell: the long name is refused, and since it is not taken over, the name
  // is missing as well.
  EXPECT_EQ(errors[0]->text(), "Missing/invalid: Name\nToo long for a product: Name");
  EXPECT_EQ(errors[1]->text(), "Too long for a product: Description");
  EXPECT_TRUE(errors[2]->isHidden());
  // The refused text is not brought in, and typing a name does not take the row in.
  QLineEdit* name = review->findChildren<QLineEdit*>("sellerExcelImportName")[0];
  EXPECT_EQ(name->text().size(), 0);
  QTest::keyClicks(name, "Bread");
  EXPECT_EQ(review->findChild<QLabel*>("sellerExcelImportSummary")->text(), "3 rows • 1 valid • 2 invalid");
  // The typed name settles the missing one, but the length error belongs to what the file held and
  // stays, so the row is still left out.
  EXPECT_EQ(errors[0]->text(), "Too long for a product: Name");
  review->findChild<QPushButton*>("sellerExcelImportRun")->click();
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/seller/products/bulk").size(), 1);
  const Json entries = m_service.requestsTo("POST", "/api/seller/products/bulk")[0].json()->at("products");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].at("name"), "Jam");
}

class SellerSuggestedProducts : public test::CatalogueScreenTest {
protected:
  SellerSuggestedProducts() {
    // The activity has spaces around it, so that the query sent later shows it is trimmed.
    m_service.on("GET", "/api/seller-profiles/me", FakeResponse::json(200, Json{{"store_activity", " Grocery "}}));
  }
  void open() {
    SellerSuggestedProductsScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerSuggestedProductsScreen(std::move(deps));
    QObject::connect(m_screen, &SellerSuggestedProductsScreen::loaded, [this] { ++m_loads; });
    showScreen(m_screen, 1280, 900);
    QTRY_COMPARE(m_loads, 1);
  }
  // Builds one suggestion as the service would send it. The alert threshold is always 0, which the
  // screen replaces with its own default of 5.
  static Json suggestion(const char* id, const char* name, double price, bool added = false) {
    return Json{{"id", id}, {"name", name}, {"price", price}, {"alreadyAdded", added}, {"alertThreshold", 0}, {"categories", Json::array({"Dairy"})}};
  }
  SellerSuggestedProductsScreen* m_screen = nullptr;
  int m_loads = 0;
};

TEST_F(SellerSuggestedProducts, AnUnreadablePriceStopsTheImportByTheCardsNameAndTheRestGoInOrder) {
  // The third product is already added, and the total is 0 although three products are sent; the
  // pill then shows 3, the number loaded.
  m_service.on("GET", "/api/seller/products/suggestions",
               FakeResponse::json(200, Json{{"products", Json::array({suggestion("a", "Milk", 12.5), suggestion("b", "Tea", 20),
                                                                      suggestion("c", "Jam", 9, true)})},
                                            {"pagination", {{"current_page", 1}, {"last_page", 3}, {"total", 0}}}}));
  m_service.on("POST", "/api/seller/products/import-suggestions", FakeResponse::json(200, Json{{"created", 2}, {"skipped", 0}}));
  open();
  ASSERT_EQ(m_screen->items().size(), 3u);
  // A suggested price is rounded to a whole number for the field, so 12.5 becomes "13", and that
  // is what is sent if nobody edits it.
  EXPECT_EQ(m_screen->items()[0].price, "13");
  EXPECT_EQ(m_screen->items()[0].alertThreshold, "5");
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/products/suggestions")[0].queryValue("activity"), "Grocery");
  EXPECT_EQ(shown<QPushButton>("sellerSuggestedLoadMore")->text(), "Load more (1/3)");
  EXPECT_EQ(shown<seller::SellerMetricPill>("sellerSuggestedTotalPill")->text(), "Total: 3");
  runDetached(m_screen->importSelected());
  QTRY_COMPARE(snack(), QString("Select at least one product."));
  // Selects the already added product too, so that leaving it out has to be the import's own work.
  for (auto& item : m_screen->editableItems()) item.selected = true;
  m_screen->editableItems()[1].price = "abc";
  runDetached(m_screen->importSelected());
  QTRY_COMPARE(snack(), QString("Invalid price. \"Tea\""));
  // Unlike the rounded suggestion, a typed price keeps its fraction: "12,5" is sent as 12.5.
  m_screen->editableItems()[1].price = "12,5";
  runDetached(m_screen->importSelected());
  // Exactly one request in all, so the two refused tries before it sent nothing.
  QTRY_COMPARE(m_service.requestsTo("POST", "/api/seller/products/import-suggestions").size(), 1);
  const Json sent = m_service.requestsTo("POST", "/api/seller/products/import-suggestions")[0].json()->at("products");
  ASSERT_EQ(sent.size(), 2u);  // the already added one stays out
  EXPECT_EQ(sent[0].dump(), R"({"id":"a","name":"Milk","categories":["Dairy"],"price":13.0,"stock":0,"alertThreshold":5,)"
                            R"("availableToday":false,"requiresDeposit":false,"depositAmount":0,"images":[]})");
  EXPECT_EQ(sent[1]["price"], 12.5);
  // A finished import closes the screen with true as its result, so the opener can tell it from a
  // plain way back.
  QTRY_COMPARE(m_navigator.pops, 1);
  EXPECT_EQ(m_navigator.popResults.front(), QVariant(true));
}

TEST_F(SellerSuggestedProducts, AFurtherPageAnsweringAfterANewFirstPageIsDropped) {
  // Page 2 answers 300 ms late, which leaves time to ask for a new first page while it is still on
  // its way.
  m_service.on("GET", "/api/seller/products/suggestions", [](const RecordedRequest& request) -> FakeResponse {
    if (request.queryValue("page") == "2") {
      return FakeResponse::json(200, Json{{"products", Json::array({suggestion("old", "Old page", 1)})},
                                          {"pagination", {{"current_page", 2}, {"last_page", 2}}}})
          .withDelay(std::chrono::milliseconds(300));
    }
    return FakeResponse::json(200, Json{{"products", Json::array({suggestion("a", "Milk", 10)})},
                                        {"pagination", {{"current_page", 1}, {"last_page", 2}}}});
  });
  open();
  runDetached(m_screen->loadMore());
  // The further page must be under way before load() is called, or there would be no late answer
  // to drop.
  QTRY_VERIFY(m_screen->loadingMore());
  runDetached(m_screen->load());
  // Three signals: the first load, the new first page and the late page 2. Waiting for the third
  // makes sure the late answer has come in before the list is checked; stopping at two could pass
  // too early.
  QTRY_COMPARE(m_loads, 3);
  ASSERT_EQ(m_screen->items().size(), 1u);
  EXPECT_EQ(m_screen->items()[0].id, "a");
}

}  // namespace
}  // namespace kivo
