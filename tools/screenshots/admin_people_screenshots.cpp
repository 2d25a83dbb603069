// The administrators' people pages over the demo service, in English and Arabic, light and dark,
// at 1280 x 720. Saves:
//   customers_list_<look>.png        /admin/customer, the table of the first page
//   customers_list_end_<look>.png    the same, scrolled sideways to the rows' actions
//   customers_cards_<look>.png       the list in a window 860 wide (cards)
//   customer_detail_<look>.png       /admin/customer/5003: header, figures and recent orders
//   customer_points_<look>.png       its Add Points dialog
//   broadcast_<look>.png             /admin/broadcast with a typed notification and its preview
//   broadcast_schedule_<look>.png    the same, scheduled, scrolled to the send buttons
//   profile_<look>.png               /admin/profile, the administrator's own account
//   profile_orders_<look>.png        the same, scrolled to the password and the latest orders
//   oversight_<tab>_<look>.png       /admin/governorate-admins/3101 on the tabs money, orders,
//                                    activity, offices, rides and drivers
//   oversight_blocked_<look>.png     3102, blocked, on its drivers tab
//   oversight_missing_<look>.png     an id the service does not know (404)
// where <look> is "<en|ar>_<light|dark>". Run it under a display of at least 1280 x 800:
// admin_people_screenshots <outDir> [customers|broadcast|profile|oversight...].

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
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>

#include <functional>

namespace kivo_shots::admin_people_screenshots {

using namespace kivo;

namespace {

using screenshots::settle;

// The first visible widget of this type and object name under the visible top-level windows, or
// null. Hidden matches are passed over, so a step never acts on a widget that is off screen. The
// callers test the result: when the widget is absent the step does nothing and the shot is still
// taken.
template <typename T>
T* visibleNamed(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (T* widget : top->findChildren<T*>(QString::fromLatin1(name))) {
      if (widget->isVisible()) return widget;
    }
  }
  return nullptr;
}

// The fraction applies to each page's own scroll range: with a maximum of 800, 0.25 gives 200. A
// page that fits its area has a maximum of 0 and stays where it is. The range is read at the
// moment of the call, so the page has to be laid out by then.
void scrollPeoplePagesTo(double fraction) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>(QStringLiteral("dashboardPageScroll"))) {
      if (!scroll->isVisible()) continue;
      scroll->verticalScrollBar()->setValue(int(scroll->verticalScrollBar()->maximum() * fraction));
    }
  }
}

// An absent or disabled button is skipped silently, so a wrong name shows up only in the picture.
void pressPeopleButton(const char* name) {
  if (QPushButton* button = visibleNamed<QPushButton>(name); button && button->isEnabled()) button->click();
}

// The object name says nothing about the widget's class, and QLineEdit, QPlainTextEdit and
// QTextEdit do not derive from one another, so each is looked up in turn. The text replaces what
// was there, so repeating the step for the next look does not append to it.
void typeInto(const char* name, const QString& text) {
  if (QLineEdit* line = visibleNamed<QLineEdit>(name)) {
    line->setText(text);
    return;
  }
  if (QPlainTextEdit* box = visibleNamed<QPlainTextEdit>(name)) {
    box->setPlainText(text);
    return;
  }
  if (QTextEdit* box = visibleNamed<QTextEdit>(name)) box->setPlainText(text);
}

// The index counts from 0. Choosing the tab that is already current changes nothing, so the step
// can be repeated for every look.
void showOversightTab(int index) {
  if (QTabBar* tabs = visibleNamed<QTabBar>("oversightTabs")) tabs->setCurrentIndex(index);
}

// Holds what all runs share: the output folder, the service and a temporary home. The controller,
// the session and the window belong to a single run().
class PeopleTour {
public:
  // Members are initialised before the body, so the home exists when its path is handed on. This
  // happens once, before run() creates a first controller.
  PeopleTour(QDir out, test::FakeService& service) : m_out(std::move(out)), m_service(service) {
    screenshots::useDemoService(m_home.path(), service.apiBaseUrl());
  }

  // The storage path of the broadcast picture is joined to this address, not to the API address
  // used in the constructor.
  QString host() const { return m_service.baseUrl(); }

