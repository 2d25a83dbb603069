// The demo administrator's stores: fourteen stores over two pages of the list (one hidden, one
// sent twice within its page), three of them in depth (a wallet-billed store paused for a while
// with 45 products, orders, point-of-sale invoices and four delivery areas; a monthly-invoice
// store with an overdue invoice; a store without coordinates), and the settings, product,
// picture upload, bulk creation, rating, wallet and delivery-area endpoints, whose changes apply
// to the stores' data. A store's orders are its orders of the administration's board, which open
// from its page and whose changes its page shows. For admin@demo.kivo only.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QTimeZone>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kivo::test {

namespace {

// Keeps one in-memory catalogue of JSON records and answers the administration's store and product
// requests from it. The install function builds the catalogue once and shares it among its route
// handlers, so a change made through one route shows in the next read of another. A store or
// product request passes the access check, then the path is resolved to a record within the
// administrator's reach, and then the handler edits that record in place. A wrapper around the
// handler writes the activity log after a successful change. Orders are not kept here: they are
// read from the board by store name whenever a page or count is built.
struct DemoStoreCatalogue {
  Json stores = Json::array();  // the list rows, in order
  // Each key here is also the id of one row in `stores`; creation and deletion handle the two
  // together, and code that walks the rows looks their details up without checking.
  QHash<QString, Json> details;  // by the row id: the whole detail object
  QHash<QString, Json> zones;    // by the row id: the store's delivery areas
  QHash<QString, QByteArray> uploads;  // by path: the pictures uploaded for products
  // Ids given to newly created products start here, above the 501 to 545 of ST-101 and far below
  // the shelves' ids, which start at 102001. Lookups by product id go through all the stores, so
  // the ranges must not meet.
  int nextProductId = 900;
  // The first area added becomes z10, clear of the seeded z1 to z4; the counter is shared by all
  // the stores.
  int nextZoneId = 10;
};

// The wallet-billed store's catalogue: 45 products in eight categories, every seventh hidden, a
// few with option groups and pictures of the demo service.
Json demoStoreProducts() {
  // The position in this list is the product's identity: it picks the category, the pictures, the
  // price and the id. Inserting a name in the middle therefore moves all of these for the names
  // after it.
  const char* const names[] = {
      "Fresh milk 1 L",      "Brown bread",        "Local honey 500 g",  "Greek yoghurt",      "White cheese 250 g",
      "Butter 200 g",        "Eggs (30)",          "Baladi bread (10)",  "Croissant",          "Rice 5 kg",
      "Sunflower oil 1.5 L", "Lentils 1 kg",       "Pasta 400 g",        "Tomato paste",       "Orange juice 1 L",
      "Mango juice 1 L",     "Mineral water 1.5 L", "Cola 330 ml",       "Tea 250 g",          "Ground coffee 200 g",
      "Tomatoes 1 kg",       "Cucumbers 1 kg",     "Potatoes 2 kg",      "Onions 1 kg",        "Bananas 1 kg",
      "Apples 1 kg",         "Potato chips",       "Salted peanuts",     "Chocolate bar",      "Biscuits",
      "Frozen peas 400 g",   "Frozen chicken",     "Ice cream 1 L",      "Frozen molokhia",    "Dish soap",
      "Laundry powder 3 kg", "Tissues (10)",       "Bin bags (30)",      "Feta cheese 500 g",  "Labneh 200 g",
      "Dates 1 kg",          "Falafel mix",        "Foul medames can",   "Sparkling water",    "Kunafa dough 500 g",
  };
  const char* const categories[] = {"Dairy", "Bakery", "Pantry", "Drinks", "Produce", "Snacks", "Frozen", "Household"};
  // One entry per name, each an index into `categories`. The loop below runs to a fixed 45, so
  // this table and the names must both keep at least that many entries.
  const int categoryOf[] = {0, 1, 2, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4,
                            4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 0, 0, 2, 2, 2, 3, 1};
  // The pictured products, each with pictures of its own kind.
  const QHash<int, QStringList> pictures{{0, {"milk", "milk-bottles"}}, {7, {"bread"}},   {9, {"rice"}},
                                         {18, {"tea"}},                  {27, {"peanuts"}}, {36, {"tissues"}}};
  Json products = Json::array();
  for (int i = 0; i < 45; ++i) {
    // Hides the positions 2, 9, 16, 23, 30, 37 and 44, which makes seven hidden products out of
    // 45.
    const bool active = i % 7 != 2;
    // Two products get prices with fractions; the others follow a formula that gives whole prices
    // from 10 to 199. Position 2 gives 10 + 74 = 84, and position 9 gives 10 + 333 % 190 = 153.
    const double price = i == 1 ? 18.5 : i == 3 ? 12.75 : double(10 + (i * 37) % 190);
    // The ids run from 501 to 545 and the SKUs from NF-1001 to NF-1045. `status` and `is_active`
    // say the same thing twice, and code that changes one has to write the other.
    Json product = {{"id", 501 + i},
                    {"name", names[i]},
                    {"category", categories[categoryOf[i]]},
                    {"price", price},
                    {"status", active ? "Active" : "Inactive"},
                    {"is_active", active},
                    {"description", std::string("Fresh from the neighbourhood: ") + names[i] + "."},
                    {"sku", "NF-" + std::to_string(1001 + i)},
                    {"stock", (i * 13) % 60},
                    {"section", categoryOf[i] == 6 ? "Freezer" : categoryOf[i] == 4 ? "Produce stand" : "Shelves"}};
    // A product without pictures has no `images` key at all, rather than an empty array.
    if (pictures.contains(i)) {
      product["images"] = Json::array();
      for (const QString& kind : pictures.value(i)) product["images"].push_back("/storage/demo/products/" + kind.toStdString() + ".svg");
    }
    // Fresh milk, orange juice and ground coffee get one required single choice. Its second value
    // adds 6.5 to the price, so the milk at 10 costs 16.5 in the large size; the coffee reuses the
    // same value ids under grind labels.
    if (i == 0 || i == 14 || i == 19) {
      product["option_groups"] = Json::array({{{"id", "size"},
                                               {"name", i == 19 ? "Grind" : "Size"},
                                               {"displayStyle", "chips"},
                                               {"selectionType", "single"},
                                               {"pricingMode", "delta"},
                                               {"required", true},
                                               {"minSelect", 1},
                                               {"maxSelect", 1},
                                               {"values", Json::array({{{"id", "small"}, {"label", i == 19 ? "Fine" : "Small"}, {"priceDelta", 0}, {"isDefault", true}},
                                                                       {{"id", "large"}, {"label", i == 19 ? "Coarse" : "Large"}, {"priceDelta", 6.5}, {"isDefault", false}}})}}});
    }
    // These fields exist on this product alone at the start; demoProductDetail fills in zeros and
    // false for the products that lack them.
    if (i == 0) {
      // The product page's richest case: a deposit, ratings and two pictures.
      product["requires_deposit"] = true;
      product["deposit_amount"] = 20;
      product["rating"] = 4.5;
      product["reviews"] = 12;
    }
    products.push_back(std::move(product));
  }
  return products;
}

// What the other stores sell, as many products as each store's row counts: its shelf in turn,
// then again in further sizes, every seventh hidden.
Json demoStoreShelf(const std::string& id, int count) {
  // Built on the first call and reused. ST-101 has no entry, so it gets an empty array here, and
  // demoStoreCatalogue puts its own product list in place of that.
  static const QHash<QString, QStringList> shelves{
      {"ST-102", {"Baladi bread (10)", "Fino bread", "Croissant", "Basbousa tray", "Sesame ka'ak", "Brioche", "Petit four 500 g"}},
      {"ST-103", {"Panadol Extra", "Vitamin C 1000", "Hand cream", "Sunscreen SPF 50", "Baby wipes", "Cough syrup", "Bandages"}},
      {"ST-104", {"USB-C cable", "Phone charger", "Power bank", "Wireless earbuds", "HDMI cable", "Extension cord", "LED bulb"}},
      {"ST-105", {"Cumin 100 g", "Coriander 100 g", "Black pepper 50 g", "Turmeric 100 g", "Paprika 100 g", "Cinnamon sticks", "Dukkah 200 g"}},
      {"ST-106", {"Cat food 2 kg", "Dog food 3 kg", "Cat litter 5 L", "Pet shampoo", "Chew toy", "Bird seed 1 kg"}},
      {"ST-107", {"Red roses (12)", "White lilies", "Tulips (10)", "Sunflowers (5)", "Orchid pot", "Mixed bouquet"}},
      {"ST-108", {"Notebook A5", "Blue pens (10)", "Pencils (12)", "Eraser", "Ruler 30 cm", "Glue stick", "A4 paper 500"}},
      {"ST-109", {"Orange juice", "Mango juice", "Strawberry juice", "Lemon mint", "Guava juice", "Sugarcane juice"}},
      {"ST-110", {"Basbousa", "Konafa with cream", "Baklava 500 g", "Om Ali", "Rice pudding", "Qatayef (6)"}},
      {"ST-111", {"Screen protector", "Phone case", "Battery replacement", "Screen repair", "Charging port repair"}},
      {"ST-112", {"Koshari", "Molokhia with rice", "Grilled chicken", "Stuffed pigeon", "Fattah", "Mixed grill"}},
      {"ST-113", {"Building blocks", "Puzzle 100 pieces", "Teddy bear", "Toy car", "Colouring book", "Doll"}},
      {"ST-114", {"Water 19 L", "Water 1.5 L (6)", "Water filter", "Paper cups (100)", "Dispenser tap"}},
  };
  const QStringList shelf = shelves.value(QString::fromStdString(id));
  const char* const sizes[] = {"", " · Large", " · Family", " · Pack of 2", " · Pack of 6", " · Gift box", " · Trial size"};
  // The digits after the three characters "ST-" as a number, 102 for ST-102. It seeds the ids,
  // prices and stock so that stores differ from each other; std::stoi throws if no digits follow
  // the prefix.
  const int number = id.size() > 3 ? std::stoi(id.substr(3)) : 0;
  Json products = Json::array();
  // The test for an empty shelf also guards the divisions by the shelf's size in the body, which
  // would otherwise divide by zero.
  for (int i = 0; i < count && !shelf.isEmpty(); ++i) {
    // Counts the full passes over the shelf. With seven names, position 0 is "Baladi bread (10)"
    // and position 7 is the same bread with the suffix " · Large".
    const int round = int(i / shelf.size());
    // The suffixes wrap around as well, so from the eighth pass on a store with many products
    // repeats earlier names. Only the id and the SKU tell such products apart, which matters to a
    // bulk import that matches by name.
    const std::string name = shelf[i % shelf.size()].toStdString() + sizes[round % int(std::size(sizes))];
    const bool active = i % 7 != 6;
    // Each store has a block of a thousand ids: ST-102 begins at 102001 and its 22nd product is
    // 102022. A count above 1000 would run into the next store's block.
    products.push_back({{"id", number * 1000 + i + 1},
                        {"name", name},
                        {"category", round == 0 ? "Best sellers" : "More sizes"},
                        {"price", double(15 + (i * 29 + number) % 240)},
                        {"status", active ? "Active" : "Inactive"},
                        {"is_active", active},
                        {"description", ""},
                        {"sku", id.substr(3) + "-" + std::to_string(1001 + i)},
                        {"stock", (i * 11 + number) % 50},
                        {"section", "Shelves"}});
  }
  return products;
}

// The areas cover different forms of the data: a fee with a fraction, a minimum order, an empty
// delivery time, and a free area that is switched off.
Json demoStoreZones() {
  return Json::array({
      {{"id", "z1"}, {"name", "9th Area"}, {"type", "area"}, {"fee", 15}, {"min", 0}, {"eta", "20-30 mins"}, {"active", true}},
      {{"id", "z2"}, {"name", "Sadat University"}, {"type", "area"}, {"fee", 12.5}, {"min", 100}, {"eta", "30-45 mins"}, {"active", true}},
      {{"id", "z3"}, {"name", "Industrial Zone"}, {"type", "area"}, {"fee", 25}, {"min", 150}, {"eta", ""}, {"active", true}},
      {{"id", "z4"}, {"name", "El Nour District"}, {"type", "area"}, {"fee", 0}, {"min", 0}, {"eta", "45-60 mins"}, {"active", false}},
  });
}

// Builds one list row. The order count is a placeholder of 0, replaced on a copy of the row when
// the list is answered, while `products` also tells demoStoreShelf how many products to generate.
Json demoStoreRow(const char* id, const char* name, const char* owner, int products, bool active) {
  return Json{{"id", id},           {"name", name},     {"owner", owner},
              {"products", products}, {"orders", 0}, {"status", active ? "Active" : "Inactive"},
              {"is_active", active}};
}

// Where each store is, a city of the governorates page (none for one that has no address yet).
struct DemoStorePlace {
  const char* id;
  // An empty string stands for no address; demoStoreRecord turns it into "N/A".
  const char* city;
};
// The ids must match those of the list rows. A row without an entry here is treated as a store
// with no address, and its city decides which administrators reach it.
constexpr DemoStorePlace kDemoStorePlaces[] = {
    {"ST-101", "Sadat City"},    {"ST-102", ""},      {"ST-103", "Shebin El Kom"}, {"ST-104", "Dokki"},
    {"ST-105", "Nasr City"},     {"ST-106", "Sheikh Zayed"}, {"ST-107", "Maadi"},  {"ST-108", "Heliopolis"},
    {"ST-109", "Nasr City"},     {"ST-110", "Shebin El Kom"}, {"ST-111", "Smouha"}, {"ST-112", "Maadi"},
    {"ST-113", "Montaza"},       {"ST-114", "Dokki"},
};

// Returns a reference to constant data that outlives the call, also for an unknown id, so the
// caller needs no null check.
const DemoStorePlace& demoStorePlace(const std::string& id) {
  for (const DemoStorePlace& place : kDemoStorePlaces) {
    // Compares the text, since one side is a std::string; two plain char pointers would compare
    // addresses.
    if (id == place.id) return place;
  }
  static const DemoStorePlace nowhere{"", ""};
  return nowhere;
}

// Expands a list row into the full store object with neutral defaults, which demoStoreCatalogue
// then overrides for a few stores. The commission fields come in pairs: the store's own rate is
// null until set, and the effective one holds the rate in force. Rates are fractions, so 0.1 is
// ten percent.
Json demoStoreRecord(const Json& row) {
  const DemoStorePlace& place = demoStorePlace(row["id"].get<std::string>());
  return Json{{"id", row["id"]},
              {"name", row["name"]},
              {"logo", nullptr},
              {"owner", row["owner"]},
              {"email", "owner@" + row["id"].get<std::string>() + ".demo.kivo"},
              {"phone", "01000000000"},
              {"city", *place.city ? place.city : "N/A"},
              {"address", ""},
              {"products", row["products"]},
              {"orders", row["orders"]},
              {"is_active", row["is_active"]},
              {"pickupEnabled", true},
              {"orderAlertMessage", ""},
              {"ordersPaused", false},
              {"isOrdersPaused", false},
              {"ordersPauseMessage", ""},
              {"customWorkingHours", ""},
              {"workingHoursLabel", ""},
              {"wallet", 0},
              {"walletMinAllowedBalance", -500},
              {"sellerCommissionPercent", nullptr},
              {"effectiveSellerCommissionPercent", 0.1},
              {"collectCommissionFromDelivery", false},
              {"productMarkupPercent", nullptr},
              {"billingMode", "wallet"},
              {"billingRequiresPaidInvoice", false},
              {"billingPaymentGraceDays", 0},
              {"billingCanOperate", true},
              {"posEnabled", true},
              {"posCommissionPercent", nullptr},
              {"effectivePosCommissionPercent", 0.0005},
              {"posRequiresPaidInvoice", false},
              {"posPaymentGraceDays", 0},
              {"posCanOperate", true},
              {"rating", 0},
              {"reviews", 0},
              {"lat", nullptr},
              {"lng", nullptr},
              {"totalSales", 0}};
}

// Tells whether an order's money counts as sales. It is applied to the rows that demoStoreOrderRow
// produces, both for the sum on the store's page and for the delivered count of the shared store
// list. An order without a status is not collected.
bool demoStoreCollected(const Json& order) {
  const QString status = QString::fromStdString(order.value("status", std::string())).toLower();
  return status == QLatin1String("delivered") || status == QLatin1String("completed");
}

// An order of the board as the store's orders tab lists it, its status in the tab's words.
Json demoStoreOrderRow(const Json& order) {
  const std::string code = order.value("status", std::string());
  // Folds the board's finer codes into fewer words: "deleted" becomes "cancelled",
  // "awaiting_payment" becomes "pending", and "out_for_delivery" becomes "assigned". A code that
  // is not listed, an empty one included, becomes "processing". The pointer into `code` stays
  // valid because the object below is built before `code` goes out of scope.
  const char* status = code == "delivered" || code == "completed" || code == "cancelled" || code == "pending" ? code.c_str()
                       : code == "deleted"                                                                ? "cancelled"
                       : code == "awaiting_payment"                                                       ? "pending"
                       : code == "assigned_to_delivery" || code == "picked_up" || code == "out_for_delivery" ? "assigned"
                                                                                                              : "processing";
  return Json{{"id", "ORD-" + std::to_string(order.value("id", 0))},
              {"customer", order.value("customer", Json(""))},
              {"total", order.value("total", Json(0))},
              {"status", status},
              {"date", order.value("createdAt", std::string()).substr(0, 10)}};
}

// How many orders of the board a store has: those its orders tab lists.
std::int64_t demoStoreOrderCount(const DemoAdminOrdersView& board, const std::string& name) {
  // The board may come without this callback, and then the count is 0. The orders are found by the
  // store's name, so two stores of the same name would share them.
  return board.sellerOrders ? std::int64_t(board.sellerOrders(name).size()) : 0;
}

// A store's page as it stands: its orders those of the board, which its tiles count and whose
// collected money is its sales; the list row counts the same orders.
Json demoStoreDetail(const DemoStoreCatalogue& catalogue, const QString& key, const DemoAdminOrdersView& board) {
  // Works on a copy, so the orders and sums filled in below never reach the catalogue and cannot
  // go stale there. The key must be one the catalogue holds, because the store's name is read from
  // the record.
  Json detail = catalogue.details.value(key);
  Json& store = detail["store"];
  Json orders = Json::array();
  if (board.sellerOrders) {
    for (const Json& order : board.sellerOrders(store.value("name", std::string()))) orders.push_back(demoStoreOrderRow(order));
  }
  double sales = 0;
  for (const Json& order : orders) {
    // Sums the converted rows, not the board's own orders, so the sales agree with the orders
    // listed on the same page.
    if (demoStoreCollected(order)) sales += order.value("total", 0.0);
  }
  store["orders"] = orders.size();
  // Rounds to two decimals, which removes the small errors that adding many doubles leaves behind.
  store["totalSales"] = std::round(sales * 100) / 100;
  detail["orders"] = std::move(orders);
  return detail;
}

// Builds the starting data in two steps: every row first gets a generated record and shelf, and
// then three stores are given richer fields by hand. The second step relies on the first, since it
// edits records that must already exist.
DemoStoreCatalogue demoStoreCatalogue() {
  DemoStoreCatalogue catalogue;
  catalogue.stores = Json::array({
      demoStoreRow("ST-101", "Nile Fresh Market", "Karim Adel", 45, true),
      demoStoreRow("ST-102", "Sadat Bakery", "Mona Fathy", 22, true),
      demoStoreRow("ST-103", "Green Valley Pharmacy", "Hany Samir", 75, true),
      demoStoreRow("ST-104", "Delta Electronics", "Yasser Nabil", 31, false),
      demoStoreRow("ST-105", "Cairo Spice House", "Reem Khaled", 40, true),
      demoStoreRow("ST-106", "Happy Paws Pet Shop", "Omar Lotfy", 18, true),
      demoStoreRow("ST-107", "Zamalek Flowers", "Dina Mostafa", 12, true),
      demoStoreRow("ST-108", "Al Amal Stationery", "Tarek Hassan", 66, true),
      demoStoreRow("ST-109", "Fresh Juice Corner", "Sara Ibrahim", 15, true),
      demoStoreRow("ST-110", "Menoufia Sweets", "Ahmed Galal", 27, true),
      demoStoreRow("ST-111", "Sunrise Mobile Care", "Nour Hamdy", 9, true),
      demoStoreRow("ST-112", "Golden Fork Kitchen", "Walid Sobhy", 34, true),
      demoStoreRow("ST-113", "Little Steps Toys", "Heba Anwar", 52, true),
      demoStoreRow("ST-114", "Pure Water Supplies", "Mahmoud Saad", 6, true),
  });
  for (const Json& row : catalogue.stores) {
    const std::string id = row["id"].get<std::string>();
    // The shelf is generated with the row's own count, so the number shown in the list and the
    // length of the product array agree at the start.
    catalogue.details.insert(QString::fromStdString(id),
                             Json{{"store", demoStoreRecord(row)}, {"products", demoStoreShelf(id, row["products"].get<int>())}});
  }

  // A wallet-billed store, paused for a while, with products, orders and point-of-sale invoices.
  Json& fresh = catalogue.details["ST-101"]["store"];
  fresh["city"] = "Sadat City";
  fresh["address"] = "9th Area, Market Street 4";
  fresh["lat"] = 30.3662;
  fresh["lng"] = 30.5094;
  fresh["wallet"] = 1250.75;
  fresh["rating"] = 4.6;
  fresh["reviews"] = 128;
  fresh["catalogSortIndex"] = 2;
  // The store's own rate and the effective rate are set together. The value is 12.346 percent,
  // with more digits than a whole percentage, and the point-of-sale rate below is as small as
  // 0.004 percent.
  fresh["sellerCommissionPercent"] = 0.12346;
  fresh["effectiveSellerCommissionPercent"] = 0.12346;
  fresh["posCommissionPercent"] = 0.00004;
  fresh["effectivePosCommissionPercent"] = 0.00004;
  fresh["posPaymentGraceDays"] = 5;
  // The pause is kept under two names with the same value; the pause-orders handler writes both
  // too.
  fresh["ordersPaused"] = true;
  fresh["isOrdersPaused"] = true;
  fresh["ordersPauseMessage"] = "Back after the Friday prayer.";
  fresh["orderAlertMessage"] = "Check the cold items before handing over.";
  fresh["workingHoursLabel"] = "Open from 9:00 AM to 11:00 PM";
  // Replaces the empty array that demoStoreShelf returned for this store. The row above says 45,
  // which is the number of products generated here.
  catalogue.details["ST-101"]["products"] = demoStoreProducts();
  // Seeds areas for this store alone; the delivery-area handler creates an empty list for another
  // store when it is first asked for.
  catalogue.zones["ST-101"] = demoStoreZones();
  // The amounts follow the default point-of-sale rate of 0.0005 and not the smaller one set above:
  // 9120 × 0.0005 = 4.56, and 18450.5 × 0.0005 rounds to 9.23.
  catalogue.details["ST-101"]["pos_invoices"] = Json::array({
      {{"id", "POS-11"}, {"month", "2026-11"}, {"gross_sales", 18450.5}, {"invoice_amount", 9.23}, {"status", "paid"}},
      {{"id", "POS-12"}, {"month", "2026-12"}, {"gross_sales", 9120}, {"invoice_amount", 4.56}, {"status", "pending"}},
  });

  // A monthly-invoice store with an overdue invoice.
  Json& pharmacy = catalogue.details["ST-103"]["store"];
  pharmacy["city"] = "Shebin El Kom";
  pharmacy["address"] = "Gamal Abdel Nasser St. 12";
  pharmacy["lat"] = 30.5586;
  pharmacy["lng"] = 31.0106;
  pharmacy["billingMode"] = "monthly_invoice";
  pharmacy["billingRequiresPaidInvoice"] = true;
  pharmacy["billingPaymentGraceDays"] = 7;
  // A fixed value beside the overdue invoice below; it is not worked out from the invoices.
  pharmacy["billingCanOperate"] = false;
  pharmacy["wallet"] = -120;
  pharmacy["rating"] = 4.2;
  pharmacy["reviews"] = 64;
  pharmacy["pickupEnabled"] = false;
  // Each amount is a tenth of the gross sales, matching the default commission of 0.1: 58840.5
  // gives 5884.05. The three entries cover a paid, an overdue and a pending invoice.
  catalogue.details["ST-103"]["monthly_invoices"] = Json::array({
      {{"id", "MI-31"}, {"month", "2026-10"}, {"gross_sales", 61200}, {"orders_count", 170}, {"invoice_amount", 6120}, {"status", "paid"}, {"due_at", "2026-11-07"}},
      {{"id", "MI-32"}, {"month", "2026-11"}, {"gross_sales", 58840.5}, {"orders_count", 162}, {"invoice_amount", 5884.05}, {"status", "overdue"}, {"due_at", "2026-12-07"}},
      {{"id", "MI-33"}, {"month", "2026-12"}, {"gross_sales", 12345}, {"orders_count", 31}, {"invoice_amount", 1234.5}, {"status", "pending"}, {"due_at", "2027-01-07"}},
  });

  // A store without coordinates.
  Json& bakery = catalogue.details["ST-102"]["store"];
  // Two ways of saying that nothing is known, an empty city and an "N/A" address, so that a reader
  // of the page meets both. The coordinates stay null from demoStoreRecord.
  bakery["city"] = "";
  bakery["address"] = "N/A";
  bakery["rating"] = 3.9;
  bakery["reviews"] = 17;
  return catalogue;
}

// Turns "ST-101" into "101", the number under which the same store appears in wallet paths, in
// product details and as its seller's number.
QString demoStoreDigits(const QString& id) {
  QString digits;
  for (const QChar c : id) {
    if (c.isDigit()) digits.append(c);
  }
  return digits;
}

// Resolves a path segment to a catalogue key, so that "ST-101" and "101" both lead to ST-101. An
// empty result means no such store, which includes one that has been deleted.
QString demoStoreKeyOf(const DemoStoreCatalogue& catalogue, const QString& segment) {
  if (catalogue.details.contains(segment)) return segment;
  // The location and products endpoints carry the store's digits only.
  for (auto it = catalogue.details.cbegin(); it != catalogue.details.cend(); ++it) {
    // The hash has no fixed order, so this is reliable only while no two stores share the same
    // digits.
    if (demoStoreDigits(it.key()) == segment) return it.key();
  }
  return {};
}

// Switches a store on or off in the places that hold the state: the flag and the word in the list
// row, and the flag in the detail. Writing only one of them would make the list and the store's
// page disagree.
void demoSetRowActive(DemoStoreCatalogue& catalogue, const QString& key, bool active) {
  for (Json& row : catalogue.stores) {
    if (QString::fromStdString(row["id"].get<std::string>()) == key) {
      row["is_active"] = active;
      row["status"] = active ? "Active" : "Inactive";
    }
  }
  // Indexing inserts an empty record for an unknown key, so callers make sure that the store
  // exists first.
  catalogue.details[key]["store"]["is_active"] = active;
}

// A store's or a product's state as the service writes it for the client's language, in `value`
// and everything below it.
Json demoStoreInLanguage(Json value, bool arabic) {
  // The value was taken by copy, so the catalogue keeps the English words whatever language a
  // client asks for.
  if (!arabic) return value;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      // Touches the two exact words under a `status` key. Order and invoice states such as
      // "delivered" or "paid" pass through unchanged, and so does a product that happens to be
      // called "Active".
      if (it.key() == "status" && it->is_string()) {
        if (*it == "Active") *it = "نشط";
        else if (*it == "Inactive") *it = "غير نشط";
      } else if (it->is_structured()) {
        *it = demoStoreInLanguage(*it, arabic);
      }
    }
  } else if (value.is_array()) {
    for (Json& item : value) item = demoStoreInLanguage(item, arabic);
  }
  return value;
}

