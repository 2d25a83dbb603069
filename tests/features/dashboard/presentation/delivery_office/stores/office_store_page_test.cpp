/*
 * Runs the delivery office's store page against a fake HTTP service and checks the widgets it
 * builds, the requests it sends and the routes it pushes. The fixture registers the replies, and
 * open() then builds the screen and waits until it has loaded, so a test must set the user, the
 * catalogue pages and any extra replies before calling it. Delayed replies run on a manual clock,
 * which lets a test look at the page while a request is still under way. The product editor is
 * reached through its real buttons and dialogs, while its draft normalisation is also tested
 * directly, without a window.
 */
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_orders_screen.h"
#include "features/dashboard/presentation/screens/delivery_office/stores/office_store_product_editor.h"

#include "core/navigation/screen_navigator.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/scripted_file_dialogs.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo::office {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Returns null when nothing matches, so tests can poll it both for a dialog to appear and for it
// to go. The visibility check matters because a closed dialog that has not been deleted yet is
// still among the top-level widgets.
QDialog* storePageDialog(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(top);
    if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) return dialog;
  }
  return nullptr;
}

// The role is the part that varies; the office membership is active for each user made here.
AppUser storePageUser(const char* role) {
  AppUser user;
  user.id = QStringLiteral("3003");
  user.deliveryOfficeContext = DeliveryOfficeContext{QString::fromLatin1(role), QStringLiteral("active"), std::nullopt};
  return user;
}

// A product as the server sends it, with the id as a string. It has no "optionGroups" or
// "alertThreshold" key, so tests that need them add them to the result.
Json storePageProduct(int id, const std::string& name, bool available = true) {
  return Json{{"id", std::to_string(id)}, {"name", name}, {"description", ""}, {"price", 50}, {"stock", 4},
              {"availableToday", available}, {"categories", Json::array()}, {"images", Json::array()}};
}

// The seller and the status decide whether the store page lists the order, so those are parameters
// next to the id. Id "1" gives the display number "ORD-1".
Json storePageOrder(const char* id, const char* seller, const char* status) {
  return Json{{"order_id", id}, {"display_id", std::string("ORD-") + id}, {"status", status}, {"seller_id", seller},
              {"customer", "Mona"}, {"driver", ""}, {"total_amount", 120}, {"placed_at", "2025-03-09T12:05:00Z"}};
}

// A stored group the editor must send back as it came: absolute prices in an expandable list,
// linked to a template, with value SKUs.
Json storePageLinkedGroup() {
  return Json{{"id", "g-size"}, {"name", "Size"}, {"displayStyle", "expandable_list"}, {"selectionType", "single"},
              {"pricingMode", "absolute"}, {"required", true}, {"minSelect", 1}, {"maxSelect", 1},
              {"templateId", "tpl-1"}, {"templateGroupId", "tpl-g-1"},
              {"values", Json::array({Json{{"id", "v-s"}, {"label", "Small"}, {"priceDelta", 40.0}, {"isDefault", true},
                                           {"templateValueId", "tpl-v-1"}, {"sku", "SZ-S"}},
                                      Json{{"id", "v-l"}, {"label", "Large"}, {"priceDelta", 65.5}, {"isDefault", false},
                                           {"templateValueId", "tpl-v-2"}, {"sku", "SZ-L"}}})}};
}

