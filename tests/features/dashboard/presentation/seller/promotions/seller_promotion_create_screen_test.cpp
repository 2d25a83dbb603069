/*
 * Drives the promotion editor as a seller would, with key presses, clicks and scripted pickers,
 * against a fake service and a fixed clock. Opening the screen starts the product and category
 * requests, so a test sets its own answers before open() and calls targetsLoaded() before touching
 * products. What the editor did is then read from its form, the summary card, the snack text, the
 * navigator and the recorded requests. Editing an existing offer adds a details request, which
 * waits until the targets have loaded.
 */
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_cards.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_create_screen.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_widgets.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "support/run_task.h"
#include "support/scripted_date_time_picker.h"
#include "support/scripted_file_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace kivo {
namespace {

using test::FakeResponse;

// Categories are optional so that tests can offer products with and without them. The image list
// is always empty, which spares the tests any picture requests.
Json targetProduct(int id, const char* name, double price, Json categories = Json::array()) {
  return Json{{"id", id}, {"name", name}, {"price", price}, {"categories", std::move(categories)}, {"images", Json::array()}};
}

// The total is 0 even when the page holds products, so loading has to go by last_page. The page
// size of 100 matches the per_page value that the editor sends.
Json productsPage(Json products, int current, int last) {
  return Json{{"products", std::move(products)},
              {"pagination", {{"current_page", current}, {"last_page", last}, {"per_page", 100}, {"total", 0}}}};
}

class SellerPromotionEditor : public test::CatalogueScreenTest {
protected:
  // The clock stands at noon on 1 March 2025, which the pickers must propose for an empty field.
  // The routes are defaults for two products on a single page; the spaces around "Desserts" are
  // deliberate, as category names arrive untrimmed.
  SellerPromotionEditor() {
    m_clock.setNow(QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::LocalTime));
    m_service.on("GET", "/api/seller/products",
                 FakeResponse::json(200, productsPage(Json::array({targetProduct(1, "Tea", 40, Json::array({"Drinks"})),
                                                                   targetProduct(2, "Cake", 25, Json::array({" Desserts "}))}),
                                                      1, 1)));
    m_service.on("GET", "/api/seller/product-categories", FakeResponse::json(200, Json{{"categories", Json::array({"Bakery"})}}));
  }
  // The screen gets plain pointers to the fixture's client and clock. The locale is set before the
  // screen is shown. A test may open several screens in turn; m_screen then refers to the latest
  // one.
  void open(std::optional<SellerPromotionItem> promotion = std::nullopt, int width = 1280,
            const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates)) {
    SellerPromotionCreateScreenDeps deps;
    deps.http = m_http.get();
    deps.apiBase = m_service.apiBaseUrl();
    deps.time = &m_clock;
    m_screen = new SellerPromotionCreateScreen(std::move(promotion), std::move(deps));
    m_screen->setLocale(locale);
    showScreen(m_screen, width);
  }
  // Both conditions are needed: the loading flag alone could also be false before loading begins
  // or after it failed. The helper therefore suits only loads that are expected to bring products.
  void targetsLoaded() { QTRY_VERIFY(!m_screen->loadingTargets() && !m_screen->products().empty()); }
  QLineEdit* field(const char* name) const { return shown<QLineEdit>(QString::fromLatin1(name)); }
  QComboBox* combo(const char* name) const { return shown<QComboBox>(QString::fromLatin1(name)); }
  // The old text is deleted with a key press of its own, so that an empty value really clears the
  // field; keyClicks with an empty string would type nothing. A failed ASSERT leaves only this
  // helper, and the test itself goes on.
  void type(const char* name, const QString& value) {
    QLineEdit* edit = field(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, value);
  }
  void choose(const char* name, const QString& data) {
    QComboBox* box = combo(name);
    ASSERT_NE(box, nullptr) << name;
    const int index = box->findData(data);
    ASSERT_GE(index, 0) << data.toStdString();
    box->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to reach code that listens to it.
    emit box->activated(index);
  }
  // Rows share one object name and are told apart by their productId property. Hidden rows are
  // skipped, so a product filtered out by the search gives nullptr just like an unknown id.
  QWidget* productRow(int id) const {
    for (QWidget* row : m_window->findChildren<QWidget*>("sellerPromotionProductRow")) {
      if (row->isVisible() && row->property("productId").toString() == QString::number(id)) return row;
    }
    return nullptr;
  }
  void clickRow(int id) {
    QWidget* row = productRow(id);
    ASSERT_NE(row, nullptr) << id;
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
  }
  // The body of the last request as sent, so the number forms can be seen.
  QByteArray lastBody(const QByteArray& method, const QString& path) const {
    const auto requests = m_service.requestsTo(method, path);
    return requests.isEmpty() ? QByteArray() : requests.last().body;
  }
  SellerPromotionCreateScreen* m_screen = nullptr;
};

