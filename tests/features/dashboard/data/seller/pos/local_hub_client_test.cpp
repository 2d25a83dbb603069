// What a client till takes from its host: only an answer that passes the check a pushed snapshot
// passes, a command only when the answer holds what was sent, sales its own file held and the
// adopted snapshot leaves out kept for the backup import, and every exchange within one deadline.
// The hosts here are the test's own (scripted_pos_host.h), answering what no real hub does.

#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot_codec.h"

#include "features/dashboard/data/seller/pos/scripted_pos_host.h"
#include "features/dashboard/presentation/seller/pos/pos_hub_devices.h"
#include "support/task_outcome.h"
#include "support/test_timeouts.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;
using test::ScriptedPosHost;
using test::startTask;

const QString kAnswerTestHost = QStringLiteral("127.0.0.1");

// What the host holds: the two products and, unless told otherwise, no sale of this till.
SellerPosSnapshot answerTestHostSnapshot(const std::vector<LocalPosOrder>& sales, const TimeSource& clock) {
  SellerPosSnapshot snapshot;
  snapshot.products = {test::posProduct("p1", 10), test::posProduct("p2", 5)};
  for (const LocalPosOrder& sale : sales) snapshot = applySavedOrderToSnapshot(snapshot, sale, clock);
  return snapshot;
}

// The snapshot map of `snapshot` with one member replaced, as text.
QByteArray answerTestSnapshotWith(const SellerPosSnapshot& snapshot, const char* member, Json value) {
  Json map = sellerPosSnapshotToMap(snapshot);
  map[member] = std::move(value);
  return encodeLocalPosJson(map);
}

// An object of `size` bytes or a little more: a whole snapshot's text with blanks before its end.
QByteArray answerTestPaddedSnapshot(const SellerPosSnapshot& snapshot, qsizetype size) {
  QByteArray text = encodeSellerPosSnapshot(snapshot);
  text.insert(text.size() - 1, QByteArray(size, ' '));
  return text;
}

QByteArray answerTestNested(int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); }

// A whole snapshot whose sales are `count` records of an id alone: a few bytes each in the answer,
// hundreds once stored.
QByteArray answerTestSparseSales(const SellerPosSnapshot& snapshot, int count) {
  QByteArray sales = "[";
  for (int i = 0; i < count; ++i) sales += (i ? ",{\"id\":\"W" : "{\"id\":\"W") + QByteArray::number(i) + "\"}";
  sales += "]";
  QByteArray text = answerTestSnapshotWith(snapshot, "salesOrders", Json::array());
  const QByteArray empty = "\"salesOrders\":[]";
  return text.replace(text.indexOf(empty), empty.size(), "\"salesOrders\":" + sales);
}

ScriptedPosHost::Answer answerTestReply(QByteArray body, ScriptedPosHost::Delivery delivery = ScriptedPosHost::Delivery::sized) {
  return ScriptedPosHost::Answer{std::move(body), 200, delivery};
}

