// The demo service as a newcomer meets it through scripts/run.sh: kivo_fake_service in a process of
// its own, asked what the program's pages ask. What the README says the demo does it does, and
// what one page says agrees with every other page.

#include "core/config/runtime_config.h"
#include "features/dashboard/domain/delivery/delivery_order_detail_payload.h"
#include "support/demo_app_bundle.h"
#include "support/demo_dashboard.h"
#include "support/fake_service.h"
#include "support/fake_service_program.h"
#include "support/demo_data.h"
#include "support/demo_service_process.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kivo::test {
namespace {

// Runs each test against a DemoServiceProcess of its own, because GoogleTest builds a new fixture
// object per test. The tests rely on this: they block accounts, cancel orders and rename offices
// without putting anything back, so a shared service would make their results depend on the order
// they run in.
class DemoServiceAsRun : public ::testing::Test {
protected:
  // The check sits in SetUp because ASSERT can't be used in a constructor. A failure here skips
  // the test body, so no request goes to a service that did not start.
  void SetUp() override { ASSERT_TRUE(service.startupProblem().isEmpty()) << service.startupProblem().toStdString(); }

  // GET `path` as `token`, which must answer 200 with a JSON body.
  Json read(const QString& path, const QByteArray& token, const QByteArray& language = {}) {
    // Both checks on the answer are mild: a wrong status is recorded as a failure, but the test
    // goes on and can report more than one broken page.
    const DemoAnswer answer = service.get(path, token, language);
    EXPECT_EQ(answer.status, 200) << "GET " << path.toStdString() << ": " << answer.body.toStdString();
    Json body = answer.json();
    // An answer that is no JSON object becomes an empty one, so callers can index the result. On a
    // value that is not const, a missing key then yields null, and a loop over null runs zero
    // times; a const value has no such help, so its keys must exist or be read with value().
    return body.is_object() ? body : Json::object();
  }
  QByteArray signIn(const char* email) {
    const QByteArray token = service.signIn(QString::fromLatin1(email));
    EXPECT_FALSE(token.isEmpty()) << email << " cannot sign in";
    // An empty token is still returned, so the requests that follow are made signed out and fail
    // as well.
    return token;
  }
  // The rows of the administration's stores list, both its pages.
  Json storeRows(const QByteArray& admin) {
    Json rows = read("/admin/stores?page=1", admin)["stores"];
    const Json secondPage = read("/admin/stores?page=2", admin);
    // Rows are appended as they come. A store sent on both pages appears twice here, so callers
    // that need a number of stores must drop repeats by id.
    for (const Json& row : secondPage.value("stores", Json::array())) rows.push_back(row);
    return rows;
  }
  // The rows under `key` of every page of a paged list, a hundred a page.
  Json everyRow(const QString& path, const char* key, const QByteArray& token) {
    Json rows = Json::array();
    // The path may carry a query of its own: "/admin/orders" gets "?per_page=100&page=1", while a
    // path that already has a "?" gets the same text after an "&".
    const QChar joint = path.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    for (int page = 1; page <= 50; ++page) {
      const Json answer = read(path + joint + QStringLiteral("per_page=100&page=%1").arg(page), token);
      for (const Json& row : answer.value(key, Json::array())) rows.push_back(row);
      const Json pagination = answer.value("pagination", Json::object());
      // An answer without pagination counts as the last page, so a list that is not paged is read
      // once. The limit of fifty pages ends the loop even if last_page keeps growing.
      if (page >= pagination.value("last_page", 1)) break;
    }
    return rows;
  }

  DemoServiceProcess service;
};

std::string text(const Json& object, const char* key) {
  // Gives an empty string for a key that is missing, null or not a string, so comparisons don't
  // throw. A numeric id therefore reads as empty here, which is why such ids are turned into text
  // with dump() elsewhere.
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// ---- The governorate administrators ------------------------------------------------------------

TEST_F(DemoServiceAsRun, AGovernorateAdministratorRunsTheirGovernorateAndTheBlockedOneIsRefused) {
  // The two tokens are used side by side from here on: the super administrator's answers are the
  // reference, and the Cairo administrator's answers are what is tested against them.
  const QByteArray admin = signIn(kDemoAdminEmail);
  const QByteArray cairo = signIn("gov.cairo@demo.kivo");

  // What the super administrator knows of Cairo: its names and cities, and its administrator's record.
  QSet<QString> cairoPlaces;
  Json governorates = read("/admin/governorates", admin);
  for (const Json& governorate : governorates["governorates"]) {
    if (governorate.value("id", 0) != 1) continue;
    // Arabic and English names go into one set, because the store and customer pages checked below
    // are free to name the city in either language.
    cairoPlaces << QString::fromStdString(text(governorate, "name_ar")) << QString::fromStdString(text(governorate, "name_en"));
    for (const Json& city : governorate["cities"]) {
      cairoPlaces << QString::fromStdString(text(city, "name_ar")) << QString::fromStdString(text(city, "name_en"));
    }
  }
  ASSERT_TRUE(cairoPlaces.contains("Cairo"));
  // Read before anything is changed and kept, since the home's figures and later the Cairo
  // administrator's own copy of this record are compared with it.
  Json oversight = read("/admin/governorate-admins/3101/oversight", admin);

  // The home: Cairo's figures, the same the super administrator's oversight page shows.
  Json home = read("/admin/dashboard", cairo);
  EXPECT_EQ(text(home.value("governorate", Json::object()), "name"), "القاهرة");
  EXPECT_EQ(home["orders"]["total"], oversight["orders_stats"]["total_orders"]);
  EXPECT_EQ(home["orders"]["completed"], oversight["orders_stats"]["delivered_orders"]);
  EXPECT_EQ(home["orders"]["revenue"], oversight["financials"]["total_revenue"]);
  EXPECT_EQ(home["users"]["sellers"], oversight["stores_stats"]["total_stores"]);

  // The orders board: Cairo's orders only, in the lanes that the counts tell; another
  // governorate's order is not Cairo's to open.
  Json everyOrder = read("/admin/orders?per_page=100", admin);
  Json orders = read("/admin/orders?per_page=100", cairo);
  ASSERT_FALSE(orders["orders"].empty());
  // A smaller total proves that the list is narrowed at all; the loop below proves that it is
  // narrowed to the right governorate.
  EXPECT_LT(orders["pagination"]["total"].get<int>(), everyOrder["pagination"]["total"].get<int>());
  for (const Json& row : orders["orders"]) EXPECT_EQ(text(row, "governorate"), "Cairo") << row.dump();
  Json lanes = read("/admin/orders/lane-counts", cairo)["counts"];
  // The three lanes must add up to the whole board, so an order that falls in no lane, or in two,
  // shows up as a wrong sum.
  EXPECT_EQ(lanes["active"].get<int>() + lanes["completed"].get<int>() + lanes["cancelled"].get<int>(),
            orders["pagination"]["total"].get<int>());
  std::string elsewhere;
  for (const Json& row : everyOrder["orders"]) {
    // Ends up holding the last order outside Cairo. dump() writes the numeric id as plain digits,
    // ready for the path.
    if (text(row, "governorate") != "Cairo") elsewhere = row["id"].dump();
  }
  ASSERT_FALSE(elsewhere.empty());
  // An order of another governorate is answered as if it did not exist, with 404 and not 403. The
  // Cairo order opened next shows that the page itself works for this account.
  EXPECT_EQ(service.get("/admin/orders/" + QString::fromStdString(elsewhere), cairo).status, 404);
  const std::string own = orders["orders"][0]["id"].dump();
  EXPECT_EQ(read("/admin/orders/" + QString::fromStdString(own), cairo)["order"]["id"].dump(), own);

  // The stores: those in Cairo's cities, each with its page.
  Json stores = read("/admin/stores", cairo);
  ASSERT_FALSE(stores["stores"].empty());
  EXPECT_LT(stores["pagination"]["total"].get<int>(), read("/admin/stores", admin)["pagination"]["total"].get<int>());
  for (const Json& row : stores["stores"]) {
    // The list row alone does not prove where a store is, so each store is opened and the city is
    // taken from its page. Opening it also shows that the administrator may read what the list
    // offers.
    Json store = read("/admin/stores/" + QString::fromStdString(text(row, "id")), cairo)["store"];
    EXPECT_TRUE(cairoPlaces.contains(QString::fromStdString(text(store, "city")))) << store.dump();
  }

  // The customers: those who live in Cairo, each with their page.
  Json customers = read("/admin/customers?per_page=100", cairo);
  ASSERT_FALSE(customers["customers"].empty());
  EXPECT_LT(customers["pagination"]["total"].get<int>(), read("/admin/customers?per_page=100", admin)["pagination"]["total"].get<int>());
  for (const Json& row : customers["customers"]) {
    const Json customer = read("/admin/customers/" + QString::fromStdString(row["id"].dump()), cairo)["customer"];
    EXPECT_EQ(customer["email"], row["email"]);
    EXPECT_TRUE(cairoPlaces.contains(QString::fromStdString(text(customer, "city")))) << customer.dump();
  }

  // The governorates page and the administrators' oversight hold Cairo's own: the governorate with
  // its cities and administrators, and its administrators with the figures and the oversight record
  // the super administrator reads; Giza's administrator is not Cairo's to oversee.
  const Json ownGovernorates = read("/admin/governorates", cairo)["governorates"];
  // Exactly one governorate, which must equal the super administrator's record of number 1 in
  // every field, cities and administrators included.
  ASSERT_EQ(ownGovernorates.size(), 1u);
  for (const Json& governorate : governorates["governorates"]) {
    if (governorate.value("id", 0) == 1) {
      EXPECT_EQ(ownGovernorates[0], governorate);
    }
  }
  Json cairoAdmins = Json::array();
  // The list is copied into a named value before the loop. Looping straight over
  // read(...)["admins"] could refer into an answer that has already been destroyed, as the index
  // returns a reference into a temporary.
  const Json adminRows = read("/admin/governorate-admins", admin)["admins"];
  for (const Json& row : adminRows) {
    if (text(row, "governorate_name") == "القاهرة") cairoAdmins.push_back(row);
  }
  ASSERT_FALSE(cairoAdmins.empty());
  // JSON arrays are equal only with the same elements in the same order. The rows were filtered
  // without sorting, so this also checks that both lists are ordered alike.
  EXPECT_EQ(read("/admin/governorate-admins", cairo)["admins"], cairoAdmins);
  EXPECT_EQ(read("/admin/governorate-admins/3101/oversight", cairo), oversight);
  EXPECT_EQ(service.get("/admin/governorate-admins/3102/oversight", cairo).status, 404);

  // Changing them, and the staff accounts, stay the super administrator's: refused, not a sign-out.
  EXPECT_EQ(service.get("/admin/users", cairo).status, 403);
  // Requests that change a governorate, its cities or its administrators. Those that need no body
  // carry a JSON null. They are sent with the Cairo token and aimed mostly at Cairo's own records,
  // so it is the kind of action that is refused, not the place.
  const struct {
    const char* method;
    const char* path;
    Json body;
  } changes[] = {{"POST", "/admin/governorates/1/toggle", nullptr},
                 {"POST", "/admin/cities/11/toggle", nullptr},
                 {"POST", "/admin/governorates/1/cities", Json{{"name_ar", "حلوان"}, {"radius_km", 10}}},
                 {"POST", "/admin/governorates/1/assign-admin", Json{{"user_id", 4404}}},
                 {"DELETE", "/admin/governorates/1/admins/3101", nullptr},
                 {"POST", "/admin/governorate-admins/3101/toggle-block", nullptr}};
  for (const auto& change : changes) {
    EXPECT_EQ(service.send(change.method, QString::fromLatin1(change.path), cairo, change.body).status, 403) << change.path;
  }
  // Compares the whole record with the one read before the refused requests, so a change that was
  // made in spite of the 403 would be seen.
  EXPECT_EQ(read("/admin/governorates", cairo)["governorates"], ownGovernorates) << "a refused change changes nothing";

  // Giza's administrator is blocked: the service takes the password, says so of the account and
  // refuses its administration; so it does Cairo's once the super administrator blocks them.
  const QByteArray giza = signIn("gov.giza@demo.kivo");
  // A blocked account still gets a token and can read its own record; the block is enforced on
  // each administration request, not at sign-in.
  EXPECT_EQ(read("/user", giza)["is_blocked"], true);
  // The empty token stands for a visitor who is not signed in. Running both through the same paths
  // keeps the two refusals apart: 401 asks for a sign-in, 403 tells a known account that it is
  // blocked.
  for (const QByteArray& token : {giza, QByteArray()}) {
    for (const char* path : {"/admin/dashboard", "/admin/orders", "/admin/stores", "/admin/customers"}) {
      const DemoAnswer refused = service.get(QString::fromLatin1(path), token);
      if (token.isEmpty()) {
        EXPECT_EQ(refused.status, 401) << path << " signed out";
      } else {
        EXPECT_EQ(refused.status, 403) << path;
        EXPECT_EQ(text(refused.json(), "message"), "This account is blocked.") << path;
      }
    }
  }
  // The Cairo token was issued before the block and is refused after it, so the account's state is
  // looked up per request. This has to stay at the end, as the token is of no use for these pages
  // afterwards.
  EXPECT_EQ(service.send("POST", "/admin/governorate-admins/3101/toggle-block", admin).status, 200);
  EXPECT_EQ(service.get("/admin/orders", cairo).status, 403);
}

// ---- The customer-service desk ----------------------------------------------------------------

TEST_F(DemoServiceAsRun, TheDeskOpensATicketForEveryCustomerOfItsList) {
  const QByteArray desk = signIn(kDemoSupportEmail);
  Json customers = Json::array();
  for (int page = 1; page <= 10; ++page) {
    Json listed = read(QStringLiteral("/customer-service/customers?page=%1").arg(page), desk);
    for (const Json& row : listed["customers"]) customers.push_back(row);
    // Stops at the last page the service reports, or after the first when it reports none; ten
    // pages is the upper limit.
    if (page >= listed["pagination"].value("last_page", 1)) break;
  }
  ASSERT_EQ(customers.size(), 25u);
  int opened = 0;
  for (const Json& row : customers) {
    const std::string email = text(row, "email");
    // Skipped because a ticket names its customer by e-mail. This is why 24 tickets are expected
    // below from a list of 25 customers.
    if (email.empty()) continue;  // one customer has no e-mail to name them by
    SCOPED_TRACE(email);
    const DemoAnswer answer = service.send("POST", "/customer-service/tickets", desk,
                                           Json{{"subject", "Order question"}, {"customer_email", email}, {"description", "Asked by phone."}});
    ASSERT_EQ(answer.status, 201) << answer.body.toStdString();
    Json ticket = answer.json()["ticket"];
    EXPECT_EQ(text(ticket, "customerEmail"), email);
    const std::string name = text(row, "name");
    // A customer without a name is shown by number: an id of "12" with an empty name must read
    // "Customer #12" on the ticket.
    EXPECT_EQ(text(ticket, "customer"), name.empty() ? "Customer #" + text(row, "id") : name);
    // The desk finds it again by the customer's e-mail.
    Json found = read("/customer-service/tickets?q=" + QString::fromStdString(email), desk);
    bool listed = false;
    // Looks for the new ticket by its id, since the search may also return older tickets of the
    // same customer.
    for (const Json& shown : found["tickets"]) listed = listed || shown["id"] == ticket["id"];
    EXPECT_TRUE(listed);
    ++opened;
  }
  EXPECT_EQ(opened, 24);
  // The body is complete and only the address is unknown, so the 422 is about the customer and not
  // about a missing field.
  const DemoAnswer stranger = service.send("POST", "/customer-service/tickets", desk,
                                           Json{{"subject", "Hello"}, {"customer_email", "nobody@demo.kivo"}, {"description", "?"}});
  EXPECT_EQ(stranger.status, 422);
}

// ---- Figures that agree -----------------------------------------------------------------------

double number(const Json& object, const char* key) {
  // A missing or non-numeric figure reads as -1, so it can't pass for a real 0.
  const auto found = object.find(key);
  return found != object.end() && found->is_number() ? found->get<double>() : -1;
}

// The blocks run in order against one service, and the second one changes it by settling a store's
// invoice. Figures that the settlement touches have to be read before it; the store and revenue
// blocks after it only read.
TEST_F(DemoServiceAsRun, TheFiguresOfAPageAgreeWithThoseOfEveryOtherPage) {
  const QByteArray office = signIn(kDemoOfficeEmail);
  const QByteArray admin = signIn(kDemoAdminEmail);
  // The date is taken once, from this machine's local clock, and picks out the day's row among a
  // driver's settlements.
  const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();

  {
    SCOPED_TRACE("a driver's page: the current settlement, its orders and the day's row of the settlements");
    Json members = read("/delivery-office/members", office);
    for (const Json& member : members["members"]) {
      // Members who are not drivers, or not active, are left out; the checks below are about what
      // an active driver has collected.
      if (member.value("role", "") != "driver" || member.value("status", "") != "active") continue;
      const std::string name = member["user"].value("name", "");
      SCOPED_TRACE(name);
      Json page = read("/delivery-office/members/" + QString::number(member.value("id", 0)), office);
      Json& preview = page["current_settlement_preview"];
      double ordersTotal = 0;
      for (const Json& order : preview["orders"]) ordersTotal += number(order, "total_amount");
      EXPECT_EQ(preview.value("order_count", -1), int(preview["orders"].size()));
      EXPECT_DOUBLE_EQ(number(preview, "expected_amount"), ordersTotal);
      // The rate is a percentage: orders worth 200 at a rate of 12 must give a commission of 24.
      EXPECT_DOUBLE_EQ(number(preview, "commission_amount"), ordersTotal * number(preview, "commission_rate") / 100);
      EXPECT_DOUBLE_EQ(number(preview, "commission_rate"), number(page["member"], "commission_rate")) << "the member's own rate";
      for (const Json& settlement : page["settlements"]) {
        // Rows of other days belong to periods already past. Only today's row describes the same
        // orders as the running preview.
        if (text(settlement, "settlement_date") != today) continue;
        // The two defaults differ on purpose: if the key were missing on both sides, -1 and -2
        // would still fail the comparison.
        EXPECT_EQ(settlement.value("order_count", -1), preview.value("order_count", -2));
        EXPECT_DOUBLE_EQ(number(settlement, "gross_collected"), number(preview, "expected_amount"));
        EXPECT_EQ(settlement["orders"].size(), preview["orders"].size());
      }
    }
  }
  {
    SCOPED_TRACE("a store's commission invoice: a settled period leaves a new one without orders");
    Json before = read("/delivery-office/store-remittances/preview?seller_id=501", office);
    // Without a billable order there is nothing to settle and the zeros expected afterwards would
    // prove nothing, so the test stops here.
    ASSERT_GT(before.value("billable_orders_count", 0), 0);
    EXPECT_EQ(service.send("POST", "/delivery-office/store-remittances/confirm", office,
                           Json{{"seller_id", 501}, {"actual_amount", before["invoice_amount"]}})
                  .status,
              200);
    Json after = read("/delivery-office/store-remittances/preview?seller_id=501", office);
    EXPECT_EQ(after.value("orders_count", -1), 0);
    EXPECT_EQ(after.value("billable_orders_count", -1), 0);
    EXPECT_EQ(after["orders"].size(), 0u);
    // The settled period is the last entry of the history. It must carry the number of orders that
    // was billable before, so the orders moved there and were not lost.
    EXPECT_EQ(after["history"].back().value("orders_count", -1), before.value("billable_orders_count", 0));
  }
  {
    SCOPED_TRACE("a store's page: its tiles, its orders tab and its products tab, and its row of the list");
    // Three sources are held together for each store: the row of the list, the summary on the
    // store's page and the lists behind its tabs. The counts must match the number of rows sent,
    // not just each other.
    for (const Json& row : storeRows(admin)) {
      SCOPED_TRACE(text(row, "id"));
      Json page = read("/admin/stores/" + QString::fromStdString(text(row, "id")), admin);
      const Json& store = page["store"];
      EXPECT_EQ(store["orders"], row["orders"]);
      EXPECT_EQ(store["products"], row["products"]);
      EXPECT_EQ(store["products"].get<int>(), int(page.value("products", Json::array()).size()));
      double collected = 0;
      for (const Json& order : page.value("orders", Json::array())) {
        // Only finished orders bring money in. A pending or cancelled order still counts as an
        // order of the store but adds nothing to its sales.
        if (text(order, "status") == "delivered" || text(order, "status") == "completed") collected += number(order, "total");
      }
      EXPECT_EQ(store["orders"].get<int>(), int(page.value("orders", Json::array()).size()));
      EXPECT_NEAR(number(store, "totalSales"), collected, 0.005) << "the sales are the listed orders' collected money";
    }
  }
  {
    SCOPED_TRACE("the revenue report: every period of one monthly and daily record");
    Json all = read("/admin/revenue?period=all", admin);
    const Json& monthly = all["monthly"];
    const Json& daily = all["daily"];
    // Last month is taken as the second point from the end, so the record needs at least two
    // months.
    ASSERT_GE(monthly.size(), 2u);
    double months = 0;
    double days = 0;
    std::int64_t monthOrders = 0;
    for (const Json& point : monthly) {
      months += number(point, "total_revenue");
      monthOrders += point.value("orders", 0);
    }
    for (const Json& point : daily) days += number(point, "total_revenue");
    const double current = number(monthly.back(), "total_revenue");
    const double last = number(monthly[monthly.size() - 2], "total_revenue");
    // The total each period must report, worked out from the one record: every month for "all",
    // the newest month for "month", all daily points for "7d" and the newest day for "today". The
    // daily list must therefore cover exactly the seven days.
    const struct {
      const char* period;
      double total;
    } periods[] = {{"all", months}, {"month", current}, {"7d", days}, {"today", number(daily.back(), "total_revenue")}};
    for (const auto& period : periods) {
      SCOPED_TRACE(period.period);
      Json report = read(QStringLiteral("/admin/revenue?period=") + period.period, admin);
      const Json& summary = report["summary"];
      EXPECT_NEAR(number(summary, "totalRevenue"), period.total, 0.01);
      // The current and last month, and the change between them, stay the same whatever period is
      // asked for; only the totals follow the period.
      EXPECT_NEAR(number(summary, "current_month_revenue"), current, 0.01);
      EXPECT_NEAR(number(summary, "lastMonthRevenue"), last, 0.01);
      // The change in percent, rounded to one decimal. From 300 to 400 it is 100 / 300 * 1000 =
      // 333.3, rounded to 333 and divided by 10 to give 33.3. Last month has to be above zero for
      // this.
      EXPECT_NEAR(number(summary, "revenue_change"), std::round((current - last) / last * 1000) / 10, 0.001);
      EXPECT_NEAR(number(summary, "sellerFeesRevenue") + number(summary, "delivery_fees_revenue"), period.total, 0.01);
      // Divides by the completed orders of the same period, so a period without any would have no
      // average to compare.
      EXPECT_NEAR(number(summary, "avg_revenue_per_order"), period.total / number(summary, "completedOrders"), 0.01);
      EXPECT_EQ(report["monthly"], monthly);
      EXPECT_EQ(report["daily"], daily);
    }
    // The default of -1 can't equal a sum of orders, so a summary without the count fails.
    EXPECT_EQ(all["summary"].value("completedOrders", std::int64_t(-1)), monthOrders);
  }
}

// ---- The office's audit log -------------------------------------------------------------------

TEST_F(DemoServiceAsRun, TheOfficeAuditLogListsEveryChangeTheOfficeMakes) {
  const QByteArray office = signIn(kDemoOfficeEmail);
  // Sends one change as the office and expects exactly 200. The check does not stop the test, so a
  // refused change is reported here and again where its log entry is missing.
  const auto change = [&](const QByteArray& method, const char* path, const Json& body) {
    const DemoAnswer answer = service.send(method, QString::fromLatin1(path), office, body);
    EXPECT_EQ(answer.status, 200) << method.toStdString() << " " << path << ": " << answer.body.toStdString();
  };
  // The order of these ten calls matters: the log is read newest first, so the expected entries
  // below are the same changes from the last to the first. A call added here needs its entry at
  // the mirrored place.
  change("POST", "/delivery-office/orders/5101/confirm", Json{{"prep_minutes", 20}});
  change("POST", "/delivery-office/orders/5108/assign", Json{{"delivery_id", 3012}});
  change("POST", "/delivery-office/orders/5107/unassign", Json::object());
  change("POST", "/delivery-office/orders/5105/driver-paid", Json{{"driver_paid_store", true}});
  change("POST", "/delivery-office/members/74/topup-wallet", Json{{"amount", 50}, {"action", "topup"}});
  change("PUT", "/delivery-office/members/74", Json{{"commission_rate", 12}});
  // Here the store's commission is a fraction of one, while the settings in the next call take
  // whole percentages. The log writes both as percentages: 0.15 must read "15%" and 11 must read
  // "11%".
  change("PUT", "/delivery-office/stores/501/commission",
         Json{{"seller_commission_percent", 0.15}, {"collect_commission_from_delivery", false}, {"product_markup_percent", nullptr}});
  change("PUT", "/delivery-office/settings", Json{{"default_commission_rate", 11}, {"default_max_active_orders", 4}});
  change("POST", "/delivery-office/tickets/9101/reply", Json{{"message", "The driver is on his way."}, {"status", ""}});
  change("POST", "/delivery-office/tickets/9102/internal-note", Json{{"message", "Call the driver first."}});

  // Newest first: each change with who made it, what it touched and what it did.
  const struct {
    const char* action;
    const char* target;
    // The number of the order touched, or null for a change that concerns none, such as the
    // office's settings.
    Json order;
    // A part of the description, not all of it, so the wording around it may change while the key
    // fact stays checked.
    const char* says;
  } expected[] = {
      {"ticket.internal_note_added", "Youssef Tarek", 5102, "#9102"},
      {"ticket.replied", "Mona Adel", 5101, "#9101"},
      {"office.settings_updated", "", nullptr, "11%"},
      {"store.commission_updated", "Fresh Bakery", nullptr, "15%"},
      {"member.commission_updated", "Ahmed Samir", nullptr, "12%"},
      {"wallet.topup", "Ahmed Samir", nullptr, "50.00 EGP"},
      {"order.driver_paid_store", "Ahmed Samir", 5105, "SR-5105"},
      {"order.driver_unassigned", "Karim Nabil", 5107, "ORD-5107"},
      {"order.driver_assigned", "Ahmed Samir", 5108, "ORD-5108"},
      {"order.confirmed", "", 5101, "20 minutes"},
  };
  Json log = read("/delivery-office/audit-logs", office)["audit_logs"];
  // Entries from before the test may follow, so the log can be longer. The first ten are compared
  // one by one.
  ASSERT_GE(log.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].action);
    const Json& entry = log[i];
    EXPECT_EQ(text(entry, "action"), expected[i].action);
    EXPECT_EQ(text(entry, "actor_name"), "Hany Said");
    EXPECT_EQ(text(entry, "target_name"), expected[i].target);
    EXPECT_EQ(entry["order_id"], expected[i].order);
    EXPECT_NE(text(entry, "description").find(expected[i].says), std::string::npos) << text(entry, "description");
  }
  // The ticket's messages are signed by who wrote them.
  const std::string name = text(read("/user", office), "full_name");
  for (const char* ticket : {"9101", "9102"}) {
    const Json messages = read(QStringLiteral("/delivery-office/tickets/") + QLatin1String(ticket), office)["ticket"]["messages"];
    ASSERT_FALSE(messages.empty());
    // Unlike the log, a ticket keeps its newest message at the end, so the reply and the note just
    // sent are the last ones.
    EXPECT_EQ(text(messages.back(), "senderName"), name) << ticket;
  }
}

