/*
 * Drives the seller's product form, for new products and for edits, with a fake service, scripted
 * file dialogs and a recording navigator. The tests fill fields by object name, run the form's
 * tasks to their end and then read the JSON body that was sent, the message shown and the route
 * taken. They cover defaults and number reading, the checks before a save, loading and saving an
 * existing product, linked templates, pictures and custom categories. The fixture registers the
 * answers common to them before a form opens.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_option_group_editor.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_option_templates_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_update_screen.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "support/run_task.h"
#include "support/scripted_file_dialogs.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace kivo {
namespace {

using test::FakeResponse;
using test::RecordedRequest;

// Sets only the id and label; the other parts of the value keep their defaults.
ProductOptionValue formValue(const char* id, const char* label) {
  ProductOptionValue value;
  value.id = QString::fromLatin1(id);
  value.label = QString::fromLatin1(label);
  return value;
}

class SellerProductForm : public test::CatalogueScreenTest {
protected:
  // Registered in the constructor so that the category list can be answered as soon as a form
  // opens. The id 901 is the one a saved new product is expected to navigate to.
  SellerProductForm() {
    m_service.on("GET", "/api/seller/product-categories",
                 FakeResponse::json(200, Json{{"categories", Json::array({"Bakery", "Dairy"})}}));
    m_service.on("POST", "/api/seller/products", FakeResponse::json(201, Json{{"product", Json{{"id", 901}, {"name", "Cake"}}}}));
  }
  // Without an id the form is for a new product. Returning only when both loads are over means
  // later field changes are not overwritten by a late answer.
  void open(std::optional<QString> id = std::nullopt) {
    SellerProductUpdateScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerProductUpdateScreen(std::move(id), std::move(deps));
    showScreen(m_screen);
    QTRY_VERIFY(!m_screen->loadingCategories() && !m_screen->loading());
  }
  // Searches by object name whether or not the field is visible, so weight fields can be read
  // while weight selling is off. A name that does not exist gives null.
  QLineEdit* field(const char* name) const { return m_screen->findChild<QLineEdit*>(QString::fromLatin1(name)); }
  // Replaces the whole text at once. Unlike real key presses, setText emits textChanged but not
  // textEdited.
  void type(const char* name, const QString& value) {
    QLineEdit* edit = field(name);
    edit->setText(value);
  }
  // Gives the body of the latest matching request, or nothing when none was sent, so callers
  // assert that it has a value before reading it.
  std::optional<Json> savedBody(const char* method, const QString& path) const {
    const QList<RecordedRequest> sent = m_service.requestsTo(method, path);
    if (sent.isEmpty()) return std::nullopt;
    return sent.last().json();
  }

  SellerProductUpdateScreen* m_screen = nullptr;
};

TEST_F(SellerProductForm, ANewProductSavesWhatTheFormReadsAndOpensItsDetailInPlace) {
  open();
  // The alert threshold, smallest weight and weight step of a new product start with defaults,
  // while the largest weight starts empty.
  EXPECT_EQ(field("sellerProductFormAlertThreshold")->text(), "5");
  EXPECT_EQ(field("sellerProductFormMinWeight")->text(), "0.5");
  EXPECT_EQ(field("sellerProductFormWeightStep")->text(), "0.25");
  EXPECT_EQ(field("sellerProductFormMaxWeight")->text(), "");
  EXPECT_TRUE(m_screen->findChild<QCheckBox*>("sellerProductFormAvailable")->isChecked());
  EXPECT_EQ(m_screen->categories(), (QStringList{"Bakery", "Dairy"}));
  type("sellerProductFormName", QStringLiteral("  Cake "));
  // The comma is a decimal sign in this field, so the saved price is 12.5.
  type("sellerProductFormPrice", QStringLiteral("12,5"));
  type("sellerProductFormStock", QString());
  // Clearing this field brings back the default 5 in the saved body, while the cleared stock above
  // is saved as 0.
  type("sellerProductFormAlertThreshold", QString());
  type("sellerProductFormMaxWeight", QStringLiteral("3"));  // not sent while weight selling is off
  shown<QPushButton>("sellerProductFormCategory_Dairy")->click();
  QTRY_COMPARE(m_screen->selectedCategories(), QStringList{"Dairy"});
  test::runTask(m_screen->save());
  const std::optional<Json> body = savedBody("POST", "/api/seller/products");
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ((*body)["name"], "Cake");
  EXPECT_EQ((*body)["price"], 12.5);
  EXPECT_EQ((*body)["stock"], 0);
  EXPECT_EQ((*body)["alertThreshold"], 5);
  EXPECT_EQ((*body)["isWeight"], false);
  EXPECT_EQ((*body)["weightUnit"], "kg");
  EXPECT_EQ((*body)["categories"], Json::array({"Dairy"}));
  EXPECT_EQ((*body)["optionGroups"], Json::array());
  // An empty description is left out of a new product altogether. The three weights are left out
  // as well, although their fields hold 0.5, 3 and 0.25, but the unit is still sent.
  for (const char* absent : {"description", "minWeight", "maxWeight", "weightStep"}) EXPECT_FALSE(body->contains(absent)) << absent;
  EXPECT_EQ(m_navigator.calls, QStringList{"go /seller/products/901"});
}

TEST_F(SellerProductForm, ChecksStopASaveBeforeAnythingIsSent) {
  open();
  // One set of inputs and the message it must lead to; the flag adds an option group that cannot
  // be satisfied.
  struct Case {
    QString name;
    QString price;
    QString threshold;
    bool impossibleGroup;
    QString message;
  };
  // Each case breaks a single rule and keeps the other inputs valid, so the message shows which
  // check stopped the save. A negative alert threshold is reported with the stock message.
  const std::vector<Case> cases{
      {"", "5", "5", false, "Name is required."},
      {"Cake", "", "5", false, "Invalid price."},
      {"Cake", "-1", "5", false, "Price must be 0 or more."},
      {"Cake", "5", "-1", false, "Stock must be 0 or more."},
      {"Cake", "5", "5", true, "Option group \"Toppings\": the minimum selections exceed its values."},
  };
  for (const Case& test : cases) {
    // Adds the expected message to a failure's output, which tells the cases of the loop apart.
    SCOPED_TRACE(test.message.toStdString());
    type("sellerProductFormName", test.name);
    type("sellerProductFormPrice", test.price);
    type("sellerProductFormAlertThreshold", test.threshold);
    // Left empty for the other cases, so setting it also clears whatever groups the editor held.
    std::vector<ProductOptionGroup> groups;
    if (test.impossibleGroup) {
      ProductOptionGroup group;
      group.id = QStringLiteral("g1");
      group.name = QStringLiteral("Toppings");
      group.selectionType = QStringLiteral("multiple");
      // Two selections are required but the group has one value, so no choice could ever meet the
      // minimum. The maximum of 3 is above the minimum and is not what gets reported.
      group.minSelect = 2;
      group.maxSelect = 3;
      group.values = {formValue("v1", "Olives")};
      groups.push_back(group);
    }
    m_screen->optionEditor()->setGroups(groups);
    test::runTask(m_screen->save());
    EXPECT_EQ(snack(), test.message);
    // A refused save must also release the saving state, or the form would remain busy after a
    // simple input mistake.
    EXPECT_FALSE(m_screen->saving());
  }
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/seller/products").isEmpty());
  EXPECT_TRUE(m_navigator.calls.isEmpty());
}

TEST_F(SellerProductForm, AnEditLoadsBesideTheCategoriesAndSavesTheWeightsWhileWeightSellingIsOn) {
  // The template id and the value's SKU are here to be followed through loading and saving. The
  // display style is one the form does not keep: it is read as "chips".
  Json group{{"id", "crust"}, {"name", "Crust"}, {"displayStyle", "expandable_list"}, {"selectionType", "single"}, {"templateId", "7"},
             {"values", Json::array({Json{{"id", "thin"}, {"label", "Thin"}, {"priceDelta", 3}, {"sku", "CR-1"}}})}};
  // The answer mixes key spellings, such as alertThreshold beside is_weight and max_weight, and
  // the form must read both. It holds no weight step, so that field keeps its default of 0.25.
  m_service.on("GET", "/api/seller/products/42",
               FakeResponse::json(200, Json{{"product", Json{{"id", 42}, {"name", "Pizza"}, {"price", 12.5}, {"stock", 3}, {"alertThreshold", 2},
                                                             {"is_weight", true}, {"max_weight", 2}, {"min_weight", 1},
                                                             {"categories", Json::array({"Pizza", " "})},
                                                             {"images", Json::array({"/storage/p/1.png"})},
                                                             {"optionGroups", Json::array({group})}}}})
                   .withDelay(std::chrono::milliseconds(150)));
  m_service.on("PUT", "/api/seller/products/42", FakeResponse::json(200, Json{{"product", Json{{"id", 42}}}}));
  // Built by hand because the fixture's open() waits for both loads, and this test has to look at
  // the moment between them.
  SellerProductUpdateScreenDeps deps;
  deps.http = m_http.get();
  deps.time = &m_clock;
  m_screen = new SellerProductUpdateScreen(QStringLiteral("42"), std::move(deps));
  showScreen(m_screen);
  // The category list answers while the product is still on its way.
  QTRY_VERIFY(!m_screen->loadingCategories());
  EXPECT_TRUE(m_screen->loading());
  QTRY_VERIFY(!m_screen->loading());
  // A price is written with two decimals, 12.5 as "12.50", while the whole weights get one, 2 as
  // "2.0".
  EXPECT_EQ(field("sellerProductFormPrice")->text(), "12.50");
  EXPECT_EQ(field("sellerProductFormMaxWeight")->text(), "2.0");
  EXPECT_EQ(field("sellerProductFormMinWeight")->text(), "1.0");
  EXPECT_EQ(field("sellerProductFormWeightStep")->text(), "0.25");
  EXPECT_TRUE(m_screen->isWeight());
  // Selling by weight changes the caption too, as the same price field now means the price of one
  // unit.
  EXPECT_EQ(m_screen->findChild<QLabel*>("sellerProductFormPriceCaption")->text(), "Price per kg *");
  EXPECT_EQ(m_screen->selectedCategories(), QStringList{"Pizza"});  // kept though the store's list lacks it
  ASSERT_EQ(m_screen->optionGroups().size(), 1u);
  EXPECT_EQ(m_screen->optionGroups()[0].displayStyle, "chips");
  EXPECT_NE(shown<QLabel>("option-value-sku-crust-thin"), nullptr);
  test::runTask(m_screen->save());
  const std::optional<Json> body = savedBody("PUT", "/api/seller/products/42");
  ASSERT_TRUE(body.has_value());
  // An edit sends an explicit null for the missing description, where a new product leaves the key
  // out.
  EXPECT_TRUE((*body)["description"].is_null());
  EXPECT_EQ((*body)["maxWeight"], 2.0);
  EXPECT_EQ((*body)["weightStep"], 0.25);
  // The blank category from the answer is dropped, and the one the store's list lacks is still
  // saved.
  EXPECT_EQ((*body)["categories"], Json::array({"Pizza"}));
  EXPECT_EQ((*body)["optionGroups"][0]["templateId"], "7");
  EXPECT_EQ((*body)["optionGroups"][0]["values"][0]["sku"], "CR-1");
  EXPECT_EQ(m_navigator.calls, QStringList{"go /seller/products/42"});
}

TEST_F(SellerProductForm, FromTemplateAppendsTheClonedGroupsAndSaysTheyAreLinked) {
  open();
  SellerProductOptionTemplate chosen;
  chosen.id = QStringLiteral("3");
  chosen.name = QStringLiteral("Drinks");
  for (const char* name : {"Size", "Ice"}) {
    ProductOptionGroup group;
    // The lower-case id, such as "ice", is the one the clone must remember as its source.
    group.id = QString::fromLatin1(name).toLower();
    group.name = QString::fromLatin1(name);
    group.values = {formValue("v", "One")};
    chosen.optionGroups.push_back(group);
  }
  // Stands in for the templates screen: the navigator hands this back as the result of the next
  // push.
  m_navigator.nextPushResult = QVariant::fromValue(chosen);
  // One group is already in the form, so a total of three shows that the template's two were
  // appended and did not replace it.
  m_screen->optionEditor()->addOptionGroup();
  shown<QPushButton>("sellerProductFormFromTemplate")->click();
  QTRY_COMPARE(m_screen->optionGroups().size(), 3u);
  EXPECT_EQ(m_navigator.pushed, QStringList{"/seller/products/option-templates?pick=1"});
  // The new ids contain the clock's microseconds, so this reading matches only while the test
  // clock stands still after the click. The number at the end counts within the template: the
  // form's second group ends in 1.
  const QString stamp = QString::number(m_clock.nowMicros());
  EXPECT_EQ(m_screen->optionGroups()[1].id, "tpl_" + stamp + "_g_1");
  EXPECT_EQ(m_screen->optionGroups()[2].id, "tpl_" + stamp + "_g_2");
  // The clone gets an id of its own but keeps the template group's id, which ties it to its
  // source.
  EXPECT_EQ(m_screen->optionGroups()[2].templateGroupId, "ice");
  EXPECT_EQ(snack(), "Template \"Drinks\" was linked to the product and will auto-sync on template updates.");
  // Closing the templates screen without a choice changes nothing.
  m_navigator.nextPushResult = QVariant();
  test::runTask(m_screen->pickOptionTemplate());
  EXPECT_EQ(m_screen->optionGroups().size(), 3u);
}

TEST_F(SellerProductForm, UploadsAppendCopiesAndAFoundPictureGoesFirst) {
  QTemporaryDir folder;
  QStringList files;
  for (const char* name : {"a.png", "b.png"}) {
    // Real images are written rather than empty files; QImage picks the format from the file
    // name's extension.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = folder.filePath(QString::fromLatin1(name));
    ASSERT_TRUE(image.save(path));
    files << path;
  }
  test::ScriptedFileDialogs dialogs;
  // Set once but used by both uploads below: a call does not use up the scripted answer.
  dialogs.nextOpen = files;
  m_service.on("POST", "/api/seller/products/images", FakeResponse::json(200, Json{{"images", Json::array({"/p/1.png", "/p/2.png"})}}));
  m_service.on("POST", "/api/seller/products/import-image-from-sku",
               FakeResponse::json(200, Json{{"image", Json{{"path", "/p/2.png"}, {"source_name", "Kivo library"}}}}));
  open();
  test::runTask(m_screen->pickAndUploadImages());
  test::runTask(m_screen->pickAndUploadImages());
  // Uploaded paths are appended as they come, repeats included, so two uploads with the same
  // answer give four entries.
  EXPECT_EQ(m_screen->images(), (QStringList{"/p/1.png", "/p/2.png", "/p/1.png", "/p/2.png"}));
  EXPECT_EQ(snack(), "Images uploaded.");
  EXPECT_TRUE(dialogs.opened.front().allowMultiple);
  // No SKU has been entered, so the lookup stops with a message and sends nothing.
  test::runTask(m_screen->lookupImageFromSku());
  EXPECT_EQ(snack(), "Enter a SKU first.");
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/seller/products/import-image-from-sku").isEmpty());
  type("sellerProductFormSku", QStringLiteral(" SHW-1 "));
  type("sellerProductFormName", QStringLiteral(" Shawarma "));
  test::runTask(m_screen->lookupImageFromSku());
  // The found picture moves to the front and repeats are removed on the way: 1, 2, 1, 2 with 2
  // found becomes 2, 1.
  EXPECT_EQ(m_screen->images(), (QStringList{"/p/2.png", "/p/1.png"}));
  EXPECT_EQ(snack(), "Suggested image added from Kivo library.");
  // Both texts were typed with outer blanks and are sent trimmed.
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/products/import-image-from-sku").last().json(),
            (Json{{"sku", "SHW-1"}, {"name", "Shawarma"}}));
  // Index 0 is removed twice because the second picture moves up after the first removal. With
  // none left, the whole picture area goes away.
  m_screen->removeImageAt(0);
  m_screen->removeImageAt(0);
  QTRY_VERIFY(shown("sellerProductFormImages") == nullptr);
}

TEST_F(SellerProductForm, ACustomCategoryJoinsTheChipsInCodeUnitOrderAndTheListReloads) {
  // The store refuses the new category on purpose, to show what remains of it in the form.
  m_service.on("POST", "/api/seller/product-categories", FakeResponse::json(500, Json{{"message", "Server Error"}}));
  open();
  type("sellerProductFormCustomCategory", QStringLiteral("  Apples "));
  QTest::keyClick(field("sellerProductFormCustomCategory"), Qt::Key_Return);
  // Checked without waiting: the trimmed name joins the list at once, before the service has
  // answered.
  EXPECT_EQ(m_screen->categories(), (QStringList{"Apples", "Bakery", "Dairy"}));
  EXPECT_NE(shown("sellerProductFormCategory_Apples"), nullptr);
  // The first request came from opening the form; the second is the reload, which follows even
  // though adding the category failed.
  QTRY_COMPARE(m_service.requestsTo("GET", "/api/seller/product-categories").size(), 2);
  QTRY_VERIFY(!m_screen->loadingCategories());
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/product-categories").front().json(), (Json{{"label", "Apples"}}));
  // The selection is kept apart from the list of chips, so the reload removes Apples from the list
  // but not from the choice.
  EXPECT_EQ(m_screen->selectedCategories(), QStringList{"Apples"});
  EXPECT_EQ(m_screen->categories(), (QStringList{"Bakery", "Dairy"}));  // the service's list again
  EXPECT_EQ(field("sellerProductFormCustomCategory")->text(), QString());
  EXPECT_EQ(snack(), QString());  // the failed request is not reported
  // The form's input is built from the selection, so the category still belongs to the product
  // although the store's list does not have it.
  EXPECT_EQ(m_screen->formInput().categories, QStringList{"Apples"});
}

}  // namespace
}  // namespace kivo
