// The delivery worker's money and account over the demo service: for the demo delivery worker and
// the office driver, each a wallet with its movements (credits and debits, completed, pending and
// failed), top-up requests (a transfer adds a pending credit, a card request answers with a payment
// intent and its confirmation a completed credit), the cash owed to two stores (due, remitted and
// confirmed; remitting marks an order remitted), four feedbacks with replies, and the profile with
// its payout details and documents, whose save stays for the run (a new password included).

#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTime>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kivo::test {

namespace {

// What one account's money and profile pages show. The defaults make a valid empty wallet, which
// is what the office manager gets apart from a profile.
struct DemoDeliveryWallet {
  // After seeding this changes only through demoDeliveryMove, which records a movement with it, so
  // the newest completed movement and the balance agree.
  double balance = 0;
  double minAllowed = 0;
  double creditRemaining = 0;
  // The office driver's cash goes to the office, not to stores: what they hold for it.
  std::optional<double> officeCash;
  bool platformCommission = true;  // an office driver's commission is the office's, at the day's settlement
  // Added to the fixed fee total in demoDeliverySummary, so the earnings grow with each paid
  // delivery.
  double deliveredFees = 0;        // the fees of the orders delivered during the run
  // Newest first: later movements are inserted at the front.
  Json transactions = Json::array();
  Json stores = Json::array();  // as GET /delivery/cash/remittances lists them, totals worked out on reading
  Json feedbacks = Json::array();
  Json profile = Json::object();
  // Starts above the seeded ids (7212 and 7102 are the highest), so a new movement cannot repeat
  // one in its own wallet. Each wallet counts separately.
  int nextTransaction = 7300;
  int nextIntent = 1;
};

// The platform's commission on a delivery fee, which an independent delivery worker pays from the
// wallet when the order is delivered.
constexpr double kDemoPlatformDeliveryCommission = 0.10;

// Shared by the finance routes and, weakly, by the functions placed in the state. Wallets are
// added only while seeding; a later insertion could move the entries that walletOf hands out
// pointers to.
struct DemoDeliveryMoneyBook {
  std::function<QDateTime()> now;  // the demo service's clock
  QHash<QString, DemoDeliveryWallet> wallets;  // by account e-mail

