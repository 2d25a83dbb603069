// Shows the customer frame with its drawer open and the not-served view, in English and Arabic,
// light and dark, and saves "<outDir>/customer_shell_drawer_<en|ar>_<light|dark>.png" and
// "<outDir>/unserved_area_<en|ar>_<light|dark>.png".
// Run it under a display: customer_shell_screenshots <outDir>.

#include "app/router/app_router.h"
#include "app/router/router_view.h"
#include "core/settings/kivo_settings_controller.h"
#include "core/settings/preferences.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/kivo_drawer.h"
#include "features/customer/presentation/customer_routes.h"
#include "features/customer/presentation/customer_shared/unserved_area_view.h"
#include "features/customer/presentation/customer_shell.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace kivo_shots::customer_shell_screenshots {

using namespace kivo;

// The parts that don't depend on the look (fonts, settings with a saved customer location, the
// fake service and its HTTP client) are set up once and shared by all four passes. The router, the
// view and the plain frame are built anew in each pass, after the process-wide palette, default
// locale and layout direction have been set, so no widget has to be restyled from one look to the
// next. Each picture is grabbed after a fixed wait that keeps the event loop running, which lets
// the widgets lay out and paint.
int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(outDir);
  registerBundledFonts(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/kivo_assets")));
  // The folder is removed with its contents on destruction, which keeps this run's settings apart
  // from the user's own. It is declared before the store and the settings so that it outlives
  // both.
  QTemporaryDir home;
  Preferences store(home.filePath(QStringLiteral("prefs.ini")));
  auto settings = test::runTask(KivoSettingsController::create(store, QLocale("en")));
  test::runTask(settings->setCustomerLocation(QStringLiteral("مدينة نصر"), QStringLiteral("الحي السابع"), 30.05, 31.34,
                                              QStringLiteral("القاهرة")));
  test::FakeService service;
  service.start();
  auto http = test::makeTestHttpClient(service);

  for (const bool arabic : {false, true}) for (const bool dark : {false, true}) {
    const QLocale locale(arabic ? QLocale::Arabic : QLocale::English);
    const KivoTheme theme = dark ? KivoTheme::dark(locale) : KivoTheme::light(locale);
    QApplication::setPalette(theme.palette());
    // Arabic off and dark on gives "en_dark", which ends up in both file names of the pass.
    const QString suffix = QStringLiteral("%1_%2").arg(arabic ? "ar" : "en", dark ? "dark" : "light");
    QLocale::setDefault(locale);
    app.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    RouteTable table{RouteDef::statefulShell(
        QStringLiteral("customer"),
        [&](StatefulNavigationShell* shell, QWidget* child) {
          CustomerShellDeps deps;
          // A borrowed pointer: the settings are created outside the loop and so outlive each
          // pass's shell.
          deps.settings = settings.get();
          return new CustomerShell(shell, child, deps);
        },
        customerShellBranches())};
    AppRouter router(std::move(table), [](const RouteState&) { return std::optional<QString>(); },
                     QStringLiteral("/customer/home"));
    RouterView view(&router);
    applyTheme(&view, theme, locale);
    view.setLocale(locale);
    view.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    view.resize(1280, 800);
    view.show();
    QTest::qWait(400);
    // The cast gives null when the current frame is missing or of another type; the drawer is then
    // left alone and the view is still saved.
    if (auto* shell = qobject_cast<CustomerShell*>(view.currentShellFrame())) shell->openDrawer();
    QTest::qWait(300);
    view.grab().save(QDir(outDir).filePath(QStringLiteral("customer_shell_drawer_%1.png").arg(suffix)));

    QWidget frame;
    applyTheme(&frame, theme, locale);
    frame.setAutoFillBackground(true);
    frame.setLocale(locale);
    frame.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    frame.resize(900, 700);
    auto* unserved = new UnservedAreaView(QStringLiteral("6 أكتوبر"), std::nullopt, *http, nullptr, &frame);
    // The frame has no layout, so the child is given the frame's own 900 x 700 by hand to fill it.
    unserved->resize(900, 700);
    frame.show();
    QTest::qWait(500);
    frame.grab().save(QDir(outDir).filePath(QStringLiteral("unserved_area_%1.png").arg(suffix)));
  }
  return 0;
}

}  // namespace kivo_shots::customer_shell_screenshots
