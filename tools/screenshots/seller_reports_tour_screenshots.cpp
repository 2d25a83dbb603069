// Runs the whole program (the real root view and composition root) against the demo service as the
// demo seller and saves, in the dashboard frame with its side panel:
//   tour_activity_<look>.png      "/seller/activity-log"
//   tour_exports_<look>.png       "/seller/exports", after the orders export is saved (its path is printed)
//   tour_daily_sales_<look>.png   "/seller/daily-product-sales"
//   tour_prep_queue_<look>.png    "/seller/prep-queue"
//   tour_schedules_<look>.png     "/seller/schedules"
// where <look> is "<en|ar>_<light|dark>", reached by live switches from English light.
// Run it under a display of 1280 x 800: seller_reports_tour_screenshots <outDir> [activity|exports|sales|queue|schedules].

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/scripted_file_dialogs.h"
#include "support/temp_home.h"
#include "live_tour.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <functional>

namespace kivo_shots::seller_reports_tour_screenshots {

using namespace kivo;

namespace {

using screenshots::settle;

// Starts the app once for each requested page, signs in, opens the page and saves the screen in
// each live look. The temporary home and the demo service belong to the object and are shared by
// its runs, while the controller and the window are made anew in each run(). The free run() below
// picks the pages from the command line and, for the exports page, also prepares the save dialog's
// answer and checks the written file.
class SellerReportsTour {
public:
  explicit SellerReportsTour(QDir out) : m_out(std::move(out)) {
    // The service has to be started before its address is handed to the app's settings in the last
    // step.
    m_service.start();
    test::installDemoData(m_service);
    screenshots::useDemoService(m_home.path(), m_service.apiBaseUrl());
  }

  void run(const QString& location, const QString& name, const std::function<void()>& first = {}) {
    // Several pages can be toured in one process, so what an earlier run left in memory is reset
    // before the next controller is made.
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    auto controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoSellerEmail), QStringLiteral("demo1234"), true));
    KivoSettingsController& settings = *controller->settings();
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    {
      // The inner block destroys the app window before the logout below, so no page is left to
      // react to the session ending.
      KivoApp app(controller, nullptr, screenshots::tourAppOptions());
      app.setGeometry(0, 0, 1280, 800);
      app.show();
      settle();
      app.router()->go(location);
      settle(2500);
      // Runs once, before the looks, so what it changes on the page is there for all the pictures.
      // An empty function means there is nothing to do.
      if (first) first();
      for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
        screenshots::switchLiveLook(settings, look);
        settle(2500);
        screenshots::saveWholeScreen(m_out, name + look.suffix());
      }
      screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
      settle(700);
      screenshots::closeVisibleDialogs();
    }
    test::runTask(controller->auth()->logout());
    settle(200);
  }

  QDir m_out;
  test::TempHome m_home;
  test::FakeService m_service;
};

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "activity|exports|sales|queue|schedules");
  if (!line) return 2;
  screenshots::startTourAssets();
  SellerReportsTour tour(line->out);
  bool ok = true;

  if (line->wanted("activity")) tour.run(QStringLiteral("/seller/activity-log"), QStringLiteral("tour_activity_"));
  if (line->wanted("exports")) {
    // Has to outlive tour.run(), because the save dialog opens during that call and takes its path
    // from nextSave.
    test::ScriptedFileDialogs dialogs;
    const QString saved = tour.m_home.path() + QStringLiteral("/seller_orders.csv");
    dialogs.nextSave = saved;
    tour.run(QStringLiteral("/seller/exports"), QStringLiteral("tour_exports_"),
             [] { screenshots::pressShown(QStringLiteral("sellerExport_orders"), 2500); });
    // A missing file is printed as -1 bytes, which tells it apart from an empty one; both make the
    // exit code 1.
    const QFileInfo file(saved);
    std::printf("%s %lld bytes\n", qPrintable(saved), static_cast<long long>(file.exists() ? file.size() : -1));
    ok = file.exists() && file.size() > 0 && ok;
  }
  if (line->wanted("sales")) tour.run(QStringLiteral("/seller/daily-product-sales"), QStringLiteral("tour_daily_sales_"));
  if (line->wanted("queue")) tour.run(QStringLiteral("/seller/prep-queue"), QStringLiteral("tour_prep_queue_"));
  if (line->wanted("schedules")) tour.run(QStringLiteral("/seller/schedules"), QStringLiteral("tour_schedules_"));
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::seller_reports_tour_screenshots
