#include "core/notifications/local_notification_service.h"

namespace kivo {

namespace detail {
// Defined by the platform's implementation (linux/, windows/).
LocalNotificationService& platformLocalNotificationService();
}  // namespace detail

namespace {
LocalNotificationService* g_testInstance = nullptr;
}  // namespace

LocalNotificationService& LocalNotificationService::instance() {
  return g_testInstance ? *g_testInstance : detail::platformLocalNotificationService();
}

void LocalNotificationService::setInstanceForTests(LocalNotificationService* service) { g_testInstance = service; }

}  // namespace kivo
