/*
 * Checks how a seller picks product options and edits the lines of an order. The helpers build
 * products from JSON, so parsing is exercised along with the selection state that works out
 * validity, price and the resulting groups. The order tests then cover the JSON sent for edited
 * lines and the edit dialog itself, from adding and removing lines to the checks that stop a save.
 */
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_order_edit_dialog.h"
#include "features/dashboard/presentation/screens/seller/orders/seller_product_options_dialog.h"
#include "support/qtry.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace seller;

SellerProductItem optionsProduct(Json groups, double price = 50) {
  return SellerProductItem::fromJson(Json{{"id", "9"}, {"name", "Pizza"}, {"price", price}, {"optionGroups", std::move(groups)}});
}

// Pricing "delta" adds a value's price to the base, while "absolute" replaces the base. A maximum
// of 0 on a multiple group sets no upper limit, as group d below shows by holding two values.
Json optionGroup(const char* id, const char* type, const char* pricing, bool required, int min, int max, Json values) {
  return Json{{"id", id},         {"name", std::string("Group ") + id},
              {"selectionType", type}, {"pricingMode", pricing},
              {"required", required},  {"minSelect", min},
              {"maxSelect", max},      {"values", std::move(values)}};
}

Json optionValue(const char* id, double price, bool isDefault = false) {
  return Json{{"id", id}, {"label", std::string("Value ") + id}, {"priceDelta", price}, {"isDefault", isDefault}};
}

// Returns a reference into the product, which must outlive it. The checked at() throws for a bad
// index, and a negative one turns into a huge number and throws too.
const ProductOptionGroup& groupOf(const SellerProductItem& product, int index) { return product.optionGroups.at(static_cast<std::size_t>(index)); }

TEST(SellerOptionSelection, DefaultsLimitsAndValidity) {
  // A required single group with a default opens chosen; a required group with minimum 0 still
  // needs one value; a multiple group keeps at most its maximum.
  const SellerProductItem product = optionsProduct(Json::array(
      {optionGroup("s", "single", "delta", true, 0, 1, Json::array({optionValue("s1", 5, true), optionValue("s2", 7)})),
       optionGroup("m", "multiple", "delta", false, 0, 2,
                   Json::array({optionValue("m1", 1, true), optionValue("m2", 2, true), optionValue("m3", 3, true)}))}));
  // Group m marks three values as defaults but allows two, so the first two are kept and m3 is
  // left out.
  SellerOptionSelectionState state = SellerOptionSelectionState::fromProduct(product);
  EXPECT_EQ(state.selectedValueIds.value("s"), (QList<QString>{"s1"}));
  EXPECT_EQ(state.selectedValueIds.value("m"), (QList<QString>{"m1", "m2"}));
  EXPECT_TRUE(state.isValid(product));
  EXPECT_DOUBLE_EQ(state.displayPrice(product), 50 + 5 + 1 + 2);

  state.toggle(groupOf(product, 1), groupOf(product, 1).values[2]);  // at the maximum: ignored
  EXPECT_EQ(state.selectedValueIds.value("m"), (QList<QString>{"m1", "m2"}));
  // Toggling a chosen value removes it. That frees a place, and m3, refused a moment ago, now gets
  // in.
  state.toggle(groupOf(product, 1), groupOf(product, 1).values[0]);
  state.toggle(groupOf(product, 1), groupOf(product, 1).values[2]);
  EXPECT_EQ(state.selectedValueIds.value("m"), (QList<QString>{"m2", "m3"}));
  state.toggle(groupOf(product, 0), groupOf(product, 0).values[0]);  // a single choice never clears
  EXPECT_TRUE(state.isSelected("s", "s1"));
  // The entry is removed directly because toggling cannot clear a single choice. Group s has
  // minimum 0 but is required, so the selection becomes invalid.
  state.selectedValueIds.remove("s");
  EXPECT_FALSE(state.isValid(product));

  // A single group gets a fixed wording whatever its limits; a multiple group spells out its
  // range. The flag switches to Arabic.
  EXPECT_EQ(SellerProductOptionsDialog::selectionLabel(groupOf(product, 0), false), "Choose one");
  EXPECT_EQ(SellerProductOptionsDialog::selectionLabel(groupOf(product, 1), false), "Choose 0 to 2");
  EXPECT_EQ(SellerProductOptionsDialog::selectionLabel(groupOf(product, 1), true), "اختر من 0 إلى 2");
}

