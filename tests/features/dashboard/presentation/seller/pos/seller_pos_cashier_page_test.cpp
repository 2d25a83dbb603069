/*
 * Drives the seller's cashier screen as a user would, with clicks and keys, and checks the
 * widgets, the saved snapshot and the pixels drawn. A test seeds the local store, registers any
 * extra service answers and then opens a window, which waits for start-up before handing back the
 * page. Actions finish asynchronously, so results are polled before exact values are compared. The
 * last test uses a delivery desk instead, to see what a closed window leaves behind in the driver
 * list shared by the seller's pages.
 */
#include "core/navigation/screen_navigator.h"
#include "core/platform/protected_store.h"
#include "core/theme/kivo_color.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/widget_theme.h"
#include "core/settings/preferences.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_checkout.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_delivery_drivers.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_hub_dialogs.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_cashier_bar.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_cashier_page.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_invoice_panel.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_product_grid.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_screen.h"

#include "core/platform/fake_secret_keyring.h"
#include "features/dashboard/local_pos_test_records.h"
#include "support/drawing_warnings.h"
#include "support/fake_service.h"
#include "features/dashboard/presentation/seller/pos/pos_seller_hub_fixture.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_print_dialog.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

// One product as the service's listing sends it. The online flag travels as "availableToday",
// which decides whether the tile is marked offline-only.
Json cashierServiceProduct(int id, const char* name, double price, int stock, const char* sku, const char* category,
                           bool online = true) {
  return Json{{"id", id},       {"name", name},   {"price", price}, {"stock", stock},
              {"sku", sku},     {"categories", Json::array({category})}, {"availableToday", online}};
}

// A product for seeding straight into the local store, without a sync. The category goes into both
// the list and the primary field so that the two agree.
PosLocalProduct cashierProduct(const QString& id, const QString& name, double price, std::int64_t stock,
                               const QString& category) {
  PosLocalProduct product = test::posProduct(id, stock);
  product.name = name;
  product.price = price;
  product.availableToday = true;
  product.categories = {category};
  product.primaryCategory = category;
  return product;
}

// How many pixels of `area` on the screen are within a few levels of `color`: a chip writes its
// label and icon in its own colour, which neither card nor page use.
int pixelsOfColor(const QImage& screen, const QRect& area, const QColor& color) {
  int count = 0;
  // QRect's right and bottom are the last pixels inside it, hence the inclusive bounds. The area
  // must lie within the image, so callers clip it first.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor at = screen.pixelColor(x, y);
      // The three channel differences are added up: 10, 10 and 3 make 23 and count, 8 each make 24
      // and do not. The slack admits slightly blended edge pixels of a label.
      if (std::abs(at.red() - color.red()) + std::abs(at.green() - color.green()) + std::abs(at.blue() - color.blue()) < 24)
        ++count;
    }
  }
  return count;
}

// The cashier screen over a real local store, hub client and fake service, in a window of its own.
class SellerPosCashierPageTest : public test::PosSellerHubFixture {
protected:
  // The base class has already started the service here. These answers must be in place before a
  // window opens, because start-up runs against this service.
  SellerPosCashierPageTest() : m_navigator(QStringLiteral("/seller/pos")) {
    m_service.on("GET", "/api/seller-profiles/me", test::FakeResponse::json(200, Json::parse(R"({"pos":{"can_operate":true}})")));
    m_service.on("GET", "/api/seller/pos/invoices", test::FakeResponse::json(200, Json::parse(R"({"invoices":[]})")));
    m_service.on("POST", "/api/seller/pos/monthly-summary", test::FakeResponse::json(200, Json::parse(R"({"can_operate":true})")));
  }
  // The screen inside the window holds pointers to the hub client, HTTP client and clock of the
  // base class and calls the navigator, so the window has to go before them.
  ~SellerPosCashierPageTest() override { m_window.reset(); }