// ---- The request's language --------------------------------------------------------------------

// The texts found along `path` in `value`, "*" standing for every element of a list.
void textsAlong(const Json& value, const std::vector<std::string>& path, std::size_t at, QStringList& out) {
  // The end of the path is reached. A value that is not a string is dropped without a failure, so
  // a null or a number adds no text.
  if (at == path.size()) {
    if (value.is_string()) out << QString::fromStdString(value.get<std::string>());
    return;
  }
  // For {"orders", "*", "source_label"} the first step enters the list, this one visits each row,
  // and the last takes the row's label. A "*" on something that is no list gives nothing.
  if (path[at] == "*") {
    if (value.is_array()) {
      for (const Json& item : value) textsAlong(item, path, at + 1, out);
    }
    return;
  }
  if (!value.is_object()) return;
  // A missing key is not an error here. The caller checks that the paths of a page found some text
  // between them.
  const auto found = value.find(path[at]);
  if (found != value.end()) textsAlong(*found, path, at + 1, out);
}

// Arabic as a person reads it: no Latin letter at all (figures, names of nothing), or the first
// letter Arabic, names in Latin letters inside it.
bool readsAsArabic(const QString& text) {
  // The first letter decides. "12:30" has none and passes, an Arabic sentence with a Latin name
  // inside passes, and a text that opens with a Latin letter fails. Digits and signs before the
  // first letter are passed over.
  for (const QChar c : text) {
    if (c.script() == QChar::Script_Arabic) return true;
    if (c.isLetter()) return false;
  }
  return true;
}

