// The demo delivery office (Cairo Express, managed by office@demo.kivo): the drivers' daily
// settlements, over the office's members (demo_delivery_office.cpp), the office driver
// driver@demo.kivo among them; ten settlements over every status of the workflow, one of the
// office driver's dated today and still to be handed over, the two oldest closed out with the
// administration; and the wallet operations on the drivers. A driver's declaration to an
// active manager or supervisor moves today's settlement on (to the supervisor, or straight to
// the manager) with the amount declared. The office's staff take each day on along the chain: a
// supervisor receives and passes it to the manager, or records a driver's day directly; the
// manager deducts and confirms, one by one or together. The members list is kept here too, with
// each member's page (figures, orders, settlements, for a driver the day's settlement so far) and
// the manager's and supervisors' changes to memberships. All of it is the office's one record.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kivo::test {

namespace {

// Fills the demo office's record with ten settlements, the orders behind them and earlier wallet
// operations, then serves the settlement and member routes over that record. A handler fetches the
// record, finds the active member behind the signed-in account, checks the role, and then reads or
// changes the record in place; changes also write an audit entry. Handlers work through pointers
// and references into the record's JSON arrays, so adding to or erasing from an array ends the use
// of those into it. The seeding needs the members in the record first, since it reads their
// commission rates.
constexpr int kDemoOfficeDriverUserId = 3006;
// The seeds pair 3006 with Karim Mostafa and 3012 with Ahmed Samir. The ids are compared with the
// members' user_id to find the commission rate, so they must agree with the member list.
constexpr int kDemoOfficeOtherDriverUserId = 3012;

// The date `daysAgo` days before the record's today, as the settlements write it.
std::string demoOfficeDay(const DemoOfficeRecord& book, int daysAgo) {
  // Taken from the local date, since a settlement belongs to a working day. Settlements are found
  // by comparing this text, so a date sent by a client must have the same yyyy-MM-dd form.
  return book.now().toLocalTime().date().addDays(-daysAgo).toString(Qt::ISODate).toStdString();
}

// A time of the day `daysAgo` days before today, as the record writes it; on today, at most now.
std::string demoOfficeDayTime(const DemoOfficeRecord& book, int daysAgo, QTime time) {
  const QDateTime now = book.now().toLocalTime();
  // At 14:00, a time of 22:30 today becomes 13:55, while 22:30 yesterday stays. Without the limit,
  // today's settlements would carry times still to come.
  const QDateTime at = std::min(QDateTime(now.date().addDays(-daysAgo), time), now.addSecs(-5 * 60));
  return at.toUTC().toString(Qt::ISODate).toStdString();
}

// The orders a driver delivered on a settlement's day, `count` of them, whose totals make `gross`:
// delivered orders of the record, through the day up to now, whose ids the settlement keeps.
Json demoOfficeDayOrders(DemoOfficeRecord& book, int settlementId, int driverId, const char* driverName, int daysAgo, int count, double gross) {
  // The lists are indexed from the settlement id and the order's position, with no randomness, so
  // each run gives the same orders.
  const char* const customers[] = {"Mona Adel", "Youssef Tarek", "Salma Nour", "Hany Fawzy", "Rana Magdy", "Omar Lotfy", "Dina Said", "Tamer Aly"};
  const char* const addresses[] = {"22 Nile Corniche, Garden City", "3 Hoda Shaarawi St, Downtown", "8 Shehab St, Mohandessin",
                                   "14 Tahrir St, Dokki",           "5 Mossadak St, Dokki",         "12 Brazil St, Zamalek",
                                   "2 Road 9, Maadi",               "9 El Nil St, Agouza"};
  const char* const stores[] = {"Fresh Bakery", "Cairo Pharmacy", "Green Grocer", "Nile Grill"};
  const QDateTime now = book.now().toLocalTime();
  // Today's orders share the hours since midnight; an earlier day's run from ten in the morning.
  const qint64 sinceMidnight = QDateTime(now.date(), QTime(0, 0)).secsTo(now) / 60;
  // Minutes between two orders. Dividing by count + 1 leaves a gap after midnight: at 03:30, six
  // orders get 210 / 7 = 30 minutes each, so the first lies 180 minutes back. Later in the day the
  // step stops at 70, and it is never below 1.
  const qint64 step = daysAgo == 0 ? std::clamp<qint64>(sinceMidnight / (count + 1), 1, 70) : 70;
  Json ids = Json::array();
  double left = gross;
  for (int i = 0; i < count; ++i) {
    // The last order takes what is left, so the totals add up to gross exactly. For 1150 over 6
    // orders the rounded share is 190, which gives 205, 175, 205, 175, 205 and then 185.
    const double total = i + 1 == count ? left : std::round(gross / count / 5) * 5 + (i % 2 ? -15 : 15);
    left -= total;
    // Settlement 651 gets orders 6510 to 6515. There is room for ten per settlement: 649 uses 6490
    // to 6499 and 650 starts at 6500, so an eleventh order would take an id of the next one.
    const int id = settlementId * 10 + i;
    // Today's orders count back from now, the last one a single step ago. An earlier day's start
    // at 10:00, 70 minutes apart, so the tenth comes at 20:30, still on the same day.
    const qint64 minutesAgo = daysAgo == 0 ? (count - i) * step
                                           : QDateTime(now.date().addDays(-daysAgo), QTime(10, 0)).addSecs(60 * step * i).secsTo(now) / 60;
    // One index for both customer and address, so a customer keeps the same address in each order.
    const int pick = (settlementId + i) % 8;
    // The order goes into the record as well as into the settlement's ids, so pages that read the
    // record's orders see the same deliveries. The expression 15 + id % 4 * 5 gives 15, 20, 25 or
    // 30; order 6510 gets 25.
    book.orders.push_back(demoOfficeDayOrder(book, id, stores[(settlementId + i) % 4], customers[pick], addresses[pick], total, 15 + id % 4 * 5,
                                             driverName, driverId, minutesAgo));
    // Kept as text, in the order of delivery.
    ids.push_back(std::to_string(id));
  }
  return ids;
}

// A driver's settlement of a day, at the office's commission `rate` (percent), counting `orders`.
Json demoOfficeSettlement(const DemoOfficeRecord& book, int id, int driverId, const char* driverName, int daysAgo, const char* status,
                          Json orders, double gross, double rate = 10) {
  // The rate is in percent, so rounding before dividing by 100 leaves two decimals: 1045 at 12.5
  // gives 13062.5, rounded to 13063, so 130.63.
  const double commission = std::round(gross * rate) / 100;
  // The count is read from orders before they are moved into the last field; the entries of a
  // braced list are evaluated in order, so order_ids must stay after order_count. A new settlement
  // has no deductions and no difference, so its net is gross less commission: 1150 at 10 percent
  // leaves 1035.
  Json settlement{{"id", id},
                  {"delivery_id", driverId},
                  {"settlement_date", demoOfficeDay(book, daysAgo)},
                  {"status", status},
                  {"order_count", int(orders.size())},
                  {"gross_collected", gross},
                  {"difference_amount", 0},
                  {"commission_rate", rate},
                  {"commission_amount", commission},
                  {"manual_deduction_amount", 0},
                  {"manual_deduction_reason", ""},
                  {"late_deduction_amount", 0},
                  {"net_amount", gross - commission},
                  {"driver_declared_at", ""},
                  {"submitted_at", ""},
                  {"confirmed_at", ""},
                  {"driver_name", driverName},
                  {"receiver_name", ""},
                  {"confirmed_by_name", ""},
                  {"manual_deduction_by_name", ""},
                  {"notes", ""},
                  {"order_ids", std::move(orders)}};
  // One time, half past ten in the evening or a little before now for today, serves for both
  // handing over and confirming.
  const std::string when = demoOfficeDayTime(book, daysAgo, QTime(22, 30));
  // A declared or pending day has not been handed over, so its time stays empty; the other
  // statuses, rejected included, get one.
  if (std::string(status) != "declared" && std::string(status) != "pending") settlement["submitted_at"] = when;
  if (std::string(status) == "confirmed") {
    settlement["confirmed_at"] = when;
    settlement["confirmed_by_name"] = "Hany Said";
  }
  return settlement;
}

// The commission of a driver's membership, in percent (the office's default when it has none).
double demoOfficeRateOf(const DemoOfficeRecord& book, int driverId) {
  // The member's commission_rate may be null but the key must be there, as it is read without a
  // default. A null rate moves on to the office's default below, and to 10 when the office has
  // none either.
  for (const Json& member : book.members) {
    if (member.value("user_id", 0) == driverId && member["commission_rate"].is_number()) return member["commission_rate"].get<double>();
  }
  return book.office.value("default_commission_rate", 10.0);
}

// The member behind the signed-in account, or null when it is no active member of the office.
const Json* demoOfficeMemberOf(const DemoOfficeRecord& book, const Json& user) {
  // Members who are pending or otherwise not active are treated like strangers. The pointer leads
  // into the members list and holds until that list is changed.
  const Json* member = book.memberOfAccount(user.value("id", std::int64_t(0)));
  return member && member->value("status", "") == "active" ? member : nullptr;
}

// For someone who is signed in but has no right to the action; a request without a session gets
// demoUnauthenticated instead.
FakeResponse demoOfficeForbidden() { return FakeResponse::json(403, Json{{"message", "This action is unauthorized."}}); }

// The settlement of `driverId` dated `date`, made (declared, without figures) when there is none.
Json* demoOfficeDayOf(DemoOfficeRecord& book, const Json& driverId, const std::string& driverName, const std::string& date) {
  // A day is known by driver and date together, so handing over twice finds the same settlement
  // instead of making a second.
  for (Json& settlement : book.settlements) {
    if (settlement["delivery_id"] == driverId && settlement.value("settlement_date", "") == date) return &settlement;
  }
  // The number is used up when the settlement is made, so the next new one gets another id.
  const int id = book.nextSettlement++;
  const int driver = driverId.is_number() ? driverId.get<int>() : 0;
  // Put at the front, where the newest stand. This moves the others, so pointers to settlements
  // taken before this call must not be used after it.
  book.settlements.insert(book.settlements.begin(), demoOfficeSettlement(book, id, driver, driverName.c_str(), 0, "declared", Json::array(), 0,
                                                                       demoOfficeRateOf(book, driver)));
  Json& made = book.settlements.front();
  // The settlement was built with today's date; the requested one replaces it here.
  made["settlement_date"] = date;
  return &made;
}

// Tells whether the cash has left the driver's hands. Declared, pending and rejected days answer
// false, so a rejected day can be handed over again.
bool demoOfficeHandedOver(const Json& settlement) {
  const std::string status = settlement.value("status", "");
  return status == "submitted" || status == "confirmed" || status == "submitted_to_supervisor" || status == "supervisor_received" ||
         status == "submitted_to_manager";
}

// Writes the counted cash as a difference from what the orders came to: 1120 handed over against
// 1150 gives -30. A request without actual_amount leaves the difference alone, while one that
// isn't a number counts as 0. net_amount is not changed here.
void demoOfficeTakeAmount(Json& settlement, const Json& body) {
  if (body.contains("actual_amount")) {
    const double actual = body["actual_amount"].is_number() ? body["actual_amount"].get<double>() : 0.0;
    settlement["difference_amount"] = actual - settlement.value("gross_collected", 0.0);
  }
  if (body.contains("notes")) settlement["notes"] = body["notes"];
}

// Stamps a settlement as confirmed with the time and the manager's name. It checks neither role
// nor status; the routes do that before calling it.
void demoOfficeConfirm(const DemoOfficeRecord& book, Json& settlement, const Json& manager) {
  settlement["status"] = "confirmed";
  settlement["confirmed_at"] = book.isoIn(0);
  settlement["confirmed_by_name"] = manager.value("user", Json::object()).value("name", "");
}

// A supervisor's or the manager's record of the cash a driver handed over: the driver's day goes
// to the manager.
FakeResponse demoOfficeRecordForDriver(DemoOfficeRecord& book, const Json& recorder, const Json& body, const DemoState& state,
                                       const RecordedRequest& request) {
  // Left as JSON and compared as JSON, so an id sent as text does not match a numeric user_id.
  const Json driverId = body.value("delivery_id", Json());
  const Json* driver = nullptr;
  for (const Json& candidate : book.members) {
    if (candidate["user_id"] == driverId && candidate.value("role", "") == "driver") driver = &candidate;
  }
  if (!driver) return FakeResponse::json(422, Json{{"message", "Choose one of the office's drivers."}});
  // The day is looked up after the driver is known, because the lookup makes a settlement when it
  // finds none, and an unknown driver should leave nothing behind.
  Json* day = demoOfficeDayOf(book, driverId, driver->value("user", Json::object()).value("name", ""), body.value("settlement_date", ""));
  // Checked before a field is changed, so a day already on its way keeps its receiver, time and
  // amounts.
  if (demoOfficeHandedOver(*day)) return FakeResponse::json(422, Json{{"message", "This day's settlement was already handed over."}});
  (*day)["status"] = recorder.value("role", "") == "manager" ? "submitted" : "submitted_to_manager";
  (*day)["receiver_name"] = recorder.value("user", Json::object()).value("name", "");
  (*day)["submitted_at"] = book.isoIn(0);
  // Whichever status was set above, submitted from a manager or submitted_to_manager from a
  // supervisor, is one the confirm step accepts.
  demoOfficeTakeAmount(*day, body);
  const std::string name = day->value("driver_name", "");
  demoRecordOfficeAudit(state, request, "settlement.recorded", name, Json(),
                        "Recorded the cash " + name + " handed over for " + day->value("settlement_date", "") + ".",
                        "تم تسجيل النقدية التي سلمها " + name + " عن يوم " + day->value("settlement_date", "") + ".");
  return FakeResponse::json(200, Json{{"message", "Settlement recorded."}});
}


// A member's page, from the record: for a driver the day's settlement so far with its orders, the
// orders the driver delivered since yesterday among the completed ones, those on their way, and
// figures that count the orders of the record beside what came before it.
Json demoOfficeMemberDetails(const DemoOfficeRecord& book, const Json& member) {
  // Decides the shape of the page: without the driver role the orders, figures and rating stay
  // empty, zero or null, and there is no preview of the day.
  const bool driver = member.value("role", "") == "driver";
  const int id = member.value("id", 0);
  const std::string name = member.value("user", Json::object()).value("name", "");
  Json settlements = Json::array();
  const Json* today = nullptr;
  for (const Json& settlement : book.settlements) {
    if (settlement["delivery_id"] != member["user_id"]) continue;
    settlements.push_back(book.shownSettlement(settlement));
    // Remembered for the preview further down; it stays null when the driver has no settlement
    // dated today.
    if (settlement.value("settlement_date", "") == demoOfficeDay(book, 0)) today = &settlement;
  }
  Json active = Json::array();
  Json completed = Json::array();
  // The figures start from a base made from the membership id, so drivers differ: id 74 begins
  // with 30 + 74 % 7 = 34 orders and 7494.5 collected.
  std::int64_t delivered = driver ? 30 + id % 7 : 0;  // before the orders the record keeps
  double gross = driver ? 7420.5 + id : 0.0;
  // Local midnight at the start of yesterday; a delivery exactly at that moment is still listed.
  const QDateTime yesterday(book.now().toLocalTime().date().addDays(-1), QTime(0, 0));
  for (const DemoOfficeOrder& order : book.orders) {
    // Orders are tied to the driver by name, not by id, so the name in the membership must be the
    // same as the one in the order rows.
    if (!driver || order.row.value("driver", "") != name) continue;
    const std::string status = order.row.value("status", "");
    // Both spellings are skipped, so a cancelled order counts neither as active nor as delivered.
    if (status == "cancelled" || status == "canceled") continue;
    if (!demoOfficeOrderDelivered(order.row)) {
      active.push_back(order.row);
      continue;
    }
    // Each delivered order adds to the totals, but the list below takes just those since
    // yesterday, so completed_orders in the summary is larger than the list.
    ++delivered;
    gross += order.row.value("total_amount", 0.0);
    if (QDateTime::fromString(QString::fromStdString(order.row.value("delivered_at", "")), Qt::ISODateWithMs) >= yesterday) {
      completed.push_back(order.row);
    }
  }
  Json details{{"member", member},
               {"summary",
                {{"total_orders", delivered + std::int64_t(active.size())},
                 {"active_orders", int(active.size())},
                 {"completed_orders", delivered},
                 {"gross_collected", gross},
                 {"avg_rating", driver ? Json(4.6) : Json()}}},
               {"active_orders", active},
               {"completed_orders", completed},
               {"settlements", settlements}};
  if (driver) {
    // With no settlement today this is an empty object, and each figure below falls back to its
    // default, which gives a preview of zeros.
    const Json day = today ? book.shownSettlement(*today) : Json::object();
    const double expected = day.value("gross_collected", 0.0);
    // The settlement's own rate comes first, then the member's, then 10 when the member's is null
    // or missing.
    const double rate = day.value("commission_rate", member.value("commission_rate", Json(10)).is_number() ? member["commission_rate"].get<double>() : 10.0);
    const double commission = expected * rate / 100;
    const double manual = day.value("manual_deduction_amount", 0.0);
    const double late = day.value("late_deduction_amount", 0.0);
    // For example, 1150 expected, a difference of -30, a rate of 10 and a manual deduction of 20
    // give 1120 actual and 115 commission; the office nets 135 and the driver 1120 - 115 - 20 =
    // 985.
    const double actual = expected + day.value("difference_amount", 0.0);
    details["current_settlement_preview"] = Json{{"settlement_date", demoOfficeDay(book, 0)},
                                                 {"order_count", day.value("order_count", 0)},
                                                 {"expected_amount", expected},
                                                 {"actual_amount", actual},
                                                 {"commission_rate", rate},
                                                 {"commission_amount", commission},
                                                 {"manual_deduction_amount", manual},
                                                 {"late_deduction_amount", late},
                                                 {"office_net_amount", commission + manual + late},
                                                 {"driver_net_amount", actual - commission - manual - late},
                                                 {"orders", day.value("orders", Json::array())}};
  }
  return details;
}
}  // namespace

