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

bool demoInsightsIsSeller(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  const DemoAccount* account = state->signedInAccount(request);
  return account && account->email == QLatin1String(kDemoSellerEmail);
}

// A page of `items` as the seller lists answer them under `key`.
Json demoInsightsPage(const Json& items, const RecordedRequest& request, int perPage, const char* key) {
  const int total = int(items.size());
  const int last = std::max(1, (total + perPage - 1) / perPage);
  const int page = std::max(1, request.queryValue("page").value_or("1").toInt());
  Json slice = Json::array();
  for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) slice.push_back(items.at(std::size_t(i)));
  return Json{{key, slice}, {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}};
}

Json demoReviews() {
  struct Review {
    int id;
    const char* customer;
    int rating;
    const char* comment;
    const char* time;
    const char* order;
    const char* reply;
  };
  const Review reviews[] = {
      {901, "Mona Adel", 5, "Hot food and a very polite driver. The koshari was perfect.", "2026-12-16 13:20", "SO-7104", ""},
      {902, "Omar Khaled", 4, "Tasty, but the salad came without dressing.", "2026-12-16 11:05", "SO-7101",
       "Sorry about the dressing, it is on us next time."},
      {903, "Salma Fouad", 2, "The order arrived 40 minutes late.", "2026-12-15 21:40", "SO-7093", ""},
      {904, "Youssef Nabil", 5, "", "2026-12-15 20:10", "SO-7090", "Thank you!"},
      {905, "Hana Sherif", 3, "Good portion, a little too salty.", "2026-12-15 18:30", "SO-7088", ""},
      {906, "Karim Samir", 5, "Best shawarma in Sadat City.", "2026-12-15 14:55", "SO-7080", "We are happy you liked it."},
      {907, "Nour Hassan", 4, "Quick delivery.", "2026-12-14 22:15", "SO-7071", ""},
      {908, "Ahmed Ragab", 1, "Wrong order delivered.", "2026-12-14 19:00", "SO-7066", "We refunded the order, sorry again."},
      {909, "Laila Mostafa", 5, "Lovely desserts.", "2026-12-14 16:40", "", ""},
      {910, "Tamer Wagdy", 4, "Fresh bread every time.", "2026-12-13 12:25", "SO-7050", ""},
      {911, "Rana Ezzat", 3, "Packaging could be better.", "2026-12-12 20:05", "SO-7043", ""},
      {912, "Mostafa Anwar", 5, "Always on time.", "2026-12-12 13:30", "SO-7039", "Thanks for ordering with us."},
  };
  Json list = Json::array();
  for (const Review& review : reviews) {
    list.push_back(Json{{"id", review.id}, {"customer", review.customer}, {"rating", review.rating}, {"comment", review.comment},
                        {"time", review.time}, {"orderId", review.order}, {"reply", review.reply}});
  }
  return list;
}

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

struct DemoInsightCustomer {
  int id;
  const char* name;
  const char* phone;
  const char* email;
  int orders;
  int delivered;
  int cancelled;
  double spend;
};

constexpr DemoInsightCustomer kDemoInsightCustomers[] = {
    {301, "Mona Adel", "01012345678", "mona.adel@example.com", 14, 13, 1, 2184.5},
    {302, "Omar Khaled", "01123456789", "", 9, 9, 0, 1320.0},
    {303, "Salma Fouad", "01234567890", "salma@example.com", 6, 4, 2, 742.75},
    {304, "Youssef Nabil", "", "youssef.n@example.com", 4, 4, 0, 515.0},
    {305, "Hana Sherif", "01098765432", "", 2, 1, 1, 230.4},
    {306, "Karim Samir", "01555443322", "karim.samir@example.com", 1, 1, 0, 96.0},
};

