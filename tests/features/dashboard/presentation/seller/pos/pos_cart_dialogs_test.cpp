/*
 * Opens the options dialog and the discount dialog from a real cart and checks the cart lines,
 * prices, discount and messages that follow. The cart reaches its surroundings through hooks,
 * which the fixture points at its own snapshot, message list and window. Each flow is a task that
 * waits while its dialog is open, so a test starts it, finds the dialog under the window, works
 * its controls, waits for the task and only then reads the cart.
 */
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_discount_dialog.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_options_dialog.h"

#include "support/qtry.h"
#include "support/task_outcome.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include "features/dashboard/presentation/seller/pos/pos_option_test_values.h"

#include <gtest/gtest.h>

#include <memory>

namespace kivo {
namespace {

// Burger (40 EGP): a required single "size" (regular by default, large +15), optional extras
// (up to 3: cheese +5, pickles free) and an absolute "combo" group with a 0 figure.
PosLocalProduct burgerProduct() {
  PosLocalProduct product;
  product.id = "b1";
  product.name = "Burger";
  product.price = 40;
  product.stock = 5;
  ProductOptionGroup size;
  size.id = "size";
  size.name = "Size";
  size.required = true;
  // Regular is preselected, so the required group is already satisfied when the dialog opens.
  size.values = {test::posOptionValue("regular", "Regular", 0, true), test::posOptionValue("large", "Large", 15)};
  ProductOptionGroup extras;
  extras.id = "extras";
  extras.name = "Extras";
  extras.selectionType = "multiple";
  // Zero sets no limit of its own: with three values the dialog shows "Choose 0 to 3".
  extras.maxSelect = 0;
  extras.values = {test::posOptionValue("cheese", "Cheese", 5), test::posOptionValue("pickles", "Pickles", 0),
                   test::posOptionValue("onion", "Onion", 2)};
  ProductOptionGroup combo;
  combo.id = "combo";
  combo.name = "Combo";
  // Nothing in this group is preselected. Its value shows a figure of "0.00 EGP", where an added
  // price of 0 reads "Free".
  combo.pricingMode = "absolute";
  combo.values = {test::posOptionValue("plain", "Plain", 0)};
  product.optionGroups = {size, extras, combo};
  return product;
}

// A shown window over which the cart opens its dialogs.
struct DialogCartFixture {
  // Declared before the cart, and so destroyed after it, because the cart's hooks refer to the
  // window, the snapshot and the message list.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  SellerPosSnapshot snapshot;
  QStringList snacks;
  SellerPosCart cart;

  explicit DialogCartFixture(bool arabic = false) {
    window->resize(900, 700);
    window->show();
    SellerPosCartHooks hooks;
    // The snapshot is read on each call, so a test can fill it after the fixture is built. The
    // hooks hold the fixture's address, so it must not be copied or moved.
    hooks.snapshot = [this] { return snapshot; };
    hooks.isArabic = [arabic] { return arabic; };
    hooks.showSnack = [this](const QString& text) { snacks << text; };
    hooks.dialogParent = window.get();
    cart.setHooks(std::move(hooks));
  }

  // The flow must have been started before this call. It polls for up to 3 seconds, and a null
  // result means that no such dialog was created.
  template <typename D>
  D* openDialog() {
    D* found = nullptr;
    (void)kivo::test::waitFor([&] { return (found = window->findChild<D*>()) != nullptr && found->isVisible(); }, 3000);
    return found;
  }
};

// A missing row gives an empty text, so the comparison fails with a readable message instead of a
// crash.
QString rowPrice(QDialog* dialog, const QString& row) {
  auto* widget = dialog->findChild<QWidget*>(row);
  return widget ? widget->findChild<QLabel*>("posOptionValuePrice")->text() : QString();
}

TEST(PosOptionsDialogWidget, ChoosesByPointerAndKeyboardAndAddsTheConfiguredLine) {
  DialogCartFixture f;
  const PosLocalProduct burger = burgerProduct();
  f.snapshot.products = {burger};
  // The flow ends only when the dialog closes, so it is started in the background; waiting for it
  // here would block the test.
  auto adding = test::startTask(f.cart.addToCartFlow(burger));
  auto* dialog = f.openDialog<PosOptionsDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isModal());
  EXPECT_EQ(dialog->findChild<QLabel*>("posOptionsTitle")->text(), "Choose options");
  EXPECT_EQ(dialog->findChild<QLabel*>("posOptionsPrice")->text(), "40.00 EGP");
  EXPECT_EQ(dialog->findChild<QLabel*>("posOptionGroupRule_size")->text(), "Choose 1");
  EXPECT_EQ(dialog->findChild<QLabel*>("posOptionGroupRule_extras")->text(), "Choose 0 to 3");
  EXPECT_EQ(rowPrice(dialog, "posOptionValue_extras_pickles"), "Free");
  EXPECT_EQ(rowPrice(dialog, "posOptionValue_extras_cheese"), "+5.00 EGP");
  EXPECT_EQ(rowPrice(dialog, "posOptionValue_combo_plain"), "0.00 EGP");

