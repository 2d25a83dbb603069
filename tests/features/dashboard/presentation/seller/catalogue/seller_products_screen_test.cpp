/*
 * Drives the seller's products screen against a fake service and a clock the tests move by hand,
 * checking both what it asks for and what it shows. A test registers its answers first, then calls
 * `open()`, which shows the screen and as a rule waits for one finished load. Later steps act on
 * the widgets and wait for `m_loads` or the list of recorded requests to grow before they look at
 * rows, cards or messages. Real waits give the event loop time to deliver answers, while the
 * typing delay of the search moves with the fake clock.
 */
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_cards.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "support/run_task.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>

namespace kivo {
namespace {

using test::catalogueProduct;
using test::cataloguePage;
using test::FakeResponse;
using test::RecordedRequest;

class SellerProductsList : public test::CatalogueScreenTest {
protected:
  // Pass false when something has to be set on the window or the screen before the first answer is
  // waited for; the caller then waits for `m_loads` itself. The wait expects exactly 1, so a test
  // that opens a second screen must put the counter back to 0 first.
  void open(bool waitForFirstLoad = true) {
    SellerProductsScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerProductsScreen(std::move(deps));
    // Connected before the screen is shown, because showing it is what starts the first load; a
    // later connection could miss that signal and leave `m_loads` one short.
    QObject::connect(m_screen, &SellerProductsScreen::loadFinished, [this] { ++m_loads; });
    showScreen(m_screen);
    if (waitForFirstLoad) QTRY_COMPARE(m_loads, 1);
  }
  // Returns the requests recorded up to this call, so a test has to call it again after a wait to
  // see newer ones.
  QList<RecordedRequest> productLoads() const { return m_service.requestsTo("GET", "/api/seller/products"); }
  // Types `text` into the search field as a person would, one key at a time.
  void typeSearch(const QString& text) {
    QLineEdit* field = m_screen->searchField();
    // Selecting everything makes the one Backspace clear the old text whatever its length, so the
    // new text does not get appended to it.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  }

  SellerProductsScreen* m_screen = nullptr;
  // Counts finished loads, not successful ones: a load answered with an error and one whose answer
  // came too late to be used both add to it.
  int m_loads = 0;
};

TEST_F(SellerProductsList, TheSearchWaitsOnTheClockByTheLookOfItsText) {
  m_service.on("GET", "/api/seller/products", FakeResponse::json(200, cataloguePage(Json::array({catalogueProduct(1, "Milk")}))));
  open();
  struct Case {
    QString text;
    int wait;
  };
  // Each text has its own delay in milliseconds: the code-like "SKU-0001" is searched after 120,
  // while "AB 12", which has a space, waits 350.
  for (const Case& test : {Case{"SKU-0001", 120}, Case{"AB 12", 350}}) {
    SCOPED_TRACE(test.text.toStdString());
    const int before = int(productLoads().size());
    typeSearch(test.text);
    // Stops one millisecond short of the delay, at 119 or 349. The short real wait that follows
    // lets a request sent too early reach the service, so the unchanged count means something. One
    // more millisecond must then release the search.
    m_clock.advance(std::chrono::milliseconds(test.wait - 1));
    QTest::qWait(20);
    EXPECT_EQ(productLoads().size(), before);
    m_clock.advance(std::chrono::milliseconds(1));
    QTRY_COMPARE(productLoads().size(), before + 1);
    EXPECT_EQ(productLoads().last().queryValue("search"), test.text);
    // A new search asks for page 1.
    EXPECT_EQ(productLoads().last().queryValue("page"), "1");
  }
  // Enter cancels the wait and applies at once; "Run search" applies and leaves the wait running.
  const int before = int(productLoads().size());
  // The clock stands still from here on, so no typing delay can run out and each further load
  // comes from the key or the action under test. The field still holds "AB 12", to which the
  // letter is added.
  QTest::keyClicks(m_screen->searchField(), "Z");
  EXPECT_TRUE(m_screen->searchPending());
  QTest::keyClick(m_screen->searchField(), Qt::Key_Return);
  EXPECT_FALSE(m_screen->searchPending());
  QTRY_COMPARE(productLoads().size(), before + 1);
  QTest::keyClicks(m_screen->searchField(), "Y");
  m_screen->handleSearchScannerAction();
  EXPECT_TRUE(m_screen->searchPending());
  QTRY_COMPARE(productLoads().size(), before + 2);
  // The availability choice only sets the filter.
  m_screen->setAvailabilityFilter(QStringLiteral("missing_images"));
  // The "Y" search is still waiting on the stopped clock, so an added request here could come from
  // nothing but the filter.
  QTest::qWait(20);
  EXPECT_EQ(productLoads().size(), before + 2);
}

TEST_F(SellerProductsList, AnOlderLoadAnsweringAfterANewerOneChangesNothing) {
  // The answer depends on the search text: "slow" gets product 1 after 300 ms, anything else gets
  // product 2 without a delay. The second search is therefore answered before the first, although
  // it was sent later.
  m_service.on("GET", "/api/seller/products", [](const RecordedRequest& request) {
    if (request.queryValue("search") == QStringLiteral("slow")) {
      return FakeResponse::json(200, cataloguePage(Json::array({catalogueProduct(1, "Old answer")}))).withDelay(std::chrono::milliseconds(300));
    }
    return FakeResponse::json(200, cataloguePage(Json::array({catalogueProduct(2, "New answer")})));
  });
  open();
  m_screen->searchField()->setText(QStringLiteral("slow"));
  m_screen->handleSearchScannerAction();
  m_screen->searchField()->setText(QStringLiteral("fast"));
  m_screen->handleSearchScannerAction();
  // Three loads finish: the opening one, "fast" and "slow". Checking after two would prove
  // nothing, since the late answer could still replace the rows afterwards.
  QTRY_COMPARE(m_loads, 3);  // the slow one has answered too
  ASSERT_EQ(m_screen->shownProducts().size(), 1u);
  EXPECT_EQ(m_screen->shownProducts().front().name, "New answer");
  EXPECT_NE(shown("seller_product_row_2"), nullptr);
  EXPECT_EQ(shown("seller_product_row_1"), nullptr);
}

TEST_F(SellerProductsList, TheTableDropsRepeatsNumbersRowsAcrossPagesAndNamesItsQuery) {
  // Id 7 comes twice with different names, so the name shown tells which of the two was kept. The
  // reply stands for page 3 of 5 with 43 products in total.
  Json products = Json::array({catalogueProduct(7, "Milk", 12.5), catalogueProduct(8, "Bread"), catalogueProduct(7, "Milk again")});
  m_service.on("GET", "/api/seller/products", FakeResponse::json(200, cataloguePage(products, 3, 5, 43)));
  open();
  m_screen->setPage(3);
  QTRY_COMPARE(m_loads, 2);
  EXPECT_EQ(productLoads().last().queryValue("page"), "3");
  EXPECT_EQ(productLoads().last().queryValue("per_page"), "10");
  EXPECT_EQ(productLoads().last().queryValue("availability"), "all");
  // The table's object name carries the page and the availability of the query, here 3 and "all",
  // so finding it under this name shows which query the table belongs to.
  EXPECT_NE(shown("seller_products_table_3__all_"), nullptr);
  QWidget* first = shown("seller_product_row_7");
  ASSERT_NE(first, nullptr);
  // Numbering goes on from the pages before: with 10 a page, page 3 starts at (3 - 1) * 10 + 1 =
  // 21. Bread follows as 22.
  EXPECT_TRUE(first->findChild<QLabel*>("sellerProductRowNumber")->text().contains("21"));
  EXPECT_EQ(first->findChild<QLabel*>("sellerProductRowName")->text(), "Milk");  // the first of the repeated id
  // Prices are shown in whole pounds, so 12.5 reads as 13.
  EXPECT_TRUE(first->findChild<QLabel*>("sellerProductRowPrice")->text().contains("EGP 13"));
  EXPECT_TRUE(shown("seller_product_row_8")->findChild<QLabel*>("sellerProductRowNumber")->text().contains("22"));
  EXPECT_EQ(m_screen->findChildren<QWidget*>("seller_product_row_7").size(), 1);
  auto* total = shown<QLabel>("sellerProductsTotal");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->text(), "Total: 43");
}

TEST_F(SellerProductsList, ARejectedSwitchFlipsBackAndShowsTheServicesError) {
  m_service.on("GET", "/api/seller/products", FakeResponse::json(200, cataloguePage(Json::array({catalogueProduct(5, "Eggs")}))));
  // The delay of 150 ms keeps the change under way long enough to see the product marked as busy
  // and to click the switch again before the refusal arrives.
  m_service.on("PUT", "/api/seller/products/5",
               FakeResponse::json(422, Json{{"message", "Availability is locked."}, {"errors", {{"availableToday", Json::array({"Availability is locked."})}}}})
                   .withDelay(std::chrono::milliseconds(150)));
  open();
  // The switch is looked up again in every later step and this pointer is not reused, so the test
  // does not depend on the row's widgets surviving a change of the product.
  auto* toggle = shown("seller_product_row_5")->findChild<QCheckBox*>("sellerProductRowAvailability");
  toggle->click();
  QTRY_VERIFY(m_screen->busyProductIds().contains("5"));
  EXPECT_FALSE(m_screen->shownProducts().front().availableToday);  // changed on the page at once
  // A second flip while the first is out sends nothing.
  shown("seller_product_row_5")->findChild<QCheckBox*>("sellerProductRowAvailability")->click();
  QTRY_VERIFY(m_screen->busyProductIds().isEmpty());
  // Two clicks but one request: the second was dropped, not queued for later. The body holds just
  // the field that changed.
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/products/5").size(), 1);
  EXPECT_EQ(m_service.requestsTo("PUT", "/api/seller/products/5").front().json(), (Json{{"availableToday", false}}));
  // After the refusal both the product held by the screen and the checkbox must be back at
  // available; checking one of them would not show that the two agree.
  EXPECT_TRUE(m_screen->shownProducts().front().availableToday);
  EXPECT_TRUE(shown("seller_product_row_5")->findChild<QCheckBox*>("sellerProductRowAvailability")->isChecked());
  EXPECT_EQ(snack(), "Availability is locked.");
}

// In the room the dashboard leaves its screen in a window of the program's first size (1280 wide,
// the navigation beside it), each row of the table shows its actions whole without scrolling
// sideways, and no heading is cut, in both languages.
TEST_F(SellerProductsList, InTheRoomOfTheFirstWindowSizeEveryRowShowsItsActionsWhole) {
  Json products = Json::array({catalogueProduct(1, "Chicken shawarma", 95), catalogueProduct(2, "Family pizza", 1280, 3),
                               catalogueProduct(3, "Fresh orange juice with mint and ginger", 45)});
  // Two categories, a stock of 1200, a price of 1280 and a long name widen the cells, so the
  // actions have to fit beside demanding content too.
  products[0]["categories"] = Json::array({"Sandwiches", "Hot food"});
  products[1]["stock"] = 1200;
  m_service.on("GET", "/api/seller/products", FakeResponse::json(200, cataloguePage(products)));
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
    SCOPED_TRACE(locale.name().toStdString());
    // Each language opens a new screen on the same fixture, and the counter would otherwise still
    // hold the load of the previous one.
    m_loads = 0;
    // The first load is waited for below, once the language, direction and size are set, so that
    // the measured rows are laid out under them.
    open(false);
    m_window->setLocale(locale);
    m_window->setLayoutDirection(locale.language() == QLocale::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // The navigation takes 346 of the 1280, which leaves 934 for the screen.
    m_screen->setGeometry(346, 0, 934, 900);
    QTRY_COMPARE(m_loads, 1);
    // Lets pending layout work finish before positions and widths are measured.
    QApplication::processEvents();
    auto* scroll = shown<QScrollArea>("sellerProductsTableScroll");
    ASSERT_NE(scroll, nullptr);
    const QRect viewport = scroll->viewport()->rect();
    for (const char* row : {"seller_product_row_1", "seller_product_row_2", "seller_product_row_3"}) {
      for (const char* action : {"sellerProductRowView", "sellerProductRowEdit", "sellerProductRowDelete"}) {
        auto* button = shown(row)->findChild<QToolButton*>(action);
        // The button's rectangle is translated into the viewport's coordinates, since its own
        // position is relative to its parent. It must lie inside completely; a button cut at the
        // edge fails.
        const QRect at(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(viewport.contains(at)) << row << " " << action << " at x " << at.x() << " in " << viewport.width();
      }
    }
    // A label narrower than its size hint would have its text cut, so the hint is the least width
    // accepted.
    for (QLabel* heading : shown("sellerProductsTableHeading")->findChildren<QLabel*>()) {
      EXPECT_GE(heading->width(), heading->sizeHint().width()) << heading->text().toStdString();
    }
  }
}

TEST_F(SellerProductsList, ACardOfAProductWithOrdersRefusesDeleteWithoutARequest) {
  // The fourth argument gives Shawarma 12 orders, while Tea is left without any; the two products
  // differ in what delete may do.
  m_service.on("GET", "/api/seller/products",
               FakeResponse::json(200, cataloguePage(Json::array({catalogueProduct(1, "Shawarma", 95, 12), catalogueProduct(2, "Tea")}))));
  m_service.on("DELETE", "/api/seller/products/2", FakeResponse::json(200, Json{{"message", "ok"}}));
  open();
  // The table offers no delete for it.
  EXPECT_FALSE(shown("seller_product_row_1")->findChild<QToolButton*>("sellerProductRowDelete")->isEnabled());
  EXPECT_TRUE(shown("seller_product_row_2")->findChild<QToolButton*>("sellerProductRowDelete")->isEnabled());
  shown<QPushButton>("sellerProductsViewCards")->click();
  QTRY_VERIFY(shown<SellerProductCard>("seller_product_card_1") != nullptr);
  EXPECT_EQ(m_screen->viewMode(), SellerProductsViewMode::cards);
  auto* withOrders = shown<SellerProductCard>("seller_product_card_1");
  // Unlike the table, the card does offer delete for such a product and refuses when it is chosen,
  // with a message in place of the question.
  EXPECT_TRUE(withOrders->deleteOffered());
  withOrders->chooseDelete();
  EXPECT_EQ(snack(), "You can’t delete a product that is used in an order.");
  EXPECT_FALSE(confirmOpen());
  // A product without orders asks first, then deletes and reloads.
  shown<SellerProductCard>("seller_product_card_2")->chooseDelete();
  EXPECT_EQ(confirmMessage(), "Delete product | Delete \"Tea\"?");
  answerConfirm(true);
  QTRY_COMPARE(m_service.requestsTo("DELETE", "/api/seller/products/2").size(), 1);
  // The opening load and the one after the deletion make two, so switching to cards adds none.
  QTRY_COMPARE(m_loads, 2);
  EXPECT_EQ(snack(), "Product deleted.");
  EXPECT_TRUE(m_service.requestsTo("DELETE", "/api/seller/products/1").isEmpty());
}

TEST_F(SellerProductsList, TheLoadsStartOnFirstShowAndTheActivityDecidesTheSuggestionsTile) {
  m_service.on("GET", "/api/seller/products", FakeResponse::json(200, cataloguePage(Json::array({catalogueProduct(1, "Milk")}))));
  // The spaces around the activity must not keep it from being recognised.
  m_service.on("GET", "/api/seller-profiles/me", FakeResponse::json(200, Json{{"store_activity", "  Grocery "}}));
  // Built by hand because `open()` shows the screen straight away, and the point here is that a
  // screen not yet shown sends nothing.
  SellerProductsScreenDeps deps;
  deps.http = m_http.get();
  deps.time = &m_clock;
  auto* screen = new SellerProductsScreen(std::move(deps));
  QTest::qWait(30);
  EXPECT_EQ(m_service.requestCount(), 0);
  showScreen(screen);
  QTRY_VERIFY(screen->suggestedProductsEnabled());
  QTRY_VERIFY(shown("sellerQuickActionSuggested") != nullptr);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/products").size(), 1);
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller-profiles/me").size(), 1);
  EXPECT_NE(shown("sellerQuickActionNew"), nullptr);
}

TEST_F(SellerProductsList, AFailedFirstLoadOffersRetryAndAFailedReloadKeepsThePageSilently) {
  // The answers are used up in order, one for each load: the opening fails, the retry succeeds and
  // the refresh fails. An additional load would shift them.
  m_service.onSequence("GET", "/api/seller/products",
                       {FakeResponse::json(500, Json{{"message", "Server Error"}}),
                        FakeResponse::json(200, cataloguePage(Json::array({catalogueProduct(3, "Rice")}), 1, 2)),
                        FakeResponse::json(500, Json{{"message", "Server Error"}})});
  open();
  auto* retry = shown<QPushButton>("sellerProductsRetry");
  ASSERT_NE(retry, nullptr);
  EXPECT_NE(shown("sellerProductsFailed"), nullptr);
  retry->click();
  QTRY_COMPARE(m_loads, 2);
  EXPECT_NE(shown("seller_product_row_3"), nullptr);
  EXPECT_NE(shown<seller::SellerPaginationBar>("sellerPaginationBar"), nullptr);
  // This meets the second 500. With rows already on the page the failure must leave them in place,
  // show no failure panel and give no message.
  test::runTask(m_screen->refresh());
  EXPECT_NE(shown("seller_product_row_3"), nullptr);
  EXPECT_EQ(shown("sellerProductsFailed"), nullptr);
  EXPECT_EQ(snack(), QString());
}

TEST_F(SellerProductsList, AnEmptyPageShowsNoResultsAndTheClearButtonGivesTheFocusBack) {
  m_service.on("GET", "/api/seller/products", FakeResponse::json(200, cataloguePage(Json::array(), 1, 1)));
  open();
  EXPECT_NE(shown("sellerProductsEmpty"), nullptr);
  EXPECT_EQ(shown("sellerProductsViewCards"), nullptr);
  // Either no bar at all or an empty one is accepted; the null check comes first so that a missing
  // bar is not dereferenced.
  EXPECT_TRUE(shown<seller::SellerPaginationBar>("sellerPaginationBar") == nullptr ||
              shown<seller::SellerPaginationBar>("sellerPaginationBar")->isEmptyBar());
  m_screen->searchField()->setText(QStringLiteral("milk"));
  m_screen->categoryField()->setText(QStringLiteral("Dairy"));
  m_screen->setAvailabilityFilter(QStringLiteral("available"));
  // Focus is first put on another button, so that finding it in the search field later is a real
  // change. `click()` does not move the focus by itself, so the clear button's handler has to do
  // it.
  shown<QPushButton>("sellerProductsApplyFilters")->setFocus();
  shown<QPushButton>("sellerProductsClearFilters")->click();
  QTRY_COMPARE(m_loads, 2);
  // Cleared texts are left out of the query instead of being sent empty, while the availability is
  // still sent, as "all".
  const RecordedRequest last = m_service.requestsTo("GET", "/api/seller/products").last();
  EXPECT_FALSE(last.queryValue("search").has_value());
  EXPECT_FALSE(last.queryValue("category").has_value());
  EXPECT_EQ(last.queryValue("availability"), "all");
  QTRY_VERIFY(m_screen->searchField()->hasFocus());
}

}  // namespace
}  // namespace kivo
