/*
 * Checks checkout from the filled cart to the stored sale: the cart is saved through a
 * LocalHubClient, and the tests then read the stored snapshot, the messages shown and the orders
 * handed to printing. CheckoutTestDevice is one till with its own folder and preferences, run
 * alone, as a host, or as the client of another device or of a ScriptedPosHost that can answer
 * wrongly. Devices in one test share a manual clock, so time moves only when the test advances it.
 * Products must be stocked before they are added, because add() looks them up in the stored
 * snapshot.
 */
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/domain/seller/pos/local_hub_commands.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_cart.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_checkout.h"
#include "features/dashboard/presentation/screens/seller/printing/seller_pos_order_printer.h"

#include "core/network/api_exceptions.h"
#include "core/platform/fake_secret_keyring.h"
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "features/dashboard/data/seller/pos/scripted_pos_host.h"
#include "features/dashboard/local_pos_test_records.h"
#include "features/dashboard/presentation/seller/printing/receipt_test_orders.h"
#include "support/manual_time_source.h"
#include "support/private_cups_scheduler.h"
#include "support/run_task.h"
#include "support/system_daemons.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace kivo {
namespace {

using test::runTask;

// A page with no screen behind it. It drops messages and route changes and agrees to each
// confirmation, so no hub step waits for a person.
class SilentCheckoutPage final : public LocalHubPage {
public:
  bool isArabic() const override { return false; }
  void showHubMessage(const QString&, std::chrono::milliseconds) override {}
  QString currentRoutePath() const override { return QStringLiteral("/seller/pos"); }
  void goToRouteAfterFrame(const QString&) override {}
  bool openedAsCashier() const override { return true; }
  QCoro::Task<bool> confirmLocalPosAction(QString, QString, QString, QString) override { co_return true; }
};

// Keeps the hub's alerts silent, so a test run needs no sound output.
class QuietCheckoutSound final : public LocalHubAlertSound {
public:
  void play() override {}
};

// One cashier device with its own folder and preferences: hub client, cart and checkout as the
// cashier screen wires them.
struct CheckoutTestDevice {
  CheckoutTestDevice(const QString& root, const QString& name, test::ManualTimeSource& clock,
                     ProtectedStore& protectedStore)
      : preferences(QDir(root).filePath(name + ".ini")),
        environment{&preferences, &clock, &protectedStore, QDir(root).filePath(name)},
        manager(environment),
        hub("42", options()) {
    runTask(hub.load());
    hub.attachPage(&page);
    SellerPosCartHooks cartHooks;
    // The cart asks for the hub's snapshot at each use, so stock stored after construction counts.
    // Until the hub has one, the cart sees an empty snapshot.
    cartHooks.snapshot = [this] { return hub.snapshot().value_or(SellerPosSnapshot{}); };
    // Cart and checkout write to the same list, so snacks.last() is the latest message from either
    // of them.
    cartHooks.showSnack = [this](const QString& text) { snacks << text; };
    cart.setHooks(std::move(cartHooks));
    SellerPosCheckoutHooks hooks;
    hooks.hub = &hub;
    hooks.clock = &clock;
    hooks.showSnack = [this](const QString& text) { snacks << text; };
    hooks.printOrder = [this](LocalPosOrder order, bool asEdit) -> QCoro::Task<void> {
      // Recorded before the print step runs, so an order is listed here even if printing then
      // throws. With no print function set, printing simply succeeds.
      printed.push_back({order, asEdit});
      if (print) co_await print(std::move(order), asEdit);
    };
    hooks.syncMonthlyBillingSummary = [this]() -> QCoro::Task<void> {
      ++billingSyncs;
      co_return;
    };
    checkout = std::make_unique<SellerPosCheckout>(cart, std::move(hooks));
  }
  // The body of a destructor runs before the members go, so the hub lets go of the page while both
  // still exist.
  ~CheckoutTestDevice() { hub.detachPage(&page); }

  // Called while the constructor is still initialising members, so it may use only those declared
  // before hub: environment, manager and sound.
  LocalHubClientOptions options() {
    LocalHubClientOptions o;
    o.environment = environment;
    o.manager = &manager;
    o.alertSound = &sound;
    return o;
  }
  // Reads from the store and not from the hub's memory, so the tests check what was really saved.
  SellerPosSnapshot file() { return runTask(hub.store()->read()); }
  // Replaces the product list and keeps orders, summaries and history, as a product sync in the
  // middle of the day would.
  void stock(std::vector<PosLocalProduct> products) {
    runTask(hub.store()->update([&products](const SellerPosSnapshot& s) {
      SellerPosSnapshot next = s;
      next.products = products;
      return next;
    }));
  }
  // Each unit goes through addToCartFlow, so the stock limit applies as it does for a cashier. An
  // id that is not in the stored snapshot adds nothing and gives no error.
  void add(const QString& productId, int times = 1) {
    for (const PosLocalProduct& product : file().products) {
      if (product.id != productId) continue;
      for (int i = 0; i < times; ++i) runTask(cart.addToCartFlow(product));
    }
  }
  void checkOut() { runTask(checkout->checkout()); }

