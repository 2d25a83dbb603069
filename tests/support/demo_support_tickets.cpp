// The demo customer's support tickets: 25 of them (a lost item on a ride, a fare dispute, several
// about orders, which the service refuses to delete), each with its conversation; replies and new
// tickets are kept for the run.

#include "support/demo_data.h"

#include "core/utils/json_read.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace kivo::test {

namespace {

// Written as sender_id on support's replies; the customer's messages carry the id from the
// customer's account instead.
constexpr qint64 kDemoSupportAgentId = 9;

// One book is shared by the route handlers and the state's customerSupportTickets function, so a
// change made through one shows in the other. Both counters only go up, so the id of a deleted
// ticket is not given out again.
struct DemoTicketBook {
  std::function<QDateTime()> now;  // the demo service's clock
  std::vector<Json> tickets;  // newest first
  // Follows the seeds, which take 5001 to 5025; adding or removing a seed means moving this number
  // too.
  qint64 nextTicketId = 5026;
  // Still 1 means that nothing was ever seeded; the seeding checks below rely on it.
  qint64 nextMessageId = 1;
};

// Gives UTC in ISO form, so the text ends in "Z"; hoursAgo 0 is the present moment of the book's
// clock.
std::string demoTicketTime(const DemoTicketBook& book, qint64 hoursAgo) {
  return book.now().toUTC().addSecs(-hoursAgo * 3600).toString(Qt::ISODate).toStdString();
}

// Takes the next message id on each call, so messages must be built in the order in which they
// were sent.
Json demoTicketMessage(DemoTicketBook& book, qint64 senderId, const char* sender, const std::string& text, qint64 hoursAgo) {
  return Json{{"id", book.nextMessageId++},
              {"message", text},
              {"sender_id", senderId},
              {"sender", {{"full_name", sender}}},
              {"created_at", demoTicketTime(book, hoursAgo)}};
}

// A ticket's order as the ticket carries it: the customer's order's store and address ("street،
// area، governorate").
Json demoTicketOrder(const Json& order) {
  // value(n) gives an empty string for a part that is not there, so a short address leaves city or
  // region empty instead of failing; a fourth part is dropped.
  const QStringList address = json::readText(order, "delivery_address").split(QStringLiteral("، "));
  return Json{{"id", json::readIntLenient(order, "id")},
              {"seller", {{"full_name", json::readText(order, "seller").toStdString()}}},
              {"delivery_address",
               {{"label", address.value(0).toStdString()}, {"city", address.value(1).toStdString()}, {"region", address.value(2).toStdString()}}}};
}

// Fills the book from the oldest ticket to the newest. The order of the add() calls decides both
// id and age: the first is 5001 and 400 hours old, the twenty-fifth is 5025 and 40 hours old.
void seedDemoTickets(DemoTicketBook& book, qint64 customerId, const std::string& customerName, const Json& orders) {
  struct Seed {
    const char* subject;
    const char* status;
    const char* priority;
    const char* question;
    const char* answer;  // none: support has not answered yet
  };
  // The last seed has an empty subject, which the POST route would turn away, so a client can be
  // shown a ticket without one. Rows without an answer give a conversation of a single message.
  static const Seed kSeeds[] = {
      {"Coupon not applied at checkout", "open", "normal", "The WELCOME10 coupon was accepted but the total did not change.", nullptr},
      {"Cannot change my phone number", "in_progress", "low", "The verification code never arrives on my new number.",
       "We have sent a new code; please check again within five minutes."},
      {"Refund to wallet", "resolved", "high", "My cancelled order was paid by card; where is the refund?",
       "The refund was added to your wallet balance."},
      {"App shows the wrong area", "closed", "low", "My area shows as Giza although I live in Nasr City.",
       "Fixed: your saved address now points to Nasr City."},
      {"Rider was rude", "in_progress", "urgent", "The delivery rider shouted at me at the door.",
       "We are sorry. The delivery office is reviewing the trip."},
      {"Missing invoice", "open", "low", "I need an invoice for my company.", nullptr},
      {"Points not added", "resolved", "normal", "I did not get points for my last order.", "The points are on your account now."},
      {"Store closed early", "closed", "normal", "The store was closed although the app showed it open.",
       "Thank you, the store has updated its hours."},
      {"Cannot add a second address", "open", "normal", "The save button stays grey on the new address form.", nullptr},
      {"Group order link expired", "resolved", "low", "My friends could not join the group order.", "Links last two hours; please share a new one."},
      {"Wrong item delivered", "in_progress", "high", "I ordered a large pizza and got a small one.", "We asked the store to send the right size."},
      {"Payment failed twice", "open", "urgent", "The card was charged but the order failed.", nullptr},
      {"Delivery fee too high", "closed", "low", "Why is the delivery fee 40 EGP today?", "Fees rise a little during late hours."},
      {"Account e-mail change", "resolved", "normal", "Please change my e-mail address.", "Done, please verify the new address."},
      {"Rating not saved", "open", "low", "My review of the store disappeared.", nullptr},
      {"Cash change not returned", "in_progress", "high", "The rider had no change for 200 EGP.", "The difference will go to your wallet."},
      {"Escalated complaint", "escalated", "high", "I was promised a call back that never came.", "A supervisor will call you today."},
      {"", "open", "normal", "The app closes when I open my orders.", nullptr},
  };
  qint64 id = 5001;
  // Falls by 15 for each ticket. It has to stay above the 2 hours that separate question and
  // answer, or a reply would be dated in the future.
  qint64 hours = 400;
  // Takes the ticket by value and completes it with id, time and conversation; the callers give
  // just the fields that differ.
  const auto add = [&](Json ticket, const std::string& question, const char* answer) {
    ticket["id"] = id++;
    ticket["created_at"] = demoTicketTime(book, hours);
    Json messages = Json::array();
    messages.push_back(demoTicketMessage(book, customerId, customerName.c_str(), question, hours));
    // The answer comes two hours after the question: a question 400 hours old has its answer at
    // 398. It is built second, so it also has the higher message id.
    if (answer) messages.push_back(demoTicketMessage(book, kDemoSupportAgentId, "Kivo Support", answer, hours - 2));
    ticket["messages"] = std::move(messages);
    hours -= 15;
    // Inserting at the front turns the oldest-first seeding into the newest-first order that the
    // list route pages through.
    book.tickets.insert(book.tickets.begin(), std::move(ticket));
  };
  for (const Seed& seed : kSeeds) {
    add(Json{{"subject", seed.subject}, {"description", seed.question}, {"status", seed.status}, {"priority", seed.priority}},
        seed.question, seed.answer);
  }
  // About orders: these stay, since deleting the ticket would hide the order's history. Each is
  // about one of the customer's own orders, as its orders page holds it.
  const auto about = [&orders](qint64 id) {
    // An order that is not among the customer's orders still yields an object with its id, which
    // is enough for demoTicketLinkedToOrder() to refuse the deletion.
    for (const Json& order : orders) {
      if (json::readIntLenient(order, "id") == id) return demoTicketOrder(order);
    }
    return Json{{"id", id}};
  };
  // Carries the link twice, as the plain order_id and as the nested order.
  add(Json{{"subject", "Order #2105 arrived late"}, {"description", "Order #2105 came 50 minutes late."}, {"status", "open"},
           {"priority", "high"}, {"order_id", 2105}, {"order", about(2105)}},
      "My order came 50 minutes late.", "We are sorry; a coupon is on its way.");
  // Has the nested order but no order_id, so the link is found by the second test in
  // demoTicketLinkedToOrder().
  add(Json{{"subject", "Order #2107 missing a drink"}, {"description", "No drink in the bag."}, {"status", "in_progress"},
           {"priority", "normal"}, {"order", about(2107)}},
      "One of the drinks I paid for was not in the bag.", "The store confirmed; the amount goes back to your wallet.");
  // The reverse case, order_id without a nested order. The space at the end of the subject is
  // kept, while the POST route would trim it.
  add(Json{{"subject", "Problem with order #2101 "}, {"description", "Wrong change."}, {"status", "open"}, {"priority", "urgent"},
           {"order_id", 2101}},
      "The rider gave me 20 EGP less in change.", nullptr);
  // Tied to a ride and to no order, so this ticket can be deleted. The difference in the metadata
  // is 120 - 85 = 35.
  add(Json{{"subject", "Fare difference on my ride"}, {"description", "I paid more than the app showed."}, {"status", "open"},
           {"priority", "high"}, {"ride_code", "R-2240"},
           {"metadata", {{"fare_dispute", true}, {"expected_fare", 85}, {"actual_paid", 120}, {"difference", 35}}}},
      "The app showed 85 EGP but the captain asked for 120.", "We are checking the trip with the captain.");
  // Also without an order; category and metadata are the same keys that the POST route takes over
  // from a new ride ticket.
  add(Json{{"subject", "Forgotten bag in the car"}, {"description", "I left my backpack on the back seat."}, {"status", "in_progress"},
           {"priority", "urgent"}, {"category", "lost_item"}, {"ride_code", "R-2231"},
           {"metadata", {{"item_category", "حقيبة ظهر"}, {"item_location", "المقعد الخلفي"}, {"contact_phone", "01001234567"}}}},
      "A black backpack with a laptop inside.", "We reached the captain; he is checking the car.");
  add(Json{{"subject", "Order #2107 wrong address"}, {"description", "The rider went to my old address."}, {"status", "resolved"},
           {"priority", "normal"}, {"order_id", 2107}, {"order", about(2107)}},
      "The rider went to my old address.", "Your default address is updated now.");
  add(Json{{"subject", "Order #2104 store cancelled"}, {"description", "The store cancelled after an hour."}, {"status", "closed"},
           {"priority", "low"}, {"order_id", 2104}, {"order", about(2104)}},
      "Why was my order cancelled after an hour?", "The store ran out of the items; you were not charged.");
}

// Works on a copy, so the stored ticket keeps its conversation for the route that shows a single
// ticket.
Json demoTicketSummary(const Json& ticket) {
  Json summary = ticket;
  summary.erase("messages");
  return summary;
}

// Either form of the link is enough. A null order, one that is not an object, or an id of 0 or
// less counts as no link.
bool demoTicketLinkedToOrder(const Json& ticket) {
  if (json::readIntLenient(ticket, "order_id") > 0) return true;
  const Json* order = json::find(ticket, "order");
  return order && order->is_object() && json::readIntLenient(*order, "id") > 0;
}

FakeResponse demoTicketMessageReply(int status, const char* message) {
  return FakeResponse::json(status, Json{{"message", message}});
}

}  // namespace

