// Runs the whole program (the real root view and composition root) against the demo service as the
// demo delivery worker and saves:
//   delivery_orders_<look>.png           the current orders: offered, to the store, to the customer
//   delivery_orders_completed_<look>.png the completed orders, first page
//   delivery_release_dialog_<look>.png   the release dialog of the order on its way to the store,
//   delivery_release_dialog_later_<look>.png  and the same 5 s later, over its ticking countdown
//   delivery_detail_<look>.png           the page of the order on its way to the customer
//   delivery_detail_end_<look>.png       the same, scrolled to the money, proof and actions
//   delivery_cancel_dialog_<look>.png    its cancellation dialog with a proof photo picked from a file
//   delivery_proof_dialog_<look>.png     its delivery proof dialog, the same
//   delivery_home_<look>.png             the home: greeting, figures, operations with the chart
//   delivery_home_end_<look>.png         the same, scrolled to the shift, performance and offered orders
//   delivery_home_narrow_<look>.png      a 600 px window after accepting an order: its card and route map
//   delivery_map_<look>.png              the live map of every current order, with the stops in order
//   delivery_map_focused_<look>.png      the live map of the order on its way to the customer
//   delivery_map_no_position_<look>.png  the live map of an order without the device's position
//   delivery_finance_<look>.png, delivery_finance_history_<look>.png, delivery_topup_<look>.png
//                                        the wallet, its transactions and the top-up dialog
//   delivery_cash_<look>.png, delivery_cash_history_<look>.png
//                                        the cash owed to stores, due and remitted
//   delivery_feedbacks_<look>.png, delivery_feedbacks_narrow_<look>.png, delivery_performance_<look>.png,
//   delivery_profile_<look>.png, delivery_profile_end_<look>.png
//   delivery_office_finance_<look>.png, delivery_office_declaration_<look>.png
//                                        the office driver's settlement card and declaration
// where <look> is "<en|ar>_<light|dark>", reached by live switches from English light. The maps
// draw tiles of a fake tile server and roads of a fake routing service; the worker's position is
// scripted. Run it under a display of 1280 x 800:
// delivery_screenshots <outDir> [orders|detail|home|map|finance].

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/network/kivo_map_tile_layer.h"
#include "core/network/road_route_service.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/fake_tile_server.h"
#include "support/streaming_geolocation.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "corner_road.h"
#include "live_tour.h"
#include "tour_image_picker.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <functional>

namespace kivo_shots::delivery_screenshots {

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

// Clicks the Accept button of an offered order on the home.
void acceptOffered(const QString& orderId) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QAbstractButton* button : top->findChildren<QAbstractButton*>(QStringLiteral("deliveryHomeAccept"))) {
      if (button->isVisible() && button->property("orderId").toString() == orderId) {
        button->click();
        settle(1200);
        return;
      }
    }
  }
}

