// The administrators' delivery pages over the demo service, in English and Arabic, light and dark,
// at 1280 x 720. Saves:
//   delivery_partners_<look>.png     /admin/delivery: fleet panel, status chips and the table
//   delivery_cards_<look>.png        the same in a window 860 wide (cards)
//   delivery_assign_<look>.png       the assignment dialog of the first waiting order
//   delivery_partner_<look>.png      /admin/delivery/DLV-0041: header, chips and documents
//   delivery_partner_orders_<look>.png  the same, scrolled to its orders
//   delivery_application_<look>.png  /admin/pending/delivery/DLV-401 with its map
//   delivery_offices_<look>.png      /admin/delivery-offices
//   delivery_office_editor_<look>.png  the editor of the first office
//   delivery_pricing_<look>.png      /admin/delivery-pricing: Lucky Hour and the pricing card
//   delivery_pricing_fields_<look>.png  the same, scrolled to the store overrides and the fields
//   delivery_lucky_running_<look>.png  after "Start Lucky Hour": the running card
// where <look> is "<en|ar>_<light|dark>". Run it under a display of at least 1280 x 800:
// admin_delivery_screenshots <outDir> [partners|partner|offices|pricing...].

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
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace kivo_shots::admin_delivery_screenshots {

using namespace kivo;

namespace {

using screenshots::settle;

// Sets each visible page scroll area to a share of its scroll bar's maximum: 0 is the top, 1 the
// very end. The product is cut to a whole number, so a maximum of 1001 at 0.45 gives 450. A page
// that fits its window has a maximum of 0 and stays put.
void scrollDeliveryPagesTo(double fraction) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>(QStringLiteral("dashboardPageScroll"))) {
      if (!scroll->isVisible()) continue;
      scroll->verticalScrollBar()->setValue(int(scroll->verticalScrollBar()->maximum() * fraction));
    }
  }
}

// Clicks only the first match that is both visible and enabled, then returns at once, because the
// click's handlers may change the widgets that the loops are walking. With no match nothing
// happens, and the caller still saves its picture.
void pressDeliveryButton(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QPushButton* button : top->findChildren<QPushButton*>(QString::fromLatin1(name))) {
      if (button->isVisible() && button->isEnabled()) {
        button->click();
        return;
      }
    }
  }
}

class DeliveryTour {
public:
  // Reads the service's address here, so the service has to be started before the tour is built.
  DeliveryTour(QDir out, test::FakeService& service) : m_out(std::move(out)) {
    screenshots::useDemoService(m_home.path(), service.apiBaseUrl());
  }

  // Gives each visit its own controller, login and window. The settings reference belongs to that
  // controller, so visit must not keep it after returning.
  void run(const QString& location, int width, const std::function<void(KivoSettingsController&)>& visit) {
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    auto controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoAdminEmail), QStringLiteral("demo1234"), true));
    KivoSettingsController& settings = *controller->settings();
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    {
      // The inner block destroys the window while the controller it uses is still alive, and
      // before the logout below.
      KivoApp app(controller, nullptr, screenshots::tourAppOptions());
      app.setGeometry(0, 0, width, 720);
      app.show();
      settle();
      app.router()->go(location);
      // Gives the page time to fill, since visit may scroll or press buttons straight away.
      settle(2500);
      visit(settings);
      screenshots::closeVisibleDialogs();
    }
    test::runTask(controller->auth()->logout());
    settle(200);
  }

  // Saves one picture per look, named from name, the look's suffix and ".png": "delivery_cards_"
  // with en_light gives delivery_cards_en_light.png. The width must equal the one passed to run,
  // as it sets the crop.
  void eachLook(KivoSettingsController& settings, const QString& name, const std::function<void()>& before = {}, int width = 1280) {
    for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
      // A dialog opened by before for the previous look would otherwise stay up, and the next
      // press would act behind it.
      screenshots::closeVisibleDialogs();
      screenshots::switchLiveLook(settings, look);
      settle(2000);
      // Runs anew for every look, after the switch has settled, so that scroll fractions are taken
      // from the new layout.
      if (before) before();
      settle(900);
      const QString path = m_out.filePath(name + look.suffix() + QStringLiteral(".png"));
      // Grabs the screen rather than the window, so dialogs that are windows of their own are
      // included. The crop starts at 0, 0 because run places the window there.
      QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, width, 720).save(path);
      std::printf("%s\n", qPrintable(path));
    }
    screenshots::closeVisibleDialogs();
    // Returns to the look run started with, so steps between two eachLook calls begin from a known
    // state.
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    settle(600);
  }

private:
  QDir m_out;
  test::TempHome m_home;
};

}  // namespace

// Returns 2 for an unusable command line, 1 if the service does not start, and 0 otherwise.
int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "partners|partner|offices|pricing");
  if (!line) return 2;
  screenshots::startTourAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);
  DeliveryTour tour(line->out, service);
  if (line->wanted("partners")) {
    tour.run(QStringLiteral("/admin/delivery"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("delivery_partners_"), [] { scrollDeliveryPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("delivery_assign_"), [] { pressDeliveryButton("adminDeliveryFleetOrder"); });
    });
    // The window width is fixed for a whole run, so the narrow pictures need a second one; 860
    // goes to both the window and the crop.
    tour.run(QStringLiteral("/admin/delivery"), 860, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("delivery_cards_"), [] { scrollDeliveryPagesTo(0.3); }, 860);
    });
  }
  if (line->wanted("partner")) {
    tour.run(QStringLiteral("/admin/delivery/DLV-0041"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("delivery_partner_"), [] { scrollDeliveryPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("delivery_partner_orders_"), [] { scrollDeliveryPagesTo(1); });
    });
    tour.run(QStringLiteral("/admin/pending/delivery/DLV-401"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("delivery_application_"), [] { scrollDeliveryPagesTo(0.45); });
    });
  }
  if (line->wanted("offices")) {
    tour.run(QStringLiteral("/admin/delivery-offices"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("delivery_offices_"));
      tour.eachLook(settings, QStringLiteral("delivery_office_editor_"), [] { pressDeliveryButton("adminOfficeEdit"); });
    });
  }
  if (line->wanted("pricing")) {
    tour.run(QStringLiteral("/admin/delivery-pricing"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("delivery_pricing_"), [] { scrollDeliveryPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("delivery_pricing_fields_"), [] { scrollDeliveryPagesTo(0.55); });
      // Pressed outside eachLook so that Lucky Hour is started once, not once per look. It follows
      // the two pricing sets, which show the page before the start.
      pressDeliveryButton("adminLuckyQuick_30");
      settle(300);
      pressDeliveryButton("adminLuckyStart");
      settle(1500);
      tour.eachLook(settings, QStringLiteral("delivery_lucky_running_"), [] { scrollDeliveryPagesTo(0); });
    });
  }
  return 0;
}

}  // namespace kivo_shots::admin_delivery_screenshots
