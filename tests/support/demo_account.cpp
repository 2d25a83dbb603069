// The demo customer's own pages: the profile with its edits and picture, rewards with a rating
// task and invites, the wallet with its top-ups and transactions, and the password change. The
// wallet's balance and movements and the points are the customer's money that the rides and the
// checkout change too (DemoState::customerMoney, seeded here).

#include "support/demo_data.h"

#include "core/utils/json_read.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace kivo::test {

namespace {

// Answers the customer's account requests on the fake service from state kept in memory, so that a
// change made by one request shows in the replies after it. Apart from the picture route, a
// handler first looks up the signed-in account and stops with the unauthenticated reply when there
// is none. Coupons, the rating claim and the top-ups live in one book, made when the routes are
// installed and not split by account. Balance, points and their histories live in a record per
// e-mail, reached through customerMoney, which settles rides before it hands the record out. Phone
// and picture are kept in the state's customer profiles.
struct DemoAccountBook {
  // Starts at one, in step with the free delivery redemption already in the seeded points history;
  // each further redemption adds one.
  qint64 coupons = 1;
  bool ratingClaimed = false;
  // Newest first, the order that the top-up route keeps by inserting at the front. These seeded
  // rows carry no id, unlike the ones a request adds.
  Json topups = Json::array({
      Json{{"amount", 200}, {"status", "pending"}, {"provider", "insta"}, {"created_at", "2026-12-14T09:30:00Z"}},
      Json{{"amount", 500}, {"status", "paid"}, {"provider", "wallet"}, {"created_at", "2026-12-10T18:05:00Z"}},
      Json{{"amount", 150}, {"status", "cancelled"}, {"provider", "insta"}, {"created_at", "2026-12-02T12:00:00Z"}},
  });
  // One number serves a request as both top-up id and ticket id, so it moves on only once the
  // request's last use of it is done.
  qint64 nextTicketId = 9101;
};

// Reads both stores and changes neither. The free delivery price of 1000 points and the 50 points
// for the rating are written again as plain numbers in the redeem and claim handlers, so change
// them together. The recent installs agree with the count of 3 and cover a null reward time, an
// empty name and a row with no reward time at all.
Json demoRewards(const DemoAccountBook& book, const DemoState::CustomerMoney& money) {
  return Json{{"data",
               {{"points_balance", money.points},
                {"points_per_egp", 100},
                {"referral_code", "KIVO42"},
                {"referral_referrer_points", 200},
                {"referral_referred_points", 100},
                {"referral_installs_count", 3},
                {"referral_pending_orders_count", 1},
                {"referral_recent_installs",
                 Json::array({Json{{"name", "Mona Adel"}, {"status", "rewarded"}, {"rewarded_at", "2026-12-01 10:00:00"}},
                              Json{{"name", "Karim"}, {"status", "pending"}, {"rewarded_at", nullptr}},
                              Json{{"name", ""}, {"status", "rewarded"}}})},
                {"free_delivery_points", 1000},
                {"free_delivery_orders_remaining", book.coupons},
                {"app_rating_task_points", 50},
                {"app_rating_task_completed", book.ratingClaimed},
                {"history", money.pointsHistory}}}};
}

// The movements' descriptions are the service's, written in the language the client asks for.
Json demoWallet(const DemoAccountBook& book, const DemoState::CustomerMoney& money, bool arabic) {
  // A copy, because the loop rewrites and erases fields. Working on the stored movements would
  // lose the Arabic texts after the first reply.
  Json movements = money.walletMovements;
  for (Json& movement : movements) {
    // Has to come before the erase below. A movement without an Arabic text keeps its English
    // description.
    if (arabic && movement.contains("description_ar")) movement["description"] = movement["description_ar"];
    movement.erase("description_ar");
  }
  // The balance goes out as text with two decimals, 1250.5 as "1250.50", whereas the profile route
  // sends the same balance as a number.
  return Json{{"wallet", {{"balance", QString::number(money.walletBalance, 'f', 2).toStdString()}, {"currency", "EGP"}, {"is_blocked", false}}},
              {"collection_settings", {{"instapay_account", "kivo@instapay"}, {"wallet_number", "01012345678"}}},
              {"topups", book.topups},
              {"transactions", movements}};
}

// What a demo customer holds at the start: the seeded rides history's wallet ride (RK-6903, paid
// a day ago) among the wallet's movements, and the points with their history.
DemoState::CustomerMoney demoCustomerMoneyAtStart(const QDateTime& now) {
  DemoState::CustomerMoney money;
  // Set on its own, not summed from the movements below, which come to 424.
  money.walletBalance = 1250.50;
  // Newest first, as moveWallet keeps it. The ride is dated from the given time: one day back,
  // then 3 hours back and 25 minutes forward, so 1 day, 2 hours and 35 minutes before it. The
  // top-up and the adjustment have fixed dates, and the refund has no date, so a reader of this
  // list must cope with a missing created_at.
  money.walletMovements = Json::array(
      {Json{{"amount", -96}, {"transaction_type", "ride_payment"}, {"description", "Ride RK-6903"}, {"description_ar", "مشوار RK-6903"},
            {"created_at", now.addDays(-1).addSecs(-3 * 3600 + 25 * 60).toUTC().toString(Qt::ISODate).toStdString()}},
       Json{{"amount", 0}, {"transaction_type", "adjustment"}, {"description", "Balance adjustment"}, {"description_ar", "تسوية الرصيد"},
            {"created_at", "2026-12-12T10:00:00Z"}},
       Json{{"amount", 500}, {"transaction_type", "topup"}, {"description", "Wallet top-up"}, {"description_ar", "شحن المحفظة"},
            {"created_at", "2026-12-10T18:10:00Z"}},
       Json{{"amount", 20}, {"transaction_type", "refund"}, {"description", "Refund for order #2107"},
            {"description_ar", "استرداد قيمة الطلب #2107"}}});
  money.points = 1240;
  // Like the wallet, the points balance stands apart from its history, whose entries sum to -680.
  // Among them are a null order_id and a zero change with an empty description.
  money.pointsHistory = Json::array({
      Json{{"points", 120}, {"type", "order_earned"}, {"description", "Points earned on order #2107"}, {"order_id", nullptr}},
      Json{{"points", 200}, {"type", "referral_earned"}, {"description", "Invited a friend"}},
      Json{{"points", -1000}, {"type", "free_delivery_redeemed"}, {"description", "Free delivery coupon"}},
      Json{{"points", 0}, {"type", "admin_credit"}, {"description", ""}},
  });
  return money;
}

}  // namespace

