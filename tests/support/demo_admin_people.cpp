// The demo administrator's people: forty-five customers (one without a name, some with a
// picture, join times in the several forms the service has sent) over pages of 30 with search,
// their details with their orders (which their row counts), points, free delivery and delete; the administrator's own
// three orders for the profile page; and the sign-in accounts of two governorate administrators
// (Cairo active, Giza blocked), whose oversight records and block switch are the regions'.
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

// The customers' data that the routes change and the lists read. Deleting a customer takes the
// entry out of customers only, so orders may hold histories whose customer is gone; readers start
// from customers and so don't meet them.
struct DemoPeopleBook {
  Json customers = Json::array();  // the details' "customer" objects, list order
  QHash<QString, Json> orders;     // customer id -> its recent orders
};

// Json takes std::string and not QString; the conversion gives UTF-8, which keeps Arabic text
// whole.
std::string demoPeopleText(const QString& text) { return text.toStdString(); }

// ---- Customers ---------------------------------------------------------------------------------

void demoPeopleSeedCustomers(DemoPeopleBook& book, const QDateTime& now) {
  // The position in this table sets the id, starting at 5001, and from it the orders, points and
  // join form. Inserting a person in the middle therefore shifts all who follow. The person
  // without a name is 5017, and the name with stray spaces is 5021.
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
  // These are ids and not positions, so they must stay within 5001 to 5045 to have an effect.
  const int pictured[] = {5003, 5008, 5021, 5036};
  const char* stores[] = {"سوق كيفو", "بيتزا كيفو", "صيدلية الشفاء", "مخبز كيفو"};
  // Delivered stands in the list twice, so it comes up twice in each round of six orders.
  const char* statuses[] = {"delivered", "preparing", "cancelled", "pending", "delivered", "out_for_delivery"};
  int index = 0;
  for (const auto& person : people) {
    const int id = 5001 + index;
    // Spreads the counts over 0 to 22 without chance, so each run gives the same data. The second
    // person gets 7 orders and the fifth 28 % 23 = 5, while 5001 and 5024 get none and so have an
    // empty history.
    const int orders = (index * 7) % 23;
    // The customer's orders, newest first, which their page lists and their row counts.
    Json history = Json::array();
    // Adds up the orders below for totalSpent, so the customer's sum agrees with the listed
    // history.
    double spent = 0;
    for (int n = 0; n < orders; ++n) {
      // Order n was placed 1 + 3n days before the demo's today, so the list runs from newest to
      // oldest. Order 12 is 37 days old at 12:32. With at most 22 orders the minute stays at 41 or
      // below; from n = 40 on it would reach 60 and the time would be invalid.
      const QDateTime placed(now.toLocalTime().date().addDays(-1 - 3 * n), QTime(10 + n % 10, 20 + n));
      // For the second person, order 2 costs 95.5 + 82.5 + 12.25 = 190.25.
      const double total = 95.5 + n * 41.25 + (index % 4) * 12.25;
      const char* status = statuses[(n + index) % 6];
      // Cancelled orders stay in the history but cost nothing; orders still on their way are
      // counted. The std::string makes this compare the text and not two pointers.
      if (std::string(status) != "cancelled") spent += total;
      // The id is the customer's followed by two digits for n, so order 3 of customer 5002 is
      // 500203. That keeps ids distinct between customers as long as a history has fewer than 100
      // orders. The total is text with "EGP " in front, which the order page below cuts off again.
      history.push_back(Json{{"id", std::to_string(id * 100 + n)},
                             {"date", demoPeopleText(placed.toString(QStringLiteral("yyyy-MM-dd HH:mm")))},
                             {"total", "EGP " + demoPeopleText(QString::number(total, 'f', 2))},
                             {"items", 1 + (n + index) % 4},
                             {"status", status},
                             {"store_name", stores[(n + index) % 4]}});
    }
    // Most fields follow from the index or the id. The phone of 5001 is 010 followed by 10000000 +
    // 185037, so 01010185037. Each fifth customer starts with 2 free deliveries, and points wrap
    // at 1700, so index 14 has 1820 - 1700 = 120. Without a city the address is empty too.
    // totalOrders is the length of the history just built.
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
      // Stored as a path without a host, which is only known once a request comes in.
      customer["image_url"] = "/storage/demo/customers/" + std::to_string(id) + ".svg";
    }
    book.customers.push_back(customer);
    // The key is the id as text, the same form that request paths and json::readText give.
    book.orders.insert(QString::number(id), history);
    ++index;
  }
}

