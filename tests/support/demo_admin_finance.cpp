// The demo administrator's money and inbox pages: the revenue report for each period (today, 7d,
// month, all, with a seller whose name starts like a spreadsheet formula), twelve wallet top-ups
// over pages of 5 with search and status filter (pending InstaPay ones with a receipt, paid,
// failed, a card one without a receipt) whose mark-paid keeps its change, and nine contact
// messages over pages of 5 with search, whose status changes stay. For admin@demo.kivo.

#include "support/demo_dashboard.h"

#include "core/utils/json_read.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace kivo::test {

namespace {

// The state behind the top-up and inbox routes. Every handler that reads or changes it holds the
// same book, so a top-up marked paid or a message given a new status shows in the next list
// request. Pages are cut in list order and nothing here sorts, so a new row has to go in at its
// place by date.
struct DemoFinanceBook {
  Json topups = Json::array();    // newest first
  Json messages = Json::array();  // newest first
};

// The service's answer when the request may not work this page (governorate administrators may).
std::optional<FakeResponse> demoFinanceAdmin(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  // An empty optional means the request may go on. Each handler below asks this first and returns
  // the refusal as it is, before it reads a parameter or touches the book.
  return demoAdminAccess(*state, request).refusal;
}

FakeResponse demoFinanceMessage(int status, const char* message) {
  return FakeResponse::json(status, Json{{"message", message}});
}

// One page of `rows` in the list form of the administration, under `key`.
FakeResponse demoFinancePage(const Json& rows, const RecordedRequest& request, const char* key) {
  // A missing per_page becomes 5. Text that is no number turns into 0 and is lifted to 1, as is a
  // negative value, so the division for the last page never has a zero below it.
  const int perPage = std::max(1, request.queryValue(QStringLiteral("per_page")).value_or(QStringLiteral("5")).toInt());
  const int page = std::max(1, request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt());
  const int total = int(rows.size());
  Json shown = Json::array();
  // With 12 rows and per_page 5, page 3 starts at index 10 and stops at 12, which gives two rows.
  // A page past the end skips the loop and answers with an empty list, while current_page still
  // repeats the number that was asked for.
  for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) shown.push_back(rows[std::size_t(i)]);
  // Rounds up: 12 rows make (12 + 4) / 5 = 3 pages and 10 rows make 2. No rows would make 0, so
  // the floor of 1 keeps an empty list on page 1 of 1.
  const int last = std::max(1, (total + perPage - 1) / perPage);
  return FakeResponse::json(200, Json{{key, shown},
                                      {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage},
                                                      {"total", total}}}});
}

// True when one of the named fields contains the search text, whatever its case. An empty search
// lets every row through, so the list handlers need no separate path for it.
bool demoFinanceMatches(const Json& row, const QString& search, std::initializer_list<const char*> keys) {
  if (search.isEmpty()) return true;
  for (const char* key : keys) {
    const Json* value = json::find(row, key);
    // A row without the field is no error; the next key is tried.
    if (!value) continue;
    // Ids are stored as numbers, so they are compared by their JSON text: searching for 61 finds
    // top-ups 612, 611 and 610. Strings are read directly, because dump() would put quotes around
    // them and escape characters such as a line break.
    const QString text = value->is_string() ? QString::fromStdString(value->get<std::string>())
                                            : QString::fromStdString(value->dump());
    if (text.contains(search, Qt::CaseInsensitive)) return true;
  }
  return false;
}

// ---- Revenue -----------------------------------------------------------------------------------

// The platform's revenue by month since it opened and by day over the last week, one record that
// every period of the report is worked out from.
struct DemoFinancePoint {
  // A month as year and month in one table, a day as month and day in the other. The report passes
  // it on as it is and never parses it.
  const char* label;
  double revenue;
  int orders;
};
// Oldest first, and the order matters: the report takes the last entry as the current month and
// the one before it as last month. The six add up to 443110.75 and 4420 orders, the figures of the
// period "all".
constexpr DemoFinancePoint kDemoFinanceMonths[] = {{"2026-07", 61240.5, 605},  {"2026-08", 64905.25, 648}, {"2026-09", 70380.0, 702},
                                                   {"2026-10", 76214.75, 761}, {"2026-11", 86480.0, 866},  {"2026-12", 83890.25, 838}};