// Writes the ten settlements, the 60 orders they count and six wallet operations into the record.
// The members must already be there: without them the rates fall back to the default and the
// wallet operations are left out.
void demoSeedOfficeDays(DemoOfficeRecord& book) {
  // Each driver's days are settled at the commission of their membership; the two oldest were
  // closed out with the administration (its close-out 501).
  const auto settlement = [&book](int id, int driverId, const char* driverName, int daysAgo, const char* status, int orders,
                                  double gross) {
    // Comes first, since it adds the day's orders to the record and returns the ids that the
    // settlement needs.
    Json counted = demoOfficeDayOrders(book, id, driverId, driverName, daysAgo, orders, gross);
    Json day = demoOfficeSettlement(book, id, driverId, driverName, daysAgo, status, std::move(counted), gross,
                                    demoOfficeRateOf(book, driverId));
    // Of the days below, the two from nine days ago, 649 and 650, get the close-out; the others
    // hold an explicit null, so the key is present on each.
    day["admin_settlement_id"] = daysAgo >= 9 ? Json(501) : Json(nullptr);
    return day;
  };
  // Replaces whatever settlements the record had, while the orders are added to those already
  // there. The entries run from today backwards, the order in which the list is served, and cover
  // the statuses so that each step of the chain has a settlement to act on.
  book.settlements = Json::array({
      settlement(651, kDemoOfficeDriverUserId, "Karim Mostafa", 0, "declared", 6, 1150),
      settlement(652, kDemoOfficeOtherDriverUserId, "Ahmed Samir", 0, "submitted", 5, 980),
      settlement(653, kDemoOfficeDriverUserId, "Karim Mostafa", 1, "submitted_to_supervisor", 7, 1320),
      settlement(654, kDemoOfficeOtherDriverUserId, "Ahmed Samir", 1, "supervisor_received", 4, 760),
      settlement(655, kDemoOfficeOtherDriverUserId, "Ahmed Samir", 2, "submitted_to_manager", 6, 1045),
      settlement(656, kDemoOfficeDriverUserId, "Karim Mostafa", 2, "confirmed", 8, 1490),
      settlement(657, kDemoOfficeDriverUserId, "Karim Mostafa", 3, "rejected", 3, 540),
      settlement(658, kDemoOfficeOtherDriverUserId, "Ahmed Samir", 3, "confirmed", 5, 890),
      settlement(649, kDemoOfficeDriverUserId, "Karim Mostafa", 9, "confirmed", 10, 1580),
      settlement(650, kDemoOfficeOtherDriverUserId, "Ahmed Samir", 9, "confirmed", 6, 870),
  });
  // The wallet operations of the days before, each leaving the driver's wallet as it stands.
  const struct {
    // The membership id, not the user id; the driver's name, phone and user id are taken from the
    // member it leads to.
    std::int64_t memberId;
    const char* manager;
    const char* email;
    const char* role;
    // Signed here, negative for a deduction; the record keeps the size and the direction apart.
    double amount;
    const char* reason;
    const char* notes;
    // Written by hand, not worked out, so it must fit the amounts: member 74 goes to 150.5 with
    // the 100 of 75 hours ago, and with the 200 of 3 hours ago to 350.5.
    double balanceAfter;
    int hoursAgo;
  } operations[] = {
      {74, "Hany Said", kDemoOfficeEmail, "manager", 200, "Fuel allowance", "", 350.5, 3},
      {76, "Mostafa Kamal", "mostafa.kamal@cairo-express.eg", "supervisor", -30, "Cash shortage", "Short 30 EGP on ORD-5089", -40, 5},
      {75, "Hany Said", kDemoOfficeEmail, "manager", 100, "Weekly bonus", "Top driver of the week", 220, 22},
      {78, "Salma Nabil", kDemoAdminEmail, "admin", -100, "Violation", "Suspended after two complaints", 85, 50},
      {74, "Hany Said", kDemoOfficeEmail, "manager", 100, "Fuel allowance", "", 150.5, 75},
      {76, "Hany Said", kDemoOfficeEmail, "manager", -12.5, "Late delivery", "", -10, 98},
  };
  for (const auto& operation : operations) {
    const Json* member = book.member(operation.memberId);
    // An operation whose member is not in the record is left out, as there would be no driver to
    // show for it.
    if (!member) continue;
    const Json& user = (*member)["user"];
    // An amount of -30 is written as 30 with the type "deduct", and empty notes become null. The
    // rows run from the newest to the oldest, as in the table.
    book.charging.push_back(Json{{"driver_id", (*member)["user_id"]},
                                 {"driver_name", user.value("name", Json(""))},
                                 {"driver_phone", user.value("phone", Json())},
                                 {"manager_name", operation.manager},
                                 {"manager_email", operation.email},
                                 {"manager_role", operation.role},
                                 {"amount", std::abs(operation.amount)},
                                 {"type", operation.amount < 0 ? "deduct" : "topup"},
                                 {"reason", operation.reason},
                                 {"notes", *operation.notes ? Json(operation.notes) : Json(nullptr)},
                                 {"balance_after", operation.balanceAfter},
                                 {"created_at", book.isoIn(-3600 * operation.hoursAgo)}});
  }
}