// A customer's page; their rating of the store is that of their reviews on the ratings page.
Json demoInsightDetail(const DemoInsightCustomer& customer, const Json& reviews) {
  const double basket = customer.orders > 0 ? customer.spend / customer.orders : 0.0;
  int rated = 0;
  double stars = 0;
  for (const Json& review : reviews) {
    if (review.value("customer", std::string()) != customer.name) continue;
    ++rated;
    stars += review.value("rating", 0);
  }
  Json orders = Json::array();
  orders.push_back(demoCustomerOrder("7104", "SO-7104", "delivered", 212.5, 3, "Sayed Ali", "2026-12-16 12:40", "2026-12-16 13:15",
                                     18.0, 17.5, 5, "Great as always", 5, "Very polite"));
  orders.push_back(demoCustomerOrder("7090", "", "out for delivery", 12.5, 1, "Fathy Gamal", "2026-12-15 19:30", "", 7.5, nullptr,
                                     nullptr, "", nullptr, "Called before arriving"));
  if (customer.cancelled > 0) {
    orders.push_back(demoCustomerOrder("7066", "SO-7066", "cancelled", 148.0, 2, "", "2026-12-14 18:20", "", nullptr, nullptr,
                                       nullptr, "", nullptr, ""));
  }
  return Json{{"customer",
               {{"id", std::to_string(customer.id)},
                {"name", customer.name},
                {"phone", customer.phone},
                {"email", customer.email},
                {"orders_count", customer.orders},
                {"delivered_count", customer.delivered},
                {"cancelled_count", customer.cancelled},
                {"repeat_customer", customer.orders > 1},
                {"total_spend", customer.spend},
                {"avg_basket", basket},
                {"avg_prep_minutes", 18.0},
                {"avg_delivery_minutes", 7.5},
                {"seller_rating_avg", rated > 0 ? Json(std::round(stars * 10 / rated) / 10) : Json()},
                {"delivery_rating_avg", 4.6},
                {"order_rating_avg", nullptr},
                {"first_order_at", "2026-03-02 14:10"},
                {"last_order_at", "2026-12-16 12:40"}}},
              {"orders", orders}};
}