TEST(SellerOptionSelection, AbsoluteGroupsSetTheBaseAndResultsKeepTheGroupOrder) {
  const SellerProductItem product = optionsProduct(Json::array(
      {optionGroup("a", "single", "absolute", false, 0, 1, Json::array({optionValue("a1", 0), optionValue("a2", 80)})),
       optionGroup("b", "single", "absolute", false, 0, 1, Json::array({optionValue("b1", 120)})),
       optionGroup("d", "multiple", "delta", false, 0, 0, Json::array({optionValue("d1", 4), optionValue("d2", 6)})),
       optionGroup("e", "single", "delta", false, 0, 1, Json::array({optionValue("e1", 1)}))}));
  SellerOptionSelectionState state = SellerOptionSelectionState::fromProduct(product);
  EXPECT_DOUBLE_EQ(state.displayPrice(product), 50);
  // Group b is chosen first at 120 and group a afterwards at 0, yet a supplies the base. The zero
  // must count as a real price and not as "nothing chosen", which would give 50 or 120.
  state.toggle(groupOf(product, 1), groupOf(product, 1).values[0]);
  state.toggle(groupOf(product, 0), groupOf(product, 0).values[0]);  // an absolute 0 makes the base 0
  // d2 is chosen before d1 on purpose: the result below lists d1 first, in the product's order and
  // not in the order of the clicks.
  state.toggle(groupOf(product, 2), groupOf(product, 2).values[1]);
  state.toggle(groupOf(product, 2), groupOf(product, 2).values[0]);
  EXPECT_DOUBLE_EQ(state.displayPrice(product), 0 + 4 + 6);
  const std::vector<SelectedProductOptionGroup> groups = state.toSelectedGroups(product);
  ASSERT_EQ(groups.size(), 3u);  // the empty optional group is left out
  EXPECT_EQ(groups[0].groupId, "a");
  EXPECT_DOUBLE_EQ(groups[0].priceDeltaTotal, 0);
  // An absolute group reports no delta even though b1 costs 120, because its price acts on the
  // base. Only the delta group carries a sum, 4 + 6 = 10.
  EXPECT_DOUBLE_EQ(groups[1].priceDeltaTotal, 0);
  ASSERT_EQ(groups[2].values.size(), 2u);
  EXPECT_EQ(groups[2].values[0].id, "d1");
  EXPECT_DOUBLE_EQ(groups[2].priceDeltaTotal, 10);
}

TEST(SellerOrderEdit, LinesAreSentWithoutPricesInTheirOwnForm) {
  // This line has nothing usable to send: an id of 0, a product id that is not a number and notes
  // of spaces only.
  SellerOrderItem fromOrder = SellerOrderItem::fromJson(Json{{"id", 0}, {"product_id", "abc"}, {"name", "Tea"}, {"qty", 2},
                                                                {"price", 10}, {"notes", "  "}});
  SellerOrderItem kept = SellerOrderItem::fromJson(Json{{"id", 5}, {"product_id", " 12 "}, {"name", "Cake"}, {"qty", 1},
                                                           {"price", 30}, {"notes", " no sugar "},
                                                           {"selected_options", Json::array({Json{{"groupId", "g"}, {"groupName", "Size"},
                                                                                                  {"values", Json::array({Json{{"id", "v"}, {"label", "L"}}})}}})}});
  const Json lines = editedOrderItemsJson({EditableSellerOrderItem::fromOrderItem(fromOrder), EditableSellerOrderItem::fromOrderItem(kept)});
  // Comparing the whole object also proves which keys are absent: no notes, no options and no
  // price. The id 0 is sent as null and "abc" as product 0.
  EXPECT_EQ(lines.at(0), (Json{{"item_id", nullptr}, {"product_id", 0}, {"quantity", 2}}));
  EXPECT_EQ(lines.at(1).at("item_id"), 5);
  // The product id arrives as text with spaces around it and is sent as the number 12. The notes
  // are trimmed in the same way.
  EXPECT_EQ(lines.at(1).at("product_id"), 12);
  EXPECT_EQ(lines.at(1).at("notes"), "no sugar");
  EXPECT_EQ(lines.at(1).at("selected_options").at(0).at("groupName"), "Size");
  EXPECT_FALSE(lines.at(1).contains("price"));
}