  // Opens the cashier at a body width and waits until start-up is through.
  SellerPosCashierPage& open(int width, bool arabic = false) {
    // Replacing the window destroys the previous one with its screen. A page reference from an
    // earlier call is dead after this, which matters to tests that open several widths in a loop.
    m_window = std::make_unique<QWidget>();
    applyTheme(m_window.get(), KivoTheme::light(QLocale::c()), QLocale::c());
    if (arabic) {
      m_window->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
      m_window->setLayoutDirection(Qt::RightToLeft);
    }
    // Attached before the screen is built, so the screen can find the recording navigator from the
    // start.
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* column = new QVBoxLayout(m_window.get());
    column->setContentsMargins(0, 0, 0, 0);
    SellerPosScreenDeps deps;
    deps.state.sellerId = [] { return QStringLiteral("42"); };
    deps.state.hub = m_hub.get();
    deps.state.http = m_http.get();
    deps.state.time = &m_clock;
    deps.currentPath = [] { return QStringLiteral("/seller/pos"); };
    deps.goToRoute = [this](const QString& route) { m_navigator.go(route); };
    m_screen = new SellerPosScreen(SellerPosWorkspaceMode::pos, std::move(deps), m_window.get());
    column->addWidget(m_screen);
    m_window->resize(width, 1000);
    m_window->show();
    // The macro leaves its function with a bare return when it fails, which does not compile in a
    // function returning a reference; the void lambda gives it one to leave. A timeout therefore
    // ends only the lambda, and the lines below still run.
    [&] { QTRY_VERIFY(m_screen->state().isStarted()); }();
    SellerPosCashierPage* page = qobject_cast<SellerPosCashierPage*>(m_screen->currentPage());
    EXPECT_NE(page, nullptr);
    // Lets posted layout events run, so that callers read settled positions and sizes.
    QApplication::processEvents();
    return *page;
  }

  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
  SellerPosScreen* m_screen = nullptr;
};

TEST_F(SellerPosCashierPageTest, BodyWidthPicksTheWideMediumAndNarrowLayouts) {
  seed(SellerPosSnapshot{});
  struct Case {
    int width;
    PosCashierLayout layout;
    Qt::Orientation rail;
    int bill;
  };
  // The widths stand on both sides of the two limits, 1050 and 680, so the real page is held to
  // the same breakpoints as the pure layout rules.
  for (const Case& c : {Case{1050, PosCashierLayout::wide, Qt::Vertical, 370},
                        Case{1049, PosCashierLayout::medium, Qt::Horizontal, 360},
                        Case{680, PosCashierLayout::medium, Qt::Horizontal, 300},
                        Case{679, PosCashierLayout::narrow, Qt::Horizontal, 679}}) {
    SellerPosCashierPage& page = open(c.width);
    // The remaining checks mean nothing at another body width, so a mismatch ends the test here.
    ASSERT_EQ(page.bodyWidth(), c.width);  // the frame gives the whole width to its body
    EXPECT_EQ(page.layoutMode(), c.layout) << c.width;
    EXPECT_EQ(page.categoryRail()->orientation(), c.rail) << c.width;
    EXPECT_EQ(page.invoicePanel()->width(), c.bill) << c.width;
    // All three corners are brought into the page's coordinates, since positions relative to
    // different parents could not be compared.
    const QPoint grid = page.grid()->mapTo(&page, QPoint());
    const QPoint bill = page.invoicePanel()->mapTo(&page, QPoint());
    const QPoint rail = page.categoryRail()->mapTo(&page, QPoint());
    switch (c.layout) {
      case PosCashierLayout::wide:
        EXPECT_EQ(page.categoryRail()->width(), 140);
        EXPECT_LT(rail.x(), grid.x());
        EXPECT_GT(bill.x(), grid.x());
        break;
      case PosCashierLayout::medium:
        EXPECT_EQ(page.categoryRail()->height(), 50);
        EXPECT_LT(rail.y(), grid.y());
        EXPECT_GT(bill.x(), grid.x());
        break;
      case PosCashierLayout::narrow:
        EXPECT_EQ(page.categoryRail()->height(), 46);
        EXPECT_GT(bill.y(), grid.y());  // the bill below the grid
        EXPECT_TRUE(page.bar()->isCompact());
        break;
    }
  }
}