bool holdsArabic(const QString& text) {
  // One Arabic character anywhere is enough, which makes this the strict test for English pages
  // and the loose one for showing that a text was translated.
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

TEST_F(DemoServiceAsRun, EveryTextTheServiceWritesComesInTheRequestsLanguage) {
  // For each account and page, the paths of the texts that the service writes itself. Names and
  // other stored data are left out, as they don't change with the language.
  const struct {
    const char* email;
    const char* path;
    std::vector<std::vector<std::string>> texts;
  } pages[] = {
      {kDemoSupportEmail, "/customer-service/dashboard",
       {{"stat_cards", "*", "label"}, {"stat_cards", "*", "value"}, {"recent_activity", "*", "title"},
        {"recent_activity", "*", "subtitle"}, {"recent_activity", "*", "time"}}},
      {kDemoSupportEmail, "/customer-service/orders/8101",
       {{"order", "tracking", "checkpoints", "*", "label"}, {"order", "tracking", "checkpoints", "*", "description"},
        {"order", "tracking", "eta"}, {"order", "tracking", "vehicle"}}},
      {kDemoOfficeEmail, "/delivery-office/dashboard", {{"alerts", "*", "message"}}},
      {kDemoOfficeEmail, "/delivery-office/audit-logs", {{"audit_logs", "*", "description"}}},
      {kDemoDeliveryEmail, "/delivery/orders/9104", {{"order", "timeline", "*", "label"}, {"order", "eta"}}},
      {kDemoAdminEmail, "/admin/orders?per_page=100", {{"orders", "*", "source_label"}}},
      {kDemoAdminEmail, "/admin/stores", {{"stores", "*", "status"}}},
      {kDemoAdminEmail, "/admin/stores/ST-101", {{"products", "*", "status"}}},
      {kDemoAdminEmail, "/admin/orders/1008", {{"order", "audit_trail", "*", "label"}, {"order", "audit_trail", "*", "summary"}}},
      {kDemoAdminEmail, "/notifications", {{"data", "*", "title"}, {"data", "*", "message"}}},
      {kDemoOfficeEmail, "/notifications", {{"data", "*", "title"}, {"data", "*", "message"}}},
      {kDemoSupportEmail, "/notifications", {{"data", "*", "title"}, {"data", "*", "message"}}},
      {kDemoDeliveryEmail, "/notifications", {{"data", "*", "title"}, {"data", "*", "message"}}},
      {kDemoDriverEmail, "/notifications", {{"data", "*", "title"}, {"data", "*", "message"}}},
      {kDemoCaptainEmail, "/notifications", {{"data", "*", "title"}, {"data", "*", "message"}}},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(std::string(page.email) + " " + page.path);
    const QByteArray token = signIn(page.email);
    // The same token is used for both languages, so the language has to come from the request and
    // not from the account or the sign-in.
    for (const char* language : {"ar", "en"}) {
      SCOPED_TRACE(language);
      const Json body = read(QString::fromLatin1(page.path), token, QByteArray(language));
      QStringList texts;
      for (const std::vector<std::string>& path : page.texts) textsAlong(body, path, 0, texts);
      // Without this a renamed key would leave nothing to check and the page would pass.
      EXPECT_FALSE(texts.isEmpty());
      for (const QString& shown : texts) {
        // The two directions are not alike: an Arabic text may hold names in Latin letters, but an
        // English one may hold no Arabic at all.
        if (std::string(language) == "ar") {
          EXPECT_TRUE(readsAsArabic(shown)) << shown.toStdString();
        } else {
          EXPECT_FALSE(holdsArabic(shown)) << shown.toStdString();
        }
      }
    }
  }
}

// ---- One world: a figure in two places is one record -----------------------------------------

QString digitsOf(const std::string& id) {
  QString digits;
  for (const QChar c : QString::fromStdString(id)) {
    // isDigit() also accepts the digits of other scripts, such as Arabic ones, so the second test
    // keeps plain ASCII digits only. "ST-101" becomes "101", and leading zeros stay: "DLV-0041"
    // becomes "0041".
    if (c.isDigit() && c.unicode() < 128) digits.append(c);
  }
  return digits;
}

// A time as the administration's pages write it, Cairo's "yyyy-MM-dd hh:mm".
QDateTime shownTime(const std::string& text) {
  const QDateTime read = QDateTime::fromString(QString::fromStdString(text), QStringLiteral("yyyy-MM-dd HH:mm"));
  // The text carries no zone, so the date and time read from it are placed in Cairo's. Without
  // this they would count as local time of the machine, and comparisons with UTC would be off
  // wherever the tests run outside Cairo.
  return QDateTime(read.date(), read.time(), QTimeZone("Africa/Cairo"));
}

// Walks from each store to each order on its page and opens it, noting the first pending order on
// the way. That order is cancelled at the end, after all pages were compared, and the store's page
// is read again to show that both draw on one record.
TEST_F(DemoServiceAsRun, EveryOrderOfAStoresPageOpensAndThePageFollowsIt) {
  const QByteArray admin = signIn(kDemoAdminEmail);
  QString pending;
  QString pendingStore;
  int opened = 0;
  for (const Json& row : storeRows(admin)) {
    const QString store = QString::fromStdString(text(row, "id"));
    Json page = read("/admin/stores/" + store, admin);
    for (const Json& listed : page.value("orders", Json::array())) {
      SCOPED_TRACE(store.toStdString() + " " + text(listed, "id"));
      // The store's page writes the order's id with letters, while the order page is addressed by
      // digits alone.
      const QString id = digitsOf(text(listed, "id"));
      Json order = read("/admin/orders/" + id, admin)["order"];
      EXPECT_EQ(order["seller"], page["store"]["name"]);
      EXPECT_DOUBLE_EQ(number(order, "total"), number(listed, "total"));
      // The first ten characters of the time are the date, the only part the store's page shows.
      EXPECT_EQ(text(order, "createdAt").substr(0, 10), text(listed, "date"));
      EXPECT_EQ(service.get("/admin/orders/" + id + "/tracking", admin).status, 200);
      // Only a pending order will do, because the step after the loop cancels it and its status
      // must visibly change.
      if (pending.isEmpty() && text(listed, "status") == "pending") {
        pending = id;
        pendingStore = store;
      }
      ++opened;
    }
  }
  EXPECT_GE(opened, 24);
  ASSERT_FALSE(pending.isEmpty());
  // Cancelled on its own page, the order reads cancelled on its store's page.
  EXPECT_EQ(service.send("POST", "/admin/orders/" + pending + "/cancel", admin, Json{{"reason", "Asked by phone."}}).status, 200);
  bool seen = false;
  // Read again after the cancellation; the pages read in the loop above still hold the old status.
  const Json after = read("/admin/stores/" + pendingStore, admin)["orders"];
  for (const Json& listed : after) {
    if (digitsOf(text(listed, "id")) != pending) continue;
    seen = true;
    EXPECT_EQ(text(listed, "status"), "cancelled");
  }
  // Without this the check inside the loop could be skipped unnoticed, if the cancelled order had
  // vanished from the store's page.
  EXPECT_TRUE(seen);
}

// Each block takes one person, compares the pages that show their figures, changes something and
// compares again. The second comparison is what tells shared records from copies that merely
// started out equal.
TEST_F(DemoServiceAsRun, OneUsersFiguresAreTheSameOnEveryPageBeforeAndAfterAChange) {
  {
    SCOPED_TRACE("a store's seller: the Sellers list and the seller's page count the store page's products and orders");
    const QByteArray admin = signIn(kDemoAdminEmail);
    // Reads everything anew on each call, so the same checks serve before and after the change.
    const auto compare = [&] {
      const Json sellers = read("/admin/sellers?per_page=100", admin)["sellers"];
      QSet<QString> compared;  // the list sends one row twice
      for (const Json& row : storeRows(admin)) {
        const Json store = read("/admin/stores/" + QString::fromStdString(text(row, "id")), admin)["store"];
        // A store and its seller share their number: the store "ST-101" belongs to the seller
        // "SLR-101".
        const std::string seller = "SLR-" + digitsOf(text(row, "id")).toStdString();
        SCOPED_TRACE(seller);
        const auto listed = std::find_if(sellers.begin(), sellers.end(), [&](const Json& entry) { return text(entry, "id") == seller; });
        // Needed before the iterator is used. A failed ASSERT leaves only this lambda, not the
        // test, so the code after compare() still runs.
        ASSERT_NE(listed, sellers.end());
        EXPECT_EQ((*listed)["storeName"], store["name"]);
        EXPECT_EQ((*listed)["products"], store["products"]);
        EXPECT_EQ((*listed)["orders"], store["orders"]);
        const Json page = read("/admin/sellers/" + QString::fromStdString(seller), admin)["seller"];
        EXPECT_EQ(page["products"], store["products"]);
        EXPECT_EQ(page["orders"], store["orders"]);
        compared << QString::fromStdString(seller);
      }
      // The set holds each seller once although the rows repeat one, so this counts fourteen
      // different stores.
      EXPECT_EQ(compared.size(), 14);
    };
    compare();
    // A product deleted from Nile Fresh Market is one fewer in its seller's row.
    EXPECT_EQ(service.send("DELETE", "/admin/products/501", admin).status, 200);
    compare();
  }
  {
    SCOPED_TRACE("the seller's home: its rating is the ratings page's, over every review listed");
    const QByteArray seller = signIn(kDemoSellerEmail);
    Json reviews = Json::array();
    Json first;
    for (int page = 1; page <= 10; ++page) {
      Json listed = read(QStringLiteral("/seller/ratings?page=%1").arg(page), seller);
      // The average, the total and the distribution are taken from the first page, and the reviews
      // of all pages are then counted to check them.
      if (page == 1) first = listed;
      for (const Json& review : listed["reviews"]) reviews.push_back(review);
      if (page >= listed["pagination"].value("last_page", 1)) break;
    }
    ASSERT_FALSE(reviews.empty());
    double stars = 0;
    int counts[6] = {};
    for (const Json& review : reviews) {
      stars += review.value("rating", 0);
      // The clamp keeps the index within 1 to 5, so a rating outside the range can't write past
      // the array. Slot 0 stays unused, which lets a rating be its own index.
      ++counts[std::clamp(review.value("rating", 0), 1, 5)];
    }
    // Rounded to one decimal as the page shows it: 13 stars over 3 reviews are 4.333, shown as
    // 4.3.
    const double average = std::round(stars / double(reviews.size()) * 10) / 10;
    EXPECT_DOUBLE_EQ(number(first, "avg"), average);
    EXPECT_EQ(first.value("total", -1), int(reviews.size()));
    for (const Json& share : first["distribution"]) {
      // The label begins with its number of stars, so its first character gives the rating. The
      // label must not be empty.
      const int rating = text(share, "label").front() - '0';
      // Each share is rounded to a whole percent by itself, halves away from zero: 3 reviews of 8
      // are 37.5 and must show as 38. The shares therefore need not add up to 100.
      EXPECT_EQ(share.value("percent", -1), int(std::lround(counts[rating] * 100.0 / double(reviews.size())))) << text(share, "label");
    }
    EXPECT_DOUBLE_EQ(number(read("/seller/dashboard", seller)["reviews"], "rating"), average);
    // A customer's page rates the store as their reviews do.
    const Json customers = read("/seller/customer-insights", seller)["customers"];
    for (const Json& row : customers) {
      SCOPED_TRACE(text(row, "customer"));
      const Json customer = read("/seller/customer-insights/" + QString::fromStdString(text(row, "customer_id")), seller)["customer"];
      double given = 0;
      int rated = 0;
      for (const Json& review : reviews) {
        // Reviews carry no customer id that is used here, so they are matched to the customer by
        // name.
        if (text(review, "customer") != text(row, "customer")) continue;
        given += review.value("rating", 0);
        ++rated;
      }
      if (rated == 0) {
        // A customer who never rated the store has no average; the page must say null and not 0,
        // which would read as a bad rating.
        EXPECT_TRUE(customer["seller_rating_avg"].is_null());
      } else {
        EXPECT_DOUBLE_EQ(number(customer, "seller_rating_avg"), std::round(given / rated * 10) / 10);
      }
    }
  }
  {
    SCOPED_TRACE("the office driver: their rate is their membership's, on their pages and on the office's");
    const QByteArray office = signIn(kDemoOfficeEmail);
    const QByteArray driver = signIn(kDemoDriverEmail);
    const std::int64_t driverId = read("/user", driver).value("id", std::int64_t(0));
    Json membership;
    const Json members = read("/delivery-office/members", office)["members"];
    for (const Json& member : members) {
      // The defaults 0 and -1 differ, so a member without a user id is never taken for the driver.
      // The member is found by the account's id, while the membership's own id is the one used to
      // change it below.
      if (member.value("user_id", std::int64_t(-1)) == driverId) membership = member;
    }
    ASSERT_TRUE(membership.is_object());
    const double rate = number(membership, "commission_rate");
    EXPECT_DOUBLE_EQ(number(read("/user", driver)["delivery_office_context"], "commission_rate"), rate);
    const Json settlements = read("/delivery-office/settlements", driver)["settlements"];
    for (const Json& settlement : settlements) {
      SCOPED_TRACE(text(settlement, "settlement_date"));
      // Each settlement the driver sees is checked against the rate of the membership before it is
      // changed.
      EXPECT_DOUBLE_EQ(number(settlement, "commission_rate"), rate);
      EXPECT_NEAR(number(settlement, "commission_amount"), number(settlement, "gross_collected") * rate / 100, 0.01);
    }
    EXPECT_EQ(service.send("PUT", "/delivery-office/members/" + QString::number(membership.value("id", 0)), office,
                           Json{{"commission_rate", 12}})
                  .status,
              200);
    // The driver's token is older than the change, yet the new rate shows, so the context is built
    // on each request and not kept from the sign-in.
    EXPECT_DOUBLE_EQ(number(read("/user", driver)["delivery_office_context"], "commission_rate"), 12);
  }
  {
    SCOPED_TRACE("the delivery worker: the administration's record of them is their finance page's");
    const QByteArray admin = signIn(kDemoAdminEmail);
    const QByteArray worker = signIn(kDemoDeliveryEmail);
    // Returns the balance so that the caller can compare it before and after. Because it returns a
    // value it can only use EXPECT; ASSERT works in functions that return nothing.
    const auto compare = [&] {
      const Json record = read("/admin/delivery/DLV-0041", admin)["delivery"];
      const Json finance = read("/delivery/finance", worker)["summary"];
      EXPECT_DOUBLE_EQ(number(record, "wallet"), number(finance, "balance"));
      EXPECT_DOUBLE_EQ(number(record, "cashOnHand"), number(finance, "cash_on_hand"));
      EXPECT_DOUBLE_EQ(number(record, "rating"), number(read("/delivery/dashboard", worker)["profile"], "rating_avg"));
      return number(finance, "balance");
    };
    // Taken before the top-up, which makes the check independent of the amount the demo data
    // starts with.
    const double before = compare();
    EXPECT_EQ(service.send("POST", "/admin/users/0041/wallet/topup", admin, Json{{"amount", 50}}).status, 200);
    EXPECT_DOUBLE_EQ(compare(), before + 50);
    // The newest movement comes first, so the top-up just made is at index 0.
    EXPECT_DOUBLE_EQ(number(read("/delivery/finance", worker)["transactions"][0], "amount"), 50);
  }
  {
    SCOPED_TRACE("the demo captain: the administration's record of them is their own pages'");
    const QByteArray admin = signIn(kDemoAdminEmail);
    const QByteArray captain = signIn(kDemoCaptainEmail);
    const auto compare = [&] {
      const Json home = read("/captain/rides/dashboard", captain);
      const Json record = read("/admin/rides/captains/501", admin)["captain"];
      EXPECT_EQ(record["is_online"], home["is_online"]);
      // The administration sends the rating as text and the captain's home as a number, so the
      // text is converted before the two are compared.
      EXPECT_DOUBLE_EQ(QString::fromStdString(text(record, "rating_avg")).toDouble(), number(home["captain"], "rating_avg"));
      EXPECT_EQ(record["completed_trips_count"], home["total_completed_trips"]);
      EXPECT_DOUBLE_EQ(number(record, "unpaid_commission_due"), number(home, "total_commission_due"));
    };
    compare();
    // The call flips the state, whichever it was, so compare() runs once with the captain online
    // and once offline. A record kept apart from the captain's own would then disagree.
    EXPECT_EQ(service.send("POST", "/captain/rides/toggle-online", captain, Json{{"lat", 30.0444}, {"lng", 31.2357}}).status, 200);
    compare();
  }
}

// Makes five changes of different kinds as the administrator, then reads the log. It checks what
// each entry says, its time against the machine's clock and against the order's own record, and at
// last its Arabic wording.
TEST_F(DemoServiceAsRun, TheAdministrationsActivityLogRecordsWhatTheAdministratorDid) {
  const QByteArray admin = signIn(kDemoAdminEmail);
  const std::string actor = text(read("/user", admin), "full_name");
  const auto change = [&](const QByteArray& method, const char* path, const Json& body) {
    const DemoAnswer answer = service.send(method, QString::fromLatin1(path), admin, body);
    // Dividing by 100 accepts any status from 200 to 299, as some of these requests may answer 201
    // or another success.
    EXPECT_EQ(answer.status / 100, 2) << method.toStdString() << " " << path << ": " << answer.body.toStdString();
  };
  // The calls run from oldest to newest and the table below lists them the other way round, as the
  // log does; the two must be changed together.
  change("POST", "/admin/sellers/302/approve", nullptr);
  change("POST", "/admin/delivery/402/reject", nullptr);
  change("PUT", "/admin/stores/ST-101/working-hours", Json{{"custom_working_hours", "Open from 8:00 AM to 10:00 PM"}});
  change("POST", "/admin/orders/1042/confirm", Json{{"prep_minutes", 20}});
  change("POST", "/admin/notifications/broadcast/41/approve", nullptr);

  // Newest first: each with who did it, what it touched and what it did, at the run's time.
  const struct {
    const char* action;
    const char* type;
    const char* id;
    // A part of the summary that names what was touched, such as the seller's store or the new
    // hours.
    const char* says;
  } expected[] = {
      {"notification.broadcast.approved", "notification_broadcast", "41", ""},
      {"order.confirmed", "order", "1042", "ORD-1042"},
      {"store.updated", "store", "ST-101", "Open from 8:00 AM to 10:00 PM"},
      {"delivery.rejected", "delivery", "402", "Youssef Adel"},
      {"seller.approved", "seller", "302", "Nile Pharmacy Zamalek"},
  };
  Json log = read("/admin/audit-logs", admin)["logs"];
  ASSERT_GE(log.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].action);
    const Json& entry = log[i];
    EXPECT_EQ(text(entry, "action"), expected[i].action);
    EXPECT_EQ(text(entry, "entity_type"), expected[i].type);
    EXPECT_EQ(text(entry, "entity_id"), expected[i].id);
    EXPECT_EQ(text(entry, "actor_name"), actor);
    EXPECT_NE(text(entry, "summary").find(expected[i].says), std::string::npos) << text(entry, "summary");
    const QDateTime at = shownTime(text(entry, "created_at"));
    // The log writes times to the minute, which alone can hide 59 seconds. Two minutes leave room
    // for that and for the time the requests take.
    EXPECT_LT(std::abs(at.secsTo(QDateTime::currentDateTimeUtc())), 120) << text(entry, "created_at");
  }
  // One clock: the log's time of the confirmation is the order's.
  const Json confirmed = read("/admin/orders/1042", admin)["order"];
  // Entry 1 is the confirmation, the second newest change. Both times are cut to the minute, so
  // two moments a second apart can still lie one minute apart in writing.
  EXPECT_LE(std::abs(shownTime(text(log[1], "created_at")).secsTo(shownTime(text(confirmed, "confirmed_at")))), 60);
  // What the run recorded reads in Arabic on an Arabic page.
  Json arabic = read("/admin/audit-logs", admin, "ar")["logs"];
  // Starts at 1, so the entry of the broadcast is left out of the language check.
  for (std::size_t i = 1; i < std::size(expected); ++i) EXPECT_TRUE(holdsArabic(QString::fromStdString(text(arabic[i], "summary"))));
}

