// Runs the whole program (the real root view and composition root) against the demo service as the
// demo delivery worker and saves:
//   delivery_orders_<look>.png           the current orders: offered, to the store, to the customer
//   delivery_orders_completed_<look>.png the completed orders, first page
//   delivery_detail_<look>.png           the page of the order on its way to the customer
//   delivery_detail_end_<look>.png       the same, scrolled to the money, proof and actions
//   delivery_finance_<look>.png, delivery_finance_history_<look>.png, delivery_topup_<look>.png
//                                        the wallet, its transactions and the top-up dialog
//   delivery_cash_<look>.png, delivery_cash_history_<look>.png
//                                        the cash owed to stores, due and remitted
//   delivery_feedbacks_<look>.png, delivery_feedbacks_narrow_<look>.png, delivery_performance_<look>.png,
//   delivery_profile_<look>.png, delivery_profile_end_<look>.png
//   delivery_office_finance_<look>.png, delivery_office_declaration_<look>.png
//                                        the office driver's settlement card and declaration
// where <look> is "<en|ar>_<light|dark>", reached by live switches from English light.
// Run it under a display of 1280 x 800: delivery_screenshots <outDir> [orders|detail|finance].

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "live_tour.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

using namespace kivo;

namespace {

using screenshots::settle;

void scrollPageTo(double fraction) {
  // Every shown page's scroll area (there may be no active window without a window manager).
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>()) {
      if (!scroll->isVisible()) continue;
      QScrollBar* bar = scroll->verticalScrollBar();
      bar->setValue(int(bar->maximum() * fraction));
    }
  }
}

class DeliveryTour {
public:
  explicit DeliveryTour(QDir out) : m_out(std::move(out)) {
    m_service.start();
    test::installDemoData(m_service);
    screenshots::useDemoService(m_home.path(), m_service.apiBaseUrl(),
                                QStringLiteral(", \"deliveryTopup\": {\"instapayAddress\": \"kivo.delivery@instapay\", "
                                               "\"walletNumber\": \"01011112222\"}"));
  }

  void run(const QString& location, const std::function<void(KivoApp&, KivoSettingsController&)>& visit,
           const char* email = test::kDemoDeliveryEmail) {
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    auto controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(email), QStringLiteral("demo1234"), true));
    KivoSettingsController& settings = *controller->settings();
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    {
      KivoApp app(controller, nullptr, screenshots::tourAppOptions());
      app.setGeometry(0, 0, 1280, 800);
      app.show();
      settle();
      app.router()->go(location);
      settle(2500);
      visit(app, settings);
      screenshots::closeVisibleDialogs();
    }
    test::runTask(controller->auth()->logout());
    settle(200);
  }

  void eachLook(KivoSettingsController& settings, const QString& name, const std::function<void()>& before = {}) {
    for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
      screenshots::switchLiveLook(settings, look);
      settle(2500);
      if (before) before();
      settle(600);
      screenshots::saveWholeScreen(m_out, name + look.suffix());
    }
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    settle(700);
  }

  QDir m_out;
  test::TempHome m_home;
  test::FakeService m_service;
};

// A dialog in every look: opened by `open` after each switch, saved, then closed.
void eachLookWithDialog(KivoSettingsController& settings, const QDir& out, const QString& name, const std::function<void()>& open) {
  for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
    screenshots::switchLiveLook(settings, look);
    settle(2500);
    open();
    settle(900);
    screenshots::saveWholeScreen(out, name + look.suffix());
    screenshots::closeVisibleDialogs();
    settle(400);
  }
  screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
  settle(700);
}

// The money and account pages of the demo worker, then the office driver's finance page.
void financeStage(DeliveryTour& tour) {
  tour.run(QStringLiteral("/delivery/finance"), [&](KivoApp&, KivoSettingsController& settings) {
    tour.eachLook(settings, QStringLiteral("delivery_finance_"), [] { scrollPageTo(0); });
    tour.eachLook(settings, QStringLiteral("delivery_finance_history_"), [] { scrollPageTo(1); });
    eachLookWithDialog(settings, tour.m_out, QStringLiteral("delivery_topup_"), [] {
      scrollPageTo(0);
      press(QStringLiteral("deliveryFinanceHeaderTopup"), 1200);
    });
  });
  tour.run(QStringLiteral("/delivery/cash-remittances"), [&](KivoApp&, KivoSettingsController& settings) {
    tour.eachLook(settings, QStringLiteral("delivery_cash_"), [] { scrollPageTo(0); });
    press(QStringLiteral("deliveryCashViewHistory"), 1500);
    tour.eachLook(settings, QStringLiteral("delivery_cash_history_"), [] { scrollPageTo(0); });
  });
  tour.run(QStringLiteral("/delivery/feedbacks"), [&](KivoApp& app, KivoSettingsController& settings) {
    tour.eachLook(settings, QStringLiteral("delivery_feedbacks_"));
    app.setGeometry(0, 0, 640, 800);
    settle(1500);
    tour.eachLook(settings, QStringLiteral("delivery_feedbacks_narrow_"), [] { scrollPageTo(0.5); });
  });
  tour.run(QStringLiteral("/delivery/performance"), [&](KivoApp&, KivoSettingsController& settings) {
    tour.eachLook(settings, QStringLiteral("delivery_performance_"));
  });
  tour.run(QStringLiteral("/delivery/profile"), [&](KivoApp&, KivoSettingsController& settings) {
    tour.eachLook(settings, QStringLiteral("delivery_profile_"), [] { scrollPageTo(0); });
    tour.eachLook(settings, QStringLiteral("delivery_profile_end_"), [] { scrollPageTo(1); });
  });
  tour.run(
      QStringLiteral("/delivery/finance"),
      [&](KivoApp&, KivoSettingsController& settings) {
        tour.eachLook(settings, QStringLiteral("delivery_office_finance_"), [] { scrollPageTo(0); });
        eachLookWithDialog(settings, tour.m_out, QStringLiteral("delivery_office_declaration_"), [] {
          scrollPageTo(0);
          press(QStringLiteral("officeSettlementSubmit"), 1500);
        });
      },
      test::kDemoDriverEmail);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "orders|detail|finance");
  if (!line) return 2;
  screenshots::startTourAssets();
  DeliveryTour tour(line->out);

  if (line->wanted("orders")) {
    tour.run(QStringLiteral("/delivery/orders"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("delivery_orders_"), [] { scrollPageTo(0); });
      screenshots::pressShownButton(QStringLiteral("deliveryOrdersViewSwitch"), 2500);
      tour.eachLook(settings, QStringLiteral("delivery_orders_completed_"));
    });
  }
  if (line->wanted("detail")) {
    tour.run(QStringLiteral("/delivery/orders/9104"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("delivery_detail_"), [] { scrollPageTo(0); });
      tour.eachLook(settings, QStringLiteral("delivery_detail_end_"), [] { scrollPageTo(1); });
    });
  }
  if (line->wanted("finance")) financeStage(tour);
  return 0;
}
