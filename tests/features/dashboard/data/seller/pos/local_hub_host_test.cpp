// The host's side of the hub over real HTTP on 127.0.0.1: what it keeps of whole pushes, what a
// push may expand to, and the commands it stores only as sent.
#include "features/dashboard/data/seller/pos/local_hub_http.h"
#include "features/dashboard/data/seller/pos/local_hub_request_handler.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/domain/seller/pos/local_hub_commands.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"

#include "core/settings/preferences.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include "features/dashboard/local_pos_test_records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <functional>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

// A sale of one piece of p1, stored as a till stores it.
LocalPosOrder hostTestSale(const QString& id) {
  LocalPosOrder sale = test::posOrder(id, {test::posLine("p1", 10.0, 1)}, QStringLiteral("2026-12-15T09:00:00.000"));
  sale.deliveryStatus = QStringLiteral("pickup");
  sale.cashStatus = QStringLiteral("not_required");
  return sale;
}

Json hostTestBackupDevice() {
  Json members = Json::object();
  members["device"] = LocalHubDevice{"device-backup", "Backup", "pos", "host"}.toJson();
  return members;
}

QSet<QString> hostTestSaleIds(const std::vector<LocalPosOrder>& sales) {
  QSet<QString> ids;
  for (const LocalPosOrder& sale : sales) ids.insert(sale.id);
  return ids;
}

// One host: its preferences, its store in a folder of a temporary home, and its hub server on a
// free port of 127.0.0.1 (the loopback needs no hub key).
class LocalHubHostTest : public ::testing::Test {
protected:
  LocalHubHostTest()
      : m_preferences(QDir(m_home.path()).filePath("host.ini")),
        m_environment{&m_preferences, &m_clock, nullptr, QDir(m_home.path()).filePath("host")},
        m_server(0, std::make_shared<LocalHubRequestHandler>(m_environment, "42", "ABCDE-FGHJK")) {
    runTask(store().update([](const SellerPosSnapshot& snapshot) {
      SellerPosSnapshot stocked = snapshot;
      stocked.products = {test::posProduct("p1", 1000)};
      return stocked;
    }));
  }

  SellerPosLocalStore store() {
    return runTask(SellerPosLocalStore::open("42", m_preferences, m_clock, m_environment.storeFolder));
  }
  QString filePath() const { return sellerPosSnapshotPathIn(m_environment.storeFolder, "42"); }
  SellerPosSnapshot file() const { return SellerPosSnapshot::fromMap(*readSellerPosSnapshotFile(filePath())); }
  QStringList filesBeside(const QString& prefix) const {
    return QDir(m_environment.storeFolder).entryList({prefix + "*"}, QDir::Files, QDir::Name);
  }

  LocalHubHttpReply post(const QString& path, const QByteArray& body) {
    const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()) + path);
    return runTask(sendLocalHubRequest("POST", url, body, {}, m_clock), 60000);
  }
  LocalHubHttpReply push(const SellerPosSnapshot& snapshot) {
    return post("/snapshot?seller_id=42", encodeSellerPosSnapshot(snapshot, hostTestBackupDevice()));
  }
  // A command as a till sends it, its payload given as JSON text.
  LocalHubHttpReply command(const char* name, const QByteArray& payload) {
    return post("/command?seller_id=42", QByteArray("{\"command\":\"") + name + "\",\"payload\":" + payload +
                                             ",\"device\":{\"deviceId\":\"device-till\",\"hubMode\":\"client\"}}");
  }

  test::TempHome m_home;
  test::ManualTimeSource m_clock;
  Preferences m_preferences;
  SellerPosHubEnvironment m_environment;
  LocalHubServer m_server;
};