// Whether the store `key` lies within the administrator's reach.
bool demoStoreReached(const DemoStoreCatalogue& catalogue, const DemoAdminAccess& access, const QString& key) {
  // An administrator of every governorate skips the check of the city. For the others the city of
  // the stored record counts, so changing a store's location can change who reaches it.
  return access.everyGovernorate() || access.reaches(catalogue.details.value(key).value("store", Json::object()), "city");
}

// Filters the rows by reach, status and search, then cuts out one page. The filters come before
// the count, so the total and the last page describe the filtered list and give nothing away about
// stores out of reach.
FakeResponse demoStoresPage(const DemoStoreCatalogue& catalogue, const DemoAdminOrdersView& board, const DemoAdminAccess& access,
                            const RecordedRequest& request) {
  const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed().toLower();
  const QString status = request.queryValue(QStringLiteral("status")).value_or(QString()).trimmed();
  std::vector<Json> matched;
  for (const Json& row : catalogue.stores) {
    if (!demoStoreReached(catalogue, access, QString::fromStdString(row["id"].get<std::string>()))) continue;
    const bool active = row["is_active"].is_boolean() && row["is_active"].get<bool>();
    // A status other than these two words, or none, filters nothing out.
    if (status == QLatin1String("active") && !active) continue;
    if (status == QLatin1String("inactive") && active) continue;
    // Id, name and owner are joined into one lower-case text, so a search for "karim" or "st-101"
    // finds the same store. The search text was lowered above, which the comparison depends on.
    const QString haystack = QString::fromStdString(row["id"].get<std::string>() + " " + row["name"].get<std::string>() + " " +
                                                    row["owner"].get<std::string>())
                                 .toLower();
    if (!search.isEmpty() && !haystack.contains(search)) continue;
    matched.push_back(row);
    // Sets the order count on the copy just added; the catalogue's own row keeps its 0.
    matched.back()["orders"] = demoStoreOrderCount(board, row["name"].get<std::string>());
  }
  const int perPage = 10;
  const int total = int(matched.size());
  // Rounds up without floating point: 14 stores give (14 + 9) / 10 = 2 pages. An empty result
  // still has one page, which also keeps the bounds of the clamp below in order.
  const int lastPage = std::max(1, (total + perPage - 1) / perPage);
  // Text that is no number converts to 0 and becomes page 1, and a page past the end becomes the
  // last one, so the loop below never starts outside the matches.
  const int page = std::clamp(request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt(), 1, lastPage);
  Json rows = Json::array();
  for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) rows.push_back(matched[std::size_t(i)]);
  // The service repeats a row within a page now and then; the list shows it once.
  if (page == 1 && rows.size() > 2) rows.push_back(rows[1]);
  // The total leaves out the repeated row: the full first page carries eleven rows while
  // `per_page` says 10 and `total` says 14.
  return FakeResponse::json(200, Json{{"stores", demoStoreInLanguage(rows, demoAnswersInArabic(request))},
                                      {"pagination", {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}}}});
}