// Tests change the members user, pages and lastPage to shape what the next open() loads. The
// screen is a raw pointer which a test may delete to open the page a second time in the same test.
class OfficeStorePageTest : public ::testing::Test {
protected:
  // Uses EXPECT_TRUE because the ASSERT macros return from the enclosing function with a void
  // expression, which does not compile in a constructor.
  OfficeStorePageTest() {
    EXPECT_TRUE(service.start());
    // From here a reply given withDelay(2s) is held until a test advances the clock by two
    // seconds; real waiting does not release it.
    service.setTimeSource(&clock);
    http = test::makeTestHttpClient(service);
    ScreenNavigator::attach(&host, &navigator);
    service.on("GET", "/api/delivery-office/stores",
               FakeResponse::json(200, Json{{"stores", Json::array({Json{{"seller_id", "7"}, {"store_name", "Fresh Bakery"},
                                                                          {"seller_name", "Omar"}, {"phone", "0100"},
                                                                          {"is_active", true}, {"is_store_open", true}}})}}));
    // Of these four orders just number 1 both belongs to store 7 and is still open: 2 is
    // delivered, 3 is another store's and 4 is cancelled.
    service.on("GET", "/api/delivery-office/orders",
               FakeResponse::json(200, Json{{"orders", Json::array({storePageOrder("1", "7", "confirmed"), storePageOrder("2", "7", "delivered"),
                                                                    storePageOrder("3", "8", "confirmed"), storePageOrder("4", "7", "cancelled")})}}));
    // The reply is built at request time from the current members, so changing them after the
    // constructor is enough. A page missing from the map answers with an empty list, and an empty
    // lastPage leaves the paging block out altogether.
    service.on("GET", "/api/delivery-office/stores/7/products", [this](const test::RecordedRequest& request) {
      const int page = request.queryValue("page").value_or("1").toInt();
      Json body{{"products", pages.value(page, Json::array())}};
      if (lastPage) body["pagination"] = Json{{"current_page", page}, {"last_page", *lastPage}, {"per_page", 100}};
      return FakeResponse::json(200, body);
    });
  }
  // The host would delete its child too, but only after user and pages, which are declared later,
  // are gone. Deleting the screen here ends it while the members its callbacks read still exist.
  ~OfficeStorePageTest() override {
    delete screen;
    service.setTimeSource(nullptr);
  }

  // Before a second call the old screen must be deleted, since the pointer is simply overwritten
  // and the host would then hold two pages.
  void open() {
    OfficeScreenDeps deps;
    deps.http = http.get();
    deps.time = &clock;
    // Captures this and reads the member on each call, so the role in force is the one held by the
    // fixture at that moment.
    deps.currentUser = [this] { return std::optional<AppUser>(user); };
    deps.apiBase = service.apiBaseUrl();
    screen = new DeliveryOfficeStoreOrdersScreen(QStringLiteral("7"), std::move(deps), &host);
    host.resize(1100, 900);
    screen->resize(1100, 900);
    host.show();
    QTRY_VERIFY(screen->loadState() == DeliveryOfficeStoreOrdersScreen::LoadState::succeeded);
    // Loading having succeeded does not yet mean that the widgets exist, so the loaded part of the
    // page is awaited as well before a test searches it.
    QTRY_VERIFY(screen->findChild<QWidget*>("officeStorePageLoaded") != nullptr);
    QTest::qWait(10);
  }

  // Gives the names in the order findChildren meets the cards and skips hidden ones. isHidden()
  // looks at the card's own state, so a card still counts when a parent is what keeps it off the
  // screen.
  QStringList shownProducts() const {
    QStringList names;
    for (QWidget* card : screen->findChildren<QWidget*>("officeStoreProductCard")) {
      if (!card->isHidden()) names << card->findChild<QLabel*>("officeStoreProductName")->text();
    }
    return names;
  }
  // Null when the product has no shown card. Tests look the card up again after each change
  // instead of keeping a pointer, as the list can be built anew.
  QWidget* productCard(const QString& id) const {
    for (QWidget* card : screen->findChildren<QWidget*>("officeStoreProductCard")) {
      if (!card->isHidden() && card->property("productId").toString() == id) return card;
    }
    return nullptr;
  }
  int productRequests() const { return int(service.requestsTo("GET", "/api/delivery-office/stores/7/products").size()); }
  // Empty text stands for no message, which lets QTRY_COMPARE poll it from before the bar appears.
  QString snackText() const {
    KivoSnackBar* bar = KivoSnackBar::current(screen);
    return bar ? bar->message() : QString();
  }