// However many whole pushes leave sales out (a backup host with an older copy, one sale short each
// time), the sales they drop are held in one file beside the snapshot, never more, and not one
// sale that was ever stored is beyond recovery, those held by an earlier version included.
TEST_F(LocalHubHostTest, DroppedSalesAreHeldInOneFileHoweverManyPushesDropThem) {
  std::vector<LocalPosOrder> sales;
  for (int i = 0; i < 20; ++i) sales.push_back(hostTestSale(QStringLiteral("POS-S%1").arg(i)));
  const LocalPosOrder dropped = hostTestSale("POS-DROPPED");  // left out by every push from round 30 on
  runTask(store().update([&](const SellerPosSnapshot& snapshot) {
    SellerPosSnapshot sold = snapshot;
    sold.salesOrders = sales;
    sold.salesOrders.push_back(dropped);
    return sold;
  }));
  // Held files of an earlier version, one held copy for each push that dropped sales, each with a
  // sale no other file has.
  QStringList earlier;
  for (const auto& [id, atMs] : {std::pair("POS-L1", 1765700000000LL), std::pair("POS-L2", 1765700001000LL)}) {
    SellerPosSnapshot old;
    old.salesOrders = {hostTestSale(QString::fromLatin1(id))};
    const QString path = sellerPosCopyPath(filePath(), SellerPosCopyKind::held, atMs);
    writeSellerPosSnapshotBytes(path, encodeSellerPosSnapshot(old));
    earlier << QFileInfo(path).fileName();
  }
  QStringList offered;
  for (const SellerPosKeptCopy& copy : runTask(store().keptCopies())) offered << copy.name;
  for (const QString& name : earlier) EXPECT_TRUE(offered.contains(name)) << name.toStdString();

  const SellerPosSnapshot base = file();
  for (int round = 0; round < 60; ++round) {
    SellerPosSnapshot pushed = base;
    pushed.salesOrders = sales;
    pushed.salesOrders.erase(pushed.salesOrders.begin() + round % 20);
    if (round < 30) pushed.salesOrders.push_back(dropped);
    pushed.lastSyncedAt = QDateTime(QDate(2026, 12, 15), QTime(11, round), Qt::LocalTime);
    const LocalHubHttpReply reply = push(pushed);
    ASSERT_EQ(reply.status, 200) << round << ": " << reply.body.toStdString();
    m_clock.advance(std::chrono::seconds(1));
    ASSERT_LE(filesBeside("seller_pos_42.held_").size(), 1) << "after round " << round << ": "
                                                           << filesBeside("seller_pos_42.held_").join(", ").toStdString();
  }
  const QStringList held = filesBeside("seller_pos_42.held_");
  ASSERT_EQ(held.size(), 1);
  // About one snapshot: the one the last drop replaced, with the sales only earlier files held.
  const qint64 heldBytes = QFileInfo(QDir(m_environment.storeFolder).filePath(held.front())).size();
  EXPECT_LE(heldBytes, 2 * QFileInfo(filePath()).size());
  EXPECT_LE(filesBeside("seller_pos_42.kept_").size(), static_cast<qsizetype>(SellerPosLocalStore::kKeptCopyLimit));

  QSet<QString> recoverable = hostTestSaleIds(file().salesOrders);
  for (const SellerPosKeptCopy& copy : runTask(store().keptCopies())) recoverable.unite(hostTestSaleIds(copy.snapshot.salesOrders));
  QStringList ever{"POS-DROPPED", "POS-L1", "POS-L2"};
  for (const LocalPosOrder& sale : sales) ever << sale.id;
  for (const QString& id : ever) EXPECT_TRUE(recoverable.contains(id)) << id.toStdString() << " is beyond recovery";
}

// The body of a whole snapshot whose sales are `sale` (its text, "%1" standing for a number) `count`
// times, all other members empty.
QByteArray hostTestSparsePush(const char* list, const char* entry, int count) {
  QByteArray body = QByteArray("{\"") + list + "\":[";
  body.reserve(static_cast<qsizetype>(count) * 24 + 1024);
  for (int i = 0; i < count; ++i) {
    if (i > 0) body += ',';
    body += QByteArray(entry).replace("%1", QByteArray::number(i));
  }
  body += "]}";
  Json members = sellerPosSnapshotToMap(SellerPosSnapshot{});
  members.erase(list);
  members.update(hostTestBackupDevice());
  appendSellerPosMessageMembers(body, members);
  return body;
}

