// The administrators' staff users, roles, governorates and governorate administrators over the
// demo service, in English and Arabic, light and dark, at 1280 x 720. Saves:
//   users_<look>.png               /admin/users: search and the table of accounts
//   users_cards_<look>.png         the same in a window 700 wide (cards)
//   user_form_<look>.png           the user form of a new account with an administration role
//   user_role_<look>.png           the add role dialog of the first row that can take one
//   user_wallet_<look>.png         the wallet dialog of the first seller or delivery row
//   roles_<look>.png               /admin/roles: the role cards
//   role_permissions_<look>.png    the permissions editor of the first role
//   governorates_<look>.png        /admin/governorates: figures, search and the cards, Cairo open
//   governorate_assign_<look>.png  the assignment dialog listing existing users
//   governorate_city_<look>.png    the add city dialog
//   governorate_admins_<look>.png  /admin/governorate-admins: tiles and the administrators
// where <look> is "<en|ar>_<light|dark>". Run it under a display of at least 1280 x 800:
// admin_staff_regions_screenshots <outDir> [users|roles|governorates|admins...].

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

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace kivo_shots::admin_staff_regions_screenshots {

using namespace kivo;

namespace {

using screenshots::settle;

// Clicks the first visible, enabled button of that name, in the newest window first.
void pressStaffRegionsButton(const QString& name) {
  const QWidgetList tops = QApplication::topLevelWidgets();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    if (!(*it)->isVisible()) continue;
    for (QAbstractButton* button : (*it)->findChildren<QAbstractButton*>(name)) {
      if (button->isVisible() && button->isEnabled()) {
        button->click();
        return;
      }
    }
  }
}

class StaffRegionsTour {
public:
  StaffRegionsTour(QDir out, test::FakeService& service) : m_out(std::move(out)) {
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
  const auto line = screenshots::readTourCommandLine(argc, argv, "users|roles|governorates|admins");
  if (!line) return 2;
  screenshots::startTourAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);
  StaffRegionsTour tour(line->out, service);
  if (line->wanted("users")) {
    tour.run(QStringLiteral("/admin/users"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("users_"));
      tour.eachLook(settings, QStringLiteral("user_form_"), [] {
        pressStaffRegionsButton(QStringLiteral("adminUsersCreate"));
        settle(600);
        pressStaffRegionsButton(QStringLiteral("adminUserFormRole_governorate_admin"));
      });
      tour.eachLook(settings, QStringLiteral("user_role_"), [] { pressStaffRegionsButton(QStringLiteral("adminUsersAddRole")); });
      tour.eachLook(settings, QStringLiteral("user_wallet_"), [] { pressStaffRegionsButton(QStringLiteral("adminUsersTopup")); });
    });
    tour.run(QStringLiteral("/admin/users"), 700, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("users_cards_"), {}, 700);
    });
  }
  if (line->wanted("roles")) {
    tour.run(QStringLiteral("/admin/roles"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("roles_"));
      tour.eachLook(settings, QStringLiteral("role_permissions_"), [] { pressStaffRegionsButton(QStringLiteral("adminRolePermissions")); });
    });
  }
  if (line->wanted("governorates")) {
    tour.run(QStringLiteral("/admin/governorates"), 1280, [&](KivoSettingsController& settings) {
      pressStaffRegionsButton(QStringLiteral("adminGovernorateExpand"));
      settle(400);
      tour.eachLook(settings, QStringLiteral("governorates_"));
      tour.eachLook(settings, QStringLiteral("governorate_assign_"), [] {
        pressStaffRegionsButton(QStringLiteral("adminGovernorateAssign"));
        settle(600);
        pressStaffRegionsButton(QStringLiteral("adminAssignModeExisting"));
      });
      tour.eachLook(settings, QStringLiteral("governorate_city_"), [] { pressStaffRegionsButton(QStringLiteral("adminGovernorateAddCity")); });
    });
  }
  if (line->wanted("admins")) {
    tour.run(QStringLiteral("/admin/governorate-admins"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("governorate_admins_"));
    });
  }
  return 0;
}

}  // namespace kivo_shots::admin_staff_regions_screenshots