  // The order of these members matters. environment points at preferences, manager is built from
  // environment, and hub is built from options(), which needs environment, manager and sound. On
  // the way out checkout is destroyed before the cart and the hub it works on.
  Preferences preferences;
  SellerPosHubEnvironment environment;
  SellerPosHubManager manager;
  QuietCheckoutSound sound;
  SilentCheckoutPage page;
  LocalHubClient hub;
  SellerPosCart cart;
  std::unique_ptr<SellerPosCheckout> checkout;
  QStringList snacks;
  std::vector<std::pair<LocalPosOrder, bool>> printed;
  std::function<QCoro::Task<void>(LocalPosOrder, bool)> print;
  int billingSyncs = 0;
};

PosLocalProduct pricedProduct(const QString& id, double price, std::int64_t stock) {
  PosLocalProduct product = test::posProduct(id, stock);
  product.price = price;
  return product;
}


class PosCheckoutTest : public ::testing::Test {
protected:
  PosCheckoutTest() {
    // The devices of a test share one protected store. Its keyring cannot be reached, so the tests
    // do not depend on a keyring of the machine they run on.
    ProtectedStoreOptions options;
    options.keyring = test::unreachableKeyring();
    m_protected = std::make_unique<ProtectedStore>(options);
  }
  // The name picks the device's folder and its .ini file, so two devices in one test need
  // different names. The result points at the fixture's clock and store and must be gone before
  // the fixture is; a local variable in the test body sees to that.
  std::unique_ptr<CheckoutTestDevice> device(const QString& name) {
    return std::make_unique<CheckoutTestDevice>(m_home.path(), name, m_clock, *m_protected);
  }
  // Uses the local time of the manual clock, so a lookup does not depend on the real date.
  QString month() const { return pos_json::monthKey(m_clock.now().toLocalTime()); }

  test::TempHome m_home;
  test::ManualTimeSource m_clock;
  std::unique_ptr<ProtectedStore> m_protected;
};

// Another writer changes the stored snapshot between filling the cart and checkout. The sale must
// be applied to what is stored at checkout and not to an earlier copy.
TEST_F(PosCheckoutTest, AStandAloneSaleStoresOrderStockMonthCustomerAndHistoryOnTheLatestSnapshot) {
  auto till = device("till");
  till->stock({pricedProduct("p1", 20, 3), pricedProduct("p2", 5, 999999)});
  // An order saved before, which a desk cancels while the cashier builds the next cart.
  const LocalPosOrder earlier = test::posOrder("POS-OLD", {test::posLine("p2", 5, 4)});
  runTask(till->hub.store()->update([&](const SellerPosSnapshot& s) {
    return applySavedOrderToSnapshot(s, earlier, m_clock);
  }));
  till->stock({pricedProduct("p1", 20, 3), pricedProduct("p2", 5, 999999)});  // a product sync since
  till->add("p1", 3);
  till->add("p2");
  till->cart.setManualDiscount("percent", 10, "");
  till->cart.setCustomerPhone(" 0100-200 ");
  till->cart.setCustomerName(" Mona ");
  // Comes after the cart is filled and before checkout. A checkout that saved an older copy of the
  // snapshot would bring the cancelled order back, and the list would hold two orders.
  runTask(till->hub.store()->update([&](const SellerPosSnapshot& s) {
    return finalizeOrderMutationInSnapshot(s, earlier, "cancelled on the desk", "Cancelled",
                                           LocalPosHistoryType::cancelled, m_clock);
  }));
  till->checkOut();

  const SellerPosSnapshot file = till->file();
  ASSERT_EQ(file.orders.size(), 1u);  // the desk's cancel stays
  const LocalPosOrder& sale = file.orders[0];
  EXPECT_TRUE(sale.id.startsWith("POS-"));
  EXPECT_EQ(sale.queueNumber, 1);
  // The cart was given this number and the name with spaces around them; the stored order has them
  // trimmed.
  EXPECT_EQ(sale.customerPhone, "0100-200");
  EXPECT_EQ(sale.customerName, "Mona");
  EXPECT_EQ(sale.deliveryStatus, "pickup");
  EXPECT_EQ(sale.cashStatus, "not_required");
  // Three at 20 and one at 5 make 65, of which 10 percent is 6.5, leaving 58.5. The month's gross
  // sales below take the discounted figure.
  EXPECT_DOUBLE_EQ(sale.discountAmount, 6.5);
  EXPECT_EQ(sale.discountLabel, "10%");
  EXPECT_DOUBLE_EQ(sale.total, 58.5);
  EXPECT_EQ(file.salesOrders.size(), 1u);
  EXPECT_EQ(test::posStockOf(file, "p1"), 0);
  EXPECT_EQ(test::posStockOf(file, "p2"), 999999);  // the cancel gave 4 back above the ceiling
  ASSERT_NE(file.monthlySummaries.find(month()), nullptr);
  EXPECT_DOUBLE_EQ(file.monthlySummaries.find(month())->grossSales, 58.5);
  EXPECT_EQ(file.monthlySummaries.find(month())->salesCount, 1);
  ASSERT_EQ(file.customerRecords.size(), 1u);
  // The customer record also keeps the phone as bare digits, which lets differently written
  // numbers match later.
  EXPECT_EQ(file.customerRecords[0].normalizedPhone, "0100200");
  EXPECT_EQ(file.history[0].type, "sale");
  EXPECT_EQ(file.history[0].title, "Local POS sale");
  // Counts units and not lines: three of p1 and one of p2.
  EXPECT_EQ(file.history[0].itemCount, 4);
  // The cancelled order is no longer among the known ids.
  EXPECT_EQ(till->hub.knownOrderIds(), (std::set<QString>{sale.id}));
  // A stand-alone till logs its sale too, under the same action name a host uses for a client's
  // sale.
  const auto logs = LocalHubAdminStore(till->preferences).readLogs("42");
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs[0].action, "save_order");
  EXPECT_EQ(logs[0].details, "order=" + sale.id);

