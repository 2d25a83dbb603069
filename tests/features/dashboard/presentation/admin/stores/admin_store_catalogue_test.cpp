// The store page's orders and products tabs over the fake service: the search, the pages and the
// selection, the product switches, a new product, the spreadsheet export and import, and the
// ratings, wallet and delivery-area actions.

#include "features/dashboard/presentation/screens/admin/stores/admin_store_detail_screen.h"

#include "features/dashboard/presentation/admin/stores/admin_store_page_fixture.h"

#include "core/network/kivo_http_client.h"
#include "core/platform/image_picker.h"
#include "core/utils/detached_task.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/data/common/product_import_workbook.h"
#include "features/dashboard/data/common/xlsx_text_writer.h"
#include "features/dashboard/data/seller/product_workbook_fixture.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_ratings_dialog.h"
#include "features/dashboard/presentation/screens/admin/stores/admin_store_delivery_zones_sheet.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/scripted_file_dialogs.h"
#include "support/scripted_image_picker.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

const QString kCataloguePath = QStringLiteral("/api/admin/stores/ST-0012");

// Ids start at 100, so the product at index i has id 100 + i and the name "Item i": index 2 is id
// 102, "Item 2". Even indexes are Meals and odd ones Drinks. The tests count on these sums when
// they name rows by id.
Json catalogueProducts(int count) {
  Json products = Json::array();
  for (int i = 0; i < count; ++i) {
    products.push_back(Json{{"id", std::to_string(100 + i)},
                            {"name", "Item " + std::to_string(i)},
                            {"category", i % 2 ? "Drinks" : "Meals"},
                            {"price", 10 + i},
                            {"status", "Active"},
                            {"is_active", true}});
  }
  return products;
}

// Ids start at 700, and with more than three orders the one at index 3, id 703, is Mona's while
// the rest are Karim's. A search for her name therefore leaves exactly one row.
Json catalogueOrders(int count) {
  Json orders = Json::array();
  for (int i = 0; i < count; ++i) {
    orders.push_back(Json{{"id", std::to_string(700 + i)}, {"customer", i == 3 ? "Mona" : "Karim"}, {"total", 50}, {"status", "delivered"},
                          {"date", "2025-01-10"}});
  }
  return orders;
}

// The default sizes are chosen for pages of twenty: 45 products fill pages of 20, 20 and 5, and 24
// orders fill pages of 20 and 4. Default arguments are built anew at each call, so moving them
// into the answer takes nothing from a later call.
Json catalogueDetail(Json products = catalogueProducts(45), Json orders = catalogueOrders(24)) {
  return Json{{"store", Json{{"id", "ST-0012"}, {"name", "Cairo Grill"}, {"is_active", true}, {"billingMode", "wallet"}}},
              {"orders", std::move(orders)},
              {"products", std::move(products)}};
}

// Several children can share a name, or stay in the tree while hidden, so the first one not hidden
// within the parent is taken. A null parent gives null, which lets lookups be nested: a part of a
// row that isn't shown is simply null and needs no check in between.
template <typename T = QWidget>
T* cataloguePart(QWidget* parent, const char* name) {
  if (!parent) return nullptr;
  const QList<T*> found = parent->findChildren<T*>(QString::fromLatin1(name));
  for (T* part : found) {
    if (part->isVisibleTo(parent)) return part;
  }
  return nullptr;
}

// Gives the matches in the order findChildren finds them, which the tests read as the order of the
// rows. Unlike cataloguePart it needs a parent that is not null.
template <typename T = QWidget>
QList<T*> catalogueParts(QWidget* parent, const char* name) {
  QList<T*> shown;
  for (T* part : parent->findChildren<T*>(QString::fromLatin1(name))) {
    if (part->isVisibleTo(parent)) shown << part;
  }
  return shown;
}

