#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/local_hub_http.h"
#include "features/dashboard/data/seller/pos/local_hub_request_handler.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/data/seller/pos/pos_preference_copy.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_feed.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/domain/seller/pos/local_hub_commands.h"
#include "features/dashboard/domain/seller/pos/local_pos_failure_text.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"

#include "core/errors/format_error.h"
#include "core/settings/preferences.h"
#include "core/utils/json_read.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_timeouts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTimeZone>

#include "features/dashboard/local_pos_test_records.h"
#include "features/dashboard/presentation/seller/pos/pos_hub_devices.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <atomic>
#include <functional>
#include <mutex>

#include <cmath>
#include <limits>

namespace kivo {
namespace {

using test::runTask;
using test::startTask;

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

LocalPosOrder sampleOrder(const QString& id, double total = 25.0) {
  LocalPosOrder order;
  order.id = id;
  order.createdAtIso = QStringLiteral("2025-03-07T14:05:09.120");
  order.total = total;
  order.items = {test::posLine("p1", 12.5, 2)};
  order.deliveryStatus = "pickup";  // as stored orders carry them
  order.cashStatus = "not_required";
  return order;
}

SellerPosSnapshotWrite writeOfOrders(std::vector<LocalPosOrder> orders) {
  SellerPosSnapshotWrite write;
  write.orders = std::move(orders);
  return write;
}

SellerPosSnapshotWrite writeOf(const SellerPosSnapshot& snapshot) {
  SellerPosSnapshotWrite write;
  write.products = snapshot.products;
  write.orders = snapshot.orders;
  write.history = snapshot.history;
  write.monthlySummaries = snapshot.monthlySummaries;
  write.posInvoices = snapshot.posInvoices;
  write.posSettings = snapshot.posSettings;
  write.lastSyncedAt = snapshot.lastSyncedAt;
  write.lastBillingSyncedAt = snapshot.lastBillingSyncedAt;
  return write;
}

class SellerPosLocalStoreTest : public ::testing::Test {
protected:
  SellerPosLocalStore openStore(const QString& sellerId = QStringLiteral("42")) {
    return runTask(SellerPosLocalStore::open(sellerId, Preferences::instance(), m_clock));
  }
  void setLegacy(const char* suffix, const QString& value) {
    Preferences::instance().setString(QStringLiteral("seller_pos_42") + QLatin1String(suffix), value);
  }

  test::TempHome m_home;
  test::ManualTimeSource m_clock;
};

TEST_F(SellerPosLocalStoreTest, FirstReadWritesTheEmptySnapshotWithItsElevenKeys) {
  const SellerPosLocalStore store = openStore();
  EXPECT_TRUE(QFileInfo(store.filePath()).absolutePath().endsWith("/seller_pos"));
  EXPECT_TRUE(store.filePath().endsWith("/seller_pos/seller_pos_42.json"));
  EXPECT_FALSE(QFile::exists(store.filePath()));  // open does not touch the file
  EXPECT_EQ(runTask(SellerPosLocalStore(store).read()), SellerPosSnapshot{});
  EXPECT_EQ(fileBytes(store.filePath()),
            R"({"products":[],"orders":[],"salesOrders":[],"expenses":[],"customerRecords":[],"lastSyncedAt":null,)"
            R"("lastBillingSyncedAt":null,"posSettings":null,"posInvoices":[],"monthlySummaries":{},"history":[]})");
}

TEST_F(SellerPosLocalStoreTest, AFileThatIsMissingBlankOrNotAnObjectIsReplacedByTheOlderKeys) {
  setLegacy("_products", R"([{"id": "p1", "stock": 4}, 5])");
  setLegacy("_orders", R"([{"id": "POS-1"}, {"id": "POS-2"}])");
  setLegacy("_sales_orders", R"({"id": "not a list"})");
  setLegacy("_customer_records", "  ");
  setLegacy("_last_synced_at", "2025-03-07T10:00:00.000");
  setLegacy("_pos_policy", R"({"enabled": false, "blocked_reason": "unpaid"})");
  setLegacy("_pos_invoices", R"([{"month": "2025-02", "gross_sales": 10}])");
  setLegacy("_billing_summaries", R"({"2025-03": {"month": "2025-03", "grossSales": 90, "salesCount": 1}})");
  for (const QByteArray& content : {QByteArray(" \n "), QByteArray("[]"), QByteArray("null"), QByteArray()}) {
    SellerPosLocalStore store = openStore();
    if (content.isNull()) {
      QFile::remove(store.filePath());
    } else {
      putFile(store.filePath(), content);
    }
    const SellerPosSnapshot snapshot = runTask(store.read());
    ASSERT_EQ(snapshot.products.size(), 1u) << content.toStdString();
    EXPECT_EQ(snapshot.products[0].stock, 4);
    EXPECT_EQ(snapshot.orders.size(), 2u);
    EXPECT_TRUE(snapshot.salesOrders.empty());
    EXPECT_TRUE(snapshot.customerRecords.empty());
    EXPECT_EQ(snapshot.lastSyncedAt, QDateTime(QDate(2025, 3, 7), QTime(10, 0), Qt::LocalTime));
    ASSERT_TRUE(snapshot.posSettings);
    EXPECT_FALSE(snapshot.posSettings->enabled);
    EXPECT_EQ(snapshot.posInvoices.size(), 1u);
    ASSERT_NE(snapshot.monthlySummaries.find("2025-03"), nullptr);
    EXPECT_EQ(snapshot.monthlySummaries.find("2025-03")->grossSales, 90.0);
    const Json written = Json::parse(fileBytes(store.filePath()).toStdString());
    EXPECT_EQ(written["orders"].size(), 2u);
    EXPECT_EQ(written["posSettings"]["blocked_reason"], "unpaid");
  }
  // The older keys stay as they were.
  EXPECT_TRUE(Preferences::instance().contains("seller_pos_42_orders"));
}

TEST_F(SellerPosLocalStoreTest, AnUndecodableFileFailsEveryReadAndWriteAndIsNeverOverwritten) {
  const QByteArray cases[] = {QByteArray("{\"products\": ["), QByteArray("{\"name\": \"\xff\xfe\"}"),
                              QByteArray("\xff{}"),
                              // a number beyond the double range is no JSON the store can keep
                              QByteArray("{\"products\": [{\"id\": \"p1\", \"price\": 1e400}]}")};
  for (const QByteArray& broken : cases) {
    SellerPosLocalStore store = openStore();
    putFile(store.filePath(), broken);
    EXPECT_THROW(runTask(store.read()), FormatError) << broken.toStdString();
    EXPECT_THROW(runTask(store.writeSnapshot(writeOfOrders({}))), FormatError);
    EXPECT_THROW(runTask(store.replace(SellerPosSnapshot{})), FormatError);
    EXPECT_EQ(fileBytes(store.filePath()), broken);
  }
  // Without a file, an older key that is not JSON fails the read the same way and writes nothing.
  for (const char* olderOrders : {"[{broken", "[{\"id\": \"POS-1\", \"total\": -1e400}]"}) {
    SellerPosLocalStore store = openStore();
    QFile::remove(store.filePath());
    setLegacy("_orders", olderOrders);
    EXPECT_THROW(runTask(store.read()), FormatError) << olderOrders;
    EXPECT_FALSE(QFile::exists(store.filePath()));
  }
}

TEST_F(SellerPosLocalStoreTest, ReadsLenientlyWhereTheFileHoldsOtherKinds) {
  // The snapshot map, as the hub and the backup read it.
  const SellerPosSnapshot map = SellerPosLocalStore::snapshotFromMap(Json::parse(R"({"history": {"id": "x"},
    "monthlySummaries": {"2025-03": 5}, "lastSyncedAt": "  ", "lastBillingSyncedAt": "soon", "posSettings": [1],
    "orders": [{"id": "A"}, "B", 3]})"));
  const auto expectLenient = [](const SellerPosSnapshot& read, const char* where) {
    EXPECT_TRUE(read.history.empty()) << where;
    EXPECT_TRUE(read.expenses.empty()) << where;
    ASSERT_EQ(read.monthlySummaries.size(), 1u) << where;
    EXPECT_EQ(*read.monthlySummaries.find("2025-03"), LocalPosMonthlySummary{}) << where;
    EXPECT_EQ(read.lastSyncedAt, std::nullopt) << where;
    EXPECT_EQ(read.lastBillingSyncedAt, std::nullopt) << where;
    EXPECT_EQ(read.posSettings, std::nullopt) << where;
    EXPECT_EQ(read.orders.size(), 1u) << where;
  };
  expectLenient(map, "map");

  // A whole snapshot file of the first layout (no expenses, no history yet) with times that do not
  // read and a summary that is a number.
  SellerPosLocalStore store = openStore();
  putFile(store.filePath(), R"({"products": [], "orders": [{"id": "A"}], "salesOrders": [], "customerRecords": [],
    "lastSyncedAt": "  ", "lastBillingSyncedAt": "soon", "posSettings": null, "posInvoices": [],
    "monthlySummaries": {"2025-03": 5}})");
  const SellerPosSnapshot snapshot = runTask(store.read());
  expectLenient(snapshot, "file");

