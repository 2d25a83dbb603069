/*
 * These tests cover editing many products at once in the seller's product table. The first three
 * call the draft rules directly, with no screen; the others drive SellerProductsScreen against a
 * scripted service. There, open() loads two products and turns bulk edit on, type() fills in a
 * row's field, which makes that row's draft dirty, and the save button sends the dirty drafts
 * together in one PATCH. The results are read from the recorded requests, the snack bar, the
 * status label and the drafts. Replies are scripted before the action that needs them.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_bulk_edit_drafts.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "support/scripted_image_picker.h"
#include "core/utils/detached_task.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

namespace kivo {
namespace {

using namespace seller;
using test::catalogueProduct;
using test::cataloguePage;
using test::FakeResponse;
using test::RecordedRequest;

TEST(SellerBulkEditRules, DraftTextsCategoriesPricesAndTheSavedRow) {
  // A whole price is written without decimals and another with two, so 25.5 becomes "25.50" while
  // 0 stays "0".
  EXPECT_EQ(bulkDraftPriceText(25), "25");
  EXPECT_EQ(bulkDraftPriceText(25.5), "25.50");
  EXPECT_EQ(bulkDraftPriceText(0), "0");

  struct Split {
    QString text;
    QStringList categories;
  };
  // Commas, pipes and line breaks all separate categories. Pieces are trimmed and blank ones
  // dropped, so ",,, ," gives an empty list and not a list of empty names.
  for (const Split& test : {Split{"Dairy, Snacks | Bakery\nFrozen", {"Dairy", "Snacks", "Bakery", "Frozen"}},
                            Split{",,, ,", {}}, Split{"Dairy\r\n\r\nSnacks||", {"Dairy", "Snacks"}}}) {
    EXPECT_EQ(splitBulkCategories(test.text), test.categories) << test.text.toStdString();
  }

  struct Price {
    QString text;
    BulkPriceProblem problem;
  };
  // One comma is read as the decimal point, so "12,5" passes, while "1,2,3" cannot be read as a
  // number. Zero is a valid price; a number below it is a problem of its own, apart from text that
  // is no number.
  for (const Price& test : {Price{"12,5", BulkPriceProblem::none}, Price{" 25.50 ", BulkPriceProblem::none},
                            Price{"0", BulkPriceProblem::none}, Price{"abc", BulkPriceProblem::unreadable},
                            Price{"", BulkPriceProblem::unreadable}, Price{"1,2,3", BulkPriceProblem::unreadable},
                            Price{"-1", BulkPriceProblem::negative}}) {
    EXPECT_EQ(bulkPriceProblem(test.text), test.problem) << test.text.toStdString();
  }
  // The name is trimmed before it is quoted, and the last argument picks the Arabic text.
  EXPECT_EQ(bulkPriceProblemMessage(BulkPriceProblem::unreadable, " Milk ", false), "Invalid price. \"Milk\"");
  EXPECT_EQ(bulkPriceProblemMessage(BulkPriceProblem::negative, "Milk", true), "يجب أن يكون السعر 0 أو أكثر. \"Milk\"");

  SellerBulkEditableDraft draft;
  draft.nameText = " Milk ";
  draft.descriptionText = " Fresh ";
  draft.priceText = "12,5";
  draft.stockText = " 7 ";
  draft.categoriesText = "Dairy|Snacks";
  draft.availableToday = true;
  // The whole text is compared, so the order of the keys counts too. An id made of digits goes out
  // as a number, the texts are trimmed, "12,5" becomes 12.5, " 7 " becomes the integer 7, and the
  // blank picture is left out.
  const Json numeric = bulkSaveRow("123", draft, {" a.jpg ", " "});
  EXPECT_EQ(numeric.dump(), R"({"id":123,"name":"Milk","description":"Fresh","price":12.5,"stock":7,"availableToday":true,)"
                            R"("categories":["Dairy","Snacks"],"images":["a.jpg"]})");
  // An id that is not a number stays a string.
  EXPECT_EQ(bulkSaveRow("p-9", draft, {})["id"], "p-9");
}

TEST(SellerBulkEditRules, ARowThatStopsTheSaveIsNamedByItsPriceOrItsStock) {
  struct Row {
    QString price;
    QString stock;
    std::optional<QString> problem;
  };
  // The price is checked before the stock: the row with "-1" and "7.5" is wrong in both, yet only
  // its price is reported. Stock may have spaces around it but must be a whole number. A comma is
  // refused there, so "1,000" fails although a price may hold one.
  for (const Row& test : {Row{"12,5", " 7 ", std::nullopt}, Row{"0", "0", std::nullopt}, Row{"-1", "7.5", "Price must be 0 or more. \"Milk\""},
                          Row{"12", "7.5", "Invalid stock. \"Milk\""}, Row{"12", "seven", "Invalid stock. \"Milk\""},
                          Row{"12", "", "Invalid stock. \"Milk\""}, Row{"12", "1,000", "Invalid stock. \"Milk\""}}) {
    SellerBulkEditableDraft draft;
    draft.nameText = " Milk ";
    draft.priceText = test.price;
    draft.stockText = test.stock;
    EXPECT_EQ(bulkRowProblem(draft, false), test.problem) << test.price.toStdString() << " / " << test.stock.toStdString();
  }
  SellerBulkEditableDraft draft;
  draft.nameText = "Milk";
  draft.priceText = "12";
  draft.stockText = "7.5";
  EXPECT_EQ(bulkRowProblem(draft, true), QString::fromUtf8("مخزون غير صالح. \"Milk\""));
}

TEST(SellerBulkEditRules, DraftsKeepInsertionOrderAndOnlyCleanOnesFollowThePage) {
  SellerProductItem milk{.id = "1", .name = "Milk", .price = 20, .stock = 5};
  SellerProductItem bread{.id = "2", .name = "Bread", .price = 10, .stock = 3};
  SellerBulkDrafts drafts;
  // Bread is passed first here, so its draft is added first; the later calls pass milk first.
  drafts.sync({bread, milk}, true);
  drafts.find("1")->nameText = "Milk 2";
  drafts.find("1")->markDirty();
  milk.name = "Milk (server)";
  bread.name = "Bread (server)";
  // With false as the second argument existing drafts are not reset: a clean one takes the page's
  // new values and a dirty one keeps what was typed.
  drafts.sync({milk, bread}, false);
  EXPECT_EQ(drafts.find("1")->nameText, "Milk 2");  // dirty: kept
  EXPECT_EQ(drafts.find("2")->nameText, "Bread (server)");
  EXPECT_EQ(drafts.dirtyIds(), QStringList{"1"});
  drafts.sync({milk, bread}, true, {"1"});  // a kept id survives a reset of all
  EXPECT_TRUE(drafts.find("1")->dirty);
  // With no kept id, a reset to a page without milk drops its draft although it is dirty, so
  // find() gives null.
  drafts.sync({bread}, true);
  EXPECT_EQ(drafts.find("1"), nullptr);
  EXPECT_EQ(drafts.dirtyCount(), 0);
}

// Runs the products screen with Milk (1) and Bread (2) on its only page, and with a scripted
// picker in place of the real one.
class SellerProductsBulkEdit : public test::CatalogueScreenTest {
protected:
  SellerProductsBulkEdit() {
    m_service.on("GET", "/api/seller/products",
                 FakeResponse::json(200, cataloguePage(Json::array({catalogueProduct(1, "Milk", 20), catalogueProduct(2, "Bread", 10)}))));
    ImagePicker::setCurrent(&m_picker);
  }
  // The current picker is global and points at a member of this fixture, so it is cleared here,
  // before m_picker is destroyed. Otherwise a later test would reach a dead object.
  ~SellerProductsBulkEdit() override { ImagePicker::setCurrent(nullptr); }

  // Brings the screen to the state the tests start from: first page loaded, bulk edit on. A failed
  // ASSERT in here returns from this helper only, so the test body still goes on.
  void open() {
    SellerProductsScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerProductsScreen(std::move(deps));
    // Connected before the screen is shown, so that the first load cannot finish uncounted.
    QObject::connect(m_screen, &SellerProductsScreen::loadFinished, [this] { ++m_loads; });
    showScreen(m_screen, 1600, 900);
    QTRY_COMPARE(m_loads, 1);
    shown<QPushButton>("sellerProductsBulkEdit")->click();
    ASSERT_TRUE(m_screen->bulkEditMode());
  }
  // The inputs have the same object names in each row, so the product's row is found first and the
  // input is looked up inside it. Gives null when the row or the input is not there.
  QLineEdit* field(const QString& productId, const char* name) {
    QWidget* row = shown(QStringLiteral("seller_product_row_") + productId);
    return row ? row->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr;
  }
  // Sends key events as a user would, which makes the edit emit textEdited; setText() would not.
  // The old text is deleted by a key of its own, so an empty value still clears the field.
  void type(const QString& productId, const char* name, const QString& value) {
    QLineEdit* edit = field(productId, name);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, value);
  }
  QList<RecordedRequest> saves() const { return m_service.requestsTo("PATCH", "/api/seller/products/batch-save"); }
  QString status() const { return shown<QLabel>("sellerProductsBulkStatus")->text(); }

  test::ScriptedImagePicker m_picker;
  SellerProductsScreen* m_screen = nullptr;
  // Counts loadFinished, so a test can wait for a given load instead of for a time.
  int m_loads = 0;
};

TEST_F(SellerProductsBulkEdit, AnUnreadablePriceStopsTheSaveByTheRowsNameAndNothingGoesOut) {
  // The service would accept the batch, so only the price check can be what stops it.
  m_service.on("PATCH", "/api/seller/products/batch-save", FakeResponse::json(200, Json{{"products", Json::array()}}));
  open();
  type("2", "sellerBulkRowPrice", "abc");
  // Bread was edited first, so a check that followed the order of editing would name Bread and not
  // Milk.
  type("1", "sellerBulkRowPrice", "-3");
  EXPECT_EQ(status(), "Edit price, availability, image, and product data, then save all. Unsaved rows: 2");
  shown<QPushButton>("sellerProductsSaveAll")->click();
  // The rows go in the order their drafts were added: Milk's comes first.
  QTRY_COMPARE(snack(), QString("Price must be 0 or more. \"Milk\""));
  // One problem is reported per save. With Milk's price mended, the check gets as far as Bread.
  type("1", "sellerBulkRowPrice", "12,5");
  shown<QPushButton>("sellerProductsSaveAll")->click();
  QTRY_COMPARE(snack(), QString("Invalid price. \"Bread\""));
  // A request that should not exist cannot be waited for, so the event loop runs briefly to let a
  // wrongly sent one show up.
  QTest::qWait(20);
  EXPECT_TRUE(saves().isEmpty());
  EXPECT_FALSE(m_screen->savingBulkEdits());
  EXPECT_EQ(m_screen->bulkDrafts().dirtyCount(), 2);
}

TEST_F(SellerProductsBulkEdit, AStockThatIsNoWholeNumberStopsTheSaveByTheRowsName) {
  m_service.on("PATCH", "/api/seller/products/batch-save", FakeResponse::json(200, Json{{"products", Json::array()}}));
  open();
  for (const char* stock : {"7.5", "seven", ""}) {
    type("2", "sellerBulkRowStock", QString::fromLatin1(stock));
    shown<QPushButton>("sellerProductsSaveAll")->click();
    QTRY_COMPARE(snack(), QString("Invalid stock. \"Bread\""));
    // Each round expects the same message. Were the bar left up, the next round would match the
    // old one at once, before its own save had been checked.
    KivoSnackBar::current(m_window.get())->dismiss();
    EXPECT_TRUE(saves().isEmpty()) << stock;
    EXPECT_FALSE(m_screen->savingBulkEdits()) << stock;
  }
  type("2", "sellerBulkRowStock", "8");
  shown<QPushButton>("sellerProductsSaveAll")->click();
  QTRY_COMPARE(saves().size(), 1);
  // The stock is sent as a number, not as the text that was typed.
  EXPECT_EQ(saves().front().json()->at("products")[0]["stock"], 8);
}

TEST_F(SellerProductsBulkEdit, ARowTheReplyLacksKeepsItsEditsAndTheMessageCountsWhatCameBack) {
  // The reply holds product 1 only, although two rows are sent. A row counts as saved when its
  // product comes back, hence "Saved 1 of 2" and a draft for Bread that stays dirty.
  m_service.on("PATCH", "/api/seller/products/batch-save", [](const RecordedRequest&) {
    Json saved = catalogueProduct(1, "Milk 1L", 12.5);
    return FakeResponse::json(200, Json{{"products", Json::array({saved})}});
  });
  open();
  type("1", "sellerBulkRowName", "Milk 1L");
  type("1", "sellerBulkRowPrice", "12,5");
  type("2", "sellerBulkRowName", "Rye bread");
  type("2", "sellerBulkRowCategory", "Bakery | Fresh");
  shown<QPushButton>("sellerProductsSaveAll")->click();
  QTRY_COMPARE(snack(), QString("Saved 1 of 2 products."));
  ASSERT_EQ(saves().size(), 1);
  const Json rows = saves().front().json()->at("products");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["id"], 1);
  EXPECT_EQ(rows[0]["price"], 12.5);
  EXPECT_EQ(rows[1]["categories"], Json::array({"Bakery", "Fresh"}));
  EXPECT_FALSE(m_screen->bulkDrafts().find("1")->dirty);
  const SellerBulkEditableDraft* bread = m_screen->bulkDrafts().find("2");
  EXPECT_TRUE(bread->dirty);
  EXPECT_EQ(bread->nameText, "Rye bread");
  EXPECT_EQ(field("2", "sellerBulkRowName")->text(), "Rye bread");
  // Milk's draft is clean again and was refilled from the reply, so the typed "12,5" now shows as
  // "12.50". Bread's field above still shows what was typed.
  EXPECT_EQ(field("1", "sellerBulkRowPrice")->text(), "12.50");
  EXPECT_TRUE(m_screen->bulkEditMode());
}

TEST_F(SellerProductsBulkEdit, AFailedBatchKeepsItsStepAndEveryDraftSoASecondSaveSendsTheSameRows) {
  int answers = 0;
  m_service.on("POST", "/api/seller/products/images",
               FakeResponse::json(200, Json{{"images", Json::array({"/storage/new.jpg"})}}));
  // The first batch fails and later ones succeed, so the same drafts go through both outcomes.
  m_service.on("PATCH", "/api/seller/products/batch-save", [&answers](const RecordedRequest&) {
    ++answers;
    if (answers == 1) return FakeResponse::json(500, Json{{"message", "Batch refused"}});
    return FakeResponse::json(200, Json{{"products", Json::array({catalogueProduct(1, "Milk", 20), catalogueProduct(2, "Bread", 10)})}});
  });
  open();
  QTemporaryDir folder;
  // A real picture is written to disk, so the picked path leads to a file that can be read and
  // uploaded.
  const QString picture = folder.filePath("new.png");
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(picture));
  m_picker.next = PickedImage{picture, "new.png"};
  shown(QStringLiteral("seller_product_row_2"))->findChild<QPushButton*>("sellerBulkRowPickImage")->click();
  m_picker.gate.open();
  QTRY_VERIFY(m_screen->bulkDrafts().find("2")->pickedImage.has_value());
  EXPECT_EQ(m_picker.quality, 85);
  type("1", "sellerBulkRowStock", "9");
  shown<QPushButton>("sellerProductsSaveAll")->click();
  QTRY_VERIFY(!snack().isEmpty());
  EXPECT_EQ(snack(), "Batch refused");
  // After the failure the label still shows the step the save had reached, not the count of
  // unsaved rows.
  EXPECT_EQ(status(), "Saving all product changes...");
  EXPECT_EQ(m_screen->bulkDrafts().dirtyCount(), 2);
  EXPECT_TRUE(m_screen->bulkDrafts().find("2")->pickedImage.has_value());
  shown<QPushButton>("sellerProductsSaveAll")->click();
  QTRY_COMPARE(saves().size(), 2);
  QTRY_COMPARE(snack(), QString("Saved 2 products successfully."));
  // The retry builds its rows from the untouched drafts, and the upload answers with the same path
  // each time, so both bodies must be equal.
  EXPECT_EQ(saves()[0].json()->at("products"), saves()[1].json()->at("products"));
  // The picked picture replaces the row's pictures, uploaded again by the second save.
  EXPECT_EQ(saves()[1].json()->at("products")[1]["images"], Json::array({"/storage/new.jpg"}));
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/products/images").size(), 2);
  EXPECT_EQ(m_screen->bulkDrafts().dirtyCount(), 0);
}

TEST_F(SellerProductsBulkEdit, CardsAreRefusedWhileRowsAreUnsavedAndSavingNothingSendsNothing) {
  open();
  // No draft is dirty yet, so the click ends quietly: no request and no message.
  shown<QPushButton>("sellerProductsSaveAll")->click();
  QTest::qWait(20);
  EXPECT_TRUE(saves().isEmpty());
  EXPECT_TRUE(snack().isEmpty());
  type("1", "sellerBulkRowName", "M");
  // The refusal comes within the call itself, so the message and the unchanged mode are checked
  // without waiting.
  m_screen->setViewMode(SellerProductsViewMode::cards);
  EXPECT_EQ(snack(), "Save or cancel your bulk edits first.");
  EXPECT_EQ(m_screen->viewMode(), SellerProductsViewMode::table);
  // A reload keeps the unsaved row while its product stays on the page.
  runDetached(m_screen->refresh());
  QTRY_COMPARE(m_loads, 2);
  EXPECT_EQ(field("1", "sellerBulkRowName")->text(), "M");
  // Cancelling leaves bulk edit and throws the unsaved name away, with no save in between.
  shown<QPushButton>("sellerProductsCancelEdit")->click();
  EXPECT_FALSE(m_screen->bulkEditMode());
  EXPECT_EQ(m_screen->bulkDrafts().dirtyCount(), 0);
}

}  // namespace
}  // namespace kivo
