// The demo platform's orders as the administrator runs them: about forty orders over the three
// lanes (two pages of active ones), every status the board knows, pickup and delivery, a group of
// three, discounts, notes, a deleted order and a deleted account, an unpaid Insta order; counts
// that follow the search; details with lines, options, fees and a cancellation; three drivers
// (delivery partners 41 and 42, online, and 43) on them; and the actions and delete, whose changes
// stay. Order 1033 is on its way to the customer: each tracking poll moves its courier one step
// along the road, with the trail behind it. Order 1008 was delivered and reviewed, with its
// assignment and audit trail. Item edits change the order's lines and stay.

#include "support/demo_dashboard.h"

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kivo::test {

namespace {

// A seed holds the few facts that differ from order to order; demoAdminOrder derives the rest from
// them (fees, phone, line items, times). The tables below fill it by position, so a field added in
// the middle shifts the values of each row after it.
struct DemoAdminOrderSeed {
  int id;
  const char* status;
  const char* payment;
  const char* method;
  const char* fulfillment;
  const char* seller;
  const char* customer;
  double total;
  int driver;  // index into kDemoAdminWorkers, -1 none
  // Age of the order at the service's start, from which its other times count down: with 300, it
  // is created 300 minutes before the start, placed 299, confirmed 297 and delivered 260. A
  // delivered order with less than 40 would get a delivery time after the start.
  int minutesAgo;
};

// Delivery partners of the delivery routes (demo_admin_delivery.cpp), with the same names and
// phones; those who sign in (41 and 42) have the phone of their account, which the order's page
// shows (demoAdminOrderShown).
struct DemoAdminWorker {
  int id;
  const char* name;
  const char* phone;
};

// Seeds name a driver by position here (0, 1, 2), not by id, so reordering the rows hands the
// seeded orders to other drivers. The assign-delivery step looks a driver up by id instead.
const DemoAdminWorker kDemoAdminWorkers[] = {
    {41, "Omar Fathy", ""},
    {42, "Karim Mostafa", ""},
    {43, "Mahmoud Samir", "01055556666"},
};

// Two decimals whatever the amount, so 185.5 becomes "EGP 185.50". snprintf cuts the text at the
// buffer's size rather than writing past it.
QString demoOrderMoneyText(double amount) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", amount);
  return QStringLiteral("EGP ") + QString::fromLatin1(buffer);
}

// The board's times, in Cairo: the seeded orders are placed back from the service's start, and
// what is done in the run is stamped at the service's now.
struct DemoOrderClock {
  std::function<QDateTime()> now;
  // Read once, when the clock is made. It must stay declared after now, because members are
  // initialised in the order of their declaration and this one calls it.
  QDateTime start = now();
  static QString text(const QDateTime& at) {
    // Zero-padded, 24-hour and largest unit first, so comparing two of these texts as strings
    // compares their times to the minute. The sort in seedDemoAdminOrders depends on that.
    return at.toTimeZone(QTimeZone("Africa/Cairo")).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
  }
  QString ago(int minutes) const { return text(start.addSecs(-60LL * minutes)); }
  QString current() const { return text(now()); }
};

// The closed statuses: deliver, cancel and item edits are refused once an order has one of them.
// They are the same four that demoOrderLane keeps out of the active lane, so a new closed status
// belongs in both functions.
bool demoOrderFinal(const std::string& status) {
  return status == "delivered" || status == "completed" || status == "cancelled" || status == "deleted";
}

QString demoOrderLane(const Json& order) {
  const std::string status = order.value("status", std::string());
  if (status == "cancelled" || status == "deleted") return QStringLiteral("cancelled");
  if (status == "completed" || status == "delivered") return QStringLiteral("completed");
  // Whatever is not closed lands here, including a status this function does not know. Deleted
  // orders share the cancelled lane above, so they stay on the board.
  return QStringLiteral("active");
}

// The id goes out under two keys; item_id is the one an item edit is matched by. The price is for
// one piece, so a line is worth qty times price.
Json demoOrderLine(int id, const char* name, int qty, double price, int productId, const char* image, Json options = Json::array()) {
  return Json{{"id", id},           {"item_id", id}, {"name", name}, {"qty", qty}, {"price", price}, {"product_id", productId},
              {"image", image},     {"selected_options", std::move(options)}};
}

// The road of order 1033's courier, from Cairo Grill in Zamalek to the customer in Dokki: the
// corners of the streets, five steps between each two.
QList<std::pair<double, double>> demoCourierRoad() {
  const std::pair<double, double> corners[] = {{30.0626, 31.2197}, {30.0575, 31.2189}, {30.0520, 31.2150},
                                               {30.0462, 31.2133}, {30.0410, 31.2121}, {30.0385, 31.2118}};
  QList<std::pair<double, double>> road;
  for (std::size_t i = 0; i + 1 < std::size(corners); ++i) {
    // The step stops at 4, because the corner at the end of a stretch is step 0 of the next one;
    // running to 5 would put that corner in the road twice.
    for (int step = 0; step < 5; ++step) {
      const double t = step / 5.0;
      // Straight-line interpolation rounded to six decimals. One step past the first corner t is
      // 0.2, so the latitude is 30.0626 - 0.0051 * 0.2 = 30.06158 and the longitude 31.21954.
      road.append({std::round((corners[i].first + (corners[i + 1].first - corners[i].first) * t) * 1e6) / 1e6,
                   std::round((corners[i].second + (corners[i + 1].second - corners[i].second) * t) * 1e6) / 1e6});
    }
  }
  // The last corner starts no stretch, so it is added by hand. Five stretches of five points and
  // this one make 26 points, indices 0 to 25, with the customer's door at 25.
  road.append(corners[std::size(corners) - 1]);
  return road;
}

// The first `count` points of the road as the service records a track.
Json demoCourierTrack(const QList<std::pair<double, double>>& road, int count) {
  Json track = Json::array();
  // A count beyond the road gives the whole road, and zero or less gives an empty array.
  for (int i = 0; i < count && i < road.size(); ++i) track.push_back(Json{{"lat", road[i].first}, {"lng", road[i].second}});
  return track;
}

// Degrees clockwise from north, near enough for a marker over a few hundred metres.
double demoCourierHeading(const std::pair<double, double>& from, const std::pair<double, double>& to) {
  // A degree of longitude shrinks with the cosine of the latitude, so the eastward part is scaled
  // before it is compared with the northward one.
  const double east = (to.second - from.second) * std::cos(from.first * 3.14159265358979 / 180.0);
  const double north = to.first - from.first;
  // East comes before north in atan2, which turns the usual angle from the x axis into a compass
  // bearing: due east gives 90, due west -90.
  const double degrees = std::atan2(east, north) * 180.0 / 3.14159265358979;
  // Shifts the negative half of atan2's range up, so -90 becomes 270 while 90 stays 90. Two equal
  // points give 0.
  return std::round(std::fmod(degrees + 360.0, 360.0));
}

// Where a store's orders are: the market and the grill are Cairo's stores, the bakery and the
// sweets shop Giza's, Nile Fresh Market (the administration's store ST-101) is in Sadat City and
// Sunrise Mobile Care (ST-111) in Smouha; an order is in the governorate of its store.
struct DemoOrderPlace {
  const char* seller;
  const char* governorate;
  const char* address;
  double sellerLat, sellerLng, customerLat, customerLng;
};
// The store's name has to match exactly. The places are static, so the returned reference stays
// valid after the call.
const DemoOrderPlace& demoOrderPlace(const std::string& seller) {
  static const DemoOrderPlace places[] = {
      {"Kivo Demo Market", "Cairo", "27 Abbas El Akkad St, Nasr City, Cairo", 30.0444, 31.2357, 30.0561, 31.3301},
      {"Cairo Grill", "Cairo", "27 Abbas El Akkad St, Nasr City, Cairo", 30.0444, 31.2357, 30.0561, 31.3301},
      {"Nile Fresh Market", "Menoufia", "University St 14, 9th Area, Sadat City", 30.3662, 30.5094, 30.3710, 30.5170},
      {"Sunrise Mobile Care", "Alexandria", "Fawzy Moaz St 21, Smouha, Alexandria", 31.2156, 29.9553, 31.2101, 29.9612},
  };
  for (const DemoOrderPlace& place : places) {
    if (seller == place.seller) return place;
  }
  // Any store not in the table falls to this one. Among the seeds those are Nile Bakery and Sweet
  // Corner, so a new store elsewhere needs its own row above.
  static const DemoOrderPlace giza{"", "Giza", "12 Tahrir St, Dokki, Giza", 30.0444, 31.2357, 30.0384, 31.2109};
  return giza;
}

// What a store's orders hold, from its own catalogue and with its pictures: the grocery's milk and
// bread, the others the dishes of the demo seller's menu.
Json demoOrderLines(const DemoAdminOrderSeed& seed) {
  const bool grocery = std::string(seed.seller) == "Nile Fresh Market";
  // Two pieces at 30% and one at 40% add up to the order's total: for 185.50 that is 2 * 55.65 +
  // 74.20. Rounding to cents can leave the sum a cent away, as with 132.25, whose 30% is 39.675.
  const double first = std::round(seed.total * 0.3 * 100) / 100.0;
  const double second = std::round(seed.total * 0.4 * 100) / 100.0;
  const Json large = Json{{"groupName", "Size"}, {"values", Json::array({Json{{"label", "Large"}}})}};
  Json lines = Json::array();
  if (std::string(seed.seller) == "Sunrise Mobile Care") {
    // The repair shop's own products, which have no pictures.
    lines.push_back(demoOrderLine(seed.id * 10 + 1, "Screen protector", 2, first, 111001, ""));
    lines.push_back(demoOrderLine(seed.id * 10 + 2, "Phone case", 1, second, 111002, ""));
    return lines;
  }
  if (grocery) {
    // Line ids are the order's number times ten plus the position, so order 9001 has 90011 and
    // 90012 and no two orders share one.
    lines.push_back(demoOrderLine(seed.id * 10 + 1, "Fresh milk 1 L", 2, first, 501, "/storage/demo/products/milk.svg", Json::array({large})));
    lines.push_back(demoOrderLine(seed.id * 10 + 2, "Baladi bread (10)", 1, second, 508, "/storage/demo/products/bread.svg"));
    return lines;
  }
  lines.push_back(demoOrderLine(seed.id * 10 + 1, "Chicken shawarma", 2, first, 1101, "/storage/demo/products/1101.svg",
                                Json::array({large, Json{{"groupName", "Extras"},
                                                         {"values", Json::array({Json{{"label", "Cheese"}}, Json{{"label", "Olives"}}})}}})));
  lines.push_back(demoOrderLine(seed.id * 10 + 2, "Fresh orange juice", 1, second, 1103, "/storage/demo/products/1103.svg"));
  return lines;
}

// One order in full, as the detail read answers it.
Json demoAdminOrder(const DemoAdminOrderSeed& seed, const DemoOrderClock& clock) {
  const DemoOrderPlace& place = demoOrderPlace(seed.seller);
  // Several fields are worked out from the number and the total. For order 1042 over 185.50 the
  // customer id is 5000 + 1042 % 37 = 5006, the phone 01001001042, the customer's total 195.50 and
  // the seller's fee 4%, 7.42. The 10.0 added for the customer is repeated in demoAdminOrderItems,
  // and the two must agree.
  Json order{{"id", seed.id},
             {"fulfillment_type", seed.fulfillment},
             {"seller", seed.seller},
             {"customer_id", QString::number(5000 + seed.id % 37).toStdString()},
             {"customer", seed.customer},
             {"customer_phone", "0100" + std::to_string(1000000 + seed.id)},
             {"total", seed.total},
             {"customer_total", seed.total + 10.0},
             {"platform_fee_customer", 2.5},
             {"platform_fee_seller", std::round(seed.total * 4.0) / 100.0},
             {"platform_fee_delivery", std::string(seed.fulfillment) == "pickup" ? 0.0 : 3.0},
             {"payment_method", seed.method},
             {"payment_status", seed.payment},
             {"status", seed.status},
             {"createdAt", clock.ago(seed.minutesAgo).toStdString()},
             {"placedAt", clock.ago(seed.minutesAgo - 1).toStdString()},
             {"deliveryFee", std::string(seed.fulfillment) == "pickup" ? 0.0 : 20.0},
             {"delivery_address", place.address},
             {"governorate", place.governorate},
             {"seller_lat", place.sellerLat},
             {"seller_lng", place.sellerLng},
             {"customer_lat", place.customerLat},
             {"customer_lng", place.customerLng}};
  // Without a driver the three keys are left out rather than set to null. Other code here asks
  // whether the key exists, for instance when it lists the orders waiting for a driver.
  if (seed.driver >= 0) {
    const DemoAdminWorker& worker = kDemoAdminWorkers[seed.driver];
    order["driver"] = worker.name;
    order["driver_id"] = worker.id;
    order["driver_phone"] = worker.phone;
  }
  const std::string status = seed.status;
  if (status != "pending" && status != "awaiting_payment") {
    // The remainder is taken before the multiplication, so the result is 20, 25 or 30. Order 1008
    // gets 20, the figure its audit trail quotes.
    order["prep_minutes"] = 20 + seed.id % 3 * 5;
    order["confirmed_at"] = clock.ago(seed.minutesAgo - 3).toStdString();
    order["confirmed_by"] = seed.seller;
  }
  if (status == "delivered" || status == "completed") order["deliveredAt"] = clock.ago(seed.minutesAgo - 40).toStdString();
  order["lineItems"] = demoOrderLines(seed);
  // Pieces, not lines: two of the first line and one of the second. An item edit recounts it the
  // same way.
  order["items"] = 3;
  return order;
}

// The row of the board for an order.
Json demoAdminOrderRow(const Json& order) {
  // These keys must exist in the order, since reading a missing key from a constant JSON object is
  // undefined; demoAdminOrder sets each of them. The total becomes text here, while the full order
  // keeps the number.
  Json row{{"id", order["id"]},
           {"fulfillment_type", order["fulfillment_type"]},
           {"seller", order["seller"]},
           {"customer", order["customer"]},
           {"total", demoOrderMoneyText(order.value("total", 0.0)).toStdString()},
           {"items", order["items"]},
           {"status", order["status"]},
           {"status_code", order["status"]},
           {"payment_status", order["payment_status"]},
           {"createdAt", order["createdAt"]},
           {"governorate", order["governorate"]}};
  // Optional facts are copied when the order has them, so a missing key in the row means the same
  // as in the order. A new optional fact shows on the board once its key is listed here.
  for (const char* key : {"prep_minutes", "driver", "driver_id", "multi_order_group_key", "notes", "delivery_note", "discount_label",
                          "total_discount", "delivery_fee_discount", "is_delivery_coupon", "is_deleted", "is_account_deleted",
                          "source_label"}) {
    if (order.contains(key)) row[key] = order[key];
  }
  return row;
}

// The one copy of the orders that the routes and the views share: steps and edits change it in
// place, and reads see the change at once. Orders are not taken out of it, since a delete just
// marks them.
struct DemoAdminOrdersStore {
  explicit DemoAdminOrdersStore(std::function<QDateTime()> now) : clock{std::move(now)} {}
  DemoOrderClock clock;
  Json orders = Json::array();  // newest first
  QList<std::pair<double, double>> courierRoad = demoCourierRoad();
  int courierStep = 3;  // where order 1033's courier is on its road

  // Compares the id as text, so "01033" or a word from the path finds nothing and gives null. The
  // pointer leads into the array and would be lost if orders were added or sorted, which happens
  // only while seeding.
  Json* find(const QString& id) {
    for (Json& order : orders) {
      if (QString::number(order.value("id", 0)) == id) return &order;
    }
    return nullptr;
  }
  bool matches(const Json& order, const QString& search) const {
    if (search.isEmpty()) return true;
    // The fields are joined with spaces and searched as one text, so a search can run across two
    // of them, as "1042 kivo" does. Seeded phones start with 0100, so a search for that finds each
    // seeded order.
    const QString haystack = QString::number(order.value("id", 0)) + QLatin1Char(' ') +
                             QString::fromStdString(order.value("seller", std::string())) + QLatin1Char(' ') +
                             QString::fromStdString(order.value("customer", std::string())) + QLatin1Char(' ') +
                             QString::fromStdString(order.value("customer_phone", std::string()));
    return haystack.contains(search, Qt::CaseInsensitive);
  }
};

// Nile Fresh Market's latest orders, those its page lists: three on their way, the others done
// over the last two weeks.
std::vector<DemoAdminOrderSeed> demoFreshMarketOrders() {
  const char* const customers[] = {"Laila Hassan", "Sherif Ali", "Aya Mahmoud", "Mostafa Adel", "Nada Samy", "Omar Farouk"};
  const char* const done[] = {"delivered", "completed", "delivered", "cancelled", "delivered", "completed"};
  std::vector<DemoAdminOrderSeed> seeds;
  for (int i = 0; i < 24; ++i) {
    // The first three orders are open; from the fourth on the six closed statuses repeat, so
    // orders 9007, 9013 and 9019 are the cancelled ones.
    const char* status = i == 0 ? "pending" : i == 1 ? "preparing" : i == 2 ? "assigned_to_delivery" : done[(i - 3) % 6];
    const bool card = i % 4 == 1;
    const bool pickup = i % 5 == 4;
    const bool closed = i >= 3;
    const std::string state = status;
    // Card orders are paid ahead. Cash counts as paid once the order is closed, unless it was
    // cancelled, in which case nothing was collected and it stays pending.
    const char* payment = card ? (state == "cancelled" ? "refunded" : "paid") : (closed && state != "cancelled" ? "paid" : "pending");
    // A pickup order gets no driver even when it is completed, and an open delivery gets one only
    // once it is assigned.
    const bool driven = !pickup && (state == "assigned_to_delivery" || state == "delivered" || state == "completed");
    // The open orders are 70, 110 and 150 minutes old. The closed ones start at 180 minutes and
    // lie 16 hours apart, so the last one, 180 + 20 * 960 = 19380 minutes, is about thirteen and a
    // half days old. Driver 2 is a position in kDemoAdminWorkers, partner 43.
    seeds.push_back(DemoAdminOrderSeed{9001 + i, status, payment, card ? "card" : "cash", pickup ? "pickup" : "delivery",
                                       "Nile Fresh Market", customers[i % 6], i == 0 ? 320.4 : double(45 + (i * 53) % 400),
                                       driven ? 2 : -1, i < 3 ? 70 + 40 * i : 180 + (i - 3) * 960});
  }
  return seeds;
}

// The steps build on one another: create the orders, sort them, add facts to single orders by id,
// then hand out reviews by rank among the delivered ones. A changed age can therefore move reviews
// to other orders.
std::shared_ptr<DemoAdminOrdersStore> seedDemoAdminOrders(std::function<QDateTime()> now) {
  auto store = std::make_shared<DemoAdminOrdersStore>(std::move(now));
  const DemoOrderClock& clock = store->clock;
  const DemoAdminOrderSeed seeds[] = {
      {1042, "pending", "pending", "cash", "delivery", "Kivo Demo Market", "Mona Hassan", 185.5, -1, 4},
      {1041, "awaiting_payment", "pending", "insta", "delivery", "Nile Bakery", "Ahmed Adel", 96.0, -1, 9},
      {1040, "pending", "paid", "card", "pickup", "Cairo Grill", "Sara Ali", 240.0, -1, 12},
      {1039, "confirmed", "pending", "cash", "delivery", "Kivo Demo Market", "Youssef Kamal", 132.25, 0, 15},
      {1038, "preparing", "paid", "card", "delivery", "Cairo Grill", "Laila Samy", 318.0, -1, 18},
      {1037, "assigned_to_delivery", "pending", "cash", "delivery", "Nile Bakery", "Hana Fouad", 74.5, 1, 22},
      {1036, "picked_up", "pending", "cash", "delivery", "Kivo Demo Market", "Omar Tarek", 210.0, 0, 25},
      {1035, "accepted", "pending", "cash", "delivery", "Sweet Corner", "Nour Hany", 58.0, -1, 27},
      {1034, "prep_started", "paid", "card", "delivery", "Sweet Corner", "Mostafa Ehab", 143.75, -1, 30},
      {1033, "out_for_delivery", "pending", "cash", "delivery", "Cairo Grill", "Rana Magdy", 264.0, 1, 33},
      {1032, "confirmed", "pending", "cash", "pickup", "Nile Bakery", "Karim Nabil", 45.0, -1, 36},
      {1031, "pending", "pending", "cash", "delivery", "Kivo Demo Market", "Dina Salah", 120.5, -1, 40},
      {1030, "pending", "pending", "cash", "delivery", "Sweet Corner", "Dina Salah", 95.0, -1, 40},
      {1029, "pending", "pending", "cash", "delivery", "Cairo Grill", "Dina Salah", 60.0, -1, 40},
  };
  for (const DemoAdminOrderSeed& seed : seeds) store->orders.push_back(demoAdminOrder(seed, clock));
  // The rest of the active lane, enough for a second page.
  const char* sellers[] = {"Kivo Demo Market", "Nile Bakery", "Cairo Grill", "Sweet Corner"};
  const char* customers[] = {"Tamer Fawzy", "Mariam Adly", "Hossam Zaki", "Yara Lotfy", "Amr Said", "Salma Reda"};
  const char* statuses[] = {"preparing", "confirmed", "pending", "accepted", "assigned_to_delivery"};
  // Ids run from 1028 down to 1009, filling the gap between the two tables. The different
  // remainders (5 statuses, 4 stores, 6 customers, every third paid by card) mix the combinations,
  // and the ages go from 45 to 159 minutes.
  for (int i = 0; i < 20; ++i) {
    const DemoAdminOrderSeed seed{1028 - i, statuses[i % 5], i % 3 == 0 ? "paid" : "pending", i % 3 == 0 ? "card" : "cash",
                                  i % 7 == 3 ? "pickup" : "delivery", sellers[i % 4], customers[i % 6], 70.0 + 13.5 * i,
                                  statuses[i % 5] == std::string("assigned_to_delivery") ? 1 : -1, 45 + i * 6};
    store->orders.push_back(demoAdminOrder(seed, clock));
  }
  const DemoAdminOrderSeed done[] = {
      {1008, "delivered", "paid", "cash", "delivery", "Kivo Demo Market", "Mona Hassan", 150.0, 0, 300},
      {1007, "completed", "paid", "card", "pickup", "Cairo Grill", "Sara Ali", 88.0, -1, 420},
      {1006, "delivered", "paid", "cash", "delivery", "Nile Bakery", "Ahmed Adel", 64.5, 1, 540},
      {1005, "completed", "paid", "card", "delivery", "Sweet Corner", "Laila Samy", 199.0, 0, 660},
      {1004, "cancelled", "paid", "card", "delivery", "Cairo Grill", "Hana Fouad", 230.0, -1, 720},
      {1003, "cancelled", "pending", "cash", "delivery", "Kivo Demo Market", "Omar Tarek", 77.0, -1, 800},
      {1002, "deleted", "pending", "cash", "delivery", "Nile Bakery", "Old Account", 52.0, -1, 900},
      {1001, "cancelled", "refunded", "card", "pickup", "Sweet Corner", "Rana Magdy", 110.0, -1, 1000},
      {1043, "delivered", "paid", "cash", "delivery", "Sunrise Mobile Care", "Hany Fawzy", 240.0, -1, 610},
      {1044, "preparing", "pending", "cash", "pickup", "Sunrise Mobile Care", "Reem Adel", 165.0, -1, 55},
  };
  for (const DemoAdminOrderSeed& seed : done) store->orders.push_back(demoAdminOrder(seed, clock));
  for (const DemoAdminOrderSeed& seed : demoFreshMarketOrders()) store->orders.push_back(demoAdminOrder(seed, clock));
  // Newest first, as the board lists them.
  std::stable_sort(store->orders.begin(), store->orders.end(), [](const Json& a, const Json& b) {
    return a.value("createdAt", std::string()) > b.value("createdAt", std::string());
  });

  // The facts that make the set believable.
  for (Json& order : store->orders) {
    const int id = order.value("id", 0);
    // One key on three orders of the same customer, age and status at three stores is what makes
    // them a group.
    if (id == 1029 || id == 1030 || id == 1031) order["multi_order_group_key"] = "grp-dina-1";
    if (id == 1042) order["notes"] = "Please ring the bell twice.";
    if (id == 1039) order["delivery_note"] = "Leave it with the doorman.";
    if (id == 1038) {
      order["total_discount"] = 30.0;
      order["discount_label"] = "WELCOME30";
      order["discount_reason"] = "WELCOME30";
    }
    if (id == 1035) {
      order["delivery_fee_discount"] = 10.0;
      order["is_delivery_coupon"] = true;
    }
    if (id == 1034) order["delivery_fee_discount"] = 7.5;
    if (id == 1040) order["source_label"] = "Group order";
    // Of these two just 1004 was paid, so it is the one the refund step accepts; 1003 is refused.
    if (id == 1004 || id == 1003) {
      order["cancelled_at"] = clock.ago(700).toStdString();
      order["cancel_reason"] = "The customer asked to cancel.";
      order["cancelled_by_role"] = "admin";
      order["cancelled_by_id"] = "3001";
    }
    if (id == 1002) {
      order["is_deleted"] = true;
      order["is_account_deleted"] = true;
      order["deleted_at"] = clock.ago(880).toStdString();
      order["deleted_by"] = "Salma Nabil";
    }
    if (id == 1027) order["is_account_deleted"] = true;
    if (id == 1033) {
      // The general store and customer positions are replaced by the ends of the road, so the
      // markers sit where the courier starts and arrives.
      const auto& road = store->courierRoad;
      order["seller_lat"] = road.front().first;
      order["seller_lng"] = road.front().second;
      order["seller_location_label"] = "Cairo Grill, Zamalek";
      order["customer_lat"] = road.back().first;
      order["customer_lng"] = road.back().second;
      order["customer_location_label"] = "Rana's home, Dokki";
      order["driver_lat"] = road[store->courierStep].first;
      order["driver_lng"] = road[store->courierStep].second;
      // The heading looks one point ahead, so the starting step must stay below the last index of
      // the road.
      order["driver_heading"] = demoCourierHeading(road[store->courierStep], road[store->courierStep + 1]);
      order["driver_phase"] = "to_customer";
      order["driver_location_updated_at"] = clock.ago(0).toStdString();
      // The track runs from the store up to and including the courier's own point, so it has one
      // point more than the step: four at step 3. The tracking poll keeps to the same rule.
      order["driver_track"] = demoCourierTrack(road, store->courierStep + 1);
      order["delivery_picked_up_at"] = clock.ago(8).toStdString();
    }
    if (id == 1008) {
      // These reviews are set before the general round below, which skips a kind of review the
      // order already has.
      order["sellerReview"] = Json{{"rating", 4},
                                   {"comment", "Food arrived hot and well packed."},
                                   {"reply", "Thank you, Mona! See you soon."},
                                   {"customer", "Mona Hassan"},
                                   {"createdAt", clock.ago(250).toStdString()},
                                   {"repliedAt", clock.ago(200).toStdString()}};
      order["deliveryReview"] = Json{{"rating", 5}, {"comment", "Omar was quick and polite."}, {"customer", "Mona Hassan"},
                                     {"createdAt", clock.ago(250).toStdString()}};
      order["orderReview"] = Json{{"rating", 4}, {"comment", "Everything was right."}, {"customer", "Mona Hassan"},
                                  {"createdAt", clock.ago(249).toStdString()}};
      order["productReviews"] = Json::array(
          {Json{{"productName", "Chicken shawarma"}, {"rating", 5}, {"comment", "The best shawarma in Dokki."},
                {"customer", "Mona Hassan"}, {"createdAt", clock.ago(248).toStdString()}},
           Json{{"productName", "Fresh orange juice"}, {"rating", 3}, {"comment", "A little too sweet."}, {"customer", "Mona Hassan"},
                {"createdAt", clock.ago(248).toStdString()}}});
      order["deliveryAssignment"] = Json{{"officeName", "Cairo Express"},
                                         {"driverName", "Omar Fathy"},
                                         {"assignedByName", "Salma Nabil"},
                                         {"supervisorName", "Hany Adel"},
                                         {"assignedAt", clock.ago(290).toStdString()},
                                         {"notes", "The customer prefers a call on arrival."}};
      order["delivery_assigned_at"] = clock.ago(290).toStdString();
      // The trail agrees with the order's own fields. Seeded at 300 minutes, the order was
      // confirmed at 297, assigned at 290 and delivered at 260, and the 160.00 collected is its
      // total of 150 plus 10. The details also hold a real null and the text "NULL", two different
      // values for whoever displays them.
      order["audit_trail"] = Json::array(
          {Json{{"action", "order_confirmed"}, {"label", "Order confirmed"}, {"actor_name", "Kivo Demo Market"},
                {"actor_role", "seller"}, {"summary", "Preparation time 20 min"}, {"details", {{"prep_minutes", 20}}},
                {"created_at", clock.ago(297).toStdString()}},
           Json{{"action", "delivery_assigned"}, {"label", "Driver assigned"}, {"actor_name", "Salma Nabil"}, {"actor_role", "admin"},
                {"target_name", "Omar Fathy"}, {"details", {{"office", "Cairo Express"}, {"driver_id", 41}}},
                {"created_at", clock.ago(290).toStdString()}},
           Json{{"action", "order_picked_up"}, {"label", "Picked up from the store"}, {"actor_role", "delivery"},
                {"created_at", clock.ago(275).toStdString()}},
           Json{{"action", "order_delivered"}, {"label", "Delivered"}, {"actor_name", "Omar Fathy"}, {"actor_role", "delivery"},
                {"summary", "Cash collected at the door."},
                {"details", {{"collected", "160.00"}, {"payment", "cash"}, {"note", nullptr}, {"change", "NULL"}}},
                {"created_at", clock.ago(260).toStdString()}}});
    }
  }
  // The customers' reviews of the delivered orders (the ratings page lists these orders), newest
  // first: mixed order, store, delivery and product reviews, one with a complaint ticket, and the
  // oldest rated without any review left.
  const char* const comments[] = {"Everything arrived fresh and on time.", "الطلب وصل متأخر شوية بس الأكل كان ممتاز",
                                  "The bread was cold.", "Great service, thank you!", "The driver could not find the address."};
  // Rank among the delivered and completed orders, counted from the newest because the list is
  // already sorted. The remainders below hand out the kinds of review by this rank, not by order
  // id.
  int rated = 0;
  // Points into the list, which is safe to keep as long as the loop neither adds nor removes
  // orders.
  Json* oldest = nullptr;
  for (Json& order : store->orders) {
    const std::string status = order.value("status", std::string());
    if (status != "delivered" && status != "completed") continue;
    const int i = rated++;
    const int stars = 5 - (i * 3) % 5;  // 5, 2, 4, 1, 3, ...
    const std::string customer = order.value("customer", std::string());
    // Every fourth rank goes without an order review, rank 3 being the first, so some orders carry
    // just the other kinds.
    if (!order.contains("orderReview") && i % 4 != 3) {
      order["orderReview"] = Json{{"rating", stars}, {"comment", comments[i % 5]}, {"customer", customer}};
    }
    if (!order.contains("sellerReview") && i % 3 == 0) {
      // The store gets one star more than the order, held at 5: rank 0 has 5 stars and stays at 5,
      // rank 3 has 1 and gives 2.
      Json review{{"rating", std::min(5, stars + 1)}, {"comment", "Good packing."}, {"customer", customer}};
      if (i % 6 == 0) review["reply"] = "Thank you for ordering from us!";
      order["sellerReview"] = review;
    }
    // Needs a driver on the order, so pickups get no delivery review. At ranks such as 2 the
    // comment is empty and the rating stands alone.
    if (!order.contains("deliveryReview") && i % 2 == 0 && order.contains("driver")) {
      order["deliveryReview"] = Json{{"rating", stars}, {"comment", i % 4 == 0 ? "Polite and fast." : ""}, {"customer", customer}};
    }
    if (!order.contains("productReviews") && i % 5 == 1) {
      Json products = Json::array();
      for (const Json& line : order.value("lineItems", Json::array())) {
        // The first product gets a fractional rating and the ones after it a whole number, so the
        // list holds both kinds of JSON number.
        products.push_back(Json{{"productName", line.value("name", Json(""))}, {"rating", products.empty() ? Json(4.6) : Json(3)}, {"comment", "Tasty"}});
      }
      order["productReviews"] = products;
    }
    // With the seeded ages rank 3 is order 1006, which has one star and a store review but no
    // order review.
    if (i == 3) {
      order["ticketId"] = 5003;
      order["ticketNumber"] = "TCK-5003";
    }
    // Worked out from the stars and the rank, not from the reviews on the order: rank 2 gives 4 +
    // 0.6 = 4.6, and rank 5 would give 5.6 and is held at 5.
    order["averageRating"] = std::min(5.0, std::round((stars + (i % 3) * 0.3) * 10) / 10);
    oldest = &order;
  }
  // The last order the loop rated is the oldest. It loses its reviews but keeps its averageRating,
  // which makes it rated without a text.
  if (oldest) {
    for (const char* key : {"orderReview", "sellerReview", "deliveryReview", "productReviews"}) oldest->erase(key);
  }
  return store;
}

// An order as the service writes it for the client's language: its source and the labels and
// summaries of its trail (a summary someone wrote, as an edit's reason, stays as written).
Json demoAdminOrderInLanguage(Json order, bool arabic) {
  if (!arabic) return order;
  // Keyed by the whole English text, so a seeded label that changes by one letter stays English in
  // an Arabic answer. The preparation time matches for 20 minutes alone, because the number is
  // part of the key.
  static const QHash<QString, QString> texts{
      {"Group order", "طلب جماعي"},
      {"Order confirmed", "تم تأكيد الطلب"},
      {"Driver assigned", "تم إسناد السائق"},
      {"Picked up from the store", "استُلم من المتجر"},
      {"Delivered", "تم التسليم"},
      {"Items edited", "تم تعديل الأصناف"},
      {"Preparation time 20 min", "وقت التحضير 20 دقيقة"},
      {"Cash collected at the door.", "تم تحصيل النقدية عند الباب."},
  };
  const auto translate = [](Json& holder, const char* key) {
    // A missing key, a value that is not text and a text not in the table are all left as they
    // are.
    const auto found = holder.find(key);
    if (found == holder.end() || !found->is_string()) return;
    const auto text = texts.constFind(QString::fromStdString(found->get<std::string>()));
    if (text != texts.constEnd()) *found = text->toStdString();
  };
  translate(order, "source_label");
  if (order.contains("audit_trail") && order["audit_trail"].is_array()) {
    for (Json& step : order["audit_trail"]) {
      translate(step, "label");
      translate(step, "summary");
    }
  }
  return order;
}

// The order as its page shows it, in the reader's language; a driver who signs in is reached at
// their account's phone.
Json demoAdminOrderShown(const DemoState& state, const Json& order, bool arabic) {
  Json shown = demoAdminOrderInLanguage(order, arabic);
  // An order without a driver looks up id 0. When no account is found the stored phone stays,
  // which is how partner 43 keeps the number from the table; the empty phones of 41 and 42 are
  // replaced here.
  if (const DemoAccount* driver = demoDeliveryPartnerAccount(state, order.value("driver_id", std::int64_t(0)))) {
    shown["driver_phone"] = driver->user.value("phone", Json());
  }
  return shown;
}

FakeResponse demoOrderNotFound() { return FakeResponse::json(404, Json{{"message", "Order not found."}}); }

FakeResponse demoOrderRefused(const char* message) { return FakeResponse::json(422, Json{{"message", message}}); }

// Gives an empty text when the body is missing, is not an object or has no textual reason.
// Cancelling accepts that, while an item edit refuses it as too short.
QString demoOrderReason(const RecordedRequest& request) {
  const std::optional<Json> body = request.json();
  if (!body || !body->is_object() || !body->contains("reason") || !(*body)["reason"].is_string()) return {};
  return QString::fromStdString((*body)["reason"].get<std::string>()).trimmed();
}

// POST /admin/orders/{id}/<step>.
FakeResponse demoAdminOrderStep(DemoAdminOrdersStore& store, const RecordedRequest& request, const std::string& actor) {
  const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);  // api admin orders {id} step...
  if (parts.size() < 5) return demoOrderNotFound();
  Json* order = store.find(parts[3]);
  if (!order) return demoOrderNotFound();
  // Everything after the id is joined again, because a step can have two parts, as
  // "insta/mark-paid" does. An unknown step falls through to the 404 at the end.
  const QString step = parts.mid(4).join(QLatin1Char('/'));
  const std::string status = order->value("status", std::string());
  Json& o = *order;
  if (step == u"confirm") {
    if (status != "pending" && status != "awaiting_payment") return demoOrderRefused("This order is already confirmed.");
    const std::optional<Json> body = request.json();
    o["status"] = "confirmed";
    // Without a time in the body the order gets 15 minutes.
    o["prep_minutes"] = body && body->contains("prep_minutes") ? (*body)["prep_minutes"] : Json(15);
    o["confirmed_at"] = store.clock.current().toStdString();
    o["confirmed_by"] = actor;
    return FakeResponse::json(200, Json{{"message", "Order confirmed."}});
  }
  if (step == u"deliver") {
    // Any open status will do, so an order can be delivered without having had a driver.
    if (demoOrderFinal(status)) return demoOrderRefused("This order is already closed.");
    o["status"] = "delivered";
    o["deliveredAt"] = store.clock.current().toStdString();
    return FakeResponse::json(200, Json{{"message", "Order delivered."}});
  }
  if (step == u"cancel") {
    if (demoOrderFinal(status)) return demoOrderRefused("This order is already closed.");
    o["status"] = "cancelled";
    o["cancelled_at"] = store.clock.current().toStdString();
    o["cancelled_by"] = actor;
    const QString reason = demoOrderReason(request);
    if (!reason.isEmpty()) o["cancel_reason"] = reason.toStdString();
    return FakeResponse::json(200, Json{{"message", "Order cancelled."}});
  }
  if (step == u"refund") {
    // A successful refund changes the payment status, so a second one no longer meets this
    // condition and is refused.
    if (status != "cancelled" || o.value("payment_status", std::string()) != "paid") {
      return demoOrderRefused("Only a cancelled, paid order can be refunded.");
    }
    o["payment_status"] = "refunded";
    return FakeResponse::json(200, Json{{"message", "Refund processed."}});
  }
  if (step == u"reset-delivery") {
    if (status != "assigned_to_delivery" && status != "picked_up") return demoOrderRefused("This order has no delivery to reset.");
    // The keys are erased, not emptied, and the status goes back to confirmed. Together that puts
    // a delivery order back in the view's waitingOrders, which skips orders that have a driver_id.
    o.erase("driver");
    o.erase("driver_id");
    o.erase("driver_phone");
    o["status"] = "confirmed";
    return FakeResponse::json(200, Json{{"candidates_count", 2}});
  }
  if (step == u"assign-delivery") {
    const std::optional<Json> body = request.json();
    // Null when the body names nobody. It equals no worker's id, so the request ends in the
    // refusal below the loop.
    const Json chosen = body && body->contains("delivery_user_id") ? (*body)["delivery_user_id"] : Json();
    for (const DemoAdminWorker& worker : kDemoAdminWorkers) {
      // Compares JSON values, so the number 41 matches and the text "41" does not.
      if (chosen == Json(worker.id)) {
        o["driver"] = worker.name;
        o["driver_id"] = worker.id;
        o["driver_phone"] = worker.phone;
        o["status"] = "assigned_to_delivery";
        o["delivery_assigned_at"] = store.clock.current().toStdString();
        return FakeResponse::json(200, Json{{"message", "Updated."}});
      }
    }
    return demoOrderRefused("The chosen driver is not available.");
  }
  if (step == u"insta/mark-paid") {
    // Changes the payment alone; an order awaiting payment keeps that status until it is
    // confirmed.
    if (o.value("payment_method", std::string()) != "insta") return demoOrderRefused("This order is not paid by Insta.");
    o["payment_status"] = "paid";
    return FakeResponse::json(200, Json{{"message", "Marked as paid."}});
  }
  return demoOrderNotFound();
}