  // Opens the editor from a card's "Edit" (or "Add product" for none).
  OfficeStoreProductEditor* openEditor(const QString& productId = QString()) {
    if (productId.isEmpty()) {
      screen->findChild<QPushButton*>("officeStoreAddProduct")->click();
    } else {
      productCard(productId)->findChild<QPushButton*>("officeStoreProductEdit")->click();
    }
    QDialog* dialog = nullptr;
    (void)kivo::test::waitFor([&] { return (dialog = storePageDialog("officeProductEditorDialog")) != nullptr; }, 5000);
    // A helper that returns a value cannot use ASSERT_NE, so the failure is recorded here and null
    // goes back to the caller.
    EXPECT_NE(dialog, nullptr);
    return dialog ? dialog->findChild<OfficeStoreProductEditor*>("OfficeStoreProductEditor") : nullptr;
  }

  // Declared ahead of the service so that it is destroyed after it; members go in reverse order.
  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator{QStringLiteral("/delivery-office/stores/7")};
  // Parent of the screen, and declared after the service and the HTTP client so that any screen
  // left in it is destroyed before they are.
  QWidget host;
  DeliveryOfficeStoreOrdersScreen* screen = nullptr;
  AppUser user = storePageUser("manager");
  // Keyed by page number, counted from 1. The second product starts out unavailable, which gives
  // the switch test something to enable.
  QMap<int, Json> pages{{1, Json::array({storePageProduct(1, "Baladi bread"), storePageProduct(2, "Cheese croissant", false)})}};
  std::optional<int> lastPage = 1;
};

// Both ways of ending the read are covered: the last page the server names, and a reply that names
// none.
TEST_F(OfficeStorePageTest, TheCatalogueIsReadPageByPageUntilTheLastAndARepeatedIdIsListedOnce) {
  Json first = Json::array();
  Json second = Json::array();
  Json third = Json::array();
  for (int i = 1; i <= 100; ++i) first.push_back(storePageProduct(i, "Item " + std::to_string(i)));
  // Id 5 comes back in the place of 101, so page two still holds a full 100 rows while bringing
  // just 99 new products.
  second.push_back(storePageProduct(5, "Item 5 again"));
  for (int i = 102; i <= 200; ++i) second.push_back(storePageProduct(i, "Item " + std::to_string(i)));
  for (int i = 201; i <= 250; ++i) third.push_back(storePageProduct(i, "Item " + std::to_string(i)));
  pages = {{1, first}, {2, second}, {3, third}};
  lastPage = 3;
  open();
  ASSERT_EQ(productRequests(), 3);
  const auto requests = service.requestsTo("GET", "/api/delivery-office/stores/7/products");
  EXPECT_EQ(requests[2].queryValue("page"), std::optional<QString>("3"));
  EXPECT_EQ(requests[0].queryValue("per_page"), std::optional<QString>("100"));
  EXPECT_EQ(requests[0].queryValue("availability"), std::optional<QString>("all"));
  // The pages hold 100 + 100 + 50 = 250 rows, and the repeated id 5 brings that down to 249. The
  // entry at index 4 keeps the name "Item 5", so the first occurrence wins over "Item 5 again".
  ASSERT_EQ(screen->data()->products.size(), 249u);
  EXPECT_EQ(screen->data()->products[4].name, QStringLiteral("Item 5"));
  // All 249 products are held in memory, but one page of the list shows 20 cards.
  QTRY_COMPARE(shownProducts().size(), 20);

  // A full page whose last page is 1 stops there; a reply without paging reads page 1 only.
  for (std::optional<int> last : {std::optional<int>(1), std::optional<int>()}) {
    lastPage = last;
    // Clearing the recorded requests makes each round count from zero, so the expected 1 is that
    // round's own read.
    service.clearRequests();
    delete screen;
    open();
    EXPECT_EQ(productRequests(), 1);
  }
}

