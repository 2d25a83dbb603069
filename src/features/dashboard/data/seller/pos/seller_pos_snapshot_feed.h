#pragma once

#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QObject>
#include <QString>

#include <optional>
#include <utility>

namespace kivo {

// The last snapshot read from or written to one snapshot file, one object per file for the whole
// process. Every open point-of-sale page listens to it, so a change stored by any writer (the
// cashier, the hub server, an adopted hub snapshot, a backup import) reaches all of them.
class SellerPosSnapshotFeed : public QObject {
  Q_OBJECT
public:
  static SellerPosSnapshotFeed& forFile(const QString& path);

  const std::optional<SellerPosSnapshot>& latest() const { return m_latest; }
  // Holds `snapshot` and emits changed() when it differs from the one held before.
  void publish(const SellerPosSnapshot& snapshot);
  // The same, taking `snapshot` over rather than copying it.
  void publish(SellerPosSnapshot&& snapshot);
  // Holds `snapshot`, known to differ from the one held before (the file's text changed), and
  // emits changed() without comparing the two.
  void publishChanged(SellerPosSnapshot&& snapshot);

  // The file did not read and a good copy took its place: held until a point-of-sale page takes
  // it to tell the cashier, once, whoever read the file (the hub server may, with no page open).
  void noteRecoveredFromCopy();
  bool takeRecoveryNotice() { return std::exchange(m_recoveryNoticed, false); }

signals:
  void changed();
  void recoveredFromCopy();

private:
  SellerPosSnapshotFeed() = default;
  std::optional<SellerPosSnapshot> m_latest;
  bool m_recoveryNoticed = false;
};

}  // namespace kivo