// Also oldest first, with the last entry serving as today. The seven days add up to 35457.25 and
// 352 orders.
constexpr DemoFinancePoint kDemoFinanceDays[] = {{"12/11", 4870.25, 48}, {"12/12", 5120.5, 51}, {"12/13", 4960.0, 49}, {"12/14", 5310.75, 53},
                                                 {"12/15", 5045.5, 50},  {"12/16", 4890.25, 49}, {"12/17", 5260.0, 52}};

// Takes the table by reference so that its length N comes from the type; a month or day added to a
// table reaches the chart without another edit.
template <std::size_t N>
Json demoFinancePoints(const DemoFinancePoint (&points)[N]) {
  Json list = Json::array();
  for (const DemoFinancePoint& point : points) list.push_back(Json{{"label", point.label}, {"total_revenue", point.revenue}, {"orders", point.orders}});
  return list;
}

// Adds revenue and orders from index `from` to the end of the table. Passing the length minus one
// therefore gives just the newest entry, and leaving it out gives the whole table.
template <std::size_t N>
std::pair<double, int> demoFinanceSum(const DemoFinancePoint (&points)[N], std::size_t from = 0) {
  double revenue = 0;
  int orders = 0;
  for (std::size_t i = from; i < N; ++i) {
    revenue += points[i].revenue;
    orders += points[i].orders;
  }
  return {revenue, orders};
}

// Rounds to two decimals, with halves going away from zero, so negative amounts such as the office
// settlements round the same way as positive ones.
double demoFinanceCents(double amount) { return std::round(amount * 100) / 100; }