// Parts built a moment ago get their place once the loop runs; a press goes to the middle of it.
void catalogueClick(QWidget* widget, QPoint at = QPoint()) {
  QCoreApplication::processEvents();
  // A failed assertion returns from this helper only; the calling test is marked as failed but
  // goes on with its next line.
  ASSERT_NE(widget, nullptr);
  // QPoint() is (0, 0) and counts as null, so it stands for "the middle". A press at exactly the
  // top left corner can't be asked for through this argument.
  QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

using test::storeDetailSettled;
using test::storeDialogNamed;
using test::storePlain;

class AdminStoreCatalogueTest : public test::AdminStorePageFixture {
protected:
  AdminStoreCatalogueTest() : AdminStorePageFixture(QStringLiteral("ST-0012")) {
    m_service.on("GET", kCataloguePath, FakeResponse::json(200, catalogueDetail()));
    // The catch-all answers OK to admin calls a test doesn't script itself. Switching product 100
    // in the failed bulk test succeeds through it, for example, while the tests script just the
    // answers they care about.
    m_service.on("*", QStringLiteral("/api/admin/*"), FakeResponse::json(200, Json{{"message", "OK"}}));
    // The right products.activate is left out on purpose for the bulk test, which expects no
    // button for showing products. The test of the single switch grants it for itself.
    grant({"products.deactivate", "products.delete", "wallet.topup", "seller-reviews.manage", "commission.edit"});
  }
  // Tab 0 holds the store's actions, tab 1 the orders and tab 2 the products. A test that changes
  // the scripted detail calls this again to have the page load it.
  AdminStoreInfoScreen* open(int tab, QString id = QStringLiteral("ST-0012")) {
    openStore(id, 1280);
    m_screen->setTab(tab);
    return m_screen;
  }
  // Stands at 1 once the page has opened, and grows by one for each reload. The tests use it to
  // tell a page that reads the store again from one that changes its own copy.
  int detailRequests() const { return int(m_service.requestsTo("GET", kCataloguePath).size()); }
  QPushButton* button(const char* name) const { return cataloguePart<QPushButton>(m_window.get(), name); }
  void click(const char* name) {
    // The tab may just have been built again, so the events run before the lookup; otherwise the
    // button found could be one about to be replaced.
    QCoreApplication::processEvents();
    QPushButton* found = button(name);
    ASSERT_NE(found, nullptr) << name;
    catalogueClick(found);
  }
  // The ids of the product rows shown, in order.
  QStringList shownProducts() const {
    QStringList ids;
    for (QWidget* row : catalogueParts(m_window.get(), "adminStoreProductRow")) ids << row->property("productId").toString();
    return ids;
  }
  // Looks only among the rows shown now, so a product on another page, filtered out or deleted
  // gives null. Callers pass that null on to cataloguePart or test for it directly.
  QWidget* productRow(const QString& id) const {
    for (QWidget* row : catalogueParts(m_window.get(), "adminStoreProductRow")) {
      if (row->property("productId").toString() == id) return row;
    }
    return nullptr;
  }
  // Each call flips the box, so ticking the same id twice takes it out of the selection again. The
  // product must be on the page shown, or the assertion fails with its id.
  void tick(const QString& id) {
    QCoreApplication::processEvents();
    QCheckBox* box = cataloguePart<QCheckBox>(productRow(id), "adminStoreProductCheck");
    ASSERT_NE(box, nullptr) << id.toStdString();
    // A check box reacts to presses on its indicator and label, not on the empty space beside
    // them. The press goes 8 pixels from the left edge because the middle of a stretched box could
    // miss.
    catalogueClick(box, QPoint(8, box->height() / 2));
  }
  // Uses EXPECT rather than ASSERT because googletest's ASSERT macros can't be used in a function
  // that returns a value. The result may therefore be null, and a caller that goes on to use the
  // dialog should assert it first.
  QDialog* dialogAfter(const char* buttonName, const char* dialog) {
    click(buttonName);
    EXPECT_TRUE(storeDetailSettled([&] { return storeDialogNamed(dialog) != nullptr; })) << dialog;
    return storeDialogNamed(dialog);
  }
};

// Ticks products on two pages, hides them with one request and checks the page while the answer is
// held back and after it arrives. The ticks go 101, 100, 142, out of list order, so that the order
// sent can be told from the order shown.
TEST_F(AdminStoreCatalogueTest, TheSelectionSpansPagesAndABulkHideSendsItInTickOrder) {
  open(2);
  EXPECT_EQ(shownProducts().size(), 20);
  EXPECT_EQ(shownProducts().front(), "100");
  EXPECT_EQ(button("adminStoreProductsShowSelected"), nullptr);
  // Ticking builds the tab again; the page keeps its place.
  QScrollArea* scroll = cataloguePart<QScrollArea>(m_window.get(), "dashboardPageScroll");
  ASSERT_NE(scroll, nullptr);
  QCoreApplication::processEvents();
  // Starting halfway down makes a jump to the top visible. The check that the place is above 0
  // matters: on a page that doesn't scroll, the later comparison would be 0 against 0 and prove
  // nothing.
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
  const int place = scroll->verticalScrollBar()->value();
  ASSERT_GT(place, 0);
  tick("110");
  QCoreApplication::processEvents();
  EXPECT_EQ(scroll->verticalScrollBar()->value(), place);
  // The second tick takes 110 out again, so it must be absent from both the count of 3 and the ids
  // sent.
  tick("110");
  tick("101");
  tick("100");
  m_screen->setProductsPage(3);
  // Page 3 holds what is left after two pages of twenty: 45 - 40 = 5 products, ids 140 to 144. The
  // ticks made on page 1 must survive the move here.
  EXPECT_EQ(shownProducts(), (QStringList{"140", "141", "142", "143", "144"}));
  tick("142");
  EXPECT_EQ(button("adminStoreProductsShowSelected"), nullptr) << "no right to show";
  ASSERT_NE(button("adminStoreProductsHideSelected"), nullptr);
  EXPECT_EQ(button("adminStoreProductsHideSelected")->text(), "Hide selected (3)");
  EXPECT_EQ(button("adminStoreProductsDeleteSelected")->text(), "Delete selected (3)");

  // The answer waits for one second of the test's own clock, so the request stays open until the
  // clock is advanced below. That gives a steady moment in which to check the disabled button.
  m_service.on("POST", QStringLiteral("/api/admin/products/bulk-deactivate"), FakeResponse::json(200, Json::object()).withDelay(1s));
  click("adminStoreProductsHideSelected");
  QTRY_COMPARE(writes(), QStringList{"POST /api/admin/products/bulk-deactivate"});
  // The ids go out as numbers, although the service listed them as strings, and in the order they
  // were ticked.
  EXPECT_EQ(lastBody(), (Json{{"ids", {101, 100, 142}}}));
  EXPECT_FALSE(button("adminStoreProductsHideSelected")->isEnabled()) << "one press, one request";
  m_clock.advance(1s);
  QTRY_COMPARE(snack(), QStringLiteral("Successfully hid 3 products"));
  EXPECT_TRUE(m_screen->selectedProductIds().empty());
  // Product 142 is looked up because page 3 is still the one shown; the rows of 100 and 101 are
  // not on it.
  EXPECT_EQ(storePlain(cataloguePart<QLabel>(cataloguePart(productRow("142"), "adminStoreProductState"), "adminStorePillText")->text()), "Hidden");
  EXPECT_EQ(detailRequests(), 1) << "shown from what was sent, not loaded again";

  // The hidden filter, then select all on the page.
  m_screen->setProductStatusFilter(QStringLiteral("inactive"));
  // The filter goes by the states the page changed itself, as the detail was loaded once and
  // listed all products as active then. The three rows come in list order, not tick order.
  EXPECT_EQ(shownProducts(), (QStringList{"100", "101", "142"}));
  catalogueClick(cataloguePart<QCheckBox>(m_window.get(), "adminStoreProductsSelectAll"), QPoint(8, 8));
  // Select all adds the ids in row order, which is why 100 now comes before 101.
  EXPECT_EQ(m_screen->selectedProductIds(), (std::vector<std::int64_t>{100, 101, 142}));
  click("adminStoreProductsDeselect");
  EXPECT_TRUE(m_screen->selectedProductIds().empty());
}

// When the bulk request fails, the page switches the ticked products one at a time. Product 100
// succeeds and 101 is refused, so the message shown is the one for 101 and not "bulk down". With
// some products switched and others not, the page loads the detail again to show the true states.
TEST_F(AdminStoreCatalogueTest, AFailedBulkSwitchShowsTheErrorAndReadsTheStatesAgain) {
  open(2);
  tick("100");
  tick("101");
  m_service.on("POST", QStringLiteral("/api/admin/products/bulk-deactivate"), FakeResponse::json(500, Json{{"message", "bulk down"}}));
  m_service.on("POST", QStringLiteral("/api/admin/products/101/deactivate"), FakeResponse::json(422, Json{{"message", "Product 101 is locked"}}));
  click("adminStoreProductsHideSelected");
  QTRY_COMPARE(snack(), QStringLiteral("Product 101 is locked"));
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/admin/products/100/deactivate")).size(), 1);
  QTRY_COMPARE(detailRequests(), 2);
  // The button is gone or disabled while the page reloads, so it is tested for null before it is
  // asked whether it is enabled.
  QTRY_VERIFY(button("adminStoreProductsHideSelected") && button("adminStoreProductsHideSelected")->isEnabled());
}

// Holds back the answer for product 100 and uses the others meanwhile, to show that the busy state
// belongs to one product and not to the whole list. It then deletes another product through the
// confirm dialog.
TEST_F(AdminStoreCatalogueTest, OneProductsSwitchWaitsForItsOwnAnswerAndDeletingAsksFirst) {
  grant({"products.activate", "products.deactivate", "products.delete"});
  open(2);
  // Only product 100 is delayed. Product 101 is answered at once, so its request can go out and
  // finish while 100 is still waiting.
  m_service.on("POST", QStringLiteral("/api/admin/products/100/deactivate"), FakeResponse::json(200, Json::object()).withDelay(1s));
  catalogueClick(cataloguePart<QPushButton>(productRow("100"), "adminStoreProductToggle"));
  QTRY_VERIFY(m_screen->productToggling("100"));
  EXPECT_FALSE(cataloguePart<QPushButton>(productRow("100"), "adminStoreProductToggle")->isEnabled());
  EXPECT_TRUE(cataloguePart<QPushButton>(productRow("101"), "adminStoreProductToggle")->isEnabled()) << "other products stay free";
  EXPECT_NE(cataloguePart(m_window.get(), "adminStoreProductsProgress"), nullptr);
  catalogueClick(cataloguePart<QPushButton>(productRow("101"), "adminStoreProductToggle"));
  QTRY_COMPARE(writes(), (QStringList{"POST /api/admin/products/100/deactivate", "POST /api/admin/products/101/deactivate"}));
  m_clock.advance(1s);
  QTRY_VERIFY(!m_screen->productToggling("100"));
  // The button names what the next press does, so a product that has just been hidden offers
  // "Show".
  EXPECT_EQ(cataloguePart<QPushButton>(productRow("100"), "adminStoreProductToggle")->text(), "Show");

  catalogueClick(cataloguePart<QPushButton>(productRow("102"), "adminStoreProductDelete"));
  QTRY_VERIFY(storeDialogNamed("kivoConfirmDialog") != nullptr);
  EXPECT_EQ(storeDialogNamed("kivoConfirmDialog")->findChild<QLabel*>("kivoConfirmMessage")->text(),
            "Are you sure you want to delete \"Item 2\"?");
  catalogueClick(storeDialogNamed("kivoConfirmDialog")->findChild<QPushButton*>("kivoConfirmOk"));
  QTRY_COMPARE(writes().size(), 3);
  EXPECT_EQ(writes().last(), "DELETE /api/admin/products/102");
  // The scripted detail would still list 45 products, so the missing row and the count of 44 come
  // from the page's own list and not from a reload.
  QTRY_VERIFY(productRow("102") == nullptr);
  EXPECT_EQ(storePlain(cataloguePart<QLabel>(cataloguePart(m_window.get(), "adminStoreProductsCount"), "adminStorePillText")->text()),
            "44 items");
}

// Types into the orders tab's search, steps the clock up to the edge of the pause, then moves to
// the products tab to show that both read one query. The orders start on page 2 so that a page
// left unchanged by the search would be noticed.
TEST_F(AdminStoreCatalogueTest, TheSearchAppliesAfterAPauseAndServesBothTabs) {
  open(1);
  EXPECT_EQ(catalogueParts(m_window.get(), "adminStoreOrderRow").size(), 20);
  m_screen->setOrdersPage(2);
  EXPECT_EQ(catalogueParts(m_window.get(), "adminStoreOrderRow").size(), 4);
  QLineEdit* search = cataloguePart<QLineEdit>(m_window.get(), "adminStoreSearch");
  ASSERT_NE(search, nullptr);
  search->setFocus();
  // The clock stands still while the keys arrive, so the pause is measured from the last one. The
  // spaces around the word are there to show that the query is trimmed while the field keeps what
  // was typed.
  QTest::keyClicks(search, QStringLiteral(" mona "));
  // The pause is 250 ms: after 249 ms the query must still be empty, and one more millisecond
  // applies it.
  m_clock.advance(249ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_screen->query(), QString()) << "still typing";
  m_clock.advance(1ms);
  QTRY_COMPARE(m_screen->query(), QStringLiteral("mona"));
  // The single match would lie outside page 2, so a new query has to go back to page 1.
  EXPECT_EQ(m_screen->ordersPage(), 1);
  const QList<QWidget*> rows = catalogueParts(m_window.get(), "adminStoreOrderRow");
  ASSERT_EQ(rows.size(), 1);
  // Compares the pointers: the rows are built again but the field must be the same widget, or the
  // user would lose focus and cursor while typing.
  EXPECT_EQ(cataloguePart<QLineEdit>(m_window.get(), "adminStoreSearch"), search) << "the field survives, with its text";
  EXPECT_EQ(search->text(), QStringLiteral(" mona "));
  catalogueClick(rows.front());
  EXPECT_EQ(m_navigator.pushed, QStringList{"/admin/order/703"});

  m_screen->setTab(2);
  // The products are called "Item 0" and so on, so none of them matches "mona".
  EXPECT_TRUE(shownProducts().isEmpty()) << "the products tab searches the same text";
  ASSERT_NE(cataloguePart(m_window.get(), "adminStoreSearchClear"), nullptr);
  catalogueClick(cataloguePart<QWidget>(m_window.get(), "adminStoreSearchClear"));
  // Clearing does not wait for the pause; the clock isn't advanced here, yet the query is already
  // empty.
  EXPECT_EQ(m_screen->query(), QString());
  EXPECT_EQ(shownProducts().size(), 20);
}

// Walks the add dialog from its first error to the saved product. The fields are checked one after
// another, name before price, and nothing is sent until they pass. The picture is uploaded first
// because the product's own request carries the path that the upload returns.
TEST_F(AdminStoreCatalogueTest, ANewProductChecksItsFieldsUploadsItsPictureAndRefreshes) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QImage image(16, 16, QImage::Format_RGB32);
  // A real picture file is needed, as the dialog shows a thumbnail of it.
  image.fill(Qt::green);
  const QString picture = folder.filePath("shot.png");
  ASSERT_TRUE(image.save(picture));
  test::ScriptedImagePicker gallery;
  // The picker is set for the whole program, so the last line of the test takes it back before the
  // local gallery is destroyed.
  ImagePicker::setCurrent(&gallery);
  gallery.next = PickedImage{picture, QString()};
  // The path comes with spaces around it, and the product must be sent with them trimmed off.
  m_service.on("POST", QStringLiteral("/api/admin/stores/ST-0012/products/images"),
               FakeResponse::json(200, Json{{"images", {{{"path", " uploads/shot.png "}}}}}));
  m_service.on("POST", QStringLiteral("/api/admin/stores/ST-0012/products/bulk"), FakeResponse::json(200, Json{{"created", 1}}));
  open(2);

  QDialog* dialog = dialogAfter("adminStoreProductsAdd", "adminStoreProductDialog");
  ASSERT_NE(dialog, nullptr);
  catalogueClick(cataloguePart<QPushButton>(dialog, "adminStoreProductSave"));
  EXPECT_EQ(cataloguePart<QLabel>(dialog, "adminStoreProductError")->text(), "Please enter the product name.");
  cataloguePart<QLineEdit>(dialog, "adminStoreProductName")->setText(QStringLiteral("  Feteer "));
  cataloguePart<QLineEdit>(dialog, "adminStoreProductPrice")->setText(QStringLiteral("-1"));
  catalogueClick(cataloguePart<QPushButton>(dialog, "adminStoreProductSave"));
  EXPECT_EQ(cataloguePart<QLabel>(dialog, "adminStoreProductError")->text(), "Please enter a valid product price.");
  EXPECT_TRUE(writes().isEmpty());

  cataloguePart<QLineEdit>(dialog, "adminStoreProductPrice")->setText(QStringLiteral("35.5"));
  catalogueClick(catalogueParts<QPushButton>(dialog, "adminStoreProductChip").at(1));
  EXPECT_EQ(cataloguePart<QLineEdit>(dialog, "adminStoreProductCategory")->text(), "Drinks");
  catalogueClick(cataloguePart<QPushButton>(dialog, "adminStoreProductPick"));
  // The scripted picker holds its answer behind a gate. One waiting call proves that the press
  // reached it; opening the gate then delivers the picture.
  QTRY_COMPARE(gallery.gate.waiting(), 1);
  gallery.gate.open();
  QTRY_VERIFY(cataloguePart(dialog, "adminStoreProductThumb") != nullptr);
  EXPECT_EQ(cataloguePart<QLabel>(dialog, "adminStoreProductImageName")->text(), "shot.png");
  catalogueClick(cataloguePart<QPushButton>(dialog, "adminStoreProductSave"));
  QTRY_COMPARE(writes(), (QStringList{"POST /api/admin/stores/ST-0012/products/images", "POST /api/admin/stores/ST-0012/products/bulk"}));
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/admin/stores/ST-0012/products/images")).front().parts.size(), 1);
  // The name is trimmed, and stock 100 and availableToday are sent although the test sets neither.
  // The one category goes out twice, as a list and as a single value.
  EXPECT_EQ(lastBody(), (Json{{"products",
                               {{{"name", "Feteer"},
                                 {"price", 35.5},
                                 {"stock", 100},
                                 {"availableToday", true},
                                 {"categories", {"Drinks"}},
                                 {"category", "Drinks"},
                                 {"images", {"uploads/shot.png"}}}}}}));
  QTRY_COMPARE(snack(), QStringLiteral("Product added successfully!"));
  EXPECT_EQ(storeDialogNamed("adminStoreProductDialog"), nullptr);
  // Adding loads the detail a second time, unlike hiding, where the page changes its own copy.
  QTRY_COMPARE(detailRequests(), 2);
  ImagePicker::setCurrent(nullptr);
}