// Creates or updates (by SKU, else by name) the store's products of a bulk import or of the new
// product dialog; answers the counts.
Json demoStoreBulkCreate(DemoStoreCatalogue& catalogue, Json& detail, const Json& payloads) {
  // A reference into the caller's detail, so the products are changed in the catalogue itself.
  Json& products = detail["products"];
  if (!products.is_array()) products = Json::array();
  int created = 0;
  int updated = 0;
  // A payload list that is no array is treated as empty, and entries that are no objects are
  // passed over without being counted.
  for (const Json& payload : payloads.is_array() ? payloads : Json::array()) {
    if (!payload.is_object()) continue;
    const std::string name = payload.value("name", std::string());
    const std::string sku = payload.value("sku", std::string());
    Json* match = nullptr;
    for (Json& product : products) {
      // A payload with a SKU is matched by the SKU alone and never falls back to the name. With
      // SKU NF-1002 and a new name it renames product 502, while an unknown SKU creates a product
      // even if the name exists.
      const bool sameSku = !sku.empty() && product.value("sku", std::string()) == sku;
      // The search does not stop at the first hit, so among several equal products the last one is
      // updated. Products added earlier in the same import are searched as well, so a repeated
      // entry updates its first copy.
      if (sameSku || (sku.empty() && product.value("name", std::string()) == name)) match = &product;
    }
    // An update starts from the existing product, which keeps its id and the fields the payload
    // does not mention. The id counter advances only when a product is created.
    Json fresh = match ? *match : Json{{"id", catalogue.nextProductId++}};
    fresh["name"] = name;
    fresh["price"] = payload.value("price", Json(0));
    // A payload that says nothing about availability makes the product active, also when it
    // updates a hidden one; a missing price likewise becomes 0.
    const bool active = payload.value("availableToday", true);
    fresh["is_active"] = active;
    fresh["status"] = active ? "Active" : "Inactive";
    const Json categories = payload.value("categories", Json::array());
    // The first entry of `categories` wins, then a plain `category`, then an empty text.
    fresh["category"] = categories.is_array() && !categories.empty() ? categories[0] : payload.value("category", Json(""));
    for (const char* key : {"description", "section", "sku", "stock", "images"}) {
      // Fields that are absent keep their old value on an update and stay absent on a new product.
      if (payload.contains(key)) fresh[key] = payload[key];
    }
    if (payload.contains("optionGroups")) fresh["option_groups"] = payload["optionGroups"];
    // The pointer refers to an element of the array, which push_back may move. It is used only in
    // the branch that adds nothing, and it is searched anew for each payload.
    if (match) {
      *match = std::move(fresh);
      ++updated;
    } else {
      products.push_back(std::move(fresh));
      ++created;
    }
  }
  // Keeps the count in the store's record equal to the array's length; the sellers' figures are
  // read from it.
  detail["store"]["products"] = int(products.size());
  return Json{{"created", created}, {"updated", updated}};
}

