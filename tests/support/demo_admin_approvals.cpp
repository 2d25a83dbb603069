// The demo administrator's approvals: seven pending sellers (two pages of 5) and three pending
// delivery partners, whose approve and reject take them off the lists; about twenty-five entries
// of the activity log over the entity types with search, filter and paging; and the broadcasts,
// the first awaiting approval until it is approved. For admin@demo.kivo only.

#include "support/demo_dashboard.h"

#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>

#include <algorithm>
#include <memory>

namespace kivo::test {

namespace {

struct DemoApprovalsBook {
  Json sellers = Json::array();
  Json delivery = Json::array();
  Json logs = Json::array();
  Json broadcasts = Json::array();
};

bool demoApprovalsAdmin(const std::shared_ptr<DemoState>& state, const RecordedRequest& request) {
  const DemoAccount* account = state->signedInAccount(request);
  return account && account->email == QLatin1String(kDemoAdminEmail);
}

// One page of `rows` with the service's paging block.
Json demoApprovalsPage(const char* key, const Json& rows, int page, int perPage) {
  const int total = int(rows.size());
  const int last = std::max(1, (total + perPage - 1) / perPage);
  Json slice = Json::array();
  for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) {
    if (i >= 0) slice.push_back(rows[std::size_t(i)]);
  }
  return Json{{key, slice},
              {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}};
}

int demoApprovalsPageOf(const RecordedRequest& request) {
  return std::max(1, request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt());
}

void demoApprovalsSeed(DemoApprovalsBook& book) {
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
    book.sellers.push_back(Json{{"id", "SEL-" + std::to_string(s.id)}, {"name", s.name}, {"email", s.email},
                                {"category", s.category}, {"storeName", s.store}, {"appliedAt", s.applied},
                                {"status", "pending"}});
  }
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

  // The broadcasts: the newest waits for approval.
  book.broadcasts = Json::array(
      {Json{{"id", 41}, {"title", "خصم 20% على كل الطلبات"}, {"body", "استخدم الكود KIVO20 حتى منتصف الليل"},
            {"status", "pending_approval"}, {"target", "customers"}, {"created_at", "2026-12-16 10:05"}},
       Json{{"id", 40}, {"title", "تحديث التطبيق"}, {"body", "نسخة جديدة متاحة الآن"}, {"status", "sent"},
            {"target", "all"}, {"created_at", "2026-12-14 08:00"}},
       Json{{"id", 39}, {"title", "Weekend rides"}, {"body", "Rides are 10% off this weekend"}, {"status", "sent"},
            {"target", "customers"}, {"created_at", "2026-12-12 17:30"}}});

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
      {"Sara Admin", "customer.updated", "customer", "5402", "Karim Nabil", "Phone number corrected", "2026-12-12 11:45"},
  };
  int id = 2500;
  for (const auto& e : entries) {
    Json details = Json::object();
    if (std::string(e.action) == "notification.broadcast.requested" && std::string(e.entityId) == "41") {
      details = Json{{"broadcast_id", 41},
                     {"title", "خصم 20% على كل الطلبات"},
                     {"target", {{"audience", "customers"}, {"governorates", Json::array({"القاهرة", "الجيزة"})}}},
                     {"schedule", {{"send_at", nullptr}, {"repeat", false}}}};
    } else if (std::string(e.action) == "order.refunded") {
      details = Json{{"amount", 185.5}, {"method", "wallet"}, {"reason", "Missing items"}};
    } else if (std::string(e.action) == "pricing_settings.updated") {
      details = Json{{"before", {{"base_fee", 12}}}, {"after", {{"base_fee", 15}}}};
    }
    book.logs.push_back(Json{{"id", id--}, {"actor_name", e.actor}, {"action", e.action}, {"entity_type", e.type},
                             {"entity_id", e.entityId}, {"entity_label", e.label}, {"summary", e.summary},
                             {"details", details}, {"created_at", e.at}});
  }
}

bool demoApprovalsMatches(const Json& entry, const QString& search, const QString& type) {
  if (!type.isEmpty() && QString::fromStdString(entry.value("entity_type", "")) != type) return false;
  if (search.isEmpty()) return true;
  for (const char* key : {"actor_name", "action", "entity_label", "summary", "entity_id"}) {
    if (QString::fromStdString(entry.value(key, "")).contains(search, Qt::CaseInsensitive)) return true;
  }
  return false;
}