TEST_F(SellerPromotionEditor, ANewOfferStartsWithTheDefaultsAndLoadsEveryProductPage) {
  // Three pages, the last repeating product 1 with a new name and price. The sequence has to be
  // set before open(), because opening sends the first request.
  m_service.onSequence("GET", "/api/seller/products",
                       {FakeResponse::json(200, productsPage(Json::array({targetProduct(1, "Tea", 40)}), 1, 3)),
                        FakeResponse::json(200, productsPage(Json::array({targetProduct(2, "Cake", 25, Json::array({"Desserts"}))}), 2, 3)),
                        FakeResponse::json(200, productsPage(Json::array({targetProduct(1, "Tea (new)", 42, Json::array({" Drinks "}))}), 3, 3))});
  m_service.on("GET", "/api/seller/product-categories", FakeResponse::json(500, Json{{"message", "Server Error"}}));
  open();
  EXPECT_EQ(shown<QPushButton>("sellerPromotionSubmit")->text(), "Create");
  EXPECT_EQ(combo("sellerPromotionTemplate")->currentText(), "Standard Discount");
  EXPECT_EQ(combo("sellerPromotionTarget")->currentText(), "Product");
  EXPECT_EQ(combo("sellerPromotionDiscountKind")->currentText(), "Percent");
  EXPECT_EQ(field("sellerPromotionMinOrder")->text(), "0");
  EXPECT_EQ(field("sellerPromotionMaxUses")->text(), "0");
  EXPECT_TRUE(shown<QCheckBox>("sellerPromotionAutoApply")->isChecked());
  EXPECT_FALSE(shown<QCheckBox>("sellerPromotionStackable")->isChecked());
  targetsLoaded();
  const auto pages = m_service.requestsTo("GET", "/api/seller/products");
  ASSERT_EQ(pages.size(), 3);
  // Pages must be asked for one after the other from 1 to 3, and offers may target unavailable
  // products too, hence "all".
  for (int at = 0; at < 3; ++at) {
    EXPECT_EQ(pages[at].queryValue("page"), QString::number(at + 1));
    EXPECT_EQ(pages[at].queryValue("per_page"), "100");
    EXPECT_EQ(pages[at].queryValue("availability"), "all");
  }
  // The later copy of product 1 took its place; the failed category request is ignored.
  ASSERT_EQ(m_screen->products().size(), 2u);
  // Product 1 has no category on page 1, so "Drinks" can come only from its copy on page 3, with
  // the spaces trimmed. The categories of the products suffice when the category request fails.
  EXPECT_EQ(m_screen->categories(), (QStringList{"Desserts", "Drinks"}));
  EXPECT_EQ(m_screen->loadError(), std::nullopt);
  EXPECT_FALSE(m_screen->detailsRequested());  // nothing to hydrate for a new offer
}

