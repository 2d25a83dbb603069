// The demo store's customer-facing reports: twelve ratings over two pages with their distribution
// and the replies sent for the run; saved replies kept for the run; six customers with their
// orders and ratings; pages of staff activity, stock movements and returns; the figures of three of
// the demo offers and of the store's drivers.
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace kivo::test {

namespace {

// False both for nobody signed in and for another account. The routes test the sign-in first, so
// that the first case gets the unauthenticated answer and the second a 403.
bool demoInsightsIsSeller(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  const DemoAccount* account = state->signedInAccount(request);
  return account && account->email == QLatin1String(kDemoSellerEmail);
}

// A page of `items` as the seller lists answer them under `key`.
Json demoInsightsPage(const Json& items, const RecordedRequest& request, int perPage, const char* key) {
  const int total = int(items.size());
  // Rounds up, with at least one page: 16 items at 12 a page give (16 + 11) / 12 = 2, and no items
  // give 1.
  const int last = std::max(1, (total + perPage - 1) / perPage);
  // Text that is not a number converts to 0 and, like a negative page, is raised to 1.
  const int page = std::max(1, request.queryValue("page").value_or("1").toInt());
  Json slice = Json::array();
  // Page 2 of 16 items at 12 a page takes indexes 12 to 15. A page past the last gives an empty
  // slice, not an error.
  for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) slice.push_back(items.at(std::size_t(i)));
  return Json{{key, slice}, {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}};
}

// The store's order whose id is `id` among `orders`, or an empty object.
Json demoInsightOrder(const Json& orders, std::int64_t id) {
  // Returns a copy, so callers cannot change the store's orders through it. They read the result
  // with defaults, which is what makes the empty object of a failed search usable.
  for (const Json& order : orders) {
    if (order.value("id", std::int64_t(0)) == id) return order;
  }
  return Json::object();
}

// A time of the store's order `minutes` after it was placed, as these pages write it.
std::string demoInsightOrderTime(const Json& order, int minutes) {
  // An order without a readable created_at, including the empty object of demoInsightOrder, gives
  // an invalid date, which stays invalid through the steps below and ends as an empty string.
  const QDateTime placed = QDateTime::fromString(QString::fromStdString(order.value("created_at", std::string())), Qt::ISODate);
  // The shift is made in seconds and the result shown in local time: 95 minutes after 12:00 is
  // written as 13:35. The zero-padded form lets demoInsightFigures compare times as text.
  return placed.addSecs(60 * minutes).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
}

// The reviews of the store's orders: each by the order's customer, written after the order.
Json demoReviews(const Json& orders) {
  struct Review {
    int id;
    int rating;
    const char* comment;
    int order;  // 0: a review of the store, about no order
    // Empty while the store has not answered; the reviews route writes later replies into the
    // built list, not here.
    const char* reply;
  };
  // The ids must stay unique, as a reply finds its review by id, and the order numbers have to
  // exist among the store's orders for the customer and time to be filled in. The ratings add up
  // to 46 over twelve reviews.
  const Review reviews[] = {
      {901, 5, "Hot food and a very polite driver. The koshari was perfect.", 7098, ""},
      {902, 4, "Tasty, but the salad came without dressing.", 7096, "Sorry about the dressing, it is on us next time."},
      {903, 2, "The order arrived 40 minutes late.", 7093, ""},
      {904, 5, "", 7086, "Thank you!"},
      {905, 3, "Good portion, a little too salty.", 7088, ""},
      {906, 5, "Best shawarma in Sadat City.", 7080, "We are happy you liked it."},
      {907, 4, "Quick delivery.", 7071, ""},
      {908, 1, "Wrong order delivered.", 7066, "We refunded the order, sorry again."},
      {909, 5, "Lovely desserts.", 0, ""},
      {910, 4, "Fresh bread every time.", 7050, ""},
      {911, 3, "Packaging could be better.", 7044, ""},
      {912, 5, "Always on time.", 7039, "Thanks for ordering with us."},
  };
  Json list = Json::array();
  // The review with no order still needs a time and borrows it from this order. Binding the
  // returned object to a const reference keeps it alive to the end of the function.
  const Json& lastOrder = demoInsightOrder(orders, 7050);
  for (const Review& review : reviews) {
    const Json order = review.order ? demoInsightOrder(orders, review.order) : lastOrder;
    // The name given to the review without an order is not in kDemoInsightCustomers, so that
    // review counts in the store's summary but in no customer's rating.
    const std::string customer = review.order ? order.value("customerName", std::string()) : std::string("Laila Mostafa");
    // Reviews of an order are dated 95 minutes after it was placed, the one without an order 30
    // minutes after the borrowed one. The "SO-" form of the order id is what demoInsightDetail
    // matches on, so both places must write it alike.
    list.push_back(Json{{"id", review.id}, {"customer", customer}, {"rating", review.rating}, {"comment", review.comment},
                        {"time", demoInsightOrderTime(order, review.order ? 95 : 30)},
                        {"orderId", review.order ? "SO-" + std::to_string(review.order) : std::string()}, {"reply", review.reply}});
  }
  return list;
}

// The parameters typed Json are those that may be unknown: an empty Json() is sent as null, which
// differs from 0. The texts are copied into the result, so pointers to temporaries of the calling
// statement are enough, but none may be null.
Json demoCustomerOrder(const char* id, const char* display, const char* status, double total, int items, const char* driver,
                       const char* placed, const char* delivered, Json prep, Json delivery, Json sellerRating,
                       const char* sellerComment, Json deliveryRating, const char* deliveryComment) {
  return Json{{"id", id},
              {"display_id", display},
              {"status", status},
              {"total", total},
              {"items_count", items},
              {"driver", driver},
              {"placed_at", placed},
              {"delivered_at", delivered},
              {"prep_minutes", std::move(prep)},
              {"delivery_minutes", std::move(delivery)},
              {"seller_rating", std::move(sellerRating)},
              {"seller_comment", sellerComment},
              {"delivery_rating", std::move(deliveryRating)},
              {"delivery_comment", deliveryComment},
              {"order_rating", nullptr},
              {"order_comment", ""}};
}

// An empty phone or email stands for one that is not known. The name does more than label the
// customer: orders and reviews are tied to a customer by it.
struct DemoInsightCustomer {
  int id;
  const char* name;
  const char* phone;
  const char* email;
};

// The names must be spelled exactly as customerName in the store's orders; a difference in case or
// spacing leaves a customer with zero orders. Two of the customers have no email and one has no
// phone.
constexpr DemoInsightCustomer kDemoInsightCustomers[] = {
    {301, "Mona Adel", "01012345678", "mona.adel@example.com"}, {302, "Omar Khaled", "01123456789", ""},
    {303, "Salma Fouad", "01234567890", "salma@example.com"},   {304, "Youssef Nabil", "", "youssef.n@example.com"},
    {305, "Hana Sherif", "01098765432", ""},                    {306, "Karim Samir", "01555443322", "karim.samir@example.com"},
};

// What a customer's orders of the store count: all of them, the delivered and the cancelled ones,
// and the money of those not cancelled.
struct DemoInsightFigures {
  int orders = 0;
  int delivered = 0;
  int cancelled = 0;
  double spend = 0;
  std::string first, last;  // when the first and the last were placed
  // Cancelled orders are left out of both sides of the division: 5 orders, 1 of them cancelled,
  // with a spend of 400 give 400 / 4 = 100. With nothing but cancelled orders, or none, the result
  // is 0 and no division by zero takes place.
  double basket() const { return orders > cancelled ? spend / (orders - cancelled) : 0.0; }
};

// Walks the store's orders once. Both the customer list and the customer page take their figures
// from here, so the two agree for the same orders.
DemoInsightFigures demoInsightFigures(const DemoInsightCustomer& customer, const Json& storeOrders) {
  DemoInsightFigures figures;
  for (const Json& order : storeOrders) {
    if (order.value("customerName", std::string()) != customer.name) continue;
    const std::string status = order.value("status", std::string());
    ++figures.orders;
    // The comparison adds 1 or 0. Orders in other states raise just the total count, so delivered
    // and cancelled together may be fewer than orders.
    figures.delivered += status == "delivered";
    figures.cancelled += status == "cancelled";
    // Orders still under way count towards the spend as well as delivered ones.
    if (status != "cancelled") figures.spend += order.value("total", 0.0);
    const std::string placed = demoInsightOrderTime(order, 0);
    // The empty check is needed for the first time because an empty string sorts before any date
    // and would otherwise stay there. The last time needs none, as a date is greater than the
    // empty start value.
    if (figures.first.empty() || placed < figures.first) figures.first = placed;
    if (placed > figures.last) figures.last = placed;
  }
  // Rounded to two decimals once, after the sum, to drop binary fractions: 0.1 + 0.2 becomes 0.3
  // again.
  figures.spend = std::round(figures.spend * 100) / 100;
  return figures;
}

// A customer's page; their rating of the store is that of their reviews on the ratings page, and
// their orders the store's orders of theirs, which its figures count.
Json demoInsightDetail(const DemoInsightCustomer& customer, const Json& reviews, const Json& storeOrders) {
  const DemoInsightFigures figures = demoInsightFigures(customer, storeOrders);
  // Counts the customer's reviews by name. The star total is a double so that the average below is
  // not cut to a whole number.
  int rated = 0;
  double stars = 0;
  for (const Json& review : reviews) {
    if (review.value("customer", std::string()) != customer.name) continue;
    ++rated;
    stars += review.value("rating", 0);
  }
  // The customer's orders of the store, newest first, with their reviews of it.
  Json orders = Json::array();
  // The orders keep the sequence in which the store lists them; nothing is sorted here.
  for (const Json& order : storeOrders) {
    if (order.value("customerName", std::string()) != customer.name) continue;
    const std::string status = order.value("status", std::string());
    const bool delivered = status == "delivered";
    const std::string id = std::to_string(order.value("id", std::int64_t(0)));
    // Stays null, with an empty comment, when no review names the order. If several do, the last
    // one in the list is kept.
    Json rating;
    std::string comment;
    for (const Json& review : reviews) {
      if (review.value("orderId", std::string()) != "SO-" + id) continue;
      rating = review["rating"];
      comment = review.value("comment", std::string());
    }
    // Tells delivery orders from the rest, since a delivered order of another kind has no delivery
    // time to show.
    const bool delivery = order.value("fulfillment_type", std::string()) == "delivery";
    // A delivered order is shown as completed 35 minutes after it was placed, with 18 minutes of
    // preparation and, for a delivery, 17.5 on the road. One not delivered gets an empty time and
    // nulls. The c_str() pointers refer to temporaries that last until this statement ends, after
    // the texts have been copied.
    orders.push_back(demoCustomerOrder(id.c_str(), ("SO-" + id).c_str(), status.c_str(), order.value("total", 0.0),
                                       int(order.value("items", Json::array()).size()), order.value("driver_name", std::string()).c_str(),
                                       demoInsightOrderTime(order, 0).c_str(), delivered ? demoInsightOrderTime(order, 35).c_str() : "",
                                       delivered ? Json(18.0) : Json(), delivered && delivery ? Json(17.5) : Json(), rating, comment.c_str(),
                                       Json(), ""));
  }
  // Counts, spend, basket and dates come from the orders, while the preparation, delivery and
  // delivery rating averages are fixed figures. The store rating is rounded to one decimal: 14
  // stars over 3 reviews give 140 / 3 = 46.67, then 47, then 4.7. Without reviews it is null, not
  // 0. A cancelled order counts towards repeat_customer too.
  return Json{{"customer",
               {{"id", std::to_string(customer.id)},
                {"name", customer.name},
                {"phone", customer.phone},
                {"email", customer.email},
                {"orders_count", figures.orders},
                {"delivered_count", figures.delivered},
                {"cancelled_count", figures.cancelled},
                {"repeat_customer", figures.orders > 1},
                {"total_spend", figures.spend},
                {"avg_basket", figures.basket()},
                {"avg_prep_minutes", 18.0},
                {"avg_delivery_minutes", 7.5},
                {"seller_rating_avg", rated > 0 ? Json(std::round(stars * 10 / rated) / 10) : Json()},
                {"delivery_rating_avg", 4.6},
                {"order_rating_avg", nullptr},
                {"first_order_at", figures.first},
                {"last_order_at", figures.last}}},
              {"orders", orders}};
}

// Sixteen entries, newest first, with fixed dates that do not follow the state's clock. At 12 a
// page they fill one page and leave four for the second.
Json demoStaffActivity() {
  struct Entry {
    const char* time;
    // The group that the action filter compares, apart from the wording shown in action. It must
    // be one of the keys offered by the staff activity route; promotions and schedule changes, for
    // instance, are filed under "status".
    const char* key;
    const char* action;
    const char* actor;
    const char* detail;
  };
  const Entry entries[] = {
      {"2026-12-16 10:42", "status", "Order status updated", "Sara Hamed", "Order #7104 changed from pending to confirmed."},
      {"2026-12-16 10:31", "cash", "Order cash confirmed", "Sara Hamed", "Cash was confirmed for order #7093."},
      {"2026-12-16 09:48", "status", "Order status updated", "Mahmoud Tarek", "Order #7101 changed from preparing to out_for_delivery."},
      {"2026-12-16 09:30", "catalog", "Product updated", "Mahmoud Tarek", "Updated product Koshari Large (#3107)."},
      {"2026-12-16 08:55", "staff", "Staff permissions updated", "Store owner", "Sara Hamed permissions were updated by Store owner."},
      {"2026-12-16 08:00", "shift", "Shift started", "Sara Hamed", "Morning shift at the counter."},
      {"2026-12-15 22:10", "shift", "Shift ended", "Mahmoud Tarek", "Evening shift closed with 34 orders."},
      {"2026-12-15 20:40", "catalog", "Bulk product update", "Mahmoud Tarek", "Updated 14 products in bulk."},
      {"2026-12-15 17:44", "catalog", "Product created", "Store owner", "Created product Lentil Soup (#3144)."},
      {"2026-12-15 16:00", "shift", "Shift started", "Mahmoud Tarek", "Evening shift at the kitchen."},
      {"2026-12-15 15:05", "status", "Tag status", "Sara Hamed", "Spicy -> applied"},
      {"2026-12-15 12:00", "status", "Schedule exception", "Store owner", "Added the exception Revolution Day on 2027-01-25."},
      {"2026-12-15 08:00", "shift", "Shift started", "Sara Hamed", "Morning shift at the counter."},
      {"2026-12-14 18:10", "staff", "Staff suspended", "Store owner", "Nada Youssef was suspended by Store owner."},
      {"2026-12-14 11:25", "status", "Promotion deleted", "Store owner", "Deleted promotion Winter Soup Week."},
      {"2026-12-13 10:00", "staff", "Staff added", "Store owner", "Mahmoud Tarek was added to store staff by Store owner."},
  };
  Json list = Json::array();
  for (const Entry& entry : entries) {
    list.push_back(Json{{"time", entry.time}, {"action", entry.action}, {"actor", entry.actor}, {"detail", entry.detail},
                        {"action_key", entry.key}});
  }
  return list;
}

// Sixteen movements, enough for a second page at 12 a page. They carry no time of their own, so
// their sequence is the one shown.
Json demoStockHistory() {
  struct Move {
    const char* product;
    const char* key;
    const char* direction;
    // A positive amount in both directions; "in" or "out" gives the sign. Each row keeps after =
    // before + quantity or before - quantity, as in 42 - 3 = 39, and an edited row should hold to
    // it.
    int quantity;
    int before;
    int after;
    const char* note;
  };
  // The two rows of the first product fit together read from the bottom up: the restock ends at
  // 42, where the sale begins. Corrections go both ways, and notes may be empty or made of blanks
  // alone.
  const Move moves[] = {
      {"Koshari Large", "sale", "out", 3, 42, 39, "Order SO-7104"},
      {"Lentil Soup", "restock", "in", 20, 4, 24, "Morning delivery from the kitchen"},
      {"Falafel Sandwich", "sale", "out", 2, 31, 29, ""},
      {"Fresh Orange Juice", "correction", "out", 5, 18, 13, "Spoiled bottles removed"},
      {"Koshari Large", "restock", "in", 30, 12, 42, ""},
      {"Basbousa Tray", "sale", "out", 1, 9, 8, "   "},
      {"Rice Pudding", "restock", "in", 15, 0, 15, "New batch"},
      {"Chicken Shawarma", "sale", "out", 4, 27, 23, ""},
      {"Mineral Water 1.5L", "restock", "in", 48, 6, 54, "Supplier invoice 5531"},
      {"Tahini Salad", "correction", "in", 2, 10, 12, "Counted again at closing"},
      {"Baladi Bread", "sale", "out", 10, 80, 70, ""},
      {"Feteer Meshaltet", "sale", "out", 1, 6, 5, ""},
      {"Molokhia", "restock", "in", 12, 3, 15, ""},
      {"Om Ali", "sale", "out", 2, 14, 12, "Order SO-7093"},
      {"Hawawshi", "correction", "out", 1, 8, 7, "Burnt at the oven"},
      {"Sugarcane Juice", "restock", "in", 24, 2, 26, ""},
  };
  Json list = Json::array();
  for (const Move& move : moves) {
    list.push_back(Json{{"product", move.product}, {"action_key", move.key}, {"direction", move.direction},
                        {"quantity", move.quantity}, {"before_quantity", move.before}, {"after_quantity", move.after},
                        {"note", move.note}});
  }
  return list;
}

// The store's returned and cancelled orders as the returns page lists them: each order's customer,
// total and payment, with what became of its money.
Json demoReturns(const Json& orders) {
  // Holds what the order itself does not tell: how the money ended and why. The status and the
  // flag agree in the rows below: "refunded" goes with true and "unpaid" with false.
  struct Return {
    int id;
    const char* status;
    const char* reason;
    bool refunded;
  };
  // Fourteen rows, so the second page at 12 a page has two. Several have no reason, which is sent
  // as an empty string.
  const Return returns[] = {
      {7066, "refunded", "Wrong order delivered", true},  {7059, "unpaid", "Customer not answering", false},
      {7053, "refunded", "", true},                       {7047, "unpaid", "Store closed early", false},
      {7041, "refunded", "Items out of stock", true},     {7035, "unpaid", "", false},
      {7028, "refunded", "Late delivery", true},          {7021, "unpaid", "Duplicate order", false},
      {7015, "refunded", "", true},                       {7009, "unpaid", "Address outside the zone", false},
      {7003, "refunded", "Customer asked to cancel", true}, {6998, "unpaid", "", false},
      {6991, "refunded", "Missing items", true},          {6985, "unpaid", "Customer not answering", false},
  };
  Json list = Json::array();
  for (const Return& item : returns) {
    // An id that is not among the orders still gives a row, with an empty customer, total 0,
    // payment "cash" and an empty time. For a known order the time is 70 minutes after it was
    // placed.
    const Json order = demoInsightOrder(orders, item.id);
    list.push_back(Json{{"id", item.id}, {"customer", order.value("customerName", Json(""))}, {"total", order.value("total", Json(0))},
                        {"payment_method", order.value("payment_method", Json("cash"))}, {"payment_status", item.status},
                        {"cancel_reason", item.reason}, {"updated_at", demoInsightOrderTime(order, 70)}, {"is_refunded", item.refunded}});
  }
  return list;
}

// True when at least one of the keys contains the search text, whatever the case. An empty search
// keeps the item, so callers need no check of their own.
bool demoInsightsMatch(const Json& item, const QString& search, std::initializer_list<const char*> keys) {
  if (search.isEmpty()) return true;
  for (const char* key : keys) {
    // The item is const, so this lookup cannot add a missing key: callers must name keys that
    // their items have.
    const Json& value = item[key];
    // Numbers are searched by their written form, so "705" finds the returns 7059 and 7053.
    // Strings are taken directly, because dump() would put quotes around them.
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
    if (text.contains(search, Qt::CaseInsensitive)) return true;
  }
  return false;
}

// Held by shared pointer in the saved reply routes, so that an edit lasts between requests. The
// reviews are not kept here but in DemoState, which the rating summary also reads.
struct DemoInsightsStore {
  Json savedReplies = Json::array({Json{{"id", 1}, {"title", "Thank you"}, {"body", "Thank you for your kind words, see you again soon!"}},
                                   Json{{"id", 2}, {"title", "Late order"}, {"body", "We are sorry for the delay. Your next delivery is on us."}}});
  // Follows the two seeded ids and is not lowered by a delete, so an id is not given out twice.
  int nextReplyId = 3;
};

}  // namespace

