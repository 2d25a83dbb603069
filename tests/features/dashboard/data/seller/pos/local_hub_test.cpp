/*
 * Runs the hub end to end on one machine: simulated tills, each with its own folder and
 * preferences, talk to a host over real loopback sockets. Tests typically begin with
 * startHostAndClient, send a command, a push or a fetch, and then compare the snapshot files on
 * disk, the host's device list and logs, or what the recording page, sound and dialogs took down.
 * The devices of one fixture share a manual clock and a protected store, so hub time stands still
 * until a test advances it. Some tests call the request handler directly, or put a canned peer in
 * the hub's place, to reach peers and replies that a running hub on this machine cannot produce.
 */
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/local_hub_http.h"
#include "features/dashboard/data/seller/pos/local_hub_request_handler.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/data/seller/pos/seller_section_printer_config_store.h"
#include "features/dashboard/domain/seller/pos/local_hub_commands.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"

#include "core/network/api_exceptions.h"
#include "core/errors/state_error.h"
#include "core/platform/fake_secret_keyring.h"
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/run_task.h"
#include "support/task_outcome.h"
#include "support/temp_home.h"
#include "support/test_timeouts.h"

#include "features/dashboard/data/seller/pos/local_hub_sockets.h"
#include "features/dashboard/local_pos_test_records.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::rawHubExchange;
using test::runTask;
using test::startTask;

// Takes the place of the page a client is attached to. Messages and routes are appended to lists
// instead of being shown, so a test can read back what the cashier would have seen, in order, and
// also that nothing was repeated.
class RecordingHubPage final : public LocalHubPage {
public:
  bool isArabic() const override { return arabic; }
  void showHubMessage(const QString& text, std::chrono::milliseconds) override { messages.push_back(text); }
  QString currentRoutePath() const override { return QStringLiteral("/seller/pos"); }
  void goToRouteAfterFrame(const QString& route) override { routes.push_back(route); }
  bool openedAsCashier() const override { return true; }
  // Finishes without suspending, so an action that asks first goes on within the same turn of the
  // event loop.
  QCoro::Task<bool> confirmLocalPosAction(QString, QString, QString, QString) override { co_return confirms; }

  // Selects the language of the texts; a test has to set it before the run whose message it
  // compares.
  bool arabic = false;
  bool confirms = true;
  QStringList messages;
  QStringList routes;
};

// Counts the alerts instead of playing them. One run that brings two orders counts once, so this
// is a number of alerts and not of orders.
class CountingHubSound final : public LocalHubAlertSound {
public:
  void play() override { ++plays; }
  int plays = 0;
};

// Answers both file choosers with the same `path`, so one test can export to a file and import it
// on another device without a window. An unset path is passed on as nullopt, so it has to be set
// before an export or import that should reach a file.
class FixedBackupDialogs final : public LocalPosBackupDialogs {
public:
  // The proposed name has no part in the returned path, so it is kept here for the test that
  // checks how a backup would be named.
  std::optional<QString> chooseSavePath(const QString&, const QString& proposed) override {
    proposedName = proposed;
    return path;
  }
  std::optional<QString> chooseJsonFile(const QString&) override { return path; }
  std::optional<QString> path;
  QString proposedName;
};

// The options hold plain pointers to the manager, the sound and the dialogs, so all three must
// outlive the client that is built from them. The member order of HubTestDevice sees to that.
LocalHubClientOptions hubTestOptions(const SellerPosHubEnvironment& environment, SellerPosHubManager& manager,
                                     LocalHubAlertSound& sound, LocalPosBackupDialogs& dialogs) {
  LocalHubClientOptions options;
  options.environment = environment;
  options.manager = &manager;
  options.alertSound = &sound;
  options.dialogs = &dialogs;
  return options;
}

// One cashier device: its own folder, preferences, hub server and hub client.
struct HubTestDevice {
  // Members are built in the order they are declared, and the later ones point at the earlier
  // ones: environment takes the address of preferences, the manager is built from environment, and
  // the client's options point at the manager, sound and dialogs. Changing the order of the
  // declarations would hand out members that do not exist yet. A device named "host" keeps its
  // settings in host.ini and its store in the folder host, both under `root`.
  HubTestDevice(const QString& root, const QString& name, TimeSource& clock, ProtectedStore& protectedStore,
                const QString& sellerId = QStringLiteral("42"))
      : preferences(QDir(root).filePath(name + ".ini")),
        environment{&preferences, &clock, &protectedStore, QDir(root).filePath(name)},
        manager(environment),
        client(sellerId, hubTestOptions(environment, manager, sound, dialogs)) {
    // The client is loaded before the page is attached, because attaching can start the sync
    // timer, and whether it does depends on the configuration just loaded.
    runTask(client.load());
    client.attachPage(&page);
  }
  // `page` is declared after `client` and is therefore destroyed before it. Detaching here, while
  // both still exist, keeps the client from holding a pointer to a page that is gone.
  ~HubTestDevice() { client.detachPage(&page); }

  // Opens another store over the same preferences and folder as the device's client. Updates made
  // through it stand for sales taken at the device itself, beside whatever arrives through the
  // hub.
  SellerPosLocalStore store() {
    return runTask(SellerPosLocalStore::open(client.sellerId(), preferences, *environment.clock, environment.storeFolder));
  }
  // The snapshot file as it is on disk.
  SellerPosSnapshot file() {
    // Reads the file directly and not through a store, so checks see what was really written. The
    // seller is always 42 here, and the result is dereferenced at once, so the file must exist and
    // be readable when this is called.
    return SellerPosSnapshot::fromMap(*readSellerPosSnapshotFile(sellerPosSnapshotPathIn(environment.storeFolder, "42")));
  }

  Preferences preferences;
  SellerPosHubEnvironment environment;
  SellerPosHubManager manager;
  CountingHubSound sound;
  FixedBackupDialogs dialogs;
  LocalHubClient client;
  RecordingHubPage page;
};