TEST_F(SellerPromotionEditor, ACreatedOfferSendsTheBodyInOrderWithRealsAndGoesBackToTheList) {
  test::ScriptedDateTimePicker picker;
  m_service.on("POST", "/api/seller/promotions", FakeResponse::json(201, Json{{"promotion", Json{{"id", 9}, {"name", "Tea time"}}}}));
  open();
  targetsLoaded();
  // Submitting with an empty name stops at the first check and shows the message; no offer is
  // created.
  shown<QPushButton>("sellerPromotionSubmit")->click();
  EXPECT_EQ(snack(), "Required.");
  type("sellerPromotionName", QStringLiteral("Tea time"));
  EXPECT_EQ(m_screen->summaryCard()->nameText(), "Tea time");
  // Choosing a template can fill in the name, as the Arabic combo test shows, but must not replace
  // one the seller typed. This kind also swaps the plain discount value for the percentage on the
  // second item, which starts at 50.
  choose("sellerPromotionTemplate", "second_discount");
  EXPECT_EQ(field("sellerPromotionName")->text(), "Tea time");  // a typed name stays
  EXPECT_EQ(field("sellerPromotionSecondPercent")->text(), "50");
  EXPECT_EQ(shown("sellerPromotionDiscountValue"), nullptr);  // no plain discount for this kind
  clickRow(2);
  EXPECT_EQ(m_screen->form().selectedProducts, QStringList{"2"});
  EXPECT_EQ(shown<QLabel>("sellerPromotionProductCount")->text(), "1 selected");
  // Dates from the pickers: the start, then the end.
  picker.dates = {QDate(2025, 3, 1), QDate(2025, 3, 8)};
  picker.times = {QTime(14, 30), QTime(22, 0)};
  test::runTask(m_screen->pickDateTime(true));
  test::runTask(m_screen->pickDateTime(false));
  EXPECT_EQ(field("sellerPromotionStarts")->text(), "2025-03-01 02:30 PM");
  EXPECT_EQ(field("sellerPromotionEnds")->text(), "2025-03-08 10:00 PM");
  ASSERT_EQ(picker.dateRanges.size(), 2);
  // The range runs from 2000 to 2100, and the third date is the day the picker opens at. It comes
  // from the manual clock, so the test does not depend on the real date.
  EXPECT_EQ(picker.dateRanges[0], (DatePickerRange{QDate(2000, 1, 1), QDate(2100, 1, 1), QDate(2025, 3, 1)}));  // now, for an empty field
  EXPECT_EQ(picker.timeInitials[0], QTime(12, 0));
  type("sellerPromotionSecondPercent", QStringLiteral("100"));
  type("sellerPromotionMinOrder", QStringLiteral("50"));
  shown<QPushButton>("sellerPromotionSubmit")->click();
  // The request body is read only after this message, which appears once the answer has arrived.
  QTRY_COMPARE(snack(), QStringLiteral("Offer created."));
  EXPECT_EQ(m_navigator.calls, QStringList{"go /seller/promotions"});
  const QByteArray body = lastBody("POST", "/api/seller/promotions");
  // The body is compared as text, because parsed JSON would hide the key order and the difference
  // between 100 and 100.0. Amounts and percentages are sent as reals, maxUses as an integer. The
  // times shown as 02:30 PM and 10:00 PM go out as 14:30 and 22:00. discountValue carries 100.0 as
  // well, although only the second-item percentage was typed.
  EXPECT_EQ(QString::fromUtf8(body),
            QStringLiteral(R"({"name":"Tea time","type":"Discount","imageUrl":"","targetType":"Product","selectedProducts":["2"],)"
                           R"("selectedCategories":[],"discountKind":"Percent","discountValue":100.0,"starts":"2025-03-01 14:30",)"
                           R"("ends":"2025-03-08 22:00","minOrder":50.0,"maxUses":0,"dealKind":"second_discount",)"
                           R"("secondDiscountPercent":100.0,"active":true,"autoApply":true,"stackable":false})"));
}

