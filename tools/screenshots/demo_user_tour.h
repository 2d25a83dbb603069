#pragma once

// A tour of the whole program (the real root view and composition root) over the demo service as
// one demo user: `run` signs the user in, opens a location in a window of a given width and visits
// it, then signs out; `eachLook` saves the screen in the four looks, reached by live switches from
// English light. The demo service keeps its changes from one run to the next.

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "live_tour.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <functional>

namespace kivo::screenshots {

class DemoUserTour {
public:
  DemoUserTour(QDir out, const char* email) : m_out(std::move(out)), m_email(QString::fromLatin1(email)) {
    m_service.start();
    test::installDemoData(m_service);
    useDemoService(m_home.path(), m_service.apiBaseUrl());
  }

  void run(const QString& location, const std::function<void(KivoApp&, KivoSettingsController&)>& visit, int width = 1280) {
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    auto controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(m_email, QString::fromLatin1(test::kDemoPassword), true));
    KivoSettingsController& settings = *controller->settings();
    switchLiveLook(settings, kLiveLooks[0]);
    {
      KivoApp app(controller, nullptr, tourAppOptions());
      // 800 high, or the screen's height on a shorter one (1280 x 720), so that nothing is below it.
      app.setGeometry(0, 0, width, std::min(800, QGuiApplication::primaryScreen()->availableGeometry().height()));
      app.show();
      settle();
      app.router()->go(location);
      settle(2500);
      visit(app, settings);
      closeVisibleDialogs();
    }
    test::runTask(controller->auth()->logout());
    settle(200);
  }

  // The demo service, for a scene that makes one of its answers fail.
  test::FakeService& service() { return m_service; }

  // Saves the screen as <name><look> in each look; `before` runs after each switch (opening a
  // dialog, scrolling), and open dialogs are closed after each picture when `closeDialogs`.
  void eachLook(KivoSettingsController& settings, const QString& name, const std::function<void()>& before = {},
                bool closeDialogs = false) {
    for (const LiveLook& look : kLiveLooks) {
      switchLiveLook(settings, look);
      settle(2500);
      if (before) before();
      settle(800);
      saveWholeScreen(m_out, name + look.suffix());
      if (closeDialogs) closeVisibleDialogs();
    }
    switchLiveLook(settings, kLiveLooks[0]);
    settle(700);
  }

private:
  QDir m_out;
  QString m_email;
  test::TempHome m_home;
  test::FakeService m_service;
};

}  // namespace kivo::screenshots
