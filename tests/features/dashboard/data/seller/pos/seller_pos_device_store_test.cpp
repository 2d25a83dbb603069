/*
 * Checks how SellerPosDeviceStore reads a seller's snapshot file and adds expenses to it, against
 * real files in a temporary home. Tests seed the file in one of two ways: as raw bytes, for
 * damaged or loosely typed content, or through SellerPosLocalStore, whose writes also leave a last
 * good copy beside it. That difference decides the outcome for a broken file: with a copy the read
 * falls back to it, without one it throws FormatError. Results are checked through the returned
 * snapshot, through the point of sale's own store, or as raw bytes where the file must stay
 * untouched.
 */
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"

#include "core/errors/format_error.h"
#include "core/settings/preferences.h"
#include "support/manual_time_source.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>

#include "features/dashboard/local_pos_test_records.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::runTask;

SellerPosExpenseRecording expenseRecording(const QString& sellerId, const SellerPosExpenseEntry& expense,
                                           const QString& title = {}, const QString& details = {}) {
  return SellerPosExpenseRecording{.sellerId = sellerId, .expense = expense, .historyTitle = title, .historyDetails = details};
}

// A missing file and an empty one both give an empty array here, so tests of absence ask
// QFile::exists instead.
QByteArray deviceFileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it; a failed open ends this helper but not the calling
// test. The bytes are flushed when the QFile is destroyed, so the file is complete once this
// returns.
void putDeviceFile(const QString& path, const QByteArray& bytes) {
  // Opening for writing creates a file but not its folder, and a fresh home has no point-of-sale
  // folder yet.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

class SellerPosDeviceStoreTest : public ::testing::Test {
protected:
  // Pass the id already normalised: the file for an empty id is fileOf("seller").
  QString fileOf(const QString& sellerId) { return sellerPosSnapshotPath(sellerId); }

  test::TempHome m_home;
  test::ManualTimeSource m_clock;
  // Declared after m_clock, which it refers to, so it is destroyed before the clock is.
  test::ScopedSystemTimeOverride m_time{m_clock};
};

TEST(SellerPosDeviceStoreIds, NormaliseToTheTrimmedIdOrSeller) {
  EXPECT_EQ(SellerPosDeviceStore::normalizeSellerId(std::nullopt), "seller");
  EXPECT_EQ(SellerPosDeviceStore::normalizeSellerId(QString()), "seller");
  EXPECT_EQ(SellerPosDeviceStore::normalizeSellerId(QStringLiteral(" \t ")), "seller");
  EXPECT_EQ(SellerPosDeviceStore::normalizeSellerId(QStringLiteral(" 42 ")), "42");
}

// Both readers meet a file that is no object while an older preference key holds two orders. The
// device store reports an empty snapshot; SellerPosLocalStore moves the orders into the file,
// where the device store then finds them.
TEST_F(SellerPosDeviceStoreTest, TheLeanReaderNeverMigratesWhileThePrivateReadDoes) {
  putDeviceFile(fileOf("42"), "[]");
  Preferences::instance().setString("seller_pos_42_orders", R"([{"id": "POS-1"}, {"id": "POS-2"}])");

  EXPECT_EQ(runTask(SellerPosDeviceStore::readSnapshot(" 42 ")), SellerPosDeviceSnapshot{});
  // Must come before the local store's read below, which rewrites the file.
  EXPECT_EQ(deviceFileBytes(fileOf("42")), "[]");
  SellerPosLocalStore store = runTask(SellerPosLocalStore::open("42"));
  EXPECT_EQ(runTask(store.read()).orders.size(), 2u);

  const SellerPosDeviceSnapshot moved = runTask(SellerPosDeviceStore::readSnapshot("42"));
  ASSERT_EQ(moved.orders.size(), 2u);
  EXPECT_EQ(moved.orders[1].id, "POS-2");
}

TEST_F(SellerPosDeviceStoreTest, MissingBlankAndBrokenFiles) {
  EXPECT_EQ(runTask(SellerPosDeviceStore::readSnapshot("7")), SellerPosDeviceSnapshot{});
  EXPECT_FALSE(QFile::exists(fileOf("7")));
  EXPECT_FALSE(QDir(sellerPosFolderPath()).exists());  // not even the folder
  putDeviceFile(fileOf("7"), "  \n");
  EXPECT_EQ(runTask(SellerPosDeviceStore::readSnapshot("7")), SellerPosDeviceSnapshot{});
  // Nothing was written through a store here, so no last good copy exists and the cut JSON has to
  // surface as an error.
  putDeviceFile(fileOf("7"), "{\"orders\": [");
  EXPECT_THROW(runTask(SellerPosDeviceStore::readSnapshot("7")), FormatError);
}

// The other screens' reader meets a damaged file as the point of sale does, from its last good
// copy, but only reads: putting the copy back is the point of sale's own store's part.
TEST_F(SellerPosDeviceStoreTest, ADamagedFileReadsAsItsLastGoodCopyAndIsLeftAsItIs) {
  // Seeding through the store is what creates the last good copy that the read below depends on.
  SellerPosLocalStore store = runTask(SellerPosLocalStore::open("42"));
  runTask(store.update([](const SellerPosSnapshot&) {
    SellerPosSnapshot sold;
    sold.salesOrders = {test::posOrder("POS-1", {test::posLine("p1", 10, 1)})};
    return sold;
  }));
  putDeviceFile(fileOf("42"), "{\"salesOrders\": [");
  const SellerPosDeviceSnapshot read = runTask(SellerPosDeviceStore::readSnapshot("42"));
  ASSERT_EQ(read.salesOrders.size(), 1u);
  EXPECT_EQ(read.salesOrders[0].id, "POS-1");
  EXPECT_EQ(deviceFileBytes(fileOf("42")), "{\"salesOrders\": [");
}

TEST_F(SellerPosDeviceStoreTest, ReadsOnlyTheCamelCaseKeysWithoutFailingOnOtherKinds) {
  // Numbers and numeric texts convert both ways (id 5 becomes "5", total "90" becomes 90.0), and
  // the bare 1 among the products is skipped. The same numeric orderId in history makes
  // SellerPosLocalStore treat its file as damaged.
  putDeviceFile(fileOf("seller"), R"({
    "products": [{"id": 5, "name": "Tea", "primaryCategory": "Hot", "section": "Bar", "categories": [" Hot ", ""]}, 1],
    "orders": [{"id": "POS-1", "orderType": "phone", "paymentMethod": "cash", "cashStatus": " Paid ",
                "total": "90", "queueNumber": "4",
                "items": [{"name": "Tea", "quantity": 3, "unit_price": 9, "selectedSummary": "Large"},
                          {"name": "Cake", "qty": 2.9, "unitPrice": 5}]}],
    "salesOrders": [{"id": "POS-2"}, {"id": "POS-3", "paymentMethod": "card"},
                    {"id": "POS-4", "orderType": "phone", "cashStatus": "pending"}],
    "expenses": [{"id": "expense-1", "title": "Ice", "amount": "12.5"}],
    "history": [{"id": "sale-1", "orderId": 15, "amount": null, "type": "sale"}],
    "lastSyncedAt": "2025-03-07T10:00:00.000"})");
  const SellerPosDeviceSnapshot snapshot = runTask(SellerPosDeviceStore::readSnapshot(QString()));
  ASSERT_EQ(snapshot.products.size(), 1u);
  EXPECT_EQ(snapshot.products[0].id, "5");
  EXPECT_EQ(snapshot.products[0].categories, QStringList{"Hot"});
  const SellerPosStoredOrder& phone = snapshot.orders.at(0);
  EXPECT_EQ(phone.total, 90.0);
  EXPECT_EQ(phone.queueNumber, 4);
  EXPECT_EQ(phone.cashStatus, " Paid ");
  // The stored text keeps its spaces and capital, yet still counts as paid.
  EXPECT_TRUE(phone.isCashInsideStore());
  EXPECT_EQ(phone.items.at(0).qty, 0);  // no alias keys here
  EXPECT_EQ(phone.items.at(0).unitPrice, 0.0);
  // The fraction is cut off, not rounded: 2.9 gives 2.
  EXPECT_EQ(phone.items.at(1).qty, 2);
  ASSERT_EQ(snapshot.salesOrders.size(), 3u);
  EXPECT_EQ(snapshot.salesOrders[0].orderType, "");
  EXPECT_FALSE(snapshot.salesOrders[0].isDeliveryOrder());
  // An order without type or payment method counts as cash in the store; a card order, or a phone
  // order whose cash is pending, does not.
  EXPECT_TRUE(snapshot.salesOrders[0].isCashInsideStore());
  EXPECT_FALSE(snapshot.salesOrders[1].isCashInsideStore());
  EXPECT_FALSE(snapshot.salesOrders[2].isCashInsideStore());
  EXPECT_EQ(snapshot.expenses.at(0).amount, 12.5);
  EXPECT_EQ(snapshot.history.at(0).orderId, "15");
  EXPECT_EQ(snapshot.lastSyncedAt, QDateTime(QDate(2025, 3, 7), QTime(10, 0), Qt::LocalTime));
}