  // A saved sale empties the whole form, customer and discount included, so nothing carries over
  // to the next customer.
  EXPECT_TRUE(till->cart.isEmpty());
  EXPECT_EQ(till->cart.customerPhone(), "");
  EXPECT_EQ(till->cart.discountType(), "amount");
  EXPECT_EQ(till->billingSyncs, 1);
  ASSERT_EQ(till->printed.size(), 1u);
  // The second part of the pair is the edit flag, which is false for a first sale.
  EXPECT_FALSE(till->printed[0].second);
  EXPECT_EQ(till->snacks.last(), "Sale saved locally and printed.");
  EXPECT_FALSE(till->checkout->isCheckingOut());

  // The day's next sale takes number 2.
  m_clock.advance(std::chrono::milliseconds(5));
  till->stock({pricedProduct("p1", 20, 3)});
  till->add("p1");
  till->cart.setCustomerName("Ali");
  till->checkOut();
  // The newest order stands first in the list, so index 0 is Ali's sale.
  EXPECT_EQ(till->file().orders[0].queueNumber, 2);
}

TEST_F(PosCheckoutTest, TheChecksComeInOrderAndARefusedOrderWritesNothing) {
  auto till = device("till");
  till->stock({pricedProduct("p1", 20, 5)});
  // The rows climb through the checks: customer, phone, address, fee. Each later step supplies
  // what the one before lacked, so a change in the order of the checks shows up as a different
  // message.
  struct Case {
    std::function<void(SellerPosCart&)> set;
    QString snack;
  } cases[] = {
      {[](SellerPosCart&) {}, "Enter the customer name or phone number, or both, before saving the order."},
      {[](SellerPosCart& c) {
         c.setCustomerName("Mona");
         c.setOrderType("phone");
       },
       "A phone number is required for delivery orders."},
      {[](SellerPosCart& c) {
         c.setCustomerPhone("0100");
         c.setOrderType("phone");
       },
       "Enter a delivery address before checkout."},
      {[](SellerPosCart& c) {
         c.setCustomerPhone("0100");
         c.setDeliveryAddress("Street 1");
         c.setOrderType("phone");
       },
       "Add a delivery fee before saving the order."},
      {[](SellerPosCart& c) {
         c.setCustomerPhone("0100");
         c.setDeliveryAddress("Street 1");
         // Text that is not a number reads as a fee of 0, so it is refused with the same message
         // as a missing fee.
         c.setDeliveryFeeText("abc");
         c.setOrderType("phone");
       },
       "Add a delivery fee before saving the order."},
  };
  till->add("p1");
  for (const Case& c : cases) {
    // Starts each row from an empty form, so a field set by one row cannot satisfy a check in the
    // next.
    till->cart.resetOrderForm();
    till->add("p1");
    c.set(till->cart);
    till->checkOut();
    EXPECT_EQ(till->snacks.last(), c.snack);
    EXPECT_FALSE(till->cart.isEmpty());
  }
  // A policy that forbids operating answers with its reason.
  runTask(till->hub.store()->update([](const SellerPosSnapshot& s) {
    // Only the settings change in this copy; the products stay, so the cart still refers to
    // stocked goods.
    SellerPosSnapshot next = s;
    SellerPosSettings settings;
    settings.canOperate = false;
    settings.blockedReason = QStringLiteral("  Invoice overdue  ");
    next.posSettings = settings;
    return next;
  }));
  // The name and the pickup type make the order complete, which leaves the policy as the one
  // reason to refuse it. The spaces around that reason are trimmed in the message.
  till->cart.setCustomerName("Mona");
  till->cart.setOrderType("pickup");
  EXPECT_FALSE(till->checkout->canCheckout());
  till->checkOut();
  EXPECT_EQ(till->snacks.last(), "Invoice overdue");
  // Holds for the whole test: none of the refused checkouts stored or printed an order.
  EXPECT_TRUE(till->file().orders.empty());
  EXPECT_TRUE(till->printed.empty());
}