TEST_F(SellerPromotionEditor, AnEditedOfferIsHydratedOnceAfterTheTargetsAndSavedWithPatchAfterA405) {
  SellerPromotionItem item;
  item.id = QStringLiteral("601");
  item.name = QStringLiteral("Weekend");
  item.type = QStringLiteral("discount");
  // The list item holds its discount as display text: "Amount 25.5" is split into the kind and the
  // number. The target type is likewise worked out from "Selected categories (1)".
  item.value = QStringLiteral("Amount 25.5");
  item.active = false;
  item.starts = QStringLiteral("2025-03-01 10:00");
  item.ends = QStringLiteral("2025-03-09 10:00");
  item.target = QStringLiteral("Selected categories (1)");
  // The stored details differ from the list item on purpose, 12.5 against 25.5, so the test can
  // tell which source filled a field.
  Json payload{{"targetType", "Category"}, {"selectedCategories", Json::array({"Drinks"})}, {"discountKind", "Amount"},
               {"discountValue", 12.5}, {"minOrder", 30.0}, {"maxUses", 5}, {"stackable", true}, {"autoApply", true}};
  // The first product load fails and the retry succeeds, which separates loading the targets from
  // asking for the details.
  m_service.onSequence("GET", "/api/seller/products",
                       {FakeResponse::json(500, Json{{"message", "Server Error"}}),
                        FakeResponse::json(200, productsPage(Json::array({targetProduct(1, "Tea", 40, Json::array({"Drinks"}))}), 1, 1))});
  m_service.on("GET", "/api/seller/promotions/601",
               FakeResponse::json(200, Json{{"promotion", Json{{"id", 601}, {"name", "Weekend (stored)"}, {"type", "Discount"},
                                                               {"starts", "2025-03-01 10:00"}, {"ends", "2025-03-09 10:00"},
                                                               {"payload", payload}}}}));
  // The service refuses PUT, so saving must try again with PATCH. Both requests are counted at the
  // end, and each must have been sent exactly once.
  m_service.on("PUT", "/api/seller/promotions/601", FakeResponse::json(405, Json{{"message", "Method Not Allowed"}}));
  m_service.on("PATCH", "/api/seller/promotions/601", FakeResponse::json(200, Json{{"promotion", Json{{"id", 601}}}}));
  open(item);
  // Filled from the list's item before anything loads.
  EXPECT_EQ(shown<QPushButton>("sellerPromotionSubmit")->text(), "Save");
  EXPECT_EQ(combo("sellerPromotionDiscountKind")->currentText(), "Amount");
  EXPECT_EQ(field("sellerPromotionDiscountValue")->text(), "25.5");
  EXPECT_EQ(m_screen->form().targetType, "Category");
  // The first load fails: its text and Retry; no details are asked for yet.
  QTRY_VERIFY(m_screen->loadError().has_value());
  EXPECT_EQ(shown<QLabel>("sellerPromotionTargetsError")->text(), "Server Error");
  EXPECT_FALSE(m_screen->detailsRequested());
  // Typed before the details arrive, so that the stored name, "Weekend (stored)", would overwrite
  // it if hydration touched the name.
  type("sellerPromotionName", QStringLiteral("Weekend deal"));
  shown<QPushButton>("sellerPromotionTargetsRetry")->click();
  // A spy records only signals emitted after it was created, so it has to exist before the event
  // loop runs again and brings in the answers.
  QSignalSpy hydrated(m_screen, &SellerPromotionCreateScreen::hydrated);
  QTRY_COMPARE(hydrated.size(), 1);
  EXPECT_EQ(field("sellerPromotionName")->text(), "Weekend deal");  // never taken from the details
  EXPECT_EQ(field("sellerPromotionDiscountValue")->text(), "12.5");
  // The minimum order keeps its real form as "30.0", while the maximum number of uses is a whole
  // number.
  EXPECT_EQ(field("sellerPromotionMinOrder")->text(), "30.0");
  EXPECT_EQ(field("sellerPromotionMaxUses")->text(), "5");
  EXPECT_TRUE(shown<QCheckBox>("sellerPromotionStackable")->isChecked());
  EXPECT_TRUE(shown<QCheckBox>("sellerPromotionAutoApply")->isChecked());
  EXPECT_EQ(m_screen->form().selectedCategories, QStringList{"Drinks"});
  // Only the first three pills are compared. The summary shows the amount with its currency and
  // two decimals, 12.50, where the field keeps 12.5.
  EXPECT_EQ(m_screen->summaryCard()->pillTexts().mid(0, 3),
            (QStringList{"Type: Discount", "Target: Category (1)", "Value: Amount EGP 12.50"}));
  // Another target load does not hydrate again.
  test::runTask(m_screen->loadTargets());
  // A request that must not happen cannot be waited for, so a short pause gives a stray one time
  // to arrive before the count.
  QTest::qWait(50);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/promotions/601").size(), 1);
  shown<QPushButton>("sellerPromotionSubmit")->click();
  QTRY_COMPARE(snack(), QStringLiteral("Updated."));
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/promotions/601").size(), 1);
  EXPECT_EQ(m_service.requestsTo("PATCH", "/api/seller/promotions/601").size(), 1);
  EXPECT_EQ(m_navigator.calls, QStringList{"go /seller/promotions"});
}

