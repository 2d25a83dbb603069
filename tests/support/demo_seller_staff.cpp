// The demo store's staff: three members (one suspended) with their grants; adding, permission
// changes, suspending, reactivating and removing stay for the run.
#include "support/demo_data.h"
#include "support/fake_service.h"

namespace kivo::test {

namespace {

// The full set of grant keys. Seeded members, new members and permission changes all loop over
// this list, so a key added here appears in each of them and a key outside it is never stored.
const char* const kDemoStaffGrants[] = {"can_pos",          "can_orders",        "can_products",         "can_inventory",
                                        "can_promotions",   "can_finance",       "can_customer_insights", "can_delivery_ops",
                                        "can_delivery_settings", "can_schedules", "can_open_close",       "can_cash_remittances",
                                        "can_ratings",      "can_saved_replies", "can_activity_log",     "can_staff_activity",
                                        "can_exports"};

// Builds an object with every key from the list, true for the granted ones and false for the rest.
// A name in granted that the list lacks is dropped silently.
Json demoStaffGrants(std::initializer_list<const char*> granted) {
  Json grants = Json::object();
  for (const char* key : kDemoStaffGrants) {
    bool on = false;
    // One side is made a std::string because comparing two const char pointers would compare
    // addresses, not text.
    for (const char* wanted : granted) on = on || std::string(wanted) == key;
    grants[key] = on;
  }
  return grants;
}

struct DemoStaffBook {
  Json members = Json::array();
  // Seeded members use 4101 to 4103, so the first member added gets 4104. Ids of removed members
  // are not handed out again.
  int nextId = 4104;
};

// Phone, last login and last activity may be null pointers; each then becomes a JSON null with its
// key still present. Building a JSON string straight from a null pointer would be undefined
// behaviour, hence the checks.
Json demoStaffMember(int id, const char* name, const char* email, const char* phone, bool active, Json grants,
                     const char* lastLogin, const char* lastActivity, const char* created) {
  Json member{{"id", id},     {"full_name", name}, {"email", email},       {"phone", phone ? Json(phone) : Json()},
              {"is_active", active}, {"permissions", std::move(grants)}, {"created_at", created}};
  member["last_login_at"] = lastLogin ? Json(lastLogin) : Json();
  member["last_activity_at"] = lastActivity ? Json(lastActivity) : Json();
  return member;
}

// Compares the id as text, so a path segment that is no number simply finds nothing. The pointer
// leads into the members array and holds only until a member is added or erased.
Json* demoStaffFind(DemoStaffBook& book, const QString& id) {
  for (Json& member : book.members) {
    if (QString::number(member.value("id", 0)) == id) return &member;
  }
  return nullptr;
}

}  // namespace

void installDemoSellerStaffRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  const auto book = std::make_shared<DemoStaffBook>();
  book->members.push_back(demoStaffMember(4101, "Sara Hamed", "sara@demo.kivo", "01011112222", true,
                                          demoStaffGrants({"can_pos", "can_orders", "can_products", "can_open_close"}),
                                          "2026-12-16T08:05:00Z", "2026-12-16T10:42:00Z", "2026-11-02T09:00:00Z"));
  book->members.push_back(demoStaffMember(4102, "Mahmoud Tarek", "mahmoud@demo.kivo", nullptr, true,
                                          demoStaffGrants({"can_inventory", "can_delivery_ops", "can_delivery_settings"}),
                                          "2026-12-15T17:30:00Z", nullptr, "2026-11-20T12:00:00Z"));
  book->members.push_back(demoStaffMember(4103, "Nada Youssef", "nada@demo.kivo", "01233334444", false,
                                          demoStaffGrants({"can_finance", "can_exports"}), nullptr, nullptr,
                                          "2026-10-11T15:20:00Z"));
  const auto seller = [state](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    return account && account->email == QLatin1String(kDemoSellerEmail);
  };
  service.on("GET", QStringLiteral("/api/seller/staff"), [seller, book](const RecordedRequest& request) {
    if (!seller(request)) return demoUnauthenticated();
    return FakeResponse::json(200, Json{{"staff", book->members}});
  });
  service.on("POST", QStringLiteral("/api/seller/staff"), [state, seller, book](const RecordedRequest& request) {
    if (!seller(request)) return demoUnauthenticated();
    const Json body = request.json().value_or(Json::object());
    const std::string name = body.value("full_name", std::string());
    const std::string email = body.value("email", std::string());
    if (name.empty() || email.empty()) {
      return FakeResponse::json(422, Json{{"message", "The full name and email are required."}});
    }
    for (const Json& member : book->members) {
      if (member.value("email", std::string()) == email) {
        return FakeResponse::json(422, Json{{"message", "This email is already on the store staff."}});
      }
    }
    // The type is checked before get, which throws on a value that is no string. The password is
    // only checked: the stored member and the answer leave it out.
    if (!body.contains("password") || !body["password"].is_string() || body["password"].get<std::string>().size() < 8) {
      return FakeResponse::json(422, Json{{"message", "The password must be at least 8 characters."}});
    }
    Json grants = Json::object();
    for (const char* key : kDemoStaffGrants) grants[key] = body.value(key, false);
    // Added now, on the service's clock.
    const std::string added = state->now().toUTC().toString(Qt::ISODate).toStdString();
    // All checks come first, so a refused request uses up no id.
    Json member = demoStaffMember(book->nextId++, name.c_str(), email.c_str(), nullptr, true, std::move(grants), nullptr, nullptr,
                                  added.c_str());
    // Set afterwards because the phone comes as JSON, null when absent, while the builder takes a
    // C string.
    member["phone"] = body.value("phone", Json());
    book->members.push_back(member);
    return FakeResponse::json(201, Json{{"staff", member}});
  });
  service.on("*", QStringLiteral("/api/seller/staff/*"), [seller, book](const RecordedRequest& request) {
    if (!seller(request)) return demoUnauthenticated();
    QString rest = request.path.mid(QStringLiteral("/api/seller/staff/").size());
    // For 4101/suspend the id is 4101 and the action suspend; for 4101 alone the action is empty.
    // Extra segments stay in the action, so they match no case and end in the last 404.
    const QString action = rest.section(QLatin1Char('/'), 1);
    const QString id = rest.section(QLatin1Char('/'), 0, 0);
    Json* member = demoStaffFind(*book, id);
    if (!member) return FakeResponse::json(404, Json{{"message", "Staff member not found."}});
    if (request.method == "DELETE" && action.isEmpty()) {
      // erase needs an iterator, so the found member is located again by address. The loop stops
      // at once, since erasing invalidates the iterators, and member dangles from then on: the
      // answer must not use it.
      for (auto it = book->members.begin(); it != book->members.end(); ++it) {
        if (&*it == member) {
          book->members.erase(it);
          break;
        }
      }
      return FakeResponse::json(200, Json{{"message", "Staff member removed."}});
    }
    if (request.method == "PATCH" && action.isEmpty()) {
      const Json body = request.json().value_or(Json::object());
      for (const char* key : kDemoStaffGrants) {
        // Keys left out of the body keep their value, and a known key with a non-boolean value is
        // ignored rather than refused.
        if (body.contains(key) && body[key].is_boolean()) (*member)["permissions"][key] = body[key];
      }
      return FakeResponse::json(200, Json{{"staff", *member}});
    }
    if (request.method == "POST" && (action == QLatin1String("suspend") || action == QLatin1String("reactivate"))) {
      (*member)["is_active"] = action == QLatin1String("reactivate");
      return FakeResponse::json(200, Json{{"staff", *member}});
    }
    return FakeResponse::json(404, Json{{"message", "Not Found"}});
  });
}

}  // namespace kivo::test
