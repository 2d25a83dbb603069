// The demo delivery worker's orders: two offered orders (one a store's delivery request without a
// fee), one on its way to the store with a preparation time a few minutes ahead and a note, one
// on its way to the customer with a reward discount, seven completed ones (two pages of five);
// each order's detail with its items, timeline and proof, and the map feed, all in Cairo (the
// wallet and cash figures are demo_delivery_finance.cpp's). Accepting, picking up, delivering and
// releasing change the kept orders, and what each account did counts on its home; a delivery moves
// the account's money.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <cmath>
#include <vector>

namespace kivo::test {

namespace {

// One kept order. `status` and `phase` live inside `row` and decide what each route shows or
// refuses; the items, timeline and customer's contact are kept beside it so that the list can send
// `row` as it stands, and deliveryDetailOf joins them for the order's page.
struct DemoDeliveryOrderRecord {
  Json row;        // as the list sends it
  Json items;      // the detail's lines
  Json timeline;   // the detail's events
  std::string customerName;
  std::string customerPhone;
};

// The one set of orders that the routes and the home's view share through a shared_ptr, so a
// change made by one request shows in the next answer of the others.
struct DemoDelivery {
  // Set before seedDemoDelivery runs: iso calls it for each seeded time, and calling an empty
  // std::function throws.
  std::function<QDateTime()> now;  // the demo service's clock
  std::vector<DemoDeliveryOrderRecord> orders;
  QHash<QString, std::pair<QByteArray, QByteArray>> proofs;  // path -> the photo and its type