  // A strict text of the wrong kind in one record makes the whole file no snapshot: its last good
  // copy (the lenient file above) comes back, and without a copy the read fails.
  const QByteArray wrongRecord = R"({"products":[],"orders":[],"salesOrders":[],"customerRecords":[],)"
                                 R"("lastSyncedAt":null,"lastBillingSyncedAt":null,"posSettings":null,"posInvoices":[],)"
                                 R"("monthlySummaries":{},"history":[{"id":"sale-1","orderId":15}]})";
  putFile(store.filePath(), wrongRecord);
  EXPECT_EQ(runTask(store.read()), snapshot);
  QFile::remove(sellerPosCopyPath(store.filePath(), SellerPosCopyKind::lastGood));
  putFile(store.filePath(), wrongRecord);
  EXPECT_THROW(runTask(store.read()), SellerPosSnapshotDamagedError);
}

TEST_F(SellerPosLocalStoreTest, TheKeptCopyFollowsTheFileWhoeverChangedIt) {
  SellerPosLocalStore store = openStore();
  const auto readsAsTheFile = [&store](const char* step) {
    const SellerPosSnapshot fromFile = SellerPosSnapshot::fromMap(*readSellerPosSnapshotFile(store.filePath()));
    EXPECT_EQ(runTask(store.read()), fromFile) << step;
    EXPECT_EQ(runTask(store.readEncoded()), encodeLocalPosJson(sellerPosSnapshotToMap(fromFile))) << step;
    EXPECT_EQ(store.feed().latest(), fromFile) << step;
  };
  // Written with its derived statuses empty: what is read is what the file holds, statuses filled.
  LocalPosOrder phone = sampleOrder("POS-1");
  phone.orderType = "phone";
  phone.deliveryStatus.clear();
  phone.cashStatus.clear();
  runTask(store.writeSnapshot(writeOfOrders({phone})));
  readsAsTheFile("written");
  EXPECT_EQ(runTask(store.read()).orders.front().deliveryStatus, "preparing");
  readsAsTheFile("unchanged");
  // Changed behind the store (another program, a copied file), once to the same length.
  const auto snapshotWithOrder = [](const char* id) {
    Json map = sellerPosSnapshotToMap(SellerPosSnapshot{});
    map["orders"] = Json::array({Json{{"id", id}, {"deliveryStatus", "Delivered"}}});
    return encodeLocalPosJson(map);
  };
  putFile(store.filePath(), snapshotWithOrder("POS-9"));
  readsAsTheFile("replaced");
  EXPECT_EQ(runTask(store.read()).orders.front().id, "POS-9");
  putFile(store.filePath(), snapshotWithOrder("POS-8"));
  EXPECT_EQ(runTask(store.read()).orders.front().id, "POS-8");
  // Broken now, or gone: the last good copy, which followed the file, comes back in its place.
  putFile(store.filePath(), "{\"orders\": [");
  EXPECT_EQ(Json::parse(runTask(store.readEncoded()).toStdString())["orders"][0]["id"], "POS-8");
  readsAsTheFile("restored");
  QFile::remove(store.filePath());
  EXPECT_EQ(runTask(store.read()).orders.front().id, "POS-8");
  // Without the file and its copy: a first start.
  QFile::remove(store.filePath());
  QFile::remove(sellerPosCopyPath(store.filePath(), SellerPosCopyKind::lastGood));
  EXPECT_EQ(runTask(store.read()), SellerPosSnapshot{});
}

// The kept copy is compared with the file piece by piece: a difference anywhere, past the first
// piece too, or a file cut or grown, is a different file.
TEST_F(SellerPosLocalStoreTest, AFileHoldsTheKeptBytesOnlyWhenEveryByteIsTheSame) {
  const QString path = QDir(m_home.path()).filePath("held.json");
  QByteArray kept(200 * 1000, 'a');
  for (qsizetype i = 0; i < kept.size(); i += 7) kept[i] = static_cast<char>('0' + i % 10);
  EXPECT_EQ(sellerPosSnapshotFileHolds(path, kept), std::nullopt);
  struct Case {
    const char* name;
    QByteArray file;
    bool holds;
  };
  QByteArray late = kept;
  late[150 * 1000] = 'z';
  QByteArray first = kept;
  first[0] = 'z';
  const Case cases[] = {{"same", kept, true},          {"late byte", late, false},
                        {"first byte", first, false},  {"cut", kept.chopped(1), false},
                        {"grown", kept + "\n", false}, {"empty", QByteArray(), false}};
  for (const Case& item : cases) {
    putFile(path, item.file);
    EXPECT_EQ(sellerPosSnapshotFileHolds(path, kept), item.holds) << item.name;
  }
  putFile(path, QByteArray());
  EXPECT_EQ(sellerPosSnapshotFileHolds(path, QByteArray()), true);
}

// A client adopts the host's snapshot at every poll: when the file already holds exactly the text
// of the result it is not written again (no rewrite, no sync), and every read still gives what the
// file reads as. A replacement writes the snapshot whole without reading the one before.
TEST_F(SellerPosLocalStoreTest, AnUpdateThatLeavesTheSameTextWritesNothing) {
  SellerPosLocalStore store = openStore();
  LocalPosOrder phone = sampleOrder("POS-1");
  phone.orderType = "phone";
  phone.deliveryStatus.clear();  // written as its derived status
  runTask(store.writeSnapshot(writeOfOrders({phone})));
  const QByteArray written = fileBytes(store.filePath());
  // A write replaces the file by a new one (a new inode).
  const auto fileIdentity = [&store] {
    struct stat info {};
    ::stat(QFile::encodeName(store.filePath()).constData(), &info);
    return std::pair(info.st_ino, info.st_mtim.tv_nsec + info.st_mtim.tv_sec * 1000000000LL);
  };
  const auto writtenFile = fileIdentity();
  const auto same = [](const SellerPosSnapshot& current) { return current; };

  EXPECT_EQ(runTask(store.update(same)).orders.front().deliveryStatus, "preparing");
  EXPECT_EQ(runTask(store.update(same)).orders.front().id, "POS-1");
  EXPECT_EQ(fileBytes(store.filePath()), written);
  EXPECT_EQ(fileIdentity(), writtenFile);
  const SellerPosSnapshot fromFile = SellerPosSnapshot::fromMap(*readSellerPosSnapshotFile(store.filePath()));
  EXPECT_EQ(runTask(store.read()), fromFile);
  EXPECT_EQ(runTask(store.readEncoded()), written);

  SellerPosSnapshot other;
  other.orders = {sampleOrder("POS-2")};
  runTask(store.replace(other));
  EXPECT_EQ(runTask(store.read()).orders.front().id, "POS-2");
  EXPECT_EQ(store.feed().latest()->orders.front().id, "POS-2");
}

TEST_F(SellerPosLocalStoreTest, AWriteKeepsTheListsItWasNotGivenAndReplacesTheRest) {
  SellerPosLocalStore store = openStore();
  SellerPosSnapshot stored;
  stored.salesOrders = {sampleOrder("POS-1")};
  stored.expenses = {test::posExpense("expense-1", 5.0)};
  stored.customerRecords = {LocalPosCustomerRecord::fromJson({{"phone", "010"}, {"normalizedPhone", "010"}})};
  stored.orders = {sampleOrder("POS-1")};
  SellerPosSnapshotWrite first = writeOf(stored);
  first.salesOrders = stored.salesOrders;
  first.expenses = stored.expenses;
  first.customerRecords = stored.customerRecords;
  runTask(store.writeSnapshot(first));

  SellerPosSnapshotWrite productsOnly;
  productsOnly.products = {test::posProduct("p1", 0)};
  runTask(store.writeSnapshot(productsOnly));
  SellerPosSnapshot kept = runTask(store.read());
  EXPECT_EQ(kept.salesOrders, stored.salesOrders);
  EXPECT_EQ(kept.expenses, stored.expenses);
  EXPECT_EQ(kept.customerRecords, stored.customerRecords);
  EXPECT_TRUE(kept.orders.empty());  // the other members are replaced
  EXPECT_EQ(kept.products.size(), 1u);

  SellerPosSnapshotWrite noExpenses;
  noExpenses.expenses = std::vector<LocalPosExpenseEntry>{};
  runTask(store.writeSnapshot(noExpenses));
  kept = runTask(store.read());
  EXPECT_TRUE(kept.expenses.empty());
  EXPECT_EQ(kept.salesOrders, stored.salesOrders);
}

TEST_F(SellerPosLocalStoreTest, SettingsComeBackWithoutThePrinterConfiguration) {
  SellerPosSettings settings = SellerPosSettings::fromJson(Json::parse(R"({
    "enabled": false, "commission_percent": 2.5, "effective_commission_percent": 3, "requires_paid_invoice": true,
    "payment_grace_days": 7, "can_operate": false, "blocked_reason": "unpaid", "printer_config": {"width": 80},
    "latest_invoice": {"month": "2025-02", "gross_sales": 100, "sales_count": 3, "status": "unpaid",
                       "due_at": "2025-03-05"}})"));
  SellerPosLocalStore store = openStore();
  SellerPosSnapshotWrite withSettings;
  withSettings.posSettings = settings;
  withSettings.lastSyncedAt = QDateTime(QDate(2025, 3, 7), QTime(9, 30));
  runTask(store.writeSnapshot(withSettings));
  const Json file = Json::parse(fileBytes(store.filePath()).toStdString());
  EXPECT_EQ(file["lastSyncedAt"], "2025-03-07T09:30:00.000");
  EXPECT_EQ(file["posSettings"].size(), 8u);
  EXPECT_FALSE(file["posSettings"].contains("printer_config"));
  const SellerPosSnapshot back = runTask(store.read());
  ASSERT_TRUE(back.posSettings);
  EXPECT_EQ(back.posSettings->printerConfig, Json::object());
  settings.printerConfig = Json::object();
  EXPECT_EQ(*back.posSettings, settings);
}

TEST_F(SellerPosLocalStoreTest, ASnapshotWithANumberThatIsNotFiniteIsRefusedAndThePreviousFileStillReads) {
  SellerPosLocalStore store = openStore();
  runTask(store.writeSnapshot(writeOfOrders({sampleOrder("POS-1")})));
  const QByteArray before = fileBytes(store.filePath());
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(runTask(store.writeSnapshot(writeOfOrders({sampleOrder("POS-2", bad)}))),
                 FormatError);
    EXPECT_EQ(fileBytes(store.filePath()), before);
  }
  // A total read from the text "NaN" is a number too, and is refused the same way.
  EXPECT_THROW(runTask(store.update([](const SellerPosSnapshot& current) {
                 SellerPosSnapshot next = current;
                 next.orders.push_back(LocalPosOrder::fromJson({{"id", "POS-3"}, {"total", "NaN"}}));
                 return next;
               })),
               FormatError);
  const SellerPosSnapshot kept = runTask(store.read());
  ASSERT_EQ(kept.orders.size(), 1u);
  EXPECT_EQ(kept.orders[0].id, "POS-1");
}