// Sorted, so tests compare which orders are held and not how they are arranged. Duplicates are
// kept, so an order stored twice makes the comparison fail.
std::vector<QString> orderIds(const std::vector<LocalPosOrder>& orders) {
  std::vector<QString> ids;
  for (const LocalPosOrder& order : orders) ids.push_back(order.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}


// The command's arguments sit beside "order" in the same object; a caller that needs more, such as
// a driver, adds its keys to the result.
Json orderPayload(const LocalPosOrder& order) {
  Json payload = Json::object();
  payload["order"] = order.toJson();
  return payload;
}

// Sells `qty` pieces of p1 at 10.0, so a quantity of 2 comes to a total of 20.0. The creation time
// is the same for each call; tests that compare ages overwrite it. With an empty id the order gets
// its id when it is saved.
LocalPosOrder phoneCashSale(const QString& id, std::int64_t qty) {
  LocalPosOrder order = test::posOrder(id, {test::posLine("p1", 10.0, qty)}, QStringLiteral("2026-12-15T09:00:00.000"));
  order.orderType = "phone";
  order.paymentMethod = "cash";
  order.customerPhone = "01000000001";
  return order;
}

// A phone sale of one line of p1 at `price` times `qty`, its total that line's.
LocalPosOrder phoneCashSaleOf(const QString& id, double price, std::int64_t qty) {
  // Only the line and the total differ from the plain sale. The total follows the line even for
  // impossible input: price 10 and quantity -5 give -50, so such a case fails for its quantity and
  // not because the sum is wrong as well.
  LocalPosOrder order = phoneCashSale(id, 1);
  order.items = {test::posLine("p1", price, qty)};
  order.total = price * static_cast<double>(qty);
  return order;
}

// The devices are declared last and so destroyed first, while the clock, the protected store and
// the temporary folder they refer to still exist. New members that devices depend on belong above
// them.
class LocalHubTest : public ::testing::Test {
protected:
  LocalHubTest() {
    ProtectedStoreOptions options;
    // A fake keyring is used, so the tests neither need nor change the one of the machine they run
    // on.
    options.keyring = test::unreachableKeyring();
    m_protected = std::make_unique<ProtectedStore>(options);
  }

  // The name decides the files: a second device of the same name would open the first one's
  // preferences and folder. Devices of different names share the clock and the protected store, as
  // if they were separate tills at the same moment.
  std::unique_ptr<HubTestDevice> device(const QString& name, const QString& sellerId = QStringLiteral("42")) {
    return std::make_unique<HubTestDevice>(m_home.path(), name, m_clock, *m_protected, sellerId);
  }

  // A host on a free port with product p1 in stock, and a client polling it.
  void startHostAndClient(std::int64_t stock = 10, const QString& hosts = QStringLiteral("127.0.0.1")) {
    m_host = device("host");
    // The stock is written before the host listens, so the client's very first fetch already
    // brings p1.
    runTask(m_host->store().update([stock](const SellerPosSnapshot& snapshot) {
      SellerPosSnapshot next = snapshot;
      next.products = {test::posProduct("p1", stock)};
      return next;
    }));
    // Mode, other hosts, port, label. Port 0 lets the system pick a free port, so test runs side
    // by side do not collide; the port really bound is asked for afterwards and given to the
    // client.
    runTask(m_host->client.saveHubConfig({"host", "", 0, "Counter"}));
    ASSERT_TRUE(m_host->manager.isRunning());
    m_client = device("client");
    // Saving a client configuration also makes a first run against the host, so when this returns
    // the client's file already holds the host's products.
    runTask(m_client->client.saveHubConfig({"client", hosts, port(), "Till 2"}));
  }
  // The bound port, not the configured one, which is 0 in these tests.
  int port() const { return m_host->manager.boundPort(); }

  test::TempHome m_home;
  test::ManualTimeSource m_clock;
  std::unique_ptr<ProtectedStore> m_protected;
  std::unique_ptr<HubTestDevice> m_host;
  std::unique_ptr<HubTestDevice> m_client;
};

// Follows the stock through both tills: 10 pieces, less 2 sold by the client and 1 by the host,
// leave 7; POS-HOST-2 takes one more and leaves 6. A lost update would show up as a missing id or
// as a stock that is too high.
TEST_F(LocalHubTest, ClientSalesReachTheHostAndNoTillLosesTheOthersSale) {
  startHostAndClient();
  EXPECT_EQ(test::posStockOf(m_client->file(), "p1"), 10);  // the first run adopted the host's snapshot

  // The client's sale and one the host takes itself, at the same moment.
  auto sent = startTask(m_client->client.sendLocalHubCommand("create_or_update_order", orderPayload(phoneCashSale("", 2))));
  // startTask does not wait, so this update begins while the client's command is still under way.
  // Both end in the same file on the host, and each has to build on the other's result.
  auto hostSale = startTask(m_host->store().update([this](const SellerPosSnapshot& snapshot) {
    return applySavedOrderToSnapshot(snapshot, phoneCashSale("POS-HOST", 1), m_clock);
  }));
  ASSERT_TRUE(sent->wait(15000) && hostSale->wait(15000));
  ASSERT_FALSE(sent->error);
  // The order was sent without an id, so the reply is where the test learns which one it was
  // given.
  const QString clientOrderId = QString::fromStdString((*sent->value)["order"]["id"].get<std::string>());
  EXPECT_TRUE(clientOrderId.startsWith("POS-"));
  const LocalPosOrder saved = LocalPosOrder::fromJson((*sent->value)["order"]);
  EXPECT_EQ(saved.queueNumber, 1);  // the host's counter
  EXPECT_EQ(saved.createdAtIso, pos_json::isoText(m_clock.now().toLocalTime()));  // the host's time
  EXPECT_FALSE(saved.isEditedRevision);
  EXPECT_EQ(orderIds(m_host->file().orders), (std::vector<QString>{clientOrderId, "POS-HOST"}));
  EXPECT_EQ(test::posStockOf(m_host->file(), "p1"), 7);

  // Another host sale after the client's last copy, then the client pushes its whole copy.
  runTask(m_host->store().update([this](const SellerPosSnapshot& snapshot) {
    return applySavedOrderToSnapshot(snapshot, phoneCashSale("POS-HOST-2", 1), m_clock);
  }));
  // The client's copy does not contain POS-HOST-2. If a client's push replaced the host's file,
  // that sale would vanish and its piece would return to the stock.
  runTask(m_client->client.pushSnapshotToLocalHub());
  const std::vector<QString> all{clientOrderId, "POS-HOST", "POS-HOST-2"};
  EXPECT_EQ(orderIds(m_host->file().orders), all);
  EXPECT_EQ(orderIds(m_host->file().salesOrders), all);
  EXPECT_EQ(test::posStockOf(m_host->file(), "p1"), 6);

  runTask(m_client->client.syncWithLocalHub(true));
  EXPECT_EQ(orderIds(m_client->file().orders), all);
  EXPECT_EQ(test::posStockOf(m_client->file(), "p1"), 6);
  EXPECT_EQ(m_client->sound.plays, 2);  // the host's sales arrived as new orders
}

// A push from a device in client mode is merged into the host's snapshot field by field. Of the
// four changes made below, the delivery and cash status arrive, while the total stays 20.0 and the
// stock stays 8, which is 10 less the 2 sold. A push from a device in host mode is treated
// differently and replaces the whole snapshot.
TEST_F(LocalHubTest, AClientPushBringsOnlyItsDeliveryAndCashChanges) {
  startHostAndClient();
  runTask(m_client->client.sendLocalHubCommand("create_or_update_order", orderPayload(phoneCashSale("POS-1", 2))));
  runTask(m_client->store().update([](const SellerPosSnapshot& snapshot) {
    SellerPosSnapshot next = snapshot;
    next.orders[0].deliveryStatus = "delivered";
    next.orders[0].cashStatus = "paid";
    next.orders[0].total = 1.0;          // not the client's to change
    next.products[0].stock = 99;         // nor this
    return next;
  }));
  runTask(m_client->client.pushSnapshotToLocalHub());
  const SellerPosSnapshot host = m_host->file();
  ASSERT_EQ(host.orders.size(), 1u);
  EXPECT_EQ(host.orders[0].deliveryStatus, "delivered");
  EXPECT_EQ(host.orders[0].cashStatus, "paid");
  EXPECT_EQ(host.orders[0].total, 20.0);
  EXPECT_EQ(test::posStockOf(host, "p1"), 8);
}

// A command names an order by its id; the rest of the order sent along may be out of date. The
// host has to work on the order it stores, or a till with an old copy would undo another till's
// edit.
TEST_F(LocalHubTest, CommandsSentWithAStaleCopyWorkOnTheHostsOwnOrder) {
  startHostAndClient();
  const LocalPosOrder stale = phoneCashSale("POS-1", 2);
  runTask(m_client->client.sendLocalHubCommand("create_or_update_order", orderPayload(stale)));
  // Another till edits the order to three pieces after this client's copy.
  runTask(m_host->store().update([this](const SellerPosSnapshot& snapshot) {
    // The id is that of the stored order, so saving counts as an edit: the 2 pieces first sold go
    // back and 3 are taken, which brings the stock from 8 to 7.
    LocalPosOrder edited = phoneCashSale("POS-1", 3);
    // The helper's constant creation time would otherwise overwrite the one the host gave the
    // order when it was first saved.
    edited.createdAtIso = snapshot.orders[0].createdAtIso;
    return applySavedOrderToSnapshot(snapshot, edited, m_clock);
  }));
  ASSERT_EQ(test::posStockOf(m_host->file(), "p1"), 7);

  Json assign = orderPayload(stale);
  assign["driverId"] = "d1";
  assign["driverName"] = "Hany";
  assign["driverPhone"] = "0100";
  // The payload still says two pieces. Had the host stored the order as sent, the quantity would
  // be back at 2 and the stock at 8.
  runTask(m_client->client.sendLocalHubCommand("assign_driver", assign));
  SellerPosSnapshot host = m_host->file();
  ASSERT_EQ(host.orders.size(), 1u);
  EXPECT_EQ(host.orders[0].items[0].qty, 3);
  EXPECT_EQ(host.orders[0].assignedDriverName, "Hany");
  EXPECT_EQ(host.orders[0].cashStatus, "pending");
  EXPECT_EQ(test::posStockOf(host, "p1"), 7);

  runTask(m_client->client.sendLocalHubCommand("cancel_order", orderPayload(stale)));
  host = m_host->file();
  EXPECT_TRUE(host.orders.empty());
  EXPECT_EQ(test::posStockOf(host, "p1"), 10);  // the three stored pieces come back, not the two sent
}

TEST_F(LocalHubTest, HostsAreTriedLastAnsweringFirstAndAllDownFailsWithTheLanText) {
  // The hub listens on IPv4 only: "::1" refuses at once, 127.0.0.1 answers.
  startHostAndClient(10, QStringLiteral("::1;127.0.0.1,\n::1"));
  // The setting is one text, split at semicolons, commas and line breaks. Empty parts and repeats
  // are dropped and the written order is kept, so the four separators above still give two hosts.
  EXPECT_EQ(m_client->client.configuredHubHosts(), (QStringList{"::1", "127.0.0.1"}));
  // The host that answered last moves to the front, so the next request does not begin with one
  // that failed. The configured order itself is left as it was.
  EXPECT_EQ(m_client->client.orderedHubHosts(), (QStringList{"127.0.0.1", "::1"}));  // after the first run
  EXPECT_EQ(test::posStockOf(m_client->file(), "p1"), 10);
  runTask(m_client->client.sendLocalHubCommand("complete_all_orders", Json::object()));
  EXPECT_EQ(m_client->client.lastAnsweringHost(), "127.0.0.1");

  runTask(m_host->manager.stop());
  try {
    // Now both hosts refuse the connection, and the command reports failure only after neither has
    // answered.
    runTask(m_client->client.sendLocalHubCommand("complete_all_orders", Json::object()));
    FAIL() << "every host is down";
  } catch (...) {
    EXPECT_EQ(LocalHubClient::formatLocalHubError(std::current_exception(), false),
              "Could not reach the local host over the LAN.");
  }
  // Leaving client mode stops the polling timer. A command sent after that has no host to go to
  // and fails with the text for an unavailable host, asked for in Arabic this time through the
  // second argument.
  runTask(m_client->client.saveHubConfig({"disabled", "", 8787, ""}));
  EXPECT_FALSE(m_client->client.isSyncTimerRunning());
  try {
    runTask(m_client->client.sendLocalHubCommand("complete_all_orders", Json::object()));
    FAIL() << "not a client";
  } catch (...) {
    EXPECT_EQ(LocalHubClient::formatLocalHubError(std::current_exception(), true),
              "جهاز الـ Host المحلي غير متاح. راجع عنوان الشبكة وحالة الجهاز الرئيسي.");
  }
}

// Needs no device, since the formatter is static and works on the exception alone. A connection
// that times out and one that fails share the LAN text, while a host that connected but did not
// reply has a text of its own. An error reported by the hub is recognised by the code inside its
// message, here insufficient_stock in front of the product id, and one that is not recognised gets
// the general text.
TEST(LocalHubErrorTextTest, EachFailureGetsItsText) {
  const QUrl url("http://127.0.0.1:1/command");
  const std::pair<std::exception_ptr, const char*> cases[] = {
      {std::make_exception_ptr(LocalHubCommandError("local_host_unavailable")),
       "The local host is unavailable. Check the host address and main device status."},
      {std::make_exception_ptr(NetworkException(HttpErrorKind::receiveTimeout, "POST", url)),
       "Timed out while contacting the local host."},
      {std::make_exception_ptr(NetworkException(HttpErrorKind::connectionTimeout, "POST", url)),
       "Could not reach the local host over the LAN."},
      {std::make_exception_ptr(NetworkException(HttpErrorKind::connectionError, "POST", url)),
       "Could not reach the local host over the LAN."},
      {std::make_exception_ptr(LocalHubCommandError(R"({"message":"Bad state: insufficient_stock:p1"})")),
       "The requested quantity is no longer available on the host."},
      {std::make_exception_ptr(LocalHubCommandError("Invalid host command response")),
       "The operation could not be completed on the local host."},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(LocalHubClient::formatLocalHubError(error, false), text);
}

TEST_F(LocalHubTest, AdmissionIsDecidedBeforeAnythingIsReadOrRegistered) {
  m_host = device("host");
  // No host has been started on this device yet, so the key is created here and handed to the
  // handler below as a value.
  const QString key = runTask(LocalPosHubKeyStore(m_host->preferences, *m_protected).loadOrCreate("42"));
  LocalHubRequestHandler handler(m_host->environment, "42", key);
  struct Case {
    const char* peer;
    QString key;
    const char* sellerId;
    int status;
  };
  // Loopback is admitted without a key. An address of the local network needs the right key, whose
  // letter case does not count, and a public address is refused even with it. A blank seller id or
  // that of another seller is refused even from loopback.
  const Case cases[] = {
      {"127.0.0.1", "", "42", 200},          {"192.168.1.5", "", "42", 404},
      {"192.168.1.5", "WRONG-KEY22", "42", 404}, {"192.168.1.5", key.toLower(), "42", 200},
      {"8.8.8.8", key, "42", 404},           {"127.0.0.1", "", " ", 404},
      {"127.0.0.1", "", "43", 404},
  };
  for (const Case& c : cases) {
    LocalHubRequest request;
    request.method = "GET";
    request.path = "/snapshot";
    // The device id is derived from the peer, so the device list read afterwards tells which
    // requests got through.
    request.query = {{"seller_id", c.sellerId}, {"device_id", QStringLiteral("device-") + c.peer}};
    request.hubKey = c.key;
    request.peer = QHostAddress(QString::fromLatin1(c.peer));
    const std::optional<LocalHubReply> refused = handler.refusal(request);
    // Handling a request is what registers its device, so `handle` may run only when `refusal`
    // returned nothing. Calling it for a refused request would put that peer on the list.
    const LocalHubReply reply = refused ? *refused : runTask(handler.handle(request));
    EXPECT_EQ(reply.status, c.status) << c.peer << " " << c.key.toStdString();
    if (c.status == 404) {
      // The refusals carry no explanation: from outside, a wrong key looks the same as a wrong
      // seller.
      EXPECT_TRUE(reply.body.isEmpty());
    }
  }
  QStringList registered;
  for (const LocalHubDeviceEntry& entry : LocalHubAdminStore(m_host->preferences).readDevices("42")) {
    registered << entry.deviceId + "@" + entry.hostAddress;
  }
  registered.sort();
  // Two of the seven cases are admitted, so exactly two devices may be listed.
  EXPECT_EQ(registered, (QStringList{"device-127.0.0.1@127.0.0.1", "device-192.168.1.5@192.168.1.5"}));

  // A key typed into a running host replaces the one it admits with.
  runTask(m_host->client.saveHubConfig({"host", "", 0, ""}));
  // Typed keys are normalised: "pqrst uvwxy" becomes "PQRST-UVWXY". The till below leaves the dash
  // out and is admitted all the same.
  runTask(m_host->client.saveHubKey("pqrst uvwxy"));
  EXPECT_EQ(m_host->client.hubKey(), "PQRST-UVWXY");
  LocalHubRequest fromTill;
  fromTill.method = "GET";
  fromTill.path = "/snapshot";
  fromTill.query = {{"seller_id", "42"}};
  fromTill.hubKey = "PQRSTUVWXY";
  fromTill.peer = QHostAddress(QStringLiteral("192.168.1.5"));
  ASSERT_NE(m_host->manager.handler(), nullptr);
  EXPECT_EQ(m_host->manager.handler()->refusal(fromTill), std::nullopt);
  // The earlier key has to stop working at once, in the running handler and without a restart of
  // the host.
  fromTill.hubKey = key;
  EXPECT_EQ(m_host->manager.handler()->refusal(fromTill)->status, 404);

  LocalHubRequest big;
  big.method = "POST";
  big.path = "/command";
  big.query = {{"seller_id", "42"}};
  big.peer = QHostAddress(QHostAddress::LocalHost);
  // One byte over the limit, known from the declared length alone; the request carries no body.
  // The peer is loopback and the seller is right, so nothing but the size can be the cause of the
  // refusal.
  big.contentLength = LocalHubRequestHandler::kCommandBodyLimit + 1;
  EXPECT_EQ(handler.refusal(big)->status, 413);
}

TEST_F(LocalHubTest, TheServerAnswersLoopbackRefusesTheRestAndBoundsTheBody) {
  startHostAndClient();
  const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port());
  const auto get = [&](const QString& pathAndQuery) {
    return runTask(sendLocalHubRequest("GET", QUrl(base + pathAndQuery), {}, {}, m_clock));
  };
  // In the query a plus sign stands for a space and %2B for a plus, and the seller id is trimmed.
  // So "+42+" is read as 42, and "Front+desk%2B1" is registered as "Front desk+1".
  const LocalHubHttpReply ok = get("/snapshot?seller_id=+42+&device_id=device-9&device_label=Front+desk%2B1");
  EXPECT_EQ(ok.status, 200);
  EXPECT_TRUE(readLocalHubBody(ok.body).contains("products"));
  const std::vector<LocalHubDeviceEntry> devices = LocalHubAdminStore(m_host->preferences).readDevices("42");
  const auto registered = std::find_if(devices.begin(), devices.end(),
                                       [](const LocalHubDeviceEntry& e) { return e.deviceId == "device-9"; });
  ASSERT_NE(registered, devices.end());
  EXPECT_EQ(registered->deviceLabel, "Front desk+1");

  const std::size_t registeredBefore = LocalHubAdminStore(m_host->preferences).readDevices("42").size();
  EXPECT_EQ(get("/snapshot?seller_id=42").status, 200);  // no device id: nothing registered
  EXPECT_EQ(LocalHubAdminStore(m_host->preferences).readDevices("42").size(), registeredBefore);

  // Another seller, no seller, an unknown path, and a known path asked for with the wrong method:
  // all four end in the same empty 404.
  for (const char* refused : {"/snapshot?seller_id=43", "/snapshot", "/other?seller_id=42", "/command?seller_id=42"}) {
    const LocalHubHttpReply reply = get(refused);
    EXPECT_EQ(reply.status, 404) << refused;
    EXPECT_TRUE(reply.body.isEmpty());
  }
  // The head announces 67108865 bytes but a single one follows. The 413 therefore has to come from
  // the head; a hub that waited for the body would leave this exchange to time out.
  const QByteArray tooLarge = rawHubExchange(
      port(), "POST /command?seller_id=42 HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 67108865\r\n\r\n{");
  EXPECT_TRUE(tooLarge.startsWith("HTTP/1.1 413")) << tooLarge.left(40).toStdString();

  const LocalHubHttpReply unknown = runTask(sendLocalHubRequest(
      "POST", QUrl(base + "/command?seller_id=42"), R"({"command":"frobnicate","device":{"deviceId":"device-7"}})", {}, m_clock));
  EXPECT_EQ(unknown.status, 500);
  EXPECT_EQ(readLocalHubBody(unknown.body)["message"], "Bad state: unknown_command:frobnicate");
  // The command failed, yet its name is in the log, and as the newest entry it stands first.
  EXPECT_EQ(LocalHubAdminStore(m_host->preferences).readLogs("42").front().action, "frobnicate");
}

// A peer that reads one request and answers each connection with the next canned reply, closing
// after it when asked.
class CannedHubPeer {
public:
  // With `close` false the connection stays open after the reply, so the reader has to find the
  // end from the reply itself and cannot wait for the peer to hang up.
  struct Answer {
    QByteArray bytes;
    bool close = true;
  };
  // Answers are matched to connections by the order in which these are accepted: the first gets
  // element 0, the second element 1. A test therefore has to list them in the order its requests
  // go out, and one request too many shifts each later answer.
  explicit CannedHubPeer(std::vector<Answer> answers) : m_answers(std::move(answers)) {
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
      // One signal may stand for several waiting connections, so they are taken until none is
      // left.
      while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // The turn is settled on arrival and captured by value, so a connection keeps its answer
        // even if another one arrives before its request is complete.
        const std::size_t turn = m_turn++;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, turn] {
          QByteArray& request = m_requests[turn];
          // readyRead may deliver a request in pieces. They are gathered per turn and examined
          // from the start each time, until head and body are both there.
          request += socket->readAll();
          const qsizetype end = request.indexOf("\r\n\r\n");
          if (end < 0) return;
          const qsizetype length = request.indexOf("Content-Length: ");
          // 16 is the length of "Content-Length: ", so the number runs from there to the end of
          // its line. Without that header the body counts as empty. A head whose blank line starts
          // at 200 with a body of 15 bytes is complete at 200 + 4 + 15 = 219 bytes.
          const qsizetype body = length < 0 ? 0 : request.mid(length + 16, request.indexOf("\r\n", length) - length - 16).toLongLong();
          // Waits for the rest of the body, gives no reply to a connection beyond the last answer,
          // and writes each answer once even if more bytes arrive later.
          if (request.size() < end + 4 + body || turn >= m_answers.size() || socket->property("answered").toBool()) return;
          socket->setProperty("answered", true);
          socket->write(m_answers[turn].bytes);
          // disconnectFromHost first sends what is still waiting to be written, so a long answer
          // is not cut off by the close.
          if (m_answers[turn].close) socket->disconnectFromHost();
        });
      }
    });
  }
  QUrl url(const QString& pathAndQuery) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) + pathAndQuery);
  }
  // A turn that has not happened yields an empty array, so callers may ask for turns that may
  // still come.
  QByteArray request(std::size_t turn) const { return m_requests.value(turn); }

