// Runs the whole program (the real root view and composition root) against the demo service, signs
// in as the demo users and walks through pages as a person would, switching the theme and the
// language live from the settings while a page is shown. Saves, for each look
// "<en|ar>_<light|dark>" reached by live switches from English light:
//   tour_seller_board_<look>.png        the seller's order board
//   tour_cashier_combo_<look>.png       the point-of-sale cashier with a combo box's list open
//   tour_customer_cart_<look>.png       the customer's cart
//   tour_application_form_<look>.png    the store application form opened from the profile
//   tour_dialog_<look>.png              the store alert message over the order board
//   tour_<role>_<page>_<look>.png       every role's pages (scene "roles"): the customer's home,
//                                       profile and orders, the seller's home and products, the
//                                       administrator's, delivery worker's, office manager's,
//                                       captain's and customer service's home
//   tour_customer_<page>_<look>.png     after a ride paid from the wallet with the promo code
//                                       KIVO20 (scene "money"): the wallet and its movements, the
//                                       rides page, its history and the rewards
// The pictures are of the whole screen, so popups and dialogs show where they are.
// Run it under a display of 1280 x 800: app_tour_screenshots <outDir> [scene...].

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "app/router/router_view.h"
#include "core/config/app_instance.h"
#include "core/config/runtime_config.h"
#include "core/platform/engine_binding.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_theme.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/rides/data/rides_repository.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/demo_signed_in_client.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "live_tour.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <functional>

namespace kivo_shots::app_tour_screenshots {

using namespace kivo;

namespace {

using screenshots::settle;

template <typename W>
W* findShown(QWidget* root, const std::function<bool(W*)>& accept = {}) {
  for (W* widget : root->findChildren<W*>()) {
    if (widget->isVisible() && (!accept || accept(widget))) return widget;
  }
  return nullptr;
}

class Tour {
public:
  Tour(QDir out, QString assets) : m_out(std::move(out)), m_assets(std::move(assets)) {
    m_service.start();
    test::installDemoData(m_service);
    screenshots::useDemoService(m_home.path(), m_service.apiBaseUrl());
  }

  // Signs `email` in, shows the root view on `location` in English light and runs `visit` for
  // every look.
  void run(const char* email, const QString& location, const std::function<void(const QString&)>& visit,
           bool keepDialogs = false) {
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    auto controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(email), QStringLiteral("demo1234"), true));
    KivoAppOptions options = screenshots::tourAppOptions();
    KivoSettingsController& settings = *controller->settings();
    if (!m_customerCity.isEmpty()) {
      test::runTask(settings.setCustomerLocation(m_customerCity, std::nullopt, std::nullopt, std::nullopt, m_customerCity));
    }
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    {
      KivoApp app(controller, nullptr, std::move(options));
      app.setGeometry(0, 0, 1280, 800);
      app.show();
      settle();
      app.router()->go(location);
      settle(1500);
      for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
        screenshots::switchLiveLook(settings, look);
        settle(900);
        visit(look.suffix());
        if (!keepDialogs) screenshots::closeVisibleDialogs();
      }
      screenshots::closeVisibleDialogs();
    }
    test::runTask(controller->auth()->logout());
    settle(200);
  }

  QDir m_out;
  QString m_assets;
  QString m_customerCity;  // the customer's city and governorate, where a page needs one
  test::TempHome m_home;
  test::FakeService m_service;
};

