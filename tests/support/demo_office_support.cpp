// The demo office's tickets, settings, reviews and audit log (office@demo.kivo's Cairo Express):
// twenty-five tickets over two pages in every status (a few without subject or order, one
// escalated), the first with the customer's, the staff's and an internal message; replies, internal
// notes and status changes that stay for the run (a closed ticket is not reopened), and the count of
// open tickets that the navigation's badge reads; the office with its defaults and their change
// (the office's record, which the administration's office pages read too);
// eight drivers' reviews; a dozen audit entries, to which the office's changes add theirs. Any other
// signed-in user is refused with 403.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace kivo::test {

namespace {

// The state shared by the support handlers for the length of a run. The office's settings and its
// orders are not kept here but in the office's record.
struct DemoOfficeDesk {
  // Has to be set before the desk is seeded, because each seeded time is counted back from it.
  std::function<QDateTime()> now;  // the demo service's clock
  std::vector<Json> tickets;  // as the ticket's page sends it, with its messages
  // The reviews route appends these after the ones it collects from the orders.
  std::vector<Json> reviews;  // those about no order; an order's review is the order's
  std::vector<Json> auditLogs;  // newest first

  // Gives a time in UTC to the minute, in the form tickets and messages use. With the clock at
  // 10:30, 90 minutes ago is 09:00 and 0 is the present.
  std::string time(qint64 minutesAgo) const {
    return now().toUTC().addSecs(-minutesAgo * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
  }
  // The same reckoning in ISO form with seconds, used for reviews and audit entries.
  std::string iso(qint64 minutesAgo) const { return now().toUTC().addSecs(-minutesAgo * 60).toString(Qt::ISODate).toStdString(); }
};

// Used for the Arabic half of the audit entries. A code it does not know gets the text of an open
// ticket, so callers check the code first.
const char* officeDeskStatusArabic(const std::string& code) {
  if (code == "in_progress") return "قيد المعالجة";
  if (code == "resolved") return "تم الحل";
  if (code == "closed") return "مغلقة";
  if (code == "escalated") return "مصعّدة";
  return "مفتوحة";
}

// The readable status stored in a ticket beside its code. It has to know the same codes as the
// Arabic texts above and the check of known statuses below; one missing here would be shown as
// "Open".
const char* officeDeskStatusLabel(const std::string& code) {
  if (code == "in_progress") return "In progress";
  if (code == "resolved") return "Resolved";
  if (code == "closed") return "Closed";
  if (code == "escalated") return "Escalated";
  return "Open";
}

// Whether a message is internal is said twice, by the sender "internal" and by the flag, and
// nothing here compares the two. The caller has to pass a matching pair.
Json officeDeskMessage(const DemoOfficeDesk& desk, const char* sender, const std::string& name, const std::string& text, qint64 minutesAgo,
                       bool internal) {
  return Json{{"sender", sender}, {"senderName", name}, {"message", text}, {"createdAt", desk.time(minutesAgo)}, {"isInternal", internal}};
}

// One line of the seed table. The pointers refer to string literals, so the table owns no text.
struct DemoOfficeTicketSeed {
  int id;
  const char* subject;
  const char* customer;
  const char* status;
  const char* priority;
  const char* category;
  // Has three meanings: no value for a ticket without an order, 0 for the customer's latest
  // delivered order, and another number for that order itself.
  std::optional<int> orderId;
  const char* description;
  // Sets the time of the ticket and of its first message, and also whether the first response
  // counts as late.
  int minutesAgo;
};

// Needs the desk's clock to be set and the record's orders to be in place, because some tickets
// look up their order there.
void seedDemoOfficeDesk(DemoOfficeDesk& desk, const DemoOfficeRecord& record) {
  // Listed from the newest to the oldest, from 12 to 1600 minutes ago. The list route does not
  // sort, so this order is the one a client sees.
  const std::vector<DemoOfficeTicketSeed> seeds = {
      {9101, "Late delivery", "Mona Adel", "open", "high", "Delivery", 5101, "The order was promised in 30 minutes and took over an hour.", 12},
      {9102, "Driver did not call", "Youssef Tarek", "open", "medium", "Driver", 5102, "The driver left the order with the doorman without calling.", 25},
      {9103, "", "Karim Samir", "open", "low", "Delivery", std::nullopt, "", 40},
      {9104, "Wrong change given", "Nadia Fawzy", "in_progress", "high", "Payment", 5104, "I paid 200 and got 20 back instead of 50.", 55},
      {9105, "Missing item", "Hassan Ali", "in_progress", "medium", "Order", 5107, "The tomato sauce was not in the bag.", 70},
      {9106, "Cold food", "Amira Salah", "resolved", "low", "Order", 5108, "The food arrived cold.", 95},
      {9107, "Store asked about settlement", "Nile Sweets", "open", "medium", "Store", std::nullopt,
       "The store asks when this week's cash will be handed over.", 110},
      {9108, "Rude driver", "Salma Nabil", "escalated", "high", "Driver", 5110, "The driver was rude at the door.", 130},
      {9109, "Order delivered to wrong address", "Nour Hassan", "closed", "high", "Delivery", 5111,
       "The order went to the next building; it was brought back.", 160},
      {9110, "", "Omar Khaled", "resolved", "low", "Delivery", 5112, "Thanks for the quick delivery.", 190},
      {9111, "Refund for cancelled order", "Rami Adel", "open", "medium", "Payment", 5087, "I was charged for a cancelled order.", 220},
      {9112, "Damaged package", "Heba Saad", "in_progress", "high", "Order", 5086, "The bottle was broken on arrival.", 250},
      {9113, "Delivery fee too high", "Dina Mostafa", "closed", "low", "Payment", 5089, "The fee seemed higher than usual.", 300},
      {9114, "Driver asked for a tip", "Tarek Amin", "open", "medium", "Driver", 5088, "The driver asked for a tip before handing the order.", 340},
      {9115, "Cannot reach support", "Laila Hany", "resolved", "low", "Other", std::nullopt, "I could not reach anyone by phone.", 400},
      {9116, "Packaging open", "Mona Adel", "open", "medium", "Order", 0, "The bag arrived open.", 460},
      {9117, "Wrong order", "Youssef Tarek", "in_progress", "high", "Order", 0, "I received someone else's order.", 520},
      {9118, "", "Store delivery request", "open", "low", "Store", 5109, "Please call the pharmacy before pickup.", 600},
      {9119, "Late pickup by driver", "Cairo Pharmacy", "closed", "medium", "Store", std::nullopt, "The driver came 40 minutes late.", 700},
      {9120, "App shows wrong status", "Karim Samir", "open", "low", "Other", 5103, "The app still shows preparing.", 800},
      {9121, "Driver took a long route", "Nadia Fawzy", "resolved", "low", "Delivery", 5104, "", 900},
      {9122, "Fee charged twice", "Hassan Ali", "open", "high", "Payment", 5107, "The delivery fee appears twice on my receipt.", 1000},
      {9123, "Order left at the gate", "Amira Salah", "closed", "low", "Delivery", 5108, "The order was left at the gate.", 1200},
      {9124, "Thank you note", "Salma Nabil", "resolved", "low", "Other", std::nullopt, "The driver was very kind.", 1400},
      {9125, "Spilled drink", "Nour Hassan", "in_progress", "medium", "Order", 5111, "The juice spilled in the bag.", 1600},
  };
  // A ticket about an order of 0 is about the customer's latest delivered order.
  const auto latestDelivered = [&record](const char* customer) {
    // Stays empty when the customer has no delivered order, and the ticket is then stored without
    // an order.
    std::string id;
    QDateTime latest;
    for (const DemoOfficeOrder& order : record.orders) {
      const QDateTime at = QDateTime::fromString(QString::fromStdString(order.row.value("delivered_at", "")), Qt::ISODateWithMs);
      // The first match is taken whatever its date, because there is nothing to compare it with
      // while the id is empty. Later ones replace it only if delivered strictly after it, so of
      // two at the same moment the first stays.
      if (order.row.value("customer", "") != customer || !demoOfficeOrderDelivered(order.row) || (!id.empty() && at <= latest)) continue;
      id = order.row.value("order_id", "");
      latest = at;
    }
    return id;
  };
  for (const DemoOfficeTicketSeed& seed : seeds) {
    // The missing value is tested before the number is read. So 9103 gets an empty id, 9101 gets
    // "5101", and 9116 with its 0 gets the order found for Mona Adel.
    const std::string orderId = !seed.orderId ? std::string() : *seed.orderId == 0 ? latestDelivered(seed.customer) : std::to_string(*seed.orderId);
    // An empty order id becomes null, and the search and the audit entries rely on the order being
    // either text or null. The code and its label are stored side by side and must change
    // together. The first response is late beyond 600 minutes: ticket 9118 at exactly 600 is not,
    // 9119 at 700 is.
    Json ticket{{"id", std::to_string(seed.id)},
                {"orderId", orderId.empty() ? Json() : Json(orderId)},
                {"subject", seed.subject},
                {"customer", seed.customer},
                {"customerEmail", ""},
                {"status", officeDeskStatusLabel(seed.status)},
                {"statusCode", seed.status},
                {"priority", seed.priority},
                {"category", seed.category},
                {"assignedTo", ""},
                {"assignedToId", nullptr},
                {"createdAt", desk.time(seed.minutesAgo)},
                {"updatedAt", desk.time(seed.minutesAgo)},
                {"description", seed.description},
                {"slaFirstResponseBreached", seed.minutesAgo > 600},
                {"messages", Json::array()}};
    // The customer's description doubles as the first message. Tickets 9103 and 9121 have none and
    // start with an empty conversation.
    if (seed.description[0] != '\0') {
      ticket["messages"].push_back(officeDeskMessage(desk, "customer", seed.customer, seed.description, seed.minutesAgo, false));
    }
    desk.tickets.push_back(ticket);
  }
  // The first ticket holds the customer's message, the staff's answer and an internal note.
  Json& first = desk.tickets.front();
  // Messages are kept oldest first. With the customer's own from 12 minutes ago, these follow at
  // 9, 7 and 5 minutes.
  first["messages"].push_back(officeDeskMessage(desk, "staff", "Rana Adel", "Sorry for the wait, we are checking with the driver now.", 9, false));
  first["messages"].push_back(
      officeDeskMessage(desk, "internal", "Rana Adel", "Driver Ahmed Samir was held at the bakery for 25 minutes.", 7, true));
  // The customer's name is left empty here, the case of a message that arrives without its
  // sender's name.
  first["messages"].push_back(officeDeskMessage(desk, "customer", "", "Please let me know what happened.", 5, false));
  // Moved to the time of the last message, since the ticket was stored with its creation time in
  // both fields.
  first["updatedAt"] = desk.time(5);

  // A review about no order: the customer rated the driver on their own.
  desk.reviews.push_back(Json{{"id", 5}, {"order_id", ""}, {"delivery_id", 3015}, {"driver_name", ""}, {"customer_name", "Nour Hassan"},
                              {"rating", 4.6}, {"comment", "Good service."}, {"reply", nullptr}, {"created_at", desk.iso(300)}});

  // Appends, so the calls below have to go from the newest entry to the oldest to keep the log
  // newest first. Ids follow the position, which gives the newest seeded entry 1 and the oldest
  // 12.
  const auto audit = [&desk](const char* action, const char* actor, const char* target, Json orderId, Json settlementId,
                             const char* english, const char* arabic, int minutesAgo) {
    desk.auditLogs.push_back(Json{{"id", int(desk.auditLogs.size()) + 1},
                                  {"action", action},
                                  {"actor_name", actor},
                                  {"target_name", target},
                                  {"order_id", std::move(orderId)},
                                  {"settlement_id", std::move(settlementId)},
                                  {"description", english},
                                  {"description_ar", arabic},
                                  {"created_at", desk.iso(minutesAgo)}});
  };
  audit("settlement.confirmed", "Hany Said", "Ahmed Samir", nullptr, 812, "Confirmed Ahmed Samir's settlement of 620.00 EGP.",
        "تم تأكيد تسوية Ahmed Samir بمبلغ 620.00 ج.م.", 15);
  audit("order.driver_reassigned", "Mostafa Kamal", "Karim Nabil", 5107, nullptr, "Reassigned order ORD-5107 from Omar Fathy to Karim Nabil.",
        "تم نقل الطلب ORD-5107 من Omar Fathy إلى Karim Nabil.", 40);
  audit("order.confirmed", "Hany Said", "", 5103, nullptr, "Confirmed order ORD-5103 with 15 minutes of preparation.",
        "تم تأكيد الطلب ORD-5103 بوقت تحضير 15 دقيقة.", 65);
  // This action keeps its spaces and mixed case, unlike the dotted lower-case ones around it, and
  // the log's route sends it just as it is stored.
  audit("  Member   APPROVED ", "Hany Said", "Omar Fathy", nullptr, nullptr, "Approved Omar Fathy as a driver of the office.",
        "تمت الموافقة على Omar Fathy سائقاً في المكتب.", 90);
  audit("order.cancelled", "Rana Adel", "", 5087, nullptr, "Cancelled order ORD-5087 at the customer's request.",
        "تم إلغاء الطلب ORD-5087 بطلب من العميل.", 130);
  audit("settlement.rejected", "Mostafa Kamal", "Walid Hassan", nullptr, 809,
        "Rejected Walid Hassan's settlement: the cash counted was 40.00 EGP short of the declared amount.",
        "تم رفض تسوية Walid Hassan: النقدية المعدودة أقل من المبلغ المعلن بـ 40.00 ج.م.", 180);
  audit("product.updated", "Hany Said", "Fresh Bakery", nullptr, nullptr, "Changed the price of Cheese croissant to 35.00 EGP.",
        "تم تغيير سعر Cheese croissant إلى 35.00 ج.م.", 240);
  audit("store.commission_updated", "Hany Said", "Nile Sweets", nullptr, nullptr, "Set Nile Sweets' commission to 10%.",
        "تم ضبط عمولة Nile Sweets على 10%.", 300);
  audit("member.paused", "Mostafa Kamal", "Walid Hassan", nullptr, nullptr, "Paused new orders for Walid Hassan.",
        "تم إيقاف الطلبات الجديدة عن Walid Hassan.", 420);
  audit("office.settings_updated", "Hany Said", "", nullptr, nullptr, "Changed the default limit of active orders to 3.",
        "تم تغيير الحد الافتراضي للطلبات النشطة إلى 3.", 600);
  audit("member.rejected", "Hany Said", "Tamer Fouad", nullptr, nullptr, "Suspended Tamer Fouad after repeated late deliveries.",
        "تم إيقاف Tamer Fouad بعد تأخيرات متكررة في التوصيل.", 900);
  audit("wallet.topup", "Hany Said", "Karim Nabil", nullptr, nullptr, "Topped up Karim Nabil's wallet with 100.00 EGP.",
        "تم شحن محفظة Karim Nabil بمبلغ 100.00 ج.م.", 1300);
}

// The office as its settings page reads it, from the office's record.
Json demoOfficeSettingsOf(const DemoOfficeRecord& record) {
  // Optional fields are read with a null default, so one the office lacks is sent as null instead
  // of raising an error. The id must be numeric text because it is sent as a number, and the
  // active flag is turned into a status word.
  const Json& office = record.office;
  return Json{{"id", std::stoi(record.id())},
              {"name", office.value("name", Json(""))},
              {"code", office.value("code", Json())},
              {"default_commission_rate", office.value("default_commission_rate", Json())},
              {"late_deduction_per_minute", office.value("late_deduction_per_minute", Json())},
              {"default_max_active_orders", office.value("default_max_active_orders", Json())},
              {"status", office.value("is_active", false) ? "active" : "inactive"}};
}

// Finds the text anywhere in a field, ignoring case: "PHARM" finds the ticket of Cairo Pharmacy.
bool officeDeskContains(const Json& ticket, const QString& needle) {
  for (const char* key : {"id", "subject", "customer", "description", "category"}) {
    if (QString::fromStdString(ticket.value(key, "")).contains(needle, Qt::CaseInsensitive)) return true;
  }
  // The order is looked at separately because it may be null, and reading a null as text with a
  // default would throw. Searching for "5101" finds ticket 9101 through its order.
  const Json& order = ticket["orderId"];
  return order.is_string() && QString::fromStdString(order.get<std::string>()).contains(needle, Qt::CaseInsensitive);
}

// The list's form of a ticket: without its conversation.
Json officeDeskRow(const Json& ticket) {
  // Works on a copy, so that the stored ticket keeps its messages.
  Json row = ticket;
  row.erase("messages");
  return row;
}

// The guard in front of the two label functions, which would pass an unknown code off as open. A
// new status has to be added to all three.
bool officeDeskKnownStatus(const std::string& status) {
  return status == "open" || status == "in_progress" || status == "resolved" || status == "closed" || status == "escalated";
}

}  // namespace

// Amounts of money keep both decimals: 515 becomes "515.00".
std::string demoAuditAmount(double amount) { return QString::number(amount, 'f', 2).toStdString(); }

// Writes rates without needless zeros: 12.50 becomes "12.5" and 12.00 becomes "12". The loop
// requires a decimal point, so it stops once the point is gone and 100.00 ends as "100" and not as
// "1".
std::string demoAuditFigure(double value) {
  QString text = QString::number(value, 'f', 2);
  while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.')))) text.chop(1);
  return text.toStdString();
}

// The way by which the office's handlers, those of the stores included, reach the audit log
// without knowing the desk. It does nothing when no one is signed in or when the support routes
// have not set the function. That function is looked up per request, so either set of routes may
// be installed first.
void demoRecordOfficeAudit(const DemoState& state, const RecordedRequest& request, const char* action, const std::string& target,
                           Json orderId, const std::string& english, const std::string& arabic) {
  const DemoAccount* actor = state.signedInAccount(request);
  if (actor && state.recordOfficeAudit) state.recordOfficeAudit(action, *actor, target, std::move(orderId), english, arabic);
}

// Builds the desk, seeds it and hands it to the handlers, which share it. A new call makes a new
// desk, so changes to tickets and the log last as long as these routes.
void installDemoOfficeSupportRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto desk = std::make_shared<DemoOfficeDesk>();
  // Must come before the seeding on the next line, which reads the clock for each time it stores.
  desk->now = state->now;
  seedDemoOfficeDesk(*desk, demoOfficeRecord(*state));
  const auto refusal = [state](const RecordedRequest& request) { return demoOfficeManagerRefusal(*state, request); };
  // Captures the desk but not the state. The state holds this function, so a shared pointer back
  // to the state would keep it alive for ever.
  state->recordOfficeAudit = [desk](const char* action, const DemoAccount& actor, const std::string& target, Json orderId,
                                    const std::string& english, const std::string& arabic) {
    // Inserted in front to keep the log newest first. The id is taken from the size before the
    // insertion, so the first change after the twelve seeded entries gets 13.
    desk->auditLogs.insert(desk->auditLogs.begin(), Json{{"id", int(desk->auditLogs.size()) + 1},
                                                         {"action", action},
                                                         {"actor_name", actor.user.value("full_name", "")},
                                                         {"target_name", target},
                                                         {"order_id", std::move(orderId)},
                                                         {"settlement_id", nullptr},
                                                         {"description", english},
                                                         {"description_ar", arabic},
                                                         {"created_at", desk->iso(0)}});
  };
  // The short form for changes that concern no order. A reply or an internal note may have one and
  // calls the longer function itself.
  const auto recordAudit = [state](const RecordedRequest& request, const char* action, const std::string& target,
                                   const std::string& english, const std::string& arabic) {
    demoRecordOfficeAudit(*state, request, action, target, Json(), english, arabic);
  };