TEST_F(SellerPosLocalStoreTest, QueueNumbersCountPerLocalDayAndNeverRepeat) {
  SellerPosLocalStore store = openStore();
  SellerPosLocalStore other = openStore();
  m_clock.setNow(QDateTime(QDate(2025, 3, 7), QTime(23, 59, 58), QTimeZone("Africa/Cairo")));
  // Started back to back, before either has been awaited.
  const auto first = startTask(store.nextQueueNumber());
  const auto second = startTask(other.nextQueueNumber());
  ASSERT_TRUE(first->wait() && second->wait());
  EXPECT_EQ(*first->value, 1);
  EXPECT_EQ(*second->value, 2);
  EXPECT_EQ(runTask(store.nextQueueNumber()), 3);
  EXPECT_EQ(Preferences::instance().getString("seller_pos_42_queue_counter_date"), "2025-03-07");

  m_clock.advance(std::chrono::seconds(3));  // past local midnight
  EXPECT_EQ(runTask(store.nextQueueNumber()), 1);
  EXPECT_EQ(runTask(store.nextQueueNumber()), 2);

  Preferences::instance().setString("seller_pos_42_queue_counter_date", "  2025-03-08 ");
  EXPECT_EQ(runTask(store.nextQueueNumber()), 3);

  m_clock.setNow(QDateTime(QDate(2025, 3, 6), QTime(12, 0), QTimeZone("Africa/Cairo")));  // clock moved back
  EXPECT_EQ(runTask(store.nextQueueNumber()), 1);
}