// Compares times with the clock of the run, then fetches pictures and looks at what they show.
// Demo data with fixed dates would fail the first part, and one placeholder used for every car
// would fail the last.
TEST_F(DemoServiceAsRun, LiveTimesAreTheRunsAndEveryPictureShowsItsThing) {
  const QByteArray admin = signIn(kDemoAdminEmail);
  // Taken once, before the requests, so all times in this test are measured from the same moment.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  {
    SCOPED_TRACE("order 1033 on its way: its courier's position is of now, its lines' pictures are served");
    const Json tracking = read("/admin/orders/1033/tracking", admin);
    EXPECT_LT(std::abs(shownTime(text(tracking["driver"], "updated_at")).secsTo(now)), 120) << tracking.dump();
    const Json order = read("/admin/orders/1033", admin)["order"];
    ASSERT_FALSE(order["lineItems"].empty());
    for (const Json& line : order["lineItems"]) {
      SCOPED_TRACE(text(line, "name"));
      EXPECT_FALSE(text(line, "image").empty());
      // The failure is already recorded; going on would only request the service's bare origin.
      if (text(line, "image").empty()) continue;
      // Picture paths start at the root of the server and not under the API, so they are joined to
      // origin() instead of being passed as an API path.
      const DemoAnswer picture = service.get(service.origin() + QString::fromStdString(text(line, "image")));
      EXPECT_EQ(picture.status, 200);
      EXPECT_TRUE(picture.contentType.startsWith("image/")) << picture.contentType.toStdString();
    }
  }
  {
    SCOPED_TRACE("the orders board: what waits was placed in the last hours, nothing after now");
    for (int page = 1; page <= 5; ++page) {
      const Json listed = read(QStringLiteral("/admin/orders?per_page=100&page=%1").arg(page), admin);
      for (const Json& row : listed["orders"]) {
        const QDateTime placed = shownTime(text(row, "createdAt"));
        SCOPED_TRACE(row["id"].dump() + " " + text(row, "createdAt"));
        // `now` was taken at the start of the test, so an order placed while it runs may lie
        // slightly ahead; one minute is allowed for that.
        EXPECT_GE(placed.secsTo(now), -60) << "placed after now";
        if (text(row, "status") == "pending") {
          // Only orders that still wait are held to this limit. Finished and cancelled ones may be
          // of any age.
          EXPECT_LT(placed.secsTo(now), 24 * 3600) << "waiting for more than a day";
        }
      }
      if (page >= listed["pagination"].value("last_page", 1)) break;
    }
  }
  {
    SCOPED_TRACE("every captain's car photo shows the car of their record: its model and its plate's number");
    int shown = 0;
    const Json captains = read("/admin/rides/captains", admin)["data"];
    for (const Json& captain : captains) {
      const std::string photo = text(captain, "vehicle_image_url");
      // Captains without a photo are passed over; the count after the loop makes sure enough
      // photos were looked at.
      if (photo.empty()) continue;
      SCOPED_TRACE(text(captain["user"], "full_name"));
      const DemoAnswer picture = service.get(service.origin() + QString::fromStdString(photo));
      ASSERT_EQ(picture.status, 200);
      // The body is searched as text, so the photo must be a drawing in a text format that spells
      // out the model and the plate's number.
      const QString drawn = QString::fromUtf8(picture.body);
      // Section -1 is the last word of the vehicle's name, taken as its model: "Make Model" gives
      // "Model".
      const QString model = QString::fromStdString(text(captain, "vehicle_name")).section(QLatin1Char(' '), -1);
      EXPECT_TRUE(drawn.contains(model)) << model.toStdString();
      EXPECT_TRUE(drawn.contains(digitsOf(text(captain, "plate_number")))) << text(captain, "plate_number");
      ++shown;
    }
    EXPECT_GE(shown, 6);
  }
}

// ---- One office, one seller, one person ---------------------------------------------------------

// The members of an office's list by the number of their account.
std::map<std::int64_t, Json> membersByAccount(const Json& members) {
  std::map<std::int64_t, Json> byAccount;
  for (const Json& member : members) {
    const Json& user = member.value("user", Json::object());
    // The account's number stands either in the row itself or in its nested user, depending on who
    // sends the list. Both forms end up under one key, so the office's list and the
    // administration's can be compared. If an account appears twice, the later row replaces the
    // earlier.
    byAccount[member.contains("user_id") ? member.value("user_id", std::int64_t(0)) : user.value("id", std::int64_t(0))] = member;
  }
  return byAccount;
}

// Compares the office as its manager, its driver and the administration see it, first untouched
// and then after changes from both sides. Each change must appear on the pages of the side that
// did not make it.
TEST_F(DemoServiceAsRun, TheDemoOfficeIsOneRecordForItsManagerAndForTheAdministration) {
  const QByteArray office = signIn(kDemoOfficeEmail);
  const QByteArray admin = signIn(kDemoAdminEmail);
  const QByteArray driver = signIn(kDemoDriverEmail);
  // Taken from the manager's own record, so the administration's page is opened for the very
  // office the manager runs.
  const QString officeId = QString::number(read("/user", office)["delivery_office_context"].value("office_id", 0));
  const QString page = "/admin/delivery-offices/" + officeId;

  // What each side shows of the office: its name and default, its people with their roles, states,
  // phones and wallets, its linked stores, and the drivers its orders, days and wallet log name.
  const auto compare = [&] {
    const Json own = read("/delivery-office/me", office)["office"];
    const Json shown = read(page, admin);
    Json listed;
    const Json offices = read("/admin/delivery-offices", admin)["offices"];
    for (const Json& row : offices) {
      // The list writes the office's id with letters around the number, so only the digits are
      // compared.
      if (digitsOf(text(row, "id")) == officeId) listed = row;
    }
    ASSERT_TRUE(listed.is_object());
    EXPECT_EQ(listed["name"], own["name"]);
    EXPECT_EQ(shown["office"]["name"], own["name"]);
    EXPECT_EQ(read("/user", driver)["delivery_office_context"]["office_name"], own["name"]);
    EXPECT_DOUBLE_EQ(number(shown["office"], "default_commission_rate"), number(own, "default_commission_rate"));

    const std::map<std::int64_t, Json> mine = membersByAccount(read("/delivery-office/members", office)["members"]);
    const std::map<std::int64_t, Json> theirs = membersByAccount(shown["members"]);
    ASSERT_FALSE(mine.empty());
    // With equal sizes, and each of the manager's members found on the other side below, neither
    // list can hold a member the other lacks.
    EXPECT_EQ(mine.size(), theirs.size());
    QSet<QString> names;
    for (const auto& [account, member] : mine) {
      SCOPED_TRACE(member.dump());
      const auto other = theirs.find(account);
      ASSERT_NE(other, theirs.end());
      for (const char* key : {"role", "status"}) EXPECT_EQ(member[key], other->second[key]) << key;
      for (const char* key : {"name", "phone"}) EXPECT_EQ(member["user"][key], other->second["user"][key]) << key;
      // Wallets are compared for drivers only; for other roles no balance is expected to agree.
      if (text(member, "role") == "driver") {
        EXPECT_DOUBLE_EQ(number(member, "wallet_balance"), number(other->second, "wallet_balance"));
      }
      names << QString::fromStdString(text(member["user"], "name"));
    }
    for (const Json& order : shown["orders"]) {
      // An order without a driver is allowed. One that names a driver must name a member of the
      // office, matched by name because the row has no account to go by here.
      if (!text(order, "driver").empty()) {
        EXPECT_TRUE(names.contains(QString::fromStdString(text(order, "driver")))) << order.dump();
      }
    }
    for (const Json& day : shown["settlements"]) EXPECT_TRUE(theirs.count(day.value("delivery_id", std::int64_t(0)))) << day.dump();
    for (const Json& operation : shown["charging_operations"]) {
      // Each wallet movement must belong to a current member, so removing a driver must not leave
      // rows here that point to nobody.
      EXPECT_TRUE(theirs.count(operation.value("driver_id", std::int64_t(0)))) << operation.dump();
    }

    QStringList ownStores;
    QStringList theirStores;
    const Json stores = read("/delivery-office/stores", office)["stores"];
    for (const Json& store : stores) ownStores << QString::fromStdString(text(store, "store_name"));
    for (const Json& store : shown["stores"]) theirStores << QString::fromStdString(text(store, "store_name"));
    EXPECT_FALSE(ownStores.isEmpty());
    // Equal string lists have the same entries in the same order, so both pages must also sort the
    // stores alike.
    EXPECT_EQ(ownStores, theirStores);
  };
  compare();

  // Whoever changes the office, both sides show it.
  const Json free = read("/admin/users?role=delivery&unassigned_delivery_office=true", admin)["users"];
  // The member added next has to be a delivery account without an office, so at least one must be
  // free.
  ASSERT_FALSE(free.empty());
  const DemoAnswer added = service.send("POST", page + "/members", admin,
                                        Json{{"user_id", free[0]["id"]}, {"role", "driver"}, {"status", "active"}});
  ASSERT_EQ(added.status, 201) << added.body.toStdString();
  compare();
  Json waiting;
  const Json members = read("/delivery-office/members", office)["members"];
  for (const Json& member : members) {
    // Keeps the last pending member. The one the administration just added is active and so can't
    // be picked.
    if (text(member, "status") == "pending") waiting = member;
  }
  ASSERT_TRUE(waiting.is_object());
  EXPECT_EQ(service.send("DELETE", "/delivery-office/members/" + QString::number(waiting.value("id", 0)), office).status, 200);
  // Changes from the manager's side: a pending member removed, a driver's wallet topped up and new
  // defaults. The compare() after them reads all of it from the administration's side.
  EXPECT_EQ(service.send("POST", "/delivery-office/members/74/topup-wallet", office, Json{{"amount", 50}, {"action", "topup"}}).status, 200);
  EXPECT_EQ(service.send("PUT", "/delivery-office/settings", office, Json{{"default_commission_rate", 11}, {"default_max_active_orders", 4}}).status,
            200);
  compare();
  const Json log = read(page, admin)["charging_operations"];
  ASSERT_FALSE(log.empty());
  // The wallet log is newest first. The manager made the top-up, and the administration reads it
  // here.
  EXPECT_DOUBLE_EQ(number(log[0], "amount"), 50) << "the manager's top-up heads the administration's wallet log";
  const Json renamed = read(page, admin)["office"];
  // The code is sent back as it was read, so only the name changes.
  EXPECT_EQ(service.send("PUT", page, admin, Json{{"name", "Cairo Express Downtown"}, {"code", renamed["code"]}}).status, 200);
  // The store's seller id is looked up at this moment, as the first store still linked. After it
  // is unlinked, compare() must find the shorter list on both sides.
  EXPECT_EQ(service.send("DELETE", page + "/stores/" + QString::fromStdString(read(page, admin)["stores"][0]["seller_id"].dump()), admin).status,
            200);
  compare();
  // compare() only shows that the sides agree; this shows that they agree on the new name.
  EXPECT_EQ(text(read("/delivery-office/me", office)["office"], "name"), "Cairo Express Downtown");
}

// Approves one seller and one courier and refuses another seller. The approved must then be found
// among the sellers and the delivery partners with the details they applied with, the refused must
// not, and the approved must have left the waiting lists.
TEST_F(DemoServiceAsRun, AnApprovedApplicationJoinsTheSellersOrTheDeliveryPartners) {
  const QByteArray admin = signIn(kDemoAdminEmail);
  const Json sellers = read("/admin/pending/sellers", admin)["sellers"];
  const Json couriers = read("/admin/pending/delivery", admin)["delivery"];
  // One application is approved and another refused, so two must be waiting.
  ASSERT_GE(sellers.size(), 2u);
  ASSERT_GE(couriers.size(), 2u);
  // These refer into the lists read above. The lists are never read again under the same names, so
  // they keep what the applicants sent after the service has moved the records.
  const Json& seller = sellers[0];
  const Json& refused = sellers[1];
  const Json& courier = couriers[0];
  EXPECT_EQ(service.send("POST", "/admin/sellers/" + digitsOf(text(seller, "id")) + "/approve", admin).status, 200);
  EXPECT_EQ(service.send("POST", "/admin/sellers/" + digitsOf(text(refused, "id")) + "/reject", admin).status, 200);
  EXPECT_EQ(service.send("POST", "/admin/delivery/" + digitsOf(text(courier, "id")) + "/approve", admin).status, 200);

  {
    SCOPED_TRACE(text(seller, "storeName"));
    Json row;
    const Json rows = read("/admin/sellers?per_page=100", admin)["sellers"];
    for (const Json& listed : rows) {
      // Checked against every seller, by store name, as a refused application has no seller number
      // to search for.
      EXPECT_NE(listed["storeName"], refused["storeName"]) << "a refused application joins nothing";
      if (listed["storeName"] == seller["storeName"]) row = listed;
    }
    ASSERT_TRUE(row.is_object());
    EXPECT_EQ(row["name"], seller["name"]);
    EXPECT_EQ(row["email"], seller["email"]);
    EXPECT_EQ(text(row, "status"), "Active");
    // The list row is not enough: the new seller must also have a page, under the id that the list
    // gives.
    EXPECT_EQ(read("/admin/sellers/" + QString::fromStdString(text(row, "id")), admin)["seller"]["storeName"], seller["storeName"]);
  }
  {
    SCOPED_TRACE(text(courier, "name"));
    const Json listed = read("/admin/delivery?search=" + QString::fromStdString(text(courier, "phone")), admin)["delivery"];
    // Searching by the courier's phone must find this one partner and nobody else, so the approval
    // did not create the record twice.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["full_name"], courier["name"]);
    const Json record = read("/admin/delivery/" + QString::fromStdString(text(listed[0], "id")), admin)["delivery"];
    EXPECT_EQ(record["name"], courier["name"]);
    EXPECT_EQ(text(record, "status"), "active");
  }
  const Json pendingSellers = read("/admin/pending/sellers", admin)["sellers"];
  const Json pendingCouriers = read("/admin/pending/delivery", admin)["delivery"];
  // Compared by the application's id from before the approval. The refused seller is not looked
  // for here.
  for (const Json& row : pendingSellers) EXPECT_NE(row["id"], seller["id"]);
  for (const Json& row : pendingCouriers) EXPECT_NE(row["id"], courier["id"]);
}