// GET /admin/orders/{id}/tracking: order 1033's courier takes one step along its road each time
// (and starts again once at the door); other orders answer with what they hold.
FakeResponse demoAdminOrderTracking(DemoAdminOrdersStore& store, const QString& id) {
  Json* order = store.find(id);
  if (!order) return demoOrderNotFound();
  Json& o = *order;
  Json reply{{"status", o.value("status", std::string())}};
  // The courier moves only while the order is out for delivery. Once it is delivered or cancelled,
  // polls fall through to the last stored position and leave it unchanged.
  if (id == u"1033" && o.value("status", std::string()) == "out_for_delivery") {
    const auto& road = store.courierRoad;
    // Moves before answering, so the first poll reports point 4, not the seeded point 3. After
    // point 25, the door, the next poll returns to 0 and the trail shrinks to one point.
    store.courierStep = store.courierStep + 1 < road.size() ? store.courierStep + 1 : 0;
    const int step = store.courierStep;
    const auto& here = road[step];
    const auto& next = road[std::min<qsizetype>(step + 1, road.size() - 1)];
    // At the door there is no next point to look at, so the courier keeps the heading of the step
    // before.
    const double heading = step + 1 < road.size() ? demoCourierHeading(here, next) : o.value("driver_heading", 0.0);
    // The new position is written into the order as well as the reply, so a detail read after a
    // poll shows the same place and trail.
    o["driver_lat"] = here.first;
    o["driver_lng"] = here.second;
    o["driver_heading"] = heading;
    o["driver_location_updated_at"] = store.clock.current().toStdString();
    o["driver_track"] = demoCourierTrack(road, step + 1);
    reply["phase"] = "to_customer";
    reply["track"] = o["driver_track"];
    reply["driver"] = Json{{"lat", here.first},   {"lng", here.second}, {"heading", heading},
                           {"phase", "to_customer"}, {"updated_at", o["driver_location_updated_at"]}, {"name", o.value("driver", std::string())}};
    return FakeResponse::json(200, reply);
  }
  // An order without a stored position answers with its status alone.
  if (o.contains("driver_lat") && o.contains("driver_lng")) {
    reply["driver"] = Json{{"lat", o["driver_lat"]}, {"lng", o["driver_lng"]}, {"name", o.value("driver", std::string())}};
    if (o.contains("driver_track")) reply["track"] = o["driver_track"];
  }
  return FakeResponse::json(200, reply);
}

