#pragma once

#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QObject>
#include <QString>

#include <optional>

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

signals:
  void changed();

private:
  SellerPosSnapshotFeed() = default;
  std::optional<SellerPosSnapshot> m_latest;
};

}  // namespace kivo