  // Counts from now, negative for the past: at 10:00:00Z, iso(-3600) gives 09:00:00Z. The result
  // is fixed text, so a seeded time does not follow the clock afterwards.
  std::string iso(qint64 seconds) const { return now().toUTC().addSecs(seconds).toString(Qt::ISODate).toStdString(); }
};

// The distance of a trip between two points, in kilometres to one decimal (haversine).
double deliveryTripKm(const Json& from, const Json& to) {
  constexpr double radians = 3.14159265358979 / 180.0;
  // Trigonometric functions take radians, hence the factor. A missing coordinate counts as 0
  // degrees instead of throwing.
  const double lat1 = from.value("lat", 0.0) * radians;
  const double lat2 = to.value("lat", 0.0) * radians;
  const double dLat = lat2 - lat1;
  const double dLng = (to.value("lng", 0.0) - from.value("lng", 0.0)) * radians;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(lat1) * std::cos(lat2) * std::sin(dLng / 2) * std::sin(dLng / 2);
  // 6371 is the Earth's mean radius in kilometres; multiplying by 10 before rounding and dividing
  // after keeps one decimal. From the bakery (30.0385, 31.2107) to the drop-off of order 9104
  // (30.0626, 31.2190) the result is about 2.796, so 2.8. It is the distance over the sphere, not
  // along roads.
  return std::round(6371.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * 10) / 10;
}

Json deliveryStop(const char* name, double lat, double lng) { return Json{{"name", name}, {"label", name}, {"lat", lat}, {"lng", lng}}; }

// Builds what all the seeded orders have in common; seedDemoDelivery then adds or removes what
// sets one apart. The texts are copied into the record, so a caller may pass the c_str() of a
// temporary.
DemoDeliveryOrderRecord demoDeliveryOrder(const DemoDelivery& demo, int id, const char* status, const char* phase, const char* store, const char* storeAddress,
                            double storeLat, double storeLng, const char* address, double lat, double lng, double amount,
                            double fee, const char* customer, const char* phone) {
  DemoDeliveryOrderRecord order;
  // Each stop is written twice: as nested `pickup` and `dropoff`, which the map feed and
  // deliveryTripKm read, and as flat fields, of which `pickup_name` is how the finance side finds
  // the store to owe. The service fee of 5 is later subtracted from the store's share.
  order.row = Json{{"id", id},
                   {"display_id", "D-" + std::to_string(id)},
                   {"status", status},
                   {"pickup", deliveryStop(store, storeLat, storeLng)},
                   {"dropoff", deliveryStop(address, lat, lng)},
                   {"pickup_name", store},
                   {"pickup_address", storeAddress},
                   {"dropoff_address", address},
                   {"pickup_lat", storeLat},
                   {"pickup_lng", storeLng},
                   {"dropoff_lat", lat},
                   {"dropoff_lng", lng},
                   {"amount", amount},
                   {"delivery_fee", fee},
                   {"service_fee", 5},
                   {"fulfillment_type", "delivery"},
                   {"order_source", "app"}};
  // Without a phase the key is left out, the same shape a delivered or released order has after
  // its erase.
  if (phase) order.row["phase"] = phase;
  // The items are the same for each order and carry no prices; `amount` is given by the caller and
  // not summed from them.
  order.items = Json::array({Json{{"name", "Baladi bread"}, {"qty", 4}}, Json{{"name", "Feta cheese 500 g"}, {"qty", 1}},
                             Json{{"name", "Fresh orange juice"}, {"qty", 2}}});
  order.timeline = Json::array({Json{{"label", "Order placed"}, {"at", demo.iso(-3600)}}});
  order.customerName = customer;
  order.customerPhone = phone;
  return order;
}

// The ids matter beyond this file: the finance seeds look up 9084 to 9090 in these rows for their
// fees and cash, so renumbering here must be followed there.
void seedDemoDelivery(DemoDelivery& demo) {
  DemoDeliveryOrderRecord offered = demoDeliveryOrder(demo, 9101, "pending", nullptr, "Fresh Bakery", "14 Tahrir St, Dokki", 30.0385, 31.2107,
                                        "22 Nile Corniche, Garden City", 30.0359, 31.2305, 245, 30, "Mona Adel", "+20 100 123 4567");
  offered.row["match_type"] = "same_store";
  DemoDeliveryOrderRecord request = demoDeliveryOrder(demo, 9102, "pending", nullptr, "Green Grocer", "5 Mossadak St, Dokki", 30.0411, 31.2049,
                                        "8 Shehab St, Mohandessin", 30.0549, 31.2019, 180, 0, "Karim Samir", "01112223334");
  request.row["order_source"] = "seller_delivery_request";
  request.row["delivery_fee_unspecified"] = true;
  request.row["match_type"] = "both";
  // The helper has written a fee of 0, which would read as a known fee. With the key gone,
  // accepting can supply one: a fee of 40 sent as a number later credits 40, and leaves the store
  // owed 180 - 40 - 5 = 135.
  request.row.erase("delivery_fee");
  DemoDeliveryOrderRecord toStore = demoDeliveryOrder(demo, 9103, "accepted", "to_store", "Cairo Pharmacy", "31 Qasr El Nil St, Downtown", 30.0484,
                                        31.2420, "3 Hoda Shaarawi St, Downtown", 30.0459, 31.2380, 320, 25, "Nour Hassan",
                                        "01234567890");
  // Twelve minutes after seeding, in seconds.
  toStore.row["prep_ready_at"] = demo.iso(12 * 60);
  toStore.row["notes"] = "Please bring the receipt.";
  toStore.timeline.push_back(Json{{"label", "Accepted"}, {"at", demo.iso(-900)}});
  DemoDeliveryOrderRecord toCustomer = demoDeliveryOrder(demo, 9104, "accepted", "to_customer", "Fresh Bakery", "14 Tahrir St, Dokki", 30.0385,
                                           31.2107, "17 Mohamed Mazhar St, Zamalek", 30.0626, 31.2190, 410, 35, "Omar Fathy",
                                           "+201005556677");
  // The discount lowers what the customer pays but not what the store is owed: 410 - 35 - 5 + 15 =
  // 385 once this order is delivered.
  toCustomer.row["reward_discount_amount"] = 15;
  toCustomer.row["delivery_note"] = "Ring the bell twice.";
  toCustomer.timeline.push_back(Json{{"label", "Accepted"}, {"at", demo.iso(-1800)}});
  // Events are appended oldest first: placed 60 minutes ago, accepted 30, picked up 10. The routes
  // append theirs at the end too, which keeps that order.
  toCustomer.timeline.push_back(Json{{"label", "Picked up"}, {"at", demo.iso(-600)}});
  demo.orders = {offered, request, toStore, toCustomer};
  // Delivered (one cancelled) a day apart, the last yesterday: the bakery's, then the grocer's, whose
  // cash the finance page owes them.
  const char* areas[] = {"Agouza", "Zamalek", "Dokki", "Garden City", "Mohandessin", "Downtown", "Maadi"};
  // Each step goes one id down and one day back: i = 2 is order 9088, three days ago, with an
  // amount of 190 and a fee of 27.
  for (int i = 0; i < 7; ++i) {
    // The grocer gets 9087, 9085 and 9084, the bakery the rest. The finance seeds list the same
    // ids under the same stores, so this choice and those lists must change together.
    const bool grocer = i == 3 || i >= 5;
    DemoDeliveryOrderRecord done = demoDeliveryOrder(demo, 9090 - i, i == 4 ? "cancelled" : "delivered", nullptr,
                                                     grocer ? "Green Grocer" : "Fresh Bakery", grocer ? "5 Mossadak St, Dokki" : "14 Tahrir St, Dokki",
                                                     grocer ? 30.0411 : 30.0385, grocer ? 31.2049 : 31.2107,
                                                     (std::string("Home, ") + areas[i]).c_str(), 30.05 + i * 0.004, 31.21 + i * 0.003,
                                                     150 + 20 * i, 25 + i, "Customer", "01000000000");
    done.timeline.push_back(Json{{"label", i == 4 ? "Cancelled" : "Delivered"}, {"at", demo.iso(-86400 * (i + 1))}});
    if (i == 4) {
      done.row["cancel_reason"] = "Customer unreachable";
    } else {
      done.row["delivery_note"] = "Handed to the customer at the door.";
    }
    demo.orders.push_back(done);
  }
}

// A cancelled order counts as completed, so it moves to the completed list and has no estimate.
// The two list modes use this one test and its negation, hence an order is in exactly one of them.
bool deliveryIsCompleted(const Json& row) {
  const std::string status = row.value("status", "");
  return status == "delivered" || status == "cancelled";
}

// A step of the timeline as the service names it in Arabic.
const char* deliveryStepInArabic(const std::string& label) {
  if (label == "Order placed") return "تم الطلب";
  if (label == "Accepted") return "تم القبول";
  if (label == "Picked up") return "تم الاستلام";
  if (label == "Delivered") return "تم التسليم";
  if (label == "Cancelled") return "تم الإلغاء";
  // deliveryDetailOf keeps the English label when there is no Arabic one.
  return nullptr;
}

// An order's page, its timeline and estimate in the request's language.
Json deliveryDetailOf(const DemoDeliveryOrderRecord& order, bool arabic) {
  // Works on a copy: the Arabic labels must not reach the kept timeline, or a later English
  // request would get them and the lookup by English label would fail.
  Json detail = order.row;
  detail["customer_name"] = order.customerName;
  detail["customer_phone"] = order.customerPhone;
  detail["items"] = order.items;
  detail["timeline"] = order.timeline;
  if (arabic) {
    for (Json& step : detail["timeline"]) {
      if (const char* label = deliveryStepInArabic(step.value("label", ""))) step["label"] = label;
    }
  }
  // The conditions are tried in order: a completed order has an empty estimate in both languages,
  // any other a fixed one.
  detail["eta"] = deliveryIsCompleted(order.row) ? "" : arabic ? "18 دقيقة" : "18 min";
  if (detail.contains("notes")) detail["customer_notes"] = detail["notes"];
  // An order whose fee is still open has no such key; the page gets a number, while
  // `delivery_fee_unspecified` still tells it apart from a free delivery.
  if (!detail.contains("delivery_fee")) detail["delivery_fee"] = 0;
  return detail;
}

}  // namespace

// Call this before installDemoDeliveryFinanceRoutes, which reads `deliveryOrderRows` once while
// seeding. The other direction needs no order, since `deliveryDelivered` is looked up only when an
// order is delivered.
void installDemoDeliveryRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto demo = std::make_shared<DemoDelivery>();
  demo->now = state->now;
  seedDemoDelivery(*demo);
  // The state holds this, so only weakly.
  state->deliveryOrderRows = [weak = std::weak_ptr<DemoDelivery>(demo)] {
    Json rows = Json::array();
    // If the orders are already gone the lock fails and the caller gets an empty array. The rows
    // are copies, so changing them leaves the orders alone.
    if (const std::shared_ptr<DemoDelivery> held = weak.lock()) {
      for (const DemoDeliveryOrderRecord& order : held->orders) rows.push_back(order.row);
    }
    return rows;
  };
  // Both accounts see one shared set, so an order accepted by one is no longer on offer to the
  // other. Another signed-in account is answered like a signed-out one.
  const auto signedIn = [state](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    // The office driver works the same demo orders.
    return who && (who->email == QLatin1String(kDemoDeliveryEmail) || who->email == QLatin1String(kDemoDriverEmail));
  };
  service.on("GET", QStringLiteral("/api/delivery/orders"), [demo, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    // Only the exact value `completed` selects the finished orders; a missing or different mode
    // lists the open ones.
    const bool completed = request.queryValue(QStringLiteral("mode")) == std::optional<QString>(QStringLiteral("completed"));
    Json rows = Json::array();
    for (const DemoDeliveryOrderRecord& order : demo->orders) {
      if (deliveryIsCompleted(order.row) == completed) rows.push_back(order.row);
    }
    return FakeResponse::json(200, Json{{"profile", {{"is_active", true}, {"can_accept_orders", true}}},
                                        {"hidden_orders_count", 0},
                                        {"orders", rows}});
  });
  service.on("*", QStringLiteral("/api/delivery/orders/*"), [state, demo, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const bool action = request.method == "POST";
    // A POST ends in the verb, so the id is the part before it: `/api/delivery/orders/9103/pickup`
    // splits into five parts and the id is the fourth. Other methods have the id last.
    const QString id = parts.at(action ? parts.size() - 2 : parts.size() - 1);
    // Points into the vector, which no longer grows after seeding, so it stays valid through the
    // request.
    DemoDeliveryOrderRecord* found = nullptr;
    for (DemoDeliveryOrderRecord& order : demo->orders) {
      // Compared as text, so an id that is not a number matches nothing and ends in the 404 below.
      if (QString::number(order.row.value("id", 0)) == id) found = &order;
    }
    if (!found) return FakeResponse::json(404, Json{{"message", "Order not found."}});
    if (!action) return FakeResponse::json(200, Json{{"order", deliveryDetailOf(*found, demoAnswersInArabic(request))}});
    const QString verb = parts.last();
    Json& row = found->row;
    // signedIn has already found an account for this request, so the pointer is not null here.
    const QString email = state->signedInAccount(request)->email;
    // The path is pending, then accepted with phase `to_store`, then `to_customer`, then
    // delivered. Each verb checks its starting point before writing, so a refused request leaves
    // the order as it was.
    const std::string status = row.value("status", "");
    const std::string phase = row.value("phase", "");
    if (verb == QLatin1String("accept")) {
      if (status != "pending") return FakeResponse::json(422, Json{{"message", "Order is already assigned or not ready for delivery."}});
      if (const std::optional<Json> body = request.json(); body && body->contains("delivery_fee")) {
        row["delivery_fee"] = (*body)["delivery_fee"];
        row.erase("delivery_fee_unspecified");
      }
      row["status"] = "accepted";
      row["phase"] = "to_store";
      found->timeline.push_back(Json{{"label", "Accepted"}, {"at", demo->iso(0)}});
    } else if (verb == QLatin1String("pickup")) {
      if (status != "accepted" || phase != "to_store") return FakeResponse::json(422, Json{{"message", "Order is not on its way to the store."}});
      row["phase"] = "to_customer";
      found->timeline.push_back(Json{{"label", "Picked up"}, {"at", demo->iso(0)}});
    } else if (verb == QLatin1String("deliver")) {
      if (status != "accepted" || phase != "to_customer") return FakeResponse::json(422, Json{{"message", "Order is not on its way to the customer."}});
      row["status"] = "delivered";
      row.erase("phase");
      for (const MultipartPart& part : request.parts) {
        if (part.name == "delivery_note" && part.filename.isEmpty()) row["delivery_note"] = part.body.trimmed().toStdString();
        // The photo stays with the order, served from the demo's storage.
        if (part.name == "proof_image" && !part.body.isEmpty()) {
          // Photos are never removed, so the count plus one gives a new path each time: the first,
          // for order 9104, is `9104-1.jpg`. The storage route looks up this exact text.
          const QString path = QStringLiteral("/storage/delivery/proofs/%1-%2.jpg").arg(id).arg(demo->proofs.size() + 1);
          demo->proofs.insert(path, {part.body, part.contentType.isEmpty() ? QByteArray("image/jpeg") : part.contentType});
          row["proof_image"] = path.toStdString();
        }
      }
      // The note may come as JSON instead of as a form part.
      if (const std::optional<Json> body = request.json(); body && body->contains("delivery_note")) row["delivery_note"] = (*body)["delivery_note"];
      found->timeline.push_back(Json{{"label", "Delivered"}, {"at", demo->iso(0)}});
      // The delivery is a movement of the worker's money: its fee, and the cash collected for its store.
      if (state->deliveryDelivered) state->deliveryDelivered(email, row);
    } else if (verb == QLatin1String("cancel")) {
      if (status != "accepted") return FakeResponse::json(422, Json{{"message", "Order cannot be released."}});
      // Released: offered to the available drivers again.
      row["status"] = "pending";
      // Release is possible in both phases. Without the phase a pickup is refused until the order
      // is accepted again.
      row.erase("phase");
    } else {
      return FakeResponse::json(404, Json{{"message", "Unknown action."}});
    }
    return FakeResponse::json(200, Json{{"message", "OK"}, {"order", deliveryDetailOf(*found, demoAnswersInArabic(request))}});
  });
  service.on("GET", QStringLiteral("/storage/delivery/proofs/*"), [demo](const RecordedRequest& request) {
    const auto found = demo->proofs.constFind(request.path);
    if (found == demo->proofs.constEnd()) return FakeResponse::json(404, Json{{"message", "Not Found"}});
    return FakeResponse::text(200, found->first, found->second);
  });
  service.on("GET", QStringLiteral("/api/delivery/map"), [demo, signedIn](const RecordedRequest& request) {
    if (!signedIn(request)) return demoUnauthenticated();
    Json rows = Json::array();
    for (const DemoDeliveryOrderRecord& order : demo->orders) {
      if (order.row.value("status", "") != "accepted") continue;
      // These keys are read from a const row without a default, so they must exist;
      // demoDeliveryOrder writes them for each order.
      rows.push_back(Json{{"id", order.row["id"]},
                          {"display_id", order.row["display_id"]},
                          {"phase", order.row.value("phase", "")},
                          {"pickup", order.row["pickup"]},
                          {"dropoff", order.row["dropoff"]}});
    }
    return FakeResponse::json(200, Json{{"orders", rows}});
  });
  // The home reads the orders through these functions, worked out on each call, so it follows
  // every accept, delivery and release without a copy of its own.
  DemoDeliveryOrdersView view;
  view.offeredRows = [demo] {
    Json rows = Json::array();
    for (const DemoDeliveryOrderRecord& order : demo->orders) {
      if (order.row.value("status", "") == "pending") rows.push_back(order.row);
    }
    return rows;
  };
  view.hasActiveOrder = [demo] {
    for (const DemoDeliveryOrderRecord& order : demo->orders) {
      if (order.row.value("status", "") == "accepted") return true;
    }
    return false;
  };
  view.orders = [demo] {
    Json orders = Json::array();
    for (const DemoDeliveryOrderRecord& order : demo->orders) {
      // The timeline and distance go into a copy, which keeps them out of the rows the list sends.
      Json shown = order.row;
      shown["timeline"] = order.timeline;
      shown["trip_km"] = deliveryTripKm(order.row["pickup"], order.row["dropoff"]);
      orders.push_back(std::move(shown));
    }
    return orders;
  };
  installDemoDeliveryHomeRoutes(service, state, std::move(view));
}

}  // namespace kivo::test
