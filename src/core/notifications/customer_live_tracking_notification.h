#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// The live order notification the tracking page keeps up to date. Desktop platforms have none,
// so an update shows nothing, completes at once and never fails.
class CustomerLiveTrackingNotification {
public:
  struct Update {
    std::optional<QString> etaText;
    bool isPickup = false;
    std::int64_t orderId = 0;
    QString displayNumber;
    QString statusText;
    QString storeName;
  };

  static void update(const Update& update);
};

}  // namespace kivo
