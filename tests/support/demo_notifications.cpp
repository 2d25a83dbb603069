// The demo users' notifications: about 25 each for the demo customer and the demo seller, a few for
// each staff account, and a new unread order notification for the seller every two minutes; their
// texts in the request's language.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <memory>

namespace kivo::test {

namespace {

// Seeds fixed notification rows per account and serves the list, the unread count, read, read-all
// and delete over them. One store, shared by the route handlers, holds the rows and, per e-mail,
// the ids marked read or deleted. The rows stay as seeded: a request rebuilds the account's list
// from them, adds the seller's timed ones from the clock and applies those id sets. So an id has
// to stay the same from one request to the next, and a change made by one route shows in the
// answers of the others.
constexpr qint64 kDemoNotificationEverySeconds = 120;

// One seeded notification before it is turned into JSON. The helpers below fill it by position, so
// a change in the order of the fields must be made in their braces too.
struct DemoNotificationRow {
  std::string id;
  std::string title;
  std::string message;
  std::string url;
  // Sent whole under data.meta; its "type", when there is one, also becomes the type of the
  // notification.
  Json meta;
  qint64 minutesAgo;  // before the start of the service
  // The state at the start; a row counts as read when this is set or its id is in the store's read
  // set.
  bool read;
  std::string image;
};

// Kept alive by the shared pointers the route handlers capture. Reading and deleting are recorded
// as ids beside the rows, since the seller's timed notifications have no stored row to change.
struct DemoNotificationStore {
  QDateTime start;
  // Asked again on each rebuild of a list, so a test that moves its clock forward makes new seller
  // notifications appear.
  std::function<QDateTime()> now;
  QHash<QString, std::vector<DemoNotificationRow>> rows;  // e-mail -> fixed rows, newest first
  QHash<QString, QSet<QString>> read;                     // e-mail -> ids read
  QHash<QString, QSet<QString>> deleted;                  // e-mail -> ids deleted
  QHash<QString, QSet<QString>> unreadFixed;              // e-mail -> fixed rows unread at the start
};

// Builds the meta of an order notification. The number goes in twice, as entity_id and order_id,
// and once more as text: 1207 gives "ORD-1207".
Json orderMeta(const char* type, int orderId, const char* status, const char* store) {
  return Json{{"type", type}, {"entity", "order"}, {"entity_id", orderId}, {"order_id", orderId},
              {"display_id", "ORD-" + std::to_string(orderId)}, {"status", status}, {"store_name", store}};
}

// Gives 24 rows, c1 to c24, six of them unread: the first four and the two newest of the loop. The
// ids come from the order of the add calls, so a row put in the middle renumbers those after it.
std::vector<DemoNotificationRow> demoCustomerNotifications() {
  std::vector<DemoNotificationRow> rows;
  int n = 0;
  const auto add = [&rows, &n](std::string title, std::string message, std::string url, Json meta, qint64 minutes,
                               bool read, std::string image = {}) {
    // The counter goes up before use, so the first id is c1. The other arguments were taken by
    // value and are moved on into the row.
    rows.push_back({"c" + std::to_string(++n), std::move(title), std::move(message), std::move(url), std::move(meta),
                    minutes, read, std::move(image)});
  };
  add("Order update", "Order status updated", "/customer/order/1207", orderMeta("order", 1207, "out_for_delivery", "Nile Bakery"), 3, false);
  add("Support reply", "We answered your ticket", "/customer/tickets",
      Json{{"type", "ticket"}, {"entity", "ticket"}, {"action", "updated"}, {"ticket_id", 58}, {"entity_id", 58}}, 25, false);
  add("🔥 Weekend offer", "20% off every pastry until Sunday", "/customer/home",
      Json{{"type", "offer"}, {"entity", "offer"}, {"offer_id", 9}, {"offer_name", "Weekend pastries -20%"}}, 70, false);
  add("New arrivals", "Fresh mangoes are in at Green Basket", "/customer/store/12",
      Json{{"type", "seller_store"}, {"entity", "store"}, {"store_id", 12}}, 180, false,
      "https://images.demo.kivo/mangoes.jpg");
  add("Order update", "Order update", "/customer/order/1207", orderMeta("order", 1207, "preparing", "Nile Bakery"), 200, true);
  const char* stores[] = {"Nile Bakery", "Green Basket", "Cairo Grill", "Sadat Pharmacy", "Delta Market"};
  const char* statuses[] = {"delivered", "cancelled", "confirmed", "picked_up", "pending", "delivered"};
  // Orders 1190 down to 1175, ten hours apart: the first is 300 minutes old and the last 300 + 15
  // * 600 = 9300, about six and a half days. The two lists have different lengths, so status and
  // store pair up differently as i grows: i = 6 gives "delivered" at Green Basket.
  for (int i = 0; i < 16; ++i) {
    const int order = 1190 - i;
    add("Order update", "Order update", "/customer/order/" + std::to_string(order),
        orderMeta("order", order, statuses[i % 6], stores[i % 5]), 60 * 5 + i * 600, i > 1);
  }
  // The last three rows are 20 to 22 days old, which keeps them behind the loop's oldest one.
  add("Welcome", "Thanks for joining", "/customer/home", Json{{"type", "system"}, {"action", "welcome"}}, 60 * 24 * 20, true);
  add("Payment", "Payment for order 1150 is paid", "/customer/order/1150", Json{{"type", "payment"}, {"entity", "payment"}, {"status", "paid"}}, 60 * 24 * 21, true);
  // With no url and an empty meta, this row is sent with a null url and the type "general".
  add("Rewards", "You earned 40 points on your last order", "", Json::object(), 60 * 24 * 22, true);
  return rows;
}

// Gives up to 25 rows: at most six placed orders, five fixed texts and at most fourteen past
// orders. Shorter order lists give fewer rows, and the s ids then shift, as they are counted in
// the order of adding.
std::vector<DemoNotificationRow> demoSellerNotifications() {
  std::vector<DemoNotificationRow> rows;
  int n = 0;
  const auto add = [&rows, &n](std::string title, std::string message, std::string url, Json meta, qint64 minutes, bool read) {
    rows.push_back({"s" + std::to_string(++n), std::move(title), std::move(message), std::move(url), std::move(meta),
                    minutes, read, {}});
  };
  // The placing of each of the board's own orders, which the notification opens.
  const QDateTime start = QDateTime::currentDateTimeUtc();
  int placed = 0;
  for (const Json& order : demoBoardOrders(start)) {
    // Six orders are enough here; the first two stay unread through placed >= 2 below.
    if (placed == 6) break;
    const int id = order.value("id", 0);
    Json meta = orderMeta("order", id, "pending", "Kivo Demo Market");
    meta["customer_name"] = order.value("customerName", "");
    meta["action"] = "placed";
    // The age in whole minutes, cut down: 3599 seconds give 59. A created_at that can't be parsed
    // gives 0, because secsTo returns 0 for an invalid time.
    const qint64 minutesAgo = QDateTime::fromString(QString::fromStdString(order.value("created_at", "")), Qt::ISODate).secsTo(start) / 60;
    // The Arabic version finds this message by its pattern, "Order", digits, "placed"; other
    // wording here would stay in English.
    add("New order", "Order " + std::to_string(id) + " placed", "/seller/orders", meta, minutesAgo, placed >= 2);
    ++placed;
  }
  add("Low stock", "Croissant is running low (3 left).", "/seller/products",
      Json{{"type", "inventory"}, {"entity", "product"}, {"product_id", 77}}, 50, false);
  add("New review", "A customer rated Baladi bread", "/seller/reviews", Json{{"type", "review"}, {"entity", "product_review"}}, 95, false);
  add("Cash", "Cash acknowledged to finance", "/seller/finance", Json{{"type", "cash"}, {"entity", "remittance"}, {"status", "confirmed"}}, 300, true);
  add("Team", "Sara Hamed was added", "/seller/staff",
      Json{{"type", "seller_staff"}, {"entity", "staff"}, {"action", "created"}, {"entity_id", 4}}, 400, true);
  add("Support reply", "Your ticket has an answer", "/seller/tickets",
      Json{{"type", "ticket"}, {"entity", "ticket"}, {"action", "updated"}, {"ticket_id", 31}}, 500, true);
  // The last status of each of the store's past orders, a while after it was placed.
  int updated = 0;
  for (const Json& order : demoArchiveOrders(start)) {
    if (updated == 14) break;
    // Worked out as for the placed orders above, from the same start the orders were made for.
    const qint64 minutesAgo = QDateTime::fromString(QString::fromStdString(order.value("created_at", "")), Qt::ISODate).secsTo(start) / 60;
    // The update is dated 40 minutes after the order was placed, but at least a minute before the
    // start: an order 100 minutes old gives 60, one 30 minutes old gives 1. The text behind
    // c_str() lives until the whole add call ends, long enough for orderMeta to copy it into the
    // JSON.
    add("Order update", "Order update", "/seller/orders",
        orderMeta("order", order.value("id", 0), order.value("status", "").c_str(), "Kivo Demo Market"), std::max<qint64>(1, minutesAgo - 40),
        true);
    ++updated;
  }
  return rows;
}

// What the service writes in Arabic for each of its notification texts; the order number of a new
// order's text is kept.
std::string demoNotificationInArabic(const std::string& english) {
  // Keyed by the exact English text, for titles and messages alike, emoji and full stops included.
  // A text changed in a seed must be changed here too, or it is no longer found. Built once, on
  // the first call.
  static const QHash<QString, QString> texts{
      {"Order update", "تحديث الطلب"},
      {"Order status updated", "تم تحديث حالة الطلب"},
      {"Support reply", "رد الدعم"},
      {"We answered your ticket", "تم الرد على تذكرتك"},
      {"🔥 Weekend offer", "🔥 عرض نهاية الأسبوع"},
      {"20% off every pastry until Sunday", "خصم 20% على كل المخبوزات حتى الأحد"},
      {"New arrivals", "وصل حديثاً"},
      {"Fresh mangoes are in at Green Basket", "وصلت المانجو الطازجة إلى Green Basket"},
      {"Welcome", "أهلاً بك"},
      {"Thanks for joining", "شكراً لانضمامك"},
      {"Payment", "الدفع"},
      {"Payment for order 1150 is paid", "تم دفع قيمة الطلب 1150"},
      {"Rewards", "المكافآت"},
      {"You earned 40 points on your last order", "ربحت 40 نقطة على طلبك الأخير"},
      {"New order", "طلب جديد"},
      {"Low stock", "مخزون منخفض"},
      {"Croissant is running low (3 left).", "الكرواسون أوشك على النفاد (بقي 3)."},
      {"New review", "تقييم جديد"},
      {"A customer rated Baladi bread", "قيّم عميل العيش البلدي"},
      {"Cash", "النقدية"},
      {"Cash acknowledged to finance", "تم تأكيد استلام النقدية في الحسابات"},
      {"Team", "الفريق"},
      {"Sara Hamed was added", "تمت إضافة Sara Hamed"},
      {"Your ticket has an answer", "تم الرد على تذكرتك"},
      {"New seller application", "طلب انضمام تاجر جديد"},
      {"Nile Bakery asked to join", "طلب Nile Bakery الانضمام"},
      {"Order escalated", "تصعيد طلب"},
      {"Order ORD-8102 waits for payment", "الطلب ORD-8102 في انتظار الدفع"},
      {"Weekly report", "التقرير الأسبوعي"},
      {"The weekly report is ready", "التقرير الأسبوعي جاهز"},
      {"New order nearby", "طلب جديد بالقرب منك"},
      {"An order is ready for pickup at Kivo Demo Market", "طلب جاهز للاستلام من Kivo Demo Market"},
      {"An order is ready for pickup at Fresh Bakery", "طلب جاهز للاستلام من Fresh Bakery"},
      {"Payout sent", "تم إرسال المستحقات"},
      {"Your weekly payout was sent", "تم إرسال مستحقاتك الأسبوعية"},
      {"New ticket", "تذكرة جديدة"},
      {"A customer reported a late delivery", "أبلغ عميل عن تأخر توصيل"},
      {"A store asked about a settlement", "استفسر متجر عن تسوية"},
      {"Member joined", "انضمام عضو"},
      {"A new driver joined the office", "انضم سائق جديد إلى المكتب"},
      {"Settlement today", "تسوية اليوم"},
      {"Declare today's cash to Cairo Express", "أعلن نقدية اليوم إلى Cairo Express"},
      {"Ride request", "طلب مشوار"},
      {"A ride is waiting near you", "مشوار في انتظارك بالقرب منك"},
      {"Ticket assigned", "إسناد تذكرة"},
      {"Ticket T-58 was assigned to you", "أُسندت إليك التذكرة T-58"},
      {"Ticket reopened", "إعادة فتح تذكرة"},
      {"Ticket T-51 was reopened", "أعيد فتح التذكرة T-51"},
  };
  const QString text = QString::fromStdString(english);
  // The fixed texts are tried first; the pattern below is for the one text that carries a changing
  // number.
  if (const auto found = texts.constFind(text); found != texts.constEnd()) return found->toStdString();
  static const QRegularExpression placed(QStringLiteral("^Order (\\d+) placed$"));
  // "Order 5012 placed" keeps its 5012 after the Arabic words. The pattern is anchored at both
  // ends, so a longer sentence that merely contains these words does not match.
  if (const QRegularExpressionMatch match = placed.match(text); match.hasMatch()) return "تم تقديم الطلب " + match.captured(1).toStdString();
  // A text without a translation goes out in English rather than empty.
  return english;
}

// Turns a row into the JSON the routes answer with. The caller passes the time and the read state,
// since both depend on the store. The store keeps no time of reading, so a read row gets one a
// minute after its creation: created at 10:00:00, read at 10:01:00.
Json demoNotificationJson(const DemoNotificationRow& row, const QDateTime& createdAt, bool read, bool arabic) {
  Json item{{"id", row.id},
            {"title", arabic ? demoNotificationInArabic(row.title) : row.title},
            {"message", arabic ? demoNotificationInArabic(row.message) : row.message},
            {"url", row.url.empty() ? Json(nullptr) : Json(row.url)},
            {"type", row.meta.contains("type") ? row.meta["type"] : Json("general")},
            {"read_at", read ? Json(createdAt.addSecs(60).toUTC().toString(Qt::ISODate).toStdString()) : Json(nullptr)},
            {"created_at", createdAt.toUTC().toString(Qt::ISODate).toStdString()},
            {"data", Json{{"meta", row.meta}}}};
  // Without an image the key is left out instead of being sent as null.
  if (!row.image.empty()) item["image_url"] = row.image;
  return item;
}

// Every row of the account at this moment, newest first.
std::vector<Json> demoNotificationsOf(DemoNotificationStore& store, const QString& email, bool arabic = false) {
  std::vector<Json> items;
  const QDateTime now = store.now();
  // The index operator makes an empty set for an account not seen before, so the lookups below
  // need no check. The two references point into different hashes, so making the second cannot
  // disturb the first.
  const QSet<QString>& read = store.read[email];
  const QSet<QString>& deleted = store.deleted[email];
  if (email == QLatin1String(kDemoSellerEmail)) {
    // Counts the whole two-minute steps since the start: after 300 seconds 300 / 120 = 2, so live1
    // and live2 exist. A clock set before the start is held at 0 and gives none.
    const qint64 fresh = std::max<qint64>(0, store.start.secsTo(now)) / kDemoNotificationEverySeconds;
    for (qint64 k = fresh; k >= 1; --k) {
      // The board's generated order placed at that moment (its first one at the start).
      const int order = static_cast<int>(demoSellerGeneratedOrderId(k + 1));
      const QString id = QStringLiteral("live%1").arg(k);
      // The timed rows are made anew on each call, so a deleted one would come back without this
      // check.
      if (deleted.contains(id)) continue;
      Json meta = orderMeta("order", order, "pending", "Kivo Demo Market");
      meta["action"] = "placed";
      meta["customer_name"] = "Demo customer " + std::to_string(k + 1);
      // The 0 minutes and the unread flag are placeholders: the time and the read state are passed
      // separately in the call below.
      const DemoNotificationRow row{id.toStdString(), "New order", "Order " + std::to_string(order) + " placed",
                                    "/seller/orders", meta, 0, false, {}};
      items.push_back(demoNotificationJson(row, store.start.addSecs(k * kDemoNotificationEverySeconds), read.contains(id), arabic));
    }
  }
  // An e-mail without rows gives an empty list here, so such an account gets no notifications
  // rather than an error.
  for (const DemoNotificationRow& row : store.rows.value(email)) {
    const QString id = QString::fromStdString(row.id);
    if (deleted.contains(id)) continue;
    // minutesAgo counts back from the start, not from now, so a fixed row keeps its created_at
    // while the clock runs on.
    items.push_back(demoNotificationJson(row, store.start.addSecs(-row.minutesAgo * 60), row.read || read.contains(id), arabic));
  }
  // Newest first, as the service lists them (ISO texts in UTC sort as their moments).
  std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
    // Strictly greater, as the sort requires. Rows of the same second keep the order in which they
    // were added, the timed ones before the fixed ones.
    return a["created_at"].get<std::string>() > b["created_at"].get<std::string>();
  });
  return items;
}

