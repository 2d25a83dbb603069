// The exported entry that the engine calls after loading data/app.so: the loading screen first,
// the application module beside app.so after it.

#include "app/start/application_start.h"

extern "C" __attribute__((visibility("default"))) int kivo_app_main(const KivoEngineApi* api, const char* entrypoint) {
  if (!api || api->version != KIVO_ENGINE_API_VERSION) return 1;
  return kivo::startApplication(api, entrypoint, kivo::applicationModulePath(api->assets_path));
}