TEST_F(DemoServiceAsRun, ADeliveryWorkerHasOnePhoneOnEveryPageThatShowsIt) {
  const QByteArray admin = signIn(kDemoAdminEmail);
  const QByteArray office = signIn(kDemoOfficeEmail);
  // The board is read once for both workers. That is enough, since it only serves to find which
  // orders a worker carries; the phone itself is read afresh from each order.
  Json board = Json::array();
  for (int page = 1; page <= 5; ++page) {
    const Json listed = read(QStringLiteral("/admin/orders?per_page=100&page=%1").arg(page), admin);
    for (const Json& row : listed["orders"]) board.push_back(row);
    if (page >= listed["pagination"].value("last_page", 1)) break;
  }
  // Every page that shows the worker's phone shows the one of their own profile.
  const auto compare = [&](const char* email, const QByteArray& token) {
    SCOPED_TRACE(email);
    const Json profile = read("/delivery-profiles/me", token)["user"];
    const std::string phone = text(profile, "phone");
    ASSERT_FALSE(phone.empty());
    // A delivery worker has two numbers: this one of the delivery profile, used by the partner
    // pages and the orders, and the account's own id further down, used by the office's members.
    // They must not be mixed up.
    const std::int64_t partner = read("/user", token)["delivery_profile"].value("id", std::int64_t(0));
    // Pads the number to four digits with zeros, so partner 41 is looked up as "DLV-0041".
    const QString key = QStringLiteral("DLV-%1").arg(partner, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(text(read("/admin/delivery/" + key, admin)["delivery"], "phone"), phone);
    const Json rows = read("/admin/delivery?search=" + key, admin)["delivery"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(text(rows[0], "phone"), phone);
    int carried = 0;
    for (const Json& row : board) {
      if (row.value("driver_id", std::int64_t(0)) != partner) continue;
      EXPECT_EQ(text(read("/admin/orders/" + QString::fromStdString(row["id"].dump()), admin)["order"], "driver_phone"), phone) << row["id"];
      ++carried;
    }
    // Without an order of theirs on the board the check in the loop would never run, so each
    // worker must carry at least one.
    EXPECT_GT(carried, 0) << "an order of the board carries them";
    const std::int64_t account = read("/user", token).value("id", std::int64_t(0));
    const std::map<std::int64_t, Json> members = membersByAccount(read("/delivery-office/members", office)["members"]);
    // Not every delivery worker belongs to the office, so a missing member is no failure.
    if (const auto member = members.find(account); member != members.end()) {
      EXPECT_EQ(text(member->second["user"], "phone"), phone);
    }
    const Json users = read("/admin/users?search=" + QString::fromLatin1(email), admin)["users"];
    for (const Json& user : users) EXPECT_EQ(text(user, "phone"), phone);
    const Json cairo = read("/admin/governorate-admins/3101/oversight", admin)["delivery_drivers_list"];
    for (const Json& listed : cairo) {
      // This list is matched by the full name; a worker who is not in it is simply not checked.
      if (listed["name"] == profile["full_name"]) {
        EXPECT_EQ(text(listed, "phone"), phone) << "Cairo's drivers";
      }
    }
  };
  const QByteArray worker = signIn(kDemoDeliveryEmail);
  const QByteArray driver = signIn(kDemoDriverEmail);
  compare(kDemoDeliveryEmail, worker);
  compare(kDemoDriverEmail, driver);
  // A new phone saved on the profile is the phone everywhere.
  EXPECT_EQ(service.send("PUT", "/delivery-profiles/me", worker, Json{{"phone", "01099990000"}}).status, 200);
  // compare() measures the pages against the profile, so it would also pass if nothing had been
  // saved. This pins the profile to the new number first.
  EXPECT_EQ(text(read("/delivery-profiles/me", worker)["user"], "phone"), "01099990000");
  compare(kDemoDeliveryEmail, worker);
}

// Checks the link between a seller's status and their store's visibility in two ways: as the demo
// data has it, for every store, and then as it follows a block and its removal.
TEST_F(DemoServiceAsRun, ASellersBlockHidesTheirStoreAndTheHiddenStoresSellerIsTheBlockedOne) {
  const QByteArray admin = signIn(kDemoAdminEmail);
  const auto sellerOf = [&](const std::string& store) {
    const std::string id = "SLR-" + digitsOf(store).toStdString();
    const Json rows = read("/admin/sellers?per_page=100", admin)["sellers"];
    for (const Json& row : rows) {
      if (text(row, "id") == id) return row;
    }
    // Null when no seller has the store's number; the caller asserts an object before using it.
    return Json();
  };
  int hidden = 0;
  for (const Json& row : storeRows(admin)) {
    SCOPED_TRACE(text(row, "id"));
    const Json seller = sellerOf(text(row, "id"));
    ASSERT_TRUE(seller.is_object());
    const bool active = row.value("is_active", false);
    // A hidden store must have a blocked seller and a visible one an active seller, so both
    // directions are tested by the same line.
    EXPECT_EQ(text(seller, "status"), active ? "Active" : "Blocked");
    // Adds 1 for a store that is not active and 0 otherwise. At least one is needed below, or the
    // blocked case would go untested.
    hidden += !active;
  }
  EXPECT_GE(hidden, 1);
  // Blocked, a seller's store is hidden; unblocked, it shows again.
  for (const char* step : {"block", "unblock"}) {
    SCOPED_TRACE(step);
    EXPECT_EQ(service.send("POST", QStringLiteral("/admin/sellers/105/%1").arg(QLatin1String(step)), admin, Json{{"permanent", true}}).status, 200);
    // The order of the steps matters: the block must come first, so that the second round shows a
    // hidden store coming back.
    const bool blocked = std::string(step) == "block";
    EXPECT_EQ(text(sellerOf("ST-105"), "status"), blocked ? "Blocked" : "Active");
    EXPECT_EQ(read("/admin/stores/ST-105", admin)["store"]["is_active"], !blocked);
    // The list is read again in each round, so the list and the store's own page are both seen
    // after the step.
    for (const Json& row : storeRows(admin)) {
      if (text(row, "id") == "ST-105") {
        EXPECT_EQ(row["is_active"], !blocked);
      }
    }
  }
}

// Learns which pictures belong to each product from the store's page, then opens the store's
// orders and checks that their lines use those same pictures.
TEST_F(DemoServiceAsRun, EveryProductPictureOfAStoreShowsItsOwnProduct) {
  const QByteArray admin = signIn(kDemoAdminEmail);
  const Json page = read("/admin/stores/ST-101", admin);
  // A product may have several pictures, so each product id keeps a list; an order line may show
  // any one of them.
  QHash<qint64, QStringList> pictures;
  for (const Json& product : page["products"]) {
    const QString name = QString::fromStdString(text(product, "name")).toLower();
    for (const Json& image : product.value("images", Json::array())) {
      const QString address = QString::fromStdString(image.get<std::string>());
      SCOPED_TRACE(name.toStdString() + " " + address.toStdString());
      // The picture's address names its kind, which is the product's.
      const QString kind = address.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0).section(QLatin1Char('-'), 0, 0);
      // The kind is cut out of the address in three steps: "/storage/demo/bread-2.svg" gives
      // "bread-2.svg", then "bread-2", then "bread". The product's name, in lower case, must
      // contain it.
      EXPECT_TRUE(name.contains(kind)) << "the picture of another kind";
      const DemoAnswer picture = service.get(service.origin() + address);
      EXPECT_EQ(picture.status, 200);
      // The drawing is searched as text for the same word, so the file must show the kind that its
      // address claims.
      EXPECT_TRUE(QString::fromUtf8(picture.body).contains(kind, Qt::CaseInsensitive)) << "drawn as its kind";
      pictures[product.value("id", qint64(0))] << address;
    }
  }
  EXPECT_GE(pictures.size(), 4);
  // An order of the store shows each line with its product's own picture.
  int lines = 0;
  for (const Json& listed : page["orders"]) {
    const Json order = read("/admin/orders/" + digitsOf(text(listed, "id")), admin)["order"];
    for (const Json& line : order["lineItems"]) {
      SCOPED_TRACE(text(line, "name"));
      const QStringList own = pictures.value(line.value("product_id", qint64(0)));
      // A line whose product has no picture on the store's page must show none; a general
      // placeholder would fail here.
      if (own.isEmpty()) {
        EXPECT_TRUE(text(line, "image").empty());
      } else {
        EXPECT_TRUE(own.contains(QString::fromStdString(text(line, "image"))));
        ++lines;
      }
    }
  }
  // Makes sure that at least one line went through the check with a real picture.
  EXPECT_GT(lines, 0);
}

// ---- One order, one record ------------------------------------------------------------------

// The order references of an answer: every object's "order_id" (or "orderId"), and the "id" of the
// objects of a list of orders, each with the object that names it.
void orderReferences(const Json& value, const std::string& list, std::vector<std::pair<std::string, Json>>& out) {
  // Walks the whole answer and copies each object that names an order into `out`. The copies
  // outlive the answer, so callers may pass a temporary.
  if (value.is_object()) {
    Json reference;
    for (const char* key : {"order_id", "orderId"}) {
      // A null reference is ignored. If an object has both spellings, the second one wins.
      if (value.contains(key) && !value[key].is_null()) reference = value[key];
    }
    // A bare "id" is an order's only inside one of these lists; elsewhere it may be a customer's
    // or a ticket's. `list` is the key the array was found under, and it is handed on unchanged to
    // the array's elements.
    if (reference.is_null() && value.contains("id") &&
        (list == "orders" || list == "active_orders" || list == "completed_orders" || list == "unassigned_orders" ||
         list == "recent_orders")) {
      reference = value["id"];
    }
    // Ids come as texts or as numbers and leave as text. Any other type counts as no reference.
    const std::string id = reference.is_string() ? reference.get<std::string>() : reference.is_number() ? reference.dump() : "";
    if (!id.empty()) out.emplace_back(id, value);
    // Goes on into the object even if it was an order itself, so orders named deeper inside are
    // found too.
    for (const auto& [key, item] : value.items()) orderReferences(item, key, out);
  } else if (value.is_array()) {
    for (const Json& item : value) orderReferences(item, list, out);
  }
}

// A rate as the stores' card shows it: a fraction of one, or a percentage above 1.
double shownRate(const Json& rate) {
  // 0.15 and 15 both read as 15, and exactly 1 counts as a whole, so it reads as 100. A store
  // without a rate has 0.
  if (!rate.is_number()) return 0;
  const double value = rate.get<double>();
  return value <= 1 ? value * 100 : value;
}

// Takes the orders from each store's invoice preview and opens each on the office's order page, so
// an invoice can't list an order that belongs to another store or was never delivered.
TEST_F(DemoServiceAsRun, EveryOrderOfAStoresInvoiceIsThatStoresOrderOnItsPage) {
  const QByteArray office = signIn(kDemoOfficeEmail);
  int invoiced = 0;
  const Json officeStores = read("/delivery-office/stores", office)["stores"];
  for (const Json& store : officeStores) {
    SCOPED_TRACE(text(store, "store_name"));
    const Json preview = read("/delivery-office/store-remittances/preview?seller_id=" + QString::fromStdString(store["seller_id"].dump()), office);
    for (const Json& listed : preview["orders"]) {
      SCOPED_TRACE(text(listed, "display_id"));
      const Json order = read("/delivery-office/orders/" + QString::fromStdString(text(listed, "order_id")), office)["order"];
      EXPECT_EQ(text(order, "display_id"), text(listed, "display_id"));
      EXPECT_EQ(text(order, "seller_name"), text(store, "store_name"));
      EXPECT_EQ(text(order, "customer_name"), text(listed, "customer"));
      EXPECT_DOUBLE_EQ(number(order, "total_amount"), number(listed, "collected_amount"));
      // The store's gross sales are the total without the delivery fee: an order of 120 with a fee
      // of 20 is invoiced as 100. The collected amount above is the full 120.
      EXPECT_DOUBLE_EQ(number(order, "total_amount") - number(order, "delivery_fee"), number(listed, "gross_sales"));
      EXPECT_TRUE(text(order, "status") == "delivered" || text(order, "status") == "completed") << text(order, "status");
      ++invoiced;
    }
  }
  // Summed over all stores. It guards against previews that are all empty, which would pass the
  // loop unchecked.
  EXPECT_GE(invoiced, 4);
}

// Collects the order references from every page of the office, opens each order and compares what
// the row said with the order's page. The ids gathered are then held against the administration's
// view of the same office.
TEST_F(DemoServiceAsRun, EveryOrderTheOfficesPagesListOpensAsTheSameOrder) {
  const QByteArray office = signIn(kDemoOfficeEmail);
  const QByteArray admin = signIn(kDemoAdminEmail);
  QStringList pages = {"/delivery-office/dashboard", "/delivery-office/orders?status_group=active",
                       "/delivery-office/orders?status_group=completed", "/delivery-office/orders?status_group=cancelled",
                       "/delivery-office/settlements", "/delivery-office/reviews", "/delivery-office/audit-logs",
                       "/delivery-office/deductions-review", "/delivery-office/tickets?page=1&per_page=20",
                       "/delivery-office/tickets?page=2&per_page=20"};
  const Json memberRows = read("/delivery-office/members", office)["members"];
  for (const Json& member : memberRows) {
    // The members and stores are added from their lists, so a new one in the demo data is covered
    // without a change here.
    pages << "/delivery-office/members/" + QString::number(member.value("id", 0));
  }
  const Json officeStores = read("/delivery-office/stores", office)["stores"];
  for (const Json& store : officeStores) {
    pages << "/delivery-office/store-remittances/preview?seller_id=" + QString::fromStdString(store["seller_id"].dump());
  }
  int opened = 0;
  QSet<QString> ids;
  for (const QString& page : pages) {
    std::vector<std::pair<std::string, Json>> references;
    orderReferences(read(page, office), "", references);
    for (const auto& [id, listed] : references) {
      SCOPED_TRACE(page.toStdString() + " lists " + id);
      const DemoAnswer answer = service.get("/delivery-office/orders/" + QString::fromStdString(id), office);
      // An order that does not open ends the test, since there is nothing to compare the row with.
      ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
      const Json order = answer.json()["order"];
      // What the list says of the order is what its page says.
      if (listed.contains("display_id") && !text(listed, "display_id").empty()) {
        EXPECT_EQ(text(order, "display_id"), text(listed, "display_id"));
      }
      // Each pair is the key used in a row and the key of the same fact on the order's page.
      // Several spellings lead to one fact, as the pages name the store and the people
      // differently.
      for (const auto& [key, shown] : {std::pair{"customer", "customer_name"}, std::pair{"customer_name", "customer_name"},
                                       std::pair{"seller", "seller_name"}, std::pair{"store_name", "seller_name"},
                                       std::pair{"driver", "driver_name"}, std::pair{"driver_name", "driver_name"}}) {
        // Names are compared only in rows that also show the order's number; in other objects the
        // same keys may speak of something else, such as who wrote a ticket.
        if (!text(listed, key).empty() && listed.contains("display_id")) {
          EXPECT_EQ(text(order, shown), text(listed, key)) << key;
        }
      }
      if (listed.contains("total_amount")) {
        EXPECT_DOUBLE_EQ(number(order, "total_amount"), number(listed, "total_amount"));
      }
      ids << QString::fromStdString(id);
      ++opened;
    }
  }
  // Counts different orders, not references, as the same order is named on several pages.
  EXPECT_GE(ids.size(), 30);
  // The administration's page of the office lists the same orders, which open there too.
  const QString officeId = QString::number(read("/user", office)["delivery_office_context"].value("office_id", 0));
  const Json officeOrders = read("/admin/delivery-offices/" + officeId, admin)["orders"];
  for (const Json& listed : officeOrders) {
    SCOPED_TRACE(text(listed, "display_id"));
    // The administration may show only orders that the manager was also shown on one of the
    // office's own pages.
    EXPECT_TRUE(ids.contains(QString::fromStdString(text(listed, "order_id"))));
    const DemoAnswer answer = service.get("/admin/orders/" + QString::fromStdString(text(listed, "order_id")), admin);
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const Json order = answer.json()["order"];
    EXPECT_EQ(text(order, "customer"), text(listed, "customer"));
    EXPECT_DOUBLE_EQ(number(order, "total"), number(listed, "total_amount"));
  }
}

// A money text as the administration's lists write it ("EGP 1,250.50"), or a number.
double shownAmount(const Json& value) {
  if (value.is_number()) return value.get<double>();
  // "EGP 1,250.50" loses the currency and the comma and becomes 1250.5. A value that is neither a
  // number nor a readable text gives 0.
  const QString text = QString::fromStdString(value.is_string() ? value.get<std::string>() : "").remove(QStringLiteral("EGP")).remove(QLatin1Char(','));
  return text.trimmed().toDouble();
}

TEST_F(DemoServiceAsRun, EveryOrderTheAdministrationAndTheSellerListOpensAsTheSameOrder) {
  const struct {
    const char* email;
    // Both roles go through the same steps, so what differs between them is kept in the table:
    // where an order opens and what its page calls the customer and the total.
    const char* order;  // the role's order page, before the order's digits
    const char* customer;
    const char* total;
  } roles[] = {{kDemoAdminEmail, "/admin/orders/", "customer", "total"}, {kDemoSellerEmail, "/seller/orders/", "customerName", "total"}};
  for (const auto& role : roles) {
    SCOPED_TRACE(role.email);
    const QByteArray token = signIn(role.email);
    QStringList pages;
    // Compared as std::string, because two char pointers would be compared by address and not by
    // text.
    if (std::string(role.email) == kDemoAdminEmail) {
      pages << "/admin/ratings?page=1" << "/admin/ratings?page=2" << "/notifications";
      const Json customers = read("/admin/customers?per_page=100", token)["customers"];
      for (const Json& customer : customers) pages << "/admin/customers/" + QString::fromStdString(customer["id"].dump());
      const Json admins = read("/admin/governorate-admins", token)["admins"];
      for (const Json& admin : admins) pages << "/admin/governorate-admins/" + QString::fromStdString(admin["id"].dump()) + "/oversight";
      const Json offices = read("/admin/delivery-offices", token)["offices"];
      for (const Json& office : offices) pages << "/admin/delivery-offices/" + digitsOf(text(office, "id"));
    } else {
      pages << "/seller/cash-remittances" << "/seller/ratings?page=1" << "/seller/ratings?page=2" << "/notifications";
      const Json customers = read("/seller/customer-insights", token)["customers"];
      for (const Json& customer : customers) pages << "/seller/customer-insights/" + QString::fromStdString(text(customer, "customer_id"));
    }
    int opened = 0;
    for (const QString& page : pages) {
      std::vector<std::pair<std::string, Json>> references;
      orderReferences(read(page, token), "", references);
      for (const auto& [id, listed] : references) {
        SCOPED_TRACE(page.toStdString() + " lists " + id);
        // Lists may write the id with letters, as in "ORD-1042", while the page is addressed with
        // the digits.
        const DemoAnswer answer = service.get(QString::fromLatin1(role.order) + digitsOf(id), token);
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        const Json body = answer.json();
        // One role's answer wraps the order in "order" and another's may be the order itself, so
        // both shapes are accepted.
        const Json order = body.contains("order") ? body["order"] : body;
        for (const char* key : {"customer", "customer_name"}) {
          if (!text(listed, key).empty()) {
            EXPECT_EQ(text(order, role.customer), text(listed, key)) << key;
          }
        }
        for (const char* key : {"total", "total_amount", "amount"}) {
          if (listed.contains(key)) {
            // One side may write the amount as text with its currency and the other as a number;
            // both are brought to a number first.
            EXPECT_DOUBLE_EQ(shownAmount(order[role.total]), shownAmount(listed[key])) << key;
          }
        }
        ++opened;
      }
    }
    // Counted for each role, so a role whose pages name no orders can't pass on the strength of
    // the other.
    EXPECT_GE(opened, 10);
  }
  // The returns are the store's orders too.
  const QByteArray seller = signIn(kDemoSellerEmail);
  const Json returns = read("/seller/returns-refunds", seller)["items"];
  ASSERT_FALSE(returns.empty());
  for (const Json& item : returns) {
    SCOPED_TRACE(item["id"].dump());
    const Json order = read("/seller/orders/" + QString::fromStdString(item["id"].dump()), seller);
    // Refers into `order`, which lives until the end of the round, so no copy is needed.
    const Json& shown = order.contains("order") ? order["order"] : order;
    EXPECT_EQ(text(shown, "customerName"), text(item, "customer"));
    EXPECT_DOUBLE_EQ(shownAmount(shown["total"]), shownAmount(item["total"]));
  }
}

// The seller's board gains an order every two minutes; a demo left running for a day never gives
// one of them the id of an order the office's pages hold.
TEST_F(DemoServiceAsRun, TheSellersNewOrdersTakeNoIdAnotherOrderHoldsHoweverLongTheDemoRuns) {
  const QByteArray office = signIn(kDemoOfficeEmail);
  // The orders are worked out in this process for each elapsed time, so a day of the demo is
  // checked without waiting for it.
  const QDateTime start = QDateTime::currentDateTimeUtc();
  QSet<QString> ids;
  // Steps of 2400 seconds bring 20 new orders each, fewer than the 25 that the list keeps, so no
  // order slips out between two steps. A whole day makes 86400 / 120 + 1 = 721 of them, which is
  // why at least 700 ids are expected.
  for (qint64 elapsed = 0; elapsed <= 24 * 3600; elapsed += 20 * 120) {
    for (const Json& order : demoSellerOrdersAt(elapsed, start)) ids << QString::fromStdString(order["id"].dump());
  }
  ASSERT_GE(ids.size(), 700);
  for (const QString& id : ids) {
    SCOPED_TRACE(id.toStdString());
    // A 404 means that the office knows no order by that number, so the seller's new order can't
    // be mistaken for one of the office's.
    EXPECT_EQ(service.get("/delivery-office/orders/" + id, office).status, 404);
  }
}

// An order status in one vocabulary: the roles write a delivered or cancelled order in words of
// their own ("Completed", "Canceled by customer").
std::string statusCode(std::string status) {
  // Brings labels and codes to one form: "Out for delivery" becomes "out_for_delivery", and
  // "Canceled by customer" becomes "canceled_by_customer", which the prefix test below turns into
  // "cancelled". Both spellings of the word are accepted, whatever follows.
  QString code = QString::fromStdString(status).trimmed().toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
  if (code == QLatin1String("completed")) return "delivered";
  if (code.startsWith(QLatin1String("canceled")) || code.startsWith(QLatin1String("cancelled"))) return "cancelled";
  return code.toStdString();
}

// What a role's order page says of an order: its store, customer, total and status.
struct OrderFacts {
  // The HTTP status of the answer. The other fields are filled only for 200, so it has to be
  // looked at first; the comparison leaves it out.
  int answered = 0;
  std::string store;
  std::string customer;
  double total = 0;
  std::string status;
  std::string dump() const { return store + " / " + customer + " / " + std::to_string(total) + " / " + status; }
  bool operator==(const OrderFacts& other) const {
    // Totals may differ by less than half a hundredth, because one role sends text and another a
    // number.
    return store == other.store && customer == other.customer && std::abs(total - other.total) < 0.005 && status == other.status;
  }
};
// GoogleTest finds this function by its argument's type and uses it to print the facts when a
// comparison fails, instead of raw bytes.
void PrintTo(const OrderFacts& facts, std::ostream* out) { *out << facts.dump(); }

// Where a role opens an order and what its answer calls each fact, so one function can read the
// pages of all roles.
struct OrderPage {
  const char* email;
  const char* path;  // before the order's digits
  const char* store;  // null: the signed-in seller's own store
  const char* customer;
  const char* total;
  const char* status;
};

// The customer service must stay first, as the test below takes entry 0 for the desk's page. For
// the others the order only decides which role's answer the rest are compared with.
const OrderPage kOrderPages[] = {
    {kDemoSupportEmail, "/customer-service/orders/", "seller", "customer", "total", "status_raw"},
    {kDemoAdminEmail, "/admin/orders/", "seller", "customer", "total", "status"},
    {kDemoOfficeEmail, "/delivery-office/orders/", "seller_name", "customer_name", "total_amount", "status"},
    {kDemoSellerEmail, "/seller/orders/", nullptr, "customerName", "total", "status"},
};

// The customer service, the office, the seller and the administration: an id that one of them
// lists is one order on the order page of each of them that opens it.
TEST_F(DemoServiceAsRun, AnOrderIdIsOneOrderOnTheDesksPagesAndOnEveryOtherRoles) {
  QHash<QString, QByteArray> tokens;
  for (const OrderPage& page : kOrderPages) tokens.insert(page.email, signIn(page.email));
  // The seller's order page does not name the store, since it is always the seller's own; the name
  // comes from the profile.
  const std::string sellerStore = text(read("/seller-profiles/me", tokens.value(kDemoSellerEmail)), "store_name");
  const auto facts = [&](const OrderPage& page, const QString& id) {
    OrderFacts facts;
    const DemoAnswer answer = service.get(QString::fromLatin1(page.path) + id, tokens.value(page.email));
    facts.answered = answer.status;
    // A role that may not open the order leaves the facts empty. That is a normal case for the
    // caller, not a failure.
    if (answer.status != 200) return facts;
    const Json body = answer.json();
    const Json order = body.contains("order") ? body["order"] : body;
    facts.store = page.store ? text(order, page.store) : sellerStore;
    facts.customer = text(order, page.customer);
    facts.total = shownAmount(order.value(page.total, Json()));
    // Prefers the field named in the table and falls back to "status" if it is empty, then brings
    // the word to the common vocabulary so that roles with different wording can agree.
    facts.status = statusCode(text(order, page.status).empty() ? text(order, "status") : text(order, page.status));
    return facts;
  };

  // Every order the desk lists: its orders, its customers' pages and its tickets.
  const QByteArray desk = tokens.value(kDemoSupportEmail);
  std::vector<std::pair<std::string, Json>> listed;
  // The rows are wrapped in an object under "orders" because a bare "id" counts as an order's only
  // inside a list of that name.
  orderReferences(Json{{"orders", everyRow("/customer-service/orders", "orders", desk)}}, "", listed);
  for (const Json& customer : everyRow("/customer-service/customers", "customers", desk)) {
    orderReferences(read("/customer-service/customers/" + QString::fromStdString(text(customer, "id")), desk), "", listed);
  }
  for (const Json& ticket : everyRow("/customer-service/tickets", "tickets", desk)) {
    // The list of tickets may tell less than a ticket's own page, so each is opened to find the
    // order it concerns. The same is done for the customers above.
    orderReferences(read("/customer-service/tickets/" + QString::fromStdString(text(ticket, "id")), desk), "", listed);
  }
  QSet<QString> deskIds;
  for (const auto& [id, row] : listed) {
    const QString digits = digitsOf(id);
    SCOPED_TRACE("the desk lists " + id);
    // The desk must be able to open every order that it lists itself; for other roles a refusal is
    // accepted further down.
    const OrderFacts shown = facts(kOrderPages[0], digits);
    EXPECT_EQ(shown.answered, 200);
    if (shown.answered != 200) continue;
    if (!text(row, "seller").empty()) {
      // Rows leave out what their page doesn't show, so a fact is compared only if the row carries
      // it.
      EXPECT_EQ(shown.store, text(row, "seller"));
    }
    if (!text(row, "customer").empty()) {
      EXPECT_EQ(shown.customer, text(row, "customer"));
    }
    if (row.contains("total")) {
      EXPECT_NEAR(shown.total, shownAmount(row["total"]), 0.005);
    }
    deskIds << digits;
  }
  ASSERT_GE(deskIds.size(), 30);

  // Every order the other roles list, beside the desk's.
  QSet<QString> ids = deskIds;
  // The orders of the other roles join the same set, so an order that only one role lists is still
  // tried on all four pages.
  for (const Json& row : everyRow("/admin/orders", "orders", tokens.value(kDemoAdminEmail))) ids << QString::fromStdString(row["id"].dump());
  for (const char* group : {"active", "completed", "cancelled"}) {
    const Json rows = read(QStringLiteral("/delivery-office/orders?status_group=") + group, tokens.value(kDemoOfficeEmail))["orders"];
    for (const Json& row : rows) {
      ids << QString::fromStdString(text(row, "order_id"));
    }
  }
  for (const Json& row : everyRow("/seller/orders", "orders", tokens.value(kDemoSellerEmail))) ids << QString::fromStdString(row["id"].dump());
  for (const QString& id : ids) {
    SCOPED_TRACE("order " + id.toStdString());
    // The first role that opens the order sets the facts, and the later ones are compared with
    // them. Comparing with one reference is enough: if all equal it, they equal each other.
    std::optional<OrderFacts> first;
    std::string firstRole;
    int opened = 0;
    for (const OrderPage& page : kOrderPages) {
      const OrderFacts shown = facts(page, id);
      if (shown.answered != 200) continue;
      ++opened;
      if (!first) {
        first = shown;
        firstRole = page.email;
        continue;
      }
      EXPECT_EQ(shown, *first) << page.email << " opens " << shown.dump() << ", " << firstRole << " " << first->dump();
    }
    // Every id came from somebody's list, so at least one role must be able to open it.
    EXPECT_GE(opened, 1);
  }
}

TEST_F(DemoServiceAsRun, AStoresRateIsTheOneItsInvoiceUsesAndAChangeShowsOnBoth) {
  const QByteArray office = signIn(kDemoOfficeEmail);
  // The rate the card shows, which its invoice charges: the store's commission, none while the
  // commission is taken from the driver.
  const auto compare = [&] {
    const Json officeStores = read("/delivery-office/stores", office)["stores"];
    for (const Json& store : officeStores) {
      SCOPED_TRACE(text(store, "store_name"));
      // A store whose commission is collected from the driver owes none itself, so its rate counts
      // as 0 whatever percentage is stored.
      const double rate = store.value("collect_commission_from_delivery", false) ? 0.0 : shownRate(store["seller_commission_percent"]);
      const Json preview =
          read("/delivery-office/store-remittances/preview?seller_id=" + QString::fromStdString(store["seller_id"].dump()), office);
      EXPECT_DOUBLE_EQ(number(preview, "commission_percent"), rate);
      double invoice = 0;
      for (const Json& order : preview["orders"]) {
        EXPECT_DOUBLE_EQ(number(order, "commission_percent"), rate) << text(order, "display_id");
        // Rounded to the piastre.
        EXPECT_NEAR(number(order, "commission_amount"), number(order, "gross_sales") * rate / 100, 0.0051) << text(order, "display_id");
        // An order that was already invoiced still appears in the list with its commission but
        // must not be charged a second time.
        if (!order.value("already_invoiced", false)) invoice += number(order, "commission_amount");
      }
      // The sum is taken over amounts that are already rounded, so the invoice must be the total
      // of the lines it shows, within the same small margin.
      EXPECT_NEAR(number(preview, "invoice_amount"), invoice, 0.0051);
    }
  };
  compare();
  // Sent as a fraction: 0.14 must come back as 14 percent in the preview and as "14%" in the log.
  const DemoAnswer changed = service.send("PUT", "/delivery-office/stores/501/commission", office,
                                          Json{{"seller_commission_percent", 0.14}, {"collect_commission_from_delivery", false},
                                               {"product_markup_percent", nullptr}});
  ASSERT_EQ(changed.status, 200);
  EXPECT_DOUBLE_EQ(number(read("/delivery-office/store-remittances/preview?seller_id=501", office), "commission_percent"), 14);
  EXPECT_NE(text(read("/delivery-office/audit-logs", office)["audit_logs"][0], "description").find("14%"), std::string::npos);
  // Run again over all stores, so the change must reach the card and the orders of this store and
  // leave the others consistent.
  compare();
}

// ---- Counts that are their lists' -------------------------------------------------------------

// A figure as a page writes it: a number, or a text such as "1,284" or "94%"; one the service
// leaves out reads as 0.
double shownCount(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_null()) return 0;
  // "1,284" becomes 1284 and "94%" becomes 94. A value of some other type, such as a list, becomes
  // -1, which no count can match.
  return QString::fromStdString(value.is_string() ? value.get<std::string>() : "-1").remove(QLatin1Char(',')).remove(QLatin1Char('%')).toDouble();
}

