/*
 * Folds a key into an int one UTF-16 unit at a time, so the order of characters matters.
 */
#include "core/utils/stable_notification_id.h"

#include <cstdint>

namespace kivo {

int stableNotificationId(const QString& identityKey) {
  std::uint32_t hash = 2166136261u;
  for (const QChar unit : identityKey) {
    hash ^= unit.unicode();
    hash = (hash * 16777619u) & 0x7fffffffu;
  }
  return hash == 0 ? 1001 : static_cast<int>(hash);
}

}  // namespace kivo
