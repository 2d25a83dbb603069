/*
 * Accepts an update without reading or keeping any of it.
 */
#include "core/notifications/customer_live_tracking_notification.h"

namespace kivo {

void CustomerLiveTrackingNotification::update(const Update& /*update*/) {}

}  // namespace kivo
