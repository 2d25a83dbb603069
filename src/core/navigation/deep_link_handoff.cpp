/*
 * Keeps two process-wide values in function-local statics, created on first use and returned by
 * reference so that callers read and write them in place.
 */
#include "core/navigation/deep_link_handoff.h"

namespace kivo {

bool& DeepLinkHandoff::deepLinkSkipsSplash() {
  static bool skips = false;
  return skips;
}

std::optional<QString>& DeepLinkHandoff::pendingDeepLinkLocation() {
  static std::optional<QString> location;
  return location;
}

void DeepLinkHandoff::resetForTests() {
  deepLinkSkipsSplash() = false;
  pendingDeepLinkLocation().reset();
}

}  // namespace kivo
