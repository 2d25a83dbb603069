/*
 * Finds an order's internal id by going through the order lists that the signed-in user's roles
 * open, one after another, and stopping at the first match. Each block builds a short-lived
 * repository, awaits a list and puts its rows through the same matching rule. The order of the
 * blocks decides which list wins when several carry the reference.
 */
#include "features/dashboard/data/order_reference_lookup.h"

#include "features/customer/data/customer_orders_repository.h"
#include "features/dashboard/data/admin/admin_repository.h"
#include "features/dashboard/data/customer_service/customer_service_repository.h"
#include "features/dashboard/data/delivery_office/delivery_office_repository.h"
#include "features/dashboard/data/delivery/delivery_repository.h"
#include "features/dashboard/data/seller/seller_portal_repository.h"

namespace kivo {

QCoro::Task<QString> lookupOrderIdByReference(KivoHttpClient& http, AppUser signedIn, QString reference) {
  const QString wanted = reference.trimmed().toUpper();
  if (wanted.isEmpty()) co_return QString();
  const AppUser* user = &signedIn;
  // Both sides are trimmed and upper-cased, so " ord-15 " becomes "ORD-15" and finds the row with
  // id "15" through the prefixed form, or a row whose display id is "ord-15".
  auto matches = [&wanted](const QString& id, const QString& displayId) {
    const QString i = id.trimmed().toUpper();
    const QString d = displayId.trimmed().toUpper();
    if (i.isEmpty() && d.isEmpty()) return false;
    return (!d.isEmpty() && d == wanted) || (!i.isEmpty() && (i == wanted || QStringLiteral("ORD-") + i == wanted));
  };
  const bool seller = user->isSellerPortalUser();
  const bool delivery = user->isDeliveryActive || user->roles.contains(QLatin1String("delivery"));
  const bool customerService = user->roles.contains(QLatin1String("customer_service"));
  const bool superAdmin = user->roles.contains(QLatin1String("super_admin"));
  try {
    if (seller) {
      SellerPortalRepository repository(http);
      // One page of 100 is read; an order beyond it is not found here.
      auto request = repository.fetchOrders(1, 100, QStringLiteral("all"));
      const auto page = co_await std::move(request);
      for (const auto& order : page.data) {
        if (matches(order.id, order.displayId)) co_return order.id;
      }
    }
    if (user->isDeliveryOfficeUser()) {
      DeliveryOfficeRepository repository(http);
      auto request = repository.fetchOrders();
      const auto rows = co_await std::move(request);
      for (const auto& row : rows) {
        if (matches(row.orderId, row.displayId)) co_return row.orderId;
      }
    }
    if (delivery) {
      DeliveryRepository repository(http);
      // The plain list is asked first; the completed orders cost a second request only when it
      // held no match.
      const std::optional<QString> modes[] = {std::nullopt, QStringLiteral("completed")};
      for (const std::optional<QString>& mode : modes) {
        auto request = repository.fetchOrders(mode);
        const auto payload = co_await std::move(request);
        for (const auto& row : payload.orders) {
          if (matches(row.id, row.displayId)) co_return row.id;
        }
      }
    }
    if (customerService) {
      CustomerServiceRepository repository(http);
      const std::optional<bool> deliveredFilters[] = {std::nullopt, true};
      for (const std::optional<bool>& delivered : deliveredFilters) {
        // The reference is passed on as typed. The rows are still compared here, so a row that
        // merely came back is not taken for the wanted order.
        auto request = repository.fetchOrders(1, 100, reference, delivered);
        const auto page = co_await std::move(request);
        for (const auto& row : page.data) {
          if (matches(row.id, row.displayId)) co_return row.id;
        }
      }
    }
    if (superAdmin) {
      AdminRepository repository(http);
      auto request = repository.fetchOrders(1, 100, reference);
      const auto page = co_await std::move(request);
      for (const auto& row : page.data) {
        if (matches(row.id, QString())) co_return row.id;
      }
    }
    // Office users without a match get here too, and so do people with the delivery role whose
    // active flag is off.
    if (!seller && !user->isDeliveryActive && !customerService && !superAdmin) {
      CustomerOrdersRepository repository(http);
      auto request = repository.fetchOrders(1, 100);
      const auto page = co_await std::move(request);
      for (const auto& order : page.data) {
        // The id is a number here: 15 becomes "15", which both "15" and "ORD-15" match.
        const QString id = QString::number(order.id);
        if (matches(id, QString())) co_return id;
      }
    }
  } catch (...) {
    // A failing source ends the whole look-up.
  }
  co_return QString();
}

}  // namespace kivo
