// The administrators' store pages over the demo service, in English and Arabic, light and dark,
// at 1280 x 720. Saves:
//   stores_list_<look>.png        /admin/store, the table of the first page
//   stores_list_end_<look>.png    the same, scrolled sideways to the rows' actions
//   stores_cards_<look>.png       the list in a window 860 wide (cards)
//   store_detail_<look>.png       /admin/store/ST-101: header, actions, key figures, overview
//   store_overview_<look>.png     the same, scrolled to the overview cards
//   store_invoices_<look>.png     /admin/store/ST-103 on its invoices tab
//   store_location_<look>.png     the map location dialog of ST-102
//   store_pause_<look>.png        the order pause editor of ST-101
//   store_commission_<look>.png   the commission dialog of ST-101
//   store_products_<look>.png     ST-101 on its products tab, three products ticked
//   store_products_narrow_<look>.png  the same in a window 600 wide
//   store_orders_<look>.png       ST-101 on its orders tab
//   store_new_product_<look>.png  the "Add Product" dialog
//   store_ratings_<look>.png      the ratings dialog
//   store_wallet_<look>.png       the wallet adjustment dialog
//   store_zones_<look>.png        the delivery areas sheet
// where <look> is "<en|ar>_<light|dark>". Run it under a display of at least 1280 x 800:
// admin_store_screenshots <outDir> [list|detail|dialogs|catalogue...].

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
#include "screenshot_setup.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace kivo_shots::admin_store_screenshots {

using namespace kivo;

namespace {

using screenshots::settle;

void scrollStorePagesTo(double fraction) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>(QStringLiteral("dashboardPageScroll"))) {
      if (!scroll->isVisible()) continue;
      scroll->verticalScrollBar()->setValue(int(scroll->verticalScrollBar()->maximum() * fraction));
    }
  }
}

// Scrolls the page so that the visible part called `name` starts near the top.
void scrollStorePagesToPart(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>(QStringLiteral("dashboardPageScroll"))) {
      if (!scroll->isVisible() || !scroll->widget()) continue;
      for (QWidget* part : scroll->widget()->findChildren<QWidget*>(QString::fromLatin1(name))) {
        if (!part->isVisible()) continue;
        scroll->verticalScrollBar()->setValue(part->mapTo(scroll->widget(), QPoint(0, 0)).y() - 12);
        return;
      }
    }
  }
}

void pressVisible(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QPushButton* button : top->findChildren<QPushButton*>(QString::fromLatin1(name))) {
      if (button->isVisible() && button->isEnabled()) {
        button->click();
        return;
      }
    }
  }
}

// Ticks the first `count` product boxes on the page that are not ticked yet.
void tickStoreProducts(int count) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QCheckBox* box : top->findChildren<QCheckBox*>(QStringLiteral("adminStoreProductCheck"))) {
      if (count <= 0) return;
      if (!box->isVisible() || box->isChecked()) continue;
      box->click();
      settle(150);
      --count;
      // The tab is built again after each tick: look for the boxes anew.
      tickStoreProducts(count);
      return;
    }
  }
}

class StoreTour {
public:
  StoreTour(QDir out, test::FakeService& service) : m_out(std::move(out)) {
    screenshots::useDemoService(m_home.path(), service.apiBaseUrl());
  }

  void run(const QString& location, int width, const std::function<void(KivoSettingsController&)>& visit) {
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    auto controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoAdminEmail), QStringLiteral("demo1234"), true));
    KivoSettingsController& settings = *controller->settings();
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    {
      KivoApp app(controller, nullptr, screenshots::tourAppOptions());
      app.setGeometry(0, 0, width, 720);
      app.show();
      settle();
      app.router()->go(location);
      settle(2500);
      visit(settings);
      screenshots::closeVisibleDialogs();
    }
    test::runTask(controller->auth()->logout());
    settle(200);
  }

  void eachLook(KivoSettingsController& settings, const QString& name, const std::function<void()>& before = {}, int width = 1280) {
    for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
      screenshots::closeVisibleDialogs();
      screenshots::switchLiveLook(settings, look);
      settle(2000);
      if (before) before();
      settle(900);
      const QString path = m_out.filePath(name + look.suffix() + QStringLiteral(".png"));
      QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, width, 720).save(path);
      std::printf("%s\n", qPrintable(path));
    }
    screenshots::closeVisibleDialogs();
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    settle(600);
  }