// The 41 cakes and one juice make 42 products, which at 20 a page leaves two cards on page 3.
// Starting there shows that a search moves the user back to a page that has results.
TEST_F(OfficeStorePageTest, SearchCoversAddOnLabelsAndSetsThePageBackToOne) {
  Json many = Json::array();
  for (int i = 1; i <= 41; ++i) many.push_back(storePageProduct(i, "Cake " + std::to_string(i)));
  Json juice = storePageProduct(99, "Orange juice");
  juice["optionGroups"] = Json::array({Json{{"id", "g"}, {"name", "Extras"}, {"values", Json::array({Json{{"id", "v"}, {"label", "Crushed Ice"}}})}}});
  many.push_back(juice);
  pages = {{1, many}};
  open();
  screen->setProductPage(3);
  QTRY_COMPARE(shownProducts().size(), 2);
  auto* search = screen->findChild<QLineEdit*>("officeStoreSearch");
  // The spaces and the mixed case check that the term is trimmed and compared without regard to
  // case. "Crushed Ice" occurs in an option value's label and not in the product's name.
  search->setText(QStringLiteral("  crushed ICE "));
  // Checked without waiting: the page number is reset as part of the text change itself, while the
  // cards may follow a little later.
  EXPECT_EQ(screen->storedProductPage(), 1);
  QTRY_COMPARE(shownProducts(), QStringList{"Orange juice"});
  // One match fits on a single page, so there is nothing to page through and the bars are hidden.
  for (QWidget* bar : screen->findChildren<QWidget*>("officePaginationBar")) EXPECT_TRUE(bar->isHidden());
  search->setText(QStringLiteral("cake"));
  EXPECT_EQ(screen->matchingProducts().size(), 41u);
}

// The role decides what is fetched as well as what is drawn: customer service causes no product
// request at all, while a supervisor may switch availability but gets no edit or add button.
TEST_F(OfficeStorePageTest, CustomerServiceSeesOrdersButNoProductsAreRequested) {
  user = storePageUser("customer_service");
  open();
  EXPECT_EQ(productRequests(), 0);
  EXPECT_NE(screen->findChild<QWidget*>("officeStoreProductsDenied"), nullptr);
  screen->findChild<QPushButton*>("officeStoreOrdersTab")->click();
  QStringList numbers;
  for (QLabel* label : screen->findChildren<QLabel*>("officeStoreOrderNumber")) numbers << label->text();
  EXPECT_EQ(numbers, QStringList{"ORD-1"});  // another store's, delivered and cancelled ones are left out
  QWidget* card = screen->findChild<QWidget*>("officeStoreOrderCard");
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(navigator.pushed, QStringList{"/delivery-office/orders/1"});

  // The new role is set before the screen is rebuilt, because the page has already been laid out
  // for the earlier one.
  user = storePageUser("supervisor");
  delete screen;
  open();
  EXPECT_NE(productCard("1")->findChild<QCheckBox*>("officeStoreProductSwitch"), nullptr);
  EXPECT_EQ(productCard("1")->findChild<QPushButton*>("officeStoreProductEdit"), nullptr);
  EXPECT_EQ(screen->findChild<QPushButton*>("officeStoreAddProduct"), nullptr);
}

