// The demo delivery office "Cairo Express" of office@demo.kivo and its one record: its members
// (a manager, a supervisor, customer service and seven drivers: four free, one paused, one waiting
// for approval, one suspended), its orders in the three status groups (waiting for confirmation,
// confirmed without a driver, a store's request with a driver who has not paid the store, a
// pickup, orders on their way, delivered ones with reviews, cancelled ones), each order's details
// with its items, review and the customer's position, and the home page's figures, alerts and
// unassigned orders worked out from them. The record's orders are every order an office page
// lists: the drivers' days count some of them, a store's invoice its delivered ones, the reviews
// and deductions theirs, and the administration's office page opens them. Assigning,
// unassigning, confirming and the driver-paid flag change the kept orders for the run. Any other
// signed-in user is refused with 403.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <cmath>
#include <optional>
#include <vector>

namespace kivo::test {

namespace {

// The office's people: the manager (office@demo.kivo), a supervisor, customer service and seven
// drivers (three free, one paused, one waiting for approval, one suspended, and the office's own
// driver driver@demo.kivo); the sign-in accounts' names and phones are their accounts'.
void seedDemoOfficeMembers(DemoOfficeRecord& record, const DemoState& state) {
  // Two kinds of row share this table. The rows with an empty name, phone and email (3003, 3002
  // and 3006) stand for people who sign in, and the call to shownMembers at the end fills them in.
  // The other rows hold the only copy of their person's data, so a new row of that kind must spell
  // it out. A wallet may be negative, as with Walid Hassan's -40.
  const struct {
    int id;
    std::int64_t userId;
    const char* name;
    const char* phone;
    const char* email;
    const char* role;
    const char* status;
    double wallet;
    bool paused;
  } seeds[] = {
      {71, 3003, "", "", "", "manager", "active", 0, false},
      {72, 3010, "Mostafa Kamal", "+20 100 300 3010", "mostafa.kamal@cairo-express.eg", "supervisor", "active", 0, false},
      {73, 3011, "Rana Adel", "+20 100 300 3011", "rana.adel@cairo-express.eg", "customer_service", "active", 0, false},
      {74, 3012, "Ahmed Samir", "+20 101 200 3012", "ahmed.samir@demo.kivo", "driver", "active", 350.5, false},
      {75, 3013, "Karim Nabil", "+20 101 200 3013", "karim.nabil@demo.kivo", "driver", "active", 220, false},
      {76, 3014, "Walid Hassan", "+20 101 200 3014", "walid.hassan@demo.kivo", "driver", "active", -40, true},
      {77, 3015, "Sherif Magdy", "+20 101 200 3015", "sherif.magdy@demo.kivo", "driver", "pending", 0, false},
      {78, 3016, "Tamer Fouad", "+20 101 200 3016", "tamer.fouad@demo.kivo", "driver", "suspended", 85, false},
      {79, 3002, "", "", "", "driver", "active", 0, false},
      // driver@demo.kivo, the office's own driver, who settles the day's cash with the office.
      {80, 3006, "", "", "", "driver", "active", 0, false},
  };
  for (const auto& seed : seeds) {
    // The id given here ends up twice in the member, as user_id and as user.id, because
    // demoOfficeNewMember copies it to both. Lookups by account read user_id, while the small id
    // such as 74 names the membership itself.
    Json user{{"id", seed.userId}, {"name", seed.name}, {"phone", seed.phone}, {"email", seed.email}};
    Json member = demoOfficeNewMember(seed.id, user, seed.role, seed.status);
    // This replaces the helper's own choice, which pauses a member whose status is pending. Sherif
    // Magdy is therefore pending and not paused, and the dashboard counts him as a pending member
    // instead of a paused driver.
    member["accepting_orders_paused"] = seed.paused;
    // Members who are not drivers keep the null commission rate, null order limit and null wallet
    // that demoOfficeNewMember gave them, so code that reads a wallet as a number must check the
    // role first.
    if (std::string(seed.role) == "driver") {
      member["commission_rate"] = 15;
      member["max_active_orders"] = 3;
      member["wallet_balance"] = seed.wallet;
    }
    record.members.push_back(std::move(member));
  }
  // The filled-in copy is stored back, so the names and phones of the signed-in people are in the
  // record itself. The assign action reads the driver's name straight from these members and would
  // otherwise write an empty name on the order, which officeHasDriver takes as no driver.
  record.members = record.shownMembers(state);
}

// The match is exact and sensitive to case. A row without a status is read as the empty string and
// matches none of the lists used in this code.
bool officeStatusIn(const Json& row, std::initializer_list<const char*> statuses) {
  const std::string status = row.value("status", "");
  for (const char* candidate : statuses) {
    if (status == candidate) return true;
  }
  return false;
}

// Both spellings of cancelled are taken, and "delivered" and "completed" mean the same here.
// Whatever is left falls into "active", including a status this code has never seen, so a new
// finished status must be added here or its orders would count as open work on the dashboard.
std::string officeGroupOf(const Json& row) {
  if (officeStatusIn(row, {"delivered", "completed"})) return "completed";
  if (officeStatusIn(row, {"cancelled", "canceled"})) return "cancelled";
  return "active";
}

// A dash counts as no driver, as does an empty or missing name. The test looks at the name in the
// row and not at assigned_driver_id in the details, so the two must be set and cleared together.
bool officeHasDriver(const Json& row) {
  const std::string driver = row.value("driver", "");
  return !driver.empty() && driver != "-";
}

bool officeIsStoreRequest(const Json& row) {
  const std::string source = row.value("order_source", "");
  return source == "seller_delivery_request" || source == "store";
}

struct DemoOfficeOrderSeed {
  int id;
  const char* display;
  const char* status;
  const char* seller;
  const char* customer;
  const char* address;
  double total;
  double fee;
  // The age of the order in minutes, counted back from the record's clock. With 25 the order was
  // placed 25 minutes ago and its status last moved 22 minutes ago, since demoOfficeOrder puts the
  // change three minutes after placing. A value below 3 would put that change in the future.
  int placedMinutesAgo;
};

// Builds an order that is unassigned, unpaid, in cash and placed through the app; callers then
// overwrite what differs. What the order lists send goes in the row, and what only a single
// order's page needs goes in the detail. Both are filled with every key, empty or null where there
// is no value yet, because later readers use brackets on constant rows and need the key to be
// there.
DemoOfficeOrder demoOfficeOrder(const DemoOfficeRecord& record, const DemoOfficeOrderSeed& seed, double lat, double lng) {
  const auto officeIsoIn = [&record](qint64 seconds) { return record.isoIn(seconds); };
  DemoOfficeOrder order;
  // The id is kept as text. The order lookups, the settlements' order_ids and the route's path
  // segment all compare it as text, so a number stored here would never be found.
  const std::string id = std::to_string(seed.id);
  order.row = Json{{"order_id", id},
                   {"display_id", seed.display},
                   {"status", seed.status},
                   {"fulfillment_type", "delivery"},
                   {"order_source", "app"},
                   {"seller_id", demoStoreSellerId(seed.seller)},
                   {"driver", ""},
                   {"supervisor", "Mostafa Kamal"},
                   {"customer", seed.customer},
                   {"customer_address", seed.address},
                   {"seller", seed.seller},
                   {"total_amount", seed.total},
                   {"delivery_fee", seed.fee},
                   {"prep_minutes", nullptr},
                   {"placed_at", officeIsoIn(-60 * seed.placedMinutesAgo)},
                   {"status_updated_at", officeIsoIn(-60 * (seed.placedMinutesAgo - 3))},
                   {"assigned_at", ""},
                   {"accepted_at", ""},
                   {"prep_started_at", ""},
                   {"delivered_at", ""},
                   {"cancelled_at", ""},
                   {"notes", ""},
                   {"driver_paid_store", false}};
  // The last two digits of the id make the phone differ between orders: 5101 gives 100 + 1 = 101
  // and the number ends in 0101. Adding 100 keeps the part at three digits for each id.
  order.detail = Json{{"customer_phone", "+20 100 555 0" + std::to_string(100 + seed.id % 100)},
                      {"customer_lat", lat},
                      {"customer_lng", lng},
                      {"payment_method", "cash"},
                      {"payment_status", "pending"},
                      {"prep_ready_at", ""},
                      {"store_order_number", ""},
                      {"delivery_review", nullptr},
                      {"assigned_driver_id", ""},
                      {"items", Json::array()}};
  return order;
}

// Keeps the three driver fields in step across the row and the detail. It does not look the driver
// up or touch the status, so the name and user id must agree with a seeded member and the caller's
// status must suit an order that has a driver.
void setOfficeDriver(const DemoOfficeRecord& record, DemoOfficeOrder& order, const char* name, int userId, int assignedMinutesAgo) {
  order.row["driver"] = name;
  order.row["assigned_at"] = record.isoIn(-60 * assignedMinutesAgo);
  order.detail["assigned_driver_id"] = std::to_string(userId);
}

// The price is for one piece, not for the line: 10 loaves at 2.5 make 25.
Json officeItem(const char* name, int qty, double price) { return Json{{"name", name}, {"qty", qty}, {"price", price}}; }

void seedDemoOfficeOrders(DemoOfficeRecord& record) {
  // Orders are copied into the list, so each one has to be completed before its push_back;
  // changing the local variable afterwards would have no effect. The office's order list keeps
  // this sequence, as it filters the rows without sorting them.
  std::vector<DemoOfficeOrder>& orders = record.orders;
  const auto officeIsoIn = [&record](qint64 seconds) { return record.isoIn(seconds); };
  DemoOfficeOrder pending = demoOfficeOrder(record, {5101, "ORD-5101", "pending", "Fresh Bakery", "Mona Adel", "22 Nile Corniche, Garden City",
                                             245, 30, 25},
                                            30.0359, 31.2305);
  // The lines come to 25 + 140 + 50 = 215, and the delivery fee of 30 brings them to the order's
  // total of 245.
  pending.detail["items"] = Json::array({officeItem("Baladi bread", 10, 2.5), officeItem("Cheese croissant", 4, 35),
                                         officeItem("Date cookies 500 g", 1, 50)});
  orders.push_back(pending);

  // An order still waiting for its payment is active, yet the dashboard leaves it out of the
  // unassigned orders and the assign action refuses it. The confirm action is what moves it on to
  // "confirmed".
  DemoOfficeOrder awaiting = demoOfficeOrder(record, {5102, "ORD-5102", "awaiting_payment", "Cairo Pharmacy", "Youssef Tarek",
                                              "3 Hoda Shaarawi St, Downtown", 180, 25, 31},
                                             30.0459, 31.2380);
  awaiting.detail["payment_method"] = "instapay";
  awaiting.detail["items"] = Json::array({officeItem("Vitamin C 1000 mg", 2, 65), officeItem("Hand cream", 1, 25)});
  orders.push_back(awaiting);

  DemoOfficeOrder confirmed = demoOfficeOrder(record, {5103, "ORD-5103", "confirmed", "Green Grocer", "Karim Samir", "8 Shehab St, Mohandessin",
                                               320.5, 20, 18},
                                              30.0549, 31.2019);
  confirmed.row["prep_minutes"] = 15;
  confirmed.row["notes"] = "Ring the bell twice.";
  // The order's total holds the delivery fee, so it differs from its items.
  confirmed.detail["items"] = Json::array({officeItem("Tomatoes 1 kg", 3, 18.5), officeItem("Mango box", 1, 145),
                                           officeItem("Fresh herbs", 5, 20)});
  orders.push_back(confirmed);

  DemoOfficeOrder preparing = demoOfficeOrder(record, {5104, "ORD-5104", "preparing", "Fresh Bakery", "Nadia Fawzy", "14 Tahrir St, Dokki",
                                               150, 25, 14},
                                              30.0385, 31.2107);
  preparing.row["prep_minutes"] = 30;
  // The three preparation values belong together: started 8 minutes ago and ready in 22 minutes,
  // which adds up to the 30 in prep_minutes.
  preparing.row["prep_started_at"] = officeIsoIn(-8 * 60);
  preparing.detail["prep_ready_at"] = officeIsoIn(22 * 60);
  preparing.detail["items"] = Json::array({officeItem("Birthday cake", 1, 150)});
  orders.push_back(preparing);

  DemoOfficeOrder request = demoOfficeOrder(record, {5105, "SR-5105", "assigned_to_delivery", "Nile Sweets", "Store delivery request",
                                             "17 Mohamed Mazhar St, Zamalek", 410, 12.5, 20},
                                            30.0626, 31.2190);
  request.row["order_source"] = "seller_delivery_request";
  request.row["notes"] = "Call the customer at the gate.";
  // The driver is set and driver_paid_store stays false from the base order, which is the state
  // the driver-paid action needs: it accepts only a store's request that has a driver. Taking the
  // driver away here would also return the status to "confirmed".
  setOfficeDriver(record, request, "Ahmed Samir", 3012, 6);
  request.detail["store_order_number"] = "B-2207";
  request.detail["payment_method"] = "cash";
  request.detail["items"] = Json::array({officeItem("Kunafa tray", 1, 410)});
  orders.push_back(request);

  DemoOfficeOrder pickup = demoOfficeOrder(record, {5106, "ORD-5106", "confirmed", "Nile Sweets", "Laila Hany", "", 95, 0, 10}, 30.0500, 31.2200);
  pickup.row["fulfillment_type"] = "pickup";
  // The position is removed as a key and not set to null, because demoOfficeOrderForAdministration
  // decides by the key's presence whether to send coordinates. Both keys go together, since only
  // the latitude is tested there.
  pickup.detail.erase("customer_lat");
  pickup.detail.erase("customer_lng");
  pickup.detail["items"] = Json::array({officeItem("Basbousa", 2, 47.5)});
  orders.push_back(pickup);

  DemoOfficeOrder onTheWay = demoOfficeOrder(record, {5107, "ORD-5107", "out_for_delivery", "Kivo Demo Market", "Hassan Ali",
                                              "5 Mossadak St, Dokki", 275, 20, 40},
                                             30.0411, 31.2049);
  setOfficeDriver(record, onTheWay, "Karim Nabil", 3013, 18);
  onTheWay.detail["payment_method"] = "card";
  onTheWay.detail["payment_status"] = "paid";
  onTheWay.detail["items"] = Json::array({officeItem("Olive oil 1 l", 1, 180), officeItem("Pasta 500 g", 5, 15),
                                          officeItem("Tomato sauce", 2, 10)});
  orders.push_back(onTheWay);

  DemoOfficeOrder waiting = demoOfficeOrder(record, {5108, "ORD-5108", "confirmed", "Kivo Demo Market", "Amira Salah",
                                             "31 Qasr El Nil St, Downtown", 150, 15, 9},
                                            30.0484, 31.2420);
  waiting.detail["items"] = Json::array({officeItem("Rice 5 kg", 1, 150)});
  orders.push_back(waiting);

  DemoOfficeOrder noAddress = demoOfficeOrder(record, {5109, "SR-5109", "confirmed", "Cairo Pharmacy", "Store delivery request", "", 95, 0, 7},
                                              30.0400, 31.2100);
  noAddress.row["order_source"] = "seller_delivery_request";
  // The address field is empty and the destination is told only in the notes. The order still
  // counts as waiting for a driver, because its fulfilment type remains "delivery".
  noAddress.row["notes"] = "Deliver to 5 Mossadak St, Dokki, second floor.";
  noAddress.detail.erase("customer_lat");
  noAddress.detail.erase("customer_lng");
  noAddress.detail["items"] = Json::array({officeItem("Prescription bag", 1, 95)});
  orders.push_back(noAddress);

  // This order and the next one differ in what assigning does to them. From "accepted" the status
  // moves to "assigned_to_delivery", while "prep_started" is kept, so the preparation stays
  // visible after a driver is chosen.
  DemoOfficeOrder accepted = demoOfficeOrder(record, {5110, "ORD-5110", "accepted", "Green Grocer", "Salma Nabil", "9 El Nil St, Agouza",
                                              88, 20, 5},
                                             30.0560, 31.2140);
  accepted.detail["items"] = Json::array({officeItem("Bananas 1 kg", 2, 22), officeItem("Apples 1 kg", 2, 22)});
  orders.push_back(accepted);

  DemoOfficeOrder started = demoOfficeOrder(record, {5111, "ORD-5111", "prep_started", "Fresh Bakery", "Nour Hassan",
                                             "2 Road 9, Maadi", 132, 35, 4},
                                            29.9600, 31.2570);
  started.detail["items"] = Json::array({officeItem("Sourdough loaf", 2, 66)});
  orders.push_back(started);

  DemoOfficeOrder picked = demoOfficeOrder(record, {5112, "ORD-5112", "picked_up", "Kivo Demo Market", "Omar Khaled",
                                            "12 Brazil St, Zamalek", 210, 25, 35},
                                           30.0600, 31.2220);
  setOfficeDriver(record, picked, "Omar Fathy", 3002, 20);
  picked.row["accepted_at"] = officeIsoIn(-4 * 60);
  picked.detail["items"] = Json::array({officeItem("Coffee beans 250 g", 2, 105)});
  orders.push_back(picked);

  DemoOfficeOrder storeDone = demoOfficeOrder(record, {5090, "SR-5090", "delivered", "Nile Sweets", "Store delivery request",
                                               "4 Gameat El Dowal St, Mohandessin", 360, 18, 180},
                                              30.0520, 31.2010);
  storeDone.row["order_source"] = "seller_delivery_request";
  setOfficeDriver(record, storeDone, "Ahmed Samir", 3012, 170);
  // The times run forward as the numbers fall: placed 180 minutes ago, assigned 170 and delivered
  // 140. This order gets its review in the loop at the end of the function.
  storeDone.row["delivered_at"] = officeIsoIn(-140 * 60);
  storeDone.detail["store_order_number"] = "B-2188";
  storeDone.detail["items"] = Json::array({officeItem("Mixed oriental sweets", 2, 180)});
  orders.push_back(storeDone);

  DemoOfficeOrder delivered = demoOfficeOrder(record, {5089, "ORD-5089", "delivered", "Fresh Bakery", "Dina Mostafa",
                                               "21 Abou El Feda St, Zamalek", 25, 0, 300},
                                              30.0650, 31.2200);
  setOfficeDriver(record, delivered, "Karim Nabil", 3013, 290);
  delivered.row["delivered_at"] = officeIsoIn(-260 * 60);
  delivered.detail["payment_status"] = "paid";
  delivered.detail["items"] = Json::array({officeItem("Croissant", 2, 10), officeItem("Baladi bread", 2, 2.5)});
  delivered.detail["delivery_review"] = Json{{"rating", 5}, {"comment", "Fast and polite, thank you!"}, {"customer_name", "Dina Mostafa"}};
  orders.push_back(delivered);

  DemoOfficeOrder completed = demoOfficeOrder(record, {5088, "ORD-5088", "completed", "Kivo Demo Market", "Tarek Amin",
                                               "7 Syria St, Mohandessin", 40, 20, 420},
                                              30.0570, 31.2000);
  setOfficeDriver(record, completed, "Omar Fathy", 3002, 410);
  completed.row["delivered_at"] = officeIsoIn(-380 * 60);
  completed.detail["payment_status"] = "paid";
  completed.detail["items"] = Json::array({officeItem("Milk 1 l", 2, 10), officeItem("Eggs 10", 1, 5)});
  completed.detail["delivery_review"] = Json{{"rating", 4}, {"comment", ""}, {"customer_name", "Tarek Amin"}};
  orders.push_back(completed);

  DemoOfficeOrder cancelled = demoOfficeOrder(record, {5087, "ORD-5087", "cancelled", "Green Grocer", "Rami Adel", "1 El Gezira St, Zamalek",
                                               60, 20, 200},
                                              30.0580, 31.2230);
  cancelled.row["cancelled_at"] = officeIsoIn(-190 * 60);
  cancelled.detail["items"] = Json::array({officeItem("Watermelon", 1, 60)});
  orders.push_back(cancelled);

  // The second spelling is seeded on purpose of coverage for officeGroupOf: this order and 5087
  // must both land in the cancelled group.
  DemoOfficeOrder canceled = demoOfficeOrder(record, {5086, "ORD-5086", "canceled", "Cairo Pharmacy", "Heba Saad", "11 Road 233, Maadi",
                                              45, 25, 500},
                                             29.9590, 31.2600);
  canceled.row["cancelled_at"] = officeIsoIn(-480 * 60);
  canceled.detail["items"] = Json::array({officeItem("Sunscreen", 1, 45)});
  orders.push_back(canceled);

  // Delivered in the days before, each with the customer's review of its driver (the reviews page's).
  const struct {
    DemoOfficeOrderSeed seed;
    const char* driver;
    int driverId;
    // Held as Json so that a row can carry its rating as a number or as text. The last row has "4"
    // in quotes, and it is passed on unchanged, so readers of the reviews meet both forms.
    Json rating;
    const char* comment;
  } reviewed[] = {
      {{5083, "ORD-5083", "delivered", "Fresh Bakery", "Laila Hany", "6 Ismail Mohamed St, Zamalek", 140, 20, 60 * 50}, "Karim Nabil", 3013, 3,
       "A bit late, but he called before arriving."},
      {{5080, "ORD-5080", "delivered", "Cairo Pharmacy", "Rami Adel", "1 El Gezira St, Zamalek", 96, 16, 60 * 75}, "Omar Fathy", 3002, 2,
       "The driver could not find the building and did not call."},
      {{5078, "ORD-5078", "delivered", "Nile Grill", "Heba Saad", "11 Road 233, Maadi", 265, 25, 60 * 100}, "Karim Mostafa", 3006, 5,
       "Very kind and on time."},
      {{5075, "ORD-5075", "delivered", "Fresh Bakery", "Amira Salah", "31 Qasr El Nil St, Downtown", 118, 18, 60 * 122}, "Ahmed Samir", 3012,
       "4", "Kept the drinks cold."},
  };
  for (const auto& done : reviewed) {
    DemoOfficeOrder order = demoOfficeOrder(record, done.seed, 30.05, 31.22);
    // Both times are derived from the age at placing: assigned 5 minutes after it and delivered 45
    // minutes after it. For 60 * 50 = 3000 that means 2995 and 2955 minutes ago. An age below 45
    // would put the delivery in the future.
    setOfficeDriver(record, order, done.driver, done.driverId, done.seed.placedMinutesAgo - 5);
    order.row["delivered_at"] = officeIsoIn(-60 * (done.seed.placedMinutesAgo - 45));
    order.detail["payment_status"] = "paid";
    // A single line stands for the goods, priced at the total without the fee: 140 - 20 = 120 for
    // order 5083.
    order.detail["items"] = Json::array({officeItem("Order of the day", 1, done.seed.total - done.seed.fee)});
    order.detail["delivery_review"] = Json{{"rating", done.rating}, {"comment", done.comment}, {"customer_name", done.seed.customer}};
    orders.push_back(order);
  }
  // Delivered over the last days by the drivers who keep no settlements here: one with a fee below
  // 15, a store's request, and one of the driver now paused.
  const struct {
    int id;
    bool storeRequest;
    const char* store;
    const char* customer;
    const char* address;
    double total;
    double fee;
    const char* driver;
    int driverId;
    // Counted back to the delivery, unlike placedMinutesAgo, which counts back to the placing.
    // With 5 * 60 = 300 the order was delivered 300 minutes ago and demoOfficeDayOrder places it
    // at 350.
    int minutesAgo;
  } earlier[] = {
      {5091, false, "Green Grocer", "Sara Fawzy", "7 Sudan St, Agouza", 112, 12, "Karim Nabil", 3013, 5 * 60},
      {5092, true, "Nile Sweets", "Store delivery request", "26 July St, Zamalek", 335, 35, "Omar Fathy", 3002, 20 * 60},
      {5093, false, "Fresh Bakery", "Nadia Fawzy", "14 Tahrir St, Dokki", 160, 20, "Karim Nabil", 3013, 30 * 60},
      {5095, false, "Green Grocer", "Rami Adel", "4 Baghdad St, Heliopolis", 260, 40, "Walid Hassan", 3014, 10 * 24 * 60},
  };
  for (const auto& done : earlier) {
    DemoOfficeOrder order =
        demoOfficeDayOrder(record, done.id, done.store, done.customer, done.address, done.total, done.fee, done.driver, done.driverId, done.minutesAgo);
    // demoOfficeDayOrder builds an app order with an "ORD-" number, so a store's request has to
    // replace both the number and the source. officeIsStoreRequest looks only at the source; the
    // "SR-" prefix is for display.
    if (done.storeRequest) {
      order.row["display_id"] = "SR-" + std::to_string(done.id);
      order.row["order_source"] = "seller_delivery_request";
    }
    orders.push_back(order);
  }
  // The loop takes references so that the review lands on the kept order. A copy would be changed
  // and thrown away.
  for (DemoOfficeOrder& order : orders) {
    if (order.row["order_id"] == "5090") {
      order.detail["delivery_review"] = Json{{"rating", 5}, {"comment", "The store's order came well packed."}, {"customer_name", ""}};
    }
  }
}

// What the order's page reads: the row's fields under the details' names, and the drivers who may
// take it.
Json officeOrderDetailsOf(const DemoOfficeOrder& order, const Json& members) {
  // The row is constant, so the bracket reads below cannot add a missing key; they rely on
  // demoOfficeOrder having written each of these fields. An order built in another way must hold
  // the same keys.
  const Json& row = order.row;
  Json detail = Json{{"id", row["order_id"]},
                     {"display_id", row["display_id"]},
                     {"status", row["status"]},
                     {"fulfillment_type", row["fulfillment_type"]},
                     {"order_source", row["order_source"]},
                     {"customer_name", row["customer"]},
                     {"customer_address", row["customer_address"]},
                     {"seller_name", row["seller"]},
                     {"driver_name", row["driver"]},
                     {"assigned_driver_name", row["driver"]},
                     {"assigned_at", row["assigned_at"]},
                     {"total_amount", row["total_amount"]},
                     {"delivery_fee", row["delivery_fee"]},
                     {"prep_minutes", row["prep_minutes"]},
                     {"prep_started_at", row["prep_started_at"]},
                     {"placed_at", row["placed_at"]},
                     {"delivered_at", row["delivered_at"]},
                     {"cancelled_at", row["cancelled_at"]},
                     {"status_updated_at", row["status_updated_at"]},
                     {"notes", row["notes"]},
                     {"driver_paid_store", row["driver_paid_store"]}};
  // The detail's fields are laid over the row's, so a key present in both takes the detail's
  // value. Keys the detail lacks stay absent, as the position does for a pickup.
  for (const auto& [key, value] : order.detail.items()) detail[key] = value;
  Json drivers = Json::array();
  for (const Json& member : members) {
    // Only active drivers who are not paused are offered. Of the seeded members that leaves 3012,
    // 3013, 3002 and 3006; the paused 3014, the pending 3015 and the suspended 3016 are left out.
    if (member["role"] == "driver" && member["status"] == "active" && !member.value("accepting_orders_paused", false)) {
      // The user id is sent as text, in the same form as assigned_driver_id, so the page can
      // compare the two directly. The assign action takes it back as text or as a number.
      drivers.push_back(Json{{"user_id", std::to_string(member.value("user_id", 0))}, {"name", member["user"]["name"]}});
    }
  }
  return Json{{"order", detail}, {"drivers", drivers}};
}

Json officeDashboardOf(const DemoOfficeRecord& office, bool arabic) {
  int active = 0;
  int liveDrivers = 0;
  int pendingMembers = 0;
  Json unassigned = Json::array();
  for (const DemoOfficeOrder& order : office.orders) {
    if (officeGroupOf(order.row) != "active") continue;
    ++active;
    // A pending order counts as waiting even though it cannot be assigned before it is confirmed.
    // Among the orders written out one by one above, 5101, 5103, 5104 and 5108 to 5111 wait; 5102
    // is held by its payment, 5106 is a pickup, and 5105, 5107 and 5112 have drivers.
    const bool waits = !officeHasDriver(order.row) && order.row.value("fulfillment_type", "") != "pickup" &&
                       !officeStatusIn(order.row, {"awaiting_payment"});
    if (waits) {
      unassigned.push_back(Json{{"order_id", order.row["order_id"]},
                                {"display_id", order.row["display_id"]},
                                {"seller", order.row["seller"]},
                                {"total_amount", order.row["total_amount"]}});
    }
  }
  int pausedDrivers = 0;
  for (const Json& member : office.members) {
    // Pending members are counted before the driver filter, so a role other than driver would
    // count too. The next line then drops a pending driver from the live and paused counts: the
    // seeds give 1 pending, 1 paused and 4 live.
    if (member["status"] == "pending") ++pendingMembers;
    if (member["role"] != "driver" || member["status"] != "active") continue;
    (member.value("accepting_orders_paused", false) ? pausedDrivers : liveDrivers) += 1;
  }
  const std::string waiting = std::to_string(unassigned.size());
  // All three alerts are sent even when their count is 0. The singular wording is used only for
  // exactly one paused driver, so zero takes the plural sentence. The language changes the
  // messages alone; the types and counts are the same in both.
  Json alerts = Json::array({
      Json{{"type", "pending_members"}, {"count", pendingMembers},
           {"message", arabic ? "طلبات انضمام للمكتب في انتظار المراجعة." : "Pending office membership requests are waiting for review."}},
      Json{{"type", "paused_drivers"}, {"count", pausedDrivers},
           {"message", pausedDrivers == 1 ? (arabic ? "سائق واحد موقوف عن استلام طلبات جديدة." : "1 driver is paused from receiving new orders.")
                                          : (arabic ? std::to_string(pausedDrivers) + " سائقين موقوفين عن استلام طلبات جديدة."
                                                    : std::to_string(pausedDrivers) + " drivers are paused from receiving new orders.")}},
      // A kind of alert the client does not know, told by its message.
      Json{{"type", "dispatch_backlog"},
           {"count", int(unassigned.size())},
           {"message", arabic ? waiting + " طلبات في انتظار إسناد سائق." : waiting + " orders are waiting for driver assignment."}},
  });
  // The day starts at midnight in the machine's local time zone. The placed_at texts are in UTC,
  // but the comparison is between moments in time, so the zones need not match. Orders of every
  // status count, cancelled ones included.
  const QDateTime dayStart(office.now().toLocalTime().date(), QTime(0, 0));
  int today = 0;
  for (const DemoOfficeOrder& order : office.orders) {
    today += QDateTime::fromString(QString::fromStdString(order.row.value("placed_at", "")), Qt::ISODateWithMs) >= dayStart;
  }
  return Json{{"summary",
               {{"today_orders", today},
                {"active_orders", active},
                {"pending_members", pendingMembers},
                {"live_drivers", liveDrivers}}},
              {"alerts", alerts},
              {"unassigned_orders", unassigned}};
}

// The same message is sent at the top and under the field it concerns. The field is "order" when
// the order's state forbids the action, and the name of the input when a sent value is wrong.
FakeResponse officeRefusal(const char* message, const char* field) {
  return FakeResponse::json(422, Json{{"message", message}, {"errors", {{field, Json::array({message})}}}});
}

}  // namespace

// A delivered order of a driver's day (the day's settlement counts it): `minutesAgo` is when it was
// delivered.
DemoOfficeOrder demoOfficeDayOrder(const DemoOfficeRecord& record, int id, const char* store, const char* customer, const char* address,
                                   double total, double fee, const std::string& driver, const Json& driverId, qint64 minutesAgo) {
  // Everything is counted back from the delivery. For minutesAgo = 300 the order was placed at
  // 350, its status moved at 347, and it was assigned at 340, accepted at 338 and delivered at 300
  // minutes ago. The display number is left empty because the seed holds plain character pointers;
  // the built text goes into the row afterwards.
  DemoOfficeOrder order = demoOfficeOrder(record, {id, "", "delivered", store, customer, address, total, fee, int(minutesAgo + 50)},
                                          30.05, 31.22);
  order.row["display_id"] = "ORD-" + std::to_string(id);
  order.row["driver"] = driver;
  order.row["assigned_at"] = record.isoIn(-60 * (minutesAgo + 40));
  order.row["accepted_at"] = record.isoIn(-60 * (minutesAgo + 38));
  order.row["delivered_at"] = record.isoIn(-60 * minutesAgo);
  // The driver's id may come as a number or as text, and either is stored as text: 3013 becomes
  // "3013". Another kind of value, null included, leaves the id empty while the name is still
  // written.
  order.detail["assigned_driver_id"] = driverId.is_number() ? driverId.dump() : driverId.is_string() ? driverId.get<std::string>() : "";
  order.detail["payment_status"] = "paid";
  order.detail["items"] = Json::array({officeItem("Order of the day", 1, total - fee)});
  return order;
}

std::int64_t demoStoreSellerId(const std::string& store) {
  // The name must match exactly, Arabic names included. The number is written into each order's
  // seller_id and is how an order is tied to its store, so a store missing here gives its orders
  // 0. The bakery's 501 is also used directly in demoOfficeRecord.
  static const std::pair<const char*, std::int64_t> sellers[] = {{"Fresh Bakery", 501}, {"Cairo Pharmacy", 502}, {"Nile Grill", 503},
                                                                 {"بيت الحلو", 504},    {"Green Grocer", 505},   {"Nile Sweets", 506},
                                                                 {"Kivo Demo Market", 301}};
  for (const auto& [name, id] : sellers) {
    if (store == name) return id;
  }
  return 0;
}

Json demoOfficeOrderForAdministration(const DemoOfficeOrder& order) {
  const Json& row = order.row;
  const auto shown = [](const Json& iso) {
    // Turns a kept UTC time into Cairo's wall clock on 24 hours: in winter 22:30 UTC is shown as
    // 00:30 of the next day. An empty, unreadable or non-text value gives an empty string, which
    // is how a step that has not happened is shown.
    const QDateTime at = QDateTime::fromString(QString::fromStdString(iso.is_string() ? iso.get<std::string>() : ""), Qt::ISODateWithMs);
    return at.isValid() ? at.toTimeZone(QTimeZone("Africa/Cairo")).toString(QStringLiteral("yyyy-MM-dd hh:mm")).toStdString() : std::string();
  };
  Json lines = Json::array();
  int count = 0;
  for (const Json& item : order.detail.value("items", Json::array())) {
    // The position in the list serves as both ids, starting from 1, since the office's items carry
    // none. It is read before the push, while the size is still that of the lines already added.
    const int line = int(lines.size()) + 1;
    lines.push_back(Json{{"id", line}, {"item_id", line}, {"name", item["name"]}, {"qty", item["qty"]}, {"price", item["price"]},
                         {"selected_options", Json::array()}});
    // Pieces are counted, not lines: order 5101 has three lines and 10 + 4 + 1 = 15 items.
    count += item.value("qty", 0);
  }
  // The id is sent as a number here, while the office's pages get text. The conversion throws on
  // text that does not begin with a number, so the kept ids must stay numeric.
  Json shownOrder{{"id", std::stoll(row.value("order_id", "0"))},
                  {"fulfillment_type", row["fulfillment_type"]},
                  {"seller", row["seller"]},
                  {"customer", row["customer"]},
                  {"customer_phone", order.detail.value("customer_phone", Json(""))},
                  {"total", row["total_amount"]},
                  {"customer_total", row["total_amount"]},
                  {"deliveryFee", row["delivery_fee"]},
                  {"payment_method", order.detail.value("payment_method", Json("cash"))},
                  {"payment_status", order.detail.value("payment_status", Json("pending"))},
                  {"status", row["status"]},
                  {"createdAt", shown(row["placed_at"])},
                  {"placedAt", shown(row["placed_at"])},
                  {"delivery_address", row["customer_address"]},
                  {"governorate", "Cairo"},
                  {"notes", row["notes"]},
                  {"lineItems", lines},
                  {"items", count}};
  // The driver and the delivery time are added only when they apply, so their keys are absent for
  // an order without them instead of being empty.
  if (officeHasDriver(row)) shownOrder["driver"] = row["driver"];
  if (demoOfficeOrderDelivered(row)) shownOrder["deliveredAt"] = shown(row["delivered_at"]);
  if (order.detail.contains("customer_lat")) {
    shownOrder["customer_lat"] = order.detail["customer_lat"];
    shownOrder["customer_lng"] = order.detail["customer_lng"];
  }
  return shownOrder;
}

// Takes the membership's id (71), not the account's (3003). The pointer leads into the members
// list, so changes through it are kept, but adding or removing members, or replacing the list,
// makes it invalid.
Json* DemoOfficeRecord::member(std::int64_t memberId) {
  for (Json& row : members) {
    if (row.value("id", std::int64_t(0)) == memberId) return &row;
  }
  return nullptr;
}

const Json* DemoOfficeRecord::memberOfAccount(std::int64_t userId) const {
  for (const Json& row : members) {
    if (row.value("user_id", std::int64_t(0)) == userId) return &row;
  }
  return nullptr;
}

// The returned pointer leads into the orders list and must not be held while orders are added,
// since the list may move its contents when it grows.
DemoOfficeOrder* DemoOfficeRecord::order(const std::string& id) {
  for (DemoOfficeOrder& kept : orders) {
    if (kept.row.value("order_id", "") == id) return &kept;
  }
  return nullptr;
}

const DemoOfficeOrder* DemoOfficeRecord::order(const std::string& id) const {
  // The lookup is shared with the version above, which only reads. The result is constant again,
  // so the caller cannot change the order through it.
  return const_cast<DemoOfficeRecord*>(this)->order(id);
}

Json DemoOfficeRecord::shownSettlement(const Json& day) const {
  Json shown = day;
  Json rows = Json::array();
  for (const Json& id : day.value("order_ids", Json::array())) {
    // The rows are looked up when the settlement is shown, so a later change to an order appears
    // in it. An id with no kept order is skipped without an error. The ids must be text, as
    // reading a number as a string would throw.
    if (const DemoOfficeOrder* counted = order(id.get<std::string>())) rows.push_back(counted->row);
  }
  shown.erase("order_ids");
  shown["orders"] = rows;
  return shown;
}

std::string DemoOfficeRecord::isoIn(qint64 seconds) const {
  // The offset is in seconds and negative for the past: -1500 is 25 minutes ago. The clock is read
  // at every call, and the text keeps its milliseconds, which the readers of these times expect
  // when they parse with ISODateWithMs.
  return now().toUTC().addSecs(seconds).toString(Qt::ISODateWithMs).toStdString();
}

bool demoOfficeOrderDelivered(const Json& row) { return officeGroupOf(row) == "completed"; }

// The rate is 0 when the commission is collected from the delivery, and also when no numeric
// percentage is stored. A value up to and including 1 is taken as a fraction, so 0.14 is 14
// percent and 1 is 100 percent, while 12.5 stays 12.5. One percent therefore has to be stored as
// 0.01.
double demoOfficeStoreRate(const Json& storeRow) {
  if (storeRow.value("collect_commission_from_delivery", false)) return 0;
  const Json rate = storeRow.value("seller_commission_percent", Json());
  if (!rate.is_number()) return 0;
  // A percentage to a hundredth of a point, as it is stored (0.14 is 14, not 14.000000000000002).
  const double percent = rate.get<double>() <= 1 ? rate.get<double>() * 100 : rate.get<double>();
  return std::round(percent * 100) / 100;
}

const DemoOfficeStore* DemoOfficeRecord::store(std::int64_t sellerId) const {
  return const_cast<DemoOfficeRecord*>(this)->store(sellerId);
}

DemoOfficeStore* DemoOfficeRecord::store(std::int64_t sellerId) {
  for (DemoOfficeStore& linked : stores) {
    if (linked.row.value("seller_id", std::int64_t(0)) == sellerId) return &linked;
  }
  return nullptr;
}

Json DemoOfficeRecord::shownMembers(const DemoState& state) const {
  // The work is done on a copy, so the record stays as it was unless the caller stores the result,
  // as the seeding does. Members without a sign-in account pass through unchanged.
  Json shown = members;
  for (Json& member : shown) {
    const DemoAccount* account = demoAccountOfUser(state, member.value("user_id", std::int64_t(0)));
    if (!account) continue;
    Json& user = member["user"];
    // A missing full name falls back to the one in the record, but a missing phone becomes null
    // and the email is always the account's.
    user["name"] = account->user.value("full_name", user.value("name", Json("")));
    user["phone"] = account->user.value("phone", Json());
    user["email"] = account->email.toStdString();
    // The money source may not be set, or may know nothing of this account; in both cases the
    // record's own balance stands. When it does answer, its balance wins, and only for drivers, so
    // the manager's wallet stays null.
    const std::optional<Json> money = state.deliveryMoney ? state.deliveryMoney(account->email) : std::nullopt;
    if (money && member.value("role", "") == "driver") member["wallet_balance"] = money->value("balance", 0.0);
  }
  return shown;
}

Json demoOfficeNewMember(std::int64_t id, const Json& user, const std::string& role, const std::string& status) {
  // The user must carry an id. Without one user_id becomes null, and the lookups that read it as
  // an integer would throw on null instead of taking their default. A pending member starts
  // paused, and only a driver starts with a wallet of 0.
  return Json{{"id", id},
              {"user_id", user.value("id", Json())},
              {"role", role},
              {"status", status},
              {"commission_rate", nullptr},
              {"max_active_orders", nullptr},
              {"accepting_orders_paused", status == "pending"},
              {"shift_start", "09:00"},
              {"shift_end", "21:00"},
              {"notes", ""},
              {"wallet_balance", role == "driver" ? Json(0.0) : Json()},
              {"user",
               {{"id", user.value("id", Json())},
                {"name", user.value("name", Json(""))},
                {"phone", user.value("phone", Json())},
                {"email", user.value("email", Json(""))}}}};
}

void demoOfficeShareMembership(DemoState& state, const DemoOfficeRecord& record, const Json& member, bool removed) {
  const DemoAccount* account = demoAccountOfUser(state, member.value("user_id", std::int64_t(0)));
  // Only an account that already has an office context is updated. One without it is left alone,
  // so this function does not turn an ordinary account into a member.
  if (!account || !account->user.contains("delivery_office_context")) return;
  // The context is copied first so that its other keys survive; only the role, the status, the
  // commission rate and the office's name are renewed. On removal the whole context is set to
  // null.
  Json context = account->user["delivery_office_context"];
  if (!removed) {
    for (const char* key : {"role", "status", "commission_rate"}) context[key] = member.value(key, Json());
    context["office_name"] = record.office.value("name", Json(""));
  }
  state.setUserField(account->email, "delivery_office_context", removed ? Json() : context);
}

double demoOfficeMoveWallet(DemoState& state, DemoOfficeRecord& record, Json& member, double amount, const std::string& reason,
                            const std::string& notes, const Json& actor) {
  // The actor's role decides only the wording of the wallet movement. The amount and its sign are
  // treated alike for the office and the administration.
  const bool administration = actor.value("role", "") == "admin";
  const DemoAccount* account = demoAccountOfUser(state, member.value("user_id", std::int64_t(0)));
  const std::optional<Json> money = account && state.deliveryMoney ? state.deliveryMoney(account->email) : std::nullopt;
  // The amount is signed, so a deduction comes in negative: 350.5 with -40.25 gives 310.25.
  // Rounding to hundredths keeps floating-point remainders out of the balance. There is no floor
  // at zero, so a wallet can go into debt.
  double balance = std::round((member.value("wallet_balance", 0.0) + amount) * 100) / 100;
  // A driver who signs in keeps one wallet: the office's operation is a movement of their own.
  if (money && state.moveDeliveryWallet) {
    const char* description = amount < 0 ? (administration ? "Wallet adjustment by the administration" : "Wallet deduction by the office")
                                         : (administration ? "Wallet top-up by the administration" : "Wallet top-up by the office");
    // The movement has to come before the balance is read again, or the old figure would be
    // stored. The computed balance remains only if the account's money cannot be read afterwards.
    state.moveDeliveryWallet(account->email, amount, description);
    balance = state.deliveryMoney(account->email).value_or(Json::object()).value("balance", balance);
  }
  // This writes into the caller's member, so it must be the one kept in the record. With a member
  // from shownMembers the new balance would land on a copy and be lost.
  member["wallet_balance"] = balance;
  const Json& user = member["user"];
  // New entries go to the front, which keeps the list newest first. The amount is stored without
  // its sign and the type tells the direction; an amount of 0 is recorded as a top-up. An empty
  // reason or note is stored as null.
  record.charging.insert(record.charging.begin(),
                         Json{{"driver_id", member.value("user_id", Json())},
                              {"driver_name", user.value("name", Json(""))},
                              {"driver_phone", account ? account->user.value("phone", Json()) : user.value("phone", Json())},
                              {"manager_name", actor.value("name", Json(""))},
                              {"manager_email", actor.value("email", Json(""))},
                              {"manager_role", actor.value("role", Json(""))},
                              {"amount", std::abs(amount)},
                              {"type", amount < 0 ? "deduct" : "topup"},
                              {"reason", reason.empty() ? Json(nullptr) : Json(reason)},
                              {"notes", notes.empty() ? Json(nullptr) : Json(notes)},
                              {"balance_after", balance},
                              {"created_at", record.isoIn(0)}});
  return balance;
}

DemoOfficeRecord& demoOfficeRecord(DemoState& state) {
  // The record is built on the first call and then kept in the state, so all later callers share
  // one set of changes. It is stored only when the seeding is done; what runs before that, such as
  // the state's deliveryMoney, must not ask for the record, or it would start building another
  // one.
  if (!state.officeRecord) {
    auto record = std::make_shared<DemoOfficeRecord>();
    // The clock must be set before any seeding, because every seeded time goes through isoIn,
    // which calls it.
    record->now = state.now;
    record->office = Json{{"id", "7"},
                          {"name", "Cairo Express"},
                          {"code", "CXP"},
                          {"is_active", true},
                          {"default_commission_rate", 12.5},
                          {"admin_store_request_cut_percent", 2},
                          {"admin_app_order_share_percent", 50},
                          {"late_deduction_per_minute", 0.5},
                          {"default_max_active_orders", 3}};
    seedDemoOfficeMembers(*record, state);
    seedDemoOfficeOrders(*record);
    demoSeedOfficeStores(*record);
    demoSeedOfficeDays(*record);
    // The bakery's first order of its open period is on an earlier invoice already.
    const DemoOfficeStore* bakery = record->store(501);
    // The search below picks the earliest delivered order of seller 501 that is not before the
    // start of the store's open period. It comes after the seeding, since it needs the store and
    // the orders to be in place.
    const QDateTime from = QDateTime::fromString(QString::fromStdString(bakery ? bakery->periodFrom : ""), Qt::ISODateWithMs);
    // Points into the orders list, so no order may be added between the search and the line that
    // sets the flag.
    DemoOfficeOrder* first = nullptr;
    QDateTime firstAt;
    for (DemoOfficeOrder& order : record->orders) {
      const QDateTime at = QDateTime::fromString(QString::fromStdString(order.row.value("delivered_at", "")), Qt::ISODateWithMs);
      if (order.row.value("seller_id", 0) != 501 || !demoOfficeOrderDelivered(order.row) || at < from) continue;
      // The strict comparison keeps the first order found when two were delivered at the same
      // moment.
      if (!first || at < firstAt) {
        first = &order;
        firstAt = at;
      }
    }
    // Without a matching order nothing is marked.
    if (first) first->invoiced = true;
    state.officeRecord = record;
    // Copies each member's role, status and rate to the matching account, so that what the account
    // says about its office agrees with the record from the start.
    for (const Json& member : record->members) demoOfficeShareMembership(state, *record, member);
  }
  return *state.officeRecord;
}

// An empty result means the request may go on; otherwise the caller returns the answer held in it.
// Access depends on the manager's email and not on a role, so the office's own drivers get the 403
// as well.
std::optional<FakeResponse> demoOfficeManagerRefusal(const DemoState& state, const RecordedRequest& request) {
  const DemoAccount* who = state.signedInAccount(request);
  if (!who) return demoUnauthenticated();
  if (who->email != QLatin1String(kDemoOfficeEmail)) {
    return FakeResponse::json(403, Json{{"message", "This account is not a member of a delivery office."}});
  }
  return std::nullopt;
}

void installDemoDeliveryOfficeRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  // Builds the record while the routes are installed, so the accounts have their office context
  // before the first request and not only after an office page is opened.
  demoOfficeRecord(*state);
  const auto refusal = [state](const RecordedRequest& request) { return demoOfficeManagerRefusal(*state, request); };