private:
  QDir m_out;
  test::TempHome m_home;
};

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "list|detail|dialogs|catalogue");
  if (!line) return 2;
  screenshots::startTourAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);
  StoreTour tour(line->out, service);
  if (line->wanted("list")) {
    tour.run(QStringLiteral("/admin/store"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("stores_list_"), [] { scrollStorePagesTo(0.4); });
      tour.eachLook(settings, QStringLiteral("stores_list_end_"), [] {
        scrollStorePagesTo(0.4);
        screenshots::scrollTablesToTheirEnd();
      });
    });
    tour.run(QStringLiteral("/admin/store"), 860, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("stores_cards_"), [] { scrollStorePagesTo(0.3); }, 860);
    });
  }
  if (line->wanted("detail")) {
    tour.run(QStringLiteral("/admin/store/ST-101"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("store_detail_"), [] { scrollStorePagesTo(0); });
      tour.eachLook(settings, QStringLiteral("store_overview_"), [] { scrollStorePagesTo(1); });
    });
    tour.run(QStringLiteral("/admin/store/ST-103"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("store_invoices_"), [] {
        pressVisible("adminStoreTab3");
        settle(600);
        scrollStorePagesTo(1);
      });
    });
  }
  if (line->wanted("dialogs")) {
    tour.run(QStringLiteral("/admin/store/ST-102"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("store_location_"), [] { pressVisible("adminStoreActionLocation"); });
    });
    tour.run(QStringLiteral("/admin/store/ST-101"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("store_pause_"), [] { pressVisible("adminStoreActionPause"); });
      tour.eachLook(settings, QStringLiteral("store_commission_"), [] { pressVisible("adminStoreActionCommission"); });
    });
  }
  if (line->wanted("catalogue")) {
    const auto productsTab = [](int ticks) {
      return [ticks] {
        pressVisible("adminStoreTab2");
        settle(600);
        pressVisible("adminStoreProductsDeselect");
        settle(300);
        tickStoreProducts(ticks);
        settle(300);
        scrollStorePagesToPart("adminStoreProductsTab");
      };
    };
    tour.run(QStringLiteral("/admin/store/ST-101"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("store_products_"), productsTab(3));
      tour.eachLook(settings, QStringLiteral("store_orders_"), [] {
        pressVisible("adminStoreTab1");
        settle(600);
        scrollStorePagesToPart("adminStoreOrdersTab");
      });
      tour.eachLook(settings, QStringLiteral("store_new_product_"), [] {
        pressVisible("adminStoreTab2");
        settle(600);
        pressVisible("adminStoreProductsAdd");
      });
      tour.eachLook(settings, QStringLiteral("store_ratings_"), [] {
        scrollStorePagesTo(0);
        pressVisible("adminStoreActionRatings");
      });
      tour.eachLook(settings, QStringLiteral("store_wallet_"), [] {
        scrollStorePagesTo(0);
        pressVisible("adminStoreActionTopUp");
      });
      tour.eachLook(settings, QStringLiteral("store_zones_"), [] {
        scrollStorePagesTo(0);
        pressVisible("adminStoreActionDeliveryZones");
      });
    });
    tour.run(QStringLiteral("/admin/store/ST-101"), 600, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("store_products_narrow_"), productsTab(0), 600);
    });
  }
  return 0;
}

}  // namespace kivo_shots::admin_store_screenshots