  // The size group takes a single value, so this click also drops the preselected Regular.
  QTest::mouseClick(dialog->findChild<QWidget*>("posOptionValue_size_large"), Qt::LeftButton);
  auto* cheese = dialog->findChild<QWidget*>("posOptionValue_extras_cheese");
  // Space goes to the focused row, which shows that the choice can be made without a pointer.
  cheese->setFocus();
  QTest::keyClick(cheese, Qt::Key_Space);
  // 40 for the burger, 15 for Large and 5 for Cheese.
  QTRY_COMPARE(dialog->findChild<QLabel*>("posOptionsPrice")->text(), QString("60.00 EGP"));
  EXPECT_EQ(dialog->findChild<QLabel*>("posOptionsSummary")->text(), "Selected options: Size: Large  Extras: Cheese");
  QTest::mouseClick(dialog->findChild<QPushButton*>("posOptionsAdd"), Qt::LeftButton);
  ASSERT_TRUE(adding->wait(3000));
  ASSERT_EQ(f.cart.lines().size(), 1u);
  // The key lists the groups alphabetically by id and keeps the empty combo, so the same choice
  // gives the same key. The summary below follows the product's own order and leaves out the group
  // without a choice.
  EXPECT_EQ(f.cart.lines()[0].lineKey, "b1|combo=|extras=cheese|size=large");
  EXPECT_DOUBLE_EQ(f.cart.lines()[0].unitPrice, 60);
  EXPECT_EQ(f.cart.lines()[0].selectionSummary, "Size: Large  Extras: Cheese");
}

TEST(PosOptionsDialogWidget, RefusesAnIncompleteChoiceAndCancelAddsNothing) {
  DialogCartFixture f;
  PosLocalProduct burger = burgerProduct();
  burger.optionGroups[0].values[0].isDefault = false;  // the required size starts empty
  f.snapshot.products = {burger};
  auto adding = test::startTask(f.cart.addToCartFlow(burger));
  auto* dialog = f.openDialog<PosOptionsDialog>();
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->findChild<QPushButton*>("posOptionsAdd"), Qt::LeftButton);
  // The refusal appears inside the dialog and not through the cart's message hook, which is why
  // the fixture's list is still empty at the end.
  ASSERT_NE(KivoSnackBar::current(dialog), nullptr);
  EXPECT_EQ(KivoSnackBar::current(dialog)->message(), "Complete required selections first.");
  EXPECT_TRUE(dialog->isVisible());
  QTest::mouseClick(dialog->findChild<QPushButton*>("posOptionsCancel"), Qt::LeftButton);
  // Cancel must end the waiting flow as well as close the dialog.
  ASSERT_TRUE(adding->wait(3000));
  EXPECT_TRUE(f.cart.isEmpty());
  EXPECT_TRUE(f.snacks.isEmpty());
}

TEST(PosOptionsDialogWidget, SpeaksArabicRightToLeft) {
  DialogCartFixture f(true);
  const PosLocalProduct burger = burgerProduct();
  // The snapshot is empty here; the product passed to the flow is enough to open the dialog.
  auto adding = test::startTask(f.cart.addToCartFlow(burger));
  auto* dialog = f.openDialog<PosOptionsDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(dialog->findChild<QPushButton*>("posOptionsAdd")->text(), "إضافة للسلة");
  EXPECT_EQ(dialog->findChild<QLabel*>("posOptionsPrice")->text(), "40.00 جنيه");
  EXPECT_EQ(rowPrice(dialog, "posOptionValue_extras_pickles"), "مجانا");
  // Rejecting the dialog directly must end the flow like the Cancel button does, without adding a
  // line.
  dialog->reject();
  ASSERT_TRUE(adding->wait(3000));
  EXPECT_TRUE(f.cart.isEmpty());
}