// The report of `period`: its revenue and orders are those of its months or days; the top lists,
// the rides and the offices take the period's share of all time.
Json demoFinanceRevenue(const QString& period) {
  // Both lengths must be at least 1 for the "today" and "month" spans, and the month table needs
  // two entries for the comparison with last month.
  constexpr std::size_t months = std::size(kDemoFinanceMonths);
  constexpr std::size_t days = std::size(kDemoFinanceDays);
  const auto [allRevenue, allOrders] = demoFinanceSum(kDemoFinanceMonths);
  // Starts as all time and is replaced only for a period known below, so "all", an empty period
  // and an unknown word give the same report.
  std::pair<double, int> span{allRevenue, allOrders};
  // For today this leaves 5260.0 and 52 orders, for 7d 35457.25 and 352, for month 83890.25 and
  // 838. The comparison is exact, so "Today" with a capital counts as all time.
  if (period == QLatin1String("today")) span = demoFinanceSum(kDemoFinanceDays, days - 1);
  else if (period == QLatin1String("7d")) span = demoFinanceSum(kDemoFinanceDays);
  else if (period == QLatin1String("month")) span = demoFinanceSum(kDemoFinanceMonths, months - 1);
  const double total = demoFinanceCents(span.first);
  // The average below divides by this, so a span without orders would count as one order.
  const int orders = std::max(1, span.second);
  // The period's share of all-time revenue: 1 for "all" and about 0.0119 for today. Figures that
  // have no table of their own are written as all-time amounts and multiplied by it.
  const double scale = total / allRevenue;
  const double sellerFees = demoFinanceCents(total * 0.62);
  // Taken as the remainder instead of a second percentage, so that the two fees add up to the
  // total again after rounding: 5260.0 splits into 3261.2 and 1998.8.
  const double deliveryFees = demoFinanceCents(total - sellerFees);
  const double rides = demoFinanceCents(24310.5 * scale);
  // Negative on purpose of the sum below: it lowers the combined total. For all time that is
  // 443110.75 + 24310.5 - 1820.0 = 465601.25.
  const double offices = demoFinanceCents(-1820.0 * scale);
  // These two months are compared whatever period was asked for, so the current month, last month
  // and the change stay the same across all reports.
  const double current = kDemoFinanceMonths[months - 1].revenue;
  const double last = kDemoFinanceMonths[months - 2].revenue;
  // The keys mix camel case and snake case, and a reader has to find each under the spelling used
  // here. The change is a percentage with one decimal: (83890.25 - 86480.0) / 86480.0 is about
  // -0.02995, times 1000 rounds to -30, and a tenth of that is -3.0. The average per order is left
  // unrounded.
  Json summary{{"totalRevenue", total},
               {"current_month_revenue", current},
               {"lastMonthRevenue", last},
               {"revenue_change", std::round((current - last) / last * 1000) / 10},
               {"sellerFeesRevenue", sellerFees},
               {"delivery_fees_revenue", deliveryFees},
               {"completedOrders", orders},
               {"avg_revenue_per_order", total / orders},
               {"ridesCommissionRevenue", rides},
               {"office_settlements_net", offices},
               {"combinedTotalRevenue", demoFinanceCents(total + rides + offices)}};
  // The cast drops the fraction and the added constant keeps a short period from showing a seller
  // with no orders. For today the first one gets int(14.36) + 4 = 18. All revenues shrink by the
  // same share, so the order from highest to lowest holds in every period.
  Json sellers = Json::array({Json{{"name", "Kivo Demo Market"}, {"orders", int(1210 * scale) + 4}, {"revenue", demoFinanceCents(38240.5 * scale)}},
                              Json{{"name", "Cairo Grill"}, {"orders", int(860 * scale) + 3}, {"revenue", demoFinanceCents(27410.0 * scale)}},
                              Json{{"name", "مخبز النيل"}, {"orders", int(640 * scale) + 2}, {"revenue", demoFinanceCents(19880.25 * scale)}},
                              Json{{"name", "=SUM(A1) Sweets"}, {"orders", int(410 * scale) + 1}, {"revenue", demoFinanceCents(11205.0 * scale)}}});
  Json drivers = Json::array({Json{{"name", "Mahmoud Saeed"}, {"orders", int(520 * scale) + 3}, {"revenue", demoFinanceCents(9420.0 * scale)}},
                              Json{{"name", "كريم عادل"}, {"orders", int(470 * scale) + 2}, {"revenue", demoFinanceCents(8615.5 * scale)}},
                              Json{{"name", "Tarek Fahmy"}, {"orders", int(300 * scale) + 1}, {"revenue", demoFinanceCents(5210.0 * scale)}}});
  // The same four orders for every period. They differ in form: the second uses snake case and has
  // a null delivery time, and the last has no delivery time at all, so a reader has to cope with
  // both kinds of absence.
  Json recent = Json::array(
      {Json{{"id", "ORD-1008"}, {"seller", "Kivo Demo Market"}, {"customer", "Mona Hassan"}, {"status", "delivered"},
            {"total", 150.0}, {"platformRevenue", 18.5}, {"createdAt", "2026-12-17 09:40"}, {"deliveredAt", "2026-12-17 10:25"}},
       Json{{"id", "ORD-1007"}, {"seller", "Cairo Grill"}, {"customer", "Sara Ali"}, {"status", "completed"}, {"total", 88.0},
            {"platform_revenue", 10.75}, {"created_at", "2026-12-17 07:30"}, {"delivered_at", nullptr}},
       Json{{"id", "ORD-1006"}, {"seller", "Nile Bakery"}, {"customer", "Ahmed Adel"}, {"status", "delivered"}, {"total", 64.5},
            {"platformRevenue", 7.2}, {"createdAt", "2026-12-16 21:10"}, {"deliveredAt", "2026-12-16 21:55"}},
       Json{{"id", "ORD-1005"}, {"seller", "Sweet Corner"}, {"customer", "Laila Samy"}, {"status", "completed"}, {"total", 199.0},
            {"platformRevenue", 23.9}, {"createdAt", "2026-12-16 18:05"}}});
  // The monthly and daily series go out whole whatever the period; only the summary and the two
  // top lists follow it.
  return Json{{"summary", summary},
              {"monthly", demoFinancePoints(kDemoFinanceMonths)},
              {"daily", demoFinancePoints(kDemoFinanceDays)},
              {"topSellers", sellers},
              {"top_drivers", drivers},
              {"recentOrders", recent}};
}

// ---- Wallet top-ups ----------------------------------------------------------------------------

