#include "app/router/delivery_finance_pages.h"

#include "app/kivo_app_controller.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/dashboard/data/office_settlement_requests.h"
#include "features/dashboard/presentation/screens/delivery/money/delivery_cash_remittances_screen.h"
#include "features/dashboard/presentation/screens/delivery/account/delivery_feedbacks_screen.h"
#include "features/dashboard/presentation/screens/delivery/money/delivery_finance_screen.h"
#include "features/dashboard/presentation/screens/delivery/account/delivery_performance_screen.h"
#include "features/dashboard/presentation/screens/delivery/account/delivery_profile_screen.h"

namespace kivo {

namespace {

DeliveryScreenDeps deliveryFinanceScreenDepsOf(KivoAppController& app) {
  DeliveryScreenDeps deps;
  deps.http = app.httpClient();
  deps.apiBase = app.runtimeConfig().apiBaseUrl;
  return deps;
}

// The wallet with the configuration's transfer details and card key, and for an office driver
// the office's settlement calls.
QWidget* buildDeliveryFinancePage(const RouteState&, KivoAppController& app) {
  DeliveryFinanceScreenDeps deps;
  deps.screen = deliveryFinanceScreenDepsOf(app);
  AuthController* auth = app.auth();
  deps.currentUser = [auth] { return auth ? auth->currentUser() : std::nullopt; };
  deps.office = officeSettlementRequests(app.httpClient());
  deps.topupDetails.instapayAddress = app.runtimeConfig().deliveryTopup.instapayAddress;
  deps.topupDetails.walletNumber = app.runtimeConfig().deliveryTopup.walletNumber;
  deps.fallbackPublishableKey = app.runtimeConfig().stripePublishableKey.value_or(QString());
  return new DeliveryFinanceScreen(std::move(deps));
}

QWidget* buildDeliveryCashRemittancesPage(const RouteState&, KivoAppController& app) {
  return new DeliveryCashRemittancesScreen(deliveryFinanceScreenDepsOf(app));
}

QWidget* buildDeliveryFeedbacksPage(const RouteState&, KivoAppController& app) {
  return new DeliveryFeedbacksScreen(deliveryFinanceScreenDepsOf(app));
}

QWidget* buildDeliveryPerformancePage(const RouteState&, KivoAppController& app) {
  return new DeliveryPerformanceScreen(deliveryFinanceScreenDepsOf(app));
}

QWidget* buildDeliveryProfilePage(const RouteState&, KivoAppController& app) {
  return new DeliveryProfileScreen(deliveryFinanceScreenDepsOf(app));
}

}  // namespace

std::vector<std::pair<QString, DeliveryFinancePageBuild>> deliveryFinancePages() {
  return {
      {QStringLiteral("/delivery/finance"), &buildDeliveryFinancePage},
      {QStringLiteral("/delivery/cash-remittances"), &buildDeliveryCashRemittancesPage},
      {QStringLiteral("/delivery/feedbacks"), &buildDeliveryFeedbacksPage},
      {QStringLiteral("/delivery/performance"), &buildDeliveryPerformancePage},
      {QStringLiteral("/delivery/profile"), &buildDeliveryProfilePage},
  };
}

}  // namespace kivo
