/*
 * Drives the cashier's invoice panel, control bar and product grid as real widgets and checks them
 * by the texts, geometry and callbacks they produce. The panel and bar tests work over a
 * PanelCart, a cart that reads its products through a hook from a fixed snapshot. A change is made
 * on one side, by a cart call or by a click or key in a widget, and then looked for on the other.
 * Bar actions and grid taps are recorded as strings in call order, so a missing, doubled or
 * misplaced call breaks the comparison. Labels are found by object name, which makes those names
 * part of what is pinned here.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_chips.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_cashier_bar.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_invoice_panel.h"
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_product_grid.h"

#include "support/painted_text.h"
#include "support/run_task.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The SKU defaults to a null string, which the panel prints as "SKU -" and the grid as "SKU: -".
PosLocalProduct panelProduct(const QString& id, const QString& name, double price, std::int64_t stock,
                             const QString& sku = QString()) {
  PosLocalProduct product;
  product.id = id;
  product.name = name;
  product.price = price;
  product.stock = stock;
  product.sku = sku;
  product.availableToday = true;
  return product;
}

// A cart over a fixed snapshot, with the snacks it shows.
struct PanelCart {
  // Declared before the cart, as the snacks are, so both still exist while the cart with its hooks
  // is being destroyed.
  SellerPosSnapshot snapshot;
  QStringList snacks;
  SellerPosCart cart;
  PanelCart() {
    // The small stocks are the limits the tests run into: three colas use up the stock, so one
    // more must be refused.
    snapshot.products = {panelProduct("cola", "Cola", 2.5, 3, "CL-1"), panelProduct("tea", "Tea", 10, 1)};
    SellerPosCartHooks hooks;
    // The hooks capture this fixture's address, so a PanelCart must stay where it was built; a
    // copy's cart would go on reading the first one's snapshot. Since the hook reads the member at
    // each call, a test may still edit the snapshot after construction.
    hooks.snapshot = [this] { return snapshot; };
    // The expected texts in the panel and bar tests are English and depend on this answer.
    hooks.isArabic = [] { return false; };
    hooks.showSnack = [this](const QString& text) { snacks << text; };
    cart.setHooks(std::move(hooks));
  }
  // Runs each add to its end before the next begins, so the second cola already meets the first in
  // the cart. An id that is not in the snapshot adds nothing and reports nothing.
  void add(const QString& id, int times = 1) {
    for (const PosLocalProduct& product : snapshot.products)
      if (product.id == id)
        for (int i = 0; i < times; ++i) test::runTask(cart.addToCartFlow(product));
  }
};

QString labelText(const QWidget& root, const char* name) {
  QApplication::processEvents();  // widgets added to a shown layout show on the next turn
  auto* label = root.findChild<QLabel*>(QLatin1String(name));
  return label && label->isVisibleTo(&root) ? label->text() : QStringLiteral("<none>");
}

// Nothing is set on the cart here, so the pickup type and the zero total are its starting values.
TEST(PosInvoicePanel, EmptyCartShowsTheHintAndDisablesItsControls) {
  PanelCart fixture;
  SellerPosInvoicePanel panel(fixture.cart);
  panel.resize(370, 700);
  panel.show();
  EXPECT_EQ(labelText(panel, "posCartEmptyHint"), "Scan SKU or click a product tile.");
  EXPECT_EQ(panel.discountButton()->text(), "Add discount");
  EXPECT_FALSE(panel.discountButton()->isEnabled());
  EXPECT_FALSE(panel.saveButton()->isEnabled());
  EXPECT_FALSE(panel.clearButton()->isEnabled());
  EXPECT_EQ(panel.saveButton()->text(), "Save Order And Print");
  EXPECT_EQ(labelText(panel, "posGrandTotal"), "0.00 EGP");
  EXPECT_EQ(labelText(panel, "posOrderTypePill"), "Order type: Store pickup");
  EXPECT_EQ(labelText(panel, "posEditingBadge"), "<none>");
  EXPECT_EQ(labelText(panel, "posBlockedNotice"), "<none>");
}

TEST(PosInvoicePanel, LinesStepTheirQuantityWithinStockAndTheTotalsFollowTheOrderType) {
  PanelCart fixture;
  SellerPosInvoicePanel panel(fixture.cart);
  int checkouts = 0;
  panel.setOnCheckout([&checkouts] { ++checkouts; });
  panel.resize(370, 800);
  panel.show();
  fixture.add("cola", 3);
  fixture.add("tea");
  EXPECT_EQ(labelText(panel, "posCartEmptyHint"), "<none>");
  // These pointers serve only the checks just below. Later checks search again, because a cart
  // change can replace or remove the labels.
  const QList<QLabel*> summaries = panel.findChildren<QLabel*>("posCartLineSummary");
  ASSERT_EQ(summaries.size(), 2);
  EXPECT_EQ(summaries.at(0)->text(), "2.50 x 3 = 7.50 EGP");
  EXPECT_EQ(panel.findChildren<QLabel*>("posCartLineSku").at(0)->text(), "SKU CL-1");
  EXPECT_EQ(panel.findChildren<QLabel*>("posCartLineSku").at(1)->text(), "SKU -");

  // Plus beyond the stock is refused with the stock message; minus at 1 removes the line.
  panel.findChildren<QToolButton*>("posCartLinePlus").at(0)->click();
  // value(0) gives an empty string when no snack came, so a missing message fails the comparison
  // instead of reading past the end of the list.
  EXPECT_EQ(fixture.snacks.value(0), "Local stock limit reached for Cola.");
  EXPECT_EQ(fixture.cart.cartQtyFor("cola"), 3);
  // Lines stand in the order they were added, so index 1 is the tea with its quantity of 1.
  panel.findChildren<QToolButton*>("posCartLineMinus").at(1)->click();
  EXPECT_EQ(fixture.cart.cartQtyFor("tea"), 0);
  EXPECT_EQ(panel.findChildren<QLabel*>("posCartLineSummary").size(), 1);

  // A pickup order shows only the grand total; a phone order the three lines as well.
  EXPECT_EQ(labelText(panel, "posItemsSubtotal"), "<none>");
  EXPECT_EQ(labelText(panel, "posDeliveryFeeLine"), "<none>");
  fixture.cart.setOrderType("phone");
  // A fee that is not a number counts as zero, as the fee line below shows, and does not block the
  // order.
  fixture.cart.setDeliveryFeeText("abc");
  // The blanks are there on purpose: the pill trims them for display, while the cart keeps the
  // text as entered, which the last check of this test relies on.
  fixture.cart.setDeliveryAddress("  12 Nile St  ");
  EXPECT_EQ(labelText(panel, "posItemsSubtotal"), "Items subtotal: 7.50 EGP");
  EXPECT_EQ(labelText(panel, "posDeliveryFeeLine"), "Delivery fee: 0.00 EGP");
  EXPECT_EQ(labelText(panel, "posAddressPill"), "Delivery address: 12 Nile St");
  EXPECT_EQ(labelText(panel, "posOrderTypePill"), "Order type: Phone order");
  // The comma is read as a decimal mark, so the fee is 7.5.
  fixture.cart.setDeliveryFeeText("7,5");
  // The percentage is taken from the items alone: 10 % of 7.50 is 0.75, and 7.50 - 0.75 + 7.50
  // gives 14.25. With the fee included the discount would have been 1.50.
  fixture.cart.setManualDiscount("percent", 10, QString());
  EXPECT_EQ(labelText(panel, "posDiscountLine"), "Discount: -0.75 EGP");
  EXPECT_EQ(labelText(panel, "posGrandTotal"), "14.25 EGP");
  EXPECT_EQ(panel.discountButton()->text(), "Edit discount");
  // Pickup leaves the fee out of the total although its text is still in the cart: 7.50 - 0.75 =
  // 6.75. The discount line stays, since it does not depend on the order type.
  fixture.cart.setOrderType("pickup");
  EXPECT_EQ(labelText(panel, "posDiscountLine"), "Discount: -0.75 EGP");
  EXPECT_EQ(labelText(panel, "posItemsSubtotal"), "<none>");
  EXPECT_EQ(labelText(panel, "posGrandTotal"), "6.75 EGP");

  panel.saveButton()->click();
  EXPECT_EQ(checkouts, 1);
  // The argument is the saving state; while it is true the button must refuse a second checkout
  // even though the cart has lines.
  panel.refresh(true);
  EXPECT_EQ(panel.saveButton()->text(), "Saving...");
  EXPECT_FALSE(panel.saveButton()->isEnabled());
  panel.refresh(false);

  // "Clear" empties the cart, the discount and the editing marks but keeps the order type.
  fixture.cart.setOrderType("phone");
  panel.clearButton()->click();
  EXPECT_TRUE(fixture.cart.isEmpty());
  EXPECT_EQ(fixture.cart.discountAmount(), 0);
  EXPECT_EQ(fixture.cart.orderType(), "phone");
  EXPECT_EQ(fixture.cart.deliveryAddress(), "  12 Nile St  ");
}

TEST(PosInvoicePanel, ReopenedOrderBadgeAndBlockedPolicy) {
  PanelCart fixture;
  SellerPosSettings settings;
  settings.canOperate = false;
  settings.blockedReason = QStringLiteral("  Invoice 2025-02 is overdue  ");
  // Set before the panel is built, so that its first fill already sees the policy; writing to the
  // snapshot sends no signal by itself.
  fixture.snapshot.posSettings = settings;
  SellerPosInvoicePanel panel(fixture.cart);
  panel.resize(370, 800);
  panel.show();
  LocalPosOrder order;
  order.id = "POS-42";
  // The badge is built from this queue number, "K#7", and not from the order id.
  order.queueNumber = 7;
  LocalPosOrderItem item;
  item.productId = "cola";
  item.name = "Cola";
  item.unitPrice = 2.5;
  item.qty = 2;
  order.items = {item};
  // Fills the cart from the order's own items. Without lines, the save button would be disabled
  // for being empty and the policy check below would prove nothing.
  fixture.cart.applyDraftOrder(order);
  EXPECT_EQ(labelText(panel, "posEditingBadge"), "Editing Order K#7");
  EXPECT_EQ(labelText(panel, "posBlockedNotice"), "Invoice 2025-02 is overdue");
  EXPECT_FALSE(panel.saveButton()->isEnabled());  // a cart, but the policy forbids operating
  EXPECT_TRUE(panel.clearButton()->isEnabled());
}

// Joins a cart and a bar whose actions write to one list. The actions capture this fixture, and
// the bar is declared last, so it is destroyed first, while the cart and the list it uses still
// exist.
struct BarFixture {
  PanelCart cart;
  QStringList calls;
  std::unique_ptr<SellerPosCashierBar> bar;
  BarFixture() {
    PosCashierBarActions actions;
    actions.syncProducts = [this] { calls << "sync"; };
    actions.showDiscountDialog = [this] { calls << "discount"; };
    actions.openPrinterSettings = [this] { calls << "printer"; };
    actions.openActiveOrders = [this] { calls << "active"; };
    // The submitted text is written after its prefix unchanged, so stray blanks show up in the
    // comparison.
    actions.skuSubmitted = [this](const QString& text) { calls << "sku:" + text; };
    actions.searchChanged = [this](const QString& text) { calls << "search:" + text; };
    bar = std::make_unique<SellerPosCashierBar>(cart.cart, std::move(actions));
  }
};

TEST(PosCashierBar, CompactBelowAnInnerWidthOf860WithTheChoosersSharingALine) {
  BarFixture f;
  f.bar->show();
  // The bar keeps 24 pixels of its width for itself, so 884 gives an inner width of exactly 860,
  // the narrowest that is still wide. One pixel less switches to compact.
  f.bar->resize(860 + 24, 300);
  QApplication::processEvents();
  EXPECT_FALSE(f.bar->isCompact());
  // Widths and positions are read from the entry's parent, the field that the bar lays out, and
  // not from the entry inside it.
  EXPECT_EQ(f.bar->skuEntry()->parentWidget()->width(), 174);
  EXPECT_EQ(f.bar->orderTypeChooser()->parentWidget()->width(), 132);
  f.bar->resize(859 + 24, 300);
  QApplication::processEvents();
  EXPECT_TRUE(f.bar->isCompact());
  QWidget* sku = f.bar->skuEntry()->parentWidget();
  QWidget* type = f.bar->orderTypeChooser()->parentWidget();
  QWidget* payment = f.bar->paymentChooser()->parentWidget();
  EXPECT_EQ(sku->width(), 859);
  // Two equal halves of the line with a gap of 8 between them: (859 - 8) / 2 = 425.5, cut to 425.
  EXPECT_EQ(type->width(), 425);
  EXPECT_EQ(type->y(), payment->y());  // one line for both choosers
  EXPECT_LT(f.bar->searchEntry()->parentWidget()->y(), type->y());
  EXPECT_LT(sku->y(), f.bar->searchEntry()->parentWidget()->y());
  // The hidden address entry of a pickup order leaves no gap before the fee entry.
  EXPECT_EQ(f.bar->feeEntry()->parentWidget()->x(), f.bar->nameEntry()->parentWidget()->x());
  // QRect::bottom() is the last row inside the field, so 1 leads to the first row below it and 8
  // is the gap between lines.
  EXPECT_EQ(f.bar->feeEntry()->parentWidget()->y(),
            f.bar->nameEntry()->parentWidget()->geometry().bottom() + 1 + 8);
}

TEST(PosCashierBar, RightToLeftLinesRunFromTheRightEdgeWithoutOverlap) {
  BarFixture f;
  QWidget host;
  host.setLayoutDirection(Qt::RightToLeft);
  // The bar takes its direction from the host, as a child widget does when it has none of its own.
  f.bar->setParent(&host);
  // An inner width of 1126 is well above 860, so the wide layout is tested, where name, fee and
  // status stand side by side.
  f.bar->resize(1150, 300);
  host.show();
  QApplication::processEvents();
  const QRect name = f.bar->nameEntry()->parentWidget()->geometry();
  const QRect fee = f.bar->feeEntry()->parentWidget()->geometry();
  const QRect status = f.bar->findChild<QLabel*>("posCustomerStatus")->geometry();
  // right() is the last column inside the field, so a strict "less than" rules out even one shared
  // pixel column.
  EXPECT_LT(fee.right(), name.left());
  EXPECT_LT(status.right(), fee.left());
  EXPECT_EQ(f.bar->skuEntry()->parentWidget()->geometry().right() > f.bar->searchEntry()->parentWidget()->geometry().right(),
            true);
  // The host is destroyed before the fixture and would delete a child bar, which the fixture's
  // unique_ptr would then delete again. Taking the bar out of the host leaves it a single owner.
  f.bar->setParent(nullptr);
}

TEST(PosCashierBar, EntriesMirrorTheCartAndTheChipsFollowTheState) {
  BarFixture f;
  f.bar->resize(1200, 300);
  f.bar->show();
  // Pickup: no address entry, the fee entry disabled; phone shows and enables them, text kept.
  EXPECT_FALSE(f.bar->addressField()->isVisibleTo(f.bar.get()));
  EXPECT_FALSE(f.bar->feeEntry()->isEnabled());
  f.bar->orderTypeChooser()->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
  // test sends the signal itself.
  emit f.bar->orderTypeChooser()->activated(1);
  EXPECT_EQ(f.cart.cart.orderType(), "phone");
  EXPECT_TRUE(f.bar->addressField()->isVisibleTo(f.bar.get()));
  EXPECT_TRUE(f.bar->feeEntry()->isEnabled());
  QTest::keyClicks(f.bar->addressEntry(), "Maadi");
  EXPECT_EQ(f.cart.cart.deliveryAddress(), "Maadi");
  QTest::keyClicks(f.bar->feeEntry(), "5");
  // The entry starts with "0" and the typed 5 lands behind it. The cart keeps the text as typed,
  // not a number.
  EXPECT_EQ(f.cart.cart.deliveryFeeText(), "05");
  // Changed on the cart and not in the bar, to check the other direction: the chooser must follow,
  // and the hidden address entry must keep its text.
  f.cart.cart.setOrderType("pickup");
  EXPECT_EQ(f.bar->orderTypeChooser()->currentData().toString(), "pickup");
  EXPECT_EQ(f.bar->addressEntry()->text(), "Maadi");
  EXPECT_EQ(f.bar->customerStatusText(), "New customer will be saved locally.");

  // The scanner empties its entry before handing the code on; the search shows its clear mark.
  QTest::keyClicks(f.bar->skuEntry(), " cl-1 ");
  QTest::keyClick(f.bar->skuEntry(), Qt::Key_Return);
  EXPECT_EQ(f.bar->skuEntry()->text(), "");
  QTest::keyClicks(f.bar->searchEntry(), "co");
  auto* clear = f.bar->searchEntry()->findChild<QAction*>("posSearchClear");
  ASSERT_NE(clear, nullptr);
  EXPECT_TRUE(clear->isVisible());
  clear->trigger();
  EXPECT_EQ(f.bar->searchEntry()->text(), "");
  EXPECT_FALSE(clear->isVisible());
  // One call for each typed letter and a single empty search for the clear mark. The code arrives
  // with its blanks, so the bar does not trim it.
  EXPECT_EQ(f.calls, (QStringList{"sku: cl-1 ", "search:c", "search:co", "search:"}));

  // Chips: the sync chip reads "Syncing..." and ignores taps while a sync runs; the discount chip
  // needs a cart; the active orders chip turns red with an open order; the network chip has no
  // action yet.
  f.calls.clear();
  PosCashierBarStatus status;
  // The fields not set keep their defaults, which read as no active orders and no sync so far.
  status.syncingProducts = true;
  f.bar->refresh(status);
  PosActionChip* sync = f.bar->chip("posChipSync");
  EXPECT_EQ(sync->label(), "Syncing...");
  // That this click does nothing is proved at the end of the test, where the list holds just one
  // "sync".
  QTest::mouseClick(sync, Qt::LeftButton);
  PosActionChip* discount = f.bar->chip("posChipDiscount");
  EXPECT_FALSE(discount->isEnabled());
  EXPECT_EQ(f.bar->chip("posChipActiveOrders")->label(), "Active Orders: 0");
  EXPECT_EQ(f.bar->chip("posChipActiveOrders")->color().name(), "#6b7280");
  EXPECT_EQ(f.bar->lastSyncText(), "Last sync: never");
  EXPECT_FALSE(f.bar->chip("posChipNetwork")->hasAction());
  status.syncingProducts = false;
  status.activeOrders = 2;
  // The 41 seconds are cut off, not rounded: the text ends in 09:05.
  status.lastSyncedAt = QDateTime(QDate(2025, 3, 7), QTime(9, 5, 41));
  f.bar->refresh(status);
  // No refresh follows the cart changes, so the discount chip has to follow the cart by itself;
  // refresh carries the sync and order figures.
  f.cart.add("cola");
  f.cart.cart.setManualDiscount("amount", 1, QString());
  EXPECT_EQ(sync->label(), "Sync Products");
  EXPECT_EQ(discount->label(), "Discount 1.00 EGP");
  EXPECT_EQ(f.bar->chip("posChipActiveOrders")->label(), "Active Orders: 2");
  EXPECT_EQ(f.bar->chip("posChipActiveOrders")->color().name(), "#c62828");
  EXPECT_EQ(f.bar->lastSyncText(), "Last sync: 2025-03-07 09:05");
  QTest::mouseClick(sync, Qt::LeftButton);
  QTest::mouseClick(discount, Qt::LeftButton);
  QTest::mouseClick(f.bar->chip("posChipActiveOrders"), Qt::LeftButton);
  // The scanner chip leaves no entry in the call list. Its effect is the focus on the SKU entry,
  // checked last and only when the window is active, because a widget cannot hold the focus in an
  // inactive one.
  QTest::mouseClick(f.bar->chip("posChipScanner"), Qt::LeftButton);
  EXPECT_EQ(f.calls, (QStringList{"sync", "discount", "active"}));
  EXPECT_TRUE(f.bar->skuEntry()->hasFocus() || !f.bar->isActiveWindow());
}

TEST(PosProductGridView, TilesTapOnlyWithStockAndReportThePointer) {
  PosProductGrid grid;
  grid.resize(600, 500);
  grid.show();
  std::vector<PosLocalProduct> products{panelProduct("a", "Apple", 3, 5), panelProduct("b", "Bread", 4, 0),
                                        panelProduct("c", "Cheese", 12.5, 2)};
  // A blank description counts as none, so the tile shows the category in its place.
  products[2].description = "  ";
  products[2].primaryCategory = "Dairy";
  // The function gives the quantity in the cart for an id. Cheese has 2 in the cart out of a stock
  // of 2, and tapping it must still be reported: the grid looks at the stock, not at what is left
  // of it.
  grid.setProducts(products, [](const QString& id) { return id == "c" ? 2 : 0; }, std::nullopt);
  QStringList taps;
  std::optional<QString> hovered;
  grid.setOnTap([&taps](const PosLocalProduct& product) { taps << product.id; });
  grid.setOnHover([&hovered](std::optional<QString> id) { hovered = std::move(id); });
  // Columns follow the viewport, which is narrower than the grid when a frame or scroll bar takes
  // room. The tile rectangles are in viewport coordinates too, so the clicks are sent there.
  EXPECT_EQ(grid.shape().columns, posGridShapeFor(grid.viewport()->width()).columns);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.tileRect(0).center());
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.tileRect(1).center());
  QTest::mouseMove(grid.viewport(), grid.tileRect(2).center());
  EXPECT_EQ(hovered, QString("c"));
  EXPECT_EQ(taps, QStringList{"a"});
  grid.setFocus();
  // End moves to the last tile and Return taps it, the same path by keyboard as by mouse.
  QTest::keyClick(&grid, Qt::Key_End);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(taps, (QStringList{"a", "c"}));

  const PosTileView bread = grid.tileView(1);
  EXPECT_EQ(bread.action, "Out of stock");
  EXPECT_EQ(bread.stateLabel, "Out of stock");
  EXPECT_EQ(bread.accent.name(), "#8d8d8d");
  EXPECT_EQ(bread.sku, "SKU: -");
  const PosTileView cheese = grid.tileView(2);
  EXPECT_EQ(cheese.description, "Dairy");
  EXPECT_EQ(cheese.category, "Dairy");
  EXPECT_EQ(cheese.cartQty, 2);
  EXPECT_EQ(cheese.accent.name(), "#e0a800");
  EXPECT_EQ(cheese.price, "12.50 EGP");
  EXPECT_EQ(cheese.stock, "Stock 2");
  EXPECT_EQ(cheese.action, "Add to cart");
}

// The store's own words on an Arabic till keep their own order: an English description keeps its
// full stop after its last word, not before its first.
TEST(PosProductGridView, AnEnglishDescriptionKeepsItsOrderOnAnArabicTill) {
  // The Arabic program's direction, which a painter starts in; the next test gets its own back.
  QApplication::setLayoutDirection(Qt::RightToLeft);
  // A shared_ptr runs its deleter even for a null pointer, which a unique_ptr would not, so the
  // direction is put back on each way out of the test. It is declared before the grid and
  // therefore acts after the grid is gone.
  const std::shared_ptr<void> restore(nullptr, [](void*) { QApplication::setLayoutDirection(Qt::LeftToRight); });
  PosProductGrid grid;
  grid.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  grid.resize(600, 500);
  grid.show();
  std::vector<PosLocalProduct> products{panelProduct("1105", "Baklava box", 60, 3)};
  products[0].description = "Twelve pieces with pistachio.";
  grid.setProducts(products, [](const QString&) { return 0; }, std::nullopt);
  QApplication::processEvents();
  // Looks at the painted text, because the stored string would be right even when the drawing
  // moved the full stop to the wrong end.
  const QString seen = test::seenFromLeft(&grid);
  EXPECT_TRUE(seen.contains(QStringLiteral("Twelve pieces with pistachio."))) << seen.toStdString();
  EXPECT_TRUE(seen.contains(QStringLiteral("Baklava box"))) << seen.toStdString();
}

}  // namespace
}  // namespace kivo