// A draft reopened from another device's order comes into the cart as it was sent: a line whose
// quantity or price cannot be, or a total that does not follow from the lines, is never stored.
TEST_F(PosCheckoutTest, AnOrderWithAQuantityOrPriceThatCannotBeIsRefusedAndWritesNothing) {
  auto till = device("till");
  till->stock({pricedProduct("p1", 10, 50)});
  // A negative quantity, a zero quantity and a negative price. The first and the last each give a
  // total below zero.
  const std::pair<double, std::int64_t> lines[] = {{10, -5}, {10, 0}, {-50, 1}};
  for (const auto& [price, qty] : lines) {
    LocalPosOrder sent = test::posOrder("POS-SENT", {test::posLine("p1", price, qty)});
    sent.customerName = "Mona";
    sent.orderType = "pickup";
    // Loads the lines as they are, without the stock checks of addToCartFlow, so the figures are
    // judged at checkout.
    till->cart.applyDraftOrder(sent);
    till->checkOut();
    EXPECT_EQ(till->snacks.last(), "The order was not saved: a quantity, price or total in it is not valid.")
        << price << " x " << qty;
    const SellerPosSnapshot file = till->file();
    EXPECT_TRUE(file.salesOrders.empty());
    EXPECT_EQ(file.monthlySummaries.find(month()), nullptr);
    // Stored as it came, a quantity of -5 would have raised this stock to 55 and lowered the
    // month's sales.
    EXPECT_EQ(test::posStockOf(file, "p1"), 50);
    EXPECT_TRUE(till->printed.empty());
  }
}

TEST_F(PosCheckoutTest, APhoneOrderInCashWaitsForItsCashAndAReopenedOneSavesAgainWithItsExactFee) {
  auto till = device("till");
  till->stock({pricedProduct("p1", 20, 5)});
  till->add("p1", 2);
  till->cart.setOrderType("phone");
  till->cart.setCustomerPhone("0100");
  till->cart.setDeliveryAddress("Street 1");
  // Typed with a comma and read as 7.5, so the total is 2 x 20 + 7.5 = 47.5.
  till->cart.setDeliveryFeeText("7,5");
  till->checkOut();
  const LocalPosOrder first = till->file().orders.at(0);
  // A phone order in cash is paid later, so its cash is pending, unlike the pickup sale above,
  // which needs none.
  EXPECT_EQ(first.cashStatus, "pending");
  EXPECT_EQ(first.deliveryStatus, "preparing");
  EXPECT_DOUBLE_EQ(first.deliveryFee, 7.5);
  EXPECT_DOUBLE_EQ(first.total, 47.5);
  EXPECT_DOUBLE_EQ(till->file().monthlySummaries.find(month())->grossSales, 40);  // no fee

  // Reopened on a desk, loaded into the cart, saved again unchanged.
  const ReopenedLocalPosOrder reopened = reopenOrderInSnapshot(till->file(), first, m_clock);
  runTask(till->hub.store()->update([&](const SellerPosSnapshot&) { return reopened.snapshot; }));
  till->cart.applyDraftOrder(LocalPosOrder::fromJson(reopened.draftOrder));
  EXPECT_EQ(till->cart.deliveryFeeText(), "7.5");
  // Time moves on between the two saves, yet the order must keep its id and its queue number.
  m_clock.advance(std::chrono::minutes(3));
  till->checkOut();
  const SellerPosSnapshot file = till->file();
  ASSERT_EQ(file.orders.size(), 1u);
  EXPECT_EQ(file.orders[0].id, first.id);
  EXPECT_EQ(file.orders[0].queueNumber, first.queueNumber);
  EXPECT_TRUE(file.orders[0].isEditedRevision);
  EXPECT_DOUBLE_EQ(file.orders[0].deliveryFee, 7.5);
  EXPECT_DOUBLE_EQ(file.orders[0].total, first.total);
  // The stock goes from 5 to 3 with the first save. If reopening did not give the 2 units back,
  // the second save would leave 1.
  EXPECT_EQ(test::posStockOf(file, "p1"), 3);
  EXPECT_DOUBLE_EQ(file.monthlySummaries.find(month())->grossSales, 40);
  // Still one sale of 40 in the month, because the second save takes the place of the first.
  EXPECT_EQ(file.monthlySummaries.find(month())->salesCount, 1);
  EXPECT_TRUE(till->printed.back().second);
  EXPECT_EQ(till->snacks.last(), "Order update saved and printed with the same number.");
}

