/*
 * Checks the cart half of a point-of-sale screen: how option choices become line keys and prices,
 * how discounts and delivery fees are worked out, and how the cart handles stock, scanned codes,
 * reopened orders and remembered customers. The first tests call free functions and
 * PosOptionSelectionState directly, on products built by small helpers. The later ones drive a
 * SellerPosCart through CartFixture, whose hooks read a snapshot the test fills and record what
 * the cart asks of the screen. A test changes what the cart sees by assigning to that snapshot.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_option_selection.h"

#include "support/run_task.h"

#include "features/dashboard/presentation/seller/pos/pos_option_test_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kivo {
namespace {

ProductOptionGroup cartOptionGroup(const QString& id, const QString& name, const QString& type,
                                   std::vector<ProductOptionValue> values, const QString& pricing = "delta") {
  ProductOptionGroup group;
  group.id = id;
  group.name = name;
  group.selectionType = type;
  group.pricingMode = pricing;
  // In a multiple group 0 sets no limit, as the key test shows by keeping two extras together.
  // With 1 in a single group, a new tap replaces the earlier value.
  group.maxSelect = type == "multiple" ? 0 : 1;
  group.values = std::move(values);
  return group;
}

// p7 with a "size" group (s, l) and an "extras" group (olive, cheese, onion).
PosLocalProduct pizzaProduct(std::int64_t stock = 10) {
  PosLocalProduct product;
  product.id = "p7";
  product.name = "Pizza";
  product.sku = "PZ-7";
  // The figures differ so that a missing part shows in the sum: large with olive and cheese is 50
  // + 20 + 5 + 7 = 82, while s and onion add 0.
  product.price = 50;
  product.stock = stock;
  product.optionGroups = {
      cartOptionGroup("size", "Size", "single", {test::posOptionValue("s", "S", 0), test::posOptionValue("l", "L", 20)}),
      cartOptionGroup("extras", "Extras", "multiple",
                      {test::posOptionValue("olive", "Olive", 5), test::posOptionValue("cheese", "Cheese", 7),
                       test::posOptionValue("onion", "Onion", 0)}),
  };
  return product;
}

// Leaves optionGroups empty, so the cart adds the product under a key such as "c::base" without
// needing a dialog answer.
PosLocalProduct plainProduct(const QString& id, const QString& name, double price, std::int64_t stock,
                             const QString& sku = QString()) {
  PosLocalProduct product;
  product.id = id;
  product.name = name;
  product.price = price;
  product.stock = stock;
  product.sku = sku;
  return product;
}

// Returns a reference into the given product, which must therefore outlive every use of the
// result.
const ProductOptionValue& valueOf(const PosLocalProduct& product, const QString& groupId, const QString& valueId) {
  for (const ProductOptionGroup& group : product.optionGroups) {
    if (group.id != groupId) continue;
    for (const ProductOptionValue& value : group.values) {
      if (value.id == valueId) return value;
    }
  }
  // A mistyped id ends the test with an exception instead of letting it go on with a value the
  // product does not have.
  throw std::logic_error("no such value");
}

const ProductOptionGroup& groupOf(const PosLocalProduct& product, const QString& groupId) {
  for (const ProductOptionGroup& group : product.optionGroups) {
    if (group.id == groupId) return group;
  }
  throw std::logic_error("no such group");
}

// Replays the taps in order on an empty selection, so a later tap can replace or remove what an
// earlier one chose.
PosOptionSelectionState tapped(const PosLocalProduct& product, std::vector<std::pair<QString, QString>> taps) {
  PosOptionSelectionState state;
  for (const auto& [group, value] : taps) state.toggle(groupOf(product, group), valueOf(product, group, value));
  return state;
}

// The key is the product id followed by each group as id=values, with groups and values sorted by
// id. The cart puts equal keys on one line, so the tap order must not show in it. The product
// lists size before extras and olive before cheese, and the key turns both round.
TEST(PosLineKeySortsIdsByUtf16CodeUnits, SameChoiceSameKeyWhateverTheTapOrder) {
  const PosLocalProduct pizza = pizzaProduct();
  // The third row taps s and then l, and only l remains. In the fourth and fifth a group without a
  // choice still appears as "extras=", so keys of one product keep the same shape.
  const struct {
    std::vector<std::pair<QString, QString>> taps;
    QString key;
  } cases[] = {
      {{{"size", "l"}, {"extras", "olive"}, {"extras", "cheese"}}, "p7|extras=cheese,olive|size=l"},
      {{{"extras", "cheese"}, {"size", "l"}, {"extras", "olive"}}, "p7|extras=cheese,olive|size=l"},
      {{{"extras", "olive"}, {"extras", "cheese"}, {"size", "s"}, {"size", "l"}}, "p7|extras=cheese,olive|size=l"},
      {{{"size", "l"}}, "p7|extras=|size=l"},
      {{}, "p7|extras=|size="},
      {{{"size", "l"}, {"extras", "olive"}, {"extras", "onion"}}, "p7|extras=olive,onion|size=l"},
  };
  for (const auto& c : cases) EXPECT_EQ(tapped(pizza, c.taps).signature(pizza), c.key);

  // U+1F600 is written D83D DE00 in UTF-16, before U+FF5E; by code point it would come after.
  PosLocalProduct wide;
  wide.id = "w";
  // The groups are listed in the opposite of the expected order, so a key that kept the product's
  // order would fail as well.
  wide.optionGroups = {cartOptionGroup(QString::fromUtf8("\xef\xbd\x9e"), "Tilde", "single", {test::posOptionValue("a", "A", 0)}),
                       cartOptionGroup(QString::fromUtf8("\xf0\x9f\x98\x80"), "Smile", "single",
                                       {test::posOptionValue("b", "B", 0)})};
  EXPECT_EQ(PosOptionSelectionState().signature(wide),
            QString::fromUtf8("w|\xf0\x9f\x98\x80=|\xef\xbd\x9e="));
}

// Follows one selection through defaults, limits and price, so each step depends on the taps
// before it. The last two blocks start from fresh selections.
TEST(PosOptionChoiceRules, DefaultsLimitsPricesAndSummary) {
  PosLocalProduct product = pizzaProduct();
  product.optionGroups[0].required = true;
  product.optionGroups[0].values[1].isDefault = true;
  // Three defaults against a maximum of 2 make fromProduct stop early: onion, the third, is left
  // out.
  product.optionGroups[1].maxSelect = 2;
  for (ProductOptionValue& value : product.optionGroups[1].values) value.isDefault = true;

  PosOptionSelectionState state = PosOptionSelectionState::fromProduct(product);
  EXPECT_TRUE(state.isSelected("size", "l"));
  EXPECT_EQ(state.selectedValueIds.value("extras"), (QList<QString>{"olive", "cheese"}));  // first two of three
  EXPECT_TRUE(state.isValid(product));
  EXPECT_DOUBLE_EQ(state.displayPrice(product), 50 + 20 + 5 + 7);
  // A third extra at the maximum is ignored; dropping one lets another in.
  state.toggle(groupOf(product, "extras"), valueOf(product, "extras", "onion"));
  EXPECT_FALSE(state.isSelected("extras", "onion"));
  state.toggle(groupOf(product, "extras"), valueOf(product, "extras", "olive"));
  state.toggle(groupOf(product, "extras"), valueOf(product, "extras", "onion"));
  EXPECT_EQ(state.selectedValueIds.value("extras"), (QList<QString>{"cheese", "onion"}));
  // Tapping the chosen value of a single group keeps it.
  state.toggle(groupOf(product, "size"), valueOf(product, "size", "l"));
  EXPECT_TRUE(state.isSelected("size", "l"));
  // Summary and groups in the product's value order, not the tap order.
  EXPECT_EQ(state.summary(product), "Size: L  Extras: Cheese, Onion");
  // By now olive has gone and onion has come in, so the unit price is 50 + 20 + 7 + 0 = 77.
  const ConfiguredPosSelection configured = state.configured(product);
  EXPECT_EQ(configured.lineKey, "p7|extras=cheese,onion|size=l");
  EXPECT_DOUBLE_EQ(configured.unitPrice, 77);
  // The selected groups follow the product's order, size and then extras, although the line key
  // puts extras first.
  ASSERT_EQ(configured.selectedOptions.size(), 2u);
  EXPECT_EQ(configured.selectedOptions[1].values[0].id, "cheese");
  EXPECT_DOUBLE_EQ(configured.selectedOptions[1].priceDeltaTotal, 7);

  // A required group with minimum 0 still needs one value.
  PosOptionSelectionState empty;
  EXPECT_FALSE(empty.isValid(product));

  // Two absolute groups: only the first chosen one sets the base; both carry a delta total of 0.
  PosLocalProduct coffee = plainProduct("c1", "Coffee", 30, 5);
  coffee.optionGroups = {
      cartOptionGroup("cup", "Cup", "single", {test::posOptionValue("big", "Big", 0)}, "absolute"),
      cartOptionGroup("bean", "Bean", "single", {test::posOptionValue("arabica", "Arabica", 45)}, "absolute"),
      cartOptionGroup("milk", "Milk", "single", {test::posOptionValue("oat", "Oat", 4)}),
  };
  // Bean is tapped first, but cup stands first in the product and sets the base. Its 0 replaces
  // the product price of 30, bean's 45 is ignored, and milk adds 4, which gives 4.
  const PosOptionSelectionState coffeeChoice =
      tapped(coffee, {{"bean", "arabica"}, {"cup", "big"}, {"milk", "oat"}});
  EXPECT_EQ(coffeeChoice.selectedAbsolutePrice(coffee), 0.0);  // a 0 figure makes the base 0
  EXPECT_DOUBLE_EQ(coffeeChoice.displayPrice(coffee), 4);
  const auto groups = coffeeChoice.toSelectedGroups(coffee);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_DOUBLE_EQ(groups[0].priceDeltaTotal, 0);
  EXPECT_DOUBLE_EQ(groups[1].priceDeltaTotal, 0);
}

// A discount stays between 0 and the subtotal: 150 percent of 80 would be 120 and becomes 80, 25
// off 10 becomes 10, and -5 becomes 0.
TEST(PosDiscountRules, AmountAndLabelTable) {
  const struct {
    double subtotal;
    QString type;
    double value;
    QString customLabel;
    double amount;
    QString label;
  } cases[] = {
      {80, "percent", 150, "", 80, "150%"},
      {10, "amount", 25, "", 10, "10.00 EGP"},
      {100, "percent", 12.5, "", 12.5, "12.50%"},
      {100, "percent", 10, "", 10, "10%"},
      {100, "amount", -5, "", 0, "0.00 EGP"},
      {0, "percent", 50, "", 0, "50%"},
      {100, "percent", 10, "  VIP  ", 10, "VIP"},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(posDiscountAmount(c.subtotal, c.type, c.value), c.amount) << c.type.toStdString() << c.value;
    // The label of a fixed discount shows the amount really taken, so 25 off 10 reads 10.00 EGP,
    // while a percent label keeps the entered 150%. A custom label is trimmed and wins over both.
    EXPECT_EQ(posDiscountLabel(c.customLabel, c.type, c.value, c.amount, false), c.label);
  }
}

// Text that gives no usable fee reads as 0. The row with inf matters because number parsers
// commonly accept that word, and an infinite fee would spoil the total.
TEST(PosDeliveryFeeEntry, ReadsCommaAndRefusesNegativesAndWritesTheShortestExactForm) {
  const struct {
    QString text;
    double fee;
  } reads[] = {{"7,5", 7.5}, {" 20 ", 20}, {"-3", 0}, {"abc", 0}, {"", 0}, {"inf", 0}};
  for (const auto& r : reads) EXPECT_DOUBLE_EQ(posDeliveryFeeFromText(r.text), r.fee) << r.text.toStdString();
  EXPECT_EQ(posDeliveryFeeText(7.5), "7.5");
  EXPECT_EQ(posDeliveryFeeText(20), "20");
  EXPECT_EQ(posDeliveryFeeText(0.1), "0.1");
}

// The key holds the product id, the line's position in the order and a hash of its summary. The
// expected digits are fixed, so a hash seeded afresh in each process would fail here.
TEST(PosRestoredLineKeys, UseAStableHashOfTheSummary) {
  EXPECT_EQ(restoredPosLineKey("p7", 0, "Size: L"), "p7::restored::0::2315646190");
  EXPECT_EQ(restoredPosLineKey("p7", 3, ""), "p7::restored::3::2166136261");
}

// A cart over a snapshot the test holds, recording its snacks and focus requests.
struct CartFixture {
  SellerPosSnapshot snapshot;
  QStringList snacks;
  int skuFocus = 0;
  // Answers for the option dialogs, in the order they open. An empty entry means the dialog was
  // closed without a choice, and so does running out of entries.
  std::vector<std::optional<ConfiguredPosSelection>> dialogAnswers;
  int dialogsOpened = 0;
  // Declared last so that it is destroyed first, while the members its hooks write to still exist.
  SellerPosCart cart;

  // The hooks capture this, so a fixture must stay where it was built; the tests keep it as a
  // local variable.
  CartFixture() {
    SellerPosCartHooks hooks;
    hooks.snapshot = [this] { return snapshot; };
    hooks.isArabic = [] { return false; };
    hooks.showSnack = [this](const QString& text) { snacks << text; };
    hooks.focusSkuEntry = [this] { ++skuFocus; };
    hooks.chooseOptions = [this](PosLocalProduct) -> QCoro::Task<std::optional<ConfiguredPosSelection>> {
      // The count goes up even when no answer is left, so a test can tell how many dialogs were
      // opened.
      const std::size_t index = static_cast<std::size_t>(dialogsOpened++);
      co_return index < dialogAnswers.size() ? dialogAnswers[index] : std::nullopt;
    };
    cart.setHooks(std::move(hooks));
  }

  // addToCartFlow is a coroutine because it may wait for a dialog. Running it to its end here lets
  // a test check the lines straight after.
  void add(const PosLocalProduct& product, bool fromScan = false) {
    test::runTask(cart.addToCartFlow(product, fromScan));
  }
};

TEST(PosCartLines, LineSummaryAndTotals) {
  CartFixture f;
  const PosLocalProduct cola = plainProduct("c", "Cola", 2.5, 9);
  f.snapshot.products = {cola};
  // Three adds of one product share the key c::base and end as one line with quantity 3.
  for (int i = 0; i < 3; ++i) f.add(cola);
  ASSERT_EQ(f.cart.lines().size(), 1u);
  EXPECT_EQ(f.cart.lines()[0].lineKey, "c::base");
  EXPECT_EQ(f.cart.lineSummary(f.cart.lines()[0]), "2.50 x 3 = 7.50 EGP");
  EXPECT_DOUBLE_EQ(f.cart.itemsSubtotal(), 7.5);

  // The fee text is kept while the order is a pickup and starts to count once the type becomes
  // phone: 7.5 + 20 = 27.5.
  f.cart.setDeliveryFeeText("20");
  EXPECT_DOUBLE_EQ(f.cart.cartTotal(), 7.5);  // a pickup order carries no fee
  f.cart.setOrderType("phone");
  EXPECT_DOUBLE_EQ(f.cart.cartTotal(), 27.5);
  // The percentage applies to the items alone and is capped at their 7.5, so the fee of 20 is
  // still due.
  f.cart.setManualDiscount("percent", 150, "");
  EXPECT_DOUBLE_EQ(f.cart.discountAmount(), 7.5);
  EXPECT_DOUBLE_EQ(f.cart.cartTotal(), 20);
  EXPECT_EQ(f.cart.discountLabel(), "150%");

  f.cart.clear();
  EXPECT_TRUE(f.cart.isEmpty());
  EXPECT_EQ(f.cart.discountType(), "amount");
  EXPECT_DOUBLE_EQ(f.cart.discountValue(), 0);
  EXPECT_DOUBLE_EQ(f.cart.discountAmount(), 0);
}

TEST(PosCartStockLimits, OneProductsLinesShareItsStock) {
  CartFixture f;
  const PosLocalProduct bread = plainProduct("b", "Bread", 3, 2);
  f.snapshot.products = {bread, pizzaProduct(3)};
  f.add(bread);
  f.add(bread);
  f.add(bread);
  EXPECT_EQ(f.cart.cartQtyFor("b"), 2);
  EXPECT_EQ(f.snacks, QStringList{"No more local stock available for Bread."});

  // Two choices of one product with stock 3: 2 + 1, then any further choice is refused.
  const ConfiguredPosSelection large{"p7|extras=|size=l", 70, {}, "Size: L"};
  const ConfiguredPosSelection small{"p7|extras=|size=s", 50, {}, "Size: S"};
  // Large, large and small use up the stock of 3. The fourth answer, another small, is refused,
  // and the fifth closes the dialog without a choice.
  f.dialogAnswers = {large, large, small, small, std::nullopt};
  for (int i = 0; i < 5; ++i) f.add(pizzaProduct(3));
  // All five adds reach the dialog, even with the stock used up, so the check that refuses the
  // fourth comes after the choice.
  EXPECT_EQ(f.dialogsOpened, 5);
  EXPECT_EQ(f.cart.line("p7|extras=|size=l")->qty, 2);
  EXPECT_EQ(f.cart.line("p7|extras=|size=s")->qty, 1);
  EXPECT_EQ(f.snacks.last(), "No more local stock available for Pizza.");

  // Raising a line past what the other lines leave is refused; 0 removes it.
  f.snacks.clear();
  // The large line holds 2 of the 3, which leaves 1 for small. Asking for 2 is refused whole and
  // the old quantity stays.
  f.cart.changeCartQty("p7|extras=|size=s", 2);
  EXPECT_EQ(f.cart.line("p7|extras=|size=s")->qty, 1);
  EXPECT_EQ(f.snacks, QStringList{"Local stock limit reached for Pizza."});
  f.cart.changeCartQty("p7|extras=|size=s", 0);
  EXPECT_EQ(f.cart.line("p7|extras=|size=s"), nullptr);
  // With the small line gone the whole stock is free again, so 3 is accepted.
  f.cart.changeCartQty("p7|extras=|size=l", 3);
  EXPECT_EQ(f.cart.line("p7|extras=|size=l")->qty, 3);
}

TEST(PosCartSkuScan, FindsTheTrimmedLowerCasedCodeAndRefocusesTheEntry) {
  CartFixture f;
  // The first product's SKU is only spaces. Trimmed, it would equal a blank scan, so it shows that
  // a blank entry must not be looked up.
  f.snapshot.products = {plainProduct("n", "Nameless", 1, 5, "  "), plainProduct("c", "Cola", 12.5, 5, "Cola-1")};
  test::runTask(f.cart.handleSkuSubmit("  COLA-1 "));
  EXPECT_EQ(f.cart.cartQtyFor("c"), 1);
  ASSERT_TRUE(f.cart.lastScannedProduct());
  EXPECT_EQ(f.cart.lastScannedProduct()->id, "c");
  EXPECT_EQ(f.snacks, QStringList{"Cola - 12.50 EGP"});
  test::runTask(f.cart.handleSkuSubmit("   "));  // a blank SKU is never found
  test::runTask(f.cart.handleSkuSubmit("nope"));
  EXPECT_EQ(f.cart.cartQtyFor("n"), 0);
  EXPECT_EQ(f.snacks.last(), "No matching local SKU found.");
  // Three submits leave two messages, the cola's and one for no match, yet the focus returns to
  // the entry three times.
  EXPECT_EQ(f.snacks.size(), 2);
  EXPECT_EQ(f.skuFocus, 3);
}

TEST(PosCartDraftOrder, RestoresLinesCustomerFeeAndDiscount) {
  CartFixture f;
  LocalPosOrder order;
  order.id = "POS-1";
  order.queueNumber = 4;
  order.customerPhone = "0100";
  order.customerName = "Mona";
  order.deliveryAddress = "Street 1";
  order.deliveryFee = 7.5;
  order.orderType = "phone";
  order.paymentMethod = "card";
  order.discountType = "percent";
  order.discountValue = 10;
  order.discountAmount = 9;
  order.discountLabel = "10%";
  // Both lines have the same product, price and summary, so only their position can give them
  // different keys.
  order.items = {LocalPosOrderItem{"p7", "Pizza", "PZ", 70, 1, {}, "Size: L"},
                 LocalPosOrderItem{"p7", "Pizza", "PZ", 70, 2, {}, "Size: L"}};
  f.cart.applyDraftOrder(order);
  ASSERT_EQ(f.cart.lines().size(), 2u);  // two lines of one choice stay apart
  EXPECT_EQ(f.cart.lines()[1].lineKey, "p7::restored::1::2315646190");
  EXPECT_EQ(f.cart.deliveryFeeText(), "7.5");
  EXPECT_DOUBLE_EQ(f.cart.deliveryFee(), 7.5);
  EXPECT_TRUE(f.cart.isEditingOrder());
  EXPECT_EQ(f.cart.editingQueueNumber(), 4);
  EXPECT_EQ(f.cart.discountType(), "percent");
  EXPECT_DOUBLE_EQ(f.cart.discountValue(), 10);
  // The saved label comes back as the custom label, so the reopened order keeps its wording.
  EXPECT_EQ(f.cart.customDiscountLabel(), "10%");
  EXPECT_EQ(f.cart.paymentMethod(), "card");
  EXPECT_EQ(f.snacks.last(), "Order reopened for editing with the same order number.");

  // A fixed discount comes back as its amount; a blank type as "amount".
  order.discountType = "";
  // The entered value of 50 and the applied 20 differ on purpose: the cart must take up the 20.
  order.discountValue = 50;
  order.discountAmount = 20;
  f.cart.applyDraftOrder(order);
  EXPECT_EQ(f.cart.discountType(), "amount");
  EXPECT_DOUBLE_EQ(f.cart.discountValue(), 20);
}

TEST(PosCartCustomerLookup, FillsFromTheRememberedCustomerAndClearsOnlyWhatWasFilled) {
  CartFixture f;
  LocalPosCustomerRecord mona;
  mona.phone = "010-123 45";
  mona.normalizedPhone = "01012345";
  mona.name = "Mona";
  mona.address = "Street 1";
  // One second after the epoch makes this record older than the order below, whatever the time
  // zone.
  mona.lastOrderAt = QDateTime::fromMSecsSinceEpoch(1000);
  f.snapshot.customerRecords = {mona};
  // A newer order of the same phone wins over the stored record.
  LocalPosOrder newer;
  newer.customerPhone = "010 123 45";
  newer.customerName = "Mona A.";
  newer.deliveryAddress = "Street 2";
  newer.createdAtIso = "2026-12-15T10:00:00";
  f.snapshot.orders = {newer};

  // Written in a third way, the number still matches, since all three forms come down to the
  // digits 01012345.
  f.cart.setCustomerPhone("010-123-45");
  EXPECT_EQ(f.cart.customerName(), "Mona A.");
  EXPECT_EQ(f.cart.deliveryAddress(), "Street 2");
  // A hand edit makes the address the cashier's own. When the match is lost, the name still holds
  // what was filled in and is cleared, while the edited address stays.
  f.cart.setDeliveryAddress("Edited");
  f.cart.setCustomerPhone("010-123-4");  // one digit less: no match
  EXPECT_FALSE(f.cart.matchedCustomer());
  EXPECT_EQ(f.cart.customerName(), "");
  EXPECT_EQ(f.cart.deliveryAddress(), "Edited");
}

}  // namespace
}  // namespace kivo
