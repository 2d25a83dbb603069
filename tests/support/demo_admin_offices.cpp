// The delivery offices of the demo platform for admin@demo.kivo: three offices with their
// members, linked stores (of the administrator's sellers), orders, daily settlements and the
// managers' wallet operations, and every office's settlements with the administration's close-outs.
// Every change stays for the run.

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
  return demoAdminAccess(*state, request).refusal;
}

FakeResponse demoOfficesRefused(int status, const char* message) {
  return FakeResponse::json(status, Json{{"message", message}});
}

std::string demoOfficesText(const Json& object, const char* key) {
  const Json* value = json::find(object, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

// ---- Offices -----------------------------------------------------------------------------------

Json demoOfficeSeed() {
  return Json::array({
      Json{{"id", "7"}, {"name", "Nile Express"}, {"code", "NLX"}, {"is_active", true}, {"default_commission_rate", 12.5},
           {"admin_store_request_cut_percent", 2}, {"admin_app_order_share_percent", 50}, {"late_deduction_per_minute", 1.5},
           {"default_max_active_orders", 8}, {"managers_count", 2}, {"supervisors_count", 3}, {"drivers_count", 18}},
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
  if (!body.is_object()) return "The body must be a JSON object.";
  const std::string name = body.value("name", std::string());
  if (QString::fromStdString(name).trimmed().isEmpty()) return "The name field is required.";
  const Json code = body.contains("code") ? body["code"] : Json();
  if (code.is_string()) {
    for (const Json& other : offices) {
      if (other["id"] != office["id"] && other["code"] == code) return "The code has already been taken.";
    }
  }
  office["name"] = name;
  office["code"] = code;
  for (const char* key : {"default_commission_rate", "admin_store_request_cut_percent", "admin_app_order_share_percent",
                          "late_deduction_per_minute", "default_max_active_orders", "is_active"}) {
    if (body.contains(key)) office[key] = body[key];
  }
  return std::nullopt;
}

// ---- The book ----------------------------------------------------------------------------------

// What the offices keep of a seller's store beside the sellers' own row (its names).
struct DemoAdminOfficeSeller {
  std::int64_t id = 0;
  std::string phone;
  bool active = true;
  bool open = true;
};

struct DemoAdminOfficeBook {
  Json offices = demoOfficeSeed();
  std::map<std::string, Json> members;                    // by office id, as the details send them
  std::map<std::string, std::vector<std::int64_t>> stores;  // linked seller ids by office id
  std::map<std::string, Json> orders;
  std::map<std::string, Json> charging;                   // newest first
  Json settlements = Json::array();                       // every office's, as the list sends them
  Json closeOuts = Json::array();                         // newest first
  std::vector<DemoAdminOfficeSeller> sellers;              // the stores seen by an office, linked now or before
  std::shared_ptr<DemoAdminUserBook> users;
  std::shared_ptr<DemoAdminSellerBook> sellerBook;
  int nextOfficeId = 10;
  std::int64_t nextMemberId = 800;
  std::int64_t nextCloseOutId = 503;

  Json* office(const std::string& id) {
    for (Json& row : offices) {
      if (row["id"] == Json(id)) return &row;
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
    if (DemoAdminOfficeSeller* seen = seller(id)) return seen;
    const Json* row = sellerBook->find(id);
    if (!row) return nullptr;
    sellers.push_back({id, "", row->value("status", std::string()) != "Blocked", true});
    return &sellers.back();
  }
  // The office a seller's store is linked to, "" for none.
  std::string storeOffice(std::int64_t sellerId) const {
    for (const auto& [officeId, linked] : stores) {
      if (std::find(linked.begin(), linked.end(), sellerId) != linked.end()) return officeId;
    }
    return {};
  }
};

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
      {"7", 701, 4101, "manager", "active", 0, "09:00", "17:00", -1, 0, false},
      {"7", 702, 4102, "supervisor", "active", 0, "12:00", "22:00", -1, 0, false},
      {"7", 703, 4103, "customer_service", "active", 0, "10:00", "18:00", -1, 0, false},
      {"7", 704, 4104, "supervisor", "pending", 0, "", "", -1, 0, false},
      {"7", 711, 4111, "driver", "active", 350.5, "08:00", "16:00", 12.5, 6, false},
      {"7", 712, 4112, "driver", "active", -40, "14:00", "23:00", -1, 0, false},
      {"7", 713, 4113, "driver", "pending", 0, "", "", -1, 0, true},
      {"7", 714, 4114, "driver", "suspended", 85, "08:00", "16:00", -1, 0, false},
      {"7", 715, 4115, "driver", "active", 1200, "10:00", "20:00", 10, 8, false},
      {"7", 716, 4116, "driver", "active", 0, "16:00", "", -1, 4, false},
      {"8", 801, 4201, "manager", "active", 0, "09:00", "17:00", -1, 0, false},
      {"8", 811, 4211, "driver", "active", 220, "09:00", "18:00", -1, 0, false},
      {"8", 812, 4212, "driver", "pending", 0, "", "", -1, 0, true},
  };
  for (const auto& seed : seeds) {
    const Json* user = book.users ? book.users->find(seed.userId) : nullptr;
    const Json account = user ? *user : Json{{"id", seed.userId}, {"name", ""}};
    Json commission = seed.commission < 0 ? Json(nullptr) : Json(seed.commission);
    Json maxOrders = seed.maxOrders ? Json(seed.maxOrders) : Json(nullptr);
    book.members[seed.office].push_back(demoOfficeMember(seed.id, account, seed.role, seed.status, seed.wallet,
                                                         seed.shiftStart, seed.shiftEnd, std::move(commission),
                                                         std::move(maxOrders), seed.paused));
  }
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
  for (const auto& seed : seeds) book.sellers.push_back({seed.id, "01012345" + std::to_string(seed.id), seed.active, seed.open});
  book.stores["7"] = {101, 102, 105, 109, 112};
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
      {"7", 24061, "pending", "", "Nadia Samir", "Farida Mahmoud", 245.5},
      {"7", 24060, "processing", "Islam Fawzy", "Nadia Samir", "Omar Khaled", 410},
      {"7", 24059, "assigned", "Khaled Emad", "Nadia Samir", "Mariam Adel", 189.75},
      {"7", 24058, "on_the_way", "Tamer Said", "Nadia Samir", "Youssef Ali", 92},
      {"7", 24057, "delivered", "Islam Fawzy", "Nadia Samir", "Hana Mostafa", 1320},
      {"7", 24056, "delivered", "Mina Gerges", "Nadia Samir", "Ziad Hassan", 76.5},
      {"7", 24055, "completed", "Khaled Emad", "Nadia Samir", "Salma Tarek", 540},
      {"7", 24054, "cancelled", "", "Nadia Samir", "Adel Fouad", 130},
      {"7", 24053, "delivered", "Tamer Said", "Nadia Samir", "Rana Samy", 268.25},
      {"7", 24052, "processing", "Mina Gerges", "Nadia Samir", "Kareem Nasser", 615},
      {"8", 24110, "assigned", "محمد جمال", "سامح عبد الله", "منى إبراهيم", 330},
      {"8", 24109, "delivered", "محمد جمال", "سامح عبد الله", "خالد يوسف", 158},
  };
  for (const auto& seed : seeds) {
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
      {9001, "7", 4111, "Islam Fawzy", "2026-12-16", "submitted", 9, 1450, 0, "", 7.5, 0},
      {9002, "7", 4112, "Tamer Said", "2026-12-16", "submitted", 6, 820, 30, "Cash shortage", 0, 0},
      {9003, "7", 4111, "Islam Fawzy", "2026-12-15", "confirmed", 11, 1710, 0, "", 0, 0},
      {9009, "7", 4111, "Islam Fawzy", "2026-12-15", "submitted", 3, 410, 0, "", 4.5, 0},
      {9004, "7", 4115, "Khaled Emad", "2026-12-15", "confirmed", 8, 1240, 50, "Damaged item", 3, 0},
      {9005, "7", 4116, "Mina Gerges", "2026-12-15", "confirmed", 4, 560, 0, "", 0, 0},
      {9006, "7", 4112, "Tamer Said", "2026-12-14", "confirmed", 7, 990, 0, "", 12, 0},
      {9007, "7", 4111, "Islam Fawzy", "2026-12-12", "confirmed", 10, 1580, 0, "", 0, 501},
      {9008, "7", 4115, "Khaled Emad", "2026-12-12", "confirmed", 6, 870, 20, "Late return", 0, 501},
      {9101, "8", 4211, "محمد جمال", "2026-12-16", "submitted", 5, 640, 0, "", 0, 0},
      {9102, "8", 4211, "محمد جمال", "2026-12-15", "confirmed", 7, 910, 0, "", 2, 0},
      {9103, "8", 4211, "محمد جمال", "2026-12-11", "confirmed", 6, 720, 0, "", 0, 502},
  };
  for (const auto& seed : seeds) {
    const Json* office = book.office(seed.office);
    const double rate = office ? office->value("default_commission_rate", 0.0) : 0.0;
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
  book.closeOuts = Json::array({
      Json{{"id", 502}, {"office_id", 8}, {"office_name", "مكتب الدقي للتوصيل"}, {"office_code", "DKR"},
           {"settled_by_name", "Salma Nabil"}, {"period_from", "2026-12-11"}, {"period_to", "2026-12-11"},
           {"settlement_count", 1}, {"gross_collected", 720}, {"driver_net_amount", 72}, {"office_net_amount", 648},
           {"settled_at", "2026-12-13T15:05:00.000000Z"}, {"notes", nullptr}},
      Json{{"id", 501}, {"office_id", 7}, {"office_name", "Nile Express"}, {"office_code", "NLX"},
           {"settled_by_name", "Salma Nabil"}, {"period_from", "2026-12-12"}, {"period_to", "2026-12-12"},
           {"settlement_count", 2}, {"gross_collected", 2450}, {"driver_net_amount", 306.25},
           {"office_net_amount", 2143.75}, {"settled_at", "2026-12-13T14:30:00.000000Z"}, {"notes", "Week two"}},
  });
}

void demoOfficeSeedCharging(DemoAdminOfficeBook& book) {
  const struct {
    std::int64_t driverId;
    const char* driver;
    const char* phone;
    const char* manager;
    const char* managerEmail;
    const char* managerRole;
    double amount;
    const char* type;
    const char* reason;
    const char* notes;
    double balanceAfter;
    const char* createdAt;
  } seeds[] = {
      {4111, "Islam Fawzy", "01101234511", "Mostafa Ali", "mostafa.ali@nile-express.eg", "manager", 200, "topup",
       "Fuel allowance", "", 350.5, "2026-12-16T10:20:00.000000Z"},
      {4112, "Tamer Said", "01101234512", "Nadia Samir", "nadia.samir@nile-express.eg", "supervisor", 30, "deduct",
       "Cash shortage", "Short 30 EGP on KV-24053", -40, "2026-12-16T09:05:00.000000Z"},
      {4115, "Khaled Emad", "01101234515", "Mostafa Ali", "mostafa.ali@nile-express.eg", "manager", 500, "topup",
       "Weekly bonus", "Top driver of the week", 1200, "2026-12-15T18:40:00.000000Z"},
      {4115, "Khaled Emad", "01101234515", "Mostafa Ali", "mostafa.ali@nile-express.eg", "manager", 50, "deduct",
       "Damaged item", "", 700, "2026-12-15T13:15:00.000000Z"},
      {4114, "Ayman Lotfy", "01101234514", "Salma Nabil", "admin@demo.kivo", "admin", 100, "deduct", "Violation",
       "Suspended after two complaints", 85, "2026-12-14T16:00:00.000000Z"},
      {4116, "Mina Gerges", "01101234516", "Nadia Samir", "nadia.samir@nile-express.eg", "supervisor", 75, "topup",
       "Correction", "", 0, "2026-12-14T11:30:00.000000Z"},
      {4111, "Islam Fawzy", "01101234511", "Mostafa Ali", "mostafa.ali@nile-express.eg", "manager", 100, "topup",
       "Fuel allowance", "", 150.5, "2026-12-13T08:10:00.000000Z"},
      {4112, "Tamer Said", "01101234512", "Mostafa Ali", "mostafa.ali@nile-express.eg", "manager", 12.5, "deduct",
       "Late delivery", "", -10, "2026-12-12T21:45:00.000000Z"},
  };
  for (const auto& seed : seeds) {
    book.charging["7"].push_back(Json{{"driver_id", seed.driverId},
                                      {"driver_name", seed.driver},
                                      {"driver_phone", seed.phone},
                                      {"manager_name", seed.manager},
                                      {"manager_email", seed.managerEmail},
                                      {"manager_role", seed.managerRole},
                                      {"amount", seed.amount},
                                      {"type", seed.type},
                                      {"reason", seed.reason},
                                      {"notes", *seed.notes ? Json(seed.notes) : Json(nullptr)},
                                      {"balance_after", seed.balanceAfter},
                                      {"created_at", seed.createdAt}});
  }
  book.charging["8"] = Json::array();
  book.charging["9"] = Json::array();
}

std::shared_ptr<DemoAdminOfficeBook> demoOfficeBookSeed(std::shared_ptr<DemoAdminUserBook> users,
                                                        std::shared_ptr<DemoAdminSellerBook> sellers) {
  auto book = std::make_shared<DemoAdminOfficeBook>();
  book->users = std::move(users);
  book->sellerBook = std::move(sellers);
  demoOfficeSeedMembers(*book);
  demoOfficeSeedSellers(*book);
  demoOfficeSeedOrders(*book);
  demoOfficeSeedSettlements(*book);
  demoOfficeSeedCharging(*book);
  return book;
}

bool demoOfficeIsOpenOrder(const Json& order) {
  const std::string status = demoOfficesText(order, "status");
  return status != "delivered" && status != "completed" && status != "cancelled";
}

// The office row with its head counts taken from its active members, when it has a members list.
Json demoOfficeWithCounts(const DemoAdminOfficeBook& book, const Json& office) {
  Json row = office;
  const auto members = book.members.find(demoOfficesText(office, "id"));
  if (members == book.members.end()) return row;
  std::map<std::string, int> counts;
  for (const Json& member : members->second) {
    if (demoOfficesText(member, "status") == "active") ++counts[demoOfficesText(member, "role")];
  }
  row["managers_count"] = counts["manager"];
  row["supervisors_count"] = counts["supervisor"];
  row["customer_service_count"] = counts["customer_service"];
  row["drivers_count"] = counts["driver"];
  return row;
}

Json demoOfficeStoreRow(DemoAdminOfficeBook& book, const DemoAdminOfficeSeller& seller) {
  const Json* row = book.sellerBook->find(seller.id);
  const auto text = [row](const char* key) { return row ? row->value(key, std::string()) : std::string(); };
  return Json{{"seller_id", seller.id},
              {"store_name", text("storeName")},
              {"seller_name", text("name")},
              {"phone", seller.phone.empty() ? Json(nullptr) : Json(seller.phone)},
              {"is_active", seller.active},
              {"is_store_open", seller.open}};
}

Json demoOfficeDetails(DemoAdminOfficeBook& book, const std::string& officeId) {
  const Json* office = book.office(officeId);
  Json members = book.members[officeId];
  if (members.is_null()) members = Json::array();
  Json stores = Json::array();
  for (std::int64_t sellerId : book.stores[officeId]) {
    if (const DemoAdminOfficeSeller* seller = book.seller(sellerId)) stores.push_back(demoOfficeStoreRow(book, *seller));
  }
  Json orders = book.orders[officeId];
  if (orders.is_null()) orders = Json::array();
  Json settlements = Json::array();
  int submitted = 0;
  for (const Json& row : book.settlements) {
    if (std::to_string(row.value("office_id", 0)) != officeId) continue;
    if (demoOfficesText(row, "status") == "submitted") ++submitted;
    settlements.push_back(row);
  }
  std::stable_sort(settlements.begin(), settlements.end(), [](const Json& a, const Json& b) {
    return demoOfficesText(a, "settlement_date") > demoOfficesText(b, "settlement_date");
  });
  Json charging = book.charging[officeId];
  if (charging.is_null()) charging = Json::array();
  int pending = 0;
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
  QString digits;
  for (const QChar c : segment) {
    if (c.isDigit()) digits += c;
  }
  return digits.toLongLong();
}

std::optional<std::int64_t> demoOfficeBodyId(const Json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_string()) {
    bool ok = false;
    const std::int64_t id = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
    if (ok) return id;
  }
  return std::nullopt;
}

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
  Json* user = userId && book.users ? book.users->find(*userId) : nullptr;
  if (!user) return demoOfficesRefused(422, "The selected user id is invalid.");
  if (!user->value("delivery_office_id", Json()).is_null()) {
    return demoOfficesRefused(422, "This account already belongs to a delivery office.");
  }
  static const std::set<std::string> roles{"manager", "supervisor", "customer_service", "driver"};
  static const std::set<std::string> statuses{"active", "pending", "suspended"};
  const std::string role = demoOfficesText(body, "role");
  const std::string status = demoOfficesText(body, "status");
  if (!roles.count(role)) return demoOfficesRefused(422, "The selected role is invalid.");
  if (!statuses.count(status)) return demoOfficesRefused(422, "The selected status is invalid.");
  const Json commission = body.value("commission_rate", Json());
  const Json maxOrders = body.value("max_active_orders", Json());
  if (!commission.is_null() && (!commission.is_number() || commission.get<double>() < 0 || commission.get<double>() > 100)) {
    return demoOfficesRefused(422, "The commission rate must be between 0 and 100.");
  }
  if (!maxOrders.is_null() && (!maxOrders.is_number_integer() || maxOrders.get<std::int64_t>() < 1)) {
    return demoOfficesRefused(422, "The max active orders must be at least 1.");
  }
  Json member = demoOfficeMember(book.nextMemberId++, *user, role.c_str(), status.c_str(), 0, "", "", commission, maxOrders,
                                 status == "pending");
  member["shift_start"] = body.value("shift_start", Json());
  member["shift_end"] = body.value("shift_end", Json());
  member["notes"] = body.value("notes", Json());
  (*user)["delivery_office_id"] = std::stoi(officeId);
  book.members[officeId].push_back(member);
  return FakeResponse::json(201, Json{{"message", "Member added."}, {"member", member}});
}

FakeResponse demoOfficeWallet(DemoAdminOfficeBook& book, const std::string& officeId, Json& member, const Json& body) {
  if (!body.is_object()) return demoOfficesRefused(422, "The body must be a JSON object.");
  if (demoOfficesText(member, "role") != "driver") return demoOfficesRefused(422, "Only drivers have an office wallet.");
  const std::string action = demoOfficesText(body, "action");
  if (action != "topup" && action != "deduct") return demoOfficesRefused(422, "The selected action is invalid.");
  const Json amount = body.value("amount", Json());
  if (!amount.is_number() || amount.get<double>() <= 0) return demoOfficesRefused(422, "The amount must be greater than 0.");
  const std::string reason = demoOfficesText(body, "reason");
  if (action == "deduct" && reason.empty()) return demoOfficesRefused(422, "A reason is required for a deduction.");
  const double change = action == "deduct" ? -amount.get<double>() : amount.get<double>();
  const double balance = demoOfficeRound(member.value("wallet_balance", 0.0) + change);
  member["wallet_balance"] = balance;
  const Json& user = member["user"];
  const std::string notes = demoOfficesText(body, "notes");
  const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
  book.charging[officeId].insert(book.charging[officeId].begin(),
                                 Json{{"driver_id", user.value("id", 0)},
                                      {"driver_name", user.value("name", "")},
                                      {"driver_phone", user.value("phone", Json())},
                                      {"manager_name", "Salma Nabil"},
                                      {"manager_email", kDemoAdminEmail},
                                      {"manager_role", "admin"},
                                      {"amount", amount},
                                      {"type", action},
                                      {"reason", reason.empty() ? Json(nullptr) : Json(reason)},
                                      {"notes", notes.empty() ? Json(nullptr) : Json(notes)},
                                      {"balance_after", balance},
                                      {"created_at", now.toStdString()}});
  return FakeResponse::json(200, Json{{"message", action == "deduct" ? "Amount deducted." : "Wallet topped up."},
                                      {"wallet_balance", balance}});
}

FakeResponse demoOfficeAttachStore(DemoAdminOfficeBook& book, const std::string& officeId, const Json& body) {
  const std::optional<std::int64_t> sellerId = body.is_object() ? demoOfficeBodyId(body.value("seller_id", Json())) : std::nullopt;
  const DemoAdminOfficeSeller* store = sellerId ? book.store(*sellerId) : nullptr;
  if (!store) return demoOfficesRefused(422, "The selected seller id is invalid.");
  if (!book.storeOffice(*sellerId).empty()) return demoOfficesRefused(422, "This store already belongs to a delivery office.");
  book.stores[officeId].push_back(*sellerId);
  return FakeResponse::json(201, Json{{"message", "Store linked."}, {"store", demoOfficeStoreRow(book, *store)}});
}

// The writes under /api/admin/delivery-offices/{id}/...; parts are the path's segments.
FakeResponse demoOfficeWrite(DemoAdminOfficeBook& book, const QByteArray& method, const QStringList& parts, const Json& body) {
  const std::string officeId = parts[3].toStdString();
  if (!book.office(officeId)) return demoOfficesRefused(404, "Delivery office not found.");
  const QString part = parts[4];
  if (method == "POST" && parts.size() == 5 && part == u"members") return demoOfficeAddMember(book, officeId, body);
  if (method == "POST" && parts.size() == 5 && part == u"stores") return demoOfficeAttachStore(book, officeId, body);
  if (part == u"members" && parts.size() >= 6) {
    Json& members = book.members[officeId];
    Json* member = demoOfficeFindMember(members, demoOfficeDigits(parts[5]));
    if (!member) return demoOfficesRefused(404, "Member not found.");
    if (method == "POST" && parts.size() == 7 && parts[6] == u"approve") {
      if (demoOfficesText(*member, "status") != "pending") return demoOfficesRefused(422, "This member is not awaiting approval.");
      (*member)["status"] = "active";
      (*member)["accepting_orders_paused"] = false;
      return FakeResponse::json(200, Json{{"message", "Member approved."}, {"member", *member}});
    }
    if (method == "POST" && parts.size() == 7 && parts[6] == u"topup-wallet") return demoOfficeWallet(book, officeId, *member, body);
    if (method == "DELETE" && parts.size() == 6) {
      const std::int64_t userId = (*member)["user"].value("id", std::int64_t(0));
      if (Json* user = book.users ? book.users->find(userId) : nullptr) (*user)["delivery_office_id"] = nullptr;
      members.erase(members.begin() + (member - &members[0]));
      return FakeResponse::json(200, Json{{"message", "Member removed."}});
    }
  }
  if (method == "DELETE" && parts.size() == 6 && part == u"stores") {
    std::vector<std::int64_t>& linked = book.stores[officeId];
    const auto found = std::find(linked.begin(), linked.end(), demoOfficeDigits(parts[5]));
    if (found == linked.end()) return demoOfficesRefused(404, "This store is not linked to the office.");
    linked.erase(found);
    return FakeResponse::json(200, Json{{"message", "Store unlinked."}});
  }
  return demoOfficesRefused(404, "Not Found");
}

// ---- Settlements of every office ---------------------------------------------------------------

bool demoOfficeSettlementOpen(const Json& row) {
  return demoOfficesText(row, "status") == "confirmed" && row.value("admin_settlement_id", Json()).is_null();
}

Json demoOfficeSettlements(const DemoAdminOfficeBook& book, const QString& officeFilter, const QString& status, const QString& search) {
  const auto inOffice = [&officeFilter](const Json& row) {
    return officeFilter.isEmpty() || QString::number(row.value("office_id", 0)) == officeFilter;
  };
  Json rows = Json::array();
  int submitted = 0;
  int confirmed = 0;
  double gross = 0;
  double officeNet = 0;
  for (const Json& row : book.settlements) {
    if (!inOffice(row)) continue;
    if (!status.isEmpty() && QString::fromStdString(demoOfficesText(row, "status")) != status) continue;
    const QString haystack = QString::fromStdString(demoOfficesText(row, "driver_name") + ' ' +
                                                    demoOfficesText(row, "office_name") + ' ' +
                                                    demoOfficesText(row, "office_code") + ' ' +
                                                    demoOfficesText(row, "settlement_date")) +
                             QLatin1Char(' ') + QString::number(row.value("id", 0));
    if (!search.isEmpty() && !haystack.contains(search, Qt::CaseInsensitive)) continue;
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
  double outstanding = 0;
  int outstandingCount = 0;
  for (const Json& office : book.offices) {
    const QString officeId = QString::fromStdString(demoOfficesText(office, "id"));
    if (!officeFilter.isEmpty() && officeId != officeFilter) continue;
    Json ids = Json::array();
    int orders = 0;
    double officeGross = 0;
    double driverNet = 0;
    double net = 0;
    for (const Json& row : book.settlements) {
      if (QString::number(row.value("office_id", 0)) != officeId || !demoOfficeSettlementOpen(row)) continue;
      ids.push_back(row["id"]);
      orders += row.value("order_count", 0);
      officeGross += row.value("gross_collected", 0.0);
      driverNet += row.value("commission_amount", 0.0) - row.value("manual_deduction_amount", 0.0) -
                   row.value("late_deduction_amount", 0.0);
      net += row.value("office_net_amount", 0.0);
    }
    if (ids.empty()) continue;
    outstanding += net;
    outstandingCount += int(ids.size());
    accounts.push_back(Json{{"office_id", officeId.toInt()}, {"office_name", office["name"]}, {"office_code", office["code"]},
                            {"settlements_count", ids.size()}, {"orders_count", orders},
                            {"gross_collected", demoOfficeRound(officeGross)}, {"driver_net_amount", demoOfficeRound(driverNet)},
                            {"office_net_amount", demoOfficeRound(net)}, {"settlement_ids", ids}});
  }
  Json closeOuts = Json::array();
  for (const Json& closeOut : book.closeOuts) {
    if (officeFilter.isEmpty() || QString::number(closeOut.value("office_id", 0)) == officeFilter) closeOuts.push_back(closeOut);
  }
  Json offices = Json::array();
  for (const Json& office : book.offices) {
    offices.push_back(Json{{"id", std::stoi(demoOfficesText(office, "id"))}, {"name", office["name"]}, {"code", office["code"]}});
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
              {"offices", offices}};
}

FakeResponse demoOfficeCloseOut(DemoAdminOfficeBook& book, const Json& body) {
  if (!body.is_object()) return demoOfficesRefused(422, "The body must be a JSON object.");
  const std::optional<std::int64_t> officeId = demoOfficeBodyId(body.value("office_id", Json()));
  const Json* office = officeId ? book.office(std::to_string(*officeId)) : nullptr;
  if (!office) return demoOfficesRefused(422, "The selected office id is invalid.");
  std::set<std::int64_t> asked;
  const bool limited = body.contains("settlement_ids");
  if (limited) {
    for (const Json& id : body["settlement_ids"]) {
      if (const std::optional<std::int64_t> read = demoOfficeBodyId(id)) asked.insert(*read);
    }
  }
  std::vector<Json*> closing;
  for (Json& row : book.settlements) {
    if (row.value("office_id", std::int64_t(0)) != *officeId || !demoOfficeSettlementOpen(row)) continue;
    if (limited && !asked.count(row.value("id", std::int64_t(0)))) continue;
    closing.push_back(&row);
  }
  if (closing.empty()) return demoOfficesRefused(422, "There are no confirmed settlements to close for this office.");
  const std::int64_t closeOutId = book.nextCloseOutId++;
  std::string from = demoOfficesText(*closing.front(), "settlement_date");
  std::string to = from;
  double gross = 0;
  double driverNet = 0;
  double net = 0;
  for (Json* row : closing) {
    const std::string date = demoOfficesText(*row, "settlement_date");
    from = std::min(from, date);
    to = std::max(to, date);
    gross += row->value("gross_collected", 0.0);
    driverNet += row->value("commission_amount", 0.0) - row->value("manual_deduction_amount", 0.0) -
                 row->value("late_deduction_amount", 0.0);
    net += row->value("office_net_amount", 0.0);
    (*row)["admin_settlement_id"] = closeOutId;
  }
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
                {"settled_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
                {"notes", notes.empty() ? Json(nullptr) : Json(notes)}};
  book.closeOuts.insert(book.closeOuts.begin(), closeOut);
  return FakeResponse::json(200, Json{{"message", "Office account marked delivered."}, {"admin_settlement", closeOut}});
}

}  // namespace

void installDemoAdminOfficeRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                  std::shared_ptr<DemoAdminUserBook> users, std::shared_ptr<DemoAdminSellerBook> sellers) {
  auto book = demoOfficeBookSeed(std::move(users), sellers);
  // The sellers' list leaves out, when asked, the sellers whose store an office links.
  sellers->officeOf = [weak = std::weak_ptr<DemoAdminOfficeBook>(book)](std::int64_t sellerId) {
    const std::shared_ptr<DemoAdminOfficeBook> offices = weak.lock();
    return offices ? offices->storeOffice(sellerId) : std::string();
  };
  service.on("GET", QStringLiteral("/api/admin/delivery-offices"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoOfficesAdminSignedIn(state, request)) return *refused;
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    Json matching = Json::array();
    for (const Json& office : book->offices) {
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
    if (const std::optional<std::string> refused = demoOfficeApply(office, request.json().value_or(Json()), book->offices)) {
      return demoOfficesRefused(422, refused->c_str());
    }
    ++book->nextOfficeId;
    book->offices.push_back(office);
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
    Json changed = *office;
    if (const std::optional<std::string> refused = demoOfficeApply(changed, request.json().value_or(Json()), book->offices)) {
      return demoOfficesRefused(422, refused->c_str());
    }
    *office = changed;
    return FakeResponse::json(200, Json{{"office", *office}});
  });
  service.on("GET", QStringLiteral("/api/admin/delivery-offices/*"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoOfficesAdminSignedIn(state, request)) return *refused;
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != 4) return demoOfficesRefused(404, "Not Found");
    if (!book->office(parts[3].toStdString())) return demoOfficesRefused(404, "Delivery office not found.");
    return FakeResponse::json(200, demoOfficeDetails(*book, parts[3].toStdString()));
  });
  for (const char* method : {"POST", "DELETE"}) {
    service.on(method, QStringLiteral("/api/admin/delivery-offices/*"), [state, book](const RecordedRequest& request) {
      if (auto refused = demoOfficesAdminSignedIn(state, request)) return *refused;
      const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
      if (parts.size() < 5) return demoOfficesRefused(404, "Not Found");
      return demoOfficeWrite(*book, request.method.toUpper(), parts, request.json().value_or(Json()));
    });
  }
  service.on("GET", QStringLiteral("/api/admin/delivery-office-settlements"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoOfficesAdminSignedIn(state, request)) return *refused;
    const auto query = [&request](const char* key) {
      return request.queryValue(QString::fromLatin1(key)).value_or(QString()).trimmed();
    };
    return FakeResponse::json(200, demoOfficeSettlements(*book, query("office_id"), query("status"), query("q")));
  });
  service.on("POST", QStringLiteral("/api/admin/delivery-office-settlements/close"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoOfficesAdminSignedIn(state, request)) return *refused;
    return demoOfficeCloseOut(*book, request.json().value_or(Json()));
  });
}

}  // namespace kivo::test