// PUT /admin/orders/{id}/items: the lines named keep their place with the new quantity and note,
// the others go; the totals follow and the edit joins the audit trail.
FakeResponse demoAdminOrderItems(DemoAdminOrdersStore& store, const RecordedRequest& request, const QString& id, const std::string& actor) {
  Json* order = store.find(id);
  if (!order) return demoOrderNotFound();
  const QString reason = demoOrderReason(request);
  const std::optional<Json> body = request.json();
  // The request is checked in full before the order is touched: a refusal here or in the loop
  // below leaves the order as it was.
  if (reason.size() < 3) return demoOrderRefused("The reason must be at least 3 characters.");
  if (!body || !body->contains("items") || !(*body)["items"].is_array() || (*body)["items"].empty()) {
    return demoOrderRefused("The order must keep at least one item.");
  }
  if (demoOrderFinal((*order).value("status", std::string()))) return demoOrderRefused("This order is already closed.");
  // The new lines are collected apart from the order, because a later item may still be refused
  // and the loop goes on reading the old lines.
  Json lines = Json::array();
  double total = 0;
  int count = 0;
  for (const Json& item : (*body)["items"]) {
    const Json* kept = nullptr;
    for (const Json& line : (*order)["lineItems"]) {
      // The two defaults differ on purpose of the comparison: an item without an item_id counts as
      // -1 and cannot match a line that lacks one, which counts as 0.
      if (item.is_object() && line.value("item_id", 0) == item.value("item_id", -1)) kept = &line;
    }
    const int quantity = item.is_object() ? item.value("quantity", 0) : 0;
    // An entry that is not an object has found no line by now, so it is refused before its fields
    // are read below. A missing quantity counts as 0 and is refused too; a line is removed by
    // leaving it out.
    if (!kept || quantity < 1) return demoOrderRefused("One of the items is not part of this order.");
    Json line = *kept;
    line["qty"] = quantity;
    if (item.contains("notes") && item["notes"].is_string()) {
      line["notes"] = item["notes"];
    } else {
      // The request states the whole new line, so leaving the note out removes the one the line
      // had.
      line.erase("notes");
    }
    // The price comes from the stored line, not from the request. Keeping three pieces of order
    // 1042's first line alone gives 3 * 55.65 = 166.95, a customer's total of 176.95 and 3 items.
    total += line.value("price", 0.0) * quantity;
    count += quantity;
    lines.push_back(std::move(line));
  }
  Json& o = *order;
  o["lineItems"] = std::move(lines);
  o["total"] = std::round(total * 100) / 100.0;
  o["customer_total"] = std::round((total + 10.0) * 100) / 100.0;
  o["items"] = count;
  // Of the seeded orders 1008 alone has a trail, so for the others the first edit starts one.
  if (!o.contains("audit_trail") || !o["audit_trail"].is_array()) o["audit_trail"] = Json::array();
  // The number of lines is read from the order, since the local array was moved into it above and
  // no longer holds them.
  o["audit_trail"].push_back(Json{{"action", "order_items_updated"},
                                  {"label", "Items edited"},
                                  {"actor_name", actor},
                                  {"actor_role", "admin"},
                                  {"summary", reason.toStdString()},
                                  {"details", {{"lines", o["lineItems"].size()}, {"total", demoOrderMoneyText(total).toStdString()}}},
                                  {"created_at", store.clock.current().toStdString()}});
  return FakeResponse::json(200, Json{{"order", o}});
}