TEST(PosDiscountDialogWidget, SaveRemoveAndCancel) {
  DialogCartFixture f;
  PosLocalProduct tea;
  tea.id = "t";
  tea.name = "Tea";
  tea.price = 80;
  tea.stock = 3;
  f.snapshot.products = {tea};
  // Tea has no option groups, so this flow adds the line without a dialog and can be waited for at
  // once.
  test::startTask(f.cart.addToCartFlow(tea))->wait();

  // No discount yet: no "Remove"; a 150 % discount on 80 is 80, labelled "150%".
  auto saving = test::startTask(f.cart.showDiscountDialog());
  auto* dialog = f.openDialog<PosDiscountDialog>();
  ASSERT_NE(dialog, nullptr);
  // The button is not created at all without a discount, so there is nothing to find, not even a
  // hidden widget.
  EXPECT_EQ(dialog->findChild<QPushButton*>("posDiscountRemove"), nullptr);
  EXPECT_EQ(dialog->findChild<QLineEdit*>("posDiscountValue")->placeholderText(), "Example: 25");
  QTest::mouseClick(dialog->findChild<QRadioButton*>("posDiscountTypePercent"), Qt::LeftButton);
  EXPECT_EQ(dialog->findChild<QLineEdit*>("posDiscountValue")->placeholderText(), "Example: 10");
  QTest::keyClicks(dialog->findChild<QLineEdit*>("posDiscountValue"), "150");
  QTest::mouseClick(dialog->findChild<QPushButton*>("posDiscountSave"), Qt::LeftButton);
  ASSERT_TRUE(saving->wait(3000));
  // 150 % of 80 would be 120, so the amount is capped at the subtotal and the total stops at 0.
  // The label keeps the figure as typed.
  EXPECT_DOUBLE_EQ(f.cart.discountAmount(), 80);
  EXPECT_DOUBLE_EQ(f.cart.cartTotal(), 0);
  EXPECT_EQ(f.cart.discountLabel(), "150%");
  EXPECT_EQ(f.snacks, QStringList{"Discount updated for the current order."});

  // Cancel keeps it; the dialog starts from it.
  auto cancelling = test::startTask(f.cart.showDiscountDialog());
  dialog = f.openDialog<PosDiscountDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLineEdit*>("posDiscountValue")->text(), "150");
  EXPECT_TRUE(dialog->findChild<QRadioButton*>("posDiscountTypePercent")->isChecked());
  // This edit must be thrown away by Cancel, leaving the discount at 150.
  dialog->findChild<QLineEdit*>("posDiscountValue")->setText("5");
  QTest::mouseClick(dialog->findChild<QPushButton*>("posDiscountCancel"), Qt::LeftButton);
  ASSERT_TRUE(cancelling->wait(3000));
  EXPECT_DOUBLE_EQ(f.cart.discountValue(), 150);

  // Remove resets it without a snack.
  auto removing = test::startTask(f.cart.showDiscountDialog());
  dialog = f.openDialog<PosDiscountDialog>();
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->findChild<QPushButton*>("posDiscountRemove"), Qt::LeftButton);
  ASSERT_TRUE(removing->wait(3000));
  EXPECT_DOUBLE_EQ(f.cart.discountValue(), 0);
  // Removing also puts the type back, so a percentage does not linger for the next discount.
  EXPECT_EQ(f.cart.discountType(), "amount");
  // The one message comes from the first save; neither Cancel nor Remove added another.
  EXPECT_EQ(f.snacks.size(), 1);

  // Letters read as 0.
  EXPECT_DOUBLE_EQ(PosDiscountDialog::readDiscountValue("abc"), 0);
  // Surrounding blanks are dropped and a comma is read as the decimal point.
  EXPECT_DOUBLE_EQ(PosDiscountDialog::readDiscountValue(" 12,5 "), 12.5);
}

}  // namespace
}  // namespace kivo