// A push of a few bytes a record that would expand past what the hub stores (a sale written out is
// some 470 bytes whatever it held), or of more records in one list than any shop keeps, is refused
// before it is stored, with its reason, and the snapshot stays as it was. Each case is past one
// bound alone: the expanding lists hold as many records as a list may, the long one records that
// take little once stored.
TEST_F(LocalHubHostTest, APushThatWouldExpandPastTheLimitsIsRefusedBeforeItIsStored) {
  runTask(store().update([](const SellerPosSnapshot& snapshot) {
    SellerPosSnapshot sold = snapshot;
    sold.salesOrders = {hostTestSale("POS-KEEP")};
    return sold;
  }));
  const SellerPosSnapshot before = file();
  const int fullList = static_cast<int>(kLocalPosSnapshotListLimit);
  const int pastTheList = fullList + 1;
  // What one record of each case takes once stored, its longest id as the last one sent has it.
  const auto storedEach = [](const std::function<void(SellerPosSnapshot&)>& add) {
    SellerPosSnapshot one;
    add(one);
    return static_cast<std::uint64_t>(encodeSellerPosSnapshot(one).size() - encodeSellerPosSnapshot(SellerPosSnapshot{}).size());
  };
  LocalPosOrder sparseSale;
  sparseSale.id = QStringLiteral("W%1").arg(fullList - 1);
  LocalPosOrder sparseOrder = sparseSale;
  sparseOrder.items = {LocalPosOrderItem{.productId = QStringLiteral("p1"), .name = QStringLiteral("Tea"), .qty = 1}};
  PosLocalProduct sparseProduct;
  sparseProduct.id = QStringLiteral("p%1").arg(pastTheList - 1);
  const struct {
    const char* name;
    QByteArray body;
    int records;
    std::uint64_t storedEach;
    const char* message;
  } cases[] = {
      {"sales", hostTestSparsePush("salesOrders", "{\"id\":\"W%1\"}", fullList), fullList,
       storedEach([&](SellerPosSnapshot& s) { s.salesOrders = {sparseSale}; }), "The snapshot would take more than 64 MiB once stored."},
      {"active orders", hostTestSparsePush("orders", "{\"id\":\"W%1\",\"items\":[{\"productId\":\"p1\",\"name\":\"Tea\",\"qty\":1}]}", fullList),
       fullList, storedEach([&](SellerPosSnapshot& s) { s.orders = {sparseOrder}; }), "The snapshot would take more than 64 MiB once stored."},
      {"products", hostTestSparsePush("products", "{\"id\":\"p%1\"}", pastTheList), pastTheList,
       storedEach([&](SellerPosSnapshot& s) { s.products = {sparseProduct}; }), "The snapshot holds more than 150000 records in one list."},
  };
  for (const auto& c : cases) {
    ASSERT_LT(static_cast<std::uint64_t>(c.body.size()), LocalHubRequestHandler::kSnapshotBodyLimit) << c.name;
    // Past the one bound its message names, and within the other.
    const bool pastTheStoredBytes = static_cast<std::uint64_t>(c.records) * c.storedEach > LocalHubRequestHandler::kSnapshotBodyLimit;
    const bool pastTheListLength = static_cast<std::size_t>(c.records) > kLocalPosSnapshotListLimit;
    ASSERT_NE(pastTheStoredBytes, pastTheListLength) << c.name << ": " << c.records << " records of " << c.storedEach << " bytes";
    const LocalHubHttpReply reply = post("/snapshot?seller_id=42", c.body);
    EXPECT_EQ(reply.status, 413) << c.name << ": " << reply.body.left(200).toStdString();
    EXPECT_EQ(readLocalHubBody(reply.body)["message"], std::string(c.message)) << c.name;
    EXPECT_EQ(file(), before) << c.name;
  }
  // Within the bounds, the same kind of push is taken.
  const LocalHubHttpReply taken = post("/snapshot?seller_id=42", hostTestSparsePush("salesOrders", "{\"id\":\"W%1\"}", 1000));
  EXPECT_EQ(taken.status, 200) << taken.body.toStdString();
  EXPECT_EQ(file().salesOrders.size(), 1000u);
}

