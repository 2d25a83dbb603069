// The priced checkout preview of the demo cart and order placement.
// The preview prices each store of the cart on its own, its deals taken off its goods (the
// placed order keeps them as its discount): the first store gives a delivery discount and a
// message before confirming, the last store of a cart with two or more asks a manual deposit by
// transfer. Placed orders go to the front of the demo customer's orders, and the cart is emptied,
// as the service does. The points offered are the customer's own (a hundred to the pound) and are
// spent when the order is placed; an order paid from the wallet is taken from it.
#include "support/demo_data.h"

#include "core/utils/json_read.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <map>

namespace kivo::test {

namespace {

struct CheckoutDemoState {
  std::shared_ptr<DemoState> accounts;
  qint64 nextOrderId = 2113;  // after the demo customer's own orders
  int nextIntent = 1;
};

// Points are worth a pound per hundred, as on the rewards page.
constexpr qint64 kDemoCheckoutPointsPerPound = 100;

struct CheckoutStorePart {
  qint64 sellerId = 0;
  QString sellerName;
  Json items = Json::array();
  std::vector<qint64> productIds;
  double subtotal = 0;
  double dealDiscount = 0;  // the store's deals on these lines
  std::string dealName;
};

// The cart's lines by store, in the order each store first appears. A line's price is what one of
// it costs (a line sold by weight is priced for its weight), as the cart shows it.
std::vector<CheckoutStorePart> storeParts(const Json& cart) {
  std::vector<CheckoutStorePart> parts;
  for (const Json& line : cart.value("items", Json::array())) {
    const qint64 sellerId = json::readIntLenient(line, "seller_id");
    auto part = std::find_if(parts.begin(), parts.end(), [sellerId](const CheckoutStorePart& p) { return p.sellerId == sellerId; });
    if (part == parts.end()) {
      parts.push_back({sellerId, json::readTrimmedText(line, "seller_name")});
      part = parts.end() - 1;
    }
    part->subtotal += json::readDoubleLenient(line, "price") * json::readIntLenient(line, "qty");
    part->productIds.push_back(json::readIntLenient(line, "product_id"));
    part->items.push_back(Json{{"product_id", line.value("product_id", Json())}, {"name", line.value("name", Json())},
                               {"qty", line.value("qty", Json(1))}, {"price", line.value("price", Json(0))},
                               {"selected_options", line.value("selected_options", Json::array())}});
  }
  // A deal belongs to one store, so each store's deals are priced on its own lines; together they
  // make the cart's bundle discount.
  for (CheckoutStorePart& part : parts) {
    const Json deals = demoCartExtras(part.productIds, part.subtotal);
    part.dealDiscount = json::readDoubleLenient(deals, "bundle_discount");
    for (const Json& deal : deals.value("applied_deals", Json::array())) {
      if (part.dealName.empty()) part.dealName = json::readTrimmedText(deal, "promotion_name").toStdString();
    }
  }
  return parts;
}

Json demoTransferTo() {
  return Json{{"account_name", "Kivo Demo Market"}, {"bank_account", "EG380019000500000000263180002"},
              {"wallet_provider", "Vodafone Cash"}, {"wallet_number", "01001234567"}, {"insta_email", "kivo.demo@instapay"}};
}

struct PricedCheckout {
  Json summary;
  Json orders = Json::array();
};

// The preview's amounts; `points` asked are granted up to the customer's `available` points.
PricedCheckout priceCheckout(const Json& cart, bool delivery, qint64 points, qint64 available) {
  PricedCheckout priced;
  const std::vector<CheckoutStorePart> parts = storeParts(cart);
  double subtotal = 0, fee = 0, base = 0, discount = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const CheckoutStorePart& part = parts[i];
    const double storeBase = delivery ? (i == 0 ? 30.0 : 20.0) : 0.0;
    const double storeDiscount = delivery && i == 0 ? 10.0 : 0.0;
    const double storeFee = storeBase - storeDiscount;
    // The goods after the store's deals: the sheet shows no line of its own for them.
    const double goods = std::max(0.0, part.subtotal - part.dealDiscount);
    Json order{{"seller_id", part.sellerId}, {"seller_name", part.sellerName.toStdString()}, {"subtotal", goods},
               {"delivery_fee", storeFee}, {"delivery_fee_base", storeBase}, {"delivery_fee_discount", storeDiscount},
               {"total", goods + storeFee}};
    if (i == 0) order["order_alert_message"] = "الطلبات بعد العاشرة مساءً تُجهز صباح اليوم التالي.";
    const bool deposit = parts.size() >= 2 && i + 1 == parts.size();
    order["manual_deposit_required"] = deposit;
    if (deposit) {
      order["deposit_amount"] = std::round(goods * 0.3);
      order["transfer_to"] = demoTransferTo();
    }
    priced.orders.push_back(std::move(order));
    subtotal += goods;
    fee += storeFee;
    base += storeBase;
    discount += storeDiscount;
  }
  const double customerFee = parts.empty() ? 0.0 : 5.0;
  const qint64 applied = std::clamp<qint64>(points, 0, std::max<qint64>(available, 0));
  const double rewardDiscount = double(applied) / kDemoCheckoutPointsPerPound;
  priced.summary = Json{{"subtotal", subtotal},
                        {"delivery_fee", fee},
                        {"delivery_fee_base", base},
                        {"delivery_fee_discount", discount},
                        {"customer_fee", customerFee},
                        {"reward_points_available", available},
                        {"reward_points_applied", applied},
                        {"reward_discount", rewardDiscount},
                        {"total", std::max(0.0, subtotal + fee + customerFee - rewardDiscount)}};
  return priced;
}

// The fields of an order request, from its JSON body or its multipart form.
Json orderRequestFields(const RecordedRequest& request, bool& hasReceipt) {
  hasReceipt = false;
  if (request.parts.isEmpty()) return request.json().value_or(Json::object());
  Json fields = Json::object();
  for (const MultipartPart& part : request.parts) {
    if (part.name == "deposit_receipt") {
      hasReceipt = !part.body.isEmpty();
      continue;
    }
    const std::string name = part.name.toStdString();
    if (name.rfind("notes_by_seller[", 0) == 0 && name.back() == ']') {
      fields["notes_by_seller"][name.substr(16, name.size() - 17)] = part.body.toStdString();
    } else {
      fields[name] = part.body.toStdString();
    }
  }
  return fields;
}

QString demoNowText(const DemoState& state) { return state.now().toUTC().toString(Qt::ISODateWithMs); }

}  // namespace

