// The oversight records of the demo's governorate administrators, as the administrator's
// oversight page reads them: Cairo (3101) with every tab filled, Giza (3102) small, Alexandria
// (4404) and Menoufia (4402) with a few rows in each tab, and in each the governorate's orders and
// stores as the administration's lists hold them; every figure counts the rows its tab holds. The
// governorate administrators' list takes its figures from these records (demo_admin_regions.cpp).

#include "support/demo_admin_regions.h"

#include "support/demo_data.h"

#include <QDate>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace kivo::test {

namespace {

// Cairo in full: every tab has rows.
Json demoOversightCairo() {
  // Only the tab rows and two ride money figures are written by hand here. The counts and sums
  // beside them are left out on purpose, because demoOversightFromLists works them out from these
  // rows, so changing a row changes its figures too.
  Json record = Json::object();
  // The last row has no status, so it counts as pending. With one paid and one approved row,
  // demoOversightFromLists gives 3 top-ups, 2 paid, 1 pending, and a sum of 5000 + 750.5 + 300 =
  // 6050.5.
  record["recent_topups"] = Json::array({
      Json{{"id", 7712}, {"user_name", "سوق كيفو"}, {"user_phone", "01011223344"}, {"role", "seller"}, {"amount", 5000},
           {"status", "paid"}, {"provider", "instapay"}, {"created_at", "2026-12-15 08:10"}},
      Json{{"id", 7709}, {"user_name", "Omar Fathy"}, {"user_phone", "01099887766"}, {"role", "delivery"}, {"amount", 750.5},
           {"status", "approved"}, {"provider", ""}, {"created_at", "2026-12-14 19:45"}},
      Json{{"id", 7701}, {"user_name", "كابتن يوسف"}, {"user_phone", "01288776655"}, {"role", "captain"}, {"amount", 300},
           {"provider", "vodafone_cash"}, {"created_at", "2026-12-13 12:00"}},
  });
  // The details come in several shapes: an object of plain values, an object with a from and to
  // pair, an array, and none at all. A reader of these rows has to cope with each. The single
  // user.created entry makes users_added_count 1.
  record["activity_logs"] = Json::array({
      Json{{"action", "user.created"}, {"entity_type", "user"}, {"entity_label", "سوق كيفو"},
           {"summary", "أضاف حساب تاجر جديد"}, {"details", {{"role", "seller"}, {"email", "kivo.market@demo.kivo"}}},
           {"created_at", "2026-12-15 09:20"}},
      Json{{"action", "office.updated"}, {"entity_type", "delivery_office"}, {"entity_label", "Cairo Express"},
           {"summary", "عدّل نسبة عمولة مكتب التوصيل"}, {"details", {{"commission_rate", {{"from", 8}, {"to", 10}}}}},
           {"created_at", "2026-12-14 16:02"}},
      Json{{"action", "store.toggled"}, {"entity_type", "store"}, {"entity_label", "صيدلية الشفاء"},
           {"summary", "أوقف المتجر مؤقتاً"}, {"created_at", "2026-12-14 11:47"}},
      Json{{"action", "assign_user_role"}, {"entity_type", "office_member"}, {"entity_label", "Karim Mostafa"},
           {"summary", "أضاف مندوباً لمكتب التوصيل"}, {"details", Json::array({"driver", "office 7"})},
           {"created_at", "2026-12-13 10:05"}},
  });
  // The third office is inactive and has no code, yet it still counts: demoGovernorateAdminFigures
  // takes the length of this array, which gives 3 offices.
  record["delivery_offices"] = Json::array({
      Json{{"name", "Cairo Express"}, {"code", "CX-07"}, {"is_active", true}, {"drivers_count", 14}, {"commission_rate", 10},
           {"created_by_admin", true}, {"stores_count", 9}},
      Json{{"name", "مكتب النصر للتوصيل"}, {"code", "NSR-2"}, {"is_active", true}, {"drivers_count", 8},
           {"commission_rate", 12.5}, {"stores_count", 5}},
      Json{{"name", "مكتب المعادي"}, {"is_active", false}, {"drivers_count", 0}, {"commission_rate", 0}, {"stores_count", 0}},
  });
  // The commission has no rows to be summed from, so it is fixed here. demoOversightFromLists adds
  // its ride counts to this same object and leaves total_commission in place.
  record["rides_stats"] = {{"total_commission", 18450.5}};
  record["ride_invoices_stats"] = {{"unpaid_total", 3250}};
  // Mina Sobhy has no commission_due, so the key is optional in a captain's row. The two rows give
  // 2 captains, 2 approved and 1 online.
  record["captains_list"] = Json::array({
      Json{{"name", "يوسف علي"}, {"vehicle_label", "Elantra 4821"}, {"status", "approved"}, {"rating_avg", 4.8},
           {"total_trips", 412}, {"commission_due", 1250.5}, {"is_online", true}},
      Json{{"name", "Mina Sobhy"}, {"vehicle_label", "Scooter 118"}, {"status", "approved"}, {"rating_avg", 4.5},
           {"total_trips", 96}, {"is_online", false}},
  });
  // One completed ride and one in progress give 2 rides in all, 1 completed and 1 active.
  record["recent_rides"] = Json::array({
      Json{{"passenger_name", "منى عبد الله"}, {"dropoff_address", "سيتي ستارز"}, {"captain_name", "يوسف علي"},
           {"status", "completed"}, {"payment_method", "cash"}, {"final_fare", 85.5}},
      Json{{"passenger_name", "Ahmed Samir"}, {"dropoff_address", "Cairo Airport T3"}, {"captain_name", "Mina Sobhy"},
           {"status", "in_progress"}, {"payment_method", "wallet"}, {"final_fare", 210}},
  });
  // The three rows give 1 online driver, 1 blocked and 3 - 1 = 2 verified. The blocked driver's
  // cash is still part of the sum: 640.25 + 0 + 1500 = 2140.25.
  record["delivery_drivers_list"] = Json::array({
      Json{{"name", "Omar Fathy"}, {"vehicle_type", "motorcycle"}, {"phone", "01099887766"}, {"availability_status", "online"},
           {"active_deliveries_count", 2}, {"cash_on_hand", 640.25}, {"is_online", true}, {"is_blocked", false}},
      Json{{"name", "Karim Mostafa"}, {"vehicle_type", "bicycle"}, {"phone", "01144556677"}, {"availability_status", "offline"},
           {"active_deliveries_count", 0}, {"cash_on_hand", 0}, {"is_online", false}, {"is_blocked", false}},
      Json{{"name", "سعيد منصور"}, {"vehicle_type", "motorcycle"}, {"phone", "01277788899"}, {"availability_status", "offline"},
           {"active_deliveries_count", 0}, {"cash_on_hand", 1500}, {"is_online", false}, {"is_blocked", true}},
  });
  return record;
}

// A smaller governorate: no recent orders, no activity, no offices; the figures that the service
// leaves out there (the captains' total, the drivers' total) read from what is listed.
Json demoOversightGiza() {
  // The tabs missing from this record are read as empty arrays by demoOversightFromLists, so their
  // counts come out as 0 instead of failing.
  Json record = Json::object();
  // Being online is read from is_online and not from availability_status, so the busy driver, who
  // lacks the flag, is not counted: 1 of 3 is online. No row has is_blocked, so all 3 count as
  // verified, and the cash is 220 + 0 + 905.75 = 1125.75.
  record["delivery_drivers_list"] = Json::array({
      Json{{"name", "حمدي شعبان"}, {"vehicle_type", "motorcycle"}, {"phone", "01511122233"}, {"availability_status", "online"},
           {"active_deliveries_count", 1}, {"cash_on_hand", 220}, {"is_online", true}},
      Json{{"name", "Tarek Nour"}, {"vehicle_type", "bicycle"}, {"phone", "01522233344"}, {"availability_status", "offline"},
           {"active_deliveries_count", 0}, {"cash_on_hand", 0}},
      Json{{"name", "مصطفى رجب"}, {"vehicle_type", "car"}, {"phone", "01533344455"}, {"availability_status", "busy"},
           {"active_deliveries_count", 3}, {"cash_on_hand", 905.75}},
  });
  return record;
}

// A governorate of some size: a few rows under each of its tabs.
struct DemoOversightPlace {
  // Shown as the drop-off address of the one recent ride. It is not looked up among the
  // governorate's cities.
  const char* city;
  // Names both the user of the single top-up and the store in the single activity entry.
  const char* store;
  // The first office has this name as it stands; later ones add their number.
  const char* office;
  const char* driver;
  const char* captain;
  int stores;  // the stores its offices deliver for
  // Also the divisor that spreads stores and drivers over the offices. Zero is harmless, since the
  // division happens only inside the loop over the offices.
  int offices;
  // Spread over the offices' drivers_count. The drivers tab itself lists one driver whatever this
  // number is, so total_drivers becomes 1.
  int drivers;
  // Sets the ride commission and the listed captain's trips, not the number of rows: the rides tab
  // holds one ride.
  int rides;
  // Sets only the unpaid invoices total. The captains tab lists one captain, so total_captains
  // becomes 1.
  int captains;
};

// Builds one row for each tab except the offices, which get as many rows as the place has. The
// figures that depend on the size of the place are scaled from its numbers, while names, times and
// phones not taken from the place are the same for every place built here.
Json demoOversightOf(const DemoOversightPlace& place, std::int64_t firstTopup) {
  Json record = Json::object();
  record["recent_topups"] = Json::array({Json{{"id", firstTopup}, {"user_name", place.store}, {"user_phone", "01000012345"},
                                              {"role", "seller"}, {"amount", 1500}, {"status", "paid"}, {"provider", "instapay"},
                                              {"created_at", "2026-12-14 18:20"}}});
  // The action is store.toggled and not user.created, so users_added_count is 0 for these
  // governorates.
  record["activity_logs"] = Json::array({Json{{"action", "store.toggled"}, {"entity_type", "store"}, {"entity_label", place.store},
                                              {"summary", "فتح المتجر بعد الصيانة"}, {"created_at", "2026-12-14 12:30"}}});
  Json offices = Json::array();
  for (int at = 0; at < place.offices; ++at) {
    // Integer division drops the remainder, so the offices' counts can add up to less than the
    // place's number. For 27 stores, 19 drivers and 2 offices, "Alex Riders" and "Alex Riders 2"
    // each get 13 stores and 9 drivers.
    offices.push_back(Json{{"name", at == 0 ? std::string(place.office) : std::string(place.office) + " " + std::to_string(at + 1)},
                           {"is_active", true}, {"drivers_count", place.drivers / place.offices}, {"commission_rate", 10},
                           {"stores_count", place.stores / place.offices}});
  }
  record["delivery_offices"] = offices;
  // Each ride brings 8.5, so 260 rides give 2210. demoOversightFromLists later adds the ride
  // counts beside this value.
  record["rides_stats"] = {{"total_commission", place.rides * 8.5}};
  // Each captain owes 40, so 14 captains give 560.
  record["ride_invoices_stats"] = {{"unpaid_total", place.captains * 40}};
  // The captain is given a fifth of the rides, by integer division: 260 rides become 52 trips.
  record["captains_list"] = Json::array({Json{{"name", place.captain}, {"vehicle_label", "Elantra 2210"}, {"status", "approved"},
                                              {"rating_avg", 4.7}, {"total_trips", place.rides / 5}, {"is_online", true}}});
  record["recent_rides"] = Json::array({Json{{"passenger_name", "Mona Adel"}, {"dropoff_address", place.city},
                                             {"captain_name", place.captain}, {"status", "completed"}, {"payment_method", "cash"},
                                             {"final_fare", 64.5}}});
  record["delivery_drivers_list"] = Json::array({Json{{"name", place.driver}, {"vehicle_type", "motorcycle"}, {"phone", "01100012345"},
                                                      {"availability_status", "online"}, {"active_deliveries_count", 1},
                                                      {"cash_on_hand", 410}, {"is_online", true}, {"is_blocked", false}}});
  return record;
}

// A number of `object`'s `key` in `record`, or `fallback`.
double demoOversightFigure(const Json& record, const char* object, const char* key, double fallback = 0) {
  // A missing object, a key that is absent and a value that is text or null all end in the
  // fallback, so callers can read a record whose figures were not filled in without checking it
  // first.
  const auto found = record.find(object);
  if (found == record.end() || !found->is_object()) return fallback;
  const auto value = found->find(key);
  return value != found->end() && value->is_number() ? value->get<double>() : fallback;
}

std::int64_t demoOversightCount(const Json& record, const char* object, const char* key, std::int64_t fallback = 0) {
  // The count passes through a double, so a fraction would be cut off towards zero, and whole
  // numbers stay exact up to 2 to the 53rd.
  return std::int64_t(demoOversightFigure(record, object, key, double(fallback)));
}

std::int64_t demoOversightRows(const Json& record, const char* list) {
  // A list that is absent or not an array counts as 0 rows, so a governorate without that tab
  // needs no special case.
  const auto found = record.find(list);
  return found != record.end() && found->is_array() ? std::int64_t(found->size()) : 0;
}

// The Arabic name of the city of the governorate that `address` names, else of the governorate.
std::string demoOversightCity(std::int64_t governorateId, const std::string& address) {
  for (const DemoGovernorate& governorate : demoGovernorates()) {
    // Only the cities of the asked governorate are tried, so a place name shared with another
    // governorate can't give that one's city.
    if (governorate.id != governorateId) continue;
    for (const DemoGovernorateCity& city : governorate.cities) {
      // A name matches anywhere inside the address, the English one in upper or lower case. The
      // first matching city in the governorate's order wins, so where one name is part of another
      // their order decides.
      if (QString::fromStdString(address).contains(QString::fromUtf8(city.nameEn), Qt::CaseInsensitive) ||
          QString::fromStdString(address).contains(QString::fromUtf8(city.nameAr))) {
        return city.nameAr;
      }
    }
    // The governorate was found, but the address names none of its cities.
    return governorate.nameAr;
  }
  // Reached only when no governorate has this id; the address is then handed back unchanged.
  return address;
}

std::int64_t demoOversightCounted(const Json& rows, const std::function<bool(const Json&)>& keep) {
  // The count is made signed 64-bit so that it can be subtracted and stored beside the other
  // figures without mixing signed and unsigned numbers.
  return std::int64_t(std::count_if(rows.begin(), rows.end(), keep));
}

double demoOversightSum(const Json& rows, const char* key) {
  double sum = 0;
  for (const Json& row : rows) sum += row.value(key, Json(0)).is_number() ? row[key].get<double>() : 0;
  // Rounds to two decimals, because adding amounts as doubles can leave a tiny binary remainder
  // that would show up in the record.
  return std::round(sum * 100) / 100;
}

}  // namespace