// Saves under three conditions: a name that already has the ending, a name that gets one added and
// then meets an existing file, and no products at all. The second needs a question from the page,
// because the file dialog was given "stock.csv" and could not ask about "stock.csv.xlsx".
TEST_F(AdminStoreCatalogueTest, TheExportAsksBeforeReplacingAFileTheDialogNeverSaw) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The suggested file name ends in the clock's time in milliseconds, so the clock is set to a
  // fixed moment.
  m_clock.setNow(QDateTime::fromMSecsSinceEpoch(1'736'500'000'000, QTimeZone::utc()));
  // This list is asked for with the digits of the store id, 0012, and not with ST-0012. It has 3
  // products against 45 on the page, so the message tells which of the two was exported.
  m_service.on("GET", QStringLiteral("/api/admin/stores/0012/products"), FakeResponse::json(200, Json{{"products", catalogueProducts(3)}}));
  test::ScriptedFileDialogs files;
  open(2);

  // The ending in capitals shows that it is compared without regard to case: no second ".xlsx" is
  // added.
  files.nextSave = folder.filePath("menu.XLSX");
  click("adminStoreProductsExport");
  QTRY_COMPARE(snack(), QStringLiteral("Exported 3 products to Excel successfully."));
  ASSERT_EQ(files.saved.size(), 1);
  EXPECT_EQ(files.saved.front().suggestedName, "Cairo Grill_products_1736500000000.xlsx");
  ASSERT_TRUE(QFile::exists(folder.filePath("menu.XLSX")));
  EXPECT_FALSE(QFile::exists(folder.filePath("menu.XLSX.xlsx")));
  QFile written(folder.filePath("menu.XLSX"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const std::vector<WorkbookSheet> sheets = readProductImportWorkbook(written.readAll());
  ASSERT_EQ(sheets.size(), 1u);
  // Four rows are the heading and the three products.
  EXPECT_EQ(sheets.front().size(), 4u);

  QFile existing(folder.filePath("stock.csv.xlsx"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("old");
  existing.close();
  files.nextSave = folder.filePath("stock.csv");
  const auto exportAndAnswer = [&](const char* answer) {
    // The page disables the button while an export runs, so each round waits until the last one
    // has ended.
    QTRY_VERIFY(button("adminStoreProductsExport") && button("adminStoreProductsExport")->isEnabled());
    click("adminStoreProductsExport");
    QTRY_VERIFY(storeDialogNamed("kivoConfirmDialog") != nullptr);
    EXPECT_EQ(storeDialogNamed("kivoConfirmDialog")->findChild<QLabel*>("kivoConfirmMessage")->text(),
              "A file named \"stock.csv.xlsx\" already exists. Replace it?");
    catalogueClick(storeDialogNamed("kivoConfirmDialog")->findChild<QPushButton*>(answer));
  };
  exportAndAnswer("kivoConfirmCancel");
  QTRY_VERIFY(button("adminStoreProductsExport")->isEnabled());
  QFile kept(folder.filePath("stock.csv.xlsx"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "old");
  kept.close();
  exportAndAnswer("kivoConfirmOk");
  // The old file holds the 3 bytes of "old", so a larger size means it was replaced.
  QTRY_VERIFY(QFileInfo(folder.filePath("stock.csv.xlsx")).size() > 3);
  EXPECT_FALSE(QFile::exists(folder.filePath("stock.csv")));

  // An empty list from the service falls back to the products on the page; none at all says so.
  m_service.on("GET", kCataloguePath, FakeResponse::json(200, catalogueDetail(Json::array())));
  // Here the list request fails and the page's own list is empty as well, so there is nothing left
  // to fall back on. The page is opened again below so that it loads the empty list.
  m_service.on("GET", QStringLiteral("/api/admin/stores/0012/products"), FakeResponse::json(500, Json{{"message", "down"}}));
  open(2);
  click("adminStoreProductsExport");
  QTRY_COMPARE(snack(), QStringLiteral("No products to export."));
}

// Imports 51 rows, one more than a batch holds, so that two requests go out. The same file is then
// imported with the second batch refused, and last comes a file that can't be read.
TEST_F(AdminStoreCatalogueTest, TheImportSavesInBatchesOfFiftyAndShowsWhatEarlierBatchesSaved) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  std::vector<QStringList> rows = {{"name", "price"}};
  // Row i has the price i + 1, so the last row, P50, costs 51.
  for (int i = 0; i < 51; ++i) rows.push_back({QStringLiteral("P%1").arg(i), QStringLiteral("%1").arg(i + 1)});
  const QString path = folder.filePath("products.xlsx");
  writeFileAtomically(path, encodeXlsxTextWorkbook({{QStringLiteral("Sheet1"), rows}}));
  test::ScriptedFileDialogs files;
  const QString bulk = QStringLiteral("/api/admin/stores/ST-0012/products/bulk");
  m_service.onSequence("POST", bulk,
                       {FakeResponse::json(200, Json{{"created", "48"}, {"updated", 2}}), FakeResponse::json(200, Json{{"created", 1.9}})});
  open(2);
  files.nextOpen = QStringList{path};
  click("adminStoreProductsImport");
  QTRY_COMPARE(snack(), QStringLiteral("Import complete: created 49 and updated 2."));
  const QList<test::RecordedRequest> sent = m_service.requestsTo("POST", bulk);
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[0].json()->at("products").size(), 50u);
  // The file has just a name and a price column; the other fields are sent with empty values.
  // Stock is 0 here, while the add dialog sends 100.
  EXPECT_EQ(sent[1].json()->at("products"), (Json::array({{{"name", "P50"}, {"price", 51.0}, {"availableToday", true}, {"description", ""},
                                                            {"categories", Json::array()}, {"section", ""}, {"stock", 0}, {"sku", ""}}})));
  QTRY_COMPARE(detailRequests(), 2);

  // The second batch fails: its error shows and the page reads what the first one saved.
  m_service.onSequence("POST", bulk, {FakeResponse::json(200, Json{{"created", 50}}), FakeResponse::json(422, Json{{"message", "Batch refused"}})});
  QTRY_VERIFY(button("adminStoreProductsImport")->isEnabled());
  click("adminStoreProductsImport");
  QTRY_COMPARE(snack(), QStringLiteral("Batch refused"));
  // A refused batch doesn't undo the one before it, so the page must reload after the error too,
  // or the fifty saved products would not show.
  QTRY_COMPARE(detailRequests(), 3);

  // What is no workbook says so, and sends nothing.
  const QString broken = folder.filePath("broken.xlsx");
  writeFileAtomically(broken, "not a workbook");
  files.nextOpen = QStringList{broken};
  QTRY_VERIFY(button("adminStoreProductsImport")->isEnabled());
  click("adminStoreProductsImport");
  QTRY_COMPARE(snack(), QStringLiteral("Could not read the Excel file. Check that it is a valid XLSX workbook."));
  // Two imports of two batches make four requests; the broken file adds none.
  EXPECT_EQ(m_service.requestsTo("POST", bulk).size(), 4);
}

// The demo store's catalogue, hidden products among them, exported to a file and that file
// imported again: what the import sends gives every product the availability it had, and the
// store's products are afterwards as they were.
TEST(AdminStoreCatalogueDemo, AnExportedCatalogueImportedAgainLeavesEveryProductAsItWas) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  test::ManualTimeSource clock;
  test::FakeService service;
  ASSERT_TRUE(service.start());
  test::installDemoData(service);
  const std::unique_ptr<KivoHttpClient> http = test::makeDemoSignedInClient(service, test::kDemoAdminEmail);
  AdminRepository repository(*http);
  const std::vector<AdminStoreProductSummary> before = test::runTask(repository.fetchStoreProducts(QStringLiteral("ST-101")));
  const auto honey = std::find_if(before.begin(), before.end(), [](const AdminStoreProductSummary& p) { return p.id == "503"; });
  ASSERT_NE(honey, before.end());
  // Without a hidden product to begin with, an import that made all products active would pass
  // unnoticed.
  ASSERT_FALSE(honey->isActive) << "the demo store has hidden products";

  test::RecordingNavigator navigator(QStringLiteral("/admin/store/ST-101"));
  QWidget window;
  AdminStoreInfoScreen* screen =
      test::showStorePage(window, navigator, QStringLiteral("ST-101"), test::demoSuperAdminDeps(http.get(), clock));
  ASSERT_TRUE(test::storeDetailSettled([&] { return screen->body() == AdminStoreInfoScreen::Body::shown; }));
  screen->setTab(2);
  const auto snack = [&window] {
    KivoSnackBar* shown = KivoSnackBar::current(&window);
    return shown ? storePlain(shown->findChild<QLabel*>()->text()) : QString();
  };
  const auto press = [&window](const char* name) {
    QPushButton* button = nullptr;
    // The tab is built again between actions, so the button is looked up anew on each try and
    // pressed only once it is enabled.
    EXPECT_TRUE(test::storeDetailSettled([&] {
      button = cataloguePart<QPushButton>(&window, name);
      return button && button->isEnabled();
    })) << name;
    catalogueClick(button);
  };

  test::ScriptedFileDialogs files;
  const QString path = folder.filePath("catalogue.xlsx");
  files.nextSave = path;
  press("adminStoreProductsExport");
  QTRY_COMPARE(snack(), QStringLiteral("Exported 45 products to Excel successfully."));
  files.nextOpen = QStringList{path};
  press("adminStoreProductsImport");
  // Nothing created and 45 updated means that each exported row was matched to the product it came
  // from.
  QTRY_COMPARE(snack(), QStringLiteral("Import complete: created 0 and updated 45."));

  const QList<test::RecordedRequest> saved = service.requestsTo("POST", QStringLiteral("/api/admin/stores/ST-101/products/bulk"));
  // 45 rows fit in one batch of fifty, so one request holds the whole catalogue.
  ASSERT_EQ(saved.size(), 1);
  const Json sent = saved.front().json().value_or(Json()).value("products", Json::array());
  ASSERT_EQ(sent.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Rows are compared by position, so the export has to keep the order of the store's list. A
    // row without the field reads as null, which equals neither true nor false and so fails.
    EXPECT_EQ(sent[i].value("availableToday", Json()), Json(before[i].isActive)) << before[i].name.toStdString();
  }
  const std::vector<AdminStoreProductSummary> after = test::runTask(repository.fetchStoreProducts(QStringLiteral("ST-101")));
  EXPECT_EQ(after, before);
}

// Puts an overlong cell in the name of one row and in the description of another, with a good row
// between them. The good row must still be saved, and the message must name the two left out.
TEST_F(AdminStoreCatalogueTest, RowsWithACellLongerThanAnyProductsAreLeftOutAndNamed) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Each of these cells holds 10 × 1024 × 1024 = 10,485,760 characters.
  const QString tenMegabytes(10 * 1024 * 1024, QLatin1Char('x'));
  const QString path = folder.filePath("products.xlsx");
  // A workbook no spreadsheet program writes: cells of any length, as another program may.
  writeFileAtomically(path, test::workbookOf({{{"name", "price", "description"},
                                               {tenMegabytes, "5", ""},
                                               {"Tea", "7", ""},
                                               {"Jam", "8", tenMegabytes}}}));
  test::ScriptedFileDialogs files;
  const QString bulk = QStringLiteral("/api/admin/stores/ST-0012/products/bulk");
  m_service.on("POST", bulk, FakeResponse::json(200, Json{{"created", 1}}));
  open(2);
  files.nextOpen = QStringList{path};
  click("adminStoreProductsImport");
  QTRY_COMPARE(m_service.requestsTo("POST", bulk).size(), 1);
  const Json sent = m_service.requestsTo("POST", bulk)[0].json()->at("products");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].at("name"), "Tea");
  // Rows are numbered as a spreadsheet shows them, with the heading as row 1. The long name is
  // therefore row 2, Tea is row 3 and the long description is row 4.
  QTRY_COMPARE(snack(), QStringLiteral("Import complete: created 1 and updated 0. Left out rows 2, 4: a cell is too long for a product."));
}