// The product with `id` in any store's detail, or none.
Json* demoStoreProduct(DemoStoreCatalogue& catalogue, std::int64_t id) {
  // Looks through the stores one after the other, because a product's path does not name its
  // store. The pointer leads into the catalogue, so writing through it changes the product, and it
  // must not be used once that store's product array has grown or shrunk.
  for (auto it = catalogue.details.begin(); it != catalogue.details.end(); ++it) {
    Json& products = (*it)["products"];
    if (!products.is_array()) continue;
    for (Json& product : products) {
      // The type is tested before the conversion, so a product with a missing or non-integer id is
      // skipped and does not throw.
      if (product.value("id", Json()).is_number_integer() && product["id"].get<std::int64_t>() == id) return &product;
    }
  }
  return nullptr;
}

// Removes the product from whichever store holds it and brings that store's count up to date. An
// unknown id changes nothing.
void demoStoreDeleteProduct(DemoStoreCatalogue& catalogue, std::int64_t id) {
  for (auto it = catalogue.details.begin(); it != catalogue.details.end(); ++it) {
    Json& products = (*it)["products"];
    if (!products.is_array()) continue;
    for (auto at = products.begin(); at != products.end(); ++at) {
      if ((*at).value("id", Json()).is_number_integer() && (*at)["id"].get<std::int64_t>() == id) {
        products.erase(at);
        (*it)["store"]["products"] = int(products.size());
        // Has to leave at once: the erase has made the loop's iterator invalid.
        return;
      }
    }
  }
}

// The store holding product `id`, or "" when none does.
QString demoStoreOfProduct(const DemoStoreCatalogue& catalogue, std::int64_t id) {
  // Works on copies of the product arrays and returns just the key, so nothing the caller holds
  // depends on the catalogue staying unchanged.
  for (auto it = catalogue.details.cbegin(); it != catalogue.details.cend(); ++it) {
    const Json& products = (*it).value("products", Json::array());
    for (const Json& product : products.is_array() ? products : Json::array()) {
      if (product.value("id", Json()).is_number_integer() && product["id"].get<std::int64_t>() == id) return it.key();
    }
  }
  return {};
}

