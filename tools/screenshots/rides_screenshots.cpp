// Runs the whole program (the real root view and composition root) against the demo service as the
// demo customer and saves:
//   rides_home_<place>_<look>.png    the customer home where rides are offered ("cairo") and where
//                                    they are not ("tanta")
// where <look> is "<en|ar>_<light|dark>", reached by live switches from English light.
// Run it under a display of 1280 x 800: rides_screenshots <outDir> [scene...].

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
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

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <functional>

using namespace kivo;

namespace {

struct RidesLook {
  bool arabic;
  bool dark;
  QString suffix() const { return QStringLiteral("%1_%2").arg(arabic ? "ar" : "en", dark ? "dark" : "light"); }
};

const RidesLook kRidesLooks[] = {{false, false}, {false, true}, {true, true}, {true, false}};

void settle(int ms = 700) { QTest::qWait(ms); }

void saveRidesScreen(const QDir& out, const QString& name) {
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
  shot.copy(0, 0, 1280, 800).save(out.filePath(name + QStringLiteral(".png")));
  std::printf("%s\n", qPrintable(out.filePath(name + QStringLiteral(".png"))));
}

void switchRidesLook(KivoSettingsController& settings, const RidesLook& look) {
  test::runTask(settings.setLocalePreference(look.arabic ? KivoLocalePreference::ar : KivoLocalePreference::en));
  test::runTask(settings.setThemePreference(look.dark ? KivoThemePreference::dark : KivoThemePreference::light));
}

class RidesTour {
public:
  explicit RidesTour(QDir out) : m_out(std::move(out)) {
    m_service.start();
    test::installDemoData(m_service);
    const QString bundle = m_home.path() + QStringLiteral("/bundle");
    QDir().mkpath(bundle + QStringLiteral("/assets"));
    QFile config(bundle + QStringLiteral("/assets/config.json"));
    if (config.open(QIODevice::WriteOnly)) {
      config.write(QStringLiteral("{\"apiBaseUrl\": \"%1\"}").arg(m_service.apiBaseUrl()).toUtf8());
    }
    config.close();
    RuntimeConfig::setAssetFolder(bundle);
  }

  // Signs the demo customer in, shows `location` and runs `visit` with the app and the settings.
  void run(const QString& location, const std::function<void(KivoApp&, KivoSettingsController&)>& visit) {
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    auto controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoCustomerEmail), QStringLiteral("demo1234"), true));
    KivoAppOptions options;
    options.registerUrlScheme = []() -> QCoro::Task<void> { co_return; };
    options.playNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
    options.stopNewOrderAlert = []() -> QCoro::Task<void> { co_return; };
    options.startPushService = false;
    options.startLinkHandling = false;
    KivoSettingsController& settings = *controller->settings();
    switchRidesLook(settings, kRidesLooks[0]);
    {
      KivoApp app(controller, nullptr, std::move(options));
      app.setGeometry(0, 0, 1280, 800);
      app.show();
      settle();
      app.router()->go(location);
      settle(1500);
      visit(app, settings);
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
      }
      settle(200);
    }
    test::runTask(controller->auth()->logout());
    settle(200);
  }

  QDir m_out;
  test::TempHome m_home;
  test::FakeService m_service;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <outDir> [home...]\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  QStringList scenes;
  for (int i = 2; i < argc; ++i) scenes << QString::fromLocal8Bit(argv[i]);
  const auto wanted = [&scenes](const char* scene) { return scenes.isEmpty() || scenes.contains(QLatin1String(scene)); };

  const QString assets = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/kivo_assets"));
  registerBundledFonts(assets);
  EngineBinding::initForTests(nullptr, assets);
  RidesTour tour(out);

  if (wanted("home")) {
    tour.run(QStringLiteral("/customer/home"), [&](KivoApp&, KivoSettingsController& settings) {
      for (const char* place : {"tanta", "cairo"}) {
        const bool cairo = QByteArray(place) == "cairo";
        test::runTask(settings.setCustomerLocation(cairo ? QStringLiteral("القاهرة") : QStringLiteral("طنطا"), std::nullopt,
                                                   std::nullopt, std::nullopt,
                                                   cairo ? QStringLiteral("القاهرة") : QStringLiteral("الغربية")));
        settle(1200);
        for (const RidesLook& look : kRidesLooks) {
          switchRidesLook(settings, look);
          settle(900);
          saveRidesScreen(out, QStringLiteral("rides_home_%1_%2").arg(QLatin1String(place), look.suffix()));
        }
        switchRidesLook(settings, kRidesLooks[0]);
      }
    });
  }
  return 0;
}