  // Opens one page as the signed-in demo administrator and calls visit while the window is up.
  // visit normally consists of eachLook() calls on the settings it receives, which are valid only
  // during this call.
  void run(const QString& location, int width, const std::function<void(KivoSettingsController&)>& visit) {
    // This state is held outside the controller, so it is cleared before a new one is created;
    // otherwise the previous run could show through.
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    auto controller = test::runTask(KivoAppController::create());
    // The login is completed before the window exists, so the program starts with a session and
    // can open an administrator's page.
    test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoAdminEmail), QStringLiteral("demo1234"), true));
    KivoSettingsController& settings = *controller->settings();
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    {
      // The window lives only in this block, so it is gone before the logout below. The controller
      // is declared outside and outlives it.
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

  // Takes one picture per look. The order is: switch the look, wait, run the step, wait again,
  // grab. The step runs anew for each look, after the switch.
  void eachLook(KivoSettingsController& settings, const QString& name, const std::function<void()>& before = {}, int width = 1280) {
    for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
      // The step of the previous look may have left a dialog open, as with Add Points; it is
      // closed so that the step can open it afresh.
      screenshots::closeVisibleDialogs();
      screenshots::switchLiveLook(settings, look);
      settle(2000);
      if (before) before();
      settle(900);
      const QString path = m_out.filePath(name + look.suffix() + QStringLiteral(".png"));
      // Grabs the screen rather than the window, so a dialog with its own window is in the
      // picture. The crop relies on run() placing the window at 0, 0.
      QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, width, 720).save(path);
      std::printf("%s\n", qPrintable(path));
    }
    screenshots::closeVisibleDialogs();
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    settle(600);
  }

private:
  QDir m_out;
  test::FakeService& m_service;
  test::TempHome m_home;
};

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "customers|broadcast|profile|oversight");
  if (!line) return 2;
  screenshots::startTourAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);
  PeopleTour tour(line->out, service);
  if (line->wanted("customers")) {
    tour.run(QStringLiteral("/admin/customer"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("customers_list_"), [] { scrollPeoplePagesTo(0.25); });
      tour.eachLook(settings, QStringLiteral("customers_list_end_"), [] {
        scrollPeoplePagesTo(0.25);
        screenshots::scrollTablesToTheirEnd();
      });
    });
    // The width is given twice: run() sizes the window with it and eachLook() crops with it, so
    // both must be 860.
    tour.run(QStringLiteral("/admin/customer"), 860, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("customers_cards_"), [] { scrollPeoplePagesTo(0.1); }, 860);
    });
    tour.run(QStringLiteral("/admin/customer/5003"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("customer_detail_"), [] { scrollPeoplePagesTo(0); });
      tour.eachLook(settings, QStringLiteral("customer_points_"), [] { pressPeopleButton("adminCustomerAddPoints"); });
    });
  }
  if (line->wanted("broadcast")) {
    const QString picture = tour.host() + QStringLiteral("/storage/demo/banners/week.svg");
    tour.run(QStringLiteral("/admin/broadcast"), 1280, [&](KivoSettingsController& settings) {
      const auto compose = [picture] {
        typeInto("adminBroadcastTitle", QStringLiteral("عروض نهاية الأسبوع"));
        typeInto("adminBroadcastMessage", QStringLiteral("خصم 20% على كل الطلبات حتى منتصف الليل. استخدم الكود KIVO20."));
        typeInto("adminBroadcastLink", QStringLiteral("https://kivo.example/offers"));
        typeInto("adminBroadcastImageUrl", picture);
      };
      tour.eachLook(settings, QStringLiteral("broadcast_"), [compose] {
        compose();
        scrollPeoplePagesTo(0);
      });
      tour.eachLook(settings, QStringLiteral("broadcast_schedule_"), [compose] {
        compose();
        pressPeopleButton("adminBroadcastSendLater");
        scrollPeoplePagesTo(1);
      });
    });
  }
  if (line->wanted("profile")) {
    tour.run(QStringLiteral("/admin/profile"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("profile_"), [] { scrollPeoplePagesTo(0); });
      tour.eachLook(settings, QStringLiteral("profile_orders_"), [] { scrollPeoplePagesTo(1); });
    });
  }
  if (line->wanted("oversight")) {
    tour.run(QStringLiteral("/admin/governorate-admins/3101"), 1280, [&](KivoSettingsController& settings) {
      // The numbers are positions in the page's tab bar and must follow it if tabs are added or
      // moved. Each name becomes part of the file name, as in oversight_money_en_light.png.
      const std::pair<const char*, int> tabs[] = {{"money", 0}, {"orders", 1}, {"activity", 4},
                                                  {"offices", 5}, {"rides", 6}, {"drivers", 7}};
      for (const auto& [name, index] : tabs) {
        const int tab = index;
        tour.eachLook(settings, QStringLiteral("oversight_%1_").arg(QLatin1String(name)), [tab] { showOversightTab(tab); });
      }
    });
    tour.run(QStringLiteral("/admin/governorate-admins/3102"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("oversight_blocked_"), [] { showOversightTab(7); });
    });
    tour.run(QStringLiteral("/admin/governorate-admins/9999"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("oversight_missing_"), [] { showOversightTab(1); });
    });
  }
  return 0;
}

}  // namespace kivo_shots::admin_people_screenshots
