// Shows the login screen the way the application does (theme, bundled fonts, English then
// Arabic) over a local fake service and saves "<outDir>/login_en.png" and "<outDir>/login_ar.png".
// Run it under a display, e.g. `DISPLAY=:91 QT_QPA_PLATFORM=xcb kivo_login_screenshots /tmp/shots`.

#include "app/router/home_location.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_api_client.h"
#include "core/platform/engine_binding.h"
#include "core/settings/preferences.h"
#include "core/theme/kivo_theme.h"
#include "features/auth/data/auth_repository.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/screens/login_screen.h"
#include "support/fake_service.h"
#include "support/recording_navigator.h"
#include "support/temp_home.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

namespace kivo_shots::login_screenshots {

namespace {

using namespace kivo;

// The screen only navigates when a person signs in; the pictures need no router.
bool shoot(AuthController& auth, const QLocale& locale, const QString& file) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("Brevant Kivo"));
  test::RecordingNavigator navigator(QStringLiteral("/login"));  // the picture stays on the login page
  ScreenNavigator::attach(&window, &navigator);
  applyTheme(&window, KivoTheme::light(locale), locale);
  window.setLocale(locale);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new LoginScreen(LoginScreenDeps{auth, &homeLocationFor}, {}, false));
  window.resize(1280, 720);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  QTest::qWait(400);  // layout settles and the first frames are painted
  const QPixmap picture = window.screen()->grabWindow(window.winId());
  return !picture.isNull() && picture.save(file);
}

}  // namespace

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <outDir>\n", argv[0]);
    return 2;
  }
  const QString outDir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(outDir);

  test::TempHome home;  // private preferences: the pictures never touch the user's own
  Preferences::resetInstanceForTests();
  const QString assets = QCoreApplication::applicationDirPath() + QStringLiteral("/data/kivo_assets");
  EngineBinding::initForTests(nullptr, assets);
  registerBundledFonts(assets);

  test::FakeService service;
  if (!service.start()) return 1;
  KivoApiClientOptions options;
  options.apiBaseUrl = QUrl(service.apiBaseUrl());
  options.backendBaseUri = QUrl(service.baseUrl());
  options.languageCode = [] { return QStringLiteral("en"); };
  options.accessToken.token = []() -> std::optional<QString> { return std::nullopt; };
  options.accessToken.clear = []() -> QCoro::Task<void> { co_return; };
  options.supportFolder = home.dataDir();
  auto client = KivoApiClient::createWith(std::move(options));
  AuthRepository repository(client->httpClient(), [&client] { return client->clearPersistedSession(); });
  AuthControllerOptions authOptions;
  authOptions.backendBase = QUrl(service.baseUrl());
  authOptions.firebaseSignOut = []() -> QCoro::Task<void> { co_return; };
  AuthController auth(repository, std::move(authOptions));

  const bool english = shoot(auth, QLocale(QLocale::English, QLocale::UnitedStates), outDir + QStringLiteral("/login_en.png"));
  const bool arabic = shoot(auth, QLocale(QLocale::Arabic, QLocale::Egypt), outDir + QStringLiteral("/login_ar.png"));
  return english && arabic ? 0 : 1;
}

}  // namespace kivo_shots::login_screenshots