TEST_F(SellerPosCashierPageTest, SyncFillsTheGridAndTapsScansCategoriesAndSearchDriveIt) {
  seed(SellerPosSnapshot{});
  // The three products cover the cases used below: Cola can be sold, Bread has no stock, and Tea
  // is offline and has no SKU.
  m_service.on("GET", "/api/seller/products",
               test::FakeResponse::json(
                   200, Json{{"products", Json::array({cashierServiceProduct(1, "Cola", 2.5, 3, "CL-1", "Drinks"),
                                                       cashierServiceProduct(2, "Bread", 4, 0, "BR-2", "Bakery"),
                                                       cashierServiceProduct(3, "Tea", 10, 8, "", "Drinks", false)})}}));
  // Only this detail answer brings the word "cold": the later search for "COLD" finds Cola through
  // its description, since neither its name, SKU nor category contains it.
  m_service.on("GET", "/api/seller/products/1", test::FakeResponse::json(200, Json::parse(R"({"description":"Cold can"})")));
  SellerPosCashierPage& page = open(1280);
  EXPECT_TRUE(page.showsEmptyGrid());
  EXPECT_EQ(page.findChild<QLabel*>("posProductsEmptyTitle")->text(), "No local products match this search.");
  // The four values are the local product count, the units in the cart, the cart total and the
  // price of the last scan, with a dash before the first scan.
  EXPECT_EQ(page.statsValues(), (QStringList{"0", "0", "0.00 EGP", "-"}));
  EXPECT_EQ(page.bar()->lastSyncText(), "Last sync: never");

  QTest::mouseClick(page.bar()->chip("posChipSync"), Qt::LeftButton);
  QTRY_COMPARE(page.grid()->productCount(), 3);
  // The grid can fill before the sync is over, so its end is awaited too before the bar's texts
  // are checked.
  QTRY_VERIFY(!m_screen->state().isSyncingProducts());
  EXPECT_FALSE(page.showsEmptyGrid());
  // The exact minute can be expected because the screen runs on the manual clock.
  EXPECT_EQ(page.bar()->lastSyncText(), "Last sync: 2026-12-15 10:00");
  EXPECT_EQ(page.bar()->chip("posChipSync")->label(), "Sync Products");
  QStringList keys;
  for (QPushButton* chip : page.categoryRail()->chips()) keys << chip->text();
  // Cola and Tea share one "Drinks" chip, and the order is not alphabetical. The clicks further
  // down rely on it: position 0 is "All" and position 2 is "Bakery".
  EXPECT_EQ(keys, (QStringList{"All", "Drinks", "Bakery"}));

  // A tap adds one unit but is no scan; an out-of-stock tile ignores taps.
  PosProductGrid* grid = page.grid();
  // Looks a tile up by name, so the test does not depend on how the grid sorts. A missing name
  // gives -1.
  const auto indexOf = [grid](const QString& name) {
    for (int i = 0; i < grid->productCount(); ++i)
      if (grid->productAt(i).name == name) return i;
    return -1;
  };
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->tileRect(indexOf("Cola")).center());
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->tileRect(indexOf("Bread")).center());
  QTRY_COMPARE(page.statsValues().value(1), QString("1"));
  // Had the tap on Bread counted, this would read 2 units and 6.50 EGP (2.50 + 4.00).
  EXPECT_EQ(page.statsValues(), (QStringList{"3", "1", "2.50 EGP", "-"}));
  EXPECT_EQ(grid->tileView(indexOf("Cola")).cartQty, 1);
  EXPECT_EQ(grid->tileView(indexOf("Tea")).stateLabel, "Offline-only");

  // A scan by SKU, in any case and with blanks, is the last scan; the entry is empty and focused.
  m_window->activateWindow();
  QTest::keyClicks(page.bar()->skuEntry(), "  cl-1 ");
  QTest::keyClick(page.bar()->skuEntry(), Qt::Key_Return);
  // The last value is the price of the scanned product, not the cart total, which is 5.00 by now:
  // one Cola from the tap and one from the scan.
  QTRY_COMPARE(page.statsValues().value(3), QString("2.50 EGP"));
  EXPECT_EQ(page.statsValues().value(1), "2");
  EXPECT_EQ(page.bar()->skuEntry()->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), page.bar()->skuEntry());

  // The rail picks a category (the gold chip); the search narrows further and its mark clears it.
  page.categoryRail()->chips().at(2)->click();
  QTRY_COMPARE(page.grid()->productCount(), 1);
  EXPECT_TRUE(page.categoryRail()->chips().at(2)->property("selected").toBool());
  page.categoryRail()->chips().at(0)->click();
  QTRY_COMPARE(page.grid()->productCount(), 3);
  QTest::keyClicks(page.bar()->searchEntry(), "COLD");
  QTRY_COMPARE(page.grid()->productCount(), 1);
  EXPECT_EQ(page.grid()->productAt(0).name, "Cola");
  // The keys are appended to the text already there, so the search is now "COLDzz" and matches
  // nothing.
  QTest::keyClicks(page.bar()->searchEntry(), "zz");
  QTRY_VERIFY(page.showsEmptyGrid());
  EXPECT_EQ(page.findChild<QLabel*>("posProductsEmptyHint")->text(), "Sync first or change filters.");
  page.bar()->searchEntry()->findChild<QAction*>("posSearchClear")->trigger();
  QTRY_COMPARE(page.grid()->productCount(), 3);
  EXPECT_EQ(page.statsValues().value(0), "3");  // every local product, whatever the filter
}

