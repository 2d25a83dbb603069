// The demo seller's order board: hand-made orders in every lane beside the generated ones (a new
// pending order every two minutes), the store's drivers, and the endpoints that move an order on.
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QHash>
#include <QStringList>

namespace kivo::test {

namespace {

Json demoBoardItem(int id, const char* name, int qty, double price, Json options = Json::array(), const char* notes = "") {
  return Json{{"id", id}, {"name", name}, {"qty", qty}, {"price", price}, {"selected_options", std::move(options)}, {"notes", notes}};
}

Json demoOptionGroup(const char* name, std::vector<const char*> labels) {
  Json values = Json::array();
  for (const char* label : labels) values.push_back(Json{{"label", label}, {"priceDelta", 0}});
  return Json{{"groupName", name}, {"values", std::move(values)}};
}

// The board's own orders, newest first; created `minutesAgo` before `now`.
Json demoBoardOrders(const QDateTime& now) {
  const auto at = [&now](int minutesAgo) { return now.addSecs(-60 * minutesAgo).toUTC().toString(Qt::ISODate).toStdString(); };
  Json orders = Json::array();
  orders.push_back(Json{{"id", 7101}, {"display_id", "ORD-7101"}, {"status", "pending"}, {"fulfillment_type", "delivery"},
                        {"customerName", "Mona Adel"}, {"phone", "01001234567"}, {"address", "12 Tahrir St, Dokki, Giza"},
                        {"total", 1250}, {"payment_method", "cash"}, {"created_at", at(6)},
                        {"notes", "Please ring twice, the bell is weak."},
                        {"store_order_alert_message", "يرجى التأكد من تغليف الطلب جيداً قبل التسليم."},
                        {"items", Json::array({demoBoardItem(1, "Chicken shawarma", 2, 95,
                                                             Json::array({demoOptionGroup("Size", {"Large"}),
                                                                          demoOptionGroup("Extras", {"Garlic", "Pickles"})})),
                                               demoBoardItem(2, "Fresh orange juice", 1, 45, Json::array(), "No sugar")})}});
  orders.push_back(Json{{"id", 7102}, {"display_id", "ORD-7102"}, {"status", "pending"}, {"fulfillment_type", "pickup"},
                        {"customerName", "Karim Samir"}, {"phone", "01117654321"}, {"total", 340.5}, {"payment_method", "card"},
                        {"created_at", at(3)}, {"manual_deposit_required", true},
                        {"manual_deposit_receipt_url", "storage/receipts/deposit-7102.jpg"},
                        {"items", Json::array({demoBoardItem(3, "Family pizza", 1, 340.5,
                                                             Json::array({demoOptionGroup("Crust", {"Thin"})}))})}});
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
  orders.push_back(Json{{"id", 7106}, {"display_id", "ORD-7106"}, {"status", "out_for_delivery"}, {"fulfillment_type", "delivery"},
                        {"customerName", "Ahmed Zaki"}, {"phone", "01012223344"}, {"address", "9 Mohamed Mazhar, Zamalek, Cairo"},
                        {"total", 615}, {"payment_method", "cash"}, {"created_at", at(41)}, {"driver_name", "Sayed Ali"},
                        {"driver_phone", "01099887766"}, {"seller_lat", 30.0444}, {"seller_lng", 31.2357},
                        {"seller_location_label", "Kivo Demo Kitchen, Downtown"}, {"customer_lat", 30.0626},
                        {"customer_lng", 31.2197}, {"customer_location_label", "Zamalek, building 9"},
                        {"items", Json::array({demoBoardItem(7, "Mixed grill tray", 1, 615)})}});
  orders.push_back(Json{{"id", 7107}, {"display_id", "ORD-7107"}, {"status", "assigned_to_delivery"},
                        {"fulfillment_type", "delivery"}, {"delivery_management_mode", "seller_managed"},
                        {"customerName", "Rania Youssef"}, {"phone", "01277766655"}, {"address", "3 Gameat El Dowal, Mohandessin"},
                        {"total", 150}, {"payment_method", "cash"}, {"cash_settlement_mode", "seller"}, {"created_at", at(33)},
                        {"items", Json::array({demoBoardItem(8, "Lentil soup", 2, 75)})}});
  orders.push_back(Json{{"id", 7108}, {"display_id", "ORD-7108"}, {"status", "awaiting_payment"}, {"fulfillment_type", "delivery"},
                        {"customerName", "Omar Nabil"}, {"phone", "01033344455"}, {"address", "40 Salah Salem, Heliopolis"},
                        {"total", 720}, {"payment_method", "card"}, {"created_at", at(2)},
                        {"items", Json::array({demoBoardItem(9, "Seafood platter", 1, 720)})}});
  return orders;
}

struct DemoBoardState {
  QDateTime start;
  QHash<QString, Json> changes;  // order id -> fields changed since the start
};

bool demoBoardSeller(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  const DemoAccount* account = state->signedInAccount(request);
  return account && account->email == QLatin1String(kDemoSellerEmail);
}

// Every order of the board as it stands now, changes applied, newest first.
Json demoBoardAll(const DemoBoardState& board, const QDateTime& now) {
  Json all = Json::array();
  Json generated = demoSellerOrdersAt(board.start.secsTo(now), board.start);
  for (Json& order : generated) {
    if (order.contains("customer_name")) order["customerName"] = order["customer_name"];
  }
  // The newest generated order first, then the board's own, then the older generated ones.
  if (!generated.empty()) all.push_back(generated.at(0));
  for (const Json& order : demoBoardOrders(board.start)) all.push_back(order);
  for (std::size_t i = 1; i < generated.size(); ++i) all.push_back(generated.at(i));
  for (Json& order : all) {
    const QString id = QString::number(order.at("id").get<std::int64_t>());
    if (const auto it = board.changes.constFind(id); it != board.changes.constEnd()) order.update(it.value());
  }
  return all;
}

std::optional<Json> demoBoardOrder(const DemoBoardState& board, const QDateTime& now, const QString& id) {
  for (const Json& order : demoBoardAll(board, now)) {
    if (QString::number(order.at("id").get<std::int64_t>()) == id) return order;
  }
  return std::nullopt;
}

Json demoBoardDrivers() {
  return Json::array({Json{{"id", 61}, {"name", "Sayed Ali"}, {"phone", "01099887766"}, {"is_active", true}, {"available", false},
                           {"has_active_order", true}},
                      Json{{"id", 62}, {"name", "Mahmoud Ezz"}, {"phone", "01144455566"}, {"is_active", false},
                           {"available", false}, {"has_active_order", false}}});
}

}  // namespace

void installDemoSellerBoardRoutes(FakeService& service, const std::shared_ptr<DemoState>& state, std::function<QDateTime()> now) {
  if (!now) now = [] { return QDateTime::currentDateTimeUtc(); };
  auto board = std::make_shared<DemoBoardState>();
  board->start = now();

  service.on("GET", QStringLiteral("/api/seller/orders"), [state, board, now](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    Json orders = Json::array();
    if (demoBoardSeller(state, request)) orders = demoBoardAll(*board, now());
    const std::int64_t perPage = std::clamp<std::int64_t>(request.queryValue("per_page").value_or("10").toLongLong(), 1, 100);
    const std::int64_t total = static_cast<std::int64_t>(orders.size());
    const std::int64_t last = std::max<std::int64_t>(1, (total + perPage - 1) / perPage);
    const std::int64_t page = std::clamp<std::int64_t>(request.queryValue("page").value_or("1").toLongLong(), 1, last);
    Json shown = Json::array();
    for (std::int64_t i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) shown.push_back(orders.at(i));
    return FakeResponse::json(200, Json{{"orders", shown},
                                        {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}});
  });

  service.on("GET", QStringLiteral("/api/seller/delivery-drivers"), [state](const RecordedRequest& request) {
    if (!demoBoardSeller(state, request)) return demoUnauthenticated();
    return FakeResponse::json(200, Json{{"drivers", demoBoardDrivers()}});
  });

  // One order and the changes of its status, driver and cash.
  service.on("*", QStringLiteral("/api/seller/orders/*"), [state, board, now](const RecordedRequest& request) {
    if (!demoBoardSeller(state, request)) return demoUnauthenticated();
    const QStringList parts = request.path.mid(QStringLiteral("/api/seller/orders/").size()).split(QLatin1Char('/'));
    const QString id = parts.value(0);
    const QString action = parts.value(1);
    if (!demoBoardOrder(*board, now(), id)) return FakeResponse::json(404, Json{{"message", "Order not found."}});
    const Json body = request.json().value_or(Json::object());
    Json& change = board->changes[id];
    if (!change.is_object()) change = Json::object();
    if (request.method == "PUT" && action == QLatin1String("status")) {
      if (!body.contains("status") || !body["status"].is_string()) {
        return FakeResponse::json(422, Json{{"message", "The status field is required."}});
      }
      change["status"] = body["status"];
      if (body.contains("delivery_management_mode")) change["delivery_management_mode"] = body["delivery_management_mode"];
      if (body.contains("prep_minutes")) change["prep_minutes"] = body["prep_minutes"];
    } else if (request.method == "POST" && action == QLatin1String("assign-delivery-driver")) {
      for (const Json& driver : demoBoardDrivers()) {
        if (body.value("seller_delivery_driver_id", Json()) == driver["id"] ||
            body.value("seller_delivery_driver_id", Json()) == std::to_string(driver["id"].get<int>())) {
          change["driver_name"] = driver["name"];
          change["driver_phone"] = driver["phone"];
        }
      }
    } else if (request.method == "POST" && action == QLatin1String("cash-confirm")) {
      change["cash_confirmed_at"] = now().toUTC().toString(Qt::ISODate).toStdString();
    } else if (!(request.method == "POST" && action == QLatin1String("request-nearby-drivers")) &&
               !(request.method == "GET" && action.isEmpty())) {
      return FakeResponse::json(404, Json{{"message", "Not Found"}});
    }
    return FakeResponse::json(200, Json{{"message", "OK"}, {"order", *demoBoardOrder(*board, now(), id)}});
  });
}

}  // namespace kivo::test