// One count a page shows beside the count of the rows of the list it counts.
struct CountedFigure {
  // Names the page and the figure, and is printed if the two numbers differ.
  std::string figure;
  double shown;
  double counted;
};

template <typename Rows, typename Keep>
double countOf(const Rows& rows, Keep keep) {
  // Returned as a double, because the figures are compared as doubles with what the pages show.
  return double(std::count_if(rows.begin(), rows.end(), keep));
}

void expectCounted(const std::vector<CountedFigure>& figures) {
  // The comparisons wait until all pages were read, so one run lists every wrong figure. The
  // traces of the blocks have ended by then, which is why each figure carries its own name.
  for (const CountedFigure& figure : figures) EXPECT_DOUBLE_EQ(figure.shown, figure.counted) << figure.figure;
}

// Reads the home of each role and the full lists behind it, and pairs every figure with the number
// of rows that it claims to count. Only reads are made, so the blocks don't influence each other.
TEST_F(DemoServiceAsRun, EveryCountAHomeShowsIsTheCountOfTheListItCounts) {
  std::vector<CountedFigure> figures;
  {
    SCOPED_TRACE("the customer-service home");
    const QByteArray desk = signIn(kDemoSupportEmail);
    std::map<std::string, double> cards;
    const Json shownCards = read("/customer-service/dashboard", desk)["stat_cards"];
    // The cards are looked up by their label, so their order on the home doesn't matter.
    for (const Json& card : shownCards) cards[text(card, "label")] = shownCount(card["value"]);
    // A card that is missing gives -1, and a missing total below gives -2, so two absent values
    // never count as equal.
    const auto card = [&](const char* label) { return cards.count(label) ? cards[label] : -1; };
    const Json tickets = everyRow("/customer-service/tickets", "tickets", desk);
    const Json orders = everyRow("/customer-service/orders", "orders", desk);
    const auto closed = [](const Json& ticket) { return text(ticket, "statusCode") == "resolved" || text(ticket, "statusCode") == "closed"; };
    // The desk writes its times in UTC.
    const std::string today = QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate).toStdString();
    figures.push_back({"desk: Customers", card("Customers"),
                       double(read("/customer-service/customers?per_page=1", desk)["pagination"].value("total", -2))});
    // Open means every ticket that is neither resolved nor closed, so an escalated ticket is
    // counted here and again under the escalations.
    figures.push_back({"desk: Open tickets", card("Open tickets"), countOf(tickets, [&](const Json& t) { return !closed(t); })});
    figures.push_back({"desk: Resolved", card("Resolved"), countOf(tickets, closed)});
    figures.push_back({"desk: Escalations", card("Escalations"),
                       countOf(tickets, [](const Json& t) { return text(t, "statusCode") == "escalated"; })});
    figures.push_back({"desk: Orders today", card("Orders today"),
                       countOf(orders, [&](const Json& o) { return text(o, "createdAt").substr(0, 10) == today; })});
  }
  // The same checks serve both administrators. Each one's home must count that administrator's own
  // lists, so the Cairo home can't show figures of the whole country.
  for (const char* email : {kDemoAdminEmail, "gov.cairo@demo.kivo"}) {
    SCOPED_TRACE(email);
    const std::string who = email;
    const QByteArray admin = signIn(email);
    Json home = read("/admin/dashboard", admin);
    const Json board = everyRow("/admin/orders", "orders", admin);
    // True if the row's code is one of those given. The groups below are built on it, and the home
    // and its reports are counted with the same groups.
    const auto status = [](const Json& row, std::initializer_list<const char*> codes) {
      return std::any_of(codes.begin(), codes.end(), [&](const char* code) { return text(row, "status_code") == code; });
    };
    const auto pending = [&](const Json& row) { return status(row, {"pending", "awaiting_payment"}); };
    const auto preparing = [&](const Json& row) { return status(row, {"confirmed", "accepted", "preparing", "prep_started"}); };
    const auto onTheWay = [&](const Json& row) { return status(row, {"assigned_to_delivery", "picked_up", "out_for_delivery"}); };
    const auto completed = [&](const Json& row) { return status(row, {"delivered", "completed"}); };
    const auto cancelled = [&](const Json& row) { return status(row, {"cancelled", "deleted"}); };
    // The board writes Cairo's time, so the day must be Cairo's too. Near midnight this differs
    // from the UTC day used for the desk above.
    const std::string today = QDateTime::currentDateTime().toTimeZone(QTimeZone("Africa/Cairo")).date().toString(Qt::ISODate).toStdString();
    Json& orders = home["orders"];
    figures.push_back({who + ": Total orders", shownCount(orders["total"]), double(board.size())});
    figures.push_back({who + ": Pending orders", shownCount(orders["pending"]), countOf(board, pending)});
    figures.push_back({who + ": Completed orders", shownCount(orders["completed"]), countOf(board, completed)});
    figures.push_back({who + ": Orders today", shownCount(orders["today"]),
                       countOf(board, [&](const Json& row) { return text(row, "createdAt").substr(0, 10) == today; })});
    Json& breakdown = home["reporting"]["orders"];
    figures.push_back({who + ": reports, pending", shownCount(breakdown["pending"]), countOf(board, pending)});
    figures.push_back({who + ": reports, preparing", shownCount(breakdown["preparing"]), countOf(board, preparing)});
    figures.push_back({who + ": reports, assigned to delivery", shownCount(breakdown["assignedToDelivery"]), countOf(board, onTheWay)});
    figures.push_back({who + ": reports, completed", shownCount(breakdown["completed"]), countOf(board, completed)});
    figures.push_back({who + ": reports, cancelled", shownCount(breakdown["cancelled"]), countOf(board, cancelled)});
    for (const char* payment : {"pending", "paid", "failed", "refunded"}) {
      figures.push_back({who + ": reports, payments " + payment, shownCount(home["reporting"]["payments"][payment]),
                         countOf(board, [&](const Json& row) { return text(row, "payment_status") == payment; })});
    }
    figures.push_back({who + ": reports, unassigned delivery", shownCount(home["reporting"]["risks"]["unassignedDeliveryOrders"]),
                       countOf(board, [&](const Json& row) {
                         // An order waits for a driver if it is confirmed or being prepared, has
                         // no "driver_id" at all and is to be delivered. An order that the
                         // customer collects needs no driver and isn't counted.
                         return preparing(row) && !row.contains("driver_id") && text(row, "fulfillment_type") == "delivery";
                       })});
    Json stores = Json::array();
    std::set<std::string> seen;
    for (const Json& row : storeRows(admin)) {
      // insert() reports whether the id was new, so a store that the list repeats is kept once and
      // the counts below are of different stores.
      if (seen.insert(text(row, "id")).second) stores.push_back(row);
    }
    figures.push_back({who + ": reports, inactive stores", shownCount(home["reporting"]["risks"]["inactiveStores"]),
                       countOf(stores, [](const Json& row) { return row["is_active"] == Json(false); })});
    const Json products = everyRow("/admin/products", "products", admin);
    const auto active = [](const Json& row) { return text(row, "status") == "Active"; };
    // Five pieces or fewer are low, so a stock of 5 counts and 6 doesn't. A product without a
    // stock figure counts as 0 and so as low.
    const auto low = [](const Json& row) { return row.value("stock_quantity", 0) <= 5; };
    figures.push_back({who + ": Total products", shownCount(home["products"]["total"]), double(products.size())});
    figures.push_back({who + ": products, active", shownCount(home["products"]["active"]), countOf(products, active)});
    figures.push_back({who + ": products, inactive", shownCount(home["products"]["inactive"]),
                       countOf(products, [&](const Json& row) { return !active(row); })});
    figures.push_back({who + ": products, low stock", shownCount(home["products"]["lowStock"]), countOf(products, low)});
    figures.push_back({who + ": reports, low stock", shownCount(home["reporting"]["risks"]["lowStockProducts"]), countOf(products, low)});
    Json& users = home["users"];
    figures.push_back({who + ": customers", shownCount(users["customers"]),
                       double(read("/admin/customers?per_page=1", admin)["pagination"].value("total", -2))});
    figures.push_back({who + ": stores", shownCount(users["sellers"]), double(stores.size())});
    figures.push_back({who + ": delivery", shownCount(users["delivery"]),
                       double(read("/admin/delivery?per_page=1", admin)["pagination"].value("total", -2))});
    // Checks the total against the four kinds shown on the same home; of these, the first three
    // are checked against their lists above.
    figures.push_back({who + ": users, the sum of their kinds", shownCount(users["total"]),
                       shownCount(users["customers"]) + shownCount(users["sellers"]) + shownCount(users["delivery"]) +
                           shownCount(users["admins"])});
  }
  {
    SCOPED_TRACE("the seller's home");
    const QByteArray seller = signIn(kDemoSellerEmail);
    // A new order joins the board every two minutes: the home is read between two reads of the list.
    const auto today = [&] {
      double count = 0;
      double revenue = 0;
      for (const Json& row : everyRow("/seller/orders", "orders", seller)) {
        const QDateTime created = QDateTime::fromString(QString::fromStdString(text(row, "created_at")), Qt::ISODate);
        // The order's time is turned into this machine's local time before its date is compared
        // with the local date.
        if (created.toLocalTime().date() != QDate::currentDate()) continue;
        ++count;
        // A cancelled order still counts among the day's orders but adds nothing to the revenue.
        if (statusCode(text(row, "status")) != "cancelled") revenue += number(row, "total");
      }
      return std::pair{count, revenue};
    };
    const auto before = today();
    Json home = read("/seller/dashboard", seller);
    const auto after = today();
    const double shown = shownCount(home["orders"]["today"]);
    // If an order arrives between the reads, the home agrees with only one of them: with 12
    // before, 13 on the home and 13 after, the later count is used. If it matches neither, the
    // earlier one is used and the comparison fails.
    figures.push_back({"seller: orders today", shown, shown == after.first ? after.first : before.first});
    // Chosen by the number of orders and not by the revenue, so both figures are compared with the
    // same read of the list.
    figures.push_back({"seller: revenue today", shownCount(home["orders"]["revenueToday"]),
                       shown == after.first ? after.second : before.second});
    figures.push_back({"seller: low stock", shownCount(home["products"]["lowStock"]),
                       double(read("/seller/inventory-alerts?per_page=1", seller)["pagination"].value("total", -2))});
  }
  {
    SCOPED_TRACE("the delivery office's home");
    const QByteArray office = signIn(kDemoOfficeEmail);
    Json home = read("/delivery-office/dashboard", office);
    const Json members = read("/delivery-office/members", office)["members"];
    const auto driving = [](const Json& member) { return text(member, "role") == "driver" && text(member, "status") == "active"; };
    figures.push_back({"office: active orders", shownCount(home["summary"]["active_orders"]),
                       double(read("/delivery-office/orders?status_group=active", office)["orders"].size())});
    figures.push_back({"office: pending members", shownCount(home["summary"]["pending_members"]),
                       countOf(members, [](const Json& m) { return text(m, "status") == "pending"; })});
    // A driver is live while active and not paused. With the paused drivers counted below, this
    // splits the active drivers into two groups without overlap.
    figures.push_back({"office: live drivers", shownCount(home["summary"]["live_drivers"]),
                       countOf(members, [&](const Json& m) { return driving(m) && !m.value("accepting_orders_paused", false); })});
    // An alert is checked only if the home shows it, so the absence of one is not a failure.
    for (const Json& alert : home["alerts"]) {
      if (text(alert, "type") == "paused_drivers") {
        figures.push_back({"office: paused drivers", shownCount(alert["count"]),
                           countOf(members, [&](const Json& m) { return driving(m) && m.value("accepting_orders_paused", false); })});
      }
      if (text(alert, "type") == "dispatch_backlog") {
        figures.push_back({"office: waiting orders", shownCount(alert["count"]), double(home["unassigned_orders"].size())});
      }
    }
  }
  {
    SCOPED_TRACE("the delivery worker's home");
    const QByteArray worker = signIn(kDemoDeliveryEmail);
    Json home = read("/delivery/dashboard", worker);
    const Json active = read("/delivery/orders", worker)["orders"];
    const Json done = read("/delivery/orders?mode=completed", worker)["orders"];
    // When each ended, as its timeline tells.
    double today = 0, cancelledToday = 0, month = 0;
    for (const Json& row : done) {
      const Json order = read("/delivery/orders/" + QString::fromStdString(row["id"].dump()), worker)["order"];
      const Json timeline = order.value("timeline", Json::array());
      // The last entry of the timeline gives the time the order ended, so an order without a
      // timeline can't be counted and ends the test.
      ASSERT_FALSE(timeline.empty()) << row.dump();
      const QDateTime ended = QDateTime::fromString(QString::fromStdString(text(timeline.back(), "at")), Qt::ISODate).toLocalTime();
      const QDate now = QDate::currentDate();
      const bool cancelled = text(row, "status") == "cancelled";
      // The condition picks which of the two counters grows, so a finished order counts as either
      // completed or cancelled today. The month's counter takes both kinds.
      if (ended.date() == now) (cancelled ? cancelledToday : today) += 1;
      if (ended.date().year() == now.year() && ended.date().month() == now.month()) month += 1;
    }
    const auto delivered = [](const Json& row) { return text(row, "status") == "delivered"; };
    const auto cancelled = [](const Json& row) { return text(row, "status") == "cancelled"; };
    figures.push_back({"delivery: the shift's completed orders", shownCount(home["shift_summary"]["completed_orders"]), today});
    figures.push_back({"delivery: the shift's cancelled orders", shownCount(home["shift_summary"]["cancelled_orders"]), cancelledToday});
    figures.push_back({"delivery: the month's operations", shownCount(home["cards"]["total_operations_this_month"]), month});
    figures.push_back({"delivery: completed", shownCount(home["performance"]["completed_count"]), countOf(done, delivered)});
    figures.push_back({"delivery: cancelled", shownCount(home["performance"]["cancelled_count"]), countOf(done, cancelled)});
    // The accepted orders are all those that ended, delivered or cancelled, plus those still
    // active in the state "accepted". Active orders in other states are not added.
    figures.push_back({"delivery: accepted", shownCount(home["performance"]["accepted_count"]),
                       double(done.size()) + countOf(active, [](const Json& row) { return text(row, "status") == "accepted"; })});
  }
  expectCounted(figures);
}