private:
  QTcpServer m_server;
  std::vector<Answer> m_answers;
  std::size_t m_turn = 0;
  QHash<std::size_t, QByteArray> m_requests;
};

TEST_F(LocalHubTest, TheExchangeReadsEveryFormOfReplyAndTakesNoBrokenOneForAnAnswer) {
  const QByteArray longBody(300000, 'x');
  // The first five replies are whole and end in different ways: at a content length spelled in
  // lower case, after the last chunk and its trailer, when the connection closes, behind an
  // interim 100, and right after the head of a 204. The four after them are broken. Each exchange
  // opens a new connection and so uses up one answer, which is why the loops below must keep this
  // order.
  CannedHubPeer peer({
      {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\ncontent-length: 7\r\n\r\n{\"a\":1}", false},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;note=1\r\n world\r\n0\r\nX-End: 1\r\n\r\n", false},
      {"HTTP/1.0 200 OK\r\n\r\n" + longBody},
      {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"},
      {"HTTP/1.1 204 No Content\r\n\r\n", false},
      {"garbage\r\n\r\n"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd"},
      {""},
  });
  const auto exchange = [&](const QByteArray& method, const QString& path, const QByteArray& body = {},
                            const QString& key = {}) {
    return test::runToOutcome(sendLocalHubRequest(method, peer.url(path), body, key, m_clock), 10000);
  };
  struct Case {
    int status;
    QByteArray body;
  };
  // The chunks of 5 and 6 bytes join to "hello world"; the extension after the second size and the
  // trailer line are not part of the body. In the fourth case the status is that of the final
  // reply, not the 100 before it.
  const Case answered[] = {{200, "{\"a\":1}"}, {200, "hello world"}, {200, longBody}, {404, "gone"}, {204, ""}};
  for (std::size_t i = 0; i < std::size(answered); ++i) {
    // The first request is a POST with a body and a key, so that what is sent can be examined
    // afterwards. The others are GETs told apart by `n`.
    const auto outcome = i == 0 ? exchange("POST", "/command?seller_id=42", R"({"command":"x"})", "ABCD-EFGH-JKLM")
                                : exchange("GET", QStringLiteral("/snapshot?seller_id=42&n=%1").arg(i));
    ASSERT_TRUE(outcome->done) << i;
    ASSERT_FALSE(outcome->error) << i;
    EXPECT_EQ(outcome->value->status, answered[i].status) << i;
    EXPECT_EQ(outcome->value->body, answered[i].body) << i;
  }
  // What the hub is sent: the request line, the host, a closing connection, the key, the body.
  const QByteArray post = peer.request(0);
  EXPECT_TRUE(post.startsWith("POST /command?seller_id=42 HTTP/1.1\r\n")) << post.toStdString();
  // 15 is the number of bytes in {"command":"x"}. The Host line is compared only up to its colon,
  // since the port is chosen anew for each run.
  for (const QByteArray& line : {QByteArray("Host: 127.0.0.1:"), QByteArray("Connection: close\r\n"),
                                 QByteArray("X-Pos-Hub-Key: ABCD-EFGH-JKLM\r\n"),
                                 QByteArray("Content-Type: application/json; charset=utf-8\r\n"),
                                 QByteArray("Content-Length: 15\r\n")}) {
    EXPECT_TRUE(post.contains(line)) << line.toStdString();
  }
  EXPECT_TRUE(post.endsWith("\r\n\r\n{\"command\":\"x\"}"));
  const QByteArray get = peer.request(1);
  EXPECT_TRUE(get.startsWith("GET /snapshot?seller_id=42&n=1 HTTP/1.1\r\n"));
  // Without a body and a key the matching headers are left out altogether and not sent empty.
  EXPECT_FALSE(get.contains("Content-Length") || get.contains("X-Pos-Hub-Key"));

  // A head that is no HTTP, a body cut short, two lengths, a close before any head: no answer.
  for (int i = 0; i < 4; ++i) {
    const auto outcome = exchange("GET", "/snapshot?seller_id=42");
    ASSERT_TRUE(outcome->done) << i;
    const auto* failure = outcome->errorAs<NetworkException>();
    ASSERT_NE(failure, nullptr) << i;
    // Each counts as a failed connection. Returning the status with a partial body would let a cut
    // reply such as "abc" of 10 bytes pass for the host's answer.
    EXPECT_EQ(failure->kind(), HttpErrorKind::connectionError) << i;
  }
  // Nobody listening.
  QTcpServer closed;
  // Listening and closing again yields a port that was free a moment ago, so a connection to it is
  // refused.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 closedPort = closed.serverPort();
  closed.close();
  const auto refused = test::runToOutcome(
      sendLocalHubRequest("GET", QUrl(QStringLiteral("http://127.0.0.1:%1/snapshot").arg(closedPort)), {}, {}, m_clock));
  ASSERT_NE(refused->errorAs<NetworkException>(), nullptr);
  EXPECT_EQ(refused->errorAs<NetworkException>()->kind(), HttpErrorKind::connectionError);
}

// ---- What the hub takes, and what it keeps when a request or a file is bad -------------------

// The host's own file bytes, and the kept files beside it whose names start with `prefix`.
QStringList hubFilesBeside(const HubTestDevice& device, const QString& prefix) {
  return QDir(device.environment.storeFolder).entryList({prefix + "*"}, QDir::Files, QDir::Name);
}

// Sends no key, which is enough because the request comes from loopback.
LocalHubHttpReply hubPost(int port, const QString& path, const QByteArray& body, TimeSource& clock) {
  return runTask(sendLocalHubRequest("POST", QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port) + path), body, {}, clock));
}

TEST_F(LocalHubTest, APushThatIsNoSnapshotIsRefusedAndEveryAcceptedPushIsLoggedAndKept) {
  startHostAndClient();
  runTask(m_host->store().update([this](const SellerPosSnapshot& snapshot) {
    return applySavedOrderToSnapshot(snapshot, phoneCashSale("POS-KEPT", 1), m_clock);
  }));
  const SellerPosSnapshot before = m_host->file();
  ASSERT_EQ(before.salesOrders.size(), 1u);

  // Bodies that are no snapshot, from the loopback (which needs no key): refused, nothing changes.
  Json partial = sellerPosSnapshotToMap(before);
  // One list missing, and below one list replaced by an object. Reading either as an empty list
  // would turn the push into one that wipes the host's sales.
  partial.erase("salesOrders");
  Json wrongKind = sellerPosSnapshotToMap(before);
  wrongKind["salesOrders"] = Json::object();
  // The fifth body names a device in host mode, whose push would replace the whole snapshot, but
  // it brings no lists, so the mode alone must not be enough.
  const QByteArray refused[] = {"{}", "[]", "[[]]", "null", R"({"device":{"deviceId":"device-x","hubMode":"host"}})",
                                encodeLocalPosJson(partial), encodeLocalPosJson(wrongKind)};
  for (const QByteArray& body : refused) {
    const LocalHubHttpReply reply = hubPost(port(), "/snapshot?seller_id=42", body, m_clock);
    EXPECT_EQ(reply.status, 400) << body.left(60).toStdString();
    EXPECT_EQ(readLocalHubBody(reply.body)["message"], "The body is not a point-of-sale snapshot.")
        << body.left(60).toStdString();
    EXPECT_EQ(orderIds(m_host->file().salesOrders), std::vector<QString>{"POS-KEPT"}) << body.left(60).toStdString();
  }

  // A backup host's real whole snapshot still replaces the stored one; the push is logged with its
  // device, and the snapshot it replaced is kept beside the file.
  SellerPosSnapshot pushed;
  pushed.products = {test::posProduct("p9", 3)};
  Json device = Json::object();
  // The mode "host" is what makes this push replace the stored snapshot. Sent by a client, the
  // same data would only have been merged.
  device["device"] = LocalHubDevice{"device-backup", "Backup counter", "pos", "host"}.toJson();
  const LocalHubHttpReply accepted =
      hubPost(port(), "/snapshot?seller_id=42", encodeSellerPosSnapshot(pushed, device), m_clock);
  ASSERT_EQ(accepted.status, 200);
  EXPECT_EQ(m_host->file(), pushed);
  const std::vector<LocalHubActionLogEntry> logs = LocalHubAdminStore(m_host->preferences).readLogs("42");
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs.front().action, "push_snapshot");
  EXPECT_EQ(logs.front().deviceId, "device-backup");
  EXPECT_EQ(logs.front().deviceLabel, "Backup counter");
  EXPECT_EQ(logs.front().details, "products=1 orders=0 sales=0");
  const QStringList kept = hubFilesBeside(*m_host, "seller_pos_42.kept_");
  // The refused pushes before must have left no copies, so there is exactly one: the state with
  // POS-KEPT that the accepted push replaced.
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(SellerPosSnapshot::fromMap(
                *readSellerPosSnapshotFile(QDir(m_host->environment.storeFolder).filePath(kept.front()))),
            before);
}