// Every store's products within reach as the administration's product list has them, searched by
// name, SKU or category and filtered by status (either empty for all).
Json demoProductRows(const DemoStoreCatalogue& catalogue, const DemoAdminAccess& access, const QString& search, const QString& status) {
  // Walks the list rows and not the hash of details, whose order is not fixed. This keeps the
  // product order the same from one request to the next, which the paging relies on.
  Json matched = Json::array();
  for (const Json& row : catalogue.stores) {
    const QString key = QString::fromStdString(row["id"].get<std::string>());
    if (!demoStoreReached(catalogue, access, key)) continue;
    const Json& products = catalogue.details.value(key).value("products", Json::array());
    for (const Json& product : products.is_array() ? products : Json::array()) {
      // Compares whole JSON values, so a flag that is missing or is no boolean counts as hidden
      // and does not throw.
      const bool active = product.value("is_active", Json(false)) == Json(true);
      if (status == QLatin1String("active") && !active) continue;
      if (status == QLatin1String("inactive") && active) continue;
      const QString haystack = QString::fromStdString(product.value("name", std::string()) + " " + product.value("sku", std::string()) +
                                                      " " + product.value("category", std::string()))
                                   .toLower();
      if (!search.isEmpty() && !haystack.contains(search)) continue;
      const std::int64_t id = product.value("id", Json(0)).get<std::int64_t>();
      // Renames `stock` to `stock_quantity` and makes up a stable date from the id. For product
      // 501 the day is 1 + 501 % 28 = 26 and the minute 501 % 60 = 21, which gives "2026-11-26
      // 10:21"; the day never passes 28, so it is valid in any month.
      matched.push_back(Json{{"id", id},
                             {"name", product.value("name", Json(""))},
                             {"seller", row["name"]},
                             {"category", product.value("category", Json(""))},
                             {"price", product.value("price", Json(0))},
                             {"stock_quantity", product.value("stock", Json(0))},
                             {"status", product.value("status", Json(""))},
                             {"created_at", QStringLiteral("2026-11-%1 10:%2").arg(1 + id % 28, 2, 10, QLatin1Char('0'))
                                                .arg(id % 60, 2, 10, QLatin1Char('0')).toStdString()}});
    }
  }
  return matched;
}

// The products of the list 30 a page.
FakeResponse demoProductsPage(const DemoStoreCatalogue& catalogue, const DemoAdminAccess& access, const RecordedRequest& request) {
  const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed().toLower();
  const QString status = request.queryValue(QStringLiteral("status")).value_or(QString()).trimmed().toLower();
  // All the matches are built before the page is cut, because the total is needed for the page
  // count. At the start an administrator of every governorate has 452 products, which makes 16
  // pages with two rows on the last.
  const Json matched = demoProductRows(catalogue, access, search, status);
  const int perPage = 30;
  const int total = int(matched.size());
  const int lastPage = std::max(1, (total + perPage - 1) / perPage);
  const int page = std::clamp(request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt(), 1, lastPage);
  Json rows = Json::array();
  for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) rows.push_back(matched[std::size_t(i)]);
  // The list's status stays the service's code: the products page tells an active row by it.
  return FakeResponse::json(200, Json{{"products", rows},
                                      {"pagination", {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}}}});
}

// One product as the administration's product page reads it, with its store.
Json demoProductDetail(const DemoStoreCatalogue& catalogue, const QString& storeKey, const Json& product) {
  // Adds the page's extra fields to a copy, so the defaults below are not written back into the
  // stored product.
  Json shown = product;
  shown["stock_quantity"] = product.value("stock", Json(0));
  // The store's id is given as a number here, 101 for ST-101; demoStoreKeyOf accepts these digits
  // again in a store path.
  shown["store"] = Json{{"id", demoStoreDigits(storeKey).toLongLong()},
                        {"name", catalogue.details.value(storeKey).value("store", Json::object()).value("name", Json(""))}};
  if (!shown.contains("rating")) shown["rating"] = 0;
  if (!shown.contains("reviews")) shown["reviews"] = 0;
  if (!shown.contains("requires_deposit")) shown["requires_deposit"] = false;
  if (!shown.contains("deposit_amount")) shown["deposit_amount"] = 0;
  return Json{{"product", shown}};
}

// A store change as the activity log tells it: its code and what it did, in English and Arabic;
// an upload on its own changes nothing.
void demoStoreAudit(const DemoState& state, const RecordedRequest& request, const QString& key, const std::string& name,
                    const QString& action) {
  const Json body = request.json().value_or(Json::object());
  const QByteArray method = request.method;
  // One flag serves two actions, since a pause-orders body and a pickup-settings body each carry
  // their own field.
  const bool on = body.value("orders_paused", false) || body.value("pickup_enabled", false);
  // Gives an empty text for a field that is missing or no string. The type test comes first,
  // because indexing a missing key of a constant object is not allowed.
  const auto text = [&body](const char* field) { return body.value(field, Json()).is_string() ? body[field].get<std::string>() : std::string(); };
  // A table of conditions tried in order, where the first that holds is logged. The working-hours
  // and pause-orders entries come in pairs with opposite conditions, so one of each pair fits.
  // Picture uploads match no entry and so leave no trace.
  const struct {
    bool applies;
    const char* code;
    std::string english;
    std::string arabic;
  } changes[] = {
      {method == "DELETE" && action.isEmpty(), "store.deleted", "Deleted the store " + name + ".", "تم حذف المتجر " + name + "."},
      {action == u"activate", "store.activated", "Activated the store " + name + ".", "تم تفعيل المتجر " + name + "."},
      {action == u"deactivate", "store.suspended", "Suspended the store " + name + ".", "تم إيقاف المتجر " + name + "."},
      {action == u"location", "store.updated", "Changed the location of " + name + ".", "تم تعديل موقع " + name + "."},
      {action == u"working-hours" && !text("custom_working_hours").empty(), "store.updated",
       "Set the working hours of " + name + " to " + text("custom_working_hours") + ".",
       "تم ضبط مواعيد عمل " + name + " على " + text("custom_working_hours") + "."},
      {action == u"working-hours" && text("custom_working_hours").empty(), "store.updated", "Cleared the working hours of " + name + ".",
       "تم مسح مواعيد عمل " + name + "."},
      {action == u"pause-orders" && on, "store.orders_paused", "Paused the orders of " + name + ".", "تم إيقاف طلبات " + name + "."},
      {action == u"pause-orders" && !on, "store.orders_resumed", "Resumed the orders of " + name + ".", "تم استئناف طلبات " + name + "."},
      {action == u"order-alert", "store.updated", "Changed the order alert of " + name + ".", "تم تعديل تنبيه طلبات " + name + "."},
      {action == u"pickup-settings", "store.updated", std::string(on ? "Turned pickup on for " : "Turned pickup off for ") + name + ".",
       std::string(on ? "تم تفعيل الاستلام من " : "تم إيقاف الاستلام من ") + name + "."},
      {action == u"pos-settings", "store.updated", "Changed the point-of-sale settings of " + name + ".",
       "تم تعديل إعدادات نقطة البيع لـ " + name + "."},
      {action == u"billing-settings", "store.updated", "Changed the billing of " + name + ".", "تم تعديل طريقة محاسبة " + name + "."},
      {action == u"catalog-sort", "store.updated", "Changed the catalogue place of " + name + ".", "تم تعديل ترتيب " + name + " في الكتالوج."},
      {action == u"commission", "store.updated", "Changed the commission of " + name + ".", "تم تعديل عمولة " + name + "."},
      {action == u"products/bulk", "product.bulk_saved", "Saved products of " + name + " from a list.", "تم حفظ منتجات " + name + " من قائمة."},
      {action == u"ratings", "store.ratings_added", "Added ratings to " + name + ".", "تمت إضافة تقييمات إلى " + name + "."},
      {action.startsWith(u"delivery-zones"), "store.updated", "Changed the delivery areas of " + name + ".",
       "تم تعديل مناطق توصيل " + name + "."},
      {action.endsWith(u"/mark-paid"), "store.invoice_paid", "Marked an invoice of " + name + " paid.", "تم تسجيل دفع فاتورة " + name + "."},
  };
  for (const auto& change : changes) {
    if (!change.applies) continue;
    // The request body is stored with the entry as its details, except for a bulk save, whose
    // whole product list is left out.
    demoRecordAdminAudit(state, request, change.code, "store", key.toStdString(), name, change.english, change.arabic,
                         action == u"products/bulk" ? Json::object() : body);
    return;
  }
}