// Compares the count on each row or tile with the rows of the list it opens, for stores,
// customers, governorate administrators and the customers of the seller and the desk.
TEST_F(DemoServiceAsRun, EveryCountATileOrATabShowsIsTheCountOfTheRowsItHolds) {
  std::vector<CountedFigure> figures;
  const QByteArray admin = signIn(kDemoAdminEmail);
  // A page without the list counts as 0 rows, so a tile that shows 0 may go with a list left out.
  const auto rowsOf = [](const Json& page, const char* key) { return double(page.value(key, Json::array()).size()); };
  for (const Json& row : storeRows(admin)) {
    Json page = read("/admin/stores/" + QString::fromStdString(text(row, "id")), admin);
    figures.push_back({text(row, "id") + ": orders", shownCount(row["orders"]), rowsOf(page, "orders")});
    // The list's figure and the page's own figure are each held against the rows, so a failure
    // tells which of the two is wrong.
    figures.push_back({text(row, "id") + ": its page's orders", shownCount(page["store"]["orders"]), rowsOf(page, "orders")});
    figures.push_back({text(row, "id") + ": products", shownCount(row["products"]), rowsOf(page, "products")});
  }
  for (const Json& row : everyRow("/admin/customers", "customers", admin)) {
    Json page = read("/admin/customers/" + QString::fromStdString(row["id"].dump()), admin);
    figures.push_back({"customer " + row["id"].dump() + ": orders", shownCount(row["orders"]), rowsOf(page, "orders")});
    figures.push_back({"customer " + row["id"].dump() + ": its page's orders", shownCount(page["customer"]["totalOrders"]), rowsOf(page, "orders")});
  }
  // Each governorate administrator's oversight: every tab counts the rows it holds, and Cairo's
  // are the rows its administrator's own pages list.
  const Json governors = read("/admin/governorate-admins", admin)["admins"];
  for (const Json& row : governors) {
    const std::string who = "oversight " + row["id"].dump();
    Json record = read("/admin/governorate-admins/" + QString::fromStdString(row["id"].dump()) + "/oversight", admin);
    const Json recent = record["recent_orders"];
    const auto in = [](const Json& order, std::initializer_list<const char*> codes) {
      // The status goes through statusCode() first, so "Completed" counts as delivered and both
      // spellings of cancelled are one.
      return std::any_of(codes.begin(), codes.end(), [&](const char* code) { return statusCode(text(order, "status")) == code; });
    };
    figures.push_back({who + ": orders", shownCount(record["orders_stats"]["total_orders"]), rowsOf(record, "recent_orders")});
    figures.push_back({who + ": delivered", shownCount(record["orders_stats"]["delivered_orders"]),
                       countOf(recent, [&](const Json& o) { return in(o, {"delivered"}); })});
    figures.push_back({who + ": cancelled", shownCount(record["orders_stats"]["canceled_orders"]),
                       countOf(recent, [&](const Json& o) { return in(o, {"cancelled", "deleted"}); })});
    // Active is whatever is neither delivered, cancelled nor deleted. The three groups therefore
    // cover every row once and add up to the total above.
    figures.push_back({who + ": active", shownCount(record["orders_stats"]["active_orders"]),
                       countOf(recent, [&](const Json& o) { return !in(o, {"delivered", "cancelled", "deleted"}); })});
    figures.push_back({who + ": stores", shownCount(record["stores_stats"]["total_stores"]), rowsOf(record, "stores_list")});
    figures.push_back({who + ": top-ups", shownCount(record["topups_stats"]["total_topups_count"]), rowsOf(record, "recent_topups")});
    figures.push_back({who + ": captains", shownCount(record["captains_stats"]["total_captains"]), rowsOf(record, "captains_list")});
    // The administrators' list repeats two figures of the record, so these two lines compare
    // figure with figure; the record itself was compared with its rows above.
    figures.push_back({who + ": the list's orders", shownCount(row["total_orders"]), shownCount(record["orders_stats"]["total_orders"])});
    figures.push_back({who + ": the list's stores", shownCount(row["stores_count"]), shownCount(record["stores_stats"]["total_stores"])});
    // The Cairo administrator can sign in here, so the record is also compared with what that
    // account's own pages list. The others are checked only within their record.
    if (text(row, "email") == "gov.cairo@demo.kivo") {
      const QByteArray cairo = signIn("gov.cairo@demo.kivo");
      figures.push_back({who + ": Cairo's orders board", shownCount(record["orders_stats"]["total_orders"]),
                         double(everyRow("/admin/orders", "orders", cairo).size())});
      figures.push_back({who + ": Cairo's stores", shownCount(record["stores_stats"]["total_stores"]),
                         double(read("/admin/stores", cairo)["pagination"].value("total", -2))});
    }
  }
  {
    const QByteArray seller = signIn(kDemoSellerEmail);
    const Json customers = read("/seller/customer-insights", seller)["customers"];
    for (const Json& row : customers) {
      Json page = read("/seller/customer-insights/" + QString::fromStdString(text(row, "customer_id")), seller);
      const std::string who = "seller's customer " + text(row, "customer");
      figures.push_back({who + ": orders", shownCount(row["orders_count"]), rowsOf(page, "orders")});
      figures.push_back({who + ": its page's orders", shownCount(page["customer"]["orders_count"]), rowsOf(page, "orders")});
      // Delivered and cancelled are counted among the rows of the customer's page; orders in other
      // states are in the total but in neither of these.
      figures.push_back({who + ": delivered", shownCount(page["customer"]["delivered_count"]),
                         countOf(page["orders"], [](const Json& o) { return statusCode(text(o, "status")) == "delivered"; })});
      figures.push_back({who + ": cancelled", shownCount(page["customer"]["cancelled_count"]),
                         countOf(page["orders"], [](const Json& o) { return statusCode(text(o, "status")) == "cancelled"; })});
    }
  }
  {
    const QByteArray desk = signIn(kDemoSupportEmail);
    for (const Json& row : everyRow("/customer-service/customers", "customers", desk)) {
      Json page = read("/customer-service/customers/" + QString::fromStdString(text(row, "id")), desk);
      figures.push_back({"desk's customer " + text(row, "id") + ": orders", shownCount(row["orders"]), rowsOf(page, "orders")});
    }
  }
  expectCounted(figures);
}