class LocalHubClientAnswerTest : public ::testing::Test {
protected:
  // A till of its own holding three sales (and their active orders) made before it became a client.
  std::unique_ptr<test::PosHubTestDevice> tillWithThreeSales(const QString& name) {
    auto till = m_devices.device(name);
    test::seedPosSales(*till, m_threeSales, m_devices.clock);
    return till;
  }
  static QByteArray fileBytes(test::PosHubTestDevice& till) {
    return readSellerPosSnapshotFileBytes(till.store().filePath()).value_or(QByteArray());
  }
  static SellerPosSnapshot fileOf(test::PosHubTestDevice& till) {
    return SellerPosSnapshot::fromMap(readSellerPosSnapshotFile(till.store().filePath()).value_or(Json::object()));
  }
  static std::vector<QString> saleIdsIn(const SellerPosSnapshot& snapshot) {
    std::vector<QString> ids;
    for (const LocalPosOrder& sale : snapshot.salesOrders) ids.push_back(sale.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // The till a client of `port` on the hosts `hosts`, its first run done.
  void makeClient(test::PosHubTestDevice& till, int port, const QString& hosts = kAnswerTestHost) {
    runTask(till.client.saveHubConfig({"client", hosts, port, "Till 2"}));
  }

  test::PosHubDevices m_devices;
  const std::vector<LocalPosOrder> m_threeSales{test::posOrder("POS-1", {test::posLine("p1", 10, 1)}),
                                                test::posOrder("POS-2", {test::posLine("p1", 10, 2)}),
                                                test::posOrder("POS-3", {test::posLine("p2", 4, 1)})};
};

// ---- A fetched snapshot -------------------------------------------------------------------------

TEST_F(LocalHubClientAnswerTest, ASnapshotAnswerThatFailsThePushCheckIsThatHostsFailureAndNeverAdopted) {
  const SellerPosSnapshot host = answerTestHostSnapshot({}, m_devices.clock);
  LocalPosOrder impossible = test::posOrder("POS-X", {test::posLine("p1", 10, 1)});
  impossible.total = 1e12;
  // Every sale and active order of the host twice: adopted, three sales would become six.
  SellerPosSnapshot doubled = answerTestHostSnapshot(m_threeSales, m_devices.clock);
  const SellerPosSnapshot once = doubled;
  doubled.salesOrders.insert(doubled.salesOrders.end(), once.salesOrders.begin(), once.salesOrders.end());
  doubled.orders.insert(doubled.orders.end(), once.orders.begin(), once.orders.end());
  const QString notSnapshot = QStringLiteral(
      "The host 127.0.0.1 answered with data that is not a whole point-of-sale snapshot. This device kept its own "
      "data.");
  const QString tooLarge = QStringLiteral(
      "The host 127.0.0.1 answered with more data than a point-of-sale snapshot may hold. This device kept its own "
      "data.");
  struct Case {
    const char* name;
    ScriptedPosHost::Answer answer;
    QString told;
  };
  const Case cases[] = {
      {"an empty object", answerTestReply("{}"), notSnapshot},
      {"a list", answerTestReply("[]"), notSnapshot},
      {"null", answerTestReply("null"), notSnapshot},
      {"nested 100,000 deep", answerTestReply(answerTestNested(100000)), notSnapshot},
      {"malformed", answerTestReply(R"({"products":[)"), notSnapshot},
      {"sales as an object", answerTestReply(answerTestSnapshotWith(host, "salesOrders", Json::object())), notSnapshot},
      {"products as null", answerTestReply(answerTestSnapshotWith(host, "products", nullptr)), notSnapshot},
      {"orders of numbers", answerTestReply(answerTestSnapshotWith(host, "orders", Json::array({1, 2}))), notSnapshot},
      {"summaries as a list", answerTestReply(answerTestSnapshotWith(host, "monthlySummaries", Json::array())), notSnapshot},
      {"a sale of 10^12", answerTestReply(answerTestSnapshotWith(host, "salesOrders", Json::array({impossible.toJson()}))),
       notSnapshot},
      {"every sale twice", answerTestReply(encodeSellerPosSnapshot(doubled)), notSnapshot},
      {"more sales than any shop keeps", answerTestReply(answerTestSparseSales(host, 150001)), tooLarge},
      {"70 MB with its length", answerTestReply(answerTestPaddedSnapshot(host, 70'000'000)), tooLarge},
      {"70 MB to the close", answerTestReply(answerTestPaddedSnapshot(host, 70'000'000), ScriptedPosHost::Delivery::toClose),
       tooLarge},
  };
  int index = 0;
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    ScriptedPosHost bad;
    ASSERT_TRUE(bad.isListening());
    bad.answer("/snapshot", item.answer);
    auto till = tillWithThreeSales(QStringLiteral("till%1").arg(index++));
    const QByteArray before = fileBytes(*till);
    makeClient(*till, bad.port());
    runTask(till->client.syncWithLocalHub(true));
    EXPECT_EQ(bad.requestsTo("/snapshot"), 2);
    EXPECT_TRUE(fileBytes(*till) == before);  // not a byte of the file changed
    EXPECT_EQ(saleIdsIn(fileOf(*till)), (std::vector<QString>{"POS-1", "POS-2", "POS-3"}));
    EXPECT_EQ(till->page.messages, QStringList{item.told});  // told once, when the host begins to fail
    EXPECT_TRUE(till->client.lastAnsweringHost().isEmpty());
  }
}

TEST_F(LocalHubClientAnswerTest, AfterAHostWhoseAnswerIsNotTakenTheNextHostIsTriedAsForAnUnreachableOne) {
  ScriptedPosHost bad;
  ASSERT_TRUE(bad.isListening());
  ScriptedPosHost good(QHostAddress(QStringLiteral("127.0.0.2")), bad.port());
  ASSERT_TRUE(good.isListening());
  bad.answer("/snapshot", answerTestReply("{}"));
  std::vector<LocalPosOrder> hostSales = m_threeSales;
  hostSales.push_back(test::posOrder("POS-4", {test::posLine("p2", 4, 1)}));
  good.answer("/snapshot", answerTestReply(encodeSellerPosSnapshot(answerTestHostSnapshot(hostSales, m_devices.clock))));
  auto till = tillWithThreeSales("till");
  makeClient(*till, bad.port(), "127.0.0.1\n127.0.0.2");
  EXPECT_EQ(bad.requestsTo("/snapshot"), 1);
  EXPECT_EQ(good.requestsTo("/snapshot"), 1);
  EXPECT_EQ(saleIdsIn(fileOf(*till)), (std::vector<QString>{"POS-1", "POS-2", "POS-3", "POS-4"}));
  EXPECT_EQ(till->client.lastAnsweringHost(), "127.0.0.2");
}

// ---- A command's answer -------------------------------------------------------------------------

TEST_F(LocalHubClientAnswerTest, ACommandIsDoneOnlyWhenTheHostsAnswerHoldsWhatWasSent) {
  const SellerPosSnapshot host = answerTestHostSnapshot({}, m_devices.clock);
  const LocalPosOrder sent = test::posOrder("POS-7", {test::posLine("p1", 10, 1)});
  const SellerPosSnapshot confirming = answerTestHostSnapshot({sent}, m_devices.clock);
  const auto reply = [](const QByteArray& snapshot, const Json& order, const QByteArray& more = {}) {
    return "{\"ok\":true,\"snapshot\":" + snapshot + (order.is_null() ? QByteArray() : ",\"order\":" + encodeLocalPosJson(order)) +
           more + "}";
  };
  const QByteArray whole = encodeSellerPosSnapshot(host);
  const QByteArray holding = encodeSellerPosSnapshot(confirming);
  LocalPosOrder other = sent;
  other.id = "POS-8";
  // The sent id with other lines: five pieces at 99 in place of one at 10.
  LocalPosOrder otherLines = test::posOrder("POS-7", {test::posLine("p2", 99, 5)});
  const SellerPosSnapshot holdingOtherLines = answerTestHostSnapshot({otherLines}, m_devices.clock);
  // The sale as sent, beside an "order" of the same id and lines that costs 1.
  LocalPosOrder cheaper = sent;
  cheaper.total = 1;
  // The sale held twice.
  SellerPosSnapshot twice = confirming;
  twice.salesOrders.push_back(twice.salesOrders.front());
  // The sale among more sales than any shop keeps, each a few bytes here and hundreds once stored.
  QByteArray crowded = answerTestSparseSales(host, 150001);
  crowded.replace("\"salesOrders\":[", "\"salesOrders\":[" + encodeLocalPosJson(sent.toJson()) + ",");
  struct Case {
    const char* name;
    QByteArray body;
  };
  const Case cases[] = {
      {"an empty object", "{}"},
      {"ok alone", R"({"ok":true})"},
      {"an empty snapshot", reply("{}", sent.toJson())},
      {"a null snapshot", reply("null", sent.toJson())},
      {"a list for a snapshot", reply("[]", sent.toJson())},
      {"sales as an object", reply(answerTestSnapshotWith(confirming, "salesOrders", Json::object()), sent.toJson())},
      {"nested 100,000 deep", reply(answerTestNested(100000), sent.toJson())},
      {"a whole snapshot without the sale", reply(whole, sent.toJson())},
      {"the sale without the saved order", reply(holding, Json())},
      {"another order saved", reply(holding, other.toJson())},
      {"the sent id with other lines", reply(encodeSellerPosSnapshot(holdingOtherLines), otherLines.toJson())},
      {"the sale held as sent, its order answered with other lines",
       reply(holding, otherLines.toJson())},
      {"the sale answered as sent, held with other lines", reply(encodeSellerPosSnapshot(holdingOtherLines), sent.toJson())},
      {"the sale as sent beside an order of another total", reply(holding, cheaper.toJson())},
      {"the sale held twice", reply(encodeSellerPosSnapshot(twice), sent.toJson())},
      {"the sale among more sales than any shop keeps", reply(crowded, sent.toJson())},
      // Large, within the bound: its size does not make it an answer.
      {"4 MB without the sale", reply(whole, sent.toJson(), ",\"note\":\"" + QByteArray(4'000'000, 'x') + "\"")},
  };
  int index = 0;
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    ScriptedPosHost bad;
    ASSERT_TRUE(bad.isListening());
    bad.answer("/snapshot", answerTestReply(whole));
    bad.answer("/command", answerTestReply(item.body));
    auto till = m_devices.device(QStringLiteral("till%1").arg(index++));
    makeClient(*till, bad.port());
    const QByteArray before = fileBytes(*till);
    Json payload = Json::object();
    payload["order"] = sent.toJson();
    const auto outcome = test::runToOutcome(till->client.sendLocalHubCommand("create_or_update_order", payload), 15000);
    ASSERT_TRUE(outcome->done);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(LocalHubClient::formatLocalHubError(outcome->error, false),
              "The operation could not be completed on the local host.");
    EXPECT_EQ(bad.requestsTo("/command"), 1);
    EXPECT_TRUE(fileBytes(*till) == before);  // not a byte of the file changed
  }

