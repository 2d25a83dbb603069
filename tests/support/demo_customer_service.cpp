// The customer-service desk of support@demo.kivo: the demo customer's tickets (replies and status
// changes reach the customer's own pages), two desk-only tickets about wallet top-ups, the agents,
// the home figures and the top-ups with their receipts. Changes are kept for the run.

#include "support/demo_dashboard.h"
#include "support/demo_data.h"

#include "core/utils/json_read.h"

#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace kivo::test {

namespace {

// The support account's entry in deskAgents, which gives the id out as text like the others.
constexpr qint64 kDeskAgentId = 3005;
constexpr char kDeskAgentName[] = "Nour Adel";

// What the desk adds on top of the customer's tickets. The desk's own tickets are stored finished
// and changed in place. The customer's are not copied here: their notes, assignee and last change
// sit in the maps by ticket id, and deskViewOfCustomerTicket lays them over the customer's record
// at each read.
struct DemoDesk {
  std::vector<Json> ownTickets;                 // in the desk's own shape, newest first
  QHash<QString, std::vector<Json>> notes;      // ticket id -> internal notes, desk shape
  QHash<QString, std::pair<QString, QString>> assignees;  // ticket id -> (agent id, name)
  QHash<QString, QString> updatedAt;            // ticket id -> last change
  QHash<QString, Json> topups;                  // top-up id -> top-up
  // Above the seeded 6001 and 6002, so new tickets do not take their ids.
  qint64 nextTicketId = 6101;
  // Ids for the desk's replies in the customer's tickets, counted up for each reply.
  qint64 nextMessageId = 900001;
  std::function<QDateTime()> now;  // the demo service's clock
};

// UTC to the minute, for a moment that many minutes back; 0 means now. The year comes first and
// the parts have fixed widths, so comparing two such texts as text also compares them in time.
std::string deskTime(const DemoDesk& desk, qint64 minutesAgo) {
  return desk.now().toUTC().addSecs(-minutesAgo * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
}

// Open is also the label of an empty or unknown code, so each ticket has something to show.
const char* deskStatusLabel(const QString& code) {
  if (code == QLatin1String("in_progress")) return "In progress";
  if (code == QLatin1String("resolved")) return "Resolved";
  if (code == QLatin1String("closed")) return "Closed";
  if (code == QLatin1String("escalated")) return "Escalated";
  return "Open";
}

// Support and admin accounts may use the desk. A null account gives false, but the routes test for
// it first so that a signed-out caller gets a different answer from one without the right.
bool deskStaff(const DemoAccount* account) {
  return account && (account->email == QLatin1String(kDemoSupportEmail) || account->email == QLatin1String(kDemoAdminEmail));
}

// The list has uneven entries: an id with spaces around it, a second agent with the same id once
// trimmed, and one without a name. deskAgentName copes with all three.
Json deskAgents() {
  return Json::array({Json{{"id", std::to_string(kDeskAgentId)}, {"name", kDeskAgentName}, {"email", "support@demo.kivo"}},
                      Json{{"id", " 3006 "}, {"name", "Karim Fathy"}, {"email", "karim@demo.kivo"}},
                      Json{{"id", "3006"}, {"name", "Karim Fathy (old account)"}, {"email", "karim.old@demo.kivo"}},
                      Json{{"id", "3007"}, {"name", ""}, {"email", "sara@demo.kivo"}}});
}

// Compares trimmed ids and takes the first match, so 3006 gives Karim Fathy and not the old
// account. An agent without a name is called by e-mail, as 3007 is. An unknown id gives an empty
// text, which the assign step treats as invalid.
QString deskAgentName(const QString& id) {
  for (const Json& agent : deskAgents()) {
    if (json::readTrimmedText(agent, "id") != id) continue;
    const QString name = json::readTrimmedText(agent, "name");
    return name.isEmpty() ? json::readTrimmedText(agent, "email") : name;
  }
  return {};
}

// A drawn transfer receipt, so the demo needs no outside host.
QByteArray deskReceiptPicture(const QString& name) {
  // Everything on the picture is fixed except the file name in the last line. The amount and the
  // reference are those of top-up 4711. Drawing text needs a running QGuiApplication for its
  // fonts.
  QImage image(640, 400, QImage::Format_RGB32);
  image.fill(QColor(0xF4, 0xF1, 0xEA));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRect(0, 0, 640, 70), QColor(0x5B, 0x2A, 0x86));
  painter.setPen(Qt::white);
  // This is a copy of the painter's font, so each change takes effect only after setFont is called
  // again.
  QFont font = painter.font();
  font.setPixelSize(28);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(24, 0, 600, 70), Qt::AlignVCenter, QStringLiteral("InstaPay transfer"));
  painter.setPen(QColor(0x33, 0x33, 0x33));
  font.setPixelSize(22);
  font.setBold(false);
  painter.setFont(font);
  painter.drawText(QRect(24, 100, 600, 40), Qt::AlignVCenter, QStringLiteral("Amount: 250.00 EGP"));
  painter.drawText(QRect(24, 150, 600, 40), Qt::AlignVCenter, QStringLiteral("To: kivo@instapay"));
  painter.drawText(QRect(24, 200, 600, 40), Qt::AlignVCenter, QStringLiteral("Reference: IP-88231"));
  painter.drawText(QRect(24, 250, 600, 40), Qt::AlignVCenter, name);
  // The painter has to let go of the image before it is saved below.
  painter.end();
  QByteArray bytes;
  // The buffer writes straight into bytes, so the PNG is built in memory and no file is touched.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Fills the starting tickets, top-up and assignee. It reads desk.now through deskTime, so the
// clock must be set before, and it is meant to run once since it adds without looking for earlier
// entries.
void seedDesk(DemoDesk& desk) {
  // The older of the two tickets, 300 minutes back. Its description breaks the receipt path over
  // two lines, and top-up 4799 has no entry in desk.topups, so asking for it is answered with 404.
  desk.ownTickets.push_back(Json{{"id", "6002"},
                                 {"subject", "Wallet top up by cash"},
                                 {"customer", "Hany Saleh"},
                                 {"customerEmail", "hany@demo.kivo"},
                                 {"status", "Open"},
                                 {"statusCode", "open"},
                                 {"priority", "normal"},
                                 {"category", "wallet"},
                                 {"createdAt", deskTime(desk, 300)},
                                 {"updatedAt", deskTime(desk, 300)},
                                 {"description", "Wallet top-up request\nTopup ID: 4799\nAmount: 150.5\nReceipt: /storage/topups/\nreceipt-4799.png"},
                                 {"messages", Json::array()}});
  // Inserted at the front because it is newer, 40 minutes against 300. Unlike the other it already
  // has a message from the customer.
  desk.ownTickets.insert(desk.ownTickets.begin(),
                         Json{{"id", "6001"},
                              {"subject", "Wallet top up via InstaPay"},
                              {"customer", "Youssef Kamal"},
                              {"customerEmail", "youssef@demo.kivo"},
                              {"status", "Open"},
                              {"statusCode", "open"},
                              {"priority", "high"},
                              {"category", "wallet"},
                              {"createdAt", deskTime(desk, 40)},
                              {"updatedAt", deskTime(desk, 40)},
                              {"description", "Wallet top-up request\nTopup ID: 4711\nAmount: 250\nReceipt: /storage/topups/receipt-4711.png"},
                              {"messages", Json::array({Json{{"sender", "customer"},
                                                             {"senderName", "Youssef Kamal"},
                                                             {"message", "I sent 250 EGP by InstaPay, please add it to my wallet."},
                                                             {"createdAt", deskTime(desk, 40)}}})}});
  // The top-up that ticket 6001 names in its description. It starts as pending, the one status
  // from which it can be marked paid. The path of its receipt is the one the last route of this
  // file answers.
  desk.topups.insert(QStringLiteral("4711"), Json{{"id", "4711"},
                                                 {"amount", 250},
                                                 {"status", "pending"},
                                                 {"provider", "insta"},
                                                 {"provider_reference", "IP-88231"},
                                                 {"user_id", 2002},
                                                 {"receipt_url", "https://files.kivo.example/api/files/storage/topups/receipt-4711.png"}});
  // Ticket 5003 is not among the desk's own, so the assignee waits in the map until a customer
  // ticket with that id is shown.
  desk.assignees.insert(QStringLiteral("5003"), {QStringLiteral("3006"), QStringLiteral("Karim Fathy")});
}

// A customer ticket in the desk's shape.
Json deskViewOfCustomerTicket(const DemoDesk& desk, const Json& ticket, const DemoAccount* customer) {
  // The id as text is the key into the notes, assignees and updatedAt maps, so it must be read the
  // same way everywhere.
  const QString id = json::readText(ticket, "id");
  const QString code = json::readTrimmedText(ticket, "status");
  // Without an account -1 is used, so messages with a real sender id all count as the agent's.
  const qint64 customerId = customer ? json::readIntLenient(customer->user, "id") : -1;
  Json messages = Json::array();
  if (const Json* list = json::find(ticket, "messages"); list && list->is_array()) {
    for (const Json& message : *list) {
      // A message is the customer's when its sender id is the customer's id; each other sender is
      // shown as an agent.
      const bool fromCustomer = json::readIntLenient(message, "sender_id") == customerId;
      const Json* sender = json::find(message, "sender");
      // The ISO time of the customer's record is cut to the desk's minute format without changing
      // its time zone. A time that cannot be read becomes an empty text.
      messages.push_back(Json{{"sender", fromCustomer ? "customer" : "agent"},
                              {"senderName", sender ? json::readText(*sender, "full_name").toStdString() : std::string()},
                              {"message", json::readText(message, "message").toStdString()},
                              {"createdAt", QDateTime::fromString(json::readText(message, "created_at"), Qt::ISODate)
                                                .toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                                .toStdString()},
                              {"isInternal", false}});
    }
  }
  // Notes follow after the whole conversation, whatever their time. They come from the desk's own
  // map, so they appear in this view and not in the customer's record.
  for (const Json& note : desk.notes.value(id)) messages.push_back(note);
  // A ticket nobody has taken gives an empty pair, shown as an empty name and a null id.
  const auto assignee = desk.assignees.value(id);
  // Also stands in as the last change until the desk has touched the ticket.
  const std::string created =
      QDateTime::fromString(json::readText(ticket, "created_at"), Qt::ISODate).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
  // The customer's record keeps only the status code, so the label is worked out here. The e-mail
  // is fixed because these tickets all belong to the one demo customer. A ticket without a
  // category is filed under orders.
  Json view{{"id", id.toStdString()},
            {"subject", json::readText(ticket, "subject").toStdString()},
            {"customer", customer ? json::readText(customer->user, "full_name").toStdString() : std::string()},
            {"customerEmail", kDemoCustomerEmail},
            {"status", deskStatusLabel(code)},
            {"statusCode", code.toStdString()},
            {"priority", json::readText(ticket, "priority").toStdString()},
            {"category", json::readText(ticket, "category").isEmpty() ? std::string("orders") : json::readText(ticket, "category").toStdString()},
            {"assignedTo", assignee.second.toStdString()},
            {"assignedToId", assignee.first.isEmpty() ? Json() : Json(assignee.first.toStdString())},
            {"createdAt", created},
            {"updatedAt", desk.updatedAt.contains(id) ? desk.updatedAt.value(id).toStdString() : created},
            {"description", json::readText(ticket, "description").toStdString()},
            {"messages", messages}};
  // The key is left out when the ticket is not about an order.
  if (json::readIntLenient(ticket, "order_id") > 0) view["orderId"] = json::readText(ticket, "order_id").toStdString();
  return view;
}

// Null when the account is not there; the ticket view then shows an empty customer name instead of
// failing.
const DemoAccount* demoCustomerAccount(const DemoState& state) {
  for (const DemoAccount& account : state.accounts()) {
    if (account.email == QLatin1String(kDemoCustomerEmail)) return &account;
  }
  return nullptr;
}

// The short form for answers that carry just a message, used for the refusals.
FakeResponse deskMessage(int status, const char* message) { return FakeResponse::json(status, Json{{"message", message}}); }

}  // namespace