  // A moment `minutesAgo` before now as the finance pages write it, in Cairo's time.
  std::string when(qint64 minutesAgo) const {
    // toLocalTime uses the time zone of the running process, so the text is in Cairo's time only
    // while that zone is Cairo's.
    return now().addSecs(-60 * minutesAgo).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
  }
  // The same, `daysAgo` days back at `time` of that day (at most now).
  std::string whenOn(int daysAgo, QTime time) const {
    const QDateTime local = now().toLocalTime();
    // The cap matters for today's entries: a feedback dated today at 20:10 would lie in the future
    // at 09:00, so it is written as 09:00 instead. The text has no zone or seconds.
    return std::min(QDateTime(local.date().addDays(-daysAgo), time), local).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
  }
};

// `amount` is positive in both directions, with `type` telling credit from debit, and `balance` is
// the wallet's after the movement. An empty description leaves the key out, so a page can be tried
// with a movement that has none.
Json demoDeliveryMovement(int id, const std::string& date, const char* type, double amount, double balance, const char* status,
                          const std::string& description) {
  Json movement{{"id", id}, {"date", date}, {"type", type}, {"amount", amount}, {"balance", balance}, {"status", status}};
  if (!description.empty()) movement["description"] = description;
  return movement;
}

// A null reply leaves the key out, which marks a feedback not answered yet; the reply route adds
// it.
Json demoDeliveryFeedback(const DemoDeliveryMoneyBook& book, int id, const char* customer, int rating, const char* comment, const char* reply,
                          int daysAgo) {
  Json row{{"id", id}, {"customer", customer}, {"rating", rating}, {"comment", comment}, {"date", book.whenOn(daysAgo, QTime(20, 10))}};
  if (reply) row["reply"] = reply;
  return row;
}

// The same payout details, documents and picture serve each account; only the arguments differ.
// The expiry status and the summary's counts are written by hand, not worked out from the dates:
// moving the licence's expiry, 24 days ahead, means checking `expiring_soon` and the count of 1 as
// well.
Json demoDeliveryProfile(const DemoDeliveryMoneyBook& book, const char* id, const char* name, const char* email, const char* phone,
                         const char* vehicle, double rating) {
  return Json{{"user", {{"id", id}, {"full_name", name}, {"email", email}, {"phone", phone},
                        {"profile_image", "/storage/demo-delivery/profile.svg"}}},
              {"vehicle_type", vehicle},
              {"has_vehicle_license", true},
              {"rating_avg", rating},
              {"is_active", true},
              {"availability_status", "online"},
              {"has_profile", true},
              {"shift_started_at", book.now().toUTC().addSecs(-3 * 3600).toString(Qt::ISODate).toStdString()},
              {"payout",
               {{"preferred_method", "wallet"},
                {"bank_account", ""},
                {"wallet_number", "01005556677"},
                {"wallet_provider", "Vodafone Cash"},
                {"account_name", name},
                {"is_configured", true}}},
              {"documents",
               Json::array({Json{{"doc_type", "driving_license"},
                                 {"doc_number", "DL-4471029"},
                                 {"status", "approved"},
                                 {"expiry_date", book.now().toLocalTime().date().addDays(24).toString(Qt::ISODate).toStdString()},
                                 {"expiry_status", "expiring_soon"}},
                            Json{{"doc_type", "national_id"}, {"doc_number", "29801011234567"}, {"status", "approved"},
                                 {"expiry_status", "valid"}}})},
              {"documents_summary", {{"expired_count", 0}, {"expiring_soon_count", 1}, {"pending_count", 0}}}};
}

// The movements of a wallet, newest first, whose balances lead to `balance`: each completed one
// moves the balance, a pending or failed one leaves it as it was.
struct DemoDeliveryMovementSeed {
  const char* type;
  double amount;
  const char* status;
  std::string description;
};

// Walks back in time from the final balance, so `wallet.balance` must be set first and the seeds
// given newest first. For the worker at 320.5: the pending top-up shows 320.5 and changes nothing;
// the commission of 2.5 shows 320.5 and leaves 323 before it; the fee of 25 shows 323 and leaves
// 298 before that; the bonus of 50 shows 298.
void demoDeliverySeedMovements(DemoDeliveryWallet& wallet, const std::vector<std::pair<std::string, DemoDeliveryMovementSeed>>& seeds, int firstId) {
  double balance = wallet.balance;
  int id = firstId;
  for (const auto& [date, seed] : seeds) {
    // Ids count down with age, so the worker's twelve movements run from 7212 to 7201. Only the
    // shown balance is rounded to cents; the running one keeps its precision.
    wallet.transactions.push_back(demoDeliveryMovement(id--, date, seed.type, seed.amount, std::round(balance * 100) / 100, seed.status, seed.description));
    // Undoes the movement to reach the balance before it, hence the reversed signs: a credit is
    // subtracted, a debit added back.
    if (std::string(seed.status) == "completed") balance += std::string(seed.type) == "credit" ? -seed.amount : seed.amount;
  }
}

// The cash of a delivered order that its store is owed: the value of its items alone, that is what
// the customer paid less the delivery and service fees, with the points discount the platform makes
// good.
double demoDeliveryItemsValue(const Json& order) {
  // Order 9090 gives 150 - 25 - 5 = 120, and 9104, with a discount of 15, gives 410 - 35 - 5 + 15
  // = 385. A missing field counts as 0.
  return order.value("amount", 0.0) - order.value("delivery_fee", 0.0) - order.value("service_fee", 0.0) +
         order.value("reward_discount_amount", 0.0);
}

// The amount is worked out once, here; a later change to the order does not reach it.
// `remittedDaysAgo` has no effect for a due order.
Json demoDeliveryCashOrder(const DemoDeliveryMoneyBook& book, const Json& order, const char* status, int remittedDaysAgo) {
  const std::int64_t id = order.value("id", std::int64_t(0));
  Json cash{{"order_id", id},
            {"display_id", order.value("display_id", Json(""))},
            {"amount", demoDeliveryItemsValue(order)},
            {"status", status}};
  // Any status but due has been handed over, so a confirmed order gets both times: remitted at
  // 18:20 and confirmed at 21:05 of the same day.
  if (std::string(status) != "due") cash["remitted_at"] = book.whenOn(remittedDaysAgo, QTime(18, 20));
  if (std::string(status) == "confirmed") cash["confirmed_at"] = book.whenOn(remittedDaysAgo, QTime(21, 5));
  return cash;
}

// The worker's delivered orders by id, as the orders' list sends them.
Json demoDeliveryOrderRow(const Json& rows, std::int64_t id) {
  for (const Json& row : rows) {
    if (row.value("id", std::int64_t(0)) == id) return row;
  }
  // An unknown id gives an empty object rather than an error, and the readers' defaults then turn
  // its fee and amount into 0.
  return Json::object();
}

void seedDemoDeliveryWallets(DemoDeliveryMoneyBook& book, const Json& orders) {
  // Each wallet is filled completely before the next is created: operator[] inserts a missing
  // entry, and an insertion may move the others and leave this reference dangling.
  DemoDeliveryWallet& worker = book.wallets[QString::fromLatin1(kDemoDeliveryEmail)];
  // Set before demoDeliverySeedMovements, which counts back from it.
  worker.balance = 320.5;
  worker.creditRemaining = 150;
  // What the finance page shows of a delivered order: its fee, and the platform's commission on it.
  const auto fee = [&orders](std::int64_t id) { return demoDeliveryOrderRow(orders, id).value("delivery_fee", 0.0); };
  // Rounded to cents, as the delivery itself does: a fee of 26 gives 2.6.
  const auto commission = [&fee](std::int64_t id) { return std::round(fee(id) * kDemoPlatformDeliveryCommission * 100) / 100; };
  // Takes the time as minutes since midnight: 19 * 60 + 42 is 19:42.
  const auto delivered = [&book](int daysAgo, int minutes) { return book.whenOn(daysAgo, QTime(0, 0).addSecs(60 * minutes)); };
  // The fees and commissions come from the orders' own rows, so the wallet and the order pages
  // show the same figures. A commission is dated one minute after its fee and therefore stands
  // above it. The days must match those seedDemoDelivery gives the orders: 9090 yesterday, 9089
  // two days ago, 9088 three.
  demoDeliverySeedMovements(worker,
                            {{book.when(35), {"credit", 200, "pending", "Wallet top-up via InstaPay"}},
                             {delivered(1, 19 * 60 + 42), {"debit", commission(9090), "completed", "Platform commission for order D-9090"}},
                             {delivered(1, 19 * 60 + 41), {"credit", fee(9090), "completed", "Delivery fee for order D-9090"}},
                             {delivered(1, 18 * 60 + 10), {"credit", 50, "completed", "Weekly bonus"}},
                             {delivered(2, 20 * 60 + 50), {"debit", 25, "failed", "Late delivery fine"}},
                             {delivered(2, 19 * 60 + 26), {"debit", commission(9089), "completed", "Platform commission for order D-9089"}},
                             {delivered(2, 19 * 60 + 25), {"credit", fee(9089), "completed", "Delivery fee for order D-9089"}},
                             {delivered(3, 17 * 60 + 11), {"debit", commission(9088), "completed", "Platform commission for order D-9088"}},
                             {delivered(3, 17 * 60 + 10), {"credit", fee(9088), "completed", "Delivery fee for order D-9088"}},
                             {delivered(3, 16 * 60), {"debit", 40, "completed", "Deduction: damaged item"}},
                             {delivered(4, 12 * 60 + 30), {"credit", 150, "completed", "Wallet top-up via wallet transfer"}},
                             {delivered(5, 17 * 60 + 45), {"credit", 28, "completed", ""}}},
                            7212);
  const auto cash = [&](std::int64_t id, const char* status, int remittedDaysAgo) {
    return demoDeliveryCashOrder(book, demoDeliveryOrderRow(orders, id), status, remittedDaysAgo);
  };
  // Due are 120 and 139 at the bakery and 215 and 234 at the grocer, 708 together; 158 is remitted
  // and 177 confirmed. The store names must equal the orders' `pickup_name`, since a later
  // delivery finds its store by that text. The cancelled order 9086 is in neither list, as no cash
  // was collected for it.
  worker.stores = Json::array(
      {Json{{"seller_id", demoStoreSellerId("Fresh Bakery")},
            {"store_name", "Fresh Bakery"},
            {"orders", Json::array({cash(9090, "due", 0), cash(9089, "due", 0), cash(9088, "remitted", 2)})}},
       Json{{"seller_id", demoStoreSellerId("Green Grocer")},
            {"store_name", "Green Grocer"},
            {"orders", Json::array({cash(9087, "confirmed", 3), cash(9085, "due", 0), cash(9084, "due", 0)})}}});
  // The ratings average (5 + 4 + 5 + 3) / 4 = 4.25, while the profile's 4.3 is a separate number;
  // keep them close when changing either. The third has an empty comment and only the first a
  // reply, so these cases can be shown too.
  worker.feedbacks = Json::array(
      {demoDeliveryFeedback(book, 801, "Mona Adel", 5, "Very fast and polite, the bread was still warm.", "Thank you, Mona!", 0),
       demoDeliveryFeedback(book, 802, "Karim Samir", 4, "Good delivery, called before arriving.", nullptr, 1),
       demoDeliveryFeedback(book, 803, "Nour Hassan", 5, "", nullptr, 2),
       demoDeliveryFeedback(book, 804, "Omar Fathy", 3, "Took a while to find the building.", nullptr, 4)});
  worker.profile = demoDeliveryProfile(book, "3002", "Omar Fathy", kDemoDeliveryEmail, "+20 100 555 6677", "Motorcycle", 4.3);

  DemoDeliveryWallet& driver = book.wallets[QString::fromLatin1(kDemoDriverEmail)];
  driver.balance = 145;
  // Having a value here, even 0, is what makes a wallet an office driver's: the summary reports it
  // as the cash on hand, and deliveries add to it instead of to a store's debt.
  driver.officeCash = 620;
  driver.platformCommission = false;
  // Counted back from 145: the fee of 26 shows 145, the commission of 6 shows 119, and the pending
  // top-up shows 125, the balance before that commission.
  demoDeliverySeedMovements(driver,
                            {{book.when(50), {"credit", 26, "completed", "Delivery fee for order D-9104"}},
                             {book.whenOn(1, QTime(19, 0)), {"debit", 6, "completed", "Office commission"}},
                             {book.whenOn(2, QTime(10, 0)), {"credit", 100, "pending", "Wallet top-up via InstaPay"}}},
                            7102);
  driver.stores = Json::array();
  driver.feedbacks = Json::array({demoDeliveryFeedback(book, 811, "Salma Ali", 5, "Great service.", nullptr, 1)});
  driver.profile = demoDeliveryProfile(book, "3006", "Karim Mostafa", kDemoDriverEmail, "01223334455", "Motorcycle", 4.7);

  // The office manager's navigation has the delivery profile page too; its wallet stays empty.
  DemoDeliveryWallet& manager = book.wallets[QString::fromLatin1(kDemoOfficeEmail)];
  // Creating the entry is what lets the manager in: walletOf refuses an account without one.
  manager.profile = demoDeliveryProfile(book, "3003", "Hany Said", kDemoOfficeEmail, "01001112233", "Car", 4.9);
}

// Moves the wallet by `amount` with a completed movement of `description` at now.
void demoDeliveryMove(const DemoDeliveryMoneyBook& book, DemoDeliveryWallet& wallet, double amount, const std::string& description) {
  // `amount` is signed, negative for a debit. Rounding at each step keeps binary fractions from
  // adding up over many movements. The balance is changed before the movement is written, because
  // the movement shows the balance after it.
  wallet.balance = std::round((wallet.balance + amount) * 100) / 100;
  wallet.transactions.insert(wallet.transactions.begin(), demoDeliveryMovement(wallet.nextTransaction++, book.when(0), amount < 0 ? "debit" : "credit",
                                                                               std::abs(amount), wallet.balance, "completed", description));
}

// The stores with their totals worked out from their orders, the cash still to remit and the cash
// remitted (confirmed or not).
Json demoDeliveryStoresWithTotals(const Json& stores, double* due, double* remitted = nullptr) {
  // For the worker's seeded stores `due` becomes 708 and `remitted` 158 + 177 = 335.
  Json listed = Json::array();
  *due = 0;
  double handed = 0;
  // Taken by value, so the totals go into the answer and not into the kept wallet, where they
  // would be out of date after the next remittance.
  for (Json store : stores) {
    double totals[3] = {0, 0, 0};
    for (const Json& order : store["orders"]) {
      const std::string status = order.value("status", "");
      const double amount = order.value("amount", 0.0);
      // A status that is neither due nor remitted is counted as confirmed.
      totals[status == "due" ? 0 : status == "remitted" ? 1 : 2] += amount;
    }
    store["totals"] = {{"due", totals[0]}, {"remitted", totals[1]}, {"confirmed", totals[2]}};
    *due += totals[0];
    handed += totals[1] + totals[2];
    listed.push_back(std::move(store));
  }
  // A caller that needs only the cash still due leaves this pointer out.
  if (remitted) *remitted = handed;
  return listed;
}

// The wallet's summary as the finance page reads it: the cash remitted is the remittances'.
Json demoDeliverySummary(const DemoDeliveryWallet& wallet) {
  double due = 0;
  double remitted = 0;
  // Only the two sums are wanted here; the returned list is dropped.
  demoDeliveryStoresWithTotals(wallet.stores, &due, &remitted);
  if (wallet.officeCash) due = *wallet.officeCash;
  // A balance below zero is shown as it is, but nothing is then available. The bonus, deductions
  // and fines are fixed figures, not summed from the movements. The two cash limits are repeated
  // in the remittances route and must stay equal to these.
  return Json{{"balance", wallet.balance},
              {"available", std::max(0.0, wallet.balance)},
              {"min_allowed_balance", wallet.minAllowed},
              {"credit_remaining", wallet.creditRemaining},
              {"cash_on_hand", due},
              {"cash_on_hand_limit", 2000},
              {"seller_pending_cash_confirmation_limit", 1500},
              {"earnings_breakdown",
               {{"delivery_fees", 1840 + wallet.deliveredFees}, {"bonus", 150}, {"deductions", 40}, {"fines", 25}, {"remitted_cash", std::round(remitted * 100) / 100}}}};
}

// Drawn in code so that the demo needs no image file; demoDeliveryProfile gives each account this
// same picture's path.
QByteArray demoDeliveryProfilePicture() {
  return QByteArrayLiteral(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"400\" viewBox=\"0 0 1024 400\">"
      "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
      "<stop offset=\"0\" stop-color=\"#0EA5E9\"/><stop offset=\"1\" stop-color=\"#1E3A8A\"/></linearGradient></defs>"
      "<rect width=\"1024\" height=\"400\" fill=\"url(#g)\"/>"
      "<circle cx=\"512\" cy=\"150\" r=\"70\" fill=\"#FFFFFF\" fill-opacity=\"0.85\"/>"
      "<rect x=\"392\" y=\"240\" width=\"240\" height=\"120\" rx=\"60\" fill=\"#FFFFFF\" fill-opacity=\"0.85\"/></svg>");
}

}  // namespace

void installDemoDeliveryFinanceRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  const auto book = std::make_shared<DemoDeliveryMoneyBook>();
  // Comes before the seeding, which dates its entries with this clock.
  book->now = state->now;
  // The rows are read once, as a copy; later deliveries arrive through `deliveryDelivered`. If the
  // orders are not installed yet, the array is empty and the seeded fees and cash come out as 0.
  seedDemoDeliveryWallets(*book, state->deliveryOrderRows ? state->deliveryOrderRows() : Json::array());
  // Null both for a signed-out request and for an account without a wallet, and the routes answer
  // the two alike. The pointer is meant for the current request.
  const auto walletOf = [state, book](const RecordedRequest& request) -> DemoDeliveryWallet* {
    const DemoAccount* who = state->signedInAccount(request);
    if (!who) return nullptr;
    // find, not operator[], which would create an empty wallet for whoever asks.
    const auto found = book->wallets.find(who->email);
    return found == book->wallets.end() ? nullptr : &found.value();
  };

  service.on("GET", QStringLiteral("/api/delivery/finance"), [walletOf](const RecordedRequest& request) {
    DemoDeliveryWallet* wallet = walletOf(request);
    if (!wallet) return demoUnauthenticated();
    return FakeResponse::json(200, Json{{"summary", demoDeliverySummary(*wallet)}, {"transactions", wallet->transactions}});
  });
  // The home reads the same wallet, cash and rating; the state holds this, so only weakly.
  state->deliveryMoney = [book = std::weak_ptr<DemoDeliveryMoneyBook>(book)](const QString& email) -> std::optional<Json> {
    const std::shared_ptr<DemoDeliveryMoneyBook> held = book.lock();
    // When the book is gone there is no map to search, so a default iterator stands in; the next
    // line tests `held` first and so never compares it. `held` also keeps the book alive until the
    // function returns.
    const auto found = held ? held->wallets.constFind(email) : QHash<QString, DemoDeliveryWallet>::const_iterator();
    if (!held || found == held->wallets.constEnd()) return std::nullopt;
    Json money = demoDeliverySummary(*found);
    // The rating is the profile's own figure, not the average of the feedbacks.
    money["rating_avg"] = found->profile.value("rating_avg", Json(0));
    return money;
  };
  // The amount is signed as in demoDeliveryMove. False means that the account has no wallet or the
  // book is gone, and that nothing was moved.
  state->moveDeliveryWallet = [book = std::weak_ptr<DemoDeliveryMoneyBook>(book)](const QString& email, double amount,
                                                                                  const char* description) {
    const std::shared_ptr<DemoDeliveryMoneyBook> held = book.lock();
    const auto found = held ? held->wallets.find(email) : QHash<QString, DemoDeliveryWallet>::iterator();
    if (!held || found == held->wallets.end()) return false;
    demoDeliveryMove(*held, *found, amount, description);
    return true;
  };
  // Books a delivery in up to three movements, then the cash. For the worker at 320.5, order 9104
  // credits the fee of 35 (355.5), debits the commission of 3.5 (352) and credits the discount of
  // 15 (367); the bakery is then owed 385. The list being newest first, the discount ends on top.
  state->deliveryDelivered = [book = std::weak_ptr<DemoDeliveryMoneyBook>(book)](const QString& email, const Json& order) {
    const std::shared_ptr<DemoDeliveryMoneyBook> held = book.lock();
    const auto found = held ? held->wallets.find(email) : QHash<QString, DemoDeliveryWallet>::iterator();
    if (!held || found == held->wallets.end()) return;
    DemoDeliveryWallet& wallet = *found;
    const std::string display = order.value("display_id", "");
    const double fee = order.value("delivery_fee", 0.0);
    // Without a fee there is neither a movement nor a commission, so no entries of 0 appear.
    if (fee > 0) {
      wallet.deliveredFees += fee;
      demoDeliveryMove(*held, wallet, fee, "Delivery fee for order " + display);
      if (wallet.platformCommission) {
        demoDeliveryMove(*held, wallet, -std::round(fee * kDemoPlatformDeliveryCommission * 100) / 100, "Platform commission for order " + display);
      }
    }
    // The points the customer paid with are made good to the worker, who collected that much less.
    if (const double points = order.value("reward_discount_amount", 0.0); points > 0) {
      demoDeliveryMove(*held, wallet, points, "Reward points discount for order " + display);
    }
    // A missing payment method counts as cash, which is the case for the seeded orders. The check
    // stands after the fee and the discount because those are moved however the customer paid.
    if (order.value("payment_method", "cash") != "cash") return;
    // The cash collected: the office's, for its driver; else owed to the store, less the fee.
    if (wallet.officeCash) {
      *wallet.officeCash += order.value("amount", 0.0);
      // The office is owed the whole amount, fee included: order 9104 takes the driver from 620 to
      // 1030. Returning here keeps the order out of the stores' lists.
      return;
    }
    const std::string storeName = order.value("pickup_name", "");
    Json* store = nullptr;
    for (Json& candidate : wallet.stores) {
      if (candidate.value("store_name", "") == storeName) store = &candidate;
    }
    if (!store) {
      // A store's first delivery adds it. The pharmacy of order 9103 is not among the seeded ones,
      // so delivering that order creates it with 320 - 25 - 5 = 290 due.
      wallet.stores.push_back(Json{{"seller_id", demoStoreSellerId(storeName)}, {"store_name", storeName}, {"orders", Json::array()}});
      // Taken after the push_back, since growing the array may move its elements and would leave
      // an earlier pointer invalid.
      store = &wallet.stores.back();
    }
    (*store)["orders"].insert((*store)["orders"].begin(), demoDeliveryCashOrder(*held, order, "due", 0));
  };
  service.on("POST", QStringLiteral("/api/delivery/wallet/topup-request"), [book, walletOf](const RecordedRequest& request) {
    DemoDeliveryWallet* wallet = walletOf(request);
    if (!wallet) return demoUnauthenticated();
    const DemoTopupRequest topup = readDemoTopupRequest(request, "pi_delivery_demo_", wallet->nextIntent);
    // An answer already prepared by the reader is sent as it is, and no movement is recorded here.
    if (topup.answer) return *topup.answer;
    const double amount = topup.amount;
    const char* description = topup.description;
    // A pending credit carries the present balance and leaves the wallet's own unchanged, the same
    // rule the seeded pending movements follow.
    wallet->transactions.insert(wallet->transactions.begin(), demoDeliveryMovement(wallet->nextTransaction++, book->when(0), "credit", amount,
                                                                                 wallet->balance, "pending", description));
    return FakeResponse::json(200, Json{{"message", "Top-up request received."}});
  });
  service.on("POST", QStringLiteral("/api/delivery/wallet/topup-confirm"), [walletOf](const RecordedRequest& request) {
    DemoDeliveryWallet* wallet = walletOf(request);
    if (!wallet) return demoUnauthenticated();
    if (demoFormField(request, "payment_intent_id").isEmpty()) {
      return FakeResponse::json(422, Json{{"message", "The payment intent is missing."}});
    }
    return FakeResponse::json(200, Json{{"message", "Top-up confirmed."}});
  });

  service.on("GET", QStringLiteral("/api/delivery/cash/remittances"), [walletOf](const RecordedRequest& request) {
    DemoDeliveryWallet* wallet = walletOf(request);
    if (!wallet) return demoUnauthenticated();
    double due = 0;
    // Worked out on each read, so a remittance or a new delivery shows at once.
    const Json stores = demoDeliveryStoresWithTotals(wallet->stores, &due);
    return FakeResponse::json(200, Json{{"cash_on_hand", due},
                                        {"cash_on_hand_limit", 2000},
                                        {"seller_pending_cash_confirmation_limit", 1500},
                                        {"stores", stores}});
  });
  service.on("POST", QStringLiteral("/api/delivery/cash/remit"), [book, walletOf](const RecordedRequest& request) {
    DemoDeliveryWallet* wallet = walletOf(request);
    if (!wallet) return demoUnauthenticated();
    const QString id = demoFormField(request, "order_id");
    for (Json& store : wallet->stores) {
      for (Json& order : store["orders"]) {
        // dump() writes a numeric id as plain digits, which is what the form field holds. The ids
        // must stay numbers: a JSON string would be dumped with its quotes and never match.
        if (QString::fromStdString(order["order_id"].dump()) != id) continue;
        if (order.value("status", "") != "due") return FakeResponse::json(422, Json{{"message", "This order was already remitted."}});
        // Changing the status is enough to move the money between totals at the next read:
        // remitting 9090 takes 120 from the due, 708 to 588, and brings the remitted cash from 335
        // to 455. The wallet's balance is not touched, since the cash was never part of it.
        order["status"] = "remitted";
        order["remitted_at"] = book->when(0);
        return FakeResponse::json(200, Json{{"message", "Remittance recorded."}});
      }
    }
    return FakeResponse::json(404, Json{{"message", "Order not found."}});
  });

  service.on("GET", QStringLiteral("/api/delivery/feedbacks"), [walletOf](const RecordedRequest& request) {
    DemoDeliveryWallet* wallet = walletOf(request);
    if (!wallet) return demoUnauthenticated();
    double sum = 0;
    for (const Json& row : wallet->feedbacks) sum += row.value("rating", 0);
    // With no feedbacks the average is 0 instead of a division by zero.
    const double average = wallet->feedbacks.empty() ? 0.0 : sum / double(wallet->feedbacks.size());
    return FakeResponse::json(200, Json{{"average_rating", average}, {"feedbacks", wallet->feedbacks}});
  });
  service.on("POST", QStringLiteral("/api/delivery/reviews/*"), [walletOf](const RecordedRequest& request) {
    DemoDeliveryWallet* wallet = walletOf(request);
    if (!wallet) return demoUnauthenticated();
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The wildcard accepts more than the reply address, so the ending is checked here. The size
    // check comes first and makes the access to the part before the last valid:
    // `/api/delivery/reviews/802/reply` gives 802.
    if (parts.size() < 2 || parts.last() != QLatin1String("reply")) return FakeResponse::json(404, Json{{"message", "Not Found"}});
    const QString id = parts.at(parts.size() - 2);
    const QString reply = demoFormField(request, "reply");
    if (reply.isEmpty()) return FakeResponse::json(422, Json{{"message", "The reply field is required."}});
    for (Json& row : wallet->feedbacks) {
      if (QString::number(row.value("id", 0)) == id) {
        // A second reply replaces the first.
        row["reply"] = reply.toStdString();
        return FakeResponse::json(200, Json{{"message", "Reply saved."}});
      }
    }
    return FakeResponse::json(404, Json{{"message", "Review not found."}});
  });

  // The profile's phone is the account's, which the administration and the office show too.
  service.on("GET", QStringLiteral("/api/delivery-profiles/me"), [walletOf, state](const RecordedRequest& request) {
    DemoDeliveryWallet* wallet = walletOf(request);
    if (!wallet) return demoUnauthenticated();
    // The phone is put into a copy, so reading the profile changes nothing kept.
    Json profile = wallet->profile;
    if (const DemoAccount* who = state->signedInAccount(request); who && who->user.contains("phone")) profile["user"]["phone"] = who->user["phone"];
    return FakeResponse::json(200, profile);
  });
  // Works as a partial update: a field that is not sent keeps its value.
  service.on("PUT", QStringLiteral("/api/delivery-profiles/me"), [walletOf, state](const RecordedRequest& request) {
    DemoDeliveryWallet* wallet = walletOf(request);
    if (!wallet) return demoUnauthenticated();
    const std::optional<Json> body = request.json();
    // Checked before any field is read, so a body that is not a JSON object changes nothing.
    if (!body || !body->is_object()) return FakeResponse::json(422, Json{{"message", "The profile is missing."}});
    Json& profile = wallet->profile;
    // Null stands for absent or not a string, and the callers skip it. An empty string is not
    // null, so it does overwrite: that is how a bank account can be cleared.
    const auto text = [&body](const char* key) { return body->contains(key) && (*body)[key].is_string() ? (*body)[key] : Json(); };
    if (const Json name = text("full_name"); !name.is_null()) profile["user"]["full_name"] = name;
    if (const Json phone = text("phone"); !phone.is_null()) {
      profile["user"]["phone"] = phone;
      // The account is updated along with the profile because the GET above prefers the account's
      // phone; without this the next read would still show the old number.
      if (const DemoAccount* who = state->signedInAccount(request)) state->setUserField(who->email, "phone", phone);
    }
    if (const Json vehicle = text("vehicle_type"); !vehicle.is_null()) profile["vehicle_type"] = vehicle;
    if (body->contains("has_vehicle_license")) profile["has_vehicle_license"] = (*body)["has_vehicle_license"];
    if (body->contains("is_active")) profile["is_active"] = (*body)["is_active"];
    // The request names the payout fields flat with a prefix, the profile keeps them nested under
    // `payout`; this table pairs the two. `is_configured` is not among them and keeps its seeded
    // value.
    const std::pair<const char*, const char*> payout[] = {{"payout_preferred_method", "preferred_method"},
                                                          {"payout_bank_account", "bank_account"},
                                                          {"payout_wallet_number", "wallet_number"},
                                                          {"payout_wallet_provider", "wallet_provider"},
                                                          {"payout_account_name", "account_name"}};
    for (const auto& [sent, kept] : payout) {
      if (const Json value = text(sent); !value.is_null()) profile["payout"][kept] = value;
    }
    // The new password is the one to sign in with from now on.
    if (const Json password = text("password"); !password.is_null()) {
      if (const DemoAccount* who = state->signedInAccount(request)) {
        // The password goes to the account alone and is not written into the profile, which the
        // GET sends back.
        state->setPassword(who->email, QString::fromStdString(password.get<std::string>()));
      }
    }
    return FakeResponse::json(200, Json{{"message", "Profile updated."}});
  });
  service.on("GET", QStringLiteral("/storage/demo-delivery/profile.svg"), [](const RecordedRequest&) {
    return FakeResponse::text(200, demoDeliveryProfilePicture(), "image/svg+xml");
  });
}

}  // namespace kivo::test
