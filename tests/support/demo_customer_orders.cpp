// The demo customer's orders: a dozen seeded across the statuses when the shared list is empty,
// and the list, details, reviews, tracking and order actions over that one list. Orders placed by
// the checkout land in the same list, so every field is read leniently.

#include "core/utils/json_read.h"
#include "support/demo_data.h"

#include <QHash>
#include <QStringList>

#include <cmath>

namespace kivo::test {

namespace {

// One instance is shared by both route handlers. The orders themselves are not kept here but in
// the accounts' shared list, where the checkout also puts the orders it places.
struct DemoOrdersState {
  std::shared_ptr<DemoState> accounts;
  // An entry is made on the first reviews request for an order, so a missing id only means that
  // nobody has asked yet.
  QHash<qint64, Json> reviews;      // order id -> the reviews object GET .../reviews answers
  // A missing id counts as 0, which is the first step of the ride in trackingOf.
  QHash<qint64, int> trackingPolls;  // order id -> tracking requests so far
};

// A time `minutes` before `now` (the demo service's clock), as the orders write it.
std::string isoAgo(const QDateTime& now, qint64 minutes) {
  // The time is turned to UTC first, so the text carries its zone and does not depend on the zone
  // of the machine. Zero minutes gives the present moment.
  return now.toUTC().addSecs(-minutes * 60).toString(Qt::ISODate).toStdString();
}

// The price is for one unit, as demoOrder multiplies it by the quantity: 2 at 38 adds 76 to the
// subtotal.
Json demoLine(qint64 productId, const char* name, int qty, double price, Json options = Json::array()) {
  return Json{{"product_id", productId}, {"name", name}, {"qty", qty}, {"price", price}, {"selected_options", options}};
}

// Has the same group and values shape as any other selected option, with a single value. The label
// is text only and does not change the line's price.
Json weightOption(const char* label) {
  return Json::array({Json{{"group_id", "__weight__"}, {"group_name", "الوزن"},
                           {"values", Json::array({Json{{"id", "w"}, {"label", label}}})}}});
}

// Builds the fields the seeded orders have in common, and seededOrders then adds or overwrites
// what sets each one apart. The amounts follow from the lines: 2 at 38 and 1 at 42 make 118, and
// with 15 for delivery and the fee of 3 the customer pays 136. The last update falls five minutes
// after the placing, so an order placed 8 minutes ago was updated 3 minutes ago; one placed within
// the last five minutes was updated now.
Json demoOrder(const QDateTime& now, qint64 id, const char* status, const char* seller, const char* activity, const char* payment,
               const char* paymentStatus, qint64 placedMinutesAgo, Json items, double deliveryFee = 15) {
  double subtotal = 0;
  // Must run before the items are moved into the order below, since the move empties them.
  for (const Json& line : items) subtotal += json::toDoubleLenient(line["price"]) * json::toDoubleLenient(line["qty"]);
  return Json{{"id", id},
              {"status", status},
              {"seller", seller},
              {"seller_phone", "01012345678"},
              {"store_activity", activity},
              {"payment_method", payment},
              {"payment_status", paymentStatus},
              {"fulfillment_type", "delivery"},
              {"delivery_management_mode", "platform"},
              {"subtotal", subtotal},
              {"delivery_fee", deliveryFee},
              {"delivery_fee_base", deliveryFee},
              {"delivery_fee_discount", 0},
              {"platform_fee_customer", 3},
              {"customer_total", subtotal + deliveryFee + 3},
              {"placed_at", isoAgo(now, placedMinutesAgo)},
              {"updated_at", isoAgo(now, placedMinutesAgo > 5 ? placedMinutesAgo - 5 : 0)},
              {"delivery_address", "15 شارع التحرير، الدقي، الجيزة"},
              {"customer", "عميل كيفو"},
              {"customer_phone", "01098765432"},
              {"eta", "30-45 min"},
              {"items", std::move(items)}};
}

// The orders run from the newest to the oldest, with falling ids and growing ages. The checkout
// numbers its orders from 2113 and inserts them at the front, so the list stays in that order. The
// variable is assigned a whole new order each time, so no extra field leaks from one order into
// the next.
Json seededOrders(const QDateTime& now) {
  Json orders = Json::array();
  Json o = demoOrder(now, 2112, "pending", "سوق كيفو", "supermarket", "cash", "unpaid", 8,
                     Json::array({demoLine(1003, "لبن كامل الدسم", 2, 38), demoLine(1004, "أرز مصري", 1, 42)}));
  o["notes"] = "من فضلك اتصل قبل الوصول";
  orders.push_back(o);
  o = demoOrder(now, 2111, "preparing", "بيتزا كيفو", "restaurant", "cash", "unpaid", 25,
                Json::array({demoLine(1001, "بيتزا مارجريتا", 1, 120,
                                      Json::array({Json{{"group_id", "size"}, {"group_name", "الحجم"},
                                                        {"values", Json::array({Json{{"id", "l"}, {"label", "كبير"}}})}},
                                                   Json{{"group_id", "extras"}, {"group_name", "إضافات"},
                                                        {"values", Json::array({Json{{"id", "c"}, {"label", "جبنة إضافية"}},
                                                                                Json{{"id", "o"}, {"label", "زيتون"}}})}}})),
                             demoLine(1007, "برجر كيفو", 2, 140)}));
  o["prep_minutes"] = 25;
  o["discount_amount"] = 25;
  o["discount_label"] = "عرض الوجبات";
  orders.push_back(o);
  // Unpaid by card, so this order passes both tests for cancelling and can also be asked for its
  // remaining payment.
  o = demoOrder(now, 2110, "pending", "صيدلية الشفاء", "pharmacy", "card", "unpaid", 40,
                Json::array({demoLine(3001, "فيتامين سي", 1, 95)}));
  orders.push_back(o);
  o = demoOrder(now, 2109, "out_for_delivery", "سوق كيفو", "supermarket", "insta", "paid", 55,
                Json::array({demoLine(1005, "زيت عباد الشمس", 1, 95), demoLine(1006, "طماطم", 2, 18, weightOption("1 كجم"))}));
  o["delivery_id"] = 77;
  o["driver_name"] = "أحمد سمير";
  o["driver_phone"] = "01122334455";
  o["delivery_assigned_at"] = isoAgo(now, 35);
  o["delivery_picked_up_at"] = isoAgo(now, 20);
  orders.push_back(o);
  // The last argument drops the delivery fee to 0, so the customer pays 4 × 25 plus the fee of 3,
  // or 103. demoOrder always writes "delivery", so the pickup type has to be set afterwards;
  // without it confirm-pickup would refuse the order.
  o = demoOrder(now, 2108, "assigned_to_delivery", "مخبز كيفو", "bakery", "cash", "unpaid", 70,
                Json::array({demoLine(2002, "كرواسون بالزبدة", 4, 25)}), 0);
  o["fulfillment_type"] = "pickup";
  o["prep_ready_at"] = isoAgo(now, 10);
  o["delivery_assigned_at"] = isoAgo(now, 12);
  orders.push_back(o);
  // Ages are in minutes, so 60 * 26 is 26 hours ago. The same pizza stands on two separate lines,
  // so a product id is not unique within an order.
  o = demoOrder(now, 2107, "delivered", "بيتزا كيفو", "restaurant", "cash", "paid", 60 * 26,
                Json::array({demoLine(1001, "بيتزا مارجريتا", 1, 120), demoLine(1001, "بيتزا مارجريتا", 1, 120),
                             demoLine(1002, "عصير برتقال", 2, 30)}));
  o["delivery_id"] = 77;
  o["driver_name"] = "أحمد سمير";
  o["delivery_delivered_at"] = isoAgo(now, 60 * 25);
  orders.push_back(o);
  o = demoOrder(now, 2106, "delivered", "مخبز كيفو", "bakery", "cash", "paid", 60 * 50,
                Json::array({demoLine(2001, "عيش بلدي", 10, 2)}), 0);
  o["fulfillment_type"] = "pickup";
  o["delivery_delivered_at"] = isoAgo(now, 60 * 49);
  orders.push_back(o);
  // Delivered but still unpaid by card, a case in which pay-remaining answers with a client
  // secret.
  o = demoOrder(now, 2105, "delivered", "صيدلية الشفاء", "pharmacy", "card", "unpaid", 60 * 72,
                Json::array({demoLine(3002, "مسكن", 2, 45)}));
  o["delivery_delivered_at"] = isoAgo(now, 60 * 71);
  orders.push_back(o);
  o = demoOrder(now, 2104, "cancelled", "Kivo Demo Market", "supermarket", "cash", "unpaid", 60 * 96,
                Json::array({demoLine(1004, "أرز مصري", 3, 42)}));
  o["cancelled_at"] = isoAgo(now, 60 * 95);
  o["cancel_reason"] = "المنتج غير متوفر";
  orders.push_back(o);
  // Tracking treats this status like out_for_delivery, so the order has a moving driver.
  o = demoOrder(now, 2103, "picked_up", "مشويات كيفو", "grills", "cash", "unpaid", 60 * 120,
                Json::array({demoLine(4001, "كفتة مشوية", 1, 160)}));
  o["delivery_management_mode"] = "seller_managed";
  o["driver_name"] = "سائق المحل";
  orders.push_back(o);
  o = demoOrder(now, 2102, "confirmed", "سوق كيفو", "supermarket", "wallet", "paid", 60 * 150,
                Json::array({demoLine(1003, "لبن كامل الدسم", 1, 38)}));
  o["discount_reason"] = "كوبون";
  o["discount_amount"] = 5;
  orders.push_back(o);
  o = demoOrder(now, 2101, "delivered", "سوق كيفو", "supermarket", "cash", "paid", 60 * 200,
                Json::array({demoLine(1005, "زيت عباد الشمس", 2, 95)}));
  o["delivery_delivered_at"] = isoAgo(now, 60 * 199);
  orders.push_back(o);
  return orders;
}

// Returns the shared list itself, not a copy, so a change made through it is seen by later
// requests and by the checkout. Seeding happens whenever the list is found empty, not just once; a
// value that is not an array is first replaced by an empty one.
Json& seeded(DemoOrdersState& state) {
  Json& orders = state.accounts->customerOrders();
  if (!orders.is_array()) orders = Json::array();
  if (orders.empty()) {
    orders = seededOrders(state.accounts->now());
    // The oldest order starts out reviewed. A null part, such as the delivery here, stands for a
    // review not yet given.
    state.reviews.insert(2101, Json{{"seller", {{"rating", 5}, {"comment", "ممتاز"}}},
                                    {"order", {{"rating", 4}, {"comment", ""}}},
                                    {"delivery", nullptr},
                                    {"products", Json::array({Json{{"product_id", 1005}, {"rating", 5}, {"comment", ""}}})}});
  }
  return orders;
}

// The pointer leads into the array, so it must not be used after orders are added or removed.
// Entries that are not objects are skipped, and null means no match.
Json* findOrder(Json& orders, qint64 id) {
  for (Json& order : orders) {
    if (order.is_object() && json::readIntLenient(order, "id") == id) return &order;
  }
  return nullptr;
}

// Trimmed and lowercased, so the comparisons with fixed words below do not depend on how the
// stored text is written.
QString lower(const Json& order, std::string_view key) { return json::readTrimmedText(order, key).toLower(); }

// An order as the service writes it for the client's language: its estimate in Arabic minutes.
Json demoOrderInLanguage(Json order, const RecordedRequest& request) {
  const QString eta = json::readText(order, "eta");
  // The order was taken by value, so the stored estimate stays in English. Cutting the four
  // characters of " min" turns "30-45 min" into "30-45" before the Arabic word is added; an
  // estimate with another ending is left alone.
  if (demoAnswersInArabic(request) && eta.endsWith(QLatin1String(" min"))) order["eta"] = (eta.chopped(4) + QStringLiteral(" دقيقة")).toStdString();
  return order;
}

FakeResponse messageReply(int status, const char* message) { return FakeResponse::json(status, Json{{"message", message}}); }

// "/api/customer/orders/<id>/<rest>" split into the id and the rest.
std::pair<qint64, QStringList> orderPathParts(const QString& path) {
  // For "/api/customer/orders/2109/reviews/product" the result is 2109 with "reviews" and
  // "product". Empty parts are skipped, so a trailing slash changes nothing. An id that is missing
  // or not a number gives -1, which the route answers as an unknown order.
  QStringList parts = path.mid(QStringLiteral("/api/customer/orders/").size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return {-1, {}};
  bool ok = false;
  const qint64 id = parts.takeFirst().toLongLong(&ok);
  return {ok ? id : -1, parts};
}

// The courier rides from the store towards the customer, a step per poll.
Json trackingOf(const Json& order, int poll, const QDateTime& now) {
  const double storeLat = 30.0385, storeLng = 31.2108, homeLat = 30.0511, homeLng = 31.2234;
  const QString status = lower(order, "status");
  const bool riding = status == QLatin1String("out_for_delivery") || status == QLatin1String("picked_up");
  const bool delivered = status == QLatin1String("delivered");
  // The share of the way covered, from 0 at the store to 1 at the home. A ride starts at 0.15 and
  // gains 0.08 a poll: poll 5 gives 0.55 and poll 10 reaches 0.95, where it stays until the status
  // becomes delivered.
  const double t = delivered ? 1.0 : riding ? std::min(0.95, 0.15 + 0.08 * poll) : 0.0;
  Json record{{"status", json::readText(order, "status").toStdString()},
              {"phase", riding ? "to_customer" : (status == QLatin1String("assigned_to_delivery") ? "to_store" : "inactive")},
              {"store", {{"lat", storeLat}, {"lng", storeLng}, {"label", json::readText(order, "seller").toStdString()},
                         {"phone", json::readText(order, "seller_phone").toStdString()}, {"city", "الجيزة"}}},
              {"customer", {{"lat", homeLat}, {"lng", homeLng}, {"label", "المنزل"}, {"name", "عميل كيفو"},
                            {"phone", json::readText(order, "customer_phone").toStdString()}, {"address", "الدقي"}}},
              {"updated_at", isoAgo(now, 0)}};
  // In any other status the record has neither a driver nor a path.
  if (riding || delivered) {
    const double lat = storeLat + (homeLat - storeLat) * t;
    // The sine adds a small sway of at most 0.0015 degrees to the straight line, and none at poll
    // 0. It depends only on the poll number, so runs repeat exactly.
    const double lng = storeLng + (homeLng - storeLng) * t + 0.0015 * std::sin(poll);
    // The heading cycles through 35, 45 and 55 with the polls; it is not worked out from the
    // movement.
    record["driver"] = Json{{"lat", lat}, {"lng", lng}, {"heading", 35 + 10 * (poll % 3)},
                            {"name", json::readText(order, "driver_name").toStdString()},
                            {"user", {{"phone", json::readText(order, "driver_phone").toStdString()}}},
                            {"zone", "الدقي"}, {"updated_at", isoAgo(now, 0)}};
    record["path"] = Json::array({Json{{"lat", storeLat}, {"lng", storeLng}}, Json{{"lat", lat}, {"lng", lng}}});
  }
  return record;
}

// The order is an element of the shared list, so a change made here shows in the next list or
// details request. Each refusal returns before anything is written.
FakeResponse orderAction(DemoOrdersState& state, Json& order, const QString& action) {
  const QDateTime now = state.accounts->now();
  const QString status = lower(order, "status");
  if (action == QLatin1String("cancel")) {
    // A pending order can be cancelled however it is paid. Past that stage only a card order that
    // is not yet paid gets through, so order 2111, preparing and paid in cash, is answered with
    // 422.
    const bool awaiting = lower(order, "payment_method") == QLatin1String("card") && lower(order, "payment_status") != QLatin1String("paid");
    if (status != QLatin1String("pending") && !awaiting) return messageReply(422, "لا يمكن إلغاء الطلب في هذه المرحلة.");
    order["status"] = "cancelled";
    order["cancelled_at"] = isoAgo(now, 0);
    order["updated_at"] = isoAgo(now, 0);
    return FakeResponse::json(200, Json{{"message", "Order cancelled"}});
  }
  // Only hands out a client secret made from the order id; the payment status is not changed here.
  if (action == QLatin1String("pay-remaining")) {
    if (lower(order, "payment_status") == QLatin1String("paid")) return messageReply(422, "تم دفع هذا الطلب بالفعل.");
    return FakeResponse::json(200, Json{{"stripe", {{"client_secret", "pi_demo_secret_" + std::to_string(json::readIntLenient(order, "id"))}}}});
  }
  // Answers with the whole updated order, where cancel answers with a message alone.
  if (action == QLatin1String("confirm-pickup")) {
    if (lower(order, "fulfillment_type") != QLatin1String("pickup")) return messageReply(422, "هذا الطلب ليس استلاماً من المحل.");
    order["status"] = "delivered";
    order["delivery_delivered_at"] = isoAgo(now, 0);
    order["updated_at"] = isoAgo(now, 0);
    return FakeResponse::json(200, order);
  }
  if (action == QLatin1String("reorder")) return FakeResponse::json(200, Json{{"message", "Added to cart"}});
  return messageReply(404, "Not Found");
}

// Serves GET .../reviews and POST .../reviews/<kind>; the first element of rest is the word
// "reviews" itself, which is why the sizes tested are 1 and 2. The rating is checked before the
// kind, so a bad rating on an unknown kind gets 422, not 404.
FakeResponse reviewsRoute(DemoOrdersState& state, qint64 id, const QStringList& rest, const RecordedRequest& request) {
  // Looking up an unknown id inserts a null value, which the next line turns into an empty set of
  // reviews. The reference points into the hash, so nothing may be inserted there while it is in
  // use.
  Json& reviews = state.reviews[id];
  if (!reviews.is_object()) reviews = Json{{"seller", nullptr}, {"delivery", nullptr}, {"order", nullptr}, {"products", Json::array()}};
  if (request.method == "GET" && rest.size() == 1) return FakeResponse::json(200, reviews);
  if (request.method != "POST" || rest.size() != 2) return messageReply(404, "Not Found");
  const Json body = request.json().value_or(Json::object());
  const std::int64_t rating = json::readIntLenient(body, "rating");
  if (rating < 1 || rating > 5) return messageReply(422, "التقييم يجب أن يكون من 1 إلى 5.");
  Json review{{"rating", rating}, {"comment", json::readText(body, "comment").toStdString()}};
  const QString kind = rest[1];
  if (kind == QLatin1String("product")) {
    // Stored as an integer before the loop, which reads it back with get and would throw on a text
    // value.
    review["product_id"] = json::readIntLenient(body, "product_id");
    Json& products = reviews["products"];
    bool replaced = false;
    for (Json& existing : products) {
      // A second review of the same product takes the place of the first, so the list holds one
      // per product id.
      if (json::readIntLenient(existing, "product_id") == review["product_id"].get<std::int64_t>()) {
        existing = review;
        replaced = true;
      }
    }
    if (!replaced) products.push_back(review);
  } else if (kind == QLatin1String("seller") || kind == QLatin1String("delivery") || kind == QLatin1String("order")) {
    // These kinds have a single slot each, so a new review overwrites the old one.
    reviews[kind.toStdString()] = review;
  } else {
    return messageReply(404, "Not Found");
  }
  return FakeResponse::json(200, Json{{"review", review}});
}

}  // namespace

// Registers two routes over one state: the paged list, and a wildcard route for everything below a
// single order. The handlers hold the state by shared pointer, so it outlives this call.
void installDemoCustomerOrderRoutes(FakeService& service, const std::shared_ptr<DemoState>& accounts) {
  auto state = std::make_shared<DemoOrdersState>();
  state->accounts = accounts;
  // Seeded now, so that the profile's figures count them before the orders page is opened.
  seeded(*state);
  service.on("GET", QStringLiteral("/api/customer/orders"), [state](const RecordedRequest& request) {
    const DemoAccount* account = state->accounts->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    const auto own = state->accounts->ownCustomerOrders().constFind(account->email);
    // An account with a list of its own is shown that one; any other account gets the shared list.
    const Json& orders = own != state->accounts->ownCustomerOrders().cend() ? *own : seeded(*state);
    // Text that is not a number reads as 0 and is raised to 1, as are negative values. The size
    // must be at least 1 because the page count below divides by it.
    const qint64 perPage = std::max<qint64>(1, request.queryValue("per_page").value_or("10").toLongLong());
    const qint64 page = std::max<qint64>(1, request.queryValue("page").value_or("1").toLongLong());
    const qint64 total = static_cast<qint64>(orders.size());
    Json rows = Json::array();
    // With 12 orders and 10 to a page, page 2 runs over the indexes 10 and 11. A page past the end
    // gives no rows, with the true total still reported.
    for (qint64 i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) rows.push_back(demoOrderInLanguage(orders[i], request));
    // Rounds up, so 12 orders at 10 a page make (12 + 9) / 10 = 2 pages. An empty list still
    // reports one page.
    const qint64 lastPage = std::max<qint64>(1, (total + perPage - 1) / perPage);
    return FakeResponse::json(200, Json{{"data", rows}, {"meta", {{"current_page", page}, {"last_page", lastPage}, {"total", total}}}});
  });
  service.on("*", QStringLiteral("/api/customer/orders/*"), [state](const RecordedRequest& request) {
    if (!state->accounts->signedInAccount(request)) return demoUnauthenticated();
    Json& orders = seeded(*state);
    const auto [id, rest] = orderPathParts(request.path);
    // Stays valid for the whole request, as none of the branches below adds or removes orders.
    Json* order = id >= 0 ? findOrder(orders, id) : nullptr;
    if (!order) return messageReply(404, "الطلب غير موجود.");
    if (rest.isEmpty() && request.method == "GET") return FakeResponse::json(200, demoOrderInLanguage(*order, request));
    // value(0) gives an empty text when there is no further part, which a request other than GET
    // on the bare order can bring here; rest[0] would be out of range.
    if (rest.value(0) == QLatin1String("reviews")) return reviewsRoute(*state, id, rest, request);
    if (rest.size() == 1 && rest[0] == QLatin1String("tracking") && request.method == "GET") {
      // The count is raised after it is read, so the first request gets poll 0. Each order counts
      // its own requests.
      return FakeResponse::json(200, Json{{"data", trackingOf(*order, state->trackingPolls[id]++, state->accounts->now())}});
    }
    // Any single word reaches orderAction, which itself answers 404 for one it does not know.
    if (rest.size() == 1 && request.method == "POST") return orderAction(*state, *order, rest[0]);
    return messageReply(404, "Not Found");
  });
}

}  // namespace kivo::test