// Completes a record in place: the orders and stores tabs with their figures come from the
// administration's lists, then the remaining counts come from the rows already in the record. It
// has to run before demoGovernorateAdminFigures if that row is to show real totals. Running it
// twice over the same lists and day gives the same record, since the figures are replaced and not
// added to.
void demoOversightFromLists(Json& record, DemoState& state, std::int64_t governorateId) {
  const DemoAdminLists& lists = demoAdminLists(state);
  // One scope is passed to both lists, so the orders and the stores are cut to the same
  // governorate.
  const DemoAdminAccess scope = demoGovernorateReach(governorateId);
  // The list function can be unset; the orders tab is then an empty array.
  const Json orders = lists.orders ? lists.orders(scope) : Json::array();
  Json recent = Json::array();
  for (const Json& order : orders) {
    // Copies each order under the key names of the oversight page, such as seller to store_name
    // and total to total_amount. Most values are passed on as they are, whatever their type, but
    // delivery_address has to be text or absent because it is searched for a city.
    recent.push_back(Json{{"id", order.value("id", Json())},
                          {"customer_name", order.value("customer", Json(""))},
                          {"customer_phone", order.value("customer_phone", Json(""))},
                          {"store_name", order.value("seller", Json(""))},
                          {"city", demoOversightCity(governorateId, order.value("delivery_address", std::string()))},
                          {"total_amount", order.value("total", Json(0))},
                          {"admin_commission", order.value("platform_fee_seller", Json(0))},
                          {"delivery_fee", order.value("deliveryFee", Json(0))},
                          {"status", order.value("status", Json(""))},
                          {"payment_method", order.value("payment_method", Json(""))},
                          {"created_at", order.value("createdAt", Json(""))}});
  }
  // The day is taken in Cairo time, since the date there can be ahead of UTC: at 22:30 UTC on a
  // December evening it is already 00:30 of the next day in Cairo.
  const DemoAdminOrderFigures figures = demoAdminOrderFigures(orders, state.now().toTimeZone(QTimeZone("Africa/Cairo")).date());
  record["recent_orders"] = recent;
  // The success rate looks at finished orders only, in percent with one decimal. With 7 delivered
  // and 2 cancelled, 7000 / 9 rounds to 778 and gives 77.8. With none finished it is 0.0, which
  // avoids dividing by zero.
  record["orders_stats"] = {{"total_orders", figures.total},
                            {"delivered_orders", figures.completed},
                            {"active_orders", figures.pending + figures.preparing + figures.onTheWay},
                            {"canceled_orders", figures.cancelled},
                            {"success_rate", figures.completed + figures.cancelled > 0
                                                 ? std::round(1000.0 * double(figures.completed) / double(figures.completed + figures.cancelled)) / 10
                                                 : 0.0}};
  // Online money is what remains of the collected sum after cash, rounded because the subtraction
  // can leave a binary remainder. The average divides by completed orders only and is 0.0 when
  // there are none.
  record["financials"] = {{"total_revenue", figures.collected},
                          {"cash_collected", figures.collectedInCash},
                          {"online_collected", std::round((figures.collected - figures.collectedInCash) * 100) / 100},
                          {"platform_commission", figures.commission},
                          {"delivery_fees", figures.deliveryFees},
                          {"avg_order_value", figures.completed > 0 ? std::round(figures.collected / double(figures.completed) * 100) / 100 : 0.0}};

  const Json stores = lists.stores ? lists.stores(scope) : Json::array();
  Json listed = Json::array();
  for (const Json& store : stores) {
    // The city goes through demoOversightCity, so a store whose city is written in English is
    // listed under the Arabic name. It has to be text or absent.
    listed.push_back(Json{{"store_name", store.value("name", Json(""))},
                          {"seller_name", store.value("owner", Json(""))},
                          {"phone", store.value("phone", Json(""))},
                          {"city", demoOversightCity(governorateId, store.value("city", std::string()))},
                          {"is_active", store.value("is_active", Json(false))},
                          {"commission_percent", store.value("effectiveSellerCommissionPercent", Json(0))},
                          {"pos_commission_percent", store.value("effectivePosCommissionPercent", Json(0))},
                          {"total_orders", store.value("orders", Json(0))},
                          {"delivered_orders", store.value("delivered_orders", Json(0))},
                          {"total_sales", store.value("totalSales", Json(0))}});
  }
  // Works on the listed rows and on the source stores alike, because both keep the flag under
  // is_active. A store without it counts as inactive.
  const auto active = [](const Json& store) { return store.value("is_active", false); };
  record["stores_list"] = listed;
  // Open stores are counted over the source list, because ordersPaused isn't copied into the
  // listed rows. A store is open when it is active and not paused, so the open ones are at most
  // the active ones.
  record["stores_stats"] = {{"total_stores", listed.size()},
                            {"active_stores", demoOversightCounted(listed, active)},
                            {"open_stores", demoOversightCounted(stores, [&](const Json& store) {
                               return active(store) && !store.value("ordersPaused", false);
                             })}};

  // The other tabs count what they hold.
  const auto rows = [&record](const char* key) { return record.value(key, Json::array()); };
  const Json topups = rows("recent_topups");
  // Paid and approved both mean settled. Whatever else a row says, or if it has no status, it
  // falls into the pending count below.
  const std::int64_t paid = demoOversightCounted(topups, [](const Json& topup) {
    const std::string status = topup.value("status", std::string());
    return status == "paid" || status == "approved";
  });
  // The amount covers all the rows, pending ones too, so it can be more than what was paid.
  record["topups_stats"] = {{"total_topup_amount", demoOversightSum(topups, "amount")},
                            {"total_topups_count", topups.size()},
                            {"paid_topups_count", paid},
                            {"pending_topups_count", std::int64_t(topups.size()) - paid}};
  const Json captains = rows("captains_list");
  record["captains_stats"] = {
      {"total_captains", captains.size()},
      {"approved_captains", demoOversightCounted(captains, [](const Json& captain) { return captain.value("status", std::string()) == "approved"; })},
      {"online_captains", demoOversightCounted(captains, [](const Json& captain) { return captain.value("is_online", false); })}};
  const Json rides = rows("recent_rides");
  // A reference and not a copy, so the counts land in the record and a total_commission already
  // there survives.
  Json& rideStats = record["rides_stats"];
  // Without a ride object in the record, as for Giza, the lookup above has just created a null,
  // which is turned into an object before keys are set.
  if (!rideStats.is_object()) rideStats = Json::object();
  rideStats["total_rides"] = rides.size();
  rideStats["completed_rides"] = demoOversightCounted(rides, [](const Json& ride) { return ride.value("status", std::string()) == "completed"; });
  // Active is what is neither completed nor cancelled, so a ride without a status counts as
  // active.
  rideStats["active_rides"] = demoOversightCounted(rides, [](const Json& ride) {
    const std::string status = ride.value("status", std::string());
    return status != "completed" && status != "cancelled";
  });
  const Json drivers = rows("delivery_drivers_list");
  // Kept in a variable because the verified figure is what remains after it: a driver counts as
  // verified unless is_blocked is true.
  const std::int64_t blocked = demoOversightCounted(drivers, [](const Json& driver) { return driver.value("is_blocked", false); });
  record["delivery_drivers_stats"] = {
      {"total_drivers", drivers.size()},
      {"online_drivers", demoOversightCounted(drivers, [](const Json& driver) { return driver.value("is_online", false); })},
      {"verified_drivers", std::int64_t(drivers.size()) - blocked},
      {"blocked_drivers", blocked},
      {"total_cash_on_hand", demoOversightSum(drivers, "cash_on_hand")}};
  record["users_added_count"] =
      demoOversightCounted(rows("activity_logs"), [](const Json& entry) { return entry.value("action", std::string()) == "user.created"; });
}