// ---- A governorate administrator's permissions ------------------------------------------------

// A governorate administrator holds every permission but the users' and the roles': the wallets
// of their governorate are theirs to top up and adjust, the users and roles pages stay closed.
TEST_F(DemoServiceAsRun, AGovernorateAdministratorHoldsEveryPermissionButThoseOfTheUsersAndTheRoles) {
  // Three accounts take part: the super administrator and the Cairo administrator act, and the
  // worker's own pages show whether the wallet and the name really changed.
  const QByteArray admin = signIn(kDemoAdminEmail);
  const QByteArray cairo = signIn("gov.cairo@demo.kivo");
  const QByteArray worker = signIn(kDemoDeliveryEmail);
  const QString workerId = QString::number(read("/user", worker).value("id", 0));  // an account in Cairo
  // Read from the worker's own finance page, so a movement counts only if its owner can see it.
  const auto balance = [&] { return number(read("/delivery/finance", worker)["summary"], "balance"); };
  const double start = balance();
  const struct {
    const char* who;
    QByteArray token;
    const char* action;
    double amount;
    // What the wallet must gain. The amount sent is positive in each case, while an adjustment
    // takes it away: 40, then -15, then 10 leave the balance 35 above the start.
    double change;
  } moves[] = {{"the Cairo administrator", cairo, "topup", 40, 40},
               {"the Cairo administrator", cairo, "adjust", 15, -15},
               {"the super administrator", admin, "topup", 10, 10}};
  double expected = start;
  for (const auto& move : moves) {
    SCOPED_TRACE(std::string(move.who) + " " + move.action);
    const DemoAnswer answer =
        service.send("POST", "/admin/users/" + workerId + "/wallet/" + move.action, move.token, Json{{"amount", move.amount}});
    EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
    expected += move.change;
    // The worker's own wallet moves, with the movement on their finance page.
    EXPECT_DOUBLE_EQ(balance(), expected);
    EXPECT_DOUBLE_EQ(number(read("/delivery/finance", worker)["transactions"][0], "amount"), move.amount);
  }
  // An account of another governorate is not the Cairo administrator's.
  EXPECT_EQ(service.send("POST", "/admin/users/4402/wallet/topup", cairo, Json{{"amount", 5}}).status, 404);
  // The same request succeeds for the super administrator. The account exists, then, and the 404
  // before it was about the governorate.
  EXPECT_EQ(service.send("POST", "/admin/users/4402/wallet/topup", admin, Json{{"amount", 5}}).status, 200);

  // The users and roles keys are the super administrator's alone.
  const struct {
    // Requests of the users and the roles, both reads and changes. The paths are built as QString
    // because some contain the worker's id.
    const char* method;
    QString path;
    Json body;
  } closed[] = {{"GET", "/admin/users", nullptr},
                {"POST", "/admin/users", Json{{"name", "New"}, {"email", "new@demo.kivo"}, {"password", "secret123"}}},
                {"PUT", "/admin/users/" + workerId, Json{{"name", "Renamed"}}},
                {"POST", "/admin/users/" + workerId + "/assign-role", Json{{"role", "admin"}}},
                {"DELETE", "/admin/users/" + workerId, nullptr},
                {"GET", "/roles", nullptr},
                {"POST", "/roles", Json{{"name", "viewer"}}},
                {"GET", "/permissions", nullptr}};
  for (const auto& request : closed) {
    EXPECT_EQ(service.send(request.method, request.path, cairo, request.body).status, 403) << request.method << " " << request.path.toStdString();
  }
  // The name of the account that the refused requests tried to rename and delete is still the old
  // one, so the account also still exists.
  EXPECT_EQ(read("/user", worker).value("full_name", ""), "Omar Fathy") << "a refused change changes nothing";
}

// ---- Cash that moves as its dialog says -------------------------------------------------------

TEST_F(DemoServiceAsRun, ARemittanceMovesTheItemsValueItsDialogNamesAndEveryPageShowsTheMovement) {
  // Checks the sums of all orders first, then delivers one order and remits its cash. The same
  // money is read from three pages before and after, so each of them must show the movement.
  const QByteArray worker = signIn(kDemoDeliveryEmail);
  // Every order's payment summary, as the program reads it, adds up to the cash it says to collect.
  for (const char* mode : {"", "?mode=completed"}) {
    const Json rows = read(QStringLiteral("/delivery/orders") + mode, worker)["orders"];
    for (const Json& row : rows) {
      // The answer goes through the program's own parser, so a key that the program would not read
      // shows up as a wrong sum.
      const DeliveryOrderDetail order = DeliveryOrderDetail::fromJson(read("/delivery/orders/" + QString::fromStdString(row["id"].dump()), worker)["order"]);
      // The cash is the items plus both fees, less the reward: 100 + 5 + 20 - 10 must give 115.
      EXPECT_NEAR(order.orderAmount + order.serviceFee + order.deliveryFee - order.rewardDiscountAmount, order.amount, 0.005)
          << order.displayId.toStdString() << ": " << order.orderAmount << " + " << order.serviceFee << " + " << order.deliveryFee << " - "
          << order.rewardDiscountAmount;
    }
  }
  // D-9101 taken to its customer: its cash is Fresh Bakery's due.
  for (const char* step : {"accept", "pickup", "deliver"}) {
    // The steps build on each other, accept, then pickup, then deliver, so the test stops at the
    // first one refused.
    ASSERT_EQ(service.send("POST", QStringLiteral("/delivery/orders/9101/") + step, worker, Json::object()).status, 200) << step;
  }
  const DeliveryOrderDetail delivered = DeliveryOrderDetail::fromJson(read("/delivery/orders/9101", worker)["order"]);
  // One reading of all the figures that a remittance may touch, so the state before and after can
  // be compared field by field.
  struct Money {
    double due = 0;
    double remitted = 0;  // remitted and confirmed, over every store
    double storeRemitted = 0;
    // Starts at -1, so an order that the remittances don't list can't pass for one worth 0.
    double orderAmount = -1;
    std::string orderStatus;
    double financeRemitted = 0;
    double cashOnHand = 0;
    double homeDue = 0;
  };
  const auto money = [&] {
    Money seen;
    const Json remittances = read("/delivery/cash/remittances", worker);
    for (const Json& store : remittances["stores"]) {
      seen.due += number(store["totals"], "due");
      // Confirmed cash has also left the worker, so it is added to what was remitted and still
      // waits for the store's word.
      seen.remitted += number(store["totals"], "remitted") + number(store["totals"], "confirmed");
      if (text(store, "store_name") != "Fresh Bakery") continue;
      // Without the confirmed part, unlike the sum above, because the new remittance must appear
      // first among the unconfirmed.
      seen.storeRemitted = number(store["totals"], "remitted");
      for (const Json& order : store["orders"]) {
        if (order["order_id"] != Json(9101)) continue;
        seen.orderAmount = number(order, "amount");
        seen.orderStatus = text(order, "status");
      }
    }
    const Json finance = read("/delivery/finance", worker)["summary"];
    seen.financeRemitted = number(finance["earnings_breakdown"], "remitted_cash");
    seen.cashOnHand = number(finance, "cash_on_hand");
    seen.homeDue = number(read("/delivery/dashboard", worker)["cards"], "amounts_due");
    return seen;
  };
  const Money before = money();
  // The order must be waiting to be remitted; otherwise the rest would measure nothing.
  ASSERT_EQ(before.orderStatus, "due");
  EXPECT_NEAR(before.orderAmount, delivered.orderAmount, 0.005) << "the remittance is the items' value, without the delivery and service fees";
  EXPECT_NEAR(before.financeRemitted, before.remitted, 0.005) << "the finance page's remitted cash is the remittances'";
  // The cash the worker holds is exactly what is owed to the stores, on the finance page as on the
  // home.
  EXPECT_NEAR(before.cashOnHand, before.due, 0.005);
  EXPECT_NEAR(before.homeDue, before.due, 0.005);

  ASSERT_EQ(service.send("POST", "/delivery/cash/remit", worker, Json{{"order_id", 9101}}).status, 200);
  const Money after = money();
  // The amount expected to move is the one shown before the remittance. If it is 100, the cash in
  // hand and the home's due fall by 100 and both remitted figures rise by 100.
  const double moved = before.orderAmount;
  EXPECT_EQ(after.orderStatus, "remitted");
  EXPECT_NEAR(after.storeRemitted, before.storeRemitted + moved, 0.005);
  EXPECT_NEAR(after.financeRemitted, before.financeRemitted + moved, 0.005) << "the finance page's Remitted pill";
  EXPECT_NEAR(after.cashOnHand, before.cashOnHand - moved, 0.005);
  EXPECT_NEAR(after.homeDue, before.homeDue - moved, 0.005);
  EXPECT_NEAR(after.financeRemitted, after.remitted, 0.005);
}

// ---- What a newcomer does first ---------------------------------------------------------------

TEST_F(DemoServiceAsRun, WhatANewcomerDoesFirstShowsAtOnce) {
  {
    SCOPED_TRACE("the customer's profile, opened before the orders");
    const QByteArray customer = signIn(kDemoCustomerEmail);
    // The profile is read before the orders on purpose: its figures must be right without the
    // orders page having been opened first.
    Json profile = read("/customer/profile", customer);
    Json orders = read("/customer/orders?per_page=100", customer);
    double spent = 0;
    for (const Json& order : orders["data"]) {
      // Only delivered orders count as spent, while the number of orders in the profile includes
      // those in every state.
      if (text(order, "status") == "delivered") spent += number(order, "customer_total");
    }
    // With no orders at all, both sides would be 0 and agree without proving anything.
    EXPECT_GT(orders["meta"].value("total", 0), 0);
    EXPECT_EQ(profile["stats"]["orders"], orders["meta"]["total"]);
    EXPECT_DOUBLE_EQ(number(profile["stats"], "total_spent"), spent);
  }
  {
    SCOPED_TRACE("a delivery's proof: its note and its photo");
    const QByteArray delivery = signIn(kDemoDeliveryEmail);
    // The picture is made in memory, so the test needs no file of its own.
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(QColor(0x2E, 0x7D, 0x32));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "JPG"));
    const QByteArray boundary = "demoProofBoundary";
    // The form is written by hand. Each part opens with "--" and the boundary, an empty line
    // divides its headers from its content, and the last boundary ends with "--" as well. The line
    // breaks must be "\r\n", as the format demands.
    QByteArray form = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"delivery_note\"\r\n\r\nLeft with the doorman.\r\n";
    form += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"proof_image\"; filename=\"proof_image.jpg\"\r\n";
    form += "Content-Type: image/jpeg\r\n\r\n" + jpeg + "\r\n--" + boundary + "--\r\n";
    const DemoAnswer delivered =
        service.sendRaw("POST", "/delivery/orders/9104/deliver", delivery, form, "multipart/form-data; boundary=" + boundary);
    ASSERT_EQ(delivered.status, 200) << delivered.body.toStdString();
    Json order = read("/delivery/orders/9104", delivery)["order"];
    EXPECT_EQ(text(order, "delivery_note"), "Left with the doorman.");
    const std::string proof = text(order, "proof_image");
    ASSERT_FALSE(proof.empty()) << order.dump();
    const DemoAnswer picture = service.get(service.origin() + QString::fromStdString(proof));
    EXPECT_EQ(picture.status, 200);
    // The stored picture must be the very bytes that were sent, neither converted nor replaced by
    // a sample.
    EXPECT_EQ(picture.body, jpeg);
  }
  {
    SCOPED_TRACE("a store's new staff member, added today");
    const QByteArray seller = signIn(kDemoSellerEmail);
    const DemoAnswer added = service.send("POST", "/seller/staff", seller,
                                          Json{{"full_name", "Laila Nour"}, {"email", "laila.nour@demo.kivo"}, {"password", "staff1234"}});
    ASSERT_EQ(added.status, 201) << added.body.toStdString();
    // The date must be that of the run: a fixed date from the demo data would lie outside the two
    // minutes allowed below.
    const QDateTime created = QDateTime::fromString(QString::fromStdString(text(added.json()["staff"], "created_at")), Qt::ISODate);
    EXPECT_LT(std::abs(created.secsTo(QDateTime::currentDateTimeUtc())), 120) << text(added.json()["staff"], "created_at");
  }
}

// ---- The program's settings over the demo ------------------------------------------------------

// scripts/run.sh gives the program the settings the demo service prints; the tests and screenshot
// programs that point the program at the demo give it the same, so what they show is what a
// newcomer sees (the delivery worker's top-up names where to transfer, say).
TEST(DemoClientSettings, TheRunScriptTheTestsAndTheToursGiveTheProgramTheSameDemoSettings) {
  // An address that no service needs to answer: the program is only asked to print the settings
  // that it would give for it.
  const QString address = QStringLiteral("http://127.0.0.1:8123/api");
  QProcess printer;
  printer.start(fakeServiceProgram(), {QStringLiteral("--client-config"), address});
  ASSERT_TRUE(printer.waitForFinished(30000));
  ASSERT_EQ(printer.exitCode(), 0) << printer.readAllStandardError().toStdString();
  // The last argument turns off exceptions, so output that is not JSON gives a discarded value,
  // which the next line reports as a plain failure.
  const Json printed = Json::parse(printer.readAllStandardOutput().toStdString(), nullptr, false);
  ASSERT_TRUE(printed.is_object());

  FakeService service;
  ASSERT_TRUE(service.start());
  QTemporaryDir home;
  // Must come before the settings are loaded, because the asset folder read just below is the one
  // the program has been pointed to. The temporary folder lasts until the end of the test.
  ASSERT_TRUE(pointProgramAtService(home.path(), service));
  RuntimeConfigSources sources;
  sources.assetFolder = RuntimeConfig::assetFolder();
  const RuntimeConfig config = RuntimeConfig::load(sources);
  // The asset folder is set for the whole process. It is cleared here so that later tests don't
  // look into a temporary folder that is about to be deleted.
  RuntimeConfig::setAssetFolder(QString());

  EXPECT_EQ(config.apiBaseUrl, service.apiBaseUrl());
  EXPECT_TRUE(config.payments.insta);
  EXPECT_EQ(config.deliveryTopup.instapayAddress, "kivo.delivery@instapay");
  EXPECT_EQ(config.deliveryTopup.walletNumber, "01011112222");
  EXPECT_EQ(config.sellerTopup.instapayAddress, "kivo.demo@instapay");
  // The printed settings and the loaded ones are compared with the same text, which ties the two
  // ways of configuring the program together.
  EXPECT_EQ(printed.value("deliveryTopup", Json::object()).value("instapayAddress", ""), "kivo.delivery@instapay");
  EXPECT_EQ(printed.value("apiBaseUrl", ""), address.toStdString());
  const Json photos = printed.value("storeQrPhotos", Json::object()).value("food", Json::array());
  ASSERT_FALSE(photos.empty());
  // The picture's address is built from the address given on the command line, with its host and
  // port but without the "/api" at the end.
  EXPECT_EQ(photos[0], "http://127.0.0.1:8123/storage/demo/products/1101.svg");
}

}  // namespace
}  // namespace kivo::test
