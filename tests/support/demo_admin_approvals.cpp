// The demo administrator's approvals: seven pending sellers (two pages of 5) and three pending
// delivery partners, whose approve and reject take them off the lists (an approved one joins the
// Sellers list, respectively the delivery partners); about twenty-five entries
// of the activity log over the entity types with search, filter and paging; and eight broadcasts
// in every status, with their review (approve, reject, cancel the scheduled, send the due) and
// its entries in the log. For admin@demo.kivo only.

#include "support/demo_dashboard.h"

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace kivo::test {

namespace {

// The in-memory state behind the approval routes, held through one shared pointer by their
// handlers, so a decision made on one route shows in the next list read. Rows are plain JSON in
// the shape the pages receive. Array order is display order: nothing sorts, so whoever adds a log
// entry or a broadcast must insert it at the front.
struct DemoApprovalsBook {
  // A function rather than a fixed time, so each stamp is taken when the event happens. It has to
  // be set before the seed runs, which calls it at once.
  std::function<QDateTime()> now;
  Json sellers = Json::array();
  Json delivery = Json::array();
  Json logs = Json::array();
  Json broadcasts = Json::array();
};

// The service's answer when the request may not work this page (governorate administrators may).
std::optional<FakeResponse> demoApprovalsAdmin(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  // An empty result means the request may go on; otherwise the handler returns the held response
  // unchanged and must not touch the book.
  return demoAdminAccess(*state, request).refusal;
}

// One page of `rows` with the service's paging block.
Json demoApprovalsPage(const char* key, const Json& rows, int page, int perPage) {
  // Counted before slicing, so the paging block describes the whole filtered list and not just the
  // page sent.
  const int total = int(rows.size());
  // Rounds up: 7 rows at 5 a page give (7 + 4) / 5 = 2 pages. An empty list would give 0, so the
  // floor of 1 keeps the pager on a page that exists.
  const int last = std::max(1, (total + perPage - 1) / perPage);
  Json slice = Json::array();
  // Page 2 of 7 rows at 5 runs over indexes 5 and 6. A page past the end starts beyond the total,
  // so the slice stays empty while current_page still repeats the page asked for.
  for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) {
    if (i >= 0) slice.push_back(rows[std::size_t(i)]);
  }
  return Json{{key, slice},
              {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}};
}

int demoApprovalsPageOf(const RecordedRequest& request) {
  // toInt gives 0 for text that is not a number, so a missing page, "abc", "0" and "-3" all end up
  // as page 1.
  return std::max(1, request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt());
}

// The log's and the broadcasts' times as their pages show them: Cairo's, as the orders board's, on
// the service's clock.
QString demoApprovalsStamp(const QDateTime& at) {
  // The text carries neither seconds nor an offset, so two events within one minute get the same
  // stamp. Order among them comes from their place in the array, not from this value.
  return at.toTimeZone(QTimeZone("Africa/Cairo")).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Fills the four arrays once, at installation. The seller and courier ids here must stay in step
// with the id ranges for which the routes are registered, and the broadcast ids 37 to 41 reappear
// as entity ids in the log entries below.
void demoApprovalsSeed(DemoApprovalsBook& book) {
  // The history happened in the days before the run: its times keep their distance from the
  // newest entry, an hour before the service started.
  const QDateTime newest = QDateTime::fromString(QStringLiteral("2026-12-16 11:05"), QStringLiteral("yyyy-MM-dd HH:mm"));
  // Read once, so all the history is shifted by the same amount and the gaps between its events
  // survive.
  const QDateTime start = book.now().addSecs(-3600);
  // Moves a written time to the run's clock by its distance from the anchor. "2026-12-16 10:05"
  // lies 3600 seconds before 11:05, so it becomes one hour before start, which is two hours before
  // now.
  const auto before = [&](const char* fixed) {
    return demoApprovalsStamp(start.addSecs(newest.secsTo(QDateTime::fromString(QString::fromLatin1(fixed), QStringLiteral("yyyy-MM-dd HH:mm")))))
        .toStdString();
  };
  // The application dates of sellers and couriers are sent as written, without the shift that log
  // and broadcast times get. Two rows have gaps on purpose of the data: 304 has no email and 305
  // no store name, which makes its log label fall back to the seller's name.
  const struct {
    int id;
    const char* name;
    const char* email;
    const char* category;
    const char* store;
    const char* applied;
  } sellers[] = {
      {301, "مطعم أبو شقرة", "abushakra@demo.kivo", "مطاعم", "أبو شقرة - المعادي", "2026-12-15 09:12"},
      {302, "Nile Pharmacy", "nile.pharmacy@demo.kivo", "Pharmacy", "Nile Pharmacy Zamalek", "2026-12-15 11:40"},
      {303, "سوبر ماركت الخير", "elkheir@demo.kivo", "سوبر ماركت", "الخير ماركت", "2026-12-14 18:05"},
      {304, "Sweet Corner", "", "Bakery", "Sweet Corner", "2026-12-14 16:22"},
      {305, "زهور الربيع", "flowers@demo.kivo", "هدايا", "", "2026-12-13 10:00"},
      {306, "Tech Hub", "techhub@demo.kivo", "Electronics", "Tech Hub Nasr City", "2026-12-12 14:30"},
      {307, "مخبز البلد", "balad.bakery@demo.kivo", "مخابز", "مخبز البلد", "2026-12-11 08:45"},
  };
  for (const auto& s : sellers) {
    // The list id carries a prefix, as in "SEL-303", while the decision's path and its log entry
    // use the bare number. The handlers rebuild the prefixed form to find the row.
    book.sellers.push_back(Json{{"id", "SEL-" + std::to_string(s.id)}, {"name", s.name}, {"email", s.email},
                                {"category", s.category}, {"storeName", s.store}, {"appliedAt", s.applied},
                                {"status", "pending"}});
  }
  // Same layout as the sellers, with the prefix "DLV-" and no store. Courier 403 has an empty
  // region, so the page has to cope with that.
  const struct {
    int id;
    const char* name;
    const char* phone;
    const char* region;
    const char* vehicle;
    const char* applied;
  } couriers[] = {
      {401, "محمود سعيد", "01012345678", "القاهرة - مدينة نصر", "موتوسيكل", "2026-12-15 13:20"},
      {402, "Youssef Adel", "01198765432", "Giza - Dokki", "Bicycle", "2026-12-14 09:05"},
      {403, "كريم فتحي", "01234567890", "", "سيارة", "2026-12-13 19:45"},
  };
  for (const auto& c : couriers) {
    book.delivery.push_back(Json{{"id", "DLV-" + std::to_string(c.id)}, {"name", c.name}, {"phone", c.phone},
                                 {"region", c.region}, {"vehicle", c.vehicle}, {"appliedAt", c.applied},
                                 {"status", "pending"}});
  }

  // The broadcasts in every status, newest first: a governorate administrator's request with a
  // picture waits for approval, one scheduled broadcast is due and one is for tomorrow.
  const auto at = [&book](qint64 minutes) { return demoApprovalsStamp(book.now().addSecs(minutes * 60)).toStdString(); };
  // The ids do not follow the display order: 41 comes first although 45 is the highest, so a new
  // broadcast takes 46. Broadcast 41 has no scheduled_at, which means approving it sends it at
  // once instead of putting it back to wait.
  book.broadcasts = Json::array(
      {Json{{"id", 41}, {"title", "خصم 20% على كل الطلبات"}, {"message", "استخدم الكود KIVO20 حتى منتصف الليل"},
            {"audience", "customer"}, {"status", "pending_approval"}, {"image_url", "/storage/demo/banners/week.svg"},
            {"url", "https://kivo.example/offers"}, {"recipient_count", 0}, {"creator_name", "أدمن القاهرة"},
            {"creator_role", "governorate_admin"}, {"governorate", "القاهرة"}, {"created_at", before("2026-12-16 10:05")}},
       Json{{"id", 45}, {"title", "تذكير: عروض الغد"}, {"message", "عروض جديدة على البقالة تبدأ غداً الساعة 9 صباحاً"},
            {"audience", "all"}, {"status", "pending"}, {"scheduled_at", at(24 * 60)}, {"recipient_count", 18240},
            {"creator_name", "Demo Admin"}, {"creator_role", "super_admin"}, {"created_at", before("2026-12-16 09:40")}},
       Json{{"id", 44}, {"title", "Lunch deals are live"}, {"message", "Order lunch before 2 PM and save 15%"},
            {"audience", "customer"}, {"status", "pending"}, {"scheduled_at", at(-10)}, {"recipient_count", 15120},
            {"creator_name", "Demo Admin"}, {"creator_role", "super_admin"}, {"created_at", before("2026-12-16 09:30")}},
       Json{{"id", 43}, {"title", "تحديث شروط التوصيل"}, {"message", "راجع شروط التوصيل الجديدة في التطبيق"},
            {"audience", "delivery"}, {"status", "processing"}, {"recipient_count", 640}, {"creator_name", "Demo Admin"},
            {"creator_role", "super_admin"}, {"created_at", before("2026-12-15 21:15")}},
       Json{{"id", 40}, {"title", "تحديث التطبيق"}, {"message", "نسخة جديدة متاحة الآن"}, {"audience", "all"},
            {"status", "sent"}, {"recipient_count", 18240}, {"sent_at", before("2026-12-14 08:00")}, {"creator_name", "Hana Admin"},
            {"creator_role", "admin"}, {"created_at", before("2026-12-14 07:55")}},
       Json{{"id", 39}, {"title", "Weekend rides"}, {"message", "Rides are 10% off this weekend"}, {"audience", "customer"},
            {"status", "sent"}, {"recipient_count", 15120}, {"sent_at", before("2026-12-12 17:30")}, {"creator_name", "System"},
            {"creator_role", "super_admin"}, {"created_at", before("2026-12-12 17:30")}},
       Json{{"id", 38}, {"title", "<b>مسابقة الجيزة</b>"}, {"message", "اربح 1000 نقطة مع كل طلب"}, {"audience", "customer"},
            {"status", "rejected"}, {"failure_reason", "العرض غير معتمد من الإدارة"}, {"recipient_count", 0},
            {"creator_name", "أدمن الجيزة"}, {"creator_role", "governorate_admin"}, {"governorate", "الجيزة"},
            {"created_at", before("2026-12-11 13:20")}},
       Json{{"id", 37}, {"title", "Store owners meeting"}, {"message", "Monthly meeting moved to Thursday"},
            {"audience", "seller"}, {"status", "canceled"}, {"scheduled_at", before("2026-12-10 18:00")}, {"recipient_count", 210},
            {"creator_name", "Demo Admin"}, {"creator_role", "super_admin"}, {"created_at", before("2026-12-09 11:00")}}});

  // Table order becomes log order, so a new row belongs where it should appear on the page. Empty
  // labels, summaries and entity types are part of the data: the maintenance entry has no type, so
  // it shows only when no type filter is set.
  const struct {
    const char* actor;
    const char* action;
    const char* type;
    const char* entityId;
    const char* label;
    const char* summary;
    const char* at;
  } entries[] = {
      {"Sara Admin", "notification.broadcast.requested", "notification_broadcast", "41", "خصم 20% على كل الطلبات",
       "طلب إرسال إشعار جماعي إلى العملاء", "2026-12-16 10:05"},
      {"Marketing Bot", "notification.broadcast.requested", "notification_broadcast", "draft-7", "",
       "Broadcast draft waiting for an id", "2026-12-16 09:50"},
      {"Omar Admin", "order.cancelled", "order", "10452", "ORD-10452", "Order cancelled at the customer's request",
       "2026-12-16 09:31"},
      {"Omar Admin", "order.refunded", "order", "10431", "ORD-10431", "Refunded EGP 185.50 to the wallet", "2026-12-16 09:02"},
      {"Sara Admin", "seller.approved", "seller", "298", "مطعم الشيف", "تمت الموافقة على البائع", "2026-12-15 22:14"},
      {"Sara Admin", "store.updated", "store", "57", "Nile Pharmacy", "Store hours changed", "2026-12-15 20:40"},
      {"System", "delivery.blocked", "delivery", "388", "أحمد علي", "حظر مؤقت لمدة 24 ساعة", "2026-12-15 19:03"},
      {"Hana Admin", "product.deleted", "product", "9921", "Chocolate cake", "Product removed for a wrong price",
       "2026-12-15 17:45"},
      {"Hana Admin", "wallet_topup.marked_paid", "wallet_topup", "612", "TOP-612", "Top-up of EGP 200 marked paid",
       "2026-12-15 16:20"},
      {"Omar Admin", "user_wallet.adjusted", "user_wallet", "1204", "Mona Hassan", "Wallet credited EGP 50",
       "2026-12-15 15:11"},
      {"Sara Admin", "pricing_settings.updated", "pricing_settings", "1", "", "Base delivery fee set to EGP 15",
       "2026-12-15 13:00"},
      {"Super Admin", "role.permissions_changed", "role", "4", "Support agents", "Gave orders.refund to support",
       "2026-12-15 12:30"},
      {"Super Admin", "user.created", "user", "77", "hana@demo.kivo", "New administrator account", "2026-12-15 11:02"},
      {"Omar Admin", "customer.blocked", "customer", "5531", "01055551234", "Blocked after repeated fake orders",
       "2026-12-15 10:15"},
      {"Hana Admin", "notification.broadcast.approved", "notification_broadcast", "40", "تحديث التطبيق",
       "تمت الموافقة على الإشعار وإرساله", "2026-12-14 08:00"},
      {"Sara Admin", "seller.rejected", "seller", "296", "Fast Food 24", "Rejected: documents unreadable",
       "2026-12-14 07:42"},
      {"System", "order.delivered", "order", "10388", "ORD-10388", "", "2026-12-13 23:59"},
      {"Omar Admin", "store.suspended", "store", "61", "سوق الجمعة", "إيقاف المتجر مؤقتاً", "2026-12-13 21:10"},
      {"Hana Admin", "delivery.approved", "delivery", "386", "Ali Mostafa", "Delivery partner approved", "2026-12-13 18:25"},
      {"Sara Admin", "product.updated", "product", "9875", "Fresh milk 1L", "Price changed from 38 to 40", "2026-12-13 16:00"},
      {"Super Admin", "settings.maintenance", "", "", "", "Maintenance window announced", "2026-12-13 12:00"},
      {"Omar Admin", "user.login", "user", "12", "", "Signed in from a new device", "2026-12-13 09:14"},
      {"Hana Admin", "wallet_topup.rejected", "wallet_topup", "598", "TOP-598", "Receipt did not match", "2026-12-12 20:31"},
      {"System", "notification.broadcast.sent", "notification_broadcast", "39", "Weekend rides", "Sent to 15,120 customers",
       "2026-12-12 17:30"},
      {"Demo Admin", "notification.broadcast.rejected", "notification_broadcast", "38", "<b>مسابقة الجيزة</b>",
       "رفض طلب إشعار محافظة الجيزة", "2026-12-11 15:02"},
      {"Demo Admin", "notification.broadcast.canceled", "notification_broadcast", "37", "Store owners meeting",
       "Scheduled broadcast canceled", "2026-12-10 09:12"},
      {"Sara Admin", "customer.updated", "customer", "5402", "Karim Nabil", "Phone number corrected", "2026-12-12 11:45"},
  };
  // Ids count down from the top row: the 27 rows get 2500 to 2474. That keeps the highest id
  // first, and entries recorded during the run continue from 2501.
  int id = 2500;
  for (const auto& e : entries) {
    Json details = Json::object();
    // Two rows share this action, so the entity id is needed to tell broadcast 41 from "draft-7",
    // which keeps empty details. Rows that match no branch get an empty object, never null.
    if (std::string(e.action) == "notification.broadcast.requested" && std::string(e.entityId) == "41") {
      details = Json{{"broadcast_id", 41},
                     {"title", "خصم 20% على كل الطلبات"},
                     {"target", {{"audience", "customers"}, {"governorates", Json::array({"القاهرة", "الجيزة"})}}},
                     {"schedule", {{"send_at", nullptr}, {"repeat", false}}}};
    } else if (std::string(e.action) == "notification.broadcast.rejected") {
      details = Json{{"broadcast_id", 38}, {"reason", "العرض غير معتمد من الإدارة"}, {"governorate", "الجيزة"}};
    } else if (std::string(e.action) == "order.refunded") {
      details = Json{{"amount", 185.5}, {"method", "wallet"}, {"reason", "Missing items"}};
    } else if (std::string(e.action) == "pricing_settings.updated") {
      details = Json{{"before", {{"base_fee", 12}}}, {"after", {{"base_fee", 15}}}};
    }
    // The seeded entries have no summary_ar, so their summary reads the same for readers of either
    // language.
    book.logs.push_back(Json{{"id", id--}, {"actor_name", e.actor}, {"action", e.action}, {"entity_type", e.type},
                             {"entity_id", e.entityId}, {"entity_label", e.label}, {"summary", e.summary},
                             {"details", details}, {"created_at", before(e.at)}});
  }
}

// Both conditions must hold. The type has to match exactly, case included, while the search is a
// case-insensitive substring of any one of five fields: "sara" finds the entries of "Sara Admin".
bool demoApprovalsMatches(const Json& entry, const QString& search, const QString& type) {
  if (!type.isEmpty() && QString::fromStdString(entry.value("entity_type", "")) != type) return false;
  if (search.isEmpty()) return true;
  for (const char* key : {"actor_name", "action", "entity_label", "summary", "entity_id"}) {
    // Reading with a text default throws if the field holds another JSON type, so these five
    // fields must be strings when present. That is why entity ids are stored as "41" and not as
    // 41.
    if (QString::fromStdString(entry.value(key, "")).contains(search, Qt::CaseInsensitive)) return true;
  }
  return false;
}

// Takes the row of `id` off `rows` and gives it; null when there is none.
Json demoApprovalsTake(Json& rows, const std::string& id) {
  // Compares the full prefixed id. Returning straight after the erase matters, because erasing
  // invalidates the iterator the loop would go on with.
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if ((*it).value("id", "") == id) {
      // Moved out before the erase, which destroys the element in the array.
      Json row = std::move(*it);
      rows.erase(it);
      return row;
    }
  }
  // Converts to a JSON null, which the callers test with is_null. Since a decided row is gone, a
  // second decision on the same id ends here as well and is answered with 404.
  return nullptr;
}

// A new entry at the top of the activity log: what `actor` did just now.
void demoApprovalsLog(DemoApprovalsBook& book, const DemoAccount& actor, Json entry) {
  // One above the highest id in the log. With the seeded entries that is 2501, then 2502 and so
  // on; the starting value gives the same first number even if the log were empty.
  std::int64_t next = 2501;
  for (const Json& logged : book.logs) next = std::max<std::int64_t>(next, logged.value("id", std::int64_t(0)) + 1);
  entry["id"] = next;
  // The id, the actor and the time are always written here, replacing whatever the caller put in
  // the entry, so callers supply only what happened.
  entry["actor_name"] = actor.user.value("full_name", Json(""));
  entry["created_at"] = demoApprovalsStamp(book.now()).toStdString();
  // Readers of the log can count on a details field in every entry, including those whose caller
  // had nothing to add.
  if (!entry.contains("details")) entry["details"] = Json::object();
  // At the front, so the newest entry lands on page 1 and ids keep falling down the list.
  book.logs.insert(book.logs.begin(), std::move(entry));
}

// A broadcast decision's entry; its summary is the service's Arabic.
void demoApprovalsLog(DemoApprovalsBook& book, const DemoAccount& actor, const char* action, const std::string& entityId,
                      const std::string& label, const std::string& summary, const Json& details) {
  // No summary_ar is given, so this one summary is what every reader sees, whatever language they
  // ask for. Entries that need both languages go through demoRecordAdminAudit instead.
  demoApprovalsLog(book, actor, Json{{"action", action}, {"entity_type", "notification_broadcast"}, {"entity_id", entityId},
                                     {"entity_label", label}, {"summary", summary}, {"details", details}});
}

// A scheduled broadcast whose time has come ("yyyy-MM-dd HH:mm" local, or an ISO time).
bool demoApprovalsDue(const Json& item, const QDateTime& now) {
  const QString text = QString::fromStdString(item.value("scheduled_at", ""));
  QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!when.isValid()) when = QDateTime::fromString(text, Qt::ISODate);
  if (!when.isValid()) {
    const QDateTime cairo = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
    when = QDateTime(cairo.date(), cairo.time(), QTimeZone("Africa/Cairo"));
  }
  // A missing or empty time gives an invalid date, which is never due. The comparison includes
  // equality, so a broadcast is due from the very moment it is scheduled for.
  return when.isValid() && when <= now;
}

}  // namespace

