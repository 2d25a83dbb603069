#include "app/router/customer_service_pages.h"

#include "app/kivo_app_controller.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_customer_info_screen.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_customers_screen.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_home_screen.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_order_info_screen.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_orders_screen.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_profile_screen.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_ticket_detail_screen.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_tickets_screen.h"

namespace kivo {

namespace {

CustomerServiceScreenDeps customerServiceScreenDepsOf(KivoAppController& app) {
  CustomerServiceScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  AuthController* auth = app.auth();
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  return deps;
}

QWidget* buildCustomerServiceHomePage(const RouteState&, KivoAppController& app) {
  return new CustomerServiceHomeScreen(customerServiceScreenDepsOf(app));
}

QWidget* buildCustomerServiceTicketsPage(const RouteState&, KivoAppController& app) {
  return new CustomerServiceTicketsScreen(customerServiceScreenDepsOf(app));
}

// The ticket of the path's id, unchanged: the request encodes it.
QWidget* buildCustomerServiceTicketDetailPage(const RouteState& state, KivoAppController& app) {
  return new CustomerServiceTicketDetailScreen(state.pathParameter(QStringLiteral("id")), customerServiceScreenDepsOf(app));
}

QWidget* buildCustomerServiceCustomersPage(const RouteState&, KivoAppController& app) {
  return new CustomerServiceCustomersScreen(customerServiceScreenDepsOf(app));
}

// Built from the path's id alone: the row the list hands along is not used.
QWidget* buildCustomerServiceCustomerInfoPage(const RouteState& state, KivoAppController& app) {
  return new CustomerServiceCustomerInfoScreen(state.pathParameter(QStringLiteral("id")), customerServiceScreenDepsOf(app));
}

QWidget* buildCustomerServiceOrdersPage(const RouteState&, KivoAppController& app) {
  return new CustomerServiceOrdersScreen(customerServiceScreenDepsOf(app));
}

QWidget* buildCustomerServiceOrderInfoPage(const RouteState& state, KivoAppController& app) {
  return new CustomerServiceOrderInfoScreen(state.pathParameter(QStringLiteral("id")), customerServiceScreenDepsOf(app));
}

QWidget* buildCustomerServiceProfilePage(const RouteState&, KivoAppController& app) {
  return new CustomerServiceProfileScreen(customerServiceScreenDepsOf(app));
}

QWidget* buildAdminTicketsPage(const RouteState&, KivoAppController& app) {
  return new CustomerServiceTicketsAliasScreen(customerServiceScreenDepsOf(app));
}

QWidget* buildAdminTicketDetailPage(const RouteState& state, KivoAppController& app) {
  return new CustomerServiceTicketDetailAliasScreen(state.pathParameter(QStringLiteral("id")), customerServiceScreenDepsOf(app));
}

}  // namespace

std::vector<CustomerServicePage> customerServicePages() {
  return {
      {QStringLiteral("/customer-service/home"), {}, &buildCustomerServiceHomePage},
      {QStringLiteral("/customer-service/tickets"), {}, &buildCustomerServiceTicketsPage},
      {QStringLiteral("/customer-service/tickets"), QStringLiteral(":id"), &buildCustomerServiceTicketDetailPage},
      {QStringLiteral("/customer-service/customers"), {}, &buildCustomerServiceCustomersPage},
      {QStringLiteral("/customer-service/customers"), QStringLiteral(":id"), &buildCustomerServiceCustomerInfoPage},
      {QStringLiteral("/customer-service/orders"), {}, &buildCustomerServiceOrdersPage},
      {QStringLiteral("/customer-service/orders"), QStringLiteral(":id"), &buildCustomerServiceOrderInfoPage},
      {QStringLiteral("/customer-service/profile"), {}, &buildCustomerServiceProfilePage},
      {QStringLiteral("/admin/tickets"), {}, &buildAdminTicketsPage},
      {QStringLiteral("/admin/tickets"), QStringLiteral(":id"), &buildAdminTicketDetailPage},
  };
}

}  // namespace kivo