// Starts from a full list, expense-0 to expense-399, so that a replacement and a true addition can
// be told apart by which entry is last.
TEST_F(SellerPosDeviceStoreTest, ExpensesGoFirstReplacingTheSameIdAndKeepFourHundred) {
  SellerPosLocalStore store = runTask(SellerPosLocalStore::open("42"));
  std::vector<LocalPosExpenseEntry> stored;
  for (int i = 0; i < 400; ++i) stored.push_back(test::posExpense(QStringLiteral("expense-%1").arg(i), 1.0));
  SellerPosSnapshotWrite initial;
  initial.products = {test::posProduct("p1", 3)};
  initial.history = {LocalPosHistoryEntry::fromJson({{"id", "sale-1"}, {"type", "sale"}})};
  initial.expenses = stored;
  runTask(store.writeSnapshot(initial));

  SellerPosExpenseEntry ice = test::posExpense("expense-5", 12.5);
  ice.createdAtIso = "2025-03-07T10:00:00.000";
  ice.title = "Ice";
  runTask(SellerPosDeviceStore::addExpense(
      expenseRecording(" 42 ", ice, "Local expense recorded", "Expense Ice was recorded for 12.50.")));
  SellerPosSnapshot after = runTask(store.read());
  ASSERT_EQ(after.expenses.size(), 400u);
  EXPECT_EQ(after.expenses[0], ice);
  // The size alone would not show the replacement: had the old entry stayed and the list been cut
  // to 400, expense-5 would appear twice and the last entry would be expense-398.
  EXPECT_EQ(std::count_if(after.expenses.begin(), after.expenses.end(), [](const auto& e) { return e.id == "expense-5"; }),
            1);
  EXPECT_EQ(after.expenses.back().id, "expense-399");  // only the one replaced left room

  // A new id makes 401 entries, so the last one, expense-399, falls off.
  runTask(SellerPosDeviceStore::addExpense(expenseRecording("42", test::posExpense("expense-new", 3.0))));
  after = runTask(store.read());
  ASSERT_EQ(after.expenses.size(), 400u);
  EXPECT_EQ(after.expenses[0].id, "expense-new");
  EXPECT_EQ(after.expenses.back().id, "expense-398");  // the oldest dropped

  ASSERT_EQ(after.history.size(), 3u);
  // History is newest first: index 0 belongs to expense-new, 1 to the ice and 2 to the sale stored
  // at the start.
  const LocalPosHistoryEntry& entry = after.history[1];
  // The history id comes from the test clock, in microseconds, and not from the expense's own id.
  EXPECT_EQ(entry.id, QStringLiteral("expense-") + QString::number(m_clock.nowMs() * 1000));
  EXPECT_EQ(entry.type, "expense");
  EXPECT_EQ(entry.title, "Local expense recorded");
  EXPECT_EQ(entry.details, "Expense Ice was recorded for 12.50.");
  EXPECT_EQ(entry.amount, 12.5);
  EXPECT_EQ(entry.itemCount, 0);
  EXPECT_EQ(entry.createdAtIso, ice.createdAtIso);
  EXPECT_EQ(entry.orderId, std::nullopt);
  EXPECT_EQ(after.history[2].id, "sale-1");
  EXPECT_EQ(after.products.at(0).stock, 3);  // everything else kept
}

