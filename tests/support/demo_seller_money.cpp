// The demo store's money: the wallet the profile reports (-620 against a minimum of -500), about
// twenty movements (top-ups, commissions and fees, point-of-sale sales and a cash handover that
// the wallet list leaves out) and the top-up requests of the finance page.
#include "support/demo_data.h"
#include "support/fake_service.h"

namespace kivo::test {

namespace {

// Serves the demo seller's finance page and wallet top-ups from an in-memory ledger. Installing
// the routes seeds one book with fixed movements and shares it between the finance and top-up
// request handlers, so a posted top-up appears in the next finance answer. The handlers look up
// the signed-in account before doing anything else. The summary figures are literals and are not
// computed from the book, so they have to be kept in step with the seeded rows by hand.
struct DemoWalletBook {
  Json transactions = Json::array();
  // Starts above the seeded ids 9001 to 9020, so rows added by top-ups cannot collide with them.
  int nextId = 9100;
  int nextIntent = 1;
};

// The balance is stored as given, not worked out from the amount, so the caller must pass the
// figure that stands after the movement.
Json demoWalletMovement(int id, const char* date, const char* type, double amount, double balance, const char* status,
                        const char* description, Json details = Json::object()) {
  Json movement{{"id", id},         {"date", date},     {"type", type},   {"amount", amount},
                {"balance", balance}, {"status", status}, {"details", std::move(details)}};
  // A null description leaves the key out altogether, which gives the client a row with no such
  // field; row 9020 relies on this.
  if (description) movement["description"] = description;
  return movement;
}

// Rows run newest first, and the top-up handler depends on that when it takes the current balance
// from the front. To check a completed debit, add it to the balance of the row below: 9001 takes
// 62 from -558 and gives -620. Changing one amount means correcting the balances above it too.
Json demoWalletMovements() {
  Json list = Json::array();
  // Derives the order breakdown from subtotal and fee, with a fixed delivery fee of 25. For
  // SO-7108, 720 and 62 give a customer total of 745 and a seller payout of 658.
  const auto commission = [](const char* order, double subtotal, double fee) {
    return Json{{"order_number", order},  {"payment_method", "cash"}, {"payment_status", "paid"}, {"delivery_mode", "platform"},
                {"subtotal", subtotal},   {"delivery_fee", 25},       {"customer_total", subtotal + 25},
                {"seller_fee", fee},      {"seller_payout", subtotal - fee}, {"admin_take", fee}};
  };
  list.push_back(demoWalletMovement(9001, "2026-12-16 10:40", "debit", 62, -620, "completed", "Commission for order SO-7108",
                                    commission("SO-7108", 720, 62)));
  // This credit leaves the balance at -558, the same as the row below, because the sale does not
  // pass through the wallet.
  list.push_back(demoWalletMovement(9002, "2026-12-16 09:15", "credit", 340.5, -558, "completed", "POS sale #12"));
  list.push_back(demoWalletMovement(9003, "2026-12-15 21:05", "debit", 48, -558, "completed", "Commission for order SO-7101",
                                    commission("SO-7101", 1250, 48)));
  list.push_back(demoWalletMovement(9004, "2026-12-15 18:30", "debit", 15, -510, "completed", "Delivery platform fee for order SO-7103"));
  // Still pending, so the balance stays at -495. Its 200 is the amount the finance summary reports
  // as pending.
  list.push_back(demoWalletMovement(9005, "2026-12-15 12:00", "credit", 200, -495, "pending", "Wallet top-up via InstaPay"));
  list.push_back(demoWalletMovement(9006, "2026-12-15 11:20", "credit", 210, -495, "completed", "تسليم كاش من المندوب"));
  list.push_back(demoWalletMovement(9007, "2026-12-14 20:45", "debit", 55, -495, "completed", "Commission for order SO-7099",
                                    commission("SO-7099", 610, 55)));
  list.push_back(demoWalletMovement(9008, "2026-12-14 16:10", "debit", 40, -440, "completed", "Monthly listing fee"));
  list.push_back(demoWalletMovement(9009, "2026-12-14 13:00", "credit", 95, -400, "completed", "Local POS sale #11"));
  list.push_back(demoWalletMovement(9010, "2026-12-13 19:35", "debit", 36, -400, "completed", "Commission for order SO-7094",
                                    commission("SO-7094", 420, 36)));
  // A completed top-up does move the balance: -664 plus 300 gives -364.
  list.push_back(demoWalletMovement(9011, "2026-12-13 10:00", "credit", 300, -364, "completed", "Wallet top-up via wallet transfer"));
  list.push_back(demoWalletMovement(9012, "2026-12-12 22:15", "debit", 44, -664, "completed", "Commission for order SO-7090",
                                    commission("SO-7090", 515, 44)));
  list.push_back(demoWalletMovement(9013, "2026-12-12 17:40", "debit", 20, -620, "failed", "Deduction for a refunded order"));
  list.push_back(demoWalletMovement(9014, "2026-12-12 09:30", "credit", 150, -600, "completed", "Manual credit by customer service"));
  list.push_back(demoWalletMovement(9015, "2026-12-11 20:05", "debit", 52, -750, "completed", "Commission for order SO-7084",
                                    commission("SO-7084", 590, 52)));
  list.push_back(demoWalletMovement(9016, "2026-12-11 15:50", "credit", 60, -698, "completed", "Order payout SO-7080"));
  list.push_back(demoWalletMovement(9017, "2026-12-11 12:10", "debit", 30, -698, "completed", "Service charge"));
  list.push_back(demoWalletMovement(9018, "2026-12-10 18:25", "credit", 500, -668, "completed", "شحن المحفظة إنستا باي"));
  list.push_back(demoWalletMovement(9019, "2026-12-10 11:00", "debit", 68, -1168, "completed", "Commission for order SO-7075",
                                    commission("SO-7075", 800, 68)));
  list.push_back(demoWalletMovement(9020, "2026-12-09 19:45", "debit", 25, -1100, "completed", nullptr));
  return list;
}

}  // namespace

void installDemoSellerMoneyRoutes(FakeService& service, const std::shared_ptr<DemoState>& state) {
  // The handlers capture this pointer by value, which keeps the book alive after this function
  // returns. Each installation gets its own book, so top-ups do not carry over to another one.
  const auto book = std::make_shared<DemoWalletBook>();
  book->transactions = demoWalletMovements();
  service.on("GET", QStringLiteral("/api/seller/finance"), [state, book](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    // The null test must come first, since the email is read through the pointer. A signed-in
    // account other than the demo seller gets the same answer as no account.
    if (!account || account->email != QLatin1String(kDemoSellerEmail)) return demoUnauthenticated();
    return FakeResponse::json(200, Json{{"billing_mode", "wallet"},
                                        {"can_operate", true},
                                        {"summary",
                                         {{"balance", -620},
                                          {"pending", 200},
                                          {"available", 0},
                                          {"min_allowed_balance", -500},
                                          {"credit_remaining", 0},
                                          {"outstanding_invoice_amount", 0}}},
                                        {"transactions", book->transactions},
                                        {"latest_invoice", nullptr},
                                        {"invoices", Json::array()}});
  });
  service.on("POST", QStringLiteral("/api/seller/wallet/topup-request"), [state, book](const RecordedRequest& request) {
    const DemoAccount* account = state->signedInAccount(request);
    if (!account || account->email != QLatin1String(kDemoSellerEmail)) return demoUnauthenticated();
    const DemoTopupRequest topup = readDemoTopupRequest(request, "pi_demo_", book->nextIntent);
    // When the reader has already produced an answer, it is returned before the book is touched,
    // so no row is added and no id is used.
    if (topup.answer) return *topup.answer;
    const double amount = topup.amount;
    const char* description = topup.description;
    // A pending top-up does not change the money, so the new row repeats the newest balance, -620
    // after seeding. The empty check guards front(), which must not be called on an empty array.
    const double balance = book->transactions.empty() ? 0.0 : book->transactions.front().value("balance", 0.0);
    // Inserting at the front keeps the newest-first order, and the fixed time of 12:00 falls after
    // the latest seeded row at 10:40.
    book->transactions.insert(book->transactions.begin(),
                              demoWalletMovement(book->nextId++, "2026-12-16 12:00", "credit", amount, balance, "pending", description));
    return FakeResponse::json(200, Json{{"message", "Top-up request received."}});
  });
  // Confirming only acknowledges the request: the book is not captured, so the added row stays
  // pending in later finance answers.
  service.on("POST", QStringLiteral("/api/seller/wallet/topup-confirm"), [state](const RecordedRequest& request) {
    if (!state->signedInAccount(request)) return demoUnauthenticated();
    return FakeResponse::json(200, Json{{"message", "Top-up confirmed."}});
  });
}

}  // namespace kivo::test