  // The answer that holds the sale is taken, and a till's expense only with the expense.
  ScriptedPosHost real;
  ASSERT_TRUE(real.isListening());
  real.answer("/snapshot", answerTestReply(whole));
  auto till = m_devices.device("till");
  makeClient(*till, real.port());
  real.answer("/command", answerTestReply(reply(holding, sent.toJson())));
  Json payload = Json::object();
  payload["order"] = sent.toJson();
  const Json answered = runTask(till->client.sendLocalHubCommand("create_or_update_order", payload));
  EXPECT_EQ(answered["order"]["id"], "POS-7");
  EXPECT_EQ(saleIdsIn(fileOf(*till)), std::vector<QString>{"POS-7"});

  Json expense = Json::object();
  expense["expense"] = test::posExpense("expense-1", 20).toJson();
  EXPECT_ANY_THROW(runTask(till->client.sendLocalHubCommand("add_expense", expense)));
  SellerPosSnapshot withExpense = confirming;
  withExpense.expenses = {test::posExpense("expense-1", 20)};
  real.answer("/command", answerTestReply(reply(encodeSellerPosSnapshot(withExpense), Json())));
  EXPECT_NO_THROW(runTask(till->client.sendLocalHubCommand("add_expense", expense)));
  ASSERT_EQ(fileOf(*till).expenses.size(), 1u);
}