// The way for a route to log an action without knowing the book: the entry travels through the
// hook in the state and comes out at the top of the log. The English text is stored as summary and
// the Arabic as summary_ar, and the log route picks between them when it is read.
void demoRecordAdminAudit(const DemoState& state, const RecordedRequest& request, const char* action, const char* entityType,
                          const std::string& entityId, const std::string& label, const std::string& english,
                          const std::string& arabic, Json details) {
  const DemoAccount* actor = state.signedInAccount(request);
  // Recording is best effort. Without a signed-in account there is no actor to name, and without
  // the hook there is no log, so the call does nothing and the caller's own work stands.
  if (!actor || !state.recordAdminAudit) return;
  state.recordAdminAudit(*actor, Json{{"action", action}, {"entity_type", entityType}, {"entity_id", entityId}, {"entity_label", label},
                                      {"summary", english}, {"summary_ar", arabic}, {"details", std::move(details)}});
}

// Builds the book, links it to the state and registers the routes. The handlers hold the state and
// the book by shared pointer, so both outlive this call for as long as the handlers exist.
void installDemoAdminApprovalRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto book = std::make_shared<DemoApprovalsBook>();
  // Must come before the seed, which derives its dates from this clock; calling an empty function
  // there would throw.
  book->now = state->now;
  demoApprovalsSeed(*book);
  // The state keeps only a weak reference, so the handlers alone decide how long the book lives.
  // If they are gone, the lock fails and the entry is dropped.
  state->recordAdminAudit = [weak = std::weak_ptr<DemoApprovalsBook>(book)](const DemoAccount& actor, Json entry) {
    if (const std::shared_ptr<DemoApprovalsBook> held = weak.lock()) demoApprovalsLog(*held, actor, std::move(entry));
  };

  service.on("GET", QStringLiteral("/api/admin/pending/sellers"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoApprovalsAdmin(state, request)) return *refused;
    // Seven sellers give pages of 5 and 2. After two decisions five remain, the last page becomes
    // 1, and a client still asking for page 2 gets an empty list.
    return FakeResponse::json(200, demoApprovalsPage("sellers", book->sellers, demoApprovalsPageOf(request), 5));
  });
  service.on("GET", QStringLiteral("/api/admin/pending/delivery"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoApprovalsAdmin(state, request)) return *refused;
    return FakeResponse::json(200, demoApprovalsPage("delivery", book->delivery, demoApprovalsPageOf(request), 5));
  });
  // Each decision has its own path, so other administration areas keep theirs.
  for (const char* decision : {"approve", "reject"}) {
    // One route per seeded id and decision, fourteen for the sellers. An application added to the
    // seed outside this range would be listed but could not be decided.
    for (int id = 301; id <= 307; ++id) {
      service.on("POST", QStringLiteral("/api/admin/sellers/%1/%2").arg(id).arg(QLatin1String(decision)),
                 [state, book, id, decision](const RecordedRequest& request) {
                   if (auto refused = demoApprovalsAdmin(state, request)) return *refused;
                   // The row leaves the list for approve and reject alike; the two differ only in
                   // what happens next. Taking it first also makes a repeated click find nothing.
                   const Json application = demoApprovalsTake(book->sellers, "SEL-" + std::to_string(id));
                   if (application.is_null()) {
                     return FakeResponse::json(404, Json{{"message", "الطلب غير موجود أو تمت مراجعته بالفعل."}});
                   }
                   const bool approved = std::strcmp(decision, "approve") == 0;
                   // The hook is optional. Without it an approved seller just leaves the pending
                   // list. The row handed over still has the status "pending", so the receiver has
                   // to set its own.
                   if (approved && state->admitSeller) state->admitSeller(application);
                   const std::string store = application.value("storeName", "");
                   // The store name is preferred because it is what the page shows beside the
                   // application; seller 305 has none and is logged under the seller's name.
                   const std::string label = store.empty() ? application.value("name", "") : store;
                   demoRecordAdminAudit(*state, request, approved ? "seller.approved" : "seller.rejected", "seller", std::to_string(id), label,
                                        (approved ? "Approved the seller application of " : "Rejected the seller application of ") + label + ".",
                                        (approved ? "تمت الموافقة على طلب البائع " : "تم رفض طلب البائع ") + label + ".");
                   return FakeResponse::json(200, Json{{"message", "OK"}});
                 });
    }
    // Works like the sellers' loop with its own ids, array, prefix and hook. A change to how a
    // decision is handled usually has to be made in both.
    for (int id = 401; id <= 403; ++id) {
      service.on("POST", QStringLiteral("/api/admin/delivery/%1/%2").arg(id).arg(QLatin1String(decision)),
                 [state, book, id, decision](const RecordedRequest& request) {
                   if (auto refused = demoApprovalsAdmin(state, request)) return *refused;
                   const Json application = demoApprovalsTake(book->delivery, "DLV-" + std::to_string(id));
                   if (application.is_null()) {
                     return FakeResponse::json(404, Json{{"message", "الطلب غير موجود أو تمت مراجعته بالفعل."}});
                   }
                   const bool approved = std::strcmp(decision, "approve") == 0;
                   // As with sellers, the row is passed on with its pending status, and a missing
                   // hook only means that the partner joins no other list.
                   if (approved && state->admitDeliveryPartner) state->admitDeliveryPartner(application);
                   const std::string name = application.value("name", "");
                   demoRecordAdminAudit(*state, request, approved ? "delivery.approved" : "delivery.rejected", "delivery", std::to_string(id),
                                        name, (approved ? "Approved the delivery partner application of " : "Rejected the delivery partner application of ") + name + ".",
                                        (approved ? "تمت الموافقة على طلب مندوب التوصيل " : "تم رفض طلب مندوب التوصيل ") + name + ".");
                   return FakeResponse::json(200, Json{{"message", "OK"}});
                 });
    }
  }

  service.on("GET", QStringLiteral("/api/admin/audit-logs"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoApprovalsAdmin(state, request)) return *refused;
    // Trimmed, so a search of blanks counts as no search rather than matching entries that contain
    // spaces.
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    const QString type = request.queryValue(QStringLiteral("entity_type")).value_or(QString()).trimmed();
    Json matching = Json::array();
    // What the run recorded says what it did in the reader's language.
    const bool arabic = demoAnswersInArabic(request);
    for (const Json& entry : book->logs) {
      // Matching runs on the stored entry, before the language is chosen. A search therefore looks
      // at the English summary of a recorded entry even when the reader is shown the Arabic one.
      if (!demoApprovalsMatches(entry, search, type)) continue;
      // Works on a copy, because the next two steps alter the entry and the book has to keep both
      // languages for later readers.
      Json shown = entry;
      if (arabic && shown.contains("summary_ar")) shown["summary"] = shown["summary_ar"];
      // Removed for every reader, so the page receives a single summary and never sees how the
      // translation is stored.
      shown.erase("summary_ar");
      matching.push_back(std::move(shown));
    }
    // Paged after filtering: the 27 seeded entries make three pages of 10, 10 and 7, and a filter
    // shrinks the page count with the list.
    return FakeResponse::json(200, demoApprovalsPage("logs", matching, demoApprovalsPageOf(request), 10));
  });

  service.on("GET", QStringLiteral("/api/admin/notifications/broadcast"), [state, book](const RecordedRequest& request) {
    if (auto refused = demoApprovalsAdmin(state, request)) return *refused;
    const QString status = request.queryValue(QStringLiteral("status")).value_or(QString());
    Json matching = Json::array();
    for (const Json& item : book->broadcasts) {
      // An exact comparison: "pending" does not bring in "pending_approval", and an unknown status
      // gives an empty list with one page.
      if (status.isEmpty() || QString::fromStdString(item.value("status", "")) == status) matching.push_back(item);
    }
    return FakeResponse::json(200, demoApprovalsPage("broadcasts", matching, demoApprovalsPageOf(request), 20));
  });
  // A new broadcast: a governorate administrator's waits for approval, a scheduled one is filed
  // as pending, any other is sent at once; the history lists it first.
  service.on("POST", QStringLiteral("/api/admin/notifications/broadcast"), [state, book](const RecordedRequest& request) {
    // This route checks access itself, since a governorate administrator may also create a
    // broadcast. No account is refused first, because the roles are read from it next.
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    const Json roles = account->user.value("roles", Json::array());
    const bool governorate = std::find(roles.begin(), roles.end(), Json("governorate_admin")) != roles.end();
    if (!governorate && account->email != QLatin1String(kDemoAdminEmail)) {
      return FakeResponse::json(403, Json{{"message", "This action is unauthorized."}});
    }
    // Accepts a JSON body, a multipart form or both. Form parts are written over JSON fields of
    // the same name, and the image part is left out of the fields because only its presence
    // counts.
    Json fields = request.json().value_or(Json::object());
    bool pictured = false;
    for (const MultipartPart& part : request.parts) {
      if (part.name == "image") {
        pictured = !part.body.isEmpty();
      } else {
        fields[part.name.toStdString()] = QString::fromUtf8(part.body).toStdString();
      }
    }
    // Missing fields, values that are not strings and blank text all read as empty, so the checks
    // below need only one test.
    const auto field = [&fields](const char* key) {
      const auto it = fields.find(key);
      return it != fields.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()).trimmed() : QString();
    };
    if (field("title").isEmpty() || field("message").isEmpty()) {
      return FakeResponse::json(422, Json{{"message", "The given data was invalid."},
                                          {"errors", {{"title", Json::array({"العنوان والنص مطلوبان."})}}}});
    }
    const bool scheduled = !field("scheduled_at").isEmpty();
    const QString audience = field("audience").isEmpty() ? QStringLiteral("all") : field("audience");
    // Fixed audience sizes: 18240 for all, 15120 for customers and 640 for any other audience.
    const std::int64_t recipients = audience == QLatin1String("all") ? 18240 : audience == QLatin1String("customer") ? 15120 : 640;
    // With the seeded broadcasts the highest id is 45, so the first new one gets 46. Taking the
    // highest rather than the first row's id matters because the list is not ordered by id.
    std::int64_t nextId = 42;
    for (const Json& item : book->broadcasts) nextId = std::max<std::int64_t>(nextId, item.value("id", 0) + 1);
    // The order of the tests matters: a governorate administrator's broadcast waits for approval
    // even when it has a time. The time is stored all the same, and the approval reads it to
    // choose between waiting and sending.
    const char* status = governorate ? "pending_approval" : scheduled ? "pending" : "sent";
    Json item{{"id", nextId},
              {"title", field("title").toStdString()},
              {"message", field("message").toStdString()},
              {"audience", audience.toStdString()},
              {"status", status},
              {"recipient_count", recipients},
              {"creator_name", account->user.value("full_name", Json(""))},
              {"created_at", demoApprovalsStamp(book->now()).toStdString()}};
    if (!field("url").isEmpty()) item["url"] = field("url").toStdString();
    if (!field("image_url").isEmpty()) item["image_url"] = field("image_url").toStdString();
    // Comes after the image_url field so that an uploaded picture wins over a given address. The
    // uploaded bytes are not kept; a fixed demo picture stands for them.
    if (pictured) item["image_url"] = "/storage/demo/banners/app.svg";
    if (scheduled) item["scheduled_at"] = field("scheduled_at").toStdString();
    if (governorate) item["governorate"] = account->user.value("governorate", Json(""));
    book->broadcasts.insert(book->broadcasts.begin(), item);
    // Answered before the scheduled case, matching the status chosen above, so the creator hears
    // that approval is pending and not that a time was booked.
    if (governorate) return FakeResponse::json(200, Json{{"pending_approval", true}, {"recipients", recipients}});
    if (scheduled) {
      return FakeResponse::json(200, Json{{"scheduled", true}, {"recipients", recipients},
                                          {"message", "تمت جدولة الإشعار وسيصل في موعده."}});
    }
    return FakeResponse::json(200, Json{{"recipients", recipients}, {"message", "تم إرسال الإشعار بنجاح."}});
  });
  // The review: approve, reject, cancel the scheduled ones and send those that are due, the super
  // administrator's alone.
  service.on("POST", QStringLiteral("/api/admin/notifications/broadcast/*"), [state, book](const RecordedRequest& request) {
    // The refusal has to come first: the actor below is dereferenced without a check and relies on
    // requests with no account having been turned away here.
    if (auto refused = demoAdminAccess(*state, request, true).refusal) return *refused;
    const QString tail = request.path.mid(QStringLiteral("/api/admin/notifications/broadcast/").size());
    const QString stamp = demoApprovalsStamp(book->now());
    const DemoAccount& actor = *state->signedInAccount(request);
    // The two fixed words are tested before the path is split, because they have no id and would
    // otherwise fall into the 404 for malformed paths.
    if (tail == QLatin1String("cancel-pending")) {
      int canceled = 0;
      for (Json& item : book->broadcasts) {
        // Broadcasts waiting for approval are left alone. On the seeded data this cancels two, 45
        // and 44.
        if (item.value("status", "") != "pending") continue;
        item["status"] = "canceled";
        ++canceled;
      }
      // One entry covers the whole batch, so it names no broadcast and carries the count instead.
      // It is written even when the count is 0.
      demoApprovalsLog(*book, actor, "notification.broadcast.canceled", "", "",
                       "تم إلغاء " + std::to_string(canceled) + " إشعار مجدول", Json{{"canceled", canceled}});
      return FakeResponse::json(200, Json{{"canceled", canceled}});
    }
    if (tail == QLatin1String("process-due")) {
      int sent = 0;
      for (Json& item : book->broadcasts) {
        if (item.value("status", "") != "pending" || !demoApprovalsDue(item, book->now())) continue;
        item["status"] = "sent";
        item["sent_at"] = stamp.toStdString();
        ++sent;
        // Here each broadcast gets its own entry. Logging inside the loop does not disturb it,
        // since the entry goes into the logs array and the loop walks the broadcasts.
        demoApprovalsLog(*book, actor, "notification.broadcast.sent", std::to_string(item.value("id", 0)), item.value("title", ""),
                         "تم إرسال إشعار مجدول مستحق", Json{{"broadcast_id", item.value("id", 0)}});
      }
      return FakeResponse::json(200, Json{{"message", "OK"}, {"stats", {{"sent", sent}, {"failed", 0}}}});
    }
    const QStringList parts = tail.split(QLatin1Char('/'));
    bool number = false;
    // For "41/approve" this gives 41 and leaves the decision in the second part. value() returns
    // an empty string for a missing part, so a short path fails the check below instead of reading
    // out of range.
    const std::int64_t id = parts.value(0).toLongLong(&number);
    const QString decision = parts.value(1);
    if (parts.size() != 2 || !number || (decision != QLatin1String("approve") && decision != QLatin1String("reject"))) {
      return FakeResponse::json(404, Json{{"message", "Not Found"}});
    }
    for (Json& item : book->broadcasts) {
      if (item.value("id", std::int64_t(0)) != id) continue;
      // Only a waiting broadcast can be decided, and both decisions change its status, so a second
      // one is answered with 422 and leaves the first result as it was.
      if (item.value("status", "") != "pending_approval") {
        return FakeResponse::json(422, Json{{"message", "تمت مراجعة هذا الإشعار بالفعل."}});
      }
      const std::string title = item.value("title", "");
      if (decision == QLatin1String("approve")) {
        // An approved broadcast with a time goes back to "pending", where process-due and
        // cancel-pending can reach it. One without, such as 41, becomes "sent" and gets its
        // sent_at now.
        const bool scheduled = item.contains("scheduled_at") && !item["scheduled_at"].is_null();
        item["status"] = scheduled ? "pending" : "sent";
        item["recipient_count"] = 15120;
        if (!scheduled) item["sent_at"] = stamp.toStdString();
        demoApprovalsLog(*book, actor, "notification.broadcast.approved", std::to_string(id), title, "تمت الموافقة على الإشعار وإرساله",
                         Json{{"broadcast_id", id}, {"recipients", 15120}});
      } else {
        const Json body = request.json().value_or(Json::object());
        item["status"] = "rejected";
        // The reason is optional. The broadcast gets a failure_reason only when the reason is
        // text, while the log entry holds a null when none was given.
        if (body.contains("reason") && body["reason"].is_string()) item["failure_reason"] = body["reason"];
        demoApprovalsLog(*book, actor, "notification.broadcast.rejected", std::to_string(id), title, "تم رفض طلب الإشعار",
                         Json{{"broadcast_id", id}, {"reason", body.value("reason", Json(nullptr))}});
      }
      return FakeResponse::json(200, Json{{"message", "OK"}});
    }
    return FakeResponse::json(404, Json{{"message", "الإشعار غير موجود."}});
  });
}

}  // namespace kivo::test
