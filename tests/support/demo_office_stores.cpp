// The demo office's four linked stores (office@demo.kivo), kept in the office's record, which the
// administration's office page lists, links and unlinks too: an open bakery with a logo, thirty
// products with pictures and add-ons (one "absolute" group linked to a template, with value SKUs),
// area rates in two cities and a commission invoice waiting with billable and already-invoiced
// orders and two earlier settlements; an open pharmacy that collects from the driver with a
// markup and whose city list is empty; a closed grill without a logo whose commission is stored
// as a percentage (12); a closed sweets shop whose link is inactive. A store's invoice lists the
// office's delivered orders of the store since its last settlement at the rate its card shows.
// Commission, zones, products, uploads and settlements change the kept data for the run. Any
// other signed-in user gets 403.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kivo::test {

namespace {


// Builds a zone in the form the delivery-zones route sends. The type, the minimum of 0 and the
// empty list of areas are fixed here, so a caller chooses only the remaining fields. The text is
// copied into the Json, which is why the POST route may pass pointers into temporary strings.
Json storesZone(const char* id, const char* name, double fee, const char* eta, bool active, const char* city) {
  return Json{{"id", id},     {"name", name}, {"fee", fee},   {"eta", eta}, {"active", active},
              {"type", "area"}, {"city", city}, {"min", 0.0}, {"areas", Json::array()}};
}

// Makes a plain add-on value. The sizes of the bakery's absolute groups also need a template value
// and a SKU, so the seed writes those out in full instead of calling this.
Json storesValue(const char* id, const char* label, double delta, bool isDefault = false) {
  return Json{{"id", id}, {"label", label}, {"priceDelta", delta}, {"isDefault", isDefault}};
}

// The number becomes a text id ("7001") because the PUT route compares ids as text with a piece of
// the path, and the SKU is made from the same number ("FB-7001"). Option groups start empty; the
// bakery's seed replaces them for some of its products.
Json storesProduct(int id, const char* name, const char* description, double price, int stock, bool available, const char* section,
                   Json categories, const char* picture) {
  Json images = Json::array();
  // A null or empty picture leaves the list of images empty, which is how a product without a
  // picture is seeded.
  if (picture && *picture) images.push_back(std::string("/storage/demo/products/") + picture + ".svg");
  return Json{{"id", std::to_string(id)}, {"name", name},     {"description", description}, {"price", price},
              {"stock", stock},           {"availableToday", available}, {"sku", "FB-" + std::to_string(id)},
              {"section", section},       {"categories", categories},    {"alertThreshold", 5},
              {"images", images},         {"optionGroups", Json::array()}};
}

}  // namespace