// Holds one request open on the manual clock to look at the row in between: locked, still showing
// the old value, with the other rows unaffected.
TEST_F(OfficeStorePageTest, ASecondPressOnASwitchWhileItsRequestRunsSendsNothing) {
  Json saved = storePageProduct(2, "Cheese croissant", true);
  service.on("PUT", "/api/delivery-office/stores/7/products/2",
             FakeResponse::json(200, Json{{"product", saved}}).withDelay(2s));
  service.on("PUT", "/api/delivery-office/stores/7/products/1",
             FakeResponse::json(500, Json{{"message", "Catalogue is locked."}}));
  open();
  QCheckBox* toggle = productCard("2")->findChild<QCheckBox*>("officeStoreProductSwitch");
  toggle->click();
  QTRY_COMPARE(service.requestsTo("PUT", "/api/delivery-office/stores/7/products/2").size(), 1);
  // The update carries the availability alone, so switching a product cannot overwrite its other
  // fields.
  EXPECT_EQ(service.requestsTo("PUT", "/api/delivery-office/stores/7/products/2").front().json(),
            std::optional<Json>(Json{{"availableToday", true}}));
  QTRY_VERIFY(productCard("2") && !productCard("2")->findChild<QCheckBox*>("officeStoreProductSwitch")->isEnabled());
  // The switch keeps the old state until the server has answered; the click alone does not show
  // the product as enabled.
  EXPECT_FALSE(productCard("2")->findChild<QCheckBox*>("officeStoreProductSwitch")->isChecked());
  EXPECT_TRUE(productCard("1")->findChild<QCheckBox*>("officeStoreProductSwitch")->isEnabled());
  // A disabled switch ignores clicks, so the method is called directly to reach the guard behind
  // it. Index 1 is product 2, whose request is still waiting.
  runDetached(screen->toggleProduct(screen->data()->products[1], false));
  // Gives the event loop time to deliver a second request if one had been sent; without the wait
  // the count below would prove nothing.
  QTest::qWait(20);
  EXPECT_EQ(service.requestsTo("PUT", "/api/delivery-office/stores/7/products/2").size(), 1);

  // Releases the held reply, after which the row unlocks and takes its state from the product the
  // server returned.
  clock.advance(2s);
  QTRY_COMPARE(snackText(), QStringLiteral("Product enabled."));
  QTRY_VERIFY(productCard("2") && productCard("2")->findChild<QCheckBox*>("officeStoreProductSwitch")->isEnabled());
  EXPECT_TRUE(productCard("2")->findChild<QCheckBox*>("officeStoreProductSwitch")->isChecked());
  QTRY_COMPARE(shownProducts(), (QStringList{"Baladi bread", "Cheese croissant"}));  // keeps its place

  // Product 1 answers with status 500. The server's own message is shown, and the switch is usable
  // again and still checked, as it was before the click.
  productCard("1")->findChild<QCheckBox*>("officeStoreProductSwitch")->click();
  QTRY_COMPARE(snackText(), QStringLiteral("Catalogue is locked."));
  QTRY_VERIFY(productCard("1") && productCard("1")->findChild<QCheckBox*>("officeStoreProductSwitch")->isEnabled());
  EXPECT_TRUE(productCard("1")->findChild<QCheckBox*>("officeStoreProductSwitch")->isChecked());
}

// ---- The product editor -------------------------------------------------------------------------------

TEST(OfficeProductDrafts, BlankRowsAreDroppedButCountedAndUnreadableLimitsFallBack) {
  // Left without a name on purpose: the group is dropped from the result but still uses up number
  // 1, which is why "Size" comes out as group_2.
  EditableOptionGroupDraft unnamed = EditableOptionGroupDraft::blank();
  EditableOptionGroupDraft size = EditableOptionGroupDraft::blank();
  size.name = QStringLiteral(" Size ");
  // With no readable limits a single-choice group ends up with a maximum of 1 and a minimum of 0.
  // "Extras", a multiple-choice copy with three labelled values, gets a maximum of 3.
  size.maximum = QString();
  size.minimum = QStringLiteral("x");
  size.values[0].label = QStringLiteral("Small");
  // This middle row stays blank in "Size". It is dropped yet counted, so "Large" becomes value_2_3
  // and there is no value_2_2.
  size.values.push_back(EditableOptionValueDraft::blank());
  size.values.push_back(EditableOptionValueDraft::blank());
  size.values[2].label = QStringLiteral(" Large ");
  size.values[2].priceChange = QStringLiteral(" 5 ");
  EditableOptionGroupDraft extras = size;
  extras.name = QStringLiteral("Extras");
  extras.selectionType = QStringLiteral("multiple");
  extras.values[1].label = QStringLiteral("Cheese");
  extras.values[1].priceChange = QString();  // blank is 0
  const std::optional<std::vector<ProductOptionGroup>> groups = normalizedOptionGroups({unnamed, size, extras});
  ASSERT_TRUE(groups.has_value());
  ASSERT_EQ(groups->size(), 2u);
  // Second among the drafts, first in the result, since the unnamed group before it is gone.
  const ProductOptionGroup& second = (*groups)[0];
  EXPECT_EQ(second.id, QStringLiteral("group_2"));
  EXPECT_EQ(second.name, QStringLiteral("Size"));
  ASSERT_EQ(second.values.size(), 2u);
  EXPECT_EQ(second.values[0].id, QStringLiteral("value_2_1"));
  EXPECT_EQ(second.values[1].id, QStringLiteral("value_2_3"));
  EXPECT_EQ(second.values[1].priceDelta, 5.0);
  EXPECT_EQ(second.maxSelect, 1);
  EXPECT_EQ(second.minSelect, 0);
  EXPECT_EQ(second.displayStyle, QStringLiteral("chips"));
  EXPECT_EQ(second.pricingMode, QStringLiteral("delta"));
  EXPECT_EQ((*groups)[1].maxSelect, 3);
  EXPECT_EQ((*groups)[1].values[1].priceDelta, 0.0);

  // One unreadable price makes the whole result empty instead of losing just that value, so the
  // caller can refuse to save. A comma is not read as a decimal point here.
  for (const char* unreadable : {"5,5", "five"}) {
    size.values[2].priceChange = QString::fromLatin1(unreadable);
    EXPECT_FALSE(normalizedOptionGroups({size}).has_value()) << unreadable;
  }
  // A negative change is a valid discount. Draft row 2 is read back at index 1 because the blank
  // row before it is dropped.
  size.values[2].priceChange = QStringLiteral("-2.5");
  EXPECT_EQ(normalizedOptionGroups({size})->front().values[1].priceDelta, -2.5);
}