// Takes the row of `id` off `rows`; false when there is none.
bool demoApprovalsRemove(Json& rows, const std::string& id) {
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if ((*it).value("id", "") == id) {
      rows.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace

void installDemoAdminApprovalRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto book = std::make_shared<DemoApprovalsBook>();
  demoApprovalsSeed(*book);

  service.on("GET", QStringLiteral("/api/admin/pending/sellers"), [state, book](const RecordedRequest& request) {
    if (!demoApprovalsAdmin(state, request)) return demoUnauthenticated();
    return FakeResponse::json(200, demoApprovalsPage("sellers", book->sellers, demoApprovalsPageOf(request), 5));
  });
  service.on("GET", QStringLiteral("/api/admin/pending/delivery"), [state, book](const RecordedRequest& request) {
    if (!demoApprovalsAdmin(state, request)) return demoUnauthenticated();
    return FakeResponse::json(200, demoApprovalsPage("delivery", book->delivery, demoApprovalsPageOf(request), 5));
  });
  // Each decision has its own path, so other administration areas keep theirs.
  for (const char* decision : {"approve", "reject"}) {
    for (int id = 301; id <= 307; ++id) {
      service.on("POST", QStringLiteral("/api/admin/sellers/%1/%2").arg(id).arg(QLatin1String(decision)),
                 [state, book, id](const RecordedRequest& request) {
                   if (!demoApprovalsAdmin(state, request)) return demoUnauthenticated();
                   if (!demoApprovalsRemove(book->sellers, "SEL-" + std::to_string(id))) {
                     return FakeResponse::json(404, Json{{"message", "الطلب غير موجود أو تمت مراجعته بالفعل."}});
                   }
                   return FakeResponse::json(200, Json{{"message", "OK"}});
                 });
    }
    for (int id = 401; id <= 403; ++id) {
      service.on("POST", QStringLiteral("/api/admin/delivery/%1/%2").arg(id).arg(QLatin1String(decision)),
                 [state, book, id](const RecordedRequest& request) {
                   if (!demoApprovalsAdmin(state, request)) return demoUnauthenticated();
                   if (!demoApprovalsRemove(book->delivery, "DLV-" + std::to_string(id))) {
                     return FakeResponse::json(404, Json{{"message", "الطلب غير موجود أو تمت مراجعته بالفعل."}});
                   }
                   return FakeResponse::json(200, Json{{"message", "OK"}});
                 });
    }
  }

  service.on("GET", QStringLiteral("/api/admin/audit-logs"), [state, book](const RecordedRequest& request) {
    if (!demoApprovalsAdmin(state, request)) return demoUnauthenticated();
    const QString search = request.queryValue(QStringLiteral("search")).value_or(QString()).trimmed();
    const QString type = request.queryValue(QStringLiteral("entity_type")).value_or(QString()).trimmed();
    Json matching = Json::array();
    for (const Json& entry : book->logs) {
      if (demoApprovalsMatches(entry, search, type)) matching.push_back(entry);
    }
    return FakeResponse::json(200, demoApprovalsPage("logs", matching, demoApprovalsPageOf(request), 10));
  });

  service.on("GET", QStringLiteral("/api/admin/notifications/broadcast"), [state, book](const RecordedRequest& request) {
    if (!demoApprovalsAdmin(state, request)) return demoUnauthenticated();
    return FakeResponse::json(200, demoApprovalsPage("broadcasts", book->broadcasts, demoApprovalsPageOf(request), 10));
  });
  // A new broadcast: a governorate administrator's waits for approval, a scheduled one is filed
  // as pending, any other is sent at once; the history lists it first.
  service.on("POST", QStringLiteral("/api/admin/notifications/broadcast"), [state, book](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    const Json roles = account->user.value("roles", Json::array());
    const bool governorate = std::find(roles.begin(), roles.end(), Json("governorate_admin")) != roles.end();
    if (!governorate && account->email != QLatin1String(kDemoAdminEmail)) {
      return FakeResponse::json(403, Json{{"message", "This action is unauthorized."}});
    }
    Json fields = request.json().value_or(Json::object());
    bool pictured = false;
    for (const MultipartPart& part : request.parts) {
      if (part.name == "image") {
        pictured = !part.body.isEmpty();
      } else {
        fields[part.name.toStdString()] = QString::fromUtf8(part.body).toStdString();
      }
    }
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
    const std::int64_t recipients = audience == QLatin1String("all") ? 18240 : audience == QLatin1String("customer") ? 15120 : 640;
    std::int64_t nextId = 42;
    for (const Json& item : book->broadcasts) nextId = std::max<std::int64_t>(nextId, item.value("id", 0) + 1);
    const char* status = governorate ? "pending_approval" : scheduled ? "pending" : "sent";
    Json item{{"id", nextId},
              {"title", field("title").toStdString()},
              {"message", field("message").toStdString()},
              {"audience", audience.toStdString()},
              {"status", status},
              {"recipient_count", recipients},
              {"creator_name", account->user.value("full_name", Json(""))},
              {"created_at", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString()}};
    if (!field("url").isEmpty()) item["url"] = field("url").toStdString();
    if (!field("image_url").isEmpty()) item["image_url"] = field("image_url").toStdString();
    if (pictured) item["image_url"] = "/storage/demo/banners/app.svg";
    if (scheduled) item["scheduled_at"] = field("scheduled_at").toStdString();
    if (governorate) item["governorate"] = account->user.value("governorate", Json(""));
    book->broadcasts.insert(book->broadcasts.begin(), item);
    if (governorate) return FakeResponse::json(200, Json{{"pending_approval", true}, {"recipients", recipients}});
    if (scheduled) {
      return FakeResponse::json(200, Json{{"scheduled", true}, {"recipients", recipients},
                                          {"message", "تمت جدولة الإشعار وسيصل في موعده."}});
    }
    return FakeResponse::json(200, Json{{"recipients", recipients}, {"message", "تم إرسال الإشعار بنجاح."}});
  });
  service.on("POST", QStringLiteral("/api/admin/notifications/broadcast/41/approve"), [state, book](const RecordedRequest& request) {
    if (!demoApprovalsAdmin(state, request)) return demoUnauthenticated();
    Json& first = book->broadcasts[0];
    if (first.value("status", "") != "pending_approval") {
      return FakeResponse::json(422, Json{{"message", "تمت الموافقة على هذا الإشعار بالفعل."}});
    }
    first["status"] = "sent";
    book->logs.insert(book->logs.begin(),
                      Json{{"id", 2501}, {"actor_name", "Demo Admin"}, {"action", "notification.broadcast.approved"},
                           {"entity_type", "notification_broadcast"}, {"entity_id", "41"},
                           {"entity_label", "خصم 20% على كل الطلبات"}, {"summary", "تمت الموافقة على الإشعار وإرساله"},
                           {"details", {{"broadcast_id", 41}, {"recipients", 15120}}}, {"created_at", "2026-12-16 10:30"}});
    return FakeResponse::json(200, Json{{"message", "OK"}});
  });
}

}  // namespace kivo::test