void demoFinanceSeedTopups(DemoFinanceBook& book) {
  // Several rows carry a case of their own. 610 is pending with amount 0, so it can be marked paid
  // only with an amount in the request; 608 has its status in capitals with spaces around it; 611
  // names its provider "insta" where others say "instapay"; 609 is pending without a receipt. By
  // status there are four pending, six paid and two failed.
  const struct {
    int id;
    const char* user;
    const char* role;
    double amount;
    const char* status;
    const char* provider;
    const char* reference;
    const char* createdAt;
    const char* receipt;  // below /storage/demo/, or none
  } seeds[] = {
      {612, "منى حسن", "customer", 250.0, "pending", "instapay", "IP-88231", "2026-12-17 10:12", "topups/receipt-612.svg"},
      {611, "Mahmoud Saeed", "delivery", 500.0, "pending", "insta", "", "2026-12-17 09:48", "topups/receipt-611.svg"},
      {610, "Ahmed Adel", "customer", 0.0, "pending", "instapay", "", "2026-12-17 08:30", "topups/receipt-610.svg"},
      {609, "Kivo Demo Market", "seller", 1200.0, "pending", "card", "pi_3Qx81", "2026-12-16 22:05", nullptr},
      {608, "Sara Ali", "customer", 150.5, " PAID ", "instapay", "IP-88102", "2026-12-16 19:40", "topups/receipt-608.svg"},
      {607, "كريم عادل", "delivery", 300.0, "paid", "cash", "CASH-2207", "2026-12-16 15:15", nullptr},
      {606, "Laila Samy", "customer", 75.0, "failed", "card", "pi_3Qw19", "2026-12-16 11:02", nullptr},
      {605, "Omar Tarek", "customer", 100.0, "paid", "wallet", "", "2026-12-15 20:20", nullptr},
      {604, "Hana Fouad", "customer", 60.0, "failed", "instapay", "", "2026-12-15 13:45", "topups/receipt-604.svg"},
      {603, "Tarek Fahmy", "delivery", 400.0, "paid", "instapay", "IP-87760", "2026-12-14 17:30", "topups/receipt-603.svg"},
      {602, "Nour Hany", "customer", 220.0, "paid", "card", "pi_3Qv02", "2026-12-14 09:10", nullptr},
      {601, "Cairo Grill", "seller", 900.0, "paid", "instapay", "IP-87511", "2026-12-13 12:00", "topups/receipt-601.svg"},
  };
  for (const auto& seed : seeds) {
    Json row{{"id", seed.id},         {"user_name", seed.user},   {"role", seed.role},
             {"amount", seed.amount}, {"status", seed.status},    {"provider", seed.provider},
             {"provider_reference", seed.reference},              {"created_at", seed.createdAt}};
    // A row with a receipt gets a full address and a path on this service. Without one the first
    // is null and the second an empty string, so both ways of saying "none" occur in the same row.
    if (seed.receipt) {
      row["receipt_url"] = std::string("https://files.kivo.example/storage/demo/") + seed.receipt;
      row["receipt_proxy_url"] = std::string("/storage/demo/") + seed.receipt;
    } else {
      row["receipt_url"] = nullptr;
      row["receipt_proxy_url"] = "";
    }
    book.topups.push_back(row);
  }
}

// Settles one pending top-up. Every check comes before the first change, so a refused request
// leaves the row as it was; after the amount is accepted nothing can refuse any more.
FakeResponse demoFinanceMarkPaid(const DemoState& state, DemoFinanceBook& book, const RecordedRequest& request) {
  // Cuts off the fixed prefix and splits the rest: ".../wallet-topups/612/mark-paid" leaves "612"
  // and "mark-paid".
  const QStringList parts = request.path.mid(QStringLiteral("/api/admin/wallet-topups/").size()).split(QLatin1Char('/'));
  // The route is registered for any method, so the method and the shape of the path are checked
  // here, before parts[0] is used.
  if (request.method != "POST" || parts.size() != 2 || parts[1] != QLatin1String("mark-paid")) {
    return demoFinanceMessage(404, "Not Found");
  }
  for (Json& topup : book.topups) {
    // Ids are compared as text, so a path id that is no number, or one with a leading zero,
    // matches no row and ends in the 404 below.
    if (QString::number(topup.value("id", 0)) != parts[0]) continue;
    // Cleaned up the same way as in the list's status filter, so a row listed as pending is also
    // accepted here. A second mark-paid on the same top-up stops at this check with 422.
    if (QString::fromStdString(topup.value("status", std::string())).trimmed().toLower() != QLatin1String("pending")) {
      return demoFinanceMessage(422, "This top-up is no longer pending.");
    }
    // A request without a readable body counts as an empty object, which is enough when the row
    // already has an amount above zero.
    const Json body = request.json().value_or(Json::object());
    // An amount in the request wins over the stored one and must be a number above zero; text such
    // as "250" is refused. Without it the stored amount must do, which fails for top-up 610 and
    // its 0.
    if (const Json* amount = json::find(body, "amount")) {
      if (!amount->is_number() || amount->get<double>() <= 0) return demoFinanceMessage(422, "The amount must be above zero.");
      topup["amount"] = *amount;
    } else if (topup.value("amount", 0.0) <= 0) {
      return demoFinanceMessage(422, "The amount is required.");
    }
    // Reference and note are optional. A value that is not text is passed over without an error,
    // and the stored reference stays.
    if (const Json* reference = json::find(body, "reference"); reference && reference->is_string()) {
      topup["provider_reference"] = *reference;
    }
    if (const Json* note = json::find(body, "note"); note && note->is_string()) topup["note"] = *note;
    topup["status"] = "paid";
    const std::string id = std::to_string(topup.value("id", 0));
    // Has to be read after the amount was replaced above, so that the audit entry names the sum
    // that was really booked.
    const std::string money = demoAuditAmount(topup.value("amount", 0.0));
    const std::string who = topup.value("user_name", std::string());
    // Only a successful change reaches this point, so refused attempts leave no entry from here.
    // The summary is given in English and in Arabic.
    demoRecordAdminAudit(state, request, "wallet_topup.marked_paid", "wallet_topup", id, "TOP-" + id,
                         "Marked the top-up of EGP " + money + " for " + who + " paid.", "تم تسجيل شحن " + money + " ج.م لـ " + who + " كمدفوع.",
                         Json{{"amount", topup["amount"]}});
    return FakeResponse::json(200, Json{{"message", "Top-up marked as paid."}, {"topup", topup}});
  }
  return demoFinanceMessage(404, "Top-up not found.");
}