// There is no good copy to fall back on, so the addition must fail rather than start a new list
// over data that could not be read.
TEST_F(SellerPosDeviceStoreTest, AnExpenseIntoABrokenFileFailsAndLeavesItAlone) {
  putDeviceFile(fileOf("42"), "{broken");
  EXPECT_THROW(runTask(SellerPosDeviceStore::addExpense(expenseRecording("42", test::posExpense("expense-1", 1.0)))),
               FormatError);
  EXPECT_EQ(deviceFileBytes(fileOf("42")), "{broken");
}

TEST_F(SellerPosDeviceStoreTest, SellerIdsThatWouldLeaveTheFolderAreRefusedBeforeAnyFileIsTouched) {
  // Backslashes are tried too, so the refusal cannot depend on the platform's own separator.
  for (const QString id : {"../x", "..", ".", "..\\..\\x"}) {
    EXPECT_THROW(runTask(SellerPosDeviceStore::readSnapshot(id)), std::invalid_argument) << id.toStdString();
    EXPECT_THROW(runTask(SellerPosDeviceStore::addExpense(expenseRecording(id, test::posExpense("expense-1", 1.0)))), std::invalid_argument);
    EXPECT_THROW(runTask(SellerPosLocalStore::open(id)), std::invalid_argument);
  }
  // Checking the data folder as well as the point-of-sale folder shows that the refusal came
  // before anything was created in either.
  EXPECT_TRUE(QDir(m_home.dataDir()).entryList({"*.json"}, QDir::Files).isEmpty());
  EXPECT_FALSE(QDir(sellerPosFolderPath()).exists());
}

}  // namespace
}  // namespace kivo