TEST_F(LocalHubTest, ADamagedSnapshotFileFallsBackToItsLastGoodCopyAndTheHubKeepsServing) {
  startHostAndClient();
  runTask(m_host->store().update([this](const SellerPosSnapshot& snapshot) {
    return applySavedOrderToSnapshot(snapshot, phoneCashSale("POS-SAFE", 1), m_clock);
  }));
  const QString path = sellerPosSnapshotPathIn(m_host->environment.storeFolder, "42");
  // The file is changed directly on disk while the host is running, so no store takes part in the
  // damage.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.resize(file.size() / 2));  // cut in half, as a power loss or a full disk may leave it
  file.close();

  const LocalHubHttpReply served = runTask(sendLocalHubRequest(
      "GET", QUrl(QStringLiteral("http://127.0.0.1:%1/snapshot?seller_id=42").arg(port())), {}, {}, m_clock));
  ASSERT_EQ(served.status, 200) << served.body.left(200).toStdString();
  // POS-SAFE came with the last write before the damage. The copy fallen back to must therefore be
  // as new as the file was, and not one write behind it.
  EXPECT_EQ(orderIds(readLocalHubSnapshotBody(served.body).snapshot.salesOrders), std::vector<QString>{"POS-SAFE"});
  // The file reads again, and what did not read is set aside rather than lost.
  EXPECT_EQ(orderIds(m_host->file().salesOrders), std::vector<QString>{"POS-SAFE"});
  EXPECT_EQ(hubFilesBeside(*m_host, "seller_pos_42.damaged_").size(), 1);
  // A client's command is applied as before.
  runTask(m_client->client.sendLocalHubCommand("create_or_update_order", orderPayload(phoneCashSale("POS-NEXT", 1))));
  EXPECT_EQ(orderIds(m_host->file().salesOrders), (std::vector<QString>{"POS-NEXT", "POS-SAFE"}));
}