// The handlers hold shared pointers by value, so the book outlives this call for as long as they
// do. Calling this again makes a fresh book with the seeded top-ups, while balances and points
// stay with the state.
void installDemoAccountRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  auto book = std::make_shared<DemoAccountBook>();
  service.on("GET", QStringLiteral("/api/customer/rewards"), [state, book](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    // Going through customerMoney settles rides first, so the points and history shown include
    // whatever that settling changed.
    return FakeResponse::json(200, demoRewards(*book, state->customerMoney(account->email)));
  });
  // Only acknowledges the install: no counter moves, and the rewards page goes on showing the
  // fixed referral figures.
  service.on("POST", QStringLiteral("/api/customer/rewards/mark-referral-install"), [state](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    return FakeResponse::json(200, Json{{"message", "Install recorded."}});
  });
  service.on("POST", QStringLiteral("/api/customer/rewards/redeem-free-delivery"), [state, book](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    // Held by reference so that the deduction lands in the shared record and not in a copy.
    DemoState::CustomerMoney& money = state->customerMoney(account->email);
    // Checked before anything changes, so a refusal leaves points, coupons and history as they
    // were. From the starting 1240 points one redemption leaves 240, and a second is refused
    // unless more points have come in.
    if (money.points < 1000) return FakeResponse::json(422, Json{{"message", "Not enough points."}});
    money.points -= 1000;
    book->coupons += 1;
    // The balance and its history entry change together, the newest entry at the front, as
    // movePoints does it.
    money.pointsHistory.insert(money.pointsHistory.begin(),
                               Json{{"points", -1000}, {"type", "free_delivery_redeemed"}, {"description", "Free delivery coupon"}});
    return FakeResponse::json(200, Json{{"data", {{"points_balance", money.points},
                                                  {"free_delivery_orders_remaining", book->coupons},
                                                  {"points_spent", 1000}}}});
  });
  service.on("POST", QStringLiteral("/api/customer/rewards/claim-app-rating"), [state, book](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    // The claim pays once per book: the flag set below makes a repeat end here, before the points
    // are touched.
    if (book->ratingClaimed) return FakeResponse::json(422, Json{{"message", "Already claimed."}});
    DemoState::CustomerMoney& money = state->customerMoney(account->email);
    book->ratingClaimed = true;
    // Must equal the app_rating_task_points that demoRewards announces, as well as the amount in
    // the history entry and the reply.
    money.points += 50;
    money.pointsHistory.insert(money.pointsHistory.begin(), Json{{"points", 50}, {"type", "app_rating_task"}, {"description", "Rated the app"}});
    return FakeResponse::json(200, Json{{"data", {{"points_balance", money.points}, {"points_awarded", 50},
                                                  {"app_rating_task_completed", true}}}});
  });
  service.on("GET", QStringLiteral("/api/customer/wallet"), [state, book](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    return FakeResponse::json(200, demoWallet(*book, state->customerMoney(account->email), demoAnswersInArabic(request)));
  });
  // A request waits for review: it joins the list as pending, with a support ticket to follow.
  service.on("POST", QStringLiteral("/api/customer/wallet/topup-request"), [state, book](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    QString amount;
    QString method;
    bool receipt = false;
    // Parts may come in any order and unknown names are passed over; if a name is repeated, the
    // last one counts. Of the receipt only its presence is kept, and an empty file counts as none.
    for (const MultipartPart& part : request.parts) {
      if (part.name == "amount") amount = QString::fromUtf8(part.body);
      if (part.name == "method") method = QString::fromUtf8(part.body);
      if (part.name == "receipt") receipt = !part.body.isEmpty();
    }
    // An amount that does not parse becomes 0 and so falls under the minimum check, which saves a
    // separate error for it.
    const double value = json::parseDecimalNumber(amount).value_or(0);
    // Exactly 10 is accepted. When both the amount and the receipt fail, the message speaks of the
    // amount.
    if (value < 10 || !receipt) {
      return FakeResponse::json(422, Json{{"message", value < 10 ? "The amount must be at least 10." : "The receipt field is required."}});
    }
    // No money moves here: the wallet balance stays as it is while the request is pending. The
    // method is stored as the provider just as it was sent.
    Json topup{{"id", book->nextTicketId}, {"amount", value}, {"status", "pending"}, {"provider", method.toStdString()},
               {"created_at", state->now().toUTC().toString(Qt::ISODate).toStdString()}};
    // At the front, so that the wallet page lists the newest request first.
    book->topups.insert(book->topups.begin(), topup);
    // The ticket that follows the request, among the customer's tickets (newest first).
    if (std::vector<Json>* tickets = state->customerSupportTickets ? state->customerSupportTickets() : nullptr) {
      // Looked up again because the check at the top of the handler kept no pointer. That check
      // has already turned away a request without an account.
      const DemoAccount* account = state->signedInAccount(request);
      // Taken from the top-up so that ticket, message and top-up bear the same time; a second
      // reading of the clock could differ.
      const std::string when = topup["created_at"].get<std::string>();
      // Serves as both the ticket's description and its first message. The amount is quoted as the
      // customer typed it, not as the parsed number.
      const std::string text = "Wallet top-up request\nTopup ID: " + std::to_string(book->nextTicketId) + "\nAmount: " +
                               amount.toStdString() + "\nMethod: " + method.toStdString();
      // The message id is the ticket id times ten, so ticket 9101 opens with message 91010 and
      // ticket 9102 with 91020, and first messages never share an id.
      tickets->insert(tickets->begin(),
                      Json{{"id", book->nextTicketId},
                           {"subject", "Wallet top-up request"},
                           {"description", text},
                           {"status", "open"},
                           {"priority", "normal"},
                           {"category", "wallet"},
                           {"created_at", when},
                           {"messages", Json::array({Json{{"id", book->nextTicketId * 10},
                                                          {"message", text},
                                                          {"sender_id", json::readIntLenient(account->user, "id")},
                                                          {"sender", {{"full_name", json::readText(account->user, "full_name").toStdString()}}},
                                                          {"created_at", when}}})}});
    }
    const char* received = demoAnswersInArabic(request) ? "تم استلام طلب الشحن وسنراجعه قريباً."
                                                        : "Top-up request received. We will review it shortly.";
    // The number advances only here, after the top-up and the ticket have used it: the first reply
    // says 9101 and the next request gets 9102. Moving the increment up would give the ticket or
    // the reply another number than the top-up. Refused requests use up no number.
    return FakeResponse::json(201, Json{{"message", received},
                                        {"ticket_id", book->nextTicketId++}, {"topup", topup}});
  });
  service.on("POST", QStringLiteral("/api/profile/change-password"), [state](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    // A body that is not JSON becomes an empty object, so its fields read as empty and go through
    // the checks below like missing ones.
    const Json body = request.json().value_or(Json::object());
    // A missing field and one that is not a string both read as empty, which keeps the string
    // conversion from throwing on a number or null.
    const auto text = [&body](const char* key) {
      const auto it = body.find(key);
      return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
    };
    // The current password is checked first, so a wrong one is reported alone even when the new
    // one would fail too.
    if (text("current_password") != account->password) {
      return FakeResponse::json(422, Json{{"message", "The given data was invalid."},
                                          {"errors", {{"current_password", {"The current password is incorrect."}}}}});
    }
    // The new password needs at least 8 characters and an identical confirmation; both rules share
    // one answer.
    if (text("password").size() < 8 || text("password") != text("password_confirmation")) {
      return FakeResponse::json(422, Json{{"message", "The given data was invalid."},
                                          {"errors", {{"password", {"The password confirmation does not match."}}}}});
    }
    // The change goes through the state by e-mail, as the account in hand is const.
    state->setPassword(account->email, text("password"));
    return FakeResponse::json(200, Json{{"message", "Password changed successfully."}});
  });

  service.on("GET", QStringLiteral("/api/customer/profile"), [state](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    // value() gives a default profile when nothing has been saved, and reading the page adds no
    // entry.
    const DemoState::CustomerProfile saved = state->customerProfiles().value(account->email);
    // Stays null until a picture is saved, so the client gets a null avatar_url and not an empty
    // address.
    Json avatar;
    if (!saved.avatar.isEmpty()) {
      // Built on the request's own Host header, so the picture is fetched from where the client
      // already reached the service. The version in the path gives each upload a new address,
      // which keeps a cache from showing the old picture. Version 2 for account id 7 ends in
      // /storage/profile/avatar-2?account=7, and the storage route goes by the account alone.
      avatar = (QStringLiteral("http://") + QString::fromUtf8(request.header("Host")) + QStringLiteral("/storage/profile/avatar-") +
                QString::number(saved.avatarVersion) + QStringLiteral("?account=") +
                QString::number(json::readIntLenient(account->user, "id")))
                   .toStdString();
    }
    Json user{{"id", account->user.value("id", Json())}, {"full_name", account->user.value("full_name", Json())},
              {"email", account->email.toStdString()},
              {"phone", saved.phone.isEmpty() ? Json() : Json(saved.phone.toStdString())}, {"avatar_url", avatar}};
    // The test is whether the account has an entry, so an own list that is empty still counts and
    // shows zero orders. Without an entry the shared customer orders are used.
    const auto own = state->ownCustomerOrders().constFind(account->email);
    const Json& orders = own != state->ownCustomerOrders().cend() ? *own : state->customerOrders();
    double spent = 0;
    for (const Json& order : orders) {
      // Only delivered orders add to the sum, while the order count takes them all: one delivered
      // for 120 and one cancelled for 80 give 2 orders and 120 spent.
      if (json::readText(order, "status") == QLatin1String("delivered")) spent += json::readDoubleLenient(order, "customer_total");
    }
    return FakeResponse::json(200, Json{{"user", user},
                                        {"stats", {{"orders", static_cast<qint64>(orders.size())}, {"total_spent", spent},
                                                   {"loyalty", "Silver"}}},
                                        {"wallet", {{"balance", state->customerMoney(account->email).walletBalance}, {"is_blocked", false}}}});
  });
  // The multipart update ("_method" PUT): a name, an Egyptian mobile phone and a picture stay for
  // the run; the e-mail is the sign-in name of the demo and does not change.
  service.on("POST", QStringLiteral("/api/profile/me"), [state](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account) return demoUnauthenticated();
    // A copy of the key, so the loop does not read it through the account while setUserField
    // changes that account's record.
    const QString email = account->email;
    // The index operator creates an empty profile at the first update, and the reference lets the
    // parts below write straight into it.
    DemoState::CustomerProfile& saved = state->customerProfiles()[email];
    // Parts are applied one by one as they arrive. Names other than the three handled here,
    // "_method" among them, are passed over.
    for (const MultipartPart& part : request.parts) {
      // Trimmed text for the phone and the name. The picture below takes the raw bytes, which
      // decoding or trimming would damage.
      const QString value = QString::fromUtf8(part.body).trimmed();
      if (part.name == "phone") {
        // Eleven digits: 01, then 0, 1, 2 or 5, then eight more. 01012345678 passes; 01312345678
        // and +201012345678 do not.
        static const QRegularExpression local(QStringLiteral("^01[0125]\\d{8}$"));
        if (!local.match(value).hasMatch()) {
          return FakeResponse::json(422, Json{{"message", "The phone field format is invalid."},
                                              {"errors", {{"phone", Json::array({"The phone field format is invalid."})}}}});
        }
        saved.phone = value;
      } else if (part.name == "full_name") {
        // The name belongs to the account's user record, not to the saved profile, because the
        // profile page and the ticket's sender read it from there.
        state->setUserField(email, "full_name", value.toStdString());
      } else if (part.name == "profile_image") {
        // An empty part leaves no picture: the profile then gives a null address and the storage
        // route a 404.
        saved.avatar = part.body;
        saved.avatarType = part.contentType.isEmpty() ? QStringLiteral("image/jpeg") : QString::fromUtf8(part.contentType);
        // Raised with each upload so that the picture's address changes with it.
        ++saved.avatarVersion;
      }
    }
    return FakeResponse::json(200, Json{{"message", "Profile updated."}});
  });
  // The picture of the account the address names, the demo customer's when it names none.
  service.on("GET", QStringLiteral("/storage/profile/*"), [state](const RecordedRequest& request) {
    // Replaced only when an account's id matches, so an unknown id gets the demo customer's
    // picture just as a missing one does. The account comes from the address, not from a sign-in.
    QString email = QString::fromLatin1(kDemoCustomerEmail);
    const QString named = request.queryValue(QStringLiteral("account")).value_or(QString());
    for (const DemoAccount& account : state->accounts()) {
      if (!named.isEmpty() && QString::number(json::readIntLenient(account.user, "id")) == named) email = account.email;
    }
    const DemoState::CustomerProfile saved = state->customerProfiles().value(email);
    if (saved.avatar.isEmpty()) return FakeResponse::json(404, Json{{"message", "Not Found"}});
    // Sent with the content type stored at the upload, since the address has no file extension to
    // tell it by.
    return FakeResponse::text(200, saved.avatar, saved.avatarType.toUtf8());
  });
  // The demo keeps its account so that it can be tried again: the deletion is only answered.
  service.on("DELETE", QStringLiteral("/api/profile/me"), [state](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    return FakeResponse::json(200, Json{{"message", "Account deleted."}});
  });
}