// The order commands store only what they were sent: no order object, no id (for a stored order)
// or no lines, a quantity that is no whole number, a queue number the counter could not give, or an
// expense beyond what any till pays out, and nothing is stored, no queue number is taken.
TEST_F(LocalHubHostTest, CommandsThatCannotBeStoredAsSentStoreNothing) {
  const QByteArray line = R"({"productId":"p1","name":"Tea","unitPrice":10,"qty":1})";
  // A sale of one piece at 10 whose total is `total`: what its amounts add up to as the lenient
  // reader takes them, so only their kind can refuse it.
  const auto sale = [&line](const char* total, const QByteArray& extra) {
    return QByteArray(R"({"order":{"id":"POS-77","createdAtIso":"2026-12-15T09:00:00.000","total":)") + total +
           R"(,"items":[)" + line + "]" + extra + "}}";
  };
  const auto order = [&sale](const QByteArray& extra) { return sale("10", extra); };
  const auto expense = [](const QByteArray& amount) {
    return R"({"expense":{"id":"expense-1","amount":)" + amount + "}}";
  };
  const struct {
    const char* command;
    QByteArray payload;
    const char* message;
  } cases[] = {
      {"create_or_update_order", "{}", "Bad state: invalid_order:order"},
      {"create_or_update_order", R"({"order":"x"})", "Bad state: invalid_order:order"},
      {"create_or_update_order", R"({"order":{"id":"POS-77","total":0,"items":[]}})", "Bad state: invalid_order:lines"},
      {"create_or_update_order", R"({"order":{"id":"POS-77","total":0}})", "Bad state: invalid_order:lines"},
      // Its total that of the whole quantity the reader would cut it to: the quantity alone refuses it.
      {"create_or_update_order",
       R"({"order":{"id":"POS-77","total":10,"items":[{"productId":"p1","unitPrice":10,"qty":1.5}]}})",
       "Bad state: invalid_order:qty"},
      {"create_or_update_order", order(R"(,"queueNumber":1e30)"), "Bad state: invalid_order:queue"},
      {"create_or_update_order", order(R"(,"queueNumber":-5)"), "Bad state: invalid_order:queue"},
      {"create_or_update_order", order(R"(,"queueNumber":0)"), "Bad state: invalid_order:queue"},
      {"create_or_update_order", order(R"(,"queueNumber":2.5)"), "Bad state: invalid_order:queue"},
      // The day's counter has given none yet: 1 is the only number it could give next.
      {"create_or_update_order", order(R"(,"queueNumber":1e9)"), "Bad state: invalid_order:queue"},
      {"create_or_update_order", order(R"(,"queueNumber":2)"), "Bad state: invalid_order:queue"},
      // A money field of another kind than a number, which the lenient reader would take as 0 or 5.
      {"create_or_update_order", order(R"(,"discountAmount":true)"), "Bad state: invalid_order:discount"},
      {"create_or_update_order", order(R"(,"discountAmount":null)"), "Bad state: invalid_order:discount"},
      {"create_or_update_order", order(R"(,"discountAmount":[])"), "Bad state: invalid_order:discount"},
      {"create_or_update_order", order(R"(,"discountAmount":{})"), "Bad state: invalid_order:discount"},
      {"create_or_update_order", sale("5", R"(,"discountAmount":"5")"), "Bad state: invalid_order:discount"},
      {"create_or_update_order", order(R"(,"deliveryFee":true)"), "Bad state: invalid_order:fee"},
      {"create_or_update_order", order(R"(,"deliveryFee":null)"), "Bad state: invalid_order:fee"},
      {"create_or_update_order", order(R"(,"deliveryFee":[])"), "Bad state: invalid_order:fee"},
      {"create_or_update_order", order(R"(,"deliveryFee":{})"), "Bad state: invalid_order:fee"},
      {"create_or_update_order", sale("15", R"(,"deliveryFee":"5")"), "Bad state: invalid_order:fee"},
      {"add_expense", expense("true"), "Bad state: invalid_expense:amount"},
      {"add_expense", expense("null"), "Bad state: invalid_expense:amount"},
      {"add_expense", expense("[]"), "Bad state: invalid_expense:amount"},
      {"add_expense", expense("{}"), "Bad state: invalid_expense:amount"},
      {"add_expense", expense(R"("5")"), "Bad state: invalid_expense:amount"},
      // A status command on an order the host does not hold: no history entry for a sale that is none.
      {"cancel_order", R"({"order":{"id":"POS-404"}})", "Bad state: unknown_order:POS-404"},
      {"refund_order", R"({"order":{"id":"POS-404"}})", "Bad state: unknown_order:POS-404"},
      {"complete_order", R"({"order":{"id":"POS-404"}})", "Bad state: unknown_order:POS-404"},
      {"reopen_order", R"({"order":{"id":"POS-404"}})", "Bad state: unknown_order:POS-404"},
      {"complete_order", "{}", "Bad state: invalid_order:order"},
      {"cancel_order", R"({"order":{"id":"  "}})", "Bad state: invalid_order:id"},
      {"refund_order", R"({"order":"x"})", "Bad state: invalid_order:order"},
      {"reopen_order", "{}", "Bad state: invalid_order:order"},
      {"set_cash_status", R"({"cashStatus":"paid"})", "Bad state: invalid_order:order"},
      {"set_delivery_status", R"({"order":{},"deliveryStatus":"delivered"})", "Bad state: invalid_order:id"},
      {"assign_driver", R"({"driverName":"Hany"})", "Bad state: invalid_order:order"},
      {"clear_driver", "{}", "Bad state: invalid_order:order"},
      {"add_expense", R"({"expense":{"id":"expense-1","amount":1e308}})", "Bad state: invalid_expense:amount"},
      {"add_expense", R"({"expense":{"id":"expense-1","amount":-1e9}})", "Bad state: invalid_expense:amount"},
      {"add_expense", R"({"expense":{"id":"expense-1","amount":2e9}})", "Bad state: invalid_expense:amount"},
  };
  const SellerPosSnapshot before = file();
  for (const auto& c : cases) {
    const LocalHubHttpReply reply = command(c.command, c.payload);
    EXPECT_EQ(reply.status, 500) << c.command << " " << c.payload.toStdString();
    EXPECT_EQ(readLocalHubBody(reply.body)["message"], std::string(c.message)) << c.command << " " << c.payload.toStdString();
    EXPECT_EQ(file(), before) << c.command << " " << c.payload.toStdString();
  }
  // Nothing took a queue number: the first order stored gets the day's first. A whole quantity in
  // another spelling, and a queue number sent, are stored as sent.
  const LocalHubHttpReply first = command("create_or_update_order", R"({"order":{"id":"POS-1","total":20,"items":[)"
                                                                    R"({"productId":"p1","unitPrice":10,"qty":2.0}]}})");
  ASSERT_EQ(first.status, 200) << first.body.toStdString();
  EXPECT_EQ(readLocalHubBody(first.body)["order"]["queueNumber"], 1);
  EXPECT_EQ(readLocalHubBody(first.body)["order"]["items"][0]["qty"], 2);
  // A queue number the counter could give next is taken (and the counter goes on past it), one it
  // already gave too; one beyond is not.
  EXPECT_EQ(command("create_or_update_order", order(R"(,"queueNumber":3)")).status, 500);
  const LocalHubHttpReply numbered = command("create_or_update_order", order(R"(,"queueNumber":2)"));
  ASSERT_EQ(numbered.status, 200) << numbered.body.toStdString();
  EXPECT_EQ(readLocalHubBody(numbered.body)["order"]["queueNumber"], 2);
  const LocalHubHttpReply next = command("create_or_update_order", R"({"order":{"id":"POS-78","total":10,"items":[)" +
                                                                   line + "]}}");
  ASSERT_EQ(next.status, 200) << next.body.toStdString();
  EXPECT_EQ(readLocalHubBody(next.body)["order"]["queueNumber"], 3);
  const QByteArray given = R"({"order":{"id":"POS-79","queueNumber":1,"total":10,"items":[)" + line + "]}}";
  EXPECT_EQ(command("create_or_update_order", given).status, 200);
  // Expenses up to the bound are stored, and what they add up to stays a number.
  for (const char* id : {"expense-1", "expense-2", "expense-3"}) {
    const LocalHubHttpReply paid =
        command("add_expense", QByteArray(R"({"expense":{"id":")") + id + R"(","amount":1e9}})");
    ASSERT_EQ(paid.status, 200) << paid.body.toStdString();
  }
  double spent = 0;
  for (const LocalPosExpenseEntry& expense : file().expenses) spent += expense.amount;
  EXPECT_EQ(spent, 3e9);
}

// A till that sends a sale again (its answer lost on the way) sends it as it did the first time,
// without the queue number and the time the host gave it: the host keeps the ones it stored.
TEST_F(LocalHubHostTest, ASaleSentAgainWithoutItsNumberOrTimeKeepsTheStoredOnes) {
  const QByteArray sale = R"({"order":{"id":"POS-R","total":10,"items":[{"productId":"p1","unitPrice":10,"qty":1}]}})";
  const LocalHubHttpReply first = command("create_or_update_order", sale);
  ASSERT_EQ(first.status, 200) << first.body.toStdString();
  const LocalPosOrder stored = LocalPosOrder::fromJson(readLocalHubBody(first.body)["order"]);
  ASSERT_EQ(stored.queueNumber, 1);
  ASSERT_EQ(stored.createdAtIso, pos_json::isoText(m_clock.now().toLocalTime()));
  m_clock.advance(std::chrono::minutes(3));
  const LocalHubHttpReply again = command("create_or_update_order", sale);
  ASSERT_EQ(again.status, 200) << again.body.toStdString();
  const SellerPosSnapshot after = file();
  ASSERT_EQ(after.salesOrders.size(), 1u);
  EXPECT_EQ(after.salesOrders[0].queueNumber, 1);
  EXPECT_EQ(after.salesOrders[0].createdAtIso, stored.createdAtIso);
  EXPECT_EQ(LocalPosOrder::fromJson(readLocalHubBody(again.body)["order"]).queueNumber, 1);
  EXPECT_EQ(test::posStockOf(after, "p1"), 999);
  // An edit that brings its number and time is stored with them.
  const LocalHubHttpReply edited = command(
      "create_or_update_order",
      R"({"order":{"id":"POS-R","queueNumber":1,"isEditedRevision":true,"createdAtIso":"2026-12-15T09:30:00.000",)"
      R"("total":20,"items":[{"productId":"p1","unitPrice":10,"qty":2}]}})");
  ASSERT_EQ(edited.status, 200) << edited.body.toStdString();
  EXPECT_EQ(file().salesOrders[0].queueNumber, 1);
  EXPECT_EQ(file().salesOrders[0].createdAtIso, "2026-12-15T09:30:00.000");
}

// As a till's cart sends a sale again after an answer it did not take: the same id, the till's own
// time and no queue number. The host keeps the time and the one "sale" entry it gave the sale, and
// takes no stock twice; a cart changed meanwhile changes the sale, still under the host's time.
TEST_F(LocalHubHostTest, ASaleSentAgainAsTheCartResendsItKeepsTheTimeAndTheOneSaleEntryTheHostGaveIt) {
  const auto sale = [](int qty) {
    return QByteArray(R"({"order":{"id":"POS-C","createdAtIso":"2020-01-01T08:00:00.000","total":)") +
           QByteArray::number(10 * qty) + R"(,"items":[{"productId":"p1","unitPrice":10,"qty":)" +
           QByteArray::number(qty) + "}]}}";
  };
  const auto saleEntries = [this] {
    int entries = 0;
    for (const LocalPosHistoryEntry& entry : file().history) {
      if (entry.type == QLatin1String("sale") && entry.orderId == QStringLiteral("POS-C")) ++entries;
    }
    return entries;
  };
  const LocalHubHttpReply first = command("create_or_update_order", sale(1));
  ASSERT_EQ(first.status, 200) << first.body.toStdString();
  const LocalPosOrder stored = LocalPosOrder::fromJson(readLocalHubBody(first.body)["order"]);
  ASSERT_EQ(stored.createdAtIso, pos_json::isoText(m_clock.now().toLocalTime()));
  ASSERT_EQ(stored.queueNumber, 1);
  m_clock.advance(std::chrono::minutes(3));

  const LocalHubHttpReply again = command("create_or_update_order", sale(1));
  ASSERT_EQ(again.status, 200) << again.body.toStdString();
  const LocalPosOrder answered = LocalPosOrder::fromJson(readLocalHubBody(again.body)["order"]);
  EXPECT_EQ(answered.createdAtIso, stored.createdAtIso);
  EXPECT_EQ(answered.queueNumber, 1);
  SellerPosSnapshot after = file();
  ASSERT_EQ(after.salesOrders.size(), 1u);
  EXPECT_EQ(after.salesOrders[0].createdAtIso, stored.createdAtIso);
  EXPECT_EQ(after.salesOrders[0].queueNumber, 1);
  EXPECT_EQ(test::posStockOf(after, "p1"), 999);
  EXPECT_EQ(saleEntries(), 1);

  const LocalHubHttpReply changed = command("create_or_update_order", sale(2));
  ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
  after = file();
  ASSERT_EQ(after.salesOrders.size(), 1u);
  EXPECT_EQ(after.salesOrders[0].items.at(0).qty, 2);
  EXPECT_EQ(after.salesOrders[0].createdAtIso, stored.createdAtIso);
  EXPECT_EQ(after.salesOrders[0].queueNumber, 1);
  EXPECT_EQ(test::posStockOf(after, "p1"), 998);
}

// Sale, order and expense ids are unique in what the host stores: a push holding one twice (the
// same id with two totals, or the same once trimmed) is refused naming it, and nothing is stored.
TEST_F(LocalHubHostTest, APushHoldingAnIdTwiceIsRefusedNamingItAndStoresNothing) {
  SellerPosSnapshot kept = file();
  kept.salesOrders = {hostTestSale("POS-1")};
  ASSERT_EQ(push(kept).status, 200);
  const QByteArray before = *readSellerPosSnapshotFileBytes(filePath());
  LocalPosOrder cheap = hostTestSale("D-1");
  LocalPosOrder dear = hostTestSale("D-1");
  dear.items = {test::posLine("p1", 50.0, 1)};
  dear.total = 50;
  LocalPosOrder padded = hostTestSale(" D-2");
  const struct {
    const char* name;
    std::function<void(SellerPosSnapshot&)> change;
    const char* message;
  } cases[] = {
      {"a sale twice", [&](SellerPosSnapshot& s) { s.salesOrders = {cheap, dear}; }, "The snapshot holds the sale D-1 twice."},
      {"a sale twice once trimmed", [&](SellerPosSnapshot& s) { s.salesOrders = {hostTestSale("D-2"), padded}; },
       "The snapshot holds the sale D-2 twice."},
      {"an active order twice", [&](SellerPosSnapshot& s) { s.orders = {cheap, cheap}; },
       "The snapshot holds the active order D-1 twice."},
      {"an expense twice",
       [](SellerPosSnapshot& s) {
         s.expenses = {test::posExpense("expense-1", 5), test::posExpense("expense-1", 9)};
       },
       "The snapshot holds the expense expense-1 twice."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SellerPosSnapshot pushed = file();
    c.change(pushed);
    const LocalHubHttpReply reply = push(pushed);
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(readLocalHubBody(reply.body)["message"], std::string(c.message));
    EXPECT_TRUE(*readSellerPosSnapshotFileBytes(filePath()) == before);
  }
  // The same sale once, beside its active order, is what a snapshot holds.
  SellerPosSnapshot whole = file();
  whole.salesOrders = {cheap, hostTestSale("POS-1")};
  whole.orders = {cheap};
  EXPECT_EQ(push(whole).status, 200);
  EXPECT_EQ(file().salesOrders.size(), 2u);
}

}  // namespace
}  // namespace kivo
