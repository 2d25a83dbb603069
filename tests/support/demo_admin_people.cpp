// The demo administrator's people: forty-five customers (one without a name, some with a
// picture, join times in the several forms the service has sent) over pages of 30 with search,
// their details with recent orders, points, free delivery and delete; the administrator's own
// three orders for the profile page; and two governorate administrators with their oversight
// records (Cairo active, Giza blocked), whose block switch flips, any other id answering 404.
// For admin@demo.kivo; the governorate administrators can sign in too.

#include "support/demo_dashboard.h"

#include "core/utils/json_read.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>

#include <algorithm>
#include <memory>

namespace kivo::test {

namespace {

inline constexpr char kDemoCairoAdminEmail[] = "gov.cairo@demo.kivo";
inline constexpr char kDemoGizaAdminEmail[] = "gov.giza@demo.kivo";

struct DemoPeopleBook {
  Json customers = Json::array();  // the details' "customer" objects, list order
  QHash<QString, Json> orders;     // customer id -> its recent orders
};

bool demoPeopleAdmin(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  const DemoAccount* account = state->signedInAccount(request);
  return account && account->email == QLatin1String(kDemoAdminEmail);
}

std::string demoPeopleText(const QString& text) { return text.toStdString(); }

// ---- Customers ---------------------------------------------------------------------------------

void demoPeopleSeedCustomers(DemoPeopleBook& book) {
  const struct {
    const char* name;
    const char* email;
    const char* city;
  } people[] = {
      {"منى عبد الله", "mona.abdallah@mail.test", "القاهرة"},   {"Ahmed Samir", "ahmed.samir@mail.test", "Cairo"},
      {"هالة محمود", "hala.m@mail.test", "الجيزة"},            {"Omar Khaled", "omar.k@mail.test", "Giza"},
      {"ياسمين فؤاد", "yasmin.f@mail.test", "القاهرة"},         {"Karim Adel", "karim.adel@mail.test", "Alexandria"},
      {"نورهان سعيد", "nourhan.s@mail.test", "الإسكندرية"},     {"Mostafa Hany", "mostafa.h@mail.test", "Cairo"},
      {"سارة إبراهيم", "sara.ibrahim@mail.test", "القاهرة"},     {"Youssef Tarek", "youssef.t@mail.test", "Giza"},
      {"مريم جمال", "mariam.g@mail.test", "الجيزة"},             {"Hassan Nabil", "hassan.n@mail.test", "Cairo"},
      {"دينا وليد", "dina.w@mail.test", "القاهرة"},              {"Tamer Fawzy", "tamer.f@mail.test", "Alexandria"},
      {"رانيا حسين", "rania.h@mail.test", "الإسكندرية"},        {"Sherif Magdy", "sherif.m@mail.test", "Cairo"},
      {"", "no.name@mail.test", ""},                             {"Laila Mansour", "laila.m@mail.test", "Giza"},
      {"إسلام رمضان", "islam.r@mail.test", "القاهرة"},           {"Nada Ashraf", "nada.a@mail.test", "Cairo"},
      {"  north   side shop ", "northside@mail.test", "Giza"},  {"محمد صلاح", "m.salah@mail.test", "الجيزة"},
      {"Reem Atef", "reem.atef@mail.test", "Cairo"},              {"عمرو دياب", "amr.d@mail.test", "القاهرة"},
      {"Salma Yehia", "salma.y@mail.test", "Alexandria"},         {"خالد فتحي", "khaled.f@mail.test", "الإسكندرية"},
      {"Heba Lotfy", "heba.l@mail.test", "Cairo"},                {"أسماء ناصر", "asmaa.n@mail.test", "القاهرة"},
      {"Walid Sobhy", "walid.s@mail.test", "Giza"},               {"شيماء عادل", "shaimaa.a@mail.test", "الجيزة"},
      {"Ziad Hamdy", "ziad.h@mail.test", "Cairo"},                {"إيمان مصطفى", "eman.m@mail.test", "القاهرة"},
      {"Fady Girgis", "fady.g@mail.test", "Alexandria"},          {"أحمد حلمي", "a.helmy@mail.test", "الإسكندرية"},
      {"Mai Ezz", "mai.ezz@mail.test", "Cairo"},                  {"حسام البدري", "hossam.b@mail.test", "القاهرة"},
      {"Nermeen Said", "nermeen.s@mail.test", "Giza"},            {"طارق شوقي", "tarek.sh@mail.test", "الجيزة"},
      {"Aya Zaki", "aya.zaki@mail.test", "Cairo"},                {"مروة عصام", "marwa.e@mail.test", "القاهرة"},
      {"Bassem Youssef", "bassem.y@mail.test", "Alexandria"},     {"هند رستم", "hend.r@mail.test", "الإسكندرية"},
      {"Adham Nabil", "adham.n@mail.test", "Cairo"},              {"رحاب الجمل", "rehab.g@mail.test", "القاهرة"},
      {"Ola Ghanem", "ola.g@mail.test", "Giza"},
  };
  // The join time in the forms the service has sent: ISO in UTC, the database form, the form
  // already shown, none and one that reads as no date.
  const char* joined[] = {"2024-01-15T10:30:00Z", "2024-03-05 16:07:00", "05/03/2024 - 04:07 م", "2025-11-02T22:45:10.000000Z",
                          "", "2025-06-18 08:15:00", "soon", "2026-12-01T00:30:00Z"};
  const int pictured[] = {5003, 5008, 5021, 5036};
  const char* stores[] = {"سوق كيفو", "بيتزا كيفو", "صيدلية الشفاء", "مخبز كيفو"};
  const char* statuses[] = {"delivered", "preparing", "cancelled", "pending", "delivered", "out_for_delivery"};
  int index = 0;
  for (const auto& person : people) {
    const int id = 5001 + index;
    const int orders = (index * 7) % 23;
    const double spent = orders * 187.5 + (index % 4) * 12.25;
    Json customer{{"id", id},
                  {"name", person.name},
                  {"email", person.email},
                  {"phone", "010" + std::to_string(10000000 + id * 37)},
                  {"city", person.city},
                  {"address", std::string(person.city).empty() ? "" : std::string(person.city) + "، شارع " + std::to_string(index + 3)},
                  {"totalOrders", orders},
                  {"totalSpent", "EGP " + demoPeopleText(QString::number(spent, 'f', 2))},
                  {"joinedAt", joined[index % 8]},
                  {"freeDeliveryOrdersRemaining", index % 5 == 0 ? 2 : 0},
                  {"rewardPoints", (index * 130) % 1700}};
    if (std::find(std::begin(pictured), std::end(pictured), id) != std::end(pictured)) {
      customer["image_url"] = "/storage/demo/customers/" + std::to_string(id) + ".svg";
    }
    book.customers.push_back(customer);
    Json recent = Json::array();
    for (int n = 0; n < std::min(orders, 6); ++n) {
      recent.push_back(Json{{"id", std::to_string(88000 + id * 10 + n)},
                            {"date", demoPeopleText(QStringLiteral("2026-12-%1 1%2:2%3").arg(14 - n, 2, 10, QLatin1Char('0')).arg(n).arg(n))},
                            {"total", "EGP " + demoPeopleText(QString::number(95.5 + n * 41.25, 'f', 2))},
                            {"items", 1 + (n + index) % 4},
                            {"status", statuses[(n + index) % 6]},
                            {"store_name", stores[(n + index) % 4]}});
    }
    book.orders.insert(QString::number(id), recent);
    ++index;
  }
}

// The address of a listed customer's picture on the host the client called.
Json demoPeopleRow(const Json& customer, const RecordedRequest& request) {
  Json row{{"id", customer["id"]},           {"name", customer["name"]},         {"email", customer["email"]},
           {"orders", customer["totalOrders"]}, {"spent", customer["totalSpent"]}, {"joinedAt", customer["joinedAt"]}};
  if (customer.contains("image_url")) {
    row["image_url"] = "http://" + request.header("Host").toStdString() + customer["image_url"].get<std::string>();
  }
  return row;
}

bool demoPeopleMatches(const Json& customer, const QString& search) {
  if (search.isEmpty()) return true;
  for (const char* key : {"name", "email", "phone"}) {
    if (json::readText(customer, key).contains(search, Qt::CaseInsensitive)) return true;
  }
  return json::readText(customer, "id") == search;
}

Json* demoPeopleCustomer(DemoPeopleBook& book, const QString& id) {
  for (Json& customer : book.customers) {
    if (json::readText(customer, "id") == id) return &customer;
  }
  return nullptr;
}

FakeResponse demoPeopleCustomerRequest(DemoPeopleBook& book, const RecordedRequest& request) {
  const QStringList parts = request.path.mid(QStringLiteral("/api/admin/customers/").size()).split(QLatin1Char('/'));
  Json* customer = demoPeopleCustomer(book, parts.value(0));
  if (!customer) return FakeResponse::json(404, Json{{"message", "العميل غير موجود."}});
  const QString action = parts.value(1);
  if (action.isEmpty() && request.method == "GET") {
    Json shown = *customer;
    if (shown.contains("image_url")) {
      shown["image_url"] = "http://" + request.header("Host").toStdString() + shown["image_url"].get<std::string>();
    }
    return FakeResponse::json(200, Json{{"customer", shown}, {"orders", book.orders.value(parts.value(0))}});
  }
  if (action.isEmpty() && request.method == "DELETE") {
    const QString id = parts.value(0);
    auto& rows = book.customers;
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&id](const Json& row) { return json::readText(row, "id") == id; }),
               rows.end());
    return FakeResponse::json(200, Json{{"message", "تم حذف العميل."}});
  }
  const Json body = request.json().value_or(Json::object());
  if (action == QLatin1String("points") && request.method == "POST") {
    const qint64 points = json::readIntLenient(body, "points");
    if (points <= 0) {
      return FakeResponse::json(422, Json{{"message", "The given data was invalid."},
                                          {"errors", {{"points", Json::array({"عدد النقاط يجب أن يكون أكبر من صفر."})}}}});
    }
    (*customer)["rewardPoints"] = json::readIntLenient(*customer, "rewardPoints") + points;
    return FakeResponse::json(200, Json{{"message", "تمت إضافة النقاط."}, {"balance", (*customer)["rewardPoints"]}});
  }
  if (action == QLatin1String("free-delivery") && request.method == "POST") {
    const bool enabled = body.value("enabled", false);
    (*customer)["freeDeliveryOrdersRemaining"] = enabled ? 3 : 0;
    return FakeResponse::json(200, Json{{"message", enabled ? "تم منح التوصيل المجاني." : "تم إلغاء التوصيل المجاني."}});
  }
  return FakeResponse::json(404, Json{{"message", "Not Found"}});
}