// A refund must take off exactly what the sale added. Here that is the discounted 90; taking off
// the full 100 would leave the month at 40 instead of 50.
TEST_F(PosCheckoutTest, ASaleOf100With10PercentOffThenRefundedLeavesTheMonthsGrossSalesWhereTheyWere) {
  auto till = device("till");
  till->stock({pricedProduct("p1", 50, 5)});
  till->cart.setCustomerName("Walk-in");
  till->add("p1");
  till->checkOut();  // an earlier sale of the month: 50
  const double before = till->file().monthlySummaries.find(month())->grossSales;
  m_clock.advance(std::chrono::seconds(1));
  till->add("p1", 2);
  till->cart.setCustomerName("Mona");
  till->cart.setManualDiscount("percent", 10, "");
  till->checkOut();
  // Two at 50 less 10 percent is 90, and the newest order is at index 0.
  const LocalPosOrder sale = till->file().orders.at(0);
  EXPECT_DOUBLE_EQ(sale.total, 90);
  EXPECT_DOUBLE_EQ(till->file().monthlySummaries.find(month())->grossSales, before + 90);
  runTask(till->hub.store()->update([&](const SellerPosSnapshot& s) {
    return finalizeOrderMutationInSnapshot(s, sale, localRefundRecordedDetails(sale), kLocalRefundRecordedTitle,
                                           LocalPosHistoryType::refunded, m_clock);
  }));
  EXPECT_DOUBLE_EQ(till->file().monthlySummaries.find(month())->grossSales, before);
  // The count falls back from 2 to 1 together with the amount.
  EXPECT_EQ(till->file().monthlySummaries.find(month())->salesCount, 1);
}

TEST_F(PosCheckoutTest, AHubClientSendsOneCommandAndNeverPushesItsSnapshot) {
  auto host = device("host");
  host->stock({pricedProduct("p1", 20, 4)});
  runTask(host->hub.saveHubConfig({"host", "", 0, "Counter"}));
  ASSERT_TRUE(host->manager.isRunning());
  auto client = device("client");
  // The host was set up with port 0, so the port it really listens on has to be asked from its
  // manager.
  runTask(client->hub.saveHubConfig({"client", "127.0.0.1", host->manager.boundPort(), "Till 2"}));
  ASSERT_EQ(test::posStockOf(client->file(), "p1"), 4);  // adopted from the host

  // Takes 3 of the 4 in stock. The host's own stock must fall to 1, which shows that the sale was
  // applied there and not only on the client.
  client->add("p1", 3);
  client->cart.setCustomerName("Mona");
  client->checkOut();
  ASSERT_TRUE(client->snacks.size() >= 1);
  EXPECT_EQ(client->snacks.last(), "Sale saved locally and printed.");
  const SellerPosSnapshot hostFile = host->file();
  ASSERT_EQ(hostFile.orders.size(), 1u);
  EXPECT_EQ(hostFile.orders[0].queueNumber, 1);  // numbered by the host
  EXPECT_EQ(test::posStockOf(hostFile, "p1"), 1);
  // The client's stored copy holds the same order as the host, so both sides agree on its id.
  EXPECT_EQ(client->file().orders.at(0).id, hostFile.orders[0].id);
  ASSERT_EQ(client->printed.size(), 1u);
  EXPECT_EQ(client->printed[0].first.queueNumber, 1);  // the host's stored order is printed
  EXPECT_TRUE(client->cart.isEmpty());

  // The host saw one command and no snapshot push from the client.
  int saves = 0;
  for (const LocalHubActionLogEntry& entry : LocalHubAdminStore(host->preferences).readLogs("42")) {
    // The host's log can hold entries of other devices, its own included, so only those of this
    // client are counted.
    if (entry.deviceId == client->hub.deviceId()) {
      EXPECT_EQ(entry.action, "save_order");
      ++saves;
    }
  }
  EXPECT_EQ(saves, 1);
  for (const LocalHubDeviceEntry& entry : LocalHubAdminStore(host->preferences).readDevices("42")) {
    if (entry.deviceId == client->hub.deviceId()) { EXPECT_NE(entry.lastAction, "push_snapshot"); }
  }

  // With the host gone, the cart stays and the hub's own failure text is shown.
  runTask(host->hub.saveHubConfig({"disabled", "", 0, "Counter"}));
  // One unit is left in the client's stored copy, so this add still works with the host gone.
  client->add("p1");
  client->cart.setCustomerName("Ali");
  client->checkOut();
  EXPECT_TRUE(client->snacks.last().startsWith("Checkout failed: ")) << client->snacks.last().toStdString();
  EXPECT_FALSE(client->cart.isEmpty());
}