// Registers the desk's routes. The handlers share one DemoDesk, and the small functions below are
// the way they read and change tickets: findTicket for a copy to show, customerRecord and
// ownRecord for the stored ticket itself.
void installDemoCustomerServiceRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  // Comes first because the book it returns is used below to count customers and orders and to
  // look customers up by e-mail.
  const DemoDeskBook deskBook = installDemoCustomerServiceAccountRoutes(service, state);
  auto desk = std::make_shared<DemoDesk>();
  // Must be set before seedDesk, which asks the clock for the ticket times; calling an empty
  // std::function throws.
  desk->now = state->now;
  seedDesk(*desk);
  std::weak_ptr<DemoState> weak = state;

  // Every ticket the desk sees, in its own shape, newest first.
  const auto allTickets = [weak, desk]() {
    // Works on a copy, so changing a ticket from this list changes nothing stored. The desk's own
    // tickets come first and the customer's follow in the order of their list.
    std::vector<Json> tickets = desk->ownTickets;
    const std::shared_ptr<DemoState> owner = weak.lock();
    if (owner && owner->customerSupportTickets) {
      // Both the function and the list it returns may be missing; the desk then shows its own
      // tickets alone.
      if (std::vector<Json>* customer = owner->customerSupportTickets()) {
        const DemoAccount* account = demoCustomerAccount(*owner);
        for (const Json& ticket : *customer) tickets.push_back(deskViewOfCustomerTicket(*desk, ticket, account));
      }
    }
    return tickets;
  };
  const auto findTicket = [weak, desk, allTickets](const QString& id) -> std::optional<Json> {
    // Builds the whole list for each search, so the ticket found already has the latest notes,
    // assignee and status.
    for (const Json& ticket : allTickets()) {
      if (json::readText(ticket, "id") == id) return ticket;
    }
    return std::nullopt;
  };
  // The customer's own record of a ticket, for changes that the customer sees.
  const auto customerRecord = [weak](const QString& id) -> Json* {
    const std::shared_ptr<DemoState> owner = weak.lock();
    if (!owner || !owner->customerSupportTickets) return nullptr;
    std::vector<Json>* customer = owner->customerSupportTickets();
    if (!customer) return nullptr;
    // The pointer goes into the customer's live list and holds only until tickets are added or
    // removed there, so use it at once and do not keep it. Null means that the ticket is not the
    // customer's.
    for (Json& ticket : *customer) {
      if (json::readText(ticket, "id") == id) return &ticket;
    }
    return nullptr;
  };
  const auto ownRecord = [desk](const QString& id) -> Json* {
    // The same for the desk's own list, where a newly created ticket is inserted at the front and
    // moves the others.
    for (Json& ticket : desk->ownTickets) {
      if (json::readText(ticket, "id") == id) return &ticket;
    }
    return nullptr;
  };
  // Tries both lists, as the caller need not know whose ticket it is. The customer's record takes
  // the code alone, while an own ticket stores code and label and needs both changed together.
  const auto setStatus = [customerRecord, ownRecord](const QString& id, const QString& code) {
    // A reply without a status comes through here too and must leave the ticket as it is.
    if (code.isEmpty()) return;
    if (Json* record = customerRecord(id)) (*record)["status"] = code.toStdString();
    if (Json* record = ownRecord(id)) {
      (*record)["statusCode"] = code.toStdString();
      (*record)["status"] = deskStatusLabel(code);
    }
  };

  // The home counts what the desk's lists hold: its tickets, customers and the orders placed today.
  service.on("GET", QStringLiteral("/api/customer-service/dashboard"), [state, allTickets, deskBook](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    if (!deskStaff(who)) return deskMessage(403, "Only the customer-service desk has this page.");
    const std::vector<Json> tickets = allTickets();
    int open = 0;
    int resolved = 0;
    int escalated = 0;
    for (const Json& ticket : tickets) {
      const QString code = json::readText(ticket, "statusCode");
      // Closed tickets count as resolved and all others as open. An escalated one is therefore in
      // two figures, open and escalations.
      if (code == QLatin1String("resolved") || code == QLatin1String("closed")) {
        ++resolved;
      } else {
        ++open;
      }
      escalated += code == QLatin1String("escalated");
    }
    // The day is taken in UTC. An order counts when the first ten characters of its createdAt, the
    // date part, are equal to it.
    const std::string today = state->now().toUTC().date().toString(Qt::ISODate).toStdString();
    int ordersToday = 0;
    for (const Json& order : deskBook.orders()) ordersToday += order.value("createdAt", std::string()).substr(0, 10) == today;
    // The desk's figures and latest activity, in the request's language.
    const bool arabic = demoAnswersInArabic(request);
    // Picks one of two texts by the request's language. It returns the bare pointer, so pass it
    // string literals and not temporary strings.
    const auto say = [arabic](const char* english, const char* arabicText) { return arabic ? arabicText : english; };
    Json activity = Json::array();
    // The activity list is fixed text: it does not follow what the desk changes during the run,
    // and its ages are not worked out from the clock. The 40 minutes agree with the seeded time of
    // ticket 6001.
    activity.push_back(Json{{"title", say("Ticket #6001 opened: wallet top up", "فُتحت التذكرة #6001: شحن المحفظة")},
                            {"subtitle", say("Youssef Kamal sent an InstaPay receipt.", "أرسل Youssef Kamal إيصال تحويل InstaPay.")},
                            {"time", say("40 min ago", "منذ 40 دقيقة")}, {"link", "/customer-service/tickets/6001"}});
    activity.push_back(Json{{"title", say("Ticket #5003 resolved", "حُلّت التذكرة #5003")},
                            {"subtitle", say("Refund to wallet, answered by Karim Fathy.", "استرداد إلى المحفظة، ردّ عليه Karim Fathy.")},
                            {"time", say("2 h ago", "منذ ساعتين")}, {"link", "/customer-service/tickets/5003"}});
    activity.push_back(Json{{"title", say("New ticket: order #2105 is late", "تذكرة جديدة: تأخر الطلب #2105")},
                            {"subtitle", say("The order arrived fifty minutes late.", "وصل الطلب متأخراً خمسين دقيقة.")},
                            {"time", say("3 h ago", "منذ 3 ساعات")}, {"link", "/customer-service/tickets/5019"}});
    // The subtitle and the link hold nothing but spaces here, unlike the three entries above.
    activity.push_back(Json{{"title", say("New customer registered", "تسجيل عميل جديد")}, {"subtitle", "  "}, {"time", say("Yesterday", "أمس")}, {"link", " "}});
    const auto card = [](const char* label, const std::string& value, const char* icon) {
      Json item{{"label", label}, {"value", value}};
      // An empty icon leaves the key out, as on the escalations card.
      if (*icon) item["icon"] = icon;
      return item;
    };
    // Every value goes out as text, the counts too. First response and satisfaction are fixed; the
    // other five are counted for this request.
    return FakeResponse::json(
        200, Json{{"stat_cards", Json::array({card(say("Open tickets", "التذاكر المفتوحة"), std::to_string(open), "tickets"),
                                               card(say("Resolved", "تم حلها"), std::to_string(resolved), "Resolved"),
                                               card(say("Customers", "العملاء"), std::to_string(deskBook.customerCount()), "users"),
                                               card(say("First response", "أول رد"), say("14 min", "14 دقيقة"), "clock"),
                                               card(say("Satisfaction", "رضا العملاء"), "94%", "satisfaction"),
                                               card(say("Orders today", "طلبات اليوم"), std::to_string(ordersToday), "orders"),
                                               card(say("Escalations", "التصعيدات"), std::to_string(escalated), "")})},
                  {"recent_activity", activity}});
  });

  service.on("GET", QStringLiteral("/api/customer-service/agents"), [state](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    if (!deskStaff(who)) return deskMessage(403, "Forbidden");
    // The ids go out as they stand in the list, spaces and duplicate included; trimming happens
    // when a ticket is assigned.
    return FakeResponse::json(200, Json{{"agents", deskAgents()}});
  });

  service.on("GET", QStringLiteral("/api/customer-service/tickets"), [state, allTickets](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    if (!deskStaff(who)) return deskMessage(403, "Forbidden");
    // The search ignores capitals and spaces at the ends; an empty one keeps every ticket.
    const QString q = request.queryValue("q").value_or(QString()).trimmed().toLower();
    std::vector<Json> found;
    // Taken by value because the messages are removed from it below: the list goes without the
    // conversation, which is read with the single ticket.
    for (Json ticket : allTickets()) {
      // One text of id, subject, customer and e-mail with spaces between, so a search can run
      // across two fields: "6001 wallet" finds ticket 6001, whose subject begins with Wallet.
      const QString haystack = (json::readText(ticket, "id") + QLatin1Char(' ') + json::readText(ticket, "subject") + QLatin1Char(' ') +
                                json::readText(ticket, "customer") + QLatin1Char(' ') + json::readText(ticket, "customerEmail"))
                                   .toLower();
      if (!q.isEmpty() && !haystack.contains(q)) continue;
      ticket.erase("messages");
      found.push_back(std::move(ticket));
    }
    // Ten rows unless asked otherwise, between 1 and 100. A value that is not a number reads as 0
    // and becomes 1, which also keeps the division below from dividing by zero.
    const qint64 perPage = std::clamp<qint64>(request.queryValue("per_page").value_or("10").toLongLong(), 1, 100);
    const qint64 total = qint64(found.size());
    // Rounds up, so 23 tickets at 10 a page make 3 pages. An empty result still has one page,
    // which the clamp of the page number needs as its upper limit.
    const qint64 lastPage = std::max<qint64>(1, (total + perPage - 1) / perPage);
    // A page past the end gives the last page, and the answer names the page really sent.
    const qint64 page = std::clamp<qint64>(request.queryValue("page").value_or("1").toLongLong(), 1, lastPage);
    Json rows = Json::array();
    // Page 3 of 23 tickets covers rows 20 to 22; the smaller limit stops a short last page from
    // reading past the end.
    for (qint64 i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) rows.push_back(found[std::size_t(i)]);
    return FakeResponse::json(200, Json{{"tickets", rows},
                                        {"pagination", {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}}}});
  });

  // A ticket for any customer of the desk's list, named by their e-mail.
  service.on("POST", QStringLiteral("/api/customer-service/tickets"), [state, desk, deskBook](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    if (!deskStaff(who)) return deskMessage(403, "Forbidden");
    // Tested on requests that change something; the reading routes go without it.
    if (!state->csrfAccepted(request)) return deskMessage(419, "CSRF token mismatch.");
    const Json body = request.json().value_or(Json::object());
    // The ticket takes the customer's name and e-mail from the desk's book, so an e-mail unknown
    // there is refused, with the error also given for its field.
    const std::optional<Json> customer = deskBook.customerByEmail(json::readTrimmedText(body, "customer_email"));
    if (!customer) {
      return FakeResponse::json(422, Json{{"message", "No customer with this e-mail."},
                                          {"errors", {{"customer_email", Json::array({"No customer with this e-mail."})}}}});
    }
    const QString name = json::readTrimmedText(*customer, "name");
    // Counted up only after the checks above, so a refused request uses no number.
    const std::string id = std::to_string(desk->nextTicketId++);
    // Stored in the same finished shape as the seeded tickets, since the desk's own tickets are
    // shown without conversion. A customer without a name is called by number, and a missing
    // priority becomes normal.
    Json ticket{{"id", id},
                {"subject", json::readTrimmedText(body, "subject").toStdString()},
                {"customer", (name.isEmpty() ? QStringLiteral("Customer #") + json::readText(*customer, "id") : name).toStdString()},
                {"customerEmail", json::readTrimmedText(*customer, "email").toStdString()},
                {"status", "Open"},
                {"statusCode", "open"},
                {"priority", json::readTrimmedText(body, "priority").isEmpty() ? std::string("normal") : json::readTrimmedText(body, "priority").toStdString()},
                {"category", "general"},
                {"createdAt", deskTime(*desk, 0)},
                {"updatedAt", deskTime(*desk, 0)},
                {"description", json::readText(body, "description").toStdString()},
                {"messages", Json::array()}};
    // The order id may come as a number or as text and is stored as text, the type the customer
    // tickets' orderId has too.
    if (const Json* order = json::find(body, "order_id"); order && !order->is_null()) ticket["orderId"] = json::toText(*order).toStdString();
    // At the front, to keep the newest ticket first.
    desk->ownTickets.insert(desk->ownTickets.begin(), ticket);
    return FakeResponse::json(201, Json{{"ticket", ticket}});
  });

  // One handler for a single ticket: GET on the id reads it, and POST with one more path part does
  // one of the four actions reply, internal-note, status and assign.
  service.on("*", QStringLiteral("/api/customer-service/tickets/*"),
             [state, desk, findTicket, customerRecord, ownRecord, setStatus](const RecordedRequest& request) {
               const DemoAccount* who = state->signedInAccount(request);
               if (!who) return demoUnauthenticated();
               if (!deskStaff(who)) return deskMessage(403, "Forbidden");
               const QStringList parts = request.path.mid(QStringLiteral("/api/customer-service/tickets/").size()).split(QLatin1Char('/'));
               const QString id = parts.value(0);
               // The ticket is looked up before method, token and action, so the steps below can
               // count on it being in one of the two lists.
               if (!findTicket(id)) return deskMessage(404, "Ticket not found.");
               if (parts.size() == 1 && request.method == "GET") return FakeResponse::json(200, Json{{"ticket", *findTicket(id)}});
               if (request.method != "POST" || parts.size() != 2) return deskMessage(404, "Not Found");
               if (!state->csrfAccepted(request)) return deskMessage(419, "CSRF token mismatch.");
               const Json body = request.json().value_or(Json::object());
               const QString action = parts.at(1);
               const QString agentName = json::readText(who->user, "full_name");
               if (action == QLatin1String("reply") || action == QLatin1String("internal-note")) {
                 const QString text = json::readTrimmedText(body, "message");
                 // The text is trimmed before this test, so a message made of spaces is refused as
                 // well.
                 if (text.isEmpty()) return deskMessage(422, "The message field is required.");
                 if (action == QLatin1String("internal-note")) {
                   // The note goes into the desk's map and not into the customer's record, which
                   // is what keeps it off the customer's page.
                   desk->notes[id].push_back(Json{{"sender", "internal"}, {"senderName", agentName.toStdString()},
                                                  {"message", text.toStdString()}, {"createdAt", deskTime(*desk, 0)}, {"isInternal", true}});
                 } else if (Json* record = customerRecord(id)) {
                   // The customer reads the answer on their own ticket page.
                   record->operator[]("messages").push_back(Json{{"id", desk->nextMessageId++},
                                                                 {"message", text.toStdString()},
                                                                 {"sender_id", json::readIntLenient(who->user, "id")},
                                                                 {"sender", {{"full_name", agentName.toStdString()}}},
                                                                 {"created_at", desk->now().toUTC().toString(Qt::ISODate).toStdString()}});
                 } else if (Json* own = ownRecord(id)) {
                   // An own ticket takes the reply in the desk's shape, with a plain sender and
                   // minute time, where the customer's record needs a sender id, a sender object
                   // and an ISO time.
                   own->operator[]("messages").push_back(Json{{"sender", "agent"}, {"senderName", agentName.toStdString()},
                                                              {"message", text.toStdString()}, {"createdAt", deskTime(*desk, 0)}});
                 }
                 // A reply can change the status in the same request; without one the status
                 // stays.
                 setStatus(id, json::readTrimmedText(body, "status"));
               } else if (action == QLatin1String("status")) {
                 const QString code = json::readTrimmedText(body, "status");
                 // The codes that can be chosen here. Escalated has a label above but cannot be
                 // set through this action.
                 static const QStringList known{"open", "in_progress", "resolved", "closed"};
                 if (!known.contains(code)) return deskMessage(422, "The selected status is invalid.");
                 setStatus(id, code);
               } else if (action == QLatin1String("assign")) {
                 const Json* assignee = json::find(body, "assigned_to");
                 // A missing or null assignee takes the ticket away from whoever has it.
                 if (!assignee || assignee->is_null()) {
                   desk->assignees.remove(id);
                 } else {
                   // The id may arrive as a number or as text, and "me" stands for the signed-in
                   // account.
                   QString agent = json::toText(*assignee).trimmed();
                   if (agent == QLatin1String("me")) agent = QString::number(json::readIntLenient(who->user, "id"));
                   // Taking a ticket oneself uses the name of the signed-in account, so it works
                   // for someone who is not in deskAgents. Any other id has to be found there.
                   const QString name = agent == QString::number(json::readIntLenient(who->user, "id")) ? agentName : deskAgentName(agent);
                   if (name.isEmpty()) return deskMessage(422, "The selected agent is invalid.");
                   desk->assignees.insert(id, {agent, name});
                 }
                 // The desk's own tickets are not rebuilt from the maps when shown, so the
                 // assignee has to be copied into them. A customer ticket picks it up from the map
                 // at its next read.
                 if (Json* own = ownRecord(id)) {
                   const auto pair = desk->assignees.value(id);
                   (*own)["assignedTo"] = pair.second.toStdString();
                   (*own)["assignedToId"] = pair.first.isEmpty() ? Json() : Json(pair.first.toStdString());
                 }
               } else {
                 return deskMessage(404, "Not Found");
               }
               // Reached only after an action went through, since the refusals have returned by
               // now. As with the assignee, the time is kept in the map for customer tickets and
               // written into an own ticket as well.
               desk->updatedAt.insert(id, QString::fromStdString(deskTime(*desk, 0)));
               if (Json* own = ownRecord(id)) (*own)["updatedAt"] = deskTime(*desk, 0);
               // Looked up again so that the answer shows the change just made; a ticket read
               // before the action would be an old copy.
               return FakeResponse::json(200, Json{{"ticket", *findTicket(id)}});
             });

  service.on("*", QStringLiteral("/api/customer-service/wallet-topups/*"), [state, desk](const RecordedRequest& request) {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return demoUnauthenticated();
    if (!deskStaff(who)) return deskMessage(403, "Forbidden");
    const QStringList parts = request.path.mid(QStringLiteral("/api/customer-service/wallet-topups/").size()).split(QLatin1Char('/'));
    const QString id = parts.value(0);
    // Also guards the operator[] below, which would create an empty top-up for an unknown id.
    if (!desk->topups.contains(id)) return deskMessage(404, "Top-up not found.");
    if (parts.size() == 1 && request.method == "GET") return FakeResponse::json(200, Json{{"topup", desk->topups.value(id)}});
    if (parts.size() == 2 && parts.at(1) == QLatin1String("mark-paid") && request.method == "POST") {
      if (!state->csrfAccepted(request)) return deskMessage(419, "CSRF token mismatch.");
      Json& topup = desk->topups[id];
      // A top-up leaves pending when it is marked paid, so a second attempt ends here and cannot
      // change the confirmed amount.
      if (json::readText(topup, "status") != QLatin1String("pending")) return deskMessage(422, "This top-up is already confirmed.");
      const Json body = request.json().value_or(Json::object());
      const Json* amount = json::find(body, "amount");
      // The amount must be a JSON number above zero; the same figure sent as text is refused.
      if (!amount || !amount->is_number() || amount->get<double>() <= 0) return deskMessage(422, "The amount must be above zero.");
      // The amount the agent confirms replaces the one asked for, so a request for 250 can be
      // approved as 240. The reference is replaced only if a text was sent, otherwise the first
      // one stays.
      topup["status"] = "approved";
      topup["amount"] = *amount;
      if (const Json* reference = json::find(body, "reference"); reference && reference->is_string()) topup["provider_reference"] = *reference;
      return FakeResponse::json(200, Json{{"topup", topup}});
    }
    return deskMessage(404, "Not Found");
  });

  service.on("GET", QStringLiteral("/api/files/storage/topups/*"), [](const RecordedRequest& request) {
    // The last part of the path, for example receipt-4711.png, is also the name written on the
    // picture.
    const QString name = request.path.section(QLatin1Char('/'), -1);
    // Any name with this beginning gets a picture, whether or not a top-up refers to it; other
    // names are answered with 404.
    if (!name.startsWith(QLatin1String("receipt-"))) return deskMessage(404, "Not Found");
    // The body is raw PNG data and not JSON, so the content type is set by hand.
    FakeResponse picture(200);
    picture.body = deskReceiptPicture(name);
    picture.withHeader("Content-Type", "image/png");
    return picture;
  });
}

}  // namespace kivo::test