// Reads a positive whole number from the query. A missing, non-numeric, zero or negative value
// gives the fallback, so the page size used as a divisor is at least 1.
int demoIntQuery(const RecordedRequest& request, const char* key, int fallback) {
  bool ok = false;
  const int value = request.queryValue(QString::fromLatin1(key)).value_or(QString()).toInt(&ok);
  return ok && value > 0 ? value : fallback;
}

}  // namespace

// Fills the store once and registers the routes over it. Without a clock of its own it runs on the
// clock of the state.
void installDemoNotificationRoutes(FakeService& service, const std::shared_ptr<DemoState>& state,
                                   std::function<QDateTime()> now) {
  auto store = std::make_shared<DemoNotificationStore>();
  store->now = now ? std::move(now) : state->now;
  // Taken after the clock is chosen, and fixed from then on: the fixed rows are dated back from
  // this moment and the timed ones forward from it.
  store->start = store->now();
  store->rows.insert(QString::fromLatin1(kDemoCustomerEmail), demoCustomerNotifications());
  store->rows.insert(QString::fromLatin1(kDemoSellerEmail), demoSellerNotifications());
  for (const DemoAccount& account : state->accounts()) {
    std::vector<DemoNotificationRow> staffRows;
    // Each seed must carry the keys read below with the right types, as they are read without
    // defaults.
    for (const Json& seed : demoStaffNotificationSeeds(account.email)) {
      staffRows.push_back({seed["id"].get<std::string>(), seed["title"].get<std::string>(),
                           seed["message"].get<std::string>(), seed["url"].get<std::string>(),
                           Json{{"type", "general"}}, seed["minutes_ago"].get<qint64>(), seed["read"].get<bool>(), {}});
    }
    // Inserting replaces what the e-mail already had, so seeds for the customer or the seller
    // would take the place of the rows above.
    if (!staffRows.empty()) store->rows.insert(account.email, std::move(staffRows));
  }

  service.on("GET", QStringLiteral("/api/notifications"), [state, store](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    const std::vector<Json> items = demoNotificationsOf(*store, account->email, demoAnswersInArabic(request));
    const int perPage = demoIntQuery(request, "per_page", 20);
    const int total = static_cast<int>(items.size());
    // Rounds up, with at least one page: 24 rows at 20 a page give (24 + 19) / 20 = 2, and no rows
    // still give 1.
    const int last = std::max(1, (total + perPage - 1) / perPage);
    const int page = demoIntQuery(request, "page", 1);
    Json data = Json::array();
    // With 24 rows, page 2 of 20 sends items 20 to 23. Page 3 would start at 40, past the end, so
    // it answers with an empty list and the same totals.
    for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) data.push_back(items[static_cast<size_t>(i)]);
    return FakeResponse::json(200, Json{{"data", data},
                                        {"meta", {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", total}}}});
  });
  service.on("GET", QStringLiteral("/api/notifications/unread-count"), [state, store](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    int count = 0;
    // Counted from a rebuilt list, so timed rows raise the count as they come and deleted ones
    // drop out. The customer starts with 6.
    for (const Json& item : demoNotificationsOf(*store, account->email)) count += item["read_at"].is_null() ? 1 : 0;
    return FakeResponse::json(200, Json{{"count", count}});
  });
  service.on("POST", QStringLiteral("/api/notifications/read-all"), [state, store](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    // Marks the ids that exist now; a timed row that comes later has a new id and is unread. The
    // list is a separate copy, so filling the read set does not disturb the loop.
    for (const Json& item : demoNotificationsOf(*store, account->email)) {
      store->read[account->email].insert(QString::fromStdString(item["id"].get<std::string>()));
    }
    return FakeResponse::json(200, Json{{"message", "All notifications marked as read."}});
  });
  // POST /api/notifications/{id}/read and DELETE /api/notifications/{id}.
  service.on("*", QStringLiteral("/api/notifications/*"), [state, store](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    // "c4/read" splits into "c4" and "read", and "c4" alone into one part; value() gives an empty
    // text for a part that isn't there.
    const QStringList parts = request.path.mid(QStringLiteral("/api/notifications/").size()).split(QLatin1Char('/'));
    const QString id = parts.value(0);
    std::optional<Json> found;
    // The search covers the account's own current list, so the id of another account's row, or of
    // one already deleted, ends in the 404 below.
    for (const Json& item : demoNotificationsOf(*store, account->email, demoAnswersInArabic(request))) {
      if (QString::fromStdString(item["id"].get<std::string>()) == id) found = item;
    }
    if (!found) return FakeResponse::json(404, Json{{"message", "Notification not found."}});
    if (request.method == "DELETE" && parts.size() == 1) {
      store->deleted[account->email].insert(id);
      return FakeResponse::json(200, Json{{"message", "Deleted."}});
    }
    // Marking a row twice does no harm, as the ids are kept in a set.
    if (request.method == "POST" && parts.value(1) == QLatin1String("read")) {
      store->read[account->email].insert(id);
      Json item = *found;
      // The copy was made before the id was marked, so its read_at may still be null and is filled
      // in here for the answer.
      item["read_at"] = store->now().toUTC().toString(Qt::ISODate).toStdString();
      return FakeResponse::json(200, Json{{"data", item}});
    }
    // Reached for a known id with another method or another last part, such as a GET of one
    // notification.
    return FakeResponse::json(404, Json{{"message", "Not Found"}});
  });
}

}  // namespace kivo::test