TEST_F(SellerPosCashierPageTest, ChipsOpenTheirPagesOnTopAndTheActiveOrdersChipCountsOpenOrders) {
  SellerPosSnapshot seeded;
  seeded.products = {cashierProduct("p1", "Cola", 2.5, 5, "Drinks")};
  seed(seeded);
  SellerPosCashierPage& page = open(1280);
  PosActionChip* orders = page.bar()->chip("posChipActiveOrders");
  EXPECT_EQ(orders->label(), "Active Orders: 0");
  EXPECT_EQ(orders->color().name(), "#6b7280");
  for (const char* name : {"posChipPrinter", "posChipSections", "posChipPrep", "posChipActiveOrders", "posChipNetwork"})
    QTest::mouseClick(page.bar()->chip(QLatin1String(name)), Qt::LeftButton);
  // Five chips were clicked but four routes are expected. The whole list is compared, so an extra
  // push or a changed order fails as well.
  EXPECT_EQ(m_navigator.pushed, (QStringList{"/seller/pos/printer-settings", "/seller/pos/section-printers",
                                             "/seller/prep-queue", "/seller/pos/active-orders"}));
  // "Cashier network" opens the hub settings over the page instead of a route.
  PosHubConfigDialog* network = nullptr;
  // The lookup sits inside the polled condition because the dialog may appear only after a few
  // event loop turns. Each poll searches again, and the null test guards the visibility call.
  QTRY_VERIFY((network = page.findChild<PosHubConfigDialog*>()) != nullptr && network->isVisible());
  network->reject();

  // An order saved by another page of the seller reaches this one through the shared store.
  runTask(m_hub->store()->update([](const SellerPosSnapshot& latest) {
    // Starting from the latest snapshot keeps the seeded product; only the orders are replaced.
    SellerPosSnapshot next = latest;
    next.orders = {test::posOrder("POS-1", {test::posLine("p1", 2.5, 1)})};
    return next;
  }));
  // The store's change reaches the page asynchronously, so the label is polled. Once it has
  // changed, the colour is checked directly.
  QTRY_COMPARE(orders->label(), QString("Active Orders: 1"));
  EXPECT_EQ(orders->color().name(), "#c62828");
}

