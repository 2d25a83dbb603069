// Runs the whole program (the real root view and composition root) against the demo service as the
// demo captain, with map tiles from a local tile server, and saves:
//   captain_home_<look>.png              the approved captain's home: alert, status card, figures
//   captain_home_end_<look>.png          the same, scrolled to the page grid
//   captain_face_<face>_<look>.png       the faces "pending", "rejected", "suspended" and
//                                        "unregistered" (with the administrator's notice)
//   captain_trip_offline_<look>.png      the trip centre before going online
//   captain_trip_radar_<look>.png        online, with the open requests
//   captain_trip_accepted_<look>.png     the taken ride with its map
//   captain_trip_waiting_<look>.png      arrived, the waiting time counting
//   captain_trip_ride_<look>.png         on the way, the completion step
//   captain_trip_complete_<look>.png     the completion dialog with a quick amount and the change
//   captain_trip_narrow_<look>.png       the ride in a window 700 wide
//   captain_trip_after_<look>.png        the radar back after the completion
//   captain_finance_<look>.png           finance: figures and the settlement invoices
//   captain_finance_payouts_<look>.png   finance: the payout requests
//   captain_invoice_<look>.png           the details sheet of the invoice under review
//   captain_payment_<look>.png           the commission payment sheet
//   captain_payout_sheet_<look>.png      the payout request sheet, the full balance filled in
//   captain_history_<look>.png           the ride history
//   captain_feedbacks_<look>.png         the ratings archive
//   captain_profile_<look>.png           the profile with the vehicle
//   captain_vehicle_<look>.png           the vehicle dialog
// where <look> is "<en|ar>_<light|dark>", reached by live switches from English light.
// Run it under a display of 1280 x 800: captain_screenshots <outDir> [home|faces|trip...].

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/network/road_route_service.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/fake_tile_server.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "live_tour.h"

#include <QApplication>
#include <QAbstractButton>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>
#include <functional>

namespace kivo_shots::captain_screenshots {

using namespace kivo;

namespace {

using screenshots::settle;

template <typename W = QWidget>
W* shownChild(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* self = qobject_cast<W*>(top); self && self->objectName() == name) return self;
    for (W* widget : top->findChildren<W*>(name)) {
      if (widget->isVisible()) return widget;
    }
  }
  return nullptr;
}

void press(const QString& name, int wait = 1500) {
  if (auto* button = shownChild<QAbstractButton>(name)) button->click();
  settle(wait);
}

void scrollPageTo(double fraction) {
  for (QScrollArea* scroll : QApplication::activeWindow() ? QApplication::activeWindow()->findChildren<QScrollArea*>("dashboardPageScroll")
                                                          : QList<QScrollArea*>()) {
    if (!scroll->isVisible()) continue;
    QScrollBar* bar = scroll->verticalScrollBar();
    bar->setValue(int(bar->maximum() * fraction));
  }
}

// The road routes of the demo rides: the straight line through the asked points.
test::FakeResponse straightRoute(const test::RecordedRequest& request) {
  const QString points = request.path.section(QLatin1Char('/'), 4, 4);
  Json coordinates = Json::array();
  for (const QString& point : points.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QStringList pair = point.split(QLatin1Char(','));
    if (pair.size() == 2) coordinates.push_back(Json::array({pair[0].toDouble(), pair[1].toDouble()}));
  }
  return test::FakeResponse::json(
      200, Json{{"code", "Ok"},
                {"routes", Json::array({{{"distance", 3200}, {"duration", 540}, {"geometry", {{"coordinates", coordinates}}}}})}});
}

class CaptainTour {
public:
  explicit CaptainTour(QDir out) : m_out(std::move(out)) {
    m_service.start();
    m_tiles.start();
    test::installDemoData(m_service);
    m_service.on("GET", QStringLiteral("/route/v1/driving/*"), &straightRoute);
    setMapTileServer(m_tiles.settings());
    RoadRouteSettings routing;
    routing.baseUrl = m_service.baseUrl();
    RoadRouteService::setDefaultSettings(routing);
    screenshots::useDemoService(m_home.path(), m_service.apiBaseUrl());
  }

