// The customers and orders the customer-service desk of support@demo.kivo works on: 25 customers
// (one blocked with a wallet, one whose phone is "N/A", one without an e-mail, one without a name,
// and the demo customer) and their orders: 30 in every status, pickup and delivery, with places,
// tracking, pictured lines, an unpaid InstaPay order and orders waiting with an assigned driver,
// under ids of their own, and the demo customer's orders as their own orders page holds them.
// Blocking, passwords, phones, InstaPay confirmations and delivery resets are kept for the run.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"

#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kivo::test {

namespace {

// The desk's own orders take ids no other page of the demo gives an order.
constexpr int kCsDemoFirstOrderId = 8101;

// The state the route handlers share through one shared_ptr: csDemoSeed fills it once, the POST
// routes change it in place, and csDemoAllOrders joins its orders with the demo customer's on each
// read. The demo customer's orders are fetched through a function and not copied in, so a change
// made on either page shows on the other at the next request.
struct CsDemoBook {
  std::function<QDateTime()> now;  // the demo service's clock
  std::vector<Json> customers;  // the detail shape, in list order
  std::vector<Json> orders;     // the desk's own, in the detail shape, newest first
  // Keyed by customer id as it stands in the request path; a second reset for the same id replaces
  // the first.
  QHash<QString, QString> passwords;
  // The demo customer's orders, as their own orders page keeps them (DemoState::customerOrders()),
  // and who they are on the desk: their customer id and name.
  std::function<const Json*()> customerOrders;
  // Both stay empty until the install function finds the customer with the demo customer's e-mail;
  // csDemoCustomerOrderView stamps them on each order it converts, which is how those orders are
  // matched to that customer.
  QString customerId;
  std::string customerName;
};

// UTC, with the largest unit first and fixed widths, so comparing two of these texts compares the
// times. csDemoAllOrders sorts on that; another format here would break its order without any
// error.
std::string csDemoTime(const QDateTime& now, qint64 minutesAgo) {
  return now.toUTC().addSecs(-minutesAgo * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
}

// A null account gives false as well, so the handlers test for null first: nobody signed in gets
// the unauthenticated answer, a signed-in account outside the desk gets 403.
bool csDemoDesk(const DemoAccount* account) {
  return account && (account->email == QLatin1String(kDemoSupportEmail) || account->email == QLatin1String(kDemoAdminEmail));
}

FakeResponse csDemoMessage(int status, const char* message) { return FakeResponse::json(status, Json{{"message", message}}); }

// A code missing from the table, the empty one included, reads "Pending". A new status therefore
// needs an entry here, or the desk shows it as not yet started.
const char* csDemoStatusText(const QString& code) {
  static const QHash<QString, const char*> texts{
      {QStringLiteral("awaiting_payment"), "Awaiting payment"}, {QStringLiteral("pending"), "Pending"},
      {QStringLiteral("confirmed"), "Confirmed"},               {QStringLiteral("preparing"), "Preparing"},
      {QStringLiteral("assigned_to_delivery"), "Waiting delivery"}, {QStringLiteral("out_for_delivery"), "Out for delivery"},
      {QStringLiteral("picked_up"), "Picked up"},               {QStringLiteral("delivered"), "Delivered"},
      {QStringLiteral("cancelled"), "Cancelled"},               {QStringLiteral("accepted"), "Accepted"}};
  return texts.value(code, "Pending");
}

// An empty name or e-mail is a case the desk has to cope with, not a gap to fill: orders of a
// nameless customer are written as "Customer #2019", and the lookup by e-mail passes over a
// customer without one.
struct CsDemoPerson {
  const char* name;
  const char* email;
  const char* phone;
  const char* city;
  const char* address;
};

// The customers, ids 2001 to 2025.
constexpr CsDemoPerson kCsDemoPeople[] = {
    {"Mona Adel", "mona@demo.kivo", "01001234567", "Shebin El Kom", "12 Gamal Abdel Nasser St."},
    {"Youssef Kamal", "youssef@demo.kivo", "01112345678", "Shebin El Kom", "4 El Bahr St., floor 3"},
    {"Omar Khaled", "omar.khaled@demo.kivo", "01223456789", "Menouf", "7 Station Sq."},
    {"Hany Saleh", "hany@demo.kivo", "01534567890", "Shebin El Kom", "22 University Rd."},
    {"Salma Fathy", "salma@demo.kivo", "01045678901", "Quesna", "3 Market Lane"},
    {"منى إبراهيم", "mona.ibrahim@demo.kivo", "01156789012", "شبين الكوم", "شارع الجيش، عمارة 5"},
    {"Karim Nabil", "karim.nabil@demo.kivo", "N/A", "Shebin El Kom", "9 Sports Club St."},
    {"Nada Samir", "nada@demo.kivo", "01267890123", "Tala", "15 Canal St."},
    {"Ahmed Tarek", "ahmed.tarek@demo.kivo", "01078901234", "Shebin El Kom", "31 El Galaa St."},
    {"Laila Hassan", "laila@demo.kivo", "01189012345", "Menouf", "2 Hospital Rd."},
    {"Mostafa Zaki", "mostafa@demo.kivo", "01290123456", "Shebin El Kom", "18 Court St."},
    {"Rania Magdy", "", "01001122334", "Ashmoun", "6 School St."},
    {"Tamer Fouad", "tamer@demo.kivo", "01112233445", "Shebin El Kom", "40 Nile Corniche"},
    {"ياسمين عادل", "yasmin@demo.kivo", "01223344556", "منوف", "شارع المحطة 11"},
    {"Sherif Lotfy", "sherif@demo.kivo", "01534455667", "Shebin El Kom", "27 El Salam St."},
    {"Dina Maher", "dina@demo.kivo", "01045566778", "Sadat City", "Zone 4, building 12"},
    {"Amr Shawky", "amr@demo.kivo", "01156677889", "Shebin El Kom", "3 Freedom Sq."},
    {"Heba Ragab", "heba@demo.kivo", "01267788990", "Quesna", "10 Farm Rd."},
    {"", "guest.2019@demo.kivo", "01078899001", "Shebin El Kom", "Kiosk corner, El Bahr St."},
    {"Walid Ezzat", "walid@demo.kivo", "01189900112", "Shebin El Kom", "55 Stadium St."},
    {"Noha Gamal", "noha@demo.kivo", "01290011223", "Berket El Sabaa", "8 Mosque St."},
    {"Islam Reda", "islam@demo.kivo", "01001133557", "Shebin El Kom", "14 Teachers St."},
    {"Marwa Sobhy", "marwa@demo.kivo", "01112244668", "Tala", "21 Garden St."},
    {"Hossam Adly", "hossam@demo.kivo", "01223355779", "Shebin El Kom", "2 Bank St."},
    {"Demo Customer", "customer@demo.kivo", "01098765432", "Shebin El Kom", "1 Demo St., flat 4"},
};

// An empty label leaves sellerLocationLabel out of the order while its coordinates are still sent,
// so the desk also meets a place that has no text.
struct CsDemoStore {
  const char* name;
  double lat;
  double lng;
  const char* label;
};

constexpr CsDemoStore kCsDemoStores[] = {
    {"Kivo Market", 30.5581, 31.0102, "Kivo Market, El Bahr St."},
    {"Al Nada Bakery", 30.5536, 31.0148, "Al Nada Bakery, University Rd."},
    {"Al Shefaa Pharmacy", 30.5612, 31.0065, "Al Shefaa Pharmacy, Court St."},
    {"Zad Market", 30.5498, 31.0190, ""},
};

// An empty image leaves the "image" key out of the line altogether.
struct CsDemoLine {
  const char* name;
  double price;
  const char* image;
};

constexpr CsDemoLine kCsDemoLines[] = {
    {"Shawarma sandwich", 65.0, "/storage/demo/products/1101.svg"}, {"Pizza Margherita", 140.0, "/storage/demo/products/1102.svg"},
    {"Orange juice", 35.5, "/storage/demo/products/1103.svg"},      {"Koshari box", 45.0, "/storage/demo/products/1104.svg"},
    {"Baklava (250 g)", 90.0, "/storage/demo/products/1105.svg"},   {"Lemonade", 25.0, ""},
    {"Baladi bread (10)", 10.0, "/storage/demo/products/2001.svg"}, {"Panadol Extra", 48.25, "/storage/demo/products/3001.svg"},
};

// Every status at least twice, pickups among them; the index picks customer, store and lines.
constexpr const char* kCsDemoStatuses[] = {
    "out_for_delivery", "assigned_to_delivery", "awaiting_payment", "delivered", "pending",   "preparing",
    "confirmed",        "cancelled",            "picked_up",        "accepted",  "delivered", "assigned_to_delivery",
    "pending",          "delivered",            "preparing",        "cancelled", "delivered", "confirmed",
    "out_for_delivery", "delivered",            "awaiting_payment", "picked_up", "delivered", "pending",
    "accepted",         "delivered",            "preparing",        "cancelled", "delivered", "confirmed",
};

// Builds one to three lines from the index alone, so an order has the same lines in each run.
// Index 5 gives 1 + 5 % 3 = 3 lines: products 5, 0 and 3 in quantities 3, 1 and 2.
Json csDemoLineItems(int index) {
  Json lines = Json::array();
  const int count = 1 + index % 3;
  for (int i = 0; i < count; ++i) {
    // Steps of 3 through 8 products give offsets 0, 3 and 6, so no product appears twice in one
    // order.
    const CsDemoLine& line = kCsDemoLines[(index + i * 3) % std::size(kCsDemoLines)];
    Json item{{"name", line.name}, {"qty", 1 + (index + i) % 3}, {"price", line.price}};
    if (line.image[0] != '\0') item["image"] = line.image;
    lines.push_back(item);
  }
  return lines;
}

// Quantity times price, without the delivery fee. The lines of index 5 come to 3 * 25 + 1 * 65 + 2
// * 45 = 230.
double csDemoLinesTotal(const Json& lines) {
  double total = 0;
  for (const Json& line : lines) total += json::readIntLenient(line, "qty") * line.value("price", 0.0);
  return total;
}

// An order's courier and checkpoints, written in the request's language.
Json csDemoTracking(const QDateTime& now, const std::string& placed, bool current, bool arabic) {
  // Picks one of two literals, so both languages stand side by side and share one structure; only
  // the texts differ, never the statuses or the times.
  const auto say = [arabic](const char* english, const char* arabicText) { return arabic ? arabicText : english; };
  // The first time is the order's own, while pickup and travel are set 18 and 6 minutes before
  // now, so a courier under way looks recent whenever the page is opened. With current false the
  // last two checkpoints turn to completed.
  Json checkpoints = Json::array({Json{{"label", say("Order placed", "تم الطلب")}, {"timestamp", placed}, {"status", "completed"}},
                                  Json{{"label", say("Picked up from the store", "استُلم من المتجر")}, {"timestamp", csDemoTime(now, 18)}, {"status", "completed"}},
                                  Json{{"label", say("On the way", "في الطريق")},
                                       {"timestamp", csDemoTime(now, 6)},
                                       {"status", current ? "current" : "completed"},
                                       {"description", say("The courier is about 1.5 km away.", "المندوب على بعد 1.5 كم تقريباً.")}},
                                  Json{{"label", say("Delivered", "تم التسليم")}, {"timestamp", ""}, {"status", current ? "pending" : "completed"}}});
  return Json{{"courier", "Mahmoud Said"},
              {"phone", "01011223344"},
              {"vehicle", say("Motorcycle • MNF 4821", "دراجة نارية • MNF 4821")},
              {"eta", current ? say("12 min", "12 دقيقة") : ""},
              {"currentLocation", {{"lat", 30.5561}, {"lng", 31.0121}, {"label", say("El Bahr St. near the clock tower", "شارع البحر بجوار برج الساعة")}}},
              {"checkpoints", checkpoints}};
}

// Derives customers and orders from the tables by index arithmetic, with no randomness, so tests
// can rely on which id has which status. It appends and does not clear, so it must run once per
// book, and book.now must be set beforehand.
void csDemoSeed(CsDemoBook& book) {
  // The clock is read once, so the times within an order keep their exact distances even if the
  // minute turns while seeding.
  const QDateTime now = book.now();
  for (int i = 0; i < int(std::size(kCsDemoPeople)); ++i) {
    const CsDemoPerson& person = kCsDemoPeople[i];
    Json customer{{"id", std::to_string(2001 + i)},
                  {"name", person.name},
                  {"email", person.email},
                  {"phone", person.phone},
                  {"city", person.city},
                  {"address", person.address},
                  {"joinedAt", now.toUTC().addDays(-(40 + i * 11)).toString(QStringLiteral("yyyy-MM-dd")).toStdString()},
                  {"isBlocked", i == 2},
                  {"wallet", Json::object()}};
    // Customer 2003, the blocked one, gets a blocked wallet with money in it, and customer 2001 an
    // open one. The others keep the empty object, which is how a customer without wallet data
    // looks.
    if (i == 2) customer["wallet"] = Json{{"balance", 120.6}, {"available", 120.6}, {"isBlocked", true}};
    if (i == 0) customer["wallet"] = Json{{"balance", 35}, {"available", 35}, {"isBlocked", false}};
    book.customers.push_back(customer);
  }

  const int statusCount = int(std::size(kCsDemoStatuses));
  // Index order is also age order: a higher index means a higher id and an older order, which
  // keeps book.orders newest first.
  for (int i = 0; i < statusCount; ++i) {
    const int id = kCsDemoFirstOrderId + i;
    const QString code = QString::fromLatin1(kCsDemoStatuses[i]);
    // 7 and 25 share no factor, so the first 25 orders go to 25 different customers and the last
    // five return to the customers of the first five. Order 4 falls to index 28 % 25 = 3, customer
    // 2004.
    const CsDemoPerson& person = kCsDemoPeople[(i * 7) % std::size(kCsDemoPeople)];
    const int customerIndex = int((i * 7) % std::size(kCsDemoPeople));
    const CsDemoStore& store = kCsDemoStores[i % std::size(kCsDemoStores)];
    // Orders 3, 8, 13 and so on are pickups. They have no fee, delivery address, customer place,
    // driver or tracking, and each of those steps below tests this flag.
    const bool pickup = i % 5 == 3;
    // Minutes since the order was created: 25 for the newest, 2780 for the last. The later steps
    // subtract from it, and the smallest age still leaves them in the past: order 0 is picked up
    // by its courier at 25 - 20 = 5 minutes ago.
    const qint64 age = 25 + i * 95;
    const std::string placed = csDemoTime(now, age);
    const Json lines = csDemoLineItems(i);
    // Delivery fees run 15, 20, 25 and start again. Order 5 has lines for 230 and a fee of 25, so
    // its total is 255, and the seller's platform fee is 5% of the 230, 11.5.
    const double fee = pickup ? 0.0 : 15.0 + (i % 3) * 5.0;
    const double subtotal = csDemoLinesTotal(lines);
    // Variety comes from the index here too: each sixth order has an empty display_id, and the
    // payment method cycles by fours. Order 2 is paid by InstaPay and still awaiting payment,
    // which makes 8103 the one to try the payment confirmation on.
    Json order{{"id", std::to_string(id)},
               {"display_id", i % 6 == 5 ? std::string() : "KV-" + std::to_string(id)},
               {"fulfillment_type", pickup ? "pickup" : "delivery"},
               {"seller", store.name},
               {"customer", person.name[0] != '\0' ? std::string(person.name) : std::string("Customer #") + std::to_string(2001 + customerIndex)},
               {"customer_id", std::to_string(2001 + customerIndex)},
               {"status", csDemoStatusText(code)},
               {"status_raw", code.toStdString()},
               {"total", subtotal + fee},
               {"deliveryFee", fee},
               {"platformFeeCustomer", 2.5},
               {"platformFeeSeller", std::round(subtotal * 0.05 * 100) / 100},
               {"platformFeeDelivery", pickup ? 0.0 : 1.5},
               {"items", 0},
               {"lineItems", lines},
               {"paymentMethod", i % 4 == 2 ? "insta" : (i % 4 == 1 ? "wallet" : "cash")},
               {"paymentStatus", code == QLatin1String("delivered") ? "paid" : "unpaid"},
               {"createdAt", placed},
               {"placedAt", csDemoTime(now, age - 1)},
               {"prepMinutes", 10 + (i % 4) * 5}};
    // "items" counts units, not lines: order 5 has three lines but 3 + 1 + 2 = 6 items. The 0
    // written above only holds the place until this sum.
    int count = 0;
    for (const Json& line : lines) count += int(json::readIntLenient(line, "qty"));
    order["items"] = count;
    if (!pickup) order["deliveryAddress"] = std::string(person.address) + ", " + person.city;
    // Places: most orders have both; every seventh only the customer's.
    if (i % 7 != 4) {
      // Order 18 is a pickup and also one of those sevenths, so it ends up with neither place.
      order["sellerLat"] = store.lat;
      order["sellerLng"] = store.lng;
      if (store.label[0] != '\0') order["sellerLocationLabel"] = store.label;
    }
    if (!pickup) {
      // Small offsets around one point, so the customers' places differ but stay in the same town.
      // Order 0 lands at 30.5583 - 0.008 = 30.5503 and 31.0100 - 0.0075 = 31.0025.
      order["customerLat"] = 30.5583 + 0.004 * ((i % 5) - 2);
      order["customerLng"] = 31.0100 + 0.005 * ((i % 4) - 1.5);
      // The label follows the script of the customer's name; an empty name is not right-to-left
      // and gets "Home".
      order["customerLocationLabel"] = QString::fromUtf8(person.name).isRightToLeft() ? "المنزل" : "Home";
    }
    // Named by exclusion: any status outside these three counts as started, so a new status added
    // to the table gets a preparation time unless it is listed here.
    const bool underway = code != QLatin1String("pending") && code != QLatin1String("awaiting_payment") && code != QLatin1String("cancelled");
    if (underway) order["prepStartedAt"] = csDemoTime(now, age - 5);
    // The steps form one timeline counted from creation: preparation starts after 5 minutes, is
    // ready after 15, the driver is assigned after 16, picks up after 20 and delivers after 35.
    // For order 10, created 975 minutes ago, that means assigned 959 and delivered 940 minutes
    // ago. Moving one step can put it out of order with its neighbours.
    if (code == QLatin1String("assigned_to_delivery") || code == QLatin1String("out_for_delivery") || code == QLatin1String("picked_up") ||
        code == QLatin1String("delivered")) {
      order["prepReadyAt"] = csDemoTime(now, age - 15);
      if (!pickup) {
        order["deliveryAssignedAt"] = csDemoTime(now, age - 16);
        order["driver"] = "Mahmoud Said";
        order["deliveryId"] = "7301";
      }
    }
    if (code == QLatin1String("out_for_delivery") || code == QLatin1String("picked_up") || code == QLatin1String("delivered")) {
      if (!pickup) order["deliveryPickedUpAt"] = csDemoTime(now, age - 20);
      // Stored in English here, but the detail route builds the tracking anew for each request;
      // what counts there is that the key exists.
      if (!pickup) order["tracking"] = csDemoTracking(now, placed, code != QLatin1String("delivered"), false);
    }
    if (code == QLatin1String("delivered")) {
      order["deliveredAt"] = csDemoTime(now, age - 35);
      // Cash is confirmed one minute after the delivery, and only for cash orders; the other
      // methods have no such time.
      if (order.value("paymentMethod", "") == "cash") order["cashConfirmedAt"] = csDemoTime(now, age - 36);
      // Even orders are settled ten hours after creation, odd ones carry an empty text for not
      // settled yet. The first even delivered order is number 10, 975 minutes old, so the
      // settlement lies 375 minutes back and not in the future.
      order["settledAt"] = i % 2 == 0 ? csDemoTime(now, age - 600) : std::string();
    }
    if (code == QLatin1String("cancelled")) order["cancelled_at"] = csDemoTime(now, age - 8);
    // Only orders waiting for their driver carry this key. It is true for 8102 and false for 8112,
    // so the desk meets both values.
    if (code == QLatin1String("assigned_to_delivery")) order["can_reset_delivery"] = i == 1;
    // One order with rewards. The 15 taken off is the sum of the two discounts above it, so the
    // three numbers change together: lines of 45 without a fee leave 30 for the customer to pay.
    if (i == 3) {
      order["reward_discount_amount"] = 10;
      order["delivery_fee_discount"] = 5;
      order["customerTotal"] = subtotal + fee - 15;
    }
    book.orders.push_back(order);
  }
  // A row without a raw code, read by its text alone.
  book.orders[13]["status"] = "Completed";
  // Removed after the loop because the steps above depend on the code: order 8114 keeps its
  // delivery times, and csDemoDelivered has to recognise it by the word "Completed".
  book.orders[13].erase("status_raw");
  book.orders[15]["status"] = "Canceled by customer";
  book.orders[15].erase("status_raw");
}

// A time of the customer's orders (ISO) as the desk writes its times.
std::string csDemoDeskTime(const Json& order, const char* key) {
  // A missing or unreadable time comes back as an empty text, which csDemoCustomerOrderView takes
  // as a sign to leave the key out. The format matches csDemoTime, so both kinds of order sort
  // together.
  const QDateTime at = QDateTime::fromString(json::readText(order, key), Qt::ISODate);
  return at.isValid() ? at.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString() : std::string();
}

// One of the demo customer's orders in the desk's detail shape: the same store, total (what the
// customer pays), status, lines and times as their own orders page shows.
Json csDemoCustomerOrderView(const CsDemoBook& book, const Json& order) {
  // Lower-cased and trimmed because the code is looked up in the status table and compared exactly
  // by the routes.
  const QString code = json::readTrimmedText(order, "status").toLower();
  Json lines = Json::array();
  int count = 0;
  for (const Json& item : order.value("items", Json::array())) {
    const int qty = int(json::readIntLenient(item, "qty"));
    count += qty;
    lines.push_back(Json{{"name", json::readText(item, "name").toStdString()}, {"qty", qty}, {"price", json::toDoubleLenient(item.value("price", Json(0)))}});
  }
  const std::string id = std::to_string(json::readIntLenient(order, "id"));
  // A new object on each call: changing it leaves the customer's record as it was, so a route that
  // changes an order must write to the record too.
  Json view{{"id", id},
            {"display_id", "KV-" + id},
            {"fulfillment_type", json::readText(order, "fulfillment_type").toStdString()},
            {"seller", json::readText(order, "seller").toStdString()},
            {"customer", book.customerName},
            {"customer_id", book.customerId.toStdString()},
            {"status", csDemoStatusText(code)},
            {"status_raw", code.toStdString()},
            {"total", json::toDoubleLenient(order.value("customer_total", Json(0)))},
            {"deliveryFee", json::toDoubleLenient(order.value("delivery_fee", Json(0)))},
            {"platformFeeCustomer", json::toDoubleLenient(order.value("platform_fee_customer", Json(0)))},
            {"items", count},
            {"lineItems", lines},
            {"paymentMethod", json::readText(order, "payment_method").toStdString()},
            {"paymentStatus", json::readText(order, "payment_status").toStdString()},
            {"createdAt", csDemoDeskTime(order, "placed_at")},
            {"placedAt", csDemoDeskTime(order, "placed_at")}};
  if (view["fulfillment_type"] != "pickup") view["deliveryAddress"] = json::readText(order, "delivery_address").toStdString();
  // A discount that is absent or null on the record stays absent here, so the desk shows no
  // discount instead of an empty one.
  for (const auto& [from, to] : {std::pair{"discount_amount", "discount_amount"}, std::pair{"discount_label", "discount_label"},
                                 std::pair{"discount_reason", "discount_reason"}}) {
    if (order.contains(from) && !order[from].is_null()) view[to] = order[from];
  }
  if (!json::readTrimmedText(order, "driver_name").isEmpty()) view["driver"] = json::readText(order, "driver_name").toStdString();
  // An id of zero or below means no delivery, and the key is left out. The delivery reset relies
  // on that: without a deliveryId it refuses the order.
  if (json::readIntLenient(order, "delivery_id") > 0) view["deliveryId"] = std::to_string(json::readIntLenient(order, "delivery_id"));
  // Pairs of the record's key and the desk's key. The names do not follow one pattern
  // (delivery_delivered_at becomes deliveredAt, cancelled_at stays as it is), so they are listed
  // and not computed.
  for (const auto& [from, to] : {std::pair{"delivery_assigned_at", "deliveryAssignedAt"}, std::pair{"delivery_picked_up_at", "deliveryPickedUpAt"},
                                 std::pair{"delivery_delivered_at", "deliveredAt"}, std::pair{"cancelled_at", "cancelled_at"},
                                 std::pair{"prep_ready_at", "prepReadyAt"}}) {
    if (!csDemoDeskTime(order, from).empty()) view[to] = csDemoDeskTime(order, from);
  }
  return view;
}

// Every order the desk holds, newest first: its own and the demo customer's.
std::vector<Json> csDemoAllOrders(const CsDemoBook& book) {
  // Works on copies, so callers may change or move the result without touching the book. A change
  // meant to last must go through book.orders or the customer's record.
  std::vector<Json> orders = book.orders;
  // Without the function, or once the state behind it is gone, the list is simply the desk's own
  // orders. The pointer is used at once and not kept.
  if (const Json* own = book.customerOrders ? book.customerOrders() : nullptr; own && own->is_array()) {
    for (const Json& order : *own) orders.push_back(csDemoCustomerOrderView(book, order));
  }
  // Times are exact to the minute, so ties can happen. The stable sort then leaves the desk's own
  // orders ahead of the demo customer's and each group in its former order, which keeps rows from
  // moving between pages.
  std::stable_sort(orders.begin(), orders.end(), [](const Json& a, const Json& b) {
    return a.value("createdAt", std::string()) > b.value("createdAt", std::string());
  });
  return orders;
}

QString csDemoMoney(double amount) { return formatFixedDecimals(amount, 2, true); }

std::vector<Json> csDemoOrdersOf(const CsDemoBook& book, const QString& customerId) {
  std::vector<Json> found;
  for (Json& order : csDemoAllOrders(book)) {
    // Moving out is fine because the list is a temporary copy made for this loop; the newest-first
    // order carries over.
    if (json::readText(order, "customer_id") == customerId) found.push_back(std::move(order));
  }
  return found;
}

// The totals are worked out from the orders on each call and stored nowhere, so they follow a
// payment or a reset without extra bookkeeping.
Json csDemoListRow(const CsDemoBook& book, const Json& customer) {
  const QString id = json::readText(customer, "id");
  double spent = 0;
  const auto orders = csDemoOrdersOf(book, id);
  for (const Json& order : orders) {
    // Orders with the cancelled code still count in "orders" but add nothing to the money spent.
    // The sum takes the order's total before rewards: 8104 adds 45, not the 30 in its
    // customerTotal.
    if (json::readText(order, "status_raw") != QLatin1String("cancelled")) spent += order.value("total", 0.0);
  }
  return Json{{"id", id.toStdString()},
              {"name", customer.value("name", "")},
              {"email", customer.value("email", "")},
              {"orders", orders.size()},
              {"spent", csDemoMoney(spent).toStdString()},
              {"joinedAt", customer.value("joinedAt", "")}};
}

// Starts from a copy of the whole customer, so the phone, the blocked mark and the wallet pass
// through as last changed. The two totals are taken from the list row, so the list and the detail
// page cannot disagree.
Json csDemoDetails(const CsDemoBook& book, const Json& customer) {
  const Json row = csDemoListRow(book, customer);
  Json record = customer;
  record["totalOrders"] = row["orders"];
  record["totalSpent"] = row["spent"];
  Json orders = Json::array();
  for (const Json& order : csDemoOrdersOf(book, json::readText(customer, "id"))) {
    orders.push_back(Json{{"id", "#" + order.value("id", std::string())},
                          {"date", order.value("createdAt", std::string())},
                          {"total", csDemoMoney(order.value("total", 0.0)).toStdString()},
                          {"items", order.value("items", 0)},
                          {"status", order.value("status", std::string())}});
  }
  return Json{{"customer", record}, {"orders", orders}};
}

Json csDemoOrderRow(const Json& order) {
  Json row{{"id", order.value("id", std::string())},
           {"display_id", order.value("display_id", std::string())},
           {"fulfillment_type", order.value("fulfillment_type", std::string())},
           {"seller", order.value("seller", std::string())},
           {"customer", order.value("customer", std::string())},
           {"total", order.value("total", 0.0)},
           {"items", order.value("items", 0)},
           {"status", order.value("status", std::string())},
           {"createdAt", order.value("createdAt", std::string())}};
  // Copied only when present: a row without a raw code must reach the desk without one, not with
  // an empty text.
  if (order.contains("status_raw")) row["status_raw"] = order["status_raw"];
  return row;
}

// The raw code decides, and the text stands in for rows without one: "Completed" contains
// "complete" and counts, "Canceled by customer" does not.
bool csDemoDelivered(const Json& order) {
  return json::readText(order, "status_raw") == QLatin1String("delivered") ||
         json::readText(order, "status").toLower().contains(QLatin1String("complete"));
}

// Cuts one page out of rows that are already filtered and sorted, and puts it under the given key.
// The pagination block reports the values actually used, which may differ from those asked for.
template <typename Rows>
FakeResponse csDemoPage(const RecordedRequest& request, const char* key, const Rows& rows) {
  // Absent means 10. A text that is no number converts to 0 and is raised to 1, which also keeps
  // the division below from dividing by zero.
  const qint64 perPage = std::clamp<qint64>(request.queryValue("per_page").value_or("10").toLongLong(), 1, 100);
  const qint64 total = qint64(rows.size());
  // Rounds up, and an empty list still has one page: 25 customers at 10 a page give (25 + 9) / 10
  // = 3.
  const qint64 lastPage = std::max<qint64>(1, (total + perPage - 1) / perPage);
  // A page beyond the end shows the last one: page 9 of 3 becomes page 3, which holds rows 20 to
  // 24.
  const qint64 page = std::clamp<qint64>(request.queryValue("page").value_or("1").toLongLong(), 1, lastPage);
  Json shown = Json::array();
  for (qint64 i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) shown.push_back(rows[std::size_t(i)]);
  return FakeResponse::json(200, Json{{key, shown},
                                      {"pagination", {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}}}});
}

}  // namespace