// Checks the text filters by themselves first, then the same input typed into the dialog. Unlike
// the add product dialog, this one shows the errors of both fields after a single press.
TEST_F(AdminStoreCatalogueTest, RatingsKeepWhatTheFieldsAllowAndCheckBothAtOnce) {
  EXPECT_EQ(admin::adminRatingsCountText(QStringLiteral("12a3")), "123");
  // Extra decimals are cut off, not rounded: 4.756 becomes 4.75 and not 4.76. In the next line the
  // second point ends the number.
  EXPECT_EQ(admin::adminRatingsAverageText(QStringLiteral("4.756")), "4.75");
  EXPECT_EQ(admin::adminRatingsAverageText(QStringLiteral("4.5.1")), "4.5");
  open(0);
  QDialog* dialog = dialogAfter("adminStoreActionRatings", "adminRatingsDialog");
  ASSERT_NE(dialog, nullptr);
  QLineEdit* count = cataloguePart<QLineEdit>(dialog, "adminRatingsCount");
  QLineEdit* average = cataloguePart<QLineEdit>(dialog, "adminRatingsAverage");
  EXPECT_EQ(count->text(), "100");
  EXPECT_EQ(average->text(), "5");
  count->clear();
  // 1001 gets through the filter, which only drops what isn't a digit; the count is refused when
  // the dialog is submitted. The same goes for 5.01 as the average.
  QTest::keyClicks(count, QStringLiteral("1001"));
  average->clear();
  QTest::keyClicks(average, QStringLiteral("5.01"));
  catalogueClick(cataloguePart<QPushButton>(dialog, "adminRatingsSubmit"));
  EXPECT_TRUE(cataloguePart<QLabel>(dialog, "adminRatingsCountError") != nullptr);
  EXPECT_TRUE(cataloguePart<QLabel>(dialog, "adminRatingsAverageError") != nullptr);
  count->clear();
  QTest::keyClicks(count, QStringLiteral("12a3"));
  EXPECT_EQ(count->text(), "123");
  // The message stays while the field is edited, even though 123 is valid, and is judged again at
  // the next submit.
  EXPECT_NE(cataloguePart<QLabel>(dialog, "adminRatingsCountError"), nullptr) << "editing clears no line";
  average->clear();
  QTest::keyClicks(average, QStringLiteral("4.756"));
  EXPECT_EQ(average->text(), "4.75");
  // A comment of nothing but spaces counts as none, so the body sent has no comment field.
  cataloguePart<QPlainTextEdit>(dialog, "adminRatingsComment")->setPlainText(QStringLiteral("   "));
  catalogueClick(cataloguePart<QPushButton>(dialog, "adminRatingsSubmit"));
  QTRY_COMPARE(writes(), QStringList{"POST /api/admin/stores/ST-0012/ratings"});
  EXPECT_EQ(lastBody(), (Json{{"count", 123}, {"average_rating", 4.75}}));
  QTRY_COMPARE(snack(), QStringLiteral("Ratings added successfully."));
}