TEST_F(SellerPosCashierPageTest, ArabicReadsRightToLeftAndTheStatsTotalKeepsEgp) {
  SellerPosSnapshot seeded;
  seeded.products = {cashierProduct("p1", "Cola", 12.5, 5, "Drinks")};
  seed(seeded);
  SellerPosCashierPage& page = open(1280, true);
  EXPECT_EQ(page.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(page.bar()->chip("posChipSync")->label(), "مزامنة المنتجات");
  EXPECT_EQ(page.categoryRail()->chips().at(0)->text(), "الكل");
  EXPECT_EQ(page.bar()->lastSyncText(), "آخر مزامنة: لا يوجد");
  QTest::mouseClick(page.grid()->viewport(), Qt::LeftButton, {}, page.grid()->tileRect(0).center());
  QTRY_COMPARE(page.statsValues().value(2), QString("12.50 EGP"));
  // Only the statistics row keeps the Latin "EGP" in Arabic; the bill's total and its line summary
  // use the Arabic currency word for the same 12.50.
  EXPECT_EQ(page.findChild<QLabel*>("posGrandTotal")->text(), "12.50 جنيه");
  EXPECT_EQ(page.findChild<QLabel*>("posCartLineSummary")->text(), "12.50 x 1 = 12.50 جنيه");
  EXPECT_EQ(page.invoicePanel()->saveButton()->text(), "حفظ الأوردر والطباعة");
  // The grid's first column is at the right edge.
  EXPECT_GT(page.grid()->tileRect(0).x(), page.grid()->viewport()->width() / 2);
}

TEST_F(SellerPosCashierPageTest, TheSkuEntryHasTheFocusAtStartAndTabWalksTheBarInOrder) {
  SellerPosSnapshot seeded;
  seeded.products = {cashierProduct("p1", "Cola", 2.5, 5, "Drinks")};
  seed(seeded);
  SellerPosCashierPage& page = open(1280);
  // Qt reports a focus widget only for the active window, so without this the check below could
  // wait in vain.
  m_window->activateWindow();
  // The cast gives both sides of the comparison the same type, which the macro needs.
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page.bar()->skuEntry()));
  const QList<QWidget*> expected{page.bar()->searchEntry(), page.bar()->phoneEntry(), page.bar()->orderTypeChooser(),
                                 page.bar()->paymentChooser(), page.bar()->nameEntry()};
  for (QWidget* next : expected) {
    // Tab goes to whichever widget has the focus now, not to a fixed one, so the loop follows the
    // real chain from the SKU entry through to the name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
  }
  // "Focus Scanner" brings it back.
  QTest::mouseClick(page.bar()->chip("posChipScanner"), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), page.bar()->skuEntry());
}

