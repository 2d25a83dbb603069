/*
 * Exercises changes to saved orders in the roles a till can have: stand-alone, client of a host,
 * and host with a backup host. A change value describes the refund, cancel, completion, reopen or
 * replacement, and changeSavedPosOrder runs it through a hub client, while
 * completeAllSavedPosOrders works through a list. A stand-alone till or a host applies the change
 * to its own stored snapshot, whereas a client sends a command and takes over the host's result.
 * Tests seed stock and sales first, then compare the returned snapshot with the stored one and,
 * for a client, with the host's records.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_order_changes.h"

#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"

#include "core/errors/state_error.h"

#include "features/dashboard/local_pos_test_records.h"
#include "features/dashboard/presentation/seller/pos/pos_hub_devices.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;



class PosOrderChangesTest : public ::testing::Test {
protected:
  // Products p1 (stock 10) and p2 (stock 5) and the sale of `order` on `device`.
  void seed(test::PosHubTestDevice& device, const std::vector<LocalPosOrder>& orders) {
    test::seedPosSales(device, orders, m_devices.clock);
  }

  // A zero qty2 leaves the p2 line out altogether. The manual clock stands still between calls, so
  // the same arguments give the same creation time, which lets tests rebuild a seeded order
  // instead of keeping it.
  LocalPosOrder sale(const QString& id, std::int64_t qty1, std::int64_t qty2 = 0) {
    std::vector<LocalPosOrderItem> lines{test::posLine("p1", 10.0, qty1)};
    if (qty2 > 0) lines.push_back(test::posLine("p2", 4.0, qty2));
    LocalPosOrder order = test::posOrder(id, lines, pos_json::isoText(m_devices.clock.now().toLocalTime()));
    order.customerName = "Mona";
    order.customerPhone = "01000000001";
    return order;
  }

  test::PosHubDevices m_devices;
};

TEST_F(PosOrderChangesTest, StandAloneRefundChangesTheLatestStoredSnapshotAndFollowsTheActiveOrders) {
  auto till = m_devices.device("till");
  const LocalPosOrder shown = sale("POS-1", 2, 1);
  seed(*till, {shown});
  // Another page sells and edits after this page read the snapshot: the order now has 3 of p1.
  LocalPosOrder edited = shown;
  edited.items[0].qty = 3;
  // Seeding left 8 of p1. POS-2 takes it to 7, and saving POS-1 again swaps its 2 for 3, which
  // gives the 6 expected below.
  runTask(till->store().update([&](const SellerPosSnapshot& snapshot) {
    return applySavedOrderToSnapshot(applySavedOrderToSnapshot(snapshot, sale("POS-2", 1), m_devices.clock), edited,
                                     m_devices.clock);
  }));
  ASSERT_EQ(test::posStockOf(till->file(), "p1"), 6);
  // Read after the edit, so the refund must lower it by the edited order's subtotal, not by the
  // shown one's.
  const double grossBefore = till->file().monthlySummaries.entries().at(0).second.grossSales;

  // The change is built from the outdated `shown`, which still has 2 of p1; the stored order has
  // to win.
  const SavedPosOrderChangeResult result = runTask(changeSavedPosOrder(
      till->client,
      refundSavedPosOrderChange(shown, {"Local refund recorded", "A refund for POS-1.", true}, m_devices.clock)));

  const SellerPosSnapshot file = till->file();
  EXPECT_EQ(result.snapshot, file);
  EXPECT_FALSE(result.draftOrder);
  EXPECT_EQ(test::posStockOf(file, "p1"), 9);  // the stored 3 came back, not the shown 2
  EXPECT_EQ(test::posStockOf(file, "p2"), 5);
  EXPECT_FALSE(test::posHasOrder(file.orders, "POS-1"));
  EXPECT_FALSE(test::posHasOrder(file.salesOrders, "POS-1"));
  EXPECT_TRUE(test::posHasOrder(file.orders, "POS-2"));  // the other page's sale survives
  EXPECT_DOUBLE_EQ(file.monthlySummaries.entries().at(0).second.grossSales, grossBefore - edited.netItemsSubtotal());
  const LocalPosHistoryEntry& head = file.history.front();
  EXPECT_EQ(head.type, "refunded");
  EXPECT_TRUE(head.id.startsWith("refunded-"));
  EXPECT_EQ(head.title, "Local refund recorded");
  EXPECT_EQ(head.details, "A refund for POS-1.");
  // The true in the texts above puts the customer into the entry; the reopen test passes false and
  // finds none.
  EXPECT_EQ(head.customerPhone, std::optional<QString>("01000000001"));
  // Three of p1 plus one of p2; counting the shown order would give 3.
  EXPECT_EQ(head.itemCount, 4);
  EXPECT_EQ(till->client.knownOrderIds(), (std::set<QString>{"POS-2"}));
}

TEST_F(PosOrderChangesTest, StandAloneReopenCompleteAndReplaceWriteTheirEntries) {
  auto till = m_devices.device("till");
  LocalPosOrder delivery = sale("POS-3", 1);
  delivery.orderType = "phone";
  // The sales take 2 + 1 + 1 of p1 and leave 6; reopening POS-1 returns its 2, hence the 8 checked
  // twice below.
  seed(*till, {sale("POS-1", 2), sale("POS-2", 1), delivery});

  const SavedPosOrderChangeResult reopened = runTask(changeSavedPosOrder(
      till->client, reopenSavedPosOrderChange(sale("POS-1", 2), {"Order reopened for editing", "Reopened.", false},
                                              m_devices.clock)));
  ASSERT_TRUE(reopened.draftOrder);
  EXPECT_EQ(reopened.draftOrder->id, "POS-1");
  EXPECT_EQ(reopened.snapshot.history.front().type, "edited");
  EXPECT_TRUE(reopened.snapshot.history.front().id.startsWith("edit-"));
  EXPECT_FALSE(reopened.snapshot.history.front().customerName);
  EXPECT_FALSE(reopened.snapshot.history.front().customerPhone);
  EXPECT_EQ(test::posStockOf(reopened.snapshot, "p1"), 10 - 1 - 1);

  const SavedPosOrderChangeResult completed = runTask(changeSavedPosOrder(
      till->client, completeSavedPosOrderChange(sale("POS-2", 1), {"Local order completed", "Done.", true},
                                                m_devices.clock)));
  EXPECT_FALSE(test::posHasOrder(completed.snapshot.orders, "POS-2"));
  EXPECT_TRUE(test::posHasOrder(completed.snapshot.salesOrders, "POS-2"));  // still a sale
  EXPECT_EQ(test::posStockOf(completed.snapshot, "p1"), 8);                  // no stock back
  EXPECT_EQ(completed.snapshot.history.front().details, "Done.");
  EXPECT_TRUE(completed.snapshot.history.front().id.startsWith("completed-"));

  LocalPosOrder assigned = delivery;
  assigned.assignedDriverName = "Samir";
  const SavedPosOrderChangeResult replaced = runTask(changeSavedPosOrder(
      till->client, replaceSavedPosOrderChange(assigned, "assign_driver", Json{{"driverName", "Samir"}})));
  // POS-1 was reopened and POS-2 completed, so POS-3 is the one active order left.
  ASSERT_EQ(replaced.snapshot.orders.size(), 1u);
  EXPECT_EQ(replaced.snapshot.orders.front().assignedDriverName, "Samir");
  // Unlike reopening and completing, a replacement adds no history entry.
  EXPECT_EQ(replaced.snapshot.history.size(), completed.snapshot.history.size());
}

TEST_F(PosOrderChangesTest, CompleteAllLeavesDeliveredOrdersAndNumbersItsEntries) {
  auto till = m_devices.device("till");
  LocalPosOrder delivered = sale("POS-4", 1);
  delivered.orderType = "phone";
  delivered.deliveryStatus = "delivered";
  seed(*till, {sale("POS-1", 1), sale("POS-2", 1), sale("POS-3", 1), delivered});
  // POS-2 was completed elsewhere after the desk listed it.
  runTask(till->store().update([&](const SellerPosSnapshot& s) {
    return completeOrderInSnapshot(s, sale("POS-2", 1), m_devices.clock);
  }));
  // POS-4 is not among the targets, so it stays active. POS-2 is listed though it is no longer
  // active, and must be passed over.
  const std::vector<LocalPosOrder> targets{sale("POS-3", 1), sale("POS-2", 1), sale("POS-1", 1)};

  const SellerPosSnapshot after = runTask(completeAllSavedPosOrders(
      till->client, targets,
      [](const LocalPosOrder& order) { return SavedPosHistoryTexts{"Completed", "Order " + order.id, true}; },
      m_devices.clock));

  ASSERT_EQ(after.orders.size(), 1u);
  EXPECT_EQ(after.orders.front().id, "POS-4");
  // The manual clock gives both completions the same microsecond, so the suffix is what keeps
  // their ids apart.
  const QString micros = QString::number(m_devices.clock.nowMicros());
  EXPECT_EQ(after.history[0].id, "completed-" + micros + "-0");
  EXPECT_EQ(after.history[0].details, "Order POS-3");
  // POS-1 is third in the list yet gets suffix 1, as the number counts completed orders and the
  // skipped POS-2 uses none up. The new entries keep the order of the targets and stand ahead of
  // older history.
  EXPECT_EQ(after.history[1].id, "completed-" + micros + "-1");
  EXPECT_EQ(after.history[1].details, "Order POS-1");
  EXPECT_EQ(after.history[2].type, "completed");  // the earlier completion of POS-2
  EXPECT_EQ(after.history[2].orderId, std::optional<QString>("POS-2"));
  EXPECT_EQ(after, till->file());
}

TEST_F(PosOrderChangesTest, ClientSendsOnlyTheCommandAndAdoptsTheHostsSnapshot) {
  m_devices.startHostAndClient();
  auto& host = *m_devices.host;
  auto& client = *m_devices.client;
  seed(host, {sale("POS-1", 2), sale("POS-2", 1)});
  // Seeding wrote to the host's store alone, so a sync has to bring the orders to the client.
  runTask(client.client.syncWithLocalHub(true));
  ASSERT_EQ(client.file().orders.size(), 2u);
  // Connecting and syncing may have logged already, so the test counts from here.
  const std::size_t logBefore = host.hubLog().size();

  const SavedPosOrderChangeResult refunded = runTask(changeSavedPosOrder(
      client.client, refundSavedPosOrderChange(sale("POS-1", 2), {"ignored on a client", "-", true}, m_devices.clock)));

  // The host applied it with its own texts; the client holds the host's snapshot.
  const SellerPosSnapshot hostFile = host.file();
  EXPECT_FALSE(test::posHasOrder(hostFile.orders, "POS-1"));
  // 10 less the 2 and 1 sold is 7, and the refund returns 2.
  EXPECT_EQ(test::posStockOf(hostFile, "p1"), 9);
  EXPECT_EQ(hostFile.history.front().title, QString::fromLatin1(kLocalRefundRecordedTitle));
  EXPECT_EQ(client.file(), hostFile);
  EXPECT_EQ(refunded.snapshot, hostFile);
  EXPECT_EQ(client.client.knownOrderIds(), (std::set<QString>{"POS-2"}));
  // One command and no snapshot push: the host's record of the till ends with the command.
  const std::vector<LocalHubActionLogEntry> log = host.hubLog();
  ASSERT_EQ(log.size(), logBefore + 1);
  EXPECT_EQ(log.front().action, "refund_order");
  EXPECT_EQ(log.front().details, "order=POS-1");
  const std::vector<LocalHubDeviceEntry> devices = host.registeredDevices();
  const auto till = std::find_if(devices.begin(), devices.end(),
                                 [&](const LocalHubDeviceEntry& d) { return d.deviceId == client.client.deviceId(); });
  ASSERT_NE(till, devices.end());
  EXPECT_EQ(till->lastAction, "refund_order");

  // A reopen returns the host's draft.
  const SavedPosOrderChangeResult reopened = runTask(changeSavedPosOrder(
      client.client, reopenSavedPosOrderChange(sale("POS-2", 1), {"x", "y", false}, m_devices.clock)));
  ASSERT_TRUE(reopened.draftOrder);
  EXPECT_EQ(reopened.draftOrder->id, "POS-2");
  EXPECT_EQ(reopened.draftOrder->items.at(0).qty, 1);
  // The refund and the reopen have taken both orders off the active list, and the client's store
  // shows that without another sync.
  EXPECT_TRUE(client.file().orders.empty());
  EXPECT_EQ(host.hubLog().front().action, "reopen_order");
}

TEST_F(PosOrderChangesTest, ClientFailuresPassThroughAndChangeNothing) {
  m_devices.startHostAndClient();
  auto& client = *m_devices.client;
  seed(*m_devices.host, {sale("POS-1", 2), sale("POS-2", 1)});
  runTask(client.client.syncWithLocalHub(true));
  const SellerPosSnapshot before = client.file();
  const std::vector<LocalPosOrder> targets{sale("POS-1", 2), sale("POS-2", 1)};
  // Stopping the server after the sync leaves the client with its orders and its configured host,
  // but nothing that answers.
  runTask(m_devices.host->manager.stop());

  // The exception is kept as a pointer because formatLocalHubError takes that form to produce the
  // message.
  std::exception_ptr failure;
  try {
    runTask(completeAllSavedPosOrders(
        client.client, targets, [](const LocalPosOrder&) { return SavedPosHistoryTexts{}; }, m_devices.clock));
  } catch (...) {
    failure = std::current_exception();
  }
  ASSERT_TRUE(failure);
  EXPECT_EQ(LocalHubClient::formatLocalHubError(failure, false), "Could not reach the local host over the LAN.");
  EXPECT_EQ(client.file(), before);
  // The host's store is read directly, so this works with its server stopped; both orders must
  // still be active.
  EXPECT_EQ(m_devices.host->file().orders.size(), 2u);

  // A hub client that has not loaded refuses before anything is sent.
  LocalHubClient unloaded(QStringLiteral("42"), test::PosHubTestDevice::options(client.environment, client.manager,
                                                                                client.sound, client.dialogs));
  // The client is built from the loaded device's own parts, but load() is never called on it.
  EXPECT_THROW(runTask(changeSavedPosOrder(unloaded, cancelSavedPosOrderChange(targets[0], {}, m_devices.clock))),
               StateError);
}

TEST_F(PosOrderChangesTest, HostChangesItsOwnSnapshotAndPushesItToItsBackupHost) {
  m_devices.startHostAndClient();
  auto& host = *m_devices.host;
  seed(host, {sale("POS-1", 2)});
  // A second host whose backup host is the running one (its own server cannot take the port).
  auto backupSource = m_devices.device("second-host");
  // Starting its server fails and the call throws, yet the host role is kept, which the next check
  // makes sure of before the test goes on.
  EXPECT_ANY_THROW(runTask(backupSource->client.saveHubConfig({"host", "127.0.0.1", host.manager.boundPort(), "Back"})));
  ASSERT_TRUE(backupSource->client.config().isHost());
  seed(*backupSource, {sale("POS-7", 1)});

  runTask(changeSavedPosOrder(backupSource->client,
                              cancelSavedPosOrderChange(sale("POS-7", 1), {"Cancelled", "Gone.", true}, m_devices.clock)));

  const SellerPosSnapshot pushed = host.file();
  EXPECT_EQ(pushed.history.front().details, "Gone.");
  // Cancelling POS-7 brings the second host from 9 back to 10. The running host stood at 8 after
  // its own sale, so 10 shows that the push replaced its snapshot rather than merging into it.
  EXPECT_EQ(test::posStockOf(pushed, "p1"), 10);
  EXPECT_EQ(pushed, backupSource->file());
}

}  // namespace
}  // namespace kivo