// The wallet calls use the digits of the store id as the user id, leading zeros kept: ST-0012
// gives 0012. An id without digits gives no address to send to, so the page shows an error and
// sends nothing.
TEST_F(AdminStoreCatalogueTest, TheWalletGoesToTheStoreIdsDigitsAndNowhereWithoutThem) {
  open(0);
  struct Case {
    int kind;
    const char* amount;
    const char* path;
    Json body;
  };
  // Kind 0 adds money through "topup"; kind 1 takes it away through "adjust" with the direction
  // "debit". The spaces around 150.5 must not stop it from being read.
  const Case cases[] = {{0, " 150.5 ", "POST /api/admin/users/0012/wallet/topup", Json{{"amount", 150.5}}},
                        {1, "20", "POST /api/admin/users/0012/wallet/adjust", Json{{"amount", 20}, {"direction", "debit"}}}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.path);
    QTRY_VERIFY(button("adminStoreActionTopUp")->isEnabled());
    QDialog* dialog = dialogAfter("adminStoreActionTopUp", "adminStoreWalletDialog");
    ASSERT_NE(dialog, nullptr);
    cataloguePart<QComboBox>(dialog, "adminStoreWalletKind")->setCurrentIndex(row.kind);
    cataloguePart<QLineEdit>(dialog, "adminStoreWalletAmount")->setText(QString::fromLatin1(row.amount));
    catalogueClick(cataloguePart<QPushButton>(dialog, "adminStoreDialogSave"));
    // Looks at the last write because the second round's request comes after the one from the
    // first.
    QTRY_VERIFY(!writes().isEmpty() && writes().last() == QString::fromLatin1(row.path));
    EXPECT_EQ(lastBody(), row.body);
  }
  QTRY_VERIFY(button("adminStoreActionTopUp")->isEnabled());
  QDialog* zero = dialogAfter("adminStoreActionTopUp", "adminStoreWalletDialog");
  cataloguePart<QLineEdit>(zero, "adminStoreWalletAmount")->setText(QStringLiteral("0"));
  catalogueClick(cataloguePart<QPushButton>(zero, "adminStoreDialogSave"));
  QCoreApplication::processEvents();
  // The two writes are the ones from the cases above, so the count must not move for an amount of
  // 0, nor later for the store without digits.
  EXPECT_EQ(writes().size(), 2) << "zero goes nowhere";

  Json lettersOnly = catalogueDetail();
  lettersOnly["store"]["id"] = "STORE";
  m_service.on("GET", QStringLiteral("/api/admin/stores/STORE"), FakeResponse::json(200, lettersOnly));
  open(0, QStringLiteral("STORE"));
  QDialog* dialog = dialogAfter("adminStoreActionTopUp", "adminStoreWalletDialog");
  cataloguePart<QLineEdit>(dialog, "adminStoreWalletAmount")->setText(QStringLiteral("10"));
  catalogueClick(cataloguePart<QPushButton>(dialog, "adminStoreDialogSave"));
  QTRY_COMPARE(snack(), QStringLiteral("Unexpected error"));
  EXPECT_EQ(writes().size(), 2);
}

