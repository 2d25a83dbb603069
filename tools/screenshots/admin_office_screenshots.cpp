// The administrators' page of one delivery office and the settlements of every office over the
// demo service, in English and Arabic, light and dark, at 1280 x 720. Saves:
//   office_overview_<look>.png       /admin/delivery-offices/7: header, figures, tabs, overview
//   office_stores_<look>.png         the same, scrolled to the linked stores
//   office_narrow_<look>.png         the overview in a window 860 wide
//   office_drivers_<look>.png        the Drivers tab
//   office_staff_<look>.png          the Staff tab
//   office_orders_<look>.png         the Orders tab
//   office_settlements_<look>.png    the Settlements tab
//   office_charging_<look>.png       the Charging Log tab
//   office_add_member_<look>.png     the add member dialog (from the Drivers tab)
//   office_account_picker_<look>.png its account search
//   office_attach_store_<look>.png   the attach store dialog
//   office_wallet_<look>.png         the wallet dialog of the first driver, as a deduction
//   settlements_<look>.png           /admin/delivery-office-settlements: filters, figures, accounts
//   settlements_tables_<look>.png    the same, scrolled to the history and the daily roll-up
//   settlements_close_out_<look>.png the close-out dialog of the first open account
// where <look> is "<en|ar>_<light|dark>". Run it under a display of at least 1280 x 800:
// admin_office_screenshots <outDir> [office|tabs|dialogs|settlements...].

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

using namespace kivo;

namespace {

using screenshots::settle;

void scrollOfficePagesTo(double fraction) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>(QStringLiteral("dashboardPageScroll"))) {
      if (!scroll->isVisible()) continue;
      scroll->verticalScrollBar()->setValue(int(scroll->verticalScrollBar()->maximum() * fraction));
    }
  }
}

// Clicks the first visible, enabled button of that name, in the newest window first.
void pressOfficeButton(const QString& name) {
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

// Scrolls the page so the widget of that name sits at the top of the view.
void scrollOfficePagesToWidget(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>(QStringLiteral("dashboardPageScroll"))) {
      QWidget* target = scroll->isVisible() && scroll->widget() ? scroll->widget()->findChild<QWidget*>(name) : nullptr;
      if (target && target->isVisible()) scroll->verticalScrollBar()->setValue(target->mapTo(scroll->widget(), QPoint(0, 0)).y() - 8);
    }
  }
}

void openOfficeTab(int index) {
  pressOfficeButton(QStringLiteral("adminOfficeTab%1").arg(index));
  settle(400);
  scrollOfficePagesToWidget(QStringLiteral("adminOfficeTabs"));
}

class OfficeTour {
public:
  OfficeTour(QDir out, test::FakeService& service) : m_out(std::move(out)) {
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

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "office|tabs|dialogs|settlements");
  if (!line) return 2;
  screenshots::startTourAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);
  OfficeTour tour(line->out, service);
  const QString office = QStringLiteral("/admin/delivery-offices/7");
  if (line->wanted("office")) {
    tour.run(office, 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_overview_"), [] { scrollOfficePagesTo(0); });
      tour.eachLook(settings, QStringLiteral("office_stores_"), [] { scrollOfficePagesTo(1); });
    });
    tour.run(office, 860, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_narrow_"), [] { scrollOfficePagesTo(0); }, 860);
    });
  }
  if (line->wanted("tabs")) {
    tour.run(office, 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_drivers_"), [] { openOfficeTab(1); });
      tour.eachLook(settings, QStringLiteral("office_staff_"), [] { openOfficeTab(2); });
      tour.eachLook(settings, QStringLiteral("office_orders_"), [] { openOfficeTab(3); });
      tour.eachLook(settings, QStringLiteral("office_settlements_"), [] { openOfficeTab(4); });
      tour.eachLook(settings, QStringLiteral("office_charging_"), [] { openOfficeTab(5); });
    });
  }
  if (line->wanted("dialogs")) {
    tour.run(office, 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("office_add_member_"), [] {
        openOfficeTab(1);
        pressOfficeButton(QStringLiteral("adminOfficeAddMember"));
      });
      tour.eachLook(settings, QStringLiteral("office_account_picker_"), [] {
        openOfficeTab(1);
        pressOfficeButton(QStringLiteral("adminOfficeAddMember"));
        settle(600);
        pressOfficeButton(QStringLiteral("adminAddMemberAccountSearch"));
      });
      tour.eachLook(settings, QStringLiteral("office_attach_store_"), [] { pressOfficeButton(QStringLiteral("adminOfficeAttachStore")); });
      tour.eachLook(settings, QStringLiteral("office_wallet_"), [] {
        openOfficeTab(1);
        pressOfficeButton(QStringLiteral("adminOfficeMemberTopUp"));
        settle(600);
        pressOfficeButton(QStringLiteral("adminWalletModeDeduct"));
      });
    });
  }
  if (line->wanted("settlements")) {
    tour.run(QStringLiteral("/admin/delivery-office-settlements"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("settlements_"), [] { scrollOfficePagesTo(0); });
      tour.eachLook(settings, QStringLiteral("settlements_tables_"), [] { scrollOfficePagesTo(0.55); });
      tour.eachLook(settings, QStringLiteral("settlements_close_out_"), [] { pressOfficeButton(QStringLiteral("adminOfficeAccountMark")); });
    });
  }
  return 0;
}
