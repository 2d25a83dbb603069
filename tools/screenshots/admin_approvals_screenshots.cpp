// The administrator's approvals, activity log and home page editor over the demo service, in
// English and Arabic, light and dark. Saves:
//   pending_<look>.png            /admin/pending as a table
//   pending_cards_<look>.png      the same in a window 700 wide (cards, no switch)
//   pending_confirm_<look>.png    the approval question of a pending seller
//   audit_<look>.png              /admin/audit-logs
//   audit_cards_<look>.png        the log as cards
//   audit_details_<look>.png      the details of the broadcast request
//   home_content_<look>.png       /admin/home-content, the banners filtered to Cairo
//   home_sections_<look>.png      the sections tab
//   home_banner_editor_<look>.png the banner editor of the first banner
//   home_section_editor_<look>.png the section editor of the first section
// where <look> is "<en|ar>_<light|dark>". Run it under a display of 1280 x 800:
// admin_approvals_screenshots <outDir> [pending|audit|home...].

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
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace kivo_shots::admin_approvals_screenshots {

using namespace kivo;

namespace {

using screenshots::settle;

// The first visible button of that name in any window.
QAbstractButton* approvalsButton(const char* name, int index = 0) {
  int seen = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QAbstractButton* button : top->findChildren<QAbstractButton*>(QString::fromLatin1(name))) {
      if (button->isVisible() && seen++ == index) return button;
    }
  }
  return nullptr;
}

void approvalsPress(const char* name, int index = 0) {
  if (QAbstractButton* button = approvalsButton(name, index)) button->click();
  settle(900);
}

class ApprovalsTour {
public:
  ApprovalsTour(QDir out, test::FakeService& service) : m_out(std::move(out)) {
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
      app.setGeometry(0, 0, width, 800);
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

  // One shot per look; `before` opens what the shot shows, `after` closes it again.
  void eachLook(KivoSettingsController& settings, const QString& name, const std::function<void()>& before = {},
                int width = 1280) {
    for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
      screenshots::switchLiveLook(settings, look);
      settle(2000);
      if (before) before();
      settle(800);
      const QString path = m_out.filePath(name + look.suffix() + QStringLiteral(".png"));
      QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, width, 800).save(path);
      std::printf("%s\n", qPrintable(path));
      screenshots::closeVisibleDialogs();
      settle(400);
    }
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
  const auto line = screenshots::readTourCommandLine(argc, argv, "pending|audit|home");
  if (!line) return 2;
  screenshots::startTourAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);
  ApprovalsTour tour(line->out, service);

  if (line->wanted("pending")) {
    tour.run(QStringLiteral("/admin/pending"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("pending_"));
      tour.eachLook(settings, QStringLiteral("pending_confirm_"), [] { approvalsPress("pendingApprove"); });
    });
    tour.run(QStringLiteral("/admin/pending"), 700, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("pending_cards_"), {}, 700);
    });
  }
  if (line->wanted("audit")) {
    tour.run(QStringLiteral("/admin/audit-logs"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("audit_"));
      tour.eachLook(settings, QStringLiteral("audit_details_"), [] { approvalsPress("auditView", 0); });
      approvalsPress("adminViewToggle_cards");
      tour.eachLook(settings, QStringLiteral("audit_cards_"), [] {
        if (QAbstractButton* cards = approvalsButton("adminViewToggle_cards")) cards->click();
      });
    });
  }
  if (line->wanted("home")) {
    tour.run(QStringLiteral("/admin/home-content"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("home_content_"), [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          for (QComboBox* box : top->findChildren<QComboBox*>(QStringLiteral("homeFilterGovernorate"))) {
            if (box->isVisible() && box->currentIndex() == 0) box->setCurrentIndex(1);
          }
        }
      });
      tour.eachLook(settings, QStringLiteral("home_banner_editor_"), [] { approvalsPress("homeTileEdit", 0); });
      approvalsPress("homeTabSections");
      tour.eachLook(settings, QStringLiteral("home_sections_"), [] { approvalsPress("homeTabSections"); });
      tour.eachLook(settings, QStringLiteral("home_section_editor_"), [] {
        approvalsPress("homeTabSections");
        approvalsPress("homeTileEdit", 0);
      });
    });
  }
  return 0;
}

}  // namespace kivo_shots::admin_approvals_screenshots