// A host of the test's own that answers a sale with `{}` first: the sale is not saved, stays in the
// cart, and the next checkout sends it again; the host then confirms it as a hub does.
TEST_F(PosCheckoutTest, AClientsSaleItsHostDoesNotConfirmStaysInTheCartAndIsSentAgain) {
  test::ScriptedPosHost host;
  ASSERT_TRUE(host.isListening());
  SellerPosSnapshot hosted;
  hosted.products = {pricedProduct("p1", 20, 4)};
  host.answer("/snapshot", {encodeSellerPosSnapshot(hosted)});
  // Valid JSON that names no saved order. The client must take it as a failure even though the
  // request itself was answered.
  host.answer("/command", {"{}"});
  auto client = device("client");
  runTask(client->hub.saveHubConfig({"client", "127.0.0.1", host.port(), "Till 2"}));
  // Makes sure the client took its products from the scripted host; without them add() would find
  // nothing to put in the cart.
  ASSERT_EQ(test::posStockOf(client->file(), "p1"), 4);

  client->add("p1", 3);
  client->cart.setCustomerName("Mona");
  client->checkOut();
  EXPECT_EQ(client->snacks.last(), "Checkout failed: The operation could not be completed on the local host.");
  EXPECT_FALSE(client->cart.isEmpty());
  EXPECT_TRUE(client->printed.empty());
  // The unconfirmed sale is not kept on the client either, so its own books do not show a sale the
  // host may lack.
  EXPECT_TRUE(client->file().salesOrders.empty());

  // Replaces the fixed answer. The host now applies the payload it was sent and returns the
  // resulting snapshot and order.
  host.script("/command", [this, &hosted](const QByteArray&, const QByteArray& body) {
    const Json request = Json::parse(body.toStdString());
    const LocalHubCommandResult result =
        applyLocalHubCommand(hosted, "create_or_update_order", request["payload"], m_clock, [] { return 1; });
    return test::ScriptedPosHost::Answer{"{\"ok\":true,\"snapshot\":" + encodeSellerPosSnapshot(result.snapshot) +
                                         ",\"order\":" + encodeLocalPosJson(*result.order) + "}"};
  });
  client->checkOut();
  EXPECT_EQ(client->snacks.last(), "Sale saved locally and printed.");
  EXPECT_TRUE(client->cart.isEmpty());
  // One request for each checkout, so the client did not repeat the failed one by itself.
  EXPECT_EQ(host.requestsTo("/command"), 2);
  ASSERT_EQ(client->file().salesOrders.size(), 1u);
  EXPECT_EQ(client->file().salesOrders[0].customerName, "Mona");
}

