// The oversight records of the demo's governorate administrators, as the administrator's
// oversight page reads them: Cairo (3101) with every tab filled, Giza (3102) small, Alexandria
// (4404) and Menoufia (4402) with a few rows in each tab. The governorate administrators' list
// takes its figures from these records (demo_admin_regions.cpp).

#include "support/demo_admin_regions.h"

#include <cstdint>
#include <string>

namespace kivo::test {

namespace {

// Cairo in full: every tab has rows.
Json demoOversightCairo() {
  Json record = Json::object();
  record["financials"] = {{"total_revenue", 1284500.75}, {"cash_collected", 812300.5},  {"online_collected", 472200.25},
                          {"platform_commission", 96337.56}, {"delivery_fees", 54820}, {"avg_order_value", 312.4}};
  record["orders_stats"] = {{"total_orders", 4112}, {"delivered_orders", 3598}, {"active_orders", 186},
                            {"canceled_orders", 328}, {"success_rate", 87.5}};
  record["recent_orders"] = Json::array({
      Json{{"id", 90412}, {"customer_name", "منى عبد الله"}, {"customer_phone", "01012345678"}, {"store_name", "سوق كيفو"},
           {"city", "مدينة نصر"}, {"total_amount", 12345.67}, {"admin_commission", 987.65}, {"delivery_fee", 25},
           {"status", "delivered"}, {"payment_method", "cash"}, {"created_at", "2026-12-15 09:42"}},
      Json{{"id", 90411}, {"customer_name", "Ahmed Samir"}, {"customer_phone", "01198765432"}, {"store_name", "بيتزا كيفو"},
           {"city", "المعادي"}, {"total_amount", 286}, {"admin_commission", 22.88}, {"delivery_fee", 15},
           {"status", "on_way"}, {"payment_method", "card"}, {"created_at", "2026-12-15 09:31"}},
      Json{{"id", 90407}, {"customer_name", "هالة محمود"}, {"customer_phone", "01234567890"}, {"store_name", "صيدلية الشفاء"},
           {"city", "مصر الجديدة"}, {"total_amount", 158.5}, {"admin_commission", 9.51}, {"delivery_fee", 20},
           {"status", "preparing"}, {"created_at", "2026-12-15 09:05"}},
      Json{{"id", 90398}, {"customer_name", "Omar Khaled"}, {"customer_phone", "01555512345"}, {"store_name", "مخبز كيفو"},
           {"city", "الزمالك"}, {"total_amount", 64}, {"admin_commission", 3.2}, {"delivery_fee", 10},
           {"status", "seller_rejected"}, {"payment_method", "wallet"}, {"created_at", "2026-12-14 22:17"}},
      Json{{"id", 90390}, {"customer_name", "ياسمين فؤاد"}, {"customer_phone", "01066677788"}, {"store_name", "سوق كيفو"},
           {"city", "مدينة نصر"}, {"total_amount", 530.25}, {"admin_commission", 42.42}, {"delivery_fee", 15},
           {"payment_method", "cash"}, {"created_at", "2026-12-14 20:03"}},
  });
  record["stores_stats"] = {{"total_stores", 48}, {"active_stores", 41}, {"open_stores", 29}};
  record["stores_list"] = Json::array({
      Json{{"store_name", "سوق كيفو"}, {"seller_name", "حسام علي"}, {"phone", "01011223344"}, {"city", "مدينة نصر"},
           {"is_active", true}, {"commission_percent", 0.125}, {"pos_commission_percent", 0.02}, {"total_orders", 812},
           {"delivered_orders", 774}, {"total_sales", 254310.4}},
      Json{{"store_name", "بيتزا كيفو"}, {"seller_name", "Mahmoud Adel"}, {"phone", "01122334455"}, {"city", "المعادي"},
           {"is_active", true}, {"commission_percent", 0.1}, {"pos_commission_percent", 0.015}, {"total_orders", 640},
           {"delivered_orders", 590}, {"total_sales", 181200}},
      Json{{"store_name", "صيدلية الشفاء"}, {"seller_name", "د. نهى فريد"}, {"phone", "01233445566"}, {"city", "مصر الجديدة"},
           {"is_active", false}, {"total_orders", 95}, {"delivered_orders", 88}, {"total_sales", 12345.67}},
  });
  record["topups_stats"] = {{"total_topup_amount", 185400}, {"total_topups_count", 64}, {"paid_topups_count", 51},
                            {"pending_topups_count", 13}};
  record["recent_topups"] = Json::array({
      Json{{"id", 7712}, {"user_name", "سوق كيفو"}, {"user_phone", "01011223344"}, {"role", "seller"}, {"amount", 5000},
           {"status", "paid"}, {"provider", "instapay"}, {"created_at", "2026-12-15 08:10"}},
      Json{{"id", 7709}, {"user_name", "Omar Fathy"}, {"user_phone", "01099887766"}, {"role", "delivery"}, {"amount", 750.5},
           {"status", "approved"}, {"provider", ""}, {"created_at", "2026-12-14 19:45"}},
      Json{{"id", 7701}, {"user_name", "كابتن يوسف"}, {"user_phone", "01288776655"}, {"role", "captain"}, {"amount", 300},
           {"provider", "vodafone_cash"}, {"created_at", "2026-12-13 12:00"}},
  });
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
  record["users_added_count"] = 23;
  record["delivery_offices"] = Json::array({
      Json{{"name", "Cairo Express"}, {"code", "CX-07"}, {"is_active", true}, {"drivers_count", 14}, {"commission_rate", 10},
           {"created_by_admin", true}, {"stores_count", 9}},
      Json{{"name", "مكتب النصر للتوصيل"}, {"code", "NSR-2"}, {"is_active", true}, {"drivers_count", 8},
           {"commission_rate", 12.5}, {"stores_count", 5}},
      Json{{"name", "مكتب المعادي"}, {"is_active", false}, {"drivers_count", 0}, {"commission_rate", 0}, {"stores_count", 0}},
  });
  record["rides_stats"] = {{"total_rides", 2210}, {"completed_rides", 1984}, {"active_rides", 12}, {"total_commission", 18450.5}};
  record["captains_stats"] = {{"total_captains", 86}, {"approved_captains", 74}, {"online_captains", 19}};
  record["ride_invoices_stats"] = {{"unpaid_total", 3250}};
  record["captains_list"] = Json::array({
      Json{{"name", "يوسف علي"}, {"vehicle_label", "Elantra 4821"}, {"status", "approved"}, {"rating_avg", 4.8},
           {"total_trips", 412}, {"commission_due", 1250.5}, {"is_online", true}},
      Json{{"name", "Mina Sobhy"}, {"vehicle_label", "Scooter 118"}, {"status", "approved"}, {"rating_avg", 4.5},
           {"total_trips", 96}, {"is_online", false}},
  });
  record["recent_rides"] = Json::array({
      Json{{"passenger_name", "منى عبد الله"}, {"dropoff_address", "سيتي ستارز"}, {"captain_name", "يوسف علي"},
           {"status", "completed"}, {"payment_method", "cash"}, {"final_fare", 85.5}},
      Json{{"passenger_name", "Ahmed Samir"}, {"dropoff_address", "Cairo Airport T3"}, {"captain_name", "Mina Sobhy"},
           {"status", "in_progress"}, {"payment_method", "wallet"}, {"final_fare", 210}},
  });
  record["delivery_drivers_stats"] = {{"total_drivers", 37}, {"online_drivers", 14}, {"verified_drivers", 31},
                                      {"blocked_drivers", 2}, {"total_cash_on_hand", 12850.5}};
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
  Json record = Json::object();
  record["financials"] = {{"total_revenue", 84210}, {"cash_collected", 70110}, {"online_collected", 14100},
                          {"platform_commission", 6120.4}, {"delivery_fees", 3980}, {"avg_order_value", 187.9}};
  record["orders_stats"] = {{"total_orders", 448}, {"delivered_orders", 402}, {"active_orders", 9},
                            {"canceled_orders", 37}, {"success_rate", 100.0}};
  record["stores_stats"] = {{"total_stores", 6}, {"active_stores", 5}, {"open_stores", 2}};
  record["stores_list"] = Json::array({Json{{"store_name", "مخبز الهرم"}, {"seller_name", "عادل سالم"}, {"phone", "01500011122"},
                                            {"city", "الهرم"}, {"is_active", true}, {"commission_percent", 0.08},
                                            {"pos_commission_percent", 0}, {"total_orders", 210}, {"delivered_orders", 201},
                                            {"total_sales", 30120.5}}});
  record["users_added_count"] = 4;
  record["captains_stats"] = {{"approved_captains", 3}, {"online_captains", 1}};
  record["delivery_drivers_stats"] = {{"online_drivers", 1}, {"verified_drivers", 3}, {"blocked_drivers", 0}};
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

// A governorate of some size: its figures, and a few rows under each tab that agree with them.
struct DemoOversightPlace {
  const char* city;
  const char* store;
  const char* seller;
  const char* office;
  const char* driver;
  const char* captain;
  int orders;
  int delivered;
  double revenue;
  double commission;
  int stores;
  int offices;
  int drivers;
  int rides;
  int captains;
  double topups;
};

Json demoOversightOf(const DemoOversightPlace& place, std::int64_t firstOrder) {
  Json record = Json::object();
  const double cash = std::int64_t(place.revenue * 0.62);
  record["financials"] = {{"total_revenue", place.revenue},         {"cash_collected", cash},
                          {"online_collected", place.revenue - cash}, {"platform_commission", place.commission},
                          {"delivery_fees", std::int64_t(place.delivered * 14.5)},
                          {"avg_order_value", std::int64_t(place.revenue / place.orders * 10) / 10.0}};
  const int canceled = (place.orders - place.delivered) * 2 / 3;
  record["orders_stats"] = {{"total_orders", place.orders},
                            {"delivered_orders", place.delivered},
                            {"active_orders", place.orders - place.delivered - canceled},
                            {"canceled_orders", canceled},
                            {"success_rate", std::int64_t(1000.0 * place.delivered / place.orders) / 10.0}};
  record["recent_orders"] = Json::array({
      Json{{"id", firstOrder}, {"customer_name", "Mona Adel"}, {"customer_phone", "01012340001"}, {"store_name", place.store},
           {"city", place.city}, {"total_amount", 245.5}, {"admin_commission", 19.64}, {"delivery_fee", 15},
           {"status", "delivered"}, {"payment_method", "cash"}, {"created_at", "2026-12-15 10:12"}},
      Json{{"id", firstOrder - 3}, {"customer_name", "كريم سامي"}, {"customer_phone", "01112340002"}, {"store_name", place.store},
           {"city", place.city}, {"total_amount", 132}, {"admin_commission", 10.56}, {"delivery_fee", 12},
           {"status", "preparing"}, {"payment_method", "wallet"}, {"created_at", "2026-12-15 09:48"}},
  });
  record["stores_stats"] = {{"total_stores", place.stores}, {"active_stores", place.stores - 2}, {"open_stores", place.stores / 2}};
  record["stores_list"] = Json::array({Json{{"store_name", place.store}, {"seller_name", place.seller}, {"phone", "01000012345"},
                                            {"city", place.city}, {"is_active", true}, {"commission_percent", 0.08},
                                            {"pos_commission_percent", 0.015}, {"total_orders", place.orders / 4},
                                            {"delivered_orders", place.delivered / 4}, {"total_sales", place.revenue / 4}}});
  const int paid = 3 * place.offices + 7;
  record["topups_stats"] = {{"total_topup_amount", place.topups}, {"total_topups_count", paid + 4},
                            {"paid_topups_count", paid}, {"pending_topups_count", 4}};
  record["recent_topups"] = Json::array({Json{{"id", firstOrder / 10}, {"user_name", place.store}, {"user_phone", "01000012345"},
                                              {"role", "seller"}, {"amount", 1500}, {"status", "paid"}, {"provider", "instapay"},
                                              {"created_at", "2026-12-14 18:20"}}});
  record["activity_logs"] = Json::array({Json{{"action", "store.toggled"}, {"entity_type", "store"}, {"entity_label", place.store},
                                              {"summary", "فتح المتجر بعد الصيانة"}, {"created_at", "2026-12-14 12:30"}}});
  record["users_added_count"] = place.stores / 3;
  Json offices = Json::array();
  for (int at = 0; at < place.offices; ++at) {
    offices.push_back(Json{{"name", at == 0 ? std::string(place.office) : std::string(place.office) + " " + std::to_string(at + 1)},
                           {"is_active", true}, {"drivers_count", place.drivers / place.offices}, {"commission_rate", 10},
                           {"stores_count", place.stores / place.offices}});
  }
  record["delivery_offices"] = offices;
  record["rides_stats"] = {{"total_rides", place.rides}, {"completed_rides", place.rides * 9 / 10}, {"active_rides", 2},
                           {"total_commission", place.rides * 8.5}};
  record["captains_stats"] = {{"total_captains", place.captains}, {"approved_captains", place.captains - 1}, {"online_captains", 3}};
  record["ride_invoices_stats"] = {{"unpaid_total", place.captains * 40}};
  record["captains_list"] = Json::array({Json{{"name", place.captain}, {"vehicle_label", "Elantra 2210"}, {"status", "approved"},
                                              {"rating_avg", 4.7}, {"total_trips", place.rides / 5}, {"is_online", true}}});
  record["recent_rides"] = Json::array({Json{{"passenger_name", "Mona Adel"}, {"dropoff_address", place.city},
                                             {"captain_name", place.captain}, {"status", "completed"}, {"payment_method", "cash"},
                                             {"final_fare", 64.5}}});
  record["delivery_drivers_stats"] = {{"total_drivers", place.drivers}, {"online_drivers", place.drivers / 3},
                                      {"verified_drivers", place.drivers - 1}, {"blocked_drivers", 0},
                                      {"total_cash_on_hand", place.drivers * 180.0}};
  record["delivery_drivers_list"] = Json::array({Json{{"name", place.driver}, {"vehicle_type", "motorcycle"}, {"phone", "01100012345"},
                                                      {"availability_status", "online"}, {"active_deliveries_count", 1},
                                                      {"cash_on_hand", 410}, {"is_online", true}, {"is_blocked", false}}});
  return record;
}

// A number of `object`'s `key` in `record`, or `fallback`.
double demoOversightFigure(const Json& record, const char* object, const char* key, double fallback = 0) {
  const auto found = record.find(object);
  if (found == record.end() || !found->is_object()) return fallback;
  const auto value = found->find(key);
  return value != found->end() && value->is_number() ? value->get<double>() : fallback;
}

std::int64_t demoOversightCount(const Json& record, const char* object, const char* key, std::int64_t fallback = 0) {
  return std::int64_t(demoOversightFigure(record, object, key, double(fallback)));
}

std::int64_t demoOversightRows(const Json& record, const char* list) {
  const auto found = record.find(list);
  return found != record.end() && found->is_array() ? std::int64_t(found->size()) : 0;
}

// What a governorate's dashboard shows beside its oversight record: its products, its users'
// wallets and its customers, which the oversight page leaves out.
struct DemoGovernorateExtras {
  std::int64_t adminId;
  std::int64_t products;
  std::int64_t inactiveProducts;
  std::int64_t lowStock;
  double walletBalance;
  double walletPending;
  std::int64_t walletTransactions;
  std::int64_t customers;
  std::int64_t activeUsers;
  std::int64_t ordersToday;
  std::int64_t settlements;
  double settlementsNet;
};

constexpr DemoGovernorateExtras kDemoGovernorateExtras[] = {
    {3101, 1860, 148, 23, 48210.5, 6420.25, 2284, 5120, 4390, 57, 46, 15420},
    {3102, 214, 19, 4, 6130, 720, 310, 860, 702, 6, 0, 0},
    {4404, 980, 61, 11, 21400, 2650, 1204, 2210, 1870, 18, 22, 6840},
    {4402, 610, 37, 8, 12980.75, 1130, 744, 1415, 1160, 11, 12, 3150},
};

}  // namespace

Json demoGovernorateDashboard(std::int64_t adminId, std::int64_t governorateId) {
  const Json record = demoGovernorateAdminOversight(adminId);
  DemoGovernorateExtras extras{};
  for (const DemoGovernorateExtras& candidate : kDemoGovernorateExtras) {
    if (candidate.adminId == adminId) extras = candidate;
  }
  std::string name;
  for (const DemoGovernorate& governorate : demoGovernorates()) {
    if (governorate.id == governorateId) name = governorate.nameAr;
  }
  const auto count = [&record](const char* object, const char* key) { return demoOversightCount(record, object, key); };
  const auto figure = [&record](const char* object, const char* key) { return demoOversightFigure(record, object, key); };
  const Json figures = demoGovernorateAdminFigures(record.is_object() ? record : Json::object());
  const std::int64_t active = count("orders_stats", "active_orders");
  const std::int64_t pending = active * 2 / 5;
  const std::int64_t preparing = active * 7 / 20;
  const std::int64_t delivered = count("orders_stats", "delivered_orders");
  const std::int64_t cancelled = count("orders_stats", "canceled_orders");
  const std::int64_t stores = count("stores_stats", "total_stores");
  const std::int64_t drivers = figures.value("delivery_drivers_count", std::int64_t(0));
  const std::int64_t rides = count("rides_stats", "total_rides");
  const std::int64_t ridesDone = count("rides_stats", "completed_rides");
  const std::int64_t ridesActive = count("rides_stats", "active_rides");
  const std::int64_t captains = figures.value("captains_count", std::int64_t(0));
  const std::int64_t approved = count("captains_stats", "approved_captains");
  return Json{
      {"governorate", {{"id", governorateId}, {"name", name}}},
      {"orders",
       {{"total", count("orders_stats", "total_orders")}, {"today", extras.ordersToday}, {"pending", pending},
        {"completed", delivered}, {"revenue", figure("financials", "total_revenue")}}},
      {"wallet",
       {{"totalBalance", extras.walletBalance}, {"available", extras.walletBalance - extras.walletPending},
        {"pending", extras.walletPending}, {"transactions", extras.walletTransactions}, {"transactionsChange", 0}}},
      {"products",
       {{"total", extras.products}, {"active", extras.products - extras.inactiveProducts}, {"inactive", extras.inactiveProducts},
        {"lowStock", extras.lowStock}, {"totalChange", 0}}},
      {"users",
       {{"total", 1 + stores + extras.customers + drivers}, {"active", extras.activeUsers}, {"admins", 1}, {"sellers", stores},
        {"customers", extras.customers}, {"delivery", drivers}}},
      {"reporting",
       {{"orders", {{"pending", pending}, {"preparing", preparing}, {"assignedToDelivery", active - pending - preparing},
                    {"completed", delivered}, {"cancelled", cancelled}}},
        {"payments", {{"pending", active}, {"paid", delivered}, {"failed", 0}, {"refunded", cancelled / 4}}},
        {"risks", {{"unassignedDeliveryOrders", active - pending - preparing}, {"lowStockProducts", extras.lowStock},
                   {"inactiveStores", stores - count("stores_stats", "active_stores")}}}}},
      {"rides",
       {{"total", rides}, {"completed", ridesDone}, {"active", ridesActive}, {"cancelled", rides - ridesDone - ridesActive},
        {"fares", figure("rides_stats", "total_commission") * 10}, {"commission", figure("rides_stats", "total_commission")},
        {"captainsTotal", captains}, {"captainsPending", captains - approved}, {"captainsOnline", count("captains_stats", "online_captains")}}},
      {"deliveryOffices", {{"totalSettlements", extras.settlements}, {"settlementsNet", extras.settlementsNet}}},
  };
}

Json demoGovernorateAdminOversight(std::int64_t adminId) {
  switch (adminId) {
    case 3101:
      return demoOversightCairo();
    case 3102:
      return demoOversightGiza();
    case 4404:
      return demoOversightOf({"سموحة", "سوق سموحة", "Nabil Fathy", "Alex Riders", "Samir Eid", "Hany Zaki", 540, 498, 176300,
                              17630, 27, 2, 19, 260, 14, 31200},
                             84120);
    case 4402:
      return demoOversightOf({"شبين الكوم", "Menoufia Sweets", "Ahmed Galal", "Shebin Express", "Saad Helmy", "Adel Omran", 312,
                              287, 98420, 9842, 18, 1, 11, 120, 9, 18750},
                             77310);
    default:
      return Json();
  }
}

Json demoGovernorateAdminFigures(const Json& record) {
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