// The address of a listed customer's picture on the host the client called.
Json demoPeopleRow(const Json& customer, const RecordedRequest& request) {
  // The list's row has shorter key names than the details, such as orders for totalOrders, and
  // leaves out phone, city and points. The customer is constant here, so the six keys read must
  // exist; the seeding sets them for each one.
  Json row{{"id", customer["id"]},           {"name", customer["name"]},         {"email", customer["email"]},
           {"orders", customer["totalOrders"]}, {"spent", customer["totalSpent"]}, {"joinedAt", customer["joinedAt"]}};
  if (customer.contains("image_url")) {
    row["image_url"] = "http://" + request.header("Host").toStdString() + customer["image_url"].get<std::string>();
  }
  return row;
}

// Name, email and phone match on a part of the text, in upper or lower case. An empty search keeps
// everyone.
bool demoPeopleMatches(const Json& customer, const QString& search) {
  if (search.isEmpty()) return true;
  for (const char* key : {"name", "email", "phone"}) {
    if (json::readText(customer, key).contains(search, Qt::CaseInsensitive)) return true;
  }
  // The id has to match whole, so searching for 5003 finds that customer by id, while 500 doesn't
  // match any by id, though it may still match part of a phone.
  return json::readText(customer, "id") == search;
}

// The pointer leads into the book itself, so changes through it last. It is valid only until a
// customer is added or removed, and is null when the id is unknown.
Json* demoPeopleCustomer(DemoPeopleBook& book, const QString& id) {
  for (Json& customer : book.customers) {
    if (json::readText(customer, "id") == id) return &customer;
  }
  return nullptr;
}

FakeResponse demoPeopleCustomerRequest(DemoPeopleBook& book, const DemoAdminAccess& access, const RecordedRequest& request) {
  // What follows the prefix is split into id and action: "5003/points" gives 5003 and points.
  // QStringList::value returns an empty string past the end, so a path with only an id has an
  // empty action.
  const QStringList parts = request.path.mid(QStringLiteral("/api/admin/customers/").size()).split(QLatin1Char('/'));
  Json* customer = demoPeopleCustomer(book, parts.value(0));
  // A customer of another governorate is none of its administrator's.
  if (!customer || !access.reaches(*customer, "city")) return FakeResponse::json(404, Json{{"message", "العميل غير موجود."}});
  const QString action = parts.value(1);
  if (action.isEmpty() && request.method == "GET") {
    // A copy, so that the host of this request isn't written into the book, where the next request
    // would put another host in front of it.
    Json shown = *customer;
    if (shown.contains("image_url")) {
      shown["image_url"] = "http://" + request.header("Host").toStdString() + shown["image_url"].get<std::string>();
    }
    return FakeResponse::json(200, Json{{"customer", shown}, {"orders", book.orders.value(parts.value(0))}});
  }
  if (action.isEmpty() && request.method == "DELETE") {
    // The id is copied because the erase below leaves the customer pointer invalid; nothing after
    // it may use that pointer.
    const QString id = parts.value(0);
    auto& rows = book.customers;
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&id](const Json& row) { return json::readText(row, "id") == id; }),
               rows.end());
    return FakeResponse::json(200, Json{{"message", "تم حذف العميل."}});
  }
  // A body that is missing or can't be read becomes an empty object, so free-delivery then reads
  // as switched off.
  const Json body = request.json().value_or(Json::object());
  if (action == QLatin1String("points") && request.method == "POST") {
    const qint64 points = json::readIntLenient(body, "points");
    // Zero and negative amounts are refused before the balance is touched. A valid amount is added
    // to it: 50 points for customer 5002, who starts with 130, give 180.
    if (points <= 0) {
      return FakeResponse::json(422, Json{{"message", "The given data was invalid."},
                                          {"errors", {{"points", Json::array({"عدد النقاط يجب أن يكون أكبر من صفر."})}}}});
    }
    (*customer)["rewardPoints"] = json::readIntLenient(*customer, "rewardPoints") + points;
    return FakeResponse::json(200, Json{{"message", "تمت إضافة النقاط."}, {"balance", (*customer)["rewardPoints"]}});
  }
  if (action == QLatin1String("free-delivery") && request.method == "POST") {
    // Sets the remaining free deliveries and doesn't add to them: granting twice still leaves 3,
    // and switching off drops what was left to 0.
    const bool enabled = body.value("enabled", false);
    (*customer)["freeDeliveryOrdersRemaining"] = enabled ? 3 : 0;
    return FakeResponse::json(200, Json{{"message", enabled ? "تم منح التوصيل المجاني." : "تم إلغاء التوصيل المجاني."}});
  }
  // The customer exists, but the action or the method is not one of those above.
  return FakeResponse::json(404, Json{{"message", "Not Found"}});
}

