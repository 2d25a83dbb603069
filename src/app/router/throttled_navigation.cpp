/*
 * Puts a time check in front of a push; the widget form finds its router first.
 */
#include "app/router/throttled_navigation.h"

#include "app/router/app_router.h"
#include "core/navigation/navigation_throttle.h"


namespace kivo {

QFuture<QVariant> pushThrottled(AppRouter& router, const QString& location, std::any extra) {
  // The future is already finished, so a caller awaiting the page's result continues at once.
  if (!NavigationThrottle::allow(location)) return QtFuture::makeReadyFuture(QVariant());
  return router.push(location, std::move(extra));
}

QFuture<QVariant> pushThrottled(const QWidget* context, const QString& location, std::any extra) {
  AppRouter* router = AppRouter::of(context);
  if (!router) return QtFuture::makeReadyFuture(QVariant());
  return pushThrottled(*router, location, std::move(extra));
}

}  // namespace kivo