  // The list, searched and filtered, a page at a time; the badge asks for one open ticket a page
  // and reads the total.
  service.on("GET", QStringLiteral("/api/delivery-office/tickets"), [desk, refusal](const RecordedRequest& request) {
    if (auto refused = refusal(request)) return *refused;
    const QString q = request.queryValue(QStringLiteral("q")).value_or(QString()).trimmed();
    const QString status = request.queryValue(QStringLiteral("status")).value_or(QString()).trimmed();
    // Filters the whole list before cutting out a page, so that the total and the last page count
    // the matches and not the tickets.
    std::vector<Json> found;
    for (const Json& ticket : desk->tickets) {
      // Compares with the code, so the filter takes "in_progress" and not "In progress". An empty
      // filter lets each status through.
      if (!status.isEmpty() && QString::fromStdString(ticket.value("statusCode", "")) != status) continue;
      if (!q.isEmpty() && !officeDeskContains(ticket, q)) continue;
      found.push_back(officeDeskRow(ticket));
    }
    // At least 1, because the next line divides by it; text that is not a number converts to 0 and
    // is raised as well.
    const int perPage = std::max(1, request.queryValue(QStringLiteral("per_page")).value_or(QStringLiteral("20")).toInt());
    // Rounds up: 25 tickets at 20 a page give 44 / 20 = 2 pages. No match at all still counts as
    // one page.
    const int lastPage = std::max(1, int((found.size() + std::size_t(perPage) - 1) / std::size_t(perPage)));
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt());
    Json rows = Json::array();
    // Page 2 at 20 a page starts at index 20 and sends the remaining five. The product is formed
    // in the wider unsigned type, and a page past the end leaves the list empty.
    for (std::size_t i = std::size_t(page - 1) * std::size_t(perPage); i < found.size() && rows.size() < std::size_t(perPage); ++i) {
      rows.push_back(found[i]);
    }
    return FakeResponse::json(
        200, Json{{"tickets", rows},
                  {"pagination", {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", found.size()}}}});
  });

  // One ticket, and the staff's reply, internal note and status change.
  service.on("*", QStringLiteral("/api/delivery-office/tickets/*"), [state, desk, refusal, recordAudit](const RecordedRequest& request) {
    if (auto refused = refusal(request)) return *refused;
    // What follows the prefix is the id and, if present, the action: "9101/reply" gives "9101" and
    // "reply". Parts are read with value(), which returns an empty text for a missing one, so a
    // bare id means no action.
    const QStringList parts = request.path.section(QStringLiteral("/api/delivery-office/tickets/"), 1).split(QLatin1Char('/'));
    auto found = std::find_if(desk->tickets.begin(), desk->tickets.end(),
                              [&](const Json& ticket) { return QString::fromStdString(ticket.value("id", "")) == parts.value(0); });
    if (found == desk->tickets.end()) return FakeResponse::json(404, Json{{"message", "Ticket not found."}});
    // A reference to the desk's own ticket, so the changes below stay for later requests.
    Json& ticket = *found;
    const QString action = parts.value(1);
    if (request.method == "GET" && action.isEmpty()) return FakeResponse::json(200, Json{{"ticket", ticket}});
    if (request.method != "POST") return FakeResponse::json(404, Json{{"message", "Not Found"}});
    const Json body = request.json().value_or(Json::object());
    // A status that is missing or not text is read as empty. For a reply or a note that means no
    // change of status; the status action refuses it.
    const std::string status = body.contains("status") && body["status"].is_string() ? body["status"].get<std::string>() : "";
    const std::string current = ticket.value("statusCode", "");
    // Returns a response only to refuse; nothing returned means that the caller may go on. An
    // empty status or the present one changes nothing and leaves no audit entry.
    const auto setStatus = [&](const std::string& next) -> std::optional<FakeResponse> {
      if (next.empty() || next == current) return std::nullopt;
      if (!officeDeskKnownStatus(next)) {
        return FakeResponse::json(422, Json{{"message", "The selected status is invalid."}, {"errors", {{"status", Json::array({"The selected status is invalid."})}}}});
      }
      // Reached only for a different status, so sending "closed" for a closed ticket is accepted.
      // An unknown code has already been refused above, even for a closed ticket.
      if (current == "closed") return FakeResponse::json(422, Json{{"message", "A closed ticket cannot be reopened."}});
      ticket["statusCode"] = next;
      ticket["status"] = officeDeskStatusLabel(next);
      recordAudit(request, "ticket.status_changed", ticket.value("customer", ""),
                  "Moved ticket #" + ticket.value("id", "") + " to " + officeDeskStatusLabel(next) + ".",
                  "تم نقل التذكرة #" + ticket.value("id", "") + " إلى " + officeDeskStatusArabic(next) + ".");
      return std::nullopt;
    };
    if (action == QLatin1String("reply") || action == QLatin1String("internal-note")) {
      const std::string message = body.contains("message") && body["message"].is_string() ? body["message"].get<std::string>() : "";
      // Trimmed for the check only: a message of mere spaces is refused, but an accepted one is
      // stored with its spaces.
      if (QString::fromStdString(message).trimmed().isEmpty()) {
        return FakeResponse::json(422, Json{{"message", "The message field is required."}, {"errors", {{"message", Json::array({"The message field is required."})}}}});
      }
      // Comes after the check of the message and before the message is added, so a refused request
      // leaves the ticket as it was. A closed ticket still takes replies and notes, provided no
      // other status is sent with them. When the status does change, its audit entry is written
      // first and so stands below that of the reply.
      if (auto refused = setStatus(status)) return *refused;
      const bool internal = action == QLatin1String("internal-note");
      const std::string author = state->signedInAccount(request)->user.value("full_name", "");
      ticket["messages"].push_back(officeDeskMessage(*desk, internal ? "internal" : "staff", author, message, 0, internal));
      const std::string id = ticket.value("id", "");
      const Json& order = ticket["orderId"];
      // The ticket holds its order as text, while audit entries carry a number: "5101" becomes
      // 5101. A ticket without an order gives null.
      const Json orderId = order.is_string() ? Json(std::stoll(order.get<std::string>())) : Json();
      if (internal) {
        demoRecordOfficeAudit(*state, request, "ticket.internal_note_added", ticket.value("customer", ""), orderId,
                              "Added an internal note to ticket #" + id + ".", "تمت إضافة ملاحظة داخلية إلى التذكرة #" + id + ".");
      } else {
        demoRecordOfficeAudit(*state, request, "ticket.replied", ticket.value("customer", ""), orderId, "Replied to ticket #" + id + ".",
                              "تم الرد على التذكرة #" + id + ".");
      }
    } else if (action == QLatin1String("status")) {
      if (status.empty()) return FakeResponse::json(422, Json{{"message", "The status field is required."}});
      if (auto refused = setStatus(status)) return *refused;
    } else {
      return FakeResponse::json(404, Json{{"message", "Not Found"}});
    }
    // Reached only by accepted requests, since refusals return earlier. Sending the present status
    // again also counts as an update.
    ticket["updatedAt"] = desk->time(0);
    return FakeResponse::json(200, Json{{"ticket", ticket}});
  });

  service.on("GET", QStringLiteral("/api/delivery-office/me"), [state, refusal](const RecordedRequest& request) {
    if (auto refused = refusal(request)) return *refused;
    // The office is read from the record at each request, so a change of settings shows at once.
    // The membership is the same fixed one in each answer.
    return FakeResponse::json(200, Json{{"office", demoOfficeSettingsOf(demoOfficeRecord(*state))},
                                        {"membership", {{"id", 71}, {"role", "manager"}, {"status", "active"}}}});
  });
  service.on("PUT", QStringLiteral("/api/delivery-office/settings"), [state, refusal, recordAudit](const RecordedRequest& request) {
    if (auto refused = refusal(request)) return *refused;
    const Json body = request.json().value_or(Json::object());
    // A missing field is read as null. For the rate that is refused below, while for the limit
    // null is a valid value.
    const Json rate = body.value("default_commission_rate", Json());
    const Json maxActive = body.value("default_max_active_orders", Json());
    // Here the rate is a percentage with both ends allowed, so 0 and 100 pass.
    if (!rate.is_number() || rate.get<double>() < 0 || rate.get<double>() > 100) {
      return FakeResponse::json(422, Json{{"message", "The default commission rate must be between 0 and 100."},
                                          {"errors", {{"default_commission_rate", Json::array({"The default commission rate must be between 0 and 100."})}}}});
    }
    // Null means no limit. Otherwise a whole number of at least 1 is needed: 0 is refused, and so
    // is 2.5. A body without the field therefore removes the limit.
    if (!maxActive.is_null() && (!maxActive.is_number_integer() || maxActive.get<qint64>() < 1)) {
      return FakeResponse::json(422, Json{{"message", "The default max active orders must be at least 1."},
                                          {"errors", {{"default_max_active_orders", Json::array({"The default max active orders must be at least 1."})}}}});
    }
    // The record is written only after both fields have passed, so a refused request does not
    // leave one of them changed. The other settings of the office are not touched.
    DemoOfficeRecord& record = demoOfficeRecord(*state);
    record.office["default_commission_rate"] = rate;
    record.office["default_max_active_orders"] = maxActive;
    const std::string limit = maxActive.is_null() ? std::string("none") : std::to_string(maxActive.get<qint64>());
    recordAudit(request, "office.settings_updated", "",
                "Changed the office's default commission to " + demoAuditFigure(rate.get<double>()) + "% and its limit of active orders to " + limit + ".",
                "تم تغيير العمولة الافتراضية للمكتب إلى " + demoAuditFigure(rate.get<double>()) + "% والحد الأقصى للطلبات النشطة إلى " +
                    (maxActive.is_null() ? std::string("بلا حد") : limit) + ".");
    return FakeResponse::json(200, Json{{"message", "Settings updated."}, {"office", demoOfficeSettingsOf(record)}});
  });

  // The customers' reviews of the drivers: those of the office's orders, newest first, then those
  // about no order.
  service.on("GET", QStringLiteral("/api/delivery-office/reviews"), [state, desk, refusal](const RecordedRequest& request) {
    if (auto refused = refusal(request)) return *refused;
    const DemoOfficeRecord& record = demoOfficeRecord(*state);
    std::vector<const DemoOfficeOrder*> reviewed;
    for (const DemoOfficeOrder& order : record.orders) {
      // Orders without a review, whether the key is missing or null, are passed over.
      if (order.detail.value("delivery_review", Json()).is_object()) reviewed.push_back(&order);
    }
    // Sorted by the time of delivery, the same one that is sent as the review's created_at. Orders
    // delivered at the same moment keep the record's order.
    std::stable_sort(reviewed.begin(), reviewed.end(), [](const DemoOfficeOrder* a, const DemoOfficeOrder* b) {
      return QDateTime::fromString(QString::fromStdString(a->row.value("delivered_at", "")), Qt::ISODateWithMs) >
             QDateTime::fromString(QString::fromStdString(b->row.value("delivered_at", "")), Qt::ISODateWithMs);
    });
    Json reviews = Json::array();
    for (const DemoOfficeOrder* order : reviewed) {
      const Json& review = order->detail["delivery_review"];
      // The driver's id is text in the order and is sent as a number. An order without one sends
      // an empty text instead, because an empty text cannot be converted.
      const std::string driverId = order->detail.value("assigned_driver_id", "");
      // An order has at most one review here, so the order's number serves as the review's id.
      reviews.push_back(Json{{"id", std::stoll(order->row.value("order_id", "0"))},
                             {"order_id", order->row["order_id"]},
                             {"delivery_id", driverId.empty() ? Json("") : Json(std::stoll(driverId))},
                             {"driver_name", order->row["driver"]},
                             {"customer_name", review.value("customer_name", Json(""))},
                             {"rating", review.value("rating", Json(0))},
                             {"comment", review.value("comment", Json(""))},
                             {"reply", nullptr},
                             {"created_at", order->row["delivered_at"]}});
    }
    for (const Json& review : desk->reviews) reviews.push_back(review);
    return FakeResponse::json(200, Json{{"reviews", reviews}});
  });
  // The log, its descriptions in the request's language.
  service.on("GET", QStringLiteral("/api/delivery-office/audit-logs"), [desk, refusal](const RecordedRequest& request) {
    if (auto refused = refusal(request)) return *refused;
    const bool arabic = demoAnswersInArabic(request);
    Json entries = Json::array();
    // Iterates over copies, because the next lines change the entry. The log itself has to keep
    // both languages for later requests.
    for (Json entry : desk->auditLogs) {
      // The Arabic text takes the place of the English one under the same key, and its own key is
      // then removed, so a client finds the description in one place in either language.
      if (arabic) entry["description"] = entry["description_ar"];
      entry.erase("description_ar");
      entries.push_back(std::move(entry));
    }
    return FakeResponse::json(200, Json{{"audit_logs", entries}});
  });
}

}  // namespace kivo::test
