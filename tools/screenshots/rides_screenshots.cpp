// Runs the whole program (the real root view and composition root) against the demo service as the
// demo customer and saves:
//   rides_home_<place>_<look>.png          the customer home where rides are offered ("cairo") and
//                                          where they are not ("tanta")
//   captain_drawer_before_<look>.png       the drawer with "Join as Captain"
//   captain_form_top_<look>.png            the captain application as it opens from the drawer
//   captain_form_filled_<look>.png         filled in, the documents and terms in view
//   captain_date_picker_<look>.png         the licence expiry's date picker over the form
//   captain_submitted_<look>.png           after sending it
//   captain_drawer_after_<look>.png        the drawer offering the captain entries afterwards
//   captain_closed_<look>.png              the application while registration is closed
// where <look> is "<en|ar>_<light|dark>", reached by live switches from English light.
// Run it under a display of 1280 x 800: rides_screenshots <outDir> [scene...].

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "app/router/router_view.h"
#include "core/platform/image_picker.h"
#include "features/customer/presentation/customer_shell.h"
#include "features/rides/presentation/screens/register_captain_screen.h"
#include "core/config/app_instance.h"
#include "core/config/runtime_config.h"
#include "core/platform/engine_binding.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/theme/kivo_theme.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "live_tour.h"
#include "tour_image_picker.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <functional>

namespace kivo_shots::rides_screenshots {

using namespace kivo;

namespace {

using screenshots::settle;

// Drives the whole application through scripted customer scenes against one fake service and saves
// the full screen at each stage. The scene list picks which blocks of run() are played, in the
// order they stand there. Each block hands a callback to RidesTour::run, which builds a fresh
// controller and window, signs in, opens a route, calls back and signs out. Callbacks find visible
// widgets by object name and act only on those they find, so an absent widget skips its step. The
// service and its data outlive each scene, so what one scene changes there is still in place for
// the next.
template <typename W>
W* shownChild(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (W* widget : top->findChildren<W*>(name)) {
      if (widget->isVisible()) return widget;
    }
  }
  return nullptr;
}

// Takes 0 for the top and 1 for the bottom. The range comes from the current layout, so a bar with
// a maximum of 1000 goes to 450 for 0.45, and the same fraction has to be applied again after a
// look changes the form's height. Nothing happens while no form is visible.
void scrollFormTo(double fraction) {
  if (auto* scroll = shownChild<QScrollArea>(QStringLiteral("captainFormScroll"))) {
    QScrollBar* bar = scroll->verticalScrollBar();
    bar->setValue(int(bar->maximum() * fraction));
  }
}

class RidesTour {
public:
  explicit RidesTour(QDir out) : m_out(std::move(out)) {
    // The service runs and holds its data before its address is handed on, because the controllers
    // created later sign in against it straight away.
    m_service.start();
    test::installDemoData(m_service);
    screenshots::useDemoService(m_home.path(), m_service.apiBaseUrl());
  }

