#pragma once

#include <QString>

#include <optional>

namespace kivo {

// Handed from the link handling of the root view to the splash screen for the whole process: a
// link that opened a page asks the splash to step aside, and names where it went. The splash
// clears each value when it uses it; a later link overwrites the pending location.
struct DeepLinkHandoff {
  static bool& deepLinkSkipsSplash();
  static std::optional<QString>& pendingDeepLinkLocation();
  static void resetForTests();
};

}  // namespace kivo