TEST_F(LocalHubTest, AnOrderWhoseLinesOrTotalDoNotAddUpIsRefusedAndChangesNothing) {
  startHostAndClient(100);
  const auto withLine = [](double price, std::int64_t qty) { return phoneCashSaleOf("POS-BAD", price, qty); };
  LocalPosOrder negativeQty = withLine(10, -5);
  LocalPosOrder zeroQty = withLine(10, 0);
  LocalPosOrder negativePrice = withLine(-50, 1);
  LocalPosOrder wrongTotal = withLine(10, 2);
  wrongTotal.total = -1000;
  LocalPosOrder negativeFee = withLine(10, 2);
  // The total is made to match, so the sign of the fee is what is wrong: 20 - 15 = 5. The discount
  // below is treated likewise: 20 + 30 = 50.
  negativeFee.deliveryFee = -15;
  negativeFee.total = 5;
  LocalPosOrder negativeDiscount = withLine(10, 2);
  negativeDiscount.discountAmount = -30;
  negativeDiscount.total = 50;
  const std::pair<const char*, LocalPosOrder> cases[] = {
      {"quantity -5", negativeQty}, {"quantity 0", zeroQty}, {"price -50", negativePrice},
      {"total -1000", wrongTotal}, {"fee -15", negativeFee}, {"discount -30", negativeDiscount}};
  const SellerPosSnapshot before = m_host->file();
  for (const auto& [name, order] : cases) {
    EXPECT_THROW(runTask(m_client->client.sendLocalHubCommand("create_or_update_order", orderPayload(order))),
                 LocalHubCommandError)
        << name;
    const SellerPosSnapshot after = m_host->file();
    EXPECT_TRUE(after.salesOrders.empty()) << name;
    // Sums and stock are compared as well as the sales, because an order refused halfway through
    // could leave its share in either of them.
    EXPECT_EQ(after.monthlySummaries, before.monthlySummaries) << name;
    EXPECT_EQ(test::posStockOf(after, "p1"), 100) << name;
  }
  // An order that adds up (lines, discount, fee) is stored.
  LocalPosOrder good = withLine(10, 2);
  // 20 for the line, less 5, plus 15 makes the total of 30. The id is the one the refused cases
  // used, so none of them may have blocked it.
  good.discountAmount = 5;
  good.deliveryFee = 15;
  good.total = 30;
  runTask(m_client->client.sendLocalHubCommand("create_or_update_order", orderPayload(good)));
  EXPECT_EQ(m_host->file().salesOrders.size(), 1u);
}

TEST_F(LocalHubTest, EachRequestHasABodyLimitThatFitsWhatItCarries) {
  startHostAndClient();
  // An order command carries one order: a few kilobytes, never megabytes.
  const QByteArray command = rawHubExchange(
      port(), "POST /command?seller_id=42 HTTP/1.1\r\nHost: x\r\nContent-Length: 2097153\r\n\r\n{", 5000);
  // 2097153 is one more than 2 MiB. As in the next request, a single byte of the body is sent, so
  // the refusal rests on the announced length.
  EXPECT_TRUE(command.startsWith("HTTP/1.1 413")) << command.left(40).toStdString();
  // A whole snapshot may be large, within its own limit.
  const QByteArray snapshot = rawHubExchange(
      port(),
      "POST /snapshot?seller_id=42 HTTP/1.1\r\nHost: x\r\nContent-Length: " +
          QByteArray::number(static_cast<qulonglong>(LocalHubRequestHandler::kSnapshotBodyLimit + 1)) + "\r\n\r\n{",
      5000);
  EXPECT_TRUE(snapshot.startsWith("HTTP/1.1 413")) << snapshot.left(40).toStdString();
  // A push above it sent whole, as a till sends it: refused while its body is still going out, it
  // ends (the refusal or a closed connection), and the snapshot stays.
  const QByteArray tooLarge = "{\"products\":[" + QByteArray(static_cast<qsizetype>(LocalHubRequestHandler::kSnapshotBodyLimit), ' ') + "]}";
  // This exchange may end in either of two ways, so its outcome is collected instead of letting an
  // error leave the test. The hub can close while the body is still being written, and the client
  // then sees a broken connection and not the 413.
  const auto pushed = test::runToOutcome(
      sendLocalHubRequest("POST", QUrl(QStringLiteral("http://127.0.0.1:%1/snapshot?seller_id=42").arg(port())), tooLarge,
                          {}, m_clock),
      20000);
  ASSERT_TRUE(pushed->done);
  EXPECT_TRUE(pushed->error || pushed->value->status == 413);
  EXPECT_EQ(test::posStockOf(m_host->file(), "p1"), 10);
  // A large real snapshot within it is taken, also one past the half of it the limit once was.
  SellerPosSnapshot large = m_host->file();
  LocalPosOrder sale = phoneCashSale(QStringLiteral("POS-0000000"), 1);
  sale.total = 10;
  SellerPosSnapshot one;
  one.salesOrders = {sale};
  // The bytes one sale adds, measured as the difference between a snapshot with one sale and an
  // empty one. The ids are padded to seven digits, so each sale has the same size, and 34 MiB
  // divided by it gives a count whose body clears the 32 MiB checked below.
  const qsizetype perSale = encodeSellerPosSnapshot(one).size() - encodeSellerPosSnapshot(SellerPosSnapshot{}).size();
  const qsizetype count = 34 * 1024 * 1024 / perSale;
  for (qsizetype i = 0; i < count; ++i) {
    sale.id = QStringLiteral("POS-%1").arg(i, 7, 10, QLatin1Char('0'));
    large.salesOrders.push_back(sale);
  }
  Json device = Json::object();
  device["device"] = LocalHubDevice{"device-backup", "Backup", "pos", "host"}.toJson();
  const QByteArray body = encodeSellerPosSnapshot(large, device);
  ASSERT_GT(body.size(), 32 * 1024 * 1024);
  const LocalHubHttpReply taken = hubPost(port(), "/snapshot?seller_id=42", body, m_clock);
  EXPECT_EQ(taken.status, 200);
  EXPECT_EQ(m_host->file().salesOrders.size(), static_cast<std::size_t>(count));
}

TEST_F(LocalHubTest, AQueuedControlTravelsInTheDevicesNextFetchOnly) {
  startHostAndClient();
  // The control is queued on the host under the client's device id. Nothing is sent to the client
  // at this point; it receives the control with the reply to its own next fetch.
  runTask(LocalHubAdminStore(m_host->preferences)
              .queueControl({m_client->client.deviceId(), "deliveryDesk", "2026-12-15T10:00:00.000"}, "42"));
  runTask(m_client->client.syncWithLocalHub(true));
  EXPECT_EQ(m_client->client.workspaceMode(), SellerPosWorkspaceMode::deliveryDesk);
  EXPECT_EQ(m_client->page.routes, QStringList{"/seller/pos/delivery-desk"});
  EXPECT_EQ(m_client->client.logs().front().details, "workspace=deliveryDesk");
  // The control has been delivered and must be off the queue. Otherwise each run would send the
  // cashier back to the delivery desk.
  runTask(m_client->client.syncWithLocalHub(true));
  EXPECT_EQ(m_client->page.routes.size(), 1);
}

TEST_F(LocalHubTest, StopEndsOpenConnectionsAndABusyPortLeavesTheServerStopped) {
  startHostAndClient();
  const int first = port();
  runTask(m_host->manager.start(0, "42"));  // same seller and port: no new bind
  EXPECT_EQ(port(), first);

  // Announces 100 bytes and sends 6 of them, which leaves the hub waiting on this connection for
  // the rest of the test.
  QTcpSocket halfSent;
  halfSent.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(first));
  ASSERT_TRUE(halfSent.waitForConnected(5000));
  halfSent.write("POST /command?seller_id=42 HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"comm");
  halfSent.flush();
  // A slow body holds no one up.
  const LocalHubHttpReply meanwhile = runTask(sendLocalHubRequest(
      "GET", QUrl(QStringLiteral("http://127.0.0.1:%1/snapshot?seller_id=42").arg(first)), {}, {}, m_clock));
  EXPECT_EQ(meanwhile.status, 200);
  runTask(m_host->manager.stop());
  EXPECT_FALSE(m_host->manager.isRunning());
  // stop() has to end connections that are still waiting for their body. It is observed from the
  // other side, where the socket drops back to unconnected.
  QTRY_COMPARE_WITH_TIMEOUT(halfSent.state(), QAbstractSocket::UnconnectedState, 10000);

  // Occupies the port on each IPv4 address, so the hub's attempt to listen on it collides.
  QTcpServer busy;
  ASSERT_TRUE(busy.listen(QHostAddress::AnyIPv4));
  try {
    runTask(m_host->manager.start(busy.serverPort(), "42"));
    FAIL() << "the port is taken";
  } catch (const LocalHubListenError& error) {
    EXPECT_EQ(error.port(), busy.serverPort());
    EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::number(busy.serverPort()))) << error.what();
  }
  EXPECT_FALSE(m_host->manager.isRunning());
  // After a failed start the configured port reads 0 again, so the manager does not look as if it
  // served the port it could not get.
  EXPECT_EQ(m_host->manager.port(), 0);
}