// ---- The administrator's own orders --------------------------------------------------------------

Json demoPeopleOwnOrder(const QDateTime& now, qint64 id, const char* status, const char* seller, double total, qint64 daysAgo, Json items) {
  // The total includes the fees, so the subtotal is found backwards: 113 - 18 = 95, plus 15 for
  // delivery and 3 for the platform. Only a delivered order is marked paid. The time is given in
  // UTC, counted back from the demo's now.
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
              {"placed_at", now.toUTC().addDays(-daysAgo).toString(Qt::ISODate).toStdString()},
              {"items", std::move(items)}};
}

Json demoPeopleOwnOrders(const QDateTime& now) {
  const auto line = [](qint64 product, const char* name, int qty, double price) {
    return Json{{"product_id", product}, {"name", name}, {"qty", qty}, {"price", price}, {"selected_options", Json::array()}};
  };
  // Newest first: today, 6 days ago and 21 days ago. Their ages follow the demo's clock, so they
  // don't grow old as real time passes.
  return Json::array({demoPeopleOwnOrder(now, 1203, "preparing", "سوق كيفو", 214.5, 0,
                                         Json::array({line(1003, "لبن كامل الدسم", 3, 38), line(1004, "أرز مصري", 2, 42)})),
                      demoPeopleOwnOrder(now, 1188, "delivered", "بيتزا كيفو", 398, 6, Json::array({line(1001, "بيتزا مارجريتا", 3, 126.67)})),
                      demoPeopleOwnOrder(now, 1150, "delivered", "صيدلية الشفاء", 113, 21, Json::array({line(3001, "فيتامين سي", 1, 95)}))});
}

// ---- Governorate administrators ----------------------------------------------------------------

// The two who sign in; their place in the governorates' lists and their oversight records are
// the regions' (demo_admin_regions.cpp).
struct DemoPeopleGovernorateAdmin {
  // Has to be the id under which demoGovernorateAdminOversight knows the administrator, so that
  // the account and the oversight record belong together.
  int id;
  const char* email;
  const char* name;
  // May be empty, as it is for the second administrator.
  const char* phone;
  int governorateId;
  const char* governorate;
  // Becomes the account's created_at.
  const char* assignedAt;
  // Only the starting value: it is copied into the account when the routes are installed.
  bool blocked;
};

const DemoPeopleGovernorateAdmin kDemoPeopleGovernorateAdmins[] = {
    {3101, kDemoCairoAdminEmail, "أحمد حسن", "01011122233", 1, "القاهرة", "2026-02-10 09:30", false},
    {3102, kDemoGizaAdminEmail, "Rana Fouad", "", 2, "الجيزة", "2026-05-21 14:00", true},
};

}  // namespace

