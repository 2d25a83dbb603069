// The platform's accounts as the administration lists them for admin@demo.kivo: the demo
// sign-in accounts and twenty more over every role, each with the delivery office it belongs to;
// their creation, edits, deletion, added roles and wallet movements; and the five staff roles
// with twenty-two permissions, created, renamed, deleted and given permissions. Every change stays
// for the run.

#include "support/demo_dashboard.h"

#include "support/demo_admin_regions.h"

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QString>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kivo::test {

namespace {

// The service's answer when the request may not work this page: the super administrator's only.
std::optional<FakeResponse> demoAdminUsersSignedIn(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  // An empty result lets the handler go on. The wallet routes call demoAdminAccess without the
  // third argument, because governorate administrators may use those.
  return demoAdminAccess(*state, request, true).refusal;
}

// Builds a row with the three governorate fields null, so a caller that knows a governorate has to
// set them afterwards. The office id serves the list's unassigned filter, and the list route drops
// it from the rows it sends.
Json demoAdminUserRow(std::int64_t id, const std::string& name, const std::string& email, Json phone, Json roles,
                      const char* createdAt, Json officeId) {
  return Json{{"id", id},
              {"name", name},
              {"email", email},
              {"phone", std::move(phone)},
              {"roles", std::move(roles)},
              {"created_at", createdAt},
              {"governorate_id", nullptr},
              {"governorate", nullptr},
              {"assigned_governorate", nullptr},
              {"delivery_office_id", std::move(officeId)}};
}

// A missing, null or non-string value reads as an empty string, so callers can compare and join
// the result without checking first.
std::string demoAdminUserText(const Json& user, const char* key) {
  const Json* value = json::find(user, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

// Fills the book from three sources, and their order matters: office members are skipped when a
// sign-in account already holds their id. The fixed rows at the end are appended without that
// check, so their ids must stay clear of the ids from the first two sources.
void demoAdminUserSeed(DemoAdminUserBook& book, DemoState& state) {
  // The sign-in accounts first, as the administration sees them.
  for (const DemoAccount& account : state.accounts()) {
    const Json& user = account.user;
    std::string name = demoAdminUserText(user, "full_name");
    if (name.empty()) name = demoAdminUserText(user, "name");
    // Null means no office. An account without a delivery_office_context object therefore counts
    // as unassigned in the list filter.
    Json officeId = nullptr;
    if (const Json* context = json::find(user, "delivery_office_context"); context && context->is_object()) {
      officeId = context->value("office_id", Json());
    }
    Json row = demoAdminUserRow(user.value("id", 0), name, account.email.toStdString(), user.value("phone", Json()),
                                user.value("roles", Json::array()), "2026-03-01T09:00:00.000000Z", officeId);
    // The row starts with null here, so the account's value is copied over when the account has
    // the key.
    if (user.contains("governorate_id")) row["governorate_id"] = user["governorate_id"];
    if (user.contains("governorate")) row["governorate"] = user["governorate"];
    book.users.push_back(std::move(row));
  }
  // The demo office's people who do not sign in, as its record holds them.
  const DemoOfficeRecord& office = demoOfficeRecord(state);
  for (const Json& member : office.members) {
    const Json& user = member["user"];
    // Someone who belongs to the office and also signs in is already in the book, and a second row
    // would make find and the id-based edits reach just the first.
    if (book.find(user.value("id", std::int64_t(0)))) continue;
    static const std::map<std::string, const char*> roles{{"manager", "delivery_office_manager"},
                                                          {"supervisor", "delivery_office_supervisor"},
                                                          {"customer_service", "customer_service"},
                                                          {"driver", "delivery"}};
    const auto role = roles.find(member.value("role", std::string()));
    // A member role that the map lacks, or no role at all, becomes "delivery". The office record
    // keeps its id as text while rows hold a number, so std::stoi needs that text to start with
    // digits and throws otherwise.
    book.users.push_back(demoAdminUserRow(user.value("id", std::int64_t(0)), user.value("name", std::string()),
                                          user.value("email", std::string()), user.value("phone", Json()),
                                          Json::array({role == roles.end() ? "delivery" : role->second}), "2026-05-10T08:00:00.000000Z",
                                          std::stoi(office.id())));
  }
  const struct {
    std::int64_t id;
    const char* name;
    const char* email;
    const char* phone;
    const char* role;
    const char* createdAt;
    int officeId;  // 0: none
  } seeds[] = {
      {4201, "سامح عبد الله", "sameh.abdallah@dokki-delivery.eg", "01201234521", "delivery_office_manager", "2026-04-11T10:00:00Z", 8},
      {4211, "محمد جمال", "mohamed.gamal@demo.kivo", "01201234522", "delivery", "2026-06-02T13:30:00Z", 8},
      {4212, "عمرو شريف", "amr.sherif@demo.kivo", "01201234523", "delivery", "2026-12-03T18:20:00Z", 8},
      {4301, "Yousef Hamed", "yousef.hamed@demo.kivo", "01501234531", "delivery", "2026-11-02T10:10:00Z", 0},
      {4302, "Karim Saber", "karim.saber@demo.kivo", "01501234532", "delivery", "2026-11-09T15:25:00Z", 0},
      {4303, "أحمد منصور", "ahmed.mansour@demo.kivo", "01501234533", "delivery", "2026-11-21T11:45:00Z", 0},
      {4304, "Mahmoud Reda", "mahmoud.reda@demo.kivo", "", "delivery", "2026-12-05T09:00:00Z", 0},
      {4401, "Laila Tarek", "laila.tarek@demo.kivo", "01001234541", "staff_manager", "2026-02-14T09:30:00Z", 0},
      {4402, "Hossam Nabil", "hossam.nabil@demo.kivo", "01001234542", "governorate_admin", "2026-02-20T10:45:00Z", 0},
      {4501, "Farida Mahmoud", "farida.mahmoud@demo.kivo", "01001234551", "customer", "2026-09-30T19:15:00Z", 0},
  };
  for (const auto& seed : seeds) {
    // An empty phone in the table becomes null: row 4304 is listed without a number.
    Json phone = *seed.phone ? Json(seed.phone) : Json(nullptr);
    // The filter tests for null, so a stored 0 would count as an office. Row 4301 with 0 becomes
    // null and is unassigned, while row 4201 keeps office 8.
    Json officeId = seed.officeId ? Json(seed.officeId) : Json(nullptr);
    book.users.push_back(demoAdminUserRow(seed.id, seed.name, seed.email, std::move(phone), Json::array({seed.role}),
                                          seed.createdAt, std::move(officeId)));
  }
  // The governorate administrator looks after Menoufia, the staff manager after Cairo.
  if (Json* governor = book.find(4402)) {
    (*governor)["governorate_id"] = 5;
    (*governor)["governorate"] = "المنوفية";
    (*governor)["assigned_governorate"] = Json{{"id", 5}, {"name", "Menoufia"}, {"name_ar", "المنوفية"}};
  }
  // find returns a pointer into the list, which an append can invalidate, so these edits come
  // after the last push_back. The governorate_id set here is what the wallet route and the
  // administrators list compare against.
  if (Json* manager = book.find(4401)) {
    (*manager)["governorate_id"] = 1;
    (*manager)["governorate"] = "القاهرة";
    (*manager)["assigned_governorate"] = Json{{"id", 1}, {"name", "Cairo"}, {"name_ar", "القاهرة"}};
  }
}

// The staff roles and their permissions, kept for the run.
struct DemoAdminRoleBook {
  // Each role holds full copies of its permission entries rather than ids, so the role routes can
  // send a role as it is stored.
  Json roles = Json::array();
  Json permissions = Json::array();
  // The seed uses ids 1 to 5. The counter only goes up, so the id of a deleted role is not given
  // out again.
  std::int64_t nextRole = 6;
};

// Permission ids follow from the position in this table: "users.view" is 1, "orders.view" is 11
// and "contact.view" is 22. A key inserted in the middle shifts the later ids and changes what the
// number lists below grant, so new keys belong at the end.
void demoAdminRoleSeed(DemoAdminRoleBook& book) {
  const char* const keys[] = {"users.view",       "users.create",      "users.edit",           "users.delete",
                              "users.roles.assign", "roles.view",      "roles.create",         "roles.edit",
                              "roles.delete",     "permissions.assign", "orders.view",         "orders.edit",
                              "stores.view",      "stores.edit",       "finance.view",         "wallet.topup",
                              "wallet.adjust",    "wallet_topups.view", "wallet_topups.approve", "notifications.broadcast",
                              "pricing.view",     "contact.view"};
  std::int64_t id = 1;
  for (const char* key : keys) book.permissions.push_back(Json{{"id", id++}, {"name", key}});
  // Turns ids into permission copies by index, id 16 reading entry 15, "wallet.topup". The
  // permissions must be filled before it runs, and the ids must lie between 1 and the size of the
  // table.
  const auto role = [&book](std::int64_t roleId, const char* name, std::vector<std::int64_t> ids) {
    Json held = Json::array();
    for (std::int64_t permission : ids) held.push_back(book.permissions[std::size_t(permission - 1)]);
    book.roles.push_back(Json{{"id", roleId}, {"name", name}, {"permissions", held}});
  };
  // Built from the table's size, so a key added above reaches super_admin without further change.
  // The other roles need their lists edited by hand.
  std::vector<std::int64_t> every;
  for (std::int64_t all = 1; all <= std::int64_t(book.permissions.size()); ++all) every.push_back(all);
  role(1, "super_admin", every);
  role(2, "admin", {1, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
  role(3, "staff_manager", {1, 11, 13, 15, 16, 18, 22});
  role(4, "governorate_admin", {11, 12, 13, 16, 18});
  // Ids 11 and 22 are "orders.view" and "contact.view".
  role(5, "customer_service", {11, 22});
}

// Returns a pointer into the list, or null when no entry has the id. Adding or erasing entries can
// invalidate it, so use it before the list changes.
Json* demoAdminFindById(Json& list, std::int64_t id) {
  for (Json& entry : list) {
    if (entry.value("id", std::int64_t(0)) == id) return &entry;
  }
  return nullptr;
}

// The id in the path segment at `index` (0 is the first after "/api/"), 0 when it is not one.
std::int64_t demoAdminPathId(const RecordedRequest& request, int index) {
  // The leading slash makes section 0 empty and "api" is section 1, hence the 2. In
  // "/api/admin/users/4201/wallet/topup" index 2 reads section 4, "4201"; in "/api/roles/3" index
  // 1 reads section 3, "3". Text that is no number converts to 0.
  return request.path.section(QLatin1Char('/'), index + 2, index + 2).toLongLong();
}

// Keeps the string entries in the order given and drops the rest. A missing or non-array value
// gives an empty array, so a PUT that carries such a value for roles clears the account's roles.
Json demoAdminRolesOf(const Json& body) {
  Json roles = Json::array();
  if (const Json* given = json::find(body, "roles"); given && given->is_array()) {
    for (const Json& role : *given) {
      if (role.is_string()) roles.push_back(role);
    }
  }
  return roles;
}

// Tops up or adjusts the wallet of `user`: a delivery account's own wallet, whose finance page lists
// the movement, else the wallet the list keeps; the activity log records it.
FakeResponse demoAdminUserWallet(DemoState& state, const RecordedRequest& request, Json& user, bool debit, const Json& body) {
  // The client sends a positive figure and the route decides the direction, so zero, negative,
  // missing and non-numeric amounts are refused before any balance moves.
  const Json amount = body.value("amount", Json());
  if (!amount.is_number() || amount.get<double>() <= 0) {
    return FakeResponse::json(422, Json{{"message", "The amount must be greater than 0."}});
  }
  // An amount of 50 becomes -50 on wallet/adjust and stays 50 on wallet/topup.
  const double change = debit ? -amount.get<double>() : amount.get<double>();
  const DemoAccount* account = demoAccountOfUser(state, user.value("id", std::int64_t(0)));
  const char* description = debit ? "Wallet adjustment by the administration" : "Wallet top-up by the administration";
  std::optional<Json> money;
  // The movement has to succeed before the balance is read back. Without a sign-in account,
  // without either hook, or when the move is refused, money stays empty and the row's own figure
  // is used below.
  if (account && state.moveDeliveryWallet && state.moveDeliveryWallet(account->email, change, description) && state.deliveryMoney) {
    money = state.deliveryMoney(account->email);
  }
  // The balance read back replaces the row's figure, so the two agree. Otherwise the sum is kept
  // in the row, starting from 0 when it has no balance yet: a top-up of 50 and then an adjustment
  // of 20 leave 30.
  user["wallet_balance"] = money ? money->value("balance", 0.0) : user.value("wallet_balance", 0.0) + change;
  const std::string name = demoAdminUserText(user, "name");
  const std::string figure = demoAuditAmount(amount.get<double>());
  // Recorded after the balance is set, because the entry carries the new one. Top-ups and
  // deductions share one action name and a positive amount, so the direction shows in the two
  // sentences alone.
  demoRecordAdminAudit(state, request, "user_wallet.adjusted", "user_wallet", std::to_string(user.value("id", std::int64_t(0))), name,
                       debit ? "Took EGP " + figure + " from the wallet of " + name + "." : "Topped up the wallet of " + name + " with EGP " + figure + ".",
                       debit ? "تم خصم " + figure + " ج.م من محفظة " + name + "." : "تم شحن محفظة " + name + " بمبلغ " + figure + " ج.م.",
                       Json{{"amount", amount}, {"balance", user["wallet_balance"]}});
  return FakeResponse::json(200, Json{{"message", "Wallet updated."}, {"balance", user["wallet_balance"]}});
}

// Adds the routes that change accounts. They work on the same book as the list route, so the next
// listing shows each change.
void installDemoAdminUserWrites(FakeService& service, const std::shared_ptr<DemoState>& state,
                                const std::shared_ptr<DemoAdminUserBook>& book) {
  // Starts above the fixed rows, whose highest id is 4501. It is shared because the handler must
  // keep the count from one request to the next.
  auto nextId = std::make_shared<std::int64_t>(4601);
  service.on("POST", QStringLiteral("/api/admin/users"), [state, book, nextId](const RecordedRequest& request) {
    if (auto refused = demoAdminUsersSignedIn(state, request)) return *refused;
    const Json body = request.json().value_or(Json::object());
    const std::string email = demoAdminUserText(body, "email");
    // The comparison is exact, including upper and lower case. It runs before an id is taken, so a
    // refused request uses none up.
    for (const Json& user : book->users) {
      if (demoAdminUserText(user, "email") == email) {
        return FakeResponse::json(422, Json{{"message", "The email has already been taken."},
                                            {"errors", {{"email", Json::array({"The email has already been taken."})}}}});
      }
    }
    // A new account has no office, so it appears under the unassigned filter straight away.
    Json row = demoAdminUserRow((*nextId)++, demoAdminUserText(body, "name"), email, body.value("phone", Json()),
                                demoAdminRolesOf(body), "2026-12-17T10:00:00Z", nullptr);
    if (body.contains("governorate_id")) row["governorate_id"] = body["governorate_id"];
    if (body.contains("governorate")) row["governorate"] = body["governorate"];
    book->users.push_back(row);
    return FakeResponse::json(201, Json{{"user", row}});
  });
  // One handler takes every method under an account's path and picks the work from the method and
  // the rest of the path.
  service.on("*", QStringLiteral("/api/admin/users/*"), [state, book](const RecordedRequest& request) {
    // Everything after the id: "wallet/topup" for "/api/admin/users/4201/wallet/topup", and empty
    // for the account itself.
    const QString action = request.path.section(QLatin1Char('/'), 5);
    const Json body = request.json().value_or(Json::object());
    // A wallet's top-up and adjustment are no users or roles rights: a governorate administrator
    // holds them over the accounts of their governorate.
    if (request.method == "POST" && (action == QLatin1String("wallet/topup") || action == QLatin1String("wallet/adjust"))) {
      // This branch has to stay ahead of the stricter check below, which is meant for the super
      // administrator and would turn governorate administrators away.
      const DemoAdminAccess access = demoAdminAccess(*state, request);
      if (access.refusal) return *access.refusal;
      Json* user = book->find(demoAdminPathId(request, 2));
      // An account outside the caller's governorate gets the same answer as one that does not
      // exist. An administrator of governorate 5 reaches rows whose governorate_id is 5; a row
      // with null there matches no governorate number.
      if (!user || !(access.everyGovernorate() || user->value("governorate_id", Json()) == Json(access.governorateId))) {
        return FakeResponse::json(404, Json{{"message", "User not found."}});
      }
      return demoAdminUserWallet(*state, request, *user, action == QLatin1String("wallet/adjust"), body);
    }
    if (auto refused = demoAdminUsersSignedIn(state, request)) return *refused;
    const std::int64_t id = demoAdminPathId(request, 2);
    Json* user = book->find(id);
    if (!user) return FakeResponse::json(404, Json{{"message", "User not found."}});
    if (request.method == "DELETE" && action.isEmpty()) {
      // Matches by the copied id and not through the user pointer, since remove_if shifts rows
      // while it runs. The pointer must not be used after this.
      book->users.erase(std::remove_if(book->users.begin(), book->users.end(),
                                       [id](const Json& held) { return held.value("id", std::int64_t(0)) == id; }),
                        book->users.end());
      return FakeResponse::json(200, Json{{"message", "User deleted."}});
    }
    if (request.method == "PUT" && action.isEmpty()) {
      // Keys absent from the body keep their value, while a key sent as null is stored as null.
      for (const char* key : {"name", "email", "phone", "governorate_id", "governorate"}) {
        if (body.contains(key)) (*user)[key] = body[key];
      }
      if (body.contains("roles")) (*user)["roles"] = demoAdminRolesOf(body);
      // Clearing the governorate id also clears the governorate object, so the row does not go on
      // naming one.
      if (body.contains("governorate_id") && body["governorate_id"].is_null()) (*user)["assigned_governorate"] = nullptr;
      return FakeResponse::json(200, Json{{"user", *user}});
    }
    if (request.method == "POST" && action == QLatin1String("assign-role")) {
      // Adds to the roles already held, unlike PUT, which replaces them. Sending "delivery" to
      // account 4211 changes nothing because it is already there, and a role that is not a string
      // is ignored; both still answer with the account.
      Json& roles = (*user)["roles"];
      if (!roles.is_array()) roles = Json::array();
      const Json role = body.value("role", Json());
      if (role.is_string() && std::find(roles.begin(), roles.end(), role) == roles.end()) roles.push_back(role);
      return FakeResponse::json(200, Json{{"user", *user}});
    }
    // The account exists here, but no branch above handles this method and action.
    return FakeResponse::json(404, Json{{"message", "Not found."}});
  });
}

// The role book is created here and shared by the handlers below. Account rows hold role names as
// plain text, so renaming or deleting a role leaves the accounts that carry the name as they were.
void installDemoAdminRoleRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto book = std::make_shared<DemoAdminRoleBook>();
  demoAdminRoleSeed(*book);
  service.on("GET", QStringLiteral("/api/roles"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoAdminUsersSignedIn(state, request)) return *refused;
    return FakeResponse::json(200, book->roles);
  });
  service.on("GET", QStringLiteral("/api/permissions"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoAdminUsersSignedIn(state, request)) return *refused;
    return FakeResponse::json(200, book->permissions);
  });
  service.on("POST", QStringLiteral("/api/roles"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoAdminUsersSignedIn(state, request)) return *refused;
    const std::string name = demoAdminUserText(request.json().value_or(Json::object()), "name");
    for (const Json& role : book->roles) {
      if (demoAdminUserText(role, "name") == name) return FakeResponse::json(422, Json{{"message", "The name has already been taken."}});
    }
    // A new role starts with no permissions; the permissions action below gives them.
    Json role{{"id", book->nextRole++}, {"name", name}, {"permissions", Json::array()}};
    book->roles.push_back(role);
    return FakeResponse::json(201, role);
  });
  service.on("*", QStringLiteral("/api/roles/*"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoAdminUsersSignedIn(state, request)) return *refused;
    const std::int64_t id = demoAdminPathId(request, 1);
    Json* role = demoAdminFindById(book->roles, id);
    if (!role) return FakeResponse::json(404, Json{{"message", "Role not found."}});
    const Json body = request.json().value_or(Json::object());
    // Role paths are one segment shorter than account paths, so the action starts at section 4:
    // "permissions" in "/api/roles/3/permissions".
    const QString action = request.path.section(QLatin1Char('/'), 4);
    if (request.method == "DELETE" && action.isEmpty()) {
      if (demoAdminUserText(*role, "name") == "super_admin") {
        return FakeResponse::json(422, Json{{"message", "The super_admin role cannot be deleted."}});
      }
      // The role pointer is invalid once this has run, so the answer does not use it.
      book->roles.erase(std::remove_if(book->roles.begin(), book->roles.end(),
                                       [id](const Json& held) { return held.value("id", std::int64_t(0)) == id; }),
                        book->roles.end());
      return FakeResponse::json(200, Json{{"message", "Role deleted."}});
    }
    // Changes the name and leaves the permissions alone.
    if (request.method == "PUT" && action.isEmpty()) {
      (*role)["name"] = body.value("name", Json(""));
      return FakeResponse::json(200, *role);
    }
    if (request.method == "POST" && action == QLatin1String("permissions")) {
      // Replaces the whole set instead of adding to it. Walking the known permissions fixes their
      // order, drops unknown ids and keeps repeated ones once: [22, 11, 11, 99] gives 11 and then
      // 22. An empty or missing list leaves the role with none.
      Json held = Json::array();
      for (const Json& permission : book->permissions) {
        const Json ids = body.value("permission_ids", Json::array());
        if (ids.is_array() && std::find(ids.begin(), ids.end(), permission["id"]) != ids.end()) held.push_back(permission);
      }
      (*role)["permissions"] = held;
      return FakeResponse::json(200, *role);
    }
    return FakeResponse::json(404, Json{{"message", "Not found."}});
  });
}

// The three conditions combine, so a row must pass each one that is set.
bool demoAdminUserMatches(const Json& user, const QString& search, const QString& role, bool unassigned) {
  if (unassigned && !user.value("delivery_office_id", Json()).is_null()) return false;
  if (!role.isEmpty()) {
    const Json roles = user.value("roles", Json::array());
    // One held role equal to the filter is enough. The match is exact, so "admin" does not find
    // "governorate_admin".
    if (!roles.is_array() || std::none_of(roles.begin(), roles.end(), [&role](const Json& held) {
          return held.is_string() && QString::fromStdString(held.get<std::string>()) == role;
        })) {
      return false;
    }
  }
  if (search.isEmpty()) return true;
  // The spaces keep the end of one field from running into the start of the next. A null phone
  // adds nothing, and "0120" finds "01201234521".
  const QString haystack = QString::fromStdString(demoAdminUserText(user, "name") + ' ' + demoAdminUserText(user, "email") +
                                                  ' ' + demoAdminUserText(user, "phone"));
  return haystack.contains(search, Qt::CaseInsensitive);
}

}  // namespace