TEST_F(SellerPosCashierPageTest, SaveOrderAndPrintStoresTheSaleAndResetsTheBill) {
  SellerPosSnapshot seeded;
  seeded.products = {cashierProduct("p1", "Cola", 2.5, 5, "Drinks")};
  seed(seeded);
  test::RecordingPrintDialog printDialog;  // the user cancels the system print dialog
  SellerPosCashierPage& page = open(1280);
  QPushButton* save = page.invoicePanel()->saveButton();
  EXPECT_FALSE(save->isEnabled());
  // Two quick clicks on the same spot must count as two units and not be swallowed as one double
  // click; the total of 5.00 below depends on it.
  QTest::mouseClick(page.grid()->viewport(), Qt::LeftButton, {}, page.grid()->tileRect(0).center());
  QTest::mouseClick(page.grid()->viewport(), Qt::LeftButton, {}, page.grid()->tileRect(0).center());
  QTRY_VERIFY(save->isEnabled());
  QTest::keyClicks(page.bar()->nameEntry(), "Mona");
  save->click();
  // Checkout runs asynchronously, so both its end and the stored order are awaited. The cancelled
  // print dialog must not undo the sale.
  QTRY_VERIFY(!page.checkoutControl().isCheckingOut() && m_hub->snapshot()->orders.size() == 1);
  const SellerPosSnapshot stored = *m_hub->snapshot();
  EXPECT_EQ(stored.orders.front().customerName, "Mona");
  // Two units at 2.50 make 5.00, and the stock falls from 5 to 3. These amounts are exact in
  // binary, so comparing the doubles directly is sound.
  EXPECT_EQ(stored.orders.front().total, 5.0);
  EXPECT_EQ(stored.products.front().stock, 3);
  // The bill is cleared only after the sale is stored, so the empty cart is polled before the
  // other entries are read.
  QTRY_COMPARE(page.statsValues().value(1), QString("0"));
  EXPECT_EQ(page.bar()->nameEntry()->text(), "");
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(page.bar()->chip("posChipActiveOrders")->label(), "Active Orders: 1");
}

TEST_F(SellerPosCashierPageTest, ALiveThemeChangeRedrawsTheEntriesAndChipsInTheNewColours) {
  SellerPosSnapshot seeded;
  seeded.products = {cashierProduct("p1", "Cola", 2.5, 5, "Drinks")};
  seed(seeded);
  SellerPosCashierPage& page = open(1280);
  QWidget* body = page.findChild<QWidget*>("posCashierBody");
  // The expected fills are written with the same helpers as style sheet text, so the test follows
  // the palette if its colours change.
  const QString lightFill = cssColor(withAlpha(KivoBrandColors::light().surface, 0.82));
  const QString darkFill = cssColor(withAlpha(KivoBrandColors::dark().surface, 0.82));
  EXPECT_TRUE(body->styleSheet().contains(lightFill));
  // Chip 1 is "Drinks", which is not selected. Chip 0 is the chosen one and has its own gold look,
  // so it would not show the plain surface colour.
  QPushButton* other = page.categoryRail()->chips().at(1);
  EXPECT_TRUE(other->styleSheet().contains(cssColor(KivoBrandColors::light().surface)));

  // The switch reaches the shown page at once: no rebuild, the same entries and chips.
  applyTheme(m_window.get(), KivoTheme::dark(QLocale::c()), QLocale::c());
  EXPECT_TRUE(body->styleSheet().contains(darkFill));
  EXPECT_EQ(page.categoryRail()->chips().at(1), other);
  EXPECT_TRUE(other->styleSheet().contains(cssColor(KivoBrandColors::dark().surface)));
}

// A live theme switch leaves the cashier bar laid out as a page opened afresh: each row of
// entries and the chip line where they stood, in either theme and back.
TEST_F(SellerPosCashierPageTest, ALiveThemeSwitchLeavesTheBarsRowsWhereAFreshPageHasThem) {
  seed(SellerPosSnapshot{});
  SellerPosCashierPage& page = open(1280);
  // Describes the visible rows as text, one line per part with its class, position and size, plus
  // the bar's height. Events are processed first so pending layout work is included, and comparing
  // text makes a failure name the part that moved.
  const auto places = [&] {
    QApplication::processEvents();
    QStringList seen;
    QList<QWidget*> parts;
    for (PosBarField* field : page.bar()->findChildren<PosBarField*>()) parts << field;
    parts << page.bar()->findChild<QScrollArea*>(QStringLiteral("posChipStrip"));
    for (QWidget* part : parts) {
      if (!part || !part->isVisible()) continue;
      const QRect at(part->mapTo(page.bar(), QPoint()), part->size());
      seen << QStringLiteral("%1 at %2,%3 %4x%5").arg(part->metaObject()->className()).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
    }
    seen << QStringLiteral("bar %1").arg(page.bar()->height());
    return seen.join(QLatin1Char('\n')).toStdString();
  };
  const std::string fresh = places();
  applyTheme(m_window.get(), KivoTheme::dark(QLocale::c()), QLocale::c());
  EXPECT_EQ(places(), fresh) << "after a switch to dark";
  // Switching back as well catches a shift that only shows, or adds up, on the second change.
  applyTheme(m_window.get(), KivoTheme::light(QLocale::c()), QLocale::c());
  EXPECT_EQ(places(), fresh) << "after a switch back to light";
}