// Appends the four stores in the order in which the stores route lists them. Nothing is cleared
// first, so a second call on the same record would list each store twice, while lookups by seller
// id would still stop at the first copy.
void demoSeedOfficeStores(DemoOfficeRecord& all) {
  const auto storesIsoIn = [&all](qint64 seconds) { return all.isoIn(seconds); };
  DemoOfficeStore bakery;
  // The commission is stored as a fraction here, 0.125 for 12.5%. The settlements seeded further
  // down were worked out at this rate (4120 * 0.125 = 515), so the two should change together.
  bakery.row = Json{{"seller_id", 501}, {"store_name", "Fresh Bakery"}, {"seller_name", "Omar Fathy"}, {"phone", "+20 100 501 0501"},
                    {"is_active", true}, {"is_store_open", true}, {"logo_url", "/storage/demo/stores/302-logo.svg"},
                    {"seller_commission_percent", 0.125}, {"collect_commission_from_delivery", false},
                    {"product_markup_percent", nullptr}};
  bakery.cities = Json::array({"القاهرة", "الجيزة"});
  // The zones differ on purpose in what a list has to cope with: the third is inactive and has no
  // delivery time, and the fourth belongs to no city.
  bakery.zones = Json::array({storesZone("z-501-1", "Garden City", 25, "30 min", true, "القاهرة"),
                              storesZone("z-501-2", "Zamalek", 30, "40 min", true, "القاهرة"),
                              storesZone("z-501-3", "Dokki", 22.5, "", false, "الجيزة"),
                              storesZone("z-501-4", "Mohandessin", 27, "45 min", true, "")});
  // Pictures, names and sections are parallel tables of ten, read with the same slot: slot 4 is
  // picture 1102, "Margherita pizza", section "Oven". An entry added to one of them needs its
  // partner in the others, and the divisor of the slot has to follow.
  const char* pictures[] = {"2001", "2002", "2003", "1101", "1102", "1103", "1104", "1105", "1106", "1001"};
  const char* names[] = {"Baladi bread", "Cheese croissant", "Chocolate cake", "Chicken shawarma", "Margherita pizza",
                         "Fresh orange juice", "Koshari box", "Pistachio baklava", "Mint lemonade", "Family pizza"};
  const char* sections[] = {"Bakery", "Bakery", "Desserts", "Grill", "Oven", "Drinks", "Kitchen", "Desserts", "Drinks", "Oven"};
  for (int i = 0; i < 30; ++i) {
    const int slot = i % 10;
    // The first ten products carry the bare name. Later rounds add their number, so i = 14 gives
    // "Margherita pizza #2" and i = 24 gives "Margherita pizza #3", which keeps the thirty names
    // distinct.
    const std::string name = i < 10 ? names[slot] : std::string(names[slot]) + " #" + std::to_string(i / 10 + 1);
    // The figures follow from i, so each run seeds the same products. Ids go from 7001 to 7030 and
    // prices from 15 to 174.5; stock stays between 3 and 42. Every fourth product has no
    // description, every fifth is unavailable today and every seventh has no picture: i = 6, 13,
    // 20 and 27.
    Json product = storesProduct(7001 + i, name.c_str(), i % 4 == 3 ? "" : "Baked fresh every morning in our Cairo kitchen.",
                                 15.0 + 5.5 * i, 3 + (i * 7) % 40, i % 5 != 4, sections[slot],
                                 Json::array({sections[slot], i % 2 ? "Popular" : "Daily"}), i % 7 == 6 ? "" : pictures[slot]);
    // Slot 4 is i = 4, 14 and 24. These also meet i % 5 == 4, so the products with sizes are the
    // ones marked unavailable today. The group's id contains i and differs per product, while the
    // value ids and the template ids repeat.
    if (slot == 4) {
      // Sizes priced as whole prices from a shared template.
      product["optionGroups"] = Json::array({Json{{"id", "g-size-" + std::to_string(i)}, {"name", "Size"}, {"displayStyle", "expandable_list"},
                                                  {"selectionType", "single"}, {"pricingMode", "absolute"}, {"required", true},
                                                  {"minSelect", 1}, {"maxSelect", 1}, {"templateId", "tpl-pizza"},
                                                  {"templateGroupId", "tpl-pizza-size"},
                                                  {"values", Json::array({Json{{"id", "v-s"}, {"label", "Small"}, {"priceDelta", 95.0},
                                                                               {"isDefault", true}, {"templateValueId", "tpl-s"}, {"sku", "PZ-S"}},
                                                                          Json{{"id", "v-m"}, {"label", "Medium"}, {"priceDelta", 140.0},
                                                                               {"isDefault", false}, {"templateValueId", "tpl-m"}, {"sku", "PZ-M"}},
                                                                          Json{{"id", "v-l"}, {"label", "Large"}, {"priceDelta", 185.0},
                                                                               {"isDefault", false}, {"templateValueId", "tpl-l"}, {"sku", "PZ-L"}}})}}});
    } else if (slot == 3 || slot == 5) {
      // An optional group: none to three of its three values may be chosen, and each adds its own
      // amount to the product's price. "Crushed ice" adds 0, the case of a free extra.
      product["optionGroups"] = Json::array({Json{{"id", "g-extra-" + std::to_string(i)}, {"name", "Extras"}, {"displayStyle", "chips"},
                                                  {"selectionType", "multiple"}, {"pricingMode", "delta"}, {"required", false},
                                                  {"minSelect", 0}, {"maxSelect", 3},
                                                  {"values", Json::array({storesValue("v-1", "Extra cheese", 10), storesValue("v-2", "Crushed ice", 0),
                                                                          storesValue("v-3", "Garlic sauce", 5)})}}});
    }
    bakery.products.push_back(product);
  }
  // The open period starts seven days back, where the later of the two seeded settlements ends, so
  // the periods follow each other without a gap.
  bakery.periodFrom = storesIsoIn(-3600 * 24 * 7);
  // Oldest first: the preview takes the last element as the latest settlement, and a confirmed one
  // is appended at the end. The difference is what was received less what was invoiced, so 500
  // against 515 is stored as -15.
  bakery.history = Json::array({Json{{"period_from", storesIsoIn(-3600 * 24 * 21)}, {"period_to", storesIsoIn(-3600 * 24 * 14)},
                                     {"orders_count", 18}, {"gross_sales", 4120.0}, {"invoice_amount", 515.0}, {"actual_amount", 500.0},
                                     {"difference_amount", -15.0}, {"confirmed_by_name", "Hany Said"},
                                     {"confirmed_at", storesIsoIn(-3600 * 24 * 14)}},
                                Json{{"period_from", storesIsoIn(-3600 * 24 * 14)}, {"period_to", storesIsoIn(-3600 * 24 * 7)},
                                     {"orders_count", 12}, {"gross_sales", 2960.0}, {"invoice_amount", 370.0}, {"actual_amount", 370.0},
                                     {"difference_amount", 0.0}, {"confirmed_by_name", "Hany Said"},
                                     {"confirmed_at", storesIsoIn(-3600 * 24 * 7)}}});
  all.stores.push_back(bakery);

  DemoOfficeStore pharmacy;
  // The one store with a markup (0.05) and with its commission collected from the delivery. It
  // gets no period start, so its invoice reaches back over all its delivered orders.
  pharmacy.row = Json{{"seller_id", 502}, {"store_name", "Cairo Pharmacy"}, {"seller_name", "Dina Mahmoud"}, {"phone", "+20 100 502 0502"},
                      {"is_active", true}, {"is_store_open", true}, {"logo_url", "/storage/demo/stores/303-logo.svg"},
                      {"seller_commission_percent", 0.08}, {"collect_commission_from_delivery", true},
                      {"product_markup_percent", 0.05}};
  pharmacy.zones = Json::array({storesZone("z-502-1", "Downtown", 20, "25 min", true, "")});
  pharmacy.products = Json::array({storesProduct(7101, "Panadol Extra", "Pain relief, 24 tablets", 48, 60, true, "OTC",
                                                 Json::array({"Medicine"}), "3001"),
                                   storesProduct(7102, "Vitamin C 1000", "Effervescent, 20 tablets", 95, 25, true, "Vitamins",
                                                 Json::array({"Vitamins"}), "3002"),
                                   storesProduct(7103, "Hand cream", "", 120, 8, false, "Care", Json::array({"Care"}), "3003")});
  all.stores.push_back(pharmacy);

  DemoOfficeStore grill;
  // The rate is written as 12 rather than 0.12 to exercise the second way of storing it. The
  // logo's key is left out altogether, and the phone is present but empty.
  grill.row = Json{{"seller_id", 503}, {"store_name", "Nile Grill"}, {"seller_name", "Karim Saber"}, {"phone", ""},
                   {"is_active", true}, {"is_store_open", false}, {"seller_commission_percent", 12},
                   {"collect_commission_from_delivery", false}, {"product_markup_percent", nullptr}};
  grill.cities = Json::array({"الجيزة"});
  all.stores.push_back(grill);

  DemoOfficeStore sweets;
  // A null commission stands for a store without a rate. The inactive link does not hide the
  // store: the list route sends the row like the others, and lookups find it too.
  sweets.row = Json{{"seller_id", 504}, {"store_name", "بيت الحلو"}, {"seller_name", "Hala Nabil"}, {"phone", "+20 100 504 0504"},
                    {"is_active", false}, {"is_store_open", false}, {"logo_url", "/storage/demo/stores/304-logo.svg"},
                    {"seller_commission_percent", nullptr}, {"collect_commission_from_delivery", false},
                    {"product_markup_percent", nullptr}};
  all.stores.push_back(sweets);
}