// ---- The administrator's own orders --------------------------------------------------------------

Json demoPeopleOwnOrder(qint64 id, const char* status, const char* seller, double total, qint64 daysAgo, Json items) {
  return Json{{"id", id},
              {"status", status},
              {"seller", seller},
              {"store_activity", "supermarket"},
              {"payment_method", "cash"},
              {"payment_status", std::string(status) == "delivered" ? "paid" : "unpaid"},
              {"fulfillment_type", "delivery"},
              {"subtotal", total - 18},
              {"delivery_fee", 15},
              {"platform_fee_customer", 3},
              {"customer_total", total},
              {"placed_at", QDateTime::currentDateTimeUtc().addDays(-daysAgo).toString(Qt::ISODate).toStdString()},
              {"items", std::move(items)}};
}

Json demoPeopleOwnOrders() {
  const auto line = [](qint64 product, const char* name, int qty, double price) {
    return Json{{"product_id", product}, {"name", name}, {"qty", qty}, {"price", price}, {"selected_options", Json::array()}};
  };
  return Json::array({demoPeopleOwnOrder(1203, "preparing", "سوق كيفو", 214.5, 0,
                                         Json::array({line(1003, "لبن كامل الدسم", 3, 38), line(1004, "أرز مصري", 2, 42)})),
                      demoPeopleOwnOrder(1188, "delivered", "بيتزا كيفو", 398, 6, Json::array({line(1001, "بيتزا مارجريتا", 3, 126.67)})),
                      demoPeopleOwnOrder(1150, "delivered", "صيدلية الشفاء", 113, 21, Json::array({line(3001, "فيتامين سي", 1, 95)}))});
}