TEST_F(LocalHubTest, NewOrdersFromTheHubSoundOnceAndAreAnnouncedOnlyWhenAsked) {
  startHostAndClient();
  runTask(m_host->store().update([this](const SellerPosSnapshot& snapshot) {
    // Both orders go in with one update and reach the client in one fetch: a single message naming
    // 2 orders and a single sound.
    const SellerPosSnapshot one = applySavedOrderToSnapshot(snapshot, phoneCashSale("POS-A", 1), m_clock);
    return applySavedOrderToSnapshot(one, phoneCashSale("POS-B", 1), m_clock);
  }));
  runTask(m_client->client.syncWithLocalHub(false));
  EXPECT_EQ(m_client->page.messages, QStringList{"2 new shared orders were received from the local hub."});
  EXPECT_EQ(m_client->sound.plays, 1);
  // The client remembers the ids it has seen, so the same snapshot fetched again brings no message
  // and no sound.
  runTask(m_client->client.syncWithLocalHub(false));
  EXPECT_EQ(m_client->page.messages.size(), 1);
  EXPECT_EQ(m_client->sound.plays, 1);
  EXPECT_EQ(m_client->client.knownOrderIds(), (std::set<QString>{"POS-A", "POS-B"}));
}

TEST_F(LocalHubTest, AHostThatTakesTheConnectionButNeverAnswersTimesOutAsSuch) {
  // A listening socket completes connections by itself, so the client gets through while nothing
  // here ever replies. That leads to the receive timeout and not to the connect timeout.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  auto exchange = startTask(sendLocalHubRequest(
      "GET", QUrl(QStringLiteral("http://127.0.0.1:%1/snapshot").arg(silent.serverPort())), {}, {}, m_clock));
  QTcpSocket* accepted = nullptr;
  // The assignment inside the condition keeps the accepted socket for the next wait; the pending
  // check before it avoids asking for a connection that is not there.
  ASSERT_TRUE(kivo::test::waitFor([&] { return silent.hasPendingConnections() && (accepted = silent.nextPendingConnection()); }, 10000));
  ASSERT_TRUE(kivo::test::waitFor([&] { return accepted->bytesAvailable() > 0; }, 10000));  // the request was sent
  // The clock is moved only after the request has arrived, when the wait for the reply has begun.
  // The limit is 5000 ms: still waiting at 4999, over at 5000.
  m_clock.advance(std::chrono::milliseconds(4999));
  // Lets the event loop run once, so that a timeout firing too early would show in the next check.
  QTest::qWait(0);
  EXPECT_FALSE(exchange->done);
  m_clock.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(exchange->wait(10000));
  EXPECT_EQ(LocalHubClient::formatLocalHubError(exchange->error, false), "Timed out while contacting the local host.");
}

TEST_F(LocalHubTest, OneTimerRunsWhileAPageIsOpenAndATickWaitsForTheRunBeforeIt) {
  startHostAndClient();
  EXPECT_TRUE(m_client->client.isSyncTimerRunning());
  m_client->client.detachPage(&m_client->page);
  EXPECT_FALSE(m_client->client.isSyncTimerRunning());
  m_client->client.attachPage(&m_client->page);
  ASSERT_TRUE(m_client->client.isSyncTimerRunning());

  // The host notes the time of each fetch that names a device. Reading it shows from outside
  // whether the client has polled; a client that is not listed gives an empty text.
  const auto lastSeenOnHost = [this] {
    for (const LocalHubDeviceEntry& entry : LocalHubAdminStore(m_host->preferences).readDevices("42")) {
      if (entry.deviceId == m_client->client.deviceId()) return entry.lastSeenAtIso;
    }
    return QString();
  };
  const QString before = lastSeenOnHost();
  m_clock.advance(std::chrono::milliseconds(2000));  // the tick: one fetch registers the client again
  EXPECT_TRUE(kivo::test::waitFor([&] { return lastSeenOnHost() != before; }, 10000));
  // The host notes the fetch before the client has finished its run. Without this wait the first
  // run started below could itself be skipped as overlapping.
  ASSERT_TRUE(kivo::test::waitFor([&] { return !m_client->client.isSyncRunning(); }, 10000));

  // Both are started before the event loop turns again, so the second is certain to find the first
  // one under way.
  auto first = startTask(m_client->client.syncWithLocalHub(true));
  auto second = startTask(m_client->client.syncWithLocalHub(true));
  EXPECT_FALSE(first->done);
  EXPECT_TRUE(second->done);  // skipped: the first run is still out
  EXPECT_TRUE(first->wait(10000));
}

TEST_F(LocalHubTest, AHostAdoptsANewerPeerSnapshotAndOtherwiseFeedsItsPeer) {
  startHostAndClient();
  runTask(m_host->store().update([this](const SellerPosSnapshot& snapshot) {
    LocalPosOrder later = phoneCashSale("POS-PEER", 1);
    // Which side has the newer snapshot is what decides the direction, so the orders get explicit
    // times: 11:00 here and 12:00 for the one the second host adds.
    later.createdAtIso = "2026-12-15T11:00:00.000";
    return applySavedOrderToSnapshot(snapshot, later, m_clock);
  }));
  // A second host listing the first as its backup host; it cannot listen on the same port here,
  // so its runs are started by hand.
  std::unique_ptr<HubTestDevice> second = device("second");
  // The configured port serves both for listening and for reaching the peer, and on one machine
  // the first host already holds it. Saving reports that, but the configuration stays in force, as
  // the run on the next line depends on it.
  EXPECT_THROW(runTask(second->client.saveHubConfig({"host", "127.0.0.1", port(), ""})), std::runtime_error);
  runTask(second->client.syncWithLocalHub(true));
  EXPECT_EQ(orderIds(second->file().orders), std::vector<QString>{"POS-PEER"});

  runTask(second->store().update([this](const SellerPosSnapshot& snapshot) {
    LocalPosOrder newer = phoneCashSale("POS-SECOND", 1);
    newer.createdAtIso = "2026-12-15T12:00:00.000";
    return applySavedOrderToSnapshot(snapshot, newer, m_clock);
  }));
  // The second host now holds the newer order, so this run sends its snapshot to the first. It had
  // adopted POS-PEER before, so the snapshot sent contains both orders and the first host loses
  // nothing.
  runTask(second->client.syncWithLocalHub(true));
  EXPECT_EQ(orderIds(m_host->file().orders), (std::vector<QString>{"POS-PEER", "POS-SECOND"}));
}

