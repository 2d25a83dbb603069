/*
 * Serves the region pages of the demo administration from memory: governorates, their cities, and
 * the administrators assigned to them. The installer fills one shared book from the fixed list of
 * places, assigns the first administrators, and then registers handlers that all work on that
 * book, the user book and the demo state, so a change made by one request shows in the next.
 * Seeding has to come before the assignments, which look their governorates up in the book.
 * Handlers check access first, then find their target, then change it. Oversight records are put
 * together anew on each request, with their times moved to the service's start.
 */
#include "support/demo_admin_regions.h"

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <QSet>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>

namespace kivo::test {

namespace {

// The changeable state behind the routes, owned jointly by the handlers. An administrator's entry
// inside a governorate is a short copy of the user (id, name, email, phone), not a link to it, so
// an assignment lives both here and on the user and both sides have to be changed together.
struct DemoRegionBook {
  QDateTime start;  // when the demo service started, on its clock
  Json governorates = Json::array();
  QSet<std::int64_t> blocked;  // governorate administrators by id
  QHash<std::int64_t, std::string> assignedAt;  // when each administrator took their governorate
  // Starts above the ids of the seeded cities, which end at 52, so an added city cannot share an
  // id with one of them.
  std::int64_t nextCity = 100;
  std::int64_t nextUser = 4701;
};

// The service's answer when the request may not change the regions: the super administrator's only.
std::optional<FakeResponse> demoRegionAdmin(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  return demoAdminAccess(*state, request, true).refusal;
}

// Copies the fixed places into the book as JSON, with empty administrator lists that the installer
// fills later. It appends, so it is meant for a fresh book; a second run would list each
// governorate twice.
void demoRegionSeed(DemoRegionBook& book) {
  for (const DemoGovernorate& place : demoGovernorates()) {
    Json cities = Json::array();
    for (const DemoGovernorateCity& city : place.cities) {
      cities.push_back(Json{{"id", city.id},          {"name_ar", city.nameAr}, {"name_en", city.nameEn}, {"is_active", city.active},
                            {"center_latitude", city.lat}, {"center_longitude", city.lng}, {"radius_km", city.radiusKm}});
    }
    book.governorates.push_back(Json{{"id", place.id},          {"name_ar", place.nameAr}, {"name_en", place.nameEn},
                                     {"code", place.code},      {"is_active", place.active}, {"cities", std::move(cities)},
                                     {"admins", Json::array()}});
  }
  // Blocking goes by id alone and does not depend on the lists, so it can be set before this
  // administrator is assigned.
  book.blocked.insert(3102);  // gov.giza@demo.kivo, whose account is blocked too
}

// Returns a pointer into the book, so callers change the stored governorate itself. It stays valid
// because governorates are added only while seeding. An unknown id gives null.
Json* demoRegionGovernorate(DemoRegionBook& book, std::int64_t id) {
  for (Json& item : book.governorates) {
    if (item.value("id", std::int64_t(0)) == id) return &item;
  }
  return nullptr;
}

// Reads a text field without throwing: a missing key or a value of another type, such as a number
// in a request body, gives empty text.
std::string demoRegionText(const Json& object, const char* key) {
  const Json* value = json::find(object, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

// Puts `user` among the administrators of `governorate` and the governorate on the account.
void demoRegionAssign(Json& governorate, Json& user) {
  const std::int64_t id = user.value("id", std::int64_t(0));
  Json& admins = governorate["admins"];
  // Assigning someone to the governorate they already have must not list them twice, so the entry
  // is added only when the id is not there yet.
  const bool listed = std::any_of(admins.begin(), admins.end(), [id](const Json& held) { return held.value("id", std::int64_t(0)) == id; });
  if (!listed) admins.push_back(Json{{"id", id}, {"name", user.value("name", "")}, {"email", user.value("email", "")}, {"phone", user.value("phone", Json())}});
  user["governorate_id"] = governorate["id"];
  user["governorate"] = governorate["name_ar"];
  user["assigned_governorate"] = Json{{"id", governorate["id"]}, {"name", governorate["name_en"]}, {"name_ar", governorate["name_ar"]}};
  // Looking up roles creates a null entry when the user has none, so anything that is not an array
  // is replaced before it is searched. The role is added once, however often the user is assigned.
  Json& roles = user["roles"];
  if (!roles.is_array()) roles = Json::array();
  if (std::find(roles.begin(), roles.end(), Json("governorate_admin")) == roles.end()) roles.push_back("governorate_admin");
}

// The governorate whose administrators include `adminId`, or none.
const Json* demoRegionGovernorateOf(const DemoRegionBook& book, std::int64_t adminId) {
  for (const Json& governorate : book.governorates) {
    // This loop runs over a copy of the administrators, but the returned pointer leads to the
    // governorate in the book and not into that copy. When several governorates list the id, the
    // first in book order is returned.
    for (const Json& admin : governorate.value("admins", Json::array())) {
      if (admin.value("id", std::int64_t(0)) == adminId) return &governorate;
    }
  }
  return nullptr;
}

// Moves every "yyyy-MM-dd HH:mm" time of `value` by `seconds`.
void demoRegionShiftTimes(Json& value, qint64 seconds) {
  // Walks objects and arrays to any depth and changes the texts in place; numbers, booleans and
  // nulls stay as they are.
  if (value.is_object() || value.is_array()) {
    for (Json& item : value) demoRegionShiftTimes(item, seconds);
    return;
  }
  if (!value.is_string()) return;
  const QString text = QString::fromStdString(value.get<std::string>());
  const QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
  // Both the length and the parse must fit, so names, plain dates and times with seconds are left
  // alone. A shift of 3600 turns "2026-12-15 23:40" into "2026-12-16 00:40".
  if (text.size() == 16 && at.isValid()) value = at.addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
}

// The oversight record of a listed administrator: the demo's own, or an empty one for an
// administrator assigned during the run. The records are written as of 2026-12-15 10:30 in Cairo;
// their times are moved to the service's start, `start` on its clock.
Json demoRegionOversight(std::int64_t adminId, const QDateTime& start) {
  Json record = demoGovernorateAdminOversight(adminId);
  // Without a record the answer is an empty object, so callers can go on adding fields to it.
  if (!record.is_object()) return Json::object();
  const QDateTime written(QDate(2026, 12, 15), QTime(10, 30), QTimeZone("Africa/Cairo"));
  const QDateTime cairoNow = start.toTimeZone(QTimeZone("Africa/Cairo"));
  // The seconds are dropped because the record's times have none, which makes the shift a whole
  // number of minutes.
  const QDateTime wallNow(cairoNow.date(), QTime(cairoNow.time().hour(), cairoNow.time().minute()));
  // Both ends are rebuilt from their Cairo date and time without the zone, so the shift is the
  // difference between two wall clocks. A start at 08:45:30 UTC on 2026-12-15 is 10:45 in Cairo,
  // 15 minutes after the written time, and moves everything by 900 seconds.
  const QDateTime wallWritten(written.date(), written.time());
  demoRegionShiftTimes(record, wallWritten.secsTo(wallNow));
  return record;
}

// A driver of an oversight record's list who signs in is reached at their account's phone.
void demoRegionDriversOwnPhones(const DemoState& state, Json& record) {
  // Tests for the key first, because a plain lookup on a changeable object would add a null list
  // to a record that has none.
  if (!record.contains("delivery_drivers_list") || !record["delivery_drivers_list"].is_array()) return;
  for (Json& driver : record["delivery_drivers_list"]) {
    for (const DemoAccount& account : state.accounts()) {
      // Drivers and accounts are matched by full name, and only accounts with a delivery profile
      // count. A driver without such an account keeps the phone of the record; if several accounts
      // share the name, the last one decides.
      if (account.user.contains("delivery_profile") && account.user.value("full_name", Json()) == driver.value("name", Json())) {
        driver["phone"] = account.user.value("phone", Json());
      }
    }
  }
}

// Reads one part of the path as a number. The path begins with a slash, so part 0 is empty and in
// "/api/admin/governorates/5/toggle" part 4 is the 5. A missing or unreadable part gives 0, an id
// that no seeded governorate or city has.
std::int64_t demoRegionPathId(const RecordedRequest& request, int segment) {
  return request.path.section(QLatin1Char('/'), segment, segment).toLongLong();
}

}  // namespace

// The fixed places, built on the first call and kept for the whole run, so the returned reference
// stays valid. The routes change the book's copy and never this list.
const std::vector<DemoGovernorate>& demoGovernorates() {
  // The list holds uneven cases on purpose of the pages' edge states: an inactive governorate,
  // inactive cities within active ones, and one place with no English name and no cities.
  static const std::vector<DemoGovernorate> places{
      {1, "القاهرة", "Cairo", "CAI", true,
       {{11, "مدينة نصر", "Nasr City", true, 30.0561, 31.3301, 12},
        {12, "المعادي", "Maadi", true, 29.9602, 31.2569, 10},
        {13, "مصر الجديدة", "Heliopolis", true, 30.0911, 31.3225, 10},
        {14, "التجمع الخامس", "Fifth Settlement", false, 30.0074, 31.4913, 18}}},
      {2, "الجيزة", "Giza", "GIZ", true,
       {{21, "الدقي", "Dokki", true, 30.0384, 31.2123, 8}, {22, "الشيخ زايد", "Sheikh Zayed", true, 30.0444, 30.9833, 15}}},
      {3, "الإسكندرية", "Alexandria", "ALX", true,
       {{31, "سموحة", "Smouha", true, 31.2156, 29.9553, 9}, {32, "المنتزه", "Montaza", false, 31.2837, 30.0118, 12}}},
      {4, "السويس", "Suez", "SUZ", false, {{41, "الأربعين", "Arbaeen", false, 29.9668, 32.5498, 15}}},
      {5, "المنوفية", "Menoufia", "MNF", true,
       {{51, "شبين الكوم", "Shebin El Kom", true, 30.5526, 31.0090, 12}, {52, "مدينة السادات", "Sadat City", true, 30.3662, 30.5094, 14}}},
      {6, "أسوان", "", "ASW", false, {}},
  };
  return places;
}

// Finds the governorate for the name of a governorate or of one of its cities, in Arabic or
// English, and gives 0 for blank or unknown text. "maadi" gives 1 and "Sadat City" gives 5. The
// whole name has to match apart from case and outer spaces, so "Nasr" alone finds nothing.
std::int64_t demoGovernorateOf(const QString& place) {
  const QString wanted = place.trimmed();
  if (wanted.isEmpty()) return 0;
  const auto same = [&wanted](const char* name) { return *name && wanted.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0; };
  for (const DemoGovernorate& governorate : demoGovernorates()) {
    if (same(governorate.nameAr) || same(governorate.nameEn)) return governorate.id;
    for (const DemoGovernorateCity& city : governorate.cities) {
      if (same(city.nameAr) || same(city.nameEn)) return governorate.id;
    }
  }
  return 0;
}

// Needs the user book to hold its users already, since the first assignments look them up by id.
void installDemoAdminRegionRoutes(FakeService& service, const std::shared_ptr<DemoState>& state, std::shared_ptr<DemoAdminUserBook> users) {
  auto book = std::make_shared<DemoRegionBook>();
  // The start is read once, so the times in the oversight records stay put from one request to the
  // next.
  book->start = state->now();
  demoRegionSeed(*book);
  // One more governorate administrator, and every administrator in its governorate's list: the
  // two who sign in (demo_admin_people.cpp), Tarek Zaki and Hossam Nabil of the accounts.
  users->users.push_back(Json{{"id", 4404}, {"name", "Tarek Zaki"}, {"email", "tarek.zaki@demo.kivo"}, {"phone", "01001234544"},
                              {"roles", Json::array({"governorate_admin"})}, {"created_at", "2026-03-10T09:00:00Z"},
                              {"governorate_id", nullptr}, {"governorate", nullptr}, {"assigned_governorate", nullptr},
                              {"delivery_office_id", nullptr}});
  const struct {
    std::int64_t user;
    std::int64_t governorate;
    const char* assignedAt;
  } admins[] = {{3101, 1, "2026-02-10 09:30"}, {3102, 2, "2026-05-21 14:00"}, {4404, 3, "2026-03-10 09:00"}, {4402, 5, "2026-02-20 10:45"}};
  for (const auto& admin : admins) {
    Json* user = users->find(admin.user);
    Json* governorate = demoRegionGovernorate(*book, admin.governorate);
    // A user or governorate that is not found is passed over without a message, and that
    // administrator is then simply missing from the lists.
    if (!user || !governorate) continue;
    demoRegionAssign(*governorate, *user);
    book->assignedAt.insert(admin.user, admin.assignedAt);
  }

  // An administrator's oversight record, with what the administration's lists hold in their governorate.
  const auto oversightOf = [weak = std::weak_ptr<DemoState>(state), book](std::int64_t adminId) {
    // The record is built on each call, so later changes in the administration's lists show up in
    // it. This function holds the state only weakly and does not keep it alive by itself; if the
    // state is gone, or the id administers no governorate, the record comes back without the
    // figures from the lists.
    Json record = demoRegionOversight(adminId, book->start);
    const Json* governorate = demoRegionGovernorateOf(*book, adminId);
    if (const std::shared_ptr<DemoState> owner = weak.lock(); owner && governorate) {
      demoOversightFromLists(record, *owner, governorate->value("id", std::int64_t(0)));
    }
    return record;
  };

  // Every governorate for the super administrator, their own for a governorate administrator.
  service.on("GET", QStringLiteral("/api/admin/governorates"), [state, book](const RecordedRequest& request) {
    const DemoAdminAccess access = demoAdminAccess(*state, request);
    if (access.refusal) return *access.refusal;
    Json listed = Json::array();
    for (const Json& governorate : book->governorates) {
      if (access.everyGovernorate() || governorate.value("id", std::int64_t(0)) == access.governorateId) listed.push_back(governorate);
    }
    return FakeResponse::json(200, Json{{"governorates", listed}});
  });
  service.on("POST", QStringLiteral("/api/admin/governorates/*"), [state, book, users](const RecordedRequest& request) {
    if (auto refused = demoRegionAdmin(state, request)) return *refused;
    Json* governorate = demoRegionGovernorate(*book, demoRegionPathId(request, 4));
    if (!governorate) return FakeResponse::json(404, Json{{"message", "المحافظة غير موجودة."}});
    // Takes everything from part 5 to the end, so an action with a further part behind it matches
    // none of the names below and ends in the 404.
    const QString action = request.path.section(QLatin1Char('/'), 5);
    // A missing or unreadable body counts as an empty object, which lets the field checks below
    // give the answer.
    const Json body = request.json().value_or(Json::object());
    if (action == QLatin1String("toggle")) {
      (*governorate)["is_active"] = !governorate->value("is_active", false);
      return FakeResponse::json(200, Json{{"governorate", *governorate}});
    }
    if (action == QLatin1String("cities")) {
      const std::string nameAr = demoRegionText(body, "name_ar");
      if (nameAr.empty()) return FakeResponse::json(422, Json{{"message", "اسم المدينة مطلوب."}});
      // The id is drawn only after the name has been checked, so a refused request uses none up.
      // The radius falls back to 15 km, while a centre that was not sent is left out instead of
      // being set to zero.
      Json city{{"id", book->nextCity++}, {"name_ar", nameAr}, {"name_en", demoRegionText(body, "name_en")}, {"is_active", true},
                {"radius_km", body.value("radius_km", 15.0)}};
      if (body.contains("center_latitude")) city["center_latitude"] = body["center_latitude"];
      if (body.contains("center_longitude")) city["center_longitude"] = body["center_longitude"];
      (*governorate)["cities"].push_back(city);
      return FakeResponse::json(201, Json{{"city", city}});
    }
    if (action == QLatin1String("assign-admin")) {
      Json* user = nullptr;
      // There are two ways in: user_id picks an existing user, and without it a new user is made
      // from the body. Both end in the same assignment below.
      if (body.contains("user_id")) {
        user = users->find(body.value("user_id", std::int64_t(0)));
        if (!user) return FakeResponse::json(404, Json{{"message", "المستخدم غير موجود."}});
      } else {
        const std::string email = demoRegionText(body, "email");
        for (const Json& held : users->users) {
          // The email is compared exactly, letter case included, and before anything is stored, so
          // a refusal leaves no half-made user behind.
          if (demoRegionText(held, "email") == email) return FakeResponse::json(422, Json{{"message", "البريد الإلكتروني مستخدم بالفعل."}});
        }
        const std::int64_t id = book->nextUser++;
        users->users.push_back(Json{{"id", id}, {"name", demoRegionText(body, "name")}, {"email", email}, {"phone", body.value("phone", Json())},
                                    {"roles", Json::array()}, {"created_at", "2026-12-17T10:00:00Z"}, {"governorate_id", nullptr},
                                    {"governorate", nullptr}, {"assigned_governorate", nullptr}, {"delivery_office_id", nullptr}});
        // The user is looked up again after being added, because the assignment has to change the
        // stored entry and not the value that was passed in. The new entry has no roles or
        // governorate until then.
        user = users->find(id);
      }
      demoRegionAssign(*governorate, *user);
      // Inserting replaces an earlier time, so assigning someone again restarts the date shown for
      // them.
      book->assignedAt.insert(user->value("id", std::int64_t(0)),
                              state->now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString());
      return FakeResponse::json(200, Json{{"message", "تم التعيين."}, {"user", *user}});
    }
    return FakeResponse::json(404, Json{{"message", "Not found."}});
  });
  service.on("DELETE", QStringLiteral("/api/admin/governorates/*"), [state, book, users](const RecordedRequest& request) {
    if (auto refused = demoRegionAdmin(state, request)) return *refused;
    Json* governorate = demoRegionGovernorate(*book, demoRegionPathId(request, 4));
    const std::int64_t userId = demoRegionPathId(request, 6);
    if (!governorate) return FakeResponse::json(404, Json{{"message", "المحافظة غير موجودة."}});
    Json& admins = (*governorate)["admins"];
    // An assignment is held on both sides, so the entry leaves the governorate's list here and the
    // user's own fields are cleared below. An id that is not in the list removes nothing and still
    // gets the success answer.
    admins.erase(std::remove_if(admins.begin(), admins.end(), [userId](const Json& held) { return held.value("id", std::int64_t(0)) == userId; }),
                 admins.end());
    if (Json* user = users->find(userId)) {
      (*user)["governorate_id"] = nullptr;
      (*user)["governorate"] = nullptr;
      (*user)["assigned_governorate"] = nullptr;
    }
    return FakeResponse::json(200, Json{{"message", "تم إلغاء التكليف."}});
  });
  service.on("POST", QStringLiteral("/api/admin/cities/*"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoRegionAdmin(state, request)) return *refused;
    const std::int64_t cityId = demoRegionPathId(request, 4);
    // The path names only the city, so all governorates are searched. The loops go by reference
    // because the flag has to change in the book itself.
    for (Json& governorate : book->governorates) {
      for (Json& city : governorate["cities"]) {
        if (city.value("id", std::int64_t(0)) != cityId) continue;
        city["is_active"] = !city.value("is_active", false);
        return FakeResponse::json(200, Json{{"city", city}});
      }
    }
    return FakeResponse::json(404, Json{{"message", "المدينة غير موجودة."}});
  });
  // Every governorate's administrators for the super administrator, their own governorate's for a
  // governorate administrator.
  service.on("GET", QStringLiteral("/api/admin/governorate-admins"), [state, book, oversightOf](const RecordedRequest& request) {
    const DemoAdminAccess access = demoAdminAccess(*state, request);
    if (access.refusal) return *access.refusal;
    Json admins = Json::array();
    for (const Json& governorate : book->governorates) {
      if (!access.everyGovernorate() && governorate.value("id", std::int64_t(0)) != access.governorateId) continue;
      for (const Json& admin : governorate.value("admins", Json::array())) {
        const std::int64_t id = admin.value("id", std::int64_t(0));
        // The row is a copy, so the block state and figures added for the answer do not end up in
        // the book.
        Json row = admin;
        row["is_blocked"] = book->blocked.contains(id);
        row["governorate_name"] = governorate.value("name_ar", "");
        row["governorate_code"] = governorate.value("code", "");
        // The figures are merged last, so one with the same key as a field set above replaces it.
        row.update(demoGovernorateAdminFigures(oversightOf(id)));
        admins.push_back(std::move(row));
      }
    }
    return FakeResponse::json(200, Json{{"admins", admins}});
  });
  // One administrator of the list: the oversight record, which a governorate administrator reads of
  // their own governorate's, and the block switch, the super administrator's.
  service.on("*", QStringLiteral("/api/admin/governorate-admins/*"), [state, book, users, oversightOf](const RecordedRequest& request) {
    // One handler takes every method, and the last argument sets the demand: reading is open to
    // governorate administrators, anything else asks for the super administrator.
    const DemoAdminAccess access = demoAdminAccess(*state, request, request.method != "GET");
    if (access.refusal) return *access.refusal;
    const std::int64_t id = demoRegionPathId(request, 4);
    const QString action = request.path.section(QLatin1Char('/'), 5);
    const Json* governorate = demoRegionGovernorateOf(*book, id);
    const Json* user = users->find(id);
    // An administrator of another governorate gets the same 404 as an unknown id, so the answer
    // does not tell the two apart.
    const bool reached = governorate && (access.everyGovernorate() || governorate->value("id", std::int64_t(0)) == access.governorateId);
    if (!reached || !user) return FakeResponse::json(404, Json{{"message", "مسؤول المحافظة غير موجود."}});
    const QString email = QString::fromStdString(demoRegionText(*user, "email"));
    if (request.method == "GET" && action == QLatin1String("oversight")) {
      Json record = oversightOf(id);
      demoRegionDriversOwnPhones(*state, record);
      // Written after the record is built, so it replaces an admin entry the record may bring
      // along. Its created_at is the time of the assignment, not of the account, and is empty when
      // no time was stored.
      record["admin"] = {{"id", id},
                         {"name", user->value("name", Json(""))},
                         {"email", email.toStdString()},
                         {"phone", user->value("phone", Json())},
                         {"is_blocked", book->blocked.contains(id)},
                         {"governorate_name", governorate->value("name_ar", "")},
                         {"created_at", book->assignedAt.value(id)}};
      return FakeResponse::json(200, record);
    }
    if (request.method == "POST" && action == QLatin1String("toggle-block")) {
      // The new state is the opposite of what the book holds now: 3102 starts blocked, so the
      // first call for it lifts the block.
      const bool nowBlocked = !book->blocked.contains(id);
      if (nowBlocked) {
        book->blocked.insert(id);
      } else {
        book->blocked.remove(id);
      }
      state->setUserField(email, "is_blocked", nowBlocked);  // one who signs in is blocked there too
      return FakeResponse::json(200, Json{{"message", nowBlocked ? "تم حظر الحساب." : "تم إلغاء الحظر."}, {"is_blocked", nowBlocked}});
    }
    return FakeResponse::json(404, Json{{"message", "Not found."}});
  });
}

}  // namespace kivo::test