// ---- Governorate administrators ----------------------------------------------------------------

Json demoPeopleCairoOversight() {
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
Json demoPeopleGizaOversight() {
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

struct DemoPeopleGovernorateAdmin {
  int id;
  const char* email;
  const char* name;
  const char* phone;
  int governorateId;
  const char* governorate;
  const char* assignedAt;
  bool blocked;
  Json (*oversight)();
};

const DemoPeopleGovernorateAdmin kDemoPeopleGovernorateAdmins[] = {
    {3101, kDemoCairoAdminEmail, "أحمد حسن", "01011122233", 1, "القاهرة", "2026-02-10 09:30", false, &demoPeopleCairoOversight},
    {3102, kDemoGizaAdminEmail, "Rana Fouad", "", 2, "الجيزة", "2026-05-21 14:00", true, &demoPeopleGizaOversight},
};

}  // namespace

void installDemoAdminPeopleRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto book = std::make_shared<DemoPeopleBook>();
  demoPeopleSeedCustomers(*book);
  state->ownCustomerOrders().insert(QString::fromLatin1(kDemoAdminEmail), demoPeopleOwnOrders());

  service.on("GET", QStringLiteral("/api/admin/customers"), [state, book](const RecordedRequest& request) {
    if (!demoPeopleAdmin(state, request)) return demoUnauthenticated();
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    const int perPage = std::max(1, request.queryValue(QStringLiteral("per_page")).value_or(QStringLiteral("30")).toInt());
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt());
    Json matching = Json::array();
    for (const Json& customer : book->customers) {
      if (demoPeopleMatches(customer, search)) matching.push_back(demoPeopleRow(customer, request));
    }
    const int total = int(matching.size());
    Json rows = Json::array();
    for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) rows.push_back(matching[std::size_t(i)]);
    const int last = std::max(1, (total + perPage - 1) / perPage);
    return FakeResponse::json(200, Json{{"customers", rows},
                                        {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage},
                                                        {"total", total}}}});
  });
  service.on("*", QStringLiteral("/api/admin/customers/*"), [state, book](const RecordedRequest& request) {
    if (!demoPeopleAdmin(state, request)) return demoUnauthenticated();
    return demoPeopleCustomerRequest(*book, request);
  });

  // The governorate administrators are accounts of their own, so that their block state is the
  // one every administration page reads.
  for (const DemoPeopleGovernorateAdmin& admin : kDemoPeopleGovernorateAdmins) {
    Json user = demoStaffUser(admin.id, admin.name, admin.email, Json::array({"admin", "governorate_admin"}));
    user["governorate_id"] = admin.governorateId;
    user["governorate"] = admin.governorate;
    user["phone"] = admin.phone;
    user["is_blocked"] = admin.blocked;
    user["created_at"] = admin.assignedAt;
    state->addAccount({QString::fromLatin1(admin.email), QString::fromLatin1(kDemoPassword), user});
    const QString base = QStringLiteral("/api/admin/governorate-admins/") + QString::number(admin.id);
    const QString email = QString::fromLatin1(admin.email);
    service.on("GET", base + QStringLiteral("/oversight"), [state, admin, email](const RecordedRequest& request) {
      if (!demoPeopleAdmin(state, request)) return demoUnauthenticated();
      const DemoAccount* account = nullptr;
      for (const DemoAccount& candidate : state->accounts()) {
        if (candidate.email == email) account = &candidate;
      }
      Json record = admin.oversight();
      const Json& user = account ? account->user : Json::object();
      record["admin"] = {{"id", admin.id},          {"name", user.value("full_name", Json(admin.name))},
                         {"email", admin.email},    {"phone", *admin.phone ? Json(admin.phone) : Json()},
                         {"is_blocked", user.value("is_blocked", false)}, {"governorate_name", admin.governorate},
                         {"created_at", admin.assignedAt}};
      return FakeResponse::json(200, record);
    });
    service.on("POST", base + QStringLiteral("/toggle-block"), [state, email](const RecordedRequest& request) {
      if (!demoPeopleAdmin(state, request)) return demoUnauthenticated();
      bool blocked = false;
      for (const DemoAccount& candidate : state->accounts()) {
        if (candidate.email == email) blocked = candidate.user.value("is_blocked", false);
      }
      state->setUserField(email, "is_blocked", !blocked);
      return FakeResponse::json(200, Json{{"message", !blocked ? "تم حظر الحساب." : "تم إلغاء الحظر."}, {"is_blocked", !blocked}});
    });
  }
}

}  // namespace kivo::test