// ---- Contact inbox -----------------------------------------------------------------------------

void demoFinanceSeedMessages(DemoFinanceBook& book) {
  // The texts cover Arabic and English, a body with line breaks and one with markup. They are
  // stored and answered unescaped, so showing markup as plain text is up to the page. All three
  // statuses occur.
  const struct {
    int id;
    const char* name;
    const char* email;
    const char* subject;
    const char* body;
    const char* receivedAt;
    const char* status;
  } seeds[] = {
      {309, "منى حسن", "mona.h@mail.test", "تأخر طلبي", "طلبت من سوق كيفو من ساعة ولم يصل الطلب حتى الآن. أرجو المتابعة.",
       "2026-12-17 10:05", "new"},
      {308, "Youssef Kamal", "youssef.k@mail.test", "Partnership", "Hello,\nWe run three bakeries in Sadat City and would like to sell on Kivo.\nWho should we talk to?",
       "2026-12-17 08:42", "new"},
      {307, "Sara Ali", "sara.ali@mail.test", "<b>hi</b>", "<b>hi</b> <script>alert(1)</script> — the app shows this as I typed it?",
       "2026-12-16 21:30", "open"},
      {306, "Omar Tarek", "omar.t@mail.test", "Refund for order 1004", "Order 1004 was cancelled but the card payment is still taken.",
       "2026-12-16 17:18", "open"},
      {305, "هالة محمود", "hala.m@mail.test", "اقتراح", "أقترح إضافة الدفع عند الاستلام للصيدليات.", "2026-12-16 12:00", "closed"},
      {304, "Karim Nabil", "karim.n@mail.test", "Delivery worker was great", "Just wanted to say thanks to the driver today.",
       "2026-12-15 19:25", "closed"},
      {303, "Laila Samy", "laila.s@mail.test", "Account locked", "I cannot sign in after changing my phone number.",
       "2026-12-15 09:50", "new"},
      {302, "Ahmed Adel", "ahmed.adel@mail.test", "Invoice copy", "Please send me a copy of the invoice for order 1006.",
       "2026-12-14 14:35", "closed"},
      {301, "Rana Magdy", "rana.m@mail.test", "مشكلة في التطبيق", "التطبيق يغلق عند فتح صفحة المحفظة.", "2026-12-13 11:11", "open"},
  };
  for (const auto& seed : seeds) {
    book.messages.push_back(Json{{"id", seed.id},         {"name", seed.name},     {"email", seed.email},
                                 {"subject", seed.subject}, {"body", seed.body},  {"receivedAt", seed.receivedAt},
                                 {"status", seed.status}});
  }
}

