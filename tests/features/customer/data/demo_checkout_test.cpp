#include "features/customer/data/cart_repository.h"
#include "features/customer/data/customer_orders_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/customer/presentation/cart/cart_rules.h"
#include "features/customer/presentation/cart/checkout_rules.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <set>

namespace kivo {
namespace {

using test::runTask;

// Leaves in the demo customer's cart only the lines of the given products.
void keepOnlyCartProducts(KivoHttpClient& http, const std::set<std::int64_t>& products) {
  CartRepository cart(http);
  for (const CustomerCartItem& line : runTask(cart.fetchCart()).items) {
    if (!products.contains(line.productId)) runTask(cart.removeCartItem(line.id));
  }
}

// What the demo customer's cart, the priced checkout and the placed orders say the customer pays,
// read as the cart tab, the checkout sheet and the order page read them: the same amounts, and the
// right ones.
TEST(DemoCheckoutTest, TheCartTheCheckoutAndThePlacedOrdersAgreeOnWhatIsPaid) {
  // What the customer pays, worked out from the demo's prices: the pizza 120 with a medium size
  // (+10) and cheese (+5) is 135, the burger 140, their deal 25 off, 1.5 kg of tomatoes at 18 a kg
  // 27, the bread of the second store 15; delivery 20 a store, the customer's fee 5.
  const struct {
    const char* name;
    std::set<std::int64_t> products;  // empty: the demo cart as it is seeded
    bool delivery;
    double goods;  // the lines before the deal
    double total;
  } cases[] = {
      {"pizza and burger deal, pickup", {1001, 1007}, false, 275, 255},
      {"pizza and burger deal, delivery", {1001, 1007}, true, 275, 275},
      {"two stores with a line sold by weight", {}, true, 317, 337},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakeService service;
    test::installDemoData(service);
    ASSERT_TRUE(service.start());
    const std::unique_ptr<KivoHttpClient> http = test::makeDemoCustomerClient(service);
    if (!c.products.empty()) keepOnlyCartProducts(*http, c.products);

    // The cart tab: its sums are made on the device from the lines.
    const CustomerCartPayload cart = runTask(CartRepository(*http).fetchCart());
    const double cartSubtotal = cart::linesSubtotal(cart.items, {});
    const double cartTotal = cart::cartTotal(cart, {});
    EXPECT_DOUBLE_EQ(cartSubtotal, c.goods);

    // The checkout sheet: subtotal, delivery fee, customer fee and points discount make the total.
    CustomerOrdersRepository orders(*http);
    CheckoutRequest request;
    request.paymentMethod = QStringLiteral("cash");
    request.fulfillmentType = c.delivery ? QStringLiteral("delivery") : QStringLiteral("pickup");
    if (c.delivery) request.deliveryAddressId = 901;
    const Json preview = runTask(orders.previewCheckout(request));
    const Json summary = checkout::previewSummary(preview);
    const double previewTotal = checkout::previewNumber(summary, "total");
    EXPECT_DOUBLE_EQ(previewTotal, c.total);
    EXPECT_DOUBLE_EQ(checkout::previewNumber(summary, "subtotal"), cartTotal);
    EXPECT_DOUBLE_EQ(checkout::previewNumber(summary, "subtotal") + checkout::previewNumber(summary, "delivery_fee") +
                         checkout::previewNumber(summary, "customer_fee") - checkout::previewDouble(summary, "reward_discount"),
                     previewTotal);

    // The order pages: the lines make the subtotal, the amounts make the total, the totals make
    // what the checkout showed.
    request.depositReceipt = PickedFile{QStringLiteral("receipt.png"), QString(), QByteArray("png")};
    const Json placed = runTask(orders.checkoutRaw(request));
    ASSERT_TRUE(placed.contains("orders"));
    double subtotals = 0, totals = 0, discounts = 0;
    for (const Json& reply : placed["orders"]) {
      const CustomerOrderDetails order = runTask(orders.fetchOrderDetails(reply["id"].get<std::int64_t>()));
      SCOPED_TRACE("order " + std::to_string(order.id));
      double lines = 0;
      for (const CustomerOrderItem& item : order.items) lines += item.price * double(item.qty);
      EXPECT_DOUBLE_EQ(lines, order.subtotal);
      EXPECT_DOUBLE_EQ(order.subtotal - order.discountAmount + order.deliveryFee + order.platformFeeCustomer -
                           order.rewardDiscountAmount,
                       order.total);
      if (order.discountAmount > 0) {
        EXPECT_TRUE(order.discountLabel.has_value());
      }
      subtotals += order.subtotal;
      totals += order.total;
      discounts += order.discountAmount;
    }
    EXPECT_DOUBLE_EQ(subtotals, cartSubtotal);
    EXPECT_DOUBLE_EQ(discounts, cart.bundleDiscount);
    EXPECT_DOUBLE_EQ(totals, previewTotal);
  }
}

}  // namespace
}  // namespace kivo