// A product change as the activity log tells it, one product or a chosen few.
void demoProductAudit(const DemoState& state, const RecordedRequest& request, const QStringList& parts, const std::string& name) {
  const QString head = parts.value(0);
  const QString step = parts.value(1);
  const bool bulk = head.startsWith(u"bulk-");
  // Reduces the different path forms to one verb: "bulk-delete" loses its five-letter prefix and
  // gives "delete", "501/activate" gives "activate", and a bare "501" takes its verb from the
  // method. A verb missing from the table is not logged.
  const QString verb = bulk ? head.mid(5) : step.isEmpty() ? (request.method == "DELETE" ? QStringLiteral("delete") : QStringLiteral("update")) : step;
  const struct {
    const char* verb;
    const char* code;
    const char* english;
    const char* arabic;
  } changes[] = {
      {"delete", "product.deleted", "Deleted ", "تم حذف "},         {"update", "product.updated", "Updated ", "تم تعديل "},
      {"activate", "product.activated", "Activated ", "تم تفعيل "}, {"deactivate", "product.deactivated", "Hid ", "تم إخفاء "},
      {"ratings", "product.ratings_added", "Added ratings to ", "تمت إضافة تقييمات إلى "},
  };
  const std::string what = bulk ? "the chosen products" : name;
  const std::string whatAr = bulk ? "المنتجات المختارة" : name;
  for (const auto& change : changes) {
    if (verb != QLatin1String(change.verb)) continue;
    // A bulk change has no single subject, so it is logged with an empty id and a general phrase
    // in place of a name.
    demoRecordAdminAudit(state, request, change.code, "product", bulk ? std::string() : head.toStdString(), what,
                         change.english + what + ".", change.arabic + whatAr + ".");
    return;
  }
}

// Also the answer for a store that exists but lies outside the administrator's reach.
FakeResponse demoStoreNotFound() { return FakeResponse::json(404, Json{{"message", "Store not found"}}); }

}  // namespace

