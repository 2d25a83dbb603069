#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"

#include "core/settings/preferences.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"

namespace kivo {

QString SellerPosDeviceStore::normalizeSellerId(const std::optional<QString>& sellerId) {
  const QString trimmed = sellerId.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("seller") : trimmed;
}

QCoro::Task<SellerPosDeviceSnapshot> SellerPosDeviceStore::readSnapshot(QString sellerId) {
  const QString path = sellerPosSnapshotPath(normalizeSellerId(sellerId));
  const SellerPosFileLease lease = co_await holdSellerPosFile(path);
  const std::optional<Json> map = readSellerPosSnapshotFile(path);
  co_return map ? SellerPosDeviceSnapshot::fromMap(*map) : SellerPosDeviceSnapshot{};
}

QCoro::Task<void> SellerPosDeviceStore::addExpense(SellerPosExpenseRecording recording) {
  TimeSource& clock = TimeSource::system();
  SellerPosLocalStore store = co_await SellerPosLocalStore::open(normalizeSellerId(recording.sellerId));
  co_await store.update([&](const SellerPosSnapshot& current) {
    SellerPosSnapshot next = current;
    next.expenses = {recording.expense};
    for (const LocalPosExpenseEntry& stored : current.expenses) {
      if (next.expenses.size() >= kLocalPosExpenseLimit) break;
      if (stored.id != recording.expense.id) next.expenses.push_back(stored);
    }
    LocalPosHistoryEntry entry;
    entry.id = QStringLiteral("expense-") + QString::number(clock.nowMicros());
    entry.createdAtIso = recording.expense.createdAtIso;
    entry.type = QStringLiteral("expense");
    entry.title = recording.historyTitle;
    entry.details = recording.historyDetails;
    entry.amount = recording.expense.amount;
    next.history = prependLocalPosHistory({std::move(entry)}, current.history);
    return next;
  });
}

}  // namespace kivo