// Builds the list on the first call and then returns the same one by reference, which is how a
// reply written through it is kept. The orders are read at that moment alone: sellerOrders must be
// set before the first call, or the reviews keep empty names and times, and orders placed later do
// not alter them.
Json& DemoState::sellerReviews() {
  if (!m_sellerReviews.is_array()) m_sellerReviews = demoReviews(sellerOrders ? sellerOrders() : Json::array());
  return m_sellerReviews;
}

// Takes the state as non-const because reading the reviews may build them. The summary is worked
// out anew on each call from the whole list.
Json demoSellerRatingSummary(DemoState& state) {
  const Json& reviews = state.sellerReviews();
  // Indexed by the rating itself, leaving slot 0 unused. The clamp below keeps the index within 1
  // to 5, so a missing rating is counted as 1 and cannot write outside the array.
  int stars[6] = {};
  int sum = 0;
  for (const Json& review : reviews) {
    const int rating = std::clamp(review.value("rating", 0), 1, 5);
    ++stars[rating];
    sum += rating;
  }
  const int total = int(reviews.size());
  Json distribution = Json::array();
  for (int rating = 5; rating >= 1; --rating) {
    // Five of twelve reviews are 41.67 percent, sent as 42. The shares are rounded one by one, so
    // they need not add up to 100 for other data. With no reviews they are 0, which avoids
    // dividing by zero.
    distribution.push_back(Json{{"label", std::to_string(rating) + (rating == 1 ? " star" : " stars")},
                                {"percent", total > 0 ? int(std::lround(stars[rating] * 100.0 / total)) : 0}});
  }
  // Scaled by ten before rounding to keep one decimal: 46 stars over 12 reviews give 38.33, then
  // 38, then 3.8.
  return Json{{"avg", total > 0 ? std::round(sum * 10.0 / total) / 10 : 0.0}, {"total", total}, {"distribution", distribution}};
}