// A host that stores the sale but whose answer does not confirm it (lost on the way, cut short):
// the checkout sends the same sale again, so the host keeps one sale of it; a new sale rung up
// after the cart was emptied is a sale of its own.
TEST_F(PosCheckoutTest, ASaleSentAgainAfterAnUnconfirmedAnswerStaysOneSaleOnItsHost) {
  test::ScriptedPosHost host;
  ASSERT_TRUE(host.isListening());
  SellerPosSnapshot hosted;
  hosted.products = {pricedProduct("p1", 20, 9)};
  host.answer("/snapshot", {encodeSellerPosSnapshot(hosted)});
  // Read by the script at each request, so the test can switch between the two kinds of answer.
  bool confirm = false;
  std::int64_t queue = 0;
  host.script("/command", [&](const QByteArray&, const QByteArray& body) {
    const Json request = Json::parse(body.toStdString());
    const LocalHubCommandResult result =
        applyLocalHubCommand(hosted, "create_or_update_order", request["payload"], m_clock, [&queue] { return ++queue; });
    // Stored before the answer is chosen, so with confirm off the host has the sale while the
    // client is told nothing of it.
    hosted = result.snapshot;
    if (!confirm) return test::ScriptedPosHost::Answer{"{}"};
    return test::ScriptedPosHost::Answer{"{\"ok\":true,\"snapshot\":" + encodeSellerPosSnapshot(result.snapshot) +
                                         ",\"order\":" + encodeLocalPosJson(*result.order) + "}"};
  });
  auto client = device("client");
  runTask(client->hub.saveHubConfig({"client", "127.0.0.1", host.port(), "Till 2"}));

  client->add("p1", 2);
  client->cart.setCustomerName("Mona");
  client->checkOut();
  ASSERT_FALSE(client->cart.isEmpty());
  ASSERT_EQ(hosted.salesOrders.size(), 1u);
  // Kept to compare with the second attempt, which has to arrive as the same order.
  const QString firstId = hosted.salesOrders[0].id;
  const QString firstCreated = hosted.salesOrders[0].createdAtIso;

  // The clock moves so that an order built afresh would carry another creation time. The resend
  // keeps both id and time, which is how the host can replace its sale instead of adding one.
  m_clock.advance(std::chrono::seconds(40));
  confirm = true;
  client->checkOut();
  EXPECT_EQ(client->snacks.last(), "Sale saved locally and printed.");
  ASSERT_EQ(hosted.salesOrders.size(), 1u);
  EXPECT_EQ(hosted.salesOrders[0].id, firstId);
  EXPECT_EQ(hosted.salesOrders[0].createdAtIso, firstCreated);

  // The next sale, after an unconfirmed one the cashier gave up by emptying the cart.
  confirm = false;
  client->add("p1", 1);
  client->cart.setCustomerName("Omar");
  client->checkOut();
  // Omar's sale is stored on the host although his till never got a confirmation.
  ASSERT_EQ(hosted.salesOrders.size(), 2u);
  // Emptying the cart gives up the unconfirmed sale. Salma's order also holds one p1, yet it must
  // go out as a new sale and not as a resend of Omar's.
  client->cart.clear();
  m_clock.advance(std::chrono::seconds(5));
  confirm = true;
  client->add("p1", 1);
  client->cart.setCustomerName("Salma");
  client->checkOut();
  ASSERT_EQ(hosted.salesOrders.size(), 3u);
  QStringList names;
  for (const LocalPosOrder& sale : hosted.salesOrders) names << sale.customerName;
  // Sorted because the test is about which sales exist and not about their order in the list.
  names.sort();
  EXPECT_EQ(names, (QStringList{"Mona", "Omar", "Salma"}));
}

// A host that answers a sale under its id but with other lines (five at 99 for three at 20) has not
// confirmed it: the cashier is told the host failed, the cart keeps the sale and nothing is printed
// or stored. The hub itself, which adds its queue number, time and history, confirms a phone sale
// with a discount and a fee, and the receipt prints what the till sent.
TEST_F(PosCheckoutTest, ASaleIsConfirmedOnlyByAnAnswerThatHoldsItAsSent) {
  test::ScriptedPosHost host;
  ASSERT_TRUE(host.isListening());
  SellerPosSnapshot hosted;
  hosted.products = {pricedProduct("p1", 20, 9), pricedProduct("p2", 99, 9)};
  host.answer("/snapshot", {encodeSellerPosSnapshot(hosted)});
  host.script("/command", [this, &hosted](const QByteArray&, const QByteArray& body) {
    const Json request = Json::parse(body.toStdString());
    // Keeps the id and the customer of the sale and swaps only the lines and the total. Five at 99
    // do make 495, so the answer agrees with itself and differs only from what was sent.
    LocalPosOrder other = LocalPosOrder::fromJson(request["payload"]["order"]);
    other.items = {test::posLine("p2", 99, 5)};
    other.total = 495;
    Json payload = Json::object();
    payload["order"] = other.toJson();
    const LocalHubCommandResult result =
        applyLocalHubCommand(hosted, "create_or_update_order", payload, m_clock, [] { return 1; });
    return test::ScriptedPosHost::Answer{"{\"ok\":true,\"snapshot\":" + encodeSellerPosSnapshot(result.snapshot) +
                                         ",\"order\":" + encodeLocalPosJson(*result.order) + "}"};
  });
  auto client = device("client");
  runTask(client->hub.saveHubConfig({"client", "127.0.0.1", host.port(), "Till 2"}));
  client->add("p1", 3);
  client->cart.setCustomerName("Mona");
  client->checkOut();
  EXPECT_EQ(host.requestsTo("/command"), 1);
  EXPECT_EQ(client->snacks.last(), "Checkout failed: The operation could not be completed on the local host.");
  // The cart still holds the sale, which the second half of the test then sends to a real hub.
  EXPECT_EQ(client->cart.lines().size(), 1u);
  EXPECT_TRUE(client->printed.empty());
  EXPECT_TRUE(client->file().salesOrders.empty());

  auto hub = device("host");
  hub->stock({pricedProduct("p1", 20, 9)});
  runTask(hub->hub.saveHubConfig({"host", "", 0, "Counter"}));
  // Points the same client at another host with its cart still filled.
  runTask(client->hub.saveHubConfig({"client", "127.0.0.1", hub->manager.boundPort(), "Till 2"}));
  client->cart.setOrderType("phone");
  client->cart.setCustomerPhone("0100");
  client->cart.setDeliveryAddress("Street 1");
  client->cart.setDeliveryFeeText("7,5");
  client->cart.setManualDiscount("amount", 5, "Regular");
  client->checkOut();
  EXPECT_EQ(client->snacks.last(), "Sale saved locally and printed.");
  ASSERT_EQ(client->printed.size(), 1u);
  const LocalPosOrder& printed = client->printed[0].first;
  // The printed lines are compared with those the hub stored, so receipt and books show the same
  // goods.
  EXPECT_EQ(printed.items, (std::vector<LocalPosOrderItem>{hub->file().salesOrders.at(0).items}));
  ASSERT_EQ(printed.items.size(), 1u);
  EXPECT_EQ(printed.items[0].qty, 3);
  EXPECT_DOUBLE_EQ(printed.items[0].unitPrice, 20);
  EXPECT_DOUBLE_EQ(printed.discountAmount, 5);
  EXPECT_DOUBLE_EQ(printed.deliveryFee, 7.5);
  // Three at 20 are 60, less 5 discount, plus 7.5 fee.
  EXPECT_DOUBLE_EQ(printed.total, 62.5);
  EXPECT_EQ(printed.queueNumber, 1);  // the hub's number
  EXPECT_EQ(test::posStockOf(hub->file(), "p1"), 6);
}

