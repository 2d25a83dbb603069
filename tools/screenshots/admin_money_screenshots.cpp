// The administrators' money and inbox pages over the demo service, in English and Arabic, light
// and dark, at 1280 x 720. Saves:
//   review_<look>.png            /admin/broadcast scrolled to the review of the requests
//   review_log_<look>.png        the same, scrolled to the log at its end
//   revenue_<look>.png           /admin/revenue, the figures and summary cards
//   revenue_lists_<look>.png     the same, scrolled to the top sellers and recent orders
//   finance_<look>.png           /admin/finance, the table of top-ups
//   finance_end_<look>.png       the same, scrolled sideways to the rows' actions
//   finance_confirm_<look>.png   the confirm dialog of the first pending top-up
//   finance_cards_<look>.png     the list in a window 860 wide, as cards
//   contact_<look>.png           /admin/contact, the inbox table
//   contact_message_<look>.png   the dialog of the message holding markup
//   contact_cards_<look>.png     the inbox in a window 700 wide, as cards
//   rewards_<look>.png           /admin/rewards-settings
//   rewards_save_<look>.png      the same, scrolled to the coupon value and the save button
// where <look> is "<en|ar>_<light|dark>". Run it under a display of at least 1280 x 800:
// admin_money_screenshots <outDir> [review|revenue|finance|contact|rewards...].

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
#include <QTextEdit>

#include <functional>

namespace kivo_shots::admin_money_screenshots {

using namespace kivo;

namespace {

using screenshots::settle;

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

void scrollMoneyPagesTo(double fraction) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QScrollArea* scroll : top->findChildren<QScrollArea*>(QStringLiteral("dashboardPageScroll"))) {
      if (!scroll->isVisible()) continue;
      scroll->verticalScrollBar()->setValue(int(scroll->verticalScrollBar()->maximum() * fraction));
    }
  }
}

// Presses the first visible button `name` that is enabled.
void pressFirstEnabled(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QPushButton* button : top->findChildren<QPushButton*>(QString::fromLatin1(name))) {
      if (button->isVisible() && button->isEnabled()) {
        button->click();
        return;
      }
    }
  }
}

// Switches the finance list to cards.
void showFinanceCards() {
  if (QPushButton* cards = visibleNamed<QPushButton>("adminViewToggle_cards")) cards->click();
}

class MoneyTour {
public:
  MoneyTour(QDir out, test::FakeService& service) : m_out(std::move(out)), m_service(service) {
    screenshots::useDemoService(m_home.path(), service.apiBaseUrl());
  }

  QString host() const { return m_service.baseUrl(); }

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
  test::FakeService& m_service;
  test::TempHome m_home;
};

}  // namespace

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "review|revenue|finance|contact|rewards");
  if (!line) return 2;
  screenshots::startTourAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);
  MoneyTour tour(line->out, service);
  if (line->wanted("review")) {
    tour.run(QStringLiteral("/admin/broadcast"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("review_"), [] { scrollMoneyPagesTo(0.55); });
      tour.eachLook(settings, QStringLiteral("review_log_"), [] { scrollMoneyPagesTo(1); });
    });
  }
  if (line->wanted("revenue")) {
    tour.run(QStringLiteral("/admin/revenue"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("revenue_"), [] { scrollMoneyPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("revenue_lists_"), [] { scrollMoneyPagesTo(0.8); });
    });
  }
  if (line->wanted("finance")) {
    tour.run(QStringLiteral("/admin/finance"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("finance_"), [] { scrollMoneyPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("finance_end_"), [] {
        scrollMoneyPagesTo(0);
        screenshots::scrollTablesToTheirEnd();
      });
      tour.eachLook(settings, QStringLiteral("finance_confirm_"), [] { pressFirstEnabled("adminTopupConfirm"); });
    });
    tour.run(QStringLiteral("/admin/finance"), 860, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("finance_cards_"), [] {
        showFinanceCards();
        scrollMoneyPagesTo(0.1);
      }, 860);
    });
  }
  if (line->wanted("contact")) {
    tour.run(QStringLiteral("/admin/contact"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("contact_"), [] { scrollMoneyPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("contact_message_"), [] {
        // The third message of the first page holds markup.
        int seen = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (!top->isVisible()) continue;
          for (QPushButton* view : top->findChildren<QPushButton*>(QStringLiteral("adminContactView"))) {
            if (view->isVisible() && ++seen == 3) {
              view->click();
              return;
            }
          }
        }
      });
    });
    tour.run(QStringLiteral("/admin/contact"), 700, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("contact_cards_"), [] { scrollMoneyPagesTo(0.1); }, 700);
    });
  }
  if (line->wanted("rewards")) {
    tour.run(QStringLiteral("/admin/rewards-settings"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("rewards_"), [] { scrollMoneyPagesTo(0); });
      tour.eachLook(settings, QStringLiteral("rewards_save_"), [] { scrollMoneyPagesTo(1); });
    });
  }
  return 0;
}

}  // namespace kivo_shots::admin_money_screenshots