TEST_F(SellerPosLocalStoreTest, ThePendingDraftIsTakenOnceAndRemovedBeforeItIsDecoded) {
  SellerPosLocalStore store = openStore();
  EXPECT_EQ(runTask(store.takePendingDraftOrder()), std::nullopt);
  runTask(store.savePendingDraftOrder(sampleOrder("POS-9")));
  const std::optional<LocalPosOrder> draft = runTask(store.takePendingDraftOrder());
  ASSERT_TRUE(draft);
  EXPECT_EQ(draft->id, "POS-9");
  EXPECT_EQ(draft->items, sampleOrder("POS-9").items);
  EXPECT_EQ(runTask(store.takePendingDraftOrder()), std::nullopt);

  const QString key = QStringLiteral("seller_pos_42_pending_draft_order");
  Preferences::instance().setString(key, "[]");
  EXPECT_EQ(runTask(store.takePendingDraftOrder()), std::nullopt);
  EXPECT_FALSE(Preferences::instance().contains(key));
  Preferences::instance().setString(key, "{broken");
  EXPECT_THROW(runTask(store.takePendingDraftOrder()), FormatError);
  EXPECT_FALSE(Preferences::instance().contains(key));
}

TEST_F(SellerPosLocalStoreTest, OperationsOnOneFileRunOneAfterAnotherAcrossStoreObjects) {
  SellerPosLocalStore writer = openStore();
  SellerPosLocalStore reader = openStore();
  SellerPosLocalStore second = openStore();
  runTask(writer.read());

  // Someone holds the file: the write, the read and an update queue up behind it in order.
  auto held = std::make_optional(runTask(holdSellerPosFile(writer.filePath())));
  const auto write = startTask(writer.writeSnapshot(writeOfOrders({sampleOrder("POS-1")})));
  const auto read = startTask(reader.read());
  const auto update = startTask(second.update([](const SellerPosSnapshot& current) {
    SellerPosSnapshot next = current;
    next.expenses.push_back(test::posExpense("expense-2", 1.0));
    return next;
  }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(write->done || read->done || update->done);
  held.reset();
  ASSERT_TRUE(write->wait() && read->wait() && update->wait());
  ASSERT_FALSE(write->error || read->error || update->error);
  ASSERT_EQ(read->value->orders.size(), 1u);  // the read saw the finished write
  EXPECT_TRUE(read->value->expenses.empty());
  const SellerPosSnapshot final = runTask(reader.read());
  EXPECT_EQ(final.orders.size(), 1u);  // the update kept what the write stored
  EXPECT_EQ(final.expenses.size(), 1u);
}

TEST_F(SellerPosLocalStoreTest, TheFileFeedTellsEveryListenerOfEachChange) {
  SellerPosLocalStore cashier = openStore();
  SellerPosLocalStore hub = openStore();
  EXPECT_EQ(&cashier.feed(), &hub.feed());
  QSignalSpy changes(&cashier.feed(), &SellerPosSnapshotFeed::changed);
  runTask(cashier.read());
  const int afterRead = changes.count();
  runTask(cashier.read());
  EXPECT_EQ(changes.count(), afterRead);  // the same snapshot again is no change
  runTask(hub.writeSnapshot(writeOfOrders({sampleOrder("POS-7")})));
  EXPECT_EQ(changes.count(), afterRead + 1);
  ASSERT_TRUE(cashier.feed().latest());
  EXPECT_EQ(cashier.feed().latest()->orders.at(0).id, "POS-7");
  EXPECT_NE(&openStore("43").feed(), &cashier.feed());
}

TEST_F(SellerPosLocalStoreTest, SellerIdsThatWouldLeaveTheFolderAreRefused) {
  for (const QString id : {"../x", "..", ".", "a/b", "..\\..\\x", "x\\y"}) {
    EXPECT_THROW(runTask(SellerPosLocalStore::open(id, Preferences::instance(), m_clock)), std::invalid_argument)
        << id.toStdString();
  }
  EXPECT_FALSE(QDir(sellerPosFolderPath()).exists());
  EXPECT_NO_THROW(openStore("..x"));
}

// What a power loss, a full disk or another program may leave of the file: the newest good copy
// beside it takes its place, and what did not read is set aside beside it rather than lost.
TEST_F(SellerPosLocalStoreTest, ADamagedFileFallsBackToItsNewestGoodCopyAndIsSetAside) {
  struct Damage {
    const char* name;
    std::function<QByteArray(const QByteArray&)> damage;
    bool setAside;
  };
  const Damage damages[] = {
      {"cut in half", [](const QByteArray& whole) { return whole.left(whole.size() / 2); }, true},
      {"garbage", [](const QByteArray&) { return QByteArray("\x00\xff\x13garbage", 10); }, true},
      {"no object", [](const QByteArray&) { return QByteArray("[]"); }, true},
      {"a record of the wrong kind", [](const QByteArray&) { return QByteArray(R"({"history":[{"orderId":15}]})"); }, true},
      {"nested beyond the bound",
       [](const QByteArray& whole) {
         return whole.chopped(1) + ",\"note\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
       },
       true},
      {"emptied", [](const QByteArray&) { return QByteArray(); }, false},
  };
  int setAside = 0;
  for (const Damage& damage : damages) {
    SellerPosLocalStore store = openStore();
    runTask(store.writeSnapshot(writeOfOrders({sampleOrder(QString::fromLatin1(damage.name))})));
    const QByteArray good = fileBytes(store.filePath());
    putFile(store.filePath(), damage.damage(good));

    const SellerPosSnapshot read = runTask(store.read());
    ASSERT_EQ(read.orders.size(), 1u) << damage.name;
    EXPECT_EQ(read.orders[0].id, QString::fromLatin1(damage.name));
    EXPECT_EQ(fileBytes(store.filePath()), good) << damage.name;  // the file reads again
    if (damage.setAside) ++setAside;
    const QStringList aside =
        QDir(QFileInfo(store.filePath()).absolutePath()).entryList({"seller_pos_42.damaged_*.json"}, QDir::Files);
    EXPECT_EQ(aside.size(), std::min(setAside, 3)) << damage.name;  // the newest three are kept
  }
}

}  // namespace
}  // namespace kivo