// The amount is signed, negative for a payment. No lower limit is applied, so a caller that must
// not overdraw has to check the balance first.
void DemoState::CustomerMoney::moveWallet(double amount, const char* type, const std::string& description,
                                          const std::string& arabicDescription, const QDateTime& at) {
  // Rounded to two decimals at each step so that binary fractions do not pile up: 0.1 + 0.2 gives
  // 0.30000000000000004, which is stored as 0.3.
  walletBalance = std::round((walletBalance + amount) * 100) / 100;
  // At the front to keep the list newest first. Both languages are stored because the choice is
  // made per request, in demoWallet.
  walletMovements.insert(walletMovements.begin(), Json{{"amount", amount}, {"transaction_type", type}, {"description", description},
                                                       {"description_ar", arabicDescription},
                                                       {"created_at", at.toUTC().toString(Qt::ISODate).toStdString()}});
}

// Takes a signed change and sets no floor, so the caller checks for enough points beforehand. The
// entry carries no date; its place at the front is what marks it as the newest.
void DemoState::CustomerMoney::movePoints(qint64 change, const char* type, const std::string& description) {
  points += change;
  pointsHistory.insert(pointsHistory.begin(), Json{{"points", change}, {"type", type}, {"description", description}});
}

// The way to the money record of an account, which is created with the starting amounts at the
// first call for an e-mail. The result is a reference into the state, so changes made through it
// last.
DemoState::CustomerMoney& DemoState::customerMoney(const QString& email) {
  // Settling a ride changes this record itself, so the rides routes come back here meanwhile.
  if (settleCustomerRides && !m_settlingRides) {
    // While the flag is up, a nested call skips this block and goes straight to the record.
    // Without it, settling and customerMoney would call each other without end.
    m_settlingRides = true;
    settleCustomerRides(email);
    m_settlingRides = false;
  }
  // Looked up after the settling, which may itself have created this record through a nested call;
  // an iterator taken earlier could be out of date.
  auto it = m_customerMoney.find(email);
  if (it == m_customerMoney.end()) it = m_customerMoney.insert(email, demoCustomerMoneyAtStart(now()));
  return *it;
}

}  // namespace kivo::test
