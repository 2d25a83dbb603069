// The exported entry of the application module (data/kivo_application.so), which app.so calls
// once its loading screen is drawn, or at once for a start with entry arguments.

#include "app/app_main.h"
#include "app/bootstrap/bootstrap_loading_screen.h"
#include "app/start/application_start.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) int kivo_application_main(const KivoEngineApi* api,
                                                                             const char* entrypoint,
                                                                             void* shownLoadingScreen) {
  static_assert(std::is_same_v<decltype(&kivo_application_main), kivo::ApplicationModuleEntry>);
  if (!api || api->version != KIVO_ENGINE_API_VERSION) return 1;
  return kivo::runApplication(api, entrypoint, static_cast<kivo::BootstrapLoadingScreen*>(shownLoadingScreen));
}