TEST_F(LocalHubClientAnswerTest, ACommandWhoseAnswerIsNotTakenIsSentToTheNextHost) {
  ScriptedPosHost bad;
  ASSERT_TRUE(bad.isListening());
  ScriptedPosHost good(QHostAddress(QStringLiteral("127.0.0.2")), bad.port());
  ASSERT_TRUE(good.isListening());
  const LocalPosOrder sent = test::posOrder("POS-7", {test::posLine("p1", 10, 1)});
  const QByteArray whole = encodeSellerPosSnapshot(answerTestHostSnapshot({}, m_devices.clock));
  for (ScriptedPosHost* host : {&bad, &good}) host->answer("/snapshot", answerTestReply(whole));
  bad.answer("/command", answerTestReply(R"({"ok":true})"));
  good.answer("/command", answerTestReply("{\"ok\":true,\"snapshot\":" +
                                          encodeSellerPosSnapshot(answerTestHostSnapshot({sent}, m_devices.clock)) +
                                          ",\"order\":" + encodeLocalPosJson(sent.toJson()) + "}"));
  auto till = m_devices.device("till");
  makeClient(*till, bad.port(), "127.0.0.1;127.0.0.2");
  Json payload = Json::object();
  payload["order"] = sent.toJson();
  EXPECT_NO_THROW(runTask(till->client.sendLocalHubCommand("create_or_update_order", payload)));
  EXPECT_EQ(bad.requestsTo("/command"), 1);
  EXPECT_EQ(good.requestsTo("/command"), 1);
  EXPECT_EQ(saleIdsIn(fileOf(*till)), std::vector<QString>{"POS-7"});
  EXPECT_EQ(till->client.lastAnsweringHost(), "127.0.0.2");
}

// ---- Sales the adopted snapshot leaves out --------------------------------------------------------