  // Signs the demo customer in, shows `location` and runs `visit` with the app and the settings.
  void run(const QString& location, const std::function<void(KivoApp&, KivoSettingsController&)>& visit) {
    // Scenes share one process, so the app instance and the tokens kept in memory are cleared
    // before a new controller is created; otherwise a scene could start from the previous one's
    // state.
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    auto controller = test::runTask(KivoAppController::create());
    // Signing in before the window exists lets the app open with a session already in place.
    test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoCustomerEmail), QStringLiteral("demo1234"), true));
    KivoAppOptions options = screenshots::tourAppOptions();
    KivoSettingsController& settings = *controller->settings();
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    {
      // The inner scope destroys the window while the controller it was given is still held here,
      // and before the logout below, so no page is on screen when the session ends.
      KivoApp app(controller, nullptr, std::move(options));
      app.setGeometry(0, 0, 1280, 800);
      app.show();
      settle();
      app.router()->go(location);
      settle(1500);
      visit(app, settings);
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

// Returns 2 when the command line cannot be used and 0 once the wanted scenes have run.
// QApplication takes argc by reference and removes the options Qt knows, so the tour reads its
// arguments after that.
int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "home|captain|closed");
  if (!line) return 2;
  const QDir& out = line->out;
  const auto wanted = [&line](const char* scene) { return line->wanted(scene); };

  screenshots::startTourAssets();
  RidesTour tour(out);

  if (wanted("home")) {
    tour.run(QStringLiteral("/customer/home"), [&](KivoApp&, KivoSettingsController& settings) {
      for (const char* place : {"tanta", "cairo"}) {
        const bool cairo = QByteArray(place) == "cairo";
        // The place is given in Arabic in both languages. Cairo serves as its own last argument,
        // while Tanta is paired with the name of its governorate.
        test::runTask(settings.setCustomerLocation(cairo ? QStringLiteral("القاهرة") : QStringLiteral("طنطا"), std::nullopt,
                                                   std::nullopt, std::nullopt,
                                                   cairo ? QStringLiteral("القاهرة") : QStringLiteral("الغربية")));
        settle(1200);
        for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
          screenshots::switchLiveLook(settings, look);
          settle(900);
          screenshots::saveWholeScreen(out, QStringLiteral("rides_home_%1_%2").arg(QLatin1String(place), look.suffix()));
        }
        screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
      }
    });
  }
  if (wanted("captain")) {
    // The folder and the picker are declared outside the tour because the application uses them
    // throughout it. The picker goes first on leaving the block, then the folder with its files.
    QTemporaryDir pictures;
    screenshots::TourImagePicker gallery(pictures.path());
    ImagePicker::setCurrent(&gallery);
    tour.run(QStringLiteral("/customer/home"), [&](KivoApp& app, KivoSettingsController& settings) {
      test::runTask(settings.setCustomerLocation(QStringLiteral("القاهرة"), QStringLiteral("مصر الجديدة"), std::nullopt,
                                                 std::nullopt, QStringLiteral("القاهرة")));
      settle(1200);
      // Looked up on each call instead of being kept, since navigation can put another frame in
      // place; the cast gives null when the current one is not a customer shell.
      const auto shell = [&app]() {
        auto* view = app.findChild<RouterView*>();
        return view ? qobject_cast<CustomerShell*>(view->currentShellFrame()) : nullptr;
      };
      // The optional step runs after the switch has settled and just before the picture, so a
      // drawer or scroll position is set in that look's own layout. The first look is restored at
      // the end, which gives the following step a known start.
      const auto eachLook = [&](const QString& name, const std::function<void()>& before = {}) {
        for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
          screenshots::switchLiveLook(settings, look);
          settle(900);
          if (before) before();
          screenshots::saveWholeScreen(out, name + look.suffix());
        }
        screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
        settle(600);
      };
      const auto openDrawer = [&] {
        if (CustomerShell* frame = shell()) frame->openDrawer();
        settle(600);
      };
      const auto closeDrawer = [&] {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &app, Qt::Key_Escape);
        settle(500);
      };
      eachLook(QStringLiteral("captain_drawer_before_"), [&] { openDrawer(); });
      // The round of looks has just ended with another switch, and shownChild sees only visible
      // widgets, so the drawer is opened again before its entry is searched for.
      openDrawer();
      if (auto* join = shownChild<QPushButton>(QStringLiteral("drawerItem:/customer/register-captain"))) {
        join->click();
      } else {
        // Without the entry, the drawer is closed and the route pushed directly, so the form
        // pictures can still be taken.
        closeDrawer();
        app.router()->push(QStringLiteral("/customer/register-captain"));
      }
      settle(1500);
      eachLook(QStringLiteral("captain_form_top_"), [] { scrollFormTo(0); });

      const std::pair<const char*, const char*> typed[] = {{"captainVehicleModel", "Hyundai Verna"},
                                                           {"captainModelYear", "2020"},
                                                           {"captainVehicleColor", "أبيض"},
                                                           {"captainPlateNumber", "ق ص ع 1234"},
                                                           {"captainNationalId", "29801011234567"},
                                                           {"captainPhone", "01012345678"}};
      for (const auto& [name, value] : typed) {
        // The values hold Arabic text and are decoded as UTF-8; the object names are plain ASCII.
        if (auto* edit = shownChild<QLineEdit>(QString::fromLatin1(name))) edit->setText(QString::fromUtf8(value));
      }
      // click() works on buttons outside the viewport too, so this position only decides which
      // part of the form is seen behind the picker.
      scrollFormTo(0.45);
      settle(300);
      for (const char* name : {"captainDrivingLicenceExpiry", "captainVehicleLicenceExpiry"}) {
        if (auto* button = shownChild<QPushButton>(QString::fromLatin1(name))) button->click();
        settle(700);
        // Both dates are filled, but only the first picker is photographed. Wrapping the name in a
        // QByteArray compares the text and not the pointers.
        if (QByteArray(name) == "captainDrivingLicenceExpiry") {
          // The picker over the form, in every look, then the day it opened at is taken.
          for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
            screenshots::switchLiveLook(settings, look);
            settle(900);
            screenshots::saveWholeScreen(out, QStringLiteral("captain_date_picker_") + look.suffix());
          }
          screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
          settle(600);
        }
        if (auto* ok = shownChild<QPushButton>(QStringLiteral("datePickerOk"))) ok->click();
        settle(500);
      }
      for (const char* name : {"captainPersonalPhoto", "captainNationalIdFront", "captainNationalIdBack",
                               "captainDrivingLicence", "captainVehicleLicence", "captainVehiclePhoto"}) {
        // Each button is named after its field, as in "captainPersonalPhotoPick", and the picker
        // installed above supplies the image.
        if (auto* pick = shownChild<QPushButton>(QString::fromLatin1(name) + QStringLiteral("Pick"))) pick->click();
        settle(250);
      }
      if (auto* agree = shownChild<QCheckBox>(QStringLiteral("captainAgree"))) agree->setChecked(true);
      eachLook(QStringLiteral("captain_form_filled_"), [] { scrollFormTo(0.62); });
      // The terms are ticked and the documents chosen by now, so the application can be sent; the
      // long wait after the click leaves time for the reply and the next page.
      scrollFormTo(1);
      if (auto* submit = shownChild<QPushButton>(QStringLiteral("captainSubmit"))) submit->click();
      settle(2500);
      eachLook(QStringLiteral("captain_submitted_"));
      if (auto* home = shownChild<QPushButton>(QStringLiteral("captainReturnHome"))) home->click();
      settle(2000);
      eachLook(QStringLiteral("captain_drawer_after_"), [&] { openDrawer(); });
    });
    // Cleared before the block ends, because the current picker is a pointer to the local object
    // about to be destroyed.
    ImagePicker::setCurrent(nullptr);
  }
  if (wanted("closed")) {
    // Rides stay enabled and only registration is turned off, so the page shows that case alone.
    // The answer stays on the shared service, which is why this scene comes after the others.
    tour.m_service.on("GET", QStringLiteral("/api/customer/rides/status"), [](const test::RecordedRequest&) {
      return test::FakeResponse::json(200, Json{{"is_enabled", true}, {"allow_captain_registration", false}});
    });
    tour.run(QStringLiteral("/customer/home"), [&](KivoApp& app, KivoSettingsController& settings) {
      app.router()->push(QStringLiteral("/customer/register-captain"));
      settle(1500);
      for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
        screenshots::switchLiveLook(settings, look);
        settle(900);
        screenshots::saveWholeScreen(out, QStringLiteral("captain_closed_") + look.suffix());
      }
    });
  }
  return 0;
}

}  // namespace kivo_shots::rides_screenshots