// Registers the settlement and member routes. The handlers hold the shared state and ask it for
// the office's record on each request, so they work on the same data.
void installDemoOfficeMemberRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  demoOfficeRecord(*state);
  service.on("GET", QStringLiteral("/api/delivery-office/settlements"), [state](const RecordedRequest& request) {
    // A pointer to the record itself, not a copy, so what a handler changes through it stays for
    // later requests.
    DemoOfficeRecord* const book = &demoOfficeRecord(*state);
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    const Json* member = demoOfficeMemberOf(*book, who->user);
    // A valid session is not enough: an account outside the office, or a member who isn't active,
    // is turned away here.
    if (!member) return demoOfficeForbidden();
    // A driver reads only their own settlements; the staff read every driver's.
    const bool driver = member->value("role", "") == "driver";
    Json listed = Json::array();
    for (const Json& settlement : book->settlements) {
      // The filter compares the settlement's delivery_id with the member's user_id, not with the
      // membership id.
      if (!driver || settlement.value("delivery_id", 0) == member->value("user_id", 0)) listed.push_back(book->shownSettlement(settlement));
    }
    return FakeResponse::json(200, Json{{"settlements", listed}});
  });
  service.on("POST", QStringLiteral("/api/delivery-office/settlements/submit"), [state](const RecordedRequest& request) {
    DemoOfficeRecord* const book = &demoOfficeRecord(*state);
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    const Json* member = demoOfficeMemberOf(*book, who->user);
    if (!member) return demoOfficeForbidden();
    const std::optional<Json> body = request.json();
    if (!body || !body->is_object()) return FakeResponse::json(422, Json{{"message", "The settlement is missing."}});
    const std::string role = member->value("role", "");
    // One address serves both sides: from a supervisor or manager the request records cash
    // received from a driver, and from a driver it declares cash to a receiver.
    if (role == "supervisor" || role == "manager") return demoOfficeRecordForDriver(*book, *member, *body, *state, request);
    if (role != "driver") return demoOfficeForbidden();
    const Json* receiver = nullptr;
    for (const Json& candidate : book->members) {
      const std::string candidateRole = candidate.value("role", "");
      // The receiver must be an active manager or supervisor of this office. A body without
      // receiver_user_id matches nobody and gets the 422 below.
      if (body->contains("receiver_user_id") && candidate["user_id"] == (*body)["receiver_user_id"] &&
          candidate.value("status", "") == "active" && (candidateRole == "manager" || candidateRole == "supervisor")) {
        receiver = &candidate;
      }
    }
    if (!receiver) return FakeResponse::json(422, Json{{"message", "Choose a manager or supervisor to receive the cash."}});
    // Called after the receiver is accepted, because it may add a settlement. That moves the
    // settlements but not the members, so the receiver and member pointers stay valid.
    Json* today = demoOfficeDayOf(*book, member->value("user_id", 0), member->value("user", Json::object()).value("name", ""),
                                  body->value("settlement_date", ""));
    // A second declaration is refused before it can change the receiver or the amount of the
    // first.
    if (demoOfficeHandedOver(*today)) return FakeResponse::json(422, Json{{"message", "Today's settlement was already handed over."}});
    (*today)["status"] = (*receiver).value("role", "") == "supervisor" ? "submitted_to_supervisor" : "submitted";
    (*today)["receiver_name"] = (*receiver)["user"].value("name", "");
    (*today)["driver_declared_at"] = book->isoIn(0);
    // Adds the counted cash and the notes to the day, whose status now names the next step: a
    // supervisor must receive and pass it on, while a manager can confirm it at once.
    demoOfficeTakeAmount(*today, *body);
    const std::string receiverName = (*receiver)["user"].value("name", "");
    demoRecordOfficeAudit(*state, request, "settlement.declared", receiverName, Json(),
                          member->value("user", Json::object()).value("name", "") + " declared the day's cash to " + receiverName + ".",
                          "أعلن " + member->value("user", Json::object()).value("name", "") + " نقدية اليوم إلى " + receiverName + ".");
    return FakeResponse::json(200, Json{{"message", "Settlement submitted."}});
  });
  // The manager's direct record of a driver's day (member details).
  service.on("POST", QStringLiteral("/api/delivery-office/settlements/declare"), [state](const RecordedRequest& request) {
    DemoOfficeRecord* const book = &demoOfficeRecord(*state);
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    const Json* member = demoOfficeMemberOf(*book, who->user);
    // Stricter than the submit route, which also lets a supervisor record a driver's day.
    if (!member || member->value("role", "") != "manager") return demoOfficeForbidden();
    const std::optional<Json> body = request.json();
    if (!body || !body->is_object()) return FakeResponse::json(422, Json{{"message", "The settlement is missing."}});
    return demoOfficeRecordForDriver(*book, *member, *body, *state, request);
  });
  // The members list, kept with the changes the staff make for the run.
  service.on("GET", QStringLiteral("/api/delivery-office/members"), [state](const RecordedRequest& request) {
    DemoOfficeRecord* const book = &demoOfficeRecord(*state);
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    // An active member of whatever role may read the list; the changes are guarded in the next
    // route.
    if (!demoOfficeMemberOf(*book, who->user)) return demoOfficeForbidden();
    return FakeResponse::json(200, Json{{"members", book->shownMembers(*state)}});
  });
  // One member's page, and the staff's changes to a membership.
  service.on("*", QStringLiteral("/api/delivery-office/members/*"), [state](const RecordedRequest& request) {
    DemoOfficeRecord* const book = &demoOfficeRecord(*state);
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    const Json* viewer = demoOfficeMemberOf(*book, who->user);
    if (!viewer) return demoOfficeForbidden();
    const std::string viewerRole = viewer->value("role", "");
    // For ".../members/74/approve" the parts are "74" and "approve"; for ".../members/74" the
    // action is an empty text, which the GET, PUT and DELETE branches look for.
    const QStringList parts = request.path.section(QStringLiteral("/api/delivery-office/members/"), 1).split(QLatin1Char('/'));
    // Kept as an iterator because the reject and delete branches erase through it, and the page
    // needs its position in the list.
    auto found = book->members.end();
    for (auto it = book->members.begin(); it != book->members.end(); ++it) {
      if (QString::number(it->value("id", 0)) == parts.value(0)) found = it;
    }
    if (found == book->members.end()) return FakeResponse::json(404, Json{{"message", "Member not found."}});
    // A reference into the record, so assignments below change the membership itself. It must not
    // be used once the member is erased.
    Json& member = *found;
    const QString action = parts.value(1);
    const std::optional<Json> body = request.json();
    if (request.method == "GET" && action.isEmpty()) {
      const Json shown = book->shownMembers(*state);
      // The shown list is read at the position found in the record's own list, which relies on
      // shownMembers keeping the same members in the same order.
      return FakeResponse::json(200, demoOfficeMemberDetails(*book, shown[std::size_t(found - book->members.begin())]));
    }
    const bool manager = viewerRole == "manager";
    // A copy, so the audit texts do not depend on the entry staying in the list.
    const std::string memberName = member.value("user", Json::object()).value("name", "");
    // Fills in the parts that the audit entries of this route share, with the member's name as
    // their subject.
    const auto record = [&](const char* code, const std::string& english, const std::string& arabic) {
      demoRecordOfficeAudit(*state, request, code, memberName, Json(), english, arabic);
    };
    if (request.method == "POST" && action == QLatin1String("order-intake")) {
      // Pausing is the one change here that a supervisor may make too, so it stands before the
      // general manager check.
      if (!manager && viewerRole != "supervisor") return demoOfficeForbidden();
      // A missing body or a missing "paused" counts as false, which resumes the orders.
      const bool paused = body && body->is_object() && body->value("paused", false);
      member["accepting_orders_paused"] = paused;
      if (paused) {
        record("member.paused", "Paused new orders for " + memberName + ".", "تم إيقاف الطلبات الجديدة عن " + memberName + ".");
      } else {
        record("member.resumed", "Resumed new orders for " + memberName + ".", "تم استئناف الطلبات الجديدة لـ " + memberName + ".");
      }
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    // From here on the branches are for managers; a new action placed below this line is closed to
    // supervisors and drivers.
    if (!manager) return demoOfficeForbidden();
    if (request.method == "POST" && (action == QLatin1String("approve") || action == QLatin1String("reject"))) {
      // Keeps a decision from being taken twice: after an approval the status is active, and after
      // a rejection the member is gone.
      if (member.value("status", "") != "pending") return FakeResponse::json(422, Json{{"message", "Only pending applications can be decided."}});
      if (action == QLatin1String("reject")) {
        record("member.rejected", "Rejected " + memberName + "'s application to the office.", "تم رفض طلب انضمام " + memberName + " إلى المكتب.");
        // The last use of the entry in this branch; the iterator and the reference into the list
        // are no longer valid after it.
        book->members.erase(found);
      } else {
        member["status"] = "active";
        record("member.approved", "Approved " + memberName + " as a " + member.value("role", "") + " of the office.",
               "تمت الموافقة على انضمام " + memberName + " إلى المكتب.");
      }
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (request.method == "POST" && action == QLatin1String("topup-wallet")) {
      const Json amount = body && body->is_object() ? body->value("amount", Json()) : Json();
      const std::string kind = body && body->is_object() ? body->value("action", "") : "";
      // The amount must be above zero because the direction comes from "action". A missing body
      // gives a null amount and an empty action, so it is refused here too, and the code below can
      // rely on the body being an object.
      if (!amount.is_number() || amount.get<double>() <= 0 || (kind != "topup" && kind != "deduct")) {
        return FakeResponse::json(422, Json{{"message", "The amount must be above zero."}});
      }
      const Json actor{{"name", who->user.value("full_name", Json(""))}, {"email", who->email.toStdString()}, {"role", viewerRole}};
      // A reason that is null, missing or no text becomes an empty text instead of failing the
      // request.
      const std::string reason = body->value("reason", Json()).is_string() ? (*body)["reason"].get<std::string>() : std::string();
      const std::string notes = body->value("notes", Json()).is_string() ? (*body)["notes"].get<std::string>() : std::string();
      // The sign is put on here: a deduction of 50 goes in as -50, while the audit text below
      // names the plain 50.
      demoOfficeMoveWallet(*state, *book, member, kind == "topup" ? amount.get<double>() : -amount.get<double>(), reason, notes, actor);
      const std::string money = demoAuditAmount(amount.get<double>());
      if (kind == "topup") {
        record("wallet.topup", "Topped up " + memberName + "'s wallet with " + money + " EGP.",
               "تم شحن محفظة " + memberName + " بمبلغ " + money + " ج.م.");
      } else {
        record("wallet.deduct", "Deducted " + money + " EGP from " + memberName + "'s wallet.",
               "تم خصم " + money + " ج.م من محفظة " + memberName + ".");
      }
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (request.method == "PUT" && action.isEmpty()) {
      if (!body || !body->is_object()) return FakeResponse::json(422, Json{{"message", "The member is missing."}});
      // A full copy from before the changes, which the audit compares with the result.
      const Json before = member;
      // Just these fields can be changed; other keys in the body, such as user_id, are ignored,
      // and fields that are not sent keep their values.
      for (const char* key : {"role", "status", "shift_start", "shift_end", "commission_rate", "max_active_orders", "notes"}) {
        if (!body->contains(key)) continue;
        const Json& value = (*body)[key];
        // Null is accepted and means that the member has no rate of their own, so the office's
        // default applies.
        if (std::string(key) == "commission_rate" && !value.is_null() && !value.is_number()) {
          return FakeResponse::json(422, Json{{"message", "The commission rate must be a number."},
                                              {"errors", {{"commission_rate", Json::array({"The commission rate must be a number."})}}}});
        }
        if (std::string(key) == "max_active_orders" && !value.is_null() && !value.is_number_integer()) {
          return FakeResponse::json(422, Json{{"message", "The max active orders must be an integer."},
                                              {"errors", {{"max_active_orders", Json::array({"The max active orders must be an integer."})}}}});
        }
        // Null notes become an empty text; for the other fields null is stored as it came.
        member[key] = value.is_null() && std::string(key) == "notes" ? Json("") : value;
      }
      // A changed commission gets an audit entry of its own, with the new rate. Sending the same
      // rate again writes none.
      if (body->contains("commission_rate") && (*body)["commission_rate"] != before.value("commission_rate", Json())) {
        const Json& rate = member["commission_rate"];
        const std::string shown = rate.is_number() ? demoAuditFigure(rate.get<double>()) + "%" : std::string("the office's default");
        const std::string shownAr = rate.is_number() ? demoAuditFigure(rate.get<double>()) + "%" : std::string("العمولة الافتراضية للمكتب");
        record("member.commission_updated", "Set " + memberName + "'s commission to " + shown + ".",
               "تم ضبط عمولة " + memberName + " على " + shownAr + ".");
      }
      Json otherBefore = before;
      Json otherAfter = member;
      // The commission is taken out of both copies, so a change of the rate alone does not write
      // the general entry as well. An update that changes nothing writes neither.
      otherBefore.erase("commission_rate");
      otherAfter.erase("commission_rate");
      if (otherAfter != otherBefore) {
        record("member.updated", "Updated " + memberName + "'s membership: role, status, shift and limits.",
               "تم تعديل بيانات عضوية " + memberName + ": الدور والحالة والوردية والحدود.");
      }
      // Comes after the fields are set, so it is handed the membership with its new values.
      demoOfficeShareMembership(*state, *book, member);
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    if (request.method == "DELETE" && action.isEmpty()) {
      // Compares user ids, so the manager who is signed in cannot delete their own membership.
      if (member["user_id"] == viewer->value("user_id", Json())) return FakeResponse::json(422, Json{{"message", "You cannot remove yourself."}});
      record("member.removed", "Removed " + memberName + " from the office.", "تم حذف " + memberName + " من المكتب.");
      // Must come before the erase below, since it still needs the member's data.
      demoOfficeShareMembership(*state, *book, member, true);
      book->members.erase(found);
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    return FakeResponse::json(404, Json{{"message", "Unknown action."}});
  });
  // The steps of the chain, the manual deduction and the bulk confirmation, each by its role.
  service.on("POST", QStringLiteral("/api/delivery-office/settlements/*"), [state](const RecordedRequest& request) {
    DemoOfficeRecord* const book = &demoOfficeRecord(*state);
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    const Json* member = demoOfficeMemberOf(*book, who->user);
    if (!member) return demoOfficeForbidden();
    const std::string role = member->value("role", "");
    const QStringList parts = request.path.section(QStringLiteral("/api/delivery-office/settlements/"), 1).split(QLatin1Char('/'));
    const std::optional<Json> body = request.json();
    // Handled before the search for a settlement, because this path has no id: its first part is
    // the action, and the ids come in the body.
    if (parts.value(0) == QLatin1String("confirm-bulk")) {
      if (role != "manager") return demoOfficeForbidden();
      const Json ids = body && body->is_object() ? body->value("settlement_ids", Json::array()) : Json::array();
      int confirmed = 0;
      for (Json& settlement : book->settlements) {
        for (const Json& id : ids) {
          // An id sent twice counts once, since the settlement is already confirmed when the
          // second one is compared. The ids are compared as JSON, so 655 matches but "655" does
          // not.
          if (settlement["id"] == id && settlement.value("status", "") != "confirmed") {
            demoOfficeConfirm(*book, settlement, *member);
            ++confirmed;
          }
        }
      }
      // Nothing was changed in this case, so the request is refused and no audit entry is written.
      if (confirmed == 0) return FakeResponse::json(422, Json{{"message", "None of the chosen settlements can be confirmed."}});
      demoRecordOfficeAudit(*state, request, "settlement.bulk_confirmed", "", Json(),
                            "Confirmed " + std::to_string(confirmed) + " settlements together.",
                            "تم تأكيد " + std::to_string(confirmed) + " تسويات معاً.");
      return FakeResponse::json(200, Json{{"message", "Settlements confirmed."}, {"confirmed", confirmed}});
    }
    Json* settlement = nullptr;
    for (Json& candidate : book->settlements) {
      if (QString::number(candidate.value("id", 0)) == parts.value(0)) settlement = &candidate;
    }
    // The path must be exactly an id and an action; "653" alone or a path with a further part gets
    // the same answer as an unknown id.
    if (!settlement || parts.size() != 2) return FakeResponse::json(404, Json{{"message", "Settlement not found."}});
    const QString action = parts.value(1);
    const std::string status = settlement->value("status", "");
    // The shared answer for a step taken out of turn. Steps check the role first, so someone
    // without the right gets the 403 whatever the status is.
    const auto refuse = [] { return FakeResponse::json(422, Json{{"message", "The settlement is not at this step."}}); };
    if (action == QLatin1String("supervisor-confirm")) {
      if (role != "supervisor") return demoOfficeForbidden();
      // The chain through a supervisor runs submitted_to_supervisor, supervisor_received,
      // submitted_to_manager, confirmed; each step accepts just the status left by the one before,
      // so none can be skipped or repeated here.
      if (status != "submitted_to_supervisor") return refuse();
      (*settlement)["status"] = "supervisor_received";
    } else if (action == QLatin1String("submit-to-manager")) {
      if (role != "supervisor") return demoOfficeForbidden();
      if (status != "supervisor_received") return refuse();
      (*settlement)["status"] = "submitted_to_manager";
      (*settlement)["submitted_at"] = book->isoIn(0);
    } else if (action == QLatin1String("confirm")) {
      if (role != "manager") return demoOfficeForbidden();
      // Two ways lead here: submitted comes straight to the manager, submitted_to_manager through
      // a supervisor.
      if (status != "submitted" && status != "submitted_to_manager") return refuse();
      demoOfficeConfirm(*book, *settlement, *member);
    } else if (action == QLatin1String("deduct")) {
      if (role != "manager") return demoOfficeForbidden();
      // A deduction is possible at each step until the settlement is confirmed; after that its net
      // stays fixed.
      if (status == "confirmed") return refuse();
      const Json amount = body && body->is_object() ? body->value("amount", Json()) : Json();
      // Zero is allowed and takes an earlier deduction back.
      if (!amount.is_number() || amount.get<double>() < 0) {
        return FakeResponse::json(422, Json{{"message", "The amount must be a number."}, {"errors", {{"amount", Json::array({"The amount must be a number."})}}}});
      }
      // Needed because a new deduction replaces the old one instead of adding to it. With a net of
      // 1035, a deduction of 50 leaves 985; changing it to 20 gives 985 + 50 - 20 = 1015.
      const double before = settlement->value("manual_deduction_amount", 0.0);
      (*settlement)["manual_deduction_amount"] = amount.get<double>();
      (*settlement)["manual_deduction_reason"] = body->value("reason", "");
      (*settlement)["manual_deduction_by_name"] = member->value("user", Json::object()).value("name", "");
      (*settlement)["net_amount"] = settlement->value("net_amount", 0.0) + before - amount.get<double>();
    } else {
      return FakeResponse::json(404, Json{{"message", "Unknown action."}});
    }
    // Reached after a step has succeeded; refusals returned earlier, so they leave no audit entry.
    const std::string driver = settlement->value("driver_name", "");
    const std::string day = settlement->value("settlement_date", "");
    if (action == QLatin1String("confirm")) {
      demoRecordOfficeAudit(*state, request, "settlement.confirmed", driver, Json(),
                            "Confirmed " + driver + "'s settlement of " + day + ", " + demoAuditAmount(settlement->value("net_amount", 0.0)) + " EGP net.",
                            "تم تأكيد تسوية " + driver + " ليوم " + day + " بصافي " + demoAuditAmount(settlement->value("net_amount", 0.0)) + " ج.م.");
    } else if (action == QLatin1String("deduct")) {
      // Read back from the settlement after the change, so the entry names the new deduction, not
      // the difference from the old one.
      const std::string money = demoAuditAmount(settlement->value("manual_deduction_amount", 0.0));
      demoRecordOfficeAudit(*state, request, "settlement.deducted", driver, Json(),
                            "Deducted " + money + " EGP from " + driver + "'s settlement of " + day + ".",
                            "تم خصم " + money + " ج.م من تسوية " + driver + " ليوم " + day + ".");
    } else {
      // Covers the supervisor's two steps, receiving and passing on, which share one audit code.
      demoRecordOfficeAudit(*state, request, "settlement.forwarded", driver, Json(),
                            "Moved " + driver + "'s settlement of " + day + " on to the next step.",
                            "تم تمرير تسوية " + driver + " ليوم " + day + " إلى الخطوة التالية.");
    }
    return FakeResponse::json(200, Json{{"message", "OK"}});
  });
}

}  // namespace kivo::test