// Registers the routes and hands the sellers' book and the shared lists callbacks into the same
// catalogue. The route handlers own the catalogue together. The callbacks hold it weakly, so they
// do not prolong its life and answer with nothing once it is gone.
void installDemoAdminStoreRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                 std::shared_ptr<DemoAdminSellerBook> sellers, DemoAdminOrdersView orders) {
  auto catalogue = std::make_shared<DemoStoreCatalogue>(demoStoreCatalogue());
  // Seller SLR-1NN owns store ST-1NN: their row and page count what the store holds.
  sellers->storeFigures = [weak = std::weak_ptr<DemoStoreCatalogue>(catalogue), orders](std::int64_t number)
      -> std::optional<std::pair<std::int64_t, std::int64_t>> {
    const std::shared_ptr<DemoStoreCatalogue> held = weak.lock();
    // Without a catalogue this is a default iterator that must not be compared; the next line
    // tests the pointer first and so never reaches the comparison in that case.
    const auto found = held ? held->details.constFind(QStringLiteral("ST-%1").arg(number)) : QHash<QString, Json>::const_iterator();
    if (!held || found == held->details.constEnd()) return std::nullopt;
    const Json& store = (*found)["store"];
    return std::pair{store["products"].get<std::int64_t>(), demoStoreOrderCount(orders, store.value("name", std::string()))};
  };
  // The stores and products that the home and the oversight count are those the lists hold.
  DemoAdminLists& lists = demoAdminLists(*state);
  lists.stores = [weak = std::weak_ptr<DemoStoreCatalogue>(catalogue), orders](const DemoAdminAccess& access) {
    Json stores = Json::array();
    const std::shared_ptr<DemoStoreCatalogue> held = weak.lock();
    for (const Json& row : held ? held->stores : Json::array()) {
      const QString key = QString::fromStdString(row["id"].get<std::string>());
      if (!demoStoreReached(*held, access, key)) continue;
      // Goes through the same function as the store's page, so the counts elsewhere rest on the
      // same orders and sales.
      const Json detail = demoStoreDetail(*held, key, orders);
      Json store = detail["store"];
      store["delivered_orders"] = std::count_if(detail["orders"].begin(), detail["orders"].end(), demoStoreCollected);
      stores.push_back(std::move(store));
    }
    return stores;
  };
  lists.products = [weak = std::weak_ptr<DemoStoreCatalogue>(catalogue)](const DemoAdminAccess& access) {
    const std::shared_ptr<DemoStoreCatalogue> held = weak.lock();
    // Empty search and status texts leave every product within reach in the list, hidden ones
    // included.
    return held ? demoProductRows(*held, access, QString(), QString()) : Json::array();
  };
  // A blocked seller's store is hidden until they are unblocked.
  sellers->storeOfBlocked = [weak = std::weak_ptr<DemoStoreCatalogue>(catalogue)](std::int64_t number, bool blocked) {
    const std::shared_ptr<DemoStoreCatalogue> held = weak.lock();
    const QString key = QStringLiteral("ST-%1").arg(number);
    // The key is tested first because demoSetRowActive would otherwise add an empty record for a
    // seller who has no store.
    if (held && held->details.contains(key)) demoSetRowActive(*held, key, !blocked);
  };
  const auto admin = [state](const RecordedRequest& request) { return demoAdminAccess(*state, request); };
  service.on("GET", QStringLiteral("/api/admin/stores"), [catalogue, admin, orders](const RecordedRequest& request) {
    const DemoAdminAccess access = admin(request);
    // A set refusal is the finished answer; handlers return it before they look at the path, the
    // body or the data.
    if (access.refusal) return *access.refusal;
    return demoStoresPage(*catalogue, orders, access, request);
  });
  // Answers one request below a store's path, reads and changes alike, without logging; the route
  // registered further down wraps it for that. The method and the rest of the path together choose
  // the branch, and whatever matches no branch ends in the 404 at the bottom.
  const auto storeAnswer = [catalogue, admin, orders, sellers](const RecordedRequest& request) -> FakeResponse {
    const DemoAdminAccess access = admin(request);
    if (access.refusal) return *access.refusal;
    // For "ST-101/delivery-zones/z1" the first part is the store and the joined rest,
    // "delivery-zones/z1", is the action. A path with the store alone has an empty action.
    const QStringList parts = request.path.mid(QStringLiteral("/api/admin/stores/").size()).split(QLatin1Char('/'));
    const QString key = demoStoreKeyOf(*catalogue, parts.value(0));
    if (key.isEmpty() || !demoStoreReached(*catalogue, access, key)) return demoStoreNotFound();
    // References into the catalogue, so the assignments in the branches below are the actual
    // change.
    Json& detail = catalogue->details[key];
    Json& store = detail["store"];
    const QString action = parts.mid(1).join(QLatin1Char('/'));
    const Json body = request.json().value_or(Json::object());
    const QByteArray method = request.method;
    const bool arabic = demoAnswersInArabic(request);
    if (method == "GET" && action.isEmpty()) return FakeResponse::json(200, demoStoreInLanguage(demoStoreDetail(*catalogue, key, orders), arabic));
    if (method == "DELETE" && action.isEmpty()) {
      auto& rows = catalogue->stores;
      rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const Json& row) { return QString::fromStdString(row["id"].get<std::string>()) == key; }),
                 rows.end());
      // From here on `detail` and `store` refer to a removed record, so the branch must return
      // without using them. The store's products leave the product list with it, because that list
      // is built from the details.
      catalogue->details.remove(key);
      return FakeResponse::json(200, Json{{"message", "Store deleted"}});
    }
    if (method == "POST" && (action == QLatin1String("activate") || action == QLatin1String("deactivate"))) {
      // Store and seller share their digits, so ST-103 belongs to seller 103. A blocked seller's
      // store cannot be switched on from here, which would undo the hiding that came with the
      // block; switching it off is always allowed.
      const Json* seller = sellers->find(demoStoreDigits(key).toLongLong());
      if (action == QLatin1String("activate") && seller && seller->value("status", std::string()) == "Blocked") {
        return FakeResponse::json(422, Json{{"message", "The store's seller is blocked."}});
      }
      demoSetRowActive(*catalogue, key, action == QLatin1String("activate"));
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("location")) {
      // A missing coordinate clears the stored one to null, whereas the address and city below
      // stay as they are when the body leaves them out.
      store["lat"] = body.value("lat", Json());
      store["lng"] = body.value("lng", Json());
      if (body.contains("line1")) store["address"] = body["line1"];
      if (body.contains("city")) store["city"] = body["city"];
      return FakeResponse::json(200, demoStoreDetail(*catalogue, key, orders));
    }
    if (method == "PUT" && action == QLatin1String("working-hours")) {
      const Json hours = body.value("custom_working_hours", Json(""));
      store["customWorkingHours"] = hours;
      // The label repeats the custom text as it is; null, an empty text or any other type gives an
      // empty label.
      store["workingHoursLabel"] = hours.is_string() && !hours.get<std::string>().empty() ? hours : Json("");
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("pause-orders")) {
      // A body without the flag resumes the orders. The message and the end time are replaced on
      // every call, the end time by null when absent, while the picture is kept unless a new one
      // is sent.
      const bool paused = body.value("orders_paused", false);
      store["ordersPaused"] = paused;
      store["isOrdersPaused"] = paused;
      store["ordersPauseMessage"] = body.value("orders_pause_message", Json(""));
      if (body.contains("orders_pause_image")) store["ordersPauseImage"] = body["orders_pause_image"];
      store["ordersPauseUntil"] = body.contains("orders_pause_until") ? body["orders_pause_until"] : Json();
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "POST" && action == QLatin1String("pause-orders/image")) {
      // Nothing is stored here. The client gets an address made from the store's id, and it
      // becomes part of the store when a later pause-orders request sends it as
      // `orders_pause_image`.
      return FakeResponse::json(200, Json{{"url", "/storage/pause/" + key.toStdString() + ".jpg"}});
    }
    if (method == "PUT" && action == QLatin1String("order-alert")) {
      store["orderAlertMessage"] = body.value("order_alert_message", Json(""));
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("pickup-settings")) {
      store["pickupEnabled"] = body.value("pickup_enabled", true);
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("pos-settings")) {
      store["posEnabled"] = body.value("pos_enabled", true);
      store["posCommissionPercent"] = body.value("pos_commission_percent", Json());
      if (body["pos_commission_percent"].is_number()) store["effectivePosCommissionPercent"] = body["pos_commission_percent"];
      store["posRequiresPaidInvoice"] = body.value("pos_requires_paid_invoice", false);
      store["posPaymentGraceDays"] = body.value("pos_payment_grace_days", 0);
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("billing-settings")) {
      // This replaces the settings as a whole: a field the body leaves out returns to its default
      // and does not keep its earlier value.
      store["billingMode"] = body.value("billing_mode", Json("wallet"));
      store["billingRequiresPaidInvoice"] = body.value("billing_requires_paid_invoice", false);
      store["billingPaymentGraceDays"] = body.value("billing_payment_grace_days", 0);
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("catalog-sort")) {
      store["catalogSortIndex"] = body.value("catalog_sort_index", Json());
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "PUT" && action == QLatin1String("commission")) {
      // A rate of 0.15 is stored both as the store's own and as the effective one. An explicit
      // null removes the store's own rate and puts the effective one back to the default of 0.1.
      store["sellerCommissionPercent"] = body.value("seller_commission_percent", Json());
      store["effectiveSellerCommissionPercent"] = body["seller_commission_percent"].is_number() ? body["seller_commission_percent"] : Json(0.1);
      store["collectCommissionFromDelivery"] = body.value("collect_commission_from_delivery", false);
      store["productMarkupPercent"] = body.contains("product_markup_percent") ? body["product_markup_percent"] : Json();
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (method == "GET" && action == QLatin1String("products")) {
      return FakeResponse::json(200, Json{{"products", demoStoreInLanguage(detail["products"], arabic)}});
    }
    if (method == "POST" && action == QLatin1String("products/bulk")) {
      // Passes the stored detail by reference, so the products created or updated here show at
      // once in the product list and on the store's page.
      return FakeResponse::json(200, demoStoreBulkCreate(*catalogue, detail, body.value("products", Json::array())));
    }
    if (method == "POST" && action == QLatin1String("products/images")) {
      Json images = Json::array();
      for (const MultipartPart& part : request.parts) {
        // Other parts of the form are ignored; only those under this exact name are taken as
        // pictures.
        if (part.name != "images[]") continue;
        // The number before the file name keeps two uploads of the same name apart: the first
        // "milk.jpg" becomes "1-milk.jpg", the next "2-milk.jpg". It stays unique because uploads
        // are added and never removed.
        const QString path = QStringLiteral("/storage/admin-uploads/%1-%2").arg(catalogue->uploads.size() + 1).arg(QString::fromUtf8(part.filename));
        catalogue->uploads.insert(path, part.body);
        images.push_back({{"path", path.toStdString()}});
      }
      return FakeResponse::json(200, Json{{"images", images}});
    }
    if (method == "POST" && action == QLatin1String("ratings")) {
      const double count = body.value("count", Json(0)).is_number() ? body["count"].get<double>() : 0;
      const double average = body.value("average_rating", Json(0)).is_number() ? body["average_rating"].get<double>() : 0;
      const double reviews = store.value("reviews", Json(0)).is_number() ? store["reviews"].get<double>() : 0;
      const double rating = store.value("rating", Json(0)).is_number() ? store["rating"].get<double>() : 0;
      // Weighs the old and the new average by their numbers of reviews. ST-101 with 4.6 from 128
      // reviews and ten more at 5 gets (588.8 + 50) / 138, rounded to 4.63. The test also avoids
      // dividing by zero for a store without reviews; a count of zero or less changes nothing and
      // still answers 200.
      if (count > 0) {
        store["rating"] = std::round((rating * reviews + average * count) / (reviews + count) * 100) / 100;
        store["reviews"] = std::int64_t(reviews + count);
      }
      return FakeResponse::json(200, Json{{"message", "Ratings added"}});
    }
    if (action == QLatin1String("delivery-zones") || action.startsWith(QLatin1String("delivery-zones/"))) {
      Json& zones = catalogue->zones[key];
      // Indexing has just created a null entry for a store without areas; it becomes an empty
      // array so that the answers and loops below can rely on one.
      if (!zones.is_array()) zones = Json::array();
      // The text after the first slash: empty for the whole list, "z1" for a single area.
      const std::string zoneId = action.section(QLatin1Char('/'), 1).toStdString();
      if (method == "GET" && zoneId.empty()) {
        return FakeResponse::json(200, Json{{"zones", zones}, {"cities", Json::array({"Sadat City"})}, {"cityAreas", Json::object()}});
      }
      if (method == "POST" && zoneId.empty()) {
        Json zone = {{"id", "z" + std::to_string(catalogue->nextZoneId++)}, {"type", "area"}, {"active", true}};
        // Copies the known fields only, so a client cannot choose the id or the type. `active` may
        // override the default of true set above.
        for (const char* field : {"name", "fee", "min", "eta", "active"}) {
          if (body.contains(field)) zone[field] = body[field];
        }
        if (!zone.contains("eta")) zone["eta"] = "";
        zones.push_back(zone);
        return FakeResponse::json(201, Json{{"zone", zone}});
      }
      for (auto at = zones.begin(); at != zones.end(); ++at) {
        if ((*at).value("id", std::string()) != zoneId) continue;
        if (method == "DELETE") {
          // The erase invalidates the iterator, so the answer follows immediately and the loop
          // does not go on.
          zones.erase(at);
          return FakeResponse::json(200, Json{{"message", "Zone deleted"}});
        }
        if (method == "PUT") {
          for (const char* field : {"name", "fee", "min", "eta", "active"}) {
            if (body.contains(field)) (*at)[field] = body[field];
          }
          return FakeResponse::json(200, Json{{"zone", *at}});
        }
      }
      // Reached for an unknown area and also for a method that the list or the area does not
      // support.
      return FakeResponse::json(404, Json{{"message", "Zone not found"}});
    }
    // Expects exactly three parts, such as "monthly-invoices/MI-32/mark-paid"; the size is tested
    // before the parts are indexed.
    const QStringList invoice = action.split(QLatin1Char('/'));
    if (method == "POST" && invoice.size() == 3 && invoice[2] == QLatin1String("mark-paid") &&
        (invoice[0] == QLatin1String("monthly-invoices") || invoice[0] == QLatin1String("pos-invoices"))) {
      Json& list = detail[invoice[0] == QLatin1String("monthly-invoices") ? "monthly_invoices" : "pos_invoices"];
      // Only the state of the matching invoice changes; the wallet and the store's billing fields
      // stay as they were. A store without such a list gets a null entry, over which the loop does
      // nothing.
      for (Json& entry : list) {
        if (QString::fromStdString(entry["id"].get<std::string>()) == invoice[1]) entry["status"] = "paid";
      }
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    return FakeResponse::json(404, Json{{"message", "Not Found"}});
  };
  // Every change made on a store's page joins the administration's activity log.
  service.on("*", QStringLiteral("/api/admin/stores/*"), [catalogue, state, storeAnswer](const RecordedRequest& request) {
    const QString tail = request.path.mid(QStringLiteral("/api/admin/stores/").size());
    const QString key = demoStoreKeyOf(*catalogue, tail.section(QLatin1Char('/'), 0, 0));
    // Read before the request is handled, because a deletion removes the record and the log still
    // needs the store's name.
    const std::string name = catalogue->details.value(key).value("store", Json::object()).value("name", std::string());
    FakeResponse answer = storeAnswer(request);
    // Reads and failed requests are not logged. Dividing by 100 accepts each 2xx status, so the
    // 201 of a new delivery area counts as well as a 200.
    if (request.method != "GET" && answer.status / 100 == 2) demoStoreAudit(*state, request, key, name, tail.section(QLatin1Char('/'), 1));
    return answer;
  });
  service.on("GET", QStringLiteral("/storage/admin-uploads/*"), [catalogue](const RecordedRequest& request) {
    const auto found = catalogue->uploads.constFind(request.path);
    if (found == catalogue->uploads.constEnd()) return FakeResponse::json(404, Json{{"message", "Not Found"}});
    // Returns the stored bytes unchanged, with a general content type whatever the picture's
    // format is.
    return FakeResponse::text(200, *found, "application/octet-stream");
  });
  service.on("GET", QStringLiteral("/api/admin/products"), [catalogue, admin](const RecordedRequest& request) {
    const DemoAdminAccess access = admin(request);
    if (access.refusal) return *access.refusal;
    return demoProductsPage(*catalogue, access, request);
  });
  // The products' reads, edits, ratings, switches and deletions, one by one and in bulk.
  const auto productAnswer = [catalogue, admin](const RecordedRequest& request) -> FakeResponse {
    const DemoAdminAccess access = admin(request);
    if (access.refusal) return *access.refusal;
    const QStringList parts = request.path.mid(QStringLiteral("/api/admin/products/").size()).split(QLatin1Char('/'));
    const Json body = request.json().value_or(Json::object());
    const QString head = parts.value(0);
    if (request.method == "POST" && head.startsWith(QLatin1String("bulk-"))) {
      const Json ids = body.value("ids", Json::array());
      for (const Json& id : ids.is_array() ? ids : Json::array()) {
        // Each id is checked on its own, so an id out of reach is skipped while the others are
        // still changed. The answer is the same 200 however many were skipped.
        if (!id.is_number_integer() || !demoStoreReached(*catalogue, access, demoStoreOfProduct(*catalogue, id.get<std::int64_t>()))) continue;
        if (head == QLatin1String("bulk-delete")) {
          demoStoreDeleteProduct(*catalogue, id.get<std::int64_t>());
        } else if (Json* product = demoStoreProduct(*catalogue, id.get<std::int64_t>())) {
          // Besides "bulk-delete", handled above, "bulk-activate" is the one action that switches
          // products on; the other bulk names switch them off.
          const bool active = head == QLatin1String("bulk-activate");
          (*product)["is_active"] = active;
          (*product)["status"] = active ? "Active" : "Inactive";
        }
      }
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    bool numeric = false;
    const std::int64_t id = head.toLongLong(&numeric);
    // Points into the store's product array. It stays valid through the branches below, which edit
    // the product in place, until the deletion.
    Json* product = numeric ? demoStoreProduct(*catalogue, id) : nullptr;
    const QString storeKey = product ? demoStoreOfProduct(*catalogue, id) : QString();
    if (!product || !demoStoreReached(*catalogue, access, storeKey)) return FakeResponse::json(404, Json{{"message", "Product not found"}});
    if (request.method == "GET" && parts.size() == 1) {
      return FakeResponse::json(200, demoStoreInLanguage(demoProductDetail(*catalogue, storeKey, *product), demoAnswersInArabic(request)));
    }
    if (request.method == "PUT" && parts.size() == 1) {
      // The fields a client may change. The id, the rating and the review count are not among
      // them, and a `status` in the body is ignored because the word is derived from the flag
      // afterwards.
      for (const char* key : {"name", "description", "category", "sku", "section", "price", "is_active", "requires_deposit",
                              "deposit_amount", "option_groups"}) {
        if (body.contains(key)) (*product)[key] = body[key];
      }
      // The page's name for the stock differs from the stored one, the reverse of the renaming in
      // demoProductDetail.
      if (body.contains("stock_quantity")) (*product)["stock"] = body["stock_quantity"];
      // Runs after the copying, so the word follows the flag just received, or the old one if none
      // was sent.
      const bool active = (*product).value("is_active", Json(false)) == Json(true);
      (*product)["status"] = active ? "Active" : "Inactive";
      return FakeResponse::json(200, demoProductDetail(*catalogue, storeKey, *product));
    }
    if (request.method == "POST" && parts.value(1) == QLatin1String("ratings")) {
      const std::int64_t count = body.value("count", Json(0)).is_number_integer() ? body["count"].get<std::int64_t>() : 0;
      const double average = body.value("average_rating", Json(0)).is_number() ? body["average_rating"].get<double>() : 0;
      // Unlike the store's ratings, a bad count or average is refused here. The positive count
      // also makes sure that the division below never has a zero divisor.
      if (count <= 0 || average < 1 || average > 5) return FakeResponse::json(422, Json{{"message", "The given data was invalid."}});
      // Old figures are read before either is overwritten, since the new average needs the old
      // count. Product 501 with 4.5 from 12 reviews and four more at 5 gets (54 + 20) / 16 = 4.625
      // from 16 reviews, without rounding.
      const std::int64_t reviews = (*product).value("reviews", Json(0)).is_number_integer() ? (*product)["reviews"].get<std::int64_t>() : 0;
      const double rating = (*product).value("rating", Json(0)).is_number() ? (*product)["rating"].get<double>() : 0;
      (*product)["reviews"] = reviews + count;
      (*product)["rating"] = (rating * double(reviews) + average * double(count)) / double(reviews + count);
      return FakeResponse::json(200, Json{{"message", "Ratings added"}});
    }
    if (request.method == "DELETE" && parts.size() == 1) {
      // After this `product` no longer points at the product, so the branch only answers.
      demoStoreDeleteProduct(*catalogue, id);
      return FakeResponse::json(200, Json{{"message", "Product deleted"}});
    }
    if (request.method == "POST" && (parts.value(1) == QLatin1String("activate") || parts.value(1) == QLatin1String("deactivate"))) {
      const bool active = parts.value(1) == QLatin1String("activate");
      (*product)["is_active"] = active;
      (*product)["status"] = active ? "Active" : "Inactive";
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    return FakeResponse::json(404, Json{{"message", "Not Found"}});
  };
  service.on("*", QStringLiteral("/api/admin/products/*"), [catalogue, state, productAnswer](const RecordedRequest& request) {
    const QStringList parts = request.path.mid(QStringLiteral("/api/admin/products/").size()).split(QLatin1Char('/'));
    // For a bulk action the first part is no number and converts to 0, an id that no product has,
    // so the name stays empty and the log uses its general phrase.
    const Json* product = demoStoreProduct(*catalogue, parts.value(0).toLongLong());
    // Copied before the change, so a deleted product can still be named, and a renamed one is
    // logged under its old name.
    const std::string name = product ? product->value("name", std::string()) : std::string();
    FakeResponse answer = productAnswer(request);
    if (request.method != "GET" && answer.status / 100 == 2) demoProductAudit(*state, request, parts, name);
    return answer;
  });
  // The wallets of the stores' users, addressed by the store ids' digits.
  for (const Json& row : catalogue->stores) {
    const QString key = QString::fromStdString(row["id"].get<std::string>());
    const QString user = demoStoreDigits(key);
    for (const char* kind : {"topup", "adjust"}) {
      service.on("POST", QStringLiteral("/api/admin/users/%1/wallet/%2").arg(user, QLatin1String(kind)),
                 [catalogue, admin, key, kind, state, user](const RecordedRequest& request) {
                   const DemoAdminAccess access = admin(request);
                   if (access.refusal) return *access.refusal;
                   // The route outlives its store, so a store deleted in the meantime has to be
                   // caught here; indexing its details further down would bring back an empty
                   // record.
                   if (!catalogue->details.contains(key) || !demoStoreReached(*catalogue, access, key)) {
                     return FakeResponse::json(404, Json{{"message", "User not found"}});
                   }
                   const Json body = request.json().value_or(Json::object());
                   const double amount = body.value("amount", Json(0)).is_number() ? body["amount"].get<double>() : 0;
                   // The amount is always positive, and the route decides the direction. A missing
                   // amount or one that is no number counts as 0 and is refused too.
                   if (amount <= 0) return FakeResponse::json(422, Json{{"message", "The amount must be greater than 0."}});
                   Json& store = catalogue->details[key]["store"];
                   const double wallet = store.value("wallet", Json(0)).is_number() ? store["wallet"].get<double>() : 0;
                   const bool topup = std::strcmp(kind, "topup") == 0;
                   // From 1250.75, a top-up of 100 gives 1350.75 and an adjustment of 100 gives
                   // 1150.75. The result may fall below zero; `walletMinAllowedBalance` is not
                   // consulted.
                   store["wallet"] = topup ? wallet + amount : wallet - amount;
                   const std::string name = store.value("name", std::string());
                   const std::string money = demoAuditAmount(amount);
                   // The sentence is put together around the amount because the two directions
                   // order their words differently: a top-up names the store before the amount, a
                   // deduction after it. The balance logged is the new one, since the wallet was
                   // written first.
                   demoRecordAdminAudit(*state, request, "user_wallet.adjusted", "user_wallet", user.toStdString(), name,
                                        (topup ? "Topped up the wallet of " + name + " with EGP " : "Took EGP ") + money +
                                            (topup ? "." : " from the wallet of " + name + "."),
                                        (topup ? "تم شحن محفظة " + name + " بمبلغ " : "تم خصم ") + money +
                                            (topup ? " ج.م." : " ج.م من محفظة " + name + "."),
                                        Json{{"amount", amount}, {"balance", store["wallet"]}});
                   return FakeResponse::json(200, Json{{"message", "Wallet updated"}, {"balance", store["wallet"]}});
                 });
    }
  }
}

}  // namespace kivo::test