  // Signs `email` in, shows `location` and runs `visit` with the app and the settings.
  void run(const QString& location, const std::function<void(KivoApp&, KivoSettingsController&)>& visit,
           const char* email = test::kDemoCaptainEmail) {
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
      settle(1800);
      visit(app, settings);
      screenshots::closeVisibleDialogs();
    }
    test::runTask(controller->auth()->logout());
    settle(200);
  }

  // Saves the screen as <name><look> in every look, `before` running after each switch. The wait
  // lets a poll bring the service's texts in the new language.
  void eachLook(KivoSettingsController& settings, const QString& name, const std::function<void()>& before = {}) {
    for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
      screenshots::switchLiveLook(settings, look);
      settle(5500);
      if (before) before();
      screenshots::saveWholeScreen(m_out, name + look.suffix());
    }
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    settle(700);
  }

  QDir m_out;
  test::TempHome m_home;
  test::FakeService m_service;
  test::FakeTileServer m_tiles;
};

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "home|faces|trip|account");
  if (!line) return 2;
  screenshots::startTourAssets();
  CaptainTour tour(line->out);

  if (line->wanted("home")) {
    tour.run(QStringLiteral("/captain/home"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("captain_home_"), [] { scrollPageTo(0); });
      tour.eachLook(settings, QStringLiteral("captain_home_end_"), [] { scrollPageTo(1); });
    });
  }
  if (line->wanted("trip")) {
    tour.run(QStringLiteral("/captain/orders"), [&](KivoApp& app, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("captain_trip_offline_"));
      press(QStringLiteral("captainGoOnline"), 2500);
      tour.eachLook(settings, QStringLiteral("captain_trip_radar_"));
      press(QStringLiteral("captainAccept_9102"), 3000);
      tour.eachLook(settings, QStringLiteral("captain_trip_accepted_"));
      press(QStringLiteral("captainStepArrive"), 2500);
      settle(5000);
      tour.eachLook(settings, QStringLiteral("captain_trip_waiting_"));
      press(QStringLiteral("captainStepStart"), 2500);
      tour.eachLook(settings, QStringLiteral("captain_trip_ride_"));
      app.setGeometry(0, 0, 700, 800);
      settle(1200);
      tour.eachLook(settings, QStringLiteral("captain_trip_narrow_"));
      app.setGeometry(0, 0, 1280, 800);
      settle(1200);
      for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
        screenshots::switchLiveLook(settings, look);
        settle(900);
        press(QStringLiteral("captainStepComplete"), 1200);
        press(QStringLiteral("captainChip_50"), 600);
        screenshots::saveWholeScreen(tour.m_out, QStringLiteral("captain_trip_complete_") + look.suffix());
        screenshots::closeVisibleDialogs();
      }
      screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
      settle(900);
      press(QStringLiteral("captainStepComplete"), 1200);
      press(QStringLiteral("captainChip_50"), 600);
      press(QStringLiteral("captainConfirmComplete"), 3000);
      tour.eachLook(settings, QStringLiteral("captain_trip_after_"));
    });
  }
  if (line->wanted("account")) {
    // A page in every look, read again in the look's language first.
    const auto page = [&](const char* location, const char* refresh, const char* name, const char* open = nullptr) {
      tour.run(QString::fromLatin1(location), [&](KivoApp&, KivoSettingsController& settings) {
        for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
          screenshots::switchLiveLook(settings, look);
          settle(900);
          press(QString::fromLatin1(refresh), 2500);
          if (open) press(QString::fromLatin1(open), 2500);
          screenshots::saveWholeScreen(tour.m_out, QString::fromLatin1(name) + look.suffix());
          screenshots::closeVisibleDialogs();
          settle(400);
        }
      });
    };
    page("/captain/finance", "captainFinanceRefresh", "captain_finance_");
    tour.run(QStringLiteral("/captain/finance"), [&](KivoApp&, KivoSettingsController& settings) {
      for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
        screenshots::switchLiveLook(settings, look);
        settle(900);
        press(QStringLiteral("captainFinanceRefresh"), 2500);
        press(QStringLiteral("captainFinancePayoutsTab"), 900);
        screenshots::saveWholeScreen(tour.m_out, QStringLiteral("captain_finance_payouts_") + look.suffix());
        press(QStringLiteral("captainFinanceInvoicesTab"), 900);
        press(QStringLiteral("captainInvoiceFilter_pending_review"), 900);
        press(QStringLiteral("captainInvoiceDetails"), 2500);
        screenshots::saveWholeScreen(tour.m_out, QStringLiteral("captain_invoice_") + look.suffix());
        screenshots::closeVisibleDialogs();
        settle(600);
        press(QStringLiteral("captainInvoiceFilter_all"), 900);
        press(QStringLiteral("captainFinancePayCommission"), 1500);
        screenshots::saveWholeScreen(tour.m_out, QStringLiteral("captain_payment_") + look.suffix());
        screenshots::closeVisibleDialogs();
        settle(600);
        press(QStringLiteral("captainFinanceRequestPayout"), 1500);
        press(QStringLiteral("captainPayoutQuickFull"), 600);
        screenshots::saveWholeScreen(tour.m_out, QStringLiteral("captain_payout_sheet_") + look.suffix());
        screenshots::closeVisibleDialogs();
        settle(600);
      }
    });
    page("/captain/history", "captainHistoryRefresh", "captain_history_");
    page("/captain/feedbacks", "captainFeedbacksRefresh", "captain_feedbacks_");
    page("/captain/profile", "captainProfileRefresh", "captain_profile_");
    page("/captain/profile", "captainProfileRefresh", "captain_vehicle_", "captainProfileEdit");
  }
  if (line->wanted("faces")) {
    const struct {
      const char* name;
      Json dashboard;
    } faces[] = {
        {"pending", Json{{"is_captain", true}, {"status", "pending"}}},
        {"rejected", Json{{"is_captain", true}, {"status", "rejected"}}},
        {"suspended", Json{{"is_captain", true}, {"status", "suspended"}}},
        {"unregistered", Json{{"is_captain", false}, {"status", "not_registered"}}},
    };
    for (const auto& face : faces) {
      tour.m_service.on("GET", QStringLiteral("/api/captain/rides/dashboard"), test::FakeResponse::json(200, face.dashboard));
      // The invitation is shown to the administrator, with the administrator's notice above it.
      const bool invitation = QByteArray(face.name) == "unregistered";
      tour.run(
          QStringLiteral("/captain/home"),
          [&](KivoApp&, KivoSettingsController& settings) {
            tour.eachLook(settings, QStringLiteral("captain_face_%1_").arg(QLatin1String(face.name)));
          },
          invitation ? test::kDemoAdminEmail : test::kDemoCaptainEmail);
    }
  }
  return 0;
}

}  // namespace kivo_shots::captain_screenshots