// Guards against an edit quietly altering what the user did not touch: the template links, SKUs,
// absolute pricing and alert threshold must survive a change of name.
TEST_F(OfficeStorePageTest, ARenamedProductSendsItsLinkedGroupBackUnchangedAndNoImages) {
  Json product = storePageProduct(1, "Pizza");
  product["images"] = Json::array({"/storage/p/1.jpg"});
  product["optionGroups"] = Json::array({storePageLinkedGroup()});
  product["alertThreshold"] = 3;
  pages = {{1, Json::array({product})}};
  Json renamed = product;
  renamed["name"] = "Pizza Margherita";
  service.on("PUT", "/api/delivery-office/stores/7/products/1", FakeResponse::json(200, Json{{"product", renamed}}));
  open();
  OfficeStoreProductEditor* editor = openEditor(QStringLiteral("1"));
  ASSERT_NE(editor, nullptr);
  editor->findChild<QLineEdit*>("officeProductName")->setText(QStringLiteral("  Pizza Margherita "));
  // An emptied stock field means that no stock is sent in the update, rather than a stock of 0.
  editor->findChild<QLineEdit*>("officeProductStock")->setText(QString());
  editor->window()->findChild<QPushButton*>("officeProductSave")->click();
  QTRY_COMPARE(service.requestsTo("PUT", "/api/delivery-office/stores/7/products/1").size(), 1);
  const Json body = service.requestsTo("PUT", "/api/delivery-office/stores/7/products/1").front().json().value_or(Json());
  EXPECT_EQ(body["name"], "Pizza Margherita");
  // The pictures were not changed, so the key is left out; the upload test shows it being sent
  // once they are.
  EXPECT_FALSE(body.contains("images"));
  EXPECT_FALSE(body.contains("stock"));
  EXPECT_EQ(body["alertThreshold"], 3);
  ASSERT_TRUE(body.contains("optionGroups"));
  const ProductOptionGroup stored = ProductOptionGroup::fromJson(storePageLinkedGroup(), 0);
  ASSERT_EQ(body["optionGroups"].size(), 1u);
  // Both sides go through the same parser, so the comparison covers the group's fields without
  // depending on how the JSON is written. The raw checks after it confirm what is really on the
  // wire.
  EXPECT_EQ(ProductOptionGroup::fromJson(body["optionGroups"][0], 0), stored);
  EXPECT_EQ(body["optionGroups"][0]["pricingMode"], "absolute");
  EXPECT_EQ(body["optionGroups"][0]["values"][0]["sku"], "SZ-S");
  QTRY_COMPARE(snackText(), QStringLiteral("Product updated."));
  QTRY_COMPARE(shownProducts(), QStringList{"Pizza Margherita"});
}