TEST(SellerOrderEdit, TheDialogChecksLinesAndReasonAndAddsProducts) {
  const SellerOrder order = SellerOrder::fromJson(
      Json{{"id", 3}, {"items", Json::array({Json{{"id", 7}, {"product_id", "1"}, {"name", "Tea"}, {"qty", 1}, {"price", 10}}})}});
  std::vector<SellerProductItem> products{SellerProductItem::fromJson(Json{{"id", "2"}, {"name", "Juice"}, {"price", 15}})};
  QWidget host;
  host.show();
  auto* dialog = new SellerOrderEditDialog(order, products, false, &host);
  dialog->show();
  // A product is already selected when the dialog opens, so the add button works without touching
  // the list.
  EXPECT_EQ(dialog->selectedProductId(), "2");
  // Quantity 1 is the lowest a line can reach with the minus button; taking it away altogether
  // needs the remove button.
  EXPECT_FALSE(dialog->findChild<QToolButton*>("sellerEditLineMinus")->isEnabled());
  dialog->findChild<QToolButton*>("sellerEditLinePlus")->click();
  QTRY_COMPARE(dialog->items().at(0).quantity, 2);
  dialog->findChild<QPushButton*>("sellerEditAdd")->click();
  dialog->findChild<QPushButton*>("sellerEditAdd")->click();
  QTRY_COMPARE(dialog->items().size(), 3u);  // the same product twice: two lines
  // Two teas at 10 and two separate juice lines at 15 each: 20 + 15 + 15 = 50.
  EXPECT_EQ(dialog->findChild<QLabel*>("sellerEditTotal")->text(), "EGP 50");

  // Five characters are typed around and including "ab", but only two count once the spaces are
  // trimmed, one short of the minimum. The save is refused and no result is set.
  dialog->findChild<QPlainTextEdit*>("sellerEditReason")->setPlainText(" ab ");
  dialog->findChild<QPushButton*>("sellerEditSave")->click();
  ASSERT_NE(KivoSnackBar::current(dialog), nullptr);
  EXPECT_EQ(KivoSnackBar::current(dialog)->message(), "Enter an update reason with at least 3 characters.");
  EXPECT_FALSE(dialog->result().has_value());

  // Looks the button up afresh in each round and retries until it is visible, since a pointer kept
  // from an earlier round may belong to a line that is gone. The sizes expected are 2, 1 and 0.
  for (int i = 0; i < 3; ++i) {
    QToolButton* remove = nullptr;
    QTRY_VERIFY((remove = dialog->findChild<QToolButton*>("sellerEditLineRemove")) != nullptr && remove->isVisible());
    remove->click();
    QTRY_COMPARE(dialog->items().size(), static_cast<std::size_t>(2 - i));
  }
  // "abc" has exactly the minimum length, so the reason passes and the refusal can only come from
  // the empty list of items.
  dialog->findChild<QPlainTextEdit*>("sellerEditReason")->setPlainText("abc");
  dialog->findChild<QPushButton*>("sellerEditSave")->click();
  EXPECT_EQ(KivoSnackBar::current(dialog)->message(), "Order must include at least one item.");
  EXPECT_FALSE(dialog->result().has_value());
}

}  // namespace
}  // namespace kivo