namespace {

// Compares the ids as text, so the query or path must hold the plain decimal form: "501" matches
// and "0501" does not. The pointer leads to the record's own store, which is how the handlers'
// changes last beyond the request.
DemoOfficeStore* findDemoOfficeStore(DemoOfficeRecord& all, const QString& sellerId) {
  for (DemoOfficeStore& store : all.stores) {
    if (QString::number(store.row.value("seller_id", 0)) == sellerId) return &store;
  }
  return nullptr;
}

// The store's orders of its open period: the record's delivered orders of the store since its last
// settlement (all of them for a store never settled), each at the store's rate.
Json demoRemittancePeriodOrders(const DemoOfficeRecord& all, const DemoOfficeStore& store) {
  // An empty or unreadable period start gives an invalid date, and the loop then applies no lower
  // bound.
  const QDateTime from = QDateTime::fromString(QString::fromStdString(store.periodFrom), Qt::ISODateWithMs);
  // The rate is the store's present one and applies to the whole period, so a change of commission
  // also alters the invoice for orders delivered before it but not yet settled.
  const double rate = demoOfficeStoreRate(store.row);
  // Newest first.
  std::vector<const DemoOfficeOrder*> delivered;
  for (const DemoOfficeOrder& order : all.orders) {
    const Json& row = order.row;
    // Ids are compared as Json values, with null for a missing one. Orders that are not delivered
    // are dropped whatever their dates.
    if (row.value("seller_id", Json()) != store.row.value("seller_id", Json()) || !demoOfficeOrderDelivered(row)) continue;
    // The bound is inclusive: an order delivered at the very moment the period starts still
    // belongs to it.
    if (from.isValid() && QDateTime::fromString(QString::fromStdString(row.value("delivered_at", "")), Qt::ISODateWithMs) < from) continue;
    delivered.push_back(&order);
  }
  // The pointers are sorted instead of copies of the orders. The sort is stable, so orders
  // delivered at the same moment keep the record's order and the list comes out the same on each
  // call.
  std::stable_sort(delivered.begin(), delivered.end(), [](const DemoOfficeOrder* a, const DemoOfficeOrder* b) {
    return QDateTime::fromString(QString::fromStdString(a->row.value("delivered_at", "")), Qt::ISODateWithMs) >
           QDateTime::fromString(QString::fromStdString(b->row.value("delivered_at", "")), Qt::ISODateWithMs);
  });
  Json orders = Json::array();
  for (const DemoOfficeOrder* kept : delivered) {
    const DemoOfficeOrder& order = *kept;
    const Json& row = order.row;
    const double collected = row.value("total_amount", 0.0);
    // Commission is due on the goods alone. Of 250 collected with a delivery fee of 25, the gross
    // sales are 225.
    const double gross = collected - row.value("delivery_fee", 0.0);
    // The commission is rounded to two decimals per order, with the rate taken as a percentage:
    // 199 at 12.5 gives 2487.5, rounded to 2488 and divided into 24.88. Invoiced orders stay in
    // the list with their flag, and leaving them out of the sums is up to the preview. The order's
    // row is const, so the keys read by index here have to exist in it.
    orders.push_back(Json{{"order_id", row["order_id"]},
                          {"display_id", row["display_id"]},
                          {"customer", row["customer"]},
                          {"delivered_at", row["delivered_at"]},
                          {"gross_sales", gross},
                          {"collected_amount", collected},
                          {"commission_percent", rate},
                          {"commission_amount", std::round(gross * rate) / 100},
                          {"already_invoiced", order.invoiced}});
  }
  return orders;
}

// Works out the open invoice without changing anything. The preview route sends the result as it
// is, and the confirm route settles by the same figures, so what is confirmed is computed in the
// same way as what was shown.
Json demoRemittancePreview(const DemoOfficeRecord& all, const DemoOfficeStore& store) {
  int billable = 0;
  double gross = 0;
  double invoice = 0;
  const Json orders = demoRemittancePeriodOrders(all, store);
  for (const Json& order : orders) {
    // Orders on an earlier invoice count towards orders_count below, but add neither to the
    // billable count nor to the sums.
    if (order.value("already_invoiced", false)) continue;
    ++billable;
    gross += order.value("gross_sales", 0.0);
    // Adds the amounts already rounded per order, so the total agrees with the rows. Three orders
    // of 10.30 at 12.5% come to 1.29 each and 3.87 together, where the rate on their sum of 30.90
    // would give 3.86.
    invoice += order.value("commission_amount", 0.0);
  }
  // Rounding the sums again removes what adding decimal fractions in binary leaves behind. The
  // period ends at the moment of the request, so its end moves from one preview to the next.
  Json preview{{"store", store.row},
               {"period_from", store.periodFrom},
               {"period_to", all.isoIn(0)},
               {"orders_count", int(orders.size())},
               {"billable_orders_count", billable},
               {"gross_sales", std::round(gross * 100) / 100},
               {"commission_percent", demoOfficeStoreRate(store.row)},
               {"invoice_amount", std::round(invoice * 100) / 100},
               {"orders", orders},
               {"history", store.history}};
  // The key is left out for a store without settlements, rather than sent as null.
  if (!store.history.empty()) preview["last_remittance"] = store.history.back();
  return preview;
}

}  // namespace