// The routes share one order of checks: the sign-in, then the seller, then the request itself.
// Another account therefore gets 403 even for an id that does not exist.
void installDemoSellerInsightRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  // The handlers that use the store hold their own share of the pointer, which keeps it alive
  // after this function returns.
  auto store = std::make_shared<DemoInsightsStore>();
  const auto forbidden = [] { return FakeResponse::json(403, Json{{"message", "Forbidden."}}); };

  service.on("GET", QStringLiteral("/api/seller/ratings"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    Json body = demoInsightsPage(state->sellerReviews(), request, 6, "reviews");
    // Adds the average, total and distribution beside "reviews" and "pagination". They cover the
    // whole list and not just the six reviews of the page, and the page's own total sits inside
    // "pagination", so the two do not collide.
    body.update(demoSellerRatingSummary(*state));
    return FakeResponse::json(200, body);
  });
  service.on("POST", QStringLiteral("/api/seller/reviews/*"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    const QStringList parts = request.path.split(QLatin1Char('/'));
    // The id is the part before the last: ".../reviews/901/reply" gives "901". The last part is
    // not looked at.
    const QString id = parts.size() >= 2 ? parts.at(parts.size() - 2) : QString();
    const QString reply = demoFormField(request, "reply");
    // Iterates by reference so that the reply lands in the state's list and shows on the next
    // ratings page. A second reply replaces the first.
    for (Json& review : state->sellerReviews()) {
      if (QString::number(review["id"].get<int>()) == id) {
        review["reply"] = reply.toStdString();
        return FakeResponse::json(200, Json{{"message", "Reply saved."}, {"review", review}});
      }
    }
    return FakeResponse::json(404, Json{{"message", "Review not found."}});
  });

  service.on("GET", QStringLiteral("/api/seller/saved-replies"), [state, store, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    return FakeResponse::json(200, Json{{"items", store->savedReplies}});
  });
  service.on("POST", QStringLiteral("/api/seller/saved-replies"), [state, store, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    // The id is taken and the counter raised in one step; the first new reply gets 3. The answer
    // carries it so that the client can address the reply afterwards.
    Json item{{"id", store->nextReplyId++}, {"title", demoFormField(request, "title").toStdString()},
              {"body", demoFormField(request, "body").toStdString()}};
    store->savedReplies.push_back(item);
    return FakeResponse::json(201, Json{{"item", item}});
  });
  // Shared by the PUT and DELETE routes. It gives a position instead of a reference because
  // erasing needs one, and -1 when the last part of the path matches no id.
  const auto savedReplyIndex = [store](const RecordedRequest& request) -> int {
    const QString id = request.path.section(QLatin1Char('/'), -1);
    for (std::size_t i = 0; i < store->savedReplies.size(); ++i) {
      if (QString::number(store->savedReplies[i]["id"].get<int>()) == id) return int(i);
    }
    return -1;
  };
  service.on("PUT", QStringLiteral("/api/seller/saved-replies/*"), [state, store, forbidden, savedReplyIndex](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    const int index = savedReplyIndex(request);
    if (index < 0) return FakeResponse::json(404, Json{{"message", "Not found."}});
    Json& item = store->savedReplies[std::size_t(index)];
    // Both fields are written on each call, so a client has to send the unchanged one again. The
    // id and the place in the list stay as they are.
    item["title"] = demoFormField(request, "title").toStdString();
    item["body"] = demoFormField(request, "body").toStdString();
    return FakeResponse::json(200, Json{{"item", item}});
  });
  service.on("DELETE", QStringLiteral("/api/seller/saved-replies/*"), [state, store, forbidden, savedReplyIndex](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    const int index = savedReplyIndex(request);
    if (index < 0) return FakeResponse::json(404, Json{{"message", "Not found."}});
    // Later replies move down by one, so a position must be looked up afresh for each request and
    // not be kept.
    store->savedReplies.erase(store->savedReplies.begin() + index);
    return FakeResponse::json(200, Json{{"message", "Deleted."}});
  });

  service.on("GET", QStringLiteral("/api/seller/customer-insights"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    Json customers = Json::array();
    // Read again on each request, so the figures follow changes in the store's orders. Without a
    // source of orders the list is empty and the customers are still answered, with zeros.
    const Json storeOrders = state->sellerOrders ? state->sellerOrders() : Json::array();
    for (const DemoInsightCustomer& customer : kDemoInsightCustomers) {
      const DemoInsightFigures figures = demoInsightFigures(customer, storeOrders);
      // The id goes out as text, in the form that the customer page route compares.
      customers.push_back(Json{{"customer_id", std::to_string(customer.id)}, {"customer", customer.name},
                               {"orders_count", figures.orders}, {"total_spend", figures.spend}, {"avg_basket", figures.basket()}});
    }
    return FakeResponse::json(200, Json{{"customers", customers}});
  });
  service.on("GET", QStringLiteral("/api/seller/customer-insights/*"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    // Takes the last part of the path and undoes its percent encoding before the comparison as
    // text.
    const QString id = QUrl::fromPercentEncoding(request.path.section(QLatin1Char('/'), -1).toUtf8());
    for (const DemoInsightCustomer& customer : kDemoInsightCustomers) {
      if (QString::number(customer.id) == id) {
        // The reviews come from the shared list, so the ratings here and on the ratings page are
        // the same data.
        return FakeResponse::json(200, demoInsightDetail(customer, state->sellerReviews(), state->sellerOrders ? state->sellerOrders() : Json::array()));
      }
    }
    return FakeResponse::json(404, Json{{"message", "Customer not found."}});
  });

  service.on("GET", QStringLiteral("/api/seller/staff-activity"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    // A blank value and "all" both mean no filter. The surrounding spaces are trimmed because the
    // comparisons below are exact, including case.
    const QString actor = request.queryValue("actor").value_or(QString()).trimmed();
    const QString action = request.queryValue("action").value_or(QString()).trimmed();
    Json matching = Json::array();
    for (const Json& item : demoStaffActivity()) {
      // The two filters combine: "Mahmoud Tarek" with "shift" leaves the two entries about his
      // evening shift.
      if (!actor.isEmpty() && actor != QLatin1String("all") && QString::fromStdString(item["actor"].get<std::string>()) != actor) continue;
      if (!action.isEmpty() && action != QLatin1String("all") && QString::fromStdString(item["action_key"].get<std::string>()) != action) continue;
      matching.push_back(item);
    }
    Json body = demoInsightsPage(matching, request, 12, "items");
    // The choices are a fixed list and do not shrink with the filter in use, so a client can
    // switch from one to another. The keys must match those of demoStaffActivity, or a choice
    // would find nothing.
    body["filters"] = Json{{"actions", Json::array({Json{{"key", "shift"}, {"label", "Shifts"}}, Json{{"key", "staff"}, {"label", "Staff"}},
                                                    Json{{"key", "cash"}, {"label", "Cash"}}, Json{{"key", "catalog"}, {"label", "Catalog"}},
                                                    Json{{"key", "status"}, {"label", "Orders and store"}}})},
                           {"actors", Json::array({"Store owner", "Sara Hamed", "Mahmoud Tarek"})}};
    return FakeResponse::json(200, body);
  });

  service.on("GET", QStringLiteral("/api/seller/stock-history"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    const QString search = request.queryValue("search").value_or(QString()).trimmed();
    Json matching = Json::array();
    for (const Json& item : demoStockHistory()) {
      // Only the product name is searched, not the note: "koshari" finds the two rows of that
      // product.
      if (demoInsightsMatch(item, search, {"product"})) matching.push_back(item);
    }
    return FakeResponse::json(200, demoInsightsPage(matching, request, 12, "items"));
  });

  service.on("GET", QStringLiteral("/api/seller/returns-refunds"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    const QString search = request.queryValue("search").value_or(QString()).trimmed();
    Json matching = Json::array();
    // Rebuilt for each request, so names and totals follow the current orders while the status and
    // reason come from the fixed rows.
    const Json returns = demoReturns(state->sellerOrders ? state->sellerOrders() : Json::array());
    for (const Json& item : returns) {
      // Filtering comes before paging, so the page count in the answer is that of the matches.
      if (demoInsightsMatch(item, search, {"id", "customer"})) matching.push_back(item);
    }
    return FakeResponse::json(200, demoInsightsPage(matching, request, 12, "items"));
  });

  service.on("GET", QStringLiteral("/api/seller/promotion-analytics"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    // Fixed figures that do not depend on the state. The inactive offer keeps its orders and
    // revenue, so being inactive does not mean having no figures.
    return FakeResponse::json(
        200, Json{{"promotions",
                   Json::array({Json{{"name", "Weekend 15% off"}, {"active", true}, {"orders_count", 48}, {"revenue", 7420.5},
                                     {"conversion", 12.34}, {"impacted_products", 36}},
                                Json{{"name", "Shawarma and juice combo"}, {"active", true}, {"orders_count", 21}, {"revenue", 2310.0},
                                     {"conversion", 8.05}, {"impacted_products", 2}},
                                Json{{"name", "Lunch happy hour"}, {"active", false}, {"orders_count", 9}, {"revenue", 640.25},
                                     {"conversion", 3.5}, {"impacted_products", 14}}})}});
  });

  service.on("GET", QStringLiteral("/api/seller/driver-performance"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    // The rows cover different kinds of averages: plain numbers, a real 0 for the second driver,
    // and null for the third, who has three assigned orders and no delivery. A reader of this
    // answer must tell 0 from null. The third also has an empty phone.
    return FakeResponse::json(
        200, Json{{"drivers", Json::array({Json{{"driver_id", "61"}, {"driver", "Sayed Ali"}, {"phone", "01099887766"},
                                                {"assigned_orders", 64}, {"delivered_orders", 61},
                                                {"avg_acceptance_minutes", 2.4}, {"avg_arrival_minutes", 17.8}},
                                           Json{{"driver_id", "63"}, {"driver", "Fathy Gamal"}, {"phone", "01211122233"},
                                                {"assigned_orders", 38}, {"delivered_orders", 36},
                                                {"avg_acceptance_minutes", 0}, {"avg_arrival_minutes", 21.25}},
                                           Json{{"driver_id", "62"}, {"driver", "Mahmoud Ezz"}, {"phone", ""},
                                                {"assigned_orders", 3}, {"delivered_orders", 0},
                                                {"avg_acceptance_minutes", nullptr}, {"avg_arrival_minutes", nullptr}}})}});
  });
}

}  // namespace kivo::test