// Gives a pointer into the stored row, so callers edit the book directly, or null when the id is
// unknown. Adding or deleting accounts can invalidate it.
Json* DemoAdminUserBook::find(std::int64_t id) {
  for (Json& user : users) {
    if (user.value("id", std::int64_t(0)) == id) return &user;
  }
  return nullptr;
}

// Seeds the book once, when the routes are installed, then hands the same book to the list, the
// writes and the region routes and returns it to the caller.
std::shared_ptr<DemoAdminUserBook> installDemoAdminUserRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto book = std::make_shared<DemoAdminUserBook>();
  demoAdminUserSeed(*book, *state);
  service.on("GET", QStringLiteral("/api/admin/users"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoAdminUsersSignedIn(state, request)) return *refused;
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    const QString role = request.queryValue(QStringLiteral("role")).value_or(QString()).trimmed();
    const QString unassigned = request.queryValue(QStringLiteral("unassigned_delivery_office")).value_or(QString());
    const bool onlyUnassigned = unassigned == QLatin1String("true") || unassigned == QLatin1String("1");
    // Text that is no number converts to 0, which this raises to page 1.
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt());
    int perPage = request.queryValue(QStringLiteral("per_page")).value_or(QStringLiteral("15")).toInt();
    // The page count below divides by this, so it must be at least 1. A value such as "abc" or "0"
    // falls back to 15.
    if (perPage < 1) perPage = 15;
    // Who is in the demo office is its record's; a sign-in account's phone is its own.
    demoOfficeMarkAccounts(demoOfficeRecord(*state), *book);
    // Done before the filter runs, so a search by phone sees the number the sign-in account has
    // now.
    for (Json& user : book->users) {
      if (const DemoAccount* account = demoAccountOfUser(*state, user.value("id", std::int64_t(0)))) {
        user["phone"] = account->user.value("phone", Json());
      }
    }
    Json matching = Json::array();
    for (const Json& user : book->users) {
      if (!demoAdminUserMatches(user, search, role, onlyUnassigned)) continue;
      // A copy, so dropping the office id affects the answer and the book keeps it for the next
      // unassigned filter.
      Json row = user;
      row.erase("delivery_office_id");
      matching.push_back(std::move(row));
    }
    const int total = int(matching.size());
    // Rounds up: 31 accounts at 15 a page give (31 + 14) / 15 = 3 pages. With no match it is still
    // 1.
    const int lastPage = std::max(1, (total + perPage - 1) / perPage);
    Json items = Json::array();
    // With 31 matches, page 3 covers index 30 alone. A page past the end sends no rows but still
    // reports the page asked for.
    for (int index = (page - 1) * perPage; index < std::min(total, page * perPage); ++index) items.push_back(matching[index]);
    return FakeResponse::json(
        200, Json{{"users", items},
                  {"pagination", {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}}}});
  });
  // The administration's own accounts; a governorate administrator's are their governorate's.
  demoAdminLists(*state).administrators = [weak = std::weak_ptr<DemoAdminUserBook>(book),
                                           weakState = std::weak_ptr<DemoState>(state)](const DemoAdminAccess& access) {
    Json admins = Json::array();
    // The callback keeps neither the book nor the state alive. With the book gone the list is
    // empty, and with the state gone nobody is marked as blocked.
    const std::shared_ptr<DemoAdminUserBook> held = weak.lock();
    const std::shared_ptr<DemoState> owner = weakState.lock();
    for (const Json& user : held ? held->users : Json::array()) {
      const Json roles = user.value("roles", Json::array());
      const auto holds = [&roles](const char* role) { return std::find(roles.begin(), roles.end(), Json(role)) != roles.end(); };
      if (!holds("super_admin") && !holds("admin") && !holds("staff_manager") && !holds("governorate_admin")) continue;
      // A governorate administrator sees staff of the same governorate and no super administrator.
      // The one seeded for governorate 5 sees their own row but not the staff manager of
      // governorate 1.
      if (!access.everyGovernorate() && (holds("super_admin") || user.value("governorate_id", Json()) != Json(access.governorateId))) continue;
      Json admin = user;
      const DemoAccount* account = owner ? demoAccountOfUser(*owner, user.value("id", std::int64_t(0))) : nullptr;
      // Read from the sign-in account at the time of the call. Someone without such an account
      // counts as not blocked.
      admin["is_blocked"] = account && account->user.value("is_blocked", false);
      admins.push_back(std::move(admin));
    }
    return admins;
  };
  installDemoAdminUserWrites(service, state, book);
  installDemoAdminRoleRoutes(service, state);
  installDemoAdminRegionRoutes(service, state, book);
  return book;
}

}  // namespace kivo::test
