// The demo service's figures tell one story: what one page shows of the customer's wallet and
// points, the delivery worker's money and rating or the captain's commission and rides, the
// others show too, before and after the user changes them.

#include "features/customer/data/cart_repository.h"
#include "features/customer/data/customer_orders_repository.h"
#include "features/customer/data/customer_rewards_repository.h"
#include "features/customer/data/customer_wallet_repository.h"
#include "features/dashboard/data/customer_service/customer_service_repository.h"
#include "features/dashboard/data/delivery/delivery_profile_repository.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/rides/data/rides_repository.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <chrono>
#include <cmath>
#include <functional>

namespace kivo::test {
namespace {

using namespace std::chrono_literals;

// One figure as a page shows it beside what another page, or the change just made, says it is.
struct Figure {
  // Names the figure in the failure message, which matters because many are compared in one call.
  const char* what;
  double shown;
  double expected;
};

// Goes through the whole list even after a mismatch, so one run shows each page that disagrees.
// The tolerance is half of a hundredth, which absorbs floating-point noise but not a difference of
// 0.01.
void expectAgree(const std::vector<Figure>& figures) {
  for (const Figure& figure : figures) EXPECT_NEAR(figure.shown, figure.expected, 0.005) << figure.what;
}

class DemoFigures : public ::testing::Test {
protected:
  DemoFigures() {
    EXPECT_TRUE(m_service.start());
    // The service gets a function and not a fixed time, so advancing m_clock later moves the
    // demo's rides and orders along.
    installDemoData(m_service, [this] { return m_clock.now(); });
  }
  // Declared before the service because the service's time function reads it: the clock is built
  // first and destroyed last.
  ManualTimeSource m_clock;  // 2026-12-15 10:00 in Cairo, outside the evening surge
  FakeService m_service;
};

// Used for the estimate and for the booking alike, so that the price quoted can be held against
// the price paid.
RideFareRequest demoTrip() {
  RideFareRequest fare;
  fare.tripScope = QStringLiteral("inside_city");
  fare.vehicleType = QStringLiteral("private_car");
  fare.tripType = QStringLiteral("one_way");
  fare.distanceKm = 5;  // 15 + 5 x 4 = 35
  fare.stopsCount = 1;
  fare.promoCode = QStringLiteral("KIVO20");
  return fare;
}

std::int64_t pointsAtCheckout(KivoHttpClient& http) {
  CheckoutPreviewRequest preview;
  preview.paymentMethod = QStringLiteral("cash");
  preview.fulfillmentType = QStringLiteral("pickup");
  const Json reply = runTask(CustomerOrdersRepository(http).previewCheckout(preview));
  // -1 stands for a reply without the field, a number no real balance of points should equal.
  return reply["summary"].value("reward_points_available", std::int64_t(-1));
}

// The demo customer (2025 on the desk) as the customer-service desk opens them.
double deskWalletOfTheDemoCustomer(const FakeService& service) {
  // Signs in as support on the same service, so the desk reads the same demo state by a different
  // route.
  auto desk = makeDemoSignedInClient(service, kDemoSupportEmail);
  return runTask(CustomerServiceRepository(*desk).fetchCustomerDetails(QStringLiteral("2025"))).customer.walletBalance.value_or(-1);
}

TEST_F(DemoFigures, ARideFromTheWalletIsTakenFromItAndEveryPageShowsTheSamePoints) {
  auto http = makeDemoCustomerClient(m_service);
  RidesRepository rides(*http);
  CustomerWalletRepository wallets(*http);
  CustomerRewardsRepository rewards(*http);
  // Gives the checkout preview behind pointsAtCheckout a cart to work on.
  runTask(CartRepository(*http).addToCart(1003));

  // Wallet and points are read before the booking; the checks after the ride are sums on these two
  // starting values.
  const double walletBefore = runTask(wallets.fetchWallet()).balance;
  const std::int64_t pointsBefore = runTask(rewards.fetchRewards()).pointsBalance;
  const RideEstimate estimate = runTask(rides.estimateFare(demoTrip()));
  // Stops the test here if either part is missing, since both are dereferenced below.
  ASSERT_TRUE(estimate.rewardsInfo && estimate.promo);
  expectAgree({{"the rides page's wallet before the ride", runTask(rides.fetchServiceStatus(std::nullopt, std::nullopt)).userWalletBalance,
                walletBefore},
               {"the estimate's wallet", estimate.userWalletBalance, walletBefore},
               {"the points on the rides page", double(estimate.rewardsInfo->balancePoints), double(pointsBefore)},
               {"the points at checkout", double(pointsAtCheckout(*http)), double(pointsBefore)}});

  RideBookingRequest booking;
  booking.fare = demoTrip();
  booking.pickupAddress = QStringLiteral("Tahrir Square");
  booking.dropoffAddress = QStringLiteral("Zamalek");
  booking.paymentMethod = QStringLiteral("wallet");
  const std::int64_t id = runTask(rides.requestRide(booking))["ride"]["id"].get<std::int64_t>();
  m_clock.advance(21s);  // accepted: the captain sets off once the customer confirms
  runTask(rides.confirmCaptain(id));
  // Four stages of 20 s make 80 s; the extra second puts the clock past the end of the last one.
  // This wait cannot be joined with the one before, because the confirmation has to fall between
  // them.
  m_clock.advance(81s);  // arriving, arrived, under way, completed: 20 s each
  EXPECT_EQ(runTask(rides.getActiveRide())["ride"].value("status", ""), "completed");

  // Stays null unless the booked id turns up, which the is_object check below then reports.
  Json done;
  const Json history = runTask(rides.fetchCustomerRideHistory());
  for (const Json& ride : history["data"]) {
    if (ride.value("id", std::int64_t(0)) == id) done = ride;
  }
  ASSERT_TRUE(done.is_object()) << "the completed ride is not in the history";
  // The history card shows the fare; the receipt takes the promo off it, and that is what was paid.
  const double net = estimate.estimatedFare - estimate.promo->discountAmount;
  const CustomerWalletData wallet = runTask(wallets.fetchWallet());
  const std::int64_t points = runTask(rewards.fetchRewards()).pointsBalance;
  // A second estimate is asked for just to read the points as the rides page shows them now; its
  // price is not used.
  const RideEstimate after = runTask(rides.estimateFare(demoTrip()));
  ASSERT_FALSE(wallet.transactions.empty());
  ASSERT_TRUE(after.rewardsInfo.has_value());
  // A payment shows as a negative movement at the front of the list, hence -net. Points are
  // checked as a chain: those the estimate promised equal those in the history, and the old
  // balance plus them is what rewards, rides and checkout all show.
  expectAgree({{"the history's fare less the promo", done.value("final_fare", 0.0) - done.value("promo_discount_amount", 0.0), net},
               {"the wallet after the ride", wallet.balance, walletBefore - net},
               {"the wallet's newest movement", wallet.transactions.front().amount, -net},
               {"the rides page's wallet after the ride", runTask(rides.fetchServiceStatus(std::nullopt, std::nullopt)).userWalletBalance,
                wallet.balance},
               {"the points the ride gave", double(done.value("reward_points_earned", std::int64_t(0))),
                double(estimate.rewardsInfo->pointsToEarn)},
               {"the rewards page's points after the ride", double(points), double(pointsBefore + estimate.rewardsInfo->pointsToEarn)},
               {"the points on the rides page after the ride", double(after.rewardsInfo->balancePoints), double(points)},
               {"the points at checkout after the ride", double(pointsAtCheckout(*http)), double(points)},
               {"the support desk's view of the wallet", deskWalletOfTheDemoCustomer(m_service), wallet.balance}});
}

TEST_F(DemoFigures, TheDeliveryHomeShowsTheFinanceAndProfileFiguresAndFollowsARemittance) {
  // Both kinds of worker go through the same checks, each with a client of its own on the shared
  // service.
  for (const char* email : {kDemoDeliveryEmail, kDemoDriverEmail}) {
    SCOPED_TRACE(email);
    auto http = makeDemoSignedInClient(m_service, email);
    DeliveryRepository delivery(*http);
    // Fetches home, finance and profile anew on each call, so it can run again after the
    // remittance without comparing old replies.
    const auto compare = [&] {
      const DeliveryDashboardPayload home = runTask(delivery.fetchDashboard());
      const DeliveryFinanceSummary finance = runTask(delivery.fetchFinance()).summary;
      expectAgree({{"the home's available amount", home.cards.amountsAvailable, finance.available},
                   {"the home's amounts due", home.cards.amountsDue, finance.cashOnHand},
                   {"the home's rating", home.profile.ratingAvg, runTask(DeliveryProfileRepository(*http).fetchMeProfile()).ratingAvg}});
    };
    compare();
    // Remitting an order's cash lowers what is due on both pages (the office driver owes no store).
    QString due;
    const DeliveryCashRemittancesPayload cash = runTask(delivery.fetchCashRemittances());
    for (const DeliveryCashRemittanceStore& store : cash.stores) {
      for (const DeliveryCashRemittanceOrder& order : store.orders) {
        // Keeps the first order still due; the isEmpty test stops later ones from replacing it.
        if (due.isEmpty() && order.status == QLatin1String("due")) due = order.orderId;
      }
    }
    // Skips the remittance for this worker alone; the loop goes on with the next.
    if (due.isEmpty()) continue;
    runTask(delivery.remitCash(due));
    compare();
  }
}

// The answer of GET `path` for `http`'s user.
Json demoRead(KivoHttpClient& http, const QString& path) { return runTask(http.get(path)).data; }

// The first wallet movement whose description is `description`, or null.
Json demoMovement(const Json& finance, const std::string& description) {
  // The description has to match in full, order number included, so that one order's fee is not
  // taken for another's.
  for (const Json& movement : finance["transactions"]) {
    if (movement.value("description", std::string()) == description) return movement;
  }
  // A null value lets the caller test is_object instead of handling an exception.
  return Json();
}

TEST_F(DemoFigures, ADeliveryMovesTheWorkersMoneyAsTheFinancePageShowsADeliveredOrders) {
  auto http = makeDemoSignedInClient(m_service, kDemoDeliveryEmail);
  const Json finance = demoRead(*http, "/delivery/finance");
  const Json home = demoRead(*http, "/delivery/dashboard");
  // An order delivered before shows as its fee and the platform's commission on it.
  const Json earlier = demoRead(*http, "/delivery/orders/9090")["order"];
  const Json earlierFee = demoMovement(finance, "Delivery fee for order D-9090");
  const Json earlierCommission = demoMovement(finance, "Platform commission for order D-9090");
  ASSERT_TRUE(earlierFee.is_object() && earlierCommission.is_object()) << finance["transactions"].dump();
  // The two defaults differ, so a field missing on both sides cannot pass as equal.
  EXPECT_DOUBLE_EQ(earlierFee.value("amount", 0.0), earlier.value("delivery_fee", -1.0));
  // The commission rate is worked out from an order already delivered instead of being written
  // here, so the test follows the demo's own rate. The divisor's default of 1 avoids dividing by
  // zero if the amount is missing.
  const double rate = earlierCommission.value("amount", 0.0) / earlierFee.value("amount", 1.0);

  const Json order = demoRead(*http, "/delivery/orders/9101")["order"];
  const double fee = order.value("delivery_fee", 0.0);
  const double amount = order.value("amount", 0.0);
  // What the store is owed: the items' value, without the delivery and the service fee.
  const double items = amount - fee - order.value("service_fee", 0.0);
  // With a fee of zero the sums below would hold even if nothing had been credited.
  ASSERT_GT(fee, 0);
  // The steps follow an order's life and are posted in this sequence.
  for (const char* step : {"accept", "pickup", "deliver"}) {
    // The clock moves before each step, so after the loop it still stands at the moment of
    // delivery: three times 4 minutes, 10:12 in Cairo. The date check below relies on that.
    m_clock.advance(4min);
    runTask(http->post(QStringLiteral("/delivery/orders/9101/") + QLatin1String(step), Json::object()));
  }
  const Json after = demoRead(*http, "/delivery/finance");
  const Json fees = demoMovement(after, "Delivery fee for order D-9101");
  const Json commission = demoMovement(after, "Platform commission for order D-9101");
  ASSERT_TRUE(fees.is_object() && commission.is_object()) << after["transactions"].dump();
  const QString stamped = m_clock.now().toTimeZone(QTimeZone("Africa/Cairo")).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  EXPECT_EQ(QString::fromStdString(fees.value("date", std::string())), stamped);
  const Json cash = demoRead(*http, "/delivery/cash/remittances");
  // Stays -1 if the order is not among the stores' due cash, which then fails against the items'
  // value.
  double owed = -1;
  for (const Json& store : cash["stores"]) {
    for (const Json& due : store["orders"]) {
      // The id is compared as JSON text, so the number 9101 matches; a string id would carry
      // quotes and would not.
      if (due.value("order_id", Json()).dump() == "9101" && due.value("status", std::string()) == "due") {
        owed = due.value("amount", 0.0);
        EXPECT_EQ(store.value("store_name", std::string()), order.value("pickup_name", std::string()));
      }
    }
  }
  const Json homeAfter = demoRead(*http, "/delivery/dashboard");
  // Reads one number out of a named section of a page, or -1 if the section lacks the key.
  const auto figure = [](const Json& page, const char* part, const char* key) { return page[part].value(key, -1.0); };
  // One delivery moves several totals by different amounts. The wallet gains the fee less the
  // commission; cash on hand grows by the items' value alone, while the shift's cash grows by all
  // the customer paid. The shift's earnings take the full fee, before commission. The commission
  // is rounded to two decimals: 3.333 becomes 333 hundredths, so 3.33. The counters each rise by
  // one.
  expectAgree({{"the fee credited", fees.value("amount", 0.0), fee},
               {"the commission debited", commission.value("amount", 0.0), std::round(fee * rate * 100) / 100},
               {"the wallet", figure(after, "summary", "balance"),
                figure(finance, "summary", "balance") + fee - commission.value("amount", 0.0)},
               {"the newest movement's balance", after["transactions"][0].value("balance", 0.0), figure(after, "summary", "balance")},
               {"the store's cash on the order", owed, items},
               {"the cash on hand", figure(after, "summary", "cash_on_hand"), figure(finance, "summary", "cash_on_hand") + items},
               {"the delivery fees earned", after["summary"]["earnings_breakdown"].value("delivery_fees", -1.0),
                finance["summary"]["earnings_breakdown"].value("delivery_fees", -2.0) + fee},
               {"the home's amounts due", figure(homeAfter, "cards", "amounts_due"), figure(after, "summary", "cash_on_hand")},
               {"the home's available amount", figure(homeAfter, "cards", "amounts_available"), figure(after, "summary", "available")},
               {"the month's operations", figure(homeAfter, "cards", "total_operations_this_month"),
                figure(home, "cards", "total_operations_this_month") + 1},
               {"the shift's completed orders", figure(homeAfter, "shift_summary", "completed_orders"),
                figure(home, "shift_summary", "completed_orders") + 1},
               {"the shift's cash", figure(homeAfter, "shift_summary", "cash_collected"), figure(home, "shift_summary", "cash_collected") + amount},
               {"the shift's earnings", figure(homeAfter, "shift_summary", "earnings"), figure(home, "shift_summary", "earnings") + fee},
               {"the accepted orders", figure(homeAfter, "performance", "accepted_count"), figure(home, "performance", "accepted_count") + 1},
               {"the completed orders", figure(homeAfter, "performance", "completed_count"),
                figure(home, "performance", "completed_count") + 1}});
}

// Each time is of the service's clock: what was done is within the year before it, a preparation
// ends within the day after it. The clocks stand years apart, so a time written from the machine's
// own clock, whatever day the run is on, is out of place on one of them at least.
TEST_F(DemoFigures, EveryTimeTheDemoWritesIsOfItsClock) {
  const QTimeZone zone("Africa/Cairo");
  // Runs that start at 09:14 on their clock, before the times of day the demo's days hold.
  for (const QDateTime& start : {QDateTime(QDate(2026, 12, 15), QTime(9, 14), zone), QDateTime(QDate(2031, 6, 10), QTime(9, 14), zone)}) {
    SCOPED_TRACE(start.toString(Qt::ISODate).toStdString());
    // This test uses a clock and a service of its own for each start, not the fixture's. The clock
    // comes first because the service's time function refers to it.
    ManualTimeSource clock(start);
    FakeService service;
    ASSERT_TRUE(service.start());
    installDemoData(service, [&clock] { return clock.now(); });
    // Nothing advances the clock in this loop, so one reading serves as the reference for all
    // pages.
    const QDateTime now = clock.now();
    const QDateTime cairo = now.toTimeZone(zone);
    // A time as the pages write it: ISO (with its zone), or Cairo's "yyyy-MM-dd HH:mm" or date.
    const auto read = [&zone](const std::string& text) {
      const QString shown = QString::fromStdString(text);
      // The readings are tried from the strictest to the loosest, each only if the one before gave
      // no valid time.
      QDateTime at = QDateTime::fromString(shown, Qt::ISODateWithMs);
      if (!at.isValid()) at = QDateTime::fromString(shown, Qt::ISODate);
      if (!at.isValid()) {
        const QDateTime local = QDateTime::fromString(shown, QStringLiteral("yyyy-MM-dd HH:mm"));
        // The date and time are taken as they stand and given Cairo's zone, not converted: 09:14
        // in the text means 09:14 in Cairo. Text that fits no form stays invalid and is caught by
        // the caller.
        at = QDateTime(local.date(), local.time(), zone);
      }
      return at;
    };
    // Each entry names a user, a page and the places of its times. A place is a list of steps: a
    // key goes into an object, "*" into each item of an array. So orders, "*", delivered_at reads
    // the delivery time of each order.
    const struct {
      const char* email;
      const char* path;
      std::vector<std::vector<std::string>> times;
    } pages[] = {
        {kDemoDeliveryEmail, "/delivery/finance", {{"transactions", "*", "date"}}},
        {kDemoDeliveryEmail, "/delivery/cash/remittances", {{"stores", "*", "orders", "*", "remitted_at"}}},
        {kDemoDeliveryEmail, "/delivery/orders", {{"orders", "*", "prep_ready_at"}}},
        {kDemoDeliveryEmail, "/delivery/orders/9104", {{"order", "timeline", "*", "at"}}},
        {kDemoOfficeEmail, "/delivery-office/orders?status_group=active", {{"orders", "*", "placed_at"}, {"orders", "*", "assigned_at"}}},
        {kDemoOfficeEmail, "/delivery-office/orders?status_group=completed", {{"orders", "*", "delivered_at"}}},
        {kDemoOfficeEmail, "/delivery-office/settlements", {{"settlements", "*", "submitted_at"}, {"settlements", "*", "orders", "*", "delivered_at"}}},
        {kDemoOfficeEmail, "/delivery-office/audit-logs", {{"audit_logs", "*", "created_at"}}},
        {kDemoOfficeEmail, "/delivery-office/tickets?per_page=30", {{"tickets", "*", "createdAt"}}},
        {kDemoOfficeEmail, "/delivery-office/deductions-review", {{"orders", "*", "delivered_at"}}},
        {kDemoOfficeEmail, "/delivery-office/store-remittances/preview?seller_id=501", {{"period_to"}, {"orders", "*", "delivered_at"}}},
    };
    for (const auto& page : pages) {
      SCOPED_TRACE(std::string(page.email) + " " + page.path);
      auto http = makeDemoSignedInClient(service, page.email);
      const Json body = demoRead(*http, QString::fromLatin1(page.path));
      // Counts the times actually checked on this page, over all its places.
      int times = 0;
      // Held in a std::function because the lambda calls itself by this name.
      std::function<void(const Json&, const std::vector<std::string>&, std::size_t)> walk = [&](const Json& value,
                                                                                               const std::vector<std::string>& path,
                                                                                               std::size_t at) {
        if (at == path.size()) {
          // A time not filled in, whether null or empty, is passed over and not counted.
          if (!value.is_string() || value.get<std::string>().empty()) return;
          const QDateTime written = read(value.get<std::string>());
          // ASSERT returns from this call of walk only; the other values of the page are still
          // visited.
          ASSERT_TRUE(written.isValid()) << value.get<std::string>();
          // The last step is the field's name, and it decides the direction: a preparation's end
          // may lie ahead of the clock, the other times may not.
          if (path.back() == "prep_ready_at") {
            // A preparation under way ends after now, and soon.
            EXPECT_GE(now.secsTo(written), 0) << value.get<std::string>() << " is before the clock";
            EXPECT_LE(now.secsTo(written), 24 * 3600) << value.get<std::string>() << " is more than a day after the clock";
          } else {
            EXPECT_GE(written.secsTo(now), 0) << value.get<std::string>() << " is after the clock";
            EXPECT_LE(written.secsTo(now), 366 * 24 * 3600) << value.get<std::string>() << " is more than a year before the clock";
          }
          ++times;
          return;
        }
        // A missing key or a value of the wrong shape ends this branch without a failure; the
        // count checked after the walk shows whether anything was found.
        if (path[at] == "*") {
          if (value.is_array()) {
            for (const Json& item : value) walk(item, path, at + 1);
          }
        } else if (value.is_object() && value.contains(path[at])) {
          walk(value[path[at]], path, at + 1);
        }
      };
      for (const std::vector<std::string>& path : page.times) walk(body, path, 0);
      // Without this a renamed field or an empty list would pass with nothing checked. It asks for
      // one time per page, not one per place.
      EXPECT_GT(times, 0);
    }
    // Today's driver settlement is of the clock's day.
    auto driver = makeDemoSignedInClient(service, kDemoDriverEmail);
    const Json days = demoRead(*driver, "/delivery-office/settlements")["settlements"];
    ASSERT_FALSE(days.empty());
    // The day is Cairo's, not UTC's, written like 2026-12-15.
    EXPECT_EQ(days[0].value("settlement_date", std::string()), cairo.date().toString(Qt::ISODate).toStdString());
  }
}

TEST_F(DemoFigures, TheCaptainsHomeFinanceAndHistoryAgreeBeforeAndAfterARide) {
  auto http = makeDemoSignedInClient(m_service, kDemoCaptainEmail);
  RidesRepository rides(*http);
  // Checks that the captain's pages agree and also returns what it read, so the test can compare
  // the state before the ride with the state after it.
  const auto compare = [&] {
    const Json home = runTask(rides.fetchCaptainDashboard());
    const Json finance = runTask(rides.fetchCaptainInvoices());
    const Json history = runTask(rides.fetchCaptainRideHistory())["data"];
    // Taken from the demo's clock in Cairo; the machine's date would match none of the demo's
    // rides.
    const QDate today = m_clock.now().toTimeZone(QTimeZone("Africa/Cairo")).date();
    double earnedToday = 0;
    int tripsToday = 0;
    for (const Json& ride : history) {
      const QDateTime at = QDateTime::fromString(QString::fromStdString(ride.value("completed_at", "")), Qt::ISODate);
      // Counts completed rides of today's Cairo date alone. The completion time is converted
      // first, as the same moment can fall on another date in another zone.
      if (ride.value("status", "") != "completed" || at.toTimeZone(QTimeZone("Africa/Cairo")).date() != today) continue;
      ++tripsToday;
      earnedToday += ride.value("captain_earnings", 0.0);
    }
    const Json ratings = runTask(rides.fetchCaptainFeedbacks(std::nullopt))["summary"];
    const Json profile = runTask(rides.fetchCaptainProfile())["captain"];
    // The defaults on the two sides differ, -1 against -2, where a field missing from both pages
    // could otherwise pass as agreement. The feedback average is rounded to one decimal as the
    // home shows it: 4.67 becomes 4.7. The profile sends its rating as text, so it is parsed
    // before comparing.
    expectAgree({{"the home's commission due", home.value("total_commission_due", -1.0), finance["summary"].value("total_commission_due", -2.0)},
                 {"the home's trips today", home.value("today_trips_count", -1.0), double(tripsToday)},
                 {"the home's earnings today", home.value("today_earnings", -1.0), earnedToday},
                 {"the home's rating", home["captain"].value("rating_avg", -1.0), std::round(ratings.value("average", -2.0) * 10) / 10},
                 {"the home's reviews", home["captain"].value("rating_count", -1.0), ratings.value("total", -2.0)},
                 {"the profile's rating", QString::fromStdString(profile.value("rating_avg", "")).toDouble(), home["captain"].value("rating_avg", -1.0)},
                 {"the profile's reviews", profile.value("rating_count", -1.0), home["captain"].value("rating_count", -2.0)}});
    return std::pair{home, history};
  };
  const auto [homeBefore, historyBefore] = compare();

  // The captain goes online before accepting, and the ride then passes through arrival, start and
  // completion in that order. The 45 given at completion becomes the final fare.
  runTask(rides.toggleCaptainOnline(30.0444, 31.2357));
  runTask(rides.acceptCaptainRide(9101));
  runTask(rides.captainMarkArrival(9101));
  runTask(rides.captainStartRide(9101));
  runTask(rides.captainCompleteRide(9101, 45));
  const auto [homeAfter, historyAfter] = compare();
  // An ASSERT, because front() below needs a history that is not empty; the one added ride is
  // expected there, newest first.
  ASSERT_EQ(historyAfter.size(), historyBefore.size() + 1);
  const Json& done = historyAfter.front();
  EXPECT_EQ(done.value("id", std::int64_t(0)), 9101);
  EXPECT_EQ(done.value("status", ""), "completed");
  // The commission due rises by 4.5, a tenth of the fare of 45. It is measured as the difference
  // between the two snapshots, so the captain's earlier debt does not matter.
  expectAgree({{"the completed ride's fare in the history", done.value("final_fare", 0.0), 45},
               {"the commission the ride added", homeAfter.value("total_commission_due", 0.0) - homeBefore.value("total_commission_due", 0.0),
                4.5},
               {"the completed trips", homeAfter.value("total_completed_trips", 0.0), homeBefore.value("total_completed_trips", 0.0) + 1}});
}

}  // namespace
}  // namespace kivo::test