// Registers the exact collection path for GET and POST, and a folder route for single tickets and
// their messages. All of them share one book, which lives as long as a handler or the state's
// function holds it.
void installDemoSupportTicketRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto book = std::make_shared<DemoTicketBook>();
  // The clock is copied here, so it must be set on the state before this call; a clock set later
  // does not reach the book.
  book->now = state->now;
  // Only the demo customer has tickets; they are seeded on first use.
  const auto customerBook = [state, book](const RecordedRequest& request) -> DemoTicketBook* {
    // Null covers both a request without an account and an account other than the demo customer's.
    // The routes turn the second into an empty list, a 403 or a 404.
    const DemoAccount* account = state->signedInAccount(request);
    if (!account || account->email != QLatin1String(kDemoCustomerEmail)) return nullptr;
    // Both tests are needed: a book emptied by deletions has a message counter above 1 and is not
    // filled again.
    if (book->tickets.empty() && book->nextMessageId == 1) {
      seedDemoTickets(*book, json::readIntLenient(account->user, "id"), json::readText(account->user, "full_name").toStdString(),
                      state->customerOrders());
    }
    return book.get();
  };

  // The function below is stored in the state itself. Holding the state by shared_ptr there would
  // make a cycle, and the state would never be freed.
  std::weak_ptr<DemoState> weakState = state;
  state->customerSupportTickets = [weakState, book]() -> std::vector<Json>* {
    const std::shared_ptr<DemoState> owner = weakState.lock();
    if (!owner) return nullptr;
    // The same test as in customerBook, so whichever is used first seeds the book and the other
    // finds it filled. There is no request here, so the account is looked up by its e-mail.
    if (book->tickets.empty() && book->nextMessageId == 1) {
      for (const DemoAccount& account : owner->accounts()) {
        if (account.email != QLatin1String(kDemoCustomerEmail)) continue;
        seedDemoTickets(*book, json::readIntLenient(account.user, "id"), json::readText(account.user, "full_name").toStdString(),
                        owner->customerOrders());
      }
    }
    // Points into the shared book, so edits through it are seen by the routes. Inserting or
    // erasing tickets invalidates references to the elements, not this pointer.
    return &book->tickets;
  };

  service.on("GET", QStringLiteral("/api/customer/support"), [state, customerBook](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    DemoTicketBook* tickets = customerBook(request);
    // A missing per_page means 10. Text that is not a number reads as 0 and is raised to 1, and
    // 500 is lowered to 100, so the division below never meets a zero.
    const qint64 perPage = std::clamp<qint64>(request.queryValue("per_page").value_or("10").toLongLong(), 1, 100);
    const qint64 page = std::max<qint64>(1, request.queryValue("page").value_or("1").toLongLong());
    const qint64 total = tickets ? qint64(tickets->tickets.size()) : 0;
    // Rounds up: 25 tickets at 10 a page give (25 + 9) / 10 = 3. An empty list still reports one
    // page.
    const qint64 lastPage = std::max<qint64>(1, (total + perPage - 1) / perPage);
    Json data = Json::array();
    // Page 3 of 25 tickets runs from index 20 to 24. Page 4 would start at 30, past the end, and
    // gives empty data rather than an error.
    for (qint64 i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) {
      data.push_back(demoTicketSummary(tickets->tickets[std::size_t(i)]));
    }
    return FakeResponse::json(200, Json{{"data", std::move(data)},
                                        {"current_page", page},
                                        {"last_page", lastPage},
                                        {"per_page", perPage},
                                        {"total", total}});
  });

  service.on("POST", QStringLiteral("/api/customer/support"), [state, book, customerBook](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!state->csrfAccepted(request)) return demoTicketMessageReply(419, "CSRF token mismatch.");
    DemoTicketBook* tickets = customerBook(request);
    // A missing or unreadable body becomes an empty object and so ends in the 422 below.
    const Json body = request.json().value_or(Json::object());
    const QString subject = json::readTrimmedText(body, "subject");
    const QString description = json::readTrimmedText(body, "description");
    // Checked after trimming, so "Hi" with spaces around it is still too short. It comes before
    // the account test, so another account with a bad body gets 422, not 403.
    if (subject.size() < 3 || description.isEmpty()) {
      return FakeResponse::json(422, Json{{"message", "The subject field is required."},
                                          {"errors", {{"subject", Json::array({"The subject field is required."})}}}});
    }
    if (!tickets) return demoTicketMessageReply(403, "Only customers can open tickets.");
    const DemoAccount* account = state->signedInAccount(request);
    Json ticket{{"id", tickets->nextTicketId++},
                {"subject", subject.toStdString()},
                {"description", description.toStdString()},
                {"status", "open"},
                {"priority", json::readTrimmedText(body, "priority").isEmpty() ? std::string("normal")
                                                                                : json::readTrimmedText(body, "priority").toStdString()},
                {"created_at", demoTicketTime(*tickets, 0)}};
    // Copied with the type the client sent. A positive id makes the new ticket impossible to
    // delete.
    if (const Json* orderId = json::find(body, "order_id"); orderId && !orderId->is_null()) ticket["order_id"] = *orderId;
    // A ticket about a ride keeps the ride, its category and what the customer told of it.
    for (const char* key : {"ride_id", "category", "metadata"}) {
      // A JSON null counts as not sent, so the ticket does not get the key at all; other values
      // are stored without a check of their shape.
      if (const Json* value = json::find(body, key); value && !value->is_null()) ticket[key] = *value;
    }
    // The first message is optional; the description stands in for it, so a new ticket starts with
    // one message.
    const QString first = json::readTrimmedText(body, "message");
    // The UTF-8 name is a temporary that lives until the end of this statement; the message copies
    // it into its Json before then.
    ticket["messages"] = Json::array({demoTicketMessage(*tickets, json::readIntLenient(account->user, "id"),
                                                        json::readText(account->user, "full_name").toUtf8().constData(),
                                                        (first.isEmpty() ? description : first).toStdString(), 0)});
    tickets->tickets.insert(tickets->tickets.begin(), ticket);
    return FakeResponse::json(201, ticket);
  });

  // Takes every method, and asks csrfAccepted() for reads as well, unlike the list route.
  // FakeService also sends the bare folder path here for methods without an exact route; it has no
  // id and ends in the first 404.
  service.on("*", QStringLiteral("/api/customer/support/*"), [state, customerBook](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    if (!state->csrfAccepted(request)) return demoTicketMessageReply(419, "CSRF token mismatch.");
    DemoTicketBook* tickets = customerBook(request);
    // "5003/messages" after the prefix becomes the two parts "5003" and "messages"; the number of
    // parts tells the ticket from its conversation.
    const QStringList parts = request.path.mid(QStringLiteral("/api/customer/support/").size()).split(QLatin1Char('/'));
    bool numeric = false;
    const qint64 id = parts.value(0).toLongLong(&numeric);
    // Without a book the iterator is a default one that must not be compared; the test below asks
    // for the book first and stops there.
    auto found = tickets ? std::find_if(tickets->tickets.begin(), tickets->tickets.end(),
                                        [id](const Json& ticket) { return json::readIntLenient(ticket, "id") == id; })
                         : std::vector<Json>::iterator();
    if (!numeric || !tickets || found == tickets->tickets.end()) return demoTicketMessageReply(404, "Ticket not found.");
    Json& ticket = *found;
    if (parts.size() == 1 && request.method == "GET") return FakeResponse::json(200, ticket);
    if (parts.size() == 1 && request.method == "DELETE") {
      // Among the seeds, 5019 is refused because of its order, while the ride ticket 5022 can go.
      if (demoTicketLinkedToOrder(ticket)) return demoTicketMessageReply(405, "Tickets linked to an order cannot be deleted.");
      // Ends the life of both the iterator and the ticket reference, so nothing may use them after
      // this line.
      tickets->tickets.erase(found);
      return FakeResponse::json(200, Json{{"message", "Ticket deleted."}});
    }
    if (parts.size() == 2 && parts[1] == QLatin1String("messages") && request.method == "POST") {
      const Json body = request.json().value_or(Json::object());
      const QString text = json::readTrimmedText(body, "message");
      if (text.isEmpty()) {
        return FakeResponse::json(422, Json{{"message", "The message field is required."},
                                            {"errors", {{"message", Json::array({"The message field is required."})}}}});
      }
      const DemoAccount* account = state->signedInAccount(request);
      Json message = demoTicketMessage(*tickets, json::readIntLenient(account->user, "id"),
                                       json::readText(account->user, "full_name").toUtf8().constData(), text.toStdString(), 0);
      ticket["messages"].push_back(message);
      // A reply reopens a finished ticket: 5003 goes from "resolved" to "open". Other statuses,
      // such as "in_progress", stay as they are.
      if (json::readText(ticket, "status") == QLatin1String("resolved") || json::readText(ticket, "status") == QLatin1String("closed")) {
        ticket["status"] = "open";
      }
      return FakeResponse::json(201, message);
    }
    // Reached when the ticket exists but the method or the rest of the path fits none of the cases
    // above.
    return demoTicketMessageReply(404, "Not Found");
  });
}

}  // namespace kivo::test
