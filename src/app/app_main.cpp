#include "app/app_main.h"

#include "app/bootstrap/bootstrap_loading_screen.h"
#include "app/bootstrap/kivo_bootstrap_app.h"
#include "app/deep_links/link_handover_start.h"
#include "app/platform_packages.h"
#include "core/config/app_instance.h"
#include "core/config/runtime_config.h"
#include "core/images/decoded_image_cache.h"
#include "core/notifications/windows_dashboard_background_notifier.h"
#include "core/platform/app_paths.h"
#include "core/platform/engine_binding.h"
#include "core/theme/kivo_theme.h"
#include "features/auth/data/auth_token_store.h"

#include <kivo/engine/startup_trace.h>

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWidget>

namespace kivo {

int runApplication(const KivoEngineApi* api, const char* /*entrypoint*/, BootstrapLoadingScreen* shown) {
  // The desktop implementations of the platform packages, before anything else runs.
  registerPlatformPackages(defaultPlatformPackages());

  EngineBinding::init(api);
  RuntimeConfig::setAssetFolder(EngineBinding::assetsPath());

  // A link for a copy that already runs for this user goes to it, and this launch ends.
  if (handOverLaunchLinkIfRunning(api)) return 0;

  AppInstance::init();
  startLinkHandoverServer(AppInstance::slot());

  // The executable's folder as the working directory; any failure is ignored.
  const QString folder = AppPaths::executableDir();
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) QDir::setCurrent(folder);

  // The dashboards' background notifier, told about every sign-in change by the root view.
  static WindowsDashboardBackgroundNotifier backgroundNotifier([] {
    WindowsDashboardBackgroundNotifierOptions options;
    options.token = [] { return AuthTokenStore::token(); };
    return options;
  }());
  DashboardBackgroundNotifier::setInstance(&backgroundNotifier);

  DecodedImageCache::instance().setMaximumSize(kDecodedImageCacheImages);
  DecodedImageCache::instance().setMaximumSizeBytes(kDecodedImageCacheBytes);

  QWidget* view = EngineBinding::view();
  if (!view) return 1;
  if (shown && view->layout()) {
    // The first frame is drawn: the bundled fonts, the composition root and its first requests
    // follow at once, in the loading screen already shown.
    view->layout()->removeWidget(shown);
    registerBundledFonts(EngineBinding::assetsPath());
    auto* bootstrap =
        new KivoBootstrapApp(&KivoAppController::create, view, KivoBootstrapApp::BuildStart::AtOnce, shown);
    view->layout()->addWidget(bootstrap);
    bootstrap->show();
    return 0;
  }
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(0, 0, 0, 0);
  // The loading screen, drawn in the system font, is the first frame; the bundled fonts, the
  // composition root and its first requests come right after it.
  auto* bootstrap = new KivoBootstrapApp(&KivoAppController::create, view, KivoBootstrapApp::BuildStart::Later);
  layout->addWidget(bootstrap);
  bootstrap->show();
  engine::startupMark("loading screen laid out");
  EngineBinding::scheduleFrame();
  bootstrap->startBuildSoon([] { registerBundledFonts(EngineBinding::assetsPath()); });
  return 0;
}

}  // namespace kivo