// Gives the hand-written part of the record, still without the figures of demoOversightFromLists.
// An administrator without a record gets a null Json, which callers can tell from an empty object.
Json demoGovernorateAdminOversight(std::int64_t adminId) {
  switch (adminId) {
    case 3101:
      return demoOversightCairo();
    case 3102:
      return demoOversightGiza();
    case 4404:
      return demoOversightOf({"سموحة", "سوق سموحة", "Alex Riders", "Samir Eid", "Hany Zaki", 27, 2, 19, 260, 14}, 8412);
    case 4402:
      return demoOversightOf({"شبين الكوم", "Menoufia Sweets", "Shebin Express", "Saad Helmy", "Adel Omran", 18, 1, 11, 120, 9}, 7731);
    default:
      return Json();
  }
}

// Flattens a record into the figures of one administrator's row. Figures that are missing read as
// 0, and offices are counted from their rows because the record holds no total for them.
Json demoGovernorateAdminFigures(const Json& record) {
  // Used only if the record has no drivers' total; the captains' total falls back in the same way
  // to the approved captains.
  const std::int64_t listedDrivers = demoOversightRows(record, "delivery_drivers_list");
  return Json{{"total_orders", demoOversightCount(record, "orders_stats", "total_orders")},
              {"delivered_orders", demoOversightCount(record, "orders_stats", "delivered_orders")},
              {"total_collected_revenue", demoOversightFigure(record, "financials", "total_revenue")},
              {"platform_commission", demoOversightFigure(record, "financials", "platform_commission")},
              {"stores_count", demoOversightCount(record, "stores_stats", "total_stores")},
              {"delivery_offices_count", demoOversightRows(record, "delivery_offices")},
              {"delivery_drivers_count", demoOversightCount(record, "delivery_drivers_stats", "total_drivers", listedDrivers)},
              {"rides_count", demoOversightCount(record, "rides_stats", "total_rides")},
              {"captains_count", demoOversightCount(record, "captains_stats", "total_captains",
                                                    demoOversightCount(record, "captains_stats", "approved_captains"))},
              {"wallet_topups_amount", demoOversightFigure(record, "topups_stats", "total_topup_amount")}};
}

}  // namespace kivo::test
