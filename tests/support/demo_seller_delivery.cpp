// The demo seller's delivery requests desk: requests in the active, delivered and cancelled scopes
// with their creation times and pages, new requests (one per idempotency key), cancel and the
// driver-paid flag; and the store's delivery zones of every kind with the cities they may be
// placed in. Every change is kept for the run.

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace kivo::test {

namespace {

// The route handlers below hold one desk through a shared pointer, so a change made by one route
// shows in the answers of the others. Both counters start above the seeded ids (requests reach
// 5002, zones 35), which keeps lookups by id unambiguous.
struct DemoDeliveryDesk {
  Json requests = Json::array();  // newest first
  Json zones = Json::array();
  std::int64_t nextRequestId = 5101;
  std::int64_t nextZoneId = 40;
  QHash<QString, std::int64_t> keys;  // idempotency key -> request id
};

// A request with no signed-in account counts as not the seller, and the check must come before the
// email is read because the account may be null.
bool demoDeskSeller(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  const DemoAccount* account = state->signedInAccount(request);
  return account && account->email == QLatin1String(kDemoSellerEmail);
}

// Zero-padded from the year down to the minute, these times sort as text in time order.
// demoDeskMatches relies on that and on the fixed positions of the date and the time.
std::string demoDeskMoment(const QDateTime& moment) { return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString(); }

// Optional texts passed as null leave their key out of the object; the address has no such check
// and must not be null. The total is worked out here, so 185 with a fee of 25 gives 210.
Json demoDeskRequest(std::int64_t id, const char* status, const QDateTime& created, double subtotal, double fee, const char* address,
                     const char* storeNumber, const char* driver, const char* phone, bool paid) {
  Json request{{"id", id},
               {"display_id", "DR-" + std::to_string(id)},
               {"status", status},
               {"created_at", demoDeskMoment(created)},
               {"address", address},
               {"subtotal", subtotal},
               {"delivery_fee", fee},
               {"total", subtotal + fee},
               {"driver_paid_store", paid}};
  if (storeNumber) request["store_order_number"] = storeNumber;
  if (driver) {
    request["driver_name"] = driver;
    // The last digit of the request id picks the driver's id: request 5002 gives 702.
    request["delivery_user_id"] = 700 + id % 10;
  }
  if (phone) request["driver_phone"] = phone;
  return request;
}

// Requests go in newest first within a scope, because the list route answers them in stored order
// and does not sort.
void seedDemoDesk(DemoDeliveryDesk& desk, const QDateTime& now) {
  const QDateTime today = QDateTime(now.date(), QTime(0, 0));
  desk.requests.push_back(demoDeskRequest(5001, "pending", now.addSecs(-8 * 60), 185, 25, "El Nasr Street, building 12, Sadat City",
                                          "105", nullptr, nullptr, false));
  desk.requests.push_back(demoDeskRequest(5002, "assigned_to_delivery", now.addSecs(-25 * 60), 240, 20, "Area 5, villa 3", "104",
                                          "Mostafa Adel", "01012345678", false));
  // Forty delivered requests over the last days, so the Delivered tab has pages and the
  // summary more than one page of its own when asked for few.
  const char* drivers[] = {"Mostafa Adel", "Hany Samir", "Karim Fathy"};
  const char* places[] = {"Area 7, building 4", "University district", "Industrial zone, gate 2", "El Sadat Market"};
  for (int at = 0; at < 40; ++at) {
    // Starts at 11:00 today and steps back three hours a request: at = 4 falls on 23:00 yesterday
    // and at = 39 on 14:00 five days ago.
    const QDateTime created = today.addSecs(-at * 3 * 3600 + 11 * 3600);
    // For at = 1 this makes request 4899 with subtotal 97.5, fee 15 + 1 * 5 = 20, total 117.5 and
    // store number 61. The temporary string behind c_str() lives until the whole statement ends,
    // by which time the request has copied it.
    desk.requests.push_back(demoDeskRequest(4900 - at, "delivered", created, 90 + at * 7.5, at % 4 == 0 ? 0 : 15 + at % 3 * 5,
                                            places[at % 4], at % 3 == 0 ? nullptr : std::to_string(60 + at).c_str(),
                                            drivers[at % 3], "01098765432", at % 2 == 0));
  }
  // Stored after older delivered requests, which does not show because the scopes are listed
  // apart. Its id stays clear of the delivered run, which ends at 4861.
  desk.requests.push_back(demoDeskRequest(4800, "cancelled", today.addDays(-1).addSecs(14 * 3600), 120, 20, "Area 2, building 9", "88",
                                          nullptr, nullptr, false));
  // The kinds differ in shape: an area zone carries "areas", a radius zone "radiusKm", a city zone
  // neither. Zone 32 spells its city in Arabic, as the settings route also does in its list of
  // cities, and zone 35 is inactive with an empty eta.
  desk.zones = Json::array(
      {Json{{"id", 31}, {"name", "Area 5"}, {"fee", 20}, {"min", 50}, {"eta", "25 min"}, {"active", true}, {"type", "area"},
            {"city", "Sadat City"}, {"areas", Json::array({"Area 5", "Area 6", "Area 7", "Area 8", "Area 9"})}},
       Json{{"id", 32}, {"name", "University district"}, {"fee", 12.5}, {"min", 0}, {"eta", "30 min"}, {"active", true}, {"type", "area"},
            {"city", "مدينة السادات"}, {"areas", Json::array({"University"})}},
       Json{{"id", 33}, {"name", "Whole city"}, {"fee", 35}, {"min", 100}, {"eta", "45 min"}, {"active", true}, {"type", "city"},
            {"city", "Sadat City"}},
       Json{{"id", 34}, {"name", "Around the store"}, {"fee", 10}, {"min", 0}, {"eta", "15 min"}, {"active", true}, {"type", "radius"},
            {"city", "Sadat City"}, {"radiusKm", 2.5}},
       Json{{"id", 35}, {"name", "Industrial zone"}, {"fee", 40}, {"min", 150}, {"eta", ""}, {"active", false}, {"type", "area"},
            {"city", "Sadat City"}, {"areas", Json::array({"Industrial zone"})}}});
}

// The scope is derived from the status and not stored, so changing the status is enough to move a
// request. A missing or unfamiliar status counts as current.
QString demoDeskScopeOf(const Json& request) {
  const std::string status = request.value("status", std::string());
  if (status == "delivered") return QStringLiteral("delivered");
  if (status == "cancelled") return QStringLiteral("cancelled");
  return QStringLiteral("current");
}

// A missing, non-numeric, zero, negative or overflowing value gives the fallback, so callers can
// divide by the result.
int demoDeskQueryInt(const RecordedRequest& request, const char* key, int fallback) {
  bool ok = false;
  const int value = request.queryValue(QString::fromLatin1(key)).value_or(QString()).toInt(&ok);
  return ok && value > 0 ? value : fallback;
}

// The filter of the Delivered tab over "yyyy-MM-dd HH:mm" creation times.
bool demoDeskMatches(const Json& request, const RecordedRequest& query) {
  const QString created = QString::fromStdString(request.value("created_at", std::string()));
  // "2026-12-16 09:30" splits into the day "2026-12-16" and the time "09:30".
  const QString day = created.left(10);
  const QString time = created.mid(11, 5);
  const auto text = [&](const char* key) { return query.queryValue(QString::fromLatin1(key)).value_or(QString()); };
  // Both ends are inclusive, and an empty or absent parameter sets no limit.
  if (!text("from_date").isEmpty() && day < text("from_date")) return false;
  if (!text("to_date").isEmpty() && day > text("to_date")) return false;
  // The time is tested apart from the day: 10:00 to 12:00 over three dates keeps the late mornings
  // of those three days, not one continuous span.
  if (!text("from_time").isEmpty() && time < text("from_time")) return false;
  if (!text("to_time").isEmpty() && time > text("to_time")) return false;
  return true;
}

// Ids are compared as text, so a path segment that is not a number simply finds nothing. The
// pointer leads into the list itself: writes through it are kept, and adding or removing entries
// may leave it dangling.
Json* demoDeskFind(Json& list, const QString& id) {
  for (Json& entry : list) {
    if (QString::number(entry.value("id", std::int64_t(0))) == id) return &entry;
  }
  return nullptr;
}

// A number sent as a string, such as "25", counts as 0, just like a missing key.
double demoDeskNumber(const Json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

void installDemoSellerDeliveryRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto desk = std::make_shared<DemoDeliveryDesk>();
  // The seeded times are fixed here, once, by the state's clock; later requests take the clock's
  // time when they are made.
  seedDemoDesk(*desk, state->now().toLocalTime());

  // Unlike the other routes of the desk, this one answers a signed-in account that is not the
  // seller with a count of 0 instead of refusing it.
  service.on("GET", QStringLiteral("/api/seller/delivery-requests/open-count"), [state, desk](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    std::int64_t open = 0;
    if (demoDeskSeller(state, request)) {
      for (const Json& entry : desk->requests) open += demoDeskScopeOf(entry) == QLatin1String("current") ? 1 : 0;
    }
    return FakeResponse::json(200, Json{{"count", open}});
  });

  service.on("GET", QStringLiteral("/api/seller/delivery-requests"), [state, desk](const RecordedRequest& request) {
    if (!demoDeskSeller(state, request)) return demoUnauthenticated();
    const QString scope = request.queryValue(QStringLiteral("scope")).value_or(QStringLiteral("current"));
    Json matching = Json::array();
    for (const Json& entry : desk->requests) {
      if (demoDeskScopeOf(entry) != scope) continue;
      // The date and time parameters are ignored in the other scopes.
      if (scope == QLatin1String("delivered") && !demoDeskMatches(entry, request)) continue;
      matching.push_back(entry);
    }
    const int perPage = std::min(500, demoDeskQueryInt(request, "per_page", 30));
    const int total = int(matching.size());
    // Rounds up: 40 requests at 30 a page give (40 + 29) / 30 = 2. An empty list still has one
    // page.
    const int lastPage = std::max(1, (total + perPage - 1) / perPage);
    const int page = demoDeskQueryInt(request, "page", 1);
    Json slice = Json::array();
    // Page 2 of those 40 takes indexes 30 to 39. A page past the last gives an empty list while
    // current_page still repeats the number asked for.
    for (int at = (page - 1) * perPage; at < std::min(total, page * perPage); ++at) slice.push_back(matching.at(std::size_t(at)));
    return FakeResponse::json(200, Json{{"orders", slice},
                                        {"pagination", {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}}}});
  });

  service.on("POST", QStringLiteral("/api/seller/delivery-requests"), [state, desk](const RecordedRequest& request) {
    if (!demoDeskSeller(state, request)) return demoUnauthenticated();
    // A body that cannot be read as JSON becomes an empty object and so ends at the missing key
    // answer below.
    const Json body = request.json().value_or(Json::object());
    const QString key = QString::fromStdString(body.value("idempotency_key", std::string()));
    if (key.isEmpty()) return FakeResponse::json(422, Json{{"message", "The idempotency key is required."}});
    // A repeated key is answered with 200 and the request as it stands now, perhaps cancelled
    // since; the rest of the new body is ignored.
    if (desk->keys.contains(key)) {
      // The same key again: the request it made, not a second one.
      if (Json* made = demoDeskFind(desk->requests, QString::number(desk->keys.value(key)))) return FakeResponse::json(200, Json{{"order", *made}});
    }
    const double amount = demoDeskNumber(body, "order_amount");
    double fee = demoDeskNumber(body, "delivery_fee");
    std::string destination = body.value("destination_area", std::string());
    // The zone id may come as a string or a number; dump() turns 31 into "31", so both forms reach
    // the same text lookup. An unknown zone leaves the fee and destination of the body as they
    // are.
    if (const auto zoneId = body.find("delivery_zone_id"); zoneId != body.end() && !zoneId->is_null()) {
      const QString id = zoneId->is_string() ? QString::fromStdString(zoneId->get<std::string>()) : QString::fromStdString(zoneId->dump());
      if (const Json* zone = demoDeskFind(desk->zones, id)) {
        // The zone's fee replaces the one sent: an amount of 100 in zone 32 gives a fee of 12.5
        // and a total of 112.5. Its name fills in just for a missing destination.
        fee = zone->value("fee", 0.0);
        if (destination.empty()) destination = zone->value("name", std::string());
      }
    }
    const std::int64_t id = desk->nextRequestId++;
    Json made = demoDeskRequest(id, "pending", state->now().toLocalTime(), amount, fee, destination.c_str(), nullptr, nullptr, nullptr,
                                false);
    // Copied as sent, whatever its JSON type, which is why it is not passed through the text
    // parameter above.
    if (body.contains("store_order_number")) made["store_order_number"] = body["store_order_number"];
    // Inserting at the front keeps the list newest first.
    desk->requests.insert(desk->requests.begin(), made);
    desk->keys.insert(key, id);
    return FakeResponse::json(201, Json{{"order", made}});
  });

  service.on("POST", QStringLiteral("/api/seller/delivery-requests/*"), [state, desk](const RecordedRequest& request) {
    if (!demoDeskSeller(state, request)) return demoUnauthenticated();
    // "5001/cancel" becomes the id "5001" and the action "cancel". value() gives an empty string
    // for a part that is not there, so a path without an action falls through to the last 404.
    const QStringList parts = request.path.mid(QStringLiteral("/api/seller/delivery-requests/").size()).split(QLatin1Char('/'));
    Json* found = demoDeskFind(desk->requests, parts.value(0));
    if (!found) return FakeResponse::json(404, Json{{"message", "Request not found."}});
    const Json body = request.json().value_or(Json::object());
    if (parts.value(1) == QLatin1String("cancel")) {
      const std::string status = found->value("status", std::string());
      // Cancelling twice is refused, since the first cancel has already changed the status.
      if (status != "pending" && status != "assigned_to_delivery") {
        return FakeResponse::json(422, Json{{"message", "This request can no longer be cancelled."}});
      }
      (*found)["status"] = "cancelled";
      return FakeResponse::json(200, Json{{"order", *found}});
    }
    // The flag is set to the value sent, not toggled, so repeating a call changes nothing; the
    // status of the request plays no part.
    if (parts.value(1) == QLatin1String("driver-paid")) {
      const auto paid = body.find("driver_paid_store");
      if (paid == body.end() || !paid->is_boolean()) return FakeResponse::json(422, Json{{"message", "driver_paid_store is required."}});
      (*found)["driver_paid_store"] = *paid;
      return FakeResponse::json(200, Json{{"order", *found}});
    }
    return FakeResponse::json(404, Json{{"message", "Not Found"}});
  });

  service.on("GET", QStringLiteral("/api/seller/delivery-settings"), [state, desk](const RecordedRequest& request) {
    if (!demoDeskSeller(state, request)) return demoUnauthenticated();
    // The cities hold near duplicates on purpose of the data: one name in two scripts, and another
    // repeated with a leading blank and a different case. Areas are given for one city alone.
    return FakeResponse::json(200, Json{{"zones", desk->zones},
                                        {"cities", Json::array({"Sadat City", "مدينة السادات", "Cairo", " cairo", "Menouf"})},
                                        {"cityAreas", Json{{"Sadat City", Json::array({"Area 5", "Area 6", "Area 7"})}}}});
  });

  service.on("POST", QStringLiteral("/api/seller/delivery-settings/zones"), [state, desk](const RecordedRequest& request) {
    if (!demoDeskSeller(state, request)) return demoUnauthenticated();
    Json zone = request.json().value_or(Json::object());
    if (zone.value("name", std::string()).empty()) return FakeResponse::json(422, Json{{"message", "The name field is required."}});
    // Set after the body is taken over, so an "id" or "active" sent by the client is overwritten.
    // The first new zone gets id 40.
    zone["id"] = desk->nextZoneId++;
    zone["active"] = true;
    desk->zones.push_back(zone);
    return FakeResponse::json(201, Json{{"zone", zone}});
  });

  service.on("*", QStringLiteral("/api/seller/delivery-settings/zones/*"), [state, desk](const RecordedRequest& request) {
    if (!demoDeskSeller(state, request)) return demoUnauthenticated();
    const QString id = request.path.mid(QStringLiteral("/api/seller/delivery-settings/zones/").size());
    if (request.method == "DELETE") {
      // The zones are filtered into a copy; an unchanged size means that no id matched, and the
      // stored list is then left untouched.
      Json kept = Json::array();
      for (const Json& zone : desk->zones) {
        if (QString::number(zone.value("id", std::int64_t(0))) != id) kept.push_back(zone);
      }
      if (kept.size() == desk->zones.size()) return FakeResponse::json(404, Json{{"message", "Zone not found."}});
      desk->zones = std::move(kept);
      return FakeResponse::json(200, Json{{"message", "Zone deleted."}});
    }
    if (request.method != "PATCH") return FakeResponse::json(405, Json{{"message", "Method not allowed."}});
    Json* zone = demoDeskFind(desk->zones, id);
    if (!zone) return FakeResponse::json(404, Json{{"message", "Zone not found."}});
    const Json body = request.json().value_or(Json::object());
    // A shallow merge: keys not sent keep their values, an array such as "areas" is replaced
    // whole, and a null is stored as null instead of removing the key.
    for (auto it = body.begin(); it != body.end(); ++it) (*zone)[it.key()] = it.value();
    return FakeResponse::json(200, Json{{"zone", *zone}});
  });
}

}  // namespace kivo::test