// Seeds the book, hooks its customers and orders into the shared state so that other
// administration pages can read them, then adds the customer routes and the two accounts.
void installDemoAdminPeopleRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  // The route handlers below share ownership of the book. The hooks placed in the state hold only
  // weak pointers, so they don't keep it alive; once its owners are gone they find nothing.
  auto book = std::make_shared<DemoPeopleBook>();
  // Order dates count back from the demo's clock and not the real one, which keeps them in step
  // with the rest of the demo.
  demoPeopleSeedCustomers(*book, state->now());
  // A customer's history opens on the administration's order page as the customer's page lists it.
  state->administrationOrderPages.push_back([weak = std::weak_ptr<DemoPeopleBook>(book)](const QString& id) -> std::optional<Json> {
    const std::shared_ptr<DemoPeopleBook> people = weak.lock();
    if (!people) return std::nullopt;
    for (const Json& customer : people->customers) {
      // QHash::value returns a copy, which lives for the length of the loop; the order built below
      // copies what it needs out of it.
      for (const Json& order : people->orders.value(json::readText(customer, "id"))) {
        if (json::readText(order, "id") != id) continue;
        // Rebuilds an administration order from the short history row and its customer. The total
        // goes from "EGP 190.25" back to the number 190.25 by dropping four characters and any
        // thousands commas, and is 0 if it can't be read. The history keeps only a number of
        // items, so lineItems is empty.
        return Json{{"id", id.toLongLong()},
                    {"seller", order["store_name"]},
                    {"customer", customer["name"]},
                    {"customer_id", json::readText(customer, "id").toStdString()},
                    {"customer_phone", customer["phone"]},
                    {"total", json::parseDecimalNumber(json::readText(order, "total").mid(4).remove(QLatin1Char(','))).value_or(0)},
                    {"status", order["status"]},
                    {"createdAt", order["date"]},
                    {"placedAt", order["date"]},
                    {"fulfillment_type", "delivery"},
                    {"delivery_address", customer["address"]},
                    {"governorate", customer["city"]},
                    {"lineItems", Json::array()},
                    {"items", order["items"]}};
      }
    }
    // No remaining customer has this order. Since the search starts from the customers, the orders
    // of a deleted one end here as well.
    return std::nullopt;
  });
  state->ownCustomerOrders().insert(QString::fromLatin1(kDemoAdminEmail), demoPeopleOwnOrders(state->now()));
  // The list is read from the book at each call, so deleted customers disappear from it and
  // changed points show. It is cut to the customers the given access reaches, and is empty when
  // the book is gone.
  demoAdminLists(*state).customers = [weak = std::weak_ptr<DemoPeopleBook>(book)](const DemoAdminAccess& access) {
    Json reached = Json::array();
    if (const std::shared_ptr<DemoPeopleBook> people = weak.lock()) {
      for (const Json& customer : people->customers) {
        if (access.reaches(customer, "city")) reached.push_back(customer);
      }
    }
    return reached;
  };

  service.on("GET", QStringLiteral("/api/admin/customers"), [state, book](const RecordedRequest& request) {
    const DemoAdminAccess access = demoAdminAccess(*state, request);
    // Comes before the query is read, so a refused caller gets no customers and no counts.
    if (access.refusal) return *access.refusal;
    // Trimmed, so a search of blanks alone lists everyone.
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    // The default of 30 applies only when per_page is absent. Text that is no number converts to 0
    // and is raised to 1, which also keeps the division for the last page from dividing by zero.
    const int perPage = std::max(1, request.queryValue(QStringLiteral("per_page")).value_or(QStringLiteral("30")).toInt());
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt());
    // Reach and search are applied before paging, so the total and the page count describe what
    // this caller can find and not the whole book.
    Json matching = Json::array();
    for (const Json& customer : book->customers) {
      if (access.reaches(customer, "city") && demoPeopleMatches(customer, search)) matching.push_back(demoPeopleRow(customer, request));
    }
    const int total = int(matching.size());
    Json rows = Json::array();
    // With 45 matches and 30 a page, page 2 runs from 30 to 44 and has 15 rows. A page past the
    // end starts beyond the total and comes back empty, not as an error.
    for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) rows.push_back(matching[std::size_t(i)]);
    // Rounds up: (45 + 29) / 30 is 2. With no matches there is still one page, an empty one.
    const int last = std::max(1, (total + perPage - 1) / perPage);
    return FakeResponse::json(200, Json{{"customers", rows},
                                        {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage},
                                                        {"total", total}}}});
  });
  // Takes all methods, because demoPeopleCustomerRequest itself tells reading, deleting and the
  // two actions apart.
  service.on("*", QStringLiteral("/api/admin/customers/*"), [state, book](const RecordedRequest& request) {
    const DemoAdminAccess access = demoAdminAccess(*state, request);
    if (access.refusal) return *access.refusal;
    return demoPeopleCustomerRequest(*book, access, request);
  });

  // The governorate administrators are accounts of their own, so that their block state is the
  // one every administration page reads.
  for (const DemoPeopleGovernorateAdmin& admin : kDemoPeopleGovernorateAdmins) {
    // Both roles are given, the general admin one and the governorate's, and the governorate's id
    // and name are added to the account below.
    Json user = demoStaffUser(admin.id, admin.name, admin.email, Json::array({"admin", "governorate_admin"}));
    user["governorate_id"] = admin.governorateId;
    user["governorate"] = admin.governorate;
    user["phone"] = admin.phone;
    user["is_blocked"] = admin.blocked;
    user["created_at"] = admin.assignedAt;
    state->addAccount({QString::fromLatin1(admin.email), QString::fromLatin1(kDemoPassword), user});
  }
}

}  // namespace kivo::test