// The POST reply is a success, so if a check in the editor failed to stop a save, the request
// would show up in the count.
TEST_F(OfficeStorePageTest, TheEditorRefusesABadNameOrPriceAndAnUnreadableAddOnPrice) {
  service.on("POST", "/api/delivery-office/stores/7/products",
             FakeResponse::json(200, Json{{"product", storePageProduct(50, "Tea")}}));
  open();
  OfficeStoreProductEditor* editor = openEditor();
  auto* name = editor->findChild<QLineEdit*>("officeProductName");
  auto* price = editor->findChild<QLineEdit*>("officeProductPrice");
  auto* save = editor->window()->findChild<QPushButton*>("officeProductSave");
  struct Case {
    const char* name;
    const char* price;
  };
  // In turn: a name that is blank once trimmed, a negative price, a word, an empty price and a
  // decimal comma. All of them lead to the same message.
  for (const Case& c : {Case{"   ", "10"}, Case{"Tea", "-1"}, Case{"Tea", "abc"}, Case{"Tea", ""}, Case{"Tea", "12,5"}}) {
    name->setText(QString::fromLatin1(c.name));
    price->setText(QString::fromLatin1(c.price));
    save->click();
    QTRY_COMPARE(KivoSnackBar::current(editor) ? KivoSnackBar::current(editor)->message() : QString(),
                 QStringLiteral("Enter a valid product name and price."));
    // Without this the next round would find the old message still showing and pass before its own
    // save had been judged.
    KivoSnackBar::current(editor)->dismiss();
    EXPECT_FALSE(editor->isSaving());
  }
  name->setText(QStringLiteral("Tea"));
  price->setText(QStringLiteral("12.5"));
  // Name and price are now valid, so the add-on price is the one thing left to refuse, and it has
  // a message of its own.
  editor->addGroup();
  QTRY_VERIFY(editor->findChild<QLineEdit*>("officeGroupName") != nullptr);
  editor->findChild<QLineEdit*>("officeGroupName")->setText(QStringLiteral("Sugar"));
  editor->findChild<QLineEdit*>("officeValueLabel")->setText(QStringLiteral("Extra"));
  editor->findChild<QLineEdit*>("officeValuePrice")->setText(QStringLiteral("5,5"));
  save->click();
  QTRY_COMPARE(KivoSnackBar::current(editor) ? KivoSnackBar::current(editor)->message() : QString(),
               QStringLiteral("Enter a valid add-on price."));
  EXPECT_TRUE(service.requestsTo("POST", "/api/delivery-office/stores/7/products").isEmpty());

  editor->findChild<QLineEdit*>("officeValuePrice")->setText(QStringLiteral("5.5"));
  editor->findChild<QLineEdit*>("officeProductCategories")->setText(QStringLiteral(", Drinks , ,Hot"));
  // The category text is split at the commas, trimmed and rid of empty parts, so ", Drinks , ,Hot"
  // is sent as Drinks and Hot.
  save->click();
  QTRY_COMPARE(service.requestsTo("POST", "/api/delivery-office/stores/7/products").size(), 1);
  const Json body = service.requestsTo("POST", "/api/delivery-office/stores/7/products").front().json().value_or(Json());
  // Fields left untouched in a new product are sent with their defaults: stock 0, alert threshold
  // 5 and available today.
  EXPECT_EQ(body["stock"], 0);
  EXPECT_EQ(body["alertThreshold"], 5);
  EXPECT_EQ(body["availableToday"], true);
  EXPECT_EQ(body["categories"], Json::array({"Drinks", "Hot"}));
  EXPECT_EQ(body["optionGroups"][0]["id"], "group_1");
  EXPECT_EQ(body["optionGroups"][0]["values"][0]["priceDelta"], 5.5);
  QTRY_COMPARE(snackText(), QStringLiteral("Product added."));
  QTRY_COMPARE(shownProducts().value(0), QStringLiteral("Tea"));  // a new product stands first
}