  service.on("GET", QStringLiteral("/api/delivery-office/dashboard"), [state, refusal](const RecordedRequest& request) {
    if (auto refused = refusal(request)) return *refused;
    return FakeResponse::json(200, officeDashboardOf(demoOfficeRecord(*state), demoAnswersInArabic(request)));
  });
  service.on("GET", QStringLiteral("/api/delivery-office/orders"), [state, refusal](const RecordedRequest& request) {
    if (auto refused = refusal(request)) return *refused;
    // Without a group the active orders are listed, and an unknown group gives an empty list, not
    // an error. Of the source values only "delivery_request" narrows the list; another value is
    // ignored.
    const QString group = request.queryValue(QStringLiteral("status_group")).value_or(QStringLiteral("active"));
    const bool storeRequestsOnly = request.queryValue(QStringLiteral("source")) == std::optional<QString>(QStringLiteral("delivery_request"));
    Json rows = Json::array();
    for (const DemoOfficeOrder& order : demoOfficeRecord(*state).orders) {
      if (QString::fromStdString(officeGroupOf(order.row)) != group) continue;
      if (storeRequestsOnly && !officeIsStoreRequest(order.row)) continue;
      rows.push_back(order.row);
    }
    return FakeResponse::json(200, Json{{"orders", rows}});
  });
  service.on("*", QStringLiteral("/api/delivery-office/orders/*"), [state, refusal](const RecordedRequest& request) {
    if (auto refused = refusal(request)) return *refused;
    DemoOfficeRecord& office = demoOfficeRecord(*state);
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A POST has the action last and the id before it, as in orders/5103/assign, while any other
    // method is read as a request for the order whose id comes last. A POST that ends in the id
    // would take "orders" as the id and get the 404.
    const bool action = request.method == "POST";
    const QString id = parts.at(action ? parts.size() - 2 : parts.size() - 1);
    DemoOfficeOrder* found = nullptr;
    for (DemoOfficeOrder& order : office.orders) {
      if (QString::fromStdString(order.row.value("order_id", "")) == id) found = &order;
    }
    if (!found) return FakeResponse::json(404, Json{{"message", "Order not found."}});
    if (!action) return FakeResponse::json(200, officeOrderDetailsOf(*found, office.members));
    // A body that cannot be read becomes an empty object, so each action falls back to its
    // defaults or refuses for want of a value.
    const Json body = request.json().value_or(Json::object());
    // A reference to the kept row: what the actions write here is what the lists, the dashboard
    // and later requests see.
    Json& row = found->row;
    const QString verb = parts.last();
    const std::string display = row.value("display_id", "");
    const Json orderId = std::stoll(row.value("order_id", "0"));
    const auto record = [&](const char* action, const std::string& target, const std::string& english, const std::string& arabic) {
      demoRecordOfficeAudit(*state, request, action, target, orderId, english, arabic);
    };
    if (verb == QLatin1String("assign")) {
      // Orders already picked up or on their way are allowed too, so that they can be handed to
      // another driver. Pending, unpaid and finished orders are refused, and so is a pickup in any
      // status.
      if (row.value("fulfillment_type", "") == "pickup" ||
          !officeStatusIn(row, {"confirmed", "accepted", "preparing", "prep_started", "assigned_to_delivery", "out_for_delivery",
                                "picked_up"})) {
        return officeRefusal("This order cannot be assigned right now.", "order");
      }
      const Json& wanted = body.contains("delivery_id") ? body["delivery_id"] : Json();
      // The id is accepted as the number 3012 or the text "3012". Anything else becomes empty
      // text, which matches no member and ends in the refusal below.
      const std::string wantedId = wanted.is_number_integer() ? std::to_string(wanted.get<qint64>()) : wanted.is_string() ? wanted.get<std::string>() : "";
      const Json* driver = nullptr;
      for (const Json& member : office.members) {
        // The driver must belong to this office and be active, so the pending 3015 and the
        // suspended 3016 are refused.
        if (std::to_string(member.value("user_id", 0)) == wantedId && member["role"] == "driver" && member["status"] == "active") {
          driver = &member;
        }
      }
      if (!driver) return officeRefusal("The selected driver is not available.", "delivery_id");
      // The fee is optional and is checked before the first change to the order, so a refused
      // request leaves the order as it was. Zero is allowed.
      if (body.contains("delivery_fee")) {
        if (!body["delivery_fee"].is_number() || body["delivery_fee"].get<double>() < 0) {
          return officeRefusal("The delivery fee must be at least 0.", "delivery_fee");
        }
        row["delivery_fee"] = body["delivery_fee"];
      }
      // The former driver must be read before the name is overwritten. It chooses between the
      // assigned and the reassigned audit entry; choosing the same driver again is recorded as a
      // reassignment.
      const std::string before = officeHasDriver(row) ? row.value("driver", "") : "";
      const std::string name = (*driver)["user"].value("name", "");
      row["driver"] = name;
      row["assigned_at"] = office.isoIn(0);
      found->detail["assigned_driver_id"] = wantedId;
      // Only an order that is confirmed or accepted moves on. One in preparation or already with a
      // driver keeps its status, so the progress made so far is not lost.
      if (officeStatusIn(row, {"confirmed", "accepted"})) row["status"] = "assigned_to_delivery";
      if (before.empty()) {
        record("order.driver_assigned", name, "Assigned order " + display + " to " + name + ".", "تم إسناد الطلب " + display + " إلى " + name + ".");
      } else {
        record("order.driver_reassigned", name, "Reassigned order " + display + " from " + before + " to " + name + ".",
               "تم نقل الطلب " + display + " من " + before + " إلى " + name + ".");
      }
    } else if (verb == QLatin1String("unassign")) {
      if (!officeHasDriver(row)) return officeRefusal("This order has no driver.", "order");
      const std::string before = row.value("driver", "");
      // The entry is written while the former driver's name is still at hand; the lines after it
      // clear the three fields that setOfficeDriver fills.
      record("order.driver_unassigned", before, "Took order " + display + " from " + before + ".",
             "تم سحب الطلب " + display + " من " + before + ".");
      row["driver"] = "";
      row["assigned_at"] = "";
      found->detail["assigned_driver_id"] = "";
      // Only the status that assigning gave is taken back. An order that was "accepted" before it
      // was assigned returns as "confirmed", and one already picked up keeps its status.
      if (officeStatusIn(row, {"assigned_to_delivery"})) row["status"] = "confirmed";
    } else if (verb == QLatin1String("confirm")) {
      if (!officeStatusIn(row, {"pending", "awaiting_payment"})) return officeRefusal("This order is already confirmed.", "order");
      const int minutes = body.value("prep_minutes", 15);
      row["status"] = "confirmed";
      row["prep_minutes"] = minutes;
      row["status_updated_at"] = office.isoIn(0);
      // The ready time counts from the confirmation: the default of 15 minutes gives 900 seconds
      // from now.
      found->detail["prep_ready_at"] = office.isoIn(60 * minutes);
      record("order.confirmed", "", "Confirmed order " + display + " with " + std::to_string(minutes) + " minutes of preparation.",
             "تم تأكيد الطلب " + display + " بوقت تحضير " + std::to_string(minutes) + " دقيقة.");
    } else if (verb == QLatin1String("driver-paid")) {
      // The order's status is not part of the condition, so the flag can also be set on a
      // delivered request such as 5090.
      if (!officeIsStoreRequest(row) || !officeHasDriver(row)) return officeRefusal("Only a store request with a driver is paid to the store.", "order");
      // A missing flag is read as false and clears the mark. An audit entry is written each time,
      // even when the value stays the same.
      const bool paid = body.value("driver_paid_store", false);
      row["driver_paid_store"] = paid;
      const std::string driverName = row.value("driver", "");
      if (paid) {
        record("order.driver_paid_store", driverName, driverName + " paid the store for order " + display + ".",
               "دفع " + driverName + " للمحل قيمة الطلب " + display + ".");
      } else {
        record("order.driver_paid_store_cleared", driverName, "Order " + display + " is no longer marked as paid to the store.",
               "لم يعد الطلب " + display + " مسجلاً كمدفوع للمحل.");
      }
    } else {
      // An unknown action is refused before anything is changed. The order is looked up first, so
      // an unknown order gives the other 404 whatever the action.
      return FakeResponse::json(404, Json{{"message", "Unknown action."}});
    }
    return FakeResponse::json(200, Json{{"message", "OK"}});
  });
}

}  // namespace kivo::test