TEST_F(PosCheckoutTest, AFailedPrintNeverUndoesTheSale) {
  KIVO_REQUIRE_SYSTEM_PROGRAM(test::PrivateCupsScheduler::available(), "cupsd");
  test::PrivateCupsScheduler cups;
  test::useBundledReceiptFont();
  // The scheduler is started and then stopped, so printing fails for want of a printer while the
  // sale itself takes its normal way.
  ASSERT_TRUE(cups.start({{"Front", "Front desk", true}})) << cups.errorLog().toStdString();
  cups.stop();  // no printer answers
  test::FakeService service;
  ASSERT_TRUE(service.start());
  service.on("GET", "/api/seller-profiles/me", test::FakeResponse::json(200, {{"store_name", "Omar Bakery"}}));
  const auto http = test::makeTestHttpClient(service);
  auto till = device("till");
  auto printer = std::make_shared<SellerPosOrderPrinter>(SellerPrintingContext{false, http.get(), &m_clock}, "42", "42");
  // Adds the real printer behind the recording hook, so its exception travels back into checkout.
  till->print = posPrintThrough(printer, [&till] { return till->hub.snapshot().value_or(SellerPosSnapshot{}); });
  till->stock({pricedProduct("p1", 20, 5)});
  till->add("p1");
  till->cart.setCustomerName("Mona");
  till->checkOut();
  EXPECT_EQ(till->snacks.last(),
            "Sale saved, but printing failed: Exception: No connected printer was available for direct printing.");
  // The sale is stored, one unit has left the stock and the cart is empty, so the cashier has no
  // reason to ring it up again.
  EXPECT_EQ(till->file().orders.size(), 1u);
  EXPECT_EQ(test::posStockOf(till->file(), "p1"), 4);
  EXPECT_TRUE(till->cart.isEmpty());
}

// The server's own message comes first, then the first entry of its error list, then a fixed
// sentence for a failed connection, then the exception's text. Each text is trimmed, and a blank
// one falls through to the next choice.
TEST(PosCheckoutErrorText, ServerWordsAsTheyComeThenTheTransportSentence) {
  const QUrl url("http://127.0.0.1/api/x");
  HttpResponse suspended;
  suspended.statusCode = 403;
  suspended.data = Json{{"message", " seller_account_pending "}};
  HttpResponse listed;
  listed.statusCode = 422;
  // The message is empty on purpose, so the text has to come from the list under phone.
  listed.data = Json{{"message", ""}, {"errors", {{"phone", {"  bad phone "}}}}};
  const struct {
    // An exception_ptr keeps the real type of the exception, so the formatter can tell a server
    // answer from a network failure or another error.
    std::exception_ptr error;
    QString text;
  } cases[] = {
      {std::make_exception_ptr(ApiException("POST", url, suspended)), "seller_account_pending"},
      {std::make_exception_ptr(ApiException("POST", url, listed)), "bad phone"},
      {std::make_exception_ptr(NetworkException(HttpErrorKind::connectionTimeout, "GET", url)),
       "Could not reach the server. Check internet or API host."},
      {std::make_exception_ptr(std::runtime_error(" disk full ")), "disk full"},
      {std::make_exception_ptr(std::runtime_error("  ")), "Unexpected error."},
  };
  for (const auto& c : cases) EXPECT_EQ(formatPosCheckoutError(c.error, false), c.text);
  // The flag picks the Arabic wording of the fallback sentence.
  EXPECT_EQ(formatPosCheckoutError(std::make_exception_ptr(std::runtime_error("")), true), "خطأ غير متوقع.");
}

}  // namespace
}  // namespace kivo