// Moves a message to any of the three statuses. There is no fixed order between them: a closed
// message may become new again, and setting the status it already has succeeds too.
FakeResponse demoFinanceContactStatus(DemoFinanceBook& book, const RecordedRequest& request) {
  // For ".../contact/309/status" this leaves "309" and "status". As with the top-ups, other
  // methods and path shapes are turned away here since the route takes them all.
  const QStringList parts = request.path.mid(QStringLiteral("/api/admin/contact/").size()).split(QLatin1Char('/'));
  if (request.method != "PUT" || parts.size() != 2 || parts[1] != QLatin1String("status")) {
    return demoFinanceMessage(404, "Not Found");
  }
  const Json body = request.json().value_or(Json::object());
  const QString status = json::readTrimmedText(body, "status");
  // Spaces around the word are gone by now but its case still counts, so "Open" is refused. This
  // runs before the search for the message, so a bad status for an unknown id gives 422 and not
  // 404.
  if (status != QLatin1String("new") && status != QLatin1String("open") && status != QLatin1String("closed")) {
    return demoFinanceMessage(422, "The status is invalid.");
  }
  for (Json& message : book.messages) {
    if (QString::number(message.value("id", 0)) != parts[0]) continue;
    // Written into the book's own row, not a copy; the loop variable has to stay a reference for
    // the change to last.
    message["status"] = status.toStdString();
    return FakeResponse::json(200, Json{{"message", "Status updated."}, {"contact", message}});
  }
  return demoFinanceMessage(404, "Message not found.");
}

}  // namespace

// Each call builds a new book, so changes made through one service do not show in another.
void installDemoAdminFinanceRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  // The handlers capture the pointer by value and so keep the book alive after this function
  // returns.
  auto book = std::make_shared<DemoFinanceBook>();
  // The seeding functions append, so each must run once per book; a second run would list every
  // row twice.
  demoFinanceSeedTopups(*book);
  demoFinanceSeedMessages(*book);

  // Gives other demo pages the all-time total from the same report, 443110.75, so that their
  // figure cannot drift from the one shown here.
  demoAdminLists(*state).revenue = [] { return demoFinanceRevenue(QStringLiteral("all"))["summary"].value("totalRevenue", 0.0); };
  service.on("GET", QStringLiteral("/api/admin/revenue"), [state](const RecordedRequest& request) {
    if (auto refused = demoFinanceAdmin(state, request)) return *refused;
    const QString period = request.queryValue(QStringLiteral("period")).value_or(QStringLiteral("all")).trimmed();
    return FakeResponse::json(200, demoFinanceRevenue(period));
  });

  service.on("GET", QStringLiteral("/api/admin/wallet-topups"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoFinanceAdmin(state, request)) return *refused;
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    const QString status = request.queryValue(QStringLiteral("status")).value_or(QString()).trimmed().toLower();
    // Rows are filtered first and paged afterwards, so total and last_page describe the matches:
    // six paid top-ups make two pages of 5.
    Json rows = Json::array();
    for (const Json& topup : book->topups) {
      // Trimmed and put in lower case like the requested status, which is how " PAID " on top-up
      // 608 is found under "paid".
      const QString own = QString::fromStdString(topup.value("status", std::string())).trimmed().toLower();
      if (!status.isEmpty() && own != status) continue;
      if (demoFinanceMatches(topup, search, {"id", "user_name", "provider_reference", "role"})) rows.push_back(topup);
    }
    return demoFinancePage(rows, request, "topups");
  });
  // Receives any method on paths below the list. The access check runs first, so someone without
  // access gets the refusal even for a path that does not exist.
  service.on("*", QStringLiteral("/api/admin/wallet-topups/*"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoFinanceAdmin(state, request)) return *refused;
    return demoFinanceMarkPaid(*state, *book, request);
  });

  service.on("GET", QStringLiteral("/api/admin/contact"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoFinanceAdmin(state, request)) return *refused;
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    Json rows = Json::array();
    for (const Json& message : book->messages) {
      // Unlike the top-ups, messages are not searched by id, and there is no status filter: a
      // search for 309 looks only at the four text fields.
      if (demoFinanceMatches(message, search, {"name", "email", "subject", "body"})) rows.push_back(message);
    }
    return demoFinancePage(rows, request, "messages");
  });
  service.on("*", QStringLiteral("/api/admin/contact/*"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoFinanceAdmin(state, request)) return *refused;
    return demoFinanceContactStatus(*book, request);
  });
}

}  // namespace kivo::test