TEST_F(SellerPromotionEditor, AComboKeepsTheProductTargetWithItsOwnWordingAndFieldsByTheSelection) {
  open(std::nullopt, 1280, QLocale(QLocale::Arabic, QLocale::Egypt));
  targetsLoaded();
  choose("sellerPromotionTemplate", "combo_bundle");
  // No name was typed here, so the template supplies its own in the language of the screen.
  EXPECT_EQ(field("sellerPromotionName")->text(), "عرض باقة خاص");
  // A combo can only target products, so the choice is locked to a single entry whose text asks
  // the seller to pick one or more.
  QComboBox* target = combo("sellerPromotionTarget");
  EXPECT_FALSE(target->isEnabled());
  EXPECT_EQ(target->count(), 1);
  EXPECT_EQ(target->currentText(), "منتج العرض (اختر منتج أو أكثر)");
  EXPECT_NE(field("sellerPromotionBundleQuantity"), nullptr);
  clickRow(1);
  clickRow(2);
  // The box is looked up again instead of going through the earlier pointer, which would dangle if
  // the form had rebuilt it. Its text now gives the number of products chosen.
  EXPECT_EQ(combo("sellerPromotionTarget")->currentText(), "منتجات العرض (تم اختيار 2)");
  EXPECT_EQ(field("sellerPromotionBundleQuantity"), nullptr);  // two products: no quantity
  EXPECT_TRUE(shown<QLabel>("sellerPromotionNote")->text().startsWith("🍔🍟"));
  // The template list reads Arabic.
  EXPECT_EQ(combo("sellerPromotionTemplate")->itemText(0), "خصم مخصص (نسبة أو مبلغ)");
  EXPECT_EQ(shown<QPushButton>("sellerPromotionSubmit")->text(), "إنشاء");
  // A bundle of the default kind shows no template and does not fail.
  choose("sellerPromotionTemplate", "discount");
  // Switching the target to all products must also drop the two chosen before, or they would stay
  // in the form without being visible.
  choose("sellerPromotionTarget", "All");
  EXPECT_TRUE(m_screen->form().selectedProducts.isEmpty());
  EXPECT_EQ(shown<QLabel>("sellerPromotionTargetsAll")->text(), "ينطبق على كل المنتجات.");
}