void installDemoCheckoutRoutes(FakeService& service, const std::shared_ptr<DemoState>& accounts) {
  auto state = std::make_shared<CheckoutDemoState>();
  state->accounts = accounts;

  service.on("POST", QStringLiteral("/api/customer/orders/preview"), [state](const RecordedRequest& request) {
    const DemoAccount* account = state->accounts->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    const Json cart = state->accounts->customerCart ? state->accounts->customerCart(*account) : Json::object();
    if (cart.value("items", Json::array()).empty()) return FakeResponse::json(422, Json{{"message", "Your cart is empty."}});
    const bool delivery = json::readText(body, "fulfillment_type") != QLatin1String("pickup");
    if (delivery && !json::has(body, "delivery_address_id")) {
      return FakeResponse::json(422, Json{{"message", "Choose a delivery address."}});
    }
    PricedCheckout priced = priceCheckout(cart, delivery, json::readIntLenient(body, "reward_points"),
                                          state->accounts->customerMoney(account->email).points);
    return FakeResponse::json(200, Json{{"summary", priced.summary}, {"orders", priced.orders}});
  });

  service.on("POST", QStringLiteral("/api/customer/orders"), [state](const RecordedRequest& request) {
    const DemoAccount* account = state->accounts->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    bool hasReceipt = false;
    const Json body = orderRequestFields(request, hasReceipt);
    const Json cart = state->accounts->customerCart ? state->accounts->customerCart(*account) : Json::object();
    if (cart.value("items", Json::array()).empty()) return FakeResponse::json(422, Json{{"message", "Your cart is empty."}});
    const QString method = json::readText(body, "payment_method");
    if (method != QLatin1String("cash") && method != QLatin1String("insta") && method != QLatin1String("card") &&
        method != QLatin1String("wallet")) {
      return FakeResponse::json(422, Json{{"message", "The selected payment method is invalid."}});
    }
    const bool delivery = json::readText(body, "fulfillment_type") != QLatin1String("pickup");
    if (delivery && !json::has(body, "delivery_address_id")) {
      return FakeResponse::json(422, Json{{"message", "Choose a delivery address."}});
    }
    DemoState::CustomerMoney& money = state->accounts->customerMoney(account->email);
    PricedCheckout priced = priceCheckout(cart, delivery, json::readIntLenient(body, "reward_points"), money.points);
    for (const Json& order : priced.orders) {
      if (order.value("manual_deposit_required", false) && !hasReceipt) {
        return FakeResponse::json(422, Json{{"message", "Upload the deposit transfer receipt first."}});
      }
    }
    const bool fromWallet = method == QLatin1String("wallet");
    if (fromWallet && money.walletBalance + 0.005 < priced.summary.value("total", 0.0)) {
      return FakeResponse::json(422, Json{{"message", "Your wallet balance is not enough for this order."}});
    }
    const std::vector<CheckoutStorePart> parts = storeParts(cart);
    const QString placedAt = demoNowText(*state->accounts);
    const Json notes = body.value("notes_by_seller", Json::object());
    Json placed = Json::array();
    Json stripe = Json::array();
    const double rewardDiscount = priced.summary.value("reward_discount", 0.0);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const Json& preview = priced.orders[i];
      const qint64 id = state->nextOrderId++;
      const double total = preview.value("total", 0.0) + (i == 0 ? 5.0 - rewardDiscount : 0.0);
      const std::string note = notes.is_object() ? notes.value(std::to_string(parts[i].sellerId), std::string()) : std::string();
      Json order{{"id", id},
                 {"public_id", "KV-" + std::to_string(id)},
                 {"status", "pending"},
                 {"payment_method", method.toStdString()},
                 {"payment_status", method == QLatin1String("cash") ? "unpaid" : fromWallet ? "paid" : "pending"},
                 {"fulfillment_type", delivery ? "delivery" : "pickup"},
                 {"seller", parts[i].sellerName.toStdString()},
                 {"seller_id", parts[i].sellerId},
                 {"subtotal", parts[i].subtotal},
                 {"discount_amount", parts[i].dealDiscount},
                 {"discount_label", parts[i].dealName.empty() ? Json() : Json(parts[i].dealName)},
                 {"delivery_fee", preview.value("delivery_fee", 0.0)},
                 {"delivery_fee_base", preview.value("delivery_fee_base", 0.0)},
                 {"delivery_fee_discount", preview.value("delivery_fee_discount", 0.0)},
                 {"platform_fee_customer", i == 0 ? 5.0 : 0.0},
                 {"reward_discount_amount", i == 0 ? rewardDiscount : 0.0},
                 {"total", total},
                 {"customer_total", total},
                 {"placed_at", placedAt.toStdString()},
                 {"updated_at", placedAt.toStdString()},
                 {"items", parts[i].items},
                 {"customer", account->user.value("full_name", Json())},
                 {"customer_phone", state->accounts->customerProfiles().value(account->email).phone.toStdString()},
                 {"notes", note.empty() ? Json() : Json(note)},
                 {"transfer_to", demoTransferTo()}};
      if (delivery) order["delivery_address"] = "12 شارع عباس العقاد، مدينة نصر، القاهرة";
      if (method == QLatin1String("card")) {
        stripe.push_back(Json{{"order_id", id},
                              {"client_secret", "pi_demo_" + std::to_string(state->nextIntent++) + "_secret_demo"}});
      }
      // An order paid from the wallet is taken from it at once, each store's order on its own.
      if (fromWallet) money.moveWallet(-total, "order_payment", "Order #KV-" + std::to_string(id), "طلب #KV-" + std::to_string(id), QDateTime::fromString(placedAt, Qt::ISODateWithMs));
      placed.push_back(order);
    }
    if (const qint64 spent = priced.summary.value("reward_points_applied", qint64(0)); spent > 0) {
      money.movePoints(-spent, "order_redeemed", "Points discount on order #KV-" + placed.front().value("id", Json(0)).dump());
    }
    Json& history = state->accounts->customerOrders();
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) history.insert(history.begin(), *it);
    if (state->accounts->emptyCustomerCart) state->accounts->emptyCustomerCart(*account);
    Json reply{{"message", "Order placed."}, {"order", placed.front()}, {"orders", placed}};
    if (!stripe.empty()) reply["stripe"] = stripe;
    return FakeResponse::json(201, reply);
  });
}

}  // namespace kivo::test