// Handlers capture the shared state by value and fetch the office's record from it on each
// request. They therefore see one another's changes, and the state lives as long as the routes do.
void installDemoOfficeStoreRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  demoOfficeRecord(*state);
  // Gives a response when the request is to be refused and nothing when it may go on. Each handler
  // asks it before it answers with or changes any store.
  const auto refusal = [state](const RecordedRequest& request) { return demoOfficeManagerRefusal(*state, request); };

  service.on("GET", QStringLiteral("/api/delivery-office/stores"), [state, refusal](const RecordedRequest& request) {
    if (auto refused = refusal(request)) return *refused;
    Json rows = Json::array();
    // Sends the rows alone. Zones, cities, products and settlements have routes of their own.
    for (const DemoOfficeStore& store : demoOfficeRecord(*state).stores) rows.push_back(store.row);
    return FakeResponse::json(200, Json{{"stores", rows}});
  });

  // Serves everything below a single store, told apart by the piece of the path after the store's
  // id and by the method. A combination that no branch answers falls through to the 404 at the
  // end.
  service.on("*", QStringLiteral("/api/delivery-office/stores/*"), [state, refusal](const RecordedRequest& request) {
    DemoOfficeRecord* const all = &demoOfficeRecord(*state);
    if (auto refused = refusal(request)) return *refused;
    // For /api/delivery-office/stores/501/products/7003 this gives six parts: the store's id is at
    // 3, the area at 4 and the item at 5. The empty piece before the first slash is skipped;
    // keeping it would shift these positions by one.
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);  // api delivery-office stores <id> ...
    if (parts.size() < 5) return FakeResponse::json(404, Json{{"message", "Not Found"}});
    DemoOfficeStore* store = findDemoOfficeStore(*all, parts.at(3));
    if (!store) return FakeResponse::json(404, Json{{"message", "Store not found."}});
    const QString area = parts.at(4);
    // A request without a JSON body is read as an empty object, so the branches fall back on their
    // defaults.
    const Json body = request.json().value_or(Json::object());
    const std::string storeName = store->row.value("store_name", "");
    // Captures by reference, which is fine because it is called only while this request is
    // handled. It passes a null order id, since these changes concern a store and not an order.
    const auto record = [&](const char* action, const std::string& english, const std::string& arabic) {
      demoRecordOfficeAudit(*state, request, action, storeName, Json(), english, arabic);
    };
    if (area == QLatin1String("commission") && request.method == "PUT") {
      // All three fields are replaced together: one left out of the body is reset to null or false
      // and does not keep its former value. A caller therefore has to send the complete set.
      store->row["seller_commission_percent"] = body.value("seller_commission_percent", Json());
      store->row["collect_commission_from_delivery"] = body.value("collect_commission_from_delivery", false);
      store->row["product_markup_percent"] = body.value("product_markup_percent", Json());
      const std::string name = store->row.value("store_name", "");
      // The figure for the audit log allows for both ways of storing the rate: 0.125 is shown as
      // "12.5%" and 12 as "12%". Exactly 1 counts as a fraction and is shown as "100%". A rate
      // that is not a number is logged as having no commission.
      const Json& rate = store->row["seller_commission_percent"];
      // Stored as a fraction, or as a percentage above 1.
      const std::string shown = rate.is_number() ? demoAuditFigure(rate.get<double>() <= 1 ? rate.get<double>() * 100 : rate.get<double>()) + "%" : "none";
      demoRecordOfficeAudit(*state, request, "store.commission_updated", name, Json(), "Set " + name + "'s commission to " + shown + ".",
                            "تم ضبط عمولة " + name + " على " + (rate.is_number() ? shown : std::string("بلا عمولة")) + ".");
      return FakeResponse::json(200, Json{{"message", "Commission updated."}});
    }
    if (area == QLatin1String("delivery-zones")) {
      if (parts.size() == 5 && request.method == "GET") {
        return FakeResponse::json(200, Json{{"zones", store->zones}, {"cities", store->cities}});
      }
      if (parts.size() == 5 && request.method == "POST") {
        const std::string name = body.value("name", "");
        if (name.empty()) return FakeResponse::json(422, Json{{"message", "The name field is required."}});
        // The counter is shared by all stores and also numbers new products and moves on the
        // uploaded pictures, so ids do not repeat within a run but may skip numbers. A new zone
        // starts active whatever the body says.
        Json zone = storesZone(("z-new-" + std::to_string(++all->nextStoreItem)).c_str(), name.c_str(), body.value("fee", 0.0),
                               body.value("eta", "30 min").c_str(), true, body.value("city", "").c_str());
        store->zones.push_back(zone);
        record("store.zone_added", "Added the delivery area " + name + " to " + storeName + ".",
               "تمت إضافة منطقة التوصيل " + name + " إلى " + storeName + ".");
        return FakeResponse::json(201, Json{{"zone", zone}});
      }
      if (parts.size() == 6) {
        for (auto it = store->zones.begin(); it != store->zones.end(); ++it) {
          if (QString::fromStdString(it->value("id", "")) != parts.at(5)) continue;
          // Copied before the zone is touched: the erase below invalidates the iterator, and after
          // an update the entry could only give the new name, while the log names the area as it
          // was.
          const std::string zoneName = it->value("name", "");
          if (request.method == "DELETE") {
            // The iterator is no longer valid after this, so the branch returns without going on
            // with the loop.
            store->zones.erase(it);
            record("store.zone_removed", "Removed the delivery area " + zoneName + " of " + storeName + ".",
                   "تم حذف منطقة التوصيل " + zoneName + " من " + storeName + ".");
            return FakeResponse::json(200, Json{{"message", "Deleted."}});
          }
          // Only the keys present in the body change, so the active switch can be sent alone. A
          // zone's id, type and city cannot be altered this way.
          for (const char* key : {"name", "fee", "eta", "active"}) {
            if (body.contains(key)) (*it)[key] = body[key];
          }
          record("store.zone_updated", "Changed the delivery area " + zoneName + " of " + storeName + ".",
                 "تم تعديل منطقة التوصيل " + zoneName + " في " + storeName + ".");
          return FakeResponse::json(200, Json{{"zone", *it}});
        }
        return FakeResponse::json(404, Json{{"message", "Zone not found."}});
      }
    }
    if (area == QLatin1String("products")) {
      if (parts.size() == 5 && request.method == "GET") {
        // Text that is not a number converts to 0 and is raised to 1, as are negative values, so
        // the division for the last page cannot be by zero.
        const int page = std::max(1, request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt());
        const int perPage = std::max(1, request.queryValue(QStringLiteral("per_page")).value_or(QStringLiteral("100")).toInt());
        const int total = int(store->products.size());
        Json rows = Json::array();
        // With 30 products and 12 a page, page 3 runs from 24 up to 30 and sends six, and the last
        // page is (30 + 11) / 12 = 3. A page past the end sends an empty list, and a store without
        // products still reports one page.
        for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) rows.push_back(store->products[std::size_t(i)]);
        return FakeResponse::json(200, Json{{"products", rows},
                                            {"pagination", {{"current_page", page}, {"last_page", std::max(1, (total + perPage - 1) / perPage)},
                                                            {"per_page", perPage}, {"total", total}}}});
      }
      if (parts.size() == 6 && parts.at(5) == QLatin1String("images") && request.method == "POST") {
        // The uploaded files are not kept. Each is answered with one of these existing pictures,
        // so the returned address leads to a demo image.
        static const char* pictures[] = {"1101", "1102", "1103", "1104", "1105", "1106"};
        Json images = Json::array();
        int n = 0;
        for (const MultipartPart& part : request.parts) {
          if (part.name != "images[]") continue;
          // Starts at the counter and goes round the six pictures: with the counter at 4, three
          // files get 1105, 1106 and 1101. The answer holds objects with a url, whereas a seeded
          // product lists plain paths.
          images.push_back(Json{{"url", std::string("/storage/demo/products/") + pictures[(all->nextStoreItem + n++) % 6] + ".svg"}});
        }
        // Moves on by one per request rather than per file, so that the next upload starts with a
        // different picture.
        ++all->nextStoreItem;
        return FakeResponse::json(200, Json{{"images", images}});
      }
      if (parts.size() == 5 && request.method == "POST") {
        Json product = body;
        // Set after the body is copied, so an id sent by the client is overwritten.
        product["id"] = std::to_string(++all->nextStoreItem);
        // Put in front so that the new product is on the first page of the list.
        store->products.insert(store->products.begin(), product);
        const std::string productName = product.value("name", Json("")).is_string() ? product["name"].get<std::string>() : std::string();
        record("product.created", "Added " + productName + " to " + storeName + ".", "تمت إضافة " + productName + " إلى " + storeName + ".");
        return FakeResponse::json(201, Json{{"product", product}});
      }
      if (parts.size() == 6 && request.method == "PUT") {
        for (Json& product : store->products) {
          if (QString::fromStdString(product.value("id", "")) != parts.at(5)) continue;
          // Merges at the top level only: keys missing from the body stay as they are, while a
          // nested value such as optionGroups is replaced as a whole.
          for (auto it = body.begin(); it != body.end(); ++it) product[it.key()] = it.value();
          const std::string productName = product.value("name", Json("")).is_string() ? product["name"].get<std::string>() : std::string();
          record("product.updated", "Changed " + productName + " of " + storeName + ".", "تم تعديل " + productName + " في " + storeName + ".");
          return FakeResponse::json(200, Json{{"product", product}});
        }
        return FakeResponse::json(404, Json{{"message", "Product not found."}});
      }
    }
    return FakeResponse::json(404, Json{{"message", "Not Found"}});
  });

  service.on("GET", QStringLiteral("/api/delivery-office/store-remittances/preview"), [state, refusal](const RecordedRequest& request) {
    DemoOfficeRecord* const all = &demoOfficeRecord(*state);
    if (auto refused = refusal(request)) return *refused;
    // Without a seller_id the lookup gets an empty text, which matches no store, and the answer is
    // 404.
    DemoOfficeStore* store = findDemoOfficeStore(*all, request.queryValue(QStringLiteral("seller_id")).value_or(QString()));
    if (!store) return FakeResponse::json(404, Json{{"message", "Store not found."}});
    return FakeResponse::json(200, demoRemittancePreview(*all, *store));
  });
  service.on("POST", QStringLiteral("/api/delivery-office/store-remittances/confirm"), [state, refusal](const RecordedRequest& request) {
    DemoOfficeRecord* const all = &demoOfficeRecord(*state);
    if (auto refused = refusal(request)) return *refused;
    const Json body = request.json().value_or(Json::object());
    const Json& id = body.contains("seller_id") ? body["seller_id"] : Json();
    // A number is turned into the same decimal text that the lookup compares. Another value is
    // written out as JSON, so a missing id becomes "null" and ends in the 404 below.
    DemoOfficeStore* store = findDemoOfficeStore(*all, id.is_number() ? QString::number(id.get<long long>()) : QString::fromStdString(id.dump()));
    if (!store) return FakeResponse::json(404, Json{{"message", "Store not found."}});
    // Computed afresh from the record before anything is changed. The invoice does not depend on
    // figures in the body, from which only the amount received is taken.
    const Json preview = demoRemittancePreview(*all, *store);
    // A period whose orders are all invoiced, or that has none, is refused here, before the
    // history or the period is touched.
    if (preview.value("billable_orders_count", 0) < 1) return FakeResponse::json(422, Json{{"message", "Nothing to settle."}});
    const double invoice = preview.value("invoice_amount", 0.0);
    const double actual = body.value("actual_amount", 0.0);
    const DemoAccount* manager = state->signedInAccount(request);
    // The count stored is that of the billable orders, not the preview's orders_count, which
    // includes those invoiced earlier. This has to run before the period's start is moved below,
    // or the settlement would begin at its own end.
    store->history.push_back(Json{{"period_from", store->periodFrom}, {"period_to", all->isoIn(0)},
                                  {"orders_count", preview.value("billable_orders_count", 0)}, {"gross_sales", preview.value("gross_sales", 0.0)},
                                  {"invoice_amount", invoice}, {"actual_amount", actual}, {"difference_amount", actual - invoice},
                                  {"confirmed_by_name", manager->user.value("full_name", "")}, {"confirmed_at", all->isoIn(0)}});
    // The settled orders are on this invoice; the next period starts now, without them.
    for (const Json& settled : preview["orders"]) {
      // The flag is needed besides the new start of the period: an order delivered at that very
      // moment would still fall inside the next period, and the flag keeps it from being charged
      // twice. Marking an order that was already invoiced changes nothing.
      if (DemoOfficeOrder* order = all->order(settled.value("order_id", ""))) order->invoiced = true;
    }
    store->periodFrom = all->isoIn(0);
    const std::string name = store->row.value("store_name", "");
    demoRecordOfficeAudit(*state, request, "store.remittance_confirmed", name, Json(),
                          "Settled " + name + "'s commission invoice of " + demoAuditAmount(invoice) + " EGP, " + demoAuditAmount(actual) + " EGP received.",
                          "تمت تسوية فاتورة عمولة " + name + " بمبلغ " + demoAuditAmount(invoice) + " ج.م، والمستلم " + demoAuditAmount(actual) + " ج.م.");
    return FakeResponse::json(200, Json{{"message", "Settled."}});
  });
}

}  // namespace kivo::test