TEST_F(LocalHubClientAnswerTest, SalesTheAdoptedHostSnapshotLeavesOutAreHeldForTheBackupImport) {
  ScriptedPosHost host;
  ASSERT_TRUE(host.isListening());
  const LocalPosOrder hostSale = test::posOrder("POS-H", {test::posLine("p1", 10, 1)});
  SellerPosSnapshot hosted = answerTestHostSnapshot({hostSale}, m_devices.clock);
  host.answer("/snapshot", answerTestReply(encodeSellerPosSnapshot(hosted)));
  auto till = tillWithThreeSales("till");
  makeClient(*till, host.port());
  EXPECT_EQ(saleIdsIn(fileOf(*till)), std::vector<QString>{"POS-H"});  // the host's data, as a client's
  std::vector<SellerPosKeptCopy> copies = runTask(till->client.keptSnapshots());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(saleIdsIn(copies[0].snapshot), (std::vector<QString>{"POS-1", "POS-2", "POS-3"}));
  EXPECT_EQ(QDir(till->environment.storeFolder).entryList({"seller_pos_42.held_*"}, QDir::Files).size(), 1);

  // The host's own changes keep nothing more: a sale added, and one refunded there, which its
  // history tells.
  const LocalPosOrder another = test::posOrder("POS-J", {test::posLine("p1", 10, 1)});
  hosted = applySavedOrderToSnapshot(hosted, another, m_devices.clock);
  host.answer("/snapshot", answerTestReply(encodeSellerPosSnapshot(hosted)));
  runTask(till->client.syncWithLocalHub(true));
  hosted = finalizeOrderMutationInSnapshot(hosted, hostSale, localRefundRecordedDetails(hostSale),
                                           kLocalRefundRecordedTitle, LocalPosHistoryType::refunded, m_devices.clock);
  host.answer("/snapshot", answerTestReply(encodeSellerPosSnapshot(hosted)));
  runTask(till->client.syncWithLocalHub(true));
  EXPECT_EQ(saleIdsIn(fileOf(*till)), std::vector<QString>{"POS-J"});
  EXPECT_EQ(runTask(till->client.keptSnapshots()).size(), 1u);
}

// ---- One deadline for a whole exchange -----------------------------------------------------------

TEST_F(LocalHubClientAnswerTest, AHostThatTricklesItsAnswerEndsWithinOneDeadlineAndTheNextSyncRuns) {
  ScriptedPosHost host;
  ASSERT_TRUE(host.isListening());
  const QByteArray whole = encodeSellerPosSnapshot(answerTestHostSnapshot({}, m_devices.clock));
  host.answer("/snapshot", answerTestReply(whole));
  auto till = m_devices.device("till");
  makeClient(*till, host.port());

  // Long enough that it never ends while the test runs.
  const QByteArray slow = answerTestPaddedSnapshot(answerTestHostSnapshot({}, m_devices.clock), 100000);
  host.answer("/snapshot", answerTestReply(slow, ScriptedPosHost::Delivery::trickled));
  const auto run = startTask(till->client.syncWithLocalHub(true));
  ASSERT_TRUE(test::waitFor([&] { return host.trickled() >= 3; }, 10000));  // the head came, the body trickles
  m_devices.clock.advance(std::chrono::milliseconds(29900));
  QTest::qWait(50);
  EXPECT_FALSE(run->done);
  EXPECT_TRUE(till->client.isSyncRunning());
  m_devices.clock.advance(std::chrono::milliseconds(200));
  ASSERT_TRUE(run->wait(5000));
  EXPECT_FALSE(till->client.isSyncRunning());
  EXPECT_EQ(till->page.messages,
            QStringList{"The host 127.0.0.1 did not send its whole answer in time. This device kept its own data."});

  // The next run goes ahead, and takes what the host now answers whole.
  SellerPosSnapshot later = answerTestHostSnapshot({test::posOrder("POS-L", {test::posLine("p1", 10, 1)})}, m_devices.clock);
  host.answer("/snapshot", answerTestReply(encodeSellerPosSnapshot(later)));
  runTask(till->client.syncWithLocalHub(true));
  EXPECT_EQ(saleIdsIn(fileOf(*till)), std::vector<QString>{"POS-L"});

  // A command's answer trickled: the action ends with the time-out text, and nothing is stored.
  host.answer("/command", answerTestReply("{\"ok\":true,\"snapshot\":" + slow + "}", ScriptedPosHost::Delivery::trickled));
  Json payload = Json::object();
  payload["order"] = test::posOrder("POS-7", {test::posLine("p1", 10, 1)}).toJson();
  const auto command = startTask(till->client.sendLocalHubCommand("create_or_update_order", payload));
  const qint64 trickledBefore = host.trickled();
  ASSERT_TRUE(test::waitFor([&] { return host.trickled() >= trickledBefore + 3; }, 10000));
  m_devices.clock.advance(std::chrono::milliseconds(30000));
  ASSERT_TRUE(command->wait(5000));
  EXPECT_EQ(LocalHubClient::formatLocalHubError(command->error, false), "Timed out while contacting the local host.");
  EXPECT_EQ(saleIdsIn(fileOf(*till)), std::vector<QString>{"POS-L"});
}

}  // namespace
}  // namespace kivo
