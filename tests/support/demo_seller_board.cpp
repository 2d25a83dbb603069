// The demo seller's order board: hand-made orders in every lane beside the generated ones (a new
// pending order every two minutes), the store's drivers, and the endpoints that move an order on;
// the order detail's delivery operations, tracking, products and item edits; and the archive of
// the last months' orders.
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QHash>
#include <QStringList>

namespace kivo::test {

namespace {

// The price is for one unit: order 7103 has three Koshari at 70 and a total of 210. Options
// default to an empty array, so readers find the key on every line built here.
Json demoBoardItem(int id, const char* name, int qty, double price, Json options = Json::array(), const char* notes = "") {
  return Json{{"id", id}, {"name", name}, {"qty", qty}, {"price", price}, {"selected_options", std::move(options)}, {"notes", notes}};
}

// The price delta is 0 for each label, so choosing these options does not change what a line
// costs.
Json demoOptionGroup(const char* name, std::vector<const char*> labels) {
  Json values = Json::array();
  for (const char* label : labels) values.push_back(Json{{"label", label}, {"priceDelta", 0}});
  return Json{{"groupName", name}, {"values", std::move(values)}};
}

}  // namespace

// Every time is counted back from the moment passed in. The handlers pass the start of the board,
// so an order keeps its creation time while the clock runs on.
Json demoBoardOrders(const QDateTime& now) {
  // Gives UTC text: six minutes before 12:00:00 UTC is 11:54:00Z.
  const auto at = [&now](int minutesAgo) { return now.addSecs(-60 * minutesAgo).toUTC().toString(Qt::ISODate).toStdString(); };
  Json orders = Json::array();
  // The order with the most text: option groups, a note on a line, a note on the order and an
  // alert message in Arabic, which has to stay UTF-8 on its way out.
  orders.push_back(Json{{"id", 7101}, {"display_id", "ORD-7101"}, {"status", "pending"}, {"fulfillment_type", "delivery"},
                        {"customerName", "Mona Adel"}, {"phone", "01001234567"}, {"address", "12 Tahrir St, Dokki, Giza"},
                        {"total", 1250}, {"payment_method", "cash"}, {"created_at", at(6)},
                        {"notes", "Please ring twice, the bell is weak."},
                        {"store_order_alert_message", "يرجى التأكد من تغليف الطلب جيداً قبل التسليم."},
                        {"items", Json::array({demoBoardItem(1, "Chicken shawarma", 2, 95,
                                                             Json::array({demoOptionGroup("Size", {"Large"}),
                                                                          demoOptionGroup("Extras", {"Garlic", "Pickles"})})),
                                               demoBoardItem(2, "Fresh orange juice", 1, 45, Json::array(), "No sugar")})}});
  // A pickup, so it has no address and stays off the delivery operations; it needs a manual
  // deposit and already has the receipt.
  orders.push_back(Json{{"id", 7102}, {"display_id", "ORD-7102"}, {"status", "pending"}, {"fulfillment_type", "pickup"},
                        {"customerName", "Karim Samir"}, {"phone", "01117654321"}, {"total", 340.5}, {"payment_method", "card"},
                        {"created_at", at(3)}, {"manual_deposit_required", true},
                        {"manual_deposit_receipt_url", "storage/demo/orders/deposit-7102.svg"},
                        {"items", Json::array({demoBoardItem(3, "Family pizza", 1, 340.5,
                                                             Json::array({demoOptionGroup("Crust", {"Thin"})}))})}});
  // Preparation was set to 30 minutes, and the driver was notified 8 minutes after the order was
  // placed (18 minus 10 minutes ago).
  orders.push_back(Json{{"id", 7103}, {"display_id", "ORD-7103"}, {"status", "confirmed"}, {"fulfillment_type", "delivery"},
                        {"customerName", "Hoda Farouk"}, {"phone", "01229988776"}, {"address", "5 Nile Corniche, Maadi, Cairo"},
                        {"total", 210}, {"payment_method", "cash"}, {"created_at", at(18)}, {"prep_minutes", 30},
                        {"prep_driver_notified_at", at(10)},
                        {"items", Json::array({demoBoardItem(4, "Koshari", 3, 70)})}});
  orders.push_back(Json{{"id", 7104}, {"display_id", "ORD-7104"}, {"status", "preparing"}, {"fulfillment_type", "delivery"},
                        {"customerName", "Tamer Hosny"}, {"phone", "01005553322"}, {"address", "22 Abbas El Akkad, Nasr City"},
                        {"total", 480}, {"payment_method", "cash"}, {"created_at", at(25)},
                        {"delivery_note", "Leave with the doorman."},
                        {"items", Json::array({demoBoardItem(5, "Grilled kofta", 2, 240)})}});
  orders.push_back(Json{{"id", 7105}, {"display_id", "ORD-7105"}, {"status", "preparing"}, {"fulfillment_type", "pickup"},
                        {"customerName", "Laila Mostafa"}, {"phone", "01550001122"}, {"total", 95}, {"payment_method", "cash"},
                        {"created_at", at(14)}, {"items", Json::array({demoBoardItem(6, "Falafel sandwich", 5, 19)})}});
  // The one order here with a driver from the start, so its tracking answers with one at once. It
  // also carries both ends of the trip as coordinates.
  orders.push_back(Json{{"id", 7106}, {"display_id", "ORD-7106"}, {"status", "out_for_delivery"}, {"fulfillment_type", "delivery"},
                        {"customerName", "Ahmed Zaki"}, {"phone", "01012223344"}, {"address", "9 Mohamed Mazhar, Zamalek, Cairo"},
                        {"total", 615}, {"payment_method", "cash"}, {"created_at", at(41)}, {"driver_name", "Sayed Ali"},
                        {"driver_phone", "01099887766"}, {"seller_lat", 30.0444}, {"seller_lng", 31.2357},
                        {"seller_location_label", "Kivo Demo Kitchen, Downtown"}, {"customer_lat", 30.0626},
                        {"customer_lng", 31.2197}, {"customer_location_label", "Zamalek, building 9"},
                        {"items", Json::array({demoBoardItem(7, "Mixed grill tray", 1, 615)})}});
  // Managed by the seller but without a driver yet, which leaves it for assign-delivery-driver to
  // fill in.
  orders.push_back(Json{{"id", 7107}, {"display_id", "ORD-7107"}, {"status", "assigned_to_delivery"},
                        {"fulfillment_type", "delivery"}, {"delivery_management_mode", "seller_managed"},
                        {"customerName", "Rania Youssef"}, {"phone", "01277766655"}, {"address", "3 Gameat El Dowal, Mohandessin"},
                        {"total", 150}, {"payment_method", "cash"}, {"cash_settlement_mode", "seller"}, {"created_at", at(33)},
                        {"items", Json::array({demoBoardItem(8, "Lentil soup", 2, 75)})}});
  // The counterpart of 7107 under platform management, also without a driver. Its id skips 7109,
  // which the archive uses; ids have to stay unique because changes are stored by id.
  orders.push_back(Json{{"id", 7110}, {"display_id", "ORD-7110"}, {"status", "assigned_to_delivery"},
                        {"fulfillment_type", "delivery"}, {"delivery_management_mode", "platform"},
                        {"customerName", "Salma Khaled"}, {"phone", "01288877766"}, {"address", "7 Makram Ebeid, Nasr City, Cairo"},
                        {"total", 265}, {"payment_method", "cash"}, {"created_at", at(16)},
                        {"items", Json::array({demoBoardItem(10, "Chicken fatteh", 1, 265)})}});
  // Still waiting for its card payment, so the delivery operations leave it out although it is a
  // delivery.
  orders.push_back(Json{{"id", 7108}, {"display_id", "ORD-7108"}, {"status", "awaiting_payment"}, {"fulfillment_type", "delivery"},
                        {"customerName", "Omar Nabil"}, {"phone", "01033344455"}, {"address", "40 Salah Salem, Heliopolis"},
                        {"total", 720}, {"payment_method", "card"}, {"created_at", at(2)},
                        {"items", Json::array({demoBoardItem(9, "Seafood platter", 1, 720)})}});
  return orders;
}

// Dates go by calendar days back from the given moment, so the archive looks equally recent on
// whatever day the demo starts.
Json demoArchiveOrders(const QDateTime& now) {
  // The hour is local and the minute fixed at 15, converted to UTC afterwards: (1, 12) is
  // yesterday at 12:15 local time.
  const auto at = [&now](int daysAgo, int hour) {
    const QDateTime day = now.toLocalTime().addDays(-daysAgo);
    return QDateTime(day.date(), QTime(hour, 15)).toUTC().toString(Qt::ISODate).toStdString();
  };
  Json orders = Json::array();
  // The fullest order of the archive, with proof of delivery, notes, an edit reason and an
  // answered review. Its lines add up to its total: 2 x 95 + 3 x 45 + 60 = 385.
  orders.push_back(Json{{"id", 7109}, {"display_id", "ORD-7109"}, {"status", "delivered"}, {"source", "app"},
                        {"fulfillment_type", "delivery"}, {"customerName", "Nour Hassan"}, {"phone", "01066677788"},
                        {"address", "18 Road 9, Maadi, Cairo"}, {"total", 385}, {"platform_fee_seller", 19.25},
                        {"payment_method", "cash"}, {"cash_settlement_mode", "seller"}, {"delivery_user_id", 61},
                        {"created_at", at(0, 9)}, {"delivery_note", "Handed to the customer at the door."},
                        {"deliveryProofImage", "storage/demo/orders/proof-7109.svg"},
                        {"customer_note", "Extra napkins, please."},
                        {"seller_edit_reason", "Customer asked for one more juice."},
                        {"seller_review", {{"customer", "Nour Hassan"}, {"rating", 4}, {"comment", "Hot and on time."},
                                           {"time", "2 hours ago"}, {"reply", "Thank you, Nour!"}}},
                        {"items", Json::array({demoBoardItem(21, "Chicken shawarma", 2, 95,
                                                             Json::array({demoOptionGroup("Size", {"Large"}),
                                                                          demoOptionGroup("Extras", {"Garlic"})})),
                                               demoBoardItem(22, "Fresh orange juice", 3, 45, Json::array(), "No ice"),
                                               demoBoardItem(23, "Baklava box", 1, 60)})}});
  // The store's orders of the days before, newest first: those the ratings, the customers' pages,
  // the returns and the drivers' cash name are these.
  struct Past {
    // Has to be unused by the board and the rest of the archive, since lookups stop at the first
    // order with an id.
    int id;
    int daysAgo;
    int hour;
    const char* status;
    const char* source;
    // False makes the order a pickup, whether it came from the app or the shop.
    bool delivery;
    // May be empty, as for order 7052; the name is then sent as an empty text.
    const char* customer;
    double total;
    const char* payment;
    // Has to be spelled as in the drivers list below the table; an empty text means that no driver
    // is recorded.
    const char* driver;
  };
  // The rows are sent in this order without sorting. Orders 7088, 7091, 7093, 7095 and 7097 are
  // also named by demoCashRemittances, which takes its amounts from their totals, so changing
  // these rows changes the drivers' cash too.
  const Past past[] = {
      {7098, 1, 12, "delivered", "app", true, "Mona Adel", 212.5, "cash", "Sayed Ali"},
      {7097, 1, 15, "delivered", "app", true, "Laila Mostafa", 150, "cash", "Adel Mansour"},
      {7096, 1, 10, "delivered", "app", true, "Omar Khaled", 168, "card", "Fathy Gamal"},
      {7095, 2, 20, "delivered", "app", true, "Ahmed Zaki", 320, "cash", "Ibrahim Saad"},
      {7093, 2, 19, "delivered", "app", true, "Salma Fouad", 185.5, "cash", "Ibrahim Saad"},
      {7091, 2, 13, "delivered", "app", true, "Rania Youssef", 275, "cash", "Adel Mansour"},
      {7088, 2, 17, "delivered", "app", true, "Hana Sherif", 410, "cash", "Ibrahim Saad"},
      {7086, 2, 18, "delivered", "app", true, "Youssef Nabil", 96, "cash", "Fathy Gamal"},
      {7080, 2, 14, "delivered", "app", true, "Karim Samir", 96, "wallet", "Sayed Ali"},
      {7090, 3, 13, "delivered", "shop", false, "Walk-in customer", 120, "cash", ""},
      {7071, 3, 21, "delivered", "app", true, "Nour Hassan", 138, "cash", "Sayed Ali"},
      {7066, 3, 18, "cancelled", "app", true, "Ahmed Ragab", 148, "card", ""},
      {7059, 3, 14, "cancelled", "app", true, "Hana Sherif", 96.5, "cash", ""},
      {7053, 4, 20, "cancelled", "app", true, "Salma Fouad", 212.25, "wallet", ""},
      {7050, 4, 11, "delivered", "app", false, "Tamer Wagdy", 64, "cash", ""},
      {7047, 4, 13, "cancelled", "app", true, "Tamer Wagdy", 57, "cash", ""},
      {7044, 5, 19, "delivered", "app", true, "Rana Ezzat", 132, "card", "Sayed Ali"},
      {7041, 5, 20, "cancelled", "app", true, "Rana Ezzat", 320, "card", ""},
      {7039, 5, 12, "delivered", "app", true, "Mostafa Anwar", 240.5, "cash", "Fathy Gamal"},
      {7035, 5, 11, "cancelled", "app", true, "Omar Khaled", 44, "cash", ""},
      {7028, 6, 21, "cancelled", "app", true, "Mona Adel", 180.75, "card", ""},
      {7021, 6, 17, "cancelled", "app", true, "Laila Mostafa", 75, "cash", ""},
      {7015, 7, 19, "cancelled", "app", true, "Karim Samir", 133, "wallet", ""},
      {7009, 7, 12, "cancelled", "app", true, "Nour Hassan", 61.5, "cash", ""},
      {7003, 8, 20, "cancelled", "app", true, "Mostafa Anwar", 240, "card", ""},
      {6998, 8, 14, "cancelled", "app", true, "Youssef Nabil", 39, "cash", ""},
      {7081, 9, 13, "cancelled", "app", true, "Sara Ali", 260, "cash", ""},
      {6991, 9, 21, "cancelled", "app", true, "Mona Adel", 99, "card", ""},
      {6985, 9, 16, "cancelled", "app", true, "Salma Fouad", 150, "cash", ""},
      {7064, 21, 13, "delivered", "app", false, "Youssef Adel", 540, "cash", ""},
      {7052, 38, 13, "delivered", "shop", false, "", 75, "cash", ""},
      {7043, 45, 13, "cancelled", "app", true, "Mai Ezzat", 310, "cash", ""},
      {7031, 63, 13, "delivered", "app", true, "Hany Salah", 990, "cash", ""},
      {7020, 70, 13, "delivered", "shop", false, "Walk-in customer", 150, "cash", ""},
      {7011, 96, 13, "delivered", "app", true, "Dina Omar", 205, "cash", ""},
  };
  // The store's drivers and the platform's who carried its orders.
  const std::pair<const char*, int> drivers[] = {{"Sayed Ali", 61}, {"Fathy Gamal", 63}, {"Ibrahim Saad", 71}, {"Adel Mansour", 72}};
  for (const Past& order : past) {
    const std::string created = at(order.daysAgo, order.hour);
    // Past orders get a single line of two portions at half the total each, so line and total
    // agree: 212.5 is 2 x 106.25. The line id is the order id times ten, 70980 for order 7098.
    Json row{{"id", order.id}, {"display_id", "ORD-" + std::to_string(order.id)}, {"status", order.status},
             {"source", order.source}, {"fulfillment_type", order.delivery ? "delivery" : "pickup"},
             {"customerName", order.customer}, {"total", order.total}, {"payment_method", order.payment},
             {"created_at", created}, {"created_at_iso", created},
             {"items", Json::array({demoBoardItem(order.id * 10, "Koshari", 2, order.total / 2)})}};
    for (const auto& [name, id] : drivers) {
      // An order without a driver matches no name and gets neither key; the tracking route relies
      // on driver_name being absent, not empty.
      if (std::string(order.driver) == name) {
        row["delivery_user_id"] = id;
        row["driver_name"] = name;
      }
    }
    orders.push_back(std::move(row));
  }
  return orders;
}

namespace {


// What a run of the demo can change. The orders themselves are rebuilt from the start time on
// every request, and only the differences are kept here. The route handlers own it together.
struct DemoBoardState {
  // Fixed once at installation: the creation times and the number of generated orders are measured
  // from it.
  QDateTime start;
  // Holds only the top-level fields that were set, and lies over the rebuilt order each time it is
  // read.
  QHash<QString, Json> changes;  // order id -> fields changed since the start
  Json drivers;                  // the store's own drivers, added and removed for the run
  Json remittances;              // the drivers' cash for the store, confirmed for the run
  // Starts above the seeded ids 61 to 63 and only grows, so a removed driver's id is not given out
  // again.
  std::int64_t nextDriverId = 70;
};

Json demoBoardDrivers();
Json demoCashRemittances(const QDateTime& start);

// False both for nobody signed in and for any account but the demo seller; most routes below
// answer the two alike.
bool demoBoardSeller(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  const DemoAccount* account = state->signedInAccount(request);
  return account && account->email == QLatin1String(kDemoSellerEmail);
}

// Every order of the board as it stands now, changes applied, newest first.
Json demoBoardAll(const DemoBoardState& board, const QDateTime& now) {
  // Built afresh on each call, so editing the returned orders has no lasting effect; a change has
  // to go through board.changes.
  Json all = Json::array();
  // The seconds since the start are what lets new orders appear as the clock moves on.
  Json generated = demoSellerOrdersAt(board.start.secsTo(now), board.start);
  for (Json& order : generated) {
    // The hand-made orders and the delivery operations use customerName, so the generated ones get
    // their name under that key as well.
    if (order.contains("customer_name")) order["customerName"] = order["customer_name"];
  }
  // The newest generated order first, then the board's own, then the older generated ones.
  if (!generated.empty()) all.push_back(generated.at(0));
  for (const Json& order : demoBoardOrders(board.start)) all.push_back(order);
  // Starts at 1 because the newest one is already in; with none generated the loop does not run.
  for (std::size_t i = 1; i < generated.size(); ++i) all.push_back(generated.at(i));
  for (Json& order : all) {
    const QString id = QString::number(order.at("id").get<std::int64_t>());
    // The merge replaces whole top-level fields, so edited items take the place of the old list
    // instead of mixing with it. It comes last so that a change wins over the rebuilt value.
    if (const auto it = board.changes.constFind(id); it != board.changes.constEnd()) order.update(it.value());
  }
  return all;
}

// The archive as it stands now: the board's orders, then the past ones, changes applied.
Json demoArchiveAll(const DemoBoardState& board, const QDateTime& now) {
  Json all = demoBoardAll(board, now);
  for (Json order : demoArchiveOrders(board.start)) {
    const QString id = QString::number(order.at("id").get<std::int64_t>());
    // The board's orders came with their changes already applied; the past ones need the same step
    // here.
    if (const auto it = board.changes.constFind(id); it != board.changes.constEnd()) order.update(it.value());
    all.push_back(std::move(order));
  }
  return all;
}

// Finds an order of the board or the archive with its changes applied, and returns a copy. Ids are
// compared as text, so a path segment that is no number simply finds nothing.
std::optional<Json> demoBoardOrder(const DemoBoardState& board, const QDateTime& now, const QString& id) {
  for (const Json& order : demoArchiveAll(board, now)) {
    if (QString::number(order.at("id").get<std::int64_t>()) == id) return order;
  }
  return std::nullopt;
}

bool demoArchiveMatches(const Json& order, const QString& scope, const QString& source) {
  const QString status = QString::fromStdString(order.value("status", std::string()));
  // An order without a source counts as coming from the app, which covers the hand-made orders of
  // the board.
  const QString orderSource = QString::fromStdString(order.value("source", std::string("app")));
  // Any other value, such as the default "all", leaves the source unfiltered.
  if (source == QLatin1String("app") || source == QLatin1String("shop")) {
    if (orderSource != source) return false;
  }
  if (scope == QLatin1String("delivered")) return status == QLatin1String("delivered");
  if (scope == QLatin1String("cancelled")) return status == QLatin1String("cancelled");
  // Everything not yet finished is current, including orders that still await payment. A scope not
  // named here lets every order through.
  if (scope == QLatin1String("current")) return status != QLatin1String("delivered") && status != QLatin1String("cancelled");
  return true;
}

// The order's lines after an edit: kept lines keep their name and price, added ones are priced
// from the catalogue with their options.
Json demoEditedItems(const Json& order, const Json& lines, const Json& catalogue) {
  Json items = Json::array();
  std::int64_t nextId = 90000;
  for (const Json& line : lines) {
    if (!line.is_object()) continue;
    Json item;
    // A line that names an existing item starts as a copy of it. If the id is not found, the item
    // stays null and the product lookup below gets its turn.
    if (line.contains("item_id") && line["item_id"].is_number_integer()) {
      for (const Json& existing : order.value("items", Json::array())) {
        if (existing.value("id", Json()) == line["item_id"]) item = existing;
      }
    }
    if (item.is_null()) {
      for (const Json& product : catalogue) {
        // A line without a product id compares as null here and so matches no product that has an
        // id.
        if (product["id"] != line.value("product_id", Json())) continue;
        double price = product["price"].get<double>();
        // Groups are applied in the order sent. With a price of 100, an absolute group whose first
        // value is 140 sets it to 140, and a following group with a total delta of 15 brings it to
        // 155.
        for (const Json& group : line.value("selected_options", Json::array())) {
          if (group.value("pricingMode", std::string()) == "absolute" && !group.value("values", Json::array()).empty()) {
            // In an absolute group the priceDelta is the new price itself, not an addition;
            // without one the price so far stays.
            price = group["values"][0].value("priceDelta", price);
          } else {
            price += group.value("priceDeltaTotal", 0.0);
          }
        }
        item = Json{{"id", nextId++}, {"product_id", product["id"]}, {"name", product["name"]}, {"price", price}};
      }
    }
    // A line that matches neither an item nor a product is dropped. If that leaves no lines, the
    // caller refuses the edit.
    if (item.is_null()) continue;
    // Quantity and notes come from the edit alone: left out, they become 1 and empty, even on a
    // kept line.
    item["qty"] = line.value("quantity", 1);
    item["notes"] = line.value("notes", std::string());
    // Options, in contrast, fall back to those the kept line already had.
    item["selected_options"] = line.value("selected_options", item.value("selected_options", Json::array()));
    items.push_back(std::move(item));
  }
  return items;
}

// The delivery operations board over the board's own delivery orders as they stand now: one
// with a platform driver, one for the store's drivers, one waiting for a platform driver and the
// ones still being prepared.
Json demoDeliveryOps(const DemoBoardState& board, const QDateTime& now) {
  // The generated orders have no place on this board, so the ids of the hand-made ones are
  // collected to tell them apart.
  QStringList own;
  for (const Json& order : demoBoardOrders(board.start)) own << QString::number(order.at("id").get<std::int64_t>());
  Json assignments = Json::array();
  for (const Json& order : demoBoardAll(board, now)) {
    const QString id = QString::number(order.at("id").get<std::int64_t>());
    const std::string status = order.value("status", std::string());
    if (!own.contains(id) || order.value("fulfillment_type", std::string()) != "delivery") continue;
    // At the start this leaves six deliveries: 7101, 7103, 7104, 7106, 7107 and 7110. An order
    // drops out once its status becomes delivered or cancelled.
    if (status == "delivered" || status == "cancelled" || status == "awaiting_payment") continue;
    // The arrival time follows the status alone: 12 minutes on the way, 20 once picked up and 35
    // for all else. An order without a management mode counts as the platform's.
    Json assignment{{"id", order["id"]},
                    {"orderId", "SO-" + id.toStdString()},
                    {"customer", order.value("customerName", std::string())},
                    {"address", order.value("address", std::string())},
                    {"driver", order.value("driver_name", std::string())},
                    {"delivery_management_mode", order.value("delivery_management_mode", std::string("platform"))},
                    {"status", status},
                    {"eta", status == "out_for_delivery" ? "12 min" : status == "picked_up" ? "20 min" : "35 min"}};
    // The key is left out, not sent as null, when the order names no driver id.
    if (order.contains("delivery_user_id")) assignment["delivery_id"] = order["delivery_user_id"];
    assignments.push_back(std::move(assignment));
  }
  // The store's drivers are the live list, so additions and removals show up here. The nearby ones
  // are fixed, and the second has no distance, so a reader has to cope without one.
  return Json{{"assignments", std::move(assignments)},
              {"internal_drivers", board.drivers},
              {"nearby_drivers", Json::array({Json{{"id", 501}, {"name", "Karim Fathy"}, {"phone", "01234509876"},
                                                   {"vehicle", "motorcycle"}, {"capacity", 2}, {"distance_km", 1.4}},
                                              Json{{"id", 502}, {"name", "Hassan Mourad"}, {"phone", "01556667778"},
                                                   {"vehicle", "bicycle"}, {"capacity", 1}}})}};
}

// The list the run starts with: a driver busy with an order, a free one and an inactive one. The
// ids 61 and 63 are those the archive uses for the same names.
Json demoBoardDrivers() {
  return Json::array({Json{{"id", 61}, {"name", "Sayed Ali"}, {"phone", "01099887766"}, {"is_active", true}, {"available", false},
                           {"has_active_order", true}},
                      Json{{"id", 63}, {"name", "Fathy Gamal"}, {"phone", "01211122233"}, {"is_active", true}, {"available", true},
                           {"has_active_order", false}},
                      Json{{"id", 62}, {"name", "Mahmoud Ezz"}, {"phone", "01144455566"}, {"is_active", false},
                           {"available", false}, {"has_active_order", false}}});
}

// Two drivers of the platform holding the store's cash (the store settles cash itself) for orders
// of the archive: a due order, a remitted one and a confirmed one for the first, two due orders for
// the second, each for the order's total.
Json demoCashRemittances(const QDateTime& start) {
  const std::string earlier = start.addSecs(-3 * 3600).toUTC().toString(Qt::ISODate).toStdString();
  const Json archive = demoArchiveOrders(start);
  // Takes the amount from the archived order, so it cannot drift from the order's total; an id
  // that is not in the archive would get no amount. With display false, the row carries only the
  // bare order id.
  const auto cash = [&archive](int id, const char* status, bool display = true) {
    Json row{{"order_id", id}, {"status", status}};
    for (const Json& order : archive) {
      if (order.value("id", 0) == id) row["amount"] = order["total"];
    }
    if (display) row["display_id"] = "ORD-" + std::to_string(id);
    return row;
  };
  // Settled from the start, three hours before it, so it never counts towards a later
  // confirmation.
  Json confirmed = cash(7088, "confirmed");
  confirmed["confirmed_at"] = earlier;
  // Order 7097 comes without a display id, and the second driver's number is under "phone" where
  // the first has "driver_phone", so readers meet both forms.
  return Json{{"cash_settlement_mode", "store"},
              {"remittances",
               Json::array({Json{{"delivery_id", 71}, {"driver_name", "Ibrahim Saad"}, {"driver_phone", "01012121212"},
                                 {"orders", Json::array({cash(7095, "due"), cash(7093, "remitted"), confirmed})}},
                            Json{{"delivery_id", 72}, {"driver_name", "Adel Mansour"}, {"phone", "01198989898"},
                                 {"orders", Json::array({cash(7097, "due", false), cash(7091, "due")})}}})}};
}

}  // namespace

// Without a clock of its own it uses the state's, which then has to be set. Installing also
// replaces the state's two order callbacks, so the latest installation is the one they answer for.
void installDemoSellerBoardRoutes(FakeService& service, const std::shared_ptr<DemoState>& state, std::function<QDateTime()> now) {
  if (!now) now = state->now;
  auto board = std::make_shared<DemoBoardState>();
  // Set before the remittances are built, because they look up the archive of this same moment.
  board->start = now();
  board->drivers = demoBoardDrivers();
  board->remittances = demoCashRemittances(board->start);
  // The handlers keep the board alive, while the state only holds it weakly. Once they are gone,
  // the callback answers with an empty array.
  state->sellerOrders = [weak = std::weak_ptr<DemoBoardState>(board), now] {
    const std::shared_ptr<DemoBoardState> held = weak.lock();
    return held ? demoArchiveAll(*held, now()) : Json::array();
  };
  // The same without the past orders, for callers that want the board alone.
  state->sellerBoardOrders = [weak = std::weak_ptr<DemoBoardState>(board), now] {
    const std::shared_ptr<DemoBoardState> held = weak.lock();
    return held ? demoBoardAll(*held, now()) : Json::array();
  };

  service.on("GET", QStringLiteral("/api/seller/orders"), [state, board, now](const RecordedRequest& request) {
    // Any signed-in account is answered here; one that is not the demo seller gets an empty list
    // instead of a refusal.
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    Json orders = Json::array();
    if (demoBoardSeller(state, request)) {
      const std::optional<QString> scope = request.queryValue("scope");
      if (scope) {
        // The archive asks with a scope; the board never does.
        const QString source = request.queryValue("source").value_or(QStringLiteral("all"));
        for (const Json& order : demoArchiveAll(*board, now())) {
          if (demoArchiveMatches(order, *scope, source)) orders.push_back(order);
        }
      } else {
        orders = demoBoardAll(*board, now());
      }
    }
    // Text that is no number reads as 0 and becomes 1, and anything above 100 becomes 100; without
    // the parameter a page has 10 orders.
    const std::int64_t perPage = std::clamp<std::int64_t>(request.queryValue("per_page").value_or("10").toLongLong(), 1, 100);
    const std::int64_t total = static_cast<std::int64_t>(orders.size());
    // Rounds up, so 44 orders at 10 a page make (44 + 9) / 10 = 5 pages. At least one page keeps
    // the clamp below valid for an empty list.
    const std::int64_t last = std::max<std::int64_t>(1, (total + perPage - 1) / perPage);
    const std::int64_t page = std::clamp<std::int64_t>(request.queryValue("page").value_or("1").toLongLong(), 1, last);
    Json shown = Json::array();
    // The end is the smaller of the total and the page's end, so page 5 of 44 orders runs from 40
    // to 43.
    for (std::int64_t i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) shown.push_back(orders.at(i));
    return FakeResponse::json(200, Json{{"orders", shown},
                                        {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}});
  });

  service.on("GET", QStringLiteral("/api/seller/delivery-drivers"), [state, board](const RecordedRequest& request) {
    if (!demoBoardSeller(state, request)) return demoUnauthenticated();
    return FakeResponse::json(200, Json{{"drivers", board->drivers}});
  });
  service.on("POST", QStringLiteral("/api/seller/delivery-drivers"), [state, board](const RecordedRequest& request) {
    if (!demoBoardSeller(state, request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    // The JSON value() call throws on anything but an object, so a body such as an array is read
    // as two empty texts and refused below.
    const std::string name = body.is_object() ? body.value("full_name", std::string()) : std::string();
    const std::string phone = body.is_object() ? body.value("phone", std::string()) : std::string();
    // Trimming serves the check only; the name and phone are stored as they were sent.
    if (QString::fromStdString(name).trimmed().isEmpty() || QString::fromStdString(phone).trimmed().isEmpty()) {
      return FakeResponse::json(422, Json{{"message", "The name and the phone are required."}});
    }
    board->drivers.push_back(Json{{"id", board->nextDriverId++}, {"name", name}, {"phone", phone}, {"is_active", true},
                                  {"available", true}, {"has_active_order", false}});
    // Answers with the whole list, so the client can replace its own without asking again.
    return FakeResponse::json(201, Json{{"drivers", board->drivers}});
  });
  service.on("DELETE", QStringLiteral("/api/seller/delivery-drivers/*"), [state, board](const RecordedRequest& request) {
    if (!demoBoardSeller(state, request)) return demoUnauthenticated();
    const QString id = request.path.mid(QStringLiteral("/api/seller/delivery-drivers/").size());
    Json kept = Json::array();
    for (const Json& driver : board->drivers) {
      if (QString::number(driver.value("id", std::int64_t(0))) != id) kept.push_back(driver);
    }
    // An unchanged count means that no driver had the id, and the list is left as it is.
    if (kept.size() == board->drivers.size()) return FakeResponse::json(404, Json{{"message", "Driver not found."}});
    // Orders given to this driver earlier keep the name and phone, because assigning copied them
    // into the order's changes.
    board->drivers = std::move(kept);
    return FakeResponse::json(200, Json{{"message", "Driver removed."}});
  });

  service.on("GET", QStringLiteral("/api/seller/delivery-ops"), [state, board, now](const RecordedRequest& request) {
    if (!demoBoardSeller(state, request)) return demoUnauthenticated();
    return FakeResponse::json(200, demoDeliveryOps(*board, now()));
  });

  service.on("GET", QStringLiteral("/api/seller/cash-remittances"), [state, board](const RecordedRequest& request) {
    if (!demoBoardSeller(state, request)) return demoUnauthenticated();
    return FakeResponse::json(200, board->remittances);
  });
  // One order's cash, or every unconfirmed order of one driver.
  service.on("POST", QStringLiteral("/api/seller/cash-remittances/confirm"), [state, board, now](const RecordedRequest& request) {
    if (!demoBoardSeller(state, request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    // Turns a number into the same text as a string, so 71 and "71" name the same driver; an
    // absent key gives an empty text.
    const auto text = [&body](const char* key) {
      if (!body.is_object() || !body.contains(key)) return QString();
      const Json& value = body[key];
      return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
    };
    const QString orderId = text("order_id");
    const QString deliveryId = text("delivery_id");
    if (orderId.isEmpty() && deliveryId.isEmpty()) return FakeResponse::json(422, Json{{"message", "Choose an order or a driver."}});
    // Taken once, so all the orders confirmed by one request carry the same time.
    const std::string at = now().toUTC().toString(Qt::ISODate).toStdString();
    int confirmed = 0;
    // Walks by reference, so the new status stays in the board and the next GET shows it.
    for (Json& driver : board->remittances["remittances"]) {
      const bool wholeDriver = !deliveryId.isEmpty() && QString::fromStdString(driver["delivery_id"].dump()) == deliveryId;
      for (Json& order : driver["orders"]) {
        // Skipping these keeps their first confirmation time and leaves them out of the count.
        if (order.value("status", std::string()) == "confirmed") continue;
        // Delivery id 71 confirms 7095 and 7093 and reports 2, as 7088 is already settled. If both
        // ids are sent, the driver's orders and the named order are all confirmed.
        if (wholeDriver || (!orderId.isEmpty() && QString::fromStdString(order["order_id"].dump()) == orderId)) {
          order["status"] = "confirmed";
          order["confirmed_at"] = at;
          ++confirmed;
        }
      }
    }
    // Reached for unknown ids and also when the same confirmation is sent twice.
    if (confirmed == 0) return FakeResponse::json(404, Json{{"message", "Nothing to confirm."}});
    return FakeResponse::json(200, Json{{"message", "Confirmed."}, {"confirmed", confirmed}});
  });

  // One order and the changes of its status, driver, cash and lines.
  service.on("*", QStringLiteral("/api/seller/orders/*"), [state, board, now](const RecordedRequest& request) {
    // Every method arrives here, so the branches below tell the requests apart by method and
    // action together.
    if (!demoBoardSeller(state, request)) return demoUnauthenticated();
    // The path .../7104/status splits into the id "7104" and the action "status"; for the bare
    // order the action is empty, because value() gives an empty text past the end.
    const QStringList parts = request.path.mid(QStringLiteral("/api/seller/orders/").size()).split(QLatin1Char('/'));
    const QString id = parts.value(0);
    const QString action = parts.value(1);
    // Comes before the changes are touched, so an unknown id leaves no entry behind. The later
    // lookups of the same id depend on it too, as they use the result without checking.
    if (!demoBoardOrder(*board, now(), id)) return FakeResponse::json(404, Json{{"message", "Order not found."}});
    const Json body = request.json().value_or(Json::object());
    // A reference into the hash, so nothing may be inserted into board->changes while this handler
    // uses it. The lookups below only read.
    Json& change = board->changes[id];
    // A new entry starts as null, which the merge in demoBoardAll could not take. An empty object
    // merges as no change, so a plain GET may leave one.
    if (!change.is_object()) change = Json::object();
    if (request.method == "PUT" && action == QLatin1String("status")) {
      if (!body.contains("status") || !body["status"].is_string()) {
        return FakeResponse::json(422, Json{{"message", "The status field is required."}});
      }
      change["status"] = body["status"];
      if (body.contains("delivery_management_mode")) change["delivery_management_mode"] = body["delivery_management_mode"];
      if (body.contains("prep_minutes")) change["prep_minutes"] = body["prep_minutes"];
      // The reason being present, not the status, is what records the time of cancelling. It is
      // stored in the same field as the reason for an item edit.
      if (body.contains("cancel_reason")) {
        change["seller_edit_reason"] = body["cancel_reason"];
        change["cancelled_at"] = now().toUTC().toString(Qt::ISODate).toStdString();
      }
    } else if (request.method == "PUT" && action == QLatin1String("items")) {
      // Works on the order as it stands, so a second edit builds on the first and can refer to
      // lines that the first one added.
      const Json items = demoEditedItems(*demoBoardOrder(*board, now(), id), body.value("items", Json::array()),
                                         state->sellerProducts());
      // Returns before anything is stored, so a refused edit leaves the order as it was.
      if (items.empty()) return FakeResponse::json(422, Json{{"message", "Order must include at least one item."}});
      double total = 0;
      // The total is made anew from the lines and replaces the old one: order 7103 cut from three
      // Koshari to two goes from 210 to 140.
      for (const Json& item : items) total += item.value("price", 0.0) * item.value("qty", 1);
      change["items"] = items;
      change["total"] = total;
      change["seller_edit_reason"] = body.value("reason", std::string());
    } else if (request.method == "GET" && action == QLatin1String("tracking")) {
      const Json order = *demoBoardOrder(*board, now(), id);
      Json tracking = Json::object();
      // Without a driver the tracking is an empty object and still answers 200.
      if (order.contains("driver_name")) {
        // The phone moves into a nested user under "mobile", and is null when the order has a
        // driver but no phone.
        tracking["driver"] = Json{{"full_name", order["driver_name"]}, {"user", {{"mobile", order.value("driver_phone", Json())}}}};
      }
      return FakeResponse::json(200, Json{{"tracking", tracking}});
    } else if (request.method == "POST" && action == QLatin1String("assign-delivery-driver")) {
      for (const Json& driver : board->drivers) {
        // The id may come as a number or as text, so both 63 and "63" find Fathy Gamal.
        if (body.value("seller_delivery_driver_id", Json()) == driver["id"] ||
            body.value("seller_delivery_driver_id", Json()) == std::to_string(driver["id"].get<int>())) {
          // Only the name and phone are copied; the order's status does not change. An id that
          // matches no driver leaves the order as it was.
          change["driver_name"] = driver["name"];
          change["driver_phone"] = driver["phone"];
        }
      }
    } else if (request.method == "POST" && action == QLatin1String("cash-confirm")) {
      // Marks this order only; the drivers' remittances are kept separately and do not change with
      // it.
      change["cash_confirmed_at"] = now().toUTC().toString(Qt::ISODate).toStdString();
    } else if (!(request.method == "POST" && action == QLatin1String("request-nearby-drivers")) &&
               !(request.method == "GET" && action.isEmpty())) {
      // Asking for nearby drivers and reading the bare order pass by this and get the order
      // unchanged; any other pair of method and action ends here.
      return FakeResponse::json(404, Json{{"message", "Not Found"}});
    }
    // Looked up again after the branches, so the answer already includes what this request
    // changed.
    return FakeResponse::json(200, Json{{"message", "OK"}, {"order", *demoBoardOrder(*board, now(), id)}});
  });
}

}  // namespace kivo::test