// The chips of the bar and the chosen category are drawn on the screen with their labels in their
// colours, in both themes, although each draws through a shadow of its own inside a card that draws
// through one too; each label reads on the fill the screen shows under it (the store's dark teal
// and the greys were dark on dark); and no painter refuses to start.
TEST_F(SellerPosCashierPageTest, TheBarsChipsAndTheChosenCategoryReachTheScreen) {
  SellerPosSnapshot seeded;
  seeded.products = {cashierProduct("p1", "Cola", 2.5, 5, "Drinks")};
  seed(seeded);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    // Starts listening before the window is built, so warnings from the first paint are counted
    // too, and each theme gets a count of its own.
    test::DrawingWarnings warnings;
    SellerPosCashierPage& page = open(1280);
    // Every window opens in the light theme, so the dark pass also covers a live switch.
    if (dark) applyTheme(m_window.get(), KivoTheme::dark(QLocale::c()), QLocale::c());
    m_window->repaint();
    // The picture is taken from the screen and not rendered from the widget, so it holds what the
    // shadows really let through. The forced repaint above makes the current theme's drawing
    // happen before the grab.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(m_window->winId()).toImage();
    const auto drawnArea = [&](const QWidget* widget) {
      // Clipped to the image, so that pixel reads stay inside it. Widget coordinates serve
      // directly as pixel positions, which needs a device pixel ratio of 1.
      return QRect(widget->mapTo(m_window.get(), QPoint()), widget->size()).intersected(screen.rect());
    };
    const QList<PosActionChip*> chips = page.bar()->findChildren<PosActionChip*>();
    // An exact count: a chip added to or removed from the bar has to be reflected here.
    ASSERT_EQ(chips.size(), 8);
    for (const PosActionChip* chip : chips) {
      const QRect area = drawnArea(chip);
      ASSERT_FALSE(area.isEmpty()) << chip->objectName().toStdString();
      EXPECT_GT(pixelsOfColor(screen, area, chip->ink()), 12) << chip->objectName().toStdString();
      // Inside the rounded edge, before the icon: the chip's fill as drawn over the card.
      const QColor fill = screen.pixelColor(area.left() + 5, area.center().y());
      // A ratio of 4.5 to 1 is the WCAG AA minimum for normal text. It is measured against the
      // drawn pixel because a translucent fill depends on the card beneath it.
      EXPECT_GE(contrastRatio(chip->ink(), fill), 4.5)
          << chip->objectName().toStdString() << " " << chip->ink().name().toStdString() << " on "
          << fill.name().toStdString();
    }
    const QPushButton* chosen = page.categoryRail()->chips().at(0);
    ASSERT_TRUE(chosen->property("selected").toBool());
    // The gold is a fixed value here, so the chosen category must show the same colour in both
    // themes.
    EXPECT_GT(pixelsOfColor(screen, drawnArea(chosen), QColor(0xD4, 0xA1, 0x3A)), 12) << "the chosen category";
    EXPECT_EQ(warnings.count(), 0) << warnings.summary().join(QLatin1Char('\n')).toStdString();
  }
}