TEST_F(SellerPromotionEditor, AHappyHourFromThePickerEndsAnHourLaterAndDismissingKeepsTheField) {
  test::ScriptedDateTimePicker picker;
  open();
  targetsLoaded();
  // A happy hour has no end field: the end is derived from the start and can be read only from the
  // form and the summary.
  choose("sellerPromotionTemplate", "happy_hour");
  EXPECT_NE(shown("sellerPromotionHappyHourNote"), nullptr);
  EXPECT_EQ(field("sellerPromotionEnds"), nullptr);
  picker.dates = {QDate(2025, 3, 1)};
  picker.times = {QTime(23, 30)};
  test::runTask(m_screen->pickDateTime(true));
  // One hour after 23:30 passes midnight, so the date has to move on too: 2025-03-01 23:30 becomes
  // 2025-03-02 12:30 AM.
  EXPECT_EQ(m_screen->form().ends, "2025-03-02 12:30 AM");
  EXPECT_EQ(m_screen->summaryCard()->pillTexts().last(), "2025-03-02 12:30 AM");
  // A second pick opens at the field's value; dismissing the time leaves it.
  picker.dates = {QDate(2025, 3, 5)};
  // An empty optional stands for a dismissed picker. The new date was already chosen by then, but
  // a date without a time must not change the field.
  picker.times = {std::nullopt};
  test::runTask(m_screen->pickDateTime(true));
  EXPECT_EQ(picker.dateRanges.last().initial, QDate(2025, 3, 1));
  EXPECT_EQ(picker.timeInitials.last(), QTime(23, 30));
  EXPECT_EQ(field("sellerPromotionStarts")->text(), "2025-03-01 11:30 PM");
  // A field before 2000 opens the picker at its first day.
  type("sellerPromotionStarts", QStringLiteral("1990-01-01 10:00"));
  // Dismissing at the date step is enough here, because the range is recorded when the picker
  // opens. The 1990 date lies before the allowed range and is raised to its first day.
  picker.dates = {std::nullopt};
  test::runTask(m_screen->pickDateTime(true));
  EXPECT_EQ(picker.dateRanges.last().initial, QDate(2000, 1, 1));
}

TEST_F(SellerPromotionEditor, AnUploadSetsThePictureAndAFailedOneKeepsTheOldAndFreesTheButtons) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("offer.png"));
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(path));
  test::ScriptedFileDialogs dialogs;
  dialogs.nextOpen = QStringList{path};
  // The first upload succeeds with a path wrapped in spaces, which the form must store trimmed;
  // the second one fails.
  m_service.onSequence("POST", "/api/seller/products/images",
                       {FakeResponse::json(200, Json{{"images", Json::array({" /storage/p/9.png "})}}),
                        FakeResponse::json(500, Json{{"message", "Upload failed"}})});
  open();
  targetsLoaded();
  EXPECT_EQ(shown<QPushButton>("sellerPromotionUploadImage")->text(), "Upload image");
  EXPECT_EQ(shown("sellerPromotionRemoveImage"), nullptr);
  test::runTask(m_screen->pickPromotionImage());
  EXPECT_FALSE(dialogs.opened.front().allowMultiple);
  EXPECT_EQ(m_screen->form().imageUrl, "/storage/p/9.png");
  EXPECT_EQ(shown<QPushButton>("sellerPromotionUploadImage")->text(), "Change image");
  // Picks the same file again. On failure the earlier path has to survive, and the buttons must be
  // usable again so that the seller can retry or save.
  test::runTask(m_screen->pickPromotionImage());
  EXPECT_EQ(snack(), "Upload failed");
  EXPECT_EQ(m_screen->form().imageUrl, "/storage/p/9.png");
  EXPECT_FALSE(m_screen->uploading());
  EXPECT_TRUE(shown<QPushButton>("sellerPromotionUploadImage")->isEnabled());
  EXPECT_TRUE(shown<QPushButton>("sellerPromotionSubmit")->isEnabled());
  shown<QPushButton>("sellerPromotionRemoveImage")->click();
  // Removing resets the path to no value at all rather than to an empty string.
  EXPECT_EQ(m_screen->form().imageUrl, std::nullopt);
  EXPECT_EQ(m_service.requestsTo("POST", "/api/seller/products/images").size(), 2);  // nothing sent for the removal
}

