// The administrators' orders board and order page over the demo service, in English and Arabic,
// light and dark. Saves:
//   orders_table_<look>.png     /admin/order as a table (1280 wide)
//   orders_cards_<look>.png     the same as cards, scrolled to the group of three
//   orders_split_<look>.png     the split view with the captains' rides
//   orders_prep_<look>.png      the preparation-time dialog over the board
//   orders_reason_<look>.png    the reason dialog
//   orders_driver_<look>.png    the driver dialog
//   order_page_<look>.png       /admin/order/1038 (discount, fees, lines with options)
//   order_page_cancelled_<look>.png  /admin/order/1004 (cancelled, paid: refund)
//   order_live_<look>.png       /admin/order/1033: the courier on the map on its way, its trail,
//                               the road from the store and its leg (fake tiles and routing)
//   order_reviews_<look>.png    /admin/order/1008: its activity and reviews
//   order_items_<look>.png      /admin/order/1039 with the item editor open
// where <look> is "<en|ar>_<light|dark>". Run under a display of 1280 x 800 or more:
// admin_orders_screenshots <outDir> [board|dialogs|page|live...].

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/network/kivo_map_tile_layer.h"
#include "core/network/road_route_service.h"
#include "core/settings/kivo_settings_controller.h"
#include "corner_road.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/dashboard/presentation/screens/admin/orders/admin_orders_screen.h"
#include "live_tour.h"
#include "screenshot_setup.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/fake_tile_server.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace kivo_shots::admin_orders_screenshots {

using namespace kivo;

namespace {

using screenshots::settle;

template <typename T = QWidget>
T* visibleChild(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (T* child : top->findChildren<T*>(name)) {
      if (child->isVisible()) return child;
    }
  }
  return nullptr;
}

AdminOrdersScreen* board() { return visibleChild<AdminOrdersScreen>(QStringLiteral("adminOrdersScreen")); }

void scrollPagesTo(double fraction) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>(QStringLiteral("dashboardPageScroll"))) {
      if (!scroll->isVisible()) continue;
      scroll->verticalScrollBar()->setValue(int(scroll->verticalScrollBar()->maximum() * fraction));
    }
  }
}

class OrdersTour {
public:
  OrdersTour(QDir out, test::FakeService& service) : m_out(std::move(out)) {
    screenshots::useDemoService(m_home.path(), service.apiBaseUrl());
  }

  void run(const QString& location, const std::function<void(KivoSettingsController&)>& visit) {
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    auto controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoAdminEmail), QStringLiteral("demo1234"), true));
    KivoSettingsController& settings = *controller->settings();
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    {
      KivoApp app(controller, nullptr, screenshots::tourAppOptions());
      app.setGeometry(0, 0, 1280, 800);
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

  void eachLook(KivoSettingsController& settings, const QString& name, const std::function<void()>& before = {}) {
    for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
      screenshots::switchLiveLook(settings, look);
      settle(2000);
      if (before) before();
      settle(700);
      screenshots::saveWholeScreen(m_out, name + look.suffix());
      screenshots::closeVisibleDialogs();
      settle(300);
    }
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    settle(600);
  }

private:
  QDir m_out;
  test::TempHome m_home;
};

// Scrolls the order page so that the named section stands near the top.
void scrollToSection(const char* name) {
  QWidget* section = visibleChild(QString::fromLatin1(name));
  if (!section) return;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>(QStringLiteral("dashboardPageScroll"))) {
      if (!scroll->isVisible() || !scroll->widget() || !scroll->widget()->isAncestorOf(section)) continue;
      const QPoint at = section->mapTo(scroll->widget(), QPoint(0, 0));
      scroll->verticalScrollBar()->setValue(at.y() - 16);
    }
  }
}

// Presses the first visible button of a row or card.
void pressFirst(const char* name) {
  if (auto* button = visibleChild<QPushButton>(QString::fromLatin1(name))) button->click();
}

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "board|dialogs|page|live");
  if (!line) return 2;
  screenshots::startTourAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);
  OrdersTour tour(line->out, service);

  if (line->wanted("board")) {
    tour.run(QStringLiteral("/admin/order"), [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("orders_table_"), [] {
        if (auto* screen = board()) screen->setViewMode(admin::AdminCollectionViewMode::table);
        scrollPagesTo(0);
      });
      tour.eachLook(settings, QStringLiteral("orders_cards_"), [] {
        if (auto* screen = board()) screen->setViewMode(admin::AdminCollectionViewMode::cards);
        settle(1500);
        scrollPagesTo(0.25);
      });
      tour.eachLook(settings, QStringLiteral("orders_split_"), [] {
        if (auto* screen = board()) screen->setSection(admin::AdminOrdersSection::split);
      });
      if (auto* screen = board()) {
        screen->setSection(admin::AdminOrdersSection::stores);
        screen->setViewMode(admin::AdminCollectionViewMode::table);
      }
    });
  }
  if (line->wanted("dialogs")) {
    tour.run(QStringLiteral("/admin/order"), [&](KivoSettingsController& settings) {
      if (auto* screen = board()) screen->setViewMode(admin::AdminCollectionViewMode::table);
      tour.eachLook(settings, QStringLiteral("orders_prep_"), [] { pressFirst("adminOrderButton_confirm"); });
      tour.eachLook(settings, QStringLiteral("orders_reason_"), [] { pressFirst("adminOrderButton_cancel"); });
      tour.eachLook(settings, QStringLiteral("orders_driver_"), [] {
        pressFirst("adminOrderButton_assign_delivery");
        settle(800);
      });
    });
  }
  if (line->wanted("live")) {
    test::FakeTileServer tiles;
    tiles.start();
    setMapTileServer(tiles.settings());
    service.on("GET", QStringLiteral("/route/v1/driving/*"),
               [](const test::RecordedRequest& request) { return screenshots::cornerRoad(request, 3412.0); });
    RoadRouteSettings routing;
    routing.baseUrl = service.baseUrl();
    RoadRouteService::setDefaultSettings(routing);
    tour.run(QStringLiteral("/admin/order/1033"), [&](KivoSettingsController& settings) {
      settle(5000);  // a poll or two: the courier moves along its trail
      tour.eachLook(settings, QStringLiteral("order_live_"), [] {
        scrollToSection("adminOrderLocationSection");
        settle(1500);  // the tiles of the map, now in sight
      });
    });
    tour.run(QStringLiteral("/admin/order/1008"), [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("order_reviews_"), [] { scrollToSection("adminOrderActivity"); });
    });
    tour.run(QStringLiteral("/admin/order/1039"), [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("order_items_"), [] {
        scrollPagesTo(0);
        pressFirst("adminOrderEditItems");
        settle(600);
      });
    });
  }
  if (line->wanted("page")) {
    tour.run(QStringLiteral("/admin/order/1038"), [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("order_page_"), [] { scrollPagesTo(0); });
    });
    tour.run(QStringLiteral("/admin/order/1004"), [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("order_page_cancelled_"), [] { scrollPagesTo(0); });
    });
  }
  return 0;
}

}  // namespace kivo_shots::admin_orders_screenshots