// An order change as the activity log tells it.
void demoAdminOrderAudit(const DemoState& state, const RecordedRequest& request) {
  const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);  // api admin orders {id} step...
  const std::string id = parts.value(3).toStdString();
  // A delete has no step in its path, so it is given a name the table knows. An item edit finds
  // its name, "items", in the path like the POST steps do.
  const QString step = request.method == "DELETE" ? QStringLiteral("delete") : parts.mid(4).join(QLatin1Char('/'));
  const struct {
    const char* step;
    const char* code;
    const char* english;
    const char* arabic;
  } changes[] = {
      {"confirm", "order.confirmed", "Confirmed", "تم تأكيد"},
      {"deliver", "order.delivered", "Marked delivered", "تم تسليم"},
      {"cancel", "order.cancelled", "Cancelled", "تم إلغاء"},
      {"refund", "order.refunded", "Refunded", "تم استرداد مبلغ"},
      {"reset-delivery", "order.delivery_reset", "Reset the delivery of", "تم إعادة تعيين توصيل"},
      {"assign-delivery", "order.driver_assigned", "Assigned a driver to", "تم إسناد سائق إلى"},
      {"insta/mark-paid", "order.marked_paid", "Marked paid", "تم تسجيل دفع"},
      {"items", "order.items_updated", "Edited the items of", "تم تعديل أصناف"},
      {"delete", "order.deleted", "Deleted", "تم حذف"},
  };
  for (const auto& change : changes) {
    // A step without a row leaves no entry in the log, so a step added to demoAdminOrderStep needs
    // one here too.
    if (step != QLatin1String(change.step)) continue;
    const std::string label = "ORD-" + id;
    // The entry carries both languages, for instance "Cancelled order ORD-1042.", and the
    // request's body as its details, or an empty object when there was none.
    demoRecordAdminAudit(state, request, change.code, "order", id, label, std::string(change.english) + " order " + label + ".",
                         std::string(change.arabic) + " الطلب " + label + ".", request.json().value_or(Json::object()));
    return;
  }
}

}  // namespace