// Seeds a book, ties the demo customer to it, registers the four routes on the service and returns
// a view for other parts of the demo. The handlers and the view share the book through its
// shared_ptr, so it lives as long as one of them does.
DemoDeskBook installDemoCustomerServiceAccountRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto book = std::make_shared<CsDemoBook>();
  // Must come before the seeding, which calls this clock; an empty std::function would throw.
  book->now = state->now;
  csDemoSeed(*book);
  // The demo customer is one of the desk's customers, under the name they sign in with.
  std::weak_ptr<DemoState> weak = state;
  book->customerOrders = [weak]() -> const Json* {
    const std::shared_ptr<DemoState> owner = weak.lock();
    // The lock ends when this returns, so the pointer is good only while someone else holds the
    // state. The route handlers do, through their own capture.
    return owner ? &owner->customerOrders() : nullptr;
  };
  for (Json& customer : book->customers) {
    if (json::readText(customer, "email") != QLatin1String(kDemoCustomerEmail)) continue;
    book->customerId = json::readText(customer, "id");
    for (const DemoAccount& account : state->accounts()) {
      // Without a full_name on the account the seeded name stays.
      if (account.email == QLatin1String(kDemoCustomerEmail)) customer["name"] = account.user.value("full_name", customer["name"]);
    }
    // Taken after the renaming, so the converted orders carry the same name as the customer's row.
    book->customerName = customer.value("name", std::string());
  }

  // Gives a pointer into the book so that the routes change the customer in place. It stays valid
  // because nothing adds or removes customers after the seeding.
  const auto findCustomer = [book](const QString& id) -> Json* {
    for (Json& customer : book->customers) {
      if (json::readText(customer, "id") == id) return &customer;
    }
    return nullptr;
  };
  // Searches the desk's own orders only; an id found here takes precedence over the same id among
  // the demo customer's orders.
  const auto findOrder = [book](const QString& id) -> Json* {
    for (Json& order : book->orders) {
      if (json::readText(order, "id") == id) return &order;
    }
    return nullptr;
  };
  // The demo customer's own record of one of their orders.
  const auto customerRecord = [weak](const QString& id) -> Json* {
    const std::shared_ptr<DemoState> owner = weak.lock();
    if (!owner || !owner->customerOrders().is_array()) return nullptr;
    for (Json& order : owner->customerOrders()) {
      // Ids are numbers on this record and text in the path, so the number is turned into text for
      // the comparison.
      if (QString::number(json::readIntLenient(order, "id")) == id) return &order;
    }
    return nullptr;
  };

  service.on("GET", QStringLiteral("/api/customer-service/customers"), [state, book](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    if (!csDemoDesk(who)) return csDemoMessage(403, "Forbidden");
    std::vector<Json> rows;
    for (const Json& customer : book->customers) rows.push_back(csDemoListRow(*book, customer));
    return csDemoPage(request, "customers", rows);
  });

  // Answers any method, so the handler itself sorts reading from changing. The checks run in a
  // fixed order: signed in, desk account, known customer, shape of the path, CSRF token, and only
  // then a change.
  service.on("*", QStringLiteral("/api/customer-service/customers/*"), [state, book, findCustomer](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    if (!csDemoDesk(who)) return csDemoMessage(403, "Forbidden");
    // The rest of the path decides the action: "2003" is the detail page, "2003/block" an action
    // on that customer.
    const QStringList parts = request.path.mid(QStringLiteral("/api/customer-service/customers/").size()).split(QLatin1Char('/'));
    Json* customer = findCustomer(parts.value(0));
    if (!customer) return csDemoMessage(404, "Customer not found.");
    if (parts.size() == 1 && request.method == "GET") {
      // The demo customer's wallet is the one its own wallet page shows.
      Json details = csDemoDetails(*book, *customer);
      if (json::readText(*customer, "email") == QLatin1String(kDemoCustomerEmail)) {
        const double balance = state->customerMoney(QString::fromLatin1(kDemoCustomerEmail)).walletBalance;
        // Set on the answer only; the seeded customer in the book keeps its own wallet value.
        details["customer"]["wallet"] = Json{{"balance", balance}, {"available", balance}, {"isBlocked", false}};
      }
      return FakeResponse::json(200, details);
    }
    if (parts.size() != 2 || request.method != "POST") return csDemoMessage(404, "Not Found");
    if (!state->csrfAccepted(request)) return csDemoMessage(419, "CSRF token mismatch.");
    // A missing or unreadable body becomes an empty object, so block and unblock work without one.
    const Json body = request.json().value_or(Json::object());
    const QString action = parts.at(1);
    if (action == QLatin1String("block")) {
      (*customer)["isBlocked"] = true;
    } else if (action == QLatin1String("unblock")) {
      (*customer)["isBlocked"] = false;
    } else if (action == QLatin1String("reset-password")) {
      const QString password = json::readText(body, "password");
      // Refused before anything is stored, so an earlier password stays in place.
      if (password.size() < 8) return csDemoMessage(422, "The password must be at least 8 characters.");
      book->passwords.insert(parts.value(0), password);
    } else if (action == QLatin1String("update-phone")) {
      // A missing or null phone clears the number to the same "N/A" the seeded customer without a
      // phone has; an empty text is not a clearing and fails the pattern below.
      const Json* phone = json::find(body, "phone");
      if (!phone || phone->is_null()) {
        (*customer)["phone"] = "N/A";
      } else {
        const QString number = json::toText(*phone);
        // Eleven digits in all: 01, then 0, 1, 2 or 5, then eight more. A number starting with 013
        // is refused, and so is one with spaces or a country code.
        static const QRegularExpression mobile(QStringLiteral("^01[0125][0-9]{8}$"));
        if (!mobile.match(number).hasMatch()) return csDemoMessage(422, "The phone must be an Egyptian mobile number (01xxxxxxxxx).");
        (*customer)["phone"] = number.toStdString();
      }
    } else {
      return csDemoMessage(404, "Not Found");
    }
    return FakeResponse::json(200, Json{{"ok", true}});
  });

  service.on("GET", QStringLiteral("/api/customer-service/orders"), [state, book](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    if (!csDemoDesk(who)) return csDemoMessage(403, "Forbidden");
    const QString q = request.queryValue("q").value_or(QString()).trimmed().toLower();
    // Three cases: absent shows both kinds, "true" only the delivered orders, and any other value
    // only those not delivered.
    const std::optional<QString> delivered = request.queryValue("delivered");
    std::vector<Json> rows;
    for (const Json& order : csDemoAllOrders(*book)) {
      // The four fields are joined into one lower-case text, so "kv-8101", part of a store's name
      // or part of a customer's name all find the order. An order without a display_id is still
      // found by its plain id.
      const QString haystack = (json::readText(order, "id") + QLatin1Char(' ') + json::readText(order, "display_id") + QLatin1Char(' ') +
                                json::readText(order, "seller") + QLatin1Char(' ') + json::readText(order, "customer"))
                                   .toLower();
      if (!q.isEmpty() && !haystack.contains(q)) continue;
      if (delivered && (*delivered == QLatin1String("true")) != csDemoDelivered(order)) continue;
      rows.push_back(csDemoOrderRow(order));
    }
    return csDemoPage(request, "orders", rows);
  });

  service.on("*", QStringLiteral("/api/customer-service/orders/*"), [state, book, findOrder, customerRecord](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    if (!csDemoDesk(who)) return csDemoMessage(403, "Forbidden");
    // Actions take three parts here, one more than for customers: "8102/delivery/reset".
    const QStringList parts = request.path.mid(QStringLiteral("/api/customer-service/orders/").size()).split(QLatin1Char('/'));
    // The desk's own order, or one of the demo customer's as their record holds it; a change of
    // the customer's is made on their record.
    Json* record = findOrder(parts.value(0)) ? nullptr : customerRecord(parts.value(0));
    // For the demo customer's orders the rest of the handler works on this local view, so its
    // checks read the same keys for both kinds of order. What it changes there is lost when the
    // handler returns, hence the separate writes to the record below.
    Json viewed = record ? csDemoCustomerOrderView(*book, *record) : Json();
    Json* order = record ? &viewed : findOrder(parts.value(0));
    if (!order) return csDemoMessage(404, "Order not found.");
    if (parts.size() == 1 && request.method == "GET") {
      // A copy, so the tracking written in this request's language does not replace what the book
      // holds.
      Json shown = *order;
      if (shown.contains("tracking")) {
        // Built from the current clock, so the courier's last steps stay 18 and 6 minutes old at
        // each reading, while the first checkpoint keeps the order's creation time.
        shown["tracking"] = csDemoTracking(state->now(), json::readText(shown, "createdAt").toStdString(),
                                           json::readText(shown, "status_raw") != QLatin1String("delivered"), demoAnswersInArabic(request));
      }
      return FakeResponse::json(200, Json{{"order", shown}});
    }
    if (parts.size() != 3 || request.method != "POST") return csDemoMessage(404, "Not Found");
    if (!state->csrfAccepted(request)) return csDemoMessage(419, "CSRF token mismatch.");
    const Json body = request.json().value_or(Json::object());
    // Both parts together name the action, so "insta/reset" matches neither branch and gets 404.
    const QString action = parts.at(1) + QLatin1Char('/') + parts.at(2);
    if (action == QLatin1String("insta/mark-paid")) {
      if (json::readTrimmedText(*order, "paymentMethod").toLower() != QLatin1String("insta")) {
        return csDemoMessage(422, "This order was not paid by InstaPay.");
      }
      // Makes the confirmation a one-time step: a second one is refused and cannot overwrite the
      // reference of the first.
      if (json::readTrimmedText(*order, "paymentStatus").toLower() == QLatin1String("paid")) return csDemoMessage(422, "This order is already paid.");
      (*order)["paymentStatus"] = "paid";
      // A reference that is no text is ignored, and the payment is confirmed all the same.
      if (const Json* reference = json::find(body, "reference"); reference && reference->is_string()) {
        (*order)["payment_reference"] = *reference;
      }
      // Only an order held back for its payment moves on, as 8103 does. One that is already
      // further, such as 8115 in preparation, is marked paid and keeps its status.
      if (json::readText(*order, "status_raw") == QLatin1String("awaiting_payment")) {
        (*order)["status_raw"] = "confirmed";
        (*order)["status"] = "Confirmed";
      }
      if (record) {
        (*record)["payment_status"] = "paid";
        (*record)["status"] = (*order)["status_raw"];
      }
    } else if (action == QLatin1String("delivery/reset")) {
      // Either the order's own mark allows it, or it is waiting for a driver and has a delivery.
      // Orders of the demo customer have no such mark in their view, so for them the second
      // condition decides.
      const bool allowed = order->value("can_reset_delivery", false) ||
                           (json::readText(*order, "status_raw") == QLatin1String("assigned_to_delivery") &&
                            !json::readTrimmedText(*order, "deliveryId").isEmpty());
      if (!allowed) return csDemoMessage(422, "The order has been picked up already and cannot be reset.");
      // Back to the store's counter: the drivers nearby are asked again.
      (*order)["status_raw"] = "preparing";
      (*order)["status"] = "Preparing";
      // With the delivery id gone, the status back at preparing and the mark cleared, neither
      // condition above holds any more, so a second reset is refused until a driver is assigned
      // again.
      order->erase("deliveryId");
      order->erase("driver");
      order->erase("deliveryAssignedAt");
      (*order)["can_reset_delivery"] = false;
      if (record) {
        (*record)["status"] = "preparing";
        // The record's own key names, not the desk's. The driver's phone goes too, although the
        // desk's view does not carry it; otherwise the customer's record would keep the number of
        // a driver no longer on the order.
        for (const char* key : {"delivery_id", "driver_name", "driver_phone", "delivery_assigned_at"}) record->erase(key);
      }
    } else {
      return csDemoMessage(404, "Not Found");
    }
    return FakeResponse::json(200, Json{{"ok", true}});
  });
  DemoDeskBook view;
  // Ignores case and surrounding spaces. Customers without an e-mail are skipped, so an empty
  // search finds nobody instead of the first of them. The result is a copy and cannot be used to
  // change the book.
  view.customerByEmail = [book](const QString& email) -> std::optional<Json> {
    const QString wanted = email.trimmed();
    for (const Json& customer : book->customers) {
      const QString own = json::readTrimmedText(customer, "email");
      if (!own.isEmpty() && own.compare(wanted, Qt::CaseInsensitive) == 0) return customer;
    }
    return std::nullopt;
  };
  view.customerCount = [book] { return book->customers.size(); };
  // Built anew on each call, so the caller sees payments and resets made since the last one.
  view.orders = [book] { return csDemoAllOrders(*book); };
  return view;
}

}  // namespace kivo::test