// Every fsync of this test program goes through here, so a test can see which folders were synced
// (and whether a watched file was there at that moment).
namespace {
std::atomic<bool> g_recordFolderSyncs{false};
std::mutex g_folderSyncsMutex;
QStringList g_folderSyncs;
QString g_watchedFile;            // under g_folderSyncsMutex
QStringList g_syncsWithoutWatched;  // folders synced while the watched file was missing
}  // namespace

extern "C" int fsync(int fd) {
  using Sync = int (*)(int);
  static const Sync system = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0;
  if (g_recordFolderSyncs && known) {
    const QString target = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
    const std::lock_guard lock(g_folderSyncsMutex);
    if (S_ISDIR(info.st_mode)) {
      g_folderSyncs << target;
      if (!g_watchedFile.isEmpty() && !QFile::exists(g_watchedFile)) g_syncsWithoutWatched << target;
    }
  }
  return system(fd);
}

// Writes into the folder of a full disk fail as the system fails them, once the test fills it.
namespace {
std::atomic<bool> g_diskFull{false};
char g_fullFolderPath[4096];
}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  using Write = ssize_t (*)(int, const void*, size_t);
  static const Write system = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
  if (g_diskFull) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    const std::size_t folder = std::strlen(g_fullFolderPath);
    if (length > 0 && static_cast<std::size_t>(length) > folder && std::strncmp(target, g_fullFolderPath, folder) == 0) {
      errno = ENOSPC;
      return -1;
    }
  }
  return system(fd, data, size);
}