// The route handlers and the returned view share ownership of one store, so a change made through
// a route shows in the view's lists. The two functions placed in the state hold it weakly.
DemoAdminOrdersView installDemoAdminOrderRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  const std::shared_ptr<DemoAdminOrdersStore> store = seedDemoAdminOrders(state->now);

  service.on("GET", QStringLiteral("/api/admin/orders"), [state, store](const RecordedRequest& request) {
    const DemoAdminAccess access = demoAdminAccess(*state, request);
    if (access.refusal) return *access.refusal;
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    const QString group = request.queryValue(QStringLiteral("status_group")).value_or(QString()).trimmed();
    // A text that is not a number reads as 0 and is raised to 1; more than 100 is cut to 100.
    const int perPage = std::clamp(request.queryValue(QStringLiteral("per_page")).value_or(QStringLiteral("30")).toInt(), 1, 100);
    Json matching = Json::array();
    for (const Json& order : store->orders) {
      // Orders outside the administrator's governorates drop out before the counting, so the
      // totals and pages cover just what this reader may see.
      if (!access.reaches(order, "governorate")) continue;
      if ((group.isEmpty() || demoOrderLane(order) == group) && store->matches(order, search)) {
        // The search runs on the stored order and the translation comes after it, so the same
        // words find the same orders in both languages.
        matching.push_back(demoAdminOrderRow(demoAdminOrderInLanguage(order, demoAnswersInArabic(request))));
      }
    }
    const int total = int(matching.size());
    // Division rounded up, with at least one page even when nothing matches. The 38 active orders
    // of the seed at 30 a page give (38 + 29) / 30 = 2.
    const int last = std::max(1, (total + perPage - 1) / perPage);
    // A page out of range goes to the nearest existing one instead of giving an empty answer,
    // which also keeps the start index below from being negative.
    const int page = std::clamp(request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt(), 1, last);
    Json rows = Json::array();
    for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) rows.push_back(matching[std::size_t(i)]);
    return FakeResponse::json(200, Json{{"orders", rows},
                                        {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}});
  });
  service.on("GET", QStringLiteral("/api/admin/orders/lane-counts"), [state, store](const RecordedRequest& request) {
    const DemoAdminAccess access = demoAdminAccess(*state, request);
    if (access.refusal) return *access.refusal;
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    int active = 0, completed = 0, cancelled = 0;
    for (const Json& order : store->orders) {
      // The same reach and search tests as the list, without the lane, so each count equals the
      // total the list gives for that lane.
      if (!access.reaches(order, "governorate") || !store->matches(order, search)) continue;
      // The conditional below yields the counter itself, not its value, so the addition lands in
      // the chosen variable.
      const QString lane = demoOrderLane(order);
      (lane == u"active" ? active : lane == u"completed" ? completed : cancelled) += 1;
    }
    return FakeResponse::json(200, Json{{"counts", {{"active", active}, {"completed", completed}, {"cancelled", cancelled}}}});
  });
  const auto orderAnswer = [state, store](const RecordedRequest& request) -> FakeResponse {
    const DemoAdminAccess access = demoAdminAccess(*state, request);
    if (access.refusal) return *access.refusal;
    // The account is read after the refusal check, once the request is known to be admitted.
    const std::string actor = access.account->user.value("full_name", std::string());
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Another governorate's order is none of its administrator's.
    if (parts.size() >= 4) {
      // Checked before any method is looked at, so it guards reads, steps, edits and deletes
      // alike. The answer is the one for an unknown order, so it does not reveal that the order
      // exists.
      const Json* order = store->find(parts[3]);
      if (order && !access.reaches(*order, "governorate")) return demoOrderNotFound();
    }
    if (parts.size() == 4 && request.method == "GET") {
      const Json* order = store->find(parts[3]);
      // An order another page of the administration lists, as that page's record holds it.
      for (std::size_t i = 0; !order && i < state->administrationOrderPages.size(); ++i) {
        const std::optional<Json> kept = state->administrationOrderPages[i](parts[3]);
        if (kept && access.reaches(*kept, "governorate")) return FakeResponse::json(200, Json{{"order", *kept}});
      }
      return order ? FakeResponse::json(200, Json{{"order", demoAdminOrderShown(*state, *order, demoAnswersInArabic(request))}}) : demoOrderNotFound();
    }
    if (parts.size() == 4 && request.method == "DELETE") {
      // The order stays in the list and is marked, so it moves to the cancelled lane and can still
      // be opened.
      Json* order = store->find(parts[3]);
      if (!order) return demoOrderNotFound();
      (*order)["status"] = "deleted";
      (*order)["is_deleted"] = true;
      (*order)["deleted_at"] = store->clock.current().toStdString();
      (*order)["deleted_by"] = actor;
      return FakeResponse::json(200, Json{{"message", "Order deleted."}});
    }
    if (parts.size() == 5 && parts[4] == u"tracking" && request.method == "GET") return demoAdminOrderTracking(*store, parts[3]);
    if (parts.size() == 5 && parts[4] == u"items" && request.method == "PUT") return demoAdminOrderItems(*store, request, parts[3], actor);
    if (request.method == "POST") return demoAdminOrderStep(*store, request, actor);
    return demoOrderNotFound();
  };
  // Every change made on an order's page joins the administration's activity log.
  service.on("*", QStringLiteral("/api/admin/orders/*"), [state, orderAnswer](const RecordedRequest& request) {
    // The change comes first and the log entry after it, when the answer is in the 200s; a refused
    // action leaves no entry. Reads are left out, the tracking poll among them, although it moves
    // the courier.
    FakeResponse answer = orderAnswer(request);
    if (request.method != "GET" && answer.status / 100 == 2) demoAdminOrderAudit(*state, request);
    return answer;
  });
  // Hands out a copy of the orders of all governorates. The state does not keep the store alive,
  // and once the store is gone the answer is an empty list.
  state->administrationOrders = [weak = std::weak_ptr<DemoAdminOrdersStore>(store)] {
    const std::shared_ptr<DemoAdminOrdersStore> held = weak.lock();
    return held ? held->orders : Json::array();
  };
  // The same full orders, narrowed to the governorates the given administrator reaches.
  demoAdminLists(*state).orders = [weak = std::weak_ptr<DemoAdminOrdersStore>(store)](const DemoAdminAccess& access) {
    Json reached = Json::array();
    if (const std::shared_ptr<DemoAdminOrdersStore> held = weak.lock()) {
      for (const Json& order : held->orders) {
        if (access.reaches(order, "governorate")) reached.push_back(order);
      }
    }
    return reached;
  };
  DemoAdminOrdersView view;
  // Ready for a driver: confirmed or in preparation, to be delivered, and no driver holds it yet.
  view.waitingOrders = [store] {
    Json waiting = Json::array();
    for (const Json& order : store->orders) {
      const std::string status = order.value("status", std::string());
      const bool ready = status == "confirmed" || status == "accepted" || status == "preparing" || status == "prep_started";
      // A driver counts whatever the status: order 1039 is confirmed but already has partner 41,
      // so it does not wait, while 1038 has none and does.
      if (!ready || order.contains("driver_id") || order.value("fulfillment_type", std::string()) != "delivery") continue;
      waiting.push_back(order);
    }
    return waiting;
  };
  // Matches the store's exact name and includes closed and deleted orders, in the store's
  // newest-first sequence.
  view.sellerOrders = [store](const std::string& seller) {
    Json orders = Json::array();
    for (const Json& order : store->orders) {
      if (order.value("seller", std::string()) == seller) orders.push_back(order);
    }
    return orders;
  };
  view.driverOrders = [store](std::int64_t driverId) {
    Json orders = Json::array();
    for (const Json& order : store->orders) {
      // The key is tested before it is read, because indexing an order that has no driver is not
      // allowed on a constant object. Closed orders are included, so the list is the driver's
      // history as well as the work at hand.
      if (order.contains("driver_id") && order["driver_id"] == Json(driverId)) orders.push_back(order);
    }
    return orders;
  };
  return view;
}

}  // namespace kivo::test