TEST_F(OfficeStorePageTest, SaveWaitsForARunningUploadAndItsPicturesAreSent) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("cake.png"));
  {
    // The inner scope closes the file, so its bytes are on disk before the editor reads it for the
    // upload.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png-bytes");
  }
  test::ScriptedFileDialogs dialogs;
  // Must be set before the upload button is pressed, since this is the answer the file dialog
  // gives.
  dialogs.nextOpen = QStringList{path};
  service.on("POST", "/api/delivery-office/stores/7/products/images",
             FakeResponse::json(200, Json{{"images", Json::array({Json{{"url", "/storage/p/new.png"}}})}}).withDelay(3s));
  service.on("PUT", "/api/delivery-office/stores/7/products/1",
             FakeResponse::json(200, Json{{"product", storePageProduct(1, "Baladi bread")}}));
  open();
  OfficeStoreProductEditor* editor = openEditor(QStringLiteral("1"));
  editor->findChild<QPushButton*>("officeProductUpload")->click();
  QTRY_COMPARE(service.requestsTo("POST", "/api/delivery-office/stores/7/products/images").size(), 1);
  EXPECT_TRUE(dialogs.opened.front().allowMultiple);
  const auto parts = service.requestsTo("POST", "/api/delivery-office/stores/7/products/images").front().parts;
  ASSERT_EQ(parts.size(), 1);
  EXPECT_EQ(parts.front().name, QByteArray("images[]"));
  EXPECT_EQ(parts.front().filename, QByteArray("cake.png"));
  // The reply is held for three seconds of manual time, and Save stays disabled meanwhile so that
  // a product cannot be saved without the picture being uploaded.
  QTRY_VERIFY(editor->isUploading());
  EXPECT_FALSE(editor->window()->findChild<QPushButton*>("officeProductSave")->isEnabled());
  clock.advance(3s);
  QTRY_VERIFY(!editor->isUploading());
  EXPECT_TRUE(editor->window()->findChild<QPushButton*>("officeProductSave")->isEnabled());
  // The product had no pictures, so the list holds just the address returned by the upload, and
  // the save then sends that address, not the file.
  EXPECT_EQ(editor->workingImages(), QStringList{"/storage/p/new.png"});
  editor->window()->findChild<QPushButton*>("officeProductSave")->click();
  QTRY_COMPARE(service.requestsTo("PUT", "/api/delivery-office/stores/7/products/1").size(), 1);
  EXPECT_EQ(service.requestsTo("PUT", "/api/delivery-office/stores/7/products/1").front().json().value_or(Json())["images"],
            Json::array({"/storage/p/new.png"}));
}

TEST_F(OfficeStorePageTest, CancelAlwaysAsksAndBackKeepsTheEditorOpen) {
  open();
  OfficeStoreProductEditor* editor = openEditor(QStringLiteral("1"));
  editor->findChild<QLineEdit*>("officeProductName")->setText(QStringLiteral("Changed"));
  editor->window()->findChild<QPushButton*>("officeProductCancel")->click();
  QDialog* ask = nullptr;
  // The pointer is assigned inside the polled condition, so it is set by the time the wait ends.
  QTRY_VERIFY((ask = storePageDialog("officeProductDiscardDialog")) != nullptr);
  ask->findChild<QPushButton*>("officeProductDiscardBack")->click();
  QTRY_VERIFY(storePageDialog("officeProductDiscardDialog") == nullptr);
  // ASSERT because the next line uses the editor again, which would be a dangling pointer if its
  // dialog had closed with the question.
  ASSERT_NE(storePageDialog("officeProductEditorDialog"), nullptr);
  EXPECT_EQ(editor->findChild<QLineEdit*>("officeProductName")->text(), QStringLiteral("Changed"));
  editor->window()->findChild<QPushButton*>("officeProductCancel")->click();
  QTRY_VERIFY((ask = storePageDialog("officeProductDiscardDialog")) != nullptr);
  // Confirming closes the editor as well as the question, and the list still shows the stored
  // name, so the typed one has gone nowhere.
  ask->findChild<QPushButton*>("officeProductDiscardConfirm")->click();
  QTRY_VERIFY(storePageDialog("officeProductEditorDialog") == nullptr);
  QTRY_COMPARE(shownProducts().value(0), QStringLiteral("Baladi bread"));
}

}  // namespace
}  // namespace kivo::office