Json demoStaffActivity() {
  struct Entry {
    const char* time;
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

Json demoStockHistory() {
  struct Move {
    const char* product;
    const char* key;
    const char* direction;
    int quantity;
    int before;
    int after;
    const char* note;
  };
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

Json demoReturns() {
  struct Return {
    int id;
    const char* customer;
    double total;
    const char* method;
    const char* status;
    const char* reason;
    const char* updated;
    bool refunded;
  };
  const Return returns[] = {
      {7066, "Ahmed Ragab", 148.0, "card", "refunded", "Wrong order delivered", "2026-12-14 19:30", true},
      {7059, "Hana Sherif", 96.5, "cash", "unpaid", "Customer not answering", "2026-12-14 15:10", false},
      {7052, "Salma Fouad", 212.25, "wallet", "refunded", "", "2026-12-13 21:00", true},
      {7047, "Tamer Wagdy", 57.0, "cash", "unpaid", "Store closed early", "2026-12-13 13:45", false},
      {7041, "Rana Ezzat", 320.0, "card", "refunded", "Items out of stock", "2026-12-12 20:30", true},
      {7035, "Omar Khaled", 44.0, "cash", "unpaid", "", "2026-12-12 11:20", false},
      {7028, "Mona Adel", 180.75, "card", "refunded", "Late delivery", "2026-12-11 22:05", true},
      {7021, "Laila Mostafa", 75.0, "cash", "unpaid", "Duplicate order", "2026-12-11 17:40", false},
      {7015, "Karim Samir", 133.0, "wallet", "refunded", "", "2026-12-10 19:15", true},
      {7009, "Nour Hassan", 61.5, "cash", "unpaid", "Address outside the zone", "2026-12-10 12:00", false},
      {7003, "Mostafa Anwar", 240.0, "card", "refunded", "Customer asked to cancel", "2026-12-09 20:50", true},
      {6998, "Youssef Nabil", 39.0, "cash", "unpaid", "", "2026-12-09 14:30", false},
      {6991, "Mona Adel", 99.0, "card", "refunded", "Missing items", "2026-12-08 21:10", true},
      {6985, "Salma Fouad", 150.0, "cash", "unpaid", "Customer not answering", "2026-12-08 16:25", false},
  };
  Json list = Json::array();
  for (const Return& item : returns) {
    list.push_back(Json{{"id", item.id}, {"customer", item.customer}, {"total", item.total}, {"payment_method", item.method},
                        {"payment_status", item.status}, {"cancel_reason", item.reason}, {"updated_at", item.updated},
                        {"is_refunded", item.refunded}});
  }
  return list;
}

bool demoInsightsMatch(const Json& item, const QString& search, std::initializer_list<const char*> keys) {
  if (search.isEmpty()) return true;
  for (const char* key : keys) {
    const Json& value = item[key];
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
    if (text.contains(search, Qt::CaseInsensitive)) return true;
  }
  return false;
}

struct DemoInsightsStore {
  Json savedReplies = Json::array({Json{{"id", 1}, {"title", "Thank you"}, {"body", "Thank you for your kind words, see you again soon!"}},
                                   Json{{"id", 2}, {"title", "Late order"}, {"body", "We are sorry for the delay. Your next delivery is on us."}}});
  int nextReplyId = 3;
};

}  // namespace

Json& DemoState::sellerReviews() {
  if (!m_sellerReviews.is_array()) m_sellerReviews = demoReviews();
  return m_sellerReviews;
}

Json demoSellerRatingSummary(DemoState& state) {
  const Json& reviews = state.sellerReviews();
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
    distribution.push_back(Json{{"label", std::to_string(rating) + (rating == 1 ? " star" : " stars")},
                                {"percent", total > 0 ? int(std::lround(stars[rating] * 100.0 / total)) : 0}});
  }
  return Json{{"avg", total > 0 ? std::round(sum * 10.0 / total) / 10 : 0.0}, {"total", total}, {"distribution", distribution}};
}

void installDemoSellerInsightRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto store = std::make_shared<DemoInsightsStore>();
  const auto forbidden = [] { return FakeResponse::json(403, Json{{"message", "Forbidden."}}); };

  service.on("GET", QStringLiteral("/api/seller/ratings"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    Json body = demoInsightsPage(state->sellerReviews(), request, 6, "reviews");
    body.update(demoSellerRatingSummary(*state));
    return FakeResponse::json(200, body);
  });
  service.on("POST", QStringLiteral("/api/seller/reviews/*"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    const QStringList parts = request.path.split(QLatin1Char('/'));
    const QString id = parts.size() >= 2 ? parts.at(parts.size() - 2) : QString();
    const QString reply = demoFormField(request, "reply");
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
    Json item{{"id", store->nextReplyId++}, {"title", demoFormField(request, "title").toStdString()},
              {"body", demoFormField(request, "body").toStdString()}};
    store->savedReplies.push_back(item);
    return FakeResponse::json(201, Json{{"item", item}});
  });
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
    item["title"] = demoFormField(request, "title").toStdString();
    item["body"] = demoFormField(request, "body").toStdString();
    return FakeResponse::json(200, Json{{"item", item}});
  });
  service.on("DELETE", QStringLiteral("/api/seller/saved-replies/*"), [state, store, forbidden, savedReplyIndex](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    const int index = savedReplyIndex(request);
    if (index < 0) return FakeResponse::json(404, Json{{"message", "Not found."}});
    store->savedReplies.erase(store->savedReplies.begin() + index);
    return FakeResponse::json(200, Json{{"message", "Deleted."}});
  });

  service.on("GET", QStringLiteral("/api/seller/customer-insights"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    Json customers = Json::array();
    for (const DemoInsightCustomer& customer : kDemoInsightCustomers) {
      customers.push_back(Json{{"customer_id", std::to_string(customer.id)}, {"customer", customer.name},
                               {"orders_count", customer.orders}, {"total_spend", customer.spend},
                               {"avg_basket", customer.orders > 0 ? customer.spend / customer.orders : 0.0}});
    }
    return FakeResponse::json(200, Json{{"customers", customers}});
  });
  service.on("GET", QStringLiteral("/api/seller/customer-insights/*"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    const QString id = QUrl::fromPercentEncoding(request.path.section(QLatin1Char('/'), -1).toUtf8());
    for (const DemoInsightCustomer& customer : kDemoInsightCustomers) {
      if (QString::number(customer.id) == id) return FakeResponse::json(200, demoInsightDetail(customer, state->sellerReviews()));
    }
    return FakeResponse::json(404, Json{{"message", "Customer not found."}});
  });

  service.on("GET", QStringLiteral("/api/seller/staff-activity"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    const QString actor = request.queryValue("actor").value_or(QString()).trimmed();
    const QString action = request.queryValue("action").value_or(QString()).trimmed();
    Json matching = Json::array();
    for (const Json& item : demoStaffActivity()) {
      if (!actor.isEmpty() && actor != QLatin1String("all") && QString::fromStdString(item["actor"].get<std::string>()) != actor) continue;
      if (!action.isEmpty() && action != QLatin1String("all") && QString::fromStdString(item["action_key"].get<std::string>()) != action) continue;
      matching.push_back(item);
    }
    Json body = demoInsightsPage(matching, request, 12, "items");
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
      if (demoInsightsMatch(item, search, {"product"})) matching.push_back(item);
    }
    return FakeResponse::json(200, demoInsightsPage(matching, request, 12, "items"));
  });

  service.on("GET", QStringLiteral("/api/seller/returns-refunds"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
    const QString search = request.queryValue("search").value_or(QString()).trimmed();
    Json matching = Json::array();
    for (const Json& item : demoReturns()) {
      if (demoInsightsMatch(item, search, {"id", "customer"})) matching.push_back(item);
    }
    return FakeResponse::json(200, demoInsightsPage(matching, request, 12, "items"));
  });

  service.on("GET", QStringLiteral("/api/seller/promotion-analytics"), [state, forbidden](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!demoInsightsIsSeller(state, request)) return forbidden();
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
