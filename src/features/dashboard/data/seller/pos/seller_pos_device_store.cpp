/*
 * Reads and extends a seller's point-of-sale snapshot for code outside the point of sale. Reading
 * goes straight to the file and falls back on its copies without repairing anything, while an
 * expense goes either through the local store's update or, on a hub client, to the host as a
 * command. The blank-id rule is applied before a file path is built or the store is opened.
 */
#include "features/dashboard/data/seller/pos/seller_pos_device_store.h"

#include "core/errors/format_error.h"
#include "core/settings/preferences.h"
#include "core/utils/time_source.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/seller_pos_local_store.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/domain/seller/pos/local_pos_order_rules.h"

#include <QPointer>

namespace kivo {

QString SellerPosDeviceStore::normalizeSellerId(const std::optional<QString>& sellerId) {
  const QString trimmed = sellerId.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("seller") : trimmed;
}

namespace {

// The JSON object of the newest copy beside the snapshot file that decodes as one.
std::optional<Json> newestReadableSellerPosCopy(const QString& path) {
  // The last good copy is tried before the kept ones; held copies are not looked at. One that
  // throws or is no object just passes the turn to the next.
  std::vector<QString> candidates{sellerPosCopyPath(path, SellerPosCopyKind::lastGood)};
  for (const SellerPosCopyFile& kept : sellerPosCopies(path, SellerPosCopyKind::kept)) candidates.push_back(kept.path);
  for (const QString& candidate : candidates) {
    try {
      std::optional<Json> map = readSellerPosSnapshotFile(candidate);
      if (map && map->is_object()) return map;
    } catch (...) {
    }
  }
  return std::nullopt;
}

}  // namespace

QCoro::Task<SellerPosDeviceSnapshot> SellerPosDeviceStore::readSnapshot(QString sellerId) {
  const QString path = sellerPosSnapshotPath(normalizeSellerId(sellerId));
  // Held until the snapshot is built, since the local store takes such a lease for its writes and
  // moves files while replacing one.
  const SellerPosFileLease lease = co_await holdSellerPosFile(path);
  std::optional<Json> map;
  try {
    map = readSellerPosSnapshotFile(path);
  } catch (const FormatError&) {
    // Only read here: the point of sale's own store puts the copy back in place at its next read.
    map = newestReadableSellerPosCopy(path);
    if (!map) throw SellerPosSnapshotDamagedError();
  }
  // A missing or blank file without a usable copy gives the empty snapshot, whereas a damaged one
  // has already thrown above.
  if (!map) map = newestReadableSellerPosCopy(path);
  co_return map ? SellerPosDeviceSnapshot::fromMap(*map) : SellerPosDeviceSnapshot{};
}

QCoro::Task<void> SellerPosDeviceStore::addExpense(SellerPosExpenseRecording recording) {
  TimeSource& clock = TimeSource::system();
  SellerPosLocalStore store = co_await SellerPosLocalStore::open(normalizeSellerId(recording.sellerId));
  // Checked before the update, so a refused expense leaves the snapshot as it was.
  assertLocalPosExpenseValid(recording.expense);
  // The lambda borrows `recording` and `clock`; both outlive the awaited update, as `recording`
  // belongs to this coroutine.
  co_await store.update([&](const SellerPosSnapshot& current) {
    return addExpenseToSnapshot(current, recording.expense, recording.historyTitle, recording.historyDetails, clock);
  });
}

QCoro::Task<void> SellerPosDeviceStore::recordExpense(SellerPosExpenseRecording recording, LocalHubClient& hub) {
  // The hub may be destroyed while `load` is suspended; the pointer then turns null, which the
  // reference could not show.
  QPointer<LocalHubClient> client(&hub);
  if (!hub.isLoaded()) {
    QCoro::Task<void> loading = hub.load();
    co_await std::move(loading);
    if (!client) throw LocalHubCommandError("local_host_unavailable");
  }
  // Asked only once the hub is loaded, because the answer decides which device stores the expense.
  if (!client->writesThroughLocalHost()) {
    QCoro::Task<void> adding = addExpense(std::move(recording));
    co_await std::move(adding);
    co_return;
  }
  // A client's own file is replaced by the host's snapshot at its next poll: the host stores it.
  Json payload = Json::object();
  payload["expense"] = recording.expense.toJson();
  payload["historyTitle"] = recording.historyTitle.toStdString();
  payload["historyDetails"] = recording.historyDetails.toStdString();
  QCoro::Task<Json> sending = client->sendLocalHubCommand(QStringLiteral("add_expense"), std::move(payload));
  co_await std::move(sending);
}

}  // namespace kivo