// The chip line shows every chip whole with the shadow below it, whether it scrolls sideways (its
// scroll bar then below the chips) or not.
TEST_F(SellerPosCashierPageTest, TheChipLineShowsEachChipWholeAboveItsScrollBar) {
  seed(SellerPosSnapshot{});
  for (const auto& [width, scrolls] : {std::pair{900, true}, std::pair{2400, false}}) {
    SCOPED_TRACE(width);
    SellerPosCashierPage& page = open(width);
    auto* strip = page.bar()->findChild<QScrollArea*>(QStringLiteral("posChipStrip"));
    ASSERT_NE(strip, nullptr);
    const QWidget* shown = strip->viewport();
    const QList<PosActionChip*> chips = page.bar()->findChildren<PosActionChip*>();
    ASSERT_FALSE(chips.isEmpty());
    // Confirms that the width really produces the case under test, so the checks below cannot pass
    // for a line that scrolls when it should not, or the reverse.
    ASSERT_EQ(strip->horizontalScrollBar()->isVisible(), scrolls);
    for (const PosActionChip* chip : chips) {
      EXPECT_EQ(chip->height(), 34) << chip->objectName().toStdString();
      // Measured against the viewport, which excludes the scroll bar, so a chip reaching under the
      // bar is noticed.
      const QRect box(chip->mapTo(shown, QPoint()), chip->size());
      // The chip's shadow falls 6 below it.
      EXPECT_GE(box.top(), 0) << chip->objectName().toStdString();
      // QRect's bottom is top plus height minus one: a chip of 34 at the top edge ends at 33, its
      // shadow at 39, so the line must be at least 40 high.
      EXPECT_LE(box.bottom() + 6, shown->height() - 1) << chip->objectName().toStdString() << " in a line of "
                                                        << shown->height();
    }
  }
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

// The desks hand the seller's shared driver list a way to fetch the store's drivers through their
// own client; once the page is closed the list no longer fetches through it (in a second program,
// or after another device's sign-in, that client is gone).
TEST_F(SellerPosCashierPageTest, AClosedDeskLeavesTheSharedDriverListNoFetchOfItsOwn) {
  // An empty list is enough, since the test counts requests and never looks at drivers.
  m_service.on("GET", "/api/seller/delivery-drivers", test::FakeResponse::json(200, Json{{"drivers", Json::array()}}));
  // Built by hand because the shared helper opens the cashier mode, while this test needs the
  // delivery desk and must close its window halfway through.
  auto window = std::make_unique<QWidget>();
  ScreenNavigator::attach(window.get(), &m_navigator);
  SellerPosScreenDeps deps;
  deps.state.sellerId = [] { return QStringLiteral("42"); };
  deps.state.hub = m_hub.get();
  deps.state.http = m_http.get();
  deps.state.time = &m_clock;
  deps.currentPath = [] { return QStringLiteral("/seller/pos/delivery-desk"); };
  auto* screen = new SellerPosScreen(SellerPosWorkspaceMode::deliveryDesk, std::move(deps), window.get());
  window->resize(1200, 900);
  window->show();
  QTRY_VERIFY(screen->state().isStarted());
  // The list is looked up by seller id and not owned by the window, so the reference stays usable
  // after the desk is closed.
  PosDeliveryDriverList& drivers = PosDeliveryDriverList::forSeller(QStringLiteral("42"));
  runTask(drivers.reload());
  const qsizetype whileOpen = m_service.requestsTo("GET", "/api/seller/delivery-drivers").size();
  // The desk may have fetched on its own while starting, so the test asks for at least one request
  // and remembers the number.
  EXPECT_GE(whileOpen, 1);
  // Destroys the screen with its window while the hub and HTTP client live on, so a fetch left
  // behind would still reach the service and show up in the count.
  window.reset();
  runTask(drivers.reload());
  // The reload must finish without a new request, which leaves the count where it stood while the
  // desk was open.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller/delivery-drivers").size(), whileOpen);
}

}  // namespace
}  // namespace kivo