QWidget* rootView() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->objectName() == QLatin1String("kivoApp")) return top;
  }
  return nullptr;
}

}  // namespace

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "seller|cashier|cart|application|dialog|roles|money");
  if (!line) return 2;
  const QDir& out = line->out;
  const auto wanted = [&line](const char* scene) { return line->wanted(scene); };

  const QString assets = screenshots::startTourAssets();
  Tour tour(out, assets);

  // First, while the board's store alert message is still unread: it stays open over the board
  // through every switch.
  if (wanted("dialog")) {
    tour.run(
        test::kDemoSellerEmail, QStringLiteral("/seller/orders"),
        [&](const QString& look) { screenshots::saveWholeScreen(out, QStringLiteral("tour_dialog_") + look); }, true);
  }
  if (wanted("seller")) {
    tour.run(test::kDemoSellerEmail, QStringLiteral("/seller/orders"), [&](const QString& look) {
      screenshots::saveWholeScreen(out, QStringLiteral("tour_seller_board_") + look);
    });
  }
  if (wanted("cashier")) {
    tour.run(test::kDemoSellerEmail, QStringLiteral("/seller/pos"), [&](const QString& look) {
      QWidget* root = rootView();
      if (auto* combo = root ? findShown<QComboBox>(root) : nullptr) {
        combo->showPopup();
        settle(500);
        screenshots::saveWholeScreen(out, QStringLiteral("tour_cashier_combo_") + look);
        combo->hidePopup();
      } else {
        screenshots::saveWholeScreen(out, QStringLiteral("tour_cashier_combo_") + look);
      }
    });
  }
  if (wanted("cart")) {
    tour.run(test::kDemoCustomerEmail, QStringLiteral("/customer/cart"), [&](const QString& look) {
      screenshots::saveWholeScreen(out, QStringLiteral("tour_customer_cart_") + look);
    });
  }
  if (wanted("application")) {
    tour.run(test::kDemoCustomerEmail, QStringLiteral("/customer/profile"), [&](const QString& look) {
      if (QWidget* root = rootView()) {
        if (auto* router = static_cast<KivoApp*>(root)->router(); router && look == screenshots::kLiveLooks[0].suffix()) {
          router->push(QStringLiteral("/customer/register-store"));
          settle(1200);
        }
      }
      screenshots::saveWholeScreen(out, QStringLiteral("tour_application_form_") + look);
    });
  }
  if (wanted("roles")) {
    const struct {
      const char* email;
      const char* name;
      const char* location;
    } pages[] = {{test::kDemoCustomerEmail, "customer_home", "/customer/home"},
                 {test::kDemoCustomerEmail, "customer_profile", "/customer/profile"},
                 {test::kDemoCustomerEmail, "customer_orders", "/customer/order"},
                 {test::kDemoSellerEmail, "seller_home", "/seller/home"},
                 {test::kDemoSellerEmail, "seller_products", "/seller/products"},
                 {test::kDemoAdminEmail, "admin_home", "/admin/home"},
                 {test::kDemoDeliveryEmail, "delivery_home", "/delivery/home"},
                 {test::kDemoOfficeEmail, "office_home", "/delivery-office/home"},
                 {test::kDemoCaptainEmail, "captain_home", "/captain/home"},
                 {test::kDemoSupportEmail, "support_home", "/customer-service/home"}};
    for (const auto& page : pages) {
      const QString prefix = QStringLiteral("tour_%1_").arg(QLatin1String(page.name));
      tour.run(page.email, QString::fromLatin1(page.location),
               [&](const QString& look) { screenshots::saveWholeScreen(out, prefix + look); });
    }
  }
  if (wanted("money")) {
    // The ride is booked as the rides page books it and runs its course on the demo's clock.
    auto http = test::makeDemoCustomerClient(tour.m_service);
    RidesRepository rides(*http);
    RideBookingRequest booking;
    booking.fare.tripScope = QStringLiteral("inside_city");
    booking.fare.vehicleType = QStringLiteral("private_car");
    booking.fare.tripType = QStringLiteral("one_way");
    booking.fare.distanceKm = 5;
    booking.fare.stopsCount = 1;
    booking.fare.promoCode = QStringLiteral("KIVO20");
    booking.pickupAddress = QStringLiteral("ميدان التحرير، وسط البلد، القاهرة");
    booking.dropoffAddress = QStringLiteral("شارع 26 يوليو، الزمالك، القاهرة");
    booking.paymentMethod = QStringLiteral("wallet");
    test::runTask(rides.requestRide(booking));
    for (int second = 0; second < 130; ++second) {
      const Json active = test::runTask(rides.getActiveRide());
      if (active.value("ride", Json::object()).value("status", "") == "completed") break;
      settle(1000);
    }
    tour.m_customerCity = QStringLiteral("القاهرة");  // where the rides are offered
    const struct {
      const char* name;
      const char* location;
      double scrolledTo;
    } pages[] = {{"wallet", "/customer/wallet", 0},
                 {"wallet_movements", "/customer/wallet", 1},
                 {"rides", "/customer/rides", 0},
                 {"rides_history", "/customer/rides?tab=history", 0},
                 {"rewards", "/customer/rewards", 0}};
    for (const auto& page : pages) {
      const QString prefix = QStringLiteral("tour_customer_%1_").arg(QLatin1String(page.name));
      tour.run(test::kDemoCustomerEmail, QString::fromLatin1(page.location), [&](const QString& look) {
        screenshots::scrollShownPagesTo(page.scrolledTo);
        settle(300);
        screenshots::saveWholeScreen(out, prefix + look);
      });
    }
  }
  return 0;
}

}  // namespace kivo_shots::app_tour_screenshots