class DeliveryTour {
public:
  explicit DeliveryTour(QDir out) : m_out(std::move(out)) {
    m_service.start();
    m_tiles.start();
    test::installDemoData(m_service);
    m_service.on("GET", QStringLiteral("/route/v1/driving/*"),
                 [](const test::RecordedRequest& request) { return screenshots::cornerRoad(request); });
    setMapTileServer(m_tiles.settings());
    RoadRouteSettings routing;
    routing.baseUrl = m_service.baseUrl();
    RoadRouteService::setDefaultSettings(routing);
    // The worker rides in Garden City, heading north.
    GeoPosition fix;
    fix.latitude = 30.0402;
    fix.longitude = 31.2310;
    fix.heading = 20;
    m_position.current = fix;
    m_position.lastKnown = fix;
    Geolocation::setInstance(&m_position);
    screenshots::useDemoService(m_home.path(), m_service.apiBaseUrl());
  }
  ~DeliveryTour() { Geolocation::setInstance(nullptr); }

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
  test::FakeTileServer m_tiles;
  test::StreamingGeolocation m_position;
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
      screenshots::pressShown(QStringLiteral("deliveryFinanceHeaderTopup"), 1200);
    });
  });
  tour.run(QStringLiteral("/delivery/cash-remittances"), [&](KivoApp&, KivoSettingsController& settings) {
    tour.eachLook(settings, QStringLiteral("delivery_cash_"), [] { scrollPageTo(0); });
    screenshots::pressShown(QStringLiteral("deliveryCashViewHistory"), 1500);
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
          screenshots::pressShown(QStringLiteral("officeSettlementSubmit"), 1500);
        });
      },
      test::kDemoDriverEmail);
}

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "orders|detail|home|map|finance");
  if (!line) return 2;
  screenshots::startTourAssets();
  DeliveryTour tour(line->out);

  if (line->wanted("orders")) {
    tour.run(QStringLiteral("/delivery/orders"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("delivery_orders_"), [] { scrollPageTo(0); });
      for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
        screenshots::switchLiveLook(settings, look);
        settle(2500);
        scrollPageTo(0);
        screenshots::pressShown(QStringLiteral("deliveryCardRelease"), 1500);
        screenshots::saveWholeScreen(tour.m_out, QStringLiteral("delivery_release_dialog_") + look.suffix());
        settle(5000);
        screenshots::saveWholeScreen(tour.m_out, QStringLiteral("delivery_release_dialog_later_") + look.suffix());
        screenshots::closeVisibleDialogs();
        settle(400);
      }
      screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
      settle(700);
      screenshots::pressShown(QStringLiteral("deliveryOrdersViewSwitch"), 2500);
      tour.eachLook(settings, QStringLiteral("delivery_orders_completed_"));
    });
  }
  if (line->wanted("detail")) {
    tour.run(QStringLiteral("/delivery/orders/9104"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("delivery_detail_"), [] { scrollPageTo(0); });
      tour.eachLook(settings, QStringLiteral("delivery_detail_end_"), [] { scrollPageTo(1); });
      // As on a desktop without a camera, the photo comes from a file.
      QTemporaryDir pictures;
      screenshots::TourImagePicker gallery(pictures.path());
      ImagePicker::setCurrent(&gallery);
      for (const char* button : {"deliveryDetailCancel", "deliveryDetailDeliver"}) {
        const QString name = QLatin1String(button) == QLatin1String("deliveryDetailCancel")
                                 ? QStringLiteral("delivery_cancel_dialog_")
                                 : QStringLiteral("delivery_proof_dialog_");
        eachLookWithDialog(settings, tour.m_out, name, [button] {
          scrollPageTo(1);
          screenshots::pressShown(QLatin1String(button), 1200);
          screenshots::pressShown(QStringLiteral("deliveryCapturePhoto"), 1200);
          if (auto* details = screenshots::shownWidget<QPlainTextEdit>(QStringLiteral("deliveryCancelDetails")))
            details->setPlainText(QStringLiteral("No answer at the door"));
        });
      }
      ImagePicker::setCurrent(nullptr);
    });
  }
  if (line->wanted("home")) {
    tour.run(QStringLiteral("/delivery/home"), [&](KivoApp& app, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("delivery_home_"), [] { scrollPageTo(0); });
      tour.eachLook(settings, QStringLiteral("delivery_home_end_"), [] { scrollPageTo(1); });
      app.setGeometry(0, 0, 600, 800);
      settle(1500);
      scrollPageTo(1);
      settle(500);
      acceptOffered(QStringLiteral("9101"));
      screenshots::pressShown(QStringLiteral("kivoConfirmOk"), 3000);
      tour.m_position.move(30.0402, 31.2310, 20);  // the route map follows the worker
      settle(1500);
      tour.eachLook(settings, QStringLiteral("delivery_home_narrow_"), [] { scrollPageTo(1); });
    });
  }
  if (line->wanted("map")) {
    tour.run(QStringLiteral("/delivery/map"), [&](KivoApp&, KivoSettingsController& settings) {
      settle(2000);
      tour.eachLook(settings, QStringLiteral("delivery_map_"));
    });
    tour.run(QStringLiteral("/delivery/map?order=9104"), [&](KivoApp&, KivoSettingsController& settings) {
      settle(1500);
      tour.m_position.move(30.0424, 31.2318, 20);
      settle(1500);
      tour.eachLook(settings, QStringLiteral("delivery_map_focused_"));
    });
    // As on a desktop without a position source: the permission notice over the map.
    tour.m_position.check = LocationPermission::deniedForever;
    tour.m_position.current.reset();
    tour.m_position.lastKnown.reset();
    tour.run(QStringLiteral("/delivery/map?order=9103"), [&](KivoApp&, KivoSettingsController& settings) {
      settle(2000);
      tour.eachLook(settings, QStringLiteral("delivery_map_no_position_"));
    });
  }
  if (line->wanted("finance")) financeStage(tour);
  return 0;
}

}  // namespace kivo_shots::delivery_screenshots