TEST_F(SellerPromotionEditor, FifteenChosenProductsShowTenChipsAndTheWholeCount) {
  Json many = Json::array();
  // The ids are padded to two digits, "Item 01" to "Item 16". The temporary behind constData()
  // lives until the end of the full expression, so the pointer is valid while targetProduct copies
  // the name into the JSON.
  for (int id = 1; id <= 16; ++id) many.push_back(targetProduct(id, QStringLiteral("Item %1").arg(id, 2, 10, QLatin1Char('0')).toUtf8().constData(), 10 + id));
  m_service.on("GET", "/api/seller/products", FakeResponse::json(200, productsPage(many, 1, 1)));
  open();
  targetsLoaded();
  // Fourteen listed products and one unknown id make 15 selected, more than the ten chips that may
  // be shown. The count must come from the selection and not from the chips.
  for (int id = 1; id <= 14; ++id) m_screen->toggleProduct(QString::number(id));
  m_screen->toggleProduct(QStringLiteral("99"));  // an id the list does not hold counts, without a chip
  EXPECT_EQ(shown<QLabel>("sellerPromotionProductCount")->text(), "15 selected");
  QStringList chips;
  for (QPushButton* chip : shown("sellerPromotionProductChips")->findChildren<QPushButton*>("sellerPromotionChip")) chips << chip->text();
  EXPECT_EQ(chips.size(), 10);
  EXPECT_EQ(chips.first(), "Item 01");
  // The selected products lead the list.
  auto* list = shown<PromotionProductList>("sellerPromotionProductList");
  ASSERT_NE(list, nullptr);
  EXPECT_LE(list->height(), PromotionProductList::kMaxHeight);
  // A search narrows the list and keeps the count.
  type("sellerPromotionProductSearch", QStringLiteral("item 16"));
  QTRY_VERIFY(productRow(16) != nullptr);
  EXPECT_EQ(productRow(1), nullptr);
  EXPECT_EQ(shown<QLabel>("sellerPromotionProductCount")->text(), "15 selected");
  type("sellerPromotionProductSearch", QStringLiteral("nothing"));
  // Even with no matching product left in the list the selection is untouched, since the search
  // only changes what is shown.
  EXPECT_EQ(shown<PromotionProductList>("sellerPromotionProductList")->productCount(), 0);
  EXPECT_EQ(shown<QLabel>("sellerPromotionProductCount")->text(), "15 selected");
  // Removing a chip lets that product go.
  type("sellerPromotionProductSearch", QString());
  shown("sellerPromotionProductChips")->findChildren<QPushButton*>("sellerPromotionChip").first()->click();
  EXPECT_EQ(shown<QLabel>("sellerPromotionProductCount")->text(), "14 selected");
}

TEST_F(SellerPromotionEditor, TheSideColumnIsFourTwentyOnADesktopThreeSixtyBelowAndGoneUnderSevenHundred) {
  struct Case {
    int width;
    int side;  // 0: one column
  };
  // One width for each layout: 1280 gives a side column of 420, 900 gives 360, and 650 puts the
  // summary below the form. Each round opens a new screen of that width, and the trace adds the
  // width to a failure message.
  for (const Case& c : {Case{1280, 420}, Case{900, 360}, Case{650, 0}}) {
    SCOPED_TRACE(c.width);
    open(std::nullopt, c.width);
    targetsLoaded();
    QWidget* summary = m_screen->summaryCard();
    QWidget* form = shown("sellerPromotionFormCard");
    QTRY_VERIFY(summary->width() > 0 && form->width() > 0);
    if (c.side) {
      QTRY_COMPARE(summary->width(), c.side);
      // Both positions are mapped to the window, because the cards may sit in different parents
      // whose own coordinates cannot be compared. Equal heights mean that the cards start side by
      // side.
      EXPECT_EQ(summary->mapTo(m_window.get(), QPoint()).y(), form->mapTo(m_window.get(), QPoint()).y());
    } else {
      QTRY_VERIFY(summary->mapTo(m_window.get(), QPoint()).y() > form->mapTo(m_window.get(), QPoint()).y());
      // In one column the two cards must share the same width, while the check above requires the
      // summary to follow the form.
      EXPECT_EQ(summary->width(), form->width());
    }
  }
}

}  // namespace
}  // namespace kivo