namespace kivo {
namespace {

// A file put in place by a rename survives a power loss only once its folder is on disk too.
TEST_F(SellerPosLocalStoreTest, EveryWriteSyncsTheFolderAfterItsRename) {
  SellerPosLocalStore store = openStore();
  runTask(store.read());
  {
    const std::lock_guard lock(g_folderSyncsMutex);
    g_folderSyncs.clear();
  }
  g_recordFolderSyncs = true;
  runTask(store.writeSnapshot(writeOfOrders({sampleOrder("POS-1")})));
  runTask(store.nextQueueNumber());
  g_recordFolderSyncs = false;
  const QString folder = QFileInfo(store.filePath()).canonicalPath();
  const std::lock_guard lock(g_folderSyncsMutex);
  EXPECT_TRUE(g_folderSyncs.contains(folder)) << g_folderSyncs.join(", ").toStdString();
}

// The disk of one folder full while it lives.
class FullDisk {
public:
  explicit FullDisk(const QString& folder) {
    const QByteArray path = QFile::encodeName(QDir(folder).canonicalPath()) + '/';
    std::snprintf(g_fullFolderPath, sizeof g_fullFolderPath, "%s", path.constData());
    g_diskFull = true;
  }
  ~FullDisk() { g_diskFull = false; }
};

// Recording folder syncs (and what the test asks of them) for one test.
class RecordedFolderSyncs {
public:
  explicit RecordedFolderSyncs(const QString& watchedFile = {}) {
    const std::lock_guard lock(g_folderSyncsMutex);
    g_folderSyncs.clear();
    g_syncsWithoutWatched.clear();
    g_watchedFile = watchedFile;
    g_recordFolderSyncs = true;
  }
  ~RecordedFolderSyncs() {
    g_recordFolderSyncs = false;
    const std::lock_guard lock(g_folderSyncsMutex);
    g_watchedFile.clear();
  }
  QStringList folders() const {
    const std::lock_guard lock(g_folderSyncsMutex);
    return g_folderSyncs;
  }
  QStringList foldersSyncedWithoutTheWatchedFile() const {
    const std::lock_guard lock(g_folderSyncsMutex);
    return g_syncsWithoutWatched;
  }
};

// A whole replacement renames the file to its kept copy before the new one is written: that rename
// is on disk before the new file is, so a power loss in between leaves the kept copy, not a folder
// that names neither.
TEST_F(SellerPosLocalStoreTest, AReplacedFileIsKeptOnDiskBeforeTheNewOneIsWritten) {
  SellerPosLocalStore store = openStore();
  runTask(store.writeSnapshot(writeOfOrders({sampleOrder("POS-1")})));
  const QString folder = QFileInfo(store.filePath()).canonicalPath();
  {
    const RecordedFolderSyncs syncs(store.filePath());
    runTask(store.replace(SellerPosSnapshot{}, SellerPosWriteKind::wholeReplacement));
    EXPECT_TRUE(syncs.foldersSyncedWithoutTheWatchedFile().contains(folder)) << syncs.folders().join(", ").toStdString();
  }
  ASSERT_EQ(QDir(folder).entryList({"seller_pos_42.kept_*.json"}, QDir::Files).size(), 1);
}

// A file that reads as JSON but is no snapshot ({}, an order list that is a number, a list of sales
// that is text) is damaged, not an empty snapshot: it is set aside, the newest good copy comes
// back, the cashier is told, and no copy is ever written from it.
TEST_F(SellerPosLocalStoreTest, AFileThatReadsButIsNoSnapshotIsDamagedAndNoCopyIsWrittenFromIt) {
  SellerPosLocalStore store = openStore();
  std::vector<LocalPosOrder> sales;
  for (int i = 1; i <= 5; ++i) sales.push_back(sampleOrder(QStringLiteral("POS-%1").arg(i)));
  SellerPosSnapshotWrite write = writeOfOrders({});
  write.salesOrders = sales;
  runTask(store.writeSnapshot(write));
  const QByteArray good = fileBytes(store.filePath());
  const QString lastGood = sellerPosCopyPath(store.filePath(), SellerPosCopyKind::lastGood);
  ASSERT_EQ(fileBytes(lastGood), good);
  Json salesAsText = Json::parse(good.toStdString());
  salesAsText["salesOrders"] = "x";
  const QByteArray cases[] = {"{}", R"({"orders":5})", encodeLocalPosJson(salesAsText)};
  for (const QByteArray& notASnapshot : cases) {
    putFile(store.filePath(), notASnapshot);
    store.feed().takeRecoveryNotice();
    const SellerPosSnapshot read = runTask(store.read());
    EXPECT_EQ(read.salesOrders.size(), 5u) << notASnapshot.left(40).toStdString();
    EXPECT_EQ(fileBytes(store.filePath()), good) << notASnapshot.left(40).toStdString();
    EXPECT_EQ(fileBytes(lastGood), good) << notASnapshot.left(40).toStdString();
    EXPECT_TRUE(store.feed().takeRecoveryNotice()) << notASnapshot.left(40).toStdString();
  }
  EXPECT_EQ(QDir(QFileInfo(store.filePath()).absolutePath()).entryList({"seller_pos_42.damaged_*.json"}, QDir::Files).size(),
            3);
}

// With the file gone and its last good copy cut short, nothing is left to read: the read is refused
// with the damaged data's message and the cut copy stays as it is, rather than an empty snapshot
// being written over it.
TEST_F(SellerPosLocalStoreTest, ACutLastGoodCopyWithoutTheFileIsRefusedAndLeftAsItIs) {
  SellerPosLocalStore store = openStore();
  SellerPosSnapshotWrite write = writeOfOrders({});
  write.salesOrders = {sampleOrder("POS-1"), sampleOrder("POS-2"), sampleOrder("POS-3")};
  runTask(store.writeSnapshot(write));
  const QString lastGood = sellerPosCopyPath(store.filePath(), SellerPosCopyKind::lastGood);
  const QByteArray cut = fileBytes(lastGood).left(fileBytes(lastGood).size() * 4 / 5);
  putFile(lastGood, cut);
  QFile::remove(store.filePath());
  EXPECT_THROW(runTask(store.read()), SellerPosSnapshotDamagedError);
  EXPECT_THROW(runTask(store.writeSnapshot(writeOfOrders({}))), SellerPosSnapshotDamagedError);
  EXPECT_EQ(fileBytes(lastGood), cut);
  EXPECT_FALSE(QFile::exists(store.filePath()));
}

// The day's queue numbers never start again below one an order of the day already carries, even
// with both copies of the counter gone.
TEST_F(SellerPosLocalStoreTest, WithBothCounterCopiesGoneTheDaysNumbersGoOnAboveTheStoredOnes) {
  m_clock.setNow(QDateTime(QDate(2025, 3, 7), QTime(15, 0), QTimeZone("Africa/Cairo")));
  SellerPosLocalStore store = openStore();
  std::vector<LocalPosOrder> sales;
  for (int number = 1; number <= 8; ++number) {
    LocalPosOrder sale = sampleOrder(QStringLiteral("POS-%1").arg(number));
    sale.queueNumber = number;
    sales.push_back(sale);
  }
  LocalPosOrder yesterday = sampleOrder("POS-OLD");
  yesterday.createdAtIso = "2025-03-06T14:05:09.120";
  yesterday.queueNumber = 40;
  sales.push_back(yesterday);
  SellerPosSnapshotWrite write = writeOfOrders({sales[7]});
  write.salesOrders = sales;
  runTask(store.writeSnapshot(write));
  Preferences& preferences = Preferences::instance();
  preferences.remove("seller_pos_42_queue_counter");
  preferences.remove("seller_pos_42_queue_counter_date");
  QFile::remove(PosPreferenceCopy(preferences).path());
  EXPECT_EQ(runTask(store.nextQueueNumber()), 9);
  EXPECT_EQ(runTask(store.nextQueueNumber()), 10);
}

// A full disk is named as such, to the cashier in their language and to a till the host refuses.
TEST_F(SellerPosLocalStoreTest, AFullDiskIsNamedAsSuchInBothLanguages) {
  SellerPosLocalStore store = openStore();
  runTask(store.read());
  const SellerPosSnapshot before = runTask(store.read());
  std::exception_ptr failure;
  {
    const FullDisk full(QFileInfo(store.filePath()).absolutePath());
    try {
      runTask(store.writeSnapshot(writeOfOrders({sampleOrder("POS-1")})));
    } catch (...) {
      failure = std::current_exception();
    }
  }
  ASSERT_TRUE(failure);
  EXPECT_EQ(formatPosUiError(failure, false),
            "The disk of this device is full, so the point-of-sale data could not be saved. Free some space and try "
            "again.");
  EXPECT_EQ(formatPosUiError(failure, true),
            "مساحة التخزين على هذا الجهاز ممتلئة، فتعذر حفظ بيانات الكاشير. وفّر بعض المساحة وحاول مرة أخرى.");
  // The host's refusal of a till's command carries the failure's text.
  const auto refusal = std::make_exception_ptr(LocalHubCommandError(localPosFailureText(failure).toStdString()));
  EXPECT_EQ(LocalHubClient::formatLocalHubError(refusal, false),
            "The local host's disk is full, so the operation could not be saved there.");
  EXPECT_EQ(LocalHubClient::formatLocalHubError(refusal, true),
            "مساحة التخزين على الجهاز الرئيسي ممتلئة، فتعذر حفظ العملية عليه.");
  // Nothing was lost, and with room again the write goes through.
  EXPECT_EQ(runTask(store.read()), before);
  runTask(store.writeSnapshot(writeOfOrders({sampleOrder("POS-1")})));
  EXPECT_EQ(runTask(store.read()).orders.size(), 1u);
}

// The till's own disk is full when it stores its host's answer: the host has the sale, and the
// cashier is told that this device's disk is full, in their language, not the host's.
TEST_F(SellerPosLocalStoreTest, ATillsOwnFullDiskIsNamedAsItsOwnWhileItsHostKeepsTheSale) {
  test::PosHubDevices devices;
  devices.startHostAndClient();
  runTask(devices.host->store().update([](const SellerPosSnapshot& snapshot) {
    SellerPosSnapshot stocked = snapshot;
    stocked.products = {test::posProduct("p1", 10)};
    return stocked;
  }));
  runTask(devices.client->client.syncWithLocalHub(true));
  Json payload = Json::object();
  payload["order"] = test::posOrder("POS-9", {test::posLine("p1", 10, 1)}).toJson();
  std::exception_ptr failure;
  {
    const FullDisk full(devices.client->environment.storeFolder);
    try {
      runTask(devices.client->client.sendLocalHubCommand("create_or_update_order", payload));
    } catch (...) {
      failure = std::current_exception();
    }
  }
  ASSERT_TRUE(failure);
  EXPECT_EQ(LocalHubClient::formatLocalHubError(failure, false),
            "The disk of this device is full, so the point-of-sale data could not be saved. Free some space and try "
            "again.");
  EXPECT_EQ(LocalHubClient::formatLocalHubError(failure, true),
            "مساحة التخزين على هذا الجهاز ممتلئة، فتعذر حفظ بيانات الكاشير. وفّر بعض المساحة وحاول مرة أخرى.");
  EXPECT_TRUE(test::posHasOrder(devices.host->file().salesOrders, "POS-9"));
}

// Every write the hub makes names a full disk as such, a till's registration with the hub included;
// and a push that cannot be written there leaves the snapshot file in its place (the new file is
// written before the old one moves aside), so the hub goes on serving it.
TEST_F(SellerPosLocalStoreTest, TheHubNamesAFullDiskInEveryWriteAndServesOnFromItsFile) {
  const QString folder = QDir(m_home.path()).filePath("hub");
  Preferences preferences(QDir(folder).filePath("host.ini"));
  const SellerPosHubEnvironment environment{&preferences, &m_clock, nullptr, QDir(folder).filePath("store")};
  LocalHubServer server(0, std::make_shared<LocalHubRequestHandler>(environment, "42", "ABCDE-FGHJK"));
  SellerPosLocalStore store = runTask(SellerPosLocalStore::open("42", preferences, m_clock, environment.storeFolder));
  runTask(store.update([](const SellerPosSnapshot& snapshot) {
    SellerPosSnapshot sold = snapshot;
    sold.salesOrders = {sampleOrder("POS-1")};
    return sold;
  }));
  const QByteArray stored = fileBytes(store.filePath());
  const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
  const auto exchange = [&](const QByteArray& method, const QString& path, const QByteArray& body = {}) {
    return runTask(sendLocalHubRequest(method, QUrl(base + path), body, {}, m_clock));
  };
  const auto named = [](const LocalHubHttpReply& reply) {
    const QString message = QString::fromStdString(readLocalHubBody(reply.body).value("message", std::string()));
    return LocalHubClient::formatLocalHubError(std::make_exception_ptr(LocalHubCommandError(message.toStdString())),
                                               false);
  };
  const QString full = QStringLiteral("The local host's disk is full, so the operation could not be saved there.");
  {
    const FullDisk disk(folder);
    // A till's command registers the till first; a new till's first fetch registers it.
    const LocalHubHttpReply command =
        exchange("POST", "/command?seller_id=42",
                 R"({"command":"complete_order","payload":{"order":{"id":"POS-1"}},"device":{"deviceId":"device-till"}})");
    EXPECT_EQ(command.status, 500);
    EXPECT_EQ(named(command), full) << command.body.toStdString();
    const LocalHubHttpReply registration = exchange("GET", "/snapshot?seller_id=42&device_id=device-new");
    EXPECT_EQ(registration.status, 500);
    EXPECT_EQ(named(registration), full) << registration.body.toStdString();
    // A whole push that leaves the sale out cannot be written: the file stays as it was.
    const LocalHubHttpReply pushed = exchange("POST", "/snapshot?seller_id=42", encodeSellerPosSnapshot(SellerPosSnapshot{}));
    EXPECT_EQ(pushed.status, 500);
    EXPECT_EQ(named(pushed), full) << pushed.body.toStdString();
    EXPECT_EQ(fileBytes(store.filePath()), stored);
    const LocalHubHttpReply served = exchange("GET", "/snapshot?seller_id=42");
    ASSERT_EQ(served.status, 200) << served.body.left(200).toStdString();
    EXPECT_EQ(readLocalHubSnapshotBody(served.body).snapshot.salesOrders.size(), 1u);
  }
  // With room again, the push is taken and the sale it left out is held beside the file.
  ASSERT_EQ(exchange("POST", "/snapshot?seller_id=42", encodeSellerPosSnapshot(SellerPosSnapshot{})).status, 200);
  EXPECT_TRUE(runTask(store.read()).salesOrders.empty());
  bool held = false;
  for (const SellerPosKeptCopy& copy : runTask(store.keptCopies())) held = held || copy.snapshot.salesOrders.size() == 1;
  EXPECT_TRUE(held);
  EXPECT_EQ(exchange("GET", "/snapshot?seller_id=42&device_id=device-new").status, 200);
}

// A hub push rewrites the preferences (the device list, the push log) as well as the snapshot:
// each file is replaced by a rename, and each folder is synced after it.
TEST_F(SellerPosLocalStoreTest, AHubPushSyncsTheFoldersOfEveryFileItRewrites) {
  Preferences preferences(QDir(m_home.path()).filePath("hub/host.ini"));
  const SellerPosHubEnvironment environment{&preferences, &m_clock, nullptr, QDir(m_home.path()).filePath("hubstore")};
  LocalHubRequestHandler handler(environment, "42", "ABCDE-FGHJK");
  runTask(runTask(SellerPosLocalStore::open("42", preferences, m_clock, environment.storeFolder)).read());
  LocalHubRequest request;
  request.method = "POST";
  request.path = "/snapshot";
  request.query = {{"seller_id", "42"}};
  request.peer = QHostAddress::LocalHost;
  Json device = Json::object();
  device["device"] = LocalHubDevice{"device-backup", "Backup", "pos", "host"}.toJson();
  SellerPosSnapshot pushed;
  pushed.products = {test::posProduct("p1", 3)};
  request.body = encodeSellerPosSnapshot(pushed, device);
  const RecordedFolderSyncs syncs;
  const LocalHubReply reply = runTask(handler.handle(request));
  ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
  const QStringList folders = syncs.folders();
  EXPECT_TRUE(folders.contains(QFileInfo(preferences.filePath()).canonicalPath())) << folders.join(", ").toStdString();
  EXPECT_TRUE(folders.contains(QDir(environment.storeFolder).canonicalPath())) << folders.join(", ").toStdString();
}

// The writer of the crash test below: rewrites the snapshot file given by the parent as fast as
// it can until it is killed. It does nothing when run as part of the normal suite.
TEST(SellerPosSnapshotCrashChild, RewritesTheSnapshotUntilKilled) {
  const QString path = qEnvironmentVariable("KIVO_POS_CRASH_CHILD_FILE");
  if (path.isEmpty()) GTEST_SKIP() << "run by SellerPosSnapshotCrash only";
  for (int round = 1;; ++round) {
    SellerPosSnapshot snapshot;
    for (int i = 0; i < 3000; ++i) snapshot.products.push_back(test::posProduct(QString::number(round), i));
    writeSellerPosSnapshotFile(path, sellerPosSnapshotToMap(snapshot));
  }
}

// A snapshot of the child's form: 3000 products, all with the round as id and stocks 0..2999.
bool isOneOfTheChildsSnapshots(const SellerPosSnapshot& snapshot) {
  if (snapshot.products.size() != 3000) return false;
  for (std::size_t i = 0; i < snapshot.products.size(); ++i) {
    if (snapshot.products[i].id != snapshot.products[0].id || snapshot.products[i].stock != static_cast<int>(i)) {
      return false;
    }
  }
  return true;
}

// Twelve kills in all, four after one another in each of three tests, so that each writer but the
// first starts over what a killed one left; the three go to different shards of the suite.
class SellerPosSnapshotCrash : public ::testing::TestWithParam<int> {};

TEST_P(SellerPosSnapshotCrash, AWriterKilledAtRandomMomentsLeavesAWholeSnapshot) {
  test::TempHome home;
  const QString path = QDir(home.path()).filePath("seller_pos/seller_pos_crash.json");
  SellerPosSnapshot initial;
  for (int i = 0; i < 3000; ++i) initial.products.push_back(test::posProduct("0", i));
  writeSellerPosSnapshotFile(path, sellerPosSnapshotToMap(initial));
  const quint32 seed = QRandomGenerator::global()->generate();
  QRandomGenerator random(seed);
  int rewritten = 0;
  for (int run = 0; run < 4; ++run) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KIVO_POS_CRASH_CHILD_FILE", path);
    // Run in a shard, this executable would hand the child the shard's selection too, which
    // leaves out the one test the filter names.
    environment.remove("GTEST_TOTAL_SHARDS");
    environment.remove("GTEST_SHARD_INDEX");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=SellerPosSnapshotCrashChild.RewritesTheSnapshotUntilKilled"});
    const QByteArray before = fileBytes(path);
    ASSERT_TRUE(child.waitForStarted()) << child.errorString().toStdString();
    // Its first whole rewrite, however slow the start (a sanitized build starts slowly), then a few more.
    ASSERT_TRUE(kivo::test::waitFor([&] { return fileBytes(path) != before; }, 60000)) << "the child never wrote";
    QTest::qWait(static_cast<int>(random.bounded(250u)));
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished());

    const std::optional<Json> map = readSellerPosSnapshotFile(path);
    ASSERT_TRUE(map) << "seed " << seed;
    const SellerPosSnapshot left = SellerPosSnapshot::fromMap(*map);
    ASSERT_TRUE(isOneOfTheChildsSnapshots(left)) << "seed " << seed;
    if (left.products[0].id != "0") ++rewritten;
  }
  EXPECT_GT(rewritten, 0) << "the child never finished a rewrite";
}
INSTANTIATE_TEST_SUITE_P(FourKillsEach, SellerPosSnapshotCrash, ::testing::Range(0, 3));

}  // namespace
}  // namespace kivo
