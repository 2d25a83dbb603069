/*
 * Keeps one feed object for each snapshot file until the process ends, and stores a new snapshot
 * before it emits changed(), so a slot that calls latest() sees the new value.
 */
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_feed.h"

#include <QFileInfo>
#include <QHash>

#include <memory>

namespace kivo {

SellerPosSnapshotFeed& SellerPosSnapshotFeed::forFile(const QString& path) {
  static QHash<QString, std::shared_ptr<SellerPosSnapshotFeed>> feeds;
  // Keyed by absolute path, so a relative and an absolute spelling of one file share a feed;
  // symbolic links are not resolved.
  std::shared_ptr<SellerPosSnapshotFeed>& feed = feeds[QFileInfo(path).absoluteFilePath()];
  if (!feed) feed.reset(new SellerPosSnapshotFeed());
  return *feed;
}

void SellerPosSnapshotFeed::publish(const SellerPosSnapshot& snapshot) {
  if (m_latest && *m_latest == snapshot) return;
  m_latest = snapshot;
  emit changed();
}

void SellerPosSnapshotFeed::publish(SellerPosSnapshot&& snapshot) {
  if (m_latest && *m_latest == snapshot) return;
  m_latest = std::move(snapshot);
  emit changed();
}

void SellerPosSnapshotFeed::publishChanged(SellerPosSnapshot&& snapshot) {
  m_latest = std::move(snapshot);
  emit changed();
}

void SellerPosSnapshotFeed::noteRecoveredFromCopy() {
  // Set before the signal, so a slot can already take the notice.
  m_recoveryNoticed = true;
  emit recoveredFromCopy();
}

}  // namespace kivo
