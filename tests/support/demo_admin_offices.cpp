// The delivery offices of the demo platform for admin@demo.kivo: three offices with their
// members, linked stores, orders, daily settlements and the managers' wallet operations, and every
// office's settlements with the administration's close-outs. The first, Cairo Express, is the
// office of office@demo.kivo: its office's record (demo_dashboard.h), which its own pages read and
// change too; the others link stores of the administrator's sellers. Every change stays for the run.

#include "support/demo_dashboard.h"

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kivo::test {

namespace {

// The service's answer when the request may not work this page (governorate administrators may).
std::optional<FakeResponse> demoOfficesAdminSignedIn(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  // A filled result is the answer to send back as it is; an empty one lets the request go on. Each
  // route handler below calls this before it reads or changes the book, so a refused request
  // leaves no trace in it.
  return demoAdminAccess(*state, request).refusal;
}

FakeResponse demoOfficesRefused(int status, const char* message) {
  return FakeResponse::json(status, Json{{"message", message}});
}

// Gives "" for a missing key, a null and a value that isn't a string. Use it for fields that may
// be null, such as an office's code: Json's own value() throws when the key is there with another
// type than the fallback's.
std::string demoOfficesText(const Json& object, const char* key) {
  const Json* value = json::find(object, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

// ---- Offices -----------------------------------------------------------------------------------

Json demoOfficeSeed() {
  // Office ids are strings here, while settlements and close-outs carry them as numbers, so
  // comparisons between the two convert first. The list and the details replace these head counts
  // with ones taken from the members: office 8 then shows one driver, not 11, as its second driver
  // is pending.
  return Json::array({
      Json{{"id", "8"}, {"name", "مكتب الدقي للتوصيل"}, {"code", "DKR"}, {"is_active", true}, {"default_commission_rate", 10},
           {"admin_store_request_cut_percent", 3}, {"admin_app_order_share_percent", 45}, {"late_deduction_per_minute", 1},
           {"default_max_active_orders", nullptr}, {"managers_count", 1}, {"supervisors_count", 2}, {"drivers_count", 11}},
      Json{{"id", "9"}, {"name", "Zamalek Fast"}, {"code", nullptr}, {"is_active", false}, {"default_commission_rate", 15},
           {"late_deduction_per_minute", 0}, {"default_max_active_orders", 6}, {"managers_count", 1},
           {"supervisors_count", 0}, {"drivers_count", 4}},
  });
}

// The office fields of a create or edit body; a message when the body is refused.
std::optional<std::string> demoOfficeApply(Json& office, const Json& body, const Json& offices) {
  // The refusals all come before the first assignment below, so a refused body leaves the office
  // as it was.
  if (!body.is_object()) return "The body must be a JSON object.";
  const std::string name = body.value("name", std::string());
  // The name is trimmed just for this test. It is stored as sent, with its outer spaces.
  if (QString::fromStdString(name).trimmed().isEmpty()) return "The name field is required.";
  // A body without a code gives null, which is then stored: an edit has to send the code again to
  // keep it. The settings in the loop further down work the other way and keep their value when
  // left out.
  const Json code = body.contains("code") ? body["code"] : Json();
  // A null code skips the comparison, so several offices may have no code.
  if (code.is_string()) {
    for (const Json& other : offices) {
      // The office's own row is passed over by its id, otherwise an edit that keeps the code would
      // be refused as a duplicate of itself.
      if (other["id"] != office["id"] && other["code"] == code) return "The code has already been taken.";
    }
  }
  office["name"] = name;
  office["code"] = code;
  for (const char* key : {"default_commission_rate", "admin_store_request_cut_percent", "admin_app_order_share_percent",
                          "late_deduction_per_minute", "default_max_active_orders", "is_active"}) {
    // Keys the body leaves out keep the office's value. On a new office they stay absent
    // altogether, so readers need a fallback for them.
    if (body.contains(key)) office[key] = body[key];
  }
  return std::nullopt;
}

// ---- The book ----------------------------------------------------------------------------------

// What the offices keep of a seller's store beside the sellers' own row (its names).
struct DemoAdminOfficeSeller {
  // The same number as the seller's row in the seller book, which demoOfficeStoreRow uses to look
  // up the names.
  std::int64_t id = 0;
  // Empty when unknown; the store rows then send null.
  std::string phone;
  bool active = true;
  bool open = true;
};

// The offices beside the demo office's record, which stands first among them.
struct DemoAdminOfficeBook {
  // The record is reached through this state on each call, so the book keeps no copy of the demo
  // office that could fall behind what the office's own pages change.
  std::shared_ptr<DemoState> state;
  // Holds the other offices alone. Code that needs the demo office as well goes through office()
  // or officeList().
  Json offices = demoOfficeSeed();
  std::map<std::string, Json> members;                    // by office id, as the details send them
  std::map<std::string, std::vector<std::int64_t>> stores;  // linked seller ids by office id
  std::map<std::string, Json> orders;
  std::map<std::string, Json> charging;                   // newest first
  // The demo office's days are not in here; settlementRows() puts the two together.
  Json settlements = Json::array();                       // the other offices', as the list sends them
  Json closeOuts = Json::array();                         // newest first
  // Unlinking a store leaves its entry here, so its phone and flags are the same when it is linked
  // again.
  std::vector<DemoAdminOfficeSeller> sellers;              // the stores seen by an office, linked now or before
  // May be null: accounts then can't be found, so adding a member is refused and the seeded
  // members get blank names.
  std::shared_ptr<DemoAdminUserBook> users;
  std::shared_ptr<DemoAdminSellerBook> sellerBook;
  // Follows the seeded offices 8 and 9.
  int nextOfficeId = 10;
  std::int64_t nextMemberId = 800;
  // Follows the seeded close-outs 501 and 502. A number is taken once a close-out is certain to be
  // made, so refusals leave no gaps.
  std::int64_t nextCloseOutId = 503;

  // A const method that still hands out a changeable record, because the state is shared and not
  // part of the book itself. Writes through it show at once on the demo office's own pages.
  DemoOfficeRecord& record() const { return demoOfficeRecord(*state); }
  bool isRecord(const std::string& id) const { return id == record().id(); }
  // Returns a pointer into the record or into the offices array. Adding an office can move the
  // array's rows, so don't hold the pointer across a push_back. An unknown id gives null, which
  // the routes turn into a 404 or 422.
  Json* office(const std::string& id) {
    if (isRecord(id)) return &record().office;
    for (Json& row : offices) {
      if (row["id"] == Json(id)) return &row;
    }
    return nullptr;
  }
  // Every office, the record's first.
  Json officeList() const {
    // The rows are copies, so this is a snapshot to read or compare with; a change to an office
    // has to go through office().
    Json all = Json::array({record().office});
    for (const Json& row : offices) all.push_back(row);
    return all;
  }
  // The map makes an entry for an id it doesn't know, and the null found there becomes an empty
  // list. Check that the office exists first, or a stray id gets a members list of its own.
  Json& membersOf(const std::string& id) {
    Json& found = isRecord(id) ? record().members : members[id];
    if (found.is_null()) found = Json::array();
    return found;
  }
  // Works as membersOf() does: a missing log turns into an empty array, so callers can insert at
  // its front without a test.
  Json& chargingOf(const std::string& id) {
    Json& found = isRecord(id) ? record().charging : charging[id];
    if (found.is_null()) found = Json::array();
    return found;
  }
  // The orders of an office as its page lists them.
  Json ordersOf(const std::string& id) {
    // An office without orders answers an empty array rather than null. The result is a copy, so
    // changing it leaves the kept orders alone.
    if (!isRecord(id)) return orders[id].is_null() ? Json::array() : orders[id];
    Json rows = Json::array();
    // The record keeps more than the row for an order; the page gets the row alone.
    for (const DemoOfficeOrder& order : record().orders) rows.push_back(order.row);
    return rows;
  }
  // The settlements of every office as the list sends them: the record's drivers' days with the
  // other offices' settlements.
  Json settlementRows() const {
    const DemoOfficeRecord& own = record();
    // The result is made of copies. To change a settlement, find the kept one with settlement(),
    // as the close-out does; writing to these rows would be lost.
    Json rows = settlements;
    for (const Json& day : own.settlements) {
      // The record's days are recast into the list's shape: net_amount becomes office_net_amount,
      // the office's id, name and code are added, and an empty reason becomes null. Totals
      // elsewhere can then read both kinds of rows by the same keys.
      const std::string reason = day.value("manual_deduction_reason", std::string());
      rows.push_back(Json{{"id", day["id"]},
                          {"office_id", std::stoi(own.id())},
                          {"office_name", own.office.value("name", Json(""))},
                          {"office_code", own.office.value("code", Json())},
                          {"delivery_id", day["delivery_id"]},
                          {"driver_name", day["driver_name"]},
                          {"settlement_date", day["settlement_date"]},
                          {"status", day["status"]},
                          {"order_count", day["order_count"]},
                          {"gross_collected", day["gross_collected"]},
                          {"commission_amount", day["commission_amount"]},
                          {"manual_deduction_amount", day["manual_deduction_amount"]},
                          {"manual_deduction_reason", reason.empty() ? Json(nullptr) : Json(reason)},
                          {"late_deduction_amount", day["late_deduction_amount"]},
                          {"office_net_amount", day["net_amount"]},
                          {"admin_settlement_id", day.value("admin_settlement_id", Json())}});
    }
    return rows;
  }
  // The kept settlement of the list's row `id`: one of the record's days, or another office's.
  Json* settlement(std::int64_t id) {
    // The record's days are searched first and win on a match, so their ids must not overlap with
    // those of the other offices' settlements. The returned row keeps its own shape: a day has
    // net_amount, another office's row office_net_amount.
    for (Json& day : record().settlements) {
      if (day.value("id", std::int64_t(0)) == id) return &day;
    }
    for (Json& row : settlements) {
      if (row.value("id", std::int64_t(0)) == id) return &row;
    }
    return nullptr;
  }
  DemoAdminOfficeSeller* seller(std::int64_t id) {
    for (DemoAdminOfficeSeller& row : sellers) {
      if (row.id == id) return &row;
    }
    return nullptr;
  }
  // The store of the seller numbered `id` as an office sees it: the one seen before, or one made
  // from the seller's row; none when there is no such seller.
  DemoAdminOfficeSeller* store(std::int64_t id) {
    // A store seen before keeps its entry, with the phone and flags it had, even if the seller's
    // status has changed since.
    if (DemoAdminOfficeSeller* seen = seller(id)) return seen;
    const Json* row = sellerBook->find(id);
    if (!row) return nullptr;
    // A new store starts open and without a phone, and is active unless its seller is blocked.
    // Growing the vector can move its entries, so pointers from earlier calls to seller() or
    // store() are no longer good after this.
    sellers.push_back({id, "", row->value("status", std::string()) != "Blocked", true});
    return &sellers.back();
  }
  // The office a seller's store is linked to, "" for none.
  std::string storeOffice(std::int64_t sellerId) const {
    // demoOfficeAttachStore refuses a store for which this isn't empty, and that keeps a store
    // with one office at a time. The record is asked directly, so links made on the demo office's
    // own pages count too.
    if (record().store(sellerId)) return record().id();
    for (const auto& [officeId, linked] : stores) {
      if (std::find(linked.begin(), linked.end(), sellerId) != linked.end()) return officeId;
    }
    return {};
  }
};

// Builds a member in the shape of the offices beside the record. The name, phone and email are
// copied from the account at this moment and don't follow it later. An empty shift time becomes
// null, and a null commission or order limit means the office's default applies.
Json demoOfficeMember(std::int64_t id, const Json& user, const char* role, const char* status, double wallet,
                      const char* shiftStart, const char* shiftEnd, Json commission, Json maxOrders, bool paused) {
  return Json{{"id", id},
              {"role", role},
              {"status", status},
              {"user", {{"id", user.value("id", 0)}, {"name", user.value("name", "")}, {"phone", user.value("phone", Json())},
                        {"email", user.value("email", "")}}},
              {"wallet_balance", wallet},
              {"shift_start", *shiftStart ? Json(shiftStart) : Json(nullptr)},
              {"shift_end", *shiftEnd ? Json(shiftEnd) : Json(nullptr)},
              {"commission_rate", std::move(commission)},
              {"max_active_orders", std::move(maxOrders)},
              {"accepting_orders_paused", paused},
              {"notes", nullptr}};
}

void demoOfficeSeedMembers(DemoAdminOfficeBook& book) {
  const struct {
    const char* office;
    std::int64_t id;
    std::int64_t userId;
    const char* role;
    const char* status;
    double wallet;
    const char* shiftStart;
    const char* shiftEnd;
    double commission;  // < 0: the office default
    int maxOrders;      // 0: the office default
    bool paused;
  } seeds[] = {
      {"8", 801, 4201, "manager", "active", 0, "09:00", "17:00", -1, 0, false},
      {"8", 811, 4211, "driver", "active", 220, "09:00", "18:00", -1, 0, false},
      {"8", 812, 4212, "driver", "pending", 0, "", "", -1, 0, true},
  };
  for (const auto& seed : seeds) {
    // A seeded account may be missing from the user book, or there may be no book. The member is
    // then still made, with its user id and a blank name, so the lists keep their length.
    const Json* user = book.users ? book.users->find(seed.userId) : nullptr;
    const Json account = user ? *user : Json{{"id", seed.userId}, {"name", ""}};
    // The marks in the table become null here: a commission of -1 and a limit of 0 both leave the
    // office's default in force. A commission of 0 is a real rate and stays 0.
    Json commission = seed.commission < 0 ? Json(nullptr) : Json(seed.commission);
    Json maxOrders = seed.maxOrders ? Json(seed.maxOrders) : Json(nullptr);
    // The map entry starts as null, and push_back on a null Json turns it into an array.
    book.members[seed.office].push_back(demoOfficeMember(seed.id, account, seed.role, seed.status, seed.wallet,
                                                         seed.shiftStart, seed.shiftEnd, std::move(commission),
                                                         std::move(maxOrders), seed.paused));
  }
  // An empty list is not the same as none: with it, demoOfficeWithCounts shows office 9 with no
  // active members instead of the counts in its seed row.
  book.members["9"] = Json::array();
}

void demoOfficeSeedSellers(DemoAdminOfficeBook& book) {
  // The stores of the sellers SLR-101 to SLR-114 (Nile Fresh Market, Sadat Bakery, ...).
  const struct {
    std::int64_t id;
    bool active;
    bool open;
  } seeds[] = {
      {101, true, true},  {102, true, false}, {103, true, true},   {104, false, false}, {105, true, true},
      {106, true, true},  {107, true, false}, {108, true, true},   {109, false, false}, {110, true, true},
      {111, true, true},  {112, true, true},  {113, true, false},  {114, true, true},
  };
  // The phone ends in the seller's number, so the numbers differ: seller 101 gets 01012345101.
  for (const auto& seed : seeds) book.sellers.push_back({seed.id, "01012345" + std::to_string(seed.id), seed.active, seed.open});
  // Ids linked here must also stand in the table above, since demoOfficeStoresOf leaves out a
  // linked id without an entry among the sellers.
  book.stores["8"] = {103, 110};
  book.stores["9"] = {};
}

void demoOfficeSeedOrders(DemoAdminOfficeBook& book) {
  const struct {
    const char* office;
    std::int64_t id;
    const char* status;
    const char* driver;
    const char* supervisor;
    const char* customer;
    double total;
  } seeds[] = {
      {"8", 24110, "assigned", "محمد جمال", "سامح عبد الله", "منى إبراهيم", 330},
      {"8", 24109, "delivered", "محمد جمال", "سامح عبد الله", "خالد يوسف", 158},
  };
  for (const auto& seed : seeds) {
    // The order id stays a number and the display id is made from it: 24110 becomes "KV-24110".
    // The administration's order page looks these rows up by the number, not by the display id.
    book.orders[seed.office].push_back(Json{{"order_id", seed.id},
                                            {"display_id", "KV-" + std::to_string(seed.id)},
                                            {"status", seed.status},
                                            {"driver", *seed.driver ? Json(seed.driver) : Json(nullptr)},
                                            {"supervisor", seed.supervisor},
                                            {"customer", seed.customer},
                                            {"total_amount", seed.total}});
  }
  book.orders["9"] = Json::array();
}

// Rounds to two decimals: 45.678 becomes 4567.8, then 4568, then 45.68. Sums are kept unrounded
// and pass through here at the end, so small differences don't pile up.
double demoOfficeRound(double amount) { return std::round(amount * 100) / 100; }

void demoOfficeSeedSettlements(DemoAdminOfficeBook& book) {
  const struct {
    std::int64_t id;
    const char* office;
    std::int64_t driverId;
    const char* driver;
    const char* date;
    const char* status;
    int orders;
    double gross;
    double manual;
    const char* reason;
    double late;
    int closeOut;  // 0 while open
  } seeds[] = {
      {9101, "8", 4211, "محمد جمال", "2026-12-16", "submitted", 5, 640, 0, "", 0, 0},
      {9102, "8", 4211, "محمد جمال", "2026-12-15", "confirmed", 7, 910, 0, "", 2, 0},
      {9103, "8", 4211, "محمد جمال", "2026-12-11", "confirmed", 6, 720, 0, "", 0, 502},
  };
  for (const auto& seed : seeds) {
    // Needs the offices to be in the book already, as the rate, name and code are read from them.
    // An unknown office would give a rate of 0 and a blank name.
    const Json* office = book.office(seed.office);
    const double rate = office ? office->value("default_commission_rate", 0.0) : 0.0;
    // The office's default rate is a percentage of what was collected. At 10 percent, the 910 of
    // settlement 9102 gives a commission of 91 and leaves the office 819. The late deduction of 2
    // doesn't touch the office's net; it comes off the driver's commission where the totals are
    // made.
    const double commission = demoOfficeRound(seed.gross * rate / 100);
    book.settlements.push_back(Json{{"id", seed.id},
                                    {"office_id", std::stoi(seed.office)},
                                    {"office_name", office ? (*office)["name"] : Json("")},
                                    {"office_code", office ? (*office)["code"] : Json(nullptr)},
                                    {"delivery_id", seed.driverId},
                                    {"driver_name", seed.driver},
                                    {"settlement_date", seed.date},
                                    {"status", seed.status},
                                    {"order_count", seed.orders},
                                    {"gross_collected", seed.gross},
                                    {"commission_amount", commission},
                                    {"manual_deduction_amount", seed.manual},
                                    {"manual_deduction_reason", *seed.reason ? Json(seed.reason) : Json(nullptr)},
                                    {"late_deduction_amount", seed.late},
                                    {"office_net_amount", demoOfficeRound(seed.gross - commission)},
                                    {"admin_settlement_id", seed.closeOut ? Json(seed.closeOut) : Json(nullptr)}});
  }
  // These figures are written by hand and must agree with settlement 9103, which names close-out
  // 502: 720 collected, 72 for the driver at 10 percent, 648 for the office. Changing that
  // settlement or the office's rate means changing them here too.
  book.closeOuts = Json::array({
      Json{{"id", 502}, {"office_id", 8}, {"office_name", "مكتب الدقي للتوصيل"}, {"office_code", "DKR"},
           {"settled_by_name", "Salma Nabil"}, {"period_from", "2026-12-11"}, {"period_to", "2026-12-11"},
           {"settlement_count", 1}, {"gross_collected", 720}, {"driver_net_amount", 72}, {"office_net_amount", 648},
           {"settled_at", "2026-12-13T15:05:00.000000Z"}, {"notes", nullptr}},
  });
}

// The demo office's close-out: the days of the record that the administration closed out.
void demoOfficeSeedRecordCloseOut(DemoAdminOfficeBook& book) {
  const DemoOfficeRecord& record = book.record();
  std::string from;
  std::string to;
  int count = 0;
  double gross = 0;
  double driverNet = 0;
  double net = 0;
  for (const Json& day : record.settlements) {
    // The days that point to close-out 501 make up its totals, so the close-out agrees with the
    // record whatever days that holds. Days with another number, or none, are passed over.
    if (day.value("admin_settlement_id", Json()) != Json(501)) continue;
    const std::string date = day.value("settlement_date", std::string());
    // Dates written year first sort as text in date order. The start needs its own case because an
    // empty string sorts before a date and would win each min; the end can start empty for the
    // same reason.
    from = from.empty() ? date : std::min(from, date);
    to = std::max(to, date);
    ++count;
    gross += day.value("gross_collected", 0.0);
    // The driver's share is the commission less both deductions. The office's net is summed apart
    // from it, so gross need not equal the two together.
    driverNet += day.value("commission_amount", 0.0) - day.value("manual_deduction_amount", 0.0) - day.value("late_deduction_amount", 0.0);
    net += day.value("net_amount", 0.0);
  }
  // Without such days there is no period to show, so no close-out is made.
  if (count == 0) return;
  // Goes to the back because the list is newest first and 501 is older than 502.
  book.closeOuts.push_back(Json{{"id", 501},
                                {"office_id", std::stoi(record.id())},
                                {"office_name", record.office["name"]},
                                {"office_code", record.office["code"]},
                                {"settled_by_name", "Salma Nabil"},
                                {"period_from", from},
                                {"period_to", to},
                                {"settlement_count", count},
                                {"gross_collected", demoOfficeRound(gross)},
                                {"driver_net_amount", demoOfficeRound(driverNet)},
                                {"office_net_amount", demoOfficeRound(net)},
                                {"settled_at", record.isoIn(-8 * 86400)},
                                {"notes", "Week two"}});
}

std::shared_ptr<DemoAdminOfficeBook> demoOfficeBookSeed(const std::shared_ptr<DemoState>& state, std::shared_ptr<DemoAdminUserBook> users,
                                                        std::shared_ptr<DemoAdminSellerBook> sellers) {
  // The state and the two books are set before the seeding, since the seeding functions read the
  // record and the accounts through them.
  auto book = std::make_shared<DemoAdminOfficeBook>();
  book->state = state;
  book->users = std::move(users);
  book->sellerBook = std::move(sellers);
  demoOfficeSeedMembers(*book);
  demoOfficeSeedSellers(*book);
  demoOfficeSeedOrders(*book);
  demoOfficeSeedSettlements(*book);
  // Has to come after demoOfficeSeedSettlements, which assigns the whole list of close-outs and
  // would wipe this one out.
  demoOfficeSeedRecordCloseOut(*book);
  book->charging["8"] = Json::array();
  book->charging["9"] = Json::array();
  return book;
}

// Names the finished statuses, so an order with an unknown or missing status counts as open. Both
// spellings of cancelled are taken.
bool demoOfficeIsOpenOrder(const Json& order) {
  const std::string status = demoOfficesText(order, "status");
  return status != "delivered" && status != "completed" && status != "cancelled" && status != "canceled";
}

// The office row with its head counts taken from its active members, when it has a members list.
Json demoOfficeWithCounts(DemoAdminOfficeBook& book, const Json& office) {
  // Works on a copy: the fresh counts go into the answer and the kept office row stays as it is.
  Json row = office;
  const std::string id = demoOfficesText(office, "id");
  // Asks the map with count() and not through membersOf(), which would create an empty list and
  // turn the row's own counts into zeros.
  if (!book.isRecord(id) && !book.members.count(id)) return row;
  std::map<std::string, int> counts;
  for (const Json& member : book.membersOf(id)) {
    // Pending and suspended members are left out. In office 8 that counts manager 801 and driver
    // 811 but not driver 812.
    if (demoOfficesText(member, "status") == "active") ++counts[demoOfficesText(member, "role")];
  }
  // Reading a role nobody has gives 0, so the four counts are set even for an office without
  // members.
  row["managers_count"] = counts["manager"];
  row["supervisors_count"] = counts["supervisor"];
  row["customer_service_count"] = counts["customer_service"];
  row["drivers_count"] = counts["driver"];
  return row;
}

Json demoOfficeStoreRow(DemoAdminOfficeBook& book, const DemoAdminOfficeSeller& seller) {
  // The names are read from the seller book each time, so a renamed store shows its new name here.
  // When the seller's row is gone the names are blank and the rest of the row still stands.
  const Json* row = book.sellerBook->find(seller.id);
  const auto text = [row](const char* key) { return row ? row->value(key, std::string()) : std::string(); };
  return Json{{"seller_id", seller.id},
              {"store_name", text("storeName")},
              {"seller_name", text("name")},
              {"phone", seller.phone.empty() ? Json(nullptr) : Json(seller.phone)},
              {"is_active", seller.active},
              {"is_store_open", seller.open}};
}

// The linked stores of an office as its page lists them; the record's as its own stores list does.
Json demoOfficeStoresOf(DemoAdminOfficeBook& book, const std::string& officeId) {
  Json stores = Json::array();
  if (book.isRecord(officeId)) {
    for (const DemoOfficeStore& store : book.record().stores) {
      const Json& row = store.row;
      // Picks the fields the administration's page shows; the commission and markup settings the
      // record keeps on its stores are left out.
      stores.push_back(Json{{"seller_id", row["seller_id"]},
                            {"store_name", row["store_name"]},
                            {"seller_name", row["seller_name"]},
                            {"phone", demoOfficesText(row, "phone").empty() ? Json(nullptr) : row["phone"]},
                            {"is_active", row["is_active"]},
                            {"is_store_open", row["is_store_open"]}});
    }
    return stores;
  }
  for (std::int64_t sellerId : book.stores[officeId]) {
    // Linking goes through store(), which adds the seller's entry, so a linked store is normally
    // found here. An id without one is skipped.
    if (const DemoAdminOfficeSeller* seller = book.seller(sellerId)) stores.push_back(demoOfficeStoreRow(book, *seller));
  }
  return stores;
}

Json demoOfficeDetails(DemoAdminOfficeBook& book, const std::string& officeId) {
  // The office must exist, as the pointer is used below without a test. The GET route answers 404
  // for an unknown id before it calls this.
  const Json* office = book.office(officeId);
  const Json members = book.isRecord(officeId) ? book.record().shownMembers(*book.state) : book.membersOf(officeId);
  const Json stores = demoOfficeStoresOf(book, officeId);
  const Json orders = book.ordersOf(officeId);
  Json settlements = Json::array();
  int submitted = 0;
  for (const Json& row : book.settlementRows()) {
    // The row carries the office as a number and the path gives it as text, so 8 is turned into
    // "8" to compare.
    if (std::to_string(row.value("office_id", 0)) != officeId) continue;
    if (demoOfficesText(row, "status") == "submitted") ++submitted;
    settlements.push_back(row);
  }
  // Newest date first. The sort is stable, so settlements of the same day keep the order
  // settlementRows() gave them.
  std::stable_sort(settlements.begin(), settlements.end(), [](const Json& a, const Json& b) {
    return demoOfficesText(a, "settlement_date") > demoOfficesText(b, "settlement_date");
  });
  const Json charging = book.chargingOf(officeId);
  int pending = 0;
  // The comparison adds 1 for a pending member and 0 for another.
  for (const Json& member : members) pending += demoOfficesText(member, "status") == "pending";
  const int active = int(std::count_if(orders.begin(), orders.end(), demoOfficeIsOpenOrder));
  return Json{{"office", demoOfficeWithCounts(book, *office)},
              {"members", members},
              {"stores", stores},
              {"orders", orders},
              {"settlements", settlements},
              {"charging_operations", charging},
              {"summary", {{"pending_members", pending}, {"submitted_settlements", submitted}, {"active_orders", active}}}};
}

// The digits of a path segment as a number, 0 when there are none.
std::int64_t demoOfficeDigits(const QString& segment) {
  // Characters that aren't digits are dropped, not refused: "812" and "812x" both give 812. A
  // number too large for 64 bits gives 0 as well.
  QString digits;
  for (const QChar c : segment) {
    if (c.isDigit()) digits += c;
  }
  return digits.toLongLong();
}

// Takes an id sent as a number or as text: 103, "103" and " 103 " all give 103. Text with other
// characters, such as "103a", a fraction or null gives nothing, which the callers treat as an
// invalid id.
std::optional<std::int64_t> demoOfficeBodyId(const Json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_string()) {
    bool ok = false;
    const std::int64_t id = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
    if (ok) return id;
  }
  return std::nullopt;
}

// The pointer leads into the array itself, so changes through it are kept. Adding or erasing a
// member can move the others, after which it must not be used.
Json* demoOfficeFindMember(Json& members, std::int64_t memberId) {
  for (Json& member : members) {
    if (member.value("id", std::int64_t(0)) == memberId) return &member;
  }
  return nullptr;
}

// ---- Members, wallets and stores ---------------------------------------------------------------

FakeResponse demoOfficeAddMember(DemoAdminOfficeBook& book, const std::string& officeId, const Json& body) {
  if (!body.is_object()) return demoOfficesRefused(422, "The body must be a JSON object.");
  const std::optional<std::int64_t> userId = demoOfficeBodyId(body.value("user_id", Json()));
  // The demo office's own pages can change its members without touching the accounts here, so the
  // accounts are brought up to date first. Without this, the test below for an office could go by
  // an old membership.
  if (book.users) demoOfficeMarkAccounts(book.record(), *book.users);
  Json* user = userId && book.users ? book.users->find(*userId) : nullptr;
  if (!user) return demoOfficesRefused(422, "The selected user id is invalid.");
  // Keeps an account in one office at a time. Removing a member sets this field back to null,
  // which makes the account free to be added again.
  if (!user->value("delivery_office_id", Json()).is_null()) {
    return demoOfficesRefused(422, "This account already belongs to a delivery office.");
  }
  static const std::set<std::string> roles{"manager", "supervisor", "customer_service", "driver"};
  static const std::set<std::string> statuses{"active", "pending", "suspended"};
  const std::string role = demoOfficesText(body, "role");
  const std::string status = demoOfficesText(body, "status");
  if (!roles.count(role)) return demoOfficesRefused(422, "The selected role is invalid.");
  if (!statuses.count(status)) return demoOfficesRefused(422, "The selected status is invalid.");
  // A missing or null commission or limit passes the checks and is stored as null, for the
  // office's default.
  const Json commission = body.value("commission_rate", Json());
  const Json maxOrders = body.value("max_active_orders", Json());
  // The type is tested before the value is read, because get<double>() throws on text. Both ends
  // count: 0 and 100 are accepted.
  if (!commission.is_null() && (!commission.is_number() || commission.get<double>() < 0 || commission.get<double>() > 100)) {
    return demoOfficesRefused(422, "The commission rate must be between 0 and 100.");
  }
  // Asks for a whole number, so 0 and 2.5 are both refused.
  if (!maxOrders.is_null() && (!maxOrders.is_number_integer() || maxOrders.get<std::int64_t>() < 1)) {
    return demoOfficesRefused(422, "The max active orders must be at least 1.");
  }
  const bool record = book.isRecord(officeId);
  // The member's number is taken after the checks, so a refused request uses none up. The record
  // and the other offices count their members separately and build them in different shapes.
  Json member = record ? demoOfficeNewMember(book.record().nextMember++, *user, role, status)
                       : demoOfficeMember(book.nextMemberId++, *user, role.c_str(), status.c_str(), 0, "", "", commission, maxOrders,
                                          status == "pending");
  // Set again for both shapes, since demoOfficeNewMember isn't given these values and the other
  // builder was handed blank shifts. Fields the body leaves out become null.
  member["commission_rate"] = commission;
  member["max_active_orders"] = maxOrders;
  member["shift_start"] = body.value("shift_start", Json());
  member["shift_end"] = body.value("shift_end", Json());
  member["notes"] = body.value("notes", Json());
  (*user)["delivery_office_id"] = std::stoi(officeId);
  // The list gets a copy, so the member has to be complete by now; later changes to this local one
  // would not reach it.
  book.membersOf(officeId).push_back(member);
  if (record) demoOfficeShareMembership(*book.state, book.record(), member);
  return FakeResponse::json(201, Json{{"message", "Member added."}, {"member", member}});
}

// Moves a driver's balance and logs the move. For the demo office the record's own function gets
// the change, the reason and the actor; for the others the balance and the log entry are written
// here.
FakeResponse demoOfficeWallet(DemoAdminOfficeBook& book, const std::string& officeId, Json& member, const Json& body,
                              const DemoAccount& actor) {
  if (!body.is_object()) return demoOfficesRefused(422, "The body must be a JSON object.");
  if (demoOfficesText(member, "role") != "driver") return demoOfficesRefused(422, "Only drivers have an office wallet.");
  const std::string action = demoOfficesText(body, "action");
  if (action != "topup" && action != "deduct") return demoOfficesRefused(422, "The selected action is invalid.");
  const Json amount = body.value("amount", Json());
  // The sign comes from the action, so the amount itself must be above 0. Zero and negative
  // amounts are refused for both actions.
  if (!amount.is_number() || amount.get<double>() <= 0) return demoOfficesRefused(422, "The amount must be greater than 0.");
  const std::string reason = demoOfficesText(body, "reason");
  if (action == "deduct" && reason.empty()) return demoOfficesRefused(422, "A reason is required for a deduction.");
  // A deduction becomes a negative change: driver 811 with 220 and a deduction of 20.5 ends at
  // 199.5.
  const double change = action == "deduct" ? -amount.get<double>() : amount.get<double>();
  const std::string notes = demoOfficesText(body, "notes");
  const Json by{{"name", actor.user.value("full_name", Json(""))}, {"email", actor.email.toStdString()}, {"role", "admin"}};
  double balance = 0;
  if (book.isRecord(officeId)) {
    balance = demoOfficeMoveWallet(*book.state, book.record(), member, change, reason, notes, by);
  } else {
    balance = demoOfficeRound(member.value("wallet_balance", 0.0) + change);
    member["wallet_balance"] = balance;
    const Json& user = member["user"];
    Json& log = book.chargingOf(officeId);
    // Inserted at the front to keep the log newest first. The amount is logged positive, as sent,
    // and the type tells which way it went; balance_after is the balance once the change is in.
    log.insert(log.begin(), Json{{"driver_id", user.value("id", 0)},
                                 {"driver_name", user.value("name", "")},
                                 {"driver_phone", user.value("phone", Json())},
                                 {"manager_name", by["name"]},
                                 {"manager_email", by["email"]},
                                 {"manager_role", "admin"},
                                 {"amount", amount},
                                 {"type", action},
                                 {"reason", reason.empty() ? Json(nullptr) : Json(reason)},
                                 {"notes", notes.empty() ? Json(nullptr) : Json(notes)},
                                 {"balance_after", balance},
                                 {"created_at", book.record().isoIn(0)}});
  }
  return FakeResponse::json(200, Json{{"message", action == "deduct" ? "Amount deducted." : "Wallet topped up."},
                                      {"wallet_balance", balance}});
}

FakeResponse demoOfficeAttachStore(DemoAdminOfficeBook& book, const std::string& officeId, const Json& body) {
  // A body that isn't an object, a missing id and an unreadable one all end in the same refusal as
  // an unknown seller.
  const std::optional<std::int64_t> sellerId = body.is_object() ? demoOfficeBodyId(body.value("seller_id", Json())) : std::nullopt;
  const DemoAdminOfficeSeller* store = sellerId ? book.store(*sellerId) : nullptr;
  if (!store) return demoOfficesRefused(422, "The selected seller id is invalid.");
  // This has to follow the lookup, so that the id is known to be a seller's. It covers the office
  // in the path too, so linking the same store twice is refused.
  if (!book.storeOffice(*sellerId).empty()) return demoOfficesRefused(422, "This store already belongs to a delivery office.");
  const Json row = demoOfficeStoreRow(book, *store);
  if (book.isRecord(officeId)) {
    // The office's own pages take it on at no commission of its own, without areas or products yet.
    DemoOfficeStore linked;
    linked.row = row;
    linked.row["seller_commission_percent"] = nullptr;
    linked.row["collect_commission_from_delivery"] = false;
    linked.row["product_markup_percent"] = nullptr;
    linked.periodFrom = book.record().isoIn(0);
    book.record().stores.push_back(std::move(linked));
  } else {
    // The id is enough here, because store() has already put the seller's entry in the book.
    book.stores[officeId].push_back(*sellerId);
  }
  return FakeResponse::json(201, Json{{"message", "Store linked."}, {"store", row}});
}

// The writes under /api/admin/delivery-offices/{id}/...; parts are the path's segments.
FakeResponse demoOfficeWrite(DemoAdminOfficeBook& book, const QByteArray& method, const QStringList& parts, const Json& body,
                             const DemoAccount& actor) {
  // For /api/admin/delivery-offices/8/members the segments are api, admin, delivery-offices, 8 and
  // members, so the office is at 3 and the section at 4. The route makes sure there are at least
  // five before it calls this.
  const std::string officeId = parts[3].toStdString();
  if (!book.office(officeId)) return demoOfficesRefused(404, "Delivery office not found.");
  const QString part = parts[4];
  if (method == "POST" && parts.size() == 5 && part == u"members") return demoOfficeAddMember(book, officeId, body);
  if (method == "POST" && parts.size() == 5 && part == u"stores") return demoOfficeAttachStore(book, officeId, body);
  const bool record = book.isRecord(officeId);
  if (part == u"members" && parts.size() >= 6) {
    Json& members = book.membersOf(officeId);
    Json* member = demoOfficeFindMember(members, demoOfficeDigits(parts[5]));
    if (!member) return demoOfficesRefused(404, "Member not found.");
    if (method == "POST" && parts.size() == 7 && parts[6] == u"approve") {
      // An approved member is active, so approving twice is refused the second time.
      if (demoOfficesText(*member, "status") != "pending") return demoOfficesRefused(422, "This member is not awaiting approval.");
      (*member)["status"] = "active";
      (*member)["accepting_orders_paused"] = false;
      // Comes after both changes, as the account is to get the member's new state.
      if (record) demoOfficeShareMembership(*book.state, book.record(), *member);
      return FakeResponse::json(200, Json{{"message", "Member approved."}, {"member", *member}});
    }
    if (method == "POST" && parts.size() == 7 && parts[6] == u"topup-wallet") return demoOfficeWallet(book, officeId, *member, body, actor);
    if (method == "DELETE" && parts.size() == 6) {
      // The record's members carry the account's id at the top as user_id, while those of the
      // other offices have it inside their user object.
      const std::int64_t userId = record ? member->value("user_id", std::int64_t(0)) : (*member)["user"].value("id", std::int64_t(0));
      if (Json* user = book.users ? book.users->find(userId) : nullptr) (*user)["delivery_office_id"] = nullptr;
      // Has to happen before the erase, while the pointer still leads to the member.
      if (record) demoOfficeShareMembership(*book.state, book.record(), *member, true);
      // The array's rows lie side by side, so subtracting the first row's address gives the
      // member's position. The pointer is of no use after this line.
      members.erase(members.begin() + (member - &members[0]));
      return FakeResponse::json(200, Json{{"message", "Member removed."}});
    }
  }
  if (method == "DELETE" && parts.size() == 6 && part == u"stores") {
    const std::int64_t sellerId = demoOfficeDigits(parts[5]);
    if (record) {
      std::vector<DemoOfficeStore>& linked = book.record().stores;
      const auto found = std::find_if(linked.begin(), linked.end(), [sellerId](const DemoOfficeStore& store) {
        return store.row.value("seller_id", std::int64_t(0)) == sellerId;
      });
      if (found == linked.end()) return demoOfficesRefused(404, "This store is not linked to the office.");
      linked.erase(found);
      return FakeResponse::json(200, Json{{"message", "Store unlinked."}});
    }
    std::vector<std::int64_t>& linked = book.stores[officeId];
    const auto found = std::find(linked.begin(), linked.end(), sellerId);
    // Unlinking a store that isn't linked, or unlinking it twice, answers 404 and changes nothing.
    if (found == linked.end()) return demoOfficesRefused(404, "This store is not linked to the office.");
    linked.erase(found);
    return FakeResponse::json(200, Json{{"message", "Store unlinked."}});
  }
  // Paths and methods that matched nothing above end here, for instance an unknown action on a
  // member that does exist.
  return demoOfficesRefused(404, "Not Found");
}

// ---- Settlements of every office ---------------------------------------------------------------

bool demoOfficeSettlementOpen(const Json& row) {
  // An office owes a settlement once it is confirmed and until a close-out takes it. In the seeds
  // that is 9102: 9101 is still submitted and 9103 belongs to close-out 502. A missing close-out
  // field counts as null.
  return demoOfficesText(row, "status") == "confirmed" && row.value("admin_settlement_id", Json()).is_null();
}

Json demoOfficeSettlements(DemoAdminOfficeBook& book, const QString& officeFilter, const QString& status, const QString& search) {
  const auto inOffice = [&officeFilter](const Json& row) {
    // An empty filter lets the rows of all offices through.
    return officeFilter.isEmpty() || QString::number(row.value("office_id", 0)) == officeFilter;
  };
  Json rows = Json::array();
  int submitted = 0;
  int confirmed = 0;
  double gross = 0;
  double officeNet = 0;
  // Taken once and used for both the list and the office accounts, so the two parts of the answer
  // show the same state.
  const Json every = book.settlementRows();
  for (const Json& row : every) {
    if (!inOffice(row)) continue;
    if (!status.isEmpty() && QString::fromStdString(demoOfficesText(row, "status")) != status) continue;
    // The search looks in the driver, the office's name and code, the date and the settlement's
    // number, so "DKR" and "9102" both find settlement 9102. A null code adds nothing to the text.
    const QString haystack = QString::fromStdString(demoOfficesText(row, "driver_name") + ' ' +
                                                    demoOfficesText(row, "office_name") + ' ' +
                                                    demoOfficesText(row, "office_code") + ' ' +
                                                    demoOfficesText(row, "settlement_date")) +
                             QLatin1Char(' ') + QString::number(row.value("id", 0));
    if (!search.isEmpty() && !haystack.contains(search, Qt::CaseInsensitive)) continue;
    // Counted after the filters, so these counts and the two sums describe the rows listed, not
    // everything kept.
    submitted += demoOfficesText(row, "status") == "submitted";
    confirmed += demoOfficesText(row, "status") == "confirmed";
    gross += row.value("gross_collected", 0.0);
    officeNet += row.value("office_net_amount", 0.0);
    rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) {
    return demoOfficesText(a, "settlement_date") > demoOfficesText(b, "settlement_date");
  });
  // What each office still owes: its confirmed settlements not closed out yet.
  Json accounts = Json::array();
  // The accounts follow the office filter but not the status or the search: narrowing the list to
  // submitted settlements leaves what the offices owe unchanged.
  double outstanding = 0;
  int outstandingCount = 0;
  const Json offices = book.officeList();
  for (const Json& office : offices) {
    const QString officeId = QString::fromStdString(demoOfficesText(office, "id"));
    if (!officeFilter.isEmpty() && officeId != officeFilter) continue;
    Json ids = Json::array();
    int orders = 0;
    double officeGross = 0;
    double driverNet = 0;
    double net = 0;
    for (const Json& row : every) {
      if (QString::number(row.value("office_id", 0)) != officeId || !demoOfficeSettlementOpen(row)) continue;
      ids.push_back(row["id"]);
      orders += row.value("order_count", 0);
      officeGross += row.value("gross_collected", 0.0);
      // The driver's share after deductions. For office 8 as seeded, settlement 9102 alone is
      // open: 91 less 2 gives the driver 89, and the office owes 819.
      driverNet += row.value("commission_amount", 0.0) - row.value("manual_deduction_amount", 0.0) -
                   row.value("late_deduction_amount", 0.0);
      net += row.value("office_net_amount", 0.0);
    }
    // Offices that owe nothing get no account row.
    if (ids.empty()) continue;
    outstanding += net;
    outstandingCount += int(ids.size());
    // The ids are sent along so that a close-out request can name these same settlements.
    accounts.push_back(Json{{"office_id", officeId.toInt()}, {"office_name", office["name"]}, {"office_code", office["code"]},
                            {"settlements_count", ids.size()}, {"orders_count", orders},
                            {"gross_collected", demoOfficeRound(officeGross)}, {"driver_net_amount", demoOfficeRound(driverNet)},
                            {"office_net_amount", demoOfficeRound(net)}, {"settlement_ids", ids}});
  }
  Json closeOuts = Json::array();
  for (const Json& closeOut : book.closeOuts) {
    if (officeFilter.isEmpty() || QString::number(closeOut.value("office_id", 0)) == officeFilter) closeOuts.push_back(closeOut);
  }
  Json options = Json::array();
  for (const Json& office : offices) {
    // The choices for the filter list all offices, even while a filter is set, so that another one
    // can be picked. The text id becomes a number, as in the settlement rows.
    options.push_back(Json{{"id", std::stoi(demoOfficesText(office, "id"))}, {"name", office["name"]}, {"code", office["code"]}});
  }
  return Json{{"settlements", rows},
              {"admin_settlements", closeOuts},
              {"office_accounts", accounts},
              {"summary",
               {{"submitted_count", submitted},
                {"confirmed_count", confirmed},
                {"gross_collected", demoOfficeRound(gross)},
                {"office_net_amount", demoOfficeRound(officeNet)},
                {"outstanding_office_net_amount", demoOfficeRound(outstanding)},
                {"outstanding_settlements_count", outstandingCount}}},
              {"offices", options}};
}

FakeResponse demoOfficeCloseOut(DemoAdminOfficeBook& book, const Json& body) {
  if (!body.is_object()) return demoOfficesRefused(422, "The body must be a JSON object.");
  const std::optional<std::int64_t> officeId = demoOfficeBodyId(body.value("office_id", Json()));
  // The id is turned back into text because offices are kept by text ids.
  const Json* office = officeId ? book.office(std::to_string(*officeId)) : nullptr;
  if (!office) return demoOfficesRefused(422, "The selected office id is invalid.");
  std::set<std::int64_t> asked;
  // A missing list closes everything the office has open. An empty list is still a limit: it
  // matches nothing and ends in the refusal below.
  const bool limited = body.contains("settlement_ids");
  if (limited) {
    for (const Json& id : body["settlement_ids"]) {
      // Ids that can't be read are dropped, and the close-out goes on with the rest.
      if (const std::optional<std::int64_t> read = demoOfficeBodyId(id)) asked.insert(*read);
    }
  }
  std::vector<Json> closing;
  for (const Json& row : book.settlementRows()) {
    // The open test applies to named ids too, so a settlement that is submitted, already closed
    // out or another office's is passed over even when the request asks for it.
    if (row.value("office_id", std::int64_t(0)) != *officeId || !demoOfficeSettlementOpen(row)) continue;
    if (limited && !asked.count(row.value("id", std::int64_t(0)))) continue;
    closing.push_back(row);
  }
  if (closing.empty()) return demoOfficesRefused(422, "There are no confirmed settlements to close for this office.");
  // Taken after the last refusal, so each number used has a close-out.
  const std::int64_t closeOutId = book.nextCloseOutId++;
  std::string from = demoOfficesText(closing.front(), "settlement_date");
  std::string to = from;
  double gross = 0;
  double driverNet = 0;
  double net = 0;
  for (const Json& row : closing) {
    const std::string date = demoOfficesText(row, "settlement_date");
    from = std::min(from, date);
    to = std::max(to, date);
    gross += row.value("gross_collected", 0.0);
    driverNet += row.value("commission_amount", 0.0) - row.value("manual_deduction_amount", 0.0) -
                 row.value("late_deduction_amount", 0.0);
    net += row.value("office_net_amount", 0.0);
    // The rows being closed are copies, so the mark goes on the kept settlement. This is what
    // takes it out of the office's open account and stops it from being closed twice; for the demo
    // office the mark lands on the record's own day.
    if (Json* kept = book.settlement(row.value("id", std::int64_t(0)))) (*kept)["admin_settlement_id"] = closeOutId;
  }
  // Notes made of spaces alone are trimmed to nothing and stored as null.
  const std::string notes = QString::fromStdString(demoOfficesText(body, "notes")).trimmed().toStdString();
  Json closeOut{{"id", closeOutId},
                {"office_id", *officeId},
                {"office_name", (*office)["name"]},
                {"office_code", (*office)["code"]},
                {"settled_by_name", "Salma Nabil"},
                {"period_from", from},
                {"period_to", to},
                {"settlement_count", closing.size()},
                {"gross_collected", demoOfficeRound(gross)},
                {"driver_net_amount", demoOfficeRound(driverNet)},
                {"office_net_amount", demoOfficeRound(net)},
                {"settled_at", book.record().isoIn(0)},
                {"notes", notes.empty() ? Json(nullptr) : Json(notes)}};
  // At the front, as the list is newest first. Closing office 8 as seeded gives close-out 503 for
  // 2026-12-15 alone: one settlement, 910 collected, 89 for the driver and 819 for the office.
  book.closeOuts.insert(book.closeOuts.begin(), closeOut);
  return FakeResponse::json(200, Json{{"message", "Office account marked delivered."}, {"admin_settlement", closeOut}});
}

}  // namespace

// Brings the accounts in line with the record in both directions: members get the office's id, and
// accounts that still carry it without being members lose it. Accounts of other offices are left
// as they are.
void demoOfficeMarkAccounts(const DemoOfficeRecord& record, DemoAdminUserBook& users) {
  const int officeId = std::stoi(record.id());
  for (Json& user : users.users) {
    if (record.memberOfAccount(user.value("id", std::int64_t(0)))) {
      user["delivery_office_id"] = officeId;
    } else if (user.value("delivery_office_id", Json()) == Json(officeId)) {
      user["delivery_office_id"] = nullptr;
    }
  }
}

void installDemoAdminOfficeRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                  std::shared_ptr<DemoAdminUserBook> users, std::shared_ptr<DemoAdminSellerBook> sellers) {
  // The sellers are copied into the book and not moved, as they are used again below and must not
  // be null. The route handlers share the book, which keeps it alive as long as they are.
  auto book = demoOfficeBookSeed(state, std::move(users), sellers);
  // The orders an office's page lists open on the administration's order page as they are listed.
  state->administrationOrderPages.push_back([weak = std::weak_ptr<DemoAdminOfficeBook>(book)](const QString& id) -> std::optional<Json> {
    // The book holds the state, so a strong pointer to the book from the state would keep both
    // alive for good. Once the book is gone, this finds no order.
    const std::shared_ptr<DemoAdminOfficeBook> offices = weak.lock();
    if (!offices) return std::nullopt;
    if (const DemoOfficeOrder* kept = offices->record().order(id.toStdString())) return demoOfficeOrderForAdministration(*kept);
    for (const auto& [office, rows] : offices->orders) {
      for (const Json& row : rows) {
        // Dumping the numeric order id gives its plain digits, so 24110 matches the text "24110".
        if (row["order_id"].dump() != id.toStdString()) continue;
        // These offices keep a short row per order, so the page gets no line items, and the same
        // amount serves as the order's total and the customer's.
        return Json{{"id", row["order_id"]},          {"customer", row["customer"]}, {"total", row["total_amount"]},
                    {"customer_total", row["total_amount"]}, {"status", row["status"]},   {"driver", row["driver"]},
                    {"fulfillment_type", "delivery"}, {"lineItems", Json::array()}, {"items", 0}};
      }
    }
    return std::nullopt;
  });
  // The sellers' list leaves out, when asked, the sellers whose store an office links.
  sellers->officeOf = [weak = std::weak_ptr<DemoAdminOfficeBook>(book)](std::int64_t sellerId) {
    // Weak for the same reason as above: the book holds the sellers, and they hold this function.
    // With the book gone, a seller counts as linked to no office.
    const std::shared_ptr<DemoAdminOfficeBook> offices = weak.lock();
    return offices ? offices->storeOffice(sellerId) : std::string();
  };
  service.on("GET", QStringLiteral("/api/admin/delivery-offices"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoOfficesAdminSignedIn(state, request)) return *refused;
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    Json matching = Json::array();
    const Json offices = book->officeList();
    for (const Json& office : offices) {
      // Reading a key with [] on a const Json needs the key to be there. demoOfficeApply sets the
      // code on each office it accepts, as null if need be, so keep it doing so.
      const QString haystack = QString::fromStdString(office.value("name", std::string())) + QLatin1Char(' ') +
                               (office["code"].is_string() ? QString::fromStdString(office["code"].get<std::string>()) : QString());
      if (search.isEmpty() || haystack.contains(search, Qt::CaseInsensitive)) matching.push_back(demoOfficeWithCounts(*book, office));
    }
    return FakeResponse::json(200, Json{{"offices", matching}});
  });
  service.on("POST", QStringLiteral("/api/admin/delivery-offices"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoOfficesAdminSignedIn(state, request)) return *refused;
    const std::string id = std::to_string(book->nextOfficeId);
    Json office{{"id", id}, {"managers_count", 0}, {"supervisors_count", 0}, {"drivers_count", 0}};
    // The new id differs from those of the offices in the list, so a code taken by one of them is
    // refused.
    if (const std::optional<std::string> refused = demoOfficeApply(office, request.json().value_or(Json()), book->officeList())) {
      return demoOfficesRefused(422, refused->c_str());
    }
    // The number moves on after the body is accepted, so a refused create leaves it for the next
    // one.
    ++book->nextOfficeId;
    book->offices.push_back(office);
    // With a members list from the start, the office's head counts come from its members as soon
    // as some are added.
    book->members[id] = Json::array();
    book->orders[id] = Json::array();
    book->charging[id] = Json::array();
    return FakeResponse::json(201, Json{{"office", office}});
  });
  service.on("PUT", QStringLiteral("/api/admin/delivery-offices/*"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoOfficesAdminSignedIn(state, request)) return *refused;
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != 4) return demoOfficesRefused(404, "Not Found");
    Json* office = book->office(parts[3].toStdString());
    if (!office) return demoOfficesRefused(404, "Delivery office not found.");
    // The edit is made on a copy, which carries over the id and the head counts that
    // demoOfficeApply doesn't touch. The kept office is replaced once the body is accepted.
    Json changed = *office;
    if (const std::optional<std::string> refused = demoOfficeApply(changed, request.json().value_or(Json()), book->officeList())) {
      return demoOfficesRefused(422, refused->c_str());
    }
    *office = changed;
    // The office's members read its new name in their own account.
    if (book->isRecord(parts[3].toStdString())) {
      for (const Json& member : book->record().members) demoOfficeShareMembership(*state, book->record(), member);
    }
    return FakeResponse::json(200, Json{{"office", *office}});
  });
  service.on("GET", QStringLiteral("/api/admin/delivery-offices/*"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoOfficesAdminSignedIn(state, request)) return *refused;
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The wildcard may take in longer paths, and those are not an office's page. Four segments end
    // with the office's id.
    if (parts.size() != 4) return demoOfficesRefused(404, "Not Found");
    if (!book->office(parts[3].toStdString())) return demoOfficesRefused(404, "Delivery office not found.");
    return FakeResponse::json(200, demoOfficeDetails(*book, parts[3].toStdString()));
  });
  for (const char* method : {"POST", "DELETE"}) {
    service.on(method, QStringLiteral("/api/admin/delivery-offices/*"), [state, book](const RecordedRequest& request) {
      if (auto refused = demoOfficesAdminSignedIn(state, request)) return *refused;
      const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
      // demoOfficeWrite reads the segments at 3 and 4 without a test and relies on this one. A
      // DELETE on the office itself therefore ends here with 404.
      if (parts.size() < 5) return demoOfficesRefused(404, "Not Found");
      // The method is put in upper case to match the comparisons in demoOfficeWrite, and a request
      // without a readable body passes null, which the handlers that need a body refuse. The
      // access check above must stay first, as the signed-in account is used here without a test.
      return demoOfficeWrite(*book, request.method.toUpper(), parts, request.json().value_or(Json()), *state->signedInAccount(request));
    });
  }
  service.on("GET", QStringLiteral("/api/admin/delivery-office-settlements"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoOfficesAdminSignedIn(state, request)) return *refused;
    const auto query = [&request](const char* key) {
      // A parameter that is missing or holds just spaces becomes empty, which
      // demoOfficeSettlements takes as no filter.
      return request.queryValue(QString::fromLatin1(key)).value_or(QString()).trimmed();
    };
    return FakeResponse::json(200, demoOfficeSettlements(*book, query("office_id"), query("status"), query("q")));
  });
  service.on("POST", QStringLiteral("/api/admin/delivery-office-settlements/close"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoOfficesAdminSignedIn(state, request)) return *refused;
    // An unreadable body becomes null and is refused as not being an object, before an office is
    // looked up.
    return demoOfficeCloseOut(*book, request.json().value_or(Json()));
  });
}

}  // namespace kivo::test