TEST_F(LocalHubTest, ABackupRestoresEverythingOnAFreshDeviceAndRefusesOthersBackups) {
  startHostAndClient();
  runTask(m_host->store().update([this](const SellerPosSnapshot& snapshot) {
    return applySavedOrderToSnapshot(snapshot, phoneCashSale("POS-B", 1), m_clock);
  }));
  SellerSectionPrinterConfig printer = SellerSectionPrinterConfig::fromJson(Json::parse(R"({"cashierPrinterUrl":"ipp://printer/cashier"})"));
  ASSERT_TRUE(runTask(SellerSectionPrinterConfigStore::save(printer, "42", m_host->preferences)));
  // Loaded again after saving, so the comparison at the fresh device uses the form the store
  // returns and not the one parsed above.
  printer = runTask(SellerSectionPrinterConfigStore::load("42", m_host->preferences));
  runTask(m_host->client.savePreferredWorkspaceMode(SellerPosWorkspaceMode::cashDesk));
  runTask(m_host->client.saveHubConfig({"client", "::1", 9, "Counter"}));  // refuses at once
  // Changing from host to client stops the server that the device was running.
  EXPECT_FALSE(m_host->manager.isRunning());

  const QString path = QDir(m_home.path()).filePath("backup.json");
  m_host->dialogs.path = path;
  runTask(m_host->client.exportLocalPosBackup());
  EXPECT_EQ(m_host->page.messages.back(), "Local cashier backup was saved.");
  EXPECT_TRUE(m_host->dialogs.proposedName.startsWith("seller_pos_backup_"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.startsWith("{\n  \"sellerId\": \"42\",\n  \"exportedAt\""));
  // The hub settings are in the backup but the hub key is not, since the file may be copied
  // anywhere. A device restored from it does not get the key this way.
  EXPECT_FALSE(text.contains(runTask(LocalPosHubKeyStore(m_host->preferences, *m_protected).load("42"))->toUtf8()));

  // A fresh device: the backup brings snapshot, printers, hub settings and mode, not the device id.
  std::unique_ptr<HubTestDevice> fresh = device("fresh");
  // Noted before the import, to show afterwards that the device kept its own identity. Two tills
  // with one id could not be told apart on the host.
  const QString freshId = fresh->client.deviceId();
  fresh->dialogs.path = path;
  runTask(fresh->client.importLocalPosBackup());
  EXPECT_EQ(fresh->page.messages.back(), "Local backup imported successfully.");
  EXPECT_EQ(fresh->file(), m_host->file());
  EXPECT_EQ(runTask(SellerSectionPrinterConfigStore::load("42", fresh->preferences)), printer);
  EXPECT_EQ(runTask(LocalPosHubConfigStore(fresh->preferences).load("42")), (LocalPosHubConfig{"client", "::1", 9, "Counter"}));
  EXPECT_EQ(fresh->client.workspaceMode(), SellerPosWorkspaceMode::cashDesk);
  EXPECT_EQ(fresh->client.deviceId(), freshId);

  // The imported port is taken: the data is in, the message says the network did not start.
  QTcpServer busy;
  ASSERT_TRUE(busy.listen(QHostAddress::AnyIPv4));
  QByteArray busyBackup = text;
  // The exported text is altered in place, so the backup differs from the first one in mode and
  // port and in nothing else. The replacements depend on the exact spacing of the exported JSON.
  busyBackup.replace("\"mode\": \"client\"", "\"mode\": \"host\"");
  busyBackup.replace("\"port\": 9", "\"port\": " + QByteArray::number(busy.serverPort()));
  // Fails if the layout of the export has changed so that neither replacement found its text.
  ASSERT_NE(busyBackup, text);
  const QString busyPath = QDir(m_home.path()).filePath("busy.json");
  QFile busyFile(busyPath);
  ASSERT_TRUE(busyFile.open(QIODevice::WriteOnly));
  busyFile.write(busyBackup);
  busyFile.close();
  std::unique_ptr<HubTestDevice> other = device("other");
  other->dialogs.path = busyPath;
  runTask(other->client.importLocalPosBackup());
  // Only the beginning is compared, because the rest comes from the listen error and varies with
  // the port.
  EXPECT_TRUE(other->page.messages.back().startsWith("Backup imported, but the local network could not start: "))
      << other->page.messages.back().toStdString();
  EXPECT_EQ(orderIds(other->file().orders), orderIds(m_host->file().orders));

  // Another seller's backup changes nothing.
  std::unique_ptr<HubTestDevice> stranger = device("stranger", "77");
  stranger->page.arabic = true;
  stranger->dialogs.path = path;
  runTask(stranger->client.importLocalPosBackup());
  EXPECT_EQ(stranger->page.messages.back(), "النسخة تخص بائعًا مختلفًا ولا يمكن استيرادها على هذا الجهاز.");
  // Still the default configuration: a backup of seller 42 must not leave its settings under 77
  // either.
  EXPECT_EQ(runTask(LocalPosHubConfigStore(stranger->preferences).load("77")), LocalPosHubConfig{});

  // A failed export shows its message.
  stranger->dialogs.path = QDir(m_home.path()).filePath("no/such/folder/x.json");
  // The folder in the path does not exist, so the file cannot be created, and the cashier has to
  // be told instead of believing a backup was made.
  runTask(stranger->client.exportLocalPosBackup());
  EXPECT_EQ(stranger->page.messages.back(), "تعذر حفظ النسخة الاحتياطية.");
}

// ---- Input from outside that no host may take as it stands -------------------------------------

QByteArray nestedLists(int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); }

// Nesting far beyond any real document, from the loopback (which needs no key): refused before a
// tree is built of it, and the hub goes on serving.
TEST_F(LocalHubTest, ABodyNestedBeyondTheBoundIsRefusedAndTheHubServesOn) {
  startHostAndClient();
  runTask(m_client->client.sendLocalHubCommand("create_or_update_order", orderPayload(phoneCashSale("POS-KEEP", 1))));
  // Both routes that take a body are tried, as a push and a command are read in different ways.
  // The depths of 100000 and 150000 are far beyond the 64 levels allowed.
  const struct {
    const char* path;
    QByteArray body;
  } cases[] = {
      {"/command?seller_id=42", "{\"command\":" + nestedLists(100000) + "}"},
      // Padded so that it holds no more arrays than a snapshot of its length could.
      {"/snapshot?seller_id=42",
       "{\"products\":" + nestedLists(150000) + ",\"pad\":\"" + QByteArray(2400 * 1000, 'x') + "\"}"},
  };
  for (const auto& c : cases) {
    // The reply alone is not enough. A parser that recursed this deep could exhaust the stack and
    // end the whole process, so each case is followed by a normal fetch and a look at the stored
    // sale.
    const LocalHubHttpReply reply = hubPost(port(), QString::fromLatin1(c.path), c.body, m_clock);
    EXPECT_EQ(reply.status, 400) << c.path;
    EXPECT_EQ(readLocalHubBody(reply.body)["message"], "The body nests arrays and objects deeper than 64 levels.")
        << c.path;
    const LocalHubHttpReply served = runTask(sendLocalHubRequest(
        "GET", QUrl(QStringLiteral("http://127.0.0.1:%1/snapshot?seller_id=42").arg(port())), {}, {}, m_clock));
    EXPECT_EQ(served.status, 200) << c.path;
    EXPECT_EQ(orderIds(m_host->file().salesOrders), std::vector<QString>{"POS-KEEP"}) << c.path;
  }
}

// A push of more arrays than a snapshot of its length could hold, within the size limit: it is
// looked at before it is parsed and is no snapshot, so millions of empty lists never become a
// tree.
TEST_F(LocalHubTest, APushOfMoreArraysThanASnapshotHoldsIsRefusedBeforeItIsParsed) {
  startHostAndClient();
  // Starts from a complete empty snapshot and takes out the products, so each other member is
  // present and right, and the list built below is the only thing that can cause the refusal.
  Json members = sellerPosSnapshotToMap(SellerPosSnapshot{});
  members.erase("products");
  members["device"] = LocalHubDevice{"device-backup", "Backup", "pos", "host"}.toJson();
  // Written as text, without building a tree of it here. Each turn of the loop adds three bytes,
  // so 8 MiB hold about 2.8 million empty lists.
  QByteArray body = "{\"products\":[";
  body.reserve(8 * 1024 * 1024 + 1024);
  while (body.size() < 8 * 1024 * 1024) body += "[],";
  body += "[]]";
  // The object is closed first and then handed over complete; the helper adds the remaining
  // members to it.
  appendSellerPosMessageMembers(body += '}', members);
  // One opening bracket in about three bytes, well above the quarter asked for here, so the body
  // is sure to be as dense as the test needs.
  ASSERT_GT(body.count(QByteArrayView("[")), body.size() / 4);  // a snapshot opens one in some 150 bytes
  const LocalHubHttpReply reply = hubPost(port(), "/snapshot?seller_id=42", body, m_clock);
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(readLocalHubBody(reply.body)["message"], "The body is not a point-of-sale snapshot.");
}

// A backup file is outside input as well: one nested too deep is invalid and changes nothing.
TEST_F(LocalHubTest, ABackupNestedBeyondTheBoundIsInvalidAndChangesNothing) {
  startHostAndClient();
  const SellerPosSnapshot before = m_host->file();
  const QString path = QDir(m_home.path()).filePath("deep.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The seller matches this device, so the backup can only be turned down for its content and not
  // for belonging to someone else.
  file.write("{\"sellerId\":\"42\",\"snapshot\":{\"products\":" + nestedLists(100000) + "}}");
  file.close();
  m_host->dialogs.path = path;
  runTask(m_host->client.importLocalPosBackup());
  ASSERT_FALSE(m_host->page.messages.isEmpty());
  EXPECT_EQ(m_host->page.messages.back(), "The backup could not be read or is invalid.");
  EXPECT_EQ(m_host->file(), before);
}

// Whole pushes that leave out sales the hub holds (a backup host with an older copy, a till reset)
// are taken, yet no number of them leaves an acknowledged sale beyond recovery: the earlier copies
// still hold it. A list of entries that are no records is no snapshot.
TEST_F(LocalHubTest, NoRunOfWholePushesLeavesAnAcknowledgedSaleBeyondRecovery) {
  startHostAndClient(100);
  for (const char* id : {"POS-A1", "POS-A2", "POS-A3"}) {
    runTask(m_client->client.sendLocalHubCommand("create_or_update_order", orderPayload(phoneCashSale(id, 1))));
  }
  const std::vector<QString> acknowledged{"POS-A1", "POS-A2", "POS-A3"};
  ASSERT_EQ(orderIds(m_host->file().salesOrders), acknowledged);
  Json device = Json::object();
  device["device"] = LocalHubDevice{"device-backup", "Backup", "pos", "host"}.toJson();
  // The first push replaces the three sales, and the five after it replace snapshots that are
  // already empty. A rule that kept merely the latest few copies could by then have dropped the
  // one that still holds the sales.
  for (int round = 0; round < 6; ++round) {
    SellerPosSnapshot empty;
    // The time moves on by a minute each round, so the six pushes are different snapshots and not
    // one repeated.
    empty.lastSyncedAt = QDateTime(QDate(2026, 12, 15), QTime(12, round), Qt::LocalTime);
    const LocalHubHttpReply reply = hubPost(port(), "/snapshot?seller_id=42", encodeSellerPosSnapshot(empty, device), m_clock);
    ASSERT_EQ(reply.status, 200) << round;
    m_clock.advance(std::chrono::seconds(1));
  }
  ASSERT_TRUE(m_host->file().salesOrders.empty());

  std::optional<QString> withSales;
  // Looks for the copy by what it contains, so the test does not depend on which other copies are
  // kept, how they are named or how they are sorted.
  for (const SellerPosKeptCopy& copy : runTask(m_host->client.keptSnapshots())) {
    if (orderIds(copy.snapshot.salesOrders) == acknowledged) withSales = copy.name;
  }
  ASSERT_TRUE(withSales) << "no earlier copy holds the acknowledged sales";
  runTask(m_host->client.restoreKeptSnapshot(*withSales));
  EXPECT_EQ(orderIds(m_host->file().salesOrders), acknowledged);

  Json wrongEntries = sellerPosSnapshotToMap(m_host->file());
  // Still a list, so a check of the members' kinds alone would let it pass; it is the number in a
  // record's place that has to be noticed.
  wrongEntries["salesOrders"] = Json::array({1});
  wrongEntries["device"] = device["device"];
  const LocalHubHttpReply refused = hubPost(port(), "/snapshot?seller_id=42", encodeLocalPosJson(wrongEntries), m_clock);
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(readLocalHubBody(refused.body)["message"], "The snapshot's lists hold entries that are no records.");
  EXPECT_EQ(orderIds(m_host->file().salesOrders), acknowledged);
}

// Quantities, prices, fees and discounts are finite and within one bound no sale reaches, so
// every sum the hub keeps stays finite and no stored order makes a later one fail.
TEST_F(LocalHubTest, AmountsNoSaleCanHaveAreRefusedAndEveryLaterOrderIsStored) {
  startHostAndClient(1000);
  const auto withLine = [](double price, std::int64_t qty) { return phoneCashSaleOf("POS-HUGE", price, qty); };
  // The total includes the huge fee, so the sum is right and the size of the fee is left as the
  // reason for the refusal.
  LocalPosOrder hugeFee = withLine(10, 1);
  hugeFee.deliveryFee = 1e12;
  hugeFee.total = 10 + 1e12;
  LocalPosOrder hugeDiscount = withLine(10, 1);
  hugeDiscount.discountAmount = 1e12;
  hugeDiscount.total = 0;
  LocalPosOrder hugeDiscountValue = withLine(10, 1);
  hugeDiscountValue.discountType = "percent";
  // Only the value behind the discount is out of range; the amount is untouched and the total is
  // still the line's 10.
  hugeDiscountValue.discountValue = 1e300;
  // 1e308 is still a finite double, but two of them add up to infinity. So the first one must
  // already be refused, before any sum contains it.
  const std::pair<const char*, LocalPosOrder> cases[] = {{"price 1e308", withLine(1e308, 1)},
                                                         {"quantity 2e9", withLine(1, 2000000000)},
                                                         {"fee 1e12", hugeFee},
                                                         {"discount 1e12", hugeDiscount},
                                                         {"discount value 1e300", hugeDiscountValue}};
  const SellerPosSnapshot before = m_host->file();
  for (int pass = 0; pass < 2; ++pass) {  // a second such order may not overflow what the first left
    for (const auto& [name, order] : cases) {
      const auto sent = test::runToOutcome(m_client->client.sendLocalHubCommand("create_or_update_order", orderPayload(order)));
      ASSERT_TRUE(sent->done) << name;
      EXPECT_TRUE(sent->error) << name << " was stored";
      // Asks for the hub's own reason, so a broken connection does not count as a refusal. An
      // error of another type gives the empty text here and fails the check.
      EXPECT_TRUE(QString::fromUtf8(sent->errorAs<LocalHubCommandError>() ? sent->errorAs<LocalHubCommandError>()->what() : "")
                      .contains("invalid_order:"))
          << name;
      EXPECT_EQ(m_host->file(), before) << name;
    }
  }
  // A push bringing such a sale is refused too.
  SellerPosSnapshot pushed = before;
  pushed.salesOrders = {withLine(1e308, 1)};
  Json device = Json::object();
  device["device"] = LocalHubDevice{"device-backup", "Backup", "pos", "host"}.toJson();
  // A whole push does not pass through the order command, so the same bound has to hold on this
  // route too.
  const LocalHubHttpReply refused = hubPost(port(), "/snapshot?seller_id=42", encodeSellerPosSnapshot(pushed, device), m_clock);
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(m_host->file(), before);
  // Orders of every day's size go on being stored.
  for (const char* id : {"POS-1", "POS-2"}) {
    runTask(m_client->client.sendLocalHubCommand("create_or_update_order", orderPayload(phoneCashSale(id, 2))));
  }
  EXPECT_EQ(m_host->file().salesOrders.size(), 2u);
}

// A backup host that refuses this host's whole snapshot: the cashier is told (in their language)
// and the hub status shows it; the same push is not sent again where it cannot succeed, and once
// the host takes one the refusal is gone.
TEST_F(LocalHubTest, APushABackupHostRefusesIsShownAndSentAgainOnlyWhenItMaySucceed) {
  const QByteArray empty = encodeSellerPosSnapshot(SellerPosSnapshot{});
  const QByteArray fetched = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(empty.size()) + "\r\n\r\n" + empty;
  // One answer per connection. Each run first fetches the peer's snapshot and then may push its
  // own: the first, third, fifth and sixth run use two answers, while the second and fourth skip
  // the push and use one. That makes ten answers for six runs, and a push sent when it should not
  // be would receive an answer meant for a later fetch.
  CannedHubPeer peer({{fetched}, {"HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\n\r\n"},
                      {fetched},
                      {fetched}, {"HTTP/1.1 400 Bad Request\r\nContent-Length: 2\r\n\r\n{}"},
                      {fetched},
                      {fetched}, {"HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n{\"ok\":true}"},
                      {fetched}, {"HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n{\"ok\":true}"}});
  const int peerPort = peer.url("/").port();
  std::unique_ptr<HubTestDevice> host = device("host");
  runTask(host->store().update([this](const SellerPosSnapshot& snapshot) {
    SellerPosSnapshot stocked = snapshot;
    stocked.products = {test::posProduct("p1", 10)};
    return applySavedOrderToSnapshot(stocked, phoneCashSale("POS-1", 1), m_clock);
  }));
  // It cannot listen on the peer's port here, so its runs are started by hand.
  EXPECT_THROW(runTask(host->client.saveHubConfig({"host", "127.0.0.1", peerPort, "Counter"})), std::runtime_error);
  const auto posts = [&peer] {
    int count = 0;
    // Goes through the ten prepared turns; those that have not happened yet are empty and count as
    // no push.
    for (std::size_t turn = 0; turn < 10; ++turn) count += peer.request(turn).startsWith("POST /snapshot") ? 1 : 0;
    return count;
  };

  runTask(host->client.syncWithLocalHub(true));
  ASSERT_EQ(posts(), 1);
  ASSERT_FALSE(host->page.messages.isEmpty());
  EXPECT_EQ(host->page.messages.back(),
            "The host 127.0.0.1 refused this device's data: it is larger than that host takes. It is sent again once "
            "it is smaller.");
  // The same snapshot again: not sent.
  runTask(host->client.syncWithLocalHub(true));
  // The fetch took place but no push followed, and the cashier is not told the same thing again.
  EXPECT_EQ(posts(), 1);
  EXPECT_EQ(host->page.messages.size(), 1);

  // A smaller one is; refused otherwise now, the cashier reading Arabic is told in Arabic.
  host->page.arabic = true;
  // After a refusal for size, only a smaller snapshot is worth sending. Clearing the open orders
  // shortens the encoded text.
  runTask(host->store().update([](const SellerPosSnapshot& snapshot) {
    SellerPosSnapshot smaller = snapshot;
    smaller.orders.clear();
    return smaller;
  }));
  runTask(host->client.syncWithLocalHub(true));
  EXPECT_EQ(posts(), 2);
  // U+2066 and U+2069 enclose the address so that it is laid out from left to right within the
  // Arabic sentence.
  EXPECT_EQ(host->page.messages.back(),
            QStringLiteral("رفض الجهاز ") + QChar(0x2066) + "127.0.0.1" + QChar(0x2069) +
                QStringLiteral(" بيانات هذا الجهاز: لا يقبلها كما هي. ستُرسل إليه من جديد حين تتغير."));
  // This refusal was not about size, so any change would be reason enough to send again. Nothing
  // has changed, so the count stays at 2.
  runTask(host->client.syncWithLocalHub(true));
  EXPECT_EQ(posts(), 2);

  // Changed, it is sent and taken; from then on it goes at every run again.
  runTask(host->store().update([](const SellerPosSnapshot& snapshot) {
    SellerPosSnapshot changed = snapshot;
    changed.products = {test::posProduct("p2", 3)};
    return changed;
  }));
  runTask(host->client.syncWithLocalHub(true));
  EXPECT_EQ(posts(), 3);
  runTask(host->client.syncWithLocalHub(true));
  EXPECT_EQ(posts(), 4);
  // One message for each of the two refusals. Neither the skipped pushes nor the accepted ones add
  // another.
  EXPECT_EQ(host->page.messages.size(), 2);
}

// The shared hub of a seller is the device's: it reads the device's preferences and folder, and a
// device that starts afresh (a test's new home) gets a fresh one instead of the hub, and the
// stores, of the home before, which no longer exist.
TEST(SellerHubOfTheDevice, AFreshHomeOpensAFreshHubForTheSameSeller) {
  const QString seller = QStringLiteral("9031");
  // QPointer becomes null when its object is destroyed, so the test can find out that the hub is
  // gone without touching it.
  QPointer<LocalHubClient> before;
  {
    // The end of this scope takes the first home away, and the shared hub has to go with it.
    test::TempHome first;
    LocalHubClient& hub = LocalHubClient::forSeller(seller);
    runTask(hub.load());
    ASSERT_TRUE(hub.isLoaded());
    // Leaves a trace in the first home, to be looked for in the second; a hub or store carried
    // over would still return this draft.
    runTask(hub.store()->savePendingDraftOrder(test::posOrder("POS-1", {})));
    before = &hub;
  }
  EXPECT_TRUE(before.isNull()) << "the hub outlived the preferences it reads";
  test::TempHome second;
  LocalHubClient& hub = LocalHubClient::forSeller(seller);
  // The seller is the same, but the hub has to be a new one that has not read anything yet; a
  // loaded one would still be answering from the earlier home.
  ASSERT_FALSE(hub.isLoaded());
  runTask(hub.load());
  EXPECT_FALSE(runTask(hub.store()->takePendingDraftOrder()).has_value()) << "a draft of the other home";
}

}  // namespace
}  // namespace kivo