// Edits a delivery area and then turns it off. The edit sends the fields of the form, while the
// switch sends its own value alone, so it can't overwrite a name or fee that has changed since the
// page was loaded.
TEST_F(AdminStoreCatalogueTest, DeliveryAreasEditAsShownAndSwitchSendsOnlyTheSwitch) {
  // Whole amounts are shown without decimals and others with two, so 7.5 becomes "7.50 EGP".
  EXPECT_EQ(admin::storeZoneMoneyText(7, false), "7 EGP");
  EXPECT_EQ(admin::storeZoneMoneyText(7.5, false), "7.50 EGP");
  const Json zones = Json{{"zones",
                           {{{"id", "z2"}, {"name", "Villas"}, {"type", "area"}, {"fee", 12.5}, {"min", 0}, {"eta", "20 mins"}, {"active", true}}}},
                          {"cities", Json::array()},
                          {"cityAreas", Json::object()}};
  const QString zonesPath = QStringLiteral("/api/admin/stores/ST-0012/delivery-zones");
  m_service.on("GET", zonesPath, FakeResponse::json(200, zones));
  // Answers the calls below the zones path, such as the PUT to z2, while the list itself keeps its
  // own answer above.
  m_service.on("*", zonesPath + QStringLiteral("/*"), FakeResponse::json(200, Json{{"zone", zones["zones"][0]}}));
  open(0);
  // The sheet lies over the window, outside the screen's own widgets.
  const auto sheetPart = [](const char* name) -> QWidget* {
    // Searches all of the program's widgets for that reason, and takes only those really visible
    // on screen.
    for (QWidget* widget : QApplication::allWidgets()) {
      if (widget->objectName() == QLatin1String(name) && widget->isVisible()) return widget;
    }
    return nullptr;
  };
  click("adminStoreActionDeliveryZones");
  QTRY_VERIFY(sheetPart("adminStoreZoneCard") != nullptr);
  ASSERT_NE(sheetPart("adminStoreZoneFee"), nullptr);
  EXPECT_EQ(storePlain(sheetPart("adminStoreZoneFee")->findChild<QLabel*>("adminStorePillText")->text()), "12.50 EGP");

  catalogueClick(sheetPart("adminStoreZoneEdit"));
  QTRY_VERIFY(storeDialogNamed("adminStoreZoneDialog") != nullptr);
  QDialog* dialog = storeDialogNamed("adminStoreZoneDialog");
  EXPECT_EQ(cataloguePart<QLineEdit>(dialog, "adminStoreZoneFee")->text(), "12.50");
  // A minimum of 0 is shown as an empty field, and the empty field is sent as 0 again, so saving
  // an untouched form doesn't change it.
  EXPECT_EQ(cataloguePart<QLineEdit>(dialog, "adminStoreZoneMin")->text(), "");
  // The emptied time is left out of the body altogether, where the empty minimum is sent as 0.
  cataloguePart<QLineEdit>(dialog, "adminStoreZoneEta")->clear();
  catalogueClick(cataloguePart<QPushButton>(dialog, "adminStoreZoneSave"));
  QTRY_COMPARE(writes(), QStringList{"PUT " + zonesPath + "/z2"});
  EXPECT_EQ(lastBody(), (Json{{"name", "Villas"}, {"fee", 12.5}, {"min", 0}}));
  QTRY_COMPARE(int(m_service.requestsTo("GET", zonesPath).size()), 2);

  // The list is read again after the save and its cards may be replaced, so the switch is looked
  // up anew until it is there and enabled.
  QTRY_VERIFY(sheetPart("adminStoreZoneActive") && sheetPart("adminStoreZoneActive")->isEnabled());
  catalogueClick(sheetPart("adminStoreZoneActive"), QPoint(8, 8));
  QTRY_COMPARE(writes().size(), 2);
  EXPECT_EQ(lastBody(), (Json{{"active", false}}));
}

}  // namespace
}  // namespace kivo
